// Who besides the saver may write in a folder, or reach what lies in it: its owner and mode, its
// access control lists (the users and groups they name, and the mask over them), and the groups
// that are the saver's alone (savers_groups.h). Reads what the system says of an open folder;
// changes nothing.
#pragma once

#include <sys/stat.h>

#include <string>

#include "platform/files/savers_groups.h"

namespace files::detail {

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

}  // namespace files::detail
