// The object query (class ID 416) with its single-query collections (414, 415): the persistent
// description of a query or group of a database, its stream form "Varnik30-LOCMESQUERY" and the
// ".VSQ" files.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/QueryBase.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "query/QueryTypes.h"

namespace varnik {

class TGClass_GQConfig;
class TGClass_GQResult;
class TGClass_GQResultObject;
class TGClass_GQSingleQuery;
class TGClass_MeasurementDescription;
class TGClass_UserRestrictions;
class TVarnikStream;

// Class ID 414: the single queries of a query; names stay unique in it.
class TGClass_GQSingleQueries : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;

  TGClass_GQSingleQuery* SingleQueryAt(std::int32_t index) const;
  TGClass_GQSingleQuery* AddSingleQuery();
  TGClass_GQSingleQuery* FindQuery(std::string_view AName) const;
  bool HasParams() const;
  void ClearParams();
  // The loaded frame results of every single query.
  void ClearLoadedResults();
  void RemoveEmbeddedLayoutQueries(std::int32_t AEmbeddedLayoutLayer);
  // "-> " + name of a single query (ignoring case); null otherwise.
  TGClass_GQSingleQuery* FindByGraphicDataSourceName(std::string_view AName) const;
};

// Class ID 415.
class TGClass_GQQueries : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SingleQueriesIdent = 1, SortTypeIdent, ExecuteSequenceIdent, SequenceQueriesIdent };

  void InitProperties() override;

  TGClass_GQSingleQueries* SingleQueries() const;
  TGQ_SingleQueriesSort SortType() const { return static_cast<TGQ_SingleQueriesSort>(GetPVByte(SortTypeIdent)); }
  void SetSortType(TGQ_SingleQueriesSort value) { SetPVByte(SortTypeIdent, value); }
  bool ExecuteSequence() const { return GetPVBoolean(ExecuteSequenceIdent); }
  void SetExecuteSequence(bool value) { SetPVBoolean(ExecuteSequenceIdent, value); }
  TGClass_GQSingleQueries* SequenceQueries() const;
};

// Where one general-data field stands in a SEP text: its line (from 1), first column (from 1),
// width, decimals and field number (from 1 in the general-data structure's order; 0 none).
struct TSEPFilterEntry {
  std::uint8_t LineNr = 0;
  std::uint8_t FBeg = 0;
  std::uint8_t FLen = 0;
  std::uint8_t FDec = 0;
  std::uint8_t FPos = 0;
  bool operator==(const TSEPFilterEntry&) const = default;
};

// The SEP filter list of the legacy readers, asked by object type. Both answers take the first
// filter whose descriptor equals AObjectDescriptor, ASCII letters without case.
class ISEPFilterList {
 public:
  virtual ~ISEPFilterList() = default;
  virtual bool HasFilter(std::string_view AObjectDescriptor) const = 0;
  // The filter's entries in their stored order; false (AEntries empty) without a filter.
  virtual bool FilterEntries(std::string_view AObjectDescriptor, std::vector<TSEPFilterEntry>& AEntries) const = 0;
};
// Null puts the neutral list back ("no filter"); returns the one replaced.
std::unique_ptr<ISEPFilterList> RegisterSEPFilterList(std::unique_ptr<ISEPFilterList> AList);
const ISEPFilterList& SEPFilterList();

// The loaded object a result object stands for, as GetChangedObjectName reads it; the location
// object implements it.
class IQueryLoadedObject {
 public:
  virtual ~IQueryLoadedObject() = default;
  // The visual-update macro translated with the object's general data.
  virtual std::string TranslateGeneralData(std::string_view AMacro, std::string_view AINVID) const = 0;
  // Whether the general data has the field; its table is the class-data table in AIsClassDataTable.
  virtual bool FindGeneralDataField(std::string_view AFieldName, bool& AIsClassDataTable) const = 0;
  virtual std::string GeneralDataFieldContent(std::string_view AFieldName) const = 0;
  // The registration record's value; false when it is null.
  virtual bool RegistrationFieldContent(std::string_view AFieldName, std::string& AValue) const = 0;
};

// Whether the investigation type (an INVID's characters 11-13) has the registration type of
// filters or probes (2 or 3) in the description; false for a type it does not know.
bool IsFILPRBRegType(const TGClass_MeasurementDescription& AMeasurementDescription, std::string_view AInvType);

// Class ID 416.
class TGClass_GQQuery : public TG_Varnik, public TQueryBase {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    QueryNameIdent = 1, QueryTypeIdent, QueryExecuteTypeIdent, QueryResultTypeIdent, QueryConfigIdent, QueriesIdent,
    QueryResultIdent, QuerySelectionsIdent, FavouredQueryLayoutsIdent, AllowForeignObjectsIdent,
    EGIS_LayerConfigIdent, FavouredQueryURLsIdent, ReplaceDefaultVarnikQueryIdent, DefaultVarnikQueryNameIdent,
    UserRestrictionsIdent
  };
  // Class IDs of the children built by other subsystems: kept by their registered class (a
  // pass-through placeholder until then).

  TGClass_GQQuery();
  ~TGClass_GQQuery() override;

  void InitProperties() override;
  void AfterInitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  TQueryHeader GetQueryHeader() const override;
  // A stored query of version 2 or lower: its legacy object (ILegacyObjectQuery) converted.
  void ConvertLegacyObject(TSObject& legacy) override;

  std::string QueryName() const { return GetPVString(QueryNameIdent); }
  void SetQueryName(std::string_view value) { SetPVString(QueryNameIdent, value); }
  TGQ_QueryType QueryType() const { return static_cast<TGQ_QueryType>(GetPVByte(QueryTypeIdent)); }
  void SetQueryType(TGQ_QueryType value) { SetPVByte(QueryTypeIdent, value); }
  TGQ_QueryExecuteType QueryExecuteType() const {
    return static_cast<TGQ_QueryExecuteType>(GetPVByte(QueryExecuteTypeIdent));
  }
  void SetQueryExecuteType(TGQ_QueryExecuteType value) { SetPVByte(QueryExecuteTypeIdent, value); }
  TGQ_QueryResultType QueryResultType() const {
    return static_cast<TGQ_QueryResultType>(GetPVByte(QueryResultTypeIdent));
  }
  void SetQueryResultType(TGQ_QueryResultType value) { SetPVByte(QueryResultTypeIdent, value); }
  bool AllowForeignObjects() const { return GetPVBoolean(AllowForeignObjectsIdent); }
  void SetAllowForeignObjects(bool value) { SetPVBoolean(AllowForeignObjectsIdent, value); }
  bool ReplaceDefaultVarnikQuery() const { return GetPVBoolean(ReplaceDefaultVarnikQueryIdent); }
  void SetReplaceDefaultVarnikQuery(bool value) { SetPVBoolean(ReplaceDefaultVarnikQueryIdent, value); }
  std::string DefaultVarnikQueryName() const { return GetPVString(DefaultVarnikQueryNameIdent); }
  void SetDefaultVarnikQueryName(std::string_view value) { SetPVString(DefaultVarnikQueryNameIdent, value); }

  // The children; those of other subsystems as their registered objects.
  TGClass_GQConfig* QueryConfig() const;
  TGClass_GQQueries* Queries() const;
  TGClass_GQResult* QueryResult() const;
  TG_Varnik* QuerySelections() const;
  TG_Varnik* FavouredQueryLayouts() const;
  TG_Varnik* EGIS_LayerConfig() const;
  TGClass_UserRestrictions* UserRestrictions() const;

  TGClass_GQSingleQueries* SingleQueries() const;
  TGClass_GQSingleQuery* FirstSingleQuery() const;

  // The result operations.
  std::int32_t ObjectCount() const;
  // std::out_of_range outside the result.
  TGClass_GQResultObject* ObjectAt(std::int32_t Idx) const;
  // Whether the investigation type of some result object registers filters or probes
  // (QueryRegistrationTypes.cpp).
  bool ObjectsHasFILPRBRegType(const TGClass_MeasurementDescription& AMeasurementDescription) const;
  // Objects and projects; RecCnt becomes 0, Executed stays.
  void ClearResult();
  // Frees the objects of APrjID (at ALocID; -1: all of the project) and the projects no object
  // uses any more; whether one was freed.
  bool DeleteResultObj(std::string_view APrjID, std::int32_t ALocID);
  // A deep copy of AObject in ADestination (with its project) unless it holds the object
  // already or this result lacks its project; null when nothing was added.
  TGClass_GQResultObject* AddResultObject(const TGClass_GQResultObject& AObject,
                                          TGClass_GQResult& ADestination) const;
  // The ID is checked before the result is touched (EVarnikError 5931, nothing changed).
  void MakeResultFromObjectID(std::string_view ADatabaseName, std::string_view AObjectID, bool AClearResult);
  // Every ID is checked before the result is cleared.
  void MakeResultFromObjectIDs(std::string_view ADatabaseName, const TStringList& AObjectIDs);
  // Locations as "PRJID,LOCID" (no leading zeros), measuring points as their INVID.
  void GetObjectList(TGQ_QueryResultType AResultType, TStringList& AList) const;
  // By display name, with case, when the single queries' SortType asks for it.
  void ReSortResultObjects();
  // Groups only: the database name of every project of the result.
  void HandleGroupDBName(std::string_view ADataBaseCompareName);
  // Groups only: frees the objects whose project ID the sorted list holds.
  void RemoveObjectsFromHiddenProjects(const TStringList& AHiddenProjectsList);
  // The first project becomes ANewProjectID of ANewDatabaseName, every ident its project ID.
  void ChangeGroupProjectParams(std::string_view ANewDatabaseName, std::string_view ANewProjectID);

  bool IsExecuted() const;
  bool HasParams() const;
  // For gqgqt_LocTypes whether the object types know ObjectDescriptor.
  bool CanCreateLoc() const;
  bool CanDuplicateLoc() const;
  bool CanSEPExport() const;
  bool CanLocTypeExport(std::string_view ALocTypeDesc) const;
  // For gqgqt_LocTypes whether the object type ObjectDescriptor has a ground description.
  bool HasGroundDescription() const;
  bool LastSQuerySysTemplate() const;
  std::string LastSQueryExecuteSQL() const;
  std::string LastSQueryPluginParams(std::string_view ADBUserName) const;
  void ChangeQueryPrjID(std::string_view AOldPrjID, std::string_view ANewPrjID);
  bool HasEPSGField() const;
  std::string GetQueryLabelMacro(bool AUseFieldnamesWithTableNames) const;
  // Restrictions off: true; else whether the request's web login is allowed (no login: false).
  bool CheckUserRestrictions() const;
  TGClass_GQSingleQuery* FindObjectDataQueryTemplate(std::string_view AObjectDescriptor,
                                                     std::string_view AObjectTableDescriptor,
                                                     std::int32_t AObjectDataType) const;
  void AddCondition(std::string_view AConditionField, std::string_view ACondition);
  // Links AResultObject to AGQSingleQuery, one of this query's single or sequence queries.
  void SetResultSingleQuery(TGClass_GQResultObject& AResultObject, const TGClass_GQSingleQuery& AGQSingleQuery) const;
  // The single query that added AResultObject; null when none is linked or it is gone.
  TGClass_GQSingleQuery* ResultSingleQuery(const TG_Varnik& AResultObject) const;
  // The display name of a result object read from its loaded object. AResultObject is the
  // result object (its ident holds the project and location ID).
  std::string GetChangedObjectName(const TG_Varnik& AResultObject, const IQueryLoadedObject& AnObject,
                                   bool& AFounded) const;

  // ".VSQ" files.
  void SaveToFile(const std::string& AFileName);
  void LoadFromFile(const std::string& AFileName);

  // Run-time members, not stored.
  bool QueryWizzardActive = false;
  bool Executed = false;
  std::int32_t RecCnt = 0;
  bool GetNewParams = false;
  std::string TemplateObjID;
  // The query templates for object data that the SQL builder prepares.
  std::vector<std::unique_ptr<TGClass_GQSingleQuery>> AllTemplates;

 private:
  // The result of a selection query while it is written: only a group stores its result.
  std::unique_ptr<TG_Object> FSavedResults;
  std::int32_t FSavedResultsIndex = -1;
};

}  // namespace varnik
