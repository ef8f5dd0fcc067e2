// Certainty-factor arithmetic: the rounding of a CF to two decimals and the cumulative fold and
// resultant of partial CFs. Pure functions in double precision; the order of the operations is
// part of their result, so none may be rearranged, and the fold fixes its own order.
#pragma once

#include <optional>
#include <vector>

namespace inference {

// floor(x * 100 + 0.5) / 100, the hundredfold rounded to a double first: halves go up
// (0.125 -> 0.13, -0.125 -> -0.12), a decimal half stored just below itself goes down
// (0.145 -> 0.14).
double zaokraglenie(double x);

// The fold of partial CFs, taken in ascending order of value whatever the order of the list (the
// order the rules were stored or fired in): each rounding step depends on the order, and its last
// bit can turn the two-decimal answer, so one set of partials gives one answer in either engine.
// nullopt for an empty list. A partial or a running value of exactly -1.0 or 1.0 is the fold's
// result, so that a list of one sign (as the positive and the other partials of a conclusion are
// folded) gives a certain value.
std::optional<double> sumuj(const std::vector<double>& czastkowe);

// The cumulative resultant of P (the fold of the positive partials) and N (the fold of the others).
double wypadkowa_kumulatywna(double p, double n);

// A disjunctive rule whose premise CF and own CF are both not positive is passed over.
bool oba_cf_ujemne(double cf_warunkow, double cf_reguly);

// Every element > 0.0, and every element <= 0.0; both hold for an empty list.
bool wszystkie_dodatnie(const std::vector<double>& lista);
bool wszystkie_ujemne(const std::vector<double>& lista);

}  // namespace inference
