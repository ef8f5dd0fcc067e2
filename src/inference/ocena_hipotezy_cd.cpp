// The goal-driven evaluation of one name: its alternatives in order (a known resultant, a
// question, its rules, its models, the stop), the first that answers gives the CF. A name met
// again on its own path is a cycle of the base: it is told and gets no answer there, so no
// base can make the evaluation recurse without end. The outermost evaluation runs on a stack of
// its own, as deep as the base's chains can go, on the same thread (its dialogs are the GUI's);
// a chain that outgrows even that, when memory runs short, is told instead of overflowing it.
#include "inference/ocena_hipotezy.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "inference/droga_cyklu.h"
#include "inference/stan_przebiegu.h"
#include "inference/stos_obliczen.h"
#include "inference/wstecz.h"
#include "inference/wstecz_modele.h"
#include "inference/wstecz_reguly.h"
#include "kb/listy.h"
#include "kb/pisz.h"
#include "kb/stan_wnioskowania.h"
#include "platform/own_stack.h"

namespace inference {

namespace {

// The stack one level of the evaluation may take (a name, its rule, the premise around the next
// name), with room to spare in every build; and the room kept beyond the deepest level for what
// runs there (a question, a dialog, a model's computation).
constexpr std::size_t kNaPoziom = std::size_t{16} << 10;
constexpr std::size_t kZapas = std::size_t{8} << 20;
// Without a stack of its own, the share of the program's stack (8 MB on the main thread) that
// the evaluation may take.
constexpr std::size_t kStosProgramu = std::size_t{4} << 20;

std::uintptr_t odleglosc(std::uintptr_t a, std::uintptr_t b) { return a > b ? a - b : b - a; }

// How many names the path of an evaluation can hold in this base: each is the hypothesis or a
// condition of a rule or a model (a model's arguments counted too), and none comes twice.
std::size_t nazwy_bazy(const kb::Context& ctx)
{
    std::size_t nazwy = 2;
    ctx.db.baza_regul.regula.scan([&](const kb::Regula& r) { nazwy += r.warunki.size(); });
    const kb::BazaModeli& m = ctx.db.baza_modeli;
    nazwy += 4 * (m.model.size() + m.model_r.size() + m.model_liniowy.size() + m.model_wielomianowy.size());
    return nazwy;
}

// How far one evaluation's stack may grow: as far as the base needs, within the limit set.
std::size_t stos_oceny(const kb::Context& ctx, std::size_t potrzebny)
{
    const std::size_t najwiekszy = ctx.db.stan_ladowania.ocena_wstecz.najwiekszy_stos;
    return najwiekszy == 0 ? potrzebny : std::min(potrzebny, najwiekszy);
}

bool dopytywalny(const kb::Context& ctx, const std::string& w)
{
    return ctx.db.stan_ladowania.ocena_wstecz.dopytywalne.contains(w);
}

// Alternatives 2 and 3: a name that begins with `n` is always read as a negation.
bool do_zapytania(const kb::Context& ctx, const std::string& nazwa)
{
    if (nazwa.starts_with('n')) return dopytywalny(ctx, nazwa.substr(1));
    return dopytywalny(ctx, nazwa);
}

// Once a stop rule has ended inference every evaluation unwinds without an answer. The message
// comes with the first call that meets the stop, which takes the tested hypothesis away; later
// calls find none and stay silent.
std::optional<double> stop(kb::Context& ctx)
{
    auto& hipotezy = ctx.db.stan_ladowania.hipoteza;
    if (!hipotezy.empty()) {
        hipotezy.remove_all();
        komunikat_stopu(ctx);
    }
    return std::nullopt;
}

// Puts the name on the evaluation's path for as long as this object lives, unwinding included.
class NaDrodze {
public:
    NaDrodze(kb::OcenaWstecz& o, const std::string& nazwa) : o_(o)
    {
        o_.droga.push_back(nazwa);
        o_.na_drodze.insert(nazwa);
    }
    ~NaDrodze()
    {
        o_.na_drodze.erase(o_.droga.back());
        o_.droga.pop_back();
    }
    NaDrodze(const NaDrodze&) = delete;
    NaDrodze& operator=(const NaDrodze&) = delete;

private:
    kb::OcenaWstecz& o_;
};

// The path of the cycle, from the name's own evaluation back to it: "a -> b -> a".
std::string droga_do(const kb::OcenaWstecz& o, const std::string& nazwa)
{
    const auto od = std::find(o.droga.begin(), o.droga.end(), nazwa);
    return droga_cyklu(o.droga, static_cast<std::size_t>(od - o.droga.begin()));
}

void zglos_cykl(kb::Context& ctx, const std::string& nazwa)
{
    const std::string droga = droga_do(ctx.db.stan_ladowania.ocena_wstecz, nazwa);
    kb::pisz_tuto(ctx, "Cykl w bazie wiedzy: " + droga);
    kb::piszcr(ctx);
    kb::pisz_tuto(ctx, "Ocena " + nazwa + " prowadzi z powrotem do " + nazwa + ": ta droga nie daje odpowiedzi.");
    kb::piszcr(ctx);
    auto& cykle = ctx.db.stan_ladowania.cykle_oceny;
    if (!cykle.contains(droga)) cykle.add_last(droga);
}

void zglos_glebokosc(kb::Context& ctx, const std::string& nazwa)
{
    kb::pisz_tuto(ctx, "Łańcuch wniosków prowadzący do " + nazwa +
                           " jest zbyt długi, by go ocenić: ta droga nie daje odpowiedzi.");
    kb::piszcr(ctx);
    auto& glebokie = ctx.db.stan_ladowania.zbyt_glebokie_oceny;
    if (glebokie.empty()) glebokie.add_last(nazwa);
}

std::optional<double> alternatywy(kb::Context& ctx, const std::string& nazwa)
{
    if (std::optional<double> cf = kb::wypadkowa(ctx, nazwa)) return cf;
    if (do_zapytania(ctx, nazwa)) return pytaj_0(ctx, nazwa);
    // The rules of a name may still answer after a stop met on their way (the resultant of a
    // negated name is not guarded); the test run sees the stop record all the same.
    if (std::optional<double> cf = alternatywy_regul(ctx, nazwa)) return cf;
    if (zrob_koniec(ctx))
        if (std::optional<double> cf = alternatywy_modeli(ctx, nazwa)) return cf;
    return zrob_koniec(ctx) ? std::nullopt : stop(ctx);
}

// The outermost evaluation: the state it keeps while it runs, and its own stack when one can
// be had; otherwise the program's, of which it takes a share.
std::optional<double> ocena_od_poczatku(kb::Context& ctx, const std::string& nazwa)
{
    const OcenaWToku w_toku(ctx);
    kb::OcenaWstecz& o = ctx.db.stan_ladowania.ocena_wstecz;
    std::optional<double> cf;
    auto ocen = [&](std::size_t stos) {
        o.poczatek_stosu = platform::stack_mark();
        o.stos = stos;
        // The models' value search, reached from the evaluation, measures the same stack.
        const ObliczeniaNaStosie obliczenia(ctx, o.poczatek_stosu, o.stos);
        cf = ocena_hipotezy_cd(ctx, nazwa);
    };
    const std::size_t stos = stos_oceny(ctx, nazwy_bazy(ctx) * kNaPoziom);
    if (!platform::run_on_own_stack(stos + kZapas, [&] { ocen(stos); })) ocen(stos_oceny(ctx, kStosProgramu));
    return cf;
}

}  // namespace

std::optional<double> ocena_hipotezy_cd(kb::Context& ctx, const std::string& nazwa)
{
    if (!zrob_koniec(ctx)) return stop(ctx);
    kb::OcenaWstecz& o = ctx.db.stan_ladowania.ocena_wstecz;
    if (!o.trwa) return ocena_od_poczatku(ctx, nazwa);
    if (o.na_drodze.contains(nazwa)) {
        zglos_cykl(ctx, nazwa);
        return std::nullopt;
    }
    if (odleglosc(platform::stack_mark(), o.poczatek_stosu) > o.stos) {
        zglos_glebokosc(ctx, nazwa);
        return std::nullopt;
    }
    const NaDrodze na_drodze(o, nazwa);
    return alternatywy(ctx, nazwa);
}

}  // namespace inference
