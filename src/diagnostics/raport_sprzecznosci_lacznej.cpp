// The reports of the joint contradictions of the rule base with the exact and with the
// uncertain constraint base: each flattened rule written with every constraint it really meets
// (direct ones, made without other rules, first), a note for each, then the offer to keep the
// report. With nothing recorded the search runs again first. A report uses up the recorded
// pairs, so the next one searches afresh.
#include <set>
#include <utility>
#include <vector>

#include "diagnostics/diagnozy.h"
#include "diagnostics/listy_diagnoz.h"
#include "diagnostics/raporty_laczne.h"
#include "diagnostics/sprzecznosc_laczna.h"
#include "diagnostics/testy_ladowania_ograniczen.h"
#include "kb/pisz.h"
#include "platform/toolkit.h"

namespace diagnostics {
namespace {

using kb::Context;
using std::string;

// Every recorded pair once, in stored order, with each flattened form of its rule (the direct
// or the indirect ones) and the constraints of its number that the form meets.
template <class Body>
void spotkania(const SprzecznoscLaczna& kind, bool posrednie, Body&& body)
{
    // Copies taken once, before the walk, and searched again for every pair.
    const std::vector<kb::RegulaSplaszczona> formy = kind.splaszczone.all();
    const std::vector<kb::Ograniczenie> ograniczenia = kind.ograniczenia.all();
    // Pairs already walked; a (rule, constraint) pair stored twice is walked once, in the place of
    // its first copy.
    std::set<std::pair<std::int32_t, std::int32_t>> pary;
    for (const kb::RegulaOgraniczenie& p : kind.sprzecznosci.all()) {
        if (!pary.insert({p.regula, p.ograniczenie}).second) continue;
        for (const kb::RegulaSplaszczona& f : formy) {
            // posrednie picks the forms: false keeps those with no used rules, true those made
            // with other rules. E.g. a form with uzyte_reguly [2, 7] passes only when posrednie is
            // true.
            if (f.numer != p.regula || f.uzyte_reguly.empty() == posrednie) continue;
            std::vector<facts::SList> spotkane;
            // Every stored constraint with the pair's number whose conditions this form meets by
            // spotyka_ograniczenie; one number can have several stored forms.
            for (const kb::Ograniczenie& o : ograniczenia)
                if (o.numer == p.ograniczenie && spotyka_ograniczenie(f.warunki, o.warunki))
                    spotkane.push_back(o.warunki);
            // A form that meets none of them gives no call of body.
            if (!spotkane.empty()) body(f, p.ograniczenie, spotkane);
        }
    }
}

// The note's opening for a flattened rule. po_numerze goes between the number and the verb, e.g.
// ". " gives "reguły 4. otrzymuje się:". It ends in a blank line, ready for the caller's text.
string nota_splaszczonej(const kb::RegulaSplaszczona& f, const string& po_numerze)
{
    return "W wyniku spłaszczenia reguły " + nr(f.numer) + po_numerze + "otrzymuje się:\n\nregula_splaszczona(" +
           nr(f.numer) + ", " + f.wniosek + ", " + lista_noty(f.warunki) + ")\n\n";
}

// ---- The exact constraint base ---------------------------------------------------------------

void bezposrednie_2(Context& ctx, const SprzecznoscLaczna& kind, const string& t)
{
    // Direct forms: the flattened rule is written once, then one sentence and constraint block for
    // each constraint it meets, each with its own note that repeats the rule.
    spotkania(kind, false, [&](const kb::RegulaSplaszczona& f, std::int32_t k, const std::vector<facts::SList>& qs) {
        linia(ctx, " W wyniku spłaszczenia reguły " + nr(f.numer) + " otrzymuje się: ");
        pisz_z_lista(ctx, "   regula_splaszczona(" + nr(f.numer) + ", " + f.wniosek + ", ", f.warunki);
        linia(ctx, ")");
        for (const facts::SList& q : qs) {
            linia(ctx, " Reguła " + nr(f.numer) + " jest bezpośrednio " + t + "-sprzeczna z ograniczeniem dokładnym " +
                           nr(k) + " o postaci:");
            pisz_z_lista(ctx, "   ograniczenie(" + nr(k) + ", ", q);
            linia(ctx, ")");
            // A blank line divides each constraint block from the next.
            kb::piszcr(ctx);
            ctx.ui.note("Diagnostyka sprzeczności łącznych bazy reguł i bazy ograniczeń dokladnej ",
                        nota_splaszczonej(f, ". ") + "Reguła " + nr(f.numer) + ". jest bezpośrednio łącznie " + t +
                            "-sprzeczna z ograniczeniem dokładnym " + nr(k) + "  o postaci:\n\nograniczenie(" + nr(k) +
                            ", " + lista_noty(q) + ")\n");
        }
    });
}

void posrednie_2(Context& ctx, const SprzecznoscLaczna& kind, const string& t)
{
    // Indirect forms: the whole rule paragraph, with the numbers of the rules used, is written
    // again for every constraint it meets, and each gets its own note.
    spotkania(kind, true, [&](const kb::RegulaSplaszczona& f, std::int32_t k, const std::vector<facts::SList>& qs) {
        for (const facts::SList& q : qs) {
            linia(ctx, " W wyniku spłaszczenia reguły " + nr(f.numer) + " otrzymuje się: ");
            pisz_z_lista(ctx, "   regula_splaszczona(" + nr(f.numer) + ", " + f.wniosek + ", ", f.warunki);
            linia(ctx, ")");
            kb::pisz_tuto(ctx, " Spłaszczenie uzyskano za pomocą reguł o numerach: ");
            pisz_liste_dla_raportu_i(ctx, lista_str_int(f.uzyte_reguly));
            linia(ctx, " Reguła " + nr(f.numer) + " jest pośrednio łącznie " + t +
                           "-sprzeczna z ograniczeniem dokładnym " + nr(k) + " o postaci:");
            pisz_z_lista(ctx, "   ograniczenie(" + nr(k) + ", ", q);
            linia(ctx, ")");
            kb::piszcr(ctx);
            ctx.ui.note("Diagnostyka sprzeczności łącznych bazy reguł i bazy ograniczeń dokładnych ",
                        nota_splaszczonej(f, ". ") + "Spłaszczenie uzyskano za pomocą reguł o numerach:" +
                            numery_noty(f.uzyte_reguly) + "\n\nReguła " + nr(f.numer) + ". jest pośrednio " + t +
                            "-sprzeczna z ograniczeniem dokładnym " + nr(k) + ". o postaci:\n\nograniczenie(" + nr(k) +
                            ", " + lista_noty(q) + ")\n");
        }
    });
}

bool koniec_2(Context& ctx, const SprzecznoscLaczna& kind, const string& r, const string& o)
{
    kb::piszcr(ctx);
    // The recorded pairs are emptied before the end lines, so the next report searches again;
    // flattened forms and constraints are not touched here.
    kind.sprzecznosci.remove_all();
    linia(ctx, " Koniec raportu diagnostyki sprzeczności łącznych");
    linia(ctx, " bazy reguł:                   " + r);
    linia(ctx, " i bazy ograniczeń dokładnych: " + o);
    ctx.ui.note("Diagnostyka sprzeczności łącznych bazy reguł i bazy ograniczeń",
                "Koniec raportu diagnostyki sprzeczności łącznych\nbazy reguł rozwiniętej niepewnej\n   " + r +
                    "\ni bazy ograniczeń rozwiniętej dokładnej\n   " + o + ".");
    // The end note is shown first, then kb::raport's answer is returned.
    return kb::raport(ctx);
}

// ---- The uncertain constraint base -----------------------------------------------------------

void bezposrednie_2p(Context& ctx, const SprzecznoscLaczna& kind, const string& t)
{
    // The uncertain form of bezposrednie_2: its lines start without a space, and the used-rules
    // label is followed by an empty list, since direct forms use no other rules.
    spotkania(kind, false, [&](const kb::RegulaSplaszczona& f, std::int32_t k, const std::vector<facts::SList>& qs) {
        linia(ctx, "W wyniku spłaszczenia reguły " + nr(f.numer) + " otrzymuje się: ");
        pisz_z_lista(ctx, "  regula_splaszczona(" + nr(f.numer) + ", " + f.wniosek + ", ", f.warunki);
        linia(ctx, ")");
        kb::pisz_tuto(ctx, "Spłaszczenie uzyskano za pomocą reguł o numerach: ");
        pisz_liste_dla_raportu_i(ctx, {});
        for (const facts::SList& q : qs) {
            linia(ctx, "Reguła " + nr(f.numer) + " jest bezpośrednio " + t + "-sprzeczna z ograniczeniem " + nr(k) +
                           " o postaci");
            // Here a blank line divides the sentence from its constraint, which is written as an
            // ograniczenie_n fact.
            kb::piszcr(ctx);
            pisz_z_lista(ctx, "  ograniczenie_n(" + nr(k) + ", ", q);
            linia(ctx, ")");
            kb::piszcr(ctx);
            ctx.ui.note("Diagnostyka sprzeczności łącznych bazy reguł i bazy ograniczeń",
                        nota_splaszczonej(f, "  ") + "Reguła " + nr(f.numer) + "  jest bezpośrednio " + t +
                            "-sprzeczna z ograniczeniem " + nr(k) + "  o postaci:\n\nograniczenie(" + nr(k) + ", " +
                            lista_noty(q) + ")\n");
        }
    });
}

void posrednie_2p(Context& ctx, const SprzecznoscLaczna& kind, const string& t)
{
    // As posrednie_2, with the uncertain texts and ograniczenie_n facts.
    spotkania(kind, true, [&](const kb::RegulaSplaszczona& f, std::int32_t k, const std::vector<facts::SList>& qs) {
        for (const facts::SList& q : qs) {
            linia(ctx, "W wyniku spłaszczenia reguły " + nr(f.numer) + " otrzymuje się: ");
            pisz_z_lista(ctx, "  regula_splaszczona(" + nr(f.numer) + ", " + f.wniosek + ", ", f.warunki);
            linia(ctx, ")");
            kb::pisz_tuto(ctx, "Spłaszczenie uzyskano za pomocą reguł o numerach: ");
            pisz_liste_dla_raportu_i(ctx, lista_str_int(f.uzyte_reguly));
            linia(ctx, " Reguła " + nr(f.numer) + " jest pośrednio " + t + "-sprzeczna z ograniczeniem " + nr(k) +
                           " o postaci");
            pisz_z_lista(ctx, "  ograniczenie_n(" + nr(k) + ", ", q);
            linia(ctx, ")");
            kb::piszcr(ctx);
            ctx.ui.note("Diagnostyka sprzeczności łącznych bazy reguł i bazy ograniczeń",
                        nota_splaszczonej(f, "  ") + "Spłaszczenie uzyskano za pomocą reguł o numerach: " +
                            numery_noty(f.uzyte_reguly) + "\n\nReguła " + nr(f.numer) + "  jest pośrednio " + t +
                            "-sprzeczna z ograniczeniem " + nr(k) + "  o postaci:\n\nograniczenie(" + nr(k) + ", " +
                            lista_noty(q) + ")\n");
        }
    });
}

// As koniec_2: pairs emptied first, then the end lines, the note and kb::raport.
bool koniec_2p(Context& ctx, const SprzecznoscLaczna& kind, const string& r, const string& o)
{
    kb::piszcr(ctx);
    kind.sprzecznosci.remove_all();
    linia(ctx, " Koniec diagnostyki sprzeczności łącznych ");
    linia(ctx, " bazy reguł:                       " + r);
    linia(ctx, " i bazy ograniczeń niepewnych:  " + o);
    ctx.ui.note("Diagnostyka sprzeczności łącznych bazy reguł i bazy ograniczeń",
                "Koniec raportu diagnostyki sprzeczności łącznych\nbazy reguł rozwiniętej niepewnej\n   " + r +
                    "\ni bazy ograniczeń rozwiniętej niepewnej\n   " + o + ".");
    return kb::raport(ctx);
}

}  // namespace

// Returns true after a verdict given without a report; false, with only the header written, when
// no kind name comes back; otherwise kb::raport's answer.
bool pisz_sprzecznosc_2(Context& ctx)
{
    const SprzecznoscLaczna kind = sprzecznosc_dokladna(ctx);
    // The search runs only when no pair is recorded, and pelna is then its answer; with pairs
    // recorded it stays true. kind.sprzecznosci is read again below, so pairs the search recorded
    // count.
    const bool pelna =
        !kind.sprzecznosci.empty() || search_and_tell(ctx, [&](Omissions& o) { wyznacz_sprzecznosc_2(ctx, o); });
    const string r = ctx.db.stan.nazwa_re.first().value_or("");
    const string o = ctx.db.baza_ograniczen.nazwa_og.first().value_or("");
    // Empty when no kind name comes back; every verdict and the method line need it.
    const auto t = rodzaj_laczny(ctx, nazwa_sprzecznosci_2);

    // Nothing recorded even after the search, with a kind name: the incomplete verdict when the
    // search left rules undecided, else the clean lines and note; both return true.
    if (kind.sprzecznosci.empty()) {
        ctx.ui.write("\n");
        // Without a kind name neither verdict is given, and the code falls through to the report
        // header.
        if (t && !pelna) {
            tell_incomplete_verdict(ctx, "Wynik diagnozowania sprzeczności łącznych",
                                    "Baza reguł rozwinięta niepewna\n   " + r +
                                        "\ni baza ograniczeń rozwinieta dokładna\n   " + o,
                                    true, "sprzeczności łącznych", "regułach", "bazy są łącznie " + *t + "-sprzeczne");
            return true;
        }
        if (t) {
            ctx.ui.write("  Baza reguł                 " + r + "\n  Baza ograniczeń dokładnych " + o +
                         "\n  nie są łącznie " + *t + "-sprzeczne.");
            ctx.ui.note("", "Baza reguł rozwinięta niepewna\n   " + r + "\ni baza ograniczeń rozwinieta dokładna\n   " +
                                o + "\nnie są łącznie " + *t + "-sprzeczne.");
            return true;
        }
    }

    // Reached with pairs, or with none and no kind name; in both cases the report text is cleared
    // and the header written.
    kb::kasowanie_tekst_raportu(ctx);
    linia(ctx, " Raport diagnostyki sprzeczności łącznych pomiędzy ");
    linia(ctx, " bazą reguł:                   " + r + " i ");
    linia(ctx, " i bazą ograniczeń dokładnycb: " + o);
    kb::piszcr(ctx);
    ctx.ui.note("Diagnostyka sprzeczności łącznych bazy reguł i bazy ograniczeń dokładnej",
                "Raport diagnostyki sprzeczności pomiędzy\nbazą reguł rozwiniętą niepewną\n   " + r +
                    "\ni bazą ograniczeń rozwiniętą dokładną\n   " + o + ".");
    // Stops with false before the method paragraph, and the report is not offered.
    if (kind.sprzecznosci.empty() || !t) return false;

    linia(ctx, " Wyznaczanie sprzeczności łącznych typu " + *t + " odbywa się na drodze spłaszczania reguł:");
    kb::piszcr(ctx);
    ctx.ui.note("Diagnostyka sprzeczności łącznych bazy reguł i bazy ograniczeń dokładnejh",
                "Wyznaczanie sprzeczności  łącznych typu " + *t + " odbywa się na drodze spłaszczania reguł:");
    // Every direct meeting is written before any indirect one.
    bezposrednie_2(ctx, kind, *t);
    posrednie_2(ctx, kind, *t);
    // The end empties the recorded pairs and offers the report.
    return koniec_2(ctx, kind, r, o);
}

// As pisz_sprzecznosc_2, with the uncertain constraint base, its name and its search.
bool pisz_sprzecznosc_2p(Context& ctx)
{
    const SprzecznoscLaczna kind = sprzecznosc_niepewna(ctx);
    const bool pelna =
        !kind.sprzecznosci.empty() || search_and_tell(ctx, [&](Omissions& o) { wyznacz_sprzecznosc_2p(ctx, o); });
    const string r = ctx.db.stan.nazwa_re.first().value_or("");
    const string o = ctx.db.baza_ograniczen_p.nazwa_op.first().value_or("");
    const auto t = rodzaj_laczny(ctx, nazwa_sprzecznosci_2p);

    if (kind.sprzecznosci.empty()) {
        ctx.ui.write("\n");
        if (t && !pelna) {
            tell_incomplete_verdict(ctx, "Wynik diagnozowania sprzeczności łącznych",
                                    "Baza reguł rozwinięta niepewna\n   " + r +
                                        "\ni baza ograniczeń rozwinięta niepewna\n   " + o,
                                    true, "sprzeczności łącznych", "regułach", "bazy są " + *t + "-sprzeczne");
            return true;
        }
        if (t) {
            ctx.ui.write("  Baza reguł                   " + r + "\n  oraz baza ograniczeń niepewnych " + o +
                         "\n  nie są " + *t + "-sprzeczne.\n");
            ctx.ui.note("", "Baza reguł rozwinięta niepewna\n   " + r + "\ni baza ograniczeń rozwinięta niepewna\n   " +
                                o + "\nnie są " + *t + "-sprzeczne.");
            return true;
        }
    }

    kb::kasowanie_tekst_raportu(ctx);
    linia(ctx, " Raport diagnostyki sprzeczności pomiędzy ");
    linia(ctx, " baza reguł                   " + r + " i ");
    linia(ctx, " bazą ograniczeń niepewnych " + o);
    kb::piszcr(ctx);
    ctx.ui.note("Diagnostyka sprzeczności łącznych bazy reguł i bazy ograniczeń niepewnych",
                "Raport diagnostyki sprzeczności pomiędzy\nbazą reguł rozwiniętą niepewną\n   " + r +
                    "\ni bazą ograniczeń rozwiniętą niepewną\n   " + o + ".");
    // Reaching here with no pairs means no kind name came back, since with one the empty case
    // returned above, so this one check covers both.
    if (!t) return false;

    linia(ctx, " Wyznaczanie sprzeczności typu " + *t);
    linia(ctx, " odbywa się na drodze spłaszczania reguł:");
    kb::piszcr(ctx);
    ctx.ui.note("Diagnostyka sprzeczności łącznych bazy reguł i bazy ograniczeń",
                "Wyznaczanie sprzeczności typu " + *t + " odbywa się na drodze spłaszczania reguł. ");
    // Direct meetings first, then indirect, then the end with the pairs emptied.
    bezposrednie_2p(ctx, kind, *t);
    posrednie_2p(ctx, kind, *t);
    return koniec_2p(ctx, kind, r, o);
}

}  // namespace diagnostics
