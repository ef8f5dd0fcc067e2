// The folds and resultants over the run's contributions, and the storing of resultants.
#include "inference/wypadkowe.h"

#include "explain/listy_wartosci.h"
#include "explain/ramka.h"
#include "inference/cf.h"
#include "inference/operacje.h"
#include "inference/przedstawienie_faktow.h"
#include "kb/listy.h"
#include "kb/pisz.h"
#include "kb/stan_wnioskowania.h"

namespace inference {

namespace {

// Keeps the conclusion's partial CFs that pass `keep`, in the order kb::cf_czastkowe gives them; a
// conclusion with no partials yields an empty list.
template <class Keep>
std::vector<double> czastkowe_gdzie(const kb::Context& ctx, std::string_view wniosek, Keep keep)
{
    std::vector<double> out;
    for (double x : kb::cf_czastkowe(ctx, wniosek))
        if (keep(x)) out.push_back(x);
    return out;
}

// For each partial x, pushes x once for every fired disjunct whose cf equals x and whose
// condition-list CF passes the test. Partials [0.6] with disjuncts {0.6, 0.5} and {0.6, 0.3} give
// [0.6, 0.6]. A partial that no disjunct matches adds nothing.
template <class Keep>
std::vector<double> czastkowe_warunkow(const kb::Context& ctx, std::string_view wniosek, Keep keep_warunki)
{
    const std::vector<kb::Dysjunkt> fired = kb::dysjunkty(ctx, wniosek);
    std::vector<double> out;
    for (double x : kb::cf_czastkowe(ctx, wniosek))
        for (const kb::Dysjunkt& d : fired)
            if (d.cf == x && keep_warunki(d.cf_warunkow)) out.push_back(x);
    return out;
}

}  // namespace

std::vector<double> prbd_dodatnie(const kb::Context& ctx, std::string_view wniosek)
{
    return czastkowe_gdzie(ctx, wniosek, [](double x) { return x > 0.0; });
}

std::vector<double> prbd_ujemne(const kb::Context& ctx, std::string_view wniosek)
{
    // The test is <= 0.0, so a partial of exactly 0.0 falls on the N side, never on P.
    return czastkowe_gdzie(ctx, wniosek, [](double x) { return x <= 0.0; });
}

double dodatnie_cf(const kb::Context& ctx, std::string_view wniosek)
{
    // An empty list folds to nullopt, which becomes 0.0.
    return sumuj(prbd_dodatnie(ctx, wniosek)).value_or(0.0);
}

double ujemne_cf(const kb::Context& ctx, std::string_view wniosek)
{
    return sumuj(prbd_ujemne(ctx, wniosek)).value_or(0.0);
}

std::vector<double> dodatnie_cf_warunkow(const kb::Context& ctx, std::string_view wniosek)
{
    return czastkowe_warunkow(ctx, wniosek, [](double w) { return w > 0.0; });
}

std::vector<double> ujemne_cf_warunkow(const kb::Context& ctx, std::string_view wniosek)
{
    return czastkowe_warunkow(ctx, wniosek, [](double w) { return w <= 0.0; });
}

bool jednakowe_znaki(const kb::Context& ctx, std::string_view wniosek)
{
    std::vector<double> warunki;
    for (const kb::Dysjunkt& d : kb::dysjunkty(ctx, wniosek)) warunki.push_back(d.cf_warunkow);
    // Mixed signs, such as condition CFs {0.4, -0.2}, give false, and that makes callers keep only
    // the rules with a positive condition list.
    return wszystkie_dodatnie(warunki) || wszystkie_ujemne(warunki);
}

std::optional<double> wypadkowa_dysjunktywna(const kb::Context& ctx, std::string_view wniosek)
{
    // Takes the largest of all partials when the signs agree, otherwise the largest over the
    // positive-condition rules only; rounding comes after the choice, not before it.
    const std::optional<double> najwieksza = jednakowe_znaki(ctx, wniosek)
                                                 ? maksimum(kb::cf_czastkowe(ctx, wniosek))
                                                 : maksimum(dodatnie_cf_warunkow(ctx, wniosek));
    if (!najwieksza) return std::nullopt;
    return zaokraglenie(*najwieksza);
}

void pamietaj_wniosek_wypadkowy(kb::Context& ctx, const std::string& nazwa, double x)
{
    zastap_wypadkowa(ctx, nazwa, x);
    // The negation gets the opposite value and is written second. Both records are in place before
    // the listings below run, so the listings show the pair.
    zastap_wypadkowa(ctx, kb::negacja(nazwa), 0.0 - x);
    przedstawienie_faktow(ctx);
    explain::przedstawienie_zmiennych(ctx);
}

void zastap_wypadkowa(kb::Context& ctx, const std::string& nazwa, double cf)
{
    // Each call removes one record and reports whether it found one, so the loop ends only when
    // none is left.
    while (kb::usun_pierwsza_wypadkowa(ctx, nazwa)) {
    }
    kb::dodaj_wypadkowa(ctx, nazwa, cf);
}

void zapisz_warunek(kb::Context& ctx, const std::string& nazwa, double v)
{
    const std::string negacja = kb::negacja(nazwa);
    // A name that already holds a CF keeps it, and v is ignored; at most its negation is filled
    // in.
    if (const std::optional<double> cf = kb::wypadkowa(ctx, nazwa)) {
        if (!kb::ma_wypadkowa(ctx, negacja)) kb::dodaj_wypadkowa(ctx, negacja, 0.0 - *cf);
        return;
    }
    if (const std::optional<double> cf = kb::wypadkowa(ctx, negacja)) {
        // The negation alone is known: the name takes its opposite, not v. Negation 0.3 and v 0.8
        // give the name -0.3.
        kb::dodaj_wypadkowa(ctx, nazwa, 0.0 - *cf);
        return;
    }
    // Neither name is known, so the pair is appended: v for the name, -v for its negation.
    kb::dodaj_wypadkowa(ctx, nazwa, v);
    kb::dodaj_wypadkowa(ctx, negacja, 0.0 - v);
}

void pisz_wypadkowa(kb::Context& ctx, const std::string& otwarcie, const std::string& nazwa, double cf)
{
    for (const std::string& w : {otwarcie, "    " + nazwa, std::string("wynika:")}) {
        kb::pisz_tuto(ctx, w);
        kb::piszcr(ctx);
    }
    kb::pisz_tuto(ctx, "    " + nazwa + "(");
    kb::pisz_tuto_real(ctx, cf);
    kb::pisz_tuto(ctx, ")");
    kb::piszcr(ctx);
    // The second line break leaves the empty line that closes the block.
    kb::piszcr(ctx);
}

void pokaz_wypadkowa(kb::Context& ctx, const std::string& otwarcie, const std::string& nazwa, double cf,
                     const std::string& naglowek)
{
    explain::wyczysc_slad(ctx);
    explain::dodaj_linie_sladu(ctx, otwarcie);
    explain::dodaj_linie_sladu(ctx, "    " + nazwa);
    explain::dodaj_linie_sladu(ctx, "wynika: ");
    explain::dodaj_linie_sladu(ctx, "    " + nazwa + "(" + explain::sprv(cf) + ")");
    // The heading is set after the four trace lines and before the trace is shown.
    explain::ustaw_naglowek(ctx, naglowek);
    explain::pokaz_slad(ctx);
}

}  // namespace inference
