// The automation entry that selects a database, project, query, object or measuring-point node
// by the keys of an ini text.
#include <string>
#include <type_traits>

#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/IniFile.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "objects/tree/DatabaseListNode.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/MesPointNodes.h"
#include "objects/tree/ObjectNodes.h"
#include "objects/tree/ProjectNode.h"
#include "objects/tree/QueryNodes.h"

namespace varnik {

namespace {

// Turns an ini text into one selected tree node. COM_SelectObject reads the keys, finds or opens
// the database and resolves the project when the parent kind needs one. SelectBelow then goes from
// folder to query to object, expanding a folder or query before it searches below it, because the
// searches look at child nodes that already exist. The request travels in a TSelectRequest, and a
// target that cannot be found ends in an exception carrying its own message.
[[noreturn]] void NotFound(std::string_view AWhat) {
  throw EVarnikError(kMsgObjectNotFound, GetResourceTextFmt(kMsgObjectNotFound, {std::string(AWhat)}));
}

// The comparison is exact, case included, so the requested name must equal the caption the node
// shows now. A child of another class with the same caption is passed over.
template <class T>
T* DirectChildNamed(const TVOM_Elementar& ANode, std::string_view AName) {
  for (TVOM_Elementar* child : ANode.ChildNodes())
    if (auto* found = dynamic_cast<T*>(child); found != nullptr && found->GetUserClassName() == AName) return found;
  return nullptr;
}

template <class T>
T* FirstChild(const TVOM_Elementar& ANode) {
  for (TVOM_Elementar* child : ANode.ChildNodes())
    if (auto* found = dynamic_cast<T*>(child)) return found;
  return nullptr;
}

void Expand(TVOM_Elementar& ANode) { ANode.ExpandNodeOrBuildChildren(); }

// Selects the node, or points the open method windows to it when it is selected already.
TVOM_Elementar* Select(TVOM_Elementar& ANode, bool AExpand) {
  if (AExpand) Expand(ANode);
  if (ANode.TreeViewUI_NodeIsSelected())
    MethodWindowsStartOnNode(&ANode);
  else
    ANode.TreeViewUI_SelectNode();
  return &ANode;
}

struct TSelectRequest {
  std::string ParentNode;
  std::string Query;
  std::string ObjectID;
  std::string PrjID;
  // -1 means that no single object is asked for, which leaves 0 usable as a location ID.
  std::int32_t LocID = -1;
  bool Expand = true;
};

// The query step of objects or measuring points below the query node.
template <class TQuery>
TVOM_Elementar* QueryStep(TQuery& AQuery, const TSelectRequest& R) {
  if (R.LocID == -1) return Select(AQuery, R.Expand);
  // Needed even when R.Expand is false, since GetLocationNode searches the query's child nodes.
  // R.Expand then applies to the object found, not to the query.
  Expand(AQuery);
  TVOM_Elementar* node = nullptr;
  // The two query classes offer different lookups. The branch not taken is never instantiated, so
  // neither class needs the other's method. Measuring points are found by the whole ObjectID,
  // objects by project and location.
  if constexpr (std::is_same_v<TQuery, TVOMDB_MesQuery>) {
    node = AQuery.GetMesPointNode(R.ObjectID);
    if (node == nullptr) throw EVarnikError(kMsgMesPointIDNotFound, GetResourceTextFmt(kMsgMesPointIDNotFound, {R.ObjectID}));
  } else {
    // The cast gives the 16-bit form in which the object nodes keep their location ID.
    node = AQuery.GetLocationNode(R.PrjID, static_cast<std::int16_t>(R.LocID));
    if (node == nullptr) throw EVarnikError(kMsgObjectIDNotFound, GetResourceTextFmt(kMsgObjectIDNotFound, {R.LocID}));
  }
  return Select(*node, R.Expand);
}

// Objects (TFolder TVOMDB_Objects) or measuring points (TVOMDB_MesPoints) by "ParentNode".
template <class TFolder, class TQuery>
TVOM_Elementar* SelectBelow(TVOMDB_Database& ADatabase, TVOMDB_Project* AProject, const TSelectRequest& R) {
  constexpr bool points = std::is_same_v<TQuery, TVOMDB_MesQuery>;
  auto folderOf = [&](TVOM_Elementar& AParent) -> TFolder& {
    auto* folder = FirstChild<TFolder>(AParent);
    if (folder == nullptr) NotFound(GetResourceText(points ? 2379 : 2330));
    return *folder;
  };
  auto defaultQuery = [&](TFolder& AFolder) -> TQuery& {
    TQuery* query = nullptr;
    // Characters 10 to 12 of the ObjectID, counted from 0, choose the measuring-point query;
    // objects use the all-objects query.
    if constexpr (points)
      query = AFolder.GetDescMesQuery(CharSubstr(R.ObjectID, 10, 3));
    else
      query = AFolder.GetDescLocQuery({});
    if (query == nullptr) NotFound(points ? CharSubstr(R.ObjectID, 10, 3) : GetResourceText(kMsgAllObjects));
    return *query;
  };
  auto named = [&](TVOM_Elementar& AParent) -> TQuery& {
    auto* query = DirectChildNamed<TQuery>(AParent, R.Query);
    if (query == nullptr) NotFound(R.Query);
    return *query;
  };
  if (SameTextAscii(R.ParentNode, "Project")) {
    if (R.Query.empty()) {
      TFolder& folder = folderOf(*AProject);
      if (R.LocID == -1) return Select(folder, R.Expand);
      Expand(folder);
      TQuery& query = defaultQuery(folder);
      Expand(query);
      return QueryStep(query, R);
    }
    // "Project" looks for the query directly below the project node, whereas "ProjectQueries"
    // looks inside the folder.
    TQuery& query = named(*AProject);
    if (R.LocID == -1) return Select(query, false);
    return QueryStep(query, R);
  }
  if (SameTextAscii(R.ParentNode, "ProjectQueries")) {
    TFolder& folder = folderOf(*AProject);
    Expand(folder);
    return QueryStep(R.Query.empty() ? defaultQuery(folder) : named(folder), R);
  }
  if (SameTextAscii(R.ParentNode, "Database")) {
    // Without a query name the folder itself is the target, even if the request holds a location
    // ID.
    if (R.Query.empty()) {
      TFolder& folder = folderOf(ADatabase);
      if (R.Expand) Expand(folder);
      return Select(folder, false);
    }
    return QueryStep(named(ADatabase), R);
  }
  if (SameTextAscii(R.ParentNode, "DatabaseQueries")) {
    TFolder& folder = folderOf(ADatabase);
    if (R.Query.empty()) return Select(folder, R.Expand);
    Expand(folder);
    return QueryStep(named(folder), R);
  }
  // NotFound is declared noreturn, so no return value is needed after it.
  NotFound(R.ParentNode);
}

}  // namespace

// ObjectType 0 selects a database or project, 1 goes through the object queries, 2 through the
// measuring-point queries. Missing keys fall back to empty text, type 0 and expansion on.
TVOM_Elementar* TVOMDB_Databases::COM_SelectObject(std::string_view AParams) {
  TMemIniFile ini;
  TStringList lines;
  lines.SetText(AParams);
  ini.SetStrings(lines);
  const std::string database = ini.ReadString("Params", "Database", "");
  const std::int32_t objectType = ini.ReadInteger("Params", "ObjectType", 0);
  TSelectRequest R;
  R.ParentNode = ini.ReadString("Params", "ParentNode", "");
  R.Query = ini.ReadString("Params", "Query", "");
  R.ObjectID = ini.ReadString("Params", "ObjectID", "");
  R.Expand = SameTextAscii(ini.ReadString("Params", "Expand", "true"), "true");
  // This path just looks the name up, without credentials, and answers an unknown database with
  // null instead of an exception.
  if (objectType == 0 && !R.Expand) {
    TVOMDB_Database* node = FindDatabaseByName(database);
    return node != nullptr ? Select(*node, false) : nullptr;
  }
  TVOMDB_Database* node = COM_OpenDatabase(database, ini.ReadString("Params", "Username", ""),
                                           ini.ReadString("Params", "Password", ""));
  // The ObjectID is cut by position: "ABC1230042GWM01" gives project "ABC123", location 42 and,
  // for measuring points, the query descriptor "GWM".
  R.PrjID = CharSubstr(R.ObjectID, 0, 6);
  // The length test catches short IDs whose rest still parses: "ABC12312" would otherwise pass as
  // location 12.
  if (!TryParseInt32(CharSubstr(R.ObjectID, 6, 4), R.LocID) || CharLength(R.ObjectID) < 10) R.LocID = -1;
  TVOMDB_Project* project = nullptr;
  // For other parents project stays null, and SelectBelow does not touch it in those branches.
  if (SameTextAscii(R.ParentNode, "Project") || SameTextAscii(R.ParentNode, "ProjectQueries")) {
    try {
      project = node->ProjektNeeded(R.PrjID);
    } catch (...) {
      SetCOMLastErrorCode(6);
      throw;
    }
  }
  // Handled before the try block, so a failure here does not set error code 7.
  if (objectType == 0) {
    if (SameTextAscii(R.ParentNode, "Database")) return Select(*node, false);
    if (SameTextAscii(R.ParentNode, "Project")) return Select(*project, false);
    NotFound(R.ParentNode);
  }
  try {
    if (objectType == 1) return SelectBelow<TVOMDB_Objects, TVOMDB_ObjectQuery>(*node, project, R);
    if (objectType == 2) return SelectBelow<TVOMDB_MesPoints, TVOMDB_MesQuery>(*node, project, R);
    NotFound(std::to_string(objectType));
  } catch (...) {
    SetCOMLastErrorCode(7);
    throw;
  }
}

}  // namespace varnik
