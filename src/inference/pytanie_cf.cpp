// The CF dialog exchange, the answer tests and the one question of an uncertain member.
#include "inference/pytanie_cf.h"

#include "inference/wypadkowe.h"
#include "kb/pisz.h"
#include "load/cf_regul.h"
#include "platform/text.h"
#include "platform/toolkit.h"
#include "windows/dialogi_wartosci.h"

namespace inference {

namespace {

// Both channel facts are emptied so that the next exchange starts with no name and no answer left
// over. A value left in dane_cf_wartosc would be read back as the next answer.
void wyczysc_wymiane(kb::Context& ctx)
{
    ctx.db.dane.dane_cf_nazwa.remove_all();
    ctx.db.dane.dane_cf_wartosc.remove_all();
}

// The rejection goes out twice: once as a written line and once as a note. The channel is then
// cleared, so a later exchange cannot pick up the rejected text.
void odrzuc(kb::Context& ctx, const char* wiersz, const char* nota)
{
    kb::pisz_tuto(ctx, wiersz);
    kb::piszcr(ctx);
    ctx.ui.note("Note", nota);
    wyczysc_wymiane(ctx);
}

}  // namespace

Wymiana wymiana_cf(kb::Context& ctx, const std::string& nazwa)
{
    // The name is set before the dialog opens, because the dialog takes it from this fact.
    ctx.db.dane.dane_cf_nazwa.set(nazwa);
    windows::okresl_wartosc_cf(ctx);
    Wymiana w;
    // Only the first stored value counts. When nothing is stored, `w` keeps its default state,
    // brak_odpowiedzi.
    const std::optional<std::string> tekst = ctx.db.dane.dane_cf_wartosc.first();
    // The channel is cleared before the text is read as a number, so every return below leaves
    // both facts empty.
    wyczysc_wymiane(ctx);
    if (!tekst) return w;
    w.tekst = *tekst;
    // The typed text is read as a real: "0.5" gives liczba with cf 0.5, while "abc" gives
    // nie_liczba with the text kept.
    const std::optional<double> cf = text::text_to_real(*tekst);
    if (!cf) {
        w.stan = Wymiana::Stan::nie_liczba;
        return w;
    }
    w.stan = Wymiana::Stan::liczba;
    w.cf = *cf;
    return w;
}

std::optional<Odpowiedz> zapytaj_o_cf(kb::Context& ctx, const std::string& nazwa, TestCf test, PozaZakresem poza)
{
    // Each pass makes one exchange. The loop ends only with an accepted answer, with no answer at
    // all, or with a rejection that the caller is meant to handle.
    for (;;) {
        const Wymiana w = wymiana_cf(ctx, nazwa);
        if (w.stan == Wymiana::Stan::brak_odpowiedzi) return std::nullopt;
        // A text that is no number is asked again with no message at all.
        if (w.stan == Wymiana::Stan::nie_liczba) continue;
        // The range is judged by poprawny_cf on the text as typed, and the test called here only
        // writes its message; its result is not used. With TestCf::brak or zakres the range
        // message comes from testuj_cf_warunku. For example, "1.5" under zakres writes the range
        // message and is then asked again, or gives nullopt with PozaZakresem::odrzuc.
        if (!load::poprawny_cf(w.tekst)) {
            if (test == TestCf::jeden) testuj_cf_warunku_1(ctx, nazwa, w.cf);
            else if (test == TestCf::dokladny) kontrola_cf(ctx, nazwa, w.cf);
            else testuj_cf_warunku(ctx, nazwa, w.cf);
            if (poza == PozaZakresem::odrzuc) return std::nullopt;
            continue;
        }
        // Once the answer is in range, only TestCf::jeden tests it again. Under jeden, 0.5 is
        // rejected with the note and gives nullopt; under the other tests 0.5 is accepted as
        // typed.
        if (test == TestCf::jeden && !testuj_cf_warunku_1(ctx, nazwa, w.cf)) return std::nullopt;
        return Odpowiedz{w.cf, w.tekst};
    }
}

bool testuj_cf_warunku_1(kb::Context& ctx, const std::string&, double cf)
{
    // The comparison is exact. "1", "1.0" and "-1" read as exactly these values, but 0.999 does
    // not pass.
    if (cf == 1.0 || cf == -1.0) return true;
    odrzuc(ctx, "     Źle! Musi być -1 = CF  lub CF = 1 ! ", "Źle! Musi być -1 = CF  lub CF = 1 !");
    return false;
}

bool testuj_cf_warunku(kb::Context& ctx, const std::string&, double cf)
{
    if (cf >= -1.0 && cf <= 1.0) return true;
    odrzuc(ctx, "     Źle! Musi być -1 <= CF <= 1 ! ", "Źle! Musi być -1 <= CF <= 1 !");
    return false;
}

bool kontrola_cf(kb::Context& ctx, const std::string&, double cf)
{
    // Unlike the two tests above, this one leaves the channel facts alone and shows no note.
    if (cf == 1.0 || cf == -1.0) return true;
    kb::pisz_tuto(ctx, "Źle! Warunki z listy warunków wzajemnie się wykluczających");
    kb::piszcr(ctx);
    kb::pisz_tuto(ctx, "z ograniczenia w bazie ograniczeń dokładnych mogą mieć wyłącznie");
    kb::piszcr(ctx);
    kb::pisz_tuto(ctx, "wartości CF równe 1 lub -1.");
    kb::piszcr(ctx);
    return false;
}

bool deklaruj_niepewny(kb::Context& ctx, const std::string& nazwa)
{
    // The question applies no test, so any in-range answer is taken. The value is echoed as a real
    // and is not the typed text.
    kb::pisz_tuto(ctx, " Dla warunków z bazy ograniczeń niepewnych CF mieści się w przedziale[1,-1]");
    const std::optional<Odpowiedz> odp = zapytaj_o_cf(ctx, nazwa, TestCf::brak);
    if (!odp) return false;
    kb::pisz_tuto(ctx, "CF(" + nazwa + ") = ");
    kb::pisz_tuto_real(ctx, odp->cf);
    kb::piszcr(ctx);
    zapisz_warunek(ctx, nazwa, odp->cf);
    return true;
}

}  // namespace inference
