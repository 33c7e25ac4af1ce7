// Measuring-point names read from the database: the registry rows of an object's filters or
// samples, listed with display lines.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogues/dictionaries/Dictionary.h"
#include "core/model/ObjectRegistry.h"
#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "objects/records/DBDataObject.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

constexpr std::int32_t kFilterTableType = 8;
constexpr std::int32_t kSampleTableType = 9;
constexpr std::int32_t kSampleINVIDField = 2;

// The INVIDs of the samples whose primary sign is a code of the sample kind; empty without a
// primary-sign field or a dictionary the database can load.
TStringList SampleKindINVIDs(TGClass_DBData_Object& ARecords, TGClass_Database& ADatabase,
                             std::string_view AProjectID, std::uint32_t AObjectID, std::int32_t ASampleTypeNumber) {
  // This list is returned empty from each early exit below, which the caller takes as no sample of
  // the wanted kind.
  TStringList invids;
  auto object = TGClass_VarnikObject::Database_Create(&ADatabase);
  // Only the sample table is loaded into the temporary object; its records are needed because the
  // primary sign is read from them.
  TLTO_TabSet loadTabs;
  loadTabs.Include(kSampleTableType);
  TLTO_TabSet skipTabs;
  ARecords.OBJECT_LoadData(ADatabase, *object, AProjectID, AObjectID, loadTabs, skipTabs);
  TGClass_Table* samples = object->TABLES_FindTableByType(kSampleTableType);
  if (samples == nullptr) return invids;
  const std::int32_t signField = samples->GetFieldDefs()->GetFirstPrimarySignField();
  if (signField < 0) return invids;
  const std::string dictionaryName = samples->GetFieldDefs()->FieldDef(signField)->Field_Dic();
  // An empty dictionary name gives null without asking the database. The cast also gives null for
  // a dictionary that failed to load or is of another class, so one test covers all three.
  const auto* dictionary =
      dynamic_cast<const TGClass_Dictionary*>(dictionaryName.empty() ? nullptr
                                                                     : ADatabase.DICTIONARY_LoadDictionary(dictionaryName, {}));
  if (dictionary == nullptr) return invids;
  TStringList codes;
  dictionary->TYPES_GetCodesByTypeList(0, TStringList{std::to_string(ASampleTypeNumber)}, codes, true);
  // Codes that differ only in case are different codes, so the exact comparison has to be set
  // before the samples are looked up.
  codes.SetCaseSensitive(true);
  for (std::int32_t index = 0; index < samples->RecordCount(); ++index) {
    const TGClass_Record* record = samples->GetRecord(index);
    // A sample is kept when its sign is one of the codes. Its INVID is what links it to the
    // registry rows in OBJECT_ReadMesPointNames.
    if (codes.IndexOf(record->GetValue(signField)) >= 0) invids.Add(record->GetValue(kSampleINVIDField));
  }
  return invids;
}

// What the depths of one kind of point are shown in: the object type's depth field in the
// program's unit system, else the basic unit without decimals or symbol.
struct TDepthDisplay {
  // Points into the database's definitions and is not owned, so the display must not outlive them.
  // Null tells MPN_DepthText to leave the value unconverted.
  const TGClass_FieldDef* Field = nullptr;
  std::string UnitSystem;
  std::int32_t Decimals = 0;
  std::string Symbol;
};

TDepthDisplay DepthDisplay(TGClass_Database& ADatabase, std::string_view AObjectType, std::int32_t ATableType) {
  TDepthDisplay display;
  // Both early returns hand back the defaults: no field, no symbol and 0 decimals, so a depth of
  // 3.2 is then shown as "3".
  if (ADatabase.ObjectTypeDefinitions == nullptr) return display;
  display.Field = ADatabase.ObjectTypeDefinitions->FindINVZInfoField(AObjectType, ATableType);
  if (display.Field == nullptr) return display;
  display.UnitSystem = CurrentUnitSystem();
  display.Decimals =
      display.Field->GetNumericDisplayDecimals(TGClass_FieldDef::FieldUnitSystemUnit, display.UnitSystem);
  // Decimals and symbol are asked for the same pair of units that MPN_DepthText converts between,
  // so the number and its symbol agree.
  display.Symbol = display.Field->GetUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, display.UnitSystem);
  return display;
}

}  // namespace

// Reads the registry rows of one object into ADestination, or the single row of AINVID if that is
// given. The result comes from ReadTableContent; OBJECT_ReadMesPointNames takes 0 or less as
// nothing to list.
std::int32_t TGClass_DBData_Object::OBJECT_ReadREGTable(TGClass_Database& ADatabase, std::string_view ARegTableName,
                                                        TGClass_Table& ADestination, std::string_view AProjectID,
                                                        std::int32_t AObjectID, TReadTableContentOptions AOptions,
                                                        std::string_view AINVID) {
  std::string condition = TVDOBASDatabase::SQL_GetObjectIDCondition(AProjectID, AObjectID);
  TVDOParams params;
  if (!AINVID.empty()) {
    // The condition refers to :P1 only when the parameter is added too; with an empty AINVID the
    // list stays empty and all points of the object are read.
    condition += " AND (INVID = :P1)";
    params.push_back({"P1", std::string(AINVID)});
  }
  // The select builder takes a string as its last argument; nothing here reads it afterwards.
  std::string unused;
  // In INVID order: the running numbers order the points as they were made.
  const std::string sql =
      VDO_CreateSimpleSelect(ADatabase.VDODatabase->DatabaseSettings().Schema(), ADatabase.SQL_GetTableName(ARegTableName),
                             false, "*", condition, "INVID", unused);
  return ADatabase.VDODatabase->ReadTableContent(sql, params, ADestination, AOptions);
}

void TGClass_DBData_Object::OBJECT_ReadMesPointNames(TGClass_Database& ADatabase, std::string_view AProjectID,
                                                     std::uint32_t AObjectID, TMesPointRegType AInvTypeRegType,
                                                     std::int32_t ASampleTypeNumber, TStringList& AINVIDs,
                                                     TStringList& AINVIDNames,
                                                     TMesPointNameListType AMesPointNameListType) {
  // Only the names are cleared at this point. AINVIDs is also an input, and its first entry is
  // still needed below to select a single point.
  AINVIDNames.Clear();
  const auto objectID = static_cast<std::int32_t>(AObjectID);
  TObjectLOCRegistry registry;
  // The location's registry row serves all kinds: its names are the result for the location
  // itself, while points take SHORTNAME for their lines and LOCTYPE for the depth field.
  ADatabase.OBJECT_ReadLOCREG(AProjectID, objectID, registry);
  if (AInvTypeRegType == mprt_LocReg) {
    AINVIDs.Add(registry.INVID);
    // The simple list holds the long name alone; the other list types get INVID, long name and
    // short name separated by tabs.
    AINVIDNames.Add(AMesPointNameListType == mponlt_simple
                        ? registry.LONGNAME
                        : registry.INVID + "\t" + registry.LONGNAME + "\t" + registry.SHORTNAME);
    return;
  }
  if (AInvTypeRegType != mprt_FilReg && AInvTypeRegType != mprt_PrbReg) return;
  const bool filters = AInvTypeRegType == mprt_FilReg;
  const std::int32_t tableType = filters ? kFilterTableType : kSampleTableType;

  // A sample type number of 0 stands for samples of all kinds, and for filters the number is
  // ignored.
  const bool sampleKind = !filters && ASampleTypeNumber != 0;
  TStringList kindINVIDs;
  if (sampleKind) {
    kindINVIDs = SampleKindINVIDs(*this, ADatabase, AProjectID, AObjectID, ASampleTypeNumber);
    if (kindINVIDs.Empty()) return;
  }
  // The first INVID has to be copied before the list is cleared for the results. Further entries
  // passed in do not restrict the selection.
  const std::string selecting = AINVIDs.Empty() ? std::string() : AINVIDs[0];
  AINVIDs.Clear();
  auto rows = TGClass_Table::CreateFromSystemStructure({});
  TReadTableContentOptions options;
  // The table is created without a structure of its own, so its columns have to come with the
  // read. The field indexes can therefore only be looked up afterwards.
  options.Include(rtcoo_ExpandStructure);
  if (OBJECT_ReadREGTable(ADatabase, filters ? "LOC_FILREG" : "LOC_PRBREG", *rows, AProjectID, objectID, options,
                          selecting) <= 0)
    return;
  const std::int32_t invidField = rows->FindFieldIndex("INVID");
  // INVID is the one column the listing cannot do without. The name and depth columns may be
  // missing, and the lambda below then gives an empty text for them.
  if (invidField < 0) return;
  const std::int32_t nameField = rows->FindFieldIndex("INVNAME");
  const std::int32_t fromField = rows->FindFieldIndex("INVZBEG");
  const std::int32_t toField = rows->FindFieldIndex("INVZEND");
  const TDepthDisplay depth = DepthDisplay(ADatabase, registry.LOCTYPE, tableType);
  const auto value = [](const TGClass_Record& ARecord, std::int32_t AField) {
    return AField >= 0 ? ARecord.GetValue(AField) : std::string();
  };
  for (std::int32_t index = 0; index < rows->RecordCount(); ++index) {
    const TGClass_Record& record = *rows->GetRecord(index);
    const std::string invid = record.GetValue(invidField);
    // The kind is not asked of the registry rows but compared with the INVIDs found before.
    // Skipping ahead of both Add calls keeps the two lists in step, so entry i of one belongs to
    // entry i of the other.
    if (sampleKind && kindINVIDs.IndexOf(invid) < 0) continue;
    AINVIDs.Add(invid);
    const std::string name = value(record, nameField);
    std::string line = MPN_NameLine(
        registry.SHORTNAME, name, MPN_DepthText(value(record, fromField), depth.Field, depth.UnitSystem, depth.Decimals),
        MPN_DepthText(value(record, toField), depth.Field, depth.UnitSystem, depth.Decimals), depth.Symbol);
    // The dictionary form puts the INVID before the line and the name as stored after it: the name
    // "7" appears as "007" within the line and as "7" in the last part.
    if (AMesPointNameListType == mponlt_dictionary) line = invid + "\t" + line + "\t" + name;
    AINVIDNames.Add(line);
  }
}

}  // namespace varnik
