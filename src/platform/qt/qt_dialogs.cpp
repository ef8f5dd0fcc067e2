// Modal dialogs from templates on QDialog: controls placed in dialog units of the dialog's font,
// a size that holds every control and a text to read, inside the screen, initial values, the
// keyboard focus, Enter, Esc and the close box, and the final control values.
// The dialog's life is WindowLife's; its loop is QDialog::exec.
#include <QFontMetrics>
#include <QLabel>
#include <QMdiArea>
#include <QPlainTextEdit>
#include <algorithm>
#include <cmath>

#include "platform/qt/qt_state.h"
#include "platform/qt/qt_text_fit.h"

namespace platform {

using qt::q;

namespace {

qt::DialogUnits units_of(const QFont& font)
{
    const QFontMetrics metrics(font);
    const int letters = metrics.horizontalAdvance(QStringLiteral("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz"));
    return qt::DialogUnits{std::max(1, (letters / 26 + 1) / 2), std::max(1, metrics.height())};
}

// A one-line label the template places was laid out for a narrower font than ours: it keeps its
// one line and grows to the right as far as its text needs and the dialog allows.
void widen_label(QLabel& label, int dialog_width)
{
    const QRect place = label.geometry();
    if (place.height() >= 2 * label.fontMetrics().height() || label.alignment() & (Qt::AlignHCenter | Qt::AlignRight))
        return;
    label.setWordWrap(false);
    const int wanted = label.fontMetrics().horizontalAdvance(label.text()) + 2;
    label.resize(std::max(place.width(), std::min(wanted, dialog_width - place.left() - 2)), place.height());
}

// Whether the template places `inner` inside `outer`.
bool holds(const Rect& outer, const Rect& inner)
{
    return !outer.empty() && !inner.empty() && outer.left <= inner.left && inner.right <= outer.right &&
           outer.top <= inner.top && inner.bottom <= outer.bottom;
}

// The template's size, widened where the title would not show whole in the title bar.
Rect wide_enough_for_title(Rect size, const QString& title, const qt::DialogUnits& units)
{
    const int wanted = units.x_units(qt::title_width(title) + units.x_pixels(1) - 1);
    if (size.width() < wanted) size.right = size.left + wanted;
    return size;
}

// A fixed-size dialog keeps a fixed size, the new one.
void resize_dialog(QWidget& frame, const QSize& size)
{
    if (frame.minimumSize() == frame.maximumSize())
        frame.setFixedSize(size);
    else
        frame.resize(size);
}

// A dialog its template places (from the main window's client area) stays on the screen at the
// size it has grown to; a dialog Qt places itself, Qt keeps there when it shows.
void keep_on_screen(QWidget& frame)
{
    if (frame.testAttribute(Qt::WA_Moved)) frame.move(qt::kept_on_screen(frame, frame.pos()));
}

// The size along one axis at which a control that starts at `start` and is `length` long ends
// inside the dialog with a little room: a control placed in proportion to the dialog's size
// keeps its proportion as the dialog grows, and one placed at a fixed place stays there.
int size_holding(int start, int length, int size)
{
    constexpr int kRoom = 4;
    if (start + length + kRoom <= size) return size;
    if (start >= size) return start + length + kRoom;
    return static_cast<int>(std::ceil(static_cast<double>(length + kRoom) * size / (size - start)));
}

bool is_text_area(const ControlDesc& c) { return c.kind == ControlKind::Edit && (c.flags & control_flag::multi_line); }

Qt::WindowFlags dialog_flags(unsigned s)
{
    Qt::WindowFlags flags = Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                            Qt::WindowCloseButtonHint;
    if (s & style::maximise_box) flags |= Qt::WindowMaximizeButtonHint;
    return flags;
}

}  // namespace

DialogResult QtToolkit::run_dialog(const DialogDesc& desc) { return s_->life.run_dialog(desc); }
void QtToolkit::end_dialog(WindowId dialog, int button) { s_->life.end_dialog(dialog, button); }

void QtToolkit::open_dialog(WindowRecord& record, const DialogDesc& desc)
{
    Win& dialog = static_cast<Win&>(record);
    const DialogTemplate& form = *dialog.form;
    const WindowId id = dialog.id;
    auto* frame = new qt::DialogFrame(modal_parent());
    dialog.owned.reset(frame);
    frame->setWindowFlags(dialog_flags(form.style));
    frame->setWindowTitle(q(dialog.title));
    frame->setModal(true);
    frame->setObjectName(QStringLiteral("dialog-%1").arg(form.id));
    dialog.frame = frame;
    dialog.client = frame;
    dialog.pictures = &frame->pictures;
    dialog.units = units_of(frame->font());

    const Rect template_size = qt::dialog_size(form);
    const Rect size = wide_enough_for_title(template_size, frame->windowTitle(), dialog.units);
    const std::vector<Rect> places = qt::place_controls(form, size.width(), size.height());
    // The controls the template places stay together, in the middle of a dialog widened for its title.
    const QPoint widened((dialog.units.x_pixels(size.width()) - dialog.units.x_pixels(template_size.width())) / 2, 0);
    for (std::size_t i = 0; i < form.controls.size(); ++i) {
        const bool auto_placed = form.controls[i].rect.empty();
        const QRect place = qt::to_qrect(dialog.units.to_pixels(places[i])).translated(auto_placed ? QPoint() : widened);
        add_control(dialog, form.controls[i], qt::to_rect(place), auto_placed);
    }
    const QSize pixels(dialog.units.x_pixels(size.width()), dialog.units.y_pixels(size.height()));
    if (form.style & style::maximise_box)
        frame->resize(pixels);
    else
        frame->setFixedSize(pixels);
    for (const Ctl& c : dialog.controls)
        if (auto* label = qobject_cast<QLabel*>(c.widget.data()); label && !c.auto_placed) widen_label(*label, pixels.width());
    // A control the template puts in a group box stays inside the box's frame and below its
    // title, which the platform's font may draw taller than the template allowed for.
    for (const Ctl& box : dialog.controls) {
        if (box.desc.kind != ControlKind::GroupBox || !box.widget) continue;
        const QRect inside = box.widget->contentsRect().translated(box.widget->pos());
        for (const Ctl& c : dialog.controls)
            if (&c != &box && c.widget && holds(box.desc.rect, c.desc.rect))
                c.widget->setGeometry(c.widget->geometry().intersected(inside));
    }
    for (const auto& [control_id, value] : desc.initial) {
        Ctl* found = nullptr;
        for (Ctl& c : dialog.controls)
            if (c.desc.id == control_id) found = &c;
        if (!found)
            throw ToolkitError("dialog " + std::to_string(form.id) + " has no control " + std::to_string(control_id) +
                               " to set");
        apply_value(dialog, *found, value);
    }
    // Where the template places the dialog: from the main window's client area.
    if ((form.rect.left || form.rect.top) && s_->area) {
        const QPoint origin = s_->area->viewport()->mapToGlobal(QPoint(0, 0));
        frame->move(origin + QPoint(dialog.units.x_pixels(form.rect.left), dialog.units.y_pixels(form.rect.top)));
    }

    frame->on_enter = [this, id] {
        at_boundary([&] {
            if (const Win* w = find(id)) s_->life.deliver_with_default(id, enter_key_event(id, focused_button(*w)));
        });
    };
    frame->on_esc = [this, id] { at_boundary([&] { s_->life.deliver_with_default(id, esc_key_event(id)); }); };
    frame->on_close_request = [this, id] {
        at_boundary([&] { s_->life.deliver_with_default(id, Event{EventKind::CloseRequest, id, 0, Notification::None, {}}); });
    };
    frame->on_geometry = [this, id] { at_boundary([&] { queue_move(id); }); };
}

// Its create event has filled it: a dialog that shows a text to read opens at the size its
// layout is made for.
void QtToolkit::dialog_placed(WindowRecord& record)
{
    Win& dialog = static_cast<Win&>(record);
    if (!dialog.frame) return;
    size_for_reading(dialog);
    dialog.placed = dialog.frame->geometry();
}

// A dialog with a text area to read opens at two thirds of the main window at least, so that
// the text has room and the controls its handler lays out in proportion to it fit inside.
void QtToolkit::size_for_reading(Win& dialog)
{
    const bool reads = std::any_of(dialog.controls.begin(), dialog.controls.end(),
                                   [](const Ctl& c) { return is_text_area(c.desc); });
    if (!reads || !s_->main_frame) return;
    const QSize wanted = (s_->main_frame->size() * 2 / 3).expandedTo(dialog.frame->size());
    resize_dialog(*dialog.frame, wanted.boundedTo(qt::largest_client(s_->main_frame)));
}

// What the dialog's size must grow to: every control inside it, and every text area that
// stretches across the dialog (the template leaves it unplaced) wide enough for its longest line.
QSize QtToolkit::size_fitting_controls(const Win& dialog) const
{
    const int width = dialog.frame->width();
    const int height = dialog.frame->height();
    QSize wanted(width, height);
    for (const Ctl& c : dialog.controls) {
        if (!c.widget) continue;
        const QRect place = c.widget->geometry();
        wanted = wanted.expandedTo(QSize(size_holding(place.left(), place.width(), width),
                                         size_holding(place.top(), place.height(), height)));
        const auto* area = qobject_cast<const QPlainTextEdit*>(c.widget.data());
        if (!area || !c.desc.rect.empty() || place.width() <= 0) continue;
        const int needed = qt::text_area_width(*area, area->toPlainText());
        if (needed <= place.width()) continue;
        const double share = static_cast<double>(place.width()) / width;  // of the dialog's width, kept as it grows
        wanted.setWidth(std::max(wanted.width(), static_cast<int>(std::ceil(needed / share))));
    }
    return wanted;
}

// The dialog grows until its controls fit (size_fitting_controls), as far as the screen allows:
// never larger than the largest window the screen's free area holds with its frame, the size of
// its template included. Its handler lays the controls out again at each new size, and a layout
// in proportion to the dialog moves them as it grows: a few rounds settle it.
void QtToolkit::fit_dialog_to_controls(WindowId id)
{
    constexpr int kRounds = 4;
    for (int round = 0; round < kRounds; ++round) {
        Win* dialog = find(id);
        if (!dialog || dialog->ended || !dialog->frame) return;
        const QSize now = dialog->frame->size();
        const QSize room = qt::largest_client(s_->main_frame);
        const QSize wanted = size_fitting_controls(*dialog).expandedTo(now).boundedTo(room);
        if (wanted == now) return;
        resize_dialog(*dialog->frame, wanted);
        dialog_moved(id);
    }
}

// Sized to its controls and kept on the screen, the dialog shows with the keyboard focus where
// the toolkit's rule says; on the frame itself when no control takes it, so that no button has it.
void QtToolkit::dialog_shown(WindowRecord& record)
{
    fit_dialog_to_controls(record.id);
    Win& dialog = static_cast<Win&>(record);
    if (dialog.ended) return;
    if (dialog.frame) keep_on_screen(*dialog.frame);
    const ControlId first = initial_focus(
        *dialog.form, [&](ControlId id) { return control(dialog.id, id).enabled; },
        [&](ControlId id) { return control_text(dialog.id, id).empty(); });
    for (const Ctl& c : dialog.controls)
        if (c.desc.id == first && c.widget) {
            c.widget->setFocus(Qt::TabFocusReason);
            return;
        }
    if (dialog.frame) dialog.frame->setFocus(Qt::OtherFocusReason);
}

void QtToolkit::run_dialog_loop(WindowRecord& record)
{
    Win& dialog = static_cast<Win&>(record);
    if (dialog.ended) return;  // its handler closed it while it was being fitted
    if (auto* frame = static_cast<qt::DialogFrame*>(dialog.frame.data())) exec_modal(*frame);
}

std::map<ControlId, ControlValue> QtToolkit::dialog_values(const WindowRecord& record) const
{
    const Win& dialog = static_cast<const Win&>(record);
    std::map<ControlId, ControlValue> values;
    for (const Ctl& c : dialog.controls)
        if (c.widget) values.emplace(c.desc.id, control_value(c));
    return values;
}

void QtToolkit::dialog_finished(WindowRecord& record)
{
    Win& dialog = static_cast<Win&>(record);
    if (auto* frame = static_cast<qt::DialogFrame*>(dialog.frame.data())) frame->finish(dialog.result.button);
}

// Its loop has returned (or never ran): nothing of the dialog is on the stack any more.
void QtToolkit::dialog_left(WindowRecord& record, Leaving)
{
    Win& dialog = static_cast<Win&>(record);
    dialog.controls.clear();
    dialog.owned.reset();
}

// The push button with the dialog's keyboard focus, 0 when the focus is elsewhere.
ControlId QtToolkit::focused_button(const Win& dialog) const
{
    const QWidget* focus = dialog.frame ? dialog.frame->focusWidget() : nullptr;
    for (const Ctl& c : dialog.controls)
        if (c.widget && c.widget == focus && c.desc.kind == ControlKind::PushButton && c.widget->isEnabled())
            return c.desc.id;
    return 0;
}

// The controls the dialog layout placed follow a new size; those the program moved stay.
void QtToolkit::lay_out_dialog(Win& dialog)
{
    if (!dialog.form || !dialog.frame) return;
    const int width = dialog.units.x_units(dialog.frame->width());
    const int height = dialog.units.y_units(dialog.frame->height());
    const std::vector<Rect> places = qt::place_controls(*dialog.form, width, height);
    for (std::size_t i = 0; i < dialog.form->controls.size(); ++i)
        for (Ctl& c : dialog.controls)
            if (c.auto_placed && c.widget && c.desc.id == dialog.form->controls[i].id)
                c.widget->setGeometry(qt::to_qrect(dialog.units.to_pixels(places[i])));
}

// The user (or the window manager) moved, resized, maximised or restored the dialog.
void QtToolkit::dialog_moved(WindowId id)
{
    Win* w = find(id);
    if (!w) return;
    w->move_queued = false;
    if (w->ended || !w->frame || w->frame->geometry() == w->placed) return;
    const bool resized = w->frame->size() != w->placed.size();
    w->placed = w->frame->geometry();
    if (resized) lay_out_dialog(*w);
    s_->life.deliver_with_default(id, Event{EventKind::Move, id, 0, Notification::None, client_rect(id)});
    if (find(id) == w && !w->ended && client_rect(id) != w->painted) s_->life.paint(id);
}

}  // namespace platform
