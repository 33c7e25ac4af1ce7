// The layer column's legend items inside a test frame: the order of the six lists after the
// column's own items, sub signs by merge type, sub pictures, components, plasticity marks,
// filters, the group's symbol-log, samples and ground-water columns, and the compaction.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "drawings/logs/WellPictures.h"
#include "core/util/ClassStream.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/SubLayerParams.h"
#include "drawings/tests/support/LayerPicturesTestObject.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/GroupElement.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/tests/ElementTestFrame.h"

namespace varnik {
namespace {

// A symbol-log, samples or ground-water column: notes each type it is asked for as "<name>
// <type>", and adds an item of that text when the type is its own.
class TSiblingColumn : public TTestAreaElement {
 public:
  // The list belongs to the test and is shared by all siblings, so it records the questions in the
  // order they come. It must be set before the column is asked, because each noted type is written
  // through it.
  std::vector<std::string>* Asked = nullptr;
  // The default is none of the types the loop below goes through, so a sibling without an own type
  // notes the questions but adds no item.
  TLegendItemType OwnType = legit_NotSpecified;
  void LEGEND_AddItems(const TLegendItemTypes& ItemTypes, TG_Varnik& DestinationItems) override {
    // The types are visited in this fixed order whatever the set looks like. A sibling asked for
    // all three at once therefore notes 3, 4 and 5 in turn.
    for (TLegendItemType type : {legit_Consistency, legit_Samples, legit_Groundwater}) {
      if (!ItemTypes.Contains(type)) continue;
      const std::string text = ElementName() + " " + std::to_string(type);
      Asked->push_back(text);
      if (type == OwnType) static_cast<TGClass_LegendItems&>(DestinationItems).AddItem(text, type);
    }
  }
};

// The back colour is the same for all signs, so two of them differ only by index and text. The
// colour is set at all so that a test can see where it is dropped.
TLegendSign Sign(std::int32_t AIndex, std::string_view AText, std::int32_t AIndex2 = 0) {
  TLegendSign sign;
  sign.SignIndex1 = AIndex;
  sign.SignIndex2 = AIndex2;
  sign.BackColor = 0x00FFFF;
  sign.LegendText = std::string(AText);
  return sign;
}

TLayerSign LayerSign(const std::vector<TLegendSign>& AMain, const std::vector<TLegendSign>& ASub = {}) {
  TLayerSign fill;
  // The counter is the next free slot and, at the end, the number of signs: two signs go into
  // slots 0 and 1 and leave the counter at 2.
  for (const TLegendSign& sign : AMain) fill.MainLegendSigns[static_cast<std::size_t>(fill.MainLegendSignsC++)] = sign;
  for (const TLegendSign& sign : ASub) fill.SubLegendSigns[static_cast<std::size_t>(fill.SubLegendSignsC++)] = sign;
  return fill;
}

// "type|text|symbol" with the first symbol as "sign n" (a vector fill's main sign), "help n"
// (a fill of the help sign alone), "symbol n" (a symbol's number) or "none".
std::string Describe(const TGClass_LegendItem& AItem) {
  std::string symbol = "none";
  const TGClass_LegendSymbols* symbols = AItem.LegendSymbols();
  // An item without symbols leaves this null. Both casts below then fail and the symbol stays
  // "none".
  const TG_Varnik* first = symbols != nullptr && symbols->Count() > 0 ? symbols->CollectionItemClass(0) : nullptr;
  if (const auto* outline = dynamic_cast<const TGClass_SignOutLine*>(first)) {
    const TGClass_MergedSign& defs = *outline->Sign()->SignDefs();
    // Main signs are counted from 1, and an index of 0 means that the sign is not set. The help
    // sign is named only then, so "help 7" also says that there is no first main sign.
    symbol = defs.MainSign(1)->Index() != 0 ? "sign " + std::to_string(defs.MainSign(1)->Index())
                                            : "help " + std::to_string(defs.HelpSign()->Index());
  } else if (const auto* entry = dynamic_cast<const TGClass_DataSeqSymbol*>(first)) {
    symbol = "symbol " + std::to_string(entry->Symbol()->SymbolDefs()->Index());
  }
  return std::to_string(AItem.ItemType()) + "|" + AItem.Text() + "|" + symbol;
}

class LayerColumnLegendTest : public TLayerPicturesTest {
 protected:
  // The layer pictures are put into the column directly, so no test here has to calculate it.
  // Plasticity is off from the start because every layer from AddLayer carries a consistency mark,
  // which would otherwise turn up in each expected list.
  LayerColumnLegendTest() : TLayerPicturesTest("layer-column-legend") {
    AddType(*FDefinitions, "ENISOBOR", {"SCHICHT"});
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TTestElementFrame>(objects));
    FColumn = FFrame->AddChild<TGClass_DrawLog>();
    FColumn->FLayerPics = std::make_unique<TSVO_LayerPics>();
    FColumn->FSignMergeTRC = dlogst_merge;
    Special().LogPlasticity()->SetDrawPlasticity(false);
  }

  TGClass_Log& Log() { return *FColumn->LogParams(); }
  TGClass_SubLayers& SubLayers() { return *Log().LogLayers()->SubLayers(); }
  TGClass_LogSpecialElements& Special() { return *Log().LogGraphic()->LogSpecialElements(); }

  TSVO_LayerPic& AddLayer(const TLayerSign& AFill) {
    // Layers are stacked without gaps: the first reaches from 0 to 1, the second from 1 to 2, and
    // so on.
    const double top = FColumn->FLayerPics->Count();
    TConsistencyRefs consistency{};
    // The marks alternate between symbol 5 with "soft 0" and symbol 6 with "soft 1". From the
    // third layer on they repeat, which gives the legend duplicates to remove.
    consistency[0].DrawType = 5 + FColumn->FLayerPics->Count() % 2;
    consistency[0].LegendText = "soft " + std::to_string(FColumn->FLayerPics->Count() % 2);
    auto* layer = new TSVO_LayerPic(top, top + 1, AFill, consistency);
    // The list keeps this pointer. The reference returned from here lets a test add sub pictures
    // to a layer that is already in the list.
    FColumn->FLayerPics->Add(layer);
    return *layer;
  }

  TSiblingColumn& AddSibling(std::uint16_t AIdent, std::string_view AName,
                             TLegendItemType AOwnType = legit_NotSpecified) {
    TSiblingColumn* sibling = FFrame->AddChild<TSiblingColumn>();
    sibling->OwnType = AOwnType;
    // The column picks the siblings to ask by this number, and the name serves only to recognise
    // them in the notes and items.
    sibling->BasicRecord()->SetIdent(AIdent);
    sibling->SetElementName(AName);
    sibling->Asked = &FAsked;
    return *sibling;
  }

  std::vector<std::string> Rows() {
    // The items are built by this call and only read by the next one, so every change of a setting
    // needs a new Rows() to show.
    FColumn->LEGEND_FinalCalculation();
    std::vector<std::string> rows;
    const auto* items = dynamic_cast<TGClass_LegendItems*>(FColumn->LEGEND_GetItems());
    // A missing list gives a row of its own, so it cannot be mistaken for a list that is present
    // but empty.
    if (items == nullptr) return {"no list"};
    for (std::int32_t i = 0; i < items->Count(); ++i) rows.push_back(Describe(*items->Item(i)));
    return rows;
  }

  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // Frame and column belong to the graphic's object tree; these two pointers are only borrowed
  // from it.
  TTestElementFrame* FFrame = nullptr;
  TGClass_DrawLog* FColumn = nullptr;
  // The frame stores just a plain pointer to this object, so a test that replaces it has to set
  // the frame's Objects again before the next Rows().
  std::unique_ptr<TGClass_VarnikObject> FObject;
  std::vector<std::string> FAsked;
};

TEST_F(LayerColumnLegendTest, WithoutLayerPicturesTheLegendIsEmpty) {
  AddSibling(GLOT_DrawGWater, "water");
  // Before the first final calculation there is no list at all. Afterwards there is one in both
  // cases below, without a picture list and with an empty one, and it has no items.
  EXPECT_EQ(FColumn->LEGEND_GetItems(), nullptr);
  FColumn->FLayerPics.reset();
  EXPECT_EQ(Rows(), std::vector<std::string>{});
  FColumn->FLayerPics = std::make_unique<TSVO_LayerPics>();
  EXPECT_EQ(Rows(), std::vector<std::string>{});
  // The ground-water sibling is not even asked: without layer pictures the column stops before it
  // reaches its neighbours.
  EXPECT_TRUE(FAsked.empty());
}

TEST_F(LayerColumnLegendTest, MainSignsOnceSortedAndTheLastIdenticalItemKept) {
  AddLayer(LayerSign({Sign(2, "sand")}));
  AddLayer(LayerSign({Sign(1, "gravel"), Sign(2, "sand")}));
  // Same text, another sign: both stay, in the order of their last occurrences.
  AddLayer(LayerSign({Sign(3, "clay")}));
  // Sign 3 appears in the layers before and after this one. Its first item gives way to the last,
  // so the order among the clay items becomes sign 4, then sign 3.
  AddLayer(LayerSign({Sign(4, "clay")}));
  AddLayer(LayerSign({Sign(3, "clay")}));
  // A layer without legend signs must add nothing, not even an empty item.
  AddLayer(LayerSign({}));
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1|clay|sign 4", "1|clay|sign 3", "1|gravel|sign 1", "1|sand|sign 2"}));
}

TEST_F(LayerColumnLegendTest, SubSignsByMergeType) {
  struct TCase {
    TLayerSignType MergeType;
    std::vector<std::string> Expected;
  };
  // The texts interleave on purpose: sorted together they run a, b, c, d, and kept apart they run
  // a, c, b, d. The order alone thus tells whether the sub signs were mixed with the main signs.
  const TCase cases[] = {
      // Among the main signs, sorted with them.
      {dlogst_nen, {"1|a main|sign 5", "1|b sub|sign 7", "1|c main|sign 6", "1|d sub|sign 8"}},
      // After all main signs, as the help sign of a vector fill: the first index only.
      {dlogst_merge, {"1|a main|sign 5", "1|c main|sign 6", "2|b sub|help 7", "2|d sub|help 8"}},
      {dlogst_auto, {"1|a main|sign 5", "1|c main|sign 6"}},
  };
  // The second index 9 is given so that its absence can be checked: only 8 and 7 may reach the
  // items.
  AddLayer(LayerSign({Sign(5, "a main")}, {Sign(8, "d sub", 9)}));
  AddLayer(LayerSign({Sign(6, "c main")}, {Sign(7, "b sub", 9)}));
  for (const TCase& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.MergeType));
    FColumn->FSignMergeTRC = c.MergeType;
    EXPECT_EQ(Rows(), c.Expected);
  }
  FColumn->FSignMergeTRC = dlogst_merge;
  // The last round of the loop used dlogst_auto, which yields no sub signs, so the list has to be
  // built again for the merge type before item 2 is read.
  Rows();
  // Items are counted from 0, so item 2 is "b sub", the first one after the two main signs.
  const auto& items = static_cast<TGClass_LegendItems&>(*FColumn->LEGEND_GetItems());
  const auto* outline = static_cast<const TGClass_SignOutLine*>(items.Item(2)->LegendSymbols()->CollectionItemClass(0));
  const TGClass_GraphicSign& sign = *outline->Sign();
  EXPECT_EQ(sign.SignDefs()->SignType(), FTGL_Vector);
  EXPECT_EQ(sign.SignDefs()->MainSign(2)->Index(), 0);
  // The sub sign came with the back colour 0x00FFFF. The item must show the colour of a newly made
  // sign, so the sign's own colour has been dropped.
  EXPECT_EQ(sign.Colors()->BackColor(), TG_Varnik::CreateRoot<TGClass_GraphicSign>()->Colors()->BackColor());

  // Byte for byte an item made from the sub sign whose sign is then reset to a vector fill of
  // the help sign alone.
  const auto expected = TG_Varnik::CreateRoot<TGClass_LegendItems>();
  TGClass_GraphicSign& reset = *expected->AddSignOutLineItem("b sub", legit_LayerSubSign, sign.SignDefs()->SignTab(),
                                                             Sign(7, "b sub", 9)).Sign();
  // The reset also clears the sign table, so the table is set again before the type and the help
  // sign.
  reset.ResetProperties();
  reset.SignDefs()->SetSignTab(sign.SignDefs()->SignTab());
  reset.SignDefs()->SetSignType(FTGL_Vector);
  reset.SignDefs()->HelpSign()->SetIndex(7);
  TVarnikStream actualBytes, expectedBytes;
  // Comparing the saved bytes also covers properties that the single checks above do not name.
  items.Item(2)->SaveVarnikClassToStream(actualBytes);
  expected->Item(0)->SaveVarnikClassToStream(expectedBytes);
  EXPECT_EQ(actualBytes.Bytes(), expectedBytes.Bytes());
}

TEST_F(LayerColumnLegendTest, SubPicturesAndComponentsOnlyWithSubLayers) {
  TSVO_LayerPic& layer = AddLayer(LayerSign({Sign(1, "main")}));
  auto* sub = new TSVO_ComponentPic;
  // The sub picture has two legend signs, but the expected lists hold only "sub picture". Only the
  // first sign of a sub picture becomes an item.
  sub->FillSign = LayerSign({Sign(2, "sub picture"), Sign(3, "second")});
  layer.SubPicsNeeded().Add(sub);
  layer.SubPicsNeeded().Add(new TSVO_ComponentPic);  // no legend sign: no item
  FColumn->FComponentPics = std::make_unique<TSVO_ComponentPics>();
  const auto addComponent = [&](TSVO_ComponentDrawType type, std::string_view text, std::int32_t symbol,
                                const TLayerSign& fill) {
    auto* component = new TSVO_ComponentPic;
    component->DrawType = type;
    component->LegendText = std::string(text);
    component->SymbolNr = symbol;
    component->FillSign = fill;
    FColumn->FComponentPics->Add(component);
  };
  addComponent(svocdt_symbol, "stones", 9, {});
  addComponent(svocdt_layer, "area", 0, LayerSign({Sign(4, "area sign")}));
  // An area without a legend sign gives no item, even when areas are switched on and the component
  // has a text.
  addComponent(svocdt_layer, "bare area", 0, {});
  TGClass_SubLayersZ1& z1 = *SubLayers().SubLayersZ1();
  z1.SubLayersZ1Symbols()->SetDrawSymbols(true);
  z1.SubLayersZ1Layers()->SetDrawLayers(true);

  struct TCase {
    const char* Name;
    bool DrawSubLayers, WithObject, Symbols, Areas;
    std::vector<std::string> Expected;
  };
  // The first case has everything on except the sub layers, which shows that this switch overrules
  // the others. Area signs are sorted in among the main signs as type 1, while component symbols
  // form their own list of type 6.
  const TCase cases[] = {
      {"without sub layers", false, true, true, true, {"1|main|sign 1"}},
      {"without an object: sub pictures only", true, false, true, true, {"1|main|sign 1", "1|sub picture|sign 2"}},
      {"everything",
       true,
       true,
       true,
       true,
       {"1|area|sign 4", "1|main|sign 1", "1|sub picture|sign 2", "6|stones|symbol 9"}},
      {"symbols off", true, true, false, true, {"1|area|sign 4", "1|main|sign 1", "1|sub picture|sign 2"}},
      {"areas off", true, true, true, false, {"1|main|sign 1", "1|sub picture|sign 2", "6|stones|symbol 9"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    SubLayers().SetDrawSubLayers(c.DrawSubLayers);
    // The configuration is emptied in each round, so the value checked after the loop must have
    // been set by the last Rows() and not by an earlier one.
    SubLayers().SetConfigType(slcft_empty);
    FObject = c.WithObject ? NewObject("ENISOBOR") : nullptr;
    // Without an object the frame still has one entry, and that entry is null. The column has to
    // cope with this and not only with an empty list.
    FFrame->Objects = {FObject.get()};
    z1.SubLayersZ1Symbols()->SetDrawSymbols(c.Symbols);
    z1.SubLayersZ1Layers()->SetDrawLayers(c.Areas);
    EXPECT_EQ(Rows(), c.Expected);
  }
  // The configuration followed the object's type.
  EXPECT_EQ(SubLayers().ConfigType(), slcft_ENISO);
}

TEST_F(LayerColumnLegendTest, LayersOfTheSameSignsKeepTheItemsOfTheirSubPictures) {
  for (const char* text : {"sub x", "sub y", "sub x"}) {
    auto* sub = new TSVO_ComponentPic;
    // The fifth character of the text picks the sign: "sub x" gets sign 2 and "sub y" sign 3. The
    // third layer therefore repeats the first one exactly.
    sub->FillSign = LayerSign({Sign(text[4] == 'x' ? 2 : 3, text)});
    AddLayer(LayerSign({Sign(1, "main")})).SubPicsNeeded().Add(sub);
  }
  SubLayers().SetDrawSubLayers(true);
  // All three layers have the same main sign. If a layer were skipped as a repetition because of
  // that sign, "sub y" of the second layer would be lost.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1|main|sign 1", "1|sub x|sign 2", "1|sub y|sign 3"}));
  SubLayers().SetDrawSubLayers(false);
  EXPECT_EQ(Rows(), std::vector<std::string>{"1|main|sign 1"});
}

TEST_F(LayerColumnLegendTest, PlasticityOnlyWithDrawAndShowInLegend) {
  // Three layers are needed: the first two bring the marks "soft 0" and "soft 1", and the third
  // repeats "soft 0", which must appear only once.
  AddLayer(LayerSign({Sign(1, "main")}));
  AddLayer(LayerSign({Sign(1, "main")}));
  AddLayer(LayerSign({Sign(1, "main")}));
  TGClass_LogPlasticity& plasticity = *Special().LogPlasticity();
  struct TCase {
    bool Draw, Show;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {false, false, {"1|main|sign 1"}},
      {true, false, {"1|main|sign 1"}},
      {false, true, {"1|main|sign 1"}},
      {true, true, {"1|main|sign 1", "3|soft 0|symbol 5", "3|soft 1|symbol 6"}},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Draw) + std::to_string(c.Show));
    plasticity.SetDrawPlasticity(c.Draw);
    plasticity.SetShowInLegend(c.Show);
    EXPECT_EQ(Rows(), c.Expected);
  }
}

TEST_F(LayerColumnLegendTest, FiltersOnlyWithDrawFilters) {
  AddLayer(LayerSign({Sign(1, "main")}));
  FColumn->FWellPics = std::make_unique<TSVO_WellPics>();
  for (const char* text : {"screen", "screen", "casing"}) {
    auto* filter = new TSVO_WellPic(1, 0, 5, 100, 120, 5, TDrawSign{}, 1, 0, 0, 0);
    filter->LegendText = text;
    FColumn->FWellPics->Add(filter);
  }
  // The filter pictures are already in the column, so their absence here is due to the switch
  // alone.
  EXPECT_EQ(Rows(), std::vector<std::string>{"1|main|sign 1"});
  Special().LogFilters()->SetDrawFilters(true);
  // One item per fill: the same symbols merge their texts.
  EXPECT_EQ(Rows(), (std::vector<std::string>{"1|main|sign 1", "7|casing\r\nscreen|symbol 0"}));
}

TEST_F(LayerColumnLegendTest, TheSixListsFollowTheMainSignsInTheirOrder) {
  // The main sign's text sorts last and the texts of the other lists mostly begin with "a". One
  // sort over the whole legend would move "z main" to the end, so its first place proves that each
  // list is sorted separately.
  AddLayer(LayerSign({Sign(1, "z main")}, {Sign(2, "a sub")}));
  Special().LogPlasticity()->SetDrawPlasticity(true);
  Special().LogPlasticity()->SetShowInLegend(true);
  Special().LogFilters()->SetDrawFilters(true);
  FColumn->FWellPics = std::make_unique<TSVO_WellPics>();
  auto* filter = new TSVO_WellPic(1, 0, 5, 100, 120, 5, TDrawSign{}, 1, 0, 0, 0);
  filter->LegendText = "a filter";
  FColumn->FWellPics->Add(filter);
  FColumn->FComponentPics = std::make_unique<TSVO_ComponentPics>();
  auto* component = new TSVO_ComponentPic;
  component->DrawType = svocdt_symbol;
  component->LegendText = "a component";
  component->SymbolNr = 3;
  FColumn->FComponentPics->Add(component);
  SubLayers().SetDrawSubLayers(true);
  SubLayers().SubLayersZ1()->SubLayersZ1Symbols()->SetDrawSymbols(true);
  FObject = NewObject("ENISOBOR");
  FFrame->Objects = {FObject.get()};
  // The siblings are added in the order samples, water, symbols, while the expected list has the
  // symbol log's item first and the samples last. The order of the lists decides, not the order in
  // the group.
  AddSibling(GLOT_DrawSamples, "a samples", legit_Samples);
  AddSibling(GLOT_DrawGWater, "a water", legit_Groundwater);
  AddSibling(GLOT_DrawSymbolLog, "a symbols", legit_Consistency);

  std::vector<std::string> types;
  // The types have one digit, so the first bar is at index 1 and the search from index 2 finds the
  // second one. "1|z main|sign 1" is cut to "1|z main".
  for (const std::string& row : Rows()) types.push_back(row.substr(0, row.find('|', 2)));
  // Main signs, sub signs, component symbols, consistency (plasticity and the symbol log),
  // filters, ground water, samples: each list compacted and sorted by its own.
  EXPECT_EQ(types, (std::vector<std::string>{"1|z main", "2|a sub", "6|a component", "3|a symbols 3", "3|soft 0",
                                             "7|a filter", "5|a water 5", "4|a samples 4"}));
}

TEST_F(LayerColumnLegendTest, SiblingsAskedInGroupOrderOutsideSectionLayersOnly) {
  AddLayer(LayerSign({Sign(1, "main")}));
  AddSibling(GLOT_DrawSymbolLog, "symbols");
  // The well column is of a kind that the legend does not draw on, so it must leave no trace in
  // the notes.
  AddSibling(GLOT_DrawWell, "well");
  AddSibling(GLOT_DrawGWater, "water");
  AddSibling(GLOT_DrawSamples, "samples");
  Rows();
  // Each sibling is asked for all three types before the next one has its turn, and the turns
  // follow the order in which the siblings were added, not their types.
  EXPECT_EQ(FAsked, (std::vector<std::string>{"symbols 3", "symbols 4", "symbols 5", "water 3", "water 4", "water 5",
                                              "samples 3", "samples 4", "samples 5"}));

  TGClass_Layers& layers = *FGraphic->GraphicLayers()->Layers();
  TGClass_Layer* section = layers.AddNewLayer("Section");
  section->SetSectionObjectLayer(true);
  layers.CreateVisTab();
  // Only the column moves to the section layer; the siblings stay where they were. The column's
  // own layer therefore decides whether they are asked.
  FColumn->SetLayer(static_cast<std::uint8_t>(section->Number()));
  // The notes of the first run are removed, since the last check has to show that nothing new was
  // written.
  FAsked.clear();
  EXPECT_EQ(Rows(), std::vector<std::string>{"1|main|sign 1"});
  EXPECT_TRUE(FAsked.empty());
}

TEST_F(LayerColumnLegendTest, AGroupTakesTheColumnsItemsInTheOrderOfTheTypes) {
  TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
  auto* group = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_GraphicGroup>(objects));
  TGClass_GraphicObjects* members = group->GroupObjects();
  // The samples column stands before the layer column in the group, yet its item is expected last.
  // The group thus sorts by item type and not by the order of its members.
  TSiblingColumn* samples = members->InsertItem(TG_Varnik::CreateWithParent<TSiblingColumn>(members));
  samples->BasicRecord()->SetIdent(GLOT_DrawSamples);
  samples->SetElementName("samples");
  samples->Asked = &FAsked;
  samples->OwnType = legit_Samples;
  auto* column = members->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawLog>(members));
  // This column is made without the constructor's set-up for FColumn, so merge type, plasticity
  // and picture list are set here again.
  column->FSignMergeTRC = dlogst_merge;
  column->LogParams()->LogGraphic()->LogSpecialElements()->LogPlasticity()->SetDrawPlasticity(false);
  column->FLayerPics = std::make_unique<TSVO_LayerPics>();
  TConsistencyRefs consistency{};
  column->FLayerPics->Add(new TSVO_LayerPic(0, 1, LayerSign({Sign(1, "main")}, {Sign(2, "sub")}), consistency));
  // The column builds its list first, because the group's calculation afterwards collects what its
  // members offer.
  column->LEGEND_FinalCalculation();
  group->LEGEND_FinalCalculation();

  const auto* items = dynamic_cast<TGClass_LegendItems*>(group->LEGEND_GetItems());
  ASSERT_NE(items, nullptr);
  std::vector<std::string> rows;
  for (std::int32_t i = 0; i < items->Count(); ++i) rows.push_back(Describe(*items->Item(i)));
  // The samples once: the column's copy and the column's own answer are identical.
  EXPECT_EQ(rows, (std::vector<std::string>{"1|main|sign 1", "2|sub|help 2", "4|samples 4|none"}));
}

}  // namespace
}  // namespace varnik
