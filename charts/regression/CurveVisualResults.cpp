// The confining bands of a curve: items, creation defaults by the owner, band tables on
// demand and their normalisation to the chart world.
#include "charts/regression/CurveVisualResults.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Variant.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/LineStyles.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

namespace {

// Keeps the settings of each confining band as stored properties and its upper and lower points in
// tables that exist at run time only. LevelType decides which of the two tables an item makes on
// request. The collection walks its items and rescales the shown tables in place for drawing. The
// tables therefore have to hold source values when a Normiere method starts, and each filling
// takes one pass per axis. ClearDisplays empties the records between fillings and leaves the table
// objects standing.
constexpr std::int32_t kBandXField = 0, kBandYField = 1;

}  // namespace

// ---- One band ----

VARNIK_CLASS_DEFINE(TGClass_CurveVisualResult, TG_Varnik, "TGClass_CurveVisualResult")

TGClass_CurveVisualResult::TGClass_CurveVisualResult() = default;
// Defined here and not in the header because destroying a unique_ptr needs the complete
// TGClass_Table, which the header merely forward-declares.
TGClass_CurveVisualResult::~TGClass_CurveVisualResult() = default;

void TGClass_CurveVisualResult::InitProperties() {
  // InitProperty's result tells a fresh property from a stored one, so a stored false is not
  // turned back to true here.
  if (InitProperty<TG_PropertyByte>(ShowLineIdent)) SetShowLine(true);
  InitProperty<TG_PropertyByte>(ShowSymbolIdent);
  InitVarnikClass<TGClass_Line>(CurveLineIdent);
  InitVarnikClass<TGClass_DataSeqSymbol>(CurveSymbolIdent);
  if (InitProperty<TG_PropertyByte>(ShowInLegendIdent)) SetShowInLegend(true);
  // A level read from a stream is kept; only a new object gets its owner's defaults.
  FNewCreated = InitProperty<TG_PropertyReal>(LevelValueIdent);
  // A fresh band shows both sides: tlt_BothBand makes ShowHighBand and ShowLowBand true.
  if (InitProperty<TG_PropertyByte>(LevelTypeIdent)) SetLevelType(tlt_BothBand);
  if (InitProperty<TG_PropertyString>(DisplayNameIdent)) SetDisplayName(GetResourceText(kMsgUntitled));
  // Created through the class registry by ID, so this code needs no header for the class;
  // MesValueEvents() returns the base type for the same reason.
  InitVarnikClass(RegisteredClassOf(kRegressionMesValueEventsClassID), MesValueEventsIdent);
  // Provisional for a new object, since AfterInitProperties sets the mode again by owner. It stays
  // in force when the level was stored but the mode was not.
  if (InitProperty<TG_PropertyByte>(CalculationModeIdent)) SetCalculationMode(clm_ConfidenceNormal);
}

void TGClass_CurveVisualResult::InitRuntime() {
  TG_Varnik::InitRuntime();
  FHighBandPics.reset();
  FLowBandPics.reset();
}

void TGClass_CurveVisualResult::FreeRuntime() {
  // The tables were created with this item as their argument, so they go before the base class
  // takes down its runtime state.
  FHighBandPics.reset();
  FLowBandPics.reset();
  TG_Varnik::FreeRuntime();
}

void TGClass_CurveVisualResult::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  if (!FNewCreated) return;
  // Once only: a copy assigned into a new object afterwards keeps the copied settings.
  FNewCreated = false;
  // The regression is tested first, so an item that has both kinds of parent gets the regression's
  // defaults. The setters overwrite what InitProperties put in.
  if (HasAsParent(kGDTimeLineRegressionClassID)) {
    SetLevelValue(0.95);
    SetCalculationMode(clm_ConfidenceNormal);
  } else if (HasAsParent(kGDTimeLineGeneratorClassID)) {
    // A distance of one y unit, not a probability like the 0.95 of the other branches; level and
    // mode have to be changed together.
    SetLevelValue(1);
    SetCalculationMode(clm_ToleranceBand);
  } else {
    SetLevelValue(0.95);
    SetCalculationMode(clm_ConfidenceBand);
  }
}

std::string TGClass_CurveVisualResult::GetUserClassName() const {
  // InitProperties names fresh items only, so a stored empty name reaches this point and still
  // needs a readable text.
  const std::string name = DisplayName();
  return name.empty() ? GetResourceText(kMsgUntitled) : name;
}

// Levels are compared as plain numbers whatever the calculation mode; two bands with the same
// level have equal keys.
TVarValue TGClass_CurveVisualResult::GetSortValue() const { return TVarValue(LevelValue()); }

void TGClass_CurveVisualResult::TreeViewUI_CreateChildNodes() {
  TG_Varnik::TreeViewUI_CreateChildNodes();
  if (ShowLine()) TreeViewUI_AddChildClass(CurveLine());
  if (ShowSymbol()) TreeViewUI_AddChildClass(CurveSymbol());
  // The events child exists under every owner because InitProperties creates it; here it is just
  // left out of the tree for the others.
  if (HasAsParent(kGDTimeLineRegressionClassID) || HasAsParent(kGDTimeLineGeneratorClassID))
    TreeViewUI_AddChildClass(MesValueEvents());
}

TGClass_Line* TGClass_CurveVisualResult::CurveLine() const { return ChildAs<TGClass_Line>(*this, CurveLineIdent); }
TGClass_DataSeqSymbol* TGClass_CurveVisualResult::CurveSymbol() const {
  return ChildAs<TGClass_DataSeqSymbol>(*this, CurveSymbolIdent);
}
TG_Varnik* TGClass_CurveVisualResult::MesValueEvents() const { return ChildOf(*this, MesValueEventsIdent); }

TGClass_Table* TGClass_CurveVisualResult::BandTable(std::unique_ptr<TGClass_Table>& ATable, bool AShown) {
  // ATable refers to the member itself, so a new table stays in the item and later calls return
  // the same one. With tlt_HighBand the low table is null unless it was made earlier. The caller
  // borrows the pointer, which InitRuntime and FreeRuntime invalidate.
  if (!ATable && AShown) ATable = TG_Varnik::CreateRuntime<TGClass_Table>(this);
  return ATable.get();
}

TGClass_Table* TGClass_CurveVisualResult::TABLE_HighBand() { return BandTable(FHighBandPics, ShowHighBand()); }
TGClass_Table* TGClass_CurveVisualResult::TABLE_LowBand() { return BandTable(FLowBandPics, ShowLowBand()); }

void TGClass_CurveVisualResult::ClearDisplay() {
  // Uses the members and not the accessors: clearing must not create a table, and the table of a
  // band hidden in the meantime is emptied too.
  if (FHighBandPics) FHighBandPics->ClearRecords();
  if (FLowBandPics) FLowBandPics->ClearRecords();
}

// ---- The collection ----

VARNIK_CLASS_DEFINE(TGClass_CurveVisualResults, TG_Varnik, "TGClass_CurveVisualResults")

void TGClass_CurveVisualResults::InitProperties() {
  LoadClassCollection(TGClass_CurveVisualResult::StaticVarnikClass());
}

std::string TGClass_CurveVisualResults::GetUserClassName() const { return GetResourceText(kMsgConfiningBands); }

void TGClass_CurveVisualResults::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  // Has to be the class loaded in InitProperties, since Result hands out the members as that type.
  options.CollectionClass = &TGClass_CurveVisualResult::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons};
  options.PropsMsg = kMsgPropertiesChanged;
  options.HintRes = 0;
  options.MinItemCount = 0;
}

TGClass_CurveVisualResult* TGClass_CurveVisualResults::Result(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_CurveVisualResult>(*this, index);
}

void TGClass_CurveVisualResults::NormiereDisplayYResults(TGClass_ValueAxisParams& YAxis) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_CurveVisualResult& result = *Result(i);
    // The test comes before the accessor because a hidden band may have no table to dereference; a
    // shown one gets an empty table if it had none.
    if (result.ShowHighBand()) YAxis.NormiereWerte(*result.TABLE_HighBand(), kBandYField, 0);
    if (result.ShowLowBand()) YAxis.NormiereWerte(*result.TABLE_LowBand(), kBandYField, 0);
  }
}

void TGClass_CurveVisualResults::NormiereDisplayXResults(double StartDTValue, double AxisScale) {
  const auto normalise = [&](TGClass_Table& table) {
    for (std::int32_t r = 0; r < table.RecordCount(); ++r) {
      TGClass_Record& record = *table.GetRecord(r);
      // Overwrites the source x, so a second pass would scale scaled values: with start 45000 and
      // scale 2, 45003 becomes 1.5, and then -22499.25. AxisScale must not be zero.
      record.SetValueReal(kBandXField, (record.GetValueReal(kBandXField) - StartDTValue) / AxisScale);
    }
  };
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_CurveVisualResult& result = *Result(i);
    if (result.ShowHighBand()) normalise(*result.TABLE_HighBand());
    if (result.ShowLowBand()) normalise(*result.TABLE_LowBand());
  }
}

void TGClass_CurveVisualResults::ClearDisplays() {
  for (std::int32_t i = 0; i < Count(); ++i) Result(i)->ClearDisplay();
}

void ProvideCurveVisualResultClasses() {
  ProvideVarnikClass(kCurveVisualResultClassID, TGClass_CurveVisualResult::StaticVarnikClass(),
                     {.ImageIndex = 437, .HelpClassID = 8669});
  ProvideVarnikClass(kCurveVisualResultsClassID, TGClass_CurveVisualResults::StaticVarnikClass(), {.ImageIndex = 421});
  RegisterVarnikAttributes(TGClass_CurveVisualResults::StaticVarnikClass(),
                           {{0, "CurveVisualResult", "TGClass_CurveVisualResult"}});
  // The numbers 1 to 10 repeat the property idents of the class enum, so a new property needs the
  // same number in both places.
  RegisterVarnikAttributes(
      TGClass_CurveVisualResult::StaticVarnikClass(),
      {{1, "ShowLine", "TG_PropertyBoolean"}, {2, "ShowSymbol", "TG_PropertyBoolean"},
       {3, "CurveLine", "TGClass_Line"}, {4, "CurveSymbol", "TGClass_DataSeqSymbol"},
       {5, "ShowInLegend", "TG_PropertyBoolean"}, {6, "LevelValue", "TG_PropertyReal"},
       {7, "LevelType", "TG_PropertyByte"}, {8, "DisplayName", "TG_PropertyString"},
       {9, "MesValueEvents", "TGClass_RegressionMesValueEvents"}, {10, "CalculationMode", "TG_PropertyByte"}});
}

}  // namespace varnik
