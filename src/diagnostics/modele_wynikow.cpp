// The condition-and-result view of the four model kinds. Reads the model facts, changes nothing.
#include "diagnostics/modele_wynikow.h"

#include <algorithm>

#include "kb/widoki_modeli.h"

namespace diagnostics {

std::vector<ModelWyniku> modele_rodzaju(const kb::Context& ctx, RodzajModelu rodzaj)
{
    std::vector<ModelWyniku> out;
    const kb::BazaModeli& b = ctx.db.baza_modeli;
    // The reserve counts the models of all four kinds, more than the one kind added below needs.
    out.reserve(b.model.size() + b.model_r.size() + b.model_liniowy.size() + b.model_wielomianowy.size());
    switch (rodzaj) {
    case RodzajModelu::elementarny:
        b.model.scan([&](const kb::Model& m) {
            // A basic model computes when its operation takes two arguments, an extended one when
            // its operation is a list operation; linear and polynomial models always compute.
            out.push_back({m.warunek_stosowania, m.wynik, kb::jest_operacja_dwuargumentowa(m.operacja)});
        });
        break;
    case RodzajModelu::rozwiniety:
        b.model_r.scan([&](const kb::ModelR& m) {
            out.push_back({m.warunek_stosowania, m.wynik, kb::jest_operacja_listowa(m.operacja)});
        });
        break;
    case RodzajModelu::liniowy:
        b.model_liniowy.scan(
            [&](const kb::ModelLiniowy& m) { out.push_back({m.warunek_stosowania, m.wynik, true}); });
        break;
    case RodzajModelu::wielomianowy:
        b.model_wielomianowy.scan(
            [&](const kb::ModelWielomianowy& m) { out.push_back({m.warunek_stosowania, m.wynik, true}); });
        break;
    }
    return out;
}

// The groups hold pointers into `modele`, so that vector must outlive this object and must not be
// reallocated.
ModeleWedlugWyniku::ModeleWedlugWyniku(const std::vector<ModelWyniku>& modele)
{
    for (const ModelWyniku& m : modele) grupy_.add(m.wynik, &m);
    // build runs once, after every model has been added.
    grupy_.build();
}

std::vector<std::string> ModeleWedlugWyniku::warunki(facts::Name wynik) const
{
    std::vector<std::string> out;
    for (const ModelWyniku* m : modele(wynik)) out.push_back(m->warunek.str());
    return out;
}

bool ma_powtorzenie(const std::vector<std::string>& warunki)
{
    // Sorting views makes equal conditions neighbours, so one adjacent_find pass finds a repeat:
    // {"a","b","a"} sorts to a,a,b and matches at the start. An empty or one-item list gives
    // false.
    std::vector<std::string_view> posortowane(warunki.begin(), warunki.end());
    std::sort(posortowane.begin(), posortowane.end());
    return std::adjacent_find(posortowane.begin(), posortowane.end()) != posortowane.end();
}

}  // namespace diagnostics
