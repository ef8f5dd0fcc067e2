// The flattening commands of the menu: every rule's flattened forms in turn, or those of one
// rule chosen in dialog 10000, as table rows in the auxiliary window, each with a question
// whether to go on. They change no base and no finding; only the choice lines and `tok`.
#include <string>

#include "diagnostics/diagnozy.h"
#include "diagnostics/forms_past_listing.h"
#include "diagnostics/pominiecia.h"
#include "diagnostics/splaszczanie.h"
#include "diagnostics/testy_ladowania_regul.h"
#include "diagnostics/wybor_regul.h"
#include "kb/listy.h"
#include "kb/pisz.h"
#include "platform/factfile.h"
#include "platform/text.h"
#include "platform/toolkit.h"

namespace diagnostics {
namespace {

// Control id of the rule list in dialog 10000; the OK handler reads both its selection and its
// items through it.
constexpr platform::ControlId kListaRegul = 10001;

// Shown after every rule's forms, or one rule's forms, have been gone through; it is skipped when
// the user answers No to a form.
void koniec(kb::Context& ctx) { ctx.ui.note("Uwaga!", "To już wszystkie reguły spłaszczone!"); }

// Writes the pieces on one line, then two line breaks, so a blank line separates the headings from
// the rows.
void naglowki(kb::Context& ctx, std::initializer_list<const char*> pieces)
{
    for (const char* p : pieces) kb::pisz_tuto(ctx, p);
    kb::piszcr(ctx);
    kb::piszcr(ctx);
}

// One form: its row in the auxiliary window, and the question whether to see the next one.
bool pokaz_postac(kb::Context& ctx, std::int32_t numer, const std::string& wniosek, const FlatForm& form)
{
    // The conditions and the numbers of the rules used, as factfile text, are built once and used
    // for both the window row and the dialog text.
    const std::string listy = factfile::to_text(form.warunki) + " " + factfile::to_text(uzyte_reguly(form));
    ctx.ui.write(std::to_string(numer) + " " + wniosek + " " + listy + "\n");
    // True only on Yes, which is also the default button, so Enter goes on to the next form.
    return ctx.ui.message_box("Reguła spłaszczona: Numer, Wniosek, Lista warunków dopytywalnych, Numery reguł "
                              "spłaszczających",
                              std::to_string(numer) + ". " + wniosek + " " + listy +
                                  "\n\nCzy chcesz zobaczyć następną regułę spłaszczoną?",
                              platform::MessageIcon::Question, platform::MessageButtons::YesNo,
                              platform::kAnswerYes) == platform::kAnswerYes;
}

// Every form of the rule; false when the user asked to stop.
bool pokaz_postacie(kb::Context& ctx, Flattener& flattener, Omissions& omissions, const kb::Regula& r)
{
    // Omissions are noted before any row is shown, so a user who stops early still has them told
    // by the caller. A cut listing gets its shown count plus what FormsPastListing finds past it
    // within the default step limit.
    const Flattening& s = flattener.splaszcz(r.warunki);
    if (s.koniec == FlatteningEnd::cut) {  // the forms shown are the first ones
        FormsPastListing past(flattener);
        omissions.note_loops(r.numer, r.wniosek, s.petle);
        omissions.bounded(r.numer, r.wniosek, s.postacie.size(),
                          past.past(flattener.ids(r.warunki), FlatteningLimits{}.max_steps, s.postacie.size()));
    } else {
        omissions.note(r.numer, r.wniosek, s);
    }
    // Stops at the first No: the remaining forms are neither written nor asked about.
    for (const FlatForm& form : s.postacie)
        if (!pokaz_postac(ctx, r.numer, r.wniosek.str(), form)) return false;
    return true;
}

std::optional<kb::Regula> regula_o_numerze(const kb::Context& ctx, std::int32_t numer)
{
    // The first rule in store order with that number; nullopt when none has it.
    return ctx.db.baza_regul.regula.first([&](const kb::Regula& r) { return r.numer == numer; });
}

}  // namespace

void odmowa_splaszczenia(kb::Context& ctx)
{
    ctx.ui.note("Uwaga!", "Zewnętrznie sprzecznej bazy reguł nie można spłaszczyć!");
}

void tryb_splaszczenia(kb::Context& ctx)
{
    // A base that jest_sprzecznosc_1z flags gets only the refusal note: nothing is written to the
    // window and koniec is not shown.
    if (jest_sprzecznosc_1z(ctx)) {
        odmowa_splaszczenia(ctx);
        return;
    }
    // Without a stored base name nothing is listed, and only the closing note appears.
    if (const std::optional<std::string> nazwa = ctx.db.stan.nazwa_re.first()) {
        ctx.ui.write("Reguły spłaszczone bazy reguł " + *nazwa + "\n\n");
        naglowki(ctx, {"Numer", "  ", "Wniosek", "  ", "Lista warunków", "  ", "Numery reguł spłaszczających"});
        // One Flattener and one Omissions serve every rule, so the omissions of all rules shown so
        // far are told together once, either on stop or at the end.
        Flattener flattener(ctx);
        Omissions omissions;
        for (const kb::Regula& r : ctx.db.baza_regul.regula.all())
            if (!pokaz_postacie(ctx, flattener, omissions, r)) {
                omissions.tell(ctx);
                return;
            }
        omissions.tell(ctx);
    }
    koniec(ctx);
}

// Clears the nr_wniosek facts before rebuilding them, so earlier entries are not repeated, then
// returns them through redukuj and sortuj; nullopt under the same contradiction check as the full
// command.
std::optional<facts::SList> tryb_splaszczenia_1(kb::Context& ctx)
{
    if (jest_sprzecznosc_1z(ctx)) return std::nullopt;
    kasowanie_nr_wniosek(ctx);
    tworz_numer_wniosek(ctx);
    return kb::sortuj(kb::redukuj(ctx.db.wyniki_diagnoz.nr_wniosek.all()));
}

bool dlg_wybor_reguly_do_splaszczenia_eh(kb::Context& ctx, const platform::Event& event)
{
    if (event.kind == platform::EventKind::CloseRequest) return true;  // only OK and Cancel close it
    if (event.kind != platform::EventKind::Control || event.id != platform::kButtonOk ||
        event.notification != platform::Notification::Clicked)
        return false;
    const int wybrana = ctx.ui.list_selection(event.window, kListaRegul);
    const std::vector<std::string> linie = ctx.ui.list_items(event.window, kListaRegul);
    if (wybrana < 0 || static_cast<std::size_t>(wybrana) >= linie.size() || linie[static_cast<std::size_t>(wybrana)].empty())
        return false;  // nothing chosen: the dialog closes as with Cancel
    // The chosen line's first token goes to `tok`, where dalej reads it after the dialog has
    // closed with OK.
    ctx.db.dane.tok.add_last(pierwszy_token(linie[static_cast<std::size_t>(wybrana)]));
    ctx.ui.end_dialog(event.window, platform::kButtonOk);
    return true;
}

void dalej(kb::Context& ctx)
{
    const std::optional<std::string> tok = ctx.db.dane.tok.first();
    // When `tok` is empty or its first entry is not a number, nothing is written and only the
    // closing note shows.
    const std::optional<std::int32_t> numer = tok ? text::text_to_int(*tok) : std::nullopt;
    if (numer) {
        kb::pisz_tuto(ctx, "Wyniki sp aszczenia regu y " + *tok + ":");
        kb::piszcr(ctx);
        kb::piszcr(ctx);
        // A number that no rule has leaves just the title, with no headings or rows.
        if (const std::optional<kb::Regula> r = regula_o_numerze(ctx, *numer)) {
            naglowki(ctx, {"Numer", "  ", "Wniosek", "     ", "Lista warunków dopytywalnych", "          ",
                           "Numery reguł spłaszczających"});
            Flattener flattener(ctx);
            Omissions omissions;
            const bool do_konca = pokaz_postacie(ctx, flattener, omissions, *r);
            omissions.tell(ctx);
            // On stop, `tok` is still cleared but the closing note is not shown.
            if (!do_konca) {
                ctx.db.dane.tok.remove_all();
                return;
            }
        }
    }
    // Cleared on every path, so the next choice starts from an empty `tok`.
    ctx.db.dane.tok.remove_all();
    koniec(ctx);
}

}  // namespace diagnostics
