// The rules of a conclusion, looked up without going over every rule of the base: the engines
// ask for them at every name they evaluate. Reads the rule base only.
#pragma once

#include <string_view>
#include <vector>

#include "kb/context.h"

namespace kb {

// The rules concluding the name, in the rule base's order; none when no rule concludes it.
std::vector<Regula> reguly_wniosku(const Context& ctx, std::string_view wniosek);

}  // namespace kb
