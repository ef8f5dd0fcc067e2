// The headless toolkit's text windows and controls: editor text, list items and selections,
// checks, enable states, rectangles, kept as data. Records nothing; changes show in the
// transcript when the toolkit next reports them.
#include "platform/headless/headless_toolkit.h"

#include <algorithm>
#include <set>

#include "platform/list_order.h"
#include "platform/headless/window_state.h"

namespace platform::headless {

using namespace detail;

// ---- Text windows ----------------------------------------------------------------------------------

std::string HeadlessToolkit::editor_text(WindowId window) const { return text_window(window).editor.text(); }
// Each editor call here goes to the editor of the window that text_window(window) returns; the
// clipboard is one string in the toolkit, shared by every window.
void HeadlessToolkit::set_editor_text(WindowId window, std::string_view text) { text_window(window).editor.set_text(text); }
void HeadlessToolkit::editor_append(WindowId window, std::string_view text) { text_window(window).editor.append(text); }
std::size_t HeadlessToolkit::editor_caret(WindowId window) const { return text_window(window).editor.caret(); }
void HeadlessToolkit::set_editor_caret(WindowId window, std::size_t position) { text_window(window).editor.set_caret(position); }
void HeadlessToolkit::editor_select(WindowId window, std::size_t from, std::size_t to) { text_window(window).editor.select(from, to); }
bool HeadlessToolkit::editor_can_undo(WindowId window) const { return text_window(window).editor.can_undo(); }
bool HeadlessToolkit::editor_can_redo(WindowId window) const { return text_window(window).editor.can_redo(); }
void HeadlessToolkit::editor_undo(WindowId window) { text_window(window).editor.undo(); }
void HeadlessToolkit::editor_redo(WindowId window) { text_window(window).editor.redo(); }
// Copy works on read-only text too, and an empty selection empties the clipboard.
void HeadlessToolkit::editor_copy(WindowId window) { clipboard_ = text_window(window).editor.selected_text(); }
void HeadlessToolkit::editor_set_read_only(WindowId window, bool read_only) { text_window(window).editor.read_only = read_only; }
void HeadlessToolkit::editor_set_word_wrap(WindowId window, bool word_wrap) { text_window(window).editor.word_wrap = word_wrap; }

void HeadlessToolkit::editor_cut(WindowId window)
{
    TextEditor& editor = text_window(window).editor;
    // The selection is copied even from read-only text, so a cut there acts as a copy and leaves
    // the text as it was.
    clipboard_ = editor.selected_text();
    if (!editor.read_only) editor.delete_selection();
}

void HeadlessToolkit::editor_paste(WindowId window)
{
    TextEditor& editor = text_window(window).editor;
    // Read-only text ignores the paste; otherwise the selection, or the caret when nothing is
    // selected as far as the editor allows, is replaced by the clipboard.
    if (!editor.read_only) editor.replace_selection(clipboard_);
}

void HeadlessToolkit::editor_delete(WindowId window)
{
    TextEditor& editor = text_window(window).editor;
    if (!editor.read_only) editor.delete_selection();
}

// ---- Controls --------------------------------------------------------------------------------------

void HeadlessToolkit::create_control(WindowId window, const ControlDesc& desc)
{
    Window& w = alive_window(window);
    // A second control with the same id in one window is refused with a ToolkitError, so lookups
    // by id find one control.
    if (has_control(window, desc.id))
        throw ToolkitError("window " + q(w.title) + " has a control " + std::to_string(desc.id) + " already");
    Control c;
    c.desc = desc;
    // The control starts with the text and rectangle of its description; later changes live only
    // in its value and rect.
    c.value.text = desc.text;
    c.rect = desc.rect;
    w.controls.push_back(std::move(c));
}

bool HeadlessToolkit::has_control(WindowId window, ControlId id) const
{
    const Window& w = alive_window(window);
    return std::any_of(w.controls.begin(), w.controls.end(), [&](const Control& c) { return c.desc.id == id; });
}

void HeadlessToolkit::set_control_text(WindowId window, ControlId id, std::string_view text)
{
    control(window, id).value.text = std::string(text);
}

std::string HeadlessToolkit::control_text(WindowId window, ControlId id) const
{
    const Control& c = control(window, id);
    // A combo box's text is its first selected item, "" when nothing is selected; every other kind
    // returns the stored text.
    if (c.desc.kind == ControlKind::ComboBox)
        return c.value.selected.empty() ? std::string() : c.value.items.at(static_cast<std::size_t>(c.value.selected.front()));
    return c.value.text;
}

void HeadlessToolkit::clear_list(WindowId window, ControlId id)
{
    Control& c = control(window, id);
    // The selection is cleared with the items, so no kept position names an item that is gone.
    c.value.items.clear();
    c.value.selected.clear();
}

void HeadlessToolkit::add_list_items(WindowId window, ControlId id, std::vector<std::string> items)
{
    Control& c = control(window, id);
    std::vector<std::string>& now = c.value.items;
    // Unsorted lists take the new items at the end, in the order given; old items keep their
    // positions, so the selection stays right.
    if (!(c.desc.flags & control_flag::sorted)) {
        now.insert(now.end(), std::make_move_iterator(items.begin()), std::make_move_iterator(items.end()));
        return;
    }
    // In a sorted list each old item i moves to old_at[i] and each added item j lands at
    // added_at[j]; with old {"b","d"}, added {"a","c"}, old_at {1,3} and added_at {0,2}, the list
    // becomes a, b, c, d.
    const SortedPlaces places = sorted_places(now, items);
    std::vector<std::string> merged(now.size() + items.size());
    for (std::size_t i = 0; i < now.size(); ++i) merged[places.old_at[i]] = std::move(now[i]);
    for (std::size_t j = 0; j < items.size(); ++j) merged[places.added_at[j]] = std::move(items[j]);
    now = std::move(merged);
    // Selected positions follow their items through old_at: in that example a selected 0 ("b")
    // becomes 1.
    for (int& s : c.value.selected) s = static_cast<int>(places.old_at[static_cast<std::size_t>(s)]);
}

std::vector<std::string> HeadlessToolkit::list_items(WindowId window, ControlId id) const
{
    return control(window, id).value.items;
}

int HeadlessToolkit::list_selection(WindowId window, ControlId id) const
{
    const Control& c = control(window, id);
    // A list with several selected reports only the first, which set_list_selections keeps lowest;
    // -1 means none.
    return c.value.selected.empty() ? -1 : c.value.selected.front();
}

void HeadlessToolkit::set_list_selection(WindowId window, ControlId id, int position)
{
    Control& c = control(window, id);
    c.value.selected.clear();
    // A position out of range, -1 among them, leaves nothing selected rather than failing.
    if (position >= 0 && position < static_cast<int>(c.value.items.size())) c.value.selected.push_back(position);
}

std::vector<int> HeadlessToolkit::list_selections(WindowId window, ControlId id) const
{
    return control(window, id).value.selected;
}

void HeadlessToolkit::set_list_selections(WindowId window, ControlId id, const std::vector<int>& positions)
{
    Control& c = control(window, id);
    // The set drops duplicates and sorts: positions {3, 1, 3, 9} over 5 items give {1, 3}.
    std::set<int> chosen;
    for (int p : positions)
        if (p >= 0 && p < static_cast<int>(c.value.items.size())) chosen.insert(p);
    c.value.selected.assign(chosen.begin(), chosen.end());
    // A list without multiple selection keeps only the lowest valid position, so {1, 3} becomes
    // {1}.
    if (!(c.desc.flags & control_flag::multiple_selection) && c.value.selected.size() > 1)
        c.value.selected.erase(c.value.selected.begin() + 1, c.value.selected.end());
}

void HeadlessToolkit::enable_control(WindowId window, ControlId id, bool enabled) { control(window, id).enabled = enabled; }
bool HeadlessToolkit::control_enabled(WindowId window, ControlId id) const { return control(window, id).enabled; }
bool HeadlessToolkit::is_checked(WindowId window, ControlId id) const { return control(window, id).value.checked; }
void HeadlessToolkit::move_control(WindowId window, ControlId id, Rect rect) { control(window, id).rect = rect; }
Rect HeadlessToolkit::control_rect(WindowId window, ControlId id) const { return control(window, id).rect; }

// Checking a radio button unchecks the other radio buttons of its window.
void HeadlessToolkit::set_checked(WindowId window, ControlId id, bool checked)
{
    Control& c = control(window, id);
    // Checking a radio button unchecks every radio button of the window, itself included, before
    // setting it; unchecking one leaves the others alone.
    if (checked && c.desc.kind == ControlKind::RadioButton)
        for (Control& other : alive_window(window).controls)
            if (other.desc.kind == ControlKind::RadioButton) other.value.checked = false;
    c.value.checked = checked;
}

}  // namespace platform::headless
