// The quick-view selector classes: one kind of changeable setting each, with the request values
// it takes and its HTML fragment. What applying one changes lives with the element that handles
// it; the frames (447) and the well column (467) answer by class ID and item number.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/ClassIds.h"
#include "drawings/quickview/QuickViewSelectors.h"
#include "graphics/elements/QuickViewSelectorViews.h"

namespace varnik {

// The stored class IDs of the selector family.

// Registers every class of this file under its class ID.
void ProvideQuickViewSelectorClasses();

// The clock the time interval takes its defaults from; tests set their own. Returns the one
// it replaces; null restores the local time.
using TQuickViewClock = double (*)();
TQuickViewClock SetQuickViewClock(TQuickViewClock AClock);

// ---- Time-line charts ----

// Class ID 448: the time range shown, counted back from now.
class TGClass_QVC_TimeLineStartRelative : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { StartRelativeTypeIdent = 1, StartRelativeIdent, FrameHTMLIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  std::int32_t GetPortalParameterInfo(TStringList* AList) override;
  std::string GetPortalName() const override;
  void AssignPortalParams(const TStringList& AList) override;
  std::string GetPortalFrameHTML() const override { return GetPVString(FrameHTMLIdent); }
  void SetPortalFrameHTML(std::string_view AValue) override { SetPVString(FrameHTMLIdent, AValue); }

  std::uint8_t StartRelativeType() const { return GetPVByte(StartRelativeTypeIdent); }
  std::uint8_t StartRelative() const { return GetPVByte(StartRelativeIdent); }
};

// Class ID 476: the absolute time interval of a time-line chart, also offered to texts as the
// calculated variables "QS_TIMELINE_...".
class TGClass_QVC_TimeLineAxisRange : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { StartAbsoluteIdent = 1, EndAbsoluteIdent, FrameHTMLIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  void AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars& CalculatedLocTypeVars) override;
  std::int32_t GetPortalParameterInfo(TStringList* AList) override;
  std::string GetPortalName() const override { return "TimeLineAxisRange"; }
  void AssignPortalParams(const TStringList& AList) override;
  void GetPortalParams(TStringList& AList) override;
  std::string GetPortalFrameHTML() const override { return GetPVString(FrameHTMLIdent); }
  void SetPortalFrameHTML(std::string_view AValue) override { SetPVString(FrameHTMLIdent, AValue); }

  double StartAbsolute() const { return GetPVTDateTime(StartAbsoluteIdent); }
  void SetStartAbsolute(double value) { SetPVTDateTime(StartAbsoluteIdent, value); }
  double EndAbsolute() const { return GetPVTDateTime(EndAbsoluteIdent); }
  void SetEndAbsolute(double value) { SetPVTDateTime(EndAbsoluteIdent, value); }
};

// A request value of the time interval: a number is the date-time itself, any other text is
// read by the dotted form's character positions.
double TimeLineRangeValueToDateTime(std::string_view AValue);

// ---- Chart axes ----

// Class ID 542: an axis formula with its range, decimals and title.
class TGClass_QVC_AxisParamBase : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    FormulaIdent = 1, UserRangeIdent, UserVonIdent, UserBisIdent, DecimalsIdent, AxisLabelIdent
  };

  void InitProperties() override;
  void InitRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  virtual std::string GetFrameCaption() const { return GetUserClassName(); }

  std::string Formula() const { return GetPVString(FormulaIdent); }
  void SetFormula(std::string_view value) {
    SetPVString(FormulaIdent, value);
    FFormulaFromRequest = false;
  }
  // A formula set by a request: the charts apply it only when their axis offers it.
  bool FormulaFromRequest() const { return FFormulaFromRequest; }
  // For the chart applying the selector: raises (21988, naming the selector) when the formula
  // came with a request and is none of AOffered, the axis parameters its editor lists. A
  // request's text must not reach the formula evaluator, whose macros read other data and files.
  void CheckFormulaOffered(const TStringList& AOffered) const;

 protected:
  void AssignRequestFormula(const TStringList& AList);
  bool FFormulaFromRequest = false;
};

// Class IDs 482 and 489: the formulas of a time line's left and right axis.
class TGClass_QVC_TimeLineLeftAxisParam : public TGClass_QVC_AxisParamBase {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::int32_t GetPortalParameterInfo(TStringList* AList) override;
  std::string GetPortalName() const override { return "TimeLineLeftAxisParam"; }
  void AssignPortalParams(const TStringList& AList) override { AssignRequestFormula(AList); }
};

class TGClass_QVC_TimeLineRightAxisParam : public TGClass_QVC_AxisParamBase {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
  std::int32_t GetPortalParameterInfo(TStringList* AList) override;
  std::string GetPortalName() const override { return "TimeLineRightAxisParam"; }
  void AssignPortalParams(const TStringList& AList) override { AssignRequestFormula(AList); }
};

// Class IDs 479 and 480: the formulas of an XY chart's axes; no request values.
class TGClass_QVC_XAxisParam : public TGClass_QVC_AxisParamBase {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

class TGClass_QVC_YAxisParam : public TGClass_QVC_AxisParamBase {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

// Class ID 593: an axis range with its decimals.
class TGClass_QVC_AxisRangeBase : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UserRangeIdent = 1, UserVonIdent, UserBisIdent, DecimalsIdent };

  void InitProperties() override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  virtual std::string GetFrameCaption() const { return GetUserClassName(); }
};

class TGClass_QVC_XAxisRange : public TGClass_QVC_AxisRangeBase {  // 594
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

class TGClass_QVC_YAxisRange : public TGClass_QVC_AxisRangeBase {  // 595
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

// Class ID 1058: the ticks and step of an axis.
class TGClass_QVC_AxisScale : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MainTickIdent = 1, HelpTickIdent, UseMainTickIdent, StepIdent };

  void InitProperties() override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  virtual std::string GetFrameCaption() const { return GetUserClassName(); }
};

class TGClass_QVC_XAxisScale : public TGClass_QVC_AxisScale {  // 1059
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

class TGClass_QVC_YAxisScale : public TGClass_QVC_AxisScale {  // 1060
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

class TGClass_QVC_TimeLineYAxisScaleLeft : public TGClass_QVC_AxisScale {  // 1251
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

class TGClass_QVC_TimeLineYAxisScaleRight : public TGClass_QVC_AxisScale {  // 1252
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

// Class ID 1253: the two tick counts of a time axis.
class TGClass_QVC_TimeLineTimeAxisScale : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MainTickIdent = 1, HelpTickIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
};

// ---- Texts, data sequences, selections ----

// Class ID 499: the text of one text element, named by its run-time reference.
class TGClass_QVC_TextSelElement : public TGClass_QVC_Elementar, public IQVCTextSelector {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ElementNameIdent = 1, TextIdent, AsRTFIdent };

  void InitProperties() override;
  void InitRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  // ---- IQVCTextSelector ----
  TGClass_GraphicElementar* ReferencedElement() const override;
  std::string SelectorText() const override { return GetPVString(TextIdent); }
  void SetSelectorText(std::string_view AText, bool AAsRTF) override;

  // Run-time only: nothing sets it from ElementName.
  TGClass_QVC_ElementReference& QVC_ElementReference() const { return *FElementReference; }

 private:
  std::unique_ptr<TGClass_QVC_ElementReference> FElementReference;
};

// Class ID 491: the first number of printed pages.
class TGClass_QVC_PrintPageStartNumber : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { StartNumberIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }
};

// Class ID 492: the range of one data sequence's parameter axis; no request values.
class TGClass_QVC_DataSeqRangeSelElement : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ElementNameIdent = 1, UserFromIdent, UserToIdent, FrameHTMLIdent };

  void InitProperties() override;
  void InitRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 213; }
  std::string GetPortalFrameHTML() const override { return GetPVString(FrameHTMLIdent); }
  void SetPortalFrameHTML(std::string_view AValue) override { SetPVString(FrameHTMLIdent, AValue); }

  TGClass_QVC_ElementReference& QVC_ElementReference() const { return *FElementReference; }

 private:
  std::unique_ptr<TGClass_QVC_ElementReference> FElementReference;
};

// Class ID 500: the parameter of the data selectors of one name; no request values (the
// graphic hands it to its frames' elements itself).
class TGClass_QVC_SelectionSelElement : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SelectorNameIdent = 1, ParamIdent, FrameHTMLIdent };

  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  std::string GetPortalFrameHTML() const override { return GetPVString(FrameHTMLIdent); }
  void SetPortalFrameHTML(std::string_view AValue) override { SetPVString(FrameHTMLIdent, AValue); }

  // Run-time: the data selector named SelectorName, set by the graphic.
  TG_Varnik* SelectorInstance = nullptr;
};

// ---- Scales ----

// Classes 447 and 467: a scale denominator from 1 to 30,000.
class TGClass_QVC_ScaleBase : public TGClass_QVC_Elementar {
 public:
  enum : std::int32_t { ScaleIdent = 1, FrameHTMLIdent };

  void InitProperties() override;
  std::uint16_t GetClassChangeMsg() const override { return 206; }
  std::int32_t GetPortalParameterInfo(TStringList* AList) override;
  std::string GetPortalName() const override { return GetUserClassName(); }
  void AssignPortalParams(const TStringList& AList) override;
  std::string GetPortalFrameHTML() const override { return GetPVString(FrameHTMLIdent); }
  void SetPortalFrameHTML(std::string_view AValue) override { SetPVString(FrameHTMLIdent, AValue); }

  std::uint32_t Scale() const { return GetPVWord32(ScaleIdent); }
  void SetScale(std::uint32_t value) { SetPVWord32(ScaleIdent, value); }
};

class TGClass_QVC_ScaleParamsVerScale : public TGClass_QVC_ScaleBase {  // 447
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

class TGClass_QVC_ScaleParamsHorScale : public TGClass_QVC_ScaleBase {  // 467
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

// ---- Frames, reports, site plans, maps ----

// Class ID 913: the start elevation of a multi-object frame.
class TGClass_QVC_MFrameStartElevation : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { StartElevationIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
};

// Class ID 450: the list a list comparison compares.
class TGClass_QVC_ListComparison : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ListGroupIdent = 1, ListnameIdent };

  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  // Run-time: item 1 of the list comparison's base, taken when prepared.
  std::string BaseText;
};

// Class ID 1070: the measurement program of a report.
class TGClass_QVC_MesProgram : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DatTypeIdent = 1, MesProgramIdent };

  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  bool WithDatTypeSelect = true;  // run-time; preparing takes it from the report
};

// Class ID 1076: the map scale and start of a site plan.
class TGClass_QVC_SiteplanScale : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MapScaleIdent = 1, MinXIdent, MinYIdent };

  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 244; }

  void SetParams(double AMapScale, double AMinX, double AMinY, double AStartStep);
  double StartStep = 0;  // run-time: the plan's fit step width
};

// Class ID 1080: the search point of the geothermal special function.
class TGClass_QVC_Coordinates : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { XIdent = 1, YIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 321; }
  std::int32_t GetPortalParameterInfo(TStringList* AList) override;
  std::string GetPortalName() const override { return "Coordinates"; }
  void AssignPortalParams(const TStringList& AList) override;

  double X() const { return GetPVReal(XIdent); }
  double Y() const { return GetPVReal(YIdent); }
};

// Class ID 1054: the drawing layers marked for quick settings; no items.
class TGClass_QVC_Layers : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;
};

// Class ID 1368: the angle of a map's north arrow.
class TGClass_QVC_MapRotation : public TGClass_QVC_Elementar {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { AngleIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 203; }
};

}  // namespace varnik
