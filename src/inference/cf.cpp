// The CF arithmetic, each formula written in the order of its operations.
#include "inference/cf.h"

#include <algorithm>
#include <cmath>
#include <compare>

namespace inference {

double zaokraglenie(double x)
{
    const double setki = x * 100.0;
    return std::floor(setki + 0.5) / 100.0;
}

namespace {

double polacz(double a, double b)
{
    if (a < 0.0 && b < 0.0) return (a * b) + (a + b);
    return (a + b) - (a * b);
}

// Certainly true or certainly false: the fold keeps it whatever follows (the formulas alone,
// rounding at every step, could miss it by the last bit, or drop it).
bool pewny(double cf) { return cf == 1.0 || cf == -1.0; }

}  // namespace

std::optional<double> sumuj(const std::vector<double>& czastkowe)
{
    if (czastkowe.empty()) return std::nullopt;
    // A total order, so that even -0.0 and 0.0 come in one order.
    std::vector<double> rosnace = czastkowe;
    std::ranges::sort(rosnace, [](double a, double b) { return std::strong_order(a, b) < 0; });
    double biezaca = rosnace.front();
    for (std::size_t nastepna = 1; nastepna < rosnace.size() && !pewny(biezaca); ++nastepna) {
        const double x = rosnace[nastepna];
        biezaca = pewny(x) ? x : polacz(biezaca, x);
    }
    return biezaca;
}

double wypadkowa_kumulatywna(double p, double n)
{
    if (p * n == -1.0) return 0.0;
    const double minus_n = 0.0 - n;
    const double m = minus_n < p ? minus_n : p;
    const double d = 1.0 - m;
    return zaokraglenie((p + n) / d);
}

bool oba_cf_ujemne(double cf_warunkow, double cf_reguly) { return cf_warunkow <= 0.0 && cf_reguly <= 0.0; }

bool wszystkie_dodatnie(const std::vector<double>& lista)
{
    return std::all_of(lista.begin(), lista.end(), [](double x) { return x > 0.0; });
}

bool wszystkie_ujemne(const std::vector<double>& lista)
{
    return std::all_of(lista.begin(), lista.end(), [](double x) { return x <= 0.0; });
}

}  // namespace inference
