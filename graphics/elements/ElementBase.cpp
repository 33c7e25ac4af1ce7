// The element base's accessors, its delegation to the graphic, group and frame around it, its
// life cycle and property changes, the library loads and the recording of exceptions.
#include "graphics/elements/ElementBase.h"

#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/SignRegistries.h"
#include "core/util/VarnikError.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/GroupMeasurementData.h"
#include "graphics/elements/PositionFrames.h"
#include "graphics/elements/ScaleParamsView.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

// Answers each question about a drawing element from one of three places: its position record, the
// nearest enclosing graphic, group or object frame, or a neutral default that element classes
// override. ReadBasic and WriteBasic serve the first place and Ask the second, so an element
// without a record or surroundings still gives a defined answer. Property changes run through
// hooks that are empty or simple here, such as ClearElementPictures, CreateElementPictures and
// LEGEND_FinalCalculation, and mark the screen area before and after the work. Depth-bound columns
// are calculated through the master of their group instead of by themselves. Errors end up as text
// lines in the owning graphic.
VARNIK_ABSTRACT_CLASS_DEFINE(TGClass_GraphicElementar, TG_Varnik, "TGClass_GraphicElementar")

namespace {

// The move bit and the scale bit of one direction are always switched together by SetFixedVertical
// and SetFixedHorizontal. Fixing an element therefore takes away resizing in that direction as
// well as shifting.
constexpr std::uint16_t kMoveVerticalStyles = TGClass_GraphicBasic::kStyleCanMoveV | TGClass_GraphicBasic::kStyleCanScaleV;
constexpr std::uint16_t kMoveHorizontalStyles = TGClass_GraphicBasic::kStyleCanMoveH | TGClass_GraphicBasic::kStyleCanScaleH;

// The columns whose calculation the frame's master decides.
const TGL_OTypes kMasterColumnTypes{GLOT_DrawLog, GLOT_DrawWell, GLOT_DrawSamples, GLOT_DrawDataSequence};

// The position record's value, or the type's zero without a record; a write without one is lost.
template <class TValue>
TValue ReadBasic(const TGClass_GraphicElementar& AElement, TValue (TGClass_GraphicBasic::*ARead)() const) {
  // GetBasic is virtual, so a class that keeps its record elsewhere redirects all of these
  // accessors by overriding that one method. TValue{} is 0 for numbers, false for flags, an empty
  // string for names and a rectangle of zeros for ElementRectangle.
  const TGClass_GraphicBasic* record = AElement.GetBasic();
  return record != nullptr ? (record->*ARead)() : TValue{};
}

// The setter's parameter type and the value's type are deduced separately. With a single template
// parameter a small difference between them, such as a reference on one side only, would stop the
// deduction. The caller gets no sign when the write is lost, so code that depends on it has to
// test GetBasic first.
template <class TValue, class TArgument>
void WriteBasic(const TGClass_GraphicElementar& AElement, void (TGClass_GraphicBasic::*AWrite)(TArgument),
                TValue AValue) {
  if (TGClass_GraphicBasic* record = AElement.GetBasic()) (record->*AWrite)(AValue);
}

// The answer of the enclosing frame (or group) to an operation, or the neutral one without it.
template <class TInterface, class TResult, class... TParameters, class... TArguments>
TResult Ask(const TGClass_GraphicElementar& AElement, TResult (TInterface::*AOperation)(TParameters...),
            TArguments&&... AArguments) {
  // The interface type is deduced from the member pointer, so naming &IVarnikObjectFrame::X or
  // &IVarnikGraphicGroup::X at the call also chooses which ancestor is searched for.
  TInterface* surrounding = nullptr;
  // TResult() gives null for pointers, 0 for counts, an empty string or an empty unique_ptr, and
  // is also valid when the operation returns void. Arguments passed by reference are not touched
  // on this way out, so a caller with output parameters must set them beforehand.
  if (!AElement.ParentSupports(surrounding)) return TResult();
  // Forwarding keeps references as references: a list or string handed in by the caller is the
  // very object the frame fills, not a copy.
  return (surrounding->*AOperation)(std::forward<TArguments>(AArguments)...);
}

}  // namespace

// ---- Surroundings ----

bool TGClass_GraphicElementar::GetGraphicInterface(IVarnikGraphic*& Intf) const { return ParentSupports(Intf); }

bool TGClass_GraphicElementar::GetGraphicGroupInterface(IVarnikGraphicGroup*& Intf) const {
  return ParentSupports(Intf);
}

bool TGClass_GraphicElementar::GetObjectFrameInterface(IVarnikObjectFrame*& Intf) const {
  return ParentSupports(Intf);
}

// ---- Position record ----

std::uint16_t TGClass_GraphicElementar::Ident() const { return ReadBasic(*this, &TGClass_GraphicBasic::Ident); }
bool TGClass_GraphicElementar::Selected() const { return ReadBasic(*this, &TGClass_GraphicBasic::Selected); }

// Builds a getter and a setter from one name, so the record must offer the same pair: XPos yields
// XPos() and SetXPos(), which call TGClass_GraphicBasic::XPos and SetXPos. A renamed method in the
// record breaks the build here and not at run time.
#define VARNIK_BASIC_ITEM(Type, Name)                                                                   \
  Type TGClass_GraphicElementar::Name() const { return ReadBasic(*this, &TGClass_GraphicBasic::Name); } \
  void TGClass_GraphicElementar::Set##Name(Type Value) { WriteBasic(*this, &TGClass_GraphicBasic::Set##Name, Value); }

VARNIK_BASIC_ITEM(std::uint8_t, Layer)
VARNIK_BASIC_ITEM(std::uint16_t, Style)
VARNIK_BASIC_ITEM(std::int32_t, XPos)
VARNIK_BASIC_ITEM(std::int32_t, YPos)
VARNIK_BASIC_ITEM(std::int32_t, XWide)
VARNIK_BASIC_ITEM(std::int32_t, YWide)
VARNIK_BASIC_ITEM(std::int32_t, MinXWide)
VARNIK_BASIC_ITEM(std::int32_t, MinYWide)
VARNIK_BASIC_ITEM(double, RXPos)
VARNIK_BASIC_ITEM(double, RYPos)
VARNIK_BASIC_ITEM(double, RXWide)
VARNIK_BASIC_ITEM(double, RYWide)
VARNIK_BASIC_ITEM(std::int32_t, BasePX)
VARNIK_BASIC_ITEM(std::int32_t, BasePY)

#undef VARNIK_BASIC_ITEM

std::string TGClass_GraphicElementar::ElementName() const {
  return ReadBasic(*this, &TGClass_GraphicBasic::ElementName);
}
// The name does not fit the macro above, which uses one type for both directions: it is read as an
// owned string and written from a string_view.
void TGClass_GraphicElementar::SetElementName(std::string_view Value) {
  WriteBasic(*this, &TGClass_GraphicBasic::SetElementName, Value);
}
std::uint8_t TGClass_GraphicElementar::Anchors() const { return ReadBasic(*this, &TGClass_GraphicBasic::Anchors); }
bool TGClass_GraphicElementar::AnchorDynamic() const { return ReadBasic(*this, &TGClass_GraphicBasic::AnchorDynamic); }
std::uint8_t TGClass_GraphicElementar::CoordinateOrigin() const {
  return ReadBasic(*this, &TGClass_GraphicBasic::CoordinateOrigin);
}

// ---- Published properties ----

TRect32 TGClass_GraphicElementar::GetElementRectangle() const {
  return ReadBasic(*this, &TGClass_GraphicBasic::ElementRectangle);
}

std::string TGClass_GraphicElementar::GetDATA_DatabaseName() {
  // Three things must hold before the value is read: a frame with a database, a property number 1
  // in it, and the kind String. If one of them fails the name is empty, and GetPVString is not
  // called on a property of another kind.
  const TG_Varnik* database = GetDATA_Database();
  const TG_Property* name = database != nullptr ? database->FindProperty(1) : nullptr;
  return name != nullptr && name->Kind() == TPropertyKind::String ? database->GetPVString(1) : std::string();
}

// ---- Accessors and delegation ----

std::uint8_t TGClass_GraphicElementar::GetCalculationLevel() const { return 0; }

// The record is looked up by its child number at every call and not kept in a field, so no pointer
// here goes stale when the record is replaced or removed. A loop reading many items can fetch it
// once.
TGClass_GraphicBasic* TGClass_GraphicElementar::GetBasic() const { return ChildAs<TGClass_GraphicBasic>(*this, BasicIdent); }

// Derived from the style bits through CanMoveV and not stored on its own, so any other change of
// the style, for instance by AddStyle or RemoveStyle, can change this answer too.
bool TGClass_GraphicElementar::GetFixedVertical() const { return !CanMoveV(); }

void TGClass_GraphicElementar::SetFixedVertical(bool Value) {
  const std::uint16_t style = Style();
  SetStyle(Value ? style & ~kMoveVerticalStyles : style | kMoveVerticalStyles);
  CheckStyle();
}

bool TGClass_GraphicElementar::GetFixedHorizontal() const { return !CanMoveH(); }

void TGClass_GraphicElementar::SetFixedHorizontal(bool Value) {
  const std::uint16_t style = Style();
  SetStyle(Value ? style & ~kMoveHorizontalStyles : style | kMoveHorizontalStyles);
  CheckStyle();
}

TGClass_GraphicElementAttributes* TGClass_GraphicElementar::GetAttributes() const { return nullptr; }

// Right and bottom are taken as width and height: {100, 200, 50, 30} puts the element at 100, 200
// with a size of 50 by 30. All four values must be in the record before SetExtention and
// CalcWorldCoord run, or these would work with a mixture of old and new. SetElementPosition ends
// here too, so an override covers both ways of placing an element.
void TGClass_GraphicElementar::SetElementRectangle(const TRect32& Value) {
  SetXPos(Value.left);
  SetYPos(Value.top);
  SetXWide(Value.right);
  SetYWide(Value.bottom);
  SetExtention();
  CalcWorldCoord();
}

std::string TGClass_GraphicElementar::GetLink_LinkToName() const { return {}; }
// A null answer from these accessors means that the element has no such part, and callers test for
// it: LoadSgnSymTabs, for example, leaves out the sign library without a sign outline and the
// symbol library without a symbol.
TGClass_SignOutLine* TGClass_GraphicElementar::GetSignOutLine() const { return nullptr; }
TGClass_Line* TGClass_GraphicElementar::GetOutLine() const { return nullptr; }
TGClass_Font* TGClass_GraphicElementar::GetFont() const { return nullptr; }
TGClass_GraphicSymbol* TGClass_GraphicElementar::GetSymbol() const { return nullptr; }
TGClass_GraphicObjectLink* TGClass_GraphicElementar::GetGraphicObjectLink() const { return nullptr; }
TG_Varnik* TGClass_GraphicElementar::GetConditionLinks() const { return nullptr; }
TG_Varnik* TGClass_GraphicElementar::GetEGISMapLayout() const { return nullptr; }

IGroupMeasurementList* TGClass_GraphicElementar::GetDATA_MeasurementList() {
  return Ask(*this, &IVarnikObjectFrame::GetDATA_MeasurementList);
}

// Goes through the virtual GetDATA_MeasurementList, so a class supplying its own list changes this
// answer as well. ListObject returns a reference, which leaves a missing list as the only case
// that gives null.
TG_Varnik* TGClass_GraphicElementar::GetDATA_MesData() {
  IGroupMeasurementList* list = GetDATA_MeasurementList();
  return list != nullptr ? &list->ListObject() : nullptr;
}

std::string TGClass_GraphicElementar::GetDATA_ProjectID() { return Ask(*this, &IVarnikObjectFrame::GetDATA_ProjectID); }

TG_Varnik* TGClass_GraphicElementar::GetDATA_Database() { return Ask(*this, &IVarnikObjectFrame::GetDATA_Database); }

IFrameDatabase* TGClass_GraphicElementar::GetDATA_FrameDatabase() {
  return Ask(*this, &IVarnikObjectFrame::GetDATA_FrameDatabase);
}

TG_Varnik* TGClass_GraphicElementar::GetDATA_FirstObject() {
  return Ask(*this, &IVarnikObjectFrame::GetDATA_FirstObject);
}

std::string TGClass_GraphicElementar::GetDATA_ObjectINVID() {
  return Ask(*this, &IVarnikObjectFrame::GetDATA_ObjectINVID);
}

std::int32_t TGClass_GraphicElementar::GetDATA_ObjectCount() {
  return Ask(*this, &IVarnikObjectFrame::GetDATA_ObjectCount);
}

std::string TGClass_GraphicElementar::GetDATA_SelectedObjectINVID() {
  return Ask(*this, &IVarnikObjectFrame::GetDATA_SelectedObjectINVID);
}

void TGClass_GraphicElementar::DATA_GetObjectIdentifiers(std::int32_t ObjectIndex, TGQResultObjectType& ObjectType,
                                                         std::string& ObjectID, std::string& MesPointINVID) {
  // The outputs are set first because Ask leaves them alone when there is no frame. The caller
  // then gets a location with two empty identifiers and not what an earlier call left in its
  // variables.
  ObjectType = tmofot_location;
  ObjectID.clear();
  MesPointINVID.clear();
  Ask(*this, &IVarnikObjectFrame::DATA_GetObjectIdentifiers, ObjectIndex, ObjectType, ObjectID, MesPointINVID);
}

void TGClass_GraphicElementar::DATA_GetObjectIDList(TStringList& List) {
  Ask(*this, &IVarnikObjectFrame::DATA_GetObjectIDList, List);
}

// The editor's position frames are not part of the server.
const TVarnikClass* TGClass_GraphicElementar::GetPositionFrameClass() const {
  return &TGFrame_BasicRectPos::StaticVarnikClass();
}

void TGClass_GraphicElementar::GetProblemInfo(TGL_ProblemInfo& ProblemInfo) {
  // Reports that the element is shown correctly. The texts are cleared too, so a structure used
  // for several elements in turn does not carry the previous one's problem over.
  ProblemInfo.TheProblem = kMsgElementShownCorrectly;
  ProblemInfo.TheLoesung = 0;
  ProblemInfo.TheProblemStr.clear();
  ProblemInfo.TheLoesungStr.clear();
}

// ---- Refresh, selection and contour ----

TG_Varnik* TGClass_GraphicElementar::GraphicProperties() const { return ChildOf(*this, GraphicPropertiesIdent); }

// EMFDrawToDevice records a missing buffer again, so dropping it is how a changed element gets a
// fresh picture on the screen.
void TGClass_GraphicElementar::ClearScreenBuffer() { FScreenBuffer.reset(); }

bool TGClass_GraphicElementar::BeforeUserDelete() { return true; }

bool TGClass_GraphicElementar::Link_IsLinkedTo(std::string_view) { return false; }

void TGClass_GraphicElementar::PropertyChangeRedraw(TG_Varnik*) {
  // The region is marked before and after the work: the first call covers the area the element
  // occupied so far, the second the area it occupies when legend and dependents are done. CalcDraw
  // is not called, so this path suits changes of look that leave the element's own calculation
  // valid.
  AddToGraphicUpdateRegion();
  ClearScreenBuffer();
  LEGEND_FinalCalculation();
  Link_RefreshDependingElements();
  AddToGraphicUpdateRegion();
}

void TGClass_GraphicElementar::PropertyChangeCalcDraw(TDeviceContext* CalcDC, TG_Varnik*) {
  // The refresh rectangle is still the old one at this point. If CalcDraw moves the element from
  // area A to area B, this call marks A and the last one marks B; without this one the old picture
  // could remain on the screen. Legend and dependents are brought up to date before the element
  // calculates itself.
  AddToGraphicUpdateRegion();
  LEGEND_FinalCalculation();
  Link_RefreshDependingElements();
  CalcDraw(CalcDC);
  AddToGraphicUpdateRegion();
}

void TGClass_GraphicElementar::PropertyChangeRange(TDeviceContext* CalcDC) {
  // The scale field is checked before anything is rebuilt, and the update region collected so far
  // is dropped before the new calculation. A new range can change which pictures exist, so those
  // of the whole group are created again before the master places them.
  CALC_CheckScaleField();
  ClearGraphicUpdateRegion();
  CALC_CreateAllPictures();
  CALC_CalcDrawMaster(CalcDC);
}

void TGClass_GraphicElementar::PropertyChangeScale(TDeviceContext* CalcDC) {
  // Differs from PropertyChangeRange only in keeping the existing pictures: a new scale changes
  // where they are placed, not which ones there are.
  CALC_CheckScaleField();
  ClearGraphicUpdateRegion();
  CALC_CalcDrawMaster(CalcDC);
}

// A library that does not load leaves the element drawing with what the registry has.
void TGClass_GraphicElementar::LoadSgnSymTabs(std::string_view ChangeVARNDEF) {
  if (const TGClass_SignOutLine* signOutLine = GetSignOutLine()) {
    const TGClass_GraphicSign* sign = signOutLine->Sign();
    TGClass_MergedSign* signDefs = sign != nullptr ? sign->SignDefs() : nullptr;
    if (signDefs != nullptr) {
      // The new table name has to be stored before the load below, which reads it back through
      // SignTab. An empty argument keeps the present table and just loads its library. The name is
      // stored even when no sign registry is available.
      if (!ChangeVARNDEF.empty()) signDefs->SetSignTab(ChangeVARNDEF);
      if (ISignRegistry* registry = SignRegistry()) {
        try {
          // Only exceptions derived from std::exception are absorbed; any other type still reaches
          // the caller. Since the sign load has its own handler, a failure here does not keep the
          // symbol library below from being loaded.
          registry->LoadSignLib(signDefs->SignTab(), true);
        } catch (const std::exception&) {
        }
      }
    }
  }
  if (const TGClass_GraphicSymbol* symbol = GetSymbol()) {
    const TGClass_SingleSymbol* symbolDefs = symbol->SymbolDefs();
    // ChangeVARNDEF concerns signs alone; the symbol library is always loaded by the name the
    // symbol already holds.
    if (ISymbolRegistry* registry = SymbolRegistry(); registry != nullptr && symbolDefs != nullptr) {
      try {
        registry->LoadSymbolLib(symbolDefs->SymbTab(), true);
      } catch (const std::exception&) {
      }
    }
  }
}

bool TGClass_GraphicElementar::LanguageChangedNeedsDATARefresh() { return false; }

void TGClass_GraphicElementar::SetSelectionFlag(bool SetIt) { WriteBasic(*this, &TGClass_GraphicBasic::SetSelected, SetIt); }

void TGClass_GraphicElementar::DrawObjectContureToDevice(TDeviceContext*, const TWO_System&, TGL_DrawFillOptions) {}
void TGClass_GraphicElementar::DrawObjectContureToIO(TG_Varnik*, TGL_DrawFillOptions) {}
void TGClass_GraphicElementar::DrawObjectHatchToIO(TG_Varnik*) {}

// ---- Drawing and output ----

void TGClass_GraphicElementar::DRAW_GetElementList(TGClass_GraphicObjects&, const TWO_System&, std::int32_t) {}

void TGClass_GraphicElementar::IntDrawToDevice(TDeviceContext*, TG_Varnik*, const TWO_System&,
                                               const TGL_DrawOptions&) {}

// ---- Geometry and editing ----

void TGClass_GraphicElementar::ResetMoveStatus() { WasVertMoved = false; }

void TGClass_GraphicElementar::GetMinXY(std::int32_t& AMinX, std::int32_t& AMinY) {
  AMinX = MinXWide();
  AMinY = MinYWide();
}

bool TGClass_GraphicElementar::GetMinElWide(std::int32_t, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                                            std::int32_t& ObjYEnd) {
  // The outputs are zeroed although the answer is false, so a caller that ignores the result works
  // with 0 and not with uninitialised numbers.
  ObjXWide = 0;
  ObjYBeg = 0;
  ObjYEnd = 0;
  return false;
}

bool TGClass_GraphicElementar::GetMinElWide(std::int32_t& ObjYBeg, std::int32_t& ObjYEnd) {
  std::int32_t objXWide = 0;
  return GetMinElWide(-1, objXWide, ObjYBeg, ObjYEnd);
}

void TGClass_GraphicElementar::BuildGraphicSubElements() {}
bool TGClass_GraphicElementar::KeepInSectionBreakOff() { return true; }
bool TGClass_GraphicElementar::POSITION_CanChangeAxisLength() { return false; }

void TGClass_GraphicElementar::POSITION_GetAxisLenghts(std::int32_t& XAxisLength, std::int32_t& YAxisLength) {
  XAxisLength = 0;
  YAxisLength = 0;
}

void TGClass_GraphicElementar::POSITION_SetAxisLenghts(std::int32_t, std::int32_t) {}

// ---- Information, layers, styles, calculation and paging ----

void TGClass_GraphicElementar::GetRightInfo(TGClass_GraphicPage*, const TPoint32&, TGL_RightInfo& RightInfo) {
  RightInfo.RightIParam = -1;
  RightInfo.RightDParam.clear();
  RightInfo.RightRect = {};
}

bool TGClass_GraphicElementar::FindSectionToolLayer(TGO_SectionTool&, TGClass_GraphicPage*, const TPoint32&, bool) {
  return false;
}

// No children are visited here: a class that has some must override both methods to pass the bits
// on, otherwise only its own record changes.
void TGClass_GraphicElementar::AddStyleIncludeChilds(std::uint16_t AStyle) { AddStyle(AStyle); }
void TGClass_GraphicElementar::RemoveStyleIncludeChilds(std::uint16_t AStyle) { RemoveStyle(AStyle); }
void TGClass_GraphicElementar::CheckStyle() {}
std::string TGClass_GraphicElementar::GetObjName() const { return {}; }
std::string TGClass_GraphicElementar::GetProtokoll() { return {}; }
std::int32_t TGClass_GraphicElementar::GetDataSourceType() { return 0; }
std::string TGClass_GraphicElementar::GetEmptyParameterTVName() { return {}; }
bool TGClass_GraphicElementar::CanExportToExcel() { return false; }
bool TGClass_GraphicElementar::DisableMFrameObjektListWork() { return false; }

void TGClass_GraphicElementar::SetParams() {
  // The flag falls first because the pictures the last calculation placed are about to go. Nothing
  // is calculated here, so CalcOK stays false until a later calculation sets it.
  CalcOK = false;
  ClearElementPictures();
  CreateElementPictures();
}

// An empty pair of hooks that SetParams and PropertyChangeCalcDrawPict call in this order,
// clearing before creating. A class that builds pictures overrides both, or old pictures would
// pile up beside the new ones.
void TGClass_GraphicElementar::ClearElementPictures() {}
void TGClass_GraphicElementar::CreateElementPictures() {}
std::string TGClass_GraphicElementar::INFO_GetDepthUnitSymbol() { return "m"; }
double TGClass_GraphicElementar::GetMinTiefe() { return 0; }
double TGClass_GraphicElementar::GetMaxTiefe() { return 0; }
double TGClass_GraphicElementar::GetMaxTiefeParams() { return 0; }
bool TGClass_GraphicElementar::HasPict() { return false; }
std::int32_t TGClass_GraphicElementar::PictCount() { return 0; }
// With a PictCount of 0 no picture number is valid for the base, so the depths are 0 for whatever
// number is passed. A class that raises the count has to override these two as well.
double TGClass_GraphicElementar::PictLG(std::int32_t) { return 0; }
double TGClass_GraphicElementar::PictHG(std::int32_t) { return 0; }

void TGClass_GraphicElementar::GetSumAndMae(double& SumM, double& Maecht) {
  SumM = 0;
  Maecht = 0;
}

bool TGClass_GraphicElementar::UseAbsoluteTiefenText() { return false; }
bool TGClass_GraphicElementar::UseAngleTiefenText() { return false; }
std::int32_t TGClass_GraphicElementar::GetDefaultBasePX() { return 0; }
std::int32_t TGClass_GraphicElementar::CalculateBasePX(const TWO_System&) { return 0; }
std::int32_t TGClass_GraphicElementar::CalculateBasePY(const TWO_System&) { return 0; }
std::uint8_t TGClass_GraphicElementar::PrepareCalculation(const TWO_System&) { return 0; }
void TGClass_GraphicElementar::ReleaseCalculation() {}

bool TGClass_GraphicElementar::CalculatePlace(TDeviceContext*, const TWO_System&, std::int32_t, double,
                                              std::string&) {
  return false;
}

std::int32_t TGClass_GraphicElementar::CALC_GetPageCount() {
  // Asks through the virtual CALC_GetFlexPages, so a class with its own page division gets the
  // matching count without overriding this method. Without flexible pages the answer is 1, which
  // lets a loop over the pages still run once; with a PageCount of 3 it is 3.
  const TFlexPages* flexPages = CALC_GetFlexPages();
  return flexPages != nullptr ? flexPages->PageCount : 1;
}

TFlexPages* TGClass_GraphicElementar::CALC_GetFlexPages() {
  return Ask(*this, &IVarnikGraphicGroup::CALC_GetFlexPages);
}

TG_Varnik* TGClass_GraphicElementar::CALC_GetVarnikObjectGraphics() {
  return Ask(*this, &IVarnikGraphicGroup::CALC_GetVarnikObjectGraphics);
}

void TGClass_GraphicElementar::CALC_CreateAllPictures() { Ask(*this, &IVarnikGraphicGroup::CALC_CreateAllPictures); }

std::int32_t TGClass_GraphicElementar::CALC_GetYBaseOffset() { return 0; }

// ---- Mouse, documents, information, quick views, portal, legend, attributes, data, maps ----

bool TGClass_GraphicElementar::MOUSE_DblClickHandled(const TPoint32&) { return false; }
bool TGClass_GraphicElementar::DOCUMENTS_ADCDataChanged(TG_Varnik*) { return false; }
bool TGClass_GraphicElementar::INFO_ElementDrawAllMFrameSeries() { return false; }

IElementScaleParams* TGClass_GraphicElementar::INFO_GetScaleParams() {
  // Null outside a group. Code using the scale has to test for it, as the frame accessors do that
  // fall back to a factor of 1.
  return Ask(*this, &IVarnikGraphicGroup::INFO_GetScaleParams);
}

void TGClass_GraphicElementar::INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars&) {}
bool TGClass_GraphicElementar::INFO_NeedLegendReCalc() { return false; }
bool TGClass_GraphicElementar::INFO_NeedPrintReCalc() { return false; }
bool TGClass_GraphicElementar::INFO_HasPageCountMakros() { return false; }
void TGClass_GraphicElementar::QView_AddElementReferences(TG_Varnik&, const TGL_OTypes&, TG_Varnik&) {}
TGClass_GraphicElementar* TGClass_GraphicElementar::QView_IAmQVClassHandler(TG_Varnik&) { return nullptr; }
bool TGClass_GraphicElementar::QView_PrepareConfigClass(TG_Varnik&) { return false; }
void TGClass_GraphicElementar::QView_DoPropChange(TG_Varnik&, std::int32_t) {}
bool TGClass_GraphicElementar::QView_HasQVSelectors(TQVSelectorList*) { return false; }
bool TGClass_GraphicElementar::QView_SelectorParamChange(std::string_view, std::string_view) { return false; }
void TGClass_GraphicElementar::PORTAL_GetLinkMap(const TWO_System&, TGClass_LinkMapItems&) {}
std::string TGClass_GraphicElementar::PORTAL_RenderDiv(const TWO_System&) { return {}; }
std::string TGClass_GraphicElementar::PORTAL_RenderText() { return {}; }
void TGClass_GraphicElementar::PORTAL_CheckGraphic(TStringList&) {}
// Empty here but called on every PropertyChangeRedraw and PropertyChangeCalcDraw, each time before
// the depending elements are refreshed, so an override can rely on running ahead of them.
void TGClass_GraphicElementar::LEGEND_FinalCalculation() {}
TG_Varnik* TGClass_GraphicElementar::LEGEND_GetItems() { return nullptr; }
void TGClass_GraphicElementar::LEGEND_AddItems(const TLegendItemTypes&, TG_Varnik&) {}
void TGClass_GraphicElementar::CalculateLegend(std::int32_t, TSVO_DataSeqPics*) {}
std::int32_t TGClass_GraphicElementar::ATTRIBUTES_GetType() { return 0; }
void TGClass_GraphicElementar::DATA_HandleFrameQueryNames(std::string_view, std::string_view, TStringList&) {}

std::string TGClass_GraphicElementar::DATA_GetObjectName(std::int32_t ObjectIndex) {
  return Ask(*this, &IVarnikObjectFrame::DATA_GetObjectName, ObjectIndex);
}

std::string TGClass_GraphicElementar::DATA_GetMessPointNameHint(std::int32_t DataSourceType, std::int32_t ObjectIndex,
                                                                std::int32_t MesPointIndex) {
  return Ask(*this, &IVarnikObjectFrame::DATA_GetMessPointNameHint, DataSourceType, ObjectIndex, MesPointIndex);
}

TG_Varnik* TGClass_GraphicElementar::DATA_GetObject(std::int32_t ObjectIndex) {
  return Ask(*this, &IVarnikObjectFrame::DATA_GetObject, ObjectIndex);
}

// Both steps are virtual: a class bound to another frame object need only override
// DATA_ObjectIndex, and this method and DATA_GetObjectView follow together. Overriding only one of
// the two DATA_GetObject forms hides the other in that class, as C++ does with overloads.
TG_Varnik* TGClass_GraphicElementar::DATA_GetObject() { return DATA_GetObject(DATA_ObjectIndex()); }

std::int32_t TGClass_GraphicElementar::DATA_ObjectIndex() { return 0; }

std::unique_ptr<IFrameObjectView> TGClass_GraphicElementar::DATA_GetObjectViewAt(std::int32_t ObjectIndex) {
  // The caller owns the view it gets. Outside a frame the pointer is empty and must be tested
  // before use.
  return Ask(*this, &IVarnikObjectFrame::DATA_GetObjectViewAt, ObjectIndex);
}

std::unique_ptr<IFrameObjectView> TGClass_GraphicElementar::DATA_GetObjectView() {
  return DATA_GetObjectViewAt(DATA_ObjectIndex());
}

TG_Varnik* TGClass_GraphicElementar::DATA_TryLoadLocation(std::string_view PRJID, std::int32_t LOCID) {
  return Ask(*this, &IVarnikObjectFrame::DATA_TryLoadLocation, PRJID, LOCID);
}

TG_Varnik* TGClass_GraphicElementar::DATA_GetDBVarnikObject() {
  // The test uses the element's own virtual GetDATA_Database, so a class answering null there gets
  // no object even inside a frame that could supply one.
  if (GetDATA_Database() == nullptr) return nullptr;
  return Ask(*this, &IVarnikObjectFrame::DATA_GetDBVarnikObject);
}

void TGClass_GraphicElementar::DATA_AddQueryDataSources(TStringList& List) {
  Ask(*this, &IVarnikObjectFrame::DATA_AddQueryDataSources, List);
}

TG_Varnik* TGClass_GraphicElementar::DATA_GetSourceQuery(std::string_view SourceName) {
  return Ask(*this, &IVarnikObjectFrame::DATA_GetSourceQuery, SourceName);
}

bool TGClass_GraphicElementar::EGIS_AssignMap(TG_Varnik*, std::int32_t) { return false; }
bool TGClass_GraphicElementar::EGIS_RefreshMap(TG_Varnik*, std::string_view, bool) { return false; }
TADC_EGISMapInfo* TGClass_GraphicElementar::EGIS_GetMapInfo() { return nullptr; }
void TGClass_GraphicElementar::MFrameGetUsedObjects(TStringList&) {}
void TGClass_GraphicElementar::CheckLegendCalcDraw() {}

// ---- IVarnikGraphicElementar ----

void TGClass_GraphicElementar::INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) {
  // The group adds its variables before the graphic adds its own to the same CalcVars. The two
  // searches are independent: an element in a graphic but outside a group still gets the graphic's
  // part.
  Ask(*this, &IVarnikGraphicGroup::INFO_AppendMacroParameters, CalcVars);
  IVarnikGraphic* graphic = nullptr;
  if (GetGraphicInterface(graphic)) graphic->AddCalculatedVariables(CalcVars);
}

// ---- Persistent base ----

void TGClass_GraphicElementar::InitRuntime() {
  // The base goes first and this class's state follows. The flags are set again here although the
  // fields have initialisers, so that an instance initialised anew does not keep the results of an
  // earlier use.
  TG_Varnik::InitRuntime();
  WasVertMoved = false;
  IsMaster = false;
  CalcOK = false;
  CalcError = 0;
  HasSelectorContent = false;
  FSelectionColor = kDefaultSelectionColor;
  FScreenBuffer.reset();
}

void TGClass_GraphicElementar::FreeRuntime() {
  // Releases this class's buffer before the base clears its own state, the reverse of the order in
  // InitRuntime.
  ClearScreenBuffer();
  TG_Varnik::FreeRuntime();
}

void TGClass_GraphicElementar::AfterInitProperties() {
  // SetExtention reads the element's properties, so it has to wait until the base has finished
  // with them. It is virtual and runs here before any calculation, so an override must not count
  // on calculated values.
  TG_Varnik::AfterInitProperties();
  SetExtention();
}

void TGClass_GraphicElementar::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

void TGClass_GraphicElementar::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  // The data properties ask the frame, whose answers are not const.
  auto* self = const_cast<TGClass_GraphicElementar*>(this);
  // The readers hold the bare pointer of this element, so the list must not be read once the
  // element is gone. The explicit return type turns pointers to different record classes into one
  // common type, which needs the full definitions of those classes and so the style headers
  // included above.
  properties.AddObject("Basic", [this]() -> TG_Varnik* { return GetBasic(); });
  properties.AddObject("SignOutLine", [this]() -> TG_Varnik* { return GetSignOutLine(); });
  properties.AddObject("OutLine", [this]() -> TG_Varnik* { return GetOutLine(); });
  properties.AddObject("Font", [this]() -> TG_Varnik* { return GetFont(); });
  properties.AddObject("Symbol", [this]() -> TG_Varnik* { return GetSymbol(); });
  properties.AddObject("GraphicObjectLink", [this]() -> TG_Varnik* { return GetGraphicObjectLink(); });
  properties.AddObject("ConditionLinks", [this] { return GetConditionLinks(); });
  properties.AddObject("EGISMapLayout", [this] { return GetEGISMapLayout(); });
  // A null reader publishes the name and its place in the order without offering a value.
  properties.Add("ElementRectangle", TPublishedType::Other, nullptr);
  properties.Add("ScreenBuffer", TPublishedType::Other, nullptr);
  properties.Add("CalculationLevel", TPublishedType::Integer, [this] { return TVarValue(GetCalculationLevel()); });
  properties.Add("Link_LinkToName", TPublishedType::Text, [this] { return TVarValue(GetLink_LinkToName()); });
  properties.AddObject("Attributes", [this]() -> TG_Varnik* { return GetAttributes(); });
  properties.Add("SelectionColor", TPublishedType::Integer, [this] { return TVarValue(GetSelectionColor()); });
  properties.Add("FixedVertical", TPublishedType::Boolean, [this] { return TVarValue(GetFixedVertical()); });
  properties.Add("FixedHorizontal", TPublishedType::Boolean, [this] { return TVarValue(GetFixedHorizontal()); });
  properties.Add("DATA_ProjectID", TPublishedType::Text, [self] { return TVarValue(self->GetDATA_ProjectID()); });
  properties.AddObject("DATA_Database", [self] { return self->GetDATA_Database(); });
  properties.AddObject("DATA_FirstObject", [self] { return self->GetDATA_FirstObject(); });
  properties.Add("DATA_ObjectCount", TPublishedType::Integer, [self] { return TVarValue(self->GetDATA_ObjectCount()); });
  properties.Add("DATA_DatabaseName", TPublishedType::Text, [self] { return TVarValue(self->GetDATA_DatabaseName()); });
}

bool TGClass_GraphicElementar::CollectionCompareItemID(std::string& id) const {
  // Elements are told apart by this name alone, so two with the same user class name give the same
  // ID.
  id = GetUserClassName();
  return true;
}

// ---- Life cycle and property changes ----

void TGClass_GraphicElementar::AfterInsert(std::int32_t AXWide, std::int32_t AYWide, std::int32_t AWorld2,
                                           std::uint8_t ALayer) {
  // Only the record is written: position and style stay as they are, and neither SetExtention nor
  // a calculation is started here. Both world widths receive the same value.
  SetXWide(AXWide);
  SetYWide(AYWide);
  SetRXWide(AWorld2);
  SetRYWide(AWorld2);
  SetLayer(ALayer);
}

void TGClass_GraphicElementar::SetElementPosition(std::int32_t AXPos, std::int32_t AYPos, std::int32_t AXWide,
                                                  std::int32_t AYWide) {
  SetElementRectangle({AXPos, AYPos, AXWide, AYWide});
}

void TGClass_GraphicElementar::SetElementPosition(const TRect32& Bounds) {
  // Turns two corners into a corner and a size: {100, 200, 150, 230} becomes 100, 200, 50, 30.
  // Passing such a rectangle straight to SetElementRectangle would make the element 150 wide and
  // 230 high.
  SetElementPosition(Bounds.left, Bounds.top, Bounds.right - Bounds.left, Bounds.bottom - Bounds.top);
}

void TGClass_GraphicElementar::SetBasicProperties(std::int32_t AXPos, std::int32_t AYPos, std::int32_t AXWide,
                                                  std::int32_t AYWide, std::uint8_t ALayer) {
  SetElementPosition(AXPos, AYPos, AXWide, AYWide);
  SetLayer(ALayer);
  AddStyle(TGClass_GraphicBasic::kStyleFixed);
}

void TGClass_GraphicElementar::PropertyChangeCalcDrawPict(TDeviceContext* CalcDC) {
  AddToGraphicUpdateRegion();
  // The pictures must be new before the calculation, which places them.
  ClearElementPictures();
  CreateElementPictures();
  // These columns take their calculation from the frame's master, so a change in one of them has
  // to recalculate by way of the master; other elements need only their own CalcDraw.
  if (TypeInSet(kMasterColumnTypes, Ident()))
    CALC_CalcDrawMaster(CalcDC);
  else
    CalcDraw(CalcDC);
  // The dependents come after the calculation here, unlike in PropertyChangeCalcDraw, and so
  // refresh themselves from the new result.
  Link_RefreshDependingElements();
  AddToGraphicUpdateRegion();
}

void TGClass_GraphicElementar::PropertyChangeCalcDrawPictDC() {
  // The context lives only for the duration of this call, so an override of CalcDraw must not keep
  // the pointer it is given.
  TMeasuringContext screen;
  PropertyChangeCalcDrawPict(&screen);
}

void TGClass_GraphicElementar::CALC_CalcDrawMaster(TDeviceContext* CalcDC) {
  // An element already marked as master is used at once and the group is not asked to choose
  // again. Outside a group, or when the group names none, the element calculates itself, so
  // exactly one CalcDraw is started in every case.
  TGClass_GraphicElementar* master = IsMaster ? this : CALC_SetMaster();
  if (master == nullptr) master = this;
  master->CalcDraw(CalcDC);
}

TGClass_GraphicElementar* TGClass_GraphicElementar::CALC_SetMaster() {
  return Ask(*this, &IVarnikGraphicGroup::CALC_SetFrameMaster);
}

void TGClass_GraphicElementar::CALC_CheckScaleField() { Ask(*this, &IVarnikGraphicGroup::CALC_CheckScaleField); }

void TGClass_GraphicElementar::AddToGraphicUpdateRegion() {
  IVarnikGraphic* graphic = nullptr;
  // Adds the rectangle as it was last determined and does not work it out anew. That is why the
  // property changes call this method once before and once after the calculation.
  if (GetGraphicInterface(graphic)) graphic->AddToUpdateRectangle(ScreenRefreshRectangle);
}

void TGClass_GraphicElementar::ClearGraphicUpdateRegion() {
  IVarnikGraphic* graphic = nullptr;
  if (GetGraphicInterface(graphic)) graphic->ClearUpdateRectangle();
}

void TGClass_GraphicElementar::INFO_AddGraphicException(const std::exception& AException) {
  IVarnikGraphic* graphic = nullptr;
  if (!GetGraphicInterface(graphic)) return;
  // Tested before the general case because an EVarnikError carries a whole list of lines; what()
  // would reduce it to a single text.
  if (const auto* error = dynamic_cast<const EVarnikError*>(&AException)) {
    graphic->AddErrorLines(error->Errors());
    return;
  }
  TStringList lines;
  lines.Add(AException.what());
  graphic->AddErrorLines(lines);
}

void TGClass_GraphicElementar::INFO_AddGraphicException(std::exception_ptr AException) {
  // std::rethrow_exception requires a non-null pointer, so an empty one is turned away first.
  if (!AException) return;
  try {
    // An exception_ptr does not reveal its type, so it is thrown and caught again at once. The
    // reference caught is passed to the other overload, which then decides between several lines
    // and one.
    std::rethrow_exception(AException);
  } catch (const std::exception& error) {
    INFO_AddGraphicException(error);
  } catch (...) {
    // A foreign exception without a message leaves no line.
  }
}

}  // namespace varnik
