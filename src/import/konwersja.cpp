// The conversion of imported rows. Values go in through kb/zaimportowane.h, so an imported
// value outlives the reloading of other bases; display lines go to the dialog data channel.
#include "import/konwersja.h"

#include <cmath>
#include <cstdlib>
#include <vector>

#include "import/tabele_odbc.h"
#include "kb/zaimportowane.h"
#include "load/cf_regul.h"
#include "platform/text.h"
#include "platform/toolkit.h"

namespace import {
namespace {

constexpr int kNajwiekszyWykladnik = 308;

bool uzyteczna(const kb::Komorka& komorka)
{
    return komorka && !komorka->empty() && *komorka != kBladOdczytu;
}

// A review line for the name, in place of the line an earlier row of this import gave it.
void linia_przegladu(facts::FactList<kb::LiniaPrzegladu>& linie, const std::string& nazwa, std::string linia)
{
    linie.remove_if([&](const kb::LiniaPrzegladu& l) { return l.nazwa == nazwa; });
    linie.add_last({nazwa, std::move(linia)});
}

void zly_cf(kb::Context& ctx, const std::string& nazwa, const std::string& wartosc)
{
    ctx.ui.note("Uwaga błąd!", "Błędna wartość CF faktu " + nazwa + ": " + wartosc +
                                   "\nCF musi być liczbą rzeczywistą z przedziału [-1,1].\nFakt nie został "
                                   "zaimportowany.\n\nProszę sprawdzić dane zawarte w arkuszu Excela lub innym "
                                   "źródle zewnętrznym.");
}

void wiersz_faktu(kb::Context& ctx, const std::string& nazwa, const std::string& wartosc)
{
    const std::string cf = sprawdz_przecinek(ctx, wartosc, "");
    if (!load::poprawny_cf(cf)) {
        zly_cf(ctx, nazwa, wartosc);
        return;
    }
    kb::dodaj_zaimportowany_fakt(ctx, {nazwa, cf});
    linia_przegladu(ctx.db.dane.faktdowyswietlenia, nazwa, nazwa + "  " + wartosc);
}

void wiersz_argumentu(kb::Context& ctx, std::int64_t numer, const std::string& nazwa, const std::string& wartosc)
{
    const std::string tekst = sprawdz_przecinek(ctx, wartosc, "");
    const Liczba liczba = tekst_na_real(tekst);
    if (std::holds_alternative<PozaZakresem>(liczba)) {
        // The note says only its number: the row it is about goes before it.
        ctx.ui.write("Wiersz " + text::int_to_text(numer) + " (" + kRodzajArgument + ", " + nazwa + ", " + wartosc +
                     "):\n");
        blad_real(ctx, kLiczbaPozaZakresem);
        return;
    }
    const double* wartosc_real = std::get_if<double>(&liczba);
    if (!wartosc_real || !std::isfinite(*wartosc_real)) return;  // no number: the row gives nothing
    kb::dodaj_zaimportowany_argument(ctx, {nazwa, *wartosc_real});
    linia_przegladu(ctx.db.dane.argument_znanydowyswietlenia, nazwa, nazwa + " = " + tekst);
}

// ---- Values the knowledge base cannot take as text --------------------------------------------

struct Odrzucenie {
    int kolumna;  // from 1
    std::string powod;
};

// Why a cell of a column is no text at all: binary data, or a text holding a NUL byte (which
// would end it in every file written). nullopt for a text.
std::optional<std::string> nie_tekst(const KolumnyTabeli& kolumny, int kolumna, const std::string& komorka)
{
    const auto k = static_cast<std::size_t>(kolumna - 1);
    if (k < kolumny.rodzaje.size() && kolumny.rodzaje[k] == kBinarne) return "dane binarne zamiast tekstu";
    if (komorka.find('\0') != std::string::npos) return "tekst ze znakiem NUL";
    return std::nullopt;
}

bool znak_sterujacy(char32_t c) { return c < 0x20 || (c >= 0x7F && c <= 0x9F); }

// Why a name cannot stand in the knowledge-base files: a control character would break its
// line, and the files are CP1250. nullopt for a name they hold as it is.
std::optional<std::string> nazwa_nie_do_zapisu(const std::string& nazwa)
{
    const std::u32string znaki = text::code_points(nazwa);
    for (char32_t c : znaki)
        if (znak_sterujacy(c)) return "znak sterujący o kodzie " + text::int_to_text(static_cast<long long>(c));
    const std::string w_cp1250 = text::utf8_to_cp1250(nazwa);  // one byte a character, '?' for the others
    for (std::size_t i = 0; i < znaki.size() && i < w_cp1250.size(); ++i)
        if (w_cp1250[i] == '?' && znaki[i] != U'?')
            return "znak '" + text::substring(nazwa, i, 1) + "' spoza strony kodowej 1250";
    return std::nullopt;
}

// The note of a row refused for what its cells hold; nothing of the row is imported.
void odrzuc_wiersz(kb::Context& ctx, std::int64_t numer, const KolumnyTabeli& kolumny,
                   const std::vector<Odrzucenie>& odrzucenia)
{
    std::string tekst = "Wiersz " + text::int_to_text(numer) + " tabeli nie został zaimportowany:";
    for (const Odrzucenie& o : odrzucenia) {
        const auto k = static_cast<std::size_t>(o.kolumna - 1);
        tekst += "\nkolumna " + text::int_to_text(o.kolumna) +
                 (k < kolumny.nazwy.size() ? " (" + kolumny.nazwy[k] + ")" : "") + ": " + o.powod + ".";
    }
    ctx.ui.note("Uwaga błąd!", tekst + "\n\nProszę sprawdzić dane zawarte w arkuszu Excela lub innym źródle "
                                      "zewnętrznym.");
}

// The refusals of a row's name and value.
std::vector<Odrzucenie> odrzucenia_wiersza(const KolumnyTabeli& kolumny, const std::string& nazwa,
                                           const std::string& wartosc)
{
    std::vector<Odrzucenie> odrzucenia;
    std::optional<std::string> powod = nie_tekst(kolumny, 2, nazwa);
    if (!powod) powod = nazwa_nie_do_zapisu(nazwa);
    if (powod) odrzucenia.push_back({2, *powod});
    if (std::optional<std::string> p = nie_tekst(kolumny, 3, wartosc)) odrzucenia.push_back({3, *p});
    return odrzucenia;
}

std::size_t pomin_spacje(const std::string& s, std::size_t i)
{
    while (i < s.size() && s[i] == ' ') ++i;
    return i;
}

bool cyfra(char c) { return c >= '0' && c <= '9'; }

// The exponent of a number text whose grammar text::text_to_real accepted: its magnitude,
// capped (a longer run of digits is out of range all the same).
long wykladnik(const std::string& s)
{
    const std::size_t e = s.find_first_of("eE");
    if (e == std::string::npos) return 0;
    std::size_t i = e + 1;
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    long wartosc = 0;
    for (; i < s.size() && cyfra(s[i]); ++i) wartosc = std::min(wartosc * 10 + (s[i] - '0'), 100000L);
    return wartosc;
}

// The number grammar without any regard to range: blanks, sign, mantissa with a digit, an
// optional exponent, blanks.
bool ma_postac_liczby(const std::string& s)
{
    std::size_t i = pomin_spacje(s, 0);
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool cyfry = false;
    for (; i < s.size() && cyfra(s[i]); ++i) cyfry = true;
    if (i < s.size() && s[i] == '.')
        for (++i; i < s.size() && cyfra(s[i]); ++i) cyfry = true;
    if (!cyfry) return false;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        while (i < s.size() && cyfra(s[i])) ++i;
    }
    return pomin_spacje(s, i) == s.size();
}

}  // namespace

void sprczytofakt(kb::Context& ctx, std::int64_t numer, const kb::Komorki& komorki, const KolumnyTabeli& kolumny)
{
    if (komorki.size() < 3 || !komorki[0] || *komorki[0] == kBladOdczytu) return;
    const std::string& rodzaj = *komorki[0];
    // A kind that is no text cannot tell whether the row was meant to give something.
    if (std::optional<std::string> powod = nie_tekst(kolumny, 1, rodzaj)) {
        odrzuc_wiersz(ctx, numer, kolumny, {{1, *powod}});
        return;
    }
    if (rodzaj != kRodzajFakt && rodzaj != kRodzajArgument) return;
    if (!uzyteczna(komorki[1]) || !uzyteczna(komorki[2])) return;
    const std::string& nazwa = *komorki[1];
    const std::string& wartosc = *komorki[2];
    if (const std::vector<Odrzucenie> odrzucenia = odrzucenia_wiersza(kolumny, nazwa, wartosc); !odrzucenia.empty()) {
        odrzuc_wiersz(ctx, numer, kolumny, odrzucenia);
        return;
    }
    if (rodzaj == kRodzajFakt)
        wiersz_faktu(ctx, nazwa, wartosc);
    else
        wiersz_argumentu(ctx, numer, nazwa, wartosc);
}

std::string sprawdz_przecinek(kb::Context& ctx, const std::string& tekst, const std::string& dotad)
{
    std::string wynik = dotad;
    wynik.reserve(dotad.size() + tekst.size());
    for (char c : tekst) wynik += c == ',' ? '.' : c;
    ctx.db.dane.dane_przecinek.set(wynik);
    return wynik;
}

Liczba tekst_na_real(const std::string& tekst)
{
    if (!ma_postac_liczby(tekst)) {
        const std::optional<double> slowo = text::text_to_real(tekst);  // NAN, INF
        if (slowo) return *slowo;
        return NieLiczba{};
    }
    if (wykladnik(tekst) > kNajwiekszyWykladnik) return PozaZakresem{};
    const std::optional<double> wartosc = text::text_to_real(tekst);
    if (!wartosc) return PozaZakresem{};  // beyond the largest real
    return *wartosc;
}

void blad_real(kb::Context& ctx, int numer_bledu)
{
    ctx.ui.note("Uwaga błąd!", "Wystąpił błąd numer: " + text::int_to_text(numer_bledu) +
                                   ",\numiemożliwiający przetworzenie danych(liczb) rzeczywistych.\n\nProszę "
                                   "sprawdzić dane zawarte w arkuszu Excela lub innym źródle zewnętrznym.");
}

}  // namespace import
