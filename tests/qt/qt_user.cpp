// The user of a Qt run, played from a scenario script: a timer looks at what the program shows
// whenever it waits in an event loop (its own, or a modal widget's) and does the next step there,
// on the widgets, the way a person would: clicks, keys, chosen items, typed texts.
#include "qt/qt_user.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QInputDialog>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QMainWindow>
#include <QMdiArea>
#include <QMdiSubWindow>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QTimer>
#include <algorithm>
#include <set>
#include <vector>

#include "platform/files/files.h"
#include "platform/text.h"

namespace velk_test {

using platform::headless::Arg;
using platform::headless::describe;
using platform::headless::in_quotes;
using platform::headless::Script;
using platform::headless::ScriptFailure;
using platform::headless::Step;

namespace {

std::string u(const QString& text) { return text.toUtf8().toStdString(); }
// The explicit size keeps any embedded null characters.
QString q(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// Button and menu texts compared as a person reads them: letter case and "&" ignored.
std::string plain_label(const std::string& text)
{
    // For example, "&Open" becomes "open".
    std::string out = text::to_lower(text);
    std::erase(out, '&');
    return out;
}

// These verbs answer something the program asked; user_step refuses them when nothing is asking.
bool is_modal_verb(const std::string& verb)
{
    static const std::set<std::string> verbs{"dialog", "note",  "error", "question", "message",
                                             "prompt", "open", "save",  "replace", "mkdir", "rmdir"};
    return verbs.contains(verb);
}

// Template dialogs are named "dialog-<id>"; the mid(7) calls below strip that seven-letter prefix
// to leave the id.
bool is_template_dialog(const QWidget* w) { return w->objectName().startsWith(QStringLiteral("dialog-")); }

// What a modal widget is, in the script's words: "dialog", "note", "question", "open", ...
std::string kind_of(QWidget* modal)
{
    // Any other modal widget is known by its object name, so message boxes and prompts must carry
    // names such as "question" for a step to match them.
    if (is_template_dialog(modal)) return "dialog";
    if (auto* files = qobject_cast<QFileDialog*>(modal))
        return files->acceptMode() == QFileDialog::AcceptSave ? "save" : "open";
    return u(modal->objectName());
}

std::string shown(QWidget* modal)
{
    // The description is the kind, then the id for template dialogs, the quoted title, and for
    // message boxes the quoted text.
    std::string out = kind_of(modal) + " ";
    if (is_template_dialog(modal)) out += u(modal->objectName().mid(7)) + " ";
    out += in_quotes(u(modal->windowTitle()));
    if (auto* box = qobject_cast<QMessageBox*>(modal)) out += ": " + in_quotes(u(box->text()));
    return out;
}

void send_key(QWidget* target, Qt::Key key, const QString& text = {})
{
    // Both press and release are sent synchronously, so the target has handled the key when this
    // returns.
    QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &press);
    QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
    QApplication::sendEvent(target, &release);
}

QMainWindow* main_frame()
{
    for (QWidget* w : QApplication::topLevelWidgets())
        if (auto* frame = qobject_cast<QMainWindow*>(w); frame && frame->isVisible()) return frame;
    return nullptr;
}

// Submenus are flattened recursively in menu order; only leaf items are collected and separators
// are skipped.
void collect_actions(const QList<QAction*>& actions, std::vector<QAction*>& out)
{
    for (QAction* action : actions) {
        if (action->isSeparator()) continue;
        if (QMenu* menu = action->menu())
            collect_actions(menu->actions(), out);
        else
            out.push_back(action);
    }
}

}  // namespace

class QtUser::Player {
public:
    // The timer starts at construction, so steps begin as soon as any event loop runs.
    Player(platform::QtToolkit& ui, Script script, std::string working_dir)
        : ui_(ui), script_(std::move(script)), files_(std::move(working_dir))
    {
        timer_.setInterval(5);
        // With the timer as context, the connection ends when the timer is destroyed together with
        // the Player.
        QObject::connect(&timer_, &QTimer::timeout, &timer_, [this] { tick(); });
        timer_.start();
    }

    const std::optional<std::string>& failure() const { return failure_; }

    // This is called after the program has ended, to report steps the program never reached.
    void check_finished() const
    {
        if (!script_.done())
            throw ScriptFailure("the program has ended, but the script goes on at " + describe(script_.peek()));
    }

private:
    // The timer's slot only queues the step: the step may open a modal loop, in which the timer
    // (never re-entered by Qt while its slot runs) must go on firing.
    void tick()
    {
        // At most one step is queued at a time, and nothing is queued after a failure.
        if (queued_ || failure_) return;
        queued_ = true;
        QMetaObject::invokeMethod(
            &timer_,
            [this] {
                // The flag is cleared before the step runs, so a modal loop that the step opens
                // can queue and run further steps inside it.
                queued_ = false;
                try {
                    next_step();
                } catch (const ScriptFailure& failure) {
                    // Only ScriptFailure is caught here; any other exception propagates.
                    fail(failure.message());
                }
            },
            Qt::QueuedConnection);
    }

    void fail(const std::string& message)
    {
        // The failure is recorded and the timer stopped first. Ending the program is then handed
        // to ui_.at_boundary rather than done from inside the step.
        failure_ = message;
        timer_.stop();
        ui_.at_boundary([this] { ui_.end_program(); });
    }

    void next_step()
    {
        // Each check below makes the player wait for a later pass instead of failing.
        if (!ui_.accepts_user_input()) return;  // a sound plays: no click reaches the program
        if (still_settling()) return;
        QWidget* modal = QApplication::activeModalWidget();
        if (modal && !modal->isVisible()) return;
        const platform::WindowId main = ui_.main_window();
        if (!modal && (main == platform::kNoWindow || !ui_.window_exists(main))) return;
        // A dialog whose create event asks something shows after the answer: its step comes first.
        if (QWidget* opening = unacknowledged_dialog()) {
            acknowledge(opening);
            return;
        }
        if (script_.done()) {
            fail("the script has ended, but the program " +
                 (modal ? "shows " + shown(modal) : std::string("waits in its event loop")));
            return;
        }
        // With no modal widget, a user step runs in the main loop. A box, prompt or file dialog
        // gets an answer. A template dialog seen for the first time takes a "dialog" step. An
        // acknowledged template dialog takes user steps inside it.
        if (!modal) {
            user_step(nullptr);
        } else if (!is_template_dialog(modal)) {
            answer(modal);
        } else if (std::find(acknowledged_.begin(), acknowledged_.end(), modal) == acknowledged_.end()) {
            acknowledge(modal);
        } else {
            user_step(modal);
        }
    }

    // Whether the window a step maximised, restored or minimised is still to take its new place.
    // A window of its own takes it when the window system answers, later than the step; a person
    // waits to see it change, and so does the player, up to a bound for a step that changes
    // nothing. The next step comes on a later pass than the change, after what the change queued
    // for the program (the move it is told of).
    bool still_settling()
    {
        if (!settling_) return false;
        // The window counts as placed once it is gone (the QPointer is null) or its geometry
        // differs from before the step.
        const bool placed = !settling_->window || settling_->window->geometry() != settling_->before;
        // With 400 passes, an unchanged window holds the player for 399 passes. Once placed or out
        // of passes, this pass still returns true, so the next step comes on a later pass.
        if (!placed && --settling_->passes_left > 0) return true;
        settling_.reset();
        return true;
    }

    QWidget* unacknowledged_dialog()
    {
        // Destroyed dialogs read as null through QPointer and are dropped here so they are not
        // compared again.
        std::erase_if(acknowledged_, [](const QPointer<QWidget>& w) { return w.isNull(); });
        // A template dialog that exists but is hidden and unacknowledged has been created and not
        // yet shown.
        for (QWidget* w : QApplication::topLevelWidgets())
            if (is_template_dialog(w) &&
                std::find(acknowledged_.begin(), acknowledged_.end(), w) == acknowledged_.end() && !w->isVisible())
                return w;
        return nullptr;
    }

    Step take(const std::string& verb, QWidget* modal)
    {
        const Step& step = script_.peek();
        if (step.verb != verb) throw ScriptFailure(describe(step) + " does not match: the program shows " + shown(modal));
        // Quoted arguments must equal the title exactly; unquoted ones are left to the caller.
        for (const Arg& arg : step.args)
            if (arg.quoted && arg.text != u(modal->windowTitle()))
                throw ScriptFailure(describe(step) + " expects the title " + in_quotes(arg.text) +
                                    ", but the program shows " + shown(modal));
        return script_.take();
    }

    void acknowledge(QWidget* dialog)
    {
        if (script_.done()) throw ScriptFailure("the script has ended, but the program shows " + shown(dialog));
        const Step step = take("dialog", dialog);
        // An unquoted argument must be the dialog's id, compared as text: "12" matches
        // "dialog-12", but "012" does not.
        for (const Arg& arg : step.args)
            if (!arg.quoted && (!arg.is_number() || q(arg.text) != dialog->objectName().mid(7)))
                throw ScriptFailure(describe(step) + " expects another dialog, but the program shows " + shown(dialog));
        acknowledged_.emplace_back(dialog);
    }

    // ---- Answers to boxes, prompts and file dialogs ----

    void answer(QWidget* modal)
    {
        const std::string kind = kind_of(modal);
        // Folders made or removed while a file dialog is open, as its user can; the dialog's
        // view follows the file system.
        while (qobject_cast<QFileDialog*>(modal) && !script_.done() &&
               (script_.peek().verb == "mkdir" || script_.peek().verb == "rmdir")) {
            const Step step = script_.take();
            const std::string folder = files_.resolve(step.args.front().text);
            if (step.verb == "mkdir")
                files_.create_directory(folder);
            else
                files_.remove_directory(folder);
        }
        if (script_.done()) throw ScriptFailure("the script has ended, but the program shows " + shown(modal));
        const Step step = take(kind, modal);
        if (kind == "note" || kind == "error") {
            // Notes and errors are answered with their OK button, whatever answer the step gives.
            press_labelled(modal, "ok", step);
        } else if (kind == "question" || kind == "message" || kind == "replace") {
            // The word "close" shuts the box through its close box instead of pressing a button.
            if (step.answer->is_word("close"))
                modal->close();
            else
                press_labelled(modal, plain_label(step.answer->text), step);
        } else if (auto* input = qobject_cast<QInputDialog*>(modal)) {
            // Rejecting ends the prompt's modal loop with no value.
            if (step.answer->is_word("cancel")) return input->reject();
            input->setTextValue(q(step.answer->text));
            input->accept();
        } else if (auto* chooser = qobject_cast<QFileDialog*>(modal)) {
            if (step.answer->is_word("cancel")) return chooser->reject();
            // Typed into the name field, as a person does: selectFile leaves a field with the focus alone.
            const QString path = q(files_.resolve(step.answer->text));
            chooser->selectFile(path);
            if (auto* name = chooser->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"))) name->setText(path);
            static_cast<QDialog*>(chooser)->accept();  // QFileDialog's own, through its base
        } else {
            throw ScriptFailure(describe(step) + ": the program shows " + shown(modal) + ", which the player cannot answer");
        }
    }

    void press_labelled(QWidget* box, const std::string& label, const Step& step)
    {
        // Labels go through plain_label, so a button "&Yes" matches the answer "yes"; the first
        // visible match is clicked.
        for (QAbstractButton* button : box->findChildren<QAbstractButton*>())
            if (button->isVisible() && plain_label(u(button->text())) == label) return button->click();
        throw ScriptFailure(describe(step) + " presses a button the program does not offer: the program shows " + shown(box));
    }

    // ---- The user's own steps ----

    // In the open dialog, or (dialog nullptr) in the main window's event loop.
    void user_step(QWidget* dialog)
    {
        const Step& next = script_.peek();
        // Steps that answer a modal widget are refused here, since nothing is asking.
        if (is_modal_verb(next.verb))
            throw ScriptFailure(describe(next) + " answers something the program did not ask: the program " +
                                (dialog ? "shows " + shown(dialog) + ", open and waiting for the user"
                                        : std::string("waits in its event loop")));
        const Step step = script_.take();
        const std::string& verb = step.verb;
        // Steps that belong to the main window call this to fail while a dialog is open.
        auto outside_dialogs = [&] {
            if (dialog) throw ScriptFailure(describe(step) + " cannot be done while " + shown(dialog) + " is open");
        };
        if (verb == "menu") {
            outside_dialogs();
            choose_menu(step);
        } else if (verb == "close") {
            // A close step with a title needs no open dialog; without one, it closes the open
            // dialog or else the main window.
            if (!step.args.empty()) outside_dialogs();
            QWidget* target = !step.args.empty() ? titled_window(step) : dialog ? dialog : main_frame();
            target->close();
        } else if (verb == "focus" && !dialog) {
            activate(titled_window(step));
        } else if (verb == "maximise" || verb == "restore" || verb == "minimise") {
            if (!step.args.empty()) outside_dialogs();
            QWidget* target = dialog ? dialog : !step.args.empty() ? titled_window(step) : active_document(step);
            // Dialogs have no minimise box, and they can be maximised or restored only if they
            // carry the maximise hint.
            if (dialog && (verb == "minimise" || !(dialog->windowFlags() & Qt::WindowMaximizeButtonHint)))
                throw ScriptFailure(describe(step) + ": " + shown(dialog) + " has no " + (verb == "minimise" ? "minimise" : "maximise") + " box");
            // Only top-level windows are watched while settling; an MDI subwindow is not a window,
            // so the next step does not wait for it.
            if (target->isWindow()) settling_ = Settling{target, target->geometry(), kMostSettlingPasses};
            if (verb == "maximise") target->showMaximized();
            if (verb == "restore") target->showNormal();
            if (verb == "minimise") target->showMinimized();
        } else if (verb == "resize") {
            outside_dialogs();
            resize_main(step);
        } else if (verb == "enter" || verb == "esc") {
            if (!dialog) throw ScriptFailure(describe(step) + ": keys go to a modal dialog, and none is open");
            // Keys go to the dialog's focused widget, or to the dialog itself when nothing inside
            // it has focus.
            QWidget* focus = dialog->focusWidget() ? dialog->focusWidget() : dialog;
            send_key(focus, verb == "enter" ? Qt::Key_Return : Qt::Key_Escape);
        } else if (verb == "type" || verb == "caret" || verb == "mark") {
            outside_dialogs();
            edit_text(step);
        } else if (verb == "dblclick" && step.args.empty()) {
            QWidget* client = dialog ? dialog : active_document(step)->widget();
            // The click lands at point (5, 5) in the client's own coordinates, and mapToGlobal
            // gives the matching screen point.
            const QPointF at(5, 5);
            QMouseEvent twice(QEvent::MouseButtonDblClick, at, client->mapToGlobal(at), Qt::LeftButton,
                              Qt::LeftButton, Qt::NoModifier);
            QApplication::sendEvent(client, &twice);
        } else if (verb == "paint") {
            throw ScriptFailure(describe(step) + ": Qt repaints by itself; the player cannot ask for a paint");
        } else {
            // Every other verb addresses a control of the dialog, or of the active document's
            // widget.
            control_step(step, dialog ? dialog : active_document(step)->widget());
        }
    }

    static void activate(QWidget* sub)
    {
        // Only subwindows inside an MDI area are activated; any other widget is left as it is.
        if (auto* frame = qobject_cast<QMdiSubWindow*>(sub))
            if (QMdiArea* area = frame->mdiArea()) area->setActiveSubWindow(frame);
    }

    std::vector<QMdiSubWindow*> documents() const
    {
        std::vector<QMdiSubWindow*> out;
        if (QMainWindow* frame = main_frame())
            for (QMdiSubWindow* sub : frame->findChildren<QMdiSubWindow*>())
                if (sub->isVisible() && sub->property("velk_window").isValid()) out.push_back(sub);
        return out;
    }

    // The document window with that title; the last opened when several have it.
    QMdiSubWindow* titled_window(const Step& step) const
    {
        QMdiSubWindow* found = nullptr;
        for (QMdiSubWindow* sub : documents())
            if (u(sub->windowTitle()) == step.args.front().text &&
                (!found || sub->property("velk_window").toInt() > found->property("velk_window").toInt()))
                found = sub;
        if (!found) throw ScriptFailure(describe(step) + ": no window has that title");
        return found;
    }

    QMdiSubWindow* active_document(const Step& step) const
    {
        const platform::WindowId active = ui_.focused_window();
        for (QMdiSubWindow* sub : documents())
            if (sub->property("velk_window").toInt() == active) return sub;
        throw ScriptFailure(describe(step) + ": no document window is active");
    }

    void choose_menu(const Step& step)
    {
        QMainWindow* frame = main_frame();
        if (!frame) throw ScriptFailure(describe(step) + ": no main window");
        std::vector<QAction*> actions;
        for (QMenuBar* row : frame->findChildren<QMenuBar*>())  // the bar may take several rows
            if (row->isVisible()) collect_actions(row->actions(), actions);
        const Arg& wanted = step.args.front();
        // The first match in bar order is taken. A numeric argument matches the item's data, so
        // "menu 100" picks command 100; otherwise the labels are compared through plain_label.
        for (QAction* action : actions) {
            const bool match = wanted.is_number() ? action->data().toInt() == wanted.number()
                                                  : plain_label(u(action->text())) == plain_label(wanted.text);
            if (!match) continue;
            // A greyed item fails the step instead of silently doing nothing.
            if (!action->isEnabled()) throw ScriptFailure(describe(step) + ": menu item " + u(action->text()) + " is greyed");
            action->trigger();
            return;
        }
        throw ScriptFailure(describe(step) + ": no such item in the menus");
    }

    // The main window's client area becomes width x height.
    void resize_main(const Step& step)
    {
        QMainWindow* frame = main_frame();
        auto* area = frame ? qobject_cast<QMdiArea*>(frame->centralWidget()) : nullptr;
        if (!area || !step.args[0].is_number() || !step.args[1].is_number())
            throw ScriptFailure(describe(step) + ": width and height are numbers, and the main window is up");
        const QSize wanted(step.args[0].number(), step.args[1].number());
        // The frame grows by the gap between the wanted and actual viewport sizes. For example, a
        // frame of 800x600 with a 780x500 viewport and a wanted size of 640x480 becomes 660x580.
        frame->resize(frame->size() + wanted - area->viewport()->size());
    }

    void edit_text(const Step& step)
    {
        auto* editor = qobject_cast<QPlainTextEdit*>(active_document(step)->widget());
        if (!editor) throw ScriptFailure(describe(step) + ": the active window is no text window");
        const platform::WindowId window = ui_.focused_window();
        if (step.verb == "type") {
            if (editor->isReadOnly()) throw ScriptFailure(describe(step) + ": the text is read-only");
            const QString typed = q(step.args.front().text);
            // "ab\ncd" is sent as "ab", then Return with "\r", then "cd". Each line's text goes as
            // one key event carrying the whole text, and an empty line sends only its Return.
            const QStringList lines = typed.split(QLatin1Char('\n'));
            for (qsizetype i = 0; i < lines.size(); ++i) {
                if (i > 0) send_key(editor, Qt::Key_Return, QStringLiteral("\r"));
                if (!lines[i].isEmpty()) send_key(editor, Qt::Key_unknown, lines[i]);
            }
        } else if (step.verb == "caret") {
            const Arg& at = step.args.front();
            // The word "end" maps to npos, and negative numbers clamp to 0.
            ui_.set_editor_caret(window, at.is_word("end") ? std::string::npos
                                                            : static_cast<std::size_t>(std::max(0, at.number())));
        } else {
            // Both numbers are clamped at 0 before the toolkit applies them to the focused window.
            ui_.editor_select(window, static_cast<std::size_t>(std::max(0, step.args[0].number())),
                              static_cast<std::size_t>(std::max(0, step.args[1].number())));
        }
    }

    // set, select, check, uncheck, press, dblclick, focus: on a control of the dialog or the
    // active window. The control takes the keyboard focus, as a click gives it.
    void control_step(const Step& step, QWidget* container)
    {
        if (!step.args.front().is_number()) throw ScriptFailure(describe(step) + ": a control id comes first");
        const int id = step.args.front().number();
        // The control is searched among all descendants by its "control-<id>" name.
        QWidget* widget = container->findChild<QWidget*>(QStringLiteral("control-%1").arg(id));
        if (!widget) throw ScriptFailure(describe(step) + ": the window has no control " + std::to_string(id));
        if (!widget->isEnabled()) throw ScriptFailure(describe(step) + ": control " + std::to_string(id) + " is disabled");
        // Focus comes before the action, with the tab reason for a focus step and the mouse reason
        // otherwise, as a click would give it.
        widget->setFocus(step.verb == "focus" ? Qt::TabFocusReason : Qt::MouseFocusReason);
        const std::string& verb = step.verb;
        if (verb == "focus") return;
        if (verb == "set") return set_text(step, widget);
        if (verb == "select") return select(step, widget);
        if (verb == "check" || verb == "uncheck") {
            auto* button = qobject_cast<QAbstractButton*>(widget);
            if (!button || !button->isCheckable()) throw ScriptFailure(describe(step) + ": not a radio button or check box");
            const bool wanted = verb == "check";
            // A click never unchecks a radio button, so unchecking one is refused.
            if (!wanted && qobject_cast<QRadioButton*>(button))
                throw ScriptFailure(describe(step) + ": a radio button (check another one instead)");
            // When the state already matches, a click would toggle it away. Emitting clicked
            // instead lets the program hear the click while the state stays as wanted.
            if (button->isChecked() != wanted)
                button->click();
            else
                emit button->clicked(wanted);
            return;
        }
        if (verb == "press") {
            auto* button = qobject_cast<QPushButton*>(widget);
            if (!button) throw ScriptFailure(describe(step) + ": not a push button");
            return button->click();
        }
        if (verb == "dblclick") {
            auto* list = qobject_cast<QListWidget*>(widget);
            if (!list) throw ScriptFailure(describe(step) + ": not a list box");
            // select may emit signals that lead the program to delete the list, so it is held
            // through QPointer.
            const QPointer<QListWidget> alive = list;
            // Items named in the step are selected first. Then the double click is reported on the
            // current item, if the list still exists and shows.
            if (step.args.size() > 1) select(step, widget);
            if (alive && alive->isVisible() && alive->currentItem()) emit alive->itemDoubleClicked(alive->currentItem());
            return;
        }
        throw ScriptFailure(describe(step) + " is no step the user can take here");
    }

    void set_text(const Step& step, QWidget* widget)
    {
        const QString text = q(step.args[1].text);
        if (auto* field = qobject_cast<QLineEdit*>(widget)) {
            if (field->isReadOnly()) throw ScriptFailure(describe(step) + ": the field is read-only");
            // Selecting all before the insert replaces the whole text in a single edit.
            field->selectAll();
            field->insert(text);  // as typed: the field reports the edit
            return;
        }
        if (auto* area = qobject_cast<QPlainTextEdit*>(widget)) {
            if (area->isReadOnly()) throw ScriptFailure(describe(step) + ": the field is read-only");
            area->setPlainText(text);
            return;
        }
        throw ScriptFailure(describe(step) + ": not an edit field");
    }

    // The items named from the second argument on become the selection, reported once.
    void select(const Step& step, QWidget* widget)
    {
        auto* list = qobject_cast<QListWidget*>(widget);
        auto* combo = qobject_cast<QComboBox*>(widget);
        if (!list && !combo) throw ScriptFailure(describe(step) + ": not a list");
        std::vector<std::string> items;
        for (int i = 0; i < (list ? list->count() : combo->count()); ++i)
            items.push_back(u(list ? list->item(i)->text() : combo->itemText(i)));
        std::vector<int> chosen;
        for (std::size_t i = 1; i < step.args.size(); ++i) {
            const Arg& a = step.args[i];
            // A number is an index; a text finds the first item with exactly that text. With items
            // "a" and "b", "b" gives 1 and 5 fails. An item named "3" is reachable only by its
            // index.
            int at = a.is_number() ? a.number() : -1;
            if (!a.is_number())
                if (const auto it = std::find(items.begin(), items.end(), a.text); it != items.end())
                    at = static_cast<int>(it - items.begin());
            if (at < 0 || at >= static_cast<int>(items.size()))
                throw ScriptFailure(describe(step) + ": the list holds no item " + in_quotes(a.text));
            chosen.push_back(at);
        }
        if (combo) {
            if (chosen.size() != 1) throw ScriptFailure(describe(step) + ": a drop-down list takes one item");
            {
                // Signals are blocked while the index changes, so only the activated signal
                // emitted below reports the choice, and it does so once.
                const QSignalBlocker quiet(combo);
                combo->setCurrentIndex(chosen.front());
            }
            emit combo->activated(chosen.front());
            return;
        }
        // More than one item is allowed only in a MultiSelection list.
        if (list->selectionMode() != QAbstractItemView::MultiSelection && chosen.size() > 1)
            throw ScriptFailure(describe(step) + ": the list takes one item");
        {
            // Blocking keeps clearSelection and each setSelected call from reporting on their own.
            // NoUpdate moves the current item without touching the selection.
            const QSignalBlocker quiet(list);
            list->clearSelection();
            for (const int at : chosen) list->item(at)->setSelected(true);
            if (!chosen.empty()) list->setCurrentItem(list->item(chosen.front()), QItemSelectionModel::NoUpdate);
        }
        emit list->itemSelectionChanged();
    }

    platform::QtToolkit& ui_;
    Script script_;
    files::Files files_;
    QTimer timer_;
    // Whether a step is queued and has not yet run.
    bool queued_ = false;
    // A window whose state a step changed, its place before the step, and how many more passes
    // the player waits for its new place (at 5 ms a pass, about two seconds).
    struct Settling {
        QPointer<QWidget> window;
        QRect before;
        int passes_left;
    };
    static constexpr int kMostSettlingPasses = 400;
    std::optional<Settling> settling_;
    std::optional<std::string> failure_;
    // Template dialogs whose "dialog" step has been taken, held weakly so that destroyed ones read
    // as null.
    std::vector<QPointer<QWidget>> acknowledged_;
};

QtUser::QtUser(platform::QtToolkit& ui, Script script, std::string working_dir)
    : player_(std::make_unique<Player>(ui, std::move(script), std::move(working_dir)))
{
}

// Defined here, where Player is complete, as unique_ptr needs for the destructor.
QtUser::~QtUser() = default;

std::optional<std::string> QtUser::failure() const { return player_->failure(); }

void QtUser::check_finished() const { player_->check_finished(); }

}  // namespace velk_test
