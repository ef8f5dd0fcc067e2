// The questions of inference as the user meets them: the CF question of an askable condition in
// its three forms, the answer tests, the questioning of the other members of an exact or an
// uncertain constraint, and what each sequence of answers leaves recorded.
#include <gtest/gtest.h>

#include "inference/pozostale.h"
#include "inference/pytaj.h"
#include "inference/pytanie_cf.h"
#include "inference/wykluczajace.h"
#include "inference_run.h"

namespace inference {
namespace {

using Records = std::vector<std::string>;

// The user's side of one CF dialog: types the text and presses "&OK".
std::string odpowiedz(const std::string& tekst)
{
    // Types the text into field 10005 of dialog 10003 and presses button 1.
    return "dialog 10003\n set 10005 \"" + tekst + "\"\n press 1\n";
}
// The same after the note that introduces an exact or uncertain question.
std::string po_nocie(const std::string& tekst) { return "note \"Uwaga!\"\n" + odpowiedz(tekst); }
// The CF dialog is closed without an answer.
const std::string kZamkniety = "dialog 10003\n close\n";

class Pytania : public test::InferenceRun {
protected:
    Pytania() : InferenceRun("mała") {}
    // Clears the report, calls pytaj once in a fresh run and returns its optional CF. The
    // transcript is kept for dialog checks.
    std::optional<double> zapytaj(const std::string& kroki, const std::string& warunek)
    {
        std::optional<double> cf;
        transcript_ = uruchom(kroki, [&](kb::Context& ctx) {
            kb::kasowanie_tekst_raportu(ctx);
            cf = pytaj(ctx, warunek);
        });
        return cf;
    }
    std::string transcript_;
};

TEST_F(Pytania, RecordedConditionIsNotAsked)
{
    std::optional<double> znany;
    const std::string t = uruchom("", [&](kb::Context& ctx) {
        // a is given two records; pytaj returns the first, 0.7, without opening any dialog.
        kb::dodaj_wypadkowa(ctx, "a", 0.7);
        kb::dodaj_wypadkowa(ctx, "a", 0.2);
        znany = pytaj(ctx, "a");
    });
    EXPECT_EQ(znany, 0.7);
    EXPECT_EQ(t, "");
}

TEST_F(Pytania, ExactMemberTakesOnlyMinusOneOrOne)
{
    dokladne = "ograniczenie(1,[\"a\",\"b\"])\n";
    struct Case {
        std::string kroki;
        std::optional<double> cf;
        std::string linia;  // the acceptance line, or the rejection, after the question
    };
    // Answers are echoed in the report exactly as typed ("-1.0", " 1 "). An out-of-range "2"
    // brings a note and the question again, and "abc" is asked again without a further note. A
    // "0.5" is within [-1,1] but is neither -1 nor 1, so it gets the rejection line, nullopt and
    // no further question. Closing gives nullopt and no line at all.
    const std::vector<Case> cases = {
        {po_nocie("1"), 1.0, "   CF(a) = 1\n\n"},
        {po_nocie("-1.0"), -1.0, "   CF(a) = -1.0\n\n"},
        {po_nocie(" 1 "), 1.0, "   CF(a) =  1 \n\n"},
        // Not a number in range: asked again.
        {po_nocie("2") + "note \"Note\"\n" + odpowiedz("abc") + odpowiedz("1"), 1.0,
         "     Źle! Musi być -1 = CF  lub CF = 1 ! \n   CF(a) = 1\n\n"},
        // In range but not -1 or 1: rejected, and no other question.
        {po_nocie("0.5") + "note \"Note\"\n", std::nullopt, "     Źle! Musi być -1 = CF  lub CF = 1 ! \n"},
        {"note \"Uwaga!\"\n" + kZamkniety, std::nullopt, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(zapytaj(c.kroki, "a"), c.cf) << c.kroki;
        EXPECT_TRUE(zawiera(raport(), "Warunek: \n   a\njest w bazie ograniczeń dokładnej.\n"
                                      "Określ CF warunku równe -1.0 lub 1.0.\n" +
                                          c.linia))
            << raport();
    }
    // The note wording differs from the report's, down to its spacing ("-1.0  lub  1.0").
    EXPECT_TRUE(zawiera(transcript_, "note \"Uwaga!\": \"Warunek\\n   a\\n jest w bazie ograniczeń dokładnej.\\n "
                                     "Określ CF warunku równe -1.0  lub  1.0.\"\n"))
        << transcript_;
}

TEST_F(Pytania, ConditionOfTwoExactConstraintsIsAskedOncePerConstraint)
{
    dokladne = "ograniczenie(1,[\"a\",\"b\"])\nograniczenie(2,[\"c\",\"a\"])\n";
    // a belongs to two exact constraints, and each one introduces its question with its own note.
    // The first answer, 0.5, is rejected; the second, -1, is taken. Only b, the other member of
    // constraint 1, is completed (to 1); c is left unrecorded.
    EXPECT_EQ(zapytaj(po_nocie("0.5") + "note \"Note\"\n" + po_nocie("-1"), "a"), -1.0);
    EXPECT_EQ(wypadkowe(), (Records{"a=-1", "na=1", "b=1", "nb=-1"}));
}

TEST_F(Pytania, UncertainMemberAskedAgainOutsideTheRange)
{
    niepewne = "ograniczenie_n(1,[\"a\",\"b\"])\n";
    // With two uncertain members, b receives -0.3, the opposite of a, and each name is paired with
    // its negation.
    EXPECT_EQ(zapytaj(po_nocie("2") + "note \"Note\"\n" + odpowiedz("0.3"), "a"), 0.3);
    EXPECT_EQ(raport(), "Warunek: \n   a\njest w bazie ograniczeń niepewnej.\nOkreśl CF warunku  z przedziału [-1,1].\n"
                        "     Źle! Musi być -1 <= CF <= 1 ! \n   CF(a) = 0.3\n\n");
    EXPECT_TRUE(zawiera(transcript_, "note \"Uwaga!\": \"Warunek\\n   a\\n jest w bazie ograniczeń niepewnej.\\n "
                                     "Określ CF warunku z przedziału [-1,1]\"\n"))
        << transcript_;
    EXPECT_EQ(wypadkowe(), (Records{"a=0.3", "na=-0.3", "b=-0.3", "nb=0.3"}));
}

TEST_F(Pytania, FreeQuestionLeavesItsHeadingPending)
{
    // NAN, then "0,5", is refused, and only the first refusal brings a note; 0.25 is then
    // accepted. The heading stays in tytul, while the CF name and value stores end up empty.
    EXPECT_EQ(zapytaj(odpowiedz("NAN") + "note \"Note\"\n" + odpowiedz("0,5") + odpowiedz("0.25"), "a"), 0.25);
    EXPECT_EQ(raport(), "Zadeklaruj CF warunku \n   a\nz przedziału [-1, 1]\n     Źle! Musi być -1 <= CF <= 1 ! \n"
                        "   CF(a) = 0.25\n\n");
    EXPECT_EQ(ctx().db.dane.tytul.all(), (facts::SList{"Zadeklaruj CF warunku a z przedziału [-1, 1]"}));
    EXPECT_TRUE(ctx().db.dane.dane_cf_nazwa.empty());
    EXPECT_TRUE(ctx().db.dane.dane_cf_wartosc.empty());
    EXPECT_EQ(wypadkowe(), (Records{"a=0.25", "na=-0.25"}));
    // No answer: nothing is recorded, and the next question shows its own name.
    EXPECT_EQ(zapytaj(kZamkniety, "a"), std::nullopt);
    EXPECT_TRUE(wypadkowe().empty());
}

// Both constraint bases loaded, neither holding the condition: the free answer is recorded.
TEST_F(Pytania, FreeAnswerIsRecordedWithEmptyConstraintBasesLoaded)
{
    // Both bases are marked as loaded but hold no constraints, so the free form is used.
    dokladna_zaladowana = niepewna_zaladowana = true;
    EXPECT_EQ(zapytaj(odpowiedz("0.3"), "a"), 0.3);
    EXPECT_EQ(wypadkowe(), (Records{"a=0.3", "na=-0.3"}));
}

// A negated member of a constraint is asked in the constraint's form under its positive name;
// the negation takes the opposite value.
TEST_F(Pytania, NegatedMemberOfAConstraintIsAskedUnderItsPositiveName)
{
    dokladne = "ograniczenie(1,[\"a\",\"b\"])\n";
    // The dialog edits "a"; the answer -1 for a makes na = 1, which is what the call returns.
    EXPECT_EQ(zapytaj(po_nocie("-1"), "na"), 1.0);
    EXPECT_TRUE(zawiera(transcript_, "    10007 edit \"a\"\n")) << transcript_;
    EXPECT_EQ(wypadkowe(), (Records{"a=-1", "na=1", "b=1", "nb=-1"}));
    // Settled under one name, it is settled under the other.
    std::optional<double> drugi;
    uruchom("", [&](kb::Context& ctx) {
        kb::dodaj_wypadkowa(ctx, "x", 0.4);
        // nx is answered from the record of x as -0.4, with no question.
        drugi = pytaj(ctx, "nx");
    });
    EXPECT_EQ(drugi, -0.4);
}

TEST_F(Pytania, DeklarujNiepewnyRecordsWhatComesInRange)
{
    struct Case {
        std::string kroki;
        bool wynik;
        Records po;
    };
    const std::vector<Case> cases = {
        {odpowiedz("5") + "note \"Note\"\n" + odpowiedz("abc") + odpowiedz("-0.5"), true, {"a=-0.5", "na=0.5"}},
        {kZamkniety, false, {}},
    };
    for (const Case& c : cases) {
        // wynik starts out as the opposite of the expected value, so a call that never assigns it
        // fails the check.
        bool wynik = !c.wynik;
        uruchom(c.kroki, [&](kb::Context& ctx) {
            kb::kasowanie_tekst_raportu(ctx);
            wynik = deklaruj_niepewny(ctx, "a");
        });
        EXPECT_EQ(wynik, c.wynik);
        EXPECT_EQ(wypadkowe(), c.po);
    }
    // The report carries the range text as written, "[1,-1]".
    EXPECT_TRUE(zawiera(raport(), " Dla warunków z bazy ograniczeń niepewnych CF mieści się w przedziale[1,-1]"));
}

TEST(CfTests, BoundsAndOnlyFiniteNumbers)
{
    struct Case {
        double cf;
        bool jeden, zakres;
    };
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    const std::vector<Case> cases = {
        {1.0, true, true},    {-1.0, true, true},     {0.5, false, true}, {-1.0001, false, false},
        {1.0001, false, false}, {nan, false, false},  {inf, false, false},
    };
    // Each case gets a fresh headless UI whose script offers two notes, so the checks that fail
    // have notes to show. NaN and infinity fail both tests, and kontrola_cf agrees with
    // testuj_cf_warunku_1 in every case.
    platform::headless::HeadlessOptions options;
    for (const Case& c : cases) {
        platform::headless::HeadlessToolkit ui(platform::headless::Script::parse("note\nnote\n"), options);
        kb::Context ctx(ui);
        EXPECT_EQ(testuj_cf_warunku_1(ctx, "a", c.cf), c.jeden) << c.cf;
        EXPECT_EQ(testuj_cf_warunku(ctx, "a", c.cf), c.zakres) << c.cf;
        EXPECT_EQ(kontrola_cf(ctx, "a", c.cf), c.jeden) << c.cf;
    }
}

// The exact questioning: one of the remaining members must be 1; they are asked from the last
// to the first until one is.
class DokladnePytanie : public Pytania {
protected:
    void SetUp() override
    {
        Pytania::SetUp();
        // This is set after the base SetUp, so every test in this fixture starts with the
        // four-member exact constraint.
        dokladne = "ograniczenie(1,[\"a\",\"b\",\"c\",\"d\"])\n";
    }
    bool minus_jeden_dla_a(const std::string& kroki)
    {
        bool wynik = false;
        // First presses button 1 on dialog 10026, then plays the given steps while recording a =
        // -1.
        transcript_ = uruchom("dialog 10026\n press 1\n" + kroki, [&](kb::Context& ctx) {
            kb::kasowanie_tekst_raportu(ctx);
            wynik = pamietaj(ctx, "a", -1.0);
        });
        return wynik;
    }
};

TEST_F(DokladnePytanie, AskedUntilOneMemberIsOne)
{
    // d is asked first and answered -1, then c answered 1. b is then set to -1 without a question,
    // as only d and c are edited.
    EXPECT_TRUE(minus_jeden_dla_a(odpowiedz("-1") + odpowiedz("1")));
    EXPECT_EQ(wypadkowe(), (Records{"a=-1", "na=1", "d=-1", "nd=1", "c=1", "nc=-1", "b=-1", "nb=1"}));
    EXPECT_EQ(wiersze_z(transcript_, "10007 edit"), (Records{"    10007 edit \"d\"", "    10007 edit \"c\""}));
    // The window lists the members to ask last first, the dialog all of them in order.
    EXPECT_TRUE(zawiera(transcript_, "aux: Pozostałe warunki wykluczające się są następujące:\naux:    d\naux:    c\n"
                                     "aux:    b\n"))
        << transcript_;
    EXPECT_TRUE(zawiera(transcript_,
                        "    10022 edit \"CF warunków wykluczających bazy ograniczeń dokładnych\"\n"
                        "    10027 list [\"Warunek(CF)\", \"    a(-1)\", \"jest w liście warunków wykluczających się \", "
                        "\"bazy ograniczeń dokładnych. \", \"Pozostałe warunki wykluczające się są następujące:\", "
                        "\"    b\", \"    c\", \"    d\", \"i jeden z nich musi mieć CF=1, a pozostałe CF=-1. \"]\n"))
        << transcript_;
    EXPECT_EQ(raport(), "Warunek(CF): \n    a(-1)\njest w liście warunków wykluczających się bazy ograniczeń dokładnych.\n"
                        "Pozostałe warunki wykluczające się są następujące:\n"
                        "Jeden z z pozostałych warunków musi mieć CF=1, a pozostałe CF=-1. \n"
                        "Zadeklaruj wartości CF tych warunków. \n"
                        "Dla warunków z bazy ograniczeń dokładnych CF =1 lub -1\n\n    CF(d) = -1\n\n"
                        "Dla warunków z bazy ograniczeń dokładnych CF =1 lub -1\n\n    CF(c) = 1\n\n");
    // Once the questioning ends, lista_bez_warunku is left empty.
    EXPECT_TRUE(ctx().db.stan_ladowania.lista_bez_warunku.empty());
}

TEST_F(DokladnePytanie, FailsWhenNoMemberEndsAtOne)
{
    struct Case {
        std::string kroki;
        Records po;
    };
    // If all three are answered -1, all are recorded but the call fails. An answer of 0.5 stops
    // the questioning after d, recording nothing for it. Closing stops it as well. "abc" and 7 are
    // asked again before d=1, after which c and b get -1 and only this last case succeeds.
    const std::vector<Case> cases = {
        {odpowiedz("-1") + odpowiedz("-1") + odpowiedz("-1"),
         {"a=-1", "na=1", "d=-1", "nd=1", "c=-1", "nc=1", "b=-1", "nb=1"}},
        {odpowiedz("0.5"), {"a=-1", "na=1"}},  // not -1 or 1: c and b are not asked
        {kZamkniety, {"a=-1", "na=1"}},
        // Not a number, or out of range: asked again.
        {odpowiedz("abc") + odpowiedz("7") + odpowiedz("1"), {"a=-1", "na=1", "d=1", "nd=-1", "c=-1", "nc=1", "b=-1", "nb=1"}},
    };
    for (std::size_t i = 0; i < cases.size(); ++i) {
        EXPECT_EQ(minus_jeden_dla_a(cases[i].kroki), i == 3) << i;
        EXPECT_EQ(wypadkowe(), cases[i].po) << i;
    }
    // The rejection text comes from the 0.5 case.
    EXPECT_TRUE(zawiera(raport(), "Źle! Warunki z listy warunków wzajemnie się wykluczających\n"
                                  "z ograniczenia w bazie ograniczeń dokładnych mogą mieć wyłącznie\n"
                                  "wartości CF równe 1 lub -1.\n"))
        << raport();
}

TEST_F(DokladnePytanie, APairCompletedOnTheWayEndsTheQuestioning)
{
    dokladne = "ograniczenie(1,[\"a\",\"b\",\"c\"])\nograniczenie(2,[\"b\",\"c\"])\n";
    // a=-1 leaves b and c in constraint 1, and c is asked first, answered -1. Constraint 2 then
    // forces b to 1 and the questioning stops, so b is never asked.
    EXPECT_TRUE(minus_jeden_dla_a(odpowiedz("-1")));
    EXPECT_EQ(wypadkowe(), (Records{"a=-1", "na=1", "c=-1", "nc=1", "b=1", "nb=-1"}));
    EXPECT_EQ(wiersze_z(transcript_, "10007 edit"), (Records{"    10007 edit \"c\""}));
}

TEST_F(Pytania, UncertainQuestioningShowsTheKnownMembersThenAsksTheOthersOnce)
{
    niepewne = "ograniczenie_n(1,[\"a\",\"b\",\"c\"])\n";
    bool wynik = false;
    // The two 10026 windows come first: the known members, then the ones still to ask. After them,
    // b and c are each asked once, and both answered -0.5.
    const std::string t = uruchom("dialog 10026\n press 1\ndialog 10026\n press 1\n" + odpowiedz("-0.5") +
                                      odpowiedz("-0.5"),
                                  [&](kb::Context& ctx) { wynik = pamietaj(ctx, "a", 0.3); });
    EXPECT_TRUE(wynik);
    EXPECT_EQ(wypadkowe(), (Records{"a=0.3", "na=-0.3", "b=-0.5", "nb=0.5", "c=-0.5", "nc=0.5"}));
    EXPECT_TRUE(zawiera(t, "    10022 edit \"Wartości CF dla warunków dopytywalnych z bazy ograniczeń niepewnych\"\n"
                           "    10027 list [\"Zadeklarowano wartości CF dla następujących warunków dopytywalnych\", "
                           "\"z bazy ograniczeń niepewnych:\", \"    a(0.3)\"]\n"))
        << t;
    EXPECT_TRUE(zawiera(t, "    10022 edit \"CF warunków wykluczających się bazy ograniczeń niepewnych\"\n"
                           "    10027 list [\"Pozostałe warunki niepewnie wykluczające się są następujące:\", \"    b\", "
                           "\"    c\", \"Deklarując wartości CF tych warunków pamiętaj, że\", \"przynajmniej jeden z "
                           "pośród wszystkich wykluczających się warunków musi mieć CF>0 \"]\n"))
        << t;
    EXPECT_EQ(wiersze_z(t, "10007 edit"), (Records{"    10007 edit \"b\"", "    10007 edit \"c\""}));
}

TEST_F(Pytania, RemainingMembersHelpers)
{
    uruchom("", [](kb::Context& ctx) {
        kb::dodaj_wypadkowa(ctx, "c", 1.0);
        // From [b, c, d, b], with c recorded, the result is [d, b]: c is dropped, b appears once
        // and d comes first.
        EXPECT_EQ(usun_warunki_o_znanym_cf(ctx, {"b", "c", "d", "b"}), (facts::SList{"d", "b"}));
    });
    // Setting over [b, c, d] where b holds 1 and c -1: each keeps its one CF (its negation
    // completed), d alone gets -1.
    uruchom("", [](kb::Context& ctx) {
        ctx.db.stan_ladowania.lista_bez_warunku.add_last({"b", "c", "d"});
        kb::dodaj_wypadkowa(ctx, "b", 1.0);
        kb::dodaj_wypadkowa(ctx, "c", -1.0);
        // With the CF -1, b and c keep the values already recorded, their negations are completed,
        // and d gets -1. A CF of 0.5 fails and adds no record.
        EXPECT_TRUE(pamietaj_warunki_pozostale(ctx, "a", -1.0));
        EXPECT_FALSE(pamietaj_warunki_pozostale(ctx, "a", 0.5));
    });
    EXPECT_EQ(wypadkowe(), (Records{"b=1", "c=-1", "nb=-1", "nc=1", "d=-1", "nd=1"}));
}

}  // namespace
}  // namespace inference
