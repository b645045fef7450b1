/*
 * Numeric conversions in Basic style: rounding to Integer and Long with overflow faults, reading
 * the leading number of a text (decimal or &H/&O), integer division and remainder on rounded
 * operands, and printing numbers with a space for the sign of non-negative values. Every check
 * that fails calls fault rather than returning a value. Conversions to integer first round half to
 * even. ToInt32 is the step through which IntDiv and Mod pass both operands before dividing.
 */
#include "platform/number_rules.h"

#include <QRegularExpression>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>

#include "platform/fault.h"

namespace lanyu {

double BankersRound(double x) {
    // nearbyint rounds half to even in the default rounding mode.
    return std::nearbyint(x);
}

namespace {

int64_t roundChecked(double x, int64_t lo, int64_t hi, const char* type) {
    // NaN is checked first because every comparison with NaN is false and it would pass the range
    // test below.
    if (std::isnan(x)) fault(std::string("overflow converting NaN to ") + type);
    const double r = BankersRound(x);
    // Checked after rounding: ToInt16(32767.5) rounds to 32768 and faults, while ToInt16(-32768.5)
    // rounds to -32768 and passes.
    if (r < static_cast<double>(lo) || r > static_cast<double>(hi))
        fault(std::string("overflow converting to ") + type);
    return static_cast<int64_t>(r);
}

bool isBlank(QChar ch) { return ch == u' ' || ch == u'\t' || ch == u'\n' || ch == u'\r'; }

int digitValue(QChar ch, int base) {
    int v = -1;
    const char16_t u = ch.unicode();
    if (u >= u'0' && u <= u'9') v = u - u'0';
    else if (u >= u'a' && u <= u'f') v = u - u'a' + 10;
    else if (u >= u'A' && u <= u'F') v = u - u'A' + 10;
    // A digit at or above the base is rejected, so '8' ends an &O number.
    return v < base ? v : -1;
}

// &H / &O numbers: small values are Integers, so &HFFFF is -1 and &HFFFFFFFF is -1.
double radixValue(const QString& s, int pos, int base) {
    uint64_t v = 0;
    for (; pos < s.size(); ++pos) {
        const int d = digitValue(s[pos], base);
        if (d < 0) break;
        v = v * base + d;
        // Checked each step so v never exceeds 32 bits before the next multiply.
        if (v > 0xFFFFFFFFull) fault("overflow in LeadingNumber");
    }
    // Values up to 0xFFFF are taken as 16-bit: &H8000 is -32768. Larger ones as 32-bit: &H80000000
    // is -2147483648.
    if (v <= 0xFFFF) return static_cast<int16_t>(static_cast<uint16_t>(v));
    return static_cast<int32_t>(static_cast<uint32_t>(v));
}

QString printed(double x, int digits) {
    if (std::isnan(x) || std::isinf(x)) fault("number cannot be printed");
    // Also catches -0.0, which would otherwise print as "-0".
    if (x == 0) return QStringLiteral("0");
    char buf[64];
    // General format switches to exponent form once the exponent reaches the precision; e.g. 1e20
    // at 15 digits gives "1e+20", shown as "1E+20".
    const auto r = std::to_chars(buf, buf + sizeof buf, x, std::chars_format::general, digits);
    QString s = QString::fromLatin1(buf, r.ptr - buf);
    s.replace(u'e', u'E');
    return s;
}

}  // namespace

int16_t ToInt16(double x) { return static_cast<int16_t>(roundChecked(x, -32768, 32767, "Integer")); }

int32_t ToInt32(double x) {
    return static_cast<int32_t>(roundChecked(x, std::numeric_limits<int32_t>::min(),
                                             std::numeric_limits<int32_t>::max(), "Long"));
}

double LeadingNumber(const QString& in) {
    QString s;
    s.reserve(in.size());
    // All blanks are dropped, not only leading ones, so " 1 2" reads as 12.
    for (QChar ch : in)
        if (!isBlank(ch)) s += ch;

    if (s.size() >= 2 && s[0] == u'&') {
        const QChar kind = s[1].toUpper();
        if (kind == u'H') return radixValue(s, 2, 16);
        if (kind == u'O') return radixValue(s, 2, 8);
        // An & followed by anything but H or O reads as 0; "&H" with no digits also gives 0
        // through radixValue.
        return 0;
    }

    // Collect the longest prefix that forms a number, in plain ASCII.
    std::string num;
    int i = 0;
    auto at = [&](int k) { return k < s.size() ? s[k].unicode() : u'\0'; };
    if (at(i) == u'+' || at(i) == u'-') num += static_cast<char>(at(i++));
    bool digits = false;
    while (at(i) >= u'0' && at(i) <= u'9') { num += static_cast<char>(at(i++)); digits = true; }
    if (at(i) == u'.') {
        num += '.';
        ++i;
        while (at(i) >= u'0' && at(i) <= u'9') { num += static_cast<char>(at(i++)); digits = true; }
    }
    // A sign or a lone "." without digits reads as 0.
    if (!digits) return 0;
    const char16_t e = at(i);
    if (e == u'e' || e == u'E' || e == u'd' || e == u'D') {
        int j = i + 1;
        std::string exp = "e";
        if (at(j) == u'+' || at(j) == u'-') exp += static_cast<char>(at(j++));
        bool expDigits = false;
        while (at(j) >= u'0' && at(j) <= u'9') { exp += static_cast<char>(at(j++)); expDigits = true; }
        // An exponent letter without digits is left out, so "1e" reads as 1 and "2d3" as 2000.
        if (expDigits) num += exp;
    }

    const char* first = num.data();
    // from_chars does not take a leading '+', so it is skipped here.
    if (*first == '+') ++first;
    double v = 0;
    const auto r = std::from_chars(first, num.data() + num.size(), v);
    if (r.ec == std::errc::result_out_of_range) {
        // Too small to hold is zero; too large is an overflow.
        const auto epos = num.find('e');
        // A negative exponent that is out of range is an underflow and gives 0; a positive one
        // faults.
        if (epos != std::string::npos && num[epos + 1] == '-') return 0;
        fault("overflow in LeadingNumber");
    }
    if (r.ec != std::errc()) return 0;
    // "-0" parses to negative zero, which is returned as plain 0.
    return v == 0 ? 0.0 : v;  // no negative zero
}

double NumberFromText(const QString& s) {
    // Only spaces may surround the number here, though LeadingNumber would also drop tabs and line
    // breaks.
    static const QRegularExpression number(QStringLiteral(
        "^ *([+-]?([0-9]+\\.?[0-9]*|\\.[0-9]+)([eEdD][+-]?[0-9]+)?|&[hH][0-9a-fA-F]+|&[oO][0-7]+) *$"));
    if (!number.match(s).hasMatch()) fault("type mismatch: not a number");
    return LeadingNumber(s);
}

int32_t IntDiv(double a, double b) {
    const int32_t x = ToInt32(a), y = ToInt32(b);
    if (y == 0) fault("division by zero");
    // The one quotient that does not fit in Long: -2147483648 / -1.
    if (x == std::numeric_limits<int32_t>::min() && y == -1) fault("overflow in integer division");
    return x / y;
}

int32_t Mod(double a, double b) {
    const int32_t x = ToInt32(a), y = ToInt32(b);
    if (y == 0) fault("division by zero");
    // Any x % -1 is 0, and returning early keeps -2147483648 % -1 from being evaluated.
    if (y == -1) return 0;
    return x % y;
}

QString NumberText(double x) { return printed(x, 15); }
QString NumberText(float x) { return printed(x, 7); }
QString NumberText(int32_t x) { return QString::number(x); }

// Non-negative values get a leading space where a minus sign would stand: 5 gives " 5", -5 gives
// "-5".
QString SignedNumberText(double x) { return x < 0 ? NumberText(x) : u' ' + NumberText(x); }
QString SignedNumberText(float x) { return x < 0 ? NumberText(x) : u' ' + NumberText(x); }
QString SignedNumberText(int32_t x) { return x < 0 ? NumberText(x) : u' ' + NumberText(x); }

QColor ColorFromBgr(uint32_t bbggrr) {
    // The low byte is red and the third byte blue: 0x0000FF is pure red.
    return QColor(bbggrr & 0xFF, (bbggrr >> 8) & 0xFF, (bbggrr >> 16) & 0xFF);
}

}  // namespace lanyu
