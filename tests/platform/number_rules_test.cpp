/*
 * Checks the numeric conversions: rounding to 16- and 32-bit integers half to even, with a
 * RuntimeFault on overflow or NaN. It also covers LeadingNumber's lenient parse of a leading
 * number and NumberFromText's parse of the whole text, integer division and Mod on rounded
 * operands, the text form of doubles and floats, and the mapping from BGR integers to QColor. Each
 * case table is run through the function and compared exactly, with the input streamed into the
 * failure message.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "platform/fault.h"
#include "platform/number_rules.h"

using namespace lanyu;

// Ties go to the even neighbour: 2.5 gives 2 and -2.5 gives -2, while 2.5001 lies past the tie and
// gives 3.
TEST(NumberRules, ToInt16AndToInt32RoundHalfToEven) {
    struct Case { double in; int32_t want; };
    const Case cases[] = {
        {0.5, 0}, {1.5, 2}, {2.5, 2}, {-0.5, 0}, {-1.5, -2}, {-2.5, -2}, {2.4999, 2}, {2.5001, 3},
        {32767.4, 32767}, {-32768.5, -32768}, {0, 0},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(ToInt16(k.in), k.want) << k.in;
        EXPECT_EQ(ToInt32(k.in), k.want) << k.in;
    }
    EXPECT_EQ(ToInt32(2147483647.4), 2147483647);
    // The 32-bit minimum is written as -2147483647 - 1 so that the expected value stays an int
    // expression.
    EXPECT_EQ(ToInt32(-2147483648.0), -2147483647 - 1);
}

TEST(NumberRules, ConversionOverflowFaults) {
    // 32767.5 rounds half to even to 32768, one past the 16-bit maximum, so it faults; NaN and
    // infinity fault too.
    for (double bad : {32767.5, 32768.0, -32768.6, -40000.0, double(NAN), double(INFINITY)})
        EXPECT_THROW(ToInt16(bad), RuntimeFault) << bad;
    for (double bad : {2147483647.5, -2147483648.6, 1e10, double(NAN)})
        EXPECT_THROW(ToInt32(bad), RuntimeFault) << bad;
}

TEST(NumberRules, LeadingNumber) {
    struct Case { const char* in; double want; };
    // Whitespace before and inside the number is skipped ('1 2 3' gives 123), 'D' works as an
    // exponent letter like 'E', an unfinished exponent is dropped ('1e+' gives 1), and an
    // underflowing one gives 0. Per these cases, hex values up to FFFF are read as signed 16-bit
    // ('&HFFFF' is -1, '&H8000' is -32768), larger ones as 32-bit ('&H10000' is 65536). Octal
    // stops at the first non-octal digit ('&O19' reads only the 1).
    const Case cases[] = {
        {"", 0}, {"abc", 0}, {"  42", 42}, {"42abc", 42}, {"-17", -17}, {"+3", 3},
        {"1 2 3", 123}, {"\t1\n5", 15}, {"3.25", 3.25}, {".5", 0.5}, {"-.5", -0.5},
        {"1.2.3", 1.2}, {"1e3", 1000}, {"1E+2x", 100}, {"2.5e-1", 0.25}, {"1D2", 100},
        {"1e", 1}, {"1e+", 1}, {"-", 0}, {"--5", 0}, {".", 0}, {"1e-400", 0},
        {"&H1F", 31}, {"&hff", 255}, {"&HFFFF", -1}, {"&H8000", -32768}, {"&H10000", 65536},
        {"&HFFFFFFFF", -1}, {"&H7FFFFFFF", 2147483647}, {"&O17", 15}, {"&O19", 1}, {"&H", 0},
        {"&X12", 0}, {"12$34$", 12},
    };
    // EXPECT_DOUBLE_EQ allows a few units in the last place, so parsed values such as 0.25 from
    // '2.5e-1' need not match bit for bit.
    for (const auto& k : cases) EXPECT_DOUBLE_EQ(LeadingNumber(QString::fromUtf8(k.in)), k.want) << k.in;
    // Overflow is not clamped: an exponent past the double range, or a hex value wider than 32
    // bits, throws.
    EXPECT_THROW(LeadingNumber("1e400"), RuntimeFault);
    EXPECT_THROW(LeadingNumber("&H100000000"), RuntimeFault);
}

TEST(NumberRules, WholeTextNumbers) {
    struct Case { const char* in; double want; };
    // Unlike LeadingNumber, NumberFromText needs the whole text, apart from outer spaces, to be
    // one number, so '12x', '1 2', a lone '.' or an empty string throws.
    const Case good[] = {{"12", 12}, {" 12 ", 12}, {"-3", -3}, {"+4", 4}, {"2.5", 2.5}, {".5", 0.5},
                         {"5.", 5}, {"1e3", 1000}, {"&H10", 16}, {"&o17", 15}, {"65535", 65535}};
    for (const auto& k : good) EXPECT_DOUBLE_EQ(NumberFromText(k.in), k.want) << k.in;
    for (const char* bad : {"", " ", "x", "12x", "1 2", "--1", "1e", ".", "&H", "&HG", "1.2.3", "$"})
        EXPECT_THROW(NumberFromText(bad), RuntimeFault) << bad;
    // The QString overloads parse first and then round half to even: '2.5' gives 2 and '3.5' gives
    // 4.
    EXPECT_EQ(ToInt16(QString("2.5")), 2);
    EXPECT_EQ(ToInt16(QString("3.5")), 4);
    EXPECT_THROW(ToInt16(QString("32768")), RuntimeFault);
    EXPECT_EQ(ToInt32(QString("65535")), 65535);
}

TEST(NumberRules, IntDivAndMod) {
    struct Case { double a, b; int32_t div, mod; };
    const Case cases[] = {
        {7, 2, 3, 1}, {-7, 2, -3, -1}, {7, -2, -3, 1}, {-7, -2, 3, -1},
        {7.5, 2, 4, 0},   // 7.5 rounds to 8
        {6.5, 2.5, 3, 0}, // 6.5 -> 6, 2.5 -> 2
        {5, 1.5, 2, 1},   // 1.5 -> 2
        {0, 5, 0, 0}, {-2147483647.0 - 1, 1, -2147483647 - 1, 0}, {-2147483647.0 - 1, -1, 0, 0},
    };
    for (const auto& k : cases) {
        // The 32-bit minimum divided by -1 does not fit 32 bits, so only Mod is checked for that
        // case in the loop; IntDiv is checked to throw for it below.
        if (!(k.a == -2147483648.0 && k.b == -1)) {
            EXPECT_EQ(IntDiv(k.a, k.b), k.div) << k.a << " \\ " << k.b;
        }
        EXPECT_EQ(Mod(k.a, k.b), k.mod) << k.a << " Mod " << k.b;
    }
    EXPECT_THROW(IntDiv(1, 0), RuntimeFault);
    // 0.4 rounds to a divisor of 0, so it faults just like a literal zero.
    EXPECT_THROW(IntDiv(1, 0.4), RuntimeFault);  // 0.4 rounds to 0
    EXPECT_THROW(Mod(1, 0), RuntimeFault);
    EXPECT_THROW(IntDiv(-2147483648.0, -1), RuntimeFault);
    // 3e9 does not fit 32 bits after rounding, so the operand itself faults.
    EXPECT_THROW(IntDiv(3e9, 1), RuntimeFault);
}

TEST(NumberRules, TextOfNumbers) {
    struct Case { double in; const char* want; };
    // Doubles show up to 15 significant digits with no trailing zeros. From 1e15 up, and below
    // 0.0001, they switch to E notation with a signed exponent of at least two digits.
    const Case doubles[] = {
        {0, "0"}, {-0.0, "0"}, {0.5, "0.5"}, {-0.5, "-0.5"}, {1, "1"}, {100, "100"}, {1.25, "1.25"},
        {0.1, "0.1"}, {1.0 / 3, "0.333333333333333"}, {123456789012345.0, "123456789012345"},
        {1e15, "1E+15"}, {1e16, "1E+16"}, {1.5e300, "1.5E+300"}, {0.0001, "0.0001"},
        {0.00001, "1E-05"}, {-2.5e-7, "-2.5E-07"},
    };
    for (const auto& k : doubles) EXPECT_EQ(NumberText(k.in), QString::fromLatin1(k.want)) << k.in;

    // Floats show up to 7 significant digits: 12345678 has 8, so it becomes 1.234568E+07.
    const Case singles[] = {
        {0.5, "0.5"}, {0.1, "0.1"}, {0.78125, "0.78125"}, {1.0 / 3, "0.3333333"},
        {1234567, "1234567"}, {12345678, "1.234568E+07"}, {0.7055475, "0.7055475"},
    };
    for (const auto& k : singles)
        EXPECT_EQ(NumberText(static_cast<float>(k.in)), QString::fromLatin1(k.want)) << k.in;

    // SignedNumberText puts a space where the sign of a non-negative number would go.
    EXPECT_EQ(SignedNumberText(5), " 5");
    EXPECT_EQ(SignedNumberText(-5), "-5");
    EXPECT_EQ(SignedNumberText(0.5), " 0.5");
    EXPECT_EQ(NumberText(-12), "-12");
}

TEST(NumberRules, Colours) {
    // The integer holds blue in its high byte and red in its low byte: 0x00123456 gives red 0x56,
    // green 0x34, blue 0x12.
    EXPECT_EQ(ColorFromBgr(0x00FFFF80), QColor(0x80, 0xFF, 0xFF));  // light cyan
    EXPECT_EQ(ColorFromBgr(0x000000FF), QColor(255, 0, 0));
    EXPECT_EQ(ColorFromBgr(0x00FF0000), QColor(0, 0, 255));
    EXPECT_EQ(ColorFromBgr(0x00123456), QColor(0x56, 0x34, 0x12));
}
