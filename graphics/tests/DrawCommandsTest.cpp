// Draw commands, basic signs and basic symbols: keywords, point access, line normalisation,
// the three lists of a sign, the CGM picture of a symbol and every class's stored bytes.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "graphics/signs/BasicSigns.h"
#include "graphics/signs/DrawCommands.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/StyleTestSupport.h"

namespace varnik {
namespace {

class DrawCommandsTest : public TCoreClassesTest {
 protected:
  DrawCommandsTest() : TCoreClassesTest(&ProvideStyleClasses) {}
};

TEST_F(DrawCommandsTest, KeywordsFindTheirIndexIgnoringCaseWithoutTrimming) {
  // Indexes run from 1 to 14 and 0 means not found. A filled keyword shares its type with the
  // outline one, so only the index tells them apart: 3 and 4 are both SymRectangle. Line and Arc
  // have no filled form. A blank before or after the word is enough to miss it.
  const struct {
    const char* Keyword;
    std::int32_t Index;
    TSymDrawType Type;
    bool Filled;
  } cases[] = {
      {"Ellipse", 1, SymEllipse, false},
      {"fullellipse", 2, SymEllipse, true},
      {"RECTANGLE", 3, SymRectangle, false},
      {"FullRectangle", 4, SymRectangle, true},
      {"Line", 5, SymLine, false},
      {"PolyLine", 6, SymPoly, false},
      {"FullPolyLine", 7, SymPoly, true},
      {"Arc", 8, SymArc, false},
      {"Chord", 9, SymChord, false},
      {"FullChord", 10, SymChord, true},
      {"Pie", 11, SymPie, false},
      {"FullPie", 12, SymPie, true},
      {"Circle", 13, SymCircle, false},
      {"FullCircle", 14, SymCircle, true},
      {"Line ", 0, SymNull, false},
      {" Line", 0, SymNull, false},
      {"", 0, SymNull, false},
      {"Square", 0, SymNull, false},
  };
  for (const auto& c : cases) {
    const std::int32_t index = CommandTypeByKeyword(c.Keyword);
    EXPECT_EQ(index, c.Index) << c.Keyword;
    EXPECT_EQ(CommandTypeOfKeyword(index), c.Type) << c.Keyword;
    EXPECT_EQ(KeywordIsFilled(index), c.Filled) << c.Keyword;
  }
  // 14 is the last index, so 15 is the first one past the end. Indexes on either side of the range
  // answer SymNull, as 0 does.
  EXPECT_EQ(CommandTypeOfKeyword(15), SymNull);
  EXPECT_EQ(CommandTypeOfKeyword(-1), SymNull);
}

TEST_F(DrawCommandsTest, RotateLinePutsTheLeftOrUpperEndFirst) {
  // The smaller y decides and x counts only when both are equal. From 10,60 to 70,20 the ends are
  // swapped because 20 is above 60, although this puts the right end first; from 80,10 to 20,10
  // the heights are equal, so the left end leads.
  const struct {
    TPoint32 From, To, ExpectedFrom, ExpectedTo;
  } cases[] = {
      {{80, 10}, {20, 10}, {20, 10}, {80, 10}}, {{5, 90}, {5, 30}, {5, 30}, {5, 90}},
      {{70, 60}, {10, 20}, {10, 20}, {70, 60}}, {{10, 20}, {70, 60}, {10, 20}, {70, 60}},
      {{10, 60}, {70, 20}, {70, 20}, {10, 60}},
  };
  for (const auto& c : cases) {
    auto command = TG_Varnik::CreateRoot<TGClass_BasicDrawCommand>();
    command->SetCommandType(SymLine);
    // The order of adding matters: the first point is read back as X1 and Y1, the second as X2 and
    // Y2.
    command->Points()->AddPoint(c.From.x, c.From.y);
    command->Points()->AddPoint(c.To.x, c.To.y);
    command->RotateLine();
    EXPECT_EQ((TPoint32{command->X1(), command->Y1()}), c.ExpectedFrom) << c.From.x << "," << c.From.y;
    EXPECT_EQ((TPoint32{command->X2(), command->Y2()}), c.ExpectedTo) << c.From.x << "," << c.From.y;
  }
  // A line of one point has nothing to order.
  auto single = TG_Varnik::CreateRoot<TGClass_BasicDrawCommand>();
  single->Points()->AddPoint(9, 8);
  single->RotateLine();
  EXPECT_EQ(single->X1(), 9);
}

TEST_F(DrawCommandsTest, AbsentPointsReadAsZeroAndIgnoreWrites) {
  auto command = TG_Varnik::CreateRoot<TGClass_BasicDrawCommand>();
  command->Points()->AddPoint(3, 4);
  // Point indexes start at 0, so with one point both 1 and -1 are outside. Such a write neither
  // adds a point nor changes the existing one; only the write to index 0 below takes effect and
  // turns 3,4 into 3,7.
  command->Points()->SetX(1, 50);
  command->Points()->SetY(-1, 50);
  command->Points()->SetY(0, 7);
  EXPECT_EQ(command->PointCount(), 1);
  EXPECT_EQ((std::vector<std::int32_t>{command->X1(), command->Y1(), command->X2(), command->Y2(), command->X4(),
                                       command->Y4()}),
            (std::vector<std::int32_t>{3, 7, 0, 0, 0, 0}));
  EXPECT_EQ(command->Points()->GetX(-1), 0);
  // A stored type outside the enumeration draws nothing but is kept as stored.
  command->SetPVByte(TGClass_BasicDrawCommand::CommandTypeIdent, 200);
  EXPECT_EQ(command->CommandType(), SymNull);
  EXPECT_EQ(command->CommandTypeByte(), 200);
}

TEST_F(DrawCommandsTest, EverySignHoldsThreeListsPerSet) {
  auto sign = TG_Varnik::CreateRoot<TGClass_BasicSign>();
  EXPECT_EQ(sign->FillDrawCommandsSet()->Count(), 3);
  EXPECT_EQ(sign->EmptyDrawCommandsSet()->Count(), 3);
  // Valid list indexes are 0 to 2. Any caller with a computed index has to check for null before
  // using the result.
  EXPECT_EQ(sign->GetCommands(3, true), nullptr);
  EXPECT_EQ(sign->GetCommands(-1, false), nullptr);
  EXPECT_EQ(sign->SignHWide(), 100);
  EXPECT_EQ(sign->SignVWide(), 100);
  EXPECT_EQ(sign->BKColor(), 0xFFFFFF);
  EXPECT_EQ(sign->SignType(), SgnInvalid);

  // A stream that holds one list per set loads with three.
  sign->FillDrawCommandsSet()->FreeAll();
  sign->EmptyDrawCommandsSet()->FreeAll();
  sign->FillDrawCommandsSet()->AddCommands();
  TVarnikStream stream;
  sign->SaveVarnikClassToStream(stream);
  auto loaded = TG_Varnik::CreateRoot<TGClass_BasicSign>();
  TVarnikStream in(stream.Bytes());
  loaded->LoadVarnikClassFromStream(in);
  // A new sign starts with three lists of its own. Exactly three after loading also shows that the
  // stored list is not put behind them.
  EXPECT_EQ(loaded->FillDrawCommandsSet()->Count(), 3);
  EXPECT_EQ(loaded->EmptyDrawCommandsSet()->Count(), 3);
}

TEST_F(DrawCommandsTest, HasCommandsLooksAtAllSixLists) {
  const struct {
    const char* Name;
    std::int32_t List;
    bool Fill;
    bool Expected;
  } cases[] = {
      {"none", -1, false, false},
      {"third empty list", 2, false, true},
      {"first fill list", 0, true, true},
  };
  for (const auto& c : cases) {
    auto sign = TG_Varnik::CreateRoot<TGClass_BasicSign>();
    // The check keeps -1 away from GetCommands, which answers null for it and would be
    // dereferenced here.
    if (c.List >= 0) sign->GetCommands(c.List, c.Fill)->AddCommand(SymLine);
    EXPECT_EQ(sign->HasCommands(), c.Expected) << c.Name;
  }
}

// The callback fills the symbol after its name is set and before the picture is made. The lines
// are returned by value, so they outlive the symbol, which ends with this function.
std::vector<std::string> CGMOf(const std::function<void(TGClass_BasicSymbol&)>& fill, const char* name = "S") {
  auto symbol = TG_Varnik::CreateRoot<TGClass_BasicSymbol>();
  symbol->SetSymbolName(name);
  fill(*symbol);
  std::vector<std::string> lines;
  symbol->CreateCGM(lines);
  return lines;
}

void AddCommand(TGClass_BasicDrawCommands* list, TSymDrawType type, std::vector<TPoint32> points) {
  TGClass_BasicDrawCommand* command = list->AddCommand(type);
  // Points are added in the order given because commands read them by position: the first two may
  // be a box, the third and fourth the ends of an arc.
  for (const TPoint32& point : points) command->Points()->AddPoint(point.x, point.y);
}

// The records between "linewidth 2;" and "ENDPIC;".
std::vector<std::string> BodyOf(const std::vector<std::string>& lines) {
  // An empty symbol gives exactly seven lines, five before the body and two after it, so its body
  // is empty. Anything shorter is returned whole, which keeps the iterators in range and shows the
  // odd output in the failed comparison.
  if (lines.size() < 7) return lines;
  return {lines.begin() + 5, lines.end() - 2};
}

TEST_F(DrawCommandsTest, CGMFramesTheSymbolSquareWithYUpwards) {
  const std::vector<std::string> lines = CGMOf([](TGClass_BasicSymbol& s) {
    AddCommand(s.FillDrawCommands(), SymRectangle, {{0, 0}, {100, 100}});
  });
  // Symbol coordinates from 0 to 100 become -10000 to 10000, with y turned over: x gives (x - 50)
  // * 200 and y gives (50 - y) * 200. So 0,0 becomes -10000,10000 and 100,100 becomes
  // 10000,-10000.
  EXPECT_EQ(lines, (std::vector<std::string>{"BEGMF;", "BEGPIC \"S\";", "vdcext -10000 -10000 10000 10000;",
                                             "BEGPICBODY;", "linewidth 2;", "INTSTYLE SOLID;",
                                             "RECT -10000 10000 10000 -10000;", "ENDPIC;", "ENDMF;"}));
  // Without a filled command there is no INTSTYLE record either; the frame alone remains.
  EXPECT_EQ(CGMOf([](TGClass_BasicSymbol&) {}),
            (std::vector<std::string>{"BEGMF;", "BEGPIC \"S\";", "vdcext -10000 -10000 10000 10000;", "BEGPICBODY;",
                                      "linewidth 2;", "ENDPIC;", "ENDMF;"}));
  // A double quote inside the name is written twice.
  EXPECT_EQ(CGMOf([](TGClass_BasicSymbol&) {}, "Say \"hi\"")[1], "BEGPIC \"Say \"\"hi\"\"\";");
}

TEST_F(DrawCommandsTest, CGMRecordsOfEachCommand) {
  using Points = std::vector<TPoint32>;
  // The circle's second point is a size, not a position: 10 * 200 gives the radius 2000. The
  // ellipse is written as its centre and two points on its edge: the box 0,0 to 100,50 has its
  // centre at 0,5000, its left edge at -10000,5000 and its top at 0,10000. Chord and pie repeat
  // the arc's record and add their straight lines, one between the two arc ends or two from the
  // ends to the centre.
  const struct {
    const char* Name;
    TSymDrawType Type;
    bool Fill;
    Points Points_;
    std::vector<std::string> Expected;
  } cases[] = {
      {"circle", SymCircle, false, {{50, 50}, {10, 10}}, {"CIRCLE 0 0 2000;"}},
      {"line", SymLine, false, {{0, 0}, {50, 25}}, {"LINE -10000 10000 0 5000;"}},
      {"ellipse", SymEllipse, false, {{0, 0}, {100, 50}}, {"ELLIPSE 0 5000 -10000 5000 0 10000;"}},
      {"open polyline",
       SymPoly,
       false,
       {{0, 0}, {50, 100}, {100, 0}},
       {"LINE -10000 10000 0 -10000;", "LINE 0 -10000 10000 10000;"}},
      {"filled polyline",
       SymPoly,
       true,
       {{0, 0}, {50, 100}, {100, 0}},
       {"INTSTYLE SOLID;", "POLYGON -10000 10000 0 -10000 10000 10000;"}},
      {"filled two-point polyline",
       SymPoly,
       true,
       {{0, 0}, {50, 100}},
       {"INTSTYLE SOLID;", "LINE -10000 10000 0 -10000;"}},
      {"one-point polyline", SymPoly, false, {{0, 0}}, {}},
      {"arc", SymArc, false, {{0, 0}, {100, 100}, {100, 50}, {50, 0}}, {"ARCCTR 0 0 0 -10000 -10000 0 10000;"}},
      {"chord",
       SymChord,
       false,
       {{0, 0}, {100, 100}, {100, 50}, {50, 0}},
       {"ARCCTR 0 0 0 -10000 -10000 0 10000;", "LINE 10000 0 0 10000;"}},
      {"pie",
       SymPie,
       false,
       {{0, 0}, {100, 100}, {100, 50}, {50, 0}},
       {"ARCCTR 0 0 0 -10000 -10000 0 10000;", "LINE 10000 0 0 0;", "LINE 0 10000 0 0;"}},
      {"nothing", SymNull, false, {{0, 0}, {100, 100}}, {}},
  };
  for (const auto& c : cases) {
    const std::vector<std::string> lines = CGMOf([&](TGClass_BasicSymbol& s) {
      // Filling depends on the list a command is put in, not on its type: the same SymPoly gives
      // LINE records from the empty list and a POLYGON from the fill list. A filled polyline of
      // two points has no area and becomes a LINE, still after INTSTYLE.
      AddCommand(c.Fill ? s.FillDrawCommands() : s.EmptyDrawCommands(), c.Type, c.Points_);
    });
    EXPECT_EQ(BodyOf(lines), c.Expected) << c.Name;
  }
  // Outlines come before the filled commands.
  const std::vector<std::string> both = CGMOf([](TGClass_BasicSymbol& s) {
    // The filled line is added first on purpose, so the expected order cannot come from the order
    // of adding. It lies at x = 0, written as -10000, and the outline at x = 100, written as
    // 10000, which tells the two apart in the output.
    AddCommand(s.FillDrawCommands(), SymLine, {{0, 0}, {0, 100}});
    AddCommand(s.EmptyDrawCommands(), SymLine, {{100, 0}, {100, 100}});
  });
  EXPECT_EQ(BodyOf(both), (std::vector<std::string>{"LINE 10000 10000 10000 -10000;", "INTSTYLE SOLID;",
                                                    "LINE -10000 10000 -10000 -10000;"}));
}

TEST_F(DrawCommandsTest, EveryClassKeepsItsStoredBytes) {
  auto sign = TG_Varnik::CreateRoot<TGClass_BasicSign>();
  // 40000 is above 32767, so a number stored or read as a signed 16-bit value would come back
  // changed.
  sign->SetSignNumber(40000);
  sign->SetSignName("Kies");
  sign->SetSignType(Sgn1A);
  // Four different values, so that two sides swapped between saving and loading would show.
  sign->DrawExt()->SetRect({1, 2, 3, 4});
  // Only the middle list gets a command, so the set is stored with empty lists on both sides of
  // it.
  AddCommand(sign->GetCommands(1, false), SymPoly, {{1, 2}, {3, 4}, {5, 6}});
  auto symbol = TG_Varnik::CreateRoot<TGClass_BasicSymbol>();
  symbol->SetSymbolNumber(7);
  AddCommand(symbol->FillDrawCommands(), SymCircle, {{50, 50}, {10, 10}});
  auto signs = TG_Varnik::CreateRoot<TGClass_BasicSigns>();
  // The sign is complete before it is assigned, so the collection is tested with a filled entry.
  // Ownership stays with the local pointer, which the loop below uses again.
  signs->AddSign()->AssignClass(sign.get());
  auto symbols = TG_Varnik::CreateRoot<TGClass_BasicSymbols>();
  symbols->AddSymbol()->AssignClass(symbol.get());
  // The round trip is made for the collections, for their entries and for parts down to a single
  // command, so a failure points to the class concerned. The parts are borrowed from sign, which
  // has to outlive the loop.
  for (TG_Varnik* object : std::initializer_list<TG_Varnik*>{
           sign.get(), symbol.get(), signs.get(), symbols.get(), sign->DrawExt(), sign->EmptyDrawCommandsSet(),
           sign->GetCommands(1, false), sign->GetCommands(1, false)->Command(0)}) {
    ExpectByteExactRoundTrips(*object);
  }
}

}  // namespace
}  // namespace varnik
