// The database list node and its group nodes.
#include "objects/tree/DatabaseListNode.h"

#include <memory>

#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/ProjectNode.h"
#include "sql/BASDatabase.h"
#include "sql/DatabaseSettings.h"

namespace varnik {

namespace {


// Builds the tree below the list of configured databases and finds, opens and searches the
// database nodes in it. Expansion creates the group nodes first, then one node per visible
// database, under the group its settings name or directly under the list. Name look-up, project
// search, automatic opening and the open check walk the existing nodes, so a database not yet
// listed is not found by them. The nodes hold plain pointers to databases that come from the
// configured list. Opening is left to the database node, which connects when it is expanded.
std::string CredentialOrBlank(std::string_view AValue) { return AValue.empty() ? std::string(" ") : std::string(AValue); }

}  // namespace

VARNIK_CLASS_DEFINE(TVOMDB_DatabaseGroup, TVOM_Elementar, "TVOMDB_DatabaseGroup")
VARNIK_CLASS_DEFINE(TVOMDB_Databases, TVOM_Elementar, "TVOMDB_Databases")

std::string TVOMDB_Databases::GetUserClassName() const { return GetResourceText(kMsgDatabases); }

std::string TVOMDB_Databases::GetDetails() const {
  // The count comes from the configured list and not from the child nodes, so it includes
  // databases that the expansion skips as not visible. Without a list it is 0.
  const TGClass_Databases* databases = ConfiguredDatabases();
  const std::int32_t count = databases != nullptr ? databases->DatabaseCount() : 0;
  return std::to_string(count) + " " + GetResourceText(kMsgElements);
}

void TVOMDB_Databases::TreeViewUI_AddChildsOnExpand() {
  TGClass_Databases* databases = ConfiguredDatabases();
  if (databases == nullptr) return;
  databases->InitConfigDataBases();
  if (!TreeViewUI_HasConnection()) return;
  TGClass_VarnikConfig* config = VarnikConfig();
  // The groups must exist before the databases are placed. These are plain pointers, as the tree
  // owns the nodes.
  std::vector<TVOMDB_DatabaseGroup*> groups;
  if (config != nullptr)
    if (const auto list = config->SystemDatabasesGroups())
      for (int i = 0; i < list->Count(); ++i) {
        auto* group = AddChildNode<TVOMDB_DatabaseGroup>();
        group->GroupName = (*list)[i];
        // The node name comes from GroupName, so the refresh has to follow the assignment.
        group->TreeViewUI_RefreshNodeName();
        groups.push_back(group);
      }
  for (std::int32_t i = 0; i < databases->DatabaseCount(); ++i) {
    TGClass_Database* database = databases->Database(i);
    if (database == nullptr || !database->GetVOMVisible()) continue;
    // A database without a connection object, or whose group name equals no configured group,
    // stays directly under this node. The loop has no break, so of two groups with the same name
    // the last one wins.
    TVOMDB_DatabaseGroup* owner = nullptr;
    if (database->VDODatabase)
      for (TVOMDB_DatabaseGroup* group : groups)
        if (group->GroupName == database->VDODatabase->DatabaseSettings().VOMGroup()) owner = group;
    TVOM_Elementar* parent = owner != nullptr ? static_cast<TVOM_Elementar*>(owner) : this;
    auto node = TG_Varnik::CreateWithParent<TVOMDB_Database>(parent);
    node->FDatabase = database;
    node->FDatabaseGroup = owner;
    node->AllowPrjCreate = config == nullptr || config->AllowProjectCreateInDatabase(database->DatabaseName());
    parent->AddOwnedChildNode(std::move(node));
  }
  // The default database is looked up among the nodes just built, so this step has to come last.
  if (config != nullptr && config->ConfigDatabase() != nullptr && !config->ConfigDatabase()->IgnoreDefaultDatabase &&
      !config->ConfigDatabase()->DefaultDatabase.empty())
    if (TVOMDB_Database* node = FindDatabaseByName(config->ConfigDatabase()->DefaultDatabase))
      node->TreeViewUI_SelectNode();
}

// Looks at the direct children and one level into the groups. The result is a separate list, so
// callers may expand nodes while they walk it, but its pointers last only as long as the nodes.
std::vector<TVOMDB_Database*> TVOMDB_Databases::DatabaseNodes() const {
  std::vector<TVOMDB_Database*> nodes;
  for (TVOM_Elementar* child : ChildNodes()) {
    if (auto* database = dynamic_cast<TVOMDB_Database*>(child)) nodes.push_back(database);
    if (dynamic_cast<TVOMDB_DatabaseGroup*>(child) != nullptr)
      for (TVOM_Elementar* grouped : child->ChildNodes())
        if (auto* database = dynamic_cast<TVOMDB_Database*>(grouped)) nodes.push_back(database);
  }
  return nodes;
}

// A node that is returned has both a database and a connection object; COM_OpenDatabase
// dereferences them without a further check.
TVOMDB_Database* TVOMDB_Databases::FindDatabaseByName(std::string_view AName) const {
  for (TVOMDB_Database* node : DatabaseNodes())
    if (node->FDatabase != nullptr && node->FDatabase->VDODatabase && SameTextAscii(node->FDatabase->DatabaseName(), AName))
      return node;
  return nullptr;
}

// An unknown name gives null here, whereas COM_OpenDatabase raises an error for it.
TVOMDB_Database* TVOMDB_Databases::OpenDatabase(std::string_view AName) {
  TVOMDB_Database* node = FindDatabaseByName(AName);
  if (node != nullptr) node->ExpandNodeOrBuildChildren();
  return node;
}

// With ungrouped nodes A and C, a new database B stops the search at C and goes in before it. An
// equal name also stops the search, so the new node precedes its namesake. Groups and their
// members are passed over.
TVOMDB_Database* TVOMDB_Databases::AddNewDB(std::int32_t AIndex) {
  TGClass_Databases* databases = ConfiguredDatabases();
  TGClass_Database* database = databases != nullptr ? databases->Database(AIndex) : nullptr;
  if (database == nullptr) return nullptr;
  TVOMDB_Database* before = nullptr;
  for (TVOM_Elementar* child : ChildNodes())
    if (auto* node = dynamic_cast<TVOMDB_Database*>(child);
        node != nullptr && node->FDatabaseGroup == nullptr && node->FDatabase != nullptr &&
        CompareTextAscii(node->FDatabase->DatabaseName(), database->DatabaseName()) >= 0) {
      before = node;
      break;
    }
  auto node = TG_Varnik::CreateWithParent<TVOMDB_Database>(this);
  node->FDatabase = database;
  TVOMDB_Database* result = node.get();
  AddOwnedChildNode(std::move(node), before);
  return result;
}

void TVOMDB_Databases::CheckAutoOpenDatabases() {
  for (TVOMDB_Database* node : DatabaseNodes()) {
    if (node->FDatabase == nullptr || !node->FDatabase->VDODatabase) return;
    try {
      TVDOBASDatabase& connection = *node->FDatabase->VDODatabase;
      // An open connection is skipped before its parameters would be read again.
      if (connection.Connected()) continue;
      connection.VDO_GetIniParams(node->FDatabase->DatabaseName(), false);
      if (connection.DatabaseSettings().AutoOpen()) {
        node->ExpandNode();
        node->TreeViewUI_SelectNode();
      }
    } catch (const std::exception&) {
      // One database that fails to open must not keep the others closed.
    }
  }
}

TVOMDB_Database* TVOMDB_Databases::COM_OpenDatabase(std::string_view ADatabaseName, std::string_view AUserName,
                                                    std::string_view APassword) {
  TVOMDB_Database* node = FindDatabaseByName(ADatabaseName);
  if (node == nullptr) {
    SetCOMLastErrorCode(6);
    throw EVarnikError(kMsgDatabaseNameNotFound, GetResourceTextFmt(kMsgDatabaseNameNotFound, {std::string(ADatabaseName)}));
  }
  TGClass_DatabaseSettings& settings = node->FDatabase->VDODatabase->DatabaseSettings();
  settings.SetUserName(CredentialOrBlank(AUserName));
  settings.SetPassword(CredentialOrBlank(APassword));
  // Makes the node log in with the credentials set above instead of the stored ones, so it must be
  // set before the expansion. If the connection is already open, no login takes place.
  node->IgnoreWhere = true;
  try {
    node->ExpandNodeOrBuildChildren();
  } catch (...) {
    node->IgnoreWhere = false;
    throw;
  }
  node->IgnoreWhere = false;
  return node;
}

TVOMDB_Project* TVOMDB_Databases::SearchProjektKnoten(std::string_view APrjID) const {
  for (TVOMDB_Database* node : DatabaseNodes())
    if (TVOMDB_Project* project = node->SearchProjektKnoten(APrjID)) return project;
  return nullptr;
}

bool TVOMDB_Databases::HasOpenDatabase() const {
  for (TVOMDB_Database* node : DatabaseNodes())
    if (node->NodeIsOpen()) return true;
  return false;
}

void TVOMDB_Databases::GetMethodList() {
  TVOM_Elementar::GetMethodList();
  const TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr) return;
  if (config->ConfigDatabase() != nullptr && config->ConfigDatabase()->UserDatabases)
    AddIconMethod(CWT_DBConnectionCreate, 97, 7672, -1, 1084);
  if (config->ConfigSpecialFunctions() != nullptr && config->ConfigSpecialFunctions()->ObjectCompare)
    AddIconMethod(CWT_CompareVarnikObjects, 72, 6233);
}

// ProvideDatabaseNodeClasses calls this as well, so a caller of that function needs no separate
// call.
void ProvideDatabaseListNodeClasses() {
  ProvideVarnikClass(kTVOMDB_DatabasesClassID, TVOMDB_Databases::StaticVarnikClass());
  ProvideVarnikClass(kTVOMDB_DatabaseGroupClassID, TVOMDB_DatabaseGroup::StaticVarnikClass());
}

}  // namespace varnik
