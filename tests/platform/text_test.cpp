// Tests of the text and number primitives: encodings, character helpers, number texts.
// Tables of cases; no files and no locale changes except the one test that checks independence.
#include <gtest/gtest.h>

#include <algorithm>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "platform/cp1250_key.h"
#include "platform/text.h"

namespace {

using text::Encoding;
using text::NumberStatus;

// Every byte from 0 to 255 in order, NUL included.
std::string all_bytes() {
    std::string bytes;
    for (int b = 0; b < 256; ++b) bytes += static_cast<char>(b);
    return bytes;
}

// ---- Encodings ----

TEST(Cp1250, EveryByteRoundTripsThroughUtf8) {
    const std::string bytes = all_bytes();
    // Each byte becomes one code point, so the result has 256 characters; because it is
    // well-formed non-ASCII text, it detects as UTF-8.
    const std::string utf8 = text::cp1250_to_utf8(bytes);
    EXPECT_EQ(text::detect_encoding(utf8), Encoding::Utf8);  // valid UTF-8
    EXPECT_EQ(text::length(utf8), 256u);
    // Both routes back, the direct converter and decode followed by encode, must restore every
    // byte.
    EXPECT_EQ(text::utf8_to_cp1250(utf8), bytes);
    EXPECT_EQ(text::encode(text::decode(bytes, Encoding::Cp1250), Encoding::Cp1250), bytes);
}

TEST(Cp1250, MapsTheLettersAndTheUnassignedBytes) {
    struct Case {
        unsigned char byte;
        const char* utf8;
    };
    // Polish letter pairs and punctuation come first, then bytes 0x81, 0x83, 0x88, 0x90 and 0x98,
    // which map to the C1 control of the same number; each case is checked in both directions.
    const Case cases[] = {
        {0xA5, "Ą"}, {0xB9, "ą"}, {0xC6, "Ć"}, {0xE6, "ć"}, {0xCA, "Ę"}, {0xEA, "ę"},
        {0xA3, "Ł"}, {0xB3, "ł"}, {0xD1, "Ń"}, {0xF1, "ń"}, {0xD3, "Ó"}, {0xF3, "ó"},
        {0x8C, "Ś"}, {0x9C, "ś"}, {0x8F, "Ź"}, {0x9F, "ź"}, {0xAF, "Ż"}, {0xBF, "ż"},
        {0x80, "€"}, {0x96, "–"}, {0x84, "„"}, {0x94, "”"}, {0xA0, "\u00A0"},
        {0x81, "\u0081"}, {0x83, "\u0083"}, {0x88, "\u0088"}, {0x90, "\u0090"}, {0x98, "\u0098"},
    };
    for (const Case& c : cases) {
        const std::string byte(1, static_cast<char>(c.byte));
        EXPECT_EQ(text::cp1250_to_utf8(byte), c.utf8) << std::hex << int{c.byte};
        EXPECT_EQ(text::utf8_to_cp1250(c.utf8), byte) << std::hex << int{c.byte};
    }
}

TEST(Cp1250, CharactersItCannotHoldBecomeQuestionMarks) {
    // Each character that cannot be held gives one question mark, so the three bytes of 中 give
    // only one.
    EXPECT_EQ(text::utf8_to_cp1250("a中b"), "a?b");
    EXPECT_EQ(text::utf8_to_cp1250("x\xFFy"), "x?y");            // a stray byte
    // The whole ó becomes 0xF3, and the lone lead byte after it becomes the question mark.
    EXPECT_EQ(text::utf8_to_cp1250("\xC3\xB3\xC3"), "\xF3?");     // a cut-off sequence
    EXPECT_EQ(text::utf8_to_cp1250("\u0082"), "?");               // a C1 control 0x82 does not hold
}

TEST(Cp1250, FindsTheCharactersItCannotHoldWithTheirLines) {
    struct Case {
        std::string text;
        std::size_t keep;
        std::vector<std::pair<std::string, std::size_t>> first;  // character, line
        std::size_t count;
        Encoding fitting;
    };
    // The long lines make the scan skip runs, yet each newline inside them must still be counted.
    const std::string long_ascii(100, 'x');  // lines counted across runs skipped a word at a time
    // keep caps how many misses are listed in first, while count tallies them all: three Cyrillic
    // letters with keep 2 list two and count 3, and keep 0 lists none. A byte that is no UTF-8 is
    // listed as U+FFFD, and fitting_encoding gives CP1250 for the cases without misses.
    const Case cases[] = {
        {"", 5, {}, 0, Encoding::Cp1250},
        {"żółć ŻÓŁĆ € „cytat” – \u0081\u0098", 5, {}, 0, Encoding::Cp1250},  // the unassigned bytes too
        {"fakt(\"жар\")", 2, {{"ж", 1}, {"а", 1}}, 3, Encoding::Utf8},
        {"a\n" + long_ascii + "\n" + long_ascii + "\nb → c\n→", 5, {{"→", 4}, {"→", 5}}, 2, Encoding::Utf8},
        {"\n\n😀", 1, {{"😀", 3}}, 1, Encoding::Utf8},
        {"a\xFF", 5, {{"\uFFFD", 1}}, 1, Encoding::Utf8},  // a byte that is no UTF-8
        {"жар", 0, {}, 3, Encoding::Utf8},
    };
    for (const Case& c : cases) {
        const text::Cp1250Misses misses = text::cp1250_misses(c.text, c.keep);
        std::vector<std::pair<std::string, std::size_t>> first;
        for (const auto& miss : misses.first) first.emplace_back(miss.character, miss.line);
        EXPECT_EQ(first, c.first) << c.text;
        EXPECT_EQ(misses.count, c.count) << c.text;
        EXPECT_EQ(text::fitting_encoding(c.text), c.fitting) << c.text;
    }
}

TEST(Encoding, DetectsUtf8OnlyWhenValidAndNonAscii) {
    struct Case {
        std::string bytes;
        Encoding expected;
    };
    // Empty and pure ASCII text give CP1250. UTF-8 needs at least one multibyte sequence with
    // every sequence well formed, so truncated, overlong, surrogate and out-of-range forms give
    // CP1250, while a byte-order mark and four-byte sequences pass.
    const Case cases[] = {
        {"", Encoding::Cp1250},
        {"re(1,\"a\")\r\n", Encoding::Cp1250},
        {"zażółć gęślą", Encoding::Utf8},
        {"za\xBF\xF3\xB3\xE6", Encoding::Cp1250},        // "zażółć" in CP1250
        {"\xC5\xBC\xC3", Encoding::Cp1250},              // ends inside a sequence
        {"\xC0\xAF", Encoding::Cp1250},                  // overlong "/"
        {"\xED\xA0\x80", Encoding::Cp1250},              // a surrogate
        {"\xF4\x90\x80\x80", Encoding::Cp1250},          // beyond U+10FFFF
        {"\xEF\xBB\xBFre", Encoding::Utf8},              // byte-order mark
        {"\xF0\x9F\x98\x80", Encoding::Utf8},            // four bytes
    };
    for (const Case& c : cases) EXPECT_EQ(text::detect_encoding(c.bytes), c.expected) << c.bytes;
}

TEST(Cp1250, DecodingIntoABufferReplacesItsText) {
    // The old text is longer than any result, so leftovers would show if the call appended or
    // wrote only a prefix.
    std::string buffer = "a longer text that was there before";
    text::cp1250_to_utf8("\xBF\xF3\xB3w", buffer);
    EXPECT_EQ(buffer, "żółw");
    // An empty input empties the buffer.
    text::cp1250_to_utf8("", buffer);
    EXPECT_EQ(buffer, "");
    text::cp1250_to_utf8(all_bytes(), buffer);
    EXPECT_EQ(buffer, text::cp1250_to_utf8(all_bytes()));
}

TEST(Cp1250, DecodingTakesEveryByteWhateverTheAsciiRunsAroundIt) {
    // Runs of ASCII are decoded a word at a time: a letter after a run of any length, and a run
    // cut short by the end, decode as the bytes one by one.
    const auto byte_by_byte = [](std::string_view bytes) {
        // Decoding one byte at a time never gives a run long enough to be skipped a word at a
        // time.
        std::string out;
        for (char b : bytes) out += text::cp1250_to_utf8(std::string(1, b));
        return out;
    };
    std::string buffer;
    // Runs of 0 to 19 put the non-ASCII bytes at many offsets and leave runs cut short by the end;
    // reusing one buffer also checks that each call replaces its contents.
    for (std::size_t run = 0; run < 20; ++run) {
        const std::string ascii(run, 'r');
        for (const std::string& bytes : {ascii, ascii + "\xB3" + ascii, "\x80" + ascii + "\xB9\xFF" + ascii + "e"}) {
            text::cp1250_to_utf8(bytes, buffer);
            EXPECT_EQ(buffer, byte_by_byte(bytes)) << run;
        }
    }
}

TEST(Encoding, DetectionLooksAtEveryByteOfLongAsciiRuns) {
    // Runs of ASCII are skipped a word at a time: what follows them at any offset still counts.
    for (std::size_t run = 0; run < 20; ++run) {
        const std::string ascii(run, 'a');
        EXPECT_EQ(text::detect_encoding(ascii + "ż" + ascii), Encoding::Utf8) << run;
        EXPECT_EQ(text::detect_encoding(ascii + "\xBF" + ascii), Encoding::Cp1250) << run;
        // A truncated lead byte after a valid letter must still give CP1250, so the tail after the
        // last run is read too.
        EXPECT_EQ(text::detect_encoding(ascii + "ż" + ascii + "\xC5"), Encoding::Cp1250) << run;
        // Pure runs of any length stay CP1250.
        EXPECT_EQ(text::detect_encoding(ascii), Encoding::Cp1250) << run;
    }
}

TEST(Encoding, Utf8DecodeDropsAByteOrderMark) {
    // The three bytes of the mark are dropped, and text without one passes unchanged.
    EXPECT_EQ(text::decode("\xEF\xBB\xBFżaba", Encoding::Utf8), "żaba");
    EXPECT_EQ(text::decode("żaba", Encoding::Utf8), "żaba");
}

// ---- Characters ----

TEST(Characters, CountAndCutByCodePoints) {
    // Ł, ó and ź take two bytes each, d, space and ! one each, and 中 three: 12 bytes hold 7
    // characters.
    const std::string s = "Łódź 中!";
    EXPECT_EQ(text::length(s), 7u);
    EXPECT_EQ(text::length(""), 0u);
    // Start and length count characters; a length past the end is cut there, and a start past the
    // end gives an empty text.
    EXPECT_EQ(text::substring(s, 1, 3), "ódź");
    EXPECT_EQ(text::substring(s, 5), "中!");
    EXPECT_EQ(text::substring(s, 6, 100), "!");
    EXPECT_EQ(text::substring(s, 9, 2), "");
    EXPECT_EQ(text::substring(s, 0, 0), "");
    EXPECT_EQ(text::byte_offset(s, 0), 0u);
    // Character 1 starts after the two bytes of Ł, and character 6, the !, starts after
    // 2+2+1+2+1+3 = 11 bytes; an index past the end gives the size, 12.
    EXPECT_EQ(text::byte_offset(s, 1), 2u);
    EXPECT_EQ(text::byte_offset(s, 6), 11u);
    EXPECT_EQ(text::byte_offset(s, 99), s.size());
    // Characters that start within the first n bytes count, so a partial one counts too, and an n
    // past the end gives 7.
    EXPECT_EQ(text::char_count(s, 4), 2u);  // "Łó"
    EXPECT_EQ(text::char_count(s, 6), 4u);  // "Łódź" cut inside "ź" still counts it
    EXPECT_EQ(text::char_count(s, s.size()), 7u);
    EXPECT_EQ(text::char_count(s, 1000), 7u);
}

TEST(Characters, StrayBytesCountAsOneCharacterEach) {
    // 0xFF and the lone lead byte 0xC5 are one character each and pass through case changes
    // unchanged.
    const std::string s = "a\xFF\xC5z";
    EXPECT_EQ(text::length(s), 4u);
    EXPECT_EQ(text::substring(s, 1, 2), "\xFF\xC5");
    EXPECT_EQ(text::to_upper(s), "A\xFF\xC5Z");
}

TEST(Characters, ChangesCaseOfPolishLetters) {
    EXPECT_EQ(text::to_upper("zażółć gęślą jaźń"), "ZAŻÓŁĆ GĘŚLĄ JAŹŃ");
    EXPECT_EQ(text::to_lower("ZAŻÓŁĆ GĘŚLĄ JAŹŃ"), "zażółć gęślą jaźń");
    EXPECT_EQ(text::to_upper("šťžľŕéüő"), "ŠŤŽĽŔÉÜŐ");
    // ß has no single uppercase letter and stays; the rest are not letters or lie beyond CP1250.
    EXPECT_EQ(text::to_upper("ß×÷€1 中"), "ß×÷€1 中");  // no case, or none CP1250 can hold
    EXPECT_EQ(text::to_lower("ß×÷€1 中"), "ß×÷€1 中");
}

TEST(Characters, CaseChangeRoundTripsForEveryCp1250Letter) {
    int letters = 0;
    for (int b = 0; b < 256; ++b) {
        const std::string one = text::cp1250_to_utf8(std::string(1, static_cast<char>(b)));
        // Each byte decodes to one code point, so front() is that character; non-letters are
        // skipped.
        if (!text::is_letter(text::code_points(one).front())) continue;
        ++letters;
        const std::string upper = text::to_upper(one);
        const std::string lower = text::to_lower(one);
        // The upper and lower forms must map back to each other, ß included, which to_upper leaves
        // as it is.
        EXPECT_EQ(text::to_lower(upper), lower) << one;
        EXPECT_EQ(text::to_upper(lower), upper) << one;
        EXPECT_TRUE(text::equal_ignoring_case(upper, lower)) << one;
    }
    EXPECT_EQ(letters, 52 + 20 + 60 + 1);  // ASCII, Š..Ż pairs, the 0xC0 block without × ÷, ß
}

TEST(Characters, KnowsLetters) {
    // 中 is rejected while é, ß and Š pass, so in these cases only letters that CP1250 holds count.
    for (char32_t c : {U'a', U'Z', U'ą', U'Ą', U'ł', U'Ł', U'ż', U'Ż', U'ź', U'ó', U'é', U'ß', U'Š'}) {
        EXPECT_TRUE(text::is_letter(c)) << static_cast<unsigned>(c);
    }
    for (char32_t c : {U'1', U' ', U'_', U'×', U'÷', U'€', U'§', U'中', char32_t{0xDCFF}}) {
        EXPECT_FALSE(text::is_letter(c)) << static_cast<unsigned>(c);
    }
}

TEST(Characters, ComparesIgnoringCase) {
    // Case folds across Polish letters and ASCII, but diacritics do not, and a length difference
    // or differing stray bytes keep texts unequal.
    EXPECT_TRUE(text::equal_ignoring_case("ŻÓŁW.bqz", "żółw.BQZ"));
    EXPECT_TRUE(text::equal_ignoring_case("", ""));
    EXPECT_FALSE(text::equal_ignoring_case("żółw", "zolw"));
    EXPECT_FALSE(text::equal_ignoring_case("abc", "abcd"));
    EXPECT_FALSE(text::equal_ignoring_case("a\xFF", "a\xFE"));
}

TEST(Characters, OrdersByCp1250Bytes) {
    // UTF-8 byte order would put "ó" (C3 B3) before "ą" (C4 85) and both before "Ś" (C5 9A).
    std::vector<std::string> words = {"ó", "ą", "Z", "a", "Ś", "ab", "", "abc", "Ł", "ż", "中", "B"};
    // Each character sorts by its CP1250 byte: uppercase ASCII before lowercase, then Ś 0x8C, Ł
    // 0xA3, ą 0xB9, ż 0xBF and ó 0xF3. The empty text comes first, and 中, which CP1250 cannot
    // hold, comes last.
    std::sort(words.begin(), words.end(), text::cp1250_less);
    const std::vector<std::string> expected = {"", "B", "Z", "a", "ab", "abc", "Ś", "Ł", "ą", "ż", "ó", "中"};
    EXPECT_EQ(words, expected);
    EXPECT_EQ(text::cp1250_compare("abc", "abc"), 0);
    EXPECT_LT(text::cp1250_compare("Z", "a"), 0);
    EXPECT_LT(text::cp1250_compare("a", "ą"), 0);
    EXPECT_GT(text::cp1250_compare("ą", "z"), 0);
    EXPECT_GT(text::cp1250_compare("ab", "a"), 0);
    // Texts that first differ inside a character, or where one ends inside the other's: the
    // order is that of the whole characters.
    struct Case {
        std::string a, b;
        int sign;
    };
    const Case cases[] = {
        {"gorączka_1", "gorączka_2", -1},
        {"ząb", "zęby", -1},                  // ą (B9) before ę (EA), both lead with C4
        {"Ś", "Ź", -1},                       // 8C before 8F, both lead with C5
        {"źle", "Śnieg", 1},
        {"za\xC4", "zaą", 1},                // a lone lead byte sorts after every CP1250 byte
        {"zaą", "za\xC4", -1},
        {"\x85", "\x85\x85", -1},          // stray continuation bytes are characters too
        {"a\x85", "a\x86", -1},
        {"żółw", "żółw", 0},
        {"", "a", -1},
    };
    for (const Case& c : cases) {
        const int got = text::cp1250_compare(c.a, c.b);
        // Only the sign counts, folded to -1, 0 or 1.
        EXPECT_EQ((got > 0) - (got < 0), c.sign) << c.a << " " << c.b;
        // The same order as the CP1250 bytes of texts that CP1250 holds.
        if (text::detect_encoding(c.a + c.b + "ą") == Encoding::Utf8) {
            const int bytes = text::utf8_to_cp1250(c.a).compare(text::utf8_to_cp1250(c.b));
            EXPECT_EQ((bytes > 0) - (bytes < 0), c.sign) << c.a << " " << c.b;
        }
    }
}

// Sort keys order texts exactly as cp1250_compare does: texts sharing long starts, ending
// inside one another, holding characters beyond CP1250, the last CP1250 byte, stray bytes and
// byte 0, and random texts of a small alphabet.
TEST(Characters, SortKeysOrderAsTheComparison) {
    std::vector<std::string> texts = {"", "a", "ab", "abc", "B", "Z", "ą", "ó", "Ś", "Ł", "ż", "中", "中a", "\xFF",
                                      "˙", "˙a", "˙b", "a\xC4", "aą", "a\x85", "a\x86", "\x01", "a\x01",
                                      "wartość_ciśnienie_0", "wartość_ciśnienie_1", "wartość_ciśnienia",
                                      "wartość_ciśnien", "wartość_ciśnienie_0_długi", "utrata_węchu_nawracający_187",
                                      "utrata_węchu_nawracający_20", "abcdefghijklmnop", "abcdefghijklmnopq",
                                      "abcdefghijklmnoą", "abcdefghijklmno"};
    const std::string alphabet[] = {"a", "b", "ą", "ź", "Z", "中", "\x85", "_"};
    // A fixed seed makes the 300 random texts the same on each run.
    std::uint32_t seed = 12345;
    auto next = [&] { return seed = seed * 1103515245u + 12345u; };
    for (int i = 0; i < 300; ++i) {
        std::string t;
        // Lengths run from 0 to 19. The letter comes from bits 8 and up, because the low bits of a
        // linear congruential generator repeat with a short period.
        for (std::uint32_t n = next() % 20; n > 0; --n) t += alphabet[(next() >> 8) % std::size(alphabet)];
        texts.push_back(t);
    }
    // The length argument keeps the NUL, where a plain literal would end the text.
    texts.push_back(std::string("a\0", 2));
    texts.push_back(std::string("a\0b", 3));
    auto key = [](const std::string& t) {
        std::string k;
        text::append_cp1250_key(t, k);
        return k;
    };
    for (const std::string& a : texts)
        for (const std::string& b : texts) {
            // Every ordered pair, each text with itself included, must get the same sign from
            // comparing the keys as bytes as from cp1250_compare.
            const int by_keys = key(a).compare(key(b));
            const int compared = text::cp1250_compare(a, b);
            EXPECT_EQ((by_keys > 0) - (by_keys < 0), (compared > 0) - (compared < 0)) << a << " | " << b;
        }
}

// ---- Real to text ----

TEST(RealToText, WritesTheGeneralTenDigitForm) {
    struct Case {
        double value;
        const char* expected;
    };
    // Ten significant digits are kept and trailing zeros dropped. The form is positional from
    // 0.0001 up to ten digits before the point, and otherwise uses an uppercase E with a sign and
    // at least two exponent digits. Negative zero prints 0, and NaN and the infinities print in
    // uppercase.
    const Case cases[] = {
        {1.0, "1"},
        {0.5, "0.5"},
        {-0.25, "-0.25"},
        {100.0, "100"},
        {2.0 / 3.0, "0.6666666667"},
        {-2.0 / 3.0, "-0.6666666667"},
        {0.0001, "0.0001"},
        {0.00001, "1E-05"},
        {0.00012345, "0.00012345"},
        {1.5e10, "1.5E+10"},
        {1e10, "1E+10"},
        {9999999999.0, "9999999999"},
        {9999999999.7, "1E+10"},  // ten digits round it up to eleven before the point
        {1234567890.4, "1234567890"},
        {123456789012.0, "1.23456789E+11"},
        {1e15, "1E+15"},
        {1e100, "1E+100"},
        {-1.5e-7, "-1.5E-07"},
        {1.5e-7, "1.5E-07"},
        {1e-100, "1E-100"},
        {0.000099999999999, "0.0001"},  // rounds into positional notation
        {0.3, "0.3"},
        {0.1 + 0.2, "0.3"},
        {12.5, "12.5"},
        {0.0, "0"},
        {-0.0, "0"},
        {std::numeric_limits<double>::max(), "1.797693135E+308"},
        {std::numeric_limits<double>::denorm_min(), "4.940656458E-324"},
        {std::numeric_limits<double>::quiet_NaN(), "NAN"},
        {std::numeric_limits<double>::infinity(), "INF"},
        {-std::numeric_limits<double>::infinity(), "-INF"},
    };
    for (const Case& c : cases) EXPECT_EQ(text::real_to_text(c.value), c.expected) << c.expected;
}

TEST(RealToText, IgnoresADecimalCommaLocale) {
    // The name is copied because the text setlocale returns may be overwritten by the next call.
    const std::string saved = std::setlocale(LC_NUMERIC, nullptr);
    const char* comma_locales[] = {"pl_PL.UTF-8", "pl_PL.utf8", "de_DE.UTF-8", "de_DE.utf8"};
    const char* used = nullptr;
    for (const char* name : comma_locales) {
        if (std::setlocale(LC_NUMERIC, name)) {
            used = name;
            break;
        }
    }
    // If none of these locales is installed, every setlocale call failed and the locale is
    // unchanged.
    if (!used) GTEST_SKIP() << "no locale with a decimal comma installed";
    const std::string written = text::real_to_text(0.5);
    const auto read = text::text_to_real("0.5");
    // Both results come from the comma locale, which is undone before any check so later tests
    // keep the saved one.
    std::setlocale(LC_NUMERIC, saved.c_str());
    EXPECT_EQ(written, "0.5");
    EXPECT_EQ(read, 0.5);
}

TEST(IntToText, WritesDecimal) {
    EXPECT_EQ(text::int_to_text(0), "0");
    EXPECT_EQ(text::int_to_text(-42), "-42");
    EXPECT_EQ(text::int_to_text(2147483647), "2147483647");
}

// ---- Fact-file numbers ----

TEST(ReadFactInt, ReadsTheFieldGrammar) {
    struct Case {
        const char* input;
        NumberStatus status;
        std::int32_t value;
        std::size_t consumed;
    };
    // 0x and 0o in either case select hexadecimal and octal, while a plain leading 0 stays
    // decimal: 010 reads 10. Reading stops at the first byte that is no digit of the base, and
    // consumed counts sign and prefix too: 0o78 reads 7 from 3 bytes. Only - is a sign, and a
    // prefix without digits is NoDigit. The range is ±2147483647, so -2147483648 is OutOfRange.
    // Leading zeros never overflow, and any failure gives value and consumed 0.
    const Case cases[] = {
        {"0x1F", NumberStatus::Ok, 31, 4},
        {"0X1f)", NumberStatus::Ok, 31, 4},
        {"0o17", NumberStatus::Ok, 15, 4},
        {"0O17,", NumberStatus::Ok, 15, 4},
        {"-0x10", NumberStatus::Ok, -16, 5},
        {"010", NumberStatus::Ok, 10, 3},
        {"0", NumberStatus::Ok, 0, 1},
        {"-0", NumberStatus::Ok, 0, 2},
        {"12abc", NumberStatus::Ok, 12, 2},
        {"0o78", NumberStatus::Ok, 7, 3},
        {"2147483647", NumberStatus::Ok, 2147483647, 10},
        {"-2147483647", NumberStatus::Ok, -2147483647, 11},
        {"0x7FFFFFFF", NumberStatus::Ok, 2147483647, 10},
        {"00000000000000000001", NumberStatus::Ok, 1, 20},
        {"+5", NumberStatus::NoDigit, 0, 0},
        {"-", NumberStatus::NoDigit, 0, 0},
        {"", NumberStatus::NoDigit, 0, 0},
        {" 5", NumberStatus::NoDigit, 0, 0},
        {"- 5", NumberStatus::NoDigit, 0, 0},
        {"0x", NumberStatus::NoDigit, 0, 0},
        {"0xg", NumberStatus::NoDigit, 0, 0},
        {"0o8", NumberStatus::NoDigit, 0, 0},
        {"x1", NumberStatus::NoDigit, 0, 0},
        {"2147483648", NumberStatus::OutOfRange, 0, 0},
        {"-2147483648", NumberStatus::OutOfRange, 0, 0},
        {"0x80000000", NumberStatus::OutOfRange, 0, 0},
        {"0o20000000000", NumberStatus::OutOfRange, 0, 0},
        {"99999999999999999999999999", NumberStatus::OutOfRange, 0, 0},
    };
    for (const Case& c : cases) {
        const text::IntRead read = text::read_fact_int(c.input);
        EXPECT_EQ(read.status, c.status) << c.input;
        EXPECT_EQ(read.value, c.value) << c.input;
        EXPECT_EQ(read.consumed, c.consumed) << c.input;
    }
}

TEST(ReadFactReal, ReadsTheFieldGrammar) {
    struct Case {
        const char* input;
        NumberStatus status;
        double value;
        std::size_t consumed;
    };
    // Unlike integers, + is a sign here, and digits may stand on either side of the point. An e or
    // E is consumed with its sign even without digits: 1E+) takes 3 bytes. A second point ends the
    // number. A zero mantissa stays 0 whatever its exponent, overflow is OutOfRange and NAN is not
    // read.
    const Case cases[] = {
        {"1", NumberStatus::Ok, 1.0, 1},
        {".5", NumberStatus::Ok, 0.5, 2},
        {"5.", NumberStatus::Ok, 5.0, 2},
        {"1e3", NumberStatus::Ok, 1000.0, 3},
        {"1e-3)", NumberStatus::Ok, 0.001, 4},
        {"2.5E+2", NumberStatus::Ok, 250.0, 6},
        {"-0.25,", NumberStatus::Ok, -0.25, 5},
        {"+1", NumberStatus::Ok, 1.0, 2},
        {"1e", NumberStatus::Ok, 1.0, 2},     // an exponent without digits is exponent 0
        {"1E+)", NumberStatus::Ok, 1.0, 3},
        {"1.5.2", NumberStatus::Ok, 1.5, 3},
        {"1e-400", NumberStatus::Ok, 0.0, 6},  // too small for a double: zero
        {"0e999999999999999", NumberStatus::Ok, 0.0, 17},
        {".", NumberStatus::NoDigit, 0, 0},
        {"-", NumberStatus::NoDigit, 0, 0},
        {"-.", NumberStatus::NoDigit, 0, 0},
        {"", NumberStatus::NoDigit, 0, 0},
        {"e5", NumberStatus::NoDigit, 0, 0},
        {" 1", NumberStatus::NoDigit, 0, 0},
        {"NAN", NumberStatus::NoDigit, 0, 0},
        {"1e999", NumberStatus::OutOfRange, 0, 0},
        {"-1e309", NumberStatus::OutOfRange, 0, 0},
        {"1e99999999999999999999999", NumberStatus::OutOfRange, 0, 0},
    };
    for (const Case& c : cases) {
        const text::RealRead read = text::read_fact_real(c.input);
        EXPECT_EQ(read.status, c.status) << c.input;
        EXPECT_EQ(read.value, c.value) << c.input;
        EXPECT_EQ(read.consumed, c.consumed) << c.input;
    }
}

// ---- Text to number ----

TEST(TextToReal, AcceptsNumbersWithBlanksAround) {
    struct Case {
        const char* input;
        double value;
    };
    // Spaces may surround the number, and an exponent may lack digits, even before a trailing
    // space. A digit run longer than a double holds is rounded to the nearest double.
    const Case cases[] = {
        {"1", 1.0},         {"  0.5  ", 0.5},   {"-0.25", -0.25}, {"+.5", 0.5},
        {"5.", 5.0},        {"1e3", 1000.0},    {"1E-2", 0.01},   {"2.5e+2", 250.0},
        {"1e", 1.0},        {"1e+", 1.0},       {"3E- ", 3.0},    {"0.8", 0.8},
        {"-0", -0.0},       {"007", 7.0},       {"1e-400", 0.0},  {"123456789012345678901234567890", 1.2345678901234568e29},
    };
    for (const Case& c : cases) {
        const auto value = text::text_to_real(c.input);
        ASSERT_TRUE(value.has_value()) << c.input;
        EXPECT_EQ(*value, c.value) << c.input;
    }
}

TEST(TextToReal, ReadsNanAndInfinityInAnyCase) {
    // Any letter case, a sign and surrounding spaces are accepted; INFINITY is rejected below.
    for (const char* input : {"NAN", "nan", " -NaN ", "+nAn"}) {
        const auto value = text::text_to_real(input);
        ASSERT_TRUE(value.has_value()) << input;
        EXPECT_TRUE(std::isnan(*value)) << input;
    }
    EXPECT_EQ(text::text_to_real("INF"), std::numeric_limits<double>::infinity());
    EXPECT_EQ(text::text_to_real(" inf "), std::numeric_limits<double>::infinity());
    EXPECT_EQ(text::text_to_real("-Inf"), -std::numeric_limits<double>::infinity());
}

TEST(TextToReal, RejectsEverythingElse) {
    // The whole text must be one number: commas, tabs, inner spaces, a space after the sign,
    // trailing letters, a second point, overflow and non-ASCII digits all fail.
    for (const char* input : {"", "   ", ".", "-", "+", "0,5", "1.2.3", "\t1", "1\t", "1 2", "- 1",
                              "- INF", "1x", "x1", "e5", ".e5", "INFINITY", "NA N", "1e5.0", "--1",
                              "1e999", "-1e400", "١"}) {
        EXPECT_FALSE(text::text_to_real(input).has_value()) << input;
    }
}

TEST(TextToInt, ReadsAWholeTextInTheInt32Range) {
    EXPECT_EQ(text::text_to_int("42"), 42);
    EXPECT_EQ(text::text_to_int("  -7 "), -7);
    EXPECT_EQ(text::text_to_int("+3"), 3);
    EXPECT_EQ(text::text_to_int("2147483647"), 2147483647);
    // The minimum is accepted here, though read_fact_int refuses it.
    EXPECT_EQ(text::text_to_int("-2147483648"), std::numeric_limits<std::int32_t>::min());
    // Blank texts, points, exponents, hex prefixes and overflow are refused.
    for (const char* input : {"", " ", "-", "2147483648", "-2147483649", "1.0", "1e3", "0x10", "9999999999999999999999"}) {
        EXPECT_FALSE(text::text_to_int(input).has_value()) << input;
    }
}

// ---- Rounding ----

TEST(Rounding, RoundToIntTakesHalvesAwayFromZero) {
    struct Case {
        double value;
        std::optional<std::int32_t> expected;
    };
    // Halves go away from zero. 0.49999999999999994 and 1.4999999999999998 lie just below a half
    // and round down. A result beyond int32, as when 2147483647.5 rounds to 2147483648, gives
    // nullopt, as do infinity and NaN.
    const Case cases[] = {
        {0.5, 1},
        {-0.5, -1},
        {2.5, 3},
        {-2.5, -3},
        {0.49999999999999994, 0},
        {1.4999999999999998, 1},
        {2147483647.0, 2147483647},
        {2147483647.4, 2147483647},
        {2147483647.5, std::nullopt},
        {-2147483648.0, std::numeric_limits<std::int32_t>::min()},
        {-2147483648.5, std::nullopt},
        {1e20, std::nullopt},
        {std::numeric_limits<double>::infinity(), std::nullopt},
        {std::numeric_limits<double>::quiet_NaN(), std::nullopt},
    };
    for (const Case& c : cases) EXPECT_EQ(text::round_to_int(c.value), c.expected) << c.value;
}

TEST(Rounding, RoundHalfUpTakesHalvesTowardsPlusInfinity) {
    struct Case {
        double value;
        double expected;
    };
    // -0.5 going to 0 and -2.5 going to -2 show that halves move towards plus infinity; 1e300, too
    // large to have a fraction, comes back unchanged.
    const Case cases[] = {
        {0.5, 1.0},
        {-0.5, 0.0},
        {2.5, 3.0},
        {-2.5, -2.0},
        {-2.6, -3.0},
        {0.49999999999999994, 0.0},  // floor(x + 0.5) would give 1
        {-0.49999999999999994, 0.0},
        {4503599627370497.0, 4503599627370497.0},  // 2^52 + 1: x + 0.5 would round to 2^52 + 2
        {1e300, 1e300},
        {7.0, 7.0},
    };
    for (const Case& c : cases) EXPECT_EQ(text::round_half_up(c.value), c.expected) << c.value;
    // NaN passes through, and minus infinity stays minus infinity.
    EXPECT_TRUE(std::isnan(text::round_half_up(std::numeric_limits<double>::quiet_NaN())));
    EXPECT_EQ(text::round_half_up(-std::numeric_limits<double>::infinity()),
              -std::numeric_limits<double>::infinity());
}

}  // namespace
