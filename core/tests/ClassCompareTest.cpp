// Comparing two object trees into result trees and synchronising the left input from them.
#include "core/model/ClassCompare.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

// Item 1 name, 2 value.
class TItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyInt32>(2);
  }
};
VARNIK_CLASS_DEFINE(TItem, TG_Varnik, "TCompareItem")

// Paired by its name.
class TKeyedItem : public TItem {
  VARNIK_CLASS_DECLARE()

 public:
  bool CollectionCompareItemID(std::string& id) const override {
    id = GetPVString(1);
    return true;
  }
};
VARNIK_CLASS_DEFINE(TKeyedItem, TItem, "TCompareKeyedItem")

class TOrderedList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override { LoadClassCollection(TItem::StaticVarnikClass()); }
  void GetCollectionClassInfo(TCollectionOptions& options) const override {
    TG_Varnik::GetCollectionClassInfo(options);
    options.CollectionClass = &TItem::StaticVarnikClass();
    options.OrderImportant = OrderImportant();
  }
  virtual bool OrderImportant() const { return true; }
};
VARNIK_CLASS_DEFINE(TOrderedList, TG_Varnik, "TCompareOrderedList")

class TFreeList : public TOrderedList {
  VARNIK_CLASS_DECLARE()

 public:
  bool OrderImportant() const override { return false; }
};
VARNIK_CLASS_DEFINE(TFreeList, TOrderedList, "TCompareFreeList")

// Item 1 title, child 2 an item, child 3 an ordered list.
class TRoot : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitVarnikClass<TItem>(2);
    InitVarnikClass<TOrderedList>(3);
  }
  TItem* Child() const { return static_cast<TItem*>(GetObject(2)); }
  TOrderedList* List() const { return static_cast<TOrderedList*>(GetObject(3)); }
};
VARNIK_CLASS_DEFINE(TRoot, TG_Varnik, "TCompareRoot")

TG_Varnik* AddItem(TG_Varnik& list, std::string_view name, std::int32_t value,
                   const TVarnikClass& cls = TItem::StaticVarnikClass()) {
  TG_Varnik* item = list.AddClassToCollection(cls);
  item->SetPVString(1, name);
  item->SetPVInt32(2, value);
  return item;
}

std::unique_ptr<TRoot> MakeRoot(std::vector<std::string> names) {
  auto root = TG_Varnik::Create<TRoot>();
  root->SetPVString(1, "Wurzel ä");
  root->Child()->SetPVString(1, "Kind");
  root->Child()->SetPVInt32(2, 1);
  std::int32_t value = 10;
  for (const std::string& name : names) AddItem(*root->List(), name, value++);
  return root;
}

TG_Varnik* Node(const TG_Varnik& parent, std::int32_t index) {
  return parent.At(index)->AsVarnik();
}

TG_Varnik* Counterpart(const TG_Varnik& node) {
  return node.Compare_CompareInfo()->CompareResultClass();
}

void ExpectAllSame(const TG_Varnik& node) {
  EXPECT_EQ(Compare_GetCompareState(node), ccmpst_SameClass) << node.ClassName();
  for (TG_Object* item : node) {
    if (const TG_Varnik* child = item->AsVarnik()) ExpectAllSame(*child);
  }
}

bool Identical(TG_Varnik& a, TG_Varnik& b) { return a.Compare_ClassIdenticalWith(&b); }

class ClassCompareTest : public ::testing::Test {
 protected:
  ClassCompareTest() { RegisterCoreClassesOnce(ProvideCompareClasses); }

  void Compare(TG_Varnik& left, TG_Varnik& right) {
    Compare_CompareClasses(left, right, *LeftResult, *RightResult);
  }

  std::unique_ptr<TGClass_VarnikCompareResult> LeftResult =
      TG_Varnik::Create<TGClass_VarnikCompareResult>();
  std::unique_ptr<TGClass_VarnikCompareResult> RightResult =
      TG_Varnik::Create<TGClass_VarnikCompareResult>();
};

TEST_F(ClassCompareTest, ResultClassIsRegisteredUnderItsID) {
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(1169);
  ASSERT_NE(cls, nullptr);
  EXPECT_EQ(cls, &TGClass_VarnikCompareResult::StaticVarnikClass());
  EXPECT_EQ(cls->Name(), "TGClass_VarnikCompareResult");
}

TEST_F(ClassCompareTest, IdenticalObjectsGiveFullSameCopies) {
  auto left = MakeRoot({"A", "B"});
  auto right = MakeRoot({"A", "B"});
  Compare(*left, *right);

  for (TGClass_VarnikCompareResult* result : {LeftResult.get(), RightResult.get()}) {
    ASSERT_EQ(result->Count(), 1);
    TG_Varnik* node = Node(*result, 0);
    ASSERT_TRUE(node->IsExactly(TRoot::StaticVarnikClass()));
    EXPECT_TRUE(Identical(*node, *left));
    ExpectAllSame(*node);
    EXPECT_EQ(node->ParentVarnik, result);
  }
  TG_Varnik* leftNode = Node(*LeftResult, 0);
  TG_Varnik* rightNode = Node(*RightResult, 0);
  EXPECT_EQ(Counterpart(*leftNode), rightNode);
  EXPECT_EQ(Counterpart(*rightNode), leftNode);
  EXPECT_EQ(leftNode->Compare_CompareInfo()->CompareClass(), right.get());
  EXPECT_EQ(rightNode->Compare_CompareInfo()->CompareClass(), left.get());
  // Children are linked position by position.
  EXPECT_EQ(Counterpart(*Node(*leftNode, 2)), Node(*rightNode, 2));
  // The inputs keep no compare information.
  EXPECT_FALSE(Compare_HasCompareInfo(*left));
  EXPECT_FALSE(Compare_HasCompareInfo(*right->List()->CollectionItemClass(0)));
}

TEST_F(ClassCompareTest, SwappedMembersDifferInOrderOnlyWhereOrderMatters) {
  struct Case {
    bool orderImportant;
    TClassCompareState expected;
  };
  for (const Case& c : std::vector<Case>{{true, ccmpst_DifferentItemsOrder},
                                         {false, ccmpst_SameClass}}) {
    SCOPED_TRACE(c.orderImportant);
    const TVarnikClass& cls =
        c.orderImportant ? TOrderedList::StaticVarnikClass() : TFreeList::StaticVarnikClass();
    auto left = cls.Create();
    auto right = cls.Create();
    AddItem(*left, "A", 1);
    AddItem(*left, "B", 2);
    AddItem(*right, "B", 2);
    AddItem(*right, "A", 1);
    auto leftResult = TG_Varnik::Create<TGClass_VarnikCompareResult>();
    auto rightResult = TG_Varnik::Create<TGClass_VarnikCompareResult>();
    Compare_CompareClasses(*left, *right, *leftResult, *rightResult);

    for (TGClass_VarnikCompareResult* result : {leftResult.get(), rightResult.get()}) {
      TG_Varnik* list = Node(*result, 0);
      EXPECT_EQ(Compare_GetCompareState(*list), c.expected);
      ASSERT_EQ(list->Count(), 2);
      for (TG_Object* member : *list) {
        EXPECT_EQ(Compare_GetCompareState(*member->AsVarnik()), ccmpst_SameClass);
      }
      EXPECT_EQ(Compare_CanShowDifferenceDetails(*list), c.orderImportant);
    }
    // Each member is linked with its equal, not with the one at the same position.
    TG_Varnik* leftA = Node(*Node(*leftResult, 0), 0);
    EXPECT_EQ(Counterpart(*leftA)->GetPVString(1), "A");
  }
}

TEST_F(ClassCompareTest, MemberOnlyOnTheRightIsCopiedIntoTheLeftInput) {
  auto left = MakeRoot({"A"});
  auto right = MakeRoot({"A", "Ärger"});
  Compare(*left, *right);

  TG_Varnik* leftRoot = Node(*LeftResult, 0);
  TG_Varnik* rightRoot = Node(*RightResult, 0);
  EXPECT_EQ(Compare_GetCompareState(*leftRoot), ccmpst_SameClassChildsDifferent);
  TG_Varnik* leftList = leftRoot->GetObject(3)->AsVarnik();
  TG_Varnik* rightList = rightRoot->GetObject(3)->AsVarnik();
  ASSERT_EQ(leftList->Count(), 2);
  ASSERT_EQ(rightList->Count(), 2);
  EXPECT_EQ(Compare_GetCompareState(*leftList), ccmpst_SameClassChildsDifferent);
  EXPECT_EQ(Compare_GetCompareState(*Node(*leftList, 0)), ccmpst_SameClass);
  TG_Varnik* missing = Node(*leftList, 1);
  TG_Varnik* added = Node(*rightList, 1);
  EXPECT_EQ(Compare_GetCompareState(*missing), ccmpst_MissingClass);
  EXPECT_EQ(missing->GetPVString(1), "Ärger");
  EXPECT_EQ(Compare_GetCompareState(*added), ccmpst_NewClass);
  EXPECT_EQ(Counterpart(*missing), added);
  EXPECT_FALSE(Compare_CanShowDifferenceDetails(*leftRoot));
  EXPECT_EQ(Compare_FindParentClass(*missing, ccmpst_SameClassChildsDifferent), leftList);

  Compare_SynchronizeRightClass(*missing, *added);
  ASSERT_EQ(left->List()->Count(), 2);
  EXPECT_EQ(left->List()->CollectionItemClass(1)->GetPVString(1), "Ärger");
  EXPECT_TRUE(Identical(*left, *right));
  EXPECT_EQ(Compare_GetCompareState(*missing), ccmpst_SameClass);
  EXPECT_EQ(Compare_GetCompareState(*added), ccmpst_SameClass);
  EXPECT_EQ(Counterpart(*missing), added);
  EXPECT_EQ(Counterpart(*added), missing);
  // With every member the same, the same state reaches the roots.
  ExpectAllSame(*leftRoot);
  ExpectAllSame(*rightRoot);
}

TEST_F(ClassCompareTest, MemberOnlyOnTheLeftIsDeletedFromTheLeftInput) {
  auto left = MakeRoot({"A", "Übrig"});
  auto right = MakeRoot({"A"});
  Compare(*left, *right);

  TG_Varnik* leftList = Node(*LeftResult, 0)->GetObject(3)->AsVarnik();
  TG_Varnik* rightList = Node(*RightResult, 0)->GetObject(3)->AsVarnik();
  TG_Varnik* added = Node(*leftList, 1);
  TG_Varnik* placeholder = Node(*rightList, 1);
  EXPECT_EQ(Compare_GetCompareState(*added), ccmpst_NewClass);
  EXPECT_EQ(Compare_GetCompareState(*placeholder), ccmpst_MissingClass);

  Compare_SynchronizeRightClass(*added, *placeholder);
  EXPECT_EQ(left->List()->Count(), 1);
  EXPECT_TRUE(Identical(*left, *right));
  EXPECT_EQ(rightList->Count(), 1);
  EXPECT_EQ(Compare_GetCompareState(*added), ccmpst_SameClass);
  EXPECT_EQ(Compare_GetCompareState(*leftList), ccmpst_SameClass);
  EXPECT_EQ(Compare_GetCompareState(*rightList), ccmpst_SameClass);
}

TEST_F(ClassCompareTest, DifferingChildIsSynchronised) {
  auto left = MakeRoot({"A"});
  auto right = MakeRoot({"A"});
  right->Child()->SetPVInt32(2, 7);
  Compare(*left, *right);

  TG_Varnik* leftRoot = Node(*LeftResult, 0);
  TG_Varnik* rightRoot = Node(*RightResult, 0);
  EXPECT_EQ(Compare_GetCompareState(*leftRoot), ccmpst_SameClassChildsDifferent);
  EXPECT_EQ(Compare_GetCompareState(*rightRoot), ccmpst_SameClassChildsDifferent);
  TG_Varnik* leftChild = leftRoot->GetObject(2)->AsVarnik();
  TG_Varnik* rightChild = rightRoot->GetObject(2)->AsVarnik();
  EXPECT_EQ(Compare_GetCompareState(*leftChild), ccmpst_SameClassPropsDifferent);
  EXPECT_EQ(Compare_GetCompareClassCompareState(*leftChild), ccmpst_SameClassPropsDifferent);
  EXPECT_EQ(leftChild->GetPVInt32(2), 1);
  EXPECT_EQ(rightChild->GetPVInt32(2), 7);
  EXPECT_EQ(Compare_GetCompareState(*leftRoot->GetObject(3)->AsVarnik()), ccmpst_SameClass);

  Compare_SynchronizeRightClass(*leftChild, *rightChild);
  EXPECT_EQ(left->Child()->GetPVInt32(2), 7);
  EXPECT_EQ(leftChild->GetPVInt32(2), 7);
  EXPECT_EQ(Compare_GetCompareState(*leftChild), ccmpst_SameClass);
  EXPECT_EQ(Compare_GetCompareState(*rightChild), ccmpst_SameClass);
  EXPECT_EQ(Compare_GetCompareState(*leftRoot), ccmpst_SameClass);
  EXPECT_EQ(Compare_GetCompareState(*rightRoot), ccmpst_SameClass);

  // A node in the same state has nothing to take over.
  right->Child()->SetPVInt32(2, 8);
  Compare_SynchronizeRightClass(*leftChild, *rightChild);
  EXPECT_EQ(left->Child()->GetPVInt32(2), 7);
}

TEST_F(ClassCompareTest, DifferentTopLevelIdentsAreNotPaired) {
  auto left = TG_Varnik::Create<TItem>();
  auto right = TG_Varnik::Create<TItem>();
  left->SetIdent(1);
  right->SetIdent(2);
  Compare(*left, *right);

  ASSERT_EQ(LeftResult->Count(), 2);
  ASSERT_EQ(RightResult->Count(), 2);
  EXPECT_EQ(Compare_GetCompareState(*Node(*LeftResult, 0)), ccmpst_NewClass);
  EXPECT_EQ(Compare_GetCompareState(*Node(*LeftResult, 1)), ccmpst_MissingClass);
  EXPECT_EQ(Compare_GetCompareState(*Node(*RightResult, 0)), ccmpst_MissingClass);
  EXPECT_EQ(Compare_GetCompareState(*Node(*RightResult, 1)), ccmpst_NewClass);
  EXPECT_EQ(Node(*LeftResult, 1)->Ident(), 2);
}

TEST_F(ClassCompareTest, KeyedMembersPairByKeyAndOthersOnlyWhenIdentical) {
  auto collection = TOrderedList::StaticVarnikClass().Create();
  AddItem(*collection, "X", 1, TKeyedItem::StaticVarnikClass());
  AddItem(*collection, "Y", 2, TKeyedItem::StaticVarnikClass());
  AddItem(*collection, "Z", 3);

  struct Case {
    const char* name;
    std::int32_t value;
    bool keyed;
    std::int32_t expectedIndex;  // -1: none
    bool expectedEqual;
  };
  for (const Case& c : std::vector<Case>{{"Y", 9, true, 1, false},
                                         {"Y", 2, true, 1, true},
                                         {"W", 2, true, -1, false},
                                         {"Z", 3, false, 2, true},
                                         {"Z", 4, false, -1, false}}) {
    SCOPED_TRACE(std::string(c.name) + std::to_string(c.value));
    auto probeList = TOrderedList::StaticVarnikClass().Create();
    TG_Varnik* probe = AddItem(*probeList, c.name, c.value,
                               c.keyed ? TKeyedItem::StaticVarnikClass()
                                       : TItem::StaticVarnikClass());
    bool equal = !c.expectedEqual;
    TG_Varnik* found = FindCollectionCompareItem(*probe, *collection, equal);
    EXPECT_EQ(found, c.expectedIndex < 0 ? nullptr
                                         : collection->CollectionItemClass(c.expectedIndex));
    EXPECT_EQ(equal, c.expectedEqual);
  }
  // A member paired already is passed over.
  collection->CollectionItemClass(1)->Compare_VarnikCompareNeeded();
  collection->CollectionItemClass(1)->Compare_CompareInfo()->FCompareState = ccmpst_SameClass;
  auto probeList = TOrderedList::StaticVarnikClass().Create();
  TG_Varnik* probe = AddItem(*probeList, "Y", 2, TKeyedItem::StaticVarnikClass());
  bool equal = true;
  EXPECT_EQ(FindCollectionCompareItem(*probe, *collection, equal), nullptr);
  EXPECT_FALSE(equal);
}

}  // namespace
}  // namespace varnik
