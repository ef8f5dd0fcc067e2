// The rules of a conclusion, and whether it is disjunctive, through the index kept with the rule
// base: in the base's order, the same as a walk over the rules or declarations after every
// change to them, whoever made it, and in a copy of the base (which a load keeps to restore) as
// in the base itself.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "kb/context.h"
#include "kb/reguly_wniosku.h"
#include "platform/headless/headless_toolkit.h"

namespace kb {
namespace {

class RegulyWniosku : public ::testing::Test {
protected:
    platform::headless::HeadlessToolkit ui{platform::headless::Script::parse(""), {}};
    Context ctx{ui};

    void dodaj(std::int32_t numer, const std::string& wniosek)
    {
        ctx.db.baza_regul.regula.add_last({numer, Name(wniosek), NameList{Name("a")}, 0, Name("0.5")});
    }
    // The numbers of the conclusion's rules, by the index and by a walk over the rules.
    std::vector<std::int32_t> numery(const std::string& wniosek) const
    {
        std::vector<std::int32_t> out;
        for (const Regula& r : reguly_wniosku(ctx, wniosek)) out.push_back(r.numer);
        return out;
    }
    std::vector<std::int32_t> numery_wprost(const std::string& wniosek) const
    {
        std::vector<std::int32_t> out;
        ctx.db.baza_regul.regula.scan([&](const Regula& r) {
            if (r.wniosek == wniosek) out.push_back(r.numer);
        });
        return out;
    }
    void zgodne()
    {
        for (const std::string w : {"x", "y", "z", "nx", "brak"}) EXPECT_EQ(numery(w), numery_wprost(w)) << w;
    }
};

TEST_F(RegulyWniosku, FollowTheRuleBaseThroughEveryChange)
{
    dodaj(3, "x");
    dodaj(1, "y");
    dodaj(2, "x");
    EXPECT_EQ(numery("x"), (std::vector<std::int32_t>{3, 2}));  // the base's order, not the numbers'
    EXPECT_TRUE(numery("brak").empty());
    zgodne();
    ctx.db.baza_regul.regula.remove_first([](const Regula& r) { return r.numer == 3; });
    dodaj(4, "z");
    ctx.db.baza_regul.regula.add_first({5, Name("x"), NameList{}, 0, Name("1")});
    zgodne();
    // A copy kept and put back, as a load that fails does: each answers for its own rules.
    const BazaRegul przed = ctx.db.baza_regul;
    ctx.db.baza_regul.regula.remove_all();
    dodaj(7, "x");
    zgodne();
    ctx.db.baza_regul = przed;
    zgodne();
    EXPECT_EQ(numery("x"), (std::vector<std::int32_t>{5, 2}));
}

// Whether a conclusion is disjunctive follows its declarations through every change, in a copy
// of the base as in the base itself.
TEST_F(RegulyWniosku, DisjunctiveConclusionsFollowTheirDeclarations)
{
    auto& deklaracje = ctx.db.baza_regul.regula_dysjunktywna;
    auto zgodne_dysjunktywne = [&](const std::string& gdzie) {
        for (const std::string w : {"x", "y", "nx", "brak", ""})
            EXPECT_EQ(dysjunktywny(ctx, w), deklaracje.contains(w)) << gdzie << " " << w;
    };
    zgodne_dysjunktywne("none declared");
    deklaracje.add_last("x");
    deklaracje.add_last("y");
    EXPECT_TRUE(dysjunktywny(ctx, "x"));
    zgodne_dysjunktywne("two declared");
    // One taken out and another put in: the list is as long as before.
    deklaracje.remove_first_equal("x");
    deklaracje.add_last("nx");
    EXPECT_FALSE(dysjunktywny(ctx, "x"));
    zgodne_dysjunktywne("after a swap");
    const BazaRegul przed = ctx.db.baza_regul;
    deklaracje.remove_all();
    zgodne_dysjunktywne("after a clear");
    ctx.db.baza_regul = przed;
    EXPECT_TRUE(dysjunktywny(ctx, "nx"));
    zgodne_dysjunktywne("put back");
}

}  // namespace
}  // namespace kb
