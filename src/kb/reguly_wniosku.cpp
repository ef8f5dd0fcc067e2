// The index of the rules by conclusion, built again whenever the list of rules has changed
// since (its change count or size differs), whoever changed it.
#include "kb/reguly_wniosku.h"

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

}  // namespace

std::vector<Regula> reguly_wniosku(const Context& ctx, std::string_view wniosek)
{
    const std::span<const Regula> reguly = aktualny(ctx.db.baza_regul).po_wniosku.of(wniosek);
    return {reguly.begin(), reguly.end()};
}

}  // namespace kb
