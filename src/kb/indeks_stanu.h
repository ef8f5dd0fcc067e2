// The lookup index of an inference run's records by name (resultants, contributions, disjunctive
// records, established values), kept beside their fact lists by kb/stan_wnioskowania.h, which
// alone reads and writes it. Data only; the lists stay what the program enumerates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <functional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace kb {

struct Dysjunkt;

// The records of one name in stored order. Most names have one (an established value, a
// resultant): it is kept in place, so a look-up reads no block of its own; from the second on
// they all stand in one vector.
template <class Rekord>
class Rekordy {
public:
    bool empty() const { return ile_ == 0; }
    std::size_t size() const { return ile_; }
    const Rekord* begin() const { return ile_ <= 1 ? &jeden_ : wiele_.data(); }
    const Rekord* end() const { return begin() + ile_; }
    Rekord* begin() { return ile_ <= 1 ? &jeden_ : wiele_.data(); }
    Rekord* end() { return begin() + ile_; }
    const Rekord& front() const { return *begin(); }

    void push_back(const Rekord& r) { wstaw(ile_, r); }
    void push_front(const Rekord& r) { wstaw(0, r); }
    void pop_front() { usun_jesli([first = true](const Rekord&) mutable { return std::exchange(first, false); }); }
    // Takes out the records that match, the others keeping their order.
    template <class Pred>
    void usun_jesli(Pred&& pred)
    {
        std::vector<Rekord> zostaja;
        for (const Rekord& r : *this)
            if (!pred(r)) zostaja.push_back(r);
        ile_ = zostaja.size();
        if (ile_ == 1) jeden_ = zostaja.front();
        wiele_ = ile_ >= 2 ? std::move(zostaja) : std::vector<Rekord>{};
    }

private:
    void wstaw(std::size_t gdzie, const Rekord& r)
    {
        if (ile_ == 0) {
            jeden_ = r;
        } else {
            if (ile_ == 1) wiele_.assign(1, jeden_);
            wiele_.insert(wiele_.begin() + static_cast<std::ptrdiff_t>(gdzie), r);
        }
        ++ile_;
    }

    Rekord jeden_{};
    std::vector<Rekord> wiele_;
    std::size_t ile_ = 0;
};

// Names and what each holds, in the order the names came, found through an open table of their
// hashes and places: a look-up reads a place of a small table and the entry itself, where a
// node-based map reads a node of some other name first (a chain of a hundred thousand models
// looks names up at every level, and those reads missed the caches). Entries never move, so a
// reference to one stays good while others are added. A place is 8 bytes, a third of
// platform::NameMap's (which keeps a view and the value in each): the table of 100k names stays
// within the processor's nearer caches, and the chains ran measurably slower on NameMap.
template <class V>
class MapaNazw {
public:
    using Wpis = std::pair<std::string, V>;

    auto begin() const { return wpisy_.begin(); }
    auto end() const { return wpisy_.end(); }
    void clear()
    {
        wpisy_.clear();
        miejsca_.clear();
    }
    void reserve(std::size_t ile)
    {
        if (ile * 2 > miejsca_.size()) przebuduj(ile);
    }

    const V* znajdz(std::string_view nazwa) const
    {
        if (miejsca_.empty()) return nullptr;
        const std::uint64_t h = skrot(nazwa);
        for (std::size_t i = h & maska();; i = (i + 1) & maska()) {
            const std::uint64_t m = miejsca_[i];
            if (m == 0) return nullptr;
            if ((m >> 32) != (h >> 32)) continue;
            const Wpis& w = wpisy_[(m & 0xFFFFFFFFu) - 1];
            if (w.first == nazwa) return &w.second;
        }
    }
    V* znajdz(std::string_view nazwa) { return const_cast<V*>(std::as_const(*this).znajdz(nazwa)); }

    // The name's value, a new empty one for a name not here yet.
    V& operator[](std::string_view nazwa)
    {
        if (V* v = znajdz(nazwa)) return *v;
        if (wpisy_.size() >= 0xFFFFFFFFu) throw std::length_error("too many names in a run's records");
        if ((wpisy_.size() + 1) * 2 > miejsca_.size()) przebuduj(wpisy_.size() + 1);
        wpisy_.emplace_back(std::string(nazwa), V{});
        wstaw(skrot(nazwa), wpisy_.size() - 1);
        return wpisy_.back().second;
    }

private:
    static std::uint64_t skrot(std::string_view nazwa) { return std::hash<std::string_view>{}(nazwa); }
    std::size_t maska() const { return miejsca_.size() - 1; }

    // A place holds the hash's upper half and the entry's position + 1; 0 is an empty place.
    void wstaw(std::uint64_t h, std::size_t pozycja)
    {
        std::size_t i = h & maska();
        while (miejsca_[i] != 0) i = (i + 1) & maska();
        miejsca_[i] = ((h >> 32) << 32) | static_cast<std::uint64_t>(pozycja + 1);
    }

    // A table for at least `ile` names, at most half full.
    void przebuduj(std::size_t ile)
    {
        std::size_t rozmiar = 16;
        while (rozmiar < ile * 2) rozmiar *= 2;
        miejsca_.assign(rozmiar, 0);
        for (std::size_t k = 0; k < wpisy_.size(); ++k) wstaw(skrot(wpisy_[k].first), k);
    }

    std::deque<Wpis> wpisy_;
    std::vector<std::uint64_t> miejsca_;
};

// Each part mirrors one fact list: for every name its records in stored order, and the list's
// change count and size when it last mirrored it. A part whose marks differ from its list's is
// out of date (the list was changed without the accessors, as the clearing of a load or a
// launch does) and is built again before its next use.
struct IndeksStanu {
    template <class Rekord>
    struct Czesc {
        MapaNazw<Rekordy<Rekord>> po_nazwie;
        std::uint64_t zmiany = 0;
        std::size_t ile = 0;
        bool zbudowana = false;
    };
    struct Wklad {
        std::int32_t numer = 0;
        double cf = 0;
    };
    struct Rozlaczny {
        double cf_warunkow = 0;
        double cf = 0;
    };
    // A resultant and its fact's key in the list: a name's first record is taken out of the list
    // by its key, not by a walk from the list's front over every other name's records.
    struct Wypadkowa {
        double cf = 0;
        std::int64_t klucz = 0;
    };
    Czesc<Wypadkowa> wypadkowe;  // wypadkowa_prbd by name
    Czesc<Wklad> prbd;           // prbd by conclusion
    Czesc<Rozlaczny> dysjunkty;  // dysjunkt by conclusion
    Czesc<double> ustalone;      // zmienna_ustalona by name
    // The names that got their first resultant, in that order, until an engine takes them.
    std::vector<std::string> nowe_wypadkowe;
};

}  // namespace kb
