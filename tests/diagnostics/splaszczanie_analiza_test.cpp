// The analyses of the flattening graph against the forms themselves: on random small bases whose
// forms can all be listed, every answer (some form, a form with a condition and its negation, a
// form of one rule within a form of another) must be what the listed forms say, and every
// witness must be one of the listed forms. Plus the cases that show why ways are kept in step.
#include "diagnostics/splaszczanie_analiza.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <random>
#include <set>
#include <string>
#include <vector>

#include "rule_lines.h"

namespace diagnostics {
namespace {

using facts::SList;

class SplaszczanieAnalizaTest : public testing::RuleLinesTest {};

bool has_pair(const SList& warunki)
{
    const std::set<std::string> names(warunki.begin(), warunki.end());
    return std::any_of(warunki.begin(), warunki.end(),
                       [&](const std::string& c) { return c.size() > 1 && c[0] == 'n' && names.contains(c.substr(1)); });
}

bool within(const SList& a, const SList& b)
{
    return std::all_of(a.begin(), a.end(), [&](const std::string& c) { return std::find(b.begin(), b.end(), c) != b.end(); });
}

bool listed(const Flattening& s, const FlatForm& f)
{
    return std::find(s.postacie.begin(), s.postacie.end(), f) != s.postacie.end();
}

// A name met twice in one pass is replaced once: c, reached from a and from b in the same pass,
// is x in one form and nx in another, never both.
TEST_F(SplaszczanieAnalizaTest, WaysMeetingInOnePassAgree)
{
    rules({"1|w|a,b", "2|a|c", "3|b|c", "4|c|x", "5|c|nx", "6|v|a,nc"});
    Flattener f(ctx());
    FormAnalysis analysis(f);
    const std::vector<NameId> w = f.ids(SList{"a", "b"});
    ASSERT_TRUE(analysis.bounded(w));
    EXPECT_FALSE(analysis.contradictory_form(w));
    // v: a gives c and then x or nx in its second pass; nc gives nx in its first, and stays.
    const std::vector<NameId> v = f.ids(SList{"a", "nc"});
    ASSERT_TRUE(analysis.bounded(v));
    const std::optional<FlatForm> form = analysis.contradictory_form(v);
    ASSERT_TRUE(form);
    EXPECT_TRUE(has_pair(form->warunki));
    EXPECT_TRUE(listed(f.splaszcz(SList{"a", "nc"}), *form));
}

// The places of the first pass choose each for itself: [c, c] may be x and nx at once.
TEST_F(SplaszczanieAnalizaTest, PlacesOfTheFirstPassChooseApart)
{
    rules({"1|w|c,c", "4|c|x", "5|c|nx"});
    Flattener f(ctx());
    FormAnalysis analysis(f);
    const std::vector<NameId> w = f.ids(SList{"c", "c"});
    ASSERT_TRUE(analysis.bounded(w));
    const std::optional<FlatForm> form = analysis.contradictory_form(w);
    ASSERT_TRUE(form);
    EXPECT_TRUE(listed(f.splaszcz(SList{"c", "c"}), *form));
}

// A rule above a cycle of rules is answered: the way that meets p again loops, the way out
// through rule 3 gives its form. A list that meets a name of the cycle with two different sets
// of names pending (q from the list itself, and q again below p) is left to listing, and so are
// negated askables that also have rules.
TEST_F(SplaszczanieAnalizaTest, CyclesAreAnsweredWhereEachNameIsMetOneWay)
{
    rules({"1|p|q", "2|q|p", "3|p|a", "4|w|p,nx", "5|v|p,q"});
    Flattener f(ctx());
    FormAnalysis analysis(f);
    const std::vector<NameId> w = f.ids(SList{"p", "nx"});
    ASSERT_TRUE(analysis.bounded(w));
    EXPECT_TRUE(analysis.has_form(w));
    EXPECT_TRUE(analysis.single(w));
    EXPECT_EQ(analysis.loops(w).cykl, "p");
    EXPECT_EQ(analysis.loops(w), f.splaszcz(SList{"p", "nx"}).petle);
    EXPECT_FALSE(analysis.contradictory_form(w));
    EXPECT_FALSE(analysis.bounded(f.ids(SList{"p", "q"})));
    // "nnb" is resolved (b is askable) yet may be replaced through the rules of "nb".
    rules({"1|nb|c", "2|w|nnb,e", "3|v|b"});
    Flattener g(ctx());
    FormAnalysis odd(g);
    EXPECT_FALSE(odd.bounded(g.ids(SList{"nnb"})));
}

// A name that must be replaced yet counts as askable ("nq": an askable made by "nnq", with q
// concluded) is decided all the same: keeping it loops and gives no form, its rules' ways do.
TEST_F(SplaszczanieAnalizaTest, AKeepingThatLoopsIsNoWay)
{
    rules({"1|q|a", "2|w|nq,a", "3|v|nnq", "4|u|nq"});
    Flattener f(ctx());
    FormAnalysis analysis(f);
    const std::vector<NameId> w = f.ids(SList{"nq", "a"});
    ASSERT_TRUE(analysis.bounded(w));
    const std::optional<FlatForm> form = analysis.contradictory_form(w);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->warunki, (SList{"a", "na"}));
    ASSERT_TRUE(analysis.looping_keep(w));
    EXPECT_EQ(f.name(*analysis.looping_keep(w)), "nq");
    EXPECT_FALSE(analysis.looping_keep(f.ids(SList{"nnq"})));
}

// A chain of rules far taller than any stack of calls: decided, its witness followed to the end.
TEST_F(SplaszczanieAnalizaTest, ChainsOfAnyHeight)
{
    std::vector<std::string> lines;
    const int n = 30000;
    for (int i = 0; i < n; ++i) lines.push_back(std::to_string(i + 1) + "|f" + std::to_string(i + 1) + "|f" + std::to_string(i));
    lines.push_back(std::to_string(n + 1) + "|w|f" + std::to_string(n) + ",nf0");
    rules(lines);
    Flattener f(ctx());
    FormAnalysis analysis(f);
    const std::vector<NameId> w = f.ids(SList{"f" + std::to_string(n), "nf0"});
    ASSERT_TRUE(analysis.bounded(w));
    EXPECT_EQ(analysis.passes(w), static_cast<std::size_t>(n));
    const std::optional<FlatForm> form = analysis.contradictory_form(w);
    ASSERT_TRUE(form);
    EXPECT_EQ(form->warunki, (SList{"f0", "nf0"}));
    EXPECT_EQ(uzyte_reguly(*form).size(), static_cast<std::size_t>(n));
    EXPECT_FALSE(analysis.contradictory_form(f.ids(SList{"f" + std::to_string(n)})));
    EXPECT_EQ(analysis.kept_names(w).size(), 2u);
}

// What the random bases below met, so that a test can say they were varied enough.
struct Met {
    std::size_t bounded = 0, contradictory = 0, pairs = 0, contained = 0, looping = 0, cycles = 0, same_name = 0;
};

// Every rule the analysis answers for and whose forms can all be listed: its answers are what
// the listed forms say, and every witness is one of them.
void agrees_with_the_listing(const kb::Context& ctx, Met& met)
{
    Flattener f(ctx, FlatteningLimits{20000, 400'000});
    FormAnalysis analysis(f);
    const std::vector<kb::Regula> all = ctx.db.baza_regul.regula.all();
    std::vector<std::vector<NameId>> ids;
    std::vector<const Flattening*> forms;
    std::vector<bool> ok;
    for (const kb::Regula& r : all) {
        ids.push_back(f.ids(r.warunki));
        const bool decided = analysis.bounded(ids.back());
        forms.push_back(decided ? &f.splaszcz(r.warunki) : nullptr);
        ok.push_back(decided && forms.back()->koniec == FlatteningEnd::complete);
    }
    for (std::size_t i = 0; i < all.size(); ++i) {
        if (!ok[i]) continue;
        ++met.bounded;
        const Flattening& s = *forms[i];
        ASSERT_EQ(analysis.has_form(ids[i]), !s.postacie.empty()) << "rule " << all[i].numer;
        // A way the listing met looping, the analysis knows, by the same name as a rule (past
        // the short walk that names it, the graph may name another name of the loop).
        const Loops loops = analysis.loops(ids[i]);
        if (!s.petle.cykl.empty()) {
            ++met.cycles;
            ASSERT_FALSE(loops.cykl.empty()) << "rule " << all[i].numer;
            if (loops.cykl == s.petle.cykl) ++met.same_name;
        }
        if (!s.petle.nierozstrzygniety.empty()) {
            ++met.looping;
            ASSERT_FALSE(loops.nierozstrzygniety.empty()) << "rule " << all[i].numer;
        }
        const bool expected = std::any_of(s.postacie.begin(), s.postacie.end(),
                                          [](const FlatForm& g) { return has_pair(g.warunki); });
        const std::optional<FlatForm> w = analysis.contradictory_form(ids[i]);
        ASSERT_EQ(w.has_value(), expected) << "rule " << all[i].numer;
        if (w) {
            ++met.contradictory;
            EXPECT_TRUE(has_pair(w->warunki));
            EXPECT_TRUE(listed(s, *w)) << "rule " << all[i].numer;
        }
    }
    for (std::size_t i = 0; i < all.size(); ++i)
        for (std::size_t j = 0; j < all.size(); ++j) {
            if (i == j || !ok[i] || !ok[j]) continue;
            ++met.pairs;
            bool expected = false;
            for (const FlatForm& a : forms[i]->postacie)
                for (const FlatForm& b : forms[j]->postacie) expected = expected || within(a.warunki, b.warunki);
            if (analysis.surely_not_contained(ids[i], ids[j])) {
                EXPECT_FALSE(expected);
            }
            const FormAnalysis::Containment c = analysis.contained(ids[i], ids[j], 1'000'000);
            ASSERT_NE(c.answer, FormAnalysis::Answer::undecided);
            ASSERT_EQ(c.answer == FormAnalysis::Answer::yes, expected)
                << "rules " << all[i].numer << " in " << all[j].numer;
            if (c.answer == FormAnalysis::Answer::yes) {
                ++met.contained;
                EXPECT_TRUE(within(c.form_a.warunki, c.form_b.warunki));
                EXPECT_TRUE(listed(*forms[i], c.form_a));
                EXPECT_TRUE(listed(*forms[j], c.form_b));
            }
        }
}

// Random bases over a few names: the answers agree with the listed forms. Conclusions met as
// conditions make cycles of rules often: rules on them and above them are answered too.
TEST_F(SplaszczanieAnalizaTest, AgreesWithTheListedFormsOnRandomBases)
{
    // "nnc" and "nnd" make "nc" and "nd" askable while c and d are concluded: keeping them loops.
    const SList names = {"a", "b", "c", "d", "e", "f", "x", "y", "na", "nb", "nc", "nd", "nx", "ny", "nnc", "nnd",
                         "bez warunku"};
    const SList conclusions = {"a", "b", "c", "d", "e"};
    std::mt19937 random(32);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    Met met;
    for (int base = 0; base < 3000; ++base) {
        std::vector<std::string> lines;
        const std::size_t count = 2 + pick(9);
        for (std::size_t r = 0; r < count; ++r) {
            std::string line = std::to_string(10 + r) + "|" + conclusions[pick(conclusions.size())] + "|";
            const std::size_t conds = pick(5);
            for (std::size_t c = 0; c < conds; ++c) line += (c ? "," : "") + names[pick(names.size())];
            lines.push_back(line);
        }
        rules(lines);
        SCOPED_TRACE(::testing::PrintToString(lines));
        agrees_with_the_listing(ctx(), met);
        if (HasFatalFailure()) return;
    }
    // The bases are varied enough.
    EXPECT_GT(met.bounded, 5000u);
    EXPECT_GT(met.contradictory, 500u);
    EXPECT_GT(met.pairs, 20000u);
    EXPECT_GT(met.contained, 2000u);
    EXPECT_GT(met.looping, 200u);
    EXPECT_GT(met.cycles, 500u);
    EXPECT_GE(met.same_name * 100, met.cycles * 99);
}

// Small cycles of rules under rules with several wide conditions: each conclusion of a fan has
// several rules, a cycle of two or three rules (with its ways out) stands below them, and the
// rules above use the fans, the cycle and their negations side by side. The seed can be given
// (VELK_SEED) to try more bases.
TEST_F(SplaszczanieAnalizaTest, AgreesWithTheListedFormsOverCyclesUnderWideRules)
{
    const char* seed_text = std::getenv("VELK_SEED");
    const unsigned seed = seed_text ? static_cast<unsigned>(std::stoul(seed_text)) : 48u;
    const int bases = seed_text ? 20000 : 1500;
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const SList leaves = {"x", "y", "z", "nx", "ny", "nz", "nnp", "bez warunku"};
    const SList cycle = {"p", "q", "r"};
    const SList fans = {"a", "b"};
    Met met;
    for (int base = 0; base < bases; ++base) {
        std::vector<std::string> lines;
        int numer = 1;
        auto rule = [&](const std::string& w, const SList& from, std::size_t most) {
            std::string line = std::to_string(numer++) + "|" + w + "|";
            const std::size_t conds = 1 + pick(most);
            for (std::size_t c = 0; c < conds; ++c) line += (c ? "," : "") + from[pick(from.size())];
            lines.push_back(line);
        };
        // The cycle: p from q, q from p (and r on a longer one), with ways out to the leaves.
        const std::size_t on_cycle = 2 + pick(2);
        for (std::size_t k = 0; k < on_cycle; ++k) {
            const std::string next = cycle[(k + 1) % on_cycle];
            lines.push_back(std::to_string(numer++) + "|" + cycle[k] + "|" + next + (pick(3) == 0 ? ",x" : ""));
            if (pick(2) == 0) rule(cycle[k], leaves, 2);
        }
        SList below = leaves;
        for (std::size_t k = 0; k < on_cycle; ++k) {
            below.push_back(cycle[k]);
            below.push_back("n" + cycle[k]);
        }
        for (const std::string& fan : fans) {
            const std::size_t wide = 2 + pick(4);
            for (std::size_t k = 0; k < wide; ++k) rule(fan, below, 2);
        }
        SList above = below;
        for (const std::string& fan : fans) {
            above.push_back(fan);
            above.push_back("n" + fan);
        }
        const std::size_t tops = 1 + pick(4);
        for (std::size_t k = 0; k < tops; ++k) rule(k % 2 ? "w" : "v", above, 3);
        rules(lines);
        SCOPED_TRACE(::testing::PrintToString(lines));
        agrees_with_the_listing(ctx(), met);
        if (HasFatalFailure()) return;
    }
    EXPECT_GT(met.bounded, static_cast<std::size_t>(bases) * 5);
    EXPECT_GT(met.cycles, static_cast<std::size_t>(bases));
    EXPECT_GT(met.contradictory, static_cast<std::size_t>(bases) / 4);
    EXPECT_GT(met.contained, static_cast<std::size_t>(bases) / 4);
    EXPECT_GE(met.same_name * 100, met.cycles * 99);
}

}  // namespace
}  // namespace diagnostics
