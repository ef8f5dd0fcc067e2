// How wide a text with its own line breaks is shown, whether wrapping between words fits it in a
// width, and how much of the screen a window may take: what the help viewer, the reading dialogs
// and the boxes size themselves by.
#include "platform/qt/qt_text_fit.h"

#include <QFontMetrics>
#include <QGuiApplication>
#include <QPlainTextEdit>
#include <QScreen>
#include <QStyle>
#include <QTextDocument>
#include <QTextLayout>
#include <QWidget>
#include <algorithm>
#include <cmath>

namespace platform::qt {

namespace {

// Room for a window manager's frame: its borders and its title bar.
constexpr QMargins kWindowFrame(8, 32, 8, 8);

}  // namespace

int longest_line_width(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const QStringView line : QStringView(text).split(u'\n'))
        widest = std::max(widest, metrics.horizontalAdvance(line.toString()));
    return widest;
}

bool fits_wrapped_between_words(const QFont& font, const QString& text, int width)
{
    QTextOption between_words;
    between_words.setWrapMode(QTextOption::WordWrap);
    for (const QString& line : text.split(u'\n')) {
        QTextLayout layout(line, font);
        layout.setTextOption(between_words);
        layout.beginLayout();
        bool fits = true;
        for (QTextLine row = layout.createLine(); row.isValid(); row = layout.createLine()) {
            row.setLineWidth(width);
            fits = fits && row.naturalTextWidth() <= width;
        }
        layout.endLayout();
        if (!fits) return false;
    }
    return true;
}

int text_area_chrome(const QPlainTextEdit& area)
{
    const int margins = static_cast<int>(std::ceil(2 * area.document()->documentMargin()));
    const int scroll_bar = area.style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, &area);
    return margins + 2 * area.frameWidth() + scroll_bar;
}

int text_area_width(const QPlainTextEdit& area, const QString& text)
{
    const int caret = area.cursorWidth() + 1;
    return longest_line_width(area.fontMetrics(), text) + text_area_chrome(area) + caret;
}

QRect screen_room(const QWidget* widget)
{
    const QScreen* screen = widget ? widget->screen() : nullptr;
    if (!screen) screen = QGuiApplication::primaryScreen();
    return screen ? screen->availableGeometry() : QRect(0, 0, 1024, 768);
}

QSize largest_client(const QWidget* widget) { return screen_room(widget).marginsRemoved(kWindowFrame).size(); }

QRect kept_inside(QRect wanted, const QRect& room)
{
    wanted.setSize(wanted.size().boundedTo(room.size()));
    wanted.moveLeft(std::clamp(wanted.left(), room.left(), room.right() + 1 - wanted.width()));
    wanted.moveTop(std::clamp(wanted.top(), room.top(), room.bottom() + 1 - wanted.height()));
    return wanted;
}

QPoint kept_on_screen(const QWidget& window, QPoint wanted)
{
    return kept_inside(QRect(wanted, window.size().grownBy(kWindowFrame)), screen_room(&window)).topLeft();
}

}  // namespace platform::qt
