// The key-date measurement generator: defaults and stored form, the parameter's parts, the key
// date's text, the three engines' statements pinned by golden files, and the engines refused.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/util/ProcessInfo.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "maps/generators/KeyDateMeasurement.h"
#include "maps/gis/GisViewer.h"
#include "maps/model/EGISMap.h"
#include "maps/tests/support/ClassStreamBytes.h"
#include "maps/tests/support/MapTestClasses.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

// The golden statements lie in maps/tests/golden, read as bytes without their final line end.
std::string Golden(const std::string& AName) {
  std::string text = FileText(std::filesystem::path(VARNIK_SOURCE_DIR) / "maps/tests/golden" / AName);
  while (!text.empty() && (text.back() == '\n' || text.back() == '\r')) text.pop_back();
  return text;
}

void ProvideKeyDateTestClasses() {
  ProvideDatabaseClasses();
  ProvideTableClasses();
  ProvideMapTestClasses();
}

class KeyDateMeasurementTest : public TTempFolderTest {
 protected:
  KeyDateMeasurementTest() : TTempFolderTest("keydate"), FSettings(PathOf("settings.ini")) {
    RegisterCoreClassesOnce(&ProvideKeyDateTestClasses);
    GeneratorTaskPool();
  }

  TSettingsFileGuard FSettings;
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(KeyDateMeasurementTest, DefaultsPartsAndStoredForm) {
  auto generator = TG_Varnik::CreateRoot<TGClass_EGIS_KeyDateMeasurement>();
  EXPECT_EQ(generator->ReferenceDate(), std::floor(LocalNowDateTime())) << "today at 0:00";
  EXPECT_EQ(generator->Tolerance(), 1);
  EXPECT_EQ(generator->ParameterName(), "");
  EXPECT_EQ(generator->GetUserClassName(), "Key date measurement");
  EXPECT_EQ(generator->GetSaveDataDescription(), "Save...");
  struct TCase {
    std::string Name;
    std::string DataType;
    std::string Parameter;
  };
  const std::vector<TCase> cases = {
      {"GW:WSP", "GW", "WSP"}, {"GW", "", ""}, {":WSP", "", "WSP"}, {"GW:A:B", "GW", "A:B"}, {"", "", ""}};
  for (const TCase& c : cases) {
    generator->SetParameterName(c.Name);
    EXPECT_EQ(generator->DataTypeName(), c.DataType) << c.Name;
    EXPECT_EQ(generator->Parameter(), c.Parameter) << c.Name;
  }
  generator->SetParameterName("GW:WSP");
  TFileSuggestions suggestions;
  generator->GetSuggestionSaveFileNames(suggestions);
  ASSERT_EQ(suggestions.size(), 1u);
  EXPECT_EQ(suggestions[0]->FileName(), "Key date measurement (GW:WSP)");

  EXPECT_EQ(generator->GetVarnikClassRegGUID(), kEGIS_KeyDateMeasurementClassID);
  generator->SetReferenceDate(EncodeDateOrZero(2024, 3, 5));
  generator->SetTolerance(-3);
  const std::vector<std::uint8_t> bytes = Saved(*generator);
  auto loaded = Loaded(kEGIS_KeyDateMeasurementClassID, bytes);
  EXPECT_EQ(Saved(*loaded), bytes);
  EXPECT_EQ(static_cast<TGClass_EGIS_KeyDateMeasurement&>(*loaded).ReferenceDate(), EncodeDateOrZero(2024, 3, 5));
}

TEST_F(KeyDateMeasurementTest, TheKeyDateText) {
  EXPECT_EQ(KeyDateText(EncodeDateOrZero(2024, 3, 5)), "05.03.2024");
  EXPECT_EQ(KeyDateText(EncodeDateOrZero(2024, 3, 5) + 0.75), "05.03.2024") << "the time of day is not part of it";
  EXPECT_EQ(KeyDateText(EncodeDateOrZero(812, 12, 31)), "31.12.0812");
}

TEST_F(KeyDateMeasurementTest, TheStatementsOfTheThreeEngines) {
  TKeyDateStatementNames names;
  names.LocReg = "GEO.VARNIK_LOC_LOCREG";
  names.FilReg = "GEO.VARNIK_LOC_FILREG";
  names.MesTable = "GEO.VARNIK_MES_GWTAB01";
  names.KeyDate = "05.03.2024";
  names.Parameter = "WSP";
  names.Tolerance = 0;
  EXPECT_EQ(KeyDateStatement(ProviderType_MSAccess, names), Golden("KeyDateAccess.sql"));
  EXPECT_EQ(KeyDateStatement(ProviderType_Oracle, names), Golden("KeyDateOracle.sql"));
  EXPECT_EQ(KeyDateStatement(ProviderType_PostGre, names), Golden("KeyDatePostgreSQL.sql"));
  EXPECT_EQ(KeyDateStatement(ProviderType_PostGre, names).find("<#"), std::string::npos);
  for (const TVDO_ProviderType provider : {ProviderType_Unknown, ProviderType_MSSQLServer, ProviderType_MySQL,
                                           ProviderType_SQLite, ProviderType_Firebird})
    EXPECT_EQ(KeyDateStatement(provider, names), "") << provider;
}

TEST_F(KeyDateMeasurementTest, AnEngineWithoutTemplateIsRefusedBeforeAnySQL) {
  const std::string file = PathOf("keydate.db");
  PutFileText(file, "");
  auto database = TG_Varnik::CreateRoot<TGClass_Database>();
  database->INIT_CreatePhysicalLink(FDC_DataBase, "Karten");
  database->VDODatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + file, "", true);
  auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
  map->SetDatabase(database.get());
  auto generator = TG_Varnik::CreateRoot<TGClass_EGIS_KeyDateMeasurement>();
  generator->SetParameterName("GW:WSP");
  TVarnik_GisViewerWnd viewer;
  generator->SetPreviewGIS(&viewer);
  EXPECT_EQ(generator->CanExecuteHint(), "The database system you are using is currently not supported.");
  generator->MapPreview_InitByMap(map.get());
  EXPECT_EQ(generator->CanExecuteHint(), "The database system you are using is currently not supported.");
  EXPECT_EQ(generator->BuildStatement(), "");
  generator->Execute();
  EXPECT_FALSE(generator->Running()) << "Execute repeats the hint and does nothing";
  EXPECT_EQ(viewer.Get("PreviewLayer"), nullptr);
  EXPECT_FALSE(generator->CanSaveData());
  EXPECT_EQ(generator->GetFinishedMessage(), "0 measurement values found.");
}

}  // namespace
}  // namespace varnik
