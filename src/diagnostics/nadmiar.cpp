// The search for redundant rules, pair by pair of the rules of each conclusion. Records the
// pairs, their forms and the flag; it tells the user nothing.
#include "diagnostics/nadmiar.h"

#include <algorithm>
#include <set>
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
};

class Redundancy {
public:
    Redundancy(kb::Context& ctx, Omissions& omissions, FlatteningLimits limits, std::uint64_t pair_steps,
               FlatteningLimits listing)
        : ctx_(ctx), omissions_(omissions), flattener_(ctx, limits), analysis_(flattener_), pair_steps_(pair_steps),
          listing_(listing)
    {
        ctx.db.baza_regul.regula.each([&](const kb::Regula& r) {
            by_conclusion_[r.wniosek.str()].push_back(rules_.size());
            rules_.push_back(r);
        });
        ctx.db.wyniki_diagnoz.reguly_nadmiarowe_n1.each(
            [&](const kb::RegulyNadmiarowe& p) { recorded_.insert({p.pierwsza, p.druga}); });
    }

    void run()
    {
        for (std::size_t i = 0; i < rules_.size(); ++i)
            for (std::size_t j : by_conclusion_[rules_[i].wniosek.str()]) {
                const kb::Regula& r1 = rules_[i];
                const kb::Regula& r2 = rules_[j];
                if (r1.numer == r2.numer || recorded_.contains({r1.numer, r2.numer}) ||
                    recorded_.contains({r2.numer, r1.numer}) || decided_.contains({std::min(i, j), std::max(i, j)}))
                    continue;
                decided_.insert({std::min(i, j), std::max(i, j)});
                pair(i, j);
            }
    }

private:
    // The pair is decided once, whichever rule comes first; a pair found redundant is recorded
    // with the earlier rule first, as the order of the rule base gives.
    void pair(std::size_t i, std::size_t j)
    {
        const std::size_t first = std::min(i, j), second = std::max(i, j);
        Forms& f1 = forms(first);
        Forms& f2 = forms(second);
        if (f1.bounded && f2.bounded && analysis_.surely_not_contained(f1.ids, f2.ids) &&
            analysis_.surely_not_contained(f2.ids, f1.ids))
            return;
        list(first);
        list(second);
        bool all_compared = true;
        bool found = compare(first, second, all_compared);
        if (found || (all_compared && f1.complete && f2.complete)) {
            if (found && !(all_compared && f1.complete && f2.complete))
                omissions_.bounded(rules_[first].numer, rules_[first].wniosek);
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
            omissions_.bounded(rules_[first].numer, rules_[first].wniosek);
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
            f.complete = flattener_.each_form(f.ids, listing_, [&](const FlatForm& form) {
                             f.postacie.push_back(form);
                             return true;
                         }) == FlatteningEnd::complete;
        } else {
            const Flattening& s = flattener_.splaszcz(r.warunki);
            f.postacie = s.postacie;
            f.complete = s.koniec != FlatteningEnd::cut;
            if (s.koniec == FlatteningEnd::self_dependent) omissions_.note_self_dependent(r.numer, r.wniosek);
        }
        for (const FlatForm& form : f.postacie) {
            facts::SList sorted = form.warunki;
            std::sort(sorted.begin(), sorted.end());
            f.sorted.push_back(std::move(sorted));
        }
    }

    static bool contained(const facts::SList& a, const facts::SList& b)
    {
        return std::includes(b.begin(), b.end(), a.begin(), a.end()) ||
               std::includes(a.begin(), a.end(), b.begin(), b.end());
    }

    // Every combination of a listed form of the first rule with one of the second, within the
    // steps of a listing; true when some passed.
    bool compare(std::size_t first, std::size_t second, bool& all_compared)
    {
        const Forms& f1 = forms_[first];
        const Forms& f2 = forms_[second];
        bool found = false;
        std::uint64_t steps = 0;
        for (std::size_t a = 0; a < f1.sorted.size(); ++a)
            for (std::size_t b = 0; b < f2.sorted.size(); ++b) {
                steps += f1.sorted[a].size() + f2.sorted[b].size() + 1;
                if (steps > listing_.max_steps) {
                    all_compared = false;
                    return found;
                }
                if (contained(f1.sorted[a], f2.sorted[b])) {
                    store(rules_[first], f1.postacie[a], rules_[second], f2.postacie[b]);
                    found = true;
                }
            }
        return found;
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
    FlatteningLimits listing_;
    std::vector<kb::Regula> rules_;
    std::unordered_map<std::string, std::vector<std::size_t>> by_conclusion_;
    std::unordered_map<std::size_t, Forms> forms_;
    std::set<std::size_t> listed_;
    std::set<Pair> recorded_;
    std::set<std::pair<std::size_t, std::size_t>> decided_;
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
