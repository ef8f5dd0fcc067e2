// The analyses of the flattening graph: which names are bounded, alive (have a form), which kept
// names their forms may hold, whether two ways in step can meet a condition and its negation,
// and the search of one rule's forms for one that holds a form of another. Memoised per name
// (and per pair of names) for the Flattener's life; it changes nothing outside itself.
#include "diagnostics/splaszczanie_analiza.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <limits>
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

enum Kind : std::int8_t { kUnknown, kKept, kReplaced, kOdd };

}  // namespace

// Every question is memoised per name (or pair of names) and answered bottom up, the names
// below first, by walks with stacks of their own: a chain of rules of any length is no deeper
// for the program's stack than one rule.
struct FormAnalysis::Impl {
    explicit Impl(Flattener& f) : flattener(f) {}

    Flattener& flattener;

    // By name.
    std::vector<std::int8_t> kind;
    std::vector<std::size_t> slot;  // kept names: the bit
    std::vector<std::int8_t> visit;  // 0 new, 1 under way, 2 done
    std::vector<std::uint8_t> ok;    // bounded below it
    std::vector<std::uint32_t> height;
    std::vector<NameId> dead_below;  // a name below whose keeping loops; -1 none
    std::vector<std::int8_t> alive_memo, cis_memo, c_memo, single_memo;  // -1 unknown
    std::vector<Bits> poss;
    std::vector<std::uint8_t> poss_known;
    std::unordered_map<std::string, std::size_t> stems;
    std::vector<NameId> slot_name;  // by bit: the kept name
    std::unordered_map<std::uint64_t, std::int8_t> pc_memo;

    // The stacks of some_way's walks, kept from one walk to the next (a walk may start another).
    struct WalkFrame {
        NameId id;
        std::size_t alt = 0, elem = 0;
    };
    std::deque<std::vector<WalkFrame>> walks;  // a deque: a walk's stack stays in place as others start
    std::size_t walks_under_way = 0;

    std::vector<std::span<const FlatAlternative>> ways_memo;  // the Flattener keeps them in place
    std::vector<std::uint8_t> ways_known;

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
        dead_below.resize(n, -1);
        alive_memo.resize(n, -1);
        cis_memo.resize(n, -1);
        c_memo.resize(n, -1);
        single_memo.resize(n, -1);
        poss.resize(n);
        poss_known.resize(n, 0);
        within_stamp.resize(n, 0);
        within_memo.resize(n, 0);
        ways_memo.resize(n);
        ways_known.resize(n, 0);
    }

    static std::size_t at(NameId id) { return static_cast<std::size_t>(id); }

    // The ways a name may be replaced or kept, in the order a pass tries them, without a dead
    // keep (keeping a name that must be replaced loops: no form comes that way).
    std::span<const FlatAlternative> ways(NameId id)
    {
        if (at(id) < ways_known.size() && ways_known[at(id)]) return ways_memo[at(id)];
        const std::vector<FlatAlternative>& a = flattener.alternatives(id);
        const std::size_t n = flattener.usable(id);
        grow();
        ways_memo[at(id)] = {a.data(), n};
        ways_known[at(id)] = 1;
        return ways_memo[at(id)];
    }

    // Kept: it may only stay. Replaced: it must be replaced, by a rule. Odd: anything else (a
    // name that may stay and may be replaced, or with more than three leading "n").
    Kind kind_of(NameId id)
    {
        grow();
        if (kind[at(id)] != kUnknown) return static_cast<Kind>(kind[at(id)]);
        Kind k = kOdd;
        const std::span<const FlatAlternative> a = ways(id);
        if (flattener.unresolved(id)) {
            k = kReplaced;
        } else if (flattener.keeps(id) && a.size() == 1 && a.front().numer == 0) {
            std::string_view name = flattener.name(id);
            std::size_t ns = 0;
            while (ns < name.size() && name[ns] == 'n') ++ns;
            if (ns < 4) {
                auto [it, added] = stems.try_emplace(std::string(name.substr(ns)), stems.size());
                slot[at(id)] = 4 * it->second + ns;
                if (slot_name.size() <= slot[at(id)]) slot_name.resize(slot[at(id)] + 1, -1);
                slot_name[slot[at(id)]] = id;
                k = kKept;
            }
        }
        kind[at(id)] = k;
        return k;
    }

    // Settles a question for the name and every name below it that does not know it yet, the
    // names below first: compute(id) may read the answers of the names its ways lead to.
    template <class Known, class Compute>
    void bottom_up(NameId root, const Known& known, const Compute& compute)
    {
        if (known(root)) return;
        struct Frame {
            NameId id;
            std::size_t alt = 0, elem = 0;
        };
        std::vector<Frame> stack{Frame{root}};
        while (!stack.empty()) {
            const NameId id = stack.back().id;
            bool entered = false;
            if (kind[at(id)] != kKept) {
                const std::span<const FlatAlternative> w = ways(id);
                while (stack.back().alt < w.size()) {
                    Frame& f = stack.back();
                    const std::vector<NameId>& z = w[f.alt].zamiana;
                    if (f.elem >= z.size()) {
                        ++f.alt;
                        f.elem = 0;
                        continue;
                    }
                    const NameId next = z[f.elem++];
                    if (!known(next)) {
                        stack.push_back(Frame{next});
                        entered = true;
                        break;
                    }
                }
            }
            if (entered) continue;
            stack.pop_back();
            if (!known(id)) compute(id);
        }
    }

    // ---- Bounded: no cycle, no odd name, chains the passes allow (iterative, any depth) ----

    bool bounded_name(NameId root)
    {
        grow();
        if (visit[at(root)] == 2) return ok[at(root)];
        struct Frame {
            NameId id;
            std::size_t alt = 0, elem = 0;
            bool good = true;
            std::uint32_t below = 0;
            NameId dead = -1;
        };
        std::vector<Frame> stack;
        auto leaf = [&](NameId id) {
            const Kind k = kind_of(id);
            if (k == kReplaced) return false;
            visit[at(id)] = 2;
            ok[at(id)] = k == kKept;
            height[at(id)] = 0;
            return true;
        };
        auto enter = [&](NameId id) {
            visit[at(id)] = 1;
            stack.push_back(Frame{id});
            if (flattener.dead_keep(id)) stack.back().dead = id;
        };
        auto take = [&](Frame& parent, NameId z) {
            parent.good = parent.good && ok[at(z)];
            parent.below = std::max(parent.below, height[at(z)]);
            if (parent.dead < 0) parent.dead = dead_below[at(z)];
        };
        if (leaf(root)) return ok[at(root)];
        enter(root);
        const auto limit = static_cast<std::uint32_t>(
            std::min<std::size_t>(flattener.max_passes(), std::numeric_limits<std::uint32_t>::max()));
        while (!stack.empty()) {
            const NameId id = stack.back().id;
            const std::span<const FlatAlternative> a = ways(id);
            Frame& f = stack.back();
            while (f.alt < a.size() && f.elem >= a[f.alt].zamiana.size()) {
                ++f.alt;
                f.elem = 0;
            }
            if (f.alt < a.size()) {
                const NameId z = a[f.alt].zamiana[f.elem++];
                if (visit[at(z)] == 1) {
                    f.good = false;  // a cycle
                } else if (visit[at(z)] == 2 || leaf(z)) {
                    take(f, z);
                } else {
                    enter(z);
                }
                continue;
            }
            const Frame done = f;
            stack.pop_back();
            height[at(done.id)] = done.below + 1;
            ok[at(done.id)] = done.good && done.below + 1 < limit;
            dead_below[at(done.id)] = done.dead;
            visit[at(done.id)] = 2;
            if (!stack.empty()) take(stack.back(), done.id);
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

    // ---- Alive and the kept names a name may give (bounded names) ----

    // Settles whether the name has a form made of names that `kept_ok` accepts: some way of it
    // whose names all have one, by a walk with a stack of its own that stops at the first way
    // that does. known(z), get(z) and set(z, yes) keep the answers.
    template <class Known, class Get, class Set, class KeptOk>
    void some_way(NameId root, const Known& known, const Get& get, const Set& set, const KeptOk& kept_ok)
    {
        auto leaf = [&](NameId z) {
            if (kind[at(z)] != kKept || known(z)) return;
            set(z, kept_ok(z));
        };
        leaf(root);
        if (known(root)) return;
        if (walks.size() <= walks_under_way) walks.emplace_back();
        std::vector<WalkFrame>& stack = walks[walks_under_way++];
        stack.assign(1, WalkFrame{root});
        while (!stack.empty()) {
            WalkFrame& f = stack.back();
            const std::span<const FlatAlternative> w = ways(f.id);
            bool entered = false;
            while (f.alt < w.size()) {
                const std::vector<NameId>& z = w[f.alt].zamiana;
                if (f.elem == z.size()) break;  // every name of this way has a form
                const NameId y = z[f.elem];
                leaf(y);
                if (!known(y)) {
                    entered = true;
                    break;
                }
                if (get(y)) {
                    ++f.elem;
                } else {
                    ++f.alt;
                    f.elem = 0;
                }
            }
            if (entered) {
                const NameId y = w[f.alt].zamiana[f.elem];
                stack.push_back(WalkFrame{y});
                continue;
            }
            set(f.id, f.alt < w.size());
            stack.pop_back();
        }
        --walks_under_way;
    }

    bool alive(NameId id)
    {
        some_way(
            id, [&](NameId z) { return alive_memo[at(z)] >= 0; }, [&](NameId z) { return alive_memo[at(z)] == 1; },
            [&](NameId z, bool yes) { alive_memo[at(z)] = yes ? 1 : 0; }, [](NameId) { return true; });
        return alive_memo[at(id)] == 1;
    }

    // Whether the names of an alternative all have a form.
    bool alive_alt(const FlatAlternative& a)
    {
        return std::all_of(a.zamiana.begin(), a.zamiana.end(), [&](NameId z) { return alive(z); });
    }

    const Bits& possible(NameId id)
    {
        alive(id);
        bottom_up(
            id, [&](NameId z) { return poss_known[at(z)] == 1; },
            [&](NameId z) {
                Bits b;
                if (kind[at(z)] == kKept) {
                    set_bit(b, slot[at(z)]);
                } else {
                    for (const FlatAlternative& a : ways(z))
                        if (alive_alt(a))
                            for (NameId y : a.zamiana) or_into(b, poss[at(y)]);
                }
                poss[at(z)] = std::move(b);
                poss_known[at(z)] = 1;
            });
        return poss[at(id)];
    }

    // The name has exactly one form: it is kept, or it has one way with a form, whose names
    // each have one.
    bool single(NameId id)
    {
        alive(id);
        bottom_up(
            id, [&](NameId z) { return single_memo[at(z)] >= 0; },
            [&](NameId z) {
                bool yes = kind[at(z)] == kKept;
                if (!yes && alive(z)) {
                    std::size_t ways_alive = 0;
                    yes = true;
                    for (const FlatAlternative& a : ways(z)) {
                        if (!alive_alt(a)) continue;
                        ++ways_alive;
                        for (NameId y : a.zamiana) yes = yes && single_memo[at(y)] == 1;
                    }
                    yes = yes && ways_alive == 1;
                }
                single_memo[at(z)] = yes ? 1 : 0;
            });
        return single_memo[at(id)] == 1;
    }

    bool cross(NameId a, NameId b) { return complementary(possible(a), possible(b)); }

    // Some form of the name might hold a pair if ways were not kept in step (an upper bound).
    bool cis(NameId id)
    {
        alive(id);
        bottom_up(
            id, [&](NameId z) { return cis_memo[at(z)] >= 0; },
            [&](NameId z) {
                bool yes = false;
                if (kind[at(z)] == kReplaced)
                    for (const FlatAlternative& a : ways(z)) {
                        if (!alive_alt(a)) continue;
                        for (std::size_t i = 0; i < a.zamiana.size() && !yes; ++i) {
                            yes = cis_memo[at(a.zamiana[i])] == 1;
                            for (std::size_t j = i + 1; j < a.zamiana.size() && !yes; ++j)
                                yes = a.zamiana[i] != a.zamiana[j] && cross(a.zamiana[i], a.zamiana[j]);
                        }
                        if (yes) break;
                    }
                cis_memo[at(z)] = yes ? 1 : 0;
            });
        return cis_memo[at(id)] == 1;
    }

    // ---- The exact questions: ways kept in step ----

    // Some form of the name, flattened alone, holds a pair.
    bool c(NameId id)
    {
        cis(id);
        bottom_up(
            id, [&](NameId z) { return c_memo[at(z)] >= 0; },
            [&](NameId z) {
                bool yes = false;
                if (kind[at(z)] == kReplaced && cis_memo[at(z)] == 1)
                    for (const FlatAlternative& a : ways(z))
                        if (alive_alt(a) && list_pair(a.zamiana)) {
                            yes = true;
                            break;
                        }
                c_memo[at(z)] = yes ? 1 : 0;
            });
        return c_memo[at(id)] == 1;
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

    // pc's answer when it needs no search of the pair's ways: -1 when it does.
    std::int8_t pc_known(NameId a, NameId b)
    {
        if (a == b) return c(a) ? 1 : 0;
        if (kind[at(a)] == kKept || kind[at(b)] == kKept) return cross(a, b) ? 1 : 0;
        if (!cross(a, b) && !cis(a) && !cis(b)) return 0;
        if (auto it = pc_memo.find(pair_key(a, b)); it != pc_memo.end()) return it->second;
        return -1;
    }

    // Two different names in the same pass: a condition from the ways of one and its negation
    // from the ways of the other, the two ways replacing a name they meet in the same pass alike.
    // A search over pairs of ways with a stack of its own, each pair's answer memoised.
    bool pc(NameId a0, NameId b0)
    {
        if (const std::int8_t k = pc_known(a0, b0); k >= 0) return k == 1;
        struct Frame {
            NameId a, b;
            std::size_t i = 0, j = 0, x = 0, y = 0;
        };
        std::vector<Frame> stack{Frame{a0, b0}};
        while (!stack.empty()) {
            Frame& f = stack.back();
            const std::span<const FlatAlternative> aa = ways(f.a), ab = ways(f.b);
            bool yes = false, entered = false;
            while (f.i < aa.size()) {
                if (!alive_alt(aa[f.i]) || f.j >= ab.size()) {
                    ++f.i;
                    f.j = f.x = f.y = 0;
                    continue;
                }
                const std::vector<NameId>& za = aa[f.i].zamiana;
                const std::vector<NameId>& zb = ab[f.j].zamiana;
                if (!alive_alt(ab[f.j]) || f.x >= za.size()) {
                    ++f.j;
                    f.x = f.y = 0;
                    continue;
                }
                if (f.y >= zb.size()) {
                    ++f.x;
                    f.y = 0;
                    continue;
                }
                const std::int8_t k = pc_known(za[f.x], zb[f.y]);
                if (k < 0) {
                    entered = true;
                    break;
                }
                if (k == 1) {
                    yes = true;
                    break;
                }
                ++f.y;
            }
            if (entered) {
                const Frame g{aa[f.i].zamiana[f.x], ab[f.j].zamiana[f.y]};
                stack.push_back(g);
                continue;
            }
            pc_memo[pair_key(f.a, f.b)] = yes ? 1 : 0;
            stack.pop_back();
        }
        return pc_memo[pair_key(a0, b0)] == 1;
    }

    // One pass of two replaced names, each by its own choice (the same name twice at the first
    // pass too): the alternatives and the names they continue with.
    struct Step {
        std::size_t alt_a, alt_b;
        NameId next_a, next_b;
    };
    std::optional<Step> step(NameId a, NameId b)
    {
        const std::span<const FlatAlternative> aa = ways(a), ab = ways(b);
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
        const std::span<const FlatAlternative> a = ways(id);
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

    // What a witness still has to follow down: the ways of one name to a pair (c), of two names
    // in step to a pair (pc), or of one name to the negation of a kept name (reach).
    struct Trail {
        enum class What : std::int8_t { c, pc, reach } what;
        NameId a, b;
        std::size_t pass, who_a, who_b;
    };

    // Follows the trail down, pass by pass, setting the choices of its ways.
    void witness(Trail t, Choices& ch)
    {
        Bits kept;
        while (true) {
            if (t.what == Trail::What::c) {
                const std::span<const FlatAlternative> a = ways(t.a);
                std::optional<Trail> next;
                for (std::size_t i = 0; i < a.size() && !next; ++i) {
                    if (!alive_alt(a[i])) continue;
                    const std::vector<NameId>& z = a[i].zamiana;
                    for (std::size_t x = 0; x < z.size() && !next; ++x) {
                        if (c(z[x])) {
                            ch.set(t.pass, t.who_a, i);
                            next = Trail{Trail::What::c, z[x], z[x], t.pass + 1, at(z[x]), at(z[x])};
                            break;
                        }
                        for (std::size_t y = x + 1; y < z.size(); ++y)
                            if (z[x] != z[y] && pc(z[x], z[y])) {
                                ch.set(t.pass, t.who_a, i);
                                next = Trail{Trail::What::pc, z[x], z[y], t.pass + 1, at(z[x]), at(z[y])};
                                break;
                            }
                    }
                }
                if (!next) return;
                t = *next;
            } else if (t.what == Trail::What::pc) {
                if (kind[at(t.a)] == kKept && kind[at(t.b)] == kKept) return;
                if (kind[at(t.a)] == kKept || kind[at(t.b)] == kKept) {
                    const bool a_kept = kind[at(t.a)] == kKept;
                    kept = possible(a_kept ? t.a : t.b);
                    t = a_kept ? Trail{Trail::What::reach, t.b, t.b, t.pass, t.who_b, t.who_b}
                               : Trail{Trail::What::reach, t.a, t.a, t.pass, t.who_a, t.who_a};
                    continue;
                }
                const std::optional<Step> s = step(t.a, t.b);
                if (!s) return;
                ch.set(t.pass, t.who_a, s->alt_a);
                ch.set(t.pass, t.who_b, s->alt_b);
                if (s->next_a == s->next_b)
                    t = Trail{Trail::What::c, s->next_a, s->next_a, t.pass + 1, at(s->next_a), at(s->next_a)};
                else
                    t = Trail{Trail::What::pc, s->next_a, s->next_b, t.pass + 1, at(s->next_a), at(s->next_b)};
            } else {
                // A way from the name to a negation of a kept name whose bit is in `kept`.
                if (kind[at(t.a)] == kKept) return;
                const std::span<const FlatAlternative> a = ways(t.a);
                std::optional<Trail> next;
                for (std::size_t i = 0; i < a.size() && !next; ++i) {
                    if (!alive_alt(a[i])) continue;
                    for (NameId z : a[i].zamiana)
                        if (complementary(kept, possible(z))) {
                            ch.set(t.pass, t.who_a, i);
                            next = Trail{Trail::What::reach, z, z, t.pass + 1, at(z), at(z)};
                            break;
                        }
                }
                if (!next) return;
                t = *next;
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
                witness({Trail::What::c, lista[u], lista[u], 0, u, u}, ch);
                found = true;
                break;
            }
            for (std::size_t v = u + 1; v < lista.size() && !found; ++v) {
                const NameId a = lista[u], b = lista[v];
                if (a != b && pc(a, b)) {
                    witness({Trail::What::pc, a, b, 0, u, v}, ch);
                    found = true;
                } else if (a == b && kind[at(a)] == kReplaced) {
                    if (const std::optional<Step> s = step(a, a)) {
                        ch.set(0, u, s->alt_a);
                        ch.set(0, v, s->alt_b);
                        if (s->next_a == s->next_b)
                            witness({Trail::What::c, s->next_a, s->next_a, 1, at(s->next_a), at(s->next_a)}, ch);
                        else
                            witness({Trail::What::pc, s->next_a, s->next_b, 1, at(s->next_a), at(s->next_b)}, ch);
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
        some_way(
            id, [&](NameId z) { return within_stamp[at(z)] == stamp; }, [&](NameId z) { return within_memo[at(z)] == 1; },
            [&](NameId z, bool yes) {
                within_stamp[at(z)] = stamp;
                within_memo[at(z)] = yes ? 1 : 0;
            },
            [&](NameId z) { return has_bit(*within_set, slot[at(z)]); });
        return within_memo[at(id)] == 1;
    }

    // Whether the names of an alternative are all within the set.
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
                    for (NameId z : ways(l.pending[i])[l.choice[i]].zamiana)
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
            const std::span<const FlatAlternative> alt = ways(l.pending[l.i]);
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
            const std::span<const FlatAlternative> alt = ways(id);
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

std::optional<NameId> FormAnalysis::looping_keep(std::span<const NameId> lista)
{
    for (NameId id : lista)
        if (impl_->bounded_name(id) && impl_->dead_below[Impl::at(id)] >= 0) return impl_->dead_below[Impl::at(id)];
    return std::nullopt;
}

bool FormAnalysis::single(std::span<const NameId> lista)
{
    return std::all_of(lista.begin(), lista.end(), [&](NameId id) { return impl_->single(id); });
}

std::size_t FormAnalysis::passes(std::span<const NameId> lista)
{
    std::size_t out = 1;
    for (NameId id : lista)
        if (impl_->bounded_name(id)) out = std::max<std::size_t>(out, impl_->height[Impl::at(id)]);
    return out;
}

std::vector<NameId> FormAnalysis::kept_names(std::span<const NameId> lista)
{
    const Bits b = impl_->possible_list(lista);
    std::vector<NameId> out;
    for (std::size_t w = 0; w < b.size(); ++w)
        for (std::uint64_t bits = b[w]; bits != 0; bits &= bits - 1)
            out.push_back(impl_->slot_name[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))]);
    return out;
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
