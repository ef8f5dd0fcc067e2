// The model steps of the forward cycle: one arithmetic model per step (basic, extended, linear,
// polynomial, in that order of preference), else one relational model (basic before extended,
// a relation that holds before one that does not). Models are taken in base order; a model that
// fails a test is passed over, and what its tests asked, computed or recorded stays; an
// arithmetic model that can never pass again is not looked at again in the run.
#include <algorithm>
#include <functional>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "explain/listy_wartosci.h"
#include "explain/relacje.h"
#include "explain/wyjasnienia_modeli.h"
#include "inference/blad_obliczen.h"
#include "inference/cf_reguly.h"
#include "inference/kroki_w_przod.h"
#include "inference/media_wnioskow.h"
#include "inference/modele_zastosowane.h"
#include "inference/oblicz.h"
#include "inference/przedstawienie_faktow.h"
#include "inference/sprawdz.h"
#include "inference/wartosc_modelu.h"
#include "inference/stan_przebiegu.h"
#include "inference/wypadkowe.h"
#include "kb/listy.h"
#include "kb/stan_wnioskowania.h"

namespace inference {

namespace {

using Wartosc = std::optional<double>;
using Wyjasnienie = bool (*)(kb::Context&, std::int32_t, const std::string&, double);

// The steps an arithmetic model of any kind goes through.
template <class M>
bool zastosuj_arytmetyczny(kb::Context& ctx, const M& m)
{
    if (!cf_arytmetyczny(m.cf)) return false;
    if (!sprawdz(ctx, m.warunek_stosowania)) return false;
    if (zastosowany(ctx, m.numer) || kb::wartosc_ustalona(ctx, m.wynik)) return false;
    const Wartosc v = w_modelu(m.numer, m.wynik, [&] { return wartosc_modelu(ctx, m); });
    if (!v) return false;
    explain::przedstawienie_zmiennych(ctx);
    if (!wyjasnij_model(ctx, m, m.wynik, *v)) return false;
    kb::ustal_wartosc(ctx, m.wynik, *v);
    oznacz_zastosowany(ctx, m.numer);
    return true;
}

// The model can never pass zastosuj_arytmetyczny again, and its tests would ask nothing: not
// arithmetic, or applied or its result known, with no condition or one that has its resultant
// (a resultant, once there, stays for the run).
template <class M>
bool odpadl(const kb::Context& ctx, const M& m)
{
    if (!cf_arytmetyczny(m.cf)) return true;
    if (!zastosowany(ctx, m.numer) && !kb::wartosc_ustalona(ctx, m.wynik)) return false;
    return m.warunek_stosowania == "bez_warunku" || kb::ma_wypadkowa(ctx, m.warunek_stosowania);
}

template <class M>
void wczytaj(ModeleWPrzod::Rodzaj<M>& rodzaj, const facts::FactList<M>& modele)
{
    rodzaj.modele = modele.all();
    const auto ile = static_cast<std::uint32_t>(rodzaj.modele.size());
    rodzaj.nastepny.resize(ile);
    for (std::uint32_t i = 0; i < ile; ++i) rodzaj.nastepny[i] = i + 1 < ile ? i + 1 : ModeleWPrzod::kKoniec;
    rodzaj.pierwszy = ile > 0 ? 0 : ModeleWPrzod::kKoniec;
}

// The first model of the list that `zastosuj` applies.
template <class Model, class Zastosuj>
bool pierwszy(const facts::FactList<Model>& modele, Zastosuj&& zastosuj)
{
    bool zastosowano = false;
    modele.each([&](const Model& m) {
        zastosowano = zastosuj(m);
        return zastosowano;
    });
    return zastosowano;
}

// The first model of the kind still in the run that applies; those that left for good are
// taken out on the way.
template <class M>
bool arytmetyczny(kb::Context& ctx, ModeleWPrzod::Rodzaj<M>& rodzaj)
{
    // The link that leads to the model looked at: where a model that left is unlinked.
    std::uint32_t* do_modelu = &rodzaj.pierwszy;
    while (*do_modelu != ModeleWPrzod::kKoniec) {
        const std::uint32_t i = *do_modelu;
        const M& m = rodzaj.modele[i];
        if (odpadl(ctx, m)) {
            *do_modelu = rodzaj.nastepny[i];
            continue;
        }
        if (zastosuj_arytmetyczny(ctx, m)) return true;
        do_modelu = &rodzaj.nastepny[i];
    }
    return false;
}

// ---- Relational models -------------------------------------------------------------------------

const std::set<std::string>& relacje()
{
    static const std::set<std::string> r{">", "==", "<", ">=", "<=", "><", "<>"};
    return r;
}

const std::set<std::string>& relacje_r()
{
    static const std::set<std::string> r{"<,<", "<=,<", "<,<=", "<=,<="};
    return r;
}

bool warunek_stosowania(const kb::Context& ctx, const std::string& warunek)
{
    const std::optional<facts::NameList> lista = ctx.db.stan.lista_warunkow_stosowania.first();
    return lista && std::find(lista->begin(), lista->end(), warunek) != lista->end();
}

// What differs between a model whose relation holds and one whose relation does not.
struct Wniosek {
    std::string nazwa;  // recorded first, with the declared CF
    double cf = 0;
};

// The CF of the conclusion, declared by the user: for the result when the relation holds,
// for its negation when it does not.
Wniosek deklaruj(kb::Context& ctx, bool zachodzi, const std::string& wynik, const std::string& cf)
{
    if (zachodzi) return {wynik, wyznacz_cf(ctx, wynik, cf)};
    const std::string przeciwny = kb::negacja(wynik);
    return {przeciwny, wyznacz_cf_negatywne(ctx, przeciwny)};
}

// Steps 10 to 16 of a relational model once its relation has been judged.
bool zastosuj_relacyjny(kb::Context& ctx, std::int32_t numer, const std::string& wynik, const std::string& cf,
                        bool zachodzi, const std::function<void()>& wyjasnij_wstepnie, Wyjasnienie wyjasnij_wniosek)
{
    wyjasnij_wstepnie();
    const Wniosek w = deklaruj(ctx, zachodzi, wynik, cf);
    const double cf_wyniku = zachodzi ? w.cf : 0.0 - w.cf;
    przedstawienie_faktow(ctx);
    if (!wyjasnij_wniosek(ctx, numer, wynik, cf_wyniku)) return false;
    zapisz_warunek(ctx, w.nazwa, w.cf);
    oznacz_zastosowany(ctx, numer);
    wyswietl_grafike(ctx, w.nazwa, w.cf);
    przesluchaj_melodie(ctx, w.nazwa, w.cf);
    return true;
}

// The tests before the values: the condition holds, the model is new, its result unsettled.
bool gotowy(kb::Context& ctx, std::int32_t numer, const std::string& warunek, const std::string& wynik)
{
    if (!sprawdz(ctx, warunek)) return false;
    return !zastosowany(ctx, numer) && !kb::ma_wypadkowa(ctx, wynik);
}

bool relacyjny_podstawowy(kb::Context& ctx, bool zachodzi)
{
    return pierwszy(ctx.db.baza_modeli.model, [&](const kb::Model& m) {
        if (zachodzi && !warunek_stosowania(ctx, m.warunek_stosowania)) return false;
        if (!relacje().count(m.operacja)) return false;
        if (!gotowy(ctx, m.numer, m.warunek_stosowania, m.wynik)) return false;
        const Wartosc v1 = oblicz(ctx, m.argument1);
        if (!v1) return false;
        const Wartosc v2 = oblicz(ctx, m.argument2);
        if (!v2) return false;
        if (explain::relacja(m.operacja, *v1, *v2) != zachodzi) return false;
        return zastosuj_relacyjny(ctx, m.numer, m.wynik, m.cf, zachodzi, [&] {
            if (zachodzi)
                explain::wyjasnienie_wstepne_model_relacyjny(ctx, m.numer, m.wynik, *v1, m.operacja, *v2);
            else
                explain::wyjasnienie_negatywne_model_relacyjny(ctx, m.numer, m.wynik, *v1, m.operacja, *v2);
        }, explain::wyjasnienie_model_relacyjny);
    });
}

bool relacyjny_rozwiniety(kb::Context& ctx, bool zachodzi)
{
    return pierwszy(ctx.db.baza_modeli.model_r, [&](const kb::ModelR& m) {
        if (m.argumenty.size() != 3 || !relacje_r().count(m.operacja)) return false;
        if (!gotowy(ctx, m.numer, m.warunek_stosowania, m.wynik)) return false;
        std::vector<double> v;
        for (const std::string& a : m.argumenty) {
            const Wartosc x = oblicz(ctx, a);
            if (!x) return false;
            v.push_back(*x);
        }
        if (explain::relacja_r(m.operacja, v[0], v[1], v[2]) != zachodzi) return false;
        return zastosuj_relacyjny(ctx, m.numer, m.wynik, m.cf, zachodzi, [&] {
            if (zachodzi)
                explain::wyjasnienie_wstepne_model_relacyjny_r(ctx, m.numer, m.wynik, m.operacja, v[0], v[1], v[2]);
            else
                explain::wyjasnienie_negatywne_model_relacyjny_r(ctx, m.numer, m.wynik, m.operacja, v[0], v[1], v[2]);
        }, explain::wyjasnienie_model_relacyjny_r);
    });
}

}  // namespace

ModeleWPrzod::ModeleWPrzod(const kb::Context& ctx)
{
    const kb::BazaModeli& b = ctx.db.baza_modeli;
    wczytaj(model, b.model);
    wczytaj(model_r, b.model_r);
    wczytaj(model_liniowy, b.model_liniowy);
    wczytaj(model_wielomianowy, b.model_wielomianowy);
}

Krok modele_arytmetyczne(kb::Context& ctx, ModeleWPrzod& modele)
{
    if (!zrob_koniec(ctx)) return Krok::nie_dotyczy;
    if (arytmetyczny(ctx, modele.model) || arytmetyczny(ctx, modele.model_r) ||
        arytmetyczny(ctx, modele.model_liniowy) || arytmetyczny(ctx, modele.model_wielomianowy))
        return Krok::dalej;
    return Krok::nie_dotyczy;
}

Krok modele_relacyjne(kb::Context& ctx)
{
    if (!zrob_koniec(ctx)) return Krok::nie_dotyczy;
    if (relacyjny_podstawowy(ctx, true) || relacyjny_podstawowy(ctx, false) || relacyjny_rozwiniety(ctx, true) ||
        relacyjny_rozwiniety(ctx, false))
        return Krok::dalej;
    return Krok::nie_dotyczy;
}

}  // namespace inference
