// The page of a graphic: paper sizes and their stored copies, the projection and coordinate
// texts, the zoom history, and the flexible page ranges.
#include "graphics/document/GraphicPage.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <vector>

#include "core/app/PaperSizes.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/PassThrough.h"
#include "core/model/VarnikSort.h"
#include "core/text/NumberText.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/device/PdfPages.h"

namespace varnik {

namespace {

// Classes 169 to 171 are only looked up in the registry by these numbers, and their objects are
// handled as plain TG_Varnik. The other four are tied to their types in ProvideGraphicPageClasses
// at the end.
enum : std::uint16_t {
  kPageParamsID = 168, kProjectionParamsID = 169, kProjectionUnitID = 170, kProjectionUnitsID = 171,
  kGraphicPageID = 172, kPageViewID = 280, kPageViewsID = 281
};

// In tenths of a millimetre, so 2100 is 210 mm; dividing by 100 gives the centimetres a paper size
// holds, 21.0 by 29.7.
constexpr std::int32_t kA4Width = 2100, kA4Height = 2970;

// The items of the projection (class 169), read by number.
enum : std::int32_t {
  // The numbers run on from 1 to 9 (kScaleXIdent is 5, kUseProjectionIdent is 9). An enumerator
  // inserted in the middle would shift all later ones, and the reads would hit other items.
  kPaperPosXIdent = 1, kPaperPosYIdent, kWorldPosXIdent, kWorldPosYIdent, kScaleXIdent, kScaleYIdent,
  kXDirectionRightIdent, kYDirectionDownIdent, kUseProjectionIdent
};
// The items of a unit (class 170).
enum : std::int32_t { kUnitFactorIdent = 1, kUnitNameIdent };

// One axis of the projection.
struct TProjectionAxis {
  // PaperPos and WorldPos are the same point in the two systems: PaperToWorld of PaperPos yields
  // WorldPos whatever the scale and direction.
  std::int32_t PaperPos = 0;
  double WorldPos = 0;
  double Scale = 0;
  bool Forward = false;  // x to the right, y downwards
};

// Reads one axis afresh on every call, so a changed projection takes effect at once. Without a
// projection the axis stays all zero, and both conversions then return 0.
TProjectionAxis AxisOf(const TG_Varnik* projection, bool vertical) {
  TProjectionAxis axis;
  if (projection == nullptr) return axis;
  axis.PaperPos = projection->GetPVInt32(vertical ? kPaperPosYIdent : kPaperPosXIdent);
  axis.WorldPos = projection->GetPVReal(vertical ? kWorldPosYIdent : kWorldPosXIdent);
  axis.Scale = projection->GetPVReal(vertical ? kScaleYIdent : kScaleXIdent);
  axis.Forward = projection->GetPVBoolean(vertical ? kYDirectionDownIdent : kXDirectionRightIdent);
  return axis;
}

// With PaperPos 500, WorldPos 10 and Scale 0.5, paper 700 lies 200 units ahead and gives 110 on a
// forward axis; on a reversed axis the difference is -200 and the result -90. Unsigned subtraction
// makes an extreme difference wrap, where a signed one would be undefined.
double PaperToWorld(const TProjectionAxis& axis, std::int32_t paper) {
  // The difference is taken in 32 bits before the multiplication, as the stored form has it.
  const auto difference = static_cast<std::int32_t>(
      axis.Forward ? static_cast<std::uint32_t>(paper) - static_cast<std::uint32_t>(axis.PaperPos)
                   : static_cast<std::uint32_t>(axis.PaperPos) - static_cast<std::uint32_t>(paper));
  return difference * axis.Scale + axis.WorldPos;
}

// The offset is rounded into 32 bits (a value that is no number as 0) before it is applied.
std::int32_t WorldToPaper(const TProjectionAxis& axis, double world) {
  // Keeps the division below from running with a zero divisor.
  if (axis.Scale == 0) return axis.PaperPos;
  // The inverse of PaperToWorld up to rounding: with PaperPos 500, WorldPos 10 and Scale 0.5,
  // world 110 gives the offset 200 and so paper 700 on a forward axis.
  const std::int64_t offset = RoundHalfEvenInt32((world - axis.WorldPos) / axis.Scale);
  // Summed in 64 bits, because position and offset can each fill 32 bits; the clamp then has the
  // true sum to cut, and the final cast cannot change it.
  const std::int64_t paper = axis.Forward ? axis.PaperPos + offset : axis.PaperPos - offset;
  return static_cast<std::int32_t>(std::clamp<std::int64_t>(paper, INT32_MIN, INT32_MAX));
}

// Judged by the dynamic type of the class object, so no list of class IDs has to be kept here.
bool IsPlaceholder(const TVarnikClass& cls) { return dynamic_cast<const TPlaceholderClass*>(&cls) != nullptr; }

// A unit list made new gets its units only when the unit class is built; a placeholder keeps
// no items to set.
void AddUnit(TG_Varnik& units, double factor, std::string_view name) {
  // Looked up on each call, so what counts is the class registered at the moment the unit list is
  // made.
  const TVarnikClass& unitClass = RegisteredClassOf(kProjectionUnitID);
  if (IsPlaceholder(unitClass)) return;
  // The unit goes to the end of the list, so the order of the AddUnit calls is the order in which
  // GetKoordTxt later tries the units.
  TG_Varnik* unit = units.AddClassToCollection(unitClass);
  unit->SetPVReal(kUnitFactorIdent, factor);
  unit->SetPVString(kUnitNameIdent, name);
}

// Collects borrowed pointers in list order and leaves out items that are no TG_Varnik. A missing
// list and an empty one both give an empty result, so callers have one case to test.
std::vector<const TG_Varnik*> UnitsOf(const TG_Varnik* unitDefs) {
  std::vector<const TG_Varnik*> units;
  if (unitDefs == nullptr) return units;
  for (std::int32_t i = 0; i < unitDefs->Count(); ++i)
    if (const TG_Varnik* unit = unitDefs->At(i)->AsVarnik()) units.push_back(unit);
  return units;
}

// The coordinate text already begins with ": ", so nothing is put between it and the label: label
// L with ": 5.00 cm" becomes " L: 5.00 cm".
std::string Labelled(std::uint16_t label, const std::string& coordinate) {
  return " " + GetResourceText(label) + coordinate;
}

}  // namespace

// ---- Page parameters ----

VARNIK_CLASS_DEFINE(TGClass_PageParams, TG_Varnik, "TGClass_PageParams")

void TGClass_PageParams::InitProperties() {
  // Here and below a default is set only when the Init call returns true, that is for an item just
  // made; an item already present keeps its value.
  if (InitProperty<TG_PropertyByte>(OldPageFormatIdent)) SetPVByte(OldPageFormatIdent, 1);
  InitProperty<TG_PropertyByte>(OldPageLandscapeIdent);
  if (InitProperty<TG_PropertyInt32>(PrevPageSizeXIdent)) SetPVInt32(PrevPageSizeXIdent, kA4Width);
  if (InitProperty<TG_PropertyInt32>(PrevPageSizeYIdent)) SetPVInt32(PrevPageSizeYIdent, kA4Height);
  // Must come after items 3 and 4, since a new paper size is filled from them: 2100 and 2970
  // become 21.0 and 29.7 cm. A page that has the two numbers but no paper object thus gets its
  // paper from them.
  if (InitVarnikClass<TGClass_PaperSize>(PaperSizeIdent, 1)) {
    PaperSize()->SetWidth(GetPVInt32(PrevPageSizeXIdent) / 100.0);
    PaperSize()->SetHeight(GetPVInt32(PrevPageSizeYIdent) / 100.0);
  }
  InitProperty<TG_PropertyByte>(AllowQuickConfigIdent);
  InitVarnikClass<TGClass_PaperSizes>(PaperSizesIdent, 2);
  if (InitProperty<TG_PropertyByte>(QVC_AllowOrientationChangeIdent))
    SetPVBoolean(QVC_AllowOrientationChangeIdent, true);
}

// The copy is a root object owned by the unique_ptr, not an item of the page parameters. It exists
// from here until FreeRuntime.
void TGClass_PageParams::InitRuntime() {
  OldPageSizeX = 0;
  OldPageSizeY = 0;
  OldPaperSize = CreateRoot<TGClass_PaperSize>();
}

TGClass_PaperSize* TGClass_PageParams::PaperSize() const { return ChildAs<TGClass_PaperSize>(*this, PaperSizeIdent); }

TGClass_PaperSizes* TGClass_PageParams::PaperSizes() const {
  return ChildAs<TGClass_PaperSizes>(*this, PaperSizesIdent);
}

// Rounded, not cut, because centimetres are seldom exact in binary: 2.3 * 100 comes out just below
// 230 and would be cut to 229. Without a paper object the size is 0.
std::int32_t TGClass_PageParams::PageSizeX() const {
  const TGClass_PaperSize* paper = PaperSize();
  return paper != nullptr ? RoundHalfEvenInt32(paper->Width() * 100) : 0;
}

std::int32_t TGClass_PageParams::PageSizeY() const {
  const TGClass_PaperSize* paper = PaperSize();
  return paper != nullptr ? RoundHalfEvenInt32(paper->Height() * 100) : 0;
}

// The divisor is a real number, so tenths of a millimetre survive: 2105 is stored as 21.05 cm.
// Without a paper object the value is dropped.
void TGClass_PageParams::SetPageSizeX(std::int32_t value) {
  if (TGClass_PaperSize* paper = PaperSize()) paper->SetWidth(value / 100.0);
}

void TGClass_PageParams::SetPageSizeY(std::int32_t value) {
  if (TGClass_PaperSize* paper = PaperSize()) paper->SetHeight(value / 100.0);
}

// Nothing is cached: the code is found anew from the current size. The orientation is asked for
// only because the search delivers both.
std::int32_t TGClass_PageParams::DefaultPageFormat() const {
  std::int32_t code = -1, orientation = 0;
  FindPrinterPaperSize(PageSizeX(), PageSizeY(), code, orientation);
  return code;
}

void TGClass_PageParams::SetDefaultPageSizes(std::int32_t AFormatIndex, bool Landscape) {
  if (AFormatIndex < kPaperFormatA5 || AFormatIndex > kPaperFormatA0) return;
  // The range check above is what keeps this index inside the formats the function accepts; a
  // negative index would turn into a huge one in the cast.
  const TPaperFormat& format = PaperFormats()[static_cast<std::size_t>(AFormatIndex)];
  // Landscape swaps the two sides: a format 2100 wide and 2970 high gives X 2970 and Y 2100.
  SetPageSizeX(Landscape ? format.Height : format.Width);
  SetPageSizeY(Landscape ? format.Width : format.Height);
}

// Takes over the paper's content into the existing copy. Before InitRuntime and after FreeRuntime
// there is no copy, and the call does nothing.
void TGClass_PageParams::SetOldPaperSize() {
  if (OldPaperSize) OldPaperSize->AssignClass(PaperSize());
}

// The paper object is the working value and items 1 to 4 are derived from it, so whatever was
// written to them directly is replaced here. A paper of 29.7 by 21.0 cm leaves 2970 and 2100 in
// items 3 and 4.
void TGClass_PageParams::BeforeTGStore() {
  std::int32_t code = -1, orientation = 0;
  FindPrinterPaperSize(PageSizeX(), PageSizeY(), code, orientation);
  SetPVByte(OldPageFormatIdent, static_cast<std::uint8_t>(code));
  SetPVBoolean(OldPageLandscapeIdent, orientation == kOrientationLandscape);
  SetPVInt32(PrevPageSizeXIdent, PageSizeX());
  SetPVInt32(PrevPageSizeYIdent, PageSizeY());
}

std::string TGClass_PageParams::GetUserClassName() const { return GetResourceText(kMsgPageLayout); }

// Resets the record to its default state whichever clipboard class is asked for, so nothing the
// caller left in it remains.
void TGClass_PageParams::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = {};
}

// Gathers the child objects to show, sorts them and only then adds the nodes; the sorting works on
// a separate list, so the order of the items themselves stays as it is.
void TGClass_PageParams::TreeViewUI_CreateChildNodes() {
  if (!TreeViewUI_HasConnection()) return;
  std::vector<TG_Varnik*> shown;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TG_Varnik* child = At(i)->AsVarnik();
    // A SortID of 0 keeps a child out of the tree; plain properties that are no TG_Varnik are
    // skipped as well.
    if (child == nullptr || child->SortID == 0) continue;
    if (child->Ident() == PaperSizesIdent && !AllowQuickConfig()) continue;
    shown.push_back(child);
  }
  // A stable sort, so children with the same SortID keep their item order.
  std::stable_sort(shown.begin(), shown.end(), [](const TG_Varnik* left, const TG_Varnik* right) {
    return TG_VarnikSortIDComparer::Compare(left, right) < 0;
  });
  for (TG_Varnik* child : shown) TreeViewUI_AddChildClass(child);
}

// ---- Page views ----

VARNIK_CLASS_DEFINE(TGClass_PageView, TG_Varnik, "TGClass_PageView")

void TGClass_PageView::InitProperties() {
  // No defaults are set here: a view gets its values from SetView, which AddView calls right after
  // making it.
  InitProperty<TG_PropertyInt32>(CenterXIdent);
  InitProperty<TG_PropertyInt32>(CenterYIdent);
  InitProperty<TG_PropertyReal>(ZoomIdent);
}

void TGClass_PageView::SetView(std::int32_t ACenterX, std::int32_t ACenterY, double AZoom) {
  SetPVInt32(CenterXIdent, ACenterX);
  SetPVInt32(CenterYIdent, ACenterY);
  SetPVReal(ZoomIdent, AZoom);
}

VARNIK_CLASS_DEFINE(TGClass_PageViews, TG_Varnik, "TGClass_PageViews")

void TGClass_PageViews::InitProperties() { LoadClassCollection(TGClass_PageView::StaticVarnikClass()); }

// Names the same item class that InitProperties loads the collection with.
void TGClass_PageViews::GetCollectionClassInfo(TCollectionOptions& options) const {
  options.CollectionClass = &TGClass_PageView::StaticVarnikClass();
}

// An index outside the list gives null instead of an error. AddView relies on this for an empty
// list, where it asks for view -1, and StepView relies on it at both ends of the history.
TGClass_PageView* TGClass_PageViews::View(std::int32_t AIndex) const {
  return AIndex >= 0 && AIndex < Count() ? dynamic_cast<TGClass_PageView*>(At(AIndex)->AsVarnik()) : nullptr;
}

std::int32_t TGClass_PageViews::ViewCount() const { return Count(); }

bool TGClass_PageViews::AddView(std::int32_t CenterX, std::int32_t CenterY, double Zoom) {
  // Only the last view is compared; the same place and zoom further back in the list does not stop
  // a new entry.
  if (const TGClass_PageView* last = View(Count() - 1)) {
    if (last->CenterX() == CenterX && last->CenterY() == CenterY && last->Zoom() == Zoom) return false;
  }
  // Frees the oldest view, so pointers to it end here and every remaining index moves down by one:
  // with 16 views the new one lands at index 15 again.
  if (Count() >= kMaxViews) AtFree(0);
  auto* view = static_cast<TGClass_PageView*>(AddClassToCollection(TGClass_PageView::StaticVarnikClass()));
  view->SetView(CenterX, CenterY, Zoom);
  return true;
}

// ---- Graphic page ----

VARNIK_CLASS_DEFINE(TGClass_GraphicPage, TG_Varnik, "TGClass_GraphicPage")

void TGClass_GraphicPage::InitProperties() {
  // The page parameters come first because the first page view below is centred by their size.
  InitVarnikClass<TGClass_PageParams>(PageParamsIdent);
  InitVarnikClass(RegisteredClassOf(kProjectionParamsID), ProjectionParamsIdent);
  // One unit without a name: a world position of 250 is shown as 2.50 with no unit text after it.
  if (InitVarnikClass(RegisteredClassOf(kProjectionUnitsID), PositionUnitsIdent)) AddUnit(*PositionUnits(), 100, "");
  // The units go in from large to small, because GetKoordTxt takes the first one that is smaller
  // than the value and falls back on the last. In another order a large value could stop at cm.
  if (InitVarnikClass(RegisteredClassOf(kProjectionUnitsID), SizeUnitsIdent)) {
    AddUnit(*SizeUnits(), 100000, "km");
    AddUnit(*SizeUnits(), 100, "m");
    AddUnit(*SizeUnits(), 1, "cm");
  }
  // Turns paper units into the default unit: 2100 / 100 is shown as 21.00 cm.
  if (InitProperty<TG_PropertyReal>(DefaultUnitFactorIdent)) SetDefaultUnitFactor(100);
  if (InitProperty<TG_PropertyString>(DefaultUnitNameIdent)) SetDefaultUnitName("cm");
  // A new history starts with one view of the whole page's centre at zoom 1.0, for A4 at 1050,
  // 1485. The history therefore has a view to step back to after the first AddView.
  if (InitVarnikClass<TGClass_PageViews>(PageViewsIdent)) {
    const TGClass_PageParams* params = PageParams();
    PageViews()->AddView(params->PageSizeX() / 2, params->PageSizeY() / 2, 1.0);
  }
  InitProperty<TG_PropertyByte>(ActivePageViewIdent);
}

// Both records live only at run time and start from their defaults, so the position record begins
// as a cursor position.
void TGClass_GraphicPage::InitRuntime() {
  PageInformation = {};
  ObjPosPoint = {};
}

// Brings the stored index in line with the list actually present: index 9 with 4 views becomes 3.
// A missing list is treated like an empty one.
void TGClass_GraphicPage::AfterInitProperties() {
  const TGClass_PageViews* views = PageViews();
  const std::int32_t last = views != nullptr ? views->ViewCount() - 1 : -1;
  // Without max, a last index of -1 would become 255 in the cast to a byte.
  if (ActivePageView() > last) SetActivePageView(static_cast<std::uint8_t>(std::max(last, 0)));
}

TGClass_PageParams* TGClass_GraphicPage::PageParams() const {
  return ChildAs<TGClass_PageParams>(*this, PageParamsIdent);
}

TG_Varnik* TGClass_GraphicPage::ProjectionParams() const { return ChildOf(*this, ProjectionParamsIdent); }

TG_Varnik* TGClass_GraphicPage::PositionUnits() const { return ChildOf(*this, PositionUnitsIdent); }

TG_Varnik* TGClass_GraphicPage::SizeUnits() const { return ChildOf(*this, SizeUnitsIdent); }

TGClass_PageViews* TGClass_GraphicPage::PageViews() const { return ChildAs<TGClass_PageViews>(*this, PageViewsIdent); }

double TGClass_GraphicPage::GetWX(std::int32_t PX) const { return PaperToWorld(AxisOf(ProjectionParams(), false), PX); }

double TGClass_GraphicPage::GetWY(std::int32_t PY) const { return PaperToWorld(AxisOf(ProjectionParams(), true), PY); }

double TGClass_GraphicPage::ProjectionScaleX() const { return AxisOf(ProjectionParams(), false).Scale; }

double TGClass_GraphicPage::ProjectionScaleY() const { return AxisOf(ProjectionParams(), true).Scale; }

TGClass_GraphicPage::TWorldPlace TGClass_GraphicPage::WorldPlace(std::int32_t PX, std::int32_t PY, std::int32_t PXWide,
                                                                  std::int32_t PYWide) const {
  const TG_Varnik* projection = ProjectionParams();
  const TProjectionAxis x = AxisOf(projection, false), y = AxisOf(projection, true);
  // Positions are shifted and turned by the axis, widths are only scaled: a width of 200 at scale
  // 0.5 is 100, whichever way the axis runs.
  return {PaperToWorld(x, PX), PaperToWorld(y, PY), PXWide * x.Scale, PYWide * y.Scale};
}

std::int32_t TGClass_GraphicPage::GetPX(double WX) const { return WorldToPaper(AxisOf(ProjectionParams(), false), WX); }

std::int32_t TGClass_GraphicPage::GetPY(double WY) const { return WorldToPaper(AxisOf(ProjectionParams(), true), WY); }

// The caller passes both forms of the coordinate, and the projection's use flag decides which one
// is shown. World values are divided by a unit from UnitDefs; paper values by the default unit
// factor, and UnitDefs is then not looked at.
std::string TGClass_GraphicPage::GetKoordTxt(std::int32_t APCoord, double AWCoord, const TG_Varnik* UnitDefs) const {
  // Stays in force for paper values, and also for world values when the unit list is empty; the
  // world value is then shown undivided.
  std::string unitName = DefaultUnitName();
  double value = 0;
  const TG_Varnik* projection = ProjectionParams();
  if (projection != nullptr && projection->GetPVBoolean(kUseProjectionIdent)) {
    value = AWCoord;
    const std::vector<const TG_Varnik*> units = UnitsOf(UnitDefs);
    if (!units.empty()) {
      // The first unit smaller than the value, else the last (the smallest) of the list.
      const auto fits = std::find_if(units.begin(), units.end(), [AWCoord](const TG_Varnik* unit) {
        // Strictly smaller, and by absolute value, so negative values choose like positive ones.
        // With the size units 250 is shown as 2.50 m, while exactly 100 is not above the metre's
        // factor and is shown as 100.00 cm.
        return unit->GetPVReal(kUnitFactorIdent) < std::fabs(AWCoord);
      });
      // back() needs a non-empty list, which the test above ensures. A value of 0.5 is above none
      // of the factors 100000, 100 and 1 and so falls to cm.
      const TG_Varnik* unit = fits != units.end() ? *fits : units.back();
      // Divides the signed value, so -250 becomes -2.50 although the unit was chosen without the
      // sign.
      value = AWCoord / unit->GetPVReal(kUnitFactorIdent);
      unitName = unit->GetPVString(kUnitNameIdent);
    }
  } else {
    value = APCoord / DefaultUnitFactor();
  }
  return ": " + FloatToStrFixedLocal(value, 2) + " " + unitName;
}

// Paper and world coordinate are both taken from ObjPosPoint as they stand; nothing is converted
// here, so whoever fills the record must set the two together.
std::string TGClass_GraphicPage::GetPosXTxt() const {
  return Labelled(ObjPosPoint.ObjPointType != PPT_Curs ? kMsgPosX : kMsgCurX,
                  GetKoordTxt(ObjPosPoint.ObjPointX1, ObjPosPoint.ObjPointWX1, PositionUnits()));
}

std::string TGClass_GraphicPage::GetPosYTxt() const {
  return Labelled(ObjPosPoint.ObjPointType != PPT_Curs ? kMsgPosY : kMsgCurY,
                  GetKoordTxt(ObjPosPoint.ObjPointY1, ObjPosPoint.ObjPointWY1, PositionUnits()));
}

// The second point of the record means something else for each type: the end of a line, the radius
// of a circle in X2, otherwise a width. A cursor has no second point and gives an empty text.
// Lengths use the size units, not the position units.
std::string TGClass_GraphicPage::GetWideXTxt() const {
  const TGL_ObjPType type = ObjPosPoint.ObjPointType;
  if (type == PPT_Curs) return {};
  const std::uint16_t label = type == PPT_Line ? kMsgEndX : type == PPT_Circ ? kMsgRadius : kMsgWidth;
  return Labelled(label, GetKoordTxt(ObjPosPoint.ObjPointX2, ObjPosPoint.ObjPointWX2, SizeUnits()));
}

// Empty for a circle too, since its one measure is already shown by GetWideXTxt.
std::string TGClass_GraphicPage::GetWideYTxt() const {
  const TGL_ObjPType type = ObjPosPoint.ObjPointType;
  if (type == PPT_Curs || type == PPT_Circ) return {};
  return Labelled(type == PPT_Line ? kMsgEndY : kMsgHeight,
                  GetKoordTxt(ObjPosPoint.ObjPointY2, ObjPosPoint.ObjPointWY2, SizeUnits()));
}

// Unlike GetPosXTxt this does not use ObjPosPoint: the world value is worked out from the given
// paper position.
std::string TGClass_GraphicPage::GetPagePosXTxt(std::int32_t PosX) const {
  return Labelled(kMsgPosX, GetKoordTxt(PosX, GetWX(PosX), PositionUnits()));
}

std::string TGClass_GraphicPage::GetPagePosYTxt(std::int32_t PosY) const {
  return Labelled(kMsgPosY, GetKoordTxt(PosY, GetWY(PosY), PositionUnits()));
}

std::string TGClass_GraphicPage::GetPageSizeXTxt(std::int32_t SizeX) const {
  return Labelled(kMsgWidth, GetKoordTxt(SizeX, GetWX(SizeX), PositionUnits()));
}

std::string TGClass_GraphicPage::GetPageSizeYTxt(std::int32_t SizeY) const {
  return Labelled(kMsgHeight, GetKoordTxt(SizeY, GetWY(SizeY), PositionUnits()));
}

// The views ahead go first, because the list compares with and appends to its last entry, which
// must be the active view by then. With 5 views and view 2 active, views 4 and 3 are freed and the
// new one becomes view 3. A view equal to the active one is not added, but the views ahead are
// gone all the same.
void TGClass_GraphicPage::AddView(std::int32_t CenterX, std::int32_t CenterY, double Zoom) {
  TGClass_PageViews* views = PageViews();
  if (views == nullptr) return;
  while (views->ViewCount() > ActivePageView() + 1) views->AtFree(views->Count() - 1);
  views->AddView(CenterX, CenterY, Zoom);
  // The last view becomes active whether or not one was added. The limit of 16 views keeps the
  // index within a byte.
  SetActivePageView(static_cast<std::uint8_t>(std::max(views->ViewCount() - 1, 0)));
}

// The index is formed in 32 bits, so a step back from view 0 gives -1, which View rejects, and not
// 255. On failure neither the active view nor the caller's three values are touched.
bool TGClass_GraphicPage::StepView(std::int32_t AStep, std::int32_t& CenterX, std::int32_t& CenterY, double& Zoom) {
  const TGClass_PageViews* views = PageViews();
  const std::int32_t index = ActivePageView() + AStep;
  const TGClass_PageView* view = views != nullptr ? views->View(index) : nullptr;
  if (view == nullptr) return false;
  SetActivePageView(static_cast<std::uint8_t>(index));
  CenterX = view->CenterX();
  CenterY = view->CenterY();
  Zoom = view->Zoom();
  return true;
}

bool TGClass_GraphicPage::GetViewPrev(std::int32_t& CenterX, std::int32_t& CenterY, double& Zoom) {
  return StepView(-1, CenterX, CenterY, Zoom);
}

bool TGClass_GraphicPage::GetViewNext(std::int32_t& CenterX, std::int32_t& CenterY, double& Zoom) {
  return StepView(1, CenterX, CenterY, Zoom);
}

// ---- Flexible pages ----

void TFlexPages::Clear() {
  // Back to the initial state: empty lists and one page, so the range getters return 0 for every
  // page until the lists are filled again.
  PagePictures.clear();
  PageDepths.clear();
  PageCount = 1;
}

namespace {

// Turns a 1-based page into its entry, page 1 into entry 0. The pointer leads into the vector and
// holds only until the vector changes.
template <class T>
const T* EntryOfPage(const std::vector<T>& entries, std::int32_t page) {
  // The size is cast to a signed number so that the comparison stays signed; page 0 must be
  // refused here, as page - 1 would become a huge index.
  if (page < 1 || page > static_cast<std::int32_t>(entries.size())) return nullptr;
  return &entries[static_cast<std::size_t>(page - 1)];
}

}  // namespace

// The list alone decides, not PageCount. Pictures and depths are separate lists, so a page may
// have one range and lack the other.
std::int32_t TFlexPages::BeginPic(std::int32_t OnPage) const {
  const TPagePictRange* range = EntryOfPage(PagePictures, OnPage);
  return range != nullptr ? range->BeginPic : 0;
}

std::int32_t TFlexPages::EndPic(std::int32_t OnPage) const {
  const TPagePictRange* range = EntryOfPage(PagePictures, OnPage);
  return range != nullptr ? range->EndPic : 0;
}

double TFlexPages::BeginDepth(std::int32_t OnPage) const {
  const TPageDepthRange* range = EntryOfPage(PageDepths, OnPage);
  return range != nullptr ? range->BeginDepth : 0.0;
}

double TFlexPages::EndDepth(std::int32_t OnPage) const {
  const TPageDepthRange* range = EntryOfPage(PageDepths, OnPage);
  return range != nullptr ? range->EndDepth : 0.0;
}

void ProvideGraphicPageClasses() {
  // Ties each class ID to its type, which RegisteredClassOf needs to find it by number.
  ProvideVarnikClass(kPageParamsID, TGClass_PageParams::StaticVarnikClass(), {.ImageIndex = 60, .HelpClassID = 1895});
  ProvideVarnikClass(kPageViewID, TGClass_PageView::StaticVarnikClass());
  ProvideVarnikClass(kPageViewsID, TGClass_PageViews::StaticVarnikClass());
  ProvideVarnikClass(kGraphicPageID, TGClass_GraphicPage::StaticVarnikClass());
  // The numbers repeat the Ident enumerators of each class; a change to an enum has to be made
  // here as well.
  RegisterVarnikAttributes(TGClass_PageParams::StaticVarnikClass(),
                           {{1, "OldPageFormat", "TG_PropertyByte"},
                            {2, "OldPageLandscape", "TG_PropertyBoolean"},
                            {3, "PrevPageSizeX", "TG_PropertyInt32"},
                            {4, "PrevPageSizeY", "TG_PropertyInt32"},
                            {5, "PaperSize", "TGClass_PaperSize"},
                            {6, "AllowQuickConfig", "TG_PropertyBoolean"},
                            {7, "PaperSizes", "TGClass_PaperSizes"},
                            {8, "QVC_AllowOrientationChange", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_PageView::StaticVarnikClass(),
                           {{1, "CenterX", "TG_PropertyInt32"},
                            {2, "CenterY", "TG_PropertyInt32"},
                            {3, "Zoom", "TG_PropertyReal"}});
  // Number 0 stands for the items of the collection, which have no fixed number of their own.
  RegisterVarnikAttributes(TGClass_PageViews::StaticVarnikClass(), {{0, "PageView", "TGClass_PageView"}});
  // Items 2 to 4 name their classes by text only, since they are held as plain TG_Varnik here.
  RegisterVarnikAttributes(TGClass_GraphicPage::StaticVarnikClass(),
                           {{1, "PageParams", "TGClass_PageParams"},
                            {2, "ProjectionParams", "TGClass_ProjectionParams"},
                            {3, "PositionUnits", "TGClass_ProjectionUnits"},
                            {4, "SizeUnits", "TGClass_ProjectionUnits"},
                            {5, "DefaultUnitFactor", "TG_PropertyReal"},
                            {6, "DefaultUnitName", "TG_PropertyString"},
                            {7, "PageViews", "TGClass_PageViews"},
                            {8, "ActivePageView", "TG_PropertyByte"}});
}

}  // namespace varnik
