// Texts shown with their own line breaks, never wrapped again: the width their longest line
// needs in a text area or a label, whether a label could wrap them at all where the screen is too
// narrow, and the room the screen leaves for a window that shows them.
#pragma once

#include <QRect>
#include <QString>

class QFont;
class QFontMetrics;
class QPlainTextEdit;
class QWidget;

namespace platform::qt {

// The advance of the text's widest line in that font.
int longest_line_width(const QFontMetrics& metrics, const QString& text);

// Whether each line of the text fits within `width` when wrapped between words only, as a label
// wraps it: false when a run the wrap cannot break (a long name without a blank) is wider.
bool fits_wrapped_between_words(const QFont& font, const QString& text, int width);

// What a plain-text area takes around its text, across and down alike: the document's margins,
// the frame and a scroll bar.
int text_area_chrome(const QPlainTextEdit& area);

// The width a plain-text area needs to show every line of `text` whole: the widest line and the
// area's chrome, with room for the caret.
int text_area_width(const QPlainTextEdit& area, const QString& text);

// The free area of the screen the widget is on (the primary screen's when it has none yet): where
// a window's frame may go.
QRect screen_room(const QWidget* widget);

// The largest client area a window may have there, with room left for the window manager's
// frame (its borders and title bar).
QSize largest_client(const QWidget* widget);

// `wanted` kept inside `room`: no larger than it, and moved into it where it sticks out.
QRect kept_inside(QRect wanted, const QRect& room);

// Where a window goes that the program would put at `wanted` (the top left corner of its frame):
// moved, where it would stick out, so that it and the frame a window manager adds around it lie
// inside the screen's free area, as far as its size allows.
QPoint kept_on_screen(const QWidget& window, QPoint wanted);

}  // namespace platform::qt
