// Sign and symbol references: class declarations, defaults, the flat sign record, the hatches
// they export and the preparation of the built-in libraries' symbols.
#include "graphics/styles/SignReferences.h"

#include <algorithm>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/util/SymbolPictures.h"
#include "core/text/TextCase.h"
#include "core/util/Messages.h"
#include "graphics/signs/DefaultSignLibrary.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/GroundwaterSymbols.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/PointLists.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

namespace {

// Keeps references to library signs and symbols as trees of stored properties and turns them into
// drawing data. Each class fills in its defaults in InitProperties, and accessors reach the
// children by identifier. The Prepare methods choose a built-in library symbol, copy a line style
// into its outline and, for some draw types, load a fill sign. Fill signs arrive through
// SetVectorSign or BuildFromDrawSign, both of which clear the old signs first, and leave as a flat
// record or as a hatch holding its own copy of the sign. The class and attribute registration at
// the end repeats the identifiers that the accessors use.
constexpr std::string_view kConsistencyLibrary = "$Consistency";
constexpr std::string_view kSampleTypesLibrary = "$Sampletypes";
constexpr std::string_view kGroundwaterLibrary = "$Groundwater";

// The consistency symbol drawn with a fill sign.
constexpr std::int32_t kFilledConsistencySymbol = 43;
// Sample draw types that carry a fill sign and a symbol number.
constexpr std::uint8_t kSampleWithFillSign = 0;
// DrawType is both the symbol number within the sample library and the switch for extra data: 0
// loads a fill sign, 8 loads a symbol number, and other values leave the outline's sign as it was.
constexpr std::uint8_t kSampleWithSymbol = 8;

// All three colour channels are full, so the value reads the same in either channel order. It is
// the default background, and PrepareFromSample also takes it as the mark of a background nobody
// has coloured.
constexpr std::int32_t kWhite = 0xFFFFFF;

// The enclosing classes that name a sign reference, by class ID.
enum : std::uint16_t {
  // These are bare numbers because only the ID is needed to search the enclosing objects. They
  // have to agree with the IDs under which those classes are registered.
  kGReportHeaderID = 486, kReportLayoutID = 246, kLogLayerSingleQueryID = 189, kSVQ_FolgeID = 768,
  kSVQ_LayerID = 757, kSVQ_PaketID = 762, kReportGrainConfigAID = 716, kReportGrainConfigFID = 725
};

// The first match wins, so the order of the tests decides when a sign has several of these classes
// around it. For example, a sign inside both a report layout and a query layer gets 1009, not
// 1561.
std::uint16_t GraphicSignNameMessage(const TG_Varnik& sign) {
  const auto inside = [&sign](std::uint16_t classID) { return sign.GetParentClass(classID) != nullptr; };
  if (inside(kGReportHeaderID) || inside(kReportLayoutID)) return 1009;
  if (inside(kLogLayerSingleQueryID) || inside(kSVQ_FolgeID) || inside(kSVQ_LayerID) || inside(kSVQ_PaketID)) {
    return 1561;
  }
  if (inside(kReportGrainConfigAID) || inside(kReportGrainConfigFID)) return 3593;
  return 3085;
}

// Out-of-range indexes of the four main and additional signs mean the first.
std::int32_t SignSlot(std::int32_t Idx) { return Idx >= 1 && Idx <= 4 ? Idx : 1; }

// Counts of a record read from elsewhere are bounded by its arrays.
std::int32_t BoundedCount(std::int32_t count) { return std::clamp(count, 0, 4); }

}  // namespace

// ---- Symbols ----

VARNIK_CLASS_DEFINE(TGClass_SingleSymbol, TG_Varnik, "TGClass_SingleSymbol")

void TGClass_SingleSymbol::InitProperties() {
  // InitProperty returns true when the property was newly made, so the default goes into new
  // objects only and a loaded value is not overwritten. The other InitProperties methods rely on
  // the same rule.
  if (InitProperty<TG_PropertyWord16>(IndexIdent)) SetIndex(1);
  if (InitProperty<TG_PropertyString>(SymbTabIdent)) SetSymbTab(BuiltInSignLibrary);
  InitProperty<TG_PropertyWord16>(SymbolAngleIdent);
  if (InitProperty<TG_PropertyByte>(ScaleRotatedSymbolIdent)) SetScaleRotatedSymbol(true);
}

std::string TGClass_SingleSymbol::GetUserClassName() const { return GetResourceText(1061); }

bool TGClass_SingleSymbol::IsConsistencySymbol() const { return SameTextAscii(SymbTab(), kConsistencyLibrary); }

bool TGClass_SingleSymbol::IsSampleTypesSymbol() const { return SameTextAscii(SymbTab(), kSampleTypesLibrary); }

bool TGClass_SingleSymbol::IsGroundwaterSymbol() const { return SameTextAscii(SymbTab(), kGroundwaterLibrary); }

// This tells callers whether SymbolAngle applies at all; a stored angle is kept but is meant to be
// ignored for the three built-in libraries. Another built-in library without rotation would have
// to be added here.
bool TGClass_SingleSymbol::UseSymbolAngle() const {
  return !IsConsistencySymbol() && !IsSampleTypesSymbol() && !IsGroundwaterSymbol();
}

// The result always fits the 16-bit SymbolAngle property. For example, -3610 leaves the remainder
// -10, and adding 3600 gives 3590; 3600 and -3600 both give 0.
std::int32_t TGClass_SingleSymbol::ConvertAngleToWord(std::int32_t AAngle) {
  // The remainder keeps the sign of AAngle, as the platform's division does.
  std::int32_t angle = AAngle <= -3600 || AAngle >= 3600 ? AAngle % 3600 : AAngle;
  // One addition is enough, because at this point the angle lies between -3599 and 3599.
  if (angle < 0) angle += 3600;
  return angle;
}

VARNIK_CLASS_DEFINE(TGClass_GraphicSymbol, TG_Varnik, "TGClass_GraphicSymbol")

void TGClass_GraphicSymbol::InitProperties() {
  // Both children are made here because the Prepare methods use SymbolDefs and SignOutLine without
  // testing them for null.
  InitVarnikClass<TGClass_SingleSymbol>(SymbolDefsIdent);
  if (InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent)) SignOutLine()->PrepareSymbolSignOutLine();
}

std::string TGClass_GraphicSymbol::GetUserClassName() const { return GetResourceText(2494); }

TGClass_SingleSymbol* TGClass_GraphicSymbol::SymbolDefs() const {
  return ChildAs<TGClass_SingleSymbol>(*this, SymbolDefsIdent);
}

TGClass_SignOutLine* TGClass_GraphicSymbol::SignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}

namespace {

// Library and symbol number, and the outline a copy of the line style.
void SetSymbolAndOutline(TGClass_GraphicSymbol& symbol, std::string_view library, std::int32_t index,
                         const TGClass_Line& LineType) {
  // The library name written here is what IsConsistencySymbol, IsSampleTypesSymbol and
  // IsGroundwaterSymbol compare later, so the Prepare methods pass the same constants those tests
  // use.
  symbol.SymbolDefs()->SetSymbTab(library);
  symbol.SymbolDefs()->SetIndex(static_cast<std::uint16_t>(index));
  symbol.SignOutLine()->OutLine()->AssignClass(&LineType);
}

}  // namespace

// The symbol and outline are set for every draw type; the fill sign changes only for types 0 and
// 8. Type 0 reads SgnTabDesc as the library of its sign, type 8 reads SymTabDesc, so the two names
// are not interchangeable.
void TGClass_GraphicSymbol::PrepareFromSample(const TSVO_SamplePic& SamplePic, std::string_view SgnTabDesc,
                                              std::string_view SymTabDesc, const TGClass_Line& LineType) {
  SetSymbolAndOutline(*this, kSampleTypesLibrary, SamplePic.DrawType, LineType);
  TGClass_GraphicSign& sign = *SignOutLine()->Sign();
  if (SamplePic.DrawType == kSampleWithFillSign) {
    sign.SignDefs()->SetSignTab(SgnTabDesc);
    // BuildFromDrawSign clears the signs but leaves SignTab alone, so the library set just before
    // survives. It has to run before the colour choice below, which reads the sign and colours it
    // has just stored.
    sign.BuildFromDrawSign(SamplePic.FillSign);
    TGClass_SignColors& colors = *sign.Colors();
    // With a main sign, the pattern takes the line colour. Without one, the line colour goes to
    // the background, but only if the colours are still black on white: sign colour 0 and
    // background 0xFFFFFF become a background in the line colour, while a background of 0x00FF00
    // stays.
    if (sign.MainSignIndex() != 0) {
      colors.SetSignColor(LineType.Color());
    } else if (colors.SignColor() == 0 && colors.BackColor() == kWhite) {
      colors.SetBackColor(LineType.Color());
    }
  } else if (SamplePic.DrawType == kSampleWithSymbol) {
    sign.SignDefs()->SetSignTab(SymTabDesc);
    // The symbol number goes into main sign 1 alone. The other main signs, the help sign and the
    // colours keep what they held, as nothing is cleared on this path.
    sign.SignDefs()->MainSign(1)->SetIndex(static_cast<std::uint16_t>(SamplePic.SymbolNr));
  }
}

void TGClass_GraphicSymbol::PrepareFromConsistency(const TConsistencyRef& ConsistencyRef,
                                                   std::string_view SgnTabDesc, const TGClass_Line& LineType) {
  SetSymbolAndOutline(*this, kConsistencyLibrary, ConsistencyRef.DrawType, LineType);
  // Other consistency symbols need no fill, so the sign already in the outline stays untouched.
  if (ConsistencyRef.DrawType != kFilledConsistencySymbol) return;
  TGClass_GraphicSign& sign = *SignOutLine()->Sign();
  sign.BuildFromDrawSign(ConsistencyRef.FillSign);
  sign.SignDefs()->SetSignTab(SgnTabDesc);
}

// A dictionary colour replaces the line colour only when the caller allows it and the record has
// one; GWColorNone falls back to the colour of LineType.
void TGClass_GraphicSymbol::PrepareFromGroundwater(const TSVO_GWaterPic& GWaterPic, std::int32_t Language,
                                                   const TGClass_Line& LineType, bool SymbolColorFromDictionary) {
  SetSymbolAndOutline(*this, kGroundwaterLibrary, GroundwaterSymbolNumber(Language, GWaterPic.GWType), LineType);
  TGClass_SignOutLine& outline = *SignOutLine();
  if (SymbolColorFromDictionary && GWaterPic.GWColor != GWColorNone) {
    // This must follow the copy of LineType in SetSymbolAndOutline, which would otherwise put the
    // line's own colour back. Only the colour is replaced, so the other settings of the copied
    // line remain.
    outline.OutLine()->SetColor(GWaterPic.GWColor);
    outline.SetSolidSingleColor(GWaterPic.GWColor);
  } else {
    outline.SetSolidSingleColor(LineType.Color());
  }
}

// ---- Signs ----

VARNIK_CLASS_DEFINE(TGClass_SingleSign, TG_Varnik, "TGClass_SingleSign")

void TGClass_SingleSign::InitProperties() {
  InitProperty<TG_PropertyWord16>(IndexIdent);
  if (InitProperty<TG_PropertyByte>(IntensityIdent)) SetIntensity(1);
}

void TGClass_SingleSign::AfterInitProperties() {
  // This runs on the values after they are initialised or loaded, so a stored 0 or 9 becomes 1
  // while 1 to 5 stay as they are.
  if (Intensity() == 0 || Intensity() > 5) SetIntensity(1);
}

// Index is a 16-bit property, so only the low 16 bits of AIndex are kept.
void TGClass_SingleSign::SetSign(std::int32_t AIndex, std::uint8_t AIntensity) {
  SetIndex(static_cast<std::uint16_t>(AIndex));
  SetIntensity(AIntensity);
}

VARNIK_CLASS_DEFINE(TGClass_MergedSign, TG_Varnik, "TGClass_MergedSign")

void TGClass_MergedSign::InitProperties() {
  if (InitProperty<TG_PropertyByte>(SignTypeIdent)) SetSignType(FTGL_Brush);
  // The default table as it is when the sign is made; a later change leaves the sign alone.
  if (InitProperty<TG_PropertyString>(SignTabIdent)) SetSignTab(DefaultSignLibrary());
  // The loop covers identifiers 3 to 7, the four main signs and the help sign. It depends on
  // HelpSignIdent directly following MainSign4Ident; the loop below needs the same unbroken run
  // for 8 to 11.
  for (std::int32_t ident = MainSign1Ident; ident <= HelpSignIdent; ++ident) {
    InitVarnikClass<TGClass_SingleSign>(ident);
  }
  for (std::int32_t ident = AddSign1Ident; ident <= AddSign4Ident; ++ident) {
    InitProperty<TG_PropertyWord16>(ident);
  }
}

std::string TGClass_MergedSign::GetUserClassName() const { return GetResourceText(1172); }

TGClass_SingleSign* TGClass_MergedSign::MainSign(std::int32_t Idx) const {
  // Slots count from 1, so slot 3 becomes 3 + 3 - 1 = 5, the identifier of MainSign3. An Idx of 0
  // or 5 becomes slot 1 and gives identifier 3.
  return ChildAs<TGClass_SingleSign>(*this, MainSign1Ident + SignSlot(Idx) - 1);
}

TGClass_SingleSign* TGClass_MergedSign::HelpSign() const { return ChildAs<TGClass_SingleSign>(*this, HelpSignIdent); }

std::uint16_t TGClass_MergedSign::GetAddSign(std::int32_t Idx) const {
  // The same arithmetic starts at identifier 8: slot 4 gives 11. The value itself is the property,
  // with no child object and no intensity.
  return GetPVWord16(AddSign1Ident + SignSlot(Idx) - 1);
}

void TGClass_MergedSign::SetAddSign(std::int32_t Idx, std::int32_t ASign) {
  SetPVWord16(AddSign1Ident + SignSlot(Idx) - 1, static_cast<std::uint16_t>(ASign));
}

// Zeros are skipped, not treated as the end of the list: indexes 12, 0, 7, 0 give 2. The result is
// a number of signs, not the position of the last one.
std::int32_t TGClass_MergedSign::MainSignC() const {
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= 4; ++i) {
    const TGClass_SingleSign* sign = MainSign(i);
    if (sign != nullptr && sign->Index() != 0) ++count;
  }
  return count;
}

std::int32_t TGClass_MergedSign::AddSignC() const {
  std::int32_t count = 0;
  for (std::int32_t i = 1; i <= 4; ++i) {
    if (GetAddSign(i) != 0) ++count;
  }
  return count;
}

// Cleared signs get Intensity 1, not 0, because 1 to 5 is the valid range. Callers that set a
// library or fill type before calling this keep it.
void TGClass_MergedSign::Clear() {
  for (std::int32_t i = 1; i <= 4; ++i) {
    if (TGClass_SingleSign* sign = MainSign(i)) sign->SetSign(0, 1);
    SetAddSign(i, 0);
  }
  if (TGClass_SingleSign* help = HelpSign()) help->SetSign(0, 1);
}

VARNIK_CLASS_DEFINE(TGClass_SignColors, TG_Varnik, "TGClass_SignColors")

void TGClass_SignColors::InitProperties() {
  InitProperty<TG_PropertyByte>(UserDefinedIdent);
  // Only the background needs an explicit default here; the other colour properties keep the value
  // with which they are created.
  if (InitProperty<TG_PropertyInt32>(BackColorIdent)) SetBackColor(kWhite);
  InitProperty<TG_PropertyInt32>(SignColorIdent);
  InitProperty<TG_PropertyByte>(TransparentIdent);
  InitProperty<TG_PropertyByte>(PenWidthIdent);
}

std::string TGClass_SignColors::GetUserClassName() const { return GetResourceText(3086); }

VARNIK_CLASS_DEFINE(TGClass_GraphicSign, TG_Varnik, "TGClass_GraphicSign")

void TGClass_GraphicSign::InitProperties() {
  InitVarnikClass<TGClass_MergedSign>(SignDefsIdent);
  InitVarnikClass<TGClass_SignColors>(ColorsIdent);
}

std::string TGClass_GraphicSign::GetUserClassName() const { return GetResourceText(GraphicSignNameMessage(*this)); }

TGClass_MergedSign* TGClass_GraphicSign::SignDefs() const { return ChildAs<TGClass_MergedSign>(*this, SignDefsIdent); }

TGClass_SignColors* TGClass_GraphicSign::Colors() const { return ChildAs<TGClass_SignColors>(*this, ColorsIdent); }

bool TGClass_GraphicSign::IsVectorFill() const { return SignDefs()->SignType() == FTGL_Vector; }

// SignCol comes before SignBCol and both are plain integers, so swapped arguments compile without
// complaint. Transparent and PenWidth are not touched and keep their earlier values.
void TGClass_GraphicSign::SetVectorSign(std::string_view SignTab, std::int32_t SignIdx, std::int32_t SignCol,
                                        std::int32_t SignBCol, std::int32_t SignIdx2) {
  TGClass_MergedSign& defs = *SignDefs();
  // Clearing first removes main signs 3 and 4, the help sign and the additional signs of an
  // earlier definition, which the lines below would not overwrite.
  defs.Clear();
  defs.SetSignTab(SignTab);
  defs.SetSignType(FTGL_Vector);
  defs.MainSign(1)->SetSign(SignIdx, 1);
  defs.MainSign(2)->SetIndex(static_cast<std::uint16_t>(SignIdx2));
  // Equal intensities give the two signs equal shares. SignIdx 12 with SignIdx2 7 stores (12, 3)
  // and (7, 3); with SignIdx2 0 it stores (12, 1) and (0, 1).
  if (SignIdx2 != 0) {
    defs.MainSign(1)->SetIntensity(3);
    defs.MainSign(2)->SetIntensity(3);
  }
  TGClass_SignColors& colors = *Colors();
  colors.SetBackColor(SignBCol);
  colors.SetSignColor(SignCol);
  colors.SetUserDefined(true);
}

// The legend record holds no library name, so the caller passes it. The result is always a vector
// fill, whatever the sign was before.
void TGClass_GraphicSign::BuildFromLegendSign(std::string_view SignTab, const TLegendSign& LegendSign) {
  SetVectorSign(SignTab, LegendSign.SignIndex1, static_cast<std::int32_t>(LegendSign.SignColor),
                static_cast<std::int32_t>(LegendSign.BackColor), LegendSign.SignIndex2);
}

// The record does not set the fill type, so the same record can become a brush or a vector fill
// depending on the SignType already held. Callers choose the type and library themselves.
void TGClass_GraphicSign::BuildFromDrawSign(const TDrawSign& DrawSign) {
  TGClass_MergedSign& defs = *SignDefs();
  defs.Clear();
  // The bound keeps the loop inside the four-element array: a count of 7 reads four entries and -1
  // reads none. Slots past the count stay cleared.
  const std::int32_t mainCount = BoundedCount(DrawSign.MainSignC);
  for (std::int32_t i = 0; i < mainCount; ++i) {
    // The record's array starts at 0 and the slots at 1, hence i + 1. Passing i would send the
    // first entry to slot 1 through the range rule of SignSlot and the second entry over it.
    defs.MainSign(i + 1)->SetSign(DrawSign.MainSign[i].Index, DrawSign.MainSign[i].Quantity);
  }
  // The help sign has no count and is taken every time; an index of 0 means there is none.
  defs.HelpSign()->SetSign(DrawSign.SubSign.Index, DrawSign.SubSign.Quantity);
  TGClass_SignColors& colors = *Colors();
  colors.SetBackColor(static_cast<std::int32_t>(DrawSign.BackColor));
  colors.SetSignColor(static_cast<std::int32_t>(DrawSign.SignColor));
  colors.SetTransparent(DrawSign.Transparent);
  colors.SetUserDefined(true);
  const std::int32_t addCount = BoundedCount(DrawSign.AddSignC);
  for (std::int32_t i = 0; i < addCount; ++i) defs.SetAddSign(i + 1, DrawSign.AddSign[i]);
}

// SignType, SignTab, UserDefined and PenWidth are not written to the record, so a caller that
// needs them must read them from the sign.
TDrawSign TGClass_GraphicSign::GetDrawSign() const {
  const TGClass_MergedSign& defs = *SignDefs();
  const TGClass_SignColors& colors = *Colors();
  TDrawSign result;
  for (std::int32_t i = 0; i < 4; ++i) {
    const TGClass_SingleSign& sign = *defs.MainSign(i + 1);
    result.MainSign[i] = {sign.Index(), sign.Intensity()};
  }
  result.MainSignC = static_cast<std::uint8_t>(defs.MainSignC());
  result.SubSign = {defs.HelpSign()->Index(), defs.HelpSign()->Intensity()};
  result.BackColor = static_cast<std::uint32_t>(colors.BackColor());
  result.SignColor = static_cast<std::uint32_t>(colors.SignColor());
  result.Transparent = colors.Transparent();
  result.AddSignC = defs.AddSignC();
  for (std::int32_t i = 0; i < result.AddSignC; ++i) result.AddSign[i] = defs.GetAddSign(i + 1);
  return result;
}

// A vector fill covers its area with the background even without a sign, so only transparency
// matters. A brush fill also needs a brush style, which is main sign 1's index: with index 0 the
// result is false even when it is opaque.
bool TGClass_GraphicSign::HasSolidHatch() const {
  if (IsVectorFill()) return !Colors()->Transparent();
  return MainSignIndex() != 0 && !Colors()->Transparent();
}

// A vector fill never counts as empty, even with index 0, because its background can still be
// drawn. Only main sign 1 is looked at, so a help sign does not change the answer.
bool TGClass_GraphicSign::IsEmptySign() const { return !IsVectorFill() && MainSignIndex() == 0; }

// The help sign counts for both fill types, so a brush fill with a help sign also gives true. That
// is why this is not the same question as IsVectorFill.
bool TGClass_GraphicSign::HasVectorSign() const {
  return (IsVectorFill() && MainSignIndex() != 0) || SignDefs()->HelpSign()->Index() != 0;
}

// The single colour standing for the whole fill: with background 0xFFFFFF and sign colour 0, a
// vector fill gives 0xFFFFFF and a brush fill gives 0.
std::int32_t TGClass_GraphicSign::GetMasterColor() const {
  return IsVectorFill() ? Colors()->BackColor() : Colors()->SignColor();
}

std::int32_t TGClass_GraphicSign::MainSignIndex() const { return SignDefs()->MainSign(1)->Index(); }

namespace {

// A new hatch element with a copy of the sign; null when the parent has no element list.
TGClass_GrfExpPoints* NewHatchPoints(const TGClass_GraphicSign& sign, const TG_Varnik* AGRFIOClass,
                                     std::uint8_t Layer) {
  // The element list is looked up before anything is made, so a parent without one is left
  // unchanged. On success the hatch is already in the list when its points are returned, and the
  // caller has to fill them.
  TGClass_GrfExpElements* elements = FindGrfExpElements(AGRFIOClass);
  if (elements == nullptr) return nullptr;
  TGClass_GrfExpHatch* hatch = elements->AddHatch(Layer);
  if (TG_Varnik* copy = hatch->GraphicSign()) copy->AssignClass(&sign);
  return hatch->GrfExpBaseInfo()->Points();
}

}  // namespace

void TGClass_GraphicSign::GRFIO_AddRectangleHatch(const TG_Varnik* AGRFIOClass, std::uint8_t Layer, std::int32_t X1,
                                                  std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const {
  if (TGClass_GrfExpPoints* points = NewHatchPoints(*this, AGRFIOClass, Layer)) points->AddRectangle(X1, Y1, X2, Y2);
}

void TGClass_GraphicSign::GRFIO_AddRectangleHatch(const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                                  const TRect32& R) const {
  GRFIO_AddRectangleHatch(AGRFIOClass, Layer, R.left, R.top, R.right, R.bottom);
}

void TGClass_GraphicSign::GRFIO_AddDreieckHatch(const TG_Varnik* AGRFIOClass, std::uint8_t Layer, std::int32_t X1,
                                                std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                                std::int32_t Orient) const {
  if (TGClass_GrfExpPoints* points = NewHatchPoints(*this, AGRFIOClass, Layer)) {
    points->AddDreieck(X1, Y1, X2, Y2, Orient);
  }
}

void TGClass_GraphicSign::GRFIO_AddHalfDreieckHatch(const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                                    std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                                                    std::int32_t Y2) const {
  if (TGClass_GrfExpPoints* points = NewHatchPoints(*this, AGRFIOClass, Layer)) {
    points->AddHalfDreieck(X1, Y1, X2, Y2);
  }
}

void TGClass_GraphicSign::GRFIO_AddPolylineHatch(const TG_Varnik* AGRFIOClass, std::uint8_t Layer,
                                                 const TGClass_PolyPoints& PolyPoints) const {
  // This test comes before NewHatchPoints because that call adds the hatch to the list; testing
  // later would leave a hatch without an area behind.
  if (PolyPoints.Count() < 3) return;
  TGClass_GrfExpPoints* points = NewHatchPoints(*this, AGRFIOClass, Layer);
  if (points == nullptr) return;
  for (const TPoint32& point : PolyPoints.PagePoints()) {
    // The point list is flat, with x before y: the points (10, 20) and (30, 40) are added as 10,
    // 20, 30, 40.
    points->AddPoint(point.x);
    points->AddPoint(point.y);
  }
}

// ---- Registration ----

namespace {

// Each number repeats the Ident constant of the class, and each type name the type that
// InitProperties creates. A property that is added or renumbered has to change in the enum, in
// InitProperties and here together.
void RegisterSignReferenceAttributes() {
  RegisterVarnikAttributes(TGClass_SingleSymbol::StaticVarnikClass(),
                           {{1, "Index", "TG_PropertyWord16"},
                            {2, "SymbTab", "TG_PropertyString"},
                            {3, "SymbolAngle", "TG_PropertyWord16"},
                            {4, "ScaleRotatedSymbol", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_GraphicSymbol::StaticVarnikClass(),
                           {{1, "SymbolDefs", "TGClass_SingleSymbol"}, {2, "SignOutLine", "TGClass_SignOutLine"}});
  RegisterVarnikAttributes(TGClass_SingleSign::StaticVarnikClass(),
                           {{1, "Index", "TG_PropertyWord16"}, {2, "Intensity", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_MergedSign::StaticVarnikClass(),
                           {{1, "SignType", "TG_PropertyByte"},
                            {2, "SignTab", "TG_PropertyString"},
                            {3, "MainSign1", "TGClass_SingleSign"},
                            {4, "MainSign2", "TGClass_SingleSign"},
                            {5, "MainSign3", "TGClass_SingleSign"},
                            {6, "MainSign4", "TGClass_SingleSign"},
                            {7, "HelpSign", "TGClass_SingleSign"},
                            {8, "AddSign1", "TG_PropertyWord16"},
                            {9, "AddSign2", "TG_PropertyWord16"},
                            {10, "AddSign3", "TG_PropertyWord16"},
                            {11, "AddSign4", "TG_PropertyWord16"}});
  RegisterVarnikAttributes(TGClass_SignColors::StaticVarnikClass(),
                           {{1, "UserDefined", "TG_PropertyByte"},
                            {2, "BackColor", "TG_PropertyInt32"},
                            {3, "SignColor", "TG_PropertyInt32"},
                            {4, "Transparent", "TG_PropertyByte"},
                            {5, "PenWidth", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_GraphicSign::StaticVarnikClass(),
                           {{1, "SignDefs", "TGClass_MergedSign"}, {2, "Colors", "TGClass_SignColors"}});
  // The sign outline is declared in its own header but registered here, because it joins a sign
  // with a line and belongs to the graphic symbol.
  RegisterVarnikAttributes(TGClass_SignOutLine::StaticVarnikClass(),
                           {{1, "Sign", "TGClass_GraphicSign"}, {2, "OutLine", "TGClass_Line"}});
}

}  // namespace

// The seven classes offered here are the same seven that get attributes in
// RegisterSignReferenceAttributes, so a new reference class needs an entry in both.
void ProvideSignReferenceClasses() {
  ProvideVarnikClass(kSingleSignClassID, TGClass_SingleSign::StaticVarnikClass());
  ProvideVarnikClass(kMergedSignClassID, TGClass_MergedSign::StaticVarnikClass());
  ProvideVarnikClass(kSignColorsClassID, TGClass_SignColors::StaticVarnikClass());
  ProvideVarnikClass(kGraphicSignClassID, TGClass_GraphicSign::StaticVarnikClass());
  ProvideVarnikClass(kSignOutLineClassID, TGClass_SignOutLine::StaticVarnikClass());
  ProvideVarnikClass(kSingleSymbolClassID, TGClass_SingleSymbol::StaticVarnikClass());
  ProvideVarnikClass(kGraphicSymbolClassID, TGClass_GraphicSymbol::StaticVarnikClass());
  RegisterSignReferenceAttributes();
}

}  // namespace varnik
