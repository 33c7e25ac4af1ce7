// Tests of the table structure: columns by table kind, layer-description key, the SQL of object
// tables, the structure collection and the database table definition.
#include "model/tables/TableStructure.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/model/ClassRegistry.h"
#include "core/model/NamedTree.h"
#include "core/model/Property.h"
#include "core/model/ValidInfo.h"
#include "core/model/Variant.h"
#include "core/tests/support/TestSupport.h"
#include "sql/CommandSets.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldDependencies.h"

namespace varnik {
namespace {

// Bundles the three class providers into one function, since the registration in the fixture is
// handed a single callback.
void ProvideTableTestClasses() {
  ProvideFieldClasses();
  ProvideTableDescriptionClasses();
  ProvideTableStructureClasses();
}

// Googletest builds a new fixture object for each test, so the constructor, and with it the
// registration call, runs again before every test body and the classes are known before a
// structure is created.
class TableStructureTest : public ::testing::Test {
 protected:
  TableStructureTest() { RegisterCoreClassesOnce(&ProvideTableTestClasses); }

  // Returns a root object owned by the caller. Where a test chains a call onto the result, as in
  // MakeStructure(...)->GetWidthFld(), the structure dies at the end of that full expression, so a
  // field pointer obtained this way must not be stored.
  static std::unique_ptr<TGClass_TableStructure> MakeStructure(
      std::string_view descriptor, std::uint16_t kind, std::initializer_list<const char*> fields,
      bool components = false) {
    auto structure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    Fill(*structure, descriptor, kind, fields, components);
    return structure;
  }

  // Works on an existing structure rather than creating one, so that it also serves structures
  // owned by a collection. Fields are appended in list order, which makes the position in the list
  // the field index the tests rely on: {"LOCID", "RECID"} gives LOCID index 0 and RECID index 1.
  static void Fill(TGClass_TableStructure& structure, std::string_view descriptor,
                   std::uint16_t kind, std::initializer_list<const char*> fields,
                   bool components = false) {
    TGClass_TableDescription* description = structure.GetDescription();
    description->SetTab_Desc(descriptor);
    description->SetTab_Type(kind);
    // Written for false as well as true, so the option bit does not depend on what the description
    // held before.
    description->SetItemOption(TGClass_TableDescription::Tab_OptIdent,
                               TGClass_TableDescription::tob_LayerHasComponents, components);
    // All fields get the same type and length. The command tests see them again as varnft_Text
    // with length 10, and InsertStructures leaves that 10 on fields it finds no partner for.
    for (const char* name : fields) structure.GetFieldDefs()->AddField(name, "C", 10, 0);
  }
};

TEST_F(TableStructureTest, HoldsItsSixChildrenAndKeepsThemThroughTheStream) {
  auto structure = MakeStructure("LOCHEAD", 1, {"LOCID", "RECID", "LONGNAME"});
  EXPECT_NE(structure->GetDescription(), nullptr);
  EXPECT_NE(structure->GetFieldDefs(), nullptr);
  EXPECT_NE(structure->GetFieldDependencyDefs(), nullptr);
  // ASSERT stops the test on a null pointer here because the three children are dereferenced right
  // below; the first three checks can go on after a failure.
  ASSERT_NE(structure->GetPlausibilities(), nullptr);
  ASSERT_NE(structure->GetCalcFormulas(), nullptr);
  ASSERT_NE(structure->GetCodeScanConfig(), nullptr);
  EXPECT_EQ(structure->GetPlausibilities()->GetVarnikClassRegGUID(), 663);
  EXPECT_EQ(structure->GetCalcFormulas()->GetVarnikClassRegGUID(), 823);
  EXPECT_EQ(structure->GetCodeScanConfig()->GetVarnikClassRegGUID(), 1042);
  EXPECT_EQ(structure->GetVarnikClassRegGUID(), 330);
  // Puts one entry with one field name into the dependency collection, so the round trip has to
  // carry a filled nested child and not just an empty one.
  structure->GetFieldDependencyDefs()->AddFieldDependencyDef("Kette")->GetFieldDependencies()
      ->AddFieldName("LONGNAME");

  // The loaded object is a separate structure. Checking a count, a name and a class number on it
  // shows that the children were rebuilt from the stream with their content and their class.
  auto loaded = StreamRoundTrip(*structure);
  EXPECT_EQ(loaded->StructureDescriptor(), "LOCHEAD");
  ASSERT_EQ(loaded->GetFieldDefs()->Count(), 3);
  EXPECT_EQ(loaded->GetFieldDefs()->GetFieldName(2), "LONGNAME");
  ASSERT_EQ(loaded->GetFieldDependencyDefs()->Count(), 1);
  EXPECT_EQ(loaded->GetFieldDependencyDefs()->FieldDependencyDef(0)->Name(), "Kette");
  EXPECT_EQ(loaded->GetCodeScanConfig()->GetVarnikClassRegGUID(), 1042);
  EXPECT_EQ(loaded->GetDescriptor(), "LOCHEAD");
}

// Covers the members that hold working state beside the streamed properties: their start values,
// how they are filled, and what a copy takes over.
TEST_F(TableStructureTest, RuntimeStartsEmptyAndTravelsWithACopy) {
  auto structure = MakeStructure("LOCHEAD", 1, {"PRJ_ID", "LOCID"});
  EXPECT_FALSE(structure->StructurePhysicalChecked);
  EXPECT_EQ(structure->PhysicalIndexFieldPRJ_ID, -1);
  EXPECT_EQ(structure->DefaultTableFieldDefs, nullptr);
  EXPECT_EQ(structure->LocVarFormulas, nullptr);

  structure->StructurePhysicalChecked = true;
  // The index has to be set before SaveFieldPrjIDIndex, which takes it from the PRJ_ID field:
  // field 0 has 7, so PhysicalIndexFieldPRJ_ID changes from -1 to 7.
  structure->GetFieldDefs()->FieldDef(0)->PhysicalIndex = 7;
  structure->SaveFieldPrjIDIndex();
  EXPECT_EQ(structure->PhysicalIndexFieldPRJ_ID, 7);
  structure->DefaultTableFieldDefs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  structure->DefaultTableFieldDefs->AddField("DEFVAL", "C", 20, 0);
  // LocVarFormulas stays null until this call creates it, so code that fills the collection must
  // call this first.
  structure->LocVarFormulasNeeded();
  ASSERT_NE(structure->LocVarFormulas, nullptr);

  // The copy comes back as a pointer to the base class, hence the dynamic_cast. The unique_ptr
  // keeps ownership, and copied is only a view into it.
  auto copy = structure->CreateRootClassCopy();
  auto* copied = dynamic_cast<TGClass_TableStructure*>(copy.get());
  ASSERT_NE(copied, nullptr);
  EXPECT_TRUE(copied->StructurePhysicalChecked);
  EXPECT_EQ(copied->PhysicalIndexFieldPRJ_ID, 7);
  ASSERT_NE(copied->DefaultTableFieldDefs, nullptr);
  // Two different addresses with equal content prove a deep copy. With a shared object both
  // structures would claim ownership of the same field list.
  EXPECT_NE(copied->DefaultTableFieldDefs.get(), structure->DefaultTableFieldDefs.get());
  EXPECT_EQ(copied->DefaultTableFieldDefs->GetFieldName(0), "DEFVAL");
  // This member was not set on the source, so the copy must leave it null instead of creating an
  // empty list.
  EXPECT_EQ(copied->HistoryTableFieldDefs, nullptr);
  EXPECT_NE(copied->LocVarFormulas, nullptr);

  // Overwrites the index first, so that the 7 read afterwards can only come from the saved
  // PhysicalIndexFieldPRJ_ID and not from the field as it was copied.
  copied->GetFieldDefs()->FieldDef(0)->PhysicalIndex = -1;
  copied->RestoreFieldPrjIDIndex();
  EXPECT_EQ(copied->GetFieldDefs()->FieldDef(0)->PhysicalIndex, 7);
}

// Runs one table of kinds against one shared field list. Because that list holds the depth columns
// of all the kinds, a wrong choice of column shows up as a wrong index instead of as a missing
// column.
TEST_F(TableStructureTest, DepthColumnsAndSortOrderByKind) {
  struct TCase {
    // The table kind, and with it the component option below, decides which columns are looked up.
    std::uint16_t Kind;
    bool Components;
    // An index of -1 means that the kind has no such column, as with kind 11, which has only DEPTH
    // at index 2.
    std::int32_t From;  // expected indexes into the field list below
    std::int32_t To;
    std::string Sort;
  };
  // Every column name the kinds use, at a known index.
  const std::initializer_list<const char*> fields = {
      "DEPTHFROM", "DEPTHTO", "DEPTH", "BLBEG", "BLEND", "VFBEG", "VFEND", "ELBEG", "ELEND",
      "INVZBEG", "INVZEND", "SPBEG", "SPEND", "GWTIEFEA", "LAYERID", "LAYERCNTR"};
  // For kind 4 the columns are BLBEG at 3 and BLEND at 4. Kinds 8 and 9 share INVZBEG and INVZEND
  // but sort by different ends. The component option moves kinds 2 and 19 from DEPTH alone to the
  // pair at 0 and 1. Sort names such as INTV and SUBID are returned although the list has no such
  // field. Kind 23 takes the name of the fifth field, here BLEND at index 4.
  const std::vector<TCase> cases = {
      {2, false, -1, 2, "DEPTH"},
      {2, true, 0, 1, "DEPTHTO,LAYERID,LAYERCNTR"},
      {19, false, -1, 2, "DEPTH"},
      {19, true, 0, 1, "INTV,DEPTHTO,LAYERID,LAYERCNTR"},
      {40, true, 0, 1, ""},
      {4, false, 3, 4, "BLBEG"},
      {27, false, 3, 4, "BLBEG"},
      {5, false, 5, 6, "VFBEG"},
      {28, false, 5, 6, "VFBEG"},
      {6, false, 7, 8, "ELBEG"},
      {30, false, 7, 8, "ELBEG"},
      {8, false, 9, 10, "INVZBEG"},
      {31, false, 9, 10, "INVZBEG"},
      {9, false, 9, 10, "INVZEND"},
      {11, false, -1, 2, "DEPTH"},
      {15, false, 11, 12, "SPBEG"},
      {32, false, 11, 12, "SPBEG"},
      {16, false, -1, 13, ""},
      {18, false, -1, -1, "INTV"},
      {26, false, -1, -1, "INTV"},
      {22, false, -1, -1, "SUBID"},
      {23, false, -1, -1, "BLEND"},
      {1, false, -1, -1, ""},
      {17, false, -1, -1, ""},
  };
  for (const TCase& c : cases) {
    // Names the row in a failure message, since all rows share the same EXPECT lines.
    SCOPED_TRACE("kind " + std::to_string(c.Kind) + (c.Components ? " with components" : ""));
    auto structure = MakeStructure("TAB", c.Kind, fields, c.Components);
    EXPECT_EQ(structure->GetDepthFromFldNr(), c.From);
    EXPECT_EQ(structure->GetDepthToFldNr(), c.To);
    EXPECT_EQ(structure->GetDatabaseReadSortFieldName(), c.Sort);
    TGClass_FieldDef* depthTo = structure->GetDepthToFld();
    // The pointer variant must agree with the index variant: null for -1, otherwise the very
    // object the field list holds at that index.
    EXPECT_EQ(depthTo, c.To == -1 ? nullptr : structure->GetFieldDefs()->FieldDef(c.To));
    // LAYERID and LAYERCNTR sit at 14 and 15 in the list in every row, yet they are reported only
    // when the component option is set.
    EXPECT_EQ(structure->GetDepthLayerIDFld(), c.Components ? 14 : -1);
    EXPECT_EQ(structure->GetDepthLayerCntFld(), c.Components ? 15 : -1);
  }
  // Missing columns give -1; kind 23 without a fifth field sorts by SUBID.
  auto bare = MakeStructure("TAB", 2, {"LOCID"}, true);
  EXPECT_EQ(bare->GetDepthFromFldNr(), -1);
  EXPECT_EQ(bare->GetDepthToFld(), nullptr);
  // Two fields are too few for an index of 4, so the fallback name is used instead of reading past
  // the list.
  EXPECT_EQ(MakeStructure("TAB", 23, {"A", "B"})->GetDatabaseReadSortFieldName(), "SUBID");
}

TEST_F(TableStructureTest, WidthPlotLayerAndSpecialColumns) {
  // Both width columns are present, so the kind alone makes the choice: kind 4 takes BLWIDE here,
  // while kind 5 below gets null from the same two names.
  auto borehole = MakeStructure("BL", 4, {"BLBEG", "BLEND", "BLWIDE", "ELWIDE"});
  ASSERT_NE(borehole->GetWidthFld(), nullptr);
  EXPECT_EQ(borehole->GetWidthFld()->Field_Name(), "BLWIDE");
  EXPECT_EQ(MakeStructure("EL", 29, {"ELWIDE"})->GetWidthFld()->Field_Name(), "ELWIDE");
  EXPECT_EQ(MakeStructure("VF", 5, {"BLWIDE", "ELWIDE"})->GetWidthFld(), nullptr);

  // Both tables have PLOTLAYER at index 1 and the same kind. Only the descriptor differs, and it
  // is matched without regard to case.
  EXPECT_EQ(MakeStructure("g1srclas", 16, {"A", "PLOTLAYER"})->GetPlotLayerFld(), 1);
  EXPECT_EQ(MakeStructure("G2SRCLAS", 16, {"A", "PLOTLAYER"})->GetPlotLayerFld(), -1);

  std::string name;
  // Returns the field index and writes the column name to the argument. Kind 2 passes over
  // DESCRIPT at 0 and picks GEOLDESC at 1, whereas kind 17 looks for DESCRIPT.
  EXPECT_EQ(MakeStructure("L", 2, {"DESCRIPT", "GEOLDESC"})->GenerateDescriptionGetInfo(name), 1);
  EXPECT_EQ(name, "GEOLDESC");
  EXPECT_EQ(MakeStructure("L", 17, {"A", "DESCRIPT"})->GenerateDescriptionGetInfo(name), 1);
  EXPECT_EQ(name, "DESCRIPT");
  EXPECT_EQ(MakeStructure("L", 19, {"A"})->GenerateDescriptionGetInfo(name), -1);
  EXPECT_EQ(name, "DESCRIPT");
  // The string still holds DESCRIPT from the calls before, so the empty result shows that a kind
  // without a description column clears it, even though GEOLDESC exists in the table.
  EXPECT_EQ(MakeStructure("L", 1, {"GEOLDESC"})->GenerateDescriptionGetInfo(name), -1);
  EXPECT_EQ(name, "");

  // The result is the index of the INVID field, so 0 is a hit and not a "no". The answer is -1
  // when the column is missing, as for kind 9 here, or when the kind does not use it, as for kind
  // 2.
  EXPECT_EQ(MakeStructure("H", 1, {"A", "INVID"})->ShouldCreateINVID(), 0);
  EXPECT_EQ(MakeStructure("F", 8, {"A", "INVID"})->ShouldCreateINVID(), 1);
  EXPECT_EQ(MakeStructure("F", 9, {"A"})->ShouldCreateINVID(), -1);
  EXPECT_EQ(MakeStructure("F", 2, {"INVID"})->ShouldCreateINVID(), -1);

  auto head = MakeStructure("LOCHEAD", 1, {"LONGNAME", "XCOORD", "YCOORD", "EPSG"});
  EXPECT_TRUE(head->IsMainGeneralDataTable());
  EXPECT_TRUE(head->IsGeometryPanelViable());
  EXPECT_TRUE(head->HasDEFTable());
  // Marking the table as class data switches HasDEFTable off, although descriptor, kind and fields
  // stay as they were.
  head->GetDescription()->SetItemOption(TGClass_TableDescription::Tab_OptIdent,
                                        TGClass_TableDescription::tob_IsClassData, true);
  EXPECT_FALSE(head->HasDEFTable());
  // Repeats the columns of LOCHEAD under another descriptor and kind, which shows that the columns
  // alone do not make a general data table or allow the geometry panel.
  auto layers = MakeStructure("LAYER", 2, {"LONGNAME", "XCOORD", "YCOORD", "EPSG"});
  EXPECT_FALSE(layers->IsMainGeneralDataTable());
  EXPECT_FALSE(layers->IsGeometryPanelViable());
  EXPECT_FALSE(layers->HasDEFTable());
  // Kind 1 with both coordinates is still not enough; the field list that passes above also has
  // LONGNAME and EPSG.
  EXPECT_FALSE(MakeStructure("H", 1, {"XCOORD", "YCOORD"})->IsGeometryPanelViable());
}

TEST_F(TableStructureTest, TableOptionsWithTheFixedReadOnlyTable) {
  // No option is set here: option 4 comes from the descriptor, which is given in lower case. The
  // next structure differs from it in the last letter and must not get the option.
  auto fixed = MakeStructure("g1grwaer", 16, {"A"});
  EXPECT_TRUE(fixed->HasTableOption(4));
  EXPECT_FALSE(fixed->HasTableOption(5));
  auto other = MakeStructure("G1GRWAEX", 16, {"A"});
  EXPECT_FALSE(other->HasTableOption(4));
  // The argument of HasTableOption is a bit number. The unsigned literal keeps the shift into bit
  // 31 well defined, and the numbers 32 and -1 lie outside the 32 bits and must give false.
  other->GetDescription()->SetTab_Opt(1u << 4 | 1u << 31);
  EXPECT_TRUE(other->HasTableOption(4));
  EXPECT_TRUE(other->HasTableOption(31));
  EXPECT_FALSE(other->HasTableOption(32));
  EXPECT_FALSE(other->HasTableOption(-1));
}

// Checks two answers for a field index: the dictionary number, which does not need the
// compatibility flag, and whether the field is coded by the key, which does.
TEST_F(TableStructureTest, LayerDescriptionKeyDictionaries) {
  struct TCase {
    std::uint16_t Kind;
    bool Components;
    std::int32_t Field;
    std::int32_t DefWB;
    bool Compatible;  // with IsSEP1Compatible set
  };
  // The key columns keep their order but start at different places. Kind 2 has dictionary 1 at
  // field 3, 5 at 7, 6 at 9 and 9 at 12. Kind 19 with components has the same numbers five fields
  // later, at 8, 12, 14 and 17; without components one field later, at 4, 8, 10 and 13. Other
  // fields give 2. Being compatible is a separate range: for kind 2, field 12 is inside and field
  // 13 is not.
  const std::vector<TCase> cases = {
      {2, false, 2, 2, true},    {2, false, 3, 1, true},    {2, false, 7, 5, true},
      {2, false, 8, 2, true},    {2, false, 9, 6, true},    {2, false, 12, 9, true},
      {2, false, 13, 2, false},  {19, true, 7, 2, false},   {19, true, 8, 1, true},
      {19, true, 12, 5, true},   {19, true, 13, 2, true},   {19, true, 14, 6, true},
      {19, true, 17, 9, true},   {19, true, 18, 2, false},  {19, false, 4, 1, false},
      {19, false, 8, 5, true},   {19, false, 10, 6, true},  {19, false, 13, 9, true},
      {19, false, 14, 2, true},  {1, false, 3, 2, false},   {2, false, -1, 2, true},
      {19, false, -1, 2, true},  {1, false, -1, 2, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("kind " + std::to_string(c.Kind) + " field " + std::to_string(c.Field));
    // One field is enough although indexes up to 18 are asked for, because the answers depend on
    // kind, option and index and not on the field list.
    auto structure = MakeStructure("LAYER", c.Kind, {"A"}, c.Components);
    EXPECT_EQ(structure->GetSEPDefWB(c.Field), c.DefWB);
    // Must be false before the flag is set, even for rows marked compatible. The same structure is
    // asked again after setting it.
    EXPECT_FALSE(structure->IsSEPCompatible(c.Field));
    structure->GetDescription()->SetIsSEP1Compatible(true);
    EXPECT_EQ(structure->IsSEPCompatible(c.Field), c.Compatible);
  }
}

// Follows a query result from an ordinary table to a recognised report. The last missing column is
// added in between, so each call is seen both refused and accepted.
TEST_F(TableStructureTest, DIN4022ReportShiftsTheKeyBySixteenColumns) {
  auto report = MakeStructure("QUERY", 16,
                              {"VARNIK_LOC_SSGPROBE:PUNT", "VARNIK_LOC_SSGPROBE:PCOMM",
                               "ROWNUMBERS", "VARNIK_LOC_SSGSVGEO:PETRO",
                               "VARNIK_LOC_SSGSVGEO:BEMERK"});
  EXPECT_FALSE(report->IsSEPDIN4022Report());
  // Called too early on purpose: without the depth column the structure is no report, so the call
  // must leave the descriptor at QUERY.
  report->SetSEPDIN4022Report();
  EXPECT_EQ(report->StructureDescriptor(), "QUERY");
  // Completes the column set. The name is in lower case, so the recognition must ignore case.
  report->GetFieldDefs()->AddField("depthfrom", "N", 10, 2);
  ASSERT_TRUE(report->IsSEPDIN4022Report());
  // Turns the structure into a layer table: descriptor, kind 2 and the compatibility flag are all
  // rewritten, and the dictionary lookup below depends on that.
  report->SetSEPDIN4022Report();
  EXPECT_EQ(report->StructureDescriptor(), "SSGSVGEO");
  EXPECT_EQ(report->GetDescription()->Tab_Type(), 2);
  EXPECT_TRUE(report->GetDescription()->IsSEP1Compatible());
  // The report's own key starts 16 fields later than in a plain kind 2 table: 19 - 16 = 3 gives
  // dictionary 1 and 25 - 16 = 9 gives 6. Field 3 itself now lies before the key and falls back to
  // 2.
  EXPECT_EQ(report->GetSEPDefWB(16 + 3), 1);
  EXPECT_EQ(report->GetSEPDefWB(16 + 9), 6);
  EXPECT_EQ(report->GetSEPDefWB(3), 2);
  // Any field of a report result is coded by the key.
  EXPECT_TRUE(report->IsSEPCompatible(40));
}

// Tries each mask against the whole range of kinds, so a kind that is accepted by mistake fails
// the test just as a rejected one does.
TEST_F(TableStructureTest, InputMaskSuitability) {
  struct TCase {
    TVarnikMaskType Mask;
    // An empty list means that none of the tested kinds suits the mask.
    std::vector<std::uint16_t> Kinds;  // the kinds from 0 to 40 that suit
    bool NeedsComponents;
  };
  // The layer and sublayer masks list the same kinds 2 and 19. What separates them is the last
  // column: the sublayer mask also demands the component option.
  const std::vector<TCase> cases = {
      {gmaskt_GeneralData, {}, false},
      {gmaskt_GeneralDataWellDesign, {3, 26}, false},
      {gmaskt_GeneralDataLayerData, {18}, false},
      {gmaskt_GeneralDataDataSequence, {10}, false},
      {gmaskt_GeneralDataPumpTest, {22}, false},
      {gmaskt_LayerData, {2, 19}, false},
      {gmaskt_SubLayerData, {2, 19}, true},
      {gmaskt_FilterData, {8, 31}, false},
      {gmaskt_GridData, {4, 5, 6, 7, 9, 11, 12, 13, 14, 15, 16, 17, 23}, false},
      {gmaskt_GraphicAttributes, {25}, false},
      {gmaskt_Documents, {33}, false},
      {gmaskt_SearchAndReplace, {}, false},
  };
  for (const TCase& c : cases) {
    for (std::uint16_t kind = 0; kind <= 40; ++kind) {
      SCOPED_TRACE("mask " + std::to_string(c.Mask) + " kind " + std::to_string(kind));
      bool listed = false;
      for (std::uint16_t k : c.Kinds) listed = listed || k == kind;
      // Tested once with and once without components. The option must make no difference unless
      // the row asks for it, so for most masks both lines expect the same value.
      EXPECT_EQ(MakeStructure("T", kind, {}, true)->CanUseMask(c.Mask), listed);
      EXPECT_EQ(MakeStructure("T", kind, {}, false)->CanUseMask(c.Mask),
                listed && !c.NeedsComponents);
    }
  }
}

// The first two fields identify the record and are therefore never assigned. They appear in the
// WHERE part as :P0 and :P1, and the SET list starts with field 2.
TEST_F(TableStructureTest, UpdateCommandWritesFieldsFromTwoOn) {
  auto structure = MakeStructure("LOCDATA", 16, {"LOCID", "RECID", "SCHICHT", "TIEFE", "BEMERK"});
  struct TCase {
    std::int32_t MaxField;
    std::string Sql;
  };
  const std::string head = "UPDATE VARNIK_LOC_LOCDATA SET \r\n";
  // The first condition is the text handed in by the test; the one for RECID is appended by the
  // command builder.
  const std::string tail = "\r\n WHERE (LOCID = :P0) AND (RECID = :P1)";
  // MaxField is the last field index to write, inclusive: 3 ends with TIEFE = :P3. A value of -1,
  // or one past the end such as 9, means up to the last field, index 4.
  const std::vector<TCase> cases = {
      {-1, head + "SCHICHT = :P2,\r\nTIEFE = :P3,\r\nBEMERK = :P4" + tail},
      {4, head + "SCHICHT = :P2,\r\nTIEFE = :P3,\r\nBEMERK = :P4" + tail},
      {9, head + "SCHICHT = :P2,\r\nTIEFE = :P3,\r\nBEMERK = :P4" + tail},
      {3, head + "SCHICHT = :P2,\r\nTIEFE = :P3" + tail},
      {2, head + "SCHICHT = :P2" + tail},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE("MaxField " + std::to_string(c.MaxField));
    auto command =
        structure->LOCATION_CreateUpdateCmd("VARNIK_LOC_LOCDATA", "(LOCID = :P0)", c.MaxField);
    EXPECT_EQ(command->SQLCmd, c.Sql);
    // Parameter n is typed by field n: the whole list, whatever MaxField says.
    ASSERT_EQ(command->TabDef.Count(), 5);
    // The parameter number equals the field index, so whoever binds values can use :P3 and
    // TabDef[3] for the same column, whatever the SET list contains.
    EXPECT_EQ(command->TabDef[3].FldName, "TIEFE");
    EXPECT_EQ(command->TabDef[3].FldType, varnft_Text);
    EXPECT_EQ(command->TabDef[3].FldLen, 10);
    // The command carries only text and column types. The values have to be added as records by
    // the caller.
    EXPECT_EQ(command->DataRecords.Count(), 0);
  }
}

TEST_F(TableStructureTest, InsertCommandTakesTheLocationIdAsLiteral) {
  auto structure = MakeStructure("LOCDATA", 16, {"LOCID", "RECID", "SCHICHT", "TIEFE", "BEMERK"});
  // With the project flag false, PRJ001 does not appear in the text at all. LOCID is written as
  // the number 42, so :P0 is not used, but the others keep their field numbers and begin with :P1.
  // The -1 takes all fields.
  auto single = structure->LOCATION_CreateInsertCmd("VARNIK_LOC_LOCDATA", "PRJ001", false, 42, -1);
  EXPECT_EQ(single->SQLCmd,
            "INSERT INTO VARNIK_LOC_LOCDATA (\r\nLOCID,\r\nRECID,\r\nSCHICHT,\r\nTIEFE,\r\nBEMERK)"
            "\r\n VALUES (\r\n42,\r\n:P1,\r\n:P2,\r\n:P3,\r\n:P4)");
  EXPECT_EQ(single->TabDef.Count(), 5);

  // The project flag puts PRJ_ID in front as a quoted literal. It takes no parameter number, so
  // RECID is still :P1. The limit 3 ends the list at TIEFE, and a negative location ID is written
  // as it is.
  auto shared = structure->LOCATION_CreateInsertCmd("VARNIK_LOC_LOCDATA", "PRJ001", true, -7, 3);
  EXPECT_EQ(shared->SQLCmd,
            "INSERT INTO VARNIK_LOC_LOCDATA (\r\nPRJ_ID,\r\nLOCID,\r\nRECID,\r\nSCHICHT,\r\nTIEFE)"
            "\r\n VALUES (\r\n'PRJ001',\r\n-7,\r\n:P1,\r\n:P2,\r\n:P3)");

  // An apostrophe in the project ID cannot end the literal.
  auto quoted = structure->LOCATION_CreateInsertCmd("T", "Mü'; DROP", true, 1, 1);
  EXPECT_EQ(quoted->SQLCmd,
            "INSERT INTO T (\r\nPRJ_ID,\r\nLOCID,\r\nRECID)\r\n VALUES (\r\n'Mü''; DROP',\r\n1,"
            "\r\n:P1)");
}

// The validation record gathers what an input check needs to know about one field. Kind 2 and
// field 3 are chosen because the layer key assigns dictionary 1 to that pair.
TEST_F(TableStructureTest, ValidationInfoAndSoundingUnit) {
  auto structure = MakeStructure("LAYER", 2, {"A", "B", "C", "PETRO"});
  structure->GetDescription()->SetIsSEP1Compatible(true);
  TGClass_FieldDef* petro = structure->GetFieldDefs()->FieldDef(3);
  petro->SetField_Long("Petrographie Größe");
  petro->SetField_Dic("SEP_PETRO");
  // Differs from the default 10 given by Fill, so the maximum length below must have been read
  // from this field.
  petro->SetField_Len(80);

  TTG_ValidInfo info;
  structure->PrepareValidationInfo(3, info);
  EXPECT_EQ(info.InFieldIndex, 3);
  EXPECT_EQ(info.InFieldLongName, "Petrographie Größe");
  EXPECT_EQ(info.InFieldMaxLen, 80);
  EXPECT_EQ(info.InFieldDictionary, "SEP_PETRO");
  // These two values come from the structure and not from the field definition: the flag set above
  // makes the field compatible, and GetSEPDefWB(3) gives 1 for kind 2.
  EXPECT_TRUE(info.InFieldLayerSEP1);
  EXPECT_EQ(info.InFieldLayerSEP1Dict, 1);

  TTG_ValidInfo missing;
  // Index 9 is past the four fields. The index is still stored, but the values that would come
  // from the field keep their empty defaults.
  structure->PrepareValidationInfo(9, missing);
  EXPECT_EQ(missing.InFieldIndex, 9);
  EXPECT_EQ(missing.InFieldLongName, "");
  EXPECT_EQ(missing.InFieldMaxLen, 0);

  auto sounding = MakeStructure("SND", 11, {"DEPTH", "SNDVALUE"});
  // The unit goes to the SNDVALUE field, not to DEPTH in front of it.
  sounding->SNDDATA_SetUnit("kN/m²");
  EXPECT_EQ(sounding->GetFieldDefs()->FieldDef(1)->Field_Unit(), "kN/m²");
  structure->SNDDATA_SetUnit("m");  // no such field: nothing happens
  EXPECT_EQ(structure->GetFieldDefs()->FieldDef(0)->Field_Unit(), "");
}

// Besides the image index, this covers the name, language and ID the structure takes from its
// description, and the properties it offers for JSON export.
TEST_F(TableStructureTest, ImageIndexAndClassNames) {
  struct TCase {
    std::uint16_t Kind;
    const char* Descriptor;
    std::int32_t Image;
  };
  // Rows with descriptor X depend on the kind alone. With kind 0 the descriptor decides, without
  // regard to case: locreg gives 34, VLQEXEC gives 23, and an unknown one such as OTHER gets the
  // general image 132.
  const std::vector<TCase> cases = {
      {1, "X", 34},      {16, "X", 34},       {18, "X", 34},     {2, "X", 23},
      {19, "X", 23},     {3, "X", 83},        {32, "X", 83},     {8, "X", 41},
      {31, "X", 41},     {9, "X", 77},        {10, "X", 8},      {11, "X", 9},
      {13, "X", 112},    {22, "X", 43},       {23, "X", 44},     {33, "X", 157},
      {34, "X", 150},    {36, "X", 111},      {0, "locreg", 34}, {0, "VLQEXEC", 23},
      {37, "ADCSTRUC", 157}, {0, "OTHER", 132}, {17, "FILREG", 34},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Kind) + " " + c.Descriptor);
    EXPECT_EQ(MakeStructure(c.Descriptor, c.Kind, {})->GetImageIndex(), c.Image);
  }
  auto structure = MakeStructure("LOCHEAD", 1, {});
  structure->GetDescription()->SetTab_Name("Stammdaten Übersicht");
  structure->GetDescription()->SetTab_Language(2);
  EXPECT_EQ(structure->GetUserClassName(), "Stammdaten Übersicht");
  EXPECT_EQ(structure->GetLanguageID(), 2);
  std::string id;
  // The return value says that items of this class can be compared by ID; the ID itself is the
  // descriptor.
  EXPECT_TRUE(structure->CollectionCompareItemID(id));
  EXPECT_EQ(id, "LOCHEAD");
  TStringList names;
  // The order of the names is part of the check. Field dependencies and the code scan
  // configuration are held by the structure but are not among the exported names.
  structure->GetJSONExportPropertyNames(names);
  EXPECT_EQ(names.Text(),
            "StructureDescriptor\r\nDescription\r\nFieldDefs\r\nPlausibilities\r\n"
            "CalcFormulas\r\n");
  const std::string json = structure->SaveToJSONExportString();
  // Searches for fragments instead of comparing the whole text, so other exported properties may
  // change freely. On failure the complete JSON is printed.
  EXPECT_NE(json.find("\"StructureDescriptor\": \"LOCHEAD\""), std::string::npos) << json;
  EXPECT_NE(json.find("\"FieldDefs\""), std::string::npos) << json;
}

// Gives a placeholder object (a class of a higher layer) a property item.
void AddItem(TG_Varnik& object, TPropertyKind kind, std::uint8_t ident, const TVarValue& value) {
  // The order matters: the property needs its ident before it is inserted, and it must be inside
  // the object before SetPropertyValue can find it by that ident. After the move the local pointer
  // is empty, so the value is set through the object.
  std::unique_ptr<TG_Property> property = CreateProperty(kind);
  property->SetIdent(ident);
  object.Insert(std::move(property));
  object.SetPropertyValue(ident, value);
}

// Fills the rule objects by hand through their property numbers, then checks what the structure
// reads from them, and finally that all of it disappears for a database comparison.
TEST_F(TableStructureTest, FormulasAndCodeScanReadTheHeldRules) {
  auto structure = MakeStructure("PROBE", 9, {"INVID", "CODE", "Tiefe"});
  EXPECT_FALSE(structure->FieldDef_HasFormula("Tiefe"));
  EXPECT_FALSE(structure->HasCodeScanSupport());

  // Item 5 of a class 822 object holds the name of the field the formula writes to, which is what
  // FieldDef_HasFormula looks for. Inserting the object hands its ownership to the collection.
  auto formula = CreateRootByClassID(822);
  AddItem(*formula, TPropertyKind::String, 5, TVarValue(std::string("Tiefe")));
  structure->GetCalcFormulas()->Insert(std::move(formula));
  EXPECT_TRUE(structure->FieldDef_HasFormula("Tiefe"));
  EXPECT_FALSE(structure->FieldDef_HasFormula("TIEFE"));  // destinations compare exactly

  // This second collection is null at first and has to be created before the insert below.
  structure->LocVarFormulasNeeded();
  auto locVarFormula = CreateRootByClassID(822);
  AddItem(*locVarFormula, TPropertyKind::String, 5, TVarValue(std::string("CODE")));
  structure->LocVarFormulas->Insert(std::move(locVarFormula));
  // Keeps the address to show that a repeated call neither replaces the collection nor drops the
  // formula just added.
  TG_Varnik* kept = structure->LocVarFormulas.get();
  structure->LocVarFormulasNeeded();
  EXPECT_EQ(structure->LocVarFormulas.get(), kept);
  // CODE has a formula only in LocVarFormulas, so the query must search both collections.
  EXPECT_TRUE(structure->FieldDef_HasFormula("CODE"));

  TG_Varnik* codeScan = structure->GetCodeScanConfig();
  // Item 1 is the switch and item 2 the name of the field to scan into. Support needs both: the
  // switch on and a name that exists in the field list. Here "code" finds the field CODE, so case
  // is ignored, unlike with formula destinations.
  AddItem(*codeScan, TPropertyKind::Byte, 1, TVarValue(std::uint8_t{1}));
  AddItem(*codeScan, TPropertyKind::String, 2, TVarValue(std::string("code")));
  EXPECT_TRUE(structure->HasCodeScanSupport());
  // The switch is still on, but no field has this name, so there is no support. Afterwards the
  // name is valid again and the switch is turned off, which tests the other half of the condition.
  codeScan->SetPropertyValue(2, TVarValue(std::string("FEHLT")));
  EXPECT_FALSE(structure->HasCodeScanSupport());
  codeScan->SetPropertyValue(2, TVarValue(std::string("CODE")));
  codeScan->SetPropertyValue(1, TVarValue(std::uint8_t{0}));
  EXPECT_FALSE(structure->HasCodeScanSupport());

  // The comparison with a database drops every rule.
  codeScan->SetPropertyValue(1, TVarValue(std::uint8_t{1}));
  structure->GetFieldDependencyDefs()->AddFieldDependencyDef("Kette");
  auto structures = TG_Varnik::CreateRoot<TGClass_TableStructures>();
  // The collection owns a copy, and held points to that copy. The call below works on the copies
  // in the collection.
  auto* held = static_cast<TGClass_TableStructure*>(
      structures->AddClassCopyToCollection(structure.get()));
  structures->PrepareForDBCompare();
  EXPECT_EQ(held->GetCalcFormulas()->Count(), 0);
  EXPECT_EQ(held->GetFieldDependencyDefs()->Count(), 0);
  // The configuration is emptied but must remain a valid object of class 1042, because callers use
  // the child without creating it themselves. The three fields stay, as they are what gets
  // compared.
  ASSERT_NE(held->GetCodeScanConfig(), nullptr);
  EXPECT_EQ(held->GetCodeScanConfig()->GetVarnikClassRegGUID(), 1042);
  EXPECT_FALSE(held->HasCodeScanSupport());
  EXPECT_EQ(held->GetFieldDefs()->Count(), 3);
}

// Builds the same field list in three styles. The long names are chosen so that field order and
// alphabetical order differ.
TEST_F(TableStructureTest, ParameterTreeOfTheFields) {
  auto structure = MakeStructure("LAYER", 2, {"DEPTH", "PETRO"});
  structure->GetFieldDefs()->FieldDef(0)->SetField_Long("Tiefe");
  structure->GetFieldDefs()->FieldDef(1)->SetField_Long("Bodenart Ö");
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  // True wraps the column name in dollar signs inside the brackets, false leaves it bare. In both
  // cases the entries follow the field order and hang below one root node with a resource text as
  // caption.
  structure->AddFieldDefsParams(*tree, true);
  TGClass_VarnikTreeNode* root = tree->RootNode();
  ASSERT_NE(root, nullptr);
  EXPECT_EQ(root->Text(), GetResourceText(1119));
  ASSERT_NE(root->GetFirstChild(), nullptr);
  EXPECT_EQ(root->GetFirstChild()->Text(), "Tiefe   [$DEPTH$]");
  EXPECT_EQ(root->GetLastChild()->Text(), "Bodenart Ö   [$PETRO$]");

  auto plain = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  structure->AddFieldDefsParams(*plain, false);
  EXPECT_EQ(plain->RootNode()->GetFirstChild()->Text(), "Tiefe   [DEPTH]");

  auto sorted = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  // An options object instead of a bool selects the other overload. It puts Bodenart before Tiefe
  // although DEPTH is field 0, and writes no blanks before the bracket.
  structure->AddFieldDefsParams(*sorted, TLTO_BuildFieldListOptions{});
  ASSERT_NE(sorted->RootNode()->GetFirstChild(), nullptr);
  EXPECT_EQ(sorted->RootNode()->GetFirstChild()->Text(), "Bodenart Ö[PETRO]");
  EXPECT_EQ(sorted->RootNode()->GetLastChild()->Text(), "Tiefe[DEPTH]");
}

// Adds an empty collection to the base fixture. The base constructor runs before the member is
// initialised, so the classes are already registered when the collection is created.
class TableStructuresTest : public TableStructureTest {
 protected:
  TableStructuresTest() : FStructures(TG_Varnik::CreateRoot<TGClass_TableStructures>()) {}

  // The collection owns the new structure. The returned pointer is for access only and becomes
  // invalid when the structure is deleted from the collection. All structures made here have kind
  // 16.
  TGClass_TableStructure* Add(std::string_view descriptor, std::string_view name,
                              std::initializer_list<const char*> fields) {
    auto* structure = static_cast<TGClass_TableStructure*>(
        FStructures->AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
    Fill(*structure, descriptor, 16, fields);
    structure->GetDescription()->SetTab_Name(name);
    return structure;
  }

  std::unique_ptr<TGClass_TableStructures> FStructures;
};

// Case folding covers A to Z only. In "grÜn" just the ASCII letters differ from GRÜN, so it is
// found; in "GRüN" the umlaut differs, so it is not.
TEST_F(TableStructuresTest, LookUpsIgnoreAsciiCaseOnly) {
  TGClass_TableStructure* head = Add("LOCHEAD", "Stammdaten", {"A"});
  TGClass_TableStructure* umlaut = Add("GRÜN", "Grün Übersicht", {"A"});
  EXPECT_EQ(FStructures->TableStructureByDescriptor("lochead"), head);
  EXPECT_EQ(FStructures->TableStructureByDescriptor("GRüN"), nullptr);
  EXPECT_EQ(FStructures->TableStructureByDescriptor("grÜn"), umlaut);
  // A leading part of a descriptor is no match; the whole text has to agree.
  EXPECT_EQ(FStructures->TableStructureByDescriptor("LOC"), nullptr);
  EXPECT_EQ(FStructures->TableStructureByName("STAMMDATEN"), head);
  EXPECT_EQ(FStructures->TableStructureByName("grün übersicht"), nullptr);
  EXPECT_EQ(FStructures->TableStructureByName("grün Übersicht"), umlaut);
  EXPECT_TRUE(FStructures->HasTable("LocHead"));
  EXPECT_FALSE(FStructures->HasTable(""));

  // The first of two equal descriptors wins.
  TGClass_TableStructure* second = Add("LOCHEAD", "Zweite", {"B"});
  EXPECT_EQ(FStructures->TableStructureByDescriptor("LOCHEAD"), head);
  EXPECT_TRUE(head->DescriptorDuplicate());
  EXPECT_TRUE(second->DescriptorDuplicate());
  EXPECT_TRUE(head->GetDescription()->DescriptorDuplicate());
  // Unlike the lookups, the duplicate check compares exactly: lochead and LOCHEAD count as
  // different, so the mark disappears although a lookup still cannot tell them apart.
  second->GetDescription()->SetTab_Desc("lochead");
  EXPECT_FALSE(head->DescriptorDuplicate());
  EXPECT_FALSE(umlaut->DescriptorDuplicate());
  // A structure outside a collection has nothing to clash with.
  EXPECT_FALSE(MakeStructure("LOCHEAD", 1, {})->DescriptorDuplicate());
}

// The two layer tables differ only in case, so that a single delete call has two matches.
TEST_F(TableStructuresTest, CheckedFlagsAndDeleting) {
  Add("LOCHEAD", "Stammdaten", {"A"});
  Add("LAYER", "Schichten", {"A"});
  Add("layer", "Schichten 2", {"A"});
  EXPECT_FALSE(FStructures->StructureChecked("LOCHEAD"));
  // The return value tells whether the table was found, and an unknown name has no effect on the
  // flags. Setting and asking both ignore case.
  EXPECT_TRUE(FStructures->SetStructureFlag("lochead"));
  EXPECT_TRUE(FStructures->StructureChecked("LOCHEAD"));
  EXPECT_FALSE(FStructures->SetStructureFlag("NONE"));
  EXPECT_FALSE(FStructures->StructureChecked("NONE"));

  // Removes each match and not just the first: of three structures, one remains. An unknown name
  // changes nothing.
  FStructures->DeleteTableStructure("Layer");
  ASSERT_EQ(FStructures->Count(), 1);
  EXPECT_EQ(FStructures->Structure(0)->StructureDescriptor(), "LOCHEAD");
  FStructures->DeleteTableStructure("NONE");
  EXPECT_EQ(FStructures->Count(), 1);
}

// Merging updates what the target already knows. It adds neither tables nor fields, and it leaves
// the description alone.
TEST_F(TableStructuresTest, InsertStructuresCopiesOnlyMatchingFields) {
  TGClass_TableStructure* target = Add("LOCHEAD", "Stammdaten", {"LOCID", "NAME"});
  auto source = TG_Varnik::CreateRoot<TGClass_TableStructures>();
  auto* from = static_cast<TGClass_TableStructure*>(
      source->AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
  // Table and field match in spite of their case. The field is at index 0 here but at index 1 in
  // the target, so fields are paired by name. EXTRA has no partner.
  Fill(*from, "lochead", 1, {"name", "EXTRA"});
  from->GetFieldDefs()->FieldDef(0)->SetField_Len(99);
  from->GetFieldDefs()->FieldDef(0)->SetField_Dic("NAMEN");
  auto* unknown = static_cast<TGClass_TableStructure*>(
      source->AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
  Fill(*unknown, "OTHER", 1, {"LOCID"});

  // OTHER is unknown to the target, so the count stays at 1 even though one of its fields has a
  // familiar name.
  FStructures->InsertStructures(source.get());
  ASSERT_EQ(FStructures->Count(), 1);
  TGClass_FieldDefs* fields = target->GetFieldDefs();
  ASSERT_EQ(fields->Count(), 2);
  EXPECT_EQ(fields->FieldDef(1)->Field_Len(), 99);
  EXPECT_EQ(fields->FieldDef(1)->Field_Dic(), "NAMEN");
  // LOCID has no partner in the matching source table and keeps the length from Fill. The kind
  // also stays 16 although the source table says 1.
  EXPECT_EQ(fields->FieldDef(0)->Field_Len(), 10);
  EXPECT_EQ(target->GetDescription()->Tab_Type(), 16);
}

// The three known fields get their physical data by position, and the two columns beyond them are
// appended as new fields. The tests after that cover an existing descriptor, the removal of the
// project column and a definition that is too short.
TEST_F(TableStructuresTest, AddDatabaseStructureTakesThePhysicalColumns) {
  auto structure = MakeStructure("LOCDATA", 16, {"PRJ_ID", "LOCID", "NAME"});
  structure->StructurePhysicalChecked = true;
  sql::TVDO_DF_TabDef tabDef;
  // The second value is the data type, the third the length, and the fifth turns up again as
  // PhysicalDataType, such as 4 for LOCID and 5 for WERT.
  tabDef.Add({"PRJ_ID", varnft_Text, 6, 1, 3, 0});
  tabDef.Add({"LOCID", varnft_Int, 10, 0, 4, 1});
  tabDef.Add({"NAME", varnft_Text, 255, 0, 3, 2});
  tabDef.Add({"WERT", varnft_Double, 20, 0, 5, 3});
  tabDef.Add({"NOTIZ", varnft_Text, 40, 0, 3, 4});

  FStructures->AddDatabaseStructure(structure.get(), tabDef, false);
  ASSERT_EQ(FStructures->Count(), 1);
  TGClass_TableStructure* added = FStructures->Structure(0);
  EXPECT_NE(added, structure.get());
  EXPECT_TRUE(added->StructurePhysicalChecked);
  TGClass_FieldDefs* fields = added->GetFieldDefs();
  ASSERT_EQ(fields->Count(), 5);
  // A text length of 255 is stored as 254, while the 40 of NOTIZ below is kept.
  EXPECT_EQ(fields->FieldDef(2)->Field_Len(), 254);
  EXPECT_EQ(fields->FieldDef(2)->PhysicalIndex, 2);
  EXPECT_EQ(fields->FieldDef(1)->PhysicalDataType, 4);
  EXPECT_EQ(fields->FieldDef(1)->Field_Len(), 10);
  // WERT is not in the structure, so its field is built from the definition alone. The column name
  // also serves as long name, and negative values are allowed because the column is numeric; the
  // text column NOTIZ does not get that.
  EXPECT_EQ(fields->FieldDef(3)->Field_Name(), "WERT");
  EXPECT_EQ(fields->FieldDef(3)->Field_Long(), "WERT");
  EXPECT_EQ(fields->FieldDef(3)->PhysicalDataType, 5);
  EXPECT_EQ(fields->FieldDef(3)->FieldTypeType(), varnft_Double);
  EXPECT_TRUE(fields->FieldDef(3)->MesParamNegativeAllowed());
  // Field_Cnt counts from 1, so the field at index 3 has 4.
  EXPECT_EQ(fields->FieldDef(3)->Field_Cnt(), 4);
  EXPECT_EQ(fields->FieldDef(4)->Field_Len(), 40);
  EXPECT_FALSE(fields->FieldDef(4)->MesParamNegativeAllowed());
  EXPECT_EQ(fields->FieldDef(4)->PhysicalIndex, 4);
  // The original is untouched.
  EXPECT_EQ(structure->GetFieldDefs()->Count(), 3);

  // An existing descriptor is left alone.
  auto again = MakeStructure("locdata", 16, {"PRJ_ID"});
  // The descriptor differs only in case from the one already held, so nothing is added.
  FStructures->AddDatabaseStructure(again.get(), tabDef, true);
  EXPECT_EQ(FStructures->Count(), 1);

  // Removing the project column takes position 0 only when it is PRJ_ID.
  auto other = MakeStructure("WITHPRJ", 16, {"prj_id", "LOCID", "NAME"});
  // Five columns less the project column leave four. The fields behind it move up and are
  // renumbered, so LOCID now has Field_Cnt 1.
  FStructures->AddDatabaseStructure(other.get(), tabDef, true);
  TGClass_FieldDefs* withoutPrj = FStructures->Structure(1)->GetFieldDefs();
  ASSERT_EQ(withoutPrj->Count(), 4);
  EXPECT_EQ(withoutPrj->GetFieldName(0), "LOCID");
  EXPECT_EQ(withoutPrj->FieldDef(0)->Field_Cnt(), 1);
  // Position 0 is LOCID in this structure, so nothing is removed in spite of the true argument,
  // and three fields plus two appended ones give five.
  auto noPrj = MakeStructure("NOPRJ", 16, {"LOCID", "NAME", "X"});
  FStructures->AddDatabaseStructure(noPrj.get(), tabDef, true);
  EXPECT_EQ(FStructures->Structure(2)->GetFieldDefs()->GetFieldName(0), "LOCID");
  EXPECT_EQ(FStructures->Structure(2)->GetFieldDefs()->Count(), 5);

  // A table definition shorter than the field list is refused, not read past its end.
  sql::TVDO_DF_TabDef shortDef;
  // One column stands against two fields, so the access for the second field, index 1, must raise
  // the exception.
  shortDef.Add({"PRJ_ID", varnft_Text, 6, 0, 3, 0});
  auto longer = MakeStructure("LONGER", 16, {"PRJ_ID", "LOCID"});
  EXPECT_THROW(FStructures->AddDatabaseStructure(longer.get(), shortDef, false),
               std::out_of_range);
}

TEST_F(TableStructuresTest, CollectionClassInfo) {
  EXPECT_EQ(FStructures->GetImageIndex(), 461);
  EXPECT_EQ(FStructures->GetVarnikClassRegGUID(), 820);
  // Added in reverse alphabetical order, so finding A at index 1 after loading shows that the
  // stream keeps the order of insertion and does not sort.
  Add("B", "Beta", {});
  Add("A", "Alpha", {});
  auto loaded = StreamRoundTrip(*FStructures);
  ASSERT_EQ(loaded->Count(), 2);
  EXPECT_EQ(loaded->Structure(1)->StructureDescriptor(), "A");
}

}  // namespace
}  // namespace varnik
