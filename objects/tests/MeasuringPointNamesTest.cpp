// Measuring-point names ("B1 : 003 (1.5 - 2.5m)") and the lock a record gets from the INVIDs
// that have measurements or documents.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/text/LocaleSettings.h"
#include "core/text/StringList.h"
#include "objects/records/DBDataObject.h"

namespace varnik {
namespace {

// Runs table-driven checks on static functions that turn stored text into display text or pick a
// lock type, so no object or database is built. Expected values are compared as whole strings,
// which fixes padding, blanks and separators exactly. Only the depth test touches shared state,
// the current locale settings.
TEST(MeasuringPointNamesTest, PointNamesArePaddedOnlyWhenTheyBeginWithADigit) {
  const std::vector<std::pair<std::string, std::string>> cases = {
      {"3", "003"}, {"12", "012"}, {"1234", "1234"}, {"F3", "F3"}, {"", ""}, {"3a", "03a"}};
  // Padding fills up to three characters and counts letters too: "3a" becomes "03a", while "1234"
  // is neither cut nor padded.
  for (const auto& [name, expected] : cases) EXPECT_EQ(TGClass_DBData_Object::MPN_PointName(name), expected) << name;
}

TEST(MeasuringPointNamesTest, DepthsUseTheLocaleSeparatorWithoutFractionZeros) {
  // The settings are installed globally, so the old ones are kept here and put back after the
  // loop.
  const LocaleSettings saved = CurrentLocaleSettings();
  struct TCase {
    char32_t separator;
    std::string stored;
    int decimals;
    std::string expected;
  };
  const std::vector<TCase> cases = {
      {U'.', "1.5", 2, "1.5"},  {U',', "1.5", 2, "1,5"},  {U',', "2", 2, "2"},
      {U'.', "2.456", 2, "2.46"}, {U'.', "2.456", 0, "2"}, {U'.', "", 2, ""},
  };
  // Stored depths use a point whatever the separator is. Decimals are an upper limit: "2.456" is
  // rounded to "2.46" with 2 and to "2" with 0, while "2" gains no zeros.
  for (const TCase& c : cases) {
    LocaleSettings settings;
    settings.DecimalSeparator = c.separator;
    InstallLocaleSettings(settings);
    EXPECT_EQ(TGClass_DBData_Object::MPN_DepthText(c.stored, nullptr, "", c.decimals), c.expected) << c.stored;
  }
  InstallLocaleSettings(saved);
}

TEST(MeasuringPointNamesTest, NameLineHasNoBlankBeforeTheUnit) {
  EXPECT_EQ(TGClass_DBData_Object::MPN_NameLine("B1", "3", "1.5", "2.5", "m"), "B1 : 003 (1.5 - 2.5m)");
  EXPECT_EQ(TGClass_DBData_Object::MPN_NameLine("B1", "F3", "0", "4", ""), "B1 : F3 (0 - 4)");
}

TEST(MeasuringPointNamesTest, MeasurementsLockBeforeDocuments) {
  const TStringList measurements{"P1-1", "P1-2"};
  const TStringList documents{"P1-2", "P1-3"};
  const TStringList none;
  struct TCase {
    std::string value;
    const TStringList* measurements;
    TRecordLockType expected;
  };
  const std::vector<TCase> cases = {
      {"P1-2", &measurements, rlockt_HasMeasurements},  // both: measurements win
      {"P1-1", &measurements, rlockt_HasMeasurements},
      {"P1-3", &measurements, rlockt_HasDocuments},
      {"P1-9", &measurements, rlockt_None},
      {"", &measurements, rlockt_None},
      {"P1-2", &none, rlockt_HasDocuments},
  };
  for (const TCase& c : cases)
    EXPECT_EQ(TGClass_DBData_Object::MPN_LockOf(c.value, *c.measurements, documents), c.expected) << c.value;
}

}  // namespace
}  // namespace varnik
