// The reports of the joint redundancy of the rule base with the exact and with the uncertain
// constraint base: for each finding its flattened rules, each once, then its constraint, each
// with a note, framed by a head, a paragraph on the method and end lines, then the offer to
// keep the report. With nothing recorded the search runs again first. A report uses up the
// findings, their flattened rules and the marks of examined groups of its kind.
#include <algorithm>
#include <optional>
#include <string>
#include <vector>

#include "diagnostics/diagnozy.h"
#include "diagnostics/listy_diagnoz.h"
#include "diagnostics/nadmiar_laczny.h"
#include "diagnostics/raporty_laczne.h"
#include "diagnostics/testy_ladowania_ograniczen.h"
#include "kb/pisz.h"
#include "platform/toolkit.h"

namespace diagnostics {
namespace {

using kb::Context;
using std::string;

// Everything in which the uncertain report's texts differ from the exact one's.
struct TekstyNadmiaru {
    // Title of the note shown while the search runs.
    const char* tytul_szukania;
    const char* nic_baza_regul;       // the nothing-found lines' labels
    const char* nic_baza_ograniczen;
    // Starts the third nothing-found line and is followed by the kind name, then nic_koniec.
    const char* nic_typ;
    const char* nic_koniec;           // what ends the nothing-found lines
    // Titles both the incomplete-verdict note and the clean nothing-found note.
    const char* nic_tytul;
    // Goes between the rule base name and the constraint base name in both nothing-found notes.
    const char* nic_nota_baza;
    // Three header lines; the second is followed by the rule base name, the third by the
    // constraint base name.
    const char* naglowek[3];
    // Only the exact texts add a blank line after the header.
    bool pusta_linia_po_naglowku;
    const char* naglowek_tytul;
    const char* naglowek_nota[2];     // before R, between R and O
    const char* metoda[3];            // the first is followed by the kind name and its own end
    const char* metoda_po_typie;
    const char* metoda_tytul;
    const char* metoda_nota[2];       // before and after the kind name
    // Indent before each regula_splaszczona line.
    const char* regula_wciecie;
    const char* regula_tytul;
    // Starts with a space, which the note drops with substr(1); the constraint number and " o
    // postaci" follow it.
    const char* ograniczenie_etykieta;
    const char* ograniczenie_fakt;
    // Followed by the kind name and a full stop; its leading space is dropped in the note as well.
    const char* ograniczenie_zdanie;
    // Only the uncertain texts add a blank line after each constraint.
    bool pusta_linia_po_ograniczeniu;
    const char* ograniczenie_tytul;
    // Three end lines; the second and third are followed by the two base names.
    const char* koniec[3];
    const char* koniec_tytul;
    // Before the rule base name, between the two names, and after the constraint base name.
    const char* koniec_nota[3];
};

// Texts of the report against the exact constraint base, used by pisz_nadmiar_2p.
constexpr TekstyNadmiaru kDokladne{
    "Diagnostyka nadmiarowości łącznych baz reguł  i ograniczeń",
    " Baza reguł rozwinięta niepewna:  ",
    " i  baza ograniczeń rozwinięta dokładna: ",
    " nie mają nadmiarowości typu ",
    ".\n\n",
    "Diagnostyka nadmiarowości łącznych baz reguł  i ograniczeń  ",
    "\n i baza ograniczeń rozwinięta dokładna\n   ",
    {" Raport diagnostyki nadmiarowości łącznej pomiędzy ",
     " bazą reguł rozwiniętych niepewnych:                   ", " i bazą ograniczeń rozwiniętychdokładnych: "},
    true,
    "Diagnostyka nadmiarowości łącznych baz reguł i ograniczeń",
    {"Raport diagnostyki nadmiarowości łącznych pomiędzy\nbazą reguł elementarnych niepewnych\n   ",
     "\ni bazą ograniczeń dokładnych\n   "},
    {" Wykrywanie nadmiarowości typu ", " i porównywania list warunków spłaszczonych reguł z listami warunków",
     " wzajemnie wykluczających się z bazy ograniczeń:"},
    " odbywa się na drodze spłaszczania reguł",
    "Diagnostyka nadmiarowości łącznych baz reguł elementarnych niepewnych i ograniczeń dokładnych",
    {"Wykrywanie nadmiarowości łącznych typu ",
     "\nodbywa się na drodze spłaszczania reguł i\nporównywania list warunków spłaszczonych reguł\nz listami "
     "warunków wzajemnie wykluczających się \nz bazy ograniczeń dokładnych."},
    "   ",
    "Diagnostyka nadmiarowości łącznych baz reguł i ograniczeń ",
    " Wymienione reguły oraz ograniczenie dokładne ",
    "ograniczenie(",
    " mogą zawierać nadmiarowość typu ",
    false,
    "Diagnostyka nadmiarowości łącznych baz reguł rozwiniętych niepewnych i ograniczeń rozwiniętych dokładnych",
    {" Koniec raportu diagnostyki nadmiarowości łącznej pomiędzy", " bazą reguł rozwiniętą niepewną:       ",
     " i bazą ograniczeń rozwiniętą dokładną:"},
    "Diagnostyka nadmiarowości łącznych baz reguł  i ograniczeń ",
    {"Koniec raportu diagnostyki nadmiarowości łącznej pomiędzy\nbazą reguł rozwiniętą niepewną\n   ",
     "\ni bazą ograniczeń rozwiniętą dokładną\n   ", "."},
};

// Texts of the report against the uncertain constraint base, used by pisz_nadmiar_2pp.
constexpr TekstyNadmiaru kNiepewne{
    "Diagnostyka nadmiarowości łącznych bazy reguł  i ograniczeń ",
    " Baza reguł rozwinięta niepewnych:  ",
    " i baza ograniczeń rozwinięta niepewnych:   ",
    " nie mają nadmiarowości łącznych typu ",
    ".",
    "Diagnostyka nadmiarowości łącznych baz reguł  i ograniczeń",
    "\ni baza ograniczeń rozwinięta niepewna\n   ",
    {" Raport diagnostyki nadmiarowości łącznych pomiędzy",
     " bazą reguł rozwiniętą niepewną:                      ", " i bazą ograniczeń rozwiniętą niepewną: "},
    false,
    "Diagnostyka nadmiarowości łącznych baz reguł i ograniczeń ",
    {"Raport diagnostyki nadmiarowości łącznej pomiędzy\nbazą reguł rozwiniętą niepewną\n   ",
     "\ni bazą ograniczeń rozwiniętą niepewną\n   "},
    {" Wykrywanie nadmiarowości łącznych typu ", " porównania list warunków spłaszczonych reguł z listami",
     " warunków wzajemnie wykluczających się z bazy ograniczeń:"},
    " odbywa się na drodze spłaszczania reguł i ",
    "Diagnostyka nadmiarowości łącznych baz reguł  i ograniczeń ",
    {"Wykrywanie nadmiarowości typu ",
     " odbywa się\nna drodze spłaszczania reguł i porównywania list warunków spłaszczonych reguł \nz listami "
     "warunków wzajemnie wykluczających się z bazy ograniczeń niepewnych."},
    "          ",
    "Diagnostyka nadmiarowości łącznych baz reguł i ograniczeń",
    " Wymienione reguły oraz ograniczenie ",
    "ograniczenie_n(",
    " mogą zawierać nadmiarowość łączną typu ",
    true,
    "Diagnostyka nadmiarowości łącznych baz reguł i ograniczeń",
    {" Koniec raportu diagnostyki nadmiarowości łącznych pomiędzy ", " bazą reguł:                      ",
     " i bazą ograniczeń niepewnych: "},
    "Diagnostyka nadmiarowości łącznych baz reguł i ograniczeń",
    {"Koniec raportu diagnostyki nadmiarowości łącznych pomiędzy\nbazą reguł rozwiniętą niepewną\n   ",
     "\ni bazą ograniczeń rozwiniętą niepewną\n   ", "."},
};

// One report: pisz drives it and calls either nic or naglowek, metoda, ustalenia and koniec in
// that order, all writing through ctx with the texts of t.
struct Raport {
    Context& ctx;
    // The findings, flattened rules, constraints and examined-group marks of one kind; the report
    // reads and empties those collections through it.
    const NadmiarLaczny kind;
    const TekstyNadmiaru& t;
    // Passed to rodzaj_laczny to name the kind of redundancy.
    std::optional<string> (*nazwa_rodzaju)(std::string_view);
    // The search run when no finding is recorded; it records into the collections of kind and
    // gathers in Omissions what it left undecided.
    bool (*wyznacz)(Context&, Omissions&);
    // Names of the rule base and the constraint base, empty when none is loaded.
    string r, o;

    // Empty when no name comes back, and each caller then stops writing.
    std::optional<string> rodzaj() const { return rodzaj_laczny(ctx, nazwa_rodzaju); }

    // Nothing recorded even after the search: plain lines and a note; false (no redundancy). A
    // search that could not decide every rule says so in place of the clean lines.
    bool nic(bool pelna) const
    {
        ctx.ui.write("\n");
        const auto typ = rodzaj();
        // Without a kind name only the blank line above is written.
        if (!typ) return false;
        // pelna is false when the search left rules undecided; the incomplete verdict then takes
        // the place of the clean lines and note.
        if (!pelna) {
            tell_incomplete_verdict(ctx, t.nic_tytul, "Baza reguł rozwinięta niepewna\n   " + r + t.nic_nota_baza + o,
                                    true, "nadmiarowości łącznych", "regułach",
                                    "bazy mają nadmiarowość łączną typu " + *typ);
            return false;
        }
        // Three lines; e.g. with rule base R, constraint base O and kind K they read: the rule
        // label then R, the constraint label then O, and nic_typ, K and nic_koniec.
        ctx.ui.write(string(t.nic_baza_regul) + r + "\n" + t.nic_baza_ograniczen + o + "\n" + t.nic_typ + *typ +
                     t.nic_koniec);
        ctx.ui.note(t.nic_tytul, "Baza reguł rozwinięta niepewna\n   " + r + t.nic_nota_baza + o +
                                     "\nie mają nadmiarowości łącznych typu " + *typ + ".");
        return false;
    }

    void naglowek() const
    {
        linia(ctx, t.naglowek[0]);
        linia(ctx, t.naglowek[1] + r);
        linia(ctx, t.naglowek[2] + o);
        if (t.pusta_linia_po_naglowku) kb::piszcr(ctx);
        // The note repeats the header with each base name on its own line and ends it with a full
        // stop.
        ctx.ui.note(t.naglowek_tytul, t.naglowek_nota[0] + r + t.naglowek_nota[1] + o + ".");
    }

    void metoda(const string& typ) const
    {
        // The kind name sits inside the first line, between metoda[0] and metoda_po_typie; a blank
        // line closes the paragraph.
        linia(ctx, t.metoda[0] + typ + t.metoda_po_typie);
        linia(ctx, t.metoda[1]);
        linia(ctx, t.metoda[2]);
        kb::piszcr(ctx);
        ctx.ui.note(t.metoda_tytul, t.metoda_nota[0] + typ + t.metoda_nota[1]);
    }

    // The paragraphs of a finding's flattened rules, each distinct (rule, conditions) once;
    // false when one of them is not recorded (the finding then gets no constraint part).
    bool splaszczone(const kb::RegulyNadmiaroweOgraniczenia& n) const
    {
        // Pairs already written. The same rule with the same conditions appears once, but the same
        // rule with other conditions gets its own paragraph.
        std::vector<std::pair<std::int32_t, facts::SList>> napisane;
        // Rules and condition lists are paired by index, and the walk stops at the shorter list.
        for (std::size_t i = 0; i < n.reguly.size() && i < n.warunki.size(); ++i) {
            const std::pair<std::int32_t, facts::SList> para{n.reguly[i], n.warunki[i]};
            if (std::find(napisane.begin(), napisane.end(), para) != napisane.end()) continue;
            // The first stored flattened form with this number and these conditions. When none is
            // stored the method returns here, after the paragraphs it has already written.
            const auto f = kind.splaszczone.first(
                [&](const kb::RegulaSplaszczona& s) { return s.numer == para.first && s.warunki == para.second; });
            if (!f) return false;
            napisane.push_back(para);
            linia(ctx, " W wyniku spłaszczenia reguły " + nr(f->numer) + " otrzymuje się: ");
            pisz_z_lista(ctx, string(t.regula_wciecie) + "regula_splaszczona(" + nr(f->numer) + ", " + f->wniosek + ", ",
                         f->warunki);
            linia(ctx, ")");
            kb::pisz_tuto(ctx, " Spłaszczenie uzyskano za pomocą reguł o numerach: ");
            pisz_liste_dla_raportu_i(ctx, lista_str_int(f->uzyte_reguly));
            ctx.ui.note(t.regula_tytul, "W wyniku spłaszczenia reguły " + nr(f->numer) +
                                            ". otrzymuje się:\n\nregula_splaszczona(" + nr(f->numer) + ", " +
                                            f->wniosek + ", " + lista_noty(f->warunki) +
                                            ")\n\nSpłaszczenie uzyskano za pomocą reguł o numerach:" +
                                            numery_noty(f->uzyte_reguly));
        }
        // More rules than condition lists leaves rules unpaired, so the result is false; e.g.
        // three rules and two lists give two paragraphs and false.
        return n.reguly.size() <= n.warunki.size();
    }

    void ograniczenie(const kb::RegulyNadmiaroweOgraniczenia& n, const facts::SList& q, const string& typ) const
    {
        const string k = nr(n.ograniczenie);
        linia(ctx, t.ograniczenie_etykieta + k + " o postaci");
        pisz_z_lista(ctx, "   " + string(t.ograniczenie_fakt) + k + ", ", q);
        linia(ctx, ")");
        linia(ctx, t.ograniczenie_zdanie + typ + ".");
        if (t.pusta_linia_po_ograniczeniu) kb::piszcr(ctx);
        // Removes every finding with the same rule list and constraint number, n itself among
        // them.
        kind.nadmiary.remove_if([&](const kb::RegulyNadmiaroweOgraniczenia& m) {
            return m.reguly == n.reguly && m.ograniczenie == n.ograniczenie;
        });
        // The note drops the leading space of the label and of the sentence with substr(1), and
        // writes the conditions with lista_noty.
        ctx.ui.note(t.ograniczenie_tytul, string(t.ograniczenie_etykieta).substr(1) + k + ". o postaci\n\n" +
                                              t.ograniczenie_fakt + k + ", " + lista_noty(q) + ")\n\n" +
                                              string(t.ograniczenie_zdanie).substr(1) + typ + ".");
    }

    void ustalenia(const string& typ) const
    {
        // For each finding its flattened rules come first, then one constraint part for every
        // stored constraint of its number, so a number with two stored forms gives two parts. A
        // finding whose rules are not all found gets no constraint part.
        kind.nadmiary.each([&](const kb::RegulyNadmiaroweOgraniczenia& n) {
            if (!splaszczone(n)) return;
            kind.ograniczenia.each_matching([&](const kb::Ograniczenie& c) { return c.numer == n.ograniczenie; },
                                            [&](const kb::Ograniczenie& c) { ograniczenie(n, c.warunki, typ); });
        });
    }

    bool koniec() const
    {
        kb::piszcr(ctx);
        linia(ctx, t.koniec[0]);
        linia(ctx, t.koniec[1] + r);
        linia(ctx, t.koniec[2] + o);
        ctx.ui.note(t.koniec_tytul, t.koniec_nota[0] + r + t.koniec_nota[1] + o + t.koniec_nota[2]);
        // Findings and flattened rules are emptied before kb::raport, so the next report searches
        // again; the constraints are kept.
        kind.nadmiary.remove_all();
        kind.splaszczone.remove_all();
        return kb::raport(ctx);
    }

    bool pisz()
    {
        bool pelna = true;
        // The search runs only when no finding is recorded, after a note that it is under way;
        // otherwise pelna stays true.
        if (kind.nadmiary.empty()) {
            ctx.ui.note(t.tytul_szukania, "Trwa diagnozowanie nadmiarowości łącznych!");
            pelna = search_and_tell(ctx, [&](Omissions& o) { wyznacz(ctx, o); });
        }
        // Cleared before either branch, so a nothing-found result also leaves the report text
        // empty.
        kb::kasowanie_tekst_raportu(ctx);
        // Still no finding: nic answers, and its answer is always false.
        if (kind.nadmiary.empty()) return nic(pelna);
        naglowek();
        // The examined-group marks are emptied after the header and before the kind is named, so
        // they go even when no kind name comes back below.
        kind.zbadane.remove_all();
        const auto typ = rodzaj();
        // Without a kind name the report stops after its header, returns false and is never
        // offered.
        if (!typ) return false;
        metoda(*typ);
        ustalenia(*typ);
        return koniec();
    }
};

}  // namespace

bool pisz_nadmiar_2p(Context& ctx)
{
    // The exact constraint base: its findings, its texts, its kind namer and its search, then the
    // two base names.
    Raport raport{ctx, nadmiar_dokladny(ctx), kDokladne, nazwa_nadmiaru_2p, wyznacz_nadmiar_2p,
                  ctx.db.stan.nazwa_re.first().value_or(""), ctx.db.baza_ograniczen.nazwa_og.first().value_or("")};
    return raport.pisz();
}

bool pisz_nadmiar_2pp(Context& ctx)
{
    // The same with the uncertain constraint base, its texts, and its name.
    Raport raport{ctx, nadmiar_niepewny(ctx), kNiepewne, nazwa_nadmiaru_2pp, wyznacz_nadmiar_2pp,
                  ctx.db.stan.nazwa_re.first().value_or(""), ctx.db.baza_ograniczen_p.nazwa_op.first().value_or("")};
    return raport.pisz();
}

}  // namespace diagnostics
