// The "Databases" node: the configured databases as database nodes under their group nodes,
// automatic opening and the automation entry that opens a database by name.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "objects/tree/VOMElementar.h"

namespace varnik {

class TVOMDB_Database;
class TVOMDB_Project;

class TVOMDB_DatabaseGroup : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override { return GroupName; }
  std::int32_t GetImageIndex() const override { return 129; }
  void ExpandingEvent(bool& AllowExpansion) override { AllowExpansion = true; }

  std::string GroupName;
};

class TVOMDB_Databases : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return 146; }
  std::string GetDetails() const override;
  bool TreeViewUI_NodeHasChildren() const override { return true; }
  // The databases are listed only while the node is shown in a tree view.
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;

  // Every database node, grouped or not, in tree order.
  std::vector<TVOMDB_Database*> DatabaseNodes() const;
  TVOMDB_Database* FindDatabaseByName(std::string_view AName) const;
  TVOMDB_Database* OpenDatabase(std::string_view AName);
  // Inserts the database of that list index among the ungrouped nodes, by name.
  TVOMDB_Database* AddNewDB(std::int32_t AIndex);
  // Errors of one database are swallowed; the walk stops at a database without a connection.
  void CheckAutoOpenDatabases();
  // 2465 and COMLastErrorCode 6 for an unknown name. The credentials stay in memory only (an
  // empty one as a single blank); IgnoreWhere is cleared also when opening fails.
  TVOMDB_Database* COM_OpenDatabase(std::string_view ADatabaseName, std::string_view AUserName,
                                    std::string_view APassword);
  TVOMDB_Project* SearchProjektKnoten(std::string_view APrjID) const;
  bool HasOpenDatabase() const;
  // Selects the node the ini text's section "Params" names; the node selected last. Missing
  // nodes raise 3030, 2467 or 7676 with COMLastErrorCode 7; a missing project 2466 with 6.
  TVOM_Elementar* COM_SelectObject(std::string_view AParams);
};

void ProvideDatabaseListNodeClasses();

}  // namespace varnik
