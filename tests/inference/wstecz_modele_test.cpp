// Models in backward inference: a name that is an arithmetic model's result is computed and
// answers CF 1.0 (and is read, not refused, when needed again); a name that is a relational
// model's conclusion, or its negation, gets the CF the user declares for what the model yields,
// recorded with its counterpart; cycles through model conditions and arguments end; a stop
// keeps every model unapplied.
#include <gtest/gtest.h>

#include "inference/ocena_hipotezy.h"
#include "inference/wstecz_modele.h"
#include "inference_run.h"

namespace inference {
namespace {

using Values = std::vector<std::string>;
using Results = std::vector<std::optional<double>>;

// Builds a script fragment: dialog 10003 gets the quoted text in field 10005, then button 1 is
// pressed. The tests pass the CF the user declares through it, so cf("0.8") makes a relational
// conclusion's CF 0.8.
std::string cf(const std::string& tekst) { return "dialog 10003\n set 10005 \"" + tekst + "\"\n press 1\n"; }
// Same shape as cf, for dialog 10023 and field 10022. The tests feed it the value typed for a
// model's argument, such as "25" for t or "4" for a.
std::string wartosc(const std::string& tekst)
{
    return "dialog 10023\n set 10022 \"" + tekst + "\"\n press 1\n";
}
// One step of dialog 10026 confirmed with button 1, appended once for each such step the run is
// expected to show.
const std::string kKrok = "dialog 10026\n press 1\n";
// The scripts expect the main note when the evaluated name equals the run's hypothesis, and the
// auxiliary note for a name settled on the way (ciepło, alarm under "h").
const std::string kGlowna = "note \"Hipoteza główna\"\n";
const std::string kPomocnicza = "note \"Hipoteza pomocnicza\"\n";

class WsteczModele : public test::InferenceRun {
protected:
    WsteczModele() : InferenceRun("mała") {}
    // Evaluates the names one after another with `hipoteza` under test; `przed` prepares the run.
    Results ocen(const std::string& kroki, const Values& nazwy, const std::string& hipoteza = "h",
                 const std::function<void(kb::Context&)>& przed = {})
    {
        Results out;
        // The whole run's transcript is kept so the cycle test can search it for the cycle
        // message.
        transcript_ = uruchom(kroki, [&](kb::Context& ctx) {
            kb::kasowanie_tekst_raportu(ctx);
            // Both askable lists get the same names. A name in dopytywalne is asked for, and one
            // outside them falls to models, as ciepło does.
            ctx.db.stan.lista_warunkow_dopytywalnych.add_last(dopytywalne);
            ctx.db.stan.lista_warunkow_i_argumentow_dopytywalnych.add_last(dopytywalne);
            // Defaults to "h", so every evaluated name is an auxiliary hypothesis unless the test
            // passes that name.
            ctx.db.stan_ladowania.hipoteza.add_last(hipoteza);
            // Runs after the seeding and before any evaluation, so values, resultants or stop
            // records it adds are already seen by the first name.
            if (przed) przed(ctx);
            // All names are evaluated in one run, in order, so a later name reads what an earlier
            // one established instead of asking or computing again.
            for (const std::string& n : nazwy) out.push_back(ocena_hipotezy_cd(ctx, n));
        });
        return out;
    }
    // Set before calling ocen; empty by default, so nothing is askable.
    facts::SList dopytywalne;
    std::string transcript_;
};

// ---- Arithmetic models -------------------------------------------------------------------------

TEST_F(WsteczModele, EachArithmeticKindComputesTheHypothesisAndAnswersOne)
{
    struct Case {
        std::string model;
        std::string h;
        std::string wartosc;
    };
    // Worked results: 2*3.5=7; max_list of 2, 9, 4 is 9; linear 2*1.5+3*4=15; polynomial at 3 with
    // coefficients 1, 0, 2 and powers 0, 1, 2 is 1+0+18=19; nx is 2+2=4.
    const std::vector<Case> cases = {
        {"model(1,\"bez_warunku\",\"y\",\"2\",\"*\",\"3.5\",0,\"1\")", "y", "y=7"},
        {"model_r(2,\"bez_warunku\",\"y\",\"max_list\",[\"2\",\"9\",\"4\"],0,\"1.0\")", "y", "y=9"},
        {"model_liniowy(3,\"bez_warunku\",\"y\",[\"2\",\"3\"],[\"1.5\",\"4\"],0,\"1\")", "y", "y=15"},
        {"model_wielomianowy(4,\"bez_warunku\",\"y\",\"3\",[\"1\",\"0\",\"2\"],[0,1,2],0,\"1\")", "y", "y=19"},
        // A leading "n" is no negation for an arithmetic result.
        {"model(5,\"bez_warunku\",\"nx\",\"2\",\"+\",\"2\",0,\"1\")", "nx", "nx=4"},
    };
    // Each ocen starts a fresh run, so no case sees values established by another.
    for (const Case& c : cases) {
        modele = c.model + "\n";
        EXPECT_EQ(ocen("", {c.h}), (Results{1.0})) << c.model;
        // back(), since constants and arguments may be established before the result.
        EXPECT_EQ(ustalone().back(), c.wartosc) << c.model;
        // An arithmetic result leaves no resultant and no applied-model number behind.
        EXPECT_TRUE(wypadkowe().empty()) << c.model;
        EXPECT_TRUE(zastosowane().empty()) << c.model;
    }
}

TEST_F(WsteczModele, AnEstablishedResultIsReadEachTimeItIsNeeded)
{
    // y is a+1 with a asked for. The single wartosc("4") answers it, so y=5, and the constant 1 is
    // established as well.
    modele = "model(1,\"bez_warunku\",\"y\",\"a\",\"+\",\"1\",0,\"1\")\n"
             "model(2,\"bez_warunku\",\"z\",\"2\",\"+\",\"2\",0,\"1\")\n";
    // Computed once, with one question, then read.
    EXPECT_EQ(ocen(wartosc("4"), {"y", "y", "y"}), (Results{1.0, 1.0, 1.0}));
    EXPECT_EQ(ustalone(), (Values{"a=4", "1=1", "y=5"}));
    // Given in the run before: read, nothing computed.
    EXPECT_EQ(ocen("", {"z"}, "h", [](kb::Context& ctx) { kb::ustal_wartosc(ctx, "z", 8); }), (Results{1.0}));
    EXPECT_EQ(ustalone(), (Values{"z=8"}));
}

TEST_F(WsteczModele, ModelsThatCannotServeArePassedOverInBaseOrderAndKindOrder)
{
    dopytywalne = {"c"};
    // The extended model 9 comes first in the base, yet basic models are tried first. Model 1
    // fails for CF 0.9. Model 2's askable condition c gets -0.5 and fails. Model 3 is refused by
    // flag 2. Model 4 gives 2+6=8, so model 9 is never reached.
    modele = "model_r(9,\"bez_warunku\",\"y\",\"+\",[\"1\",\"1\"],0,\"1\")\n"  // an extended model waits for the basic ones
             "model(1,\"bez_warunku\",\"y\",\"2\",\"+\",\"3\",0,\"0.9\")\n"    // no arithmetic CF
             "model(2,\"c\",\"y\",\"2\",\"+\",\"4\",0,\"1\")\n"                // its condition does not hold
             "model(3,\"bez_warunku\",\"y\",\"2\",\"+\",\"5\",2,\"1\")\n"      // display flag 2 refuses it
             "model(4,\"bez_warunku\",\"y\",\"2\",\"+\",\"6\",1,\"1\")\n";
    EXPECT_EQ(ocen(cf("-0.5") + kKrok, {"y"}), (Results{1.0}));
    EXPECT_EQ(ustalone().back(), "y=8");
    // Only model 4 is reported as applied; the ones passed over leave no such line.
    EXPECT_EQ(wiersze_z(raport(), "Stosuję model arytmetyczny"), (Values{"Stosuję model arytmetyczny podstawowy 4 o postaci:"}));
    // The answer for c is recorded with its negation, c=-0.5 and nc=0.5.
    EXPECT_EQ(wypadkowe(), (Values{"c=-0.5", "nc=0.5"}));
}

TEST_F(WsteczModele, AConditionNeitherKnownNorAskableIsAnAuxiliaryHypothesis)
{
    // The condition "ciepło" is the conclusion of a relational model, settled on the way.
    modele = "model(1,\"ciepło\",\"y\",\"2\",\"+\",\"3\",0,\"1\")\n"
             "model(2,\"bez_warunku\",\"ciepło\",\"t\",\">\",\"20\",0,\"CFT\")\n";
    // Script order: 25 for t, the auxiliary note for ciepło, a step, then CF 0.6. Since 25>20,
    // ciepło gets 0.6, the condition holds, and y=2+3=5.
    EXPECT_EQ(ocen(wartosc("25") + kPomocnicza + kKrok + cf("0.6"), {"y"}, "y"), (Results{1.0}));
    EXPECT_EQ(wiersze_z(raport(), "jest testowana"), (Values{"Hipoteza pomocnicza ciepło jest testowana."}));
    EXPECT_EQ(wypadkowe(), (Values{"ciepło=0.6", "nciepło=-0.6"}));
    EXPECT_EQ(ustalone(), (Values{"t=25", "20=20", "2=2", "3=3", "y=5"}));
}

// Each path lists "model N (name)" links, repeating the first link where the cycle closes.
TEST_F(WsteczModele, ACycleThroughAModelsOwnArgumentOrConditionEndsWithoutAnAnswer)
{
    struct Case {
        std::string opis;
        std::string modele;
        std::string droga;  // the first cycle kept for the end of the test
    };
    const std::vector<Case> cases = {
        {"its own result as argument", "model(1,\"bez_warunku\",\"y\",\"y\",\"+\",\"1\",0,\"1\")\n",
         "model 1 (y) -> model 1 (y)"},
        {"two models feeding each other",
         "model(1,\"bez_warunku\",\"y\",\"x\",\"+\",\"1\",0,\"1\")\n"
         "model(2,\"bez_warunku\",\"x\",\"y\",\"*\",\"2\",0,\"1\")\n",
         "model 1 (y) -> model 2 (x) -> model 1 (y)"},
        {"a condition that needs the result",
         "model(1,\"duzo\",\"y\",\"2\",\"+\",\"1\",0,\"1\")\n"
         "model(2,\"bez_warunku\",\"duzo\",\"y\",\">\",\"1\",0,\"CF\")\n",
         "model 1 (y) -> model 2 (duzo) -> model 1 (y)"},
    };
    for (const Case& c : cases) {
        modele = c.modele;
        EXPECT_EQ(ocen("", {"y"}, "y"), (Results{std::nullopt})) << c.opis;
        EXPECT_FALSE(wiersze_z(transcript_, "Cykl w bazie wiedzy: " + c.droga).empty()) << c.opis << transcript_;
        // The first recorded cycle must equal the path; both in-progress paths must be empty
        // afterwards, so the unanswered evaluation leaves no frame behind.
        const facts::SList cykle = ctx().db.stan_ladowania.cykle_oceny.all();
        ASSERT_FALSE(cykle.empty()) << c.opis;
        EXPECT_EQ(cykle.front(), c.droga) << c.opis;
        EXPECT_TRUE(ctx().db.stan_ladowania.modele_w_toku.droga.empty()) << c.opis;
        EXPECT_TRUE(ctx().db.stan_ladowania.ocena_wstecz.droga.empty()) << c.opis;
    }
}

TEST_F(WsteczModele, OnlyAStopRecordOfCfZeroOrMoreKeepsModelsUnapplied)
{
    modele = "model(1,\"bez_warunku\",\"y\",\"2\",\"+\",\"3\",0,\"1\")\n"
             "model(2,\"bez_warunku\",\"alarm\",\"7\",\">\",\"5\",0,\"CF\")\n";
    for (double stop : {0.0, 1.0}) {
        Results wyniki;
        // Calls uruchom directly: no askables are seeded, and alternatywy_modeli runs alone rather
        // than the whole evaluation.
        uruchom("", [&](kb::Context& ctx) {
            ctx.db.stan_ladowania.hipoteza.add_last("h");
            kb::dodaj_prbd(ctx, 9, "koniec", stop);
            for (const char* n : {"y", "alarm", "nalarm"}) wyniki.push_back(alternatywy_modeli(ctx, n));
        });
        // With a stop of CF 0 or 1, neither the arithmetic y nor the relational alarm and nalarm
        // get an answer, and nothing is established or recorded.
        EXPECT_EQ(wyniki, (Results{std::nullopt, std::nullopt, std::nullopt})) << stop;
        EXPECT_EQ(ustalone(), Values{}) << stop;
        EXPECT_TRUE(wypadkowe().empty()) << stop;
    }
    const auto ujemny = [](kb::Context& ctx) { kb::dodaj_prbd(ctx, 9, "koniec", -0.5); };
    // A stop record of -0.5 does not stop anything: y computes 5 with CF 1.0, and alarm (7>5
    // holds) takes the declared 0.5.
    EXPECT_EQ(ocen(kPomocnicza + kKrok + cf("0.5"), {"y", "alarm"}, "h", ujemny), (Results{1.0, 0.5}));
}

// ---- Relational models ---------------------------------------------------------------------------

TEST_F(WsteczModele, EachRelationalAlternativeDeclaresTheConclusionTheModelYields)
{
    // Model 7 concludes alarm when temp>100. Model 8 concludes ok when 0<t<10, with three
    // arguments.
    modele = "model(7,\"bez_warunku\",\"alarm\",\"temp\",\">\",\"100\",1,\"CFA\")\n"
             "model_r(8,\"bez_warunku\",\"ok\",\"<,<\",[\"0\",\"t\",\"10\"],1,\"CFB\")\n";
    struct Case {
        std::string h;
        std::string argument;  // the value typed for temp or t
        double wynik;
        Values wypadkowe;
        std::string pytanie;   // the trace line after the CF question
        std::string wniosek;   // the closing line
    };
    // A holding relation gives the conclusion the declared CF, and a failing one gives its
    // negation that CF. For example, alarm with 90 yields nalarm=0.8 and alarm=-0.8.
    const std::vector<Case> cases = {
        {"alarm", "120", 0.8, {"alarm=0.8", "nalarm=-0.8"}, "   CF(alarm) = CFA = 0.8", "    alarm(0.8)"},
        {"alarm", "90", -0.8, {"nalarm=0.8", "alarm=-0.8"}, "   CF(nalarm) = 0.8", "    alarm(-0.8)"},
        {"nalarm", "120", -0.8, {"nalarm=-0.8", "alarm=0.8"}, "   CF(alarm) = CFA = 0.8", "    nalarm(-0.8)"},
        {"nalarm", "90", 0.8, {"nalarm=0.8", "alarm=-0.8"}, "   CF(nalarm) = 0.8", "    nalarm(0.8)"},
        {"ok", "5", 0.8, {"ok=0.8", "nok=-0.8"}, "   CF(ok) = CFB = 0.8", "    ok(0.8)"},
        {"ok", "20", -0.8, {"nok=0.8", "ok=-0.8"}, "   CF(nok) = 0.8", "    ok(-0.8)"},
        {"nok", "5", -0.8, {"nok=-0.8", "ok=0.8"}, "   CF(ok) = CFB = 0.8", "    nok(-0.8)"},
        {"nok", "20", 0.8, {"nok=0.8", "ok=-0.8"}, "   CF(nok) = CFB = 0.8", "    nok(0.8)"},
    };
    for (const Case& c : cases) {
        // The name is evaluated twice but only one question is scripted: the second evaluation
        // reads the recorded resultant.
        const std::string kroki = wartosc(c.argument) + kGlowna + kKrok + cf("0.8") + kKrok;
        EXPECT_EQ(ocen(kroki, {c.h, c.h}, c.h), (Results{c.wynik, c.wynik})) << c.h << " " << c.argument;
        EXPECT_EQ(wypadkowe(), c.wypadkowe) << c.h << " " << c.argument;
        EXPECT_EQ(wiersze_z(raport(), "   CF("), (Values{c.pytanie})) << c.h << " " << c.argument;
        // The main-hypothesis heading appears once despite two evaluations.
        EXPECT_EQ(wiersze_z(raport(), "Hipoteza główna  " + c.h + " jest testowana.").size(), 1u) << c.h;
        // The report must end with the last conclusion block.
        EXPECT_EQ(raport().substr(raport().rfind("Stąd wynika wniosek: ")),
                  "Stąd wynika wniosek: \n" + c.wniosek + "\n\n")
            << c.h << " " << c.argument;
        EXPECT_EQ(zastosowane().size(), 1u) << c.h;
    }
}

TEST_F(WsteczModele, TheCounterpartsOldResultantIsReplaced)
{
    modele = "model(7,\"bez_warunku\",\"alarm\",\"120\",\">\",\"100\",0,\"CFA\")\n";
    // A stale nalarm=0.3 is recorded before the run; 120>100 holds, and nalarm becomes -0.8
    // instead of keeping 0.3.
    const auto przed = [](kb::Context& ctx) { kb::dodaj_wypadkowa(ctx, "nalarm", 0.3); };
    EXPECT_EQ(ocen(kGlowna + kKrok + cf("0.8"), {"alarm", "nalarm"}, "alarm", przed), (Results{0.8, -0.8}));
    EXPECT_EQ(wypadkowe(), (Values{"alarm=0.8", "nalarm=-0.8"}));
}

TEST_F(WsteczModele, AHoldingRelationWinsAndBasicModelsComeBeforeExtendedOnes)
{
    // Model 2 (5>10) fails; model 3 (5<>10) holds and is applied with CF3=0.4, so the extended
    // model 1 is never tried.
    modele = "model_r(1,\"bez_warunku\",\"alarm\",\"<=,<=\",[\"0\",\"5\",\"10\"],0,\"CFR\")\n"
             "model(2,\"bez_warunku\",\"alarm\",\"5\",\">\",\"10\",0,\"CF2\")\n"
             "model(3,\"bez_warunku\",\"alarm\",\"5\",\"<>\",\"10\",0,\"CF3\")\n";
    EXPECT_EQ(ocen(kGlowna + kKrok + cf("0.4"), {"alarm"}, "alarm"), (Results{0.4}));
    EXPECT_EQ(zastosowane(), (std::vector<std::int32_t>{3}));
    EXPECT_EQ(wiersze_z(raport(), "   CF("), (Values{"   CF(alarm) = CF3 = 0.4"}));
}

TEST_F(WsteczModele, ModelsThatCannotConcludeArePassedOver)
{
    struct Case {
        std::string opis;
        std::string modele;
        std::string kroki;
    };
    // An extended model needs exactly three arguments. For the non-number case, the value dialog
    // is left twice with button 2, each time followed by a message answered Nie.
    const std::vector<Case> cases = {
        {"an extended model with two arguments", "model_r(1,\"bez_warunku\",\"alarm\",\"<,<\",[\"0\",\"5\"],0,\"C\")", ""},
        {"an extended model with four arguments",
         "model_r(1,\"bez_warunku\",\"alarm\",\"<,<\",[\"0\",\"5\",\"6\",\"7\"],0,\"C\")", ""},
        // Explained and asked, then refused by its display flag: nothing recorded.
        {"display flag 2", "model(1,\"bez_warunku\",\"alarm\",\"5\",\">\",\"1\",2,\"C\")",
         kGlowna + kKrok + cf("0.5")},
        {"a value that is no number", "model(1,\"bez_warunku\",\"alarm\",\"t\",\">\",\"1\",0,\"C\")",
         "dialog 10023\n press 2\n message \"Uwaga!\" -> Nie\ndialog 10023\n press 2\n message \"Uwaga!\" -> Nie\n"},
    };
    for (const Case& c : cases) {
        modele = c.modele + "\n";
        // A model that cannot conclude leaves no answer, no resultant and no applied-model number.
        EXPECT_EQ(ocen(c.kroki, {"alarm"}, "alarm"), (Results{std::nullopt})) << c.opis;
        EXPECT_TRUE(wypadkowe().empty()) << c.opis;
        EXPECT_TRUE(zastosowane().empty()) << c.opis;
    }
}

}  // namespace
}  // namespace inference
