// The object-manager node of one configured database: it opens its database on expansion,
// lists the projects and run-time projects and offers the database-level methods.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/TreeNodeTypes.h"
#include "objects/tree/VOMElementar.h"

namespace varnik {

class TVOMDB_DatabaseGroup;
class TVOMDB_MesPoints;
class TVOMDB_MesQuery;
class TVOMDB_ObjectQuery;
class TVOMDB_Objects;
class TVOMDB_ObjectsSelectionDoc;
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
  // ---- Projects ----
  // Invalid texts answer false with AErrorText set; the new project's node is selected and opened.
  bool CreateProject(std::string_view APrjID, std::string_view AName, std::string_view AAuthor, std::string_view AAlias,
                     const std::vector<std::string>& AExtendedValues, std::string& AErrorText);
  bool CreateProject(std::string_view AName, std::string_view AAuthor);
  bool ModifyProject(TGClass_DatabaseProject& AProject, std::string_view AName, std::string_view AAuthor,
                     std::string_view AAlias, const std::vector<std::string>& AExtendedValues, std::string& AErrorText);
  // The project-manager query node of a project of the VAVO scheme.
  TVOMDB_ObjectQuery* AddVAVOProject(std::int32_t AProjectNumber, std::int32_t AOption, std::string_view AName);
  // The rows of the project-manager table for the schema owner or "ALLUSERS" as query nodes.
  bool AddProjectManagerProjects();

  // The group name of newly created objects: message 1597, a blank and today's short date.
  static std::string UniqueAddLocationGroupName();
  // The query node below the objects node that collects newly created objects ("DBDEF").
  TVOMDB_ObjectQuery* PrepareUniqueAddLocation();

  TVOMDB_Objects* GetLocationsNode() const;
  TVOMDB_MesPoints* GetMesPointsNode() const;
  // The objects node, added when missing; the node and the objects node are expanded.
  TVOMDB_Objects* CheckPrepareVOMDB_Objects();
  // Removes the object's nodes and result objects below (ObjectID -1: the whole project).
  void ObjectWasDeleted(std::string_view ProjectID, std::int32_t ObjectID);

  // ---- Extended object nodes and the URL call ----
  void PrepareExtendedObjectNodes();
  void AddExtendedObjectNodes(std::string_view AIDList, TVarnikExtNode ANodeKind, std::string_view AGroupName,
                              TExtendedObjectNodesOptions AOptions);
  static TGClass_PrjDefItem* AddDBExtObjGroup(TGClass_Database& ADatabase, TGQ_QueryResultType AResultType,
                                              std::string_view AGroupName);
  TVOMDB_ObjectQuery* AddRuntimeLocGroup(TVOM_Elementar& AParent, std::string_view AName, std::int32_t AImage);
  TVOMDB_MesQuery* AddRuntimeMesGroup(TVOM_Elementar& AParent, std::string_view AName, std::int32_t AImage);
  TVOMDB_ObjectsSelectionDoc* AddRuntimeAdcGroup(TVOM_Elementar& AParent, std::string_view AName);
  // IDs pass the object-ID rule (5931) and document IDs read as integers before any look-up;
  // a refused or failing method step goes to the log as 21001.
  void CallVarnikMethodFromURLParams(std::string_view AParams);

 private:
  bool AddProjectNodes();
  void AddRuntimeProjects();
  bool ConnectionOpen() const;
};

// The per-user "ShowProjectList" setting of a database (missing: on).
bool DatabaseShowProjectList(std::string_view ADatabaseName);

void ProvideDatabaseNodeClasses();

}  // namespace varnik
