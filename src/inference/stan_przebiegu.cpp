// The rule-number lists, the applied marks and the stop test over the run state.
#include "inference/stan_przebiegu.h"

#include <algorithm>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "inference/wykluczajace.h"

#include "kb/listy.h"
#include "kb/stan_wnioskowania.h"
#include "platform/toolkit.h"

namespace inference {

namespace {

// The first list of the conclusion loses one occurrence of the number. That fact is removed and
// the shortened list is appended last. For example, "a" with [3, 5], struck by 5, becomes [3] at
// the end of the facts.
bool redukuj(facts::FactList<kb::ListaNumerowRegul>& listy, std::int32_t numer, std::string_view wniosek)
{
    auto jego = [&](const kb::ListaNumerowRegul& l) { return l.wniosek == wniosek; };
    const std::optional<kb::ListaNumerowRegul> lista = listy.first(jego);
    if (!lista) return false;
    std::optional<facts::IList> krotsza = kb::usun_jeden(numer, lista->numery);
    // usun_jeden gives nullopt when the number is absent, and the facts are left untouched.
    if (!krotsza) return false;
    // The old fact must go before the new one is appended, otherwise the conclusion would have two
    // lists and the first lookup would still find the old one.
    listy.remove_first_equal(*lista);
    listy.add_last({lista->wniosek, std::move(*krotsza)});
    return true;
}

std::optional<facts::IList> lista_regul(const facts::FactList<kb::ListaNumerowRegul>& listy, std::string_view wniosek)
{
    const std::optional<kb::ListaNumerowRegul> l =
        listy.first([&](const kb::ListaNumerowRegul& f) { return f.wniosek == wniosek; });
    if (!l) return std::nullopt;
    return l->numery;
}

// The same over the lists of the backward evaluation under way.
std::optional<facts::IList> lista_regul(const kb::OcenaWstecz::Listy& listy, std::string_view wniosek)
{
    const auto l = listy.find(std::string(wniosek));
    if (l == listy.end()) return std::nullopt;
    return l->second.numery;
}

// Instead of moving the list, the strike stamps it with a fresh value from the shared counter, so
// zapisz later places it after every other list. listy_zmienione asks the destructor to write
// back.
bool redukuj(kb::OcenaWstecz& o, kb::OcenaWstecz::Listy& listy, std::int32_t numer, std::string_view wniosek)
{
    const auto l = listy.find(std::string(wniosek));
    if (l == listy.end()) return false;
    std::optional<facts::IList> krotsza = kb::usun_jeden(numer, l->second.numery);
    if (!krotsza) return false;
    l->second.numery = std::move(*krotsza);
    l->second.kolejnosc = ++o.kolejnosc;
    o.listy_zmienione = true;
    return true;
}

// The first list of each conclusion, in the facts' order.
void wczytaj(kb::OcenaWstecz& o, kb::OcenaWstecz::Listy& listy, const facts::FactList<kb::ListaNumerowRegul>& fakty)
{
    // try_emplace keeps only the first list of a conclusion, as the facts lookup does. Both maps
    // draw from one counter, so the stamps are unique across them.
    fakty.scan([&](const kb::ListaNumerowRegul& l) {
        listy.try_emplace(l.wniosek.str(), kb::OcenaWstecz::Lista{l.wniosek, l.numery, ++o.kolejnosc});
    });
}

void zapisz(const kb::OcenaWstecz::Listy& listy, facts::FactList<kb::ListaNumerowRegul>& fakty)
{
    std::vector<const kb::OcenaWstecz::Lista*> kolejne;
    kolejne.reserve(listy.size());
    for (const auto& [wniosek, lista] : listy) kolejne.push_back(&lista);
    // Sorting by stamp restores the facts' order with the struck lists last. For example, with a=1
    // and b=2, striking a gives it 3, so b is written before a.
    std::sort(kolejne.begin(), kolejne.end(), [](const auto* a, const auto* b) { return a->kolejnosc < b->kolejnosc; });
    fakty.remove_all();
    for (const kb::OcenaWstecz::Lista* l : kolejne) fakty.add_last({l->wniosek, l->numery});
}

// Everything of the last evaluation forgotten; the limit of the stack stays.
void wyczysc(kb::OcenaWstecz& o)
{
    // The stack limit outlives the reset because it is not part of a single evaluation.
    const std::size_t najwiekszy_stos = o.najwiekszy_stos;
    o = kb::OcenaWstecz{};
    o.najwiekszy_stos = najwiekszy_stos;
}

}  // namespace

OcenaWToku::OcenaWToku(kb::Context& ctx) : ctx_(ctx)
{
    kb::StanLadowania& s = ctx.db.stan_ladowania;
    kb::OcenaWstecz& o = s.ocena_wstecz;
    // Any state left over is dropped before the facts are loaded.
    wyczysc(o);
    wczytaj(o, o.kumulatywne, s.lista_numerow_regul_kumulatywnych);
    wczytaj(o, o.dysjunktywne, s.lista_numerow_regul_dysjunktywnych);
    if (const std::optional<facts::SList> dopytywalne = ogolna_lista_dopytywalnych(ctx))
        o.dopytywalne.insert(dopytywalne->begin(), dopytywalne->end());
    // trwa is set only once everything is loaded. From here on, the list services below work on
    // memory instead of the facts.
    o.trwa = true;
}

OcenaWToku::~OcenaWToku()
{
    kb::StanLadowania& s = ctx_.db.stan_ladowania;
    kb::OcenaWstecz& o = s.ocena_wstecz;
    // When nothing was struck, the facts are not rewritten and keep their exact order.
    if (o.listy_zmienione) {
        zapisz(o.kumulatywne, s.lista_numerow_regul_kumulatywnych);
        zapisz(o.dysjunktywne, s.lista_numerow_regul_dysjunktywnych);
    }
    wyczysc(o);
}

std::optional<facts::IList> lista_regul_kumulatywnych(const kb::Context& ctx, std::string_view wniosek)
{
    const kb::OcenaWstecz& o = ctx.db.stan_ladowania.ocena_wstecz;
    if (o.trwa) return lista_regul(o.kumulatywne, wniosek);
    return lista_regul(ctx.db.stan_ladowania.lista_numerow_regul_kumulatywnych, wniosek);
}

std::optional<facts::IList> lista_regul_dysjunktywnych(const kb::Context& ctx, std::string_view wniosek)
{
    const kb::OcenaWstecz& o = ctx.db.stan_ladowania.ocena_wstecz;
    if (o.trwa) return lista_regul(o.dysjunktywne, wniosek);
    return lista_regul(ctx.db.stan_ladowania.lista_numerow_regul_dysjunktywnych, wniosek);
}

bool redukuj_liste_regul_kumulatywnych(kb::Context& ctx, std::int32_t numer, std::string_view wniosek)
{
    kb::OcenaWstecz& o = ctx.db.stan_ladowania.ocena_wstecz;
    if (o.trwa) return redukuj(o, o.kumulatywne, numer, wniosek);
    return redukuj(ctx.db.stan_ladowania.lista_numerow_regul_kumulatywnych, numer, wniosek);
}

bool redukuj_liste_regul_dysjunktywnych(kb::Context& ctx, std::int32_t numer, std::string_view wniosek)
{
    kb::OcenaWstecz& o = ctx.db.stan_ladowania.ocena_wstecz;
    if (o.trwa) return redukuj(o, o.dysjunktywne, numer, wniosek);
    return redukuj(ctx.db.stan_ladowania.lista_numerow_regul_dysjunktywnych, numer, wniosek);
}

void skasuj_zastosowane_reguly(kb::Context& ctx, std::int32_t numer, std::string_view wniosek, double cf)
{
    // A contribution already recorded with this rule, conclusion and CF changes nothing, so no
    // marks are lost.
    if (kb::jest_prbd(ctx, numer, wniosek, cf)) return;
    // Every rule is scanned, and the condition must equal the conclusion exactly. Each occurrence
    // of a matching rule's number is removed from the applied marks.
    ctx.db.baza_regul.regula.each([&](const kb::Regula& r) {
        if (std::find(r.warunki.begin(), r.warunki.end(), wniosek) == r.warunki.end()) return;
        ctx.db.stan_ladowania.regula_zastosowana.remove_if([&](std::int32_t n) { return n == r.numer; });
    });
}

bool zrob_koniec(const kb::Context& ctx)
{
    // A contribution of 0.0 also blocks the stop. With no contributions at all the result is true;
    // with -0.3 and 0.0 it is false.
    for (double cf : kb::cf_czastkowe(ctx, "koniec"))
        if (cf >= 0.0) return false;
    return true;
}

void komunikat_stopu(kb::Context& ctx)
{
    constexpr const char* kStop = "Reguła z wnioskiem 'koniec' kończy wnioskowanie.";
    ctx.ui.write(kStop);
    ctx.ui.note("Uwaga - koniec!", kStop);
}

}  // namespace inference
