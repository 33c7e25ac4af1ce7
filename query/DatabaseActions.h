// Maintenance actions on an open database: optimising the document tables (a name only), the
// permissions view of stored queries and object groups, and the conversion of a database to
// unique location IDs (every project renumbered to a six-digit ID in all its tables, the INVIDs
// rebuilt, the project references of groups, queries and maps rewritten). A host runs them; no
// request reaches them. Class IDs are stored formats.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/MemoryTable.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"

namespace varnik {

class TGClass_Database;
class TGClass_GQQuery;
class TVarnikCxTreeList;

// Class ID 1664: the actions of one database.
class TGClass_DatabaseActions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 8221

  TGClass_Database* Database() const { return FDatabase; }
  // Sets the database and adds one item of the class registered under 1674 (when it is).
  void SetupActions(TGClass_Database* ADatabase);

 private:
  TGClass_Database* FDatabase = nullptr;
};

// Class ID 1665: the base of every action.
class TGClass_DatabaseAction : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  using TProgressBegin = std::function<void(std::int32_t AMaxCount)>;
  using TProgress = std::function<void(std::int32_t ADoneCount, std::int32_t ACount, const std::string& AProgressText)>;
  using TVarnikMessageEvent = std::function<void(const std::string& AMessage)>;

  void InitProperties() override;

  virtual std::int32_t GetActionImageIndex() const { return 81; }
  virtual std::string GetExecuteCaption() const;  // 3526
  virtual bool GetExecuteEnabled() const { return true; }
  virtual bool ExecuteAction() { return false; }
  virtual void AfterExecuteAction() {}
  virtual void BeforeCreateUI() {}
  virtual void AfterDestroyUI() {}
  std::int32_t ActionImageIndex() const { return GetActionImageIndex(); }

  // The Database of the nearest action list holding this action; null without one.
  TGClass_Database* Database() const;
  // The query's class stream as the blob "OBJ_DATA" of the row OBJ_ID = AObjectID.
  void StoreQueryData(std::string_view ASQLTabName, std::int32_t AObjectID, TGClass_GQQuery& AQuery);

  TProgressBegin OnProgressBeginEvent;
  TProgress OnProgressEvent;
  TVarnikMessageEvent OnFinishedMessage;

 protected:
  void ProgressBegin(std::int32_t AMaxCount) const;
  void Progress(std::int32_t ADoneCount, std::int32_t ACount, const std::string& AText) const;
  void FinishedMessage(const std::string& AMessage) const;
};

// Class ID 1666: a name and images; executing it changes nothing.
class TGClass_DatabaseAction_ADC_Optimize : public TGClass_DatabaseAction {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;  // 11030
  std::int32_t GetActionImageIndex() const override { return 88; }
};

// Class ID 1674: the stored queries and object groups with their project and user groups.
class TGClass_DatabaseAction_QueryGroupRestrictionView : public TGClass_DatabaseAction {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_DatabaseAction_QueryGroupRestrictionView();
  ~TGClass_DatabaseAction_QueryGroupRestrictionView() override;

  std::string GetUserClassName() const override;  // 11074
  std::int32_t GetActionImageIndex() const override { return 8; }
  // Reads every stored definition but the executed layer queries, with its project's name,
  // when the project manager exists.
  void BeforeCreateUI() override;
  // One row per definition: ID (image 90 queries, 193 groups), name, project, user groups.
  void BuildList(TVarnikCxTreeList& ATreeList);
  void UpdateQuery(std::int32_t AObjectID, TGClass_GQQuery& AQuery);
  void DeleteQuery(std::int32_t AObjectID);

  const std::string& TableName_PRJDEFS() const { return FTableName_PRJDEFS; }
  TVarnikMemTable& MemTable() { return FMemTable; }

 private:
  std::string FTableName_PRJDEFS;
  TVarnikMemTable FMemTable;
  std::vector<std::unique_ptr<TGClass_GQQuery>> FQueries;
};

// One project of the conversion: its old and new ID, name and GUID.
struct TProjectItem {
  std::string PRJ_ID;
  std::string NEW_ID;
  std::string PRJ_Name;
  std::string PRJ_GUID;
};

// Class ID 1707: the conversion to unique location IDs.
class TGClass_DatabaseAction_ConvertToULID : public TGClass_DatabaseAction {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;  // 11141
  std::int32_t GetActionImageIndex() const override { return 61; }
  // At least one project found and not executed yet.
  bool GetExecuteEnabled() const override;
  // The projects, the tables and the statements (steps 1 to 3).
  void BeforeCreateUI() override;
  // The renumbering, INVIDs, groups and queries, and maps (steps 4 to 7); false.
  bool ExecuteAction() override;
  // 11145 after a committed run, else the failing statement's error text.
  void AfterExecuteAction() override;

  const std::vector<TProjectItem>& ProjectIDTranslator() const { return FProjectIDTranslator; }
  const TStringList& TablesTODO() const { return FTablesTODO; }
  const TStringList& Info() const { return FStatementsTODO; }
  bool Executed() const { return FExecuted; }

 private:
  // One renumbering statement: its table and the IDs it moves from and to.
  struct TRenumbering {
    std::string Table;
    std::string FromID;
    std::string ToID;
  };
  void ReadProjects();
  void CollectTables();
  void BuildStatements();
  // Steps 4 and 5 in one transaction; false (rolled back, the error text kept) on failure.
  bool RenumberProjects();
  void RebuildINVIDs();
  void ConvertGroupsAndQueries();
  void ConvertMaps();
  // True when the database holds map documents ("VGM").
  bool HasMapDocuments();
  std::string MapsStatement() const;

  std::vector<TProjectItem> FProjectIDTranslator;
  TStringList FTablesTODO;
  TStringList FStatementsTODO;
  std::vector<TRenumbering> FRenumberings;
  bool FExecuted = false;
  bool FCommitted = false;
  std::string FFailureText;
};

// Offers the five classes for their IDs.
void ProvideDatabaseActionClasses();

}  // namespace varnik
