// The object-type folder scan over a folder tree of definitions files that the test writes:
// the mirrored folders, selection, discontinued folders, disabled entries, the system folder
// and a file that does not load.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "core/app/LocalizeStrings.h"
#include "core/app/VarnikConfig.h"
#include "core/model/NamedTree.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/definitions/ObjectTypeFolderScan.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

class DefinitionsFolderScanTest : public TDefinitionsTest {
 protected:
  DefinitionsFolderScanTest() : TDefinitionsTest("ltpscan") {}

  // A definitions file in the folder below the source folder with these object types
  // (descriptor and display name).
  std::string Write(const std::string& folder, std::initializer_list<std::pair<const char*, const char*>> types) {
    auto definitions = NewDefinitions();
    for (const auto& [descriptor, name] : types) AddType(*definitions, descriptor, {})->SetDisplayName(name);
    const fs::path path = Source() / folder;
    fs::create_directories(path);
    definitions->SaveUpdates(path.string() + "/");
    return path.string() + "/";
  }

  fs::path Source() const { return Folder() / "src"; }

  // Each node as its depth in blanks, text and state index.
  static std::vector<std::string> Outline(const TGClass_VarnikTree& tree) {
    std::vector<std::string> lines;
    for (TGClass_VarnikTreeNode* node = tree.RootNode(); node != nullptr; node = node->GetNext())
      lines.push_back(std::string(static_cast<std::size_t>(node->Level()) * 2, ' ') + node->Text() + " " +
                      std::to_string(node->StateIndex));
    return lines;
  }

  std::vector<std::string> Scan(LTPBuildTypes type, std::string_view selected = {}) {
    auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
    FEntries.FreeAll();
    NewDefinitions()->BuildObjectTypesTV(Source().string() + "/", *tree, FEntries, selected, type);
    return Outline(*tree);
  }

  const TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  const std::string FTop = "Object types -1";
  TObjectTypeEntries FEntries;
};

TEST_F(DefinitionsFolderScanTest, TreeMirrorsTheFoldersBelowTheSource) {
  const std::string folderA = Write("A", {{"WELL", "Well"}, {"BORE", "Borehole"}});
  Write("A/B", {{"PIEZO", "Piezometer"}});
  // The files come in sorted path order: A/B/LTPDEF.SYS before A/LTPDEF.SYS.
  EXPECT_EQ(Scan({}), (std::vector<std::string>{FTop, "  A 2", "    B 2", "      Piezometer [PIEZO] 2",
                                                "    Borehole [BORE] 2", "    Well [WELL] 2"}));
  ASSERT_EQ(FEntries.Count(), 3);
  const TObjectTypeEntry* bore = FEntries.FindEntry("bore");
  ASSERT_NE(bore, nullptr);
  EXPECT_EQ(bore->LTPName, "Borehole");
  EXPECT_EQ(bore->SourceDir, folderA);
  EXPECT_EQ(bore->VersionStr, "1.0.0");
  EXPECT_TRUE(bore->Enabled);
  EXPECT_FALSE(bore->Checked);
  EXPECT_EQ(FEntries.FindEntry("NOSUCH"), nullptr);

  // A second scan into a tree that has its nodes follows them and adds only the entries.
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  NewDefinitions()->BuildObjectTypesTV(Source().string() + "/", *tree, FEntries, {}, {});
  NewDefinitions()->BuildObjectTypesTV(Source().string() + "/", *tree, FEntries, {}, {});
  EXPECT_EQ(Outline(*tree), (std::vector<std::string>{FTop, "  A 2", "    B 2", "      Piezometer [PIEZO] 2",
                                                      "      Piezometer [PIEZO] 2", "    Borehole [BORE] 2",
                                                      "    Well [WELL] 2", "    Borehole [BORE] 2", "    Well [WELL] 2"}));
  EXPECT_EQ(tree->Items()->Count(), 2);  // a second top node, left empty
  EXPECT_EQ(tree->RootNode()->Items()->Count(), 1);
  EXPECT_EQ(FEntries.Count(), 3);
}

TEST_F(DefinitionsFolderScanTest, SelectionDisabledAndDiscontinued) {
  Write("A", {{"WELL", "Well"}, {"BORE", "Borehole"}});
  Write("Old/Discontinued", {{"GAUGE", "Gauge"}});
  const struct {
    LTPBuildTypes Type;
    const char* Selected;
    std::vector<std::string> Leaves;
  } cases[] = {
      {{bt_SelectLTP}, " well , ,", {"Borehole [BORE] 2", "Well [WELL] 1"}},
      {{bt_SelectLTP, bt_DisplayOnlySelected}, "WELL", {"Well [WELL] 1"}},
      {{bt_DisplayOnlySelected}, "WELL", {"Borehole [BORE] 2", "Well [WELL] 2"}},
      {{bt_SelectLTP, bt_Disabled}, "WELL", {"Borehole [BORE] 4", "Well [WELL] 4"}},
      {{bt_InstallFromWeb}, "", {"Borehole [BORE] 4", "Well [WELL] 4", "Gauge [GAUGE] 4"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Selected);
    std::vector<std::string> leaves;
    for (const std::string& line : Scan(c.Type, c.Selected))
      if (line.find('[') != std::string::npos) leaves.push_back(line.substr(line.find_first_not_of(' ')));
    EXPECT_EQ(leaves, c.Leaves);
  }
  // Disabled entries are never checked.
  Scan({bt_SelectLTP, bt_Disabled}, "WELL");
  EXPECT_FALSE(FEntries.FindEntry("WELL")->Enabled);
  EXPECT_FALSE(FEntries.FindEntry("WELL")->Checked);
  // An object type that may be installed is enabled for the installation.
  auto installable = NewDefinitions();
  AddType(*installable, "GAUGE", {})->SetCanInstall(true);
  installable->SaveUpdates((Source() / "Old" / "Discontinued").string() + "/");
  Scan({bt_InstallFromWeb});
  EXPECT_TRUE(FEntries.FindEntry("GAUGE")->Enabled);
}

TEST_F(DefinitionsFolderScanTest, NothingFoundAddsNoTopNode) {
  fs::create_directories(Source() / "empty");
  EXPECT_EQ(Scan({}), std::vector<std::string>{});
  EXPECT_EQ(FEntries.Count(), 0);
}

TEST_F(DefinitionsFolderScanTest, SystemFolderOnlyForExport) {
  const std::string system = Write("SYSLIB", {{"WELL", "Well"}});
  SetCustomerSwitch(1, false);
  VarnikConfig()->ConfigSystem()->SetSyslibFolder(system);
  EXPECT_EQ(Scan({}), (std::vector<std::string>{FTop}));
  EXPECT_EQ(Scan({bt_ExportLTP}), (std::vector<std::string>{FTop, "  SYSLIB 2", "    Well [WELL] 2"}));
}

TEST_F(DefinitionsFolderScanTest, FileThatDoesNotLoadEndsTheScan) {
  Write("A", {{"WELL", "Well"}});
  PutFileText(Source() / "B" / "LTPDEF.SYS", "not a class stream");
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  EXPECT_THROW(NewDefinitions()->BuildObjectTypesTV(Source().string() + "/", *tree, FEntries, {}, {}), EVarnikError);
  ASSERT_EQ(FEntries.Count(), 1);
  EXPECT_EQ(FEntries.At(0)->LTPDesc, "WELL");
}

}  // namespace
}  // namespace varnik
