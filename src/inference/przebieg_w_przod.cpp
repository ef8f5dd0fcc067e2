// The bookkeeping of a forward run: which rules a scan must look at, the lists and the marks.
// It decides nothing about a rule's tests; the steps of the cycle do.
#include "inference/przebieg_w_przod.h"

#include <algorithm>

#include "inference/wykluczajace.h"
#include "kb/listy.h"
#include "kb/modele_wyniku.h"
#include "kb/stan_wnioskowania.h"

namespace inference {

namespace {

constexpr const char* kKoniec = "koniec";

}  // namespace

// Takes a snapshot of the rules and builds the run's indexes. pozycje_ maps a rule number to its
// position. uzycia_ maps each condition name to the positions of the rules that use it. Each rule
// starts in the watch set of its kind.
PrzebiegWPrzod::PrzebiegWPrzod(kb::Context& ctx) : ctx_(ctx)
{
    reguly_ = ctx.db.baza_regul.regula.all();
    ctx.db.baza_regul.regula_dysjunktywna.scan([&](const std::string& w) { dysjunktywne_.insert(w); });
    if (const std::optional<facts::SList> dopytywalne = ogolna_lista_dopytywalnych(ctx))
        for (const std::string& w : *dopytywalne) {
            dopytywalne_.insert(w);
            zanegowane_dopytywalne_.insert(kb::negacja(w));
        }

    // Both vectors are indexed by position in reguly_; the stamps give the order of application.
    zastosowana_.assign(reguly_.size(), 0);
    kiedy_zastosowana_.assign(reguly_.size(), 0);
    for (std::size_t i = 0; i < reguly_.size(); ++i) {
        const kb::Regula& r = reguly_[i];
        pozycje_.emplace(r.numer, i);
        for (facts::Name w : kb::redukuj(r.warunki)) uzycia_[w.str()].push_back(i);
        czuwajace(rodzaj_reguly(i)).insert(i);
    }
    // Rules applied before the run are marked again in their stored order, so the destructor
    // writes them back first. Numbers with no rule in the base are skipped.
    ctx.db.stan_ladowania.regula_zastosowana.scan([&](std::int32_t numer) {
        if (auto it = pozycje_.find(numer); it != pozycje_.end()) zastosuj(it->second);
    });

    // licznik_ is one counter shared by the list stamps and the application stamps. Only the first
    // list of a conclusion is kept, and a list empty at load is queued under its stamp.
    auto wczytaj = [&](const facts::FactList<kb::ListaNumerowRegul>& fakty, bool dysjunktywna) {
        fakty.scan([&](const kb::ListaNumerowRegul& l) {
            Listy& moje = listy(dysjunktywna);
            if (moje.count(l.wniosek)) return;  // the first list of a conclusion is its list
            moje.emplace(l.wniosek, Lista{l.numery, ++licznik_});
            if (l.numery.empty()) puste_listy(dysjunktywna).emplace(licznik_, l.wniosek);
        });
    };
    wczytaj(ctx.db.stan_ladowania.lista_numerow_regul_kumulatywnych, false);
    wczytaj(ctx.db.stan_ladowania.lista_numerow_regul_dysjunktywnych, true);
    kb::odbierz_nowe_wypadkowe(ctx);  // what was settled before the run waits for nobody
}

bool PrzebiegWPrzod::wynik_modelu(const std::string& nazwa) const
{
    // True when any model gives nazwa as its result, since the predicate accepts every model.
    return kb::jest_model_wyniku<kb::Model>(ctx_, nazwa, [](const kb::Model&) { return true; });
}

// Writes the lists and the applied rules back, each sorted by stamp. For example, rule 7 applied
// at stamp 3 and rule 2 at stamp 5 are stored as 7, then 2.
PrzebiegWPrzod::~PrzebiegWPrzod()
{
    zapisz_listy(ctx_.db.stan_ladowania.lista_numerow_regul_kumulatywnych, kumulatywne_listy_);
    zapisz_listy(ctx_.db.stan_ladowania.lista_numerow_regul_dysjunktywnych, dysjunktywne_listy_);
    std::vector<std::pair<std::uint64_t, std::int32_t>> znaki;
    for (std::size_t i = 0; i < reguly_.size(); ++i)
        if (zastosowana_[i]) znaki.emplace_back(kiedy_zastosowana_[i], reguly_[i].numer);
    std::sort(znaki.begin(), znaki.end());
    auto& fakty = ctx_.db.stan_ladowania.regula_zastosowana;
    fakty.remove_all();
    for (const auto& [kiedy, numer] : znaki) fakty.add_last(numer);
}

void PrzebiegWPrzod::zapisz_listy(facts::FactList<kb::ListaNumerowRegul>& fakty, const Listy& moje) const
{
    std::vector<std::pair<std::uint64_t, const std::string*>> kolejne;
    // The stamp of a list is renewed by redukuj, so the list reduced last is stored last.
    for (const auto& [wniosek, lista] : moje) kolejne.emplace_back(lista.kolejnosc, &wniosek);
    std::sort(kolejne.begin(), kolejne.end());
    fakty.remove_all();
    for (const auto& [kolejnosc, wniosek] : kolejne) fakty.add_last({*wniosek, moje.at(*wniosek).numery});
}

PrzebiegWPrzod::Rodzaj PrzebiegWPrzod::rodzaj_reguly(std::size_t pozycja) const
{
    const kb::Regula& r = reguly_[pozycja];
    // The disjunctive test comes first, so a "koniec" conclusion that is also in the disjunctive
    // set counts as disjunctive.
    if (dysjunktywny(r.wniosek.str())) return Rodzaj::dysjunktywna;
    if (r.wniosek == kKoniec) return Rodzaj::koniec;
    return Rodzaj::kumulatywna;
}

std::set<std::size_t>& PrzebiegWPrzod::czuwajace(Rodzaj rodzaj)
{
    switch (rodzaj) {
    case Rodzaj::koniec: return czuwajace_koniec_;
    case Rodzaj::kumulatywna: return czuwajace_kumulatywne_;
    case Rodzaj::dysjunktywna: break;
    }
    return czuwajace_dysjunktywne_;
}

void PrzebiegWPrzod::obudz_czekajace()
{
    // Rules waiting on a newly settled name return to their watch sets. The name's waiting entry
    // is dropped, so each wait lasts only until the first settlement.
    for (const std::string& nazwa : kb::odbierz_nowe_wypadkowe(ctx_)) {
        auto it = czekajace_.find(nazwa);
        if (it == czekajace_.end()) continue;
        for (std::size_t pozycja : it->second) czuwajace(rodzaj_reguly(pozycja)).insert(pozycja);
        czekajace_.erase(it);
    }
}

std::optional<std::size_t> PrzebiegWPrzod::nastepna(Rodzaj rodzaj, std::optional<std::size_t> po)
{
    obudz_czekajace();
    const std::set<std::size_t>& zbior = czuwajace(rodzaj);
    // This is the first watched position strictly after po, or the first of all when po is empty.
    // For {2, 5, 9} with po = 5 the result is 9. A rule woken here at a later position is met in
    // the same scan.
    auto it = po ? zbior.upper_bound(*po) : zbior.begin();
    if (it == zbior.end()) return std::nullopt;
    return *it;
}

void PrzebiegWPrzod::czeka_na(Rodzaj rodzaj, std::size_t pozycja, const std::string& nazwa)
{
    // The rule leaves its watch set until nazwa's resultant is settled.
    czuwajace(rodzaj).erase(pozycja);
    czekajace_[nazwa].push_back(pozycja);
}

void PrzebiegWPrzod::odpada(Rodzaj rodzaj, std::size_t pozycja) { czuwajace(rodzaj).erase(pozycja); }

void PrzebiegWPrzod::zastosuj(std::size_t pozycja)
{
    zastosowana_[pozycja] = 1;
    kiedy_zastosowana_[pozycja] = ++licznik_;
    czuwajace(rodzaj_reguly(pozycja)).erase(pozycja);
}

void PrzebiegWPrzod::skasuj_zastosowane_reguly(std::int32_t numer, const std::string& wniosek, double cf)
{
    // A record already present changes nothing. Otherwise every applied rule that uses wniosek as
    // a condition is unmarked and watched again, and the destructor then leaves it out.
    if (kb::jest_prbd(ctx_, numer, wniosek, cf)) return;
    auto it = uzycia_.find(wniosek);
    if (it == uzycia_.end()) return;
    for (std::size_t pozycja : it->second)
        if (zastosowana_[pozycja]) {
            zastosowana_[pozycja] = 0;
            czuwajace(rodzaj_reguly(pozycja)).insert(pozycja);
        }
}

bool PrzebiegWPrzod::lista_pusta(bool dysjunktywna, const std::string& wniosek) const
{
    auto it = listy(dysjunktywna).find(wniosek);
    // A conclusion with no list counts neither as empty here nor as non-empty in lista_niepusta.
    return it != listy(dysjunktywna).end() && it->second.numery.empty();
}

bool PrzebiegWPrzod::lista_niepusta(bool dysjunktywna, const std::string& wniosek) const
{
    auto it = listy(dysjunktywna).find(wniosek);
    return it != listy(dysjunktywna).end() && !it->second.numery.empty();
}

// Removes the first occurrence of numer and renews the list's stamp. A list emptied here joins the
// queue under that stamp. The result is false when the list or the number is missing.
bool PrzebiegWPrzod::redukuj(bool dysjunktywna, std::int32_t numer, const std::string& wniosek)
{
    auto it = listy(dysjunktywna).find(wniosek);
    if (it == listy(dysjunktywna).end()) return false;
    Lista& lista = it->second;
    auto numer_it = std::find(lista.numery.begin(), lista.numery.end(), numer);
    if (numer_it == lista.numery.end()) return false;
    lista.numery.erase(numer_it);
    ++usuniete_numery_;
    lista.kolejnosc = ++licznik_;
    if (lista.numery.empty()) puste_listy(dysjunktywna).emplace(lista.kolejnosc, wniosek);
    return true;
}

std::vector<std::string> PrzebiegWPrzod::puste(bool dysjunktywna) const
{
    const auto& zbior = dysjunktywna ? puste_dysjunktywne_ : puste_kumulatywne_;
    std::vector<std::string> out;
    out.reserve(zbior.size());
    // Conclusions come out in the order their lists emptied, which is the order of their stamps.
    for (const auto& [kolejnosc, wniosek] : zbior) out.push_back(wniosek);
    return out;
}

void PrzebiegWPrzod::rozstrzygniety(bool dysjunktywna, const std::string& wniosek)
{
    auto it = listy(dysjunktywna).find(wniosek);
    // Only the queue entry goes; the list itself stays empty.
    if (it != listy(dysjunktywna).end()) puste_listy(dysjunktywna).erase(it->second.kolejnosc);
}

std::size_t PrzebiegWPrzod::postep() const
{
    // The sum rises with each removed rule number and with each entry added to the resultants, the
    // applied models or the set variables.
    return usuniete_numery_ + ctx_.db.stan_ladowania.wypadkowa_prbd.size() +
           ctx_.db.stan_ladowania.model_stosowany.size() + ctx_.db.stan.zmienna_ustalona.size();
}

}  // namespace inference
