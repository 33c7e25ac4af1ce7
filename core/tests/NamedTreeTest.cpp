// The named tree: loading from XML, searching, depth-first navigation, moving and adding nodes.
#include "core/model/NamedTree.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/util/ClassStream.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"

namespace varnik {
namespace {

TVarnikStream StreamOf(std::string_view text) {
  return TVarnikStream(std::vector<std::uint8_t>(text.begin(), text.end()));
}

std::vector<std::string> Lines(const TGClass_VarnikTreeNode* node) {
  std::vector<std::string> lines;
  if (node->Attributes() != nullptr) {
    for (std::int32_t i = 0; i < node->Attributes()->Count(); ++i)
      lines.push_back((*node->Attributes())[i]);
  }
  return lines;
}

std::vector<std::string> Texts(const TGClass_VarnikTreeNodes* nodes) {
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < nodes->Count(); ++i) texts.push_back(nodes->NodeAt(i)->Text());
  return texts;
}

// a (children b, c); b has the child d.
class NamedTreeTest : public ::testing::Test {
 protected:
  NamedTreeTest() {
    a = Tree->Items()->AddChild(nullptr, "a");
    b = Tree->Items()->AddChild(a, "b");
    c = Tree->Items()->AddChild(a, "c");
    d = Tree->Items()->AddChild(b, "d");
  }
  std::unique_ptr<TGClass_VarnikTree> Tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  TGClass_VarnikTreeNode* a;
  TGClass_VarnikTreeNode* b;
  TGClass_VarnikTreeNode* c;
  TGClass_VarnikTreeNode* d;
};

TEST(NamedTreeXmlTest, ElementsBecomeNodesWithAttributeLines) {
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  TVarnikStream stream =
      StreamOf("<?xml version=\"1.0\"?><!-- note --><a x=\"1\" ü=\"Ölfeld\"><b>t</b><c/></a>");
  tree->LoadXMLStream(stream);

  ASSERT_EQ(tree->Items()->Count(), 1);
  TGClass_VarnikTreeNode* a = tree->RootNode();
  EXPECT_EQ(a->Text(), "a");
  EXPECT_EQ(Lines(a), (std::vector<std::string>{"x=1", "ü=Ölfeld"}));
  ASSERT_EQ(Texts(a->Items()), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(Lines(a->GetFirstChild()), std::vector<std::string>{"Text=t"});
  EXPECT_FALSE(a->GetFirstChild()->HasChildren());  // the text makes no node
  EXPECT_TRUE(Lines(a->GetLastChild()).empty());
  EXPECT_EQ(a->GetLastChild()->SortID, 2);
}

TEST(NamedTreeXmlTest, LoadReplacesNodesAndBadDocumentLeavesTreeUnchanged) {
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  TVarnikStream first = StreamOf("<r><s/></r>");
  tree->LoadXMLStream(first);
  TVarnikStream second = StreamOf("<x/>");
  tree->LoadXMLStream(second);
  EXPECT_EQ(Texts(tree->Items()), std::vector<std::string>{"x"});

  TVarnikStream broken = StreamOf("<a><b></a>");
  EXPECT_THROW(tree->LoadXMLStream(broken), EVarnikError);
  EXPECT_EQ(Texts(tree->Items()), std::vector<std::string>{"x"});
}

// Each level of a document costs the tree's walks a level of the stack: the class streams'
// bound holds here too.
TEST(NamedTreeXmlTest, NestingIsBoundedLikeAClassStream) {
  const auto nested = [](int depth) {
    std::string text;
    for (int i = 0; i < depth; ++i) text += "<n>";
    text += "<leaf/>";
    for (int i = 0; i < depth; ++i) text += "</n>";
    return text;
  };
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  // The leaf is the deepest element, at depth kMaxLoadedDepth.
  TVarnikStream deepest = StreamOf(nested(kMaxLoadedDepth - 1));
  tree->LoadXMLStream(deepest);
  EXPECT_EQ(tree->RootNode()->TotalChildCount(), kMaxLoadedDepth - 1);

  for (const int depth : {kMaxLoadedDepth, 50000}) {
    TVarnikStream deeper = StreamOf(nested(depth));
    try {
      tree->LoadXMLStream(deeper);
      ADD_FAILURE() << depth << " levels were loaded";
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.GDError(), 1631);
    }
    EXPECT_EQ(tree->RootNode()->TotalChildCount(), kMaxLoadedDepth - 1) << "the tree stays as it was";
  }
}

TEST(NamedTreeXmlTest, FileErrorsCarryTheFileLine) {
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_english);
  TTempFolder folder("namedtree");
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  PutFileText(folder.PathOf("good.xml"), "<Höhe><Tiefe/></Höhe>");
  tree->LoadXMLFile(folder.PathOf("good.xml"));
  EXPECT_EQ(tree->RootNode()->GetFirstChild()->Text(), "Tiefe");

  PutFileText(folder.PathOf("bad.xml"), "<a>");
  for (const std::string& name : {folder.PathOf("bad.xml"), folder.PathOf("missing.xml")}) {
    try {
      tree->LoadXMLFile(name);
      ADD_FAILURE() << name;
    } catch (const EVarnikError& error) {
      EXPECT_EQ(error.Errors()[error.Errors().Count() - 1], "Unable to open file " + name + ".");
    }
  }
  EXPECT_EQ(tree->RootNode()->Text(), "Höhe");
}

TEST_F(NamedTreeTest, FindNode) {
  const TVarnikNodeSearchOptions byName{gnc_NodeName};
  const TVarnikNodeSearchOptions inChilds{gnc_NodeName, gns_SearchInChilds};
  struct Case {
    TGClass_VarnikTreeNode* Start;
    TVarnikNodeSearchOptions Options;
    const char* Value;
    TGClass_VarnikTreeNode* Expected;
  };
  const std::vector<Case> cases = {
      {a, byName, "B", b},          {a, byName, "D", d},
      {a, byName, "a", a},          {b, byName, "c", nullptr},
      {b, inChilds, "B", nullptr},  {a, inChilds, "b", b},
      {a, inChilds, "d", nullptr},  {a, inChilds, "a", nullptr},
      {a, {gnc_Attribute}, "b", nullptr}, {nullptr, byName, "b", nullptr},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Tree->FindNode(c.Start, c.Options, c.Value), c.Expected) << c.Value;

  try {
    Tree->CheckFindNode(a, byName, "Öl");
    ADD_FAILURE();
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), "Node \"Öl\" not found.");
  }
}

TEST_F(NamedTreeTest, DepthFirstNavigation) {
  std::vector<TGClass_VarnikTreeNode*> walk;
  for (auto* node = a; node != nullptr; node = node->GetNext()) walk.push_back(node);
  EXPECT_EQ(walk, (std::vector<TGClass_VarnikTreeNode*>{a, b, d, c}));
  EXPECT_EQ(c->GetPrev(), d);
  EXPECT_EQ(d->GetPrev(), b);
  EXPECT_EQ(a->GetPrev(), nullptr);

  struct Case {
    TGClass_VarnikTreeNode* Node;
    std::int32_t Index, Level, ChildLevels, TotalChildCount;
  };
  for (const Case& c : std::vector<Case>{{a, 0, 0, 2, 3}, {b, 1, 1, 1, 1}, {d, 2, 2, 0, 0}, {c, 3, 1, 0, 0}}) {
    EXPECT_EQ(c.Node->GetIndex(), c.Index) << c.Node->Text();
    EXPECT_EQ(c.Node->Level(), c.Level) << c.Node->Text();
    EXPECT_EQ(c.Node->ChildLevels(), c.ChildLevels) << c.Node->Text();
    EXPECT_EQ(c.Node->TotalChildCount(), c.TotalChildCount) << c.Node->Text();
    EXPECT_EQ(Tree->Items()->GetIndexNode(c.Index), c.Node);
  }
  EXPECT_EQ(Tree->Items()->GetIndexNode(4), nullptr);
  EXPECT_EQ(b->GetNextSibling(), c);
  EXPECT_EQ(c->GetNextSibling(), nullptr);
  EXPECT_EQ(b->GetPrevSibling(), nullptr);
  EXPECT_EQ(a->GetNextChild(b), c);
  EXPECT_EQ(a->GetPrevChild(nullptr), nullptr);
  EXPECT_EQ(d->ParentNode(), b);
  EXPECT_EQ(a->ParentNode(), nullptr);
  EXPECT_TRUE(d->HasAsParent(a));
  EXPECT_FALSE(a->HasAsParent(a));
}

TEST_F(NamedTreeTest, Enumerators) {
  std::vector<std::string> leaves;
  TLeafNodeEnumerator leaf = Tree->LeafNodes()->GetEnumerator();
  while (leaf.MoveNext()) leaves.push_back(leaf.Current()->Text());
  EXPECT_EQ(leaves, (std::vector<std::string>{"d", "c"}));

  std::vector<std::string> below;
  TSubTreeNodeEnumerator sub = b->SubTreeNodes()->GetEnumerator();
  while (sub.MoveNext()) below.push_back(sub.Current()->Text());
  EXPECT_EQ(below, std::vector<std::string>{"d"});
  TSubTreeNodeEnumerator all = a->SubTreeNodes()->GetEnumerator();
  std::int32_t count = 0;
  while (all.MoveNext()) ++count;
  EXPECT_EQ(count, 3);
}

TEST_F(NamedTreeTest, MoveWithinAndAcrossCollections) {
  b->MoveTo(c, gnaInsert);
  EXPECT_EQ(Texts(a->Items()), (std::vector<std::string>{"c", "b"}));
  EXPECT_EQ(b->SortID, 2);
  b->MoveTo(c, gnaInsert);  // from after c: ends before it
  EXPECT_EQ(Texts(a->Items()), (std::vector<std::string>{"b", "c"}));

  c->MoveTo(b, gnaAddChild);
  EXPECT_EQ(Texts(a->Items()), std::vector<std::string>{"b"});
  EXPECT_EQ(Texts(b->Items()), (std::vector<std::string>{"d", "c"}));
  EXPECT_EQ(c->ParentNode(), b);
  EXPECT_EQ(c->SortID, 2);
  EXPECT_EQ(b->SortID, 1);

  d->MoveTo(nullptr, gnaAddChildFirst);  // root level, first place
  EXPECT_EQ(Texts(Tree->Items()), (std::vector<std::string>{"d", "a"}));
  EXPECT_EQ(d->Level(), 0);
  EXPECT_EQ(a->SortID, 2);
}

TEST_F(NamedTreeTest, MoveRefusedOntoOwnSubtree) {
  a->MoveTo(d, gnaAdd);
  a->MoveTo(a, gnaAddChild);
  EXPECT_EQ(Texts(Tree->Items()), std::vector<std::string>{"a"});
  EXPECT_EQ(Texts(a->Items()), (std::vector<std::string>{"b", "c"}));
  EXPECT_EQ(d->ParentNode(), b);
}

TEST_F(NamedTreeTest, AddNodesAndDelete) {
  int marker = 0;
  auto* depth = Tree->AddNameDescriptorNode(c, "Depth", "m", 7, &marker);
  EXPECT_EQ(depth->Text(), "Depth   [m]");
  EXPECT_EQ(depth->GetImageIndex(), 7);
  EXPECT_EQ(depth->Data(), &marker);
  EXPECT_EQ(Tree->AddNameNode(c, "Depth", -1, nullptr)->Text(), "Depth");

  auto extra = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  extra->Items()->AddChild(nullptr, "Überlauf");
  auto* ext = Tree->AddNameDescriptorNodeExt(nullptr, "Ext", "", 0, nullptr, extra.get());
  ASSERT_NE(ext->ExtData(), nullptr);
  EXPECT_NE(ext->ExtData(), extra.get());
  EXPECT_EQ(ext->ExtData()->FindClass(TGClass_VarnikTreeNode::StaticVarnikClass())->UserClassName(),
            "Überlauf");

  auto* first = Tree->Items()->AddNodeMode(a, "first", gnaAddChildFirst);
  EXPECT_EQ(a->GetFirstChild(), first);

  b->Delete();
  EXPECT_EQ(Texts(a->Items()), (std::vector<std::string>{"first", "c"}));
  EXPECT_EQ(c->SortID, 2);
}

TEST_F(NamedTreeTest, AssignRuntimeCopiesAttributeLinesOnly) {
  b->AttributesNeeded().Add("x=1");
  b->SetNodeImage(5);
  auto copy = TG_Varnik::CreateRoot<TGClass_VarnikTreeNode>();
  copy->AssignRuntime(*b);
  EXPECT_EQ(Lines(copy.get()), std::vector<std::string>{"x=1"});
  EXPECT_EQ(copy->GetImageIndex(), -1);
}

TEST_F(NamedTreeTest, ItemsToTreeViewShowsNodesWithTheirData) {
  int marker = 0;
  d->SetData(&marker);
  THeadlessTreeView view;
  view.AddNode(nullptr, nullptr);  // cleared first
  for (bool classData : {true, false}) {
    Tree->ItemsToTreeView(&view.TreeViewHandler(), classData);
    ASSERT_EQ(view.RootCount(), 1);
    THeadlessTreeNode* viewA = view.Root(0);
    EXPECT_EQ(viewA->Caption, "a");
    ASSERT_EQ(viewA->Count(), 2);
    THeadlessTreeNode* viewD = viewA->Child(0)->Child(0);
    EXPECT_EQ(viewD->Caption, "d");
    if (classData) {
      EXPECT_EQ(viewD->Data.Varnik(), d);
    } else {
      EXPECT_EQ(viewD->Data.Pointer(), &marker);
      EXPECT_TRUE(viewA->Child(1)->Data.Empty());
    }
  }
}

}  // namespace
}  // namespace varnik
