// The search for internal contradictions: the flattened rules and findings of small bases of
// our own, found whatever the order of the conditions, and the rules it leaves out and says so.
#include "diagnostics/sprzecznosc_wewnetrzna.h"

#include <gtest/gtest.h>

#include "kb/listy.h"
#include "rule_lines.h"

namespace diagnostics {
namespace {

using facts::IList;
using facts::SList;
using Records = std::vector<kb::RegulaSplaszczona>;

class SprzecznoscWewnetrznaTest : public testing::RuleLinesTest {};

TEST_F(SprzecznoscWewnetrznaTest, FindingsOfSmallBases)
{
    struct Case {
        std::vector<std::string> rules;
        Records findings;
    };
    const std::vector<Case> cases = {
        {{"1|w|a,na"}, {{1, "w", {"na", "a"}, {}}}},
        {{"1|w|na,a"}, {{1, "w", {"a", "na"}, {}}}},
        {{"5|w|a,na,b,nb"}, {{5, "w", {"nb", "b", "na", "a"}, {}}, {5, "w", {"nb", "b", "na", "a"}, {}}}},
        {{"5|w|b,a,nb,na"}, {{5, "w", {"na", "nb", "a", "b"}, {}}, {5, "w", {"na", "nb", "a", "b"}, {}}}},
        {{"1|w|na,nna"}, {{1, "w", {"nna", "na"}, {}}}},
        {{"1|w|nna,na"}, {{1, "w", {"na", "nna"}, {}}}},  // whatever the order
        {{"1|w|nna,na,a"}, {{1, "w", {"a", "na", "nna"}, {}}, {1, "w", {"a", "na", "nna"}, {}}}},
        {{"1|w|a,na,nna"}, {{1, "w", {"nna", "na", "a"}, {}}, {1, "w", {"nna", "na", "a"}, {}}}},
        {{"1|w|n,a"}, {}},
        {{"1|w|Na,a"}, {}},
        {{"1|w|a,b"}, {}},
        {{"3|w|x", "4|x|a,na"}, {{3, "w", {"a", "na"}, {4}}, {4, "x", {"na", "a"}, {}}}},
        {{"3|w|y,b", "4|y|nb"}, {{3, "w", {"b", "nb"}, {4}}}},  // the negation comes in through rule 4
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rules));
        ctx().db.wyniki_diagnoz.visit([](std::string_view, auto& facts) { facts.remove_all(); });
        rules(c.rules);
        EXPECT_TRUE(wyznacz_sprzecznosc_1w(ctx()).empty());
        EXPECT_EQ(ctx().db.wyniki_diagnoz.sprzecznosc_1w.all(), c.findings);
        EXPECT_EQ(ctx().db.wyniki_diagnoz.sprzecznosc_1_w.all(), c.findings.empty() ? SList{} : SList{"TAK"});
    }
}

// One record per distinct contradictory flattening, its findings once: rule 9 has eight ways
// to choose, four different results, six pairs among them. Rule 8 has no contradiction and
// leaves no record.
TEST_F(SprzecznoscWewnetrznaTest, EqualFlatteningsMakeOneRecord)
{
    rules({"1|c|d", "2|c|e", "9|w|c,c,c,nd,ne", "8|v|c"});
    wyznacz_sprzecznosc_1w(ctx());
    EXPECT_EQ(ctx().db.wyniki_diagnoz.regula_splaszczona_1w.all(),
              (Records{{9, "w", {"ne", "nd", "d"}, {1}},
                       {9, "w", {"ne", "nd", "e", "d"}, {1, 2}},
                       {9, "w", {"ne", "nd", "d", "e"}, {2, 1}},
                       {9, "w", {"ne", "nd", "e"}, {2}}}));
    EXPECT_EQ(ctx().db.wyniki_diagnoz.sprzecznosc_1w.size(), 6u);
}

// A cyclic base ends: its rules whose ways loop are named, with what makes them loop.
TEST_F(SprzecznoscWewnetrznaTest, CyclicRulesAreLeftOutAndNamed)
{
    rules({"1|p|q", "2|q|p,a", "3|w|a,na", "4|v|nw"});
    const Omissions o = wyznacz_sprzecznosc_1w(ctx());
    EXPECT_EQ(o.looping(), (std::vector<Omissions::Looping>{{{1, "p"}, {"q", ""}}, {{2, "q"}, {"p", ""}}}));
    EXPECT_EQ(ctx().db.wyniki_diagnoz.sprzecznosc_1w.all(), (Records{{3, "w", {"na", "a"}, {}}}));
}

// A rule some of whose ways loop is judged by its other ways, and the note says what makes the
// ways loop: a cycle of rules (rule 4's way through rule 2 comes back to p; through rule 1 it
// gives [na, a]), or an askable "nq" with q concluded, which no pass resolves (rule 2's first
// way replaces nq by na, through rule 1).
TEST_F(SprzecznoscWewnetrznaTest, EveryFiniteWayOfARuleIsJudged)
{
    rules({"1|p|a", "2|p|q", "3|q|p", "4|w|p,na"});
    Omissions cycle = wyznacz_sprzecznosc_1w(ctx());
    EXPECT_EQ(ctx().db.wyniki_diagnoz.sprzecznosc_1w.all(), (Records{{4, "w", {"na", "a"}, {1}}}));
    EXPECT_EQ(cycle.looping(), (std::vector<Omissions::Looping>{
                                   {{2, "p"}, {"q", ""}}, {{3, "q"}, {"p", ""}}, {{4, "w"}, {"p", ""}}}));
    EXPECT_TRUE(cycle.complete());

    ctx().db.wyniki_diagnoz.visit([](std::string_view, auto& facts) { facts.remove_all(); });
    rules({"1|q|a", "2|w|nq,a", "3|v|nnq"});
    Omissions unresolved = wyznacz_sprzecznosc_1w(ctx());
    EXPECT_EQ(ctx().db.wyniki_diagnoz.sprzecznosc_1w.all(), (Records{{2, "w", {"a", "na"}, {1}}}));
    EXPECT_EQ(unresolved.looping(), (std::vector<Omissions::Looping>{{{2, "w"}, {"", "nq"}}}));
    EXPECT_TRUE(unresolved.complete());
}

// A long chain beside a small cycle stays decided: the rule that leads through both is listed,
// its looping ways cut as soon as they meet p again, and its one finite way found at the foot of
// the chain; the chain's own rules are decided over the graph.
TEST_F(SprzecznoscWewnetrznaTest, ALongChainBesideASmallCycleStaysDecided)
{
    std::vector<std::string> lines = {"1|p|q", "2|q|p", "3|q|a"};
    const int n = 3000;
    for (int i = 0; i < n; ++i)
        lines.push_back(std::to_string(i + 10) + "|f" + std::to_string(i + 1) + "|f" + std::to_string(i));
    lines.push_back("9999|w|f" + std::to_string(n) + ",p,nf0");
    rules(lines);
    const Omissions o = wyznacz_sprzecznosc_1w(ctx());
    EXPECT_TRUE(o.complete());
    EXPECT_TRUE(o.listings().empty());
    const std::vector<kb::RegulaSplaszczona> found = ctx().db.wyniki_diagnoz.regula_splaszczona_1w.all();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found[0].numer, 9999);
    EXPECT_EQ(found[0].warunki, (SList{"f0", "a", "nf0"}));
    EXPECT_EQ(o.looping().size(), 3u);  // rules 1, 2 and w
}

// A rule above a cycle of rules, beside two wide fans, is decided like any other: w from c1, X
// and Y, with c1 on a cycle of two rules and a way out through rule 3, X and Y of 80 rules each
// (164 rules). No form holds a condition and its negation; the ways of rules 1, 2 and w that
// meet c1 or c2 again are named, as a listing of the small base names them.
TEST_F(SprzecznoscWewnetrznaTest, ARuleAboveACycleBesideWideFansIsDecided)
{
    auto base = [](int n) {
        std::vector<std::string> lines = {"1|c1|c2", "2|c2|c1", "3|c1|e"};
        for (int i = 0; i < n; ++i) lines.push_back(std::to_string(4 + i) + "|X|x" + std::to_string(i));
        for (int i = 0; i < n; ++i) lines.push_back(std::to_string(4 + n + i) + "|Y|y" + std::to_string(i));
        lines.push_back(std::to_string(4 + 2 * n) + "|w|c1,X,Y");
        return lines;
    };
    for (const int n : {3, 80}) {
        SCOPED_TRACE(n);
        ctx().db.wyniki_diagnoz.visit([](std::string_view, auto& facts) { facts.remove_all(); });
        rules(base(n));
        const Omissions o = wyznacz_sprzecznosc_1w(ctx());
        EXPECT_TRUE(o.complete());
        EXPECT_TRUE(o.listings().empty());
        EXPECT_TRUE(ctx().db.wyniki_diagnoz.sprzecznosc_1w.empty());
        EXPECT_EQ(o.looping(), (std::vector<Omissions::Looping>{
                                   {{1, "c1"}, {"c2", ""}}, {{2, "c2"}, {"c1", ""}}, {{4 + 2 * n, "w"}, {"c1", ""}}}));
    }
}

// Two wide fans side by side: w from x and ny, x concluded by 3,000 rules and y by 3,000 others.
// Whether some choice of the two puts a condition and its negation in one form is decided from
// what each alternative may hold: with distinct conditions none does; when y's rules take x's
// conditions, a_0 with na_0 does, and the listing shows it.
TEST_F(SprzecznoscWewnetrznaTest, TwoWideFansAreDecidedByWhatTheyHold)
{
    auto base = [](int n, const std::string& y_from) {
        std::vector<std::string> lines;
        for (int i = 0; i < n; ++i) lines.push_back(std::to_string(1 + i) + "|x|a" + std::to_string(i));
        for (int i = 0; i < n; ++i) lines.push_back(std::to_string(1 + n + i) + "|y|" + y_from + std::to_string(i));
        lines.push_back(std::to_string(1 + 2 * n) + "|w|x,ny");
        return lines;
    };
    rules(base(3000, "b"));
    Omissions o = wyznacz_sprzecznosc_1w(ctx());
    EXPECT_TRUE(o.empty());
    EXPECT_TRUE(ctx().db.wyniki_diagnoz.sprzecznosc_1w.empty());

    ctx().db.wyniki_diagnoz.visit([](std::string_view, auto& facts) { facts.remove_all(); });
    rules(base(3000, "a"));
    o = wyznacz_sprzecznosc_1w(ctx());
    EXPECT_TRUE(o.complete());
    const std::vector<kb::RegulaSplaszczona> found = ctx().db.wyniki_diagnoz.regula_splaszczona_1w.all();
    ASSERT_FALSE(found.empty());
    EXPECT_EQ(found.front().numer, 6001);
    EXPECT_EQ(found.front().warunki, (SList{"na0", "a0"}));
}

// Rules whose forms double with every level, then a rule of one form holding a condition and
// its negation: each rule's limits are its own, so the cheap rule's contradiction is found, and
// the heavy rules are decided (free of contradiction) without listing their forms.
TEST_F(SprzecznoscWewnetrznaTest, ACheapRuleAfterHeavyOnesIsExamined)
{
    std::vector<std::string> lines = {"1|poziom_0|objaw_a,objaw_b"};
    int numer = 2;
    for (int i = 1; i <= 24; ++i) {
        const std::string level = "poziom_" + std::to_string(i), below = "poziom_" + std::to_string(i - 1);
        lines.push_back(std::to_string(numer++) + "|" + level + "|" + below + ",a_" + std::to_string(i));
        lines.push_back(std::to_string(numer++) + "|" + level + "|" + below + ",b_" + std::to_string(i));
        lines.push_back(std::to_string(numer++) + "|w_" + std::to_string(i) + "|npoziom_" + std::to_string(i) + ",c");
    }
    lines.push_back(std::to_string(numer) + "|zz|a1,na1");
    rules(lines);
    const Omissions o = wyznacz_sprzecznosc_1w(ctx());
    EXPECT_TRUE(o.empty());
    EXPECT_EQ(ctx().db.wyniki_diagnoz.sprzecznosc_1w.all(), (Records{{numer, "zz", {"na1", "a1"}, {}}}));
}

// A contradiction that the listing of forms does not reach within its limit is still found: the
// analysis gives the form that holds it. Rule 9's first 2^12 forms are clean; its last one is not.
TEST_F(SprzecznoscWewnetrznaTest, AContradictionBeyondTheListingIsFound)
{
    std::vector<std::string> lines;
    for (int i = 1; i <= 12; ++i) {
        lines.push_back(std::to_string(2 * i) + "|p" + std::to_string(i) + "|a" + std::to_string(i));
        lines.push_back(std::to_string(2 * i + 1) + "|p" + std::to_string(i) + "|b" + std::to_string(i));
    }
    lines.push_back("90|q|x");
    lines.push_back("91|q|nb12");
    std::string conds = "q";
    for (int i = 1; i <= 12; ++i) conds += ",p" + std::to_string(i);
    lines.push_back("99|w|" + conds);
    rules(lines);
    const Omissions o = wyznacz_sprzecznosc_1w(ctx(), {}, FlatteningLimits{1000, 1'000'000});
    EXPECT_TRUE(o.complete());
    EXPECT_EQ(o.bounded(), (std::vector<Omissions::Rule>{{99, "w"}}));
    const auto found = ctx().db.wyniki_diagnoz.sprzecznosc_1w.all();
    ASSERT_EQ(found.size(), 1u);
    EXPECT_EQ(found.front().numer, 99);
    EXPECT_TRUE(kb::element("nb12", found.front().warunki) && kb::element("b12", found.front().warunki));
}

// Where the analysis does not answer (a negated askable condition that also has rules) and the
// listing is cut before any contradiction, the rule's verdict is undecided and named.
TEST_F(SprzecznoscWewnetrznaTest, AnUndecidedRuleIsNamed)
{
    rules({"1|nb|c", "2|nb|d", "3|w|nnb,e", "5|v|b"});
    const Omissions o = wyznacz_sprzecznosc_1w(ctx(), FlatteningLimits{1, 1'000'000});
    EXPECT_EQ(o.undecided(), (std::vector<Omissions::Rule>{{3, "w"}}));
    EXPECT_FALSE(o.complete());
    EXPECT_TRUE(ctx().db.wyniki_diagnoz.sprzecznosc_1w.empty());
}

}  // namespace
}  // namespace diagnostics
