// The measurement export: one table per object (its records of the data type with the object's
// registry columns), written to a workbook, one after another into a delimited text file, or
// refused for Access files. Tables are loaded one object at a time, so a query of thousands of
// measuring points holds one object's records and the growing output, never all loaded tables.
#include "exchange/exports/MeasurementExport.h"

#include <array>
#include <span>
#include <system_error>
#include <utility>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDataType.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/model/ClassIds.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "database/model/Database.h"
#include "exchange/exports/ExportRules.h"
#include "exchange/publications/PublicationNode.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/spreadsheet/ExcelAdapter.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "model/tables/TableText.h"
#include "objects/measurements/DBDataMeasurements.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "sql/BASDatabase.h"
#include "sql/BoundSql.h"
#include "sql/VDODatabase.h"

namespace varnik {

namespace {

// LoadSettings and SaveSettings must use the same key, sections and value names, or stored
// settings are not found again.
constexpr std::string_view kSettingsKey = "ChildWindows";
constexpr std::string_view kSettingsSection = "MesExport";
constexpr std::string_view kExcelSettingsSection = "MesExport\\Excel";

// The registry columns of an exported row. The LOCREG INVID is renamed so that it stands beside
// the measurement's own.
constexpr std::array<std::string_view, 9> kLocRegFields = {"PRJ_ID",    "LOCID",  "INVID",   "SHORTNAME", "LONGNAME",
                                                           "XCOORD",    "YCOORD", "ZCOORDB", "ZCOORDE"};
// Looked up in the FILREG structure for filters and probes alike; only the table the values are
// read from differs.
constexpr std::array<std::string_view, 3> kInvRegFields = {"INVNAME", "INVZBEG", "INVZEND"};
// The measurement table may bring an INVID of its own, and fields are found by name, so two fields
// of one name could not be told apart when values are filled in or fields removed.
constexpr std::string_view kLocRegINVID = "LOCREG_INVID";
constexpr std::string_view kVisNameField = "VISNAME";

// Takes the registry name, not the export name. The names come from both registry lists, so one
// test serves LOCREG and FILREG.
bool IsDepthField(std::string_view AName) {
  return AName == "ZCOORDB" || AName == "ZCOORDE" || AName == "INVZBEG" || AName == "INVZEND";
}

// Only one pair is renamed: LOCREG with INVID gives LOCREG_INVID, while LOCREG with LOCID stays
// LOCID and FILREG with INVNAME stays INVNAME. Adding and filling the fields must both go through
// here to agree on the name.
std::string ExportName(std::string_view AStructure, std::string_view AName) {
  return AStructure == "LOCREG" && AName == "INVID" ? std::string(kLocRegINVID) : std::string(AName);
}

// The table takes ADefs as its structure; values follow their fields by name.
void AdoptStructure(TGClass_Table& ATable, const TGClass_FieldDefs& ADefs) {
  // Must come before the old definitions are cleared, since values are matched to their new places
  // by the names of the old fields.
  ATable.MapToStructure(ADefs);
  TGClass_FieldDefs* own = ATable.GetFieldDefs();
  own->ClearFields();
  // The fields are copied, so the caller may free ADefs afterwards.
  for (std::int32_t i = 0; i < ADefs.FieldCount(); ++i) own->InsertFieldDefCopy(i, *ADefs.FieldDef(i));
}

// Appends the fields of a system structure that it has, under their export names; a field the
// structure lacks is left out (its values are then placed by name, so nothing shifts).
void AppendSystemFields(TGClass_FieldDefs& ADefs, std::string_view AStructure,
                        std::span<const std::string_view> ANames, const TGClass_Database& ADatabase) {
  const TGClass_TableStructure* structure = GetSystemStructure(AStructure);
  if (structure == nullptr) return;
  for (std::string_view name : ANames) {
    const TGClass_FieldDef* source = structure->GetFieldDefs()->FindFieldDef(name);
    if (source == nullptr) continue;
    // Inserting at FieldCount appends. The copy is what gets renamed below; the shared system
    // structure keeps its own name.
    TGClass_FieldDef* def = ADefs.InsertFieldDefCopy(ADefs.FieldCount(), *source);
    def->SetField_Name(ExportName(AStructure, name));
    if (IsDepthField(name) && ADatabase.ObjectTypeDefinitions) ADatabase.ObjectTypeDefinitions->ApplyDepthRegisterFieldUnits(def);
  }
}

// A field the loaded table does not have is passed over, so the caller may name optional ones.
void AppendLoadedField(TGClass_FieldDefs& ADefs, const TGClass_FieldDefs& ALoaded, std::string_view AName) {
  if (const TGClass_FieldDef* def = ALoaded.FindFieldDef(AName)) ADefs.InsertFieldDefCopy(ADefs.FieldCount(), *def);
}

// Reads the first row of ASelect (its columns are the present ones of ANames, in that order)
// and puts its values into every record under their export names.
void FillFromRegistry(TGClass_Table& ATable, TGClass_Database& ADatabase, std::string_view AStructure,
                      std::string_view ATableName, std::span<const std::string_view> ANames, std::string_view ACondition,
                      const TVDOParams& AParams) {
  const TGClass_TableStructure* structure = GetSystemStructure(AStructure);
  if (structure == nullptr) return;
  auto row = TG_Varnik::CreateRoot<TGClass_Table>();
  TGClass_FieldDefs* rowDefs = row->GetFieldDefs();
  // Runs parallel to the selected columns: entry i is the place in ATable for column i of the row.
  // If INVZBEG is missing, the select reads INVNAME,INVZEND, and column 1 goes to the place of
  // INVZEND.
  std::vector<std::int32_t> targets;
  std::string fields;
  for (std::string_view name : ANames) {
    const std::int32_t target = ATable.FindFieldIndex(ExportName(AStructure, name));
    const TGClass_FieldDef* source = structure->GetFieldDefs()->FindFieldDef(name);
    // Skipped in all three lists at once (row fields, targets, select text); skipping it in only
    // one would shift the values that follow.
    if (target < 0 || source == nullptr) continue;
    rowDefs->InsertFieldDefCopy(rowDefs->FieldCount(), *source);
    targets.push_back(target);
    fields += (fields.empty() ? "" : ",") + std::string(name);
  }
  // Without a column the statement would read "SELECT  FROM", which is no valid SQL.
  if (targets.empty()) return;
  const std::string sql = "SELECT " + fields + " FROM " + ADatabase.SQL_GetTableName(ATableName) + " WHERE " + std::string(ACondition);
  ADatabase.VDODatabase->ReadTableContent(sql, AParams, *row, {});
  // An object without a registry row is still exported, with nothing filled into its registry
  // columns.
  if (row->RecordCount() == 0) return;
  const TGClass_Record* first = row->GetRecord(0);
  for (std::size_t i = 0; i < targets.size(); ++i) {
    const std::string value = first->GetValue(static_cast<std::int32_t>(i));
    // All records of the table belong to one object, so each gets the same registry value.
    for (std::int32_t r = 0; r < ATable.RecordCount(); ++r) ATable.GetRecord(r)->SetValue(targets[i], value);
  }
}

// Only collects positions; the table stays unchanged. Several calls can therefore add to one list,
// and the positions found first still hold when the fields are removed. Names the table lacks add
// nothing.
void RemoveNamedFields(TGClass_Table& ATable, std::initializer_list<std::string_view> ANames,
                       std::vector<std::int32_t>& APositions) {
  for (std::string_view name : ANames)
    if (const std::int32_t index = ATable.FindFieldIndex(name); index >= 0) APositions.push_back(index);
}

// Puts the display name in front of all other fields: a new list is started with it, the present
// fields are copied behind it, and the table is moved to that list.
void AddVisNameField(TGClass_Table& ATable, const std::string& AVisName) {
  auto defs = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  defs->AddTextFieldDef(kVisNameField, 254, GetResourceText(kMsgDisplayName));
  const TGClass_FieldDefs* own = ATable.GetFieldDefs();
  for (std::int32_t i = 0; i < own->FieldCount(); ++i) defs->InsertFieldDefCopy(defs->FieldCount(), *own->FieldDef(i));
  AdoptStructure(ATable, *defs);
  // Field 0 is the display name only once the new structure is adopted; before that this would
  // overwrite the first column.
  for (std::int32_t r = 0; r < ATable.RecordCount(); ++r) ATable.GetRecord(r)->SetValue(0, AVisName);
}

// A plain cast, so both enumerations must keep the same numbers for the same header types.
TTableTextHeader TextHeader(TExportHeaderType AHeaderType) { return static_cast<TTableTextHeader>(AHeaderType); }

}  // namespace

// ---- Option classes ----

VARNIK_CLASS_DEFINE(TGClass_ExportOptions_Excel, TG_Varnik, "TGClass_ExportOptions_Excel")

void TGClass_ExportOptions_Excel::InitProperties() {
  InitProperty<TG_PropertyString>(OutFileNameIdent);
  // The default is set only when InitProperty answers true.
  if (InitProperty<TG_PropertyByte>(HeaderTypeIdent)) SetHeaderType(meh_Shortname);
  InitProperty<TG_PropertyByte>(MesPointWorkSheetsIdent);
  if (InitProperty<TG_PropertyByte>(StartExcelIdent)) SetStartExcel(true);
}

VARNIK_CLASS_DEFINE(TGClass_ExportOptions_Access, TG_Varnik, "TGClass_ExportOptions_Access")

void TGClass_ExportOptions_Access::InitProperties() {
  InitProperty<TG_PropertyString>(OutFileNameIdent);
  InitProperty<TG_PropertyString>(TablenameIdent);
}

VARNIK_CLASS_DEFINE(TGClass_ExportOptions_CSV, TG_Varnik, "TGClass_ExportOptions_CSV")

void TGClass_ExportOptions_CSV::InitProperties() {
  InitProperty<TG_PropertyString>(OutFileNameIdent);
  if (InitProperty<TG_PropertyByte>(HeaderTypeIdent)) SetHeaderType(meh_Shortname);
}

// ---- The method ----

VARNIK_CLASS_DEFINE(TGClass_PublicationMethodExportMES, TGClass_PublicationMethod, "TGClass_PublicationMethodExportMES")

TGClass_PublicationMethodExportMES::TGClass_PublicationMethodExportMES() = default;
TGClass_PublicationMethodExportMES::~TGClass_PublicationMethodExportMES() = default;

void TGClass_PublicationMethodExportMES::InitProperties() {
  TGClass_PublicationMethod::InitProperties();
  InitProperty<TG_PropertyString>(DataTypeDescriptorIdent);
  if (InitProperty<TG_PropertyByte>(OutputFormatIdent)) SetOutputFormat(meff_Excel);
  InitProperty<TG_PropertyByte>(ExportIdFieldsIdent);
  // The option objects are made for all three formats, whichever is chosen. The code below relies
  // on this and uses them without testing for null.
  InitVarnikClass<TGClass_ExportOptions_Excel>(ExportOptions_ExcelIdent);
  InitVarnikClass<TGClass_ExportOptions_Access>(ExportOptions_AccessIdent);
  InitVarnikClass<TGClass_ExportOptions_CSV>(ExportOptions_CSVIdent);
  InitProperty<TG_PropertyString>(UnitSystemIdent);
  if (InitProperty<TG_PropertyByte>(ExportObjectFieldsIdent)) SetExportObjectFields(true);
  InitProperty<TG_PropertyByte>(ExportVisNameIdent);
}

void TGClass_PublicationMethodExportMES::InitRuntime() {
  TGClass_PublicationMethod::InitRuntime();
  // Starts without a descriptor, which LoadExportTable takes as "no selection": all loaded fields
  // are exported.
  FParameterSelection = CreateRoot<TGClass_MeasurementDataType>();
}

void TGClass_PublicationMethodExportMES::FreeRuntime() {
  // Released before the base class frees its runtime, the reverse of the order in InitRuntime.
  FParameterSelection.reset();
  TGClass_PublicationMethod::FreeRuntime();
}

void TGClass_PublicationMethodExportMES::AfterInitProperties() {
  TGClass_PublicationMethod::AfterInitProperties();
  // Runs last, when the properties and option objects exist, so that stored settings replace the
  // defaults set in InitProperties.
  LoadSettings();
}

TGClass_ExportOptions_Excel* TGClass_PublicationMethodExportMES::GetExportOptions_Excel() const {
  return dynamic_cast<TGClass_ExportOptions_Excel*>(GetObject(ExportOptions_ExcelIdent));
}

TGClass_ExportOptions_Access* TGClass_PublicationMethodExportMES::GetExportOptions_Access() const {
  return dynamic_cast<TGClass_ExportOptions_Access*>(GetObject(ExportOptions_AccessIdent));
}

TGClass_ExportOptions_CSV* TGClass_PublicationMethodExportMES::GetExportOptions_CSV() const {
  return dynamic_cast<TGClass_ExportOptions_CSV*>(GetObject(ExportOptions_CSVIdent));
}

// The present value is handed in as the fallback, so a setting that was never stored changes
// nothing; only the header type falls back to meh_None. File names, output format, unit system and
// the display-name choice are not among the stored settings.
void TGClass_PublicationMethodExportMES::LoadSettings() {
  try {
    SetDataTypeDescriptor(RegReadString(kSettingsKey, kSettingsSection, "DATATYPE", DataTypeDescriptor()));
    SetExportIdFields(RegReadBool(kSettingsKey, kSettingsSection, "ExportIDFields", ExportIdFields()));
    SetExportObjectFields(RegReadBool(kSettingsKey, kSettingsSection, "ExportObjectFields", ExportObjectFields()));
    TGClass_ExportOptions_Excel* excel = GetExportOptions_Excel();
    const std::int32_t header = RegReadInteger(kSettingsKey, kExcelSettingsSection, "HeaderType", meh_None);
    // A stored number outside the enumeration would reach the writers as no header type at all.
    excel->SetHeaderType(header >= meh_None && header <= meh_UserDefined ? static_cast<TExportHeaderType>(header)
                                                                          : meh_None);
    excel->SetMesPointWorkSheets(
        RegReadBool(kSettingsKey, kExcelSettingsSection, "MesPointWorkSheets", excel->MesPointWorkSheets()));
    excel->SetStartExcel(RegReadBool(kSettingsKey, kExcelSettingsSection, "StartExcel", excel->StartExcel()));
  } catch (const std::exception&) {
    // Settings that cannot be read leave the items as they were.
  }
}

void TGClass_PublicationMethodExportMES::SaveSettings() const {
  RegWriteString(kSettingsKey, kSettingsSection, "DATATYPE", DataTypeDescriptor());
  RegWriteBool(kSettingsKey, kSettingsSection, "ExportIDFields", ExportIdFields());
  RegWriteBool(kSettingsKey, kSettingsSection, "ExportObjectFields", ExportObjectFields());
  const TGClass_ExportOptions_Excel* excel = GetExportOptions_Excel();
  RegWriteInteger(kSettingsKey, kExcelSettingsSection, "HeaderType", excel->HeaderType());
  RegWriteBool(kSettingsKey, kExcelSettingsSection, "MesPointWorkSheets", excel->MesPointWorkSheets());
  RegWriteBool(kSettingsKey, kExcelSettingsSection, "StartExcel", excel->StartExcel());
}

// Tests only that the needed names are given. Whether a target lies inside the program-data folder
// is decided when the export runs, and so is the refusal of Access files.
bool TGClass_PublicationMethodExportMES::GetExecuteEnabled() const {
  if (DataTypeDescriptor().empty()) return false;
  switch (GetOutputFormat()) {
    case meff_Excel:
      return !GetExportOptions_Excel()->OutFileName().empty();
    case meff_Access:
      return !GetExportOptions_Access()->OutFileName().empty() && !GetExportOptions_Access()->Tablename().empty();
    case meff_CSV:
      return !GetExportOptions_CSV()->OutFileName().empty();
    default:
      return false;
  }
}

// Finds the data type by its descriptor and hands it to the writer of the chosen format. An
// unknown data type or a missing database ends the run with a count of 0 and no file.
void TGClass_PublicationMethodExportMES::Execute() {
  FExportCount = 0;
  const TGClass_MeasurementDescription* description =
      Database != nullptr ? DatabaseMeasurementDescription(*Database) : nullptr;
  const TGClass_MeasurementDataType* dataType =
      description != nullptr ? description->DATATYPE_ROOT_FindDataType(DataTypeDescriptor()) : nullptr;
  if (dataType == nullptr) return;
  switch (GetOutputFormat()) {
    case meff_Excel:
      ExportToExcel(*dataType);
      break;
    case meff_Access:
      ExportToAccess(*dataType);
      break;
    case meff_CSV:
      ExportToCSV(*dataType);
      break;
    default:
      break;
  }
  // Reached after a finished or cancelled export, not after one that raised, so a refused target
  // does not change the stored settings.
  SaveSettings();
}

// Answers what the node stands for: one measuring point, or the objects of a query or selection.
// Other node classes give an empty run. The list holds plain pointers; the objects stay with the
// node or its query.
TGClass_PublicationMethodExportMES::TRunObjects TGClass_PublicationMethodExportMES::CollectRunObjects() const {
  TRunObjects run;
  if (VOMClass == nullptr) return run;
  const std::uint16_t nodeClass = VOMClass->ClassID();
  if (nodeClass == kTVOMDB_MesPointClassID) {
    if (TGClass_GQResultObject* object = VOMClass->ResultObject()) run.Objects.push_back(object);
    // Set even when the node has no object. FilterOrProbe is not decided here; LoadObjectTable
    // does it from the point's own type.
    run.SingleMesPoint = true;
    return run;
  }
  if (nodeClass != kTVOMDB_MesQueryClassID && nodeClass != kTVOMDB_MesSelectionClassID) return run;
  const TGClass_GQQuery* query = VOMClass->ExecutedObjectQueryNeeded();
  if (query == nullptr) return run;
  for (std::int32_t i = 0; i < query->ObjectCount(); ++i) run.Objects.push_back(query->ObjectAt(i));
  const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(*Database);
  // Decided once for the whole query, so that its tables get the same registry columns. One filter
  // among a hundred objects gives all of them the FILREG columns; decided per object, the rows
  // below the single header would not line up.
  run.FilterOrProbe = description != nullptr && query->ObjectsHasFILPRBRegType(*description);
  // Only a selection narrows the records; for a whole query the selectors stay empty.
  if (nodeClass == kTVOMDB_MesSelectionClassID) VOMClass->GetNodeSelectors(run.Selectors);
  return run;
}

// Adds to LoadExportTable what depends on the run: the filter-or-probe decision, the selectors and
// the display name. Null means the object has no records, and callers skip it.
std::unique_ptr<TGClass_Table> TGClass_PublicationMethodExportMES::LoadObjectTable(
    const TGClass_MeasurementDataType& ADataType, const TRunObjects& ARun, std::size_t AIndex) const {
  const TGClass_GQResultObject& object = *ARun.Objects[AIndex];
  bool filterOrProbe = ARun.FilterOrProbe;
  if (ARun.SingleMesPoint) {
    const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(*Database);
    filterOrProbe = description != nullptr && IsFILPRBRegType(*description, object.INVTYPE());
  }
  std::unique_ptr<TGClass_Table> table =
      LoadExportTable(ADataType, object, filterOrProbe, ARun.Selectors.empty() ? nullptr : &ARun.Selectors);
  // Added after the other columns are settled, so it is not subject to the removals in
  // LoadExportTable and stays in front.
  if (table && ExportVisName()) AddVisNameField(*table, object.VisName());
  return table;
}

// Builds one object's table in fixed steps: load, lay out the columns, fill the registry values,
// remove unwanted fields, convert units. Removal has to follow filling, because filling finds its
// columns by name, and conversion comes last so that registry values are converted too.
std::unique_ptr<TGClass_Table> TGClass_PublicationMethodExportMES::LoadExportTable(
    const TGClass_MeasurementDataType& ADataType, const TGClass_GQResultObject& AObject, bool AFilterOrProbe,
    const TMesLoadSelectors* ASelectors) const {
  // 1. The object's records, by depth, in stored units.
  auto measurements = CreateRoot<TGClass_DBData_Measurements>();
  TGClass_DBData_DataType* holder = measurements->GetDBData_DataTypes()->NeedMesdataDataType(ADataType, true);
  holder->LoadDataType(*Database, ADataType, AObject.INVID(), TMESLoadOptions{mlopt_SortByDepth}, nullptr, ASelectors,
                       "");
  // 2. None (or an aborted load): the object is not exported.
  if (!holder->StateLoaded || holder->LoadedDataTypeTable()->RecordCount() == 0) return nullptr;
  // The table leaves its holder here, so it outlives the measurements object, which is freed when
  // this method returns.
  std::unique_ptr<TGClass_Table> table = holder->ReleaseLoadedDataTypeTable();

  // 3. The registry columns, then the measurement columns.
  auto defs = CreateRoot<TGClass_FieldDefs>();
  AppendSystemFields(*defs, "LOCREG", kLocRegFields, *Database);
  // The columns are added for every object of such a run, also for one that is neither filter nor
  // probe; its cells are then not filled.
  if (AFilterOrProbe) AppendSystemFields(*defs, "FILREG", kInvRegFields, *Database);
  // Refers to the table's own definitions, which AdoptStructure clears. They must be read into
  // defs before that call.
  const TGClass_FieldDefs& loaded = *table->GetFieldDefs();
  if (FParameterSelection && !FParameterSelection->Descriptor().empty()) {
    // With a parameter selection only these sample fields are kept, in this order, followed by the
    // chosen parameters.
    for (std::string_view name : {"INVID", "SMPNAME", "SMPDATE", "SMPTIME"}) AppendLoadedField(*defs, loaded, name);
    for (const TGClass_FieldDef* parameter : FParameterSelection->Parameters())
      defs->InsertFieldDefCopy(defs->FieldCount(), *parameter);
  } else {
    for (std::int32_t i = 0; i < loaded.FieldCount(); ++i) defs->InsertFieldDefCopy(defs->FieldCount(), *loaded.FieldDef(i));
  }
  AdoptStructure(*table, *defs);

  // 4. The object's registry values, by column name; the INVID is bound.
  const std::string invid = AObject.INVID();
  if (AFilterOrProbe) {
    const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(*Database);
    const TMesPointRegType regType = description != nullptr && description->GetInvTypes() != nullptr
                                         ? description->GetInvTypes()->GetRegType(AObject.INVTYPE())
                                         : mprt_Unknown;
    // The register is chosen per object: a filter reads LOC_FILREG and a probe LOC_PRBREG. Any
    // other type reads neither.
    if (regType == mprt_FilReg || regType == mprt_PrbReg) {
      TBoundSql bound;
      // AddText gives the text that stands for the value in the condition, and the value itself
      // travels in bound.Params(); both must be passed on together.
      const std::string condition = "INVID =" + bound.AddText(invid, varnft_Text, "INVID");
      FillFromRegistry(*table, *Database, "FILREG", regType == mprt_FilReg ? "LOC_FILREG" : "LOC_PRBREG", kInvRegFields,
                       condition, bound.Params());
    }
  }
  FillFromRegistry(*table, *Database, "LOCREG", "LOC_LOCREG", kLocRegFields,
                   TVDOBASDatabase::SQL_GetObjectIDCondition(AObject.PRJID(), AObject.LocationID()), {});

  std::vector<std::int32_t> removed;
  // These two go whatever the options say.
  RemoveNamedFields(*table, {"INVTYPE", "PARSMPID"}, removed);
  if (ADataType.Option_WithoutName()) RemoveNamedFields(*table, {"SMPNAME"}, removed);
  // The branches exclude each other, so SMPTIME is collected once even when a data type has both
  // the option without date and time and the one without time.
  if (ADataType.Option_WithoutDateTime())
    RemoveNamedFields(*table, {"SMPDATE", "SMPTIME"}, removed);
  else if (ADataType.Option_WithoutTime() || ADataType.Option_UseTimpStamp())
    RemoveNamedFields(*table, {"SMPTIME"}, removed);
  // INVID is the measurement's own field and kLocRegINVID the renamed registry one; both count as
  // ID fields.
  if (!ExportIdFields())
    RemoveNamedFields(*table, {"INVID", "SMPID", "VARNIKGUID", kLocRegINVID, "PRJ_ID", "LOCID"}, removed);
  // LONGNAME and INVNAME are not in this list, so they stay without the object fields too.
  if (!ExportObjectFields())
    RemoveNamedFields(*table, {"INVZBEG", "INVZEND", "SHORTNAME", "XCOORD", "YCOORD", "ZCOORDB", "ZCOORDE"}, removed);
  // All positions go in one call. Removed one by one they would shift: taking out field 2 moves
  // field 5 to place 4.
  table->RemoveFields(removed);
  // With ID fields gone, rows that differed only in them may become equal, and tables of several
  // objects are joined later. A unique index would no longer hold.
  table->GetFieldDefs()->RemoveUniqueIndexes();

  // 5. Into the unit system.
  if (!UnitSystem().empty()) table->UNITSYSTEM_ConvertValues(UnitSystem(), {});
  return table;
}

void TGClass_PublicationMethodExportMES::ExportToExcel(const TGClass_MeasurementDataType& ADataType) {
  const TGClass_ExportOptions_Excel& options = *GetExportOptions_Excel();
  // The target is resolved before any object is loaded, so a refused name costs no database work.
  const std::string target = ConfineExportTarget(options.OutFileName());
  const TRunObjects run = CollectRunObjects();
  TExcelAdapter adapter;
  const TTableTextHeader header = TextHeader(options.HeaderType());
  // A single point fills the sheet the adapter starts with. Without records the workbook is still
  // saved.
  if (run.SingleMesPoint) {
    if (!run.Objects.empty()) {
      if (std::unique_ptr<TGClass_Table> table = LoadObjectTable(ADataType, run, 0)) {
        adapter.ConnectTable(*table, header, UnitSystem());
        FExportCount += table->RecordCount();
      }
    }
  } else {
    // Counts the tables written, not the objects visited. With objects A, B and C, of which B has
    // no records, A gets sheet 0 and C sheet 1, and no sheet is left empty.
    std::int32_t exported = 0;
    for (std::size_t i = 0; i < run.Objects.size(); ++i) {
      std::unique_ptr<TGClass_Table> table = LoadObjectTable(ADataType, run, i);
      if (table) {
        if (options.MesPointWorkSheets()) {
          adapter.SetActiveWorksheet(exported);
          adapter.SetActiveWorkSheetCaption(run.Objects[i]->VisName());
          // Each sheet starts at its first row; in the one-sheet case the row position is left
          // alone so that the tables follow one another.
          adapter.SetRowIndex(0);
          adapter.ConnectTable(*table, header, UnitSystem());
          adapter.ApplyBestFit();
        } else {
          // Only the first table written brings the header. The test uses exported, not i, so the
          // header is not lost when the first objects have no records.
          adapter.ConnectTable(*table, exported == 0 ? header : TTableTextHeader::None, UnitSystem());
        }
      }
      // Asked after the load, so a load stopped by the cancel is noticed too. Returning here skips
      // SaveToFile: nothing is written and an older workbook stays as it was.
      if (ExportCancelled(this)) return;
      if (table) {
        ++exported;
        FExportCount += table->RecordCount();
      }
    }
  }
  // With a sheet per object the widths were fitted sheet by sheet; a shared sheet is fitted once,
  // when all its rows are in.
  if (!options.MesPointWorkSheets()) adapter.ApplyBestFit();
  adapter.SaveToFile(target);
  // Comes after the save, since it is given the file just written.
  if (options.StartExcel()) TExcelAdapter::CheckShowExcelFile(target);
}

// The data type is not needed: the call raises, so no table is loaded and Execute does not reach
// SaveSettings.
void TGClass_PublicationMethodExportMES::ExportToAccess(const TGClass_MeasurementDataType&) {
  RaiseAccessExportUnavailable(GetExportOptions_Access()->OutFileName());
}

void TGClass_PublicationMethodExportMES::ExportToCSV(const TGClass_MeasurementDataType& ADataType) {
  const TGClass_ExportOptions_CSV& options = *GetExportOptions_CSV();
  const std::string target = ConfineExportTarget(options.OutFileName());
  const TRunObjects run = CollectRunObjects();
  // Gathers all objects before the one write. The first table with records becomes the result and
  // gives the columns; later ones are appended to it, and objects without records leave no trace.
  std::unique_ptr<TGClass_Table> result;
  for (std::size_t i = 0; i < run.Objects.size(); ++i) {
    if (std::unique_ptr<TGClass_Table> table = LoadObjectTable(ADataType, run, i)) {
      // Must stand before the move below, after which table is null.
      FExportCount += table->RecordCount();
      if (!result)
        result = std::move(table);
      else
        result->AppendTable(table.get(), false);
    }
    // A cancelled run leaves before the write, so no partial file appears. The count keeps the
    // rows gathered so far.
    if (ExportCancelled(this)) return;
  }
  // With nothing to export an empty table is still written, so the target does not keep the rows
  // of an earlier run.
  if (!result) result = CreateRoot<TGClass_Table>();
  try {
    SaveToSimpleCSV(*result, target, TextHeader(options.HeaderType()), UnitSystem());
  } catch (const std::system_error& error) {
    // Gives a failed write the same error as WriteExportFile does, with the system's text as its
    // line.
    RaiseExportFileNotWritten(target, error);
  }
}

}  // namespace varnik
