// Summary tables: linking one INVID's records by sample name, date and offset, state records,
// complex chains, pre-selections (a failing selector keeps what it filtered), the table
// selection (a failing one leaves every row) and the layer descriptions of a test borehole.
#include "objects/measurements/MeasurementSummary.h"

#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/measurements/DataTypeCollection.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "objects/grounddesc/GroundLayerInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/TextCase.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Selectors.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/measurements/MeasurementList.h"
#include "objects/tests/support/MeasurementListDatabase.h"

namespace varnik {
namespace {

// Builds small in-memory tables, links them and compares the outcome as short strings. In the
// first fixture, Fill stores records in Measurements, AddPart copies a type's fields into Result
// as one block and puts a part holding that block's start into Linker, and LinkMeasurements then
// writes joined rows that Rows reads back block by block. Blocks therefore have to be in place
// before linking, and a data type has to outlive the part that points at it. The second fixture
// takes the longer way, from database rows through a loaded list to MakeSummaryTable.
constexpr std::int32_t kPH = kLoadedParameterStart, kNOTE = kPH + 2;

class MeasurementSummaryTest : public TMeasurementDatabaseTest {
 protected:
  MeasurementSummaryTest() : TMeasurementDatabaseTest("mesummary") {
    // Pre-selections and table selections are expressions, so the evaluator is registered before a
    // test body can use one.
    RegisterFormelTreeEvaluator();
    Measurements = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
    Result = TG_Varnik::CreateRoot<TGClass_Table>();
  }

  // The parent's id comes before the record's own: {"", "", "10", "101", "201"} is record 201
  // below parent 101. PH is text, so state records can carry letters such as "A".
  struct TRow {
    std::string Name;
    std::string Date;
    std::string PH;
    std::string ParentSMPID = {};
    std::string SMPID = {};
  };

  // The records of a data type for the test INVID, as a load leaves them.
  TGClass_DBData_DataType& Fill(const TGClass_MeasurementDataType& dataType, std::initializer_list<TRow> rows) {
    TGClass_DBData_DataType* entry = Measurements->GetDBData_DataTypes()->NeedMesdataDataType(dataType, true);
    // Records are appended in the order listed. The expectations depend on it, because duplicate
    // names and state records are resolved by table order.
    for (const TRow& row : rows) {
      TGClass_Record* record = entry->LoadedDataTypeTable()->AppendRecord();
      // One fixed INVID for every record, so whether two records link depends on name, date,
      // offset or parent id alone.
      record->SetValue(kLoadedINVID, "P000010001BOR001");
      record->SetValue(kLoadedSMPID, row.SMPID);
      record->SetValue(kLoadedSMPNAME, row.Name);
      record->SetValue(kLoadedSMPDATE, row.Date);
      record->SetValue(kLoadedPARSMPID, row.ParentSMPID);
      record->SetValue(kPH, row.PH);
    }
    return *entry;
  }

  // Counts with the same filter as AddPart, so the result equals the width of the block AddPart
  // would create for this type.
  static std::int32_t FieldCount(const TGClass_MeasurementDataType& dataType) {
    auto defs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    dataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*defs, dtfltp_CompleteTable);
    return defs->FieldCount();
  }

  // A part in the result table's next block, linked as a measurement record links.
  TIDO_LinkPart& AddPart(const TGClass_MeasurementDataType& dataType, std::int32_t stateIndex) {
    auto part = std::make_unique<TIDO_LinkPart>();
    part->DatTypeDesc = dataType.Descriptor();
    // The part keeps the address of the data type, which the caller must keep alive while linking.
    part->RootDatType = &dataType;
    auto defs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    dataType.FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*defs, dtfltp_CompleteTable);
    TGClass_FieldDefs& result = *Result->GetFieldDefs();
    // Read before the copies go in, so it is the index of the block's first field. With n fields
    // per type, the first part starts at 0 and the second at n.
    part->SumStrStart = result.FieldCount();
    part->PartFieldCnt = defs->FieldCount();
    for (std::int32_t i = 0; i < defs->FieldCount(); ++i) {
      TGClass_FieldDef* copy = result.InsertFieldDefCopy(result.FieldCount(), *defs->FieldDef(i));
      // The descriptor in front keeps equal names of two types apart: both have a PH, but the
      // result gets one PH field per descriptor.
      copy->SetField_Name(dataType.Descriptor() + ":" + copy->Field_Name());
    }
    // Linker.LinkType is read here, once. A test that links by date has to set it before it adds
    // parts, or the part keeps the name as its link field.
    part->LinkField = Linker.LinkType == tidolt_smpdate ? kLinkFieldSmpDate : kLinkFieldSmpName;
    part->StateIndex = stateIndex;
    // The linker takes over the part, and its position there may differ from the order of
    // insertion, so callers get the part itself and not an index.
    TIDO_LinkPart* raw = part.get();
    Linker.Insert(part.release());
    return *raw;
  }

  // Each row as the PH values of the parts' blocks ("-" for an empty block), joined by "|".
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    for (std::int32_t r = 0; r < Result->RecordCount(); ++r) {
      std::string text;
      // Blocks are read in the linker's order, which can differ from the order of the AddPart
      // calls when a state part is involved.
      for (std::int32_t p = 0; p < Linker.Count(); ++p) {
        // A block repeats the field order of the loaded table, so a loaded index such as kPH
        // becomes a result index by adding the block's start.
        const std::string value = Result->GetRecordFieldData(r, Linker.At(p)->SumStrStart + kPH);
        // A missing partner and a partner with an empty PH both show as "-"; a test that has to
        // tell them apart needs a further check.
        text += (p == 0 ? "" : "|") + (value.empty() ? std::string("-") : value);
      }
      rows.push_back(text);
    }
    return rows;
  }

  static std::unique_ptr<TGClass_PreSelection> PreSelection(
      std::initializer_list<std::pair<std::string_view, std::string_view>> selectors) {
    auto preSelection = TG_Varnik::CreateRoot<TGClass_PreSelection>();
    for (const auto& [expression, object] : selectors) preSelection->GetSelectors()->AddSelector(expression, object);
    return preSelection;
  }

  std::unique_ptr<TGClass_DBData_Measurements> Measurements;
  // Holds the field blocks as well as the linked rows. Clearing the records keeps the blocks, so a
  // test can link again without adding its parts anew.
  std::unique_ptr<TGClass_Table> Result;
  TIDO_Linker Linker;
};

TEST_F(MeasurementSummaryTest, LinkingBySampleNameInScanOrder) {
  auto sdm = TestDataType(kSDMType, false);
  auto ldm = TestDataType(kLDMType, true);
  // Duplicate names link in scan order; an empty name drives a row of its own without partners.
  Fill(*sdm, {{"S1", "", "1"}, {"S2", "", "2"}, {"S1", "", "3"}, {"", "", "4"}});
  Fill(*ldm, {{"S1", "", "10"}, {"S1", "", "11"}, {"S3", "", "12"}, {"", "", "13"}});
  AddPart(*sdm, 0);
  AddPart(*ldm, 1);
  ASSERT_TRUE(LinkMeasurements(Measurements.get(), Linker, nullptr, {}, *Result));
  // The first type's records lead: 1 takes 10, the second S1 (3) takes the next free S1 (11), and
  // 2 finds no S2. What the second type has left, 12 and 13, follows in rows of its own. The two
  // empty names, 4 and 13, do not meet.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1|10", "2|-", "3|11", "4|-", "-|12", "-|13"}));
  // The loaded records stay as loaded.
  EXPECT_EQ(Measurements->GetDBData_DataTypes()->FindMesdataDataType(kSDMType)->LoadedDataTypeTable()->RecordCount(), 4);
  // Without measurements there is nothing to link, and the call reports this by its return value.
  EXPECT_FALSE(LinkMeasurements(nullptr, Linker, nullptr, {}, *Result));
}

TEST_F(MeasurementSummaryTest, SinglePartGivesOneRowPerRecordAndMissingTypesNone) {
  auto sdm = TestDataType(kSDMType, false);
  auto ldm = TestDataType(kLDMType, true);
  Fill(*sdm, {{"S1", "", "1"}, {"S1", "", "2"}});
  AddPart(*sdm, 0);
  ASSERT_TRUE(LinkMeasurements(Measurements.get(), Linker, nullptr, {}, *Result));
  // Both records are named S1, yet they stay two rows: equal names join records of different
  // parts, not of the same one.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1", "2"}));
  // A part whose data type has no entry for the INVID adds nothing.
  Result->GetTableData()->ClearRecords();
  // No records were filled in for this type. Its block still exists in the result and stays empty
  // in both rows.
  AddPart(*ldm, 1);
  ASSERT_TRUE(LinkMeasurements(Measurements.get(), Linker, nullptr, {}, *Result));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1|-", "2|-"}));
}

TEST_F(MeasurementSummaryTest, StateRecordsByDateServeEveryRowOnOrAfterThem) {
  auto sdm = TestDataType(kSDMType, false);
  auto state = TestDataType("STA", false);
  // Has to come before the AddPart calls, which choose their link field from it.
  Linker.LinkType = tidolt_smpdate;
  Fill(*sdm, {{"", "01.03.2020", "1"}, {"", "15.03.2020", "2"}, {"", "01.01.2019", "3"}, {"", "10.03.2020", "4"}});
  Fill(*state, {{"", "01.02.2020", "A"}, {"", "10.03.2020", "B"}, {"", "01.06.2020", "C"}});
  // Inserted first, sorted last.
  AddPart(*state, kLinkPartStateIndex);
  AddPart(*sdm, 0);
  ASSERT_EQ(Linker.At(1)->DatTypeDesc, "STA");
  ASSERT_TRUE(LinkMeasurements(Measurements.get(), Linker, nullptr, {}, *Result));
  // A row takes the last state record dated on or before it: 01.03. gets A from 01.02., and 15.03.
  // gets B. The row of 10.03. also gets B, as an equal date counts, while the one of 2019 precedes
  // all states. C is later than every row and, unlike an unmatched record of an ordinary part,
  // adds no row.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1|A", "2|B", "3|-", "4|B"}));
}

TEST_F(MeasurementSummaryTest, StateRecordsOutOfDateOrderTakeTheLastInTableOrder) {
  auto sdm = TestDataType(kSDMType, false);
  auto state = TestDataType("STA", false);
  Linker.LinkType = tidolt_smpdate;
  Fill(*sdm, {{"", "01.03.2020", "1"}});
  Fill(*state, {{"", "10.02.2020", "A"}, {"", "01.02.2020", "B"}, {"", "01.04.2020", "C"}});
  AddPart(*sdm, 0);
  AddPart(*state, kLinkPartStateIndex);
  ASSERT_TRUE(LinkMeasurements(Measurements.get(), Linker, nullptr, {}, *Result));
  // A (10.02.) and B (01.02.) both precede the row's date. A is the more recent, but B stands
  // later in the table and wins, so the latest state is found only if the records arrive sorted by
  // date.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1|B"}));
}

TEST_F(MeasurementSummaryTest, OffsetLinkedRowsTakeTheFirstDepthIntoBegOff) {
  auto sdm = TestDataType(kSDMType, false);
  auto ldm = TestDataType(kLDMType, true);
  // PH stands for the offset parameter of both types, NOTE for a depth of the second.
  Fill(*sdm, {{"", "", "1.5"}, {"", "", "2.5"}});
  TGClass_DBData_DataType& second = Fill(*ldm, {{"", "", "2.5"}});
  // TRow has no member for this field, so the depth is written into the loaded record afterwards.
  second.LoadedDataTypeTable()->GetTableData()->Record(0)->SetValue(kNOTE, "2.75");
  // Elements of a braced list are evaluated from left to right, so the first type's block is
  // created before the second's. The link field AddPart chose is replaced, and both parts now meet
  // on their offset value.
  for (TIDO_LinkPart* part : {&AddPart(*sdm, 0), &AddPart(*ldm, 1)}) part->OffsetField = part->LinkField = kPH;
  Linker.LinkOffsets = true;
  Linker.MESCBEGPOFF = AddBegOffField(*Result, -1, "___:%BEG+OFF");
  // Depth fields are indexes into the result table, hence the block start of the second part is
  // added.
  Linker.DepthFields = {Linker.At(1)->SumStrStart + kNOTE};
  ASSERT_TRUE(LinkMeasurements(Measurements.get(), Linker, nullptr, {}, *Result));
  // Offset 1.5 has no counterpart, while 2.5 occurs in both types and gives one joined row.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1.5|-", "2.5|2.5"}));
  // The first row has no partner and so no depth; its own offset fills the field.
  EXPECT_EQ(Result->GetRecordFieldData(0, Linker.MESCBEGPOFF), "1.5");
  // Here the partner brings a depth, 2.75, which takes precedence over the common offset 2.5.
  EXPECT_EQ(Result->GetRecordFieldData(1, Linker.MESCBEGPOFF), "2.75");
}

TEST_F(MeasurementSummaryTest, ExtensionsLinkWithTheirValuesAndAnEmptyValueCarriesNone) {
  auto sdm = TestDataType(kSDMType, false);
  auto ldm = TestDataType(kLDMType, true);
  Fill(*sdm, {{"S1", "", "1"}, {"S2", "", "2"}});
  Fill(*ldm, {{"S1", "", "10"}, {"S2", "", ""}});
  // Reaches into the loaded tables, not the result, so that extensions can be attached before
  // linking.
  const auto loaded = [&](std::string_view type, std::int32_t r) {
    return Measurements->GetDBData_DataTypes()->FindMesdataDataType(type)->LoadedDataTypeTable()->GetTableData()->Record(r);
  };
  loaded(kSDMType, 0)->GetValueExtWrite(kPH)->SetMesChar("<");
  loaded(kLDMType, 0)->GetValueExtWrite(kPH)->SetMesChar(">");
  // An extension beside an empty value (no loader makes one): linking used to crash on it.
  loaded(kLDMType, 1)->ValueNeeded(kPH)->MesValueExtensionNeed()->SetMesChar("n");
  // A value listed twice: the later one wins, as SetValue leaves it.
  loaded(kSDMType, 1)->AddRecordValue(kPH, "2b");
  AddPart(*sdm, 0);
  AddPart(*ldm, 1);
  ASSERT_TRUE(LinkMeasurements(Measurements.get(), Linker, nullptr, {tsvo_AppendExtMesData}, *Result));
  // S2 does find its partner by name, but that partner's PH is empty and therefore reads "-". The
  // value "2b" shows that the later of two entries for one field was taken.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1|10", "2b|-"}));
  // These references point into the result's rows, so everything checked through them stands
  // before the records are cleared.
  const TGClass_Record& first = *Result->GetTableData()->Record(0);
  const TGClass_Record& second = *Result->GetTableData()->Record(1);
  EXPECT_EQ(first.GetValueExtRead(Linker.At(0)->SumStrStart + kPH)->MesChar(), "<");
  EXPECT_EQ(first.GetValueExtRead(Linker.At(1)->SumStrStart + kPH)->MesChar(), ">");
  // The loaded record has an extension "n" on this field, but no value. Only values are carried
  // over, and the extension goes with its value or not at all.
  EXPECT_EQ(second.GetValueExtRead(Linker.At(1)->SumStrStart + kPH), nullptr);
  // Without the option no extension is copied.
  Result->GetTableData()->ClearRecords();
  // Same parts and same loaded records as before, so the missing extension can only come from the
  // empty option set.
  ASSERT_TRUE(LinkMeasurements(Measurements.get(), Linker, nullptr, {}, *Result));
  EXPECT_EQ(Result->GetTableData()->Record(0)->GetValueExtRead(Linker.At(0)->SumStrStart + kPH), nullptr);
}

TEST_F(MeasurementSummaryTest, PreSelectionFiltersPartsSelectorBySelector) {
  auto sdm = TestDataType(kSDMType, false);
  auto ldm = TestDataType(kLDMType, true);
  Fill(*sdm, {{"S1", "", "5"}, {"S2", "", "7"}, {"S3", "", "9"}});
  Fill(*ldm, {{"S1", "", "5"}, {"S2", "", "7"}});
  AddPart(*sdm, 0);
  AddPart(*ldm, 1);
  struct Case {
    std::vector<std::pair<std::string_view, std::string_view>> Selectors;
    std::vector<std::string> Rows;
  };
  // Without a selector the rows would be 5|5, 7|7 and 9|-. When only the first type loses its 5,
  // the second type's 5 has no partner left and moves to a row of its own at the end, "-|5". In
  // the last case 7 / (7 - 9) is -3.5, not above 0, so 7 goes before 9 raises the error; the third
  // selector would have emptied the part.
  const Case cases[] = {
      // Only the selector's own data type is filtered.
      {{{"$PH$ > 6", kSDMType}}, {"7|7", "9|-", "-|5"}},
      // Any object: both.
      {{{"$PH$ > 6", "  "}}, {"7|7", "9|-"}},
      // The second selector raises: the first one's filtering stays, the third is not applied.
      {{{"$PH$ > 6", kSDMType}, {"$PH$ >>> (", kSDMType}, {"$PH$ > 8", kSDMType}}, {"7|7", "9|-", "-|5"}},
      // The second one fails on its second record (9 / 0): the 7 it had removed stays removed.
      {{{"$PH$ > 6", kSDMType}, {"$PH$ / ($PH$ - 9) > 0", kSDMType}, {"$PH$ > 100", kSDMType}},
       {"9|-", "-|5", "-|7"}},
  };
  for (const Case& c : cases) {
    auto preSelection = TG_Varnik::CreateRoot<TGClass_PreSelection>();
    for (const auto& [expression, object] : c.Selectors) preSelection->GetSelectors()->AddSelector(expression, object);
    Result->GetTableData()->ClearRecords();
    // All cases link the same loaded tables. Filtering must leave those untouched, or a later case
    // would start with fewer records than the expectations assume.
    ASSERT_TRUE(LinkMeasurements(Measurements.get(), Linker, preSelection.get(), {}, *Result));
    EXPECT_EQ(Rows(), c.Rows) << c.Selectors.size();
  }
}

TEST_F(MeasurementSummaryTest, RecordPassesPreSelectionTable) {
  auto sdm = TestDataType(kSDMType, false);
  TGClass_DBData_DataType& entry = Fill(*sdm, {{"S1", "", "7"}});
  const TGClass_Record& record = *entry.LoadedDataTypeTable()->GetTableData()->Record(0);
  const TGClass_FieldDefs& defs = *entry.LoadedDataTypeTable()->GetFieldDefs();
  // No pre-selection at all means nothing can reject the record.
  EXPECT_TRUE(RecordPassesPreSelection(nullptr, kSDMType, defs, record));
  struct Case {
    std::string_view Expression;
    std::string_view Object;
    bool Passes;
  };
  // The record's PH is 7, so "> 6" holds and "> 8" does not. A rejection therefore also proves
  // that the selector was applied to this type: "msd" has to match regardless of case, and an
  // empty object has to match any type.
  const Case cases[] = {
      {"$PH$ > 6", kSDMType, true},
      {"$PH$ > 8", kSDMType, false},
      {"$PH$ > 8", "msd", false},
      {"$PH$ > 8", kLDMType, true},  // another data type's selector is passed over
      {"$PH$ > 8", "", false},
      {"$PH$ >>> (", kSDMType, true},  // an evaluation error lets the record pass
  };
  for (const Case& c : cases) {
    auto preSelection = TG_Varnik::CreateRoot<TGClass_PreSelection>();
    preSelection->GetSelectors()->AddSelector(c.Expression, c.Object);
    EXPECT_EQ(RecordPassesPreSelection(preSelection.get(), kSDMType, defs, record), c.Passes)
        << c.Expression << " / " << c.Object;
  }
}

TEST_F(MeasurementSummaryTest, ComplexRecordsExpandAlongTheirChildren) {
  auto root = TestDataType("CPX", false);
  // The sub type belongs to the root's groups; the plain pointer stays valid as long as root does.
  TGClass_MeasurementDataType* sub =
      root->MeasurementDataTypeGroups()->AddGroup("SUB")->MeasurementDataTypes()->AddDataType("CPS");
  AddNumericParameter(*sub, "PH", 1);
  const std::int32_t rootCount = FieldCount(*root);
  const std::int32_t subCount = FieldCount(*sub);
  // The joined record: the root's block, then the sub type's.
  TComplexDataTypeJoin& join = root->ComplexDataTypeJoin;
  join.Selected = join.HasSelectedSubs = true;
  // Ranges count fields of the joined record and include both ends. The root covers 0 to rootCount
  // - 1 and the sub type starts right behind it at rootCount, without gap or overlap.
  join.DataTypeStart = 0;
  join.DataTypeEnd = rootCount - 1;
  join.DataTypeSMPID = kLoadedSMPID;
  TComplexDataTypeJoin& subJoin = sub->ComplexDataTypeJoin;
  subJoin.Selected = true;
  subJoin.DataTypeStart = rootCount;
  subJoin.DataTypeEnd = rootCount + subCount - 1;
  // A child is found by comparing its parent id with the root record's own id. The index is the
  // one in the child's own table, without rootCount added.
  subJoin.DataTypeParentSMPID = kLoadedPARSMPID;
  TGClass_FieldDefs& joined = *join.ComplexStructure().GetFieldDefs();
  // The root has to be copied first, since the ranges set above place its block in front.
  for (const TGClass_MeasurementDataType* type : {root.get(), sub}) {
    auto defs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    type->FIELDDEFS_DATTYPE_GetDataTypeFieldDefs(*defs, dtfltp_CompleteTable);
    for (std::int32_t i = 0; i < defs->FieldCount(); ++i) joined.InsertFieldDefCopy(joined.FieldCount(), *defs->FieldDef(i));
  }
  Fill(*root, {{"S1", "", "1", "", "101"}, {"S2", "", "2", "", "102"}, {"S3", "", "3", "", "103"}});
  // Parent 101 has two children and 102 none. The only child of 103 has PH 99, which the
  // pre-selection below removes.
  Fill(*sub, {{"", "", "10", "101", "201"}, {"", "", "11", "101", "202"}, {"", "", "99", "103", "203"}});

  auto row = [&](std::int32_t r) {
    const TGClass_Table& table =
        *Measurements->GetDBData_DataTypes()->FindMesdataDataType("CPX")->CalculatedComplexTable();
    // The joined record has two PH fields: the root's at kPH and the child's one root block
    // further on.
    return table.GetRecordFieldData(r, kPH) + "/" + table.GetRecordFieldData(r, rootCount + kPH);
  };
  // The selector names the sub type only, so the root records are not measured against it.
  auto preSelection = PreSelection({{"$PH$ < 50", "CPS"}});
  BuildComplexTable(*root, *Measurements, preSelection.get(), {});
  const TGClass_Table& complex = *Measurements->GetDBData_DataTypes()->FindMesdataDataType("CPX")->CalculatedComplexTable();
  // Two rows for 101 and one each for 102 and 103.
  ASSERT_EQ(complex.RecordCount(), 4);
  // Two children share the parent's values; a parent without (passing) children stands alone.
  EXPECT_EQ(row(0), "1/10");
  EXPECT_EQ(row(1), "1/11");
  EXPECT_EQ(row(2), "2/");
  EXPECT_EQ(row(3), "3/");

  // Linked, the complex part takes the rows of the complex table, which it borrows.
  AddPart(*root, 0);
  // AddPart counted the root's own fields only. The part has to cover the whole joined record, or
  // the children's values would lie outside it.
  Linker.At(0)->PartFieldCnt = joined.FieldCount();
  // Fields to hold the children's values. With them the result is as wide as the joined record,
  // and since the part starts at 0, indexes in both tables agree.
  for (std::int32_t i = 0; i < subCount; ++i) Result->GetFieldDefs()->AddDoubleFieldDef("SUB" + std::to_string(i), "");
  ASSERT_TRUE(LinkMeasurements(Measurements.get(), Linker, preSelection.get(), {}, *Result));
  EXPECT_EQ(Result->RecordCount(), 4);
  EXPECT_EQ(Result->GetRecordFieldData(1, rootCount + kPH), "11");
  // The rows' table belongs to the CPX entry in Measurements, so the part must not be marked as
  // the one to free it.
  EXPECT_FALSE(Linker.At(0)->FreePartData);
}

TEST_F(MeasurementSummaryTest, TableSelectionFailingPartWayLeavesEveryRow) {
  auto sdm = TestDataType(kSDMType, false);
  TGClass_DBData_DataType& entry = Fill(*sdm, {{"S1", "", "5"}, {"S2", "", "7"}, {"S3", "", "9"}});
  TGClass_Table& table = *entry.LoadedDataTypeTable();
  struct Case {
    std::string_view Selection;
    std::int32_t Rows;
  };
  // In the third case 5 / (5 - 7) is -2.5, so the first row is already due to go when 7 divides by
  // zero. It has to stay all the same: rows may only be deleted once the expression has been
  // evaluated for the whole table. This differs from a pre-selection, which keeps what a failing
  // selector removed so far.
  const Case cases[] = {
      {"", 3},
      {"$PH$ >>> (", 3},             // does not build
      {"$PH$ / ($PH$ - 7) > 1", 3},  // false for 5, then a division by zero for 7
      {"$PH$ > 6", 2},
      {"%FIRST", 1},
  };
  for (const Case& c : cases) {
    // The selection deletes rows from the table it is given, so each case works on a fresh copy of
    // all three.
    auto copy = std::unique_ptr<TGClass_Table>(dynamic_cast<TGClass_Table*>(table.CreateCopy().release()));
    ApplySummaryTableSelection(c.Selection, *copy);
    EXPECT_EQ(copy->RecordCount(), c.Rows) << c.Selection;
  }
}

// A layer-description borehole with one sample of two layers (0-1 m, 1-2 m) and ground units by
// depth: below 1 m "GU2", above "GU1".
class TTestBorehole : public TG_Varnik {
 public:
  bool GObjectClassData_IsBorehole() const override { return true; }
  // Also gives Marked its size. It has to run before a layer is marked or the unmarked ones are
  // asked for, as both index Marked by layer.
  void GObjectClassData_ClearSampleLayersAddedToReport() override { Marked.assign(Layers.size(), false); }
  bool GObjectClassData_FindGroundUnitByDepth(double ADepth, std::string& AGroundUnit) const override {
    // The comparison is strict: exactly 1.0 still gives GU1. The row starting at 1 is expected to
    // show GU2, so the depth asked for has to lie a little below the boundary.
    AGroundUnit = ADepth > 1.0 ? "GU2" : "GU1";
    return true;
  }
  bool GObjectClassData_FindSampleLayerByFromDepth(std::string_view AInvid, double ADepth, bool AAtTop,
                                                   TSampleLayerInfo& ALayer) const override {
    if (!SameTextAscii(AInvid, "P000010001SMP001")) return false;
    // Layers include both of their ends, so depth 1.0 lies in sand and in clay, and the first in
    // the list, sand, is returned. With AAtTop the depth has to equal a layer's top, which at 1.0
    // leaves clay.
    for (const TSampleLayerInfo& layer : Layers)
      if (AAtTop ? layer.Top == ADepth : layer.Top <= ADepth && ADepth <= layer.Bottom) {
        ALayer = layer;
        return true;
      }
    return false;
  }
  void GObjectClassData_MarkSampleLayerAddedToReport(const TSampleLayerInfo& ALayer) override {
    // The index carried by the layer is used as its position, so the entries of Layers must be
    // numbered in the order they stand.
    Marked[static_cast<std::size_t>(ALayer.LayerIndex)] = true;
  }
  void GObjectClassData_GetUnmarkedSampleLayers(std::string_view AInvid,
                                                std::vector<TSampleLayerInfo>& ALayers) const override {
    if (!SameTextAscii(AInvid, "P000010001SMP001")) return;
    // Adds to the caller's list without emptying it.
    for (std::size_t i = 0; i < Layers.size(); ++i)
      if (!Marked[i]) ALayers.push_back(Layers[i]);
  }

  std::vector<TSampleLayerInfo> Layers{{0, 0, 0.0, 1.0, "sand"}, {0, 1, 1.0, 2.0, "clay"}};
  std::vector<bool> Marked;
};

TEST_F(MeasurementSummaryTest, LayerDescriptionsOfATestBorehole) {
  TGClass_FieldDefs& fields = *Result->GetFieldDefs();
  Linker.INVIDType = 9;
  Linker.MESCBEGPOFF = AddBegOffField(*Result, -1, "___:%BEG+OFF");
  // Each index is read just before its field is added, so it names the field that comes next;
  // swapping two such lines would make the linker point at the wrong column.
  Linker.GenDataStart = fields.FieldCount();
  fields.AddTextFieldDef("INVID", 16, "INVID");
  Linker.ZBegField = fields.FieldCount();
  fields.AddDoubleFieldDef("INVZBEG", "INVZBEG");
  Linker.MESCGEOLDESC = fields.FieldCount();
  fields.AddMemoFieldDef("%GEOLDESC", "%GEOLDESC");
  Linker.SMPGEOLDESC_FROM = AddBegOffField(*Result, -1, "%GEOLDESC_FROM");
  Linker.SMPGEOLDESC_TO = AddBegOffField(*Result, -1, "%GEOLDESC_TO");
  Linker.SMPGROUNDUNIT = fields.FieldCount();
  fields.AddTextFieldDef("%GEOLDESC_GROUNDUNIT", 50, "%GEOLDESC_GROUNDUNIT");
  auto master = TG_Varnik::CreateRoot<TGClass_Record>();
  // Values 0 and 1 of the master record correspond to INVID and INVZBEG, the two fields that begin
  // at GenDataStart.
  master->SetValue(0, "P000010001SMP001");
  master->SetValue(1, "1");
  // One measurement row of the sample, starting on the boundary of its two layers.
  TGClass_Record& row = *Result->AppendRecord();
  row.SetValue(Linker.MESCBEGPOFF, "1");
  row.SetValue(Linker.ZBegField, "1");

  struct Case {
    TSVO_InterpretationTypes Options;
    std::vector<std::string> Rows;  // description, from, to, ground unit, depth
  };
  // The row starts at 1, where the two layers meet. By default sand is found, at the top it is
  // clay. With tsvo_AddEmptyMesDS the layer no row used, clay, gets a row of its own without a
  // ground unit, which explains the double space.
  const Case cases[] = {
      {{}, {"sand 0.00 1.00 GU2 1"}},
      {{tsvo_SampleGroundDescriptionAtTop}, {"clay 1.00 2.00 GU2 1"}},
      {{tsvo_AddEmptyMesDS}, {"sand 0.00 1.00 GU2 1", "clay 1.00 2.00  1"}},
  };
  // Shared by the cases on purpose or not, it keeps its marks between them: the second case uses
  // clay, and the third can report clay as unused only if the marks are cleared at the start of
  // each call.
  TTestBorehole borehole;
  for (const Case& c : cases) {
    while (Result->RecordCount() > 1) Result->DeleteRecord(1);
    // The INVID is given in lower case, while the borehole and the master record have it in
    // capitals.
    AddLayerDescriptions(borehole, Linker, "p000010001smp001", *master, c.Options, *Result);
    std::vector<std::string> rows;
    for (std::int32_t r = 0; r < Result->RecordCount(); ++r)
      rows.push_back(Result->GetRecordFieldData(r, Linker.MESCGEOLDESC) + " " +
                     Result->GetRecordFieldData(r, Linker.SMPGEOLDESC_FROM) + " " +
                     Result->GetRecordFieldData(r, Linker.SMPGEOLDESC_TO) + " " +
                     Result->GetRecordFieldData(r, Linker.SMPGROUNDUNIT) + " " +
                     Result->GetRecordFieldData(r, Linker.MESCBEGPOFF));
    EXPECT_EQ(rows, c.Rows);
  }
  // The appended layer row carries the sample's own data.
  EXPECT_EQ(Result->GetRecordFieldData(1, Linker.GenDataStart), "P000010001SMP001");
}

// ---- The summary table over a list loaded from SQLite ----

class SummaryTableTest : public TMeasurementListDatabaseTest {
 protected:
  SummaryTableTest() : TMeasurementListDatabaseTest("summarytable") {
    RegisterFormelTreeEvaluator();
    // Each type is created in the database and also listed in Types, whose order gives the order
    // of the blocks, T01 before T02.
    for (std::string_view descriptor : {"T01", "T02"}) {
      AddType(descriptor);
      Types.Add(std::string(descriptor));
    }
    // Sample A: S1 in both types, S2 in T01 only; sample B: S1 in T01.
    Measure("T01", 1, kSampleA, "S1", "5");
    Measure("T01", 2, kSampleA, "S2", "7");
    Measure("T02", 3, kSampleA, "S1", "9");
    Measure("T01", 4, kSampleB, "S1", "6");
    // The order in this list is the order of the samples in the summary, whatever their ids.
    Invids = List({kSampleA, kSampleB});
    FList->InitalizeMeasurementDescription(Description(), "");
    // Reads the database, so types and measurements have to be stored by now. The tests afterwards
    // work on what the list has loaded.
    FList->LoadDataGraphic(kMeasurementListDatabaseName, Invids, Types, {}, "");
  }

  void Measure(std::string_view type, std::int64_t smpid, std::string_view invid, std::string_view name,
               std::string_view ph) {
    // Date and time are the same for every sample, which leaves the name as the only thing that
    // tells records of one INVID apart. The id repeated in both calls ties the sample to its
    // values.
    AddSample(*FDatabase, type, smpid, invid, "01.03.2020", "10:00", name);
    AddTab01Row(*FDatabase, type, smpid, invid, "01.03.2020", {{"PH", ph}});
  }

  // Each row as "T01:PH|T02:PH".
  std::vector<std::string> Rows() const {
    std::vector<std::string> rows;
    // Looked up on each call, as the table's fields are built again whenever a summary is made.
    const std::int32_t first = Result->FindFieldIndex("T01:PH"), second = Result->FindFieldIndex("T02:PH");
    for (std::int32_t r = 0; r < Result->RecordCount(); ++r)
      rows.push_back(Result->GetRecordFieldData(r, first) + "|" + Result->GetRecordFieldData(r, second));
    return rows;
  }

  static constexpr std::string_view kSampleA = "P000010001SMP001";
  static constexpr std::string_view kSampleB = "P000010001SMP002";
  TStringList Types;
  TStringList Invids;
  std::unique_ptr<TGClass_MesdataInvidList> FList = TG_Varnik::CreateRoot<TGClass_MesdataInvidList>();
  std::unique_ptr<TGClass_Table> Result = TG_Varnik::CreateRoot<TGClass_Table>();
};

TEST_F(SummaryTableTest, RowsPerInvidInListOrderAndTheTableSelection) {
  struct Case {
    std::string_view Selection;
    std::vector<std::string> Rows;
  };
  // Sample A links S1 across both types (5 and 9). Sample B has an S1 too, but its 6 finds no
  // partner: names are matched within one INVID, not across the list.
  const Case cases[] = {
      {"", {"5|9", "7|", "6|"}},
      {"$T01:PH$ > 5", {"7|", "6|"}},
      // False for 5, true for 7, a division by zero for 6: every row stays.
      {"$T01:PH$ / ($T01:PH$ - 6) > 1", {"5|9", "7|", "6|"}},
      {"not an expression (", {"5|9", "7|", "6|"}},
  };
  for (const Case& c : cases) {
    // The same result table is passed each time; the expected rows hold only if a call replaces
    // what the previous one left.
    MakeSummaryTable(*FList, nullptr, 9, Invids, Types, nullptr, c.Selection, {}, *Result, "", "", true);
    EXPECT_EQ(Rows(), c.Rows) << c.Selection;
  }
  MakeSummaryTableForInvid(*FList, nullptr, 9, kSampleB, Types, nullptr, "", {}, *Result);
  // Only sample B's row remains, so the variant for one INVID replaces earlier rows as well.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"6|"}));
  // An empty list empties the table, fields and all.
  MakeSummaryTable(*FList, nullptr, 9, TStringList(), Types, nullptr, "", {}, *Result, "", "", true);
  EXPECT_EQ(Result->GetFieldDefs()->FieldCount(), 0);
  EXPECT_EQ(Result->RecordCount(), 0);
}

}  // namespace
}  // namespace varnik
