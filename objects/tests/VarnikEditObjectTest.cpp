// The edit object: its class in a stream, edit rights, the fixed validation rules, versions and
// the CSV export of a data sequence.
#include <gtest/gtest.h>

#include <filesystem>

#include "core/app/CustomerSwitches.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/LocaleSettings.h"
#include "core/util/ClassStream.h"
#include "core/util/SafeFile.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableData.h"
#include "objects/editing/VarnikEditObject.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

class VarnikEditObjectTest : public TVersionedDataObjectTest {
 protected:
  VarnikEditObjectTest() : TVersionedDataObjectTest("edit-object") {}

  std::unique_ptr<TGClass_VarnikEditObject> NewEditObject(const TGClass_ObjectTypeDefinitions& definitions,
                                                          const char* type = kVersionedType) {
    auto object = TGClass_VarnikEditObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 7, definitions, type);
    return object;
  }

  static TGClass_IDList& AllFields(TGClass_IDList& list, std::int32_t count) {
    for (std::int32_t i = 0; i < count; ++i) list.AddID(static_cast<std::uint32_t>(i));
    return list;
  }
};

TEST_F(VarnikEditObjectTest, ReadsBackFromAStreamAsItsOwnClass) {
  auto definitions = Definitions();
  auto object = NewEditObject(*definitions);
  TVarnikStream stream;
  object->SaveVarnikClassToStream(stream);
  stream.SetPosition(0);
  auto loaded = TGClass_VarnikEditObject::Empty_Create();
  loaded->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(loaded->VarnikClass().ClassID(), 1452);
  EXPECT_EQ(loaded->ObjectDescriptor(), kVersionedType);
}

TEST_F(VarnikEditObjectTest, RangeRuleFailsOnAFilledBeginWithAnEmptyEnd) {
  auto definitions = Definitions();
  AddTable(*definitions, "FILT9", 9, {"LOCID", "RECID", "INVID", "INVZBEG", "INVZEND"});
  AddToType(*definitions, "FILT9");
  auto object = NewEditObject(*definitions);
  TGClass_Table* table = object->TABLES_TableNeeded("FILT9");
  struct TCase {
    const char* Begin;
    const char* End;
    bool Valid;
  } cases[] = {{"5", "", false}, {"", "3", true}, {"", "", true}, {"2", "3", true}, {"4", "3", false}, {"3", "3", true}};
  for (const TCase& c : cases) {
    TGClass_Record* record = AddRow(*table, 1, {{3, c.Begin}, {4, c.End}});
    TGClass_IDList fields;
    TTG_ValidInfo info;
    object->Edit_ValidateRecordContent(*table, *record, AllFields(fields, 5), info);
    EXPECT_EQ(info.IsValid, c.Valid) << c.Begin << " / " << c.End;
    if (!c.Valid) {
      EXPECT_EQ(info.InFieldIndex, 4);
    }
  }
}

TEST_F(VarnikEditObjectTest, DABOComponentRules) {
  auto definitions = Definitions();
  AddTable(*definitions, "DABOSCHV", 2,
           {"LOCID", "RECID", "LAYERID", "LAYERCNTR", "DEPTHTO", "HBS1", "HBS2", "NBS1", "NBS2", "NBS3", "NBS4",
            "NBS5", "A1", "A2", "A3", "A4", "A5"});
  AddToType(*definitions, "DABOSCHV");
  auto object = NewEditObject(*definitions);
  TGClass_Table* table = object->TABLES_TableNeeded("DABOSCHV");
  struct TCase {
    const char* Name;
    std::initializer_list<std::pair<std::int32_t, const char*>> Values;
    bool Valid;
    const char* MessageStart;
  } cases[] = {
      {"first and third minor filled, second empty", {{5, "G"}, {7, "S"}, {9, "U"}}, false, "Fill the input field"},
      {"characteristic without minor", {{5, "G"}, {7, "S"}, {13, "+"}}, false, "Do not select a characteristic"},
      {"duplicate", {{5, "G"}, {6, "g"}}, false, "The entries in the main"},
      {"two main, two strong minor", {{5, "G"}, {6, "S"}, {7, "U"}, {8, "T"}, {12, "+"}, {13, "+"}}, false,
       "The sum of volume shares"},
      {"two main, two weak minor", {{5, "G"}, {6, "S"}, {7, "U"}, {8, "T"}, {12, "-"}, {13, "-"}}, true, ""},
  };
  for (const TCase& c : cases) {
    TGClass_Record* record = AddRow(*table, 1, c.Values);
    TGClass_IDList fields;
    TTG_ValidInfo info;
    object->Edit_ValidateRecordContent(*table, *record, AllFields(fields, 17), info);
    EXPECT_EQ(info.IsValid, c.Valid) << c.Name;
    if (!c.Valid) {
      EXPECT_EQ(info.InFieldIndex, 5) << c.Name;
      EXPECT_TRUE(info.ErrorMessage.starts_with(c.MessageStart)) << c.Name << ": " << info.ErrorMessage;
    }
  }
}

TEST_F(VarnikEditObjectTest, DrillingDates) {
  auto definitions = Definitions();
  AddTable(*definitions, "GDATES", 1, {"LOCID", "RECID", "BZEITA", "BZEITE"});
  AddToType(*definitions, "GDATES");
  auto object = NewEditObject(*definitions);
  TGClass_Table* table = object->TABLES_TableNeeded("GDATES");
  struct TCase {
    const char* Begin;
    const char* End;
    std::int32_t Field;  // -1: valid
  } cases[] = {{"", "", -1}, {"01.01.2000", "02.01.2000", -1}, {"03.01.2000", "02.01.2000", 3}, {"01.01.2999", "", 2}};
  for (const TCase& c : cases) {
    TGClass_Record* record = AddRow(*table, 1, {{2, c.Begin}, {3, c.End}});
    TGClass_IDList fields;
    TTG_ValidInfo info;
    object->Edit_ValidateRecordContent(*table, *record, AllFields(fields, 4), info);
    EXPECT_EQ(info.IsValid, c.Field < 0) << c.Begin << " " << c.End;
    if (c.Field >= 0) {
      EXPECT_EQ(info.InFieldIndex, c.Field);
    }
  }
}

TEST_F(VarnikEditObjectTest, CoordinatePairFollowsTheEPSG) {
  auto definitions = Definitions();
  AddTable(*definitions, "HLGEN", 1, {"LOCID", "RECID", "EPSG", "XCOORD", "YCOORD", "XUTM32N", "YUTM32N"});
  AddTable(*definitions, "ABDBHLUG", 4, {"LOCID", "RECID", "XCOORD", "XUTM32N"});
  AddType(*definitions, "HLTYPE", {"HLGEN", "ABDBHLUG"});
  auto object = NewEditObject(*definitions, "HLTYPE");
  TGClass_Table* table = object->TABLES_TableNeeded("ABDBHLUG");
  TGClass_Record* record = AddRow(*table, 1, {});
  const std::pair<const char*, std::pair<bool, bool>> cases[] = {
      {"", {true, true}}, {"25832", {false, true}}, {"31467", {true, false}}, {"4326", {false, false}}};
  for (const auto& [epsg, allowed] : cases) {
    object->GENDATA_SetFieldContent("EPSG", epsg, true, false);
    EXPECT_EQ(object->Edit_CanEditField(*record, 2), allowed.first) << epsg;
    EXPECT_EQ(object->Edit_CanEditField(*record, 3), allowed.second) << epsg;
  }
}

TEST_F(VarnikEditObjectTest, PrepareVersionMakesTheFirstVersionAndNavigationStopsAtTheEnds) {
  auto definitions = Definitions();
  auto object = NewEditObject(*definitions);
  std::int32_t version = -1, index = -1;
  ASSERT_NE(object->EDIT_PrepareVersion(CatT_LayerDescription, version, index), nullptr);
  EXPECT_EQ(version, 0);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(object->EDIT_NavigateVersion(CatT_LayerDescription, engd_GotoNext, index), -1);
  EXPECT_EQ(index, 0);
  EXPECT_EQ(object->EDIT_NavigateVersion(CatT_LayerDescription, engd_Create, index), 1);
  EXPECT_EQ(index, 1);
  EXPECT_EQ(object->EDIT_NavigateVersion(CatT_LayerDescription, engd_GotoFirst, index), 0);
  EXPECT_EQ(index, 0);
}

TEST_F(VarnikEditObjectTest, CsvFileNameReplacesUnsafeCharacters) {
  EXPECT_EQ(DataSequenceCsvFileName("B.1", "CPT/2"), "B_1_CPT_2.CSV");
  EXPECT_EQ(DataSequenceCsvFileName("a?<>|'*,\\:;\"b", "x"), "a____________b_x.CSV");
}

}  // namespace
}  // namespace varnik
