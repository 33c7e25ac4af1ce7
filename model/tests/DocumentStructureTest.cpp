// The documents' folder tree: storing without auto-link folders, the legacy form, the default
// tree, paths, look-ups and the reconciliation with the items.
#include "model/documents/DocumentStructure.h"

#include <gtest/gtest.h>

#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "model/documents/DocumentItem.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

class DocumentStructureTest : public ::testing::Test {
 protected:
  DocumentStructureTest() {
    RegisterCoreClassesOnce(&ProvideDocumentStructureClasses);
    LoadDataFileMessagesOnce(gstr_english);
    Owner = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
  }
  TGClass_DocumentStructure& Tree() { return *Owner->DocumentStructure(); }
  TGClass_DocumentStructureNode& Root() { return *Tree().RootNode(); }
  TGClass_DocumentItem* AddItem(std::int32_t id, std::string_view name, std::string_view file = {}) {
    TGClass_DocumentItem* item = Owner->DocumentItems()->AddItem();
    item->SetADC_ID(id);
    item->SetADC_NAME(name);
    item->SetADC_TYPE(name.substr(name.rfind('.') + 1));
    item->SetADC_FILE(file);
    return item;
  }
  static TStringList Lines(std::initializer_list<const char*> lines) {
    TStringList list;
    for (const char* line : lines) list.Add(line);
    return list;
  }
  std::string Folders() {
    TStringList list;
    std::vector<TGClass_DocumentStructureNode*> folders;
    Tree().CreateFolderList(&Root(), list, folders);
    std::string text;
    for (std::size_t i = 0; i < folders.size(); ++i)
      text += list[static_cast<int>(i)] + ":" + std::to_string(folders[i]->NodeSourceType) + " ";
    return text;
  }

  std::unique_ptr<TGClass_DocumentsOfObject> Owner;
};

TEST_F(DocumentStructureTest, RootIsTheDocumentsFolder) {
  EXPECT_EQ(Root().NodeName(), "Documents");
  EXPECT_EQ(Tree().GetFullFolderName(&Root()), "\\\\Documents\\");
  auto* reports = Tree().AddFolder(&Root(), "Reports");
  EXPECT_EQ(Tree().GetFullFolderName(reports), "\\\\Documents\\Reports\\");
  EXPECT_EQ(Tree().GetADCFinderID(Tree().AddDocument(reports, 7)), "@doc7");
}

TEST_F(DocumentStructureTest, DefaultTreeMakesUserAndAutoLinkFolders) {
  const TStringList tree = Lines({"1=0=Documents", "2=1=Reports", "3=2=Scans=D:\\Scans"});
  Owner->CheckDocumentStructure(nullptr, &tree);
  EXPECT_EQ(Folders(), "\\Documents:0 \\Documents\\Reports:2 \\Documents\\Reports\\Scans:1 ");
  EXPECT_EQ(Tree().FindFolder("scans")->PhysicalFolder, "D:\\Scans");
  EXPECT_EQ(Tree().FindFolder("Reports")->PhysicalFolder, "D:\\Scans");

  auto again = TG_Varnik::CreateRoot<TGClass_DocumentsOfObject>();
  again->DocumentStructure()->AddFolder(again->DocumentStructure()->RootNode(), "Old");
  again->CheckDocumentStructure(nullptr, &tree);
  EXPECT_EQ(again->DocumentStructure()->FindFolder("Reports")->NodeSourceType, AdcNode_AutoLink);
}

TEST_F(DocumentStructureTest, CyclicDefaultTreeEnds) {
  const TStringList tree = Lines({"1=0=Documents", "2=3=A", "3=2=B", "4=9=C", "5=5=D"});
  Owner->CheckDocumentStructure(nullptr, &tree);
  // Each walk stops at the line it passed already or the number beyond the list.
  EXPECT_NE(Tree().FindFolder("C"), nullptr);
  EXPECT_NE(Tree().FindFolder("D"), nullptr);
}

TEST_F(DocumentStructureTest, StoredTreeHoldsNoAutoLinkFolders) {
  const TStringList tree = Lines({"1=0=Documents", "2=1=Reports", "3=2=Scans=D:\\Scans"});
  AddItem(5, "Report.pdf");
  Owner->CheckDocumentStructure(nullptr, &tree);
  TVarnikStream stream;
  Tree().SaveVarnikClassToStream(stream);
  // The tree in memory is whole again after storing.
  EXPECT_NE(Tree().FindFolder("Scans"), nullptr);
  auto loaded = TG_Varnik::CreateRoot<TGClass_DocumentStructure>();
  stream.SetPosition(0);
  loaded->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(loaded->FindFolder("Scans"), nullptr);
  EXPECT_NE(loaded->FindFolder("Reports"), nullptr);  // user folder with auto link survives
  EXPECT_NE(loaded->FindDocument(5), nullptr);
  EXPECT_EQ(loaded->RootNode()->NodeName(), "Documents");
}

TEST_F(DocumentStructureTest, VersionOneTreeFailsInTheLegacyChain) {
  TVarnikStream stream;
  TSWriter writer(stream);
  writer.WriteInt16(2094);
  writer.WriteSTM_ID("Varnik-ADCSTRUC");
  writer.WriteByte(1);
  writer.WriteByte(0);
  writer.WriteWord16(2094);
  stream.SetPosition(0);
  const TRaisedVarnikError error = ExpectVarnikError([&] { Tree().LoadVarnikClassFromStream(stream); });
  EXPECT_EQ(error.ID, 3208);
}

TEST_F(DocumentStructureTest, FindAnswersTheLastMatchOutsideMatchingFolders) {
  auto* a = Tree().AddFolder(&Root(), "A");
  auto* inner = Tree().AddFolder(a, "a");
  Tree().AddFolder(inner, "x");
  auto* b = Tree().AddFolder(&Root(), "B");
  auto* lastA = Tree().AddFolder(b, "A");
  EXPECT_EQ(Tree().FindFolder("a"), lastA);
  Tree().AddDocument(a, 3);
  auto* lastDoc = Tree().AddDocument(b, 3);
  EXPECT_EQ(Tree().FindDocument(3), lastDoc);
  EXPECT_EQ(Tree().FindDocument(4), nullptr);
}

TEST_F(DocumentStructureTest, AddPathWithAliasesAndDollars) {
  TADCAliasNames aliases;
  auto alias = std::make_unique<TADCAliasName>();
  alias->Alias = "$Archive$";
  alias->Param = "D:\\Archive";
  alias->RemoveFolders = "0";
  aliases.Add(alias.release());
  auto* folder = Tree().AddPath("$Archive$\\2024\\Jan", AdcTet_Location, &aliases, AdcNode_AutoLink, {});
  EXPECT_EQ(Tree().GetFullFolderName(folder), "\\\\Documents\\2024\\Jan\\");
  EXPECT_EQ(folder->PhysicalFolder, "D:\\Archive\\2024\\Jan");
  folder = Tree().AddPath("$Reports$\\2024", AdcTet_Location, nullptr, AdcNode_User, {});
  EXPECT_EQ(Tree().GetFullFolderName(folder), "\\\\Documents\\Reports\\2024\\");
  EXPECT_EQ(Tree().AddPath(" \\ ", AdcTet_Location, nullptr, AdcNode_User, {}), nullptr);
}

TEST_F(DocumentStructureTest, ReconcileAndAddressDocuments) {
  auto* reports = Tree().AddFolder(&Root(), "Reports");
  Tree().AddDocument(reports, 1);
  Tree().AddDocument(reports, 99);  // its item was deleted
  AddItem(1, "Report.pdf");
  AddItem(2, "Plan.pdf");
  AddItem(3, "Scan.jpg", "Reports\\Scan.jpg");
  Owner->CheckDocumentStructure(nullptr, nullptr);
  EXPECT_EQ(Tree().FindDocument(99), nullptr);
  EXPECT_EQ(Owner->GetFullDocumentPath(3), "\\\\Documents\\Reports\\");
  EXPECT_EQ(Owner->GetFullDocumentPath(2), "\\\\Documents\\");
  // Folder before the document of the same name.
  Owner->DocumentItems()->Item(1)->SetADC_NAME("Reports");
  Tree().SortStructure();
  EXPECT_TRUE(Root().Child(0)->IsFolder());

  struct TCase {
    const char* Path;
    bool Wildcards;
    bool Result;
    std::int32_t Copied;
  };
  const std::vector<TCase> cases = {
      {"\\\\Documents\\Reports\\", false, true, 2},
      {"\\\\Documents\\Reports\\*.pdf", true, true, 1},
      {"\\\\documents\\reports\\report.PDF", false, false, 1},
      {"\\Documents\\x", false, false, 0},
      {"\\\\Documents\\Nowhere\\", false, true, 0},
  };
  for (const TCase& c : cases) {
    auto items = TG_Varnik::CreateRoot<TGClass_DocumentItems>();
    EXPECT_EQ(Tree().GetFolderDocuments(c.Path, items.get(), c.Wildcards), c.Result) << c.Path;
    EXPECT_EQ(items->Count(), c.Copied) << c.Path;
  }
  EXPECT_TRUE(Owner->HasDocumentFullPath("Reports\\Report.pdf"));
  EXPECT_FALSE(Owner->HasDocumentFullPath("Reports\\Plan.pdf"));
  EXPECT_EQ(Owner->FindFirstDokumentByName("Report.pdf | 3"), Owner->DocumentItems()->Item(0));
}

}  // namespace
}  // namespace varnik
