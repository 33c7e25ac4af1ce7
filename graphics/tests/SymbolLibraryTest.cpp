// The symbol library: a ".SYM" file assembled byte by byte loads and saves back unchanged, the
// header checks, the ASCII symbol table with its edge cases, the number index after failed
// and empty reads, look-ups, and version-1 tables converted from their records.
#include "graphics/signs/SymbolLibrary.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/util/VarnikError.h"
#include "graphics/signs/DrawCommands.h"
#include "graphics/tests/SignClassesTestSupport.h"
#include "graphics/tests/StyleTestSupport.h"

namespace varnik {
namespace {

// Class streams as the format spells them: little-endian numbers, texts as a 32-bit byte count
// and UTF-16LE, object records as 1, ident, class ID, item count.
class TStoredBytes {
 public:
  // Every other writer ends in this append and returns the same object, so one chain of calls
  // lists the fields in the order they stand in the file.
  TStoredBytes& Bytes(std::initializer_list<std::uint8_t> bytes) {
    FBytes.insert(FBytes.end(), bytes);
    return *this;
  }
  // Low byte first: 1605 is 0x0645 and is written as 45 06.
  TStoredBytes& Word(std::uint16_t value) { return Bytes({Low(value), Low(value >> 8)}); }
  // The value becomes unsigned before it is shifted, so a negative number is split by its bit
  // pattern: -1 gives FF FF FF FF.
  TStoredBytes& Long(std::int32_t value) {
    const auto u = static_cast<std::uint32_t>(value);
    return Bytes({Low(u), Low(u >> 8), Low(u >> 16), Low(u >> 24)});
  }
  // The identifier goes in as single bytes behind a 16-bit length, unlike the UTF-16 texts of the
  // body. "Varnik20-SYMLIB" has 15 characters, so the header takes 2 + 2 + 15 + 2 = 21 bytes.
  TStoredBytes& Header(std::string_view id, std::uint8_t hi, std::uint8_t lo) {
    Word(1605).Word(static_cast<std::uint16_t>(id.size()));
    for (char c : id) Bytes({static_cast<std::uint8_t>(c)});
    return Bytes({hi, lo});
  }
  // The item count is taken as given and not checked against what is chained on afterwards.
  // Whoever adds or removes an item in a test file must change the count of the enclosing object
  // too.
  TStoredBytes& Object(std::uint8_t ident, std::uint16_t classID, std::int32_t count) {
    return Bytes({1, ident}).Word(classID).Long(count);
  }
  // The length is in bytes, not characters: "Cross" is stored with a length of 10. Each character
  // gets a zero as its high byte, which is right for ASCII only, and no terminator follows.
  TStoredBytes& Text(std::uint8_t ident, std::string_view ascii) {
    Bytes({2, ident}).Long(static_cast<std::int32_t>(ascii.size() * 2));
    for (char c : ascii) Bytes({static_cast<std::uint8_t>(c), 0});
    return *this;
  }
  // The first byte tells the kind of value (3 a byte, 5 a 32-bit number, 6 a 16-bit number), the
  // second is the ident within the object.
  TStoredBytes& Byte(std::uint8_t ident, std::uint8_t value) { return Bytes({3, ident, value}); }
  TStoredBytes& Int32(std::uint8_t ident, std::int32_t value) { return Bytes({5, ident}).Long(value); }
  TStoredBytes& Word16(std::uint8_t ident, std::uint16_t value) { return Bytes({6, ident}).Word(value); }
  const std::vector<std::uint8_t>& Result() const { return FBytes; }

 private:
  static std::uint8_t Low(std::uint32_t value) { return static_cast<std::uint8_t>(value & 0xFF); }
  std::vector<std::uint8_t> FBytes;
};

// One symbol, 40000 "Cross", whose empty list holds the line (0, 0)-(100, 100).
std::vector<std::uint8_t> OneSymbolFile(std::uint8_t versionHi = 2, std::uint8_t versionLo = 0,
                                        std::string_view id = "Varnik20-SYMLIB") {
  // The nesting shows only in the counts. Object 971 has three items: two texts and the list 950.
  // Its one symbol, 949, has four: number, name and two lists of class 948. The first of these,
  // ident 3, is the filled list and stays empty; ident 4 holds the line. Entries of a list carry
  // ident 0, while fields of an object carry their own number.
  TStoredBytes bytes;
  bytes.Header(id, versionHi, versionLo)
      .Object(0, 971, 3)
      .Text(1, "TESTSYM")
      .Text(2, "Test symbols")
      .Object(3, 950, 1)
      .Object(0, 949, 4)
      .Word16(1, 40000)
      .Text(2, "Cross")
      .Object(3, 948, 0)
      .Object(4, 948, 1)
      .Object(0, 947, 2)
      .Byte(1, SymLine)
      .Object(2, 785, 2)
      .Object(0, 784, 2)
      .Int32(1, 0)
      .Int32(2, 0)
      .Object(0, 784, 2)
      .Int32(1, 100)
      .Int32(2, 100);
  return bytes.Result();
}

// A version-1 file: the header, then a legacy object of the old class ID.
std::vector<std::uint8_t> VersionOneFile() {
  // After the version bytes the class number follows at once, without the leading 1, the ident and
  // the item count that a version-2 object record has. The header test expects the load to end at
  // this class number.
  TStoredBytes bytes;
  bytes.Header("Varnik20-SYMLIB", 1, 0).Word(1605).Text(1, "OLD");
  return bytes.Result();
}

class SymbolLibraryTest : public ::testing::Test {
 protected:
  // The registration is shared by the whole test program and happens once, however many fixtures
  // are constructed.
  SymbolLibraryTest() { RegisterCoreClassesOnce(&ProvideStyleAndSignClasses); }

  static std::vector<std::string> Lines(std::initializer_list<const char*> lines) {
    return std::vector<std::string>(lines.begin(), lines.end());
  }

  // For tables that are expected to load. When the read raises an error the new library is lost
  // with it, so tests that look at the state after a failure call CreateFromASCII on a library
  // they hold themselves. The fixed text "IGNORED" must not turn up in the result: the display
  // name is checked to be "VARNIK-SYMTAB".
  static std::unique_ptr<TGClass_SymbolLib> FromASCII(const std::vector<std::string>& lines, std::int32_t& actZeile) {
    auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
    library->CreateFromASCII(lines, "IGNORED", actZeile);
    return library;
  }

  // The error tests compare whole message texts, so the English table has to be in force for the
  // length of each test.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(SymbolLibraryTest, OneSymbolFileLoadsAndSavesTheSameBytes) {
  const std::vector<std::uint8_t> stored = OneSymbolFile();
  auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
  TVarnikStream in(stored);
  library->LoadVarnikClassFromStream(in);

  EXPECT_EQ(library->Descriptor(), "TESTSYM");
  EXPECT_EQ(library->DisplayName(), "Test symbols");
  // Fatal checks stand before each step that goes through a symbol or a command, so a failed load
  // ends the test here and not in a null pointer.
  ASSERT_EQ(library->SymbolCount(), 1);
  const TGClass_BasicSymbol* symbol = library->GetSymbolByNumber(40000);
  ASSERT_NE(symbol, nullptr);
  EXPECT_EQ(symbol->SymbolName(), "Cross");
  EXPECT_EQ(symbol->FillDrawCommands()->Count(), 0);
  ASSERT_EQ(symbol->EmptyDrawCommands()->Count(), 1);
  const TGClass_BasicDrawCommand* line = symbol->EmptyDrawCommands()->Command(0);
  EXPECT_EQ(line->CommandType(), SymLine);
  EXPECT_EQ(std::vector<std::int32_t>({line->X1(), line->Y1(), line->X2(), line->Y2()}),
            std::vector<std::int32_t>({0, 0, 100, 100}));
  // Numbers above 32767 are found by their stored 16 bits, also when given negative.
  EXPECT_EQ(library->GetSymbolByNumber(40000 - 65536), symbol);

  // Comparing the complete stream also pins what the getters above do not show: the order of the
  // fields, their idents and the item counts.
  EXPECT_EQ(ClassStreamBytes(*library), stored);
  // Without the file header: the symbols and a symbol, alone and inside a class not built.
  ExpectByteExactRoundTrips(*library->Symbols());
  ExpectByteExactRoundTrips(*symbol);
}

TEST_F(SymbolLibraryTest, HeaderChecksOfTheFileLoader) {
  TTempFolder folder("symlib");
  const std::string file = folder.PathOf("X.SYM");
  // All three cases end in the same "Unable to open file" line and yet have different IDs, so the
  // ID checked here is not the number of that outermost line.
  const struct {
    const char* Case;
    std::vector<std::uint8_t> Bytes;
    std::uint16_t ID;
    std::vector<std::string> Lines;  // oldest first
  } cases[] = {
      {"newer version", OneSymbolFile(3, 0), 1627,
       {"The file version number is higher than 2.0 and was created with a newer program version of the "
        "Varnik-System. Please contact your software supplier to update your Varnik-Software or visit our website "
        "for more information.",
        "Upon checking the file " + file + " an error was found.", "Unable to open file " + file + "."}},
      {"another identifier", OneSymbolFile(2, 0, "Varnik20-SGNLIB"), 1633,
       {"The object type is not Varnik20-SYMLIB.", "Upon checking the file " + file + " an error was found.",
        "Unable to open file " + file + "."}},
      {"version 1 without its legacy class", VersionOneFile(), 3208,
       {"Class 1605 not found.", "The file has an internal error (bad block).", "Unable to open file " + file + "."}},
  };
  // Each case overwrites the same file. Its path is fixed before the table is built, because the
  // expected messages contain it.
  for (const auto& c : cases) {
    PutFileBytes(file, c.Bytes);
    auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
    const EVarnikError error = RaisedError([&] { library->LoadVarnikClassFromFile(file, true); });
    EXPECT_EQ(error.GDError(), c.ID) << c.Case;
    EXPECT_EQ(error.ErrorCategorie(), EC_IOError) << c.Case;
    EXPECT_EQ(LinesOf(error.Errors()), c.Lines) << c.Case;
  }
}

TEST_F(SymbolLibraryTest, AsciiTableBuildsSymbols) {
  // Starting from -1 shows that the reader sets the line count itself and does not add to what the
  // caller passed in.
  std::int32_t actZeile = -1;
  auto library = FromASCII(Lines({";crosses and dots", "[Cross#1]", "Line=0,0,100,100", "Line=0,100,100,0",
                                      "[Dot#2]", "FullCircle=50,50,10"}),
                           actZeile);
  EXPECT_EQ(actZeile, 6);
  EXPECT_EQ(library->DisplayName(), "VARNIK-SYMTAB");
  ASSERT_EQ(library->SymbolCount(), 2);
  const TGClass_BasicSymbol* cross = library->GetSymbolByNumber(1);
  ASSERT_NE(cross, nullptr);
  EXPECT_EQ(cross->SymbolName(), "Cross");
  ASSERT_EQ(cross->EmptyDrawCommands()->Count(), 2);
  // The table gives this line as (0, 100)-(100, 0), but it is stored from its end with the smaller
  // y: (100, 0) comes first. The first command, (0, 0)-(100, 100), already has that order.
  const TGClass_BasicDrawCommand* second = cross->EmptyDrawCommands()->Command(1);
  EXPECT_EQ(std::vector<std::int32_t>({second->X1(), second->Y1(), second->X2(), second->Y2()}),
            std::vector<std::int32_t>({100, 0, 0, 100}));
  const TGClass_BasicSymbol* dot = library->GetSymbolByNumber(2);
  ASSERT_NE(dot, nullptr);
  EXPECT_EQ(dot->EmptyDrawCommands()->Count(), 0);
  ASSERT_EQ(dot->FillDrawCommands()->Count(), 1);
  // A circle is written as centre and radius. The radius fills both coordinates of the second
  // point, so 50,50,10 is kept as (50, 50) and (10, 10).
  const TGClass_BasicDrawCommand* circle = dot->FillDrawCommands()->Command(0);
  EXPECT_EQ(circle->CommandType(), SymCircle);
  EXPECT_EQ(std::vector<std::int32_t>({circle->X1(), circle->Y1(), circle->X2(), circle->Y2()}),
            std::vector<std::int32_t>({50, 50, 10, 10}));

  // Only comments and empty lines: no symbols, every line counted.
  auto empty = FromASCII(Lines({";a", "", "; b", ""}), actZeile);
  EXPECT_EQ(actZeile, 4);
  EXPECT_EQ(empty->SymbolCount(), 0);
}

TEST_F(SymbolLibraryTest, AsciiHeadersGiveNumbersAndNames) {
  // The number stands after "#", the name before it, both trimmed. Without a name the number
  // serves as name; without "#" the running count of headers serves as number. Numbers keep their
  // low 16 bits, so 70000 becomes 4464, and a number that cannot be read becomes 0.
  const struct {
    const char* Header;
    std::uint16_t Number;
    const char* Name;
  } cases[] = {
      {"[Well#12]", 12, "Well"},
      {"[#7]", 7, "7"},
      {"[]", 3, "3"},              // the third header: the running count
      {"[ Spaced # 9]", 9, "Spaced"},
      {"x[Inner]y]", 5, "Inner"},   // the value ends at the first "]"
      {"a]b[c", 6, "6"},            // no "[" before the first "]": empty value
      {"[Big#70000]", 70000 - 65536, "Big"},
      {"[Text#abc]", 0, "Text"},
  };
  // Every header gets a command, since a section closed without one raises an error and the table
  // would not load. The order of the cases matters as well: "[]", "x[Inner]y]" and "a]b[c" take
  // their numbers 3, 5 and 6 from their place in the list.
  std::vector<std::string> lines;
  for (const auto& c : cases) {
    lines.emplace_back(c.Header);
    lines.emplace_back("Line=0,0,1,1");
  }
  std::int32_t actZeile = 0;
  auto library = FromASCII(lines, actZeile);
  ASSERT_EQ(library->SymbolCount(), static_cast<std::int32_t>(std::size(cases)));
  // Going by index checks that symbols keep the order of the table, whatever their numbers are.
  for (std::int32_t i = 0; i < static_cast<std::int32_t>(std::size(cases)); ++i) {
    EXPECT_EQ(library->GetSymbolNumberByIndex(i), cases[i].Number) << cases[i].Header;
    EXPECT_EQ(library->GetSymbolNameByIndex(i), cases[i].Name) << cases[i].Header;
  }
}

TEST_F(SymbolLibraryTest, AsciiCommandsStorePoints) {
  // A line is stored from the end with the smaller y, or with the smaller x when both y are equal:
  // 80,40,20,40 turns into 20,40,80,40. A value left over is dropped: five numbers for a polyline
  // give two points, and the ninth of a chord is ignored. Text in place of a number counts as 0.
  // Keywords ignore case, spaces around the values are skipped, and the prefix "Full" puts the
  // command in the filled list.
  const struct {
    const char* Line;
    bool Filled;
    TSymDrawType Type;
    std::vector<std::int32_t> Points;  // x, y, x, y, ...
  } cases[] = {
      {"Line=90,10,10,90", false, SymLine, {90, 10, 10, 90}},
      {"Line=90,90,10,10", false, SymLine, {10, 10, 90, 90}},
      {"Line=80,40,20,40", false, SymLine, {20, 40, 80, 40}},
      {"PolyLine=0,0,50,100,100", false, SymPoly, {0, 0, 50, 100}},
      {"FullPolyLine=0,0,50,100,100,0", true, SymPoly, {0, 0, 50, 100, 100, 0}},
      {"Circle=50,50,50", false, SymCircle, {50, 50, 50, 50}},
      {"Rectangle=0,0,abc,10", false, SymRectangle, {0, 0, 0, 10}},
      {"fullellipse= 1 , 2 ,3,4", true, SymEllipse, {1, 2, 3, 4}},
      {"Arc=0,0,100,100,0,50,100,50", false, SymArc, {0, 0, 100, 100, 0, 50, 100, 50}},
      {"FullChord=0,0,100,100,0,50,100,50,7", true, SymChord, {0, 0, 100, 100, 0, 50, 100, 50}},
      {"Pie=0,0,100,100,0,50,100,50", false, SymPie, {0, 0, 100, 100, 0, 50, 100, 50}},
  };
  for (const auto& c : cases) {
    std::int32_t actZeile = 0;
    // Two lines must leave no trace here: one with "=" before the first header, and one without
    // "=" inside the section. If either were taken as a command, the read would fail or the list
    // would not have exactly one entry.
    auto library = FromASCII(Lines({"no header yet=1,2", "[S#1]", "ignored without equals", c.Line}), actZeile);
    ASSERT_EQ(library->SymbolCount(), 1) << c.Line;
    const TGClass_BasicSymbol* symbol = library->GetSymbolByNumber(1);
    const TGClass_BasicDrawCommands* list = c.Filled ? symbol->FillDrawCommands() : symbol->EmptyDrawCommands();
    // The second list is checked too, so a command put in both lists, or in the wrong one, is
    // noticed.
    const TGClass_BasicDrawCommands* other = c.Filled ? symbol->EmptyDrawCommands() : symbol->FillDrawCommands();
    ASSERT_EQ(list->Count(), 1) << c.Line;
    EXPECT_EQ(other->Count(), 0) << c.Line;
    const TGClass_BasicDrawCommand* command = list->Command(0);
    EXPECT_EQ(command->CommandType(), c.Type) << c.Line;
    std::vector<std::int32_t> points;
    // The loop goes by the command's own point count, so the comparison below covers the number of
    // points as well as their values.
    for (std::int32_t i = 0; i < command->PointCount(); ++i) {
      points.push_back(command->PointX(i));
      points.push_back(command->PointY(i));
    }
    EXPECT_EQ(points, c.Points) << c.Line;
  }
}

TEST_F(SymbolLibraryTest, AsciiErrorsNameTheLine) {
  // 1621 stands for an unknown keyword, 1620 for too few values, 1618 for values outside 0 to 100
  // and for a section without commands. A circle must fit in that square as a whole: 50 + 51 is
  // 101, and 20 - 30 is -10. The keyword must touch the "=", so "Line =" is unknown. The fifth
  // value of a polyline is range-checked even though it would not become a point.
  const struct {
    std::vector<const char*> Lines;
    std::uint16_t ID;
    std::int32_t ActZeile;
    const char* Message;
  } cases[] = {
      {{"[S#1]", "Line =10,10,90,90"}, 1621, 2, "Incorrect symbol definition: Line =10,10,90,90 in line 2"},
      {{"[S#1]", "Spline=1,2,3,4"}, 1621, 2, "Incorrect symbol definition: Spline=1,2,3,4 in line 2"},
      {{"[S#1]", "PolyLine=0,0,50"}, 1620, 2, "Parameter number invalid: PolyLine=0,0,50 in line 2"},
      {{"[S#1]", "Circle=50,50"}, 1620, 2, "Parameter number invalid: Circle=50,50 in line 2"},
      {{"[S#1]", "Arc=0,0,100,100,0,50,100"}, 1620, 2, "Parameter number invalid: Arc=0,0,100,100,0,50,100 in line 2"},
      {{"[S#1]", "Circle=50,50,51"}, 1618, 2, "Invalid parameter: Circle=50,50,51 in line 2"},
      {{"[S#1]", "Circle=20,50,30"}, 1618, 2, "Invalid parameter: Circle=20,50,30 in line 2"},
      {{"[S#1]", "Rectangle=0,0,101,10"}, 1618, 2, "Invalid parameter: Rectangle=0,0,101,10 in line 2"},
      {{"[S#1]", "PolyLine=0,0,50,50,-1"}, 1618, 2, "Invalid parameter: PolyLine=0,0,50,50,-1 in line 2"},
      // A section closed without commands: its header line + 1, the next header's text.
      {{";c", "[Empty#1]", "", "[Next#2]", "Line=0,0,1,1"}, 1618, 3, "Invalid parameter: [Next#2] in line 3"},
      // The last section: the table's last line.
      {{"[A#1]", "Line=0,0,1,1", "[Empty#2]", "; the end"}, 1618, 4, "Invalid parameter: ; the end in line 4"},
      {{"[A#5]", "Line=0,0,1,1", "[B#5]", "Line=1,1,2,2"}, 1615, 4, "Double symbol number: 5"},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines(c.Lines.begin(), c.Lines.end());
    auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
    std::int32_t actZeile = 0;
    // The line count is passed by reference, so it still tells where the reader stopped after the
    // error has left the call.
    const EVarnikError error = RaisedError([&] { library->CreateFromASCII(lines, "", actZeile); });
    EXPECT_EQ(error.GDError(), c.ID) << c.Message;
    EXPECT_EQ(error.Message(), c.Message);
    EXPECT_EQ(actZeile, c.ActZeile) << c.Message;
  }
}

TEST_F(SymbolLibraryTest, IndexFollowsWhatRemainsAfterAFailedOrEmptyRead) {
  std::int32_t actZeile = 0;
  auto library = FromASCII(Lines({"[A#1]", "Line=0,0,1,1", "[B#2]", "Line=0,0,1,1", "[C#3]", "Line=0,0,1,1"}),
                           actZeile);
  ASSERT_EQ(library->GetSymbolIndexByNumber(3), 2);

  // Fails at B: A and the half-read B remain and are found; C is gone.
  EXPECT_EQ(RaisedError([&] {
              // Three values are too few for a line. The number 3 is used again on purpose: it
              // stood at index 2 before and now belongs to the symbol at index 1, so an index left
              // from the first table would point past the end of the two symbols.
              library->CreateFromASCII(Lines({"[A#7]", "Line=0,0,1,1", "[B#3]", "Line=0,0,1"}), "", actZeile);
            }).GDError(),
            1620);
  EXPECT_EQ(library->SymbolCount(), 2);
  EXPECT_EQ(library->GetSymbolIndexByNumber(3), 1);
  EXPECT_EQ(library->GetSymbolByNumber(3)->SymbolName(), "B");
  EXPECT_EQ(library->GetSymbolByNumber(1), nullptr);

  // A repeated number fails, and the first symbol of it is the one found.
  EXPECT_EQ(RaisedError([&] {
              // Both symbols stay in the list although the number is refused, so the index has to
              // choose between them.
              library->CreateFromASCII(Lines({"[A#5]", "Line=0,0,1,1", "[B#5]", "Line=0,0,1,1"}), "", actZeile);
            }).GDError(),
            1615);
  EXPECT_EQ(library->GetSymbolByNumber(5)->SymbolName(), "A");

  // Nothing found: nothing left to find.
  library->CreateFromASCII(Lines({"; nothing"}), "", actZeile);
  EXPECT_EQ(library->SymbolCount(), 0);
  EXPECT_EQ(library->GetSymbolByNumber(5), nullptr);
  // An unknown number gives index 0, the same answer as for a first symbol and here not even a
  // valid position. Callers who must know whether a number exists have to ask GetSymbolByNumber
  // for null.
  EXPECT_EQ(library->GetSymbolIndexByNumber(5), 0);
}

TEST_F(SymbolLibraryTest, LookUps) {
  std::int32_t actZeile = 0;
  // "Kreuz" and "kreuz" differ only in case, so a search by name has two candidates and must take
  // the one with the lower index. "Ähre" needs a comparison that folds letters beyond ASCII.
  auto library = FromASCII(Lines({"[Kreuz#10]", "Line=0,0,1,1", "[Ähre#20]", "Line=0,0,1,1", "[kreuz#30]",
                                      "Line=0,0,1,1"}),
                           actZeile);
  // The three look-ups report a miss differently: an unknown number gives index 0, an unknown name
  // gives -1, and an index outside the list gives number -1.
  const struct {
    const char* Case;
    std::int32_t Found;
    std::int32_t Expected;
  } cases[] = {
      {"index of 20", library->GetSymbolIndexByNumber(20), 1},
      {"index of an unknown number", library->GetSymbolIndexByNumber(99), 0},
      {"number at 2", library->GetSymbolNumberByIndex(2), 30},
      {"number at 3", library->GetSymbolNumberByIndex(3), -1},
      {"number at -1", library->GetSymbolNumberByIndex(-1), -1},
      {"name KREUZ: the first", library->GetSymbolIndexByName("KREUZ"), 0},
      {"name ähre (locale rule)", library->GetSymbolIndexByName("ÄHRE"), 1},
      {"unknown name", library->GetSymbolIndexByName("Kreis"), -1},
  };
  for (const auto& c : cases) EXPECT_EQ(c.Found, c.Expected) << c.Case;
  EXPECT_EQ(library->GetSymbolNameByIndex(1), "Ähre");
  EXPECT_EQ(library->GetSymbolNameByIndex(5), "");

  // A copy has its own index.
  const std::unique_ptr<TG_Varnik> copy = library->CreateRootClassCopy();
  EXPECT_EQ(static_cast<const TGClass_SymbolLib&>(*copy).GetSymbolIndexByNumber(30), 2);
}

TEST_F(SymbolLibraryTest, LegacyTableConverts) {
  // A rectangle needs only its first two points. The 9s fill the fields behind them and must not
  // appear in the converted command.
  TLegacyDrawCommand rectangle{SymRectangle, 1, 2, 3, 4, 9, 9, 9, 9, 0, {}};
  TLegacyDrawCommand pie{SymPie, -1, -2, 3, 4, 5, 6, 7, 8, 0, {}};
  TLegacyDrawCommand poly{SymPoly, 0, 0, 0, 0, 0, 0, 0, 0, 3, {{10, 20}, {30, 40}, {50, 60}}};
  // The count decides, not the stored points: with a count of 0 the point (1, 2) must be ignored.
  TLegacyDrawCommand emptyPoly{SymPoly, 0, 0, 0, 0, 0, 0, 0, 0, 0, {{1, 2}}};
  TLegacyDrawCommand unknown{200, 1, 2, 3, 4, 0, 0, 0, 0, 0, {}};
  // Of the two optional lists of a symbol the first holds the empty commands and the second the
  // filled ones. Each symbol leaves one out, and the missing list must become an empty one, not a
  // null pointer.
  const TLegacySymbolTable legacy{"OLD", "Old symbols", 0,
                                  {{-5, "Minus", std::nullopt, TLegacyDrawCommands{rectangle, pie}},
                                   {7, "Mixed", TLegacyDrawCommands{poly, emptyPoly, unknown}, std::nullopt}}};

  auto library = TG_Varnik::CreateRoot<TGClass_SymbolLib>();
  // The symbol 99 is put in the number index as well, so the conversion has to replace both the
  // list and the index for it to be gone.
  library->AddSymbol(99, "gone");
  library->CreateNumberIdxTab(false);
  library->ConvertLegacySymbolTable(legacy);
  EXPECT_EQ(library->Descriptor(), "OLD");
  EXPECT_EQ(library->DisplayName(), "Old symbols");
  ASSERT_EQ(library->SymbolCount(), 2);
  EXPECT_EQ(library->GetSymbolByNumber(99), nullptr);
  const TGClass_BasicSymbol* minus = library->GetSymbolByNumber(-5);
  ASSERT_NE(minus, nullptr);
  // Numbers are kept as unsigned 16 bits: -5 is 65536 - 5 = 65531, and both spellings find the
  // symbol.
  EXPECT_EQ(minus->SymbolNumber(), 65531);
  EXPECT_EQ(minus->EmptyDrawCommands()->Count(), 0);

  const auto pointsOf = [](const TGClass_BasicDrawCommand* command) {
    std::vector<std::int32_t> points;
    for (std::int32_t i = 0; i < command->PointCount(); ++i) {
      points.push_back(command->PointX(i));
      points.push_back(command->PointY(i));
    }
    return points;
  };
  // The pie shows that converted points are taken as they are: its -1 and -2 stay, though the
  // ASCII reader refuses values below 0.
  const struct {
    const char* Case;
    const TGClass_BasicDrawCommand* Command;
    std::uint8_t Type;
    std::vector<std::int32_t> Points;
  } cases[] = {
      {"rectangle: two points", minus->FillDrawCommands()->Command(0), SymRectangle, {1, 2, 3, 4}},
      {"pie: four points", minus->FillDrawCommands()->Command(1), SymPie, {-1, -2, 3, 4, 5, 6, 7, 8}},
      {"polygon: its count of points", library->GetSymbolByNumber(7)->EmptyDrawCommands()->Command(0), SymPoly,
       {10, 20, 30, 40, 50, 60}},
      {"polygon with a count of 0", library->GetSymbolByNumber(7)->EmptyDrawCommands()->Command(1), SymPoly, {}},
      {"unknown type: kept, no points", library->GetSymbolByNumber(7)->EmptyDrawCommands()->Command(2), 200, {}},
  };
  for (const auto& c : cases) {
    ASSERT_NE(c.Command, nullptr) << c.Case;
    EXPECT_EQ(c.Command->CommandTypeByte(), c.Type) << c.Case;
    EXPECT_EQ(pointsOf(c.Command), c.Points) << c.Case;
  }
  // The raw byte 200 is kept in the command, while the typed getter answers SymNull for a value it
  // does not know.
  EXPECT_EQ(library->GetSymbolByNumber(7)->EmptyDrawCommands()->Command(2)->CommandType(), SymNull);
}

}  // namespace
}  // namespace varnik
