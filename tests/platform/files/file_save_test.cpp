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
constexpr std::uint32_t kColleague = 4242;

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

// A base of `lines` lines, large enough to be written in several parts.
std::string base_text(const std::string& tag, int lines) {
    std::string out;
    for (int i = 0; i < lines; ++i) out += "fakt(\"" + tag + "\",\"" + std::to_string(i) + "\")\r\n";
    return out;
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

// Makes the calling process (a child) see an empty /proc, as on a system without one: no file
// made without a name can be named there.
bool hide_proc() {
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", "/proc", "tmpfs", 0, nullptr) == 0;
}

// A folder of another user's, open to all as `mode` says.
bool colleagues(const fs::path& folder, mode_t mode) {
    fs::create_directories(folder);
    return ::chown(folder.c_str(), kColleague, kColleague) == 0 && ::chmod(folder.c_str(), mode) == 0;
}

TEST_F(FilesTest, ASaveKilledAtAnyStepLeavesTheOldOrTheNewTextWhole) {
    // The program dies (SIGKILL in a child) at a step of a save: a replaced file keeps its old
    // text; a file written in place keeps its old text, or the old text lies whole in its one
    // copy: beside it or, where its folder may not be written, in the saver's own folder of
    // copies when that is a real folder of the saver's alone, else in the system's temporary
    // folder. A copy not yet whole never has the name of a copy; no file of the save's is left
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
        return [folder](const fs::path& base) { return colleagues(base / folder, 0777); };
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
             return colleagues(base / "obcy", 0777);
         }},
        {"midway, a home not the saver's", SaveStep::part_written, "zamkniety/REobca.BQZ", nullptr, true, "tmp", false,
         another_users("dom"), true},
        {"before the rename, without /proc", SaveStep::temporary_written, "REbaza.BQZ", nullptr, false, nullptr, true,
         nullptr, false, true, ".velk"},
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
                ::setenv("TMPDIR", (base / "tmp").c_str(), 1);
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

TEST_F(FilesTest, AFailedWriteInPlaceSaysWhatBecameOfTheOldText) {
    // A file of two names and mode 4755 is written in place by its owner. Whether the save
    // fails before it may touch the file (no room for the copy of its old text), at the request
    // for room for its longer text (refused outright, or lengthening the file first as ext4
    // does), or part way (an error of the disk, injected), both names keep the old text, its
    // length and the set-ID bits, the note says what became of it, and no copy is left behind.
    const std::string small_old = "fakt(\"stary\",\"1\")\r\n";
    const std::string large_old = base_text("stary", 100000);
    const fs::path file = root_ / "REbaza.BQZ";
    const auto fail_at = [](SaveStep failing, std::function<void()> before = nullptr) {
        files::detail::set_save_hook([=](SaveStep step) {
            if (step != failing) return 0;
            if (before) before();
            return step == SaveStep::room_requested ? ENOSPC : EIO;
        });
        return true;
    };
    struct Case {
        const char* what;
        std::function<bool()> prepare;
        const std::string& old_text;
        std::string reason;
    };
    const Case cases[] = {
        {"no room for the copy", [] { return fill_the_disk_at(10); }, small_old,
         "(nie udało się zachować kopii jego dawnego tekstu: za duży plik); plik pozostał bez zmian"},
        {"no room for the longer text", [] { return fill_the_disk_at(100); }, small_old,
         "(za duży plik); przywrócono jego dawny tekst"},
        {"the request for room lengthens the file, then fails",
         [&] { return fail_at(SaveStep::room_requested, [&] { fs::resize_file(file, large_old.size() + 4096); }); },
         large_old, "(brak miejsca na dysku); przywrócono jego dawny tekst"},
        {"an error of the disk midway", [&] { return fail_at(SaveStep::part_written); }, large_old,
         "(błąd wejścia-wyjścia); przywrócono jego dawny tekst"},
    };
    for (const Case& c : cases) {
        put("REbaza.BQZ", c.old_text);
        fs::create_hard_link(file, root_ / "REkopia.BQZ");
        ASSERT_EQ(::chmod(file.c_str(), 04755), 0);
        if (::geteuid() == 0) {  // its owner without privileges, whose writes drop the set-ID bits
            ASSERT_EQ(::chown(file.c_str(), kNobody, kNogroup), 0);
            ASSERT_EQ(::chmod(file.c_str(), 04755), 0);
            ASSERT_EQ(::chown(root_.c_str(), kNobody, kNogroup), 0);
        }
        const std::string new_text = c.old_text + base_text("nowy", 200);
        const int status = in_child([&] { return c.prepare() && drop_privileges(); }, [&] {
            Files f(dir_);
            return expect_file_error([&] { f.write_bytes("REbaza.BQZ", new_text); },
                                     "Nie można zapisać pliku " + dir_ + "/REbaza.BQZ " + c.reason);
        });
        ASSERT_NE(status, 125) << c.what;
        EXPECT_EQ(status, 0) << c.what;
        EXPECT_TRUE(on_disk("REbaza.BQZ") == c.old_text) << c.what;
        EXPECT_TRUE(on_disk("REkopia.BQZ") == c.old_text) << c.what;
        EXPECT_EQ(fs::file_size(file), c.old_text.size()) << c.what;
        EXPECT_EQ(kept_of(file, false).mode, 04755u) << c.what;
        EXPECT_EQ(entries(), (std::vector<std::string>{"REbaza.BQZ", "REkopia.BQZ"})) << c.what;
        fs::remove(root_ / "REkopia.BQZ");
    }
}

TEST_F(FilesTest, ASaveThatFillsARealDiskLeavesTheFileAsItWas) {
    // A disk fills up while a longer text is saved in place (a base of two names, mode 4755,
    // saved by its owner). On ext4 the request for room fails keeping the length it reached; on
    // ext2, which has no such requests, the C library writes zeros past the end until the disk
    // is full. Either way the file keeps its old bytes, its length and its set-ID bits, no copy
    // is left, and the note says what became of it.
    if (::geteuid() != 0) GTEST_SKIP() << "mounting a disk image needs root";
    const std::string old_text = base_text("stary", 8000);
    const std::string new_text = base_text("nowy_tekst", 40000);
    for (const std::string type : {"ext4", "ext2"}) {
        SCOPED_TRACE(type);
        const fs::path disk = root_ / type;
        const fs::path bases = disk / "bazy";
        const fs::path file = bases / "REdom.BQZ";
        const auto save_on_full_disk = [&] {
            fs::create_directories(bases);
            std::ofstream(file, std::ios::binary) << old_text;
            fs::create_hard_link(file, bases / "REdruga.BQZ");
            if (::chown(bases.c_str(), kNobody, kNogroup) != 0 || ::chown(file.c_str(), kNobody, kNogroup) != 0 ||
                ::chmod(file.c_str(), 04755) != 0 || !leave_room(disk / "wypelniacz", old_text.size() + (64 << 10)) ||
                !drop_privileges()) {
                std::cerr << "the full disk could not be set up\n";
                return 1;
            }
            const int wrong = expect_file_error([&] { Files(bases.string()).write_bytes("REdom.BQZ", new_text); },
                                                "Nie można zapisać pliku " + file.string() +
                                                    " (brak miejsca na dysku); przywrócono jego dawny tekst");
            const std::string left = on_disk(fs::relative(file, root_));
            const Kept kept = kept_of(file, false);
            if (left != old_text) std::cerr << "the file holds " << left.size() << " bytes, not its " << old_text.size() << "\n";
            if (kept.mode != 04755) std::cerr << "mode " << std::oct << kept.mode << std::dec << "\n";
            if (hidden_entries(bases) != 0) std::cerr << "a file of the save's is left\n";
            return wrong + (left != old_text) + (kept.mode != 04755) + (hidden_entries(bases) != 0);
        };
        const int status = in_child([&] { return mount_small_disk(root_ / (type + ".img"), disk, type); }, save_on_full_disk);
        if (status == 125) GTEST_SKIP() << "no " << type << " disk image can be mounted here (why: above)";
        EXPECT_EQ(status, 0);
    }
}

}  // namespace
