// Sorting and searching collection members, the variant comparison and comparers behind them,
// the item-list enumerator and the structural comparisons with their compare records.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/Variant.h"
#include "core/model/Varnik.h"
#include "core/model/VarnikSort.h"
#include "core/text/StringList.h"

namespace varnik {
namespace {

// The sorting tests compare this with error.what() character by character, so a reworded message
// fails both the test of unsupported left types and the test of a failed sort.
constexpr const char* kSortTypeUndefined = "TG_OBJ: Variant Sort VarType undefined";

// Sorts by its name (ident 1); ident 2 is an Int32, ident 3 an Int16.
class TSortMember : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyInt32>(2);
    InitProperty<TG_PropertyInt16>(3);
  }
  // Replaces the SortID that the base class answers, so SortUp, SortDown and Search order these
  // members by their text. Once item 1 is freed the answer is Null, which the search test uses to
  // provoke an error.
  TVarValue GetSortValue() const override { return GetPropertyValueVariant(1); }
};
VARNIK_CLASS_DEFINE(TSortMember, TG_Varnik, "TSortMember")

// Counts the compare hooks.
class TProbe : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Both counters start at 0 in a new probe and are never reset. A test that expects 1 and 1 must
  // therefore compare a fresh pair exactly once before it reads them.
  int Before = 0;
  int After = 0;
  void InitProperties() override { InitProperty<TG_PropertyString>(1); }
  void Compare_BeforeCompare() override { ++Before; }
  void Compare_AfterCompare() override { ++After; }
};
VARNIK_CLASS_DEFINE(TProbe, TG_Varnik, "TProbe")

// Text 1, Int32 2, Real 4, probe children 5 and 6.
class TShape : public TProbe {
  VARNIK_CLASS_DECLARE()

 public:
  // Does not call the version in TProbe, so it has to declare ident 1 itself. The order of the
  // calls fixes the list positions: text 0, Int32 1, Real 2, children 3 and 4. Tests that swap an
  // item rely on these positions.
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyInt32>(2);
    InitProperty<TG_PropertyReal>(4);
    InitVarnikClass<TProbe>(5);
    InitVarnikClass<TProbe>(6);
  }
  // The child must still be a TProbe under this ident: a missing ident gives null, which would be
  // dereferenced here, and the cast is not checked at run time.
  TProbe& Part(std::int32_t ident) const { return static_cast<TProbe&>(*GetObject(ident)); }
};
VARNIK_CLASS_DEFINE(TShape, TProbe, "TShape")

template <class P, class V>
P* AddItem(TG_Varnik& owner, std::uint8_t ident, V value) {
  // The value goes straight into the item before it enters the list, so only the C++ conversion
  // from V to the item's own type applies, not the conversions of the SetPV accessors. The pointer
  // handed back stays owned by the list of owner.
  auto item = std::make_unique<P>();
  item->SetIdent(ident);
  item->Value = value;
  return owner.InsertItem(std::move(item));
}

// A collection of TSortMember named in list order, with the given SortIDs (1, 2, ... when
// none are given).
std::unique_ptr<TG_Varnik> MakeCollection(const std::vector<std::string>& names,
                                          std::vector<std::int32_t> sortIDs = {}) {
  auto owner = TG_Varnik::CreateRoot<TG_Varnik>();
  for (std::size_t i = 0; i < names.size(); ++i) {
    // CreateWithParent only sets the parent and does not enter the member in its list, so
    // InsertItem is needed as well. From then on the collection owns the member.
    auto* member = owner->InsertItem(TG_Varnik::CreateWithParent<TSortMember>(owner.get()));
    member->SetPVString(1, names[i]);
    // A non-empty sortIDs must have at least as many entries as names, because the index is not
    // checked. Without it the third member gets i + 1 = 3.
    member->SortID = sortIDs.empty() ? static_cast<std::int32_t>(i + 1) : sortIDs[i];
  }
  return owner;
}

std::vector<std::string> Names(const TG_Varnik& owner) {
  std::vector<std::string> names;
  for (std::int32_t i = 0; i < owner.Count(); ++i)
    names.push_back(owner.At(i)->AsVarnik()->GetPVString(1));
  return names;
}

// Each item has to be a TG_Varnik, since the result of AsVarnik is dereferenced. The failed sort
// test therefore frees its property item before it asks for the SortIDs again.
std::vector<std::int32_t> SortIDs(const TG_Varnik& owner) {
  std::vector<std::int32_t> ids;
  for (std::int32_t i = 0; i < owner.Count(); ++i) ids.push_back(owner.At(i)->AsVarnik()->SortID);
  return ids;
}

// The addresses serve as identities: they tell members with equal names apart and show that a sort
// moved the objects instead of replacing them.
std::vector<const TG_Object*> Items(const TG_Varnik& owner) {
  std::vector<const TG_Object*> items;
  for (std::int32_t i = 0; i < owner.Count(); ++i) items.push_back(owner.At(i));
  return items;
}

// ---- CompareVariants ----

TEST(CompareVariantsTest, NumbersAsDoublesTextsOrdinalOrAsciiCaseInsensitive) {
  // Every plain comparison with NaN is false in C++, which would leave a sort without a consistent
  // order. The two cases below fix a place for it: before each number and equal to itself.
  const double nan = std::numeric_limits<double>::quiet_NaN();
  struct Case {
    TVarValue left;
    TVarValue right;
    bool ignoreCase;
    int expected;
  };
  // The type on the left decides how both sides are read, so swapping the operands can change the
  // result. With "10" on the left the Int32 9 becomes "9", and '1' (49) sorts before '9' (57),
  // hence -1; as numbers the result would be 1.
  const std::vector<Case> cases = {
      {TVarValue(std::int32_t{1}), TVarValue(std::int32_t{2}), false, -1},
      {TVarValue(2.5), TVarValue(std::int32_t{2}), false, 1},
      {TVarValue(std::uint8_t{3}), TVarValue("3"), false, 0},  // right converted to a number
      {TVarValue(std::uint16_t{7}), TVarValue(7.0), false, 0},
      {TVarValue(std::uint32_t{4000000000u}), TVarValue(std::int32_t{5}), false, 1},
      {TVarValue(std::int32_t{5}), TVarValue(std::int16_t{5}), false, 0},  // only left decides
      {TVarValue(1.0), TVarValue(1.0 + 1e-13), false, 0},                  // tolerance
      {TVarValue(nan), TVarValue(0.0), false, -1},  // NaN before every number
      {TVarValue(nan), TVarValue(nan), false, 0},
      {TVarValue("a"), TVarValue("B"), true, -1},
      {TVarValue("a"), TVarValue("B"), false, 1},  // 'a' is 97, 'B' 66
      {TVarValue("ÄPFEL"), TVarValue("Äpfel"), true, 0},
      {TVarValue("äpfel"), TVarValue("Äpfel"), true, 1},  // the ASCII rule leaves umlauts
      {TVarValue("zebra"), TVarValue("äpfel"), false, -1},
      {TVarValue("\xEF\xBF\xBD"), TVarValue("\xF0\x9F\x98\x80"), false, -1},  // code points
      {TVarValue("10"), TVarValue(std::int32_t{9}), false, -1},  // right converted to text
      {TVarValue("Müller"), TVarValue("Müller"), false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.left.AsString() + " / " + c.right.AsString());
    EXPECT_EQ(CompareVariants(c.left, c.right, c.ignoreCase), c.expected);
  }
}

TEST(CompareVariantsTest, UnsupportedLeftTypesRaiseAndConversionErrorsReachTheCaller) {
  // These types are refused on the left side only: the table above has an Int16 on the right of an
  // Int32 and expects 0. An Int16 item as sort value therefore makes a sort raise, which a later
  // test relies on.
  const std::vector<TVarValue> unsupported = {TVarValue(std::int16_t{1}),
                                              TVarValue(std::int64_t{1}),
                                              TVarValue::FromDate(45000.0),
                                              TVarValue(true),
                                              TVarValue::Null(),
                                              TVarValue(),
                                              TVarValue(std::int8_t{1}),
                                              TVarValue(std::uint64_t{1})};
  for (const TVarValue& left : unsupported) {
    SCOPED_TRACE(VarTypeName(left.VarType()));
    // Written out instead of EXPECT_THROW because the message is checked too. ADD_FAILURE is
    // reached only when the comparison returns normally.
    try {
      CompareVariants(left, TVarValue(std::int32_t{1}), false);
      ADD_FAILURE() << "no exception";
    } catch (const std::runtime_error& error) {
      EXPECT_STREQ(error.what(), kSortTypeUndefined);
    }
  }
  // Here the left type is supported, so the error comes from converting the right side and has
  // another type: "Süd" is no number, and Null converts neither to a number nor to text.
  EXPECT_THROW(CompareVariants(TVarValue(std::int32_t{1}), TVarValue("Süd"), false),
               EVariantTypeCastError);
  EXPECT_THROW(CompareVariants(TVarValue(1.0), TVarValue::Null(), false), EVariantTypeCastError);
  EXPECT_THROW(CompareVariants(TVarValue("a"), TVarValue::Null(), false), EVariantTypeCastError);
}

// ---- Sorting ----

TEST(VarnikSortTest, SortUpAndDownRenumberAndKeepEveryItem) {
  auto owner = MakeCollection({"b", "a", "c"});
  const std::vector<const TG_Object*> before = Items(*owner);

  owner->SortUp(false);
  EXPECT_EQ(Names(*owner), (std::vector<std::string>{"a", "b", "c"}));
  EXPECT_EQ(SortIDs(*owner), (std::vector<std::int32_t>{1, 2, 3}));
  // "a" stood at index 1 before the sort, so finding the same address at index 0 shows that the
  // object itself was moved.
  EXPECT_EQ(owner->At(0), before[1]);

  owner->SortDown(false);
  EXPECT_EQ(Names(*owner), (std::vector<std::string>{"c", "b", "a"}));
  // Sorting down still numbers in ascending order of the values, so the numbers fall along the
  // list: with three members index 0 gets 3 and index 2 gets 1.
  EXPECT_EQ(SortIDs(*owner), (std::vector<std::int32_t>{3, 2, 1}));

  // Same objects, still owned by the collection and found through it.
  for (const TG_Object* item : before) EXPECT_GE(owner->IndexOf(item), 0);
  EXPECT_EQ(owner->Count(), 3);
  auto* last = owner->At(2)->AsVarnik();
  owner->FreeI(last);
  EXPECT_EQ(Names(*owner), (std::vector<std::string>{"c", "b"}));
}

TEST(VarnikSortTest, EqualValuesKeepTheOrderOfTheirOldSortIDs) {
  auto owner = MakeCollection({"x", "x", "a", "x"}, {5, 2, 9, 7});
  const std::vector<const TG_Object*> before = Items(*owner);
  owner->SortUp(false);
  // "a" comes first in spite of its SortID 9; the three "x" follow by their old SortIDs 2, 5 and
  // 7, which are indices 1, 0 and 3. The sort then renumbers, so the SortDown below works with the
  // new numbers and gives the exact reverse.
  EXPECT_EQ(Items(*owner),
            (std::vector<const TG_Object*>{before[2], before[1], before[0], before[3]}));
  owner->SortDown(false);
  EXPECT_EQ(Items(*owner),
            (std::vector<const TG_Object*>{before[3], before[0], before[1], before[2]}));
}

TEST(VarnikSortTest, BaseSortValueIsTheSortID) {
  auto owner = TG_Varnik::CreateRoot<TG_Varnik>();
  for (const std::int32_t id : {30, -4, 20}) {
    owner->InsertItem(std::make_unique<TG_Varnik>())->SortID = id;
  }
  const std::vector<const TG_Object*> before = Items(*owner);
  EXPECT_EQ(owner->At(0)->AsVarnik()->GetSortValue(), TVarValue(std::int32_t{30}));
  // The keys -4, 20 and 30 put the members in the order 1, 2, 0. The renumbering then overwrites
  // these very keys with 1, 2 and 3, so the former values are gone after one sort.
  owner->SortUp(false);
  EXPECT_EQ(Items(*owner), (std::vector<const TG_Object*>{before[1], before[2], before[0]}));
  EXPECT_EQ(SortIDs(*owner), (std::vector<std::int32_t>{1, 2, 3}));
}

TEST(VarnikSortTest, SortByValueOfAPropertyItem) {
  struct Case {
    const char* name;
    std::vector<std::string> texts;     // ident 1
    std::vector<std::int32_t> numbers;  // ident 2
    std::uint8_t propertyID;
    bool ignoreCase;
    bool down;
    std::vector<std::string> expected;
  };
  // Ignoring case folds ASCII letters only, so "Ähre" stays behind "Zebra". For ident 77 no member
  // has an item, all values tie, and the SortIDs 1, 2, 3 from MakeCollection keep the list as it
  // was.
  const std::vector<Case> cases = {
      {"text ignoring case", {"B", "a", "c"}, {0, 0, 0}, 1, true, false, {"a", "B", "c"}},
      {"text by code", {"B", "a", "c"}, {0, 0, 0}, 1, false, false, {"B", "a", "c"}},
      {"umlaut after z",
       {"Ähre", "Zebra", "Ast"},
       {0, 0, 0},
       1,
       true,
       false,
       {"Ast", "Zebra", "Ähre"}},
      {"numbers", {"p", "q", "r"}, {30, -5, 7}, 2, false, false, {"q", "r", "p"}},
      {"numbers down", {"p", "q", "r"}, {30, -5, 7}, 2, false, true, {"p", "r", "q"}},
      {"missing item sorts as 0", {"p", "q", "r"}, {30, -5, 7}, 77, false, false, {"p", "q", "r"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // A new collection for each case, because a sort renumbers the SortIDs that break ties and
    // would influence the next case.
    auto owner = MakeCollection(c.texts);
    for (std::size_t i = 0; i < c.numbers.size(); ++i)
      owner->At(static_cast<std::int32_t>(i))->AsVarnik()->SetPVInt32(2, c.numbers[i]);
    if (c.down) {
      owner->SortDownByValue(c.propertyID, c.ignoreCase);
    } else {
      owner->SortUpByValue(c.propertyID, c.ignoreCase);
    }
    EXPECT_EQ(Names(*owner), c.expected);
  }

  // A member without the item counts as the byte 0 among the numbers.
  auto owner = MakeCollection({"p", "q"});
  owner->At(0)->AsVarnik()->SetPVInt32(2, 5);
  owner->At(1)->AsVarnik()->SetPVInt32(2, -1);
  // This member has no items at all. A Null as its sort value would be refused as a left operand,
  // whereas the byte 0 is comparable and places it between -1 and 5.
  TG_Varnik* bare = owner->InsertItem(std::make_unique<TG_Varnik>());
  owner->SortUpByValue(2, false);
  EXPECT_EQ(owner->At(1), bare);
  EXPECT_EQ(owner->At(0)->AsVarnik()->GetPVInt32(2), -1);
  EXPECT_EQ(owner->At(2)->AsVarnik()->GetPVInt32(2), 5);
}

TEST(VarnikSortTest, AFailedSortLeavesTheListAsItWas) {
  auto owner = MakeCollection({"b", "a", "c"}, {4, 8, 6});
  const std::vector<const TG_Object*> before = Items(*owner);
  // Checks the addresses, the SortIDs and the look-up by ident together, since a sort touches all
  // three. The SortIDs 4, 8, 6 are chosen so that even a partial renumbering to 1, 2, 3 would
  // show.
  auto unchanged = [&] {
    EXPECT_EQ(Items(*owner), before);
    EXPECT_EQ(SortIDs(*owner), (std::vector<std::int32_t>{4, 8, 6}));
    EXPECT_EQ(owner->GetObject(0), before[0]);
  };

  try {
    owner->SortUpByValue(3, false);  // an Int16 item
    ADD_FAILURE() << "no exception";
  } catch (const std::runtime_error& error) {
    EXPECT_STREQ(error.what(), kSortTypeUndefined);
  }
  unchanged();
  EXPECT_THROW(owner->SortDownByValue(3, true), std::runtime_error);
  unchanged();

  // A property item among the members is refused before anything moves.
  AddItem<TG_PropertyInt32>(*owner, 9, 1);
  // This is a logic_error, unlike the runtime_error for an undefined sort type above. The item was
  // appended at index 3, so AtFree(3) removes exactly this one before the state is compared again.
  EXPECT_THROW(owner->SortUp(false), std::logic_error);
  EXPECT_EQ(owner->Count(), 4);
  owner->AtFree(3);
  unchanged();
}

TEST(VarnikSortTest, EmptyCollectionSortsToNothing) {
  auto owner = TG_Varnik::CreateRoot<TG_Varnik>();
  owner->SortUp(false);
  owner->SortDownByValue(1, true);
  EXPECT_EQ(owner->Count(), 0);
}

// ---- Search ----

TEST(VarnikSortTest, SearchFindsAMatchOrTheInsertionPosition) {
  // The names are given in ascending order, because the positions expected below have a meaning
  // only in a list that is already sorted the way the search compares.
  auto owner = MakeCollection({"b", "d", "f"});
  struct Case {
    TVarValue key;
    bool ignoreCase;
    bool found;
    std::int32_t index;
  };
  const std::vector<Case> cases = {
      {TVarValue("d"), false, true, 1},  {TVarValue("a"), false, false, 0},
      {TVarValue("c"), false, false, 1}, {TVarValue("e"), false, false, 2},
      {TVarValue("g"), false, false, 3},                                     // above all: Count
      {TVarValue("D"), true, true, 1},   {TVarValue("D"), false, false, 0},  // 'D' < 'b'
      {TVarValue("ä"), false, false, 3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.key.AsString());
    // A value that no search yields, so a call that left the output parameter untouched would be
    // noticed.
    std::int32_t index = -7;
    EXPECT_EQ(owner->Search(c.key, index, c.ignoreCase), c.found);
    EXPECT_EQ(index, c.index);
  }

  // Not necessarily the first of several equal members.
  auto same = MakeCollection({"b", "b", "b"});
  std::int32_t index = -1;
  EXPECT_TRUE(same->Search(TVarValue("b"), index, false));
  // The middle of the positions 0 to 2 is 1, and a search that halves the range stops at the first
  // match it meets. Callers that need the first of equal members have to walk back themselves.
  EXPECT_EQ(index, 1);

  auto empty = TG_Varnik::CreateRoot<TG_Varnik>();
  // The index still holds 1 from the search before, so the 0 below shows that it is written for an
  // empty list too.
  EXPECT_FALSE(empty->Search(TVarValue("b"), index, false));
  EXPECT_EQ(index, 0);
}

TEST(VarnikSortTest, SearchOverBaseSortValuesAndItsErrors) {
  auto owner = TG_Varnik::CreateRoot<TG_Varnik>();
  for (const std::int32_t id : {2, 4, 6})
    owner->InsertItem(std::make_unique<TG_Varnik>())->SortID = id;
  std::int32_t index = -1;
  // The sort value of the member is the left operand and an Int32, so the key has to become a
  // number. The key 5.5 lies between 4 and 6 and gives position 2, while "vier" cannot be
  // converted and raises.
  EXPECT_TRUE(owner->Search(TVarValue("4"), index, false));  // the key converted to a number
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(owner->Search(TVarValue(5.5), index, false));
  EXPECT_EQ(index, 2);
  EXPECT_THROW(owner->Search(TVarValue("vier"), index, false), EVariantTypeCastError);

  auto texts = MakeCollection({"a"});
  texts->At(0)->AsVarnik()->FreeObject(1);  // the sort value becomes Null
  // The key is a valid text, yet the Null sort value of the member stands on the left and is no
  // supported type. The error is thus that of the comparison, not a cast error.
  EXPECT_THROW(texts->Search(TVarValue("a"), index, false), std::runtime_error);
}

// ---- Enumerator and comparers ----

TEST(VarnikSortTest, EnumeratorWalksTheItemListInOrder) {
  auto owner = MakeCollection({"a", "b"});
  AddItem<TG_PropertyString>(*owner, 3, "Süd");
  TG_VarnikEnumerator enumerator(*owner);
  // The enumerator starts before the first item, so MoveNext has to succeed once before Current
  // may be read.
  EXPECT_THROW(enumerator.Current(), std::out_of_range);
  std::vector<const TG_Object*> seen;
  while (enumerator.MoveNext()) seen.push_back(enumerator.Current());
  EXPECT_EQ(seen, Items(*owner));
  // Past the end it stays on the last item.
  EXPECT_FALSE(enumerator.MoveNext());
  EXPECT_EQ(enumerator.Current(), owner->At(2));
  // The enumerator looks at the list as it is now: with the items gone its remembered position is
  // out of range, and Current raises instead of handing out a freed item.
  owner->FreeAll();
  EXPECT_THROW(enumerator.Current(), std::out_of_range);
  EXPECT_FALSE(enumerator.MoveNext());

  auto empty = TG_Varnik::CreateRoot<TG_Varnik>();
  TG_VarnikEnumerator none(*empty);
  EXPECT_FALSE(none.MoveNext());
  EXPECT_THROW(none.Current(), std::out_of_range);
}

TEST(VarnikSortTest, ComparersOrderByIdentAndBySortID) {
  struct Case {
    std::int32_t left;
    std::int32_t right;
    int expected;
  };
  // The comparers answer only -1, 0 or 1 and not the difference: 7 against -7 gives 1, not 14.
  const std::vector<Case> sortIDs = {
      {1, 2, -1}, {2, 2, 0}, {-5, 3, -1}, {2000000000, 1999999999, 1}, {7, -7, 1}};
  for (const Case& c : sortIDs) {
    TG_Varnik left;
    TG_Varnik right;
    left.SortID = c.left;
    right.SortID = c.right;
    EXPECT_EQ(TG_VarnikSortIDComparer::Compare(&left, &right), c.expected) << c.left;
  }
  const std::vector<Case> idents = {{1, 2, -1}, {9, 9, 0}, {255, 254, 1}};
  for (const Case& c : idents) {
    TG_PropertyByte left;
    TG_PropertyByte right;
    // Idents are single bytes, so the values in the table must lie in 0 to 255; the cast would
    // wrap a larger one without notice.
    left.SetIdent(static_cast<std::uint8_t>(c.left));
    right.SetIdent(static_cast<std::uint8_t>(c.right));
    EXPECT_EQ(TG_ObjectFIdentComparer::Compare(&left, &right), c.expected) << c.left;
  }

  // They plug into the collections as comparers.
  TVarnikObjectCollectionBase<TG_Varnik> list{TG_VarnikSortIDComparer()};
  TG_Varnik a;
  TG_Varnik b;
  a.SortID = 9;
  b.SortID = 3;
  list.Add(&a);
  list.Add(&b);
  list.Sort();
  EXPECT_EQ(list.At(0), &b);
  // The two objects are locals declared after the list and are destroyed before it, so their
  // pointers are taken out while the objects still exist.
  list.DeleteAll();
}

// ---- Structural comparisons ----

struct ShapePair {
  std::unique_ptr<TShape> a;
  std::unique_ptr<TShape> b;
};

// a and its copy made by AssignClass.
ShapePair MakeShapePair() {
  ShapePair pair;
  pair.a = TG_Varnik::CreateRoot<TShape>();
  pair.a->SetPVString(1, "Grundwasser");
  pair.a->SetPVInt32(2, 5);
  // NaN is chosen because it is unequal to itself in C++: the case "copies" holds only if two NaN
  // values count as identical, and "number instead of NaN" checks the opposite.
  pair.a->SetPVReal(4, std::numeric_limits<double>::quiet_NaN());
  pair.a->Part(5).SetPVString(1, "Bohrung Süd");
  pair.a->Part(6).SetPVString(1, "Bohrung Nord");
  pair.b = TG_Varnik::CreateRoot<TShape>();
  // The children are copied along, so a change to a part of b does not reach the same part of a.
  pair.b->AssignClass(pair.a.get());
  return pair;
}

TEST(VarnikCompareTest, StructureIdenticalComparesPositionByPosition) {
  struct Case {
    const char* name;
    std::function<void(TShape& b)> change;
    bool identical;
  };
  const std::vector<Case> cases = {
      {"copies", [](TShape&) {}, true},
      {"text changed", [](TShape& b) { b.SetPVString(1, "Grundwässer"); }, false},
      {"child text changed", [](TShape& b) { b.Part(6).SetPVString(1, "Bohrung Ost"); }, false},
      {"extra item", [](TShape& b) { AddItem<TG_PropertyByte>(b, 9, 0); }, false},
      {"Int16 5 where Int32 5 stands",
       [](TShape& b) {
         b.FreeObject(2);
         // FreeObject closed the gap, so the new item goes back to index 1 between the text and
         // the Real. Appended at the end it would shift the later items, and the comparison by
         // position would fail for that reason alone.
         b.AtInsert(1, std::make_unique<TG_PropertyInt16>())->SetIdent(2);
         b.SetPVInt16(2, 5);
       },
       true},
      {"text 5 where Int32 5 stands",
       [](TShape& b) {
         b.FreeObject(2);
         // The text "5" counts as identical to the Int32 5 in both directions: at equal positions
         // the values matter, not the kinds. ComparePropertiesIdentical is stricter and also asks
         // for the same kind.
         b.AtInsert(1, std::make_unique<TG_PropertyString>())->SetIdent(2);
         b.SetPVString(2, "5");
       },
       true},
      {"number instead of NaN", [](TShape& b) { b.SetPVReal(4, 0.0); }, false},
      {"child of another class",
       [](TShape& b) {
         b.FreeObject(6);
         // Ident, text and position match the freed child, which was the last item, so only the
         // class differs and must decide the result.
         auto other = std::make_unique<TG_Varnik>();
         other->SetIdent(6);
         AddItem<TG_PropertyString>(*other, 1, "Bohrung Nord");
         b.Insert(std::move(other));
       },
       false},
      {"property item where a child stands",
       [](TShape& b) {
         b.FreeObject(6);
         AddItem<TG_PropertyString>(b, 6, "Bohrung Nord");
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The change alters b, so each case starts from a new pair. Both directions are then compared,
    // because a walk along one list alone could overlook an extra item in the other.
    ShapePair pair = MakeShapePair();
    c.change(*pair.b);
    EXPECT_EQ(CompareStructureIdentical(pair.a.get(), pair.b.get()), c.identical);
    EXPECT_EQ(CompareStructureIdentical(pair.b.get(), pair.a.get()), c.identical);
    EXPECT_EQ(pair.a->Compare_ClassIdenticalWith(pair.b.get()), c.identical);
  }

  ShapePair pair = MakeShapePair();
  EXPECT_FALSE(CompareStructureIdentical(pair.a.get(), nullptr));
  EXPECT_FALSE(pair.a->Compare_ClassIdenticalWith(nullptr));
  // With no partner the comparison answers false before any hook runs.
  EXPECT_EQ(pair.a->Before, 0);
}

TEST(VarnikCompareTest, HooksRunAroundEveryLevelAlsoOnErrorAndTheWalkGoesOnAfterADifference) {
  ShapePair pair = MakeShapePair();
  // Child 5 stands before child 6, so a walk that stopped at the first difference would leave the
  // counters of child 6 at 0. The list below takes probes from both sides.
  pair.b->Part(5).SetPVString(1, "anders");
  EXPECT_FALSE(CompareStructureIdentical(pair.a.get(), pair.b.get()));
  for (TProbe* probe : {static_cast<TProbe*>(pair.a.get()), static_cast<TProbe*>(pair.b.get()),
                        &pair.a->Part(5), &pair.b->Part(6)}) {
    EXPECT_EQ(probe->Before, 1);
    EXPECT_EQ(probe->After, 1);
  }

  // A text that is no number against a number: the conversion error reaches the caller, and
  // the hooks are closed.
  ShapePair mixed = MakeShapePair();
  mixed.b->FreeObject(2);
  mixed.b->AtInsert(1, std::make_unique<TG_PropertyString>())->SetIdent(2);
  mixed.b->SetPVString(2, "fünf");
  // The Int32 5 of one object meets the text "fünf" of the other at index 1. The exception leaves
  // the walk halfway, yet After must be counted on both objects as on a normal return.
  EXPECT_THROW(CompareStructureIdentical(mixed.a.get(), mixed.b.get()), EVariantTypeCastError);
  EXPECT_EQ(mixed.a->Before, 1);
  EXPECT_EQ(mixed.a->After, 1);
  EXPECT_EQ(mixed.b->After, 1);
}

TEST(VarnikCompareTest, PropertiesIdenticalLooksUpEachPropertyByIdent) {
  auto a = TG_Varnik::CreateRoot<TG_Varnik>();
  AddItem<TG_PropertyString>(*a, 1, "Kies");
  AddItem<TG_PropertyInt32>(*a, 2, 5);
  a->InsertItem(std::make_unique<TProbe>())->SetIdent(7);
  auto b = TG_Varnik::CreateRoot<TG_Varnik>();
  AddItem<TG_PropertyInt32>(*b, 2, 5);  // other order, no child: both ignored
  AddItem<TG_PropertyString>(*b, 1, "Kies");
  EXPECT_TRUE(ComparePropertiesIdentical(*a, *b));
  EXPECT_TRUE(ComparePropertiesIdentical(*b, *a));

  AddItem<TG_PropertyByte>(*b, 3, 0);  // only in b
  // The properties of the first argument are looked up in the second, so an item that only the
  // second has goes unnoticed. To prove two objects equal both directions are needed.
  EXPECT_TRUE(ComparePropertiesIdentical(*a, *b));
  EXPECT_FALSE(ComparePropertiesIdentical(*b, *a));

  // Same value, another kind.
  auto c = TG_Varnik::CreateRoot<TG_Varnik>();
  AddItem<TG_PropertyString>(*c, 1, "Kies");
  AddItem<TG_PropertyInt16>(*c, 2, 5);
  EXPECT_FALSE(ComparePropertiesIdentical(*a, *c));
  // A child object under the ident is no match either.
  auto d = TG_Varnik::CreateRoot<TG_Varnik>();
  d->InsertItem(std::make_unique<TProbe>())->SetIdent(1);
  AddItem<TG_PropertyInt32>(*d, 2, 5);
  EXPECT_FALSE(ComparePropertiesIdentical(*a, *d));
}

TEST(VarnikCompareTest, ClassPropertiesDifferentListsIdentsOfBothDirections) {
  struct Case {
    const char* name;
    std::function<void(TSortMember& b)> change;
    std::vector<std::string> expected;
  };
  // The entry "x" stands in the list beforehand and shows that idents are appended. A differing
  // item is found once from each side and listed twice; item 2, missing in b, is found only from a
  // and listed once.
  const std::vector<Case> cases = {
      {"identical", [](TSortMember&) {}, {"x"}},
      {"item 3 differs", [](TSortMember& b) { b.SetPVInt16(3, 4); }, {"x", "3", "3"}},
      {"text differs", [](TSortMember& b) { b.SetPVString(1, "Öl"); }, {"x", "1", "1"}},
      {"item 2 missing in b", [](TSortMember& b) { b.FreeObject(2); }, {"x", "2"}},
      {"item 3 of another kind",
       [](TSortMember& b) {
         b.FreeObject(3);
         AddItem<TG_PropertyInt32>(b, 3, 0);
       },
       {"x", "3", "3"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto a = TG_Varnik::CreateRoot<TSortMember>();
    a->SetPVInt16(3, 3);
    a->SetPVString(1, "Erdöl");
    auto b = TG_Varnik::CreateRoot<TSortMember>();
    b->AssignClass(a.get());
    c.change(*b);
    TStringList properties{"x"};  // not cleared first
    // True is expected even for the identical pair, because the list already holds "x": the result
    // tells whether the list has entries, not whether this call added some. The second call with
    // an empty list shows the actual difference.
    EXPECT_EQ(a->Compare_ClassPropertiesDifferent(*b, properties), true);
    EXPECT_EQ(properties.Lines(), c.expected);

    TStringList empty;
    EXPECT_EQ(a->Compare_ClassPropertiesDifferent(*b, empty), c.expected.size() > 1);
  }
}

// ---- Compare records ----

TEST(VarnikCompareTest, StateOrdinalsAreTheStoredOnes) {
  // The tests pin single numbers, so a state inserted among them would shift the later ones and
  // fail here.
  EXPECT_EQ(ccmpst_Unknown, 0);
  EXPECT_EQ(ccmpst_SameClassPropsDifferent, 3);
  EXPECT_EQ(ccmpst_MissingChildClass, 7);
  EXPECT_EQ(ccmpst_DifferentItemsOrder, 8);
}

TEST(VarnikCompareTest, LinkCompareResultsPairsChildObjectsByPosition) {
  // a: [text, child A1, child A2, child A3]; b: [text, child B1, text, ] (shorter).
  auto a = TG_Varnik::CreateRoot<TG_Varnik>();
  AddItem<TG_PropertyString>(*a, 1, "links");
  TG_Varnik* a1 = a->InsertItem(std::make_unique<TG_Varnik>());
  TG_Varnik* a11 = a1->InsertItem(std::make_unique<TG_Varnik>());
  TG_Varnik* a2 = a->InsertItem(std::make_unique<TG_Varnik>());
  TG_Varnik* a3 = a->InsertItem(std::make_unique<TG_Varnik>());
  auto b = TG_Varnik::CreateRoot<TG_Varnik>();
  AddItem<TG_PropertyString>(*b, 1, "rechts");
  TG_Varnik* b1 = b->InsertItem(std::make_unique<TG_Varnik>());
  TG_Varnik* b11 = b1->InsertItem(std::make_unique<TG_Varnik>());
  // This text stands at index 2 opposite the child a2, and the list of b ends there, so a3 at
  // index 3 has nothing opposite. These are the two ways for a child to stay without a partner.
  AddItem<TG_PropertyString>(*b, 2, "kein Objekt");

  EXPECT_EQ(a->Compare_CompareInfo(), nullptr);
  a->Compare_VarnikCompareNeeded();
  TG_VarnikCompare* aRecord = a->Compare_CompareInfo();
  ASSERT_NE(aRecord, nullptr);
  // Sets a state other than the initial one, so that the calls below would be caught if they
  // replaced the record or overwrote its state.
  aRecord->FCompareState = ccmpst_NewClass;
  a->Compare_VarnikCompareNeeded();
  EXPECT_EQ(a->Compare_CompareInfo(), aRecord);  // an existing record is kept

  // Walks both trees by position and links each pair of child objects crosswise, down to a11 and
  // b11. The given state goes to the records on the right side only; a new record on the left
  // keeps ccmpst_Unknown.
  LinkCompareResults(*a, *b, ccmpst_MissingChildClass);

  EXPECT_EQ(a->Compare_CompareInfo()->CompareState(), ccmpst_NewClass);  // a's state stays
  EXPECT_EQ(a->Compare_CompareInfo()->CompareResultClass(), b.get());
  EXPECT_EQ(b->Compare_CompareInfo()->CompareState(), ccmpst_MissingChildClass);
  EXPECT_EQ(b->Compare_CompareInfo()->CompareResultClass(), a.get());
  struct Pair {
    TG_Varnik* left;
    TG_Varnik* right;
  };
  for (const Pair& p : {Pair{a1, b1}, Pair{a11, b11}}) {
    ASSERT_NE(p.left->Compare_CompareInfo(), nullptr);
    ASSERT_NE(p.right->Compare_CompareInfo(), nullptr);
    EXPECT_EQ(p.left->Compare_CompareInfo()->CompareResultClass(), p.right);
    EXPECT_EQ(p.left->Compare_CompareInfo()->CompareState(), ccmpst_Unknown);
    EXPECT_EQ(p.right->Compare_CompareInfo()->CompareResultClass(), p.left);
    EXPECT_EQ(p.right->Compare_CompareInfo()->CompareState(), ccmpst_MissingChildClass);
  }
  // Against a property item, and beyond b's items: no partner, no record.
  EXPECT_EQ(a2->Compare_CompareInfo(), nullptr);
  EXPECT_EQ(a3->Compare_CompareInfo(), nullptr);

  TG_VarnikCompare copy;
  // The copy refers to the same partner object as the record it was assigned from.
  copy.Assign(*b->Compare_CompareInfo());
  EXPECT_EQ(copy.CompareResultClass(), a.get());
  EXPECT_EQ(copy.CompareState(), ccmpst_MissingChildClass);
}

}  // namespace
}  // namespace varnik
