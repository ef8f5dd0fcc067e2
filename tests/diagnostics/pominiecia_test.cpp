// The counts of the findings a bounded listing leaves out: counted exactly where the count ends
// within its budget (equal forms once), "at least" where the budget runs out, and the lines the
// note is made of. Small bases of our own.
#include "diagnostics/pominiecia.h"

#include <gtest/gtest.h>

#include <map>
#include <ostream>
#include <string>
#include <vector>

#include "diagnostics/forms_past_listing.h"
#include "diagnostics/nadmiar.h"
#include "diagnostics/sprzecznosc_laczna.h"
#include "diagnostics/sprzecznosc_wewnetrzna.h"
#include "diagnostics/sprzecznosc_zewnetrzna.h"
#include "diagnostics/testy_ladowania_ograniczen.h"
#include "rule_lines.h"

namespace diagnostics {

void PrintTo(const Omissions::Listing& l, std::ostream* out)
{
    *out << "{" << l.numer << ", " << l.druga << ", " << l.wniosek << ", listed " << l.listed << ", rest "
         << static_cast<int>(l.rest.kind) << " " << l.rest.n << "}";
}

namespace {

using Listing = Omissions::Listing;
using std::string;
using std::vector;

class PominieciaTest : public testing::RuleLinesTest {
protected:
    void clear_findings()
    {
        ctx().db.wyniki_diagnoz.visit([](std::string_view, auto& facts) { facts.remove_all(); });
    }
};

// `name` concluded by `count` rules, rule numbers from `first`, each from a condition of its own.
vector<string> alternatives(const string& name, int count, int first)
{
    vector<string> out;
    for (int i = 0; i < count; ++i)
        out.push_back(std::to_string(first + i) + "|" + name + "|" + name + "_" + std::to_string(i));
    return out;
}

// Rule 999 "w" from x, nx, p and q: p by `p` rules, q by `q` rules, so p * q forms, each holding
// x with its negation and no two equal.
vector<string> contradictory_rule(int p, int q)
{
    vector<string> lines = alternatives("p", p, 1);
    for (const string& l : alternatives("q", q, 500)) lines.push_back(l);
    lines.push_back("999|w|x,nx,p,q");
    return lines;
}

// The rule w holding x and nx over a chain of `levels` levels, each concluded by two rules from
// the level below: 2^levels forms, all contradictory.
vector<string> doubling_rule(int levels)
{
    vector<string> lines = {"1|poziom_0|a,b"};
    int numer = 2;
    for (int i = 1; i <= levels; ++i) {
        const string level = "poziom_" + std::to_string(i), below = "poziom_" + std::to_string(i - 1);
        lines.push_back(std::to_string(numer++) + "|" + level + "|" + below + ",a_" + std::to_string(i));
        lines.push_back(std::to_string(numer++) + "|" + level + "|" + below + ",b_" + std::to_string(i));
    }
    lines.push_back("999|w|x,nx,poziom_" + std::to_string(levels));
    return lines;
}

// Internal contradictions: the contradictory forms past the listing.
TEST_F(PominieciaTest, InternalContradictionsCountTheFormsNotListed)
{
    struct Case {
        int p, q;
        FlatteningLimits listing;
        vector<Listing> listings;
    };
    const vector<Case> cases = {
        {3, 100, kListingLimits, {{999, 0, "w", 200, Rest::exact(100)}}},
        {3, 100, {250, 20'000}, {{999, 0, "w", 250, Rest::exact(50)}}},
        {3, 100, {299, 20'000}, {{999, 0, "w", 299, Rest::exact(1)}}},
        {3, 100, {300, 20'000}, {}},  // the listing cut at its very last form: nothing left out
        {2, 50, kListingLimits, {}},  // 100 forms, all listed
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.p << " x " << c.q << ", listing " << c.listing.max_forms);
        clear_findings();
        rules(contradictory_rule(c.p, c.q));
        const Omissions o = wyznacz_sprzecznosc_1w(ctx(), {}, c.listing);
        EXPECT_EQ(o.listings(), c.listings);
        EXPECT_EQ(o.bounded().size(), c.listings.size());
        const std::size_t listed = c.listings.empty() ? static_cast<std::size_t>(c.p * c.q) : c.listings[0].listed;
        EXPECT_EQ(ctx().db.wyniki_diagnoz.regula_splaszczona_1w.size(), listed);
    }
}

// Equal forms are one finding, in the listing and in the count: rule 9 has eight ways to choose
// and four distinct forms; a listing of two leaves the others counted once each.
TEST_F(PominieciaTest, EqualFormsAreCountedOnce)
{
    rules({"1|c|d", "2|c|e", "9|w|c,c,c,nd,ne"});
    const Omissions o = wyznacz_sprzecznosc_1w(ctx(), {}, FlatteningLimits{2, 20'000});
    ASSERT_EQ(o.listings().size(), 1u);
    const Listing& l = o.listings().front();
    EXPECT_EQ(l.listed, ctx().db.wyniki_diagnoz.regula_splaszczona_1w.size());
    EXPECT_EQ(l.rest.kind, Rest::Kind::exact);
    EXPECT_EQ(l.listed + l.rest.n, 4u);
}

// A list the analysis does not answer for (nnb, the negation of nb whose own negation b is
// askable, is replaced by the rules of nb) is listed by the memoised flattening; cut there after
// one of its three forms, its forms are walked again and the other two counted.
TEST_F(PominieciaTest, AListLeftToTheFlatteningIsCountedByWalkingAgain)
{
    rules({"1|nb|c", "2|nb|d", "4|nb|e", "3|w|nnb,x,nx", "5|v|b"});
    const Omissions o = wyznacz_sprzecznosc_1w(ctx(), FlatteningLimits{1, 1'000'000});
    EXPECT_EQ(o.listings(), (vector<Listing>{{3, 0, "w", 1, Rest::exact(2)}}));
}

// A rule of 2^20 contradictory forms: the count stops at its budget and says how many it met,
// never a number as though counted to the end.
TEST_F(PominieciaTest, AHugeRuleIsCountedAtLeast)
{
    rules(doubling_rule(20));
    const Omissions o = wyznacz_sprzecznosc_1w(ctx());
    ASSERT_EQ(o.listings().size(), 1u);
    const Listing& l = o.listings().front();
    EXPECT_EQ(l.numer, 999);
    EXPECT_EQ(l.rest.kind, Rest::Kind::at_least);
    EXPECT_GT(l.rest.n, 0u);
    EXPECT_LT(l.listed + l.rest.n, 1u << 20);
}

// Rule i concludes the i-th name from all the other names: every rule lies on cycles through
// every other.
vector<string> each_from_all_others(const vector<string>& names)
{
    vector<string> lines;
    int numer = 1;
    for (const string& w : names) {
        string conds;
        for (const string& c : names)
            if (c != w) conds += (conds.empty() ? "" : ",") + c;
        lines.push_back(std::to_string(numer++) + "|" + w + "|" + conds);
    }
    return lines;
}

// External contradictions: each start rule's findings past its bound, counted by the walk going
// on, equal to what a search without the bound finds; a dense cycle's count stops at its budget.
TEST_F(PominieciaTest, ExternalContradictionsCountTheFindingsNotListed)
{
    const vector<string> names = {"a", "b", "c", "d", "e"};
    rules(each_from_all_others(names));
    ASSERT_TRUE(badaj_sprzecznosc_1z(ctx()).empty());
    std::map<std::int32_t, std::uint64_t> all;  // by start rule
    ctx().db.wyniki_diagnoz.reguly_sprzeczne.each([&](const kb::RegulySprzeczne& r) { ++all[r.start]; });
    ASSERT_EQ(all.size(), names.size());
    for (const std::size_t bound : {std::size_t{1}, std::size_t{7}, std::size_t{all[1] - 1}, std::size_t{all[1]}}) {
        SCOPED_TRACE(bound);
        const Omissions o = badaj_sprzecznosc_1z(ctx(), 2'000'000, bound);
        vector<Listing> expected;
        for (const auto& [start, count] : all)
            if (count > bound)
                expected.push_back({start, 0, names[static_cast<std::size_t>(start - 1)], bound,
                                    Rest::exact(count - bound)});
        EXPECT_EQ(o.listings(), expected);
    }

    const vector<string> many = {"a", "b", "c", "d", "e", "f", "g", "h", "i", "j", "k", "l"};
    rules(each_from_all_others(many));
    const Omissions o = badaj_sprzecznosc_1z(ctx(), 200'000, 50);
    ASSERT_EQ(o.listings().size(), many.size());
    for (const Listing& l : o.listings()) {
        EXPECT_EQ(l.listed, 50u);
        EXPECT_EQ(l.rest.kind, Rest::Kind::at_least);
        EXPECT_GT(l.rest.n, 0u);
    }
}

// Redundancy: the pairs of forms of a redundant pair of rules past the listing. Rule 1's forms
// (p, q) each lie within exactly one of rule 2's (p, q, x): 2 x 12 pairs in all.
TEST_F(PominieciaTest, RedundancyCountsThePairsOfFormsNotListed)
{
    vector<string> lines = alternatives("p", 2, 10);
    for (const string& l : alternatives("q", 12, 20)) lines.push_back(l);
    lines.push_back("1|w|p,q");
    lines.push_back("2|w|p,q,x");
    struct Case {
        FlatteningLimits listing;
        vector<Listing> listings;
    };
    const vector<Case> cases = {
        {{10, 20'000}, {{1, 2, "w", 10, Rest::exact(14)}}},
        {{23, 20'000}, {{1, 2, "w", 23, Rest::exact(1)}}},
        // Every form listed, the comparing cut (six steps a combination): in the row of rule 1's
        // form 13, past its pair with rule 2's form 13, then before it.
        {{24, 2'000}, {{1, 2, "w", 14, Rest::exact(10)}}},
        {{24, 1'902}, {{1, 2, "w", 13, Rest::exact(11)}}},
        {kListingLimits, {}},  // every form listed, every pair found
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.listing.max_forms);
        clear_findings();
        rules(lines);
        Omissions o;
        wyznacz_nadmiar_p(ctx(), o, {}, 200'000, c.listing);
        EXPECT_EQ(o.listings(), c.listings);
        EXPECT_EQ(ctx().db.wyniki_diagnoz.para_splaszczona_n1.size(),
                  c.listings.empty() ? 24u : c.listings[0].listed);
    }
}

// The pairs of rules come by the rule first in the base: here w's pair (3, 5) after v's pair
// (2, 4), after w's (1, 3) and (1, 5) had gone on with the walks of rules 3 and 5. Each is
// counted all the same: 24 pairs of forms, 10 listed.
TEST_F(PominieciaTest, RedundancyCountsPairsWhateverTheirOrder)
{
    vector<string> lines = alternatives("p", 2, 10);
    for (const string& l : alternatives("q", 12, 20)) lines.push_back(l);
    for (const char* l : {"1|w|p,q", "2|v|p,q", "3|w|p,q,x", "4|v|p,q,z", "5|w|p,q,x,y"}) lines.push_back(l);
    rules(lines);
    Omissions o;
    wyznacz_nadmiar_p(ctx(), o, {}, 200'000, FlatteningLimits{10, 20'000});
    EXPECT_EQ(o.listings(), (vector<Listing>{{1, 3, "w", 10, Rest::exact(14)},
                                             {1, 5, "w", 10, Rest::exact(14)},
                                             {2, 4, "v", 10, Rest::exact(14)},
                                             {3, 5, "w", 10, Rest::exact(14)}}));
}

// Joint contradictions with a constraint base: a rule of 6,000 forms, each meeting the
// constraint, past the 5,000 forms a flattening keeps; the count walks them again.
TEST_F(PominieciaTest, JointContradictionsCountTheFormsPastTheFlattening)
{
    vector<string> lines = alternatives("p", 100, 1);
    for (const string& l : alternatives("q", 60, 200)) lines.push_back(l);
    lines.push_back("999|w|x,y,p,q");
    rules(lines);
    ctx().db.baza_ograniczen.ograniczenie.add_last({1, {"x", "y"}});
    Omissions o;
    wyznacz_sprzecznosc_2(ctx(), o);
    EXPECT_EQ(o.listings(), (vector<Listing>{{999, 0, "w", 5000, Rest::exact(1000)}}));
}

// The flattening command shows every form, repeats too: past the forms shown, every form is
// counted; where the count's budget runs out, how many it met.
TEST_F(PominieciaTest, TheFormsPastThoseShownAreCounted)
{
    struct Case {
        vector<string> rules;
        std::size_t shown;
        Rest rest;
    };
    const vector<Case> cases = {
        {contradictory_rule(3, 100), 50, Rest::exact(250)},
        {contradictory_rule(3, 100), 299, Rest::exact(1)},
        {contradictory_rule(3, 100), 300, Rest::exact(0)},
        {{"1|c|d", "2|c|e", "9|w|c,c,c,nd,ne"}, 3, Rest::exact(5)},  // eight forms, four of them distinct
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shown);
        rules(c.rules);
        Flattener f(ctx());
        FormsPastListing past(f);
        const std::vector<NameId> ids = f.ids(ctx().db.baza_regul.regula.all().back().warunki);
        EXPECT_EQ(past.past(ids, 0, c.shown), c.rest);
    }
    rules(doubling_rule(20));
    Flattener f(ctx());
    FormsPastListing past(f);
    const std::vector<NameId> ids = f.ids(ctx().db.baza_regul.regula.all().back().warunki);
    const Rest rest = past.past(ids, FlatteningLimits{}.max_steps, 200);
    EXPECT_EQ(rest.kind, Rest::Kind::at_least);
    EXPECT_GT(rest.n, 0u);
    // A count that meets nothing past the forms shown before its budget runs out says so.
    EXPECT_EQ(past.past(ids, 0, 1'000'000), Rest::not_counted());
}

// The lines of the note: exact, at least, not counted, a pair's, counts of one rule told twice
// added up, and a rest counted to be none left out.
TEST_F(PominieciaTest, TheNoteSaysWhatWasListedAndWhatIsLeft)
{
    start("note \"Uwaga!\"\n");
    Omissions o;
    o.bounded(5, "c", 200, Rest::exact(1234));
    o.bounded(6, "d", 200, Rest::at_least(77));
    o.bounded(7, "e", 3, Rest::exact(4));
    o.bounded(7, "e", 2, Rest::not_counted());
    o.bounded(8, "f", 10, Rest::exact(0));
    o.bounded(9, "g", 10, Rest::at_least(0));
    o.bounded_pair(3, 4, "h", 4, Rest::exact(12));
    EXPECT_EQ(o.bounded(), (vector<Omissions::Rule>{{5, "c"}, {6, "d"}, {7, "e"}, {9, "g"}, {3, "h"}}));
    o.tell(ctx());
    const vector<string> aux = this->aux();
    const vector<string> expected = {
        "Dla następujących reguł wypisano tylko część ustaleń, gdyż jest ich zbyt wiele:",
        "reguła 5 (wniosek c): wypisano 200, pozostałych 1234",
        "reguła 6 (wniosek d): wypisano 200, pozostałych co najmniej 77 (dalszych nie policzono)",
        "reguła 7 (wniosek e): wypisano 5, pozostałych nie policzono",
        "reguła 9 (wniosek g): wypisano 10, pozostałych nie policzono",
        "reguły 3 i 4 (wniosek h), pary postaci: wypisano 4, pozostałych 12",
        "Pozostałych nie wypisano.",
    };
    vector<string> told;
    for (const string& line : aux)
        if (line.find_first_not_of(' ') != string::npos) told.push_back(line.substr(line.find_first_not_of(' ')));
    EXPECT_EQ(told, expected);
}

}  // namespace
}  // namespace diagnostics
