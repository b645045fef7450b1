// The number rules of the original language that the client's arithmetic and
// text depend on: conversions round half to even and fault on overflow,
// integer division and Mod round their operands first, and numbers print the
// way the original printed them.
#pragma once

#include <QColor>
#include <QString>
#include <cstdint>

namespace lanyu {

// Round half to even, as every conversion to a whole number does.
double BankersRound(double x);

// Conversion to Integer (16 bits) and Long (32 bits); NaN or out of range faults.
int16_t CInt(double x);
int32_t CLng(double x);

// The leading number of a text: blanks, tabs and line breaks are skipped
// wherever they stand, then an optional sign, digits, one decimal point and an
// exponent (E or D); &H and &O give hexadecimal and octal whole numbers (up to
// four digits as a signed Integer, up to eight as a signed Long). Reading stops
// at the first character that cannot continue the number; no number gives 0.
// A number too large for a Double faults.
double Val(const QString& s);

// A text that must be a number as a whole (blanks around it allowed): decimal
// with optional point and exponent, or &H / &O. Anything else, the empty text
// included, faults; so do the conversions of such a text to Integer and Long.
double CDbl(const QString& s);
inline int16_t CInt(const QString& s) { return CInt(CDbl(s)); }
inline int32_t CLng(const QString& s) { return CLng(CDbl(s)); }

// a \ b: both operands rounded to Long first, then division truncated toward
// zero. Division by zero and -2147483648 \ -1 fault.
int32_t IntDiv(double a, double b);

// a Mod b: both operands rounded to Long first; the result has the sign of a.
// Mod 0 faults.
int32_t Mod(double a, double b);

// A Single or Double as text: 7 or 15 significant digits, no trailing zeros,
// a leading "0" before the point ("0.5"), and exponent form ("1E+16",
// "1.5E-05") when the exponent is below -4 or reaches the digit count.
QString CStr(double x);
QString CStr(float x);
QString CStr(int32_t x);
// Str puts a blank before a number that is not negative.
QString Str(double x);
QString Str(float x);
QString Str(int32_t x);

// A colour given as &HBBGGRR (the high byte is ignored).
QColor VBColor(uint32_t bbggrr);
inline QColor RGB(int r, int g, int b) { return QColor(r & 0xFF, g & 0xFF, b & 0xFF); }

}  // namespace lanyu
