// The rules of a conclusion and whether it is declared disjunctive, looked up without going over
// every rule or declaration of the base: the engines ask at every name they evaluate. Reads the
// rule base only.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "kb/context.h"

namespace kb {

// The rules concluding the name, in the rule base's order; none when no rule concludes it.
std::vector<Regula> reguly_wniosku(const Context& ctx, std::string_view wniosek);

// The conclusion is declared `reguła_dysjunktywna`.
bool dysjunktywny(const Context& ctx, const std::string& wniosek);

}  // namespace kb
