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

void przybliz_fakt(const Context& ctx, const std::string& nazwa)
{
    const Zaimportowane::Indeksy& i = ctx.db.zaimportowane.indeksy;
    for (const auto* indeks : {&i.fakty, &i.fakty_bazy}) indeks->przybliz(nazwa);
    i.linie_faktow.przybliz(nazwa);
}

void przybliz_argument(const Context& ctx, const std::string& nazwa)
{
    const Zaimportowane::Indeksy& i = ctx.db.zaimportowane.indeksy;
    for (const auto* indeks : {&i.argumenty, &i.argumenty_bazy}) indeks->przybliz(nazwa);
    i.linie_argumentow.przybliz(nazwa);
}

void zapowiedz_import(Context& ctx, std::size_t fakty, std::size_t argumenty)
{
    Zaimportowane::Indeksy& i = ctx.db.zaimportowane.indeksy;
    for (auto* indeks : {&i.fakty, &i.fakty_bazy}) indeks->zapowiedz(fakty);
    for (auto* indeks : {&i.argumenty, &i.argumenty_bazy}) indeks->zapowiedz(argumenty);
    i.linie_faktow.zapowiedz(fakty);
    i.linie_argumentow.zapowiedz(argumenty);
}

void zwolnij_indeksy_importu(Context& ctx)
{
    Zaimportowane::Indeksy& i = ctx.db.zaimportowane.indeksy;
    for (auto* indeks : {&i.fakty, &i.fakty_bazy}) indeks->zwolnij();
    for (auto* indeks : {&i.argumenty, &i.argumenty_bazy}) indeks->zwolnij();
    i.linie_faktow.zwolnij();
    i.linie_argumentow.zwolnij();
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
