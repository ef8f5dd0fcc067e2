// The lookup of the applied models mirrors the fact list: gathered again whenever the list was
// changed without it (a launch or a load clears it), kept in step when a model is marked here.
#include "inference/modele_zastosowane.h"

#include <algorithm>

namespace inference {

namespace {

kb::ModeleWToku& aktualne(const kb::Context& ctx)
{
    // The lookup is a cache of the facts: reading may bring it up to date.
    kb::ModeleWToku& m = ctx.db.stan_ladowania.modele_w_toku;
    const auto& fakty = ctx.db.stan_ladowania.model_stosowany;
    if (m.zbudowane && m.zmiany == fakty.changes() && m.ile == fakty.size()) return m;
    m.zastosowane.clear();
    // Room for every model of the base at once: a run may apply them all.
    const kb::BazaModeli& b = ctx.db.baza_modeli;
    m.zastosowane.reserve(
        std::max(fakty.size(), b.model.size() + b.model_r.size() + b.model_liniowy.size() + b.model_wielomianowy.size()));
    fakty.scan([&](std::int32_t numer) { m.zastosowane.insert(numer); });
    m.zmiany = fakty.changes();
    m.ile = fakty.size();
    m.zbudowane = true;
    return m;
}

}  // namespace

bool zastosowany(const kb::Context& ctx, std::int32_t numer) { return aktualne(ctx).zastosowane.contains(numer); }

void oznacz_zastosowany(kb::Context& ctx, std::int32_t numer)
{
    kb::ModeleWToku& m = aktualne(ctx);
    auto& fakty = ctx.db.stan_ladowania.model_stosowany;
    fakty.add_last(numer);
    m.zastosowane.insert(numer);
    m.zmiany = fakty.changes();
    m.ile = fakty.size();
}

}  // namespace inference
