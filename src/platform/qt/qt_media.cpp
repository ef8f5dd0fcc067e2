// Pictures, sound, the shell and help on Qt: BMP files through QImage drawn stretched, WAV files
// through Qt Multimedia (when built with it) played to their end, files handed to the desktop's
// opener, help topics in a viewer window owned by the main window. Sound that cannot be played is
// silence, never an error.
#include <QDesktopServices>
#include <QImage>
#include <QLabel>
#include <QPlainTextEdit>
#include <QTimer>
#include <QUrl>
#include <QVBoxLayout>
#include <QWindow>
#include <cstdint>

#include "platform/help_file.h"
#include "platform/qt/qt_state.h"
#include "platform/qt/qt_text_fit.h"

#ifdef VELK_QT_SOUND
#include <QAudioDevice>
#include <QMediaDevices>
#include <QSoundEffect>
#endif

namespace platform {

using qt::q;

namespace {

std::uint32_t le32(std::string_view b, std::size_t at)
{
    std::uint32_t v = 0;
    for (int i = 3; i >= 0; --i) v = v << 8 | static_cast<unsigned char>(b[at + static_cast<std::size_t>(i)]);
    return v;
}

// How long a wave file plays, from its format and data chunks; none when it is no wave file.
std::optional<long long> wave_milliseconds(std::string_view bytes)
{
    if (bytes.size() < 12 || bytes.substr(0, 4) != "RIFF" || bytes.substr(8, 4) != "WAVE") return std::nullopt;
    std::uint32_t byte_rate = 0;
    std::uint64_t data = 0;
    for (std::size_t at = 12; at + 8 <= bytes.size();) {
        const std::string_view id = bytes.substr(at, 4);
        const std::uint64_t size = le32(bytes, at + 4);
        if (id == "fmt " && at + 20 <= bytes.size()) byte_rate = le32(bytes, at + 16);
        if (id == "data") data = std::min<std::uint64_t>(size, bytes.size() - at - 8);
        at += 8 + size + (size & 1);
    }
    if (byte_rate == 0) return std::nullopt;
    return static_cast<long long>(data * 1000 / byte_rate);
}

QImage read_bitmap(const std::string& path, const files::Files& files)
{
    if (!files.exists(path)) throw PictureError("Nie można wczytać obrazu " + path + ": brak pliku");
    QImage image;
    if (!image.load(q(path), "BMP")) throw PictureError("Plik " + path + " nie jest obrazem BMP");
    return image;
}

// The viewer's window: a heading over the topic's text. A dialog-type window of the main
// window's, not modal: the window manager knows it as the main window's own (X11 names the owner
// of dialog-type windows only) and keeps it above the main window while the user works there.
QWidget* new_help_viewer(QWidget* owner)
{
    auto* viewer = new QWidget(owner, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                                          Qt::WindowSystemMenuHint | Qt::WindowMaximizeButtonHint |
                                          Qt::WindowCloseButtonHint);
    viewer->setObjectName(QStringLiteral("help-viewer"));
    viewer->setWindowModality(Qt::NonModal);
    auto* layout = new QVBoxLayout(viewer);
    auto* heading = new QLabel(viewer);
    heading->setObjectName(QStringLiteral("help-title"));
    heading->setTextFormat(Qt::PlainText);
    QFont bold = heading->font();
    bold.setBold(true);
    heading->setFont(bold);
    auto* body = new QPlainTextEdit(viewer);
    body->setObjectName(QStringLiteral("help-text"));
    body->setReadOnly(true);
    body->setLineWrapMode(QPlainTextEdit::NoWrap);
    layout->addWidget(heading);
    layout->addWidget(body);
    viewer->winId();  // its platform window now, to be made transient for the main window's
    if (owner && owner->windowHandle()) viewer->windowHandle()->setTransientParent(owner->windowHandle());
    return viewer;
}

// As large as the topic's heading and lines need, each line whole, as far as the screen allows;
// beyond that the text scrolls.
QSize topic_size(const QWidget& viewer, const QLabel& heading, const QPlainTextEdit& body)
{
    constexpr QSize kSmallest(360, 200);
    const QString text = body.toPlainText();
    const QMargins margins = viewer.layout()->contentsMargins();
    const int lines = static_cast<int>(text.count(QLatin1Char('\n'))) + 1;
    const int width = std::max(heading.sizeHint().width(), qt::text_area_width(body, text));
    const int height = heading.sizeHint().height() + viewer.layout()->spacing() +
                       lines * body.fontMetrics().lineSpacing() + qt::text_area_chrome(body);
    const QSize wanted(width + margins.left() + margins.right(), height + margins.top() + margins.bottom());
    return wanted.expandedTo(kSmallest).boundedTo(qt::largest_client(&viewer));
}

// Centred on the main window where it is now, kept on the screen.
void centre_on(QWidget& viewer, const QWidget& owner)
{
    QRect frame(QPoint(), viewer.frameGeometry().size());
    frame.moveCenter(owner.frameGeometry().center());
    viewer.move(qt::kept_inside(frame, qt::screen_room(&owner)).topLeft());
}

}  // namespace

Picture QtToolkit::load_picture(const std::string& path)
{
    const std::string full = s_->files.resolve(path);
    const QImage image = read_bitmap(full, s_->files);
    return Picture{full, image.width(), image.height()};
}

void QtToolkit::draw_picture(WindowId window, const Picture& picture, Rect target)
{
    Win& w = alive_window(window);
    if (!w.pictures || !w.client) throw ToolkitError("window \"" + w.title + "\" cannot show pictures");
    w.pictures->add(read_bitmap(picture.path, s_->files), qt::to_qrect(target));
    w.client->update();
}

// Plays to the end inside a local loop that keeps repainting but takes no input, so that no
// event of the program is handled before the sound has ended.
void QtToolkit::play_sound(const std::string& path)
{
#ifdef VELK_QT_SOUND
    const std::string full = s_->files.resolve(path);
    std::optional<long long> length;
    try {
        if (s_->files.exists(full)) length = wave_milliseconds(s_->files.read_bytes(full));
    } catch (const files::FileError&) {
        return;  // an unreadable file plays as silence, like any other unplayable one
    }
    if (!length || QMediaDevices::audioOutputs().isEmpty()) return;
    throw_if_ending();
    QSoundEffect effect;
    QEventLoop loop;
    bool started = false;
    QObject::connect(&effect, &QSoundEffect::statusChanged, &loop, [&] {
        if (effect.status() == QSoundEffect::Error) loop.quit();
        if (effect.status() == QSoundEffect::Ready && !started) effect.play();
    });
    QObject::connect(&effect, &QSoundEffect::playingChanged, &loop, [&] {
        if (effect.isPlaying()) started = true;
        if (started && !effect.isPlaying()) loop.quit();
    });
    QTimer::singleShot(static_cast<int>(std::min(*length + 3000, 3'600'000LL)), &loop, &QEventLoop::quit);
    effect.setSource(QUrl::fromLocalFile(q(full)));
    if (effect.status() == QSoundEffect::Ready) effect.play();
    s_->nested_loops.push_back([&loop] { loop.quit(); });
    s_->playing_sound = true;
    struct Pop {
        State& s;
        ~Pop()
        {
            s.nested_loops.pop_back();
            s.playing_sound = false;
        }
    } pop{*s_};
    loop.exec(QEventLoop::ExcludeUserInputEvents);
    effect.stop();
    throw_if_ending();
#else
    (void)path;
#endif
}

bool QtToolkit::accepts_user_input() const { return !s_->playing_sound; }

int QtToolkit::shell_open(const std::string& path, bool)
{
    const std::string full = s_->files.resolve(path);
    if (!s_->files.exists(full) && !s_->files.directory_exists(full)) return 2;
    return QDesktopServices::openUrl(QUrl::fromLocalFile(q(full))) ? 42 : 31;
}

// The help viewer: one window of the program, over the main window (not modal, as help viewers
// are), showing one topic at a time; asking for another topic shows it in the same window. Each
// time it opens it is sized to its topic and centred on the main window. The file breaks its
// lines itself: they are shown as they stand, never wrapped again.
void QtToolkit::show_help_topic(const std::string& help_file, int context)
{
    const std::string full = s_->files.resolve(help_file);
    std::string text;
    try {
        text = s_->files.read_text(full).text;
    } catch (const files::FileError&) {
        error_box(kHelpBoxTitle, help_file_missing_text(full));
        return;
    }
    const std::optional<HelpTopic> topic = help_topic(text, context);
    if (!topic) {
        error_box(kHelpBoxTitle, help_topic_missing_text(full, context));
        return;
    }
    QWidget* owner = s_->main_frame;
    QWidget* viewer = owner ? owner->findChild<QWidget*>(QStringLiteral("help-viewer"), Qt::FindDirectChildrenOnly)
                            : nullptr;
    if (!viewer) viewer = new_help_viewer(owner);
    auto* heading = viewer->findChild<QLabel*>(QStringLiteral("help-title"));
    auto* body = viewer->findChild<QPlainTextEdit*>(QStringLiteral("help-text"));
    viewer->setWindowTitle(QStringLiteral("Pomoc - %1").arg(q(topic->title)));
    heading->setText(q(topic->title));
    body->setPlainText(q(topic->text));
    if (!viewer->isVisible()) {
        viewer->resize(topic_size(*viewer, *heading, *body));
        if (owner) centre_on(*viewer, *owner);
    }
    viewer->show();
    viewer->raise();
    viewer->activateWindow();
}

}  // namespace platform
