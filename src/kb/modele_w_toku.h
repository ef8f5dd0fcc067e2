// What the application of models under way keeps beside the facts, so that each of its steps
// costs the same however long the chain of models it follows: the applied models to look up, the
// models being applied (a model met again on its own path is a cycle), and the stack the value
// search runs on. Data only: inference/ keeps it.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_set>
#include <vector>

#include "platform/names.h"

namespace kb {

struct ModeleWToku {
    // The numbers of model_stosowany, with that list's change count and size when they last
    // mirrored it: out of date (and gathered again) when the list was changed some other way.
    std::unordered_set<std::int32_t> zastosowane;
    std::uint64_t zmiany = 0;
    std::size_t ile = 0;
    bool zbudowane = false;

    // The models being applied, innermost last, and the same to look up: by number and the
    // result's name number, so a level of a deep chain copies no text.
    struct Model {
        std::int32_t numer = 0;
        facts::Name wynik;
        bool operator==(const Model&) const = default;
    };
    struct HashModelu {
        std::size_t operator()(const Model& m) const noexcept
        {
            const std::uint64_t klucz = (std::uint64_t{m.wynik.id()} << 32) | static_cast<std::uint32_t>(m.numer);
            return std::hash<std::uint64_t>{}(klucz * 0x9E3779B97F4A7C15ull);
        }
    };
    std::vector<Model> droga;
    std::unordered_set<Model, HashModelu> w_ocenie;

    // The stack the value search runs on: whether one is set up, where it began, how far it may
    // grow from there, and whether a chain too long for it has been shown to the user.
    struct Stos {
        bool trwa = false;
        std::uintptr_t poczatek = 0;
        std::size_t rozmiar = 0;
        bool zbyt_dlugi_pokazany = false;
        std::uintptr_t najglebiej = 0;  // the deepest level reached since its pages were last given back
    };
    Stos stos;
    // The most stack the value search may take; 0: as much as its base needs.
    std::size_t najwiekszy_stos = 0;
};

}  // namespace kb
