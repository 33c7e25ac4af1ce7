// The result texts of regressions and trend lines: names by type, the test settings, and the
// text each type shows.
#include "charts/regression/RegressionTextResults.h"

#include <cmath>
#include <limits>

#include "charts/regression/TimeLineRegression.h"
#include "charts/timeline/TimeLineSpecials.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/CollectionOptions.h"
#include "core/text/NumberText.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/styles/FontStyle.h"

namespace varnik {

namespace {

// Holds the texts placed on a chart for a regression or a trend line, each with a type, a
// position, a font and settings for three tests. The type picks the name, the settings node in the
// tree and the source of the displayed text. Formulas and statistics are fetched from the
// enclosing owner on each call, while the three test values come in through SetBufferedValue and
// are only formatted here. ClearDisplays on the collection sets those buffered values back to NaN.
// The function at the end registers the classes and their attributes by ID.
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// The names of a time-line series' results (first table) and of a trend line's (second); 0
// where the table lacks the type.
constexpr std::uint16_t kRegressionNames[] = {8572, 8573, 8545, 8578, 3382, 8536, 10015, 0,
                                              0,    0,    0,    0,    10077, 10081, 10165};
// Both tables are indexed by the ordinal of TRegrResTextType, so a new type needs an entry in
// each. Ordinal 8, rrtt_FitCorrCoeff, is 0 in the first table and 8543 here.
constexpr std::uint16_t kTrendNames[] = {0, 0, 0, 0, 0, 0, 0, 6948, 8543, 1230, 8545, 0, 0, 0, 0};

// Splits the types by ordinal: 0 to 6 and 12 upwards read a regression, 7 to 11 a trend line. The
// test depends on the enum's order, and a byte beyond the last type, such as 20, counts as a
// regression type too.
bool NeedsRegression(TRegrResTextType AType) { return AType <= rrtt_CriticalT || AType >= rrtt_CriticalF; }

std::string TestValueText(std::uint16_t AMessage, double AValue) {
  return GetResourceText(AMessage) + " = " + FloatToStrPoint12(AValue);
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_RegressionTTestSettings, TG_Varnik, "TGClass_RegressionTTestSettings")
VARNIK_CLASS_DEFINE(TGClass_RegressionChiTestSettings, TG_Varnik, "TGClass_RegressionChiTestSettings")
VARNIK_CLASS_DEFINE(TGClass_RegressionFTestSettings, TG_Varnik, "TGClass_RegressionFTestSettings")
VARNIK_CLASS_DEFINE(TGClass_RegressionTextResult, TG_Varnik, "TGClass_RegressionTextResult")
VARNIK_CLASS_DEFINE(TGClass_RegressionTextResults, TG_Varnik, "TGClass_RegressionTextResults")

// ---- Test settings ----

void TGClass_RegressionTTestSettings::InitProperties() {
  // The setters run only when InitProperty returns true; setting 0.05 unconditionally would
  // overwrite a level the object already holds.
  if (InitProperty<TG_PropertyReal>(SignifikanzIdent)) SetSignifikanz(0.05);
  if (InitProperty<TG_PropertyByte>(CuttingTypeIdent)) SetCuttingType(Calc_TwoSided);
}

std::string TGClass_RegressionTTestSettings::GetUserClassName() const { return GetResourceText(kMsgPreferences); }

void TGClass_RegressionChiTestSettings::InitProperties() {
  if (InitProperty<TG_PropertyInt16>(BinCountIdent)) SetBinCount(5);
}

std::string TGClass_RegressionChiTestSettings::GetUserClassName() const { return GetResourceText(kMsgPreferences); }

void TGClass_RegressionFTestSettings::InitProperties() {
  // The default here is 0.95 where the t test's is 0.05, so the two settings cannot share one
  // constant.
  if (InitProperty<TG_PropertyReal>(ProbabilityIdent)) SetProbability(0.95);
}

std::string TGClass_RegressionFTestSettings::GetUserClassName() const { return GetResourceText(kMsgPreferences); }

// ---- One text result ----

void TGClass_RegressionTextResult::InitProperties() {
  // Unlike the test settings, these four get no default of their own here; AddResult sets the type
  // of a new result afterwards.
  InitProperty<TG_PropertyByte>(TextTypeIdent);
  InitProperty<TG_PropertyReal>(RxPosIdent);
  InitProperty<TG_PropertyReal>(RyPosIdent);
  InitProperty<TG_PropertyByte>(ClipTextIdent);
  InitVarnikClass<TGClass_Font>(FontIdent);
  // All three settings children are set up whatever the type, so a later SetTextType needs no new
  // children.
  InitVarnikClass<TGClass_RegressionTTestSettings>(TTestSettingsIdent);
  InitVarnikClass<TGClass_RegressionChiTestSettings>(ChiTestSettingsIdent);
  InitVarnikClass<TGClass_RegressionFTestSettings>(FTestSettingsIdent);
}

void TGClass_RegressionTextResult::InitRuntime() {
  TG_Varnik::InitRuntime();
  // NaN marks a test value that has not been supplied; the member's initial 0 would pass for a
  // computed result.
  FBufferedValue = kNaN;
}

std::string TGClass_RegressionTextResult::GetUserClassName() const {
  // The owner chooses the table, so one type can have a name in one place and none in another:
  // rrtt_FValue gives message 8545 under a time-line series and an empty name elsewhere.
  const auto& names = HasAsParent(kGDTimeLineSerieClassID) ? kRegressionNames : kTrendNames;
  const std::size_t type = TextType();
  // The type is a plain byte cast to the enum, so it is checked against the table length before it
  // is used as an index.
  return type < std::size(names) && names[type] != 0 ? GetResourceText(names[type]) : std::string();
}

void TGClass_RegressionTextResult::TreeViewUI_CreateChildNodes() {
  TG_Varnik::TreeViewUI_CreateChildNodes();
  // Only the settings that affect the current type appear in the tree, although the other two
  // objects exist as well. The font follows for every type, after the settings.
  switch (TextType()) {
    case rrtt_ChiSquare: TreeViewUI_AddChildClass(ChiTestSettings()); break;
    case rrtt_CriticalT: TreeViewUI_AddChildClass(TTestSettings()); break;
    case rrtt_CriticalF: TreeViewUI_AddChildClass(FTestSettings()); break;
    default: break;
  }
  TreeViewUI_AddChildClass(Font());
}

TGClass_Font* TGClass_RegressionTextResult::Font() const { return ChildAs<TGClass_Font>(*this, FontIdent); }

TGClass_RegressionTTestSettings* TGClass_RegressionTextResult::TTestSettings() const {
  return ChildAs<TGClass_RegressionTTestSettings>(*this, TTestSettingsIdent);
}

TGClass_RegressionChiTestSettings* TGClass_RegressionTextResult::ChiTestSettings() const {
  return ChildAs<TGClass_RegressionChiTestSettings>(*this, ChiTestSettingsIdent);
}

TGClass_RegressionFTestSettings* TGClass_RegressionTextResult::FTestSettings() const {
  return ChildAs<TGClass_RegressionFTestSettings>(*this, FTestSettingsIdent);
}

// Affects only the three test values; the other texts are read from their owner at display time
// and have nothing buffered here.
void TGClass_RegressionTextResult::ClearDisplay() { FBufferedValue = kNaN; }

// The type first decides which kind of owner is needed, then which text is taken from it. A trend
// type below a regression but without an enclosing special line therefore gives an empty text.
std::string TGClass_RegressionTextResult::DisplayText() const {
  const TRegrResTextType type = TextType();
  if (NeedsRegression(type)) {
    // The test values need this owner too, although they are read from FBufferedValue: outside a
    // regression they show nothing, even when a value has been set.
    const auto* regression = GetParentClass<TGClass_GDTimeLineRegression>();
    if (regression == nullptr) return {};
    switch (type) {
      case rrtt_RegressionFormula: return regression->RegressionFormula();
      case rrtt_RSquare: return regression->RSquare();
      case rrtt_FValue: return regression->FStatistic();
      case rrtt_AdjRSquare: return regression->RSquareAdj();
      case rrtt_PValue: return regression->PValue();
      case rrtt_TValues: return regression->TValues();
      case rrtt_ValStatistics: return regression->ValStatistics();
      case rrtt_ChiSquare: return TestValueText(kMsgChiSquare, FBufferedValue);
      case rrtt_CriticalT: return TestValueText(kMsgCriticalT, FBufferedValue);
      case rrtt_CriticalF: return TestValueText(kMsgCriticalF, FBufferedValue);
      // Reached by type bytes beyond the enum, which NeedsRegression lets through.
      default: return {};
    }
  }
  // The parent is found by class ID and then cast, so a parent with that ID but another C++ type
  // also ends in an empty text.
  const auto* line = dynamic_cast<const TGClass_GDTimeLineSpecial*>(GetParentClass(kGDTimeLineSpecialClassID));
  if (line == nullptr) return {};
  switch (type) {
    case rrtt_FitFormula: return line->TrendLineInfo.Formula;
    case rrtt_FitCorrCoeff: return line->TrendLineInfo.CorrCoeff;
    case rrtt_FitQuality: return line->TrendLineInfo.FitQuality;
    case rrtt_FitFValue: return line->TrendLineInfo.FStatistic;
    default: return {};
  }
}

// ---- The collection ----

void TGClass_RegressionTextResults::InitProperties() {
  LoadClassCollection(TGClass_RegressionTextResult::StaticVarnikClass());
}

std::string TGClass_RegressionTextResults::GetUserClassName() const { return GetResourceText(kMsgResultsText); }

void TGClass_RegressionTextResults::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  // Must stay the class that InitProperties loads and AddResult creates, since Result and
  // AddResult cast the members to it.
  options.CollectionClass = &TGClass_RegressionTextResult::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons};
  options.PropsMsg = kMsgResultsPropertiesChanged;
  options.HintRes = kMsgResult;
  // The list may be empty; drawing and the position list then simply loop zero times.
  options.MinItemCount = 0;
}

TGClass_RegressionTextResult* TGClass_RegressionTextResults::Result(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_RegressionTextResult>(*this, index);
}

// The static_cast holds only because the very same class is passed to AddClassToCollection; change
// both together. The type is set after creation, so InitProperties of the new result cannot depend
// on it.
TGClass_RegressionTextResult& TGClass_RegressionTextResults::AddResult(TRegrResTextType AType) {
  auto& result = static_cast<TGClass_RegressionTextResult&>(
      *AddClassToCollection(TGClass_RegressionTextResult::StaticVarnikClass()));
  result.SetTextType(AType);
  return result;
}

// Afterwards each result holds NaN until SetBufferedValue is called again; types, positions, fonts
// and test settings stay as they are.
void TGClass_RegressionTextResults::ClearDisplays() {
  for (std::int32_t i = 0; i < Count(); ++i) Result(i)->ClearDisplay();
}

void ProvideRegressionTextResultClasses() {
  ProvideVarnikClass(kRegressionTextResultClassID, TGClass_RegressionTextResult::StaticVarnikClass(),
                     {.ImageIndex = 21, .HelpClassID = 8677});
  ProvideVarnikClass(kRegressionTextResultsClassID, TGClass_RegressionTextResults::StaticVarnikClass(),
                     {.ImageIndex = 88});
  ProvideVarnikClass(kRegressionTTestSettingsClassID, TGClass_RegressionTTestSettings::StaticVarnikClass(),
                     {.ImageIndex = 33});
  ProvideVarnikClass(kRegressionChiTestSettingsClassID, TGClass_RegressionChiTestSettings::StaticVarnikClass(),
                     {.ImageIndex = 33});
  ProvideVarnikClass(kRegressionFTestSettingsClassID, TGClass_RegressionFTestSettings::StaticVarnikClass(),
                     {.ImageIndex = 33});
  RegisterVarnikAttributes(TGClass_RegressionTextResults::StaticVarnikClass(),
                           {{0, "RegressionTextResult", "TGClass_RegressionTextResult"}});
  // The numbers 1 to 8 repeat the ident enum of the class, from TextTypeIdent to
  // FTestSettingsIdent. A new item needs the same number in both places, and existing numbers must
  // not move because they are stored.
  RegisterVarnikAttributes(
      TGClass_RegressionTextResult::StaticVarnikClass(),
      {{1, "TextType", "TG_PropertyByte"}, {2, "RxPos", "TG_PropertyReal"}, {3, "RyPos", "TG_PropertyReal"},
       {4, "ClipText", "TG_PropertyBoolean"}, {5, "Font", "TGClass_Font"},
       {6, "TTestSettings", "TGClass_RegressionTTestSettings"},
       {7, "ChiTestSettings", "TGClass_RegressionChiTestSettings"},
       {8, "FTestSettings", "TGClass_RegressionFTestSettings"}});
  RegisterVarnikAttributes(TGClass_RegressionTTestSettings::StaticVarnikClass(),
                           {{1, "Signifikanz", "TG_PropertyReal"}, {2, "CuttingType", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_RegressionChiTestSettings::StaticVarnikClass(),
                           {{1, "BinCount", "TG_PropertyInt16"}});
  RegisterVarnikAttributes(TGClass_RegressionFTestSettings::StaticVarnikClass(),
                           {{1, "Probability", "TG_PropertyReal"}});
}

}  // namespace varnik
