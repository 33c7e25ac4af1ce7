// The group writer of ASCII DXF files: every group two lines (the code, then the value), CR LF
// line ends, reals locale-free with exactly three decimals, handles in upper-case hexadecimal.
// Text is collected as UTF-8 and turned into Windows-1252 once, when the file is written.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

// A real rounded to 7 significant digits, then with exactly 3 decimals and "."; never an
// exponent, and a negative zero as "0.000".
std::string DxfReal(double AValue);
// Upper-case hexadecimal without leading zeros.
std::string DxfHandle(std::uint32_t AValue);
// A value that must stay on one line: each line break becomes a blank.
std::string DxfSingleLine(std::string_view AText);
// An MTEXT text after its font header: line breaks as "\P", and "\", "{" and "}" escaped, as
// the reader takes them for formatting codes otherwise.
std::string DxfMTextContent(std::string_view AText);

class TDxfOutput {
 public:
  void Group(std::int32_t ACode, std::string_view AValue);
  void Int(std::int32_t ACode, std::int64_t AValue);
  void Real(std::int32_t ACode, double AValue);
  void Handle(std::int32_t ACode, std::uint32_t AValue);
  // DXF_WritePoint2D / 3D: the codes ACode, ACode + 10 (and ACode + 20).
  void Point2D(std::int32_t ACode, double AX, double AY);
  void Point3D(std::int32_t ACode, double AX, double AY, double AZ);

  const std::string& Text() const { return FText; }
  // The file's bytes: characters that Windows-1252 lacks become "?".
  std::string AnsiBytes() const;

 private:
  void Code(std::int32_t ACode);
  std::string FText;
};

}  // namespace varnik
