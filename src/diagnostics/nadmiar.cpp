// The search for redundant rules, pair by pair of the rules of each conclusion. Records the
// pairs, their forms and the flag; it tells the user nothing.
#include "diagnostics/nadmiar.h"

#include <algorithm>
#include <iterator>
#include <limits>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <unordered_map>
#include <utility>
#include <vector>

#include "diagnostics/splaszczanie_analiza.h"

namespace diagnostics {
namespace {

using Pair = std::pair<std::int32_t, std::int32_t>;

void pamietaj_nadmiar(kb::Context& ctx)
{
    if (!ctx.db.wyniki_diagnoz.jest_nadmiar.contains("TAK")) ctx.db.wyniki_diagnoz.jest_nadmiar.add_last("TAK");
}

// A rule's listed forms, with their conditions sorted for the containment test.
struct Forms {
    bool known = false;
    std::vector<NameId> ids;
    bool bounded = false;
    std::vector<FlatForm> postacie;
    std::vector<facts::SList> sorted;
    bool complete = true;
    // A listing cut: where it stopped, and its forms' names as the walk held them, one after
    // another (form i is names[starts[i], starts[i + 1])).
    std::optional<Flattener::Walk> walk;
    std::vector<NameId> names;
    std::vector<std::size_t> starts{0};
};

// A rule's forms walked for counting, each as its names sorted, one after another (form i is
// names[starts[i], starts[i + 1])), and how the walk ended.
struct Walked {
    std::vector<NameId> names;
    std::vector<std::size_t> starts{0};
    FlatteningEnd end = FlatteningEnd::complete;

    std::size_t size() const { return starts.size() - 1; }
    std::span<const NameId> form(std::size_t i) const
    {
        return {names.data() + starts[i], names.data() + starts[i + 1]};
    }
};

// What comparing the listed forms of a pair did: the pairs of forms it found, and where it
// stopped (the first rule's form stop_a with the second's stop_b not compared; stop_a past the
// last form when it compared them all).
struct Compared {
    std::uint64_t found = 0;
    std::size_t stop_a = 0, stop_b = 0;
};

class Redundancy {
public:
    Redundancy(kb::Context& ctx, Omissions& omissions, FlatteningLimits limits, std::uint64_t pair_steps,
               FlatteningLimits listing)
        : ctx_(ctx), omissions_(omissions), flattener_(ctx, limits), analysis_(flattener_), pair_steps_(pair_steps),
          limits_(limits), listing_(listing)
    {
        ctx.db.baza_regul.regula.each([&](const kb::Regula& r) {
            by_conclusion_[r.wniosek.str()].push_back(rules_.size());
            rules_.push_back(r);
        });
        ctx.db.wyniki_diagnoz.reguly_nadmiarowe_n1.each(
            [&](const kb::RegulyNadmiarowe& p) { recorded_.insert({p.pierwsza, p.druga}); });
    }

    // Each pair is decided once, when its earlier rule is met with the later one: the same order
    // as going over every rule with every rule of its conclusion and passing over the pairs
    // decided before.
    void run()
    {
        noted_.assign(rules_.size(), 0);
        for (const auto& [wniosek, group] : by_conclusion_) {
            (void)wniosek;
            if (group.size() >= kWideGroup) narrow(group);
        }
        for (std::size_t i = 0; i < rules_.size(); ++i) {
            const std::vector<std::size_t>& group = by_conclusion_[rules_[i].wniosek.str()];
            for (std::size_t j : group) {
                if (j <= i) continue;
                const kb::Regula& r1 = rules_[i];
                const kb::Regula& r2 = rules_[j];
                if (r1.numer == r2.numer || recorded_.contains({r1.numer, r2.numer}) ||
                    recorded_.contains({r2.numer, r1.numer}))
                    continue;
                note_loops(i);
                note_loops(j);
                if (surely_apart(i, j)) continue;
                pair(i, j);
            }
        }
    }

private:
    // Groups of rules of one conclusion at least this large are narrowed before their pairs.
    static constexpr std::size_t kWideGroup = 32;

    // The rules whose forms may hold the one form of a rule: for a rule with exactly one form,
    // the rules of its group whose forms may hold every name of it (the names each may hold,
    // indexed by name), so that the pairs of a wide group are not compared one by one.
    void narrow(const std::vector<std::size_t>& group)
    {
        std::unordered_map<NameId, std::vector<std::size_t>> holding;  // a name: the rules that may hold it
        std::vector<std::vector<NameId>> names(group.size());
        for (std::size_t k = 0; k < group.size(); ++k) {
            Forms& f = forms(group[k]);
            if (!f.bounded) continue;
            names[k] = analysis_.kept_names(f.ids);
            for (NameId n : names[k]) holding[n].push_back(group[k]);
        }
        for (std::size_t k = 0; k < group.size(); ++k) {
            Forms& f = forms(group[k]);
            if (!f.bounded || !analysis_.has_form(f.ids) || !analysis_.single(f.ids)) continue;
            std::vector<const std::vector<std::size_t>*> lists;
            for (NameId n : names[k]) lists.push_back(&holding[n]);
            std::sort(lists.begin(), lists.end(), [](const auto* a, const auto* b) { return a->size() < b->size(); });
            std::vector<std::size_t> may = lists.empty() ? group : *lists.front();
            for (std::size_t l = 1; l < lists.size() && !may.empty(); ++l) {
                std::vector<std::size_t> both;
                std::set_intersection(may.begin(), may.end(), lists[l]->begin(), lists[l]->end(), std::back_inserter(both));
                may = std::move(both);
            }
            may_hold_.emplace(group[k], std::move(may));
        }
    }

    // Neither rule's forms may lie within the other's, told by the narrowing of their group.
    bool surely_apart(std::size_t i, std::size_t j)
    {
        auto apart = [&](std::size_t a, std::size_t b) {
            const auto it = may_hold_.find(a);
            return it != may_hold_.end() && !std::binary_search(it->second.begin(), it->second.end(), b);
        };
        return apart(i, j) && apart(j, i);
    }

    // Every rule of a pair is named when some of its ways loop, whatever decides the pair.
    void note_loops(std::size_t i)
    {
        if (noted_[i]) return;
        noted_[i] = 1;
        Forms& f = forms(i);
        if (f.bounded)
            omissions_.note_loops(rules_[i].numer, rules_[i].wniosek, analysis_.loops(f.ids));
        else
            list(i);
    }

    // A pair found redundant is recorded with the earlier rule first, as the order of the rule
    // base gives.
    void pair(std::size_t first, std::size_t second)
    {
        Forms& f1 = forms(first);
        Forms& f2 = forms(second);
        if (f1.bounded && f2.bounded && analysis_.surely_not_contained(f1.ids, f2.ids) &&
            analysis_.surely_not_contained(f2.ids, f1.ids))
            return;
        list(first);
        list(second);
        const Compared compared = compare(first, second);
        const bool all_compared = compared.stop_a == f1.sorted.size();
        if (compared.found > 0 || (all_compared && f1.complete && f2.complete)) {
            if (compared.found > 0 && !(all_compared && f1.complete && f2.complete))
                bounded(first, second, compared, compared.found);
            return;
        }
        if (!f1.bounded || !f2.bounded) {
            omissions_.undecided_pair(rules_[first].numer, rules_[second].numer, rules_[first].wniosek);
            return;
        }
        // Listing left it open: search one rule's forms for one that holds a form of the other.
        const FormAnalysis::Containment a = analysis_.contained(f1.ids, f2.ids, pair_steps_);
        const FormAnalysis::Containment b = a.answer == FormAnalysis::Answer::yes
                                                ? FormAnalysis::Containment{}
                                                : analysis_.contained(f2.ids, f1.ids, pair_steps_);
        if (a.answer == FormAnalysis::Answer::yes)
            store(rules_[first], a.form_a, rules_[second], a.form_b);
        else if (b.answer == FormAnalysis::Answer::yes)
            store(rules_[first], b.form_b, rules_[second], b.form_a);
        else if (a.answer == FormAnalysis::Answer::undecided || b.answer == FormAnalysis::Answer::undecided)
            omissions_.undecided_pair(rules_[first].numer, rules_[second].numer, rules_[first].wniosek);
        if (a.answer == FormAnalysis::Answer::yes || b.answer == FormAnalysis::Answer::yes)
            bounded(first, second, compared, 1);
    }

    // The pair is redundant and `listed` pairs of its forms are recorded, not all: how many more
    // there are. The comparing goes on past the combinations the listing compared, over the
    // forms after the listed ones too, within a budget of its own. The pairs found by the
    // listing's comparing lie among those it compared; another listed pair (the search's) lies
    // among the rest, and is taken off their count.
    void bounded(std::size_t first, std::size_t second, const Compared& listing, std::uint64_t listed)
    {
        const std::string& wniosek = rules_[first].wniosek.str();
        if (counted_conclusion_ != wniosek) {  // pairs come by conclusion: only its rules' forms are kept
            counting_.clear();
            counted_conclusion_ = wniosek;
        }
        const Walked& w1 = walked(first);
        const Walked& w2 = walked(second);
        FlatteningEnd end = FlatteningEnd::complete;
        if (w1.end == FlatteningEnd::cut || w2.end == FlatteningEnd::cut) end = FlatteningEnd::cut;
        const std::size_t n1 = forms_[first].sorted.size(), n2 = forms_[second].sorted.size();
        std::uint64_t pairs = 0, steps = 0;
        for (std::size_t a = 0; a < w1.size(); ++a) {
            // The listing compared, in this order, every combination of listed forms before its stop.
            std::size_t b = 0;
            if (a < n1) b = a < listing.stop_a ? n2 : a == listing.stop_a ? listing.stop_b : 0;
            for (; b < w2.size(); ++b) {
                const std::span<const NameId> fa = w1.form(a), fb = w2.form(b);
                steps += fa.size() + fb.size() + 1;
                if (steps > kCountingSteps) {
                    end = FlatteningEnd::cut;
                    a = w1.size();
                    break;
                }
                if (contained(fa, fb)) ++pairs;
            }
        }
        const std::uint64_t other = listed - listing.found;
        omissions_.bounded_pair(rules_[first].numer, rules_[second].numer, rules_[first].wniosek, listed,
                                Rest::after(end, pairs > other ? pairs - other : 0));
    }

    // A rule's forms for counting, as sorted names: the listed ones and those after them, its
    // listing's walk going on within the counting budget (once: a walk gone on has left its
    // place); else, unless the listing gave them all, all walked again within the steps the
    // listing could take and the budget.
    const Walked& walked(std::size_t i)
    {
        auto [it, added] = counting_.try_emplace(i);
        Walked& w = it->second;
        if (!added) return w;
        Forms& f = forms(i);
        auto keep = [&](const std::vector<NameId>& names, const std::vector<std::int32_t>&) {
            w.names.insert(w.names.end(), names.begin(), names.end());
            std::sort(w.names.begin() + static_cast<std::ptrdiff_t>(w.starts.back()), w.names.end());
            w.starts.push_back(w.names.size());
            return true;
        };
        const FlatteningLimits more{std::numeric_limits<std::size_t>::max(), kCountingSteps};
        if (f.walk) {
            w.names = std::move(f.names);
            w.starts = std::move(f.starts);
            for (std::size_t k = 0; k + 1 < w.starts.size(); ++k)
                std::sort(w.names.begin() + static_cast<std::ptrdiff_t>(w.starts[k]),
                          w.names.begin() + static_cast<std::ptrdiff_t>(w.starts[k + 1]));
            w.end = f.walk->id_forms(more, keep);
            f.walk.reset();
        } else if (f.complete) {
            for (const FlatForm& form : f.postacie) keep(flattener_.ids(form.warunki), {});
        } else {
            const std::uint64_t listing_steps = f.bounded ? listing_.max_steps : limits_.max_steps;
            Flattener::Walk walk = flattener_.walk(f.ids);
            w.end = walk.id_forms({more.max_forms, listing_steps + kCountingSteps}, keep);
        }
        return w;
    }

    Forms& forms(std::size_t i)
    {
        Forms& f = forms_[i];
        if (!f.known) {
            f.known = true;
            f.ids = flattener_.ids(rules_[i].warunki);
            f.bounded = analysis_.bounded(f.ids);
        }
        return f;
    }

    // The forms of the rule, listed once.
    void list(std::size_t i)
    {
        Forms& f = forms(i);
        if (listed_.contains(i)) return;
        listed_.insert(i);
        const kb::Regula& r = rules_[i];
        if (f.bounded) {
            Flattener::Walk walk = flattener_.walk(f.ids);
            // Room for the passes of the longest way besides the listing's own, as the internal
            // diagnosis gives: a form at the end of a long chain of rules is listed, not cut.
            FlatteningLimits limits = listing_;
            limits.max_steps += 4 * analysis_.passes(f.ids) * (f.ids.size() + 1);
            f.complete = walk.forms(limits, [&](const FlatForm& form) {
                             f.postacie.push_back(form);
                             f.names.insert(f.names.end(), walk.names().begin(), walk.names().end());
                             f.starts.push_back(f.names.size());
                             return true;
                         }) == FlatteningEnd::complete;
            if (!f.complete) {
                f.walk.emplace(std::move(walk));
            } else {
                f.names = {};  // only a listing cut is counted past
                f.starts = {0};
            }
        } else {
            const Flattening& s = flattener_.splaszcz(r.warunki);
            f.postacie = s.postacie;
            f.complete = s.koniec != FlatteningEnd::cut;
            omissions_.note_loops(r.numer, r.wniosek, s.petle);
        }
        for (const FlatForm& form : f.postacie) {
            facts::SList sorted = form.warunki;
            std::sort(sorted.begin(), sorted.end());
            f.sorted.push_back(std::move(sorted));
        }
    }

    template <class List>
    static bool contained(const List& a, const List& b)
    {
        return std::includes(b.begin(), b.end(), a.begin(), a.end()) ||
               std::includes(a.begin(), a.end(), b.begin(), b.end());
    }

    // Every combination of a listed form of the first rule with one of the second, the first
    // rule's forms varying slowest, within the steps of a listing.
    Compared compare(std::size_t first, std::size_t second)
    {
        const Forms& f1 = forms_[first];
        const Forms& f2 = forms_[second];
        Compared out;
        std::uint64_t steps = 0;
        for (std::size_t a = 0; a < f1.sorted.size(); ++a)
            for (std::size_t b = 0; b < f2.sorted.size(); ++b) {
                steps += f1.sorted[a].size() + f2.sorted[b].size() + 1;
                if (steps > listing_.max_steps) {
                    out.stop_a = a;
                    out.stop_b = b;
                    return out;
                }
                if (contained(f1.sorted[a], f2.sorted[b])) {
                    store(rules_[first], f1.postacie[a], rules_[second], f2.postacie[b]);
                    ++out.found;
                }
            }
        out.stop_a = f1.sorted.size();
        return out;
    }

    void store(const kb::Regula& r1, const FlatForm& form1, const kb::Regula& r2, const FlatForm& form2)
    {
        auto& w = ctx_.db.wyniki_diagnoz;
        w.reguly_nadmiarowe_n1.add_last({r1.numer, r2.numer});
        recorded_.insert({r1.numer, r2.numer});
        pamietaj_nadmiar(ctx_);
        w.para_splaszczona_n1.add_last({r1.numer, r1.wniosek.str(), form1.warunki, uzyte_reguly(form1), r2.numer,
                                        form2.warunki, uzyte_reguly(form2)});
    }

    kb::Context& ctx_;
    Omissions& omissions_;
    Flattener flattener_;
    FormAnalysis analysis_;
    std::uint64_t pair_steps_;
    FlatteningLimits limits_;
    FlatteningLimits listing_;
    std::vector<kb::Regula> rules_;
    std::unordered_map<std::string, std::vector<std::size_t>> by_conclusion_;
    std::unordered_map<std::size_t, Forms> forms_;
    std::set<std::size_t> listed_;
    std::set<Pair> recorded_;
    std::vector<std::uint8_t> noted_;  // by rule: its loops told
    std::unordered_map<std::size_t, std::vector<std::size_t>> may_hold_;  // narrow()
    std::unordered_map<std::size_t, Walked> counting_;  // of the rules of counted_conclusion_
    std::string counted_conclusion_;
};

}  // namespace

bool wyznacz_nadmiar_p(kb::Context& ctx, Omissions& omissions, FlatteningLimits limits, std::uint64_t pair_steps,
                       FlatteningLimits listing)
{
    Redundancy search(ctx, omissions, limits, pair_steps, listing);
    search.run();
    return ctx.db.wyniki_diagnoz.reguly_nadmiarowe_n1.empty();
}

}  // namespace diagnostics
