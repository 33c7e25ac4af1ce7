// DXF group values: the number forms the file takes whatever the process locale.
#include "graphics/styles/DxfOutput.h"

#include <charconv>
#include <cmath>
#include <cstdlib>

#include "core/text/CodePage.h"

namespace varnik {

std::string DxfReal(double AValue) {
  // NaN and the infinities have no digits to write, so they become 0.
  if (!std::isfinite(AValue)) AValue = 0;
  char buffer[64];
  // Seven significant digits first, as the format asks; fixed notation then for any size.
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, AValue, std::chars_format::scientific, 6);
  double rounded = AValue;
  std::from_chars(buffer, end, rounded);
  // The second rounding starts from the seven-digit value: 1234567.891 gives "1234568.000" and
  // 12.3456789 gives "12.346".
  auto [fixedEnd, fixedError] = std::to_chars(buffer, buffer + sizeof buffer, rounded, std::chars_format::fixed, 3);
  std::string text(buffer, fixedError == std::errc() ? fixedEnd : buffer);
  // Small negative values such as -0.0002 also round to this text.
  if (text == "-0.000") text = "0.000";
  return text;
}

std::string DxfHandle(std::uint32_t AValue) {
  char buffer[16];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, AValue, 16);
  std::string text(buffer, end);
  // std::to_chars writes hexadecimal letters in lower case: 255 arrives as "ff" and leaves as
  // "FF".
  for (char& c : text)
    if (c >= 'a' && c <= 'f') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

std::string DxfSingleLine(std::string_view AText) {
  std::string text;
  text.reserve(AText.size());
  for (std::size_t i = 0; i < AText.size(); ++i) {
    const char c = AText[i];
    // Only the CR is skipped; the LF after it adds the blank, so a CR LF pair gives one blank and
    // a lone CR its own.
    if (c == '\r' && i + 1 < AText.size() && AText[i + 1] == '\n') continue;  // CR LF is one break
    text += c == '\r' || c == '\n' ? ' ' : c;
  }
  return text;
}

std::string DxfMTextContent(std::string_view AText) {
  std::string text;
  text.reserve(AText.size() + 8);
  for (std::size_t i = 0; i < AText.size(); ++i) {
    // The characters tested are ASCII, which never occur inside a multi-byte UTF-8 character, so
    // going byte by byte cannot split one.
    const char c = AText[i];
    switch (c) {
      case '\r':
        // Steps over the LF, so the pair gives a single "\P".
        if (i + 1 < AText.size() && AText[i + 1] == '\n') ++i;
        [[fallthrough]];
      case '\n':
        text += "\\P";
        break;
      case '\\':
      case '{':
      case '}':
        text += '\\';
        text += c;
        break;
      default:
        text += c;
    }
  }
  return text;
}

// Writes only the first line of a group. A value line must follow at once, or every later code and
// value would change places.
void TDxfOutput::Code(std::int32_t ACode) {
  char buffer[16];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, ACode);
  FText.append(buffer, end);
  FText += "\r\n";
}

// The value goes out unchanged, and a line break in it would shift the following groups; such text
// belongs through DxfSingleLine first.
void TDxfOutput::Group(std::int32_t ACode, std::string_view AValue) {
  Code(ACode);
  FText += AValue;
  FText += "\r\n";
}

void TDxfOutput::Int(std::int32_t ACode, std::int64_t AValue) {
  Code(ACode);
  char buffer[24];
  auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, AValue);
  FText.append(buffer, end);
  FText += "\r\n";
}

void TDxfOutput::Real(std::int32_t ACode, double AValue) { Group(ACode, DxfReal(AValue)); }

void TDxfOutput::Handle(std::int32_t ACode, std::uint32_t AValue) { Group(ACode, DxfHandle(AValue)); }

// Code 10 puts X under 10 and Y under 20; Point3D adds Z under 30.
void TDxfOutput::Point2D(std::int32_t ACode, double AX, double AY) {
  Real(ACode, AX);
  Real(ACode + 10, AY);
}

void TDxfOutput::Point3D(std::int32_t ACode, double AX, double AY, double AZ) {
  Point2D(ACode, AX, AY);
  Real(ACode + 20, AZ);
}

// Converts a copy, so FText stays UTF-8 and groups can still be added afterwards.
std::string TDxfOutput::AnsiBytes() const { return WideToAnsi(FText, kSystemAnsiCodePage); }

}  // namespace varnik
