// The rule-base load and its frame: what a load leaves behind when it is cancelled, refused or
// stopped by a read error (nothing of the file, no markers), what it forgets of the previous
// knowledge base, the per-base duplicate flag, and the small pure rules of its checks.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <string>

#include "../kb/kb_harness.h"
#include "diagnostics/testy_ladowania_regul.h"
#include "kb/baza_regul.h"
#include "kb/wyroznik.h"
#include "load/baza_regul_ladowanie.h"
#include "load/cf_regul.h"
#include "load/kasowanie.h"
#include "load/ladowanie.h"
#include "load/numery.h"
#include "load/pojedyncze.h"
#include "load/raport_bledu.h"

namespace {

using load::LoadResult;

// A fixture for rule-base loads run through the harness: a test hands start() the scripted
// answers, seeds the store through ctx().db, runs the code, and reads the shown lines back through
// transcript(), aux() and lines_after().
class LadowanieRegulTest : public kb::testing::KbHarness {
protected:
    // Runs the rule-base load with the user's answers.
    LoadResult laduj(const std::string& script)
    {
        // start() comes first so the answers are in place when the open dialog and the notes
        // appear; the result is assigned inside the lambda, so LoadResult must be
        // default-constructible and assignable.
        start(script);
        LoadResult wynik;
        in_main_window([&] { wynik = load::laduj_baze_regul(ctx()); });
        return wynik;
    }
    // A rule base in memory as a successful load leaves it.
    void zaladowana_baza(const std::string& nazwa)
    {
        // One rule numbered 1 with CF 0.5: the in-memory base that cancelled or refused loads must
        // leave alone and that a new load must forget.
        load(ctx().db.baza_regul, "reguła(1,\"w\",[\"a\",\"b\"],1,\"0.5\")\n");
        ctx().db.stan.nazwa_re.add_first(nazwa);
        ctx().db.stan.nazwa_re_pelna.add_last(path(nazwa));
        // The mark is dereferenced without a check, so only names that yield one, such as
        // "REzoo.BQZ" or "REstara.BQZ", may be passed.
        ctx().db.stan.wyroznik.add_last(*kb::wyznacz_wyroznik(nazwa));
    }
    // True when both the jestem_tu and blad fact lists are empty; the load tests expect this after
    // successes, refusals and cancellations alike.
    bool znaczniki_usuniete()
    {
        return ctx().db.stan.jestem_tu.empty() && ctx().db.stan.blad.empty();
    }
    // Three "Wybierz" questions answered "Nie"; a load that passes its checks asks them after the
    // result note, so the scripts of successful loads end with this text.
    static constexpr const char* kNieNieNie =
        "message \"Wybierz\" -> Nie\nmessage \"Wybierz\" -> Nie\nmessage \"Wybierz\" -> Nie\n";
};

// poprawny_cf takes the text of a real from -1 to 1 and accepts a sign, a dot with no digits on
// one side, an exponent and surrounding spaces. It refuses a decimal comma, a leading tab,
// trailing characters, NaN or infinity, a value out of range such as "5." or "1.01", and an
// exponent that overflows a double, such as "1e400".
TEST(CfText, ValidAndInvalidTexts)
{
    for (const char* dobry : {"1", "-1", "1.0", "1.", "+1", ".5", "1e0", "-0", " 0.5 ", "1E"})
        EXPECT_TRUE(load::poprawny_cf(dobry)) << dobry;
    for (const char* zly : {"5.", "1.01", "-1.0001", "0,5", "abc", "1.2.3", "0.5x", "1 0", "", "\t0.5",
                            "NAN", "inf", "-INF", "1e400", "-1e999"})
        EXPECT_FALSE(load::poprawny_cf(zly)) << zly;
}

TEST(DuplicateNumbers, FirstRepeatedByFirstOccurrence)
{
    using facts::IList;
    // The result is the repeated value that first appears earliest, not the one whose repeat comes
    // first: in {5,3,3,5} the 3 repeats at index 2, before the 5 repeats at index 3, yet 5 stands
    // at index 0 and is returned.
    EXPECT_EQ(load::pierwszy_powtorzony(IList{5, 3, 3, 5}), 5);
    EXPECT_EQ(load::pierwszy_powtorzony(IList{1, 3, 2, 3}), 3);
    EXPECT_EQ(load::pierwszy_powtorzony(IList{6, 1, 9, 6, 1, 1}), 6);  // not the least repeated value
    // Values equal in magnitude but opposite in sign are different numbers.
    EXPECT_EQ(load::pierwszy_powtorzony(IList{3, -3, 7}), std::nullopt);
    // An empty list or a one-element list has nothing to repeat.
    EXPECT_EQ(load::pierwszy_powtorzony(IList{}), std::nullopt);
    EXPECT_EQ(load::pierwszy_powtorzony(IList{4}), std::nullopt);
    // Rising numbers, as most bases have them, and rising ones with one repeat
    EXPECT_EQ(load::pierwszy_powtorzony(IList{1, 2, 3, 10}), std::nullopt);
    EXPECT_EQ(load::pierwszy_powtorzony(IList{1, 2, 3, 3}), 3);
    EXPECT_EQ(load::pierwszy_powtorzony(IList{1, 2, 3, 2}), 2);
    // Numbers far apart, down to the ends of their type
    EXPECT_EQ(load::pierwszy_powtorzony(IList{1000000, 7, -1000000, 7, 1000000}), 1000000);
    // The extreme values of a 32-bit int are compared like any others; INT32_MIN is the only
    // repeat here.
    EXPECT_EQ(load::pierwszy_powtorzony(IList{INT32_MAX, INT32_MIN, 0, INT32_MIN}), INT32_MIN);
    EXPECT_EQ(load::pierwszy_powtorzony(IList{INT32_MAX, INT32_MIN}), std::nullopt);
}

TEST(DuplicateNumbers, LongListsCloseTogetherOrSpreadOut)
{
    using facts::IList;
    // A long list numbered backwards with one value twice, the numbers close together and spread
    // out over a range many times the list's length.
    for (const std::int32_t krok : {1, 3, 1000}) {
        IList lista;
        // Index i holds (5000 - i) * krok, so with krok 1000 the values run from 5000000 down to
        // 1000, still within int32.
        for (std::int32_t n = 5000; n >= 1; --n) lista.push_back(n * krok);
        EXPECT_EQ(load::pierwszy_powtorzony(lista), std::nullopt) << krok;
        // 4000 * krok first stands at index 1000, so appending a second copy makes it the only
        // repeat.
        lista.push_back(4000 * krok);
        EXPECT_EQ(load::pierwszy_powtorzony(lista), 4000 * krok) << krok;
        // The copy goes to index 100, while the first 17 * krok moves to index 4984 and 4000 *
        // krok to index 1001, so 17 * krok now appears earliest and is returned.
        lista.insert(lista.begin() + 100, 17 * krok);  // a repeated value standing earlier
        EXPECT_EQ(load::pierwszy_powtorzony(lista), 17 * krok) << krok;
    }
}

// The kind names are built from the extension alone, matched in any letter case; a text with more
// before the dot, such as "-2.BQZ", or another extension, such as ".TXT", yields no name.
TEST(DiagnosisKindNames, FromTheExtensionInCapitals)
{
    EXPECT_EQ(diagnostics::nazwa_sprzecznosci_1(".BQZ"), "SQZ1");
    EXPECT_EQ(diagnostics::nazwa_sprzecznosci_1(".bqz"), "SQZ1");
    EXPECT_EQ(diagnostics::nazwa_nadmiaru_p(".Bqz"), "NQZ1");
    EXPECT_EQ(diagnostics::nazwa_sprzecznosci_1("-2.BQZ"), std::nullopt);
    EXPECT_EQ(diagnostics::nazwa_nadmiaru_p(".TXT"), std::nullopt);
}

// pamietaj_wyroznik_nazwy drops the folder, the two leading letters, a "-2" before the extension
// and the extension itself; the mark keeps its letters as written, Polish ones included, and the
// extension keeps its case.
TEST_F(LadowanieRegulTest, MarkAndExtensionOfTheFileName)
{
    struct Przypadek {
        const char* plik;
        const char* wyroznik;
        const char* rozszerzenie;
    };
    for (const Przypadek& p : {Przypadek{"/x/REzoo.BQZ", "zoo", ".BQZ"}, Przypadek{"REzoo-2.BQZ", "zoo", ".BQZ"},
                               Przypadek{"REżaba.bqz", "żaba", ".bqz"}, Przypadek{"RE12.BQZ", "12", ".BQZ"}}) {
        start("");
        // ASSERT stops the case when the name is refused, so first() is read only after a mark was
        // stored.
        ASSERT_TRUE(load::pamietaj_wyroznik_nazwy(ctx(), p.plik)) << p.plik;
        EXPECT_EQ(ctx().db.stan.wyroznik.first(), p.wyroznik) << p.plik;
        EXPECT_EQ(ctx().db.stan_ladowania.rozszerzenie.first(), p.rozszerzenie) << p.plik;
    }
    // A one-letter name is refused.
    EXPECT_FALSE(load::pamietaj_wyroznik_nazwy(ctx(), "R"));
}

// korespondencja compares the mark of a model-base name with that of the loaded rule base,
// ignoring the folder, the extension and the two leading letters but not the mark's case; each
// mismatch shows one "Uwaga błąd!" note, so the script holds exactly two.
TEST_F(LadowanieRegulTest, CorrespondenceComparesTheMarksOnly)
{
    start("note \"Uwaga błąd!\"\nnote \"Uwaga błąd!\"\n");
    EXPECT_TRUE(load::korespondencja(ctx(), "MOinny.BQZ"));  // no rule base loaded: no test
    zaladowana_baza("REzoo.BQZ");
    EXPECT_TRUE(load::korespondencja(ctx(), path("MOzoo.BQZ")));
    EXPECT_TRUE(load::korespondencja(ctx(), "MOzoo.TXT"));
    EXPECT_TRUE(load::korespondencja(ctx(), "DŹzoo.BQZ"));
    in_main_window([&] {
        EXPECT_FALSE(load::korespondencja(ctx(), "MOZoo.BQZ"));
        EXPECT_FALSE(load::korespondencja(ctx(), "MOzoo2.BQZ"));
    });
    EXPECT_EQ(lines_after("note \"Uwaga błąd!\":").size(), 2u);
}

// A read error drops the whole file: the first rule in each file is well formed, yet no rule, fact
// or name is left, and the markers are cleared.
TEST_F(LadowanieRegulTest, ReadErrorLeavesNothingOfTheFileAndNoMarkers)
{
    write_file("REzle.BQZ", "reguła(1,\"w\",[\"a\"],1,\"0.5\")\nfakt(\"a\",\"1\")\nregula(2,\"w\",[\"b\"],1,\"1\")\n");
    // This file's error goes through two notes, "Obsługa błędu" and then "Błąd", while the
    // blank-line file below gets only "Błąd".
    EXPECT_EQ(laduj("open -> REzle.BQZ\nnote \"Obsługa błędu\"\nnote \"Błąd\"\n"), LoadResult::refused());
    EXPECT_TRUE(ctx().db.baza_regul.regula.empty());
    EXPECT_TRUE(ctx().db.baza_regul.fakt.empty());
    EXPECT_TRUE(ctx().db.stan.nazwa_re.empty());
    EXPECT_TRUE(znaczniki_usuniete());

    // An empty line between two valid rules is itself enough to refuse the file.
    write_file("REpusta.BQZ", "reguła(1,\"w\",[\"a\"],1,\"0.5\")\n\nreguła(2,\"w\",[\"b\"],1,\"1\")\n");
    EXPECT_EQ(laduj("open -> REpusta.BQZ\nnote \"Błąd\"\n"), LoadResult::refused());
    EXPECT_TRUE(ctx().db.baza_regul.regula.empty());
    EXPECT_TRUE(znaczniki_usuniete());
}

// A cancelled dialog, a mark that names no folder ("."), and a file without the ".BQZ"
// extension (which the diagnoses could not name): nothing is read or forgotten, and the menu
// changes no item.
TEST_F(LadowanieRegulTest, CancelledOrRefusedFileKeepsTheLoadedBase)
{
    // The files must exist for the dialog to pick them; they are empty because no case here is
    // expected to read them.
    for (const char* name : {"RE.BQZ", "REzoo.txt", "REzoo", "REzoo.BQZ.bak"}) write_file(name, "");
    struct Case {
        const char* script;
        const char* why;  // the refusal's reason in its note; nullptr when nothing is shown
    };
    const Case cases[] = {
        {"open -> cancel\n", nullptr},
        {"open -> RE.BQZ\nnote \"Uwaga błąd!\"\n",
         "nie ma po dwóch pierwszych znakach wyróżnika, który może nazywać\\nkartoteki rad, grafiki i dźwięków"},
        {"open -> REzoo.txt\nnote \"Uwaga błąd!\"\n", "nie ma rozszerzenia .BQZ, bez którego bazy nie można diagnozować"},
        {"open -> REzoo\nnote \"Uwaga błąd!\"\n", "nie ma rozszerzenia .BQZ"},
        {"open -> REzoo.BQZ.bak\nnote \"Uwaga błąd!\"\n", "nie ma rozszerzenia .BQZ"},
    };
    // Each case restarts the script and seeds the loaded base REzoo.BQZ, then expects
    // nothing_chosen with that base, its name and the cleared markers as before.
    for (const Case& c : cases) {
        start(c.script);
        zaladowana_baza("REzoo.BQZ");
        LoadResult wynik;
        in_main_window([&] { wynik = load::laduj_baze_regul(ctx()); });
        EXPECT_EQ(wynik, LoadResult::nothing_chosen()) << c.script;
        EXPECT_EQ(ctx().db.baza_regul.regula.size(), 1u) << c.script;
        EXPECT_EQ(ctx().db.stan.nazwa_re.first(), "REzoo.BQZ") << c.script;
        EXPECT_TRUE(znaczniki_usuniete());
        // A "menu greyed" line would mean the load changed a menu item, which no case here may do.
        EXPECT_EQ(transcript().find("menu greyed"), std::string::npos) << transcript();
        // A cancel shows no note, so it has no reason to look for; each refusal note ends with the
        // phrase checked below.
        if (c.why) {
            EXPECT_NE(transcript().find(c.why), std::string::npos) << transcript();
            EXPECT_NE(transcript().find("dlatego baza nie zostanie załadowana.\""), std::string::npos) << transcript();
        }
    }
}

// The extension is taken in any letter case.
TEST_F(LadowanieRegulTest, AnyLetterCaseOfTheExtensionLoads)
{
    // The lower-case ".bqz" passes the extension check, and the result names the file as written.
    write_file("REmala.bqz", "reguła(1,\"v\",[\"c\",\"d\"],1,\"0.5\")\n");
    start(std::string("open -> REmala.bqz\nnote \"Wynik ładowania bazy reguł\"\n") + kNieNieNie);
    LoadResult wynik;
    in_main_window([&] { wynik = load::laduj_baze_regul(ctx()); });
    EXPECT_EQ(wynik, LoadResult::loaded(path("REmala.bqz")));
}

TEST_F(LadowanieRegulTest, NewRuleBaseForgetsTheWholePreviousKnowledgeBase)
{
    write_file("REnowa.BQZ", "reguła(1,\"v\",[\"c\",\"d\"],1,\"0.5\")\n");
    start(std::string("open -> REnowa.BQZ\nnote \"Wynik ładowania bazy reguł\"\n") + kNieNieNie);
    // Seeds the old base plus one fact in each of many stores; after the load every one of them is
    // empty, and only facts derived from the new file remain.
    zaladowana_baza("REstara.BQZ");
    ctx().db.baza_regul.regula_dysjunktywna.add_last("w");
    ctx().db.baza_grafiki.ngrafika.add_last({1, "x.bmp"});
    ctx().db.wyniki_diagnoz.sprzecznosc_mr.add_last("TAK");
    ctx().db.stan.lista_argumentow_modeli.add_last({"x"});
    ctx().db.stan.nazwa_mo_pelna.add_last("/x/MOstara.BQZ");
    ctx().db.baza_ograniczen.ograniczenie.add_last({1, {"a", "b"}});
    ctx().db.stan_ladowania.prbd.add_last({1, "w", 0.5});
    LoadResult wynik;
    in_main_window([&] { wynik = load::laduj_baze_regul(ctx()); });

    ASSERT_EQ(wynik, LoadResult::loaded(path("REnowa.BQZ")));
    const kb::Store& nowa = ctx().db;
    EXPECT_EQ(nowa.baza_regul.regula.size(), 1u);
    EXPECT_TRUE(nowa.baza_regul.regula_dysjunktywna.empty());
    EXPECT_TRUE(nowa.baza_grafiki.ngrafika.empty());
    EXPECT_TRUE(nowa.wyniki_diagnoz.sprzecznosc_mr.empty());
    EXPECT_TRUE(nowa.stan.lista_argumentow_modeli.empty());
    EXPECT_TRUE(nowa.stan.nazwa_mo_pelna.empty());
    EXPECT_TRUE(nowa.baza_ograniczen.ograniczenie.empty());
    EXPECT_TRUE(nowa.stan_ladowania.prbd.empty());
    EXPECT_EQ(nowa.stan.nazwa_re.all(), std::vector<std::string>{"REnowa.BQZ"});
    EXPECT_EQ(nowa.stan.wyroznik.all(), std::vector<std::string>{"nowa"});
    // The description path is built from the mark "nowa".
    EXPECT_EQ(nowa.stan.opis.first(), "../OPISY/nowa.OPI");
    // The askable conditions are the only rule's conditions "c" and "d", in their order.
    EXPECT_EQ(nowa.stan.lista_warunkow_dopytywalnych.first(), (facts::SList{"c", "d"}));
    EXPECT_TRUE(znaczniki_usuniete());
}

TEST_F(LadowanieRegulTest, DuplicateNumbersFailAndFlagOnlyWhileTheBaseIsLoaded)
{
    // Two rules with number 2 make the load fail, yet unlike a wrong CF the base stays in memory
    // and the rule base gets the duplicate flag.
    write_file("REpowt.BQZ", "reguła(2,\"w\",[\"a\",\"b\"],1,\"0.5\")\nreguła(2,\"v\",[\"c\",\"d\"],1,\"0.5\")\n");
    EXPECT_EQ(laduj("open -> REpowt.BQZ\nnote \"Wynik ładowania bazy reguł\"\nnote \"Błąd bazy reguł\"\n"),
              LoadResult::refused());
    EXPECT_EQ(ctx().db.baza_regul.regula.size(), 2u);  // the base stays for editing
    // Without a kind, rozne_numery reports true here, where only the rule base is flagged, and
    // false once that flag is gone.
    EXPECT_TRUE(load::rozne_numery(ctx(), load::BazaNumerowana::regul));
    EXPECT_TRUE(load::rozne_numery(ctx()));
    EXPECT_FALSE(load::rozne_numery(ctx(), load::BazaNumerowana::modeli));
    kb::forget_rule_base(ctx());  // any unload ends the base's flag
    EXPECT_FALSE(load::rozne_numery(ctx()));
    EXPECT_TRUE(znaczniki_usuniete());
}

TEST_F(LadowanieRegulTest, BaseUnloadedByACheckIsAFailedLoad)
{
    // A CF of 1.5 lies outside -1 to 1, so the check refuses the load and also unloads the rules
    // and the name just read.
    write_file("REcf.BQZ", "reguła(1,\"w\",[\"a\",\"b\"],1,\"1.5\")\n");
    EXPECT_EQ(laduj("open -> REcf.BQZ\nnote \"Wynik ładowania bazy reguł\"\nnote \"Błędna wartość CF dla reguły!\"\n"),
              LoadResult::refused());
    EXPECT_TRUE(ctx().db.baza_regul.regula.empty());
    EXPECT_TRUE(ctx().db.stan.nazwa_re.empty());
    EXPECT_TRUE(znaczniki_usuniete());
}

// A stop conclusion that is also a condition (with or without "n") is refused at the askables
// step: after the first diagnosis question and before the other two, with its note, the rule
// base forgotten and the load failed.
TEST_F(LadowanieRegulTest, KoniecConcludedAndAConditionIsRefusedBeforeTheLaterQuestions)
{
    for (const std::string condition : {"koniec", "nkoniec"}) {
        write_file("REstop.BQZ",
                   "reguła(1,\"koniec\",[\"a\"],1,\"0.9\")\nreguła(2,\"b\",[\"" + condition + "\"],1,\"0.5\")\n");
        EXPECT_EQ(laduj("open -> REstop.BQZ\nnote \"Wynik ładowania bazy reguł\"\nmessage \"Wybierz\" -> Nie\n"
                        "note \"Błędne reguły bazy reguł!\"\n"),
                  LoadResult::refused())
            << condition;
        // Only one "message" line: the second and third diagnosis questions are never asked.
        EXPECT_EQ(lines_after("message").size(), 1u) << condition;
        const std::vector<std::string> lines = aux();
        // At least five lines are needed before the last five are taken by iterator arithmetic.
        ASSERT_GE(lines.size(), 5u);
        // The window block ends with an empty line after the four lines of the message.
        EXPECT_EQ(std::vector<std::string>(lines.end() - 5, lines.end()),
                  (std::vector<std::string>{"Wniosek \"koniec\" kończy wnioskowanie i nie może być warunkiem reguły.",
                                            "Przejdź do 'Bazy reguł niepewnej',",
                                            "wybierz opcję 'Edycja bazy reguł', wybierz błędną bazę ",
                                            "i usuń warunek \"koniec\" (lub \"nkoniec\") z reguł!", ""}))
            << condition;
        EXPECT_EQ(lines_after("note \"Błędne reguły bazy reguł!\":"),
                  (std::vector<std::string>{
                      "\"Wniosek \\\"koniec\\\" kończy wnioskowanie i nie może być warunkiem reguły.\\nPrzejdź do "
                      "'Bazy reguł niepewnej',\\nwybierz opcję 'Edycja bazy reguł', wybierz błędną bazę \\ni usuń "
                      "warunek \\\"koniec\\\" (lub \\\"nkoniec\\\") z reguł.\""}))
            << condition;
        EXPECT_TRUE(ctx().db.baza_regul.regula.empty()) << condition;
        EXPECT_TRUE(ctx().db.stan.nazwa_re.empty()) << condition;
        // The title, showing the mark in capitals, is set back to "velk" once the base is refused.
        EXPECT_EQ(lines_after("title").back(), "\"velk_QZ wnioskuje dla bazy wiedzy STOP\" -> \"velk\"") << condition;
        EXPECT_TRUE(znaczniki_usuniete());
    }
}

// A base that only concludes "koniec", or only uses it as a condition, loads as before.
TEST_F(LadowanieRegulTest, KoniecOnlyConcludedOrOnlyAConditionLoads)
{
    // A base with "koniec" on one side only passes the askables step and asks all three questions.
    for (const char* rules : {"reguła(1,\"koniec\",[\"a\"],1,\"0.9\")\n", "reguła(1,\"b\",[\"koniec\"],1,\"0.9\")\n"}) {
        write_file("REstop.BQZ", rules);
        EXPECT_EQ(laduj(std::string("open -> REstop.BQZ\nnote \"Wynik ładowania bazy reguł\"\n") + kNieNieNie),
                  LoadResult::loaded(path("REstop.BQZ")))
            << rules;
    }
}

// A rule that neither explains itself (1) nor keeps silent (0) would be applied halfway; its base
// is refused like one with a wrong CF.
TEST_F(LadowanieRegulTest, DisplayFlagOtherThanZeroOrOneRefusesTheBase)
{
    // Rule 7's display flag is 2; the note names the rule number and the value found.
    write_file("REwys.BQZ", "reguła(1,\"w\",[\"a\"],1,\"0.5\")\nreguła(7,\"v\",[\"b\"],2,\"0.5\")\n");
    EXPECT_EQ(laduj("open -> REwys.BQZ\nnote \"Wynik ładowania bazy reguł\"\nnote \"Błędny znacznik wyjaśniania dla reguły!\"\n"),
              LoadResult::refused());
    EXPECT_TRUE(ctx().db.baza_regul.regula.empty());
    EXPECT_TRUE(ctx().db.stan.nazwa_re.empty());
    const std::string t = transcript();
    EXPECT_NE(t.find("\"Błędny znacznik wyjaśniania dla reguły 7.\\nZnacznik wyjaśniania (przedostatnie pole reguły) "
                     "musi być równy 0 lub 1, a jest równy 2.\\nPrzejdź do 'Bazy reguł'"),
              std::string::npos)
        << t;
}

TEST_F(LadowanieRegulTest, RuleNumberListsPerConclusion)
{
    // With "d" declared disjunctive, its rules 1 and 3 form the one disjunctive list; the
    // cumulative lists take the other conclusions, so "c" gets rules 2 and 5, while rule 4, which
    // concludes "koniec", gets no list.
    load(ctx().db.baza_regul,
         "reguła_dysjunktywna(\"d\")\n"
         "reguła(1,\"d\",[\"a\"],1,\"0.5\")\nreguła(2,\"c\",[\"a\"],1,\"0.5\")\n"
         "reguła(3,\"d\",[\"b\"],1,\"0.5\")\nreguła(4,\"koniec\",[\"b\"],1,\"0.5\")\n"
         "reguła(5,\"c\",[\"b\"],1,\"0.5\")\n");
    load::tworz_listy_numerow_regul_dysjunktywnych(ctx());
    load::tworz_listy_numerow_regul_kumulatywnych(ctx());
    load::tworz_listy_numerow_regul_kumulatywnych(ctx());  // a conclusion with a list gets no second one
    using L = kb::ListaNumerowRegul;
    EXPECT_EQ(ctx().db.stan_ladowania.lista_numerow_regul_dysjunktywnych.all(), (std::vector<L>{{"d", {1, 3}}}));
    EXPECT_EQ(ctx().db.stan_ladowania.lista_numerow_regul_kumulatywnych.all(), (std::vector<L>{{"c", {2, 5}}}));
}

// Declarations of conclusions no rule has (one of a text the program never met elsewhere) make
// no list and change no other conclusion's kind; an empty conclusion is a conclusion like any.
TEST_F(LadowanieRegulTest, RuleNumberListsIgnoreDeclarationsWithoutRules)
{
    // The declarations of "a" and of the unseen text name conclusions no rule has, so they make no
    // list; "" is concluded by rule 2 and gets the disjunctive list {2}, while the undeclared "d"
    // stays cumulative with rules 1 and 3.
    load(ctx().db.baza_regul,
         "reguła_dysjunktywna(\"zadna_regula_tego_nie_wnioskuje_7f3a\")\nreguła_dysjunktywna(\"a\")\n"
         "reguła_dysjunktywna(\"\")\n"
         "reguła(1,\"d\",[\"a\"],1,\"0.5\")\nreguła(2,\"\",[\"b\"],1,\"0.5\")\nreguła(3,\"d\",[\"b\"],1,\"0.5\")\n");
    load::tworz_listy_numerow_regul_dysjunktywnych(ctx());
    load::tworz_listy_numerow_regul_kumulatywnych(ctx());
    using L = kb::ListaNumerowRegul;
    EXPECT_EQ(ctx().db.stan_ladowania.lista_numerow_regul_dysjunktywnych.all(), (std::vector<L>{{"", {2}}}));
    EXPECT_EQ(ctx().db.stan_ladowania.lista_numerow_regul_kumulatywnych.all(), (std::vector<L>{{"d", {1, 3}}}));
}

TEST_F(LadowanieRegulTest, FlagClearingRemovesOneTakOnly)
{
    // kasowanie_model_relacyjny_sprzeczny empties model_relacyjny_sprzeczny and removes from
    // model_rela_sprzeczny only the entry spelt exactly "TAK"; "Tak", which differs in case,
    // stays.
    auto& w = ctx().db.wyniki_diagnoz;
    w.model_relacyjny_sprzeczny.add_last({1, "x"});
    w.model_rela_sprzeczny.add_last("Tak");
    w.model_rela_sprzeczny.add_last("TAK");
    load::kasowanie_model_relacyjny_sprzeczny(ctx());
    EXPECT_TRUE(w.model_relacyjny_sprzeczny.empty());
    EXPECT_EQ(w.model_rela_sprzeczny.all(), std::vector<std::string>{"Tak"});
}

TEST_F(LadowanieRegulTest, LoadingTheSameRuleBaseAgainLeavesTheSameState)
{
    write_file("REżaba.BQZ",
               "reguła_dysjunktywna(\"d\")\nreguła(1,\"d\",[\"a\",\"b\"],1,\"0.5\")\n"
               "reguła(2,\"c\",[\"a\"],1,\"1\")\nreguła(3,\"d\",[\"nc\",\"e\"],1,\"0.7\")\n"
               "fakt(\"na\",\"0.8\")\n");
    // One run of the script per load: open, the result note, the three questions and one more
    // "Wybierz:" question, all answered "Nie".
    const std::string jedno = std::string("open -> REżaba.BQZ\nnote \"Wynik ładowania bazy reguł\"\n") +
                              kNieNieNie + "message \"Wybierz:\" -> Nie\n";
    start(jedno + jedno);
    // The state is compared as the saved text of five stores, so any fact the second load adds,
    // drops or reorders shows up as a difference.
    auto stan = [&] {
        const kb::Store& db = ctx().db;
        return factfile::save_text(db.baza_regul) + factfile::save_text(db.stan) +
               factfile::save_text(db.stan_ladowania) + factfile::save_text(db.wyniki_diagnoz) +
               factfile::save_text(db.baza_raportu);
    };
    std::string po_pierwszym, po_drugim;
    LoadResult pierwszy, drugi;
    in_main_window([&] {
        pierwszy = load::laduj_baze_regul(ctx());
        po_pierwszym = stan();
        drugi = load::laduj_baze_regul(ctx());
        po_drugim = stan();
    });
    ASSERT_EQ(pierwszy, LoadResult::loaded(path("REżaba.BQZ")));
    ASSERT_EQ(drugi, LoadResult::loaded(path("REżaba.BQZ")));
    EXPECT_EQ(po_drugim, po_pierwszym);
    // The mark is stored once, not once per load.
    EXPECT_EQ(ctx().db.stan.wyroznik.all(), std::vector<std::string>{"żaba"});
    // Only one title change is recorded over both loads, with the mark in capitals, Polish letters
    // included.
    EXPECT_EQ(lines_after("title"),
              std::vector<std::string>{"\"velk\" -> \"velk_QZ wnioskuje dla bazy wiedzy ŻABA\""});
}

TEST_F(LadowanieRegulTest, ConstraintWithFewerThanTwoConditionsUnloadsItsWholeBase)
{
    // Constraints 5 (no condition) and 8 (one condition) are both too short; for either kind the
    // check unloads the whole base, keeps only its full path, clears jestem_tu and reports the
    // first short one alone.
    for (bool niepewna : {false, true}) {
        start("note \"Uwaga błąd!\"\n");
        const std::string o = niepewna ? "ograniczenie_n" : "ograniczenie";
        const std::string n = niepewna ? "nazwa_op" : "nazwa_og";
        const std::string baza = o + "(3,[\"a\",\"b\"])\n" + o + "(5,[])\n" + o + "(8,[\"c\"])\n" + n +
                                 "(\"Ox.BQZ\")\n" + n + "_pelna(\"/x/Ox.BQZ\")\n";
        const kb::BazaOgraniczen& og = ctx().db.baza_ograniczen;
        const kb::BazaOgraniczenP& op = ctx().db.baza_ograniczen_p;
        if (niepewna) load(ctx().db.baza_ograniczen_p, baza);
        else load(ctx().db.baza_ograniczen, baza);
        // A marker set beforehand, so the test can see the check clear it.
        ctx().db.stan.jestem_tu.add_last("TAK");

        if (niepewna) load::wykrywanie_ograniczen_pojedynczych_p(ctx());
        else load::wykrywanie_ograniczen_pojedynczych(ctx());

        EXPECT_TRUE(og.ograniczenie.empty() && og.nazwa_og.empty()) << o;
        EXPECT_TRUE(op.ograniczenie_n.empty() && op.nazwa_op.empty()) << o;
        // The sum covers both kinds at once: exactly one full path is left between them.
        EXPECT_EQ(og.nazwa_og_pelna.size() + op.nazwa_op_pelna.size(), 1u) << o;  // the full path stays
        EXPECT_TRUE(ctx().db.stan.jestem_tu.empty()) << o;
        // Only the first short constraint, 5, is reported, its empty list as the two brackets.
        const std::vector<std::string> noty = lines_after("note \"Uwaga błąd!\":");
        ASSERT_EQ(noty.size(), 1u) << o;
        EXPECT_NE(noty[0].find("ma ograniczenie 5.\\n"), std::string::npos) << noty[0];
        // The empty condition list appears as "[]" between blank lines in the note and indented in
        // the window.
        EXPECT_NE(noty[0].find("\\n\\n[]\\n\\n"), std::string::npos) << noty[0];
        const std::vector<std::string> okno = aux();
        EXPECT_NE(std::find(okno.begin(), okno.end(), "    []"), okno.end()) << o;
    }
}

TEST_F(LadowanieRegulTest, NumberCheckLeavesItsLabelOnlyWhenItMadeNoReport)
{
    // Distinct numbers, such as 3 and -3, return true and replace the earlier label with "baza
    // reguł". A repeat, such as 2 and 02, returns false: with a rule-base name it makes one note
    // and leaves no label, and without one it makes no note and still leaves "baza reguł".
    struct Przypadek {
        const char* reguly;
        bool z_nazwa;
        bool wynik;
        std::vector<std::string> etykiety;  // `testowanie` afterwards
        std::size_t noty;
    };
    const char* kPowtorzone =  // the same number in two notations
        "reguła(2,\"w\",[\"a\",\"b\"],1,\"0.5\")\nreguła(02,\"v\",[\"c\",\"d\"],1,\"0.5\")\n";
    const char* kRozne =  // numbers that differ only in sign
        "reguła(3,\"w\",[\"a\",\"b\"],1,\"0.5\")\nreguła(-3,\"v\",[\"c\",\"d\"],1,\"0.5\")\n";
    for (const Przypadek& p : {Przypadek{kRozne, true, true, {"baza reguł"}, 0},
                               Przypadek{kPowtorzone, true, false, {}, 1},
                               Przypadek{kPowtorzone, false, false, {"baza reguł"}, 0}}) {
        start("note \"Błąd bazy reguł\"\n");
        load(ctx().db.baza_regul, p.reguly);
        // Without a loaded rule-base name no note appears, though the result is still false.
        if (p.z_nazwa) ctx().db.stan.nazwa_re.add_first("REx.BQZ");
        ctx().db.stan_ladowania.testowanie.add_last("baza modeli");  // an earlier check's label
        EXPECT_EQ(load::testuj_numery_regul(ctx()), p.wynik) << p.reguly;
        EXPECT_EQ(ctx().db.stan_ladowania.testowanie.all(), p.etykiety) << p.reguly;
        EXPECT_EQ(lines_after("note \"Błąd bazy reguł\":").size(), p.noty) << p.reguly;
        // The flag is added whether or not the report could be made.
        EXPECT_EQ(ctx().db.stan_ladowania.rozne_numery.contains("baza reguł"), !p.wynik) << p.reguly;
    }
}

}  // namespace
