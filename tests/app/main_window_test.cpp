// The main window's own behaviour below the scenarios: the full menu-state vector after each
// event, the dispatch table against the menu, writes and the line bound of the auxiliary window,
// the help file and the shell's numbered errors.
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <gtest/gtest.h>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "app/main_menu.h"
#include "app/menu_commands.h"
#include "app/menu_states.h"
#include "app/shell_calls.h"
#include "app/start.h"
#include "app/task_win.h"
#include "kb/context.h"
#include "platform/headless/headless_toolkit.h"

namespace {

namespace fs = std::filesystem;
using kb::MenuEvent;
using platform::Event;
using platform::EventKind;
using platform::headless::HeadlessOptions;
using platform::headless::HeadlessToolkit;
using platform::headless::Script;

// Substring test used on transcripts and on error texts.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Collects the ids of the main menu in menu order, skipping entries whose id is 0. The result is
// the set of items the menu-state tests check and the dispatch test compares with the command
// table.
std::vector<int> main_menu_items()
{
    std::vector<int> items;
    for (const platform::MenuItem& m : app::main_menu().items)
        if (m.id != 0) items.push_back(m.id);
    return items;
}

// A program in a fresh temporary folder whose main window runs `handler` (by default the
// program's own) with the main menu, the user doing what `script` says.
class MainWindowTest : public ::testing::Test {
protected:
    // mkdtemp replaces the trailing XXXXXX in place, so the writable buffer then holds the created
    // folder's name. fs::canonical gives an absolute path with symlinks resolved. ASSERT_NE stops
    // the test here if no folder could be made.
    void SetUp() override
    {
        std::string pattern = (fs::temp_directory_path() / "velk-main-window-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        dir_ = fs::canonical(pattern);
    }
    void TearDown() override
    {
        // The error_code overload keeps a failed removal from throwing out of TearDown.
        std::error_code ignored;
        fs::remove_all(dir_, ignored);
    }

    // Each call builds a fresh toolkit from `script` and a fresh context bound to it, so ui_ must
    // exist before ctx_. The handler lambda reads ctx_ when an event arrives, not when it is
    // built. After the window run ends, check_script_finished runs on the toolkit.
    void run(const std::string& script, const std::function<bool(kb::Context&, const Event&)>& handler)
    {
        HeadlessOptions options;
        options.working_dir = dir_.string();
        ui_ = std::make_unique<HeadlessToolkit>(Script::parse(script), options);
        ctx_ = std::make_unique<kb::Context>(*ui_, dir_.string());
        app::MenuStates menu_states(*ui_);
        // menu_states is local to run, so the context holds its address only while the window
        // runs.
        ctx_->events = &menu_states;
        platform::TaskWindowDesc desc;
        desc.class_name = app::kMainWindowClass;
        desc.title = app::kMainWindowTitle;
        desc.menu = app::main_menu();
        desc.handler = [this, handler](const Event& e) { return handler(*ctx_, e); };
        ui_->run_task_window(desc);
        // Cleared before menu_states is destroyed, because ctx_ outlives run and must not keep a
        // dangling pointer.
        ctx_->events = nullptr;
        ui_->check_script_finished();
    }

    // Asks the current toolkit about each menu item, so it is valid only once run has created ui_;
    // handlers call it during the run.
    std::set<int> enabled_items() const
    {
        std::set<int> out;
        for (int item : main_menu_items())
            if (ui_->menu_item_enabled(item)) out.insert(item);
        return out;
    }

    // Temporary folder that is also the toolkit's working directory; each run replaces ui_ and
    // ctx_ and keeps them afterwards so tests can read the transcript and auxiliary lines.
    fs::path dir_;
    std::unique_ptr<HeadlessToolkit> ui_;
    std::unique_ptr<kb::Context> ctx_;
};

// ---- Menu states ----------------------------------------------------------------------------

const std::set<int> kIntroItems = {10064, 10070, 10071, 10072, 10087, 10088, 10089, 10097, 10098, 10099, 10107,
                                   10108, 10109, 10115, 10116, 10117, 10120, 10121, 10126, 10127, 10128, 10131,
                                   10132, 10136, 10137, 10138, 10141, 10142, 10151, 10152, 10153, 10154, 10155,
                                   10156, 10157, 10158, 10161, 10162, 10167, 10168, 10169, 10170};

TEST_F(MainWindowTest, FullMenuStateAfterEachEvent)
{
    // Each step: the event, the items it newly enables, the items it greys.
    struct Step {
        MenuEvent event;
        std::set<int> enabled;
        std::set<int> greyed;
    };
    const std::set<int> models = {10080, 10081, 10082, 10083, 10084, 10085, 10086};
    const std::set<int> exact = {10095, 10096, 10147, 10148, 10149};
    const std::set<int> uncertain = {10105, 10106};
    const std::set<int> advice = {10114, 10118, 10119, 10122};
    const std::set<int> graphics = {10125, 10129, 10130};
    const std::set<int> sounds = {10135, 10139, 10140};
    const std::set<int> uses_of_models = {10164, 10165, 10093, 10103, 10113};
    // KnowledgeBaseCleared greys 10065 and every item of the six kinds of base, but not
    // uses_of_models, 10100, 10101, 10110 or 10111.
    std::set<int> cleared = {10065};
    for (const std::set<int>* kind : {&models, &exact, &uncertain, &advice, &graphics, &sounds})
        cleared.insert(kind->begin(), kind->end());
    // The order matters: each step's expectation is checked against the state left by all earlier
    // steps. The first KnowledgeBaseCleared has an empty step even though its table row has
    // changes, because those items are already grey at that point.
    const std::vector<Step> steps = {
        {MenuEvent::IntroClosed, kIntroItems, {}},
        {MenuEvent::KnowledgeBaseCleared, {}, {}},  // nothing was offered yet
        {MenuEvent::RuleBaseLoaded,
         {10065, 10067, 10068, 10069, 10145, 10146, 10077, 10093, 10103, 10113, 10124, 10134, 10164, 10165, 10160},
         {}},
        {MenuEvent::ExactConstraintBaseLoaded, {10096, 10095, 10147, 10148, 10149, 10100, 10101}, {}},
        {MenuEvent::RedundantRulesFound, {10075}, {10100, 10101}},
        {MenuEvent::ModelBaseLoaded, models, {}},
        {MenuEvent::ModelContradictionFound, {10090}, {}},
        {MenuEvent::ModelBaseWithdrawn, {}, models},
        {MenuEvent::ModelBaseRefused, {}, uses_of_models},
        {MenuEvent::RuleBaseKept, uses_of_models, {}},
        {MenuEvent::EditorClosedByCloseBox, {}, {10067, 10068, 10069, 10095, 10096}},
        {MenuEvent::ImportReviewConfirmed, {}, {10065}},
        {MenuEvent::RuleBaseWithdrawn, {}, {10145, 10146, 10077, 10093, 10103, 10113, 10124, 10134, 10164, 10165, 10160}},
        {MenuEvent::RuleBaseLoaded,
         {10065, 10067, 10068, 10069, 10145, 10146, 10077, 10093, 10103, 10113, 10124, 10134, 10164, 10165, 10160},
         {}},
        {MenuEvent::ExactConstraintBaseLoaded, {10095, 10096, 10100, 10101}, {}},
        {MenuEvent::ModelBaseLoaded, models, {}},
        {MenuEvent::UncertainConstraintBaseLoaded, {10105, 10106, 10110, 10111}, {}},
        {MenuEvent::AdviceBaseLoaded, advice, {}},
        {MenuEvent::GraphicsBaseLoaded, graphics, {}},
        {MenuEvent::SoundBaseLoaded, sounds, {}},
        {MenuEvent::KnowledgeBaseCleared, {}, cleared},
        {MenuEvent::ExternalContradictionFound, {10073}, {}},
        {MenuEvent::InternalContradictionFound, {10074}, {}},
        {MenuEvent::ModelRuleContradictionFound, {10091}, {}},
        {MenuEvent::UncertainJointContradictionFound, {}, {}},
        {MenuEvent::UncertainJointRedundancyFound, {}, {}},
        {MenuEvent::ExactJointContradictionFound, {}, {}},
        {MenuEvent::ExactJointRedundancyFound, {}, {}},
        {MenuEvent::ExactConstraintBaseLoaded, exact, {}},
        {MenuEvent::ExactConstraintBaseWithdrawn, {}, exact},
        {MenuEvent::UncertainConstraintBaseLoaded, uncertain, {}},
        {MenuEvent::UncertainConstraintBaseWithdrawn, {}, uncertain},
        {MenuEvent::AdviceBaseLoaded, advice, {}},
        {MenuEvent::AdviceBaseWithdrawn, {}, advice},
        {MenuEvent::GraphicsBaseLoaded, graphics, {}},
        {MenuEvent::GraphicsBaseWithdrawn, {}, graphics},
        {MenuEvent::SoundBaseLoaded, sounds, {}},
        {MenuEvent::SoundBaseWithdrawn, {}, sounds},
        {MenuEvent::RuleBaseLoaded, {10065}, {}},
        {MenuEvent::ModelBaseLoaded, models, {}},
        {MenuEvent::ExactConstraintBaseLoaded, exact, {}},
        {MenuEvent::UncertainConstraintBaseLoaded, uncertain, {}},
        {MenuEvent::AdviceBaseLoaded, advice, {}},
        {MenuEvent::GraphicsBaseLoaded, graphics, {}},
        {MenuEvent::SoundBaseLoaded, sounds, {}},
    };
    // One snapshot before any event, then one after each step.
    std::vector<std::set<int>> seen;
    run("close\n", [&](kb::Context& ctx, const Event& e) {
        // Events are applied only on Create, so the window and its menu exist. Every other event
        // is left unhandled, and the script's close ends the window.
        if (e.kind != EventKind::Create) return false;
        seen.push_back(enabled_items());
        for (const Step& step : steps) {
            app::apply_menu_event(ctx.ui, step.event);
            seen.push_back(enabled_items());
        }
        return true;
    });
    // steps.size()+1 because of the initial snapshot. ASSERT stops the indexing below from running
    // past the end.
    ASSERT_EQ(seen.size(), steps.size() + 1);
    EXPECT_TRUE(seen[0].empty()) << "every item starts greyed";
    std::set<int> expected;
    for (std::size_t i = 0; i < steps.size(); ++i) {
        // erase returning 1 proves the item was enabled before this step, and insert's second
        // proves it was grey. A step that lists an unchanged item therefore fails instead of
        // passing silently. For example, step 4 greys 10100 and 10101, which step 3 enabled.
        for (int item : steps[i].greyed) ASSERT_EQ(expected.erase(item), 1u) << "step " << i << " greys " << item;
        for (int item : steps[i].enabled) ASSERT_TRUE(expected.insert(item).second) << "step " << i << " " << item;
        EXPECT_EQ(seen[i + 1], expected) << "after step " << i;
    }
    // Every command of the menu can be reached by some course of events.
    EXPECT_EQ(expected.size(), main_menu_items().size());
}

// The expected transcript shows RedundantRulesFound's own row: it enables 10075, greys 10101 and
// 10100, then enables 10067 to 10124. In the full-state test those last items were already enabled
// by RuleBaseLoaded, so only 10075 counted as new there. The row's first enabling continues the
// line left by the previous event.
TEST_F(MainWindowTest, RedundancyFindingGreysTheJointItemsBetweenItsEnablings)
{
    run("close\n", [&](kb::Context& ctx, const Event& e) {
        if (e.kind != EventKind::Create) return false;
        app::apply_menu_event(ctx.ui, MenuEvent::ExactConstraintBaseLoaded);
        app::apply_menu_event(ctx.ui, MenuEvent::RedundantRulesFound);
        return true;
    });
    // Successive enablings share a transcript line.
    EXPECT_TRUE(contains(ui_->transcript(), "menu enabled: 10096 10095 10147 10148 10149 10100 10101 10075\n"
                                            "menu greyed: 10101 10100\n"
                                            "menu enabled: 10067 10068 10069 10077 10093 10113 10124\n"));
}

TEST_F(MainWindowTest, ItemsTheMenuDoesNotHaveAreIgnored)
{
    run("close\n", [&](kb::Context& ctx, const Event& e) {
        if (e.kind != EventKind::Create) return false;
        // Only 10064 is on the menu. 10143 and 99999 are skipped without error and do not disturb
        // it.
        app::set_menu_items(ctx.ui, {10143, 10064, 99999}, true);
        EXPECT_EQ(enabled_items(), std::set<int>{10064});
        return true;
    });
}

TEST(MenuStateTableTest, EveryRowNamesItemsOfTheMenuAndEveryEventHasOneRow)
{
    const std::vector<int> items = main_menu_items();
    std::set<MenuEvent> events;
    for (const app::MenuStateRow& row : app::menu_state_table()) {
        // insert returning false means a second row for the same event.
        EXPECT_TRUE(events.insert(row.event).second) << "two rows for event " << static_cast<int>(row.event);
        EXPECT_FALSE(row.changes.empty());
        for (const app::MenuChange& change : row.changes)
            EXPECT_NE(std::find(items.begin(), items.end(), change.item), items.end())
                << "item " << change.item << " is not on the menu";
    }
    // With no duplicates, equal counts mean every event has exactly one row.
    EXPECT_EQ(events.size(), static_cast<std::size_t>(kb::kMenuEventCount));
    // 42 is the number of ids in kIntroItems, which the first step of the full-state test expects
    // IntroClosed to enable.
    EXPECT_EQ(app::menu_state_row(MenuEvent::IntroClosed).changes.size(), 42u);
}

// ---- Dispatch ------------------------------------------------------------------------------------

TEST(MenuDispatchTest, EveryMenuItemHasExactlyOneCommand)
{
    std::vector<int> commands = app::menu_command_items();
    std::vector<int> items = main_menu_items();
    // Sorting both lets adjacent_find detect a duplicate command id. Equality then means commands
    // and menu items match one to one.
    std::sort(commands.begin(), commands.end());
    std::sort(items.begin(), items.end());
    EXPECT_EQ(std::adjacent_find(commands.begin(), commands.end()), commands.end()) << "an item with two commands";
    EXPECT_EQ(commands, items);
}

TEST_F(MainWindowTest, UnknownKindOfTheLoadOptionFailsSilently)
{
    run("close\n", [&](kb::Context& ctx, const Event& e) {
        if (e.kind != EventKind::Create) return false;
        // The snapshot shows that the call writes nothing, including no note or dialog.
        const std::string before = ui_->transcript();
        EXPECT_FALSE(app::opcja_z_menu_glownego(ctx, 6));
        EXPECT_EQ(ui_->transcript(), before);
        return true;
    });
}

// ---- The auxiliary window --------------------------------------------------------------------------

TEST_F(MainWindowTest, AuxWindowOpensWithTheIntrosCloseAndKeepsTheLast100Lines)
{
    std::vector<std::string> before_intro_closed;
    std::vector<std::string> lines;
    std::vector<std::string> after_renewal;
    run("note \"Uwaga\"\n"  // no intro picture in the folder
        "close \"Witamy w \"\nmenu 10168\nnote\nmenu 10167\nclose\nmessage -> Tak\n",
        [&](kb::Context& ctx, const Event& e) {
            if (e.kind == EventKind::Create) {
                // The program's own handler takes Create, and the script answers its "Uwaga" note.
                // The write that follows comes before the auxiliary window exists, so it appears
                // only as an "aux (no window)" transcript line.
                const bool handled = app::task_win_eh(ctx, e);
                ctx.ui.write("przed oknem\n");  // no auxiliary window yet: lost
                before_intro_closed = ui_->aux_lines();
                return handled;
            }
            if (e.kind == EventKind::Menu && e.id == 10168) {
                for (int i = 1; i <= 150; ++i) ctx.ui.write("linia " + std::to_string(i) + "\n");
                ctx.ui.write("niedokończona");
                // Captured before the program's handler sees 10168.
                lines = ui_->aux_lines();
            }
            const bool handled = app::task_win_eh(ctx, e);
            // Read after the program's handler has processed 10167.
            if (e.kind == EventKind::Menu && e.id == 10167) after_renewal = ui_->aux_lines();
            return handled;
        });
    EXPECT_TRUE(before_intro_closed.empty());
    EXPECT_TRUE(contains(ui_->transcript(), "aux (no window): przed oknem\n"));
    ASSERT_EQ(lines.size(), 100u);
    EXPECT_EQ(lines.front(), "linia 52");  // 99 finished lines and the unfinished one
    EXPECT_EQ(lines.back(), "niedokończona");
    EXPECT_TRUE(after_renewal.empty()) << "10167 replaces the window by an empty one";
}

// ---- Shell calls ---------------------------------------------------------------------------------

TEST(ShellCallsTest, ResultsBelow32RaiseTheErrorOfThatNumber)
{
    struct Case {
        long long result;
        int number;  // -1: success
    };
    // The cases cover the boundary values: 0 and 31 raise errors of the same number, 32 and 42
    // pass, and the negative -5 raises number 0.
    for (const Case c : {Case{0, 0}, Case{2, 2}, Case{31, 31}, Case{32, -1}, Case{42, -1}, Case{-5, 0}}) {
        if (c.number < 0) {
            EXPECT_NO_THROW(app::check_hinstance(c.result, "velk_QZ.chm")) << c.result;
            continue;
        }
        // Only NumberedRunTimeError is caught, so any other exception escapes and fails the test.
        // If nothing is thrown, ADD_FAILURE records it.
        try {
            app::check_hinstance(c.result, "velk_QZ.chm");
            ADD_FAILURE() << c.result << " raised nothing";
        } catch (const app::NumberedRunTimeError& error) {
            EXPECT_EQ(error.number(), c.number);
            EXPECT_TRUE(contains(error.what(), "velk_QZ.chm"));
        }
    }
}

// The help file is looked for in the program's current directory, the one every load moves to
// the folder of its base, whatever the case of its name on disk.
TEST_F(MainWindowTest, HelpLooksForItsFileInTheCurrentDirectory)
{
    // The file on disk is VELK_qz.CHM while the program asks for velk_QZ.chm, so the lookup must
    // ignore case. The shell is given the name as it is on disk.
    fs::create_directory(dir_ / "BAZY");
    std::ofstream(dir_ / "BAZY" / "VELK_qz.CHM") << "pomoc\n";
    std::vector<bool> results;
    run("note \"Pomoc\"\nclose\n", [&](kb::Context& ctx, const Event& e) {
        if (e.kind != EventKind::Create) return false;
        // The start folder holds no help file, so this call returns false after the "Pomoc" note.
        results.push_back(app::polecenie_menu(ctx, 10169));  // the start folder holds no help file
        // Moving the current directory, as a load would, is what makes the second call find the
        // file.
        ctx.files.set_current_dir((dir_ / "BAZY").string());
        results.push_back(app::polecenie_menu(ctx, 10169));
        return true;
    });
    EXPECT_EQ(results, (std::vector<bool>{false, true}));
    EXPECT_TRUE(contains(ui_->transcript(), "note \"Pomoc\": \"Brak pliku pomocy velk_QZ.chm w katalogu <dir>.\"\n"));
    // The shell result 42 is at least 32, so check_hinstance accepts it and the call returns true.
    EXPECT_TRUE(contains(ui_->transcript(), "shell open \"BAZY/VELK_qz.CHM\" maximised -> 42\n"));
}

}  // namespace
