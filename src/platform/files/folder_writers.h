// Who besides the saver may write in a folder, or reach what lies in it: its owner and mode, its
// access control lists (the users and groups they name, and the mask over them), and whether a
// group is the saver's alone. Reads what the system says of an open folder; changes nothing.
#pragma once

#include <sys/stat.h>
#include <sys/types.h>

#include <string>

namespace files::detail {

// Why someone but the saver and root could remove or replace a name in the open folder, "" where
// no one could: the folder is root's or the saver's, and either sticky (only a file's owner and
// the folder's may then remove the file) or written by no one else. A group, or a user other than
// the saver and root, that its access list names with write (through the list's mask, which the
// group bits of its mode show) writes it, as does its own group with write, unless that group is
// the saver's alone. Where the list that decides cannot be read, the answer says so.
std::string why_others_may_replace_in(int folder);

// Why the open folder, of the status `info`, is not closed to every other user, "" where it is:
// no bits for others; its own group with any bit only where that group is the saver's alone; and
// no user but the saver (and root), and no group but one of the saver's alone, named with any
// right in its access list or in its default list, which a file made in it would inherit (a right
// the mask hides today counts too: the folder's owner may widen the mask at any time).
std::string why_open_to_others(int folder, const struct stat& info);

// Takes off the open folder, just made by the saver, the access list and default list it got
// from its parent's default list, and gives it the mode 0700: a folder of the saver's alone.
// 0, or the error number of the call that failed.
int closed_to_others(int folder);

// Whether the saver is the only member of `group`: of it, with no other user listed in it or
// having it as their own group, as a user's private group is (Debian gives such a user a umask of
// 002, so their folders are made writable by it). The users are those the system lists: a
// directory service that does not list its users (as sssd does not by default) hides whose own
// group a group is, and such a group may be taken as private. Right from any thread.
bool group_of_saver_alone(gid_t group);

}  // namespace files::detail
