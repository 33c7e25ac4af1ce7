// Decimal digits of doubles for shown numbers: rounding ties away from zero, decided on the
// exact binary value (2.675 is 2.67499... and rounds down). Used by the number texts and
// the message formatter, which differ only in how they lay the digits out.
#pragma once

#include <string>

namespace varnik {

// x = D1.D2D3... * 10^Exponent. Zero has only "0" digits, exponent 0 and no sign.
struct DecimalDigits {
  bool Negative = false;
  std::string Digits;
  int Exponent = 0;
};

// "NAN", "INF" or "-INF" for a value that is not finite.
std::string NonFiniteText(double x);

// Finite x with `decimals` (0..18) decimals in point form, ties away from zero; "-" only on
// a text that is not all zeros.
std::string FixedDigits(double x, int decimals);

// Finite x rounded to `significant` (1..18) digits, ties away from zero; the digits are
// exactly that many, and a carry out of the first one moves the exponent (9.96 -> 1.0E1).
// A value that is not finite comes back unchanged: Digits "NAN" or "INF", the sign of an
// infinity, exponent 0.
DecimalDigits RoundSignificant(double x, int significant);

// Sign, first digit, "." and the further digits when there are any, then "E" and the
// exponent with at least minExponentDigits digits; alwaysSign writes "E+" before an
// exponent that is not negative.
std::string ScientificText(const DecimalDigits& d, bool alwaysSign, int minExponentDigits);

// General style: x rounded to `significant` digits without trailing zeros, in plain digits
// while 0.00001 <= |x| < 10^significant (after rounding) and otherwise as ScientificText
// without "+"; "0" for zero and NonFiniteText for a value that is not finite.
std::string GeneralText(double x, int significant, int minExponentDigits);

}  // namespace varnik
