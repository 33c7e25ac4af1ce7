// The element records: declarations with their defaults, the computed views of the position
// record, the page-size rule by anchors and coordinate origin, and the angle mapping.
#include "graphics/elements/ElementRecords.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/TableInterfaces.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/elements/ElementInterfaces.h"
#include "graphics/elements/PositionFrames.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

namespace {

// Keeps the stored records that graphic elements are built from: position, attributes, data-source
// link, legend options, cell design and angle. InitProperties of each record creates its
// properties and child objects and sets the defaults, and the accessors read and write through
// them. The position record derives its edges from origin and size with saturating arithmetic and
// shifts or stretches itself when the page size changes. ProvideElementRecordClasses ties the
// classes to their IDs and publishes the attribute names, which have to stay in step with
// InitProperties.
enum : std::uint16_t {
  kRecordID = 333, kLegendItemStructureID = 470, kLegendOptionsID = 471, kSegmentDefID = 1020
};

// The records' editors belong to the graphic element they lie in.
TG_Varnik* EnclosingElementOr(TG_Varnik& object) {
  // Falls back to the record itself, so the frame info handlers built on this do not return null
  // for a record outside an element.
  TG_Varnik* element = object.GetParentGraphicElementar();
  return element != nullptr ? element : &object;
}

bool ValueIn(std::uint8_t value, std::initializer_list<std::uint8_t> values) {
  for (std::uint8_t v : values) {
    if (v == value) return true;
  }
  return false;
}

}  // namespace

// Both values fit a double exactly, and so does their sum.
std::int32_t PaperSum(std::int32_t a, std::int32_t b) {
  // Adding in double avoids the undefined overflow of a 32-bit sum; the result is brought back
  // into range only afterwards. 2147483647 + 1 is formed as 2147483648 before SaturatedInt32 sees
  // it.
  return SaturatedInt32(static_cast<double>(a) + static_cast<double>(b));
}

std::int32_t PaperDifference(std::int32_t a, std::int32_t b) {
  return SaturatedInt32(static_cast<double>(a) - static_cast<double>(b));
}

// ---- Position record ----

VARNIK_CLASS_DEFINE(TGClass_GraphicBasic, TG_Varnik, "TGClass_GraphicBasic")

void TGClass_GraphicBasic::InitProperties() {
  // A default is set only where InitProperty returns true; setting it unconditionally would
  // overwrite the value of a property that already exists.
  if (InitProperty<TG_PropertyWord16>(IdentIdent)) SetIdent(GLOT_GraphicBasic);
  InitProperty<TG_PropertyByte>(SelectedIdent);
  InitProperty<TG_PropertyByte>(LayerIdent);
  if (InitProperty<TG_PropertyWord16>(StyleIdent)) SetStyle(kDefaultStyle);
  InitProperty<TG_PropertyInt32>(XPosIdent);
  InitProperty<TG_PropertyInt32>(YPosIdent);
  InitProperty<TG_PropertyInt32>(XWideIdent);
  InitProperty<TG_PropertyInt32>(YWideIdent);
  // The minimum sizes start at -1, which keeps an untouched minimum distinct from a stored 0.
  if (InitProperty<TG_PropertyInt32>(MinXWideIdent)) SetMinXWide(-1);
  if (InitProperty<TG_PropertyInt32>(MinYWideIdent)) SetMinYWide(-1);
  InitProperty<TG_PropertyReal>(RXPosIdent);
  InitProperty<TG_PropertyReal>(RYPosIdent);
  InitProperty<TG_PropertyReal>(RXWideIdent);
  InitProperty<TG_PropertyReal>(RYWideIdent);
  InitProperty<TG_PropertyInt32>(BasePXIdent);
  InitProperty<TG_PropertyInt32>(BasePYIdent);
  InitProperty<TG_PropertyString>(ElementNameIdent);
  if (InitProperty<TG_PropertyByte>(AnchorsIdent)) SetAnchors(kDefaultAnchors);
  InitProperty<TG_PropertyByte>(AnchorDynamicIdent);
  InitProperty<TG_PropertyByte>(CoordinateOriginIdent);
}

std::string TGClass_GraphicBasic::GetUserClassName() const { return GetResourceText(kMsgPosition); }

// The element owning the record chooses the editor frame that fits its kind. A record with another
// parent, or an element that names no frame, gets the plain rectangle frame.
const TVarnikClass& TGClass_GraphicBasic::GetFrameClass() const {
  if (const auto* element = dynamic_cast<const IVarnikGraphicElementar*>(ParentVarnik))
    if (const TVarnikClass* frame = element->GetPositionFrameClass()) return *frame;
  return TGFrame_BasicRectPos::StaticVarnikClass();
}

VARNIK_CLASS_DEFINE(TGFrame_BasicRectPos, TGClass_GraphicBasic, "TGFrame_BasicRectPos")
VARNIK_CLASS_DEFINE(TGFrame_SimpeGroupPos, TGClass_GraphicBasic, "TGFrame_SimpeGroupPos")
VARNIK_CLASS_DEFINE(TGFrame_ComplexGroupPos, TGClass_GraphicBasic, "TGFrame_ComplexGroupPos")
VARNIK_CLASS_DEFINE(TGHint_DblClickSelect, TG_Varnik, "TGHint_DblClickSelect")

void TGClass_GraphicBasic::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

std::int32_t TGClass_GraphicBasic::BeginPX() const { return PaperSum(XPos(), BasePX()); }

std::int32_t TGClass_GraphicBasic::BeginPY() const { return PaperSum(YPos(), BasePY()); }

std::int32_t TGClass_GraphicBasic::XRight() const { return PaperSum(XPos(), XWide()); }

// Moves the right edge by changing the width; XPos stays. With XPos 100, setting 180 gives a width
// of 80, and a value left of XPos gives a negative width.
void TGClass_GraphicBasic::SetXRight(std::int32_t value) { SetXWide(PaperDifference(value, XPos())); }

std::int32_t TGClass_GraphicBasic::YBottom() const { return PaperSum(YPos(), YWide()); }

void TGClass_GraphicBasic::SetYBottom(std::int32_t value) { SetYWide(PaperDifference(value, YPos())); }

void TGClass_GraphicBasic::SetElementRectangle(const TRect32& value) {
  SetXPos(value.left);
  SetYPos(value.top);
  SetXWide(value.right);
  SetYWide(value.bottom);
}

// The operators work on int, so the result is cast back to a byte. Clearing bit 4 in 15 gives 11,
// and the other bits are untouched.
void TGClass_GraphicBasic::SetAnchorBit(std::uint8_t bit, bool value) {
  const std::uint8_t anchors = Anchors();
  SetAnchors(static_cast<std::uint8_t>(value ? anchors | bit : anchors & ~bit));
}

// The mask adds up left 1, top 2, right 4 and bottom 8, so 11 is left, top and bottom: held at the
// left over the full height. Masks without a case, such as 0, 5 or 10, are reported as left top.
TGraphicAnchorType TGClass_GraphicBasic::AnchorTypeOf(std::uint8_t anchors) {
  switch (anchors) {
    case 11: return at_Left;
    case 9: return at_LeftBottom;
    case 7: return at_Top;
    case 15: return at_Center;
    case 13: return at_Bottom;
    case 6: return at_RightTop;
    case 14: return at_Right;
    case 12: return at_RightBottom;
    default: return at_LeftTop;
  }
}

// Inverse of AnchorTypeOf for the nine types. A mask without a case there does not survive the
// round trip: 5 reads as left top and comes back as 3.
std::uint8_t TGClass_GraphicBasic::AnchorsOf(TGraphicAnchorType anchorType) {
  switch (anchorType) {
    case at_Left: return 11;
    case at_LeftBottom: return 9;
    case at_Top: return 7;
    case at_Center: return 15;
    case at_Bottom: return 13;
    case at_RightTop: return 6;
    case at_Right: return 14;
    case at_RightBottom: return 12;
    default: return 3;
  }
}

// Codes 0 to 8 form a grid read row by row: the remainder by 3 is the column, the quotient the
// row, so 5 is right and centred vertically. Codes 9 to 14 fix one axis only, and the tests for
// the other axis are then all false.
bool TGClass_GraphicBasic::OriginIsLeft() const { return ValueIn(CoordinateOrigin(), {0, 3, 6, 11}); }
bool TGClass_GraphicBasic::OriginIsRight() const { return ValueIn(CoordinateOrigin(), {2, 5, 8, 12}); }
bool TGClass_GraphicBasic::OriginIsCenterX() const { return ValueIn(CoordinateOrigin(), {1, 4, 7, 9}); }
bool TGClass_GraphicBasic::OriginIsTop() const { return ValueIn(CoordinateOrigin(), {0, 1, 2, 13}); }
bool TGClass_GraphicBasic::OriginIsBottom() const { return ValueIn(CoordinateOrigin(), {6, 7, 8, 14}); }
bool TGClass_GraphicBasic::OriginIsCenterY() const { return ValueIn(CoordinateOrigin(), {3, 4, 5, 10}); }

// Keeps the horizontal part of the origin and drops the vertical one: 8, right bottom, becomes 12,
// right only. An origin that had only a vertical part ends as kOriginNone.
void TGClass_GraphicBasic::RemoveOriginY() {
  SetCoordinateOrigin(OriginIsLeft() ? 11 : OriginIsRight() ? 12 : OriginIsCenterX() ? 9 : kOriginNone);
}

// Counterpart for the other axis: 8 becomes 14, bottom only, and 4, the centre, becomes 10.
void TGClass_GraphicBasic::RemoveOriginX() {
  SetCoordinateOrigin(OriginIsTop() ? 13 : OriginIsBottom() ? 14 : OriginIsCenterY() ? 10 : kOriginNone);
}

// Applies a page growth of XDiff and YDiff, each axis on its own. Anchors go first: held on both
// sides the element stretches, held on the far side only it moves. The coordinate origin decides
// alone when the far side is not anchored, and an element held left with its origin on the left
// stays put.
void TGClass_GraphicBasic::CalculatePositionWithOrigin(std::int32_t XDiff, std::int32_t YDiff) {
  const std::uint8_t anchors = Anchors();
  // Integer division truncates toward zero, as the halving of the page growth must.
  if (ValueIn(anchors, {7, 13, 15})) {
    // Anchored left and right. With a width of 1000 and XDiff 400 the width becomes 1400 and XPos
    // stays, so both margins are kept.
    SetXWide(PaperSum(XWide(), XDiff));
  } else if (ValueIn(anchors, {6, 12, 14})) {
    // Anchored right but not left. Measured from a centred origin, the right edge of the page
    // moves by only half the growth, so XDiff 400 shifts the element by 200; from other origins it
    // shifts by 400.
    SetXPos(PaperSum(XPos(), OriginIsCenterX() ? XDiff / 2 : XDiff));
  } else if (OriginIsCenterX()) {
    // Not held on the right, but counted from the centre, which itself moves by half the growth.
    SetXPos(PaperSum(XPos(), XDiff / 2));
  } else if (OriginIsRight()) {
    SetXPos(PaperSum(XPos(), XDiff));
  }

  // Same rules for the height, with the masks that contain both top and bottom. Mask 15 stretches
  // the element on both axes.
  if (ValueIn(anchors, {11, 14, 15})) {
    SetYWide(PaperSum(YWide(), YDiff));
  } else if (ValueIn(anchors, {9, 12, 13})) {
    // Anchored at the bottom but not at the top; a vertically centred origin again takes half of
    // YDiff.
    SetYPos(PaperSum(YPos(), OriginIsCenterY() ? YDiff / 2 : YDiff));
  } else if (OriginIsCenterY()) {
    SetYPos(PaperSum(YPos(), YDiff / 2));
  } else if (OriginIsBottom()) {
    SetYPos(PaperSum(YPos(), YDiff));
  }
}

// ---- Element attributes ----

VARNIK_CLASS_DEFINE(TGClass_GraphicElementAttributes, TG_Varnik, "TGClass_GraphicElementAttributes")

void TGClass_GraphicElementAttributes::InitProperties() {
  // The class is found by its ID at run time, so this code needs no declaration of the record
  // class.
  InitVarnikClass(RegisteredClassOf(kRecordID), AttributeRecordIdent);
}

void TGClass_GraphicElementAttributes::AssignRuntime(const TG_Varnik& source) {
  // AttributeType is a plain member and not one of the properties set up in InitProperties, so it
  // is carried over by hand. A source of another class changes nothing.
  if (const auto* attributes = dynamic_cast<const TGClass_GraphicElementAttributes*>(&source)) {
    AttributeType = attributes->AttributeType;
  }
}

std::string TGClass_GraphicElementAttributes::GetUserClassName() const { return GetResourceText(kMsgAttribute); }

TG_Varnik* TGClass_GraphicElementAttributes::AttributeRecord() const { return ChildOf(*this, AttributeRecordIdent); }

// Null both when there is no record and when the record does not offer the record interface;
// IsEmpty tells the two cases apart.
IVarnikRecord* TGClass_GraphicElementAttributes::AttributeValues() const {
  return dynamic_cast<IVarnikRecord*>(AttributeRecord());
}

bool TGClass_GraphicElementAttributes::IsEmpty() const {
  const TG_Varnik* record = AttributeRecord();
  // A missing record counts as empty, so callers need no test of their own.
  if (record == nullptr) return true;
  if (const IVarnikRecord* values = AttributeValues()) return values->RecordIsEmpty_Intf();
  // A record class not built here keeps its stored items: empty when it holds none.
  return record->Count() == 0;
}

// ---- Data-source link ----

VARNIK_CLASS_DEFINE(TGClass_GraphicObjectLink, TG_Varnik, "TGClass_GraphicObjectLink")

void TGClass_GraphicObjectLink::InitProperties() {
  // The index counts from 1: PORTAL_CalculateLink subtracts 1 from the MFrameObjIndex it is given,
  // so a default of 1 stands for the first object of a frame.
  if (InitProperty<TG_PropertyWord16>(MFrameObjIndexIdent)) SetMFrameObjIndex(1);
  if (InitProperty<TG_PropertyString>(QueryNameIdent)) SetQueryName(kFrameQueryName);
}

std::string TGClass_GraphicObjectLink::GetUserClassName() const { return GetResourceText(kMsgDataSource); }

TG_Varnik* TGClass_GraphicObjectLink::GetFrameInfoHandler() { return EnclosingElementOr(*this); }

// ---- Legend options ----

VARNIK_CLASS_DEFINE(TGClass_GraphicLegend, TG_Varnik, "TGClass_GraphicLegend")

void TGClass_GraphicLegend::InitProperties() {
  InitVarnikClass(RegisteredClassOf(kLegendOptionsID), LegendOptionsIdent);
  InitVarnikClass(RegisteredClassOf(kLegendItemStructureID), LegendItemStructureIdent);
  InitVarnikClass<TGClass_SignOutLine>(SignOutlineIdent);
  // The defaults lie symmetrically around 0, and the start is negative, so the property has to be
  // a signed type.
  if (InitProperty<TG_PropertyInt16>(LegendStartOffsetXIdent)) SetLegendStartOffsetX(-200);
  if (InitProperty<TG_PropertyInt16>(LegendEndOffsetXIdent)) SetLegendEndOffsetX(200);
}

std::string TGClass_GraphicLegend::GetUserClassName() const { return GetResourceText(kMsgProperties); }

TG_Varnik* TGClass_GraphicLegend::LegendOptions() const { return ChildOf(*this, LegendOptionsIdent); }

TG_Varnik* TGClass_GraphicLegend::LegendItemStructure() const { return ChildOf(*this, LegendItemStructureIdent); }

TGClass_SignOutLine* TGClass_GraphicLegend::SignOutline() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutlineIdent);
}

// ---- Report cell design ----

VARNIK_CLASS_DEFINE(TGClass_GraphicCellDesign, TG_Varnik, "TGClass_GraphicCellDesign")

void TGClass_GraphicCellDesign::InitProperties() {
  InitProperty<TG_PropertyWord16>(CellWideIdent);
  InitVarnikClass<TGClass_Font>(FontIdent);
  // A new cell background has no border line.
  if (InitVarnikClass<TGClass_SignOutLine>(BackGroundIdent)) {
    // Both pointers are tested because the background, or its outline, may be absent. The style is
    // cleared only where InitVarnikClass returns true, so it is not reset on a background that was
    // already there.
    if (TGClass_SignOutLine* background = BackGround(); background != nullptr && background->OutLine() != nullptr) {
      background->OutLine()->SetStyle(0);
    }
  }
}

TGClass_Font* TGClass_GraphicCellDesign::Font() const { return ChildAs<TGClass_Font>(*this, FontIdent); }

TGClass_SignOutLine* TGClass_GraphicCellDesign::BackGround() const {
  return ChildAs<TGClass_SignOutLine>(*this, BackGroundIdent);
}

// ---- Angle parameters ----

VARNIK_CLASS_DEFINE(TGClass_AngleParam, TG_Varnik, "TGClass_AngleParam")

void TGClass_AngleParam::InitProperties() {
  InitProperty<TG_PropertyString>(FormulaIdent);
  InitProperty<TG_PropertyString>(TitleIdent);
  InitVarnikClass(RegisteredClassOf(kSegmentDefID), SegmentDefIdent);
  // With these defaults, and outside a circle chart, ZeroAngle gives -270.
  if (InitProperty<TG_PropertyWord16>(ZeroPositionIdent)) SetZeroPosition(270);
  if (InitProperty<TG_PropertyByte>(DirectionIdent)) SetDirection(rot_negativ);
}

std::string TGClass_AngleParam::GetUserClassName() const { return GetResourceText(kMsgAngle); }

TG_Varnik* TGClass_AngleParam::GetFrameInfoHandler() { return EnclosingElementOr(*this); }

TG_Varnik* TGClass_AngleParam::SegmentDef() const { return ChildOf(*this, SegmentDefIdent); }

// Any stored value but 0 counts as negative, the default.
TRotationDir TGClass_AngleParam::Direction() const { return GetPVByte(DirectionIdent) == 0 ? rot_positiv : rot_negativ; }

void TGClass_AngleParam::SetDirection(TRotationDir value) { SetPVByte(DirectionIdent, value); }

// Looks at the parents of the record, so the same stored values give another angle once the record
// lies in a circle chart.
bool TGClass_AngleParam::IsCircleChart() const { return HasAsParent(kCircleChartID); }

// The stored zero position is negated for a positive direction in a circle chart and for a
// negative direction elsewhere. A position of 270 with negative direction thus gives 270 in a
// circle chart and -270 outside one.
std::int32_t TGClass_AngleParam::ZeroAngle() const {
  const bool circle = IsCircleChart();
  const TRotationDir direction = Direction();
  const std::int32_t zero = ZeroPosition();
  return (circle && direction == rot_positiv) || (!circle && direction == rot_negativ) ? -zero : zero;
}

// The value is added with the same sign that ZeroAngle gave the zero position, so the two always
// reinforce each other. With zero position 270, negative direction and a value of 30, a circle
// chart gets 270 + 30 = 300, other elements -270 - 30 = -300. The result is not reduced to a full
// turn.
double TGClass_AngleParam::Angle(double AAngleValue) const {
  const double zero = ZeroAngle();
  const bool negative = Direction() == rot_negativ;
  if (IsCircleChart()) return negative ? zero + AAngleValue : zero - AAngleValue;
  return negative ? zero - AAngleValue : zero + AAngleValue;
}

// Classes are provided under their IDs first, then their attributes are registered by number, name
// and type name.
void ProvideElementRecordClasses() {
  ProvideVarnikClass(kGraphicBasicClassID, TGClass_GraphicBasic::StaticVarnikClass(), {.ImageIndex = 24});
  ProvideVarnikClass(kGraphicObjectLinkClassID, TGClass_GraphicObjectLink::StaticVarnikClass(), {.ImageIndex = 25});
  ProvideVarnikClass(kGraphicCellDesignClassID, TGClass_GraphicCellDesign::StaticVarnikClass());
  ProvideVarnikClass(kGraphicLegendClassID, TGClass_GraphicLegend::StaticVarnikClass(), {.ImageIndex = 33});
  ProvideVarnikClass(kGraphicElementAttributesClassID, TGClass_GraphicElementAttributes::StaticVarnikClass(),
                     {.ImageIndex = 71});
  ProvideVarnikClass(kAngleParamClassID, TGClass_AngleParam::StaticVarnikClass(), {.ImageIndex = 388});
  // The numbers run in the order in which InitProperties creates the properties. A property added
  // or moved there needs the matching change here.
  RegisterVarnikAttributes(TGClass_GraphicBasic::StaticVarnikClass(),
                           {{1, "Ident", "TG_PropertyWord16"},
                            {2, "Selected", "TG_PropertyBoolean"},
                            {3, "Layer", "TG_PropertyByte"},
                            {4, "Style", "TG_PropertyWord16"},
                            {5, "XPos", "TG_PropertyInt32"},
                            {6, "YPos", "TG_PropertyInt32"},
                            {7, "XWide", "TG_PropertyInt32"},
                            {8, "YWide", "TG_PropertyInt32"},
                            {9, "MinXWide", "TG_PropertyInt32"},
                            {10, "MinYWide", "TG_PropertyInt32"},
                            {11, "RXPos", "TG_PropertyReal"},
                            {12, "RYPos", "TG_PropertyReal"},
                            {13, "RXWide", "TG_PropertyReal"},
                            {14, "RYWide", "TG_PropertyReal"},
                            {15, "BasePX", "TG_PropertyInt32"},
                            {16, "BasePY", "TG_PropertyInt32"},
                            {17, "ElementName", "TG_PropertyString"},
                            {18, "Anchors", "TG_PropertyByte"},
                            {19, "AnchorDynamic", "TG_PropertyBoolean"},
                            {20, "CoordinateOrigin", "TG_PropertyByte"}});
  // Child objects are listed by class name, just like simple properties; the record class itself
  // is reached through its ID only.
  RegisterVarnikAttributes(TGClass_GraphicElementAttributes::StaticVarnikClass(),
                           {{1, "AttributeRecord", "TGClass_Record"}});
  RegisterVarnikAttributes(TGClass_GraphicObjectLink::StaticVarnikClass(),
                           {{1, "MFrameObjIndex", "TG_PropertyWord16"}, {2, "QueryName", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_GraphicLegend::StaticVarnikClass(),
                           {{1, "LegendOptions", "TGClass_LegendOptions"},
                            {2, "LegendItemStructure", "TGClass_LegendItemStructure"},
                            {3, "SignOutline", "TGClass_SignOutLine"},
                            {4, "LegendStartOffsetX", "TG_PropertyInt16"},
                            {5, "LegendEndOffsetX", "TG_PropertyInt16"}});
  RegisterVarnikAttributes(TGClass_GraphicCellDesign::StaticVarnikClass(),
                           {{1, "CellWide", "TG_PropertyWord16"},
                            {2, "Font", "TGClass_Font"},
                            {3, "BackGround", "TGClass_SignOutLine"}});
  // The type names must match what InitProperties creates: the zero position needs 16 bits because
  // its default of 270 does not fit a byte.
  RegisterVarnikAttributes(TGClass_AngleParam::StaticVarnikClass(),
                           {{1, "Formula", "TG_PropertyString"},
                            {2, "Title", "TG_PropertyString"},
                            {3, "SegmentDef", "TGClass_SegmentDef"},
                            {4, "ZeroPosition", "TG_PropertyWord16"},
                            {5, "Direction", "TG_PropertyByte"}});
}

}  // namespace varnik
