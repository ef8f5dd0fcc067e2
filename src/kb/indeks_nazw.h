// An index by name beside a fact list whose facts each carry a name, for lists where a new fact
// of a name takes the place of the ones it had: the imported values and their review lines.
// It only finds facts; the list stays what the program enumerates, in its own order.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <utility>

#include "kb/bazy.h"

namespace kb {

// Where the facts of each name stand in the list (their keys, by the name's hash; the facts
// themselves tell apart two names of one hash). It mirrors the list while the list's change
// count and size are the ones it last saw; a list changed beside it (a load, a clearing) is
// indexed anew at its next use.
template <class T>
class IndeksNazw {
public:
    using Nazwa = const std::string& (*)(const T&);
    explicit IndeksNazw(Nazwa nazwa) : nazwa_(nazwa) {}

    // Removes every fact of the fact's name and adds the fact last: a walk over the facts of
    // that name only, whatever the length of the list.
    void zastap(FactList<T>& lista, T fakt)
    {
        aktualny(lista);
        const std::string& nazwa = nazwa_(fakt);
        const std::size_t h = std::hash<std::string>{}(nazwa);
        const auto tej_nazwy = [&](const T& f) { return nazwa_(f) == nazwa; };
        const auto [od, az] = klucze_.equal_range(h);
        for (auto it = od; it != az;) {
            if (lista.remove_key(it->second, tej_nazwy))
                it = klucze_.erase(it);
            else
                ++it;  // a fact of another name with the same hash
        }
        klucze_.emplace(h, lista.add_last_keyed(std::move(fakt)));
        zgodny(lista);
    }

private:
    void aktualny(const FactList<T>& lista)
    {
        if (zbudowany_ && zmiany_ == lista.changes() && ile_ == lista.size()) return;
        klucze_.clear();
        klucze_.reserve(lista.size());
        lista.scan_keyed([&](std::int64_t klucz, const T& f) {
            klucze_.emplace(std::hash<std::string>{}(nazwa_(f)), klucz);
        });
        zbudowany_ = true;
        zgodny(lista);
    }

    void zgodny(const FactList<T>& lista)
    {
        zmiany_ = lista.changes();
        ile_ = lista.size();
    }

    Nazwa nazwa_;
    std::unordered_multimap<std::size_t, std::int64_t> klucze_;
    std::uint64_t zmiany_ = 0;
    std::size_t ile_ = 0;
    bool zbudowany_ = false;
};

inline const std::string& nazwa_faktu(const Fakt& f) { return f.warunek; }
inline const std::string& nazwa_argumentu(const NazwaWartosc& a) { return a.nazwa; }
inline const std::string& nazwa_linii(const LiniaPrzegladu& l) { return l.nazwa; }

}  // namespace kb
