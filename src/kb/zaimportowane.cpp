// The record of imported values and its laying over the rule and model bases. One value per
// name in both the record and the base; never touches anything but these two fact names and
// the review lines. Each replacement finds the name's earlier value through the index kept
// beside its list, so an import of any number of rows costs the same for each row.
#include "kb/zaimportowane.h"

#include <utility>

namespace kb {

void dodaj_zaimportowany_fakt(Context& ctx, const Fakt& fakt)
{
    Zaimportowane& z = ctx.db.zaimportowane;
    z.indeksy.fakty.zastap(z.fakt, fakt);
    z.indeksy.fakty_bazy.zastap(ctx.db.baza_regul.fakt, fakt);
}

void dodaj_zaimportowany_argument(Context& ctx, const NazwaWartosc& argument)
{
    Zaimportowane& z = ctx.db.zaimportowane;
    z.indeksy.argumenty.zastap(z.argument_znany, argument);
    z.indeksy.argumenty_bazy.zastap(ctx.db.baza_modeli.argument_znany, argument);
}

void dodaj_linie_faktu(Context& ctx, LiniaPrzegladu linia)
{
    ctx.db.zaimportowane.indeksy.linie_faktow.zastap(ctx.db.dane.faktdowyswietlenia, std::move(linia));
}

void dodaj_linie_argumentu(Context& ctx, LiniaPrzegladu linia)
{
    ctx.db.zaimportowane.indeksy.linie_argumentow.zastap(ctx.db.dane.argument_znanydowyswietlenia,
                                                         std::move(linia));
}

namespace {

// Calls zrob(index, of_facts) for each of the import's indexes: those of facts and their review
// lines, and those of argument values and theirs.
template <class Indeksy, class Zrob>
void kazdy_indeks(Indeksy& i, Zrob&& zrob)
{
    zrob(i.fakty, true);
    zrob(i.fakty_bazy, true);
    zrob(i.linie_faktow, true);
    zrob(i.argumenty, false);
    zrob(i.argumenty_bazy, false);
    zrob(i.linie_argumentow, false);
}

void przybliz(const Context& ctx, const std::string& nazwa, bool fakt)
{
    kazdy_indeks(ctx.db.zaimportowane.indeksy, [&](const auto& indeks, bool faktow) {
        if (faktow == fakt) indeks.przybliz(nazwa);
    });
}

}  // namespace

void przybliz_fakt(const Context& ctx, const std::string& nazwa) { przybliz(ctx, nazwa, true); }
void przybliz_argument(const Context& ctx, const std::string& nazwa) { przybliz(ctx, nazwa, false); }

void zapowiedz_import(Context& ctx, std::size_t fakty, std::size_t argumenty)
{
    kazdy_indeks(ctx.db.zaimportowane.indeksy,
                 [&](auto& indeks, bool faktow) { indeks.zapowiedz(faktow ? fakty : argumenty); });
}

void zwolnij_indeksy_importu(Context& ctx)
{
    kazdy_indeks(ctx.db.zaimportowane.indeksy, [](auto& indeks, bool) { indeks.zwolnij(); });
}

void przywroc_zaimportowane_fakty(Context& ctx)
{
    Zaimportowane& z = ctx.db.zaimportowane;
    z.fakt.scan([&](const Fakt& f) { z.indeksy.fakty_bazy.zastap(ctx.db.baza_regul.fakt, f); });
}

void przywroc_zaimportowane_argumenty(Context& ctx)
{
    Zaimportowane& z = ctx.db.zaimportowane;
    z.argument_znany.scan(
        [&](const NazwaWartosc& a) { z.indeksy.argumenty_bazy.zastap(ctx.db.baza_modeli.argument_znany, a); });
}

}  // namespace kb
