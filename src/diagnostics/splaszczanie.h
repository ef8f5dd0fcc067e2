// Flattening of rules, the ground of every diagnosis that compares rules: each condition that a
// rule concludes is replaced, pass after pass, by that rule's conditions (a negated one by the
// negation of one condition of such a rule) until only askable conditions are left. It reads
// the rules and askable conditions it was built on and changes no fact; it tells the user nothing.
//
// How to use it (every diagnosis that flattens does this):
//
//     Flattener f(ctx);                         // one per diagnosis run, after the askables are known
//     ctx.db.baza_regul.regula.each([&](const kb::Regula& r) {
//         const Flattening& s = f.splaszcz(r.warunki);
//         omissions.note(r.numer, r.wniosek, s); // Omissions, pominiecia.h
//         for (const FlatForm& form : s.postacie) ... form.warunki, uzyte_reguly(form) ...
//     });
//     omissions.tell(ctx);                      // says which rules were left out, and why
//
// A rule has, in general, several flattened forms: a condition concluded by several rules, a
// negated condition whose rule has several conditions. They come in a fixed depth-first order
// (the first rule concluding a condition, in rule-base order, first; a negated condition by the
// last condition of its rule first; a condition that is concluded and also askable is replaced
// first and kept unchanged only in a later form; the choices of the last condition of the last
// pass vary fastest), the same flattened list possibly more than once. A caller that wants the
// first form takes postacie.front(); one that keeps forms drops repeats itself.
//
// Ways that never end. A way of flattening that meets again, among the names that took its
// place pass after pass, a name it replaced by a rule (a cycle of rules: p from [q], q from [p]),
// or that keeps a name counting as askable that never resolves (an askable condition "nq" with
// q concluded by no rule nor askable) would go on for ever: it is cut as soon as it does so and
// yields no form, and the walk goes on with the next choice; the rule's other ways give their
// forms. What made ways loop is told in Flattening::petle (Loops). As a last guard, a way that
// needs more than (number of rules + 1) passes yields no form either.
//
// Bounds, so that no rule base can hang the program: the forms of one list and the work spent
// on one list are limited (FlatteningLimits); past a limit the list keeps the forms found so far
// and is marked cut. The limits belong to each list: a list with few forms always gets them
// all, whatever was flattened before it.
//
// Memoised: the alternatives of every name (the rules that conclude it, whether it is askable)
// are worked out once, and the forms of every condition list once per Flattener, so a diagnosis
// may ask for the same rule as often as it likes. Build a new Flattener when the rules or the
// askable conditions have changed.
//
// The graph the flattening walks (names numbered by the Flattener, the alternatives of each) is
// open to the analyses of splaszczanie_analiza.h, which decide questions about all the forms of a
// rule without listing them; `follow` turns the choices they settle on into the form itself.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "kb/context.h"
#include "platform/facts.h"

namespace diagnostics {

// One flattened form of a condition list.
struct FlatForm {
    facts::SList warunki;  // the flattened conditions: each resolved (askable), none twice
    // One entry per rule whose conditions replaced a condition, newest first, each rule once
    // (its first use is its last place); 0 when some condition was kept unchanged.
    facts::IList numery;
    bool operator==(const FlatForm&) const = default;
};

// The rules a form used, in the order of their first use: its number list without the 0s, reversed.
facts::IList uzyte_reguly(const FlatForm& form);

enum class FlatteningEnd {
    complete,  // every way examined: every form, in order
    cut,       // a limit was reached: the forms found before it, in order
};

// What made some ways of a list loop, met while walking them (a name each, empty when none).
struct Loops {
    std::string cykl;                // a name met again on a way that had replaced it by a rule
    std::string nierozstrzygniety;   // a name counting as askable that never resolves
    bool any() const { return !cykl.empty() || !nierozstrzygniety.empty(); }
    bool operator==(const Loops&) const = default;
};

struct Flattening {
    std::vector<FlatForm> postacie;
    FlatteningEnd koniec = FlatteningEnd::complete;
    Loops petle;
};

// The limits of one condition list.
struct FlatteningLimits {
    std::size_t max_forms = 5000;
    // Every name handled in a pass is a step, every name of a form found eight (what callers do
    // with a form costs more). The default is a few milliseconds.
    std::uint64_t max_steps = 400'000;
};

// The limits of listing the findings of a rule whose verdict is already decided: a listing cut
// here changes no verdict, only how much of it is shown.
inline constexpr FlatteningLimits kListingLimits{200, 20'000};

// A name as the Flattener numbers it.
using NameId = std::int32_t;

// One way of replacing a name in a pass: the rule used (0: the name is kept as it is) and the
// names that come in its place.
struct FlatAlternative {
    std::int32_t numer = 0;
    std::vector<NameId> zamiana;
};

class Flattener {
    struct Impl;

public:
    // Takes the rules (`reguła`) and the askable conditions (`dopytywalny`) of ctx as they are now.
    explicit Flattener(const kb::Context& ctx, FlatteningLimits limits = {});
    ~Flattener();
    Flattener(const Flattener&) = delete;
    Flattener& operator=(const Flattener&) = delete;

    // Every form of a rule with these conditions (its conclusion plays no part). The reference
    // stays valid as long as the Flattener.
    const Flattening& splaszcz(const facts::SList& warunki);
    const Flattening& splaszcz(const facts::NameList& warunki);
    const Flattening& splaszcz(std::initializer_list<std::string> warunki) { return splaszcz(facts::SList(warunki)); }

    // Whether a name counts as askable: an askable condition, or "n" followed by one.
    bool dopytywalny_t(const std::string& nazwa) const;
    // Whether some element still needs replacing.
    bool sprawdz_niedopytywalnosc(const facts::SList& warunki) const;

    // Every form of the list, in order, handed to `form` until it answers false (the end is then
    // `cut`), within the limits of one list. Not memoised.
    FlatteningEnd each_form(std::span<const NameId> lista, FlatteningLimits limits,
                            const std::function<bool(const FlatForm&)>& form);

    // The same forms as each_form, in the same order and within the same limits, each handed out
    // as the walk holds it, without making its text: its names (FlatForm::warunki's, in order)
    // and the rule of every replacement of its passes, oldest first, 0 for a name kept
    // (FlatForm::numery holds these newest first, each once). For callers that only count or
    // compare forms: cheaper, and a form costs steps by its length only.
    using IdForm = std::function<bool(const std::vector<NameId>& names, const std::vector<std::int32_t>& numbers)>;
    FlatteningEnd each_id_form(std::span<const NameId> lista, FlatteningLimits limits, const IdForm& form);

    // A walk of one list's forms, as each_form and each_id_form walk them, that can go on past a
    // limit: each call hands out the forms after the last one handed out (or after the one its
    // callback answered false to), within limits of its own. Once it has ended (complete), a call
    // gives that end again. Valid as long as the Flattener. A callback may look names up (find,
    // name) but not walk: walks share the Flattener's scratch.
    class Walk {
    public:
        Walk(Walk&&) noexcept;
        Walk& operator=(Walk&&) noexcept;
        ~Walk();
        FlatteningEnd forms(FlatteningLimits limits, const std::function<bool(const FlatForm&)>& form);
        FlatteningEnd id_forms(FlatteningLimits limits, const IdForm& form);
        // Inside a callback of forms(): the form handed out as id_forms would hand it.
        const std::vector<NameId>& names() const;
        const std::vector<std::int32_t>& numbers() const;
        // What made the ways walked so far loop.
        const Loops& loops() const;

    private:
        friend class Flattener;
        struct State;
        Walk(Impl& impl, std::unique_ptr<State> state);
        Impl* impl_;
        std::unique_ptr<State> state_;
    };
    Walk walk(std::span<const NameId> lista);

    // ---- The graph, for the analyses ----
    std::vector<NameId> ids(const facts::NameList& warunki);
    std::vector<NameId> ids(const facts::SList& warunki);
    // In the order a pass tries them; the reference stays valid as long as the Flattener.
    const std::vector<FlatAlternative>& alternatives(NameId id);
    // The name must be replaced (it is no askable condition, nor "n" followed by one).
    bool unresolved(NameId id);
    // The name may stay as it is (it counts as askable).
    bool keeps(NameId id);
    // The name's last alternative keeps it, yet it must be replaced: a way keeping it loops.
    bool dead_keep(NameId id);
    // The alternatives a way may take without looping at once: all but a dead keep (the last).
    std::size_t usable(NameId id);
    // The cycle of rules the name lies on (its strongly connected component of the rules'
    // replacements), or -1 when it lies on none.
    std::int32_t cycle_of(NameId id);
    std::string_view name(NameId id) const;
    // The number of the name, when the Flattener has met it.
    std::optional<NameId> find(std::string_view nazwa) const;
    std::size_t name_count() const;
    // Passes a form may take before the flattening counts its way as never ending.
    std::size_t max_passes() const;
    // The one form that the choices give: in pass p (from 0) the name id at place i of the
    // pending list takes its alternative choose(id, p, i). nullopt when the choices give no form
    // (an unresolved name left after the passes allowed, or a choice past a name's alternatives).
    using Chooser = std::function<std::size_t(NameId, std::size_t, std::size_t)>;
    std::optional<FlatForm> follow(std::span<const NameId> lista, const Chooser& choose);

private:
    std::unique_ptr<Impl> impl_;
};

// The negations of the names, the negation of the last name first.
facts::SList neguj_liste(const facts::SList& nazwy);
facts::IList odwracanie(const facts::IList& lista);

}  // namespace diagnostics
