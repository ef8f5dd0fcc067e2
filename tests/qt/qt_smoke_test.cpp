// The Qt back-end on Qt's offscreen platform: the main window with its icon and its menu in rows,
// template dialogs and their layout, boxes, the program's end from nested dialogs, text windows,
// the auxiliary window, pictures, file dialogs, the keys of a desktop program, the help viewer,
// and the program's browse and media windows (scenarios played on the Qt windows). The user's
// side is played by timers that act on the widget that is up.
#include <stdlib.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QInputDialog>
#include <QCloseEvent>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QTimer>
#include <QColor>
#include <QComboBox>
#include <QElapsedTimer>
#include <QGroupBox>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <gtest/gtest.h>
#include <map>
#include <set>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/start.h"
#include "kb/context.h"
#include "platform/headless/script.h"
#include "platform/qt/dialog_layout.h"
#include "platform/qt/qt_toolkit.h"
#include "qt/qt_test_support.h"
#include "qt/qt_user.h"
#include "windows/dialog_templates.h"
#include "windows/okna_przegladu.h"

namespace fs = std::filesystem;
using namespace platform;
using namespace velk_test;

namespace {

// How many items the main menu puts right on the bar.
std::size_t top_level_items(const Menu& menu)
{
    // Top-level submenus are counted once each by the first element of their path, however many
    // items they hold. Commands without a path count only when their id is nonzero. For example,
    // items {no path, id 5}, {"Plik", id 6}, {"Plik", id 7} and {no path, id 0} give one submenu
    // and one command, so the count is 2.
    std::set<std::string> submenus;
    std::size_t commands = 0;
    for (const MenuItem& item : menu.items) {
        if (item.path.empty())
            commands += item.id != 0;
        else
            submenus.insert(item.path.front());
    }
    // The total is the number of entries the bar should show, which expect_every_menu_in_sight
    // compares with what the rows actually hold.
    return submenus.size() + commands;
}

// Every item of the bar stands whole inside its row, and no row hides items behind an overflow
// button: all `items` are in sight.
void expect_every_menu_in_sight(QMainWindow& frame, std::size_t items)
{
    // Actions are counted across every visible QMenuBar row, so a bar split into two rows still
    // adds up to one total.
    std::size_t seen = 0;
    for (QMenuBar* row : frame.findChildren<QMenuBar*>()) {
        // A hidden row holds no items in sight, so its actions are not counted.
        if (!row->isVisible()) continue;
        for (QAction* action : row->actions()) {
            // An action the row had no room to lay out gets an empty geometry, which the next
            // check reports.
            const QRect place = row->actionGeometry(action);
            EXPECT_FALSE(place.isEmpty()) << action->text().toStdString();
            EXPECT_TRUE(row->rect().contains(place)) << action->text().toStdString() << " is cut off";
            ++seen;
        }
        // Any visible tool button inside a row counts as an overflow button, so a row that folded
        // items away fails even when the items it does show fit.
        for (const QToolButton* more : row->findChildren<QToolButton*>())
            EXPECT_FALSE(more->isVisible()) << "a row hides menus behind its overflow button";
    }
    // The count must match exactly, so an item missing from every row, or shown twice across rows,
    // fails.
    EXPECT_EQ(seen, items);
}

// Returns the inner widget of the first visible MDI subwindow with that title. It returns nullptr
// when there is no main frame or no such window, and callers assert on that.
QWidget* document_client(const std::string& title)
{
    QMainWindow* frame = main_frame();
    if (!frame) return nullptr;
    for (QMdiSubWindow* sub : frame->findChildren<QMdiSubWindow*>())
        if (sub->windowTitle() == qs(title) && sub->isVisible()) return sub->widget();
    return nullptr;
}

// Every command item of the menu bar, by its submenu path and text, with its enabled state.
void collect_items(const QList<QAction*>& actions, std::vector<std::string> path,
                   std::map<std::pair<std::vector<std::string>, std::string>, bool>& out)
{
    // Walks the bar depth-first and skips separators. A leaf is keyed by its submenu titles and
    // its text, so two leaves with the same key collapse into one entry.
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        if (QMenu* menu = action->menu()) {
            // The path is copied before a submenu title is pushed, so later siblings at this level
            // keep the shorter path.
            std::vector<std::string> deeper = path;
            deeper.push_back(menu->title().toStdString());
            collect_items(menu->actions(), deeper, out);
        } else {
            out[{path, action->text().toStdString()}] = action->isEnabled();
        }
    }
}

// A toy dialog: OK, Zakończ, a third button, an edit field, a multiple-choice sorted list, two radios.
const DialogTemplate& toy_form()
{
    namespace flag = control_flag;
    // A function-local static is built once and lives to the end of the program, so the
    // DialogDesc::form pointer handed out below stays valid. Ids 1 and 2 are the buttons that
    // Enter and Esc end with in the tests; 12 and 13 form one radio group.
    static const DialogTemplate form{
        500, "Zabawka", rect_at(0, 0, 200, 120), 0,
        {ControlDesc{1, ControlKind::PushButton, "&OK", {}, flag::default_button},
         ControlDesc{2, ControlKind::PushButton, "Zakończ", {}, 0},
         ControlDesc{3, ControlKind::PushButton, "Inny", {}, 0},
         ControlDesc{10, ControlKind::Edit, "", {}, flag::border},
         ControlDesc{11, ControlKind::ListBox, "", {}, flag::multiple_selection | flag::sorted},
         ControlDesc{12, ControlKind::RadioButton, "Pierwszy", {}, flag::group},
         ControlDesc{13, ControlKind::RadioButton, "Drugi", {}, 0}}};
    return form;
}

// Adds a helper that runs the toy form; the toolkit ui_ and the folder dir_ come from the base
// fixture.
class QtSmokeTest : public velk_test::QtProgramTest {
protected:
    // The dialog is modal, so every on_next_modal action a test needs must be queued before this
    // call. The optional initial values are moved into the description as given.
    DialogResult run_toy_dialog(const Handler& handler, std::vector<std::pair<ControlId, ControlValue>> initial = {})
    {
        DialogDesc desc;
        desc.form = &toy_form();
        desc.handler = handler;
        desc.initial = std::move(initial);
        return ui_->run_dialog(desc);
    }

};

// ---- Start-up ---------------------------------------------------------------------------------------

TEST_F(QtSmokeTest, MainWindowShowsTitleAndGreyedMenuThenRunsADialogANoteAndEnds)
{
    // Every event kind the main window's handler receives, in order, so the test can check the
    // first and last ones afterwards.
    std::vector<EventKind> events;
    int about_answer = 0;
    std::string about_text;
    // The -1 values cannot be answers, so a modal that never returned would show up as a failed
    // check.
    int question_answer = -1;
    int message_answer = -1;

    TaskWindowDesc desc;
    desc.class_name = app::kMainWindowClass;
    desc.title = app::kMainWindowTitle;
    desc.style = style::sizing_border | style::title_bar | style::close_box | style::maximise_box |
                 style::minimise_box | style::clip_siblings | style::maximised;
    desc.menu = app::main_menu();
    // The handler records every event but acts only on menu command 10170. For any other event it
    // returns false, and for that command it returns true.
    desc.handler = [&](const Event& e) {
        events.push_back(e.kind);
        if (e.kind != EventKind::Menu || e.id != 10170) return false;
        // Each on_next_modal is queued just before the modal call whose window it acts on: About
        // is confirmed by OK, the note by OK, the question and the message box by closing.
        on_next_modal([](QWidget* about) { click(about, "OK"); });
        DialogDesc dialog;
        dialog.form = &windows::dialog_template(10046);
        const DialogResult result = ui_->run_dialog(dialog);
        about_answer = result.button;
        // at throws if the About template has no control 10051, which would fail the test rather
        // than read a default.
        about_text = result.values.at(10051).text;

        on_next_modal([](QWidget* box) { click(box, "OK"); });
        ui_->note("Uwaga", "Ustawienie ścieżki dostępu do baz  następuje po załadowaniu bazy reguł");
        on_next_modal([](QWidget* box) { box->close(); });
        question_answer = ui_->question("Zawiń/rozwiń", "Czy zawijać tekst?", {"&Tak", "&Nie", "&Może"});
        on_next_modal([](QWidget* box) { box->close(); });
        message_answer = ui_->message_box("Uwaga!", "Czy na pewno chcesz zakończyć program ?", MessageIcon::Question,
                                          MessageButtons::YesNo);
        return true;
    };

    // A zero-delay timer fires once run_task_window has shown the frame and entered its loop, so
    // the frame can be inspected and driven from inside.
    QTimer::singleShot(0, [&] {
        QMainWindow* frame = main_frame();
        ASSERT_NE(frame, nullptr);
        EXPECT_EQ(frame->windowTitle(), qs(app::kMainWindowTitle));
        EXPECT_EQ(frame->objectName(), qs(app::kMainWindowClass));
        std::map<std::pair<std::vector<std::string>, std::string>, bool> shown;
        const std::vector<QAction*> bar = bar_actions(frame);
        // collect_items takes a QList, so the bar's actions are copied into one.
        collect_items(QList<QAction*>(bar.begin(), bar.end()), {}, shown);
        const Menu menu = app::main_menu();
        // Equal counts, together with every template item found below, mean no extra items are
        // shown and no two shown items share a path and text.
        EXPECT_EQ(shown.size(), menu.items.size());
        for (const MenuItem& item : menu.items) {
            const auto it = shown.find({item.path, item.text});
            ASSERT_NE(it, shown.end()) << item.id << " " << item.text;
            // Every item of the main menu starts greyed; command 10170 is enabled just before it
            // is chosen.
            EXPECT_FALSE(it->second) << item.id << " is not greyed";
        }
        ui_->enable_menu_item(ui_->main_window(), 10170, true);
        choose(QString::fromUtf8("&O programie"));
        // Closing the frame ends run_task_window below, after the About command's handler has
        // returned.
        frame->close();
    });
    // Returns only when the main window is gone, so every check below runs after Destroy.
    ui_->run_task_window(desc);

    // 1 is the id of the About template's button that the OK click pressed.
    EXPECT_EQ(about_answer, 1);
    EXPECT_EQ(about_text, "velk_QZ");
    // The close returns 2 with three buttons, which the message calls the last one.
    EXPECT_EQ(question_answer, 2) << "closing a question answers its last button";
    EXPECT_EQ(message_answer, kAnswerNo) << "closing a yes/no box answers No";
    // At least Create, Size, one Menu and Destroy must have been seen for the checks that follow
    // to be meaningful.
    ASSERT_GE(events.size(), 4u);
    EXPECT_EQ(events.front(), EventKind::Create);
    EXPECT_EQ(events[1], EventKind::Size);
    EXPECT_EQ(events.back(), EventKind::Destroy);
    EXPECT_NE(std::find(events.begin(), events.end(), EventKind::Menu), events.end());
    EXPECT_FALSE(ui_->window_exists(ui_->main_window()));
    EXPECT_EQ(main_frame(), nullptr);
}

// The real program's main window: the program's icon on it, and every menu of the main menu in
// sight at the widths of desktop screens, the bar taking a second row where one is too narrow.
TEST_F(QtSmokeTest, TheProgramsMainWindowCarriesItsIconAndShowsEveryMenuAtDesktopWidths)
{
    bool icon_drawn = false;
    std::vector<int> rows;
    // The nested 20 ms timer gives the main window time to appear after the note is dismissed,
    // before it is measured.
    on_next_modal([&](QWidget* note) {  // the folder holds no intro picture: a note says so
        click(note, "OK");
        QTimer::singleShot(20, [&] {
            QMainWindow* frame = main_frame();
            ASSERT_NE(frame, nullptr);
            const QImage icon = frame->windowIcon().pixmap(32, 32).toImage();
            // The centre pixel of the icon's 32 by 32 image must be fully opaque; an empty or
            // transparent icon fails.
            icon_drawn = !icon.isNull() && qAlpha(icon.pixel(16, 16)) == 255;
            // The main window starts maximised, and resize has no effect on a maximised window, so
            // it is restored first.
            frame->showNormal();
            for (const int width : {1024, 1280, 1920}) {
                SCOPED_TRACE(width);
                frame->resize(width, 700);
                // Posted layout events are flushed and processed so that the rows have been laid
                // out for the new width before they are measured.
                QApplication::sendPostedEvents();
                QApplication::processEvents();
                expect_every_menu_in_sight(*frame, top_level_items(app::main_menu()));
                int shown = 0;
                // The number of visible rows at each width is kept so that widths can be compared
                // after the program ends.
                for (const QMenuBar* row : frame->findChildren<QMenuBar*>()) shown += row->isVisible();
                rows.push_back(shown);
            }
            // Closing the program asks for confirmation; "&Tak" lets it end so that start_programu
            // returns.
            on_next_modal([](QWidget* box) { click(box, "&Tak"); });
            frame->close();
        });
    });
    kb::Context ctx(*ui_, dir_.string());
    // Runs the whole program until it ends; the note handler above does all the measuring
    // meanwhile.
    app::start_programu(ctx);
    EXPECT_TRUE(icon_drawn);
    ASSERT_EQ(rows.size(), 3u);
    EXPECT_GE(rows[0], 2) << "at 1024 px the menus take two rows";
    // A wider screen never needs more rows than 1024 px does.
    EXPECT_GE(rows[0], rows[2]);
}

// ---- The program's end and errors ------------------------------------------------------------------

TEST_F(QtSmokeTest, EndingTheProgramFromNestedDialogsUnwindsEveryFrame)
{
    // Both passes end from inside the inner dialog's handler; the second also destroys the main
    // window first.
    for (const bool by_destroying_main : {false, true}) {
        bool after_inner = false;
        bool after_outer = false;
        bool document_destroyed = false;
        bool body_returned = false;
        // The four flags below must stay false: end_program must unwind out of both dialogs and
        // the body without returning into them.
        run_program([&] {
            WindowDesc doc;
            doc.title = "Dokument";
            doc.rect = Rect{10, 10, 300, 200};
            doc.style = style::title_bar | style::close_box | style::sizing_border;
            doc.handler = [&](const Event& d) {
                if (d.kind == EventKind::Destroy) document_destroyed = true;
                return false;
            };
            ui_->create_window(doc);
            // The outer dialog presses control 3 ("Inny"), whose handler opens the inner dialog;
            // the inner dialog presses 2 ("Zakończ").
            on_next_modal([](QWidget* outer) { click_control(outer, 3); });
            run_toy_dialog([&](const Event& outer) {
                if (outer.kind != EventKind::Control || outer.id != 3) return false;
                on_next_modal([](QWidget* inner) { click_control(inner, 2); });
                run_toy_dialog([&](const Event& inner) {
                    if (inner.kind != EventKind::Control || inner.id != 2) return false;
                    on_next_modal([](QWidget* box) { click(box, "&Tak"); });
                    // The confirmation is answered "&Tak", so the end branch is always taken.
                    if (ui_->message_box("Uwaga!", "Czy na pewno chcesz zakończyć program ?", MessageIcon::Question,
                                         MessageButtons::YesNo) == kAnswerYes) {
                        if (by_destroying_main) ui_->destroy_window(ui_->main_window());
                        ui_->end_program();
                    }
                    return false;
                });
                after_inner = true;
                return true;
            });
            after_outer = true;
            body_returned = true;
        });
        EXPECT_FALSE(after_inner);
        EXPECT_FALSE(after_outer);
        EXPECT_FALSE(body_returned);
        // The document window made before the dialogs must still get its Destroy while the frames
        // unwind.
        EXPECT_TRUE(document_destroyed);
        EXPECT_FALSE(ui_->window_exists(ui_->main_window()));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // The old toolkit's program has ended, so each pass starts on a new toolkit for the same
        // folder.
        ui_ = std::make_unique<QtToolkit>(QtOptions{dir_.string(), ""});
    }
}

// Whatever modal call is waiting when an event ends the program, it returns into the unwinding
// and nothing after it runs.
TEST_F(QtSmokeTest, EndingTheProgramWhileAnyModalCallWaitsUnwindsIt)
{
    FileDialogDesc files;
    files.title = "Plik";
    files.filters = {{"Wszystkie", "*.*"}};
    struct Modal {
        const char* name;
        std::function<void()> open;
    };
    // Each entry opens a different kind of modal call; the same double click must end the program
    // from inside every one of them.
    const Modal modals[] = {
        {"open file dialog", [&] { ui_->open_file_dialog(files); }},
        {"save file dialog", [&] { ui_->save_file_dialog(files); }},
        {"prompt", [&] { ui_->prompt("Znajdź", "Szukany tekst:", ""); }},
        {"note", [&] { ui_->note("Uwaga", "Tekst"); }},
        {"question", [&] { ui_->question("Zawiń/rozwiń", "Czy zawijać tekst?", {"&Tak", "&Nie"}); }},
        {"template dialog", [&] { run_toy_dialog([](const Event&) { return false; }); }},
    };
    for (const Modal& modal : modals) {
        SCOPED_TRACE(modal.name);
        bool after_modal = false;
        run_program([&] {
            WindowDesc doc;
            doc.title = "Dokument";
            doc.rect = Rect{10, 10, 300, 200};
            doc.style = style::title_bar | style::sizing_border;
            // The document's handler ends the program on a double click, an event that arrives
            // while the modal call waits.
            doc.handler = [this](const Event& e) {
                if (e.kind == EventKind::MouseDoubleClick) ui_->end_program();
                return false;
            };
            ui_->create_window(doc);
            // The action runs once the modal widget is up. sendEvent delivers the double click
            // straight to the document's canvas, bypassing the modal window.
            on_next_modal([](QWidget*) {
                QWidget* canvas = document_client("Dokument");
                ASSERT_NE(canvas, nullptr);
                QMouseEvent twice(QEvent::MouseButtonDblClick, QPointF(5, 5), canvas->mapToGlobal(QPointF(5, 5)),
                                  Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
                QApplication::sendEvent(canvas, &twice);
            });
            // Must not return normally: the unwinding passes through it, so after_modal stays
            // false.
            modal.open();
            after_modal = true;
        });
        EXPECT_FALSE(after_modal);
        EXPECT_FALSE(ui_->window_exists(ui_->main_window()));
        EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
        // A fresh toolkit is needed, because the previous one's program has ended.
        ui_ = std::make_unique<QtToolkit>(QtOptions{dir_.string(), ""});
    }
}

// A Yes to the main window's close request while a command waits in a dialog leaves the command
// first; the windows are destroyed only then, never from under it.
TEST_F(QtSmokeTest, ClosingTheMainWindowWhileACommandWaitsUnwindsTheCommandFirst)
{
    // It starts true, so a Destroy that never arrives also fails the check below.
    bool in_command = false;
    bool destroyed_under_command = true;
    bool after_dialog = false;
    run_program([&] {
        in_command = true;
        // The destructor clears in_command when the body's scope is left, whether by return or by
        // unwinding, so Destroy sees whether the command was still running.
        struct Leave {
            bool& flag;
            ~Leave() { flag = false; }
        } leave{in_command};
        WindowDesc doc;
        doc.title = "Dokument";
        doc.rect = Rect{10, 10, 300, 200};
        doc.style = style::title_bar | style::sizing_border;
        doc.handler = [&](const Event& e) {
            // Captures in_command at the moment the document is destroyed; true means it was
            // destroyed while the command was still inside the dialog.
            if (e.kind == EventKind::Destroy) destroyed_under_command = in_command;
            return false;
        };
        ui_->create_window(doc);
        on_next_modal([](QWidget*) {
            QCloseEvent close;
            QApplication::sendEvent(main_frame(), &close);  // the main handler declines: the default closes
        });
        // The toy dialog waits here while the close request arrives; the body must be left from
        // this call.
        run_toy_dialog([](const Event&) { return false; });
        after_dialog = true;
    });
    EXPECT_FALSE(after_dialog);
    EXPECT_FALSE(destroyed_under_command);
    EXPECT_FALSE(ui_->window_exists(ui_->main_window()));
}

TEST_F(QtSmokeTest, AnErrorEscapingAHandlerIsShownAndEndsThatEventOnly)
{
    std::string shown_title;
    std::string shown_text;
    int answer = 0;
    run_program([&] {
        // Press "Inny", whose handler fails; close the error box; then leave the dialog by Esc.
        on_next_modal([&](QWidget* dialog) {
            on_next_modal([&](QWidget* box) {
                shown_title = box->windowTitle().toStdString();
                if (auto* message = qobject_cast<QMessageBox*>(box)) shown_text = message->text().toStdString();
                on_next_modal([](QWidget* again) { press_key(again, Qt::Key_Escape); }, box);
                click(box, "OK");
            }, dialog);
            click_control(dialog, 3);
        });
        answer = run_toy_dialog([&](const Event& e) {
                     // The message carries markup, and the checks below expect it shown as the
                     // same text, tags included.
                     if (e.kind == EventKind::Control && e.id == 3) throw std::runtime_error("Zły plik <b>bazy</b>");
                     return false;
                 }).button;
    });
    EXPECT_EQ(shown_title, "Błąd");
    EXPECT_EQ(shown_text, "Zły plik <b>bazy</b>");
    EXPECT_EQ(answer, 2) << "the dialog went on after the error and closed by Esc";
}

// ---- Boxes ---------------------------------------------------------------------------------------------

// A note, a question and a prompt are as wide as their titles need, so that the window manager
// shows the whole title: set in a bold font, with room beside it for the window's icon and buttons.
TEST_F(QtSmokeTest, BoxesAreAsWideAsTheirTitles)
{
    // The second title is much longer than any box's text, so only its title can make that box
    // wide.
    const std::string titles[] = {"Wynik ładowania bazy reguł",
                                  "Wynik diagnozowania sprzeczności łącznych bazy modeli i bazy reguł", "Uwaga"};
    struct Shown {
        std::string title;
        int width;
    };
    std::vector<Shown> shown;
    run_program([&] {
        for (const std::string& title : titles) {
            // Each title is shown as a note (kind 0), a question (kind 1) and a prompt (kind 2),
            // giving 9 boxes in all.
            for (int kind = 0; kind < 3; ++kind) {
                on_next_modal([&](QWidget* box) {
                    // The box's object name is put in front of its title, followed by ": ", so a
                    // failure names the kind of box; the check below cuts the title back out after
                    // that separator.
                    shown.push_back({box->objectName().toStdString() + ": " + box->windowTitle().toStdString(), box->width()});
                    box->close();
                });
                if (kind == 0) ui_->note(title, "Tak.");
                if (kind == 1) ui_->question(title, "Tak?", {"&Tak", "&Nie"});
                if (kind == 2) ui_->prompt(title, "Nazwa:", "");
            }
        }
    });
    ASSERT_EQ(shown.size(), 9u);
    QFont bold = QApplication::font();
    bold.setBold(true);
    // 80 px is the room left beside the bold title for the window's icon and buttons.
    for (const Shown& box : shown)
        EXPECT_GE(box.width, QFontMetrics(bold).horizontalAdvance(qs(box.title.substr(box.title.find(": ") + 2))) + 80)
            << box.title;
}

// ---- Dialogs ---------------------------------------------------------------------------------------

TEST_F(QtSmokeTest, DialogReportsTheUsersActionsAndClosesByEnterEscAndCloseBox)
{
    struct Case {
        const char* how;
        int answer;
    };
    // Enter answers 1, the default OK button; Esc and the close box both answer 2.
    for (const Case c : {Case{"enter", 1}, Case{"esc", 2}, Case{"close", 2}}) {
        SCOPED_TRACE(c.how);
        DialogResult result;
        std::vector<std::pair<int, Notification>> reported;
        std::vector<std::string> items;
        run_program([&] {
            on_next_modal([&](QWidget* dialog) {
                // Controls are found by the object name "control-" followed by their template id.
                auto* field = dialog->findChild<QLineEdit*>(QStringLiteral("control-10"));
                auto* list = dialog->findChild<QListWidget*>(QStringLiteral("control-11"));
                ASSERT_TRUE(field && list);
                field->setFocus();
                // The field starts with "a" from the initial values, so typing x leaves "ax".
                press_key(field, Qt::Key_X, QStringLiteral("x"));
                // Rows 0 and 2 of the sorted list, which hold "a" and "b", are selected.
                list->item(0)->setSelected(true);
                list->item(2)->setSelected(true);
                // Clicking radio 13 must uncheck 12, which the initial values checked.
                click_control(dialog, 13);
                if (std::string(c.how) == "enter") press_key(field, Qt::Key_Return);
                if (std::string(c.how) == "esc") press_key(field, Qt::Key_Escape);
                if (std::string(c.how) == "close") dialog->close();
            });
            result = run_toy_dialog(
                [&](const Event& e) {
                    if (e.kind == EventKind::Create) {
                        // The items are added in Create in the order b, Z, ą, a. Because the list
                        // is sorted, reading them back gives a, ą, b, Z: ą sorts right after a,
                        // and case is ignored, so Z comes last.
                        ui_->add_list_items(e.window, 11, {"b", "Z", "ą", "a"});
                        items = ui_->list_items(e.window, 11);
                    }
                    if (e.kind == EventKind::Control) reported.emplace_back(e.id, e.notification);
                    return false;
                },
                {{10, ControlValue{"a", {}, {}, false}}, {12, ControlValue{"Pierwszy", {}, {}, true}}});
        });
        // The program ended with the dialog's run, so the next case needs a fresh toolkit.
        ui_ = std::make_unique<QtToolkit>(QtOptions{dir_.string(), ""});
        EXPECT_EQ(items, (std::vector<std::string>{"a", "ą", "b", "Z"}));
        EXPECT_EQ(result.button, c.answer);
        EXPECT_EQ(result.values.at(10).text, "ax");
        EXPECT_EQ(result.values.at(11).selected, (std::vector<int>{0, 2}));
        EXPECT_FALSE(result.values.at(12).checked) << "checking one radio button unchecks the other";
        EXPECT_TRUE(result.values.at(13).checked);
        // Only the first reports are compared, in order; whatever is reported after them, such as
        // on closing, is not checked.
        const std::vector<std::pair<int, Notification>> expected_start{
            {10, Notification::TextChanged}, {11, Notification::SelectionChanged}, {11, Notification::SelectionChanged},
            {13, Notification::Clicked}};
        ASSERT_GE(reported.size(), expected_start.size());
        EXPECT_TRUE(std::equal(expected_start.begin(), expected_start.end(), reported.begin()));
    }
}

TEST_F(QtSmokeTest, DialogEndedOrDestroyedByItsHandler)
{
    DialogResult ended;
    DialogResult destroyed;
    run_program([&] {
        on_next_modal([](QWidget* dialog) { click_control(dialog, 3); });
        // end_dialog with 7 ends the dialog with that number as its button, and the values are
        // still read from the controls.
        ended = run_toy_dialog([&](const Event& e) {
            if (e.kind == EventKind::Control && e.id == 3) ui_->end_dialog(e.window, 7);
            return true;
        });
        // A dialog destroyed while it is being created answers 2 and has no values to read.
        destroyed = run_toy_dialog([&](const Event& e) {
            if (e.kind == EventKind::Create) ui_->destroy_window(e.window);
            return true;
        });
    });
    EXPECT_EQ(ended.button, 7);
    EXPECT_EQ(ended.values.at(1).text, "&OK");
    EXPECT_EQ(destroyed.button, 2);
    EXPECT_TRUE(destroyed.values.empty());
}

// ---- Text windows, the auxiliary window, the output file ------------------------------------------------

TEST_F(QtSmokeTest, TextWindowEditsByCharacterPositionsWithUndoForTheUsersEditsOnly)
{
    run_program([&] {
        WindowDesc desc;
        desc.kind = WindowKind::Text;
        desc.title = "Edycja";
        desc.rect = Rect{100, 80, 699, 420};
        desc.style = style::title_bar | style::sizing_border | style::close_box;
        const WindowId w = ui_->create_window(desc);
        // The text holds Polish letters and a no-break space, so byte offsets and character
        // offsets differ.
        ui_->set_editor_text(w, "zażółć\ngęślą\u00a0jaźń");
        EXPECT_EQ(ui_->editor_text(w), "zażółć\ngęślą\u00a0jaźń");
        EXPECT_FALSE(ui_->editor_can_undo(w));
        // Positions count characters: 2 to 5 covers "żół", leaving "zać", and the caret stands at
        // the end of the selection.
        ui_->editor_select(w, 2, 5);
        EXPECT_EQ(ui_->editor_caret(w), 5u);
        ui_->editor_delete(w);
        EXPECT_EQ(ui_->editor_text(w), "zać\ngęślą\u00a0jaźń");
        // The deletion was made through the editor calls, so it can be undone; a text set by
        // set_editor_text cannot.
        EXPECT_TRUE(ui_->editor_can_undo(w));
        ui_->editor_undo(w);
        EXPECT_EQ(ui_->editor_text(w), "zażółć\ngęślą\u00a0jaźń");
        EXPECT_TRUE(ui_->editor_can_redo(w));

        ui_->set_editor_text(w, "a\U0001F600b");  // a character outside Qt's 16-bit units
        // Position 1 to 2 covers the emoji, which counts as one character even though it takes two
        // UTF-16 units.
        ui_->editor_select(w, 1, 2);
        ui_->editor_cut(w);
        EXPECT_EQ(ui_->editor_text(w), "ab");
        // npos puts the caret at the end, which is 2 in "ab".
        ui_->set_editor_caret(w, std::string::npos);
        EXPECT_EQ(ui_->editor_caret(w), 2u);
        // Paste puts the cut emoji back in at the caret.
        ui_->editor_paste(w);
        EXPECT_EQ(ui_->editor_text(w), "ab\U0001F600");

        // The caret ends up after the appended text: a, b, the emoji, the newline and six letters
        // make 10 characters. The check that follows shows an append leaves nothing to undo, not
        // even the earlier paste.
        ui_->editor_append(w, "\nkoniec");
        EXPECT_EQ(ui_->editor_text(w), "ab\U0001F600\nkoniec");
        EXPECT_EQ(ui_->editor_caret(w), 10u);
        EXPECT_FALSE(ui_->editor_can_undo(w));
        ui_->editor_set_read_only(w, true);
        ui_->editor_select(w, 0, 2);
        ui_->editor_delete(w);
        ui_->editor_cut(w);
        EXPECT_EQ(ui_->editor_text(w), "ab\U0001F600\nkoniec") << "a read-only text is not changed";
        // The main window is not a text window, so asking it for editor text throws ToolkitError.
        EXPECT_THROW(ui_->editor_text(ui_->main_window()), ToolkitError);
        ui_->destroy_window(w);
        EXPECT_FALSE(ui_->window_exists(w));
    });
}

TEST_F(QtSmokeTest, EnterInAnEditableTextWindowIndentsLikeTheLineAbove)
{
    // npos as the selection puts the caret at the end of the text.
    constexpr std::size_t end = std::string::npos;
    struct Case {
        const char* text;
        std::size_t from;  // the selection, or the caret when from == to
        std::size_t to;
        bool read_only;
        const char* after;
    };
    const Case cases[] = {
        {"  abc", end, end, false, "  abc\n  "},
        {"\t abc\nx", 5, 5, false, "\t abc\n\t \nx"},
        {"    x", 2, 2, false, "  \n    x"},    // only the blanks before the caret
        {"abc", 1, 1, false, "a\nbc"},
        {"ab\n    cd", 1, 7, false, "a\ncd"},  // the line where the replaced selection starts
        {"  abc", end, end, true, "  abc"},
    };
    run_program([&] {
        WindowDesc desc;
        desc.kind = WindowKind::Text;
        desc.title = "Edycja";
        desc.rect = Rect{100, 80, 699, 420};
        desc.style = style::title_bar | style::sizing_border;
        const WindowId w = ui_->create_window(desc);
        QWidget* editor = document_client("Edycja");
        ASSERT_NE(editor, nullptr);
        for (const Case& c : cases) {
            SCOPED_TRACE(c.text);
            ui_->editor_set_read_only(w, c.read_only);
            ui_->set_editor_text(w, c.text);
            ui_->editor_select(w, c.from, c.to);
            // The Return key carries "\r" as its text, the way a real keyboard press does.
            press_key(editor, Qt::Key_Return, QStringLiteral("\r"));
            EXPECT_EQ(ui_->editor_text(w), c.after);
            if (c.read_only) continue;
            ui_->editor_undo(w);
            // The newline and the copied indent must go back together in one undo step.
            EXPECT_EQ(ui_->editor_text(w), c.text) << "one undo step";
        }
    });
}

TEST_F(QtSmokeTest, TextWindowsOwnReplaceChangesEveryOccurrenceInOneUndoStep)
{
    std::string reported;
    run_program([&] {
        WindowDesc desc;
        desc.kind = WindowKind::Text;
        desc.title = "Edycja";
        desc.rect = Rect{100, 80, 699, 420};
        desc.style = style::title_bar | style::sizing_border;
        const WindowId w = ui_->create_window(desc);
        ui_->set_editor_text(w, "Ósemka i ósmy\nósmy");
        QWidget* editor = document_client("Edycja");
        ASSERT_NE(editor, nullptr);
        QAction* replace = nullptr;
        // The replace command is found among the editor's own actions by its Ctrl+H shortcut, and
        // triggered directly.
        for (QAction* action : editor->actions())
            if (action->shortcut() == QKeySequence(Qt::CTRL | Qt::Key_H)) replace = action;
        ASSERT_NE(replace, nullptr);
        // Makes an action that fills the asked input dialog with the given text and accepts it.
        auto answer = [](const char* text) {
            return [text](QWidget* asked) {
                auto* input = qobject_cast<QInputDialog*>(asked);
                ASSERT_NE(input, nullptr);
                input->setTextValue(QString::fromUtf8(text));
                static_cast<QDialog*>(input)->accept();
            };
        };
        // Three modals come in turn: the search text "ó", then the replacement "o", then the note
        // with the count. Each one is queued inside the previous one so it waits for the next
        // window.
        on_next_modal([&](QWidget* first) {
            on_next_modal([&](QWidget* second) {
                on_next_modal([&](QWidget* box) {
                    if (auto* note = qobject_cast<QMessageBox*>(box)) reported = note->text().toStdString();
                    click(box, "OK");
                }, second);
                answer("o")(second);
            }, first);
            answer("ó")(first);
        });
        replace->trigger();
        // The capital Ó of "Ósemka" is replaced too, by the lower-case replacement as given, so 3
        // occurrences are reported.
        EXPECT_EQ(ui_->editor_text(w), "osemka i osmy\nosmy");
        ui_->editor_undo(w);
        EXPECT_EQ(ui_->editor_text(w), "Ósemka i ósmy\nósmy");
    });
    EXPECT_EQ(reported, "Zamienionych wystąpień: 3");
}

TEST_F(QtSmokeTest, AuxWindowKeepsTheLastLinesAndTheOutputFileTakesTheWrites)
{
    std::vector<std::string> after_bound;
    std::vector<std::string> after_second_create;
    std::vector<std::string> while_file_open;
    run_program([&] {
        // Nothing holds this text, since no auxiliary window exists yet; it never appears in the
        // lines read later.
        ui_->write("zgubione\n");
        ui_->create_aux_window(3);
        ui_->write("jeden\ndwa\n");
        // The last piece has no newline, yet "pięć" still counts as a line. With the bound of 3,
        // only the last three lines are kept.
        ui_->write("trzy\ncztery\npięć");
        after_bound = ui_->aux_lines();
        // The window already exists, so its bound stays at 3. That is why "sześć" pushes "trzy"
        // out, instead of a fourth line being kept.
        ui_->create_aux_window(100);
        ui_->write("\nsześć");
        after_second_create = ui_->aux_lines();
        ui_->open_output_file("raport.txt");
        // While the output file is open, writes go to the file and the window's lines stay as they
        // were.
        ui_->write("zażółć\n");
        while_file_open = ui_->aux_lines();
        ui_->close_output_file();
        ui_->clear_aux_window();
        EXPECT_TRUE(ui_->aux_lines().empty());
        ui_->close_aux_window();
        EXPECT_FALSE(ui_->has_aux_window());
    });
    EXPECT_EQ(after_bound, (std::vector<std::string>{"trzy", "cztery", "pięć"}));
    EXPECT_EQ(after_second_create, (std::vector<std::string>{"cztery", "pięć", "sześć"}));
    EXPECT_EQ(while_file_open, after_second_create);
    std::ifstream in(dir_ / "raport.txt", std::ios::binary);
    // The file gets the text in one byte per letter, with the newline written as CR LF.
    EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "za\xBF\xF3\xB3\xE6\r\n");
}

// The caret the program writes under a syntax error stands under the character it points at:
// every character of the auxiliary window is as wide as every other.
TEST_F(QtSmokeTest, AuxWindowWritesInAFixedPitchFont)
{
    run_program([&] {
        ui_->create_aux_window(100);
        ui_->write("reguła(1, \"ssak\", [\"ma sierść\" \"karmi\"]).\n                        ^\n");
        QMainWindow* frame = main_frame();
        ASSERT_NE(frame, nullptr);
        auto* aux = frame->findChild<QMdiSubWindow*>(QStringLiteral("aux-window"));
        ASSERT_NE(aux, nullptr);
        auto* text = qobject_cast<QPlainTextEdit*>(aux->widget());
        ASSERT_NE(text, nullptr);
        const QFontMetrics metrics(text->font());
        // Narrow and wide letters take the same width, and so do a non-ASCII letter and a space,
        // so a caret under a line keeps its column.
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("iiiiiiii")), metrics.horizontalAdvance(QStringLiteral("WWWWWWWW")));
        EXPECT_EQ(metrics.horizontalAdvance(QStringLiteral("żżżżżżżż")), metrics.horizontalAdvance(QStringLiteral("        ")));
    });
}

// Ctrl+F4 asks the active document window to close, as its close box does: a handler that keeps
// it keeps it, one that declines lets it go, and the window before it becomes the active one.
TEST_F(QtSmokeTest, CtrlF4ClosesTheActiveDocumentWindowAsItsCloseBoxDoes)
{
    std::vector<std::string> asked;
    run_program([&] {
        // Opens a document window whose close handler records its title and keeps the window for
        // the first keep_times requests.
        auto open = [&](const char* title, int keep_times) {
            WindowDesc desc;
            desc.title = title;
            desc.rect = Rect{10, 10, 300, 200};
            desc.style = style::title_bar | style::sizing_border | style::close_box;
            // The counter lives in a shared_ptr, so every copy of the handler counts down the same
            // number.
            auto kept = std::make_shared<int>(keep_times);
            desc.handler = [&asked, title, kept](const Event& e) {
                if (e.kind != EventKind::CloseRequest) return false;
                asked.push_back(title);
                // The counter is decremented after the comparison. With keep_times 1 the first
                // request sees 1 and keeps the window; the second sees 0 and lets it close.
                return (*kept)-- > 0;
            };
            return ui_->create_window(desc);
        };
        const WindowId first = open("Pierwsze", 0);
        const WindowId second = open("Drugie", 1);
        QMainWindow* frame = main_frame();
        ASSERT_NE(frame, nullptr);
        frame->activateWindow();
        // The frame must be the active window before the keyboard shortcut will reach it.
        ASSERT_TRUE(QTest::qWaitForWindowActive(frame));
        QTest::keyClick(frame, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_TRUE(ui_->window_exists(second)) << "its handler kept it";
        QTest::keyClick(frame, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_FALSE(ui_->window_exists(second));
        // Once "Drugie" is gone, the window opened before it becomes the focused one.
        EXPECT_EQ(ui_->focused_window(), first);
        QTest::keyClick(frame, Qt::Key_F4, Qt::ControlModifier);
        EXPECT_FALSE(ui_->window_exists(first));
    });
    EXPECT_EQ(asked, (std::vector<std::string>{"Drugie", "Drugie", "Pierwsze"}));
}

// ---- Pictures, sound, shell, help -----------------------------------------------------------------------

TEST_F(QtSmokeTest, PicturesAreDrawnStretchedAndBadFilesAreReported)
{
    // A 2 by 1 picture, red on the left and blue on the right; the halves of the grab show whether
    // it was stretched across the window.
    QImage two(2, 1, QImage::Format_RGB32);
    two.setPixel(0, 0, qRgb(255, 0, 0));
    two.setPixel(1, 0, qRgb(0, 0, 255));
    ASSERT_TRUE(two.save(QString::fromStdString((dir_ / "dwa.bmp").string()), "BMP"));
    // A file named like a picture but holding text, which load_picture must reject.
    std::ofstream(dir_ / "tekst.bmp") << "to nie obraz";
    QImage shot;
    run_program([&] {
        const Picture picture = ui_->load_picture("dwa.bmp");
        EXPECT_EQ(picture.width, 2);
        EXPECT_EQ(picture.height, 1);
        EXPECT_THROW(ui_->load_picture("brak.bmp"), PictureError);
        EXPECT_THROW(ui_->load_picture("tekst.bmp"), PictureError);
        WindowDesc desc;
        desc.title = "Obraz";
        desc.rect = Rect{0, 0, 320, 240};
        desc.style = style::title_bar | style::sizing_border;
        // The handler paints the picture into the rectangle the Paint event gives and reports
        // Paint as handled.
        desc.handler = [this, picture](const Event& e) {
            if (e.kind == EventKind::Paint) ui_->draw_picture(e.window, picture, e.rect);
            return e.kind == EventKind::Paint;
        };
        const WindowId w = ui_->create_window(desc);
        QWidget* client = document_client("Obraz");
        ASSERT_NE(client, nullptr);
        // The client rectangle starts at 0,0 and has the client widget's size.
        EXPECT_EQ(ui_->client_rect(w), (Rect{0, 0, client->width(), client->height()}));
        shot = client->grab().toImage();
    });
    ASSERT_FALSE(shot.isNull());
    const int y = shot.height() / 2;
    // A quarter and three quarters across the middle row lie inside the red and blue halves only
    // if the two pixels cover the whole width.
    EXPECT_EQ(QColor(shot.pixel(shot.width() / 4, y)), QColor(255, 0, 0));
    EXPECT_EQ(QColor(shot.pixel(shot.width() * 3 / 4, y)), QColor(0, 0, 255));
}

// Where there is a sound device, a sound plays to its end and the windows keep repainting while
// it plays (a window resized meanwhile is painted again before the sound has ended). Without a
// device the sound is silence at once, and there is nothing more to see.
TEST_F(QtSmokeTest, WindowsKeepRepaintingWhileASoundPlays)
{
    // Four tenths of a second of a 440 Hz tone: 8 kHz, 8 bits, mono.
    std::string wave = "RIFF";
    // Appends v as a little-endian integer of the given number of bytes, as the WAV header
    // requires.
    auto le = [&](unsigned v, int bytes) {
        for (int i = 0; i < bytes; ++i) wave += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // 3200 samples at 8000 per second give 0.4 s; at one byte per sample that is also the data
    // size in bytes.
    constexpr unsigned kSamples = 3200;
    // The RIFF size is the 36 header bytes that follow it plus the data.
    le(36 + kSamples, 4);
    wave += "WAVEfmt ";
    le(16, 4), le(1, 2), le(1, 2), le(8000, 4), le(8000, 4), le(1, 2), le(8, 2);
    wave += "data";
    le(kSamples, 4);
    for (unsigned i = 0; i < kSamples; ++i)
        wave += static_cast<char>(128 + static_cast<int>(100 * std::sin(i * 2 * 3.14159265 * 440 / 8000)));
    std::ofstream(dir_ / "ton.wav", std::ios::binary) << wave;
    bool playing = false;
    bool painted_while_playing = false;
    bool device = false;
    run_program([&] {
        WindowDesc desc;
        desc.title = "Obraz";
        desc.rect = Rect{0, 0, 320, 240};
        desc.style = style::title_bar | style::sizing_border | style::maximise_box;
        desc.handler = [&](const Event& e) {
            if (e.kind == EventKind::Paint && playing) painted_while_playing = true;
            return e.kind == EventKind::Paint;
        };
        const WindowId w = ui_->create_window(desc);
        QObject guard;  // the resize goes with this call when the sound ends before it
        // 100 ms after the sound starts, the window is maximised, which makes it be painted again
        // while the sound is still playing.
        QTimer::singleShot(100, &guard, [&] { ui_->at_boundary([&] { ui_->set_window_state(w, WindowState::Maximised); }); });
        QElapsedTimer clock;
        clock.start();
        playing = true;
        ui_->play_sound("ton.wav");
        playing = false;
        // The tone lasts 400 ms, so a call taking at least 300 ms means the sound was really
        // played; a call that returns at once means there was silence.
        device = clock.elapsed() >= 300;
    });
    // Without a device there was no playing time in which to paint, so the check below is skipped.
    if (!device) GTEST_SKIP() << "no sound device: the sound was silence";
    EXPECT_TRUE(painted_while_playing);
}

TEST_F(QtSmokeTest, UnplayableSoundIsSilenceAndMissingFilesFailTheShellAndHelp)
{
    // A RIFF file whose type is not WAVE, so play_sound cannot play it.
    std::ofstream(dir_ / "nie.wav") << "RIFF....AVI ";
    // A tenth of a second of silence: 8 kHz, 8 bits, mono.
    std::string wave = "RIFF";
    auto le = [&](unsigned v, int bytes) {
        for (int i = 0; i < bytes; ++i) wave += static_cast<char>((v >> (8 * i)) & 0xFF);
    };
    // 800 samples give a tenth of a second at 8000 per second.
    le(36 + 800, 4);
    wave += "WAVEfmt ";
    le(16, 4), le(1, 2), le(1, 2), le(8000, 4), le(8000, 4), le(1, 2), le(8, 2);
    wave += "data";
    le(800, 4);
    // 0x80 is the middle of the unsigned 8-bit range, so every sample is silence.
    wave += std::string(800, static_cast<char>(0x80));
    std::ofstream(dir_ / "cisza.wav", std::ios::binary) << wave;
    std::string help_box;
    run_program([&] {
        // A missing file, a file that is not a sound, and a playable one are all taken as silence
        // or played; none of them fails the call.
        ui_->play_sound("brak.wav");
        ui_->play_sound("nie.wav");
        ui_->play_sound("cisza.wav");  // played where there is a sound device, skipped where none
        // Opening a missing file through the shell returns 2.
        EXPECT_EQ(ui_->shell_open("brak.chm", true), 2);
        on_next_modal([&](QWidget* box) {
            help_box = box->windowTitle().toStdString();
            click(box, "OK");
        });
        // The help file is missing, so a box titled "Pomoc" reports that instead of a viewer
        // appearing.
        ui_->show_help_topic("Main_qz.HLP", 1);
    });
    EXPECT_EQ(help_box, "Pomoc");
}

// ---- The program's own windows ----------------------------------------------------------------------

// The rule browse window on Qt: its controls made at run time, filled from the rules, a number
// chosen by the user shows its rule; the window fills the main window and its condition list
// is half as high as its client area.
TEST_F(QtSmokeTest, RuleBrowseWindowShowsTheChosenRuleMaximised)
{
    kb::Context ctx(*ui_, dir_.string());
    // The rules are added as 5 and then 1; the number list must show them in that order, not
    // sorted.
    ctx.db.baza_regul.regula.add_last(kb::Regula{5, "pięć", {"a", "nb"}, 1, "0.5"});
    ctx.db.baza_regul.regula.add_last(kb::Regula{1, "jeden", {"bez warunku"}, 1, "0.5"});
    run_program([&] {
        windows::win_przeglad_regul_Create(ctx, ui_->main_window());
        QWidget* client = document_client("Przegląd reguł");
        ASSERT_NE(client, nullptr);
        auto* numbers = client->findChild<QComboBox*>(QStringLiteral("control-10177"));
        ASSERT_NE(numbers, nullptr);
        ASSERT_EQ(numbers->count(), 2);
        EXPECT_EQ(numbers->itemText(0), QStringLiteral("5"));
        numbers->setCurrentIndex(0);
        // The activated signal is emitted by hand, as the user's choice would emit it, so the
        // window fills in the rule it chose.
        emit numbers->activated(0);
        EXPECT_EQ(client->findChild<QLineEdit*>(QStringLiteral("control-10252"))->text(), QStringLiteral("pięć"));
        auto* conditions = client->findChild<QListWidget*>(QStringLiteral("control-10253"));
        ASSERT_EQ(conditions->count(), 2);
        EXPECT_EQ(conditions->item(1)->text(), QStringLiteral("nb"));
        // Field 10250 shows how many conditions the chosen rule has: 2 for rule 5.
        EXPECT_EQ(client->findChild<QLineEdit*>(QStringLiteral("control-10250"))->text(), QStringLiteral("2"));
        EXPECT_TRUE(client->parentWidget()->isMaximized());
        // The list is half the client area's height, rounded half up; for example a 401 px client
        // gives floor(200.5 + 0.5) = 201.
        EXPECT_EQ(conditions->height(), static_cast<int>(std::floor(client->height() * 0.5 + 0.5)));
        // The group box is 10 px wider than the list on each side and at the bottom, and 20 px
        // taller at the top for its title.
        EXPECT_EQ(client->findChild<QGroupBox*>(QStringLiteral("control-10254"))->geometry(),
                  conditions->geometry().adjusted(-10, -20, 10, 10));
    });
}

// The help viewer: a window beside the main window with the topic of that number; another topic
// replaces it in the same window.
TEST_F(QtSmokeTest, HelpViewerShowsTheTopicByItsNumber)
{
    // Topics begin with a line "[number] heading", followed by their text.
    std::ofstream(dir_ / "Main_qz.HLP") << "[1] Pierwszy\nTekst jeden.\n[2] Drugi\nTekst dwa.\n";
    run_program([&] {
        ui_->show_help_topic("Main_qz.HLP", 2);
        ui_->show_help_topic("Main_qz.HLP", 1);
        // The second topic must reuse the viewer that the first call opened, so exactly one viewer
        // is found.
        const QList<QWidget*> viewers = main_frame()->findChildren<QWidget*>(QStringLiteral("help-viewer"));
        ASSERT_EQ(viewers.size(), 1);
        EXPECT_TRUE(viewers.front()->isVisible());
        // The title is "Pomoc - " followed by the heading of topic 1, the one shown last.
        EXPECT_EQ(viewers.front()->windowTitle(), QStringLiteral("Pomoc - Pierwszy"));
        EXPECT_EQ(viewers.front()->findChild<QPlainTextEdit*>()->toPlainText(), QStringLiteral("Tekst jeden."));
    });
}

// The whole program on Qt, the user played from the scenarios of the browse windows, the viewer,
// the media choosers and viewers, the picture window and the help viewer, and of hypothesis
// tests from the menu to their report: every step the scenario takes must fit what the Qt
// windows show.
class QtScenarioTest : public QtSmokeTest, public ::testing::WithParamInterface<const char*> {};

// Each parameter names a scenario file under VELK_SCENARIOS; QtUser plays its steps on the windows
// while the real program runs.
TEST_P(QtScenarioTest, PlaysOnTheQtWindows)
{
    const fs::path scenario = fs::path(VELK_SCENARIOS) / (std::string(GetParam()) + ".scn");
    std::ifstream in(scenario, std::ios::binary);
    // The whole scenario is read and then parsed by the headless Script parser.
    const std::string text((std::istreambuf_iterator<char>(in)), {});
    platform::headless::Script script = platform::headless::Script::parse(text);
    fs::path base = scenario;
    base.replace_extension(".d");
    // The base files come from the ".d" folder beside the scenario, unless the script names
    // another folder.
    if (script.base_folder()) base = scenario.parent_path() / *script.base_folder();
    if (fs::exists(base)) fs::copy(base, dir_, fs::copy_options::recursive);  // none: an empty folder
    // The user is built before start_programu, so it is ready when the program's first window
    // opens.
    velk_test::QtUser user(*ui_, std::move(script), dir_.string());
    kb::Context ctx(*ui_, dir_.string());
    app::start_programu(ctx);
    // A failure is reported first; check_finished is called only when every step so far fit the
    // windows.
    EXPECT_EQ(user.failure(), std::nullopt);
    if (!user.failure()) user.check_finished();
}

INSTANTIATE_TEST_SUITE_P(BrowseAndMedia, QtScenarioTest,
                         ::testing::Values("przeglad_regul", "przeglad_modeli", "przeglad_modeli_bez_bazy",
                                           "przeglad_ograniczen", "media_przeglad", "media_braki"));

// Forward inference from the menu on the Qt windows: the description, detail level, labels and
// fact-entry dialogs, every step dialog and CF question, the summary file's save dialog; a run
// stopped by "koniec"; the whole road on the example base, with its pictures, sounds and
// advice; and the models' explanations with argument values and CFs typed in.
INSTANTIATE_TEST_SUITE_P(ForwardInference, QtScenarioTest,
                         ::testing::Values("wnioskowanie_lancuch", "wnioskowanie_koniec", "wnioskowanie_dom",
                                           "wyjasnienia_modeli"));

// Hypothesis tests from the menu on the Qt windows: the kind and the hypothesis chosen, the
// questions, the result, the closing listings, the summary and the report saved; a chain with an
// auxiliary hypothesis; a disjunctive conclusion reached through its negation; models applied
// backwards; a stop rule; a cyclic base; a rule "bez warunku" and an answer out of range; one CF
// per condition, in a forward run and a test on one base.
INSTANTIATE_TEST_SUITE_P(HypothesisTest, QtScenarioTest,
                         ::testing::Values("wstecz_hipotezy", "wstecz_akumulator", "wstecz_dysjunktywne",
                                           "wstecz_modele", "wstecz_koniec", "wstecz_cykl", "wstecz_bez_warunku",
                                           "jeden_cf"));

// ---- File dialogs --------------------------------------------------------------------------------------

TEST_F(QtSmokeTest, SaveDialogAsksBeforeReplacingAFileAndNoGoesBackToTheDialog)
{
    // An existing file, so choosing it in the save dialog makes the replace question appear.
    std::ofstream(dir_ / "raport.rpt") << "stary";
    const std::string existing = (dir_ / "raport.rpt").string();
    std::string first;
    std::string second;
    std::string opened;
    FileDialogDesc desc;
    desc.title = "Zapis raportu";
    // The initial name holds a wildcard; the dialog is given it as it stands.
    desc.initial_name = "re*.RPT";
    desc.filters = {{"Pliki raportów (*.RPT)", "*.RPT"}};
    run_program([&] {
        // Choose the existing file, answer "Nie", and cancel the dialog that comes back.
        on_next_modal([&](QWidget* dialog) {
            on_next_modal([&](QWidget* box) {
                EXPECT_NE(qobject_cast<QMessageBox*>(box), nullptr);
                on_next_modal([](QWidget* again) {
                    EXPECT_NE(qobject_cast<QFileDialog*>(again), nullptr);
                    static_cast<QDialog*>(again)->reject();
                }, box);
                // "&Nie" brings the save dialog back; rejecting it makes the whole call return "".
                click(box, "&Nie");
            }, dialog);
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            files->selectFile(qs(existing));
            static_cast<QDialog*>(files)->accept();  // QFileDialog's own, through its base
        });
        first = ui_->save_file_dialog(desc);
        // Choose it again and answer "Tak".
        on_next_modal([&](QWidget* dialog) {
            // "&Tak" accepts the replacement, so the call returns the existing file's full path.
            on_next_modal([](QWidget* box) { click(box, "&Tak"); }, dialog);
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            files->selectFile(qs(existing));
            static_cast<QDialog*>(files)->accept();  // QFileDialog's own, through its base
        });
        second = ui_->save_file_dialog(desc);
        // No box is queued here: the open dialog does not ask before returning an existing file.
        on_next_modal([&](QWidget* dialog) {
            auto* files = qobject_cast<QFileDialog*>(dialog);
            ASSERT_NE(files, nullptr);
            files->selectFile(qs(existing));
            static_cast<QDialog*>(files)->accept();  // QFileDialog's own, through its base
        });
        opened = ui_->open_file_dialog(desc);
    });
    EXPECT_EQ(first, "");
    EXPECT_EQ(second, existing);
    EXPECT_EQ(opened, existing);
}

// ---- Dialog layout -----------------------------------------------------------------------------------

bool overlap(Rect a, Rect b)
{
    // The edges are half-open, so rectangles that only touch do not overlap. For {0,0,10,10} and
    // {10,0,20,10}, 10 < 10 fails, so the answer is false.
    return a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom;
}

bool holds(const Rect& outer, const Rect& inner)
{
    // Both rectangles must be non-empty. The edges are inclusive, so an inner rectangle flush with
    // the outer one is held.
    return !outer.empty() && !inner.empty() && outer.left <= inner.left && inner.right <= outer.right &&
           outer.top <= inner.top && inner.bottom <= outer.bottom;
}

// Each template as the user sees it, laid out in the platform's fonts: every control inside the
// dialog, none over another, and a control that the template puts in a group box inside that box's
// frame and below its title.
TEST_F(QtSmokeTest, EveryDialogTemplateKeepsItsControlsApartAndInsideItsFrame)
{
    run_program([&] {
        for (const DialogTemplate& form : windows::dialog_templates()) {
            SCOPED_TRACE(form.id);
            // The form is captured by reference; it comes from windows::dialog_templates and
            // outlives the dialog.
            on_next_modal([&form](QWidget* dialog) {
                std::vector<QWidget*> widgets;
                for (const ControlDesc& c : form.controls) {
                    widgets.push_back(dialog->findChild<QWidget*>(QStringLiteral("control-%1").arg(c.id)));
                    ASSERT_NE(widgets.back(), nullptr) << c.id;
                }
                for (std::size_t i = 0; i < widgets.size(); ++i) {
                    const ControlDesc& a = form.controls[i];
                    const QRect place = widgets[i]->geometry();
                    EXPECT_TRUE(dialog->rect().contains(place)) << a.id << " leaves the dialog";
                    for (std::size_t j = 0; j < i; ++j) {
                        const ControlDesc& b = form.controls[j];
                        const QRect other = widgets[j]->geometry();
                        // Whether a group box holds a control is decided from the template's
                        // rectangles, not from where the widgets ended up.
                        const bool a_holds_b = a.kind == ControlKind::GroupBox && holds(a.rect, b.rect);
                        const bool b_holds_a = b.kind == ControlKind::GroupBox && holds(b.rect, a.rect);
                        if (a_holds_b || b_holds_a) {
                            QWidget* box = a_holds_b ? widgets[i] : widgets[j];
                            // The contents rectangle leaves out the box's frame and title, and it
                            // is moved into the dialog's coordinates by the box's position.
                            const QRect inside = box->contentsRect().translated(box->pos());
                            EXPECT_TRUE(inside.contains(a_holds_b ? other : place))
                                << (a_holds_b ? b.id : a.id) << " over the frame or title of " << (a_holds_b ? a.id : b.id);
                        } else {
                            // Any pair not in a group box relation must not intersect at all.
                            EXPECT_FALSE(place.intersects(other)) << a.id << " over " << b.id;
                        }
                    }
                }
                // Esc closes each dialog after the checks, so run_dialog returns and the next
                // template is tried.
                press_key(dialog, Qt::Key_Escape);
            });
            DialogDesc desc;
            desc.form = &form;
            ui_->run_dialog(desc);
        }
    });
}

TEST(DialogLayoutTest, EveryTemplateFitsItsControlsInsideWithoutOverlaps)
{
    for (const DialogTemplate& form : windows::dialog_templates()) {
        SCOPED_TRACE(form.id);
        // Placement is computed directly, without widgets, for the size the dialog would be given.
        const Rect size = qt::dialog_size(form);
        const std::vector<Rect> placed = qt::place_controls(form, size.width(), size.height());
        ASSERT_EQ(placed.size(), form.controls.size());
        for (std::size_t i = 0; i < placed.size(); ++i) {
            SCOPED_TRACE(form.controls[i].id);
            EXPECT_FALSE(placed[i].empty());
            // A control whose rectangle the template gives must be placed exactly there; it is not
            // checked against the bounds or the others.
            if (!form.controls[i].rect.empty()) {
                EXPECT_EQ(placed[i], form.controls[i].rect) << "a place the template gives is kept";
                continue;
            }
            EXPECT_GE(placed[i].left, 0);
            EXPECT_GE(placed[i].top, 0);
            EXPECT_LE(placed[i].right, size.width());
            EXPECT_LE(placed[i].bottom, size.height());
            for (std::size_t j = 0; j < i; ++j) {
                // Only pairs that were both placed automatically are checked for overlap.
                if (!form.controls[j].rect.empty()) continue;
                EXPECT_FALSE(overlap(placed[i], placed[j])) << form.controls[j].id;
            }
        }
    }
}

TEST(DialogLayoutTest, LabelsGoAboveTheFieldsTheyNameAndButtonsAtTheBottom)
{
    const DialogTemplate& chooser = windows::dialog_template(10039);
    const Rect size = qt::dialog_size(chooser);
    const std::vector<Rect> placed = qt::place_controls(chooser, size.width(), size.height());
    // Returns an empty Rect when the chooser has no control with that id.
    auto at = [&](int id) {
        for (std::size_t i = 0; i < chooser.controls.size(); ++i)
            if (chooser.controls[i].id == id) return placed[i];
        return Rect{};
    };
    EXPECT_LT(at(10040).top, at(10037).top);  // the prompt above the drop-down list
    EXPECT_LT(at(10037).top, at(10041).top);  // then the base label
    EXPECT_LT(at(10041).top, at(10038).top);  // above the base name
    EXPECT_LT(at(10038).bottom, at(10034).top);
    // The buttons' bottom edge is 7 px above the dialog's bottom.
    EXPECT_EQ(at(10034).bottom, size.height() - 7);

    const qt::DialogUnits units{8, 16};
    // With these units, 4 across becomes 8 and 8 down becomes 16. The width 40 becomes 80, so
    // right is 88, and the height 12 becomes 24, so bottom is 40.
    EXPECT_EQ(units.to_pixels(rect_at(4, 8, 40, 12)), (Rect{8, 16, 88, 40}));
}

}  // namespace

int main(int argc, char** argv)
{
    // The platform is chosen before the application object exists, so every test runs without a
    // display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    platform::QtApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    // Runs every test in this single application, which all the windows share.
    return RUN_ALL_TESTS();
}
