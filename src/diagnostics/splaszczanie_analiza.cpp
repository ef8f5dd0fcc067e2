// The analyses of the flattening graph: which names are bounded, alive (have a form), which kept
// names their forms may hold, whether two ways in step can meet a condition and its negation,
// and the search of one rule's forms for one that holds a form of another. Memoised per name
// (and per pair of names) for the Flattener's life; it changes nothing outside itself.
#include "diagnostics/splaszczanie_analiza.h"

#include <algorithm>
#include <bit>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace diagnostics {
namespace {

// Sets of kept names. A kept name is "n" written k times (k < 4) before a stem without a leading
// "n"; its bit is 4 * stem + k, so a name and its negation ("n" in front) are neighbours within
// one group of four bits.
using Bits = std::vector<std::uint64_t>;

void set_bit(Bits& b, std::size_t i)
{
    if (b.size() <= i / 64) b.resize(i / 64 + 1, 0);
    b[i / 64] |= std::uint64_t{1} << (i % 64);
}

bool has_bit(const Bits& b, std::size_t i) { return i / 64 < b.size() && (b[i / 64] >> (i % 64) & 1u); }

void or_into(Bits& into, const Bits& b)
{
    if (into.size() < b.size()) into.resize(b.size(), 0);
    for (std::size_t i = 0; i < b.size(); ++i) into[i] |= b[i];
}

// Some name of a and its negation in b, or the other way round: bit j of a with bit j + 1 of
// b in the same group of four.
bool complementary(const Bits& a, const Bits& b)
{
    constexpr std::uint64_t kLow3 = 0x7777'7777'7777'7777u;  // the bits that have a neighbour above
    const std::size_t n = std::min(a.size(), b.size());
    for (std::size_t i = 0; i < n; ++i) {
        if ((a[i] & kLow3) << 1 & b[i]) return true;
        if ((b[i] & kLow3) << 1 & a[i]) return true;
    }
    return false;
}

constexpr std::size_t kNoSlot = static_cast<std::size_t>(-1);
// Deeper chains of replacements than this are left to listing: the analyses recurse along them.
constexpr std::uint32_t kMaxHeight = 1000;

enum Kind : std::int8_t { kUnknown, kKept, kReplaced, kOdd };

}  // namespace

struct FormAnalysis::Impl {
    explicit Impl(Flattener& f) : flattener(f) {}

    Flattener& flattener;

    // By name.
    std::vector<std::int8_t> kind;
    std::vector<std::size_t> slot;  // kept names: the bit
    std::vector<std::int8_t> visit;  // 0 new, 1 under way, 2 done
    std::vector<std::uint8_t> ok;    // bounded below it
    std::vector<std::uint32_t> height;
    std::vector<std::int8_t> alive_memo, cis_memo, c_memo;  // -1 unknown
    std::vector<Bits> poss;
    std::vector<std::uint8_t> poss_known;
    std::unordered_map<std::string, std::size_t> stems;
    std::unordered_map<std::uint64_t, std::int8_t> pc_memo;

    // Scratch of `within`: a name's answer for the set asked about last.
    std::vector<std::uint32_t> within_stamp;
    std::vector<std::int8_t> within_memo;
    std::uint32_t stamp = 0;
    const Bits* within_set = nullptr;

    void grow()
    {
        const std::size_t n = flattener.name_count();
        if (kind.size() >= n) return;
        kind.resize(n, kUnknown);
        slot.resize(n, kNoSlot);
        visit.resize(n, 0);
        ok.resize(n, 0);
        height.resize(n, 0);
        alive_memo.resize(n, -1);
        cis_memo.resize(n, -1);
        c_memo.resize(n, -1);
        poss.resize(n);
        poss_known.resize(n, 0);
        within_stamp.resize(n, 0);
        within_memo.resize(n, 0);
    }

    static std::size_t at(NameId id) { return static_cast<std::size_t>(id); }

    const std::vector<FlatAlternative>& alts(NameId id)
    {
        const std::vector<FlatAlternative>& a = flattener.alternatives(id);
        grow();
        return a;
    }

    // Kept: it may only stay. Replaced: it must be replaced, by a rule. Odd: anything else.
    Kind kind_of(NameId id)
    {
        grow();
        if (kind[at(id)] != kUnknown) return static_cast<Kind>(kind[at(id)]);
        Kind k = kOdd;
        const bool keeps = flattener.keeps(id);
        const std::vector<FlatAlternative>& a = alts(id);
        if (flattener.unresolved(id)) {
            if (!keeps) k = kReplaced;
        } else if (keeps && a.size() == 1 && a.front().numer == 0) {
            std::string_view name = flattener.name(id);
            std::size_t ns = 0;
            while (ns < name.size() && name[ns] == 'n') ++ns;
            if (ns < 4) {
                auto [it, added] = stems.try_emplace(std::string(name.substr(ns)), stems.size());
                slot[at(id)] = 4 * it->second + ns;
                k = kKept;
            }
        }
        kind[at(id)] = k;
        return k;
    }

    // ---- Bounded: no cycle, no odd name, chains short enough (iterative, any depth) ----

    bool bounded_name(NameId root)
    {
        grow();
        if (visit[at(root)] == 2) return ok[at(root)];
        struct Frame {
            NameId id;
            std::size_t alt = 0, elem = 0;
            bool good = true;
            std::uint32_t below = 0;
        };
        std::vector<Frame> stack;
        auto enter = [&](NameId id) -> bool {  // true when it needs a frame
            const Kind k = kind_of(id);
            if (k != kReplaced) {
                visit[at(id)] = 2;
                ok[at(id)] = k == kKept;
                height[at(id)] = 0;
                return false;
            }
            visit[at(id)] = 1;
            stack.push_back(Frame{id});
            return true;
        };
        if (!enter(root)) return ok[at(root)];
        const std::uint32_t limit = std::min<std::uint32_t>(
            kMaxHeight, static_cast<std::uint32_t>(std::min<std::size_t>(flattener.max_passes(), kMaxHeight)));
        while (!stack.empty()) {
            Frame& f = stack.back();
            const std::vector<FlatAlternative>& a = alts(f.id);
            while (f.alt < a.size() && f.elem >= a[f.alt].zamiana.size()) {
                ++f.alt;
                f.elem = 0;
            }
            if (f.alt < a.size()) {
                const NameId z = a[f.alt].zamiana[f.elem++];
                if (visit[at(z)] == 1) {
                    f.good = false;  // a cycle
                } else if (visit[at(z)] == 2) {
                    f.good = f.good && ok[at(z)];
                    f.below = std::max(f.below, height[at(z)]);
                } else {
                    enter(z);
                    if (visit[at(z)] == 2) {  // a leaf, done at once
                        Frame& g = stack.back();
                        g.good = g.good && ok[at(z)];
                    }
                }
                continue;
            }
            const Frame done = f;
            stack.pop_back();
            height[at(done.id)] = done.below + 1;
            ok[at(done.id)] = done.good && done.below + 1 < limit;
            visit[at(done.id)] = 2;
            if (!stack.empty()) {
                Frame& parent = stack.back();
                parent.good = parent.good && ok[at(done.id)];
                parent.below = std::max(parent.below, height[at(done.id)]);
            }
        }
        return ok[at(root)];
    }

    bool bounded(std::span<const NameId> lista)
    {
        std::uint32_t passes = 1;
        for (NameId id : lista) {
            if (!bounded_name(id)) return false;
            passes = std::max(passes, height[at(id)]);
        }
        return passes < flattener.max_passes();
    }

    // ---- Alive and the kept names a name may give (bounded names; recursion by height) ----

    bool alive(NameId id)
    {
        std::int8_t& m = alive_memo[at(id)];
        if (m >= 0) return m == 1;
        bool yes = kind[at(id)] == kKept;
        if (!yes)
            for (const FlatAlternative& a : alts(id))
                if (alive_alt(a)) {
                    yes = true;
                    break;
                }
        alive_memo[at(id)] = yes ? 1 : 0;
        return yes;
    }

    bool alive_alt(const FlatAlternative& a)
    {
        return std::all_of(a.zamiana.begin(), a.zamiana.end(), [&](NameId z) { return alive(z); });
    }

    const Bits& possible(NameId id)
    {
        if (poss_known[at(id)]) return poss[at(id)];
        Bits b;
        if (kind[at(id)] == kKept) {
            set_bit(b, slot[at(id)]);
        } else {
            for (const FlatAlternative& a : alts(id))
                if (alive_alt(a))
                    for (NameId z : a.zamiana) or_into(b, possible(z));
        }
        poss[at(id)] = std::move(b);
        poss_known[at(id)] = 1;
        return poss[at(id)];
    }

    bool cross(NameId a, NameId b) { return complementary(possible(a), possible(b)); }

    // Some form of the name might hold a pair if ways were not kept in step (an upper bound).
    bool cis(NameId id)
    {
        std::int8_t& m = cis_memo[at(id)];
        if (m >= 0) return m == 1;
        bool yes = false;
        if (kind[at(id)] == kReplaced)
            for (const FlatAlternative& a : alts(id)) {
                if (!alive_alt(a)) continue;
                for (std::size_t i = 0; i < a.zamiana.size() && !yes; ++i) {
                    yes = cis(a.zamiana[i]);
                    for (std::size_t j = i + 1; j < a.zamiana.size() && !yes; ++j)
                        yes = a.zamiana[i] != a.zamiana[j] && cross(a.zamiana[i], a.zamiana[j]);
                }
                if (yes) break;
            }
        cis_memo[at(id)] = yes ? 1 : 0;
        return yes;
    }

    // ---- The exact questions: ways kept in step ----

    // Some form of the name, flattened alone, holds a pair.
    bool c(NameId id)
    {
        std::int8_t& m = c_memo[at(id)];
        if (m >= 0) return m == 1;
        bool yes = false;
        if (kind[at(id)] == kReplaced && cis(id))
            for (const FlatAlternative& a : alts(id))
                if (alive_alt(a) && list_pair(a.zamiana)) {
                    yes = true;
                    break;
                }
        c_memo[at(id)] = yes ? 1 : 0;
        return yes;
    }

    // Within one joined list (distinct names meet once): a pair from one name or from two.
    bool list_pair(const std::vector<NameId>& list)
    {
        for (std::size_t i = 0; i < list.size(); ++i) {
            if (c(list[i])) return true;
            for (std::size_t j = i + 1; j < list.size(); ++j)
                if (list[i] != list[j] && pc(list[i], list[j])) return true;
        }
        return false;
    }

    static std::uint64_t pair_key(NameId a, NameId b)
    {
        if (a > b) std::swap(a, b);
        return static_cast<std::uint64_t>(static_cast<std::uint32_t>(a)) << 32 | static_cast<std::uint32_t>(b);
    }

    // Two different names in the same pass: a condition from the ways of one and its negation
    // from the ways of the other, the two ways replacing a name they meet in the same pass alike.
    bool pc(NameId a, NameId b)
    {
        if (kind[at(a)] == kKept || kind[at(b)] == kKept) return cross(a, b);
        if (!cross(a, b) && !cis(a) && !cis(b)) return false;
        const std::uint64_t key = pair_key(a, b);
        if (auto it = pc_memo.find(key); it != pc_memo.end()) return it->second == 1;
        const bool yes = step(a, b).has_value();
        pc_memo[key] = yes ? 1 : 0;
        return yes;
    }

    // One pass of two replaced names, each by its own choice (the same name twice at the first
    // pass too): the alternatives and the names they continue with.
    struct Step {
        std::size_t alt_a, alt_b;
        NameId next_a, next_b;
    };
    std::optional<Step> step(NameId a, NameId b)
    {
        const std::vector<FlatAlternative>& aa = alts(a);
        const std::vector<FlatAlternative>& ab = alts(b);
        for (std::size_t i = 0; i < aa.size(); ++i) {
            if (!alive_alt(aa[i])) continue;
            for (std::size_t j = 0; j < ab.size(); ++j) {
                if (!alive_alt(ab[j])) continue;
                for (NameId za : aa[i].zamiana)
                    for (NameId zb : ab[j].zamiana)
                        if (za == zb ? c(za) : pc(za, zb)) return Step{i, j, za, zb};
            }
        }
        return std::nullopt;
    }

    // ---- Witnesses: the choices of the ways found, then the form that follows them ----

    struct Choices {
        std::unordered_map<std::uint64_t, std::size_t> at;  // (pass, name), or (0, place) at pass 0
        static std::uint64_t key(std::size_t pass, std::size_t who)
        {
            return static_cast<std::uint64_t>(pass) << 32 | static_cast<std::uint32_t>(who);
        }
        void set(std::size_t pass, std::size_t who, std::size_t alt) { at.emplace(key(pass, who), alt); }
    };

    std::size_t first_alive(NameId id)
    {
        const std::vector<FlatAlternative>& a = alts(id);
        for (std::size_t i = 0; i < a.size(); ++i)
            if (alive_alt(a[i])) return i;
        return 0;
    }

    std::optional<FlatForm> follow(std::span<const NameId> lista, const Choices& ch)
    {
        return flattener.follow(lista, [&](NameId id, std::size_t pass, std::size_t place) {
            const std::size_t who = pass == 0 ? place : at(id);
            if (auto it = ch.at.find(Choices::key(pass, who)); it != ch.at.end()) return it->second;
            return kind[at(id)] == kKept ? std::size_t{0} : first_alive(id);
        });
    }

    void witness_c(NameId id, std::size_t pass, std::size_t who, Choices& ch)
    {
        const std::vector<FlatAlternative>& a = alts(id);
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!alive_alt(a[i])) continue;
            const std::vector<NameId>& z = a[i].zamiana;
            for (std::size_t x = 0; x < z.size(); ++x) {
                if (c(z[x])) {
                    ch.set(pass, who, i);
                    witness_c(z[x], pass + 1, at(z[x]), ch);
                    return;
                }
                for (std::size_t y = x + 1; y < z.size(); ++y)
                    if (z[x] != z[y] && pc(z[x], z[y])) {
                        ch.set(pass, who, i);
                        witness_pc(z[x], z[y], pass + 1, at(z[x]), at(z[y]), ch);
                        return;
                    }
            }
        }
    }

    void witness_pc(NameId a, NameId b, std::size_t pass, std::size_t who_a, std::size_t who_b, Choices& ch)
    {
        if (kind[at(a)] == kKept && kind[at(b)] == kKept) return;
        if (kind[at(a)] == kKept) return witness_reach(b, possible(a), pass, who_b, ch);
        if (kind[at(b)] == kKept) return witness_reach(a, possible(b), pass, who_a, ch);
        const std::optional<Step> s = step(a, b);
        ch.set(pass, who_a, s->alt_a);
        ch.set(pass, who_b, s->alt_b);
        if (s->next_a == s->next_b)
            witness_c(s->next_a, pass + 1, at(s->next_a), ch);
        else
            witness_pc(s->next_a, s->next_b, pass + 1, at(s->next_a), at(s->next_b), ch);
    }

    // A way from the name to a negation of the kept name whose bit is in `kept`.
    void witness_reach(NameId id, const Bits& kept, std::size_t pass, std::size_t who, Choices& ch)
    {
        if (kind[at(id)] == kKept) return;
        const std::vector<FlatAlternative>& a = alts(id);
        for (std::size_t i = 0; i < a.size(); ++i) {
            if (!alive_alt(a[i])) continue;
            for (NameId z : a[i].zamiana)
                if (complementary(kept, possible(z))) {
                    ch.set(pass, who, i);
                    witness_reach(z, kept, pass + 1, at(z), ch);
                    return;
                }
        }
    }

    std::optional<FlatForm> contradictory_form(std::span<const NameId> lista)
    {
        for (NameId id : lista)
            if (!alive(id)) return std::nullopt;
        Choices ch;
        bool found = false;
        for (std::size_t u = 0; u < lista.size() && !found; ++u) {
            if (c(lista[u])) {
                witness_c(lista[u], 0, u, ch);
                found = true;
                break;
            }
            for (std::size_t v = u + 1; v < lista.size() && !found; ++v) {
                const NameId a = lista[u], b = lista[v];
                if (a != b && pc(a, b)) {
                    witness_pc(a, b, 0, u, v, ch);
                    found = true;
                } else if (a == b && kind[at(a)] == kReplaced) {
                    if (const std::optional<Step> s = step(a, a)) {
                        ch.set(0, u, s->alt_a);
                        ch.set(0, v, s->alt_b);
                        if (s->next_a == s->next_b)
                            witness_c(s->next_a, 1, at(s->next_a), ch);
                        else
                            witness_pc(s->next_a, s->next_b, 1, at(s->next_a), at(s->next_b), ch);
                        found = true;
                    }
                }
            }
        }
        if (!found) return std::nullopt;
        return follow(lista, ch);
    }

    // ---- Forms within a set of kept names ----

    bool within(NameId id)
    {
        if (within_stamp[at(id)] == stamp) return within_memo[at(id)] == 1;
        bool yes = false;
        if (kind[at(id)] == kKept) {
            yes = has_bit(*within_set, slot[at(id)]);
        } else {
            for (const FlatAlternative& a : alts(id))
                if (within_alt(a)) {
                    yes = true;
                    break;
                }
        }
        within_stamp[at(id)] = stamp;
        within_memo[at(id)] = yes ? 1 : 0;
        return yes;
    }

    bool within_alt(const FlatAlternative& a)
    {
        return std::all_of(a.zamiana.begin(), a.zamiana.end(), [&](NameId z) { return within(z); });
    }

    // Whether the list has a form all of whose names are in the set.
    bool has_form_within(std::span<const NameId> lista, const Bits& set)
    {
        if (++stamp == 0) {
            std::fill(within_stamp.begin(), within_stamp.end(), 0u);
            stamp = 1;
        }
        within_set = &set;
        return std::all_of(lista.begin(), lista.end(), [&](NameId id) { return within(id); });
    }

    Bits possible_list(std::span<const NameId> lista)
    {
        Bits b;
        for (NameId id : lista) or_into(b, possible(id));
        return b;
    }

    // ---- The search of b's forms for one that holds a form of a ----

    // One pass under way: its names, the choice of each, and the kept names that the choices
    // made so far and the names not yet chosen may still give.
    struct Level {
        std::vector<NameId> pending;
        std::vector<std::size_t> choice;  // kNone: not chosen yet
        std::vector<Bits> prefix;         // prefix[i]: what the choices of places < i may give
        std::vector<Bits> suffix;         // suffix[i]: what the places >= i may give
        std::size_t i = 0;
    };
    static constexpr std::size_t kNone = static_cast<std::size_t>(-1);

    Level level(std::vector<NameId> pending)
    {
        Level l;
        l.pending = std::move(pending);
        const std::size_t k = l.pending.size();
        l.choice.assign(k, kNone);
        l.prefix.assign(k + 1, Bits{});
        l.suffix.assign(k + 1, Bits{});
        for (std::size_t i = k; i-- > 0;) {
            l.suffix[i] = l.suffix[i + 1];
            or_into(l.suffix[i], possible(l.pending[i]));
        }
        return l;
    }

    Containment contained(std::span<const NameId> a, std::span<const NameId> b, std::uint64_t max_steps)
    {
        Containment out;
        for (NameId id : b)
            if (!alive(id)) return out;
        for (NameId id : a)
            if (!alive(id)) return out;
        if (!has_form_within(a, possible_list(b))) return out;
        std::vector<Level> levels;
        levels.push_back(level(std::vector<NameId>(b.begin(), b.end())));
        std::uint64_t steps = 0;
        while (!levels.empty()) {
            if (++steps > max_steps) {
                out.answer = Answer::undecided;
                return out;
            }
            Level& l = levels.back();
            if (l.i == l.pending.size()) {
                // The pass is chosen: the names of the next pass, each once.
                std::vector<NameId> next;
                bool replaced = false;
                for (std::size_t i = 0; i < l.pending.size(); ++i)
                    for (NameId z : alts(l.pending[i])[l.choice[i]].zamiana)
                        if (std::find(next.begin(), next.end(), z) == next.end()) {
                            next.push_back(z);
                            replaced = replaced || kind[at(z)] != kKept;
                        }
                if (!replaced) {
                    Bits form;
                    for (NameId z : next) set_bit(form, slot[at(z)]);
                    if (has_form_within(a, form)) return found(a, b, levels, form);
                    back(levels);
                } else {
                    levels.push_back(level(std::move(next)));
                }
                continue;
            }
            // The next alternative of place i that may still hold a form of a.
            const std::vector<FlatAlternative>& alt = alts(l.pending[l.i]);
            std::size_t c = l.choice[l.i] == kNone ? 0 : l.choice[l.i] + 1;
            for (; c < alt.size(); ++c) {
                if (!alive_alt(alt[c])) continue;
                Bits upper = l.prefix[l.i];
                for (NameId z : alt[c].zamiana) or_into(upper, possible(z));
                Bits with_rest = upper;
                or_into(with_rest, l.suffix[l.i + 1]);
                if (!has_form_within(a, with_rest)) continue;
                l.prefix[l.i + 1] = std::move(upper);
                break;
            }
            if (c == alt.size()) {
                l.choice[l.i] = kNone;
                back(levels);
                continue;
            }
            l.choice[l.i] = c;
            ++l.i;
        }
        return out;
    }

    // Back to the latest choice that may change: the last place of the level on top.
    static void back(std::vector<Level>& levels)
    {
        while (!levels.empty()) {
            Level& l = levels.back();
            if (l.i == l.pending.size()) {
                if (l.pending.empty()) {
                    levels.pop_back();
                    continue;
                }
                --l.i;
                return;
            }
            if (l.i == 0) {
                levels.pop_back();
                continue;
            }
            --l.i;
            return;
        }
    }

    Containment found(std::span<const NameId> a, std::span<const NameId> b, const std::vector<Level>& levels,
                      const Bits& form)
    {
        Containment out;
        Choices ch;
        for (std::size_t p = 0; p < levels.size(); ++p)
            for (std::size_t i = 0; i < levels[p].pending.size(); ++i)
                ch.set(p, p == 0 ? i : at(levels[p].pending[i]), levels[p].choice[i]);
        std::optional<FlatForm> fb = follow(b, ch);
        // a's form: at every name the first alternative that stays within b's form.
        has_form_within(a, form);
        std::optional<FlatForm> fa = flattener.follow(a, [&](NameId id, std::size_t, std::size_t) {
            if (kind[at(id)] == kKept) return std::size_t{0};
            const std::vector<FlatAlternative>& alt = alts(id);
            for (std::size_t i = 0; i < alt.size(); ++i)
                if (within_alt(alt[i])) return i;
            return std::size_t{0};
        });
        if (!fa || !fb) {
            out.answer = Answer::undecided;
            return out;
        }
        out.answer = Answer::yes;
        out.form_a = std::move(*fa);
        out.form_b = std::move(*fb);
        return out;
    }
};

FormAnalysis::FormAnalysis(Flattener& flattener) : impl_(std::make_unique<Impl>(flattener)) {}
FormAnalysis::~FormAnalysis() = default;

bool FormAnalysis::bounded(std::span<const NameId> lista) { return impl_->bounded(lista); }

bool FormAnalysis::has_form(std::span<const NameId> lista)
{
    return std::all_of(lista.begin(), lista.end(), [&](NameId id) { return impl_->alive(id); });
}

std::optional<FlatForm> FormAnalysis::contradictory_form(std::span<const NameId> lista)
{
    return impl_->contradictory_form(lista);
}

FormAnalysis::Containment FormAnalysis::contained(std::span<const NameId> a, std::span<const NameId> b,
                                                  std::uint64_t max_steps)
{
    return impl_->contained(a, b, max_steps);
}

bool FormAnalysis::surely_not_contained(std::span<const NameId> a, std::span<const NameId> b)
{
    if (!has_form(a) || !has_form(b)) return true;
    return !impl_->has_form_within(a, impl_->possible_list(b));
}

}  // namespace diagnostics
