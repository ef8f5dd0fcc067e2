// Certainty-factor arithmetic to the last bit: the rounding to two decimals, the folds of
// partial CFs, the cumulative and disjunctive resultants, and the storing of a resultant with
// its negation.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

#include "inference/cf.h"
#include "inference/wypadkowe.h"
#include "inference_run.h"

namespace inference {
namespace {

using List = std::vector<double>;

// Exactly the same double, the sign of a zero included.
bool same_bits(double a, double b) { return std::memcmp(&a, &b, sizeof a) == 0; }

TEST(Zaokraglenie, HalvesUpAndDecimalHalvesStoredBelowThemselvesDown)
{
    const std::vector<std::pair<double, double>> cases = {
        {0.125, 0.13}, {-0.125, -0.12}, {0.145, 0.14}, {0.285, 0.28}, {-0.005, 0.0},
        {-0.001, 0.0}, {1.0, 1.0},       {-1.0, -1.0}, {0.0, 0.0},     {0.857142857, 0.86},
    };
    for (const auto& [x, expected] : cases) EXPECT_TRUE(same_bits(zaokraglenie(x), expected)) << x;
}

TEST(Sumuj, ACertainPartialOrRunningValueIsTheFoldInEitherOrder)
{
    // Each list is folded as given and reversed: the result is the same, to the last bit where
    // it is certain or zero.
    const List nine(9, -0.99);
    List nine_then = nine;
    nine_then.push_back(-0.2);
    List nine_up(9, 0.99);
    nine_up.push_back(0.2);
    const std::vector<std::pair<List, double>> cases = {
        {{0.5, 0.5}, 0.75},
        {{0.3, 0.4, 0.5}, 0.79},
        {{-0.5, -0.5}, -0.75},
        {{-0.3, -0.4}, -0.58},
        {{-1.0}, -1.0},
        {{-1.0, -1.0}, -1.0},
        {{-1.0, -0.5}, -1.0},
        {{-0.5, -1.0, -0.4}, -1.0},
        {{0.0, -1.0}, -1.0},
        {{-1.0, 0.0}, -1.0},
        {{0.0, 0.0}, 0.0},
        {nine, -1.0},
        {nine_then, -1.0},
        {nine_up, 1.0},
        {{1.0, 0.13}, 1.0},
        {{1.0, 0.5, 0.5}, 1.0},
        {{-0.13, -1.0}, -1.0},
    };
    for (const auto& [partials, expected] : cases) {
        const List reversed(partials.rbegin(), partials.rend());
        for (const List& list : {partials, reversed}) {
            const std::optional<double> fold = sumuj(list);
            ASSERT_TRUE(fold.has_value());
            // The other folds of the table are written to two decimals, and the two orders may
            // differ in the last bit: compare them as the program rounds.
            if (std::fabs(expected) == 1.0 || expected == 0.0)
                EXPECT_TRUE(same_bits(*fold, expected)) << ::testing::PrintToString(list) << " -> " << *fold;
            else
                EXPECT_DOUBLE_EQ(*fold, expected) << ::testing::PrintToString(list);
        }
    }
    EXPECT_FALSE(sumuj({}).has_value());
}

TEST(Sumuj, EveryOrderOfASetGivesOneBitPattern)
{
    // Sets whose folds differ in the last bit from one order to another: the set that gave 0.86
    // forward and 0.87 backward, sets of two to six positives, of negatives (zero among them),
    // and folds that fall near a half of the last decimal.
    const std::vector<List> sets = {
        {0.55, 0.6, 0.25},
        {0.1, 0.7},
        {0.35, 0.45, 0.15},
        {0.05, 0.15, 0.25, 0.35},
        {0.11, 0.22, 0.33, 0.44, 0.55},
        {0.13, 0.27, 0.31, 0.49, 0.62, 0.71},
        {-0.55, -0.6, -0.25},
        {-0.1, -0.7, 0.0},
        {-0.15, -0.35, -0.45, -0.05, -0.95},
        {0.3, 0.5, 0.35},
        {0.45, 0.45, 0.1},
        {0.15, 0.25, 0.65, 0.05},
    };
    for (const List& set : sets) {
        List sorted = set;
        std::sort(sorted.begin(), sorted.end());
        const double reference = *sumuj(sorted);
        List order = sorted;
        do {
            const std::optional<double> fold = sumuj(order);
            ASSERT_TRUE(fold.has_value());
            EXPECT_TRUE(same_bits(*fold, reference))
                << ::testing::PrintToString(order) << " -> " << *fold << " not " << reference;
        } while (std::next_permutation(order.begin(), order.end()));
    }
    // The set of the two answers: taken from the least, 0.25, 0.55, 0.6 fold to just above the
    // half and round up.
    const double fold = *sumuj({0.55, 0.6, 0.25});
    EXPECT_TRUE(same_bits(fold, 0.8650000000000002)) << fold;
    EXPECT_TRUE(same_bits(zaokraglenie(fold), 0.87));
}

TEST(WypadkowaKumulatywna, FromTheFoldsOfPositiveAndOtherPartials)
{
    struct Case {
        double p, n, expected;
    };
    const std::vector<Case> cases = {
        {1.0, -1.0, 0.0},   {*sumuj({1.0, 0.13}), -1.0, 0.0}, {0.75, -0.5, 0.5}, {0.9, -0.3, 0.86},
        {0.5, -0.3, 0.29},  {1.0, -0.5, 1.0},            {0.0, -0.4, -0.4}, {0.2, 0.0, 0.2},
        {0.0, 0.0, 0.0},
    };
    for (const Case& c : cases)
        EXPECT_TRUE(same_bits(wypadkowa_kumulatywna(c.p, c.n), c.expected)) << c.p << " " << c.n;
}

class Wypadkowe : public test::InferenceRun {
protected:
    // Records the fired rules: (conclusion, condition-list CF, partial); disjunctive ones also
    // leave their disjunctive record.
    void wystrzel(kb::Context& ctx, const std::string& wniosek, double cf_warunkow, double cf, bool dysjunktywna)
    {
        static std::int32_t numer = 0;
        kb::dodaj_prbd(ctx, ++numer, wniosek, cf);
        if (dysjunktywna) kb::dodaj_dysjunkt(ctx, {wniosek, cf_warunkow, cf});
    }
};

TEST_F(Wypadkowe, DisjunctiveResultantTakesThePositiveConditionsWhenSignsAreMixed)
{
    struct Rule {
        double warunki, cf;
    };
    struct Case {
        std::vector<Rule> rules;
        std::optional<double> expected;
        bool same_signs;
    };
    const std::vector<Case> cases = {
        {{{0.5, -0.3}, {-0.5, -0.2}}, -0.3, false},
        {{{-0.4, -0.2}, {-1.0, -0.3}}, -0.2, true},
        {{{0.4, 0.2}, {0.9, 0.63}}, 0.63, true},
        {{}, std::nullopt, true},
    };
    for (const Case& c : cases) {
        uruchom("", [&](kb::Context& ctx) {
            for (const Rule& r : c.rules) wystrzel(ctx, "W", r.warunki, r.cf, true);
            EXPECT_EQ(jednakowe_znaki(ctx, "W"), c.same_signs);
            EXPECT_EQ(wypadkowa_dysjunktywna(ctx, "W"), c.expected);
        });
    }
}

TEST_F(Wypadkowe, PositiveAndOtherPartialsOfAConclusionInStoredOrder)
{
    uruchom("", [&](kb::Context& ctx) {
        wystrzel(ctx, "W", 1.0, 0.5, false);
        wystrzel(ctx, "nW", 1.0, -0.5, false);
        wystrzel(ctx, "W", 1.0, -0.3, false);
        wystrzel(ctx, "W", 1.0, 0.0, false);
        wystrzel(ctx, "W", 1.0, 0.4, false);
        EXPECT_EQ(prbd_dodatnie(ctx, "W"), (List{0.5, 0.4}));
        EXPECT_EQ(prbd_ujemne(ctx, "W"), (List{-0.3, 0.0}));
        EXPECT_DOUBLE_EQ(dodatnie_cf(ctx, "W"), 0.7);
        EXPECT_DOUBLE_EQ(ujemne_cf(ctx, "W"), -0.3);
        EXPECT_EQ(dodatnie_cf(ctx, "X"), 0.0);
        EXPECT_EQ(ujemne_cf(ctx, "X"), 0.0);
    });
}

TEST_F(Wypadkowe, StoringAResultantPairsItWithItsNegation)
{
    szczegolowosc = "mała";
    struct Case {
        std::vector<std::string> before;  // "name=CF" records already there
        std::string name;
        double cf;
        std::vector<std::string> after;
    };
    const std::vector<Case> cases = {
        {{}, "nX", 0.4, {"nX=0.4", "X=-0.4"}},
        {{"X=0.2", "a=1", "nX=-0.2"}, "X", 0.5, {"a=1", "X=0.5", "nX=-0.5"}},
        {{"X=0.2", "a=1"}, "X", 0.5, {"a=1", "X=0.5", "nX=-0.5"}},  // a name stored alone
        {{"nX=0.3"}, "X", 0.5, {"X=0.5", "nX=-0.5"}},              // never two records of a name
    };
    for (const Case& c : cases) {
        uruchom("", [&](kb::Context& ctx) {
            for (const std::string& r : c.before) {
                const auto eq = r.find('=');
                kb::dodaj_wypadkowa(ctx, r.substr(0, eq), *text::text_to_real(r.substr(eq + 1)));
            }
            pamietaj_wniosek_wypadkowy(ctx, c.name, c.cf);
        });
        EXPECT_EQ(wypadkowe(), c.after) << c.name;
    }
    uruchom("", [](kb::Context& ctx) { pamietaj_wniosek_wypadkowy(ctx, "X", 0.0); });
    EXPECT_TRUE(same_bits(*kb::wypadkowa(ctx(), "X"), 0.0));
    EXPECT_TRUE(same_bits(*kb::wypadkowa(ctx(), "nX"), 0.0));
}

}  // namespace
}  // namespace inference
