// The models of a result, looked up without going over every model of the base: the value search
// asks for them at every name it evaluates, and an explanation for the model it explains. Reads
// the model base only.
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <utility>
#include <vector>

#include "kb/context.h"

namespace kb {

// The models of the kind whose result is the name, in the model base's order; none when none has.
template <class M>
std::vector<M> modele_wyniku(const Context& ctx, std::string_view wynik);

// The first model of the kind with the result that matches, in the model base's order.
template <class M, class Pred>
std::optional<M> pierwszy_model_wyniku(const Context& ctx, std::string_view wynik, Pred&& match)
{
    for (const M& m : modele_wyniku<M>(ctx, wynik))
        if (match(m)) return m;
    return std::nullopt;
}

template <class M, class Pred>
bool jest_model_wyniku(const Context& ctx, std::string_view wynik, Pred&& match)
{
    return pierwszy_model_wyniku<M>(ctx, wynik, std::forward<Pred>(match)).has_value();
}

// Some model of any of the four kinds has the name as its result.
bool jest_wynikiem_modelu(const Context& ctx, std::string_view wynik);

// The same two by the name's number (name_number, or a facts::Name's id), for a caller that has
// it: no look-up of the text.
template <class M>
std::vector<M> modele_wyniku(const Context& ctx, std::uint32_t numer_wyniku);
bool jest_wynikiem_modelu(const Context& ctx, std::uint32_t numer_wyniku);

}  // namespace kb
