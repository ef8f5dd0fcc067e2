// Alphabetical order of list items: a primary key per character (base letter and its Polish
// variant, case folded), ties broken by the plain bytes so that the order is total.
// Knows nothing of lists themselves.
#include "platform/list_order.h"

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <utility>

#include "platform/text.h"

namespace platform {
namespace {

// (base character, variant): 'ą' is ('a', 1), 'ź' ('z', 1), 'ż' ('z', 2); everything else
// is itself with variant 0. Expects a lower-case character.
std::pair<char32_t, int> collation_key(char32_t c)
{
    switch (c) {
    case U'ą': return {U'a', 1};
    case U'ć': return {U'c', 1};
    case U'ę': return {U'e', 1};
    case U'ł': return {U'l', 1};
    case U'ń': return {U'n', 1};
    case U'ó': return {U'o', 1};
    case U'ś': return {U's', 1};
    case U'ź': return {U'z', 1};
    case U'ż': return {U'z', 2};
    default: return {c, 0};
    }
}

// The order of list_order_compare with each item's characters worked out once: per character
// a unit (its base character and variant, so that units compare as the pairs do) and, for the
// last tie, the plain bytes. An item of ASCII alone, the usual one, needs no units stored: its
// units are its bytes in lower case.
class OrderUnits {
public:
    // Small, since a list of a million items sorts a million of them. Two ASCII items are
    // told apart by their first eight units, kept in the item, without a look at their text
    // (which lies elsewhere in memory) in most comparisons.
    struct Item {
        const std::string* text;
        std::size_t units_at;  // in units_, or npos for an ASCII item
        std::uint64_t prefix;  // an ASCII item's first 8 bytes in lower case, big-endian, 0 after its end
        std::uint32_t count;   // of units
        std::uint32_t index;   // in its own list
    };

    Item make(const std::string& text, std::size_t index)
    {
        if (std::all_of(text.begin(), text.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
            return {&text, std::string::npos, ascii_prefix(text), narrow(text.size()), narrow(index)};
        const std::size_t at = units_.size();
        for (char32_t c : text::code_points(text::to_lower(text))) {
            const auto [base, variant] = collation_key(c);
            units_.push_back((static_cast<std::uint32_t>(base) << 2) | static_cast<std::uint32_t>(variant));
        }
        return {&text, at, 0, narrow(units_.size() - at), narrow(index)};
    }

    bool less(const Item& x, const Item& y) const
    {
        const std::size_t n = std::min(x.count, y.count);
        std::size_t i = 0;
        if (x.units_at == std::string::npos && y.units_at == std::string::npos) {
            // The first unit that differs decides, and a prefix ends in zeros: a shorter item
            // (shorter ones come first) or a unit of 0 (which then ties, and is looked at below).
            if (x.prefix != y.prefix) return x.prefix < y.prefix;
            i = std::min<std::size_t>(n, sizeof x.prefix);
        }
        for (; i < n; ++i) {
            const std::uint32_t ux = unit(x, i), uy = unit(y, i);
            if (ux != uy) return ux < uy;
        }
        if (x.count != y.count) return x.count < y.count;
        return *x.text < *y.text;
    }

private:
    static std::uint64_t ascii_prefix(const std::string& text)
    {
        std::uint64_t prefix = 0;
        for (std::size_t i = 0; i < sizeof prefix; ++i)
            prefix = (prefix << 8) | (i < text.size() ? lower_ascii(text[i]) : 0u);
        return prefix;
    }

    static std::uint32_t lower_ascii(char c)
    {
        if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
        return static_cast<unsigned char>(c);
    }

    static std::uint32_t narrow(std::size_t n)
    {
        if (n > UINT32_MAX) throw std::length_error("a list item or a list too long to sort");
        return static_cast<std::uint32_t>(n);
    }

    std::uint32_t unit(const Item& item, std::size_t i) const
    {
        if (item.units_at != std::string::npos) return units_[item.units_at + i];
        return lower_ascii((*item.text)[i]) << 2;
    }

    std::vector<std::uint32_t> units_;
};

}  // namespace

int list_order_compare(std::string_view a, std::string_view b)
{
    const std::u32string ca = text::code_points(text::to_lower(a));
    const std::u32string cb = text::code_points(text::to_lower(b));
    const std::size_t n = std::min(ca.size(), cb.size());
    for (std::size_t i = 0; i < n; ++i) {
        const auto ka = collation_key(ca[i]);
        const auto kb = collation_key(cb[i]);
        if (ka != kb) return ka < kb ? -1 : 1;
    }
    if (ca.size() != cb.size()) return ca.size() < cb.size() ? -1 : 1;
    return a.compare(b) < 0 ? -1 : (a == b ? 0 : 1);
}

std::size_t sorted_position(const std::vector<std::string>& items, std::string_view item)
{
    const auto at = std::upper_bound(items.begin(), items.end(), item,
                                     [](std::string_view x, const std::string& y) { return list_order_less(x, y); });
    return static_cast<std::size_t>(at - items.begin());
}

SortedPlaces sorted_places(const std::vector<std::string>& items, const std::vector<std::string>& added)
{
    using Item = OrderUnits::Item;
    OrderUnits units;
    const auto make = [&](const std::vector<std::string>& from) {
        std::vector<Item> out;
        out.reserve(from.size());
        for (std::size_t i = 0; i < from.size(); ++i) out.push_back(units.make(from[i], i));
        return out;
    };
    const auto less = [&](const Item& x, const Item& y) { return units.less(x, y); };
    const std::vector<Item> old_items = make(items);
    std::vector<Item> new_items = make(added);
    // An added item goes after the equal ones before it, old or added: a stable sort, and a
    // merge that takes the old one first.
    std::stable_sort(new_items.begin(), new_items.end(), less);
    SortedPlaces out;
    out.old_at.resize(items.size());
    out.added_at.resize(added.size());
    std::size_t i = 0, j = 0, at = 0;
    while (i < old_items.size() || j < new_items.size()) {
        if (j == new_items.size() || (i < old_items.size() && !less(new_items[j], old_items[i])))
            out.old_at[old_items[i++].index] = at++;
        else
            out.added_at[new_items[j++].index] = at++;
    }
    return out;
}

}  // namespace platform
