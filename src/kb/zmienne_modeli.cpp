// The model-variable collectors: the fields each kind reads, joined in a fixed order, cleaned
// of repeats, constants, the unconditional marker and negated names. They add facts only; the
// caller (the askable arguments) removes the earlier ones first.
#include "kb/zmienne_modeli.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "kb/listy.h"
#include "platform/side_by_side.h"
#include "platform/text.h"

namespace kb {

bool jest_stala_liczbowa(std::string_view tekst) { return text::text_to_real(tekst).has_value(); }

SList usun_stale(const SList& nazwy, const SList& akumulator)
{
    SList odwrocone;
    for (const std::string& nazwa : nazwy)
        if (!jest_stala_liczbowa(nazwa)) odwrocone.push_back(nazwa);
    SList out(odwrocone.rbegin(), odwrocone.rend());
    out.insert(out.end(), akumulator.begin(), akumulator.end());
    return out;
}

SList usun_zanegowane(const SList& lista)
{
    SList out;
    for (const std::string& nazwa : lista)
        if (nazwa.empty() || nazwa.front() != 'n') out.push_back(nazwa);
    return out;
}

namespace {

using Pola = NameList;

void dopisz(Pola& out, const NameList& lista) { out.insert(out.end(), lista.begin(), lista.end()); }

// A kind's fields joined in a fixed order, and its results.
struct PolaIWyniki {
    Pola pola;
    NameList wyniki;
};

// A variable of the askable arguments: no numeric constant, not "bez warunku", no negated name.
bool jest_zmienna(std::string_view nazwa)
{
    return !jest_stala_liczbowa(nazwa) && nazwa != "bez warunku" && (nazwa.empty() || nazwa.front() != 'n');
}

// From the joined fields without repeats and which of them are variables, the two lists: the
// variables are usun_zanegowane(usun_wszystkie("bez warunku", usun_stale(redukuj(pola), []))),
// and usun_stale gives the names left in reverse order; the other two keep the order.
ZmienneIWyniki wybrane(const NameList& unikalne, const std::vector<char>& zmienna, NameList wyniki)
{
    NameList zmienne;
    for (std::size_t i = unikalne.size(); i-- > 0;)
        if (zmienna[i]) zmienne.push_back(unikalne[i]);
    return {std::move(zmienne), std::move(wyniki)};
}

ZmienneIWyniki zebrane(PolaIWyniki p)
{
    const NameList unikalne = redukuj(p.pola);
    std::vector<char> zmienna(unikalne.size());
    for (std::size_t i = 0; i < unikalne.size(); ++i) zmienna[i] = jest_zmienna(unikalne[i]);
    return wybrane(unikalne, zmienna, std::move(p.wyniki));
}

void zapamietaj(Context& ctx, std::optional<ZmienneIWyniki> z)
{
    if (!z) return;
    ctx.db.stan.zmienne.add_last(std::move(z->zmienne));
    ctx.db.stan.wyniki.add_last(std::move(z->wyniki));
}

std::optional<PolaIWyniki> pola_modelu(const BazaModeli& baza)
{
    const auto& modele = baza.model;
    if (modele.empty()) return std::nullopt;
    // One pass over the models fills each field's part of the list in place.
    const std::size_t n = modele.size();
    PolaIWyniki p{Pola(3 * n), {}};
    p.wyniki.reserve(n);
    std::size_t i = 0;
    modele.scan([&](const Model& m) {
        p.pola[i] = m.argument1;
        p.pola[n + i] = m.argument2;
        p.pola[2 * n + i] = m.warunek_stosowania;
        p.wyniki.push_back(m.wynik);
        ++i;
    });
    return p;
}

std::optional<PolaIWyniki> pola_modelu_r(const BazaModeli& baza)
{
    const auto& modele = baza.model_r;
    if (modele.empty()) return std::nullopt;
    PolaIWyniki p;
    modele.scan([&](const ModelR& m) { p.pola.push_back(m.warunek_stosowania); });
    modele.scan([&](const ModelR& m) { dopisz(p.pola, m.argumenty); });
    modele.scan([&](const ModelR& m) { p.wyniki.push_back(m.wynik); });
    return p;
}

std::optional<PolaIWyniki> pola_modelu_lin(const BazaModeli& baza)
{
    const auto& modele = baza.model_liniowy;
    if (modele.empty()) return std::nullopt;
    PolaIWyniki p;
    modele.scan([&](const ModelLiniowy& m) { p.pola.push_back(m.warunek_stosowania); });
    modele.scan([&](const ModelLiniowy& m) { dopisz(p.pola, m.wspolczynniki); });
    modele.scan([&](const ModelLiniowy& m) { dopisz(p.pola, m.zmienne); });
    modele.scan([&](const ModelLiniowy& m) { p.wyniki.push_back(m.wynik); });
    return p;
}

std::optional<PolaIWyniki> pola_modelu_wiel(const BazaModeli& baza)
{
    const auto& modele = baza.model_wielomianowy;
    if (modele.empty()) return std::nullopt;
    PolaIWyniki p;
    modele.scan([&](const ModelWielomianowy& m) { p.pola.push_back(m.warunek_stosowania); });
    modele.scan([&](const ModelWielomianowy& m) { p.pola.push_back(m.zmienna); });
    modele.scan([&](const ModelWielomianowy& m) { dopisz(p.pola, m.wspolczynniki); });
    modele.scan([&](const ModelWielomianowy& m) { p.wyniki.push_back(m.wynik); });
    return p;
}

template <class Pola>
std::optional<ZmienneIWyniki> zebrane(Pola pola, const BazaModeli& baza)
{
    std::optional<PolaIWyniki> p = pola(baza);
    if (!p) return std::nullopt;
    return zebrane(std::move(*p));
}

}  // namespace

std::optional<ZmienneIWyniki> zmienne_modelu(const BazaModeli& baza) { return zebrane(pola_modelu, baza); }
std::optional<ZmienneIWyniki> zmienne_modelu_r(const BazaModeli& baza) { return zebrane(pola_modelu_r, baza); }
std::optional<ZmienneIWyniki> zmienne_modelu_lin(const BazaModeli& baza) { return zebrane(pola_modelu_lin, baza); }
std::optional<ZmienneIWyniki> zmienne_modelu_wiel(const BazaModeli& baza) { return zebrane(pola_modelu_wiel, baza); }

std::array<std::optional<ZmienneIWyniki>, 4> zmienne_wszystkich_modeli(const BazaModeli& baza, bool apart)
{
    std::array<std::optional<PolaIWyniki>, 4> p;
    std::array<NameList, 4> unikalne;
    const auto zbierz = [&](std::size_t k, auto pola) {
        p[k] = pola(baza);
        if (p[k]) unikalne[k] = redukuj(p[k]->pola);
    };
    platform::run_each(
        apart, [&] { zbierz(0, pola_modelu); }, [&] { zbierz(1, pola_modelu_r); }, [&] { zbierz(2, pola_modelu_lin); },
        [&] { zbierz(3, pola_modelu_wiel); });
    // Which names are variables: the names of all kinds in shares side by side, each share a
    // stretch of the kinds' lists one after another.
    std::array<std::vector<char>, 4> zmienna;
    std::size_t wszystkie = 0;
    for (std::size_t k = 0; k < 4; ++k) {
        zmienna[k].resize(unikalne[k].size());
        wszystkie += unikalne[k].size();
    }
    const std::size_t czesci = apart ? platform::threads_for_parts() : 1;
    platform::run_side_by_side(czesci, [&](std::size_t c) {
        const std::size_t od = wszystkie * c / czesci;
        const std::size_t do_ = wszystkie * (c + 1) / czesci;
        std::size_t poczatek = 0;  // of kind k's list among all
        for (std::size_t k = 0; k < 4; ++k) {
            const std::size_t koniec = poczatek + unikalne[k].size();
            for (std::size_t i = std::max(od, poczatek); i < std::min(do_, koniec); ++i)
                zmienna[k][i - poczatek] = jest_zmienna(unikalne[k][i - poczatek]);
            poczatek = koniec;
        }
    });
    std::array<std::optional<ZmienneIWyniki>, 4> out;
    for (std::size_t k = 0; k < 4; ++k)
        if (p[k]) out[k] = wybrane(unikalne[k], zmienna[k], std::move(p[k]->wyniki));
    return out;
}

void zmienne_z_modelu(Context& ctx) { zapamietaj(ctx, zmienne_modelu(ctx.db.baza_modeli)); }
void zmienne_z_modelu_r(Context& ctx) { zapamietaj(ctx, zmienne_modelu_r(ctx.db.baza_modeli)); }
void zmienne_z_modelu_lin(Context& ctx) { zapamietaj(ctx, zmienne_modelu_lin(ctx.db.baza_modeli)); }
void zmienne_z_modelu_wiel(Context& ctx) { zapamietaj(ctx, zmienne_modelu_wiel(ctx.db.baza_modeli)); }

}  // namespace kb
