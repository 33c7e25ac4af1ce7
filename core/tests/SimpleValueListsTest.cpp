// The text list, the real-number list, the named ID list and the string search index:
// their operations, names under their parents and the class stream.
#include "core/model/SimpleValueLists.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Variant.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"

namespace varnik {
namespace {

using Lines = std::vector<std::string>;

class SimpleValueListsTest : public TCoreClassesTest {};

Lines LinesOf(const TGClass_Strings& strings) {
  TStringList items;
  strings.AsItems(items);
  return items.Lines();
}

TStringList TextList(const Lines& lines) {
  TStringList list;
  for (const std::string& line : lines) list.Add(line);
  return list;
}

// A class derived from whatever is registered under class ID 818 (a placeholder until the
// object type is built): the parent test must accept descendants.
class TDerivedObjectType : public TG_Varnik {
 public:
  static const TVarnikClass& Record() {
    static const TVarnikClass record(
        "TDerivedObjectType", VarnikClassRegistry().GetVarnikClass(818),
        [](const TVarnikClass&) -> std::unique_ptr<TG_Varnik> {
          return std::make_unique<TDerivedObjectType>();
        });
    return record;
  }
  const TVarnikClass& VarnikClass() const override { return Record(); }
};

// ---- TGClass_Strings ----

TEST_F(SimpleValueListsTest, StringsAddReadAndFind) {
  auto strings = TG_Varnik::CreateRoot<TGClass_Strings>();
  strings->AddString("ABC");
  strings->AddString("Tön");
  EXPECT_EQ(strings->GetString(1), "Tön");
  EXPECT_THROW(strings->GetString(2), std::out_of_range);
  EXPECT_THROW(strings->GetString(-1), std::out_of_range);
  EXPECT_EQ(strings->CollectionItemClass(1)->Ident(), 0);

  struct Case {
    std::string search;
    bool ignoreCase;
    bool expected;
  };
  const std::vector<Case> cases = {
      {"abc", true, true}, {"abc", false, false}, {"ABC", false, true},
      {"TÖN", true, false},  // the ASCII rule leaves ö alone
      {"tÖn", false, false}, {"TöN", true, true}, {"", true, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(strings->HasString(c.search, c.ignoreCase), c.expected) << c.search;
  }
}

TEST_F(SimpleValueListsTest, StringsAddStringsAppendsOrReplaces) {
  auto strings = TG_Varnik::CreateRoot<TGClass_Strings>();
  strings->AddString("alt");
  strings->AddStrings(TextList({"a", "b"}), false);
  EXPECT_EQ(LinesOf(*strings), (Lines{"alt", "a", "b"}));
  strings->AddStrings(TextList({"c", "", "d"}), true);
  EXPECT_EQ(LinesOf(*strings), (Lines{"c", "", "d"}));

  auto stringList = TG_Varnik::CreateRoot<TGClass_StringList>();
  stringList->AddString("x");
  stringList->AddString("Größe");
  strings->AddStrings(*stringList, false);
  EXPECT_EQ(LinesOf(*strings), (Lines{"c", "", "d", "x", "Größe"}));
  strings->AddStrings(*stringList, true);
  EXPECT_EQ(LinesOf(*strings), (Lines{"x", "Größe"}));

  TStringList items{"vorher"};
  strings->AsItems(items);
  EXPECT_EQ(items.Lines(), (Lines{"vorher", "x", "Größe"}));
}

TEST_F(SimpleValueListsTest, StringsNameAndImageFollowTheParentClass) {
  const TMessageTableGuard messages(TMessageSource::DataFile);

  std::unique_ptr<TG_Varnik> objectType = CreateRootByClassID(818);
  std::unique_ptr<TG_Varnik> derived = TDerivedObjectType::Record().CreateRoot();
  std::unique_ptr<TG_Varnik> comparison = CreateRootByClassID(1532);
  std::unique_ptr<TG_Varnik> other = CreateRootByClassID(883);
  struct Case {
    const char* label;
    TG_Varnik* parent;
    TResourceLanguage language;
    std::string name;
    std::int32_t image;
  };
  const std::vector<Case> cases = {
      {"no parent", nullptr, gstr_german, "", 0},
      {"object type", objectType.get(), gstr_german, "Tabellen", 0},
      {"object type", objectType.get(), gstr_english, "Tables", 0},
      {"derived object type", derived.get(), gstr_german, "Tabellen", 0},
      {"comparison", comparison.get(), gstr_german, "Verknüpfte Objektarten", 126},
      {"comparison", comparison.get(), gstr_english, "Linked object types", 126},
      {"other class", other.get(), gstr_german, "", 0},
  };
  for (const Case& c : cases) {
    CurrentUILanguage = c.language;
    auto strings = TG_Varnik::CreateRuntime<TGClass_Strings>(c.parent);
    EXPECT_EQ(strings->GetUserClassName(), c.name) << c.label;
    EXPECT_EQ(strings->GetImageIndex(), c.image) << c.label;
  }
}

TEST_F(SimpleValueListsTest, StringsCollectionOptionsAndRoundTrip) {
  auto strings = TG_Varnik::CreateRoot<TGClass_Strings>();
  TCollectionOptions options;
  options.HintRes = 77;  // not the base's form: left as it was
  strings->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, &TGClass_String::StaticVarnikClass());
  EXPECT_EQ(options.CollectionFrameOption, TCollectionFrameOptions{tcfb_allbuttons});
  EXPECT_EQ(options.MinItemCount, 0);
  EXPECT_FALSE(options.OrderImportant);
  EXPECT_EQ(options.HintRes, 77);

  strings->AddStrings(TextList({"z", "a", "ä", "a"}), false);
  auto loaded = StreamRoundTrip(*strings);
  EXPECT_EQ(LinesOf(*loaded), (Lines{"z", "a", "ä", "a"}));
  EXPECT_EQ(loaded->CollectionItemClass(2)->ParentVarnik, loaded.get());
}

// ---- TGClass_FloatList ----

TEST_F(SimpleValueListsTest, FloatListReadsWritesAndRoundTrips) {
  auto list = TG_Varnik::CreateRoot<TGClass_FloatList>();
  TCollectionOptions options;
  list->GetCollectionClassInfo(options);
  EXPECT_EQ(options.PropertyClass, TPropertyKind::Real);
  EXPECT_EQ(options.CollectionClass, nullptr);

  const std::vector<double> values = {1.5, -0.0, 1e300, std::numeric_limits<double>::quiet_NaN()};
  for (std::size_t i = 0; i < values.size(); ++i) {
    list->AddPropertyCollectionItem(TPropertyKind::Real);
    list->SetFloatValue(static_cast<std::int32_t>(i), values[i]);
  }
  EXPECT_THROW(list->GetFloatValue(4), std::out_of_range);
  EXPECT_THROW(list->SetFloatValue(-1, 1.0), std::out_of_range);

  auto loaded = StreamRoundTrip(*list);
  ASSERT_EQ(loaded->Count(), 4);
  EXPECT_EQ(loaded->GetFloatValue(0), 1.5);
  EXPECT_TRUE(std::signbit(loaded->GetFloatValue(1)));
  EXPECT_EQ(loaded->GetFloatValue(2), 1e300);
  EXPECT_TRUE(std::isnan(loaded->GetFloatValue(3)));
  EXPECT_EQ(loaded->At(3)->Ident(), 0);
}

// ---- TGClass_NamedIDList ----

TEST_F(SimpleValueListsTest, NamedIDListHoldsANameAndItsIDs) {
  auto list = TG_Varnik::CreateRoot<TGClass_NamedIDList>();
  EXPECT_EQ(list->Name(), "");
  ASSERT_NE(list->IDs(), nullptr);
  EXPECT_EQ(list->IDs()->Count(), 0);
  EXPECT_EQ(list->IDs()->ParentVarnik, list.get());

  list->SetName("Gruppe ü");
  list->IDs()->AddIDs(std::vector<std::uint32_t>{3, 4000000000u});
  auto loaded = StreamRoundTrip(*list);
  EXPECT_EQ(loaded->Name(), "Gruppe ü");
  ASSERT_NE(loaded->IDs(), nullptr);
  EXPECT_EQ(loaded->IDs()->GetSeparatedIDs(U','), "3,4000000000");
}

// ---- TGClass_StringSearchIDs ----

// Keys A, B, B, C with IDs 10, 20, 21, 30, added in that order (already sorted).
class StringSearchIDsTest : public SimpleValueListsTest {
 protected:
  void SetUp() override {
    SimpleValueListsTest::SetUp();
    Index = TG_Varnik::CreateRoot<TGClass_StringSearchIDs>();
    Index->AddStringID("A", 10);
    Index->AddStringID("B", 20);
    Index->AddStringID("B", 21);
    Index->AddStringID("C", 30);
  }
  std::unique_ptr<TGClass_StringSearchIDs> Index;
};

TEST_F(StringSearchIDsTest, FindsKeysAndTheirNeighbours) {
  struct Case {
    std::string key;
    std::int32_t id;
    std::int32_t previous;
    std::int32_t next;
  };
  const std::vector<Case> cases = {
      {"A", 10, -1, 20},
      {"B", 20, 10, 21},  // lands on the first B; its next is the second B
      {"C", 30, 21, -1},
      {"b", -1, -1, -1},  // case-sensitive
      {"AA", -1, -1, -1},
      {"", -1, -1, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Index->FindStringID(c.key), c.id) << c.key;
    EXPECT_EQ(Index->FindPrevID(c.key), c.previous) << c.key;
    EXPECT_EQ(Index->FindNextID(c.key), c.next) << c.key;
  }
  auto empty = TG_Varnik::CreateRoot<TGClass_StringSearchIDs>();
  EXPECT_EQ(empty->FindStringID("A"), -1);
  EXPECT_EQ(empty->FindNextID("A"), -1);
}

TEST_F(StringSearchIDsTest, LoadedIndexIsSortedAndSearchable) {
  auto unsorted = TG_Varnik::CreateRoot<TGClass_StringSearchIDs>();
  const std::vector<std::pair<std::string, std::int32_t>> entries = {
      {"Ton", 1}, {"Kies", 2}, {"Öl", 3}, {"Sand", 4}, {"Zement", 5}, {"kies", 6}};
  for (const auto& [key, id] : entries) unsorted->AddStringID(key, id);
  // Adding keeps the order given: "Kies" is not found between "Ton" and "Öl".
  EXPECT_EQ(unsorted->FindStringID("Kies"), -1);

  auto loaded = StreamRoundTrip(*unsorted);
  std::vector<std::string> keys;
  for (std::int32_t i = 0; i < loaded->Count(); ++i)
    keys.push_back(static_cast<TGClass_StringSearchID*>(loaded->CollectionItemClass(i))
                       ->SearchString());
  EXPECT_EQ(keys, (std::vector<std::string>{"Kies", "Sand", "Ton", "Zement", "kies", "Öl"}));
  for (const auto& [key, id] : entries) EXPECT_EQ(loaded->FindStringID(key), id) << key;
  EXPECT_EQ(loaded->FindPrevID("Öl"), 6);
  EXPECT_EQ(loaded->FindNextID("Kies"), 4);
}

TEST_F(StringSearchIDsTest, MemberSortValueIsItsKey) {
  auto member = TG_Varnik::CreateRoot<TGClass_StringSearchID>();
  member->SetSearchString("Schlüssel");
  member->SetStringID(-7);
  EXPECT_EQ(member->GetSortValue(), TVarValue(std::string("Schlüssel")));
  auto loaded = StreamRoundTrip(*member);
  EXPECT_EQ(loaded->SearchString(), "Schlüssel");
  EXPECT_EQ(loaded->StringID(), -7);
}

}  // namespace
}  // namespace varnik
