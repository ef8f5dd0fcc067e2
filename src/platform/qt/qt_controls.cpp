// Controls of windows and dialogs on Qt widgets, found by id: labels, edit fields, buttons,
// radio buttons and check boxes, lists and drop-down lists, group boxes. Only the user's own
// actions become events; what the program sets never does.
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QSignalBlocker>
#include <algorithm>
#include <set>

#include "platform/list_order.h"
#include "platform/qt/qt_state.h"

namespace platform {

using qt::q;
using qt::u;

namespace {

bool has(unsigned flags, unsigned flag) { return (flags & flag) != 0; }

Qt::Alignment alignment(unsigned flags)
{
    // A control with both centred and right_aligned is centred; without either it is left-aligned,
    // and every case is centred vertically.
    if (has(flags, control_flag::centred)) return Qt::AlignHCenter | Qt::AlignVCenter;
    if (has(flags, control_flag::right_aligned)) return Qt::AlignRight | Qt::AlignVCenter;
    return Qt::AlignLeft | Qt::AlignVCenter;
}

// Builds the Qt widget for one control description, its flags choosing the variant; the client
// area passed in becomes its Qt parent.
QWidget* make_widget(const ControlDesc& desc, QWidget* parent)
{
    const unsigned f = desc.flags;
    switch (desc.kind) {
    case ControlKind::Static: {
        auto* label = new QLabel(parent);
        // The text is shown as given, so characters that Qt would read as rich text appear
        // literally.
        label->setTextFormat(Qt::PlainText);
        label->setWordWrap(true);
        label->setAlignment(alignment(f));
        if (has(f, control_flag::border)) label->setFrameShape(QFrame::Box);
        label->setText(q(desc.text));
        return label;
    }
    case ControlKind::Edit: {
        // A multi-line edit is a plain-text area and a single-line one is a line edit;
        // control_text and control_value tell them apart by that widget type.
        if (has(f, control_flag::multi_line)) {
            auto* area = new QPlainTextEdit(parent);
            area->setReadOnly(has(f, control_flag::read_only));
            // Its lines are the text's own, never wrapped again: a line wider than the area scrolls.
            area->setLineWrapMode(QPlainTextEdit::NoWrap);
            area->setPlainText(q(desc.text));
            return area;
        }
        auto* field = new QLineEdit(parent);
        field->setReadOnly(has(f, control_flag::read_only));
        field->setAlignment(alignment(f));
        // A single-line field gets a frame only with the border flag.
        field->setFrame(has(f, control_flag::border));
        field->setText(q(desc.text));
        return field;
    }
    case ControlKind::PushButton: {
        auto* button = new QPushButton(q(desc.text), parent);
        button->setAutoDefault(false);  // Enter is the dialog's: it presses button 1
        button->setDefault(has(f, control_flag::default_button));
        return button;
    }
    case ControlKind::RadioButton: {
        auto* radio = new qt::RadioButton(q(desc.text), parent);
        // The toolkit keeps the group (qt_radio_groups.cpp): Qt's own would not let all be unchecked.
        radio->setAutoExclusive(false);
        return radio;
    }
    case ControlKind::CheckBox: return new QCheckBox(q(desc.text), parent);
    case ControlKind::ListBox: {
        auto* list = new QListWidget(parent);
        list->setSelectionMode(has(f, control_flag::multiple_selection) ? QAbstractItemView::MultiSelection
                                                                       : QAbstractItemView::SingleSelection);
        return list;
    }
    case ControlKind::ComboBox: {
        auto* combo = new QComboBox(parent);
        combo->setMaxVisibleItems(20);
        // Index -1 is the combo's state of having nothing chosen, which control_text and
        // control_value read back as an empty text.
        combo->setCurrentIndex(-1);
        return combo;
    }
    case ControlKind::GroupBox: return new QGroupBox(q(desc.text), parent);
    }
    // Reached only when desc.kind holds a value that is none of the enumerators.
    throw ToolkitError("unknown control kind");
}

// The texts of a list's or combo's items in their shown order; any other widget gives an empty
// vector, which set_list_selections takes as a count of zero.
std::vector<std::string> items_of(const QWidget* widget)
{
    std::vector<std::string> out;
    if (const auto* list = qobject_cast<const QListWidget*>(widget))
        for (int i = 0; i < list->count(); ++i) out.push_back(u(list->item(i)->text()));
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        for (int i = 0; i < combo->count(); ++i) out.push_back(u(combo->itemText(i)));
    return out;
}

// Selected rows come back ascending with each row once, so list_selection's front() is the lowest
// selected row; a combo gives at most its current index.
std::vector<int> selected_of(const QWidget* widget)
{
    std::vector<int> out;
    if (const auto* list = qobject_cast<const QListWidget*>(widget)) {
        for (const QModelIndex& index : list->selectionModel()->selectedIndexes()) out.push_back(index.row());
        std::sort(out.begin(), out.end());
        out.erase(std::unique(out.begin(), out.end()), out.end());
    }
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        if (combo->currentIndex() >= 0) out.push_back(combo->currentIndex());
    return out;
}

}  // namespace

// ---- Creation --------------------------------------------------------------------------------------

void QtToolkit::add_control(Win& window, const ControlDesc& desc, Rect pixels, bool auto_placed)
{
    // A window without a client area cannot hold controls, and ids are unique within a window: a
    // duplicate throws before any widget is made.
    if (!window.client) throw ToolkitError("window \"" + window.title + "\" cannot hold controls");
    for (const Ctl& c : window.controls)
        if (c.desc.id == desc.id)
            throw ToolkitError("window \"" + window.title + "\" has a control " + std::to_string(desc.id) + " already");
    Ctl c;
    c.desc = desc;
    c.auto_placed = auto_placed;
    c.widget = make_widget(desc, window.client);
    // The object name carries the id, so control 12 is named "control-12".
    c.widget->setObjectName(QStringLiteral("control-%1").arg(desc.id));
    c.widget->setGeometry(qt::to_qrect(pixels));
    if (desc.kind == ControlKind::GroupBox) c.widget->lower();  // a frame behind the controls it holds
    // A child added to a window that is already showing stays hidden until it is shown.
    c.widget->show();
    window.controls.push_back(std::move(c));
    // Connected only after the push_back, on the stored element; the handlers capture the window
    // and control ids rather than this reference, so a later reallocation of window.controls does
    // not leave them dangling.
    connect_control(window, window.controls.back());
    // Adding a radio button changes the set that the tab stops are worked out over, so they are
    // recomputed.
    if (desc.kind == ControlKind::RadioButton) fix_radio_tab_stops(window);
}

// The user's actions on a control become its window's control events.
void QtToolkit::connect_control(Win& window, Ctl& control)
{
    const WindowId wid = window.id;
    const ControlId cid = control.desc.id;
    QWidget* widget = control.widget;
    // Every notification reaches the window through at_boundary, carrying the window id, the
    // control id and the kind of notification.
    auto send = [this, wid, cid](Notification n) {
        at_boundary([&] {
            s_->life.deliver_with_default(wid, Event{EventKind::Control, wid, cid, n, {}});
        });
    };
    // Tested first because a radio button is also a QAbstractButton: the button branch would send
    // it a plain Clicked instead of the radio handling.
    if (auto* radio = dynamic_cast<qt::RadioButton*>(widget)) {
        QObject::connect(radio, &QAbstractButton::clicked, radio,
                         [this, wid, cid] { at_boundary([&] { radio_chosen(wid, cid); }); });
        // Arrow keys on a radio button are passed on as a step to radio_arrow.
        radio->on_arrow = [this, wid, cid](int step) { at_boundary([&] { radio_arrow(wid, cid, step); }); };
    } else if (auto* button = qobject_cast<QAbstractButton*>(widget)) {
        QObject::connect(button, &QAbstractButton::clicked, button, [send] { send(Notification::Clicked); });
    } else if (auto* list = qobject_cast<QListWidget*>(widget)) {
        QObject::connect(list, &QListWidget::itemSelectionChanged, list, [send] { send(Notification::SelectionChanged); });
        QObject::connect(list, &QListWidget::itemDoubleClicked, list, [send] { send(Notification::DoubleClicked); });
    } else if (auto* combo = qobject_cast<QComboBox*>(widget)) {
        // activated is emitted for the user's choice only; setCurrentIndex from the program emits
        // no activated.
        QObject::connect(combo, &QComboBox::activated, combo, [send] { send(Notification::SelectionChanged); });
    } else if (auto* field = qobject_cast<QLineEdit*>(widget)) {
        // textEdited, unlike textChanged, is not emitted by setText, so only typing becomes an
        // event.
        QObject::connect(field, &QLineEdit::textEdited, field, [send] { send(Notification::TextChanged); });
    } else if (auto* area = qobject_cast<QPlainTextEdit*>(widget)) {
        // QPlainTextEdit's textChanged also fires on setPlainText; the signal blockers in
        // set_control_text and apply_value keep the program's own changes from becoming events.
        QObject::connect(area, &QPlainTextEdit::textChanged, area, [send] { send(Notification::TextChanged); });
    }
}

void QtToolkit::create_control(WindowId window, const ControlDesc& desc)
{
    add_control(alive_window(window), desc, desc.rect, false);
}

// Only entries with a live widget match, so an entry whose widget is gone throws here, while
// has_control still counts it.
QtToolkit::Ctl& QtToolkit::control(WindowId window, ControlId id) const
{
    Win& w = alive_window(window);
    for (Ctl& c : w.controls)
        if (c.desc.id == id && c.widget) return c;
    throw ToolkitError("window \"" + w.title + "\" has no control " + std::to_string(id));
}

bool QtToolkit::has_control(WindowId window, ControlId id) const
{
    const Win& w = alive_window(window);
    return std::any_of(w.controls.begin(), w.controls.end(), [&](const Ctl& c) { return c.desc.id == id; });
}

// ---- Texts -------------------------------------------------------------------------------------------

void QtToolkit::set_control_text(WindowId window, ControlId id, std::string_view text)
{
    Ctl& c = control(window, id);
    QWidget* widget = c.widget;
    // Signals of the widget are blocked until the end of the scope, so setting a text sends no
    // TextChanged or other event.
    const QSignalBlocker quiet(widget);
    if (auto* label = qobject_cast<QLabel*>(widget))
        label->setText(q(text));
    else if (auto* field = qobject_cast<QLineEdit*>(widget))
        field->setText(q(text));
    else if (auto* area = qobject_cast<QPlainTextEdit*>(widget))
        area->setPlainText(q(text));
    else if (auto* button = qobject_cast<QAbstractButton*>(widget))
        button->setText(q(text));
    else if (auto* group = qobject_cast<QGroupBox*>(widget))
        group->setTitle(q(text));
    // Stored for every kind, and it is what control_text returns for a widget none of its casts
    // match, such as a list box.
    c.text = std::string(text);
}

std::string QtToolkit::control_text(WindowId window, ControlId id) const
{
    const Ctl& c = control(window, id);
    const QWidget* widget = c.widget;
    if (const auto* label = qobject_cast<const QLabel*>(widget)) return u(label->text());
    if (const auto* field = qobject_cast<const QLineEdit*>(widget)) return u(field->text());
    if (const auto* area = qobject_cast<const QPlainTextEdit*>(widget)) return u(qt::raw_text(*area));
    if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) return u(button->text());
    if (const auto* group = qobject_cast<const QGroupBox*>(widget)) return u(group->title());
    if (const auto* combo = qobject_cast<const QComboBox*>(widget))
        return combo->currentIndex() < 0 ? std::string() : u(combo->currentText());
    return c.text;
}

// ---- Lists -----------------------------------------------------------------------------------------

void QtToolkit::clear_list(WindowId window, ControlId id)
{
    Ctl& c = control(window, id);
    const QSignalBlocker quiet(c.widget);
    if (auto* list = qobject_cast<QListWidget*>(c.widget.data())) list->clear();
    if (auto* combo = qobject_cast<QComboBox*>(c.widget.data())) combo->clear();
}

void QtToolkit::add_list_items(WindowId window, ControlId id, std::vector<std::string> items)
{
    Ctl& c = control(window, id);
    const QSignalBlocker quiet(c.widget);
    // The sorted flag decides whether new items are merged into place or appended.
    const bool sorted = c.desc.flags & control_flag::sorted;
    std::vector<std::string> now = items_of(c.widget);
    auto* list = qobject_cast<QListWidget*>(c.widget.data());
    auto* combo = qobject_cast<QComboBox*>(c.widget.data());
    if (!list && !combo) throw ToolkitError("control " + std::to_string(id) + " is no list");
    // A drop-down list selects its first item when it gets one; the program's lists start with none.
    const bool none_selected = combo && combo->currentIndex() < 0;
    // Each item goes in at its final place, in the order of those places: into an empty list
    // (the usual case) every item goes in last, however many there are.
    std::vector<std::pair<std::size_t, std::size_t>> places;  // (final place, index in items)
    places.reserve(items.size());
    if (sorted) {
        // Inserting in ascending order of final place means that every item before each insertion
        // is already in place. For example, with now = {b, d} and items {c, a} at final places 2
        // and 0, a goes in at 0 giving {a, b, d}, then c at 2 giving {a, b, c, d}.
        const SortedPlaces merged = sorted_places(now, items);
        for (std::size_t j = 0; j < items.size(); ++j) places.emplace_back(merged.added_at[j], j);
        std::sort(places.begin(), places.end());
    } else {
        // Unsorted items are appended in the given order: with three existing items, items[0] goes
        // to place 3, items[1] to place 4.
        for (std::size_t j = 0; j < items.size(); ++j) places.emplace_back(now.size() + j, j);
    }
    for (const auto& [at, j] : places) {
        if (list) list->insertItem(static_cast<int>(at), q(items[j]));
        if (combo) combo->insertItem(static_cast<int>(at), q(items[j]));
    }
    // Restores the combo's state of nothing chosen that an insertion into an empty combo would
    // have replaced.
    if (none_selected) combo->setCurrentIndex(-1);
}

std::vector<std::string> QtToolkit::list_items(WindowId window, ControlId id) const
{
    return items_of(control(window, id).widget);
}

int QtToolkit::list_selection(WindowId window, ControlId id) const
{
    const std::vector<int> selected = selected_of(control(window, id).widget);
    // -1 when nothing is selected, otherwise the lowest selected row.
    return selected.empty() ? -1 : selected.front();
}

void QtToolkit::set_list_selection(WindowId window, ControlId id, int position)
{
    // A negative position clears the selection.
    set_list_selections(window, id, position < 0 ? std::vector<int>{} : std::vector<int>{position});
}

std::vector<int> QtToolkit::list_selections(WindowId window, ControlId id) const
{
    return selected_of(control(window, id).widget);
}

// Positions outside the list are left out; a list with single selection keeps the first.
void QtToolkit::set_list_selections(WindowId window, ControlId id, const std::vector<int>& positions)
{
    Ctl& c = control(window, id);
    const QSignalBlocker quiet(c.widget);
    // For a widget that is neither list nor combo the count is zero, so every position is dropped
    // and nothing is selected.
    const int count = static_cast<int>(items_of(c.widget).size());
    std::set<int> chosen;
    for (const int p : positions)
        if (p >= 0 && p < count) chosen.insert(p);
    // The ordered set keeps the lowest position, so {3, 1} on a single-selection list becomes {1}.
    if (!(c.desc.flags & control_flag::multiple_selection) && chosen.size() > 1)
        chosen.erase(std::next(chosen.begin()), chosen.end());
    if (auto* list = qobject_cast<QListWidget*>(c.widget.data())) {
        list->clearSelection();
        for (const int p : chosen) list->item(p)->setSelected(true);
        if (!chosen.empty()) {
            // NoUpdate moves the current item to the first chosen row without changing the
            // selection just made.
            list->selectionModel()->setCurrentIndex(list->model()->index(*chosen.begin(), 0),
                                                    QItemSelectionModel::NoUpdate);
            list->scrollToItem(list->item(*chosen.begin()));
        }
    }
    // A combo takes the lowest chosen position, or -1 when none is left.
    if (auto* combo = qobject_cast<QComboBox*>(c.widget.data())) combo->setCurrentIndex(chosen.empty() ? -1 : *chosen.begin());
}

// ---- States and places ----------------------------------------------------------------------------

void QtToolkit::enable_control(WindowId window, ControlId id, bool enabled)
{
    Ctl& c = control(window, id);
    // control_enabled reads this stored flag, not the widget's own enabled state.
    c.enabled = enabled;
    c.widget->setEnabled(enabled);
    // A disabled or re-enabled radio button changes which ones the tab stops go to.
    if (c.desc.kind == ControlKind::RadioButton) fix_radio_tab_stops(alive_window(window));
}

bool QtToolkit::control_enabled(WindowId window, ControlId id) const { return control(window, id).enabled; }

// Checking a radio button unchecks the other radio buttons of its window.
void QtToolkit::set_checked(WindowId window, ControlId id, bool checked)
{
    Ctl& c = control(window, id);
    auto* button = qobject_cast<QAbstractButton*>(c.widget.data());
    // A control that is not a button is silently left as it is.
    if (!button) return;
    if (c.desc.kind == ControlKind::RadioButton)
        set_radio(alive_window(window), c, checked);
    else
        button->setChecked(checked);
}

bool QtToolkit::is_checked(WindowId window, ControlId id) const
{
    const auto* button = qobject_cast<const QAbstractButton*>(control(window, id).widget.data());
    return button && button->isChecked();
}

void QtToolkit::move_control(WindowId window, ControlId id, Rect rect)
{
    Ctl& c = control(window, id);
    // A control moved by the program is no longer marked as auto-placed.
    c.auto_placed = false;
    // The rectangle is taken as it is.
    c.widget->setGeometry(qt::to_qrect(rect));
}

Rect QtToolkit::control_rect(WindowId window, ControlId id) const
{
    return qt::to_rect(control(window, id).widget->geometry());
}

// ---- Values of a dialog's controls ----------------------------------------------------------------

ControlValue QtToolkit::control_value(const Ctl& c) const
{
    ControlValue value;
    const QWidget* widget = c.widget;
    // Each widget type fills the text its own way; checked is set for buttons only, and a group
    // box is matched before the button case.
    if (const auto* label = qobject_cast<const QLabel*>(widget)) value.text = u(label->text());
    else if (const auto* field = qobject_cast<const QLineEdit*>(widget)) value.text = u(field->text());
    else if (const auto* area = qobject_cast<const QPlainTextEdit*>(widget)) value.text = u(qt::raw_text(*area));
    else if (const auto* group = qobject_cast<const QGroupBox*>(widget)) value.text = u(group->title());
    else if (const auto* button = qobject_cast<const QAbstractButton*>(widget)) {
        value.text = u(button->text());
        value.checked = button->isChecked();
    } else if (const auto* combo = qobject_cast<const QComboBox*>(widget)) {
        value.text = combo->currentIndex() < 0 ? std::string() : u(combo->currentText());
    } else {
        value.text = c.text;
    }
    // Items and selections are filled for every kind, and both stay empty for controls that are
    // not lists.
    value.items = items_of(widget);
    value.selected = selected_of(widget);
    return value;
}

// Initial values, as given: list items in the given order, the text even when empty.
void QtToolkit::apply_value(Win& window, Ctl& c, const ControlValue& value)
{
    const QSignalBlocker quiet(c.widget);
    // A list or combo gets its items and selection from the value, and its text is only stored.
    const bool list = c.desc.kind == ControlKind::ListBox || c.desc.kind == ControlKind::ComboBox;
    if (list) {
        // clear_list looks the control up again by its window and control ids, so the control must
        // still have a live widget.
        clear_list(window.id, c.desc.id);
        auto* list_widget = qobject_cast<QListWidget*>(c.widget.data());
        auto* combo = qobject_cast<QComboBox*>(c.widget.data());
        for (const std::string& item : value.items) {
            if (list_widget) list_widget->addItem(q(item));
            if (combo) combo->addItem(q(item));
        }
        // addItem on an empty combo makes the first item current; resetting to -1 first means only
        // value.selected decides the selection.
        if (combo) combo->setCurrentIndex(-1);
        set_list_selections(window.id, c.desc.id, value.selected);
        // The stored text does not change what a combo shows, which comes from its selection.
        c.text = value.text;
        return;
    }
    // The text is set even when empty; the checked state is then applied to radio buttons, through
    // set_radio, and to check boxes.
    set_control_text(window.id, c.desc.id, value.text);
    if (c.desc.kind == ControlKind::RadioButton || c.desc.kind == ControlKind::CheckBox)
        set_checked(window.id, c.desc.id, value.checked);
}

}  // namespace platform
