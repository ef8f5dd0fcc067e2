// Open and save dialogs on Qt's own file dialog. The listing is filtered by the program's masks
// through the files layer's matching (letter case ignored, Polish letters too), not by Qt's
// filter syntax; the save dialog asks before an existing file is chosen and adds no extension.
// The boxes the file dialog shows of its own are as wide as the program's.
#include <QApplication>
#include <QDateTime>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QHeaderView>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QSortFilterProxyModel>
#include <QTimer>
#include <QTreeView>

#include "platform/qt/qt_state.h"
#include "platform/qt/qt_text_fit.h"

namespace platform {

using qt::q;
using qt::u;

namespace {

bool is_mask(const std::string& name) { return name.find_first_of("*?") != std::string::npos; }

// "1 bajt", "2 bajty", "5 bajtów", "22 bajty"; from a kibibyte on, in the locale's units.
QString size_text(qint64 bytes)
{
    if (bytes >= 1024) return QLocale().formattedDataSize(bytes);
    const qint64 ones = bytes % 10;
    const qint64 tens = bytes % 100 / 10;
    const char* word = bytes == 1 ? "bajt" : (ones >= 2 && ones <= 4 && tens != 1) ? "bajty" : "bajtów";
    return QStringLiteral("%1 %2").arg(bytes).arg(QString::fromUtf8(word));
}

// Folders always; files when they match one of the masks of the chosen filter. Sizes and dates
// are written in the widgets' own (Polish) formats: Qt's model writes them in the environment's.
class MaskFilter : public QSortFilterProxyModel {
public:
    void set_masks(std::vector<std::string> masks)
    {
        masks_ = std::move(masks);
        invalidateFilter();
    }

    QVariant data(const QModelIndex& index, int role) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (role != Qt::DisplayRole || !files || (index.column() != 1 && index.column() != 3))
            return QSortFilterProxyModel::data(index, role);
        const QModelIndex source = mapToSource(index);
        if (index.column() == 3) return QLocale().toString(files->lastModified(source), QLocale::ShortFormat);
        if (files->isDir(source)) return QString();
        return size_text(files->size(source));
    }

protected:
    bool filterAcceptsRow(int row, const QModelIndex& parent) const override
    {
        const auto* files = qobject_cast<const QFileSystemModel*>(sourceModel());
        if (!files) return true;
        const QModelIndex index = files->index(row, 0, parent);
        if (files->isDir(index)) return true;
        const std::string name = u(files->fileName(index));
        return std::any_of(masks_.begin(), masks_.end(),
                           [&](const std::string& mask) { return files::matches_mask(name, mask); });
    }

private:
    std::vector<std::string> masks_;
};

// "*.BQZ;*.TXT" -> its masks; "" -> none (folders only).
std::vector<std::string> masks_of(const std::string& pattern)
{
    std::vector<std::string> out;
    std::size_t from = 0;
    while (from <= pattern.size()) {
        const std::size_t end = std::min(pattern.find(';', from), pattern.size());
        const std::string mask = pattern.substr(from, end - from);
        if (!mask.empty()) out.push_back(mask);
        from = end + 1;
    }
    return out;
}

// The filters offered: the program's list, its first one chosen; a bare mask when it gives none.
std::vector<FileFilter> offered_filters(const FileDialogDesc& desc)
{
    std::vector<FileFilter> filters = desc.filters;
    if (filters.empty() && is_mask(desc.initial_name)) filters.push_back(FileFilter{desc.initial_name, desc.initial_name});
    if (filters.empty()) filters.push_back(FileFilter{"*.*", "*"});
    return filters;
}

// The listing's columns wide enough for their values (Polish sizes, kinds and dates are longer
// than the widths Qt starts them with), and the dialog wide enough to show them all side by side
// where the screen has room: never larger than the largest window the screen's free area holds
// with its frame, so that its buttons stay on a small screen; the name column takes the rest.
void widen_columns(QFileDialog& dialog)
{
    auto* listing = dialog.findChild<QTreeView*>(QStringLiteral("treeView"));
    if (!listing) return;
    const QFontMetrics metrics(listing->font());
    constexpr int kPadding = 24;
    const QString date = QLocale().toString(QDateTime(QDate(2000, 12, 28), QTime(23, 58)), QLocale::ShortFormat);
    const int widths[] = {metrics.horizontalAdvance(QStringLiteral("1 023,9 KiB")) + kPadding,
                          metrics.horizontalAdvance(QStringLiteral("Zwykły dokument tekstowy")) + kPadding,
                          metrics.horizontalAdvance(date) + kPadding};
    QHeaderView& header = *listing->header();
    int values = 0;
    for (int column = 1; column <= 3; ++column) {
        header.resizeSection(column, std::max(header.sectionSize(column), widths[column - 1]));
        values += header.sectionSize(column);
    }
    const int x = metrics.horizontalAdvance(QLatin1Char('x'));
    constexpr int kAround = 260;  // the side bar, the margins and the scroll bar
    const QSize wanted = QSize(kAround + values + 28 * x, 480).expandedTo(dialog.size());
    dialog.resize(wanted.boundedTo(qt::largest_client(&dialog)));
    // Once the dialog shows, its layout has given the listing its width.
    QTimer::singleShot(0, listing, [listing, values, x] {
        listing->header()->resizeSection(0, std::max(16 * x, listing->viewport()->width() - values));
    });
}

// The file dialog shows boxes of its own (a typed name that matches no file, a file or folder to
// delete) under its title, sized by Qt, which leaves the window manager too little room for the
// title, and cuts a typed name too wide for the screen. Each is widened as the program's own boxes
// are, its long name broken as theirs, when it shows: by then Qt has given it its title, text and
// buttons, and it has not yet taken its size. Lives as long as the dialog.
class OwnBoxesWidened : public QObject {
public:
    explicit OwnBoxesWidened(QFileDialog& dialog) : QObject(&dialog), dialog_(dialog)
    {
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (event->type() != QEvent::Show) return false;
        auto* box = qobject_cast<QMessageBox*>(watched);
        if (!box || box->parentWidget() != &dialog_ || box->property(kWidened).toBool()) return false;
        box->setProperty(kWidened, true);
        qt::widen_for_title_and_lines(*box);
        return false;
    }

private:
    static constexpr const char* kWidened = "velk_widened";
    QFileDialog& dialog_;
};

// Sets the dialog up: folder, proposed name, and the filters with the masks they let through.
void prepare(QFileDialog& dialog, const FileDialogDesc& desc, const std::string& folder, const std::string& name)
{
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.setOption(QFileDialog::HideNameFilterDetails);
    new OwnBoxesWidened(dialog);  // the dialog takes it
    dialog.setWindowTitle(q(desc.title));
    dialog.setDirectory(q(folder));
    const std::vector<FileFilter> filters = offered_filters(desc);
    // Qt's own filter lets everything through ("(*)", hidden); the proxy does the matching.
    QStringList labels;
    for (const FileFilter& f : filters) labels << q(f.label) + QStringLiteral(" (*)");
    dialog.setNameFilters(labels);
    dialog.selectNameFilter(labels.front());
    auto* proxy = new MaskFilter;  // the dialog takes it
    // A mask in the name field lists what it matches, until the user chooses a filter.
    proxy->set_masks(is_mask(name) ? masks_of(name) : masks_of(filters.front().pattern));
    dialog.setProxyModel(proxy);
    QObject::connect(&dialog, &QFileDialog::filterSelected, proxy, [proxy, filters, labels](const QString& chosen) {
        const qsizetype at = labels.indexOf(chosen);
        if (at >= 0 && at < static_cast<qsizetype>(filters.size()))
            proxy->set_masks(masks_of(filters[static_cast<std::size_t>(at)].pattern));
    });
    if (is_mask(name)) {
        if (auto* field = dialog.findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) field->setText(q(name));
    } else if (!name.empty()) {
        dialog.selectFile(q(name));
    }
    widen_columns(dialog);
}

std::string chosen_file(const QFileDialog& dialog)
{
    const QStringList chosen = dialog.selectedFiles();
    return chosen.isEmpty() ? std::string() : u(chosen.front());
}

}  // namespace

std::string QtToolkit::open_file_dialog(const FileDialogDesc& desc)
{
    const std::string folder = desc.folder.empty() ? s_->files.current_dir() : desc.folder;
    QFileDialog dialog(modal_parent());
    prepare(dialog, desc, folder, desc.initial_name);
    dialog.setAcceptMode(QFileDialog::AcceptOpen);
    dialog.setFileMode(QFileDialog::ExistingFile);
    if (exec_modal(dialog) != QDialog::Accepted) return "";
    return chosen_file(dialog);
}

// A chosen file that exists must be confirmed; "Nie" goes back to the dialog. A mask accepted in
// the name field (the one the dialog starts with, or one the user typed) names no file: the
// dialog comes back listing what it matches.
std::string QtToolkit::save_file_dialog(const FileDialogDesc& desc)
{
    std::string folder = desc.folder.empty() ? s_->files.current_dir() : desc.folder;
    std::string name = desc.initial_name;
    for (;;) {
        QFileDialog dialog(modal_parent());
        prepare(dialog, desc, folder, name);
        dialog.setAcceptMode(QFileDialog::AcceptSave);
        dialog.setFileMode(QFileDialog::AnyFile);
        if (exec_modal(dialog) != QDialog::Accepted) return "";
        const std::string path = chosen_file(dialog);
        if (path.empty()) return "";
        const files::PathParts parts = files::split_path(path);
        if (is_mask(parts.name + parts.extension)) {
            folder = parts.folder.empty() ? folder : parts.folder;
            name = parts.name + parts.extension;
            continue;
        }
        if (!s_->files.exists(path)) return path;
        const int answer = standard_box("replace", desc.title, "Plik " + path + " już istnieje.\nCzy chcesz go zastąpić?",
                                        MessageIcon::Warning, MessageButtons::YesNo, 2);
        if (answer == kAnswerYes) return path;
        folder = parts.folder.empty() ? folder : parts.folder;
        name = parts.name + parts.extension;
    }
}

}  // namespace platform
