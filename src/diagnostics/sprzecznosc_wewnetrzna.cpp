// The search for internal contradictions over the flattened forms of every rule. Records the
// contradictory flattened rules, the findings and the flag; it tells the user nothing.
#include "diagnostics/sprzecznosc_wewnetrzna.h"

#include <algorithm>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_set>

#include "diagnostics/forms_past_listing.h"
#include "diagnostics/splaszczanie_analiza.h"

namespace diagnostics {
namespace {

// How many findings a flattened list gives: one for each pair of a condition and its negation,
// in whichever order they stand. Each such pair holds one name that is the other with "n" in
// front, and the lists hold no repeats, so each pair is counted once, by its longer name.
std::size_t pary_sprzeczne(const facts::SList& warunki)
{
    std::unordered_set<std::string_view> names(warunki.begin(), warunki.end());
    std::size_t pary = 0;
    for (const std::string& c : warunki)
        if (!c.empty() && c.front() == 'n' && names.contains(std::string_view(c).substr(1))) ++pary;
    return pary;
}

class Search {
public:
    Search(kb::Context& ctx, FlatteningLimits limits, FlatteningLimits listing)
        : w_(ctx.db.wyniki_diagnoz), flattener_(ctx, limits), analysis_(flattener_), limits_(limits), listing_(listing)
    {
        w_.regula_splaszczona_1w.each([&](const kb::RegulaSplaszczona& r) { recorded_.insert(flattened_rule_key(r)); });
    }

    void rule(const kb::Regula& rule)
    {
        const std::vector<NameId> ids = flattener_.ids(rule.warunki);
        if (analysis_.bounded(ids))
            decided(rule, ids);
        else
            listed(rule);
    }

    Omissions& omissions() { return omissions_; }

private:
    // The analysis says whether the rule is contradictory; only then are its forms listed.
    void decided(const kb::Regula& rule, const std::vector<NameId>& ids)
    {
        omissions_.note_loops(rule.numer, rule.wniosek, analysis_.loops(ids));
        const std::optional<FlatForm> witness = analysis_.contradictory_form(ids);
        if (!witness || pary_sprzeczne(witness->warunki) == 0) return;
        FormsPastListing past(flattener_);
        std::uint64_t listed = 0;
        Flattener::Walk walk = flattener_.walk(ids);
        // Room for the passes of the longest way besides the listing's own: a form at the end of
        // a long chain of rules is listed, not cut.
        FlatteningLimits limits = listing_;
        limits.max_steps += 4 * analysis_.passes(ids) * (ids.size() + 1);
        const FlatteningEnd end = walk.forms(limits, [&](const FlatForm& form) {
            if (record(rule, form) && past.listed(walk.names(), walk.numbers())) ++listed;
            return true;
        });
        if (end == FlatteningEnd::complete) return;
        if (listed == 0) {
            record(rule, *witness);
            past.listed(*witness);
            listed = 1;
        }
        omissions_.bounded(rule.numer, rule.wniosek, listed, past.distinct(walk, contradictory()));
    }

    // Cycles and the like: the forms listed are all the search knows. Walked, not kept: a rule
    // is asked for once, and a long chain's forms are long.
    void listed(const kb::Regula& rule)
    {
        FormsPastListing past(flattener_);
        std::uint64_t listed = 0;
        Flattener::Walk walk = flattener_.walk(flattener_.ids(rule.warunki));
        const FlatteningEnd end = walk.forms(limits_, [&](const FlatForm& form) {
            if (record(rule, form) && past.listed(walk.names(), walk.numbers())) ++listed;
            return true;
        });
        omissions_.note_loops(rule.numer, rule.wniosek, walk.loops());
        if (end == FlatteningEnd::cut && listed > 0)
            omissions_.bounded(rule.numer, rule.wniosek, listed, past.distinct(walk, contradictory()));
        else if (end == FlatteningEnd::cut)
            omissions_.undecided(rule.numer, rule.wniosek);
    }

    // Whether a form, as the walk of the flattening holds it, has a pair of a condition and its
    // negation: what pary_sprzeczne counts, without making the form's text.
    std::function<bool(const std::vector<NameId>&)> contradictory()
    {
        return [this](const std::vector<NameId>& names) {
            if (marks_.size() < flattener_.name_count()) marks_.resize(flattener_.name_count(), 0);
            if (++stamp_ == 0) {
                std::fill(marks_.begin(), marks_.end(), 0u);
                stamp_ = 1;
            }
            for (NameId id : names) marks_[static_cast<std::size_t>(id)] = stamp_;
            for (NameId id : names) {
                const NameId p = positive(id);
                if (p >= 0 && marks_[static_cast<std::size_t>(p)] == stamp_) return true;
            }
            return false;
        };
    }

    // The name without its leading "n", when the Flattener has met it; -1 otherwise. A name not
    // met yet may be met later in the walk: only what was found is kept.
    NameId positive(NameId id)
    {
        const auto at = static_cast<std::size_t>(id);
        if (positive_.size() <= at) positive_.resize(flattener_.name_count(), kUnknown);
        if (positive_[at] != kUnknown) return positive_[at];
        const std::string_view n = flattener_.name(id);
        if (n.empty() || n.front() != 'n') return positive_[at] = -1;
        const std::optional<NameId> p = flattener_.find(n.substr(1));
        if (p) positive_[at] = *p;
        return p.value_or(-1);
    }

    // The form's findings, unless it holds none; true when it is contradictory.
    bool record(const kb::Regula& rule, const FlatForm& form)
    {
        const std::size_t pary = pary_sprzeczne(form.warunki);
        if (pary == 0) return false;
        kb::RegulaSplaszczona r{rule.numer, rule.wniosek.str(), form.warunki, uzyte_reguly(form)};
        if (!recorded_.insert(flattened_rule_key(r)).second) return true;
        w_.regula_splaszczona_1w.add_last(r);
        for (std::size_t i = 0; i < pary; ++i) w_.sprzecznosc_1w.add_last(r);
        return true;
    }

    kb::WynikiDiagnoz& w_;
    Flattener flattener_;
    FormAnalysis analysis_;
    FlatteningLimits limits_;
    FlatteningLimits listing_;
    Omissions omissions_;
    // Scratch of contradictory(): the names of the form under test.
    std::vector<std::uint32_t> marks_;
    std::uint32_t stamp_ = 0;
    static constexpr NameId kUnknown = -2;
    std::vector<NameId> positive_;  // by name: positive(), once known
    std::unordered_set<std::string> recorded_;
};

}  // namespace

std::string flattened_rule_key(const kb::RegulaSplaszczona& r)
{
    std::string k = std::to_string(r.numer) + '\x1f' + r.wniosek + '\x1f';
    for (const std::string& c : r.warunki) k += c + '\x1e';
    k += '\x1f';
    for (std::int32_t n : r.uzyte_reguly) k += std::to_string(n) + ',';
    return k;
}

Omissions wyznacz_sprzecznosc_1w(kb::Context& ctx, FlatteningLimits limits, FlatteningLimits listing)
{
    Search search(ctx, limits, listing);
    ctx.db.baza_regul.regula.each([&](const kb::Regula& rule) { search.rule(rule); });
    auto& w = ctx.db.wyniki_diagnoz;
    if (!w.sprzecznosc_1w.empty() && !w.sprzecznosc_1_w.contains("TAK")) w.sprzecznosc_1_w.add_last("TAK");
    return search.omissions();
}

}  // namespace diagnostics
