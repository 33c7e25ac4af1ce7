// The chart parameter lists' classes: items and defaults, titles in two places, the Stiff
// chart's limits on a row and the two parameters a new row starts with.
#include "charts/types/ChartParamsLists.h"

#include "charts/ChartDefinition.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/MacroText.h"
#include "core/util/Messages.h"
#include "core/util/TreeNodeTypes.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

namespace {

// ProvideChartParamsListClasses ties each of these IDs to its class, and the IDs are stored in
// documents, so a changed value would no longer match what was saved.
constexpr std::uint16_t kSingleChartParamClassID = 667, kSingleChartParamsClassID = 668,
                        kChartParamsListClassID = 1288, kChartParamsListsClassID = 1290;
constexpr std::uint16_t kMsgLeft = 1017, kMsgRight = 1019, kMsgParameter = 3050, kMsgDoubleClickHint = 3256,
                        kMsgParameterList = 3700, kMsgRows = 4755, kMsgRow = 7611;
constexpr std::int32_t kStiffParamHelpID = 10803, kParamHelpID = 5484, kParamSignHelpID = 5470;
constexpr std::uint32_t kParamsFrameOption = 1, kStiffParamsFrameOption = 4, kRowsFrameOption = 64,
                        kRowsFrameButtons = 57;
// Serves both as the upper limit of the list inside a Stiff chart and as the exact count
// GetStiffNames demands, so the two change together.
constexpr std::uint16_t kStiffSides = 2;
constexpr std::uint8_t kDefaultLegendDigits = 2;

// Asks the parents anew on each call instead of keeping a flag, so the answer follows the place
// where the object currently hangs. An object with no Stiff chart above it gets the general
// behaviour.
bool InsideStiffChart(const TG_Varnik& AObject) { return AObject.GetParentClass(kGDChartStiffClassID) != nullptr; }

}  // namespace

// ---- 667 ----

VARNIK_CLASS_DEFINE(TGClass_SingleChartParam, TG_Varnik, "TGClass_SingleChartParam")

void TGClass_SingleChartParam::InitProperties() {
  InitProperty<TG_PropertyString>(FormulaIdent);
  InitProperty<TG_PropertyString>(TitleIdent);
  // The symbol preset here and the digits default below are applied only when the Init call
  // returns true; otherwise the item stays as it is.
  if (InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent)) SignOutLine()->PrepareSymbolSignOutLine();
  InitProperty<TG_PropertyByte>(LegendShowValueIdent);
  if (InitProperty<TG_PropertyByte>(LegendValueDigitsIdent)) SetPVByte(LegendValueDigitsIdent, kDefaultLegendDigits);
  InitProperty<TG_PropertyByte>(LegendShowPercentValueIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(Title_LocalizeStringsIdent);
}

// These members are plain fields outside the property idents, so they are reset here and not in
// InitProperties.
void TGClass_SingleChartParam::InitRuntime() {
  TG_Varnik::InitRuntime();
  m_Value = m_PercentValue = m_Angle = 0;
  m_xp1 = m_yp1 = m_xp2 = m_yp2 = 0;
}

// Needs InitProperties to have run, because the language list handed over is the child created
// there.
void TGClass_SingleChartParam::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  CarryPlainTitle(*this, TitleIdent, Title_LocalizeStrings());
}

// Inside a Stiff chart the method returns before it reaches the sign, which matches the tree,
// where the sign has no node either. Elsewhere the parameter and its sign get separate help IDs.
void TGClass_SingleChartParam::InitHelp() {
  if (InsideStiffChart(*this)) {
    FHelpClassID = kStiffParamHelpID;
    return;
  }
  FHelpClassID = kParamHelpID;
  if (TGClass_SignOutLine* sign = SignOutLine()) sign->FHelpClassID = kParamSignHelpID;
}

// GetStiffNames builds a row's name from this text, so the fallback shows there too: an empty
// title with the formula "A.B" puts "A.B" into the row name.
std::string TGClass_SingleChartParam::GetUserClassName() const {
  if (std::string title = Title(); !title.empty()) return title;
  if (std::string formula = Formula(); !formula.empty()) return formula;
  return GetResourceText(kMsgParameter);
}

std::int32_t TGClass_SingleChartParam::GetImageIndex() const { return PR_Parameter; }

// The sign is only hidden inside a Stiff chart. InitProperties creates it in either case, so
// SignOutLine() can still return it there.
void TGClass_SingleChartParam::TreeViewUI_CreateChildNodes() {
  TreeViewUI_AddChildClass(Title_LocalizeStrings());
  if (!InsideStiffChart(*this)) TreeViewUI_AddChildClass(SignOutLine());
}

TG_Varnik* TGClass_SingleChartParam::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

std::string TGClass_SingleChartParam::Title() const {
  return LocalizedTitle(*this, TitleIdent, Title_LocalizeStrings());
}

// Goes through the same pair of places that Title() reads. Setting the plain property alone would
// leave the language list out of step with it.
void TGClass_SingleChartParam::SetTitle(std::string_view value) {
  SetLocalizedTitle(*this, TitleIdent, Title_LocalizeStrings(), value);
}

TGClass_SignOutLine* TGClass_SingleChartParam::SignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}

TGClass_LocalizeStrings* TGClass_SingleChartParam::Title_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, Title_LocalizeStringsIdent);
}

// ---- 668 ----

VARNIK_CLASS_DEFINE(TGClass_SingleChartParams, TG_Varnik, "TGClass_SingleChartParams")

void TGClass_SingleChartParams::InitProperties() { LoadClassCollection(TGClass_SingleChartParam::StaticVarnikClass()); }

std::string TGClass_SingleChartParams::GetUserClassName() const { return GetResourceText(kMsgParameterList); }

std::int32_t TGClass_SingleChartParams::GetImageIndex() const { return PR_Parameters; }

// The base class fills the options first and the lines below overwrite them. MaxItemCount is
// touched only inside a Stiff chart; elsewhere the value from the base stays.
void TGClass_SingleChartParams::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_SingleChartParam::StaticVarnikClass();
  options.HintRes = kMsgDoubleClickHint;
  options.MinItemCount = 0;
  const bool stiff = InsideStiffChart(*this);
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(stiff ? kStiffParamsFrameOption : kParamsFrameOption);
  if (stiff) options.MaxItemCount = kStiffSides;
}

// An index outside 0 to Count() - 1 gives null, so callers may ask for a side without checking the
// count: with one parameter in the list, Param(1) is null.
TGClass_SingleChartParam* TGClass_SingleChartParams::Param(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_SingleChartParam>(*this, index);
}

// Appends without clearing AList. TGClass_ChartParamsLists::GetUsedDatTypes depends on this, since
// it passes one list through all its rows.
void TGClass_SingleChartParams::GetUsedDatTypes(TStringList& AList) const {
  for (std::int32_t i = 0; i < ParamCount(); ++i)
    if (const TGClass_SingleChartParam* param = Param(i)) CollectMacroTablePrefixes(param->Formula(), AList);
}

// Two parameters titled "Left" and "Right" give "Left - Right". With one or three parameters the
// result is empty.
std::string TGClass_SingleChartParams::GetStiffNames() const {
  const TGClass_SingleChartParam* left = Param(0);
  const TGClass_SingleChartParam* right = Param(1);
  // The count is tested as well as the pointers, because a list of three would also deliver a
  // first and a second parameter.
  if (ParamCount() != kStiffSides || left == nullptr || right == nullptr) return {};
  return left->GetUserClassName() + " - " + right->GetUserClassName();
}

// ---- 1288 ----

VARNIK_CLASS_DEFINE(TGClass_ChartParamsList, TG_Varnik, "TGClass_ChartParamsList")

void TGClass_ChartParamsList::InitProperties() { InitVarnikClass<TGClass_SingleChartParams>(SingleChartParamsIdent); }

// Runs after InitProperties has created the list. There is no test for a Stiff chart here, so an
// empty list is filled wherever the row stands.
void TGClass_ChartParamsList::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  TGClass_SingleChartParams* params = SingleChartParams();
  // One existing parameter is enough to leave the list alone; a row with a single side is not
  // completed to two.
  if (params == nullptr || params->ParamCount() > 0) return;
  // The order fixes the sides: the first parameter added gets index 0 and is read as the left one,
  // the second gets index 1 and is the right one.
  for (const std::uint16_t title : {kMsgLeft, kMsgRight})
    if (auto* param = dynamic_cast<TGClass_SingleChartParam*>(
            params->AddClassToCollection(TGClass_SingleChartParam::StaticVarnikClass())))
      param->SetTitle(GetResourceText(title));
}

// A row in a Stiff chart is named by its two sides and has an empty name unless it holds exactly
// two. Elsewhere it is named by its place counted from 1, so index 2 in the parent gives number 3,
// and a row without a parent gets number 1.
std::string TGClass_ChartParamsList::GetUserClassName() const {
  const TGClass_SingleChartParams* params = SingleChartParams();
  if (InsideStiffChart(*this)) return params != nullptr ? params->GetStiffNames() : std::string();
  const std::int32_t position = ParentVarnik != nullptr ? ParentVarnik->IndexOf(this) + 1 : 1;
  return GetResourceText(kMsgRow) + " " + std::to_string(position);
}

std::int32_t TGClass_ChartParamsList::GetImageIndex() const { return PR_Record; }

// Hangs the parameters directly under the row, so the list between them gets no node of its own. A
// missing list ends the loop before its first pass.
void TGClass_ChartParamsList::TreeViewUI_CreateChildNodes() {
  const TGClass_SingleChartParams* params = SingleChartParams();
  for (std::int32_t i = 0; params != nullptr && i < params->ParamCount(); ++i) TreeViewUI_AddChildClass(params->Param(i));
}

TGClass_SingleChartParams* TGClass_ChartParamsList::SingleChartParams() const {
  return ChildAs<TGClass_SingleChartParams>(*this, SingleChartParamsIdent);
}

// Leaves the range check to Param, so a negative or too large index gives null just as a missing
// list does.
TGClass_SingleChartParam* TGClass_ChartParamsList::Side(std::int32_t AIndex) const {
  const TGClass_SingleChartParams* params = SingleChartParams();
  return params != nullptr ? params->Param(AIndex) : nullptr;
}

// ---- 1290 ----

VARNIK_CLASS_DEFINE(TGClass_ChartParamsLists, TG_Varnik, "TGClass_ChartParamsLists")

void TGClass_ChartParamsLists::InitProperties() { LoadClassCollection(TGClass_ChartParamsList::StaticVarnikClass()); }

std::string TGClass_ChartParamsLists::GetUserClassName() const { return GetResourceText(kMsgRows); }

std::int32_t TGClass_ChartParamsLists::GetImageIndex() const { return PR_ReportLine; }

// Sets no upper limit for the rows, unlike the parameter list inside a Stiff chart.
void TGClass_ChartParamsLists::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_ChartParamsList::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(kRowsFrameOption);
  options.CollectionFrameButton = TCollectionFrameButtons::FromUInt(kRowsFrameButtons);
  options.MinItemCount = 0;
}

TGClass_ChartParamsList* TGClass_ChartParamsLists::Row(std::int32_t index) const {
  return index < 0 || index >= Count() ? nullptr : MemberAs<TGClass_ChartParamsList>(*this, index);
}

// All rows add to the same AList, which is not cleared here, so entries the caller already had
// remain. A row without its parameter list is skipped.
void TGClass_ChartParamsLists::GetUsedDatTypes(TStringList& AList) const {
  for (std::int32_t i = 0; i < RowCount(); ++i)
    if (const TGClass_ChartParamsList* row = Row(i); row != nullptr && row->SingleChartParams() != nullptr)
      row->SingleChartParams()->GetUsedDatTypes(AList);
}

// The number in each attribute entry must equal the ident in the class's enum, for example 5 for
// LegendValueDigitsIdent. A new item therefore needs a change in the enum, in InitProperties and
// here.
void ProvideChartParamsListClasses() {
  ProvideVarnikClass(kSingleChartParamClassID, TGClass_SingleChartParam::StaticVarnikClass());
  ProvideVarnikClass(kSingleChartParamsClassID, TGClass_SingleChartParams::StaticVarnikClass());
  ProvideVarnikClass(kChartParamsListClassID, TGClass_ChartParamsList::StaticVarnikClass());
  ProvideVarnikClass(kChartParamsListsClassID, TGClass_ChartParamsLists::StaticVarnikClass());
  RegisterVarnikAttributes(
      TGClass_SingleChartParam::StaticVarnikClass(),
      {{1, "Formula", "TG_PropertyString"}, {2, "Title", "TG_PropertyString"}, {3, "SignOutLine", "TGClass_SignOutLine"},
       {4, "LegendShowValue", "TG_PropertyBoolean"}, {5, "LegendValueDigits", "TG_PropertyByte"},
       {6, "LegendShowPercentValue", "TG_PropertyBoolean"}, {7, "Title_LocalizeStrings", "TGClass_LocalizeStrings"}});
  // The two collections register their member class under number 0, while the items with fixed
  // idents count from 1.
  RegisterVarnikAttributes(TGClass_SingleChartParams::StaticVarnikClass(),
                           {{0, "SingleChartParam", "TGClass_SingleChartParam"}});
  RegisterVarnikAttributes(TGClass_ChartParamsLists::StaticVarnikClass(),
                           {{0, "ChartParamsList", "TGClass_ChartParamsList"}});
  RegisterVarnikAttributes(TGClass_ChartParamsList::StaticVarnikClass(),
                           {{1, "SingleChartParams", "TGClass_SingleChartParams"}});
}

}  // namespace varnik
