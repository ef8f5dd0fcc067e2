// Every top-level window under a window manager that sizes windows in steps gets the size it is
// laid out at, can be made as small as its layout allows, and is painted to its last row and
// column whatever size it is given. Watches the windows; lays out and sizes none of them.
#pragma once

#include <QObject>

namespace platform::qt {

// Watches every main window and dialog of the application (boxes, file dialogs and their own
// boxes among them) from the moment it is created, for as long as this object lives, and keeps
// the size hints the window manager reads: the base size at the window's own size (at its fixed
// size where it keeps one, whatever size events came before), and a minimum size sent by every
// window, so that a window manager never takes the base size for one. The program sizes its
// windows before they show; the window manager reads the hints when it first sees a window and
// whenever they change. Where Qt runs on X11, the X server fills each window's background.
class WindowSizesKept : public QObject {
public:
    WindowSizesKept();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform::qt
