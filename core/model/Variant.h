// TVarValue: the tagged value that property items and accessors exchange, with the variant
// conversion rules (numbers into each other, text parsed and formatted in the shown form).
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <variant>

namespace varnik {

enum class TVarType : std::uint8_t {
  Empty, Null, ShortInt, Byte, SmallInt, Word, Integer, LongWord, Int64, UInt64,
  Double, Date, Boolean, String
};

// Name of a type as the conversion error quotes it ("Integer", "Double", "String", ...).
const char* VarTypeName(TVarType type);

class EVariantError : public std::runtime_error {
 public:
  explicit EVariantError(const std::string& message) : std::runtime_error(message) {}
};

// "Could not convert variant of type (%s) into type (%s)"
class EVariantTypeCastError : public EVariantError {
 public:
  EVariantTypeCastError(TVarType from, TVarType to);
};

// "Overflow while converting variant of type (%s) into type (%s)": a number outside the
// range of the integer it is converted to.
class EVariantOverflowError : public EVariantError {
 public:
  EVariantOverflowError(TVarType from, TVarType to);
};

// Conversion rules:
// - numbers convert into each other; a double becomes the nearest integer, half to even; a
//   value outside the target integer's range (NaN and infinities included) raises
//   EVariantOverflowError;
// - a text converts to a number by parsing it (an integer text directly, otherwise as a
//   floating-point number in the shown form: the locale's decimal separator or "."); a text
//   that is no number raises EVariantTypeCastError;
// - a number converts to text in the shown form: integers plain, doubles in general style with
//   15 significant digits and the locale's decimal separator; a date gives its day count the
//   same way; a boolean gives "True" or "False";
// - a number converts to a boolean as non-zero; a text "True"/"False" (any case) or a number;
// - a boolean converts to a number as 1 (true) or 0 (false), not -1;
// - Empty converts to 0, "" and false; Null raises EVariantTypeCastError.
class TVarValue {
 public:
  TVarValue() = default;  // Empty
  TVarValue(std::int8_t v) : FType(TVarType::ShortInt), FValue(std::int64_t{v}) {}
  TVarValue(std::uint8_t v) : FType(TVarType::Byte), FValue(std::int64_t{v}) {}
  TVarValue(std::int16_t v) : FType(TVarType::SmallInt), FValue(std::int64_t{v}) {}
  TVarValue(std::uint16_t v) : FType(TVarType::Word), FValue(std::int64_t{v}) {}
  TVarValue(std::int32_t v) : FType(TVarType::Integer), FValue(std::int64_t{v}) {}
  TVarValue(std::uint32_t v) : FType(TVarType::LongWord), FValue(std::int64_t{v}) {}
  TVarValue(long v) : FType(TVarType::Int64), FValue(std::int64_t{v}) {}
  TVarValue(long long v) : FType(TVarType::Int64), FValue(std::int64_t{v}) {}
  TVarValue(unsigned long v) : FType(TVarType::UInt64), FValue(std::uint64_t{v}) {}
  TVarValue(unsigned long long v) : FType(TVarType::UInt64), FValue(std::uint64_t{v}) {}
  TVarValue(double v) : FType(TVarType::Double), FValue(v) {}
  TVarValue(bool v) : FType(TVarType::Boolean), FValue(v) {}
  TVarValue(std::string v) : FType(TVarType::String), FValue(std::move(v)) {}
  TVarValue(std::string_view v) : FType(TVarType::String), FValue(std::string(v)) {}
  TVarValue(const char* v) : FType(TVarType::String), FValue(std::string(v)) {}

  static TVarValue Null();
  static TVarValue FromDate(double days);  // a date-time: days since 1899-12-30

  TVarType VarType() const { return FType; }
  bool IsEmpty() const { return FType == TVarType::Empty; }
  bool IsNull() const { return FType == TVarType::Null; }

  std::int32_t AsInt32() const;
  std::int64_t AsInt64() const;
  std::uint64_t AsUInt64() const;
  double AsDouble() const;
  bool AsBoolean() const;
  std::string AsString() const;

  // Same type and same value (two NaN doubles count as equal).
  bool operator==(const TVarValue& other) const;

 private:
  template <typename T>
  T ConvertToInteger(TVarType target) const;

  // Signed integers, Byte, Word and LongWord are held as int64; UInt64 as uint64.
  using Storage = std::variant<std::monostate, std::int64_t, std::uint64_t, double, bool,
                               std::string>;
  TVarType FType = TVarType::Empty;
  Storage FValue;
};

bool IsIntegerVarType(TVarType type);
bool IsNumberVarType(TVarType type);  // integers, Double, Date

// The plain variant equality of item values: numbers by value whatever their types (an Int16
// 5 equals an Int32 5), a text against a number as a number (a text that is no number raises
// EVariantTypeCastError), texts exactly, other types as operator==. Two NaNs are equal: NaN is
// the missing number, and two copies of an object must compare the same.
bool VarSameValue(const TVarValue& a, const TVarValue& b);

}  // namespace varnik
