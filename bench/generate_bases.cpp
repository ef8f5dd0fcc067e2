// Builds large rule and model bases from a small vocabulary of Polish words, numbered so that
// names stay distinct at a million rules. Deterministic for a seed; no file access, no
// dependence on the fact store. No name starts with "n" unless it is a negation.
#include "generate_bases.h"

#include <array>
#include <random>
#include <vector>

namespace bench {

namespace {

// Askable names combine one of these words with a degree suffix and a number, so 24 words times 8
// suffixes give 192 names before the number goes up; none of them starts with "n", so a leading
// "n" can only be a negation.
constexpr std::array<std::string_view, 24> kSymptoms = {
    "gorączka", "kaszel", "ból_głowy", "duszność", "wysypka", "zmęczenie", "mdłości",
    "ból_gardła", "katar", "dreszcze", "światłowstręt", "zawroty_głowy", "osłabienie",
    "ból_mięśni", "utrata_węchu", "biegunka", "wymioty", "ból_brzucha", "obrzęk_kończyn",
    "kołatanie_serca", "bezsenność", "świąd_skóry", "łzawienie", "chrypka"};

// Indexed by (i / 24) % 8 in askable, so the suffix changes only after every word has been used
// once with the previous suffix.
constexpr std::array<std::string_view, 8> kDegrees = {
    "", "_silny", "_łagodny", "_przewlekły", "_nocny", "_poranny", "_nawracający", "_ostry"};

// Conclusion names cycle through these 16 words with a numeric suffix; none starts with "n", for
// the same reason as the symptoms.
constexpr std::array<std::string_view, 16> kDiagnoses = {
    "grypa", "przeziębienie", "zapalenie_płuc", "angina", "alergia_sezonowa", "odra",
    "ospa_wietrzna", "zatrucie_pokarmowe", "migrena", "zaburzenie_tarczycy", "anemia",
    "zapalenie_zatok", "półpasiec", "borelioza", "astma_oskrzelowa", "choroba_wieńcowa"};

// Rule CF texts; the last one, "1", is left out for rules of one condition.
constexpr std::array<std::string_view, 10> kCf = {
    "0.9", "0.85", "0.8", "0.75", "0.6", "0.5", "0.3", "-0.4", "-0.7", "1"};

// Model variables cycle through these 16 words, behind a prefix that sets their role and ahead of
// a number.
constexpr std::array<std::string_view, 16> kQuantities = {
    "temperatura", "ciśnienie", "wilgotność", "prędkość", "masa", "długość", "szerokość",
    "wysokość", "opór", "moc", "przepływ", "stężenie", "częstotliwość", "objętość", "gęstość",
    "zużycie_energii"};

constexpr std::array<std::string_view, 9> kTwoArgumentOps = {
    "+", "-", "*", "/", "min", "max", "%", "div", "mod"};
constexpr std::array<std::string_view, 8> kOneArgumentOps = {
    "sqrt", "ln", "abs", "round", "trunc", "exp", "sin", "arctan"};
constexpr std::array<std::string_view, 7> kRelations = {">", "<", ">=", "<=", "==", "><", "<>"};
constexpr std::array<std::string_view, 4> kListOps = {"+", "*", "min_list", "max_list"};
// Interval kinds picked at random for interval models; each is written quoted as a single field.
constexpr std::array<std::string_view, 4> kIntervals = {"<,<", "<=,<", "<,<=", "<=,<="};
// Constants of the models: never 0 or 1, so that no model is an identity.
constexpr std::array<std::string_view, 8> kConstants = {"2", "3.5", "10", "0.25", "100", "1.2", "7", "12.5"};

// Every random choice of a writer comes from its own engine, so the same seed always yields the
// same text.
class Random {
public:
    explicit Random(unsigned seed) : engine_(seed) {}
    // Uniform in 0..n-1, so callers must pass n of at least 1; every call here is guarded or has a
    // fixed positive pool.
    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(engine_); }
    // True with probability 1/n, e.g. one_in(4) is true a quarter of the time.
    bool one_in(std::size_t n) { return pick(n) == 0; }
    template <class A>
    std::string_view of(const A& words) { return words[pick(words.size())]; }

private:
    std::mt19937 engine_;
};

// Appends the text as it is, between double quotes, with no escaping.
void quoted(std::string& out, std::string_view name)
{
    out += '"';
    out += name;
    out += '"';
}

void number(std::string& out, std::size_t n) { out += std::to_string(n); }

// ---- Rule bases ----------------------------------------------------------------------------

// An askable condition: one of a pool of symptom names, distinct for each index.
std::string askable(std::size_t i)
{
    // Example: i = 0 gives "gorączka_0", i = 24 gives "gorączka_silny_0", and i = 192 gives
    // "gorączka_1". The word, suffix and number together fix i, so each index gives its own name.
    std::string s(kSymptoms[i % kSymptoms.size()]);
    s += kDegrees[(i / kSymptoms.size()) % kDegrees.size()];
    s += '_';
    number(s, i / (kSymptoms.size() * kDegrees.size()));
    return s;
}

// Example: i = 17 gives kDiagnoses[1] with number 17 / 16 = 1, which is "przeziębienie_1".
std::string conclusion(std::size_t i)
{
    std::string s(kDiagnoses[i % kDiagnoses.size()]);
    s += '_';
    number(s, i / kDiagnoses.size());
    return s;
}

// Appends rule-base lines to a string owned by the caller, which must outlive the writer. The
// ModelWriter also draws askable names from it.
class RuleWriter {
public:
    // The askable pool grows with the base: 1,000 rules draw from 564 askable names.
    RuleWriter(std::string& out, unsigned seed, std::size_t rules, std::size_t conclusions)
        : out_(out), random_(seed), rules_(rules), conclusions_(conclusions), askables_(rules / 2 + 64)
    {
    }

    // Rules 1..rules of conclusions 0..conclusions-1, each conclusion's rules together; then
    // `extra` rules whose conditions the caller gives.
    void write_all()
    {
        out_ += "rem_reguła(\"Baza wygenerowana do pomiarów: objawy i rozpoznania\")\n";
        // Starts at a value no conclusion index reaches, so the first rule always counts as a
        // change of conclusion.
        std::size_t previous = conclusions_;
        for (std::size_t n = 1; n <= rules_; ++n) {
            // Spreads the rules evenly and in order over the conclusions, e.g. 1,000 rules and 250
            // conclusions give c = 0 for n = 1..4 and c = 1 for n = 5. Since c never decreases,
            // the rules of one conclusion stay together.
            const std::size_t c = (n - 1) * conclusions_ / rules_;
            // Before the first rule of conclusions 49, 99, 149 and so on, that conclusion is
            // declared disjunctive, so the line is written only once.
            if (c != previous && c % 50 == 49) {
                out_ += "reguła_dysjunktywna(";
                quoted(out_, conclusion(c));
                out_ += ")\n";
            }
            previous = c;
            rule(n, c);
            // Every 200th rule is followed by a fact giving the latest askable condition CF 0.7.
            // Before any askable has been drawn, nothing is written.
            if (n % 200 == 0 && !last_askable_.empty()) {
                out_ += "fakt(";
                quoted(out_, last_askable_);
                out_ += ",\"0.7\")\n";
            }
            if (n % 5000 == 0) out_ += "rem_reguła(\"Następna grupa rozpoznań\")\n";
        }
    }

    // One rule of its own conclusion with the given conditions.
    void rule_with(std::size_t n, std::string_view wniosek, const std::vector<std::string>& warunki)
    {
        out_ += "reguła(";
        number(out_, n);
        out_ += ',';
        quoted(out_, wniosek);
        out_ += ",[";
        for (std::size_t i = 0; i < warunki.size(); ++i) {
            if (i) out_ += ',';
            quoted(out_, warunki[i]);
        }
        out_ += "],";
        // The fourth field is 0 for about one rule in four and 1 otherwise.
        out_ += random_.one_in(4) ? '0' : '1';
        out_ += ',';
        // A one-condition rule picks from the first nine CFs only, which leaves out the trailing
        // "1".
        quoted(out_, kCf[random_.pick(kCf.size() - (warunki.size() == 1 ? 1 : 0))]);
        out_ += ")\n";
    }

    // Gives a random name from the shared askable pool. The ModelWriter calls it too, so model
    // conditions and facts name symptoms that the rules ask about.
    std::string askable_name() { return askable(random_.pick(askables_)); }

private:
    // About 30% of the conditions are conclusions of later rules (so the base has no cycle),
    // 20% are negated.
    void rule(std::size_t n, std::size_t c)
    {
        // Each rule gets 1 to 4 conditions.
        const std::size_t count = 1 + random_.pick(4);
        std::vector<std::string> warunki;
        for (std::size_t i = 0; i < count; ++i) {
            // For the last conclusion, later is 0 and every condition is an askable.
            const std::size_t later = conclusions_ - c - 1;
            std::string name;
            if (later > 0 && random_.pick(10) < 3) {
                name = conclusion(c + 1 + random_.pick(later));
            } else {
                name = askable_name();
                // This is kept before the negation below, so the periodic fact always names the
                // plain askable.
                last_askable_ = name;
            }
            if (random_.one_in(5)) name.insert(0, "n");
            warunki.push_back(std::move(name));
        }
        rule_with(n, conclusion(c), warunki);
    }

    std::string& out_;
    Random random_;
    std::size_t rules_;
    std::size_t conclusions_;
    std::size_t askables_;
    std::string last_askable_;
};

// ---- Model bases ---------------------------------------------------------------------------

std::string variable(std::string_view prefix, std::size_t i)
{
    std::string s(prefix);
    s += kQuantities[i % kQuantities.size()];
    s += '_';
    number(s, i / kQuantities.size());
    return s;
}

std::string input(std::size_t i) { return variable("pomiar_", i); }
std::string result(std::size_t i) { return variable("wartość_", i); }
std::string state(std::size_t i) { return variable("stan_", i); }

// Appends model-base lines to a caller-owned string, taking askable names from a RuleWriter that
// must stay alive while this writer runs.
class ModelWriter {
public:
    ModelWriter(std::string& out, unsigned seed, std::size_t models, RuleWriter& rules)
        : out_(out), random_(seed), inputs_(models / 4 + 16), rules_(rules)
    {
    }

    // The models; the conclusions of the relational models without an application condition
    // are handed back for rules to use.
    std::vector<std::string> write_all(std::size_t models)
    {
        out_ += "rem_model(\"Baza wygenerowana do pomiarów: wielkości fizyczne\")\n";
        std::vector<std::string> used_by_rules;
        for (std::size_t n = 1; n <= models; ++n) {
            // Of every 20 models, 12 are arithmetic, 2 relational, 1 a list model, 1 an interval,
            // 2 linear and 2 polynomial.
            switch (n % 20) {
            case 12: case 13: relational(n, used_by_rules); break;
            case 14: list_model(n); break;
            case 15: interval(n, used_by_rules); break;
            case 16: case 17: linear(n); break;
            case 18: case 19: polynomial(n); break;
            default: arithmetic(n); break;
            }
            // Every 100th model is followed by a known value for the last input drawn. Nothing is
            // written if no input has been drawn yet.
            if (n % 100 == 0 && !last_input_.empty()) {
                out_ += "argument_znany(";
                quoted(out_, last_input_);
                out_ += ",20)\n";
            }
            if (n % 500 == 0) {
                out_ += "m_fakt(";
                quoted(out_, rules_.askable_name());
                out_ += ",\"1\")\n";
            }
            // Every 1,000th model adds a pair of askable names as exclusive models, followed by a
            // remark.
            if (n % 1000 == 0) {
                out_ += "modele_ekskluzywne([";
                quoted(out_, rules_.askable_name());
                out_ += ',';
                quoted(out_, rules_.askable_name());
                out_ += "])\n";
                out_ += "rem_model(\"Następna grupa modeli\")\n";
            }
        }
        return used_by_rules;
    }

private:
    // An argument: an input, an earlier result, or now and then a constant.
    std::string argument(std::size_t n)
    {
        // About 10% are constants and 40% are results of earlier models (only from model 2 on),
        // and the rest are inputs.
        const std::size_t r = random_.pick(10);
        if (r == 0) return std::string(random_.of(kConstants));
        // The index lies in 1..n-1, so a model refers only to results of lower-numbered models and
        // the models form no cycle.
        if (r < 5 && n > 1) return result(random_.pick(n - 1) + 1);
        last_input_ = input(random_.pick(inputs_));
        return last_input_;
    }

    std::string condition()
    {
        // About 70% of models have no application condition. The rest are conditioned on an
        // askable name.
        return random_.pick(10) < 7 ? std::string("bez warunku") : rules_.askable_name();
    }

    // Writes the opening fields kind(n,"warunek","wynik", and leaves the fields of the model's
    // kind to the caller; tail closes the line.
    void head(std::string_view kind, std::size_t n, std::string_view warunek, std::string_view wynik)
    {
        out_ += kind;
        out_ += '(';
        number(out_, n);
        out_ += ',';
        quoted(out_, warunek);
        out_ += ',';
        quoted(out_, wynik);
        out_ += ',';
    }

    void tail(std::string_view cf)
    {
        // The flag field is 0 for about one model in three.
        out_ += random_.one_in(3) ? '0' : '1';
        out_ += ',';
        quoted(out_, cf);
        out_ += ")\n";
    }

    void list(const std::vector<std::string>& items)
    {
        out_ += '[';
        for (std::size_t i = 0; i < items.size(); ++i) {
            if (i) out_ += ',';
            quoted(out_, items[i]);
        }
        out_ += ']';
    }

    std::vector<std::string> arguments(std::size_t n, std::size_t count)
    {
        std::vector<std::string> out;
        for (std::size_t i = 0; i < count; ++i) out.push_back(argument(n));
        return out;
    }

    void arithmetic(std::size_t n)
    {
        head("model", n, condition(), result(n));
        // A quarter of arithmetic models use a one-argument operation, with "0" filling the unused
        // second operand, so every arithmetic model keeps the same field count.
        if (random_.one_in(4)) {
            std::string a = argument(n);
            const std::string_view op = random_.of(kOneArgumentOps);
            quoted(out_, a);
            out_ += ',';
            quoted(out_, op);
            out_ += ",\"0\",";
        } else {
            const std::string a = argument(n);
            const std::string_view op = random_.of(kTwoArgumentOps);
            const std::string b = argument(n);
            quoted(out_, a);
            out_ += ',';
            quoted(out_, op);
            out_ += ',';
            quoted(out_, b);
            out_ += ',';
        }
        tail("1");
    }

    // Relational conclusions with an application condition are no rule's condition, so the
    // check of application conditions finds no conflict; the others are used by rules.
    void relational(std::size_t n, std::vector<std::string>& used_by_rules)
    {
        const std::string warunek = condition();
        const std::string wynik = state(n);
        if (warunek == "bez warunku") used_by_rules.push_back(wynik);
        head("model", n, warunek, wynik);
        const std::string a = argument(n);
        quoted(out_, a);
        out_ += ',';
        quoted(out_, random_.of(kRelations));
        out_ += ',';
        quoted(out_, random_.of(kConstants));
        out_ += ',';
        // The CF is written as a name derived from the result, e.g. "cf_stan_ciśnienie_1" for
        // model 17.
        tail("cf_" + wynik);
    }

    void list_model(std::size_t n)
    {
        head("model_r", n, condition(), result(n));
        quoted(out_, random_.of(kListOps));
        out_ += ',';
        // Each list model takes 2 to 5 arguments.
        list(arguments(n, 2 + random_.pick(4)));
        out_ += ',';
        tail("1");
    }

    void interval(std::size_t n, std::vector<std::string>& used_by_rules)
    {
        const std::string wynik = state(n);
        // Interval models are always unconditioned, so their result is always handed to the rules.
        used_by_rules.push_back(wynik);
        head("model_r", n, "bez warunku", wynik);
        quoted(out_, random_.of(kIntervals));
        out_ += ',';
        list({"10", argument(n), "100"});
        out_ += ',';
        tail("cf_" + wynik);
    }

    void linear(std::size_t n)
    {
        // Between 2 and 4 coefficients are drawn, with exactly as many arguments, so both lists
        // have the same length.
        const std::size_t count = 2 + random_.pick(3);
        std::vector<std::string> coefficients;
        for (std::size_t i = 0; i < count; ++i) coefficients.emplace_back(random_.of(kConstants));
        head("model_liniowy", n, condition(), result(n));
        list(coefficients);
        out_ += ',';
        list(arguments(n, count));
        out_ += ',';
        tail("1");
    }

    void polynomial(std::size_t n)
    {
        const std::size_t count = 2 + random_.pick(3);
        std::vector<std::string> coefficients;
        for (std::size_t i = 0; i < count; ++i) coefficients.emplace_back(random_.of(kConstants));
        head("model_wielomianowy", n, condition(), result(n));
        const std::string zmienna = argument(n);
        quoted(out_, zmienna);
        out_ += ',';
        list(coefficients);
        // The third list holds 0..count-1 as unquoted numbers, one for each coefficient.
        out_ += ",[";
        for (std::size_t i = 0; i < count; ++i) {
            if (i) out_ += ',';
            number(out_, i);
        }
        out_ += "],";
        tail("1");
    }

    std::string& out_;
    Random random_;
    std::size_t inputs_;
    RuleWriter& rules_;
    std::string last_input_;
};

// ---- Prolog ----------------------------------------------------------------------------------

struct Predicate {
    std::string_view name;
    int arity;
};

// The arities match the fields the writers emit: reguła has number, conclusion, condition list,
// flag and CF, which makes 5 fields.
constexpr std::array<Predicate, 4> kRulePredicates = {
    {{"rem_reguła", 1}, {"reguła_dysjunktywna", 1}, {"reguła", 5}, {"fakt", 2}}};
// For example, model has 8 fields: number, condition, result, two operands around an operation,
// flag and CF. The linear model_liniowy has 7 fields, because its two lists replace the three
// operand fields.
constexpr std::array<Predicate, 8> kModelPredicates = {
    {{"rem_model", 1}, {"argument_znany", 2}, {"m_fakt", 2}, {"modele_ekskluzywne", 1},
     {"model", 8}, {"model_r", 7}, {"model_liniowy", 7}, {"model_wielomianowy", 8}}};

// Declares each predicate both dynamic and discontiguous, e.g. ":- dynamic('reguła'/5).". Prolog
// then treats a predicate with no clauses as simply failing, and accepts clauses of different
// predicates interleaved in file order.
template <std::size_t N>
void declare(std::string& out, const std::array<Predicate, N>& predicates)
{
    for (const Predicate& p : predicates) {
        const std::string indicator = "'" + std::string(p.name) + "'/" + std::to_string(p.arity);
        out += ":- dynamic(" + indicator + ").\n";
        out += ":- discontiguous(" + indicator + ").\n";
    }
}

}  // namespace

std::string generate_rule_base(std::size_t rules, unsigned seed, std::size_t conclusions)
{
    // When no count is given, there is one conclusion for every four rules, but never fewer than
    // one, so 3 rules give 1 conclusion.
    if (conclusions == 0) conclusions = rules / 4 > 0 ? rules / 4 : 1;
    std::string out;
    out.reserve(rules * 90);
    RuleWriter(out, seed, rules, conclusions).write_all();
    return out;
}

ModelBase generate_model_base(std::size_t models, unsigned seed)
{
    ModelBase base;
    const std::size_t rules = 1000;
    // The model base always carries 1,000 rules over 250 conclusions.
    RuleWriter rule_writer(base.rules, seed, rules, rules / 4);
    rule_writer.write_all();
    base.models.reserve(models * 100);
    // Seeded with seed + 1, so the models do not repeat the random stream of the rules. The rule
    // writer keeps appending to base.rules.
    const std::vector<std::string> states = ModelWriter(base.models, seed + 1, models, rule_writer).write_all(models);
    // Rules that weigh the models' findings: two states a rule, each rule its own conclusion.
    std::size_t n = rules;
    // The states are paired in order: 5 states give rules 1001 ("ocena_0" from states 0 and 1) and
    // 1002 ("ocena_1" from 2 and 3). The odd fifth state gets no rule.
    for (std::size_t i = 0; i + 1 < states.size(); i += 2)
        rule_writer.rule_with(++n, "ocena_" + std::to_string(i / 2), {states[i], states[i + 1]});
    return base;
}

std::string prolog_clauses(std::string_view fact_text, BaseKind kind)
{
    std::string out;
    out.reserve(fact_text.size() + fact_text.size() / 8 + 4096);
    // The fact text holds Polish letters, so the clause file declares UTF-8.
    out += ":- encoding(utf8).\n";
    if (kind == BaseKind::rules)
        declare(out, kRulePredicates);
    else
        declare(out, kModelPredicates);
    // Each line name(fields) becomes the clause 'name'(fields). with the fields as written:
    // the fact-file syntax of strings, numbers and lists is Prolog's.
    std::size_t pos = 0;
    while (pos < fact_text.size()) {
        std::size_t end = fact_text.find('\n', pos);
        // A last line without a trailing newline is still converted.
        if (end == std::string_view::npos) end = fact_text.size();
        const std::string_view line = fact_text.substr(pos, end - pos);
        // Lines with no parenthesis, such as blank ones, produce no clause.
        const std::size_t paren = line.find('(');
        if (paren != std::string_view::npos) {
            // Quoting the name makes it a single atom whatever letters it holds, e.g.
            // reguła(1,...) becomes 'reguła'(1,...).
            out += '\'';
            out += line.substr(0, paren);
            out += '\'';
            out += line.substr(paren);
            out += ".\n";
        }
        // This steps past the newline. After the last line, pos passes the end and the loop stops.
        pos = end + 1;
    }
    return out;
}

namespace {

// The given fact f0 and the rules f<i+1> <- [f<i>] of a chain, each of CF `cf`.
std::string chain_rules(std::size_t rules, bool reverse, const std::string& cf)
{
    std::string out = "fakt(\"f0\",\"1\")\n";
    for (std::size_t k = 0; k < rules; ++k) {
        // With reverse set, the same rules are written from last to first, e.g. 2 rules give rule
        // 2 (f2 from f1) and then rule 1 (f1 from f0). Only the line order changes.
        const std::size_t i = reverse ? rules - 1 - k : k;
        out += "reguła(" + std::to_string(i + 1) + ",\"f" + std::to_string(i + 1) + "\",[\"f" + std::to_string(i) +
               "\"],0,\"" + cf + "\")\n";
    }
    return out;
}

}  // namespace

std::string generate_chain(std::size_t rules, bool reverse) { return chain_rules(rules, reverse, "0.9"); }

std::string generate_disjunctive_chain(std::size_t rules, bool reverse)
{
    std::string out;
    // Every concluded fact f1..fN is declared disjunctive before the chain's rules.
    for (std::size_t i = 1; i <= rules; ++i) out += "reguła_dysjunktywna(\"f" + std::to_string(i) + "\")\n";
    return out + chain_rules(rules, reverse, "0.99");
}

ModelBase generate_model_chain(std::size_t models, bool reverse)
{
    ModelBase base;
    // A single rule concludes x from r1, so inference has to run the whole model chain to reach
    // it.
    base.rules = "reguła(1,\"x\",[\"r1\"],0,\"0.9\")\n";
    base.models = "argument_znany(\"k0\",0)\n";
    auto v = [](std::size_t i) { return i == 0 ? std::string("k0") : "v" + std::to_string(i); };
    for (std::size_t k = 0; k < models; ++k) {
        // Model i computes v<i> from v<i-1> "+" "1", starting at the known k0. With reverse set,
        // the numbering runs from models down to 1, which writes the chain top first.
        const std::size_t i = reverse ? models - k : k + 1;
        base.models += "model(" + std::to_string(i) + ",\"bez warunku\",\"" + v(i) + "\",\"" + v(i - 1) +
                       "\",\"+\",\"1\",0,\"1\")\n";
    }
    // The last model is relational and produces r1 from the top value compared with 0.
    base.models += "model(" + std::to_string(models + 1) + ",\"bez warunku\",\"r1\",\"" + v(models) +
                   "\",\">\",\"0\",0,\"cf_r1\")\n";
    return base;
}

std::string clips_chain(std::size_t rules, bool reverse)
{
    // Builds the same chain as a CLIPS program: the start facts hold (f0), and rule r<i+1> asserts
    // (f<i+1>) once (f<i>) is present.
    std::string out = "(deffacts start (f0))\n";
    for (std::size_t k = 0; k < rules; ++k) {
        const std::size_t i = reverse ? rules - 1 - k : k;
        out += "(defrule r" + std::to_string(i + 1) + " (f" + std::to_string(i) + ") => (assert (f" +
               std::to_string(i + 1) + ")))\n";
    }
    // The trailing commands reset the facts, run the rules and exit, so the program finishes
    // without interaction.
    out += "(reset)\n(run)\n(exit)\n";
    return out;
}

}  // namespace bench
