// TVarValue conversions: the variant rules between numbers, booleans and texts.
#include "core/model/Variant.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MathFunctions.h"

namespace varnik {

namespace {

std::string CastMessage(const char* kind, TVarType from, TVarType to) {
  return std::string(kind) + " variant of type (" + VarTypeName(from) + ") into type (" +
         VarTypeName(to) + ")";
}

// A text as an integer: optional sign and decimal digits, blanks around ignored.
template <typename T>
bool ParseIntegerText(std::string_view text, T& value, bool& outOfRange) {
  outOfRange = false;
  if (!text.empty() && text.front() == '+') {
    text.remove_prefix(1);
    if (!text.empty() && text.front() == '-') return false;
  }
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (end != text.data() + text.size() || text.empty()) return false;
  if (ec == std::errc::result_out_of_range) outOfRange = true;
  return ec == std::errc() || outOfRange;
}

// A text as a floating-point number in the shown form: the locale's decimal separator or ".".
bool ParseFloatText(std::string_view text, double& value) {
  const std::string separator = CharToUtf8(CurrentLocaleSettings().DecimalSeparator);
  // The tolerant reader takes "," for "."; where "," is not the decimal separator it is a
  // thousands separator or garbage, and "1,000" must not read as 1.
  if (separator != "," && text.find(',') != std::string_view::npos) return false;
  std::string pointForm;
  pointForm.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    if (separator != "." && text.substr(i, separator.size()) == separator) {
      pointForm += '.';
      i += separator.size();
    } else {
      pointForm += text[i++];
    }
  }
  bool ok = false;
  value = TextToFloatNaNOk(pointForm, ok);
  return ok;
}

}  // namespace

const char* VarTypeName(TVarType type) {
  switch (type) {
    case TVarType::Empty: return "Empty";
    case TVarType::Null: return "Null";
    case TVarType::ShortInt: return "ShortInt";
    case TVarType::Byte: return "Byte";
    case TVarType::SmallInt: return "SmallInt";
    case TVarType::Word: return "Word";
    case TVarType::Integer: return "Integer";
    case TVarType::LongWord: return "LongWord";
    case TVarType::Int64: return "Int64";
    case TVarType::UInt64: return "UInt64";
    case TVarType::Double: return "Double";
    case TVarType::Date: return "Date";
    case TVarType::Boolean: return "Boolean";
    case TVarType::String: return "String";
  }
  return "Unknown";
}

EVariantTypeCastError::EVariantTypeCastError(TVarType from, TVarType to)
    : EVariantError(CastMessage("Could not convert", from, to)) {}

EVariantOverflowError::EVariantOverflowError(TVarType from, TVarType to)
    : EVariantError(CastMessage("Overflow while converting", from, to)) {}

TVarValue TVarValue::Null() {
  TVarValue v;
  v.FType = TVarType::Null;
  return v;
}

TVarValue TVarValue::FromDate(double days) {
  TVarValue v(days);
  v.FType = TVarType::Date;
  return v;
}

template <typename T>
T TVarValue::ConvertToInteger(TVarType target) const {
  const auto fromDouble = [&](double x) -> T {
    if (std::isnan(x)) throw EVariantOverflowError(FType, target);
    const double r = RoundHalfEven(x);
    // Both limits are powers of two, exact in a double.
    const double lowest = static_cast<double>(std::numeric_limits<T>::min());
    const double beyond = std::ldexp(1.0, std::numeric_limits<T>::digits);
    if (!(r >= lowest && r < beyond)) throw EVariantOverflowError(FType, target);
    return static_cast<T>(r);
  };
  switch (FType) {
    case TVarType::Empty: return 0;
    case TVarType::Null: throw EVariantTypeCastError(FType, target);
    case TVarType::ShortInt:
    case TVarType::Byte:
    case TVarType::SmallInt:
    case TVarType::Word:
    case TVarType::Integer:
    case TVarType::LongWord:
    case TVarType::Int64: {
      const std::int64_t v = std::get<std::int64_t>(FValue);
      if (!std::in_range<T>(v)) throw EVariantOverflowError(FType, target);
      return static_cast<T>(v);
    }
    case TVarType::UInt64: {
      const std::uint64_t v = std::get<std::uint64_t>(FValue);
      if (!std::in_range<T>(v)) throw EVariantOverflowError(FType, target);
      return static_cast<T>(v);
    }
    case TVarType::Double:
    case TVarType::Date: return fromDouble(std::get<double>(FValue));
    case TVarType::Boolean: return std::get<bool>(FValue) ? 1 : 0;
    case TVarType::String: {
      const std::string text = Trim(std::get<std::string>(FValue));
      T value = 0;
      bool outOfRange = false;
      if (ParseIntegerText(text, value, outOfRange)) {
        if (outOfRange) throw EVariantOverflowError(FType, target);
        return value;
      }
      double x = 0;
      if (!ParseFloatText(text, x)) throw EVariantTypeCastError(FType, target);
      return fromDouble(x);
    }
  }
  throw EVariantTypeCastError(FType, target);
}

std::int32_t TVarValue::AsInt32() const { return ConvertToInteger<std::int32_t>(TVarType::Integer); }
std::int64_t TVarValue::AsInt64() const { return ConvertToInteger<std::int64_t>(TVarType::Int64); }
std::uint64_t TVarValue::AsUInt64() const {
  return ConvertToInteger<std::uint64_t>(TVarType::UInt64);
}

double TVarValue::AsDouble() const {
  switch (FType) {
    case TVarType::Empty: return 0.0;
    case TVarType::Null: break;
    case TVarType::ShortInt:
    case TVarType::Byte:
    case TVarType::SmallInt:
    case TVarType::Word:
    case TVarType::Integer:
    case TVarType::LongWord:
    case TVarType::Int64: return static_cast<double>(std::get<std::int64_t>(FValue));
    case TVarType::UInt64: return static_cast<double>(std::get<std::uint64_t>(FValue));
    case TVarType::Double:
    case TVarType::Date: return std::get<double>(FValue);
    case TVarType::Boolean: return std::get<bool>(FValue) ? 1.0 : 0.0;
    case TVarType::String: {
      double x = 0;
      if (ParseFloatText(std::get<std::string>(FValue), x)) return x;
      break;
    }
  }
  throw EVariantTypeCastError(FType, TVarType::Double);
}

bool TVarValue::AsBoolean() const {
  switch (FType) {
    case TVarType::Empty: return false;
    case TVarType::Null: break;
    case TVarType::ShortInt:
    case TVarType::Byte:
    case TVarType::SmallInt:
    case TVarType::Word:
    case TVarType::Integer:
    case TVarType::LongWord:
    case TVarType::Int64: return std::get<std::int64_t>(FValue) != 0;
    case TVarType::UInt64: return std::get<std::uint64_t>(FValue) != 0;
    case TVarType::Double:
    case TVarType::Date: return std::get<double>(FValue) != 0.0;
    case TVarType::Boolean: return std::get<bool>(FValue);
    case TVarType::String: {
      const std::string text = Trim(std::get<std::string>(FValue));
      if (SameTextAscii(text, "True")) return true;
      if (SameTextAscii(text, "False")) return false;
      double x = 0;
      if (ParseFloatText(text, x)) return x != 0.0;
      break;
    }
  }
  throw EVariantTypeCastError(FType, TVarType::Boolean);
}

std::string TVarValue::AsString() const {
  switch (FType) {
    case TVarType::Empty: return {};
    case TVarType::Null: break;
    case TVarType::ShortInt:
    case TVarType::Byte:
    case TVarType::SmallInt:
    case TVarType::Word:
    case TVarType::Integer:
    case TVarType::LongWord:
    case TVarType::Int64: return std::to_string(std::get<std::int64_t>(FValue));
    case TVarType::UInt64: return std::to_string(std::get<std::uint64_t>(FValue));
    case TVarType::Double:
    case TVarType::Date: return FloatToStrLocal(std::get<double>(FValue));
    case TVarType::Boolean: return std::get<bool>(FValue) ? "True" : "False";
    case TVarType::String: return std::get<std::string>(FValue);
  }
  throw EVariantTypeCastError(FType, TVarType::String);
}

bool TVarValue::operator==(const TVarValue& other) const {
  if (FType != other.FType) return false;
  if (FType == TVarType::Double || FType == TVarType::Date) {
    const double a = std::get<double>(FValue);
    const double b = std::get<double>(other.FValue);
    return a == b || (std::isnan(a) && std::isnan(b));
  }
  return FValue == other.FValue;
}

bool IsIntegerVarType(TVarType type) {
  switch (type) {
    case TVarType::ShortInt:
    case TVarType::Byte:
    case TVarType::SmallInt:
    case TVarType::Word:
    case TVarType::Integer:
    case TVarType::LongWord:
    case TVarType::Int64:
    case TVarType::UInt64: return true;
    default: return false;
  }
}

bool IsNumberVarType(TVarType type) {
  return IsIntegerVarType(type) || type == TVarType::Double || type == TVarType::Date;
}

namespace {

// Exact for every pair of 64-bit integers, signed or not.
bool SameInteger(const TVarValue& a, const TVarValue& b) {
  const bool aNegative = a.VarType() != TVarType::UInt64 && a.AsInt64() < 0;
  const bool bNegative = b.VarType() != TVarType::UInt64 && b.AsInt64() < 0;
  if (aNegative != bNegative) return false;
  return aNegative ? a.AsInt64() == b.AsInt64() : a.AsUInt64() == b.AsUInt64();
}

}  // namespace

bool VarSameValue(const TVarValue& a, const TVarValue& b) {
  const bool aText = a.VarType() == TVarType::String;
  const bool bText = b.VarType() == TVarType::String;
  if (aText && bText) return a.AsString() == b.AsString();
  const bool aScalar = aText || IsNumberVarType(a.VarType());
  const bool bScalar = bText || IsNumberVarType(b.VarType());
  if (!aScalar || !bScalar) return a == b;
  if (IsIntegerVarType(a.VarType()) && IsIntegerVarType(b.VarType())) return SameInteger(a, b);
  const double x = a.AsDouble();
  const double y = b.AsDouble();
  return x == y || (std::isnan(x) && std::isnan(y));
}

}  // namespace varnik
