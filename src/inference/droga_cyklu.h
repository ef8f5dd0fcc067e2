// The text of a cycle met by an evaluation: its path from the first step back to it, with a long
// path cut to its ends so that the note naming it stays readable however long the cycle is.
#pragma once

#include <cstddef>
#include <string>
#include <vector>

namespace inference {

// How many steps each end of a long cycle keeps.
inline constexpr std::size_t kKoncowkaCyklu = 20;

// "a -> b -> a" for the steps of `droga` from `od` to its end, followed by the first again; with
// more than twice kKoncowkaCyklu steps in all, only the first and the last kKoncowkaCyklu, with
// the count of the steps left out between them.
std::string droga_cyklu(const std::vector<std::string>& droga, std::size_t od);

}  // namespace inference
