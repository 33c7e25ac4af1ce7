// TVarValue: the tagged value and its conversion rules.
#include "core/model/Variant.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "core/tests/support/TestSupport.h"
#include "core/text/LocaleSettings.h"

using namespace varnik;

namespace {

// Runs each test under a known decimal separator and restores the settings afterwards.
class VariantTest : public ::testing::Test {
 protected:
  static void UseDecimalSeparator(char32_t separator) {
    LocaleSettings settings;
    settings.DecimalSeparator = separator;
    settings.ThousandSeparator = separator == U',' ? U'.' : U',';
    InstallLocaleSettings(settings);
  }

 private:
  TLocaleGuard FLocale;
};

TEST_F(VariantTest, ConstructorsPickTheTag) {
  struct Case {
    TVarValue value;
    TVarType type;
  };
  const std::vector<Case> cases = {
      {TVarValue(), TVarType::Empty},
      {TVarValue::Null(), TVarType::Null},
      {TVarValue(std::int8_t{-1}), TVarType::ShortInt},
      {TVarValue(std::uint8_t{1}), TVarType::Byte},
      {TVarValue(std::int16_t{1}), TVarType::SmallInt},
      {TVarValue(std::uint16_t{1}), TVarType::Word},
      {TVarValue(1), TVarType::Integer},
      {TVarValue(1u), TVarType::LongWord},
      {TVarValue(std::int64_t{1}), TVarType::Int64},
      {TVarValue(1ll), TVarType::Int64},
      {TVarValue(std::uint64_t{1}), TVarType::UInt64},
      {TVarValue(1.0), TVarType::Double},
      {TVarValue::FromDate(1.0), TVarType::Date},
      {TVarValue(true), TVarType::Boolean},
      {TVarValue("Öl"), TVarType::String},
      {TVarValue(std::string("Öl")), TVarType::String},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.VarType(), c.type) << VarTypeName(c.type);
  EXPECT_TRUE(TVarValue().IsEmpty());
  EXPECT_TRUE(TVarValue::Null().IsNull());
  EXPECT_FALSE(TVarValue(0).IsEmpty());
}

TEST_F(VariantTest, ToInteger) {
  UseDecimalSeparator(U',');
  struct Case {
    TVarValue value;
    std::int64_t expected;
  };
  const std::vector<Case> cases = {
      {TVarValue(), 0},
      {TVarValue(std::int8_t{-7}), -7},
      {TVarValue(std::uint16_t{65535}), 65535},
      {TVarValue(300), 300},
      {TVarValue(std::uint64_t{5}), 5},
      {TVarValue(true), 1},  // 1, not -1
      {TVarValue(false), 0},
      {TVarValue(2.5), 2},  // half to even
      {TVarValue(3.5), 4},
      {TVarValue(-2.5), -2},
      {TVarValue(1.4999), 1},
      {TVarValue(-1.6), -2},
      {TVarValue::FromDate(45000.75), 45001},
      {TVarValue("42"), 42},
      {TVarValue(" -42 "), -42},
      {TVarValue("+8"), 8},
      {TVarValue("1,5"), 2},  // locale separator
      {TVarValue("2.5"), 2},  // "." accepted as well
      {TVarValue("1E3"), 1000},
      {TVarValue(2147483647.4), 2147483647},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.value.AsInt32(), c.expected) << c.value.AsString();
    EXPECT_EQ(c.value.AsInt64(), c.expected) << c.value.AsString();
  }
  EXPECT_EQ(TVarValue("9223372036854775807").AsInt64(), std::numeric_limits<std::int64_t>::max());
  EXPECT_EQ(TVarValue("18446744073709551615").AsUInt64(), std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(TVarValue(std::numeric_limits<std::uint64_t>::max()).AsUInt64(),
            std::numeric_limits<std::uint64_t>::max());
  EXPECT_EQ(TVarValue(1e19).AsUInt64(), 10000000000000000000ull);
}

TEST_F(VariantTest, OutOfRangeRaisesOverflow) {
  struct Case {
    const char* name;
    std::function<void()> convert;
  };
  const std::vector<Case> cases = {
      {"double above Int32", [] { TVarValue(3e9).AsInt32(); }},
      {"double rounding up to 2^31", [] { TVarValue(2147483647.5).AsInt32(); }},
      {"Int64 above Int32", [] { TVarValue(std::int64_t{1} << 31).AsInt32(); }},
      {"LongWord above Int32", [] { TVarValue(4000000000u).AsInt32(); }},
      {"integer text above Int32", [] { TVarValue("99999999999").AsInt32(); }},
      {"integer text above Int64", [] { TVarValue("99999999999999999999").AsInt64(); }},
      {"UInt64 above Int64", [] { TVarValue(std::numeric_limits<std::uint64_t>::max()).AsInt64(); }},
      {"negative to UInt64", [] { TVarValue(-1).AsUInt64(); }},
      {"double 2^64 to UInt64", [] { TVarValue(18446744073709551616.0).AsUInt64(); }},
      {"NaN", [] { TVarValue(std::nan("")).AsInt64(); }},
      {"infinity", [] { TVarValue(HUGE_VAL).AsInt32(); }},
  };
  for (const Case& c : cases) EXPECT_THROW(c.convert(), EVariantOverflowError) << c.name;
  try {
    TVarValue(3e9).AsInt32();
  } catch (const EVariantOverflowError& e) {
    EXPECT_STREQ(e.what(), "Overflow while converting variant of type (Double) into type (Integer)");
  }
}

TEST_F(VariantTest, UnconvertibleRaisesTypeCast) {
  struct Case {
    std::function<void()> convert;
    const char* message;
  };
  const std::vector<Case> cases = {
      {[] { TVarValue("abc").AsInt32(); }, "Could not convert variant of type (String) into type (Integer)"},
      {[] { TVarValue("").AsDouble(); }, "Could not convert variant of type (String) into type (Double)"},
      {[] { TVarValue("12 Stück").AsInt64(); }, "Could not convert variant of type (String) into type (Int64)"},
      {[] { TVarValue("1,000").AsDouble(); }, "Could not convert variant of type (String) into type (Double)"},
      {[] { TVarValue("ja").AsBoolean(); }, "Could not convert variant of type (String) into type (Boolean)"},
      {[] { TVarValue::Null().AsInt32(); }, "Could not convert variant of type (Null) into type (Integer)"},
      {[] { TVarValue::Null().AsUInt64(); }, "Could not convert variant of type (Null) into type (UInt64)"},
      {[] { TVarValue::Null().AsDouble(); }, "Could not convert variant of type (Null) into type (Double)"},
      {[] { TVarValue::Null().AsBoolean(); }, "Could not convert variant of type (Null) into type (Boolean)"},
      {[] { TVarValue::Null().AsString(); }, "Could not convert variant of type (Null) into type (String)"},
  };
  for (const Case& c : cases) {
    try {
      c.convert();
      ADD_FAILURE() << "no error: " << c.message;
    } catch (const EVariantTypeCastError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

TEST_F(VariantTest, ToDoubleAcceptsLocaleSeparatorAndPoint) {
  struct Case {
    char32_t separator;
    TVarValue value;
    double expected;
  };
  const std::vector<Case> cases = {
      {U',', TVarValue("1,5"), 1.5},
      {U',', TVarValue("1.5"), 1.5},
      {U',', TVarValue(" -0,25 "), -0.25},
      {U'.', TVarValue("1.5"), 1.5},
      {U'.', TVarValue("2E-3"), 0.002},
      {U'.', TVarValue(std::int16_t{-3}), -3.0},
      {U'.', TVarValue(true), 1.0},
      {U'.', TVarValue(), 0.0},
      {U'.', TVarValue::FromDate(45000.25), 45000.25},
  };
  for (const Case& c : cases) {
    UseDecimalSeparator(c.separator);
    EXPECT_DOUBLE_EQ(c.value.AsDouble(), c.expected);
  }
}

TEST_F(VariantTest, ToString) {
  struct Case {
    char32_t separator;
    TVarValue value;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {U'.', TVarValue(), ""},
      {U'.', TVarValue(-5), "-5"},
      {U'.', TVarValue(std::uint8_t{200}), "200"},
      {U'.', TVarValue(std::numeric_limits<std::uint64_t>::max()), "18446744073709551615"},
      {U'.', TVarValue(std::numeric_limits<std::int64_t>::min()), "-9223372036854775808"},
      {U'.', TVarValue(1.5), "1.5"},
      {U',', TVarValue(1.5), "1,5"},
      {U'.', TVarValue(1.0 / 3.0), "0.333333333333333"},
      {U'.', TVarValue(100.0), "100"},
      {U'.', TVarValue(1e20), "1E20"},
      {U',', TVarValue::FromDate(45000.5), "45000,5"},
      {U'.', TVarValue(true), "True"},
      {U'.', TVarValue(false), "False"},
      {U'.', TVarValue("Grüße"), "Grüße"},
  };
  for (const Case& c : cases) {
    UseDecimalSeparator(c.separator);
    EXPECT_EQ(c.value.AsString(), c.expected);
  }
}

TEST_F(VariantTest, TextRoundTripsThroughNumbers) {
  for (char32_t separator : {U'.', U','}) {
    UseDecimalSeparator(separator);
    for (double x : {0.1, -123.456, 1e-7, 98765.4321, 2.5e15}) {
      const TVarValue text(TVarValue(x).AsString());
      EXPECT_DOUBLE_EQ(text.AsDouble(), x) << text.AsString();
    }
  }
}

TEST_F(VariantTest, ToBoolean) {
  struct Case {
    TVarValue value;
    bool expected;
  };
  const std::vector<Case> cases = {
      {TVarValue(), false},
      {TVarValue(0), false},
      {TVarValue(std::uint8_t{2}), true},
      {TVarValue(-1ll), true},
      {TVarValue(0.0), false},
      {TVarValue(0.25), true},
      {TVarValue("True"), true},
      {TVarValue("false"), false},
      {TVarValue(" TRUE "), true},
      {TVarValue("0"), false},
      {TVarValue("2"), true},
      {TVarValue(true), true},
  };
  for (const Case& c : cases) EXPECT_EQ(c.value.AsBoolean(), c.expected) << c.value.AsString();
}

TEST_F(VariantTest, EqualityByTypeAndValue) {
  EXPECT_EQ(TVarValue(5), TVarValue(5));
  EXPECT_NE(TVarValue(5), TVarValue(6));
  EXPECT_NE(TVarValue(5), TVarValue(std::int64_t{5}));  // other type
  EXPECT_NE(TVarValue(5.0), TVarValue::FromDate(5.0));
  EXPECT_EQ(TVarValue(std::nan("")), TVarValue(std::nan("")));
  EXPECT_EQ(TVarValue("Öl"), TVarValue(std::string("Öl")));
  EXPECT_NE(TVarValue(""), TVarValue());
  EXPECT_EQ(TVarValue::Null(), TVarValue::Null());
  EXPECT_NE(TVarValue::Null(), TVarValue());
}

}  // namespace
