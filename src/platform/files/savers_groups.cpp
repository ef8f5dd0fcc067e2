// The user and group databases walked whole, as login reads them, to say whether a group is the
// saver's alone.
#include "platform/files/savers_groups.h"

#include <grp.h>
#include <pwd.h>
#include <unistd.h>

#include <cerrno>
#include <mutex>
#include <vector>

namespace files::detail {
namespace {

// A buffer for the answers of the reentrant user and group lookups, grown while they ask for more.
template <class Lookup>
int looked_up(std::vector<char>& buffer, Lookup lookup) {
    for (;;) {
        const int error = lookup(buffer.data(), buffer.size());
        if (error != ERANGE) return error;
        buffer.resize(buffer.size() * 2);
    }
}

// Walks a whole database (the user or the group database: `rewind`, `next` and `close` are its
// setXent, getXent_r and endXent), handing each entry to `visit` until it answers false; false where
// an error cut the walk short. The C library keeps one place in each database for the whole
// process, so one walk of it at a time (`one_walk`): two at once would move each other's place and
// skip entries.
template <class Entry, class Next, class Visit>
bool walked(std::mutex& one_walk, void (*rewind)(), Next next, void (*close)(), Visit visit) {
    const std::lock_guard<std::mutex> walking(one_walk);
    std::vector<char> buffer(4096);
    bool whole = true;
    rewind();
    for (;;) {
        Entry entry {};
        Entry* found = nullptr;
        const int error = looked_up(buffer, [&](char* at, std::size_t size) { return next(&entry, at, size, &found); });
        if (error != 0 || !found) {
            whole = error == ENOENT || error == 0;
            break;
        }
        if (!visit(*found)) break;
    }
    close();
    return whole;
}

// What every entry of the group database for one group number says of it.
struct GroupListing {
    bool whole = true;          // the database was read to its end
    bool listed = false;        // some entry gives the number
    bool names_saver = false;   // some entry lists the saver's name as a member
    bool names_others = false;  // some entry lists another name
};

// Every entry of the group database for `group`, the saver named `saver`.
GroupListing listing_of(gid_t group, const std::string& saver) {
    static std::mutex one_walk;
    GroupListing listing;
    listing.whole = walked<struct group>(one_walk, ::setgrent, ::getgrent_r, ::endgrent, [&](const struct group& entry) {
        if (entry.gr_gid != group) return true;
        listing.listed = true;
        for (char** member = entry.gr_mem; *member; ++member)
            (saver == *member ? listing.names_saver : listing.names_others) = true;
        return true;
    });
    return listing;
}

// Whether no user but the saver has `group` as their own group, nor, where `name` is not empty,
// bears the name `name`; false where the users cannot all be read.
bool no_other_user_holds(gid_t group, const std::string& name) {
    static std::mutex one_walk;
    bool held = false;
    const bool whole = walked<passwd>(one_walk, ::setpwent, ::getpwent_r, ::endpwent, [&](const passwd& entry) {
        held = entry.pw_uid != ::geteuid() && (entry.pw_gid == group || (!name.empty() && name == entry.pw_name));
        return !held;
    });
    return whole && !held;
}

}  // namespace

bool SaversGroups::alone(gid_t group) {
    const auto known = known_.find(group);
    if (known != known_.end()) return known->second;
    const bool answer = judged_alone(group);
    known_.emplace(group, answer);
    return answer;
}

std::string SaversGroups::listed_home() { return saver().home; }

const SaversGroups::Saver& SaversGroups::saver() {
    if (saver_) return *saver_;
    saver_ = Saver{false, "", 0, ""};
    std::vector<char> buffer(4096);
    passwd entry {};
    passwd* found = nullptr;
    const int error = looked_up(buffer, [&](char* at, std::size_t size) {
        return ::getpwuid_r(::geteuid(), &entry, at, size, &found);
    });
    if (error != 0 || !found) return *saver_;
    saver_->listed = true;
    saver_->name = found->pw_name;
    saver_->own_group = found->pw_gid;
    if (found->pw_dir && *found->pw_dir == '/') saver_->home = found->pw_dir;
    return *saver_;
}

bool SaversGroups::judged_alone(gid_t group) {
    if (!saver().listed) return false;
    const GroupListing listing = listing_of(group, saver().name);
    if (!listing.whole || !listing.listed || listing.names_others) return false;
    if (!listing.names_saver && saver().own_group != group) return false;
    return no_other_user_holds(group, listing.names_saver ? saver().name : "");
}

}  // namespace files::detail
