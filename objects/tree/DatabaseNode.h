// The object-manager node of one configured database: it opens its database on expansion,
// lists the projects and run-time projects and offers the database-level methods.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "objects/tree/VOMElementar.h"

namespace varnik {

class TVOMDB_DatabaseGroup;
class TVOMDB_Project;
class TVOMDB_RuntimeProject;

class TVOMDB_Database : public TVOM_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::string GetDetails() const override;
  std::string GetHint() const override;
  bool TreeViewUI_NodeHasChildren() const override { return true; }
  // Opens the database: 3012 for a duplicate configuration name before anything is opened.
  bool TreeViewUI_CanAddChildsOnExpand() const override;
  void TreeViewUI_AddChildsOnExpand() override;
  void GetMethodList() override;
  bool GetADCLinkInfo(std::string& PRJID, std::string& INVID, bool& READONLY,
                      TADC_TreeEntryType& LinkObjType) const override;
  TADCObjectNode GetADCLinkObjType() const override { return adcn_DataBase; }
  bool ShowDocumentsNodeOnlyIfDocsExists() const override { return false; }
  bool Publication_CanSendData() const override;
  bool Publication_CanCreateDatabaseReport() const override;
  bool NodeIsOpen() const override;
  // The simple object query over the object registry, without a condition.
  bool PrepareObjectQuery(TGClass_GQQuery& GQQuery) override;

  TVOMDB_DatabaseGroup* FDatabaseGroup = nullptr;  // not owned
  TGClass_Database* FDatabase = nullptr;           // not owned
  bool AllowPrjCreate = true;
  bool IgnoreWhere = false;

  // The project node with that ID (item 1), expanded so that the project is open; 2466 when
  // the database has no such project.
  TVOMDB_Project* ProjektNeeded(std::string_view APrjID);
  TVOMDB_Project* SearchProjektKnoten(std::string_view APrjID) const;
  TVOMDB_Project* SearchProjektKnotenByAlias(std::string_view APrjAlias) const;
  TVOMDB_Project* AddProjektNode(const TGClass_ProjectParams& AParams);
  // Closes the project nodes and the database and removes the children.
  void Close();
  // Removes the project's node only after its data were deleted; 21000 before anything is
  // written when the rights refuse it.
  void DeleteProject(TVOMDB_Project& AProjectNode);
  // The group name of newly created objects: message 1597, a blank and today's short date.
  static std::string UniqueAddLocationGroupName();

 private:
  bool AddProjectNodes();
  void AddRuntimeProjects();
  bool ConnectionOpen() const;
};

// The per-user "ShowProjectList" setting of a database (missing: on).
bool DatabaseShowProjectList(std::string_view ADatabaseName);

void ProvideDatabaseNodeClasses();

}  // namespace varnik
