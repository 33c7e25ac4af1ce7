// Offset depths of a loaded data type: a record's DEPTH becomes the start depth of its sample in
// the object's sample table plus its offset in centimetres; records without a sample keep theirs.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/NumberText.h"
#include "database/model/DatabaseProjects.h"
#include "model/tables/FieldDef.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/ObjectClasses.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "objects/records/DBDataObject.h"
#include "objects/measurements/LoadedDataTypes.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/MeasurementTestDatabase.h"
#include "objects/tests/support/StoredObjectType.h"

namespace varnik {
namespace {

using TOffsetClassesProvided = TClassesProvided<&ProvideCatalogueClasses, &ProvideObjectClasses>;

class MeasurementOffsetDepthsTest : private TOffsetClassesProvided, public TMeasurementDatabaseTest {
 protected:
  MeasurementOffsetDepthsTest() : TMeasurementDatabaseTest("mesoffset") {}

  // The test type with OFFS (the offset, centimetres) and DEPTH added; without AOffset OFFS is a
  // plain parameter.
  static std::unique_ptr<TGClass_MeasurementDataType> OffsetDataType(bool AOffset) {
    auto dataType = TestDataType("MOF", false);
    AddNumericParameter(*dataType, "OFFS", 5)->SetIsMesParamOffset(AOffset);
    AddNumericParameter(*dataType, "DEPTH", 6);
    return dataType;
  }
};

TEST_F(MeasurementOffsetDepthsTest, DepthsFollowTheSampleStartPlusTheOffset) {
  const auto source = StoredObjectTypeDefinitions();
  // Object 1 has samples P000010001S001 (start 1.5) and P000010001S002 (start 3); object 9 does
  // not exist.
  const struct {
    const char* INVID;
    const char* Offset;
    const char* Depth;     // stored
    const char* WithOffset;  // loaded, the type having an offset field
  } cases[] = {
      {"P000010001S001", "50", "7", "2"},
      {"P000010001S002", "25", "7", "3.25"},
      {"P000010001S002", "", "7", "7"},     // no offset: no depth made up
      {"P000010001S009", "50", "7", "7"},   // no sample record of that INVID
      {"P000010009S001", "50", "7", "7"},   // no such object
  };
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithStoredObjectType(database, *source);
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string error;
    ASSERT_TRUE(database.PRJMAN_PrepareProjectParams(*params, "P00001", "Projekt", "Jörg", "", {}, error)) << error;
    database.PROJECT_Create(*params);
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    auto object = NewStoredObject(database, "P00001", 1);
    FillStoredObject(*object, 1);
    records->OBJECT_LOCREGCmd(database, *object, sql::tecmd_insert);
    records->OBJECT_SaveData(database, *object, TPJO_SaveLOCOptions{slo_History});

    auto stored = OffsetDataType(true);
    const std::int32_t offset = stored->FIELDDEFS_DATTYPE_FindFieldIndex("OFFS");
    const std::int32_t depth = stored->FIELDDEFS_DATTYPE_FindFieldIndex("DEPTH");
    auto writer = TG_Varnik::CreateRoot<TGClass_DBData_Measurements>();
    TGClass_Table& table = *writer->GetDBData_DataTypes()->NeedMesdataDataType(*stored, true)->LoadedDataTypeTable();
    TStringList invids;
    for (const auto& c : cases) {
      TGClass_Record* record = table.AppendRecord();
      record->SetValue(kLoadedINVID, c.INVID);
      record->SetValue(kLoadedINVTYPE, "BOR");
      record->SetValue(offset, c.Offset);
      record->SetValue(depth, c.Depth);
      if (invids.IndexOf(c.INVID) < 0) invids.Add(c.INVID);
    }
    MEASUREMENTS_CheckDataTypeStructures(database, *stored);
    writer->InsertMesTableData(database, *stored, table, 0, TMESSaveOptions{msop_NewSMPID});

    for (const bool withOffset : {true, false}) {
      SCOPED_TRACE(withOffset ? "offset field" : "no offset field");
      auto dataType = OffsetDataType(withOffset);
      auto loaded = TG_Varnik::CreateRoot<TGClass_DBData_DataType>();
      loaded->LoadDataType(database, *dataType, invids, {}, nullptr, nullptr, "");
      ASSERT_TRUE(loaded->StateLoaded);
      // The sort by offset reorders records of one INVID: compared as sorted lines.
      std::vector<std::string> expected, actual;
      for (const auto& c : cases)
        expected.push_back(std::string(c.INVID) + " " + c.Offset + " " +
                           FloatToStrPoint12(std::stod(withOffset ? c.WithOffset : c.Depth)));
      const TGClass_Table& result = *loaded->LoadedDataTypeTable();
      for (std::int32_t i = 0; i < result.RecordCount(); ++i) {
        const TGClass_Record& record = *result.GetRecord(i);
        actual.push_back(record.GetValue(kLoadedINVID) + " " + record.GetValue(offset) + " " +
                         FloatToStrPoint12(record.GetValueReal(depth)));
      }
      std::sort(expected.begin(), expected.end());
      std::sort(actual.begin(), actual.end());
      EXPECT_EQ(actual, expected);
    }
  });
}

}  // namespace
}  // namespace varnik
