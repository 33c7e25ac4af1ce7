// The DXF export: the colour index table, the group values, each export element's entity and
// the writer's file (handles, blocks of groups, tables, layers).
#include <gtest/gtest.h>

#include <cmath>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/app/VarnikConfig.h"
#include "core/util/RegistrySettings.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/GraphicIO.h"
#include "graphics/styles/ACADColors.h"
#include "graphics/styles/DxfOutput.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/ShapeTestSupport.h"

namespace varnik {
namespace {

using TGroups = std::vector<std::pair<std::int32_t, std::string>>;

// The (code, value) pairs of a DXF text; a value holding a line break would break the pairs.
TGroups GroupsOf(const std::string& AText) {
  TGroups groups;
  std::size_t pos = 0;
  // Gives the next line without its CR LF and moves pos behind the break. At the end it returns
  // false and leaves pos alone.
  auto nextLine = [&](std::string& ALine) {
    const std::size_t end = AText.find("\r\n", pos);
    if (end == std::string::npos) return false;
    ALine = AText.substr(pos, end - pos);
    pos = end + 2;
    return true;
  };
  // Lines are taken in twos, code first: "0\r\nLINE\r\n" becomes {0, "LINE"}. A code line that is
  // no number makes std::stoi throw.
  std::string code, value;
  while (nextLine(code) && nextLine(value)) groups.emplace_back(std::stoi(code), value);
  // Text after the last line break would leave pos short of the end, so every line written must be
  // closed.
  EXPECT_EQ(pos, AText.size());
  return groups;
}

// Colour values hold red in the lowest byte, then green, then blue; 0x030201 is red 1, green 2,
// blue 3.
constexpr std::int32_t kRed = 0x0000FF;

TEST(ACADColorsTest, BuiltInEntriesFollowTheIndexHueWheel) {
  auto table = TG_Varnik::CreateRoot<TGClass_ACADColors>();
  table->AddBuiltInColors();
  ASSERT_EQ(table->Count(), 255);
  struct TCase {
    std::int32_t Index, R, G, B;
  };
  // Indices 1 and 10 are the same red, so a search by colour meets two equal matches; the look-up
  // tests expect the lower index.
  for (const TCase& c : {TCase{1, 255, 0, 0}, TCase{7, 0, 0, 0}, TCase{9, 192, 192, 192}, TCase{10, 255, 0, 0},
                         TCase{11, 255, 127, 127}, TCase{21, 255, 159, 127}, TCase{53, 204, 204, 102},
                         TCase{65, 133, 153, 76}, TCase{66, 95, 127, 0}, TCase{249, 76, 38, 47},
                         TCase{250, 51, 51, 51}, TCase{255, 255, 255, 255}}) {
    // Built-in entries lie in index order starting at 1, so index 21 is at position 20.
    const TGClass_ACADColor* color = table->ColorAt(c.Index - 1);
    EXPECT_EQ(color->ColorIndex(), c.Index);
    EXPECT_EQ((std::vector<std::int32_t>{color->Red(), color->Green(), color->Blue()}),
              (std::vector<std::int32_t>{c.R, c.G, c.B}))
        << c.Index;
  }
}

TEST(ACADColorsTest, ColourValuesMapToTheNearestIndexAndOneToNinePass) {
  auto table = TG_Varnik::CreateRoot<TGClass_ACADColors>();
  EXPECT_EQ(table->GetDXFColor(kRed), 0);  // no entries
  table->AddBuiltInColors();
  struct TCase {
    std::int32_t Value;
    std::uint8_t Index;
  };
  // One table answers with PrepareLookup and one without it. The preparation must not change a
  // result, so both run through the same cases.
  auto prepared = TG_Varnik::CreateRoot<TGClass_ACADColors>();
  prepared->AddBuiltInColors();
  prepared->PrepareLookup();
  // Values 1 to 9 pass through as indices: 3 stays 3, although as a colour it would be almost
  // black. 10 is the first value read as a colour, and being almost black it gives 7. 0x7F9FFF is
  // red 255, green 159, blue 127, which is exactly entry 21.
  for (const TCase& c : {TCase{kRed, 1}, TCase{0, 7}, TCase{3, 3}, TCase{9, 9}, TCase{10, 7}, TCase{0xFFFFFF, 255},
                         TCase{0x00FF00, 3}, TCase{0x7F9FFF, 21}}) {
    EXPECT_EQ(table->GetDXFColor(c.Value), c.Index) << c.Value;
    EXPECT_EQ(prepared->GetDXFColor(c.Value), c.Index) << c.Value;
  }
  // A change after the preparation is seen.
  prepared->ApplyUserLine("255,0,0=14");
  EXPECT_EQ(prepared->GetDXFColor(kRed), 14);
}

TEST(ACADColorsTest, UserLinesReindexOrAppendAndBadLinesAreIgnored) {
  auto table = TG_Varnik::CreateRoot<TGClass_ACADColors>();
  table->AddBuiltInColors();
  // Each line breaks the form red,green,blue=index in some way: a leading semicolon, an index
  // above 255, too few parts, letters for numbers, or a missing side. The unchanged count and the
  // unchanged index of red show that none of them took effect.
  for (const char* ignored : {";255,0,0=14", "255,0,0=256", "255,0=14", "a,b,c=1", "255,0,0", "=5", "1,2,3=x"})
    table->ApplyUserLine(ignored);
  EXPECT_EQ(table->Count(), 255);
  EXPECT_EQ(table->GetDXFColor(kRed), 1);
  table->ApplyUserLine("255, 0 ,0 = 14");
  EXPECT_EQ(table->GetDXFColor(kRed), 14);
  // A known colour is re-indexed where it stands, so position and index no longer match after a
  // user line.
  EXPECT_EQ(table->ColorAt(0)->ColorIndex(), 14);
  // The empty part between the two commas is skipped, which leaves 1, 2, 3. No entry has exactly
  // this colour, so one is appended as number 256.
  table->ApplyUserLine("1,2,,3=200");
  ASSERT_EQ(table->Count(), 256);
  EXPECT_EQ(table->GetDXFColor(0x030201), 200);
}

// Runs the start and stop of the shared table against a temporary data folder, so the colour file
// can be missing at one start and present at the next. Table, configuration and data folder are
// shared by the whole process, so the destructor has to undo all three.
class ACADColorsFileTest : public TTempFolderTest {
 protected:
  ACADColorsFileTest() : TTempFolderTest("acadcolors") {
    RegisterCoreClassesOnce(&ProvideStyleClasses);
    // Remembered before the configuration starts on the temporary folder, so that the destructor
    // can put it back for later tests.
    FFormerDataFolder = ProgramDataFolder();
    PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
    StartVarnikConfig((Folder() / "Daten").string());
    std::filesystem::create_directories(Folder() / "SYSLIB");
    VarnikConfig()->ConfigSystem()->SetSyslibFolder(PathOf("SYSLIB") + "/");
  }
  ~ACADColorsFileTest() override {
    // Runs even when a test ends early. A table left behind would keep giving 14 for red in later
    // tests.
    FreeACADColors();
    StopVarnikConfig();
    SetProgramDataFolder(FFormerDataFolder);
  }
  std::string FFormerDataFolder;
};

TEST_F(ACADColorsFileTest, TheStartReadsTheSystemLibrarysColourFileAndTheStopFreesTheTable) {
  // The colour file does not exist yet; the start must then work with the built-in entries alone.
  CreateACADColors();
  EXPECT_EQ(ACADColorTable().GetDXFColor(kRed), 1);
  // Only the second line counts: the first is a comment, "broken" has no equals sign and 300 is
  // above the highest index, so black keeps 7. The file name is in small letters here and in
  // capitals in ACADColorsCoreStartTest, and both must be found.
  PutFileText(Folder() / "SYSLIB" / "acad_colors.txt", "; red as 14\r\n255,0,0=14\r\nbroken\r\n0,0,0=300\r\n");
  // A second start without a stop replaces the table, so the file is read afresh.
  CreateACADColors();
  EXPECT_EQ(ACADColorTable().GetDXFColor(kRed), 14);
  EXPECT_EQ(ACADColorTable().GetDXFColor(0), 7);
  FreeACADColors();
  // Without the start's table the built-in one answers.
  EXPECT_EQ(ACADColorTable().GetDXFColor(kRed), 1);
}

// Reaches the same table through StartCore and StopCore instead of direct calls, which checks that
// RegisterStyleServices ties it to the core's start and stop.
class ACADColorsCoreStartTest : public TTempFolderTest {
 protected:
  ACADColorsCoreStartTest() : TTempFolderTest("acadcolorsstart") {
    RegisterCoreClassesOnce(&ProvideStyleClasses);
    std::filesystem::create_directories(Folder() / "Daten" / "SYSLIB");
    PutFileText(Folder() / "Daten" / "SYSLIB" / "ACAD_COLORS.TXT", "255,0,0=14\r\n");
    SetCoreDataFolderForTests(PathOf("Daten") + "/");
    // The reset comes before the registration; the other way round it could drop the step this
    // test relies on.
    ResetCoreSystemFileStepsForTests();
    RegisterStyleServices();
  }
  ~ACADColorsCoreStartTest() override {
    // A test that runs to its end has stopped the core already, so StopCore must bear a second
    // call. This one covers a test that ends early.
    StopCore();
    ResetCoreSystemFileStepsForTests();
    SetCoreDataFolderForTests({});
  }
  // Members are built before the constructor's body and destroyed after the destructor's. Both
  // guards are therefore in place during the whole set-up and still hold while StopCore runs.
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(ACADColorsCoreStartTest, TheCoreStartBuildsTheTableAndTheStopFreesIt) {
  // The answer is 1 although the file with 14 is already in the folder, so it is the start that
  // reads it.
  EXPECT_EQ(ACADColorTable().GetDXFColor(kRed), 1);
  StartCore();
  EXPECT_EQ(ACADColorTable().GetDXFColor(kRed), 14);
  StopCore();
  EXPECT_EQ(ACADColorTable().GetDXFColor(kRed), 1);
}

TEST(DxfOutputTest, RealsHandlesAndSingleLineValues) {
  struct TCase {
    double Value;
    const char* Text;
  };
  // Values are rounded to seven significant digits and then written with three decimals: 123456789
  // becomes 123456800.000. A result that rounds to zero loses its minus sign, as -0.0004 does, and
  // NAN is written as zero so that the file stays readable.
  for (const TCase& c : {TCase{12.5, "12.500"}, TCase{-3, "-3.000"}, TCase{0, "0.000"}, TCase{-0.0, "0.000"},
                         TCase{-0.0004, "0.000"}, TCase{1234.56789, "1234.568"}, TCase{0.00012345678, "0.000"},
                         TCase{123456789, "123456800.000"}, TCase{-98765432.1, "-98765430.000"},
                         TCase{2.0005, "2.001"}, TCase{NAN, "0.000"}})
    EXPECT_EQ(DxfReal(c.Value), c.Text) << c.Value;
  // Handles are hexadecimal in capitals without a prefix: 100 is 6 * 16 + 4, so "64".
  EXPECT_EQ(DxfHandle(100), "64");
  EXPECT_EQ(DxfHandle(0xABCDEF), "ABCDEF");
  // CR LF counts as one break and gives one space, not two.
  EXPECT_EQ(DxfSingleLine("a\r\nb\nc\rd"), "a b c d");
  // Breaks become \P, while backslashes and braces from the text get a backslash in front. The
  // backslash of an inserted \P must not be doubled, or the break would show as plain text.
  EXPECT_EQ(DxfMTextContent("x\r\ny\\z{w}\nv"), "x\\Py\\\\z\\{w\\}\\Pv");
  EXPECT_EQ(DxfMTextContent("plain text"), "plain text");
  TDxfOutput output;
  output.Group(1, "Ma\xC3\x9F \xE2\x82\xAC \xE2\x86\x92");  // "Maß € →"
  // The text is UTF-8 inside and one byte per character in the file: the sharp s becomes DF and
  // the euro sign 80. The arrow has no byte in that code page and becomes a question mark.
  EXPECT_EQ(output.AnsiBytes(), "1\r\nMa\xDF \x80 ?\r\n");
}

// ---- Entities ----

class DxfEntityTest : public ShapeTestBase {
 protected:
  // Adds an outline from a flat list of values, for a line x and y in turn, for a circle x, y and
  // radius. Style 1, red and no extended pen are set here so that tests start from one known pen
  // and change only what they check. The element belongs to FRoot, so the pointer holds as long as
  // the fixture.
  TGClass_GrfExpOutLine* Outline(TGrfExpOutLineType AType, std::vector<std::int32_t> AValues) {
    TGClass_GrfExpOutLine* outline = FRoot->Elements()->AddOutLine(3, AType);
    for (std::int32_t value : AValues) outline->GrfExpBaseInfo()->Points()->AddPoint(value);
    Line(*outline).SetStyle(1);
    Line(*outline).SetColor(kRed);
    Line(*outline).SetExtendedPen(false);
    return outline;
  }
  static TGClass_Line& Line(TGClass_GrfExpOutLine& AOutline) { return dynamic_cast<TGClass_Line&>(*AOutline.Line()); }
  // Each call starts at handle 0x64 on layer "L", so the output does not depend on elements
  // written before. An element that writes nothing gives an empty list.
  TGroups Written(const TGClass_GrfExpElement& AElement) {
    TDxfOutput output;
    std::uint32_t handle = 0x64;
    AElement.DXF_Write("L", FWorld, output, handle);
    return GroupsOf(output.Text());
  }
  // The groups after the common start (0, 5, 100, 8, 62, 100).
  TGroups OwnGroups(const TGClass_GrfExpElement& AElement) {
    TGroups groups = Written(AElement);
    EXPECT_GE(groups.size(), 6u);
    // EXPECT_GE reports a short list but does not stop, so the size is tested again before begin()
    // + 6 could pass the end.
    return groups.size() < 6 ? TGroups{} : TGroups(groups.begin() + 6, groups.end());
  }
  static std::string ValueOf(const TGroups& AGroups, std::int32_t ACode) {
    // The first match wins, which matters for repeated codes: 100 gives "AcDbEntity", not the
    // later subclass.
    for (const auto& [code, value] : AGroups)
      if (code == ACode) return value;
    return "(none)";
  }

  std::unique_ptr<TGClass_GrfExpGroup> FRoot = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  TWO_System FWorld = TWO_System::CreatePage(2100, 2970);
};

TEST_F(DxfEntityTest, ALineCarriesTheCommonStartAndNegatedY) {
  const TGClass_GrfExpOutLine* line = Outline(exolt_linepoly, {10, 20, 30, 40});
  // Two points make a LINE with its ends in 10/20 and 11/21. Page y grows downwards and DXF y
  // upwards, so 20 becomes -20.000. Group 62 is 1, the index of kRed in the built-in table.
  EXPECT_EQ(Written(*line), (TGroups{{0, "LINE"}, {5, "64"}, {100, "AcDbEntity"}, {8, "L"}, {62, "1"},
                                     {100, "AcDbLine"}, {6, "CONTINUOUS"}, {10, "10.000"}, {20, "-20.000"},
                                     {11, "30.000"}, {21, "-40.000"}}));
}

TEST_F(DxfEntityTest, ThreePointsMakeALightweightPolylineAndStyleZeroNothing) {
  TGClass_GrfExpOutLine* poly = Outline(exolt_linepoly, {0, 0, 100, 0, 50, 80});
  poly->Closed = true;
  // Group 90 counts the points and 70 is 1 for a closed line, so the first point is not repeated
  // at the end. A y of 0 is negated too, but DxfReal keeps it from becoming "-0.000".
  EXPECT_EQ(OwnGroups(*poly), (TGroups{{6, "CONTINUOUS"}, {90, "3"}, {70, "1"}, {10, "0.000"}, {20, "0.000"},
                                       {10, "100.000"}, {20, "0.000"}, {10, "50.000"}, {20, "-80.000"}}));
  EXPECT_EQ(Written(*poly)[0].second, "LWPOLYLINE");
  EXPECT_EQ(Written(*poly)[5].second, "AcDbPolyline");
  Line(*poly).SetStyle(0);
  // Style 0 suppresses the whole entity, its handle included, not just the line type.
  EXPECT_TRUE(Written(*poly).empty());
}

TEST_F(DxfEntityTest, LineweightsSnapOnlyWithTheExtendedPen) {
  TGClass_GrfExpOutLine* line = Outline(exolt_linepoly, {0, 0, 1, 1});
  EXPECT_EQ(ValueOf(Written(*line), 370), "(none)");
  Line(*line).SetExtendedPen(true);
  struct TCase {
    std::uint16_t Width;
    const char* Weight;
  };
  // Widths snap to the nearest permitted weight: 22 is closer to 20 and 23 closer to 25. Values
  // outside the range take its ends, so 0 gives 5 and 500 gives 211.
  for (const TCase& c : {TCase{0, "5"}, TCase{4, "5"}, TCase{22, "20"}, TCase{23, "25"}, TCase{211, "211"},
                         TCase{500, "211"}}) {
    Line(*line).SetWidthHMM(c.Width);
    EXPECT_EQ(ValueOf(Written(*line), 370), c.Weight) << c.Width;
  }
}

TEST_F(DxfEntityTest, CirclesArcsAndEllipses) {
  // A radius of 0 is written as 1, so the circle does not vanish.
  EXPECT_EQ(OwnGroups(*Outline(exolt_circle, {100, 200, 0})),
            (TGroups{{6, "CONTINUOUS"}, {10, "100.000"}, {20, "-200.000"}, {40, "1.000"}}));
  EXPECT_EQ(ValueOf(Written(*Outline(exolt_circle, {100, 200, 25})), 40), "25.000");
  // The start point straight above the centre on the page, the end to its right.
  EXPECT_EQ(OwnGroups(*Outline(exolt_arc, {0, 0, 100, 100, 50, 0, 100, 50})),
            (TGroups{{6, "CONTINUOUS"}, {10, "50.000"}, {20, "-50.000"}, {40, "50.000"}, {100, "AcDbArc"},
                     {50, "90.000"}, {51, "0.000"}}));
  // The first four values are the box, the last four the start and end points. The box gives the
  // centre (50, 50); the start (0, 50) lies to its left, hence 180 degrees.
  EXPECT_EQ(ValueOf(Written(*Outline(exolt_arc, {0, 0, 100, 100, 0, 50, 50, 100})), 50), "180.000");
  // The box of 200 by 100 gives the centre (100, 50) and the half axes 100 and 50. Groups 11 and
  // 21 hold the longer one as a vector from the centre, and 40 is the ratio 50 / 100. The full
  // turn in 42 is in radians and needs six decimals, unlike the coordinates.
  EXPECT_EQ(OwnGroups(*Outline(exolt_ellipse, {0, 0, 200, 100})),
            (TGroups{{6, "CONTINUOUS"}, {10, "100.000"}, {20, "-50.000"}, {11, "100.000"}, {21, "0.000"},
                     {40, "0.500"}, {41, "0.000"}, {42, "6.283185"}}));
  // When the height is greater, the long axis turns upright: half axes 25 and 100 give the vector
  // (0, 100) and the ratio 0.25. The ratio must not exceed 1, so the longer axis has to come
  // first.
  const TGroups upright = OwnGroups(*Outline(exolt_ellipse, {0, 0, 50, 200}));
  EXPECT_EQ(ValueOf(upright, 11), "0.000");
  EXPECT_EQ(ValueOf(upright, 21), "100.000");
  EXPECT_EQ(ValueOf(upright, 40), "0.250");
}

TEST_F(DxfEntityTest, LineStylesNameTheirLineType) {
  TGClass_GrfExpOutLine* line = Outline(exolt_linepoly, {0, 0, 1, 1});
  auto* palette = PenStylePalette();
  ASSERT_NE(palette, nullptr);
  std::set<std::string> names;
  // The names are collected in a set, so the test requires each line type to be reachable but
  // leaves open which style number gives it.
  for (std::uint8_t style = 1; style < 12; ++style) {
    Line(*line).SetStyle(style);
    names.insert(ValueOf(Written(*line), 6));
  }
  for (const char* name : {"CONTINUOUS", "DASH", "DOT", "DASHDOT", "DASHDOTDOT"}) EXPECT_TRUE(names.count(name)) << name;
}

TEST_F(DxfEntityTest, HatchesAreSolidBoundariesUnlessTransparent) {
  TGClass_GrfExpHatch* hatch = FRoot->Elements()->AddHatch(2);
  for (std::int32_t value : {0, 0, 100, 0, 50, 80}) hatch->GrfExpBaseInfo()->Points()->AddPoint(value);
  auto& sign = dynamic_cast<TGClass_GraphicSign&>(*hatch->GraphicSign());
  sign.Colors()->SetSignColor(kRed);
  sign.Colors()->SetBackColor(0x00FF00);
  sign.Colors()->SetTransparent(true);
  EXPECT_TRUE(Written(*hatch).empty());
  sign.Colors()->SetTransparent(false);
  const TGroups groups = Written(*hatch);
  EXPECT_EQ(ValueOf(groups, 0), "HATCH");
  // A vector sign takes the background colour, green with index 3, and other signs the sign
  // colour, red with index 1. The test asks the sign for its type, so it holds for both.
  EXPECT_EQ(ValueOf(groups, 62), sign.SignDefs()->SignType() == FTGL_Vector ? "3" : "1");
  // Group 93 counts three edges for three points. Each edge is a 72 with its start and end, and
  // the last one runs from (50, 80) back to (0, 0), so the boundary closes itself.
  EXPECT_EQ(TGroups(groups.begin() + 6, groups.end()),
            (TGroups{{10, "0.000"}, {20, "0.000"}, {30, "0.000"}, {210, "0.000"}, {220, "0.000"}, {230, "1.000"},
                     {2, "SOLID"}, {70, "1"}, {71, "0"}, {91, "1"}, {92, "1"}, {93, "3"},
                     {72, "1"}, {10, "0.000"}, {20, "0.000"}, {11, "100.000"}, {21, "0.000"},
                     {72, "1"}, {10, "100.000"}, {20, "0.000"}, {11, "50.000"}, {21, "-80.000"},
                     {72, "1"}, {10, "50.000"}, {20, "-80.000"}, {11, "0.000"}, {21, "0.000"},
                     {97, "0"}, {75, "0"}, {76, "1"}, {98, "1"}, {10, "0.000"}, {20, "0.000"}}));
}

TEST_F(DxfEntityTest, TextsWriteTheFontHeaderAngleAndEscapedContent) {
  TGClass_GrfExpText* text = FRoot->Elements()->AddText(1);
  text->GrfExpBaseInfo()->Points()->AddPoint(500);
  text->GrfExpBaseInfo()->Points()->AddPoint(700);
  auto& font = dynamic_cast<TGClass_Font&>(*text->Font());
  font.SetFontName("Arial");
  font.SetFontSize(10);
  font.SetFontBold(true);
  font.SetFontColor(kRed);
  // Without text no entity is written, although font and anchor are set.
  EXPECT_TRUE(Written(*text).empty());
  text->SetText("Plain");
  TGroups groups = Written(*text);
  EXPECT_EQ(ValueOf(groups, 0), "MTEXT");
  EXPECT_EQ(ValueOf(groups, 100), "AcDbEntity");
  EXPECT_EQ(ValueOf(groups, 62), "1");
  // The font header stands before the text and ends with the semicolon; b1 is bold and i0 not
  // italic.
  EXPECT_EQ(ValueOf(groups, 1), "\\fArial|b1|i0|c0|p0;Plain");
  EXPECT_EQ(ValueOf(groups, 50), "0");
  // h from the font's line height on the page, the anchor moved by half the cell height.
  const double h = FWorld.ConToW(font.GetLineHighPixels(&FWorld)) / 1.7;
  EXPECT_EQ(ValueOf(groups, 40), DxfReal(h));
  EXPECT_EQ(ValueOf(groups, 10), "500.000");
  // The shift is h / 3 cut to a whole number, added while y still points down the page, and the
  // sum is negated last. With an h of 30 it would be 10, and the group would read -710.000.
  EXPECT_EQ(ValueOf(groups, 20), DxfReal(-(700 + std::trunc(h / 1.5 / 2))));
  EXPECT_EQ(ValueOf(groups, 71), std::to_string(font.DXFAttachmentpoint()));

  // Angles are held in tenths of a degree: 455 is 45.5 degrees and is written as 45, cut and not
  // rounded.
  font.SetFontAngle(455);
  font.SetFontItalic(true);
  font.SetFontUnderline(true);
  text->SetText("Line 1\r\nC:\\{x}");
  groups = Written(*text);
  EXPECT_EQ(ValueOf(groups, 50), "45");
  // The \L for underlining follows the header. Only the text itself is escaped, so C:\{x} gets a
  // doubled backslash and escaped braces, while the codes of the header keep a single one.
  EXPECT_EQ(ValueOf(groups, 1), "\\fArial|b1|i1|c0|p0;\\LLine 1\\PC:\\\\\\{x\\}");
}

TEST_F(DxfEntityTest, AGroupIsWrittenAsABlockReference) {
  TGClass_GrfExpGroup* group = FRoot->Elements()->AddGroup();
  // In a whole file GetLinearExportGroups assigns this name; it is set by hand here because the
  // group is written alone.
  group->DXFBlockName = "Legend_1";
  TDxfOutput output;
  std::uint32_t handle = 0xFF;
  group->DXF_Write("Lay", output, handle);
  // The reference uses one handle: FF is written and the counter moves on to 0x100 for the next
  // object.
  EXPECT_EQ(handle, 0x100u);
  EXPECT_EQ(GroupsOf(output.Text()), (TGroups{{0, "INSERT"}, {5, "FF"}, {100, "AcDbEntity"}, {8, "Lay"},
                                              {100, "AcDbBlockReference"}, {2, "Legend_1"}, {10, "0"}, {20, "0"},
                                              {30, "0"}}));
}

// ---- The writer ----

class DxfWriterTest : public DxfEntityTest {
 protected:
  DxfWriterTest() {
    // The writer keeps using this page while it writes. FWorld is a member of the base class, so
    // it is destroyed after FWriter.
    FWriter->World = &FWorld;
    TGClass_Layers& layers = *FWriter->GraphicLayers()->Layers();
    // With the starting layer gone, "Zeichnung" becomes number 1 and the other layer number 2.
    // LineIn relies on this, as its default layer is 1.
    layers.FreeAll();
    layers.AddNewLayer("Zeichnung");
    // A line break in a layer name would break the pairs of the file. CR and LF are replaced one
    // by one, which gives "Two__lines".
    layers.AddNewLayer("Two\r\nlines");
  }
  TGroups File() { return GroupsOf(FWriter->DXFText()); }
  // The groups from the first (code, value) to the next ENDSEC or ENDTAB.
  static TGroups Part(const TGroups& AGroups, std::int32_t ACode, const std::string& AValue) {
    TGroups part;
    bool inside = false;
    for (const auto& group : AGroups) {
      if (!inside && group.first == ACode && group.second == AValue) inside = true;
      if (!inside) continue;
      part.push_back(group);
      // The closing group is part of the result, so expected lists end with ENDSEC or ENDTAB.
      if (group.first == 0 && (group.second == "ENDSEC" || group.second == "ENDTAB")) break;
    }
    return part;
  }
  // A block from its start's name group (3) to its end.
  static TGroups Block(const TGroups& AGroups, const std::string& AName) {
    TGroups part;
    bool inside = false;
    // Copying begins at the name group, after the block's own opening groups. The values of code 0
    // therefore start with the block's first entity and end with ENDBLK.
    for (const auto& group : AGroups) {
      if (!inside && group.first == 3 && group.second == AName) inside = true;
      if (!inside) continue;
      part.push_back(group);
      if (group.first == 100 && group.second == "AcDbBlockEnd") break;
    }
    return part;
  }
  static std::vector<std::string> Values(const TGroups& AGroups, std::int32_t ACode) {
    std::vector<std::string> values;
    for (const auto& [code, value] : AGroups)
      if (code == ACode) values.push_back(value);
    return values;
  }
  TGClass_GrfExpGroup* Group(TGClass_GrfExpElements& AIn, std::string_view AName) {
    TGClass_GrfExpGroup* group = AIn.AddGroup();
    group->SetBaseInfo(0, 0, 10, 10, 1, AName);
    return group;
  }
  void LineIn(TGClass_GrfExpElements& AIn, std::uint8_t ALayer = 1) {
    TGClass_GrfExpOutLine* line = AIn.AddOutLine(ALayer, exolt_linepoly);
    for (std::int32_t value : {0, 0, 10, 10}) line->GrfExpBaseInfo()->Points()->AddPoint(value);
    // Style 1 makes sure that the line is written; with style 0 it would take no handle and the
    // seed would differ.
    Line(*line).SetStyle(1);
  }

  std::unique_ptr<TGClass_GraphicIO> FWriter = TG_Varnik::CreateRoot<TGClass_GraphicIO>();
};

TEST_F(DxfWriterTest, AnEmptyPageIsACompleteFile) {
  const TGroups file = File();
  // The seed of a page without elements is 100 + 2 layers + 60 = 162, in hexadecimal A2.
  EXPECT_EQ(TGroups(file.begin(), file.begin() + 6),
            (TGroups{{0, "SECTION"}, {2, "HEADER"}, {9, "$ACADVER"}, {1, "AC1014"}, {9, "$HANDSEED"}, {5, "A2"}}));
  // With y negated the page lies below the x axis, so its height appears in the lower limit as
  // -2970 and the upper limit is 0.
  EXPECT_EQ(Part(file, 9, "$LIMMIN"), (TGroups{{9, "$LIMMIN"}, {10, "0.000"}, {20, "-2970.000"}, {9, "$LIMMAX"},
                                               {10, "2100.000"}, {20, "0.000"}, {0, "ENDSEC"}}));
  EXPECT_EQ(file.back(), (std::pair<std::int32_t, std::string>{0, "EOF"}));
  std::vector<std::string> tables;
  for (std::size_t i = 0; i + 1 < file.size(); ++i)
    if (file[i] == std::pair<std::int32_t, std::string>{0, "TABLE"}) tables.push_back(file[i + 1].second);
  EXPECT_EQ(tables, (std::vector<std::string>{"VPORT", "LTYPE", "LAYER", "STYLE", "VIEW", "UCS", "APPID", "DIMSTYLE",
                                              "BLOCK_RECORD"}));
  // The first value is the table's own name. Layer "0" comes before the drawing's layers, which
  // follow in the order of their names.
  EXPECT_EQ(Values(Part(file, 2, "LAYER"), 2), (std::vector<std::string>{"LAYER", "0", "Two__lines", "Zeichnung"}));
  EXPECT_EQ(Values(Part(file, 2, "BLOCKS"), 2), (std::vector<std::string>{"BLOCKS", "*MODEL_SPACE", "*PAPER_SPACE"}));
  EXPECT_EQ(Part(file, 2, "ENTITIES"), (TGroups{{2, "ENTITIES"}, {0, "ENDSEC"}}));
  // VPORT takes the first handle; the dictionaries' handles are written twice.
  EXPECT_EQ(Part(file, 2, "VPORT")[1], (std::pair<std::int32_t, std::string>{5, "64"}));
  const TGroups objects = Part(file, 2, "OBJECTS");
  const std::vector<std::string> owned = Values(objects, 350);
  // Stops the test here if the count is wrong, since owned[0] and owned[1] are read next.
  ASSERT_EQ(owned.size(), 2u);
  // The object that lists the two dictionaries has the handle just before the first of them. Each
  // dictionary must repeat, as its own group 5, the handle it was listed with in 350, or the
  // reference would lead nowhere.
  EXPECT_EQ(Values(objects, 5), (std::vector<std::string>{DxfHandle(std::stoul(owned[0], nullptr, 16) - 1), owned[0],
                                                          owned[1]}));
}

TEST_F(DxfWriterTest, TheDashLineTypeAsGiven) {
  const TGroups ltype = Part(File(), 2, "DASH");
  // Group 73 counts two elements, a dash of 60 and a gap of 20 written as a negative length. Group
  // 40 is their total, 60 + 20 = 80, and must change with them.
  EXPECT_EQ(TGroups(ltype.begin(), ltype.begin() + 11),
            (TGroups{{2, "DASH"}, {70, "0"}, {3, ""}, {72, "65"}, {73, "2"}, {40, "80.000"}, {49, "60.000"},
                     {74, "0"}, {49, "-20.000"}, {74, "0"}, {0, "LTYPE"}}));
}

TEST_F(DxfWriterTest, GroupsBecomeBlocksInPreOrderWithHandlesBelowTheSeed) {
  TGClass_GrfExpGroup* legend = Group(*FWriter->GrfExpGroup()->Elements(), "Legend");
  TGClass_GrfExpGroup* nested = Group(*legend->Elements(), "");
  LineIn(*nested->Elements());
  LineIn(*legend->Elements(), 9);  // no drawing layer 9: layer "0"
  // A group without elements gets no block, no reference and no number, which is why the next
  // unnamed group is 3 and not 4.
  Group(*legend->Elements(), "empty");
  TGClass_GrfExpGroup* unnamed = Group(*FWriter->GrfExpGroup()->Elements(), "");
  LineIn(*unnamed->Elements());
  LineIn(*FWriter->GrfExpGroup()->Elements());
  const TGroups file = File();
  // The counter runs through all groups, parent before child, and is appended to the name or to
  // VARNIKGRP if there is none. Two groups of the same name thus still get different blocks.
  EXPECT_EQ(Values(Part(file, 2, "BLOCK_RECORD"), 2),
            (std::vector<std::string>{"BLOCK_RECORD", "*MODEL_SPACE", "*PAPER_SPACE", "Legend_1", "VARNIKGRP_2",
                                      "VARNIKGRP_3"}));
  const TGroups legendBlock = Block(file, "Legend_1");
  EXPECT_EQ(Values(legendBlock, 0), (std::vector<std::string>{"INSERT", "LINE", "ENDBLK"}));
  EXPECT_EQ(Values(legendBlock, 8), (std::vector<std::string>{"Zeichnung", "0", "Zeichnung"}));
  const TGroups entities = Part(file, 2, "ENTITIES");
  // Only top-level elements appear here: two references and one line. The nested group is
  // referenced inside the block of "Legend_1".
  EXPECT_EQ(Values(entities, 0), (std::vector<std::string>{"INSERT", "INSERT", "LINE", "ENDSEC"}));
  EXPECT_EQ(Values(entities, 2), (std::vector<std::string>{"ENTITIES", "Legend_1", "VARNIKGRP_3"}));
  // Seed: 100 + 4 per block + 1 per other object (four lines) + 2 layers + 60.
  const std::uint32_t seed = 100 + 3 * 4 + 4 + 2 + 60;
  EXPECT_EQ(Values(file, 5)[0], DxfHandle(seed));
  std::set<std::string> handles;
  const std::vector<std::string> written = Values(file, 5);
  // Entry 0 is the seed in the header, not the handle of an object, so it is left out.
  for (std::size_t i = 1; i < written.size(); ++i) {
    EXPECT_LT(std::stoul(written[i], nullptr, 16), seed);
    handles.insert(written[i]);
  }
  // A set drops duplicates, so equal sizes mean that no two objects share a handle.
  EXPECT_EQ(handles.size(), written.size() - 1);
}

TEST_F(DxfWriterTest, LongGroupNamesAreShortenedKeepingTheCounter) {
  TGClass_GrfExpGroup* group = Group(*FWriter->GrfExpGroup()->Elements(), std::string(40, 'N'));
  // The group needs an element, because empty groups are not exported and the list would stay
  // empty.
  LineIn(*group->Elements());
  std::vector<TGClass_GrfExpGroup*> groups;
  FWriter->GetLinearExportGroups(groups);
  ASSERT_EQ(groups.size(), 1u);
  // 40 letters and "_1" make 42 characters. The letters are cut to 28 and the counter is kept,
  // because without it long names with the same beginning would become the same block.
  EXPECT_EQ(groups[0]->DXFBlockName.size(), 30u);
  EXPECT_TRUE(groups[0]->DXFBlockName.ends_with("_1"));
  EXPECT_EQ(FWriter->DXF_LayerName(1), "Zeichnung");
  // A number without a layer falls back to "0", the layer that the file's table lists in any case,
  // so no entity names an unknown layer.
  EXPECT_EQ(FWriter->DXF_LayerName(77), "0");
}

}  // namespace
}  // namespace varnik
