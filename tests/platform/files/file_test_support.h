// What the tests of the files layer share: a fresh folder for each test, a child process to run
// a save as another user or with a full disk, and what a save must leave of a file besides its text.
#pragma once

#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <csignal>
#include <cstdlib>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iostream>
#include <limits>
#include <string>
#include <utility>
#include <vector>

#include "platform/files/files.h"

namespace files_test {

namespace fs = std::filesystem;
using files::FileError;

class FilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
        // Below /var/tmp, which outlives a restart: a save may keep the copy of an old text in a
        // folder of the test's there, never below /tmp, which the system empties at boot.
        root_ = fs::path("/var/tmp") /
                ("velk_files_" + std::to_string(::getpid()) + "_" + std::to_string(++counter) + "_" + info->name());
        fs::create_directories(root_);
        dir_ = root_.generic_string();
    }
    void TearDown() override { fs::remove_all(root_); }

    void put(const std::string& relative, const std::string& bytes) {
        const fs::path path = root_ / relative;
        fs::create_directories(path.parent_path());
        std::ofstream(path, std::ios::binary) << bytes;
    }
    std::string on_disk(const std::string& relative) {
        std::ifstream in(root_ / relative, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
    std::vector<std::string> entries() {
        std::vector<std::string> names;
        for (const auto& entry : fs::directory_iterator(root_)) names.push_back(entry.path().filename().string());
        std::sort(names.begin(), names.end());
        return names;
    }

    fs::path root_;
    std::string dir_;
};

// The whole text of a file, read as it is on disk.
inline std::string text_of(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Runs `body` in a child after `prepare` there; its wait status (125 as its exit code when
// `prepare` could not be done, 1 when either threw, saying what on the standard error), or -1 when
// it could not be run. The child never returns into the test: it would run the tests after it.
inline int child_status(const std::function<bool()>& prepare, const std::function<int()>& body) {
    const pid_t pid = ::fork();
    if (pid == 0) {
        try {
            ::_exit(prepare() ? body() : 125);
        } catch (const std::exception& error) {
            std::cerr << "the child threw: " << error.what() << "\n";
            ::_exit(1);
        }
    }
    int status = 0;
    if (pid < 0 || ::waitpid(pid, &status, 0) != pid) return -1;
    return status;
}

// Runs `body` in a child process after `prepare` there, and gives its exit status: 0 when every
// expectation held (the child tells the others on its standard error), 125 when `prepare` could
// not be done, -1 when the child did not end by itself.
inline int in_child(const std::function<bool()>& prepare, const std::function<int()>& body) {
    const int status = child_status(prepare, body);
    return status >= 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

// As a user without privileges: the kernel lets root write any file whatever its permissions.
inline bool drop_privileges() {
    constexpr gid_t kNobody = 65534;
    if (::geteuid() != 0) return true;
    return ::setgroups(0, nullptr) == 0 && ::setgid(kNobody) == 0 && ::setuid(kNobody) == 0;
}

// A full disk, injected: a limit on the size of the files the child writes makes a write fail
// past its first `bytes` bytes, as a disk that fills up does.
inline bool fill_the_disk_at(rlim_t bytes) {
    const rlimit limit{bytes, bytes};
    return std::signal(SIGXFSZ, SIG_IGN) != SIG_ERR && ::setrlimit(RLIMIT_FSIZE, &limit) == 0;
}

inline bool fill_the_disk_at_100_bytes() { return fill_the_disk_at(100); }

// How a small file system of a type is made in an image: the smallest image its maker accepts
// here (btrfs keeps data and metadata together below about 100M; xfs wants 300M, written sparse)
// and the options that make it at once, without room kept for root; and the room a file needs
// there beyond its bytes (btrfs, copying on write, keeps more for the records of where they lie).
struct DiskType {
    const char* type;
    const char* size;
    const char* options;
    std::size_t slack;
};
inline const DiskType* disk_type(const std::string& type) {
    static constexpr DiskType kTypes[] = {
        {"ext4", "16M", "-q -F -m 0", 64 << 10},
        {"ext2", "16M", "-q -F -m 0", 64 << 10},
        {"btrfs", "16M", "-q -f --mixed", 1 << 20},
        {"xfs", "300M", "-q -f", 64 << 10},
    };
    for (const DiskType& known : kTypes)
        if (type == known.type) return &known;
    return nullptr;
}

// A real disk that fills up: a small file system of `type` (ext4, ext2, btrfs, xfs) made in the
// file `image` (of the type's smallest size, or `size`) and mounted at `at` in a mount namespace
// of the calling process's own (a child's), so that no other process sees it and it goes with the
// child. False, with a word why on the standard error, where this machine does not let the
// process make or mount one.
inline bool mount_small_disk(const fs::path& image, const fs::path& at, const std::string& type,
                             const char* size = nullptr) {
    const DiskType* making = disk_type(type);
    if (!making) {
        std::cerr << "no way to make a " << type << " disk image is known\n";
        return false;
    }
    if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0) {
        std::cerr << "no mount namespace of its own: " << std::strerror(errno) << "\n";
        return false;
    }
    fs::create_directories(at);
    const std::string tools = "PATH=\"$PATH:/usr/sbin:/sbin\" ";
    const std::string make = tools + "truncate -s " + (size ? size : making->size) + " '" + image.string() + "' && " + tools + "mkfs." +
                             type + " " + making->options + " '" + image.string() + "' >/dev/null 2>&1";
    const std::string mount = tools + "mount -t " + type + " -o loop '" + image.string() + "' '" + at.string() + "'";
    if (std::system(make.c_str()) != 0) {
        std::cerr << "mkfs." << type << " could not make a disk image (is it installed? scripts/install-deps.sh)\n";
        return false;
    }
    if (std::system(mount.c_str()) != 0) {
        std::cerr << "the " << type << " image could not be mounted (no loop device, or no " << type
                  << " in this kernel)\n";
        return false;
    }
    return true;
}

// Runs `run` for each (label, disk type) in `runs`: a child of the test's on a disk image of that
// type, which answers 125 when this machine could not make or mount the disk (its word why on the
// standard error); that run is then left out with a line saying so, and the test is skipped when
// every run was. Any other answer but 0 fails the test.
inline void run_on_disks(const std::vector<std::pair<std::string, std::string>>& runs,
                         const std::function<int(std::size_t)>& run) {
    std::size_t done = 0;
    for (std::size_t i = 0; i < runs.size(); ++i) {
        const auto& [label, type] = runs[i];
        SCOPED_TRACE(label);
        const int status = run(i);
        if (status == 125) {
            std::cout << "[  LEFT OUT ] " << label << ": no " << type << " disk image can be used here (why: above)\n";
            continue;
        }
        EXPECT_EQ(status, 0);
        ++done;
    }
    if (done == 0) GTEST_SKIP() << "no disk image can be used here (why: above)";
}

// Lengthens the open file by up to `most` bytes, or until the disk is full: large requests for
// room fill most of it at once where the file system takes them, writes the rest. Its new length.
inline off_t fill_with(int fd, off_t most) {
    constexpr off_t kSmallest = off_t{1} << 16;
    struct stat info {};
    for (off_t request = off_t{1} << 26; request >= kSmallest && ::fstat(fd, &info) == 0;) {
        const off_t size = std::min(request, most - info.st_size);
        if (size <= 0) break;
        if (::fallocate(fd, 0, info.st_size, size) != 0) request /= 2;
    }
    const std::string part(static_cast<std::size_t>(kSmallest), 'z');
    while (::fstat(fd, &info) == 0 && info.st_size < most) {
        const std::size_t size = static_cast<std::size_t>(std::min<off_t>(kSmallest, most - info.st_size));
        if (::pwrite(fd, part.data(), size, info.st_size) <= 0) break;
    }
    return info.st_size;
}

// Fills the file system of `filler`'s folder with that file until no byte more fits, then makes
// it `room` bytes shorter, so that about that much room is left; false when the disk never
// filled. A full copy-on-write disk cannot even cut a file, so the filler is removed (the
// removal committed) and made again as long as it may be.
inline bool leave_room(const fs::path& filler, std::size_t room) {
    const int first = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const off_t full = fill_with(first, std::numeric_limits<off_t>::max());
    const bool filled = errno == ENOSPC || errno == EDQUOT;
    ::close(first);
    if (!filled || full <= static_cast<off_t>(room) || ::unlink(filler.c_str()) != 0) return false;
    const int fd = ::open(filler.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    const off_t wanted = full - static_cast<off_t>(room);
    const bool made = ::syncfs(fd) == 0 && fill_with(fd, wanted) == wanted && ::fsync(fd) == 0 && ::syncfs(fd) == 0;
    ::close(fd);
    return made;
}

// A child's expectation that `write` raises FileError with the message `message` gives once the
// write has failed (so that it may name a file the failure left); 1 (and a word why) when not.
inline int expect_file_error(const std::function<void()>& write, const std::function<std::string()>& message) {
    try {
        write();
        std::cerr << "no error, expected: " << message() << "\n";
    } catch (const FileError& error) {
        if (error.what() == message()) return 0;
        std::cerr << "error: " << error.what() << "\nexpected: " << message() << "\n";
    }
    return 1;
}

// A child's expectation that `write` raises FileError with `message`; 1 (and a word why) when not.
inline int expect_file_error(const std::function<void()>& write, const std::string& message) {
    return expect_file_error(write, [&message] { return message; });
}

struct Kept {
    uid_t owner;
    gid_t group;
    mode_t mode;
    nlink_t links;
    ino_t inode;
    bool operator==(const Kept&) const = default;
};
inline std::ostream& operator<<(std::ostream& out, const Kept& k) {
    return out << "owner " << k.owner << " group " << k.group << " mode " << std::oct << k.mode << std::dec << " links "
               << k.links;
}

// What a save must leave of a file besides its text; the inode only where `same_file`.
inline Kept kept_of(const fs::path& path, bool same_file) {
    struct stat info {};
    if (::stat(path.c_str(), &info) != 0) return {};
    return {info.st_uid, info.st_gid, info.st_mode & 07777, info.st_nlink, same_file ? info.st_ino : 0};
}

constexpr uid_t kNobody = 65534;
constexpr gid_t kNogroup = 65534;
// A user other than the saver and root, who owns no files of the machine's own.
constexpr uid_t kOtherUser = 4242;

// A folder of the other user's, of mode `mode`.
inline bool others_folder(const fs::path& folder, mode_t mode) {
    fs::create_directories(folder);
    return ::chown(folder.c_str(), kOtherUser, kOtherUser) == 0 && ::chmod(folder.c_str(), mode) == 0;
}

// Gives the folder or file at `path` the access control list `list` (`name`: system.posix_acl_access
// or system.posix_acl_default), written as "u::7,u:4242:7,g::5,g:4350:7,m::7,o::0" (the owner,
// named users, its own group, named groups, the mask, the others, in that order, each with its
// rights as an octal digit), in the form the system keeps it. The mode's group bits become the
// mask, as setfacl leaves them.
inline bool set_list(const fs::path& path, const char* name, const std::string& list) {
    std::string value = {2, 0, 0, 0};  // the version of the form
    const auto put = [&value](unsigned number, int bytes) {
        for (int i = 0; i < bytes; ++i) value += static_cast<char>(number >> (8 * i) & 0xff);
    };
    for (std::size_t at = 0; at < list.size();) {
        std::size_t end = list.find(',', at);
        if (end == std::string::npos) end = list.size();
        const std::string entry = list.substr(at, end - at);
        at = end + 1;
        const std::size_t colon = entry.find(':', 2);
        const std::string id = entry.substr(2, colon - 2);
        const char kind = entry[0];
        const unsigned tag = kind == 'u' ? (id.empty() ? 0x01 : 0x02)
                             : kind == 'g' ? (id.empty() ? 0x04 : 0x08)
                             : kind == 'm' ? 0x10
                                           : 0x20;
        put(tag, 2);
        put(static_cast<unsigned>(entry[colon + 1] - '0'), 2);
        put(id.empty() ? 0xffffffffu : static_cast<unsigned>(std::stoul(id)), 4);
    }
    return ::setxattr(path.c_str(), name, value.data(), value.size(), 0) == 0;
}

// Whether the file at `path` has the access control list `name`.
inline bool has_list(const fs::path& path, const char* name) {
    return ::getxattr(path.c_str(), name, nullptr, 0) >= 0 || errno != ENODATA;
}

// Makes the calling process (a child) see an empty /proc, as in a container without one: no file
// made without a name can be named there.
inline bool hide_proc() {
    return ::unshare(CLONE_NEWNS) == 0 && ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) == 0 &&
           ::mount("tmpfs", "/proc", "tmpfs", 0, nullptr) == 0;
}

// A base of `lines` lines, large enough to be written in several parts.
inline std::string base_text(const std::string& tag, int lines) {
    std::string out;
    for (int i = 0; i < lines; ++i) out += "fakt(\"" + tag + "\",\"" + std::to_string(i) + "\")\r\n";
    return out;
}

// A file as a test sets it up: its text, owner, group and mode, and a second hard link.
struct Owned {
    const char* name;
    uid_t owner;
    gid_t group;
    mode_t mode;
    const char* link;  // nullptr: the only name
    bool in_place;     // written through its own name (the inode stays), not replaced
};

inline void set_up_owned(const fs::path& root, const Owned& file) {
    const fs::path path = root / file.name;
    std::ofstream(path, std::ios::binary) << "stara\r\n";
    ASSERT_EQ(::chown(path.c_str(), file.owner, file.group), 0) << file.name;
    ASSERT_EQ(::chmod(path.c_str(), file.mode), 0) << file.name;
    if (file.link) fs::create_hard_link(path, root / file.link);
}

}  // namespace files_test
