// The key-date measurement generator: one statement per engine from its template, read with
// every column as text, the rows placed as points through the coordinate converter.
#include "maps/generators/KeyDateMeasurement.h"

#include <cmath>
#include <cstdio>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/text/DateText.h"
#include "core/text/Format.h"
#include "core/text/StringSearch.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"
#include "core/util/VarnikError.h"
#include "core/model/MemoryTable.h"
#include "database/model/Database.h"
#include "maps/gis/GisExport.h"
#include "maps/gis/GisViewer.h"
#include "maps/model/EGISMap.h"
#include "model/tables/FieldDef.h"
#include "model/tables/Table.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {
namespace {

// Turns a key date, a tolerance in days and a "type:parameter" name into one map layer of the
// measurements nearest that date. Execute refuses to start unless CanExecuteHint is empty, builds
// the statement from the template of the connected engine, adds an empty preview layer and starts
// a task that reads the rows, copies them into a text table and places them as points. The layer
// name is the link between the steps: saving and display settings find the result through it.
// FResultTable and FExceptionMessage carry the outcome from the task to GetFinishedMessage.
constexpr const char* kPreviewLayer = "PreviewLayer";

// The file-registry table is named through "<#FILREG>" throughout: a literal name would miss
// every schema and prefix.
constexpr std::string_view kAccessTemplate =
    "SELECT <#LOCREG>.XCOORD, <#LOCREG>.YCOORD, <#LOCREG>.EPSG, <#LOCREG>.LONGNAME, TABMES.INVID, "
    "TABMES.<#MESPARAM>, TABMES.SMPDATE FROM (SELECT TABFIL.PRJ_ID, TABFIL.LOCID, TABFIL.INVID, TABMES.INVID, "
    "TABMES.<#MESPARAM>, TABMES.SMPDATE FROM (SELECT t2.* FROM (SELECT INVID, MIN(ABS(DateValue('<#KEYDATE>') - "
    "SMPDATE)) AS DIST FROM <#MESTABLE> WHERE SMPDATE >= DateValue('<#KEYDATE>') - <#TOLERANCE> AND SMPDATE <= "
    "DateValue('<#KEYDATE>')+ <#TOLERANCE> GROUP BY INVID) AS t1 LEFT JOIN (SELECT INVID, SMPDATE, "
    "ABS(DateValue('<#KEYDATE>') - SMPDATE) AS DIST, <#MESPARAM> FROM <#MESTABLE> WHERE SMPDATE >= "
    "DateValue('<#KEYDATE>') - <#TOLERANCE> AND SMPDATE <= DateValue('<#KEYDATE>')+ <#TOLERANCE>) AS t2 ON "
    "t1.INVID = t2.INVID AND t1.DIST = t2.DIST) AS TABMES LEFT JOIN (SELECT <#FILREG>.PRJ_ID, <#FILREG>.LOCID, "
    "<#FILREG>.INVID FROM (SELECT INVID, MIN(ABS(DateValue('<#KEYDATE>') - SMPDATE)) AS DIST FROM <#MESTABLE> "
    "WHERE SMPDATE >= DateValue('<#KEYDATE>') - <#TOLERANCE> AND SMPDATE <= DateValue('<#KEYDATE>')+ "
    "<#TOLERANCE> GROUP BY INVID) AS t3 LEFT JOIN <#FILREG> ON t3.INVID = <#FILREG>.INVID) AS TABFIL ON "
    "TABFIL.INVID = TABMES.INVID) AS TABVAL LEFT JOIN <#LOCREG> ON TABVAL.LOCID =<#LOCREG>.LOCID AND "
    "TABVAL.PRJ_ID = <#LOCREG>.PRJ_ID";

// smpdate is turned into text with an explicit format and both ranking dates read with the
// four-digit year: a bare concatenation would follow the session's date format.
constexpr std::string_view kOracleTemplate =
    "SELECT <#LOCREG>.XCOORD, <#LOCREG>.YCOORD, <#LOCREG>.EPSG, <#LOCREG>.LONGNAME, TABMES.INVID, <#MESPARAM>, "
    "TABMES.SMPDATE FROM (SELECT INVID, SMPDATE, SMPTIME, <#MESPARAM> FROM (select invid, smpdate, smptime, "
    "RANK() OVER (PARTITION BY INVID ORDER BY ABS(to_date('<#KEYDATE> 00:00', 'DD.MM.YYYY HH24:MI')- "
    "to_date(TO_CHAR(smpdate, 'DD.MM.YYYY')||' '||smptime, 'DD.MM.YYYY HH24:MI'))) as ranking, <#MESPARAM> from "
    "<#MESTABLE> where smpdate between to_date('<#KEYDATE>','DD.MM.YYYY')-<#TOLERANCE> and "
    "to_date('<#KEYDATE>','DD.MM.YYYY')+<#TOLERANCE> AND <#MESPARAM> IS NOT NULL) WHERE ranking = 1) TABMES Left "
    "JOIN <#LOCREG> ON SUBSTR(<#LOCREG>.INVID,1,10) = SUBSTR(TABMES.INVID,1,10)";

// Ranked by whole days: date_part('day', age(...)) would drop the months and years of the gap.
constexpr std::string_view kPostgreSQLTemplate =
    "SELECT <#LOCREG>.XCOORD, <#LOCREG>.YCOORD, <#LOCREG>.EPSG, <#LOCREG>.LONGNAME, TABMES.INVID, "
    "TABMES.<#MESPARAM>, TABMES.SMPDATE FROM (SELECT INVID, SMPDATE, SMPTIME, <#MESPARAM> FROM (SELECT INVID, "
    "SMPDATE, SMPTIME, <#MESPARAM>, ROW_NUMBER() OVER (PARTITION BY INVID ORDER BY "
    "ABS(to_date('<#KEYDATE>','DD.MM.YYYY') - CAST(smpdate AS DATE))) as ranking FROM <#MESTABLE> WHERE smpdate "
    "between to_date('<#KEYDATE>','DD.MM.YYYY')-<#TOLERANCE> and to_date('<#KEYDATE>','DD.MM.YYYY')+<#TOLERANCE> "
    "AND <#MESPARAM> IS NOT NULL) AS t1 WHERE ranking = 1) TABMES Left JOIN <#LOCREG> ON "
    "SUBSTR(<#LOCREG>.INVID,1,10) = SUBSTR(TABMES.INVID,1,10)";

// Must list the same engines as the switch in KeyDateStatement. An engine added here alone would
// pass the hint and then yield an empty statement.
bool HasTemplate(TVDO_ProviderType AProvider) {
  return AProvider == ProviderType_MSAccess || AProvider == ProviderType_Oracle ||
         AProvider == ProviderType_PostGre;
}

// The search resumes behind the inserted value, so a value that contains its own placeholder is
// not expanded again and cannot loop. APlaceholder must not be empty, since an empty text is found
// at every position.
void ReplaceEvery(std::string& AText, std::string_view APlaceholder, std::string_view AValue) {
  for (std::size_t at = AText.find(APlaceholder); at != std::string::npos;
       at = AText.find(APlaceholder, at + AValue.size()))
    AText.replace(at, APlaceholder.size(), AValue);
}

// A missing database and a database without a connection both give Unknown, which has no template.
// CanExecuteHint therefore covers both cases with its provider check.
TVDO_ProviderType ProviderOf(const TGClass_Database* ADatabase) {
  return ADatabase != nullptr && ADatabase->VDODatabase ? ADatabase->VDODatabase->ProviderType()
                                                        : ProviderType_Unknown;
}

// Null stands for a missing database or a missing description as well as for a failed lookup, so
// callers test one result.
TGClass_MeasurementDataType* FindDataType(const TGClass_Database* ADatabase, std::string_view AName) {
  if (ADatabase == nullptr) return nullptr;
  const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(*ADatabase);
  return description != nullptr ? description->DATATYPE_COMPLEX_FindDataType(AName) : nullptr;
}

// Every column of the result as a text column; empty values stay null, so the converter leaves
// their fields unset.
TVarnikMemTable TextTableOf(TGClass_Table& AResult) {
  // Columns keep the order and names of the result, because the converter later addresses them by
  // name, for example "XCOORD". Without field definitions the table has no columns.
  TVarnikMemTable table;
  IVarnikFieldDefs* fields = AResult.GetFieldDefs_Intf();
  const std::int32_t fieldCount = fields != nullptr ? fields->GetFieldCount() : 0;
  for (std::int32_t i = 0; i < fieldCount; ++i)
    table.AddFieldDef(fields->GetFieldDef_Intf(i)->GetFieldName(), TVarnikMemFieldType::String);
  // The columns are defined before the table is opened and filled.
  table.Open();
  // One buffer serves all rows. Each slot is assigned again for every row, null included, so no
  // value of the previous row carries over.
  std::vector<TVarValue> values(static_cast<std::size_t>(fieldCount));
  for (std::int32_t row = 0; row < AResult.GetRecordCount(); ++row) {
    IVarnikRecord* record = AResult.GetRecord_Intf(row);
    for (std::int32_t i = 0; i < fieldCount; ++i) {
      std::string value = record->GetValue(i);
      values[static_cast<std::size_t>(i)] = value.empty() ? TVarValue() : TVarValue(std::move(value));
    }
    table.AppendRecord(values);
  }
  return table;
}

}  // namespace

// Returns an empty text for an engine without a template. The engines choose the nearest row
// differently: with key date 15.06.2024 and samples on 14.06. at 18:00 and 15.06. at 08:00, Oracle
// counts from midnight and takes the first (6 hours against 8), while PostgreSQL compares days and
// takes the second (0 against 1). On equal distance Oracle's RANK and the Access join keep several
// rows per INVID, PostgreSQL's ROW_NUMBER one.
std::string KeyDateStatement(TVDO_ProviderType AProvider, const TKeyDateStatementNames& ANames) {
  std::string text;
  switch (AProvider) {
    case ProviderType_MSAccess: text = kAccessTemplate; break;
    case ProviderType_Oracle: text = kOracleTemplate; break;
    case ProviderType_PostGre: text = kPostgreSQLTemplate; break;
    default: return {};
  }
  ReplaceEvery(text, "<#LOCREG>", ANames.LocReg);
  // Occurs in the Access template alone; for the other two this replaces nothing.
  ReplaceEvery(text, "<#FILREG>", ANames.FilReg);
  ReplaceEvery(text, "<#MESTABLE>", ANames.MesTable);
  ReplaceEvery(text, "<#KEYDATE>", ANames.KeyDate);
  ReplaceEvery(text, "<#MESPARAM>", ANames.Parameter);
  // Whole days on either side, both ends included: key date 15.06.2024 with tolerance 1 covers
  // 14.06. to 16.06.
  ReplaceEvery(text, "<#TOLERANCE>", std::to_string(ANames.Tolerance));
  return text;
}

// Gives the day-first form that the to_date masks 'DD.MM.YYYY' in the templates expect, such as
// "05.06.2024" with leading zeros. The time of day is cut off first; a value that cannot be
// decoded gives an empty text.
std::string KeyDateText(double AValue) {
  TDateTimeParts parts;
  if (!TryDecodeDateTime(std::floor(AValue), parts)) return {};
  char buffer[16];
  std::snprintf(buffer, sizeof buffer, "%02d.%02d.%04d", parts.Day, parts.Month, parts.Year);
  return buffer;
}

// The caller holds the viewer lock, since the layer already belongs to the viewer. AParameter has
// to be the column name used in the statement, because the label looks the value up under it.
void FillKeyDateLayer(TGClass_Table& AResult, TGisVectorLayer& ALayer, std::string_view AParameter) {
  TVarnikMemTable table = TextTableOf(AResult);
  // Unset, the converter's coordinate hook converts a row's EPSG code above 1 into the layer's
  // system, which is the map's.
  TEGISFormatConverterExport converter;
  // The layer needs its fields before points are added, as the points bring their attribute values
  // along.
  converter.CreateStructureFromTable(table, ALayer);
  converter.AddPointsToLayer(table, ALayer, "XCOORD", "YCOORD", "EPSG", "INVID");
  TGisRenderParams& params = ALayer.Params();
  // The braces name layer fields: for a parameter PH the second label line reads "{SMPDATE}:
  // {PH}".
  params.SetValue("Labels.Value", "<b><u>{LONGNAME}</u></b></br>{SMPDATE}: {" + std::string(AParameter) + "}");
  params.SetValue("Labels.Visible", "1");
  params.SetValue("Labels.Color", "FFC0C0C0");
  params.SetValue("Marker.Style", "Circle");
}

// ---- The generator ----

VARNIK_CLASS_DEFINE(TGClass_EGIS_KeyDateMeasurement, TGClass_EGIS_GeneratorAbstract, "TGClass_EGIS_KeyDateMeasurement")

TGClass_EGIS_KeyDateMeasurement::TGClass_EGIS_KeyDateMeasurement() = default;

// The task writes to FResultTable and FExceptionMessage through this, so it has to end before the
// members are destroyed.
TGClass_EGIS_KeyDateMeasurement::~TGClass_EGIS_KeyDateMeasurement() { CancelAndWaitTask(); }

void TGClass_EGIS_KeyDateMeasurement::InitProperties() {
  TGClass_EGIS_GeneratorAbstract::InitProperties();
  // Defaults are set just when InitProperty reports true: today without its time, and a tolerance
  // of one day. The parameter name gets none, so a new generator is held back by the hint until
  // one is chosen.
  if (InitProperty<TG_PropertyDateTime>(ReferenceDateIdent)) SetReferenceDate(std::floor(LocalNowDateTime()));
  if (InitProperty<TG_PropertyInt32>(ToleranceIdent)) SetTolerance(1);
  InitProperty<TG_PropertyString>(ParameterNameIdent);
}

std::string TGClass_EGIS_KeyDateMeasurement::GetUserClassName() const {
  return GetResourceText(kMsgKeyDateMeasurement);
}

// The part before the first colon: "GW:PH" gives "GW". Without a colon both this and Parameter are
// empty, so the name never counts as a type or a parameter alone.
std::string TGClass_EGIS_KeyDateMeasurement::DataTypeName() const {
  const std::string name = ParameterName();
  const std::size_t colon = name.find(':');
  return colon == std::string::npos ? std::string() : name.substr(0, colon);
}

// Everything behind the first colon, further colons included: "GW:A:B" gives "A:B".
std::string TGClass_EGIS_KeyDateMeasurement::Parameter() const {
  const std::string name = ParameterName();
  const std::size_t colon = name.find(':');
  return colon == std::string::npos ? std::string() : name.substr(colon + 1);
}

// An empty text means the generator may run. The order matters: the provider check proves map,
// database and connection, the type check proves the pointer that the later checks use.
// BuildStatement dereferences all of these on the strength of an empty hint.
std::string TGClass_EGIS_KeyDateMeasurement::CanExecuteHint() const {
  if (Running()) return GetResourceText(kMsgProcessAlreadyRunning);
  const TGClass_Database* database = ParentMap() != nullptr ? ParentMap()->Database() : nullptr;
  if (!HasTemplate(ProviderOf(database))) return GetResourceText(kMsgDatabaseSystemNotSupported);
  const TGClass_MeasurementDataType* dataType = FindDataType(database, DataTypeName());
  if (dataType == nullptr) return GetResourceTextFmt(kMsgDataTypeUnknown, {DataTypeName()});
  if (dataType->Option_LDM()) return GetResourceText(kMsgLDMDataTypesNotSupported);
  const TGClass_FieldDef* field = dataType->FIELDDEFS_DATTYPE_FindFieldDef(Parameter());
  if (field == nullptr) return GetResourceTextFmt(kMsgParameterUnknown, {Parameter()});
  if (!field->IsNumeric()) return GetResourceText(kMsgParameterMustBeNumerical);
  return {};
}

std::string TGClass_EGIS_KeyDateMeasurement::BuildStatement() const {
  // The parameter enters the text only as a known numeric field of the data type.
  if (!CanExecuteHint().empty()) return {};
  const TGClass_Database* database = ParentMap()->Database();
  const std::string schema = database->VDODatabase->DatabaseSettings().Schema();
  TKeyDateStatementNames names;
  names.LocReg = VDO_GetSchemaPrefixTabName(schema, "LOC_LOCREG");
  names.FilReg = VDO_GetSchemaPrefixTabName(schema, "LOC_FILREG");
  // The lookup is repeated without a null test because the hint above has already found this data
  // type.
  names.MesTable = VDO_GetSchemaPrefixTabName(schema, "MES_" + FindDataType(database, DataTypeName())->INFO_TableTab01());
  names.KeyDate = KeyDateText(ReferenceDate());
  names.Parameter = Parameter();
  names.Tolerance = Tolerance();
  return KeyDateStatement(ProviderOf(database), names);
}

void TGClass_EGIS_KeyDateMeasurement::Execute() {
  TVarnik_GisViewerWnd* viewer = PreviewGIS();
  // The host protocol does not check the hint itself.
  if (viewer == nullptr || !CanExecuteHint().empty()) return;
  // Has to come before StartTask: during a run the hint is no longer empty and BuildStatement
  // would return nothing.
  const std::string statement = BuildStatement();
  // GetFinishedMessage puts this text first, so an error left from an earlier run would hide the
  // new result.
  FExceptionMessage.clear();
  // Removing the previous preview keeps a single layer under the name that saving looks up.
  viewer->Delete(kPreviewLayer);
  const TGClass_EGIS_MapSettings* settings = ParentMap()->GetMapSettings();
  // Without map settings the layer is created with code 0.
  const std::int32_t mapEPSG = settings != nullptr ? settings->EPSGCode() : 0;
  TGisVectorLayer* layer = viewer->AddLayer(TGisVectorLayer::CreatePointLayer(kPreviewLayer, mapEPSG, {}));
  // Each run gets a fresh table. The member owns it and the task works through the plain pointer,
  // so it must not be replaced while the task runs.
  FResultTable = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_Table* result = FResultTable.get();
  TVDOBASDatabase* connection = ParentMap()->Database()->VDODatabase.get();
  const std::string parameter = Parameter();
  // Statement and parameter are captured as copies, so a property changed during the run cannot
  // make the label differ from the column that was queried.
  StartTask(
      [this, viewer, layer, result, connection, statement, parameter](TGeneratorTask&) {
        try {
          // Read before the lock is taken, so a long query does not hold the viewer.
          connection->ReadUnstructuredTableData(statement, *result, {});
          TGisViewerLock lock(*viewer);
          FillKeyDateLayer(*result, *layer, parameter);
          viewer->Update();
        } catch (const std::exception& error) {
          // The error is kept as text and does not leave the task; GetFinishedMessage reports it.
          FExceptionMessage = error.what();
        }
      },
      [viewer] { viewer->FullExtent(); });
}

// Execute adds the layer before the query runs, so true means that a run was started, not that
// rows were found.
bool TGClass_EGIS_KeyDateMeasurement::CanSaveData() const {
  return PreviewGIS() != nullptr && PreviewGIS()->Get(kPreviewLayer) != nullptr;
}

std::string TGClass_EGIS_KeyDateMeasurement::GetSaveDataDescription() const { return GetResourceText(kMsgSave) + "..."; }

void TGClass_EGIS_KeyDateMeasurement::GetSuggestionSaveFileNames(TFileSuggestions& AList) const {
  AList.push_back(std::make_unique<TFileSuggestion>(
      GetResourceText(kMsgKeyDateMeasurement) + " (" + ParameterName() + ")", GetResourceText(kMsgShapeFileFilter)));
}

// There is one result, the preview layer, so the index is ignored here and in GetDisplaySettings.
void TGClass_EGIS_KeyDateMeasurement::SaveData(std::int32_t /*AResultIndex*/, const std::string& AFileName) {
  MapPreview_SaveVectorLayer(AFileName, kPreviewLayer);
}

std::string TGClass_EGIS_KeyDateMeasurement::GetDisplaySettings(std::int32_t /*AResultIndex*/) const {
  return MapPreview_GetLayerParams(kPreviewLayer);
}

// The first text that applies wins: the error of the task, then the message of the base class,
// then the row count. The count is that of the result table, 0 before the first run.
std::string TGClass_EGIS_KeyDateMeasurement::GetFinishedMessage() const {
  if (!FExceptionMessage.empty()) return FExceptionMessage;
  const std::string base = TGClass_EGIS_GeneratorAbstract::GetFinishedMessage();
  if (!base.empty()) return base;
  const std::int32_t rows = FResultTable ? FResultTable->GetRecordCount() : 0;
  return GetResourceTextFmt(kMsgMeasurementValuesFound, {std::to_string(rows)});
}

}  // namespace varnik
