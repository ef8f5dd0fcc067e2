// The value search of model arguments and results: numbers written in a model, values asked once
// per run, models applied on the spot with their inputs first, what is recorded when a model is
// refused, and the order of the questions for linear and polynomial models.
#include <gtest/gtest.h>

#include "inference/blad_obliczen.h"
#include "inference/oblicz.h"
#include "inference_run.h"

namespace inference {
namespace {

using Values = std::vector<std::string>;

// Builds the script steps that answer one argument-value dialog: dialog 10023, with the given text
// put in field 10022 and button 1 pressed.
std::string wartosc(const std::string& tekst)
{
    return "dialog 10023 \"Określ wartość argumentu\"\n set 10022 \"" + tekst + "\"\n press 1\n";
}

class Oblicz : public test::InferenceRun {
protected:
    Oblicz() : InferenceRun("mała") {}
    // Runs one script and calls oblicz for each name in turn, all within that same run. A value
    // recorded by an earlier name is therefore reused by a later one. The transcript is kept so
    // tests can check which dialogs appeared; the result holds one optional per name, in the order
    // given.
    std::vector<std::optional<double>> oblicz_kolejno(const std::string& kroki, const Values& nazwy)
    {
        std::vector<std::optional<double>> out;
        transcript_ = uruchom(kroki, [&](kb::Context& ctx) {
            // Clears the report first, so raport() afterwards holds only what these searches
            // wrote.
            kb::kasowanie_tekst_raportu(ctx);
            for (const std::string& n : nazwy) out.push_back(oblicz(ctx, n));
        });
        return out;
    }
    std::string transcript_;
};

using Results = std::vector<std::optional<double>>;

TEST_F(Oblicz, NumbersWrittenInAModelNeedNoQuestion)
{
    // Numbers are read straight from the name, with no dialog. The record keeps the name as
    // written (" 3 " with its spaces) and the value as formatted: "1e2" is stored as 100.
    EXPECT_EQ(oblicz_kolejno("", {"2.5", " 3 ", "1e2"}), (Results{2.5, 3.0, 100.0}));
    EXPECT_EQ(ustalone(), (Values{"2.5=2.5", " 3 =3", "1e2=100"}));
    EXPECT_EQ(transcript_, "");
}

TEST_F(Oblicz, AnArgumentIsAskedOncePerRun)
{
    // The script answers a single dialog, yet both calls give 2.5: the second reuses the recorded
    // value. The raw answer "2.50" stays in dane_str, while ustalone holds the parsed 2.5.
    EXPECT_EQ(oblicz_kolejno(wartosc("2.50"), {"x", "x"}), (Results{2.5, 2.5}));
    EXPECT_EQ(raport(), "Określ wartość argumentu: x\nx=2.5\n\n");
    EXPECT_EQ(ctx().db.dane.dane_str.all(), (facts::SList{"x=2.50"}));
    EXPECT_TRUE(ctx().db.dane.dane_arg_nazwa.empty());
    EXPECT_EQ(ustalone(), (Values{"x=2.5"}));
}

TEST_F(Oblicz, AValueThatIsNoNumberIsAskedAgainAfterANote)
{
    // A comma decimal, letters, an empty text, NAN and inf are all refused. Each refusal is
    // followed by one note, and the second answer "3" is accepted.
    for (const char* zly : {"2,5", "abc", "", "NAN", "inf"}) {
        EXPECT_EQ(oblicz_kolejno(wartosc(zly) + "note \"Uwaga!\"\n" + wartosc("3"), {"x"}), (Results{3.0})) << zly;
        EXPECT_EQ(wiersze_z(transcript_, "note \"Uwaga!\""),
                  (Values{"note \"Uwaga!\": \"Wartość argumentu x musi być liczbą, np. 2.5 (z kropką dziesiętną).\\n"
                          "Wpisz ją jeszcze raz.\""}));
    }
}

TEST_F(Oblicz, NoAnswerRecordsNothingAndTheNextNeedAsksAgain)
{
    // Button 2 leaves the first dialog without a value, and the "Uwaga!" message is answered Nie.
    // The first call gives nullopt with nothing recorded, so the second call asks again and gets
    // 4; the report shows the question twice.
    EXPECT_EQ(oblicz_kolejno("dialog 10023\n press 2\n message \"Uwaga!\" -> Nie\n" + wartosc("4"), {"x", "x"}),
              (Results{std::nullopt, 4.0}));
    EXPECT_EQ(raport(), "Określ wartość argumentu: x\nOkreśl wartość argumentu: x\nx=4\n\n");
    EXPECT_EQ(ustalone(), (Values{"x=4"}));
}

TEST_F(Oblicz, ModelResultsAndRelationalConclusionsAreNeverAsked)
{
    // y comes only from model 1, which stands under condition c, and alarm comes only from the
    // relational model 2. Both searches give nothing, with no dialog and no record.
    modele = "model(1,\"c\",\"y\",\"2\",\"+\",\"3\",0,\"1\")\n"
             "model(2,\"bez_warunku\",\"alarm\",\"t\",\">\",\"5\",0,\"CF\")\n";
    EXPECT_EQ(oblicz_kolejno("", {"y", "alarm"}), (Results{std::nullopt, std::nullopt}));
    EXPECT_EQ(transcript_, "");
    EXPECT_TRUE(ustalone().empty());
}

TEST_F(Oblicz, OnlyAModelWithTheCfOneIsApplied)
{
    // The CF "0.9" keeps model 1 from being applied, while " 1.0 " with spaces counts as one.
    // Model 2's inputs 2 and 3 are recorded before z=6.
    modele = "model(1,\"bez_warunku\",\"y\",\"2\",\"+\",\"3\",0,\"0.9\")\n"
             "model(2,\"bez_warunku\",\"z\",\"2\",\"*\",\"3\",0,\" 1.0 \")\n";
    EXPECT_EQ(oblicz_kolejno("", {"y", "z"}), (Results{std::nullopt, 6.0}));
    EXPECT_EQ(zastosowane(), (std::vector<std::int32_t>{2}));
    EXPECT_EQ(ustalone(), (Values{"2=2", "3=3", "z=6"}));
}

TEST_F(Oblicz, TheFirstApplicableModelGivesTheValueForTheRun)
{
    // Model 1 under c gives nothing, so model 2 gives 2*4=8 and model 3 is never tried. The second
    // call reuses 8, which is why only model 2 is listed as applied.
    modele = "model(1,\"c\",\"y\",\"2\",\"+\",\"3\",0,\"1\")\n"
             "model(2,\"bez_warunku\",\"y\",\"2\",\"*\",\"4\",0,\"1\")\n"
             "model(3,\"bez_warunku\",\"y\",\"2\",\"-\",\"4\",0,\"1\")\n";
    EXPECT_EQ(oblicz_kolejno("", {"y", "y"}), (Results{8.0, 8.0}));
    EXPECT_EQ(zastosowane(), (std::vector<std::int32_t>{2}));
}

// A model its explanation refuses (display flag neither 0 nor 1): a polynomial model stays
// applied without a value, a basic one is tried again.
TEST_F(Oblicz, RefusedModelsLeaveTheirInputsRecorded)
{
    // Both models carry display flag 2. The basic model records a=1 and 3, and on the second y it
    // asks nothing more. The polynomial model records its coefficients 1 and 2 and x=5; it is
    // listed as applied, so the second p neither retries it nor asks again.
    modele = "model(1,\"bez_warunku\",\"y\",\"a\",\"+\",\"3\",2,\"1\")\n"
             "model_wielomianowy(4,\"bez_warunku\",\"p\",\"x\",[\"1\",\"2\"],[0,1],2,\"1\")\n";
    EXPECT_EQ(oblicz_kolejno(wartosc("1") + wartosc("5"), {"y", "y", "p", "p"}),
              (Results{std::nullopt, std::nullopt, std::nullopt, std::nullopt}));
    EXPECT_EQ(ustalone(), (Values{"a=1", "3=3", "1=1", "2=2", "x=5"}));
    EXPECT_EQ(zastosowane(), (std::vector<std::int32_t>{4}));
}

TEST_F(Oblicz, LinearAndPolynomialModelsAskTheirInputsInModelOrder)
{
    // Traced: l = 2*10 + 3*100 = 320; w = 1*3^0 + 0*3^5 + 2*3^2 = 19; s = 320 + 19 = 339. The
    // inputs are asked in the order x, y, z, and each coefficient is recorded before the value it
    // multiplies.
    modele = "model_liniowy(1,\"bez_warunku\",\"l\",[\"2\",\"3\"],[\"x\",\"y\"],0,\"1\")\n"
             "model_wielomianowy(2,\"bez_warunku\",\"w\",\"z\",[\"1\",\"0\",\"2\"],[0,5,2],0,\"1\")\n"
             "model_r(3,\"bez_warunku\",\"s\",\"+\",[\"l\",\"w\"],0,\"1\")\n";
    EXPECT_EQ(oblicz_kolejno(wartosc("10") + wartosc("100") + wartosc("3"), {"s"}), (Results{320.0 + 19.0}));
    EXPECT_EQ(wiersze_z(transcript_, "10024 edit"),
              (Values{"    10024 edit \"x\"", "    10024 edit \"y\"", "    10024 edit \"z\""}));
    EXPECT_EQ(ustalone(), (Values{"2=2", "3=3", "x=10", "y=100", "l=320", "1=1", "0=0", "z=3", "w=19", "s=339"}));
    EXPECT_EQ(zastosowane(), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST_F(Oblicz, AnArithmeticErrorNamesTheModel)
{
    // A modulo by 0 throws BladModelu, whose message names model 5 and its result y.
    modele = "model(5,\"bez_warunku\",\"y\",\"1\",\"%\",\"0\",0,\"1\")\n";
    std::string blad;
    uruchom("", [&](kb::Context& ctx) {
        try {
            oblicz(ctx, "y");
        } catch (const BladModelu& e) {
            blad = e.what();
        }
    });
    EXPECT_EQ(blad, "Błąd obliczeń w modelu 5 (wynik y): dzielenie przez zero.\nWnioskowanie zostało przerwane.");
}

// v1 = 0 + 1, v2 = v1 + 1, ... each model computing its input from the one before; stored last
// first, so that the search for the last result goes down the whole chain at once.
std::string lancuch_modeli(int dlugosc)
{
    std::string modele;
    // Counting down stores the last model first. For example, a length of 2 gives model 2 (v2 = v1
    // + 1) and then model 1 (v1 = 0 + 1).
    for (int i = dlugosc; i >= 1; --i) {
        const std::string wejscie = i == 1 ? "0" : "v" + std::to_string(i - 1);
        modele += "model(" + std::to_string(i) + ",\"bez_warunku\",\"v" + std::to_string(i) + "\",\"" + wejscie +
                  "\",\"+\",\"1\",0,\"1\")\n";
    }
    return modele;
}

TEST_F(Oblicz, AChainOfAHundredThousandModelsRunsToItsEnd)
{
    constexpr int kDlugosc = 100000;
    modele = lancuch_modeli(kDlugosc);
    // Each model adds one to a chain starting from 0, so v100000 is 100000 and every model ends up
    // applied.
    EXPECT_EQ(oblicz_kolejno("", {"v" + std::to_string(kDlugosc)}), (Results{double{kDlugosc}}));
    EXPECT_EQ(zastosowane().size(), std::size_t{kDlugosc});
    EXPECT_FALSE(zawiera(transcript_, "zbyt długi")) << transcript_.substr(0, 2000);
    // Once the search finishes, the path of models in progress is left empty.
    EXPECT_TRUE(ctx().db.stan_ladowania.modele_w_toku.droga.empty());
}

// A chain deeper than the stack the search may take is told, once, and gives no value; the rest
// of the program goes on.
TEST_F(Oblicz, AChainTooDeepForTheStackIsToldNotOverflowed)
{
    modele = lancuch_modeli(5000);
    std::optional<double> v;
    transcript_ = uruchom("note \"Uwaga!\"\n", [&](kb::Context& ctx) {
        // Lowers the limit to 256 << 10 = 262144, which the 5000-model chain exceeds.
        ctx.db.stan_ladowania.modele_w_toku.najwiekszy_stos = std::size_t{256} << 10;
        v = oblicz(ctx, "v5000");
    });
    EXPECT_FALSE(v.has_value());
    const Values noty = wiersze_z(transcript_, "note \"Uwaga!\"");
    // The script supplies one note, and exactly one is shown.
    ASSERT_EQ(noty.size(), 1u) << transcript_.substr(0, 2000);
    EXPECT_TRUE(zawiera(noty[0], "\"Łańcuch modeli prowadzący do v")) << noty[0];
    EXPECT_TRUE(zawiera(noty[0], " jest zbyt długi, by go obliczyć.\"")) << noty[0];
    EXPECT_TRUE(zawiera(raport(), "jest zbyt długi, by go obliczyć: ta droga nie daje odpowiedzi."));
    EXPECT_TRUE(ctx().db.stan_ladowania.modele_w_toku.droga.empty());
}

// A cycle of a hundred models: its path names the first and the last twenty and counts the rest.
TEST_F(Oblicz, ALongCycleIsNamedByItsEnds)
{
    constexpr int kDlugosc = 100;
    // Each vi takes v(i mod 100 + 1) as input, so v100 leads back to v1 and the models close a
    // cycle.
    auto nazwa = [](int i) { return "model " + std::to_string(i) + " (v" + std::to_string(i) + ")"; };
    for (int i = 1; i <= kDlugosc; ++i)
        modele += "model(" + std::to_string(i) + ",\"bez_warunku\",\"v" + std::to_string(i) + "\",\"v" +
                  std::to_string(i % kDlugosc + 1) + "\",\"+\",\"1\",0,\"1\")\n";
    EXPECT_EQ(oblicz_kolejno("", {"v1"}), (Results{std::nullopt}));
    std::string droga;
    for (int i = 1; i <= 20; ++i) droga += nazwa(i) + " -> ";
    // The path has 100 links: 20 are named at the front, 19 at the end (82 to 100), and 100 - 20 -
    // 19 = 61 are counted as skipped.
    droga += "… (pominiętych ogniw: 61)";
    for (int i = 82; i <= kDlugosc; ++i) droga += " -> " + nazwa(i);
    droga += " -> " + nazwa(1);
    EXPECT_EQ(ctx().db.stan_ladowania.cykle_oceny.all(), (facts::SList{droga}));
}

TEST(OdwracanieR, Reverses)
{
    // An empty input gives an empty result.
    EXPECT_EQ(odwracanie_r({1, 2, 3}), (std::vector<double>{3, 2, 1}));
    EXPECT_TRUE(odwracanie_r({}).empty());
}

}  // namespace
}  // namespace inference
