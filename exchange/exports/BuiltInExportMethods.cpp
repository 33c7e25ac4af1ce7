// The database report, data-sequence unpacking and ground-description export methods, and the
// query operations that write one object after another.
#include "exchange/exports/BuiltInExportMethods.h"

#include <cstdint>
#include <memory>
#include <string>

#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "exchange/exports/ExportRules.h"
#include "exchange/exports/OdtReportInterface.h"
#include "exchange/publications/PublicationNode.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescLayers.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlCommands.h"
#include "sql/SqlDialect.h"
#include "sql/TransactionScope.h"

namespace varnik {

namespace {

// The types are int32 for the structure and table lookups, yet they also stand in the uint8_t
// lists given to LoadQueryObject. That compiles because a constant that fits is no narrowing; a
// type above 255 would be refused there.
constexpr std::int32_t kGroundDescriptionTableType = 2;
constexpr std::int32_t kDataSequenceTableType = 10;
constexpr std::int32_t kDataSequenceValueTableType = 11;

// The function is tested before it is called, since calling an empty std::function throws. A run
// without a cancel test therefore goes on to its last object.
bool Cancelled(const TExportCancelTest& ACancelled) { return ACancelled && ACancelled(); }

// Without a ":" find gives npos and substr takes the whole text: "ABC:M1" and "ABC" both give
// "ABC", while ":M1" gives an empty part, which ExportTableName refuses.
std::string TablePart(std::string_view ADescriptionTypeDesc) {
  return std::string(ADescriptionTypeDesc.substr(0, ADescriptionTypeDesc.find(':')));
}

}  // namespace

// The caller owns the returned object. ARecords does the loading and belongs to the caller too, so
// that one loader can serve a whole loop of objects.
std::unique_ptr<TGClass_VarnikObject> LoadQueryObject(TGClass_Database& ADatabase, TGClass_DBData_Object& ARecords,
                                                      const TGClass_GQResultObject& AResult,
                                                      std::initializer_list<std::uint8_t> ATableTypes) {
  auto object = TGClass_VarnikObject::Database_Create(&ADatabase);
  TLTO_TabSet loadTabs;
  for (std::uint8_t type : ATableTypes) loadTabs.Include(type);
  // Stays empty: the choice of tables is made through loadTabs alone.
  TLTO_TabSet skipTabs;
  ARecords.OBJECT_LoadData(ADatabase, *object, AResult.PRJID(), static_cast<std::uint32_t>(AResult.LocationID()),
                           loadTabs, skipTabs);
  return object;
}

// ---- Database report ----

VARNIK_VALUE_SLOT(OdtReportFactory, TOdtReportFactory, "RegisterOdtReportFactory", "OpenDocument texts (exchange/odt)");

VARNIK_CLASS_DEFINE(TGClass_PublicationMethodCreateDatabaseReport, TGClass_PublicationMethod,
                    "TGClass_PublicationMethodCreateDatabaseReport")

TGClass_PublicationMethodCreateDatabaseReport::TGClass_PublicationMethodCreateDatabaseReport() {
  // The factory is asked once, at construction. With none registered FVarnikODT stays null, which
  // Execute reports and the destructor tolerates; a factory registered later does not reach a
  // method that already exists.
  if (const TOdtReportFactory& factory = OdtReportFactory().Get()) FVarnikODT = factory();
}

// Defined here because the header only declares IVarnikOdtReport, and the unique_ptr needs the
// complete type to delete it.
TGClass_PublicationMethodCreateDatabaseReport::~TGClass_PublicationMethodCreateDatabaseReport() {
  if (FVarnikODT == nullptr) return;
  // A destructor must not raise: a document that fails to close is dropped all the same.
  try {
    FVarnikODT->CloseDocument();
  } catch (const std::exception&) {
  }
}

// The document does the work; this method only keeps the order of its steps and collects the
// connection values. Unfilled property values end the run quietly, before the document is
// prepared.
void TGClass_PublicationMethodCreateDatabaseReport::Execute() {
  if (FVarnikODT == nullptr) throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
  if (!FVarnikODT->PropertiesValuesFilled()) return;
  FVarnikODT->PrepareDocument();
  FVarnikODT->ProducePropertiesValues();
  // These stay empty strings when the method has no database or the database has no connection;
  // the layouts are produced all the same.
  std::string databaseName;
  std::string userName;
  std::string password;
  if (Database != nullptr) {
    databaseName = Database->DatabaseName();
    if (Database->VDODatabase != nullptr) {
      userName = Database->VDODatabase->DatabaseSettings().UserName();
      password = Database->VDODatabase->DatabaseSettings().Password();
    }
  }
  FVarnikODT->ProduceLayouts(databaseName, userName, password, FDoReplace);
  FVarnikODT->ProduceMakros(FDoReplace);
}

// ---- Data-sequence unpacking ----

VARNIK_CLASS_DEFINE(TGClass_PublicationMethodUnzipDataSequences, TGClass_PublicationMethod,
                    "TGClass_PublicationMethodUnzipDataSequences")

void TGClass_PublicationMethodUnzipDataSequences::Execute() {
  if (VOMClass == nullptr || Database == nullptr) return;
  // No executed query means there is nothing to unpack: the run ends without an error and without
  // the success message.
  TGClass_GQQuery* query = VOMClass->ExecutedObjectQueryNeeded();
  if (query == nullptr) return;
  // The operation is a temporary that lives until its Execute returns, so the captured this cannot
  // be used after the method is gone.
  TGClass_QueryMethod_ExtractDataSequences([this] { return ExportCancelled(this); }).Execute(*Database, *query);
  if (!InAutomationMode())
    ShowExportMessage(GetResourceText(kMsgPublications) + ": " + GetResourceText(kMsgPublicationSuccessful));
}

// Works object by object: load, delete the stored value rows, save with the blobs unpacked. Each
// object has a transaction of its own, so a stop or a failure at the fifth object leaves the first
// four unpacked.
void TGClass_QueryMethod_ExtractDataSequences::Execute(TGClass_Database& ADatabase, const TGClass_GQQuery& AGQQuery) {
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  for (std::int32_t i = 0; i < AGQQuery.ObjectCount(); ++i) {
    // Asked before the load and outside the transaction, so a stop never cuts an object in half.
    if (Cancelled(FCancelled)) return;
    std::unique_ptr<TGClass_VarnikObject> object = LoadQueryObject(
        ADatabase, *records, *AGQQuery.ObjectAt(i), {kDataSequenceTableType, kDataSequenceValueTableType});
    // The structures are checked once, on the first object, and its answer holds for the whole
    // query. When either table type is missing, or the sequence table is not a main table, the run
    // ends before anything is written.
    if (i == 0) {
      const TGClass_ObjectTypeDefinitions* definitions = object->VarnikObjectDefinitions();
      if (definitions == nullptr) return;
      const TGClass_TableStructure* values =
          definitions->FindObjectTypeCoreStructure(object->ObjectDescriptor(), kDataSequenceValueTableType);
      const TGClass_TableStructure* sequences =
          definitions->FindObjectTypeCoreStructure(object->ObjectDescriptor(), kDataSequenceTableType);
      if (values == nullptr || sequences == nullptr || sequences->GetDescription() == nullptr ||
          !sequences->GetDescription()->IsMainTab())
        return;
    }
    // The stored rows go only when the blobs write them anew, in the save's transaction: an
    // object without blobs keeps its rows, and a failed save leaves them as they were.
    TGClass_Table* valueRows = object->TABLES_FindTableByType(kDataSequenceValueTableType);
    if (!object->DATASEQ_HasBlobs() || valueRows == nullptr) continue;
    // Tables are checked before the transaction opens: DDL inside it would commit it on some engines.
    ADatabase.OBJECTTYPE_CheckObjectTypeLOCTables(object->ObjectDescriptor());
    // Opened for one object and committed only after its save. The delete and the save must share
    // it, or a save that raises would leave the object without its value rows.
    TVDOTransactionScope transaction(*ADatabase.VDODatabase);
    // The object's own value table: the one the save writes into.
    ADatabase.DATASEQ_DeleteSndData(valueRows->TableDescriptor(), object->ProjectID(),
                                    static_cast<std::int32_t>(object->ObjectID()));
    // The loaded rows were just deleted from the database, so they must be saved as new ones; the
    // save would otherwise treat them as rows already stored.
    valueRows->GetTableData()->RecordIDs_SetAllRecordsAsNewInserted();
    TPJO_SaveLOCOptions options;
    // The unpacking itself is asked for here; it is the only option this save gets.
    options.Include(slo_ExtractDSBlobs);
    records->OBJECT_SaveData(ADatabase, *object, options);
    transaction.Commit();
  }
}

// ---- Ground-description export ----

VARNIK_CLASS_DEFINE(TGClass_PublicationMethodExportGroundDescriptions, TGClass_PublicationMethod,
                    "TGClass_PublicationMethodExportGroundDescriptions")

void TGClass_PublicationMethodExportGroundDescriptions::Execute() {
  if (VOMClass == nullptr || Database == nullptr) return;
  TGClass_GQQuery* query = VOMClass->ExecutedObjectQueryNeeded();
  if (query == nullptr) return;
  // The full description type is handed on, macro included. The table name uses the part before
  // the ":", the search for the layers uses all of it.
  TGClass_QueryMethod_ExportGroundDescriptions([this] {
    return ExportCancelled(this);
  }).Execute(*Database, *query, FDescriptionTypeDesc);
}

// For "ABC:M1" the part is "ABC" and the name is built from "EXP_ABC". The two CheckedSchemaTable
// calls are made for the exception they raise; their result is not used here. The database must
// have its connection.
std::string TGClass_QueryMethod_ExportGroundDescriptions::ExportTableName(TGClass_Database& ADatabase,
                                                                          std::string_view ADescriptionTypeDesc) {
  const TVDOBASDatabase& connection = *ADatabase.VDODatabase;
  const std::string part = TablePart(ADescriptionTypeDesc);
  // The part alone first: "EXP_" would pass for an empty one.
  CheckedSchemaTable(connection.ProviderType(), connection.DatabaseSettings().Schema(), part);
  // The finished name is checked as well, because a part that passes alone may no longer do so
  // once the prefix is added.
  const std::string table = VDO_GetPrefixTabName("EXP_" + part);
  CheckedSchemaTable(connection.ProviderType(), connection.DatabaseSettings().Schema(), table);
  return table;
}

// Prepares the export table first, then replaces the rows of each object in it. Objects whose type
// has another ground description keep the rows they have.
void TGClass_QueryMethod_ExportGroundDescriptions::Execute(TGClass_Database& ADatabase, const TGClass_GQQuery& AGQQuery,
                                                           std::string_view ADescriptionTypeDesc) {
  // Serves twice: its field definitions give the layout of the export table, and its records are
  // the buffer for one object's layers.
  std::unique_ptr<TGClass_Table> rows = TGClass_Table::CreateFromSystemStructure("EXPG1GD");
  if (rows == nullptr || GetSystemStructure("EXPG1GD") == nullptr) return;
  // Raises for an unusable name before any DDL runs, so a wrong description type changes nothing
  // in the database.
  const std::string table = ExportTableName(ADatabase, ADescriptionTypeDesc);
  TVDOBASDatabase& connection = *ADatabase.VDODatabase;
  // Only the hand-written DELETE needs the name with its schema; the connection's own table calls
  // take the plain one.
  const std::string schemaTable =
      CheckedSchemaTable(connection.ProviderType(), connection.DatabaseSettings().Schema(), table);
  // The catch below depends on this option: it makes a table that does not match raise.
  const TCheckTableOptions options{ctopt_RaiseException};
  try {
    connection.CheckTableInDB(table, tddl_CheckOrCreate, *rows->GetFieldDefs(), options, "");
  } catch (const std::exception&) {
    // A table of another layout: made anew once; a second failure reaches the caller.
    connection.DropTableInDB(table);
    connection.CheckTableInDB(table, tddl_CheckOrCreate, *rows->GetFieldDefs(), options, "");
  }
  const std::string tablePart = TablePart(ADescriptionTypeDesc);
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  for (std::int32_t i = 0; i < AGQQuery.ObjectCount(); ++i) {
    if (Cancelled(FCancelled)) return;
    std::unique_ptr<TGClass_VarnikObject> object =
        LoadQueryObject(ADatabase, *records, *AGQQuery.ObjectAt(i),
                        {kGroundDescriptionTableType, kDataSequenceTableType, kDataSequenceValueTableType});
    // Tested for every object, since a query may hold objects of several types. The test comes
    // before the delete, so an object that does not match is left alone.
    const TGClass_ObjectTypeDefinitions* definitions = object->VarnikObjectDefinitions();
    if (definitions == nullptr ||
        !SameTextAscii(definitions->GroundDescription_GetObjectStructureDescriptor(), tablePart))
      continue;
    const std::string projectID = object->ProjectID();
    const auto locationID = static_cast<std::int32_t>(object->ObjectID());
    // Runs before the layers are looked up, so an object that no longer has any loses its old
    // rows. The key has no macro: "ABC:M1" and "ABC:M2" share one table, and the later export of
    // an object replaces the earlier.
    connection.VDO_ExecuteSQL("DELETE FROM " + schemaTable + " WHERE PRJ_ID = :P1 AND LOCID = :P2",
                              {{"P1", projectID}, {"P2", static_cast<std::int64_t>(locationID)}});
    // A dynamic_cast of null gives null, so a missing layer class and one that is no borehole both
    // end in the null test below.
    const auto* borehole =
        dynamic_cast<const TGClass_UGL_Borehole*>(object->TABLES_FindLayerDataClass(ADescriptionTypeDesc));
    const TGClass_UGL_LayerData* layers = borehole != nullptr ? borehole->LayerData() : nullptr;
    if (layers == nullptr) continue;
    // The buffer is used again for each object; without this the layers of earlier objects would
    // be inserted a second time.
    rows->ClearRecords();
    for (std::int32_t l = 0; l < layers->LayerCount(); ++l) {
      const TGClass_UGL_Layer* layer = layers->Layer(l);
      if (layer == nullptr) continue;
      TGClass_Record* record = rows->AppendRecord();
      record->SetValue("PRJ_ID", projectID);
      record->SetValueInt("LOCID", locationID);
      // Numbered by position from 1, not by rows written: when the second of three layers is null,
      // the rows get 1 and 3.
      record->SetValueInt("RECID", l + 1);
      record->SetValueReal("DEPTHFROM", layer->Top(), 4);
      record->SetValueReal("DEPTHTO", layer->Bottom(), 4);
      record->SetValue("GROUNDUNIT", layer->GroundUnit());
      // A layer without a symbol is exported with its ground unit in both columns.
      record->SetValue("UNITSYMBOL", layer->UnitSymbol().empty() ? layer->GroundUnit() : layer->UnitSymbol());
      record->SetValue("GEOLDESC", layer->DescriptionWithoutLF());
    }
    if (rows->RecordCount() > 0) connection.InsertTableData(table, *rows, true);
  }
}

}  // namespace varnik
