// The value search: its alternatives in order, the question for an argument value, and the
// common steps of applying an arithmetic model of each kind. The models of a result come from
// their index, and the search runs on a stack of its own, so a chain of any length costs its
// length.
#include "inference/oblicz.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <string_view>

#include "explain/listy_wartosci.h"
#include "inference/blad_obliczen.h"
#include "inference/model_w_ocenie.h"
#include "inference/modele_zastosowane.h"
#include "inference/stos_obliczen.h"
#include "inference/wartosc_modelu.h"
#include "inference/sprawdz.h"
#include "kb/modele_wyniku.h"
#include "kb/name_index.h"
#include "kb/pisz.h"
#include "kb/stan_wnioskowania.h"
#include "kb/widoki_modeli.h"
#include "kb/zmienne_modeli.h"
#include "platform/text.h"
#include "platform/toolkit.h"
#include "windows/dialogi_wartosci.h"

namespace inference {

namespace {

using Wartosc = std::optional<double>;

bool jest_relacja(const std::string& op) { return kb::jest_relacja(op) || kb::jest_relacja_przedzialowa(op); }

// Asks the user for the value of an argument until a number comes, or the dialog closes without
// one (nullopt).
Wartosc zapytaj_o_wartosc(kb::Context& ctx, const std::string& n)
{
    kb::pisz_tuto(ctx, "Określ wartość argumentu: " + n);
    kb::piszcr(ctx);
    kb::Dane& d = ctx.db.dane;
    for (;;) {
        d.dane_arg_nazwa.set(n);
        d.dane_arg_wartosc.remove_all();
        windows::okresl_wartosc_argumentu(ctx);
        const std::optional<std::string> tekst = d.dane_arg_wartosc.first();
        if (!tekst) return std::nullopt;
        const std::optional<double> v = text::text_to_real(*tekst);
        if (!v || !std::isfinite(*v)) {
            d.dane_arg_wartosc.remove_all();
            ctx.ui.note("Uwaga!", "Wartość argumentu " + n +
                                      " musi być liczbą, np. 2.5 (z kropką dziesiętną).\nWpisz ją jeszcze raz.");
            continue;
        }
        d.dane_arg_nazwa.remove_all();
        d.dane_arg_wartosc.remove_all();
        kb::pisz_tuto(ctx, n + "=");
        kb::pisz_tuto_real(ctx, *v);
        kb::piszcr(ctx);
        kb::piszcr(ctx);
        kb::ustal_wartosc(ctx, n, *v);
        d.dane_str.add_last(n + "=" + *tekst);
        return v;
    }
}

// A relational model's operation: such a model has no value to give.
template <class M>
bool relacyjny(const M& m)
{
    if constexpr (requires { m.operacja; })
        return jest_relacja(m.operacja);
    else
        return false;
}

// The steps once the model has given `wartosc`: the listing, the explanation and the records.
// Out of line, so that its frame is not part of every level of a deep chain.
template <class M>
[[gnu::noinline]] bool po_wartosci(kb::Context& ctx, std::string_view n, const M& m, double wartosc,
                                   bool zapis_przed_wyjasnieniem)
{
    kb::piszcr(ctx);
    explain::przedstawienie_zmiennych(ctx);
    if (zapis_przed_wyjasnieniem) oznacz_zastosowany(ctx, m.numer);
    if (!wyjasnij_model(ctx, m, std::string(n), wartosc)) return false;
    if (!zapis_przed_wyjasnieniem) oznacz_zastosowany(ctx, m.numer);
    kb::ustal_wartosc(ctx, n, wartosc);
    return true;
}

// The common steps of a model giving the value of `n`: its CF marks it arithmetic, it is not
// already being applied further up (a cycle), its condition holds, neither the value nor the
// model is known yet; then the inputs and the value, the listing, the explanation and the
// records.
template <class M>
bool zastosuj_model(kb::Context& ctx, std::string_view n, const M& m, bool zapis_przed_wyjasnieniem)
{
    if (!cf_arytmetyczny(m.cf) || relacyjny(m)) return false;
    const ModelWOcenie w_ocenie(ctx, m.numer, m.wynik);  // the model of `n`: its result is `n`
    if (w_ocenie.cykl()) return false;
    if (!sprawdz(ctx, m.warunek_stosowania)) return false;
    if (kb::wartosc_ustalona(ctx, n) || zastosowany(ctx, m.numer)) return false;
    const Wartosc wartosc = w_modelu(m.numer, n, [&] { return wartosc_modelu(ctx, m); });
    return wartosc && po_wartosci(ctx, n, m, *wartosc, zapis_przed_wyjasnieniem);
}

// The first model of the kind with result `n` that gives its value. Each kind out of line: a
// level of a chain takes the frame of its own kind only.
template <class M>
[[gnu::noinline]] bool pierwszy_model(kb::Context& ctx, std::string_view n, std::uint32_t numer,
                                      bool zapis_przed_wyjasnieniem = false)
{
    for (const M& m : kb::modele_wyniku<M>(ctx, numer))
        if (zastosuj_model(ctx, n, m, zapis_przed_wyjasnieniem)) return true;
    return false;
}

// A name no model gives: a number, or asked.
[[gnu::noinline]] std::optional<double> liczba_lub_pytanie(kb::Context& ctx, const std::string& n)
{
    if (kb::jest_stala_liczbowa(n)) {
        const double liczba = *text::text_to_real(n);
        kb::ustal_wartosc(ctx, n, liczba);
        return liczba;
    }
    return zapytaj_o_wartosc(ctx, n);
}

// The value search proper, on a stack set up for it: a value known is the answer; a name no model
// gives is a number or asked; a model's result comes from its first model that gives it.
// `numer`: the name's number (kb::name_number).
std::optional<double> oblicz_cd(kb::Context& ctx, std::string_view n, std::uint32_t numer)
{
    if (const std::optional<double> v = kb::wartosc_ustalona(ctx, n)) return v;
    if (!kb::jest_wynikiem_modelu(ctx, numer)) return liczba_lub_pytanie(ctx, std::string(n));
    if (!jest_miejsce_na_obliczenie(ctx, n)) return std::nullopt;
    if (pierwszy_model<kb::Model>(ctx, n, numer) || pierwszy_model<kb::ModelR>(ctx, n, numer) ||
        pierwszy_model<kb::ModelLiniowy>(ctx, n, numer) || pierwszy_model<kb::ModelWielomianowy>(ctx, n, numer, true))
        return kb::wartosc_ustalona(ctx, n);
    return std::nullopt;
}

}  // namespace

bool cf_arytmetyczny(const std::string& cf)
{
    const std::optional<double> v = text::text_to_real(cf);
    return v && *v == 1.0;
}

namespace {

// Outside any search: one is set up first.
[[gnu::noinline]] std::optional<double> oblicz_od_poczatku(kb::Context& ctx, std::string_view n, std::uint32_t numer)
{
    std::optional<double> v;
    na_stosie_obliczen(ctx, [&] { v = oblicz_cd(ctx, n, numer); });
    return v;
}

// `n` a name's text, `numer` its number; the text is copied only where a message needs it, so a
// chain of names of the base makes no string of each.
std::optional<double> oblicz_nazwy(kb::Context& ctx, std::string_view n, std::uint32_t numer)
{
    // Within a search already set up, straight on: each level of a chain takes no more stack.
    if (ctx.db.stan_ladowania.modele_w_toku.stos.trwa) return oblicz_cd(ctx, n, numer);
    return oblicz_od_poczatku(ctx, n, numer);
}

}  // namespace

std::optional<double> oblicz(kb::Context& ctx, const std::string& n) { return oblicz_nazwy(ctx, n, kb::name_number(n)); }

std::optional<double> oblicz(kb::Context& ctx, facts::Name n) { return oblicz_nazwy(ctx, n.view(), n.id()); }

std::optional<std::vector<double>> wyznacz_liste(kb::Context& ctx, const facts::SList& nazwy)
{
    std::vector<double> wartosci;
    for (const std::string& n : nazwy) {
        const std::optional<double> v = oblicz(ctx, n);
        if (!v) return std::nullopt;
        wartosci.insert(wartosci.begin(), *v);
    }
    return wartosci;
}

std::vector<double> odwracanie_r(const std::vector<double>& lista) { return {lista.rbegin(), lista.rend()}; }

}  // namespace inference
