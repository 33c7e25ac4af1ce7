// The geothermal log of a search point. One statement reads the boreholes in the box around the
// point (its values bound, its names checked), the result is sorted once, and each borehole
// that can still fill an interval is loaded, walked and freed before the next one.
#include "drawings/logs/GeothermalLog.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/app/MethodList.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ValueLists.h"
#include "core/text/NumberText.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "drawings/layerqueries/LayerQueryGeothermic.h"
#include "drawings/layerqueries/LayerQueryRegistry.h"
#include "drawings/legends/RangeLegend.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "model/definitions/EGISLayerCache.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "sql/BASDatabase.h"
#include "sql/BoundSql.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlCommands.h"
#include "sql/VDOTable.h"

namespace varnik {

namespace {

constexpr std::int32_t kGeneralDataTableType = 1;
constexpr std::uint16_t kSearchResultTableType = 16;
constexpr std::uint16_t kGeothermalLogTableType = 2;
constexpr std::uint16_t kGeothermalLanguage = 1;
constexpr std::string_view kSearchResultDisplayName = "Suchergebnisse";
constexpr std::string_view kLayerValuesTable = "SV_V0001";
constexpr std::string_view kConductivityField = "VLQWLF";
constexpr std::string_view kGeothermalFlagField = "GEOTHCALC";
constexpr std::string_view kLogStructure = "LBGRGT";

// The search result's fields: the statement's columns in order, then the calculated ones.
enum TSearchResultField : std::int32_t {
  // The position is the contract between three places: the column order of the SELECT in
  // ReadBoreholes, the AddField order in AddSearchResultTable and the indexes used here. srPrjID
  // is 0 and srGeolPos is 8; moving one means moving it in all three.
  srPrjID, srLocID, srX, srY, srElevation, srLongName, srMaxDepth, srGISGW, srGeolPos, srDistance, srFrom, srTo,
  srUsed
};
// Equals 9, the number of columns the statement delivers, because srDistance is the first
// calculated field.
constexpr std::int32_t kReadColumns = srDistance;

// The log table's fields by position (system structure "LBGRGT").
enum TGeothermalLogField : std::int32_t {
  // Numbering starts at 2, so this code leaves positions 0 and 1 of a log record unwritten. The
  // rest must follow the field order of the structure that FillGeothermalLog copies.
  glDepth = 2, glConductivity, glConductivityClass, glDistanceClass, glObjectCount, glMinDepth, glMaxDepth,
  glMaxDistance
};

// Column names cannot be bound like values, so they are tested against the provider's identifier
// rules before being joined into the statement. The name comes back unchanged, which lets the
// check stand inline.
std::string CheckedIdentifier(TVDO_ProviderType AProvider, const std::string& AName) {
  if (!IsDDLIdentifierFor(AProvider, AName))
    throw EVarnikError::CreateStr("Invalid SQL name: " + AName, EC_VDO_Error);
  return AName;
}

// Step 4: the boreholes inside the box of half width AMaxDistance. Names are checked before
// anything runs; a point or distance that is no number reads nothing.
void ReadBoreholes(TGClass_Database& ADatabase, const TGClass_DADOGeothermic& AParams, double AMaxDistance,
                   sql::TVDOTable& ARows) {
  TVDOBASDatabase& connection = *ADatabase.VDODatabase;
  const TVDO_ProviderType provider = connection.ProviderType();
  const std::string table = CheckedSchemaTable(provider, connection.DatabaseSettings().Schema(),
                                               VDO_GetPrefixTabName("LOC_" + AParams.SearchTable()));
  const std::string x = CheckedIdentifier(provider, AParams.SearchXField());
  const std::string y = CheckedIdentifier(provider, AParams.SearchYField());
  const double searchX = AParams.SearchX();
  const double searchY = AParams.SearchY();
  // Comes after the name checks, so a bad name still throws even when the point is not a number.
  // ARows is left untouched on this path.
  if (!std::isfinite(searchX) || !std::isfinite(searchY) || !std::isfinite(AMaxDistance)) return;
  // The column order here is the one TSearchResultField counts on. The bounds are inclusive, so a
  // borehole exactly on the edge of the box is read.
  std::string statement = "SELECT PRJ_ID,LOCID," + x + "," + y + ",ZCOORDB,LONGNAME,S1MAXDEPTH,GISGW,GEOLPOS FROM " +
                          table + " WHERE (" + x + " >= :P1) AND (" + x + " <= :P2) AND (" + y + " >= :P3) AND (" +
                          y + " <= :P4)";
  // The condition is the stored layout's own text; no request reaches it.
  const std::string condition = AParams.SearchCondition();
  // The parentheses keep an OR inside the condition from loosening the box, since AND binds
  // tighter: without them "A OR B" would also return rows matching B anywhere in the table.
  if (!condition.empty()) statement += " AND (" + condition + ")";
  // Runs on the finished text, so the appended condition is covered by the check as well.
  VDO_CheckSingleStatement(statement);
  // With a search X of 1000 and a distance of 250, P1 is 750 and P2 is 1250.
  const TVDOParams params{{"P1", searchX - AMaxDistance},
                          {"P2", searchX + AMaxDistance},
                          {"P3", searchY - AMaxDistance},
                          {"P4", searchY + AMaxDistance}};
  connection.ReadUnstructuredTableData(statement, params, ARows, {});
}

TGClass_Table& AddSearchResultTable(TGClass_VarnikObject& AObject, const std::string& AXField,
                                    const std::string& AYField) {
  // The two coordinate columns take the names set in the parameters, so the result table shows the
  // same names as the searched table.
  TGClass_TableStructure* structure = AObject.OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
      kGeothermalSearchResultTable, kSearchResultDisplayName, kSearchResultTableType, kGeothermalLanguage, 0);
  TGClass_FieldDefs* fields = structure->GetFieldDefs();
  // A structure that already has fields is kept as it is; adding them again would append a second
  // set behind the first, which the fixed positions would never reach.
  if (fields->GetFieldCount() == 0) {
    fields->AddField("PRJ_ID", "C", 40, 0);
    fields->AddField("LOCID", "N", 10, 0);
    fields->AddField(AXField, "N", 20, 4);
    fields->AddField(AYField, "N", 20, 4);
    fields->AddField("ZCOORDB", "N", 20, 4);
    fields->AddField("LONGNAME", "C", 120, 0);
    fields->AddField("S1MAXDEPTH", "N", 20, 4);
    fields->AddField("GISGW", "C", 40, 0);
    fields->AddField("GEOLPOS", "N", 10, 0);
    fields->AddField("Abstand", "N", 20, 4);
    fields->AddField("Bereich von", "N", 20, 4);
    fields->AddField("Bereich bis", "N", 20, 4);
    fields->AddField("Verwendet", "N", 1, 0);
  }
  return *AObject.TABLES_TableNeeded(kGeothermalSearchResultTable);
}

// Step 5: the rows within the distance and of the point's geological position, nearest first.
void FillSearchResult(const sql::TVDOTable& ARows, const TGClass_DADOGeothermic& AParams, double AMaxDistance,
                      std::int32_t AGeolPos, TGClass_Table& AResult) {
  // Pairs of distance and row index are sorted instead of the rows, so the rows stay where they
  // are and are copied once, in final order.
  std::vector<std::pair<double, std::int32_t>> kept;
  for (std::int32_t i = 0; i < ARows.GetRecordCount(); ++i) {
    const sql::TVDORecord& row = ARows.Record(i);
    // The box also contains corners beyond the circle: with a distance of 100, a borehole 80 away
    // in both X and Y passes the statement but lies about 113 away and is dropped here.
    const double distance = std::hypot(row.GetValueReal(srX) - AParams.SearchX(), row.GetValueReal(srY) - AParams.SearchY());
    // Written as a negated comparison so that a distance that is NaN is dropped too.
    if (!(distance <= AMaxDistance)) continue;
    // A position of 0 for the search point switches this filter off.
    if (AGeolPos != 0 && row.GetValueInt(srGeolPos) != AGeolPos) continue;
    kept.emplace_back(distance, i);
  }
  // Nearest first matters twice later: record 0 can supply the ground elevation, and nearer
  // boreholes get to fill the intervals before farther ones. The stable sort keeps boreholes at
  // equal distance in the order they were read.
  std::stable_sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& [distance, index] : kept) {
    const sql::TVDORecord& row = ARows.Record(index);
    TGClass_Record* record = AResult.AppendRecord();
    // Copies the nine read columns; From, To and Used stay unset until the borehole loop reaches
    // the record.
    for (std::int32_t field = 0; field < kReadColumns; ++field) record->SetValue(field, row.GetValue(field));
    record->SetValueReal(srDistance, distance);
  }
}

// A number read from a GIS file at the search point, cut to an integer; none without a file,
// a feature or a number.
std::optional<std::int32_t> IntegerAtPoint(TGClass_Database& ADatabase, const TGClass_DADOGeothermic& AParams,
                                           const std::string& AFile, const std::string& AField) {
  TGClass_ObjectTypeDefinitions* definitions = ADatabase.ObjectTypeDefinitions.get();
  if (definitions == nullptr || AFile.empty()) return std::nullopt;
  // The point is in the destination system once InitParameters converted it.
  const std::int32_t epsg = AParams.SourceEPSG() != 0 && AParams.DestEPSG() != 0 ? AParams.DestEPSG() : 0;
  // The separator is turned into a dot before parsing, so "12,7" is read as 12.7 and returned as
  // 12. Cutting goes towards zero: -3.8 becomes -3.
  const std::string text = DecimalSeparatorToDot(definitions->GetFieldValueFromGISFile(
      AParams.SearchX(), AParams.SearchY(), ExpandVarnikRootMacro(AFile), AField, epsg, TEGISFileOrigin::Stored));
  const double value = TextToFloatNaN(text);
  if (!std::isfinite(value)) return std::nullopt;
  return static_cast<std::int32_t>(std::trunc(value));
}

void AddGeothermalFlagField(TGClass_VarnikObject& AObject) {
  // The flag field has to exist in the structure and in the table. The table is tested on its own
  // because it may already have been there with field definitions that lack the flag.
  TGClass_TableStructure* structure = AObject.TABLES_FindDataStructure(kGeneralDataTableType, false);
  if (structure == nullptr) return;
  if (structure->GetFieldDefs()->FindFieldIndex(kGeothermalFlagField) < 0)
    structure->GetFieldDefs()->AddIntFieldDef(kGeothermalFlagField, "");
  TGClass_Table* table = AObject.TABLES_TableNeeded(structure->StructureDescriptor());
  if (table != nullptr && table->FindFieldIndex(kGeothermalFlagField) < 0)
    table->GetFieldDefs()->AddIntFieldDef(kGeothermalFlagField, "");
}

// Adds the parts of AI's uncovered top and bottom gaps that the conductivity rows cover, the
// rows shifted by AShift to the search point's ground. True when any part was added.
bool AddLayerParts(const TGClass_Table& ALayers, std::int32_t ADepthField, std::int32_t AValueField, double AShift,
                   TGeothermicIntervall& AI) {
  // The return value tells the caller whether this borehole counts for the interval; the sums
  // themselves are left in AI.
  bool used = false;
  double previous = 0;
  for (std::int32_t i = 0; i < ALayers.RecordCount(); ++i) {
    const TGClass_Record* row = ALayers.GetRecord(i);
    const double value = row->GetValueReal(AValueField);
    const double depth = row->GetValueReal(ADepthField);
    // The negated test skips zero, negative and NaN conductivities alike, so the sums take in
    // positive values only.
    if (!(value > 0) || !std::isfinite(depth)) continue;
    // A row holds only its lower depth, so its top is the depth of the last usable row, or 0 for
    // the first. Both ends are shifted from the borehole's ground to that of the search point.
    const double top = previous + AShift;
    const double bottom = depth + AShift;
    // The bottom gap is taken after the top part moved MinDepth and MaxDepth, so a row
    // inside an empty interval counts once.
    const auto addPart = [&](double gapTop, double gapBottom) {
      double partTop = 0;
      double partBottom = 0;
      // A gap that is already closed has no height and ends here, before the overlap is asked for.
      if (!(gapBottom > gapTop) || !GetIntervalOverlap(gapTop, gapBottom, top, bottom, partTop, partBottom)) return;
      const double thickness = partBottom - partTop;
      if (!(thickness > 0)) return;
      // Value times thickness, so that dividing by SummeMaecht later gives a mean weighted by
      // thickness.
      AI.SummeEntzug += value * thickness;
      AI.SummeMaecht += thickness;
      AI.MinDepth = std::min(AI.MinDepth, partTop);
      AI.MaxDepth = std::max(AI.MaxDepth, partBottom);
      used = true;
    };
    // Example: HG 0, LG 100, covered so far from 20 to 60, and a row from 10 to 70 with value 2.
    // The top gap 0 to 20 takes 10 to 20 and the bottom gap 60 to 100 takes 60 to 70. SummeEntzug
    // grows by 40, SummeMaecht by 20, and the covered range becomes 10 to 70.
    addPart(AI.HG, AI.MinDepth);
    addPart(AI.MaxDepth, AI.LG);
    previous = depth;
    // Relies on the rows being ordered by depth: once a row begins below the interval, the ones
    // after it cannot reach it either.
    if (top > AI.LG) break;
  }
  return used;
}

// Step 9 for one borehole worth loading: true when it added to an interval.
bool AddBorehole(TGClass_Database& ADatabase, TGClass_DBData_Object& ARecords, const TGClass_Record& AResult,
                 double AElevation, const std::string& ADepthField, std::int32_t ADistanceClass,
                 const TGClass_LogLayerQueryGeothermic& AIntervals) {
  std::unique_ptr<TGClass_VarnikObject> borehole = TGClass_VarnikObject::Database_Create(&ADatabase);
  TLTO_TabSet load;
  for (const std::uint8_t type : {2, 18, 19}) load.Include(type);
  TLTO_TabSet skip;
  ARecords.OBJECT_LoadData(ADatabase, *borehole, AResult.GetValue(srPrjID),
                           static_cast<std::uint32_t>(AResult.GetValueInt(srLocID)), load, skip);
  const TGClass_Table* layers = borehole->TABLES_FindTable(kLayerValuesTable);
  // A borehole without the layer table or one of its two fields is no error: it counts as unused,
  // and its search result row is removed at the end.
  if (layers == nullptr) return false;
  const std::int32_t depthField = layers->FindFieldIndex(ADepthField);
  const std::int32_t valueField = layers->FindFieldIndex(kConductivityField);
  if (depthField < 0 || valueField < 0) return false;
  // The loaded borehole's own elevation comes first; the one from the search result stands in when
  // it is not a number.
  double groundElevation = borehole->GENDATA_GetElevation();
  if (!std::isfinite(groundElevation)) groundElevation = AResult.GetValueReal(srElevation);
  // Turns a depth below the borehole's ground into one below the search point's. With the point at
  // 120 and the borehole at 100 the shift is 20, so a layer 5 deep in the borehole lies 25 below
  // the point.
  const double shift = AElevation - groundElevation;
  bool used = false;
  for (const auto& intervall : AIntervals.CalcIntervalls()) {
    // Complete is asked first, so a filled interval takes nothing from farther boreholes.
    if (intervall->Complete() || !AddLayerParts(*layers, depthField, valueField, shift, *intervall)) continue;
    // Counted once for each borehole and interval, however many rows or parts were added.
    ++intervall->ObjectCount;
    // The interval keeps the highest class among its contributors, so one distant borehole sets
    // the class for the whole interval.
    intervall->MaxDistance = std::max(intervall->MaxDistance, ADistanceClass);
    used = true;
  }
  return used;
}

// A missing operation, legend or matching item gives an empty text, so the log record is still
// written with its numbers and just lacks the class.
std::string LegendSortID(const TGClass_SVQ_Geothermic* AOperation, double AValue) {
  const TGClass_RangeLegendItems* legend = AOperation != nullptr ? AOperation->Legend() : nullptr;
  const TGClass_RangeLegendItem* item = legend != nullptr ? legend->FindLegendItem(AValue) : nullptr;
  return item != nullptr ? std::to_string(item->SortID) : std::string();
}

void FillGeothermalLog(TGClass_VarnikObject& AObject, const TGClass_LogLayerQueryGeothermic& AIntervals,
                       bool AHasResult, const TGClass_SVQ_Geothermic* AConductivityLegend,
                       const TGClass_SVQ_Geothermic* ADistanceLegend) {
  TGClass_TableStructure* structure = AObject.OBJECTTYPECHANGE_AddStructure_PrepareForGraphic(
      kGeothermalLogTable, GetResourceText(kMsgThermalConductivity), kGeothermalLogTableType, kGeothermalLanguage, 0);
  // Fields are copied only into an empty structure, so a repeated call does not double them.
  if (structure->GetFieldDefs()->GetFieldCount() == 0)
    if (const TGClass_TableStructure* system = GetSystemStructure(kLogStructure))
      structure->GetFieldDefs()->AppendFields(*system->GetFieldDefs(), {}, "");
  TGClass_Table* log = AObject.TABLES_TableNeeded(kGeothermalLogTable);
  // Without a result the method still leaves the structure and an empty log table behind; only the
  // records are missing.
  if (log == nullptr || !AHasResult) return;
  for (const auto& intervall : AIntervals.CalcIntervalls()) {
    // Intervals that no borehole reached get no record, which also keeps the division below from
    // dividing by zero.
    if (!(intervall->SummeMaecht > 0)) continue;
    // Example: 10 m at 2.0 and 30 m at 3.0 give (20 + 90) / 40 = 2.75, not the plain average of
    // 2.5.
    const double mean = intervall->SummeEntzug / intervall->SummeMaecht;
    TGClass_Record* record = log->AppendRecord();
    // This is the depth actually covered, not the interval's planned lower limit; the same number
    // is stored again as glMaxDepth.
    record->SetValueReal(glDepth, intervall->MaxDepth);
    record->SetValueReal(glConductivity, mean);
    record->SetValue(glConductivityClass, LegendSortID(AConductivityLegend, mean));
    // MaxDistance holds a class number from GeothermalDistanceClass, not metres, so the distance
    // legend is searched by class.
    record->SetValue(glDistanceClass, LegendSortID(ADistanceLegend, intervall->MaxDistance));
    record->SetValueInt(glObjectCount, intervall->ObjectCount);
    record->SetValueReal(glMinDepth, intervall->MinDepth);
    record->SetValueReal(glMaxDepth, intervall->MaxDepth);
    record->SetValueInt(glMaxDistance, intervall->MaxDistance);
  }
}

}  // namespace

// Returns 1 plus the number of limits strictly below the distance. With limits 100, 500 and 1000,
// a distance of 80 gives 1, exactly 500 gives 2 and 1500 gives 4. The list must ascend, because
// counting stops at the first limit that is not below. No list gives 1.
std::int32_t GeothermalDistanceClass(const TGClass_IDList* ADistances, double ADistance) {
  std::int32_t below = 0;
  for (std::int32_t i = 0; ADistances != nullptr && i < ADistances->Count(); ++i) {
    if (!(ADistances->GetID(i) < ADistance)) break;
    ++below;
  }
  return 1 + below;
}

// The order of the steps matters: the sorted result may supply the elevation, the elevation fixes
// every depth shift, and the log can be written only after the intervals are filled and unused
// rows are gone.
void TGClass_VarnikObjectGraphics::DADO_CalculateGeothermic_PrepareForGraphic(
    TGClass_VarnikObject& AObject, TGClass_Database& ADatabase, const TGClass_DADOGeothermic& ADADOGeothermic) const {
  const TGClass_DADOGeothermic& params = ADADOGeothermic;
  const std::string xField = params.SearchXField();
  const std::string yField = params.SearchYField();
  const double maxDistance = params.MaxDistance();

  AObject.GENDATA_SetFieldContent("LONGNAME", kGeothermalLongName, true, false);
  AObject.GENDATA_SetFieldContentReal(xField, params.SearchX(), true);
  AObject.GENDATA_SetFieldContentReal(yField, params.SearchY(), true);

  // The legend file opens only through the registry, which confines it to its search folders.
  TGClass_SVQ_Geothermic* conductivityLegend = nullptr;
  // Both pointers stay null without a registry or a legend file; the log is then filled without
  // class entries.
  TGClass_SVQ_Geothermic* distanceLegend = nullptr;
  if (TSVQ_LayerQueries* registry = LayerQueries(); registry != nullptr && !params.LegendFile().empty()) {
    const std::string legendFile = ExpandVarnikRootMacro(params.LegendFile());
    conductivityLegend = registry->GeothermicLegendToDictionary(legendFile, "%IMDBWLF", params.WLFLegendID());
    distanceLegend = registry->GeothermicLegendToDictionary(legendFile, "%IMDBDIS", params.DISLegendID());
  }

  std::int32_t geolPos = 0;
  // When the file gives no number at the point, the position falls back to 0, which accepts
  // boreholes of every position instead of none.
  if (!params.GeolPosShape().empty() && !params.GeolPosField().empty())
    geolPos = IntegerAtPoint(ADatabase, params, params.GeolPosShape(), params.GeolPosField()).value_or(0);

  sql::TVDOTable rows;
  ReadBoreholes(ADatabase, params, maxDistance, rows);
  TGClass_Table& result = AddSearchResultTable(AObject, xField, yField);
  FillSearchResult(rows, params, maxDistance, geolPos, result);

  // A grid value of 0 is no value: the nearest borehole's ground stands in.
  double elevation = -1;
  // The grid value arrives as an integer, so a ground height of 123.9 is used as 123.
  if (!params.DGMFile().empty())
    if (const std::optional<std::int32_t> grid = IntegerAtPoint(ADatabase, params, params.DGMFile(), {});
        grid && *grid != 0)
      elevation = *grid;
  // The value -1 marks an elevation not yet found. Record 0 is the nearest borehole because the
  // result is already sorted.
  if (elevation == -1 && result.RecordCount() > 0) elevation = result.GetRecord(0)->GetValueReal(srElevation);
  AObject.GENDATA_SetFieldContentReal("ZCOORDB", elevation, true);

  AddGeothermalFlagField(AObject);
  // Decided before unused rows are removed, so 1 says that boreholes were found in range, not that
  // one of them contributed.
  if (result.RecordCount() > 0) AObject.GENDATA_SetFieldContentInteger(kGeothermalFlagField, 1, true);

  auto intervals = TG_Varnik::CreateRoot<TGClass_LogLayerQueryGeothermic>();
  intervals->SetGeothermicDisplay(lqgtd_Intervalls);
  intervals->SetIntervalls(params.DepthIntervals());
  intervals->PrepareIntervalls();

  {
    const std::string depthField = params.DepthField();
    // One loader serves all boreholes. It and the progress scope end with this block, before the
    // result table is tidied up.
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    const TGActionScope progress(kMsgRecalculation, result.RecordCount());
    // Leaving the loop early does not leave the method: the steps below still run and write a log
    // from the boreholes handled so far.
    for (std::int32_t i = 0; i < result.RecordCount(); ++i) {
      // The running request's own flag: another request's abort never stops this one.
      if (RequestCancelled()) break;
      const TLongActionTokenScope token;
      TGClass_Record* record = result.GetRecord(i);
      const double ground = record->GetValueReal(srElevation);
      // The borehole's extent as depths below the search point. With the point at 120, a borehole
      // at 100 that is 80 deep spans 20 to 100. One at 130 of the same depth spans 0 to 70, since
      // whatever lies above the point's ground is cut off.
      const double top = std::max(0.0, elevation - ground);
      const double bottom = record->GetValueReal(srMaxDepth) + elevation - ground;
      record->SetValueReal(srFrom, top);
      record->SetValueReal(srTo, bottom);
      // Tested with the extent alone, before the costly load. A borehole turned away here keeps
      // its row unmarked.
      if (!intervals->IsHelpFullObject(top, bottom)) continue;
      const std::int32_t distanceClass =
          GeothermalDistanceClass(params.CalculationDistances(), record->GetValueReal(srDistance));
      // The mark is set only when layer values really went into an interval; the clean-up below
      // depends on it.
      if (AddBorehole(ADatabase, *records, *record, elevation, depthField, distanceClass, *intervals))
        record->SetValueInt(srUsed, 1);
    }
  }

  // Runs backwards because deleting a record moves the later ones up; going forwards would skip
  // the record after each deletion. Rows the loop never reached carry no mark and go as well.
  for (std::int32_t i = result.RecordCount() - 1; i >= 0; --i)
    if (result.GetRecord(i)->GetValueInt(srUsed) != 1) result.GetTableData()->DeleteRecord(i);

  // The count is read again after the clean-up, so the log gets records only if at least one
  // borehole contributed.
  FillGeothermalLog(AObject, *intervals, result.RecordCount() > 0, conductivityLegend, distanceLegend);
}

}  // namespace varnik
