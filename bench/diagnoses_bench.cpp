// Speed of the rule-base diagnoses: everything a rule-base load runs when the user accepts all
// three (external and internal contradictions, redundancy), on generated ordinary bases, and on
// bases whose forms explode (the load-speed base with more forms a rule than can be listed,
// forms that double with every level, a dense cycle), each verdict exact.
// Measures only; the targets (the ordinary base of 10,000 rules under 0.5 s, the doubling base
// of 30 levels and the load-speed base of 1,000 rules under 1 s, nothing left undecided) are
// read by people.
#include <benchmark/benchmark.h>

#include <array>
#include <random>
#include <string>

#include "diagnostics/nadmiar.h"
#include "diagnostics/sprzecznosc_wewnetrzna.h"
#include "diagnostics/sprzecznosc_zewnetrzna.h"
#include "diagnostics/testy_ladowania_ograniczen.h"
#include "generate_bases.h"
#include "kb/context.h"
#include "kb/dopytywalne.h"
#include "kb/dopytywalne_regul.h"
#include "platform/factfile.h"
#include "platform/headless/headless_toolkit.h"

namespace {

// A program with a rule base loaded as the load leaves it before its diagnoses.
struct Loaded {
    explicit Loaded(const std::string& text)
        : ui(platform::headless::Script::parse(""), platform::headless::HeadlessOptions{}), ctx(ui)
    {
        factfile::load_text(ctx.db.baza_regul, text);
        const facts::NameList askable = kb::wyznacz_warunki_dopytywalne(ctx).value_or(facts::NameList{});
        kb::pamietaj_liste_dopytywalnych(ctx, askable);
        kb::pamietaj_warunki_dopytywalne(ctx, askable);
    }
    platform::headless::HeadlessToolkit ui;
    kb::Context ctx;
};

// The three searches of a load whose questions are all answered Yes, from clean findings.
// Answers how many verdicts were left undecided (rules, pairs of rules); a rule whose verdict is
// decided but whose findings are listed only up to a bound, or that depends on itself (no form),
// is not left out.
std::size_t diagnose(kb::Context& ctx)
{
    ctx.db.wyniki_diagnoz.visit([](std::string_view, auto& facts) { facts.remove_all(); });
    std::size_t left_out = 0;
    auto count = [&](const diagnostics::Omissions& o) {
        left_out += o.undecided_count();
    };
    count(diagnostics::badaj_sprzecznosc_1z(ctx));
    count(diagnostics::wyznacz_sprzecznosc_1w(ctx));
    diagnostics::Omissions redundancy;
    diagnostics::wyznacz_nadmiar_p(ctx, redundancy);
    count(redundancy);
    return left_out;
}

void report(benchmark::State& state, const kb::Context& ctx, std::size_t left_out)
{
    const auto& w = ctx.db.wyniki_diagnoz;
    state.counters["rules"] = static_cast<double>(ctx.db.baza_regul.regula.size());
    state.counters["flattened"] = static_cast<double>(w.regula_splaszczona_1w.size());
    state.counters["redundant_pairs"] = static_cast<double>(w.reguly_nadmiarowe_n1.size());
    state.counters["left_out"] = static_cast<double>(left_out);
}

// An ordinary knowledge base of `rules` rules in three layers, as an engineer builds one:
// findings from symptoms, syndromes from findings and symptoms, diagnoses from syndromes and
// symptoms. About 1.6 rules per conclusion, 1-4 conditions a rule, 40% of the conditions of an
// upper layer concluded by the layer below, 15% negated; no cycle.
std::string ordinary_base(std::size_t rules, unsigned seed = 7)
{
    std::mt19937 random(seed);
    auto pick = [&](std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(random); };
    const std::array<const char*, 3> layer_names = {"ustalenie_", "zespół_", "rozpoznanie_"};
    const std::array<double, 3> layer_share = {0.45, 0.30, 0.25};
    const std::size_t symptoms = rules / 2 + 10;
    std::string out;
    std::size_t numer = 1;
    std::size_t below = 0;  // conclusions of the layer below
    for (std::size_t layer = 0; layer < 3; ++layer) {
        const auto count = static_cast<std::size_t>(static_cast<double>(rules) * layer_share[layer]);
        const std::size_t conclusions = count * 10 / 16 + 1;
        for (std::size_t r = 0; r < count; ++r) {
            const std::size_t conclusion = r < conclusions ? r : pick(conclusions);
            out += "reguła(" + std::to_string(numer++) + ",\"" + layer_names[layer] + std::to_string(conclusion) +
                   "\",[";
            const std::size_t conds = 1 + pick(4);
            for (std::size_t c = 0; c < conds; ++c) {
                std::string name = layer > 0 && pick(10) < 4
                                       ? layer_names[layer - 1] + std::to_string(pick(below))
                                       : "objaw_" + std::to_string(pick(symptoms));
                if (pick(100) < 15) name = "n" + name;
                out += std::string(c ? "," : "") + "\"" + name + "\"";
            }
            out += "],1,\"0.8\")\n";
        }
        below = conclusions;
    }
    return out;
}

void BM_DiagnoseOrdinaryBase(benchmark::State& state)
{
    Loaded base(ordinary_base(static_cast<std::size_t>(state.range(0))));
    std::size_t left_out = 0;
    for (auto _ : state) left_out = diagnose(base.ctx);
    report(state, base.ctx, left_out);
}
BENCHMARK(BM_DiagnoseOrdinaryBase)->Arg(1000)->Arg(10000)->Unit(benchmark::kMillisecond);

// The load-speed generator's base: 250 conclusions of four rules each, chained through the
// whole base, so a rule has up to astronomically many flattened forms. Decided over the graph of
// the flattening; the listings of the findings are bounded.
void BM_DiagnoseLoadBenchBase(benchmark::State& state)
{
    Loaded base(bench::generate_rule_base(static_cast<std::size_t>(state.range(0))));
    std::size_t left_out = 0;
    for (auto _ : state) left_out = diagnose(base.ctx);
    report(state, base.ctx, left_out);
}
BENCHMARK(BM_DiagnoseLoadBenchBase)->Arg(1000)->Unit(benchmark::kMillisecond);

// Every level concluded by two rules from the level below and a condition of its own: the top
// rule has 2^levels forms. Decided without listing them.
std::string doubling_base(int levels)
{
    std::string out;
    int numer = 1;
    auto rule = [&](const std::string& w, const std::string& a, const std::string& b) {
        out += "reguła(" + std::to_string(numer++) + ",\"" + w + "\",[\"" + a + "\",\"" + b + "\"],1,\"0.9\")\n";
    };
    rule("poziom_0", "objaw_a", "objaw_b");
    for (int i = 1; i <= levels; ++i) {
        const std::string below = "poziom_" + std::to_string(i - 1);
        rule("poziom_" + std::to_string(i), below, "objaw_a_" + std::to_string(i));
        rule("poziom_" + std::to_string(i), below, "objaw_b_" + std::to_string(i));
        rule("wniosek_" + std::to_string(i), "npoziom_" + std::to_string(i), "objaw_c");
    }
    return out;
}

void BM_DiagnoseDoublingBase(benchmark::State& state)
{
    Loaded base(doubling_base(static_cast<int>(state.range(0))));
    std::size_t left_out = 0;
    for (auto _ : state) left_out = diagnose(base.ctx);
    report(state, base.ctx, left_out);
}
BENCHMARK(BM_DiagnoseDoublingBase)->Arg(10)->Arg(30)->Unit(benchmark::kMillisecond);

// Twelve conclusions, each from all the others: the paths of the external search grow as a
// factorial; each rule's search stops after enough findings (its verdict decided), and the
// flattening names every rule as depending on itself.
void BM_DiagnoseDenseCycle(benchmark::State& state)
{
    std::string text;
    const int n = static_cast<int>(state.range(0));
    for (int i = 0; i < n; ++i) {
        text += "reguła(" + std::to_string(i + 1) + ",\"stan_" + std::to_string(i) + "\",[";
        bool first = true;
        for (int j = 0; j < n; ++j)
            if (j != i) {
                text += std::string(first ? "" : ",") + "\"stan_" + std::to_string(j) + "\"";
                first = false;
            }
        text += "],1,\"0.9\")\n";
    }
    Loaded base(text);
    std::size_t left_out = 0;
    for (auto _ : state) left_out = diagnose(base.ctx);
    report(state, base.ctx, left_out);
}
BENCHMARK(BM_DiagnoseDenseCycle)->Arg(12)->Unit(benchmark::kMillisecond);

// A chain of rules as the inference benchmarks build it (rule i concludes f<i+1> from f<i>),
// topped by rules whose forms lie at the chain's foot: w from f<N> and nf0 (internally
// contradictory), v from f<N> and x, u from f<N> and u from x. With the exact constraint that
// f0 and x exclude each other, v is jointly contradictory and the two rules of u jointly
// redundant. Every verdict is decided over the graph of the flattening, or by listing a form
// whose passes go down the whole chain.
struct ChainBase {
    explicit ChainBase(std::size_t n, bool on_a_cycle = false) : base(text(n) + (on_a_cycle ? cycle() : ""))
    {
        base.ctx.db.baza_ograniczen.ograniczenie.add_last({1, {"f0", "x"}});
    }
    // The small cycle the chain may stand on: f0 from g, g from f0 or from a.
    static std::string cycle()
    {
        return "reguła(900001,\"f0\",[\"g\"],1,\"0.9\")\nreguła(900002,\"g\",[\"f0\"],1,\"0.9\")\n"
               "reguła(900003,\"g\",[\"a\"],1,\"0.9\")\n";
    }
    static std::string text(std::size_t n)
    {
        std::string out;
        std::size_t numer = 1;
        auto rule = [&](const std::string& w, const std::string& conditions) {
            out += "reguła(" + std::to_string(numer++) + ",\"" + w + "\",[" + conditions + "],1,\"0.9\")\n";
        };
        for (std::size_t i = 0; i < n; ++i) rule("f" + std::to_string(i + 1), "\"f" + std::to_string(i) + "\"");
        const std::string top = "\"f" + std::to_string(n) + "\"";
        rule("w", top + ",\"nf0\"");
        rule("v", top + ",\"x\"");
        rule("u", top);
        rule("u", "\"x\"");
        return out;
    }
    Loaded base;
};

void clean(kb::Context& ctx)
{
    ctx.db.wyniki_diagnoz.visit([](std::string_view, auto& facts) { facts.remove_all(); });
}

// One diagnosis of the chain, from clean findings; `found` counts what it recorded.
template <class Diagnosis, class Found>
void chain_diagnosis(benchmark::State& state, const Diagnosis& diagnosis, const Found& found, bool on_a_cycle = false)
{
    ChainBase chain(static_cast<std::size_t>(state.range(0)), on_a_cycle);
    kb::Context& ctx = chain.base.ctx;
    std::size_t left_out = 0, bounded = 0;
    for (auto _ : state) {
        clean(ctx);
        const diagnostics::Omissions o = diagnosis(ctx);
        left_out = o.undecided_count();
        bounded = o.listings().size();
    }
    state.counters["rules"] = static_cast<double>(ctx.db.baza_regul.regula.size());
    state.counters["found"] = static_cast<double>(found(ctx.db.wyniki_diagnoz));
    state.counters["left_out"] = static_cast<double>(left_out);
    state.counters["bounded"] = static_cast<double>(bounded);  // listings of findings cut
}

// The five diagnoses of the chain, on its own or standing on the small cycle.
void chain_external(benchmark::State& state, bool on_a_cycle)
{
    chain_diagnosis(
        state, [](kb::Context& ctx) { return diagnostics::badaj_sprzecznosc_1z(ctx); },
        [](const kb::WynikiDiagnoz& w) { return w.sprzecznosc_1z.contains("TAK") ? 1u : 0u; }, on_a_cycle);
}

void chain_internal(benchmark::State& state, bool on_a_cycle)
{
    chain_diagnosis(
        state, [](kb::Context& ctx) { return diagnostics::wyznacz_sprzecznosc_1w(ctx); },
        [](const kb::WynikiDiagnoz& w) { return w.sprzecznosc_1w.size(); }, on_a_cycle);
}

void chain_redundancy(benchmark::State& state, bool on_a_cycle)
{
    chain_diagnosis(
        state,
        [](kb::Context& ctx) {
            diagnostics::Omissions o;
            diagnostics::wyznacz_nadmiar_p(ctx, o);
            return o;
        },
        [](const kb::WynikiDiagnoz& w) { return w.reguly_nadmiarowe_n1.size(); }, on_a_cycle);
}

void chain_joint_contradiction(benchmark::State& state, bool on_a_cycle)
{
    chain_diagnosis(
        state,
        [](kb::Context& ctx) {
            diagnostics::Omissions o;
            diagnostics::wyznacz_sprzecznosc_2(ctx, o);
            return o;
        },
        [](const kb::WynikiDiagnoz& w) { return w.sprzecznosc_2.size(); }, on_a_cycle);
}

void chain_joint_redundancy(benchmark::State& state, bool on_a_cycle)
{
    chain_diagnosis(
        state,
        [](kb::Context& ctx) {
            diagnostics::Omissions o;
            diagnostics::wyznacz_nadmiar_2p(ctx, o);
            return o;
        },
        [](const kb::WynikiDiagnoz& w) { return w.reguly_nadmiarowe_n2p.size(); }, on_a_cycle);
}

void BM_ChainExternal(benchmark::State& state) { chain_external(state, false); }
void BM_ChainInternal(benchmark::State& state) { chain_internal(state, false); }
void BM_ChainRedundancy(benchmark::State& state) { chain_redundancy(state, false); }
void BM_ChainJointContradiction(benchmark::State& state) { chain_joint_contradiction(state, false); }
void BM_ChainJointRedundancy(benchmark::State& state) { chain_joint_redundancy(state, false); }

// The same chain standing on the small cycle: every rule leads to the cycle, each way down it
// loops once at its foot, and every verdict is decided over the graph of the flattening as for
// the chain alone.
void BM_ChainOnACycleExternal(benchmark::State& state) { chain_external(state, true); }
void BM_ChainOnACycleInternal(benchmark::State& state) { chain_internal(state, true); }
void BM_ChainOnACycleRedundancy(benchmark::State& state) { chain_redundancy(state, true); }
void BM_ChainOnACycleJointContradiction(benchmark::State& state) { chain_joint_contradiction(state, true); }
void BM_ChainOnACycleJointRedundancy(benchmark::State& state) { chain_joint_redundancy(state, true); }

// Two wide fans side by side: w from x and ny, x concluded by `n` rules of one condition each,
// y by `n` others; the internal diagnosis decides w, and redundancy every pair of x's and of
// y's rules, from what each alternative may hold, not from the n * n forms nor pairs.
std::string fans_base(std::size_t n)
{
    std::string out;
    std::size_t numer = 1;
    auto rule = [&](const std::string& w, const std::string& c) {
        out += "reguła(" + std::to_string(numer++) + ",\"" + w + "\",[" + c + "],1,\"0.9\")\n";
    };
    for (std::size_t i = 0; i < n; ++i) rule("x", "\"a" + std::to_string(i) + "\"");
    for (std::size_t i = 0; i < n; ++i) rule("y", "\"b" + std::to_string(i) + "\"");
    rule("w", "\"x\",\"ny\"");
    return out;
}

void fans(benchmark::State& state, bool redundancy)
{
    Loaded base(fans_base(static_cast<std::size_t>(state.range(0))));
    std::size_t left_out = 0;
    for (auto _ : state) {
        clean(base.ctx);
        diagnostics::Omissions o;
        if (redundancy)
            diagnostics::wyznacz_nadmiar_p(base.ctx, o);
        else
            o = diagnostics::wyznacz_sprzecznosc_1w(base.ctx);
        left_out = o.undecided_count();
    }
    report(state, base.ctx, left_out);
}

void BM_FansInternal(benchmark::State& state) { fans(state, false); }
void BM_FansRedundancy(benchmark::State& state) { fans(state, true); }

BENCHMARK(BM_ChainExternal)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainInternal)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainRedundancy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainJointContradiction)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainJointRedundancy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainOnACycleExternal)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainOnACycleInternal)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainOnACycleRedundancy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainOnACycleJointContradiction)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ChainOnACycleJointRedundancy)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FansInternal)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FansRedundancy)->Arg(1000)->Arg(3000)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
