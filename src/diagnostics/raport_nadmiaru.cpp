// The report of the redundant rules: for every recorded pair, once, both flattened rules, the
// rules used to flatten them and the verdict, into the auxiliary window and a fresh report text,
// a note for each, and the offer to keep the report. It reads the pairs and never removes them,
// so a second report shows them all again; with none recorded for the base loaded now it
// searches first, and says no more than that search decided.
#include <set>
#include <string>
#include <utility>

#include "diagnostics/diagnozy.h"
#include "diagnostics/listy_diagnoz.h"
#include "diagnostics/nadmiar.h"
#include "diagnostics/raporty_regul.h"
#include "diagnostics/testy_ladowania_regul.h"
#include "kb/pisz.h"
#include "platform/factfile.h"
#include "platform/toolkit.h"

namespace diagnostics {
namespace {

const std::string kTytul = "Diagnostyka nadmiarowości bazy reguł";

// Decimal text of a number, e.g. 12 gives "12"; every rule number in the lines and notes below
// goes through it.
std::string nr(std::int32_t n) { return std::to_string(n); }

// Writes the text to the report and ends the line; text written with kb::pisz_tuto alone stays
// open for what follows it.
void line(kb::Context& ctx, const std::string& text)
{
    kb::pisz_tuto(ctx, text);
    kb::piszcr(ctx);
}

// Writes one flattened rule as report lines: a heading, then the regula_splaszczona fact, whose
// opening bracket is written here so the conditions follow on the same line, with the closing
// parenthesis ending that line. The numbers of the rules used then follow their label on one line.
void flattened_rule(kb::Context& ctx, std::int32_t numer, const std::string& wniosek, const facts::SList& warunki,
                    const facts::IList& uzyte)
{
    line(ctx, " W wyniku spłaszczenia reguły " + nr(numer) + " otrzymuje się: ");
    kb::pisz_tuto(ctx, "   regula_splaszczona(" + nr(numer) + ", " + wniosek + ", [");
    pisz_liste_dla_raportu_s(ctx, warunki);
    line(ctx, ")");
    kb::pisz_tuto(ctx, " Spłaszczenie uzyskano za pomocą reguł o numerach: ");
    pisz_liste_dla_raportu_i(ctx, lista_str_int(uzyte));
}

// The same content that flattened_rule writes, built as one string for a note: conditions made
// text by factfile::to_text, the used rule numbers by tworz_string1, and the parts divided by
// blank lines.
std::string note_part(std::int32_t numer, const std::string& wniosek, const facts::SList& warunki,
                      const facts::IList& uzyte)
{
    return "W wyniku spłaszczenia reguły " + nr(numer) + " otrzymuje się:\n\nregula_splaszczona(" + nr(numer) + ", " +
           wniosek + ", " + factfile::to_text(warunki) + ")\n\nSpłaszczenie uzyskano za pomocą reguł o numerach: " +
           tworz_string1(lista_str_int(uzyte));
}

// Each recorded pair once, with the combination of forms recorded first.
void pary(kb::Context& ctx, const std::string& rodzaj)
{
    // recorded holds the pairs found redundant; shown holds the pairs already written, and a pair
    // is counted written as soon as its first stored forms are reported.
    std::set<std::pair<std::int32_t, std::int32_t>> recorded, shown;
    ctx.db.wyniki_diagnoz.reguly_nadmiarowe_n1.each(
        [&](const kb::RegulyNadmiarowe& p) { recorded.insert({p.pierwsza, p.druga}); });
    for (const kb::ParaSplaszczona& p : ctx.db.wyniki_diagnoz.para_splaszczona_n1.all()) {
        // Order inside a pair counts, so (2, 5) and (5, 2) are distinct keys in both sets.
        const std::pair<std::int32_t, std::int32_t> numbers{p.pierwsza, p.druga};
        // Skips flattened pairs that are not recorded as redundant, and repeats: set::insert gives
        // false in second when the pair was already shown.
        if (!recorded.contains(numbers) || !shown.insert(numbers).second) continue;
        // Both rules are written with the pair's single conclusion, p.wniosek.
        flattened_rule(ctx, p.pierwsza, p.wniosek, p.warunki_pierwszej, p.uzyte_pierwszej);
        flattened_rule(ctx, p.druga, p.wniosek, p.warunki_drugiej, p.uzyte_drugiej);
        // One verdict string serves both the report line and the end of the note, so the two
        // always agree.
        const std::string verdict =
            "Reguły " + nr(p.pierwsza) + " i " + nr(p.druga) + " zawierają nadmiar typu " + rodzaj + ".";
        line(ctx, " " + verdict);
        ctx.ui.note(kTytul, note_part(p.pierwsza, p.wniosek, p.warunki_pierwszej, p.uzyte_pierwszej) + "\n\n\n" +
                                note_part(p.druga, p.wniosek, p.warunki_drugiej, p.uzyte_drugiej) + "\n\n" + verdict);
    }
}

}  // namespace

// Returns false when no base is chosen for the report, or when pairs are recorded but jest_nadmiar
// holds no TAK; true after a refusal or a verdict given without a report; otherwise what
// kb::raport returns.
bool pisz_nadmiar_p(kb::Context& ctx)
{
    const std::optional<std::string> nazwa = baza_do_raportu(ctx);
    if (!nazwa) return false;
    auto& w = ctx.db.wyniki_diagnoz;
    // A base found contradictory is refused before any search, but only when no redundant pair is
    // recorded; with pairs recorded the report goes ahead.
    if (w.reguly_nadmiarowe_n1.empty() && jest_sprzecznosc_1z(ctx)) {
        odmowa_dla_sprzecznej_zewnetrznie(ctx, *nazwa, "nadmiarowości");
        return true;
    }
    if (w.reguly_nadmiarowe_n1.empty()) {
        // Gathers what the search could not decide; tell then passes that on to the user before
        // any verdict.
        Omissions omissions;
        wyznacz_nadmiar_p(ctx, omissions);
        omissions.tell(ctx);
        // No redundancy from a search that left rules undecided gets the incomplete verdict, not
        // the clean one.
        if (!w.jest_nadmiar.contains("TAK") && !omissions.complete()) {
            tell_incomplete_verdict(ctx, "Wynik diagnozowania nadmiarowości bazy reguł",
                                    "Baza reguł rozwinięta niepewna\n   " + *nazwa, false, "nadmiarowości",
                                    "parach reguł", "baza ma reguły nadmiarowe");
            return true;
        }
        if (!w.jest_nadmiar.contains("TAK")) {
            ctx.ui.write("\n\n");
            ctx.ui.note("Wynik diagnozowania nadmiarowości bazy reguł",
                        "Baza reguł rozwinięta niepewna\n   " + *nazwa + "\nnie ma reguł nadmiarowych!");
            return true;
        }
    }
    // Reached with pairs recorded from before, or after a search that found TAK; recorded pairs
    // without TAK give false and no report.
    if (!w.jest_nadmiar.contains("TAK")) return false;

    // The report text is cleared even when no kind name comes back; such a report then holds only
    // the end lines below.
    const std::optional<std::string> rodzaj = rodzaj_nadmiaru_p(ctx);
    kb::kasowanie_tekst_raportu(ctx);
    if (rodzaj) {
        line(ctx, " Raport diagnostyki nadmiarowości bazy reguł ");
        line(ctx, " " + *nazwa);
        kb::piszcr(ctx);
        line(ctx, " Wykrywanie nadmiarowości typu " + *rodzaj + " odbywa się na drodze spłaszczania reguł");
        line(ctx, " i porównania list warunków spłaszczonych reguł.");
        ctx.ui.note("Raport diagnostyki nadmiarowości bazy reguł " + *nazwa,
                    "Wykrywanie nadmiarowości typu " + *rodzaj +
                        " odbywa się na drodze \nspłaszczania reguł i porównania list warunków spłaszczonych reguł.");
        pary(ctx, *rodzaj);
    }

    kb::piszcr(ctx);
    line(ctx, " Koniec raportu diagnostyki nadmiarowości bazy reguł ");
    kb::pisz_tuto(ctx, " " + *nazwa + ".");
    ctx.ui.note(kTytul, "Koniec raportu diagnostyki nadmiarowości bazy reguł rozwiniętej niepewnej\n   " + *nazwa + ".");
    // The end lines and the closing note come in every case, and kb::raport's answer becomes the
    // result.
    return kb::raport(ctx);
}

}  // namespace diagnostics
