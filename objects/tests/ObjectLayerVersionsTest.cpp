// Layer-description versions of a location object: names and counts, copies, take-overs from
// another object, removal and the version the SEP export prefers.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/text/StringList.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// The type is registered and looked up under this name, so both sides must use the same constant.
constexpr const char* kVersionType = "TESTLVER";

class ObjectLayerVersionsTest : public TVersionedDataObjectTest {
 protected:
  ObjectLayerVersionsTest() : TVersionedDataObjectTest("object-layer-versions") {}

  // A master table of that structure name with a name in field 3 and a rank in field 6.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> VersionDefinitions(const char* master = "LVMAST") {
    auto definitions = NewDefinitions();
    AddTable(*definitions, "GEN", 1, {"LOCID", "RECID", "NAME"}, kTestMainTab);
    // The tests use field indexes counted from 0: INTV, the version number, is 2, VNAME 3,
    // INTGRUPPE 4, INTNEU 5, RANK 6, INTBASIS 7 and VARNIKGUID 8. Inserting a field here shifts
    // them all.
    AddTable(*definitions, master, 18,
             {"LOCID", "RECID", "INTV", "VNAME", "INTGRUPPE", "INTNEU", "RANK", "INTBASIS", "VARNIKGUID"});
    // INTV is field 2 here as well and ties a layer to its master row. DEPTH is 3, INTKLASSE 5 and
    // INTGRUPPE 6, unlike the master, where INTGRUPPE is 4.
    TGClass_TableStructure* layers =
        AddTable(*definitions, "LVDET", 19, {"LOCID", "RECID", "INTV", "DEPTH", "SOIL", "INTKLASSE", "INTGRUPPE"});
    layers->GetFieldDefs()->FieldDef(3)->SetField_Type("N");
    AddType(*definitions, kVersionType, {"GEN", master, "LVDET"});
    return definitions;
  }

  // The definitions are passed by reference. The tests hold them in a local declared before the
  // object, so they are destroyed after it.
  std::unique_ptr<TGClass_VarnikObject> NewVersionObject(const TGClass_ObjectTypeDefinitions& definitions) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 7, definitions, kVersionType);
    return object;
  }

  // Master rows (version, name) and layer rows (version, depth), then the version tables.
  static void Fill(TGClass_VarnikObject& object, std::initializer_list<std::pair<const char*, const char*>> versions,
                   std::initializer_list<std::pair<const char*, const char*>> layers) {
    // The master is found through its descriptor because its structure name varies between tests.
    TGClass_Table* master = object.TABLES_TableNeeded(object.CATTABS_GetMasterTableDescriptor(CatT_LayerDescription));
    std::int32_t id = 1;
    for (const auto& [version, name] : versions) AddRow(*master, id++, {{2, version}, {3, name}});
    TGClass_Table* detail = object.TABLES_TableNeeded("LVDET");
    id = 1;
    for (const auto& [version, depth] : layers) AddRow(*detail, id++, {{2, version}, {3, depth}});
    // This has to come last, since the version tables are built from the layer rows present at
    // this point.
    object.TTABS_CreateTempTableSet(CatT_LayerDescription);
  }

  static TGClass_Table* Master(const TGClass_VarnikObject& object) {
    return object.CATTABS_FindMasterTable(CatT_LayerDescription);
  }
};

TEST_F(ObjectLayerVersionsTest, NamesAndCountsByMasterStructure) {
  struct TCase {
    const char* Master;
    const char* DescriptorOfSecond;  // by the name "Second  "
    const char* NameOfVersion7;
  };
  // For BOBISTYP and bkbistyp, the latter in lower case, the stored name counts. For LVMAST the
  // name field is ignored: version 7 is called "7" and cannot be found by name.
  const TCase cases[] = {{"BOBISTYP", "SV_V0007", "Second  "}, {"bkbistyp", "SV_V0007", "Second  "},
                         {"LVMAST", "", "7"}};
  for (const TCase& c : cases) {
    auto definitions = VersionDefinitions(c.Master);
    auto object = NewVersionObject(*definitions);
    // Without a master table the count is 1, not 0.
    EXPECT_EQ(object->LAYERS_GetSVVersionCount(), 1) << "no master table";
    EXPECT_EQ(object->LAYERS_GetVersionNameBySVDesc("SV_V0007"), "");
    Fill(*object, {{"3", "First"}, {"7", "Second  "}}, {});
    EXPECT_EQ(object->LAYERS_GetSVVersionCount(), 2);
    // The search ignores the trailing blanks of the stored name but not its case, while the name
    // returned below keeps the blanks.
    EXPECT_EQ(object->LAYERS_GetSVDescByVersionName("Second"), c.DescriptorOfSecond) << c.Master;
    EXPECT_EQ(object->LAYERS_GetSVDescByVersionName("second"), "") << c.Master;
    EXPECT_EQ(object->LAYERS_GetVersionNameBySVDesc("SV_V0007"), c.NameOfVersion7) << c.Master;
    EXPECT_EQ(object->LAYERS_GetVersionNameBySVDesc("SV_V0005"), "") << c.Master;
  }
}

TEST_F(ObjectLayerVersionsTest, GroupsAndClassesOfVersions) {
  auto definitions = VersionDefinitions();
  auto object = NewVersionObject(*definitions);
  Fill(*object, {{"1", ""}, {"2", ""}}, {{"1", "1.0"}, {"2", "2.0"}, {"2", "3.0"}});
  // The group is compared without regard to case, so "erst" counts as ERST.
  Master(*object)->FindRecord(0)->SetValue(4, "erst");
  EXPECT_TRUE(object->LAYERS_SEP3SchichtVersionIsERST(1));
  EXPECT_FALSE(object->LAYERS_SEP3SchichtVersionIsERST(2));
  EXPECT_FALSE(object->LAYERS_SEP3SchichtVersionIsERST(9));

  EXPECT_FALSE(object->LAYERS_TableHasIntKlassen(2));
  // One layer with a class is enough; the first layer of version 2 still has none.
  object->TTABS_FindTempTable(CatT_LayerDescription, 2)->FindRecord(1)->SetValue(5, "K1");
  EXPECT_TRUE(object->LAYERS_TableHasIntKlassen(2));
  EXPECT_FALSE(object->LAYERS_TableHasIntKlassen(9));

  object->LAYERS_SetIntGruppe(2, "G2");
  const TGClass_Table* version = object->TTABS_FindTempTable(CatT_LayerDescription, 2);
  for (std::int32_t i = 0; i < version->RecordCount(); ++i) {
    EXPECT_EQ(version->FindRecord(i)->GetValue(6), "G2");
    EXPECT_EQ(version->FindRecord(i)->RecordState(), trst_update);
  }
  // The summary table carries the change.
  EXPECT_EQ(Column(*object->TABLES_FindTable("LVDET"), 6), (std::vector<std::string>{"", "G2", "G2"}));

  // The starting text shows that the descriptor is written in both cases: set on a hit, emptied on
  // a miss.
  std::string descriptor = "kept";
  EXPECT_EQ(object->LAYERS_FindLayerVersionMasterRecord("SV_V0002", descriptor), Master(*object)->FindRecord(1));
  EXPECT_EQ(descriptor, "SV_V0002");
  EXPECT_EQ(object->LAYERS_FindLayerVersionMasterRecord("SV_V0005", descriptor), nullptr);
  EXPECT_EQ(descriptor, "");
}

TEST_F(ObjectLayerVersionsTest, CopyVersionDuplicatesMasterAndLayers) {
  // S3SCHTIT is the master for which a copy resets more fields, so both kinds run through the same
  // steps.
  for (const char* masterName : {"LVMAST", "S3SCHTIT"}) {
    auto definitions = VersionDefinitions(masterName);
    auto object = NewVersionObject(*definitions);
    Fill(*object, {{"1", "One"}, {"2", "Two"}}, {{"1", "1.0"}, {"1", "4.0"}});
    TGClass_Record* source = Master(*object)->FindRecord(0);
    source->SetValue(4, "ERST");
    source->SetValue(5, "1");
    source->SetValue(7, "5");
    source->SetValue(8, "{GUID}");

    std::int32_t index = 99;
    // Versions 1 and 2 exist, so the copy becomes 3. The index returned is the row of the new
    // master record counted from 0, here 2.
    EXPECT_EQ(object->LAYERS_CopyVersion(1, index), 3) << masterName;
    EXPECT_EQ(index, 2);
    const TGClass_Record* copy = Master(*object)->FindRecord(2);
    const bool sep3 = std::string(masterName) == "S3SCHTIT";
    EXPECT_EQ(copy->GetValue(2), "3");
    EXPECT_EQ(copy->GetValue(3), "One");
    // The group is cleared for both masters, so a copy of an ERST version is not ERST itself.
    EXPECT_EQ(copy->GetValue(4), "");
    // With S3SCHTIT, INTNEU changes from 1 to 2 and INTBASIS from 5 to 0; with LVMAST both are
    // carried over.
    EXPECT_EQ(copy->GetValue(5), sep3 ? "2" : "1") << masterName;
    EXPECT_EQ(copy->GetValue(7), sep3 ? "0" : "5") << masterName;
    EXPECT_EQ(copy->GetValue(8), "") << "a copy never shares the GUID";
    const TGClass_Table* layers = object->TTABS_FindTempTable(CatT_LayerDescription, 3);
    ASSERT_NE(layers, nullptr);
    EXPECT_EQ(Column(*layers, 3), (std::vector<std::string>{"1.0", "4.0"}));
    // The copied layers must carry the new number, or they would still point to version 1.
    EXPECT_EQ(Column(*layers, 2), (std::vector<std::string>{"3", "3"}));

    // A version without layers gives its number and no rows; an unknown one nothing.
    EXPECT_EQ(object->LAYERS_CopyVersion(2, index), 4);
    EXPECT_EQ(index, 3);
    const TGClass_Table* empty = object->TTABS_FindTempTable(CatT_LayerDescription, 4);
    EXPECT_TRUE(empty == nullptr || empty->RecordCount() == 0);
    // On an unknown version both the result and the index are -1 and no master row is added: two
    // rows from the start plus two copies leave four.
    EXPECT_EQ(object->LAYERS_CopyVersion(9, index), -1);
    EXPECT_EQ(index, -1);
    EXPECT_EQ(Master(*object)->RecordCount(), 4);
  }
}

TEST_F(ObjectLayerVersionsTest, AssignVersionAddsThenReplaces) {
  auto definitions = VersionDefinitions();
  auto source = NewVersionObject(*definitions);
  Fill(*source, {{"1", "One"}}, {{"1", "1.0"}, {"1", "2.0"}});
  auto object = NewVersionObject(*definitions);

  // The target has no master rows yet, so the version is added as 1. The second call recognises it
  // and replaces it, which leaves one master row and does not double the layers.
  EXPECT_EQ(object->LAYERS_LLUR_AssignVersion(*source, "0001", true), DestinationAdd);
  EXPECT_EQ(object->LAYERS_LLUR_AssignVersion(*source, "0001", true), DestinationReplace);
  ASSERT_EQ(Master(*object)->RecordCount(), 1);
  EXPECT_EQ(Master(*object)->FindRecord(0)->GetValue(2), "1");
  EXPECT_EQ(Master(*object)->FindRecord(0)->GetValue(3), "One");
  EXPECT_EQ(Column(*object->TTABS_FindTempTable(CatT_LayerDescription, 1), 3),
            (std::vector<std::string>{"1.0", "2.0"}));
  // Without the layers the version's table stays empty.
  EXPECT_EQ(object->LAYERS_LLUR_AssignVersion(*source, "0001", false), DestinationReplace);
  // The layers 1.0 and 2.0 from the earlier calls are gone too, so replacing without layers clears
  // the old ones.
  EXPECT_EQ(object->TTABS_FindTempTable(CatT_LayerDescription, 1)->RecordCount(), 0);
}

TEST_F(ObjectLayerVersionsTest, AssignTheSameCodeTwiceKeepsOneVersion) {
  auto definitions = VersionDefinitions();
  auto source = NewVersionObject(*definitions);
  Fill(*source, {{"1", "A"}, {"2", "B"}}, {{"2", "3.0"}});
  auto object = NewVersionObject(*definitions);
  Fill(*object, {{"2", "Old"}}, {{"2", "7.0"}});

  EXPECT_EQ(object->LAYERS_LLUR_AssignVersion(*source, "0001", true), DestinationAdd);
  // A version added from the source gets the number after the highest one here, not its source
  // number: code 0001 becomes 3 because version 2 exists.
  EXPECT_EQ(Master(*object)->FindRecord(1)->GetValue(2), "3");
  // Version 2 exists here already: replaced under the same number.
  EXPECT_EQ(object->LAYERS_LLUR_AssignVersion(*source, "0002", true), DestinationReplace);
  EXPECT_EQ(object->LAYERS_LLUR_AssignVersion(*source, "0002", true), DestinationReplace);
  const TGClass_Table* master = Master(*object);
  std::vector<std::string> versions = Column(*master, 2);
  // Sorted, so that the check does not depend on where a replacement puts its row. The name is
  // looked up by INTV for the same reason.
  std::sort(versions.begin(), versions.end());
  EXPECT_EQ(versions, (std::vector<std::string>{"2", "3"}));
  EXPECT_EQ(master->FindRecordByString("2", "INTV")->GetValue(3), "B");
  EXPECT_EQ(Column(*object->TTABS_FindTempTable(CatT_LayerDescription, 2), 3), (std::vector<std::string>{"3.0"}));
  // An unknown source code leaves the target as it was, with two master rows.
  EXPECT_EQ(object->LAYERS_LLUR_AssignVersion(*source, "0009", true), SourceNotFound);
  EXPECT_EQ(master->RecordCount(), 2);
}

TEST_F(ObjectLayerVersionsTest, AddSourceVersionAndRemoveVersions) {
  auto definitions = VersionDefinitions();
  auto source = NewVersionObject(*definitions);
  Fill(*source, {{"4", "Four"}}, {{"4", "1.0"}});
  auto object = NewVersionObject(*definitions);
  Fill(*object, {{"1", "One"}, {"2", "Two"}}, {{"1", "1.0"}, {"2", "2.0"}});

  // This call takes and returns descriptors, not four-digit codes. Source version 4 becomes 3, the
  // next free number after 1 and 2.
  EXPECT_EQ(object->LAYERS_AddSourceVersion(*source, "SV_V0004"), "SV_V0003");
  EXPECT_EQ(Master(*object)->FindRecord(2)->GetValue(3), "Four");
  ASSERT_NE(object->TTABS_FindTempTable(CatT_LayerDescription, 3), nullptr);
  // Only the master row is taken over. The version table exists but is empty, although the source
  // has a layer at 1.0.
  EXPECT_EQ(object->TTABS_FindTempTable(CatT_LayerDescription, 3)->RecordCount(), 0);
  EXPECT_EQ(object->LAYERS_AddSourceVersion(*source, "SV_V0009"), "");

  // Version 8 does not exist and is skipped without stopping the removal of 3 after it.
  object->LAYERS_RemoveVersions(TStringList{"0001", "0008", "0003"});
  EXPECT_EQ(Column(*Master(*object), 2), (std::vector<std::string>{"2"}));
  // Removal also reaches the summary table: the layer 1.0 of version 1 is gone.
  EXPECT_EQ(Column(*object->TABLES_FindTable("LVDET"), 3), (std::vector<std::string>{"2.0"}));
}

TEST_F(ObjectLayerVersionsTest, BestVersionForTheExportByRank) {
  struct TCase {
    std::vector<const char*> Ranks;
    const char* Expected;
  };
  // The highest rank wins, and the first version wins a tie: 0, 3, 3 gives version 2. Empty,
  // non-numeric and negative ranks do not beat the first version. Without any version the result
  // is the name of the layer table itself.
  const TCase cases[] = {
      {{"0", "3", "3"}, "SV_V0002"},
      {{"0", "0", "0"}, "SV_V0001"},
      {{"", "x", "-4"}, "SV_V0001"},
      {{"1", "5", "7"}, "SV_V0003"},
      {{}, "LVDET"},
  };
  for (const TCase& c : cases) {
    auto definitions = VersionDefinitions();
    definitions->FindObjectTypeDataStructure(kVersionType, "LVDET")->GetDescription()->SetIsSEP1Compatible(true);
    auto object = NewVersionObject(*definitions);
    // Only master rows are added, no layers, so the rank alone decides. In the last case the
    // master table exists but has no rows.
    TGClass_Table* master = object->TABLES_TableNeeded("LVMAST");
    for (std::size_t i = 0; i < c.Ranks.size(); ++i) {
      // Versions count from 1, so the rank at index 1 belongs to SV_V0002.
      const std::string version = std::to_string(i + 1);
      AddRow(*master, static_cast<std::int32_t>(i + 1), {{2, version.c_str()}, {6, c.Ranks[i]}});
    }
    EXPECT_EQ(object->LAYERS_GetBestLGRB2(), c.Expected) << c.Expected;
  }
}

}  // namespace
}  // namespace varnik
