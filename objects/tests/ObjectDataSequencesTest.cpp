// Data sequences of a location object: registration and look-up by name, value tables, name
// lists, the summary table, value look-up by depth and the design-profile edit table.
#include <gtest/gtest.h>

#include "core/text/StringList.h"
#include "core/util/VarnikError.h"
#include "objects/tests/support/VersionedDataObject.h"

namespace varnik {
namespace {

// Each test builds an object from the fixture's definitions, changes it through the DATASEQ_
// methods and checks both the registration table "SNDREG" and the value tables it refers to. A
// sequence is known by a name, by a number and by a descriptor made of the two parts "SOND" and
// the four-digit number. Tests that need filled sequences add rows by field index, where 3 is the
// depth and 4 the value.
class ObjectDataSequencesTest : public TVersionedDataObjectTest {
 protected:
  ObjectDataSequencesTest() : TVersionedDataObjectTest("object-data-sequences") {}

  // A loaded object whose sequences have these names, numbered from 1.
  std::unique_ptr<TGClass_VarnikObject> WithSequences(std::initializer_list<const char*> names) {
    // The qualification is needed because this one-argument member hides the base's function of
    // the same name; an unqualified call would not find the base version.
    return TVersionedDataObjectTest::WithSequences(*FDefinitions, names);
  }

  // As a member this outlives the objects, which are locals of the test bodies. Each test gets a
  // new fixture, so changes to the definitions do not reach the next test.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = Definitions();
};

TEST_F(ObjectDataSequencesTest, RegistrationAndLookUpByName) {
  auto object = WithSequences({"Tip", "Friction"});
  TGClass_Table* registration = object->TABLES_FindTable("SNDREG");
  ASSERT_EQ(registration->RecordCount(), 2);
  EXPECT_EQ(Column(*registration, 2), (std::vector<std::string>{"1", "2"}));
  // The rows count as stored ones: a later save has to update them, not insert them.
  EXPECT_EQ(registration->FindRecord(0)->RecordState(), trst_update);

  struct TCase {
    const char* Name;
    bool Registered;
    const char* Descriptor;
  };
  // Names match whatever their case, so "FRICTION" finds the second sequence and gives "SOND0002".
  // A miss, including the empty name, leaves the descriptor empty.
  const TCase cases[] = {{"Tip", true, "SOND0001"}, {"FRICTION", true, "SOND0002"}, {"", false, ""}, {"Other", false, ""}};
  for (const TCase& c : cases) {
    std::string descriptor;
    EXPECT_EQ(object->DATASEQ_IsRegistered(c.Name, descriptor), c.Registered) << c.Name;
    EXPECT_EQ(descriptor, c.Descriptor) << c.Name;
  }
  EXPECT_EQ(object->DATASEQ_FindTableByName("friction"), object->DATASEQ_GetTable("SOND0002"));
  EXPECT_EQ(object->DATASEQ_FindTableByName("  "), nullptr);
  EXPECT_EQ(object->DATASEQ_GetFirstName(), "Tip");

  // A name registered twice: look-ups take the first record.
  object->DATASEQ_Register("SOND0009", "Tip");
  // DATASEQ_GetTable takes a descriptor or a number; 1 means "SOND0001", so the later "SOND0009"
  // record of the same name is passed over.
  EXPECT_EQ(object->DATASEQ_FindTableByName("Tip"), object->DATASEQ_GetTable(1));
}

TEST_F(ObjectDataSequencesTest, NewSequencesAndTheirNumbers) {
  auto object = WithSequences({"Tip"});
  // The check for an existing name ignores case as well, so "TIP" collides with "Tip" and nothing
  // is registered.
  EXPECT_THROW(object->DATASEQ_CreateNew("TIP"), EVarnikError);
  TGClass_Table* created = object->DATASEQ_CreateNew("Friction");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->TableDescriptor(), "SOND0002");
  EXPECT_EQ(created->StructureDescriptor(), "SNDDAT");

  // A registered sequence whose values are not loaded is registered again under a new number.
  object->DATASEQ_UnloadData();
  EXPECT_FALSE(object->DataSeqDataLoaded);
  EXPECT_EQ(object->DATASEQ_GetTable(1), nullptr);
  TGClass_Table* again = object->DATASEQ_TableNeeded("Tip");
  ASSERT_NE(again, nullptr);
  // Unloading drops the value tables but keeps the registration records. Numbers 1 and 2 therefore
  // stay taken, "Tip" gets 3, and its old record remains beside the new one, which makes three
  // records.
  EXPECT_EQ(again->TableDescriptor(), "SOND0003");
  EXPECT_EQ(object->TABLES_FindTable("SNDREG")->RecordCount(), 3);

  object->DATASEQ_RenameSndTable("SOND0003", "Cone");
  EXPECT_EQ(object->DATASEQ_ReturnSndRegRecord("SOND0003")->GetValue(3), "Cone");

  object->DATASEQ_RemoveAll();
  // The registration records go together with the value tables, so neither is left pointing at the
  // other.
  EXPECT_EQ(object->TABLES_FindTable("SNDREG")->RecordCount(), 0);
  EXPECT_EQ(object->DATASEQ_GetTable(3), nullptr);
}

TEST_F(ObjectDataSequencesTest, DeletingEmptySequences) {
  auto object = WithSequences({"Empty", "DepthOnly", "BothEmpty", "Full"});
  AddRow(*object->DATASEQ_GetTable(2), 1, {{3, "1.000"}});
  // This row has neither depth nor value, so its sequence counts as empty just like "Empty", which
  // has no row at all. A depth alone is enough to keep "DepthOnly".
  AddRow(*object->DATASEQ_GetTable(3), 1, {});
  AddRow(*object->DATASEQ_GetTable(4), 1, {{3, "1.000"}, {4, "12"}});
  object->DATASEQ_DeleteEmptySndTables();
  TStringList names;
  object->DATASEQ_AddNames(names, false, true, false, sndlt_all);
  EXPECT_EQ(names.Lines(), (std::vector<std::string>{"DepthOnly", "Full"}));
}

TEST_F(ObjectDataSequencesTest, NameListsByKind) {
  auto object = WithSequences({"Tip", "_DPBE:Sand", "_DPLE:Sand", "_DPHE:Sand", "_GDS:Water"});
  struct TCase {
    TSVO_SndListType Kind;
    bool Reduce;
    bool NamesOnly;
    std::vector<std::string> Expected;
  };
  // Reducing strips the prefix and merges equal results: the three "_DP" sequences become one
  // "Sand", which carries the descriptor of the first, "SOND0002". The kind pcpt leaves out the
  // prefixed names.
  const TCase cases[] = {
      {sndlt_all, false, true, {"Tip", "_DPBE:Sand", "_DPLE:Sand", "_DPHE:Sand", "_GDS:Water"}},
      {sndlt_pcpt, false, false, {"Tip [SOND0001]"}},
      {sndlt_dp, true, true, {"Sand"}},
      {sndlt_dp, true, false, {"Sand [SOND0002]"}},
      {sndlt_dp, false, true, {"_DPBE:Sand", "_DPLE:Sand", "_DPHE:Sand"}},
      {sndlt_gds, true, true, {"Water"}},
  };
  for (const TCase& c : cases) {
    TStringList names;
    // The list is emptied before it is filled; otherwise "stale" would head each result.
    names.Add("stale");
    object->DATASEQ_AddNames(names, false, c.NamesOnly, c.Reduce, c.Kind);
    EXPECT_EQ(names.Lines(), c.Expected) << int(c.Kind) << c.Reduce << c.NamesOnly;
  }
  TStringList tabbed;
  object->DATASEQ_AddNames(tabbed, true, false, false, sndlt_pcpt);
  EXPECT_EQ(tabbed.Lines(), (std::vector<std::string>{"Tip\t[SOND0001]"}));

  // Prefixes are stripped one after another, so "_DPBE:_GDS:Mix" ends as "Mix"; a name without a
  // prefix comes back unchanged.
  const std::pair<const char*, const char*> simple[] = {
      {"_DPBE:Sand", "Sand"}, {"_GDS:Water", "Water"}, {"_DPBE:_GDS:Mix", "Mix"}, {"Tip", "Tip"}};
  for (const auto& [name, expected] : simple) EXPECT_EQ(TGClass_VarnikObject::DATASEQ_MakeSimpleSNDNAME(name), expected);
}

TEST_F(ObjectDataSequencesTest, SummaryTablePutsSequencesSideBySide) {
  auto object = WithSequences({"Tip", "sleeve"});
  AddRow(*object->DATASEQ_GetTable(1), 1, {{3, "1.000"}, {4, "10"}});
  AddRow(*object->DATASEQ_GetTable(1), 2, {{3, "2.000"}, {4, "20"}});
  AddRow(*object->DATASEQ_GetTable(2), 1, {{3, "3.000"}, {4, "300"}});
  // The text "2.0" differs from the "2.000" of the first sequence, yet both must share a row, so
  // depths are matched as numbers. The depths of this sequence are also entered in falling order
  // to show that the summary sorts them.
  AddRow(*object->DATASEQ_GetTable(2), 2, {{3, "2.0"}, {4, "200"}});

  TStringList names{"Tip", "sleeve"};
  auto summary = object->DATASEQ_CreateSummaryTable(names, "");
  const TGClass_FieldDefs* fields = summary->GetFieldDefs();
  // Three leading fields, the depth and one field per name: 3 + 1 + 2 = 6. The field name is in
  // capitals, while the long name keeps the spelling "sleeve".
  ASSERT_EQ(fields->FieldCount(), 6);
  EXPECT_EQ(fields->GetFieldName(3), ">DS:DEPTH");
  EXPECT_EQ(fields->GetFieldName(4), ">DS:TIP");
  EXPECT_EQ(fields->GetFieldName(5), ">DS:SLEEVE");
  EXPECT_EQ(fields->FieldDef(5)->Field_Long(), "sleeve");

  object->DATASEQ_FillSummaryTable(names, *summary);
  ASSERT_EQ(summary->RecordCount(), 3);
  EXPECT_EQ(Column(*summary, 3), (std::vector<std::string>{"1.000", "2.000", "3.000"}));
  EXPECT_EQ(Column(*summary, 4), (std::vector<std::string>{"10", "20", ""}));
  EXPECT_EQ(Column(*summary, 5), (std::vector<std::string>{"", "200", "300"}));

  EXPECT_EQ(object->DATASEQ_CreateSummaryTable(TStringList{}, "")->GetFieldDefs()->FieldCount(), 0);
  // This overload takes a flag in place of the names and returns the table already filled, with no
  // separate call of DATASEQ_FillSummaryTable.
  EXPECT_EQ(object->DATASEQ_CreateSummaryTable(true, "")->RecordCount(), 3);
}

TEST_F(ObjectDataSequencesTest, ValuesByDepthAndTheBlobForm) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (const char* name : {"LOCID", "RECID", "SNDID", "DEPTH", "SNDVALUE"}) table->GetFieldDefs()->AddField(name, "C", 10, 0);
  const TGClass_Record* empty = AddRow(*table, 1, {{3, "1.0"}});
  const TGClass_Record* valued = AddRow(*table, 2, {{3, "1.000"}, {4, "5"}});
  AddRow(*table, 3, {{4, "6"}});
  auto object = NewObject(*FDefinitions);
  // Both "1.0" and "1.000" match the depth, and the record with a value wins although the empty
  // one comes first.
  EXPECT_EQ(object->DATASEQ_GetRecordByLG(*table, 1.0), valued);
  // Index 1 is the valued record. With it gone, the look-up falls back to the record without a
  // value instead of returning null.
  table->GetTableData()->DeleteRecord(1);
  EXPECT_EQ(object->DATASEQ_GetRecordByLG(*table, 1.0), empty);
  EXPECT_EQ(object->DATASEQ_GetRecordByLG(*table, 2.0), nullptr);

  AddRow(*table, 4, {{3, "2.5"}, {4, "7"}});
  // Each line is depth, tab, value and CR LF, with the depth text taken over as it stands. The row
  // with value "6" has no depth and is left out, while a missing value leaves its place empty.
  EXPECT_EQ(TGClass_VarnikObject::DATASEQ_CreateSndBlobString(*table), "1.0\t\r\n2.5\t7\r\n");
}

TEST_F(ObjectDataSequencesTest, BlobsFollowTheMainTableOptionOfTheRegistration) {
  for (const bool mainTab : {false, true}) {
    auto definitions = Definitions(mainTab ? kTestMainTab : 0);
    EXPECT_EQ(NewObject(*definitions)->DATASEQ_HasBlobs(), mainTab);
  }
}

TEST_F(ObjectDataSequencesTest, ReadOnlyAndParameterDescriptions) {
  auto object = WithSequences({"Tip"});
  EXPECT_FALSE(object->DATASEQ_IsReadOnly("SOND0001"));
  TGClass_Record* record = object->DATASEQ_ReturnSndRegRecord("SOND0001");
  EXPECT_EQ(record->RecordReadOnlyType, rroyt_ReadOnlyConditionFalse);

  struct TCase {
    const char* Description;
    const char* Header;
    const char* StatusLine;
  };
  // The marker is found in any case and the text after it is trimmed, so " Tiefe " gives "Tiefe".
  // A marker at the start leaves the status line empty; one further on leaves the whole
  // description there.
  const TCase cases[] = {{"KorvelDepthName: Tiefe ", "Tiefe", ""},
                         {"Cone kORVELdepthname:Depth", "Depth", "Cone kORVELdepthname:Depth"},
                         {"Plain", "", "Plain"}};
  for (const TCase& c : cases) {
    object->DATASEQ_SetUniplotParamDescription("SOND0001", c.Description);
    EXPECT_EQ(object->DATASEQ_GetUniplotParamDescription("SOND0001"), c.Description);
    EXPECT_EQ(object->DATASEQ_GetUniplotParamDescriptionHeader("SOND0001"), c.Header) << c.Description;
    EXPECT_EQ(object->DATASEQ_GetUniplotParamDescriptionStatusLine("SOND0001"), c.StatusLine) << c.Description;
  }
  EXPECT_EQ(object->DATASEQ_GetStrucSNDNAMELength(), 10);
}

TEST_F(ObjectDataSequencesTest, DesignProfileEditTable) {
  auto object = NewObject(*FDefinitions);
  TGClass_Table* table = object->DATASEQ_EditDesignProfileTableNeeded();
  ASSERT_NE(table, nullptr);
  // The table is made on the first call and kept by the object, so later calls return the same
  // pointer and edits survive between them.
  EXPECT_EQ(object->DATASEQ_EditDesignProfileTableNeeded(), table);
  EXPECT_EQ(table->StructureDescriptor(), "$DPSTRUC");
  EXPECT_EQ(table->GetTableStructure()->GetDescription()->Tab_Type(), 11);
  const TGClass_FieldDefs* fields = table->GetFieldDefs();
  // The first four fields are copied from the value structure, and BE, LE and HE are added behind
  // them.
  ASSERT_EQ(fields->FieldCount(), 7);
  const char* names[] = {"LOCID", "RECID", "SNDID", "DEPTH", "BE", "LE", "HE"};
  for (std::int32_t i = 0; i < 7; ++i) EXPECT_EQ(fields->GetFieldName(i), names[i]);
  EXPECT_EQ(fields->FieldDef(5)->Field_Long(), "Low E.");
  EXPECT_EQ(fields->FieldDef(6)->Field_Fmt(), "10");

  // A value structure of fewer fields stops the copy at the first missing one.
  auto definitions = NewDefinitions();
  AddTable(*definitions, "SHORT", 11, {"LOCID", "RECID", "SNDID"});
  AddType(*definitions, kVersionedType, {"SHORT"});
  auto shortObject = NewObject(*definitions);
  // BE, LE and HE are not added either once the copy has stopped, so the count is 3 and not 6.
  EXPECT_EQ(shortObject->DATASEQ_EditDesignProfileTableNeeded()->GetFieldDefs()->FieldCount(), 3);
}

}  // namespace
}  // namespace varnik
