// Sign and symbol references: defaults, angles, the flat sign record, the predicates, exported
// hatches, the built-in libraries' symbols, display names and the class streams.
#include "graphics/styles/SignReferences.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/util/SymbolPictures.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/signs/DefaultSignLibrary.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/StyleClasses.h"
#include "graphics/tests/SignTestSupport.h"
#include "graphics/tests/StyleTestSupport.h"

namespace varnik {
namespace {

// Checks sign and symbol references by building objects with CreateRoot, changing them through
// setters or the Build and Prepare calls, and comparing what the getters, the flat TDrawSign
// record or a stream round trip then give. Most tests walk a table of inputs and expected values
// and print the failing row's key. The fixture supplies one graphic sign, FSign, which a test may
// change freely because each test gets a new fixture. The default sign library is process-wide
// state, so a test that changes it must put it back.
class SignReferencesTest : public ::testing::Test {
 protected:
  // Member initialisers run before this body, so the message table is in place and FSign exists
  // before the classes are registered. The stream reads and the creation by class ID inside the
  // tests come after it.
  SignReferencesTest() { RegisterCoreClassesOnce(&ProvideSignTestClasses); }

  // The display name test compares English text such as "Fill pattern", so the table must be the
  // English one for the whole test. Being declared before FSign, the guard is made first and
  // released last.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_GraphicSign> FSign = TG_Varnik::CreateRoot<TGClass_GraphicSign>();
};

// Flattens the element's points into one run of x and y values, so a triangle gives six numbers
// and a rectangle eight. The element must have its base info and points, because both are
// dereferenced without a test.
std::vector<std::int32_t> Values(const TGClass_GrfExpElement& element) {
  std::vector<std::int32_t> values;
  const TGClass_GrfExpPoints& points = *element.GrfExpBaseInfo()->Points();
  for (std::int32_t i = 0; i < points.ValueCount(); ++i) values.push_back(points.GetPointValue(i));
  return values;
}

// The object as item Item of parent, which owns it.
template <class T>
T* Nest(TG_Varnik& parent, std::unique_ptr<T> child, std::uint8_t Item) {
  // The raw pointer is taken before the move, because child is empty once the parent owns the
  // object. The result stays valid as long as the parent keeps it.
  T* nested = child.get();
  parent.Insert(std::move(child));
  nested->SetIdent(Item);
  // The link to the parent is set by hand. The display name test depends on it, since a sign's
  // name follows from the class that encloses it.
  nested->ParentVarnik = &parent;
  return nested;
}

TEST_F(SignReferencesTest, NewObjectsHaveTheirDefaults) {
  const auto symbol = TG_Varnik::CreateRoot<TGClass_SingleSymbol>();
  EXPECT_EQ(symbol->Index(), 1);
  EXPECT_EQ(symbol->SymbTab(), "VARNDEF");
  EXPECT_EQ(symbol->SymbolAngle(), 0);
  EXPECT_TRUE(symbol->ScaleRotatedSymbol());

  const TGClass_MergedSign& defs = *FSign->SignDefs();
  EXPECT_EQ(defs.SignType(), FTGL_Brush);
  EXPECT_EQ(defs.SignTab(), DefaultSignLibrary());
  // Slots are numbered from 1. An empty slot has index 0 but intensity 1, so the index, not the
  // intensity, tells whether a main sign is set.
  for (std::int32_t i = 1; i <= 4; ++i) {
    EXPECT_EQ(defs.MainSign(i)->Index(), 0) << i;
    EXPECT_EQ(defs.MainSign(i)->Intensity(), 1) << i;
    EXPECT_EQ(defs.GetAddSign(i), 0) << i;
  }
  EXPECT_EQ(defs.HelpSign()->Intensity(), 1);
  const TGClass_SignColors& colors = *FSign->Colors();
  EXPECT_FALSE(colors.UserDefined());
  EXPECT_EQ(colors.BackColor(), 0xFFFFFF);
  EXPECT_EQ(colors.SignColor(), 0);
  EXPECT_FALSE(colors.Transparent());
  EXPECT_EQ(colors.PenWidth(), 0);

  // The sign table is the default one when the sign is made, not when it is read.
  SetDefaultSignLibrary("GEOT1ENG");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_MergedSign>()->SignTab(), "GEOT1ENG");
  EXPECT_EQ(FSign->SignDefs()->SignTab(), "VARNDEF");
  // The default is shared by the process, so leaving GEOT1ENG in place would break later tests
  // that expect VARNDEF. The checks above do not end the test when they fail, so this line is
  // still reached.
  SetDefaultSignLibrary(BuiltInSignLibrary);

  // A created symbol's outline is the symbol state; a read one keeps what was stored.
  auto graphicSymbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
  // The symbol state is main sign 1 on a transparent background. A plain graphic sign starts with
  // index 0 and is opaque, as checked above.
  const TGClass_GraphicSign& symbolSign = *graphicSymbol->SignOutLine()->Sign();
  EXPECT_EQ(symbolSign.MainSignIndex(), 1);
  EXPECT_TRUE(symbolSign.Colors()->Transparent());
  // Both values are moved away from the symbol state before storing. If reading applied that state
  // again, the loaded sign would show index 1 and be transparent.
  graphicSymbol->SignOutLine()->Sign()->Colors()->SetTransparent(false);
  graphicSymbol->SignOutLine()->Sign()->SignDefs()->MainSign(1)->SetIndex(0);
  const auto loaded = StreamRoundTrip(*graphicSymbol);
  EXPECT_EQ(loaded->SignOutLine()->Sign()->MainSignIndex(), 0);
  EXPECT_FALSE(loaded->SignOutLine()->Sign()->Colors()->Transparent());
}

TEST_F(SignReferencesTest, AnglesAndBuiltInLibraries) {
  // A full turn is 3600 and the result lies in 0 to 3599. Inputs beyond one turn need more than
  // one correction: -3610 + 2 * 3600 = 3590 and 7210 - 2 * 3600 = 10.
  const struct {
    std::int32_t Angle;
    std::int32_t Word;
  } angles[] = {{-10, 3590}, {7210, 10}, {-3610, 3590}, {0, 0}, {3599, 3599}, {3600, 0}, {-3600, 0}, {3601, 1}};
  for (const auto& c : angles) EXPECT_EQ(TGClass_SingleSymbol::ConvertAngleToWord(c.Angle), c.Word) << c.Angle;

  // The three built-in names are recognised in any case, but the dollar sign belongs to the name:
  // "Groundwater" without it is an ordinary library. Symbols of the built-in libraries do not use
  // the angle.
  const struct {
    const char* SymbTab;
    bool Consistency, SampleTypes, Groundwater, UsesAngle;
  } libraries[] = {
      {"VARNDEF", false, false, false, true},
      {"$groundWATER", false, false, true, false},
      {"$Groundwater", false, false, true, false},
      {"$CONSISTENCY", true, false, false, false},
      {"$sampletypes", false, true, false, false},
      {"Groundwater", false, false, false, true},
  };
  // One symbol serves all rows, so the answers must follow the current SymbTab and not a result
  // kept from an earlier one.
  auto symbol = TG_Varnik::CreateRoot<TGClass_SingleSymbol>();
  for (const auto& c : libraries) {
    symbol->SetSymbTab(c.SymbTab);
    EXPECT_EQ(symbol->IsConsistencySymbol(), c.Consistency) << c.SymbTab;
    EXPECT_EQ(symbol->IsSampleTypesSymbol(), c.SampleTypes) << c.SymbTab;
    EXPECT_EQ(symbol->IsGroundwaterSymbol(), c.Groundwater) << c.SymbTab;
    EXPECT_EQ(symbol->UseSymbolAngle(), c.UsesAngle) << c.SymbTab;
  }
}

TEST_F(SignReferencesTest, MergedSignSlotsCountsAndClear) {
  TGClass_MergedSign& defs = *FSign->SignDefs();
  defs.MainSign(3)->SetSign(7, 4);
  defs.SetAddSign(2, 9);
  defs.SetAddSign(0, 5);   // outside 1 to 4: the first
  // This compares pointers: slot 9 is the very object of slot 1, so writing through a number out
  // of range changes the first main sign.
  EXPECT_EQ(defs.MainSign(9), defs.MainSign(1));
  EXPECT_EQ(defs.GetAddSign(1), 5);
  EXPECT_EQ(defs.GetAddSign(-3), 5);
  // The counts are of slots that are set, not of the highest one used. Slot 3 alone gives 1 main
  // sign; 9 in slot 2 and 5 in slot 1 give 2 additional signs.
  EXPECT_EQ(defs.MainSignC(), 1);
  EXPECT_EQ(defs.AddSignC(), 2);
  defs.SetSignType(FTGL_Vector);
  defs.SetSignTab("NENNORM");
  defs.HelpSign()->SetSign(4, 2);
  // Type and table were set to values other than the defaults first, so that keeping them can be
  // told from resetting them. Clear empties the main, additional and help signs and gives the
  // emptied signs intensity 1 again.
  defs.Clear();
  EXPECT_EQ(defs.MainSignC(), 0);
  EXPECT_EQ(defs.AddSignC(), 0);
  EXPECT_EQ(defs.MainSign(3)->Intensity(), 1);
  EXPECT_EQ(defs.HelpSign()->Index(), 0);
  EXPECT_EQ(defs.HelpSign()->Intensity(), 1);
  EXPECT_EQ(defs.SignType(), FTGL_Vector);
  EXPECT_EQ(defs.SignTab(), "NENNORM");
}

TEST_F(SignReferencesTest, VectorSignsFromArgumentsAndLegendSigns) {
  // The second index alone decides the intensity: any row with 30 gives 3 to both main signs, even
  // where the first index is 0. Without a second sign both get 1.
  const struct {
    std::int32_t SignIdx, SignIdx2;
    std::uint8_t Intensity;  // of main signs 1 and 2
  } cases[] = {{12, 0, 1}, {12, 30, 3}, {0, 30, 3}};
  for (const auto& c : cases) {
    // A leftover in slot 4 is put in before each round, because SetVectorSign has to empty the
    // slots it does not fill. Without this the check for index 0 below would prove nothing.
    FSign->SignDefs()->MainSign(4)->SetSign(8, 5);
    // The sign colour comes before the background in the arguments. Two colours passed the wrong
    // way round would still compile, since both are plain numbers.
    FSign->SetVectorSign("VARNDEF", c.SignIdx, 0x0000FF, 0xFFFFFF, c.SignIdx2);
    const TGClass_MergedSign& defs = *FSign->SignDefs();
    EXPECT_EQ(defs.SignType(), FTGL_Vector);
    EXPECT_EQ(defs.MainSign(1)->Index(), c.SignIdx);
    EXPECT_EQ(defs.MainSign(2)->Index(), c.SignIdx2);
    EXPECT_EQ(defs.MainSign(1)->Intensity(), c.Intensity) << c.SignIdx2;
    EXPECT_EQ(defs.MainSign(2)->Intensity(), c.Intensity) << c.SignIdx2;
    EXPECT_EQ(defs.MainSign(4)->Index(), 0);
    EXPECT_EQ(FSign->Colors()->SignColor(), 0x0000FF);
    EXPECT_EQ(FSign->Colors()->BackColor(), 0xFFFFFF);
    EXPECT_TRUE(FSign->Colors()->UserDefined());
  }
  // The legend sign is built over the result of the last row, so its indexes, table and colours
  // must replace all that SetVectorSign left there.
  TLegendSign legend;
  legend.SignIndex1 = 21;
  legend.SignIndex2 = 22;
  legend.BackColor = 0x00FF00;
  legend.SignColor = 0x123456;
  FSign->BuildFromLegendSign("NENNORM", legend);
  EXPECT_EQ(FSign->SignDefs()->SignTab(), "NENNORM");
  EXPECT_EQ(FSign->MainSignIndex(), 21);
  EXPECT_EQ(FSign->SignDefs()->MainSign(2)->Index(), 22);
  EXPECT_EQ(FSign->Colors()->BackColor(), 0x00FF00);
  EXPECT_EQ(FSign->Colors()->SignColor(), 0x123456);
}

TEST_F(SignReferencesTest, DrawSignRecords) {
  // Main signs are copied in place; the count says how many are set.
  TGClass_MergedSign& defs = *FSign->SignDefs();
  defs.MainSign(1)->SetSign(5, 2);
  defs.MainSign(3)->SetSign(7, 4);
  defs.SetAddSign(1, 11);
  defs.SetAddSign(2, 12);
  defs.HelpSign()->SetSign(3, 5);
  FSign->Colors()->SetTransparent(true);
  // Slots 1 and 3 are set, so MainSignC is 2 while the indexes stand as 5, 0, 7, 0. A reader that
  // stopped after MainSignC entries would miss the 7; all four entries have to be looked at.
  const TDrawSign record = FSign->GetDrawSign();
  EXPECT_EQ(record.MainSignC, 2);
  const std::int32_t indexes[] = {5, 0, 7, 0};
  const std::uint8_t quantities[] = {2, 1, 4, 1};
  // The record counts from 0 and the sign's slots from 1, so entry i comes from slot i + 1. Unset
  // entries carry quantity 1, the intensity of an empty slot.
  for (std::int32_t i = 0; i < 4; ++i) {
    EXPECT_EQ(record.MainSign[i].Index, indexes[i]) << i;
    EXPECT_EQ(record.MainSign[i].Quantity, quantities[i]) << i;
  }
  EXPECT_EQ(record.SubSign.Index, 3);
  EXPECT_EQ(record.SubSign.Quantity, 5);
  EXPECT_EQ(record.AddSignC, 2);
  EXPECT_EQ(record.AddSign[0], 11);
  EXPECT_EQ(record.AddSign[1], 12);
  EXPECT_EQ(record.BackColor, 0xFFFFFFu);
  EXPECT_TRUE(record.Transparent);

  // Building takes the first MainSignC and AddSignC entries; type and table stay.
  TDrawSign source;
  // Entries 42 and 43 lie behind the count of 2 and must not be taken over, and neither must the
  // 64 behind the count of 3 additional signs.
  source.MainSign = {{{40, 3}, {41, 2}, {42, 1}, {43, 1}}};
  source.MainSignC = 2;
  source.SubSign = {9, 1};
  source.BackColor = 0x0000FF;
  source.SignColor = 0x00FF00;
  source.AddSign = {61, 62, 63, 64};
  source.AddSignC = 3;
  auto built = TG_Varnik::CreateRoot<TGClass_GraphicSign>();
  built->SignDefs()->SetSignType(FTGL_Vector);
  built->SignDefs()->SetSignTab("NENNORM");
  // A value in the last slot from before the build. It must be gone afterwards, so building has to
  // clear the slots and not merely overwrite the first two.
  built->SignDefs()->MainSign(4)->SetIndex(99);
  built->BuildFromDrawSign(source);
  const TDrawSign back = built->GetDrawSign();
  EXPECT_EQ(back.MainSignC, 2);
  EXPECT_EQ(back.MainSign[0].Index, 40);
  EXPECT_EQ(back.MainSign[1].Quantity, 2);
  EXPECT_EQ(back.MainSign[2].Index, 0);
  EXPECT_EQ(back.MainSign[3].Index, 0);
  EXPECT_EQ(back.SubSign.Index, 9);
  EXPECT_EQ(back.AddSignC, 3);
  EXPECT_EQ(back.AddSign[2], 63);
  EXPECT_EQ(back.AddSign[3], 0);
  EXPECT_EQ(back.SignColor, 0x00FF00u);
  // Building from a record marks the colours as user-defined, which a new sign's colours are not.
  EXPECT_TRUE(built->Colors()->UserDefined());
  EXPECT_EQ(built->SignDefs()->SignType(), FTGL_Vector);
  EXPECT_EQ(built->SignDefs()->SignTab(), "NENNORM");

  // Counts of a damaged record stop at the four slots.
  source.MainSignC = 200;
  source.AddSignC = 1000;
  built->BuildFromDrawSign(source);
  EXPECT_EQ(built->GetDrawSign().MainSignC, 4);
  EXPECT_EQ(built->GetDrawSign().AddSignC, 4);
  // A negative count gives no additional signs. The build before this one left four, so the 0 also
  // shows that the old ones are removed.
  source.AddSignC = -5;
  built->BuildFromDrawSign(source);
  EXPECT_EQ(built->GetDrawSign().AddSignC, 0);
}

TEST_F(SignReferencesTest, Predicates) {
  // A sign is empty when it is a brush with main index 0, whatever the help sign. It has a solid
  // hatch when it is neither empty nor transparent. It has a vector sign when the help index is
  // set or when the type is vector and the main index is set, so a brush with help sign 4 is empty
  // and still has a vector sign.
  const struct {
    TGLBT_FillType Type;
    std::uint16_t Main1, Help;
    bool Transparent;
    bool SolidHatch, Empty, Vector;
    std::int32_t Master;  // back colour 0x0000FF, sign colour 0x00FF00
  } cases[] = {
      {FTGL_Brush, 0, 0, false, false, true, false, 0x00FF00},
      {FTGL_Brush, 0, 4, false, false, true, true, 0x00FF00},
      {FTGL_Brush, 3, 0, false, true, false, false, 0x00FF00},
      {FTGL_Brush, 3, 0, true, false, false, false, 0x00FF00},
      {FTGL_Vector, 0, 0, false, true, false, false, 0x0000FF},
      {FTGL_Vector, 12, 0, false, true, false, true, 0x0000FF},
      {FTGL_Vector, 12, 0, true, false, false, true, 0x0000FF},
      {FTGL_Vector, 0, 4, true, false, false, true, 0x0000FF},
  };
  // The two colours differ so that the master colour shows its source: the background for a vector
  // sign, the sign colour for a brush.
  FSign->Colors()->SetBackColor(0x0000FF);
  FSign->Colors()->SetSignColor(0x00FF00);
  for (const auto& c : cases) {
    // All four inputs are set in each round, since the same sign is used throughout and a value
    // left over from the row before would change the answers.
    FSign->SignDefs()->SetSignType(c.Type);
    FSign->SignDefs()->MainSign(1)->SetIndex(c.Main1);
    FSign->SignDefs()->HelpSign()->SetIndex(c.Help);
    FSign->Colors()->SetTransparent(c.Transparent);
    const std::string label = std::to_string(c.Type) + "/" + std::to_string(c.Main1) + "/" +
                              std::to_string(c.Help) + "/" + std::to_string(c.Transparent);
    EXPECT_EQ(FSign->HasSolidHatch(), c.SolidHatch) << label;
    EXPECT_EQ(FSign->IsEmptySign(), c.Empty) << label;
    EXPECT_EQ(FSign->HasVectorSign(), c.Vector) << label;
    EXPECT_EQ(FSign->GetMasterColor(), c.Master) << label;
    EXPECT_EQ(FSign->MainSignIndex(), c.Main1) << label;
  }
}

TEST_F(SignReferencesTest, HatchesGoIntoTheExportModel) {
  auto group = TG_Varnik::CreateRoot<TGClass_GrfExpGroup>();
  TGClass_GrfExpElements& elements = *group->Elements();
  FSign->SetVectorSign("VARNDEF", 12, 0x0000FF, 0xFFFFFF, 0);
  auto points = TG_Varnik::CreateRoot<TGClass_PolyPoints>();
  points->AddSimplePoint(0, 0);
  points->AddSimplePoint(10, 0);

  // The layer follows the group, then two opposite corners. The outline runs round the rectangle,
  // so 1, 2, 3, 4 becomes the points 1/2, 3/2, 3/4 and 1/4.
  FSign->GRFIO_AddRectangleHatch(group.get(), 4, 1, 2, 3, 4);
  FSign->GRFIO_AddRectangleHatch(group.get(), 4, TRect32{5, 6, 7, 8});
  // The tip is at 100/200, 15 is half the base and 30 the height. Direction 1 puts the base at y =
  // 200 - 30 = 170, from x = 85 to x = 115; directions 3 and 4 turn the same shape about the tip.
  FSign->GRFIO_AddDreieckHatch(group.get(), 4, 100, 200, 15, 30, 1);
  FSign->GRFIO_AddDreieckHatch(group.get(), 4, 100, 200, 15, 30, 3);
  FSign->GRFIO_AddDreieckHatch(group.get(), 4, 100, 200, 15, 30, 4);
  // The half triangle keeps the tip and the right corner 115/170, and takes the foot 100/170
  // straight below the tip in place of the left corner.
  FSign->GRFIO_AddHalfDreieckHatch(group.get(), 4, 100, 200, 15, 30);
  FSign->GRFIO_AddPolylineHatch(group.get(), 4, *points);  // two points: nothing
  points->AddSimplePoint(10, 10);
  FSign->GRFIO_AddPolylineHatch(group.get(), 4, *points);

  const std::vector<std::vector<std::int32_t>> expected = {
      {1, 2, 3, 2, 3, 4, 1, 4},
      {5, 6, 7, 6, 7, 8, 5, 8},
      {100, 200, 115, 170, 85, 170},  // down, the base above
      {100, 200, 115, 230, 85, 230},  // up
      {100, 200, 130, 185, 130, 215},  // left: the base to the right
      {100, 200, 115, 170, 100, 170},
      {0, 0, 10, 0, 10, 10},
  };
  // The loop below indexes expected by element, so a wrong count must end the test here. It also
  // shows that the polyline of two points added nothing: eight calls, seven elements.
  ASSERT_EQ(elements.Count(), static_cast<std::int32_t>(expected.size()));
  for (std::int32_t i = 0; i < elements.Count(); ++i) {
    const auto* hatch = dynamic_cast<const TGClass_GrfExpHatch*>(elements.CollectionItemClass(i));
    ASSERT_NE(hatch, nullptr) << i;
    EXPECT_EQ(Values(*hatch), expected[i]) << i;
    EXPECT_EQ(hatch->GrfExpBaseInfo()->Layer(), 4) << i;
    const auto* copy = dynamic_cast<const TGClass_GraphicSign*>(hatch->GraphicSign());
    ASSERT_NE(copy, nullptr) << i;
    // Each hatch holds a sign of its own with the same content. A shared pointer to FSign would
    // let later changes of the sign alter hatches already exported.
    EXPECT_NE(copy, FSign.get());
    EXPECT_EQ(copy->GetDrawSign().MainSign[0].Index, 12) << i;
    EXPECT_EQ(copy->SignDefs()->SignType(), FTGL_Vector) << i;
  }
  // A parent without an element list takes nothing.
  auto point = TG_Varnik::CreateRoot<TGClass_GrfExpPoints>();
  FSign->GRFIO_AddRectangleHatch(point.get(), 1, 0, 0, 1, 1);
  FSign->GRFIO_AddRectangleHatch(nullptr, 1, 0, 0, 1, 1);
  EXPECT_EQ(point->Count(), 0);
}

TEST_F(SignReferencesTest, GroundwaterSymbols) {
  auto line = TG_Varnik::CreateRoot<TGClass_Line>();
  line->SetColor(0x111111);
  line->SetStyle(2);
  // A GWColor of -1 means the line's colour; another value colours sign and outline. Where no
  // symbol is found the index is 0 and the line's colour is used even though 0x0000FF was given.
  const struct {
    std::int32_t Language;
    std::uint8_t Kind;
    std::int32_t GWColor;
    bool FromDictionary;
    std::uint16_t Symbol;
    std::int32_t Color;  // sign and outline colour
  } cases[] = {
      {4, 6, -1, true, 2, 0x111111},
      {2, 6, 0x0000FF, true, 4, 0x0000FF},   // no (2, 6): the pair (0, 6)
      {2, 8, 0x0000FF, false, 0, 0x111111},  // no kind 8 at all
      {4, 6, -1, false, 2, 0x111111},
  };
  for (const auto& c : cases) {
    auto symbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
    TSVO_GWaterPic picture;
    picture.GWType = c.Kind;
    picture.GWColor = c.GWColor;
    symbol->PrepareFromGroundwater(picture, c.Language, *line, c.FromDictionary);
    const std::string label = std::to_string(c.Language) + "/" + std::to_string(c.Kind);
    // The table name is set even when no symbol was found, so index 0 and not an empty name marks
    // the missing symbol.
    EXPECT_EQ(symbol->SymbolDefs()->SymbTab(), "$Groundwater") << label;
    EXPECT_EQ(symbol->SymbolDefs()->Index(), c.Symbol) << label;
    const TGClass_SignOutLine& outline = *symbol->SignOutLine();
    EXPECT_EQ(outline.OutLine()->Style(), 2) << label;
    EXPECT_EQ(outline.OutLine()->Color(), c.Color) << label;
    EXPECT_EQ(outline.Sign()->SignDefs()->SignType(), FTGL_Brush) << label;
    EXPECT_EQ(outline.Sign()->MainSignIndex(), 1) << label;
    EXPECT_EQ(outline.Sign()->Colors()->SignColor(), c.Color) << label;
    EXPECT_EQ(outline.Sign()->Colors()->BackColor(), 0xFFFFFF) << label;
  }
}

TEST_F(SignReferencesTest, SampleAndConsistencySymbols) {
  auto line = TG_Varnik::CreateRoot<TGClass_Line>();
  line->SetColor(0x222222);
  TDrawSign fill;
  fill.MainSign[0] = {14, 2};
  fill.MainSignC = 1;
  fill.BackColor = 0xFFFFFF;
  TDrawSign empty;
  empty.BackColor = 0xFFFFFF;
  TDrawSign coloured;
  coloured.BackColor = 0x00FFFF;

  // The draw type picks where the outline's sign comes from: 0 takes the fill and the table SGN, 8
  // takes the symbol number 33 and the table SYM, and 5 takes neither. With type 0 the line's
  // colour goes to the sign if there is one, otherwise to the background if that is still white.
  const struct {
    std::uint8_t DrawType;
    TDrawSign Fill;
    const char* SignTab;
    std::int32_t Main1, BackColor, SignColor;
  } samples[] = {
      {0, fill, "SGN", 14, 0xFFFFFF, 0x222222},      // a sign: drawn in the line's colour
      {0, empty, "SGN", 0, 0x222222, 0},             // no sign, default colours: the background
      {0, coloured, "SGN", 0, 0x00FFFF, 0},          // own colours stay
      {8, fill, "SYM", 33, 0xFFFFFF, 0},             // the symbol number
      {5, fill, "VARNDEF", 1, 0xFFFFFF, 0},          // the new symbol's outline as it was
  };
  for (const auto& c : samples) {
    auto symbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
    const TSVO_SamplePic picture(1, 2, c.Fill, c.DrawType, 0, "", "", 33);
    symbol->PrepareFromSample(picture, "SGN", "SYM", *line);
    const TGClass_GraphicSign& sign = *symbol->SignOutLine()->Sign();
    // An 8-bit number would be printed as a character in a failure message, so it is widened to
    // int first.
    const int type = c.DrawType;
    EXPECT_EQ(symbol->SymbolDefs()->SymbTab(), "$Sampletypes") << type;
    EXPECT_EQ(symbol->SymbolDefs()->Index(), c.DrawType) << type;
    EXPECT_EQ(symbol->SignOutLine()->OutLine()->Color(), 0x222222) << type;
    EXPECT_EQ(sign.SignDefs()->SignTab(), c.SignTab) << type;
    EXPECT_EQ(sign.MainSignIndex(), c.Main1) << type;
    EXPECT_EQ(sign.Colors()->BackColor(), c.BackColor) << type;
    EXPECT_EQ(sign.Colors()->SignColor(), c.SignColor) << type;
  }

  // Draw type 43 takes over the fill sign with its table. For 12 the fill is passed just the same
  // but must be ignored, leaving main sign 1 of VARNDEF as the new symbol had it.
  for (const std::int32_t drawType : {43, 12}) {
    auto symbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
    TConsistencyRef ref;
    ref.DrawType = drawType;
    ref.FillSign = fill;
    symbol->PrepareFromConsistency(ref, "SGN", *line);
    const TGClass_GraphicSign& sign = *symbol->SignOutLine()->Sign();
    EXPECT_EQ(symbol->SymbolDefs()->SymbTab(), "$Consistency");
    EXPECT_EQ(symbol->SymbolDefs()->Index(), drawType);
    EXPECT_EQ(symbol->SignOutLine()->OutLine()->Color(), 0x222222);
    EXPECT_EQ(sign.MainSignIndex(), drawType == 43 ? 14 : 1) << drawType;
    EXPECT_EQ(sign.SignDefs()->SignTab(), drawType == 43 ? "SGN" : "VARNDEF") << drawType;
  }
}

TEST_F(SignReferencesTest, DisplayNamesByTheEnclosingClass) {
  const struct {
    std::uint16_t ParentID;  // 0: none
    const char* Name;
  } cases[] = {
      {0, "Fill"}, {486, "Background"}, {246, "Background"}, {189, "Fill"}, {768, "Fill"},
      {716, "Column heading"}, {725, "Column heading"}, {175, "Fill"},
  };
  for (const auto& c : cases) {
    std::unique_ptr<TG_Varnik> parent = c.ParentID != 0 ? CreateRootByClassID(c.ParentID) : nullptr;
    auto sign = TG_Varnik::CreateRoot<TGClass_GraphicSign>();
    // With a parent the sign moves into it; without one the local pointer goes on owning it.
    // Either way shown stays valid to the end of the round.
    TGClass_GraphicSign* shown = parent ? Nest(*parent, std::move(sign), 2) : sign.get();
    EXPECT_EQ(shown->GetUserClassName(), c.Name) << c.ParentID;
  }
  // At any depth: a sign inside a report header's outline.
  auto header = CreateRootByClassID(486);
  // The sign exists as soon as its outline is made, so linking the outline to the header is enough
  // for the sign two levels down to find it.
  auto* outline = Nest(*header, TG_Varnik::CreateRoot<TGClass_SignOutLine>(), 4);
  EXPECT_EQ(outline->Sign()->GetUserClassName(), "Background");

  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_SingleSymbol>()->GetUserClassName(), "Symbol");
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_GraphicSymbol>()->GetUserClassName(), "Properties");
  EXPECT_EQ(FSign->SignDefs()->GetUserClassName(), "Fill pattern");
  EXPECT_EQ(FSign->Colors()->GetUserClassName(), "Color / Transparency");
}

TEST_F(SignReferencesTest, ClassStreams) {
  FSign->SetVectorSign("NENNORM", 12, 0x0000FF, 0x00FF00, 30);
  FSign->SignDefs()->SetAddSign(3, 77);
  FSign->Colors()->SetPenWidth(3);
  // The sign is checked as a whole and then part by part, so a failure in one part's own stream
  // can be told from one in the way the parts are put together.
  ExpectByteExactRoundTrips(*FSign);
  ExpectByteExactRoundTrips(*FSign->SignDefs());
  ExpectByteExactRoundTrips(*FSign->SignDefs()->MainSign(2));
  ExpectByteExactRoundTrips(*FSign->Colors());
  const auto loaded = StreamRoundTrip(*FSign);
  // Entry 1 of the record is slot 2, where SetVectorSign put its second index, 30.
  EXPECT_EQ(loaded->GetDrawSign().MainSign[1].Index, 30);
  EXPECT_EQ(loaded->SignDefs()->GetAddSign(3), 77);
  EXPECT_EQ(loaded->SignDefs()->SignTab(), "NENNORM");
  EXPECT_TRUE(loaded->Colors()->UserDefined());

  auto symbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
  // The setter is given an angle already brought into range: -450 + 3600 = 3150, the value
  // expected after reading.
  symbol->SymbolDefs()->SetSymbolAngle(TGClass_SingleSymbol::ConvertAngleToWord(-450));
  symbol->SymbolDefs()->SetScaleRotatedSymbol(false);
  ExpectByteExactRoundTrips(*symbol);
  ExpectByteExactRoundTrips(*symbol->SymbolDefs());
  EXPECT_EQ(StreamRoundTrip(*symbol)->SymbolDefs()->SymbolAngle(), 3150);

  // A stored Intensity of 0 or above 5 reads as 1; 1 to 5 stay.
  const struct {
    std::uint8_t Stored, Read;
  } intensities[] = {{9, 1}, {0, 1}, {6, 1}, {5, 5}, {1, 1}, {3, 3}};
  for (const auto& c : intensities) {
    auto stored = TG_Varnik::CreateRoot<TGClass_SingleSign>();
    // The index is the same in all rows and must come back as 4 even where the intensity is
    // replaced, so a bad intensity does not discard the sign.
    stored->SetSign(4, c.Stored);
    const auto sign = StreamRoundTrip(*stored);
    EXPECT_EQ(sign->Intensity(), c.Read) << int{c.Stored};
    EXPECT_EQ(sign->Index(), 4);
  }
}

}  // namespace
}  // namespace varnik
