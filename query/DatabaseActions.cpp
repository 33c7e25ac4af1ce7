// The database actions. The conversion renumbers every table of every project in one
// transaction together with the INVIDs, so a failure leaves the database as it was; the
// statements bind the IDs, and every table name is checked before it enters SQL.
#include "query/DatabaseActions.h"

#include <algorithm>
#include <set>

#include "core/app/UsersAndGroups.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/NumberText.h"
#include "core/text/SqlFragments.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/ui/GridModel.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DocumentShow.h"
#include "database/model/DocumentStore.h"
#include "database/model/SqlValueText.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/documents/DocumentItem.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"
#include "sql/DdlCommands.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// Stands alone, without the table prefix: ProjectManagerTable adds the schema to it, while
// ProjectManagerExists looks it up bare.
constexpr std::string_view kProjectManagerTable = "LOCPRMGR";

// The table types whose "LOC_" tables carry the project ID (33 does not).
bool ConvertsTableType(std::uint16_t ATabType) {
  // Between 1 and 37 this leaves out 17, 20, 21, 23, 24, 33, 35 and 36. A type missing here keeps
  // its old project IDs, since CollectTables skips its LOC_ table and, for type 1, the DEF_ and
  // HIS_ tables as well.
  return (ATabType >= 1 && ATabType <= 16) || ATabType == 18 || ATabType == 19 || ATabType == 22 ||
         (ATabType >= 25 && ATabType <= 32) || ATabType == 34 || ATabType == 37;
}

// Dereferences VDODatabase unchecked: callers test the database for null, and its connection must
// already be set.
TVDOBASDatabase& Connection(TGClass_Database& ADatabase) { return *ADatabase.VDODatabase; }

std::string SchemaOf(TGClass_Database& ADatabase) { return Connection(ADatabase).DatabaseSettings().Schema(); }

// The table with the prefix and the schema owner, its name checked.
std::string PrefixedSchemaTable(TGClass_Database& ADatabase, std::string_view ATable) {
  return CheckedSchemaTable(Connection(ADatabase).ProviderType(), SchemaOf(ADatabase), VDO_GetPrefixTabName(ATable));
}

// The project manager carries the schema but no prefix.
std::string ProjectManagerTable(TGClass_Database& ADatabase) {
  return CheckedSchemaTable(Connection(ADatabase).ProviderType(), SchemaOf(ADatabase), kProjectManagerTable);
}

bool ProjectManagerExists(TGClass_Database& ADatabase) {
  // The existence test takes the table name without the schema; only the names that go into SQL
  // carry it.
  return Connection(ADatabase).TableInDBExists(kProjectManagerTable);
}

std::string Text(const TVDOValue& AValue) { return SqlValueText(AValue); }

std::vector<std::uint8_t> BlobBytes(const TVDOValue& AValue) {
  // SqlValueText delivers the blob as a string whose characters are the raw bytes. Building the
  // vector from the iterators keeps zero bytes, which a C string would cut off.
  const std::string bytes = SqlValueText(AValue);
  return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
}

std::unique_ptr<TGClass_GQQuery> LoadedQuery(const TVDOValue& AData) {
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  TVarnikStream stream(BlobBytes(AData));
  // An empty blob is not read at all, so the caller gets a freshly created query and never a null
  // pointer.
  if (stream.Size() > 0) query->LoadVarnikClassFromStream(stream);
  return query;
}

bool IsGroupDescriptor(std::string_view ADesc) {
  // Group rows hold a query together with its result; ConvertGroupsAndQueries rewrites the project
  // IDs in rows of these two kinds only.
  return SameTextAscii(ADesc, "LOCGROUP") || SameTextAscii(ADesc, "MESGROUP");
}

bool IsQueryDescriptor(std::string_view ADesc) {
  return SameTextAscii(ADesc, "MESQUERY") || SameTextAscii(ADesc, "LOCQUERY");
}

}  // namespace

// ---- TGClass_DatabaseActions ----

VARNIK_CLASS_DEFINE(TGClass_DatabaseActions, TG_Varnik, "TGClass_DatabaseActions")

void TGClass_DatabaseActions::InitProperties() { LoadClassCollection(TG_Varnik::StaticVarnikClass()); }

std::string TGClass_DatabaseActions::GetUserClassName() const { return GetResourceText(kMsgTopoOperations); }

void TGClass_DatabaseActions::SetupActions(TGClass_Database* ADatabase) {
  // Kept as a plain pointer that every action in the collection reaches through
  // TGClass_DatabaseAction::Database, so the database has to outlive the use of the actions.
  FDatabase = ADatabase;
  // A null class means that nothing is registered under the ID; the collection is then left
  // without the entry, and no error is raised.
  if (const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(kDatabaseAction_QueryGroupRestrictionViewClassID))
    AddClassToCollection(*cls);
}

// ---- TGClass_DatabaseAction ----

VARNIK_CLASS_DEFINE(TGClass_DatabaseAction, TG_Varnik, "TGClass_DatabaseAction")

void TGClass_DatabaseAction::InitProperties() {}

std::string TGClass_DatabaseAction::GetExecuteCaption() const { return GetResourceText(kMsgExecute); }

TGClass_Database* TGClass_DatabaseAction::Database() const {
  // An action holds no database of its own but asks the collection it sits in. Outside a
  // TGClass_DatabaseActions the answer is null, which is why the methods that start from here test
  // for it.
  const auto* actions = GetParentClass<TGClass_DatabaseActions>();
  return actions != nullptr ? actions->Database() : nullptr;
}

// Overwrites the OBJ_DATA of one row with the query's stream form, the same form LoadedQuery reads
// back. ASQLTabName is passed on as it comes, so it must be a full name already checked, as
// PrefixedSchemaTable returns it. Without a database the call does nothing.
void TGClass_DatabaseAction::StoreQueryData(std::string_view ASQLTabName, std::int32_t AObjectID,
                                            TGClass_GQQuery& AQuery) {
  TGClass_Database* database = Database();
  if (database == nullptr) return;
  TVarnikStream stream;
  AQuery.SaveVarnikClassToStream(stream);
  // The length comes from the iterators, so zero bytes inside the stream survive the change to a
  // string.
  const std::string bytes(stream.Bytes().begin(), stream.Bytes().end());
  Connection(*database).VDO_PutBlobData(ASQLTabName, "OBJ_DATA", "OBJ_ID=:P2",
                                        {{"P2", static_cast<std::int64_t>(AObjectID)}}, bytes);
}

void TGClass_DatabaseAction::ProgressBegin(std::int32_t AMaxCount) const {
  // The three event wrappers test the handler first, so an action also runs with no user interface
  // attached.
  if (OnProgressBeginEvent) OnProgressBeginEvent(AMaxCount);
}

void TGClass_DatabaseAction::Progress(std::int32_t ADoneCount, std::int32_t ACount, const std::string& AText) const {
  if (OnProgressEvent) OnProgressEvent(ADoneCount, ACount, AText);
}

void TGClass_DatabaseAction::FinishedMessage(const std::string& AMessage) const {
  if (OnFinishedMessage) OnFinishedMessage(AMessage);
}

// ---- TGClass_DatabaseAction_ADC_Optimize ----

VARNIK_CLASS_DEFINE(TGClass_DatabaseAction_ADC_Optimize, TGClass_DatabaseAction, "TGClass_DatabaseAction_ADC_Optimize")

std::string TGClass_DatabaseAction_ADC_Optimize::GetUserClassName() const {
  return GetResourceText(kMsgOptimizeDocumentTables);
}

// ---- TGClass_DatabaseAction_QueryGroupRestrictionView ----

VARNIK_CLASS_DEFINE(TGClass_DatabaseAction_QueryGroupRestrictionView, TGClass_DatabaseAction,
                    "TGClass_DatabaseAction_QueryGroupRestrictionView")

TGClass_DatabaseAction_QueryGroupRestrictionView::TGClass_DatabaseAction_QueryGroupRestrictionView() = default;
// Defined here, where TGClass_GQQuery is a complete type: destroying the owned pointers in
// FQueries needs its destructor.
TGClass_DatabaseAction_QueryGroupRestrictionView::~TGClass_DatabaseAction_QueryGroupRestrictionView() = default;

std::string TGClass_DatabaseAction_QueryGroupRestrictionView::GetUserClassName() const {
  return GetResourceText(kMsgQueryGroupPermissions);
}

// Copies the stored definitions into FMemTable, from which BuildList later makes the tree. It also
// sets FTableName_PRJDEFS, which UpdateQuery relies on, so it has to run before either of them.
// Without a project manager table the memory table stays open and empty.
void TGClass_DatabaseAction_QueryGroupRestrictionView::BeforeCreateUI() {
  TGClass_Database* database = Database();
  if (database == nullptr) return;
  FTableName_PRJDEFS = PrefixedSchemaTable(*database, "SYS_PRJDEFS");
  // Closing and clearing first lets the method run again without doubling the fields or keeping
  // old rows.
  FMemTable.Close();
  FMemTable.ClearFieldDefs();
  for (const char* field : {"OBJ_ID", "OBJ_DESC", "OBJ_NAME", "PRJ_NAME"})
    FMemTable.AddFieldDef(field, TVarnikMemFieldType::String, 255);
  // The field order is a contract: columns 0 to 4 match the SELECT below, and BuildList reads them
  // by number. A column inserted in one place has to be inserted in all three.
  FMemTable.AddFieldDef("OBJ_DATA", TVarnikMemFieldType::Blob);
  FMemTable.Open();
  if (!ProjectManagerExists(*database)) return;
  // Built once with the names in place: a replacement of "T1"/"T2" would also hit a schema
  // or a name that contains them.
  const std::string& definitions = FTableName_PRJDEFS;
  const std::string projects = ProjectManagerTable(*database);
  // The LEFT JOIN keeps definitions whose PRJ_ID has no entry in the project manager; they come
  // with a null PRJ_NAME. The full table names serve as qualifiers because PRJ_ID exists in both
  // tables.
  const std::string statement = "SELECT " + definitions + ".OBJ_ID, " + definitions + ".OBJ_DESC, " + definitions +
                                ".OBJ_NAME, " + projects + ".PRJ_NAME, " + definitions + ".OBJ_DATA FROM " +
                                definitions + " LEFT JOIN " + projects + " ON " + definitions + ".PRJ_ID = " +
                                projects + ".PRJ_ID WHERE " + definitions + ".OBJ_DESC<>'VLQEXEC'";
  const TVDOReadResult result = Connection(*database).VDO_ReadSQL(statement);
  for (const std::vector<TVDOValue>& row : result.Rows) {
    FMemTable.Append();
    for (std::int32_t i = 0; i < 4; ++i) FMemTable.SetValue(i, TVarValue(Text(row[static_cast<std::size_t>(i)])));
    FMemTable.SetValue(4, TVarValue(Text(row[4])));
    FMemTable.Post();
  }
}

// Makes one node per record of FMemTable: column 0 shows the ID, 1 the name, 2 the project and 3
// the user groups. The descriptor only chooses the image, and each query is loaded in full because
// its restrictions are inside the blob.
void TGClass_DatabaseAction_QueryGroupRestrictionView::BuildList(TVarnikCxTreeList& ATreeList) {
  // The nodes go before the queries, as their Data points into FQueries. In the other order they
  // would hold dangling pointers for a moment.
  ATreeList.Root().DeleteChildren();
  FQueries.clear();
  if (!FMemTable.Active() || FMemTable.RecordCount() == 0) return;
  for (FMemTable.First(); !FMemTable.Eof(); FMemTable.Next()) {
    THeadlessGridNode* node = ATreeList.AddItem();
    const std::string desc = FMemTable.Value(1).AsString();
    node->SetText(0, FMemTable.Value(0).AsString());
    if (IsQueryDescriptor(desc)) node->ImageIndex = 90;
    if (IsGroupDescriptor(desc)) node->ImageIndex = 193;
    node->SetText(1, FMemTable.Value(2).AsString());
    node->SetText(2, FMemTable.Value(3).AsString());
    FQueries.push_back(LoadedQuery(TVDOValue(FMemTable.Value(4).AsString())));
    // The node gets a plain pointer while FQueries keeps ownership. The pointer stays valid when
    // the vector grows, because only the owning pointers move, not the queries. It ends with the
    // next BuildList.
    TGClass_GQQuery* query = FQueries.back().get();
    node->Data = query;
    const TGClass_UserRestrictions* restrictions = query->UserRestrictions();
    // Group names appear only when restrictions exist and are switched on. A query that has groups
    // listed but its restrictions disabled is shown as visible for everybody.
    node->SetText(3, restrictions != nullptr && restrictions->RestrictionsEnabled()
                         ? restrictions->GetUserGroupNamesCommaSeparated()
                         : GetResourceText(kMsgVisibleForEverybody));
  }
}

void TGClass_DatabaseAction_QueryGroupRestrictionView::UpdateQuery(std::int32_t AObjectID, TGClass_GQQuery& AQuery) {
  // Uses the table name made in BeforeCreateUI, unlike DeleteQuery, which builds the name anew.
  // The memory table is not touched, so it still holds the former data until BeforeCreateUI reads
  // it again.
  StoreQueryData(FTableName_PRJDEFS, AObjectID, AQuery);
}

void TGClass_DatabaseAction_QueryGroupRestrictionView::DeleteQuery(std::int32_t AObjectID) {
  TGClass_Database* database = Database();
  if (database == nullptr) return;
  const std::string table = PrefixedSchemaTable(*database, "SYS_PRJDEFS");
  // Removes the database row only; the memory table, the tree node and the loaded query remain
  // until BeforeCreateUI and BuildList run again.
  Connection(*database).VDO_ExecuteSQL("Delete from " + table + " where OBJ_ID=:P1",
                                       {{"P1", static_cast<std::int64_t>(AObjectID)}});
}

// ---- TGClass_DatabaseAction_ConvertToULID ----

VARNIK_CLASS_DEFINE(TGClass_DatabaseAction_ConvertToULID, TGClass_DatabaseAction,
                    "TGClass_DatabaseAction_ConvertToULID")

std::string TGClass_DatabaseAction_ConvertToULID::GetUserClassName() const {
  return GetResourceText(kMsgTransferToCurrentFormat);
}

bool TGClass_DatabaseAction_ConvertToULID::GetExecuteEnabled() const {
  // False before BeforeCreateUI has read the projects, and when there are none. FExecuted is set
  // after a rolled-back run too, so one instance makes a single attempt.
  return !FProjectIDTranslator.empty() && !FExecuted;
}

void TGClass_DatabaseAction_ConvertToULID::BeforeCreateUI() {
  // The order matters: BuildStatements combines the projects from ReadProjects with the tables
  // from CollectTables, so both lists must be filled before it.
  ReadProjects();
  CollectTables();
  BuildStatements();
}

void TGClass_DatabaseAction_ConvertToULID::ReadProjects() {
  FProjectIDTranslator.clear();
  TGClass_Database* database = Database();
  if (database == nullptr || !ProjectManagerExists(*database)) return;
  const TVDOReadResult result =
      Connection(*database).VDO_ReadSQL("SELECT PRJ_ID, PRJ_NAME, VARNIKGUID FROM " + ProjectManagerTable(*database));
  for (const std::vector<TVDOValue>& row : result.Rows) {
    // The new ID is the row's position padded to six digits: the first project read gets "000000",
    // the thirteenth "000012". Each is therefore unique, but it may equal the old ID of another
    // project, which BuildStatements has to deal with.
    const auto index = static_cast<std::int32_t>(FProjectIDTranslator.size());
    FProjectIDTranslator.push_back({Text(row[0]), IntToStrZeroPad(index, 6), Text(row[1]), Text(row[2])});
  }
}

// Gathers the tables whose PRJ_ID is to change: those of the object types, then a fixed set, and
// last the project manager itself. A table missing from FTablesTODO would keep rows under project
// IDs that no longer exist.
void TGClass_DatabaseAction_ConvertToULID::CollectTables() {
  FTablesTODO.Clear();
  TGClass_Database* database = Database();
  if (database == nullptr) return;
  TVDOBASDatabase& connection = Connection(*database);
  const TVDO_ProviderType provider = connection.ProviderType();
  const std::string schema = SchemaOf(*database);
  // The test uses the prefixed name without the schema, while the entry in the list is the checked
  // name. With withSchema false, as for the DEF_ and HIS_ tables, the schema is passed as empty
  // text.
  const auto addIfExists = [&](std::string_view name, bool withSchema) {
    const std::string prefixed = VDO_GetPrefixTabName(name);
    if (connection.TableInDBExists(prefixed))
      FTablesTODO.Add(CheckedSchemaTable(provider, withSchema ? schema : std::string(), prefixed));
  };
  if (database->ObjectTypeDefinitions != nullptr) {
    const TGClass_ObjectTypes* types = database->ObjectTypeDefinitions->GetObjectTypes();
    // The loop condition also covers types being null, in which case only the fixed tables below
    // are collected.
    for (std::int32_t i = 0; types != nullptr && i < types->Count(); ++i) {
      const TGClass_ObjectType* type = types->ObjectType(i);
      if (type == nullptr) continue;
      for (TGClass_TableStructure* structure :
           database->ObjectTypeDefinitions->ObjectTypeDataStructures(type->Descriptor())) {
        const TGClass_TableDescription* description = structure->GetDescription();
        if (description == nullptr || !ConvertsTableType(description->Tab_Type())) continue;
        const std::string descriptor = description->Tab_Desc();
        addIfExists("LOC_" + descriptor, true);
        // Only table type 1 brings in the DEF_ and HIS_ companions of its LOC_ table; for other
        // types just the LOC_ table is looked for.
        if (description->Tab_Type() == 1) {
          addIfExists("DEF_" + descriptor, false);
          addIfExists("HIS_" + descriptor, false);
        }
      }
    }
  }
  // Goes in without the existence test, as RebuildINVIDs reads this table in any case.
  FTablesTODO.Add(PrefixedSchemaTable(*database, "LOC_LOCREG"));
  for (const char* name : {"LOC_FILREG", "ADC_ADCLINK", "ADC_ADCSTRUC", "SYS_PRJDEFS"}) addIfExists(name, true);
  if (ProjectManagerExists(*database)) FTablesTODO.Add(ProjectManagerTable(*database));
}

// Fills FRenumberings and FStatementsTODO side by side, one entry per table and project: 3
// projects and 10 tables give 30 steps, or 60 when temporary IDs are needed. Nothing is executed
// here.
void TGClass_DatabaseAction_ConvertToULID::BuildStatements() {
  FStatementsTODO.Clear();
  FRenumberings.clear();
  // A new ID equal to the old ID of a later project would move that project's rows together
  // with the earlier one's: then every project goes to a temporary ID first.
  bool collides = false;
  std::set<std::string> taken;
  // Only later projects are compared, since an earlier one has left its old ID by then. Say the
  // old IDs are read as "000001" and "000000": the first gets "000000", still held by the second,
  // so this collides. With "000001" and "A", the second gets "000001", already vacated, and the
  // direct way works.
  for (std::size_t i = 0; i < FProjectIDTranslator.size(); ++i) {
    taken.insert(FProjectIDTranslator[i].PRJ_ID);
    taken.insert(FProjectIDTranslator[i].NEW_ID);
    for (std::size_t j = i + 1; j < FProjectIDTranslator.size(); ++j)
      collides = collides || FProjectIDTranslator[i].NEW_ID == FProjectIDTranslator[j].PRJ_ID;
  }
  const auto add = [&](const std::string& from, const std::string& to) {
    for (int t = 0; t < FTablesTODO.Count(); ++t) {
      // Both lists must grow together, because RenumberProjects uses one index for both: it
      // executes the FRenumberings entry with bound values and shows the FStatementsTODO text as
      // progress.
      FRenumberings.push_back({FTablesTODO[t], from, to});
      FStatementsTODO.Add("UPDATE " + FTablesTODO[t] + " SET PRJ_ID = " + SqlTextLiteral(to) +
                          " Where PRJ_ID = " + SqlTextLiteral(from));
    }
  };
  if (!collides) {
    for (const TProjectItem& item : FProjectIDTranslator) add(item.PRJ_ID, item.NEW_ID);
    return;
  }
  std::vector<std::string> temporary;
  std::int32_t counter = 0;
  for (std::size_t i = 0; i < FProjectIDTranslator.size(); ++i) {
    std::string id;
    // Temporary IDs are also six characters long, such as "Z00000". Any that is an old or new
    // project ID is passed over, and the counter moves on at each try, so no two projects share
    // one.
    do id = "Z" + IntToStrZeroPad(counter++, 5);
    while (taken.count(id) != 0);
    temporary.push_back(id);
  }
  // All projects must have left their old IDs before the first takes its new one, hence two full
  // passes. For old IDs "000001" and "000000" the steps are: "000001" to "Z00000", "000000" to
  // "Z00001", "Z00000" to "000000", "Z00001" to "000001".
  for (std::size_t i = 0; i < FProjectIDTranslator.size(); ++i) add(FProjectIDTranslator[i].PRJ_ID, temporary[i]);
  for (std::size_t i = 0; i < FProjectIDTranslator.size(); ++i) add(temporary[i], FProjectIDTranslator[i].NEW_ID);
}

bool TGClass_DatabaseAction_ConvertToULID::HasMapDocuments() {
  TGClass_Database* database = Database();
  if (database == nullptr || !Connection(*database).TableInDBExists(VDO_GetPrefixTabName("ADC_ADCDATA"))) return false;
  // Only whether a row comes back counts here; ConvertMaps reads the maps themselves with the same
  // statement.
  return !Connection(*database).VDO_ReadSQL(MapsStatement(), {}, 1).Rows.empty();
}

std::string TGClass_DatabaseAction_ConvertToULID::MapsStatement() const {
  // Dereferences Database without a test, so callers have to make sure that there is one.
  const std::string documents = PrefixedSchemaTable(*Database(), "ADC_ADCDATA");
  return "SELECT " + documents + ".ADC_ID, " + documents + ".ADC_NAME FROM " + documents + " WHERE " + documents +
         ".ADC_TYPE = 'VGM'";
}

bool TGClass_DatabaseAction_ConvertToULID::ExecuteAction() {
  TGClass_Database* database = Database();
  if (database == nullptr) return false;
  // Maps keep project IDs in their layers: without the maps library they would point to
  // projects that no longer exist, so nothing is converted.
  if (MapProjectIDTranslator() == nullptr && HasMapDocuments()) throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
  FCommitted = RenumberProjects();
  FExecuted = true;
  // After a rollback the old project IDs are still valid, so groups and maps must not be
  // translated; AfterExecuteAction reports FFailureText.
  if (!FCommitted) return false;
  // The blobs still hold the old IDs at this point, and FProjectIDTranslator still knows them.
  // Both conversions run after the commit and are thus not part of the transaction.
  ConvertGroupsAndQueries();
  ConvertMaps();
  return false;
}

bool TGClass_DatabaseAction_ConvertToULID::RenumberProjects() {
  TVDOBASDatabase& connection = Connection(*Database());
  const auto count = static_cast<std::int32_t>(FRenumberings.size());
  ProgressBegin(count);
  FFailureText.clear();
  // Stands outside the try block: if the transaction can't be started, the exception goes to the
  // caller and no rollback is attempted.
  connection.VDO_BeginTransaction();
  try {
    for (std::int32_t i = 0; i < count; ++i) {
      const TRenumbering& step = FRenumberings[static_cast<std::size_t>(i)];
      connection.VDO_ExecuteSQL("UPDATE " + step.Table + " SET PRJ_ID = :P1 WHERE PRJ_ID = :P2",
                                {{"P1", step.ToID}, {"P2", step.FromID}});
      // Called inside the transaction, so a standard exception thrown by the progress handler
      // rolls the conversion back just as a failing statement does.
      Progress(i, count, FStatementsTODO[i]);
    }
    // Has to follow the last renumbering, as it derives each INVID from the PRJ_ID now in the
    // table, and precede the commit, so that IDs and INVIDs change together or not at all.
    RebuildINVIDs();
    connection.VDO_CommitTransaction();
    return true;
  } catch (const std::exception& error) {
    FFailureText = error.what();
    if (const auto* varnikError = dynamic_cast<const EVarnikError*>(&error); varnikError != nullptr) {
      // An EVarnikError may carry a list of errors; when the list isn't empty its text replaces
      // the plain what() text.
      if (varnikError->Errors().Count() > 0) FFailureText = varnikError->Errors().Text();
    }
    try {
      connection.VDO_RollbackTransaction();
    } catch (const std::exception&) {
      // The failing statement's text is the one the caller learns.
    }
    return false;
  }
}

// Makes each INVID of the registry agree with its renumbered project: the project ID, the location
// ID padded to four digits, then what is taken over from an old INVID longer than ten characters.
// Project "000002" and location 17 give "0000020017" as the first part.
void TGClass_DatabaseAction_ConvertToULID::RebuildINVIDs() {
  TVDOBASDatabase& connection = Connection(*Database());
  const std::string registry = PrefixedSchemaTable(*Database(), "LOC_LOCREG");
  const TVDOReadResult rows = connection.VDO_ReadSQL("SELECT PRJ_ID, LOCID, INVID FROM " + registry);
  for (const std::vector<TVDOValue>& row : rows.Rows) {
    const std::string projectID = Text(row[0]);
    const std::string oldINVID = Text(row[2]);
    const std::int32_t locationID = TextToIntOrZero(Text(row[1]));
    const std::string newINVID =
        projectID + IntToStrZeroPad(locationID, 4) + (CharLength(oldINVID) > 10 ? CharSubstr(oldINVID, 10) : "");
    // Rows that already agree cost no UPDATE, for instance those of a project whose new ID equals
    // its old one.
    if (newINVID == oldINVID) continue;
    // The old INVID belongs to the condition because several rows may share project and location;
    // without it they would all receive the INVID of one of them.
    connection.VDO_ExecuteSQL("UPDATE " + registry + " SET INVID = :P1 WHERE PRJ_ID = :P2 AND LOCID = :P3 AND INVID = :P4",
                              {{"P1", newINVID}, {"P2", projectID}, {"P3", row[1]}, {"P4", oldINVID}});
  }
}

void TGClass_DatabaseAction_ConvertToULID::ConvertGroupsAndQueries() {
  TGClass_Database* database = Database();
  if (!Connection(*database).TableInDBExists(VDO_GetPrefixTabName("SYS_PRJDEFS"))) return;
  const std::string definitions = PrefixedSchemaTable(*database, "SYS_PRJDEFS");
  const TVDOReadResult rows =
      Connection(*database).VDO_ReadSQL("SELECT PRJ_ID, OBJ_ID, OBJ_DESC, OBJ_NAME, OBJ_DATA FROM " + definitions);
  // Finds the new ID for an old one, ignoring ASCII case, or returns null for an unknown project.
  // The pointer leads into FProjectIDTranslator, which must not change while it is used.
  const auto newIDOf = [&](std::string_view AOldID) -> const std::string* {
    for (const TProjectItem& item : FProjectIDTranslator)
      if (SameTextAscii(item.PRJ_ID, AOldID)) return &item.NEW_ID;
    return nullptr;
  };
  const auto count = static_cast<std::int32_t>(rows.Rows.size());
  for (std::int32_t r = 0; r < count; ++r) {
    const std::vector<TVDOValue>& row = rows.Rows[static_cast<std::size_t>(r)];
    const std::string name = Text(row[3]);
    bool changed = false;
    // Rows of other kinds are not loaded; they only get the progress message that nothing was
    // modified.
    if (IsGroupDescriptor(Text(row[2]))) {
      std::unique_ptr<TGClass_GQQuery> query = LoadedQuery(row[4]);
      if (TGClass_GQResult* result = query->QueryResult()) {
        for (std::int32_t i = 0; result->Objects() != nullptr && i < result->Objects()->ObjectCount(); ++i) {
          TGClass_GQResultObject* object = result->Objects()->ObjectAt(i);
          // Each object is translated once, straight from old to new, so swapped IDs need no
          // temporary step here: with "000001" and "000000" changing places, no object is moved
          // twice.
          const std::string* newID = newIDOf(object->PRJID());
          if (newID == nullptr) continue;
          object->SetObjectIdent(*newID + IntToStrZeroPad(object->LocationID(), 4) + "???" + IntToStrZeroPad(0, 3));
          changed = true;
        }
        TG_Varnik* projects = result->Projects();
        for (std::int32_t i = 0; projects != nullptr && i < projects->Count(); ++i) {
          TG_Varnik* project = projects->CollectionItemClass(i);
          // Property 1 of a project entry is treated as its ID. An entry with an unknown ID stays
          // as it is and doesn't mark the query as changed.
          const std::string* newID = project != nullptr ? newIDOf(project->GetPVString(1)) : nullptr;
          if (newID == nullptr) continue;
          project->SetPVString(1, *newID);
          changed = true;
        }
      }
      // Written back only after a real change, so untouched groups keep their stored bytes.
      if (changed) StoreQueryData(definitions, static_cast<std::int32_t>(TextToIntOrZero(Text(row[1]))), *query);
    }
    Progress(r, count, GetResourceTextFmt(changed ? kMsgGroupProjectIDsModified : kMsgGroupNotModified, {name}));
  }
}

void TGClass_DatabaseAction_ConvertToULID::ConvertMaps() {
  TGClass_Database* database = Database();
  if (!Connection(*database).TableInDBExists(VDO_GetPrefixTabName("ADC_ADCDATA"))) return;
  const TVDOReadResult maps = Connection(*database).VDO_ReadSQL(MapsStatement());
  if (maps.Rows.empty()) return;
  IMapProjectIDTranslator* translator = MapProjectIDTranslator();
  if (translator == nullptr) throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
  TStringList translation;
  // Each line pairs old and new, for example "000001=000000". The translator gets the complete
  // list at once, so it can tell old IDs from new ones even where the two sets overlap.
  for (const TProjectItem& item : FProjectIDTranslator) translation.Add(item.PRJ_ID + "=" + item.NEW_ID);
  TDocumentStore store(*database);
  const auto count = static_cast<std::int32_t>(maps.Rows.size());
  for (std::int32_t r = 0; r < count; ++r) {
    const std::vector<TVDOValue>& row = maps.Rows[static_cast<std::size_t>(r)];
    const std::string name = Text(row[1]);
    std::unique_ptr<TGClass_DocumentItem> item = store.DOCUMENTS_ReadDocumentItem(TextToIntOrZero(Text(row[0])));
    bool changed = false;
    if (item != nullptr) {
      store.DOCUMENTS_ReadDocumentData(*item, true);
      TVarnikStream updated;
      // The document is stored only when the translator reports a change. A missing item or one
      // without data counts as unchanged, and the loop goes on with the next map.
      if (item->ADC_DATA() != nullptr && translator->ChangeMapProjectIDs(*item->ADC_DATA(), translation, updated)) {
        store.DOCUMENTS_UpdateDocumentData(*item, updated, LocalNowDateTime());
        changed = true;
      }
    }
    Progress(r, count, GetResourceTextFmt(changed ? kMsgMapProjectIDsAdapted : kMsgMapUnchanged, {name}));
  }
}

void TGClass_DatabaseAction_ConvertToULID::AfterExecuteAction() {
  // FCommitted alone decides the text: the success message speaks for the renumbering transaction,
  // otherwise the text kept by RenumberProjects is shown.
  FinishedMessage(FCommitted ? GetResourceText(kMsgDatabaseConverted) : FFailureText);
}

// Ties each class to its ID. SetupActions finds its action class through such an ID, so this has
// to run before it.
void ProvideDatabaseActionClasses() {
  ProvideVarnikClass(kDatabaseActionsClassID, TGClass_DatabaseActions::StaticVarnikClass());
  ProvideVarnikClass(kDatabaseActionClassID, TGClass_DatabaseAction::StaticVarnikClass());
  ProvideVarnikClass(kDatabaseAction_ADC_OptimizeClassID, TGClass_DatabaseAction_ADC_Optimize::StaticVarnikClass(),
                     {.ImageIndex = 25});
  ProvideVarnikClass(kDatabaseAction_QueryGroupRestrictionViewClassID,
                     TGClass_DatabaseAction_QueryGroupRestrictionView::StaticVarnikClass(), {.ImageIndex = 90});
  ProvideVarnikClass(kDatabaseAction_ConvertToULIDClassID, TGClass_DatabaseAction_ConvertToULID::StaticVarnikClass(),
                     {.ImageIndex = 25});
}

}  // namespace varnik
