// The text of a cycle's path: whole while short, cut to its first and last twenty steps with the
// count of those left out when long, so that a cycle of any length gives a line a person reads.
#include <gtest/gtest.h>

#include "inference/droga_cyklu.h"

namespace inference {
namespace {

std::vector<std::string> nazwy(std::size_t ile)
{
    std::vector<std::string> out;
    for (std::size_t i = 0; i < ile; ++i) out.push_back("n" + std::to_string(i));
    return out;
}

TEST(DrogaCyklu, ShortPathsWholeLongOnesByTheirEnds)
{
    EXPECT_EQ(droga_cyklu({"a"}, 0), "a -> a");
    EXPECT_EQ(droga_cyklu({"x", "a", "b"}, 1), "a -> b -> a");
    // 39 names and the first again: forty steps, all named.
    const std::string czterdziesci = droga_cyklu(nazwy(39), 0);
    EXPECT_EQ(czterdziesci.find("pominiętych"), std::string::npos);
    EXPECT_TRUE(czterdziesci.ends_with("n37 -> n38 -> n0"));
    // One more: one step left out, twenty named on each side.
    std::string oczekiwana;
    for (int i = 0; i < 20; ++i) oczekiwana += "n" + std::to_string(i) + " -> ";
    oczekiwana += "… (pominiętych ogniw: 1)";
    for (int i = 21; i < 40; ++i) oczekiwana += " -> n" + std::to_string(i);
    EXPECT_EQ(droga_cyklu(nazwy(40), 0), oczekiwana + " -> n0");
}

TEST(DrogaCyklu, ACycleOfAHundredThousandNamesGivesAShortLine)
{
    const std::string droga = droga_cyklu(nazwy(100000), 0);
    EXPECT_LT(droga.size(), 800u);
    EXPECT_TRUE(droga.starts_with("n0 -> n1 -> ")) << droga;
    EXPECT_NE(droga.find("n19 -> … (pominiętych ogniw: 99961) -> n99981 -> "), std::string::npos) << droga;
    EXPECT_TRUE(droga.ends_with("n99999 -> n0")) << droga;
}

}  // namespace
}  // namespace inference
