// The result of an object query: the objects it found (locations or measuring points, each by
// its 16-character identifier) and the projects they belong to.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "core/model/Varnik.h"
#include "model/tables/TableTypes.h"
#include "query/QueryTypes.h"

namespace varnik {

class TGClass_ProjectList;
class TGClass_ProjectParams;
class TGClass_Table;
class TGClass_UserRestrictions;
class TStringList;

// One found object (class ID 322). Identifier: project ID (1-6), location ID as four digits
// (7-10), investigation type (11-13), running number (14-16); a location added by project and
// location ID carries "???000".
class TGClass_GQResultObject : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ObjectTypeIdent = 1, ObjectIdentIdent, VisNameIdent };

  ~TGClass_GQResultObject() override;
  void InitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  // Adding or freeing a member changes what the collection's look-ups must find.
  void AfterAddCollectionItem() override;
  std::string GetUserClassName() const override { return VisName(); }
  std::int32_t GetImageIndex() const override;  // 98 measuring point, 97 location
  // Sorting reads every sort value; it also tells the collection that its order changes.
  TVarValue GetSortValue() const override;

  TGQResultObjectType ObjectType() const {
    return static_cast<TGQResultObjectType>(GetPVByte(ObjectTypeIdent));
  }
  void SetObjectType(TGQResultObjectType value);
  std::string ObjectIdent() const { return GetPVString(ObjectIdentIdent); }
  void SetObjectIdent(std::string_view value);
  std::string VisName() const { return GetPVString(VisNameIdent); }
  void SetVisName(std::string_view value) { SetPVString(VisNameIdent, value); }

  // Characters 1-10: the object ID of the location.
  std::string SVObjectID() const;
  std::string PRJID() const;
  // Characters 7-10 as an integer; EConvertError when they are no number.
  std::int32_t LocationID() const;
  std::string INVID() const { return ObjectIdent(); }
  std::string INVTYPE() const;
  bool FullLocationIDCalulated() const { return INVTYPE() != "???"; }

  // Run-time: copied by AssignRuntime.
  std::string ExtendedInfo;
  // Run-time: marks the objects to keep while a sequence of queries runs.
  bool KeepSequence = false;
  // Run-time, copied by AssignRuntime: the single query that added the object, by its name in
  // its collection (unique there), resolved by TGClass_GQQuery::ResultSingleQuery. Never a parent
  // link: freeing a result object acts on its parent.
  std::string SingleQueryName;
  bool AddedBySequenceQuery = false;

 private:
  void ParentIndexChanged() const;
};

// The found objects (class ID 323). The look-ups by identifier and by location are indexed,
// because the executor asks once per row; they answer the first match in list order.
class TGClass_GQResultObjects : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t ObjectCount() const { return Count(); }
  // std::out_of_range outside the list.
  TGClass_GQResultObject* ObjectAt(std::int32_t index) const;

  TGClass_GQResultObject* FindObject(TGQResultObjectType objectType,
                                     std::string_view objectID) const;
  // The first location whose SVObjectID is prjID + locID with four digits.
  TGClass_GQResultObject* FindLocationObject(std::string_view prjID, std::int32_t locID) const;
  TGClass_GQResultObject* FindMesPointObject(std::string_view invID) const {
    return FindObject(tmofot_mespoint, invID);
  }

  // A wider location number is not cut.
  TGClass_GQResultObject* AddLocationObject(std::string_view prjID, std::int32_t locID,
                                            std::string_view visName);
  TGClass_GQResultObject* AddLocationObject(std::string_view invID, std::string_view visName);
  TGClass_GQResultObject* AddMesPointObject(std::string_view invID, std::string_view visName);

  bool UseThisProject(std::string_view prjID) const;
  bool OnlyLocations() const;
  bool OnlyMesPoints() const;
  void GetObjectIDs(TStringList& items) const;
  // Only objects whose INVTYPE equals invType (ASCII case ignored; all when it is empty); with
  // dictionaryNames also "ident<TAB>VisName" of each.
  void GetObjectIDs(TStringList& items, TStringList* dictionaryNames,
                    std::string_view invType) const;
  void GetObjectIDsDictionary(TStringList& dictionaryNames) const;
  void GetObjectINVTypes(TStringList& invTypesList) const;
  void ResetKeepSequence();
  void RemoveUnkeepedSequenceObjects();

  // Called by the members when their identity or the list's membership or order changes.
  void InvalidateIndex() const { FIndexValid = false; }

 private:
  TGClass_GQResultObject* AddResultObject(TGQResultObjectType objectType,
                                          std::string_view ident, std::string_view visName);
  bool IndexCurrent() const { return FIndexValid && FIndexedCount == Count(); }
  void RebuildIndex() const;
  void IndexMember(std::int32_t position, const TGClass_GQResultObject& member) const;
  // The first verified position among the candidates; -1 when none is (the index is stale).
  TGClass_GQResultObject* FirstVerified(const std::vector<std::int32_t>& positions,
                                        std::string_view key, bool byLocation,
                                        bool& stale) const;
  TGClass_GQResultObject* Lookup(std::string_view key, bool byLocation) const;

  // Positions in list order per key; a hit is re-checked against the member's current ident.
  mutable std::unordered_map<std::string, std::vector<std::int32_t>> FByIdent;
  mutable std::unordered_map<std::string, std::vector<std::int32_t>> FByLocation;
  mutable std::int32_t FIndexedCount = -1;
  mutable bool FIndexValid = false;
};

// The result of a query (class ID 324): its objects and their projects.
class TGClass_GQResult : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ObjectsIdent = 1, ProjectsIdent };

  void InitProperties() override;

  TGClass_GQResultObjects* Objects() const;
  TGClass_ProjectList* Projects() const;

  // The index of the project with prjParams' ID; a copy is appended first when there is none.
  std::int32_t CheckAddProject(const TGClass_ProjectParams& prjParams);
  void Clear();
  void DeleteUnUsedProjects();

  // Adds the object of a checked ID (CheckSafeObjectID first: nothing changes for a refused
  // one): a measuring point unless the running number is "000", and its project with
  // databaseName when the result lacks it. Returns the result type the object stands for.
  TGQ_QueryResultType AddObjectFromID(std::string_view databaseName, std::string_view objectID);
  // Every ID is checked before the result is cleared: one refused ID leaves it unchanged. Then
  // the objects in list order; the result type of the last, none for an empty list.
  std::optional<TGQ_QueryResultType> SetObjectsFromIDs(std::string_view databaseName,
                                                       const TStringList& objectIDs);
};

// The frame result of one object (a single query's GetActFrameResult once its loaded result is
// looked up, null when there is none): resultTable is emptied, then becomes a copy of the loaded
// table; with tsvo_BuildSMPDATTIM it builds its time-stamp column; the pre-selection's selectors
// (may be null) and then tableSelectionString select records ("%" and "_" as wildcards); with
// tsvo_DoInterpret it is interpreted with the options.
void FillActFrameResult(const TGClass_Table* loadedTable, const TStringList* preSelectionSelectors,
                        std::string_view tableSelectionString, TSVO_InterpretationTypes options,
                        TGClass_Table& resultTable);

// A query's CheckUserRestrictions: true without restrictions or when they are off; otherwise
// whether the web login of the running request is allowed (no login: false). The server has no
// desktop login, so the request's user decides.
bool CheckQueryUserRestrictions(const TGClass_UserRestrictions* restrictions);

// Offers the result classes for their class IDs and registers their JSON names once.
void ProvideQueryResultClasses();

}  // namespace varnik
