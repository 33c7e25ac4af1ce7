// Reading one location object from its object-type tables ("LOC_" + descriptor): general data,
// plain tables, geometry, class data and data-sequence blobs.
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/units/UnitSystems.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "core/util/ZipArchive.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "core/model/ObjectRegistry.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/records/DBDataObject.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlCommands.h"
#include "sql/SqlDialect.h"
#include "sql/VDODatabase.h"

namespace varnik {

namespace {

// These numbers are compared with a table description's Tab_Type(): type 10 registers an object's
// data sequences, type 11 holds their values, 34 selects the geometry read and 37 the binary form
// of class data.
constexpr std::int32_t kDataSequenceRegisterType = 10;
constexpr std::int32_t kDataSequenceValuesType = 11;
constexpr std::int32_t kGeometryType = 34;
constexpr std::int32_t kBinaryClassDataType = 37;

bool IsVUDERO(TGClass_Database& ADatabase) { return SameTextAscii(ADatabase.VDODatabase->LocLoadProc(), "VUDERO"); }

// PRJ_ID joins the structure's field list only while one table is read: the object's tables
// never carry it, whatever the read's outcome.
class TPrjIDField {
 public:
  // The field goes into the caller's own definitions, not into a copy. A table created from the
  // structure while the guard lives therefore carries PRJ_ID too, and the read methods drop that
  // column themselves.
  explicit TPrjIDField(TGClass_FieldDefs& AFields) : FFields(AFields) { FFields.AddFieldPrjID(); }
  ~TPrjIDField() { FFields.RemoveFieldPrjID(); }
  // A copied guard would call RemoveFieldPrjID a second time for one added field.
  TPrjIDField(const TPrjIDField&) = delete;
  TPrjIDField& operator=(const TPrjIDField&) = delete;

 private:
  TGClass_FieldDefs& FFields;
};

std::string Select(TGClass_Database& ADatabase, std::string_view ATable, std::string_view AFields,
                   std::string_view ACondition, std::string_view AOrder) {
  // VDO_CreateSimpleSelect wants a string for its last argument; nothing here reads it afterwards.
  std::string unused;
  return VDO_CreateSimpleSelect(ADatabase.VDODatabase->DatabaseSettings().Schema(), ADatabase.SQL_GetTableName(ATable),
                                false, AFields, ACondition, AOrder, unused);
}

TReadTableContentOptions ReadOptions() {
  TReadTableContentOptions options;
  options.Include(rtcoo_AllowAlternateOrder);
  return options;
}

// The object's rows land in a new object table; LOCID and RECID stay out of its columns (the
// record IDs keep RECID). Without rows the table leaves the object again.
bool ReadPlainTable(TGClass_Database& ADatabase, TGClass_VarnikObject& AObject, TGClass_TableStructure& AStructure,
                    std::string_view APrefix, std::string_view ACondition, std::string_view AOrder) {
  const std::string descriptor = AStructure.GetDescriptor();
  // An earlier table of this descriptor goes first, so a repeated read replaces its rows instead
  // of adding to them. It is gone even when the method then returns false.
  AObject.TABLES_DeleteTable(descriptor);
  // Checked before the table is made: made during the read, it carries the read's PRJ_ID field,
  // and a table left behind would have a later store write that column twice.
  const bool defaultRows = SameTextAscii(APrefix, "DEF_");
  const TGClass_FieldDefs* defaults = defaultRows ? ADatabase.OBJECTTYPE_DefaultTableFieldDefs(descriptor) : nullptr;
  if (defaultRows && defaults == nullptr) return false;
  TGClass_Table* table = AObject.TABLES_CreateObjectTable(AStructure);
  if (table == nullptr) return false;
  // A "DEF_" read takes the default table's field definitions. They must be in place before the
  // RECID index is looked up and the rows are read into the table.
  if (defaults != nullptr) table->GetFieldDefs()->AssignClass(defaults);
  const std::string sql = Select(ADatabase, std::string(APrefix) + descriptor, "*", ACondition, AOrder);
  const std::int32_t rows =
      ADatabase.VDODatabase->ReadTableContentRecID(sql, *table, table->FindFieldIndex("RECID"), ReadOptions());
  if (rows <= 0) {
    AObject.TABLES_DeleteTable(descriptor);
    return false;
  }
  // The caller's guard restores just the structure, so this table has to drop its own PRJ_ID. That
  // happens before columns 0 and 1 are cleared by position, so the removal cannot shift them
  // afterwards.
  if (const std::int32_t prjID = table->FindFieldIndex("PRJ_ID"); prjID >= 0) table->RemoveColumn(prjID);
  table->ClearColumn(0);
  table->ClearColumn(1);
  return true;
}

bool ReadGeometryTable(TGClass_Database& ADatabase, TGClass_VarnikObject& AObject, TGClass_TableStructure& AStructure,
                       std::string_view APrefix, std::string_view ACondition) {
  const std::string descriptor = AStructure.GetDescriptor();
  AObject.TABLES_DeleteTable(descriptor);
  TGClass_Table* table = AObject.TABLES_CreateObjectTable(AStructure);
  if (table == nullptr) return false;
  // The columns are read by position into the table's fields, PRJ_ID among them when the
  // structure holds it: name them in the table's order.
  std::string columns;
  const TGClass_FieldDefs* fields = table->GetFieldDefs();
  // Fields LOCID, RECID and XCOORD would give "LOCID, RECID, XCOORD": the separator goes before a
  // name, except for the first one.
  for (std::int32_t i = 0; i < fields->FieldCount(); ++i)
    columns += (i > 0 ? ", " : "") + fields->FieldDef(i)->Field_Name();
  const std::string sql = Select(ADatabase, std::string(APrefix) + descriptor, columns, ACondition, {});
  const std::int32_t rows =
      ADatabase.VDODatabase->ReadTableContentRecID(sql, *table, table->FindFieldIndex("RECID"), ReadOptions());
  if (const std::int32_t prjID = table->FindFieldIndex("PRJ_ID"); prjID >= 0) table->RemoveColumn(prjID);
  // Unlike ReadPlainTable, this leaves the table in the object when no row came back;
  // OBJECT_LoadData removes empty tables once the whole read is done.
  return rows > 0;
}

// Class data is one zip entry "GCLASSDATA": a binary class stream for type 37, class XML
// otherwise.
void ReadClassData(TGClass_Database& ADatabase, TGClass_VarnikObject& AObject, std::string_view APrefix,
                   std::string_view ACondition) {
  for (TGClass_TableStructure* structure : AObject.ObjectTypeCoreStructures(-1)) {
    TGClass_TableDescription* description = structure->GetDescription();
    if (description == nullptr || !description->HasClassData() || !description->IsClassData()) continue;
    std::string blob;
    const std::string sql =
        Select(ADatabase, std::string(APrefix) + structure->GetDescriptor(), "GCLASSDATA", ACondition, {});
    // A failed read and an empty blob are treated alike: the loop moves on before a table is
    // created for them.
    if (!ADatabase.VDODatabase->VDO_GetBlobData(sql, blob) || blob.empty()) continue;
    TGClass_Table* table = AObject.TABLES_CreateObjectTable(*structure);
    if (table == nullptr || table->TableClassData() == nullptr) continue;
    TVarnikStream stream(std::vector<std::uint8_t>(blob.begin(), blob.end()));
    UnzipStreamInPlace(stream);
    // The position is set back to the start so that loading begins at the first unpacked byte,
    // wherever the unpacking left it.
    stream.SetPosition(0);
    if (description->Tab_Type() == kBinaryClassDataType)
      table->TableClassData()->LoadVarnikClassFromStream(stream);
    else
      table->TableClassData()->LoadFromClassXMLStream(stream);
    // The plain tables are read before the class data, so it can match itself to them.
    table->TableClassData()->GObjectClassData_AfterLoad();
  }
}

// The values of each registered data sequence come from its stored blob text.
void ReadDataSequenceBlobs(TGClass_Database& ADatabase, TGClass_VarnikObject& AObject) {
  // The register must already be in the object, either from the current read or from an earlier
  // one; without it there are no sequence IDs to ask for.
  TGClass_Table* sequences = AObject.TABLES_FindTableByType(kDataSequenceRegisterType);
  if (sequences == nullptr) return;
  TGClass_Table* values = AObject.TABLES_TableNeeded(kDataSequenceValuesType);
  if (values == nullptr) return;
  // Blob strings are added sequence by sequence below, so old values are cleared first; a second
  // read would otherwise pile up duplicates.
  values->ClearRecords();
  const std::string descriptor = sequences->TableDescriptor();
  for (std::int32_t i = 0; i < sequences->GetRecordCount(); ++i) {
    std::int32_t id = 0;
    // Value 2 of a register record is the sequence ID, the same value WriteDataSequenceBlobs uses
    // to address the blob. A record whose ID does not parse as a number is passed over.
    if (!TryParseInt32(sequences->FindRecord(i)->GetValue(2), id)) continue;
    values->AddDataSequenceBlobString(
        id, ADatabase.OBJECT_ReadDataSequenceBlob(AObject.ProjectID(), static_cast<std::int32_t>(AObject.ObjectID()),
                                                  id, descriptor));
  }
}

}  // namespace

// Walks the object type's structures, reads geometry and plain tables at once, and leaves blob
// values and class data until the loop is done because both build on tables read in it. The result
// says whether a geometry or plain table returned rows; blobs, class data and layer descriptions
// do not count towards it.
bool TGClass_DBData_Object::OBJECT_ReadObjectTables(TGClass_Database& ADatabase, TGClass_VarnikObject& AObject,
                                                    TLTO_TabSet& ALoadTabs, TLTO_TabSet& ASkipTabs,
                                                    std::string_view APrefix) {
  std::string condition = TVDOBASDatabase::SQL_GetObjectIDCondition(AObject.ProjectID(),
                                                                    static_cast<std::int32_t>(AObject.ObjectID()));
  // One record is picked out just when both a table descriptor and a record ID are set. With
  // record ID 0 the descriptor still limits the read to its table, but to no single row.
  if (!AObject.LoadSingleTableDescriptor.empty() && AObject.LoadSingleTableRecordID != 0)
    condition += " AND (RECID = " + std::to_string(AObject.LoadSingleTableRecordID) + ")";
  const bool vudero = IsVUDERO(ADatabase);
  const TGClass_ObjectTypeDefinitions* definitions = AObject.VarnikObjectDefinitions();
  bool any = false;
  bool blobsDeferred = false;
  bool classData = false;
  for (TGClass_TableStructure* structure : AObject.ObjectTypeCoreStructures(-1)) {
    TGClass_TableDescription* description = structure->GetDescription();
    const std::uint8_t type = description != nullptr ? static_cast<std::uint8_t>(description->Tab_Type()) : 0;
    // With type 10 in both sets the skip set excludes nothing here, and the load set alone
    // decides. So load {10, 11} with skip {10} reads both types, while an empty load set with skip
    // {10} leaves the register out.
    if (ASkipTabs.Contains(type) &&
        !(ALoadTabs.Contains(kDataSequenceRegisterType) && ASkipTabs.Contains(kDataSequenceRegisterType)))
      continue;
    // An empty load set means no restriction, not "load nothing".
    if (!ALoadTabs.Empty() && !ALoadTabs.Contains(type)) continue;
    if (!AObject.LoadSingleTableDescriptor.empty() &&
        !SameTextAscii(AObject.LoadSingleTableDescriptor, structure->GetDescriptor()))
      continue;
    // The type is noted before the checks below, so it counts as loaded even when its table is
    // deferred, left to the layer-description call or found without rows.
    AObject.LoadedTableTypes.Include(type);
    if (vudero && (type == 2 || type == 18 || type == 19)) continue;
    // Values stored as blobs are normally unpacked after the loop. Load {11} with an empty skip
    // set takes that path; load {11} with skip {10} reads the values as plain rows instead.
    if (type == kDataSequenceValuesType && AObject.DATASEQ_HasBlobs() &&
        !(ALoadTabs.Contains(kDataSequenceValuesType) && ASkipTabs.Contains(kDataSequenceRegisterType))) {
      blobsDeferred = true;
      continue;
    }
    // The guard lives to the end of this loop pass, so PRJ_ID is in the structure for the table's
    // creation and its SELECT, and leaves it again even if the read throws.
    TPrjIDField prjID(*structure->GetFieldDefs());
    if (type == kGeometryType) {
      // The read stands left of "|| any" on purpose: with the operands swapped, the first table
      // with rows would short-circuit the reads of the later ones.
      any = ReadGeometryTable(ADatabase, AObject, *structure, APrefix, condition) || any;
    } else if (description != nullptr && description->HasClassData()) {
      // Structures with class data are not read as rows; the flag asks for ReadClassData after the
      // loop.
      if (description->IsClassData()) classData = true;
    } else {
      std::string order =
          definitions != nullptr
              ? definitions->GetObjectTypeVarsSQLOrder(AObject.ObjectDescriptor(), structure->GetDescriptor())
              : std::string();
      // The object type's own sort order wins; the structure's sort field is the fallback when
      // there are no definitions or they give no order.
      if (order.empty()) order = structure->GetDatabaseReadSortFieldName();
      any = ReadPlainTable(ADatabase, AObject, *structure, APrefix, condition, order) || any;
    }
  }
  if (vudero) OBJECT_ReadBISLayerDescriptions(ADatabase, AObject);
  if (blobsDeferred) ReadDataSequenceBlobs(ADatabase, AObject);
  if (classData) ReadClassData(ADatabase, AObject, APrefix, condition);
  return any;
}

void TGClass_DBData_Object::OBJECT_LoadData(TGClass_Database& ADatabase, TGClass_VarnikObject& AVarnikObject,
                                            std::string_view AProjectID, std::uint32_t AObjectID,
                                            TLTO_TabSet& ALoadTabs, TLTO_TabSet& ASkipTabs,
                                            TObjectLoadOptions AObjectLoadOptions, std::string_view AUnitSystem) {
  try {
    // The registry item supplies the type, creation date and options that the object is
    // initialised with further down, so it has to be fetched first.
    TObjectLOCRegistryItem* item =
        ADatabase.OBJECT_LOCRegistryItemNeeded(AProjectID, static_cast<std::int32_t>(AObjectID));
    const std::string objectType = item->ObjectType();
    const std::string createDate = item->CreaDate();
    const auto options = static_cast<std::uint32_t>(item->ObjectOpt());
    TObjectTypeRegisterOptions registerOptions;
    registerOptions.Include(otrop_MustExist);
    if (AObjectLoadOptions.Contains(oblopt_LoadTabsDictionaries)) registerOptions.Include(otrop_LoadTabsDictionaries);
    if (AObjectLoadOptions.Contains(oblopt_NoRegisterDictionaries))
      registerOptions.Include(otrop_WithoutLoadingDictionaries);
    // The object type must be prepared before the object is initialised, since the table read
    // walks the structures of that type.
    ADatabase.OBJECT_PrepareLinkedObjectTypes(objectType, nullptr, AProjectID, registerOptions, ALoadTabs, ASkipTabs);
    // Before the general data is touched: new records take the defaults of this project.
    if (!AObjectLoadOptions.Contains(oblopt_WithoutGeneralDataDefaults))
      LOCDEF_GetDefaults(ADatabase, objectType, AProjectID);
    AVarnikObject.RUNTIME_InitialisationLoadFromProject(AProjectID, AObjectID, *ADatabase.ObjectTypeDefinitions,
                                                        objectType, createDate, options);
    OBJECT_ReadObjectTables(ADatabase, AVarnikObject, ALoadTabs, ASkipTabs, "LOC_");
    // This marks the sequence values as present, so a later OBJECT_CheckLoadDataSeqData returns at
    // once. If type 11 was skipped, the flag is left alone and that method can fetch the values on
    // demand.
    if (!ASkipTabs.Contains(kDataSequenceValuesType)) AVarnikObject.DataSeqDataLoaded = true;
    AVarnikObject.TABLES_RemoveEmptyTables();
    // Filling the tables must not look like an edit, so the flags are reset before the object is
    // handed on.
    AVarnikObject.TABLES_ResetUpdateFlags();
    if (!AUnitSystem.empty()) {
      TGClass_UnitSystemsHolder* holder = GlobalUnitSystemsHolder();
      // The unit system is looked up before any value is converted; a missing holder or an unknown
      // name ends the load with message 8713.
      if (holder == nullptr || holder->UnitSystems()->FindUnitSystem(AUnitSystem) == nullptr)
        throw EVarnikError::CreateResFmt(8713, {std::string(AUnitSystem)});
      AVarnikObject.UNITSYSTEM_ConvertValues(AUnitSystem);
    }
    if (AObjectLoadOptions.Contains(oblopt_RemoveParameterViews))
      AVarnikObject.UNITSYSTEM_PrepareGraphicStructure(AUnitSystem);
    if (AObjectLoadOptions.Contains(oblopt_LockMeasurementPoints))
      OBJECT_MarkLockedINV(ADatabase, AVarnikObject, lim_OnLoad);
    AVarnikObject.RUNTIME_PrepareTempTables();
    AVarnikObject.RUNTIME_SpecialInitsAfterLoad();
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 1, 2014, {});
  }
}

void TGClass_DBData_Object::OBJECT_CheckLoadDataSeqData(TGClass_Database& ADatabase,
                                                        TGClass_VarnikObject& AVarnikObject) {
  // Values are loaded on first need, and later calls end here.
  if (AVarnikObject.DataSeqDataLoaded) return;
  TLTO_TabSet loadTabs;
  loadTabs.Include(kDataSequenceValuesType);
  TLTO_TabSet skipTabs;
  // With just type 11 asked for and nothing skipped, an object with blobs goes through
  // ReadDataSequenceBlobs, which uses the register already in the object.
  OBJECT_ReadObjectTables(ADatabase, AVarnikObject, loadTabs, skipTabs, "LOC_");
  if (TGClass_Table* values = AVarnikObject.TABLES_FindTableByType(kDataSequenceValuesType))
    values->STATE_ResetUpdateFlags(false, AVarnikObject.DATASEQ_HasBlobs());
  AVarnikObject.TTABS_CreateTempTableSet(CatT_DataSequence);
  // Set last, so a read that throws leaves the flag false and the next call tries again.
  AVarnikObject.DataSeqDataLoaded = true;
}

void TGClass_DBData_Object::OBJECT_RefreshGeneralDataFromDatabase(TGClass_Database& ADatabase,
                                                                  TGClass_VarnikObject& AVarnikObject) {
  const std::string condition = TVDOBASDatabase::SQL_GetObjectIDCondition(
      AVarnikObject.ProjectID(), static_cast<std::int32_t>(AVarnikObject.ObjectID()));
  for (TGClass_TableStructure* structure : AVarnikObject.ObjectTypeCoreStructures(1)) {
    TGClass_Table* table = AVarnikObject.TABLES_FindTable(structure->GetDescriptor());
    // A refresh updates general data the object already holds; a table that is missing or has no
    // record is not created here.
    if (table == nullptr || table->GetRecordCount() == 0) continue;
    TPrjIDField prjID(*structure->GetFieldDefs());
    auto scratch = TGClass_Table::CreateFromSystemStructure({});
    // The definitions are copied while the guard is active, so the scratch table has a field for
    // the PRJ_ID column that "*" returns.
    scratch->GetFieldDefs()->AssignClass(structure->GetFieldDefs());
    const std::string sql = Select(ADatabase, "LOC_" + structure->GetDescriptor(), "*", condition, {});
    // When the database has no row, the object keeps its current values.
    if (ADatabase.VDODatabase->ReadTableContentRecID(sql, *scratch, scratch->FindFieldIndex("RECID"), ReadOptions()) <=
        0)
      continue;
    if (const std::int32_t prjID = scratch->FindFieldIndex("PRJ_ID"); prjID >= 0) scratch->RemoveColumn(prjID);
    scratch->ClearColumn(0);
    scratch->ClearColumn(1);
    // The first record is overwritten in place rather than replaced, so pointers to it stay
    // usable; further records are not touched.
    table->FindRecord(0)->AssignValues(*scratch->FindRecord(0));
  }
}

}  // namespace varnik
