// What a diagnosis could not decide or list in full, gathered while it runs and told to the user
// at its end: rules some of whose ways of flattening never end (no form from those ways), rules,
// pairs of rules or models whose verdict a limit left undecided, and rules whose findings are
// listed only up to a bound, with how many were listed and how many were left. It only collects
// and tells; whether the diagnosis may then give its clean verdict is `complete()`, and its
// callers say so.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "diagnostics/splaszczanie.h"
#include "kb/context.h"

namespace diagnostics {

// How many findings a bounded listing left out. Counting them is as hard as listing them, so a
// count has a budget of its own: past it the count says only how many it met.
struct Rest {
    enum class Kind : std::uint8_t {
        exact,        // counted to the end
        at_least,     // the count met so many before its budget ran out
        not_counted,  // the count met none before its budget ran out, or could not count at all
    };
    Kind kind = Kind::not_counted;
    std::uint64_t n = 0;

    static Rest exact(std::uint64_t n) { return {Kind::exact, n}; }
    static Rest at_least(std::uint64_t n) { return n == 0 ? not_counted() : Rest{Kind::at_least, n}; }
    static Rest not_counted() { return {Kind::not_counted, 0}; }
    // What a count that met `n` findings before its walk ended this way says.
    static Rest after(FlatteningEnd end, std::uint64_t n)
    {
        return end == FlatteningEnd::complete ? exact(n) : at_least(n);
    }
    bool operator==(const Rest&) const = default;
};

// The work that counting the findings past a listing may take for one rule or one pair, in the
// steps of the search that counts, on top of what the listing itself could take.
inline constexpr std::uint64_t kCountingSteps = 5'000;

class Omissions {
public:
    struct Rule {
        std::int32_t numer = 0;
        std::string wniosek;
        bool operator==(const Rule&) const = default;
    };
    // A listing bounded: of a rule, or of a pair of rules (`druga` not 0), how many findings it
    // gave and how many it left out.
    struct Listing {
        std::int32_t numer = 0;
        std::int32_t druga = 0;
        std::string wniosek;
        std::uint64_t listed = 0;
        Rest rest;
        bool operator==(const Listing&) const = default;
    };

    // A rule's flattening: some of its ways loop (they give no form; the others were examined),
    // or cut short (its verdict left undecided, unless the caller decides it otherwise and says
    // nothing here).
    void note(std::int32_t numer, std::string_view wniosek, const Flattening& splaszczenie);
    // Some ways of the rule loop, for what `petle` names; nothing when it names nothing.
    void note_loops(std::int32_t numer, std::string_view wniosek, const Loops& petle);
    // A limit left this rule's verdict undecided.
    void undecided(std::int32_t numer, std::string_view wniosek);
    // A limit left undecided whether these two rules are redundant.
    void undecided_pair(std::int32_t pierwsza, std::int32_t druga, std::string_view wniosek);
    // A limit left undecided whether this model and this rule contradict each other.
    void undecided_model_rule(std::int32_t model, std::int32_t regula, std::string_view wniosek);
    // The verdict of this rule is decided, but its findings are listed only up to a bound:
    // `listed` of them, and `rest` more. A rest counted to be none is no omission. Told of the
    // same rule again (another model, say), the counts add up.
    void bounded(std::int32_t numer, std::string_view wniosek, std::uint64_t listed, Rest rest);
    // The same for the findings of a pair of rules (pairs of their forms), named by the first.
    void bounded_pair(std::int32_t pierwsza, std::int32_t druga, std::string_view wniosek, std::uint64_t listed,
                      Rest rest);

    // Every verdict was decided: the diagnosis may say that nothing was found.
    bool complete() const { return undecided_.empty() && undecided_items_.empty() && undecided_models_.empty(); }
    bool empty() const { return complete() && looping_.empty() && bounded_.empty(); }
    // How many verdicts were left undecided (rules, pairs, other items).
    std::size_t undecided_count() const
    {
        return undecided_.size() + undecided_items_.size() + undecided_models_.size();
    }

    // Lines in the auxiliary window (plain writes, not the report text) and one note for each
    // kind of omission; nothing when there is none.
    void tell(kb::Context& ctx) const;

    struct Looping {
        Rule regula;
        Loops petle;
        bool operator==(const Looping&) const = default;
    };
    const std::vector<Looping>& looping() const { return looping_; }
    const std::vector<Rule>& undecided() const { return undecided_; }
    const std::vector<std::string>& undecided_items() const { return undecided_items_; }
    const std::vector<std::string>& undecided_models() const { return undecided_models_; }
    // The rules whose findings are listed only in part (of a pair, its first rule), and each
    // bounded listing with its counts.
    const std::vector<Rule>& bounded() const { return bounded_; }
    const std::vector<Listing>& listings() const { return listings_; }

private:
    void add_listing(Listing listing);
    void add_undecided(std::int32_t numer, std::string_view wniosek);

    // Every rule of a large base may be named: the rules named are found by key, not searched.
    std::vector<Looping> looping_;
    std::unordered_map<std::string, std::size_t> looping_at_;
    std::vector<Rule> undecided_;
    std::unordered_set<std::string> undecided_keys_;
    std::vector<std::string> undecided_items_;   // pairs of rules, in the program's words
    std::vector<std::string> undecided_models_;  // a model with a rule, in the program's words
    std::vector<Rule> bounded_;
    std::vector<Listing> listings_;
};

// Runs a search that gathers what it leaves out (search(omissions)), tells that, and answers
// whether the search decided everything.
template <class Search>
bool search_and_tell(kb::Context& ctx, Search&& search)
{
    Omissions omissions;
    search(omissions);
    omissions.tell(ctx);
    return omissions.complete();
}

// The verdict of a diagnosis that found nothing but could not decide everything, in place of its
// clean verdict: `bases` (the base or bases named as the clean verdict names them), that they
// were not examined to the end for `what` (plural: "nie zostały", else "nie została"), that in
// the `scope` examined nothing was found, and what is therefore not known (`unknown`). Written
// to the auxiliary window (plain writes) and shown in a note with this title.
void tell_incomplete_verdict(kb::Context& ctx, const std::string& title, std::string_view bases, bool plural,
                             std::string_view what, std::string_view scope, std::string_view unknown);

}  // namespace diagnostics
