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
#include "model/tables/Table.h"
#include "model/tables/TableClasses.h"

namespace varnik {
namespace {

// EPSG code of Gauss-Krüger zone 3, whose central meridian, 9 degrees east, has the easting
// 3500000. The coordinates and bounds in the layer test rest on this system.
constexpr std::int32_t kGaussKrueger = 31467;

// The golden statements lie in maps/tests/golden, read as bytes without their final line end.
std::string Golden(const std::string& AName) {
  // The loop after this read strips trailing CR and LF characters until another character ends the
  // text. Line ends inside the statement stay and must match the built statement exactly.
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
  // The base makes the temporary folder first, so PathOf can already name the settings file when
  // FSettings is set up.
  KeyDateMeasurementTest() : TTempFolderTest("keydate"), FSettings(PathOf("settings.ini")) {
    // The constructor runs again for each test of the fixture, while the classes may be registered
    // one time in the process; hence the Once call with a plain function.
    RegisterCoreClassesOnce(&ProvideKeyDateTestClasses);
    GeneratorTaskPool();
  }

  TSettingsFileGuard FSettings;
  // The captions, hints and file names compared below are the English texts, so the message table
  // is fixed to that language.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(KeyDateMeasurementTest, DefaultsPartsAndStoredForm) {
  auto generator = TG_Varnik::CreateRoot<TGClass_EGIS_KeyDateMeasurement>();
  // A date is a count of days with the time of day as its fraction, so floor gives midnight of the
  // current day.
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
  // The name is split at its first colon: "GW:A:B" gives the data type "GW" and keeps "A:B" whole
  // as the parameter. Without a colon the whole name is the data type, and with a leading colon
  // the data type is empty.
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
  // The suggestion joins the class's user name with the full parameter name, colon included.
  EXPECT_EQ(suggestions[0]->FileName(), "Key date measurement (GW:WSP)");

  EXPECT_EQ(generator->GetVarnikClassRegGUID(), kEGIS_KeyDateMeasurementClassID);
  generator->SetReferenceDate(EncodeDateOrZero(2024, 3, 5));
  // Date and tolerance now both differ from the defaults checked above. If loading dropped one of
  // them, the loaded object would fall back to its default and its second save would give other
  // bytes.
  generator->SetTolerance(-3);
  const std::vector<std::uint8_t> bytes = Saved(*generator);
  auto loaded = Loaded(kEGIS_KeyDateMeasurementClassID, bytes);
  EXPECT_EQ(Saved(*loaded), bytes);
  EXPECT_EQ(static_cast<TGClass_EGIS_KeyDateMeasurement&>(*loaded).ReferenceDate(), EncodeDateOrZero(2024, 3, 5));
}

TEST_F(KeyDateMeasurementTest, TheKeyDateText) {
  EXPECT_EQ(KeyDateText(EncodeDateOrZero(2024, 3, 5)), "05.03.2024");
  // 0.75 of a day is 18:00. Rounding to the nearest day would give 06.03.2024, so this case tells
  // cutting off from rounding. The year 812 below shows the padding to four digits.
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
  // The golden files pin the statements for a tolerance of 0 days; other tolerances are not
  // compared in this test.
  names.Tolerance = 0;
  EXPECT_EQ(KeyDateStatement(ProviderType_MSAccess, names), Golden("KeyDateAccess.sql"));
  EXPECT_EQ(KeyDateStatement(ProviderType_Oracle, names), Golden("KeyDateOracle.sql"));
  EXPECT_EQ(KeyDateStatement(ProviderType_PostGre, names), Golden("KeyDatePostgreSQL.sql"));
  // The golden comparison would also pass if the file itself held an unreplaced template mark, so
  // the text is searched for one separately.
  EXPECT_EQ(KeyDateStatement(ProviderType_PostGre, names).find("<#"), std::string::npos);
  // A provider without a template gives an empty statement instead of an error, and a caller has
  // to recognise the refusal by that.
  for (const TVDO_ProviderType provider : {ProviderType_Unknown, ProviderType_MSSQLServer, ProviderType_MySQL,
                                           ProviderType_SQLite, ProviderType_Firebird})
    EXPECT_EQ(KeyDateStatement(provider, names), "") << provider;
}

TEST_F(KeyDateMeasurementTest, AnEngineWithoutTemplateIsRefusedBeforeAnySQL) {
  const std::string file = PathOf("keydate.db");
  // SQLite takes an existing file of zero length as a new, empty database, so the connection below
  // opens without any tables.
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
  // At this point the generator knows no map and therefore no database, and it gives the same hint
  // as after MapPreview_InitByMap has bound it to the SQLite map.
  EXPECT_EQ(generator->CanExecuteHint(), "The database system you are using is currently not supported.");
  generator->MapPreview_InitByMap(map.get());
  EXPECT_EQ(generator->CanExecuteHint(), "The database system you are using is currently not supported.");
  EXPECT_EQ(generator->BuildStatement(), "");
  // Execute is called although the hint is not empty. The checks after it show that no work was
  // started: nothing is running, the viewer got no preview layer, there is nothing to save and the
  // count stays 0.
  generator->Execute();
  EXPECT_FALSE(generator->Running()) << "Execute repeats the hint and does nothing";
  EXPECT_EQ(viewer.Get("PreviewLayer"), nullptr);
  EXPECT_FALSE(generator->CanSaveData());
  EXPECT_EQ(generator->GetFinishedMessage(), "0 measurement values found.");
}

// A result as the worker reads it: every column text.
std::unique_ptr<TGClass_Table> ResultTable(const std::vector<std::string>& AColumns,
                                           const std::vector<std::vector<std::string>>& ARows) {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (const std::string& column : AColumns)
    table->GetFieldDefs_Intf()->AddField_Intf(column, varnft_Text, 254, ftUnknown, -1);
  // The increment comes before the use, so the records are numbered from 1.
  std::int32_t id = 0;
  for (const std::vector<std::string>& row : ARows) {
    IVarnikRecord* record = table->AppendRecord_Intf(++id);
    // A value goes to the column with the same index, so a row must follow the order of AColumns
    // and must not be longer than it. A shorter row leaves its last columns unset.
    for (std::size_t i = 0; i < row.size(); ++i) record->SetValue(static_cast<std::int32_t>(i), row[i]);
  }
  return table;
}

TEST_F(KeyDateMeasurementTest, RowsBecomePointsInTheMapsSystem) {
  auto result = ResultTable({"XCOORD", "YCOORD", "EPSG", "LONGNAME", "INVID", "WSP", "SMPDATE"},
                            {{"3500000", "5500000", "0", "Brunnen 1", "P00001LOC1BOH001", "12.5", "05.03.2024"},
                             {"", "", "", "ohne Lage", "P00001LOC2BOH001", "3", "04.03.2024"},
                             {"9", "48", "4326", "Pegel", "P00001LOC3BOH001", "", "06.03.2024"},
                             {"3500100", "5500100", "1", "Brunnen 4", "P00001LOC4BOH001", "7", "05.03.2024"}});
  // The layer's own system is the target of the conversion. The third row holds longitude 9 and
  // latitude 48 in EPSG 4326; that lies on the central meridian of the zone, so X must come out
  // near 3500000 and Y near 5.3 million.
  auto layer = TGisVectorLayer::CreatePointLayer("PreviewLayer", kGaussKrueger, {});
  FillKeyDateLayer(*result, *layer, "WSP");
  // Three of the four rows become shapes, so the indexes shift: uids[0] is "Brunnen 1", uids[1] is
  // "Pegel" from the third row and uids[2] is "Brunnen 4" from the fourth.
  const std::vector<std::int64_t> uids = layer->UIDs();
  ASSERT_EQ(uids.size(), 3u) << "the row without coordinates is left out, the rows after it placed";
  const auto first = layer->GetShape(uids[0]);
  ASSERT_TRUE(first);
  EXPECT_DOUBLE_EQ(first->Shape.Parts.at(0).at(0).X, 3500000) << "EPSG 0 keeps the coordinates";
  const auto converted = layer->GetShape(uids[1]);
  ASSERT_TRUE(converted);
  EXPECT_GT(converted->Shape.Parts.at(0).at(0).X, 3400000) << "EPSG 4326 converted into the map's system";
  EXPECT_LT(converted->Shape.Parts.at(0).at(0).X, 3600000);
  EXPECT_GT(converted->Shape.Parts.at(0).at(0).Y, 5300000);
  const std::int32_t wsp = layer->FieldIndex("WSP");
  // Checked before the casts below, because a negative index cast to size_t would become a huge
  // number and make at() throw.
  ASSERT_GE(wsp, 0);
  EXPECT_EQ(first->Values.at(static_cast<std::size_t>(wsp)), std::optional<std::string>("12.5"));
  EXPECT_FALSE(converted->Values.at(static_cast<std::size_t>(wsp)).has_value()) << "an empty value stays unset";
  const auto fourth = layer->GetShape(uids[2]);
  ASSERT_TRUE(fourth);
  EXPECT_DOUBLE_EQ(fourth->Shape.Parts.at(0).at(0).Y, 5500100) << "EPSG 1 keeps the coordinates";
  // The parameter name handed to FillKeyDateLayer appears as the last field of the label, so the
  // label depends on the call.
  EXPECT_EQ(layer->Params().Value("Labels.Value"), "<b><u>{LONGNAME}</u></b></br>{SMPDATE}: {WSP}");
  EXPECT_EQ(layer->Params().Value("Labels.Color"), "FFC0C0C0");
  EXPECT_EQ(layer->Params().Value("Marker.Style"), "Circle");

  // Here the XCOORD column itself is missing, which is an error for the whole result. An empty
  // XCOORD value in a single row, as above, just drops that row.
  auto withoutX = ResultTable({"YCOORD", "EPSG", "INVID"}, {{"1", "0", "x"}});
  auto other = TGisVectorLayer::CreatePointLayer("PreviewLayer", kGaussKrueger, {});
  EXPECT_EQ(ExpectVarnikError([&] { FillKeyDateLayer(*withoutX, *other, "WSP"); }).ID, 8133);
}

}  // namespace
}  // namespace varnik
