// Tests of the saves that must leave a file what it was besides its text (its access control
// list, extended attributes and set-ID bits), and its old or new text whole, or the old one in a
// copy, whenever the program dies or a write fails part way.
#include <gtest/gtest.h>

#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "file_test_support.h"
#include "platform/files/file_save_support.h"
#include "platform/files/files.h"

namespace {

using namespace files_test;
using files::Files;
using files::detail::SaveStep;

// An access control list as the system keeps it in the attribute system.posix_acl_access: its
// version, then each entry's tag, permissions and user or group, in the order of their tags.
struct AclEntry {
    std::uint16_t tag;
    std::uint16_t permissions;
    std::uint32_t id;
};
constexpr std::uint16_t kOwnerEntry = 0x01, kUserEntry = 0x02, kGroupEntry = 0x04, kMaskEntry = 0x10, kOtherEntry = 0x20;
constexpr std::uint32_t kNoId = 0xFFFFFFFF;
constexpr std::uint32_t kColleague = kOtherUser;

std::string acl(std::initializer_list<AclEntry> entries) {
    std::string out;
    const auto put = [&out](std::uint32_t value, int bytes) {
        for (int i = 0; i < bytes; ++i) out += static_cast<char>((value >> (8 * i)) & 0xFF);
    };
    put(2, 4);
    for (const AclEntry& e : entries) {
        put(e.tag, 2);
        put(e.permissions, 2);
        put(e.id, 4);
    }
    return out;
}

// user::rw user:<a colleague>:rw group::-- mask::rw other::-- : the colleague may read and write
// the file, its group may not, though the mask shows in the group's bits of its mode (0660).
const std::string kColleagueAcl = acl({{kOwnerEntry, 6, kNoId},
                                       {kUserEntry, 6, kColleague},
                                       {kGroupEntry, 0, kNoId},
                                       {kMaskEntry, 6, kNoId},
                                       {kOtherEntry, 0, kNoId}});
// A folder's default list, which each file made in it inherits.
const std::string kFolderDefault = acl({{kOwnerEntry, 7, kNoId},
                                        {kUserEntry, 7, kColleague},
                                        {kGroupEntry, 5, kNoId},
                                        {kMaskEntry, 7, kNoId},
                                        {kOtherEntry, 5, kNoId}});

using Extended = std::vector<std::pair<std::string, std::string>>;

// Every extended attribute of a file with its value, by name.
Extended extended_of(const fs::path& path) {
    std::string names(static_cast<std::size_t>(std::max<ssize_t>(::listxattr(path.c_str(), nullptr, 0), 0)), '\0');
    names.resize(static_cast<std::size_t>(std::max<ssize_t>(::listxattr(path.c_str(), names.data(), names.size()), 0)));
    Extended out;
    for (std::size_t at = 0; at < names.size(); at = names.find('\0', at) + 1) {
        const std::string name = names.substr(at, names.find('\0', at) - at);
        std::string value(static_cast<std::size_t>(std::max<ssize_t>(::getxattr(path.c_str(), name.c_str(), nullptr, 0), 0)), '\0');
        value.resize(static_cast<std::size_t>(
            std::max<ssize_t>(::getxattr(path.c_str(), name.c_str(), value.data(), value.size()), 0)));
        out.emplace_back(name, value);
    }
    std::sort(out.begin(), out.end());
    return out;
}

std::size_t hidden_entries(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::directory_iterator(folder)) count += entry.path().filename().string()[0] == '.';
    return count;
}

TEST_F(FilesTest, ASaveKeepsTheFilesAccessListAttributesAndSetIdBits) {
    // Saved by root and by the file's owner, replaced or written in place (a second hard link):
    // the colleague the list lets in stays let in, the group it shuts out stays shut out, an
    // attribute of the user's stays, and so do the set-ID bits. A file made in a folder with a
    // default list inherits one: the file that replaces another must not.
    if (::geteuid() != 0) GTEST_SKIP() << "giving files to another user needs root";
    struct Case {
        const char* name;
        mode_t mode;
        bool colleague;    // the colleague's list on the file
        const char* link;  // a second name: written in place
        bool by_root;      // else by its owner, a user without privileges
    };
    const Case cases[] = {
        {"wlasny/REacl_root.BQZ", 0660, true, nullptr, true},
        {"wlasny/REacl.BQZ", 0660, true, nullptr, false},
        {"wlasny/REacl_dwie.BQZ", 0660, true, "REacl_druga.BQZ", false},
        {"wlasny/REsuid.BQZ", 04755, false, nullptr, false},
        {"wlasny/REsgid.BQZ", 02775, false, nullptr, false},
        {"wlasny/REsuid_dwie.BQZ", 04755, false, "REsuid_druga.BQZ", false},
        {"domyslny/REbez_listy_root.BQZ", 0644, false, nullptr, true},
        {"domyslny/REbez_listy.BQZ", 0644, false, nullptr, false},
    };
    for (const char* folder : {"wlasny", "domyslny"}) {
        fs::create_directories(root_ / folder);
        ASSERT_EQ(::chown((root_ / folder).c_str(), kNobody, kNogroup), 0);
    }
    ::chmod(root_.c_str(), 0755);
    if (::setxattr((root_ / "domyslny").c_str(), "system.posix_acl_default", kFolderDefault.data(), kFolderDefault.size(), 0) != 0)
        GTEST_SKIP() << "the file system keeps no access control lists";
    const std::string note = "baza działu";
    for (const Case& c : cases) {
        set_up_owned(root_, {c.name, kNobody, kNogroup, c.mode, nullptr, false});
        const fs::path path = root_ / c.name;
        if (c.colleague) {
            ASSERT_EQ(::setxattr(path.c_str(), "system.posix_acl_access", kColleagueAcl.data(), kColleagueAcl.size(), 0), 0);
        }
        ASSERT_EQ(::setxattr(path.c_str(), "user.opis", note.data(), note.size(), 0), 0) << c.name;
        if (c.link) fs::create_hard_link(path, path.parent_path() / c.link);
        // A file made in the folder with a default list inherits it: these have none of their own.
        if (!c.colleague) ::removexattr(path.c_str(), "system.posix_acl_access");
    }
    const auto state = [&](const Case& c) {
        return std::make_pair(kept_of(root_ / c.name, c.link != nullptr), extended_of(root_ / c.name));
    };
    std::vector<std::pair<Kept, Extended>> before;
    for (const Case& c : cases) before.push_back(state(c));
    ASSERT_EQ(before[0].first.mode, 0660u);
    ASSERT_EQ(before[0].second.size(), 2u) << "the list and the user's attribute";

    const auto save = [&](bool by_root) {
        Files f(dir_);
        int failed = 0;
        for (const Case& c : cases) {
            if (c.by_root != by_root) continue;
            try {
                f.write_text(c.name, "nowa\n");
            } catch (const FileError& error) {
                std::cerr << error.what() << "\n";
                ++failed;
            }
        }
        return failed;
    };
    EXPECT_EQ(save(true), 0);
    const int status = in_child(drop_privileges, [&] { return save(false); });
    ASSERT_NE(status, 125) << "cannot run as a user without privileges";
    EXPECT_EQ(status, 0);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(state(cases[i]), before[i]) << cases[i].name;
        EXPECT_EQ(on_disk(cases[i].name), "nowa\r\n") << cases[i].name;
    }
    EXPECT_EQ(on_disk("wlasny/REacl_druga.BQZ"), "nowa\r\n");
    EXPECT_EQ(hidden_entries(root_ / "wlasny") + hidden_entries(root_ / "domyslny"), 0u);
}


// The copies of old texts a save left in a folder, with their texts.
std::vector<std::string> copies_in(const fs::path& folder) {
    std::vector<std::string> texts;
    if (!fs::is_directory(folder)) return texts;
    for (const auto& entry : fs::directory_iterator(folder)) {
        if (entry.path().filename().string().find(".kopia-") == std::string::npos) continue;
        std::ifstream in(entry.path(), std::ios::binary);
        texts.emplace_back(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        EXPECT_EQ(fs::status(entry.path()).permissions() & fs::perms::all, fs::perms::owner_read | fs::perms::owner_write);
    }
    return texts;
}

// How many copies of old texts lie anywhere below a folder (links to folders not followed).
std::size_t all_copies_below(const fs::path& folder) {
    std::size_t count = 0;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        count += entry.path().filename().string().find(".kopia-") != std::string::npos;
    return count;
}

TEST_F(FilesTest, ASaveKilledAtAnyStepLeavesTheOldOrTheNewTextWhole) {
    // The program dies (SIGKILL in a child) at a step of a save: a replaced file keeps its old
    // text; a file written in place keeps its old text, or the old text lies whole in its one
    // copy: beside it or, where its folder may not be written, in the saver's own folder of
    // copies when that is a real folder of the saver's alone, else in the folder the system keeps
    // across restarts. A copy not yet whole never has the name of a copy; no file of the save's is left
    // but those whose names say what they hold, where the system cannot name a file made
    // without a name.
    const std::string old_text = base_text("stary", 100000);
    const std::string new_text = base_text("nowy_tekst", 120000);
    ASSERT_GT(old_text.size(), std::size_t{2} << 20);
    struct Case {
        const char* what;
        SaveStep step;
        const char* name;
        const char* link;       // a second name: written in place
        bool in_closed_folder;  // saved by a user who may not write its folder
        const char* copies;     // where the copy of the old text lies; nullptr: none
        bool old_text_stays;    // the file itself still holds its old text
        std::function<bool(const fs::path&)> arrange = nullptr;  // the copies' folders, else stan/ the saver's
        bool home = false;               // no XDG_STATE_HOME: the copies' folder is in the home dom/
        bool without_proc = false;       // no file made without a name can be named
        const char* leftover = nullptr;  // how the name of a file of the save's it may leave begins
    };
    const auto another_users = [](const char* folder) {
        return [folder](const fs::path& base) { return others_folder(base / folder, 0777); };
    };
    const Case cases[] = {
        {"before the rename", SaveStep::temporary_written, "REbaza.BQZ", nullptr, false, nullptr, true},
        {"while the copy is written", SaveStep::copy_part_written, "REdwie.BQZ", "REdruga.BQZ", false, nullptr, true},
        {"after the copy is kept", SaveStep::copy_kept, "REdwie.BQZ", "REdruga.BQZ", false, ".", true},
        {"midway through the write", SaveStep::part_written, "REdwie.BQZ", "REdruga.BQZ", false, ".", false},
        {"midway, in a closed folder", SaveStep::part_written, "zamkniety/REobca.BQZ", nullptr, true, "stan/velk", false},
        {"midway, the copies' folder another user's", SaveStep::part_written, "zamkniety/REobca.BQZ", nullptr, true, "tmp",
         false, another_users("stan/velk")},
        {"midway, the copies' folder a link", SaveStep::part_written, "zamkniety/REobca.BQZ", nullptr, true, "tmp", false,
         [](const fs::path& base) {
             fs::create_directory_symlink(base / "obcy", base / "stan/velk");
             return others_folder(base / "obcy", 0777);
         }},
        {"midway, a home not the saver's", SaveStep::part_written, "zamkniety/REobca.BQZ", nullptr, true, "tmp", false,
         another_users("dom"), true},
        {"before the rename, without /proc", SaveStep::temporary_written, "REbaza.BQZ", nullptr, false, nullptr, true,
         nullptr, false, true, ".velk.niepelny-"},
        {"while the copy is written, without /proc", SaveStep::copy_part_written, "REdwie.BQZ", "REdruga.BQZ", false,
         nullptr, true, nullptr, false, true, ".velk.niepelna-"},
        {"after the copy is kept, without /proc", SaveStep::copy_kept, "REdwie.BQZ", "REdruga.BQZ", false, ".", true,
         nullptr, false, true},
    };
    ::chmod(root_.c_str(), 0755);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Root alone sets up a folder its saver may not write, or hides /proc.
        if ((c.in_closed_folder || c.without_proc) && ::geteuid() != 0) continue;
        const fs::path base = root_ / "przypadek";
        for (const char* folder : {"zamkniety", "stan", "tmp"}) fs::create_directories(base / folder);
        ::chmod((base / "tmp").c_str(), 01777);
        std::ofstream(base / c.name, std::ios::binary) << old_text;
        if (c.link) fs::create_hard_link(base / c.name, base / c.link);
        if (c.in_closed_folder) {
            ::chmod((base / c.name).c_str(), 0666);
            ::chmod((base / "zamkniety").c_str(), 0555);
            ASSERT_EQ(::chown((base / "stan").c_str(), kNobody, kNogroup), 0);
        }
        if (c.arrange) {
            ASSERT_TRUE(c.arrange(base));
        }
        const int status = in_child(
            [&] {
                files::detail::set_last_copies_folder((base / "tmp").string());
                if (c.home) {
                    ::unsetenv("XDG_STATE_HOME");
                    ::setenv("HOME", (base / "dom").c_str(), 1);
                } else {
                    ::setenv("XDG_STATE_HOME", (base / "stan").c_str(), 1);
                }
                files::detail::set_save_hook([step = c.step](SaveStep now) {
                    if (now == step) ::raise(SIGKILL);
                    return 0;
                });
                return (!c.without_proc || hide_proc()) && (!c.in_closed_folder || drop_privileges());
            },
            [&] {
                Files(base.string()).write_bytes(c.name, new_text);
                return 0;
            });
        EXPECT_EQ(status, -1) << "the save did not die at its step";
        const std::string left = on_disk(fs::path("przypadek") / c.name);
        if (c.old_text_stays) {
            EXPECT_TRUE(left == old_text) << "the file holds " << left.size() << " bytes";
        }
        if (c.link) {
            EXPECT_TRUE(on_disk(fs::path("przypadek") / c.link) == left);
        }
        if (c.copies) {
            const std::vector<std::string> copies = copies_in(base / c.copies);
            EXPECT_EQ(copies.size(), 1u);
            for (const std::string& copy : copies) {
                EXPECT_TRUE(copy == old_text) << "the copy holds " << copy.size() << " bytes";
            }
        } else {
            for (const auto& entry : fs::directory_iterator(base)) {
                const std::string name = entry.path().filename().string();
                if (name[0] != '.') continue;
                EXPECT_TRUE(c.leftover && name.starts_with(c.leftover)) << "a file of the save's is left: " << name;
            }
        }
        EXPECT_EQ(all_copies_below(base), c.copies ? 1u : 0u) << "a copy not whole, or where another user may reach it";
        if (c.home) {
            EXPECT_TRUE(fs::is_empty(base / "dom")) << "something was made in another user's home";
        }
        if (c.in_closed_folder && !c.arrange) {
            EXPECT_EQ(fs::status(base / "stan/velk").permissions() & fs::perms::all, fs::perms::owner_all);
        }
        ::chmod((base / "zamkniety").c_str(), 0755);
        fs::remove_all(base);
    }
}

// The path of the one copy of an old text in a folder; "" where there is none or more.
std::string the_copy_in(const fs::path& folder) {
    std::vector<fs::path> found;
    for (const auto& entry : fs::directory_iterator(folder))
        if (entry.path().filename().string().find(".kopia-") != std::string::npos) found.push_back(entry.path());
    return found.size() == 1 ? found.front().string() : "";
}

// A fault a test makes at a step of a save: the error number the step fails with, after
// `before`, which does to the file what the failing call would do first.
struct Fault {
    SaveStep step;
    int error;
    std::function<void()> before = nullptr;
};

bool fail_at(std::vector<Fault> faults) {
    files::detail::set_save_hook([faults = std::move(faults)](SaveStep step) {
        for (const Fault& fault : faults) {
            if (fault.step != step) continue;
            if (fault.before) fault.before();
            return fault.error;
        }
        return 0;
    });
    return true;
}

TEST_F(FilesTest, AFailedWriteInPlaceSaysWhatBecameOfTheOldText) {
    // A file of two names and mode 4755 is written in place by its owner. Whether the save
    // fails before it may touch the file (no room for the copy of its old text), at the request
    // for room for its longer text (refused outright, or lengthening the file first as ext4
    // does), or part way (an error of the disk, injected), both names keep the old text, its
    // length and the set-ID bits, the note says what became of it, and no copy is left behind.
    // On a copy-on-write disk (btrfs) even a write of the same bytes needs room: a save refused
    // room before it changed a byte leaves the file as it was, since the undo writes back only
    // the parts that differ; one that ran out of room midway may fail to put the old text back,
    // and then names the copy that holds it and still gives the mode back. Where the mode cannot
    // be given back (as for another user, whose writes and requests for room drop the set-ID
    // bits, or for an owner outside the file's group, the set-group-ID bit), the note says so.
    const std::string small_old = "fakt(\"stary\",\"1\")\r\n";
    const std::string large_old = base_text("stary", 100000);
    const fs::path file = root_ / "REbaza.BQZ";
    const auto drop_set_id_bits = [&] { fs::permissions(file, fs::perms::set_uid, fs::perm_options::remove); };
    struct Case {
        const char* what;
        std::function<bool()> prepare;
        const std::string& old_text;
        std::string reason;     // what the note says after the file's name; {kopia} stands for the copy's path
        mode_t mode = 04755;    // the file's mode afterwards
        bool text_back = true;  // the file holds its old text; else the copy the note names does
        bool new_start = false;  // the new text differs from its first byte; else it goes on from the old one
        mode_t old_mode = 04755;      // the file's mode before the save
        bool outside_group = false;   // its owner is not of its group (which root alone sets up)
    };
    const Case cases[] = {
        {"no room for the copy", [] { return fill_the_disk_at(10); }, small_old,
         "(nie udało się zachować kopii jego dawnego tekstu: za duży plik); plik pozostał bez zmian"},
        {"no room for the longer text", [] { return fill_the_disk_at(100); }, small_old,
         "(za duży plik); plik pozostał bez zmian"},
        {"the request for room lengthens the file, then fails",
         [&] {
             return fail_at({{SaveStep::room_requested, ENOSPC, [&] { fs::resize_file(file, large_old.size() + 4096); }}});
         },
         large_old, "(brak miejsca na dysku); przywrócono jego dawny tekst"},
        {"an error of the disk midway", [] { return fail_at({{SaveStep::part_written, EIO}}); }, large_old,
         "(błąd wejścia-wyjścia); przywrócono jego dawny tekst"},
        {"no room for the longer text on a copy-on-write disk",
         [] { return fail_at({{SaveStep::room_requested, ENOSPC}, {SaveStep::part_put_back, ENOSPC}}); }, large_old,
         "(brak miejsca na dysku); plik pozostał bez zmian"},
        {"the room runs out midway on a copy-on-write disk",
         [] { return fail_at({{SaveStep::part_written, ENOSPC}, {SaveStep::part_put_back, ENOSPC}}); }, large_old,
         "(brak miejsca na dysku) ani przywrócić jego dawnego tekstu (brak miejsca na dysku); dawny tekst jest w pliku "
         "{kopia}",
         04755, false, true},
        {"the text put back, the mode not",
         [] { return fail_at({{SaveStep::part_written, EIO}, {SaveStep::mode_put_back, EPERM}}); }, large_old,
         "(błąd wejścia-wyjścia); przywrócono jego dawny tekst, lecz nie jego uprawnienia (brak uprawnień)", 0755, true,
         true},
        {"the set-ID bits dropped by a request for room refused, the mode not given back",
         [&] {
             return fail_at({{SaveStep::room_requested, ENOSPC, drop_set_id_bits}, {SaveStep::mode_put_back, EPERM}});
         },
         large_old, "(brak miejsca na dysku); jego tekst pozostał bez zmian, lecz nie jego uprawnienia (brak uprawnień)",
         0755},
        {"neither the text nor the mode put back",
         [] {
             return fail_at({{SaveStep::part_written, EIO},
                             {SaveStep::part_put_back, ENOSPC},
                             {SaveStep::mode_put_back, EPERM}});
         },
         large_old,
         "(błąd wejścia-wyjścia) ani przywrócić jego dawnego tekstu (brak miejsca na dysku) ani jego uprawnień (brak "
         "uprawnień); dawny tekst jest w pliku {kopia}",
         0755, false, true},
        // The system drops the set-group-ID bit of a file its owner writes from outside its group,
        // and lets that owner not give it back: the note tells the mode it had before the save.
        {"the owner outside the file's group, an error of the disk midway",
         [] { return fail_at({{SaveStep::part_written, EIO}}); }, large_old,
         "(błąd wejścia-wyjścia); przywrócono jego dawny tekst, lecz nie jego uprawnienia (brak uprawnień)", 0755, true,
         true, 02755, true},
    };
    for (const Case& c : cases) {
        if (c.outside_group && ::geteuid() != 0) continue;
        put("REbaza.BQZ", c.old_text);
        fs::create_hard_link(file, root_ / "REkopia.BQZ");
        ASSERT_EQ(::chmod(file.c_str(), c.old_mode), 0);
        if (::geteuid() == 0) {  // its owner without privileges, whose writes drop the set-ID bits
            ASSERT_EQ(::chown(file.c_str(), kNobody, c.outside_group ? kOtherUser : kNogroup), 0);
            ASSERT_EQ(::chmod(file.c_str(), c.old_mode), 0);
            ASSERT_EQ(::chown(root_.c_str(), kNobody, kNogroup), 0);
        }
        const std::string new_text = c.new_start ? base_text("nowy", 200) + c.old_text : c.old_text + base_text("nowy", 200);
        const auto note = [&] {
            std::string reason = c.reason;
            if (const std::size_t at = reason.find("{kopia}"); at != std::string::npos)
                reason.replace(at, 7, the_copy_in(root_));
            return "Nie można zapisać pliku " + dir_ + "/REbaza.BQZ " + reason;
        };
        const int status = in_child([&] { return c.prepare() && drop_privileges(); }, [&] {
            Files f(dir_);
            return expect_file_error([&] { f.write_bytes("REbaza.BQZ", new_text); }, note);
        });
        ASSERT_NE(status, 125) << c.what;
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_TRUE(on_disk("REkopia.BQZ") == on_disk("REbaza.BQZ")) << c.what;
        EXPECT_EQ(kept_of(file, false).mode, c.mode) << c.what;
        const std::vector<std::string> copies = copies_in(root_);
        if (c.text_back) {
            EXPECT_TRUE(on_disk("REbaza.BQZ") == c.old_text) << c.what;
            EXPECT_EQ(fs::file_size(file), c.old_text.size()) << c.what;
            EXPECT_EQ(entries(), (std::vector<std::string>{"REbaza.BQZ", "REkopia.BQZ"})) << c.what;
        } else {
            EXPECT_FALSE(on_disk("REbaza.BQZ") == c.old_text) << c.what << ": the file holds its old text, yet the note names a copy";
            ASSERT_EQ(copies.size(), 1u) << c.what;
            EXPECT_TRUE(copies.front() == c.old_text) << c.what << ": the copy holds " << copies.front().size() << " bytes";
            fs::remove(the_copy_in(root_));
        }
        fs::remove(root_ / "REkopia.BQZ");
    }
}

// Who saves a file in place on a full disk, and what the file is before.
enum class Saver {
    owner,                // its owner: mode 4755, two names
    owner_outside_group,  // its owner, who is not of its group: mode 2755, two names
    another_user,         // a user other than its owner (root): mode 4777
};

// A save in place on a real disk that fills up, made on a small file system of `type`.
struct FullDiskSave {
    const char* what;
    const char* type;
    Saver saver;
    const std::string& old_text;
    const std::string& new_text;
    std::optional<std::string> outcome;  // what the note says after the reason; nullopt: whatever holds
    mode_t mode;                         // the file's mode afterwards, where the outcome is known
};

// Where the note names a copy of the old text, its path.
std::string copy_named_in(const std::string& note) {
    const std::string words = "; dawny tekst jest w pliku ";
    const std::size_t at = note.find(words);
    return at == std::string::npos ? "" : note.substr(at + words.size());
}

// What a look at the file and its folder shows against what the note says of them: a line for
// each thing the note says untruly, none when all it says holds.
std::string untrue_in(const std::string& note, const fs::path& file, const std::string& old_text, mode_t old_mode) {
    std::ostringstream untrue;
    const std::string copy = copy_named_in(note);
    const bool mode_lost = note.find("lecz nie jego uprawnienia") != std::string::npos ||
                           note.find(" ani jego uprawnień (") != std::string::npos;
    std::ifstream in(copy.empty() ? file : fs::path(copy), std::ios::binary);
    const std::string text(std::istreambuf_iterator<char>(in), {});
    if (text != old_text)
        untrue << (copy.empty() ? "the file" : "the copy named") << " holds " << text.size() << " bytes, not its old "
               << old_text.size() << "\n";
    if (copy.empty() && hidden_entries(file.parent_path()) != 0) untrue << "a file of the save's is left\n";
    const mode_t mode = kept_of(file, false).mode;
    if ((mode == old_mode) == mode_lost)
        untrue << "the file's mode is " << std::oct << mode << std::dec << (mode_lost ? ", yet the note says it was lost\n" : "\n");
    return untrue.str();
}

// The mode of the file a full-disk save is given, by who saves it.
mode_t mode_before(const FullDiskSave& c) {
    return c.saver == Saver::another_user ? 04777 : c.saver == Saver::owner_outside_group ? 02755 : 04755;
}

// Sets up the file `disk`/bazy/REdom.BQZ of `c.old_text` with room on the disk for a copy of its
// old text and not much more, and drops the privileges to its saver's; false, with a word why,
// when that cannot be done.
bool full_disk_set_up(const fs::path& disk, const FullDiskSave& c) {
    const fs::path bases = disk / "bazy";
    const fs::path file = bases / "REdom.BQZ";
    const bool owners = c.saver != Saver::another_user;
    const gid_t group = !owners ? 0 : c.saver == Saver::owner_outside_group ? kOtherUser : kNogroup;
    fs::create_directories(bases);
    std::ofstream(file, std::ios::binary) << c.old_text;
    if (owners) fs::create_hard_link(file, bases / "REdruga.BQZ");
    if (::chown(bases.c_str(), kNobody, kNogroup) != 0 || ::chown(file.c_str(), owners ? kNobody : 0, group) != 0 ||
        ::chmod(file.c_str(), mode_before(c)) != 0 ||
        !leave_room(disk / "wypelniacz", c.old_text.size() + disk_type(c.type)->slack) || !drop_privileges()) {
        std::cerr << "the full disk could not be set up\n";
        return false;
    }
    return true;
}

// Saves `c.new_text` over a file of `c.old_text` with room on the disk for a copy of the old text
// and not much more; 0 when the note and what it says hold, else the number of what did not.
int save_on_full_disk(const fs::path& disk, const FullDiskSave& c) {
    const fs::path file = disk / "bazy/REdom.BQZ";
    if (!full_disk_set_up(disk, c)) return 1;
    std::string note;
    try {
        Files((disk / "bazy").string()).write_bytes("REdom.BQZ", c.new_text);
    } catch (const FileError& error) {
        note = error.what();
    }
    const std::string failed = "Nie można zapisać pliku " + file.string() + " (brak miejsca na dysku)";
    if (!c.outcome) std::cout << "[     NOTE ] " << c.type << ": " << c.what << ": " << note << "\n";
    int wrong = 0;
    if (!note.starts_with(failed) || (c.outcome && note != failed + *c.outcome)) {
        std::cerr << "note: " << note << "\nexpected: " << failed << c.outcome.value_or("…") << "\n";
        ++wrong;
    }
    const std::string untrue = untrue_in(note, file, c.old_text, mode_before(c));
    std::cerr << untrue;
    const mode_t mode = kept_of(file, false).mode;
    if (c.outcome && mode != c.mode) std::cerr << "the file's mode is " << std::oct << mode << std::dec << "\n";
    return wrong + !untrue.empty() + (c.outcome && mode != c.mode);
}

// Runs each save on a disk of its own.
void save_each_on_full_disk(const fs::path& root, const std::vector<FullDiskSave>& saves) {
    std::vector<std::pair<std::string, std::string>> runs;
    for (const FullDiskSave& c : saves) runs.emplace_back(std::string(c.type) + ": " + c.what, c.type);
    run_on_disks(runs, [&](std::size_t i) {
        const FullDiskSave& c = saves[i];
        const fs::path disk = root / c.type;
        const fs::path image = root / (std::string(c.type) + ".img");
        const int status = in_child([&] { return mount_small_disk(image, disk, c.type); },
                                    [&] { return save_on_full_disk(disk, c); });
        fs::remove_all(disk);
        fs::remove(image);
        return status;
    });
}

TEST_F(FilesTest, ASaveThatFillsARealDiskLeavesTheFileAsItWas) {
    // A disk fills up while a longer text is saved in place (a base of two names, mode 4755,
    // saved by its owner), with room for the copy of its old text. On ext4 the request for room
    // fails keeping the length it reached; on ext2, which has no such requests, the C library
    // writes zeros past the end until the disk is full; on btrfs the request fails before a byte
    // changes, though it drops the set-ID bits, and, the disk copying on write, even a write of
    // the same bytes would need room. Either way the file keeps its old bytes, its length and its
    // set-ID bits, no copy is left, and the note says what became of it.
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a disk image needs root";
    const std::string old_text = base_text("stary", 8000);
    const std::string new_text = base_text("nowy_tekst", 40000);
    const std::string much_longer = base_text("nowy_tekst", 120000);  // past the room btrfs keeps beyond a copy
    const std::string put_back = "; przywrócono jego dawny tekst";
    const std::string unchanged = "; plik pozostał bez zmian";
    save_each_on_full_disk(root_, {
                                      {"a longer text", "ext4", Saver::owner, old_text, new_text, put_back, 04755},
                                      {"a longer text", "ext2", Saver::owner, old_text, new_text, put_back, 04755},
                                      {"a longer text", "btrfs", Saver::owner, old_text, much_longer, unchanged, 04755},
                                      {"a longer text", "xfs", Saver::owner, old_text, much_longer, unchanged, 04755},
                                  });
}

TEST_F(FilesTest, ASaveThatFillsARealDiskSaysWhatBecameOfTheFile) {
    // Where the room runs out midway through a text as long as the old (btrfs, copying on write,
    // needs new room for each part written over), the old text may or may not be put back: the
    // note says which, naming the copy where it was not, and the mode is given back either way.
    // Another user's save of a set-ID file of root's fails on a full disk with the set-ID bits
    // dropped by the system, which only the owner may give back: the note says so. So does the
    // owner's save of a set-group-ID file from outside its group, whose set-group-ID bit the
    // system drops at the request for room (the note's word on the mode is checked against the
    // mode before the save, all twelve bits).
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a disk image needs root";
    const std::string old_text = base_text("stary", 100000);
    const std::string same_length = base_text("stRry", 100000);
    const std::string longer = base_text("nowy_tekst", 120000);
    const std::string small_old = base_text("stary", 8000);
    save_each_on_full_disk(
        root_, {
                   {"the room runs out midway", "btrfs", Saver::owner, old_text, same_length, std::nullopt, 04755},
                   {"another user's save of a set-ID file", "ext4", Saver::another_user, small_old, longer,
                    "; przywrócono jego dawny tekst, lecz nie jego uprawnienia (brak uprawnień)", 0777},
                   {"another user's save of a set-ID file", "btrfs", Saver::another_user, small_old, longer,
                    "; jego tekst pozostał bez zmian, lecz nie jego uprawnienia (brak uprawnień)", 0777},
                   {"the owner's save from outside the file's group", "ext2", Saver::owner_outside_group, small_old,
                    longer, std::nullopt, 0},
                   {"the owner's save from outside the file's group", "xfs", Saver::owner_outside_group, small_old,
                    longer, std::nullopt, 0},
                   {"the owner's save from outside the file's group", "btrfs", Saver::owner_outside_group, small_old,
                    longer, std::nullopt, 0},
               });
}

TEST_F(FilesTest, ABaseThatGrowsIsSavedWhereTheDiskHasRoomForItsGrowth) {
    // A large base of two names (written in place) grows by a line, on a disk with room for the
    // copy of its old text and a few megabytes more: it is saved. Room is asked for the growth
    // alone: xfs would reserve the whole length anew, though most of it is the file's already, and
    // refuse a save it has room for. (btrfs, copying on write, needs room for all it writes over.)
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a disk image needs root";
    const std::string old_text = base_text("stary", 800000);
    const std::string new_text = old_text + "fakt(\"nowy\",\"1\")\r\n";
    ASSERT_GT(old_text.size(), std::size_t{16} << 20);
    const std::vector<std::pair<std::string, std::string>> runs = {{"xfs", "xfs"}, {"ext4", "ext4"}};
    run_on_disks(runs, [&](std::size_t i) {
        const std::string& type = runs[i].second;
        const fs::path disk = root_ / type;
        const fs::path image = root_ / (type + ".img");
        // The small ext4 image holds no base of that size and its copy: a larger one.
        const char* size = type == "ext4" ? "64M" : nullptr;
        const int status = in_child(
            [&] { return mount_small_disk(image, disk, type, size); },
            [&] {
                const fs::path file = disk / "REdom.BQZ";
                std::ofstream(file, std::ios::binary) << old_text;
                fs::create_hard_link(file, disk / "REdruga.BQZ");
                if (::chown(file.c_str(), kNobody, kNogroup) != 0 || ::chown(disk.c_str(), kNobody, kNogroup) != 0 ||
                    !leave_room(disk / "wypelniacz", old_text.size() + (std::size_t{4} << 20)) || !drop_privileges())
                    return 100;
                try {
                    Files(disk.string()).write_bytes("REdom.BQZ", new_text);
                } catch (const FileError& error) {
                    std::cerr << error.what() << "\n";
                    return 1;
                }
                return text_of(disk / "REdruga.BQZ") == new_text && hidden_entries(disk) == 0 ? 0 : 2;
            });
        fs::remove(image);
        return status;
    });
}

TEST_F(FilesTest, TheNoteOfASaveOnAFullDiskOutlivesTheSignalThatEndsTheProgram) {
    // SIGTERM comes while a base is written in place on a full btrfs disk, where the room runs out
    // midway and the undo may find none to put the old text back. The signal, given back once the
    // save is over, ends the program: the note was written to the standard error first, naming the
    // copy where that holds the old text, and all it says holds.
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a disk image needs root";
    const std::string old_text = base_text("stary", 100000);
    const std::string same_length = base_text("stRry", 100000);
    const FullDiskSave c{"the room runs out midway", "btrfs", Saver::owner, old_text, same_length, std::nullopt, 04755};
    const fs::path disk = root_ / "btrfs";
    const fs::path errors = root_ / "stderr.txt";
    const int status = in_child([&] { return mount_small_disk(root_ / "btrfs.img", disk, c.type); }, [&] {
        const pid_t saver = ::fork();
        if (saver == 0) {
            files::detail::set_save_hook([](SaveStep now) {
                if (now == SaveStep::copy_kept) ::kill(::getpid(), SIGTERM);
                return 0;
            });
            const int fd = ::open(errors.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
            if (fd < 0 || ::dup2(fd, STDERR_FILENO) != STDERR_FILENO || std::signal(SIGTERM, SIG_DFL) == SIG_ERR ||
                !full_disk_set_up(disk, c))
                ::_exit(100);
            try {
                Files((disk / "bazy").string()).write_bytes("REdom.BQZ", c.new_text);
            } catch (const FileError&) {
                ::_exit(0);
            }
            ::_exit(1);
        }
        int ended = 0;
        if (saver < 0 || ::waitpid(saver, &ended, 0) != saver) return 100;
        if (!WIFSIGNALED(ended) || WTERMSIG(ended) != SIGTERM) {
            std::cerr << "the program did not end by SIGTERM: the wait status " << ended << "\n";
            return 1;
        }
        std::string note = text_of(errors);
        const fs::path file = disk / "bazy/REdom.BQZ";
        const std::string failed = "Nie można zapisać pliku " + file.string() + " (brak miejsca na dysku)";
        std::cout << "[     NOTE ] " << note;
        if (!note.starts_with(failed) || !note.ends_with("\n")) {
            std::cerr << "on the standard error: " << note << "\nexpected: " << failed << "…\n";
            return 1;
        }
        note.pop_back();
        const std::string untrue = untrue_in(note, file, old_text, 04755);
        std::cerr << untrue;
        return untrue.empty() ? 0 : 1;
    });
    fs::remove(root_ / "btrfs.img");
    if (status == 125) GTEST_SKIP() << "no btrfs disk image can be mounted here (why: above)";
    EXPECT_EQ(status, 0);
}

}  // namespace
