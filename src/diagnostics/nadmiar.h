// Redundancy of the rule base: two rules with one conclusion whose flattened conditions are
// contained one in the other. The search; telling the user at loading is
// testy_ladowania_regul.h's, the report on request diagnozy.h's.
#pragma once

#include <cstdint>

#include "diagnostics/pominiecia.h"
#include "diagnostics/splaszczanie.h"
#include "kb/context.h"

namespace diagnostics {

// For every pair of rules with the same conclusion, the earlier one first, and every
// combination of their flattened forms whose condition lists contain one another: a
// reguly_nadmiarowe_n1 and a para_splaszczona_n1, and the flag jest_nadmiar "TAK". A pair
// already recorded (either way round) is not examined again. True when afterwards no pair is
// recorded.
// Each pair is decided on its own: from the names its forms may hold, by comparing its listed
// forms (within `limits`, or `listing` for rules the analysis of the flattening answers for, and
// as many conditions compared as `listing` has steps), and when those leave it open, by a search
// of one rule's forms for one that holds a form of the other (`pair_steps` steps each way); a
// pair found so is recorded with the two forms that show it. What stays undecided goes to
// `omissions`, and so does a redundant pair whose pairs of forms were recorded only in part,
// with the pairs of forms past them counted within a budget of their own (kCountingSteps).
bool wyznacz_nadmiar_p(kb::Context& ctx, Omissions& omissions, FlatteningLimits limits = {},
                       std::uint64_t pair_steps = 200'000, FlatteningLimits listing = kListingLimits);

}  // namespace diagnostics
