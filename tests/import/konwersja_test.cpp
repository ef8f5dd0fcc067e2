// What a row read from a table gives (a fact, an argument value or nothing, with its review
// line and notes), the number texts of argument values, and the pieces of the table reading
// that need no data source: quoting, ids, column lengths, index positions, cell texts.
#include <gtest/gtest.h>

#include <string>
#include <variant>
#include <vector>

#include "../kb/kb_harness.h"
#include "import/konwersja.h"
#include "import/tabele_odbc.h"
#include "import/zrodla_odbc.h"

namespace {

using kb::Fakt;
using kb::Komorki;
using kb::NazwaWartosc;

// Collects each review line's text in the list's order, so a test can compare what the review list
// holds as plain strings.
std::vector<std::string> linie(const facts::FactList<kb::LiniaPrzegladu>& fakty)
{
    std::vector<std::string> out;
    for (const kb::LiniaPrzegladu& l : fakty.all()) out.push_back(l.linia);
    return out;
}

// Fixture over the knowledge-base harness. Each test either converts rows through konwertuj or
// drives the harness itself. It then reads the fact base, the model base, the two review lists and
// the transcript of notes.
class KonwersjaTest : public kb::testing::KbHarness {
protected:
    // Converts the rows in order inside the main window; the script closes the notes.
    void konwertuj(const std::vector<Komorki>& wiersze, const std::string& noty = "",
                   const import::KolumnyTabeli& kolumny = {})
    {
        // Each call starts anew. The loops below rely on this, since each case expects only its
        // own facts, values and notes, never those of an earlier case.
        start(noty);
        in_main_window([&] {
            // Row numbers count from 1 within one call and reach the notes. For example, the third
            // row of a call is told as "Wiersz 3".
            std::int64_t numer = 0;
            for (const Komorki& w : wiersze) import::sprczytofakt(ctx(), ++numer, w, kolumny);
        });
    }
    // One string per note in the transcript, in the form "\"Uwaga błąd!\": \"…\"", with the note's
    // line breaks shown as the two characters \n.
    std::vector<std::string> noty() const { return lines_after("note"); }
};

// 1e-400 written in full, with a decimal comma: "0," and 399 zeros before the 1.
std::string w_pelni_1e_400(const char* przecinek = ",") { return "0" + std::string(przecinek) + std::string(399, '0') + "1"; }

TEST_F(KonwersjaTest, EachRowGivesAFactAnArgumentValueOrNothing)
{
    // All three scripts are the same single note. The names only tell which refusal a case
    // expects; the notes' own texts are checked in the tests that follow.
    const std::string nota_cf = "note \"Uwaga błąd!\"\n";
    const std::string nota_zakres = nota_cf;
    const std::string nota_nan = nota_cf;
    // A fact keeps its CF as text with a dot, while its review line keeps the cell as given, after
    // two blanks. An argument value is stored as a number, and its review line is "name = " plus
    // the cell unchanged, blanks included. A CF that is no number gets a note, but an argument
    // value that is no number is dropped silently. The kind must be exactly "fakt" or
    // "argument_znany": case and blanks count.
    const struct {
        const char* opis;
        Komorki wiersz;
        std::string skrypt;
        std::vector<Fakt> fakty;
        std::vector<NazwaWartosc> argumenty;
        std::vector<std::string> linie_faktow;
        std::vector<std::string> linie_argumentow;
    } przypadki[] = {
        {"comma CF", {"fakt", "gorączka", "0,8"}, "", {{"gorączka", "0.8"}}, {}, {"gorączka  0,8"}, {}},
        {"CF -1", {"fakt", "a", "-1"}, "", {{"a", "-1"}}, {}, {"a  -1"}, {}},
        {"CF no number", {"fakt", "a", "abc"}, nota_cf, {}, {}, {}, {}},
        {"CF of commas", {"fakt", "a", "1,2,3"}, nota_cf, {}, {}, {}, {}},
        {"CF above 1", {"fakt", "a", "1,5"}, nota_cf, {}, {}, {}, {}},
        {"CF nan", {"fakt", "a", "nan"}, nota_nan, {}, {}, {}, {}},
        {"comma value", {"argument_znany", "t", "38,5"}, "", {}, {{"t", 38.5}}, {}, {"t = 38.5"}},
        {"value in blanks", {"argument_znany", "t", " 7 "}, "", {}, {{"t", 7}}, {}, {"t =  7 "}},
        {"value no number", {"argument_znany", "t", "abc"}, "", {}, {}, {}, {}},
        {"value of commas", {"argument_znany", "t", "1,5,0"}, "", {}, {}, {}, {}},
        {"thousands comma", {"argument_znany", "t", "1.234,5"}, "", {}, {}, {}, {}},
        {"value too large", {"argument_znany", "t", "1e400"}, nota_zakres, {}, {}, {}, {}},
        {"value too small", {"argument_znany", "t", "1e-400"}, nota_zakres, {}, {}, {}, {}},
        {"value too small in full", {"argument_znany", "t", w_pelni_1e_400()}, nota_zakres, {}, {}, {}, {}},
        {"value too large in full", {"argument_znany", "t", "1" + std::string(400, '0')}, nota_zakres, {}, {}, {}, {}},
        {"CF too small", {"fakt", "a", "1e-400"}, nota_zakres, {}, {}, {}, {}},
        {"CF too small in full", {"fakt", "a", w_pelni_1e_400()}, nota_zakres, {}, {}, {}, {}},
        {"CF smallest", {"fakt", "a", "1e-308"}, "", {{"a", "1e-308"}}, {}, {"a  1e-308"}, {}},
        {"value nan", {"argument_znany", "t", "NaN"}, nota_nan, {}, {}, {}, {}},
        {"value infinite", {"argument_znany", "t", "-inf"}, nota_zakres, {}, {}, {}, {}},
        {"kind capitalised", {"Fakt", "a", "0.5"}, "", {}, {}, {}, {}},
        {"kind upper case", {"FAKT", "a", "0.5"}, "", {}, {}, {}, {}},
        {"kind with a blank", {"fakt ", "a", "0.5"}, "", {}, {}, {}, {}},
        {"null kind", {std::nullopt, "a", "0.5"}, "", {}, {}, {}, {}},
        {"two cells", {"fakt", "a"}, "", {}, {}, {}, {}},
        {"null name", {"fakt", std::nullopt, "0.5"}, "", {}, {}, {}, {}},
        {"empty name", {"fakt", "", "0.5"}, "", {}, {}, {}, {}},
        {"unreadable value", {"fakt", "a", import::kBladOdczytu}, "", {}, {}, {}, {}},
        {"empty value", {"argument_znany", "t", ""}, "", {}, {}, {}, {}},
        {"later cells ignored", {"fakt", "a", "0.5", std::nullopt, "x"}, "", {{"a", "0.5"}}, {}, {"a  0.5"}, {}},
    };
    // SCOPED_TRACE puts the case's description on any failure in this pass, since all cases share
    // one test body.
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        konwertuj({p.wiersz}, p.skrypt);
        EXPECT_EQ(ctx().db.baza_regul.fakt.all(), p.fakty);
        EXPECT_EQ(ctx().db.baza_modeli.argument_znany.all(), p.argumenty);
        EXPECT_EQ(linie(ctx().db.dane.faktdowyswietlenia), p.linie_faktow);
        EXPECT_EQ(linie(ctx().db.dane.argument_znanydowyswietlenia), p.linie_argumentow);
        // A case expects exactly one note when it has a script and none otherwise, so an extra or
        // missing note fails here even if the stored data match.
        EXPECT_EQ(noty().size(), p.skrypt.empty() ? 0u : 1u);
    }
}

// Two refusals with different notes. The CF 1,5 is a number outside [-1,1] and gets the CF note
// quoting the cell as given. The value 2e308 is beyond a double's range and gets the note with
// error number 1030.
TEST_F(KonwersjaTest, TheNotesNameWhatWasRefused)
{
    konwertuj({{"fakt", "katar", "1,5"}, {"argument_znany", "t", "2e308"}},
              "note \"Uwaga błąd!\"\nnote \"Uwaga błąd!\"\n");
    EXPECT_EQ(noty(), (std::vector<std::string>{
                          "\"Uwaga błąd!\": \"Błędna wartość CF faktu katar: 1,5\\nCF musi być liczbą rzeczywistą z "
                          "przedziału [-1,1].\\nFakt nie został zaimportowany.\\n\\nProszę sprawdzić dane zawarte w "
                          "arkuszu Excela lub innym źródle zewnętrznym.\"",
                          "\"Uwaga błąd!\": \"Wystąpił błąd numer: 1030,\\numiemożliwiający przetworzenie "
                          "danych(liczb) rzeczywistych.\\n\\nProszę sprawdzić dane zawarte w arkuszu Excela lub "
                          "innym źródle zewnętrznym.\""}));
}

// The note of a row refused for what its cells hold, as the transcript shows it.
std::string nota_odrzucenia(int numer, const std::vector<std::string>& kolumny)
{
    // Builds the refusal note as it appears in the transcript. For example, numer 1 and {"2 (n):
    // dane binarne zamiast tekstu"} give "…Wiersz 1 tabeli nie został zaimportowany:\nkolumna 2
    // (n): dane binarne zamiast tekstu.\n\nProszę…". Here each \n stands for the escaped
    // backslash-n of the transcript.
    std::string tekst = "\"Uwaga błąd!\": \"Wiersz " + std::to_string(numer) + " tabeli nie został zaimportowany:";
    for (const std::string& k : kolumny) tekst += "\\nkolumna " + k + ".";
    return tekst + "\\n\\nProszę sprawdzić dane zawarte w arkuszu Excela lub innym źródle zewnętrznym.\"";
}

// A kind, name or value that is no text the knowledge base can hold is refused with a note that
// names the row and the column, and nothing comes in its place; a row the kind passes over, or
// whose cell is missing, stays quiet as before, and later columns never matter.
TEST_F(KonwersjaTest, CellsThatAreNoTextTheBaseCanHoldAreRefusedWithANote)
{
    // Column kinds come first, then the names that a note puts in parentheses after the column's
    // number. The fourth, binary column lies past the three cells that matter.
    const import::KolumnyTabeli tekstowe{{import::kTekst, import::kTekst, import::kTekst, import::kBinarne},
                                         {"rodzaj", "nazwa", "wartosc", "zdjecie"}};
    const import::KolumnyTabeli binarna_nazwa{{import::kTekst, import::kBinarne, import::kTekst}, {"r", "n", "w"}};
    const import::KolumnyTabeli binarna_wartosc{{import::kTekst, import::kTekst, import::kBinarne}, {"r", "n", "w"}};
    const import::KolumnyTabeli binarny_rodzaj{{import::kBinarne, import::kTekst, import::kTekst}, {"r", "n", "w"}};
    // With no names given, the note tells only the column number, for example "2: dane binarne
    // zamiast tekstu".
    const import::KolumnyTabeli binarne{{import::kTekst, import::kBinarne, import::kBinarne}, {}};
    // The length is given because a literal passed as a C string would stop at the NUL and leave
    // only "a".
    const std::string nul("a\0b", 3);
    const struct {
        const char* opis;
        const import::KolumnyTabeli& kolumny;
        Komorki wiersz;
        std::vector<Fakt> fakty;
        std::vector<NazwaWartosc> argumenty;
        // Each entry is one "kolumna …" line of the note. When both name and value fail, both
        // lines appear, in column order.
        std::vector<std::string> odrzucone;  // the note's columns; none: no note
    } przypadki[] = {
        {"binary name", binarna_nazwa, {"fakt", import::kDaneBinarne, "0.5"}, {}, {},
         {"2 (n): dane binarne zamiast tekstu"}},
        {"binary value", binarna_wartosc, {"argument_znany", "t", import::kDaneBinarne}, {}, {},
         {"3 (w): dane binarne zamiast tekstu"}},
        {"binary kind", binarny_rodzaj, {import::kDaneBinarne, "a", "0.5"}, {}, {},
         {"1 (r): dane binarne zamiast tekstu"}},
        {"binary name and value", binarne, {"fakt", import::kDaneBinarne, import::kDaneBinarne}, {}, {},
         {"2: dane binarne zamiast tekstu", "3: dane binarne zamiast tekstu"}},
        {"binary NULL kind", binarny_rodzaj, {import::kBladOdczytu, "a", "0.5"}, {}, {}, {}},
        {"binary NULL name", binarna_nazwa, {"fakt", import::kBladOdczytu, "0.5"}, {}, {}, {}},
        {"binary name of another kind", binarna_nazwa, {"uwaga", import::kDaneBinarne, "x"}, {}, {}, {}},
        {"binary name, no value", binarna_nazwa, {"fakt", import::kDaneBinarne, std::nullopt}, {}, {}, {}},
        {"NUL in the name", tekstowe, {"fakt", nul, "0.5"}, {}, {}, {"2 (nazwa): tekst ze znakiem NUL"}},
        {"NUL in the value", tekstowe, {"argument_znany", "t", std::string("7\0" "1", 3)}, {}, {},
         {"3 (wartosc): tekst ze znakiem NUL"}},
        {"NUL in the kind", tekstowe, {std::string("fakt\0", 5), "a", "0.5"}, {}, {},
         {"1 (rodzaj): tekst ze znakiem NUL"}},
        {"Cyrillic name", tekstowe, {"fakt", "жар", "0.5"}, {}, {},
         {"2 (nazwa): znak 'ж' spoza strony kodowej 1250"}},
        {"emoji in a name", tekstowe, {"argument_znany", "ból 😀", "1"}, {}, {},
         {"2 (nazwa): znak '😀' spoza strony kodowej 1250"}},
        {"line break in a name", tekstowe, {"fakt", "ból\ngłowy", "0.5"}, {}, {},
         {"2 (nazwa): znak sterujący o kodzie 10"}},
        {"tab in a name", tekstowe, {"fakt", "a\tb", "0.5"}, {}, {}, {"2 (nazwa): znak sterujący o kodzie 9"}},
        {"C1 control in a name", tekstowe, {"fakt", "a\u0081", "0.5"}, {}, {},
         {"2 (nazwa): znak sterujący o kodzie 129"}},
        {"Polish and odd but holdable name", tekstowe, {"fakt", "źdźbło? „§”", "0.5"}, {{"źdźbło? „§”", "0.5"}},
         {}, {}},
        {"later cells hold anything", tekstowe, {"fakt", "a", "0.5", import::kDaneBinarne, nul}, {{"a", "0.5"}}, {},
         {}},
    };
    // Each case runs with a one-note script only when it expects a refusal. This way, a note that
    // should stay quiet but appears, or the other way round, fails the case.
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.opis);
        konwertuj({p.wiersz}, p.odrzucone.empty() ? "" : "note \"Uwaga błąd!\"\n", p.kolumny);
        EXPECT_EQ(ctx().db.baza_regul.fakt.all(), p.fakty);
        EXPECT_EQ(ctx().db.baza_modeli.argument_znany.all(), p.argumenty);
        EXPECT_EQ(noty(), p.odrzucone.empty() ? std::vector<std::string>{}
                                              : std::vector<std::string>{nota_odrzucenia(1, p.odrzucone)});
        // Only the counts of review lines are checked here; their texts follow the rules tested
        // above.
        EXPECT_EQ(ctx().db.dane.faktdowyswietlenia.size(), p.fakty.size());
        EXPECT_EQ(ctx().db.dane.argument_znanydowyswietlenia.size(), p.argumenty.size());
    }
}

// Each note of a number out of range keeps its text; the line before it tells its row.
TEST_F(KonwersjaTest, TheRowOfEachNumberOutOfRangeGoesBeforeItsNote)
{
    // Three notes for four rows: the second row, tętno 72, is in range and adds its value without
    // a note.
    std::string skrypt;
    for (int i = 0; i < 3; ++i) skrypt += "note \"Uwaga błąd!\"\n";
    konwertuj({{"argument_znany", "ciśnienie", "1e400"},
               {"argument_znany", "tętno", "72"},
               {"argument_znany", "waga", "-2e308"},
               {"argument_znany", "wzrost", "1,5e-400"}},
              skrypt);
    // The prefix of the note's transcript line, enough to tell the range note apart from others.
    const std::string nota = "note \"Uwaga błąd!\": \"Wystąpił błąd numer: 1030,";
    std::vector<std::string> kolejno;
    // The empty prefix walks the whole transcript in order. substr(17) drops exactly the 17
    // characters of "aux (no window): ", which leaves the row line as the auxiliary window shows
    // it.
    for (const std::string& linia : lines_after("")) {
        if (linia.rfind("aux (no window): ", 0) == 0) kolejno.push_back(linia.substr(17));
        if (linia.rfind(nota, 0) == 0) kolejno.push_back("nota 1030");
    }
    // Each row line comes right before its own note, and the cells appear as given, so "1,5e-400"
    // keeps its comma. The accepted row 2 puts nothing in the window.
    EXPECT_EQ(kolejno, (std::vector<std::string>{"Wiersz 1 (argument_znany, ciśnienie, 1e400):", "nota 1030",
                                                 "Wiersz 3 (argument_znany, waga, -2e308):", "nota 1030",
                                                 "Wiersz 4 (argument_znany, wzrost, 1,5e-400):", "nota 1030"}));
    EXPECT_EQ(ctx().db.baza_modeli.argument_znany.all(), (std::vector<NazwaWartosc>{{"tętno", 72}}));
}

// A number no real holds is told however a source writes it, in a CF as in an argument value:
// beyond ±308 or an infinity with the note 1030 after the row in the auxiliary window, NaN with
// the note of a refused row naming its column (its value would make every model computed from it
// NaN). None adds anything; a CF that is a real but no CF keeps its own note.
TEST_F(KonwersjaTest, NumbersNoRealHoldsAreToldInACfAsInAValue)
{
    // The value column is declared real, and its name "wartosc" is the one the NaN note quotes in
    // parentheses.
    const import::KolumnyTabeli kolumny{{import::kTekst, import::kTekst, import::kReal}, {"rodzaj", "nazwa", "wartosc"}};
    const std::string zakres = "Wystąpił błąd numer: 1030,";
    const std::string nan = "Wiersz 1 tabeli nie został zaimportowany:\\nkolumna 3 (wartosc): wartość nieokreślona '";
    const std::string cf = "Błędna wartość CF faktu x: ";
    const struct {
        const char* rodzaj;
        std::string wartosc;
        // Only the beginning of the note is compared, because the range note and the CF note go on
        // with text not checked here.
        std::string nota;  // its text's beginning
    } przypadki[] = {
        {"fakt", "1e309", zakres},
        {"fakt", "-1e309", zakres},
        {"fakt", "1.8e308", zakres},
        {"fakt", "1,8e308", zakres},
        {"fakt", "1" + std::string(400, '0'), zakres},
        {"fakt", "-1" + std::string(309, '0') + ",5", zakres},
        {"fakt", "inf", zakres},
        {"fakt", "-Infinity", zakres},
        {"fakt", "NaN", nan + "NaN' zamiast liczby."},
        {"fakt", "1e308", cf + "1e308"},
        {"fakt", "infinit", cf + "infinit"},
        {"argument_znany", "inf", zakres},
        {"argument_znany", "-INF", zakres},
        {"argument_znany", "+Inf", zakres},
        {"argument_znany", " Infinity ", zakres},
        {"argument_znany", "-infinity", zakres},
        {"argument_znany", "1.8e308", zakres},
        {"argument_znany", "nan", nan + "nan' zamiast liczby."},
        {"argument_znany", "-NAN", nan + "-NAN' zamiast liczby."},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(std::string(p.rodzaj) + " " + p.wartosc);
        konwertuj({{p.rodzaj, "x", p.wartosc}}, "note \"Uwaga błąd!\"\n", kolumny);
        ASSERT_EQ(noty().size(), 1u);
        // rfind with position 0 finds the text only at the start, so a result of 0 means the note
        // begins with the expected text.
        EXPECT_EQ(noty()[0].rfind("\"Uwaga błąd!\": \"" + p.nota, 0), 0u) << noty()[0];
        const bool wiersz_w_oknie = transcript().find("aux (no window): Wiersz 1 (" + std::string(p.rodzaj) + ", x, " +
                                                      p.wartosc + "):\n") != std::string::npos;
        // The row line in the auxiliary window goes only with the range note. A NaN or a wrong CF
        // must not write it.
        EXPECT_EQ(wiersz_w_oknie, p.nota == zakres);
        EXPECT_TRUE(ctx().db.baza_regul.fakt.empty());
        EXPECT_TRUE(ctx().db.baza_modeli.argument_znany.empty());
        EXPECT_TRUE(ctx().db.dane.faktdowyswietlenia.empty());
        EXPECT_TRUE(ctx().db.dane.argument_znanydowyswietlenia.empty());
    }
}

// One value per name: a later row replaces both the value and its review line, and an
// imported value replaces the one the base file gave.
TEST_F(KonwersjaTest, ALaterValueOfANameReplacesTheEarlierOne)
{
    // The empty script means no row here may raise a note.
    start("");
    // These entries stand for what the base file gave. They have no review lines, and only
    // imported rows add those.
    ctx().db.baza_regul.fakt.add_last({"kaszel", "0.5"});
    ctx().db.baza_regul.fakt.add_last({"katar", "0.3"});
    ctx().db.baza_modeli.argument_znany.add_last({"t", 36.6});
    in_main_window([&] {
        // Every row passes the number 1, which only a note would show, and none is expected.
        for (const Komorki& w : std::vector<Komorki>{{"fakt", "kaszel", "0,9"},
                                                     {"fakt", "gorączka", "0.8"},
                                                     {"argument_znany", "t", "38"},
                                                     {"fakt", "gorączka", "0,7"},
                                                     {"argument_znany", "t", "39,5"}})
            import::sprczytofakt(ctx(), 1, w);
    });
    // Replacing a name moves it to the end. kaszel is taken from the front and appended after
    // katar. gorączka is appended, then replaced again in the same last place.
    EXPECT_EQ(ctx().db.baza_regul.fakt.all(),
              (std::vector<Fakt>{{"katar", "0.3"}, {"kaszel", "0.9"}, {"gorączka", "0.7"}}));
    EXPECT_EQ(ctx().db.baza_modeli.argument_znany.all(), (std::vector<NazwaWartosc>{{"t", 39.5}}));
    // Review lines also hold one per name: the later "0,7" replaces "0,8", and the text keeps the
    // comma as the cell gave it.
    EXPECT_EQ(linie(ctx().db.dane.faktdowyswietlenia), (std::vector<std::string>{"kaszel  0,9", "gorączka  0,7"}));
    EXPECT_EQ(linie(ctx().db.dane.argument_znanydowyswietlenia), (std::vector<std::string>{"t = 39.5"}));
    // After both rows for t, one entry is left, the number's text with a dot, though the last cell
    // was written "39,5".
    EXPECT_EQ(ctx().db.dane.dane_przecinek.all(), (std::vector<std::string>{"39.5"}));
}

TEST(TekstNaReal, NumbersOutOfRangeAndNonNumbersAreToldApart)
{
    // These local tags mirror the four outcomes of tekst_na_real, so each case can state its
    // expected result in one value.
    struct Liczba {
        double wartosc;
    };
    struct Nie {};
    struct Zakres {};
    struct NaN {};
    using W = std::variant<Liczba, Nie, Zakres, NaN>;
    const struct {
        std::string tekst;
        W wynik;
    } przypadki[] = {
        {"38.5", Liczba{38.5}},   {"  -7  ", Liczba{-7}},   {"+.5", Liczba{0.5}},    {"5.", Liczba{5}},
        {"1e3", Liczba{1000}},    {"1E+308", Liczba{1e308}}, {"2e", Liczba{2}},      {"1e-308", Liczba{1e-308}},
        {"1e309", Zakres{}},      {"1e-309", Zakres{}},     {"0.001e400", Zakres{}}, {"2e308", Zakres{}},
        {"1e99999999999", Zakres{}},
        // In full: the place of the first digit counts as the exponent does.
        {w_pelni_1e_400("."), Zakres{}},
        {("-" + w_pelni_1e_400(".")), Zakres{}},
        {("1" + std::string(309, '0')), Zakres{}},
        {("0." + std::string(307, '0') + "1"), Liczba{1e-308}},
        {("0." + std::string(399, '0') + "1e100"), Liczba{1e-300}},
        {("0." + std::string(400, '0')), Liczba{0}},
        {"1.7976931348623157e308", Liczba{1.7976931348623157e308}},
        {"1.8e308", Zakres{}},    {"-1.8e308", Zakres{}},
        // The words of the infinities are out of range, NaN's no value, in any letter case.
        {"inf", Zakres{}},        {"-INF", Zakres{}},       {"+Inf", Zakres{}},      {"  infinity ", Zakres{}},
        {"-Infinity", Zakres{}},  {"nan", NaN{}},           {"NaN", NaN{}},          {" -nan ", NaN{}},
        {"infinit", Nie{}},       {"infinityy", Nie{}},     {"in f", Nie{}},         {"nan(1)", Nie{}},
        {"--inf", Nie{}},         {"inf1", Nie{}},          {"1inf", Nie{}},
        {"", Nie{}},              {".", Nie{}},             {"e5", Nie{}},           {"1 2", Nie{}},
        {"1.2.3", Nie{}},         {"--1", Nie{}},           {"abc", Nie{}},          {"12a", Nie{}},
    };
    for (const auto& p : przypadki) {
        SCOPED_TRACE(p.tekst);
        // The result is a variant: a double, or NieLiczba, Nieokreslona or PozaZakresem.
        const import::Liczba wynik = import::tekst_na_real(p.tekst);
        if (const auto* l = std::get_if<Liczba>(&p.wynik)) {
            ASSERT_TRUE(std::holds_alternative<double>(wynik));
            // The comparison is exact, so each expected double is written as the same literal the
            // text parses to.
            EXPECT_EQ(std::get<double>(wynik), l->wartosc);
        } else if (std::holds_alternative<Nie>(p.wynik)) {
            EXPECT_TRUE(std::holds_alternative<import::NieLiczba>(wynik));
        } else if (std::holds_alternative<NaN>(p.wynik)) {
            EXPECT_TRUE(std::holds_alternative<import::Nieokreslona>(wynik));
        } else {
            EXPECT_TRUE(std::holds_alternative<import::PozaZakresem>(wynik));
        }
    }
}

// A table name reaches the query only between the driver's quotes, whatever it holds.
TEST(OdbcBracket, TableNamesAreQuotedAsIdentifiers)
{
    // The second field is the quote the driver reports for identifiers. A blank means the driver
    // has none, and then only a name of plain characters passes unquoted. A blank, a semicolon or
    // an empty name gives no name at all. A quote inside the name is doubled, so "cudzy\"słów"
    // becomes "\"cudzy\"\"słów\"".
    const struct {
        const char* tabela;
        const char* cudzyslow;
        std::optional<std::string> wynik;
    } przypadki[] = {
        {"dane", "\"", "\"dane\""},
        {"dane pacjenta", "\"", "\"dane pacjenta\""},
        {"cudzy\"słów", "\"", "\"cudzy\"\"słów\""},
        {"x\"; DROP TABLE y; --", "\"", "\"x\"\"; DROP TABLE y; --\""},
        {"a`b", "`", "`a``b`"},
        {"dane_1", " ", "dane_1"},
        {"dane pacjenta", " ", std::nullopt},
        {"x;y", " ", std::nullopt},
        {"", " ", std::nullopt},
    };
    for (const auto& p : przypadki) EXPECT_EQ(import::odbc_bracket(p.tabela, p.cudzyslow), p.wynik) << p.tabela;
}

TEST_F(KonwersjaTest, NewIdsTakeTheSmallestFreeOne)
{
    // On an empty list of open bases, the search from 1 gives 1 at once.
    EXPECT_EQ(import::get_new_id(ctx(), 1), 1);
    for (std::int32_t id : {1, 2, 4}) {
        kb::OdbcOpenBase wpis;
        wpis.id = id;
        ctx().db.baza_odbc.odbc_open_base.add_last(wpis);
    }
    // The search goes upward from the given start to the first id missing from odbc_open_base.
    // From 1 past 1 and 2 it gives 3; from 4, where 4 is taken, it gives 5.
    EXPECT_EQ(import::get_new_id(ctx(), 1), 3);
    EXPECT_EQ(import::get_new_id(ctx(), 4), 5);
}

TEST(OdbcColumns, LengthsUpdatabilityAndIndexPositions)
{
    const struct {
        long long dlugosc;
        std::int32_t liczona;
        bool zachowana;
    } dlugosci[] = {{0, 100, false}, {1, 1, true}, {100, 100, true}, {101, 100, false}, {-1, 100, false},
                    {255, 100, false}};
    for (const auto& d : dlugosci) {
        const import::DlugoscKolumny wynik = import::ajust_len(d.dlugosc);
        EXPECT_EQ(wynik.dlugosc, d.liczona) << d.dlugosc;
        EXPECT_EQ(wynik.zachowana, d.zachowana) << d.dlugosc;
    }
    // Of the three values shown, only 1 counts as updatable.
    EXPECT_TRUE(import::get_updatable(1));
    EXPECT_FALSE(import::get_updatable(0));
    EXPECT_FALSE(import::get_updatable(2));

    // The index list comes the one reported first last; positions come in report order, and a
    // name the result does not have (another letter case) is left out instead of failing.
    EXPECT_EQ(import::odbc_get_primary_int({"c", "a"}, {"a", "b", "c"}), (facts::IList{1, 3}));
    // Matching is case-sensitive, so "B" finds no column among "a" and "b" and is dropped. Only
    // "a" remains, at the 1-based position 1.
    EXPECT_EQ(import::odbc_get_primary_int({"B", "a"}, {"a", "b"}), (facts::IList{1}));
    // An empty index list gives an empty list of positions.
    EXPECT_EQ(import::odbc_get_primary_int({}, {"a"}), (facts::IList{}));
}

TEST(OdbcCells, DatesTimesAndNumbersAsTheBufferHoldsThem)
{
    // Each part is left-aligned and padded with blanks, the first two to two places and the last
    // to four. So 3, 7 and 2024 give "3 -7 -2024", and 999 becomes "999 ".
    EXPECT_EQ(import::tekst_daty(3, 7, 2024), "3 -7 -2024");
    EXPECT_EQ(import::tekst_daty(12, 31, 999), "12-31-999 ");
    // Each of the three parts is padded to two places with trailing blanks, so 9 gives "9 " and 58
    // stays "58".
    EXPECT_EQ(import::tekst_czasu(9, 5, 1), "9 :5 :1 ");
    EXPECT_EQ(import::tekst_czasu(23, 59, 58), "23:59:58");
    // A leading dot gets a 0 in front and trailing zeros stay. A "-." start is left as it is, as
    // the last case shows.
    EXPECT_EQ(import::tekst_liczby(".5"), "0.5");
    EXPECT_EQ(import::tekst_liczby("12.50"), "12.50");
    EXPECT_EQ(import::tekst_liczby("-.5"), "-.5");
}

}  // namespace
