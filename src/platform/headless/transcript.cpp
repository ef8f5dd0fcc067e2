// Writing the transcript: indentation, whole auxiliary-window lines, joined menu changes.
// Knows nothing about windows; the headless toolkit decides what each line says.
#include "platform/headless/transcript.h"

namespace platform::headless {

namespace {

// How much of the transcript waits before it goes to the mirror in one write.
constexpr std::size_t kMirrorChunk = std::size_t{64} << 10;

}  // namespace

void Transcript::emit(std::string_view text)
{
    // A line of spaces only is written empty; otherwise indented. Written piece by piece, so a
    // line of megabytes (a long list shown) is not copied on the way.
    const bool blank = text.find_first_not_of(' ') == std::string_view::npos;
    const std::string indent(blank ? 0 : static_cast<std::size_t>(indent_), ' ');
    if (blank) text = {};
    std::string& out = mirror_ ? unsent_ : text_;
    out.append(indent).append(text) += '\n';
    if (mirror_ && unsent_.size() >= kMirrorChunk) send_mirror();
}

void Transcript::send_mirror()
{
    if (!mirror_ || unsent_.empty()) return;
    mirror_->write(unsent_.data(), static_cast<std::streamsize>(unsent_.size()));
    mirror_->flush();
    unsent_.clear();
}

void Transcript::line(std::string_view text)
{
    flush();
    emit(text);
}

void Transcript::flush()
{
    flush_aux();
    flush_menu();
}

void Transcript::aux_restart()
{
    flush_aux();
    aux_continues_ = false;
}

void Transcript::flush_aux()
{
    if (aux_pending_.empty()) return;
    const char* prefix = !aux_pending_window_ ? "aux (no window): " : aux_continues_ ? "aux+ " : "aux: ";
    emit(std::string(prefix) + aux_pending_);
    aux_pending_.clear();
    aux_continues_ = true;
}

void Transcript::flush_menu()
{
    if (menu_items_.empty()) return;
    std::string out = menu_label_ + (menu_enabled_ ? " enabled:" : " greyed:");
    for (int item : menu_items_) out += " " + std::to_string(item);
    menu_items_.clear();
    emit(out);
}

void Transcript::aux(std::string_view text, bool window)
{
    flush_menu();
    if (window != aux_pending_window_) {
        flush_aux();
        aux_pending_window_ = window;
        aux_continues_ = false;
    }
    for (const char c : text) {
        if (c != '\n') {
            aux_pending_ += c;
            continue;
        }
        if (!aux_pending_.empty() || !aux_continues_) {
            const char* prefix = !window ? "aux (no window):" : aux_continues_ ? "aux+" : "aux:";
            emit(aux_pending_.empty() ? std::string(prefix) : std::string(prefix) + " " + aux_pending_);
        }
        aux_pending_.clear();
        aux_continues_ = false;
    }
}

void Transcript::menu_change(std::string_view menu_label, int item, bool enabled)
{
    flush_aux();
    if (!menu_items_.empty() && (menu_label != menu_label_ || enabled != menu_enabled_)) flush_menu();
    menu_label_ = std::string(menu_label);
    menu_enabled_ = enabled;
    menu_items_.push_back(item);
}

}  // namespace platform::headless
