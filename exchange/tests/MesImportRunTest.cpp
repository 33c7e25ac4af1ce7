// The measurement import run on a database: records built from a delimited file the test writes,
// their states, the values written, the protocol, a cancelled run and an empty one.
#include "exchange/imports/MesImport.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "catalogues/evaluation/FormelTree.h"
#include "catalogues/measurements/Formulas.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "catalogues/measurements/Plausibilities.h"
#include "core/model/ValueLists.h"
#include "core/text/DateText.h"
#include "core/util/RequestCancel.h"
#include "exchange/imports/ImportLinks.h"
#include "exchange/imports/ImportSource.h"
#include "exchange/tests/support/MesImportTestSupport.h"
#include "model/tables/ImportRecordInfo.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/tests/support/MeasurementTestDatabase.h"

namespace varnik {
namespace {

// The tests expect BOR, the letters after the first ten characters of this INVID, as the INVTYPE
// of a record linked to it.
constexpr std::string_view kW1 = "PRJ0010001BOR001";
constexpr std::string_view kW2 = "PRJ0010002BOR001";
// It holds a quote, a bracket and semicolons. The semicolon is also the delimiter of the test
// files, so a source that carries this text has to put the cell in double quotes.
constexpr std::string_view kInjection = "x'); DROP TABLE MES_MESREG; --";
constexpr double kClock = 45355.5;  // 04.03.2024 12:00

// FImport is destroyed before both bases, because members go first. The bases are built in the
// order listed, so the provided classes are there before the database fixture and before the
// constructor body makes an import.
class MesImportRunTest : private TMesImportRunClassesProvided, public TMeasurementDatabaseTest {
 protected:
  // An import is needed even before a database is open, because Source reads with its data source
  // options. WithDataType and WithSystemDataType replace it, so links and options that a body
  // relies on must be set inside that body.
  MesImportRunTest() : TMeasurementDatabaseTest("mesimportrun") { NewImport(); }

  // Builds a fresh import with a fixed clock, two measuring point links and three parameter links.
  // Pointers into the previous import, such as its ImportData or options, are dead afterwards.
  void NewImport() {
    FImport = TG_Varnik::CreateRoot<TGClass_GMesImport>();
    FImport->ImportMode = GMesImportMesData_MesData;
    // The protocol's header and closing line carry the time. With a fixed clock they can be
    // compared as whole strings.
    FImport->Now = [] { return kClock; };
    FImport->ParameterLink()->SetDataObjectTypeDesc(kSDMType);
    // Each entry reads INVID=source value. The second value is given in quotes, yet the cells W2
    // and w2 match it. The order counts: tests reach these links by position, 0 for kW1 and 1 for
    // kW2.
    FImport->MesPointLink()->ImportLinks(TStringList({std::string(kW1) + "=W1", std::string(kW2) + "='W2'"}), true);
    FImport->MesPointLink()->PrepareAddedLinks("Point");
    // Here the destination field stands left of the equals sign and the source column right of it.
    // SMPDATE is linked because an existing sample is looked up by date unless a test chooses
    // another search.
    FImport->ParameterLink()->ImportLinks(TStringList({"SMPDATE=Date", "PH=pH", "NOTE=Note"}));
  }

  // The source as the headless caller reads it: a file with a header line.
  std::unique_ptr<TGClass_Table> Source(std::string_view text) {
    // The file is split by the data source options set at this moment, so a format must be chosen
    // before the call. The table returned belongs to the caller and stays usable after NewImport
    // has replaced the import.
    return ReadTestImportSource(PathOf("source.csv"), text, FImport->DataSource());
  }

  // Runs body with the test data type's tables made and the engine pointed at it.
  void WithDataType(const std::function<void(TGClass_Database&)>& body) {
    // The body runs once per engine, each time with its own database. One source table made before
    // the call serves all these runs.
    OnEveryEngineWithDataTypes([&](TGClass_Database& database, TGClass_MeasurementDataType& sdm,
                                   TGClass_MeasurementDataType&) {
      // Each engine starts with the import as made, not as the previous engine's body left it.
      NewImport();
      // Any descriptor other than the test type's gives null. The tests for unknown data types
      // depend on that.
      FImport->FindDataType = [&](std::string_view d) { return d == sdm.Descriptor() ? &sdm : nullptr; };
      body(database);
    });
  }

  // As WithDataType, with a copy of the test type in the program's measurement description, the
  // place that data type options and formulas are read from.
  void WithSystemDataType(const std::function<void(TGClass_Database&, TGClass_MeasurementDataType&)>& body) {
    // A failed ASSERT in body returns from body alone, so the description is still freed below and
    // the next engine can create its own.
    OnEveryEngineWithDataTypes([&](TGClass_Database& database, TGClass_MeasurementDataType& sdm,
                                   TGClass_MeasurementDataType&) {
      NewImport();
      CreateSystemMeasurementDescription();
      TGClass_MeasurementDataType& definition = *SystemMeasurementDescription()->GetDataTypes()->AddDataType(kSDMType);
      definition.AssignClass(&sdm);
      // The finder hands out the copy and not sdm, so options, formulas and conditions that a body
      // puts on definition are the ones the import sees.
      FImport->FindDataType = [&](std::string_view d) { return d == kSDMType ? &definition : nullptr; };
      body(database, definition);
      // This comes after body because definition lives in the description. The finder still refers
      // to it until the next NewImport, so no import call may follow here.
      FreeSystemMeasurementDescription();
    });
  }

  // Ordering by SMPID gives columns of MESREG and MSDTAB01 the same row order, so index 0 is the
  // same sample in both. Values come back as text, which is why numbers are compared through
  // std::stod.
  static std::vector<std::string> Column(TGClass_Database& database, std::string_view column, std::string_view table) {
    return Values(*database.VDODatabase, "SELECT " + std::string(column) + " FROM " + TableName(database, table) +
                                             " ORDER BY SMPID");
  }

  // The update counts are fixed at 0, so this header fits only runs that neither update a sample
  // nor skip an update. The last empty string is the blank line before the first record block.
  static std::vector<std::string> Header(std::int32_t added, std::int32_t notImported) {
    return {"Import measurement data: " + DateTimeToLocalOrderText(kClock),
            "",
            "Summary:",
            "",
            "New data records: " + std::to_string(added),
            "Data records updated: 0",
            "Data records not updated: 0",
            "Data records not imported: " + std::to_string(notImported),
            "",
            "Records:",
            ""};
  }

  std::vector<std::string> Protocol() const {
    return std::vector<std::string>(FImport->ImportProtocol.begin(), FImport->ImportProtocol.end());
  }

  // It owns the import under test, and with it ImportData, the options, the counts and the
  // protocol that the tests read.
  std::unique_ptr<TGClass_GMesImport> FImport;
};

TEST_F(MesImportRunTest, RecordsTheirStatesValuesAndTheProtocol) {
  // The rows stand for one case each: a full row, a point in lower case, a point without a link, a
  // row filled only in a column that is not linked, an empty row, and a limit written with a space
  // and a decimal point.
  auto source = Source(
      "Point;Date;pH;Note;Other\r\n"
      "W1;04.03.2024;<0,5;\"" + std::string(kInjection) + "\";a\r\n"
      "w2;05.03.2024;n.d.;;\r\n"
      "W9;06.03.2024;7;;\r\n"
      "W1;07.03.2024;;;only unlinked\r\n"
      ";;;;\r\n"
      "W2;08.03.2024;< 0.5;;\r\n");
  WithDataType([&](TGClass_Database& database) {
    // The whole list is compared at the end, so it must hold nothing but this run.
    FImport->ImportProtocol.Clear();
    FImport->Options()->Validation()->SetDetailProtocol(true);
    FImport->BuildDataTypeImportData(database, source.get());
    const TGClass_Table& data = *FImport->ImportData;
    // The empty row gives no record; the others keep their order.
    ASSERT_EQ(data.RecordCount(), 5);
    EXPECT_EQ(StateOf(*data.GetRecord(0)), gmirs_NewImport);
    EXPECT_EQ(StateOf(*data.GetRecord(1)), gmirs_NewImport);  // the link's value in any case
    EXPECT_EQ(StateOf(*data.GetRecord(2)), gmirs_WithoutMesPointLink);
    EXPECT_EQ(StateOf(*data.GetRecord(3)), gmirs_WithoutData);
    EXPECT_EQ(StateOf(*data.GetRecord(4)), gmirs_NewImport);
    EXPECT_EQ(data.GetRecord(0)->GetValue("INVTYPE"), "BOR");
    // Together the two counts cover the five records: rows W1, w2 and the last W2 are new, while
    // W9 and the row without linked data are not imported. The empty row is in neither count.
    EXPECT_EQ(FImport->Counts.CountNewRecords, 3);
    EXPECT_EQ(FImport->Counts.CountNoImportRecords, 2);

    EXPECT_TRUE(FImport->ExecuteDataTypeImportData(source.get()));
    // Three rows from five records: the two refused ones leave no trace in the registry. The w2
    // row is stored under the INVID of its link, not under the text of the cell.
    EXPECT_EQ(Column(database, "INVID", "MESREG"), (std::vector<std::string>{std::string(kW1), std::string(kW2),
                                                                              std::string(kW2)}));
    EXPECT_EQ(Column(database, "SMPDATE", "MESREG").size(), 3u);
    // A value below a limit is stored as the negated limit, so both "<0,5" and "< 0.5" become
    // -0.5. The text "n.d." becomes -99.
    const std::vector<std::string> ph = Column(database, "PH", "MSDTAB01");
    ASSERT_EQ(ph.size(), 3u);
    EXPECT_EQ(std::stod(ph[0]), -0.5);
    EXPECT_EQ(std::stod(ph[1]), -99.0);
    EXPECT_EQ(std::stod(ph[2]), -0.5);
    // A cell that reads like SQL is stored as it is.
    EXPECT_EQ(Column(database, "NOTE", "MSDTAB01").at(0), kInjection);

    std::vector<std::string> expected = Header(3, 2);
    const std::string rule(100, '-');
    // Each record block has five lines: the source values, the verdict, the parameter counts or
    // the reason, the rule and a blank line. The count for new parameters covers PH and NOTE but
    // not the date, and an empty note still counts, so all three records show 2.
    const auto taken = [&](std::string values, std::string parameters) {
      for (std::string line : {std::move(values), std::string("The data record was taken into account (New data record)"),
                               "Parameters: New: " + parameters + "; Updated: 0; Unchanged: 0; Invalid: 0", rule,
                               std::string()})
        expected.push_back(line);
    };
    const auto refused = [&](std::string values, std::string reason) {
      for (std::string line :
           {std::move(values), std::string("The data record was not taken into account"), std::move(reason), rule,
            std::string()})
        expected.push_back(line);
    };
    // The joined cell values are cut after 50 characters and get three dots: "W1; " has 4, the
    // date part 12, "<0,5; " 6, and 28 more come from the note. The cell "a" of the last column
    // therefore does not appear.
    taken("000001: W1; 04.03.2024; <0,5; x'); DROP TABLE MES_MESREG; ...", "2");
    taken("000002: w2; 05.03.2024; n.d.; ; ", "2");
    refused("000003: W9; 06.03.2024; 7; ; ", data.GetRecord(2)->GMesImportRecordInfo()->GetRecordStateText(false, false));
    refused("000004: W1; 07.03.2024; ; ; only unlinked",
            data.GetRecord(3)->GMesImportRecordInfo()->GetRecordStateText(false, false));
    // The number counts records, not source rows: this is the sixth data row, but the empty row
    // before it took no number.
    taken("000005: W2; 08.03.2024; < 0.5; ; ", "2");
    expected.push_back("Data import completed. " + DateTimeToLocalOrderText(kClock));
    EXPECT_EQ(Protocol(), expected);
  });
}

TEST_F(MesImportRunTest, ExistingSamplesAreFoundByDateAndUpdatedAsTheUpdateTypeSays) {
  // The first row falls on the date of the stored sample, whose pH is 7 and whose note is empty.
  // The second has a date that is not stored, so it stays a new record under each setting.
  auto source = Source("Point;Date;pH;Note\nW1;04.03.2024;8;neu\nW1;05.03.2024;9;\n");
  WithDataType([&](TGClass_Database& database) {
    AddSample(database, kSDMType, 1, kW1, "04.03.2024");
    AddTab01Row(database, kSDMType, 1, kW1, "04.03.2024", {{"PH", "7"}});
    TGClass_GMesImportOptionsRecords& records = *FImport->Options()->Records();

    // Without updates nothing is read: the same sample is a new one.
    FImport->BuildDataTypeImportData(database, source.get());
    EXPECT_EQ(StateOf(*FImport->ImportData->GetRecord(0)), gmirs_NewImport);
    // The record is still classed as new, but with adding switched off it is marked to be ignored.
    records.SetAddRecords(false);
    FImport->BuildDataTypeImportData(database, source.get());
    EXPECT_EQ(StateOf(*FImport->ImportData->GetRecord(0)), gmirs_NewIgnore);
    records.SetAddRecords(true);

    // From here on the stored sample is found. The update type then decides whether the match is
    // ignored, extended or replaced.
    records.SetUpdateRecords(true);
    records.SetUpdateType(gmirup_Ignore);
    FImport->BuildDataTypeImportData(database, source.get());
    EXPECT_EQ(StateOf(*FImport->ImportData->GetRecord(0)), gmirs_UpdateIgnore);

    records.SetUpdateType(gmirup_Extend);
    FImport->BuildDataTypeImportData(database, source.get());
    const TGClass_Table& data = *FImport->ImportData;
    ASSERT_EQ(data.RecordCount(), 2);
    const TGClass_Record& update = *data.GetRecord(0);
    EXPECT_EQ(StateOf(update), gmirs_UpdateImport);
    EXPECT_EQ(update.RecordState(), trst_update);
    EXPECT_EQ(update.GetValue("SMPID"), "1");
    EXPECT_EQ(std::stod(update.GetValue("PH")), 7.0);  // extend writes into empty fields only
    const TGClass_GMesImportRecordValueInfos& values = *update.GMesImportRecordInfo()->ValueInfos();
    const TGClass_GMesImportRecordValueInfo* ph = values.FindValueInfo(data.FindFieldIndex("PH"));
    ASSERT_NE(ph, nullptr);
    EXPECT_EQ(ph->UpdateState(), gmius_NoUpdate);
    // For a value that is not updated the info keeps the source's 8, while the record itself keeps
    // the stored 7. Under replace, further down, it is the other way round: the record holds 8 and
    // OldValue 7.
    EXPECT_EQ(ph->OldValue(), "8");
    // The stored note is empty, so extending may fill it, and "neu" counts as a new value within
    // an updated record.
    EXPECT_EQ(values.FindValueInfo(data.FindFieldIndex("NOTE"))->UpdateState(), gmius_New);
    EXPECT_EQ(StateOf(*data.GetRecord(1)), gmirs_NewImport);
    EXPECT_EQ(FImport->Counts.CountUpdateRecords, 1);
    EXPECT_EQ(FImport->Counts.CountNewRecords, 1);

    EXPECT_TRUE(FImport->ExecuteDataTypeImportData(source.get()));
    // Two samples, not three: the first row went into sample 1 and only the second added one.
    EXPECT_EQ(Column(database, "SMPID", "MESREG").size(), 2u);
    const std::vector<std::string> written = Column(database, "PH", "MSDTAB01");
    ASSERT_EQ(written.size(), 2u);
    EXPECT_EQ(std::stod(written[0]), 7.0);
    EXPECT_EQ(std::stod(written[1]), 9.0);
    EXPECT_EQ(Column(database, "NOTE", "MSDTAB01").at(0), "neu");

    // Replace overwrites and keeps the value it replaced.
    records.SetUpdateType(gmirup_Replace);
    FImport->BuildDataTypeImportData(database, source.get());
    const TGClass_Record& replaced = *FImport->ImportData->GetRecord(0);
    // The new value is still the text of the source cell and can be compared as a string. The old
    // one was read from the database, so it is compared as a number.
    EXPECT_EQ(replaced.GetValue("PH"), "8");
    const TGClass_GMesImportRecordValueInfo* replacedPh =
        replaced.GMesImportRecordInfo()->ValueInfos()->FindValueInfo(FImport->ImportData->FindFieldIndex("PH"));
    ASSERT_NE(replacedPh, nullptr);
    EXPECT_EQ(replacedPh->UpdateState(), gmius_Update);
    EXPECT_EQ(std::stod(replacedPh->OldValue()), 7.0);
  });
}

TEST_F(MesImportRunTest, ASearchByNameTakesTheAutomaticNameAndBindsEveryValue) {
  // The first row has no name and must fall back on the automatic one. The second is named by the
  // text that reads like SQL.
  auto source = Source("Point;Name;pH\nW1;;8\nW1;\"" + std::string(kInjection) + "\";9\n");
  WithDataType([&](TGClass_Database& database) {
    FImport->ParameterLink()->ImportLinks(TStringList({"SMPNAME=Name", "PH=pH"}));
    // Both samples share point and date, so only the name can tell them apart. If the row without
    // a name did not take "Auto", it could not find sample 1.
    AddSample(database, kSDMType, 1, kW1, "04.03.2024", "", "Auto");
    AddSample(database, kSDMType, 2, kW1, "04.03.2024", "", std::string(kInjection));
    TGClass_GMesImportOptionsRecords& records = *FImport->Options()->Records();
    records.SetUpdateRecords(true);
    records.SetSearchBy(gmirsb_SmpName);
    FImport->Options()->Validation()->SetUseAutoName(true);
    FImport->Options()->Validation()->SetAutoName("Auto");
    FImport->BuildDataTypeImportData(database, source.get());
    const TGClass_Table& data = *FImport->ImportData;
    ASSERT_EQ(data.RecordCount(), 2);
    EXPECT_EQ(StateOf(*data.GetRecord(0)), gmirs_UpdateImport);
    EXPECT_EQ(data.GetRecord(0)->GetValue("SMPID"), "1");
    EXPECT_EQ(StateOf(*data.GetRecord(1)), gmirs_UpdateImport);
    EXPECT_EQ(data.GetRecord(1)->GetValue("SMPID"), "2");
    // A build only searches and writes nothing. The table still has its two samples after the
    // SQL-like name was used in the search.
    EXPECT_EQ(Column(database, "SMPID", "MESREG").size(), 2u);
  });
}

// The change protocol is a data type option: the copy of the test type in the measurement
// description carries it.
TEST_F(MesImportRunTest, UpdatesWriteTheirChangesIntoTheValueComments) {
  auto source = Source("Point;Date;pH\nW1;04.03.2024;8\nW1;05.03.2024;12\n");
  WithSystemDataType([&](TGClass_Database& database, TGClass_MeasurementDataType& definition) {
    // This option alone does not produce comments: the first build below has it set and leaves the
    // value without an extension. CalcRecordChanges must be on as well.
    definition.SetOption(TGClass_MeasurementDataType::optRecordChangeProtocol, true);
    AddSample(database, kSDMType, 1, kW1, "04.03.2024");
    AddTab01Row(database, kSDMType, 1, kW1, "04.03.2024", {{"PH", "7"}});
    FImport->Options()->Records()->SetUpdateRecords(true);

    // Only when asked to.
    FImport->BuildDataTypeImportData(database, source.get());
    // The index is used again after the second build. That works because both builds take the same
    // data type and so give PH the same position.
    const std::int32_t ph = FImport->ImportData->FindFieldIndex("PH");
    EXPECT_EQ(FImport->ImportData->GetRecord(0)->GetValueExtRead(ph), nullptr);

    FImport->Options()->Validation()->SetCalcRecordChanges(true);
    FImport->BuildDataTypeImportData(database, source.get());
    const TGClass_Table& data = *FImport->ImportData;
    ASSERT_EQ(data.RecordCount(), 2);
    EXPECT_EQ(StateOf(*data.GetRecord(0)), gmirs_UpdateImport);
    const TMEMClass_MesValueExtension* change = data.GetRecord(0)->GetValueExtRead(ph);
    ASSERT_NE(change, nullptr);
    // Only the part up to the bracket is checked. The replaced value stands before it, and what
    // follows in the brackets is left open.
    EXPECT_NE(change->MesComment().find(" by 8 replaced ("), std::string::npos) << change->MesComment();
    const TMEMClass_MesValueExtension* inserted = data.GetRecord(1)->GetValueExtRead(ph);
    ASSERT_NE(inserted, nullptr);
    // rfind with position 0 matches only at the start, so the comment has to begin with the
    // inserted value.
    EXPECT_EQ(inserted->MesComment().rfind("12 inserted (", 0), 0u) << inserted->MesComment();
  });
}

// The formulas run on the records to import: their results are written, marked as calculated,
// and a new record stays new.
TEST_F(MesImportRunTest, TheDataTypesFormulasRunOnImportableRecords) {
  auto source = Source("Point;Date;pH\nW1;04.03.2024;7\nW9;05.03.2024;8\n");
  WithSystemDataType([&](TGClass_Database& database, TGClass_MeasurementDataType& definition) {
    // The source has no TEMP column, so a value there can only come from the formula: pH 7 gives
    // 14.
    TGClass_CalcFormula* formula = definition.CalcFormulas()->AddFormula("F0");
    formula->SetFormula("$PH$ * 2");
    formula->SetDestination("TEMP");
    formula->SetActive(true);
    formula->SetOverwrite(true);
    // The evaluator asks for the point's object type; the test database holds no objects.
    FImport->MesPointLink()->LinkItems()->GetRecord(0)->SetValue(2, "BOHRUNG");

    FImport->BuildDataTypeImportData(database, source.get());
    const TGClass_Table& data = *FImport->ImportData;
    ASSERT_EQ(data.RecordCount(), 2);
    const std::int32_t temp = data.FindFieldIndex("TEMP");
    const TGClass_Record& imported = *data.GetRecord(0);
    EXPECT_EQ(std::stod(imported.GetValue(temp)), 14.0);
    EXPECT_EQ(imported.RecordState(), trst_new);
    const TGClass_GMesImportRecordValueInfo* calculated =
        imported.GMesImportRecordInfo()->ValueInfos()->FindValueInfo(temp);
    ASSERT_NE(calculated, nullptr);
    EXPECT_EQ(calculated->UpdateState(), gmius_Calculate);
    EXPECT_TRUE(data.GetRecord(1)->GetValue(temp).empty());  // not importable: not calculated

    EXPECT_TRUE(FImport->ExecuteDataTypeImportData(source.get()));
    const std::vector<std::string> written = Column(database, "TEMP", "MSDTAB01");
    // The W9 record has no link and is not written, so the single row is the calculated one.
    ASSERT_EQ(written.size(), 1u);
    EXPECT_EQ(std::stod(written[0]), 14.0);
  });
}

// A formula's other data type: the records of the INVID it runs on, read once per INVID.
TEST_F(MesImportRunTest, AFormulasDataTypeDataIsReadOncePerINVID) {
  auto source = Source("Point;Date;pH\nW1;04.03.2024;7\n");
  WithDataType([&](TGClass_Database& database) {
    AddSample(database, kSDMType, 1, kW1, "01.03.2024");
    AddTab01Row(database, kSDMType, 1, kW1, "01.03.2024", {{"PH", "3"}});
    AddSample(database, kSDMType, 2, kW2, "01.03.2024");
    AddTab01Row(database, kSDMType, 2, kW2, "01.03.2024", {{"PH", "4"}});
    // OnGetDataTypeData takes no database, so the build that is given one has to run first.
    FImport->BuildDataTypeImportData(database, source.get());
    EXPECT_EQ(FImport->OnGetDataTypeData("NOSUCH"), nullptr);

    FImport->CurrentFormulaRecINVID = kW1;
    TGClass_Table* table = nullptr;
    // The first request for an INVID reads the registry once and brings only that INVID's sample,
    // although two are stored.
    EXPECT_EQ(MesRegistryReads([&] { table = FImport->OnGetDataTypeData(kSDMType); }), 1);
    ASSERT_NE(table, nullptr);
    ASSERT_EQ(table->RecordCount(), 1);
    EXPECT_EQ(table->GetRecord(0)->GetValue("INVID"), kW1);
    EXPECT_EQ(MesRegistryReads([&] { FImport->OnGetDataTypeData(kSDMType); }), 0);
    FImport->CurrentFormulaRecINVID = kW2;
    // The table is extended, not replaced: after the switch to kW2 it holds the records of both
    // INVIDs. A caller that wants one INVID has to look at the INVID field.
    EXPECT_EQ(FImport->OnGetDataTypeData(kSDMType)->RecordCount(), 2);
  });
}

// The copy into another database links every user field to the source field of its own name.
TEST_F(MesImportRunTest, DataTypeLinksNameEveryUserField) {
  auto dataType = TestDataType(kSDMType, false);
  TGClass_GMesImportParameterLink& link = *FImport->ParameterLink();
  link.PrepareDataTypeLinks(*dataType);
  EXPECT_EQ(link.DataObjectTypeDesc(), kSDMType);
  std::vector<std::string> linked;
  // In a parameter link record field 1 is the destination, field 2 the source column and field 4
  // the factor. The records follow the order of the data type's fields, so 3 is PH and 5 is NOTE
  // in the checks below.
  for (std::int32_t i = 0; i < link.LinkItems()->RecordCount(); ++i) {
    const TGClass_Record& record = *link.LinkItems()->GetRecord(i);
    EXPECT_EQ(record.GetValue(1), record.GetValue(2));
    linked.push_back(record.GetValue(1));
  }
  EXPECT_EQ(linked, (std::vector<std::string>{"SMPNAME", "SMPDATE", "SMPTIME", "PH", "TEMP", "NOTE", "SAMPLED"}));
  EXPECT_EQ(link.LinkItems()->GetRecord(3)->GetValue(4), "1");  // numeric: factor 1
  EXPECT_EQ(link.LinkItems()->GetRecord(5)->GetValue(4), "");   // text: none
}

// A value its field cannot hold is marked, counted as invalid and left out when writing.
TEST_F(MesImportRunTest, InvalidValuesAreCountedAndNotWritten) {
  auto source = Source("Point;Date;pH;Note\nW1;04.03.2024;abc;ok\n");
  WithDataType([&](TGClass_Database& database) {
    FImport->Options()->Validation()->SetDetailProtocol(true);
    FImport->ImportProtocol.Clear();
    FImport->BuildDataTypeImportData(database, source.get());
    const TGClass_Table& data = *FImport->ImportData;
    ASSERT_EQ(data.RecordCount(), 1);
    // One invalid value does not refuse the record. It is still imported, with NOTE as its one new
    // parameter and PH as its one invalid one.
    EXPECT_EQ(StateOf(*data.GetRecord(0)), gmirs_NewImport);
    const TGClass_GMesImportRecordValueInfo* ph =
        data.GetRecord(0)->GMesImportRecordInfo()->ValueInfos()->FindValueInfo(data.FindFieldIndex("PH"));
    ASSERT_NE(ph, nullptr);
    EXPECT_NE(ph->ValidState(), gmivs_IsValid);
    EXPECT_TRUE(FImport->ExecuteDataTypeImportData(source.get()));
    const std::vector<std::string> protocol = Protocol();
    EXPECT_NE(std::find(protocol.begin(), protocol.end(), "Parameters: New: 1; Updated: 0; Unchanged: 0; Invalid: 1"),
              protocol.end());
    EXPECT_EQ(Column(database, "NOTE", "MSDTAB01"), std::vector<std::string>{"ok"});
    // The row exists and its PH is empty, so "abc" was neither stored nor turned into a number.
    EXPECT_EQ(Column(database, "PH", "MSDTAB01"), std::vector<std::string>{""});
  });
}

// A data type's validation conditions refuse a record unless plausibility errors are ignored.
TEST_F(MesImportRunTest, ARecordTheValidationConditionsRefuseIsNotPlausible) {
  RegisterFormelTreeEvaluator();  // the conditions' evaluator, as the service registers it
  auto source = Source("Point;Date;pH\nW1;04.03.2024;10\nW2;05.03.2024;7\n");
  WithSystemDataType([&](TGClass_Database& database, TGClass_MeasurementDataType& definition) {
    // Both limits are needed to see how messages are joined: pH 10 breaks both conditions, pH 7
    // breaks neither.
    for (const auto& [limit, message] : {std::pair{"9", "pH above 9"}, std::pair{"8", "pH above 8"}}) {
      TGClass_Plausibility* rule = definition.Plausibilities()->AddPlausibility(std::string("Below ") + limit);
      rule->SetFormula(std::string("$PH$ < ") + limit);
      rule->SetMessageMacro(message);
      rule->SetPlausiMode(pm_Plausible);
      rule->SetPlausiType(pt_Error);
      rule->SetPlausiEnabled(true);
    }
    // As in the formula test, the evaluator asks for the object type of each point. Both links get
    // one here because both records are checked.
    for (std::int32_t i = 0; i < 2; ++i) FImport->MesPointLink()->LinkItems()->GetRecord(i)->SetValue(2, "BOHRUNG");

    FImport->BuildDataTypeImportData(database, source.get());
    const TGClass_Table& data = *FImport->ImportData;
    ASSERT_EQ(data.RecordCount(), 2);
    const TGClass_GMesImportRecordInfo& refused = *data.GetRecord(0)->GMesImportRecordInfo();
    EXPECT_EQ(refused.RecordState(), gmirs_NotPlausible);
    const std::string message = refused.PlausiMessage();
    // The messages follow in the order in which the conditions were added, each on a line of its
    // own. The next check makes sure that no blank line comes between them.
    EXPECT_TRUE(message.ends_with("\r\npH above 9\r\npH above 8")) << message;
    EXPECT_EQ(message.find("\r\n\r\n"), std::string::npos) << message;
    EXPECT_EQ(StateOf(*data.GetRecord(1)), gmirs_NewImport);
    EXPECT_EQ(FImport->Counts.CountNewRecords, 1);
    EXPECT_TRUE(FImport->ExecuteDataTypeImportData(source.get()));
    EXPECT_EQ(Column(database, "INVID", "MESREG"), std::vector<std::string>{std::string(kW2)});

    // The same source is built again with the conditions still in place. The record now passes and
    // carries no message either.
    FImport->Options()->Validation()->SetIgnorePlausibilityErrors(true);
    FImport->BuildDataTypeImportData(database, source.get());
    EXPECT_EQ(StateOf(*FImport->ImportData->GetRecord(0)), gmirs_NewImport);
    EXPECT_TRUE(FImport->ImportData->GetRecord(0)->GMesImportRecordInfo()->PlausiMessage().empty());
  });
}

// A long-format source's extra fields reach the extensions of the values they came with.
TEST_F(MesImportRunTest, LongFormatExtraFieldsBecomeValueExtensions) {
  // These settings go to the import that the constructor made and are used by Source below.
  // WithDataType then makes a new import, but the table has already been read in long format.
  FImport->DataSource()->SetImportFormat(gmipfo_ldm);
  TGClass_GMesImportDataSourceLDM& ldm = *FImport->DataSource()->OptionsLDM();
  // Rows that agree in point and date form one record, and the names under Param become its
  // columns. The two rows below therefore give a single record with pH and Note.
  ldm.GroupFields()->AddString("Point");
  ldm.GroupFields()->AddString("Date");
  ldm.SetParameterField("Param");
  ldm.SetValueField("Value");
  auto source = Source(
      "Point;Date;Param;Value;Lab;Analysed\n"
      "W1;04.03.2024;pH;7,5;Lab A;05.03.2024\n"
      "W1;04.03.2024;Note;dry;;not a date\n");
  WithDataType([&](TGClass_Database& database) {
    // The links are set inside the body because NewImport has just put back the default ones.
    // "lab" is written in lower case on purpose of the check: it still finds the column Lab.
    FImport->ParameterLink()->ImportLinks(
        TStringList({"SMPDATE=Date", "PH=pH", "NOTE=Note", "MESLABORAT=lab", "MESLABDATE=Analysed"}));
    FImport->BuildDataTypeImportData(database, source.get());
    const TGClass_Table& data = *FImport->ImportData;
    ASSERT_EQ(data.RecordCount(), 1);
    const TGClass_Record& record = *data.GetRecord(0);
    EXPECT_EQ(StateOf(record), gmirs_NewImport);
    // The decimal comma of the source has become a point.
    EXPECT_EQ(record.GetValue("PH"), "7.5");
    const TMEMClass_MesValueExtension* ph = record.GetValueExtRead(data.FindFieldIndex("PH"));
    ASSERT_NE(ph, nullptr);
    EXPECT_EQ(ph->MesLaboratory(), "Lab A");
    EXPECT_EQ(ph->GetExtensionValue(mvext_MesDate), "05.03.2024");
    EXPECT_EQ(record.GetValueExtRead(data.FindFieldIndex("NOTE")), nullptr)
        << "neither an empty laboratory nor an invalid date makes an extension";
  });
}

// The formulas ask for an INVID's object type: the link record caches it.
TEST_F(MesImportRunTest, TheObjectTypeOfAnINVIDComesFromItsLinkRecord) {
  auto source = Source("Point;pH\nW1;1\n");
  WithDataType([&](TGClass_Database& database) {
    FImport->BuildDataTypeImportData(database, source.get());
    // Field 2 of a measuring point link caches the object type. Only the link of kW1 gets one, so
    // the request for kW2 at the end has to go to the database.
    FImport->MesPointLink()->LinkItems()->GetRecord(0)->SetValue(2, "BOHRUNG");
    EXPECT_EQ(FImport->OnGetVarnikObjectDescriptor(kW1), "BOHRUNG");
    EXPECT_EQ(FImport->OnGetVarnikObjectDescriptor("PRJ0019999BOR001"), "");  // no link holds it
    EXPECT_EQ(FImport->OnGetVarnikObjectDescriptor("prj0010001bor001"), "");  // exactly
    // Not cached: the database is asked, and its error for a missing object passes.
    EXPECT_EQ(ErrorLines(RaisedError([&] { FImport->OnGetVarnikObjectDescriptor(kW2); })),
              std::vector<std::string>{"The object with the ID: 2 could not be found."});
  });
}

TEST_F(MesImportRunTest, WithoutRecordsOnlyTheHeaderAndTheClosingLine) {
  auto source = Source("Point;Date;pH\r\n");
  WithDataType([&](TGClass_Database& database) {
    FImport->ImportProtocol.Clear();
    FImport->BuildDataTypeImportData(database, source.get());
    EXPECT_EQ(FImport->ImportData->RecordCount(), 0);
    EXPECT_EQ(FImport->Counts.CountNewRecords + FImport->Counts.CountNoImportRecords, 0);
    EXPECT_TRUE(FImport->ExecuteDataTypeImportData(source.get()));
    // No record blocks stand between the header and the closing line, and the run still counts as
    // completed.
    std::vector<std::string> expected = Header(0, 0);
    expected.push_back("Data import completed. " + DateTimeToLocalOrderText(kClock));
    EXPECT_EQ(Protocol(), expected);
    EXPECT_TRUE(Column(database, "SMPID", "MESREG").empty());
  });
}

TEST_F(MesImportRunTest, ACancelAtTheThirdRecordKeepsWhatWasWritten) {
  // The first point has a leading space and is linked all the same, since all five records count
  // as new.
  auto source = Source("Point;Date;pH\n W1;01.03.2024;1\nW1;02.03.2024;2\nW1;03.03.2024;3\nW1;04.03.2024;4\n"
                       "W1;05.03.2024;5\n");
  WithDataType([&](TGClass_Database& database) {
    TVDORequestCancelScope scope;
    std::vector<std::string> texts;
    // The handler refers to the local texts, so it must not be called after this body ends. The
    // next engine's NewImport drops it together with the import.
    FImport->OnProgressText = [&](const std::string& text) {
      texts.push_back(text);
      if (texts.size() == 3) CancelCurrentRequest();
    };
    FImport->ImportProtocol.Clear();
    FImport->BuildDataTypeImportData(database, source.get());
    ASSERT_EQ(FImport->Counts.CountNewRecords, 5);
    // A cancelled run returns false. The request comes during the third progress text, the third
    // sample is still stored, and no fourth text follows.
    EXPECT_FALSE(FImport->ExecuteDataTypeImportData(source.get()));
    EXPECT_EQ(texts, (std::vector<std::string>{"Data record 1 of 5", "Data record 2 of 5", "Data record 3 of 5"}));
    EXPECT_EQ(Column(database, "SMPID", "MESREG").size(), 3u);
    EXPECT_EQ(Protocol().back(), "Data import cancelled. " + DateTimeToLocalOrderText(kClock));
  });
}

TEST_F(MesImportRunTest, WithoutATableDataTypeOrLinkFieldTheBuildStaysEmpty) {
  auto source = Source("Point;pH\nW1;1\n");
  WithDataType([&](TGClass_Database& database) {
    // Without a source table ImportData is still there, only without records, so it can be read
    // after a build like this.
    FImport->BuildDataTypeImportData(database, nullptr);
    EXPECT_EQ(FImport->ImportData->RecordCount(), 0);
    FImport->MesPointLink()->SetLinkField("Elsewhere");
    FImport->BuildDataTypeImportData(database, source.get());
    EXPECT_EQ(FImport->ImportData->RecordCount(), 0);
    // A destination measuring point needs no link field; one no object can have links nothing.
    FImport->SetDestinationMesPoint(kInjection);
    FImport->BuildDataTypeImportData(database, source.get());
    ASSERT_EQ(FImport->ImportData->RecordCount(), 1);
    EXPECT_EQ(StateOf(*FImport->ImportData->GetRecord(0)), gmirs_WithoutMesPointLink);
    FImport->SetDestinationMesPoint(kW2);
    FImport->BuildDataTypeImportData(database, source.get());
    EXPECT_EQ(StateOf(*FImport->ImportData->GetRecord(0)), gmirs_NewImport);
    // The finder knows no such type. The build before left one record, so the count of 0 also
    // shows that a failed build does not keep old records.
    FImport->ParameterLink()->SetDataObjectTypeDesc("NONE");
    FImport->BuildDataTypeImportData(database, source.get());
    EXPECT_EQ(FImport->ImportData->RecordCount(), 0);
  });
}

}  // namespace
}  // namespace varnik
