// The editor window and the file commands below the scenarios: what reaches the disk byte for
// byte, which window saves which file, and the cases where the user's edits or the loaded base
// could be lost: each is shown to keep them.
#include <gtest/gtest.h>

#include <filesystem>

#include "../kb/kb_harness.h"
#include "app/file_commands.h"
#include "kb/bazy.h"
#include "platform/toolkit.h"
#include "windows/edycja.h"
#include "windows/editor_windows.h"

namespace app {
namespace {

using platform::Event;
using platform::EventKind;
using platform::WindowId;

// Substring search: true when `part` occurs anywhere in `text`, so an empty `part` is found in any
// text.
bool contains(const std::string& text, const std::string& part) { return text.find(part) != std::string::npos; }

// Fixture over the knowledge-base harness that drives the headless toolkit from a script. It opens
// editors, sends menu commands straight to one window, and loads a minimal rule base so a test can
// tell whether that base was forgotten.
class FileCommandsTest : public kb::testing::KbHarness {
protected:
    void SetUp() override
    {
        KbHarness::SetUp();
        // Tests write their bases under BAZY and point save and open dialogs there. BRAK is never
        // made, which is how the failed-save test gets a folder that does not exist.
        std::filesystem::create_directories(dir_ / "BAZY");
    }

    // Runs the body in the main window with the user answering from the script; a script step
    // that does not fit fails the test with the transcript.
    void play(const std::string& script, const std::function<void()>& body)
    {
        // The script must be started before the body runs, because every dialog and question the
        // body raises takes the next script step.
        start(script);
        try {
            in_main_window(body);
            // Checked after the body so that script steps left unused fail the test as surely as a
            // step that does not fit.
            ui().check_script_finished();
        } catch (const platform::headless::ScriptFailure& failure) {
            // Reported with ADD_FAILURE instead of rethrown. A looping test therefore goes on to
            // its next case, and the transcript shows what the user saw up to the mismatch.
            ADD_FAILURE() << failure.message() << "\n" << transcript();
        }
    }

    WindowId open_editor(const std::string& name)
    {
        // The editor is given its file through `pamietana_nazwa`, so the name has to be added
        // before the window is created. In the scripts, each opening is matched by a question
        // answered "&Nie".
        ctx().db.dane.pamietana_nazwa.add_last(path(name));
        return windows::win_edycja_Create(ctx(), ctx().ui.main_window());
    }
    // Sends the menu item to this window directly rather than through focus. The Zapisz test
    // relies on this to show that the window receiving the command is the one saved.
    void menu(WindowId window, int item) { ctx().ui.send_event(window, Event{EventKind::Menu, window, item, platform::Notification::None, {}}); }

    // A rule base loaded from the file: its names and one rule.
    void load_rules_from(const std::string& name)
    {
        ctx().db.stan.nazwa_re.set(name);
        ctx().db.stan.nazwa_re_pelna.set(path(name));
        // A single rule with the two names is enough for `rules_loaded`. That check is true only
        // while the short name is set and at least one rule remains, so forgetting either makes it
        // false.
        ctx().db.baza_regul.regula.add_last(kb::Regula{1, "w", {"a"}, 1, "0.9"});
    }
    bool rules_loaded() { return !ctx().db.stan.nazwa_re.empty() && !ctx().db.baza_regul.regula.empty(); }
};

// ---- The editor window ----------------------------------------------------------------------------

TEST_F(FileCommandsTest, SavedTextIsTheWindowsTextWithCrLfInTheEncodingItWasReadIn)
{
    // Each case pairs the bytes on disk before opening with the bytes expected after saving the
    // unchanged text.
    const struct {
        const char* on_disk;
        const char* saved;
    } cases[] = {
        {"a(\"x\")\r\nb(\"y\")\r\n", "a(\"x\")\r\nb(\"y\")\r\n"},  // CR LF kept byte for byte
        {"a(\"x\")\nb(\"y\")", "a(\"x\")\r\nb(\"y\")"},            // bare LF becomes CR LF
        {"x\ry\r\n", "xy\r\n"},                                    // a stray CR is lost
        {"", ""},                                                  // empty stays empty
        {"regu\xb3" "a\r\n", "regu\xb3" "a\r\n"},                  // CP1250 stays CP1250
        {"regu\xc5\x82" "a\r\n", "regu\xc5\x82" "a\r\n"},          // UTF-8 stays UTF-8
        {"\xEF\xBB\xBF" "regu\xc5\x82" "a\r\n", "\xEF\xBB\xBF" "regu\xc5\x82" "a\r\n"},  // its byte-order mark too
        {"\xEF\xBB\xBF" "a\r\n", "\xEF\xBB\xBF" "a\r\n"},                          // before ASCII alone
    };
    for (const auto& c : cases) {
        write_file("BAZY/REa.BQZ", c.on_disk);
        // Zapisz also closes the editor, as the focus test shows, so each case opens a fresh
        // window. The "Uwaga!" note follows each successful save.
        play("question -> \"&Nie\"\nnote \"Uwaga!\"\n", [&] { menu(open_editor("BAZY/REa.BQZ"), windows::kZapisz); });
        EXPECT_EQ(read_file("BAZY/REa.BQZ"), c.saved) << c.on_disk;
    }
}

TEST_F(FileCommandsTest, AByteOrderMarkGoesWithTheTextEveryWayOfSaving)
{
    // A UTF-8 file read with its mark is written with it, changed or not, under its own name or
    // another ("Zapisz jako"), and when the end of the program saves it.
    write_file("BAZY/REa.BQZ", "\xEF\xBB\xBF" "a\r\n");
    write_file("BAZY/REb.BQZ", "\xEF\xBB\xBF" "b\r\n");
    // Script order: opening a, then the Zapisz jako dialog naming REnowa and its note, then
    // opening b, then the end-of-program question about b answered "&TAK" with its note.
    play("question -> \"&Nie\"\nsave -> BAZY/REnowa.BQZ\nnote \"Uwaga!\"\n"
         "question -> \"&Nie\"\nquestion \"Zapis pliku\" -> \"&TAK\"\nnote \"Uwaga!\"\n",
         [&] {
             const WindowId a = open_editor("BAZY/REa.BQZ");
             // Text set with a bare LF, so the expected output shows both that LF became CR LF and
             // that the mark was kept.
             ctx().ui.set_editor_text(a, "gorączka\n");
             // Saving under another name leaves the original file as it was read.
             menu(a, windows::kZapiszJako);
             const WindowId b = open_editor("BAZY/REb.BQZ");
             // The TextChanged notification is what marks b as modified. The end-of-program check
             // asks only about editors marked this way, as the later test shows for REb.
             ctx().ui.send_event(b, Event{EventKind::Control, b, 0, platform::Notification::TextChanged, {}});
             ctx().ui.set_editor_text(b, "kaszel\n");
             // True means the program may end, here after b was saved on "&TAK".
             EXPECT_TRUE(windows::ask_about_modified_editors(ctx()));
         });
    EXPECT_EQ(read_file("BAZY/REnowa.BQZ"), "\xEF\xBB\xBF" "gorączka\r\n");
    EXPECT_EQ(read_file("BAZY/REa.BQZ"), "\xEF\xBB\xBF" "a\r\n");
    EXPECT_EQ(read_file("BAZY/REb.BQZ"), "\xEF\xBB\xBF" "kaszel\r\n");
}

TEST_F(FileCommandsTest, ZapiszSavesTheWindowThatGotTheCommandNotTheFocusedOne)
{
    write_file("BAZY/REa.BQZ", "a\r\n");
    write_file("BAZY/REb.BQZ", "b\r\n");
    play("question -> \"&Nie\"\nquestion -> \"&Nie\"\nnote \"Uwaga!\"\n", [&] {
        const WindowId a = open_editor("BAZY/REa.BQZ");
        const WindowId b = open_editor("BAZY/REb.BQZ");
        ctx().ui.set_editor_text(a, "zmienione a\n");
        ctx().ui.set_editor_text(b, "zmienione b\n");
        // a is focused, but the command goes to b. Only b is saved and closed, and a keeps its
        // window and its file.
        ctx().ui.activate_window(a);
        menu(b, windows::kZapisz);
        EXPECT_FALSE(ctx().ui.window_exists(b));
        EXPECT_TRUE(ctx().ui.window_exists(a));
    });
    EXPECT_EQ(read_file("BAZY/REa.BQZ"), "a\r\n");
    EXPECT_EQ(read_file("BAZY/REb.BQZ"), "zmienione b\r\n");
}

TEST_F(FileCommandsTest, AFileThatCannotBeReadOpensNoEditor)
{
    play("", [&] {
        // The missing file throws before any window is registered: nothing is added to
        // `dla_zapisu`, no text window appears in the transcript, and the file is not created.
        EXPECT_THROW(open_editor("BAZY/REbrak.BQZ"), files::FileError);
        EXPECT_TRUE(ctx().db.edycja.dla_zapisu.empty());
    });
    EXPECT_FALSE(contains(transcript(), "text window"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "BAZY/REbrak.BQZ"));
}

TEST_F(FileCommandsTest, AFailedSaveKeepsTheWindowItsTextAndItsFile)
{
    write_file("BAZY/REa.BQZ", "a\r\n");
    // The save dialog names a file in the missing BRAK folder. The "error" step is the error box
    // that the save failure raises.
    play("question -> \"&Nie\"\nsave -> BRAK/REa.BQZ\nerror\n", [&] {
        const WindowId a = open_editor("BAZY/REa.BQZ");
        ctx().ui.set_editor_text(a, "nowe\n");
        menu(a, windows::kZapiszJako);  // the error box of the event's trap
        EXPECT_TRUE(ctx().ui.window_exists(a));
        EXPECT_EQ(ctx().ui.editor_text(a), "nowe\n");
        // The one editor stays registered for saving after the failure.
        EXPECT_EQ(ctx().db.edycja.dla_zapisu.size(), 1u);
    });
}

TEST_F(FileCommandsTest, ATextItsCp1250FileCannotHoldIsRefusedEveryWayOfSaving)
{
    // The characters would become "?": the note names them, nothing is written, the window
    // stays with its text, and the program does not end over it. A UTF-8 file takes them.
    write_file("BAZY/REa.BQZ", "regu\xb3" "a\r\n");
    write_file("BAZY/REu.BQZ", "regu\xc5\x82" "a\r\n");
    const std::string text = "reguła\nfakt(\"жар\",\"1\")\n";
    // Refusal script, in order: opening a; Zapisz refused; Zapisz jako with its dialog, refused;
    // the end-of-program question answered "&TAK", refused; then opening u and the note of its
    // successful save.
    const std::string refusal = "question -> \"&Nie\"\nnote \"Uwaga błąd!\"\nsave -> BAZY/REnowa.BQZ\nnote \"Uwaga błąd!\"\n"
                                "question \"Zapis pliku\" -> \"&TAK\"\nnote \"Uwaga błąd!\"\n"
                                "question -> \"&Nie\"\nnote \"Uwaga!\"\n";
    play(refusal, [&] {
        const WindowId a = open_editor("BAZY/REa.BQZ");
        ctx().ui.set_editor_text(a, text);
        ctx().ui.send_event(a, Event{EventKind::Control, a, 0, platform::Notification::TextChanged, {}});
        menu(a, windows::kZapisz);
        menu(a, windows::kZapiszJako);
        // The refusal at program end returns false, so the program keeps running. The window, its
        // text and its modified mark all survive.
        EXPECT_FALSE(windows::ask_about_modified_editors(ctx()));
        EXPECT_TRUE(ctx().ui.window_exists(a));
        EXPECT_EQ(ctx().ui.editor_text(a), text);
        EXPECT_TRUE(windows::tekst_zmieniony(ctx(), a));
        const WindowId u = open_editor("BAZY/REu.BQZ");
        ctx().ui.set_editor_text(u, text);
        menu(u, windows::kZapisz);
        // The UTF-8 file takes the same text, so Zapisz succeeds and the window closes.
        EXPECT_FALSE(ctx().ui.window_exists(u));
    });
    EXPECT_TRUE(contains(transcript(), "Plik REa.BQZ nie został zapisany:\\nkodowanie CP1250 tego pliku nie ma znaków\\n"
                                       "„ж” w wierszu 2, „а” w wierszu 2, „р” w wierszu 2."));
    EXPECT_EQ(read_file("BAZY/REa.BQZ"), "regu\xb3" "a\r\n");
    EXPECT_FALSE(std::filesystem::exists(dir_ / "BAZY/REnowa.BQZ"));
    EXPECT_EQ(read_file("BAZY/REu.BQZ"), "reguła\r\nfakt(\"жар\",\"1\")\r\n");
}

TEST_F(FileCommandsTest, SavingABaseThatIsALinkReplacesTheFileItShares)
{
    std::filesystem::create_directories(dir_ / "wspolne");
    write_file("wspolne/REa.BQZ", "a\r\n");
    // A relative link inside BAZY that points at the shared file.
    std::filesystem::create_symlink("../wspolne/REa.BQZ", dir_ / "BAZY/REa.BQZ");
    play("question -> \"&Nie\"\nnote \"Uwaga!\"\n", [&] {
        const WindowId a = open_editor("BAZY/REa.BQZ");
        ctx().ui.set_editor_text(a, "nowe\n");
        menu(a, windows::kZapisz);
    });
    // After the save the path is still a link, and the new text reached the file it points to.
    EXPECT_TRUE(std::filesystem::is_symlink(dir_ / "BAZY/REa.BQZ"));
    EXPECT_EQ(read_file("wspolne/REa.BQZ"), "nowe\r\n");
}

// Close box: save, discard, or go on editing; going on keeps everything.
// The browse items are greyed when the window really closes, never when the user goes on.
TEST_F(FileCommandsTest, CloseRequestSavesDiscardsOrGoesOn)
{
    // Per answer to the save question: whether the editor should still be open when the main
    // window closes, and what the file should hold. "close" shuts the question box itself and is
    // expected to act like "&Anuluj".
    const struct {
        const char* answer;
        bool open_after;
        const char* on_disk;
    } cases[] = {{"\"&TAK\"", false, "nowe\r\n"}, {"\"&NIE\"", false, "a\r\n"}, {"\"&Anuluj\"", true, "a\r\n"},
                 {"close", true, "a\r\n"}};
    for (const auto& c : cases) {
        write_file("BAZY/REa.BQZ", "a\r\n");
        // Script: opening, the close request sent to the editor by its title, then the save
        // question. A note is added only when "&TAK" saves. The final "close" ends the main task
        // window.
        std::string script = "question -> \"&Nie\"\nclose \"Edycja pliku: REa.BQZ\"\nquestion \"Zapis pliku\" -> " +
                             std::string(c.answer) + "\n";
        if (!c.open_after && std::string(c.answer) == "\"&TAK\"") script += "note \"Uwaga!\"\n";
        script += "close\n";
        start(script);
        app::MenuStates menu_states(ui());
        // MenuStates is what greys the menu items as editors come and go. It lives only for this
        // iteration, so `ctx().events` is cleared after the run to leave no pointer to it.
        ctx().events = &menu_states;
        WindowId a = platform::kNoWindow;
        bool open_at_end = false;
        bool browse_offered_at_end = false;
        platform::TaskWindowDesc desc;
        desc.class_name = "velk_ep_win";
        desc.menu = app::main_menu();
        desc.handler = [&](const Event& e) {
            if (e.kind == EventKind::Create) {
                // The browse item is enabled before the editor opens, so that greying by a real
                // close can be observed.
                ctx().ui.enable_menu_item(ctx().ui.main_window(), 10067, true);
                a = open_editor("BAZY/REa.BQZ");
                ctx().ui.set_editor_text(a, "nowe\n");
                return true;
            }
            // Recorded at the main window's close request, while the editor, if it survived, is
            // still there.
            if (e.kind == EventKind::CloseRequest) {
                open_at_end = ctx().ui.window_exists(a);
                browse_offered_at_end = ui().menu_item_enabled(10067);
            }
            return false;
        };
        try {
            ui().run_task_window(desc);
            ui().check_script_finished();
        } catch (const platform::headless::ScriptFailure& failure) {
            ADD_FAILURE() << c.answer << ": " << failure.message() << "\n" << transcript();
        }
        ctx().events = nullptr;
        EXPECT_EQ(open_at_end, c.open_after) << c.answer;
        EXPECT_EQ(browse_offered_at_end, c.open_after) << c.answer;
        EXPECT_EQ(read_file("BAZY/REa.BQZ"), c.on_disk) << c.answer;
    }
}

TEST_F(FileCommandsTest, EndingTheProgramAsksOnlyForChangedEditorsAndCancelKeepsItRunning)
{
    write_file("BAZY/REa.BQZ", "a\r\n");
    write_file("BAZY/REb.BQZ", "b\r\n");
    play("question -> \"&Nie\"\nquestion -> \"&Nie\"\n"
         "question \"Zapis pliku\" -> \"&Anuluj\"\n"
         "question \"Zapis pliku\" -> \"&TAK\"\nnote \"Uwaga!\"\n",
         [&] {
             const WindowId a = open_editor("BAZY/REa.BQZ");
             open_editor("BAZY/REb.BQZ");
             ctx().ui.send_event(a, Event{EventKind::Control, a, 0, platform::Notification::TextChanged, {}});
             ctx().ui.set_editor_text(a, "zmienione\n");
             // "&Anuluj" keeps the program running. The next call's "&TAK" saves REa and returns
             // true, after which REa is no longer marked modified.
             EXPECT_FALSE(windows::ask_about_modified_editors(ctx()));
             EXPECT_TRUE(windows::ask_about_modified_editors(ctx()));
             EXPECT_FALSE(windows::tekst_zmieniony(ctx(), a));
         });
    EXPECT_TRUE(contains(transcript(), "Czy zapisać aktualną postać pliku REa.BQZ ?"));
    EXPECT_FALSE(contains(transcript(), "pliku REb.BQZ ?"));
    EXPECT_EQ(read_file("BAZY/REa.BQZ"), "zmienione\r\n");
    EXPECT_EQ(read_file("BAZY/REb.BQZ"), "b\r\n");
}

TEST_F(FileCommandsTest, ClosingAnEditorForgetsTheRuleBaseOnlyWhenItEditedThatBasesFile)
{
    write_file("BAZY/REa.BQZ", "a\r\n");
    write_file("BAZY/REb.BQZ", "b\r\n");
    play("question -> \"&Nie\"\nquestion -> \"&Nie\"\n", [&] {
        load_rules_from("BAZY/REa.BQZ");
        // Closing an editor of another file leaves the loaded rule base as it was.
        ctx().ui.destroy_window(open_editor("BAZY/REb.BQZ"));
        EXPECT_TRUE(rules_loaded());
        // REa is the loaded rule base's full name, so closing its editor forgets the base. With
        // both editors gone, nothing is left registered for saving.
        ctx().ui.destroy_window(open_editor("BAZY/REa.BQZ"));
        EXPECT_FALSE(rules_loaded());
        EXPECT_TRUE(ctx().db.edycja.dla_zapisu.empty());
    });
}

// ---- Base-file commands ------------------------------------------------------------------------------

TEST_F(FileCommandsTest, DeletingABaseFileForgetsTheLoadedBaseOnlyWhenItWasThatFile)
{
    write_file("BAZY/REa.BQZ", "a\r\n");
    write_file("BAZY/REb.BQZ", "b\r\n");
    // Three rounds of command 10072: REb chosen and confirmed, REa chosen and declined, then REa
    // confirmed. Only a confirmed delete returns true.
    play("open -> BAZY/REb.BQZ\nquestion -> Tak\nnote \"Uwaga!\"\n"
         "open -> BAZY/REa.BQZ\nquestion -> Nie\n"
         "open -> BAZY/REa.BQZ\nquestion -> Tak\nnote \"Uwaga!\"\n",
         [&] {
             load_rules_from("BAZY/REa.BQZ");
             EXPECT_TRUE(base_file_command(ctx(), 10072));
             // Deleting a file other than the loaded base leaves the base loaded.
             EXPECT_TRUE(rules_loaded());
             EXPECT_FALSE(base_file_command(ctx(), 10072));
             EXPECT_TRUE(rules_loaded());
             EXPECT_TRUE(base_file_command(ctx(), 10072));
             EXPECT_FALSE(rules_loaded());
         });
    EXPECT_FALSE(std::filesystem::exists(dir_ / "BAZY/REa.BQZ"));
    EXPECT_FALSE(std::filesystem::exists(dir_ / "BAZY/REb.BQZ"));
}

// Whatever the kind, the loaded base that a delete forgets is no longer offered by the menu.
TEST_F(FileCommandsTest, DeletingTheLoadedBaseWithdrawsItsItems)
{
    // Per base kind: its delete command, its file, the browse item that should be withdrawn, and
    // how that kind's loaded names are set.
    const struct {
        int delete_item;
        const char* file;
        int browse_item;
        void (*load)(kb::Context&, const std::string& name, const std::string& full);
    } cases[] = {
        {10089, "BAZY/MOa.BQZ", 10084,
         [](kb::Context& c, const std::string& n, const std::string& f) {
             c.db.stan.nazwa_mo.set(n);
             c.db.stan.nazwa_mo_pelna.set(f);
         }},
        {10099, "BAZY/OGa.BQZ", 10096,
         [](kb::Context& c, const std::string& n, const std::string& f) {
             c.db.baza_ograniczen.nazwa_og.set(n);
             c.db.baza_ograniczen.nazwa_og_pelna.set(f);
         }},
        {10117, "BAZY/RAa.BQZ", 10114,
         [](kb::Context& c, const std::string& n, const std::string& f) {
             c.db.stan.nazwa_ra.set(n);
             c.db.stan.nazwa_ra_pelna.set(f);
         }},
        {10138, "BAZY/DŹa.BQZ", 10139,
         [](kb::Context& c, const std::string&, const std::string& f) { c.db.stan.nazwa_me.set(f); }},
    };
    for (const auto& c : cases) {
        write_file(c.file, "");
        play(std::string("open -> ") + c.file + "\nquestion -> Tak\nnote \"Uwaga!\"\n", [&] {
            c.load(ctx(), std::filesystem::path(c.file).filename().string(), path(c.file));
            // Enabled first, so the test can see that the delete is what greys it.
            ui().enable_menu_item(ui().main_window(), c.browse_item, true);
            EXPECT_TRUE(base_file_command(ctx(), c.delete_item)) << c.file;
            EXPECT_FALSE(ui().menu_item_enabled(c.browse_item)) << c.file;
        });
    }
}

TEST_F(FileCommandsTest, ACancelledCreateChangesNothingLoadedAndAnExistingFileIsEmptiedOnlyAfterTheDialogAsked)
{
    write_file("BAZY/OGa.BQZ", "ograniczenie(1,[\"a\",\"b\"])\r\n");
    // Command 10098 three times: the dialog is cancelled; an existing file is picked but not
    // replaced, then cancelled; the file is replaced, followed by a note and a question answered
    // "&NIE".
    play("save -> cancel\n"
         "save -> BAZY/OGa.BQZ\nreplace -> Nie\nsave -> cancel\n"
         "save -> BAZY/OGa.BQZ\nreplace -> Tak\nnote\nquestion -> \"&NIE\"\n",
         [&] {
             ctx().db.baza_ograniczen.ograniczenie.add_last(kb::Ograniczenie{1, {"a", "b"}});
             EXPECT_FALSE(base_file_command(ctx(), 10098));
             EXPECT_FALSE(base_file_command(ctx(), 10098));
             // After the first two attempts the loaded constraint and the file's text are both
             // unchanged.
             EXPECT_EQ(ctx().db.baza_ograniczen.ograniczenie.size(), 1u);
             EXPECT_EQ(read_file("BAZY/OGa.BQZ"), "ograniczenie(1,[\"a\",\"b\"])\r\n");
             // The third attempt returns false after the "&NIE" answer, yet the loaded constraints
             // are cleared and the file has already been emptied.
             EXPECT_FALSE(base_file_command(ctx(), 10098));
             EXPECT_TRUE(ctx().db.baza_ograniczen.ograniczenie.empty());
         });
    EXPECT_EQ(read_file("BAZY/OGa.BQZ"), "");
    // Matches the creation note exactly as the command writes it.
    EXPECT_TRUE(contains(transcript(), "\"Nowa baza ograniczeń dokładnychOGa.BQZ została utworzona.\""));
}

TEST_F(FileCommandsTest, CreatingAGraphicsBaseToEditNamesTheNewFile)
{
    // Command 10127: the new file is named, its note appears, "&TAK" asks to edit it, then the
    // note and the opening question of that editor follow.
    play("save -> BAZY/GRnowa.BQZ\nnote\nquestion -> \"&TAK\"\nnote \"Uwaga!\"\nquestion -> \"&Nie\"\n", [&] {
        ctx().db.stan.nazwa_gr.set("stara");
        EXPECT_TRUE(base_file_command(ctx(), 10127));
        // The earlier name is replaced by the new file's full path, and one editor is registered
        // for saving.
        EXPECT_EQ(ctx().db.stan.nazwa_gr.all(), std::vector<std::string>{path("BAZY/GRnowa.BQZ")});
        EXPECT_EQ(ctx().db.edycja.dla_zapisu.size(), 1u);
    });
}

// ---- Side and media files ----------------------------------------------------------------------------

TEST_F(FileCommandsTest, ViewingAReportFileLeavesTheCurrentReportText)
{
    write_file("r.rpt", "tekst_raportu(\"stary raport\")\r\n");
    write_file("pusty.rpt", "");
    // Command 10151 shows r.rpt, then finds pusty.rpt empty and returns false.
    play("open -> r.rpt\nquestion -> \"&Nie\"\nopen -> pusty.rpt\n", [&] {
        ctx().db.baza_raportu.tekst_raportu.set("bieżący");
        EXPECT_TRUE(side_file_command(ctx(), 10151));
        EXPECT_FALSE(side_file_command(ctx(), 10151));
        // Viewing leaves the current report text in place. The viewed file's line appears only in
        // the transcript.
        EXPECT_EQ(ctx().db.baza_raportu.tekst_raportu.all(), std::vector<std::string>{"bieżący"});
    });
    EXPECT_TRUE(contains(transcript(), "  | stary raport\n"));
}

TEST_F(FileCommandsTest, ViewingAnyMediaFileKeepsTheMark)
{
    write_file("rada.hlp", "Rada.\r\n");
    write_file("dzwiek.wav", "");
    play("open -> rada.hlp\nquestion -> \"&Nie\"\nopen -> cancel\nopen -> dzwiek.wav\n", [&] {
        ctx().db.stan.wyroznik.set("sad");
        // 10119 shows an advice file; 10130's dialog is cancelled and returns false; 10140 takes
        // the sound file. None of them changes `wyroznik`.
        EXPECT_TRUE(media_command(ctx(), 10119));
        EXPECT_FALSE(media_command(ctx(), 10130));
        EXPECT_TRUE(media_command(ctx(), 10140));
        EXPECT_EQ(ctx().db.stan.wyroznik.all(), std::vector<std::string>{"sad"});
    });
}

TEST_F(FileCommandsTest, MediaFoldersAreMadeAndRemovedInsideTheDialog)
{
    // The folder is made and removed by script steps while the open dialog is showing. The dialog
    // is then cancelled, yet each command still returns true.
    play("mkdir RADY/sad\nopen -> cancel\nrmdir RADY/sad\nopen -> cancel\n", [&] {
        EXPECT_TRUE(media_command(ctx(), 10120));
        EXPECT_TRUE(std::filesystem::is_directory(dir_ / "RADY/sad"));
        EXPECT_TRUE(media_command(ctx(), 10131));
        EXPECT_FALSE(std::filesystem::exists(dir_ / "RADY/sad"));
    });
}

}  // namespace
}  // namespace app
