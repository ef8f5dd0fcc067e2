// The search for joint redundancy of the rule base with a constraint base. Records findings,
// their flattened rules and the examined groups; tells only what flattening left out.
#include "diagnostics/nadmiar_laczny.h"

#include <algorithm>
#include <optional>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "diagnostics/pominiecia.h"
#include "diagnostics/splaszczanie.h"
#include "diagnostics/splaszczanie_analiza.h"
#include "diagnostics/sprzecznosc_wewnetrzna.h"
#include "diagnostics/testy_ladowania_ograniczen.h"
#include "diagnostics/zbiory_warunkow.h"
#include "kb/listy.h"

namespace diagnostics {
namespace {

// A rule with its distinct flattened forms (the first of equal condition lists kept). The only
// rule of its conclusion with one form (the graph analysis says so) is not listed: its group
// can hold no more than that form, so no redundancy; only the names of its form are kept.
struct SplaszczonaRegula {
    kb::Regula regula;
    std::vector<FlatForm> postacie;
    std::optional<facts::SList> jedyna;  // the names of its one form, when not listed
};

std::vector<SplaszczonaRegula> splaszcz_reguly(kb::Context& ctx, Omissions& omissions)
{
    Flattener flattener(ctx);
    FormAnalysis analysis(flattener);
    std::unordered_map<std::string, std::size_t> reguly_wniosku;
    ctx.db.baza_regul.regula.each([&](const kb::Regula& r) { ++reguly_wniosku[r.wniosek.str()]; });
    std::vector<SplaszczonaRegula> out;
    ctx.db.baza_regul.regula.each([&](const kb::Regula& r) {
        if (ctx.db.baza_regul.regula_dysjunktywna.contains(r.wniosek.str())) return;
        const std::vector<NameId> ids = flattener.ids(r.warunki);
        if (reguly_wniosku[r.wniosek.str()] == 1 && analysis.bounded(ids) && analysis.single(ids)) {
            omissions.note_loops(r.numer, r.wniosek, analysis.loops(ids));
            facts::SList nazwy;
            for (NameId id : analysis.kept_names(ids)) nazwy.emplace_back(flattener.name(id));
            out.push_back({r, {}, std::move(nazwy)});
            return;
        }
        const Flattening& s = flattener.splaszcz(r.warunki);
        omissions.note(r.numer, r.wniosek, s);
        SplaszczonaRegula sr{r, {}, std::nullopt};
        for (const FlatForm& f : s.postacie)
            if (std::none_of(sr.postacie.begin(), sr.postacie.end(),
                             [&](const FlatForm& g) { return g.warunki == f.warunki; }))
                sr.postacie.push_back(f);
        out.push_back(std::move(sr));
    });
    return out;
}

// The conclusions in the order of their first rule, each with its rules (places in `reguly`).
using Wnioski = std::vector<std::pair<std::string, std::vector<std::size_t>>>;
Wnioski wnioski(const std::vector<SplaszczonaRegula>& reguly)
{
    Wnioski out;
    std::unordered_map<std::string, std::size_t> miejsce;
    for (std::size_t i = 0; i < reguly.size(); ++i) {
        const auto [it, nowy] = miejsce.try_emplace(reguly[i].regula.wniosek.str(), out.size());
        if (nowy) out.push_back({it->first, {}});
        out[it->second].second.push_back(i);
    }
    return out;
}

struct Grupa {
    facts::IList numery;
    facts::ListaList listy;
    std::vector<facts::IList> uzyte;
};

Grupa zbierz(const std::vector<SplaszczonaRegula>& reguly, const std::vector<std::size_t>& wniosku,
             const facts::SList& warunki)
{
    Grupa g;
    for (std::size_t i : wniosku) {
        const SplaszczonaRegula& r = reguly[i];
        if (r.jedyna) {  // the group is this one form: it is examined, and holds no redundancy
            if (std::any_of(r.jedyna->begin(), r.jedyna->end(),
                            [&](const std::string& w) { return kb::element(w, warunki); })) {
                g.numery.push_back(r.regula.numer);
                g.listy.push_back(*r.jedyna);
                g.uzyte.emplace_back();
            }
            continue;
        }
        for (const FlatForm& f : r.postacie) {
            const bool wspolny = std::any_of(f.warunki.begin(), f.warunki.end(),
                                             [&](const std::string& w) { return kb::element(w, warunki); });
            if (!wspolny) continue;
            g.numery.push_back(r.regula.numer);
            g.listy.push_back(f.warunki);
            g.uzyte.push_back(uzyte_reguly(f));
        }
    }
    return g;
}

bool nadmiarowa(const Grupa& g, const facts::SList& warunki, bool dokladne)
{
    std::optional<facts::ListaList> zredukowane = usun_wspolne_2(g.listy);
    if (!zredukowane) return false;
    if (dokladne) zredukowane = redukuj_lista(*zredukowane);
    return nietrywialna(*zredukowane) && przeciwne_w_dowolnym_porzadku(*zredukowane, warunki, !dokladne);
}

void zapisz(const NadmiarLaczny& kind, const Grupa& g, const std::string& wniosek, std::int32_t k,
            std::unordered_set<std::string>& zapisane)
{
    kind.nadmiary.add_last({g.numery, k, g.listy});
    for (std::size_t i = 0; i < g.numery.size(); ++i) {
        const kb::RegulaSplaszczona f{g.numery[i], wniosek, g.listy[i], g.uzyte[i]};
        if (zapisane.insert(flattened_rule_key(f)).second) kind.splaszczone.add_last(f);
    }
}

}  // namespace

NadmiarLaczny nadmiar_dokladny(kb::Context& ctx)
{
    auto& w = ctx.db.wyniki_diagnoz;
    return {ctx.db.baza_ograniczen.ograniczenie, w.reguly_nadmiarowe_n2p, w.regula_splaszczona_n2p,
            w.zbadany_wniosek_p, true};
}

NadmiarLaczny nadmiar_niepewny(kb::Context& ctx)
{
    auto& w = ctx.db.wyniki_diagnoz;
    return {ctx.db.baza_ograniczen_p.ograniczenie_n, w.reguly_nadmiarowe_n2pp, w.regula_splaszczona_n2pp,
            w.zbadany_wniosek_pp, false};
}

bool wyznacz_nadmiar_laczny(kb::Context& ctx, const NadmiarLaczny& kind, Omissions& omissions)
{
    const std::vector<SplaszczonaRegula> reguly = splaszcz_reguly(ctx, omissions);
    const Wnioski kolejne_wnioski = wnioski(reguly);
    std::unordered_set<std::string> zapisane;
    kind.splaszczone.each([&](const kb::RegulaSplaszczona& f) { zapisane.insert(flattened_rule_key(f)); });
    // The groups examined before, looked up by key: a base has as many as it has conclusions.
    std::unordered_set<std::string> zbadane;
    auto klucz = [](const std::string& wniosek, std::int32_t numer) { return std::to_string(numer) + '\x1f' + wniosek; };
    kind.zbadane.each([&](const kb::ZbadanyWniosek& z) { zbadane.insert(klucz(z.wniosek, z.ograniczenie)); });
    for (const kb::Ograniczenie& o : kind.ograniczenia.all())
        for (const auto& [wniosek, wniosku] : kolejne_wnioski) {
            if (zbadane.contains(klucz(wniosek, o.numer))) continue;
            const Grupa g = zbierz(reguly, wniosku, o.warunki);
            if (g.numery.empty()) continue;
            zbadane.insert(klucz(wniosek, o.numer));
            kind.zbadane.add_last({wniosek, o.numer});
            if (!nadmiarowa(g, o.warunki, kind.dokladne)) continue;
            if (!kind.nadmiary.contains({g.numery, o.numer, g.listy})) zapisz(kind, g, wniosek, o.numer, zapisane);
        }
    return kind.nadmiary.empty();
}

bool wyznacz_nadmiar_2p(kb::Context& ctx, Omissions& omissions)
{
    return wyznacz_nadmiar_laczny(ctx, nadmiar_dokladny(ctx), omissions);
}

bool wyznacz_nadmiar_2pp(kb::Context& ctx, Omissions& omissions)
{
    return wyznacz_nadmiar_laczny(ctx, nadmiar_niepewny(ctx), omissions);
}

bool wyznacz_nadmiar_2p(kb::Context& ctx)
{
    bool nic = true;
    search_and_tell(ctx, [&](Omissions& o) { nic = wyznacz_nadmiar_2p(ctx, o); });
    return nic;
}

bool wyznacz_nadmiar_2pp(kb::Context& ctx)
{
    bool nic = true;
    search_and_tell(ctx, [&](Omissions& o) { nic = wyznacz_nadmiar_2pp(ctx, o); });
    return nic;
}

}  // namespace diagnostics
