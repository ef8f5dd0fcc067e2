// The question loop, the premise evaluation and the hypothesis message of backward inference.
#include "inference/wstecz.h"

#include <algorithm>

#include "inference/ocena_hipotezy.h"
#include "inference/pytaj.h"
#include "kb/listy.h"
#include "kb/pisz.h"
#include "platform/toolkit.h"

namespace inference {

double pytaj_0(kb::Context& ctx, const std::string& warunek)
{
    for (;;) {
        ctx.ui.note("Określenie CF dla warunku ", "Podaj CF dla warunku\n   " + warunek);
        // An answer out of range ends the attempt: the reminder and the question come back whole.
        if (std::optional<double> cf = pytaj(ctx, warunek, PozaZakresem::odrzuc)) return *cf;
    }
}

std::optional<double> testowanie_listy_warunkow(kb::Context& ctx, const facts::SList& warunki)
{
    // Stays empty for an empty list, so the function then returns nullopt without evaluating
    // anything.
    std::optional<double> najmniejszy;
    for (const std::string& w : warunki) {
        const std::optional<double> cf = ocena_hipotezy_cd(ctx, w);
        // A condition without a CF discards the minimum so far and leaves the later conditions
        // unevaluated.
        if (!cf) return std::nullopt;
        // Running minimum, for example CFs 0.8, 0.3, 0.6 give 0.8, then 0.3, then 0.3 kept.
        najmniejszy = najmniejszy ? std::min(*najmniejszy, *cf) : *cf;
    }
    return najmniejszy;
}

bool komunikat(kb::Context& ctx, const std::string& nazwa)
{
    const auto& hipotezy = ctx.db.stan_ladowania.hipoteza;
    // Returning false here writes nothing, and callers act on it: an applied rule then shows no
    // explanation, and a relational model stays unapplied.
    if (hipotezy.empty()) return false;
    // Any name not in the hypothesis list, such as a sub-goal reached on the way, gets the
    // auxiliary message.
    const bool glowna = hipotezy.contains(nazwa);
    if (glowna) {
        kb::pisz_tuto(ctx, "Hipoteza główna  " + nazwa + " jest testowana.");
        kb::piszcr(ctx);
        ctx.ui.note("Hipoteza główna", "Hipoteza główna \n    " + nazwa + "\njest testowana.");
    } else {
        kb::pisz_tuto(ctx, "Hipoteza pomocnicza " + nazwa + " jest testowana.");
        kb::piszcr(ctx);
        ctx.ui.note("Hipoteza pomocnicza", "Hipoteza pomocnicza \n     " + nazwa + "\njest testowana.");
    }
    return true;
}

}  // namespace inference
