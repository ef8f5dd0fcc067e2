// The index of the rules by conclusion and the set of the disjunctive conclusions, each built
// again whenever its list has changed since (its change count or size differs), whoever
// changed it.
#include "kb/reguly_wniosku.h"

#include <unordered_set>

namespace kb {

namespace {

const IndeksRegul& aktualny(const BazaRegul& b)
{
    IndeksRegul& i = b.indeks;
    if (i.zbudowany && i.zmiany == b.regula.changes() && i.ile == b.regula.size()) return i;
    i.po_wniosku = {};
    b.regula.scan([&](const Regula& r) { i.po_wniosku.add(r.wniosek, r); });
    i.po_wniosku.build();
    i.zmiany = b.regula.changes();
    i.ile = b.regula.size();
    i.zbudowany = true;
    return i;
}

const std::unordered_set<std::string>& dysjunktywne(const BazaRegul& b)
{
    IndeksRegul& i = b.indeks;
    const FactList<std::string>& lista = b.regula_dysjunktywna;
    if (i.dysjunktywne_zbudowane && i.zmiany_dysjunktywnych == lista.changes() && i.ile_dysjunktywnych == lista.size())
        return i.dysjunktywne;
    i.dysjunktywne.clear();
    lista.scan([&](const std::string& w) { i.dysjunktywne.insert(w); });
    i.zmiany_dysjunktywnych = lista.changes();
    i.ile_dysjunktywnych = lista.size();
    i.dysjunktywne_zbudowane = true;
    return i.dysjunktywne;
}

}  // namespace

std::vector<Regula> reguly_wniosku(const Context& ctx, std::string_view wniosek)
{
    const std::span<const Regula> reguly = aktualny(ctx.db.baza_regul).po_wniosku.of(wniosek);
    return {reguly.begin(), reguly.end()};
}

bool dysjunktywny(const Context& ctx, const std::string& wniosek)
{
    return dysjunktywne(ctx.db.baza_regul).contains(wniosek);
}

}  // namespace kb
