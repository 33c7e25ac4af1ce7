// The well-construction column element: its items, the pictures it prepares per object, its
// calculation (horizontal scale, base offsets, pages as master or follower, width), page ranges,
// macros, problems, names and positions. Its page is drawn in WellColumnDraw.cpp and its texts
// in WellColumnTexts.cpp.
#include "drawings/logs/WellColumn.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/logs/DrawWellElements.h"
#include "drawings/logs/LogColumnElement.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "drawings/logs/WellColumnParameters.h"
#include "drawings/logs/WellConstructionPictures.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/elements/ElementCalculation.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/styles/FontStyle.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

// Prepares a well drawing in two stages and then answers page and drawing requests from the
// result. CreateElementPictures fills FWellElements from the loaded object; CalcDraw reads that
// store, sets the base offsets, InnerRight and, for a master, the page count, and raises CalcOK.
// GetPageBeg and GetPageEnd return 0 until CalcOK is set, so pictures must come first, then the
// calculation, then page ranges and drawing. HorUCS turns well diameters into paper widths for the
// calculation and the drawing alike, while the frame's out scale does the same for depths. A
// follower takes its page limits from the master.
VARNIK_CLASS_DEFINE(TGClass_DrawWell, TGClass_GraphicElementar, "TGClass_DrawWell")

namespace {

constexpr std::int32_t kSelectorScaleIdent = 1;
constexpr std::uint16_t kSolDiametersTooWide = 1199;
constexpr std::uint16_t kSolLayerTooThick = 1188;
constexpr std::int32_t kBasicHelpID = 1328;
// Values of CalcError. GetProblemInfo explains the two on this line to the user; the codes on the
// next line add no text of their own there.
constexpr std::uint8_t kErrorNotPlaced = 2, kErrorDiameters = 6;
constexpr std::uint8_t kErrorMasterNotCalculated = 1, kErrorTooManyPages = kCalcErrorTooManyPages, kErrorNoMaster = 7;
// Its measured width stands for the depth labels when CalculateBasePX reserves room left of the
// well.
constexpr std::string_view kDepthTextSample = "888.00";
constexpr std::int32_t kDepthTextGap = 50, kPlainBasePX = 150, kUncalculatedInnerRight = 150;
constexpr std::int32_t kPageBottomMargin = 100, kMaxPages = kMaxCalculatedPages;
constexpr std::int32_t kMinElWide = 400, kDrawingMargin = 150, kTextsWide = 500;
constexpr std::int32_t kFaksEdgeWidth = 5;
// Without diameters a constant-width well is drawn as if 100 mm wide.
constexpr double kConstantWideMaxWell = 100;
// A horizontal scale of 0 draws at the width a scale below 1 gives.
constexpr double kZeroScaleWidth = 10;
constexpr std::int32_t kWellTableType = 4, kSavedWellTableType = 27;
// kMacroFirstString is the ID of casing string 1; the following strings take the IDs after it.
constexpr std::uint32_t kMacroHorScale = 4, kMacroBoreHolePercent = 5, kMacroBlFactor = 6, kMacroFirstString = 24;
constexpr TColorRef kColorNoObject = 0xFF0000, kColorNotCalculated = 255, kColorEmpty = 0xFF00FF;

bool IsHorScaleSelector(const TG_Varnik& Config) { return Config.GetVarnikClassRegGUID() == kQVC_ScaleParamsHorScaleClassID; }

bool HasCalcVar(const TLTO_CalculatedLocTypeVars& CalcVars, std::uint32_t AID) {
  return std::any_of(CalcVars.Items().begin(), CalcVars.Items().end(),
                     [AID](const TLTO_CalculatedLocTypeVar& item) { return item.ID == AID; });
}

// The first value set for an ID wins: a variable already in the list is left as it is, so what a
// caller put there earlier survives.
void AddCalcVar(TLTO_CalculatedLocTypeVars& CalcVars, std::uint32_t AID, std::string_view AValue) {
  if (!HasCalcVar(CalcVars, AID)) CalcVars.SetValue(AID, AValue);
}

std::int32_t RoundedInt(double x) { return RoundHalfEvenInt32(x); }

// A part of the settings tree; none without the tree.
template <class T>
T* WellPart(const TGClass_Well* AParams, T* (TGClass_Well::*APart)() const) {
  return AParams != nullptr ? (AParams->*APart)() : nullptr;
}

}  // namespace

TGClass_DrawWell::TGClass_DrawWell() = default;
TGClass_DrawWell::~TGClass_DrawWell() = default;

// ---- Persistent protocol and self-description ----

void TGClass_DrawWell::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kGraphicBasicClassID), BasicIdent);
  InitVarnikClass<TGClass_Well>(WellParamsIdent);
}

// The base class is set up first and, in FreeRuntime, torn down last, so the picture store lives
// inside the base's runtime.
void TGClass_DrawWell::InitRuntime() {
  TGClass_GraphicElementar::InitRuntime();
  FWellElements = std::make_unique<TSVO_DrawWellElements>();
  NNHoehe = 0;
}

void TGClass_DrawWell::FreeRuntime() {
  FWellElements.reset();
  TGClass_GraphicElementar::FreeRuntime();
}

void TGClass_DrawWell::AfterInitProperties() {
  TGClass_GraphicElementar::AfterInitProperties();
  // Marks the shared basic record as belonging to a well column; this needs the items to exist,
  // hence after the properties are initialised.
  if (TGClass_GraphicBasic* basic = BasicRecord()) basic->SetIdent(GLOT_DrawWell);
}

void TGClass_DrawWell::InitHelp() {
  TG_Varnik::InitHelp();
  if (TGClass_GraphicBasic* basic = GetBasic()) basic->FHelpClassID = kBasicHelpID;
}

std::string TGClass_DrawWell::GetUserClassName() const {
  return ColumnUserClassName(ElementName(), kMsgWellDesign, IsMaster);
}

std::string TGClass_DrawWell::GetObjName() const { return ColumnUserClassName({}, kMsgWellDesign, IsMaster); }

void TGClass_DrawWell::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

// The scale parameters come as an interface, so a cross-cast finds the object behind it; the
// result is null when there is no scale or it is no TG_Varnik.
TG_Varnik* TGClass_DrawWell::TreeViewUI_DefaultClass() { return dynamic_cast<TG_Varnik*>(INFO_GetScaleParams()); }

bool TGClass_DrawWell::BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t, TGClass_VarnikTree& Tree,
                                          std::string& InfoHint) {
  // The hint is set before the checks, so it is there even when the tree stays empty for want of
  // an object or a text column. The method returns true in either case.
  InfoHint = GetResourceText(kMsgListNeedsObject);
  const auto* text = dynamic_cast<const TGClass_WellTableText*>(PropVarnik);
  TGClass_VarnikObject* object = LoadedObject();
  if (text == nullptr || object == nullptr) return true;
  object->TRANSLATE_BuildParameters(object->TABLES_FindDataStructureDesc(text->TabType(), false), Tree, nullptr, true);
  return true;
}

void TGClass_DrawWell::LoadSgnSymTabs(std::string_view) {
  if (const TGClass_Well* params = WellParams()) params->LoadSgnSymTabs();
}

void TGClass_DrawWell::GetProblemInfo(TGL_ProblemInfo& ProblemInfo) {
  // Frame object problems are collected first and stay in ProblemInfo when the element itself has
  // nothing to add.
  GetProblemInfoFrameObjects(ProblemInfo);
  if (DATA_GetObject() == nullptr || CalcOK) return;
  // An object without well pictures is reported before the error code is looked at, because
  // CalcDraw leaves CalcError at 0 in that case.
  if (!HasPict()) {
    ProblemInfo.TheProblem = kMsgNoWellDesign;
    ProblemInfo.TheLoesung = 0;
  } else if (CalcError == kErrorNotPlaced) {
    ProblemInfo.TheProblem = kMsgThickestLayer;
    ProblemInfo.TheLoesung = kSolLayerTooThick;
  } else if (CalcError == kErrorDiameters) {
    ProblemInfo.TheProblem = kMsgDiametersTooWide;
    ProblemInfo.TheLoesung = kSolDiametersTooWide;
  }
}

void TGClass_DrawWell::GetRightInfo(TGClass_GraphicPage* ThePage, const TPoint32& MousePnt,
                                    TGL_RightInfo& RightInfo) {
  TGClass_GraphicElementar::GetRightInfo(ThePage, MousePnt, RightInfo);
  // The flag is raised only for a calculated element; otherwise the value from the base class
  // stands.
  if (CalcOK) RightInfo.RightIParam = 1;
}

// ---- Parameters ----

TGClass_Well* TGClass_DrawWell::WellParams() const { return ChildAs<TGClass_Well>(*this, WellParamsIdent); }

TGClass_WellHorScale* TGClass_DrawWell::HorScale() const { return WellPart(WellParams(), &TGClass_Well::WellHorScale); }

TGClass_WellSourceOptions* TGClass_DrawWell::SourceOptions() const {
  return WellPart(WellParams(), &TGClass_Well::WellSourceOptions);
}

TGClass_WellGraphicOptions* TGClass_DrawWell::GraphicOptions() const {
  return WellPart(WellParams(), &TGClass_Well::WellGraphicOptions);
}

TGClass_WellText* TGClass_DrawWell::WellText() const { return WellPart(WellParams(), &TGClass_Well::WellText); }

TGClass_WellTextOptions* TGClass_DrawWell::TextOptions() const {
  const TGClass_WellText* text = WellText();
  return text != nullptr ? text->WellTextOptions() : nullptr;
}

bool TGClass_DrawWell::DataTextOn() const {
  const TGClass_WellText* text = WellText();
  return text != nullptr && text->DataTextOn();
}

bool TGClass_DrawWell::DrawDepth() const {
  const TGClass_WellTextOptions* options = TextOptions();
  return options != nullptr && options->DrawDepth();
}

// ---- The object and its units ----

std::int32_t TGClass_DrawWell::DATA_ObjectIndex() {
  const TGClass_WellSourceOptions* source = SourceOptions();
  const std::int32_t index = source != nullptr ? source->MFrameObjIndex() : 1;
  // The setting counts objects from 1, the caller from 0: setting 3 gives index 2. Without source
  // options the first object is used.
  return index - 1;
}

TGClass_VarnikObject* TGClass_DrawWell::LoadedObject() { return dynamic_cast<TGClass_VarnikObject*>(DATA_GetObject()); }

void TGClass_DrawWell::MFrameGetUsedObjects(TStringList& IDList) {
  if (const TGClass_WellSourceOptions* source = SourceOptions())
    ColumnAddUsedObject(*this, source->MFrameObjIndex(), IDList);
}

// Supplies the table structure from which the depth and width units are read. The ordinary table
// type is tried first and the well table type only when that finds nothing; null means no object
// or neither table.
const TGClass_TableStructure* TGClass_DrawWell::BoreholeStructure() {
  const TGClass_VarnikObject* object = LoadedObject();
  if (object == nullptr) return nullptr;
  const TGClass_Table* table = object->TABLES_FindTableByType(kWellTableType);
  if (table == nullptr) table = object->TABLES_FindWellTableByType(kSavedWellTableType);
  return table != nullptr ? table->GetTableStructure() : nullptr;
}

std::string TGClass_DrawWell::INFO_GetDepthUnitSymbol() {
  return ColumnDepthUnitSymbol(BoreholeStructure(), INFO_UnitSystem());
}

std::string TGClass_DrawWell::INFO_GetWidthUnitSymbol() {
  const TGClass_TableStructure* structure = BoreholeStructure();
  const TGClass_FieldDef* width = structure != nullptr ? structure->GetWidthFld() : nullptr;
  std::string symbol =
      width != nullptr ? width->GetUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, INFO_UnitSystem()) : "";
  // Falls back to millimetres when there is no width field or the field has no unit, so HorUCS is
  // not handed an empty unit.
  return symbol.empty() ? "mm" : symbol;
}

std::string TGClass_DrawWell::GetWellVersionName() {
  const TGClass_VarnikObject* object = LoadedObject();
  const TGClass_WellSourceOptions* source = SourceOptions();
  if (object == nullptr || source == nullptr) return {};
  return object->WELL_GetVersionNameByDesc(source->WellSource_VersionName());
}

bool TGClass_DrawWell::UseAbsoluteTiefenText() {
  const TGClass_WellTextOptions* options = TextOptions();
  return options != nullptr && options->AbsoluteDepth();
}

bool TGClass_DrawWell::UseAngleTiefenText() {
  const TGClass_WellTextOptions* options = TextOptions();
  return options != nullptr && options->UseObjectAngle();
}

// ---- Pictures ----

void TGClass_DrawWell::GetCalculateParams(TG_Varnik* VarnikObject) {
  TGClass_WellSourceOptions* source = SourceOptions();
  // A version name given from outside overwrites the stored one and switches the lookup to names.
  // This changes the settings themselves and happens even if no object is passed, so it outlasts
  // the current calculation.
  if (const std::string outside = GetGraphCOMASBVersionName(); !outside.empty() && source != nullptr) {
    source->SetWellSource_VersionName(outside);
    source->SetWellSource_UseForCOM(true);
  }
  const auto* object = dynamic_cast<TGClass_VarnikObject*>(VarnikObject);
  if (object == nullptr) return;
  const std::uint8_t objectTRC = object->TRC_GetASBDrvNumb();
  const TGClass_WellGraphicOptions* graphic = GraphicOptions();
  const TGClass_WellTextOptions* options = TextOptions();
  // A translation number of 0 in the options means "as the object". Signs and texts are resolved
  // separately and can therefore differ in language.
  SignTRC = graphic != nullptr && graphic->WellTRC() != 0 ? graphic->WellTRC() : objectTRC;
  TextTRC = options != nullptr && options->TextTRC() != 0 ? options->TextTRC() : objectTRC;
  TGClass_WellText* text = WellText();
  if (text == nullptr) return;
  // Must follow the assignment of TextTRC, which SetDefaultTextMacro passes on. Columns with a
  // macro type other than the default keep their own macro.
  for (std::int32_t item = TGClass_WellText::kFirstColumnIdent; item <= TGClass_WellText::kLastColumnIdent; ++item) {
    TGClass_WellTableText* column = text->Column(item);
    if (column != nullptr && column->TextType() == wtmt_default) SetDefaultTextMacro(*column);
  }
}

// Without an object or object graphics the macro is emptied, so a default made for an earlier
// object does not linger in the column.
void TGClass_DrawWell::SetDefaultTextMacro(TGClass_WellTableText& TheWellTableText) {
  const TGClass_VarnikObject* object = LoadedObject();
  if (object != nullptr && VarnikObjectGraphicsOf(*this) != nullptr)
    WELL_CreateDefaultTranslations(*object, TextTRC, TheWellTableText);
  else
    TheWellTableText.SetTextMacro("");
}

void TGClass_DrawWell::ClearElementPictures() {
  if (FWellElements) FWellElements->Clear();
}

void TGClass_DrawWell::CreateElementPictures() {
  if (!FWellElements) FWellElements = std::make_unique<TSVO_DrawWellElements>();
  // Cleared before the checks, so a return for want of graphics, scale, object or settings leaves
  // no pictures of the previous object behind.
  FWellElements->Clear();
  IElementScaleParams* scale = INFO_GetScaleParams();
  TGClass_VarnikObject* object = LoadedObject();
  const TGClass_Well* params = WellParams();
  if (VarnikObjectGraphicsOf(*this) == nullptr || scale == nullptr || object == nullptr || params == nullptr) return;
  // Resolves the version name, both languages and the default macros, which the steps below read.
  GetCalculateParams(object);
  const TGClass_WellSourceOptions* source = SourceOptions();
  // Version 0 is passed on for an object without versions. With versions, the number comes from
  // the name if it was set from outside, otherwise from the stored number.
  std::int32_t version = 0;
  if (object->WELL_HasVersions() && source != nullptr) {
    version = source->WellSource_UseForCOM() ? object->WELL_GetVersionByName(source->WellSource_VersionName())
                                             : source->WellSource_Intv();
  }
  // The options and languages are copied into the picture store before WELL_CalcPictures, which
  // receives that store as its argument.
  if (const TGClass_WellGraphicOptions* graphic = GraphicOptions())
    FWellElements->WellGraphicOptions->AssignClass(graphic);
  if (const TGClass_WellTextOptions* options = TextOptions()) FWellElements->WellTextOptions->AssignClass(options);
  FWellElements->SignLanguageID = SignTRC;
  FWellElements->TextLanguageID = TextTRC;
  const TGClass_WellHorScale* horScale = HorScale();
  // Without horizontal scale settings the borehole percentage is 0.
  FWellElements->BoreHolePercent = horScale != nullptr ? horScale->BoreHolePercent() : 0;
  WELL_CalcPictures(*object, version, *FWellElements, params->Piezometers(), params->WellText(), scale->AngleFactor(),
                    INFO_UnitSystem());
  // The angle and the scale factor go through the same operation one after the other, so their
  // effects add up when both are switched on.
  if (scale->UseAngleInGraphic()) FWellElements->RecalcBoreholeAngle(scale->AngleFactor());
  if (scale->UseFactor()) FWellElements->RecalcBoreholeAngle(scale->ScaleFactor());
  // Shifts the well by the gap between the frame's elevation and the object's: 120 against 115
  // gives 5. Coming last, the shift is not itself touched by the angle or the factor.
  if (double elevation = 0; DATA_MFrameUseElevation(elevation))
    FWellElements->RecalcElevation(elevation - DATA_GetElevation());
  // The vertical base offset depends on the shallowest depth in the store, so it is found only
  // after the corrections above.
  CorrectBasePY(TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY()));
}

bool TGClass_DrawWell::HasPict() { return FWellElements && FWellElements->HasWellDesignElements; }

double TGClass_DrawWell::MaxWell() const { return FWellElements ? FWellElements->MaxWellDiameter : 0; }

double TGClass_DrawWell::BlFactor() const {
  const TGClass_WellHorScale* horScale = HorScale();
  return horScale != nullptr ? horScale->GetBlFactor() : 1;
}

// Gives the diameter units that one paper unit stands for. With a largest diameter of 300, a
// factor of 2 and a constant width of 200, the result is 600 / 200 = 3, and 600 / 3 draws 200
// wide. The result is finite and above 0 in each branch, so callers may divide by it.
double TGClass_DrawWell::HorUCS() {
  const TGClass_WellHorScale* horScale = HorScale();
  if (horScale == nullptr) return 1;
  const double maxWell = MaxWell() * BlFactor();
  double result = 0;
  if (horScale->UseConstantWide()) {
    if (horScale->ConstantWide() > 0) result = maxWell / horScale->ConstantWide();
  } else {
    result = horScale->GetOutHorScaleUCS(INFO_GetWidthUnitSymbol());
  }
  // Also turns away infinity and NaN, which a faulty scale or diameter could bring in.
  if (std::isfinite(result) && result > 0) return result;
  // Every width divides by it: a scale of 0 (or a width of 0) draws at the fixed width.
  const double fallback = maxWell / kZeroScaleWidth;
  return std::isfinite(fallback) && fallback > 0 ? fallback : 1;
}

std::int32_t TGClass_DrawWell::CurrentWidth() const {
  const TGClass_WellHorScale* horScale = HorScale();
  return horScale != nullptr ? horScale->CalculateCurrentWidth(RoundedInt(MaxWell())) : 0;
}

// ---- Placement ----

std::int32_t TGClass_DrawWell::CalculateBasePX(const TWO_System& World) {
  if (!DrawDepth() && !DataTextOn()) return kPlainBasePX;
  const TGClass_WellText* text = WellText();
  const TGClass_Font* font = text != nullptr ? text->Schriftart() : nullptr;
  std::int32_t width = 0, height = 0;
  if (font != nullptr) font->GetTextExtend(World, kDepthTextSample, width, height);
  ALineHigh = height;
  return SaturatedInt32(static_cast<double>(width) + kDepthTextGap);
}

// Gives the paper length between the element's top and depth 0, for wells or ranges that start
// above 0. A top of -2 at an out scale of 0.01 gives a length of -200 and so an offset of 200; a
// top at or below depth 0 gives 0.
std::int32_t TGClass_DrawWell::CalculateBasePY(const TWO_System&) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr) return 0;
  const double outScale = GetOutScaleFromFrame();
  // Written as a negation so that a NaN scale is caught together with 0 and negative ones before
  // the division.
  if (!(outScale > 0)) return 0;
  double top = 0;
  if (scale->AutoRange())
    top = FWellElements ? FWellElements->MinDepth : 0;
  else if (scale->RangeFinalFrom() < 0)
    top = scale->RangeFinalFrom();
  const std::int32_t length = SaturatedInt32(RoundHalfEven(top / outScale));
  return length < 0 ? SaturatedInt32(-static_cast<double>(length)) : 0;
}

std::uint8_t TGClass_DrawWell::PrepareCalculation(const TWO_System& World) {
  // The left base comes first, because InnerRight is measured from it in both branches.
  CorrectBasePX(World);
  const TGClass_WellHorScale* horScale = HorScale();
  if (horScale != nullptr && horScale->UseConstantWide())
    InnerRight = SaturatedInt32(static_cast<double>(BasePX()) + horScale->ConstantWide());
  else
    InnerRight = SaturatedInt32(BasePX() + RoundHalfEven(MaxWell() * BlFactor() / HorUCS()));
  return 0;
}

// Starts from an uncalculated state and sets CalcOK only when the page count is known or the
// master is ready. Whatever the outcome, it goes on to set the inner bottom, the world coordinates
// and the base class's calculation, and then informs the frame.
void TGClass_DrawWell::CalcDraw(TDeviceContext* CalcDC) {
  AddToGraphicUpdateRegion();
  CalcOK = false;
  CalcError = 0;
  NNHoehe = 0;
  if (INFO_GetScaleParams() == nullptr) return;
  if (DATA_GetObject() != nullptr && HasPict()) {
    TGClass_WellHorScale* horScale = HorScale();
    // Must precede PrepareCalculation: HorUCS divides this diameter by the constant width, and a
    // diameter of 0 would send it to its fallback.
    if (horScale != nullptr && horScale->UseConstantWide() && FWellElements->MaxWellDiameter == 0)
      FWellElements->MaxWellDiameter = kConstantWideMaxWell;
    NNHoehe = DATA_GetElevation();
    const TWO_System world = TWO_System::CreatePage(GetGraphPageFX(), GetGraphPageFY());
    CalcError = PrepareCalculation(world);
    if (CalcError == 0) {
      CorrectBasePY(world);
      if (IsMaster) {
        CalculateMasterPages(world);
      } else if (TGClass_GraphicElementar* master = CALC_GetMaster(); master == nullptr) {
        CalcError = kErrorNoMaster;
      } else if (!master->CalcOK) {
        CalcError = kErrorMasterNotCalculated;
      } else {
        // Compares the space below depth 0, not the full heights. A master 5000 high with base 200
        // has 4800; a follower 4500 high with base 0 is stretched to 4800. A follower that is
        // already long enough is not shortened.
        if (static_cast<double>(YWide()) - BasePY() < static_cast<double>(master->YWide()) - master->BasePY())
          SetYWide(SaturatedInt32(static_cast<double>(master->YWide()) + BasePY() - master->BasePY()));
        CalcOK = true;
      }
    }
  }
  if (CalcOK) {
    TGClass_WellHorScale* horScale = HorScale();
    const std::int32_t width = CurrentWidth();
    if (horScale != nullptr) {
      const std::int32_t last = horScale->LastGraphicWidth();
      // Keeps the well's axis in place when its width changes. From 200 to 300, h is 50: the left
      // edge moves out by 50 and the total width grows by 50, so the right edge stays. A last
      // width of -1 means there is none to compare with.
      if (horScale->UseCenterAxis() && last != -1 && last != width) {
        const std::int32_t h = (width - last) / 2;
        SetXPos(SaturatedInt32(static_cast<double>(XPos()) - h));
        SetXWide(SaturatedInt32(static_cast<double>(XWide()) + h));
      }
      // Remembered for the next comparison, so a repeated calculation at the same width shifts
      // nothing. The clamp keeps the value within 16 bits.
      horScale->SetLastGraphicWidth(static_cast<std::int16_t>(std::clamp<std::int32_t>(width, INT16_MIN, INT16_MAX)));
    }
  } else {
    // A failed calculation gives up the part above depth 0: the top moves down by the base offset
    // and the height shrinks by as much, so the bottom edge stays where it was.
    SetYPos(SaturatedInt32(static_cast<double>(YPos()) + BasePY()));
    SetYWide(SaturatedInt32(static_cast<double>(YWide()) - BasePY()));
    SetBasePY(0);
    InnerRight = kUncalculatedInnerRight;
  }
  // Taken after both branches, because either may have changed the height.
  InnerBottom = YWide();
  CalcWorldCoord();
  TGClass_GraphicElementar::CalcDraw(CalcDC);
  // Sent last, once size, coordinates and CalcOK are final.
  FrameCALC_ChildUpdated(this, IsMaster ? GLPU_Master : GLPU_NoMaster);
}

// Finds the page count either from a fixed depth per page or from the paper height, and sets
// CalcOK on success. Without a scale or page list it returns with CalcOK still false.
void TGClass_DrawWell::CalculateMasterPages(const TWO_System& World) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  TFlexPages* pages = CALC_GetFlexPages();
  if (scale == nullptr || pages == nullptr) return;
  pages->Clear();
  const std::string unit = INFO_GetDepthUnitSymbol();
  const double maxTiefe = GetMaxTiefe();
  const double from = scale->RangeFinalFrom(), to = scale->RangeFinalTo();
  // A break length of 0 means no user break, and the pages then follow from the paper height.
  const double breakBy = scale->UserBreak() ? scale->GetUCSUserBreakBy(unit) : 0;
  double count = 0;
  if (breakBy > 0) {
    // A fixed range is cut at the deepest point: from 10 to 60 with a maximum of 50 leaves 40.
    const double length = scale->AutoRange() ? maxTiefe : to > maxTiefe ? maxTiefe - from : to - from;
    const double ratio = length / breakBy;
    // Rounds up: 45 at 20 per page is 2.25 and gives 3 pages, while 40 gives exactly 2.
    count = std::trunc(ratio);
    if (ratio > count) count += 1;
    YWideForUse = SaturatedInt32(static_cast<double>(YWide()) - BasePY() - kPageBottomMargin);
  } else {
    // Scaling is checked before anything is measured, and the base offset is then found again
    // because it depends on the out scale. The usable height below uses both.
    CheckAutoScaling();
    CorrectBasePY(World);
    YWideForUse = SaturatedInt32(static_cast<double>(YWide()) - BasePY() - kPageBottomMargin);
    const double outScale = GetOutScaleFromFrame();
    const double maxDepth = FWellElements->MaxDepth;
    const double depth = scale->AutoRange() ? maxDepth : to > maxTiefe ? maxTiefe - from : to - from;
    // Depth becomes paper length: 95 at an out scale of 0.01 is 9500. With 3001 usable units, 9500
    // / 3000 is cut to 3 and one more page makes 4.
    const double paper = RoundHalfEven(depth / outScale);
    // A page of one unit or less holds nothing: as many pages as could never be printed.
    if (YWideForUse - 1 > 0 && outScale > 0 && std::isfinite(paper))
      count = std::trunc(paper / (YWideForUse - 1)) + 1;
    else
      count = std::numeric_limits<double>::infinity();
  }
  // The negated test also stops NaN and the infinity set above, before the conversion to an
  // integer.
  if (!(count <= kMaxPages)) {
    CalcError = kErrorTooManyPages;
    return;
  }
  pages->PageCount = static_cast<std::int32_t>(count);
  CalcOK = true;
}

// ---- Pages ----

double TGClass_DrawWell::PageStep() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  const double b = scale != nullptr && scale->MoveNullBase() ? CALC_GetMaxYBaseOffset() : 0;
  return (static_cast<double>(YWideForUse) - b) * GetOutScaleFromFrame();
}

// Works together with GetPageEnd: with a fixed range and no user break the two call each other
// down to page 1. Returns 0 while nothing is calculated.
double TGClass_DrawWell::GetPageBeg(std::int32_t OnPage) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr || !CalcOK) return 0;
  const double minDepth = FWellElements->MinDepth;
  if (!IsMaster) {
    // On the first page a follower with automatic range starts at its own shallowest depth,
    // provided its depth 0 lies below the page's top. Otherwise the master's page start holds.
    if (OnPage == 1 && static_cast<double>(YPos()) + BasePY() > 0 && scale->AutoRange()) return minDepth;
    return CALC_GetMasterPageStartDepth(OnPage);
  }
  if (OnPage <= 1) return scale->AutoRange() ? minDepth : scale->RangeFinalFrom();
  if (scale->UserBreak()) {
    const double begin = GetDrawVonUserBreak(OnPage);
    return scale->AutoRange() ? begin : std::max(begin, scale->RangeFinalFrom());
  }
  // Pages are counted from depth 0, not from the shallowest point: with a step of 28, page 3
  // begins at 56.
  if (scale->AutoRange()) return PageStep() * (OnPage - 1);
  // Without the automatic range a page begins where the one before it ended.
  return GetPageEnd(OnPage - 1);
}

double TGClass_DrawWell::GetPageEnd(std::int32_t OnPage) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  // A page past the last one has no end and gives 0, like an uncalculated element.
  if (scale == nullptr || !CalcOK || OnPage > CALC_GetPageCount()) return 0;
  if (!IsMaster) return CALC_GetMasterPageEndDepth(OnPage);
  const double maxDepth = FWellElements->MaxDepth;
  if (scale->UserBreak()) {
    // The last page stops at the well's end even if the break length reaches further.
    const double end = std::min(GetDrawBisUserBreak(OnPage), maxDepth);
    return scale->AutoRange() ? end : std::min(end, scale->RangeFinalTo());
  }
  if (scale->AutoRange()) return std::min(PageStep() * OnPage, maxDepth);
  // Example for a range from 10 to 50 with a step of 28 and a deeper well: page 1 runs from 10 to
  // 38, page 2 from 38 to 50, where the range cuts it.
  const double begin = GetPageBeg(OnPage);
  const double length = OnPage <= 1 ? std::min(PageStep(), maxDepth) : PageStep();
  return std::min(begin + length, scale->RangeFinalTo());
}

double TGClass_DrawWell::GetMinTiefe() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (!HasPict() || scale == nullptr) return 0;
  const double minDepth = FWellElements->MinDepth;
  // A fixed range can only narrow the well: a start above the shallowest point is replaced by that
  // point. GetMaxTiefe does the same at the lower end.
  return std::max(minDepth, scale->AutoRange() ? minDepth : scale->RangeFinalFrom());
}

double TGClass_DrawWell::GetMaxTiefe() {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (!HasPict() || scale == nullptr) return 0;
  const double maxDepth = FWellElements->MaxDepth;
  return std::min(maxDepth, scale->AutoRange() ? maxDepth : scale->RangeFinalTo());
}

void TGClass_DrawWell::GetSumAndMae(double& SumM, double& Maecht) {
  SumM = GetMaxTiefe() - GetMinTiefe();
  Maecht = 0;
}

// Returns false, leaving the outputs alone, without a scale or pictures. A current width of 200
// needs 350, raised to the minimum of 400; with data texts it needs 850.
bool TGClass_DrawWell::GetMinElWide(std::int32_t, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                                    std::int32_t& ObjYEnd) {
  IElementScaleParams* scale = INFO_GetScaleParams();
  if (scale == nullptr || !HasPict()) return false;
  double width = static_cast<double>(CurrentWidth()) + kDrawingMargin;
  if (DataTextOn()) width += kTextsWide;
  ObjXWide = std::max(SaturatedInt32(width), kMinElWide);
  ColumnMinDepthRange(*scale, FWellElements->MaxDepth, ObjYBeg, ObjYEnd);
  // A well reaching above depth 0 needs that much more.
  if (FWellElements->MinDepth < 0) ObjYEnd = SaturatedInt32(ObjYEnd - RoundHalfEven(FWellElements->MinDepth));
  return true;
}

// Moves the element's left edge by half the width change, so that a new horizontal scale widens
// the well around its axis. UpRect receives the union of the old and new outlines, so that both
// can be redrawn. Returns false with UpRect untouched if nothing is calculated or no parameter
// changed.
bool TGClass_DrawWell::SetNewHorScale(TRect32& UpRect) {
  TGClass_WellHorScale* horScale = HorScale();
  if (!CalcOK || horScale == nullptr || !horScale->ParamsChanged()) return false;
  // A copy taken before SetExtention, after which the new outline is read from ExtR.
  const TRect32 before = ExtR;
  const std::int32_t maxWell = RoundedInt(MaxWell());
  const std::int32_t oldWidth = horScale->CalculatePreviousWidth(maxWell);
  const std::int32_t newWidth = horScale->CalculateCurrentWidth(maxWell);
  // Subtracted in 64 bits, as the difference of two 32-bit widths can overflow.
  const std::int32_t h = static_cast<std::int32_t>((static_cast<std::int64_t>(newWidth) - oldWidth) / 2);
  SetXPos(SaturatedInt32(static_cast<double>(XPos()) - h));
  SetXWide(SaturatedInt32(static_cast<double>(XWide()) + h));
  SetExtention();
  UpRect = {std::min(before.left, ExtR.left), std::min(before.top, ExtR.top), std::max(before.right, ExtR.right),
            std::max(before.bottom, ExtR.bottom)};
  // Recording the new width keeps the next CalcDraw from shifting the element a second time for
  // the same change. Saving the parameters comes after the old width has been read.
  horScale->SetLastGraphicWidth(static_cast<std::int16_t>(std::clamp<std::int32_t>(newWidth, INT16_MIN, INT16_MAX)));
  horScale->SaveParams();
  return true;
}

bool TGClass_DrawWell::SetNewHorScale() {
  TRect32 discarded{};
  return SetNewHorScale(discarded);
}

// ---- Macros and quick views ----

void TGClass_DrawWell::INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) {
  const TGClass_WellHorScale* horScale = HorScale();
  if (horScale == nullptr) return;
  AddCalcVar(CalcVars, kMacroHorScale, "1:" + std::to_string(horScale->Scale()));
  AddCalcVar(CalcVars, kMacroBoreHolePercent, std::to_string(horScale->BoreHolePercent()));
  AddCalcVar(CalcVars, kMacroBlFactor, FloatToStrFixedLocal(horScale->GetBlFactor(), 2));
  for (std::int32_t string = 1; string <= TGClass_Piezometers::kPiezometerCount; ++string) {
    const double length = FWellElements ? FWellElements->CasingElements.GetRohrFolgenLen(string) : 0;
    AddCalcVar(CalcVars, kMacroFirstString + static_cast<std::uint32_t>(string) - 1, FloatToStrFixedLocal(length, 2));
  }
}

TGClass_GraphicElementar* TGClass_DrawWell::QView_IAmQVClassHandler(TG_Varnik& Config) {
  return IsHorScaleSelector(Config) ? this : nullptr;
}

bool TGClass_DrawWell::QView_PrepareConfigClass(TG_Varnik& Config) {
  const TGClass_WellHorScale* horScale = HorScale();
  // Returning false tells the caller that the selector was not filled.
  if (!IsHorScaleSelector(Config) || horScale == nullptr) return false;
  Config.SetPVWord32(kSelectorScaleIdent, horScale->Scale());
  return true;
}

void TGClass_DrawWell::QView_DoPropChange(TG_Varnik& Config, std::int32_t) {
  TGClass_WellHorScale* horScale = HorScale();
  // With a constant width the scale does not set the drawn width, so a change in the quick view is
  // ignored.
  if (!IsHorScaleSelector(Config) || horScale == nullptr || horScale->UseConstantWide()) return;
  // The old scale is kept before the new one is written, so SetNewHorScale can compare both. It
  // must run before the pictures are rebuilt and calculated, which brings the new width into the
  // layout.
  horScale->SetOldScale(horScale->Scale());
  const std::uint32_t scale = Config.GetPVWord32(kSelectorScaleIdent);
  // Cut to 65535 first, since the plain cast would wrap a larger value to a small scale.
  horScale->SetScale(static_cast<std::uint16_t>(std::min<std::uint32_t>(scale, UINT16_MAX)));
  SetNewHorScale();
  CreateElementPicturesCalcDrawDC();
}

// ---- Positions ----

std::int32_t TGClass_DrawWell::AxisOffset() const {
  const std::int64_t inner = static_cast<std::int64_t>(InnerRight) - BasePX();
  return SaturatedInt32(static_cast<double>(BasePX()) + static_cast<double>(inner / 2));
}

// The reference point is the well's axis at depth 0, not the element's corner. Without a page both
// coordinates are 0.
void TGClass_DrawWell::CalcWorldCoord() {
  TGClass_GraphicElementar::CalcWorldCoord();
  const TGClass_GraphicPage* page = GetGraphicPage();
  const double x = static_cast<double>(XPos()) + AxisOffset();
  const double y = static_cast<double>(YPos()) + BasePY();
  SetRXPos(page != nullptr ? page->GetWX(SaturatedInt32(x)) : 0);
  SetRYPos(page != nullptr ? page->GetWY(SaturatedInt32(y)) : 0);
}

void TGClass_DrawWell::SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  // The base class fills the page's point first; the axis and base offsets are then added to it,
  // and the world values are derived again from the result.
  TGClass_GraphicElementar::SetPosPoint(AMode, ActCorner, ByX, ByY);
  TGClass_GraphicPage* page = GetGraphicPage();
  if (page == nullptr) return;
  TGL_ObjPKoord& point = page->ObjPosPoint;
  point.ObjPointX1 = SaturatedInt32(static_cast<double>(point.ObjPointX1) + AxisOffset());
  point.ObjPointY1 = SaturatedInt32(static_cast<double>(point.ObjPointY1) + BasePY());
  point.ObjPointWX1 = page->GetWX(point.ObjPointX1);
  point.ObjPointWY1 = page->GetWY(point.ObjPointY1);
}

// The inverse of the shift in SetPosPoint: an axis point becomes the element's top left corner.
// The two must change together.
void TGClass_DrawWell::PosPoint2XY(std::int32_t PosPX, std::int32_t PosPY, std::int32_t& AX, std::int32_t& AY) {
  AX = SaturatedInt32(static_cast<double>(PosPX) - AxisOffset());
  AY = SaturatedInt32(static_cast<double>(PosPY) - BasePY());
}

void TGClass_DrawWell::DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World,
                                std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) {
  // Dragging a corner is left to the base class. For corner 0 the element moves as a whole, shown
  // as its outer edges and the well's inner rectangle.
  if (ActCorner != 0) {
    TGClass_GraphicElementar::DrawFaks(FaksDC, FaxMode, World, ActCorner, ByX, ByY);
    return;
  }
  if (FaksDC == nullptr) return;
  const double x = static_cast<double>(XPos()) + ByX, y = static_cast<double>(YPos()) + ByY;
  World.RectangleEdges(*FaksDC, x, y, x + XWide(), y + YWide(), kFaksEdgeWidth);
  World.Rectangle(*FaksDC, x + BasePX(), y, x + InnerRight, y + YWide());
}

// Both figures of a move at the typed axis point, its origin found as the point was made.
void TGClass_DrawWell::DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) {
  if (FaksDC == nullptr) return;
  for (const TPositionFaks& p : PositionFaksPoints()) {
    std::int32_t ix = 0, iy = 0;
    PosPoint2XY(p.X1, p.Y1, ix, iy);
    const double x = ix, y = iy;
    World.RectangleEdges(*FaksDC, x, y, x + p.X2, y + p.Y2, kFaksEdgeWidth);
    World.Rectangle(*FaksDC, x + BasePX(), y, x + InnerRight, y + p.Y2);
  }
}

// ---- Drawing ----

TGClass_DrawWell::TPageValues TGClass_DrawWell::PageValues(std::int32_t OnPage) {
  TPageValues values;
  values.OnPage = OnPage;
  values.PageBeg = GetPageBeg(OnPage);
  values.PageEnd = GetPageEnd(OnPage);
  values.OutScale = GetOutScaleFromFrame();
  values.BlFactor = BlFactor();
  values.HorUCS = HorUCS();
  values.CenterX = SaturatedInt32(BasePX() + RoundHalfEven(MaxWell() * values.BlFactor / values.HorUCS / 2));
  // Uses the elevation CalcDraw stored, so the depth texts fit the calculated state; without a
  // frame elevation the member keeps its initial value.
  if (double elevation = 0; DATA_MFrameUseElevation(elevation)) values.ElevationOffset = elevation - NNHoehe;
  return values;
}

// Finds the paper position of casing string n, counted from 1, with o as a further offset in
// diameter units.
std::int32_t TGClass_DrawWell::CasingStringAxis(const TPageValues& Page, std::int32_t n, double o) {
  const TGClass_Well* params = WellParams();
  const TGClass_Piezometers* piezometers = params != nullptr ? params->Piezometers() : nullptr;
  if (piezometers != nullptr && piezometers->AutoOffsets() && FWellElements) {
    // Strings are spaced evenly from the left start: start 40, distance 80 and n = 3 give 200,
    // which at HorUCS 2 lies 100 right of the base.
    const double offset = FWellElements->CasingLeftStart + FWellElements->CasingDistance * (n - 1) + o;
    return SaturatedInt32(BasePX() + RoundHalfEven(offset / Page.HorUCS));
  }
  const TGClass_Piezometer* piezometer = piezometers != nullptr ? piezometers->Piezometer(n) : nullptr;
  // The manual offset is already in paper units, so it is added undivided, whereas o is scaled by
  // HorUCS.
  const double shift = piezometer != nullptr ? piezometer->PiezometerOffset() : 0;
  return SaturatedInt32(Page.CenterX + shift + RoundHalfEven(o / Page.HorUCS));
}

void TGClass_DrawWell::DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                                    const TGL_DrawOptions& DrawOpt) {
  if (CalcOK && INFO_GetScaleParams() != nullptr) {
    const std::int32_t page = GetGraphActPage();
    if (!DRAW_IsOnPage(page)) return;
    // With a parent class the drawing goes into an export group and the device context is
    // withheld; otherwise it goes to the device and there is no group.
    TGClass_GrfExpGroup* group = ParentClass != nullptr ? CheckExportBlock(ParentClass, {}) : nullptr;
    DrawWell(ParentClass != nullptr ? nullptr : DrawDC, ParentClass, World, DrawOpt, group, PageValues(page));
    return;
  }
  // An uncalculated element shows at most a coloured placeholder, and only on a device with the
  // matching draw option. The colour tells a missing object, a failed calculation and an object
  // without a well apart; the last stays blank within a section's object layer.
  if (CalcOK || !DrawOptionsNoData(DrawOpt) || DrawDC == nullptr) return;
  if (DATA_GetObject() == nullptr)
    DrawErrorFaks(*DrawDC, World, kColorNoObject);
  else if (HasPict())
    DrawErrorFaks(*DrawDC, World, kColorNotCalculated);
  else if (!ElementInSectionObjectLayer())
    DrawErrorFaks(*DrawDC, World, kColorEmpty);
}

void ProvideWellColumnClasses() {
  ProvideVarnikClass(kDrawWellClassID, TGClass_DrawWell::StaticVarnikClass(), {.ImageIndex = 83, .HelpClassID = 1327});
  RegisterVarnikAttributes(TGClass_DrawWell::StaticVarnikClass(),
                           {{1, "Basic", "TGClass_GraphicBasic"}, {2, "WellParams", "TGClass_Well"}});
}

}  // namespace varnik
