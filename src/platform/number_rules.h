// The number rules that the client's arithmetic and text depend on:
// conversions round half to even and fault on overflow, integer division and
// Mod round their operands first, and numbers print with 7 (single) or 15
// (double) significant digits.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

namespace lanyu {

// Round half to even, as every conversion to a whole number does.
double BankersRound(double x);

// Conversion to Integer (16 bits) and Long (32 bits); NaN or out of range faults.
int16_t ToInt16(double x);
int32_t ToInt32(double x);

// The leading number of a text: blanks, tabs and line breaks are skipped
// wherever they stand, then an optional sign, digits, one decimal point and an
// exponent (E or D); &H and &O give hexadecimal and octal whole numbers (up to
// four digits as a signed Integer, up to eight as a signed Long). Reading stops
// at the first character that cannot continue the number; no number gives 0.
// A number too large for a Double faults.
double LeadingNumber(const QString& s);

// A text that must be a number as a whole (blanks around it allowed): decimal
// with optional point and exponent, or &H / &O. Anything else, the empty text
// included, faults; so do the conversions of such a text to Integer and Long.
double NumberFromText(const QString& s);
inline int16_t ToInt16(const QString& s) { return ToInt16(NumberFromText(s)); }
inline int32_t ToInt32(const QString& s) { return ToInt32(NumberFromText(s)); }

// a \ b: both operands rounded to Long first, then division truncated toward
// zero. Division by zero and -2147483648 \ -1 fault.
int32_t IntDiv(double a, double b);

// a Mod b: both operands rounded to Long first; the result has the sign of a.
// Mod 0 faults.
int32_t Mod(double a, double b);

// A Single or Double as text: 7 or 15 significant digits, no trailing zeros,
// a leading "0" before the point ("0.5"), and exponent form ("1E+16",
// "1.5E-05") when the exponent is below -4 or reaches the digit count.
QString NumberText(double x);
QString NumberText(float x);
QString NumberText(int32_t x);
// SignedNumberText puts a blank before a number that is not negative.
QString SignedNumberText(double x);
QString SignedNumberText(float x);
QString SignedNumberText(int32_t x);

// A colour given as &HBBGGRR (the high byte is ignored).
QColor ColorFromBgr(uint32_t bbggrr);
inline QColor RGB(int r, int g, int b) { return QColor(r & 0xFF, g & 0xFF, b & 0xFF); }

}  // namespace lanyu
