// The index of the models by result, built again whenever one of the four lists of models has
// changed since (its change count or size differs), whoever changed it.
#include "kb/modele_wyniku.h"

namespace kb {

namespace {

// Rebuilds one part from scratch: the reset drops models left from an earlier build, each model is
// added under its result in scan order, and build runs once all are added.
template <class M>
void dodaj(NameIndex<M>& indeks, const FactList<M>& modele)
{
    indeks = {};
    modele.scan([&](const M& m) { indeks.add(m.wynik, m); });
    indeks.build();
}

// Passes each list with a fixed slot 0 to 3; the slot picks the entry of the index's zmiany and
// ile arrays, so both passes in aktualny pair the same list with the same slot.
template <class F>
void kazda_lista(const BazaModeli& b, F&& f)
{
    f(0, b.model);
    f(1, b.model_r);
    f(2, b.model_liniowy);
    f(3, b.model_wielomianowy);
}

// The index is written through a const base, so a stale one is rebuilt on first read. It counts as
// current only if built and every list's change count and size match the recorded ones; a list
// grown from 5 to 6 models, or one with a new change count, rebuilds all four parts.
const IndeksModeli& aktualny(const BazaModeli& b)
{
    IndeksModeli& i = b.indeks;
    bool zgodny = i.zbudowany;
    kazda_lista(b, [&](int k, const auto& lista) {
        zgodny = zgodny && i.zmiany[k] == lista.changes() && i.ile[k] == lista.size();
    });
    if (zgodny) return i;
    dodaj(i.model, b.model);
    dodaj(i.model_r, b.model_r);
    dodaj(i.model_liniowy, b.model_liniowy);
    dodaj(i.model_wielomianowy, b.model_wielomianowy);
    // Recorded only after all four rebuilds, so the next call with unchanged lists returns at
    // once.
    kazda_lista(b, [&](int k, const auto& lista) {
        i.zmiany[k] = lista.changes();
        i.ile[k] = lista.size();
    });
    i.zbudowany = true;
    return i;
}

// Picked by the null pointer's type: the part of the index holding models of kind M.
const NameIndex<Model>& czesc(const IndeksModeli& i, const Model*) { return i.model; }
const NameIndex<ModelR>& czesc(const IndeksModeli& i, const ModelR*) { return i.model_r; }
const NameIndex<ModelLiniowy>& czesc(const IndeksModeli& i, const ModelLiniowy*) { return i.model_liniowy; }
const NameIndex<ModelWielomianowy>& czesc(const IndeksModeli& i, const ModelWielomianowy*)
{
    return i.model_wielomianowy;
}

}  // namespace

template <class M>
std::vector<M> modele_wyniku(const Context& ctx, std::uint32_t numer_wyniku)
{
    const std::span<const M> modele =
        czesc(aktualny(ctx.db.baza_modeli), static_cast<const M*>(nullptr)).of_number(numer_wyniku);
    // The models are copied out of the index's span into a new vector.
    return {modele.begin(), modele.end()};
}

template <class M>
std::vector<M> modele_wyniku(const Context& ctx, std::string_view wynik)
{
    return modele_wyniku<M>(ctx, name_number(wynik));
}

// The template bodies live only here, so these eight are the forms callers can link to.
template std::vector<Model> modele_wyniku<Model>(const Context&, std::string_view);
template std::vector<ModelR> modele_wyniku<ModelR>(const Context&, std::string_view);
template std::vector<ModelLiniowy> modele_wyniku<ModelLiniowy>(const Context&, std::string_view);
template std::vector<ModelWielomianowy> modele_wyniku<ModelWielomianowy>(const Context&, std::string_view);
template std::vector<Model> modele_wyniku<Model>(const Context&, std::uint32_t);
template std::vector<ModelR> modele_wyniku<ModelR>(const Context&, std::uint32_t);
template std::vector<ModelLiniowy> modele_wyniku<ModelLiniowy>(const Context&, std::uint32_t);
template std::vector<ModelWielomianowy> modele_wyniku<ModelWielomianowy>(const Context&, std::uint32_t);

// The index is brought up to date first; true if any part lists a model under the number.
bool jest_wynikiem_modelu(const Context& ctx, std::uint32_t numer_wyniku)
{
    const IndeksModeli& i = aktualny(ctx.db.baza_modeli);
    return !i.model.of_number(numer_wyniku).empty() || !i.model_r.of_number(numer_wyniku).empty() ||
           !i.model_liniowy.of_number(numer_wyniku).empty() || !i.model_wielomianowy.of_number(numer_wyniku).empty();
}

bool jest_wynikiem_modelu(const Context& ctx, std::string_view wynik)
{
    return jest_wynikiem_modelu(ctx, name_number(wynik));
}

}  // namespace kb
