// The conversion of imported rows. Values go in through kb/zaimportowane.h, so an imported
// value outlives the reloading of other bases; display lines go to the dialog data channel.
#include "import/konwersja.h"

#include <algorithm>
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

std::size_t pomin_spacje(const std::string& s, std::size_t i)
{
    while (i < s.size() && s[i] == ' ') ++i;
    return i;
}

bool cyfra(char c) { return c >= '0' && c <= '9'; }

// What the number grammar sees in a text, without any regard to range: blanks, sign, mantissa
// with a digit, an optional exponent, blanks.
struct PostacLiczby {
    bool liczba = false;
    long long wykladnik = 0;          // as written, capped (a longer run of digits is out of range all the same)
    std::optional<long long> rzad;    // the decimal exponent of the value; none for zero
};

PostacLiczby postac_liczby(const std::string& s)
{
    constexpr long long kSufit = 1'000'000'000;
    PostacLiczby p;
    std::size_t i = pomin_spacje(s, 0);
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    bool cyfry = false;
    long long calkowite = 0;  // digits before the point
    for (; i < s.size() && cyfra(s[i]); ++i, ++calkowite) {
        cyfry = true;
        if (s[i] != '0' && !p.rzad) p.rzad = calkowite;  // its place from the left, for now
    }
    if (p.rzad) p.rzad = calkowite - 1 - *p.rzad;
    if (i < s.size() && s[i] == '.')
        for (long long po_kropce = 1; ++i < s.size() && cyfra(s[i]); ++po_kropce) {
            cyfry = true;
            if (s[i] != '0' && !p.rzad) p.rzad = -po_kropce;
        }
    if (!cyfry) return p;
    if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
        ++i;
        const bool ujemny = i < s.size() && s[i] == '-';
        if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
        for (; i < s.size() && cyfra(s[i]); ++i) p.wykladnik = std::min(p.wykladnik * 10 + (s[i] - '0'), kSufit);
        if (ujemny) p.wykladnik = -p.wykladnik;
    }
    if (p.rzad) p.rzad = *p.rzad + p.wykladnik;
    p.liczba = pomin_spacje(s, i) == s.size();
    return p;
}

// The words sources write for a number that is no finite real ("inf", "-INF", "Infinity",
// "NaN"), in any letter case, signed or not, blanks around: an infinity is out of range, NaN no
// value. nullopt for any other text.
std::optional<Liczba> slowo_liczby(const std::string& s)
{
    std::size_t i = pomin_spacje(s, 0);
    if (i < s.size() && (s[i] == '+' || s[i] == '-')) ++i;
    const std::size_t poczatek = i;
    while (i < s.size() && s[i] != ' ') ++i;
    if (pomin_spacje(s, i) != s.size()) return std::nullopt;
    const std::string_view slowo = std::string_view(s).substr(poczatek, i - poczatek);
    if (text::equal_ignoring_case(slowo, "INF") || text::equal_ignoring_case(slowo, "INFINITY")) return PozaZakresem{};
    if (text::equal_ignoring_case(slowo, "NAN")) return Nieokreslona{};
    return std::nullopt;
}

// Beyond the reals in any written form: an exponent written beyond 308, or a value whose first
// digit stands beyond it (0.000…1 with 400 zeros is 1e-400, which a real would hold as 0).
bool poza_zakresem(const PostacLiczby& p)
{
    const auto poza = [](long long w) { return w > kNajwiekszyWykladnik || w < -kNajwiekszyWykladnik; };
    return poza(p.wykladnik) || (p.rzad && poza(*p.rzad));
}

// The auxiliary window names the row, the note gives the number of the error.
void zglos_poza_zakresem(kb::Context& ctx, std::int64_t numer, const char* rodzaj, const std::string& nazwa,
                         const std::string& wartosc)
{
    ctx.ui.write("Wiersz " + text::int_to_text(numer) + " (" + rodzaj + ", " + nazwa + ", " + wartosc + "):\n");
    blad_real(ctx, kLiczbaPozaZakresem);
}

void zly_cf(kb::Context& ctx, const std::string& nazwa, const std::string& wartosc)
{
    ctx.ui.note("Uwaga błąd!", "Błędna wartość CF faktu " + nazwa + ": " + wartosc +
                                   "\nCF musi być liczbą rzeczywistą z przedziału [-1,1].\nFakt nie został "
                                   "zaimportowany.\n\nProszę sprawdzić dane zawarte w arkuszu Excela lub innym "
                                   "źródle zewnętrznym.");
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
    // ASCII, the usual name, is in CP1250 as it is: only its control characters can stand in the way.
    if (std::none_of(nazwa.begin(), nazwa.end(), [](char c) { return static_cast<unsigned char>(c) >= 0x80; })) {
        const auto c = std::find_if(nazwa.begin(), nazwa.end(),
                                    [](char z) { return znak_sterujacy(static_cast<unsigned char>(z)); });
        if (c == nazwa.end()) return std::nullopt;
        return "znak sterujący o kodzie " + text::int_to_text(static_cast<unsigned char>(*c));
    }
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

// A value no real holds is told and its row adds nothing: out of range, an infinity included,
// with the note of its error number, NaN with the note of a refused row, which names the column.
// False for any other value, which the row's kind then judges.
bool odrzuc_liczbe(kb::Context& ctx, std::int64_t numer, const KolumnyTabeli& kolumny, const char* rodzaj,
                   const std::string& nazwa, const std::string& wartosc, const Liczba& liczba)
{
    if (std::holds_alternative<PozaZakresem>(liczba)) {
        zglos_poza_zakresem(ctx, numer, rodzaj, nazwa, wartosc);
        return true;
    }
    if (std::holds_alternative<Nieokreslona>(liczba)) {
        odrzuc_wiersz(ctx, numer, kolumny, {{3, "wartość nieokreślona '" + wartosc + "' zamiast liczby"}});
        return true;
    }
    return false;
}

void wiersz_faktu(kb::Context& ctx, std::int64_t numer, const KolumnyTabeli& kolumny, const std::string& nazwa,
                  const std::string& wartosc)
{
    const std::string cf = sprawdz_przecinek(ctx, wartosc, "");
    // A CF beyond the reals, written in any form, is a number out of range before it is a bad CF:
    // one too small for a real would count as 0 wherever the fact is used.
    if (odrzuc_liczbe(ctx, numer, kolumny, kRodzajFakt, nazwa, wartosc, tekst_na_real(cf))) return;
    if (!load::poprawny_cf(cf)) {
        zly_cf(ctx, nazwa, wartosc);
        return;
    }
    kb::dodaj_zaimportowany_fakt(ctx, {nazwa, cf});
    kb::dodaj_linie_faktu(ctx, {nazwa, nazwa + "  " + wartosc});
}

void wiersz_argumentu(kb::Context& ctx, std::int64_t numer, const KolumnyTabeli& kolumny, const std::string& nazwa,
                      const std::string& wartosc)
{
    const std::string tekst = sprawdz_przecinek(ctx, wartosc, "");
    const Liczba liczba = tekst_na_real(tekst);
    if (odrzuc_liczbe(ctx, numer, kolumny, kRodzajArgument, nazwa, wartosc, liczba)) return;
    const double* wartosc_real = std::get_if<double>(&liczba);
    if (!wartosc_real) return;  // no number: the row gives nothing
    kb::dodaj_zaimportowany_argument(ctx, {nazwa, *wartosc_real});
    kb::dodaj_linie_argumentu(ctx, {nazwa, nazwa + " = " + tekst});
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
        wiersz_faktu(ctx, numer, kolumny, nazwa, wartosc);
    else
        wiersz_argumentu(ctx, numer, kolumny, nazwa, wartosc);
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
    const PostacLiczby postac = postac_liczby(tekst);
    if (!postac.liczba) return slowo_liczby(tekst).value_or(NieLiczba{});
    if (poza_zakresem(postac)) return PozaZakresem{};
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
