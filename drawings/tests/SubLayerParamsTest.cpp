// The sub-layer settings: the descriptor table, the dispatch to the variant in force, the line
// styles of new borders and separators, the pick list of configuration types and the editor's
// children by type.
#include "drawings/logs/SubLayerParams.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/text/StringList.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/tests/support/DrawingTestClasses.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/tests/AxisClassesTestSupport.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {
namespace {

// IDs handed to the byte-for-byte storage check at the end of the file. A class ID left out here
// is not covered by that check. 273, 592 and 609 have no row in the name table further down, but
// are created by ID in the defaults test.
constexpr std::uint16_t kSubLayerClassIDs[] = {193, 233, 234, 235, 237, 238, 239, 273, 274,
                                              591, 592, 605, 606, 607, 608, 609, 627, 628, 629};

// Shared settings object for the tests. Area offsets run from 11 to 15 and symbol offsets are 21
// and 22, one per variant, so a number in a failure tells which variant answered. VUDERO has
// neither component and stays as created.
class SubLayerParamsTest : public TDrawingTest {
 protected:
  SubLayerParamsTest() : TDrawingTest("sub-layer-params") {
    // Every variant's components carry values of their own, so that an answer names its source.
    SetArea(*FSub->SubLayersROVU()->SubLayersROVULayers(), 11, true);
    // G1 is the one variant with its areas switched off. A false answer that comes with offset 12
    // and real borders can thus be told from the false of a type without areas, which comes with
    // offset 0 and null borders.
    SetArea(*FSub->SubLayersG1()->SubLayersG1Layers(), 12, false);
    SetArea(*FSub->SubLayersV3()->SubLayersV3Layers(), 13, true);
    SetArea(*FSub->SubLayersR1()->SubLayersR1Layers(), 14, true);
    SetArea(*FSub->SubLayersZ1()->SubLayersZ1Layers(), 15, true);
    SetSymbols(*FSub->SubLayersROVU()->SubLayersROVUSymbols(), 21, true);
    // Switched off for the same reason as the G1 areas: the Z1 types must still give their outline
    // and sizes while DrawSymbolComponents is false.
    SetSymbols(*FSub->SubLayersZ1()->SubLayersZ1Symbols(), 22, false);
  }

  static void SetArea(TSubLayerAreaComponent& areas, std::int16_t offset, bool draw) {
    areas.SetXOffset(offset);
    areas.SetDrawLayers(draw);
  }
  // Both sizes are derived from the offset, so one number marks all three values: offset 21 gives
  // width 31 and height 41, offset 22 gives 32 and 42. The dispatch table below repeats these
  // sums, so a change here must be made there too.
  static void SetSymbols(TSubLayerSymbolComponent& symbols, std::int16_t offset, bool draw) {
    symbols.SetXOffset(offset);
    symbols.SetXWide(static_cast<std::int16_t>(offset + 10));
    symbols.SetYWide(static_cast<std::int16_t>(offset + 20));
    symbols.SetDrawSymbols(draw);
  }

  // Created by its member initializer, hence before the constructor body runs, which already
  // dereferences it.
  std::unique_ptr<TGClass_SubLayers> FSub = TG_Varnik::CreateRoot<TGClass_SubLayers>();
  // Lives as long as the fixture, because the name test compares English texts.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

using TShown = std::vector<const TG_Varnik*>;

// The whole descriptor has to match apart from case: "UgBorLog" is found, while "G1BORLOG " with
// its trailing blank gives slcft_empty. Several descriptors may share a type, as ABDBHLUG and
// ALGBRLP do for slcft_rovu.
TEST_F(SubLayerParamsTest, DescriptorsPickTheConfigurationTypeIgnoringCase) {
  const struct {
    const char* Descriptor;
    TSubLayerConfigType Type;
  } cases[] = {
      {"ABDBHLUG", slcft_rovu},    {"algbrlp", slcft_rovu},      {"BOVUDERO", slcft_vudero},
      {"g1borlog", slcft_g1},      {"GTBORLOG", slcft_g1},       {"UgBorLog", slcft_g1},
      {"V3BORLOG", slcft_v3},      {"MEBORLOG", slcft_me},       {"R1BORLOG", slcft_r1},
      {"Z1BORLOG", slcft_z1},      {"YEMENOBJ", slcft_jemen},    {"ENISOBOR", slcft_ENISO},
      {"ENISO002", slcft_ENISO002}, {"OENB4400", slcft_OENB4400}, {"ABDBSEP3", slcft_sep3},
      {"GSANHA", slcft_sep3},      {"", slcft_empty},            {"G1BORLOG ", slcft_empty},
      {"VDEMO", slcft_empty},
  };
  for (const auto& c : cases) {
    // Starting from a type other than slcft_empty shows that an unknown descriptor resets the
    // setting instead of leaving the former type in force.
    FSub->SetConfigType(slcft_r1);
    EXPECT_EQ(FSub->GetConfigTypeByDesc(c.Descriptor), c.Type) << c.Descriptor;
    // Despite its name, GetConfigTypeByDesc also stores the type it finds, so the lookup has a
    // side effect that callers must reckon with.
    EXPECT_EQ(FSub->ConfigType(), c.Type) << c.Descriptor;
  }
}

TEST_F(SubLayerParamsTest, TheDispatchAnswersFromTheVariantInForce) {
  // The variants exist side by side whatever the type in force, so these pointers can be taken
  // once. Comparing addresses proves that the dispatch returns the variant's own object and not an
  // equal copy.
  const TGClass_LayerBorders* rovu = FSub->SubLayersROVU()->SubLayersROVULayers()->LayerBorders();
  const TGClass_LayerBorders* g1 = FSub->SubLayersG1()->SubLayersG1Layers()->LayerBorders();
  const TGClass_LayerBorders* v3 = FSub->SubLayersV3()->SubLayersV3Layers()->LayerBorders();
  const TGClass_LayerBorders* r1 = FSub->SubLayersR1()->SubLayersR1Layers()->LayerBorders();
  const TGClass_LayerBorders* z1 = FSub->SubLayersZ1()->SubLayersZ1Layers()->LayerBorders();
  const TGClass_SignOutLine* rovuSymbols = FSub->SubLayersROVU()->SubLayersROVUSymbols()->SymbolSignOutLine();
  const TGClass_SignOutLine* z1Symbols = FSub->SubLayersZ1()->SubLayersZ1Symbols()->SymbolSignOutLine();
  // Expected answers for each type. slcft_me shares the V3 variant; jemen, ENISO, sep3, OENB4400
  // and ENISO002 share Z1. slcft_empty, slcft_vudero and the out-of-range value 13 must fall
  // through to false, 0 and null rather than to some variant. Types without a symbol component
  // give the same neutral symbol answers.
  const struct {
    TSubLayerConfigType Type;
    bool DrawAreas;
    std::int32_t AreaX;
    const TGClass_LayerBorders* Borders;
    bool DrawSymbols;
    const TGClass_SignOutLine* Outline;
    std::int32_t SymbolX, SymbolW, SymbolH;
  } cases[] = {
      {slcft_empty, false, 0, nullptr, false, nullptr, 0, 0, 0},
      {slcft_rovu, true, 11, rovu, true, rovuSymbols, 21, 31, 41},
      {slcft_vudero, false, 0, nullptr, false, nullptr, 0, 0, 0},
      {slcft_g1, false, 12, g1, false, nullptr, 0, 0, 0},
      {slcft_v3, true, 13, v3, false, nullptr, 0, 0, 0},
      {slcft_me, true, 13, v3, false, nullptr, 0, 0, 0},
      {slcft_r1, true, 14, r1, false, nullptr, 0, 0, 0},
      {slcft_z1, true, 15, z1, false, z1Symbols, 22, 32, 42},
      {slcft_jemen, true, 15, z1, false, z1Symbols, 22, 32, 42},
      {slcft_ENISO, true, 15, z1, false, z1Symbols, 22, 32, 42},
      {slcft_sep3, true, 15, z1, false, z1Symbols, 22, 32, 42},
      {slcft_OENB4400, true, 15, z1, false, z1Symbols, 22, 32, 42},
      {slcft_ENISO002, true, 15, z1, false, z1Symbols, 22, 32, 42},
      {static_cast<TSubLayerConfigType>(13), false, 0, nullptr, false, nullptr, 0, 0, 0},
  };
  for (const auto& c : cases) {
    // One object runs through all the rows, so an answer left over from the preceding type would
    // show up as a mismatch.
    FSub->SetConfigType(c.Type);
    SCOPED_TRACE(static_cast<int>(c.Type));
    EXPECT_EQ(FSub->DrawAreaComponents(), c.DrawAreas);
    EXPECT_EQ(FSub->AreaXOffset(), c.AreaX);
    EXPECT_EQ(FSub->AreaLayerBorders(), c.Borders);
    EXPECT_EQ(FSub->DrawSymbolComponents(), c.DrawSymbols);
    EXPECT_EQ(FSub->SymbolSignOutLine(), c.Outline);
    EXPECT_EQ(FSub->SymbolXOffset(), c.SymbolX);
    EXPECT_EQ(FSub->SymbolXWide(), c.SymbolW);
    EXPECT_EQ(FSub->SymbolYWide(), c.SymbolH);
  }
  // "MEBORLOG" answers from the V3 variant.
  FSub->SetConfigTypeByDesc("MEBORLOG");
  EXPECT_EQ(FSub->AreaLayerBorders(), v3);
}

TEST_F(SubLayerParamsTest, NewComponentsHoldTheirDefaultsAndLineStyles) {
  // Line styles differ by class: a new 234 has style 0 at the sides and 1 at the boundaries, 273
  // has them the other way round, and 592 has 0 for both.
  const struct {
    std::uint16_t ClassID;
    std::uint8_t Sides, Boundaries;
  } areas[] = {{234, 0, 1}, {273, 1, 0}, {592, 0, 0}, {609, 0, 0}, {628, 0, 1}};
  for (const auto& c : areas) {
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(c.ClassID);
    // The cast to a reference throws std::bad_cast if the ID creates something other than an area
    // component, so a wrong ID fails the test instead of being read as the wrong type.
    auto& component = dynamic_cast<TSubLayerAreaComponent&>(*object);
    EXPECT_TRUE(component.DrawLayers()) << c.ClassID;
    EXPECT_EQ(component.XOffset(), 0) << c.ClassID;
    EXPECT_EQ(component.LayerSignLevel()->SortID, 1) << c.ClassID;
    EXPECT_EQ(component.LayerBorders()->SortID, 2) << c.ClassID;
    EXPECT_EQ(component.LayerBorders()->Sides()->Style(), c.Sides) << c.ClassID;
    EXPECT_EQ(component.LayerBorders()->Boundaries()->Style(), c.Boundaries) << c.ClassID;
  }
  // Both symbol classes start with 40 by 40 symbols and differ in the offset, 80 against 0.
  const struct {
    std::uint16_t ClassID;
    std::int16_t XOffset;
  } symbols[] = {{235, 80}, {627, 0}};
  for (const auto& c : symbols) {
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(c.ClassID);
    auto& component = dynamic_cast<TSubLayerSymbolComponent&>(*object);
    EXPECT_TRUE(component.DrawSymbols());
    EXPECT_EQ(component.XWide(), 40);
    EXPECT_EQ(component.YWide(), 40);
    EXPECT_EQ(component.XOffset(), c.XOffset);
    // Prepared for symbols as a new symbol's outline is.
    auto prepared = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
    prepared->PrepareSymbolSignOutLine();
    std::vector<std::uint8_t> outline = SavedBytes(*component.SymbolSignOutLine());
    // The outline is saved as a child with its own ident, while the freshly prepared one is a root
    // with ident 0. Levelling this byte lets the rest of the two buffers be compared whole, so a
    // difference in any other stored setting is noticed.
    outline.at(1) = 0;  // the child's ident
    EXPECT_EQ(outline, SavedBytes(*prepared)) << c.ClassID;
  }
  // The fixture changes neither the VUDERO variant nor the G1 interbedding, so FSub still holds
  // their creation values and no new object is needed for them.
  const TGClass_SubLayersVUDERO& vudero = *FSub->SubLayersVUDERO();
  const TGClass_SubLayersVUDEROParams& params = *vudero.SubLayersVUDEROParams();
  EXPECT_EQ(params.MaxAnzahl(), 3);
  EXPECT_EQ(params.MinProzent(), 10);
  EXPECT_EQ(params.MinBlockHeight(), 200);
  const TGClass_SubLayersVUDEROLines& lines = *vudero.SubLayersVUDEROLines();
  EXPECT_EQ(lines.Wechselfolge()->Style(), 3);
  EXPECT_EQ(lines.Abfolge()->Style(), 0);
  EXPECT_EQ(lines.Mischgestein()->Style(), 3);
  const TGClass_SubLayersG1Interbedding& interbedding = *FSub->SubLayersG1()->SubLayersG1Interbedding();
  EXPECT_EQ(interbedding.SubLayersG1InterbeddingParams()->MaxAnzahl(), 3);
  EXPECT_EQ(interbedding.SubLayersG1InterbeddingParams()->MinBlockHeight(), 200);
  EXPECT_EQ(interbedding.SubLayersG1InterbeddingLines()->Wechselfolge()->Style(), 3);
  auto fresh = TG_Varnik::CreateRoot<TGClass_SubLayers>();
  EXPECT_FALSE(fresh->DrawSubLayers());
  EXPECT_EQ(fresh->ConfigType(), slcft_empty);
}

// A stored line keeps its style: the styles of new lines are not forced onto loaded ones.
TEST_F(SubLayerParamsTest, StoredSettingsKeepTheirValues) {
  // The stored values differ from what a new object would have: Abfolge starts with style 0 and
  // not 2, and a new symbol width is 40, not 55. A default applied after loading would therefore
  // be seen.
  FSub->SubLayersG1()->SubLayersG1Layers()->LayerBorders()->Boundaries()->SetStyle(4);
  FSub->SubLayersVUDERO()->SubLayersVUDEROLines()->Abfolge()->SetStyle(2);
  FSub->SubLayersZ1()->SubLayersZ1Symbols()->SetXWide(55);
  FSub->SetDrawSubLayers(true);
  // Puts Z1 in force, so that SymbolXWide of the loaded object reads the 55 set two lines above.
  FSub->SetConfigTypeByDesc("Z1BORLOG");
  std::vector<std::uint8_t> stored;
  const auto loaded = StreamRoundTrip(*FSub, &stored);
  // Saving the loaded object again must give the same bytes as the first save, which also covers
  // the settings not compared one by one below.
  EXPECT_EQ(SavedBytes(*loaded), stored);
  EXPECT_EQ(loaded->SubLayersG1()->SubLayersG1Layers()->LayerBorders()->Boundaries()->Style(), 4);
  EXPECT_EQ(loaded->SubLayersVUDERO()->SubLayersVUDEROLines()->Abfolge()->Style(), 2);
  EXPECT_EQ(loaded->SymbolXWide(), 55);
  // Another type in force leaves every variant as it was.
  loaded->SetConfigTypeByDesc("ABDBHLUG");
  EXPECT_EQ(loaded->SubLayersZ1()->SubLayersZ1Symbols()->XWide(), 55);
  // ABDBHLUG selects slcft_rovu, so the offset now comes from that variant, 21, while the Z1 width
  // stays 55 for a later switch back.
  EXPECT_EQ(loaded->SymbolXOffset(), 21);
}

// Stored borders of a V3 variant with solid lines keep them; the items it lacks are new.
TEST_F(SubLayerParamsTest, DefaultsGoOnlyToItemsTheFileLacks) {
  TRecordWriter record;
  // Each Object call gives ident, class ID and number of items inside. The record reads: a root
  // 592 with one item, the borders (class 184, ident 3) with two lines (class 104), each holding
  // one byte, style 1. The counts must match what follows them. Draw flag and sign level are left
  // out on purpose.
  record.Object(0, 592, 1).Object(3, 184, 2).Object(1, 104, 1).Byte(1, 1).Object(2, 104, 1).Byte(1, 1);
  TVarnikStream in(record.Result());
  auto areas = TG_Varnik::CreateRoot<TGClass_SubLayersV3Layers>();
  areas->LoadVarnikClassFromStream(in);
  // A new 592 has style 0 for both lines, so the 1 here can come only from the record.
  EXPECT_EQ(areas->LayerBorders()->Boundaries()->Style(), 1);
  EXPECT_EQ(areas->LayerBorders()->Sides()->Style(), 1);
  EXPECT_TRUE(areas->DrawLayers());
  EXPECT_NE(areas->LayerSignLevel(), nullptr);
  // A file without the borders gets the variant's new ones.
  TRecordWriter bare;
  // Here the single item is the draw flag, ident 1 with value 0, and the borders are missing.
  bare.Object(0, 592, 1).Byte(1, 0);
  TVarnikStream bareIn(bare.Result());
  // Loading goes into the object that already holds the styles 1 and 1 of the first record. They
  // must return to 0: items missing from a record take the defaults of a new object, not the
  // values the object had before.
  areas->LoadVarnikClassFromStream(bareIn);
  EXPECT_FALSE(areas->DrawLayers());
  EXPECT_EQ(areas->LayerBorders()->Boundaries()->Style(), 0);
  EXPECT_EQ(areas->LayerBorders()->Sides()->Style(), 0);
}

// GetConfigTypeList fills the list and returns the index of the type in force. Entry 0 is blank
// and stands for no match, so it is present even when there is nothing to offer.
TEST_F(SubLayerParamsTest, ThePickListOffersTheDefinedTypesInItsOrder) {
  TStringList list;
  EXPECT_EQ(FSub->GetConfigTypeList(list), 0);  // no definitions at all
  EXPECT_EQ(list.Count(), 1);
  EXPECT_EQ(list[0], "");

  // The definitions are shared beyond this test. They are created only after the case without them
  // has been checked, and freed at the end so that they do not reach other tests.
  CreateSystemObjectTypeDefinitions();
  TGClass_ObjectTypeDefinitions& definitions = *SystemObjectTypeDefinitions();
  list.Clear();
  EXPECT_EQ(FSub->GetConfigTypeList(list), 0);  // none defined
  EXPECT_EQ(list.Count(), 1);

  // Defined in another order than the list's.
  for (const char* descriptor : {"MEBORLOG", "GTBORLOG", "ALGBRLP", "ABDBHLUG", "VDEMO"}) {
    AddTestObjectType(definitions, descriptor, {})->SetDisplayName(std::string("Type ") + descriptor);
  }
  // ABDBHLUG at 1 and ALGBRLP at 2 both mean slcft_rovu, and the later entry, 2, is returned.
  // GTBORLOG is defined but not offered, so slcft_g1 finds no entry and gives 0, as does slcft_v3,
  // whose descriptor is not defined here.
  const struct {
    TSubLayerConfigType Type;
    std::int32_t Index;
  } cases[] = {{slcft_rovu, 2}, {slcft_me, 3}, {slcft_g1, 0}, {slcft_empty, 0}, {slcft_v3, 0}};
  for (const auto& c : cases) {
    FSub->SetConfigType(c.Type);
    list.Clear();
    EXPECT_EQ(FSub->GetConfigTypeList(list), c.Index) << int(c.Type);
    // Ends the test on a wrong count, since the checks below index up to entry 3.
    ASSERT_EQ(list.Count(), 4);
    EXPECT_EQ(list[0], "");
    EXPECT_EQ(list[1], "Type ABDBHLUG [ABDBHLUG]");
    EXPECT_EQ(list[2], "Type ALGBRLP [ALGBRLP]");
    EXPECT_EQ(list[3], "Type MEBORLOG [MEBORLOG]");
  }
  FreeSystemObjectTypeDefinitions();
}

TEST_F(SubLayerParamsTest, TheTreeShowsTheComponentsOfTheTypeInForce) {
  const TG_Varnik* rovuSymbols = FSub->SubLayersROVU()->SubLayersROVUSymbols();
  const TG_Varnik* rovuAreas = FSub->SubLayersROVU()->SubLayersROVULayers();
  const TG_Varnik* vudero = FSub->SubLayersVUDERO();
  const TG_Varnik* g1Interbedding = FSub->SubLayersG1()->SubLayersG1Interbedding();
  const TG_Varnik* g1Areas = FSub->SubLayersG1()->SubLayersG1Layers();
  const TG_Varnik* v3Areas = FSub->SubLayersV3()->SubLayersV3Layers();
  const TG_Varnik* r1Areas = FSub->SubLayersR1()->SubLayersR1Layers();
  const TG_Varnik* z1Symbols = FSub->SubLayersZ1()->SubLayersZ1Symbols();
  const TG_Varnik* z1Areas = FSub->SubLayersZ1()->SubLayersZ1Layers();
  // Children expected with drawing on and with drawing off, compared in order: symbols come before
  // areas. With drawing off the tree is empty except for G1, whose interbedding stays visible
  // because it does not depend on that switch.
  const struct {
    TSubLayerConfigType Type;
    TShown Drawn, NotDrawn;
  } cases[] = {
      {slcft_empty, {}, {}},
      {slcft_rovu, {rovuSymbols, rovuAreas}, {}},
      {slcft_vudero, {vudero}, {}},
      {slcft_g1, {g1Interbedding, g1Areas}, {g1Interbedding}},
      {slcft_v3, {v3Areas}, {}},
      {slcft_me, {v3Areas}, {}},
      {slcft_r1, {r1Areas}, {}},
      {slcft_z1, {z1Symbols, z1Areas}, {}},
      {slcft_jemen, {z1Symbols, z1Areas}, {}},
      {slcft_sep3, {z1Symbols, z1Areas}, {}},
      {slcft_ENISO002, {z1Symbols, z1Areas}, {}},
      {static_cast<TSubLayerConfigType>(13), {}, {}},
  };
  for (const auto& c : cases) {
    FSub->SetConfigType(c.Type);
    FSub->SetDrawSubLayers(true);
    EXPECT_EQ(ShownChildren(*FSub), c.Drawn) << int(c.Type);
    FSub->SetDrawSubLayers(false);
    EXPECT_EQ(ShownChildren(*FSub), c.NotDrawn) << int(c.Type);
  }
  auto& symbols = *FSub->SubLayersZ1()->SubLayersZ1Symbols();
  EXPECT_EQ(ShownChildren(symbols), (TShown{symbols.SymbolSignOutLine()}));
  // The VUDERO configuration shows its lines, not its parameters.
  EXPECT_EQ(ShownChildren(*FSub->SubLayersVUDERO()), (TShown{FSub->SubLayersVUDERO()->SubLayersVUDEROLines()}));
}

TEST_F(SubLayerParamsTest, NamesAndHelpTopicsOfTheSubTree) {
  EXPECT_EQ(FSub->GetUserClassName(), "Interbedding / Components");
  // The rows with an empty text pin down that these classes have no name of their own.
  const TClassNameCase names[] = {
      {193, "Interbedding / Components", 44, 203}, {234, "Show areas", 63, 203}, {628, "Show areas", 63, 203},
      {235, "Show symbols", 19, 201},              {627, "Show symbols", 19, 201}, {237, "Configuration", -1, 203},
      {238, "Line types", 87, 201},                {239, "Configuration", 70, 203}, {606, "Interbedding", -1, 203},
      {607, "Line types", 87, 201},                {605, "Interbedding", 180, 203}, {233, "", -1, 0},
      {274, "", -1, 0}, {591, "", -1, 0}, {608, "", -1, 0}, {629, "", -1, 0},
  };
  ExpectClassNames(names);
  // These names are asked of the line objects where they sit in the tree, not by class ID. The
  // Wechselfolge line has the same name under VUDERO and under G1.
  const TGClass_SubLayersVUDEROLines& lines = *FSub->SubLayersVUDERO()->SubLayersVUDEROLines();
  EXPECT_EQ(lines.Wechselfolge()->GetUserClassName(), "Interbedding separator line");
  EXPECT_EQ(lines.Abfolge()->GetUserClassName(), "Layer separator line");
  EXPECT_EQ(lines.Mischgestein()->GetUserClassName(), "Mixed separator line");
  const TGClass_SubLayersG1InterbeddingLines& g1Lines =
      *FSub->SubLayersG1()->SubLayersG1Interbedding()->SubLayersG1InterbeddingLines();
  EXPECT_EQ(g1Lines.Wechselfolge()->GetUserClassName(), "Interbedding separator line");

  const TSubLayerAreaComponent& g1Areas = *FSub->SubLayersG1()->SubLayersG1Layers();
  const TSubLayerSymbolComponent& rovuSymbols = *FSub->SubLayersROVU()->SubLayersROVUSymbols();
  // Five variants share topic 3051 with the root, while VUDERO has its own. Areas and outlines
  // keep one topic whichever variant they belong to: 3129 for the areas of G1 and Z1, 3130 for the
  // outlines of ROVU and Z1.
  const THelpTopicCase help[] = {
      {FSub.get(), 3051},
      {FSub->SubLayersROVU(), 3051},
      {FSub->SubLayersG1(), 3051},
      {FSub->SubLayersV3(), 3051},
      {FSub->SubLayersR1(), 3051},
      {FSub->SubLayersZ1(), 3051},
      {FSub->SubLayersVUDERO(), 4173},
      {FSub->SubLayersVUDERO()->SubLayersVUDEROLines(), 4175},
      {FSub->SubLayersG1()->SubLayersG1Interbedding(), 5422},
      {FSub->SubLayersG1()->SubLayersG1Interbedding()->SubLayersG1InterbeddingLines(), 5424},
      {&g1Areas, 3129},
      {g1Areas.LayerSignLevel(), 3136},
      {g1Areas.LayerBorders(), 3138},
      {FSub->SubLayersZ1()->SubLayersZ1Layers(), 3129},
      {&rovuSymbols, 3128},
      {rovuSymbols.SymbolSignOutLine(), 3130},
      {FSub->SubLayersZ1()->SubLayersZ1Symbols()->SymbolSignOutLine(), 3130},
  };
  ExpectHelpTopics(help);
}

TEST_F(SubLayerParamsTest, EveryClassKeepsItsStoredBytesAlsoInsideALayout) {
  ExpectEveryClassKeepsItsBytes(kSubLayerClassIDs);
}

}  // namespace
}  // namespace varnik
