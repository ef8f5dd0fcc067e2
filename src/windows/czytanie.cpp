// The reading dialogs' handlers and their shared layout. They read what their openers put into
// the data channel (`opis`, `dane_rada`); nothing here changes a knowledge base.
#include "windows/czytanie.h"

#include <cmath>

#include "kb/wyroznik.h"
#include "platform/files/files.h"
#include "platform/text.h"
#include "platform/toolkit.h"
#include "windows/dialogi.h"

namespace windows {
namespace {

// The ids of the heading, the text and the closing button, the same in both reading dialogs.
constexpr platform::ControlId kHeading = 10021;
constexpr platform::ControlId kText = 10022;
constexpr platform::ControlId kButton = 1;
// The heading and the button keep this fixed height in pixels; only the text field grows with the
// dialog.
constexpr int kRowHeight = 24;

int nearest(double x) { return static_cast<int>(std::lround(x)); }

// The Move event carries the dialog's client area in event.rect, and each of the three controls is
// placed from it.
void lay_out(kb::Context& ctx, const platform::Event& event)
{
    const ReaderLayout place = reader_layout(event.rect);
    ctx.ui.move_control(event.window, kHeading, place.heading);
    ctx.ui.move_control(event.window, kText, place.text);
    ctx.ui.move_control(event.window, kButton, place.button);
}

bool show_description_file(kb::Context& ctx, platform::WindowId dialog)
{
    // A description gone since the launch looked for it is read as named, to fail as a read.
    std::optional<std::string> path = description_file(ctx);
    if (!path) path = ctx.db.stan.opis.first();
    // With no `opis` at all, Create is declined and both fields stay empty.
    if (!path) return false;
    const std::string full = ctx.files.resolve(*path);
    const std::string text = ctx.files.read_text(full).text;
    files::showing_file(full, [&] {
        ctx.ui.set_control_text(dialog, kText, text);
        ctx.ui.set_control_text(dialog, kHeading, description_heading(*path));
    });
    return true;
}

bool show_first_advice(kb::Context& ctx, platform::WindowId dialog)
{
    // Only the first advice is shown; any others stay in the slot until Destroy clears it.
    const std::optional<std::string> text = ctx.db.dane.dane_rada.first();
    if (!text) return false;
    ctx.ui.set_control_text(dialog, kText, *text);
    ctx.ui.set_control_text(dialog, kHeading, kAdviceHeading);
    return true;
}

}  // namespace

// The same proportions in both dialogs; nearest rounds halves away from zero.
ReaderLayout reader_layout(platform::Rect client)
{
    // Worked example for an 800 x 600 client area: the heading gets left 33, top 23 (22.5 rounded
    // up), right 767 (733.76 + 33) and bottom 47. The text runs from top 79 to bottom 499. The
    // button gets left 345, top 533, right 455 and bottom 557.
    const double w = client.width();
    const double h = client.height();
    ReaderLayout out;
    out.heading.left = nearest(0.0414 * w);
    out.heading.top = nearest(0.0375 * h);
    // Each right or bottom edge adds the scaled width or height to the already rounded left or
    // top.
    out.heading.right = nearest(0.9172 * w + out.heading.left);
    out.heading.bottom = out.heading.top + kRowHeight;
    out.text.left = nearest(0.0414 * w);
    out.text.top = nearest(0.1312 * h);
    out.text.right = nearest(0.9172 * w + out.text.left);
    out.text.bottom = nearest(0.7 * h + out.text.top);
    out.button.left = nearest(0.431 * w);
    out.button.top = nearest(0.8875 * h);
    out.button.right = nearest(0.138 * w + out.button.left);
    out.button.bottom = out.button.top + kRowHeight;
    return out;
}

std::string description_heading(std::string_view path)
{
    return kDescriptionHeading + text::to_upper(files::split_path(path).name);
}

std::optional<std::string> description_file(const kb::Context& ctx)
{
    std::string found;
    // The scan stops at the first `opis` whose file is found; the later ones are not looked up.
    ctx.db.stan.opis.scan([&](const std::string& path) {
        found = ctx.files.find_case_insensitive(path);
        return !found.empty();
    });
    // An empty result means that no `opis` matched, which includes the case where there is none.
    if (found.empty()) return std::nullopt;
    return found;
}

bool dlg_czytanie_opisu_eh(kb::Context& ctx, const platform::Event& event)
{
    using platform::EventKind;
    switch (event.kind) {
    case EventKind::Create: return show_description_file(ctx, event.window);
    case EventKind::Move: lay_out(ctx, event); return true;
    // Paint is claimed with nothing drawn, so no default applies to it.
    case EventKind::Paint: return true;
    default: return false;
    }
}

bool dlg_czytanie_rady_eh(kb::Context& ctx, const platform::Event& event)
{
    using platform::EventKind;
    switch (event.kind) {
    case EventKind::Create: return show_first_advice(ctx, event.window);
    case EventKind::Move: lay_out(ctx, event); return true;
    // Clearing the slot here lets the next opener start from an empty slot.
    case EventKind::Destroy: ctx.db.dane.dane_rada.remove_all(); return true;
    default: return false;
    }
}

void show_description(kb::Context& ctx)
{
    dlg_czytanie_opisu_Create(ctx, ctx.ui.main_window(), dlg_czytanie_opisu_eh);
}

void show_advice_text(kb::Context& ctx, const std::string& text)
{
    ctx.db.dane.dane_rada.add_last(text);
    dlg_czytanie_rady_Create(ctx, ctx.ui.main_window(), dlg_czytanie_rady_eh);
}

bool show_advice(kb::Context& ctx, std::string_view name)
{
    const std::optional<std::string> path = kb::nazwa_pelna_rady(ctx, name);
    // Without a mark or a file, this returns before the slot or any window changes.
    if (!path || !ctx.files.exists(*path)) return false;
    const std::string full = ctx.files.resolve(*path);
    const std::string text = ctx.files.read_text(full).text;
    // The slot is emptied first, so the text added next is the first advice and the viewer shows
    // it.
    ctx.db.dane.dane_rada.remove_all();
    files::showing_file(full, [&] { show_advice_text(ctx, text); });
    return true;
}

}  // namespace windows
