// Counting the forms past a listing: the listing's walk goes on, or the forms are walked again,
// and a form equal to one already given is counted once (by two independent hashes of it).
#include "diagnostics/forms_past_listing.h"

#include <algorithm>
#include <limits>

namespace diagnostics {
namespace {

// splitmix64's finaliser.
std::uint64_t mix(std::uint64_t x)
{
    x = (x ^ (x >> 30)) * 0xbf58'476d'1ce4'e5b9u;
    x = (x ^ (x >> 27)) * 0x94d0'49bb'1331'11ebu;
    return x ^ (x >> 31);
}

}  // namespace

bool FormsPastListing::listed(const FlatForm& form)
{
    std::vector<NameId> names;
    names.reserve(form.warunki.size());
    for (const std::string& w : form.warunki) names.push_back(flattener_.find(w).value_or(-1));
    const facts::IList used = uzyte_reguly(form);
    return seen_.insert(key(names, used, true)).second;
}

bool FormsPastListing::listed(const std::vector<NameId>& names, const std::vector<std::int32_t>& numbers)
{
    return seen_.insert(key(names, numbers, false)).second;
}

Rest FormsPastListing::distinct(Flattener::Walk& listing, const IsFinding& is_finding)
{
    return count(listing, kCountingSteps, is_finding);
}

Rest FormsPastListing::distinct(std::span<const NameId> lista, std::uint64_t listing_steps,
                                const IsFinding& is_finding)
{
    Flattener::Walk walk = flattener_.walk(lista);
    return count(walk, listing_steps + kCountingSteps, is_finding);
}

Rest FormsPastListing::count(Flattener::Walk& walk, std::uint64_t steps, const IsFinding& is_finding)
{
    std::uint64_t counted = 0;
    const FlatteningEnd end = walk.id_forms(
        {std::numeric_limits<std::size_t>::max(), steps},
        [&](const std::vector<NameId>& names, const std::vector<std::int32_t>& numbers) {
            if (is_finding(names) && seen_.insert(key(names, numbers, false)).second) ++counted;
            return true;
        });
    return Rest::after(end, counted);
}

Rest FormsPastListing::past(std::span<const NameId> lista, std::uint64_t listing_steps, std::size_t shown)
{
    std::uint64_t met = 0;
    const FlatteningEnd end = flattener_.each_id_form(
        lista, {std::numeric_limits<std::size_t>::max(), listing_steps + kCountingSteps},
        [&](const std::vector<NameId>&, const std::vector<std::int32_t>&) { return ++met, true; });
    return Rest::after(end, met > shown ? met - shown : 0);
}

FormsPastListing::Key FormsPastListing::key(const std::vector<NameId>& names, std::span<const std::int32_t> numbers,
                                            bool rules_used)
{
    Key k{0x243f'6a88'85a3'08d3u, 0x1319'8a2e'0370'7344u};
    auto add = [&](std::uint64_t v) {
        k.a = mix(k.a ^ v);
        k.b = mix(k.b + v * 0x9e37'79b9'7f4a'7c15u + 1);
    };
    add(names.size());
    for (NameId id : names) add(static_cast<std::uint32_t>(id));
    // The rules used: each nonzero number at its first place (a short list scanned, a long one,
    // down a chain of rules, with a set of those met).
    add(0xffff'ffffu);
    std::unordered_set<std::int32_t> met;
    const bool long_list = !rules_used && numbers.size() > 32;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        const std::int32_t n = numbers[i];
        if (!rules_used) {
            if (n == 0) continue;
            if (long_list ? !met.insert(n).second
                          : std::find(numbers.begin(), numbers.begin() + static_cast<std::ptrdiff_t>(i), n) !=
                                numbers.begin() + static_cast<std::ptrdiff_t>(i))
                continue;
        }
        add(static_cast<std::uint32_t>(n));
    }
    return k;
}

}  // namespace diagnostics
