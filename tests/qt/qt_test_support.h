// What the Qt tests share: the user played by timers that act on the modal widget that comes up,
// the widgets of the main window, and a fixture that runs a toy program in a scratch folder on
// Qt's offscreen platform.
#pragma once

#include <QString>
#include <filesystem>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>

#include "platform/qt/qt_toolkit.h"

class QAction;
class QMainWindow;
class QWidget;

namespace velk_test {

QString qs(const std::string& s);

// Acts once on the next modal widget that shows (other than `not_this`), from the event loop of
// whatever modal call is waiting.
void on_next_modal(std::function<void(QWidget*)> act, const QWidget* not_this = nullptr);
void click(QWidget* parent, const QString& text);
void click_control(QWidget* dialog, int id);
void press_key(QWidget* target, Qt::Key key, const QString& text = {});
// The program's main window while it shows; null otherwise.
QMainWindow* main_frame();
// The items right on the menu bar, row after row (the bar takes as many rows as its width needs).
std::vector<QAction*> bar_actions(QMainWindow* frame);

class QtProgramTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Runs the program with a toy menu; once the main window shows, item 100 is chosen and its
    // handler runs `body`; then the main window's close box ends the program.
    void run_program(const std::function<void()>& body);
    // Chooses the item of the main window's menu bar with that text.
    static void choose(const QString& text);

    std::filesystem::path dir_;
    std::unique_ptr<platform::QtToolkit> ui_;
};

}  // namespace velk_test
