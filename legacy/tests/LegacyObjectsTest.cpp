// The legacy location objects, import filters and document trees: the identity and tables an
// older location object hands over, the filter lookup, the data-sequence filters' defaults and
// the document tree's walks.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "legacy/objects/LegacyDocumentTree.h"
#include "legacy/objects/LegacyImportFilters.h"
#include "legacy/objects/LegacyLocationObjects.h"
#include "legacy/tests/support/LegacyObjectStreams.h"

namespace varnik {
namespace {

using namespace legacytest;

// Builds small byte streams with a writer, reads them through a reader held by the fixture, and
// checks the objects that come out, often after turning them into plain structures. The local
// stream builders write members in stored order, so builder and reader must change together.
// Reading leaves state in the reader (version numbers, string mode), which two of the tests look
// at afterwards. The last test reuses the builders, shortens their output and expects an error in
// place of an object.
class LegacyObjectsTest : public ::testing::Test {
 protected:
  // GoogleTest runs this once, ahead of the suite's first fixture. The streams name their classes
  // by number, such as 2000 or 2008, so those have to be registered before a read.
  static void SetUpTestSuite() { RegisterLegacyObjectTestClasses(); }

  template <typename T>
  std::unique_ptr<T> Read(const std::string& bytes) {
    return FLegacy.Read<T>(bytes);
  }

  // Declared ahead of the reader, so the English texts are in place before it is built and go
  // after it.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TLegacyTestReader FLegacy;
};

// The cases fill this by position, so member order matters: {1, 7, true, false, {}} is LocOptions
// 1, LOCID 7, a type, no definitions and no tables. Members left out keep their defaults.
struct TTestObject {
  // The lowest bit carries the imperial units: the cases expect them for 1 and 3, not for 0 and 2.
  std::uint16_t LocOptions = 0;
  std::int16_t LOCID = 7;
  bool WithType = true;             // GenLTP present
  bool WithDefinitions = true;      // SVLTP present
  std::vector<TTestTable> Tables;   // of SVLTP
  std::string Value = "B-1";        // the one record value of table OLDGEN
  bool CyrillicValue = false;
};

// An absent part still takes a Null in its place, as the reader would otherwise take the bytes
// that follow for it. The two tables are written whatever o holds; o sets just one value in them.
std::string LocationObjectStream(const TTestObject& o) {
  TLegacyStreamWriter w;
  w.Code(2000).Header(kLegacyLocationObjectIdentifier, 0, 3).Word16(o.LocOptions).ShortString(6, "PRJ001").Int16(o.LOCID);
  if (o.WithType) w.Code(2073).Descriptor("OLDTYPE").String("Borehole").Int32(0);
  else w.Null();
  if (o.WithDefinitions) ObjectTypeSet(w, "Old type", o.Tables);
  else w.Null();
  // Two tables: one record of two values, and an empty one without records.
  w.Code(kLegacyCollectionCode).Int32(2);
  w.Code(2003).Descriptor("OLDGEN").String("General").Int32(1).Int32(1).Byte(0).ShortDescriptor("BOH");
  w.Code(kLegacyCollectionCode).Int32(1).Code(2002).Code(kLegacyCollectionCode).Int32(2);
  w.Code(2001).Int16(1).String(o.Value, o.CyrillicValue).Code(2001).Int16(2).String("12.5");
  w.Code(2003).Descriptor("LAYERS").String("Layers").Int32(0).Int32(2).Byte(0).ShortDescriptor("SCH").Null();
  return w.Take();
}

TEST_F(LegacyObjectsTest, ALocationObjectDerivesItsIdentityAndTableLanguage) {
  const TTestTable general{"OLDGEN", 1, 0, 0, "BOH"};
  struct TCase {
    const char* Name;
    TTestObject Object;
    const char* INVID;
    bool Imperial;
    const char* FirstValue;
  };
  const TCase cases[] = {
      {"three-letter type", {0, 7, true, true, {general}}, "PRJ0010007BOH000", false, "B-1"},
      {"no definitions", {1, 7, true, false, {}}, "PRJ0010007???000", true, "B-1"},
      {"no type-1 structure", {2, 42, true, true, {{"LAYERS", 2, 1, 0, "SCH"}}}, "PRJ0010042???000", false, "B-1"},
      // Not main first, then two main tables: the last main one decides.
      {"last main table", {3, 1234, true, true, {{"A", 1, 0, 0, "AAA"}, {"B", 1, 1, 0, "BBB"}, {"C", 1, 1, 0, "CCC"}}},
       "PRJ0011234CCC000", true, "B-1"},
      {"main table first", {0, 5, true, true, {{"A", 1, 1, 0, "AAA"}, {"B", 1, 1, 0, "BBB"}}}, "PRJ0010005AAA000", false,
       "B-1"},
      {"Cyrillic tables", {0, 7, true, true, {{"OLDGEN", 1, 0, 22, "BOH"}}, "Проба", true}, "PRJ0010007BOH000", false,
       "Проба"},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    const auto object = Read<TSVO_LOCOBJ>(LocationObjectStream(c.Object));
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(FLegacy.Reader().LoadedMinor(kLegacyLocationObjectIdentifier), 3);
    // One reader serves the cases in turn, so a mode left switched would garble the texts of the
    // next object.
    EXPECT_EQ(FLegacy.Reader().StreamStringMode, 0);  // the tables' mode is put back
    const TLegacyLocationObject plain = object->LegacyLocationObject();
    EXPECT_EQ(plain.LoadedINVID, c.INVID);
    EXPECT_EQ(plain.ImperialUnits, c.Imperial);
    EXPECT_EQ(plain.PrjIDCreate, "PRJ001");
    EXPECT_EQ(plain.LOCID, c.Object.LOCID);
    EXPECT_EQ(plain.SVLTP != nullptr, c.Object.WithDefinitions);
    ASSERT_EQ(plain.AllTables.size(), 2u);
    const TLegacyListData& table = plain.AllTables[0];
    EXPECT_EQ(table.Descriptor, "OLDGEN");
    EXPECT_EQ(table.LocStrInv, "BOH");
    EXPECT_EQ(table.LocStrOptions, 1u);
    ASSERT_EQ(table.TabData.size(), 1u);
    ASSERT_EQ(table.TabData[0].Data.size(), 2u);
    EXPECT_EQ(table.TabData[0].Data[0].HDat, c.FirstValue);
    EXPECT_EQ(table.TabData[0].Data[1].Idx, 2);
    EXPECT_EQ(plain.AllTables[1].LocStrInv, "SCH");
    EXPECT_TRUE(plain.AllTables[1].TabData.empty());  // an absent record list is empty
  }
}

// Two names compete: Borehole from the object's own type and Old type from the definitions. The
// first wins where it is stored; without it the definitions keep theirs.
TEST_F(LegacyObjectsTest, TheFirstObjectTypeTakesTheNameOfTheStoredType) {
  struct TCase {
    const char* Name;
    bool WithType;
    const char* TypeName;
  };
  for (const TCase& c : {TCase{"with the object's type", true, "Borehole"}, TCase{"without it", false, "Old type"}}) {
    SCOPED_TRACE(c.Name);
    TTestObject stored;
    stored.WithType = c.WithType;
    stored.Tables = {{"OLDGEN", 1, 0, 0, "BOH"}};
    const auto object = Read<TSVO_LOCOBJ>(LocationObjectStream(stored));
    ASSERT_NE(object, nullptr);
    const TLegacyLocationObject plain = object->LegacyLocationObject();
    ASSERT_NE(plain.SVLTP, nullptr);
    const std::vector<TLegacyObjectType> types = plain.SVLTP->LegacyObjectTypes();
    ASSERT_EQ(types.size(), 1u);
    EXPECT_EQ(types[0].DisplayName, c.TypeName);
    EXPECT_EQ(plain.SVLTP->LegacyTableStructures().size(), 1u);
  }
}

// Headers are compared whole and the first match in stored order wins: bohr gives filter 1
// although filter 2 is stored in just that spelling. Letters beyond ASCII must match as they are,
// so äRGER misses ÄRGER. An empty text finds the filter with the empty header, while BOH, a mere
// beginning of BOHR, finds nothing.
TEST_F(LegacyObjectsTest, AFilterIsFoundByItsHeaderIgnoringTheCaseOfAsciiLetters) {
  const auto filters = Read<TSVO_SEPFltrs>(SEPFiltersStream({{"BOHR", 1}, {"bohr", 2}, {"ÄRGER", 3}, {"", 4}}, 2, 0));
  ASSERT_NE(filters, nullptr);
  EXPECT_EQ(FLegacy.Reader().LoadedMajor(kLegacySEPFiltersIdentifier), 2);
  struct TCase {
    const char* Desc;
    int Line;  // 0: none
  };
  const TCase cases[] = {{"BOHR", 1}, {"Bohr", 1}, {"bohr", 1}, {"ÄRGER", 3}, {"äRGER", 0}, {"äRger", 0},
                         {"", 4},     {"BOH", 0}};
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Desc);
    const TSVO_SEPFltr* filter = filters->GetFltr(c.Desc);
    if (c.Line == 0) {
      EXPECT_EQ(filter, nullptr);
      continue;
    }
    ASSERT_NE(filter, nullptr);
    // The line number in the first entry tells which of the four filters was found. The reference
    // cast throws on a list of another kind instead of giving null.
    const auto& entries = dynamic_cast<const TColl&>(*filter->Entrys);
    const auto* entry = dynamic_cast<const TSVO_SEPEntry*>(entries.At(0));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->LineNr, c.Line);
    EXPECT_EQ(entry->FLen, 8);
    EXPECT_EQ(entry->FPos, 5);
  }
}

TEST_F(LegacyObjectsTest, DataSequenceFiltersReadADefaultReductionOfZeroAsOne) {
  TLegacyStreamWriter w;
  w.Code(2008).Header(kLegacyDataSeqFiltersIdentifier, 0, 0).Int32(2);
  for (std::int16_t reduction : {0, 3}) {
    w.Code(2007).Descriptor("CPT").String("Cone").Int32(6).Boolean(true).Int16(1).Int16(4).Int16(2).Byte(',').Int16(reduction);
    // Both arrays have 16 elements and no count before them, so a missing one would shift all that
    // follows. Numbering from 1 puts 1 in DecV[0] and 16 in DecV[15], which shows both ends are
    // read.
    for (std::int16_t i = 1; i <= 16; ++i) w.Int16(i);
    for (int i = 1; i <= 16; ++i) w.String("S" + std::to_string(i));
  }
  const auto filters = Read<TSVO_SONFltrs>(w.Take());
  ASSERT_NE(filters, nullptr);
  const std::vector<TSVO_SONFltr*> items = filters->ItemsOf<TSVO_SONFltr>();
  ASSERT_EQ(items.size(), 2u);
  EXPECT_EQ(items[0]->DefRedukF, 1);
  EXPECT_EQ(items[1]->DefRedukF, 3);
  EXPECT_EQ(items[0]->DecChar, U',');
  EXPECT_EQ(items[0]->ColNumb, 4);
  EXPECT_EQ(items[1]->DecV[0], 1);
  EXPECT_EQ(items[1]->DecV[15], 16);
  EXPECT_EQ(items[1]->SeriesName[15], "S16");
}

struct TTestEntry {
  std::uint32_t EntryID, ParentID, SortID;
  std::uint8_t EntryType;
  const char* EntryName;
};

// The count comes from the vector, so an empty one gives a list that is present without entries,
// unlike a Null in the list's place.
std::string DocumentTree(const std::vector<TTestEntry>& entries, std::uint8_t major = 1) {
  TLegacyStreamWriter w;
  w.Code(2094).Header(kLegacyDocumentTreeIdentifier, major, 0).Code(2093).Int32(static_cast<std::int32_t>(entries.size()));
  for (const TTestEntry& e : entries)
    w.Code(2092).Word32(e.EntryID).Word32(e.ParentID).Word32(e.SortID).Byte(e.EntryType).String(e.EntryName);
  // This flag closes the entry list: the tree written with Null for its list has no such byte.
  return w.Boolean(false).Take();
}

// The tests rely on the gaps in the IDs (no 3, the highest 41), on entries 2 and 7 sharing parent
// 1 and SortID 30, and on entry 9 hanging below 2.
const std::vector<TTestEntry> kTree = {
    {1, 0, 0, 1, "Root"},     {2, 1, 30, 1, "Reports"}, {5, 1, 10, 1, "Maps"},
    {7, 1, 30, 2, "Taken"},   {9, 2, 1, 2, "12"},       {41, 1, 20, 2, "Plan"},
};

TEST_F(LegacyObjectsTest, ADocumentTreeListsChildrenBySortIDWithoutOwningThem) {
  const auto tree = Read<TADCDocumentTree>(DocumentTree(kTree));
  ASSERT_NE(tree, nullptr);
  // One above the highest ID, 41 + 1, and not a matter of the six entries counted.
  EXPECT_EQ(tree->Entries().GetNextID(), 42u);
  ASSERT_NE(tree->GetRootEntry(), nullptr);
  EXPECT_EQ(tree->GetRootEntry()->EntryName, "Root");
  EXPECT_EQ(tree->GetEntryByID(41)->EntryName, "Plan");
  EXPECT_EQ(tree->GetEntryByID(3), nullptr);

  {
    TADCSortIDTreeEntries children;
    // Entries 5, 41, 2 and 7 have parent 1, with SortIDs 10, 20, 30 and 30. Entry 9 is a
    // grandchild and is not gathered.
    tree->GetSortedChildEntries(1, children);
    // Entry 7 shares SortID 30 with entry 2, which came first in EntryID order: it is refused.
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < children.Count(); ++i) names.push_back(children.At(i).EntryName);
    EXPECT_EQ(names, (std::vector<std::string>{"Maps", "Plan", "Reports"}));
  }  // the view goes without freeing anything
  EXPECT_EQ(tree->Entries().Count(), 6);
  EXPECT_EQ(tree->GetEntryByID(7)->EntryName, "Taken");  // the refused entry stays with the tree

  TADCSortIDTreeEntries none;
  tree->GetSortedChildEntries(99, none);
  EXPECT_EQ(none.Count(), 0);

  // The conversion gets every entry, root first, the others in stored order.
  std::vector<std::int32_t> ids;
  // The grandchild 9 and the refused 7 both appear, so an equal SortID loses no entry in the
  // conversion.
  for (const TLegacyDocumentTreeEntry& entry : tree->LegacyEntries()) ids.push_back(entry.EntryID);
  EXPECT_EQ(ids, (std::vector<std::int32_t>{1, 2, 5, 7, 9, 41}));
}

// The root is the entry with ID 1. Without it the conversion gives nothing even where entries 2
// and 3 exist, yet the next ID still takes them into account and is 4.
TEST_F(LegacyObjectsTest, ATreeWithoutRootOrEntriesGivesNone) {
  struct TCase {
    const char* Name;
    std::vector<TTestEntry> Entries;
    std::uint32_t NextID;
  };
  const TCase cases[] = {
      {"empty", {}, 1},
      {"without entry 1", {{2, 1, 1, 1, "Orphan"}, {3, 2, 1, 2, "Doc"}}, 4},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Major 0 here, against 1 for the other trees, so both stored versions are read.
    const auto tree = Read<TADCDocumentTree>(DocumentTree(c.Entries, 0));
    ASSERT_NE(tree, nullptr);
    EXPECT_EQ(tree->GetRootEntry(), nullptr);
    EXPECT_EQ(tree->Entries().GetNextID(), c.NextID);
    EXPECT_TRUE(tree->LegacyEntries().empty());
  }
  // An absent entry list reads as an empty one.
  TLegacyStreamWriter w;
  const auto tree = Read<TADCDocumentTree>(w.Code(2094).Header(kLegacyDocumentTreeIdentifier, 1, 0).Null().Take());
  ASSERT_NE(tree, nullptr);
  EXPECT_EQ(tree->Entries().GetNextID(), 1u);
  EXPECT_EQ(tree->GetRootEntry(), nullptr);
}

TEST_F(LegacyObjectsTest, DamagedObjectsFailAtEveryCut) {
  TTestObject cyrillic;
  cyrillic.Tables = {{"OLDGEN", 1, 0, 22, "BOH"}};
  TLegacyStreamWriter dataSeq;
  // Promises one filter and stops after its name, so its numbers and both arrays are missing.
  dataSeq.Code(2008).Header(kLegacyDataSeqFiltersIdentifier, 0, 0).Int32(1).Code(2007).Descriptor("CPT").String("Cone");
  const std::string wholes[] = {LocationObjectStream({}), LocationObjectStream(cyrillic),
                                SEPFiltersStream({{"BOHR", 1}}), DocumentTree(kTree)};
  for (const std::string& whole : wholes) ExpectEveryCutFails(whole);
  // A filter list that ends inside its first filter.
  const TRaisedVarnikError error = ExpectVarnikError([&] { Read<TSVO_SONFltrs>(dataSeq.Take()); });
  // Searched for within the lines, as the error may carry others besides.
  EXPECT_NE(error.Lines.find(GetResourceText(kMsgBadBlock)), std::string::npos);
}

}  // namespace
}  // namespace varnik
