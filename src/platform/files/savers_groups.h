// The saver as the user and group databases show it: its name, own group and home, and whether a
// group is its alone. Read through the C library, which asks every source the system is set to
// (files, a directory service); changes nothing.
#pragma once

#include <sys/types.h>

#include <optional>
#include <string>
#include <unordered_map>

namespace files::detail {

// Whether groups are the saver's alone, each asked of the system once and then remembered: one
// save judges many folders, often of the same groups, and the databases, which may list tens of
// thousands of users, are walked whole to answer.
//
// A group is the saver's alone only where the databases show the saver holding it and no one
// else, read as login reads them, every entry counted: the group database lists the group, and
// every entry it gives for that number (a number may be listed more than once, under other names
// or by a file and a directory service both) names no member but the saver; the saver holds it
// (it is the saver's own group in the user database, or an entry lists the saver as a member);
// no other user has it as their own group; and where an entry lists the saver by name, no other
// user bears that name (login would hand them the group too). The saver's name is the one the user
// database first gives its user number, as the system names the saver: a group listing the saver
// under another name of the same number is taken as listing someone else (refusing is safe).
//
// So a user's private group (Debian gives such a user a umask of 002, so their folders are made
// writable by it) and a group listing the saver alone are the saver's. A group the databases do
// not show the saver holding is no one's alone, whether or not the saver's processes hold it:
// one the group database does not list (handed out by number in a container, or of a directory
// that cannot be asked now), or lists with no member and as no one's own group (which a
// container, pam_group or a directory that leaves members out may hand to any user's processes).
// A directory service that does not list its users or groups (as sssd does not by default) hides
// what those entries say, and such a group may be taken as private. A database that cannot be read
// to its end answers no. Made and asked by one thread; several may be asked at once, each by its
// own thread.
class SaversGroups {
public:
    bool alone(gid_t group);
    // The saver's home as the user database lists it; "" where it lists none, or one not absolute.
    std::string listed_home();

private:
    // The saver as the user database lists it: its name, own group and home; unlisted, it holds
    // no group by the databases.
    struct Saver {
        bool listed = false;
        std::string name;
        gid_t own_group = 0;
        std::string home;
    };
    const Saver& saver();
    bool judged_alone(gid_t group);

    std::unordered_map<gid_t, bool> known_;
    std::optional<Saver> saver_;
};

}  // namespace files::detail
