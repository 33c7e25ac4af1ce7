// The well of demonstration borehole B3, read from a fresh demonstration database on SQLite with
// the dictionaries the system-file step writes: its diameters, the casing's place, the screen's
// measuring point and text.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/util/FileFunctions.h"
#include "database/model/DemoDatabase.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/logs/WellConstructionPictures.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoBoreholes.h"
#include "objects/tests/support/ClassesProvided.h"

namespace varnik {
namespace {

using TDemoWellClassesProvided = TClassesProvided<&ProvideObjectClasses>;

class DemoBoreholeWellTest : private TDemoWellClassesProvided, public TModelDatabaseTest {
 protected:
  DemoBoreholeWellTest() : TModelDatabaseTest("demo-well") {
    const std::string folder = IncludeTrailingPathDelimiter(PathOf(""));
    CreateEmptyDictionaryRegistrationFile(folder);
    CreateDemoDictionaryFiles(folder, true);
    CreateSystemDictionaryRegistration();
    SystemDictionaryRegistration()->SetSystemFolder(folder);
    LoadSystemDictionaryRegistration();
    SystemDictionaryRegistration()->LoadStreamDictionary(kDemoWellDictionary);
    RegisterDemoObjects();
    FDatabase = NewDatabase(NewSQLiteDatabase("Demo.db"));
    EXPECT_TRUE(FDatabase->VarnikOpen(true, "", true));
    FillDemoDatabase(*FDatabase);
  }
  ~DemoBoreholeWellTest() override {
    FDatabase->VarnikClose();
    FreeSystemDictionaryRegistration();
  }

  // B3, the last object made.
  std::unique_ptr<TGClass_VarnikObject> LoadB3() {
    const std::vector<std::string> keys = Values(
        *FDatabase->VDODatabase, "SELECT PRJ_ID || '/' || LOCID FROM VARNIK_LOC_LOCREG WHERE SHORTNAME = 'B3'");
    EXPECT_EQ(keys.size(), 1u);
    const std::string& key = keys.at(0);
    auto object = TGClass_VarnikObject::Database_Create(FDatabase.get());
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    records->OBJECT_LoadData(*FDatabase, *object, key.substr(0, key.find('/')),
                             static_cast<std::uint32_t>(std::stoul(key.substr(key.find('/') + 1))));
    return object;
  }

  std::unique_ptr<TGClass_Database> FDatabase;
};

TEST_F(DemoBoreholeWellTest, B3sWellSet) {
  std::unique_ptr<TGClass_VarnikObject> b3 = LoadB3();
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
