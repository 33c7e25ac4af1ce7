// The SQL publication element: class declarations, display names, the choice of the statement
// and its preparation for raw-data requests.
#include "exchange/publications/SQLPublication.h"

#include "core/app/UsersAndGroups.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "core/util/ActingUser.h"
#include "core/util/LogSink.h"
#include "core/util/RequestCancel.h"
#include "exchange/publications/PublicationMethodUserConfig.h"
#include "exchange/publications/PublicationNode.h"
#include "exchange/publications/Publications.h"
#include "exchange/publications/SQLParams.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "query/ObjectIdRule.h"
#include "query/QueryHelper.h"
#include "query/SingleQuery.h"
#include "sql/BASDatabase.h"

namespace varnik {

// ---- Commands ----

VARNIK_CLASS_DEFINE(TGClass_SQLCommand, TG_Varnik, "TGClass_SQLCommand")

void TGClass_SQLCommand::InitProperties() {
  // ProviderType_Unknown is the type FindCommand falls back on, so a command whose type is never
  // set serves every engine that has no command of its own.
  if (InitProperty<TG_PropertyByte>(ProviderTypeIdent)) SetProviderType(ProviderType_Unknown);
  InitProperty<TG_PropertyString>(SQLIdent);
}

std::string TGClass_SQLCommand::GetUserClassName() const {
  return ProviderType() == ProviderType_Unknown ? GetResourceText(kMsgAllDatabases)
                                                : ProviderDisplayName(ProviderType());
}

// A repeated type is reported on the later command only, because each command compares itself with
// those before it. With types A, B, A at indexes 0, 1 and 2, the command at 2 meets the one at 0
// and fails, while the one at 0 has nothing before it and passes.
bool TGClass_SQLCommand::ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) {
  // A question about another object, or about a command outside a list, has nothing to compare and
  // counts as valid.
  if (object != this || !HasParent()) return true;
  const TG_Varnik& list = *ParentVarnik;
  const std::int32_t own = CollectionIndex();
  for (std::int32_t i = 0; i < own; ++i) {
    const auto* other = MemberAs<TGClass_SQLCommand>(list, i);
    if (other == nullptr || other->ProviderType() != ProviderType()) continue;
    validInfo.IsValid = false;
    validInfo.InvalidClass = this;
    validInfo.ErrorMessage = GetResourceText(kMsgSQLCommandTypeRepeated);
    return false;
  }
  return true;
}

VARNIK_CLASS_DEFINE(TGClass_SQLCommands, TG_Varnik, "TGClass_SQLCommands")

void TGClass_SQLCommands::InitProperties() { LoadClassCollection(TGClass_SQLCommand::StaticVarnikClass()); }

std::string TGClass_SQLCommands::GetUserClassName() const { return GetResourceText(kMsgSQLCommands); }

TGClass_SQLCommand* TGClass_SQLCommands::CommandAt(std::int32_t index) const {
  return MemberAs<TGClass_SQLCommand>(*this, index);
}

// Repeated types are not refused here. ClassIsValid reports the later one, and until that is
// resolved FindCommand answers with the first.
TGClass_SQLCommand* TGClass_SQLCommands::AddCommand(TVDO_ProviderType AProviderType, std::string_view ASQL) {
  auto* command =
      static_cast<TGClass_SQLCommand*>(AddClassToCollection(TGClass_SQLCommand::StaticVarnikClass()));
  command->SetProviderType(AProviderType);
  command->SetSQL(ASQL);
  return command;
}

// An exact match wins wherever it stands, so the loop cannot stop at the first command for all
// databases. In a list holding Unknown and then X, a search for X remembers index 0 but returns
// index 1; a search for Y runs to the end and returns index 0.
TGClass_SQLCommand* TGClass_SQLCommands::FindCommand(TVDO_ProviderType AProviderType) const {
  TGClass_SQLCommand* general = nullptr;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_SQLCommand* command = CommandAt(i);
    if (command == nullptr) continue;
    if (command->ProviderType() == AProviderType) return command;
    if (general == nullptr && command->ProviderType() == ProviderType_Unknown) general = command;
  }
  return general;
}

// ---- Statement ----

VARNIK_CLASS_DEFINE(TGClass_SQLExecute, TG_Varnik, "TGClass_SQLExecute")

void TGClass_SQLExecute::InitProperties() {
  InitProperty<TG_PropertyString>(DescriptionIdent);
  InitVarnikClass<TGClass_GQTables>(TableNamesIdent);
  InitVarnikClass<TGClass_SQLCommands>(SQLCommandsIdent);
  // Off by default: an error in a statement then ends the run, as ExecuteForNode passes it on.
  if (InitProperty<TG_PropertyByte>(IgnoreSQLErrorIdent)) SetIgnoreSQLError(false);
  InitVarnikClass<TGClass_SQLParamsDef>(SQLParamsDefIdent);
}

TGClass_GQTables* TGClass_SQLExecute::TableNames() const { return ChildAs<TGClass_GQTables>(*this, TableNamesIdent); }

TGClass_SQLCommands* TGClass_SQLExecute::SQLCommands() const {
  return ChildAs<TGClass_SQLCommands>(*this, SQLCommandsIdent);
}

TGClass_SQLParamsDef* TGClass_SQLExecute::SQLParamsDef() const {
  return ChildAs<TGClass_SQLParamsDef>(*this, SQLParamsDefIdent);
}

// ---- Web configuration ----

VARNIK_CLASS_DEFINE(TGClass_PublicationWebConfig, TG_Varnik, "TGClass_PublicationWebConfig")

void TGClass_PublicationWebConfig::InitProperties() { InitProperty<TG_PropertyString>(StyleDescriptionIdent); }

std::string TGClass_PublicationWebConfig::GetUserClassName() const { return GetResourceText(kMsgWebStyle); }

// ---- Element ----

VARNIK_CLASS_DEFINE(TGClass_PublicationElementSQLExecute, TGClass_PublicationElement,
                    "TGClass_PublicationElementSQLExecute")

void TGClass_PublicationElementSQLExecute::InitProperties() {
  // The base sets up its own items first; the items added below start at number 6.
  TGClass_PublicationElement::InitProperties();
  InitVarnikClass<TGClass_SQLExecute>(SQLExecuteIdent);
  // By default the statement runs once, for the node given to Execute and not for its children.
  if (InitProperty<TG_PropertyByte>(ProceedChildsIdent)) SetProceedChilds(false);
  // By default the statement is only executed and no rows are kept for the publication.
  if (InitProperty<TG_PropertyByte>(SelectDataIdent)) SetSelectData(false);
  InitVarnikClass<TGClass_UserRestrictions>(UserRestrictionsIdent);
  InitVarnikClass<TGClass_PublicationWebConfig>(WebConfigIdent);
}

std::string TGClass_PublicationElementSQLExecute::GetUserClassName() const {
  const std::string name = Name();
  return name.empty() ? GetResourceText(kMsgSQLCommand) : name;
}

// The result can be null, so callers test it before they reach for the commands, tables or
// parameters below it.
TGClass_SQLExecute* TGClass_PublicationElementSQLExecute::SQLExecute() const {
  return ChildAs<TGClass_SQLExecute>(*this, SQLExecuteIdent);
}

TGClass_UserRestrictions* TGClass_PublicationElementSQLExecute::UserRestrictions() const {
  return ChildAs<TGClass_UserRestrictions>(*this, UserRestrictionsIdent);
}

TGClass_PublicationWebConfig* TGClass_PublicationElementSQLExecute::GetWebConfig() const {
  return ChildAs<TGClass_PublicationWebConfig>(*this, WebConfigIdent);
}

// Without a restrictions object everyone is admitted. An empty name is not refused here but handed
// to the restrictions to judge, unlike in RunUserAllowed.
bool TGClass_PublicationElementSQLExecute::WebUserAllowed(std::string_view AUserName) const {
  const TGClass_UserRestrictions* restrictions = UserRestrictions();
  return restrictions == nullptr || restrictions->GetWebUserAllowed(AUserName);
}

std::string TGClass_PublicationElementSQLExecute::StyleDescription() const {
  const TGClass_PublicationWebConfig* webConfig = GetWebConfig();
  return webConfig != nullptr ? webConfig->StyleDescription() : std::string();
}

// Without a connection the engine counts as ProviderType_Unknown and the owner is empty, so only a
// command for all databases can be found.
std::string TGClass_PublicationElementSQLExecute::PrepareForWebExecute(TGClass_Database& ADatabase) const {
  const TVDOBASDatabase* connection = ADatabase.VDODatabase.get();
  return PrepareForWebExecute(connection != nullptr ? connection->ProviderType() : ProviderType_Unknown,
                              connection != nullptr ? connection->DBOwner() : std::string());
}

std::string TGClass_PublicationElementSQLExecute::PrepareForWebExecute(TVDO_ProviderType AProviderType,
                                                                       std::string_view ADBOwner) const {
  // A missing statement object, a missing command list and a missing command all end as a null
  // command and raise the same error. Execute treats the same case as nothing to do.
  const TGClass_SQLExecute* execute = SQLExecute();
  const TGClass_SQLCommands* commands = execute != nullptr ? execute->SQLCommands() : nullptr;
  const TGClass_SQLCommand* command = commands != nullptr ? commands->FindCommand(AProviderType) : nullptr;
  if (command == nullptr) throw EVarnikError::CreateResFmt(kMsgNoStatement, EC_Unknown, {GetUserClassName()});
  // A web request has no node: the table names and the text keep their ID placeholders.
  return SQLTextFor(*command, ADBOwner, {});
}

// The IDs go into the copy only. The element's own list keeps its placeholders, which the next
// node's run needs again.
void TGClass_PublicationElementSQLExecute::CopyParsedTableNames(TGClass_GQTables& Target,
                                                                const TParseIDs& AParseIDs) const {
  const TGClass_SQLExecute* execute = SQLExecute();
  const TGClass_GQTables* tables = execute != nullptr ? execute->TableNames() : nullptr;
  // Clearing comes before the null test, so an element without a table list leaves Target empty
  // and not with its former names.
  Target.Clear();
  if (tables == nullptr) return;
  Target.AssignClass(tables);
  // An empty std::function must not be called, as that throws std::bad_function_call; here it
  // means that the names stay as they are.
  if (!AParseIDs) return;
  for (std::int32_t i = 0; i < Target.Count(); ++i)
    if (TGClass_GQTable* table = Target.TableAt(i)) table->SetTableName(AParseIDs(table->TableName()));
}

std::string TGClass_PublicationElementSQLExecute::SQLTextFor(const TGClass_SQLCommand& ACommand,
                                                             std::string_view ADBOwner,
                                                             const TParseIDs& AParseIDs) const {
  // A scratch list for this one call, since the parsed names belong to a single node.
  auto tables = TG_Varnik::CreateRoot<TGClass_GQTables>();
  CopyParsedTableNames(*tables, AParseIDs);
  // The owner is put in first and the IDs are replaced afterwards, so the parser below goes over
  // the whole text, owner names included.
  const std::string text = tables->AddDBOwnerNames(ADBOwner, ACommand.SQL());
  return AParseIDs ? AParseIDs(text) : text;
}

// ---- Runs inside a publication ----

TSQLParamsDefs CollectSQLParamsDefs(const TGClass_Publication& APublication) {
  // The list holds pointers to the publication's own definitions, not copies, so it must not be
  // used after they are gone.
  TSQLParamsDefs defs;
  if (auto* own = dynamic_cast<TGClass_SQLParamsDef*>(APublication.SQLParamsDef())) defs.push_back(own);
  const TGClass_PublicationElements* elements = APublication.Elements();
  // The null test sits in the loop condition: a publication without elements simply adds nothing.
  for (std::int32_t i = 0; elements != nullptr && i < elements->Count(); ++i) {
    const auto* element = MemberAs<TGClass_PublicationElementSQLExecute>(*elements, i);
    // An inactive element contributes no definitions, even if its statement has some.
    const TGClass_SQLExecute* execute = element != nullptr && element->Active() ? element->SQLExecute() : nullptr;
    if (TGClass_SQLParamsDef* def = execute != nullptr ? execute->SQLParamsDef() : nullptr) defs.push_back(def);
  }
  return defs;
}

namespace {

// The user-configured method the element runs in; null while it is edited or on the web road.
TGClass_PublicationMethodUserConfig* RunningMethod(const TG_Varnik& AElement) {
  return dynamic_cast<TGClass_PublicationMethodUserConfig*>(
      AElement.GetParentClass(kPublicationMethodUserConfigClassID));
}

}  // namespace

// The function returned keeps the bare node pointer, so the node must outlive it. ExecuteForNode
// meets this by using the parser only within its own call.
TParseIDs StatementIDParser(const TPublicationNode* ANode) {
  // CopyParsedTableNames and SQLTextFor test for this empty function and then leave the
  // placeholders alone.
  if (ANode == nullptr) return {};
  // Both IDs are checked once, while the parser is being made, so a failing ID stops the work
  // before a text is parsed with it.
  CheckObjectIDChars(ANode->PRJ_ID());
  CheckObjectIDChars(ANode->INV_ID());
  return [ANode](std::string_view AText) { return TGClass_PublicationElement::ParseIDs(ANode, AText); };
}

bool TGClass_PublicationElementSQLExecute::RunUserAllowed() const {
  const TGClass_UserRestrictions* restrictions = UserRestrictions();
  // This answer comes before the login is read, so an unrestricted element can also run outside a
  // request.
  if (restrictions == nullptr || !restrictions->RestrictionsEnabled()) return true;
  const std::string login = RequestUserLogin();
  // An empty login is refused here, before the restrictions are asked.
  return !login.empty() && restrictions->GetWebUserAllowed(login);
}

void TGClass_PublicationElementSQLExecute::CheckRunUserAllowed() const {
  if (!RunUserAllowed())
    throw EVarnikError::CreateResFmt(kMsgPublicationElementNotFound, EC_WebService_Config_Error, {GetUserClassName()});
}

// True means the run may go on, including when there was nothing to execute; false comes only from
// a cancellation. The user is checked first, so one who is not admitted gets the error even if the
// engine has no statement.
bool TGClass_PublicationElementSQLExecute::Execute(TGClass_Database* Database, TPublicationNode* VOMClass) {
  CheckRunUserAllowed();
  const TGClass_SQLExecute* execute = SQLExecute();
  const TVDOBASDatabase* connection = Database != nullptr ? Database->VDODatabase.get() : nullptr;
  const TGClass_SQLCommands* commands = execute != nullptr ? execute->SQLCommands() : nullptr;
  // A command is looked up only with a connection. Once it is known to be non-null, Database and
  // its VDODatabase are too, and ExecuteForNode relies on that when it dereferences them.
  const TGClass_SQLCommand* command =
      commands != nullptr && connection != nullptr ? commands->FindCommand(connection->ProviderType()) : nullptr;
  if (command == nullptr) return true;
  // This single run also happens with a null node; the ID parser is then empty and placeholders
  // stay in the text.
  if (!ProceedChilds()) {
    ExecuteForNode(*Database, *command, VOMClass);
    return true;
  }
  const TGClass_PublicationMethodUserConfig* method = RunningMethod(*this);
  // A null node or one without children runs nothing and answers true.
  for (std::int32_t i = 0; VOMClass != nullptr && i < VOMClass->ChildCount(); ++i) {
    // Cancellation is looked at after each child, so the first is always started. If it comes
    // during the second of three, the third is not run and the answer is false; during the last it
    // still gives false.
    ExecuteForNode(*Database, *command, VOMClass->Child(i));
    // The run's own flag and the request's: another request's abort never stops this one.
    if ((method != nullptr && method->Cancel()) || RequestCancelled()) return false;
  }
  return true;
}

void TGClass_PublicationElementSQLExecute::ExecuteForNode(TGClass_Database& Database, const TGClass_SQLCommand& Command,
                                                          TPublicationNode* Node) {
  TGClass_PublicationMethodUserConfig* method = RunningMethod(*this);
  if (method == nullptr) return;
  // The block also covers ID parsing and parameter binding, so IgnoreSQLError applies to a
  // std::exception raised there as well as to the engine's errors.
  try {
    TVDOBASDatabase& connection = *Database.VDODatabase;
    const TParseIDs parseIDs = StatementIDParser(Node);
    // SQLTextFor builds its own list and drops it. This one is kept for MakeGoodTableStructureSQL,
    // which needs the names as they stand for this node.
    auto tables = TG_Varnik::CreateRoot<TGClass_GQTables>();
    CopyParsedTableNames(*tables, parseIDs);
    // Parameters are assigned to the finished text, after owner and IDs are in. The definitions
    // come from the whole publication, so a statement can use those of another active element.
    const TGClass_Publication* publication = method->PublicationConfig();
    const TBoundStatement statement =
        AssignSQLParams(SQLTextFor(Command, connection.DBOwner(), parseIDs),
                        publication != nullptr ? CollectSQLParamsDefs(*publication) : TSQLParamsDefs{});
    if (!SelectData()) {
      connection.VDO_ExecuteSQL(statement.SQL, statement.Params);
      return;
    }
    TGClass_Table& selected = *method->PrepareSelectData();
    // Having no columns yet marks the first read. With three children the first fills the table
    // directly and settles its structure, and the other two go through a separate part. If the
    // first fails before any columns exist and the error is dropped, the next child takes its
    // place.
    if (selected.GetFieldDefs()->Count() == 0) {
      connection.ReadUnstructuredTableData(statement.SQL, statement.Params, selected, {});
      method->GQQueryHelper()->MakeGoodTableStructureSQL(&Database, *tables, selected, {});
      return;
    }
    // Later reads take the first read's columns and are appended to it.
    auto part = TG_Varnik::CreateRoot<TGClass_Table>();
    // The structure is copied before the read, so the part arrives with the same columns as the
    // table it is appended to.
    part->TableStructure()->AssignClass(selected.TableStructure());
    connection.ReadUnstructuredTableData(statement.SQL, statement.Params, *part, {});
    selected.AppendTable(part.get(), false);
  } catch (const EAnswerAborted&) {
    // Handlers are tried in order, so this one must stay ahead of the general one, which with
    // IgnoreSQLError could log the abort and let the next child start.
    throw;  // the request has gone: no error to drop
  } catch (const std::exception& e) {
    const TGClass_SQLExecute* execute = SQLExecute();
    // A dropped error ends this node only: Execute goes on with the next child and can still
    // answer true. Otherwise the bare throw passes on the original exception with its type intact.
    if (execute == nullptr || !execute->IgnoreSQLError()) throw;
    LogWarning(ErrorListText(e, false));
  }
}

namespace {

// The numbers repeat the Ident enumerators of each class, so a change to one needs the same change
// in the other.
void RegisterPublicationAttributes() {
  RegisterVarnikAttributes(TGClass_SQLCommand::StaticVarnikClass(),
                           {{1, "ProviderType", "TG_PropertyByte"}, {2, "SQL", "TG_PropertyString"}});
  // The list declares no idents of its own; its member class is entered under 0.
  RegisterVarnikAttributes(TGClass_SQLCommands::StaticVarnikClass(), {{0, "SQLCommand", "TGClass_SQLCommand"}});
  RegisterVarnikAttributes(TGClass_SQLExecute::StaticVarnikClass(),
                           {{1, "Description", "TG_PropertyString"},
                            {2, "TableNames", "TGClass_GQTables"},
                            {3, "SQLCommands", "TGClass_SQLCommands"},
                            {4, "IgnoreSQLError", "TG_PropertyByte"},
                            {5, "SQLParamsDef", "TGClass_SQLParamsDef"}});
  RegisterVarnikAttributes(TGClass_PublicationWebConfig::StaticVarnikClass(),
                           {{1, "StyleDescription", "TG_PropertyString"}});
  // The numbering goes from 2 to 6 because SQLExecuteIdent starts at 6; 1 and 2 are the base
  // element's items.
  RegisterVarnikAttributes(TGClass_PublicationElementSQLExecute::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "Active", "TG_PropertyByte"},
                            {6, "SQLExecute", "TGClass_SQLExecute"},
                            {7, "ProceedChilds", "TG_PropertyByte"},
                            {8, "SelectData", "TG_PropertyByte"},
                            {9, "UserRestrictions", "TGClass_UserRestrictions"},
                            {10, "WebConfig", "TGClass_PublicationWebConfig"}});
}

}  // namespace

void ProvidePublicationClasses() {
  // Item 5 of the statement is the parameter definition: its class comes first.
  ProvideSQLParamClasses();
  ProvideVarnikClass(kSQLCommandClassID, TGClass_SQLCommand::StaticVarnikClass());
  ProvideVarnikClass(kSQLCommandsClassID, TGClass_SQLCommands::StaticVarnikClass());
  ProvideVarnikClass(kSQLExecuteClassID, TGClass_SQLExecute::StaticVarnikClass());
  ProvideVarnikClass(kPublicationElementSQLExecuteClassID, TGClass_PublicationElementSQLExecute::StaticVarnikClass());
  ProvideVarnikClass(kPublicationWebConfigClassID, TGClass_PublicationWebConfig::StaticVarnikClass());
  // The attributes are registered last, after every class provided above.
  RegisterPublicationAttributes();
}

}  // namespace varnik
