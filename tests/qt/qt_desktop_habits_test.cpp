// The Qt windows behave as a desktop user expects, on a machine whose locale is not Polish and a
// screen of 1024x768 (or one the run names): typing goes into the field that asks for it, the
// arrow keys choose in a group of radio buttons, Qt's own texts and formats are Polish, the help
// window belongs to the main window and opens over it, the auxiliary window is never lost, every
// title shows whole (the file dialogs' own boxes' too), a window opened from a dialog asks its
// question once the dialog is gone, the main window restores inside the screen, dialogs hold
// their controls, texts keep their own lines, a box shows the whole of a name wider than any box
// can be, and every window keeps the size it is laid out at under a window manager that sizes
// windows in steps, yet shrinks again as the user drags it, and opens inside a small screen.
// The user's side is played by timers that act on the widget that is up.
#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractTextDocumentLayout>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QFileDialog>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QMessageBox>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextLayout>
#include <QTimer>
#include <QTreeView>
#include <QWindow>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "inference/pytanie_cf.h"
#include "kb/context.h"
#include "platform/qt/qt_toolkit.h"
#include "qt/qt_test_support.h"
#include "windows/czytanie.h"
#include "windows/dialog_kroku.h"
#include "windows/dialog_templates.h"
#include "windows/dialogi_wyboru.h"
#include "windows/dialogi_wartosci.h"
#include "windows/okna.h"
#include "windows/zakonczenie.h"

using namespace platform;
using namespace velk_test;

namespace {

class QtDesktopHabits : public QtProgramTest {};

// Types into the widget with the dialog's keyboard focus, then presses Enter there.
void type_and_enter(QWidget* dialog, const QString& text, QWidget** focused)
{
    QWidget* focus = dialog->focusWidget();
    *focused = focus;
    if (!focus) {
        ADD_FAILURE() << "no widget of the dialog has the keyboard focus";
        dialog->close();
        return;
    }
    QTest::keyClicks(focus, text);
    QTest::keyClick(focus, Qt::Key_Return);
}

// ---- Typing goes where the answer is --------------------------------------------------------------

// The CF question and the argument question start in their empty value fields (not on "&OK",
// which their templates put first), and "0.5" typed there with Enter answers them.
TEST_F(QtDesktopHabits, TypedAnswersGoIntoTheEmptyValueFieldAndEnterAnswers)
{
    inference::Wymiana cf;
    std::optional<std::string> argument;
    std::optional<std::string> prompted;
    QWidget* focus_cf = nullptr;
    QWidget* focus_argument = nullptr;
    QWidget* focus_prompt = nullptr;
    QWidget* field_cf = nullptr;
    QWidget* field_argument = nullptr;
    QWidget* field_prompt = nullptr;
    run_program([&] {
        kb::Context ctx(*ui_, dir_.string());
        on_next_modal([&](QWidget* dialog) {
            field_cf = dialog->findChild<QLineEdit*>(QStringLiteral("control-10005"));
            type_and_enter(dialog, QStringLiteral("0.5"), &focus_cf);
        });
        cf = inference::wymiana_cf(ctx, "temperatura wysoka");

        ctx.db.dane.dane_arg_nazwa.add_last("wiek");
        on_next_modal([&](QWidget* dialog) {
            field_argument = dialog->findChild<QLineEdit*>(QStringLiteral("control-10022"));
            type_and_enter(dialog, QStringLiteral("0.5"), &focus_argument);
        });
        windows::okresl_wartosc_argumentu(ctx);
        argument = ctx.db.dane.dane_arg_wartosc.first();

        on_next_modal([&](QWidget* dialog) {
            field_prompt = dialog->findChild<QLineEdit*>();
            type_and_enter(dialog, QStringLiteral("0.5"), &focus_prompt);
        });
        prompted = ui_->prompt("Nazwa", "Podaj nazwę:", "");
    });
    ASSERT_NE(field_cf, nullptr);
    EXPECT_EQ(focus_cf, field_cf);
    EXPECT_EQ(cf.stan, inference::Wymiana::Stan::liczba);
    EXPECT_EQ(cf.cf, 0.5);
    ASSERT_NE(field_argument, nullptr);
    EXPECT_EQ(focus_argument, field_argument);
    EXPECT_EQ(argument, "0.5");
    ASSERT_NE(field_prompt, nullptr);
    EXPECT_EQ(focus_prompt, field_prompt);
    EXPECT_EQ(prompted, "0.5");
}

// ---- Radio buttons answer the arrow keys ------------------------------------------------------------

// What a radio dialog shows after the keys: the control with the focus and the radio buttons checked.
struct RadioSeen {
    QString focused;
    std::vector<int> checked;
};

RadioSeen look_at_radios(QWidget* dialog)
{
    RadioSeen seen;
    if (QWidget* focus = dialog->focusWidget()) seen.focused = focus->objectName();
    for (const int id : {10017, 10018})
        if (const auto* radio = dialog->findChild<QAbstractButton*>(QStringLiteral("control-%1").arg(id));
            radio && radio->isChecked())
            seen.checked.push_back(id);
    return seen;
}

// Each key goes to the widget that has the dialog's keyboard focus at that moment.
void press_keys(QWidget* dialog, const std::vector<Qt::Key>& keys)
{
    for (const Qt::Key key : keys) {
        QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
        if (key == Qt::Key_Backtab)
            QTest::keyClick(focus, Qt::Key_Tab, Qt::ShiftModifier);
        else
            QTest::keyClick(focus, key);
    }
}

// In the detail-level and fact-mode dialogs the arrow keys move through the radio buttons and
// check the one they reach, as a click does; Tab enters the group at its checked button and
// leaves it at once; Enter answers the button checked, the one the focus shows. The dialogs open
// with the focus on "&OK".
TEST_F(QtDesktopHabits, ArrowKeysChooseInARadioGroupAndEnterAnswersTheChosenButton)
{
    using K = Qt::Key;
    struct Case {
        const char* name;
        int dialog;
        std::vector<Qt::Key> keys;
        const char* focused;
        int answer;  // `dane_int`: 1 for 10017, 2 for 10018
    };
    const std::vector<Case> cases = {
        {"Down, Down from OK", 10031, {K::Key_Down, K::Key_Down}, "control-10018", 2},
        {"Tab, Down", 10031, {K::Key_Tab, K::Key_Down}, "control-10018", 2},
        {"Tab, Down, Up", 10031, {K::Key_Tab, K::Key_Down, K::Key_Up}, "control-10017", 1},
        {"Tab, Right", 10031, {K::Key_Tab, K::Key_Right}, "control-10018", 2},
        {"Down past the last button comes round to the first", 10031, {K::Key_Tab, K::Key_Down, K::Key_Down},
         "control-10017", 1},
        {"Tab leaves the group", 10031, {K::Key_Tab, K::Key_Down, K::Key_Tab}, "control-1", 2},
        {"Tab comes back at the checked button", 10031, {K::Key_Tab, K::Key_Down, K::Key_Tab, K::Key_Tab},
         "control-10018", 2},
        {"Shift+Tab leaves the group too", 10031, {K::Key_Tab, K::Key_Down, K::Key_Backtab}, "control-1", 2},
        {"Tab, Up", 10032, {K::Key_Tab, K::Key_Up}, "control-10017", 1},
        {"Tab, Up, Down", 10032, {K::Key_Tab, K::Key_Up, K::Key_Down}, "control-10018", 2},
        {"Tab, Left", 10032, {K::Key_Tab, K::Key_Left}, "control-10017", 1},
    };
    std::vector<RadioSeen> seen(cases.size());
    std::vector<std::optional<std::int32_t>> answers(cases.size());
    run_program([&] {
        kb::Context ctx(*ui_, dir_.string());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            on_next_modal([&, i](QWidget* dialog) {
                press_keys(dialog, cases[i].keys);
                seen[i] = look_at_radios(dialog);
                press_keys(dialog, {Qt::Key_Return});
            });
            if (cases[i].dialog == 10031)
                windows::poziom_szczegolowosci(ctx);
            else
                windows::wnioskowanie_wybor(ctx);
            answers[i] = ctx.db.dane.dane_int.first();
        }
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(std::to_string(c.dialog) + ": " + c.name);
        EXPECT_EQ(seen[i].focused.toStdString(), c.focused);
        EXPECT_EQ(seen[i].checked, std::vector<int>{c.answer == 1 ? 10017 : 10018});
        EXPECT_EQ(answers[i], c.answer);
    }
}

// A button the arrow keys reach tells the dialog's handler as a click does. A group the program
// leaves unchecked stays so until the user chooses: Tab enters it at its first button without
// checking it; and the program may uncheck every button again after a choice.
TEST_F(QtDesktopHabits, ArrowKeysTellTheHandlerAsAClickDoesAndAGroupMayStayUnchecked)
{
    std::vector<std::pair<ControlId, Notification>> told;
    std::vector<RadioSeen> after;  // Tab, Down, Up, Up
    run_program([&] {
        on_next_modal([&](QWidget* dialog) {
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Down, Qt::Key_Up, Qt::Key_Up}) {
                press_keys(dialog, {key});
                after.push_back(look_at_radios(dialog));
            }
            dialog->close();
        });
        DialogDesc desc;
        desc.form = &windows::dialog_template(10031);
        desc.handler = [&](const Event& e) {
            if (e.kind != EventKind::Control || e.id == 1) return false;
            told.emplace_back(e.id, e.notification);
            if (told.size() == 1) {  // the program takes the first choice back
                ui_->set_checked(e.window, 10017, false);
                ui_->set_checked(e.window, 10018, false);
            }
            return true;
        };
        ui_->run_dialog(desc);
    });
    ASSERT_EQ(after.size(), 4u);
    const std::vector<std::pair<const char*, std::vector<int>>> expected = {
        {"control-10017", {}}, {"control-10018", {}}, {"control-10017", {10017}}, {"control-10018", {10018}}};
    for (std::size_t i = 0; i < expected.size(); ++i) {
        SCOPED_TRACE("after key " + std::to_string(i + 1));
        EXPECT_EQ(after[i].focused.toStdString(), expected[i].first);
        EXPECT_EQ(after[i].checked, expected[i].second);
    }
    const std::vector<std::pair<ControlId, Notification>> as_clicks = {
        {10018, Notification::Clicked}, {10017, Notification::Clicked}, {10018, Notification::Clicked}};
    EXPECT_EQ(told, as_clicks);
}

// ---- Windows of the program ---------------------------------------------------------------------------

// The lines of a text as a plain-text area shows them, one entry per shown line: a line the
// area wraps again shows as two.
std::vector<std::string> shown_lines(const QPlainTextEdit& area)
{
    std::vector<std::string> lines;
    for (QTextBlock block = area.document()->begin(); block.isValid(); block = block.next()) {
        const QTextLayout* layout = block.layout();
        if (!layout || layout->lineCount() <= 1) {
            lines.push_back(block.text().toStdString());
            continue;
        }
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            lines.push_back(block.text().mid(line.textStart(), line.textLength()).toStdString());
        }
    }
    return lines;
}

std::vector<std::string> lines_of(const std::string& text)
{
    std::vector<std::string> lines;
    std::size_t from = 0;
    for (std::size_t at; (at = text.find('\n', from)) != std::string::npos; from = at + 1)
        lines.push_back(text.substr(from, at - from));
    lines.push_back(text.substr(from));
    return lines;
}

// The advance of the text's widest line.
int widest_line(const QFontMetrics& metrics, const QString& text)
{
    int widest = 0;
    for (const std::string& line : lines_of(text.toStdString()))
        widest = std::max(widest, metrics.horizontalAdvance(qs(line)));
    return widest;
}

// Whether the area shows its longest line whole, without scrolling across.
bool shows_every_line_whole(const QPlainTextEdit& area)
{
    const int widest = widest_line(area.fontMetrics(), area.toPlainText());
    return widest + 2 * area.document()->documentMargin() <= area.viewport()->width();
}

bool near(const QPoint& a, const QPoint& b) { return std::abs(a.x() - b.x()) <= 2 && std::abs(a.y() - b.y()) <= 2; }

// The context help is a dialog-type window of the main window's (the kind whose owner reaches
// the window manager), not modal; it opens centred on the main window, and again on the main
// window where it has moved to once the help was closed; it shows the lines of the file as they
// stand, each one whole.
TEST_F(QtDesktopHabits, HelpIsAWindowOfTheMainWindowCentredOnItWhereverItIsShowingTheFilesLines)
{
    const std::string topic =
        "Okno przeglądu pokazuje to, co zawiera załadowana baza wiedzy: reguły, modele\n"
        "podstawowe, rozszerzone, liniowe i wielomianowe.\n"
        "\n"
        "Wybierz numer z listy rozwijanej: pola okna pokażą wniosek i warunki reguły,\n"
        "pola modelu albo warunki ograniczenia o tym numerze.";
    std::ofstream(dir_ / "Main_qz.HLP") << "Przedmowa pliku.\n\n[1] Okna przeglądu\n" << topic << "\n";
    struct Opening {
        QPoint viewer_centre;
        QPoint main_centre;
    };
    std::vector<Opening> openings;
    Qt::WindowType type = Qt::Widget;
    Qt::WindowModality modality = Qt::ApplicationModal;
    QWindow* transient_for = nullptr;
    QWindow* main_window = nullptr;
    std::vector<std::string> lines;
    bool whole = false;
    run_program([&] {
        QMainWindow* frame = main_frame();
        ASSERT_NE(frame, nullptr);
        frame->showNormal();
        frame->setGeometry(60, 50, 700, 500);
        for (const QPoint& main_moved_to : {QPoint(60, 50), QPoint(20, 80)}) {
            frame->move(main_moved_to);
            QApplication::processEvents();
            ui_->show_help_topic("Main_qz.HLP", 1);
            auto* viewer = frame->findChild<QWidget*>(QStringLiteral("help-viewer"));
            ASSERT_NE(viewer, nullptr);
            ASSERT_TRUE(viewer->isVisible());
            openings.push_back({viewer->frameGeometry().center(), frame->frameGeometry().center()});
            ASSERT_NE(viewer->windowHandle(), nullptr);
            type = viewer->windowHandle()->type();
            modality = viewer->windowHandle()->modality();
            transient_for = viewer->windowHandle()->transientParent();
            main_window = frame->windowHandle();
            const auto* text = viewer->findChild<QPlainTextEdit*>(QStringLiteral("help-text"));
            lines = shown_lines(*text);
            whole = shows_every_line_whole(*text);
            viewer->close();  // its close box; the next help opens it again
        }
    });
    EXPECT_TRUE(type == Qt::Dialog || type == Qt::Tool) << "a window type the window manager knows as owned";
    EXPECT_EQ(modality, Qt::NonModal);
    ASSERT_NE(main_window, nullptr);
    EXPECT_EQ(transient_for, main_window) << "the help window belongs to the main window";
    ASSERT_EQ(openings.size(), 2u);
    for (const Opening& opening : openings)
        EXPECT_TRUE(near(opening.viewer_centre, opening.main_centre))
            << "help centred at " << opening.viewer_centre.x() << "," << opening.viewer_centre.y() << ", main window at "
            << opening.main_centre.x() << "," << opening.main_centre.y();
    EXPECT_EQ(lines, lines_of(topic));
    EXPECT_TRUE(whole) << "a line of the help is cut or scrolls";
}

// The user's close box does not lose the auxiliary window: a new, empty one takes its place, and
// the program's writes go on showing in it.
TEST_F(QtDesktopHabits, TheAuxiliaryWindowsCloseBoxReplacesItWithAnEmptyOne)
{
    std::vector<std::string> after_close;
    std::vector<std::string> after_write;
    int shown = 0;
    run_program([&] {
        ui_->create_aux_window(100);
        ui_->write("stare\n");
        QMainWindow* frame = main_frame();
        ASSERT_NE(frame, nullptr);
        auto* aux = frame->findChild<QMdiSubWindow*>(QStringLiteral("aux-window"));
        ASSERT_NE(aux, nullptr);
        aux->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_TRUE(ui_->has_aux_window());
        after_close = ui_->aux_lines();
        ui_->write("nowe\n");
        after_write = ui_->aux_lines();
        for (QMdiSubWindow* sub : frame->findChildren<QMdiSubWindow*>(QStringLiteral("aux-window")))
            shown += sub->isVisible();
    });
    EXPECT_TRUE(after_close.empty());
    EXPECT_EQ(after_write, (std::vector<std::string>{"nowe"}));
    EXPECT_EQ(shown, 1);
}

// A window a dialog's handler opens, which asks a question at its first drawing, asks it once the
// dialog that opened it has closed (the picture chooser opening the picture window).
TEST_F(QtDesktopHabits, AWindowOpenedFromADialogAsksItsQuestionAfterTheDialogHasGone)
{
    static const DialogTemplate chooser{
        600, "Wybór", rect_at(0, 0, 160, 60), 0,
        {ControlDesc{10034, ControlKind::PushButton, "&OK", {}, control_flag::tab_stop}}};
    bool chooser_shown_at_question = true;
    bool asked = false;
    run_program([&] {
        on_next_modal([&](QWidget* dialog) {
            on_next_modal(
                [&](QWidget* box) {
                    QWidget* still = nullptr;
                    for (QWidget* w : QApplication::topLevelWidgets())
                        if (w->objectName() == QStringLiteral("dialog-600") && w->isVisible()) still = w;
                    chooser_shown_at_question = still != nullptr;
                    click(box, QStringLiteral("&Nie"));
                },
                dialog);
            click(dialog, QStringLiteral("&OK"));
        });
        DialogDesc desc;
        desc.form = &chooser;
        desc.handler = [&](const Event& e) {
            if (e.kind != EventKind::Control || e.id != 10034) return false;
            WindowDesc window;
            window.title = "Przegląd grafiki";
            window.rect = Rect{0, 0, 300, 200};
            window.style = style::title_bar | style::close_box | style::sizing_border;
            window.parent = ui_->main_window();
            window.handler = [&](const Event& w) {
                if (w.kind != EventKind::Paint || asked) return w.kind == EventKind::Create;
                asked = true;
                ui_->message_box("Wybierz:", "Czy chcesz zamknąć okno z wyświetloną grafiką?", MessageIcon::Question,
                                 MessageButtons::YesNo);
                return true;
            };
            ui_->create_window(window);
            ui_->destroy_window(e.window);
            return true;
        };
        ui_->run_dialog(desc);
        EXPECT_TRUE(QTest::qWaitFor([&] { return asked; }, 5000));
    });
    EXPECT_TRUE(asked);
    EXPECT_FALSE(chooser_shown_at_question) << "the chooser is still on screen behind the question";
}

// ---- Titles --------------------------------------------------------------------------------------------

// Every dialog is as wide as its whole title needs in the title bar's bold font, with room for the
// frame's icon and buttons; also a title given at run time.
TEST_F(QtDesktopHabits, EveryDialogIsAsWideAsItsTitle)
{
    struct Shown {
        std::string title;
        int width;
    };
    std::vector<Shown> shown;
    const std::string long_title = "Wybierz listę faktów, które chcesz zobaczyć w oknie przeglądu bazy reguł";
    run_program([&] {
        auto run = [&](const DialogTemplate& form, const std::string& title) {
            on_next_modal([&](QWidget* dialog) {
                shown.push_back({dialog->windowTitle().toStdString(), dialog->width()});
                press_key(dialog, Qt::Key_Escape);
            });
            DialogDesc desc;
            desc.form = &form;
            desc.title = title;
            ui_->run_dialog(desc);
        };
        for (const DialogTemplate& form : windows::dialog_templates()) run(form, "");
        run(windows::dialog_template(10028), long_title);
    });
    ASSERT_EQ(shown.size(), windows::dialog_templates().size() + 1);
    EXPECT_EQ(shown.back().title, long_title);
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (const Shown& dialog : shown)
        EXPECT_GE(dialog.width, QFontMetrics(bold).horizontalAdvance(qs(dialog.title)) + 80) << dialog.title;
}

// A box the program gives no title carries the toolkit's default title.
TEST_F(QtDesktopHabits, ABoxWithoutATitleShowsNote)
{
    std::vector<QString> titles;
    run_program([&] {
        for (int kind = 0; kind < 3; ++kind) {
            on_next_modal([&](QWidget* box) {
                titles.push_back(box->windowTitle());
                box->close();
            });
            if (kind == 0) ui_->note("", "Brak danych.");
            if (kind == 1) ui_->message_box("", "Brak danych.", MessageIcon::Information, MessageButtons::Ok);
            if (kind == 2) ui_->error_box("", "Brak danych.");
        }
    });
    EXPECT_EQ(titles, (std::vector<QString>(3, QStringLiteral("Note"))));
}

// ---- Sizes --------------------------------------------------------------------------------------------

// A main window that opens maximised, as the program's does, with no menu, declining every event.
TaskWindowDesc main_window_opening_maximised()
{
    TaskWindowDesc desc;
    desc.class_name = "toy";
    desc.title = "Główne";
    desc.style = style::title_bar | style::sizing_border | style::maximise_box | style::maximised;
    desc.handler = [](const Event&) { return false; };
    return desc;
}

// The program's main window opens maximised; restored, it lies wholly inside the screen's free
// area, with room above it for the window manager's title bar and room for the frame's edges.
TEST_F(QtDesktopHabits, TheMaximisedMainWindowRestoresInsideTheScreenWithRoomForItsFrame)
{
    bool maximised = false;
    QRect normal;
    QRect restored;
    QRect room;
    const TaskWindowDesc desc = main_window_opening_maximised();
    QTimer::singleShot(0, [&] {
        QMainWindow* frame = main_frame();
        ASSERT_NE(frame, nullptr);
        maximised = frame->isMaximized();
        normal = frame->normalGeometry();
        room = frame->screen()->availableGeometry();
        frame->showNormal();
        QApplication::processEvents();
        restored = frame->geometry();
        frame->close();
    });
    ui_->run_task_window(desc);
    EXPECT_TRUE(maximised);
    for (const QRect& place : {normal, restored}) {
        EXPECT_TRUE(room.contains(place)) << place.x() << "," << place.y() << " " << place.width() << "x" << place.height();
        EXPECT_GE(place.top() - room.top(), 40) << "no room for the title bar";
        EXPECT_GE(place.left() - room.left(), 8);
        EXPECT_GE(room.right() - place.right(), 8);
        EXPECT_GE(room.bottom() - place.bottom(), 8);
        EXPECT_GE(place.width(), room.width() / 2) << "a sensible size";
        EXPECT_GE(place.height(), room.height() / 2) << "a sensible size";
    }
}

// The dialog of the template with the handler that lays it out where the program's handler places
// the controls in proportion to the dialog (the reading dialogs, the step and choice dialogs).
DialogDesc dialog_as_the_program_opens_it(kb::Context& ctx, const DialogTemplate& form)
{
    using Handler = bool (*)(kb::Context&, const Event&);
    static const std::map<int, Handler> laying_out = {{10020, windows::dlg_czytanie_rady_eh},
                                                      {10026, windows::dlg_start_wnioskowania_eh},
                                                      {10028, windows::dlg_wybierz_liste_faktow_eh},
                                                      {10029, windows::dlg_wybierz_fakt_eh},
                                                      {10030, windows::dlg_czytanie_opisu_eh}};
    DialogDesc desc;
    desc.form = &form;
    if (const auto it = laying_out.find(form.id); it != laying_out.end())
        desc.handler = [&ctx, handler = it->second](const Event& e) { return handler(ctx, e); };
    return desc;
}

// Every dialog as the program opens it, laid out by its own handler where the program's is one
// that lays it out: at the size it opens at, every control lies inside its client area.
TEST_F(QtDesktopHabits, EveryDialogOpensLargeEnoughForEveryControlOfItsLayout)
{
    std::vector<std::string> outside;
    std::size_t opened = 0;
    run_program([&] {
        kb::Context ctx(*ui_, dir_.string());
        for (const DialogTemplate& form : windows::dialog_templates()) {
            on_next_modal([&](QWidget* dialog) {
                ++opened;
                for (const ControlDesc& c : form.controls) {
                    const auto* control = dialog->findChild<QWidget*>(QStringLiteral("control-%1").arg(c.id));
                    if (!control) {
                        outside.push_back(std::to_string(form.id) + ": no control " + std::to_string(c.id));
                        continue;
                    }
                    const QRect place = control->geometry();
                    if (!dialog->rect().contains(place))
                        outside.push_back(std::to_string(form.id) + ": control " + std::to_string(c.id) + " at " +
                                          std::to_string(place.left()) + "," + std::to_string(place.top()) + " " +
                                          std::to_string(place.width()) + "x" + std::to_string(place.height()) +
                                          " in " + std::to_string(dialog->width()) + "x" +
                                          std::to_string(dialog->height()));
                }
                dialog->close();
            });
            ui_->run_dialog(dialog_as_the_program_opens_it(ctx, form));
        }
    });
    EXPECT_EQ(opened, windows::dialog_templates().size());
    EXPECT_EQ(outside, std::vector<std::string>{});
}

struct ReadingSeen {
    std::vector<std::string> lines;  // as the text area shows them
    bool whole = false;              // every line shown whole, nothing to scroll across
    bool scrolls_across = false;
    QSize dialog;
    QRect button;
    QSize screen;
};

void look_at_reading_dialog(QWidget* dialog, ReadingSeen& seen)
{
    const auto* text = dialog->findChild<QPlainTextEdit*>(QStringLiteral("control-10022"));
    const auto* button = dialog->findChild<QWidget*>(QStringLiteral("control-1"));
    if (!text || !button) {
        ADD_FAILURE() << "the reading dialog has no text or no button";
    } else {
        seen.lines = shown_lines(*text);
        seen.whole = shows_every_line_whole(*text);
        seen.scrolls_across = text->horizontalScrollBar()->maximum() > 0;
        seen.button = button->geometry();
    }
    seen.dialog = dialog->size();
    seen.screen = dialog->screen()->availableGeometry().size();
    dialog->close();
}

// The description dialog and the advice viewer open large enough for their whole layout and show
// the lines of their text as the file breaks them, never wrapped again: each line whole where the
// screen has room for it, and scrolled across where a line is wider than the screen.
TEST_F(QtDesktopHabits, TheReadingDialogsShowTheLinesOfTheirTextAsTheFileBreaksThem)
{
    const std::string hand_broken =
        "Dom jednorodzinny ogrzewany kotłem na paliwo stałe, z instalacją wodną i ośmioma grzejników,\n"
        "traci zimą dużo energii cieplną, gdy okna i drzwi są nieszczelne.\n"
        "\n"
        "Baza radzi, jak zmniejszyć straty: docieplenie ścian, wymiana okien, kocioł z certyfikatem,\n"
        "filtr antysmogową.";
    const std::string too_wide = "Jedna linia dłuższa niż ekran: " + std::string(300, 'x') + "\nkoniec.";
    struct Case {
        const char* name;
        std::string text;
        bool fits_the_screen;
    };
    const std::vector<Case> cases = {{"a description broken by hand", hand_broken, true},
                                     {"a line wider than the screen", too_wide, false}};
    std::filesystem::create_directories(dir_ / "OPISY");
    std::vector<ReadingSeen> descriptions(cases.size());
    std::vector<ReadingSeen> advice(cases.size());
    run_program([&] {
        kb::Context ctx(*ui_, dir_.string());
        for (std::size_t i = 0; i < cases.size(); ++i) {
            const std::string file = "OPISY/dom" + std::to_string(i) + ".opi";
            std::ofstream(dir_ / file, std::ios::binary) << cases[i].text;
            ctx.db.stan.opis.remove_all();
            ctx.db.stan.opis.add_last(file);
            on_next_modal([&, i](QWidget* dialog) { look_at_reading_dialog(dialog, descriptions[i]); });
            windows::show_description(ctx);
            on_next_modal([&, i](QWidget* dialog) { look_at_reading_dialog(dialog, advice[i]); });
            windows::show_advice_text(ctx, cases[i].text);
        }
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(c.name);
        for (const auto& [seen, which] : {std::pair{&descriptions[i], "10030"}, std::pair{&advice[i], "10020"}}) {
            SCOPED_TRACE(which);
            EXPECT_EQ(seen->lines, lines_of(c.text)) << "a line is wrapped again or changed";
            EXPECT_EQ(seen->whole, c.fits_the_screen);
            EXPECT_EQ(seen->scrolls_across, !c.fits_the_screen);
            EXPECT_GE(seen->dialog.height(), 214);
            EXPECT_LE(seen->button.bottom(), seen->dialog.height()) << "the button is cut";
            EXPECT_LE(seen->button.right(), seen->dialog.width()) << "the button is cut";
            EXPECT_LE(seen->dialog.width(), seen->screen.width());
            EXPECT_LE(seen->dialog.height(), seen->screen.height());
        }
    }
}

// A note, a question or a message box is as wide as its text's longest line: the program's lines
// stay as it broke them, word for word.
TEST_F(QtDesktopHabits, BoxesAreAsWideAsTheLongestLineOfTheirText)
{
    const QString text = QStringLiteral(
        "Nie można zapisać pliku podsumowania, bo katalog bazy nie pozwala na zapis plików zmodyfikowanych.\n"
        "Zapisz go w innym katalogu albo zmień uprawnienia katalogu i spróbuj jeszcze raz.\n"
        "Plik nie został zmieniony w żadnym miejscu, ani jednego.");
    struct Seen {
        QString text;
        int room = 0;
        int widest = 0;
    };
    std::vector<Seen> seen;
    run_program([&] {
        for (int kind = 0; kind < 3; ++kind) {
            on_next_modal([&](QWidget* box) {
                const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                if (!label) {
                    ADD_FAILURE() << "no text in the box";
                } else {
                    seen.push_back({label->text(), label->contentsRect().width(),
                                    widest_line(label->fontMetrics(), label->text())});
                }
                box->close();
            });
            if (kind == 0) ui_->note("Uwaga", text.toStdString());
            if (kind == 1) ui_->question("Uwaga", text.toStdString(), {"&Tak", "&Nie"});
            if (kind == 2) ui_->message_box("Uwaga", text.toStdString(), MessageIcon::Warning, MessageButtons::YesNo);
        }
    });
    ASSERT_EQ(seen.size(), 3u);
    for (const Seen& box : seen) {
        EXPECT_EQ(box.text, text);
        EXPECT_GE(box.room, box.widest) << "a line is wrapped again";
    }
}

// ---- Names wider than the widest box ----------------------------------------------------------------

// A name without a blank, `length` characters long, Polish letters among them.
QString long_name(int length)
{
    const QString piece = QStringLiteral("Zażółć_gęślą_jaźń-0123456789.");
    QString name;
    while (name.size() < length) name += piece;
    return name.left(length);
}

// What a box shows of its text, read from its widgets.
struct BoxTextSeen {
    QString shown;                  // the characters of the lines it lays out, in order; its own breaks as "\n"
    QStringList cut;                // what it shows not wholly inside the box
    std::optional<QString> copied;  // a text view's: what a mouse selection of the whole text copies
    int beyond_view = 0;            // a text view's: how much of its text lies below it, to scroll to
    int scroll_range = 0;           // a text view's: how far it scrolls down
    int lowest_ink = -1;            // a text view's: the lowest row of device pixels its text inks as shown,
    int lowest_ink_whole = -1;      // and as the same text drawn without a bottom edge
    QSize laid_out;                 // the box's size as its layout gave it
    QRect box;                      // as the window manager gave it
    QRect screen;                   // the screen's free area
};

// Whether `rect`, in the widget's coordinates, lies whole inside the widget and each of its
// parents up to `box`: whatever lies outside one of them is not shown.
bool shown_whole(const QWidget* widget, QRectF rect, const QWidget* box)
{
    for (const QWidget* w = widget; w; w = w->parentWidget()) {
        if (!QRectF(w->rect()).contains(rect)) return false;
        if (w == box) return true;
        rect.translate(w->pos());
    }
    return false;
}

void send_mouse(QWidget* target, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    QMouseEvent event(type, at, target->mapToGlobal(at), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(target, &event);
}

// Drags the mouse from the text's first character past its last, then copies as the view's
// context menu does.
QString copied_by_mouse(QTextEdit& view)
{
    const QTextLayout* first = view.document()->firstBlock().layout();
    const QTextLayout* last = view.document()->lastBlock().layout();
    const QTextLine top = first->lineAt(0);
    const QTextLine bottom = last->lineAt(last->lineCount() - 1);
    const QPoint from = (first->position() + QPointF(0, top.y() + top.height() / 2)).toPoint();
    const QPoint to =
        (last->position() + QPointF(bottom.naturalTextWidth() + 2, bottom.y() + bottom.height() / 2)).toPoint();
    QApplication::clipboard()->clear();
    send_mouse(view.viewport(), QEvent::MouseButtonPress, from, Qt::LeftButton);
    send_mouse(view.viewport(), QEvent::MouseMove, to, Qt::LeftButton);
    send_mouse(view.viewport(), QEvent::MouseButtonRelease, to, Qt::NoButton);
    view.copy();
    return QApplication::clipboard()->text();
}

// The lowest row of the image with a pixel drawn on it (its background left transparent); -1 when
// none is.
int lowest_inked_row(const QImage& image)
{
    const QImage argb = image.convertToFormat(QImage::Format_ARGB32);
    for (int y = argb.height() - 1; y >= 0; --y)
        for (int x = 0; x < argb.width(); ++x)
            if (qAlpha(argb.pixel(x, y)) != 0) return y;
    return -1;
}

// The view as it shows its text, without its background, at its device pixel ratio.
QImage drawn_as_shown(QTextEdit& view)
{
    QWidget* viewport = view.viewport();
    const qreal ratio = viewport->devicePixelRatioF();
    QImage image(viewport->size() * ratio, QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    viewport->render(&image, QPoint(), QRegion(), QWidget::RenderFlags());
    return image;
}

// The view's text drawn as the view draws it, at its device pixel ratio, on an image taller than
// the text: nothing of it is cut there.
QImage drawn_without_a_bottom_edge(const QTextEdit& view)
{
    const qreal ratio = view.devicePixelRatioF();
    const QSizeF room = view.document()->size() + QSizeF(0, view.fontMetrics().height());
    QImage image((room * ratio).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    QAbstractTextDocumentLayout::PaintContext context;
    context.palette = view.palette();
    view.document()->documentLayout()->draw(&painter, context);
    return image;
}

// The lines a text view lays out, each checked to lie whole inside the box; whether the view
// scrolls; and how low its text inks, as shown and as drawn whole.
void read_text_view(QTextEdit& view, const QWidget* box, BoxTextSeen& seen)
{
    seen.beyond_view = static_cast<int>(std::ceil(view.document()->size().height())) - view.viewport()->height();
    seen.scroll_range = view.verticalScrollBar()->maximum();
    seen.lowest_ink = lowest_inked_row(drawn_as_shown(view));
    seen.lowest_ink_whole = lowest_inked_row(drawn_without_a_bottom_edge(view));
    const QPointF scrolled(view.horizontalScrollBar()->value(), view.verticalScrollBar()->value());
    for (QTextBlock block = view.document()->begin(); block.isValid(); block = block.next()) {
        if (block != view.document()->begin()) seen.shown += QLatin1Char('\n');
        const QTextLayout* layout = block.layout();
        for (int i = 0; i < layout->lineCount(); ++i) {
            const QTextLine line = layout->lineAt(i);
            const QString text = block.text().mid(line.textStart(), line.textLength());
            seen.shown += text;
            if (!shown_whole(view.viewport(), line.naturalTextRect().translated(layout->position() - scrolled), box))
                seen.cut << text;
        }
    }
    if (view.textInteractionFlags() & Qt::TextSelectableByMouse) seen.copied = copied_by_mouse(view);
}

// The size hints of a window in device pixels, as Qt's X11 platform sends them to the window
// manager: a minimum only where the window has one, a maximum only where it has one, and a size
// increment (a pixel of the layout when the window sets none: two device pixels at a scale of 1.5
// or 1.75) with the base size only where the windows are scaled or the window sets an increment.
struct SizeHints {
    std::optional<QSize> minimum;
    std::optional<QSize> maximum;
    std::optional<QSize> base;
    QSize step{1, 1};
};

SizeHints hints_of(const QWindow& window)
{
    const qreal ratio = window.devicePixelRatio();
    SizeHints hints;
    if (!window.minimumSize().isNull()) hints.minimum = window.minimumSize() * ratio;
    if (window.maximumSize().width() < QWIDGETSIZE_MAX || window.maximumSize().height() < QWIDGETSIZE_MAX)
        hints.maximum = window.maximumSize() * ratio;
    QSize increment = window.sizeIncrement();
    if (increment.isEmpty() && ratio != 1) increment = QSize(1, 1);
    if (increment.isEmpty()) return hints;
    hints.step = (increment * ratio).expandedTo(QSize(1, 1));
    if (!window.baseSize().isNull() && window.baseSize().isValid()) hints.base = window.baseSize() * ratio;
    return hints;
}

// The size in device pixels a window manager that keeps a window to whole steps of its size
// increment, counted from its base size, gives a window for the size `wanted`, as the window
// system's conventions let it (openbox does): the base size stands for a minimum the window does
// not send, and the minimum for a base size; the size is kept between the minimum and the
// maximum, then to whole steps, and a size below the base goes up to the next step, as the
// window manager's integer arithmetic has it.
int sized_along(int wanted, int minimum, std::optional<int> maximum, int base, int step)
{
    int size = std::max(maximum ? std::min(wanted, *maximum) : wanted, minimum);
    size = (size - base) / step * step + base;
    return std::max(size, 1);
}

QSize sized_from_hints(const SizeHints& hints, const QSize& wanted)
{
    const QSize base = hints.base.value_or(hints.minimum.value_or(QSize(0, 0)));
    const QSize minimum = hints.minimum.value_or(hints.base.value_or(QSize(0, 0)));
    const std::optional<int> widest = hints.maximum ? std::optional(hints.maximum->width()) : std::nullopt;
    const std::optional<int> tallest = hints.maximum ? std::optional(hints.maximum->height()) : std::nullopt;
    return QSize(sized_along(wanted.width(), minimum.width(), widest, base.width(), hints.step.width()),
                 sized_along(wanted.height(), minimum.height(), tallest, base.height(), hints.step.height()));
}

// A window's size in device pixels as it asks a window manager for it, and as such a window
// manager gives it.
struct SizedInSteps {
    QSize asked;
    QSize given;
};

SizedInSteps sized_in_steps(const QWindow& window)
{
    const QSize asked = window.size() * window.devicePixelRatio();
    return {asked, sized_from_hints(hints_of(window), asked)};
}

// The window sized as such a window manager sizes it; its layout takes the size it is given. A
// maximised window keeps the size it has: the window manager gives it the screen, whatever its
// steps.
void size_as_a_window_manager_does(QWidget* box)
{
    QWindow* window = box->windowHandle();
    if (!window || (window->windowStates() & (Qt::WindowMaximized | Qt::WindowFullScreen))) return;
    const QSize given = sized_in_steps(*window).given / window->devicePixelRatio();
    if (given == window->size()) return;
    window->resize(given);
    EXPECT_TRUE(QTest::qWaitFor([&] { return box->size() == given; }, 2000)) << "the box takes no other size";
}

// The box's text as its text view lays it out, or as its label shows it (a label's lines cannot
// be read: the label must lie whole inside the box, as tall as its text needs at its width). The
// box is read as a window manager has sized it.
BoxTextSeen read_box_text(QWidget* box)
{
    BoxTextSeen seen;
    seen.laid_out = box->size();
    size_as_a_window_manager_does(box);
    seen.box = box->geometry();
    seen.screen = box->screen()->availableGeometry();
    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
    bool read = false;
    for (QTextEdit* view : box->findChildren<QTextEdit*>()) {
        if (!view->isVisible()) continue;
        read_text_view(*view, box, seen);
        read = true;
    }
    if (!read && label && label->isVisible()) {
        seen.shown = label->text();
        const int needed = label->hasHeightForWidth() ? label->heightForWidth(label->width()) : label->height();
        if (!shown_whole(label, label->contentsRect(), box) || needed > label->height()) seen.cut << label->text();
    }
    return seen;
}

// The least a window manager's frame takes: borders of 4 pixels and a title bar of 24.
bool on_the_screen_with_a_frame(const QRect& window, const QRect& screen)
{
    return screen.contains(window) && window.width() + 2 * 4 <= screen.width() &&
           window.height() + 24 + 2 * 4 <= screen.height();
}

bool on_the_screen_with_a_frame(const BoxTextSeen& seen) { return on_the_screen_with_a_frame(seen.box, seen.screen); }

void expect_whole(const BoxTextSeen& seen, const QString& text)
{
    EXPECT_TRUE(on_the_screen_with_a_frame(seen))
        << "box " << seen.box.width() << "x" << seen.box.height() << "+" << seen.box.x() << "+" << seen.box.y()
        << " on a screen of " << seen.screen.width() << "x" << seen.screen.height();
    EXPECT_TRUE(seen.box.size() == seen.laid_out)
        << "the window manager gives the box " << seen.box.width() << "x" << seen.box.height() << " for "
        << seen.laid_out.width() << "x" << seen.laid_out.height();
    EXPECT_EQ(seen.shown.toStdString(), text.toStdString());
    for (const QString& cut : seen.cut) ADD_FAILURE() << "shown cut: " << cut.toStdString();
    EXPECT_LE(seen.beyond_view, 0) << "pixels of the text below the view";
    EXPECT_EQ(seen.scroll_range, 0) << "the view scrolls";
    EXPECT_EQ(seen.lowest_ink, seen.lowest_ink_whole) << "the bottom of the last line is cut";
    if (seen.copied) {
        EXPECT_EQ(seen.copied->toStdString(), text.toStdString()) << "copied";
    }
}

// A name (of 190 to 300 characters, without a blank) wider than the widest box the screen allows,
// in a path or alone, in the middle of the text or on its last line: the box stays on the screen
// with room for its frame, shows every character of its text in order, its own line breaks kept,
// the last line with the bottoms of its letters and its underscores, and copies the text as it
// was.
TEST_F(QtDesktopHabits, ABoxShowsTheWholeOfANameWiderThanTheWidestBox)
{
    struct Case {
        const char* kind;
        int length;
        const char* text;  // %1: the name, in a path when `in_a_path`
        bool in_a_path;
    };
    const char* missing_folder = "Nie można zapisać pliku %1/WYNIK.TXT: nie ma takiego katalogu.\n"
                                 "Sprawdź nazwę katalogu.";
    const char* save_question = "Czy zapisać aktualną postać pliku %1 ?";
    const char* no_rights = "Nie można utworzyć pliku %1 (brak uprawnień)";
    const std::vector<Case> cases = {
        {"note", 200, missing_folder, true},        {"error", 300, missing_folder, true},
        {"question", 300, missing_folder, true},    {"message without an icon", 200, missing_folder, true},
        {"question", 190, save_question, false},    {"question", 250, save_question, false},
        {"error", 250, no_rights, true},
    };
    std::vector<QString> texts;
    for (const Case& c : cases) {
        const QString name = long_name(c.length);
        texts.push_back(QString::fromUtf8(c.text).arg(c.in_a_path ? qs((dir_ / name.toStdString()).string()) : name));
    }
    std::vector<std::optional<BoxTextSeen>> seen(cases.size());
    run_program([&] {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            on_next_modal([&, i](QWidget* box) {
                seen[i] = read_box_text(box);
                box->close();
            });
            const std::string kind = cases[i].kind;
            const std::string text = texts[i].toStdString();
            if (kind == "note") ui_->note("Uwaga", text);
            if (kind == "error") ui_->error_box("Błąd", text);
            if (kind == "question") ui_->question("Pytanie", text, {"&Tak", "&Nie"});
            if (kind == "message without an icon")
                ui_->message_box("Uwaga", text, MessageIcon::None, MessageButtons::OkCancel);
        }
    });
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(std::string(cases[i].kind) + " " + std::to_string(cases[i].length) + ": " + cases[i].text);
        ASSERT_TRUE(seen[i].has_value()) << "no box came up";
        expect_whole(*seen[i], texts[i]);
    }
}

// ---- File dialogs ------------------------------------------------------------------------------------

// A file dialog's listing re-sorts and re-roots its model while the file system model loads,
// which runs in the event loop: what it lists is read afresh from its current root each time,
// never from an index kept across a wait.
QStringList listed_names(const QTreeView& listing)
{
    QStringList names;
    const QAbstractItemModel* model = listing.model();
    const QModelIndex root = listing.rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) names << model->index(row, 0, root).data().toString();
    return names;
}

// The cells of the listed file's row, its name first; empty when it is not listed.
QStringList listed_cells(const QTreeView& listing, const QString& file)
{
    const QAbstractItemModel* model = listing.model();
    const QModelIndex root = listing.rootIndex();
    for (int row = 0; row < model->rowCount(root); ++row) {
        if (model->index(row, 0, root).data().toString() != file) continue;
        QStringList cells;
        for (int column = 0; column < model->columnCount(root); ++column)
            cells << model->index(row, column, root).data().toString();
        return cells;
    }
    return {};
}

struct FileDialogSeen {
    QStringList filters;
    int chosen_filter = -1;
    QString shown_filter;
    QString name;
    QString size;
    std::vector<std::pair<QString, int>> cells;  // the listed file's cells with their column widths
    QSize dialog;
    int columns_beyond = 0;  // how much of the columns the listing's width leaves out of sight
};

// What the open or save dialog shows for the listed file `file`, then cancels it.
void look_at_file_dialog(QWidget* widget, const QString& file, FileDialogSeen& seen)
{
    auto* dialog = qobject_cast<QFileDialog*>(widget);
    ASSERT_NE(dialog, nullptr);
    seen.filters = dialog->nameFilters();
    if (auto* combo = dialog->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"))) {
        seen.shown_filter = combo->currentText();
        seen.chosen_filter = combo->currentIndex();
    }
    if (auto* edit = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) seen.name = edit->text();
    seen.dialog = dialog->size();
    auto* listing = dialog->findChild<QTreeView*>(QStringLiteral("treeView"));
    ASSERT_NE(listing, nullptr);
    EXPECT_TRUE(QTest::qWaitFor([&] { return !listed_cells(*listing, file).value(1).isEmpty(); }, 5000))
        << "the listing shows no " << file.toStdString();
    const QStringList cells = listed_cells(*listing, file);
    if (!cells.isEmpty()) {
        seen.size = cells.value(1);
        for (int column = 1; column < 4; ++column)
            seen.cells.emplace_back(cells.value(column), listing->header()->sectionSize(column));
    }
    seen.columns_beyond = listing->header()->length() - listing->viewport()->width();
    const QFontMetrics metrics(listing->font());
    for (auto& [text, width] : seen.cells) width -= metrics.horizontalAdvance(text);
    dialog->reject();
}

// Under LANG=C the open and save dialogs show the program's labelled filter first and chosen, its
// mask in the name field, and Polish sizes in columns wide enough to read their values.
TEST_F(QtDesktopHabits, FileDialogsOfferTheLabelledFilterTheMaskAndPolishColumns)
{
    std::ofstream(dir_ / "GRdom.BQZ") << std::string(100, 'g');
    std::ofstream(dir_ / "raport.RPT") << std::string(100, 'r');
    FileDialogSeen opened;
    FileDialogSeen saved;
    run_program([&] {
        FileDialogDesc open;
        open.title = "Ładowanie bazy grafiki";
        open.initial_name = "GR*.BQZ";
        open.filters = {{"Bazy grafiki (GR*.BQZ)", "GR*.BQZ"}, {"Wszystkie pliki (*.*)", "*.*"}};
        on_next_modal([&](QWidget* dialog) { look_at_file_dialog(dialog, QStringLiteral("GRdom.BQZ"), opened); });
        EXPECT_EQ(ui_->open_file_dialog(open), "");
        FileDialogDesc save;
        save.title = "Zapis raportu";
        save.initial_name = "*.RPT";
        save.filters = {{"Pliki raportów (*.RPT)", "*.RPT"}};
        on_next_modal([&](QWidget* dialog) { look_at_file_dialog(dialog, QStringLiteral("raport.RPT"), saved); });
        EXPECT_EQ(ui_->save_file_dialog(save), "");
    });
    EXPECT_EQ(QLocale::system().language(), QLocale::C) << "the test stands for a machine whose locale is not Polish";
    for (const auto& [seen, filter, mask] : {std::tuple{&opened, "Bazy grafiki (GR*.BQZ)", "GR*.BQZ"},
                                              std::tuple{&saved, "Pliki raportów (*.RPT)", "*.RPT"}}) {
        SCOPED_TRACE(filter);
        ASSERT_FALSE(seen->filters.isEmpty());
        EXPECT_EQ(seen->shown_filter.toStdString(), filter);
        EXPECT_EQ(seen->chosen_filter, 0);
        EXPECT_EQ(seen->name.toStdString(), mask);
        EXPECT_EQ(seen->size.toStdString(), "100 bajtów");
        ASSERT_EQ(seen->cells.size(), 3u);
        for (const auto& [text, room] : seen->cells) EXPECT_GE(room, 0) << text.toStdString() << " is cut";
        EXPECT_LE(seen->columns_beyond, 0) << "a column is out of sight";
        EXPECT_LE(seen->dialog.width(), 1024);
        EXPECT_LE(seen->dialog.height(), 768);
    }
}

// Accepting the save dialog with a mask in its name field saves nothing: the dialog comes back
// with that mask, listing only what it matches.
TEST_F(QtDesktopHabits, AMaskAcceptedInTheSaveDialogListsWhatItMatches)
{
    std::ofstream(dir_ / "stary.RPT") << "r";
    std::ofstream(dir_ / "inny.TXT") << "t";
    QString name_again;
    std::vector<std::string> listed;
    std::string chosen = "?";
    run_program([&] {
        FileDialogDesc save;
        save.title = "Zapis raportu";
        save.initial_name = "*.RPT";
        save.filters = {{"Pliki raportów (*.RPT)", "*.RPT"}};
        on_next_modal([&](QWidget* first) {
            auto* dialog = qobject_cast<QFileDialog*>(first);
            ASSERT_NE(dialog, nullptr);
            dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->setText(QStringLiteral("*.TXT"));
            static_cast<QDialog*>(dialog)->accept();  // QFileDialog's own, through its base; hidden now
            on_next_modal([&](QWidget* again) {
                auto* next = qobject_cast<QFileDialog*>(again);
                ASSERT_NE(next, nullptr);
                name_again = next->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))->text();
                auto* listing = next->findChild<QTreeView*>(QStringLiteral("treeView"));
                ASSERT_NE(listing, nullptr);
                EXPECT_TRUE(QTest::qWaitFor([&] { return !listed_names(*listing).isEmpty(); }, 5000));
                for (const QString& name : listed_names(*listing)) listed.push_back(name.toStdString());
                next->reject();
            });
        });
        chosen = ui_->save_file_dialog(save);
    });
    EXPECT_EQ(chosen, "");
    EXPECT_EQ(name_again, QStringLiteral("*.TXT"));
    EXPECT_EQ(listed, (std::vector<std::string>{"inny.TXT"}));
}

// Types `typed` into the open dialog's name field and presses Enter: `look` acts on the box the
// dialog shows of its own, which is closed after; then the dialog is cancelled.
void type_name_into(QWidget* dialog, const QString& typed, const std::function<void(QWidget*)>& look)
{
    auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    ASSERT_NE(name, nullptr);
    name->setFocus();
    name->selectAll();
    on_next_modal(
        [look](QWidget* box) {
            look(box);
            box->close();
        },
        dialog);
    name->insert(typed);  // as typed (QTest types ASCII only)
    QTest::keyClick(name, Qt::Key_Return);
    static_cast<QDialog*>(dialog)->reject();
}

// A name typed in the open dialog that matches no file brings up the file dialog's own box,
// under the dialog's title: the box is as wide as that title needs, as the program's own boxes
// are, and shows its lines whole.
TEST_F(QtDesktopHabits, TheFileDialogsOwnBoxIsAsWideAsItsTitle)
{
    struct Case {
        const char* title;
        const char* mask;
        const char* typed;
    };
    const std::vector<Case> cases = {{"Wybierz nazwę bazy reguł : ", "RE*.BQZ", "REbrak.BQZ"},
                                     {"Wskaż nazwę bazy dźwięków : ", "DŹ*.BQZ", "DŹbrak.BQZ"}};
    struct Seen {
        QString title;
        int width = 0;
        int room = 0;    // for the text's lines
        int widest = 0;  // the text's longest line
    };
    std::vector<std::optional<Seen>> seen(cases.size());
    run_program([&] {
        for (std::size_t i = 0; i < cases.size(); ++i) {
            FileDialogDesc open;
            open.title = cases[i].title;
            open.initial_name = cases[i].mask;
            on_next_modal([&, i](QWidget* dialog) {
                type_name_into(dialog, qs(cases[i].typed), [&, i](QWidget* box) {
                    const auto* label = box->findChild<QLabel*>(QStringLiteral("qt_msgbox_label"));
                    if (qobject_cast<QMessageBox*>(box) && label)
                        seen[i] = Seen{box->windowTitle(), box->width(), label->contentsRect().width(),
                                       widest_line(label->fontMetrics(), label->text())};
                });
            });
            EXPECT_EQ(ui_->open_file_dialog(open), "");
        }
    });
    QFont bold = QApplication::font();
    bold.setBold(true);
    for (std::size_t i = 0; i < cases.size(); ++i) {
        SCOPED_TRACE(cases[i].title);
        ASSERT_TRUE(seen[i].has_value()) << "no box came up";
        EXPECT_EQ(seen[i]->title.toStdString(), cases[i].title);
        EXPECT_GE(seen[i]->width, QFontMetrics(bold).horizontalAdvance(seen[i]->title) + 80);
        EXPECT_GE(seen[i]->room, seen[i]->widest) << "a line is wrapped again";
    }
}

// A typed name of 200 or 300 characters without a blank that matches no file: the file dialog's
// own box shows it whole on the screen, as the program's boxes do.
TEST_F(QtDesktopHabits, TheFileDialogsOwnBoxShowsTheWholeOfANameWiderThanTheWidestBox)
{
    const std::vector<int> lengths = {200, 300};
    std::vector<QString> texts(lengths.size());
    std::vector<std::optional<BoxTextSeen>> seen(lengths.size());
    run_program([&] {
        for (std::size_t i = 0; i < lengths.size(); ++i) {
            FileDialogDesc open;
            open.title = "Wybierz nazwę bazy reguł : ";
            open.initial_name = "RE*.BQZ";
            on_next_modal([&, i](QWidget* dialog) {
                type_name_into(dialog, long_name(lengths[i]), [&, i](QWidget* box) {
                    if (auto* message = qobject_cast<QMessageBox*>(box)) texts[i] = message->text();
                    seen[i] = read_box_text(box);
                });
            });
            EXPECT_EQ(ui_->open_file_dialog(open), "");
        }
    });
    for (std::size_t i = 0; i < lengths.size(); ++i) {
        SCOPED_TRACE(lengths[i]);
        ASSERT_TRUE(seen[i].has_value()) << "no box came up";
        EXPECT_TRUE(texts[i].startsWith(long_name(lengths[i]) + QLatin1Char('\n'))) << "the box names another file";
        expect_whole(*seen[i], texts[i]);
    }
}

// ---- The size a window manager gives -----------------------------------------------------------------

// A window as it was laid out, and as it is once a window manager that sizes windows in steps has
// sized it from its hints; what it asked for and what it was given in device pixels.
struct WindowSized {
    std::string window;
    QSize asked;
    QSize given;
    QSize laid_out;
    QSize kept;
};

WindowSized sized_by_a_window_manager(std::string name, QWidget* window)
{
    WindowSized seen{std::move(name), {}, {}, window->size(), {}};
    if (const QWindow* handle = window->windowHandle()) {
        const SizedInSteps sized = sized_in_steps(*handle);
        seen.asked = sized.asked;
        seen.given = sized.given;
    }
    size_as_a_window_manager_does(window);
    seen.kept = window->size();
    return seen;
}

std::string text_of(const QSize& size) { return std::to_string(size.width()) + "x" + std::to_string(size.height()); }

void expect_size_kept(const WindowSized& seen)
{
    SCOPED_TRACE(seen.window);
    EXPECT_FALSE(seen.asked.isEmpty()) << "no platform window";
    EXPECT_EQ(text_of(seen.given), text_of(seen.asked)) << "the device pixels given for those asked for";
    EXPECT_EQ(text_of(seen.kept), text_of(seen.laid_out)) << "the size kept of that laid out";
}

// Opens the end question and the other boxes, the prompt, and every dialog from a template as the
// program opens it, one after the other; `before_each` is told the name of each before it opens
// (to act on it once it shows). How many were opened.
std::size_t open_every_box_and_template_dialog(QtToolkit& ui, kb::Context& ctx,
                                               const std::function<void(const std::string&)>& before_each)
{
    before_each("the end question");
    ui.message_box(windows::kEndQuestionTitle, windows::kEndQuestionText, MessageIcon::Question, MessageButtons::YesNo,
                   kAnswerYes);
    before_each("a note");
    ui.note("Uwaga!", "Brak bazy modeli do przeglądania!");
    before_each("an error box");
    ui.error_box("Błąd", "Nie można odczytać pliku RE.BQZ");
    before_each("a question of three buttons");
    ui.question("Pytanie", "Czy zapisać aktualną postać pliku RE.BQZ ?", {"&Tak", "&Nie", "Anuluj"});
    before_each("the prompt");
    ui.prompt("Nazwa", "Podaj nazwę:", "");
    for (const DialogTemplate& form : windows::dialog_templates()) {
        before_each("dialog " + std::to_string(form.id) + " \"" + form.title + "\"");
        ui.run_dialog(dialog_as_the_program_opens_it(ctx, form));
    }
    return 5 + windows::dialog_templates().size();
}

// Every window the program opens over the main window, sized as a window manager that keeps a
// window to whole steps of its size increment sizes it from its hints, gets the size in device
// pixels that it asks for and keeps the size it was laid out at, at any scale: the end question
// and the other boxes, the prompt, every dialog from a template as the program opens it, the open
// dialog and its own box, and the help viewer.
TEST_F(QtDesktopHabits, EveryBoxAndDialogGetsTheSizeItIsLaidOutAtFromAWindowManagerThatSizesInSteps)
{
    std::ofstream(dir_ / "Main_qz.HLP") << "[1] Okna przeglądu\nOkno pokazuje to, co zawiera załadowana baza.\n";
    std::vector<WindowSized> seen;
    const auto look_at_next = [&seen](const std::string& name) {
        on_next_modal([&seen, name](QWidget* window) {
            seen.push_back(sized_by_a_window_manager(name, window));
            window->close();
        });
    };
    std::size_t looked_at = 0;
    run_program([&] {
        kb::Context ctx(*ui_, dir_.string());
        looked_at += open_every_box_and_template_dialog(*ui_, ctx, look_at_next);
        FileDialogDesc open;
        open.title = "Wybierz nazwę bazy reguł : ";
        open.initial_name = "RE*.BQZ";
        on_next_modal([&](QWidget* dialog) {
            seen.push_back(sized_by_a_window_manager("the open dialog", dialog));
            type_name_into(dialog, QStringLiteral("REbrak.BQZ"), [&](QWidget* box) {
                seen.push_back(sized_by_a_window_manager("the open dialog's own box", box));
            });
        });
        ui_->open_file_dialog(open);
        ui_->show_help_topic("Main_qz.HLP", 1);
        auto* viewer = main_frame()->findChild<QWidget*>(QStringLiteral("help-viewer"));
        ASSERT_NE(viewer, nullptr);
        seen.push_back(sized_by_a_window_manager("the help viewer", viewer));
        viewer->close();
        looked_at += 3;
    });
    EXPECT_EQ(seen.size(), looked_at) << "a window did not come up";
    for (const WindowSized& window : seen) expect_size_kept(window);
}

// The program's main window, restored from the maximised state it opens in, with a browse window
// maximised inside it: sized as a window manager that sizes in steps sizes it, the main window
// gets the size in device pixels it asks for, and the browse window keeps the size it was laid
// out at. (Document windows are the main window's own: the window manager sizes only the main
// window.)
TEST_F(QtDesktopHabits, TheMainWindowWithABrowseWindowInItGetsTheSizeItIsLaidOutAtFromAWindowManagerThatSizesInSteps)
{
    std::optional<WindowSized> main;
    std::optional<WindowSized> browse;
    const TaskWindowDesc desc = main_window_opening_maximised();
    QTimer::singleShot(0, [&] {
        QMainWindow* frame = main_frame();
        ASSERT_NE(frame, nullptr);
        kb::Context ctx(*ui_, dir_.string());
        const WindowId window =
            windows::create_document_window(ctx, windows::DocumentWindow::PrzegladRegul, ui_->main_window(), nullptr);
        const QRect normal = frame->normalGeometry();
        frame->showNormal();
        EXPECT_TRUE(QTest::qWaitFor([&] { return !frame->isMaximized() && frame->geometry() == normal; }, 2000))
            << "the main window is not restored";
        QApplication::processEvents();
        auto* browse_frame = frame->findChild<QMdiSubWindow*>();
        ASSERT_NE(browse_frame, nullptr);
        const QSize browse_laid_out = browse_frame->size();
        main = sized_by_a_window_manager("the main window", frame);
        QApplication::processEvents();
        browse = WindowSized{"the browse window in it", {}, {}, browse_laid_out, browse_frame->size()};
        ui_->destroy_window(window);
        frame->close();
    });
    ui_->run_task_window(desc);
    ASSERT_TRUE(main && browse);
    expect_size_kept(*main);
    EXPECT_EQ(text_of(browse->kept), text_of(browse->laid_out)) << "the browse window's size kept of that laid out";
}

// The window given the size in device pixels that a window manager sizing it from its hints gives
// for `wanted`, as the user drags its edge there: the size given, once the window has it.
QSize dragged_to(QWidget* widget, const QSize& wanted)
{
    QWindow* window = widget->windowHandle();
    const qreal ratio = window->devicePixelRatio();
    const QSize given = sized_from_hints(hints_of(*window), wanted);
    const QSize logical = given / ratio;
    window->resize(logical);
    EXPECT_TRUE(QTest::qWaitFor([&] { return widget->size() == logical; }, 2000)) << "the window takes no other size";
    QApplication::processEvents();
    return given;
}

// A size in device pixels within one pixel of another along each axis: a window manager keeps a
// window to steps of up to two device pixels.
bool within_a_pixel(const QSize& size, const QSize& wanted)
{
    return std::abs(size.width() - wanted.width()) <= 1 && std::abs(size.height() - wanted.height()) <= 1;
}

// Where a dialog with a maximise box went as the user dragged it: opened, made smaller, larger
// than it opened, then smaller again, in device pixels.
struct DraggedSizes {
    std::string dialog;
    QSize opened;
    QSize shrunk;
    QSize enlarged;
    QSize shrunk_again;
};

// Every dialog from a template with a maximise box, as the program opens it, dragged as a window
// manager that sizes a window from its hints lets the user drag it (the base size its minimum
// where the window sends none, as openbox has it): it gets smaller than it opens, larger, and
// smaller again than it opened, its enlargement no new floor.
TEST_F(QtDesktopHabits, EveryDialogWithAMaximiseBoxShrinksFromItsOpeningSizeAndAgainAfterItIsEnlarged)
{
    const QSize drag(90, 60);
    std::vector<DraggedSizes> seen;
    run_program([&] {
        kb::Context ctx(*ui_, dir_.string());
        for (const DialogTemplate& form : windows::dialog_templates()) {
            if (!(form.style & style::maximise_box)) continue;
            on_next_modal([&](QWidget* dialog) {
                DraggedSizes sizes{std::to_string(form.id) + " \"" + form.title + "\"", {}, {}, {}, {}};
                sizes.opened = dialog->size() * dialog->windowHandle()->devicePixelRatio();
                sizes.shrunk = dragged_to(dialog, sizes.opened - drag);
                sizes.enlarged = dragged_to(dialog, sizes.opened + drag);
                sizes.shrunk_again = dragged_to(dialog, sizes.opened - drag);
                seen.push_back(sizes);
                dialog->close();
            });
            ui_->run_dialog(dialog_as_the_program_opens_it(ctx, form));
        }
    });
    EXPECT_GE(seen.size(), 6u) << "the dialogs with a maximise box";
    for (const DraggedSizes& sizes : seen) {
        SCOPED_TRACE("dialog " + sizes.dialog + " opened at " + text_of(sizes.opened));
        EXPECT_TRUE(within_a_pixel(sizes.shrunk, sizes.opened - drag)) << "made smaller: " << text_of(sizes.shrunk);
        EXPECT_TRUE(within_a_pixel(sizes.enlarged, sizes.opened + drag)) << "made larger: " << text_of(sizes.enlarged);
        EXPECT_TRUE(within_a_pixel(sizes.shrunk_again, sizes.opened - drag))
            << "made smaller after it was larger: " << text_of(sizes.shrunk_again);
    }
}

// A window's place and the free area of its screen.
struct PlaceSeen {
    std::string window;
    QRect place;
    QRect screen;
};

PlaceSeen place_of(std::string name, const QWidget* window)
{
    return {std::move(name), window->geometry(), window->screen()->availableGeometry()};
}

// The open and save dialogs and every dialog from a template as the program opens it (sized to
// its controls, to its text, or to the template) lie inside the screen's free area with room for
// a window manager's frame, their buttons with them, on the smallest screen at the largest scale
// (a run names it) as on any other.
TEST_F(QtDesktopHabits, TheFileDialogsAndEveryDialogOpenInsideTheScreen)
{
    std::vector<PlaceSeen> seen;
    const auto look_at_next = [&seen](const std::string& name) {
        on_next_modal([&seen, name](QWidget* dialog) {
            seen.push_back(place_of(name, dialog));
            dialog->close();
        });
    };
    run_program([&] {
        kb::Context ctx(*ui_, dir_.string());
        FileDialogDesc open;
        open.title = "Wybierz nazwę bazy reguł : ";
        open.initial_name = "RE*.BQZ";
        look_at_next("the open dialog");
        ui_->open_file_dialog(open);
        FileDialogDesc save;
        save.title = "Zapis raportu";
        save.initial_name = "*.RPT";
        look_at_next("the save dialog");
        ui_->save_file_dialog(save);
        for (const DialogTemplate& form : windows::dialog_templates()) {
            look_at_next("dialog " + std::to_string(form.id) + " \"" + form.title + "\"");
            ui_->run_dialog(dialog_as_the_program_opens_it(ctx, form));
        }
    });
    EXPECT_EQ(seen.size(), 2 + windows::dialog_templates().size()) << "a window did not come up";
    for (const PlaceSeen& window : seen)
        EXPECT_TRUE(on_the_screen_with_a_frame(window.place, window.screen))
            << window.window << " at " << text_of(window.place.size()) << "+" << window.place.x() << "+"
            << window.place.y() << " on a free area of " << text_of(window.screen.size());
}

// A length a window had before its own, an odd number of device pixels from it where the scale
// allows: a window manager that sizes in steps of two device pixels from it misses the window's
// own length by one.
int an_earlier_length(int length, qreal ratio)
{
    for (int less = 1; less <= 3; ++less)
        if ((qRound(length * ratio) - qRound((length - less) * ratio)) % 2 != 0) return length - less;
    return length - 1;
}

// Every box and every fixed-size dialog from a template (not the prompt, which can be resized),
// given an earlier size after it shows, as a late size event on a busy machine gives it, then
// sized as a window manager that sizes in steps sizes it from its hints: it asks for its fixed
// size, gets it in device pixels, and keeps it.
TEST_F(QtDesktopHabits, EveryFixedSizeWindowAsksForItsFixedSizeWhateverSizeCameBefore)
{
    std::vector<WindowSized> seen;
    std::size_t fixed = 0;
    const auto give_an_earlier_size_to_next = [&](const std::string& name) {
        on_next_modal([&seen, &fixed, name](QWidget* window) {
            if (window->minimumSize() == window->maximumSize()) {
                ++fixed;
                QWindow* handle = window->windowHandle();
                const qreal ratio = handle->devicePixelRatio();
                const QSize laid_out = window->size();
                const QSize earlier(an_earlier_length(laid_out.width(), ratio),
                                    an_earlier_length(laid_out.height(), ratio));
                handle->resize(earlier);
                EXPECT_TRUE(QTest::qWaitFor([&] { return window->size() == earlier; }, 2000)) << name;
                QApplication::processEvents();
                WindowSized sized = sized_by_a_window_manager(name, window);
                sized.asked = laid_out * ratio;
                sized.laid_out = laid_out;
                seen.push_back(sized);
            }
            window->close();
        });
    };
    run_program([&] {
        kb::Context ctx(*ui_, dir_.string());
        open_every_box_and_template_dialog(*ui_, ctx, give_an_earlier_size_to_next);
    });
    const auto& forms = windows::dialog_templates();
    const auto fixed_forms = std::count_if(forms.begin(), forms.end(),
                                           [](const DialogTemplate& form) { return !(form.style & style::maximise_box); });
    EXPECT_EQ(fixed, 4u + static_cast<std::size_t>(fixed_forms)) << "the boxes and the fixed-size dialogs";
    EXPECT_EQ(seen.size(), fixed);
    for (const WindowSized& window : seen) expect_size_kept(window);
}

}  // namespace

int main(int argc, char** argv)
{
    // The smallest desktop screen the windows are made for, unless the run names another.
    const QByteArray screen = qEnvironmentVariableIsSet("VELK_TEST_SCREEN") ? qgetenv("VELK_TEST_SCREEN")
                                                                            : QByteArray(VELK_QT_SCREEN);
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screen);
    // A machine whose locale is not Polish, as many are.
    qputenv("LANG", "C.UTF-8");
    qputenv("LC_ALL", "C.UTF-8");
    qunsetenv("LANGUAGE");
    platform::QtApplication application(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
