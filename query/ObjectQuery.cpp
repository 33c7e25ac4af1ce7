// The object query and its single-query collections: items, stream form and the operations on
// its single queries.
#include "query/ObjectQuery.h"

#include "core/app/UsersAndGroups.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/Utf8.h"
#include "database/model/Databases.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "query/ObjectIdRule.h"
#include "query/QueryConfiguration.h"
#include "query/QueryResults.h"
#include "query/SingleQuery.h"
#include "query/WhereConditions.h"

namespace varnik {

namespace {

constexpr std::string_view kQueryStreamID = "Varnik30-LOCMESQUERY";
// Stream versions: 3 was the last with 8-bit texts, 2 the last of the older object form.
constexpr std::uint8_t kFirstUnicodeVersion = 4;
constexpr std::uint8_t kLastLegacyVersion = 2;
constexpr std::string_view kDataSourcePrefix = "-> ";

template <class T>
T* ChildOf(const TG_Varnik& owner, std::int32_t ident) {
  TG_Object* item = owner.GetObject(ident);
  return item != nullptr ? dynamic_cast<T*>(item->AsVarnik()) : nullptr;
}

// A child of another subsystem's class: declared by its registered class (its placeholder
// until that class is built), so that every stored child comes back as it was.
void InitRegisteredChild(TG_Varnik& owner, std::uint16_t classID, std::int32_t ident, std::int32_t sortID = -1) {
  if (const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(classID)) owner.InitVarnikClass(*cls, ident, sortID);
}

class TNoSEPFilterList : public ISEPFilterList {
 public:
  bool HasFilter(std::string_view) const override { return false; }
  bool FilterEntries(std::string_view, std::vector<TSEPFilterEntry>& AEntries) const override {
    AEntries.clear();
    return false;
  }
};

VARNIK_INTERFACE_SLOT(SEPFilterListSlot, "RegisterSEPFilterList", "SEP filter lists (legacy)", ISEPFilterList,
                      TNoSEPFilterList);

}  // namespace

std::unique_ptr<ISEPFilterList> RegisterSEPFilterList(std::unique_ptr<ISEPFilterList> AList) {
  return SEPFilterListSlot().Replace(std::move(AList));
}

const ISEPFilterList& SEPFilterList() { return SEPFilterListSlot().Get(); }

// ---- TGClass_GQSingleQueries ----

VARNIK_CLASS_DEFINE(TGClass_GQSingleQueries, TG_Varnik, "TGClass_GQSingleQueries")

void TGClass_GQSingleQueries::InitProperties() { LoadClassCollection(TGClass_GQSingleQuery::StaticVarnikClass()); }

std::string TGClass_GQSingleQueries::GetUserClassName() const {
  const auto* query = GetParentClass<TGClass_GQQuery>();
  return GetResourceText(query == nullptr || query->QueryType() == gqgqt_SysExecute ? 2398 : 3489);
}

TGClass_GQSingleQuery* TGClass_GQSingleQueries::SingleQueryAt(std::int32_t index) const {
  return dynamic_cast<TGClass_GQSingleQuery*>(CollectionItemClass(index));
}

TGClass_GQSingleQuery* TGClass_GQSingleQueries::AddSingleQuery() {
  auto* query = static_cast<TGClass_GQSingleQuery*>(AddClassToCollection(TGClass_GQSingleQuery::StaticVarnikClass()));
  query->CheckUniqueNames();
  return query;
}

TGClass_GQSingleQuery* TGClass_GQSingleQueries::FindQuery(std::string_view AName) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_GQSingleQuery* query = SingleQueryAt(i); query != nullptr && SameTextLocale(query->QueryName(), AName))
      return query;
  return nullptr;
}

bool TGClass_GQSingleQueries::HasParams() const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_GQSingleQuery* query = SingleQueryAt(i);
        query != nullptr && query->Where() != nullptr && query->Where()->HasParams())
      return true;
  return false;
}

void TGClass_GQSingleQueries::ClearParams() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_GQSingleQuery* query = SingleQueryAt(i); query != nullptr && query->Where() != nullptr)
      query->Where()->ClearParams();
}

void TGClass_GQSingleQueries::ClearLoadedResults() {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_GQSingleQuery* query = SingleQueryAt(i)) query->ClearLoadedResults();
}

void TGClass_GQSingleQueries::RemoveEmbeddedLayoutQueries(std::int32_t AEmbeddedLayoutLayer) {
  for (std::int32_t i = Count() - 1; i >= 0; --i)
    if (const TGClass_GQSingleQuery* query = SingleQueryAt(i);
        query != nullptr && query->EmbeddedLayoutLayer == AEmbeddedLayoutLayer)
      AtFree(i);
}

TGClass_GQSingleQuery* TGClass_GQSingleQueries::FindByGraphicDataSourceName(std::string_view AName) const {
  if (AName.substr(0, kDataSourcePrefix.size()) != kDataSourcePrefix) return nullptr;
  return FindQuery(AName.substr(kDataSourcePrefix.size()));
}

// ---- TGClass_GQQueries ----

VARNIK_CLASS_DEFINE(TGClass_GQQueries, TG_Varnik, "TGClass_GQQueries")

void TGClass_GQQueries::InitProperties() {
  InitVarnikClass<TGClass_GQSingleQueries>(SingleQueriesIdent);
  InitProperty<TG_PropertyByte>(SortTypeIdent);
  InitProperty<TG_PropertyByte>(ExecuteSequenceIdent);
  InitVarnikClass<TGClass_GQSingleQueries>(SequenceQueriesIdent);
}

TGClass_GQSingleQueries* TGClass_GQQueries::SingleQueries() const {
  return ChildOf<TGClass_GQSingleQueries>(*this, SingleQueriesIdent);
}

TGClass_GQSingleQueries* TGClass_GQQueries::SequenceQueries() const {
  return ChildOf<TGClass_GQSingleQueries>(*this, SequenceQueriesIdent);
}

// ---- TGClass_GQQuery ----

// A stream of version 2 or lower holds a legacy query object, read with 8-bit texts in the
// ANSI code page and converted (query/LegacyObjectQuery.cpp); 3: 8-bit texts; 4 and higher: the class
// stream.
VARNIK_CLASS_DEFINE_STREAM(TGClass_GQQuery, TG_Varnik, "TGClass_GQQuery",
                           TVarnikStreamMetadata{
                               .StreamIdentifier = *FindStreamIdentifier(kQueryStreamID),
                               .OldStreamClassID = OldStreamClassIDOf(kQueryStreamID),
                               .LastLegacyMajor = kLastLegacyVersion,
                               .FirstUnicodeMajor = kFirstUnicodeVersion})

TGClass_GQQuery::TGClass_GQQuery() = default;

TGClass_GQQuery::~TGClass_GQQuery() = default;

void TGClass_GQQuery::InitProperties() {
  if (InitProperty<TG_PropertyString>(QueryNameIdent)) SetQueryName(GetResourceText(1955));
  if (InitProperty<TG_PropertyByte>(QueryTypeIdent)) SetQueryType(gqgqt_User);
  InitProperty<TG_PropertyByte>(QueryExecuteTypeIdent);
  InitProperty<TG_PropertyByte>(QueryResultTypeIdent);
  InitVarnikClass<TGClass_GQConfig>(QueryConfigIdent, 1);
  InitVarnikClass<TGClass_GQQueries>(QueriesIdent);
  InitVarnikClass<TGClass_GQResult>(QueryResultIdent);
  InitRegisteredChild(*this, kPreSelectionsClassID, QuerySelectionsIdent);
  InitRegisteredChild(*this, kFavouredQueryLayoutsClassID, FavouredQueryLayoutsIdent);
  InitProperty<TG_PropertyByte>(AllowForeignObjectsIdent);
  InitRegisteredChild(*this, kEGIS_LayerConfigClassID, EGIS_LayerConfigIdent);
  // Item 12 (FavouredQueryURLs) is named by the class but never created, read or written.
  InitProperty<TG_PropertyByte>(ReplaceDefaultVarnikQueryIdent);
  InitProperty<TG_PropertyString>(DefaultVarnikQueryNameIdent);
  InitVarnikClass<TGClass_UserRestrictions>(UserRestrictionsIdent);
}

void TGClass_GQQuery::AfterInitProperties() {}

void TGClass_GQQuery::AssignRuntime(const TG_Varnik& source) {
  if (const auto* other = dynamic_cast<const TGClass_GQQuery*>(&source)) {
    TemplateObjID = other->TemplateObjID;
    ObjectDescriptor = other->ObjectDescriptor;
  } else if (const TQueryBase* query = AsQueryBase(&source)) {
    ObjectDescriptor = query->ObjectDescriptor;
  }
}

std::string TGClass_GQQuery::GetUserClassName() const { return GetResourceText(2384); }

void TGClass_GQQuery::BeforeTGStore() {
  FSavedResults.reset();
  FSavedResultsIndex = -1;
  if (QueryExecuteType() == gqqet_group) return;
  TG_Object* result = GetObject(QueryResultIdent);
  if (result == nullptr) return;
  FSavedResultsIndex = IndexOf(result);
  FSavedResults = AtDelete(FSavedResultsIndex);
}

void TGClass_GQQuery::AfterTGStore() {
  if (!FSavedResults) return;
  AtInsert(std::min(FSavedResultsIndex, Count()), std::move(FSavedResults));
  FSavedResultsIndex = -1;
}

TQueryHeader TGClass_GQQuery::GetQueryHeader() const {
  return TQueryHeader{QueryExecuteType(), QueryResultType(), QueryName()};
}

TGClass_GQConfig* TGClass_GQQuery::QueryConfig() const { return ChildOf<TGClass_GQConfig>(*this, QueryConfigIdent); }
TGClass_GQQueries* TGClass_GQQuery::Queries() const { return ChildOf<TGClass_GQQueries>(*this, QueriesIdent); }
TGClass_GQResult* TGClass_GQQuery::QueryResult() const { return ChildOf<TGClass_GQResult>(*this, QueryResultIdent); }
TG_Varnik* TGClass_GQQuery::QuerySelections() const { return ChildOf<TG_Varnik>(*this, QuerySelectionsIdent); }
TG_Varnik* TGClass_GQQuery::FavouredQueryLayouts() const {
  return ChildOf<TG_Varnik>(*this, FavouredQueryLayoutsIdent);
}
TG_Varnik* TGClass_GQQuery::EGIS_LayerConfig() const { return ChildOf<TG_Varnik>(*this, EGIS_LayerConfigIdent); }
TGClass_UserRestrictions* TGClass_GQQuery::UserRestrictions() const {
  return ChildOf<TGClass_UserRestrictions>(*this, UserRestrictionsIdent);
}

TGClass_GQSingleQueries* TGClass_GQQuery::SingleQueries() const {
  const TGClass_GQQueries* queries = Queries();
  return queries != nullptr ? queries->SingleQueries() : nullptr;
}

TGClass_GQSingleQuery* TGClass_GQQuery::FirstSingleQuery() const {
  const TGClass_GQSingleQueries* queries = SingleQueries();
  return queries != nullptr ? queries->SingleQueryAt(0) : nullptr;
}

std::int32_t TGClass_GQQuery::ObjectCount() const { return QueryResult()->Objects()->ObjectCount(); }

TGClass_GQResultObject* TGClass_GQQuery::ObjectAt(std::int32_t Idx) const {
  return QueryResult()->Objects()->ObjectAt(Idx);
}

void TGClass_GQQuery::ClearResult() {
  QueryResult()->Clear();
  RecCnt = 0;
}

bool TGClass_GQQuery::DeleteResultObj(std::string_view APrjID, std::int32_t ALocID) {
  TGClass_GQResultObjects* objects = QueryResult()->Objects();
  bool freed = false;
  for (std::int32_t i = objects->Count() - 1; i >= 0; --i) {
    const TGClass_GQResultObject* object = objects->ObjectAt(i);
    if (object->PRJID() != APrjID || (ALocID != -1 && object->LocationID() != ALocID)) continue;
    objects->AtFree(i);
    freed = true;
  }
  QueryResult()->DeleteUnUsedProjects();
  return freed;
}

TGClass_GQResultObject* TGClass_GQQuery::AddResultObject(const TGClass_GQResultObject& AObject,
                                                         TGClass_GQResult& ADestination) const {
  const TGClass_ProjectParams* project = QueryResult()->Projects()->FindProjectParams(AObject.PRJID());
  if (project == nullptr) return nullptr;
  TGClass_GQResultObjects* destination = ADestination.Objects();
  const bool present = AObject.ObjectType() == tmofot_location
                           ? destination->FindLocationObject(AObject.PRJID(), AObject.LocationID()) != nullptr
                           : destination->FindMesPointObject(AObject.ObjectIdent()) != nullptr;
  if (present) return nullptr;
  ADestination.CheckAddProject(*project);
  return static_cast<TGClass_GQResultObject*>(destination->AddClassCopyToCollection(&AObject));
}

void TGClass_GQQuery::MakeResultFromObjectID(std::string_view ADatabaseName, std::string_view AObjectID,
                                             bool AClearResult) {
  // Checked before the result is cleared: a refused request ID leaves the result as it was.
  CheckSafeObjectID(AObjectID);
  if (AClearResult) QueryResult()->Clear();
  SetQueryResultType(QueryResult()->AddObjectFromID(ADatabaseName, AObjectID));
  Executed = true;
}

void TGClass_GQQuery::MakeResultFromObjectIDs(std::string_view ADatabaseName, const TStringList& AObjectIDs) {
  const std::optional<TGQ_QueryResultType> resultType = QueryResult()->SetObjectsFromIDs(ADatabaseName, AObjectIDs);
  if (!resultType) return;
  SetQueryResultType(*resultType);
  Executed = true;
}

void TGClass_GQQuery::GetObjectList(TGQ_QueryResultType AResultType, TStringList& AList) const {
  const TGClass_GQResultObjects* objects = QueryResult()->Objects();
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    const TGClass_GQResultObject* object = objects->ObjectAt(i);
    if (AResultType == gqqrt_loc)
      AList.Add(object->PRJID() + "," + std::to_string(object->LocationID()));
    else
      AList.Add(object->ObjectIdent());
  }
}

void TGClass_GQQuery::ReSortResultObjects() {
  const TGClass_GQQueries* queries = Queries();
  TGClass_GQResultObjects* objects = QueryResult()->Objects();
  if (queries == nullptr || objects->Count() == 0) return;
  // Display names compare with case.
  if (queries->SortType() == gqsqs_AscSort)
    objects->SortUp(false);
  else if (queries->SortType() == gqsqs_DescSort)
    objects->SortDown(false);
}

void TGClass_GQQuery::HandleGroupDBName(std::string_view ADataBaseCompareName) {
  if (QueryExecuteType() != gqqet_group) return;
  const TGClass_ProjectList* projects = QueryResult()->Projects();
  for (std::int32_t i = 0; i < projects->Count(); ++i)
    if (auto* project = dynamic_cast<TGClass_ProjectParams*>(projects->At(i)))
      project->SetPrjDatabaseName(ADataBaseCompareName);
}

void TGClass_GQQuery::RemoveObjectsFromHiddenProjects(const TStringList& AHiddenProjectsList) {
  if (QueryExecuteType() != gqqet_group) return;
  TGClass_GQResultObjects* objects = QueryResult()->Objects();
  for (std::int32_t i = objects->Count() - 1; i >= 0; --i) {
    // IndexOf searches a sorted list by halves and an unsorted one whole.
    if (AHiddenProjectsList.IndexOf(objects->ObjectAt(i)->PRJID()) >= 0) objects->AtFree(i);
  }
}

void TGClass_GQQuery::ChangeGroupProjectParams(std::string_view ANewDatabaseName, std::string_view ANewProjectID) {
  const TGClass_ProjectList* projects = QueryResult()->Projects();
  auto* first = projects->Count() > 0 ? dynamic_cast<TGClass_ProjectParams*>(projects->At(0)) : nullptr;
  if (first == nullptr) return;
  if (TGClass_Databases* databases = ConfiguredDatabases()) {
    databases->ChangeProjectParams(ANewDatabaseName, ANewProjectID, *first);
  } else {
    // Without configured databases there are no parameters to copy: the names change alone.
    first->SetPrjDatabaseName(ANewDatabaseName);
    first->SetPrjID(ANewProjectID);
  }
  TGClass_GQResultObjects* objects = QueryResult()->Objects();
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    TGClass_GQResultObject* object = objects->ObjectAt(i);
    const std::string ident = object->ObjectIdent();
    object->SetObjectIdent(std::string(ANewProjectID) + CharSubstr(ident, 6));
  }
}

bool TGClass_GQQuery::IsExecuted() const { return QueryExecuteType() == gqqet_group || Executed; }

bool TGClass_GQQuery::HasParams() const {
  if (QueryExecuteType() == gqqet_group) return false;
  const TGClass_GQSingleQueries* queries = SingleQueries();
  return queries != nullptr && queries->HasParams();
}

bool TGClass_GQQuery::CanCreateLoc() const {
  if (QueryType() == gqgqt_AllObjects || QueryType() == gqgqt_AllObjectsReplace) return true;
  if (QueryType() != gqgqt_LocTypes) return false;
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  return definitions != nullptr && definitions->HasObjectType(ObjectDescriptor, true);
}

bool TGClass_GQQuery::HasGroundDescription() const {
  if (QueryType() != gqgqt_LocTypes) return false;
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  return definitions != nullptr && definitions->GroundDescription_Exists(ObjectDescriptor);
}

bool TGClass_GQQuery::CanDuplicateLoc() const {
  if (QueryExecuteType() == gqqet_group) return false;
  switch (QueryType()) {
    case gqgqt_AllObjects:
    case gqgqt_LocTypes:
    case gqgqt_User:
    case gqgqt_UserSys:
    case gqgqt_SysExecute:
    case gqgqt_AllObjectsReplace: return true;
    default: return false;
  }
}

bool TGClass_GQQuery::CanSEPExport() const {
  if (QueryType() != gqgqt_LocTypes) return true;
  if (SameTextAscii(ObjectDescriptor, "ABDBSEP3")) return false;
  return SEPFilterList().HasFilter(ObjectDescriptor);
}

bool TGClass_GQQuery::CanLocTypeExport(std::string_view ALocTypeDesc) const {
  return QueryType() == gqgqt_LocTypes && SameTextAscii(ObjectDescriptor, ALocTypeDesc);
}

bool TGClass_GQQuery::LastSQuerySysTemplate() const {
  const TGClass_GQSingleQuery* first = FirstSingleQuery();
  return first != nullptr && first->QueryType() == gqsqt_UserTemplate;
}

std::string TGClass_GQQuery::LastSQueryExecuteSQL() const {
  const TGClass_GQSingleQuery* first = FirstSingleQuery();
  return first != nullptr ? first->LastExecuteSQL : std::string();
}

std::string TGClass_GQQuery::LastSQueryPluginParams(std::string_view ADBUserName) const {
  TGClass_GQSingleQuery* first = FirstSingleQuery();
  if (first == nullptr) return {};
  TStringList lines;
  first->GetTemplateSQLParams(ADBUserName, lines);
  return "[Query]\r\n" + lines.Text() + "\r\n";
}

void TGClass_GQQuery::ChangeQueryPrjID(std::string_view AOldPrjID, std::string_view ANewPrjID) {
  if (AOldPrjID == ANewPrjID) return;
  const TGClass_GQSingleQueries* queries = SingleQueries();
  for (std::int32_t i = 0; queries != nullptr && i < queries->Count(); ++i)
    if (TGClass_GQSingleQuery* query = queries->SingleQueryAt(i)) query->ChangeQueryPrjID(AOldPrjID, ANewPrjID);
}

bool TGClass_GQQuery::HasEPSGField() const {
  const TGClass_GQSingleQuery* first = FirstSingleQuery();
  const TGClass_GQTemplateDestFields* fields = first != nullptr ? first->TemplateDestFields() : nullptr;
  return fields != nullptr && !fields->Field(TGClass_GQTemplateDestFields::DestEPSGFieldIdent).empty();
}

std::string TGClass_GQQuery::GetQueryLabelMacro(bool AUseFieldnamesWithTableNames) const {
  if (QueryExecuteType() == gqqet_group) return "{SHORTNAME}";
  const TGClass_GQSingleQuery* first = FirstSingleQuery();
  const TGClass_GQVisuals* visuals = first != nullptr ? first->Visuals() : nullptr;
  std::string macro;
  for (std::int32_t i = 0; visuals != nullptr && i < visuals->Count(); ++i) {
    const TGClass_GQVisual* visual = visuals->VisualAt(i);
    if (visual == nullptr) continue;
    const std::string name = AUseFieldnamesWithTableNames ? visual->FieldName()
                                                          : CopyAfterChar(visual->FieldName(), U'.', true);
    macro += "{" + name + "}" + visual->ExtendText();
  }
  return macro;
}

bool TGClass_GQQuery::CheckUserRestrictions() const { return CheckQueryUserRestrictions(UserRestrictions()); }

TGClass_GQSingleQuery* TGClass_GQQuery::FindObjectDataQueryTemplate(std::string_view AObjectDescriptor,
                                                                    std::string_view AObjectTableDescriptor,
                                                                    std::int32_t AObjectDataType) const {
  for (const std::unique_ptr<TGClass_GQSingleQuery>& queryTemplate : AllTemplates) {
    if (!SameTextAscii(queryTemplate->TempTemplateLocType, AObjectDescriptor)) continue;
    if (queryTemplate->TempTemplateTabType != AObjectDataType) continue;
    if (!AObjectTableDescriptor.empty() && !SameTextAscii(queryTemplate->TempTemplateTabDesc, AObjectTableDescriptor))
      continue;
    return queryTemplate.get();
  }
  return nullptr;
}

void TGClass_GQQuery::AddCondition(std::string_view AConditionField, std::string_view ACondition) {
  TGClass_GQSingleQuery* first = FirstSingleQuery();
  TGClass_GQWhere* where = first != nullptr ? first->Where() : nullptr;
  if (where == nullptr) return;
  TGClass_GQOr* group = where->OrAt(0);
  if (group == nullptr) group = where->AddOr();
  group->AddAnd(AConditionField, ACondition, true);
}

void TGClass_GQQuery::SetResultSingleQuery(TGClass_GQResultObject& AResultObject,
                                           const TGClass_GQSingleQuery& AGQSingleQuery) const {
  const TGClass_GQQueries* queries = Queries();
  AResultObject.SingleQueryName = AGQSingleQuery.QueryName();
  AResultObject.AddedBySequenceQuery =
      queries != nullptr && AGQSingleQuery.ParentVarnik == queries->SequenceQueries();
}

TGClass_GQSingleQuery* TGClass_GQQuery::ResultSingleQuery(const TG_Varnik& AResultObject) const {
  const auto* object = dynamic_cast<const TGClass_GQResultObject*>(&AResultObject);
  const TGClass_GQQueries* queries = Queries();
  if (object == nullptr || queries == nullptr) return nullptr;
  const TGClass_GQSingleQueries* collection =
      object->AddedBySequenceQuery ? queries->SequenceQueries() : queries->SingleQueries();
  return collection != nullptr ? collection->FindQuery(object->SingleQueryName) : nullptr;
}

std::string TGClass_GQQuery::GetChangedObjectName(const TG_Varnik& AResultObject, const IQueryLoadedObject& AnObject,
                                                  bool& AFounded) const {
  AFounded = false;
  std::string text;
  const TGClass_GQSingleQuery* singleQuery = ResultSingleQuery(AResultObject);
  if (singleQuery == nullptr) return text;
  // Ident layout: project ID (1-6), location ID (7-10), investigation type and number.
  const std::string ident = AResultObject.GetPVString(2);
  if (!singleQuery->VisualUpdateMacro().empty()) {
    AFounded = true;
    return AnObject.TranslateGeneralData(singleQuery->VisualUpdateMacro(), ident);
  }
  const TGClass_GQVisuals* visuals = singleQuery->Visuals();
  for (std::int32_t i = 0; visuals != nullptr && i < visuals->Count(); ++i) {
    const TGClass_GQVisual* visual = visuals->VisualAt(i);
    if (visual == nullptr || visual->FieldName().empty()) continue;
    const std::string field = CopyAfterChar(visual->FieldName(), U'.', false);
    if (field == "LOCID") {
      std::int32_t locationID = 0;
      TryParseInt32(ident.size() >= 10 ? ident.substr(6, 4) : std::string(), locationID);
      text += std::to_string(locationID);
      AFounded = true;
    } else if (field == "PRJ_ID") {
      text += ident.substr(0, 6);
      AFounded = true;
    } else if (bool isClassData = false; AnObject.FindGeneralDataField(field, isClassData)) {
      const std::string upper = UpperCaseAscii(field);
      if (isClassData && (upper == "LONGNAME" || upper == "SHORTNAME")) {
        std::string value;
        if (AnObject.RegistrationFieldContent(field, value)) text = value;
        AFounded = !text.empty();
      } else {
        AFounded = true;
        text += AnObject.GeneralDataFieldContent(field);
      }
    }
    text += visual->ExtendText();
  }
  return text;
}

void TGClass_GQQuery::SaveToFile(const std::string& AFileName) { SaveVarnikClassToFile(AFileName); }

void TGClass_GQQuery::LoadFromFile(const std::string& AFileName) { LoadVarnikClassFromFile(AFileName, true); }

}  // namespace varnik
