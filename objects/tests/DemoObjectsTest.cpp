// The demonstration objects on every test engine: both types registered from our definitions
// (the system definitions untouched), six objects made by OBJECT_New in the project, their
// samples mirrored and with history, and each VDEMO object loading back with its values.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "core/model/ProjectDefinitions.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/ObjectClasses.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoObjects.h"
#include "objects/records/DemoWaterAnalyses.h"
#include "objects/location/VarnikObject.h"
#include "objects/tests/support/ClassesProvided.h"
#include "sql/BASDatabase.h"

namespace varnik {
namespace {

// Offered before the database-model fixture registers the class lists; the filler writes
// measurement data types, whose classes come with the catalogues.
using TDemoObjectClassesProvided = TClassesProvided<&ProvideCatalogueClasses, &ProvideObjectClasses>;

// Bases are constructed in the order listed, so the provider has to stay ahead of
// TModelDatabaseTest: swapped, the fixture's constructor would run before any class list was
// offered. Destruction runs the other way round, so the provider also outlives the fixture.
class DemoObjectsTest : private TDemoObjectClassesProvided, public TModelDatabaseTest {
 protected:
  DemoObjectsTest() : TModelDatabaseTest("demoobj") {}

  // Returns void because the gtest ASSERT macros need it. A failed assertion leaves this helper
  // alone; the calling test goes on unless it checks for itself. The project can be created only
  // after the database is open and its structures are prepared.
  static void OpenWithProject(TGClass_Database& database) {
    ASSERT_TRUE(database.VarnikOpen(true, "", true));
    database.STRUCTURE_PrepareDatabase();
    auto params = TG_Varnik::CreateRoot<TGClass_ProjectParams>();
    std::string error;
    ASSERT_TRUE(database.PRJMAN_PrepareProjectParams(*params, "P00001", "Demo project North", "Varnik", "", {}, error))
        << error;
    database.PROJECT_Create(*params);
  }

  // An object as one line: names, coordinates, elevation, end depth, then each sample.
  static std::string ObjectLine(TGClass_VarnikObject& object) {
    std::string line;
    // A field without content still leaves its bar, so a missing value shows up as an empty place
    // instead of shifting the later ones.
    for (const char* field : {"SHORTNAME", "LONGNAME", "XCOORD", "YCOORD", "ZCOORDB", "ZCOORDE"})
      line += object.GENDATA_GetFieldContent(field) + "|";
    const TGClass_Table* samples = object.TABLES_FindTable(kDemoSampleTable);
    // The null test comes first in the condition, so an object without a sample table gives just
    // the six general fields and fails on the comparison, not on a null pointer.
    for (std::int32_t i = 0; samples != nullptr && i < samples->RecordCount(); ++i) {
      const TGClass_Record& record = *samples->FindRecord(i);
      // Values are looked up by field name, so the line does not depend on the column order of the
      // sample table.
      line += " " + record.GetValue(samples->FindFieldIndex("INVNAME")) + ":" +
              record.GetValue(samples->FindFieldIndex("INVZBEG")) + "-" +
              record.GetValue(samples->FindFieldIndex("INVZEND")) + " " +
              record.GetValue(samples->FindFieldIndex("SOIL"));
    }
    return line;
  }
};

TEST_F(DemoObjectsTest, SixObjectsTheFirstThreeLoadBackWithTheirSamplesMirroredAndWithHistory) {
  const std::vector<std::string> expected = {
      "N1|Borehole North 1|3512480.5|5804120.25|52.3|12.5| N1-1:1-1.5 Sand N1-2:4-4.5 Clay N1-3:9-10 Gravel",
      "N2|Borehole North 2|3512610|5804275.5|49.8|8| N2-1:0.5-1 Topsoil N2-2:6-7 Silt",
      "N3|Borehole North 3|3512395.75|5804390|55.1|20| N3-1:2-2.5 Sand N3-2:11-12 Marl N3-3:18.5-19.5 Limestone",
  };
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithProject(database);
    CreateDemoObjects(database, "P00001");
    // No system definitions at all also passes: the demo type must merely not be found among them.
    // The left side of the || keeps HasObjectType from being called on null.
    const TGClass_ObjectTypeDefinitions* system = SystemObjectTypeDefinitions();
    EXPECT_TRUE(system == nullptr || !system->HasObjectType(kDemoObjectType));

    TVDOBASDatabase& connection = *database.VDODatabase;
    // The order by LOCID matters for the end of this test, which loads locations 1 to 3 and
    // expects them to be the VDEMO objects.
    EXPECT_EQ(Values(connection, "SELECT LOCTYPE FROM VARNIK_LOC_LOCREG WHERE PRJ_ID = 'P00001' ORDER BY LOCID"),
              (std::vector<std::string>{"VDEMO", "VDEMO", "VDEMO", "DEMOBORE", "DEMOBORE", "DEMOBORE"}));
    // The sample registry mirrors the samples' INVIDs of both types; the history holds one row
    // per insert.
    EXPECT_EQ(Values(connection, "SELECT INVID FROM VARNIK_LOC_PRBREG ORDER BY INVID"),
              Values(connection, "SELECT INVID FROM VARNIK_LOC_VDEMOPRB UNION SELECT INVID FROM VARNIK_LOC_DBOREPRB "
                                 "ORDER BY 1"));
    // The VDEMO objects have 3 + 2 + 3 = 8 samples, so the remaining two registry rows belong to
    // the DEMOBORE objects.
    EXPECT_EQ(Values(connection, "SELECT COUNT(*) FROM VARNIK_LOC_PRBREG"), std::vector<std::string>{"10"});
    EXPECT_EQ(Values(connection, "SELECT DISTINCT RECID FROM VARNIK_HIS_VDEMOPRB"), std::vector<std::string>{"0"});
    EXPECT_EQ(Values(connection, "SELECT COUNT(*) FROM VARNIK_HIS_VDEMOPRB"), std::vector<std::string>{"8"});

    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    // Locations count from 1 but the expected lines from 0, hence the index location - 1 below.
    for (std::uint32_t location = 1; location <= expected.size(); ++location) {
      auto object = TGClass_VarnikObject::Empty_Create();
      // Each location is loaded into a newly created empty object, so no value of the previous one
      // can hide a field that was not loaded.
      records->OBJECT_LoadData(database, *object, "P00001", location);
      EXPECT_EQ(ObjectLine(*object), expected[location - 1]);
      EXPECT_EQ(object->ObjectDescriptor(), kDemoObjectType);
    }
  });
}

// The water analyses: 40 quarterly samples of every field at each VDEMO object's location, the
// values by the rule of DemoWaterValue, the dates from 1 January 2000 to 1 October 2009.
TEST_F(DemoObjectsTest, EachVDEMOObjectHasFortyQuarterlyWaterAnalyses) {
  OnEveryEngineClosed([&](TGClass_Database& database) {
    OpenWithProject(database);
    CreateDemoObjects(database, "P00001");
    TVDOBASDatabase& connection = *database.VDODatabase;
    EXPECT_EQ(Values(connection, "SELECT DISTINCT DAT_TYPE FROM VARNIK_MES_MESREG"),
              std::vector<std::string>{"WAS"});
    // Three objects with 40 samples each make 120 rows.
    EXPECT_EQ(Values(connection, "SELECT COUNT(*) FROM VARNIK_MES_WASTAB01"), std::vector<std::string>{"120"});
    // The position in this sorted list also serves as the object number passed to DemoWaterValue,
    // so the INVIDs have to sort in the order of the objects.
    const std::vector<std::string> locations =
        Values(connection, "SELECT DISTINCT INVID FROM VARNIK_MES_MESREG ORDER BY INVID");
    // An ASSERT, because the loop indexes the list with 0 to 2.
    ASSERT_EQ(locations.size(), 3u);
    for (std::int32_t object = 0; object < 3; ++object) {
      SCOPED_TRACE(locations[object]);
      const std::string where = " WHERE INVID = '" + locations[object] + "' ORDER BY SMPID";
      // The ordering is cut off for the count: an aggregate returns a single row, and some SQL
      // engines reject sorting it by a column that is not aggregated.
      EXPECT_EQ(Values(connection, "SELECT COUNT(*) FROM VARNIK_MES_MESREG" + where.substr(0, where.find(" ORDER"))),
                std::vector<std::string>{std::to_string(kDemoWaterSampleCount)});
      for (std::size_t field = 0; field < kDemoWaterFields.size(); ++field) {
        // Sorted by SMPID, so the index in the result is the sample number that DemoWaterValue
        // expects.
        const std::vector<std::string> values =
            Values(connection, "SELECT " + std::string(kDemoWaterFields[field]) + " FROM VARNIK_MES_WASTAB01" + where);
        ASSERT_EQ(values.size(), static_cast<std::size_t>(kDemoWaterSampleCount));
        // Checks samples 0, 13, 26 and 39, which takes in the first and the last. As 13 is one
        // more than a multiple of four, they fall in January, April, July and October, one for
        // each quarter.
        for (std::int32_t sample = 0; sample < kDemoWaterSampleCount; sample += 13)
          EXPECT_NEAR(std::stod(values[sample]), DemoWaterValue(field, sample, object), 1e-9)
              << kDemoWaterFields[field] << " " << sample;
      }
    }
    const std::vector<std::string> names = Values(connection, "SELECT SMPNAME FROM VARNIK_MES_MESREG ORDER BY SMPID");
    EXPECT_EQ(names.front(), "N1-W01");
    EXPECT_EQ(DemoWaterSampleDate(0), "01.01.2000");
    // Five quarters after January 2000 are one year and one quarter, so April 2001; 39 quarters
    // are nine years and three quarters, so October 2009.
    EXPECT_EQ(DemoWaterSampleDate(5), "01.04.2001");
    EXPECT_EQ(DemoWaterSampleDate(39), "01.10.2009");
  });
}

}  // namespace
}  // namespace varnik
