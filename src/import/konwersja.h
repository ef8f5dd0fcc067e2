// What one row read from a table gives: a given fact of the rule base, a known argument value
// of the model base, or nothing, with the line the review of the import shows for it. The kind
// column decides; commas become decimal points. Reads no table and opens no dialog.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <variant>

#include "kb/bazy_importu.h"
#include "kb/context.h"

namespace import {

inline constexpr const char* kRodzajFakt = "fakt";
inline constexpr const char* kRodzajArgument = "argument_znany";

// What the conversion knows of the columns of a row's table: their value kinds (a column past
// the list holds text) and their names (for the notes; a column past the list is named by its
// number only).
struct KolumnyTabeli {
    facts::IList rodzaje;
    facts::SList nazwy;
};

// Converts row `numer` of a table (its cells in column order; columns after the third are
// ignored). A fact's CF text must be a CF as in a loaded base, an argument value a finite
// number; a name already holding a value gets the new one. Notes tell of a number out of range,
// an infinity included, in a CF as in a value (the auxiliary window names its row first), of a
// NaN and of a kind, name or value that is no text the knowledge base can hold (the note names
// the row and the column: binary data, a NUL byte, and in a name a control character or one
// outside CP1250), and of any other bad CF. Such a row adds nothing.
void sprczytofakt(kb::Context& ctx, std::int64_t numer, const kb::Komorki& komorki,
                  const KolumnyTabeli& kolumny = {});

// Text with every "," turned into "." appended to `dotad`, kept in `dane_przecinek` and given.
std::string sprawdz_przecinek(kb::Context& ctx, const std::string& tekst, const std::string& dotad);

// A text as a real: blanks around, a sign, digits with a point, an exponent. The words INF,
// INFINITY and NAN (any letter case, a sign allowed) are numbers a source may hold, but none
// becomes a value: an infinity lies beyond the largest real as 1e400 does, and a NaN is no value
// at all (every model computed from it would give NaN). A double given is always finite.
inline constexpr int kLiczbaPozaZakresem = 1030;
struct NieLiczba {};
struct PozaZakresem {};
struct Nieokreslona {};
using Liczba = std::variant<double, NieLiczba, PozaZakresem, Nieokreslona>;
Liczba tekst_na_real(const std::string& tekst);

// The note of a number out of range, with the error's number.
void blad_real(kb::Context& ctx, int numer_bledu);

}  // namespace import
