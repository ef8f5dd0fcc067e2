// What a backward evaluation under way keeps beside the facts, so that each of its steps costs
// the same however long the chain of rules it follows: the names under evaluation (for the
// cycle check), the askable conditions, and the conclusions' rule-number lists while it strikes
// numbers from them. Data only: inference/stan_przebiegu.h keeps it, and puts the lists back
// into the facts when the evaluation ends.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "platform/facts.h"
#include "platform/names.h"

namespace kb {

struct OcenaWstecz {
    // A conclusion's list, and its place in the stored order (a shortened list goes last).
    struct Lista {
        facts::Name wniosek;
        facts::IList numery;
        std::uint64_t kolejnosc = 0;
    };
    using Listy = std::unordered_map<std::string, Lista>;

    bool trwa = false;  // an evaluation is under way: what follows is its state
    std::vector<std::string> droga;            // the names under evaluation, innermost last
    std::unordered_set<std::string> na_drodze;  // the same names, to look up
    std::unordered_set<std::string> dopytywalne;
    Listy kumulatywne;
    Listy dysjunktywne;
    std::uint64_t kolejnosc = 0;  // the last place given
    bool listy_zmienione = false;
    // The stack the evaluation runs on: where it began, and how far it may grow from there.
    std::uintptr_t poczatek_stosu = 0;
    std::size_t stos = 0;
    // The most stack an evaluation may take; 0: as much as its base needs.
    std::size_t najwiekszy_stos = 0;
};

}  // namespace kb
