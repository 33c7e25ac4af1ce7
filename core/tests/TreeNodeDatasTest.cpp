// The entries of a parameter tree and their lists: name and descriptor lists, field entries,
// the sort value, adding to a named tree and the class stream.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/app/DataseqCalculation.h"
#include "core/model/NamedTree.h"
#include "core/model/TableInterfaces.h"
#include "core/tests/support/StoredBytesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"

namespace varnik {
namespace {

class TreeNodeDatasTest : public TCoreClassesTest {};

TEST_F(TreeNodeDatasTest, NameAndDescriptorListSplitsEachLine) {
  const struct {
    const char* Line;
    const char* Name;
    const char* Descriptor;
  } cases[] = {
      {"Depth top [ZBEG]", "Depth top", "ZBEG"},
      {"Depth top   [ZBEG]  ", "Depth top", "ZBEG"},
      {"Sand [fine] [S1]", "Sand [fine]", "S1"},
      {"Layer [A [B]]", "Layer [A", "A [B]"},
      {"Tiefe\tZBEG", "Tiefe", ""},
      {"Only text  ", "Only text", ""},
      {"Open [only", "Open", ""},
      {"", "", ""},
  };
  TStringList lines;
  for (const auto& c : cases) lines.Add(c.Line);
  auto list = TG_Varnik::CreateRoot<TGClass_TreeNodeDatas>();
  list->AddNameDescList(lines, 42);
  ASSERT_EQ(list->EntryCount(), static_cast<std::int32_t>(std::size(cases)));
  for (std::int32_t i = 0; i < list->EntryCount(); ++i) {
    const TGClass_TreeNodeData* entry = list->Entry(i);
    EXPECT_EQ(entry->Name(), cases[i].Name) << cases[i].Line;
    EXPECT_EQ(entry->Descriptor(), cases[i].Descriptor) << cases[i].Line;
    EXPECT_EQ(entry->MesUnit(), "") << cases[i].Line;
    EXPECT_EQ(entry->ImageIndex(), 42) << cases[i].Line;
    EXPECT_EQ(entry->FieldDef(), nullptr) << cases[i].Line;
  }
  EXPECT_EQ(list->Entry(-1), nullptr);
  EXPECT_EQ(list->Entry(list->EntryCount()), nullptr);
}

// The entries only reference a field, never ask it anything.
class TUnaskedField final : public IVarnikFieldDef {
 public:
  std::string GetFieldName() const override { return "PB"; }
  std::int32_t GetPhysicalIndex() const override { return 0; }
  void SetPhysicalIndex(std::int32_t) override {}
  TPhysicalDataType GetPhysicalDataType() const override { return {}; }
  void SetPhysicalDataType(TPhysicalDataType) override {}
  TVarnikFieldType GetFieldType() const override { return {}; }
  std::uint8_t GetFieldLen() const override { return 0; }
  void SetFieldLen(std::uint8_t) override {}
  std::uint32_t GetFieldOpt() const override { return 0; }
  std::string VariantToFieldText(const TVarValue&) const override { return {}; }
  bool IsMemoWithoutLength() const override { return false; }
};

TEST_F(TreeNodeDatasTest, EntriesSortByNameThenDescriptorAndGoIntoTheTree) {
  TUnaskedField field;
  IVarnikFieldDef* const fieldDef = &field;
  auto list = TG_Varnik::CreateRoot<TGClass_TreeNodeDatas>();
  list->AddFieldItem("pH", "PH", "", 110, nullptr);
  TGClass_TreeNodeData& lead = list->AddFieldItem("Blei", "PB", "mg/l", 110, fieldDef);
  lead.SetSymbolCAS("7439-92-1");
  list->AddFieldItem("Blei", "PA", "", 7, nullptr);
  // Name and descriptor are joined without a separator: "Abc" + "" sorts before "Ab" + "Z".
  list->AddFieldItem("Abc", "", "", 7, nullptr);
  list->AddFieldItem("Ab", "Z", "", 7, nullptr);
  list->SortUp(true);
  std::vector<std::string> order;
  for (std::int32_t i = 0; i < list->EntryCount(); ++i) order.push_back(list->Entry(i)->Name() + "/" + list->Entry(i)->Descriptor());
  EXPECT_EQ(order, (std::vector<std::string>{"Abc/", "Ab/Z", "Blei/PA", "Blei/PB", "pH/PH"}));

  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  TGClass_VarnikTreeNode* root = tree->AddNameNode(nullptr, "Fields", 132, nullptr);
  list->AddToTree(*tree, root);
  ASSERT_EQ(root->Items()->Count(), 5);
  const TGClass_VarnikTreeNode* node = root->Items()->NodeAt(3);
  EXPECT_EQ(node->Text(), "Blei   [PB]");
  EXPECT_EQ(node->GetImageIndex(), 110);
  EXPECT_EQ(node->Data(), static_cast<void*>(fieldDef));
  // The extended data is a copy of the entry that still references the field.
  const auto* copy = dynamic_cast<const TGClass_TreeNodeData*>(node->ExtData());
  ASSERT_NE(copy, nullptr);
  EXPECT_NE(copy, &lead);
  EXPECT_EQ(copy->SymbolCAS(), "7439-92-1");
  EXPECT_EQ(copy->MesUnit(), "mg/l");
  EXPECT_EQ(copy->FieldDef(), fieldDef);
  EXPECT_EQ(root->Items()->NodeAt(0)->Text(), "Abc");
  EXPECT_EQ(root->Items()->NodeAt(0)->Data(), nullptr);
}

TEST_F(TreeNodeDatasTest, ListOfThreeKeepsItsStoredBytes) {
  auto list = TG_Varnik::CreateRoot<TGClass_TreeNodeDatas>();
  list->AddFieldItem("Blei", "PB", "mg/l", 110, nullptr).SetSymbolCAS("7439-92-1");
  list->AddFieldItem("Tiefe", ">DS:TIEFE", "m", 110, nullptr);
  list->AddFieldItem("Übrig", "", "", -1, nullptr);
  EXPECT_EQ(list->VarnikClass().ClassID(), 1143);
  ExpectStoredBytesKept(*list);
  auto loaded = CreateRootByClassID(1143);
  TVarnikStream stream(SavedBytes(*list));
  loaded->LoadVarnikClassFromStream(stream);
  auto* entries = dynamic_cast<TGClass_TreeNodeDatas*>(loaded.get());
  ASSERT_NE(entries, nullptr);
  ASSERT_EQ(entries->EntryCount(), 3);
  EXPECT_EQ(entries->Entry(2)->Name(), "Übrig");
  EXPECT_EQ(entries->Entry(0)->SymbolCAS(), "7439-92-1");
}

}  // namespace
}  // namespace varnik
