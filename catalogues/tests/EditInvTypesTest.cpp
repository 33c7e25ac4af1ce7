// Editor investigation types: the choice list with the user's last choice, the look-ups, and the
// class stream of the items.
#include "catalogues/measurements/EditInvTypes.h"

#include <gtest/gtest.h>

#include "catalogues/measurements/CompListCollection.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/RegistrySettings.h"

namespace varnik {
namespace {

class EditInvTypesTest : public TTempFolderTest {
 protected:
  EditInvTypesTest() : TTempFolderTest("editinv") {
    RegisterCoreClassesOnce(&ProvideEditInvTypeAndCompListCollectionClasses);
    types = TG_Varnik::CreateRoot<TGClass_MESEditInvTypes>();
  }

  // The answer of BuildList with the stored last choice (none stored for an empty descriptor).
  std::int32_t Choice(const std::string& lastInvType, std::int32_t lastSampleType) {
    if (!lastInvType.empty()) {
      RegWriteString("ChildWindows", "MesEdit", "LastInvType", lastInvType);
      RegWriteInteger("ChildWindows", "MesEdit", "LastSampleType", lastSampleType);
    }
    TStringList list;
    return types->BuildList(list);
  }

  TSettingsFileGuard settings{PathOf("settings.ini")};
  std::unique_ptr<TGClass_MESEditInvTypes> types;
};

TEST_F(EditInvTypesTest, ListShowsSampleTypesAndKeepsItsItems) {
  TStringList list{"old"};
  std::vector<TGClass_MESEditInvType*> items;
  EXPECT_EQ(types->BuildList(list, &items), -1);
  EXPECT_TRUE(list.Empty());

  types->AddInvType("LOC", "Location", mprt_LocReg);
  TGClass_MESEditInvType* sample = types->AddInvType("PRB", "Sample", mprt_PrbReg);
  sample->SetSampleTypeName("Soil");
  sample->SetSampleTypeNumber(4);
  EXPECT_EQ(types->BuildList(list, &items), 0);
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"Location", "Sample : Soil"}));
  EXPECT_EQ(items, (std::vector<TGClass_MESEditInvType*>{types->InvType(0), sample}));
}

TEST_F(EditInvTypesTest, ListPreselectsTheLastChoice) {
  types->AddInvType("", "Unnamed", mprt_Unknown);
  types->AddInvType("LOC", "Location", mprt_LocReg);
  types->AddInvType("PRB", "Sample", mprt_PrbReg)->SetSampleTypeNumber(3);
  types->AddInvType("PRB", "Sample", mprt_PrbReg)->SetSampleTypeNumber(7);
  types->AddInvType("FIL", "Filter", mprt_FilReg);
  struct TCase {
    std::string LastInvType;
    std::int32_t LastSampleType;
    std::int32_t Expected;
  };
  const TCase cases[] = {
      {"", 0, 0},       // nothing stored: the first item with an empty descriptor
      {"loc", 0, 1},    // descriptors compare ignoring case
      {"PRB", 7, 3},    // the item with the last sample type wins over the first one
      {"PRB", 5, 2},    // no such sample type: the first item of the type
      {"XYZ", 0, 0},    // unknown type: the first entry
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.LastInvType + " " + std::to_string(c.LastSampleType));
    EXPECT_EQ(Choice(c.LastInvType, c.LastSampleType), c.Expected);
  }
  types->InvType(0)->SetInvTypeDesc("X");
  RegClearSection("ChildWindows", "MesEdit");
  EXPECT_EQ(Choice("", 0), 0);  // no empty descriptor either: the first entry
}

TEST_F(EditInvTypesTest, LookUpsByRegisterKindAndDescriptor) {
  types->AddInvType("LOC", "Location", mprt_LocReg);
  TGClass_MESEditInvType* first = types->AddInvType("PRB", "Sample", mprt_PrbReg);
  types->AddInvType("PRB2", "Sample 2", mprt_PrbReg);
  EXPECT_EQ(types->FindINVType(mprt_PrbReg), first);
  EXPECT_EQ(types->FindINVTypeDesc(mprt_PrbReg), "PRB");
  EXPECT_EQ(types->FindINVTypeDesc(mprt_FilReg), "");
  EXPECT_EQ(types->FindINVType(mprt_FilReg), nullptr);
  EXPECT_EQ(types->FindINVType("PRB"), first);
  EXPECT_TRUE(types->HasInvType("PRB2"));
  EXPECT_FALSE(types->HasInvType("prb"));  // exact comparison
}

TEST_F(EditInvTypesTest, ItemsRoundTripWithTheirRegisterKind) {
  TGClass_MESEditInvType* item = types->AddInvType("PRB", "Sample", mprt_FilReg);
  item->SetSampleTypeName("Water");
  item->SetSampleTypeNumber(-2);
  auto loaded = StreamRoundTrip(*types);
  ASSERT_EQ(loaded->Count(), 1);
  const TGClass_MESEditInvType* read = loaded->InvType(0);
  EXPECT_EQ(read->InvTypeDesc(), "PRB");
  EXPECT_EQ(read->InvTypeName(), "Sample");
  EXPECT_EQ(read->InvTypeRegType(), mprt_FilReg);
  EXPECT_EQ(read->GetPVByte(TGClass_MESEditInvType::InvTypeRegTypeIdent), 2);
  EXPECT_EQ(read->SampleTypeName(), "Water");
  EXPECT_EQ(read->SampleTypeNumber(), -2);
}

}  // namespace
}  // namespace varnik
