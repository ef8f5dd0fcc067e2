// The analyses of the flattening graph: which names are bounded, alive (have a form), which kept
// names their forms may hold, whether two ways in step can meet a condition and its negation,
// and the search of one rule's forms for one that holds a form of another. Memoised per name
// (and per pair of names) for the Flattener's life; it changes nothing outside itself.
#include "diagnostics/splaszczanie_analiza.h"

#include <algorithm>
#include <bit>
#include <deque>
#include <limits>
#include <map>
#include <memory>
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

// Every question is memoised per node and answered bottom up, the nodes below first, by walks
// with stacks of their own: a chain of rules of any length is no deeper for the program's stack
// than one rule.
//
// A node is a name as a way meets it. Outside the cycles of rules a name is one node. A name on
// a cycle is met with the names of its cycle pending above it on the way (the names the way
// replaced to come to it, pass after pass, without leaving the cycle): the flattening cuts a way
// that meets a name so pending, so the node knows which of its ways go on and which loop. A way
// that loops leads to a dead node of the name met again (no ways, no form). The nodes so form a
// graph without cycles, and every question below is answered on it as on a base without cycles.
// That holds while each name of a cycle is met by the list's ways with one set pending: ways
// that meet a name in one pass are one, and their pending names join; a list whose ways meet a
// name of a cycle with two different sets is left to listing (bounded() is false).
struct FormAnalysis::Impl {
    explicit Impl(Flattener& f) : flattener(f) { pending_sets.emplace_back(); }

    Flattener& flattener;

    // The nodes: a node's name, and the names pending above it (an index of pending_sets; 0:
    // none, kDead: a dead node, the way met its name again).
    std::vector<NameId> node_name;
    std::vector<std::int32_t> node_pending;
    std::vector<NameId> plain;  // by name: its node with nothing pending, -1 not made yet
    std::vector<std::vector<NameId>> pending_sets;  // each sorted
    std::map<std::vector<NameId>, std::int32_t> pending_index;
    std::unordered_map<std::uint64_t, NameId> node_index;  // (name, pending) of the other nodes
    static constexpr std::int32_t kDead = -1;

    // By node.
    std::vector<std::int8_t> kind;
    std::vector<std::size_t> slot;  // kept names: the bit
    std::vector<std::int8_t> visit;  // 0 new, 1 under way, 2 done
    std::vector<std::uint8_t> ok;    // bounded below it
    std::vector<std::uint32_t> height;
    std::vector<NameId> dead_below;   // a name below whose keeping loops; -1 none
    std::vector<NameId> cycle_below;  // a name below that a way meets again; -1 none
    // The nodes on cycles below a node and the node itself, by name (sorted), each name once;
    // null when some name is met with two different sets pending (a conflict).
    using OnCycles = std::vector<std::pair<NameId, NameId>>;
    std::vector<std::shared_ptr<const OnCycles>> on_cycles;
    std::vector<std::int8_t> alive_memo, cis_memo, c_memo, single_memo;  // -1 unknown
    std::vector<Bits> poss;
    std::vector<std::uint8_t> poss_known;
    std::vector<Bits> kept_children;          // what the kept names of its ways may give
    std::vector<std::vector<NameId>> replaced_children;  // the other names of its ways, each once
    std::vector<std::uint8_t> children_known;
    std::unordered_map<std::string, std::size_t> stems;
    std::vector<NameId> slot_name;  // by bit: the kept node
    std::unordered_map<std::uint64_t, std::int8_t> pc_memo;

    // The stacks of some_way's walks, kept from one walk to the next (a walk may start another).
    struct WalkFrame {
        NameId id;
        std::size_t alt = 0, elem = 0;
    };
    std::deque<std::vector<WalkFrame>> walks;  // a deque: a walk's stack stays in place as others start
    std::size_t walks_under_way = 0;

    std::deque<std::vector<FlatAlternative>> ways_memo;  // by node, its names as nodes
    std::vector<std::uint8_t> ways_known;

    // Scratch of `within`: a node's answer for the set asked about last.
    std::vector<std::uint32_t> within_stamp;
    std::vector<std::int8_t> within_memo;
    std::uint32_t stamp = 0;
    const Bits* within_set = nullptr;

    // Scratch of the checks that each name of a cycle is met with one set pending: by name.
    std::vector<std::uint32_t> met_stamp;
    std::vector<NameId> met_node;
    std::uint32_t met_round = 0;

    void grow()
    {
        const std::size_t n = node_name.size();
        if (kind.size() >= n) return;
        kind.resize(n, kUnknown);
        slot.resize(n, kNoSlot);
        visit.resize(n, 0);
        ok.resize(n, 0);
        height.resize(n, 0);
        dead_below.resize(n, -1);
        cycle_below.resize(n, -1);
        on_cycles.resize(n);
        alive_memo.resize(n, -1);
        cis_memo.resize(n, -1);
        c_memo.resize(n, -1);
        single_memo.resize(n, -1);
        poss.resize(n);
        poss_known.resize(n, 0);
        kept_children.resize(n);
        replaced_children.resize(n);
        children_known.resize(n, 0);
        within_stamp.resize(n, 0);
        within_memo.resize(n, 0);
        ways_memo.resize(n);
        ways_known.resize(n, 0);
    }

    static std::size_t at(NameId id) { return static_cast<std::size_t>(id); }

    NameId make_node(NameId name, std::int32_t pending)
    {
        const auto node = static_cast<NameId>(node_name.size());
        node_name.push_back(name);
        node_pending.push_back(pending);
        grow();
        return node;
    }

    // The node of a name met with nothing pending.
    NameId node(NameId name)
    {
        if (plain.size() <= at(name)) plain.resize(std::max(flattener.name_count(), at(name) + 1), -1);
        if (plain[at(name)] < 0) {
            const NameId n = make_node(name, 0);
            plain[at(name)] = n;
        }
        return plain[at(name)];
    }

    NameId node(NameId name, std::int32_t pending)
    {
        if (pending == 0) return node(name);
        const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(name)) << 32 |
                                  static_cast<std::uint32_t>(pending);
        if (auto it = node_index.find(key); it != node_index.end()) return it->second;
        const NameId n = make_node(name, pending);
        node_index.emplace(key, n);
        return n;
    }

    std::vector<NameId> nodes(std::span<const NameId> lista)
    {
        std::vector<NameId> out;
        out.reserve(lista.size());
        for (NameId id : lista) out.push_back(node(id));
        return out;
    }

    std::int32_t pending_id(std::vector<NameId> names)
    {
        auto [it, added] = pending_index.try_emplace(std::move(names), static_cast<std::int32_t>(pending_sets.size()));
        if (added) pending_sets.push_back(it->first);
        return it->second;
    }

    // The ways a node may be replaced or kept, in the order a pass tries them, without a dead
    // keep (keeping a name that must be replaced loops: no form comes that way); each name of
    // a way as the node it comes to.
    std::span<const FlatAlternative> ways(NameId n)
    {
        if (ways_known[at(n)]) return ways_memo[at(n)];
        std::vector<FlatAlternative> out;
        if (node_pending[at(n)] != kDead) {
            const NameId name = node_name[at(n)];
            const std::vector<FlatAlternative>& a = flattener.alternatives(name);
            const std::size_t usable = flattener.usable(name);
            const std::int32_t cycle = flattener.cycle_of(name);
            out.reserve(usable);
            for (std::size_t k = 0; k < usable; ++k) {
                FlatAlternative alt{a[k].numer, {}};
                alt.zamiana.reserve(a[k].zamiana.size());
                for (NameId z : a[k].zamiana) alt.zamiana.push_back(next_node(n, cycle, z, a[k].numer != 0));
                out.push_back(std::move(alt));
            }
        }
        ways_memo[at(n)] = std::move(out);
        ways_known[at(n)] = 1;
        return ways_memo[at(n)];
    }

    // The node a way comes to at name z from node n (whose name lies on `cycle`, or -1).
    NameId next_node(NameId n, std::int32_t cycle, NameId z, bool by_rule)
    {
        if (cycle < 0 || !by_rule || flattener.cycle_of(z) != cycle) return node(z);
        std::vector<NameId> pending = pending_sets[static_cast<std::size_t>(node_pending[at(n)])];
        const NameId name = node_name[at(n)];
        pending.insert(std::lower_bound(pending.begin(), pending.end(), name), name);
        if (std::binary_search(pending.begin(), pending.end(), z)) return dead(z);
        return node(z, pending_id(std::move(pending)));
    }

    NameId dead(NameId name)
    {
        const std::uint64_t key = static_cast<std::uint64_t>(static_cast<std::uint32_t>(name)) << 32 | 0xffff'ffffu;
        if (auto it = node_index.find(key); it != node_index.end()) return it->second;
        const NameId n = make_node(name, kDead);
        node_index.emplace(key, n);
        return n;
    }

    // Kept: it may only stay. Replaced: it must be replaced, by a rule. Odd: anything else (a
    // name that may stay and may be replaced, or with more than three leading "n").
    Kind kind_of(NameId id)
    {
        grow();
        if (kind[at(id)] != kUnknown) return static_cast<Kind>(kind[at(id)]);
        Kind k = kOdd;
        const std::span<const FlatAlternative> a = ways(id);
        const NameId base = node_name[at(id)];
        if (node_pending[at(id)] == kDead || flattener.unresolved(base)) {
            k = kReplaced;
        } else if (flattener.keeps(base) && a.size() == 1 && a.front().numer == 0) {
            std::string_view name = flattener.name(base);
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

    // ---- Bounded: no odd name, each name of a cycle met with one set pending, chains the passes
    // allow (iterative, any depth) ----

    // Starts a check that each name of a cycle is met with one set pending.
    void new_meeting()
    {
        if (met_stamp.size() < flattener.name_count()) {
            met_stamp.resize(flattener.name_count(), 0);
            met_node.resize(flattener.name_count(), -1);
        }
        if (++met_round == 0) {
            std::fill(met_stamp.begin(), met_stamp.end(), 0u);
            met_round = 1;
        }
    }

    // The node of a name on a cycle, met in the check under way: false when its name was met as
    // another node.
    bool meet(NameId name, NameId n)
    {
        if (met_stamp.size() <= at(name)) {
            met_stamp.resize(std::max(flattener.name_count(), at(name) + 1), 0);
            met_node.resize(met_stamp.size(), -1);
        }
        if (met_stamp[at(name)] == met_round) return met_node[at(name)] == n;
        met_stamp[at(name)] = met_round;
        met_node[at(name)] = n;
        return true;
    }

    bool meet_below(NameId n)
    {
        const std::shared_ptr<const OnCycles>& below = on_cycles[at(n)];
        if (!below) return false;
        return std::all_of(below->begin(), below->end(), [&](const auto& p) { return meet(p.first, p.second); });
    }

    bool on_a_cycle(NameId n) { return node_pending[at(n)] != kDead && flattener.cycle_of(node_name[at(n)]) >= 0; }

    // The nodes on cycles at and below a done node, from its ways' (done too); null on a conflict.
    std::shared_ptr<const OnCycles> on_cycles_of(NameId n)
    {
        constexpr std::size_t kMost = 4096;  // past this many, not told apart cheaply: a conflict
        std::vector<const std::shared_ptr<const OnCycles>*> parts;
        for (const FlatAlternative& a : ways(n))
            for (NameId z : a.zamiana) {
                const std::shared_ptr<const OnCycles>& p = on_cycles[at(z)];
                if (!p) return nullptr;
                if (!p->empty() && (parts.empty() || *parts.back() != p)) parts.push_back(&p);
            }
        const bool self = on_a_cycle(n);
        if (!self && parts.empty()) return empty_on_cycles();
        if (!self && std::all_of(parts.begin(), parts.end(), [&](const auto* p) { return *p == *parts.front(); }))
            return *parts.front();
        OnCycles all;
        if (self) all.push_back({node_name[at(n)], n});
        for (const auto* p : parts) all.insert(all.end(), (*p)->begin(), (*p)->end());
        std::sort(all.begin(), all.end());
        all.erase(std::unique(all.begin(), all.end()), all.end());
        for (std::size_t i = 1; i < all.size(); ++i)
            if (all[i].first == all[i - 1].first) return nullptr;
        if (all.size() > kMost) return nullptr;
        return std::make_shared<const OnCycles>(std::move(all));
    }

    const std::shared_ptr<const OnCycles>& empty_on_cycles()
    {
        static const std::shared_ptr<const OnCycles> none = std::make_shared<const OnCycles>();
        return none;
    }

    bool bounded_name(NameId root)
    {
        grow();
        if (visit[at(root)] == 2) return ok[at(root)];
        struct Frame {
            NameId id;
            std::size_t alt = 0, elem = 0;
            bool good = true;
            std::uint32_t below = 0;
            NameId dead = -1, cycle = -1;
        };
        std::vector<Frame> stack;
        new_meeting();
        auto leaf = [&](NameId id) {
            const Kind k = kind_of(id);
            if (k == kReplaced) return false;
            visit[at(id)] = 2;
            ok[at(id)] = k == kKept;
            height[at(id)] = 0;
            on_cycles[at(id)] = empty_on_cycles();
            return true;
        };
        auto enter = [&](NameId id) {
            visit[at(id)] = 1;
            stack.push_back(Frame{id});
            const NameId name = node_name[at(id)];
            if (node_pending[at(id)] == kDead)
                stack.back().cycle = name;
            else if (flattener.dead_keep(name))
                stack.back().dead = name;
            return !on_a_cycle(id) || meet(name, id);
        };
        auto take = [&](Frame& parent, NameId z) {
            parent.good = parent.good && ok[at(z)];
            parent.below = std::max(parent.below, height[at(z)]);
            if (parent.dead < 0) parent.dead = dead_below[at(z)];
            if (parent.cycle < 0) parent.cycle = cycle_below[at(z)];
        };
        // A name of a cycle met with two sets pending below the root: the root is left to
        // listing; the names under way are looked at again when met again.
        auto conflict = [&]() {
            for (const Frame& f : stack) visit[at(f.id)] = 0;
            visit[at(root)] = 2;
            ok[at(root)] = 0;
            on_cycles[at(root)] = nullptr;
            return false;
        };
        if (leaf(root)) return ok[at(root)];
        if (!enter(root)) return conflict();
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
                    f.good = false;  // a cycle among the nodes: an odd name keeping itself
                } else if (visit[at(z)] == 2 || leaf(z)) {
                    if (!meet_below(z)) return conflict();
                    take(f, z);
                } else if (!enter(z)) {
                    return conflict();
                }
                continue;
            }
            const Frame done = f;
            stack.pop_back();
            on_cycles[at(done.id)] = on_cycles_of(done.id);
            height[at(done.id)] = done.below + 1;
            ok[at(done.id)] = done.good && done.below + 1 < limit && on_cycles[at(done.id)] != nullptr;
            dead_below[at(done.id)] = done.dead;
            cycle_below[at(done.id)] = done.cycle;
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
        new_meeting();
        for (NameId id : lista)
            if (!meet_below(id)) return false;
        return passes < flattener.max_passes();
    }

    // The way a listing walks first takes the first way of every name, pass after pass, and the
    // name it meets again soonest on it is the one the listing names (of two met in one pass,
    // the later one's: a pass joins the later names' replacements first). Per node: how many
    // passes down that way meets a name again, and which (-1: it meets none).
    std::vector<std::uint32_t> first_loop_depth;
    std::vector<NameId> first_loop_name;
    std::vector<std::uint8_t> first_loop_known;

    void first_loop(NameId root)
    {
        first_loop_depth.resize(node_name.size(), 0);
        first_loop_name.resize(node_name.size(), -1);
        first_loop_known.resize(node_name.size(), 0);
        bottom_up(
            root, [&](NameId z) { return at(z) < first_loop_known.size() && first_loop_known[at(z)] == 1; },
            [&](NameId z) {
                first_loop_depth.resize(node_name.size(), 0);
                first_loop_name.resize(node_name.size(), -1);
                first_loop_known.resize(node_name.size(), 0);
                NameId name = node_pending[at(z)] == kDead ? node_name[at(z)] : -1;
                std::uint32_t depth = 0;
                const std::span<const FlatAlternative> w = ways(z);
                if (kind[at(z)] != kKept && !w.empty())
                    for (NameId y : w.front().zamiana)
                        if (first_loop_name[at(y)] >= 0 && (name < 0 || first_loop_depth[at(y)] + 1 <= depth)) {
                            name = first_loop_name[at(y)];
                            depth = first_loop_depth[at(y)] + 1;
                        }
                first_loop_name[at(z)] = name;
                first_loop_depth[at(z)] = depth;
                first_loop_known[at(z)] = 1;
            });
    }

    // The name a way of the list meets again, as a listing names it: the soonest on the way it
    // walks first, else the first below the list depth first; -1 when no way meets one.
    NameId cycle_met(std::span<const NameId> lista)
    {
        NameId name = -1;
        std::uint32_t depth = 0;
        for (NameId n : lista) {
            first_loop(n);
            if (first_loop_name[at(n)] >= 0 && (name < 0 || first_loop_depth[at(n)] <= depth)) {
                name = first_loop_name[at(n)];
                depth = first_loop_depth[at(n)];
            }
        }
        for (std::size_t i = 0; i < lista.size() && name < 0; ++i) name = cycle_below[at(lista[i])];
        return name;
    }

    // The node each name of a cycle comes to on the ways of a bounded list.
    std::unordered_map<NameId, NameId> cycle_nodes(std::span<const NameId> lista)
    {
        std::unordered_map<NameId, NameId> out;
        for (NameId id : lista)
            if (on_cycles[at(id)])
                for (const auto& [name, n] : *on_cycles[at(id)]) out.emplace(name, n);
        return out;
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

    // The names the ways of a node (with a form) come to, parted: what the kept ones may give,
    // and the others, each once.
    void children(NameId n)
    {
        if (children_known[at(n)]) return;
        Bits kept;
        std::vector<NameId> replaced;
        for (const FlatAlternative& a : ways(n)) {
            if (!alive_alt(a)) continue;
            for (NameId z : a.zamiana)
                if (kind[at(z)] == kKept)
                    or_into(kept, possible(z));
                else
                    replaced.push_back(z);
        }
        std::sort(replaced.begin(), replaced.end());
        replaced.erase(std::unique(replaced.begin(), replaced.end()), replaced.end());
        kept_children[at(n)] = std::move(kept);
        replaced_children[at(n)] = std::move(replaced);
        children_known[at(n)] = 1;
    }

    // Two different names in the same pass: a condition from the ways of one and its negation
    // from the ways of the other, the two ways replacing a name they meet in the same pass alike.
    // A kept name met by one way holds a pair with whatever the other's ways may give, so wide
    // fans of alternatives are decided by what they may hold, as sets; only pairs of names that
    // are both replaced are searched, with a stack of its own, each pair's answer memoised.
    bool pc(NameId a0, NameId b0)
    {
        if (const std::int8_t k = pc_known(a0, b0); k >= 0) return k == 1;
        struct Frame {
            NameId a, b;
            std::size_t x = 0, y = 0;
            bool started = false;
        };
        std::vector<Frame> stack{Frame{a0, b0}};
        while (!stack.empty()) {
            Frame& f = stack.back();
            children(f.a);
            children(f.b);
            bool yes = false, entered = false;
            if (!f.started) {
                f.started = true;
                yes = complementary(kept_children[at(f.a)], possible(f.b)) ||
                      complementary(possible(f.a), kept_children[at(f.b)]);
            }
            // By place: answering a pair may make nodes, and the tables grow.
            auto ra = [&](std::size_t x) { return replaced_children[at(f.a)][x]; };
            auto rb = [&](std::size_t y) { return replaced_children[at(f.b)][y]; };
            const std::size_t na = replaced_children[at(f.a)].size(), nb = replaced_children[at(f.b)].size();
            for (; !yes && f.x < na; ++f.x, f.y = 0) {
                for (; f.y < nb; ++f.y) {
                    const std::int8_t k = pc_known(ra(f.x), rb(f.y));
                    if (k < 0) {
                        entered = true;
                        break;
                    }
                    if (k == 1) {
                        yes = true;
                        break;
                    }
                }
                if (entered || yes) break;
            }
            if (entered) {
                const Frame g{ra(f.x), rb(f.y)};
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
    // The first pair of ways that holds a pair, in the order of the ways; ways that surely hold
    // none with the other name's (no pair of names across them, none holding one alone) passed
    // over at the cost of a set each, so that two wide fans are not gone through pair by pair.
    std::optional<Step> step(NameId a, NameId b)
    {
        const std::span<const FlatAlternative> aa = ways(a), ab = ways(b);
        auto any_cis = [&](const std::vector<NameId>& z) { return std::any_of(z.begin(), z.end(), [&](NameId y) { return cis(y); }); };
        auto gives = [&](const FlatAlternative& alt) {
            Bits out;
            for (NameId z : alt.zamiana) or_into(out, possible(z));
            return out;
        };
        bool b_alone = false;
        for (const FlatAlternative& alt : ab) b_alone = b_alone || (alive_alt(alt) && any_cis(alt.zamiana));
        for (std::size_t i = 0; i < aa.size(); ++i) {
            if (!alive_alt(aa[i])) continue;
            const Bits gives_i = gives(aa[i]);
            const bool i_alone = b_alone || any_cis(aa[i].zamiana);
            if (!i_alone && !complementary(gives_i, possible(b))) continue;
            for (std::size_t j = 0; j < ab.size(); ++j) {
                if (!alive_alt(ab[j])) continue;
                if (!i_alone && !complementary(gives_i, gives(ab[j]))) continue;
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

    // Who chooses at a pass after the first: the name of the node.
    std::size_t who(NameId n) const { return at(node_name[at(n)]); }

    std::vector<NameId> names_of(std::span<const NameId> nodes) const
    {
        std::vector<NameId> out;
        out.reserve(nodes.size());
        for (NameId n : nodes) out.push_back(node_name[at(n)]);
        return out;
    }

    // Follows the choices over the list's ways; a name met without a choice takes its first way
    // with a form.
    std::optional<FlatForm> follow(std::span<const NameId> lista, const Choices& ch)
    {
        const std::unordered_map<NameId, NameId> on_cycle = cycle_nodes(lista);
        return flattener.follow(names_of(lista), [&](NameId id, std::size_t pass, std::size_t place) {
            const std::size_t who = pass == 0 ? place : at(id);
            if (auto it = ch.at.find(Choices::key(pass, who)); it != ch.at.end()) return it->second;
            const NameId n = met_as(lista, on_cycle, id, pass, place);
            return kind[at(n)] == kKept ? std::size_t{0} : first_alive(n);
        });
    }

    // The node a name of a followed form comes to.
    NameId met_as(std::span<const NameId> lista, const std::unordered_map<NameId, NameId>& on_cycle, NameId id,
                  std::size_t pass, std::size_t place)
    {
        if (pass == 0) return lista[place];
        const auto it = on_cycle.find(id);
        return it != on_cycle.end() ? it->second : node(id);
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
                            next = Trail{Trail::What::c, z[x], z[x], t.pass + 1, who(z[x]), who(z[x])};
                            break;
                        }
                        for (std::size_t y = x + 1; y < z.size(); ++y)
                            if (z[x] != z[y] && pc(z[x], z[y])) {
                                ch.set(t.pass, t.who_a, i);
                                next = Trail{Trail::What::pc, z[x], z[y], t.pass + 1, who(z[x]), who(z[y])};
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
                    t = Trail{Trail::What::c, s->next_a, s->next_a, t.pass + 1, who(s->next_a), who(s->next_a)};
                else
                    t = Trail{Trail::What::pc, s->next_a, s->next_b, t.pass + 1, who(s->next_a), who(s->next_b)};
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
                            next = Trail{Trail::What::reach, z, z, t.pass + 1, who(z), who(z)};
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
                            witness({Trail::What::c, s->next_a, s->next_a, 1, who(s->next_a), who(s->next_a)}, ch);
                        else
                            witness({Trail::What::pc, s->next_a, s->next_b, 1, who(s->next_a), who(s->next_b)}, ch);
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
                ch.set(p, p == 0 ? i : who(levels[p].pending[i]), levels[p].choice[i]);
        std::optional<FlatForm> fb = follow(b, ch);
        // a's form: at every name the first alternative that stays within b's form.
        has_form_within(a, form);
        const std::unordered_map<NameId, NameId> on_cycle = cycle_nodes(a);
        std::optional<FlatForm> fa = flattener.follow(names_of(a), [&](NameId name, std::size_t pass, std::size_t place) {
            const NameId id = met_as(a, on_cycle, name, pass, place);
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

bool FormAnalysis::bounded(std::span<const NameId> lista) { return impl_->bounded(impl_->nodes(lista)); }

bool FormAnalysis::has_form(std::span<const NameId> lista)
{
    return std::all_of(lista.begin(), lista.end(), [&](NameId id) { return impl_->alive(impl_->node(id)); });
}

std::optional<NameId> FormAnalysis::looping_keep(std::span<const NameId> lista)
{
    const Loops l = loops(lista);
    if (l.nierozstrzygniety.empty()) return std::nullopt;
    return impl_->flattener.find(l.nierozstrzygniety);
}

Loops FormAnalysis::loops(std::span<const NameId> lista)
{
    const std::vector<NameId> nodes = impl_->nodes(lista);
    if (!impl_->bounded(nodes)) return {};
    Loops graph;
    if (const NameId cycle = impl_->cycle_met(nodes); cycle >= 0) graph.cykl = impl_->flattener.name(cycle);
    for (NameId n : nodes) {
        const NameId dead = impl_->dead_below[Impl::at(n)];
        if (graph.nierozstrzygniety.empty() && dead >= 0) graph.nierozstrzygniety = impl_->flattener.name(dead);
    }
    // A listing names the names its walk meets first; a short walk of the forms of a low list
    // meets them as the listing would. Past its few steps, the graph names what it did not reach.
    constexpr std::uint64_t kSteps = 300;
    constexpr std::size_t kLow = 32;
    if (!graph.any() || passes(lista) > kLow) return graph;
    Flattener::Walk walk = impl_->flattener.walk(lista);
    const FlatteningEnd end = walk.id_forms({std::numeric_limits<std::size_t>::max(), kSteps},
                                            [](const std::vector<NameId>&, const std::vector<std::int32_t>&) { return true; });
    Loops out = walk.loops();
    if (end == FlatteningEnd::complete) return out;
    if (out.cykl.empty()) out.cykl = graph.cykl;
    if (out.nierozstrzygniety.empty()) out.nierozstrzygniety = graph.nierozstrzygniety;
    return out;
}

bool FormAnalysis::single(std::span<const NameId> lista)
{
    return std::all_of(lista.begin(), lista.end(), [&](NameId id) { return impl_->single(impl_->node(id)); });
}

std::size_t FormAnalysis::passes(std::span<const NameId> lista)
{
    std::size_t out = 1;
    for (NameId n : impl_->nodes(lista))
        if (impl_->bounded_name(n)) out = std::max<std::size_t>(out, impl_->height[Impl::at(n)]);
    return out;
}

std::vector<NameId> FormAnalysis::kept_names(std::span<const NameId> lista)
{
    const Bits b = impl_->possible_list(impl_->nodes(lista));
    std::vector<NameId> out;
    for (std::size_t w = 0; w < b.size(); ++w)
        for (std::uint64_t bits = b[w]; bits != 0; bits &= bits - 1) {
            const NameId n = impl_->slot_name[w * 64 + static_cast<std::size_t>(std::countr_zero(bits))];
            out.push_back(impl_->node_name[Impl::at(n)]);
        }
    return out;
}

std::optional<FlatForm> FormAnalysis::contradictory_form(std::span<const NameId> lista)
{
    return impl_->contradictory_form(impl_->nodes(lista));
}

FormAnalysis::Containment FormAnalysis::contained(std::span<const NameId> a, std::span<const NameId> b,
                                                  std::uint64_t max_steps)
{
    return impl_->contained(impl_->nodes(a), impl_->nodes(b), max_steps);
}

bool FormAnalysis::surely_not_contained(std::span<const NameId> a, std::span<const NameId> b)
{
    if (!has_form(a) || !has_form(b)) return true;
    const std::vector<NameId> na = impl_->nodes(a), nb = impl_->nodes(b);
    return !impl_->has_form_within(na, impl_->possible_list(nb));
}

}  // namespace diagnostics
