// The internal contradictions of the rule base: a flattened form of a rule that holds a
// condition together with its negation. The search; telling the user at loading is
// testy_ladowania_regul.h's, the report on request diagnozy.h's.
#pragma once

#include <string>

#include "diagnostics/pominiecia.h"
#include "diagnostics/splaszczanie.h"
#include "kb/context.h"

namespace diagnostics {

// Records a sprzecznosc_1w for every pair of a condition and its negation in a flattened form,
// whatever their order (na with nna too), a regula_splaszczona_1w for every distinct flattened
// form (rule number, conclusion, conditions, rules used) that holds such a pair, and the flag
// sprzecznosc_1_w "TAK" when there is any. Equal forms of one rule give their findings once. The
// flattened rules free of contradiction are not kept: nothing reads them, and a large base has
// millions.
// Whether a rule is contradictory is decided over the graph of the flattening (FormAnalysis)
// wherever that answers; its contradictory forms are then listed within `listing` (and when the
// listing meets none before its limit, the one form the analysis found). Other rules are listed
// within `limits`. Returns what it could not decide or list in full; for a listing cut short,
// the contradictory forms past it, counted within a budget of their own (FormsPastListing).
Omissions wyznacz_sprzecznosc_1w(kb::Context& ctx, FlatteningLimits limits = {},
                                 FlatteningLimits listing = kListingLimits);

// A flattened rule as one text: equal texts for records equal in all four fields.
std::string flattened_rule_key(const kb::RegulaSplaszczona& r);

}  // namespace diagnostics
