// Sample pictures on a sample table and a sample-type dictionary the tests build: the result
// codes, clipping to the display range, signs with and without a code definition, and texts that
// see the full depths.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "drawings/logs/SamplePictures.h"
#include "drawings/tests/support/LogPicturesTestObject.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/TableDescription.h"

namespace varnik {
namespace {

class SamplePicturesTest : public TLogPicturesTest {
 protected:
  SamplePicturesTest() : TLogPicturesTest("sample-pictures") {
    AddDictionary("PRBART", {{"KERN", "Kernprobe [K]", 7, 3, 0, 12, 0x00FF00, 0, 2}});
    TGClass_ObjectType* type = AddType(*FDefinitions, "BOHRUNG", {"GEN", "PROBEN"});
    // The sample's top and bottom as calculated variables 42 and 43.
    for (std::int32_t number : {42, 43})
      AddVar(*type, 1, "PRB" + std::to_string(number), std::to_string(number))
          ->SetDescriptor("PRB" + std::to_string(number));
    AddTable(*FDefinitions, "GEN", 1, {"PRJ_ID", "LOCID", "LONGNAME", "ZCOORDB"}, kTestMainTab);
    TGClass_TableStructure* samples =
        AddTable(*FDefinitions, "PROBEN", 9, {"PRJ_ID", "LOCID", "INVID", "INVZBEG", "INVZEND", "KIND"});
    samples->GetDescription()->SetTab_InvestigationType("PRB");
    SetNumeric(*samples, {"INVZBEG", "INVZEND"});
    SetDictionary(*samples, "KIND", "PRBART");
    samples->GetFieldDefs()->FindFieldDef("KIND")->SetOption(2, true);  // the primary sign field
    FObject = NewObject("BOHRUNG");
    Row(*FObject, "GEN", {{"ZCOORDB", "100"}});
  }

  void Sample(const char* AINVID, const char* ABegin, const char* AEnd, const char* AKind) {
    Row(*FObject, "PROBEN", {{"INVID", AINVID}, {"INVZBEG", ABegin}, {"INVZEND", AEnd}, {"KIND", AKind}});
  }

  std::int32_t Calculate(double AVon, double ABis, bool AAuto, std::string_view AMacro = "",
                         std::string_view ABegField = "INVZBEG") {
    FPictures.FreeAll();
    return SAMPLES_CalculatePictures(*FObject, kTestSignLanguage, 0, "", AVon, ABis, 1, AAuto, "", AMacro, "", "",
                                     false, "", FPictures, ABegField, "INVZEND");
  }

  std::unique_ptr<TGClass_VarnikObject> FObject;
  TSVO_SamplePics FPictures;
};

TEST_F(SamplePicturesTest, ResultCodes) {
  EXPECT_EQ(Calculate(0, 10, true), kSamplePicturesNotPossible);  // no samples
  Sample("PRJ0010007PRB001", "12", "13", "KERN");
  Sample("PRJ0010007PRB002", "", "14", "KERN");  // no begin: never drawn
  struct Case {
    double Von;
    double Bis;
    bool Auto;
    const char* BegField;
    std::int32_t Expected;
  };
  const std::vector<Case> cases = {
      {0, 10, false, "INVZBEG", kSamplePicturesNoneMade},  // outside the range
      {0, 10, true, "INVZBEG", kSamplePicturesMade},       // the automatic range clips nothing
      {12.5, 20, false, "INVZBEG", kSamplePicturesMade},
      {0, 20, false, "BEGIN", kSamplePicturesNotPossible},  // no such begin field
  };
  for (const Case& c : cases)
    EXPECT_EQ(Calculate(c.Von, c.Bis, c.Auto, "", c.BegField), c.Expected) << c.Von << " " << c.BegField;
}

TEST_F(SamplePicturesTest, ClippedPicturesWithTheirSignsAndFullDepthTexts) {
  Sample("PRJ0010007PRB001", "2", "6", "KERN");
  Sample("PRJ0010007PRB002", "8", "9", "UNBEKANNT");
  ASSERT_EQ(Calculate(4, 10, false, "$%PRB42$-$%PRB43$"), kSamplePicturesMade);
  ASSERT_EQ(FPictures.Count(), 2);
  const TSVO_SamplePic& core = *FPictures.At(0);
  EXPECT_EQ(std::make_tuple(core.HG, core.LG), std::make_tuple(4.0, 6.0));
  EXPECT_EQ(core.TheText, "2.00-6.00");  // the macro sees the sample, not the clipped picture
  EXPECT_EQ(core.DrawType, 7);
  EXPECT_EQ(core.SymbolNr, 3);
  EXPECT_EQ(core.LineType, 2);
  EXPECT_EQ(core.LegendText, "Kernprobe");
  EXPECT_EQ(core.FillSign.MainSign[0].Index, 12);
  EXPECT_EQ(core.FillSign.BackColor, 0x00FF00u);
  // A code without definition: main sign 0 of quantity 1 on background 0, line type 1.
  const TSVO_SamplePic& unknown = *FPictures.At(1);
  EXPECT_EQ(unknown.FillSign.MainSignC, 1);
  EXPECT_EQ(unknown.FillSign.MainSign[0].Index, 0);
  EXPECT_EQ(unknown.FillSign.MainSign[0].Quantity, 1);
  EXPECT_EQ(unknown.FillSign.BackColor, 0u);
  EXPECT_EQ(unknown.DrawType, 0);
  EXPECT_EQ(unknown.LineType, 1);
  EXPECT_EQ(unknown.SymbolNr, 0);
  EXPECT_TRUE(unknown.LegendText.empty());
}

}  // namespace
}  // namespace varnik
