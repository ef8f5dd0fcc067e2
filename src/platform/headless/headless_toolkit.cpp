// The headless toolkit: the program's windows, menus and events as data, the event loop and the
// modal dialogs, each running over the script step by step as the program asks. The windows'
// life is WindowLife's; this file draws it as transcript lines. Nothing here waits for a person.
#include "platform/headless/headless_toolkit.h"

#include <algorithm>
#include <cstdint>
#include <set>

#include "platform/event_rules.h"
#include "platform/headless/window_state.h"
#include "platform/name_table.h"

namespace platform::headless {

using namespace detail;

namespace {

// The items in one number: each item's hash (which takes in its length) mixed in order.
std::uint64_t items_digest(const std::vector<std::string>& items)
{
    constexpr std::uint64_t kMultiplier = 0x9E3779B97F4A7C15ull;
    // The seed is the item count, and each item is folded in turn by xor, multiply and a
    // right-shift mix. The same items in another order normally give another number, and shown_of
    // stores this number instead of the items themselves.
    std::uint64_t h = items.size();
    for (const std::string& item : items) h = ((h ^ name_hash(item)) * kMultiplier) ^ (h >> 31);
    return h;
}

// The items of a list, at most `most` of them.
template <class Quote>
std::string list_text(const std::vector<std::string>& items, std::size_t most, const Quote& quote)
{
    std::string text = "[";
    // With four items and `most` 2, this gives "[a, b, ... 2 more]", each item passed through
    // quote; an empty list gives "[]".
    const std::size_t shown = std::min(items.size(), most);
    for (std::size_t i = 0; i < shown; ++i) {
        if (i) text += ", ";
        text += quote(items[i]);
    }
    if (shown < items.size()) text += ", ... " + std::to_string(items.size() - shown) + " more";
    return text + "]";
}

}  // namespace

// ---- Construction and inspection ----------------------------------------------------------------

HeadlessToolkit::HeadlessToolkit(Script script, HeadlessOptions options)
    : script_(std::move(script)),
      options_(std::move(options)),
      files_(options_.working_dir.empty() ? files::Files() : files::Files(options_.working_dir)),
      transcript_(options_.mirror),
      output_(files_)
{
}

HeadlessToolkit::~HeadlessToolkit() = default;

std::vector<std::string> HeadlessToolkit::aux_lines() const
{
    // Without an aux_ object, as after main_gone resets it, the answer is an empty list rather
    // than an error.
    return aux_ ? aux_->lines() : std::vector<std::string>{};
}

bool HeadlessToolkit::menu_item_enabled(int item) const
{
    // Only the main window's menu is searched, and the first item with the id wins; an unknown id
    // throws ToolkitError instead of answering false.
    const Window& main = alive_window(life_.main());
    for (const MenuItem& m : main.menu.items)
        if (m.id == item) return m.enabled;
    throw ToolkitError("no item " + std::to_string(item) + " in the main menu");
}

void HeadlessToolkit::check_script_finished() const
{
    // Meant for after the program has ended: any script step left unread fails the run, and the
    // message names that next step.
    if (!script_.done())
        throw ScriptFailure("the program has ended, but the script goes on at " + describe(script_.peek()));
}

// ---- Transcript helpers ----------------------------------------------------------------------------

std::string HeadlessToolkit::relative(const std::string& path) const
{
    const std::string& dir = files_.current_dir();
    if (path == dir) return ".";
    // The boundary test keeps sibling names out. With dir "/a/b", the path "/a/b/x" becomes "x",
    // but "/a/bc" is not inside. A dir that ends in "/" is cut without skipping one more
    // character. Paths outside dir fall through to scrub.
    if (path.size() > dir.size() && path.starts_with(dir) && (dir.ends_with('/') || path[dir.size()] == '/'))
        return path.substr(dir.size() + (dir.ends_with('/') ? 0 : 1));
    return scrub(path);
}

std::string HeadlessToolkit::scrub(std::string_view text) const
{
    const std::string& dir = files_.current_dir();
    std::string out(text);
    // A dir shorter than two characters, such as "" or "/", is left alone, since it would match
    // almost everywhere in the text.
    if (dir.size() < 2) return out;
    // The search resumes five characters past each replacement's start, just after the inserted
    // "<dir>", so the replacement itself is not searched again.
    for (std::size_t at = out.find(dir); at != std::string::npos; at = out.find(dir, at + 5))
        out.replace(at, dir.size(), "<dir>");
    return out;
}

std::string HeadlessToolkit::describe_window(const Window& w) const
{
    // Dialogs are named by their template id and title, every other window by its title alone;
    // dialog_asked builds the same wording for dialogs.
    if (w.is_dialog()) return "dialog " + std::to_string(w.form->id) + " " + q(w.title);
    return q(w.title);
}

HeadlessToolkit::Window::Shown HeadlessToolkit::Window::shown_of(const Control& c)
{
    // A list is held as its count and items_digest rather than its items, so comparing snapshots
    // stays cheap while a changed item still normally counts as a change.
    return {c.value.text, c.value.items.size(), items_digest(c.value.items), c.value.selected, c.value.checked,
            c.enabled};
}

// Prints what changed in the controls and texts of every open window since it was last printed.
// Lines of the window the user works in (the innermost dialog, else the active window) stand
// alone; others name their window.
void HeadlessToolkit::report_changes()
{
    // The context is the last entry in the list of open dialogs, else the focused window; only its
    // lines get the bare indent.
    const WindowId context = life_.dialogs().empty() ? focused_window() : life_.dialogs().back();
    for (Window* w : open_windows()) {
        // A dialog that has ended prints nothing more, even while its record is still listed.
        if (w->is_dialog() && w->ended) continue;
        const std::string where = w->id == context ? "  " : "  in " + describe_window(*w) + ": ";
        for (Control& c : w->controls) {
            Window::Shown now = Window::shown_of(c);
            // A control prints when no snapshot is stored for it or the stored one differs;
            // storing the new one right after means each change prints once.
            const auto it = w->shown.find(c.desc.id);
            if (it != w->shown.end() && it->second == now) continue;
            w->shown[c.desc.id] = std::move(now);
            std::string line = std::to_string(c.desc.id) + " " + kind_name(c.desc.kind);
            if (is_list(c.desc.kind)) {
                const auto quote = [this](std::string_view item) { return q(item); };
                line += " " + list_text(c.value.items, options_.shown_list_items, quote);
                if (!c.value.selected.empty()) {
                    line += " selected";
                    for (int s : c.value.selected) line += " " + std::to_string(s);
                }
            } else {
                line += " " + q(c.value.text);
                if (c.desc.kind == ControlKind::RadioButton || c.desc.kind == ControlKind::CheckBox)
                    line += c.value.checked ? " checked" : " unchecked";
            }
            if (!c.enabled) line += " (disabled)";
            transcript_.line(where + line);
        }
        // Text windows compare the editor's whole text with the last printed copy and, on any
        // difference, print all of it again, not only the changed part.
        if (w->role == WindowRole::Text && w->editor.text() != w->shown_text) {
            w->shown_text = w->editor.text();
            transcript_.line(where + "text:");
            std::string_view rest = w->shown_text;
            while (!rest.empty()) {
                // Lines are cut at each newline and scrubbed, so "a\nb" gives two lines; a final
                // newline adds no empty line, because the loop stops once the rest is empty.
                const std::size_t end = std::min(rest.find('\n'), rest.size());
                transcript_.line("  | " + scrub(rest.substr(0, end)));
                rest.remove_prefix(std::min(end + 1, rest.size()));
            }
        }
    }
}

// ---- The table ------------------------------------------------------------------------------------

HeadlessToolkit::Window* HeadlessToolkit::find(WindowId id) const { return static_cast<Window*>(life_.find(id)); }

HeadlessToolkit::Window& HeadlessToolkit::alive_window(WindowId id) const
{
    // The casts here, in find and in open_windows, rely on every record being a Window, which is
    // what new_record makes.
    return static_cast<Window&>(life_.alive_window(id));
}

HeadlessToolkit::Window& HeadlessToolkit::text_window(WindowId id) const
{
    Window& w = alive_window(id);
    // An alive window of any other role is refused with ToolkitError.
    if (w.role != WindowRole::Text) throw ToolkitError("window " + q(w.title) + " is no text window");
    return w;
}

HeadlessToolkit::Control& HeadlessToolkit::control(WindowId window, ControlId id) const
{
    Window& w = alive_window(window);
    for (Control& c : w.controls)
        if (c.desc.id == id) return c;
    throw ToolkitError("window " + q(w.title) + " has no control " + std::to_string(id));
}

std::vector<HeadlessToolkit::Window*> HeadlessToolkit::open_windows() const
{
    std::vector<Window*> out;
    // Windows come out in life_.windows() order, which is the order report_changes prints them in.
    for (WindowRecord* w : life_.windows()) out.push_back(static_cast<Window*>(w));
    return out;
}

std::shared_ptr<WindowRecord> HeadlessToolkit::new_record() { return std::make_shared<Window>(); }

// ---- Windows ----------------------------------------------------------------------------------------

void HeadlessToolkit::run_task_window(const TaskWindowDesc& desc) { life_.run_task_window(desc); }
void HeadlessToolkit::end_program() { life_.end_program(); }
WindowId HeadlessToolkit::create_window(const WindowDesc& desc) { return life_.create_window(desc); }
void HeadlessToolkit::destroy_window(WindowId window) { life_.destroy_window(window); }
bool HeadlessToolkit::window_exists(WindowId window) const { return life_.exists(window); }
WindowId HeadlessToolkit::parent_window(WindowId window) const { return alive_window(window).parent; }
std::string HeadlessToolkit::window_title(WindowId window) const { return alive_window(window).title; }
void HeadlessToolkit::set_window_title(WindowId window, std::string_view title) { life_.set_window_title(window, title); }
WindowId HeadlessToolkit::focused_window() const { return life_.focused_window(); }
void HeadlessToolkit::activate_window(WindowId window) { life_.activate_window(window); }
bool HeadlessToolkit::send_event(WindowId window, const Event& event) { return life_.send_event(window, event); }
// The font is ignored; the call only checks that the window is alive.
void HeadlessToolkit::set_window_font(WindowId window, Font) { alive_window(window); }
DialogResult HeadlessToolkit::run_dialog(const DialogDesc& desc) { return life_.run_dialog(desc); }
void HeadlessToolkit::end_dialog(WindowId dialog, int button) { life_.end_dialog(dialog, button); }

void HeadlessToolkit::title_changed(WindowRecord& window, const std::string& old_title)
{
    transcript_.line("title " + q(old_title) + " -> " + q(window.title));
}

Rect HeadlessToolkit::client_rect(WindowId window) const
{
    const Window& w = alive_window(window);
    // The main window reports the fixed options_.main_client, and a dialog reports the rect set in
    // open_dialog. A document fills the main client when maximised and is empty when minimised;
    // otherwise it gets its own width and height at the origin.
    switch (w.role) {
    case WindowRole::Main: return options_.main_client;
    case WindowRole::Dialog: return w.rect;
    default:
        if (w.state == WindowState::Maximised) return options_.main_client;
        if (w.state == WindowState::Minimised) return Rect{};
        return Rect{0, 0, w.rect.width(), w.rect.height()};
    }
}

void HeadlessToolkit::set_window_state(WindowId window, WindowState state)
{
    Window& w = alive_window(window);
    // Only document windows change state, and asking for the current state returns before
    // life_.size_changed is told.
    if (!w.is_document() || w.state == state) return;
    w.state = state;
    life_.size_changed(window);
}

void HeadlessToolkit::open_window(WindowRecord& record, const WindowDesc& desc)
{
    Window& window = static_cast<Window&>(record);
    window.rect = desc.rect;
    window.state = desc.style & style::maximised ? WindowState::Maximised : WindowState::Normal;
    window.menu = desc.menu;
    window.editor.read_only = desc.text.read_only;
    window.editor.word_wrap = desc.text.word_wrap;

    const bool text = window.role == WindowRole::Text;
    std::string line = text ? "text window " : "window ";
    line += q(window.title) + " opened at " + rect_text(window.rect);
    if (window.state == WindowState::Maximised) line += ", maximised";
    if (text)
        line += std::string(window.editor.read_only ? ", read-only" : ", editable") +
                (window.editor.word_wrap ? ", word wrap" : ", no wrap");
    // The menu's resource id is printed only when the menu is not empty.
    if (!window.menu.empty()) line += ", menu " + std::to_string(window.menu.resource_id);
    transcript_.line(line);
}

// Once a window is open, report_changes prints the controls and text it starts with.
void HeadlessToolkit::window_opened(WindowRecord&) { report_changes(); }

void HeadlessToolkit::window_gone(WindowRecord& window) { transcript_.line("window " + q(window.title) + " closed"); }

// ---- Menus ---------------------------------------------------------------------------------------

void HeadlessToolkit::enable_menu_item(WindowId window, int item, bool enabled)
{
    Window& w = alive_window(window);
    for (MenuItem& m : w.menu.items) {
        if (m.id != item) continue;
        // Setting an item to its present state prints nothing. The transcript calls the main
        // window's menu just "menu" and names other windows' menus by title.
        if (m.enabled == enabled) return;
        m.enabled = enabled;
        transcript_.menu_change(w.role == WindowRole::Main ? "menu" : "menu of " + q(w.title), item, enabled);
        return;
    }
    // Only the first item with the id is changed; an id that is not in this window's menu throws.
    throw ToolkitError("no menu item " + std::to_string(item) + " in window " + q(w.title));
}

void HeadlessToolkit::check_menu_item(WindowId window, int item, bool checked)
{
    Window& w = alive_window(window);
    // Checks live in checked_items, apart from the menu items, so any id is accepted here; a line
    // prints only when the state changes.
    const bool was = w.checked_items.contains(item);
    if (was == checked) return;
    if (checked)
        w.checked_items.insert(item);
    else
        w.checked_items.erase(item);
    transcript_.line("menu item " + std::to_string(item) + (checked ? " checked" : " unchecked"));
}

// ---- The main window and the event loop --------------------------------------------------------

void HeadlessToolkit::open_main(WindowRecord& record, const TaskWindowDesc& desc)
{
    Window& main = static_cast<Window&>(record);
    main.menu = desc.menu;
    transcript_.line("main window " + q(main.title) + " (class " + desc.class_name + ", menu " +
                     std::to_string(main.menu.resource_id) + ")");
    std::vector<int> enabled;
    int items = 0;
    for (const MenuItem& m : main.menu.items) {
        // Items with id 0 are not counted. With ids 0, 1, 2 and 3, where 1 and 3 are enabled, the
        // line reads "3 items, enabled: 1 3"; with none enabled it reads "all greyed", as does a
        // menu with no counted items.
        if (m.id == 0) continue;
        ++items;
        if (m.enabled) enabled.push_back(m.id);
    }
    std::string menu_line = "menu " + std::to_string(main.menu.resource_id) + ": " + std::to_string(items) + " items, ";
    if (enabled.empty()) {
        menu_line += "all greyed";
    } else if (static_cast<int>(enabled.size()) == items) {
        menu_line += "all enabled";
    } else {
        menu_line += "enabled:";
        for (int id : enabled) menu_line += " " + std::to_string(id);
    }
    transcript_.line(menu_line);
}

void HeadlessToolkit::run_event_loop()
{
    // Controls are reported once before the first step. Each step then runs with kNoWindow in
    // place of a dialog, until the main window no longer exists; the text passed to take_user_step
    // names where the program is waiting.
    report_changes();
    while (life_.exists(life_.main())) perform_user_step(take_user_step("the main window's event loop"), kNoWindow);
}

void HeadlessToolkit::main_gone(WindowRecord& main)
{
    // The aux_ object goes with the main window, so aux_lines is empty from here on.
    aux_.reset();
    transcript_.line("window " + q(main.title) + " closed");
}

void HeadlessToolkit::program_ended()
{
    // A FileError from writing the output file goes into the transcript, with the working dir
    // scrubbed, instead of stopping the ending; other exceptions pass through.
    if (output_.is_open()) {
        try {
            close_output_file();
        } catch (const files::FileError& error) {
            transcript_.line("output file not written: " + scrub(error.what()));
        }
    }
    transcript_.line("end of program");
}

// ---- Dialogs ---------------------------------------------------------------------------------------

void HeadlessToolkit::dialog_asked(const DialogTemplate& form, const std::string& title)
{
    // Controls are reported before the step is matched, so the transcript shows the state the
    // program had when it asked.
    report_changes();
    const std::string shown = "dialog " + std::to_string(form.id) + " " + q(title);
    const Step step = take_step(shown, {"dialog"});
    // Every unquoted argument must be the template id as a number: `dialog 7` matches dialog 7,
    // and `dialog 8` fails with ScriptFailure. Quoted arguments are not checked by this loop.
    for (const Arg& arg : step.args)
        if (!arg.quoted && (!arg.is_number() || arg.number() != form.id))
            throw ScriptFailure(describe(step) + " expects another dialog, but the program shows " + shown);
    check_title(step, title, shown);
}

void HeadlessToolkit::open_dialog(WindowRecord& record, const DialogDesc& desc)
{
    Window& dialog = static_cast<Window&>(record);
    const DialogTemplate& form = *dialog.form;
    const std::string shown = describe_window(dialog);
    dialog.rect = dialog_client_rect(form);
    for (const ControlDesc& c : form.controls) {
        Control control;
        control.desc = c;
        control.value.text = c.text;
        control.rect = dialog_units_to_pixels(c.rect);
        // Snapshots are stored from the template values before desc.initial is applied. The report
        // in dialog_shown then prints only the controls whose initial values differ from the
        // template.
        dialog.shown[c.id] = Window::shown_of(control);
        dialog.controls.push_back(std::move(control));
    }
    for (const auto& [control_id, value] : desc.initial) {
        const ControlId wanted = control_id;  // clang 14 cannot capture a structured binding
        const auto c = std::find_if(dialog.controls.begin(), dialog.controls.end(),
                                    [&](const Control& k) { return k.desc.id == wanted; });
        if (c == dialog.controls.end())
            throw ToolkitError(shown + " has no control " + std::to_string(control_id) + " to set");
        // Selected indexes are checked against the new items: with three items, index 3 or -1
        // throws ToolkitError before this control's value is replaced.
        for (const int s : value.selected)
            if (s < 0 || s >= static_cast<int>(value.items.size()))
                throw ToolkitError(shown + ": control " + std::to_string(control_id) + " has no item " +
                                   std::to_string(s) + " to select");
        // Checking one radio button unchecks every radio button in the dialog, not just those of
        // one group. A later initial value can then check another one and clear this one.
        if (c->desc.kind == ControlKind::RadioButton && value.checked)
            for (Control& other : dialog.controls)
                if (other.desc.kind == ControlKind::RadioButton) other.value.checked = false;
        c->value = value;
    }
    transcript_.line(shown + " opened");
    // The indent nests the dialog's lines under its "opened" line until dialog_left dedents.
    transcript_.indent();
}

void HeadlessToolkit::dialog_shown(WindowRecord& record)
{
    Window& dialog = static_cast<Window&>(record);
    // Focus is what initial_focus picks from the template, told which controls are enabled and
    // which have empty text. It is set before the report.
    dialog.focus = initial_focus(*dialog.form, [&](ControlId id) { return control(dialog.id, id).enabled; },
                                 [&](ControlId id) { return control(dialog.id, id).value.text.empty(); });
    report_changes();
}

void HeadlessToolkit::run_dialog_loop(WindowRecord& record)
{
    Window& dialog = static_cast<Window&>(record);
    const std::string waiting = describe_window(dialog) + ", open and waiting for the user";
    while (!dialog.ended) perform_user_step(take_user_step(waiting), dialog.id);
}

std::map<ControlId, ControlValue> HeadlessToolkit::dialog_values(const WindowRecord& record) const
{
    const Window& dialog = static_cast<const Window&>(record);
    std::map<ControlId, ControlValue> values;
    for (const Control& c : dialog.controls) {
        ControlValue value = c.value;
        // A combo box hands back the text of its first selected item, or empty text when nothing
        // is selected, instead of its own text; at() throws for an index past the items.
        if (c.desc.kind == ControlKind::ComboBox)
            value.text = c.value.selected.empty() ? std::string()
                                                  : c.value.items.at(static_cast<std::size_t>(c.value.selected.front()));
        values.emplace(c.desc.id, std::move(value));
    }
    return values;
}

void HeadlessToolkit::dialog_left(WindowRecord& record, Leaving how)
{
    const Window& dialog = static_cast<const Window&>(record);
    // The dedent matches open_dialog's indent and comes first, so the closing line prints at the
    // outer level.
    transcript_.dedent();
    const std::string closed = "dialog " + std::to_string(dialog.form->id) + " closed";
    switch (how) {
    // Closed prints the button from the dialog's result, ProgramEnds notes that the program ends,
    // and Abandoned prints nothing.
    case Leaving::Closed:
        transcript_.line(closed + " -> " + std::to_string(dialog.result.button) +
                         (dialog.destroyed_by_program ? " (destroyed by the program)" : ""));
        return;
    case Leaving::ProgramEnds: transcript_.line(closed + ": the program ends"); return;
    case Leaving::Abandoned: return;
    }
}

}  // namespace platform::headless
