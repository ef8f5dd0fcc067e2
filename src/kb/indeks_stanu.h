// The lookup index of an inference run's records by name (resultants, contributions, disjunctive
// records, established values), kept beside their fact lists by kb/stan_wnioskowania.h, which
// alone reads and writes it. Data only; the lists stay what the program enumerates.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <unordered_map>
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

// Each part mirrors one fact list: for every name its records in stored order, and the list's
// change count and size when it last mirrored it. A part whose marks differ from its list's is
// out of date (the list was changed without the accessors, as the clearing of a load or a
// launch does) and is built again before its next use.
struct IndeksStanu {
    template <class Rekord>
    struct Czesc {
        std::unordered_map<std::string, Rekordy<Rekord>> po_nazwie;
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
    Czesc<double> wypadkowe;     // wypadkowa_prbd by name
    Czesc<Wklad> prbd;           // prbd by conclusion
    Czesc<Rozlaczny> dysjunkty;  // dysjunkt by conclusion
    Czesc<double> ustalone;      // zmienna_ustalona by name
    // The names that got their first resultant, in that order, until an engine takes them.
    std::vector<std::string> nowe_wypadkowe;
};

}  // namespace kb
