// The sign library: a ".SGN" file assembled byte by byte, the ASCII sign table and its errors,
// look-ups by number and name, colour tables, the older sign table, and the load errors.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/model/LegacyStream.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "graphics/signs/LegacySigns.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/tests/SignClassesTestSupport.h"

namespace varnik {
namespace {

// Checks the sign library by building one in memory or from a file and comparing what it reports
// with known values. Libraries come from hand-assembled bytes, from ASCII tables passed to
// CreateFromASCII, from AddSign calls or from an older table that is converted. Where a whole
// library has to match, it is saved to a stream and the bytes are compared, so a difference in a
// stored field shows even without a getter check for it. Expected error texts are built from the
// same message resources the library uses.
class SignLibraryTest : public TCoreClassesTest {
 protected:
  // The error tests build their expected texts with GetResourceTextFmt, so the messages have to be
  // loaded before a test body runs.
  SignLibraryTest() : TCoreClassesTest(&ProvideStyleAndSignClasses) { LoadDataFileMessagesOnce(gstr_english); }

  // GoogleTest constructs the fixture anew for each test, so this member is created again each
  // time and tests do not share it.
  TTempFolder FFolder{"signlib"};
};

// Gives the saved form of an object in memory, so two objects can be compared as a whole without
// writing a file.
std::vector<std::uint8_t> SavedBytes(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// Writes the value low byte first: 40000 is 0x9C40 and goes out as 0x40, then 0x9C. The order is
// fixed here by hand and does not depend on the machine's byte order.
void Word16(TRecordWriter& writer, std::uint8_t ident, std::uint16_t value) {
  writer.Head(6, ident).Raw(value & 0xFF).Raw(value >> 8);
}

// The header is spelled out here instead of being taken from kSignLibStreamID, so the byte
// comparison also notices a change of that constant. The identifier is written without a
// terminating zero.
void SignHeader(TRecordWriter& writer) {
  for (std::uint8_t byte : {0x47, 0x06, 0x0F, 0x00}) writer.Raw(byte);
  for (char c : std::string_view("Varnik20-SGNLIB")) writer.Raw(static_cast<std::uint8_t>(c));
  writer.Raw(2).Raw(2);
}

// One sign, 40000 "Line", one line (-11, 0)-(11, 0) in the first empty list.
std::vector<std::uint8_t> OneSignLibraryBytes() {
  // The last argument of Object is the number of entries directly beneath it and has to match what
  // follows. The sign announces 10 and is followed by idents 1 to 10, with objects 8, 9 and 10
  // bringing their own nested entries. Adding or removing an entry means changing the count of its
  // parent.
  TRecordWriter w;
  SignHeader(w);
  w.Object(0, 976, 3).Text(1, "VARNDEF").Text(2, "Test signs").Object(3, 975, 1);
  w.Object(0, 973, 10);
  Word16(w, 1, 40000);
  w.Text(2, "Line").Byte(3, Sgn12a);
  Word16(w, 4, 100);
  Word16(w, 5, 80);
  w.Int32(6, 0x00FFFF).Int32(7, 0);
  // The stored extent ends at y = 1 although the line runs along y = 0: a flat line gets an extent
  // one unit high. The ASCII case with the same line expects the same rectangle.
  w.Object(8, 974, 4).Int32(1, -11).Int32(2, 0).Int32(3, 11).Int32(4, 1);
  w.Object(9, 972, 3);
  for (int list = 0; list < 3; ++list) w.Object(0, 948, 0);
  // Ident 9 above holds three empty lists. The line goes into the first list of ident 10, which
  // the test reads back with GetCommands(0, false).
  w.Object(10, 972, 3).Object(0, 948, 1);
  w.Object(0, 947, 2).Byte(1, SymLine).Object(2, 785, 2);
  w.Object(0, 784, 2).Int32(1, -11).Int32(2, 0);
  w.Object(0, 784, 2).Int32(1, 11).Int32(2, 0);
  w.Object(0, 948, 0).Object(0, 948, 0);
  return w.Result();
}

// Works in both directions: the getters prove that the bytes are understood, and the final save
// proves that nothing is lost, added or reordered on the way through the object.
TEST_F(SignLibraryTest, AssembledFileLoadsItsItemsAndSavesTheSameBytes) {
  const std::vector<std::uint8_t> bytes = OneSignLibraryBytes();
  PutFileBytes(FFolder.PathOf("ONE.SGN"), bytes);
  auto library = LoadSignLibFromFile(FFolder.PathOf("ONE.SGN"), "one");
  // The descriptor is the name given to the load call, not the "VARNDEF" stored in the file; the
  // display name does come from the file.
  EXPECT_EQ(library->Descriptor(), "one");
  EXPECT_EQ(library->DisplayName(), "Test signs");
  ASSERT_EQ(library->SignCount(), 1);
  const TGClass_BasicSign& sign = *library->Sign(0);
  EXPECT_EQ(sign.SignNumber(), 40000);
  EXPECT_EQ(sign.SignName(), "Line");
  EXPECT_EQ(sign.SignType(), Sgn12a);
  EXPECT_EQ(sign.SignHWide(), 100);
  EXPECT_EQ(sign.SignVWide(), 80);
  EXPECT_EQ(sign.BKColor(), 0x00FFFF);
  EXPECT_EQ(sign.DrawExt()->Rect(), (TRect32{-11, 0, 11, 1}));
  const TGClass_BasicDrawCommand* line = sign.GetCommands(0, false)->Command(0);
  ASSERT_NE(line, nullptr);
  EXPECT_EQ(line->CommandType(), SymLine);
  EXPECT_EQ((std::vector<std::int32_t>{line->X1(), line->Y1(), line->X2(), line->Y2()}),
            (std::vector<std::int32_t>{-11, 0, 11, 0}));
  // Passes when the sign reports no commands or when its first fill list is empty, since the only
  // line belongs to the other set.
  EXPECT_FALSE(sign.HasCommands() && sign.GetCommands(0, true)->Count() > 0);
  EXPECT_EQ(library->GetSignByNumber(40000), &sign);

  // Loading replaced the stored descriptor by "one", so it has to be put back before the bytes can
  // match.
  library->SetDescriptor("VARNDEF");
  EXPECT_EQ(SavedBytes(*library), bytes);
}

TEST_F(SignLibraryTest, StoredLibraryLoadsAsStored) {
  // A type outside the enumeration, a command missing its points, a cell of 0 and a repeated
  // number: loaded, looked up and saved again without change.
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  // Both signs get number 5, which CreateFromASCII would reject with error 1616; building them
  // through AddSign gets past that check.
  for (std::uint16_t number : {5, 5}) {
    TGClass_BasicSign* sign = library->Signs()->AddSign();
    sign->SetSignNumber(number);
    // Writes the raw type byte. The value 200 reads back as SgnInvalid through SignType(), yet the
    // byte itself survives the next save.
    sign->SetPVByte(TGClass_BasicSign::SignTypeIdent, 200);
    sign->SetSignHWide(0);
    sign->SetSignVWide(0);
    // The arc gets a single point, so the coordinates of its missing points, such as X4(), read as
    // 0.
    sign->GetCommands(2, true)->AddCommand(SymArc)->Points()->AddPoint(1, 1);
  }
  const std::vector<std::uint8_t> stored = SavedBytes(*library);
  auto loaded = TG_Varnik::CreateRoot<TGClass_SignLib>();
  TVarnikStream in(stored);
  loaded->LoadVarnikClassFromStream(in);
  EXPECT_EQ(SavedBytes(*loaded), stored);
  EXPECT_EQ(loaded->Sign(0)->SignType(), SgnInvalid);
  EXPECT_EQ(loaded->Sign(0)->GetCommands(2, true)->Command(0)->X4(), 0);
  EXPECT_EQ(loaded->GetSignByNumber(5), loaded->Sign(0));
  // There is one colour entry per sign, but both signs have the same colour, so the unique table
  // holds a single entry.
  EXPECT_EQ(loaded->Colors()->Count(), 2);
  EXPECT_EQ(loaded->UniqueColors()->Count(), 1);
}

// One table with its expected outcome. Rows that expect an error leave Check null, as only the
// error and the line number are compared for them.
struct TAsciiCase {
  const char* Name;
  std::vector<std::string> Lines;
  // Added to the sign number, whether that is given in the header or taken from the count; a null
  // sign is exempt. The sum is kept in 16 bits: 65535 with an offset of 2 makes 65537 and ends up
  // as 1.
  std::int32_t Off;
  std::uint16_t Error;  // 0: read without error
  // The 1-based line handed back through the last argument. After a successful read it is the
  // number of lines in the table. After an error it is the line that failed, but a sign rejected
  // on closing, for want of commands or for exceeding its cell, gives the line of its header.
  std::int32_t ActZeile;
  std::function<void(const TGClass_SignLib&)> Check;
};

// Each row is read into a new library, so neither signs nor an error carry over from one row to
// the next.
TEST_F(SignLibraryTest, AsciiTableCases) {
  const TAsciiCase cases[] = {
      {"comments and empty lines only",
       {"; signs", "", ";[A] [TYP1A]"},
       0,
       0,
       3,
       [](const TGClass_SignLib& l) { EXPECT_EQ(l.SignCount(), 0); }},
      {"third header numbered by the count plus Off",
       {"[A] [TYP1A]", "Line=0,0,1,1", "[B] [TYP1A]", "Line=0,0,1,1", "[ Sand ] [TYP1A]", "Line=0,0,1,1"},
       100,
       0,
       6,
       [](const TGClass_SignLib& l) {
         // A header without a number takes its 1-based position, here 3, plus the offset of 100.
         EXPECT_EQ(l.GetSignNumberByIndex(2), 103);
         // The blanks inside the brackets around the name are dropped.
         EXPECT_EQ(l.GetSignNameByIndex(2), "Sand");
         EXPECT_EQ(l.DisplayName(), "VARNIK-SGNTAB");
       }},
      {"null sign takes no offset and is named by the count",
       {"[A] [TYP1A]", "Line=0,0,1,1", "[#7] [TYPNULL]"},
       100,
       0,
       3,
       [](const TGClass_SignLib& l) {
         // The number stays 7 despite the offset of 100.
         EXPECT_EQ(l.GetSignNumberByIndex(1), 7);
         // Nothing stands before the "#", so the name is the 1-based position of the sign as text.
         EXPECT_EQ(l.GetSignNameByIndex(1), "2");
       }},
      {"all header parts",
       {"[Gravel#12] [typ2] [00FFFF] [120,80] [0000FF]", "Line=0,0,1,1"},
       5,
       0,
       2,
       [](const TGClass_SignLib& l) {
         const TGClass_BasicSign& s = *l.Sign(0);
         // 12 from the header plus the offset of 5.
         EXPECT_EQ(s.SignNumber(), 17);
         // The keyword was written "typ2", so type keywords are matched without regard to case.
         EXPECT_EQ(s.SignType(), Sgn4);
         EXPECT_EQ(s.BKColor(), 0x00FFFF);
         EXPECT_EQ(s.SignHWide(), 120);
         EXPECT_EQ(s.SignVWide(), 80);
         EXPECT_EQ(s.SYColor(), 0x0000FF);
       }},
      {"lower-case colour and an empty cell side",
       {"[G#1] [TYP1A] [00ff00] [,40] [$]", "Line=0,0,1,1"},
       0,
       0,
       2,
       [](const TGClass_SignLib& l) {
         EXPECT_EQ(l.Sign(0)->BKColor(), 0x00FF00);
         // The side before the comma is empty and comes out as 100, while the 40 after it is taken
         // as the other side.
         EXPECT_EQ(l.Sign(0)->SignHWide(), 100);
         EXPECT_EQ(l.Sign(0)->SignVWide(), 40);
         // A "$" without digits reads as colour 0 and is not an error.
         EXPECT_EQ(l.Sign(0)->SYColor(), 0);
       }},
      {"numbers wrap at 65536",
       {"[A#65535] [TYP1A]", "Line=0,0,1,1"},
       2,
       0,
       2,
       [](const TGClass_SignLib& l) { EXPECT_EQ(l.GetSignNumberByIndex(0), 1); }},
      {"cell narrower than 10", {"[X#1] [TYP1A] [FFFFFF] [5,100]"}, 0, 1619, 1, nullptr},
      {"cell wider than 500", {"[X#1] [TYP1A] [FFFFFF] [100,501]"}, 0, 1619, 1, nullptr},
      {"unknown type keyword", {"[X#1] [TYP9]"}, 0, 1619, 1, nullptr},
      {"missing type keyword", {"[X#1]"}, 0, 1619, 1, nullptr},
      {"line at the edge of the range",
       {"[A] [TYP1A]", "Line=-11,0,11,0"},
       0,
       0,
       2,
       [](const TGClass_SignLib& l) {
         // 11 is still inside the range for this type; the next row goes to 12 and fails with
         // error 1618.
         EXPECT_EQ(l.Sign(0)->DrawExt()->Rect(), (TRect32{-11, 0, 11, 1}));
       }},
      {"line beyond the range", {"[A] [TYP1A]", "Line=-12,0,12,0"}, 0, 1618, 2, nullptr},
      {"blank before the equals sign", {"[A] [TYP1A]", "Line =-11,0,11,0"}, 0, 1621, 2, nullptr},
      {"too few parameters", {"[A] [TYP1A]", "Circle=1,2"}, 0, 1620, 2, nullptr},
      {"circle outside the cell", {"[A] [TYP3A]", "Circle=50,50,60"}, 0, 1621, 2, nullptr},
      {"second list of a one-list type", {"[A] [TYP1A]", "Symbol2:"}, 0, 1619, 2, nullptr},
      {"second list of a two-list type",
       {"[A] [TYP1B]", "symbol2:", "FullRectangle=1,1,2,2"},
       0,
       0,
       3,
       [](const TGClass_SignLib& l) { EXPECT_EQ(l.Sign(0)->GetCommands(1, true)->Count(), 1); }},
      {"null sign takes no definition", {"[N] [TYPNULL]", "Line=0,0,1,1"}, 0, 1619, 2, nullptr},
      {"odd last polyline parameter",
       {"[A] [TYP1A]", "PolyLine=0,0,5,5,9"},
       0,
       0,
       2,
       [](const TGClass_SignLib& l) {
         // The five parameters give the points (0,0) and (5,5); the 9 has no partner and is
         // dropped without an error.
         const TGClass_BasicDrawCommand& c = *l.Sign(0)->GetCommands(0, false)->Command(0);
         EXPECT_EQ(c.PointCount(), 2);
         EXPECT_EQ((std::vector<std::int32_t>{c.X1(), c.Y1(), c.X2(), c.Y2()}),
                   (std::vector<std::int32_t>{0, 0, 5, 5}));
       }},
      {"lines before a header and without a definition are ignored",
       {"Line=99,99,99,99", "[A] [TYP1A]", "just text", "Line=1,1,2,2"},
       0,
       0,
       4,
       [](const TGClass_SignLib& l) { EXPECT_EQ(l.SignCount(), 1); }},
      {"header without commands at the next header", {"; c", "[A] [TYP1A]", "", "[B] [TYP1A]"}, 0, 1618, 2, nullptr},
      {"header without commands at the end", {"[A] [TYP1A]", "; last"}, 0, 1618, 1, nullptr},
      {"cell sign beyond its cell", {"[A] [TYP3A] [FFFFFF] [100,50]", "Rectangle=0,0,80,80"}, 0, 1618, 1, nullptr},
      {"repeated number", {"[A#5] [TYP1A]", "Line=0,0,1,1", "[B#5] [TYP1A]", "Line=0,0,1,1"}, 0, 1616, 4, nullptr},
  };
  for (const TAsciiCase& c : cases) {
    auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
    // A descriptor that is already set outranks the one passed to CreateFromASCII, both after
    // success and after an error.
    library->SetDescriptor("KEEP");
    // -1 is no line number, so a call that left the argument untouched would fail the comparison
    // below.
    std::int32_t actZeile = -1;
    if (c.Error == 0) {
      library->CreateFromASCII(c.Lines, "OTHER", c.Off, actZeile);
    } else {
      // The call has to raise; the lambda captures by reference, so the line number written before
      // the error is still seen afterwards.
      const TRaisedVarnikError raised =
          ExpectVarnikError([&] { library->CreateFromASCII(c.Lines, "OTHER", c.Off, actZeile); });
      EXPECT_EQ(raised.ID, c.Error) << c.Name << "\n" << raised.Lines;
    }
    EXPECT_EQ(actZeile, c.ActZeile) << c.Name;
    EXPECT_EQ(library->Descriptor(), "KEEP") << c.Name;
    if (c.Check) c.Check(*library);
  }
}

TEST_F(SignLibraryTest, AsciiErrorsNameTheLineAndItsNumber) {
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  std::int32_t actZeile = 0;
  // A sign closed without commands reports its header line with the line being read.
  TRaisedVarnikError raised = ExpectVarnikError([&] {
    library->CreateFromASCII({"; c", "[A] [TYP1A]", "[B] [TYP1A]"}, "", 0, actZeile);
  });
  EXPECT_EQ(raised.Lines, GetResourceTextFmt(1618, {"[B] [TYP1A]", 2}) + "\n");
  raised = ExpectVarnikError([&] {
    library->CreateFromASCII({"[A#5] [TYP1A]", "Line=0,0,1,1", "[B#5] [TYP1A]", "Line=0,0,1,1"}, "", 0, actZeile);
  });
  // For a repeated number the message carries the sign number 5, not a line number.
  EXPECT_EQ(raised.Lines, GetResourceTextFmt(1616, {5}) + "\n");
}

// Reads three tables into one library, since the question is what remains of the earlier signs,
// indexes and colours.
TEST_F(SignLibraryTest, TablesAreRebuiltAfterAFailedOrEmptyRead) {
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  std::int32_t actZeile = 0;
  library->CreateFromASCII({"[A#1] [TYP1A]", "Line=0,0,1,1", "[B#2] [TYP1A]", "Line=0,0,1,1"}, "", 0, actZeile);
  ASSERT_NE(library->GetSignByNumber(2), nullptr);

  ExpectVarnikError([&] {
    // The second sign fails at x = 50, beyond the range of its type, when the first is already
    // complete.
    library->CreateFromASCII({"[C#9] [TYP1A] [00FF00]", "Line=0,0,1,1", "[D#3] [TYP1A]", "Line=50,0,1,1"}, "", 0,
                             actZeile);
  });
  // The signs read so far stay (the failing one with what it had), and only they are indexed.
  EXPECT_EQ(library->SignCount(), 2);
  EXPECT_EQ(library->GetSignByNumber(9), library->Sign(0));
  EXPECT_EQ(library->GetSignByNumber(3), library->Sign(1));
  // Number 2 belonged to the earlier table; finding it here would mean that the index still
  // referred to signs that were replaced.
  EXPECT_EQ(library->GetSignByNumber(2), nullptr);
  EXPECT_EQ(library->Colors()->Count(), 2);
  EXPECT_EQ(library->Colors()->GetColorName(0), "C");

  // A table without signs is a valid read and has to empty the look-ups and colour tables as well
  // as the sign list.
  library->CreateFromASCII({"; nothing"}, "", 0, actZeile);
  EXPECT_EQ(library->SignCount(), 0);
  EXPECT_EQ(library->GetSignByNumber(9), nullptr);
  EXPECT_EQ(library->Colors()->Count(), 0);
  EXPECT_EQ(library->UniqueColors()->Count(), 0);
}

TEST_F(SignLibraryTest, LookUpsByNumberAndName) {
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  std::int32_t actZeile = 0;
  library->CreateFromASCII({"[Grün#40000] [TYP1A] [00FF00]", "Line=0,0,1,1", "[Top#65535] [TYP1A] [0000FF]",
                            "Line=0,0,1,1", "[Gras#7] [TYP1A] [00FF00]", "Line=0,0,1,1"},
                           "", 0, actZeile);
  // Numbers are compared as 16-bit values, so a negative argument finds its unsigned counterpart:
  // -25536 + 65536 = 40000 and -1 + 65536 = 65535.
  const struct {
    std::int32_t Number;
    std::int32_t Index;
    bool Found;
  } numbers[] = {{40000, 0, true}, {-25536, 0, true}, {-1, 1, true}, {65535, 1, true}, {7, 2, true}, {12345, 0, false}};
  for (const auto& c : numbers) {
    // An unknown number such as 12345 gives index 0, the same as the first sign. Only
    // GetSignByNumber, which returns null, tells the two apart.
    EXPECT_EQ(library->GetSignIndexByNumber(c.Number), c.Index) << c.Number;
    EXPECT_EQ(library->GetSignByNumber(c.Number), c.Found ? library->Sign(c.Index) : nullptr) << c.Number;
  }
  // The valid indexes are 0 to 2, so 3 is just past the end; the number look-up answers -1 and the
  // name look-up an empty string.
  EXPECT_EQ(library->GetSignNumberByIndex(3), -1);
  EXPECT_EQ(library->GetSignNameByIndex(-1), "");
  // Case is ignored for the umlaut too, so the comparison has to fold more than ASCII letters.
  EXPECT_EQ(library->GetSignIndexByName("GRÜN"), 0);
  EXPECT_EQ(library->GetSignIndexByName("gras"), 2);
  // An unknown name gives -1, unlike an unknown number.
  EXPECT_EQ(library->GetSignIndexByName("Kies"), -1);

  // One colour per sign; the unique table keeps the first sign of each colour.
  ASSERT_EQ(library->Colors()->Count(), 3);
  EXPECT_EQ(library->Colors()->GetColorName(2), "Gras");
  ASSERT_EQ(library->UniqueColors()->Count(), 2);
  EXPECT_EQ(library->UniqueColors()->GetColorName(0), "Grün");
  // "Gras" repeats the colour of "Grün" and adds no entry, so index 1 is the colour of "Top".
  EXPECT_EQ(library->UniqueColors()->GetColor(1), 0x0000FF);
}

TEST_F(SignLibraryTest, AsciiLibraryRoundTripsThroughItsFile) {
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  library->SetDescriptor("TEST");
  std::int32_t actZeile = 0;
  // Covers a sign with commands in two of its lists, a cell sign with its own cell size and a null
  // sign without commands.
  library->CreateFromASCII({"[Sand#1] [TYP1C] [00FFFF]", "FullCircle=0,0,3", "Symbol3:", "Arc=-5,-5,5,5,5,0,-5,0",
                            "[Kies#2] [TYP3A] [C0C0C0] [50,50]", "PolyLine=0,0,50,50,0,50", "[Leer#0] [TYPNULL]"},
                           "", 0, actZeile);
  library->SaveVarnikClassToFile(FFolder.PathOf("TEST.SGN"));
  auto loaded = LoadSignLibFromFile(FFolder.PathOf("TEST.SGN"), "test");
  EXPECT_EQ(loaded->Descriptor(), "test");
  // The load set the descriptor to "test"; it has to equal the original again or the saved bytes
  // would differ.
  loaded->SetDescriptor("TEST");
  EXPECT_EQ(SavedBytes(*loaded), SavedBytes(*library));
  EXPECT_EQ(loaded->GetSignIndexByNumber(2), 1);
  // The extent spans all lists of the sign: the circle reaches only 3 from the centre, the arc in
  // "Symbol3:" reaches 5.
  EXPECT_EQ(loaded->Sign(0)->DrawExt()->Rect(), (TRect32{-5, -5, 5, 5}));
  // The polyline touches the edge of its 50 by 50 cell, which is still allowed.
  EXPECT_EQ(loaded->Sign(1)->DrawExt()->Rect(), (TRect32{0, 0, 50, 50}));
}

TEST_F(SignLibraryTest, LoadErrorsCarryTheFileAndTheTable) {
  const std::string file = FFolder.PathOf("BAD.SGN");
  // Builds a file with a chosen identifier and version and an empty library object behind it, so
  // the header alone decides the outcome.
  auto header = [](std::string_view id, std::uint8_t hi, std::uint8_t lo) {
    TRecordWriter w;
    w.Header(id, hi, lo, kSignLibOldStreamClassID);
    w.Object(0, 976, 0);
    return w.Result();
  };
  const struct {
    const char* Name;
    std::vector<std::uint8_t> Bytes;
    std::uint16_t ID;
    std::vector<std::string> Lines;  // oldest first
  } cases[] = {
      {"newer version",
       header(kSignLibStreamID, 2, 3),
       1627,
       {GetResourceTextFmt(1627, {2, 2}), GetResourceTextFmt(1629, {file}), GetResourceTextFmt(1686, {file})}},
      {"another identifier",
       header("Varnik20-SYMLIB", 2, 0),
       1633,
       {GetResourceTextFmt(1633, {std::string(kSignLibStreamID)}), GetResourceTextFmt(1629, {file}),
        GetResourceTextFmt(1686, {file})}},
      {"version 1",
       [&] {
         // An older file whose top-level object is of a legacy class no reader is registered for.
         const std::string bytes = LegacyFileBytes(0x7A39, kSignLibStreamID, 1, 0);
         return std::vector<std::uint8_t>(bytes.begin(), bytes.end());
       }(),
       3208,
       {GetResourceTextFmt(3208, {"31289"}), GetResourceText(1631), GetResourceTextFmt(1686, {file})}},
  };
  // Each case overwrites the same file, which keeps the path in the expected texts the same
  // throughout.
  for (const auto& c : cases) {
    PutFileBytes(file, c.Bytes);
    auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
    // The direct load comes first to fix the inner messages; the second load below has to repeat
    // them and add one more.
    TRaisedVarnikError raised = ExpectVarnikError([&] { library->LoadVarnikClassFromFile(file, true); });
    EXPECT_EQ(raised.ID, c.ID) << c.Name;
    std::string expected;
    for (const std::string& line : c.Lines) expected += line + "\n";
    EXPECT_EQ(raised.Lines, expected) << c.Name;
    // The library load adds the table on top, as an input-output error.
    raised = ExpectVarnikError([&] { LoadSignLibFromFile(file, "BAD"); });
    // The ID stays that of the first error even though a message is added on top; only the
    // category is set for the outer load.
    EXPECT_EQ(raised.ID, c.ID) << c.Name;
    EXPECT_EQ(raised.Lines, expected + GetResourceTextFmt(1614, {"BAD"}) + "\n") << c.Name;
    EXPECT_EQ(raised.Category, EC_IOError) << c.Name;
  }
}

// X1, Y1, X2, ... in order.
TLegacyDrawCommand LegacyCommand(std::uint8_t type, std::vector<std::int16_t> coordinates) {
  TLegacyDrawCommand command;
  command.DrawType = type;
  std::int16_t* fields[] = {&command.X1, &command.Y1, &command.X2, &command.Y2,
                            &command.X3, &command.Y3, &command.X4, &command.Y4};
  for (std::size_t i = 0; i < coordinates.size() && i < 8; ++i) *fields[i] = coordinates[i];
  return command;
}

// An older sign table as the legacy reader would hand it over.
class TTestLegacySignTable : public TSObject, public ILegacySignTable {
 public:
  // Only the embedded header is taken from the reader, because the sign data comes from Table(). A
  // test file therefore needs nothing after its header.
  void Load(TSReader& reader) override { ReadEmbeddedHeader(reader); }
  const TLegacySignTable& LegacySignTable() const override { return Table(); }
  static const TLegacySignTable& Table() {
    // Built once on first use and then shared, so the direct conversion and the load through a
    // file start from the same data.
    static const TLegacySignTable table = [] {
      TLegacySignTable t;
      t.Descriptor = "OLD";
      t.DisplayName = "Old signs";
      TLegacySign sign;
      sign.SgnNumb = 4;
      sign.SgnName = "Ton";
      sign.SgnType = Sgn12b;
      sign.SgnBkCol = 0x808080;
      sign.SgnVwCol = 0xFF;
      sign.SgnHWide = 100;
      sign.SgnVWide = 90;
      sign.DrawExt = {-3, -4, 5, 6};
      sign.FullDraw[1] = TLegacyDrawCommands{LegacyCommand(SymRectangle, {-3, -4, 5, 6})};
      TLegacyDrawCommand poly = LegacyCommand(SymPoly, {});
      poly.PCount = 3;
      poly.PPolP = {{1, 2}, {3, 4}};  // fewer than counted
      sign.EmptyDraw[2] =
          TLegacyDrawCommands{poly, LegacyCommand(SymPie, {1, 2, 3, 4, 5, 6, 7, 8}), LegacyCommand(77, {1, 1})};
      // The second sign is a copy that differs only in its number, which shows that signs are told
      // apart by number and that equal colours still count per sign.
      t.Signaturen = {sign, sign};
      t.Signaturen[1].SgnNumb = 8;
      return t;
    }();
    return table;
  }
};

TEST_F(SignLibraryTest, OlderSignTablesConvert) {
  auto library = TG_Varnik::CreateRoot<TGClass_SignLib>();
  library->ConvertLegacySignTable(TTestLegacySignTable::Table());
  EXPECT_EQ(library->Descriptor(), "OLD");
  EXPECT_EQ(library->DisplayName(), "Old signs");
  ASSERT_EQ(library->SignCount(), 2);
  const TGClass_BasicSign& sign = *library->Sign(0);
  EXPECT_EQ(sign.SignNumber(), 4);
  EXPECT_EQ(sign.SignName(), "Ton");
  EXPECT_EQ(sign.SignType(), Sgn12b);
  EXPECT_EQ(sign.BKColor(), 0x808080);
  EXPECT_EQ(sign.SYColor(), 0xFF);
  EXPECT_EQ(sign.SignVWide(), 90);
  EXPECT_EQ(sign.DrawExt()->Rect(), (TRect32{-3, -4, 5, 6}));
  // Both sets have three lists after the conversion, although the table fills only one list in
  // each.
  for (bool fill : {true, false})
    EXPECT_EQ((fill ? sign.FillDrawCommandsSet() : sign.EmptyDrawCommandsSet())->Count(), 3);
  const TGClass_BasicDrawCommand& rectangle = *sign.GetCommands(1, true)->Command(0);
  // The rectangle's four values become two points, (-3, -4) and (5, 6).
  EXPECT_EQ((std::vector<std::int32_t>{rectangle.PointCount(), rectangle.X1(), rectangle.Y2()}),
            (std::vector<std::int32_t>{2, -3, 6}));
  const TGClass_BasicDrawCommands& empty = *sign.GetCommands(2, false);
  ASSERT_EQ(empty.Count(), 3);
  // The polyline counts 3 points but supplies 2, and only the supplied ones are converted.
  EXPECT_EQ(empty.Command(0)->PointCount(), 2);
  EXPECT_EQ((std::vector<std::int32_t>{empty.Command(1)->PointCount(), empty.Command(1)->X4(), empty.Command(1)->Y4()}),
            (std::vector<std::int32_t>{4, 7, 8}));
  // The unknown type 77 is kept as a byte, while its coordinates (1, 1) are dropped because no
  // point count is known for it.
  EXPECT_EQ(empty.Command(2)->CommandTypeByte(), 77);
  EXPECT_EQ(empty.Command(2)->PointCount(), 0);
  EXPECT_EQ(library->GetSignIndexByNumber(8), 1);
  EXPECT_EQ(library->Colors()->Count(), 2);

  // Read through a version-1 file when a reader of the older table is registered.
  constexpr std::int16_t kTestLegacyClassID = 31290;
  // The static initialiser runs once per process, so repeating the test does not register the
  // class a second time. The comma expression only supplies a value for the variable.
  [[maybe_unused]] static const bool registered =
      (RegisterStreamClass(
           {"TAllSgn", [] { return std::unique_ptr<TSObject>(std::make_unique<TTestLegacySignTable>()); }},
           kTestLegacyClassID),
       true);
  TRecordWriter w;
  // The table's own type code and embedded header are the file's header.
  w.Header(kSignLibStreamID, 1, 0, kTestLegacyClassID);
  PutFileBytes(FFolder.PathOf("OLD.SGN"), w.Result());
  auto loaded = LoadSignLibFromFile(FFolder.PathOf("OLD.SGN"), "OLD");
  // The table's own descriptor is also "OLD", so the bytes can be compared without setting it
  // again.
  EXPECT_EQ(SavedBytes(*loaded), SavedBytes(*library));
}

}  // namespace
}  // namespace varnik
