// The table of load kinds. Holds no logic of its own; every step of a load is in the kind's file
// and the frame (ramka.h).
#include "load/load_kinds.h"

#include <stdexcept>

#include "load/ladowanie.h"

namespace load {

// Writes one short text per state, and only a loaded result adds its path.
std::ostream& operator<<(std::ostream& out, const LoadResult& result)
{
    switch (result.state) {
    case LoadResult::State::loaded: return out << "loaded " << result.path;
    case LoadResult::State::refused: return out << "refused";
    case LoadResult::State::nothing_chosen: return out << "nothing chosen";
    }
    // Reached only for a state value outside the three cases; the stream comes back with nothing
    // written.
    return out;
}

const std::vector<LoadKindRow>& load_kinds()
{
    using E = kb::MenuEvent;
    // Built once, on the first call, and shared by every later call. The numbers run 1 to 5, then
    // 16 and 17, so rows are found by search, not by index.
    static const std::vector<LoadKindRow> table = {
        {LoadKind::rules, 1, 10064, E::RuleBaseLoaded, E::RuleBaseWithdrawn, laduj_baze_regul},
        {LoadKind::models, 2, 10077, E::ModelBaseLoaded, E::ModelBaseWithdrawn, laduj_baze_modeli},
        {LoadKind::exact_constraints, 3, 10093, E::ExactConstraintBaseLoaded, E::ExactConstraintBaseWithdrawn,
         laduj_baze_ograniczen},
        {LoadKind::uncertain_constraints, 4, 10103, E::UncertainConstraintBaseLoaded,
         E::UncertainConstraintBaseWithdrawn, laduj_baze_ograniczen_p},
        {LoadKind::advice, 5, 10113, E::AdviceBaseLoaded, E::AdviceBaseWithdrawn, laduj_baze_rad},
        {LoadKind::graphics, 16, 10124, E::GraphicsBaseLoaded, E::GraphicsBaseWithdrawn, laduj_baze_grafiki},
        {LoadKind::sounds, 17, 10134, E::SoundBaseLoaded, E::SoundBaseWithdrawn, laduj_baze_melodii},
    };
    return table;
}

const LoadKindRow& load_kind(LoadKind kind)
{
    // A linear search over seven rows, in which the first row of the kind wins.
    for (const LoadKindRow& row : load_kinds())
        if (row.kind == kind) return row;
    // A kind with no row is a program error: it throws, naming the kind's integer value.
    throw std::logic_error("no load kind " + std::to_string(static_cast<int>(kind)));
}

std::optional<LoadKind> load_kind_numbered(int number)
{
    for (const LoadKindRow& row : load_kinds())
        if (row.number == number) return row.kind;
    // An unknown number, such as 6, is an ordinary answer here: nullopt, with no throw.
    return std::nullopt;
}

}  // namespace load
