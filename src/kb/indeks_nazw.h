// An index by name beside a fact list whose facts each carry a name, for lists where a new fact
// of a name takes the place of the ones it had: the imported values and their review lines.
// It only finds facts; the list stays what the program enumerates, in its own order.
#pragma once

#include <cstddef>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "kb/bazy.h"

namespace kb {

// Where the facts of each name stand in the list (their keys, by the name's hash; the facts
// themselves tell apart two names of one hash), in one open table: a replacement looks at a
// place or two of it, wherever they lie. It mirrors the list while the list's change count and
// size are the ones it last saw; a list changed beside it (a load, a clearing) is indexed anew
// at its next use.
template <class T>
class IndeksNazw {
public:
    using Nazwa = const std::string& (*)(const T&);
    explicit IndeksNazw(Nazwa nazwa) : nazwa_(nazwa) {}

    // Removes every fact of the fact's name and adds the fact last: a look at the facts of that
    // name only, whatever the length of the list.
    void zastap(FactList<T>& lista, T fakt)
    {
        aktualny(lista);
        const std::string& nazwa = nazwa_(fakt);
        const std::uint64_t h = std::hash<std::string>{}(nazwa);
        const auto tej_nazwy = [&](const T& f) { return nazwa_(f) == nazwa; };
        for (std::size_t i = h & maska(); miejsca_[i].klucz != kPuste; i = (i + 1) & maska()) {
            Miejsce& m = miejsca_[i];
            // Another name of the same hash stays; so does a key the list no longer holds.
            if (m.klucz != kUsuniete && m.hash == h && lista.remove_key(m.klucz, tej_nazwy)) {
                m.klucz = kUsuniete;
                --zywe_;
            }
        }
        wstaw(h, lista.add_last_keyed(std::move(fakt)));
        if (zapowiedziane_ > 0) --zapowiedziane_;
        zgodny(lista);
    }

    // Asks the processor to bring the name's place in the table near, nothing more: called a
    // row ahead, the replacement of that row then finds it at hand instead of waiting for
    // memory, which in a table of millions of places is most of a replacement's time.
    void przybliz(const std::string& nazwa) const
    {
        if (!miejsca_.empty()) __builtin_prefetch(&miejsca_[std::hash<std::string>{}(nazwa) & maska()]);
    }

    // How many facts are about to come (the rows of an import): when the table next grows, it
    // grows to hold them all at once, instead of doubling, copying and clearing its way there.
    // It counts down with each fact; 0 when nothing more is expected.
    void zapowiedz(std::size_t ile) { zapowiedziane_ = ile; }

    // Lets the table go (a large one is tens of megabytes): the next replacement indexes the
    // list anew, as after a change made beside it.
    void zwolnij()
    {
        std::vector<Miejsce>().swap(miejsca_);
        zajete_ = zywe_ = 0;
        zapowiedziane_ = 0;
        zbudowany_ = false;
    }

private:
    static constexpr std::int64_t kPuste = INT64_MIN;
    static constexpr std::int64_t kUsuniete = INT64_MIN + 1;
    struct Miejsce {
        std::uint64_t hash = 0;
        std::int64_t klucz = kPuste;
    };

    std::size_t maska() const { return miejsca_.size() - 1; }

    void wstaw(std::uint64_t h, std::int64_t klucz)
    {
        if ((zajete_ + 1) * 4 > miejsca_.size() * 3) przebuduj(zywe_ + 1 + zapowiedziane_);
        std::size_t i = h & maska();
        while (miejsca_[i].klucz != kPuste) i = (i + 1) & maska();  // tombstones stay until a rebuild
        miejsca_[i] = {h, klucz};
        ++zajete_;
        ++zywe_;
    }

    // A table for at least `ile` keys, at most half full, with the live keys of this one.
    void przebuduj(std::size_t ile)
    {
        std::size_t rozmiar = 16;
        while (rozmiar < ile * 2) rozmiar *= 2;
        std::vector<Miejsce> stare(rozmiar);
        stare.swap(miejsca_);
        zajete_ = zywe_ = 0;
        for (const Miejsce& m : stare)
            if (m.klucz != kPuste && m.klucz != kUsuniete) wstaw(m.hash, m.klucz);
    }

    void aktualny(const FactList<T>& lista)
    {
        if (zbudowany_ && zmiany_ == lista.changes() && ile_ == lista.size()) return;
        miejsca_.clear();
        zajete_ = zywe_ = 0;
        przebuduj(lista.size() + 1 + zapowiedziane_);
        lista.scan_keyed(
            [&](std::int64_t klucz, const T& f) { wstaw(std::hash<std::string>{}(nazwa_(f)), klucz); });
        zbudowany_ = true;
        zgodny(lista);
    }

    void zgodny(const FactList<T>& lista)
    {
        zmiany_ = lista.changes();
        ile_ = lista.size();
    }

    Nazwa nazwa_;
    std::vector<Miejsce> miejsca_;
    std::size_t zajete_ = 0;  // places holding a key or a tombstone
    std::size_t zywe_ = 0;
    std::uint64_t zmiany_ = 0;
    std::size_t ile_ = 0;
    std::size_t zapowiedziane_ = 0;
    bool zbudowany_ = false;
};

inline const std::string& nazwa_faktu(const Fakt& f) { return f.warunek; }
inline const std::string& nazwa_argumentu(const NazwaWartosc& a) { return a.nazwa; }
inline const std::string& nazwa_linii(const LiniaPrzegladu& l) { return l.nazwa; }

}  // namespace kb
