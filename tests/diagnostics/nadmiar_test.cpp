// The search for redundant rules: the pairs and flattened forms of small bases of our own, in
// the order found, and its limits.
#include "diagnostics/nadmiar.h"

#include <gtest/gtest.h>

#include "rule_lines.h"

namespace diagnostics {
namespace {

using facts::SList;
using Pairs = std::vector<kb::RegulyNadmiarowe>;

class NadmiarTest : public testing::RuleLinesTest {
protected:
    bool search(const std::vector<std::string>& lines, Omissions& o)
    {
        ctx().db.wyniki_diagnoz.visit([](std::string_view, auto& facts) { facts.remove_all(); });
        rules(lines);
        return wyznacz_nadmiar_p(ctx(), o);
    }
};

TEST_F(NadmiarTest, PairsOfSmallBases)
{
    struct Case {
        std::vector<std::string> rules;
        Pairs pairs;
    };
    const std::vector<Case> cases = {
        {{"1|w|a", "2|v|a"}, {}},
        {{"1|w|a", "2|w|a,b"}, {{1, 2}}},
        {{"1|w|a,b", "2|w|a"}, {{1, 2}}},
        {{"1|w|b,a", "2|w|a,b"}, {{1, 2}}},
        {{"1|w|a", "2|w|a", "3|w|a"}, {{1, 2}, {1, 3}, {2, 3}}},
        {{"1|w|a,b", "2|w|b,c"}, {}},
        {{"1|w|bez warunku", "2|w|bez warunku"}, {}},
        {{"1|w|a", "2|w|na"}, {}},
        {{"1|w|a", "2|w|A"}, {}},
        {{"1|w|a", "1|w|a,b"}, {}},  // one number: never compared
        {{"1|w|c", "2|w|d,e", "3|c|d", "4|c|e"}, {{1, 2}, {1, 2}}},  // both forms of rule 1
        {{"2|w|x", "1|w|x,y", "5|x|a"}, {{2, 1}}},  // the earlier rule first, whatever its number
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::PrintToString(c.rules));
        Omissions o;
        EXPECT_EQ(search(c.rules, o), c.pairs.empty());
        EXPECT_TRUE(o.empty());
        EXPECT_EQ(ctx().db.wyniki_diagnoz.reguly_nadmiarowe_n1.all(), c.pairs);
        EXPECT_EQ(ctx().db.wyniki_diagnoz.para_splaszczona_n1.size(), c.pairs.size());
        EXPECT_EQ(ctx().db.wyniki_diagnoz.jest_nadmiar.all(), c.pairs.empty() ? SList{} : SList{"TAK"});
    }
}

TEST_F(NadmiarTest, TheFormsThatShowTheRedundancy)
{
    Omissions o;
    search({"1|w|c", "2|w|d,e", "3|c|d", "4|c|e"}, o);
    EXPECT_EQ(ctx().db.wyniki_diagnoz.para_splaszczona_n1.all(),
              (std::vector<kb::ParaSplaszczona>{{1, "w", {"d"}, {3}, 2, {"e", "d"}, {}},
                                                {1, "w", {"e"}, {4}, 2, {"e", "d"}, {}}}));
}

// Rule 2's way keeping nq loops; its way through rule 1 gives [b, na], which holds rule 4's [b].
TEST_F(NadmiarTest, AFiniteWayBesideALoopingOneIsCompared)
{
    Omissions o;
    EXPECT_FALSE(search({"1|q|a", "2|w|nq,b", "3|v|nnq", "4|w|b"}, o));
    EXPECT_EQ(ctx().db.wyniki_diagnoz.reguly_nadmiarowe_n1.all(), (Pairs{{2, 4}}));
    EXPECT_EQ(o.looping(), (std::vector<Omissions::Looping>{{{2, "w"}, {"", "nq"}}}));
    EXPECT_TRUE(o.complete());
}

// A rule some of whose ways loop is named, and its other ways' forms are compared; a pair whose
// forms the limits cut before one contains the other is named undecided, never passed off as not
// redundant.
TEST_F(NadmiarTest, OmissionsAreNamed)
{
    Omissions cyclic;
    // Rule 1's way through rule 2 comes back to q; through rules 3 and 4 it gives [a] and [b].
    EXPECT_FALSE(search({"1|p|q", "2|q|p", "3|p|a", "4|p|b"}, cyclic));
    EXPECT_EQ(cyclic.looping(), (std::vector<Omissions::Looping>{{{1, "p"}, {"q", ""}}}));
    EXPECT_EQ(ctx().db.wyniki_diagnoz.reguly_nadmiarowe_n1.all(),
              (std::vector<kb::RegulyNadmiarowe>{{1, 3}, {1, 4}}));
    EXPECT_TRUE(cyclic.complete());

    // "nnb" counts as askable (b is) yet must be replaced through the rules of "nb": such a list
    // is left to listing, and one form each (max_forms 1) decides nothing about rules 3 and 4.
    const std::vector<std::string> odd = {"1|nb|c", "2|nb|d", "3|w|nnb,e", "4|w|nnb,f", "5|v|b"};
    ctx().db.wyniki_diagnoz.visit([](std::string_view, auto& facts) { facts.remove_all(); });
    rules(odd);
    Omissions cut;
    EXPECT_TRUE(wyznacz_nadmiar_p(ctx(), cut, FlatteningLimits{1, 1'000'000}));
    EXPECT_FALSE(cut.complete());
    EXPECT_EQ(cut.undecided_items(), (std::vector<std::string>{"reguły 3 i 4 (wniosek w)"}));
    Omissions whole;
    EXPECT_TRUE(search(odd, whole));
    EXPECT_TRUE(whole.complete());
}

// Every rule the diagnosis flattens for a pair is named when some of its ways loop, as the
// internal diagnosis names it, whatever decides the pair: rule 3 (x from y, y from np) is
// flattened for the pair 3, 4, and its ways keeping np (askable by nnp, with p concluded) loop.
TEST_F(NadmiarTest, ARuleFlattenedForAPairIsNamedWhenItsWaysLoop)
{
    Omissions o;
    EXPECT_TRUE(search({"1|p|q", "2|y|np", "3|x|y", "4|x|z", "5|v|nnp"}, o));
    EXPECT_EQ(o.looping(), (std::vector<Omissions::Looping>{{{3, "x"}, {"", "np"}}}));
    EXPECT_TRUE(o.complete());
}

// Rules above a cycle of rules are decided pair by pair: w from c1 and X, w from Y and b, with c1
// on a cycle (its way out through rule 3 gives e) and X and Y of 200 rules each: no form of one
// lies within a form of the other (40,000 pairs of forms, not compared one by one); rules 1 and 3
// both give [e].
TEST_F(NadmiarTest, RulesAboveACycleBesideWideFansAreDecided)
{
    std::vector<std::string> lines = {"1|c1|c2", "2|c2|c1", "3|c1|e"};
    const int n = 200;
    for (int i = 0; i < n; ++i) lines.push_back(std::to_string(4 + i) + "|X|x" + std::to_string(i));
    for (int i = 0; i < n; ++i) lines.push_back(std::to_string(4 + n + i) + "|Y|y" + std::to_string(i));
    lines.push_back(std::to_string(4 + 2 * n) + "|w|c1,X");
    lines.push_back(std::to_string(5 + 2 * n) + "|w|Y,b");
    Omissions o;
    EXPECT_FALSE(search(lines, o));
    EXPECT_TRUE(o.complete());
    EXPECT_TRUE(o.listings().empty());
    EXPECT_EQ(ctx().db.wyniki_diagnoz.reguly_nadmiarowe_n1.all(), (Pairs{{1, 3}}));
    EXPECT_EQ(o.looping(), (std::vector<Omissions::Looping>{{{1, "c1"}, {"c2", ""}}, {{4 + 2 * n, "w"}, {"c1", ""}}}));
}

// Wide groups of rules with one conclusion: 3,000 rules of x, each from a condition of its own,
// are decided without comparing their 4.5 million pairs one by one; the two rules among them
// whose conditions are one within the other's are found.
TEST_F(NadmiarTest, AWideGroupIsNarrowedBeforeItsPairs)
{
    std::vector<std::string> lines;
    const int n = 3000;
    for (int i = 0; i < n; ++i) lines.push_back(std::to_string(1 + i) + "|x|a" + std::to_string(i));
    lines.push_back(std::to_string(1 + n) + "|x|a17,z");
    Omissions o;
    EXPECT_FALSE(search(lines, o));
    EXPECT_TRUE(o.complete());
    EXPECT_EQ(ctx().db.wyniki_diagnoz.reguly_nadmiarowe_n1.all(), (Pairs{{18, 1 + n}}));
}

// A pair's limits are its own: an obviously redundant pair after many rules whose forms are
// too many to list is found, and the rules before it are decided, not left out.
TEST_F(NadmiarTest, ARedundantPairAfterALongBaseIsFound)
{
    std::vector<std::string> lines;
    int numer = 1;
    lines.push_back(std::to_string(numer++) + "|poziom_0|objaw_a,objaw_b");
    for (int i = 1; i <= 20; ++i) {
        const std::string level = "poziom_" + std::to_string(i), below = "poziom_" + std::to_string(i - 1);
        lines.push_back(std::to_string(numer++) + "|" + level + "|" + below + ",a_" + std::to_string(i));
        lines.push_back(std::to_string(numer++) + "|" + level + "|" + below + ",b_" + std::to_string(i));
    }
    for (int i = 0; i < 100; ++i) lines.push_back(std::to_string(numer++) + "|w_" + std::to_string(i) + "|poziom_20,c");
    lines.push_back(std::to_string(numer) + "|zz|a1");
    lines.push_back(std::to_string(numer + 1) + "|zz|a1,a2");
    Omissions o;
    EXPECT_FALSE(search(lines, o));
    EXPECT_TRUE(o.complete());
    EXPECT_EQ(ctx().db.wyniki_diagnoz.reguly_nadmiarowe_n1.all(), (Pairs{{numer, numer + 1}}));
}

}  // namespace
}  // namespace diagnostics
