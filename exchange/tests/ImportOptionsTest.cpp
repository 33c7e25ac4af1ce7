// Import options: their defaults and the round trips through the
// class stream and the class XML.
#include "exchange/imports/ImportOptions.h"

#include <gtest/gtest.h>

#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ProcessInfo.h"
#include "exchange/tests/ExchangeTestClasses.h"

namespace varnik {
namespace {

// Checks that import options start with fixed defaults and that changed settings survive both the
// class stream and the class XML. Changed() and ExpectChanged() work as a pair: the first sets the
// values and the second expects exactly those, so an item lost on the way fails its check. A
// setting added to one has to be added to the other.
class ImportOptionsTest : public ::testing::Test {
 protected:
  ImportOptionsTest() { RegisterCoreClassesOnce(&ProvideExchangeTestClasses); }

  // Every item away from its default.
  static std::unique_ptr<TGClass_GMesImportOptions> Changed() {
    auto options = TG_Varnik::CreateRoot<TGClass_GMesImportOptions>();
    TGClass_GMesImportOptionsValidation& validation = *options->Validation();
    validation.SetCutText(true);
    validation.SetIgnorePlausibilityErrors(true);
    validation.SetUseAutoDate(true);
    // The fractional part makes a round trip that keeps only whole days fail; .5 is exact in
    // binary, so rounding adds no noise.
    validation.SetAutoDate(44197.5);
    validation.SetUseAutoName(true);
    // The non-ASCII letter also puts the text encoding of the stream and the XML to the test.
    validation.SetAutoName("Probe ä");
    validation.SetDetailProtocol(true);
    validation.SetCalcRecordChanges(true);
    TGClass_GMesImportOptionsRecords& records = *options->Records();
    records.SetAddRecords(false);
    records.SetUpdateRecords(true);
    records.SetSearchBy(gmirsb_SmpID);
    records.SetUpdateType(gmirup_Ignore);
    return options;
  }

  static void ExpectChanged(const TGClass_GMesImportOptions& AOptions) {
    const TGClass_GMesImportOptionsValidation& validation = *AOptions.Validation();
    EXPECT_TRUE(validation.CutText());
    EXPECT_TRUE(validation.IgnorePlausibilityErrors());
    EXPECT_TRUE(validation.UseAutoDate());
    EXPECT_DOUBLE_EQ(validation.AutoDate(), 44197.5);
    EXPECT_TRUE(validation.UseAutoName());
    EXPECT_EQ(validation.AutoName(), "Probe ä");
    EXPECT_TRUE(validation.DetailProtocol());
    EXPECT_TRUE(validation.CalcRecordChanges());
    const TGClass_GMesImportOptionsRecords& records = *AOptions.Records();
    EXPECT_FALSE(records.AddRecords());
    EXPECT_TRUE(records.UpdateRecords());
    EXPECT_EQ(records.SearchBy(), gmirsb_SmpID);
    EXPECT_EQ(records.UpdateType(), gmirup_Ignore);
  }

  // As a member it is constructed before the constructor body runs, so the English messages are
  // already in place when the classes are registered.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(ImportOptionsTest, ClassesNameTheirItems) {
  ExpectRealClassesNameTheirItems(
      {"TGClass_GMesImportOptions", "TGClass_GMesImportOptionsValidation", "TGClass_GMesImportOptionsRecords"}, {},
      true);
}

TEST_F(ImportOptionsTest, Defaults) {
  // The automatic date comes from the clock, so it is bracketed by two readings instead of
  // compared with one value. The bounds are inclusive because the clock may not advance between
  // the calls.
  const double before = LocalNowDateTime();
  const auto options = TG_Varnik::CreateRoot<TGClass_GMesImportOptions>();
  const double after = LocalNowDateTime();
  const TGClass_GMesImportOptionsValidation& validation = *options->Validation();
  EXPECT_FALSE(validation.CutText());
  EXPECT_FALSE(validation.UseAutoDate());
  EXPECT_FALSE(validation.DetailProtocol());
  EXPECT_FALSE(validation.CalcRecordChangesEnabled);
  EXPECT_GE(validation.AutoDate(), before);  // the moment of creation
  EXPECT_LE(validation.AutoDate(), after);
  EXPECT_EQ(validation.AutoName(), "");
  EXPECT_TRUE(options->Records()->AddRecords());
  EXPECT_FALSE(options->Records()->UpdateRecords());
  EXPECT_EQ(options->Records()->SearchBy(), gmirsb_SmpDate);
  EXPECT_EQ(options->Records()->UpdateType(), gmirup_Replace);
  EXPECT_EQ(options->GetUserClassName(), "Import");
  // Item 1 of the validation is not declared.
  EXPECT_EQ(validation.GetObject(1), nullptr);
}

TEST_F(ImportOptionsTest, RoundTripsAsClassStreamAndClassXml) {
  auto options = Changed();
  ExpectChanged(*StreamRoundTrip(*options));
  const std::string xml = options->SaveToClassXMLString();
  auto loaded = TG_Varnik::CreateRoot<TGClass_GMesImportOptions>();
  // The target starts with defaults, so the changed values found afterwards can only come from the
  // XML.
  loaded->LoadFromClassXMLString(xml);
  ExpectChanged(*loaded);
  // Comparing the saved text again also covers content that ExpectChanged() does not read.
  EXPECT_EQ(loaded->SaveToClassXMLString(), xml);
}

}  // namespace
}  // namespace varnik
