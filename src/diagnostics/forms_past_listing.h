// Counting the findings that a bounded listing of flattened forms left out, for the note that
// tells how many were not listed. Counting them is as hard as listing them, so the count goes on
// only within a budget of its own (kCountingSteps) and says "at least" past it. It records
// nothing and tells the user nothing.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <unordered_set>
#include <vector>

#include "diagnostics/pominiecia.h"
#include "diagnostics/splaszczanie.h"

namespace diagnostics {

// Counts the findings among the flattened forms of one condition list that a listing of them
// left out: it goes on with the listing's own walk, within kCountingSteps, or where the listing
// kept no walk (a memoised flattening), walks the forms again from the first, within the steps
// the listing could take and kCountingSteps more, counting what the listing did not give.
class FormsPastListing {
public:
    explicit FormsPastListing(Flattener& flattener) : flattener_(flattener) {}

    // A finding the listing gave: the walk counts no form equal to it (the same conditions in
    // the same order, from the same rules). False when an equal one was given before. A form
    // listed by a walk is best given as the walk holds it (Flattener::Walk::names, numbers).
    bool listed(const FlatForm& form);
    bool listed(const std::vector<NameId>& names, const std::vector<std::int32_t>& numbers);
    // The distinct forms that `is_finding` accepts, the listed ones left aside: past the walk
    // that listed them, or over the list's forms walked again.
    using IsFinding = std::function<bool(const std::vector<NameId>&)>;
    Rest distinct(Flattener::Walk& listing, const IsFinding& is_finding);
    Rest distinct(std::span<const NameId> lista, std::uint64_t listing_steps, const IsFinding& is_finding);
    // Every form past the first `shown`, repeats too: the rest of a listing that shows them all.
    Rest past(std::span<const NameId> lista, std::uint64_t listing_steps, std::size_t shown);

private:
    struct Key {
        std::uint64_t a = 0, b = 0;
        bool operator==(const Key&) const = default;
    };
    struct KeyHash {
        std::size_t operator()(const Key& k) const noexcept { return static_cast<std::size_t>(k.a); }
    };
    // Two independent 64-bit hashes of the names and of the rules used (nonzero, each once, in
    // the order of first use): equal forms, equal keys; unequal forms collide with a chance too
    // small to matter for a count. `numbers` are those rules (`rules_used`), or the walk's rules
    // of the passes, oldest first, 0s and repeats included.
    static Key key(const std::vector<NameId>& names, std::span<const std::int32_t> numbers, bool rules_used);
    Rest count(Flattener::Walk& walk, std::uint64_t steps, const IsFinding& is_finding);

    Flattener& flattener_;
    std::unordered_set<Key, KeyHash> seen_;
};

}  // namespace diagnostics
