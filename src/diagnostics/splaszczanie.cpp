// The flattening engine: the passes of a flattening walked depth first without recursion, over
// names turned into numbers once. It keeps its own copy of the rules and askable conditions and
// never touches the store after it is built; what it finds is only returned, never shown.
#include "diagnostics/splaszczanie.h"

#include <algorithm>
#include <deque>
#include <span>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "kb/listy.h"
#include "kb/name_index.h"

namespace diagnostics {
namespace {

using Id = std::int32_t;
using Ids = std::vector<Id>;

bool negated(std::string_view name) { return !name.empty() && name.front() == 'n'; }

using Alternative = FlatAlternative;

struct IdsHash {
    std::size_t operator()(const Ids& ids) const noexcept
    {
        std::size_t h = ids.size();
        for (Id id : ids) h = h * 1000003u ^ static_cast<std::size_t>(id);
        return h;
    }
};

// A rule as the flattening reads it: its conditions are conditions[from, to) of the copy.
struct RuleCopy {
    std::int32_t numer = 0;
    std::uint32_t from = 0;
    std::uint32_t to = 0;
};

// One link of a way that may loop: a name's place in a pass and the place, in the pass before,
// of a name that put it there (both on one cycle of rules).
struct Link {
    std::uint32_t place = 0;
    std::uint32_t parent = 0;
    bool operator<(const Link& o) const { return place < o.place || (place == o.place && parent < o.parent); }
};

// One pass under way: the names it replaces, the alternative chosen for each, how long the
// number list was before it, and where its names on a cycle of rules came from (by place).
struct Pass {
    Ids pending;
    std::vector<std::uint32_t> choice;
    std::size_t numbers_before = 0;
    std::vector<Link> links;
};

}  // namespace

struct Flattener::Impl {
    FlatteningLimits limits;
    std::uint64_t steps = 0;
    std::size_t max_passes = 1;

    // A name's own number (Id) is given when the flattening first meets it; the names' numbers
    // in the program's table lead to it. The rules are copied as they are, by their names'
    // numbers: a flattening that reads a few rules of a large base interns only their names.
    std::vector<facts::Name> names;
    std::vector<Id> ids;                      // by name number; kNone for a name not met yet
    std::vector<std::uint32_t> askables;      // the askable conditions' name numbers, rising
    std::vector<RuleCopy> rules;              // in rule-base order
    std::vector<facts::Name> conditions;      // of all rules, one after another
    kb::NameIndex<std::uint32_t> rules_by_conclusion;  // positions in rules

    // Worked out once per name, when first met.
    std::deque<std::vector<Alternative>> alternatives;  // a deque: references stay valid as it grows
    std::vector<std::int8_t> alternatives_known;
    std::vector<std::int8_t> unresolved_memo;  // -1 unknown
    std::vector<std::int8_t> keeps_memo;       // -1 unknown

    // The cycles of rules among the names (Tarjan's components over the rules' replacements,
    // found as walks reach them): a name's component, whether it lies on a cycle.
    std::vector<std::int32_t> component;  // -1 not found yet
    std::vector<std::uint8_t> on_cycle;
    std::vector<std::int32_t> tarjan_index, tarjan_low;
    std::vector<std::uint8_t> tarjan_on_stack;
    std::int32_t tarjan_counter = 0;
    std::int32_t components = 0;

    std::unordered_map<Ids, Flattening, IdsHash> memo;

    // Scratch of the walk.
    std::vector<std::uint32_t> seen_stamp;
    std::vector<std::uint32_t> seen_place;  // a name's place in the list being joined, reversed
    std::vector<Link> join_links;           // the links of the list joined last
    std::vector<std::pair<std::size_t, std::uint32_t>> loop_todo;  // scratch of meets_itself
    std::unordered_set<std::uint64_t> loop_seen;
    std::uint32_t stamp = 0;

    static constexpr Id kNone = -1;

    Id intern(facts::Name name)
    {
        if (name.id() >= ids.size()) ids.resize(facts::name_table().size(), kNone);
        Id& id = ids[name.id()];
        if (id == kNone) {
            id = static_cast<Id>(names.size());
            names.push_back(name);
            alternatives.emplace_back();
            alternatives_known.push_back(0);
            unresolved_memo.push_back(-1);
            keeps_memo.push_back(-1);
            component.push_back(-1);
            on_cycle.push_back(0);
            tarjan_index.push_back(-1);
            tarjan_low.push_back(0);
            tarjan_on_stack.push_back(0);
            seen_stamp.push_back(0);
            seen_place.push_back(0);
        }
        return id;
    }

    template <class List>
    Ids intern_all(const List& list)
    {
        Ids out;
        out.reserve(list.size());
        for (const auto& name : list) out.push_back(intern(facts::Name(name)));
        return out;
    }

    Ids conditions_of(const RuleCopy& rule)
    {
        return intern_all(std::span<const facts::Name>(conditions.data() + rule.from, conditions.data() + rule.to));
    }

    const Flattening& flattening(Ids key)
    {
        auto it = memo.find(key);
        if (it != memo.end()) return it->second;
        Flattening result = run(key);
        return memo.emplace(std::move(key), std::move(result)).first->second;
    }

    bool askable(std::string_view name) const { return std::ranges::binary_search(askables, kb::name_number(name)); }

    bool counts_askable(std::string_view name) const
    {
        if (askable(name)) return true;
        return negated(name) && askable(name.substr(1));
    }

    bool unresolved_name(std::string_view name) const
    {
        if (negated(name)) return !counts_askable(name.substr(1));
        return !askable(name);
    }

    bool unresolved(Id id)
    {
        std::int8_t& memo_entry = unresolved_memo[static_cast<std::size_t>(id)];
        if (memo_entry < 0) memo_entry = unresolved_name(names[static_cast<std::size_t>(id)].view()) ? 1 : 0;
        return memo_entry == 1;
    }

    bool keeps(Id id)
    {
        std::int8_t& m = keeps_memo[static_cast<std::size_t>(id)];
        if (m < 0) m = counts_askable(names[static_cast<std::size_t>(id)].view()) ? 1 : 0;
        return m == 1;
    }

    // Keeping the name is a way that never ends: it counts as askable, yet must be replaced.
    bool dead_keep(Id id) { return keeps(id) && unresolved(id); }

    // The alternatives a way may take: all but a dead keep (always the last).
    std::size_t usable(Id id) { return alternatives_of(id).size() - (dead_keep(id) ? 1 : 0); }

    // The alternatives that replace the name by a rule: all but the keeping one (the last).
    std::size_t by_rules(Id id) { return alternatives_of(id).size() - (keeps(id) ? 1 : 0); }

    // Finds the components of every name reachable from the root (Tarjan's, without recursion).
    void find_cycles(Id root)
    {
        if (component[static_cast<std::size_t>(root)] >= 0) return;
        struct Frame {
            Id id;
            std::size_t alt = 0, elem = 0;
        };
        std::vector<Frame> frames;
        std::vector<Id> members;
        auto enter = [&](Id v) {
            const auto at = static_cast<std::size_t>(v);
            tarjan_index[at] = tarjan_low[at] = tarjan_counter++;
            tarjan_on_stack[at] = 1;
            members.push_back(v);
            frames.push_back({v});
        };
        enter(root);
        while (!frames.empty()) {
            const Id v = frames.back().id;
            const auto at = static_cast<std::size_t>(v);
            const std::size_t n = by_rules(v);
            bool entered = false;
            while (frames.back().alt < n) {
                Frame& f = frames.back();
                const std::vector<Id>& z = alternatives_of(v)[f.alt].zamiana;
                if (f.elem >= z.size()) {
                    ++f.alt;
                    f.elem = 0;
                    continue;
                }
                const Id w = z[f.elem++];
                const auto wa = static_cast<std::size_t>(w);
                if (component[wa] >= 0) continue;
                if (tarjan_index[wa] < 0) {
                    enter(w);
                    entered = true;
                    break;
                }
                if (tarjan_on_stack[wa]) tarjan_low[at] = std::min(tarjan_low[at], tarjan_index[wa]);
            }
            if (entered) continue;
            frames.pop_back();
            if (tarjan_low[at] == tarjan_index[at]) {
                const std::int32_t c = components++;
                const auto first = static_cast<std::ptrdiff_t>(
                    std::find(members.rbegin(), members.rend(), v).base() - members.begin()) - 1;
                bool cycle = members.size() - static_cast<std::size_t>(first) > 1;
                for (std::size_t a = 0; a < n && !cycle; ++a) {
                    const std::vector<Id>& z = alternatives_of(v)[a].zamiana;
                    cycle = std::find(z.begin(), z.end(), v) != z.end();
                }
                for (auto it = members.begin() + first; it != members.end(); ++it) {
                    const auto w = static_cast<std::size_t>(*it);
                    tarjan_on_stack[w] = 0;
                    component[w] = c;
                    on_cycle[w] = cycle ? 1 : 0;
                }
                members.resize(static_cast<std::size_t>(first));
            }
            if (!frames.empty()) {
                const auto pa = static_cast<std::size_t>(frames.back().id);
                tarjan_low[pa] = std::min(tarjan_low[pa], tarjan_low[at]);
            }
        }
    }

    // The alternatives of a name, in the order they are tried: the rules concluding the name
    // (for a negated name, one negated condition of a rule concluding the rest, its last
    // condition first), then keeping it when it counts as askable.
    const std::vector<Alternative>& alternatives_of(Id id)
    {
        const auto index = static_cast<std::size_t>(id);
        if (alternatives_known[index]) return alternatives[index];
        const facts::Name name = names[index];
        std::vector<Alternative> out;
        if (negated(name.view())) {
            for (const std::uint32_t r : rules_by_conclusion.of(name.view().substr(1))) {
                const RuleCopy& rule = rules[r];
                for (std::uint32_t c = rule.to; c-- > rule.from;)
                    out.push_back({rule.numer, {intern(facts::Name(kb::negacja(conditions[c].view())))}});
            }
        } else {
            for (const std::uint32_t r : rules_by_conclusion.of(name)) out.push_back({rules[r].numer, conditions_of(rules[r])});
        }
        if (counts_askable(name.view())) out.push_back({0, {id}});
        alternatives[index] = std::move(out);
        alternatives_known[index] = 1;
        return alternatives[index];
    }

    // A name whose keeping loops, met as the walk comes to keeping it (after its other ways):
    // noted, and that way is not taken.
    void keeping_loops(Id id, Loops& loops)
    {
        if (dead_keep(id) && loops.nierozstrzygniety.empty())
            loops.nierozstrzygniety = names[static_cast<std::size_t>(id)].view();
    }

    // The first choice of every name of a pass; false when some name has no alternative. The
    // names before it would each come to their last way, keeping, before the walk gives up.
    bool first_choice(Pass& pass, Loops& loops)
    {
        pass.choice.assign(pass.pending.size(), 0);
        for (std::size_t i = 0; i < pass.pending.size(); ++i)
            if (usable(pass.pending[i]) == 0) {
                for (std::size_t k = i + 1; k-- > 0;) keeping_loops(pass.pending[k], loops);
                return false;
            }
        return true;
    }

    // The next choice, the last name's alternatives varying fastest; false when none is left.
    bool next_choice(Pass& pass, Loops& loops)
    {
        for (std::size_t i = pass.pending.size(); i-- > 0;) {
            if (pass.choice[i] + 1 < usable(pass.pending[i])) {
                ++pass.choice[i];
                std::fill(pass.choice.begin() + static_cast<std::ptrdiff_t>(i) + 1, pass.choice.end(), 0u);
                return true;
            }
            keeping_loops(pass.pending[i], loops);
        }
        return false;
    }

    // The pass's result: the replacements of the last name first, each in its own order, then
    // of every name only its last occurrence. Appends the pass's rule numbers, oldest first.
    Ids join(const Pass& pass, std::vector<std::int32_t>& numbers)
    {
        Ids joined;
        join(pass, numbers, joined);
        return joined;
    }

    // The same into `reversed`, whose room is kept from one join to the next. A name on a
    // cycle of rules is linked to the names of its cycle that put it there (join_links).
    void join(const Pass& pass, std::vector<std::int32_t>& numbers, Ids& reversed)
    {
        numbers.resize(pass.numbers_before);
        ++stamp;
        if (stamp == 0) {
            std::fill(seen_stamp.begin(), seen_stamp.end(), 0u);
            stamp = 1;
        }
        reversed.clear();
        reversed.reserve(pass.pending.size() + 4);
        join_links.clear();
        for (std::size_t i = 0; i < pass.pending.size(); ++i) {
            const Id from = pass.pending[i];
            const Alternative& alt = alternatives_of(from)[pass.choice[i]];
            numbers.push_back(alt.numer);
            const bool from_cycle = on_cycle[static_cast<std::size_t>(from)] == 1;
            for (auto it = alt.zamiana.rbegin(); it != alt.zamiana.rend(); ++it) {
                const auto at = static_cast<std::size_t>(*it);
                if (seen_stamp[at] != stamp) {
                    seen_stamp[at] = stamp;
                    seen_place[at] = static_cast<std::uint32_t>(reversed.size());
                    reversed.push_back(*it);
                }
                if (from_cycle && component[at] == component[static_cast<std::size_t>(from)])
                    join_links.push_back({seen_place[at], static_cast<std::uint32_t>(i)});
            }
            steps += alt.zamiana.size() + 1;
        }
        std::reverse(reversed.begin(), reversed.end());
        const auto last = static_cast<std::uint32_t>(reversed.size() - 1);
        for (Link& l : join_links) l.place = last - l.place;
        std::sort(join_links.begin(), join_links.end());
    }

    // Whether a name of the list just joined (after the passes under way) meets itself: some
    // name that put it there, through names of its cycle pass after pass, is the same name
    // replaced by a rule. Such a way never ends. The name, or kNone.
    Id meets_itself(const std::vector<Pass>& passes, const Ids& joined)
    {
        std::vector<std::pair<std::size_t, std::uint32_t>>& todo = loop_todo;  // (pass, place)
        std::unordered_set<std::uint64_t>& seen = loop_seen;
        for (std::size_t k = 0; k < join_links.size();) {
            const std::uint32_t place = join_links[k].place;
            const Id target = joined[place];
            todo.clear();
            seen.clear();
            for (; k < join_links.size() && join_links[k].place == place; ++k)
                todo.push_back({passes.size() - 1, join_links[k].parent});
            while (!todo.empty()) {
                const auto [p, at] = todo.back();
                todo.pop_back();
                if (!seen.insert(static_cast<std::uint64_t>(p) << 32 | at).second) continue;
                const Pass& pass = passes[p];
                const Id id = pass.pending[at];
                ++steps;
                if (id == target && pass.choice[at] < by_rules(id)) return target;
                if (p == 0) continue;
                auto range = std::equal_range(pass.links.begin(), pass.links.end(), Link{at, 0},
                                              [](const Link& a, const Link& b) { return a.place < b.place; });
                for (auto it = range.first; it != range.second; ++it) todo.push_back({p - 1, it->parent});
            }
        }
        return kNone;
    }

    // The number list of a form: newest first, of every number only its first use. A short
    // list is scanned; a long one (a chain of rules) keeps what it has met in a set.
    static facts::IList number_list(const std::vector<std::int32_t>& oldest_first)
    {
        facts::IList out;
        if (oldest_first.size() <= 32) {
            for (std::int32_t n : oldest_first)
                if (std::find(out.begin(), out.end(), n) == out.end()) out.push_back(n);
        } else {
            std::unordered_set<std::int32_t> met;
            met.reserve(oldest_first.size());
            for (std::int32_t n : oldest_first)
                if (met.insert(n).second) out.push_back(n);
        }
        std::reverse(out.begin(), out.end());
        return out;
    }

    FlatForm form(const Ids& list, const std::vector<std::int32_t>& numbers)
    {
        FlatForm f;
        f.warunki.reserve(list.size());
        for (Id id : list) f.warunki.emplace_back(names[static_cast<std::size_t>(id)].view());
        f.numery = number_list(numbers);
        // A form costs its callers far more than a step of a pass: each name is copied, hashed
        // and stored again downstream.
        steps += 8 * list.size() + numbers.size();
        return f;
    }

    bool any_unresolved(const Ids& list)
    {
        return std::any_of(list.begin(), list.end(), [&](Id id) { return unresolved(id); });
    }

    // Where a walk of one list's forms stands: the passes under way, the rules of their
    // replacements, and what comes next.
    struct WalkState {
        enum class Next : std::int8_t { start, join, advance, done };
        Ids conditions;
        std::vector<Pass> passes;
        std::vector<std::int32_t> numbers;
        Next next = Next::start;
        FlatteningEnd end = FlatteningEnd::complete;  // once done
        Ids joined;                                   // the last pass joined: a form being handed out
        Loops loops;
    };

    // The next forms of the walk in order, each handed to `emit` until it answers false, within
    // `lim` (steps and forms counted from zero for this call); a cut walk goes on from where it
    // stopped when called again.
    template <class Emit>
    FlatteningEnd resume(WalkState& w, const FlatteningLimits& lim, const Emit& emit)
    {
        steps = 0;
        std::size_t forms = 0;
        auto finish = [&](FlatteningEnd end) {
            w.next = WalkState::Next::done;
            w.end = end;
            w.passes.clear();
            return end;
        };
        if (w.next == WalkState::Next::done) return w.end;
        if (w.next == WalkState::Next::start) {
            for (Id id : w.conditions) find_cycles(id);
            w.passes.push_back(Pass{w.conditions, {}, 0, {}});
            if (!first_choice(w.passes.back(), w.loops)) return finish(FlatteningEnd::complete);
            w.next = WalkState::Next::join;
        }
        while (true) {
            if (w.next == WalkState::Next::advance) {
                while (!w.passes.empty() && !next_choice(w.passes.back(), w.loops)) w.passes.pop_back();
                if (w.passes.empty()) return finish(FlatteningEnd::complete);
                w.next = WalkState::Next::join;
                if (steps >= lim.max_steps) return FlatteningEnd::cut;
            }
            Ids& joined = w.joined;
            join(w.passes.back(), w.numbers, joined);
            w.next = WalkState::Next::advance;
            if (!join_links.empty()) {
                if (const Id again = meets_itself(w.passes, joined); again != kNone) {
                    if (w.loops.cykl.empty()) w.loops.cykl = names[static_cast<std::size_t>(again)].view();
                    continue;
                }
            }
            const auto unresolved_at = std::find_if(joined.begin(), joined.end(), [&](Id id) { return unresolved(id); });
            if (unresolved_at == joined.end()) {
                if (!emit(joined, w.numbers) || ++forms >= lim.max_forms) return FlatteningEnd::cut;
            } else if (w.passes.size() >= max_passes) {
                // A last guard: no way may take more passes than the rules allow.
                if (w.loops.cykl.empty()) w.loops.cykl = names[static_cast<std::size_t>(*unresolved_at)].view();
            } else {
                Pass next{joined, {}, w.numbers.size(), join_links};
                if (first_choice(next, w.loops)) {
                    w.passes.push_back(std::move(next));
                    w.next = WalkState::Next::join;
                    if (steps >= lim.max_steps) return FlatteningEnd::cut;
                }
            }
        }
    }

    FlatteningEnd resume_forms(WalkState& w, const FlatteningLimits& lim, const std::function<bool(FlatForm&&)>& emit)
    {
        return resume(w, lim, [&](const Ids& list, const std::vector<std::int32_t>& numbers) {
            return emit(form(list, numbers));
        });
    }

    // The same walk handing out each form as its names and the rules of its passes, no text
    // made. A form still costs steps by its length, as the caller reads every name of it.
    FlatteningEnd resume_ids(WalkState& w, const FlatteningLimits& lim, const Flattener::IdForm& emit)
    {
        return resume(w, lim, [&](const Ids& list, const std::vector<std::int32_t>& numbers) {
            steps += list.size() + numbers.size();
            return emit(list, numbers);
        });
    }

    Flattening run(const Ids& conditions)
    {
        Flattening result;
        WalkState w;
        w.conditions = conditions;
        result.koniec = resume_forms(w, limits, [&](FlatForm&& f) {
            result.postacie.push_back(std::move(f));
            return true;
        });
        result.petle = w.loops;
        return result;
    }

    std::optional<FlatForm> follow(const Ids& conditions, const Flattener::Chooser& choose)
    {
        std::vector<std::int32_t> numbers;
        Pass pass{conditions, {}, 0, {}};
        for (std::size_t p = 0; p < max_passes; ++p) {
            pass.choice.clear();
            for (std::size_t i = 0; i < pass.pending.size(); ++i) {
                const Id id = pass.pending[i];
                const std::size_t c = choose(id, p, i);
                if (c >= alternatives_of(id).size()) return std::nullopt;
                pass.choice.push_back(static_cast<std::uint32_t>(c));
            }
            Ids joined = join(pass, numbers);
            if (!any_unresolved(joined)) return form(joined, numbers);
            pass = Pass{std::move(joined), {}, numbers.size(), {}};
        }
        return std::nullopt;
    }
};

Flattener::Flattener(const kb::Context& ctx, FlatteningLimits limits) : impl_(std::make_unique<Impl>())
{
    Impl& f = *impl_;
    f.limits = limits;
    ctx.db.stan.dopytywalny.scan([&](facts::Name name) { f.askables.push_back(name.id()); });
    std::ranges::sort(f.askables);
    ctx.db.baza_regul.regula.scan([&](const kb::Regula& r) {
        f.rules_by_conclusion.add(r.wniosek, static_cast<std::uint32_t>(f.rules.size()));
        const auto from = static_cast<std::uint32_t>(f.conditions.size());
        f.conditions.insert(f.conditions.end(), r.warunki.begin(), r.warunki.end());
        f.rules.push_back({r.numer, from, static_cast<std::uint32_t>(f.conditions.size())});
    });
    f.rules_by_conclusion.build();
    f.max_passes = f.rules.size() + 1;
}

Flattener::~Flattener() = default;

const Flattening& Flattener::splaszcz(const facts::SList& warunki)
{
    return impl_->flattening(impl_->intern_all(warunki));
}

const Flattening& Flattener::splaszcz(const facts::NameList& warunki)
{
    return impl_->flattening(impl_->intern_all(warunki));
}

bool Flattener::dopytywalny_t(const std::string& nazwa) const { return impl_->counts_askable(nazwa); }

bool Flattener::sprawdz_niedopytywalnosc(const facts::SList& warunki) const
{
    return std::any_of(warunki.begin(), warunki.end(),
                       [&](const std::string& name) { return impl_->unresolved_name(name); });
}

FlatteningEnd Flattener::each_form(std::span<const NameId> lista, FlatteningLimits limits,
                                   const std::function<bool(const FlatForm&)>& form)
{
    return walk(lista).forms(limits, form);
}

FlatteningEnd Flattener::each_id_form(std::span<const NameId> lista, FlatteningLimits limits, const IdForm& form)
{
    return walk(lista).id_forms(limits, form);
}

struct Flattener::Walk::State : Flattener::Impl::WalkState {};

Flattener::Walk Flattener::walk(std::span<const NameId> lista)
{
    auto state = std::make_unique<Walk::State>();
    state->conditions.assign(lista.begin(), lista.end());
    return Walk(*impl_, std::move(state));
}

Flattener::Walk::Walk(Impl& impl, std::unique_ptr<State> state) : impl_(&impl), state_(std::move(state)) {}
Flattener::Walk::Walk(Walk&&) noexcept = default;
Flattener::Walk& Flattener::Walk::operator=(Walk&&) noexcept = default;
Flattener::Walk::~Walk() = default;

FlatteningEnd Flattener::Walk::forms(FlatteningLimits limits, const std::function<bool(const FlatForm&)>& form)
{
    return impl_->resume_forms(*state_, limits, [&](FlatForm&& f) { return form(f); });
}

FlatteningEnd Flattener::Walk::id_forms(FlatteningLimits limits, const IdForm& form)
{
    return impl_->resume_ids(*state_, limits, form);
}

const std::vector<NameId>& Flattener::Walk::names() const { return state_->joined; }
const std::vector<std::int32_t>& Flattener::Walk::numbers() const { return state_->numbers; }
const Loops& Flattener::Walk::loops() const { return state_->loops; }

std::vector<NameId> Flattener::ids(const facts::NameList& warunki) { return impl_->intern_all(warunki); }
std::vector<NameId> Flattener::ids(const facts::SList& warunki) { return impl_->intern_all(warunki); }

const std::vector<FlatAlternative>& Flattener::alternatives(NameId id) { return impl_->alternatives_of(id); }
bool Flattener::unresolved(NameId id) { return impl_->unresolved(id); }
bool Flattener::keeps(NameId id) { return impl_->keeps(id); }
bool Flattener::dead_keep(NameId id) { return impl_->dead_keep(id); }
std::size_t Flattener::usable(NameId id) { return impl_->usable(id); }
std::int32_t Flattener::cycle_of(NameId id)
{
    impl_->find_cycles(id);
    const auto at = static_cast<std::size_t>(id);
    return impl_->on_cycle[at] ? impl_->component[at] : -1;
}
std::optional<NameId> Flattener::find(std::string_view nazwa) const
{
    const std::uint32_t number = kb::name_number(nazwa);
    if (number == kb::kNoName || number >= impl_->ids.size() || impl_->ids[number] == Impl::kNone) return std::nullopt;
    return impl_->ids[number];
}

std::string_view Flattener::name(NameId id) const { return impl_->names[static_cast<std::size_t>(id)].view(); }
std::size_t Flattener::name_count() const { return impl_->names.size(); }
std::size_t Flattener::max_passes() const { return impl_->max_passes; }

std::optional<FlatForm> Flattener::follow(std::span<const NameId> lista, const Chooser& choose)
{
    return impl_->follow(Ids(lista.begin(), lista.end()), choose);
}

facts::IList uzyte_reguly(const FlatForm& form) { return odwracanie(kb::usun_i(0, form.numery)); }

facts::SList neguj_liste(const facts::SList& nazwy)
{
    facts::SList out;
    out.reserve(nazwy.size());
    for (auto it = nazwy.rbegin(); it != nazwy.rend(); ++it) out.push_back(kb::negacja(*it));
    return out;
}

facts::IList odwracanie(const facts::IList& lista) { return facts::IList(lista.rbegin(), lista.rend()); }

}  // namespace diagnostics
