// The external contradictions of the rule base: a rule whose conclusion, or its negation, comes
// back when its conditions are followed backwards through the rules that conclude them. The
// search and the chain writer its report shares with the model-base report; telling the user
// at loading is testy_ladowania_regul.h's, the report on request diagnozy.h's.
#pragma once

#include <cstdint>

#include "diagnostics/pominiecia.h"
#include "kb/context.h"
#include "platform/facts.h"

namespace diagnostics {

// Replaces the findings (reguly_sprzeczne, every hit on every path from every rule, in the
// order found, repeats included) and records sprzecznosc_1z "TAK" when there is one, "NIE"
// otherwise. The search from each start rule has limits of its own: `max_steps` conditions
// examined, and `max_findings` findings, after which its verdict is decided and its listing
// bounded; the findings past the bound are counted (within kCountingSteps more conditions).
// A start rule cut before any finding is undecided, unless no way back from it meets its
// conclusion at all; the omissions say which.
Omissions badaj_sprzecznosc_1z(kb::Context& ctx, std::uint64_t max_steps = 2'000'000, std::size_t max_findings = 1000);

// The chain of a finding as a report line: "3 ==> 2 ==> 1" and a line break (report writers).
// False, writing nothing, for the empty chain.
bool pisz_podstawienie(kb::Context& ctx, const facts::IList& lancuch);

}  // namespace diagnostics
