// The list of configured databases (class ID 1067): one TGClass_Database per connection file of
// the configuration, sorted by name, opened on first need; the HTTP server's way to a database.
#pragma once

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "sql/CommandLog.h"
#include "database/model/DatabaseTypes.h"

namespace varnik {

class TGClass_Database;
class TGClass_DatabaseProject;
class TGClass_ProjectParams;
class TVE_CustomListViewHandler;
class TCollectionOptions;

class TGClass_Databases : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_Databases();
  ~TGClass_Databases() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::int32_t DatabaseCount() const { return Count(); }
  TGClass_Database* Database(std::int32_t index) const;

  // Fills the list from the configuration's connection files when it is empty.
  void InitConfigDataBases();
  // Closes all projects, frees every database and fills the list again.
  void RefreshConfigDataBases();
  // The index of the new database; a name already in the list gets " [1]" and DuplicateName.
  std::int32_t AddDatabase(TVDO_DataBaseType ADatabaseType, std::string_view ADatabaseName,
                           std::string_view AVOMGroup, bool AUserDefined);
  // The first item whose name is not less than ADatabaseName (case ignored); -1 when none.
  std::int32_t GetInsertIndex(std::string_view ADatabaseName) const;
  TGClass_Database* FindDataBase(std::string_view CompareName) const;
  // The connection names of the databases of those types in list order, hidden ones included;
  // AObjects (when given) receives the database of each line.
  void GetDBNames(TVDO_DataBaseTypes VarnikDBTypes, bool VOMVisibleOnly, TStringList& ANameList,
                  std::vector<TGClass_Database*>* AObjects = nullptr);
  void ListViewUI_AddDatabases(TVE_CustomListViewHandler* ListViewHandler, TVDO_DataBaseTypes VarnikDBTypes);

  // An unknown name raises std::runtime_error with message 2465; a refused opening raises
  // EVarnikError 8797.
  TGClass_Database* OpenDB(std::string_view DBCompareName, std::string_view UserName, std::string_view Password,
                           bool SkipLogin);
  // The HTTP server's entry: fills the list if empty, then OpenDB with the login skipped,
  // under FOpenDBLock. TryRefresh has no effect.
  TGClass_Database* WebServiceDataBaseNeeded(std::string_view DBCompareName, std::string_view UserName,
                                             std::string_view Password, bool TryRefresh);
  // EVarnikError 2354 for an unknown name, 8797 for a refused opening.
  TGClass_Database* DataBaseNeed(std::string_view CompareName);
  void DeleteDataBase(std::string_view CompareName);
  // S, else S + " [i]" for the first free i up to 255 (then " [255]", taken or not).
  std::string GetUniqueDatabaseName(std::string_view S) const;

  // ---- Projects across databases ----
  TGClass_DatabaseProject* FindProject(std::string_view DataBaseName, std::string_view PrjID) const;
  TGClass_DatabaseProject* FindProjectDBIndepend(std::string_view PrjID) const;
  void ChangeProjectParams(std::string_view DstDataBaseName, std::string_view DstPrjID,
                           TGClass_ProjectParams& DstProjectParams);
  void RemoveProject(const TGClass_ProjectParams& ProjectParams);
  void RemoveDatabaseProjects(std::string_view DataBaseName);
  void RemoveAllProjects();
  // True when PrjDatabaseName named no configured database and was replaced by a chosen one.
  bool CheckChooseDatabaseName(TGClass_ProjectParams& ProjectParams);
  void ResetChooseRenameDatabases();
  TGClass_DatabaseProject* ProjectNeeded(TGClass_ProjectParams& ProjectParams,
                                         TProjectNeedOptions ProjectNeedOptions);
  TGClass_Database* ProjectDatabaseNeeded(TGClass_ProjectParams& ProjectParams,
                                          TProjectNeedOptions ProjectNeedOptions);

  const TStringList& CancelChooseRenameDatabases() const { return FCancelChooseRenameDatabases; }
  const TStringList& ChoosedRenameDatabases() const { return FChoosedRenameDatabases; }
  // Serialises filling the list and opening a database; re-entrant.
  std::recursive_mutex& OpenDBLock() { return FOpenDBLock; }

 private:
  // The four-line error of a project ID already open in another open database.
  [[noreturn]] void RaiseProjectOpenElsewhere(const TGClass_ProjectParams& ProjectParams,
                                              const TGClass_DatabaseProject& AFound) const;

  TStringList FCancelChooseRenameDatabases;
  TStringList FChoosedRenameDatabases;
  std::recursive_mutex FOpenDBLock;
};

// The application's list of configured databases (its item 1); null without an application.
TGClass_Databases* ConfiguredDatabases();

// Offers TGClass_Databases (1067) to the class registry.
void ProvideDatabasesClasses();

}  // namespace varnik
