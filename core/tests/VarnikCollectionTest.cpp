// The collection operations of the persistent base class: description, adding and copying,
// shared references and transfers, navigation, display lists, look-ups, unique names and IDs,
// duplicate detection and the hooks around new members.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Variant.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"

namespace varnik {
namespace {

// Shared by the hooks of TLayer and TMixed. The function-local static outlives a single test, so
// SetUp clears it and a test sees just its own calls.
std::vector<std::string>& HookLog() {
  static std::vector<std::string> log;
  return log;
}

// Item 1 name, 2 ID, 3 option bits, 4 code. AfterAddCollectionItem sets the ID to 99, so a
// copy made afterwards shows whether it overwrote the hook's value.
class TLayer : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    // The default text is written only when InitProperty returns true. Tests that never name a
    // member rely on it, for example the child of TMixed, which still reads "Schicht ä" after its
    // holder's items are moved.
    if (InitProperty<TG_PropertyString>(1)) SetPVString(1, "Schicht ä");
    InitProperty<TG_PropertyInt32>(2);
    InitProperty<TG_PropertyInt32>(3);
    InitProperty<TG_PropertyString>(4);
  }
  std::string GetUserClassName() const override { return GetPVString(1); }
  void SetUserClassName(const std::string& value) override { SetPVString(1, value); }
  std::string GetUniqueCollectionItemName() const override { return GetPVString(1); }
  void SetUniqueCollectionItemName(const std::string& value) override { SetPVString(1, value); }
  // Runs inside AddClassToCollection, before the caller gets the pointer back. Whatever the caller
  // writes to item 2 afterwards therefore replaces the 99.
  void AfterAddCollectionItem() override {
    ++AfterAddCalls;
    SetPVInt32(2, 99);
  }
  // Writes the current name to the log, so the recorded order shows the order in which the hook
  // reached the members.
  void AfterUserAddCollectionItem() override { HookLog().push_back(GetUserClassName()); }
  int AfterAddCalls = 0;
};
VARNIK_CLASS_DEFINE(TLayer, TG_Varnik, "TLayer")

class TSubLayer : public TLayer {
  // Adds no items or overrides. It exists so that tests can tell an exact class match from an
  // inherited one: a count of TLayer children includes it, a count of TSubLayer children leaves
  // plain layers out.
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TSubLayer, TLayer, "TSubLayer")

// The same items as TLayer under another class.
class TLookalike : public TLayer {
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TLookalike, TLayer, "TLookalike")

// Its name cannot be changed: the renaming must not loop.
class TFixedName : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The setter is not overridden to affect this result, so a renaming attempt reads back "Fixed"
  // again and has to give up.
  std::string GetUniqueCollectionItemName() const override { return "Fixed"; }
};
VARNIK_CLASS_DEFINE(TFixedName, TG_Varnik, "TFixedName")

// Keeps at most six characters of a new name.
class TShortName : public TLayer {
  VARNIK_CLASS_DECLARE()

 public:
  // "Wasser (1)" becomes "Wasser" again, so the new name clashes exactly as the old one did. The
  // limit counts bytes of the std::string, not letters.
  void SetUniqueCollectionItemName(const std::string& value) override {
    SetPVString(1, value.substr(0, 6));
  }
};
VARNIK_CLASS_DEFINE(TShortName, TLayer, "TShortName")

// Only a text item 2: another kind than TLayer's ID.
class TTextID : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Items 1 and 2 share their idents with TLayer, but item 2 is text here. Look-ups by value, ID
  // computation and the duplicate search by property all meet this mismatch.
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyString>(2);
    InitProperty<TG_PropertyString>(3);
  }
  std::string GetUserClassName() const override { return GetPVString(1); }
};
VARNIK_CLASS_DEFINE(TTextID, TG_Varnik, "TTextID")

class TLayerList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override { LoadClassCollection(TLayer::StaticVarnikClass()); }
  void GetCollectionClassInfo(TCollectionOptions& options) const override {
    // The base call must come first: it resets CollectionClass and CollectionFrameOption, so
    // values set before it would be lost.
    TG_Varnik::GetCollectionClassInfo(options);
    options.CollectionClass = &TLayer::StaticVarnikClass();
    options.CollectionFrameOption = {tcfb_allbuttons};
    // New options start with true here and the base leaves the field alone, so only this
    // assignment makes CollectionOrderImportant return false for the list.
    options.OrderImportant = false;
  }
  // CheckUniqueClassStringProperty takes its texts from this override. One line is added for each
  // member, duplicates included, because the check has to see a text twice to call it not unique.
  void BuildClassStringPropertyList(std::int32_t propertyIdent, TStringList& list) const override {
    for (std::int32_t i = 0; i < Count(); ++i)
      list.Add(CollectionItemClass(i)->GetPVString(propertyIdent));
  }
};
VARNIK_CLASS_DEFINE(TLayerList, TG_Varnik, "TLayerList")

class TRealList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Only PropertyClass is set and the base is not called, so the other fields stay as the caller
  // passed them. This describes a collection of plain values, not of objects.
  void GetCollectionClassInfo(TCollectionOptions& options) const override {
    options.PropertyClass = TPropertyKind::Real;
  }
};
VARNIK_CLASS_DEFINE(TRealList, TG_Varnik, "TRealList")

// A text (ident 9) and a named child (ident 1) before its members.
class TMixed : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The order of these calls fixes the positions: the text stands at index 0 and the child at
  // index 1. The first member added later gets index 2 and SortID 3, and index-based access in the
  // tests depends on that.
  void InitProperties() override {
    if (InitProperty<TG_PropertyString>(9)) SetPVString(9, "Kopf");
    InitVarnikClass<TLayer>(1, 7);
    LoadClassCollection(TLayer::StaticVarnikClass());
  }
  std::string GetUserClassName() const override { return "Mixed"; }
  // GetUserClassName is constant here, so the log shows "Mixed" for this class whatever name Add
  // tried to give the object.
  void AfterUserAddCollectionItem() override { HookLog().push_back(GetUserClassName()); }
};
VARNIK_CLASS_DEFINE(TMixed, TG_Varnik, "TMixed")

constexpr std::uint16_t kLayerID = 62001;
// RegisterTestClasses leaves this number out on purpose, so adding or searching by it has to yield
// null.
constexpr std::uint16_t kUnregisteredID = 62999;

// SetUp calls this before each test, but the initializer of the static runs once per process, so
// no class is registered twice. TRealList is not among them because its test creates it directly
// and never looks it up by number.
void RegisterTestClasses() {
  static const bool done = [] {
    RegisterVarnikClass<TLayer>(kLayerID);
    RegisterVarnikClass<TSubLayer>(62002);
    RegisterVarnikClass<TLookalike>(62003);
    RegisterVarnikClass<TFixedName>(62004);
    RegisterVarnikClass<TShortName>(62005);
    RegisterVarnikClass<TTextID>(62006);
    RegisterVarnikClass<TLayerList>(62007);
    RegisterVarnikClass<TMixed>(62008);
    return true;
  }();
  (void)done;
}

class VarnikCollectionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    HookLog().clear();
    // A new root list for each test, made after the registration. Members left over from an
    // earlier test cannot influence counts or positions.
    List = TG_Varnik::CreateRoot<TLayerList>();
  }

  // Appends to the given list, or to the fixture's List when none is given. Name and ID are
  // written after the add, so they replace the default name and the 99 of the hook; with the
  // default argument item 2 ends up as 0. The list keeps ownership and the returned pointer is
  // valid only as long as the member lives.
  TG_Varnik* Add(const std::string& name, std::int32_t id = 0,
                 const TVarnikClass& cls = TLayer::StaticVarnikClass(), TG_Varnik* list = nullptr) {
    TG_Varnik* member = (list != nullptr ? list : List.get())->AddClassToCollection(cls);
    member->SetPVString(1, name);
    member->SetPVInt32(2, id);
    return member;
  }
  // Entries that are no objects, such as the text at the head of TMixed, are skipped. The result
  // can therefore be shorter than Count() and its positions need not equal list indexes.
  std::vector<std::string> Names(const TG_Varnik& list) const {
    std::vector<std::string> names;
    for (TG_Object* item : list) {
      if (TG_Varnik* member = item->AsVarnik()) names.push_back(member->GetUserClassName());
    }
    return names;
  }
  // Unlike Names, this does not skip property entries, so it is meant for lists that hold child
  // objects only.
  std::vector<std::int32_t> SortIDs(const TG_Varnik& list) const {
    std::vector<std::int32_t> ids;
    for (TG_Object* item : list) ids.push_back(item->AsVarnik()->SortID);
    return ids;
  }

  // Owns the members that Add creates by default; raw pointers kept by a test end with it at the
  // latest.
  std::unique_ptr<TLayerList> List;
};

// ---- Description ----

TEST_F(VarnikCollectionTest, NewOptionsAndTheBaseDescription) {
  TCollectionOptions fresh;
  EXPECT_TRUE(fresh.CollectionFrameOption.Empty());
  EXPECT_TRUE(fresh.CollectionFrameButton.Empty());
  EXPECT_EQ(fresh.CollectionClass, nullptr);
  EXPECT_FALSE(fresh.PropertyClass.has_value());
  EXPECT_EQ(fresh.PropsMsg + fresh.HintRes + fresh.MinItemCount + fresh.MaxItemCount, 0);
  EXPECT_FALSE(fresh.NeedFullRefresh);
  EXPECT_EQ(fresh.CheckUniqueProperty, 0);
  EXPECT_TRUE(fresh.OrderImportant);

  // The base resets the editor options, class, messages and limits, nothing else.
  TCollectionOptions options;
  // Each field gets a value that differs from that of new options. Otherwise a field the base
  // resets could not be told from one it leaves alone.
  options.CollectionFrameOption = {tcfb_hidebuttons};
  options.CollectionFrameButton = {tcfbtn_Add};
  options.CollectionClass = &TLayer::StaticVarnikClass();
  options.PropertyClass = TPropertyKind::Int32;
  options.PropsMsg = 1;
  options.HintRes = 2;
  options.MinItemCount = 3;
  options.MaxItemCount = 4;
  options.NeedFullRefresh = true;
  options.CheckUniqueProperty = 10;
  options.OrderImportant = false;
  TG_Varnik plain;
  plain.GetCollectionClassInfo(options);
  EXPECT_TRUE(options.CollectionFrameOption.Empty());
  EXPECT_EQ(options.CollectionClass, nullptr);
  EXPECT_EQ(options.PropsMsg + options.HintRes + options.MinItemCount + options.MaxItemCount, 0);
  EXPECT_EQ(options.CollectionFrameButton, TCollectionFrameButtons{tcfbtn_Add});
  EXPECT_EQ(options.PropertyClass, TPropertyKind::Int32);
  EXPECT_TRUE(options.NeedFullRefresh);
  EXPECT_EQ(options.CheckUniqueProperty, 10);
  EXPECT_FALSE(options.OrderImportant);
}

TEST_F(VarnikCollectionTest, StoredFormsOfTheOptionSetsAndSearchTypes) {
  // "Frame option 9" and "1024" of stored class descriptions.
  EXPECT_EQ((TCollectionFrameOptions{tcfb_allbuttons, tcfb_hideworkbutton}.ToUInt()), 9u);
  // The numbers pin the bit positions: 9 is 1 + 8, so the two options above take bits 0 and 3,
  // while 1024 is bit 10. Inserting an enumerator before them would shift the bits and change the
  // meaning of stored sets.
  EXPECT_EQ(TCollectionFrameOptions{tcfb_SearchPanel}.ToUInt(), 1024u);
  EXPECT_EQ(TCollectionFrameButtons{tcfbtn_ExportCol}.ToUInt(), 1024u);
  EXPECT_EQ(TCollectionFrameOptions::StoredSize, 2u);
  EXPECT_EQ(TCollectionFrameButtons::StoredSize, 2u);
  // The numeric values are fixed for the search types too, so the order of the enumerators must
  // not change.
  EXPECT_EQ(static_cast<int>(stst_IgnoreCase), 0);
  EXPECT_EQ(static_cast<int>(stst_CaseSensitive), 1);
}

TEST_F(VarnikCollectionTest, DescriptionOperations) {
  EXPECT_EQ(List->CollectionClassType(), &TLayer::StaticVarnikClass());
  EXPECT_FALSE(List->CollectionOrderImportant());
  // The name of a free-standing new member; the list itself stays empty.
  EXPECT_EQ(List->CollectionClassUserClassName(), "Schicht ä");
  EXPECT_EQ(List->Count(), 0);
  // Starts with a kind other than Real, so the later check proves that CollectionPropertyClass
  // wrote the value and did not merely return true.
  TPropertyKind kind = TPropertyKind::String;
  EXPECT_FALSE(List->CollectionPropertyClass(kind));

  TRealList reals;
  EXPECT_TRUE(reals.CollectionPropertyClass(kind));
  EXPECT_EQ(kind, TPropertyKind::Real);

  TG_Varnik plain;
  EXPECT_EQ(plain.CollectionClassType(), nullptr);
  EXPECT_TRUE(plain.CollectionOrderImportant());
  // Without a collection class there is no member to create and ask for its name, so the answer is
  // an empty text and not an error.
  EXPECT_EQ(plain.CollectionClassUserClassName(), "");
}

// ---- Adding and copying ----

TEST_F(VarnikCollectionTest, AddedMembersStandLastWithTheirPosition) {
  Add("A");
  TG_Varnik* second = List->AddClassToCollection(TLayer::StaticVarnikClass());
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(List->At(1), second);
  EXPECT_EQ(second->Ident(), 0);
  // SortID counts from 1 while indexes count from 0: the second member stands at index 1 and has
  // SortID 2.
  EXPECT_EQ(second->SortID, 2);
  EXPECT_EQ(second->ParentVarnik, List.get());
  // The hook runs exactly once per add. A second run would also write the ID 99 again over
  // anything set in between.
  EXPECT_EQ(static_cast<TLayer*>(second)->AfterAddCalls, 1);

  TG_Varnik* byID = List->AddClassToCollection(kLayerID);
  ASSERT_NE(byID, nullptr);
  EXPECT_TRUE(byID->IsExactly(TLayer::StaticVarnikClass()));
  // An unknown class number gives null and leaves the list as it was; the count below is 3 for the
  // two adds by class and the one by number.
  EXPECT_EQ(List->AddClassToCollection(kUnregisteredID), nullptr);
  EXPECT_EQ(List->Count(), 3);

  // Items declared before the members count for the position.
  auto mixed = TG_Varnik::CreateRoot<TMixed>();
  // Text and named child already fill two positions, so the first real member gets 2 + 1 = 3.
  EXPECT_EQ(mixed->AddClassToCollection(TLayer::StaticVarnikClass())->SortID, 3);
}

TEST_F(VarnikCollectionTest, InsertRenumbersAndRefusesABadIndexBeforeAdding) {
  for (const char* name : {"A", "B", "C"}) Add(name);
  // Insertion at the front shifts the other members, so their SortIDs have to be assigned again: A
  // goes from 1 to 2, B from 2 to 3, C from 3 to 4.
  TG_Varnik* first = List->InsertClassToCollection(0, TLayer::StaticVarnikClass());
  first->SetPVString(1, "N");
  EXPECT_EQ(Names(*List), (std::vector<std::string>{"N", "A", "B", "C"}));
  EXPECT_EQ(SortIDs(*List), (std::vector<std::int32_t>{1, 2, 3, 4}));

  // An index equal to the count is allowed and means append: with four members, 4 puts Z at the
  // end.
  List->InsertClassToCollection(4, TLayer::StaticVarnikClass())->SetPVString(1, "Z");
  EXPECT_EQ(Names(*List).back(), "Z");

  // Five members are present now, so 5 would still append and 6 is the first index refused. The
  // unchanged count at the end shows that the check comes before the member is created in the
  // list.
  EXPECT_THROW(List->InsertClassToCollection(6, TLayer::StaticVarnikClass()), std::out_of_range);
  EXPECT_THROW(List->InsertClassToCollection(-1, TLayer::StaticVarnikClass()), std::out_of_range);
  EXPECT_EQ(List->Count(), 5);
}

TEST_F(VarnikCollectionTest, CopiesAreDeepAndMadeAfterTheAddHook) {
  TG_Varnik* source = Add("Tön", 7, TSubLayer::StaticVarnikClass());
  source->SetPVString(4, "code");

  TG_Varnik* copy = List->AddClassCopyToCollection(source);
  ASSERT_NE(copy, source);
  // The class comes from the source and not from the list's CollectionClass, which is TLayer.
  // Building the copy from the list's class would lose the derived type.
  EXPECT_TRUE(copy->IsExactly(TSubLayer::StaticVarnikClass()));
  EXPECT_EQ(copy->GetPVInt32(2), 7);  // the hook's 99 is overwritten by the copy
  EXPECT_EQ(copy->GetPVString(4), "code");
  EXPECT_EQ(copy->SortID, 2);

  // Inserting a copy renumbers as a plain insert does: the source moves from SortID 1 to 2 and the
  // earlier copy from 2 to 3.
  TG_Varnik* inserted = List->InsertClassCopyToCollection(0, source);
  EXPECT_EQ(List->At(0), inserted);
  EXPECT_EQ(inserted->GetUserClassName(), "Tön");
  EXPECT_EQ(SortIDs(*List), (std::vector<std::int32_t>{1, 2, 3}));

  // A null source adds nothing. The count of 3 below would be higher if an empty member were
  // created before the source is examined.
  EXPECT_EQ(List->AddClassCopyToCollection(nullptr), nullptr);
  EXPECT_EQ(List->InsertClassCopyToCollection(0, nullptr), nullptr);
  EXPECT_EQ(List->Count(), 3);
}

TEST_F(VarnikCollectionTest, AddCollectionClassItemsKeepsClassesAndOrder) {
  auto other = TG_Varnik::CreateRoot<TLayerList>();
  Add("A", 1, TLayer::StaticVarnikClass(), other.get());
  Add("B", 2, TSubLayer::StaticVarnikClass(), other.get());
  Add("X", 9);

  // Copies are appended behind existing members, so X stays first. The other list keeps its two
  // members because nothing is moved.
  List->AddCollectionClassItems(other.get());
  EXPECT_EQ(Names(*List), (std::vector<std::string>{"X", "A", "B"}));
  EXPECT_TRUE(List->At(2)->AsVarnik()->IsExactly(TSubLayer::StaticVarnikClass()));
  EXPECT_EQ(other->Count(), 2);

  // Into itself: each member is copied once.
  List->AddCollectionClassItems(List.get());
  // Three members become six. The walk has to stop at the count from before the call; if it
  // followed the growing list, it would meet its own copies and never reach the end.
  EXPECT_EQ(Names(*List), (std::vector<std::string>{"X", "A", "B", "X", "A", "B"}));
}

TEST_F(VarnikCollectionTest, AddWithoutDuplicatesChecksTheCopiesAddedSoFar) {
  auto other = TG_Varnik::CreateRoot<TLayerList>();
  Add("A", 1, TLayer::StaticVarnikClass(), other.get());
  Add("B", 2, TLayer::StaticVarnikClass(), other.get());
  Add("B again", 2, TLayer::StaticVarnikClass(), other.get());
  Add("C", 3, TLayer::StaticVarnikClass(), other.get());
  Add("Own", 1);

  // Traced by ID: A has 1 as Own does and is left out, B with 2 is copied, "B again" meets the
  // fresh copy of B and is left out, C with 3 is copied. Comparing only with the members present
  // at the start would let both B entries in.
  List->AddCollectionClassItemsNoDuplicateByProperty(other.get(), 2);
  EXPECT_EQ(Names(*List), (std::vector<std::string>{"Own", "B", "C"}));
}

TEST_F(VarnikCollectionTest, CopyOfAnObjectKeepsTheParentWithoutEnteringIt) {
  TG_Varnik* member = Add("A", 5);
  std::unique_ptr<TG_Varnik> copy = member->CreateCopy();
  EXPECT_EQ(copy->ParentVarnik, List.get());
  EXPECT_EQ(List->Count(), 1);
  EXPECT_EQ(copy->GetPVInt32(2), 5);
  // ParentVarnik alone does not make an object a member. The copy knows the list but does not
  // stand in it, so it has no index, and the unique_ptr remains its owner.
  EXPECT_EQ(copy->CollectionIndex(), -1);
  // The root variant of the copy drops the parent as well, so the result stands on its own.
  EXPECT_EQ(member->CreateRootClassCopy()->ParentVarnik, nullptr);
}

// ---- Moving and removing ----

TEST_F(VarnikCollectionTest, ParkedMembersComeBackUnchanged) {
  TG_Varnik* a = Add("A");
  TG_Varnik* b = Add("B");
  TG_Varnik* c = Add("C");
  auto parking = TG_Varnik::CreateRoot<TLayerList>();

  // Puts the same objects into the second list without copying them. Their parent stays List,
  // which is why the pointers and not just the names are compared.
  parking->InsertCollectionClassItems(List.get());
  EXPECT_EQ(parking->Count(), 3);
  EXPECT_EQ(parking->At(1), b);
  EXPECT_EQ(List->Count(), 3);
  EXPECT_EQ(b->ParentVarnik, List.get());

  // Pruned for a moment (detached, not freed: the parking list holds it), then restored.
  static_cast<void>(List->Delete(b).release());
  EXPECT_EQ(Names(*List), (std::vector<std::string>{"A", "C"}));
  // At this point List holds A and C while the parking list holds all three. The result must be
  // three members and not five, in the parked order, so B returns to the middle.
  List->MoveCollectionClassItems(parking.get());

  // Until the move both lists refer to the same objects. The parking list must be empty afterwards
  // so that each member has a single holder again when both lists are destroyed.
  EXPECT_EQ(parking->Count(), 0);
  ASSERT_EQ(List->Count(), 3);
  EXPECT_EQ(List->At(0), a);
  EXPECT_EQ(List->At(1), b);
  EXPECT_EQ(List->At(2), c);
  for (TG_Object* item : *List) EXPECT_EQ(item->AsVarnik()->ParentVarnik, List.get());
}

TEST_F(VarnikCollectionTest, TransfersMoveOwnershipAndParent) {
  Add("Old");
  auto source = TG_Varnik::CreateRoot<TLayerList>();
  TG_Varnik* a = Add("A", 0, TLayer::StaticVarnikClass(), source.get());
  TG_Varnik* b = Add("B", 0, TLayer::StaticVarnikClass(), source.get());

  // Replaces the content of the target: "Old" is gone afterwards. The transfer of a single item
  // further down appends instead.
  List->MoveCollectionItems(source.get());
  EXPECT_EQ(source->Count(), 0);
  EXPECT_EQ(Names(*List), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(a->ParentVarnik, List.get());
  EXPECT_EQ(b->ParentVarnik, List.get());

  // One item, by object or by index; an object that is not there moves nothing.
  TG_Varnik* c = Add("C", 0, TLayer::StaticVarnikClass(), source.get());
  Add("D", 0, TLayer::StaticVarnikClass(), source.get());
  // a was moved into List above, so the source no longer contains it. The call must neither fail
  // nor enter the object a second time, hence the count of 2.
  List->MoveCollectionItemFrom(source.get(), a);
  EXPECT_EQ(List->Count(), 2);
  List->MoveCollectionItemFrom(source.get(), c);
  // This is the overload with an index. C has just left the source, so D has moved up to position
  // 0.
  List->MoveCollectionItemFrom(source.get(), 0);
  EXPECT_EQ(Names(*List), (std::vector<std::string>{"A", "B", "C", "D"}));
  EXPECT_EQ(c->ParentVarnik, List.get());
  EXPECT_EQ(source->Count(), 0);
  // The source is empty now, so index 0 is already out of range. A bad index throws, while an
  // unknown object is ignored.
  EXPECT_THROW(List->MoveCollectionItemFrom(source.get(), 0), std::out_of_range);
}

TEST_F(VarnikCollectionTest, TakingOverTheItemsOfOwnMember) {
  TG_Varnik* holder = List->AddClassToCollection(TMixed::StaticVarnikClass());
  Add("Inner", 0, TLayer::StaticVarnikClass(), holder);
  // holder is one of the items this frees: its items must be taken out first.
  List->MoveCollectionItems(holder);
  // Three entries arrive: the text, the child with its default name and Inner. Names shows two
  // because it skips the text. The holder itself was freed with the old content, so its pointer
  // must not be used from here on.
  EXPECT_EQ(Names(*List), (std::vector<std::string>{"Schicht ä", "Inner"}));
  // Property items move along with the objects and keep their ident, so the list now answers for
  // ident 9.
  EXPECT_EQ(List->GetPVString(9), "Kopf");
}

TEST_F(VarnikCollectionTest, RemovingRenumbersTheRest) {
  for (const char* name : {"A", "B", "C", "D"}) Add(name);
  // A member takes itself out through its parent. C and D move up and their SortIDs drop from 3
  // and 4 to 2 and 3, closing the gap.
  List->At(1)->AsVarnik()->RemoveFromCollection();
  EXPECT_EQ(Names(*List), (std::vector<std::string>{"A", "C", "D"}));
  EXPECT_EQ(SortIDs(*List), (std::vector<std::int32_t>{1, 2, 3}));

  List->FreeCollectionItem(List->At(0));
  EXPECT_EQ(Names(*List), (std::vector<std::string>{"C", "D"}));
  EXPECT_EQ(SortIDs(*List), (std::vector<std::int32_t>{1, 2}));

  TG_Varnik loose;
  loose.RemoveFromCollection();  // no parent: nothing

  // The collector changes neither parent nor SortID.
  std::unique_ptr<TLayer> extra = TG_Varnik::CreateRoot<TLayer>();
  // A normal add at this place would assign 3, so 42 makes any renumbering visible.
  extra->SortID = 42;
  TLayer* raw = extra.release();
  // The unique_ptr was released before, because from this call on the list holds the object.
  List->AddToCollector(raw);
  EXPECT_EQ(List->At(2), raw);
  EXPECT_EQ(raw->ParentVarnik, nullptr);
  EXPECT_EQ(raw->SortID, 42);
}

TEST_F(VarnikCollectionTest, RemoveByValueKeepsTheWalkInStep) {
  Add("A", 5);
  Add("B", 5);
  Add("C", 1);
  Add("D", 5);
  // A and B match side by side. Removing A moves B to index 0, and a forward walk that then steps
  // on to index 1 would miss it; D checks the same at the end. The 16-bit value also has to match
  // the 32-bit item.
  List->RemoveCollectionClassItemByValue(2, TVarValue(std::int16_t{5}));
  EXPECT_EQ(Names(*List), (std::vector<std::string>{"C"}));
}

// ---- Navigation ----

TEST_F(VarnikCollectionTest, Navigation) {
  TG_Varnik* a = Add("A");
  TG_Varnik* b = Add("B");
  EXPECT_EQ(List->CollectionItemClass(0), a);
  // An index outside the list gives null here, and the name look-up below gives an empty text.
  // Callers can pass on the -1 of a failed search without checking it first.
  EXPECT_EQ(List->CollectionItemClass(-1), nullptr);
  EXPECT_EQ(List->CollectionItemClass(2), nullptr);
  EXPECT_EQ(List->GetLastCollectionItem(), b);
  EXPECT_EQ(List->CollectionItemName(1), "B");
  EXPECT_EQ(List->CollectionItemName(2), "");
  EXPECT_EQ(b->CollectionIndex(), 1);
  // The list is a root without a parent, so it has no position, is not a last item and has no next
  // element.
  EXPECT_EQ(List->CollectionIndex(), -1);
  EXPECT_TRUE(b->IsLastCollectionItem());
  EXPECT_FALSE(a->IsLastCollectionItem());
  EXPECT_FALSE(List->IsLastCollectionItem());
  EXPECT_EQ(a->NextElement(), b);
  EXPECT_EQ(b->NextElement(), nullptr);
  EXPECT_EQ(List->NextElement(), nullptr);

  TLayerList empty;
  EXPECT_EQ(empty.GetLastCollectionItem(), nullptr);

  // Property items are passed over, child objects under own idents count.
  auto mixed = TG_Varnik::CreateRoot<TMixed>();
  // Index 0 is valid but holds the text, so null can mean "no object here" as well as "out of
  // range".
  EXPECT_EQ(mixed->CollectionItemClass(0), nullptr);
  EXPECT_NE(mixed->CollectionItemClass(1), nullptr);
  EXPECT_EQ(mixed->CountChildClasses(TLayer::StaticVarnikClass()), 1);
  int items = 0;
  for (TG_Object* item : *mixed) items += item != nullptr ? 1 : 0;
  // Iteration delivers the text too, so it sees two entries where CountChildClasses finds one.
  EXPECT_EQ(items, 2);
}

TEST_F(VarnikCollectionTest, CountChildClassesIncludesDescendants) {
  Add("A");
  Add("B", 0, TSubLayer::StaticVarnikClass());
  EXPECT_EQ(List->CountChildClasses(TLayer::StaticVarnikClass()), 2);
  EXPECT_EQ(List->CountChildClasses(TSubLayer::StaticVarnikClass()), 1);
  EXPECT_EQ(List->CountChildClasses(TMixed::StaticVarnikClass()), 0);
}

// ---- Lists for display ----

TEST_F(VarnikCollectionTest, NameListsCarryTheirMembers) {
  // The names are added neither by alphabet nor by ID, so the plain list can only match if it
  // keeps the order of the members.
  TG_Varnik* c = Add("Ceder", 3);
  TG_Varnik* a = Add("Ähre", 1);
  TG_Varnik* b = Add("Birke", 2);

  TStringList plain;
  List->GetCollectionItemNames(plain);
  EXPECT_EQ(plain, (TStringList{"Ceder", "Ähre", "Birke"}));

  // A sorted list inserts line and object at the same place.
  TStringList sorted;
  // Sorting is switched on before filling. Each name may then land in the middle, and its object
  // has to be inserted at that same index rather than appended.
  sorted.SetSorted(true);
  std::vector<TG_Varnik*> objects;
  List->GetCollectionItemNames(sorted, objects);
  ASSERT_EQ(sorted.Count(), 3);
  // Compares pairs instead of a fixed sequence, so the test does not depend on where the sorting
  // places "Ähre".
  for (int i = 0; i < sorted.Count(); ++i) EXPECT_EQ(objects[i]->GetUserClassName(), sorted[i]);

  TStringList ids;
  // The old line has to vanish: the target list is cleared before it is filled.
  ids.Add("stale");
  List->GetCollectionItemIDList(2, ids);
  EXPECT_EQ(ids, (TStringList{"Ceder [3]", "Ähre [1]", "Birke [2]"}));

  a->SetPVString(4, "x");
  TStringList texts;
  std::vector<TG_Varnik*> textObjects;
  List->GetCollectionPropertyNames(4, texts, textObjects);
  // Members with an empty text still get a line. Leaving them out would shift the lines against
  // the objects.
  EXPECT_EQ(texts, (TStringList{"", "x", ""}));
  EXPECT_EQ(textObjects, (std::vector<TG_Varnik*>{c, a, b}));
}

TEST_F(VarnikCollectionTest, NamesAndObjectsFilterByOptionBitAndAddADescription) {
  TG_Varnik* a = Add("A", 10);
  TG_Varnik* b = Add("B", 20);
  Add("C", 30);
  // A and B carry the option and C does not, so C may appear only in the case without a check.
  a->SetItemOption(3, 2, true);
  b->SetItemOption(3, 2, true);
  b->SetPVString(4, "Süd");

  struct Case {
    std::int32_t descIdent, checkIdent, checkBit;
    TStringList expected;
  };
  // The value -1 switches a part off: as descIdent it omits the brackets, as checkIdent it lets
  // members pass unfiltered. With 2, 3, 2 the filter keeps A and B and item 2 supplies the text,
  // giving "A [10]" and "B [20]". An empty text still gets its brackets.
  const std::vector<Case> cases = {
      {-1, -1, 0, {"A", "B", "C"}},
      {-1, 3, 2, {"A", "B"}},
      {2, 3, 2, {"A [10]", "B [20]"}},
      {4, 3, 2, {"A []", "B [Süd]"}},
      {77, 3, 2, {"A [0]", "B [0]"}},  // a missing item reads 0
      {-1, 3, 1, {}},
  };
  for (const Case& c : cases) {
    TStringList list;
    std::vector<TG_Varnik*> objects;
    List->GetCollectionItemNamesAndObjects(list, objects, c.descIdent, c.checkIdent, c.checkBit);
    EXPECT_EQ(list, c.expected) << c.descIdent << " " << c.checkIdent << " " << c.checkBit;
    // Filtered members must be missing from both results, otherwise a line would point to the
    // wrong object.
    EXPECT_EQ(objects.size(), static_cast<std::size_t>(list.Count()));
  }
}

// ---- Finding ----

TEST_F(VarnikCollectionTest, FindByNameUsesTheAsciiRuleWhenIgnoringCase) {
  Add("Ärger");
  Add("Layer");
  Add("layer");
  struct Case {
    const char* name;
    bool ignoreCase;
    std::int32_t index, count;
  };
  // The index is that of the first match and the count covers all of them: "LAYER" without case
  // matches members 1 and 2, so the expected values are 1 and 2. An empty name finds nothing here
  // because no member has one.
  const std::vector<Case> cases = {
      {"Layer", false, 1, 1}, {"LAYER", true, 1, 2}, {"layer", false, 2, 1},
      {"ärger", true, -1, 0},  // umlauts keep their case under the ASCII rule
      {"Ärger", false, 0, 1}, {"", true, -1, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(List->CollectionItemIndexByName(c.name, c.ignoreCase), c.index) << c.name;
    EXPECT_EQ(List->CollectionItemCountByName(c.name, c.ignoreCase), c.count) << c.name;
    // A miss has index -1, for which CollectionItemClass gives null, so one comparison covers both
    // hits and misses.
    EXPECT_EQ(List->CollectionClassItemByName(c.name, c.ignoreCase),
              List->CollectionItemClass(c.index));
  }
}

TEST_F(VarnikCollectionTest, BestMatch) {
  struct Case {
    std::vector<std::string> names;
    const char* search;
    bool ignoreCase;
    std::string expected;  // empty: no result
  };
  // The lowest score wins. For "abc", the name "abdd" needs two edits over four letters, 0.5, and
  // "xyz" three over three, 1.0. A name that contains the search text beats a close one: "abcdef"
  // wins over "abd" although only one letter of "abd" differs.
  const std::vector<Case> cases = {
      {{"abd", "abcdef"}, "abc", true, "abcdef"},  // containment ends the walk
      {{"abcdef", "abd"}, "abc", true, "abcdef"},
      {{"abx", "aby"}, "abc", true, "abx"},     // equal scores: the earlier one
      {{"xyz", "abdd"}, "abc", true, "abdd"},   // 1.0 against 0.5
      {{"ÜBER", "Ober"}, "übe", true, "ÜBER"},  // the locale rule upper-cases umlauts
      {{"ÜBER", "übel"}, "übe", false, "übel"},
      {{"Erste", "Zweite"}, "", true, "Erste"},  // an empty text scores 1.0 everywhere
      {{"", "ab"}, "", true, ""},                // an empty name with an empty text: 0
      {{"", "abcd"}, "abce", true, "abcd"},      // empty name: distance 4, "abcd": 0.25
      {{}, "abc", true, "<none>"},
  };
  for (const Case& c : cases) {
    TLayerList list;
    for (const std::string& name : c.names) Add(name, 0, TLayer::StaticVarnikClass(), &list);
    const TG_Varnik* found = list.CollectionClassItemBestMatch(c.search, c.ignoreCase);
    // A null result has its own marker text, because an empty name is a real answer: in the case
    // with an empty search text the member without a name scores 0 and is the one found.
    if (c.expected == "<none>") {
      EXPECT_EQ(found, nullptr);
      continue;
    }
    ASSERT_NE(found, nullptr) << c.search;
    EXPECT_EQ(found->GetUserClassName(), c.expected) << c.search;
  }
}

TEST_F(VarnikCollectionTest, FindByValueComparesNumbersByValueAndTextsExactly) {
  TG_Varnik* a = Add("A", 5);
  a->SetPVString(4, "Straße");
  TG_Varnik* b = Add("B", 7);
  b->SetPVString(4, "12");
  // Stands last, so searches that neither A nor B answers have to compare with a member whose item
  // is of another kind, without failing on it.
  Add("C", 0, TTextID::StaticVarnikClass());  // its item 2 is text

  struct Case {
    std::int32_t ident;
    TVarValue value;
    std::int32_t index;
  };
  // The stored kind does not limit the search: the text "7" finds the number 7 and the number 12
  // finds the text "12". Between two texts only an exact match counts, so "straße" does not find
  // "Straße".
  const std::vector<Case> cases = {
      {2, TVarValue(std::int16_t{5}), 0},
      {2, TVarValue(7.0), 1},
      {2, TVarValue(std::uint64_t{7}), 1},
      {2, TVarValue("7"), 1},
      {4, TVarValue("Straße"), 0},
      {4, TVarValue("STRASSE"), -1},
      {4, TVarValue("straße"), -1},
      {4, TVarValue(12), 1},
      {2, TVarValue("kein"), -1},  // a text that is no number matches no number
      {50, TVarValue(0), 0},       // a missing item reads 0
      {2, TVarValue(6), -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(List->CollectionClassItemIndexByValue(c.ident, c.value), c.index)
        << c.ident << " " << c.value.AsString();
  }
  EXPECT_EQ(List->CollectionClassItemByValue(2, TVarValue(7)), b);
  EXPECT_EQ(List->CollectionClassItemUserClassnameByValue(2, TVarValue(7)), "B");
  EXPECT_EQ(List->CollectionClassItemUserClassnameByValue(2, TVarValue(8)), "");
}

TEST_F(VarnikCollectionTest, CollectByValueAsReferencesOrAsCopies) {
  TG_Varnik* a = Add("A", 1);
  Add("B", 2);
  TG_Varnik* c = Add("C", 1);

  // The list itself is put in beforehand as a wrong entry; it has to be gone, since the result is
  // replaced and not extended.
  std::vector<TG_Varnik*> members{List.get()};
  List->CollectionGetCollectionByValue(2, TVarValue(1), members);
  EXPECT_EQ(members, (std::vector<TG_Varnik*>{a, c}));

  auto copies = TG_Varnik::CreateRoot<TLayerList>();
  Add("Old", 0, TLayer::StaticVarnikClass(), copies.get());
  // This overload fills a list with copies. "Old" is dropped, the copies belong to the new list,
  // and the searched list keeps its three members.
  List->CollectionGetCollectionByValue(2, TVarValue(1), copies.get());
  EXPECT_EQ(Names(*copies), (std::vector<std::string>{"A", "C"}));
  EXPECT_NE(copies->At(0), a);
  EXPECT_EQ(copies->At(1)->AsVarnik()->ParentVarnik, copies.get());
  EXPECT_EQ(List->Count(), 3);
}

TEST_F(VarnikCollectionTest, FindByStringValueClassAndClassID) {
  Add("A")->SetPVString(4, "Köln");
  TG_Varnik* b = Add("B", 0, TSubLayer::StaticVarnikClass());
  b->SetPVString(4, "Bonn");
  struct Case {
    const char* value;
    TStringSearchType type;
    std::int32_t index;
  };
  // In "KÖLN" the letter Ö differs from the stored ö and the ASCII rule does not equate them, so
  // the search fails. "KöLN" differs in ASCII letters only and is found.
  const std::vector<Case> cases = {
      {"Köln", stst_CaseSensitive, 0}, {"KÖLN", stst_IgnoreCase, -1},  // ASCII rule
      {"KöLN", stst_IgnoreCase, 0},    {"bonn", stst_CaseSensitive, -1},
      {"BONN", stst_IgnoreCase, 1},    {"", stst_IgnoreCase, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(List->CollectionClassItemIndexByStringValue(4, c.value, c.type), c.index) << c.value;
    EXPECT_EQ(List->CollectionClassItemByStringValue(4, c.value, c.type),
              List->CollectionItemClass(c.index));
  }
  EXPECT_EQ(List->CollectionClassItemByClassType(TSubLayer::StaticVarnikClass()), b);
  EXPECT_EQ(List->CollectionClassItemByClassType(TLayer::StaticVarnikClass()), List->At(0));
  EXPECT_EQ(List->CollectionClassItemByClassType(TMixed::StaticVarnikClass()), nullptr);
  // 62002 is the number under which TSubLayer was registered, so the look-up goes from the number
  // to the class and then to the member.
  EXPECT_EQ(List->CollectionClassItemByClassGUID(62002), b);
  EXPECT_EQ(List->CollectionClassItemByClassGUID(kUnregisteredID), nullptr);
}

// ---- Unique names and IDs ----

TEST_F(VarnikCollectionTest, UniqueNamesRenameOnlyLaterDuplicates) {
  struct Case {
    std::vector<std::string> names, expected;
  };
  // First case traced: "layer" clashes with "Layer" and becomes "layer (1)". The third member
  // tries "Layer (1)", which clashes with that new name when case is ignored, and so takes "Layer
  // (2)". Names already given out must therefore be collected along the way.
  const std::vector<Case> cases = {
      {{"Layer", "layer", "Layer"}, {"Layer", "layer (1)", "Layer (2)"}},
      {{"Layer", "Layer (1)", "Layer"}, {"Layer", "Layer (1)", "Layer (2)"}},
      {{"Öl", "öl", "B"}, {"Öl", "öl (1)", "B"}},  // the list ignores the locale case
      {{"A", "B"}, {"A", "B"}},
  };
  for (const Case& c : cases) {
    TLayerList list;
    for (const std::string& name : c.names) Add(name, 0, TLayer::StaticVarnikClass(), &list);
    list.NeedUniqueCollectionItemNames();
    EXPECT_EQ(Names(list), c.expected);
  }
}

TEST_F(VarnikCollectionTest, UniqueNamesStopWhenTheNameCannotChange) {
  Add("x", 0, TFixedName::StaticVarnikClass());
  Add("x", 0, TFixedName::StaticVarnikClass());
  Add("Wasser", 0, TShortName::StaticVarnikClass());
  Add("Wasser", 0, TShortName::StaticVarnikClass());  // "Wasser (1)" is cut back to "Wasser"
  Add("Wasser", 0);
  // The call has to return at all: two members answer with a constant name and one setter cuts the
  // suffix off, so a loop that runs until the name is free would not end.
  List->NeedUniqueCollectionItemNames();
  EXPECT_EQ(List->At(3)->AsVarnik()->GetUserClassName(), "Wasser");
  // The member after them is still renamed against the names collected so far.
  EXPECT_EQ(List->At(4)->AsVarnik()->GetUserClassName(), "Wasser (1)");
}

TEST_F(VarnikCollectionTest, FreeIDs) {
  struct Case {
    std::vector<std::int32_t> ids;
    std::int32_t unique, next;
  };
  // The unique ID is the smallest free number from 1 upwards, the next ID is the highest plus one.
  // For 1, 2, 4 that gives 3 and 5; for 2, 3 it gives 1 and 4. Order and repeated values do not
  // matter, and an empty list gives 1 for both.
  const std::vector<Case> cases = {
      {{}, 1, 1}, {{1, 1, 2}, 3, 3}, {{1, 2, 4}, 3, 5}, {{2, 3}, 1, 4}, {{4, 1, 2}, 3, 5},
  };
  for (const Case& c : cases) {
    TLayerList list;
    for (const std::int32_t id : c.ids) Add("m", id, TLayer::StaticVarnikClass(), &list);
    EXPECT_EQ(list.NeedUniqueCollectionItemID(2), c.unique);
    EXPECT_EQ(list.NeedNextFreeCollectionItemID(2), c.next);
    EXPECT_EQ(list.Count(), static_cast<std::int32_t>(c.ids.size()));  // only computed
  }
  // A text that is no number raises the variant error.
  Add("t", 0, TTextID::StaticVarnikClass())->SetPVString(2, "abc");
  // The error reaches the caller instead of the text being counted as 0, unlike the value search,
  // where such a text simply does not match.
  EXPECT_THROW(List->NeedUniqueCollectionItemID(2), EVariantError);
}

TEST_F(VarnikCollectionTest, IDChecks) {
  Add("A", 1);
  // This ID makes the case "1,x" pass: a part that is no number counts as -1, and a member with -1
  // exists.
  Add("B", -1);
  Add("C", 3);
  Add("D", 3);
  // One occurrence is still unique, so a member that already carries the ID does not count against
  // itself. 2 is not used at all and 3 is used twice, which is the one combination refused.
  EXPECT_TRUE(List->IsUniqueCollectionItemID(2, 1));
  EXPECT_TRUE(List->IsUniqueCollectionItemID(2, 2));
  EXPECT_FALSE(List->IsUniqueCollectionItemID(2, 3));

  struct Case {
    const char* ids;
    bool expected;
  };
  // The check asks whether each listed ID belongs to some member, not whether the members are
  // unique. "1,2" fails for want of a member with 2, while an empty text asks for nothing and
  // passes.
  const std::vector<Case> cases = {
      {"1,x", true},  // x counts as -1
      {"", true},     {"1,3", true},  {"1, 3", true},
      {"1,2", false}, {"1,,3", true}, {"99999999999", true},  // no 32-bit integer: -1 again
      {"4", false},
  };
  for (const Case& c : cases)
    EXPECT_EQ(List->CheckCollectionItemIDs(2, c.ids), c.expected) << c.ids;
}

// ---- Duplicates ----

TEST_F(VarnikCollectionTest, DuplicateNames) {
  TG_Varnik* a = Add("A");
  a->SetPVString(4, "Müller");
  Add("B")->SetPVString(4, "müller");
  Add("C")->SetPVString(4, "Weg");

  // Filled beforehand to show that the output text is reset even when no duplicate is found.
  std::string duplicate = "stale";
  EXPECT_FALSE(a->CollectionItemNameDuplicate(4, duplicate, false));
  EXPECT_EQ(duplicate, "");
  EXPECT_TRUE(a->CollectionItemNameDuplicate(4, duplicate, true));
  // The text returned is that of the other member, not that of the one asked, which tells the
  // caller what it clashes with.
  EXPECT_EQ(duplicate, "müller");
  EXPECT_FALSE(List->CollectionItemNameDuplicate(4, true));  // no parent

  EXPECT_FALSE(List->CollectionItemsHasDuplicateName(4, duplicate, false));
  EXPECT_EQ(duplicate, "");
  EXPECT_TRUE(List->CollectionItemsHasDuplicateName(4, duplicate, true));
  EXPECT_EQ(duplicate, "müller");
}

TEST_F(VarnikCollectionTest, UniqueStringReport) {
  struct Case {
    std::vector<std::string> codes;
    std::string report;
  };
  // In the second case m2 is the first to clash, so its line comes first, followed by m0 as first
  // holder of the text. m3 then adds only its own line, because m0 is already reported. Each line
  // ends with CR and LF.
  const std::vector<Case> cases = {
      {{"x", "y", "z"}, ""},
      {{"x", "y", "x", "x"}, "m2: x\r\nm0: x\r\nm3: x\r\n"},
      // The first holder of the text is sought exactly: the later member is found itself.
      {{"x", "X"}, "m1: X\r\n"},
  };
  for (const Case& c : cases) {
    TLayerList list;
    for (std::size_t i = 0; i < c.codes.size(); ++i)
      Add("m" + std::to_string(i), 0, TLayer::StaticVarnikClass(), &list)
          ->SetPVString(4, c.codes[i]);
    EXPECT_EQ(list.CheckUniqueStringProperty(4), c.report);
  }
}

TEST_F(VarnikCollectionTest, UniqueClassStringFromTheClassList) {
  Add("A")->SetPVString(4, "Sand");
  Add("B")->SetPVString(4, "SAND");
  Add("C")->SetPVString(4, "Ton");
  // The list contains "Sand" and "SAND", which both match when case is ignored, so the text is not
  // unique. One occurrence, as with "Ton", or none, as with "Kies", is accepted.
  EXPECT_FALSE(List->CheckUniqueClassStringProperty(4, "sand"));
  EXPECT_TRUE(List->CheckUniqueClassStringProperty(4, "Ton"));
  EXPECT_TRUE(List->CheckUniqueClassStringProperty(4, "Kies"));
  TG_Varnik plain;  // the base adds nothing
  EXPECT_TRUE(plain.CheckUniqueClassStringProperty(4, "x"));
}

TEST_F(VarnikCollectionTest, IdenticalMembers) {
  TG_Varnik* first = Add("A", 1);
  TG_Varnik* second = Add("A", 1);
  TG_Varnik* other = Add("B", 2);
  TG_Varnik* lookalike = Add("B", 2, TLookalike::StaticVarnikClass());
  // The two members have different SortIDs, 1 and 2, so the position does not take part in the
  // comparison; items and class do.
  EXPECT_TRUE(first->IsDuplicateCollectionItem());
  EXPECT_FALSE(other->IsDuplicateCollectionItem());  // same items, another class
  EXPECT_FALSE(List->IsDuplicateCollectionItem());

  List->RemoveDuplicateCollectionItems();
  ASSERT_EQ(List->Count(), 3);
  // Of two identical members the later one stays. The pointer first no longer refers to a member
  // of the list and must not be used after the removal.
  EXPECT_EQ(List->At(0), second);
  EXPECT_EQ(List->At(1), other);
  EXPECT_EQ(List->At(2), lookalike);
}

TEST_F(VarnikCollectionTest, DuplicateByProperty) {
  TG_Varnik* a = Add("A", 5);
  Add("B", 6);
  Add("C", 5);
  EXPECT_TRUE(a->IsDuplicateCollectionItemByProperty(2));
  // Item 1 holds the names A, B and C, so the same member is a duplicate by one item and not by
  // another.
  EXPECT_FALSE(a->IsDuplicateCollectionItemByProperty(1));
  // Ident 4 is beyond the item count - 1 (3): no answer even for equal values.
  a->SetPVString(4, "same");
  List->At(1)->AsVarnik()->SetPVString(4, "same");
  EXPECT_FALSE(a->IsDuplicateCollectionItemByProperty(4));

  // A member holding the item as another kind ends the search first.
  TLayerList mixed;
  TG_Varnik* m = Add("M", 5, TLayer::StaticVarnikClass(), &mixed);
  Add("T", 0, TTextID::StaticVarnikClass(), &mixed);
  Add("N", 5, TLayer::StaticVarnikClass(), &mixed);
  // M and N both hold 5, but T stands between them with a text in item 2, so the walk stops before
  // it reaches N. The order of the members decides the result.
  EXPECT_FALSE(m->IsDuplicateCollectionItemByProperty(2));
  TG_Varnik loose;
  EXPECT_FALSE(loose.IsDuplicateCollectionItemByProperty(0));
}

// ---- Hooks ----

TEST_F(VarnikCollectionTest, NewUserMemberRunsTheHookDepthFirst) {
  TG_Varnik* mixed = List->AddClassToCollection(TMixed::StaticVarnikClass());
  // Index 1 is the named child, behind the text at index 0. Naming the children makes their log
  // entries distinguishable.
  mixed->CollectionItemClass(1)->SetPVString(1, "Kind");
  TG_Varnik* inner = Add("Zweites", 0, TMixed::StaticVarnikClass(), mixed);
  inner->CollectionItemClass(1)->SetPVString(1, "Enkel");
  Add("Drittes", 0, TLayer::StaticVarnikClass(), mixed);

  // Adding members has logged nothing so far; this call starts the user hook. An object comes
  // before its children and a child's whole branch before the next sibling, so "Enkel" inside the
  // inner object precedes "Drittes".
  mixed->AfterNewUserCollectionItem();
  EXPECT_EQ(HookLog(), (std::vector<std::string>{"Mixed", "Kind", "Mixed", "Enkel", "Drittes"}));
}

}  // namespace
}  // namespace varnik
