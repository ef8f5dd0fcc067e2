// The error trap and the defaults of declined events, shared by every back-end.
// It decides; the back-end carries out. No state, no drawing, no recording.
#include "platform/event_rules.h"

#include <exception>
#include <new>

namespace platform {

// Only running out of memory gets the program's own text; any other exception shows its what()
// text as it stands.
std::string trapped_error_text(const std::exception& error)
{
    if (dynamic_cast<const std::bad_alloc*>(&error)) return "Zabrakło pamięci i polecenie zostało przerwane.";
    return error.what();
}

Delivery deliver_trapped(const Handler& handler, const Event& event, Toolkit& ui)
{
    // A missing handler counts as declined, so the toolkit default still applies.
    if (!handler) return Delivery::Declined;
    try {
        return handler(event) ? Delivery::Handled : Delivery::Declined;
    } catch (const std::exception& error) {
        ui.error_box("Błąd", trapped_error_text(error));
        return Delivery::Failed;
    }
}

DefaultAction default_for_declined(const Event& event, bool in_dialog)
{
    switch (event.kind) {
    case EventKind::CloseRequest:
        return in_dialog ? DefaultAction::EndDialog : DefaultAction::CloseWindow;
    case EventKind::Control:
        // In a dialog only a click on OK or Cancel ends it; clicks on other controls, and every
        // click outside a dialog, do nothing.
        if (in_dialog && event.notification == Notification::Clicked &&
            (event.id == kButtonOk || event.id == kButtonCancel))
            return DefaultAction::EndDialog;
        return DefaultAction::Nothing;
    default:
        return DefaultAction::Nothing;
    }
}

int default_answer(const Event& event)
{
    // A control event answers with its id (a click on button 1 gives 1); anything else, such as a
    // close request, answers kButtonCancel.
    return event.kind == EventKind::Control ? event.id : kButtonCancel;
}

Event enter_key_event(WindowId dialog, ControlId focused_button)
{
    // A focused_button of 0 means no push button has the focus, so OK is pressed.
    return Event{EventKind::Control, dialog, focused_button != 0 ? focused_button : kButtonOk, Notification::Clicked,
                 {}};
}

Event esc_key_event(WindowId dialog)
{
    return Event{EventKind::Control, dialog, kButtonCancel, Notification::Clicked, {}};
}

}  // namespace platform

namespace platform {

ControlId initial_focus(const DialogTemplate& form, const std::function<bool(ControlId)>& enabled,
                        const std::function<bool(ControlId)>& empty)
{
    constexpr unsigned kNotTyped = control_flag::read_only | control_flag::multi_line;
    // The first pass takes only an enabled, empty, one-line editable field; the second falls back
    // to the first enabled tab stop.
    for (const ControlDesc& c : form.controls)
        if (c.kind == ControlKind::Edit && !(c.flags & kNotTyped) && enabled(c.id) && empty(c.id)) return c.id;
    for (const ControlDesc& c : form.controls)
        if ((c.flags & control_flag::tab_stop) && enabled(c.id)) return c.id;
    return 0;
}

}  // namespace platform
