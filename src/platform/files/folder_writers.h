// Who besides the saver may write in a folder, or reach what lies in it: its owner and mode, its
// access control lists (the users and groups they name, and the mask over them), and whether a
// group is the saver's alone. Reads what the system says of an open folder and of the user and
// group databases; changes nothing.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <optional>
#include <string>
#include <unordered_map>

namespace files::detail {

// The names under which the system keeps a file's access control list and a folder's default
// list (the one a file made in it inherits).
inline constexpr const char* kAccessList = "system.posix_acl_access";
inline constexpr const char* kDefaultList = "system.posix_acl_default";

// Whether groups are the saver's alone, each asked of the system once and then remembered: one
// save judges many folders, often of the same groups, and the user database, which may list tens
// of thousands of users, is walked whole to answer. A group is the saver's alone only where the
// user and group databases show the saver holding it and no one else: the group database lists
// it, with no member but the saver; the saver holds it by the databases (it is the saver's own
// group in the user database, or lists the saver as a member); and no other user the system lists
// has it as their own group. So a user's private group (Debian gives such a user a umask of 002,
// so their folders are made writable by it) and a group listing the saver alone are the saver's.
// A group the databases do not show the saver holding is no one's alone, whether or not the
// saver's processes hold it: one the group database does not list (handed out by number in a
// container, or of a directory that cannot be asked now), or lists with no member and as no one's
// own group (which a container, pam_group or a directory that leaves members out may hand to
// any user's processes). A directory service that does not list its users (as sssd does not by
// default) hides whose own group a group is, and such a group may be taken as private. Made and
// asked by one thread; several may be asked at once, each by its own thread.
class SaversGroups {
public:
    bool alone(gid_t group);

private:
    // The saver as the user database lists it: its name and its own group; unlisted, it holds no
    // group by the databases.
    struct Saver {
        bool listed;
        std::string name;
        gid_t own_group;
    };
    const Saver& saver();
    bool listed_as_the_savers_alone(gid_t group);

    std::unordered_map<gid_t, bool> known_;
    std::optional<Saver> saver_;
};

// Why someone but the saver and root could remove or replace a name in the open folder at `path`,
// "" where no one could: the folder is root's or the saver's, and either sticky (only a file's
// owner and the folder's may then remove the file) or written by no one else. A group, or a user
// other than the saver and root, that its access list names with write (through the list's mask,
// which the group bits of its mode show) writes it, as does its own group with write, unless that
// group is the saver's alone. Where the list that decides cannot be read, the answer says so.
std::string why_others_may_replace_in(int folder, const std::string& path, SaversGroups& groups);

// Why the open folder at `path`, of the status `info`, is not closed to every other user, "" where
// it is: no bits for others; no right for its own group, unless that group is the saver's alone;
// and no user but the saver (and root) and no group but one of the saver's alone named in its
// access list or in its default list (which a file made in it would inherit). A named user or
// group counts with any right, even one the list's mask hides today; the folder's own group, by
// its entry or by its mode where it has no list, only with a right that the mask lets through.
std::string why_open_to_others(int folder, const std::string& path, const struct stat& info, SaversGroups& groups);

// Why the open folder at `path`, just made and closed by the saver, is not as closing it must leave
// it, "" where it is: the saver's, of mode 0700, with neither an access list nor a default list.
// A file system may let a change of mode or owner, or the removal of a list, succeed and change
// nothing (exFAT through FUSE keeps the mode its mount gives every folder); the answer then says
// what it kept, in words.
std::string why_not_closed(int folder, const std::string& path);

}  // namespace files::detail
