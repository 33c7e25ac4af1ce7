// The quick-view selector classes: items, defaults, names and the request values they take.
// The time interval's values and variables are in QuickViewTimeLineRange.cpp.
#include "drawings/quickview/QuickViewSelectorClasses.h"

#include <algorithm>

#include "core/model/ClassIds.h"
#include "core/util/MessageIds.h"
#include "drawings/quickview/QuickViewRequestValues.h"

#include "core/model/ClassIdTable.h"
#include "core/model/Property.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

// These are the upper bounds for values that arrive in a request. The first is the largest scale
// denominator that AssignPortalParams of the scale classes takes, and a larger one fails the
// request. The second is the largest count a byte item can hold, and a larger one is clamped to it
// without a failure.
constexpr std::int32_t kLargestRequestScale = 30000, kLargestStartRelative = 255;

// TTimeRange of the time axis.
constexpr std::uint8_t tiaxrt_minutes = 0, tiaxrt_hours = 1, tiaxrt_days = 2, tiaxrt_months = 3,
                       tiaxrt_years = 4;

// Maps the type number of a request to the stored time unit. The numbers 0 to 3 pick minutes,
// hours, days and months, and every other number falls to the default, so 4, 9 and -1 all give
// years. A wrong type number therefore never fails a request, while text that is no whole number
// has already failed in RequestInteger.
std::uint8_t StartRelativeTypeOfRequest(std::int32_t AValue) {
  switch (AValue) {
    case 0: return tiaxrt_minutes;
    case 1: return tiaxrt_hours;
    case 2: return tiaxrt_days;
    case 3: return tiaxrt_months;
    default: return tiaxrt_years;
  }
}

// The range part of the axis classes: UserRange, UserVon, UserBis (100) and Decimals (2) from
// AFirstIdent on.
void InitAxisRangeItems(TG_Varnik& ASelector, std::int32_t AFirstIdent) {
  // The four items are numbered in a row, so a class using this must declare its UserRange,
  // UserVon, UserBis and Decimals identifiers in this order without a gap.
  // TGClass_QVC_AxisParamBase passes 2 and gets items 2 to 5, between its formula (1) and its
  // title (6); TGClass_QVC_AxisRangeBase passes 1 and gets items 1 to 4.
  ASelector.InitProperty<TG_PropertyByte>(AFirstIdent);
  ASelector.InitProperty<TG_PropertyReal>(AFirstIdent + 1);
  // A default is written only when InitProperty returns true, the pattern that all InitProperties
  // methods here follow for items with a default of their own.
  if (ASelector.InitProperty<TG_PropertyReal>(AFirstIdent + 2)) ASelector.SetPVReal(AFirstIdent + 2, 100);
  if (ASelector.InitProperty<TG_PropertyByte>(AFirstIdent + 3)) ASelector.SetPVByte(AFirstIdent + 3, 2);
}

// Both parts are resource texts looked up at the time of the call, so the description is not
// stored anywhere and follows what GetResourceText returns then.
std::string DescriptionWithType(std::uint16_t AMessage, std::uint16_t ATypeMessage) {
  return GetResourceText(AMessage) + " (" + GetResourceText(ATypeMessage) + ")";
}

}  // namespace

// These two differ only in the type word. They serve the GetPortalParameterInfo methods, which
// tell a caller what kind of value each position of the request line takes.
std::string NumericDescription(std::uint16_t AMessage) { return DescriptionWithType(AMessage, kMsgNumeric); }
std::string AlphanumericDescription(std::uint16_t AMessage) { return DescriptionWithType(AMessage, kMsgAlphanumeric); }

// ACount is a minimum: with ACount 2 a line of one value throws, and a line of three passes with
// the third left to the caller. Call it before indexing the list, as TGClass_QVC_Coordinates does.
// The message carries the selector's display name, the number needed and the number received.
void RequireRequestValues(const TGClass_QVC_Elementar& ASelector, const TStringList& AList, std::int32_t ACount) {
  if (AList.Count() < ACount)
    throw EVarnikError::CreateResFmt(kMsgTooFewValues, EC_WebRequestError,
                                     {ASelector.GetUserClassName(), ACount, AList.Count()});
}

// The value is echoed in the failure message as it was received, so the sender can see which one
// was refused.
std::int32_t RequestInteger(const TGClass_QVC_Elementar& ASelector, const std::string& AValue) {
  if (!IsIntegerText(AValue))
    throw EVarnikError::CreateResFmt(kMsgNotAnInteger, EC_WebRequestError, {ASelector.GetUserClassName(), AValue});
  // The check above has to come first. This conversion reports no failure of its own, so a text
  // that is no number could not be told from a real 0 here.
  return TextToIntOrZero(AValue);
}

// ---- 448 ----

VARNIK_CLASS_DEFINE(TGClass_QVC_TimeLineStartRelative, TGClass_QVC_Elementar, "TGClass_QVC_TimeLineStartRelative")

void TGClass_QVC_TimeLineStartRelative::InitProperties() {
  // Without a request the chart shows the last 10 years: the unit defaults to years here and the
  // count to 10 on the next line. Both are byte items, which is why the count from a request has
  // to fit into a byte.
  if (InitProperty<TG_PropertyByte>(StartRelativeTypeIdent)) SetPVByte(StartRelativeTypeIdent, tiaxrt_years);
  if (InitProperty<TG_PropertyByte>(StartRelativeIdent)) SetPVByte(StartRelativeIdent, 10);
  InitProperty<TG_PropertyString>(FrameHTMLIdent);
}

// The display name is the portal name with three dots added; GetPortalName returns the same
// message text without them.
std::string TGClass_QVC_TimeLineStartRelative::GetUserClassName() const {
  return GetResourceText(kMsgTimeLineLast) + "...";
}

// The count first, then the type: the order the server's templates were written for.
std::int32_t TGClass_QVC_TimeLineStartRelative::GetPortalParameterInfo(TStringList* AList) {
  // A caller that only wants the number of values passes null. With a list, the descriptions are
  // appended and whatever it already holds stays. The return value is 2 either way.
  if (AList != nullptr) {
    AList->Add(GetResourceText(kMsgValue));
    AList->Add(GetResourceText(kMsgStartType));
  }
  return 2;
}

std::string TGClass_QVC_TimeLineStartRelative::GetPortalName() const { return GetResourceText(kMsgTimeLineLast); }

// Takes exactly two values, the count and then the type, so "6" and "3" mean the last 6 months. A
// line with any other number of values changes nothing and raises no failure.
void TGClass_QVC_TimeLineStartRelative::AssignPortalParams(const TStringList& AList) {
  if (AList.Count() != 2) return;
  // Both values are converted before either item is set, so a bad type cannot leave a new count
  // paired with the old unit. A negative count such as -5 passes the conversion and is clamped to
  // 0 below.
  const std::int32_t count = RequestInteger(*this, AList[0]);
  const std::int32_t type = RequestInteger(*this, AList[1]);
  // The count is a byte item, as is the chart range's: keeping the low 8 bits showed a request
  // for 300 months as 44, so a count beyond the byte is clamped.
  SetPVByte(StartRelativeIdent, static_cast<std::uint8_t>(std::clamp(count, 0, kLargestStartRelative)));
  SetPVByte(StartRelativeTypeIdent, StartRelativeTypeOfRequest(type));
}

// ---- Axis formulas ----

VARNIK_CLASS_DEFINE(TGClass_QVC_AxisParamBase, TGClass_QVC_Elementar, "TGClass_QVC_AxisParamBase")

void TGClass_QVC_AxisParamBase::InitProperties() {
  // The formula is item 1 and the title item 6; the range items 2 to 5 are created between them by
  // the shared helper.
  InitProperty<TG_PropertyString>(FormulaIdent);
  InitAxisRangeItems(*this, UserRangeIdent);
  InitProperty<TG_PropertyString>(AxisLabelIdent);
}

// The flag is run-time state and no item, so it starts as false here: a formula counts as coming
// from a request only after AssignRequestFormula has run.
void TGClass_QVC_AxisParamBase::InitRuntime() {
  TGClass_QVC_Elementar::InitRuntime();
  FFormulaFromRequest = false;
}

// The flag must travel with a copy. Otherwise a copied selector would carry the request's formula
// with the flag off, and CheckFormulaOffered would let it pass unchecked. A source that is not an
// axis formula selector leaves the flag as it was.
void TGClass_QVC_AxisParamBase::AssignRuntime(const TG_Varnik& source) {
  TGClass_QVC_Elementar::AssignRuntime(source);
  if (const auto* axis = dynamic_cast<const TGClass_QVC_AxisParamBase*>(&source))
    FFormulaFromRequest = axis->FFormulaFromRequest;
}

// An empty line leaves both the formula and the flag alone, and values after the first are
// ignored.
void TGClass_QVC_AxisParamBase::AssignRequestFormula(const TStringList& AList) {
  if (AList.Count() < 1) return;
  // The item is written directly and not through SetFormula, because SetFormula turns the flag
  // off. The formula is not checked at this point, since the offered list is known only to the
  // chart that later calls CheckFormulaOffered.
  SetPVString(FormulaIdent, AList[0]);
  FFormulaFromRequest = true;
}

// A formula set through SetFormula passes at once, whatever the list holds. One from a request
// must equal an offered entry exactly: if "A" and "B" are offered, "B" returns normally while "b"
// or "A+B" throws. An empty list refuses every request formula, the empty one included.
void TGClass_QVC_AxisParamBase::CheckFormulaOffered(const TStringList& AOffered) const {
  if (!FFormulaFromRequest) return;
  const std::string formula = Formula();
  for (std::int32_t i = 0; i < AOffered.Count(); ++i)
    if (AOffered[i] == formula) return;
  throw EVarnikError::CreateResFmt(kMsgFormulaNotOffered, EC_WebRequestError, {GetUserClassName(), formula});
}

// Items, run-time flag and formula check come from the base class. This class and the right-axis
// one add the portal side: a name, one alphanumeric value, and AssignPortalParams handing the line
// to AssignRequestFormula.
VARNIK_CLASS_DEFINE(TGClass_QVC_TimeLineLeftAxisParam, TGClass_QVC_AxisParamBase, "TGClass_QVC_TimeLineLeftAxisParam")
std::string TGClass_QVC_TimeLineLeftAxisParam::GetUserClassName() const { return GetResourceText(kMsgLeftAxisParam); }
std::int32_t TGClass_QVC_TimeLineLeftAxisParam::GetPortalParameterInfo(TStringList* AList) {
  if (AList != nullptr) AList->Add(AlphanumericDescription(kMsgLeftAxisParam));
  return 1;
}

VARNIK_CLASS_DEFINE(TGClass_QVC_TimeLineRightAxisParam, TGClass_QVC_AxisParamBase,
                    "TGClass_QVC_TimeLineRightAxisParam")
std::string TGClass_QVC_TimeLineRightAxisParam::GetUserClassName() const { return GetResourceText(kMsgRightAxisParam); }
// Announces one value, matching AssignRequestFormula, which reads only the first. As in the
// left-axis class, a null list just asks for the number.
std::int32_t TGClass_QVC_TimeLineRightAxisParam::GetPortalParameterInfo(TStringList* AList) {
  if (AList != nullptr) AList->Add(AlphanumericDescription(kMsgRightAxisParam));
  return 1;
}

// The X and Y classes override only the display name. Neither passes a request line to
// AssignRequestFormula, so their formulas normally arrive through SetFormula and
// CheckFormulaOffered has nothing to refuse.
VARNIK_CLASS_DEFINE(TGClass_QVC_XAxisParam, TGClass_QVC_AxisParamBase, "TGClass_QVC_XAxisParam")
std::string TGClass_QVC_XAxisParam::GetUserClassName() const { return GetResourceText(kMsgXAxisParam); }
VARNIK_CLASS_DEFINE(TGClass_QVC_YAxisParam, TGClass_QVC_AxisParamBase, "TGClass_QVC_YAxisParam")
std::string TGClass_QVC_YAxisParam::GetUserClassName() const { return GetResourceText(kMsgYAxisParam); }

// ---- Axis ranges and scales ----

VARNIK_CLASS_DEFINE(TGClass_QVC_AxisRangeBase, TGClass_QVC_Elementar, "TGClass_QVC_AxisRangeBase")

void TGClass_QVC_AxisRangeBase::InitProperties() { InitAxisRangeItems(*this, UserRangeIdent); }

// The X and Y range classes share the base's four items and differ in class ID and display name.
// GetFrameCaption of the base returns that name, so a changed GetUserClassName changes the caption
// too.
VARNIK_CLASS_DEFINE(TGClass_QVC_XAxisRange, TGClass_QVC_AxisRangeBase, "TGClass_QVC_XAxisRange")
std::string TGClass_QVC_XAxisRange::GetUserClassName() const { return GetResourceText(kMsgXAxisRange); }
VARNIK_CLASS_DEFINE(TGClass_QVC_YAxisRange, TGClass_QVC_AxisRangeBase, "TGClass_QVC_YAxisRange")
std::string TGClass_QVC_YAxisRange::GetUserClassName() const { return GetResourceText(kMsgYAxisRange); }

// The common base of the X, Y, left and right axis scales. It owns the item layout, so renumbering
// an item here changes all four derived classes.
VARNIK_CLASS_DEFINE(TGClass_QVC_AxisScale, TGClass_QVC_Elementar, "TGClass_QVC_AxisScale")

void TGClass_QVC_AxisScale::InitProperties() {
  // No item of this class gets a default here. The three tick items are bytes, while the step is a
  // real number and can hold a fraction.
  InitProperty<TG_PropertyByte>(MainTickIdent);
  InitProperty<TG_PropertyByte>(HelpTickIdent);
  InitProperty<TG_PropertyByte>(UseMainTickIdent);
  InitProperty<TG_PropertyReal>(StepIdent);
}

VARNIK_CLASS_DEFINE(TGClass_QVC_XAxisScale, TGClass_QVC_AxisScale, "TGClass_QVC_XAxisScale")
std::string TGClass_QVC_XAxisScale::GetUserClassName() const { return GetResourceText(kMsgXAxisScale); }
VARNIK_CLASS_DEFINE(TGClass_QVC_YAxisScale, TGClass_QVC_AxisScale, "TGClass_QVC_YAxisScale")
std::string TGClass_QVC_YAxisScale::GetUserClassName() const { return GetResourceText(kMsgYAxisScale); }
VARNIK_CLASS_DEFINE(TGClass_QVC_TimeLineYAxisScaleLeft, TGClass_QVC_AxisScale, "TGClass_QVC_TimeLineYAxisScaleLeft")
std::string TGClass_QVC_TimeLineYAxisScaleLeft::GetUserClassName() const {
  return GetResourceText(kMsgLeftYAxisRange);
}
VARNIK_CLASS_DEFINE(TGClass_QVC_TimeLineYAxisScaleRight, TGClass_QVC_AxisScale,
                    "TGClass_QVC_TimeLineYAxisScaleRight")
std::string TGClass_QVC_TimeLineYAxisScaleRight::GetUserClassName() const {
  return GetResourceText(kMsgRightYAxisRange);
}

// Derives from TGClass_QVC_Elementar and not from TGClass_QVC_AxisScale. Its two tick items have
// the same numbers, 1 and 2, but it has no items 3 and 4, so code written for the axis scales
// cannot treat it as one of them.
VARNIK_CLASS_DEFINE(TGClass_QVC_TimeLineTimeAxisScale, TGClass_QVC_Elementar, "TGClass_QVC_TimeLineTimeAxisScale")

void TGClass_QVC_TimeLineTimeAxisScale::InitProperties() {
  InitProperty<TG_PropertyByte>(MainTickIdent);
  InitProperty<TG_PropertyByte>(HelpTickIdent);
}

std::string TGClass_QVC_TimeLineTimeAxisScale::GetUserClassName() const { return GetResourceText(kMsgTimeAxisScale); }

// ---- 499 ----

VARNIK_CLASS_DEFINE(TGClass_QVC_TextSelElement, TGClass_QVC_Elementar, "TGClass_QVC_TextSelElement")

void TGClass_QVC_TextSelElement::InitProperties() {
  // These items hold the element's name, its text and the RTF mark. The reference to the element
  // itself is no item; InitRuntime creates it.
  InitProperty<TG_PropertyString>(ElementNameIdent);
  InitProperty<TG_PropertyString>(TextIdent);
  InitProperty<TG_PropertyByte>(AsRTFIdent);
}

void TGClass_QVC_TextSelElement::InitRuntime() {
  TGClass_QVC_Elementar::InitRuntime();
  // The reference object is created once, and a repeated call keeps the existing one with what it
  // refers to. The selector owns it. ReferencedElement and QVC_ElementReference dereference it
  // without a test, so InitRuntime must have run before either is used.
  if (!FElementReference) FElementReference = CreateRoot<TGClass_QVC_ElementReference>();
}

// Copies the content of the source's reference into this selector's own reference object, so each
// selector keeps its own object. Both must have been through InitRuntime first, since both
// pointers are dereferenced. A source of another class leaves the reference unchanged.
void TGClass_QVC_TextSelElement::AssignRuntime(const TG_Varnik& source) {
  TGClass_QVC_Elementar::AssignRuntime(source);
  if (const auto* selector = dynamic_cast<const TGClass_QVC_TextSelElement*>(&source))
    FElementReference->AssignRuntime(*selector->FElementReference);
}

std::string TGClass_QVC_TextSelElement::GetUserClassName() const { return GetResourceText(kMsgTextContent); }

// Hands out a plain pointer, so the caller gets no ownership from this call.
TGClass_GraphicElementar* TGClass_QVC_TextSelElement::ReferencedElement() const {
  return FElementReference->ElementarReference;
}

// Text and format mark are written together because the mark says how the text is to be read.
// Setting TextIdent alone would leave the mark of the previous text in place.
void TGClass_QVC_TextSelElement::SetSelectorText(std::string_view AText, bool AAsRTF) {
  SetPVString(TextIdent, AText);
  SetPVBoolean(AsRTFIdent, AAsRTF);
}

// ---- 491, 492, 500 ----

VARNIK_CLASS_DEFINE(TGClass_QVC_PrintPageStartNumber, TGClass_QVC_Elementar, "TGClass_QVC_PrintPageStartNumber")

void TGClass_QVC_PrintPageStartNumber::InitProperties() {
  // Numbering starts at 1 by default. The item is 16 bits wide, so the largest start number it can
  // hold is 65535.
  if (InitProperty<TG_PropertyWord16>(StartNumberIdent)) SetPVWord16(StartNumberIdent, 1);
}

std::string TGClass_QVC_PrintPageStartNumber::GetUserClassName() const {
  return GetResourceText(kMsgPagePrintNumber);
}

VARNIK_CLASS_DEFINE(TGClass_QVC_DataSeqRangeSelElement, TGClass_QVC_Elementar, "TGClass_QVC_DataSeqRangeSelElement")

void TGClass_QVC_DataSeqRangeSelElement::InitProperties() {
  InitProperty<TG_PropertyString>(ElementNameIdent);
  // The lower end is created without a default of its own, while the upper end gets 100 on the
  // next line.
  InitProperty<TG_PropertyReal>(UserFromIdent);
  if (InitProperty<TG_PropertyReal>(UserToIdent)) SetPVReal(UserToIdent, 100);
  InitProperty<TG_PropertyString>(FrameHTMLIdent);
}

void TGClass_QVC_DataSeqRangeSelElement::InitRuntime() {
  TGClass_QVC_Elementar::InitRuntime();
  // Works as in TGClass_QVC_TextSelElement: the owned reference is created on the first call and
  // kept on later ones, and QVC_ElementReference relies on it being there.
  if (!FElementReference) FElementReference = CreateRoot<TGClass_QVC_ElementReference>();
}

// Only the reference is handled here, because the name, range and HTML fragment are items and no
// run-time fields. As with the text selector, both sides need InitRuntime first.
void TGClass_QVC_DataSeqRangeSelElement::AssignRuntime(const TG_Varnik& source) {
  TGClass_QVC_Elementar::AssignRuntime(source);
  if (const auto* selector = dynamic_cast<const TGClass_QVC_DataSeqRangeSelElement*>(&source))
    FElementReference->AssignRuntime(*selector->FElementReference);
}

// Joins two message texts with " - " between them.
std::string TGClass_QVC_DataSeqRangeSelElement::GetUserClassName() const {
  return GetResourceText(kMsgDataSequence) + " - " + GetResourceText(kMsgInterval);
}

VARNIK_CLASS_DEFINE(TGClass_QVC_SelectionSelElement, TGClass_QVC_Elementar, "TGClass_QVC_SelectionSelElement")

void TGClass_QVC_SelectionSelElement::InitProperties() {
  InitProperty<TG_PropertyString>(SelectorNameIdent);
  InitProperty<TG_PropertyString>(ParamIdent);
  InitProperty<TG_PropertyString>(FrameHTMLIdent);
}

void TGClass_QVC_SelectionSelElement::InitRuntime() {
  TGClass_QVC_Elementar::InitRuntime();
  // Starts without a data selector until the graphic sets one, so code using the pointer has to
  // expect null. It is a plain pointer that this class does not delete, and the class has no
  // AssignRuntime of its own to hand it to a copy.
  SelectorInstance = nullptr;
}

std::string TGClass_QVC_SelectionSelElement::GetUserClassName() const {
  return GetResourceText(kMsgSelectionParameter);
}

// ---- 447, 467 ----

void TGClass_QVC_ScaleBase::InitProperties() {
  // The default scale is 1:100. The item is 32 bits wide and SetScale checks nothing; the limit of
  // 30,000 is enforced only for request values in AssignPortalParams.
  if (InitProperty<TG_PropertyWord32>(ScaleIdent)) SetScale(100);
  InitProperty<TG_PropertyString>(FrameHTMLIdent);
}

// GetUserClassName is virtual, so the one value is described by the derived class's own name,
// vertical or horizontal scale. GetPortalName returns the same text.
std::int32_t TGClass_QVC_ScaleBase::GetPortalParameterInfo(TStringList* AList) {
  if (AList != nullptr) AList->Add(GetUserClassName());
  return 1;
}

// Every depth and width divides by the scale, and the well keeps it in 16 bits: a request
// scale stays within what a frame's scale field accepts.
void TGClass_QVC_ScaleBase::AssignPortalParams(const TStringList& AList) {
  // An empty line leaves the scale unchanged and is no failure; values after the first are
  // ignored.
  if (AList.Count() < 1) return;
  const std::string& value = AList[0];
  const std::int32_t scale = RequestInteger(*this, value);
  // Both ends are allowed: 1 and 30000 are taken, 0, -5 and 30001 throw. The test runs on the
  // signed number, before the cast below, which would turn -5 into a huge scale. The message
  // quotes the text as received, together with the upper limit.
  if (scale < 1 || scale > kLargestRequestScale)
    throw EVarnikError::CreateResFmt(kMsgScaleOutOfRange, EC_WebRequestError,
                                     {GetUserClassName(), value, kLargestRequestScale});
  SetScale(static_cast<std::uint32_t>(scale));
}

// The macro names TGClass_QVC_Elementar as the parent although the C++ base is
// TGClass_QVC_ScaleBase. That base has no VARNIK_CLASS_DECLARE, so it is no class of the Varnik
// class system and the next declared ancestor is given. The horizontal class does the same.
VARNIK_CLASS_DEFINE(TGClass_QVC_ScaleParamsVerScale, TGClass_QVC_Elementar, "TGClass_QVC_ScaleParamsVerScale")
std::string TGClass_QVC_ScaleParamsVerScale::GetUserClassName() const { return GetResourceText(kMsgVerticalScale); }
VARNIK_CLASS_DEFINE(TGClass_QVC_ScaleParamsHorScale, TGClass_QVC_Elementar, "TGClass_QVC_ScaleParamsHorScale")
std::string TGClass_QVC_ScaleParamsHorScale::GetUserClassName() const {
  return GetResourceText(kMsgHorizontalScale);
}

// ---- 913, 450, 1070, 1076, 1080, 1054, 1368 ----

VARNIK_CLASS_DEFINE(TGClass_QVC_MFrameStartElevation, TGClass_QVC_Elementar, "TGClass_QVC_MFrameStartElevation")
void TGClass_QVC_MFrameStartElevation::InitProperties() { InitProperty<TG_PropertyReal>(StartElevationIdent); }
std::string TGClass_QVC_MFrameStartElevation::GetUserClassName() const {
  return GetResourceText(kMsgAlignToElevation);
}

VARNIK_CLASS_DEFINE(TGClass_QVC_ListComparison, TGClass_QVC_Elementar, "TGClass_QVC_ListComparison")

void TGClass_QVC_ListComparison::InitProperties() {
  InitProperty<TG_PropertyString>(ListGroupIdent);
  InitProperty<TG_PropertyString>(ListnameIdent);
}

void TGClass_QVC_ListComparison::InitRuntime() {
  TGClass_QVC_Elementar::InitRuntime();
  // The base text is run-time only, so an old one is dropped here and the field stays empty until
  // it is taken again.
  BaseText.clear();
}

std::string TGClass_QVC_ListComparison::GetUserClassName() const { return GetResourceText(kMsgListComparison); }

VARNIK_CLASS_DEFINE(TGClass_QVC_MesProgram, TGClass_QVC_Elementar, "TGClass_QVC_MesProgram")

void TGClass_QVC_MesProgram::InitProperties() {
  InitProperty<TG_PropertyString>(DatTypeIdent);
  InitProperty<TG_PropertyString>(MesProgramIdent);
}

void TGClass_QVC_MesProgram::InitRuntime() {
  TGClass_QVC_Elementar::InitRuntime();
  // Back to the initial value, so a setting taken from one report does not outlast a new
  // initialisation.
  WithDatTypeSelect = true;
}

std::string TGClass_QVC_MesProgram::GetUserClassName() const { return GetResourceText(kMsgMeasurementProgram); }

VARNIK_CLASS_DEFINE(TGClass_QVC_SiteplanScale, TGClass_QVC_Elementar, "TGClass_QVC_SiteplanScale")

void TGClass_QVC_SiteplanScale::InitProperties() {
  // The map scale is a real item with default 25000, unlike the 32-bit whole number of
  // TGClass_QVC_ScaleBase. The limit of 30,000 there does not apply here.
  if (InitProperty<TG_PropertyReal>(MapScaleIdent)) SetPVReal(MapScaleIdent, 25000);
  InitProperty<TG_PropertyReal>(MinXIdent);
  InitProperty<TG_PropertyReal>(MinYIdent);
}

void TGClass_QVC_SiteplanScale::InitRuntime() {
  TGClass_QVC_Elementar::InitRuntime();
  StartStep = 0;
}

std::string TGClass_QVC_SiteplanScale::GetUserClassName() const { return GetResourceText(kMsgScale); }

// Sets the scale, the start point and the step width in one call, so they stay matched to each
// other. The first three are items; StartStep is a plain field that InitRuntime sets back to 0.
void TGClass_QVC_SiteplanScale::SetParams(double AMapScale, double AMinX, double AMinY, double AStartStep) {
  SetPVReal(MapScaleIdent, AMapScale);
  SetPVReal(MinXIdent, AMinX);
  SetPVReal(MinYIdent, AMinY);
  StartStep = AStartStep;
}

VARNIK_CLASS_DEFINE(TGClass_QVC_Coordinates, TGClass_QVC_Elementar, "TGClass_QVC_Coordinates")

void TGClass_QVC_Coordinates::InitProperties() {
  InitProperty<TG_PropertyReal>(XIdent);
  InitProperty<TG_PropertyReal>(YIdent);
}

std::string TGClass_QVC_Coordinates::GetUserClassName() const { return GetResourceText(kMsgCoordinates); }

// The order announced here, X and then Y, is the order in which AssignPortalParams reads the line.
std::int32_t TGClass_QVC_Coordinates::GetPortalParameterInfo(TStringList* AList) {
  if (AList != nullptr) {
    AList->Add(NumericDescription(kMsgXCoordinate));
    AList->Add(NumericDescription(kMsgYCoordinate));
  }
  return 2;
}

// A coordinate that is no number stays as it was.
void TGClass_QVC_Coordinates::AssignPortalParams(const TStringList& AList) {
  // Fewer than two values throw here, before either coordinate is touched. The check is also
  // needed for the loop, which reads the entries 0 and 1.
  RequireRequestValues(*this, AList, 2);
  // Item numbers start at 1 and list entries at 0, hence ident - 1: XIdent reads entry 0 and
  // YIdent entry 1. Each value stands alone, so the line "abc", "5.5" keeps the old X and sets Y
  // to 5.5. The identifiers must stay 1 and 2 for this to hold.
  for (const std::int32_t ident : {XIdent, YIdent}) {
    bool isNumber = false;
    const double value = TextToFloatNaNOk(AList[ident - 1], isNumber);
    if (isNumber) SetPVReal(ident, value);
  }
}

// Adds nothing but its display name; everything else is inherited from TGClass_QVC_Elementar.
VARNIK_CLASS_DEFINE(TGClass_QVC_Layers, TGClass_QVC_Elementar, "TGClass_QVC_Layers")
std::string TGClass_QVC_Layers::GetUserClassName() const { return GetResourceText(kMsgDrawingLayer); }

// The angle is a 16-bit item without a sign, so neither a negative angle nor a fraction of a
// degree can be stored in it.
VARNIK_CLASS_DEFINE(TGClass_QVC_MapRotation, TGClass_QVC_Elementar, "TGClass_QVC_MapRotation")
void TGClass_QVC_MapRotation::InitProperties() { InitProperty<TG_PropertyWord16>(AngleIdent); }
std::string TGClass_QVC_MapRotation::GetUserClassName() const { return GetResourceText(kMsgMapRotation); }

// ---- Registration ----

void ProvideQuickViewSelectorClasses() {
  // Each line ties a stored class ID to its class. A new selector class of this family needs its
  // line here as well as its VARNIK_CLASS_DEFINE, and the ID must match the class it is paired
  // with, since the compiler does not check that.
  ProvideVarnikClass(kQVC_TimeLineStartRelativeClassID, TGClass_QVC_TimeLineStartRelative::StaticVarnikClass());
  ProvideVarnikClass(kQVC_TimeLineAxisRangeClassID, TGClass_QVC_TimeLineAxisRange::StaticVarnikClass());
  // The common bases for axis formulas, ranges and scales have class IDs of their own and are
  // registered like the classes derived from them.
  ProvideVarnikClass(kQVC_AxisParamBaseClassID, TGClass_QVC_AxisParamBase::StaticVarnikClass());
  ProvideVarnikClass(kQVC_TimeLineLeftAxisParamClassID, TGClass_QVC_TimeLineLeftAxisParam::StaticVarnikClass());
  ProvideVarnikClass(kQVC_TimeLineRightAxisParamClassID, TGClass_QVC_TimeLineRightAxisParam::StaticVarnikClass());
  ProvideVarnikClass(kQVC_XAxisParamClassID, TGClass_QVC_XAxisParam::StaticVarnikClass());
  ProvideVarnikClass(kQVC_YAxisParamClassID, TGClass_QVC_YAxisParam::StaticVarnikClass());
  ProvideVarnikClass(kQVC_AxisRangeBaseClassID, TGClass_QVC_AxisRangeBase::StaticVarnikClass());
  ProvideVarnikClass(kQVC_XAxisRangeClassID, TGClass_QVC_XAxisRange::StaticVarnikClass());
  ProvideVarnikClass(kQVC_YAxisRangeClassID, TGClass_QVC_YAxisRange::StaticVarnikClass());
  ProvideVarnikClass(kQVC_AxisScaleClassID, TGClass_QVC_AxisScale::StaticVarnikClass());
  ProvideVarnikClass(kQVC_XAxisScaleClassID, TGClass_QVC_XAxisScale::StaticVarnikClass());
  ProvideVarnikClass(kQVC_YAxisScaleClassID, TGClass_QVC_YAxisScale::StaticVarnikClass());
  ProvideVarnikClass(kQVC_TimeLineYAxisScaleLeftClassID, TGClass_QVC_TimeLineYAxisScaleLeft::StaticVarnikClass());
  ProvideVarnikClass(kQVC_TimeLineYAxisScaleRightClassID, TGClass_QVC_TimeLineYAxisScaleRight::StaticVarnikClass());
  ProvideVarnikClass(kQVC_TimeLineTimeAxisScaleClassID, TGClass_QVC_TimeLineTimeAxisScale::StaticVarnikClass());
  ProvideVarnikClass(kQVC_TextSelElementClassID, TGClass_QVC_TextSelElement::StaticVarnikClass());
  ProvideVarnikClass(kQVC_PrintPageStartNumberClassID, TGClass_QVC_PrintPageStartNumber::StaticVarnikClass());
  ProvideVarnikClass(kQVC_DataSeqRangeSelElementClassID, TGClass_QVC_DataSeqRangeSelElement::StaticVarnikClass());
  ProvideVarnikClass(kQVC_SelectionSelElementClassID, TGClass_QVC_SelectionSelElement::StaticVarnikClass());
  // Only the two concrete scale classes are listed. Their common base TGClass_QVC_ScaleBase has no
  // class ID or class declaration and cannot be registered.
  ProvideVarnikClass(kQVC_ScaleParamsVerScaleClassID, TGClass_QVC_ScaleParamsVerScale::StaticVarnikClass());
  ProvideVarnikClass(kQVC_ScaleParamsHorScaleClassID, TGClass_QVC_ScaleParamsHorScale::StaticVarnikClass());
  ProvideVarnikClass(kQVC_MFrameStartElevationClassID, TGClass_QVC_MFrameStartElevation::StaticVarnikClass());
  ProvideVarnikClass(kQVC_ListComparisonClassID, TGClass_QVC_ListComparison::StaticVarnikClass());
  ProvideVarnikClass(kQVC_MesProgramClassID, TGClass_QVC_MesProgram::StaticVarnikClass());
  ProvideVarnikClass(kQVC_SiteplanScaleClassID, TGClass_QVC_SiteplanScale::StaticVarnikClass());
  ProvideVarnikClass(kQVC_CoordinatesClassID, TGClass_QVC_Coordinates::StaticVarnikClass());
  ProvideVarnikClass(kQVC_LayersClassID, TGClass_QVC_Layers::StaticVarnikClass());
  ProvideVarnikClass(kQVC_MapRotationClassID, TGClass_QVC_MapRotation::StaticVarnikClass());
}

}  // namespace varnik
