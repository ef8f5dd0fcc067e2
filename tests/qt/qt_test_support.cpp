// What the Qt tests share: timers playing the user, the main window's widgets, the toy program.
#include "qt/qt_test_support.h"

#include <stdlib.h>

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QTimer>

namespace fs = std::filesystem;
using namespace platform;

namespace velk_test {

QString qs(const std::string& s) { return QString::fromUtf8(s); }

// Acts once on the next modal widget that shows (other than `not_this`), from the event loop of
// whatever modal call is waiting.
void on_next_modal(std::function<void(QWidget*)> act, const QWidget* not_this)
{
    // The timer is parented to qApp, so it outlives this call and does not depend on the caller's
    // scope. It removes itself through deleteLater once it has acted or given up. Because it is a
    // QTimer, it fires in whichever event loop is running on the thread, including a modal one.
    auto* timer = new QTimer(qApp);
    timer->setInterval(5);
    auto polls = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, act, not_this, polls] {
        QWidget* modal = QApplication::activeModalWidget();
        // 4000 polls at 5 ms each is about 20 seconds. When the limit is reached, the modal widget
        // that shows then, if any, is closed so that the waiting call returns instead of hanging.
        if (++*polls > 4000) {
            timer->stop();
            timer->deleteLater();
            ADD_FAILURE() << "no modal widget came up";
            if (modal) modal->close();
            return;
        }
        // The timer keeps polling while there is no modal widget, while the only one is
        // `not_this`, or while it is not yet visible.
        if (!modal || modal == not_this || !modal->isVisible()) return;
        // The timer is stopped before `act` runs, so `act` happens once even if it spins a nested
        // event loop in which the timer would fire again.
        timer->stop();
        timer->deleteLater();
        act(modal);
    });
    timer->start();
}

void click(QWidget* parent, const QString& text)
{
    // The first visible button with exactly that text wins, and any "&" counts in the comparison.
    for (QAbstractButton* button : parent->findChildren<QAbstractButton*>())
        if (button->text() == text && button->isVisible()) {
            button->click();
            return;
        }
    ADD_FAILURE() << "no button " << text.toStdString();
}

void click_control(QWidget* dialog, int id)
{
    // Controls carry the object name "control-<id>", so control 7 is found as "control-7".
    auto* button = dialog->findChild<QAbstractButton*>(QStringLiteral("control-%1").arg(id));
    ASSERT_NE(button, nullptr) << "control " << id;
    button->click();
}

void press_key(QWidget* target, Qt::Key key, const QString& text)
{
    // Only a press is sent, never a release.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
}

QMainWindow* main_frame()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<QMainWindow*>(w); frame && frame->isVisible()) return frame;
    return nullptr;
}

// The items right on the menu bar, row after row (the bar takes as many rows as its width needs).
std::vector<QAction*> bar_actions(QMainWindow* frame)
{
    std::vector<QAction*> out;
    // Each visible QMenuBar child counts as one row, taken in findChildren order.
    for (QMenuBar* row : frame->findChildren<QMenuBar*>())
        if (row->isVisible())
            for (QAction* action : row->actions()) out.push_back(action);
    return out;
}


void QtProgramTest::SetUp()
{
    // mkdtemp replaces the XXXXXX in place in the string's buffer; canonical then resolves any
    // symbolic links in the temp path.
    std::string pattern = (fs::temp_directory_path() / "velk-qt-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = fs::canonical(pattern);
    QtOptions options;
    options.working_dir = dir_.string();
    ui_ = std::make_unique<QtToolkit>(options);
}

void QtProgramTest::TearDown()
{
    // The toolkit is destroyed before its working folder is removed.
    ui_.reset();
    std::error_code ignored;
    // The error_code overload keeps a failed removal from throwing out of TearDown.
    fs::remove_all(dir_, ignored);
}

void QtProgramTest::run_program(const std::function<void()>& body)
{
    TaskWindowDesc desc;
    desc.class_name = "toy";
    desc.title = "Główne";
    desc.style = style::title_bar | style::sizing_border;
    desc.menu.resource_id = 99;
    desc.menu.items = {{100, {"&Plik"}, "&Jeden", true}};
    // The handler captures `body` by reference, which holds because run_task_window returns only
    // when the program ends. Exceptions from `body` become test failures instead of escaping into
    // Qt's event handling.
    desc.handler = [&](const Event& e) {
        if (e.kind != EventKind::Menu) return false;
        try {
            body();
        } catch (const std::exception& error) {
            ADD_FAILURE() << error.what();
        }
        return true;
    };
    // The zero-delay shot runs once the window's event loop is going. Choosing the item runs
    // `body` synchronously through trigger, and only after that is the window closed.
    QTimer::singleShot(0, [] {
        choose("&Jeden");
        if (QMainWindow* frame = main_frame()) frame->close();
    });
    ui_->run_task_window(desc);
}

void QtProgramTest::choose(const QString& text)
{
    QMainWindow* frame = main_frame();
    ASSERT_NE(frame, nullptr);
    // Only the bar's items and the direct items of their menus are searched, with texts compared
    // exactly.
    for (QAction* top : bar_actions(frame)) {
        if (top->text() == text) {
            top->trigger();
            return;
        }
        if (top->menu())
            for (QAction* action : top->menu()->actions())
                if (action->text() == text) {
                    action->trigger();
                    return;
                }
    }
    ADD_FAILURE() << "no menu item " << text.toStdString();
}

}  // namespace velk_test
