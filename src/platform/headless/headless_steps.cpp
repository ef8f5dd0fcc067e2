// The user's side of the headless toolkit: taking script steps when the program waits, doing the
// user's commands, and answering notes, questions, prompts and file dialogs. A step that does
// not fit what the program does fails the run; nothing here guesses.
#include "platform/headless/headless_toolkit.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "platform/event_rules.h"
#include "platform/headless/window_state.h"

namespace platform::headless {

using namespace detail;

namespace {

// Verbs that answer something the program shows modally; a step with one of them is refused while
// the program waits in its event loop.
constexpr std::string_view kModalVerbs[] = {"dialog", "note",  "error",   "question", "message", "prompt",
                                            "open",   "save",  "replace", "mkdir",    "rmdir", "mkfifo"};

bool is_modal_verb(std::string_view verb)
{
    return std::find(std::begin(kModalVerbs), std::end(kModalVerbs), verb) != std::end(kModalVerbs);
}

}  // namespace

// ---- The script --------------------------------------------------------------------------------------

// The program waits for the user from here on: whatever it has shown so far goes out first.
// While the program ends nothing modal opens: the transcript says what was not shown, and the
// call ends the handler that made it.
Step HeadlessToolkit::take_step(const std::string& shown, std::initializer_list<std::string_view> verbs)
{
    // While the program ends, the script is not touched: the line records what would have shown,
    // and ProgramExit unwinds the handler.
    if (life_.ending()) {
        transcript_.line(shown + " (not shown: the program ends)");
        throw ProgramExit{};
    }
    // Flushing first puts everything shown before this point in the transcript, also when the step
    // below then fails.
    transcript_.flush();
    if (script_.done()) throw ScriptFailure("the script has ended, but the program shows " + shown);
    const Step& step = script_.peek();
    // The step is peeked, not taken, until it is known to fit, so a failure can describe it; only
    // then is it taken and returned by value.
    if (std::find(verbs.begin(), verbs.end(), step.verb) == verbs.end())
        throw ScriptFailure(describe(step) + " does not match: the program shows " + shown);
    return script_.take();
}

Step HeadlessToolkit::take_user_step(const std::string& waiting)
{
    // Unlike take_step there is no check for an ending program here, and any verb but the modal
    // ones is accepted.
    transcript_.flush();
    if (script_.done()) throw ScriptFailure("the script has ended, but the program waits: " + waiting);
    const Step& step = script_.peek();
    if (is_modal_verb(step.verb))
        throw ScriptFailure(describe(step) + " answers something the program did not ask: the program waits: " +
                            waiting);
    return script_.take();
}

// A title given in the step (its one quoted argument) must be the title the program shows.
void HeadlessToolkit::check_title(const Step& step, std::string_view actual, const std::string& shown) const
{
    // Every quoted argument must equal the shown title; a step with no quoted argument checks
    // nothing.
    for (const Arg& arg : step.args)
        if (arg.quoted && arg.text != actual)
            throw ScriptFailure(describe(step) + " expects the title " + in_quotes(arg.text) + ", but the program shows " +
                                shown);
}

std::size_t HeadlessToolkit::answer_index(const Step& step, const std::vector<std::string>& buttons,
                                          const std::string& shown) const
{
    // The word close picks the last button; labels are compared through plain_label on both sides,
    // so the step may write a label in that plain form.
    if (step.answer->is_word("close")) return buttons.size() - 1;
    for (std::size_t i = 0; i < buttons.size(); ++i)
        if (plain_label(buttons[i]) == plain_label(step.answer->text)) return i;
    throw ScriptFailure(describe(step) + " presses a button the program does not offer: the program shows " + shown);
}

// The transcript echoes the step exactly as the script wrote it.
void HeadlessToolkit::echo(const Step& step) { transcript_.line("> " + step.source); }

// One step of the user while the program waits: in its event loop (dialog kNoWindow) or in a
// modal dialog.
void HeadlessToolkit::perform_user_step(const Step& step, WindowId dialog)
{
    const std::string& verb = step.verb;
    const bool in_dialog = dialog != kNoWindow;
    // Raised for steps that would reach past an open modal dialog to the windows behind it.
    auto only_outside_dialogs = [&] {
        if (in_dialog)
            throw ScriptFailure(describe(step) + " cannot be done while " + describe_window(alive_window(dialog)) +
                                " is open");
    };
    if (verb == "menu") {
        only_outside_dialogs();
        perform_menu_step(step);
    } else if (verb == "close") {
        // Close with a title names a document window, refused while a dialog is open; without one
        // it closes the dialog if any, else the main window.
        if (!step.args.empty()) only_outside_dialogs();
        const WindowId target = !step.args.empty() ? titled_window(step) : in_dialog ? dialog : life_.main();
        echo(step);
        life_.deliver_with_default(target, Event{EventKind::CloseRequest, target, 0, Notification::None, {}});
    } else if (verb == "focus" && in_dialog) {
        perform_control_step(step, dialog);
    } else if (verb == "focus") {
        const WindowId target = titled_window(step);
        echo(step);
        activate_window(target);
    } else if (verb == "maximise" || verb == "restore" || verb == "minimise") {
        if (!step.args.empty()) only_outside_dialogs();
        perform_state_step(step, dialog);
    } else if (verb == "resize") {
        only_outside_dialogs();
        // The main client area becomes width by height at origin 0, 0; the main window hears of
        // it, then every maximised document window, whose size follows it.
        if (!step.args[0].is_number() || !step.args[1].is_number())
            throw ScriptFailure(describe(step) + ": width and height are numbers");
        echo(step);
        options_.main_client = Rect{0, 0, step.args[0].number(), step.args[1].number()};
        life_.size_changed(life_.main());
        for (Window* w : open_windows())
            if (w->is_document() && w->state == WindowState::Maximised) life_.size_changed(w->id);
    } else if (verb == "paint") {
        // Paint goes to the named window, else the open dialog, else the active window.
        const WindowId target = !step.args.empty() ? titled_window(step) : in_dialog ? dialog : focused_window();
        echo(step);
        life_.paint(target);
    } else if (verb == "enter" || verb == "esc") {
        if (!in_dialog) throw ScriptFailure(describe(step) + ": keys go to a modal dialog, and none is open");
        echo(step);
        // Enter carries the focused push button, 0 when the focus is on no enabled push button.
        life_.deliver_with_default(dialog, verb == "enter" ? enter_key_event(dialog, focused_button(dialog))
                                                           : esc_key_event(dialog));
    } else if (verb == "type" || verb == "caret" || verb == "mark") {
        only_outside_dialogs();
        const WindowId target = focused_window();
        Window& w = alive_window(target);
        // Type, caret and mark act on the active window, which must be a text window; only type is
        // refused on read-only text.
        if (w.role != WindowRole::Text) throw ScriptFailure(describe(step) + ": the active window is no text window");
        if (verb == "type" && w.editor.read_only)
            throw ScriptFailure(describe(step) + ": the text of " + q(w.title) + " is read-only");
        echo(step);
        if (verb == "type") {
            w.editor.type(step.args.front().text);
            // Only typing notifies the window of a change; moving the caret or marking text sends
            // nothing.
            life_.deliver(target, Event{EventKind::Control, target, 0, Notification::TextChanged, {}});
        } else if (verb == "caret") {
            const Arg& at = step.args.front();
            if (!at.is_word("end") && !at.is_number()) throw ScriptFailure(describe(step) + ": a position or `end`");
            // The word end puts the caret at npos; negative numbers are taken as 0.
            w.editor.set_caret(at.is_word("end") ? std::string::npos : static_cast<std::size_t>(std::max(0, at.number())));
        } else {
            if (!step.args[0].is_number() || !step.args[1].is_number())
                throw ScriptFailure(describe(step) + ": two positions");
            w.editor.select(static_cast<std::size_t>(std::max(0, step.args[0].number())),
                            static_cast<std::size_t>(std::max(0, step.args[1].number())));
        }
    } else {
        // Every other verb is taken as a control step, on the dialog when one is open, else on the
        // active window.
        perform_control_step(step, in_dialog ? dialog : focused_window());
    }
    // Whatever the step changed is reported once it and the events it caused are done.
    report_changes();
}

// The document window named by the step's title; the last opened when several have it.
WindowId HeadlessToolkit::titled_window(const Step& step) const
{
    const std::string& title = step.args.front().text;
    std::optional<WindowId> found;
    std::string open;
    // Only document windows count; the loop does not stop at a match, so the last window opened
    // with the title wins, and the titles gathered name the choices in the failure.
    for (const Window* w : open_windows()) {
        if (!w->is_document()) continue;
        if (w->title == title) found = w->id;
        open += (open.empty() ? "" : ", ") + q(w->title);
    }
    if (!found)
        throw ScriptFailure(describe(step) + ": no window has that title; the program shows " +
                            (open.empty() ? std::string("no document window") : "the windows " + open));
    return *found;
}

// maximise, restore, minimise: a document window (the one named, else the active one), or the
// open dialog when it has a maximise box; its client area changes and it hears of it.
void HeadlessToolkit::perform_state_step(const Step& step, WindowId dialog)
{
    // Any verb but maximise and minimise, which leaves restore, asks for the normal state.
    const WindowState state = step.verb == "maximise"   ? WindowState::Maximised
                              : step.verb == "minimise" ? WindowState::Minimised
                                                        : WindowState::Normal;
    if (dialog == kNoWindow) {
        const WindowId target = step.args.empty() ? focused_window() : titled_window(step);
        if (!alive_window(target).is_document())
            throw ScriptFailure(describe(step) + ": no document window is active");
        echo(step);
        set_window_state(target, state);
        return;
    }
    Window& d = alive_window(dialog);
    // A dialog cannot be minimised, and without a maximise box it cannot be maximised or restored
    // either.
    if (state == WindowState::Minimised || !(d.style & style::maximise_box))
        throw ScriptFailure(describe(step) + ": " + describe_window(d) + " has no " +
                            (state == WindowState::Minimised ? "minimise" : "maximise") + " box");
    echo(step);
    // Maximised, the dialog takes the main client area; restored, the rectangle dialog_client_rect
    // gives for its form.
    const Rect client = state == WindowState::Maximised ? options_.main_client : dialog_client_rect(*d.form);
    // A dialog already at that rectangle gets no Move event.
    if (client == d.rect) return;
    d.rect = client;
    life_.deliver_with_default(dialog, Event{EventKind::Move, dialog, 0, Notification::None, client});
}

void HeadlessToolkit::perform_menu_step(const Step& step)
{
    const Arg& wanted = step.args.front();
    auto matches = [&](const MenuItem& m) {
        // A number matches an item's id, text matches through plain_label; items with id 0 never
        // match.
        return m.id != 0 && (wanted.is_number() ? m.id == wanted.number() : plain_label(m.text) == plain_label(wanted.text));
    };
    // The active window's own menu first, then the main menu.
    for (const WindowId owner : {focused_window(), life_.main()}) {
        Window& w = alive_window(owner);
        for (const MenuItem& m : w.menu.items) {
            if (!matches(m)) continue;
            // The first matching item decides: a greyed one fails the step rather than the search
            // going on to the main menu.
            if (!m.enabled)
                throw ScriptFailure(describe(step) + ": menu item " + std::to_string(m.id) + " " + in_quotes(m.text) +
                                    " is greyed");
            // The transcript names the item by id and text as the menu holds them, not as the
            // script wrote them.
            transcript_.line("> menu " + std::to_string(m.id) + " " + in_quotes(m.text));
            life_.deliver_with_default(owner, Event{EventKind::Menu, owner, m.id, Notification::None, {}});
            return;
        }
    }
    const Window& active = alive_window(focused_window());
    throw ScriptFailure(describe(step) + ": no such item in the main menu" +
                        (active.menu.empty() ? std::string() : " nor in the menu of " + q(active.title)));
}

// set, select, check, uncheck, press, dblclick, and focus in a dialog: on a control of the dialog
// or the active window.
void HeadlessToolkit::perform_control_step(const Step& step, WindowId target)
{
    const std::string& verb = step.verb;
    Window& w = alive_window(target);
    // A double click with no control id goes to the window itself.
    if (verb == "dblclick" && step.args.empty()) {
        echo(step);
        life_.deliver(target, Event{EventKind::MouseDoubleClick, target, 0, Notification::None, {}});
        return;
    }
    if (!step.args.front().is_number()) throw ScriptFailure(describe(step) + ": a control id comes first");
    const ControlId id = step.args.front().number();
    Control* found = nullptr;
    // The search does not stop at a match, so with two controls of one id the later one is used.
    for (Control& c : w.controls)
        if (c.desc.id == id) found = &c;
    if (!found) throw ScriptFailure(describe(step) + ": " + describe_window(w) + " has no control " + std::to_string(id));
    Control& c = *found;
    if (!c.enabled) throw ScriptFailure(describe(step) + ": control " + std::to_string(id) + " is disabled");
    // The control the user works on takes the keyboard focus, as a click or the Tab key gives it.
    if (w.is_dialog()) w.focus = id;
    if (verb == "focus") {
        echo(step);
        return;
    }
    const ControlKind kind = c.desc.kind;
    auto send = [&](Notification n) { life_.deliver_with_default(target, Event{EventKind::Control, target, id, n, {}}); };
    auto require = [&](bool ok, const char* what) {
        if (!ok) throw ScriptFailure(describe(step) + ": control " + std::to_string(id) + " is " + kind_name(kind) + ", " + what);
    };
    // The positions named by the arguments from `first` on: numbers, or item texts.
    auto positions = [&](std::size_t first) {
        std::vector<int> out;
        for (std::size_t i = first; i < step.args.size(); ++i) {
            const Arg& a = step.args[i];
            const auto& items = c.value.items;
            int at = -1;
            // Numbers are taken as positions; text must equal an item exactly and names the first
            // such item. Anything out of range fails, listing the items held.
            if (a.is_number()) {
                at = a.number();
            } else {
                const auto it = std::find(items.begin(), items.end(), a.text);
                if (it != items.end()) at = static_cast<int>(it - items.begin());
            }
            if (at < 0 || at >= static_cast<int>(items.size())) {
                std::string held;
                for (const std::string& item : items) held += (held.empty() ? "" : ", ") + q(item);
                throw ScriptFailure(describe(step) + ": the list holds no item " + in_quotes(a.text) + "; it holds [" +
                                    held + "]");
            }
            out.push_back(at);
        }
        return out;
    };

    if (verb == "set") {
        require(kind == ControlKind::Edit, "not an edit field");
        require(!(c.desc.flags & control_flag::read_only), "read-only");
        echo(step);
        // The edit field takes the second argument as its whole new text.
        c.value.text = step.args[1].text;
        send(Notification::TextChanged);
    } else if (verb == "select") {
        require(is_list(kind), "not a list");
        std::vector<int> chosen = positions(1);
        // A single-selection list refuses several positions here, where set_list_selections would
        // quietly keep the lowest.
        if (!(c.desc.flags & control_flag::multiple_selection) && chosen.size() > 1)
            throw ScriptFailure(describe(step) + ": the list takes one item");
        echo(step);
        set_list_selections(target, id, chosen);
        send(Notification::SelectionChanged);
    } else if (verb == "check" || verb == "uncheck") {
        require(kind == ControlKind::RadioButton || kind == ControlKind::CheckBox, "not a radio button or check box");
        // Uncheck is allowed only for a check box: a radio button is unchecked only by checking
        // another.
        require(verb == "check" || kind == ControlKind::CheckBox, "a radio button (check another one instead)");
        echo(step);
        // set_checked also unchecks the other radio buttons of the window; the Clicked notice goes
        // only to this control.
        set_checked(target, id, verb == "check");
        send(Notification::Clicked);
    } else if (verb == "press") {
        require(kind == ControlKind::PushButton, "not a push button");
        echo(step);
        send(Notification::Clicked);
    } else if (verb == "dblclick") {
        require(kind == ControlKind::ListBox, "not a list box");
        echo(step);
        // Items named after the control id are selected first and announced; the double click
        // follows only if the window still exists and, for a dialog, has not ended, as the
        // selection handler may have closed it.
        if (step.args.size() > 1) {
            set_list_selections(target, id, positions(1));
            send(Notification::SelectionChanged);
        }
        if (window_exists(target) && !(w.is_dialog() && w.ended)) send(Notification::DoubleClicked);
    } else {
        throw ScriptFailure(describe(step) + " is no step the user can take here");
    }
}

// ---- Boxes ---------------------------------------------------------------------------------------

void HeadlessToolkit::note(std::string_view title, std::string_view text)
{
    // Changes made so far are reported before the box, so the transcript shows them in order.
    report_changes();
    const std::string shown = "note " + q(title) + ": " + q(text);
    check_title(take_step(shown, {"note"}), title, shown);
    transcript_.line(shown);
}

void HeadlessToolkit::error_box(std::string_view title, std::string_view text)
{
    report_changes();
    const std::string shown = "error " + q(title) + ": " + q(text);
    check_title(take_step(shown, {"error"}), title, shown);
    transcript_.line(shown);
}

int HeadlessToolkit::question(std::string_view title, std::string_view text, const std::vector<std::string>& buttons)
{
    // At least one button is required, so the close answer, the last button, always exists.
    if (buttons.empty()) throw ToolkitError("a question needs buttons");
    report_changes();
    const std::string shown = "question " + q(title) + ": " + q(text) + " " + button_list(buttons);
    const Step step = take_step(shown, {"question"});
    check_title(step, title, shown);
    const std::size_t answer = answer_index(step, buttons, shown);
    transcript_.line(shown + " -> " + buttons[answer]);
    return static_cast<int>(answer);
}

int HeadlessToolkit::message_box(std::string_view title, std::string_view text, MessageIcon, MessageButtons buttons,
                                 int)
{
    report_changes();
    const std::vector<std::string> labels = message_labels(buttons);
    const std::string shown = "message " + q(title) + ": " + q(text) + " " + button_list(labels);
    const Step step = take_step(shown, {"message"});
    check_title(step, title, shown);
    const std::size_t answer = answer_index(step, labels, shown);
    transcript_.line(shown + " -> " + labels[answer]);
    // The message box answers 1 for its first button, where question answers 0.
    return static_cast<int>(answer) + 1;
}

std::optional<std::string> HeadlessToolkit::prompt(std::string_view title, std::string_view label,
                                                   std::string_view initial)
{
    report_changes();
    std::string shown = "prompt " + q(title) + ": " + q(label);
    if (!initial.empty()) shown += " initial " + q(initial);
    const Step step = take_step(shown, {"prompt"});
    check_title(step, title, shown);
    // The word cancel gives no answer; any other answer text is returned as typed.
    if (step.answer->is_word("cancel")) {
        transcript_.line(shown + " -> cancelled");
        return std::nullopt;
    }
    transcript_.line(shown + " -> " + q(step.answer->text));
    return step.answer->text;
}

std::string HeadlessToolkit::file_dialog_text(std::string_view verb, const FileDialogDesc& desc) const
{
    std::string out = std::string(verb) + " dialog " + q(desc.title) + " name " + q(desc.initial_name);
    for (const FileFilter& f : desc.filters) out += " filter " + q(f.label) + " " + q(f.pattern);
    return out;
}

// The file the user chose in an open or save dialog, as a full path; "" when cancelled.
std::string HeadlessToolkit::answer_file_dialog(std::string_view verb, const FileDialogDesc& desc)
{
    const std::string shown = file_dialog_text(verb, desc);
    // Besides the dialog's own verb, steps that make or remove folders or make a named pipe are
    // taken first, each recorded, until the answer comes.
    Step step = take_step(shown, {verb, "mkdir", "rmdir", "mkfifo"});
    // Folders made or removed inside the dialog, as the user of a file dialog can, and a named
    // pipe made meanwhile (in a shell beside it), for a file that is none.
    while (step.verb == "mkdir" || step.verb == "rmdir" || step.verb == "mkfifo") {
        const std::string path = files_.resolve(step.args.front().text);
        if (step.verb == "mkdir")
            files_.create_directory(path);
        else if (step.verb == "rmdir")
            files_.remove_directory(path);
        else if (::mkfifo(path.c_str(), 0644) != 0)
            throw ScriptFailure("cannot make the named pipe " + path + ": " + std::strerror(errno));
        transcript_.line(shown + ": " + step.verb + " " + in_quotes(relative(path)));
        step = take_step(shown, {verb, "mkdir", "rmdir", "mkfifo"});
    }
    // Only the answering step's title is checked; the folder steps before it are not.
    check_title(step, desc.title, shown);
    if (step.answer->is_word("cancel")) {
        transcript_.line(shown + " -> cancelled");
        return "";
    }
    // Relative answers are resolved against the folder of the files layer, so the caller gets a
    // full path.
    const std::string path = files_.resolve(step.answer->text);
    transcript_.line(shown + " -> " + in_quotes(relative(path)));
    return path;
}

std::string HeadlessToolkit::open_file_dialog(const FileDialogDesc& desc)
{
    report_changes();
    return answer_file_dialog("open", desc);
}

// A chosen file that exists must be confirmed; "Nie" goes back to the dialog.
std::string HeadlessToolkit::save_file_dialog(const FileDialogDesc& desc)
{
    report_changes();
    for (;;) {
        const std::string path = answer_file_dialog("save", desc);
        // A cancel, or a path naming nothing yet, is returned at once; an existing file asks for a
        // replace step.
        if (path.empty() || !files_.exists(path)) return path;
        const std::vector<std::string> labels = message_labels(MessageButtons::YesNo);
        const std::string confirm = "replace " + in_quotes(relative(path)) + "? " + button_list(labels);
        const Step answer = take_step(confirm, {"replace"});
        const std::size_t choice = answer_index(answer, labels, confirm);
        transcript_.line(confirm + " -> " + labels[choice]);
        // The first label accepts; any other answer shows the dialog again for another name.
        if (choice == 0) return path;
    }
}

}  // namespace platform::headless

namespace platform::headless {

// The push button with the dialog's keyboard focus, 0 when the focus is elsewhere.
ControlId HeadlessToolkit::focused_button(WindowId dialog) const
{
    const Window& d = alive_window(dialog);
    // A disabled push button, or focus on any other control, gives 0.
    for (const Control& c : d.controls)
        if (c.desc.id == d.focus && c.desc.kind == ControlKind::PushButton && c.enabled) return c.desc.id;
    return 0;
}

}  // namespace platform::headless
