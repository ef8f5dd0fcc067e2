// Every top-level window of the application under a window manager that sizes windows in steps:
// each gets the size it is laid out at, and whatever size a window manager gives one anyway is
// painted to its last row and column. Watches the windows; lays out and sizes none of them.
#pragma once

#include <QObject>

namespace platform::qt {

// Watches every main window and dialog of the application (boxes, file dialogs and their own
// boxes among them) from the moment it is created, for as long as this object lives. The
// program sizes its windows before they show: the window manager reads the base size this sets
// together with the size it goes with.
class WindowSizesKept : public QObject {
public:
    WindowSizesKept();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace platform::qt
