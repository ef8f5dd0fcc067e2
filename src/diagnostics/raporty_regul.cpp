// The kind names and the answers of the rule-base reports when there is no base or it cannot be
// diagnosed. Reads the load's facts; writes only those lines and notes.
#include "diagnostics/raporty_regul.h"

#include "diagnostics/testy_ladowania_regul.h"
#include "platform/toolkit.h"

namespace diagnostics {

std::optional<std::string> rodzaj_sprzecznosci_1(const kb::Context& ctx)
{
    const std::optional<std::string> rozszerzenie = ctx.db.stan_ladowania.rozszerzenie.first();
    return rozszerzenie ? nazwa_sprzecznosci_1(*rozszerzenie) : std::nullopt;
}

std::optional<std::string> rodzaj_nadmiaru_p(const kb::Context& ctx)
{
    const std::optional<std::string> rozszerzenie = ctx.db.stan_ladowania.rozszerzenie.first();
    return rozszerzenie ? nazwa_nadmiaru_p(*rozszerzenie) : std::nullopt;
}

// A report item stays enabled after its rule base was forgotten; it then has nothing to say
// but that.
std::optional<std::string> baza_do_raportu(kb::Context& ctx)
{
    std::optional<std::string> nazwa = ctx.db.stan.nazwa_re.first();
    if (nazwa) return nazwa;
    ctx.ui.write(" Brak bazy reguł do diagnozowania.\n");
    ctx.ui.note("Uwaga!", "Brak bazy reguł do diagnozowania!");
    return std::nullopt;
}

void odmowa_dla_sprzecznej_zewnetrznie(kb::Context& ctx, const std::string& baza, std::string_view diagnoza)
{
    const std::string tekst = "Baza reguł rozwinięta niepewna\n   " + baza +
                              "\njest zewnętrznie sprzeczna, dlatego nie można jej spłaszczyć\nani zdiagnozować "
                              "na obecność " + std::string(diagnoza) +
                              ".\nUsuń najpierw jej sprzeczności zewnętrzne.";
    ctx.ui.write(" " + tekst + "\n");
    ctx.ui.note("Uwaga!", tekst);
}

}  // namespace diagnostics
