// The lookups of an inference run's records by name agree with a walk over the fact lists
// whoever changed the lists: the accessors, the clearing of a load or a launch, or a walk that
// removes and adds records as it goes. The lists themselves keep their enumeration rule.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "kb/context.h"
#include "kb/indeks_stanu.h"
#include "kb/stan_wnioskowania.h"
#include "platform/headless/headless_toolkit.h"

namespace kb {
namespace {

// The records' map of names: every name found again, none invented, a reference kept while
// thousands of names come after it, the names walked in the order they came.
TEST(MapaNazwTest, FindsEveryNameItHoldsAndKeepsEntriesInPlace)
{
    MapaNazw<int> mapa;
    EXPECT_EQ(mapa.znajdz("a"), nullptr);
    int& pierwszy = mapa["v0"];
    pierwszy = 7;
    for (int i = 1; i < 5000; ++i) mapa["v" + std::to_string(i)] = i;
    EXPECT_EQ(pierwszy, 7);
    EXPECT_EQ(&mapa["v0"], &pierwszy);
    for (int i = 1; i < 5000; ++i) ASSERT_NE(mapa.znajdz("v" + std::to_string(i)), nullptr) << i;
    EXPECT_EQ(*mapa.znajdz("v4999"), 4999);
    EXPECT_EQ(mapa.znajdz("v5000"), nullptr);
    EXPECT_EQ(mapa.znajdz(""), nullptr);
    int n = 0;
    for (const auto& [nazwa, wartosc] : mapa) {
        EXPECT_EQ(nazwa, "v" + std::to_string(n));
        ++n;
    }
    EXPECT_EQ(n, 5000);
    mapa.clear();
    EXPECT_EQ(mapa.znajdz("v1"), nullptr);
    mapa.reserve(100);
    mapa[""] = 3;
    EXPECT_EQ(*mapa.znajdz(""), 3);
}

class StanWnioskowania : public ::testing::Test {
protected:
    platform::headless::HeadlessToolkit ui{platform::headless::Script::parse(""), {}};
    Context ctx{ui};

    // What a lookup must answer: the records of the name met by a walk over the list.
    std::vector<double> wypadkowe_wprost(const std::string& nazwa) const
    {
        std::vector<double> out;
        ctx.db.stan_ladowania.wypadkowa_prbd.scan([&](const NazwaWartosc& w) {
            if (w.nazwa == nazwa) out.push_back(w.wartosc);
        });
        return out;
    }
    std::vector<double> ustalone_wprost(const std::string& nazwa) const
    {
        std::vector<double> out;
        ctx.db.stan.zmienna_ustalona.scan([&](const NazwaWartosc& w) {
            if (w.nazwa == nazwa) out.push_back(w.wartosc);
        });
        return out;
    }
    std::vector<double> czastkowe_wprost(const std::string& wniosek) const
    {
        std::vector<double> out;
        ctx.db.stan_ladowania.prbd.scan([&](const Prbd& p) {
            if (p.wniosek == wniosek) out.push_back(p.cf);
        });
        return out;
    }
    void zgodne(const std::vector<std::string>& nazwy, const std::string& gdzie) const
    {
        for (const std::string& n : nazwy) {
            const std::vector<double> w = wypadkowe_wprost(n);
            EXPECT_EQ(wypadkowe(ctx, n), w) << gdzie << " " << n;
            EXPECT_EQ(wypadkowa(ctx, n), w.empty() ? std::nullopt : std::optional<double>(w.front())) << gdzie;
            const std::vector<double> u = ustalone_wprost(n);
            EXPECT_EQ(wartosc_ustalona(ctx, n), u.empty() ? std::nullopt : std::optional<double>(u.front())) << gdzie;
            EXPECT_EQ(cf_czastkowe(ctx, n), czastkowe_wprost(n)) << gdzie << " " << n;
        }
    }
};

// A launch clears the records straight in the lists and the next records may come the same
// way, as many as before: the lookups must see the new ones.
TEST_F(StanWnioskowania, ListsChangedBesideTheAccessorsAreSeenByTheNextLookup)
{
    dodaj_wypadkowa(ctx, "x", 0.5);
    ustal_wartosc(ctx, "x", 1.0);
    dodaj_prbd(ctx, 1, "x", 0.3);
    zgodne({"x", "y"}, "before");

    ctx.db.stan_ladowania.wypadkowa_prbd.remove_all();
    ctx.db.stan_ladowania.wypadkowa_prbd.add_last({"y", -0.5});
    ctx.db.stan.zmienna_ustalona.remove_all();
    ctx.db.stan.zmienna_ustalona.add_last({"x", 2.0});
    ctx.db.stan_ladowania.prbd.remove_all();
    ctx.db.stan_ladowania.prbd.add_last({2, "y", 0.7});
    zgodne({"x", "y"}, "after a clear and as many records");
    EXPECT_EQ(wartosc_ustalona(ctx, "x"), 2.0);

    // One record taken out and another put in: the size is the same again.
    ctx.db.stan_ladowania.wypadkowa_prbd.remove_first([](const NazwaWartosc& w) { return w.nazwa == "y"; });
    ctx.db.stan_ladowania.wypadkowa_prbd.add_last({"x", 0.9});
    zgodne({"x", "y"}, "after a swap");
}

// An engine that waits for names learns of every name that got its first resultant, also when
// the resultant list was changed beside the accessors: the index is rebuilt and the names it did
// not hold before are told, once each, in list order.
TEST_F(StanWnioskowania, NamesGettingAFirstResultantAreToldWhoeverWroteThem)
{
    dodaj_wypadkowa(ctx, "a", 0.5);
    dodaj_wypadkowa(ctx, "a", 0.6);
    EXPECT_EQ(odbierz_nowe_wypadkowe(ctx), std::vector<std::string>{"a"});

    auto& lista = ctx.db.stan_ladowania.wypadkowa_prbd;
    lista.add_last({"c", 0.1});
    lista.add_last({"b", 0.2});
    lista.add_last({"c", 0.3});
    lista.add_last({"a", 0.4});
    EXPECT_TRUE(ma_wypadkowa(ctx, "b"));
    EXPECT_EQ(odbierz_nowe_wypadkowe(ctx), (std::vector<std::string>{"c", "b"}));

    // A name that lost every resultant and gets one again is new again.
    lista.remove_if([](const NazwaWartosc& w) { return w.nazwa == "b"; });
    EXPECT_FALSE(ma_wypadkowa(ctx, "b"));
    dodaj_wypadkowa(ctx, "b", -0.2);
    EXPECT_EQ(odbierz_nowe_wypadkowe(ctx), std::vector<std::string>{"b"});
}

// Records removed and added during a walk over the list: the walk follows the enumeration rule
// and the lookups answer what the list holds at each moment.
TEST_F(StanWnioskowania, AWalkThatRecordsAndRemovesKeepsTheEnumerationRule)
{
    for (const char* n : {"a", "b", "c"}) dodaj_wypadkowa(ctx, n, 0.1);
    std::vector<std::string> odwiedzone;
    ctx.db.stan_ladowania.wypadkowa_prbd.each([&](const NazwaWartosc& w) {
        odwiedzone.push_back(w.nazwa);
        if (w.nazwa == "a") {
            usun_pierwsza_wypadkowa(ctx, "b");  // not reached yet: never handed out
            dodaj_wypadkowa(ctx, "d", 0.2);     // added last before the walk's end: handed out
        }
        zgodne({"a", "b", "c", "d"}, "during the walk at " + w.nazwa);
    });
    EXPECT_EQ(odwiedzone, (std::vector<std::string>{"a", "c", "d"}));
}

// Taking out a name's first resultant, with the records of several names interleaved: each step
// a script of "+x" (a record of x through the accessors), "=x" (one added straight to the list)
// and "-x" (x's first record taken out, telling whether x had one). The records number from 1 in
// the order they came and are shown as "name:number"; the list must hold the ones left, in that order, and every lookup agree.
TEST_F(StanWnioskowania, RemovingANamesFirstResultantKeepsTheOthersAndTheirOrder)
{
    struct Przypadek {
        const char* opis;
        std::vector<std::string> kroki;
        std::string zostaje;
        std::string usuniete;  // what each "-x" answered, 1 or 0
    };
    const std::vector<Przypadek> przypadki = {
        {"the first of a name, others before and after it",
         {"+a", "+b", "+a", "+c", "+b", "+a", "-a"}, "b:2 a:3 c:4 b:5 a:6", "1"},
        {"a name emptied, then one it never had",
         {"+a", "+b", "+a", "+c", "-a", "-a", "-a", "-d"}, "b:2 c:4", "1100"},
        {"a chain's level stored twice: the name replaced, then its negation",
         {"+f1", "+nf1", "+f2", "+nf2", "-f2", "+f2", "-nf2", "+nf2"}, "f1:1 nf1:2 f2:5 nf2:6", "11"},
        {"records added straight to the list are taken out in their place",
         {"+a", "=b", "=a", "+b", "-a", "-b", "=c", "-a", "+a"}, "b:4 c:5 a:6", "111"},
        {"a record added after its name lost the earlier ones",
         {"+x", "-x", "+y", "+x", "+y", "-y", "-x", "+x"}, "y:4 x:5", "111"},
    };
    for (const Przypadek& c : przypadki) {
        ctx.db.stan_ladowania.wypadkowa_prbd.remove_all();
        std::vector<std::string> nazwy;
        std::string usuniete;
        int numer = 0;
        for (const std::string& krok : c.kroki) {
            const std::string nazwa = krok.substr(1);
            nazwy.push_back(nazwa);
            if (krok[0] == '-') usuniete += usun_pierwsza_wypadkowa(ctx, nazwa) ? "1" : "0";
            if (krok[0] == '+') dodaj_wypadkowa(ctx, nazwa, ++numer);
            if (krok[0] == '=') ctx.db.stan_ladowania.wypadkowa_prbd.add_last({nazwa, static_cast<double>(++numer)});
            zgodne(nazwy, std::string(c.opis) + " after " + krok);
        }
        std::string zostaje;
        for (const NazwaWartosc& w : ctx.db.stan_ladowania.wypadkowa_prbd.all())
            zostaje += (zostaje.empty() ? "" : " ") + w.nazwa + ":" + std::to_string(static_cast<int>(w.wartosc));
        EXPECT_EQ(zostaje, c.zostaje) << c.opis;
        EXPECT_EQ(usuniete, c.usuniete) << c.opis;
    }
}

// Many names, each with a record and its negation's, as a chain's levels leave them: taking out
// most first records makes the list drop their places on the way, and the removals after that
// still find each name's record by its key; the records left keep their order.
TEST_F(StanWnioskowania, FirstResultantsOfManyNamesGoWhileTheListDropsTheirPlaces)
{
    const int n = 500;
    auto f = [](int i) { return "f" + std::to_string(i); };
    for (int i = 0; i < n; ++i) {
        dodaj_wypadkowa(ctx, f(i), 0.5);
        dodaj_wypadkowa(ctx, "n" + f(i), -0.5);
    }
    for (int i = 0; i < n; ++i) ASSERT_TRUE(usun_pierwsza_wypadkowa(ctx, f(i)));
    for (int i = 0; i < n / 2; ++i) ASSERT_TRUE(usun_pierwsza_wypadkowa(ctx, "n" + f(i)));
    for (int i = 0; i < n; ++i) dodaj_wypadkowa(ctx, f(i), 0.25);
    for (int i = n / 2; i < n; i += 2) ASSERT_TRUE(usun_pierwsza_wypadkowa(ctx, "n" + f(i)));

    std::vector<std::string> oczekiwane;
    for (int i = n / 2 + 1; i < n; i += 2) oczekiwane.push_back("n" + f(i));
    for (int i = 0; i < n; ++i) oczekiwane.push_back(f(i));
    std::vector<std::string> kolejnosc;
    ctx.db.stan_ladowania.wypadkowa_prbd.scan([&](const NazwaWartosc& w) { kolejnosc.push_back(w.nazwa); });
    EXPECT_EQ(kolejnosc, oczekiwane);
    zgodne({f(0), "n" + f(0), f(250), "n" + f(250), "n" + f(251), f(499)}, "after the levels");
    EXPECT_EQ(wypadkowe(ctx, f(7)), std::vector<double>{0.25});
    EXPECT_FALSE(usun_pierwsza_wypadkowa(ctx, "n" + f(0)));
}

// A long mixed sequence of writes through the accessors and straight into the lists; after each
// step every lookup agrees with a walk.
TEST_F(StanWnioskowania, MixedWritesKeepEveryLookupInStep)
{
    std::mt19937 los(13);
    const std::vector<std::string> nazwy = {"a", "na", "b", "nb", "koniec", "bez warunku"};
    auto nazwa = [&] { return nazwy[los() % nazwy.size()]; };
    for (int krok = 0; krok < 600; ++krok) {
        const double cf = static_cast<double>(static_cast<int>(los() % 201) - 100) / 100.0;
        switch (los() % 10) {
        case 0: dodaj_wypadkowa(ctx, nazwa(), cf); break;
        case 1: usun_pierwsza_wypadkowa(ctx, nazwa()); break;
        case 2: dodaj_prbd(ctx, static_cast<std::int32_t>(los() % 5), nazwa(), cf); break;
        case 3: usun_prbd_reguly(ctx, static_cast<std::int32_t>(los() % 5)); break;
        case 4: ustal_wartosc(ctx, nazwa(), cf); break;
        case 5: ctx.db.stan_ladowania.wypadkowa_prbd.add_last({nazwa(), cf}); break;
        case 6: ctx.db.stan_ladowania.prbd.remove_first([&](const Prbd&) { return los() % 2 == 0; }); break;
        case 7: ctx.db.stan.zmienna_ustalona.add_first({nazwa(), cf}); break;
        case 9: dodaj_prbd_na_poczatku(ctx, static_cast<std::int32_t>(los() % 5), nazwa(), cf); break;
        case 8:
            if (los() % 20 == 0) {
                kasuj_prbd(ctx);
                ctx.db.stan_ladowania.wypadkowa_prbd.remove_all();
            }
            break;
        }
        zgodne(nazwy, "step " + std::to_string(krok));
        if (HasFailure()) return;
    }
}

}  // namespace
}  // namespace kb
