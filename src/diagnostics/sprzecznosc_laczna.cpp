// The search for joint contradictions of the rule base with a constraint base: a flattened
// rule that needs two conditions one constraint holds mutually exclusive. Records findings;
// tells only what flattening had to leave out.
#include "diagnostics/sprzecznosc_laczna.h"

#include <algorithm>
#include <set>
#include <unordered_map>
#include <unordered_set>
#include <utility>

#include "diagnostics/forms_past_listing.h"
#include "diagnostics/pominiecia.h"
#include "diagnostics/splaszczanie.h"
#include "diagnostics/splaszczanie_analiza.h"
#include "diagnostics/sprzecznosc_wewnetrzna.h"
#include "diagnostics/testy_ladowania_ograniczen.h"
#include "kb/listy.h"

namespace diagnostics {
namespace {

// The constraints that a form meets, in the order the form's conditions find them.
std::vector<std::int32_t> spotkane_ograniczenia(const facts::SList& forma, const std::vector<kb::Ograniczenie>& ogr)
{
    // A constraint is recorded at the first condition that has a partner later in the form.
    // Example: form [a,b,c], constraint 7 {a,c}, constraint 5 {b,c}: a finds c after it and gives
    // [7]; b finds c and gives [7,5]; c has nothing after it. The find keeps each number once.
    std::vector<std::int32_t> out;
    for (std::size_t i = 0; i < forma.size(); ++i)
        for (const kb::Ograniczenie& o : ogr) {
            if (!kb::element(forma[i], o.warunki)) continue;
            const bool partner = std::any_of(forma.begin() + static_cast<std::ptrdiff_t>(i) + 1, forma.end(),
                                             [&](const std::string& w) { return kb::element(w, o.warunki); });
            if (partner && std::find(out.begin(), out.end(), o.numer) == out.end()) out.push_back(o.numer);
        }
    return out;
}

// Whether the forms of a rule may meet some constraint, from the names they may hold (the graph
// analysis): a rule whose forms surely hold no two conditions of one constraint is not listed.
class MozliweSpotkania {
public:
    // Maps each condition to the indices of the constraints holding it. Indices rise with k, so
    // the back() check drops a condition repeated within one constraint; a constraint then counts
    // once per name.
    MozliweSpotkania(Flattener& f, const std::vector<kb::Ograniczenie>& ogr) : f_(f), analysis_(f)
    {
        for (std::size_t k = 0; k < ogr.size(); ++k)
            for (const std::string& w : ogr[k].warunki) {
                std::vector<std::size_t>& of = ograniczenia_[w];
                if (of.empty() || of.back() != k) of.push_back(k);
            }
    }

    // False only when no form of the list can meet a constraint; a rule some of whose ways loop
    // is named then all the same.
    bool mozliwe(const kb::Regula& r, Omissions& omissions)
    {
        const std::vector<NameId> ids = f_.ids(r.warunki);
        // Lists the analysis cannot answer go on to listing, as if they might meet a constraint.
        if (!analysis_.bounded(ids)) return true;
        std::unordered_map<std::size_t, int> ile;
        // kept_names bounds every form from above, so if fewer than two of them fall in each
        // constraint, no form holds two. Example: kept {x,y} and constraint 3 {x,y,z}: x makes
        // ile[3] 1, y makes it 2, so the rule is possible.
        for (NameId id : analysis_.kept_names(ids)) {
            const auto it = ograniczenia_.find(std::string(f_.name(id)));
            if (it == ograniczenia_.end()) continue;
            for (std::size_t k : it->second)
                if (++ile[k] >= 2) return true;
        }
        // The rule is skipped without listing, so its loops are noted here instead.
        omissions.note_loops(r.numer, r.wniosek, analysis_.loops(ids));
        return false;
    }

private:
    Flattener& f_;
    FormAnalysis analysis_;
    std::unordered_map<std::string, std::vector<std::size_t>> ograniczenia_;  // by condition
};

}  // namespace

SprzecznoscLaczna sprzecznosc_dokladna(kb::Context& ctx)
{
    auto& w = ctx.db.wyniki_diagnoz;
    // Exact kind: baza_ograniczen with sprzecznosc_2 and regula_splaszczona_s2p; the uncertain
    // kind below uses the _p base and the s2pp list.
    return {ctx.db.baza_ograniczen.ograniczenie, w.sprzecznosc_2, w.regula_splaszczona_s2p};
}

SprzecznoscLaczna sprzecznosc_niepewna(kb::Context& ctx)
{
    auto& w = ctx.db.wyniki_diagnoz;
    return {ctx.db.baza_ograniczen_p.ograniczenie_n, w.sprzecznosc_2p, w.regula_splaszczona_s2pp};
}

bool spotyka_ograniczenie(const facts::SList& splaszczone, const facts::SList& ograniczenie)
{
    // Counts the flattened conditions found in the constraint; two or more meet it.
    return std::count_if(splaszczone.begin(), splaszczone.end(),
                         [&](const std::string& w) { return kb::element(w, ograniczenie); }) >= 2;
}

bool wyznacz_sprzecznosc_laczna(kb::Context& ctx, const SprzecznoscLaczna& kind, Omissions& omissions)
{
    const std::vector<kb::Ograniczenie> ograniczenia = kind.ograniczenia.all();
    // Seeded with what was recorded before, so a rerun appends only new pairs and new flattened
    // rules, and keeps the earlier order.
    std::set<std::pair<std::int32_t, std::int32_t>> pary;
    kind.sprzecznosci.each([&](const kb::RegulaOgraniczenie& p) { pary.insert({p.regula, p.ograniczenie}); });
    std::unordered_set<std::string> zapisane;
    kind.splaszczone.each([&](const kb::RegulaSplaszczona& f) { zapisane.insert(flattened_rule_key(f)); });
    Flattener flattener(ctx);
    // Built once over the same Flattener, so the graph work for the filter and for the listing is
    // shared.
    MozliweSpotkania mozliwe(flattener, ograniczenia);
    ctx.db.baza_regul.regula.each([&](const kb::Regula& r) {
        if (!mozliwe.mozliwe(r, omissions)) return;
        const Flattening& s = flattener.splaszcz(r.warunki);
        FormsPastListing past(flattener);
        std::uint64_t listed = 0;
        for (const FlatForm& form : s.postacie) {
            const std::vector<std::int32_t> spotkane = spotkane_ograniczenia(form.warunki, ograniczenia);
            if (spotkane.empty()) continue;
            // Only forms that FormsPastListing takes as listed count toward `listed`, which is the
            // count given to the bounded omission.
            if (past.listed(form)) ++listed;
            for (std::int32_t k : spotkane)
                if (pary.insert({r.numer, k}).second) kind.sprzecznosci.add_last({r.numer, k});
            const kb::RegulaSplaszczona f{r.numer, r.wniosek.str(), form.warunki, uzyte_reguly(form)};
            if (zapisane.insert(flattened_rule_key(f)).second) kind.splaszczone.add_last(f);
        }
        // Loops are noted for every rule that was flattened, whether or not it met anything.
        omissions.note_loops(r.numer, r.wniosek, s.petle);
        // A cut listing with a finding is bounded: forms past it are counted from the graph, each
        // tested as text by spotkane_ograniczenia. A cut listing without a finding is undecided.
        if (s.koniec == FlatteningEnd::cut && listed > 0) {
            const Rest rest = past.distinct(flattener.ids(r.warunki), FlatteningLimits{}.max_steps,
                                            [&](const std::vector<NameId>& names) {
                                                facts::SList forma;
                                                forma.reserve(names.size());
                                                for (NameId id : names) forma.emplace_back(flattener.name(id));
                                                return !spotkane_ograniczenia(forma, ograniczenia).empty();
                                            });
            omissions.bounded(r.numer, r.wniosek, listed, rest);
        } else if (s.koniec == FlatteningEnd::cut) {
            omissions.undecided(r.numer, r.wniosek);
        }
    });
    // True only when the list holds no pair at all, including pairs recorded before this run.
    return kind.sprzecznosci.empty();
}

bool wyznacz_sprzecznosc_2(kb::Context& ctx, Omissions& omissions)
{
    return wyznacz_sprzecznosc_laczna(ctx, sprzecznosc_dokladna(ctx), omissions);
}

bool wyznacz_sprzecznosc_2p(kb::Context& ctx, Omissions& omissions)
{
    return wyznacz_sprzecznosc_laczna(ctx, sprzecznosc_niepewna(ctx), omissions);
}

bool wyznacz_sprzecznosc_2(kb::Context& ctx)
{
    bool nic = true;
    // The search's result is carried out of the callback through `nic`, while search_and_tell
    // supplies the Omissions.
    search_and_tell(ctx, [&](Omissions& o) { nic = wyznacz_sprzecznosc_2(ctx, o); });
    return nic;
}

bool wyznacz_sprzecznosc_2p(kb::Context& ctx)
{
    bool nic = true;
    search_and_tell(ctx, [&](Omissions& o) { nic = wyznacz_sprzecznosc_2p(ctx, o); });
    return nic;
}

}  // namespace diagnostics
