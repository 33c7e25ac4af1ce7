// The binary class stream: byte layouts, header checks, texts of older files, the legacy
// stream objects and the reader's behaviour on truncated input.
#include "core/util/ClassStream.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <system_error>

#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "core/app/StringResources.h"
#include "core/util/VarnikError.h"
#include "core/model/LegacyStream.h"
#include "core/util/StreamIdentifiers.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/Utf8.h"

using namespace varnik;

namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Concat(std::initializer_list<Bytes> parts) {
  Bytes all;
  for (const Bytes& part : parts) all.insert(all.end(), part.begin(), part.end());
  return all;
}

// Copies the bytes unchanged, whatever they are. SingleAnsiAndUtf8Strings passes "Größe" through
// it to get the UTF-8 bytes.
Bytes AsciiBytes(std::string_view text) { return Bytes(text.begin(), text.end()); }

// English texts of the messages these operations raise, so that the tests see whole texts.
class ClassStreamTest : public ::testing::Test {
 protected:
  // Each row holds message number, language number and text, separated by tabs. The tests compare
  // whole messages, so a text changed here has to be changed in them as well. The table is loaded
  // once, before the first test of the suite.
  static void SetUpTestSuite() {
    LoadMessageTable(
        "1627\t2\tThe file version number is higher than %d.%d and was created with a newer "
        "program version of the Varnik-System. Please contact your software supplier to update "
        "your Varnik-Software or visit our website for more information.\n"
        "1631\t2\tThe file has an internal error (bad block).\n"
        "1633\t2\tThe object type is not %s.\n"
        "3208\t2\tClass %s not found.\n"
        "3209\t2\tA class named %s already exists.\n");
    CurrentUILanguage = gstr_english;
  }
};

// Runs f and returns the EVarnikError it raises (fails the test when it raises none).
EVarnikError CatchVarnikError(const std::function<void()>& f) {
  // Exceptions of other types are not caught here and fail the calling test by themselves.
  try {
    f();
  } catch (const EVarnikError& e) {
    return e;
  }
  // The fatal form FAIL needs a function returning void, so the failure is only recorded here. The
  // error with number 0 and an empty text then lets the caller go on to its own comparisons, which
  // fail too.
  ADD_FAILURE() << "no EVarnikError raised";
  return EVarnikError(0, "");
}

// ---- scalar and text encodings ----

TEST_F(ClassStreamTest, ScalarsAreLittleEndianWithoutPadding) {
  TVarnikStream stream;
  TSWriter writer(stream);
  writer.WriteByte(0xAB);
  writer.WriteBoolean(true);
  writer.WriteInt16(-2);
  writer.WriteWord16(0x1234);
  writer.WriteInt32(-1);
  writer.WriteWord32(0x01020304);
  writer.WriteUInt64(0x1122334455667788ull);
  writer.WriteDouble(1.0);
  // The sizes add up to 1 + 1 + 2 + 2 + 4 + 4 + 8 + 8 = 30 bytes, with no gap before the wider
  // values. For example, -2 is 0xFFFE and is stored as FE FF, and the double 1.0 ends in F0 3F.
  const Bytes expected = {0xAB, 0x01, 0xFE, 0xFF, 0x34, 0x12, 0xFF, 0xFF, 0xFF, 0xFF,
                          0x04, 0x03, 0x02, 0x01, 0x88, 0x77, 0x66, 0x55, 0x44, 0x33,
                          0x22, 0x11, 0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
  EXPECT_EQ(stream.Bytes(), expected);

  // The writer has left the position at the end, so it must go back to 0 before the values can be
  // read again.
  stream.SetPosition(0);
  TSReader reader(stream);
  EXPECT_EQ(reader.ReadByte(), 0xAB);
  EXPECT_TRUE(reader.ReadBoolean());
  EXPECT_EQ(reader.ReadInt16(), -2);
  EXPECT_EQ(reader.ReadWord16(), 0x1234);
  EXPECT_EQ(reader.ReadInt32(), -1);
  EXPECT_EQ(reader.ReadWord32(), 0x01020304u);
  EXPECT_EQ(reader.ReadUInt64(), 0x1122334455667788ull);
  EXPECT_EQ(reader.ReadDouble(), 1.0);
  EXPECT_EQ(reader.Remaining(), 0);
}

TEST_F(ClassStreamTest, TextEncodings) {
  struct Case {
    std::string text;
    Bytes bytes;
  };
  // The 32-bit prefix counts bytes, not characters: the five UTF-16 units of "Grüße" give 0x0A.
  // U+1F600 becomes the units D83D and DE00, hence a count of 4 for a single character.
  const std::vector<Case> cases = {
      {"", {0x00, 0x00, 0x00, 0x00}},
      {"A", {0x02, 0x00, 0x00, 0x00, 0x41, 0x00}},
      {"Grüße", {0x0A, 0x00, 0x00, 0x00, 0x47, 0x00, 0x72, 0x00, 0xFC, 0x00, 0xDF, 0x00, 0x65,
                 0x00}},
      // A character beyond the Basic Multilingual Plane is a surrogate pair: 4 bytes.
      {"\U0001F600", {0x04, 0x00, 0x00, 0x00, 0x3D, 0xD8, 0x00, 0xDE}},
  };
  for (const Case& c : cases) {
    TVarnikStream stream;
    TSWriter writer(stream);
    writer.WriteString(c.text);
    // Texts and memos share one layout in the reader's default mode, so each case expects the same
    // bytes twice. They differ in the 8-bit modes, see EightBitTextsByStringMode.
    writer.WriteMemo(c.text);
    EXPECT_EQ(stream.Bytes(), Concat({c.bytes, c.bytes})) << c.text;
    stream.SetPosition(0);
    TSReader reader(stream);
    EXPECT_EQ(reader.ReadString(), c.text);
    EXPECT_EQ(reader.ReadMemo(), c.text);
    EXPECT_EQ(reader.Remaining(), 0);
  }
}

TEST_F(ClassStreamTest, UnusualTextCounts) {
  struct Case {
    Bytes bytes;
    std::string text;
    // Includes the four bytes of the count. The odd case takes 4 + 3 = 7 bytes: the last byte
    // gives no character, but it is still consumed, so that the next value starts at the right
    // place.
    std::int64_t consumed;
  };
  const std::vector<Case> cases = {
      {{0xFB, 0xFF, 0xFF, 0xFF, 0x41, 0x00}, "", 4},           // negative count: nothing read
      {{0x03, 0x00, 0x00, 0x00, 0x41, 0x00, 0x42, 0x00}, "A", 7},  // odd last byte dropped
      // A lone surrogate is kept in the generalized form (WTF-8), never replaced.
      {{0x04, 0x00, 0x00, 0x00, 0x41, 0x00, 0x00, 0xD8}, "A\xED\xA0\x80", 8},
  };
  for (const Case& c : cases) {
    // The first count, 0xFFFFFFFB, is -5 as a signed number. It reads as an empty text, and the
    // two bytes behind it stay unread.
    TVarnikStream stream(c.bytes);
    TSReader reader(stream);
    EXPECT_EQ(reader.ReadString(), c.text);
    EXPECT_EQ(reader.Position(), c.consumed);
  }
}

// Unpaired surrogates anywhere in a text are written back with the same code units.
TEST_F(ClassStreamTest, UnpairedSurrogatesRoundTripByteForByte) {
  const std::vector<Bytes> units = {
      {0x61, 0x00, 0x00, 0xD8, 0x62, 0x00},  // "a", high, "b"
      {0x61, 0x00, 0x00, 0xDC, 0x62, 0x00},  // "a", low, "b"
      {0x00, 0xDC, 0x00, 0xD8},              // low before high: two unpaired
      {0xFF, 0xDB, 0x61, 0x00},              // high at the start
      {0x61, 0x00, 0xFF, 0xDF},              // low at the end
      {0x3D, 0xD8, 0x3D, 0xD8, 0x00, 0xDE},  // high, then a whole pair
  };
  for (const Bytes& text : units) {
    // The count is built from a single byte, so the texts in this table must stay below 256 bytes.
    const Bytes stored =
        Concat({{static_cast<std::uint8_t>(text.size()), 0x00, 0x00, 0x00}, text});
    TVarnikStream source(stored);
    TSReader reader(source);
    const std::string read = reader.ReadString();
    TVarnikStream target;
    TSWriter(target).WriteString(read);
    EXPECT_EQ(target.Bytes(), stored) << read;
    // In these texts the byte 0xED can only come from a surrogate encoded on its own, because the
    // whole pair becomes a four-byte form starting with 0xF0. Its absence shows that the strict
    // conversion has left no lone surrogate behind.
    EXPECT_EQ(ToStrictUtf8(read).find('\xED'), std::string::npos) << read;
  }
}

// The reader's quick paths (ASCII, then the basic plane) end where the general conversion
// takes over: every mix reads as that conversion gives it.
TEST_F(ClassStreamTest, MixedTextsReadAsTheGeneralConversion) {
  // The first text has 17 units, four groups of four and one left over, so a loop that works in
  // groups must also handle the rest. The other texts change form in the middle, where one path
  // has to hand over to the next without losing or repeating a unit.
  const std::vector<std::u16string> texts = {
      u"abcdefghijklmnopq",                       // ASCII past the four-unit steps
      u"Stra\u00DFe und Gr\u00FC\u00DFe",          // two-byte forms between ASCII
      u"\u007F\u0080\u07FF\u0800\uD7FF\uE000\uFFFF",  // each form's first and last unit
      u"abc\u00E4\U0001F600x",                     // a pair after the basic plane
      u"\u00E4\xD800\u00F6",                       // a lone high surrogate between two
      u"\u20AC\xDC00",                              // a lone low surrogate at the end
  };
  for (const std::u16string& units : texts) {
    const auto size = static_cast<std::uint8_t>(units.size() * 2);
    Bytes stored = {size, 0x00, 0x00, 0x00};
    for (const char16_t unit : units) {
      // Low byte first, as in the stream: U+20AC is stored as AC 20.
      stored.push_back(static_cast<std::uint8_t>(unit & 0xFF));
      stored.push_back(static_cast<std::uint8_t>(unit >> 8));
    }
    TVarnikStream stream(stored);
    TSReader reader(stream);
    const std::string read = reader.ReadString();
    EXPECT_EQ(read, Utf16ToUtf8(units)) << read;
    EXPECT_EQ(reader.Remaining(), 0);
    TVarnikStream target;
    TSWriter(target).WriteString(read);
    EXPECT_EQ(target.Bytes(), stored) << read;
  }
}

// Reading into a text that already holds one (the items' load path reuses the item's text):
// the result and the bytes taken are those of ReadString, whatever the text held before.
TEST_F(ClassStreamTest, ReadingIntoATextReplacesWhatItHeld) {
  const std::vector<Bytes> stored = {
      {0x00, 0x00, 0x00, 0x00},                                      // empty
      {0xFB, 0xFF, 0xFF, 0xFF, 0x41, 0x00},                          // negative count
      {0x03, 0x00, 0x00, 0x00, 0x41, 0x00, 0x42, 0x00},              // odd last byte
      {0x0A, 0x00, 0x00, 0x00, 0x61, 0x00, 0x62, 0x00, 0x63, 0x00,  // ASCII, then "ä"
       0x64, 0x00, 0xE4, 0x00},
      {0x06, 0x00, 0x00, 0x00, 0x61, 0x00, 0x00, 0xD8, 0x62, 0x00},  // lone high surrogate
      {0x08, 0x00, 0x00, 0x00, 0x78, 0x00, 0x3D, 0xD8, 0x00, 0xDE, 0x79, 0x00},  // a pair
  };
  // One text is empty, one is short, and one is longer than each decoded text. The 100 characters
  // would show up in the result if the old end were not cut off.
  const std::vector<std::string> before = {"", "zz", std::string(100, 'q')};
  for (const Bytes& bytes : stored) {
    // A separate stream read with ReadString supplies the expected text and position, so the table
    // needs no expected values of its own.
    TVarnikStream expectedStream(bytes);
    TSReader expectedReader(expectedStream);
    const std::string expected = expectedReader.ReadString();
    for (const std::string& held : before) {
      TVarnikStream stream(bytes);
      TSReader reader(stream);
      std::string text = held;
      reader.ReadUtf16StringTo(text);
      EXPECT_EQ(text, expected) << "held " << held.size() << " bytes";
      EXPECT_EQ(reader.Position(), expectedReader.Position());
    }
  }
}

TEST_F(ClassStreamTest, WriterWritesAtThePosition) {
  // "Ab" takes 4 + 4 = 8 bytes and covers positions 1 to 8, so the last 9 survives. The next text
  // starts on that 9, overwrites it and extends the stream from 10 to 15 bytes.
  TVarnikStream stream(Bytes{9, 9, 9, 9, 9, 9, 9, 9, 9, 9});
  stream.SetPosition(1);
  TSWriter writer(stream);
  writer.WriteString("Ab");
  EXPECT_EQ(stream.Bytes(), (Bytes{9, 4, 0, 0, 0, 0x41, 0, 0x62, 0, 9}));
  EXPECT_EQ(stream.Position(), 9);
  writer.WriteString("ö");
  EXPECT_EQ(stream.Bytes(), (Bytes{9, 4, 0, 0, 0, 0x41, 0, 0x62, 0, 2, 0, 0, 0, 0xF6, 0}));
}

TEST_F(ClassStreamTest, StreamDataEncoding) {
  TVarnikStream data(Bytes{1, 2, 3});
  TVarnikStream empty;
  TVarnikStream stream;
  TSWriter writer(stream);
  writer.WriteStreamData(&data);
  // A null pointer and an empty stream are both written as a count of 0, and both come back as
  // null. A caller can't tell them apart after reading.
  writer.WriteStreamData(nullptr);
  writer.WriteStreamData(&empty);
  const Bytes expected = {3, 0, 0, 0, 1, 2, 3, 0, 0, 0, 0, 0, 0, 0, 0};
  EXPECT_EQ(stream.Bytes(), expected);

  stream.SetPosition(0);
  TSReader reader(stream);
  auto first = reader.ReadStreamData();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->Bytes(), data.Bytes());
  // The stream that is handed out stands at its start, so a caller can read it without rewinding.
  EXPECT_EQ(first->Position(), 0);
  EXPECT_EQ(reader.ReadStreamData(), nullptr);
  EXPECT_EQ(reader.ReadStreamData(), nullptr);

  // The count is -1 here. It gives null like a count of 0 and takes just the four count bytes,
  // leaving the 9 unread.
  TVarnikStream negative(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 9});
  TSReader negativeReader(negative);
  EXPECT_EQ(negativeReader.ReadStreamData(), nullptr);
  EXPECT_EQ(negativeReader.Remaining(), 1);
}

// ---- the object record and the header ----

TEST_F(ClassStreamTest, NamedColorObjectRecordIs26Bytes) {
  // The 26 bytes are 8 for the record head (1 + 1 + 2 + 4), 12 for the text item (2 + 4 + 6) and 6
  // for the number item (2 + 4). The class ID 286 is 0x011E and appears as 1E 01, followed by the
  // item count 2.
  const Bytes namedColor = {0x01, 0x00, 0x1E, 0x01, 0x02, 0x00, 0x00, 0x00, 0x02,
                            0x01, 0x06, 0x00, 0x00, 0x00, 0x52, 0x00, 0x65, 0x00,
                            0x64, 0x00, 0x05, 0x02, 0xFF, 0x00, 0x00, 0x00};
  TVarnikStream stream;
  TSWriter writer(stream);
  writer.WriteByte(1);
  writer.WriteByte(0);
  writer.WriteWord16(286);
  writer.WriteWord32(2);
  writer.WriteByte(2);
  writer.WriteByte(1);
  writer.WriteString("Red");
  writer.WriteByte(5);
  writer.WriteByte(2);
  writer.WriteInt32(255);
  EXPECT_EQ(stream.Bytes(), namedColor);

  stream.SetPosition(0);
  TSReader reader(stream);
  EXPECT_EQ(reader.ReadByte(), 1);
  EXPECT_EQ(reader.ReadByte(), 0);
  EXPECT_EQ(reader.ReadWord16(), 286);
  EXPECT_EQ(reader.ReadWord32(), 2u);
  EXPECT_EQ(reader.ReadByte(), 2);
  EXPECT_EQ(reader.ReadByte(), 1);
  EXPECT_EQ(reader.ReadString(), "Red");
  EXPECT_EQ(reader.ReadByte(), 5);
  EXPECT_EQ(reader.ReadByte(), 2);
  EXPECT_EQ(reader.ReadInt32(), 255);
  EXPECT_EQ(reader.Remaining(), 0);
}

TEST_F(ClassStreamTest, HeaderBytes) {
  const TSTMIdf* palette = FindStreamIdentifier("Varnik-USRPAL");
  ASSERT_NE(palette, nullptr);
  TVarnikStream stream;
  TSWriter writer(stream);
  // The header consists of the old class ID, the length of the identifier, the identifier and the
  // two version bytes, high before low. For this identifier of 13 characters that makes 2 + 2 + 13
  // + 2 = 19 bytes.
  writer.WriteInt16(OldStreamClassIDOf(palette->STM_ID));
  writer.WriteSTM_ID(palette->STM_ID);
  writer.WriteByte(palette->STM_SVHi);
  writer.WriteByte(palette->STM_SVLo);
  const Bytes expected = Concat({{0x50, 0x06, 0x0D, 0x00}, AsciiBytes("Varnik-USRPAL"), {0x03, 0x00}});
  EXPECT_EQ(stream.Bytes(), expected);
  EXPECT_TRUE(stream.HasCorrectHeader(*palette));
  // The result holds the high version number in its low byte and the low number in its high byte,
  // so 3.0 gives 0x0003 and 2.1 would give 0x0102.
  EXPECT_EQ(stream.CheckStream(*palette), 0x0003);

  TVarnikStream emptyId;
  TSWriter emptyWriter(emptyId);
  // An empty identifier still writes its 16-bit length of 0.
  emptyWriter.WriteSTM_ID("");
  EXPECT_EQ(emptyId.Bytes(), (Bytes{0, 0}));
}

// The old class ID is set to 0 here, and the checks below accept such headers: they go by the
// identifier and the version. The length uses a single byte, so the identifier must stay below 256
// characters.
Bytes HeaderOf(std::string_view id, std::uint8_t major, std::uint8_t minor) {
  return Concat({{0x00, 0x00, static_cast<std::uint8_t>(id.size()), 0x00}, AsciiBytes(id),
                 {major, minor}});
}

TEST_F(ClassStreamTest, CheckStreamVersionTable) {
  const TSTMIdf v22{"Varnik20-DICREG", 2, 2, 2, 2};
  const TSTMIdf v018{"Varnik20-CADGRF", 0, 0, 18, 18};
  struct Case {
    const TSTMIdf* idf;
    std::uint8_t major, minor;
    bool accepted;
    std::uint16_t result;
  };
  // The high number decides first, so 1.9 is accepted where 2.2 is the limit. The low number is
  // compared as an integer and not as decimals: 0.2 is older than 0.18 because 2 is less than 18,
  // while 0.19 is refused.
  const std::vector<Case> cases = {
      {&v22, 2, 2, true, 0x0202},  {&v22, 2, 1, true, 0x0102},  {&v22, 1, 9, true, 0x0901},
      {&v22, 2, 3, false, 0},      {&v22, 3, 0, false, 0},      {&v018, 0, 19, false, 0},
      {&v018, 0, 2, true, 0x0200}, {&v018, 0, 18, true, 0x1200},
  };
  for (const Case& c : cases) {
    TVarnikStream stream(Concat({HeaderOf(c.idf->STM_ID, c.major, c.minor), {1, 0, 5, 0}}));
    // The starting position must not matter. The check reads from the beginning and leaves the
    // stream at 0, also when it raises an error.
    stream.SetPosition(3);
    const std::string label = c.idf->STM_ID + " " + std::to_string(c.major) + "." +
                              std::to_string(c.minor);
    if (c.accepted) {
      EXPECT_EQ(stream.CheckStream(*c.idf), c.result) << label;
    } else {
      const EVarnikError e = CatchVarnikError([&] { stream.CheckStream(*c.idf); });
      EXPECT_EQ(e.GDError(), 1627) << label;
      // The message names the highest version the program accepts, not the version found in the
      // file. For the file 2.3 it says "higher than 2.2".
      const std::string version =
          std::to_string(c.idf->STM_SVHi) + "." + std::to_string(c.idf->STM_SVLo);
      EXPECT_EQ(e.Message(), "The file version number is higher than " + version +
                                 " and was created with a newer program version of the "
                                 "Varnik-System. Please contact your software supplier to "
                                 "update your Varnik-Software or visit our website for more "
                                 "information.")
          << label;
    }
    EXPECT_EQ(stream.Position(), 0) << label;
    EXPECT_TRUE(stream.HasCorrectHeader(*c.idf)) << label;  // the version plays no role there
    EXPECT_EQ(stream.Position(), 0) << label;
  }
}

TEST_F(ClassStreamTest, HeaderChecksRefuseShortOrForeignStreams) {
  const TSTMIdf idf{"Varnik-USRPAL", 3, 3, 0, 0};
  const Bytes exact = HeaderOf("Varnik-USRPAL", 3, 0);  // n + 6 bytes
  struct Case {
    const char* name;
    Bytes bytes;
    bool valid;
  };
  const std::vector<Case> cases = {
      {"exactly n + 6 bytes", exact, true},
      {"one byte less", Bytes(exact.begin(), exact.end() - 1), false},
      {"empty stream", {}, false},
      {"other identifier", HeaderOf("Varnik-USRPAX", 3, 0), false},
      {"other letter case", HeaderOf("VARNIK-USRPAL", 3, 0), false},
  };
  for (const Case& c : cases) {
    TVarnikStream stream(c.bytes);
    stream.SetPosition(2);
    // HasCorrectHeader reports a wrong header by returning false, while CheckStream raises an
    // error for the same bytes.
    EXPECT_EQ(stream.HasCorrectHeader(idf), c.valid) << c.name;
    EXPECT_EQ(stream.Position(), 0) << c.name;
    if (c.valid) {
      EXPECT_EQ(stream.CheckStream(idf), 3) << c.name;
    } else {
      const EVarnikError e = CatchVarnikError([&] { stream.CheckStream(idf); });
      EXPECT_EQ(e.GDError(), 1633) << c.name;
      EXPECT_EQ(e.Message(), "The object type is not Varnik-USRPAL.") << c.name;
    }
    EXPECT_EQ(stream.Position(), 0) << c.name;
  }
}

// ---- texts of older files ----

TEST_F(ClassStreamTest, IsCyrillicAnsiString) {
  struct Case {
    std::string raw;
    bool cyrillic;
  };
  // Without the "(RDC)" prefix, the bytes of 0xC0 and above must outnumber the others. The German
  // word has two against three and stays false, and the fifth case has three against two. The
  // literal of the German word is split because the "e" would otherwise count as another hex digit
  // of the escape.
  const std::vector<Case> cases = {
      {"", false},
      {"(RDC)", true},
      {"(RDC)plain latin text", true},
      {"\xCF\xF0\xE8", true},         // three bytes of 0xC0 and above
      {"\xCF\xF0xy", false},          // as many above as below
      {"\xCF\xF0\xE8xy", true},
      {"Gr\xFC\xDF" "e", false},      // German umlauts of code page 1252
      {"abc", false},
  };
  for (const Case& c : cases) EXPECT_EQ(TSReader::IsCyrillicAnsiString(c.raw), c.cyrillic) << c.raw;
}

TEST_F(ClassStreamTest, EightBitTextsByStringMode) {
  // "Grüße" in 1252 and "Привет" in 1251; in mode 0 the text has a 16-bit and the memo a
  // 32-bit length.
  const Bytes german = {0x47, 0x72, 0xFC, 0xDF, 0x65};
  const Bytes russian = {0xCF, 0xF0, 0xE8, 0xE2, 0xE5, 0xF2};
  struct Case {
    // Mode 0 reads the bytes as code page 1252 and mode 1 as 1251. Mode 2 picks one of them for
    // each text, with the outcome that IsCyrillicAnsiString gives for these bytes. Reading in the
    // wrong mode raises no error, it just yields other letters, as the second and fourth cases
    // show.
    std::uint8_t mode;
    Bytes raw;
    std::string expected;
  };
  const std::vector<Case> cases = {
      {0, german, "Grüße"},
      {0, russian, "Ïðèâåò"},
      {1, russian, "Привет"},
      {1, german, "GrьЯe"},
      {2, russian, "Привет"},  // detected per text
      {2, german, "Grüße"},
  };
  for (const Case& c : cases) {
    const auto n = static_cast<std::uint8_t>(c.raw.size());
    // A text with a 16-bit length, a memo with a 32-bit length and an empty text follow each
    // other. If a length were read with the wrong width, the values after it would no longer
    // match.
    TVarnikStream stream(Concat({{n, 0}, c.raw, {n, 0, 0, 0}, c.raw, {0, 0}}));
    TSReader reader(stream);
    // The mode has to be set before the first read, because it decides the width of the length as
    // well as the conversion.
    reader.StreamStringMode = c.mode;
    EXPECT_EQ(reader.ReadString(), c.expected) << int(c.mode);
    EXPECT_EQ(reader.ReadMemo(), c.expected) << int(c.mode);
    EXPECT_EQ(reader.ReadString(), "");
    EXPECT_EQ(reader.Remaining(), 0);
  }

  // The raw form keeps the bytes; ReadAnsiMemo has a 32-bit length.
  TVarnikStream raw(Concat({{6, 0}, russian, {6, 0, 0, 0}, russian}));
  TSReader rawReader(raw);
  EXPECT_EQ(rawReader.ReadAnsiString(), std::string(russian.begin(), russian.end()));
  EXPECT_EQ(rawReader.ReadAnsiMemo(), std::string(russian.begin(), russian.end()));
}

TEST_F(ClassStreamTest, StringModeBelongsToTheReader) {
  // The same bytes: one UTF-16 text for a reader in mode 3; for a reader in mode 0 an 8-bit
  // text of two zero bytes (ending at the first, so empty), then the 8-bit text "A" of length
  // 0x41 would not fit.
  const Bytes bytes = {0x02, 0x00, 0x00, 0x00, 0x41, 0x00};
  TVarnikStream first(bytes);
  TVarnikStream second(bytes);
  TSReader oldFormat(first);
  oldFormat.StreamStringMode = 0;
  TSReader current(second);
  EXPECT_EQ(current.ReadString(), "A");
  EXPECT_EQ(oldFormat.ReadString(), "");
  EXPECT_EQ(current.Remaining(), 0);
  // The old format took a 16-bit length of 2 and two bytes of text, so 2 of the 6 bytes are left.
  EXPECT_EQ(oldFormat.Remaining(), 2);
  // A new reader starts in mode 3 again, as the mode is not kept in the stream.
  EXPECT_EQ(TSReader(second).StreamStringMode, 3);
}

TEST_F(ClassStreamTest, FixedBlocksOfOlderFiles) {
  TVarnikStream stream;
  TSWriter writer(stream);
  // Writes one length byte and then a field of fixed size. The rest of the field is filled with
  // "x", which would appear in the result if a reader went beyond the stated length.
  const auto block = [&](std::uint8_t length, std::string_view text, int room) {
    writer.WriteByte(length);
    std::string padded(text);
    padded.resize(static_cast<std::size_t>(room), 'x');
    writer.WriteBuffer(padded.data(), padded.size());
  };
  block(4, "M\xFCll", 6);     // ReadString6
  block(99, "abcdefghijklmnop", 16);  // length above the room: the whole room
  block(0, "", 20);
  block(2, "ab", 40);
  // This field and the next have no length byte. The short one takes 4 bytes and its text ends at
  // the zero, so the "x" behind it is dropped. The long one takes 9 bytes and is used whole when
  // there is no zero in it.
  writer.WriteBuffer("AB\0x", 4);       // ReadShortDescriptor
  writer.WriteBuffer("Gr\xFC\xDF" "eabcd", 9);  // ReadDescriptor, no terminator
  // The first four terms are one length byte plus the room of 6, 16, 20 and 40 bytes. The last two
  // are the descriptors.
  const std::int64_t total = 7 + 17 + 21 + 41 + 4 + 9;
  ASSERT_EQ(stream.Size(), total);

  stream.SetPosition(0);
  TSReader reader(stream);
  EXPECT_EQ(reader.ReadString6(), "Müll");
  // The whole field is consumed, 1 + 6 bytes, although the text has just four characters.
  EXPECT_EQ(reader.Position(), 7);
  EXPECT_EQ(reader.ReadString16(), "abcdefghijklmnop");
  EXPECT_EQ(reader.ReadString20(), "");
  EXPECT_EQ(reader.ReadString40(), "ab");
  EXPECT_EQ(reader.ReadShortDescriptor(), "AB");
  EXPECT_EQ(reader.ReadDescriptor(), "Grüßeabcd");
  EXPECT_EQ(reader.Remaining(), 0);
}

TEST_F(ClassStreamTest, PointsRectanglesAndSmallIntegers) {
  TVarnikStream stream;
  TSWriter writer(stream);
  for (std::int16_t v : {-5, 7}) writer.WriteInt16(v);
  for (std::int16_t v : {1, -2, 30000, -32768}) writer.WriteInt16(v);
  for (std::int32_t v : {-100000, 2, 3, 400000}) writer.WriteInt32(v);
  writer.WriteInt16(-1);
  writer.WriteByte(0x41);
  stream.SetPosition(0);
  TSReader reader(stream);
  // Points and rectangles stored with 16-bit numbers are returned in the 32-bit types, and the
  // sign must survive the widening, as -5 and -32768 check.
  EXPECT_EQ(reader.Point16Read(), (TPoint32{-5, 7}));
  EXPECT_EQ(reader.Rect16Read(), (TRect32{1, -2, 30000, -32768}));
  EXPECT_EQ(reader.Rect32Read(), (TRect32{-100000, 2, 3, 400000}));
  EXPECT_EQ(reader.IntB16To32Read(), -1);
  EXPECT_EQ(reader.ReadAnsiChar(), U'A');
}

// Encodes x as a 6-byte real (mantissa rounded to 39 bits).
Bytes SixByteReal(double x) {
  // Zero needs its own branch: an exponent byte of 0 marks the value zero, and the formula below
  // can't produce a mantissa for it.
  if (x == 0) return Bytes(6, 0);
  int exponent = 0;
  const double mantissa = std::frexp(std::fabs(x), &exponent);  // [0.5, 1)
  // The leading 1 of the mantissa is implied, so only the part behind it is stored, scaled by 2 to
  // the power of 39. For 2.5, frexp gives 0.625 and exponent 2, which leaves a fraction of 0.25.
  // The first byte becomes 2 - 1 + 129 = 0x82 and the last one 0x20.
  const auto fraction = static_cast<std::uint64_t>(std::llround((mantissa * 2 - 1) * 549755813888.0));
  Bytes bytes(6);
  bytes[0] = static_cast<std::uint8_t>(exponent - 1 + 129);
  for (int i = 1; i <= 5; ++i) bytes[i] = static_cast<std::uint8_t>(fraction >> (8 * (i - 1)));
  // The fraction fills 39 bits, which leaves the top bit of the last byte free for the sign. With
  // it, 0x20 becomes 0xA0, the byte in the -2.5 case of the next test.
  if (x < 0) bytes[5] |= 0x80;
  return bytes;
}

TEST_F(ClassStreamTest, ReadRealRoundsToEightDecimals) {
  struct Case {
    Bytes bytes;
    double expected;
  };
  // The result is rounded to 8 decimals or to 11 significant digits, whichever is coarser.
  // 1234.56789012 has four digits before the point and keeps seven behind it, and 123456789.123456
  // keeps two. 12.345678906 would fit into 11 digits but is limited by the 8 decimals.
  const std::vector<Case> cases = {
      {{0x81, 0, 0, 0, 0, 0}, 1.0},
      {{0x80, 0, 0, 0, 0, 0}, 0.5},
      {{0x82, 0, 0, 0, 0, 0xA0}, -2.5},
      {{0x00, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}, 0.0},  // exponent 0 is zero, whatever follows
      {SixByteReal(0.1), 0.1},                       // 0.10000000000002 in 48 bits
      {SixByteReal(-1234.56789012), -1234.5678901},  // 11 significant digits
      {SixByteReal(12.345678906), 12.34567891},      // 8 decimals
      {SixByteReal(123456789.123456), 123456789.12},
      {SixByteReal(0.000000004), 0.0},
      {SixByteReal(0.000000006), 0.00000001},
      {SixByteReal(1e15), 1e15},
  };
  for (const Case& c : cases) {
    TVarnikStream stream(c.bytes);
    TSReader reader(stream);
    // The comparison is exact, without a tolerance. The rounding must therefore give the very
    // double that the decimal literal stands for.
    EXPECT_EQ(reader.ReadReal(), c.expected);
    EXPECT_EQ(reader.Remaining(), 0);
  }
}

// ---- string collections ----

Bytes CollectionBytes(std::uint16_t marker, std::initializer_list<std::string_view> texts,
                      bool trailingByte) {
  TVarnikStream stream;
  TSWriter writer(stream);
  // Marker 69 belongs to the sorted form, which has one more byte behind its texts, and 70 to the
  // unsorted form without it. The caller has to pass the matching flag.
  writer.WriteWord16(marker);
  writer.WriteInt32(static_cast<std::int32_t>(texts.size()));
  for (std::string_view text : texts) writer.WriteString(text);
  if (trailingByte) writer.WriteByte(0);
  return stream.Bytes();
}

TEST_F(ClassStreamTest, StringCollections) {
  // Five texts are stored and four come back, because the second "b" is dropped. The order is
  // case-sensitive by code, so "B" stands before "a" and "Äpfel" comes last. The 0x77 behind the
  // collection shows where reading stopped.
  TVarnikStream sorted(Concat({CollectionBytes(69, {"b", "a", "b", "B", "Äpfel"}, true), {0x77}}));
  TSReader sortedReader(sorted);
  const TStringList list = sortedReader.ReadStrColl();
  EXPECT_EQ(list.Lines(), (std::vector<std::string>{"B", "a", "b", "Äpfel"}));
  EXPECT_TRUE(list.Sorted());
  EXPECT_TRUE(list.CaseSensitive());
  EXPECT_EQ(sortedReader.ReadByte(), 0x77);  // the trailing byte was consumed

  TVarnikStream plain(Concat({CollectionBytes(70, {"b", "a", "b"}, false), {0x77}}));
  TSReader plainReader(plain);
  // The unsorted form keeps the stored order and the duplicate.
  const TStringList plainList = plainReader.ReadUSStrColl();
  EXPECT_EQ(plainList.Lines(), (std::vector<std::string>{"b", "a", "b"}));
  EXPECT_FALSE(plainList.Sorted());
  EXPECT_EQ(plainReader.ReadByte(), 0x77);

  struct WrongMarker {
    std::uint16_t marker;
    bool sorted;
    std::string message;
  };
  // Each of the two methods accepts just its own marker. The number found in the stream appears in
  // the message as if it were a class ID.
  for (const WrongMarker& c : std::vector<WrongMarker>{{70, true, "Class 70 not found."},
                                                       {69, false, "Class 69 not found."},
                                                       {0, true, "Class 0 not found."}}) {
    TVarnikStream stream(CollectionBytes(c.marker, {"a"}, true));
    TSReader reader(stream);
    const EVarnikError e = CatchVarnikError([&] {
      if (c.sorted) reader.ReadStrColl();
      else reader.ReadUSStrColl();
    });
    EXPECT_EQ(e.GDError(), 3208);
    EXPECT_EQ(e.Message(), c.message);
  }
}

// ---- legacy stream objects ----

class TestStreamObject : public TSObject {
 public:
  std::int32_t Value = 0;
  std::string Name;
  // Counts the living instances through constructor and destructor. LegacyObjectErrors uses it to
  // see that an object whose Load failed has been freed.
  static int Alive;
  TestStreamObject() { ++Alive; }
  ~TestStreamObject() override { --Alive; }
  // The class ID has already been read when Load is called. The fields must be read in the order
  // in which the test writes them.
  void Load(TSReader& reader) override {
    Value = reader.ReadInt32();
    Name = reader.ReadString();
  }
};
int TestStreamObject::Alive = 0;

constexpr std::int16_t kTestStreamClassID = 7001;

void RegisterTestStreamClassOnce() {
  // Several tests call this, in whatever order they run, and a second registration of the same ID
  // is refused with error 3209. Looking first makes repeated calls harmless.
  if (!FindStreamClass(kTestStreamClassID))
    RegisterStreamClass(TSObjectClass{"TTestStreamObject",
                                      [] { return std::unique_ptr<TSObject>(new TestStreamObject); }},
                        kTestStreamClassID);
}

TEST_F(ClassStreamTest, LegacyObjectsAreReadByClassID) {
  RegisterTestStreamClassOnce();
  TVarnikStream stream;
  TSWriter writer(stream);
  writer.WriteWord16(kTestStreamClassID);
  writer.WriteInt32(42);
  writer.WriteString("Wärme");
  writer.WriteWord16(0);
  writer.WriteByte(9);

  stream.SetPosition(0);
  std::unique_ptr<TSObject> object = stream.Get();
  auto* loaded = dynamic_cast<TestStreamObject*>(object.get());
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Value, 42);
  EXPECT_EQ(loaded->Name, "Wärme");
  // The sum is the class ID (2), the integer (4), the length of the text (4) and five UTF-16 units
  // (10).
  EXPECT_EQ(stream.Position(), 2 + 4 + 4 + 10);
  // Class ID 0 gives null and consumes exactly two bytes.
  EXPECT_EQ(stream.Get(), nullptr);
  EXPECT_EQ(stream.Position(), 2 + 4 + 4 + 10 + 2);
}

TEST_F(ClassStreamTest, LegacyObjectErrors) {
  RegisterTestStreamClassOnce();
  // Unknown class ID.
  TVarnikStream unknown(Bytes{0x39, 0x05});
  // The bytes 39 05 are 0x0539, which is 1337.
  EVarnikError e = CatchVarnikError([&] { unknown.Get(); });
  EXPECT_EQ(e.GDError(), 3208);
  EXPECT_EQ(e.Message(), "Class 1337 not found.");
  // GetStreamClass raises an error for an unknown ID, whereas FindStreamClass returns null. The
  // IDs are signed, so the message shows -2.
  EXPECT_EQ(CatchVarnikError([] { GetStreamClass(-2); }).Message(), "Class -2 not found.");

  // A Load that fails: the object is freed and the error gains the bad-block line.
  TVarnikStream truncated(Bytes{0x59, 0x1B, 0x01, 0x00});
  // The truncated stream holds the class ID 7001 (0x1B59) and two more bytes. The object is thus
  // created first, and its Load then fails on the four-byte integer.
  const int aliveBefore = TestStreamObject::Alive;
  e = CatchVarnikError([&] { truncated.Get(); });
  EXPECT_EQ(TestStreamObject::Alive, aliveBefore);
  EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
  EXPECT_NE(e.Errors().IndexOf("The file has an internal error (bad block)."), -1);

  // The same ID twice: refused with the class name, the first entry stays.
  const TSObjectClass* first = FindStreamClass(kTestStreamClassID);
  e = CatchVarnikError([] {
    // The entry is refused before its factory matters, so a null one is enough here.
    RegisterStreamClass(TSObjectClass{"TOtherStreamObject", nullptr}, kTestStreamClassID);
  });
  EXPECT_EQ(e.GDError(), 3209);
  EXPECT_EQ(e.Message(), "A class named TOtherStreamObject already exists.");
  // The same address as before: the refused registration has neither replaced nor moved the first
  // entry.
  EXPECT_EQ(FindStreamClass(kTestStreamClassID), first);
  EXPECT_EQ(first->Name, "TTestStreamObject");
}

// ---- truncated and corrupt input ----

// A small valid stream with a header, an object record with every kind of value, and the
// reader that consumes it completely.
Bytes SmallValidStream() {
  TVarnikStream stream;
  TSWriter writer(stream);
  writer.WriteInt16(1616);
  writer.WriteSTM_ID("Varnik-USRPAL");
  writer.WriteByte(3);
  writer.WriteByte(0);
  writer.WriteByte(1);
  writer.WriteByte(0);
  writer.WriteWord16(286);
  // The record announces four items, and four follow: a text, a double, a data block and a 64-bit
  // number. The collection written after them stands behind the record and is not counted.
  writer.WriteWord32(4);
  writer.WriteByte(2);
  writer.WriteByte(1);
  writer.WriteString("Rot");
  writer.WriteByte(8);
  writer.WriteByte(2);
  writer.WriteDouble(2.5);
  TVarnikStream data(Bytes{9, 8, 7});
  writer.WriteByte(10);
  writer.WriteByte(3);
  writer.WriteStreamData(&data);
  writer.WriteByte(14);
  writer.WriteByte(4);
  writer.WriteUInt64(77);
  const Bytes collection = CollectionBytes(69, {"x", "yz"}, true);
  writer.WriteBuffer(collection.data(), collection.size());
  return stream.Bytes();
}

// Reads exactly what SmallValidStream writes, in the same order, so both have to be changed
// together. The expectations also hold for a truncated stream up to the point where the data ends
// and the reader raises its error.
void ReadSmallStream(TSReader& reader) {
  EXPECT_EQ(reader.ReadInt16(), 1616);
  const std::uint16_t n = reader.ReadWord16();
  reader.Skip(n);
  reader.ReadByte();
  reader.ReadByte();
  EXPECT_EQ(reader.ReadByte(), 1);
  reader.ReadByte();
  EXPECT_EQ(reader.ReadWord16(), 286);
  EXPECT_EQ(reader.ReadWord32(), 4u);
  reader.ReadByte();
  reader.ReadByte();
  EXPECT_EQ(reader.ReadString(), "Rot");
  reader.ReadByte();
  reader.ReadByte();
  EXPECT_EQ(reader.ReadDouble(), 2.5);
  reader.ReadByte();
  reader.ReadByte();
  EXPECT_NE(reader.ReadStreamData(), nullptr);
  reader.ReadByte();
  reader.ReadByte();
  EXPECT_EQ(reader.ReadUInt64(), 77u);
  EXPECT_EQ(reader.ReadStrColl().Count(), 2);
}

TEST_F(ClassStreamTest, EveryTruncationRaisesReadError) {
  const Bytes full = SmallValidStream();
  {
    // The full stream must be consumed to the last byte. This is what allows the loop below to
    // expect an error for each shorter length, including the one that lacks just the trailing byte
    // of the collection.
    TVarnikStream stream(full);
    TSReader reader(stream);
    ReadSmallStream(reader);
    EXPECT_EQ(reader.Remaining(), 0);
  }
  for (std::size_t length = 0; length < full.size(); ++length) {
    TVarnikStream stream(Bytes(full.begin(), full.begin() + static_cast<std::ptrdiff_t>(length)));
    // The optional second argument names the source, and the read errors must mention it so that a
    // user can tell which file is damaged.
    TSReader reader(stream, "palette.vpl");
    try {
      ReadSmallStream(reader);
      ADD_FAILURE() << "no error at length " << length;
    } catch (const EReadError& e) {
      EXPECT_NE(std::string(e.what()).find("palette.vpl"), std::string::npos) << e.what();
    }
  }
}

TEST_F(ClassStreamTest, CorruptCountsRaiseInsteadOfAllocating) {
  struct Case {
    const char* name;
    Bytes bytes;
    std::function<void(TSReader&)> read;
  };
  // The count 0x7FFFFFFF announces more than two billion bytes or texts where a few bytes exist.
  // It must be compared with the remaining data before memory is reserved for it. The collection
  // has room for a single empty text.
  const std::vector<Case> cases = {
      {"text", {0xFF, 0xFF, 0xFF, 0x7F, 0x41, 0x00}, [](TSReader& r) { r.ReadString(); }},
      {"8-bit memo", {0xFF, 0xFF, 0xFF, 0xFF, 0x41}, [](TSReader& r) {
         // In the 8-bit mode a memo length of 0xFFFFFFFF is an error, whereas a negative count in
         // the default mode reads as an empty text.
         r.StreamStringMode = 0;
         r.ReadMemo();
       }},
      {"stream data", {0xFF, 0xFF, 0xFF, 0x7F, 1}, [](TSReader& r) { r.ReadStreamData(); }},
      {"collection", {69, 0, 0xFF, 0xFF, 0xFF, 0x7F, 0, 0, 0, 0}, [](TSReader& r) { r.ReadStrColl(); }},
      {"skip", {1, 2}, [](TSReader& r) { r.Skip(3); }},
      {"negative skip", {1, 2}, [](TSReader& r) { r.Skip(-1); }},
  };
  for (const Case& c : cases) {
    TVarnikStream stream(c.bytes);
    TSReader reader(stream);
    EXPECT_THROW(c.read(reader), EReadError) << c.name;
  }
}

TEST_F(ClassStreamTest, ReaderLeavesPositionBehindLastConsumedByte) {
  TVarnikStream stream(Bytes{0, 1, 2, 3, 4, 5, 6, 7});
  stream.SetPosition(2);
  {
    // The reader starts at the stream's position, 2, and not at its beginning. The inner scope
    // ends the reader's life before the position of the stream is compared.
    TSReader reader(stream);
    EXPECT_EQ(reader.ReadWord16(), 0x0302);
    EXPECT_EQ(reader.Remaining(), 4);
  }
  EXPECT_EQ(stream.Position(), 4);
  {
    TSReader reader(stream);
    // Four bytes are left and eight are needed. The error must come before a part of them is
    // taken.
    EXPECT_THROW(reader.ReadUInt64(), EReadError);
  }
  EXPECT_EQ(stream.Position(), 4);  // a failed read consumes nothing
}

// ---- the memory stream ----

TEST_F(ClassStreamTest, MemoryStreamOperations) {
  TVarnikStream stream(Bytes{1, 2, 3});
  std::uint8_t buffer[8] = {};
  stream.SetPosition(1);
  // Read delivers what is there and returns the number, 2 of the 8 requested and then 0 at the
  // end. ReadBuffer raises an error instead when it can't deliver the full amount.
  EXPECT_EQ(stream.Read(buffer, 8), 2);
  EXPECT_EQ(buffer[0], 2);
  EXPECT_EQ(stream.Read(buffer, 8), 0);
  stream.SetPosition(2);
  EXPECT_THROW(stream.ReadBuffer(buffer, 2), EReadError);

  // Setting a position behind the end is allowed. The write at 5 then extends the three bytes to
  // six, with zeros at 3 and 4.
  stream.SetPosition(5);
  const std::uint8_t nine = 9;
  stream.Write(&nine, 1);  // a gap behind the end is filled with zeros
  EXPECT_EQ(stream.Bytes(), (Bytes{1, 2, 3, 0, 0, 9}));
  // Shrinking also pulls the position back from 6 to the new end.
  stream.SetSize(2);
  EXPECT_EQ(stream.Bytes(), (Bytes{1, 2}));
  EXPECT_EQ(stream.Position(), 2);

  TVarnikStream copy;
  // The whole content is copied although the source stands at its end, and the copy starts at
  // position 0.
  copy.CopyFrom(stream);
  EXPECT_EQ(copy.Bytes(), stream.Bytes());
  EXPECT_EQ(copy.Position(), 0);
  copy.Clear();
  EXPECT_EQ(copy.Size(), 0);
}

TEST_F(ClassStreamTest, SingleAnsiAndUtf8Strings) {
  TVarnikStream stream;
  // No length is written, so the text occupies the entire stream: seven characters give seven
  // bytes. The euro sign is 0x80 in code page 1252.
  stream.WriteSingleAnsiString("Grüße €");
  EXPECT_EQ(stream.Bytes(), (Bytes{0x47, 0x72, 0xFC, 0xDF, 0x65, 0x20, 0x80}));
  stream.SetPosition(0);
  EXPECT_EQ(stream.ReadSingleAnsiString(), "Grüße €");

  TVarnikStream lossy;
  lossy.WriteSingleAnsiString("Ω");  // not in code page 1252
  // The loss happens when writing, where a character without a place in the code page becomes a
  // question mark. It can't be recovered by reading.
  lossy.SetPosition(0);
  EXPECT_EQ(lossy.ReadSingleAnsiString(), "?");

  TVarnikStream utf8(AsciiBytes("Größe"));
  utf8.SetPosition(0);
  EXPECT_EQ(utf8.ReadSingleUTF8String(), "Größe");
}

TEST_F(ClassStreamTest, FilesRoundTrip) {
  const TTempFolder temp("classstream_test");
  const std::filesystem::path& folder = temp.Path();
  // The umlaut in the name checks that file names beyond ASCII work for saving and loading.
  const std::string fileName = (folder / "Übersicht.bin").string();
  TVarnikStream stream(SmallValidStream());
  stream.SaveToFile(fileName);
  TVarnikStream loaded;
  loaded.LoadFromFile(fileName);
  EXPECT_EQ(loaded.Bytes(), stream.Bytes());
  EXPECT_EQ(loaded.Position(), 0);
  // Saving again replaces the file and leaves no temporary file behind.
  TVarnikStream(Bytes{1}).SaveToFile(fileName);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder),
                          std::filesystem::directory_iterator()),
            1);

  const std::string missing = (folder / "missing.bin").string();
  try {
    loaded.LoadFromFile(missing);
    ADD_FAILURE() << "no error";
  } catch (const std::system_error& e) {
    // The message must contain the path, so that the user learns which file was not found.
    EXPECT_NE(std::string(e.what()).find(missing), std::string::npos);
  }
  // Saving does not create missing folders, it raises an error.
  EXPECT_THROW(stream.SaveToFile((folder / "no" / "such" / "folder.bin").string()),
               std::system_error);
}

// Stored names may use any letter case: loading finds the file exactly where FileExists does.
TEST_F(ClassStreamTest, FilesLoadWhateverTheLetterCase) {
  const TTempFolder temp("classstream_case");
  std::filesystem::create_directory(temp.Path() / "Data");
  const TVarnikStream stream(SmallValidStream());
  stream.SaveToFile((temp.Path() / "Data" / "SOIL.VSD").string());
  // Folder and file name vary independently. On a file system that distinguishes letter case, the
  // last three spellings are found only by a search that ignores it.
  for (const char* stored : {"Data/SOIL.VSD", "Data/soil.vsd", "data/Soil.Vsd", "DATA/soil.VSD"}) {
    SCOPED_TRACE(stored);
    const std::string fileName = (temp.Path() / stored).string();
    EXPECT_TRUE(FileExists(fileName));
    TVarnikStream loaded;
    loaded.LoadFromFile(fileName);
    EXPECT_EQ(loaded.Bytes(), stream.Bytes());
  }
}

// ---- stream identifiers ----

TEST_F(ClassStreamTest, StreamIdentifierTable) {
  // Adding or removing an identifier means changing this number too.
  EXPECT_EQ(StreamIdentifiers().size(), 66u);
  struct Case {
    const char* id;
    std::uint8_t hi, lo;
    std::int16_t oldClassID;
    // This is the high number plus a tenth of the low one, not the version read as a decimal: 2.3
    // gives 2.3, but 0.18 gives 0 + 18 / 10 = 1.8.
    double hiAsReal;
  };
  const std::vector<Case> cases = {
      {"Varnik20-LOCOBJ", 1, 1, 2000, 1.1},
      {"Varnik-USRPAL", 3, 0, 1616, 3.0},
      {"Varnik20-INVDEF", 2, 3, 2104, 2.3},
      {"Varnik20-CADGRF", 0, 18, 3000, 1.8},
      {"Varnik20-IXFLTS", 0, 1, 0, 0.1},
      {"Varnik Plugin Container Config", 1, 0, 0, 1.0},
      {"Varnik30-Selection", 1, 0, 0, 1.0},
  };
  for (const Case& c : cases) {
    const TSTMIdf* idf = FindStreamIdentifier(c.id);
    ASSERT_NE(idf, nullptr) << c.id;
    EXPECT_EQ(idf->STM_SVHi, c.hi) << c.id;
    EXPECT_EQ(idf->STM_SVLo, c.lo) << c.id;
    EXPECT_EQ(idf->STM_LVHi, c.hi) << c.id;
    EXPECT_EQ(idf->STM_LVLo, c.lo) << c.id;
    // Identifiers without an old class ID give 0, and so does an unknown one, as the last check
    // shows.
    EXPECT_EQ(OldStreamClassIDOf(c.id), c.oldClassID) << c.id;
    EXPECT_DOUBLE_EQ(idf->HiAsReal(), c.hiAsReal) << c.id;
  }
  EXPECT_EQ(FindStreamIdentifier("varnik-usrpal"), nullptr);
  EXPECT_EQ(OldStreamClassIDOf("Unknown"), 0);
}

TEST_F(ClassStreamTest, ResetStreamVersionBytesResetsTheReader) {
  // The stream can stay empty, since the reset changes the version fields of the reader and reads
  // nothing.
  TVarnikStream stream;
  TSReader reader(stream);
  // 0.5 differs from both versions used below, so the checks can't pass on leftover values. The
  // second reset then has to replace 0.18 by 3.0.
  reader.LoadVersionHi = 0;
  reader.LoadVersionLo = 5;
  ResetStreamVersionBytes(reader, *FindStreamIdentifier("Varnik20-LAYLST"));
  EXPECT_EQ(reader.LoadVersionHi, 0);
  EXPECT_EQ(reader.LoadVersionLo, 18);
  const TSTMIdf palette = *FindStreamIdentifier("Varnik-USRPAL");
  ResetStreamVersionBytes(reader, palette);
  EXPECT_EQ(reader.LoadVersionHi, 3);
  EXPECT_EQ(reader.LoadVersionLo, 0);
}

}  // namespace
