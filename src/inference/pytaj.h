// The question for the CF of an askable condition: the recorded CF when there is one, otherwise
// the question in the form its constraint asks for (exact, uncertain or free), the answer handed
// to `pamietaj`, which records it and completes the condition's constraint.
#pragma once

#include <optional>
#include <string>

#include "inference/pytanie_cf.h"
#include "kb/context.h"

namespace inference {

// The condition's CF, or nullopt when no answer was accepted (or `pamietaj` refused it). A
// negated name whose positive name belongs to a constraint is asked under the positive name.
// `poza` says what an answer outside [-1, 1] does (pytanie_cf.h).
std::optional<double> pytaj(kb::Context& ctx, const std::string& warunek,
                            PozaZakresem poza = PozaZakresem::pytaj_ponownie);

}  // namespace inference
