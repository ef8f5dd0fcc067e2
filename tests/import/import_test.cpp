// The import against real data sources, SQLite and PostgreSQL alike, over one fixture: tables
// with a blank and a quote in their names, rows of both kinds and rows that give nothing, a NULL,
// a long value; the whole flow through its dialogs; every row of a large table; the table read on
// the chosen source; connections released; and a note for every failure of the source.
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <string>
#include <vector>

#include "../kb/kb_harness.h"
#include "import/import.h"
#include "import/tabele_odbc.h"
#include "import/zrodla_odbc.h"
#include "load/kasowanie.h"
#include "platform/list_order.h"
#include "platform/toolkit.h"
#include "windows/dialogi.h"
#include "zrodla_testowe.h"

namespace {

using import::testing::Silnik;
using import::testing::ZrodlaTestowe;
using kb::Fakt;
using kb::Komorki;
using kb::NazwaWartosc;

// A condition name longer than any piece a driver hands out, with two-byte letters throughout.
std::string dluga_nazwa()
{
    std::string nazwa;
    while (nazwa.size() < 6000) nazwa += "źdźbło_";
    return nazwa;
}

std::vector<std::string> fixture()
{
    return {
        "CREATE TABLE \"dane pacjenta\" (rodzaj VARCHAR(20), nazwa TEXT, wartosc TEXT, uwagi TEXT)",
        "INSERT INTO \"dane pacjenta\" VALUES ('fakt', 'gorączka', '0,8', 'przecinek'), "
        "('fakt', 'kaszel', '0.9', NULL), "
        "('argument_znany', 'temperatura', '38,5', NULL), "
        "('fakt', 'katar', '1,5', 'CF poza przedziałem'), "
        "('argument_znany', 'ciśnienie', '1e400', 'poza zakresem'), "
        "('argument_znany', 'tętno', 'szybkie', 'nie liczba'), "
        "('Fakt', 'ból_głowy', '0.3', 'nieznany rodzaj'), "
        "('fakt', 'dreszcze', NULL, 'brak wartości'), "
        "('fakt', 'gorączka', '0,7', 'ostatni wygrywa'), "
        "('fakt', '" + dluga_nazwa() + "', '-0,25', 'długa nazwa'), "
        "('argument_znany', 'z \" cudzysłowem', '2', NULL)",
        "CREATE TABLE \"cudzy\"\"słów\" (rodzaj VARCHAR(20), nazwa VARCHAR(40), wartosc VARCHAR(40))",
        "INSERT INTO \"cudzy\"\"słów\" VALUES ('fakt', 'cytat', '0.4')",
        "CREATE TABLE pusta (rodzaj VARCHAR(20), nazwa VARCHAR(20), wartosc VARCHAR(20))",
        "CREATE TABLE pomiary (rodzaj VARCHAR(20), nazwa VARCHAR(40), wartosc DOUBLE PRECISION, nr INTEGER)",
        "INSERT INTO pomiary VALUES ('argument_znany', 'ciśnienie', 1013.25, 1), "
        "('argument_znany', 'waga', NULL, 2)",
        "CREATE INDEX pomiary_nazwa ON pomiary (nazwa)",
    };
}

// ---- Typed columns ------------------------------------------------------------------------------

// What a row gives: a fact with its CF text, an argument value, nothing, or a note about it: the
// note 1030 of a number out of range, the refusal of a NaN, or another.
struct Wynik {
    enum { Fakt, Argument, Nic, Nota, Zakres, NaN } rodzaj;
    std::string cf;
    double wartosc = 0;
    bool z_nota() const { return rodzaj == Nota || rodzaj == Zakres || rodzaj == NaN; }
};
Wynik fakt(std::string cf) { return {Wynik::Fakt, std::move(cf)}; }
Wynik argument(double wartosc) { return {Wynik::Argument, "", wartosc}; }
const Wynik nic{Wynik::Nic, ""};
const Wynik nota{Wynik::Nota, ""};
const Wynik zakres{Wynik::Zakres, ""};
const Wynik nan{Wynik::NaN, ""};

class ImportTest : public kb::testing::KbHarness, public ::testing::WithParamInterface<Silnik> {
protected:
    void SetUp() override
    {
        if (GetParam() == Silnik::PostgreSQL && import::testing::serwer_postgres().empty())
            GTEST_SKIP() << "no PostgreSQL server (VELK_TEST_POSTGRES)";
        KbHarness::SetUp();
        zrodla_ = std::make_unique<ZrodlaTestowe>(dir_);
        zrodla_->dodaj("velk_dane", GetParam());
        zrodla_->wykonaj("velk_dane", fixture());
    }
    void TearDown() override
    {
        ctx_.reset();  // its connections before the databases
        zrodla_.reset();
        KbHarness::TearDown();
    }

    // Runs body in the main window with the import item enabled.
    void w_oknie(const std::string& skrypt, const std::function<void()>& body)
    {
        start(skrypt);
        try {
            in_main_window([&] {
                ui().enable_menu_item(ui().main_window(), 10065, true);
                body();
            });
        } catch (const platform::headless::ScriptFailure& blad) {
            FAIL() << blad.message() << "\n" << transcript();
        }
    }

    std::vector<Komorki> bufor() const
    {
        std::vector<Komorki> out;
        for (const kb::OdbcBuffer& b : ctx_->db.baza_odbc.odbc_buffer.all()) out.push_back(b.komorki);
        return out;
    }
    // The connections the PostgreSQL server still has to the source (none on SQLite), once
    // the ones just closed are gone.
    long long polaczenia() const
    {
        return GetParam() == Silnik::PostgreSQL ? zrodla_->polaczenia_postgres("velk_dane", 0) : 0;
    }
    // The notes shown, inside dialogs or not.
    std::vector<std::string> noty() const
    {
        std::vector<std::string> out;
        for (std::string linia : lines_after("")) {
            linia.erase(0, linia.find_first_not_of(' '));
            if (linia.rfind("note ", 0) == 0) out.push_back(linia.substr(5));
        }
        return out;
    }

    std::string dane() const { return zrodla_->dsn("velk_dane"); }

    Wynik co_dal(const std::string& nazwa, std::size_t numer, const std::string& transkrypt);

    std::unique_ptr<ZrodlaTestowe> zrodla_;
};

const char* const kWybor = R"(dialog 10015 "Wybór źródła danych"
  press 1
  dialog 10013 "Wybór danych do importu"
    select 10014 "dane pacjenta"
    press 1
    note "Uwaga błąd!"
    note "Uwaga błąd!"
    dialog 10008 "Przegląd zaimportowanych danych"
)";

// What the user sees is the same on every engine.
std::string przebieg(const std::string& dsn)
{
    return R"(dialog 10015 "Wybór źródła danych" opened
    10014 list [")" + dsn + R"("] selected 0
  > press 1
  dialog 10013 "Wybór danych do importu" opened
      10014 list ["cudzy\"słów", "dane pacjenta", "pomiary", "pusta"] selected 0
    > select 10014 "dane pacjenta"
      10014 list ["cudzy\"słów", "dane pacjenta", "pomiary", "pusta"] selected 1
    > press 1
    aux (no window): SELECT * FROM "dane pacjenta"
    aux (no window): --> Data loading From row 1 to row 11 ...Done
    note "Uwaga błąd!": "Błędna wartość CF faktu katar: 1,5\nCF musi być liczbą rzeczywistą z przedziału [-1,1].\nFakt nie został zaimportowany.\n\nProszę sprawdzić dane zawarte w arkuszu Excela lub innym źródle zewnętrznym."
    aux (no window): Wiersz 5 (argument_znany, ciśnienie, 1e400):
    note "Uwaga błąd!": "Wystąpił błąd numer: 1030,\numiemożliwiający przetworzenie danych(liczb) rzeczywistych.\n\nProszę sprawdzić dane zawarte w arkuszu Excela lub innym źródle zewnętrznym."
    dialog 10008 "Przegląd zaimportowanych danych" opened
)";
}

TEST_P(ImportTest, TheWholeImportAddsTheGoodRowsAndShowsThem)
{
    w_oknie(std::string(kWybor) + "      press 1\n", [&] { import::import_danych(ctx()); });
    const std::string t = transcript();
    EXPECT_NE(t.find(przebieg(dane())), std::string::npos) << t;
    EXPECT_NE(t.find("10010 list [\"gorączka  0,7\", \"kaszel  0.9\", \"" + dluga_nazwa() + "  -0,25\"]"),
              std::string::npos);
    EXPECT_NE(t.find("10012 list [\"temperatura = 38.5\", \"z \\\" cudzysłowem = 2\"]"), std::string::npos);
    EXPECT_NE(t.find("    menu greyed: 10065\n"), std::string::npos);

    EXPECT_EQ(ctx().db.baza_regul.fakt.all(),
              (std::vector<Fakt>{{"kaszel", "0.9"}, {"gorączka", "0.7"}, {dluga_nazwa(), "-0.25"}}));
    EXPECT_EQ(ctx().db.baza_modeli.argument_znany.all(),
              (std::vector<NazwaWartosc>{{"temperatura", 38.5}, {"z \" cudzysłowem", 2}}));
    EXPECT_EQ(ctx().db.dane.maxrow.all(), (std::vector<std::int32_t>{11}));
    EXPECT_TRUE(ctx().db.dane.faktdowyswietlenia.empty());
    // Nothing of the import stays open; the chosen source keeps its name only.
    ctx().db.baza_odbc.visit([](std::string_view nazwa, const auto& fakty) { EXPECT_TRUE(fakty.empty()) << nazwa; });
    EXPECT_EQ(ctx().db.dane.baza.all(), (std::vector<kb::Baza>{{dane(), nullptr, nullptr}}));
    EXPECT_EQ(polaczenia(), 0);
}

// The review closed with its close box leaves the item enabled; a second import adds the same
// rows again, one value per name still, and shows its own lines.
TEST_P(ImportTest, AReviewClosedWithItsCloseBoxLetsTheImportRunAgain)
{
    w_oknie(std::string(kWybor) + "      close\n" + kWybor + "      press 1\n", [&] {
        import::import_danych(ctx());
        import::import_danych(ctx());
    });
    const std::string t = transcript();
    EXPECT_EQ(t.find("menu greyed: 10065"), t.rfind("menu greyed: 10065"));
    EXPECT_NE(t.find("menu greyed: 10065"), std::string::npos);
    EXPECT_EQ(ctx().db.baza_regul.fakt.size(), 3u);
    EXPECT_EQ(ctx().db.baza_modeli.argument_znany.size(), 2u);
}

TEST_P(ImportTest, AnEmptyTableEndsWithTheNoteOfNoData)
{
    w_oknie(R"(dialog 10015
  press 1
  dialog 10013
    dblclick 10014 "pusta"
    note "Uwaga!"
)",
            [&] { import::import_danych(ctx()); });
    EXPECT_EQ(noty(), (std::vector<std::string>{"\"Uwaga!\": \"Brak danych do importu z zewnętrznego źródla danych!\""}));
    EXPECT_NE(transcript().find("--> Data loading From row 1 to row 0 ...Done"), std::string::npos);
    EXPECT_TRUE(ctx().db.baza_regul.fakt.empty());
    EXPECT_EQ(transcript().find("menu greyed:"), std::string::npos);
}

// The table listing records an entry with its own statement; the reading fills it and the
// buffer, every cell as its column's kind says, and the closing removes it all.
TEST_P(ImportTest, ATableIsReadIntoTheBufferAndClosedAgain)
{
    w_oknie("", [&] {
        import::odbc_init(ctx());
        const import::ListaTabel lista = import::odbc_gettablenamelist(ctx(), dane());
        facts::SList tabele = lista.tabele;
        std::sort(tabele.begin(), tabele.end());
        EXPECT_EQ(tabele, (facts::SList{"cudzy\"słów", "dane pacjenta", "pomiary", "pusta"}));
        EXPECT_EQ(lista.id, 1);

        const import::OtwartaTabela pomiary = import::odbc_open_table(ctx(), dane(), "pomiary");
        EXPECT_EQ(pomiary.wiersze, 2);
        EXPECT_EQ(pomiary.nazwy_kolumn, (facts::SList{"rodzaj", "nazwa", "wartosc", "nr"}));
        EXPECT_EQ(pomiary.rodzaje, (facts::IList{import::kTekst, import::kTekst, import::kReal, import::kDluga}));
        EXPECT_EQ(bufor(), (std::vector<Komorki>{{"argument_znany", "ciśnienie", "1013.25", "1"},
                                                 {"argument_znany", "waga", import::kBladOdczytu, "2"}}));
        const auto wpis = ctx().db.baza_odbc.odbc_open_base.first();
        ASSERT_TRUE(wpis);
        EXPECT_EQ(wpis->tabela, "pomiary");
        EXPECT_EQ(wpis->zapytanie, "SELECT * FROM \"pomiary\"");
        EXPECT_EQ(wpis->pozycje_indeksu, (facts::IList{2}));
        EXPECT_EQ(ctx().db.baza_odbc.odbc_buffer_attr.all(), (std::vector<kb::OdbcBufferAttr>{{1, 1, 2}}));

        // Opening again on the same entry replaces its buffer.
        const import::OtwartaTabela cudzy = import::odbc_open_table(ctx(), dane(), "cudzy\"słów");
        EXPECT_EQ(cudzy.id, 1);
        EXPECT_EQ(bufor(), (std::vector<Komorki>{{"fakt", "cytat", "0.4"}}));
        EXPECT_EQ(ctx().db.baza_odbc.odbc_open_base.first()->zapytanie, "SELECT * FROM \"cudzy\"\"słów\"");

        import::odbc_close_table(ctx(), 1);
        import::odbc_close_table(ctx(), 7);  // no such entry: nothing happens
    });
    ctx().db.baza_odbc.visit([](std::string_view nazwa, const auto& fakty) {
        EXPECT_TRUE(nazwa == "odbc_warstwa" || fakty.empty()) << nazwa;
    });
    EXPECT_EQ(polaczenia(), 0);
    EXPECT_EQ(lines_after("aux (no window):"),
              (std::vector<std::string>{"SELECT * FROM \"pomiary\"", "--> Data loading From row 1 to row 2 ...Done",
                                        "SELECT * FROM \"cudzy\"\"słów\"",
                                        "--> Data loading From row 1 to row 1 ...Done"}));
}

// Far more rows than fifty thousand characters of cells: every one is read and converted.
TEST_P(ImportTest, EveryRowOfALargeTableIsRead)
{
    const int wiersze = 1500;
    std::vector<std::string> sql{"CREATE TABLE wiele (rodzaj VARCHAR(255), nazwa VARCHAR(255), wartosc VARCHAR(255))"};
    std::string wstaw = "INSERT INTO wiele VALUES ";
    for (int i = 1; i <= wiersze; ++i)
        wstaw += (i > 1 ? ", " : "") + std::string("('argument_znany', 'a") + std::to_string(i) + "', '" +
                 std::to_string(i) + ",5')";
    sql.push_back(wstaw);
    zrodla_->wykonaj("velk_dane", sql);
    w_oknie(R"(dialog 10015
  press 1
  dialog 10013
    select 10014 "wiele"
    press 1
    dialog 10008
      press 1
)",
            [&] { import::import_danych(ctx()); });
    EXPECT_NE(transcript().find("--> Data loading From row 1 to row 1500 ...Done"), std::string::npos);
    const auto argumenty = ctx().db.baza_modeli.argument_znany.all();
    ASSERT_EQ(argumenty.size(), static_cast<std::size_t>(wiersze));
    EXPECT_EQ(argumenty.front(), (NazwaWartosc{"a1", 1.5}));
    EXPECT_EQ(argumenty.back(), (NazwaWartosc{"a1500", 1500.5}));
}

// A table of 100,000 rows, the names of its first 10,000 given again in its last 10,000 rows:
// every value comes in, a later value of a name in the place of the earlier one, and the review
// shows every line in its order.
TEST_P(ImportTest, AHundredThousandRowsComeInWhole)
{
    constexpr int kWiersze = 100000, kPowtorzone = 10000, kPierwsze = kWiersze - kPowtorzone;
    // Row i gives, on an even i, the fact f<i> with the CF 0,<i mod 10>, on an odd one the
    // argument a<i> with the value <i>,5; row kPierwsze + j gives the name of row j again, with
    // the CF -0,<j mod 10> or the value -<j>.
    zrodla_->wykonaj(
        "velk_dane",
        std::vector<std::string>{
            "CREATE TABLE duza (rodzaj VARCHAR(20), nazwa VARCHAR(20), wartosc VARCHAR(20))",
            "WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < " + std::to_string(kWiersze) +
                ") INSERT INTO duza SELECT CASE WHEN i % 2 = 0 THEN 'fakt' ELSE 'argument_znany' END, "
                "CASE WHEN i % 2 = 0 THEN 'f' ELSE 'a' END || CASE WHEN i <= " + std::to_string(kPierwsze) +
                " THEN i ELSE i - " + std::to_string(kPierwsze) + " END, CASE WHEN i <= " +
                std::to_string(kPierwsze) +
                " THEN CASE WHEN i % 2 = 0 THEN '0,' || (i % 10) ELSE i || ',5' END "
                "ELSE CASE WHEN i % 2 = 0 THEN '-0,' || (i % 10) ELSE '-' || (i - " + std::to_string(kPierwsze) +
                ") END END FROM n"});
    std::vector<Fakt> fakty, fakty_powtorzone;
    std::vector<NazwaWartosc> argumenty, argumenty_powtorzone;
    facts::SList linie_faktow, linie_argumentow;
    for (int i = 1; i <= kPierwsze; ++i) {
        const std::string n = std::to_string(i);
        const bool powtorzony = i <= kPowtorzone;
        if (i % 2 == 0) {
            const std::string cyfra = std::to_string(i % 10);
            (powtorzony ? fakty_powtorzone : fakty).push_back({"f" + n, (powtorzony ? "-0." : "0.") + cyfra});
            linie_faktow.push_back("f" + n + "  " + (powtorzony ? "-0," : "0,") + cyfra);
        } else {
            (powtorzony ? argumenty_powtorzone : argumenty).push_back({"a" + n, powtorzony ? -i : i + 0.5});
            linie_argumentow.push_back("a" + n + " = " + (powtorzony ? "-" + n : n + ".5"));
        }
    }
    fakty.insert(fakty.end(), fakty_powtorzone.begin(), fakty_powtorzone.end());
    argumenty.insert(argumenty.end(), argumenty_powtorzone.begin(), argumenty_powtorzone.end());

    shown_list_items_ = SIZE_MAX;  // the review's lists whole in the transcript
    w_oknie(R"(dialog 10015
  press 1
  dialog 10013
    select 10014 "duza"
    press 1
    dialog 10008
      press 1
)",
            [&] { import::import_danych(ctx()); });
    const std::string t = transcript();
    EXPECT_NE(t.find("--> Data loading From row 1 to row 100000 ...Done"), std::string::npos);
    EXPECT_TRUE(ctx().db.baza_regul.fakt.all() == fakty);
    EXPECT_TRUE(ctx().db.baza_modeli.argument_znany.all() == argumenty);
    EXPECT_TRUE(ctx().db.zaimportowane.fakt.all() == fakty);
    // The review, sorted as its lists sort; its last line for certain.
    for (auto [lista, linie] : {std::pair{10010, &linie_faktow}, std::pair{10012, &linie_argumentow}}) {
        std::sort(linie->begin(), linie->end(), platform::list_order_less);
        std::string pokazane = std::to_string(lista) + " list [";
        for (const std::string& l : *linie) pokazane += (&l == &linie->front() ? "\"" : ", \"") + l + "\"";
        EXPECT_NE(t.find(pokazane + "]"), std::string::npos) << lista;
    }
    EXPECT_EQ(linie_faktow.back(), "f9998  -0,8");
    EXPECT_NE(t.find(", \"f9998  -0,8\"]"), std::string::npos);
}

// A number too small for a real, written with an exponent or in full (as PostgreSQL gives a
// numeric), in a text column or a numeric one: a note for each, nothing of them taken as 0.
TEST_P(ImportTest, ANumberTooSmallForARealIsToldHoweverItIsWritten)
{
    const std::string w_pelni = "0," + std::string(399, '0') + "1";
    std::vector<std::string> sql{
        "CREATE TABLE male (rodzaj VARCHAR(20), nazwa VARCHAR(20), wartosc TEXT)",
        "INSERT INTO male VALUES ('argument_znany', 'a', '1e-400'), ('argument_znany', 'b', '" + w_pelni +
            "'), ('fakt', 'c', '" + w_pelni + "'), ('argument_znany', 'd', '1e-300')"};
    std::string skrypt = "dialog 10015\n  press 1\n  dialog 10013\n    select 10014 \"male\"\n    press 1\n";
    for (int i = 0; i < 3; ++i) skrypt += "    note \"Uwaga błąd!\"\n";
    skrypt += "    dialog 10008\n      press 1\n";
    if (GetParam() == Silnik::PostgreSQL) {
        sql.push_back("CREATE TABLE liczby (rodzaj VARCHAR(20), nazwa VARCHAR(20), wartosc NUMERIC)");
        sql.push_back("INSERT INTO liczby VALUES ('argument_znany', 'e', 1e-400), ('argument_znany', 'f', 1e-300)");
        skrypt += "dialog 10015\n  press 1\n  dialog 10013\n    select 10014 \"liczby\"\n    press 1\n"
                  "    note \"Uwaga błąd!\"\n    dialog 10008\n      press 1\n";
    }
    zrodla_->wykonaj("velk_dane", sql);
    w_oknie(skrypt, [&] {
        import::import_danych(ctx());
        if (GetParam() == Silnik::PostgreSQL) {
            ui().enable_menu_item(ui().main_window(), 10065, true);
            import::import_danych(ctx());
        }
    });
    const std::string t = transcript();
    for (const std::string& wiersz : {std::string("Wiersz 1 (argument_znany, a, 1e-400):"), "Wiersz 2 (argument_znany, b, " + w_pelni + "):",
                                      "Wiersz 3 (fakt, c, " + w_pelni + "):"})
        EXPECT_NE(t.find("aux (no window): " + wiersz + "\n    note \"Uwaga błąd!\": \"Wystąpił błąd numer: 1030,"),
                  std::string::npos)
            << wiersz;
    std::vector<NazwaWartosc> oczekiwane{{"d", 1e-300}};
    if (GetParam() == Silnik::PostgreSQL) {
        EXPECT_NE(t.find("aux (no window): Wiersz 1 (argument_znany, e, 0." + std::string(399, '0') + "1):"),
                  std::string::npos);
        oczekiwane.push_back({"f", 1e-300});
    }
    EXPECT_TRUE(ctx().db.baza_regul.fakt.empty());
    EXPECT_EQ(ctx().db.baza_modeli.argument_znany.all(), oczekiwane);
}

// With an entry of another source still recorded, the table is read on the source whose tables
// were listed, and each connection goes when nothing holds it any more.
TEST_P(ImportTest, TheTableIsReadOnTheChosenSource)
{
    zrodla_->dodaj("velk_inne", GetParam());
    zrodla_->wykonaj("velk_inne", std::vector<std::string>{"CREATE TABLE pomiary (rodzaj VARCHAR(20), nazwa "
                                                           "VARCHAR(40), wartosc VARCHAR(20))",
                                                           "INSERT INTO pomiary VALUES ('fakt', 'inne', '1')"});
    w_oknie("", [&] {
        import::odbc_init(ctx());
        import::odbc_gettablenamelist(ctx(), dane());
        const import::ListaTabel inne = import::odbc_gettablenamelist(ctx(), zrodla_->dsn("velk_inne"));
        EXPECT_EQ(inne.id, 2);
        import::odbc_open_table(ctx(), zrodla_->dsn("velk_inne"), "pomiary");
        EXPECT_EQ(bufor(), (std::vector<Komorki>{{"fakt", "inne", "1"}}));
        import::odbc_close_table(ctx(), inne.id);
        EXPECT_EQ(ctx().db.baza_odbc.odbc_open_base.size(), 1u);
        EXPECT_EQ(ctx().db.baza_odbc.odbc_polaczenie.size(), 1u);  // velk_dane's entry holds its own
        if (GetParam() == Silnik::PostgreSQL) {
            EXPECT_EQ(zrodla_->polaczenia_postgres("velk_inne", 0), 0);
            EXPECT_EQ(zrodla_->polaczenia_postgres("velk_dane"), 1);
        }
    });
    // A new rule base releases what an import left behind.
    load::kasowanie_bazy_wiedzy(ctx());
    ctx().db.baza_odbc.visit([](std::string_view nazwa, const auto& fakty) { EXPECT_TRUE(fakty.empty()) << nazwa; });
    EXPECT_EQ(polaczenia(), 0);
}

// A table that goes between the listing and the choice: a note, nothing converted, and no
// entry left.
TEST_P(ImportTest, ATableThatCannotBeReadIsToldInANote)
{
    w_oknie(R"(dialog 10013
  select 10014 "pomiary"
  press 1
  note "Uwaga błąd!"
)",
            [&] {
                import::odbc_init(ctx());
                ctx().db.dane.baza.add_last({dane(), nullptr, nullptr});
                windows::dlg_wybor_tabeli_Create(ctx(), ui().main_window(), [&](kb::Context& c, const platform::Event& e) {
                    const bool obsluzone = import::dlg_wybor_tabeli_eh(c, e);
                    if (e.kind == platform::EventKind::Create) zrodla_->wykonaj("velk_dane", "DROP TABLE pomiary");
                    return obsluzone;
                });
            });
    const auto noty = this->noty();
    ASSERT_EQ(noty.size(), 1u);
    EXPECT_EQ(noty[0].rfind("\"Uwaga błąd!\": \"Nie można odczytać tabeli pomiary ze źródła danych " + dane() +
                                ".\\nŻadne dane nie zostały zaimportowane.\\n\\n",
                            0),
              0u)
        << noty[0];
    EXPECT_TRUE(ctx().db.baza_modeli.argument_znany.empty());
    EXPECT_TRUE(ctx().db.baza_odbc.odbc_buffer.empty());
}

// A row of a typed value column: its kind, the SQL literal of its value, what it must give.
struct Wartosc {
    const char* rodzaj;
    std::string sql;
    Wynik wynik;
};
struct KolumnaTypowana {
    const char* typ;
    std::vector<Wartosc> wartosci;
};

constexpr const char* F = "fakt";
constexpr const char* A = "argument_znany";

// More digits than any piece a driver hands out at once.
std::string dlugie_cyfry() { return std::string(5000, '7'); }

// The values each type of SQLite takes, as the column's affinity stores them: a text it
// cannot read as a number stays the text, a number stays the number.
std::vector<KolumnaTypowana> typy_sqlite()
{
    return {
        {"REAL",
         {{F, "0.5", fakt("0.5")}, {F, "'0,5'", fakt("0.5")}, {F, "-0.5", fakt("-0.5")}, {F, "1", fakt("1.0")},
          {F, "1e-5", fakt("1.0e-05")}, {F, "'12abc'", nota}, {F, "1.5", nota},
          {A, "123456789.123", argument(123456789.123)}, {A, "'38,5'", argument(38.5)},
          {A, "1.5e20", argument(1.5e20)}, {A, "38", argument(38)}, {A, "-0.25", argument(-0.25)},
          {A, "'12abc'", nic}, {A, "NULL", nic},
          // An infinity as SQLite holds 1e309, and texts a real column keeps as they are.
          {A, "1e309", zakres}, {A, "-1e309", zakres}, {F, "1e309", zakres}, {F, "-1e309", zakres},
          {A, "'nan'", nan}, {F, "'NaN'", nan}, {A, "'Infinity'", zakres}}},
        {"INTEGER",
         {{A, "38.5", argument(38.5)}, {A, "'12abc'", nic}, {F, "'12abc'", nota}, {F, "-0.5", fakt("-0.5")},
          {F, "1", fakt("1")}, {F, "0", fakt("0")}, {A, "42", argument(42)}, {A, "-7", argument(-7)},
          {A, "'38,5'", argument(38.5)}, {A, "123456789.123", argument(123456789.123)}}},
        {"NUMERIC",
         {{A, "'38,5'", argument(38.5)}, {A, "123456789.123", argument(123456789.123)}, {A, "12.50", argument(12.5)},
          {F, ".5", fakt("0.5")}, {F, "'-0,5'", fakt("-0.5")}, {A, "'abc'", nic}, {F, "'1,5'", nota},
          {F, "'0," + dlugie_cyfry() + "'", fakt("0." + dlugie_cyfry())}}},
        {"BLOB", {{F, "0.5", nota}, {A, "X'3338'", nota}, {A, "'38'", nota}, {F, "NULL", nic}}},
        {"TEXT", {{A, "'inf'", zakres}, {A, "'-INF'", zakres}, {A, "'Infinity'", zakres}, {A, "' -infinity '", zakres},
                  {A, "'nan'", nan}, {A, "'NaN'", nan}, {F, "'inf'", zakres}, {F, "'-Infinity'", zakres},
                  {F, "'nan'", nan}, {F, "'1e309'", zakres}, {F, "'1.8e308'", zakres},
                  {F, "'1" + std::string(400, '0') + "'", zakres}, {A, "'1.8e308'", zakres},
                  {A, "'-1" + std::string(400, '0') + "'", zakres}, {F, "'1e308'", nota}, {A, "'infinit'", nic}}},
    };
}

// The values each type of PostgreSQL takes, as the server writes them: a real keeps the digits
// a real holds (123456789.123 is 1.2345679e+08), the others every digit given.
std::vector<KolumnaTypowana> typy_postgres()
{
    return {
        {"real",
         {{A, "38.5", argument(38.5)}, {F, "-0.5", fakt("-0.5")}, {F, "0.1", fakt("0.1")},
          {A, "1.5e20", argument(1.5e20)}, {F, "1e-5", fakt("1e-05")}, {A, "123456789.123", argument(123456790)},
          {A, "38", argument(38)}, {A, "'NaN'", nan}, {A, "'Infinity'", zakres}, {A, "'-Infinity'", zakres},
          {F, "'Infinity'", zakres}, {F, "'NaN'", nan}, {F, "2", nota}}},
        {"double precision",
         {{A, "123456789.123", argument(123456789.123)}, {A, "1.5e20", argument(1.5e20)}, {F, "1e-5", fakt("1e-05")},
          {A, "38.0", argument(38)}, {F, "1", fakt("1")}, {A, "'-Infinity'", zakres}, {A, "'Infinity'", zakres},
          {A, "'NaN'", nan}, {F, "'NaN'", nan}, {F, "'-Infinity'", zakres},
          {A, "1.7976931348623157e308", argument(1.7976931348623157e308)}}},
        {"numeric",
         {{A, "123456789.123", argument(123456789.123)}, {A, "12.50", argument(12.5)}, {F, ".5", fakt("0.5")},
          {F, "-0.5", fakt("-0.5")}, {A, "1e400", zakres}, {A, "'NaN'", nan}, {F, "2", nota}, {F, "1e309", zakres},
          {F, "1.8e308", zakres}, {F, "-1e400", zakres}, {A, "'Infinity'", zakres}, {F, "'-Infinity'", zakres},
          {F, "0." + dlugie_cyfry(), fakt("0." + dlugie_cyfry())}}},
        {"integer",
         {{A, "42", argument(42)}, {F, "-1", fakt("-1")}, {F, "0", fakt("0")}, {A, "-7", argument(-7)}}},
        {"bytea", {{F, "'\\x302e35'", nota}, {A, "'\\x3338'", nota}, {F, "NULL", nic}}},
        {"text",
         {{F, "'0,5'", fakt("0.5")}, {A, "'38,5'", argument(38.5)}, {A, "'12abc'", nic}, {F, "'12abc'", nota},
          {A, "' 7 '", argument(7)}, {F, "'1.0e-05'", fakt("1.0e-05")}, {A, "'inf'", zakres},
          {A, "'-INF'", zakres}, {F, "'Infinity'", zakres}, {A, "'nan'", nan}, {F, "'NaN'", nan},
          {F, "'1e309'", zakres}, {F, "'1.8e308'", zakres}, {F, "'1" + std::string(400, '0') + "'", zakres}}},
    };
}

std::string opis(const Wynik& wynik)
{
    char liczba[40];
    std::snprintf(liczba, sizeof liczba, "%.17g", wynik.wartosc);
    switch (wynik.rodzaj) {
    case Wynik::Fakt: return "fakt CF " + wynik.cf;
    case Wynik::Argument: return std::string("argument ") + liczba;
    case Wynik::Nic: return "nic";
    case Wynik::Nota: return "nota";
    case Wynik::Zakres: return "nota 1030";
    case Wynik::NaN: return "nota NaN";
    }
    return "";
}

// What the row of that name and number gave: its fact, its argument value, a note (the notes
// name it or its row, the auxiliary window names it before a note of a number out of range, the
// refusal of a NaN names its row and column), or nothing.
Wynik ImportTest::co_dal(const std::string& nazwa, std::size_t numer, const std::string& transkrypt)
{
    const auto f = ctx().db.baza_regul.fakt.first([&](const Fakt& x) { return x.warunek == nazwa; });
    if (f) return fakt(f->cf);
    const auto a = ctx().db.baza_modeli.argument_znany.first([&](const NazwaWartosc& x) { return x.nazwa == nazwa; });
    if (a) return argument(a->wartosc);
    if (transkrypt.find(", " + nazwa + ", ") != std::string::npos) return zakres;
    if (transkrypt.find("Wiersz " + std::to_string(numer) + " tabeli nie został zaimportowany:\\nkolumna 3 (wartosc): "
                        "wartość nieokreślona") != std::string::npos)
        return nan;
    for (const std::string& slad : {nazwa + ":", nazwa + ",", "Wiersz " + std::to_string(numer) + " tabeli"})
        if (transkrypt.find(slad) != std::string::npos) return nota;
    return nic;
}

// Each value column type with the values it takes: every row gives the number the source holds,
// or a note, or nothing where a text value would give nothing too.
TEST_P(ImportTest, TypedColumnsGiveTheValuesTheSourceHolds)
{
    const auto typy = GetParam() == Silnik::SQLite ? typy_sqlite() : typy_postgres();
    for (std::size_t t = 0; t < typy.size(); ++t) {
        const KolumnaTypowana& kolumna = typy[t];
        SCOPED_TRACE(kolumna.typ);
        const std::string tabela = "typ" + std::to_string(t);
        const auto nazwa = [&](std::size_t w) { return "t" + std::to_string(t) + "w" + std::to_string(w + 1); };
        std::vector<std::string> sql{"CREATE TABLE " + tabela + " (rodzaj VARCHAR(20), nazwa VARCHAR(20), wartosc " +
                                     kolumna.typ + ")"};
        std::string skrypt;
        for (std::size_t w = 0; w < kolumna.wartosci.size(); ++w) {
            const Wartosc& wartosc = kolumna.wartosci[w];
            sql.push_back("INSERT INTO " + tabela + " VALUES ('" + wartosc.rodzaj + "', '" + nazwa(w) + "', " +
                          wartosc.sql + ")");
            if (wartosc.wynik.z_nota()) skrypt += "note \"Uwaga błąd!\"\n";
        }
        zrodla_->wykonaj("velk_dane", sql);
        w_oknie(skrypt, [&] {
            import::odbc_init(ctx());
            import::odbc_gettablenamelist(ctx(), dane());
            const import::OtwartaTabela otwarta = import::odbc_open_table(ctx(), dane(), tabela);
            ctx().db.dane.maxrow.add_last(static_cast<std::int32_t>(otwarta.wiersze));
            import::biegaj(ctx(), otwarta.wiersze);
            import::odbc_close_table(ctx(), otwarta.id);
        });
        const std::string transkrypt = transcript();
        for (std::size_t w = 0; w < kolumna.wartosci.size(); ++w) {
            const Wartosc& wartosc = kolumna.wartosci[w];
            SCOPED_TRACE(wartosc.sql);
            EXPECT_EQ(opis(co_dal(nazwa(w), w + 1, transkrypt)), opis(wartosc.wynik));
        }
    }
}

// The first three columns take only texts the knowledge base can hold: a binary name, a name
// outside CP1250 or with a line break is refused with a note naming its row and column. A
// later column holds anything.
TEST_P(ImportTest, NamesTheBaseCannotHoldAreRefusedWithANote)
{
    const bool sqlite = GetParam() == Silnik::SQLite;
    const std::string binarny = sqlite ? "BLOB" : "bytea";
    const auto bajty = [&](const std::string& hex) { return sqlite ? "X'" + hex + "'" : "'\\x" + hex + "'"; };
    zrodla_->wykonaj("velk_dane",
                     std::vector<std::string>{
                         "CREATE TABLE binarne (rodzaj VARCHAR(20), nazwa " + binarny + ", wartosc VARCHAR(20))",
                         "INSERT INTO binarne VALUES ('fakt', " + bajty("61") + ", '0.5'), ('fakt', NULL, '0.5')",
                         "CREATE TABLE nazwy (rodzaj VARCHAR(20), nazwa VARCHAR(40), wartosc VARCHAR(20), zdjecie " +
                             binarny + ")",
                         "INSERT INTO nazwy VALUES ('fakt', 'жар', '0.5', NULL), "
                         "('argument_znany', 'ból 😀', '1', " + bajty("00ff") + "), "
                         "('fakt', 'ból\ngłowy', '0.5', NULL), "
                         "('fakt', 'ból_głowy', '0,5', " + bajty("00") + "), "
                         "('uwaga', 'жар', 'x', NULL)"});
    const std::string skrypt = "note \"Uwaga błąd!\"\n";
    w_oknie(skrypt + skrypt + skrypt + skrypt, [&] {
        import::odbc_init(ctx());
        for (const char* tabela : {"binarne", "nazwy"}) {
            import::odbc_gettablenamelist(ctx(), dane());
            const import::OtwartaTabela otwarta = import::odbc_open_table(ctx(), dane(), tabela);
            ctx().db.dane.maxrow.remove_all();
            ctx().db.dane.maxrow.add_last(static_cast<std::int32_t>(otwarta.wiersze));
            import::biegaj(ctx(), otwarta.wiersze);
            import::odbc_close_table(ctx(), otwarta.id);
        }
    });
    const auto odrzucony = [](int wiersz, const std::string& kolumna) {
        return "\"Uwaga błąd!\": \"Wiersz " + std::to_string(wiersz) + " tabeli nie został zaimportowany:\\nkolumna " +
               kolumna + ".\\n\\nProszę sprawdzić dane zawarte w arkuszu Excela lub innym źródle zewnętrznym.\"";
    };
    EXPECT_EQ(noty(), (std::vector<std::string>{odrzucony(1, "2 (nazwa): dane binarne zamiast tekstu"),
                                                odrzucony(1, "2 (nazwa): znak 'ж' spoza strony kodowej 1250"),
                                                odrzucony(2, "2 (nazwa): znak '😀' spoza strony kodowej 1250"),
                                                odrzucony(3, "2 (nazwa): znak sterujący o kodzie 10")}));
    EXPECT_EQ(ctx().db.baza_regul.fakt.all(), (std::vector<Fakt>{{"ból_głowy", "0.5"}}));
    EXPECT_TRUE(ctx().db.baza_modeli.argument_znany.empty());
}

// Every failure of the data source is told in a note, and the import then ends with nothing
// added and nothing left open.
class ImportBezDanychTest : public kb::testing::KbHarness {
protected:
    void SetUp() override
    {
        KbHarness::SetUp();
        zrodla_ = std::make_unique<ZrodlaTestowe>(dir_);
    }
    void TearDown() override
    {
        ctx_.reset();
        zrodla_.reset();
        unsetenv("VELK_ODBC_LIBRARY");
        KbHarness::TearDown();
    }
    std::vector<std::string> importuj(const std::string& skrypt)
    {
        start(skrypt);
        in_main_window([&] { import::import_danych(ctx()); });
        std::vector<std::string> noty;
        for (std::string linia : lines_after("")) {
            linia.erase(0, linia.find_first_not_of(' '));
            if (linia.rfind("note ", 0) == 0) noty.push_back(linia.substr(5));
        }
        EXPECT_TRUE(ctx().db.baza_regul.fakt.empty());
        ctx().db.baza_odbc.visit([](std::string_view nazwa, const auto& f) { EXPECT_TRUE(f.empty()) << nazwa; });
        return noty;
    }
    std::unique_ptr<ZrodlaTestowe> zrodla_;
};

TEST_F(ImportBezDanychTest, WithoutADriverManager)
{
    setenv("VELK_ODBC_LIBRARY", (dir_ / "libbrak.so").c_str(), 1);
    EXPECT_EQ(importuj("dialog 10015\n  note \"Uwaga błąd!\"\n  press 1\n"),
              (std::vector<std::string>{"\"Uwaga błąd!\": \"Nie można załadować menedżera sterowników ODBC "
                                        "(<dir>/libbrak.so).\\nImport danych z zewnętrznego źródła danych nie jest możliwy.\""}));
    EXPECT_NE(transcript().find("dialog 10015 closed -> 1"), std::string::npos);
}

TEST_F(ImportBezDanychTest, WithoutADataSource)
{
    EXPECT_EQ(importuj("dialog 10015\n  note \"Uwaga!\"\n  press 1\n"),
              (std::vector<std::string>{"\"Uwaga!\": \"Nie zdefiniowano żadnego źródła danych ODBC!\\nProszę "
                                        "zdefiniować źródło danych i ponowić import.\""}));
}

// A refused connection keeps the choice open after a double click; OK then ends it.
TEST_F(ImportBezDanychTest, ARefusedConnection)
{
    zrodla_->dodaj_niedostepne("velk_zamkniete");
    const std::string dsn = zrodla_->dsn("velk_zamkniete");
    const auto noty = importuj("dialog 10015\n  dblclick 10014 \"" + dsn + "\"\n  note \"Uwaga błąd!\"\n  press 1\n"
                               "  note \"Uwaga błąd!\"\n");
    ASSERT_EQ(noty.size(), 2u);
    EXPECT_EQ(noty[0].rfind("\"Uwaga błąd!\": \"Nie można połączyć się ze źródłem danych " + dsn + ".\\n\\n", 0), 0u)
        << noty[0];
    EXPECT_NE(transcript().find("dialog 10015 closed -> 1"), std::string::npos);
}

// The names come the one enumerated first last (the dialog's list sorts them anyway).
TEST_F(ImportBezDanychTest, DataSourceNamesAndConnections)
{
    for (const char* nazwa : {"velk_a", "velk_b", "velk_c"}) zrodla_->dodaj(nazwa, Silnik::SQLite);
    start("");
    import::odbc_init(ctx());
    EXPECT_EQ(import::odbc_getbasenamelist(ctx()),
              (facts::SList{zrodla_->dsn("velk_c"), zrodla_->dsn("velk_b"), zrodla_->dsn("velk_a")}));

    // A connection made for a source serves it until the import ends: the table listing and
    // every later request of the same source get the same one.
    const std::string a = zrodla_->dsn("velk_a");
    const auto polaczenie = import::connect_base(ctx(), a, "", "");
    EXPECT_EQ(import::connect_base(ctx(), a, "", ""), polaczenie);
    import::odbc_gettablenamelist(ctx(), a);
    EXPECT_EQ(ctx().db.baza_odbc.odbc_open_base.first()->polaczenie, polaczenie);
    EXPECT_NE(import::connect_base(ctx(), zrodla_->dsn("velk_b"), "", ""), polaczenie);
    try {
        import::connect_base(ctx(), "velk_nieznane", "uzytkownik", "");
        ADD_FAILURE() << "a user name was taken";
    } catch (const odbc::Error& blad) {
        EXPECT_EQ(blad.number(), odbc::kLayerError);  // refused before any call of the driver manager
    }
    import::zwolnij_odbc(ctx());
    ctx().db.baza_odbc.visit([](std::string_view nazwa, const auto& f) { EXPECT_TRUE(f.empty()) << nazwa; });
}

TEST_F(ImportBezDanychTest, ASourceWithoutTables)
{
    zrodla_->dodaj("velk_pusta", Silnik::SQLite);
    EXPECT_EQ(importuj("dialog 10015\n  press 1\n  dialog 10013\n    note \"Uwaga!\"\n    press 1\n"),
              (std::vector<std::string>{"\"Uwaga!\": \"Źródło danych " + zrodla_->dsn("velk_pusta") +
                                        " nie zawiera żadnej tabeli!\""}));
}

// A file that is no database, named as an SQLite source's database: the driver connects and
// lists no table, as for an empty database, but the note says what the file is.
TEST_F(ImportBezDanychTest, AFileThatIsNoDatabase)
{
    zrodla_->dodaj("velk_zepsuta", Silnik::SQLite);
    const std::string dsn = zrodla_->dsn("velk_zepsuta");
    {
        std::ofstream plik(dir_ / (dsn + ".db"), std::ios::binary);
        for (int i = 0; i < 100; ++i) plik << "To jest arkusz, nie baza danych.\n";
    }
    const auto noty = importuj("dialog 10015\n  press 1\n  dialog 10013\n    note \"Uwaga błąd!\"\n    press 1\n");
    ASSERT_EQ(noty.size(), 1u);
    EXPECT_EQ(noty[0].rfind("\"Uwaga błąd!\": \"Plik bazy danych źródła danych " + dsn +
                                " nie jest bazą danych albo nie można go odczytać.\\n\\n",
                            0),
              0u)
        << noty[0];
    EXPECT_NE(noty[0].find("file is not a database"), std::string::npos) << noty[0];
}

INSTANTIATE_TEST_SUITE_P(Silniki, ImportTest, ::testing::Values(Silnik::SQLite, Silnik::PostgreSQL),
                         [](const auto& info) { return std::string(import::testing::nazwa_silnika(info.param)); });

}  // namespace
