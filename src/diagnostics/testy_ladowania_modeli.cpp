// The load-time entries of the model-base diagnoses. They decide from the findings their
// searches record and tell the user; they never change the models. Everything they write is a
// plain write of the auxiliary window, never the report text.
#include "diagnostics/testy_ladowania_modeli.h"

#include <string>
#include <string_view>

#include "diagnostics/pominiecia.h"
#include "kb/baza_modeli.h"
#include "platform/toolkit.h"

namespace diagnostics {

namespace {

using kb::Context;

// Writes the text and then a line break to the auxiliary window, so an empty text gives a blank
// line.
void linia(Context& ctx, std::string_view tekst)
{
    ctx.ui.write(tekst);
    ctx.ui.write("\n");
}

// A flag counts as set when "TAK" appears anywhere in its list; an empty list, or one holding only
// "NIE", counts as unset.
bool flaga(const facts::FactList<std::string>& f) { return f.contains("TAK"); }

bool model_sprzeczny(const Context& ctx)
{
    // Any one of the three flags makes the model base contradictory; the two searches record them,
    // so they must run before this is read.
    const kb::WynikiDiagnoz& w = ctx.db.wyniki_diagnoz;
    return flaga(w.model_aryt_sprzeczny) || flaga(w.model_sprzeczny_gleboko) || flaga(w.model_rela_sprzeczny);
}

}  // namespace

bool informuj_sprzecznosc_mz(Context& ctx)
{
    badaj_sprzecznosc_modeli_arytmetycznych(ctx);
    badaj_sprzecznosc_modeli_relacyjnych(ctx);
    if (!model_sprzeczny(ctx)) return true;

    // The name is read before kasowanie_nazwy_mo removes it below. Without a name the finding is
    // kept silently: there is nothing to name to the user or to keep.
    const auto nazwa = ctx.db.stan.nazwa_mo.first();
    if (!nazwa) return false;
    // The name is kept in duplikat_nazwy_mo so it outlives the removal of nazwa_mo below.
    ctx.db.stan.duplikat_nazwy_mo.add_last(*nazwa);

    linia(ctx, " W załadowanej bazie modeli " + *nazwa);
    linia(ctx, " jest co najmniej jedna sprzeczność. ");
    linia(ctx, "");
    linia(ctx, " Załadowaną bazę modeli możesz tylko edytować, lecz nie możesz korzystać");
    linia(ctx, " z niej dla wnioskowania.");
    linia(ctx, "");
    linia(ctx, " Możesz jednak diagnozować jej sprzeczności.");
    linia(ctx, " W tym celu musisz przejść do opcji:");
    linia(ctx, " 'Baza modeli niepewnaDiagnostyka sprzeczności bazy modeli' ");
    linia(ctx, "");
    ctx.ui.note("Informacja o sprzeczności",
                "Baza modeli rozwinięta niepewna\n   " + *nazwa + "\nzawiera co najmniej jedną sprzeczność." +
                    "\n\nZaładowaną bazę modeli możesz tylko edytować, \nlecz nie możesz korzystać z niej dla "
                    "wnioskowania." +
                    "\nMożesz jednak diagnozować jej sprzeczności." +
                    "\nW tym celu musisz przejść do opcji\n   'Baza modeli niepewna\n     Diagnostyka "
                    "sprzeczności bazy modeli'");
    // The report item is enabled before the name is removed; the models themselves stay, so the
    // report can still show them.
    ctx.report(kb::MenuEvent::ModelContradictionFound);
    kb::kasowanie_nazwy_mo(ctx);
    return false;
}

Werdykt diagnozuj_sprzecznosc_mr(Context& ctx)
{
    // The result must be taken here, since the recorded flag alone cannot tell a complete search
    // from a cut one.
    const bool pelna = badaj_sprzecznosc_mr(ctx);
    // "NIE" means no finding. A complete search then gives brak and a cut one niepelny.
    if (ctx.db.wyniki_diagnoz.sprzecznosc_mr.contains("NIE")) return pelna ? Werdykt::brak : Werdykt::niepelny;
    // A finding with either name missing is answered brak without telling the user.
    if (ctx.db.stan.nazwa_re.empty() || ctx.db.stan.nazwa_mo.empty()) return Werdykt::brak;
    powiadom_o_sprzecznosci_mr(ctx);
    return Werdykt::wada;
}

// Only wada fails the test; niepelny lets the load go on.
bool informuj_sprzecznosc_mr(Context& ctx) { return diagnozuj_sprzecznosc_mr(ctx) != Werdykt::wada; }

void powiadom_o_sprzecznosci_mr(Context& ctx)
{
    // A missing name is written as an empty text rather than stopping the message.
    const std::string m = ctx.db.stan.nazwa_mo.first().value_or("");
    const std::string r = ctx.db.stan.nazwa_re.first().value_or("");
    linia(ctx, "Baza modeli  " + m);
    linia(ctx, "i baza reguł " + r);
    linia(ctx, "mają co najmniej jedną sprzeczność łączną. ");
    linia(ctx, "Załadowane bazy możesz tylko edytować, lecz nie możesz korzystać");
    linia(ctx, "z nich dla wnioskowania. Nie możesz również ładować odpowiadającej im");
    linia(ctx, "bazy ograniczeń i rad.");
    linia(ctx, "");
    linia(ctx, "Możesz jednak diagnozować† ich sprzeczności łączne.");
    linia(ctx, "W tym celu musisz przejść do opcji:");
    linia(ctx, "'Baza modeli niepewna");
    linia(ctx, "        Diagnostyka sprzeczności łącznych bazy modeli i bazy reguł' ");
    linia(ctx, "");
    ctx.ui.note("Informacja o sprzecznościach łącznych bazy modeli i bazy reguł",
                "Baza modeli rozwinięta niepewna\n   " + m + "\ni baza reguł rozwinięta niepewna\n   " + r +
                    "\nmają co najmniej jedną sprzeczność łączną. " +
                    "\nZaładowane bazy możesz tylko edytować, lecz nie możesz korzystać" +
                    "\nz nich dla wnioskowania. Nie możesz również ładować odpowiadającej im" +
                    "\nbazy ograniczeń i rad." + "\nMożesz jednak diagnozować ich sprzeczności łączne." +
                    "\nW tym celu musisz przejść do opcji:" +
                    "\n'   Baza modeli niepewna\n     Diagnostyka sprzeczności łącznych\n     bazy modeli i bazy "
                    "reguł' ");
    ctx.report(kb::MenuEvent::ModelRuleContradictionFound);
}

void niepelna_diagnoza_mr(Context& ctx, const std::string& baza_modeli, const std::string& baza_regul)
{
    tell_incomplete_verdict(ctx, "Wynik diagnozowania sprzeczności łącznych",
                            "Baza modeli rozwinięta niepewna\n   " + baza_modeli +
                                "\ni baza reguł rozwinięta niepewna\n   " + baza_regul,
                            true, "sprzeczności łącznych", "modelach i regułach", "bazy mają sprzeczność łączną");
}

// Reads only the recorded flag, so it reflects the last badaj_sprzecznosc_mr run and does not
// search again.
bool jest_sprzecznosc_mr(const Context& ctx) { return ctx.db.wyniki_diagnoz.sprzecznosc_mr.contains("TAK"); }

bool wyznacz_sprzecznosc_mr(Context& ctx)
{
    // The completeness result is dropped here. A search cut by max_krokow that found nothing still
    // answers true.
    badaj_sprzecznosc_mr(ctx);
    return ctx.db.wyniki_diagnoz.sprzecznosc_mr.contains("NIE");
}

bool badaj_sprzecznosc_mr(Context& ctx, std::uint64_t max_krokow)
{
    kb::WynikiDiagnoz& w = ctx.db.wyniki_diagnoz;
    // Both the findings and the flag are cleared first. Otherwise results from earlier bases would
    // mix with this search's results and leave both "TAK" and "NIE" in the flag.
    w.modele_i_reguly_sprzeczne.remove_all();
    w.sprzecznosc_mr.remove_all();
    const bool pelna = szukaj_sprzecznosci_mr(ctx, max_krokow);
    // The flag depends only on whether any finding exists, not on completeness. A cut search with
    // findings records "TAK" and returns false.
    w.sprzecznosc_mr.add_last(w.modele_i_reguly_sprzeczne.empty() ? "NIE" : "TAK");
    return pelna;
}


}  // namespace diagnostics
