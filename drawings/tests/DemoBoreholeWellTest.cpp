// The well of demonstration borehole B3, read from a fresh demonstration database on SQLite with
// the dictionaries the system-file step writes: its diameters, the casing's place, the screen's
// measuring point and text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/logs/WellConstructionPictures.h"
#include "drawings/tests/support/DemoWellDictionaries.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DemoBoreholes.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/FreshDemoDatabase.h"

namespace varnik {
namespace {

// The demonstration filler writes measurement data types: their classes come with the catalogues.
using TDemoWellClassesProvided = TClassesProvided<&ProvideCatalogueClasses, &ProvideObjectClasses>;

class DemoBoreholeWellTest : private TDemoWellClassesProvided, public TModelDatabaseTest {
 protected:
  DemoBoreholeWellTest() : TModelDatabaseTest("demo-well") {
    LoadDemoWellDictionaries(PathOf(""));
  }
  ~DemoBoreholeWellTest() override { FreeSystemDictionaryRegistration(); }

  TFreshDemoDatabase FDemo{NewDatabase(NewSQLiteDatabase("Demo.db"))};
};

TEST_F(DemoBoreholeWellTest, B3sWellSet) {
  std::unique_ptr<TGClass_VarnikObject> b3 = FDemo.Load("B3");
  auto text = TG_Varnik::CreateRoot<TGClass_WellText>();
  for (std::int32_t item = TGClass_WellText::kFirstColumnIdent; item <= TGClass_WellText::kLastColumnIdent; ++item)
    text->Column(item)->SetDrawText(false);
  text->TextWellDesign()->SetDrawText(true);
  text->TextWellDesign()->SetTextMacro("$ELCODE$");
  text->TextFilter()->SetDrawText(true);
  text->TextFilter()->SetTextMacro("$INVNAME$");
  TSVO_DrawWellElements elements;
  elements.SignLanguageID = 1;
  elements.TextLanguageID = 1;
  WELL_CalcPictures(*b3, 0, elements, nullptr, text.get(), 1, "");

  EXPECT_DOUBLE_EQ(elements.MaxBoreholeDiameter, 300);
  EXPECT_DOUBLE_EQ(elements.MaxCasingDiameter, 125);
  EXPECT_DOUBLE_EQ(elements.MaxWellDiameter, 300);
  // One string in a 300 mm hole: (300 - 125) / 2 on either side of it.
  EXPECT_DOUBLE_EQ(elements.CasingDistance, 212.5);
  EXPECT_DOUBLE_EQ(elements.CasingLeftStart, 150);
  EXPECT_EQ(elements.CasingElements.Count(), 2);
  EXPECT_EQ(elements.BackFillElements.Count(), 2);
  std::vector<std::string> texts;
  for (const TSVO_WellTextPic* picture : elements.ElementTexts) texts.push_back(picture->Beschrift);
  // The screen's text, then its measuring point's after ", ".
  EXPECT_EQ(texts, (std::vector<std::string>{"CAS", "SCR, Screen B3"}));

  TSVO_WellPics filters;
  EXPECT_TRUE(WELL_CalcFILPics(*b3, 0, 1, filters));
  ASSERT_EQ(filters.Count(), 1);
  EXPECT_DOUBLE_EQ(filters.At(0)->HG, 14);
  EXPECT_DOUBLE_EQ(filters.At(0)->LG, 19);
}

}  // namespace
}  // namespace varnik
