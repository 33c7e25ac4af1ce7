// The fixtures of the object-manager tree tests: a node with the three kinds of rows, the rows
// of a method list, and a demonstration database in the application's list.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <tuple>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "core/app/CoreStart.h"
#include "core/app/CustomerSwitches.h"
#include "core/app/MethodList.h"
#include "core/app/MethodRestrictions.h"
#include "core/app/SolutionDesign.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikApplication.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIds.h"
#include "core/model/ProjectDefinitions.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/FileFunctions.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "database/tests/support/ModelTestDatabase.h"
#include "objects/ObjectClasses.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tree/DatabaseListNode.h"
#include "objects/tree/DatabaseNode.h"
#include "objects/tree/ProjectNode.h"
#include "objects/tree/SystemNodes.h"
#include "query/ObjectQuery.h"
#include "query/QueryModel.h"

namespace varnik {

using TTreeClassesProvided = TClassesProvided<&ProvideCatalogueClasses, &ProvideQueryClasses, &ProvideObjectClasses>;

// A node whose rows show the three ways of adding: an icon, a popup, the graphic row.
class TRowsNode : public TVOM_Elementar {
 public:
  // The base method list is built first, then one row of each kind is added in a fixed order that
  // tests can compare against.
  void GetMethodList() override {
    TVOM_Elementar::GetMethodList();
    AddIconMethod(CWT_ProjectDelete, 4, 2321);
    AddPopupMethod(CWT_Refresh, 2378);
    AddGraphicMethod();
  }
  // Returns whatever the test put in FInvid, empty until then.
  std::string INV_ID() const override { return FInvid; }
  std::string FInvid;
};

// A plain copy of the compared parts of a method, with memberwise equality so that whole row lists
// can be checked in one expectation.
struct TRow {
  std::int32_t Ident;
  TMethodCallType CallType;
  std::int32_t Image;
  std::int32_t PopupImage;
  std::string Caption;
  bool operator==(const TRow&) const = default;
};

// Calls GetMethodList on each use, so the rows reflect the node's state at that moment. The copies
// hold no pointers into the node's list.
inline std::vector<TRow> Rows(TVOM_Elementar& node) {
  node.GetMethodList();
  std::vector<TRow> rows;
  for (TObject* item : node.MethodList()->Methods) {
    // The list stores plain TObject pointers; the unchecked cast relies on each item being a
    // TV3_Method.
    const auto* method = static_cast<TV3_Method*>(item);
    rows.push_back({method->MethodIdent, method->MethodCallType, method->MethodImage, method->PopupImage,
                    method->MethodName});
  }
  return rows;
}

// For tests that care only about which methods appear and in what order; it goes through Rows and
// so rebuilds the list too.
inline std::vector<std::int32_t> Idents(TVOM_Elementar& node) {
  std::vector<std::int32_t> idents;
  for (const TRow& row : Rows(node)) idents.push_back(row.Ident);
  return idents;
}

class ObjectTreeTest : private TTreeClassesProvided, public TModelDatabaseTest {
 protected:
  ObjectTreeTest() : TModelDatabaseTest("omtree") {}
  ~ObjectTreeTest() override {
    // The catalogue, the current design and the restriction configuration are global, so they are
    // reset here to keep one test's settings out of the next.
    MethodCatalogue().clear();
    CurrentSolutionDesign = nullptr;
    FreeGlobalMethodRestrictionConfig();
  }

  // The method's restriction enabled for nobody: outside a request no user passes.
  static void RestrictForNobody(std::int32_t AMethodID) {
    // The configuration is made on the first call only; a later call for another method reuses it
    // and keeps the restrictions already enabled.
    if (GlobalMethodRestrictionConfig() == nullptr) {
      CreateGlobalMethodRestrictionConfig();
      GlobalMethodRestrictionConfig()->AddMissingRestrictions();
    }
    // The method needs an entry in the configuration, as the result of FindRestriction is used
    // directly. Enabling the restriction without adding a user is what shuts everybody out.
    GlobalMethodRestrictionConfig()->GetMethodRestrictions()->FindRestriction(AMethodID)->UserRestrictions()
        ->SetRestrictionsEnabled(true);
  }
};

// The demonstration database in the application's list, as the server serves it.
class ObjectTreeDemoTest : public ObjectTreeTest {
 protected:
  // The folders and the empty INI file are in place before the configuration starts on "Daten",
  // and the application exists before the demonstration database is created in it. The tree comes
  // last, so that expanding the list node finds that database.
  ObjectTreeDemoTest() {
    std::filesystem::create_directories(Folder() / "Daten" / "CONFIG");
    PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
    StartVarnikConfig((Folder() / "Daten").string());
    CreateVarnikApplication();
    RegisterDemoObjects();
    // EXPECT, since a fatal assertion cannot be used in a constructor; a failure is recorded and
    // the set-up carries on.
    EXPECT_TRUE(CreateDemoDatabase());
    FRoot = TG_Varnik::CreateRoot<TVOM_Varnik>();
    FRoot->TreeViewUI_AddRootClassNode(&FView.TreeViewHandler());
    FList = FRoot->AddChildNode<TVOMDB_Databases>();
    FList->ExpandNode();
  }
  ~ObjectTreeDemoTest() override {
    // Teardown reverses the set-up: the tree goes while the application and the view still exist,
    // then the application, then the configuration. FList points into the tree and must not be
    // used after this.
    FRoot.reset();
    FreeVarnikApplication();
    StopVarnikConfig();
    SetProgramDataFolder(FOldProgramDataFolder);
  }

  TVOMDB_Database* Demo() const { return FList->FindDatabaseByName(kDemoDatabaseName); }

  // Read before the constructor body starts the configuration, so the destructor can put the
  // earlier folder back.
  std::string FOldProgramDataFolder = ProgramDataFolder();
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  THeadlessTreeView FView;
  std::unique_ptr<TVOM_Varnik> FRoot;
  TVOMDB_Databases* FList = nullptr;
};

}  // namespace varnik
