// The in-process clipboard, the clipboard copy of class streams, and the clipboard transfer of
// persistent objects: the answer before a paste and the paste onto objects and collections.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Varnik.h"
#include "core/ui/ViewHandlers.h"

namespace varnik {
namespace {

// Item 1 name, 2 depth. Counts the hooks a pasted member runs.
class TClipItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The default name goes in only when InitProperty answers true. The collection tests expect this
  // same text as ItemClassName, while members from MakeList show the name they were given.
  void InitProperties() override {
    if (InitProperty<TG_PropertyString>(1)) SetPVString(1, "Bohrung ä");
    InitProperty<TG_PropertyInt32>(2);
  }
  std::string GetUserClassName() const override { return GetPVString(1); }
  // Comes back as ClassChangeMsg when a member is asked through GetClipboardInfo;
  // CheckBasicClipboardInfo reports the number its caller passes instead.
  std::uint16_t GetClassChangeMsg() const override { return 711; }
  // The two counters tell the add hooks apart: an added paste is expected to raise both to 1, a
  // replace must leave AfterUserAddCalls at 0.
  void AfterAddCollectionItem() override { ++AfterAddCalls; }
  void AfterUserAddCollectionItem() override { ++AfterUserAddCalls; }
  int AfterAddCalls = 0;
  int AfterUserAddCalls = 0;
};
VARNIK_CLASS_DEFINE(TClipItem, TG_Varnik, "TClipItem")

// A collection of TClipItem whose limits, tree state and add answer a test sets.
class TClipList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override { LoadClassCollection(TClipItem::StaticVarnikClass()); }
  // Reads the fields at call time, so a test can fill the list first and set its limits
  // afterwards.
  void GetCollectionClassInfo(TCollectionOptions& options) const override {
    options.CollectionClass = &TClipItem::StaticVarnikClass();
    options.MinItemCount = MinItems;
    options.MaxItemCount = MaxItems;
    // Expected back as ItemsChangeMsg wherever the answer offers a change to the list's members,
    // and 0 where it offers none.
    options.PropsMsg = 4242;
  }
  // Shown can only force a yes. Left false, the base class decides, which lets one test exercise
  // the tree connection itself.
  bool ClipboardIsShownInTree() const override {
    return Shown || TG_Varnik::ClipboardIsShownInTree();
  }
  bool BeforeUserAddCollectionItem() override { return AllowAdd; }
  bool BeforeUserDuplicateCollectionItem(TG_Varnik* /*source*/) override { return AllowDuplicate; }

  // Deleting a member is offered while more than this many exist: with 1, a list of two offers it
  // and a list of one does not.
  std::uint16_t MinItems = 0;
  // 0 means no limit: a list of five members with 0 here still offers to add.
  std::uint16_t MaxItems = 0;
  bool Shown = false;
  bool AllowAdd = true;
  bool AllowDuplicate = true;
};
VARNIK_CLASS_DEFINE(TClipList, TG_Varnik, "TClipList")

// A text item before its members: limits count members, not items.
class TClipHeadedList : public TClipList {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    // Item 1 is created before the base class loads the collection, so the text sits ahead of the
    // members and Count() is one higher than the number of members.
    if (InitProperty<TG_PropertyString>(1)) SetPVString(1, "Liste");
    TClipList::InitProperties();
  }
};
VARNIK_CLASS_DEFINE(TClipHeadedList, TClipList, "TClipHeadedList")

class TClipOther : public TG_Varnik {
  // Related to neither the item nor the lists except through the common base, so it stands for a
  // clipboard class that does not match.
  VARNIK_CLASS_DECLARE()
};
VARNIK_CLASS_DEFINE(TClipOther, TG_Varnik, "TClipOther")

void RegisterTestClasses() {
  // The initializer of a local static runs once per process, so the classes are registered a
  // single time although each test's SetUp calls this function.
  static const bool done = [] {
    RegisterVarnikClass<TClipItem>(63101);
    RegisterVarnikClass<TClipList>(63102);
    RegisterVarnikClass<TClipOther>(63103);
    RegisterVarnikClass<TClipHeadedList>(63104);
    return true;
  }();
  (void)done;
}

using TOptions = TClipInsertOptions;
constexpr auto kCopy = TG_Varnik::tclpo_CopyClass;
constexpr auto kPaste = TG_Varnik::tclpo_PasteClass;
constexpr auto kReplace = TG_Varnik::tclpo_ReplaceItems;
constexpr auto kAdd = TG_Varnik::tclpo_AddItems;
constexpr auto kAddNew = TG_Varnik::tclpo_AddNewElement;
constexpr auto kInsertNew = TG_Varnik::tclpo_InsertNewElement;
constexpr auto kDelete = TG_Varnik::tclpo_DeleteElement;

class ClipboardTest : public ::testing::Test {
 protected:
  void SetUp() override {
    RegisterTestClasses();
    // The clipboard is one instance for the whole process. Without the reset, data or an opening
    // left by one test would reach the next.
    TClipboard::Instance().ResetForTests();
  }
  void TearDown() override { TClipboard::Instance().ResetForTests(); }

  // A list with count members named "Punkt 1", "Punkt 2", ...
  template <class L = TClipList>
  static std::unique_ptr<L> MakeList(int count) {
    // The list is filled with its default fields, so limits and refusals set later by the caller
    // do not affect these members. The caller owns the list.
    auto list = TG_Varnik::CreateRoot<L>();
    for (int i = 1; i <= count; ++i)
      list->AddClassToCollection(TClipItem::StaticVarnikClass())
          ->SetPVString(1, "Punkt " + std::to_string(i));
    return list;
  }
  // The member at index among the child objects.
  static TClipItem* Member(const TG_Varnik& list, int index) {
    // The index counts down only at children that are Varnik objects, because && skips the
    // decrement for the others. In a headed list, index 0 passes over the text at child 0 and
    // yields child 1. An index past the last member gives nullptr. The cast relies on the members
    // being TClipItem.
    for (std::int32_t i = 0; i < list.Count(); ++i)
      if (list.At(i)->AsVarnik() != nullptr && index-- == 0)
        return static_cast<TClipItem*>(list.At(i));
    return nullptr;
  }
};

TEST_F(ClipboardTest, FormatsAreRegisteredByName) {
  TClipboard& clipboard = TClipboard::Instance();
  const std::uint16_t first = clipboard.RegisterFormat("Schichtdaten Ä");
  EXPECT_GE(first, kFirstRegisteredClipboardFormat);
  // The Ä is the same in both spellings, since only ASCII letters are folded.
  EXPECT_EQ(clipboard.RegisterFormat("SCHICHTDATEN Ä"), first);  // ASCII case ignored
  EXPECT_NE(clipboard.RegisterFormat("Andere"), first);
  EXPECT_EQ(clipboard.RegisterFormat(""), 0);
  // The first spelling is kept, although the name has since been registered again in capitals.
  EXPECT_EQ(clipboard.FormatName(first), "Schichtdaten Ä");
  EXPECT_EQ(clipboard.FormatName(1), "");
  EXPECT_EQ(VarnikObjectClipboardFormat(), VarnikObjectClipboardFormat());
  EXPECT_NE(VarnikObjectClipboardFormat(), 0);
}

TEST_F(ClipboardTest, DataOnlyWhileOpenAndOneOwnerAtATime) {
  TClipboard& clipboard = TClipboard::Instance();
  const std::uint16_t format = clipboard.RegisterFormat("Test");
  EXPECT_FALSE(clipboard.SetData(format, {1, 2}));  // not open
  ASSERT_TRUE(clipboard.Open());
  // An opening does not nest: even the thread that holds it is refused a second one.
  EXPECT_FALSE(clipboard.Open());
  // Starts as true, so the check below passes only if the thread really ran and was refused.
  bool otherOpened = true;
  std::thread([&] { otherOpened = TClipboard::Instance().Open(); }).join();
  EXPECT_FALSE(otherOpened);
  EXPECT_FALSE(clipboard.SetData(0, {1}));  // format 0 is none
  EXPECT_TRUE(clipboard.SetData(format, {1, 2}));
  EXPECT_TRUE(clipboard.SetData(format, {3}));  // one block per format
  // The second block has replaced {1, 2} and was not appended to it.
  EXPECT_EQ(clipboard.GetData(format), std::vector<std::uint8_t>{3});
  EXPECT_TRUE(clipboard.Close());
  EXPECT_FALSE(clipboard.Close());
  // Availability can be asked while the clipboard is closed; reading the data needs an opening.
  EXPECT_TRUE(clipboard.IsFormatAvailable(format));
  EXPECT_FALSE(clipboard.GetData(format).has_value());  // closed
  ASSERT_TRUE(clipboard.Open());
  EXPECT_TRUE(clipboard.Empty());
  clipboard.Close();
  EXPECT_FALSE(clipboard.IsFormatAvailable(format));
}

TEST_F(ClipboardTest, StreamCopyAndPaste) {
  const std::uint16_t format = TClipboard::Instance().RegisterFormat("Strom");
  TVarnikStream stream(std::vector<std::uint8_t>{5, 6, 7});
  // With true the function opens and closes the clipboard itself; with false it works within an
  // opening the caller holds.
  CopyToClipboardFormat(stream, format, true);

  // Starts with a byte of its own to show that a paste replaces the content. The position must
  // then be 0, so a reader begins at the first pasted byte.
  TVarnikStream pasted(std::vector<std::uint8_t>{9});
  PasteFromClipboardFormat(pasted, format);
  EXPECT_EQ(pasted.Bytes(), (std::vector<std::uint8_t>{5, 6, 7}));
  EXPECT_EQ(pasted.Position(), 0);

  // A format without data leaves the stream as it is.
  PasteFromClipboardFormat(pasted, TClipboard::Instance().RegisterFormat("Leer"));
  EXPECT_EQ(pasted.Bytes(), (std::vector<std::uint8_t>{5, 6, 7}));

  // Held open by another thread: nothing is placed.
  std::thread([] { TClipboard::Instance().Open(); }).join();
  CopyToClipboardFormat(TVarnikStream(std::vector<std::uint8_t>{1}), format, true);
  // The thread above ended without closing, and its opening outlives it. The reset ends that
  // opening; otherwise the Open() further down would fail.
  TClipboard::Instance().ResetForTests();
  EXPECT_FALSE(TClipboard::Instance().IsFormatAvailable(format));

  // Several formats under one opening by the caller.
  const std::uint16_t second = TClipboard::Instance().RegisterFormat("Zweites");
  ASSERT_TRUE(TClipboard::Instance().Open());
  // The second copy must leave the first block in place, so with false neither call may empty the
  // clipboard.
  CopyToClipboardFormat(stream, format, false);
  CopyToClipboardFormat(stream, second, false);
  EXPECT_TRUE(TClipboard::Instance().Close());
  EXPECT_TRUE(TClipboard::Instance().IsFormatAvailable(format));
  EXPECT_TRUE(TClipboard::Instance().IsFormatAvailable(second));
}

TEST_F(ClipboardTest, CopiedObjectPastesIntoCollectionAsCopy) {
  auto source = TG_Varnik::CreateRoot<TClipItem>();
  source->SetPVString(1, "Pegel Süd");
  source->SetPVInt32(2, 17);
  source->CopyToClipboard();

  // The clipboard holds the object record without header.
  TVarnikStream record;
  {
    // The inner block ends the writer's lifetime before the record is compared. The source must
    // not change between the copy and this store, or the bytes would differ.
    TSWriter writer(record);
    source->TGStore(writer);
  }
  TVarnikStream onClipboard;
  PasteFromClipboardFormat(onClipboard, VarnikObjectClipboardFormat());
  EXPECT_EQ(onClipboard.Bytes(), record.Bytes());

  auto clip = ReadVarnikObjectFromClipboard();
  ASSERT_NE(clip, nullptr);
  ASSERT_TRUE(clip->IsExactly(TClipItem::StaticVarnikClass()));

  auto list = MakeList(2);
  // Two members and a limit of three leave room for exactly one paste, so the same question gets a
  // different answer before and after it.
  list->MaxItems = 3;
  TTG_ClipboardInfo info;
  list->GetClipboardInfo(clip->VarnikClass(), info);
  ASSERT_TRUE(info.ClipboardInfo.Contains(kAdd));

  list->ExecutePasteFromClipboard(clip.get(), kAdd);
  ASSERT_EQ(list->Count(), 3);
  TClipItem* pasted = Member(*list, 2);
  // The member is a new object, not the one read from the clipboard, which the test goes on
  // owning.
  EXPECT_NE(pasted, clip.get());
  EXPECT_TRUE(pasted->IsExactly(TClipItem::StaticVarnikClass()));
  EXPECT_EQ(pasted->ParentVarnik, list.get());
  EXPECT_EQ(pasted->GetPVString(1), "Pegel Süd");
  EXPECT_EQ(pasted->GetPVInt32(2), 17);
  // Sort IDs start at 1, so the third member gets 3.
  EXPECT_EQ(pasted->SortID, 3);
  EXPECT_EQ(pasted->AfterAddCalls, 1);
  EXPECT_EQ(pasted->AfterUserAddCalls, 1);
  // Changing the pasted object's source afterwards shows that the text was copied and is not
  // shared.
  clip->SetPVString(1, "geändert");
  EXPECT_EQ(pasted->GetPVString(1), "Pegel Süd");

  // Full now: the editor is offered no add.
  list->GetClipboardInfo(clip->VarnikClass(), info);
  EXPECT_EQ(info.ClipboardInfo, (TOptions{kCopy}));
}

TEST_F(ClipboardTest, NothingOnTheClipboardGivesNoObject) {
  EXPECT_EQ(ReadVarnikObjectFromClipboard(), nullptr);
  // An unregistered class ID in the record.
  ASSERT_TRUE(TClipboard::Instance().Open());
  // There is data in the right format this time, so the null result comes from the class lookup
  // and not from an empty clipboard.
  TClipboard::Instance().SetData(VarnikObjectClipboardFormat(), {1, 0, 0x01, 0xF7, 0, 0, 0, 0});
  TClipboard::Instance().Close();
  EXPECT_EQ(ReadVarnikObjectFromClipboard(), nullptr);
}

TEST_F(ClipboardTest, CollectionInfoFollowsClassAndLimits) {
  struct TCase {
    std::uint16_t maxItems;
    int members;
    const TVarnikClass* clipClass;
    TOptions expected;
    std::string itemClassName;
    std::uint16_t itemsChangeMsg;
  };
  const TVarnikClass& item = TClipItem::StaticVarnikClass();
  const TVarnikClass& list = TClipList::StaticVarnikClass();
  const TVarnikClass& headed = TClipHeadedList::StaticVarnikClass();
  const TVarnikClass& other = TClipOther::StaticVarnikClass();
  // Adding the clipboard object needs room and a matching class; kAddNew needs room alone, as the
  // TClipOther row shows. Only the collection's exact class brings kReplace, so its base TClipList
  // does not. With a limit of 3 and two members the headed list already has three children, yet
  // kAdd is offered, because the text is not counted.
  const std::vector<TCase> cases = {
      {3, 3, &item, {kCopy}, "vorher", 0},
      {3, 2, &item, {kCopy, kAdd, kAddNew}, "Bohrung ä", 4242},
      {0, 0, &list, {kCopy, kAddNew}, "Bohrung ä", 4242},  // a related list is no own class
      {0, 5, &item, {kCopy, kAdd, kAddNew}, "Bohrung ä", 4242},
      {3, 2, &list, {kCopy, kAddNew}, "Bohrung ä", 4242},
      {3, 3, &list, {kCopy}, "vorher", 0},
      {0, 0, &headed, {kCopy, kReplace, kAdd, kAddNew}, "Bohrung ä", 4242},
      {0, 1, &other, {kCopy, kAddNew}, "Bohrung ä", 4242},
  };
  for (const TCase& c : cases) {
    auto collection = MakeList<TClipHeadedList>(c.members);
    collection->MaxItems = c.maxItems;
    TTG_ClipboardInfo info;
    // Both fields are filled beforehand to show what the call writes: ClassChangeMsg must drop
    // from 5 to 0, while the name survives when the list is full and is overwritten otherwise.
    info.ItemClassName = "vorher";
    info.ClassChangeMsg = 5;
    collection->GetClipboardInfo(*c.clipClass, info);
    SCOPED_TRACE(c.clipClass->Name() + " max " + std::to_string(c.maxItems) + " members " +
                 std::to_string(c.members));
    EXPECT_EQ(info.ClipboardInfo, c.expected);
    EXPECT_EQ(info.ItemClassName, c.itemClassName);
    EXPECT_EQ(info.ItemsChangeMsg, c.itemsChangeMsg);
    EXPECT_EQ(info.ClassChangeMsg, 0);
  }
}

TEST_F(ClipboardTest, MemberInfoFollowsParentInTree) {
  struct TCase {
    bool shown;
    std::uint16_t minItems;
    std::uint16_t maxItems;
    int members;
    const TVarnikClass* clipClass;
    TOptions expected;
    std::uint16_t itemsChangeMsg;
  };
  const TVarnikClass& item = TClipItem::StaticVarnikClass();
  const TVarnikClass& other = TClipOther::StaticVarnikClass();
  // With a minimum of 1, one member may not be deleted but one of two may. A full list and a
  // foreign class together leave copy and delete. When the parent is not shown, the element
  // options go and ItemsChangeMsg is 0, though pasting onto the member itself remains.
  const std::vector<TCase> cases = {
      {true, 1, 0, 1, &item, {kCopy, kPaste, kAddNew, kInsertNew}, 4242},
      {true, 1, 0, 2, &item, {kCopy, kPaste, kAddNew, kInsertNew, kDelete}, 4242},
      {true, 0, 2, 2, &other, {kCopy, kDelete}, 4242},
      {false, 0, 0, 2, &item, {kCopy, kPaste}, 0},
  };
  for (const TCase& c : cases) {
    auto list = MakeList<TClipHeadedList>(c.members);
    list->Shown = c.shown;
    list->MinItems = c.minItems;
    list->MaxItems = c.maxItems;
    TTG_ClipboardInfo info;
    Member(*list, 0)->GetClipboardInfo(*c.clipClass, info);
    // Since c refers to an element inside the vector, the address difference is the row's index,
    // which a failure message then shows.
    SCOPED_TRACE(std::to_string(&c - cases.data()));
    EXPECT_EQ(info.ClipboardInfo, c.expected);
    EXPECT_EQ(info.ItemsChangeMsg, c.itemsChangeMsg);
    EXPECT_EQ(info.ClassChangeMsg, 711);
    EXPECT_EQ(info.ItemClassName, "Punkt 1");
  }
  // Without a parent: only copy, and paste for its own class.
  auto single = TG_Varnik::CreateRoot<TClipItem>();
  TTG_ClipboardInfo info;
  single->GetClipboardInfo(TClipItem::StaticVarnikClass(), info);
  EXPECT_EQ(info.ClipboardInfo, (TOptions{kCopy, kPaste}));
}

// The real check: the parent list counts as shown while it is connected to a tree.
TEST_F(ClipboardTest, MemberOfAListConnectedToATreeGetsElementOptions) {
  auto list = MakeList(2);
  // Two members against a minimum of one keep kDelete possible, so its absence from an answer is
  // due to the missing tree connection.
  list->MinItems = 1;
  TClipItem* member = Member(*list, 0);
  const TVarnikClass& item = TClipItem::StaticVarnikClass();
  const TOptions notShown{kCopy, kPaste};
  const TOptions shown{kCopy, kPaste, kAddNew, kInsertNew, kDelete};
  // Asks the member in both ways, requires the same options from each and returns them for
  // comparison with the expected state.
  auto answers = [&] {
    TTG_ClipboardInfo info, basic;
    member->GetClipboardInfo(item, info);
    member->CheckBasicClipboardInfo(item, 88, basic);
    EXPECT_EQ(info.ClipboardInfo, basic.ClipboardInfo);
    return info.ClipboardInfo;
  };
  EXPECT_EQ(answers(), notShown);

  THeadlessTreeView view;
  // Connecting the member does not count, because the check looks at the parent list, which is
  // still outside the tree.
  member->TreeViewUI_AddRootClassTree(&view.TreeViewHandler());  // the member alone
  ASSERT_TRUE(member->TreeViewUI_HasConnection());
  EXPECT_EQ(answers(), notShown);
  // The member's connection is cleared and the view emptied before the list is added, so the next
  // answer depends on the list's connection alone.
  member->TreeViewUI_ClearConnection();
  view.Clear();

  list->TreeViewUI_AddRootClassTree(&view.TreeViewHandler());
  ASSERT_TRUE(list->TreeViewUI_HasConnection());
  EXPECT_TRUE(list->ClipboardIsShownInTree());
  EXPECT_EQ(answers(), shown);

  // The answer is not remembered: once the connection is gone, the element options go with it.
  list->TreeViewUI_ClearConnection();
  EXPECT_FALSE(list->ClipboardIsShownInTree());
  EXPECT_EQ(answers(), notShown);
}

TEST_F(ClipboardTest, CheckOperationsIgnoreCounts) {
  auto list = MakeList(2);
  list->Shown = true;
  list->MaxItems = 2;
  list->MinItems = 2;
  TTG_ClipboardInfo info;
  // The list is at its maximum of two, yet both options for new elements are present. kDelete is
  // missing with two members and a minimum of two, whereas the previous test gets it with a
  // minimum of one.
  Member(*list, 0)->CheckBasicClipboardInfo(TClipItem::StaticVarnikClass(), 88, info);
  EXPECT_EQ(info.ClipboardInfo, (TOptions{kCopy, kPaste, kAddNew, kInsertNew}));
  // The number passed in is reported, not the 711 of the member's own GetClassChangeMsg.
  EXPECT_EQ(info.ClassChangeMsg, 88);
  EXPECT_EQ(info.ItemsChangeMsg, 0);
  EXPECT_EQ(info.ItemClassName, "Punkt 1");

  // The same info is used again, so the 88 and the name from the call before must be overwritten.
  // GetClipboardInfo on a full collection offers copy alone; this check still offers both ways to
  // add.
  list->CheckCollectionClipboardInfo(TClipItem::StaticVarnikClass(),
                                     &TClipItem::StaticVarnikClass(), "Messpunkte ö", 99, info);
  EXPECT_EQ(info.ClipboardInfo, (TOptions{kCopy, kAdd, kAddNew}));
  EXPECT_EQ(info.ClassChangeMsg, 0);
  EXPECT_EQ(info.ItemsChangeMsg, 99);
  EXPECT_EQ(info.ItemClassName, "Messpunkte ö");
  // Here the clipboard class is the list's own class, which brings kReplace in addition to kAdd.
  list->CheckCollectionClipboardInfo(TClipList::StaticVarnikClass(),
                                     &TClipItem::StaticVarnikClass(), "x", 99, info);
  EXPECT_EQ(info.ClipboardInfo, (TOptions{kCopy, kReplace, kAdd, kAddNew}));
}

TEST_F(ClipboardTest, PastingACollectionAddsCopiesOfItsMembers) {
  auto target = MakeList(3);
  auto pasted = MakeList(2);
  Member(*pasted, 0)->SetPVString(1, "Neu 1");
  Member(*pasted, 1)->SetPVString(1, "Neu 2");
  // A clipboard object of the list's own class is not added as one member; its two members are
  // copied in behind the three present.
  target->ExecutePasteFromClipboard(pasted.get(), kAdd);
  ASSERT_EQ(target->Count(), 5);
  const std::vector<std::string> names = {"Punkt 1", "Punkt 2", "Punkt 3", "Neu 1", "Neu 2"};
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(Member(*target, i)->GetPVString(1), names[i]);
    // The numbering runs on across the paste: the copies get 4 and 5, whatever they had in their
    // source list.
    EXPECT_EQ(Member(*target, i)->SortID, i + 1);
  }
  EXPECT_EQ(pasted->Count(), 2);  // the source keeps its members
  EXPECT_NE(Member(*target, 3), Member(*pasted, 0));
  EXPECT_EQ(Member(*target, 3)->ParentVarnik, target.get());
}

TEST_F(ClipboardTest, PasteOptionsAndRefusals) {
  // Onto an object of the same class: a copy, then the hooks of a new member.
  auto item = TG_Varnik::CreateRoot<TClipItem>();
  auto clip = TG_Varnik::CreateRoot<TClipItem>();
  clip->SetPVString(1, "Quelle ü");
  // kPaste writes into the existing object, so item stays the same instance and takes over the
  // name.
  item->ExecutePasteFromClipboard(clip.get(), kPaste);
  EXPECT_EQ(item->GetPVString(1), "Quelle ü");
  EXPECT_EQ(item->AfterUserAddCalls, 1);

  // Replacing a collection's members.
  auto list = MakeList(3);
  auto replacement = MakeList(1);
  // The three old members give way to a copy of the single new one. Unlike kAdd, this does not run
  // the user add hook on it.
  list->ExecutePasteFromClipboard(replacement.get(), kReplace);
  EXPECT_EQ(list->Count(), replacement->Count());
  EXPECT_EQ(Member(*list, 0)->AfterUserAddCalls, 0);

  struct TCase {
    const char* what;
    bool allowAdd;
    bool allowDuplicate;
    TClipInsertOption option;
    int expectedCount;
  };
  // Each row starts with two members, so 2 means nothing was added. Either refusal alone stops the
  // paste, and the last row shows that the same call succeeds when both flags allow it.
  const std::vector<TCase> cases = {
      {"add refused", false, true, kAdd, 2},
      {"duplicate refused", true, false, kAdd, 2},
      {"delete is no paste", true, true, kDelete, 2},
      {"add allowed", true, true, kAdd, 3},
  };
  for (const TCase& c : cases) {
    auto target = MakeList(2);
    target->AllowAdd = c.allowAdd;
    target->AllowDuplicate = c.allowDuplicate;
    // The same clip serves all rows, which works because a paste copies it and does not take it
    // over.
    target->ExecutePasteFromClipboard(clip.get(), c.option);
    EXPECT_EQ(target->Count(), c.expectedCount) << c.what;
  }
  // A null source is ignored: the list keeps the one member it got from the replacement above.
  list->ExecutePasteFromClipboard(nullptr, kAdd);
  EXPECT_EQ(list->Count(), 1);
}

}  // namespace
}  // namespace varnik
