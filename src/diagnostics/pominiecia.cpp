// Telling the user what a diagnosis could not decide or list in full, and the verdict that
// stands in for the clean one when a limit left something undecided. Plain writes and notes
// only; it changes no fact.
#include "diagnostics/pominiecia.h"

#include <algorithm>

#include "platform/toolkit.h"

namespace diagnostics {
namespace {

// A note names at most this many items; the auxiliary window names them all.
constexpr std::size_t kItemsInNote = 10;

std::string rule_text(const Omissions::Rule& r)
{
    return "reguła " + std::to_string(r.numer) + " (wniosek " + r.wniosek + ")";
}

void tell_items(kb::Context& ctx, const std::vector<std::string>& items, const std::string& heading,
                const std::string& ending)
{
    if (items.empty()) return;
    std::string lines = "\n " + heading + "\n";
    std::string listed;
    for (std::size_t i = 0; i < items.size(); ++i) {
        lines += "   " + items[i] + "\n";
        if (i < kItemsInNote) listed += "\n   " + items[i];
    }
    if (items.size() > kItemsInNote)
        listed += "\n   i " + std::to_string(items.size() - kItemsInNote) + " innych (w oknie pomocniczym)";
    ctx.ui.write(lines + " " + ending + "\n\n");
    ctx.ui.note("Uwaga!", heading + listed + "\n\n" + ending);
}

std::vector<std::string> texts(const std::vector<Omissions::Rule>& rules)
{
    std::vector<std::string> out;
    out.reserve(rules.size());
    for (const Omissions::Rule& r : rules) out.push_back(rule_text(r));
    return out;
}

template <class T>
void add_once(std::vector<T>& list, T item)
{
    if (std::find(list.begin(), list.end(), item) == list.end()) list.push_back(std::move(item));
}

void add_once(std::vector<Omissions::Rule>& list, std::int32_t numer, std::string_view wniosek)
{
    add_once(list, Omissions::Rule{numer, std::string(wniosek)});
}

}  // namespace

void Omissions::note(std::int32_t numer, std::string_view wniosek, const Flattening& splaszczenie)
{
    if (splaszczenie.koniec == FlatteningEnd::self_dependent) note_self_dependent(numer, wniosek);
    if (splaszczenie.koniec == FlatteningEnd::cut) undecided(numer, wniosek);
}

void Omissions::note_self_dependent(std::int32_t numer, std::string_view wniosek)
{
    add_once(self_dependent_, numer, wniosek);
}

void Omissions::undecided(std::int32_t numer, std::string_view wniosek) { add_once(undecided_, numer, wniosek); }

void Omissions::undecided_pair(std::int32_t pierwsza, std::int32_t druga, std::string_view wniosek)
{
    add_once(undecided_items_, "reguły " + std::to_string(pierwsza) + " i " + std::to_string(druga) + " (wniosek " +
                                   std::string(wniosek) + ")");
}

void Omissions::undecided_model_rule(std::int32_t model, std::int32_t regula, std::string_view wniosek)
{
    add_once(undecided_models_, "model " + std::to_string(model) + " i reguła " + std::to_string(regula) +
                                    " (wniosek " + std::string(wniosek) + ")");
}

void Omissions::bounded(std::int32_t numer, std::string_view wniosek) { add_once(bounded_, numer, wniosek); }

void Omissions::tell(kb::Context& ctx) const
{
    tell_items(ctx, texts(self_dependent_),
               "Nie można spłaszczyć następujących reguł, gdyż ich warunki zależą od samych siebie:",
               "Diagnoza pominęła te reguły. Źródło zależności wskaże diagnostyka sprzeczności zewnętrznych.");
    std::vector<std::string> undecided = texts(undecided_);
    undecided.insert(undecided.end(), undecided_items_.begin(), undecided_items_.end());
    tell_items(ctx, undecided,
               "Diagnozy nie doprowadzono do końca dla następujących reguł, gdyż wymaga to zbyt wielu kroków:",
               "Diagnoza jest niepełna: nie wiadomo, czy te reguły są wolne od wykrywanych wad.");
    tell_items(ctx, undecided_models_,
               "Diagnozy nie doprowadzono do końca dla następujących modeli i reguł, gdyż wymaga to zbyt wielu kroków:",
               "Diagnoza jest niepełna: nie wiadomo, czy te modele i reguły są ze sobą sprzeczne.");
    tell_items(ctx, texts(bounded_),
               "Dla następujących reguł wypisano tylko część ustaleń, gdyż jest ich zbyt wiele:",
               "Pozostałych nie wypisano.");
}

void tell_incomplete_verdict(kb::Context& ctx, const std::string& title, std::string_view bases, bool plural,
                             std::string_view what, std::string_view scope, std::string_view unknown)
{
    const std::string text = std::string(bases) + (plural ? "\nnie zostały zbadane" : "\nnie została zbadana") +
                             " do końca na obecność " + std::string(what) +
                             ":\ndiagnoza jest niepełna. W zbadanych " + std::string(scope) + " nie wykryto " +
                             std::string(what) +
                             ",\nlecz tych wymienionych w oknie pomocniczym nie zbadano do końca,\nwięc nie wiadomo, "
                             "czy " + std::string(unknown) + ".";
    ctx.ui.write(" " + text + "\n");
    ctx.ui.note(title, text);
}

}  // namespace diagnostics
