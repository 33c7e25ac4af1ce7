// The ID list, the string list, the text object and the collection of any class: list
// operations, name=value lines, conditions, settings round trip and the class stream.
#include "core/model/ValueLists.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ShortCut.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/ConvertError.h"
#include "core/text/StringList.h"
#include "core/util/RegistrySettings.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;
using IDs = std::vector<std::uint32_t>;
using Lines = std::vector<std::string>;

class ValueListsTest : public TCoreClassesTest {};

IDs IDsOf(const TGClass_IDList& list) {
  IDs ids;
  list.CopyIds(ids);
  return ids;
}

std::unique_ptr<TGClass_IDList> IDListOf(const IDs& ids) {
  auto list = TG_Varnik::CreateRoot<TGClass_IDList>();
  list->AddIDs(ids);
  return list;
}

Lines LinesOf(const TGClass_StringList& list) {
  TStringList items;
  list.GetItems(items, false);
  return items.Lines();
}

std::unique_ptr<TGClass_StringList> StringListOf(const Lines& lines) {
  auto list = TG_Varnik::CreateRoot<TGClass_StringList>();
  for (const std::string& line : lines) list->AddString(line);
  return list;
}

TStringList TextList(const Lines& lines) {
  TStringList list;
  for (const std::string& line : lines) list.Add(line);
  return list;
}

// ---- TGClass_IDList ----

TEST_F(ValueListsTest, IDListAddsInsertsAndRaisesForBadIndexes) {
  auto list = IDListOf({10, 20});
  list->AtInsertID(0, 5);
  list->AtInsertID(-1, 4294967295u);
  list->AtInsertID(2, 15);
  EXPECT_EQ(IDsOf(*list), (IDs{5, 10, 15, 20, 4294967295u}));
  EXPECT_EQ(list->GetID(4), 4294967295u);

  EXPECT_THROW(list->AtInsertID(6, 1), std::out_of_range);
  EXPECT_THROW(list->AtInsertID(-2, 1), std::out_of_range);
  EXPECT_THROW(list->GetID(5), std::out_of_range);
  EXPECT_THROW(list->GetID(-1), std::out_of_range);
  EXPECT_EQ(list->Count(), 5);
}

TEST_F(ValueListsTest, IDListSearchesAddsOnceAndDeletesTheFirstMatch) {
  auto list = IDListOf({7, 3, 7});
  EXPECT_EQ(list->IndexOfID(7), 0);
  EXPECT_EQ(list->IndexOfID(3), 1);
  EXPECT_EQ(list->IndexOfID(8), -1);
  EXPECT_FALSE(list->HasID(8));

  EXPECT_FALSE(list->AddNotExistingID(3));
  EXPECT_EQ(IDsOf(*list), (IDs{7, 3, 7}));
  EXPECT_TRUE(list->AddNotExistingID(8));

  EXPECT_TRUE(list->DeleteID(7));
  EXPECT_EQ(IDsOf(*list), (IDs{3, 7, 8}));
  EXPECT_FALSE(list->DeleteID(99));
  EXPECT_EQ(IDsOf(*list), (IDs{3, 7, 8}));
}

TEST_F(ValueListsTest, IDListAddFromListHonoursDuplicates) {
  const IDs source{3, 9, 9, 1};
  auto withDuplicates = IDListOf({1});
  withDuplicates->AddFromList(source, true);
  EXPECT_EQ(IDsOf(*withDuplicates), (IDs{1, 3, 9, 9, 1}));

  // Values just added count as present as well.
  auto withoutDuplicates = IDListOf({1});
  withoutDuplicates->AddFromList(source, false);
  EXPECT_EQ(IDsOf(*withoutDuplicates), (IDs{1, 3, 9}));

  IDs destination{42};
  withoutDuplicates->CopyIds(destination);
  EXPECT_EQ(destination, (IDs{42, 1, 3, 9}));
}

TEST_F(ValueListsTest, IDListSetIDValueAtRefusesIndexesAtOrAboveTheCount) {
  struct Case {
    std::int32_t index;
    bool expected;
    IDs after;
  };
  const std::vector<Case> cases = {
      {0, true, {99, 2}},
      {1, true, {1, 99}},
      {2, false, {1, 2}},
      {100, false, {1, 2}},
  };
  for (const Case& c : cases) {
    auto list = IDListOf({1, 2});
    EXPECT_EQ(list->SetIDValueAt(c.index, 99), c.expected) << c.index;
    EXPECT_EQ(IDsOf(*list), c.after) << c.index;
  }
  auto list = IDListOf({1, 2});
  EXPECT_THROW(list->SetIDValueAt(-1, 99), std::out_of_range);
}

TEST_F(ValueListsTest, IDListGetSeparatedIDs) {
  struct Case {
    IDs ids;
    char32_t separator;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {{3, 1, 2}, U';', "3;1;2"},
      {{}, U';', ""},
      {{0}, U',', "0"},
      {{4294967295u, 2147483648u}, U'ü', "4294967295ü2147483648"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IDListOf(c.ids)->GetSeparatedIDs(c.separator), c.expected) << c.expected;
  }
}

TEST_F(ValueListsTest, IDListSetSeparatedIDs) {
  struct Case {
    std::string text;
    bool ignoreExceptions;
    bool sortIDs;
    IDs expected;
    bool raises;
  };
  const std::vector<Case> cases = {
      {" 5 ; x ;  ; 2 ", true, true, {2, 5}, false},
      {" 5 ; x ;  ; 2 ", true, false, {5, 2}, false},
      {" 5 ; x ;  ; 2 ", false, true, {5}, true},  // raises at x, unsorted
      {"3;1;3", false, true, {1, 3, 3}, false},
      {"", false, false, {}, false},
      {";;", false, false, {}, false},
      {"+7;-1;4294967295;0", false, false, {7, 4294967295u, 4294967295u, 0}, false},
      {"4294967296;-2147483649;1 2;1.5;0x10;9", true, false, {9}, false},
      {"12a", false, false, {}, true},
  };
  for (const Case& c : cases) {
    auto list = IDListOf({77, 88});
    if (c.raises) {
      EXPECT_THROW(list->SetSeparatedIDs(c.text, U';', c.ignoreExceptions, c.sortIDs),
                   EConvertError)
          << c.text;
    } else {
      list->SetSeparatedIDs(c.text, U';', c.ignoreExceptions, c.sortIDs);
    }
    EXPECT_EQ(IDsOf(*list), c.expected) << c.text;
  }
  // A written list reads back whatever its values.
  auto written = IDListOf({4294967295u, 0, 2147483648u});
  auto read = IDListOf({});
  read->SetSeparatedIDs(written->GetSeparatedIDs(U'|'), U'|', false, false);
  EXPECT_EQ(IDsOf(*read), IDsOf(*written));
}

TEST_F(ValueListsTest, IDListFromAndToTextLists) {
  auto list = IDListOf({1});
  list->SetIDsFromList(TextList({"12", "abc", "", "-3", " 4", "5"}));
  EXPECT_EQ(IDsOf(*list), (IDs{12, 4294967293u, 5}));

  TStringList lines{"alt"};
  list->GetIDsToList(lines);
  EXPECT_EQ(lines.Lines(), (Lines{"12", "4294967293", "5"}));
}

TEST_F(ValueListsTest, IDListStoresThirtyTwoBitUnsignedItems) {
  auto list = IDListOf({5, 4294967295u});
  TCollectionOptions options;
  list->GetCollectionClassInfo(options);
  EXPECT_EQ(options.PropertyClass, TPropertyKind::Word32);
  EXPECT_EQ(options.CollectionClass, nullptr);

  Bytes stored;
  auto loaded = StreamRoundTrip(*list, &stored);
  // Record: type 1, ident 0, class 207, two items of type 7 with ident 0.
  const Bytes expected = {0x01, 0x00, 0xCF, 0x00, 0x02, 0x00, 0x00, 0x00,
                          0x07, 0x00, 0x05, 0x00, 0x00, 0x00,
                          0x07, 0x00, 0xFF, 0xFF, 0xFF, 0xFF};
  EXPECT_EQ(stored, expected);
  EXPECT_EQ(IDsOf(*loaded), (IDs{5, 4294967295u}));
}

// ---- TGClass_StringList ----

TEST_F(ValueListsTest, StringListTextJoinsWithCrLfAndSplitsAnyLineBreak) {
  EXPECT_EQ(StringListOf({"a", "b"})->Text(), "a\r\nb\r\n");
  EXPECT_EQ(StringListOf({})->Text(), "");
  EXPECT_EQ(StringListOf({""})->Text(), "\r\n");

  struct Case {
    std::string text;
    Lines expected;
  };
  const std::vector<Case> cases = {
      {"a\r\nb\r\n", {"a", "b"}},
      {"a\nb", {"a", "b"}},
      {"a\rb\r\n\r\nc", {"a", "b", "", "c"}},
      {"Größe=1\n", {"Größe=1"}},
      {"", {}},
  };
  for (const Case& c : cases) {
    auto list = StringListOf({"alt"});
    list->SetText(c.text);
    EXPECT_EQ(LinesOf(*list), c.expected) << c.text;
  }
}

TEST_F(ValueListsTest, StringListIndexOperations) {
  auto list = StringListOf({"b"});
  list->AtInsertString(0, "a");
  list->AtInsertString(-1, "d");
  list->AtInsertString(2, "c");
  list->SetString(3, "dä");
  EXPECT_EQ(LinesOf(*list), (Lines{"a", "b", "c", "dä"}));
  EXPECT_EQ(list->GetString(3), "dä");
  EXPECT_THROW(list->GetString(4), std::out_of_range);
  EXPECT_THROW(list->SetString(-1, "x"), std::out_of_range);
  EXPECT_THROW(list->AtInsertString(5, "x"), std::out_of_range);
}

TEST_F(ValueListsTest, StringListComparisonsFoldOnlyAsciiLetters) {
  struct Case {
    std::string value;
    bool ignoreCase;
    std::int32_t expected;
  };
  const std::vector<Case> cases = {
      {"abc", false, 1}, {"ABC", false, 0}, {"ABC", true, 0},  {"aBc", true, 0},
      {"Äpfel", true, 2}, {"Äpfel", false, -1}, {"äpfel", true, -1}, {"ab", true, -1},
  };
  auto list = StringListOf({"ABC", "abc", "ÄPFEL"});
  for (const Case& c : cases) {
    EXPECT_EQ(list->IndexOfString(c.value, c.ignoreCase), c.expected) << c.value;
    EXPECT_EQ(list->HasString(c.value, c.ignoreCase), c.expected >= 0) << c.value;
  }
}

TEST_F(ValueListsTest, StringListDeletesAndReplacesTheFirstMatch) {
  auto list = StringListOf({"x", "A", "a", "A"});
  list->DeleteString("a", true);
  EXPECT_EQ(LinesOf(*list), (Lines{"x", "a", "A"}));
  list->DeleteString("none", true);
  EXPECT_EQ(LinesOf(*list), (Lines{"x", "a", "A"}));
  list->ReplaceString("A", "B", false);
  EXPECT_EQ(LinesOf(*list), (Lines{"x", "a", "B"}));
  list->ReplaceString("X", "Y", true);
  EXPECT_EQ(LinesOf(*list), (Lines{"Y", "a", "B"}));
  list->ReplaceString("none", "Z", true);
  EXPECT_EQ(LinesOf(*list), (Lines{"Y", "a", "B"}));
}

TEST_F(ValueListsTest, StringListNameValueLines) {
  auto list = StringListOf({"Depth", "x=1", "depth=3", "a=b=c", "=leer"});
  EXPECT_EQ(list->IndexOfName("DEPTH"), 2);  // "Depth" has no "="
  EXPECT_EQ(list->IndexOfName("b"), -1);
  EXPECT_EQ(list->IndexOfName(""), 4);
  EXPECT_EQ(list->GetValue("A"), "b=c");
  EXPECT_EQ(list->GetValue("missing"), "");

  list->SetValue("Depth", "");
  EXPECT_EQ(LinesOf(*list), (Lines{"Depth", "x=1", "a=b=c", "=leer"}));
  list->SetValue("X", "2");
  list->SetValue("Größe", "5");
  list->SetValue("nothing", "");
  EXPECT_EQ(LinesOf(*list), (Lines{"Depth", "X=2", "a=b=c", "=leer", "Größe=5"}));

  TStringList params{"vorher"};
  list->GetParamList(params);
  EXPECT_EQ(params.Lines(), (Lines{"vorher", "X", "a", "Größe"}));
}

TEST_F(ValueListsTest, StringListItemsInAndOut) {
  auto list = StringListOf({"a", "B", "a"});
  TStringList items{"b"};  // not case-sensitive: "B" counts as present
  list->GetItems(items, true);
  EXPECT_EQ(items.Lines(), (Lines{"b", "a"}));
  TStringList all{"b"};
  list->GetItems(all, false);
  EXPECT_EQ(all.Lines(), (Lines{"b", "a", "B", "a"}));

  list->AddItems(TextList({"b", "a", "c", "c"}), true);
  EXPECT_EQ(LinesOf(*list), (Lines{"a", "B", "a", "b", "c"}));
  list->AddItems(TextList({"a"}), false);
  EXPECT_EQ(LinesOf(*list), (Lines{"a", "B", "a", "b", "c", "a"}));
  list->AddItems(TextList({"z"}));
  EXPECT_EQ(list->Count(), 7);
  list->SetItems(TextList({"neu", "neu"}));
  EXPECT_EQ(LinesOf(*list), (Lines{"neu", "neu"}));
}

TEST_F(ValueListsTest, StringListConditionLists) {
  auto list = StringListOf({"OT=a", "ot=B", "OTX=c", "OT", "XOT=d", "OT=e=f"});
  TStringList values{"vorher"};
  EXPECT_EQ(list->GetConditionList("Ot", values), 6);
  EXPECT_EQ(values.Lines(), (Lines{"vorher", "a", "B", "c", "", "e=f"}));
}

TEST_F(ValueListsTest, StringListConditionOR) {
  struct Case {
    Lines lines;
    std::string value;
    bool expected;
  };
  const std::vector<Case> cases = {
      {{}, "X", true},
      {{"AB=x", "Sonst"}, "X", true},
      {{"other=y"}, "X", false},  // "other" begins with the type "OT"
      {{"OT=x", "OT=Y"}, "X", true},
      {{"OT=Y"}, "X", false},
      {{"OT=äpfel"}, "ÄPFEL", true},  // the locale rule
      {{"OT="}, "", true},
      {{"OT=x"}, "x ", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringListOf(c.lines)->ConditionOR("OT", c.value), c.expected)
        << c.value << " / " << c.lines.size();
  }
}

TEST_F(ValueListsTest, StringListConditionContains) {
  struct Case {
    Lines lines;
    std::string value;
    bool expected;
  };
  const std::vector<Case> cases = {
      {{}, "Sandstone", true},
      {{"AB=silt"}, "Sandstone", true},
      {{"OT=stone,clay"}, "Sandstone", true},
      {{"OT=stone,clay", "OT=silt"}, "Sandstone", false},
      {{"OT=stone,clay", "OT=silt,SAND"}, "Sandstone", true},
      {{"OT=GRÖß"}, "Größe", true},  // the locale rule
      {{"OT=,"}, "Sandstone", false},  // an empty part matches nothing
      {{"OT="}, "Sandstone", false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(StringListOf(c.lines)->ConditionContains("OT", c.value), c.expected)
        << c.value << " / " << (c.lines.empty() ? "" : c.lines.back());
  }
}

TEST_F(ValueListsTest, StringListSettingsRoundTripAndStopAtTheFirstGap) {
  const TTempFolder folder("varnik-lists");
  const TSettingsFileGuard settings(folder.Path() / "settings.ini");

  auto written = StringListOf({"eins", "zwei=ä", "drei"});
  written->REGWriteStrings("Listen", "Test");
  auto read = StringListOf({"alt"});
  read->REGReadStrings("Listen", "Test");
  EXPECT_EQ(LinesOf(*read), (Lines{"eins", "zwei=ä", "drei"}));

  // A shorter list erases the section first.
  StringListOf({"nur"})->REGWriteStrings("Listen", "Test");
  read->REGReadStrings("Listen", "Test");
  EXPECT_EQ(LinesOf(*read), (Lines{"nur"}));

  RegWriteString("Listen", "Lücke", "E0", "a");
  RegWriteString("Listen", "Lücke", "E1", "b");
  RegWriteString("Listen", "Lücke", "E3", "d");
  read->REGReadStrings("Listen", "Lücke");
  EXPECT_EQ(LinesOf(*read), (Lines{"a", "b"}));

  read->REGReadStrings("Listen", "Fehlt");
  EXPECT_EQ(read->Count(), 0);
}

TEST_F(ValueListsTest, StringListNameAndImageUnderAnObjectType) {
  const TMessageTableGuard messages(TMessageSource::DataFile, gstr_german);

  auto alone = StringListOf({"a"});
  EXPECT_EQ(alone->GetUserClassName(), "");
  EXPECT_EQ(alone->GetImageIndex(), 0);

  std::unique_ptr<TG_Varnik> objectType = CreateRootByClassID(818);
  TG_Varnik* tables = objectType->AddClassToCollection(236);
  ASSERT_NE(tables, nullptr);
  EXPECT_EQ(tables->GetUserClassName(), "Tabellen");
  EXPECT_EQ(tables->GetImageIndex(), 476);

  auto collection = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  TG_Varnik* elsewhere = collection->AddClassToCollection(236);
  EXPECT_EQ(elsewhere->GetUserClassName(), "");
  EXPECT_EQ(elsewhere->GetImageIndex(), 0);
}

TEST_F(ValueListsTest, StringListRoundTripKeepsOrderDuplicatesAndUmlauts) {
  auto list = StringListOf({"Größe=3", "", "a", "a", "Ωmega"});
  TCollectionOptions options;
  list->GetCollectionClassInfo(options);
  EXPECT_EQ(options.PropertyClass, TPropertyKind::String);

  auto loaded = StreamRoundTrip(*list);
  EXPECT_EQ(LinesOf(*loaded), LinesOf(*list));
  EXPECT_EQ(loaded->GetValue("GRÖSSE"), "");  // ASCII rule: ö is not folded
  EXPECT_EQ(loaded->GetValue("Größe"), "3");
}

// ---- TGClass_String and TGClass_VarnikCollection ----

TEST_F(ValueListsTest, StringObjectAnswersItsTextAsName) {
  auto text = TG_Varnik::CreateRoot<TGClass_String>();
  EXPECT_EQ(text->StringValue(), "");
  text->SetStringValue("Schluff ä");
  EXPECT_EQ(text->GetUserClassName(), "Schluff ä");
  EXPECT_EQ(text->GetPVString(1), "Schluff ä");
  EXPECT_EQ(StreamRoundTrip(*text)->StringValue(), "Schluff ä");
}

TEST_F(ValueListsTest, VarnikCollectionDescribesItselfAndBuildsStrings) {
  auto collection = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  TCollectionOptions options;
  collection->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionFrameOption,
            (TCollectionFrameOptions{tcfb_allbuttons, tcfb_hideworkbutton}));
  EXPECT_EQ(options.CollectionClass, &TG_Varnik::StaticVarnikClass());
  EXPECT_EQ(options.HintRes, 3256);
  EXPECT_EQ(options.PropsMsg, 0);
  EXPECT_EQ(options.MinItemCount, 0);
  EXPECT_FALSE(options.PropertyClass.has_value());
  EXPECT_EQ(collection->GetUserClassName(), "");
  EXPECT_EQ(collection->GetImageIndex(), 58);

  collection->AddClassToCollection(845);
  collection->BuildStringCollection(TextList({"Ton", "Kies ü"}));
  ASSERT_EQ(collection->Count(), 3);
  auto* second = dynamic_cast<TGClass_String*>(collection->CollectionItemClass(2));
  ASSERT_NE(second, nullptr);
  EXPECT_EQ(second->StringValue(), "Kies ü");
  EXPECT_EQ(second->ParentVarnik, collection.get());
}

TEST_F(ValueListsTest, VarnikCollectionRoundTripKeepsMembersOfAnyClass) {
  auto collection = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  collection->BuildStringCollection(TextList({"eins"}));
  auto* shortCut = static_cast<TGClass_ShortCut*>(collection->AddClassToCollection(845));
  shortCut->SetLetter("K");
  auto* ids = static_cast<TGClass_IDList*>(collection->AddClassToCollection(207));
  ids->AddID(12);
  collection->AddClassToCollection(818);  // a placeholder class is kept as well

  auto loaded = StreamRoundTrip(*collection);
  ASSERT_EQ(loaded->Count(), 4);
  EXPECT_EQ(dynamic_cast<TGClass_String&>(*loaded->CollectionItemClass(0)).StringValue(), "eins");
  EXPECT_EQ(dynamic_cast<TGClass_ShortCut&>(*loaded->CollectionItemClass(1)).Letter(), "K");
  EXPECT_EQ(IDsOf(dynamic_cast<TGClass_IDList&>(*loaded->CollectionItemClass(2))), IDs{12});
  EXPECT_EQ(loaded->CollectionItemClass(3)->GetVarnikClassRegGUID(), 818);
  EXPECT_TRUE(loaded->Compare_ClassIdenticalWith(collection.get()));
}

// ---- List views and the clipboard ----

// The rows a list gives to a list view, detached again before the collector is freed.
std::vector<const TG_Object*> ListViewRows(TG_Varnik& list) {
  TG_Varnik collector;
  list.ListViewUI_AddClasses(&collector);
  std::vector<const TG_Object*> rows;
  for (std::unique_ptr<TG_Object>& row : collector.DeleteAll()) rows.push_back(row.release());
  return rows;
}

TEST_F(ValueListsTest, StringListRowsAreItsStrings) {
  auto list = StringListOf({"a", "b", "a"});
  EXPECT_EQ(ListViewRows(*list), (std::vector<const TG_Object*>{list->At(0), list->At(1), list->At(2)}));
  list->ListViewUI_AddClasses(nullptr);
}

TEST_F(ValueListsTest, IDListRowsAreTheNearestLayoutGroupsOrReports) {
  const struct {
    std::uint16_t Outer;
    std::uint16_t Inner;
    int Owner;  // 0: none, 1: outer, 2: inner
  } cases[] = {{214, 213, 2}, {213, 214, 1}, {214, 818, 1}, {818, 818, 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.Outer) + "/" + std::to_string(c.Inner));
    std::unique_ptr<TG_Varnik> outer = CreateRootByClassID(c.Outer);
    TG_Varnik* inner = outer->AddClassToCollection(c.Inner);
    ASSERT_NE(inner, nullptr);
    TG_Varnik* ids = inner->AddClassToCollection(TGClass_IDList::StaticVarnikClass());
    ASSERT_NE(ids, nullptr);
    std::vector<const TG_Object*> expected;
    if (c.Owner == 1) expected = ListViewRows(*outer);
    if (c.Owner == 2) expected = ListViewRows(*inner);
    EXPECT_EQ(ListViewRows(*ids), expected);
  }
}

TEST_F(ValueListsTest, IDListAndCollectionOfferNothingForTheClipboard) {
  auto ids = IDListOf({1, 2});
  auto collection = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
  auto strings = StringListOf({"a"});
  for (const TG_Varnik* object : {static_cast<const TG_Varnik*>(ids.get()), static_cast<const TG_Varnik*>(collection.get())}) {
    TTG_ClipboardInfo info;
    object->GetClipboardInfo(object->VarnikClass(), info);
    EXPECT_TRUE(info.ClipboardInfo.Empty());
  }
  // The string list keeps the base answer.
  TTG_ClipboardInfo info;
  strings->GetClipboardInfo(strings->VarnikClass(), info);
  EXPECT_TRUE(info.ClipboardInfo.Contains(TG_Varnik::tclpo_CopyClass));
}

}  // namespace
}  // namespace varnik
