// List and set utilities and the negation convention: pure functions on name lists. They never
// touch the fact store or the user interface; order and repeats are exactly as documented in
// listy.h, because the load checks and the diagnoses compare lists element by element.
#include "kb/listy.h"

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <span>
#include <string_view>
#include <type_traits>
#include <unordered_set>
#include <utility>

#include "kb/name_number_set.h"
#include "kb/sort_keys.h"
#include "platform/large_tables.h"
#include "platform/name_table.h"
#include "platform/names.h"
#include "platform/side_by_side.h"
#include "platform/text.h"

namespace kb {

namespace {

template <class L, class X>
bool contains(const L& list, const X& x)
{
    return std::find(list.begin(), list.end(), x) != list.end();
}

template <class L>
L joined(const L& a, const L& b)
{
    L out = a;
    out.insert(out.end(), b.begin(), b.end());
    return out;
}

template <class L, class X>
L without(const L& list, const X& x)
{
    L out;
    for (const auto& e : list)
        if (!(e == x)) out.push_back(e);
    return out;
}

// Lists of a large base run to hundreds of thousands of names: set operations look names up in
// a hash table instead of scanning the other list. Keys view into the lists, which outlive them.
struct IntSet {
    explicit IntSet(std::size_t expected) { set.reserve(expected); }
    bool insert(std::int32_t x) { return set.insert(x).second; }
    bool contains(std::int32_t x) const { return set.contains(x); }
    std::unordered_set<std::int32_t> set;
};

template <class L>
using KeySet = std::conditional_t<std::is_same_v<L, IList>, IntSet,
                                  std::conditional_t<std::is_same_v<L, NameList>, NameNumberSet, platform::NameSet>>;

template <class L>
KeySet<L> key_set(const L& list)
{
    KeySet<L> keys(list.size());
    for (const auto& e : list) keys.insert(e);
    return keys;
}

template <class L, class X>
std::optional<L> without_one(const L& list, const X& x, std::size_t later)
{
    for (std::size_t i = 0; i < list.size(); ++i)
        if (list[i] == x && later-- == 0) {
            L out = list;
            out.erase(out.begin() + static_cast<std::ptrdiff_t>(i));
            return out;
        }
    return std::nullopt;
}

// `Out` is the list type made; the elements of `list` view into names or are them. The kept
// elements are gathered from the end, then turned round.
template <class Out, class L>
Out without_repeats_keeping_last(const L& list)
{
    // It grows with the names it meets: lists of texts repeat names. A set of name numbers is
    // told the whole length, so that a long list of names is marked name by name in one array.
    KeySet<Out> seen(std::is_same_v<Out, NameList> ? list.size() : list.size() / 4);
    Out out;
    for (auto it = list.rbegin(); it != list.rend(); ++it)
        if (seen.insert(*it)) out.emplace_back(*it);
    std::reverse(out.begin(), out.end());
    return out;
}

// The elements of a, in order and with repeats, whose membership in b is `in_b`.
template <class L>
L filtered_by_membership(const L& a, const L& b, bool in_b)
{
    const KeySet<L> members = key_set(b);
    L out;
    for (const auto& e : a)
        if (members.contains(e) == in_b) out.push_back(e);
    return out;
}

template <class L>
L difference(const L& a, const L& b) { return filtered_by_membership(a, b, false); }

template <class L>
L intersection(const L& a, const L& b) { return filtered_by_membership(a, b, true); }

}  // namespace

bool element(std::string_view x, const SList& list) { return contains(list, x); }
bool element(std::int32_t x, const IList& list) { return contains(list, x); }
std::int32_t dlugosc_listy_s(const SList& list) { return static_cast<std::int32_t>(list.size()); }
std::int32_t dlugosc_listy_i(const IList& list) { return static_cast<std::int32_t>(list.size()); }

SList dolaczenie(const SList& a, const SList& b) { return joined(a, b); }
IList dolaczenie_i(const IList& a, const IList& b) { return joined(a, b); }

SList usuniecie_list_wewnetrznych(const ListaList& lists)
{
    SList out;
    for (const SList& l : lists) out.insert(out.end(), l.begin(), l.end());
    return out;
}

IList usuniecie_list_wewnetrznych_i(const std::vector<IList>& lists)
{
    IList out;
    for (const IList& l : lists) out.insert(out.end(), l.begin(), l.end());
    return out;
}

SList usun(std::string_view x, const SList& list) { return without(list, x); }
SList usun_wszystkie(std::string_view x, const SList& list) { return without(list, x); }
IList usun_wszystkie(std::int32_t x, const IList& list) { return without(list, x); }
IList usun_i(std::int32_t x, const IList& list) { return without(list, x); }

std::optional<SList> usun_jeden(std::string_view x, const SList& list, std::size_t later)
{
    return without_one(list, x, later);
}
std::optional<IList> usun_jeden(std::int32_t x, const IList& list, std::size_t later)
{
    return without_one(list, x, later);
}

SList redukuj(const SList& list) { return without_repeats_keeping_last<SList>(list); }
IList redukuj(const IList& list) { return without_repeats_keeping_last<IList>(list); }
SList redukuj(const std::vector<std::string_view>& list) { return without_repeats_keeping_last<SList>(list); }

SList roznica_zbiorow(const SList& a, const SList& b) { return difference(a, b); }
IList roznica_zbiorow(const IList& a, const IList& b) { return difference(a, b); }

SList iloczyn_zbiorow(const SList& a, const SList& b) { return intersection(a, b); }
IList iloczyn_zbiorow(const IList& a, const IList& b) { return intersection(a, b); }

SList suma_zbiorow(const SList& p, const SList& q) { return joined(difference(p, q), q); }

NameList redukuj(const NameList& list) { return without_repeats_keeping_last<NameList>(list); }
NameList roznica_zbiorow(const NameList& a, const NameList& b) { return difference(a, b); }
NameList usun(Name x, const NameList& list) { return without(list, x); }
bool bez_warunku(const NameList& warunki) { return warunki.size() == 1 && warunki.front() == "bez warunku"; }

namespace {

// A name's place in the sort: the first eight bytes of its key (while sort_from sorts, the eight
// it is at), its key, its place in the list.
struct Keyed {
    std::uint64_t head;
    const char* key;
    std::size_t size;
    std::size_t index;
};

// The eight bytes of the key from `at` on (zeros past its end), as a number that orders as the
// bytes do.
std::uint64_t key_word(const char* key, std::size_t size, std::size_t at)
{
    std::uint64_t word = 0;
    if (at + 8 <= size) {
        std::memcpy(&word, key + at, 8);
        if constexpr (std::endian::native == std::endian::little) word = __builtin_bswap64(word);
        return word;
    }
    for (std::size_t b = 0; b < 8; ++b)
        word = word << 8 | (at + b < size ? static_cast<unsigned char>(key[at + b]) : 0u);
    return word;
}

// Keys are compared eight bytes at a time: names of a base often share a long beginning
// ("pomiar_ciśnienie_..."), and a comparison of numbers costs less than one of texts.
bool before(const Keyed& a, const Keyed& b)
{
    if (a.head != b.head) return a.head < b.head;
    // The first `at` bytes agree, zeros standing for bytes past a key's end: a key that ends
    // there is the other's beginning.
    for (std::size_t at = 8;; at += 8) {
        if (a.size <= at || b.size <= at) return a.size < b.size;
        const std::uint64_t wa = key_word(a.key, a.size, at);
        const std::uint64_t wb = key_word(b.key, b.size, at);
        if (wa != wb) return wa < wb;
    }
}

// Sorts entries whose keys agree in their first `at` bytes: by their next eight bytes, those
// that end within them first by length, and each group that agrees in them too and goes on,
// by the eight bytes after. Each step sorts numbers, and the beginning a group shares is never
// read again. The heads hold the bytes a step sorts by, and the first eight again at the end.
// Keys that agree in a beginning longer than names mostly are are compared whole from there,
// so that the steps never go deeper than a few dozen.
void sort_from(Keyed* first, Keyed* last, std::size_t at)
{
    constexpr std::size_t kDeepestStep = 256;
    if (at >= kDeepestStep) {
        // Every key here goes on past `at`.
        std::sort(first, last, [at](const Keyed& a, const Keyed& b) {
            return std::string_view(a.key + at, a.size - at) < std::string_view(b.key + at, b.size - at);
        });
        return;
    }
    const std::size_t next = at + 8;
    // Past `next` a key's length no longer matters here: all that go on count as one longer.
    const auto length = [next](const Keyed& k) { return std::min(k.size, next + 1); };
    if (at > 0)
        for (Keyed* k = first; k != last; ++k) k->head = key_word(k->key, k->size, at);
    std::sort(first, last, [&](const Keyed& a, const Keyed& b) {
        return a.head != b.head ? a.head < b.head : length(a) < length(b);
    });
    for (Keyed* run = first; run != last;) {
        Keyed* end = run + 1;
        while (end != last && end->head == run->head && length(*end) == length(*run)) ++end;
        if (end - run > 1 && run->size > next) {
            const std::uint64_t word = run->head;
            sort_from(run, end, next);
            for (Keyed* k = run; k != end; ++k) k->head = word;
        }
        run = end;
    }
}

// How many of the first k entries of the merge of a and b come from a (of equal entries a's come
// first, as std::merge takes them): a merge can then be cut into stretches made side by side.
std::size_t taken_from_first(std::span<const Keyed> a, std::span<const Keyed> b, std::size_t k)
{
    std::size_t low = k > b.size() ? k - b.size() : 0;
    std::size_t high = std::min(k, a.size());
    while (low < high) {
        const std::size_t i = (low + high) / 2;
        if (before(b[k - i - 1], a[i]))
            high = i;
        else
            low = i + 1;
    }
    return low;
}

// The keys of list[from, to) into `keys`, and their places into order[from, to), sorted.
template <class L>
void sort_range(const L& list, std::size_t from, std::size_t to, std::string& keys, platform::LargeVector<Keyed>& order)
{
    // The texts of names are scattered over the table of a large base: a few are asked for
    // ahead, and the keys made afterwards find most of them in the cache.
    constexpr std::size_t kAhead = 16;
    std::size_t bytes = 0;
    for (std::size_t i = from; i < to; ++i) {
        if constexpr (std::is_same_v<L, NameList>)
            if (i + kAhead < to) facts::name_table().prefetch_text(list[i + kAhead].id());
        bytes += std::string_view(list[i]).size();
    }
    keys.reserve(bytes + bytes / 8);
    std::vector<std::size_t> starts(to - from);
    for (std::size_t i = from; i < to; ++i) {
        starts[i - from] = keys.size();
        append_name_key(list[i], keys);
    }
    for (std::size_t i = from; i < to; ++i) {
        const std::size_t start = starts[i - from];
        const std::size_t end = i + 1 < to ? starts[i + 1 - from] : keys.size();
        order[i] = {key_word(keys.data() + start, end - start, 0), keys.data() + start, end - start, i};
    }
    Keyed* const first = order.data() + from;
    Keyed* const last = order.data() + to;
    Keyed* sorted = first + (first == last ? 0 : 1);
    while (sorted != last && !before(*sorted, *(sorted - 1))) ++sorted;
    if (sorted != last) {
        sort_from(sorted, last, 0);
        std::inplace_merge(first, sorted, last, before);
    }
}

// A list this long is sorted in parts side by side, which are then merged: each part a few
// thousand names at least, or its thread costs more than it saves.
constexpr std::size_t kLongSort = 1 << 14;
constexpr std::size_t kSmallestSortPart = 1 << 12;
// A list this long loses its negations name by name in a table of all names.
constexpr std::size_t kLongList = 1 << 16;

// Equal names are indistinguishable, so any sort by this order gives the same list. The names'
// keys stand together in a buffer per part of the list, and each entry carries the first eight
// key bytes; keys are sorted by eight bytes at a time (see sort_from). The names are copied
// once. A list that is sorted but for what was appended to it (a sorted list joined
// with a few more names) is not sorted whole again: its sorted beginning is merged with the
// rest, sorted.
template <class L>
L sorted_in_cp1250_order(const L& list)
{
    const std::size_t parts =
        list.size() < kLongSort ? 1 : std::min(platform::threads_for_parts(), list.size() / kSmallestSortPart);
    std::vector<std::string> keys(parts);
    platform::LargeVector<Keyed> order(list.size());
    std::vector<std::size_t> bounds(parts + 1);
    for (std::size_t p = 0; p <= parts; ++p) bounds[p] = list.size() * p / parts;
    // The parts read names through this thread's table of names.
    facts::NameTable& names = facts::name_table();
    platform::run_side_by_side(parts, [&](std::size_t p) {
        facts::NameTableScope scope(names);
        sort_range(list, bounds[p], bounds[p + 1], keys[p], order);
    });
    // Sorted parts merged two by two until one is left, each merge cut into stretches so that
    // every round keeps all the parts' threads at work.
    platform::LargeVector<Keyed> merged(parts > 1 ? order.size() : 0);
    for (std::size_t width = 1; width < parts; width *= 2) {
        const std::size_t pairs = (parts + 2 * width - 1) / (2 * width);
        const std::size_t stretches = std::max<std::size_t>(1, parts / pairs);
        platform::run_side_by_side(pairs * stretches, [&](std::size_t task) {
            const std::size_t pair = task / stretches;
            const std::size_t stretch = task % stretches;
            const auto at = [&](std::size_t p) { return bounds[std::min(p, parts)]; };
            const std::size_t from_a = at(2 * width * pair);
            const std::size_t from_b = at(2 * width * pair + width);
            const std::span<const Keyed> a(order.data() + from_a, from_b - from_a);
            const std::span<const Keyed> b(order.data() + from_b, at(2 * width * (pair + 1)) - from_b);
            const std::size_t from = (a.size() + b.size()) * stretch / stretches;
            const std::size_t to = (a.size() + b.size()) * (stretch + 1) / stretches;
            const std::size_t a_from = taken_from_first(a, b, from);
            const std::size_t a_to = taken_from_first(a, b, to);
            std::merge(a.begin() + a_from, a.begin() + a_to, b.begin() + (from - a_from), b.begin() + (to - a_to),
                       merged.begin() + from_a + from, before);
        });
        order.swap(merged);
    }
    L out;
    out.reserve(list.size());
    for (const Keyed& k : order) out.push_back(list[k.index]);
    return out;
}

}  // namespace

SList sortuj(const SList& list) { return sorted_in_cp1250_order(list); }
NameList sortuj(const NameList& list) { return sorted_in_cp1250_order(list); }

std::optional<std::string> wybierz_element_z_listy(std::int32_t n, const SList& list)
{
    if (n < 1 || static_cast<std::size_t>(n) > list.size()) return std::nullopt;
    return list[static_cast<std::size_t>(n) - 1];
}

std::optional<std::string> string_z_pozycji(const SList& list, std::int32_t n)
{
    return wybierz_element_z_listy(n, list);
}

SList zmien_na_stringa(const IList& list)
{
    SList out;
    out.reserve(list.size());
    for (const std::int32_t n : list) out.push_back(std::to_string(n));
    return out;
}

std::optional<std::string> zmien_na_string(const SList& list)
{
    if (list.empty()) return std::nullopt;
    return list.front();
}

std::string negacja(std::string_view name)
{
    if (!name.empty() && name.front() == 'n') return std::string(name.substr(1));
    return "n" + std::string(name);
}

bool negacja(std::string_view a, std::string_view b)
{
    auto is_n_plus = [](std::string_view longer, std::string_view shorter) {
        return longer.size() == shorter.size() + 1 && longer.front() == 'n' && longer.substr(1) == shorter;
    };
    return is_n_plus(a, b) || is_n_plus(b, a);
}

std::string_view bez_negacji(std::string_view name)
{
    return !name.empty() && name.front() == 'n' ? name.substr(1) : name;
}

SList usun_negacje(const SList& names)
{
    SList out;
    out.reserve(names.size());
    for (const std::string& name : names) out.emplace_back(bez_negacji(name));
    return out;
}

Name bez_negacji_nazwy(Name name)
{
    const std::string_view text = name;
    return text.starts_with('n') ? Name(text.substr(1)) : name;
}

namespace {

// The shares of [0, n) that the parts of a computation over a long list take.
std::pair<std::size_t, std::size_t> share(std::size_t n, std::size_t part, std::size_t parts)
{
    return {n * part / parts, n * (part + 1) / parts};
}

// Marks every name of the list by its number, side by side.
std::vector<std::uint8_t> marks_of(const NameList& names)
{
    std::vector<std::uint8_t> marks(facts::name_table().size(), 0);
    const std::size_t parts = platform::threads_for_parts();
    platform::run_side_by_side(parts, [&](std::size_t p) {
        const auto [from, to] = share(names.size(), p, parts);
        for (std::size_t i = from; i < to; ++i)
            std::atomic_ref<std::uint8_t>(marks[names[i].id()]).store(1, std::memory_order_relaxed);
    });
    return marks;
}

// The form without negation of each name that `marks` marks, by the name's number, found side by
// side where the table holds it; `missing` marks those whose form the table lacks. True when
// some form is missing. The names' texts and the forms' look-ups are asked for a batch ahead:
// the names of a large base are scattered over its table.
bool find_forms(const std::vector<std::uint8_t>& marks, std::vector<Name>& forms, std::vector<std::uint8_t>& missing)
{
    constexpr std::size_t kBatch = 16;
    const facts::NameTable& table = facts::name_table();
    const std::size_t parts = platform::threads_for_parts();
    std::vector<std::uint8_t> any_missing(parts, 0);
    platform::run_side_by_side(parts, [&](std::size_t p) {
        const auto [from, to] = share(marks.size(), p, parts);
        std::vector<std::uint32_t> ids;
        for (std::size_t id = from; id < to; ++id)
            if (marks[id]) ids.push_back(static_cast<std::uint32_t>(id));
        std::uint32_t negated[kBatch];
        std::string_view texts[kBatch];
        std::uint32_t found[kBatch];
        std::size_t pending = 0;
        const auto look_up = [&] {
            table.find_all(std::span<const std::string_view>(texts, pending), found);
            for (std::size_t k = 0; k < pending; ++k) {
                if (found[k] != 0 || texts[k].empty()) {
                    forms[negated[k]] = Name::numbered(found[k]);
                } else {
                    missing[negated[k]] = 1;
                    any_missing[p] = 1;
                }
            }
            pending = 0;
        };
        for (std::size_t k = 0; k < ids.size(); ++k) {
            if (k + kBatch < ids.size()) table.prefetch_text(ids[k + kBatch]);
            const std::string_view text = table.text(ids[k]);
            if (!text.starts_with('n')) {
                forms[ids[k]] = Name::numbered(ids[k]);
                continue;
            }
            negated[pending] = ids[k];
            texts[pending++] = text.substr(1);
            if (pending == kBatch) look_up();
        }
        look_up();
    });
    return std::ranges::find(any_missing, 1) != any_missing.end();
}

// Makes the forms the table lacks, in the order of their names' first places in the list, as
// going through the list one name after another would make them: the first places are found
// side by side, the names made on this thread.
void make_missing_forms(const NameList& names, std::vector<Name>& forms, const std::vector<std::uint8_t>& missing)
{
    constexpr std::uint32_t kNowhere = UINT32_MAX;
    std::vector<std::uint32_t> first_place(missing.size(), kNowhere);
    const std::size_t parts = platform::threads_for_parts();
    platform::run_side_by_side(parts, [&](std::size_t p) {
        const auto [from, to] = share(names.size(), p, parts);
        for (std::size_t i = from; i < to; ++i) {
            const std::uint32_t id = names[i].id();
            if (!missing[id]) continue;
            std::atomic_ref<std::uint32_t> place(first_place[id]);
            std::uint32_t seen = place.load(std::memory_order_relaxed);
            while (i < seen && !place.compare_exchange_weak(seen, static_cast<std::uint32_t>(i), std::memory_order_relaxed)) {
            }
        }
    });
    std::vector<std::pair<std::uint32_t, std::uint32_t>> order;  // first place, number
    for (std::uint32_t id = 0; id < missing.size(); ++id)
        if (missing[id]) order.emplace_back(first_place[id], id);
    std::ranges::sort(order);
    for (const auto& [place, id] : order) forms[id] = bez_negacji_nazwy(Name::numbered(id));
}

}  // namespace

// A long list repeats its names: each distinct name's form is found once, and the list is
// mapped to the forms, side by side; the forms the table lacks are made as one by one would.
NameList usun_negacje(const NameList& names)
{
    if (names.size() < kLongList) {
        NameList out;
        out.reserve(names.size());
        for (Name name : names) out.push_back(bez_negacji_nazwy(name));
        return out;
    }
    const std::vector<std::uint8_t> marks = marks_of(names);
    std::vector<Name> forms(marks.size());
    std::vector<std::uint8_t> missing(marks.size(), 0);
    if (find_forms(marks, forms, missing)) make_missing_forms(names, forms, missing);
    NameList out(names.size());
    const std::size_t parts = platform::threads_for_parts();
    platform::run_side_by_side(parts, [&](std::size_t p) {
        const auto [from, to] = share(names.size(), p, parts);
        for (std::size_t i = from; i < to; ++i) out[i] = forms[names[i].id()];
    });
    return out;
}

}  // namespace kb
