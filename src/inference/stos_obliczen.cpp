// The value search's own stack: sized by the models of the base (a chain can be no longer), with
// room beyond its deepest level for what runs there, and the measure of each level against it.
#include "inference/stos_obliczen.h"

#include <algorithm>

#include "kb/pisz.h"
#include "platform/large_tables.h"
#include "platform/own_stack.h"
#include "platform/toolkit.h"

namespace inference {

namespace {

// The stack one model of a chain may take (the search for its result, the model, the search for
// its input), with room to spare in every build; and the room kept beyond the deepest level for
// what runs there (a question, a dialog, the steps of a forward run).
constexpr std::size_t kNaModel = std::size_t{16} << 10;
constexpr std::size_t kZapas = std::size_t{8} << 20;
// Without a stack of its own, the share of the program's stack (8 MB on the main thread) that
// the search may take.
constexpr std::size_t kStosProgramu = std::size_t{4} << 20;
// A chain that took more stack than this leaves its pages to the system once it has returned,
// for the memory the run takes next; the frames live around are kept clear by the margin.
constexpr std::size_t kOddawany = std::size_t{16} << 20;
constexpr std::size_t kMargines = std::size_t{1} << 20;

std::uintptr_t odleglosc(std::uintptr_t a, std::uintptr_t b) { return a > b ? a - b : b - a; }

std::size_t modele_bazy(const kb::Context& ctx)
{
    const kb::BazaModeli& m = ctx.db.baza_modeli;
    return 1 + m.model.size() + m.model_r.size() + m.model_liniowy.size() + m.model_wielomianowy.size();
}

// How far the search's stack may grow: as far as the base needs, within the limit set.
std::size_t stos_obliczen(const kb::Context& ctx, std::size_t potrzebny)
{
    const std::size_t najwiekszy = ctx.db.stan_ladowania.modele_w_toku.najwiekszy_stos;
    return najwiekszy == 0 ? potrzebny : std::min(potrzebny, najwiekszy);
}

}  // namespace

ObliczeniaNaStosie::ObliczeniaNaStosie(kb::Context& ctx, std::uintptr_t poczatek, std::size_t stos)
    : stos_(ctx.db.stan_ladowania.modele_w_toku.stos), poprzedni_(stos_)
{
    stos_ = {true, poczatek, stos, poprzedni_.zbyt_dlugi_pokazany, poczatek};
}

ObliczeniaNaStosie::~ObliczeniaNaStosie() { stos_ = poprzedni_; }

void na_stosie_obliczen(kb::Context& ctx, const std::function<void()>& praca)
{
    if (ctx.db.stan_ladowania.modele_w_toku.stos.trwa) {
        praca();
        return;
    }
    auto na = [&](std::size_t stos) {
        const ObliczeniaNaStosie obliczenia(ctx, platform::stack_mark(), stos);
        praca();
    };
    const std::size_t stos = stos_obliczen(ctx, modele_bazy(ctx) * kNaModel);
    if (!platform::run_on_own_stack(stos + kZapas, [&] { na(stos); })) na(stos_obliczen(ctx, kStosProgramu));
}

void oddaj_stos_po_lancuchu(kb::Context& ctx)
{
    kb::ModeleWToku::Stos& s = ctx.db.stan_ladowania.modele_w_toku.stos;
    const std::uintptr_t tutaj = platform::stack_mark();
    if (!s.trwa || s.najglebiej >= tutaj || tutaj - s.najglebiej < kOddawany) return;
    // Clear of the frames live here and of what the deepest level called, within the stack's
    // share: the stack grows down, so all of it is below.
    const std::uintptr_t dno = s.poczatek - std::min(s.rozmiar, s.poczatek - s.najglebiej + kMargines);
    const std::uintptr_t gora = tutaj - kMargines;
    if (gora > dno) platform::release_pages(reinterpret_cast<void*>(dno), gora - dno);
    s.najglebiej = tutaj;
}

bool jest_miejsce_na_obliczenie(kb::Context& ctx, std::string_view nazwa)
{
    kb::ModeleWToku::Stos& s = ctx.db.stan_ladowania.modele_w_toku.stos;
    if (!s.trwa) return true;
    const std::uintptr_t tutaj = platform::stack_mark();
    if (tutaj < s.najglebiej) s.najglebiej = tutaj;
    if (odleglosc(tutaj, s.poczatek) <= s.rozmiar) return true;
    const std::string tekst = "Łańcuch modeli prowadzący do " + std::string(nazwa) + " jest zbyt długi, by go obliczyć";
    kb::pisz_tuto(ctx, tekst + ": ta droga nie daje odpowiedzi.");
    kb::piszcr(ctx);
    auto& glebokie = ctx.db.stan_ladowania.zbyt_glebokie_oceny;
    if (glebokie.empty()) glebokie.add_last(std::string(nazwa));
    // A backward test names it in its closing note; elsewhere the user is told at once.
    if (!s.zbyt_dlugi_pokazany && !ctx.db.stan_ladowania.ocena_wstecz.trwa) {
        s.zbyt_dlugi_pokazany = true;
        ctx.ui.note("Uwaga!", tekst + ".");
    }
    return false;
}

}  // namespace inference
