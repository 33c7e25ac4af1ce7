// The database node's extended object nodes (objects, measuring points or documents named from
// outside) and the method call from URL parameters that fills them.
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/DatabaseMeasurementDescription.h"
#include "catalogues/measurements/InvestigationTypes.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/MethodRestrictions.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/ActingUser.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegistrySettings.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DatabaseProjects.h"
#include "database/model/DocumentStore.h"
#include "model/documents/DocumentItem.h"
#include "model/documents/DocumentStructure.h"
#include "core/text/NumberText.h"
#include "core/text/ConvertError.h"
#include "model/tables/Invid.h"
#include "objects/records/DBDataObject.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/MesPointNodes.h"
#include "objects/tree/ObjectNodes.h"
#include "objects/tree/QueryNodes.h"
#include "query/ObjectIdRule.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// Turns ID lists handed in from outside into nodes below the database node.
// CallVarnikMethodFromURLParams parses the parameter text, lets PrepareExtendedObjectNodes build
// the selection branch and passes the IDs to AddExtendedObjectNodes, which does nothing while that
// branch is missing. Several IDs go into a group of their own, a single one into a fixed group.
// Object and measuring-point groups are query definitions held in memory whose results are filled
// by hand, while document groups hold their elements directly as child nodes.
constexpr std::int32_t kRuntimeGroupImage = 239;
constexpr TMethodIdent kPluginCallMethod = static_cast<TMethodIdent>(14);

// Looks at direct children only and takes the first match in child order, or null. The
// dynamic_cast also accepts classes derived from T.
template <class T>
T* FirstChildOf(const TVOM_Elementar& ANode) {
  for (TVOM_Elementar* child : ANode.ChildNodes())
    if (auto* found = dynamic_cast<T*>(child)) return found;
  return nullptr;
}

// The ID of a line: the text before its first "=".
std::string LineID(std::string_view ALine) {
  // A line without "=" counts as an ID as a whole. One that starts with "=" gives an empty ID,
  // which AddExtendedObjectNodes skips.
  const std::size_t equals = ALine.find('=');
  return Trim(equals == std::string_view::npos ? ALine : ALine.substr(0, equals));
}

// The first display name the object records give for the object or measuring point.
std::string DisplayName(TGClass_Database& ADatabase, const TGClass_Invid& AInvid, bool AMesPoint) {
  TStringList invids;
  TStringList names;
  // This value stays in force when there is no measurement description or it has no investigation
  // types; otherwise the type of the point decides.
  TMesPointRegType regType = static_cast<TMesPointRegType>(1);
  if (AMesPoint) {
    invids.Add(AInvid.Invid());
    if (const TGClass_MeasurementDescription* description = DatabaseMeasurementDescription(ADatabase))
      if (const TGClass_MeasurementInvTypes* types = description->GetInvTypes()) regType = types->GetRegType(AInvid.InvTyp());
  }
  auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  records->OBJECT_ReadMesPointNames(ADatabase, AInvid.PrjId(), static_cast<std::uint32_t>(AInvid.Locid()), regType, 0,
                                    invids, names, mponlt_dictionary);
  // A line is the INVID, the name and further columns, separated by tabs.
  if (names.Count() == 0) return {};
  // Only the first line counts. For "A\tWell 3\tx" start is 1 and end is 8, so 6 characters from
  // position 2 are taken: "Well 3". Without a second tab the rest of the line is the name, without
  // any tab the whole line.
  const std::string& line = names[0];
  const std::size_t start = line.find('\t');
  if (start == std::string::npos) return line;
  const std::size_t end = line.find('\t', start + 1);
  return line.substr(start + 1, end == std::string::npos ? std::string::npos : end - start - 1);
}

// Adds the object or measuring point to the group's result unless it is there; true when added.
bool AddToResult(TGClass_Database& ADatabase, TGClass_GQQuery& AQuery, const TGClass_Invid& AInvid, bool AMesPoint) {
  // The query must already have a result, as it is used here without a test. Both callers get the
  // query from ExecutedObjectQueryNeeded for that reason.
  TGClass_GQResult* result = AQuery.QueryResult();
  TGClass_GQResultObjects* objects = result->Objects();
  // Points are compared by their full INVID, objects by project and location. The test comes
  // before the name is read, so an ID that is already there costs no record access.
  if (AMesPoint ? objects->FindMesPointObject(AInvid.Invid()) != nullptr
                : objects->FindLocationObject(AInvid.PrjId(), AInvid.Locid()) != nullptr)
    return false;
  TGClass_DatabaseProject* project = ADatabase.PROJECT_Needed(AInvid.PrjId());
  const std::string name = DisplayName(ADatabase, AInvid, AMesPoint);
  // The result keeps its own list of projects, from which TVOMDB_MesPoint::GetProjectParams later
  // reads. An object whose project or parameters are missing is still added, just without a
  // project entry.
  if (project != nullptr && project->ProjectParams() != nullptr) result->CheckAddProject(*project->ProjectParams());
  if (AMesPoint)
    objects->AddMesPointObject(AInvid.Invid(), name);
  else
    objects->AddLocationObject(AInvid.PrjId(), AInvid.Locid(), name);
  return true;
}

// The documents of the listed IDs as elements of the group; the element of the first ID.
TVOMDB_ObjectsSelectionDocElement* FillDocumentGroup(TGClass_Database& ADatabase, TVOMDB_ObjectsSelectionDoc& AGroup,
                                                     const TStringList& AIDs) {
  auto items = TG_Varnik::CreateRoot<TGClass_DocumentItems>();
  TDocumentStore(ADatabase).DOCUMENTS_ReadDocumentItems(AIDs, *items);
  TVOMDB_ObjectsSelectionDocElement* first = nullptr;
  // The ID is compared as a number with the items read. If the store returns no item for it, the
  // function returns null and the caller selects nothing.
  const std::int32_t firstID = AIDs.Count() > 0 ? TextToIntOrZero(AIDs[0]) : 0;
  for (std::int32_t i = 0; i < items->Count(); ++i) {
    const TGClass_DocumentItem* item = items->Item(i);
    if (item == nullptr) continue;
    // Documents already in the group keep their element, so asking for the same ID again adds no
    // second node but can still return the existing one.
    TVOMDB_ObjectsSelectionDocElement* element = AGroup.HasADCID(item->ADC_ID());
    if (element == nullptr) {
      element = AGroup.AddChildNode<TVOMDB_ObjectsSelectionDocElement>();
      // The element gets an item object of its own, filled from the one read, because the local
      // list goes away when this function ends. The name is refreshed last, once the item is in
      // place.
      element->ADCObject = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
      element->ADCObject->AssignClass(item);
      element->TreeViewUI_RefreshNodeName();
    }
    if (first == nullptr && item->ADC_ID() == firstID) first = element;
  }
  return first;
}

void SelectOrPoint(TVOM_Elementar& ANode) {
  if (ANode.TreeViewUI_NodeIsSelected())
    MethodWindowsStartOnNode(&ANode);
  else
    ANode.TreeViewUI_SelectNode();
}

}  // namespace

// The new item lives in the DatabaseQueries collection, which is created on first use. Callers
// receive a plain pointer to it.
TGClass_PrjDefItem* TVOMDB_Database::AddDBExtObjGroup(TGClass_Database& ADatabase, TGQ_QueryResultType AResultType,
                                                      std::string_view AGroupName) {
  if (!ADatabase.DatabaseQueries) ADatabase.DatabaseQueries = TG_Varnik::CreateRoot<TGClass_PrjDefItems>();
  const std::string name = AGroupName.empty() ? GetResourceText(2350) : std::string(AGroupName);
  auto query = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  query->SetQueryName(name);
  query->SetQueryResultType(AResultType);
  query->SetQueryExecuteType(gqqet_group);
  query->SetQueryType(gqgqt_ExtObj);
  // In memory only: never written to the database.
  auto* item = static_cast<TGClass_PrjDefItem*>(
      ADatabase.DatabaseQueries->AddClassToCollection(TGClass_PrjDefItem::StaticVarnikClass()));
  // With -1, TVOMDB_MesQuery::GetMethodList does not enter its branch with the build, duplicate
  // and delete icons for groups.
  item->SetObj_Ident(-1);
  item->SetObj_Desc(AResultType == gqqrt_mes ? "MESEXGRP" : "LOCEXGRP");
  item->SetObj_Name(name);
  item->InitializeQuery(query.get());
  return item;
}

// Returns null without a database, so callers have to test the result. The definition is created
// first because the node is built on it.
TVOMDB_ObjectQuery* TVOMDB_Database::AddRuntimeLocGroup(TVOM_Elementar& AParent, std::string_view AName,
                                                        std::int32_t AImage) {
  if (FDatabase == nullptr) return nullptr;
  return AParent.AddLocQueryKnoten(AddDBExtObjGroup(*FDatabase, gqqrt_loc, AName), AImage);
}

TVOMDB_MesQuery* TVOMDB_Database::AddRuntimeMesGroup(TVOM_Elementar& AParent, std::string_view AName,
                                                     std::int32_t AImage) {
  if (FDatabase == nullptr) return nullptr;
  return AParent.AddMesQueryKnoten(AddDBExtObjGroup(*FDatabase, gqqrt_mes, AName), AImage);
}

// Unlike the two functions above, this needs neither a query definition nor a database, as the
// documents become child nodes of the group.
TVOMDB_ObjectsSelectionDoc* TVOMDB_Database::AddRuntimeAdcGroup(TVOM_Elementar& AParent, std::string_view AName) {
  auto* node = AParent.AddChildNode<TVOMDB_ObjectsSelectionDoc>();
  node->VOMName = AName.empty() ? GetResourceText(2857) : std::string(AName);
  node->TreeViewUI_RefreshNodeName();
  return node;
}

// The selection node serves as the marker that the branch exists, so repeated calls change
// nothing. The single branch gets its three fixed groups at once, while the group branch stays
// empty until AddExtendedObjectNodes fills it.
void TVOMDB_Database::PrepareExtendedObjectNodes() {
  if (FirstChildOf<TVOMDB_ObjectsSelection>(*this) != nullptr) return;
  auto* selection = AddChildNode<TVOMDB_ObjectsSelection>();
  auto* single = selection->AddChildNode<TVOMDB_ObjectsSelectionSingle>();
  AddRuntimeLocGroup(*single, GetResourceText(2330), 126);
  AddRuntimeMesGroup(*single, GetResourceText(2379), 158);
  AddRuntimeAdcGroup(*single, GetResourceText(2857));
  selection->AddChildNode<TVOMDB_ObjectsSelectionGroup>();
}

// The IDs are all read and checked before the first node is touched, so one refused ID throws and
// leaves the tree as it was. After that the number of IDs and the options choose between the group
// branch and the single branch.
void TVOMDB_Database::AddExtendedObjectNodes(std::string_view AIDList, TVarnikExtNode ANodeKind,
                                             std::string_view AGroupName, TExtendedObjectNodesOptions AOptions) {
  auto* selection = FirstChildOf<TVOMDB_ObjectsSelection>(*this);
  if (AIDList.empty() || selection == nullptr || FDatabase == nullptr) return;
  TStringList lines;
  lines.SetText(AIDList);
  std::vector<std::string> ids;
  for (std::int32_t i = 0; i < lines.Count(); ++i) {
    // Document lines are kept whole, so "12=Plan" is refused as a number below, while for the
    // other kinds the text from "=" on is dropped.
    const std::string id = ANodeKind == gen_ADC ? Trim(lines[i]) : LineID(lines[i]);
    if (id.empty()) continue;
    // IDs from outside are checked before any look-up.
    if (ANodeKind == gen_ADC) {
      std::int32_t number = 0;
      if (!TryParseInt32(id, number))
        throw EVarnikError(kMsgInvalidObjectID, GetResourceTextFmt(kMsgInvalidObjectID, {id}));
    } else if (ANodeKind != gen_None) {
      // IDs of kind gen_None pass without a check, but they are not used: both branches below
      // return at their test of the kind before any look-up.
      CheckSafeObjectID(id);
    }
    ids.push_back(id);
  }
  if (ids.empty()) return;
  TStringList idList;
  for (const std::string& id : ids) idList.Add(id);
  const bool points = ANodeKind == gen_Mes;
  const bool selectNode = !AOptions.Contains(teon_noTreeSelection);
  // Lines are counted, not distinct IDs: "A\nA" gives two entries and so a group, in which
  // AddToResult then keeps one object. teon_NoSingleObjects sends even one ID here.
  if (ids.size() > 1 || AOptions.Contains(teon_NoSingleObjects)) {
    auto* groups = FirstChildOf<TVOMDB_ObjectsSelectionGroup>(*selection);
    if (groups == nullptr) return;
    if (ANodeKind == gen_ADC) {
      // Tested before the group is created, so that no empty group is left in the tree when
      // documents cannot be used.
      if (!TDocumentStore(*FDatabase).DOCUMENTS_CanUse()) return;
      TVOMDB_ObjectsSelectionDoc* group = AddRuntimeAdcGroup(*groups, AGroupName);
      FillDocumentGroup(*FDatabase, *group, idList);
      group->ExpandNode();
      if (selectNode) group->TreeViewUI_SelectNode();
      return;
    }
    if (ANodeKind != gen_Object && ANodeKind != gen_Mes) return;
    TVOM_Elementar* group = nullptr;
    // The search runs below the whole selection node, which also holds the fixed groups of the
    // single branch. Both the node class and the exact name have to match; otherwise a new group
    // is made.
    if (AOptions.Contains(teon_UseExistingGroup))
      group = selection->FindInSubtree([&](TVOM_Elementar& node) {
        const bool kind = points ? dynamic_cast<TVOMDB_MesQuery*>(&node) != nullptr
                                 : dynamic_cast<TVOMDB_ObjectQuery*>(&node) != nullptr;
        return kind && node.GetUserClassName() == AGroupName;
      });
    if (group == nullptr)
      group = points ? static_cast<TVOM_Elementar*>(AddRuntimeMesGroup(*groups, AGroupName, kRuntimeGroupImage))
                     : AddRuntimeLocGroup(*groups, AGroupName, kRuntimeGroupImage);
    TGClass_GQQuery* query = group != nullptr ? group->ExecutedObjectQueryNeeded() : nullptr;
    if (query == nullptr) return;
    // The return value is ignored because duplicates are simply skipped. The group is refreshed
    // once after the loop and not for each ID.
    for (const std::string& id : ids) {
      auto invid = TG_Varnik::CreateRoot<TGClass_Invid>();
      invid->SetInvid(id);
      AddToResult(*FDatabase, *query, *invid, points);
    }
    group->Refresh(true, false);
    if (selectNode) group->TreeViewUI_SelectNode();
    return;
  }
  // The fixed groups made by PrepareExtendedObjectNodes are used here, so single IDs from
  // successive calls collect in the same group.
  auto* single = FirstChildOf<TVOMDB_ObjectsSelectionSingle>(*selection);
  if (single == nullptr) return;
  if (ANodeKind == gen_ADC) {
    if (!TDocumentStore(*FDatabase).DOCUMENTS_CanUse()) return;
    auto* group = FirstChildOf<TVOMDB_ObjectsSelectionDoc>(*single);
    TVOMDB_ObjectsSelectionDocElement* element = group != nullptr ? FillDocumentGroup(*FDatabase, *group, idList) : nullptr;
    if (element != nullptr && selectNode) SelectOrPoint(*element);
    return;
  }
  if (ANodeKind != gen_Object && ANodeKind != gen_Mes) return;
  // The cast gives both branches of the conditional a common pointer type, as the two node classes
  // are not convertible to each other.
  TVOM_Elementar* group = points ? static_cast<TVOM_Elementar*>(FirstChildOf<TVOMDB_MesQuery>(*single))
                                 : FirstChildOf<TVOMDB_ObjectQuery>(*single);
  TGClass_GQQuery* query = group != nullptr ? group->ExecutedObjectQueryNeeded() : nullptr;
  if (query == nullptr) return;
  auto invid = TG_Varnik::CreateRoot<TGClass_Invid>();
  invid->SetInvid(ids.front());
  // An ID that is already in the result changes nothing, so the refresh is skipped and the
  // existing nodes stay.
  if (AddToResult(*FDatabase, *query, *invid, points)) {
    group->TreeViewUI_SelectNode();
    group->Refresh(true, false);
  }
  if (!selectNode) return;
  // The look-up below searches child nodes, so a group that has none yet is asked to expand first.
  // The allow flag is only there to satisfy the signature and is not read.
  if (group->Count() == 0) {
    bool allow = false;
    group->ExpandingEvent(allow);
  }
  // The static_casts hold because the group was found above by the same class that the points flag
  // stands for. A null result means that no node carries the ID, and the selection stays as it is.
  TVOM_Elementar* node = points ? static_cast<TVOM_Elementar*>(static_cast<TVOMDB_MesQuery*>(group)->GetMesPointNode(invid->Invid()))
                                : static_cast<TVOMDB_ObjectQuery*>(group)->GetLocationNode(
                                      invid->PrjId(), static_cast<std::int16_t>(invid->Locid()));
  if (node != nullptr) SelectOrPoint(*node);
}

namespace {

// The value of an entry name=value, names ignoring case; std::nullopt when missing.
struct TURLParams {
  std::vector<std::pair<std::string, std::string>> Entries;
  // Returns the first entry of that name if it occurs more than once. A missing name gives a null
  // pointer, a name without "=" a pointer to an empty string. The pointer refers into Entries and
  // is valid only as long as they are unchanged.
  const std::string* Value(std::string_view AName) const {
    for (const auto& [name, value] : Entries)
      if (SameTextAscii(name, AName)) return &value;
    return nullptr;
  }
};

// Only "%20" is decoded; other percent sequences stay as they are. "ObjectID=A%20B&MethodID=14"
// gives the entries ObjectID with "A B" and MethodID with "14".
TURLParams ReadURLParams(std::string_view AText) {
  TURLParams params;
  const std::string text = ReplaceAll(AText, "%20", " ");
  std::size_t start = 0;
  while (start <= text.size()) {
    // The min replaces npos by the text length. Otherwise end + 1 would wrap round to 0 and the
    // loop would start again without end.
    const std::size_t end = std::min(text.find('&', start), text.size());
    const std::string entry = Trim(std::string_view(text).substr(start, end - start));
    if (!entry.empty()) {
      // Split at the first "=" only, so a value may contain more of them: "MethodParams=a=b" has
      // the value "a=b".
      const std::size_t equals = entry.find('=');
      if (equals == std::string::npos)
        params.Entries.emplace_back(entry, std::string());
      else
        params.Entries.emplace_back(Trim(entry.substr(0, equals)), entry.substr(equals + 1));
    }
    start = end + 1;
  }
  return params;
}

// Method 14's parameter parts as the plugin call's lines, each ending with CR LF.
std::string PluginCallText(std::string_view AParams) {
  // "Export: a :b" becomes Plugin=Export, Param1=a and Param2=b. Empty parts are dropped before
  // the numbering, so "Export::b" gives Param1=b.
  std::vector<std::string> parts;
  std::size_t start = 0;
  while (start <= AParams.size()) {
    const std::size_t end = std::min(AParams.find(':', start), AParams.size());
    const std::string part = Trim(AParams.substr(start, end - start));
    if (!part.empty()) parts.push_back(part);
    start = end + 1;
  }
  // Text that is empty or has nothing but colons and blanks is passed on unchanged, without the
  // section headers.
  if (parts.empty()) return std::string(AParams);
  std::string text = "[Params]\r\nPlugin=" + parts.front() + "\r\n[PluginParams]\r\n";
  for (std::size_t i = 1; i < parts.size(); ++i) text += "Param" + std::to_string(i) + "=" + parts[i] + "\r\n";
  return text;
}

}  // namespace

// The nodes are added before the method is looked at, so they stay even if the method is missing
// or refused. A MethodID that is not an integer throws to the caller, while a method that may not
// be called only leads to a log entry.
void TVOMDB_Database::CallVarnikMethodFromURLParams(std::string_view AParams) {
  const TURLParams params = ReadURLParams(AParams);
  PrepareExtendedObjectNodes();
  const std::string groupName = GetResourceText(4867);
  const std::string* objectIDs = params.Value("ObjectID");
  const std::string objectID = objectIDs != nullptr ? *objectIDs : std::string();
  // Only a list of several IDs builds a named group, so only then is the earlier object group of
  // that name removed. Without this step each call would add another one.
  if (objectID.find(':') != std::string::npos)
    if (TVOM_Elementar* old = FindInSubtree([&](TVOM_Elementar& node) {
          return dynamic_cast<TVOMDB_ObjectQuery*>(&node) != nullptr && node.GetUserClassName() == groupName;
        }))
      old->ParentKnoten()->RemoveChildNode(old);
  const std::string* typeText = params.Value("ObjectType");
  TVarnikExtNode kind = gen_None;
  // A missing ObjectType counts as 0 and so means objects. Numbers without a case, such as 2, give
  // gen_None, for which no node is added.
  switch (typeText != nullptr ? TextToIntOrZero(*typeText) : 0) {
    case 0: kind = gen_Object; break;
    case 1: kind = gen_Mes; break;
    case 3: kind = gen_ADC; break;
    default: kind = gen_None; break;
  }
  // IDs arrive separated by ":" but are read line by line, so "A:B" becomes two lines and takes
  // the group branch. An empty text returns at once.
  AddExtendedObjectNodes(ReplaceAll(objectID, ":", "\n"), kind, groupName, {});
  const std::string* methodText = params.Value("MethodID");
  if (methodText == nullptr) return;
  std::int32_t methodID = 0;
  if (!TryParseInt32(Trim(*methodText), methodID)) throw EConvertError("'" + *methodText + "' is not a valid integer value");
  try {
    // Only a method this node may offer is stored and posted.
    const TGClass_MethodRestrictionConfig* restrictions = GlobalMethodRestrictionConfig();
    // The range test stands first so that the cast to TMethodIdent and the two look-ups never see
    // a number outside 0 to 255. Without a restriction configuration only the range and the hidden
    // methods decide.
    if (methodID < 0 || methodID > 255 ||
        (restrictions != nullptr && !restrictions->MethodAvailable(methodID, RequestUserLogin())) ||
        IsHiddenMethod(static_cast<TMethodIdent>(methodID)))
      throw EVarnikError(kMsgMethodNotAvailable, GetResourceTextFmt(kMsgMethodNotAvailable, {methodID}));
    const std::string* methodParams = params.Value("MethodParams");
    std::string text = methodParams != nullptr ? *methodParams : std::string();
    if (methodID == kPluginCallMethod) text = PluginCallText(text);
    // Reached only when none of the tests above has thrown, so a refused call leaves the stored
    // text as it was.
    RegWriteString("System", "", "ExecuteMethod", text);
    // The post (command code 58) goes to a main-window message no host registers.
  } catch (const std::exception& error) {
    LogWarning(GetResourceTextFmt(kMsgURLMethodCallRefused, {std::string(error.what())}));
  }
}

}  // namespace varnik
