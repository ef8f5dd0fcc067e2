// The size hints that let a window manager that sizes in steps give each window its laid-out size
// yet let the user make it smaller again, and the window system's fill of each window's background
// for a size imposed anyway. Sets hints and colours only: never lays out or resizes a window.
#include "platform/qt/qt_window_sizes.h"

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

#ifdef VELK_QT_XCB
#include <QGuiApplication>
#include <cstdlib>
#include <memory>
#include <xcb/xcb.h>
#endif

namespace platform::qt {

namespace {

// The windows a window manager sizes: main windows and dialogs, boxes among them; not menus,
// tooltips or the frames of document windows inside the main window.
bool sized_by_window_manager(const QWidget& widget)
{
    const Qt::WindowType type = widget.windowType();
    return widget.isWindow() && (type == Qt::Window || type == Qt::Dialog);
}

// A window manager may keep a window to whole steps of its size increment counted from its base
// size, as the window system's conventions let it (openbox does). At a fractional device pixel
// ratio Qt asks for steps of two device pixels and no base size of its own: a window laid out an
// odd number of device pixels wide or tall would come out one pixel less, and its layout would
// lose a row or a column. With its base size at its own size the window is a whole number of
// steps, whatever its size. Along an axis where the window keeps a fixed size, the base is that
// size, not the size the window has: a size event that comes late on a busy machine, of a size
// the window had before or one a window manager gave it from an earlier base, leaves the base
// where the window manager gives the fixed size whole. A maximised or full-screen window keeps the
// base size of its normal size, to which the window manager restores it (it sizes a maximised
// window to the screen whatever its steps); so does a window that opens maximised.
QSize base_size_kept(const QWidget& window)
{
    const QSize normal = window.normalGeometry().size();
    const QSize least = window.minimumSize();
    const QSize most = window.maximumSize();
    return QSize(least.width() == most.width() ? least.width() : normal.width(),
                 least.height() == most.height() ? least.height() : normal.height());
}

// A window that sends no minimum size has its base size taken for one, as the window system's
// conventions let a window manager do (openbox does): a resizable window could never be made
// smaller than the size it opened at, or than the largest the user gave it. A window with no
// minimum and no layout to give it one (a dialog its handler lays out) sends the least there is,
// and the user may make it as small as before. A window with a layout is left to it: the layout
// sets the window's minimum, which an explicit one would override.
void send_a_minimum(QWidget& window)
{
    if (window.minimumSize().isNull() && !window.layout()) window.setMinimumSize(1, 1);
}

void keep_base_size(QWidget& window)
{
    send_a_minimum(window);
    const QSize base = base_size_kept(window);
    if (!base.isEmpty()) window.setBaseSize(base);
}

#ifdef VELK_QT_XCB

struct FreeReply {
    void operator()(void* reply) const { std::free(reply); }
};
template <typename T>
using Reply = std::unique_ptr<T, FreeReply>;

// A window the window manager sizes to a number of device pixels that is no whole number of
// pixels of its layout (a maximised window, one the user resizes) is laid out a little smaller,
// and Qt paints no more than its layout: the rest of the window, a row or a column of device
// pixels, would show whatever lay under it. The X server fills it with the window's background
// colour instead, which Qt creates the window without.
void fill_background_by_window_system(QWidget& window)
{
    // Qt's other platforms may answer for X11 too (the offscreen one does) with no X window behind.
    auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
    if (QGuiApplication::platformName() != QLatin1String("xcb") || !x11 || !x11->connection()) return;
    if (window.testAttribute(Qt::WA_TranslucentBackground)) return;
    xcb_connection_t* connection = x11->connection();
    const auto id = static_cast<xcb_window_t>(window.winId());
    const Reply<xcb_get_window_attributes_reply_t> attributes(
        xcb_get_window_attributes_reply(connection, xcb_get_window_attributes(connection, id), nullptr));
    if (!attributes) return;
    const QRgba64 colour = window.palette().color(QPalette::Window).rgba64();
    const Reply<xcb_alloc_color_reply_t> pixel(xcb_alloc_color_reply(
        connection, xcb_alloc_color(connection, attributes->colormap, colour.red(), colour.green(), colour.blue()),
        nullptr));
    if (!pixel) return;
    xcb_change_window_attributes(connection, id, XCB_CW_BACK_PIXEL, &pixel->pixel);
    xcb_flush(connection);
}

#else

void fill_background_by_window_system(QWidget&) {}

#endif

}  // namespace

WindowSizesKept::WindowSizesKept() { QCoreApplication::instance()->installEventFilter(this); }

// A window's show event comes once Qt has created its platform window and before the window
// manager sees it, after the size event of a size given while it was hidden; a size event comes
// again whenever its size changes.
bool WindowSizesKept::eventFilter(QObject* watched, QEvent* event)
{
    const QEvent::Type type = event->type();
    if ((type != QEvent::Resize && type != QEvent::Show) || !watched->isWidgetType()) return false;
    auto& widget = static_cast<QWidget&>(*watched);
    if (!sized_by_window_manager(widget)) return false;
    keep_base_size(widget);
    if (type == QEvent::Show) fill_background_by_window_system(widget);
    return false;
}

}  // namespace platform::qt
