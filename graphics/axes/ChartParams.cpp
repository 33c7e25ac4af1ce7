// The chart parameter's classes: declarations with their defaults, the titles kept in two
// places, the macros a formula uses, and names and tree nodes by the enclosing chart.
#include "graphics/axes/ChartParams.h"

#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/text/MacroText.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/axes/AxisFrames.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

namespace {

// The enclosing charts, by class ID. Placeholders until the charts are built: the tests go
// by the registered class record either way.
enum : std::uint16_t {
  // kDataSeqSymbolID is no chart: it selects the symbol class that the box-plot options create by
  // ID.
  kDataSeqSymbolID = 231, kGDChartTriangleID = 311, kGDChartXYID = 348, kGDChartGrainID = 722,
  kGDChartCircleID = 1152, kGDChartStiffID = 1289, kGDChartBoxplotID = 1416, kGDChartHistogramID = 1419,
  kGDChartTriangleDurovID = 1421, kGDChartDurovXYBottomID = 1423, kGDChartDurovXYRightID = 1424
};

// Compared with case, at the start of a macro. What follows is the sequence name, so ">DS:Level"
// yields "Level".
constexpr std::string_view kDataSequenceMacroPrefix = ">DS:";

bool Inside(const TG_Varnik& object, std::uint16_t classID) { return object.GetParentClass(classID) != nullptr; }

// The options' frame is the graphic element they belong to.
TG_Varnik* EnclosingGraphicElement(TG_Varnik& object) {
  // Without an enclosing graphic element the object stands for itself, so the result is never
  // null.
  TG_Varnik* element = object.GetParentGraphicElementar();
  return element != nullptr ? element : &object;
}

// The side of an axis of a Durov chart, by the part it lies in (the parent's ident) and its own.
std::uint16_t DurovAxisNameMessage(const TG_Varnik& parameter) {
  // A parent with ident 1 has top, bottom and right axes; any other parent, or none, has left,
  // right and bottom ones. Parameter 2 is therefore the bottom axis in part 1 but the right axis
  // in part 2. Idents other than 1 and 2 fall to the last name of each row.
  const std::uint8_t ident = parameter.Ident();
  if (parameter.ParentVarnik != nullptr && parameter.ParentVarnik->Ident() == 1) {
    return ident == 1 ? kMsgTopAxis : ident == 2 ? kMsgBottomAxis : kMsgRightAxis;
  }
  return ident == 1 ? kMsgLeftAxis : ident == 2 ? kMsgRightAxis : kMsgBottomAxis;
}

// Idents other than 1 and 2 all name the right corner.
std::uint16_t TriangleCornerMessage(std::uint8_t ident) {
  return ident == 1 ? kMsgLeftCorner : ident == 2 ? kMsgUpperCorner : kMsgRightCorner;
}

}  // namespace

// A single localized entry is enough to put the plain title out of use: from then on the result is
// whatever GetUIString returns, and the plain property is not consulted. The plain title serves
// only while the list is missing or empty.
std::string LocalizedTitle(const TG_Varnik& owner, std::int32_t plainIdent, const TGClass_LocalizeStrings* texts) {
  if (texts != nullptr && texts->Count() > 0) return texts->GetUIString(gstr_automatic);
  return owner.GetPVString(plainIdent);
}

// Both places must be written. With the plain property alone, a title that already has localized
// texts would seem unchanged, since LocalizedTitle prefers the list. The plain property thus holds
// the title set last, in whatever language was current, while the list is written for the current
// language only.
void SetLocalizedTitle(TG_Varnik& owner, std::int32_t plainIdent, TGClass_LocalizeStrings* texts,
                       std::string_view value) {
  owner.SetPVString(plainIdent, value);
  if (texts != nullptr) texts->SetString(CurrentUILanguage, value);
}

void CarryPlainTitle(const TG_Varnik& owner, std::int32_t plainIdent, TGClass_LocalizeStrings* texts) {
  const std::string title = owner.GetPVString(plainIdent);
  // Carries the title over only into an empty list, so existing texts in any language are never
  // overwritten, and an empty title creates no entry. The text is filed under the user-interface
  // language current at this moment.
  if (texts != nullptr && texts->Count() == 0 && !title.empty()) texts->SetString(CurrentUILanguage, title);
}

// ---- Extended range options ----

VARNIK_CLASS_DEFINE(TGClass_ExtValueAxisRange, TG_Varnik, "TGClass_ExtValueAxisRange")

void TGClass_ExtValueAxisRange::InitProperties() {
  InitProperty<TG_PropertyByte>(UseMinRangeIdent);
  // A start value for the number only; UseMinRange, the switch beside it, gets no default here.
  if (InitProperty<TG_PropertyReal>(MinRangeIdent)) SetMinRange(100);
  InitProperty<TG_PropertyByte>(RangeDataIdent);
  if (InitProperty<TG_PropertyInt16>(RangeDataSerieIdent)) SetRangeDataSerie(1);
  if (InitProperty<TG_PropertyByte>(UpperRangeDataTypeIdent)) SetUpperRangeDataType(trdt_MacroAbsolut);
  if (InitProperty<TG_PropertyByte>(LowerRangeDataTypeIdent)) SetLowerRangeDataType(trdt_MacroAbsolut);
  InitProperty<TG_PropertyString>(UpperRangeMacroIdent);
  InitProperty<TG_PropertyString>(LowerRangeMacroIdent);
}

void TGClass_ExtValueAxisRange::InitRuntime() { ResetRangeValues(); }

std::string TGClass_ExtValueAxisRange::GetUserClassName() const { return GetResourceText(kMsgRangeOptions); }

TG_Varnik* TGClass_ExtValueAxisRange::GetFrameInfoHandler() { return EnclosingGraphicElement(*this); }

// Clears the run-time limits together with their flags. A limit of 0 can be a real value, so
// UpperRangeOK and LowerRangeOK are what tell a found limit from an unset one, and each has to be
// reset with its number.
void TGClass_ExtValueAxisRange::ResetRangeValues() {
  UpperRange = 0;
  LowerRange = 0;
  UpperRangeOK = false;
  LowerRangeOK = false;
}

// ---- Box-plot options ----

VARNIK_CLASS_DEFINE(TGClass_ChartParameterOptions_Boxplot, TG_Varnik, "TGClass_ChartParameterOptions_Boxplot")

void TGClass_ChartParameterOptions_Boxplot::InitProperties() {
  InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent, 1);
  // The symbol class is looked up by ID, so the type created is the one registered at that moment;
  // classes must be registered before such options are created. For the same reason DataSeqSymbol
  // returns the general TG_Varnik type.
  InitVarnikClass(RegisteredClassOf(kDataSeqSymbolID), DataSeqSymbolIdent, 2);
  if (InitProperty<TG_PropertyInt32>(WhiskerWidthIdent)) SetWhiskerWidth(80);
}

TGClass_SignOutLine* TGClass_ChartParameterOptions_Boxplot::SignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}

TG_Varnik* TGClass_ChartParameterOptions_Boxplot::DataSeqSymbol() const { return ChildOf(*this, DataSeqSymbolIdent); }

// ---- Chart parameter ----

VARNIK_CLASS_DEFINE(TGClass_GDChartParameter, TG_Varnik, "TGClass_GDChartParameter")

void TGClass_GDChartParameter::InitProperties() {
  InitProperty<TG_PropertyString>(FormulaIdent);
  InitProperty<TG_PropertyString>(TitleIdent);
  // Only the left or bottom side is switched on by default; DrawRightTop gets no default of its
  // own.
  if (InitProperty<TG_PropertyByte>(DrawLeftBottomIdent)) SetDrawLeftBottom(true);
  InitProperty<TG_PropertyByte>(DrawRightTopIdent);
  InitProperty<TG_PropertyByte>(RecordsBuildXCategoriesIdent);
  InitProperty<TG_PropertyString>(CategoriesLabelIdent);
  InitProperty<TG_PropertyString>(DistanceFormulaIdent);
  InitProperty<TG_PropertyWord16>(FontAngleIdent);
  InitProperty<TG_PropertyString>(TitleStiffLeftIdent);
  // Created for every parameter, whatever chart it lies in; TreeViewUI_CreateChildNodes shows its
  // parts only inside a box plot.
  InitVarnikClass<TGClass_ChartParameterOptions_Boxplot>(ChartParameterOptions_BoxplotIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(Title_LocalizeStringsIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(TitleStiffLeft_LocalizeStringsIdent);
}

// Runs once the properties are set up, as it needs both the plain titles and their lists. Each
// title is carried separately, so one may be taken over while the other already has texts.
void TGClass_GDChartParameter::AfterInitProperties() {
  CarryPlainTitle(*this, TitleIdent, Title_LocalizeStrings());
  CarryPlainTitle(*this, TitleStiffLeftIdent, TitleStiffLeft_LocalizeStrings());
}

std::string TGClass_GDChartParameter::GetUserClassName() const {
  // This case comes first and returns without the title: an axis of this chart is named by its
  // side alone.
  if (Inside(*this, kGDChartTriangleDurovID)) return GetResourceText(DurovAxisNameMessage(*this));
  const std::uint16_t nameID = Inside(*this, kGDChartTriangleID) ? TriangleCornerMessage(Ident()) : kMsgParameter;
  std::string name = GetResourceText(nameID);
  const std::string title = Title();
  // Two spaces separate name and title. In a triangle chart, ident 1 with the title "Ca" gives the
  // left-corner text followed by "  (Ca)"; an empty title adds nothing.
  if (!title.empty()) name += "  (" + title + ")";
  return name;
}

// The base is not called, so a child class appears in the tree only if it is added here. The
// localized title is offered in every chart, while the outline and symbol are offered only in a
// box plot.
void TGClass_GDChartParameter::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  TreeViewUI_AddChildClass(Title_LocalizeStrings());
  if (!IsBoxplot()) return;
  if (const TGClass_ChartParameterOptions_Boxplot* options = ChartParameterOptions_Boxplot()) {
    TreeViewUI_AddChildClass(options->SignOutLine());
    TreeViewUI_AddChildClass(options->DataSeqSymbol());
  }
}

TG_Varnik* TGClass_GDChartParameter::GetFrameInfoHandler() { return EnclosingGraphicElement(*this); }

std::string TGClass_GDChartParameter::Title() const {
  return LocalizedTitle(*this, TitleIdent, Title_LocalizeStrings());
}

void TGClass_GDChartParameter::SetTitle(std::string_view value) {
  SetLocalizedTitle(*this, TitleIdent, Title_LocalizeStrings(), value);
}

std::string TGClass_GDChartParameter::TitleStiffLeft() const {
  return LocalizedTitle(*this, TitleStiffLeftIdent, TitleStiffLeft_LocalizeStrings());
}

void TGClass_GDChartParameter::SetTitleStiffLeft(std::string_view value) {
  SetLocalizedTitle(*this, TitleStiffLeftIdent, TitleStiffLeft_LocalizeStrings(), value);
}

TGClass_ChartParameterOptions_Boxplot* TGClass_GDChartParameter::ChartParameterOptions_Boxplot() const {
  return ChildAs<TGClass_ChartParameterOptions_Boxplot>(*this, ChartParameterOptions_BoxplotIdent);
}

TGClass_LocalizeStrings* TGClass_GDChartParameter::Title_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, Title_LocalizeStringsIdent);
}

TGClass_LocalizeStrings* TGClass_GDChartParameter::TitleStiffLeft_LocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, TitleStiffLeft_LocalizeStringsIdent);
}

// Adds to the list without clearing it. The category label counts only while records build the
// categories; a label text left over from an earlier setting then causes no table to be listed.
void TGClass_GDChartParameter::GetUsedDatTypes(TStringList& List) const {
  CollectMacroTablePrefixes(Formula(), List);
  if (RecordsBuildXCategories()) CollectMacroTablePrefixes(CategoriesLabel(), List);
}

void TGClass_GDChartParameter::GetDataSequenceNames(TStringList& List) const {
  TStringList macros;
  ExtractMacros(Formula(), macros, nullptr, false, false, true);
  for (int i = 0; i < macros.Count(); ++i) {
    const std::string_view macro = macros[i];
    // Other macros of the formula are passed over; they are no data sequences.
    if (!macro.starts_with(kDataSequenceMacroPrefix)) continue;
    const std::string_view name = macro.substr(kDataSequenceMacroPrefix.size());
    // The check covers names the caller already had in the list, so one list can be handed through
    // several parameters and still hold each name once. A formula using ">DS:A", ">DS:B" and
    // ">DS:A" adds A and B. The list gets its own copy of the name, because the view ends with the
    // local macro list.
    if (List.IndexOf(name) < 0) List.Add(std::string(name));
  }
}

// The charts in which the ident of the enclosing axis tells x from y. In all others, such as box
// plots, histograms or circles, IsXAxis and IsYAxis are both false unless one of these three also
// encloses the parameter.
bool TGClass_GDChartParameter::InsideAxisChart() const {
  return Inside(*this, kGDChartXYID) || Inside(*this, kGDChartGrainID) || Inside(*this, kGDChartStiffID);
}

std::uint8_t TGClass_GDChartParameter::NearestChartAxisIdent() const {
  const TG_Varnik* axis = GetParentClass(TGClass_GDChartAxis::StaticVarnikClass());
  // 0 stands for no enclosing axis. It matches neither 1 nor 2, so such a parameter is neither x
  // nor y.
  return axis != nullptr ? axis->Ident() : 0;
}

bool TGClass_GDChartParameter::IsXAxis() const { return InsideAxisChart() && NearestChartAxisIdent() == 1; }

// Stricter than TGClass_GDChartAxis::IsYAxis, so the two are not interchangeable: this one wants
// ident 2 exactly and knows no exception for the stiff chart, where the axis itself answers false
// for ident 2.
bool TGClass_GDChartParameter::IsYAxis() const { return InsideAxisChart() && NearestChartAxisIdent() == 2; }

// IsXAxis also holds in grain and stiff charts; the extra test leaves only the XY chart, where
// records can build the categories of the x axis.
bool TGClass_GDChartParameter::IsXYChartXAxis() const { return Inside(*this, kGDChartXYID) && IsXAxis(); }

bool TGClass_GDChartParameter::IsCircle() const { return Inside(*this, kGDChartCircleID); }

bool TGClass_GDChartParameter::IsHistogram() const { return Inside(*this, kGDChartHistogramID); }

bool TGClass_GDChartParameter::IsBoxplot() const { return Inside(*this, kGDChartBoxplotID); }

// ---- Chart axis ----

VARNIK_CLASS_DEFINE(TGClass_GDChartAxis, TG_Varnik, "TGClass_GDChartAxis")

void TGClass_GDChartAxis::InitProperties() {
  InitVarnikClass<TGClass_GDChartParameter>(ChartParameterIdent);
  // The chart settings are applied only to newly created parameters, so an existing scale keeps
  // its own.
  if (InitVarnikClass<TGClass_ValueAxisParams>(AxisParamsIdent, 1)) GetAxisParams()->PrepareForCharts();
}

// Every axis that IsYAxis does not claim is named x axis, including all axes of a stiff chart
// outside the Durov bottom part.
std::string TGClass_GDChartAxis::GetUserClassName() const { return GetResourceText(IsYAxis() ? kMsgYAxis : kMsgXAxis); }

void TGClass_GDChartAxis::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  TGClass_GDChartParameter* parameter = GetChartParameter();
  if (parameter != nullptr) {
    // A stiff chart has a second title for its left side, and its node comes before that of the
    // ordinary title.
    if (Inside(*this, kGDChartStiffID)) TreeViewUI_AddChildClass(parameter->TitleStiffLeft_LocalizeStrings());
    TreeViewUI_AddChildClass(parameter->Title_LocalizeStrings());
  }
  // Where records build the categories, the x axis has no numeric scale to set up, so its
  // parameters get no node. An axis without a chart parameter does not count as such and keeps the
  // node.
  const bool categoryXAxis = parameter != nullptr && parameter->IsXYChartXAxis() && parameter->RecordsBuildXCategories();
  if (!categoryXAxis) TreeViewUI_AddChildClass(GetAxisParams());
}

TGClass_GDChartParameter* TGClass_GDChartAxis::GetChartParameter() const {
  return ChildAs<TGClass_GDChartParameter>(*this, ChartParameterIdent);
}

TGClass_ValueAxisParams* TGClass_GDChartAxis::GetAxisParams() const {
  return ChildAs<TGClass_ValueAxisParams>(*this, AxisParamsIdent);
}

const TVarnikClass& TGClass_GDChartAxis::GetFrameClass() const {
  // Tested first, so an axis in either Durov part gets the base frame even if an XY or stiff chart
  // also encloses it.
  if (Inside(*this, kGDChartDurovXYRightID) || Inside(*this, kGDChartDurovXYBottomID))
    return TG_Varnik::GetFrameClass();
  // Only the x axis of an XY chart has a frame of its own. Its y axis falls through to the tests
  // below and ends with the base frame unless a stiff chart encloses it.
  if (Inside(*this, kGDChartXYID) && !IsYAxis()) return TGFrame_XYChartXAxis::StaticVarnikClass();
  if (Inside(*this, kGDChartStiffID)) return TGFrame_StiffChartXAxis::StaticVarnikClass();
  return TG_Varnik::GetFrameClass();
}

// The Durov bottom part decides before the ident: each axis in it is a y axis, even ident 1.
// Elsewhere any ident but 1 is y, except in a stiff chart, which has none. Ident 2 is thus y in an
// XY chart and x in a stiff one. Names and frames both depend on this answer.
bool TGClass_GDChartAxis::IsYAxis() const {
  if (Inside(*this, kGDChartDurovXYBottomID)) return true;
  return Ident() != 1 && !Inside(*this, kGDChartStiffID);
}

// Offers the classes for their IDs and then describes their properties by number, name and type;
// it has to run before the registration, as part of ProvideAxisClasses.
void ProvideChartParamClasses() {
  ProvideVarnikClass(kGDChartParameterClassID, TGClass_GDChartParameter::StaticVarnikClass(), {.ImageIndex = 110});
  ProvideVarnikClass(kGDChartAxisClassID, TGClass_GDChartAxis::StaticVarnikClass());
  ProvideVarnikClass(kExtValueAxisRangeClassID, TGClass_ExtValueAxisRange::StaticVarnikClass(), {.ImageIndex = 309});
  ProvideVarnikClass(kChartParameterOptions_BoxplotClassID, TGClass_ChartParameterOptions_Boxplot::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_ExtValueAxisRange::StaticVarnikClass(),
                           {{1, "UseMinRange", "TG_PropertyBoolean"},
                            {2, "MinRange", "TG_PropertyReal"},
                            {3, "RangeData", "TG_PropertyBoolean"},
                            {4, "RangeDataSerie", "TG_PropertyInt16"},
                            {5, "UpperRangeDataType", "TG_PropertyByte"},
                            {6, "LowerRangeDataType", "TG_PropertyByte"},
                            {7, "UpperRangeMacro", "TG_PropertyString"},
                            {8, "LowerRangeMacro", "TG_PropertyString"}});
  // DataSeqSymbol's type is given by name only, matching its creation by class ID; no C++ type of
  // the symbol is needed here.
  RegisterVarnikAttributes(TGClass_ChartParameterOptions_Boxplot::StaticVarnikClass(),
                           {{1, "SignOutLine", "TGClass_SignOutLine"},
                            {2, "DataSeqSymbol", "TGClass_DataSeqSymbol"},
                            {3, "WhiskerWidth", "TG_PropertyInt32"}});
  // Each title appears twice, as plain text and as a localized list: 2 goes with 11, and 9 with
  // 12. Both halves must stay registered, since LocalizedTitle reads either one and
  // SetLocalizedTitle writes both.
  RegisterVarnikAttributes(TGClass_GDChartParameter::StaticVarnikClass(),
                           {{1, "Formula", "TG_PropertyString"},
                            {2, "Title", "TG_PropertyString"},
                            {3, "DrawLeftBottom", "TG_PropertyBoolean"},
                            {4, "DrawRightTop", "TG_PropertyBoolean"},
                            {5, "RecordsBuildXCategories", "TG_PropertyBoolean"},
                            {6, "CategoriesLabel", "TG_PropertyString"},
                            {7, "DistanceFormula", "TG_PropertyString"},
                            {8, "FontAngle", "TG_PropertyWord16"},
                            {9, "TitleStiffLeft", "TG_PropertyString"},
                            {10, "ChartParameterOptions_Boxplot", "TGClass_ChartParameterOptions_Boxplot"},
                            {11, "Title_LocalizeStrings", "TGClass_LocalizeStrings"},
                            {12, "TitleStiffLeft_LocalizeStrings", "TGClass_LocalizeStrings"}});
  RegisterVarnikAttributes(TGClass_GDChartAxis::StaticVarnikClass(),
                           {{1, "ChartParameter", "TGClass_GDChartParameter"},
                            {2, "AxisParams", "TGClass_ValueAxisParams"}});
}

}  // namespace varnik
