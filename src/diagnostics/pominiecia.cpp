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

// Gives the name of a rule as the user sees it, number first, then its conclusion; looping_text,
// listing_text and texts all build on it.
std::string rule_text(const Omissions::Rule& r)
{
    return "reguła " + std::to_string(r.numer) + " (wniosek " + r.wniosek + ")";
}

// Joins number and conclusion with the unit separator '\x1f', so rule 1 with conclusion "2a" and
// rule 12 with conclusion "a" get different keys ("1\x1f2a" and "12\x1fa").
std::string rule_key(std::int32_t numer, std::string_view wniosek)
{
    return std::to_string(numer) + '\x1f' + std::string(wniosek);
}

// A rule some of whose ways loop, with what makes them loop.
std::string looping_text(const Omissions::Looping& l)
{
    std::string out = rule_text(l.regula) + ": ";
    // When both a cycle and a condition never decided are named, the two reasons are joined by ";
    // ".
    if (!l.petle.cykl.empty()) out += "warunek " + l.petle.cykl + " zależy od samego siebie (cykl reguł)";
    if (!l.petle.cykl.empty() && !l.petle.nierozstrzygniety.empty()) out += "; ";
    if (!l.petle.nierozstrzygniety.empty())
        out += "warunek " + l.petle.nierozstrzygniety + " jest dopytywalny, lecz nigdy nie zostaje rozstrzygnięty";
    return out;
}

// A not_counted rest breaks out of the switch and falls through to the last return. Example:
// listed 10 with Rest::at_least(3) gives "wypisano 10, pozostałych co najmniej 3 (dalszych nie
// policzono)".
std::string count_text(std::uint64_t listed, const Rest& rest)
{
    std::string out = "wypisano " + std::to_string(listed) + ", pozostałych ";
    switch (rest.kind) {
    case Rest::Kind::exact: return out + std::to_string(rest.n);
    case Rest::Kind::at_least: return out + "co najmniej " + std::to_string(rest.n) + " (dalszych nie policzono)";
    case Rest::Kind::not_counted: break;
    }
    return out + "nie policzono";
}

std::string listing_text(const Omissions::Listing& l)
{
    // A `druga` of 0 marks the listing of a single rule; any other value names the second rule of
    // a pair.
    if (l.druga == 0) return rule_text({l.numer, l.wniosek}) + ": " + count_text(l.listed, l.rest);
    return "reguły " + std::to_string(l.numer) + " i " + std::to_string(l.druga) + " (wniosek " + l.wniosek +
           "), pary postaci: " + count_text(l.listed, l.rest);
}

// Every item goes to the auxiliary window, but the note names only the first kItemsInNote. With 13
// items, the note shows 10 of them and then "i 3 innych". An empty list writes nothing at all.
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

// Linear search keeps the items in the order they were first reported. It serves the short lists
// that have no key set of their own.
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
    // Loops are recorded whatever the flattening's end; the rule counts as undecided only when its
    // flattening was cut.
    note_loops(numer, wniosek, splaszczenie.petle);
    if (splaszczenie.koniec == FlatteningEnd::cut) undecided(numer, wniosek);
}

void Omissions::note_loops(std::int32_t numer, std::string_view wniosek, const Loops& petle)
{
    if (!petle.any()) return;
    // A new rule gets the next index in looping_. A rule already known is merged below instead of
    // being listed twice.
    const auto [at, added] = looping_at_.try_emplace(rule_key(numer, wniosek), looping_.size());
    if (added) {
        looping_.push_back({{numer, std::string(wniosek)}, petle});
        return;
    }
    Loops& known = looping_[at->second].petle;
    // Each reason is filled only while still empty, so the first cycle and the first undecided
    // condition reported for a rule are the ones kept.
    if (known.cykl.empty()) known.cykl = petle.cykl;
    if (known.nierozstrzygniety.empty()) known.nierozstrzygniety = petle.nierozstrzygniety;
}

void Omissions::undecided(std::int32_t numer, std::string_view wniosek) { add_undecided(numer, wniosek); }

void Omissions::add_undecided(std::int32_t numer, std::string_view wniosek)
{
    // The key set decides whether the rule is new; the vector keeps the order of first report for
    // the message.
    if (undecided_keys_.insert(rule_key(numer, wniosek)).second) undecided_.push_back({numer, std::string(wniosek)});
}

void Omissions::undecided_pair(std::int32_t pierwsza, std::int32_t druga, std::string_view wniosek)
{
    // Pairs are kept as ready text and deduplicated by that text, with the rules in the order the
    // caller gives them.
    add_once(undecided_items_, "reguły " + std::to_string(pierwsza) + " i " + std::to_string(druga) + " (wniosek " +
                                   std::string(wniosek) + ")");
}

void Omissions::undecided_model_rule(std::int32_t model, std::int32_t regula, std::string_view wniosek)
{
    add_once(undecided_models_, "model " + std::to_string(model) + " i reguła " + std::to_string(regula) +
                                    " (wniosek " + std::string(wniosek) + ")");
}

void Omissions::bounded(std::int32_t numer, std::string_view wniosek, std::uint64_t listed, Rest rest)
{
    // An exact rest of 0 means the listing left nothing out, so it is no omission.
    if (rest == Rest::exact(0)) return;
    add_once(bounded_, numer, wniosek);
    add_listing({numer, 0, std::string(wniosek), listed, rest});
}

void Omissions::bounded_pair(std::int32_t pierwsza, std::int32_t druga, std::string_view wniosek,
                             std::uint64_t listed, Rest rest)
{
    if (rest == Rest::exact(0)) return;
    // A pair is recorded in bounded_ under its first rule only; the listing keeps both numbers.
    add_once(bounded_, pierwsza, wniosek);
    add_listing({pierwsza, druga, std::string(wniosek), listed, rest});
}

void Omissions::add_listing(Listing listing)
{
    auto same = [&](const Listing& l) {
        return l.numer == listing.numer && l.druga == listing.druga && l.wniosek == listing.wniosek;
    };
    const auto it = std::find_if(listings_.begin(), listings_.end(), same);
    if (it == listings_.end()) {
        listings_.push_back(std::move(listing));
        return;
    }
    // Merging with an earlier listing of the same rule or pair: the listed counts add up. The rest
    // is not_counted if either side is, exact only if both are, and otherwise at_least the sum.
    // For example, exact(2) and at_least(3) give at_least(5).
    it->listed += listing.listed;
    const Rest a = it->rest, b = listing.rest;
    if (a.kind == Rest::Kind::not_counted || b.kind == Rest::Kind::not_counted)
        it->rest = Rest::not_counted();
    else if (a.kind == Rest::Kind::exact && b.kind == Rest::Kind::exact)
        it->rest = Rest::exact(a.n + b.n);
    else
        it->rest = Rest::at_least(a.n + b.n);
}

// Told in a fixed order: looping rules, undecided rules together with pairs, undecided models,
// then bounded listings. Each group goes through tell_items, so an empty group says nothing.
void Omissions::tell(kb::Context& ctx) const
{
    std::vector<std::string> looping;
    looping.reserve(looping_.size());
    for (const Looping& l : looping_) looping.push_back(looping_text(l));
    tell_items(ctx, looping, "Niektórych sposobów spłaszczenia następujących reguł nie można doprowadzić do końca:",
               "Te sposoby nie dają postaci spłaszczonych; diagnoza zbadała wszystkie pozostałe.");
    std::vector<std::string> undecided = texts(undecided_);
    // Undecided rules and undecided pairs share one heading, the rules listed first.
    undecided.insert(undecided.end(), undecided_items_.begin(), undecided_items_.end());
    tell_items(ctx, undecided,
               "Diagnozy nie doprowadzono do końca dla następujących reguł, gdyż wymaga to zbyt wielu kroków:",
               "Diagnoza jest niepełna: nie wiadomo, czy te reguły są wolne od wykrywanych wad.");
    tell_items(ctx, undecided_models_,
               "Diagnozy nie doprowadzono do końca dla następujących modeli i reguł, gdyż wymaga to zbyt wielu kroków:",
               "Diagnoza jest niepełna: nie wiadomo, czy te modele i reguły są ze sobą sprzeczne.");
    std::vector<std::string> listings;
    listings.reserve(listings_.size());
    for (const Listing& l : listings_) listings.push_back(listing_text(l));
    tell_items(ctx, listings,
               "Dla następujących reguł wypisano tylko część ustaleń, gdyż jest ich zbyt wiele:",
               "Pozostałych nie wypisano.");
}

void tell_incomplete_verdict(kb::Context& ctx, const std::string& title, std::string_view bases, bool plural,
                             std::string_view what, std::string_view scope, std::string_view unknown)
{
    // `plural` picks only the verb form. The same text is both written to the window and shown in
    // the note titled `title`.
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
