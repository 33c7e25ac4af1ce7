// The message tables in their stored form: entries and tables as class streams, the lookup
// through the table's index, the compiled table resources and their loading, the user's
// languages from the settings, and the solution designs with their older 8-bit files.
#include "core/app/StringResources.h"

#include <sys/stat.h>

#include <functional>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/app/SolutionDesign.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/ValueLists.h"
#include "core/model/Variant.h"
#include "core/resources/EmbeddedMessageTables.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateNames.h"
#include "core/text/Utf8.h"
#include "core/util/RegistrySettings.h"

#include <gtest/gtest.h>

using namespace varnik;

namespace {

using Bytes = std::vector<std::uint8_t>;

// ---- Class stream records, written byte by byte ----

void AppendWord16(Bytes& bytes, std::uint16_t value) {
  // Low byte first: class ID 440 is 0x01B8 and goes out as B8 01, the order the hand-written
  // records below use.
  bytes.push_back(static_cast<std::uint8_t>(value & 0xFF));
  bytes.push_back(static_cast<std::uint8_t>(value >> 8));
}

// Same byte order over four bytes: 6341 is 0x18C5 and becomes C5 18 00 00.
void AppendWord32(Bytes& bytes, std::uint32_t value) {
  // The cast keeps only the lowest eight bits of the shifted value, so no mask is needed.
  for (int shift = 0; shift < 32; shift += 8) bytes.push_back(static_cast<std::uint8_t>(value >> shift));
}

// Joins the parts in the order given, without separators. A nested object is simply its record
// followed by the records of its items, so the order of the arguments is the structure of the
// stream.
Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Writes the eight bytes that open an object. The item count is taken as given: the caller must
// append exactly that many records afterwards, and an item that is itself an object counts as one.
// Members of a list have ident 0, fixed parts of an object their own ident, such as 3 and 4 in a
// solution design.
Bytes ObjectRecord(std::uint8_t ident, std::uint16_t classID, std::uint32_t itemCount) {
  Bytes bytes = {kItemTypeObject, ident};
  AppendWord16(bytes, classID);
  AppendWord32(bytes, itemCount);
  return bytes;
}

Bytes Word32Item(std::uint8_t ident, std::uint32_t value) {
  // Type byte 7 marks a 32-bit number, as 2 marks a text in the two functions below.
  Bytes bytes = {7, ident};
  AppendWord32(bytes, value);
  return bytes;
}

// A text item of the current format: 32-bit byte count, UTF-16LE.
Bytes TextItem(std::uint8_t ident, std::string_view utf8) {
  // The count stored is in bytes and not in characters: "März" has five UTF-8 bytes but four
  // UTF-16 units, so 8 is written.
  const std::u16string units = Utf8ToUtf16(utf8);
  Bytes bytes = {2, ident};
  AppendWord32(bytes, static_cast<std::uint32_t>(units.size() * 2));
  for (const char16_t unit : units) AppendWord16(bytes, unit);
  return bytes;
}

// A text item of an older file: 16-bit length, 8-bit bytes as stored.
Bytes AnsiTextItem(std::uint8_t ident, std::string_view raw) {
  // The type byte is the same 2 as in the current format, so the item itself does not tell which
  // of the two it is. A reader has to know it from the version in the file header.
  Bytes bytes = {2, ident};
  AppendWord16(bytes, static_cast<std::uint16_t>(raw.size()));
  bytes.insert(bytes.end(), raw.begin(), raw.end());
  return bytes;
}

// An entry as the compiled tables hold it: the ID and the eight texts in ident order.
Bytes EntryRecord(std::uint32_t id, std::string_view german, std::string_view english = "") {
  // Nine items are announced: the ID as ident 1 and the texts as idents 2, 3 and 5 to 10. Ident 4
  // is left out on purpose, as no language uses it.
  Bytes bytes = Concat({ObjectRecord(0, 440, 9), Word32Item(1, id), TextItem(2, german),
                        TextItem(3, english)});
  // Empty texts are still stored, each as six bytes with a byte count of 0. Leaving one out would
  // make the count of nine wrong and shift everything read after it.
  for (std::uint8_t ident : {5, 6, 7, 8, 9, 10}) bytes = Concat({bytes, TextItem(ident, "")});
  return bytes;
}

Bytes TableRecord(std::initializer_list<Bytes> entries) {
  // The count is the number of records passed, whatever their class. A foreign object put among
  // the entries, as in the sorting test, is therefore counted and read like the others.
  Bytes bytes = ObjectRecord(0, 441, static_cast<std::uint32_t>(entries.size()));
  for (const Bytes& entry : entries) bytes = Concat({bytes, entry});
  return bytes;
}

// Builds the header in front of the object record of a design. With the default name it is 2 + 2 +
// 21 + 1 + 1 = 27 bytes long. The name can be replaced to imitate a file of another kind.
Bytes SolutionDesignHeader(std::uint8_t major, std::uint8_t minor,
                           std::string_view id = "Varnik-SolutionDesign") {
  Bytes bytes;
  AppendWord16(bytes, 0);  // old stream class ID
  // The name is stored as 8-bit characters behind a 16-bit length, in contrast to the texts inside
  // a current file.
  AppendWord16(bytes, static_cast<std::uint16_t>(id.size()));
  bytes.insert(bytes.end(), id.begin(), id.end());
  bytes.push_back(major);
  bytes.push_back(minor);
  return bytes;
}

// Reads a table from its bare object record, without any file header. Errors of the load pass
// through to the caller, and since loading also sorts, the table returned is in ID order and not
// in the order of the bytes.
std::unique_ptr<TGClass_StringResources> LoadTable(const Bytes& bytes) {
  TVarnikStream stream(bytes);
  auto table = TG_Varnik::CreateRoot<TGClass_StringResources>();
  table->LoadVarnikClassFromStream(stream);
  return table;
}

// Writes the object into an empty stream and returns a copy of the bytes, so that two objects can
// be compared by what they store.
Bytes SavedBytes(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// Gives the IDs in list order without sorting them, so a test can see whether the table itself has
// been sorted.
std::vector<std::uint32_t> IDsOf(const TGClass_StringResources& table) {
  std::vector<std::uint32_t> ids;
  // The cast in the loop is unchecked: it relies on every member of the table being an entry.
  for (std::int32_t i = 0; i < table.Count(); ++i)
    ids.push_back(static_cast<TGClass_StringResourceEntry*>(table.At(i)->AsVarnik())->ResourceID());
  return ids;
}

// Runs the call and returns the ID of the Varnik error it raises. An exception of another type is
// not caught here and fails the test through the framework.
std::uint16_t ErrorID(const std::function<void()>& call) {
  try {
    call();
  } catch (const EVarnikError& e) {
    return e.GDError();
  }
  // The failure is recorded but does not end the test. The 0 returned then differs from each error
  // ID expected in this file, so the caller's comparison fails too.
  ADD_FAILURE() << "no EVarnikError raised";
  return 0;
}

// The classes registered as at start-up before the message tables are read (only the message
// table classes provided), and the process-wide state of a fresh process around every test.
class StringResourcesTest : public ::testing::Test {
 protected:
  // The framework may run this more than once in a process, for example when tests are repeated.
  // The function-local static makes the registration happen a single time, with the classes
  // provided before they are registered.
  static void SetUpTestSuite() {
    static const bool registered = [] {
      ProvideMessageTableClasses();
      RegisterVarnikClassesBeforeMessages();
      return true;
    }();
    (void)registered;
  }

 private:
  // A new fixture object is made for each test, so this member is built before the test body and
  // destroyed after it. That is why tests can change CurrentUILanguage or the global table without
  // putting them back.
  TFreshMessageState FState;
};

}  // namespace

// ---- Entries and tables ----

TEST_F(StringResourcesTest, EntryRoundTripsAsClassStreamByteExactly) {
  // A table with one entry, ID 6341, the name of March in the eight languages.
  const Bytes stored = {
      0x01, 0x00, 0xB9, 0x01, 0x01, 0x00, 0x00, 0x00,  // table, class 441, one item
      0x01, 0x00, 0xB8, 0x01, 0x09, 0x00, 0x00, 0x00,  // entry, class 440, nine items
      0x07, 0x01, 0xC5, 0x18, 0x00, 0x00,              // 1: ID 6341
      0x02, 0x02, 0x08, 0x00, 0x00, 0x00, 0x4D, 0x00, 0xE4, 0x00, 0x72, 0x00, 0x7A, 0x00,  // 2: März
      0x02, 0x03, 0x0A, 0x00, 0x00, 0x00, 0x4D, 0x00, 0x61, 0x00, 0x72, 0x00, 0x63, 0x00,
      0x68, 0x00,                                                                          // 3: March
      0x02, 0x05, 0x08, 0x00, 0x00, 0x00, 0x4D, 0x00, 0x61, 0x00, 0x72, 0x00, 0x73, 0x00,  // 5: Mars
      0x02, 0x06, 0x08, 0x00, 0x00, 0x00, 0x1C, 0x04, 0x30, 0x04, 0x40, 0x04, 0x42, 0x04,  // 6: Март
      0x02, 0x07, 0x00, 0x00, 0x00, 0x00,                                                  // 7: empty
      0x02, 0x08, 0x08, 0x00, 0x00, 0x00, 0x4D, 0x00, 0x61, 0x00, 0x72, 0x00, 0x74, 0x00,  // 8: Mart
      0x02, 0x09, 0x0A, 0x00, 0x00, 0x00, 0x4D, 0x00, 0x61, 0x00, 0x72, 0x00, 0x7A, 0x00,
      0x6F, 0x00,                                                                          // 9: Marzo
      0x02, 0x0A, 0x0A, 0x00, 0x00, 0x00, 0x4D, 0x00, 0x61, 0x00, 0x72, 0x00, 0xE7, 0x00,
      0x6F, 0x00,                                                                          // 10: Março
  };
  auto table = LoadTable(stored);
  ASSERT_EQ(table->Count(), 1);
  const TGClass_StringResourceEntry* entry = table->FindResourceEntry(6341);
  // Fatal, because the pointer is used in the loop below; the plain expectations let the test go
  // on.
  ASSERT_NE(entry, nullptr);
  struct Case {
    TResourceLanguage Language;
    std::string Expected;
  };
  // Italian is the case of a text that is stored but empty. It has to read as "" and still be
  // written again as an item.
  const std::vector<Case> cases = {
      {gstr_german, "März"},  {gstr_english, "March"}, {gstr_france, "Mars"},
      {gstr_russian, "Март"}, {gstr_italian, ""},      {gstr_turkish, "Mart"},
      {gstr_spanish, "Marzo"}, {gstr_portugese, "Março"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(entry->GetResourceString(c.Language), c.Expected) << int(c.Language);
  // Compares all bytes, so the order of the items, the counts and the empty Italian item must all
  // survive loading and saving.
  EXPECT_EQ(SavedBytes(*table), stored);

  // Built through the operations, the same entry is stored the same way.
  auto built = TG_Varnik::CreateRoot<TGClass_StringResources>();
  // The pointer refers to an entry inside the new table, which is why saving the table alone
  // includes the texts set through it.
  TGClass_StringResourceEntry* added = built->AddResourceEntry(6341);
  for (const Case& c : cases) added->SetResourceString(c.Language, c.Expected);
  EXPECT_EQ(SavedBytes(*built), stored);
}

TEST_F(StringResourcesTest, EntryLanguagesMapToTheirItems) {
  struct Case {
    TResourceLanguage Language;
    std::int32_t Ident;  // 0: no message texts
  };
  // The idents do not follow the order of the languages: Portuguese is 10, while Turkish is 8 and
  // Spanish 9. The mapping therefore has to be a table of cases and no arithmetic. A number merely
  // cast to the enum, as in the last row, gets ident 0 as well.
  const std::vector<Case> cases = {
      {gstr_automatic, 0}, {gstr_german, 2},   {gstr_english, 3},   {gstr_dutch, 0},
      {gstr_france, 5},    {gstr_russian, 6},  {gstr_italian, 7},   {gstr_portugese, 10},
      {gstr_turkish, 8},   {gstr_spanish, 9},  {gstr_polish, 0},    {gstr_swedish, 0},
      {static_cast<TResourceLanguage>(40), 0},
  };
  for (const Case& c : cases) {
    auto entry = TG_Varnik::CreateRoot<TGClass_StringResourceEntry>();
    const std::string text = "Text " + std::to_string(int(c.Language)) + " äöü";
    entry->SetResourceString(c.Language, text);
    EXPECT_EQ(TGClass_StringResourceEntry::ResourceStringIdent(c.Language), c.Ident) << int(c.Language);
    // An entry has its nine items from the start. Setting a text fills one of them, and for a
    // language without an item nothing is added.
    EXPECT_EQ(entry->Count(), 9) << int(c.Language);
    // With ident 0 the text set is dropped without an error, and reading it back gives an empty
    // string.
    if (c.Ident == 0) {
      EXPECT_EQ(entry->GetResourceString(c.Language), "") << int(c.Language);
    } else {
      EXPECT_EQ(entry->GetResourceString(c.Language), text) << int(c.Language);
      // The same text must be reachable through its ident, which shows that it went into the right
      // item and not just into one that get and set agree on.
      EXPECT_EQ(entry->GetPVString(c.Ident), text) << int(c.Language);
    }
  }
  auto entry = TG_Varnik::CreateRoot<TGClass_StringResourceEntry>();
  EXPECT_EQ(entry->FindProperty(4), nullptr);  // ident 4 is unused
  EXPECT_EQ(entry->ResourceID(), 0u);
  // The largest 32-bit value checks that the ID stays unsigned on its way through the item. As a
  // signed number it would become -1 and sort before all other IDs.
  entry->SetResourceID(4294967295u);
  EXPECT_EQ(entry->ResourceID(), 4294967295u);
  EXPECT_EQ(entry->GetSortValue(), TVarValue(std::uint32_t{4294967295u}));
}

TEST_F(StringResourcesTest, EntryFallsBackToEnglishThenGerman) {
  struct Case {
    TResourceLanguage Current;
    std::string German, English, Turkish;
    std::string Expected;
  };
  // The order tried is current language, English, German. With Turkish current and only "Größe"
  // filled, two empty texts are passed over before German answers. A text in some other language
  // is never used: English current ignores "Boyut", and French with nothing but a Turkish text
  // gives "". Dutch has no item of its own and starts at English.
  const std::vector<Case> cases = {
      {gstr_turkish, "Größe", "Size", "Boyut", "Boyut"},
      {gstr_turkish, "Größe", "Size", "", "Size"},
      {gstr_turkish, "Größe", "", "", "Größe"},
      {gstr_english, "Größe", "", "Boyut", "Größe"},
      {gstr_german, "", "Size", "", "Size"},
      {gstr_dutch, "Größe", "Size", "Boyut", "Size"},
      {gstr_france, "", "", "Boyut", ""},
  };
  for (const Case& c : cases) {
    auto entry = TG_Varnik::CreateRoot<TGClass_StringResourceEntry>();
    entry->SetResourceString(gstr_german, c.German);
    entry->SetResourceString(gstr_english, c.English);
    entry->SetResourceString(gstr_turkish, c.Turkish);
    // The call without an argument takes its language from this global, and only that form falls
    // back. The form with a language returns just the text stored for it.
    CurrentUILanguage = c.Current;
    EXPECT_EQ(entry->GetResourceString(), c.Expected) << int(c.Current) << " " << c.German;
  }
}

TEST_F(StringResourcesTest, LoadedTableIsSortedAndFindsTheFirstOfEqualIDs) {
  // Unsorted, 5 twice, and a member of another class, which is not taken.
  auto table = LoadTable(TableRecord({EntryRecord(5, "fünf-a"), EntryRecord(3, "drei"),
                                      Concat({ObjectRecord(0, 376, 0)}), EntryRecord(5, "fünf-b"),
                                      EntryRecord(70000, "groß")}));
  // Of the five records four remain, as the object of class 376 is left out. IDs may repeat; both
  // entries with 5 are kept.
  EXPECT_EQ(IDsOf(*table), (std::vector<std::uint32_t>{3, 5, 5, 70000}));
  // The sort also renumbers the members, so SortID runs from 1 without gaps and agrees with the
  // list position.
  for (std::int32_t i = 0; i < table->Count(); ++i)
    EXPECT_EQ(table->CollectionItemClass(i)->SortID, i + 1);
  struct Case {
    std::uint32_t ID;
    std::string Expected;
  };
  // The missing IDs lie below the first entry, in the gaps between entries and above the last one,
  // which covers the ends of a search by halves. For the repeated ID 5 the entry stored first must
  // win, so the sort has to keep equal IDs in their original order.
  const std::vector<Case> cases = {
      {3, "drei"}, {5, "fünf-a"}, {70000, "groß"}, {0, ""}, {4, ""}, {6, ""}, {4294967295u, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(table->GetResource(c.ID), c.Expected) << c.ID;
    // Text and entry can be tied together like this because each entry in this table has a German
    // text; an entry without texts would be found and still give "".
    EXPECT_EQ(table->FindResourceEntry(c.ID) != nullptr, !c.Expected.empty()) << c.ID;
  }
  EXPECT_EQ(table->GetResourceInLanguage(5, gstr_german), "fünf-a");
  // No fallback here: the English text is empty and is returned as such, although a German one
  // exists.
  EXPECT_EQ(table->GetResourceInLanguage(5, gstr_english), "");
}

TEST_F(StringResourcesTest, LookupStaysRightWhenEntriesChangeAfterTheSort) {
  const Bytes stored = TableRecord({EntryRecord(10, "zehn"), EntryRecord(20, "zwanzig"),
                                    EntryRecord(30, "dreißig")});
  // Entries freed through the item list are never reached through the index, also when as
  // many were added meanwhile.
  auto table = LoadTable(stored);
  // The entry is freed through the list and not through a method of the index. An index built by
  // the load and used unchanged would still hold a pointer to the freed entry.
  table->FreeI(table->FindResourceEntry(20));
  EXPECT_EQ(table->FindResourceEntry(20), nullptr);
  EXPECT_EQ(table->GetResource(30), "dreißig");
  table = LoadTable(stored);
  // One entry goes and one comes, so the count is 3 before and after. Comparing counts is
  // therefore not enough to notice that the index is out of date.
  table->FreeI(table->FindResourceEntry(10));
  table->AddResourceEntry(50)->SetResourceString(gstr_german, "fünfzig");
  EXPECT_EQ(table->Count(), 3);
  EXPECT_EQ(table->FindResourceEntry(10), nullptr);
  EXPECT_EQ(table->GetResource(20), "zwanzig");
  EXPECT_EQ(table->GetResource(30), "dreißig");

  // Added entries are found before and after the sort.
  table = LoadTable(stored);
  // These two are added after the sort made by the load, and 15 belongs between entries already
  // there. Looking up 40 before the next sort shows that a new entry is found without one.
  table->AddResourceEntry(40)->SetResourceString(gstr_german, "vierzig");
  table->AddResourceEntry(15)->SetResourceString(gstr_german, "fünfzehn");
  EXPECT_EQ(table->GetResource(40), "vierzig");
  table->SortResources();
  EXPECT_EQ(IDsOf(*table), (std::vector<std::uint32_t>{10, 15, 20, 30, 40}));
  EXPECT_EQ(table->GetResource(15), "fünfzehn");
  EXPECT_EQ(table->GetResource(20), "zwanzig");

  // A copy has its own index.
  auto copy = TG_Varnik::CreateRoot<TGClass_StringResources>();
  // The source is destroyed right after the copy. If the copy shared entries or index pointers
  // with it, the two lookups below would read freed memory.
  copy->AssignClass(table.get());
  table.reset();
  EXPECT_EQ(copy->GetResource(15), "fünfzehn");
  EXPECT_EQ(copy->GetResource(40), "vierzig");
}

// ---- The compiled resources ----

TEST_F(StringResourcesTest, CompiledResourcesKeepTheirRangesAndHoldEachIDOnce) {
  // Both bounds are inclusive and are the lowest and highest ID allowed in the resource.
  struct Range {
    std::string_view Name;
    std::uint32_t FirstID, LastID;
  };
  // The rows must be in the order of kMessageTableResourceNames, as they are compared by position.
  // The ranges overlap: 3700 to 29999 contains all of 5301 to 10577, for example. Being inside its
  // range thus does not make an ID unique, and a set over all tables is needed as well.
  const std::vector<Range> ranges = {
      {"V3MSG_SRES", 1001, 8992},   {"V3MSG2_SRES", 3700, 29999}, {"V3MSG3_SRES", 5301, 10577},
      {"V3MSG4_SRES", 10800, 10813}, {"V3ORI_SRES", 9000, 9368},
  };
  // Fatal, since the loop uses the same index for both lists.
  ASSERT_EQ(ranges.size(), kMessageTableResourceNames.size());
  std::set<std::uint32_t> seen;
  std::int32_t total = 0;
  for (std::size_t t = 0; t < ranges.size(); ++t) {
    const Range& range = ranges[t];
    EXPECT_EQ(kMessageTableResourceNames[t], range.Name);
    const auto bytes = FindEmbeddedMessageTable(range.Name);
    ASSERT_TRUE(bytes.has_value()) << range.Name;
    // No stream header: the object record of a 441 starts at once.
    ASSERT_GE(bytes->size(), 8u);
    EXPECT_EQ(Bytes(bytes->begin(), bytes->begin() + 4), (Bytes{0x01, 0x00, 0xB9, 0x01})) << range.Name;
    auto table = LoadTable(Bytes(bytes->begin(), bytes->end()));
    total += table->Count();
    std::uint32_t previous = 0;
    for (std::int32_t i = 0; i < table->Count(); ++i) {
      const auto* entry = static_cast<TGClass_StringResourceEntry*>(table->At(i)->AsVarnik());
      const std::uint32_t id = entry->ResourceID();
      // Loading has already sorted the table, so what this really shows is that no ID occurs twice
      // in it and that none is 0, the value the comparison starts from.
      EXPECT_GT(id, previous) << range.Name;
      EXPECT_TRUE(id >= range.FirstID && id <= range.LastID) << range.Name << " " << id;
      // The insertion reports false for an ID already taken from this or an earlier table.
      EXPECT_TRUE(seen.insert(id).second) << id << " in two tables";
      EXPECT_EQ(entry->Count(), 9) << id;
      // This table holds German texts only. The other items exist, as the count of nine shows, but
      // are empty, and the display in other languages depends on the fallback.
      if (range.Name == "V3ORI_SRES") {
        EXPECT_FALSE(entry->GetResourceString(gstr_german).empty()) << id;
        for (TResourceLanguage language : {gstr_english, gstr_france, gstr_russian, gstr_italian,
                                           gstr_turkish, gstr_spanish, gstr_portugese})
          EXPECT_EQ(entry->GetResourceString(language), "") << id;
      }
      previous = id;
    }
  }
  // The finder reports an unknown name by an empty optional and raises nothing; turning that into
  // an error is left to the loading.
  EXPECT_FALSE(FindEmbeddedMessageTable("V3MSG5_SRES").has_value());
  LoadEmbeddedMessageTable();
  // The merged table has exactly as many entries as the single tables together, so none is lost or
  // joined with another on the way.
  EXPECT_EQ(VarnikStringResources().Count(), total);
  EXPECT_GT(total, 1000);
}

TEST_F(StringResourcesTest, CompiledTablesGiveTheQuotedTextsWithTheirFallback) {
  LoadEmbeddedMessageTable();
  struct Case {
    TResourceLanguage Language;
    std::uint16_t ID;
    std::string Expected;
  };
  // For 9002 the English text is empty, so English and Turkish both end at German. ID 1000 lies
  // just below the first range, and 0 is in no range: an unknown ID gives an empty string and no
  // error.
  const std::vector<Case> cases = {
      {gstr_english, 3208, "Class %s not found."},
      {gstr_german, 3208, "Klasse %s nicht gefunden."},
      {gstr_turkish, 3208, "Class %s not found."},  // no Turkish text: English
      {gstr_english, 1633, "The object type is not %s."},
      {gstr_german, 1633, "Der Objekttyp ist nicht %s."},
      {gstr_english, 6338, "January"},
      {gstr_german, 6338, "Januar"},
      {gstr_spanish, 6338, "January"},
      {gstr_german, 10543, "So"},
      // The German-only table answers German in every language.
      {gstr_german, 9002, "Die beiden Farbangaben müssen unterschiedlich sein."},
      {gstr_english, 9002, "Die beiden Farbangaben müssen unterschiedlich sein."},
      {gstr_turkish, 9002, "Die beiden Farbangaben müssen unterschiedlich sein."},
      {gstr_english, 1000, ""},
      {gstr_english, 0, ""},
  };
  for (const Case& c : cases) {
    CurrentUILanguage = c.Language;
    EXPECT_EQ(GetResourceText(c.ID), c.Expected) << c.ID << " in language " << int(c.Language);
    // The lookup for a given language answers the same whatever the interface language is.
    CurrentUILanguage = c.Language == gstr_german ? gstr_english : gstr_german;
    EXPECT_EQ(GetResourceTextWithFallback(c.ID, c.Language), c.Expected) << c.ID << " for language " << int(c.Language);
  }
  CurrentUILanguage = gstr_english;
  // The same ID gave the German text above with the fallback. Asked for strictly in English it
  // gives nothing.
  EXPECT_EQ(GetResourceTextInLanguage(9002, gstr_english), "");
  EXPECT_EQ(GetResourceTextFmt(3208, {"ABC"}), "Class ABC not found.");
}

// The system's own texts lie in V3MSG2_SRES with both languages.
TEST_F(StringResourcesTest, OwnTextsAreCompiledIntoTheSecondTable) {
  const auto bytes = FindEmbeddedMessageTable("V3MSG2_SRES");
  ASSERT_TRUE(bytes.has_value());
  // Only this one resource is loaded, not the merged table, so finding the entry proves which
  // resource it is stored in.
  auto table = LoadTable(Bytes(bytes->begin(), bytes->end()));
  const TGClass_StringResourceEntry* found = nullptr;
  for (std::int32_t i = 0; i < table->Count() && found == nullptr; ++i) {
    const auto* entry = static_cast<TGClass_StringResourceEntry*>(table->At(i)->AsVarnik());
    if (entry->ResourceID() == 22400) found = entry;
  }
  ASSERT_NE(found, nullptr);
  // The English text is compared in full, including the order of %s and the two %d. A change of
  // its wording or placeholders in the table has to be made here too.
  EXPECT_EQ(found->GetResourceString(gstr_english),
            "The value axis of %s is not drawn: it needs more than %d main positions or %d tick lines, or its "
            "range is no number.");
  EXPECT_TRUE(found->GetResourceString(gstr_german).starts_with("Die Werteachse von %s"));
}

// Among the system's own texts a repeated ID and language is counted, so that the compiler
// refuses it; in the original ranges the later line still wins, and other languages are no repeat.
TEST_F(StringResourcesTest, RepeatedOwnTextLinesAreCounted) {
  struct Case {
    std::string_view Text;
    int Repeated;
    int FirstRepeatedLine;
  };
  const std::vector<Case> cases = {
      {"22400\t2\tA\n22400\t1\tB\n", 0, 0},
      {"22400\t2\tA\n# comment\n22400\t2\tB\n", 1, 3},
      {"20000\t2\tA\n29999\t2\tB\n20000\t2\tC\n29999\t2\tD\n", 2, 3},
      {"11182\t2\tA\n11182\t2\tB\n30000\t2\tC\n30000\t2\tD\n", 0, 0},
  };
  for (const Case& c : cases) {
    // A new table for each case, so that lines read for an earlier case cannot count as the first
    // occurrence.
    auto table = TG_Varnik::CreateRoot<TGClass_StringResources>();
    const TMessageTableLoadResult result = ReadMessageTableText(c.Text, *table);
    EXPECT_EQ(result.RepeatedOwnLines, c.Repeated) << c.Text;
    EXPECT_EQ(result.FirstRepeatedOwnLine, c.FirstRepeatedLine) << c.Text;
    // Comment lines and repeated lines are not reported as skipped.
    EXPECT_EQ(result.SkippedLines, 0) << c.Text;
  }
  auto table = TG_Varnik::CreateRoot<TGClass_StringResources>();
  ReadMessageTableText("11182\t2\tA\n11182\t2\tB\n", *table);
  EXPECT_EQ(table->GetResource(11182), "B");
}

TEST_F(StringResourcesTest, StartUpLoadingSelectsTheUserLanguage) {
  struct Case {
    std::string Locale;
    TResourceLanguage Expected;
    std::string March;
  };
  // The language chosen and the language of the text can differ. Spanish stays selected although
  // the month name comes from English, whereas Dutch, which has no texts at all, is replaced by
  // English at once.
  const std::vector<Case> cases = {
      {"de_DE.UTF-8", gstr_german, "März"},
      {"es_ES.UTF-8", gstr_spanish, "March"},  // no Spanish text: English
      {"nl_NL.UTF-8", gstr_english, "March"},
      {"C", gstr_english, "March"},
  };
  for (const Case& c : cases) {
    TScopedEnv locale("LC_ALL", c.Locale);
    // Starts from German, so the rows expecting another language pass only if the loading really
    // sets it.
    CurrentUILanguage = gstr_german;
    LoadMessageTableResources();
    EXPECT_EQ(CurrentUILanguage, c.Expected) << c.Locale;
    EXPECT_EQ(LongMonthName(3), c.March) << c.Locale;
    EXPECT_EQ(GetResourceText(6338), c.Expected == gstr_german ? "Januar" : "January") << c.Locale;
  }
}

TEST_F(StringResourcesTest, LoadingMergesTheResourcesInOrderAndSortsThem) {
  // The IDs are unsorted within a table and interleaved between tables: 1002 comes last but
  // belongs second. The empty fourth table is valid and adds nothing.
  std::map<std::string, Bytes, std::less<>> resources = {
      {"V3MSG_SRES", TableRecord({EntryRecord(1005, "a"), EntryRecord(1001, "b")})},
      {"V3MSG2_SRES", TableRecord({EntryRecord(3700, "c", "C")})},
      {"V3MSG3_SRES", TableRecord({EntryRecord(1003, "d")})},
      {"V3MSG4_SRES", TableRecord({})},
      {"V3ORI_SRES", TableRecord({EntryRecord(9000, "e"), EntryRecord(1002, "f")})},
  };
  std::vector<std::string> asked;
  // The span returned points into the bytes held by the map, so the map must not change while a
  // load is running. The map is captured by reference, and the replacements made below are seen by
  // later loads.
  const auto finder = [&](std::string_view name) -> std::optional<std::span<const std::uint8_t>> {
    asked.emplace_back(name);
    const auto found = resources.find(name);
    if (found == resources.end()) return std::nullopt;
    return std::span<const std::uint8_t>(found->second);
  };
  LoadMessageTablesFromResources(finder);
  EXPECT_EQ(asked, (std::vector<std::string>{"V3MSG_SRES", "V3MSG2_SRES", "V3MSG3_SRES",
                                             "V3MSG4_SRES", "V3ORI_SRES"}));
  // One order over all five resources, which requires sorting after the last one is merged and not
  // table by table.
  EXPECT_EQ(IDsOf(VarnikStringResources()), (std::vector<std::uint32_t>{1001, 1002, 1003, 1005, 3700, 9000}));
  EXPECT_EQ(CurrentUILanguage, gstr_german);  // the table alone: the language is untouched
  EXPECT_EQ(GetResourceText(1002), "f");
  EXPECT_EQ(GetResourceTextInLanguage(3700, gstr_english), "C");

  // A missing or broken resource raises, and the table loaded before stays.
  struct Failure {
    std::string Name;
    std::optional<Bytes> Replacement;  // nullopt: missing
  };
  // Each failure comes after at least two resources have been read without error. The second is
  // cut after six of the eight bytes of an object record, and the third starts with type byte 7
  // instead of 1.
  const std::vector<Failure> failures = {
      {"V3MSG3_SRES", std::nullopt},
      {"V3MSG4_SRES", Bytes{0x01, 0x00, 0xB9, 0x01, 0x05, 0x00}},            // truncated
      {"V3ORI_SRES", Bytes{0x07, 0x00, 0xB9, 0x01, 0x00, 0x00, 0x00, 0x00}},  // no object record
  };
  for (const Failure& failure : failures) {
    // Kept as a copy and put back at the end of the pass, so that each failure is tested with the
    // other four resources intact.
    const Bytes original = resources[failure.Name];
    if (failure.Replacement) resources[failure.Name] = *failure.Replacement;
    else resources.erase(failure.Name);
    if (!failure.Replacement) {
      try {
        LoadMessageTablesFromResources(finder);
        ADD_FAILURE() << "no error for a missing resource";
      } catch (const EResNotFound& e) {
        // The name can be written out because only one of the cases is a missing resource.
        EXPECT_STREQ(e.what(), "Resource V3MSG3_SRES not found");
      }
    } else {
      EXPECT_ANY_THROW(LoadMessageTablesFromResources(finder)) << failure.Name;
    }
    // Six is the first load's 2 + 1 + 1 + 0 + 2. The new table must be complete before it replaces
    // the old one; filling the global table directly would leave it empty or half filled here.
    EXPECT_EQ(VarnikStringResources().Count(), 6) << failure.Name;
    EXPECT_EQ(GetResourceText(1002), "f") << failure.Name;
    resources[failure.Name] = original;
  }
  // The wrong type byte at the start of the last resource is reported as a Varnik error with ID
  // 1631. The loop above only asked for some exception.
  EXPECT_EQ(ErrorID([&] {
              resources["V3ORI_SRES"] = Bytes{0x07, 0x00, 0xB9, 0x01, 0x00, 0x00, 0x00, 0x00};
              LoadMessageTablesFromResources(finder);
            }),
            1631);
}

TEST_F(StringResourcesTest, UserLanguagesComeFromTheSettings) {
  const TTempFolder folder("varnik-stringres");
  // Declared after the folder and therefore destroyed before it, so the guard is finished with the
  // settings file while the folder object still exists.
  const TSettingsFileGuard settings(folder.Path() / "settings.ini");
  // Decides the language when no UserLId is stored: the first row gets German from here.
  TScopedEnv locale("LC_ALL", "de_DE.UTF-8");
  LoadEmbeddedMessageTable();
  struct Case {
    std::optional<std::int32_t> UserLId, InputLId, PreviewLId;  // nullopt: not stored
    TResourceLanguage Language, Input, Preview;
  };
  // The columns number the languages differently: 9 as UserLId gives English, 9 as preview
  // language Spanish. The input language is limited, so 11 is kept while 12 and -1 become
  // automatic. The preview language is taken over as stored, even 40.
  const std::vector<Case> cases = {
      {std::nullopt, std::nullopt, std::nullopt, gstr_german, gstr_automatic, gstr_automatic},
      {12, 5, 9, gstr_france, gstr_russian, gstr_spanish},
      {19, 11, 0, gstr_english, gstr_swedish, gstr_automatic},  // Dutch has no texts
      {9, 12, 40, gstr_english, gstr_automatic, static_cast<TResourceLanguage>(40)},
      {31, -1, 3, gstr_turkish, gstr_automatic, gstr_dutch},
  };
  for (const Case& c : cases) {
    // Removes the values of the row before, so that a column without a value is really absent from
    // the settings.
    RegClearSection("", "System\\");
    if (c.UserLId) RegWriteInteger("", "System\\", "UserLId", *c.UserLId);
    if (c.InputLId) RegWriteInteger("", "System\\", "UserDataInputLId", *c.InputLId);
    if (c.PreviewLId) RegWriteInteger("", "System\\", "UserDataPreviewLId", *c.PreviewLId);
    TGClass_StringResources::SetUserLanguageFromRegistry();
    const std::string label = std::to_string(c.UserLId.value_or(-99));
    EXPECT_EQ(CurrentUILanguage, c.Language) << label;
    EXPECT_EQ(UserDataInputLanguage, c.Input) << label;
    EXPECT_EQ(UserDataPreviewLanguage, c.Preview) << label;
  }
  // The date names follow the language set.
  RegWriteInteger("", "System\\", "UserLId", 7);
  // The last row left Turkish selected, so the German month name can only come from this call.
  TGClass_StringResources::SetUserLanguageFromRegistry();
  EXPECT_EQ(LongMonthName(3), "März");
}

// ---- Solution designs ----

TEST_F(StringResourcesTest, SolutionDesignOfVersion1IsReadWithAnsiTexts) {
  // Resources (3) and the own message table (4) of an older file; the texts in code page 1252.
  const Bytes body = Concat({
      ObjectRecord(0, 377, 2),
      ObjectRecord(3, 378, 2), AnsiTextItem(8, "Bohrprofil"), AnsiTextItem(5, "M\xFCller & Ostris"),
      ObjectRecord(4, 441, 1), ObjectRecord(0, 440, 2), Word32Item(1, 7000),
      AnsiTextItem(2, "Gr\xF6\xDF" "e"),
  });
  // The body says nothing about the width of its texts. Version 1.0 in the header makes the loader
  // read 16-bit lengths and 8-bit characters.
  const Bytes version1 = Concat({SolutionDesignHeader(1, 0), body});

  auto design = TG_Varnik::CreateRoot<TGClass_SolutionDesign>();
  TVarnikStream stream(version1);
  design->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(design->Resources()->SolutionName(), "Bohrprofil");
  EXPECT_EQ(design->Resources()->Authors(), "Müller & Ostris");
  // The caption is not among the two items of the stored resources object and keeps its empty
  // default.
  EXPECT_EQ(design->Resources()->VarnikCaption(), "");
  // F6 and DF become ö and ß. The literal above is split before the "e" because a hexadecimal
  // escape takes in all hex digits that follow, and "\xDFe" would be one escape.
  EXPECT_EQ(design->StringResources()->GetResourceInLanguage(7000, gstr_german), "Größe");
  // The file holds only the parts 3 and 4. The others must exist all the same, as they are created
  // with the design and not by the load.
  ASSERT_NE(design->InfoImage(), nullptr);
  ASSERT_NE(design->Icon(), nullptr);
  ASSERT_NE(design->SolutionMethods(), nullptr);
  ASSERT_NE(design->SolutionMethods()->HiddenMethods(), nullptr);

  // Written again it is a file of the current version, read back the same.
  const Bytes saved = SavedBytes(*design);
  // These 27 bytes are the complete header, with the version now 2.0 instead of 1.0.
  EXPECT_EQ(Bytes(saved.begin(), saved.begin() + 27), SolutionDesignHeader(2, 0));
  auto again = TG_Varnik::CreateRoot<TGClass_SolutionDesign>();
  TVarnikStream savedStream(saved);
  again->LoadVarnikClassFromStream(savedStream);
  EXPECT_EQ(again->Resources()->Authors(), "Müller & Ostris");
  EXPECT_EQ(again->StringResources()->GetResourceInLanguage(7000, gstr_german), "Größe");
  // Saving what was just loaded gives the same bytes, so the conversion from the older form
  // happens once and is stable afterwards.
  EXPECT_EQ(SavedBytes(*again), saved);

  // The 8-bit mode belonged to that one load: after a version 1 load that fails, a version 2
  // stream is read as UTF-16 texts.
  TVarnikStream truncated(Bytes(version1.begin(), version1.end() - 3));
  // The load is left by an exception here, so the 8-bit mode must be ended on that path too, not
  // only after a successful load.
  EXPECT_ANY_THROW(TG_Varnik::CreateRoot<TGClass_SolutionDesign>()->LoadVarnikClassFromStream(truncated));
  auto third = TG_Varnik::CreateRoot<TGClass_SolutionDesign>();
  TVarnikStream savedAgain(saved);
  // Were the mode still set, the 32-bit byte counts would be taken for 16-bit lengths and this
  // load would go wrong.
  third->LoadVarnikClassFromStream(savedAgain);
  EXPECT_EQ(third->Resources()->Authors(), "Müller & Ostris");
}

TEST_F(StringResourcesTest, SolutionDesignRefusesOtherFilesAndNewerVersions) {
  // A valid design without items, so that the refusal can come only from the header in front of
  // it.
  const Bytes body = ObjectRecord(0, 377, 0);
  struct Case {
    Bytes Header;
    std::uint16_t ErrorID;
  };
  // Version 2.0 is the newest accepted: a higher minor number is refused just like a higher major
  // one, with 1627. The name is compared with regard to case, as a capital N at the end is enough
  // for 1633. In the last row the version is readable, and the name alone decides.
  const std::vector<Case> cases = {
      {SolutionDesignHeader(2, 1), 1627},
      {SolutionDesignHeader(3, 0), 1627},
      {SolutionDesignHeader(2, 0, "Varnik-SolutionDesigN"), 1633},
      {SolutionDesignHeader(1, 0, "VARNIK-UPDATES"), 1633},
  };
  for (const Case& c : cases) {
    TVarnikStream stream(Concat({c.Header, body}));
    auto design = TG_Varnik::CreateRoot<TGClass_SolutionDesign>();
    EXPECT_EQ(ErrorID([&] { design->LoadVarnikClassFromStream(stream); }), c.ErrorID);
  }
}

TEST_F(StringResourcesTest, SolutionDesignKeepsItsDataAndHiddenMethods) {
  auto design = TG_Varnik::CreateRoot<TGClass_SolutionDesign>();
  TGClass_SolutionData& image = *design->InfoImage();
  // There is no stream until PrepareData makes one, so users of Data must expect null.
  EXPECT_EQ(image.Data(), nullptr);
  image.PrepareData();
  ASSERT_NE(image.Data(), nullptr);
  // Remembered to check at the end that the stream is kept and not replaced.
  const TVarnikStream* created = image.Data();
  const std::uint8_t png[] = {0x89, 'P', 'N', 'G'};
  image.Data()->Write(png, sizeof png);
  design->SolutionMethods()->HiddenMethods()->AddID(4711);
  design->Resources()->SetPVString(TGClass_SolutionResources::WebSiteIdent, "https://example.invalid/lösung");

  auto copy = TG_Varnik::CreateRoot<TGClass_SolutionDesign>();
  TVarnikStream stream(SavedBytes(*design));
  copy->LoadVarnikClassFromStream(stream);
  ASSERT_NE(copy->InfoImage()->Data(), nullptr);
  // Compares the whole content, so a zero-length or shortened stream would be noticed.
  EXPECT_EQ(copy->InfoImage()->Data()->Bytes(), Bytes(std::begin(png), std::end(png)));
  // The icon was never prepared. After saving and loading it is still null and has not turned into
  // an empty stream.
  EXPECT_EQ(copy->Icon()->Data(), nullptr);
  EXPECT_TRUE(copy->SolutionMethods()->HiddenMethods()->HasID(4711));
  EXPECT_EQ(copy->Resources()->WebSite(), "https://example.invalid/lösung");

  // PrepareData empties the stream it has.
  image.PrepareData();
  // The same stream object is reused, so a pointer taken earlier stays valid while its content is
  // gone.
  EXPECT_EQ(image.Data(), created);
  EXPECT_EQ(image.Data()->Size(), 0);
}

TEST_F(StringResourcesTest, SolutionTestsLookAtTheCurrentDesign) {
  struct Case {
    bool WithDesign;
    std::string SolutionName, Authors;
    bool Named, Ostris;
  };
  // Without a design both tests answer false. The solution name must match as a whole, and a
  // trailing " 2" is enough to miss it, but upper and lower case may differ. The authors are
  // searched for the word anywhere in the text, and there case matters: "ostris" does not count.
  const std::vector<Case> cases = {
      {false, "", "", false, false},
      {true, "", "", false, false},
      {true, std::string(kNamedSolutionName), "", true, false},
      {true, "VARNIK-geosolution", "", true, false},
      {true, std::string(kNamedSolutionName) + " 2", "", false, false},
      {true, "", "Ostris AG", false, true},
      {true, "", "Müller, Ostris und Söhne", false, true},
      {true, "", "ostris", false, false},
  };
  for (const Case& c : cases) {
    auto design = TG_Varnik::CreateRoot<TGClass_SolutionDesign>();
    design->Resources()->SetPVString(TGClass_SolutionResources::SolutionNameIdent, c.SolutionName);
    design->Resources()->SetPVString(TGClass_SolutionResources::AuthorsIdent, c.Authors);
    // The global is a plain pointer that owns nothing; the design remains owned by the local
    // variable.
    CurrentSolutionDesign = c.WithDesign ? design.get() : nullptr;
    EXPECT_EQ(IsNamedSolution(), c.Named) << c.SolutionName;
    EXPECT_EQ(IsOstrisSolution(), c.Ostris) << c.Authors;
    // Must be cleared before the pass ends, as the design is destroyed there and the global would
    // point to freed memory.
    CurrentSolutionDesign = nullptr;
  }
}

TEST_F(StringResourcesTest, ClassesAreRegisteredUnderTheirIDs) {
  struct Case {
    std::uint16_t ClassID;
    const TVarnikClass& Class;
  };
  const std::vector<Case> cases = {
      {440, TGClass_StringResourceEntry::StaticVarnikClass()},
      {441, TGClass_StringResources::StaticVarnikClass()},
      {376, TGClass_SolutionData::StaticVarnikClass()},
      {377, TGClass_SolutionDesign::StaticVarnikClass()},
      {378, TGClass_SolutionResources::StaticVarnikClass()},
      {752, TGClass_SolutionMethods::StaticVarnikClass()},
  };
  for (const Case& c : cases) {
    // Compares addresses: the registry has to return the one static class object itself, not an
    // equal description.
    EXPECT_EQ(VarnikClassRegistry().GetVarnikClass(c.ClassID), &c.Class) << c.ClassID;
    // Creating by ID must give exactly this class; an object of a derived class would not pass.
    EXPECT_TRUE(CreateRootByClassID(c.ClassID)->IsExactly(c.Class)) << c.ClassID;
  }
}
