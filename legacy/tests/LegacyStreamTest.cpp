// The legacy stream reader: element encodings, string modes, the collections, nesting, the
// registry and the file loader's failures.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/model/LegacyStream.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/CodePage.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"
#include "legacy/LegacyStreamClasses.h"
#include "legacy/stream/LegacyCollections.h"
#include "legacy/tests/support/LegacyStreamWriter.h"

namespace varnik {
namespace {

// This code belongs to TColl and is registered by RegisterLegacyStreamClasses, not by the fixture.
constexpr std::uint16_t kCollectionCode = 50;
// Codes no release used, for the test's own classes.
constexpr std::int16_t kKeyItemCode = 9001;
// The test codes must stay at 9000 or above. The registry test counts what it finds from 1 to
// 8999, and a lower code would upset its totals.
constexpr std::int16_t kSortedCode = 9002;
constexpr std::int16_t kFailingCode = 9003;

// The smallest useful item: its whole content is one two-byte key, so a test can build it by hand
// and recognize it by number.
struct TKeyItem : TSObject {
  std::int16_t Key = 0;
  void Load(TSReader& reader) override { Key = reader.ReadInt16(); }
};

// Supplies the sort key. The cast is unchecked, so such a collection may hold only TKeyItem
// objects.
struct TKeySortedColl : TSortedColl {
  std::int64_t KeyOf(const TSObject& item) const override { return static_cast<const TKeyItem&>(item).Key; }
};

// Does not fail by itself: it wants four bytes, and the test writes its code as the last thing in
// the stream, so the read runs past the end.
struct TFailingObject : TSObject {
  void Load(TSReader& reader) override { reader.ReadWord32(); }
};

std::unique_ptr<TKeyItem> KeyItem(std::int16_t key) {
  auto item = std::make_unique<TKeyItem>();
  item->Key = key;
  return item;
}

class LegacyStreamTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterLegacyStreamClasses();
    // Registering a code twice raises an error, so a repeated run of the suite in one process must
    // skip this. One check is enough, because the three classes are registered together.
    if (FindStreamClass(kKeyItemCode) == nullptr) {
      RegisterLegacyClass<TKeyItem>(kKeyItemCode, "TKeyItem");
      RegisterLegacyClass<TKeySortedColl>(kSortedCode, "TKeySortedColl");
      RegisterLegacyClass<TFailingObject>(kFailingCode, "TFailingObject");
    }
  }

  std::unique_ptr<TSObject> Read(const std::string& bytes, std::uint8_t mode = 0) {
    // The stream is a member, not a local, so a test can still ask for its position after the
    // reader is gone.
    FStream = TVarnikStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    TSReader reader(FStream);
    reader.StreamStringMode = mode;
    return reader.Get();
  }

  // A reader over the bytes, kept alive by the fixture.
  TSReader& ReaderOf(const std::string& bytes, std::uint8_t mode) {
    FStream = TVarnikStream(std::vector<std::uint8_t>(bytes.begin(), bytes.end()));
    // Each call replaces both the stream and the reader, so a reference from an earlier call must
    // not be used again.
    FReader = std::make_unique<TSReader>(FStream);
    FReader->StreamStringMode = mode;
    return *FReader;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TVarnikStream FStream;
  // Declared after FStream and therefore destroyed before it, since the reader works on that
  // stream.
  std::unique_ptr<TSReader> FReader;
};

// Writes the layout by hand: class code, count, each item with its own code, then the duplicates
// byte at the very end. The keys go out in the given order, unsorted.
std::string SortedKeys(std::initializer_list<std::int16_t> keys, bool duplicates) {
  TLegacyStreamWriter writer;
  writer.Code(kSortedCode).Int32(static_cast<std::int32_t>(keys.size()));
  for (std::int16_t key : keys) writer.Code(kKeyItemCode).Int16(key);
  return writer.Boolean(duplicates).Take();
}

TEST_F(LegacyStreamTest, TextElementsEndAtTheirFirstZeroByte) {
  struct Case {
    const char* Name;
    std::string Bytes;
    std::string Expected;
  };
  // Strings with a zero inside are built with an explicit length, or the literal would already end
  // at the zero. In "length above capacity" the stored length is 200 for a field of six
  // characters, and the reader must stop at six.
  const std::vector<Case> cases = {
      {"string", TLegacyStreamWriter().RawString(std::string("ab\0cd", 5)).Take(), "ab"},
      {"memo", TLegacyStreamWriter().RawMemo(std::string("xy\0z", 4)).Take(), "xy"},
      {"short string", TLegacyStreamWriter().ShortString(6, "ab").Take(), "ab"},
      {"short string with zero inside", TLegacyStreamWriter().ShortString(6, std::string("a\0b", 3)).Take(), "a"},
      {"length above capacity", TLegacyStreamWriter().ShortString(6, "abcdef", 200).Take(), "abcdef"},
      {"descriptor", TLegacyStreamWriter().Descriptor("GW").Take(), "GW"},
      {"full descriptor", TLegacyStreamWriter().Descriptor("ABCDEFGHI").Take(), "ABCDEFGHI"},
  };
  for (const Case& c : cases) {
    TSReader& reader = ReaderOf(c.Bytes, 0);
    std::string text;
    // The case's name selects the read method, so a new case has to follow the pattern of names.
    // One that fits no branch is read with ReadString.
    if (std::string(c.Name) == "memo") text = reader.ReadMemo();
    else if (std::string(c.Name).starts_with("short") || std::string(c.Name).starts_with("length")) text = reader.ReadString6();
    else if (std::string(c.Name).ends_with("descriptor")) text = reader.ReadDescriptor();
    else text = reader.ReadString();
    EXPECT_EQ(text, c.Expected) << c.Name;
    // The text may end early, but the field is still consumed in full: "ab\0cd" gives "ab" and yet
    // all five characters are read. Otherwise the next element would start at the wrong byte.
    EXPECT_EQ(reader.Remaining(), 0) << c.Name;
  }
}

TEST_F(LegacyStreamTest, ModeTwoReadsCyrillicByItsBytes) {
  struct Case {
    std::string Raw;
    bool Cyrillic;
  };
  // The share of high bytes must be more than half: 6 of 10 counts as Cyrillic, 5 of 10 does not.
  // The "(RDC)" prefix decides on its own, without a single high byte. '\xC4' is 196.
  const std::vector<Case> cases = {
      {std::string(6, '\xC4') + "abcd", true},    // 6 of 10 bytes at or above 192
      {std::string(5, '\xC4') + "abcde", false},  // exactly half
      {"(RDC)abcdef", true},
  };
  for (const Case& c : cases) {
    TSReader& reader = ReaderOf(TLegacyStreamWriter().RawString(c.Raw).Take(), 2);
    // The byte 0xC4 is a different letter in code pages 1251 and 1252, so a wrong choice changes
    // the text.
    EXPECT_EQ(reader.ReadString(), AnsiToWide(c.Raw, c.Cyrillic ? 1251 : 1252)) << c.Raw;
  }
}

TEST_F(LegacyStreamTest, SixByteRealsReadAsStored) {
  TLegacyStreamWriter writer;
  writer.Real6(1.0 / 3).Real6(-2.5).Real6(1234.5678).Bytes(std::string("\0\x11\x22\x33\x44\x55", 6));
  TSReader& reader = ReaderOf(writer.Take(), 0);
  // EXPECT_DOUBLE_EQ tolerates only a few units in the last place, so the reader must give exactly
  // eight digits. The longer fraction that six bytes can hold would fail.
  EXPECT_DOUBLE_EQ(reader.ReadReal(), 0.33333333);
  EXPECT_DOUBLE_EQ(reader.ReadReal(), -2.5);
  EXPECT_DOUBLE_EQ(reader.ReadReal(), 1234.5678);
  EXPECT_EQ(reader.ReadReal(), 0.0);  // exponent byte 0, whatever follows
}

TEST_F(LegacyStreamTest, AStringModeScopeRestoresThePreviousModeOnEveryPath) {
  TSReader& reader = ReaderOf(std::string(), 0);
  {
    TStringModeScope cyrillic(reader, 1);
    EXPECT_EQ(reader.StreamStringMode, 1);
    try {
      TStringModeScope inner(reader, 2);
      reader.ReadByte();  // past the end
    } catch (const std::exception&) {
    }
    // The modes run 0, 1, 2 and back: the exception leaves the inner scope, which restores 1, and
    // the end of the outer block restores 0.
    EXPECT_EQ(reader.StreamStringMode, 1);
  }
  EXPECT_EQ(reader.StreamStringMode, 0);
}

TEST_F(LegacyStreamTest, EmbeddedHeadersSetTheLoadedVersionOfTheirIdentifier) {
  TSReader& reader = ReaderOf(TLegacyStreamWriter().Header("Varnik20-DICSTM", 1, 2).Take(), 0);
  // Not read yet: the supported version.
  EXPECT_EQ(reader.LoadedMajor("Varnik20-DICSTM"), 2);
  EXPECT_EQ(reader.LoadedMinor("Varnik20-DICSTM"), 2);
  // The header returns its major version. The supported version is 2.2 and the header says 1.2, so
  // only the major shows the change.
  EXPECT_EQ(reader.ReadEmbeddedHeader("Varnik20-DICSTM"), 1);
  EXPECT_EQ(reader.LoadedMajor("Varnik20-DICSTM"), 1);
  EXPECT_EQ(reader.LoadedMinor("Varnik20-DICSTM"), 2);
  EXPECT_EQ(reader.LoadVersionHi, 1);
  EXPECT_EQ(reader.LoadVersionLo, 2);
  // The header read above affects its own identifier only. Another known one still reports its
  // supported major, and an unknown one gives 0.
  EXPECT_EQ(reader.LoadedMajor("Varnik20-DICREG"), 2);
  EXPECT_EQ(reader.LoadedMajor("no such identifier"), 0);
}

TEST_F(LegacyStreamTest, CollectionsWithoutItemsReadEmpty) {
  // A negative count is read as an empty collection, not as damage.
  for (std::int32_t count : {0, -1, -100000}) {
    auto plain = Read(TLegacyStreamWriter().Code(kCollectionCode).Int32(count).Take());
    EXPECT_EQ(dynamic_cast<TColl&>(*plain).Count(), 0);
    // A sorted collection still reads its duplicates byte.
    auto sorted = Read(TLegacyStreamWriter().Code(kSortedCode).Int32(count).Boolean(true).Take());
    EXPECT_TRUE(dynamic_cast<TKeySortedColl&>(*sorted).AllowDups());
    EXPECT_EQ(FStream.Position(), FStream.Size());
  }
  EXPECT_EQ(Read(TLegacyStreamWriter().Null().Take()), nullptr);
}

TEST_F(LegacyStreamTest, ACountBeyondTheBytesLeftFailsWithoutReserving) {
  // The count is followed by no items at all. It has to be checked against the remaining bytes
  // before memory is set aside for about two billion entries.
  const TRaisedVarnikError error =
      ExpectVarnikError([&] { Read(TLegacyStreamWriter().Code(kCollectionCode).Int32(0x7FFFFFFF).Take()); });
  EXPECT_NE(error.Lines.find(GetResourceText(kMsgBadBlock)), std::string::npos) << error.Lines;
}

TEST_F(LegacyStreamTest, SortedCollectionsKeepTheStoredOrderAndSearchAsWritten) {
  // Loading does not sort: the keys stay 5, 1, 9 although the collection is a sorted one.
  // Searching relies on rising keys, which is why 5 is not found below.
  auto stored = Read(SortedKeys({5, 1, 9}, false));
  auto& outOfOrder = dynamic_cast<TKeySortedColl&>(*stored);
  ASSERT_EQ(outOfOrder.Count(), 3);
  EXPECT_EQ(dynamic_cast<TKeyItem*>(outOfOrder.At(0))->Key, 5);
  std::int32_t index = -1;
  EXPECT_FALSE(outOfOrder.Search(5, index));  // present, but not where the search looks

  TKeySortedColl unique;
  // Insert, unlike loading, puts each key in its place, so 3, 1, 2 ends as 1, 2, 3.
  for (std::int16_t key : {3, 1, 2}) EXPECT_TRUE(unique.Insert(KeyItem(key)));
  EXPECT_FALSE(unique.Insert(KeyItem(2)));  // refused, and freed (no leak under the sanitizers)
  ASSERT_EQ(unique.Count(), 3);
  EXPECT_TRUE(unique.Search(2, index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(unique.Search(4, index));
  // For a missing key the index is the place where it would be inserted: 4 belongs after 1, 2, 3,
  // at index 3.
  EXPECT_EQ(index, 3);
  const TKeyItem other;
  EXPECT_EQ(unique.IndexOf(unique.At(2)), 2);

  TKeySortedColl withDuplicates;
  withDuplicates.FDuplicates = true;
  auto first = KeyItem(7);
  // The plain pointer is taken before the item is moved into the collection, which owns it from
  // then on. It serves only to tell the two sevens apart.
  const TSObject* firstSeven = first.get();
  withDuplicates.Insert(KeyItem(1));
  withDuplicates.Insert(std::move(first));
  auto second = KeyItem(7);
  const TSObject* secondSeven = second.get();
  withDuplicates.Insert(std::move(second));
  EXPECT_EQ(withDuplicates.At(1), secondSeven);  // before the equal ones
  // The order is now 1, second 7, first 7. IndexOf looks for the object itself and so must go past
  // the equal key at index 1.
  EXPECT_EQ(withDuplicates.IndexOf(firstSeven), 2);
  EXPECT_EQ(withDuplicates.IndexOf(&other), -1);
}

TEST_F(LegacyStreamTest, AssignCollMovesTheItems) {
  TColl source;
  source.Insert(KeyItem(2));
  source.Insert(KeyItem(1));
  const TSObject* firstItem = source.At(0);
  TKeySortedColl target;
  target.AssignColl(source);
  EXPECT_EQ(source.Count(), 0);
  ASSERT_EQ(target.Count(), 2);
  // The same pointer shows that the item was moved and not copied. The source held 2 before 1, and
  // the sorted target puts key 2 at index 1.
  EXPECT_EQ(target.At(1), firstItem);
  EXPECT_THROW(target.At(2), std::out_of_range);
}

TEST_F(LegacyStreamTest, NestingIsBoundedAndEveryEnclosingObjectAddsTheBadBlockLine) {
  // The limit is tested on both sides: 256 nested collections load, one more raises the bad block
  // error.
  EXPECT_NE(Read(NestedCollections(256)), nullptr);
  const TRaisedVarnikError tooDeep = ExpectVarnikError([&] { Read(NestedCollections(257)); });
  EXPECT_EQ(tooDeep.ID, kMsgBadBlock);

  // Two collections of one item each around the failing object make three objects on the way out.
  // Each adds its line, hence the 3 expected below.
  const std::string failing =
      TLegacyStreamWriter().Code(kCollectionCode).Int32(1).Code(kCollectionCode).Int32(1).Code(kFailingCode).Take();
  const TRaisedVarnikError error = ExpectVarnikError([&] { Read(failing); });
  const std::string line = GetResourceText(kMsgBadBlock);
  std::size_t lines = 0;
  // Counts the occurrences by searching again one character after each hit.
  for (std::size_t at = error.Lines.find(line); at != std::string::npos; at = error.Lines.find(line, at + 1)) ++lines;
  EXPECT_EQ(lines, 3u) << error.Lines;
  const TRaisedVarnikError unknown = ExpectVarnikError([&] { Read(TLegacyStreamWriter().Code(31999).Take()); });
  EXPECT_EQ(unknown.ID, kMsgClassNotFound);
  EXPECT_NE(unknown.Lines.find("31999"), std::string::npos);
}

TEST_F(LegacyStreamTest, TheRegistryHoldsEveryClassOnce) {
  // Codes of the graphic families: graphics, elements, records' objects, symbols, signs, palettes.
  auto graphic = [](int code) {
    return code == 71 || code == 1559 || (code >= 1600 && code <= 1616) || code == 2052 || (code >= 3000 && code <= 3110);
  };
  std::set<int> codes;
  std::set<std::string> names;
  int graphicCodes = 0;
  for (int code = 1; code < 9000; ++code) {  // the test classes take codes above
    const TSObjectClass* found = FindStreamClass(static_cast<std::int16_t>(code));
    if (found == nullptr) continue;
    codes.insert(code);
    names.insert(found->Name);
    if (graphic(code)) ++graphicCodes;
  }
  // Both totals have to be adjusted when a class is registered or removed. Fewer names than codes
  // would mean that two codes share a class name.
  EXPECT_EQ(codes.size(), 206u);
  EXPECT_EQ(names.size(), 206u) << "a class under two codes";
  EXPECT_EQ(graphicCodes, 87);
  EXPECT_THROW(RegisterLegacyClass<TColl>(kCollectionCode, "TColl"), EVarnikError);
}

class LegacyFileTest : public TTempFolderTest {
 protected:
  LegacyFileTest() : TTempFolderTest("legacy-file") { RegisterLegacyStreamClasses(); }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TRaisedVarnikError LoadFailure(const std::string& name) {
    return ExpectVarnikError([&] {
      // The identifier is dereferenced without a check, so it has to be a registered one. The
      // message passed last is the extra line expected for the damaged file.
      LoadLegacyStreamObjectFromFile(*FindStreamIdentifier("Varnik20-DICREG"), PathOf(name), kMsgBadBlockReplaceFile);
    });
  }
};

TEST_F(LegacyFileTest, FailuresNameTheirCauseThenTheFile) {
  struct Case {
    const char* Name;
    std::string Bytes;  // empty: no file
    std::vector<std::uint16_t> Lines;  // before the last line, 1686 with the file
  };
  // A valid file header and the collection's code, but no count after it.
  const std::string collection = TLegacyStreamWriter::TopLevel(kCollectionCode, "Varnik20-DICREG", 1, 0).Take();
  // The foreign file carries another identifier, and the newer one has major version 3 where 2 is
  // supported. Both fail the file check before any object is read.
  const std::vector<Case> cases = {
      {"missing.sys", "", {kMsgFileMissing}},
      {"foreign.sys", LegacyFileBytes(kCollectionCode, "Varnik20-DICSTM", 1, 0), {kMsgErrorCheckingFile}},
      {"newer.sys", LegacyFileBytes(kCollectionCode, "Varnik20-DICREG", 3, 0), {kMsgErrorCheckingFile}},
      // The collection's count runs into the end of the file.
      {"damaged.sys", collection, {kMsgBadBlock, kMsgBadBlockReplaceFile}},
  };
  for (const Case& c : cases) {
    if (!c.Bytes.empty()) WriteBytes(c.Name, c.Bytes);
    const TRaisedVarnikError error = LoadFailure(c.Name);
    EXPECT_EQ(error.Category, EC_DataStructureError) << c.Name;
    for (std::uint16_t id : c.Lines) {
      const std::string text = GetResourceText(id);
      // The raw message may hold placeholders that are filled in when it is raised, so only the
      // part before the first '%' is compared. Without a '%' the whole text is used.
      EXPECT_NE(error.Lines.find(text.substr(0, text.find('%'))), std::string::npos) << c.Name << ": " << id;
    }
    // The line with the file name must be the very last, after the causes, and ends with a line
    // break like the others.
    const std::string last = GetResourceTextFmt(kMsgCannotOpenFile, {PathOf(c.Name)}) + "\n";
    EXPECT_TRUE(error.Lines.ends_with(last)) << error.Lines;
  }
}

}  // namespace
}  // namespace varnik
