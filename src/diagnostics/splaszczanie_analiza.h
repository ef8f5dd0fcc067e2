// Questions about all the flattened forms of a rule, answered over the graph of the flattening
// instead of by listing the forms, which can be astronomically many: whether some form holds a
// condition and its negation, whether some form of one rule lies within some form of another.
// The answers are exact; a witness is built as the form itself (Flattener::follow). It reads the
// Flattener's graph only; it records nothing and tells the user nothing.
//
// What a flattening is, seen from here: in every pass each name of the pending list takes one of
// its alternatives (the names of the first pass each by its own place, later ones once, since the
// joined list holds each name once), so the same name met in one pass by two ways is replaced
// the same way; a name that is kept stays to the end. A form is the set of names kept. So a
// condition and its negation can only meet in a form along two ways that agree wherever they
// meet the same name in the same pass: the analysis follows pairs of ways in step.
//
// A way that meets again a name it replaced by a rule (a cycle of rules) loops and gives no
// form, as in the flattening: a name on a cycle is followed with the names of its cycle pending
// above it on the way, so each of its ways is known to go on or to loop, and rules on a cycle
// and above one are answered like any other (the names' answers are worked out once, the names
// below first). Wide fans of alternatives are answered from what their alternatives may hold,
// not pair by pair.
//
// It answers for `bounded` lists only: lists whose every name either must be replaced or may
// only stay as it is (a name that must be replaced and counts as askable, like "nq", is
// replaced: keeping it loops and gives no form), and whose ways meet each name of a cycle with
// one set of names pending (ways meeting a name in one pass are one way there, their pending
// names joined). Chains of any height are answered. Left to listing the forms: lists whose ways
// meet a name of a cycle with two different sets pending (a list holding two names of one
// cycle, say), and lists with a name that may stay and may also be replaced (an askable "nX"
// that some rule's conclusion X makes replaceable), or with more than three leading "n".
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <utility>
#include <vector>

#include "diagnostics/splaszczanie.h"

namespace diagnostics {

class FormAnalysis {
public:
    explicit FormAnalysis(Flattener& flattener);
    ~FormAnalysis();
    FormAnalysis(const FormAnalysis&) = delete;
    FormAnalysis& operator=(const FormAnalysis&) = delete;

    // See above: the answers below hold for this list.
    bool bounded(std::span<const NameId> lista);
    // Some form exists (bounded lists).
    bool has_form(std::span<const NameId> lista);
    // A name met on some way of the list whose keeping loops (bounded lists): those ways give
    // no form. nullopt when there is none.
    std::optional<NameId> looping_keep(std::span<const NameId> lista);
    // What makes some ways of the list loop (bounded lists): a name of a cycle of rules that a
    // way meets again, a name whose keeping loops; as a listing of the forms names them, from a
    // short walk of the forms, and past it from the graph (which may then name another name of
    // the loop, or a loop the listing's walk would not reach). Every diagnosis names them so.
    Loops loops(std::span<const NameId> lista);
    // The passes the longest way of the list takes (bounded lists).
    std::size_t passes(std::span<const NameId> lista);
    // The names some form of the list may hold, an upper bound (bounded lists).
    std::vector<NameId> kept_names(std::span<const NameId> lista);
    // The list has exactly one form, as a set of names (then kept_names are its names), though
    // it may come by several ways (bounded lists).
    bool single(std::span<const NameId> lista);
    // A form holding a condition and its negation; nullopt when no form does (bounded lists).
    std::optional<FlatForm> contradictory_form(std::span<const NameId> lista);

    // Whether some form of `a` lies within (is a subset of) some form of `b`, both bounded.
    enum class Answer { yes, no, undecided };
    struct Containment {
        Answer answer = Answer::no;
        FlatForm form_a;  // with yes: the two forms, form_a's conditions all among form_b's
        FlatForm form_b;
    };
    // Undecided when the search of b's forms needs more than `max_steps` steps.
    Containment contained(std::span<const NameId> a, std::span<const NameId> b, std::uint64_t max_steps);
    // No form of `a` lies within any form of `b`: decided from the names the forms may hold,
    // without searching (false means: not shown this way).
    bool surely_not_contained(std::span<const NameId> a, std::span<const NameId> b);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace diagnostics
