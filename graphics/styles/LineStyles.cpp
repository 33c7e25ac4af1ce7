// Line styles: the pen-style palette and its defaults, pens made for a transform, and the lines,
// figures and decorated vertical lines drawn with them.
#include "graphics/styles/LineStyles.h"

#include <cmath>
#include <exception>
#include <optional>
#include <memory>
#include <utility>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/TextCase.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/SignTypes.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineExport.h"

namespace varnik {

namespace {

// Draws lines and line figures in a style that is a position in one shared pen-style palette. A
// line's style number picks a palette entry, LogPen turns the entry and the line's own items into
// a pen description for a transform, and the drawing methods select the pen made from it. Methods
// named Draw test the style and see to the pen, while those named Make rely on the caller for
// both. The overloads that take a parent class write export records instead when one is given.
// CreatePenStylePalette has to run first, because without a palette each style other than 0 is
// treated as solid.
struct TDefaultPenStyle {
  std::uint32_t WinStyle;
  std::vector<std::pair<std::uint32_t, std::uint32_t>> Pairs;
};

// The position in this table is the style number a line stores, so the order must agree with
// SetVclPenStyle and with the dotted style 3 in DrawWave. The pairs are dash and gap in tenths of
// a world unit: 600, 200 is a dash of 60 and a gap of 20.
const TDefaultPenStyle kDefaultPenStyles[] = {
    {PS_NULL, {}},
    {PS_SOLID, {}},
    {PS_DASH, {{600, 200}}},
    {PS_DOT, {{100, 100}}},
    {PS_DASHDOT, {{300, 200}, {100, 200}}},
    {PS_DASHDOTDOT, {{300, 100}, {100, 100}, {100, 100}}},
};

// The one owner of the palette, empty until CreatePenStylePalette and again after
// FreePenStylePalette. It is returned by reference so that those two can fill and reset it.
std::unique_ptr<TGClass_PenStylePalette>& PenStylePaletteInstance() {
  static std::unique_ptr<TGClass_PenStylePalette> palette;
  return palette;
}

// The enclosing classes that name a line, by class ID, tested in this order.
enum : std::uint16_t {
  kGraphicSymbolID = 144, kSignOutLineID = 106, kDataSeqGridLinesID = 142, kDataSeqGridID = 133,
  kWellTextID = 270, kLogTextOptionsID = 179, kSubLayersG1InterbeddingLinesID = 607,
  kGDChartTemplateID = 309, kGDChartTemplateSingleChartsID = 679, kGReportHeaderID = 486,
  kGWaterGraphicOptionsID = 275, kLayerBordersID = 184, kLogTableID = 175, kReportLayoutID = 246,
  kSampleGraphicOptionsID = 258, kSampleTableID = 256, kSubLayersVUDEROLinesID = 238,
  kGDChartLineConnectionID = 585, kOutLineID = 190
};

// The first enclosing class that matches decides, so moving a test changes the name of a line that
// lies inside two of them. Where one class holds several lines, the line's item number tells them
// apart: inside kLayerBordersID item 1 gives 1212 and other items give 1213.
std::uint16_t LineNameMessage(const TG_Varnik& line) {
  const std::uint8_t item = line.Ident();
  const auto inside = [&line](std::uint16_t classID) { return line.GetParentClass(classID) != nullptr; };
  if (inside(kGraphicSymbolID)) return 1025;
  if (inside(kSignOutLineID)) return 1030;
  if (inside(kDataSeqGridLinesID)) return item == 1 ? 1277 : 1278;
  if (inside(kDataSeqGridID)) return 3061;
  if (inside(kWellTextID) || inside(kLogTextOptionsID)) return 1167;
  if (inside(kSubLayersG1InterbeddingLinesID)) return 3216;
  if (inside(kGDChartTemplateID)) {
    switch (item) {
      case 3: return 3103;
      case 4: return 1277;
      case 5: return 1278;
      case 7: return 5399;
      default: return 5400;
    }
  }
  if (inside(kGDChartTemplateSingleChartsID)) return 3103;
  if (inside(kGReportHeaderID)) return 3060;
  if (inside(kGWaterGraphicOptionsID)) return item == 3 ? 3241 : 1167;
  if (inside(kLayerBordersID)) return item == 1 ? 1212 : 1213;
  if (inside(kLogTableID)) return item == 2 ? 1165 : item == 3 ? 1213 : 1167;
  if (inside(kReportLayoutID)) return item == 5 ? 1030 : item == 6 ? 3097 : 3098;
  if (inside(kSampleGraphicOptionsID)) return item == 2 ? 3237 : item == 3 ? 3235 : 3236;
  if (inside(kSampleTableID)) return item == 1 ? 1212 : item == 2 ? 1213 : 1167;
  if (inside(kSubLayersVUDEROLinesID)) return item == 1 ? 3216 : item == 2 ? 3217 : 3218;
  if (inside(kGDChartLineConnectionID)) return 5840;
  // A line in none of these classes gets the general name.
  return kMsgLineType;
}

// Looks at the direct parent alone, whereas LineNameMessage asks for enclosing classes through
// GetParentClass. An object without a parent answers false.
bool ParentIs(const TG_Varnik& object, std::uint16_t classID) {
  return object.ParentVarnik != nullptr && object.ParentVarnik->GetVarnikClassRegGUID() == classID;
}

}  // namespace

// ---- Pen-style palette ----

VARNIK_CLASS_DEFINE(TGClass_UserPenStyleItem, TG_Varnik, "TGClass_UserPenStyleItem")

void TGClass_UserPenStyleItem::InitProperties() {
  InitProperty<TG_PropertyWord32>(DashLenIdent);
  InitProperty<TG_PropertyWord32>(SpaceLenIdent);
}

VARNIK_CLASS_DEFINE(TGClass_UserPenStyleItems, TG_Varnik, "TGClass_UserPenStyleItems")

void TGClass_UserPenStyleItems::InitProperties() {
  LoadClassCollection(TGClass_UserPenStyleItem::StaticVarnikClass());
}

// Sets the member class on top of the inherited options; it has to be the same class that
// InitProperties loads and AddItem creates.
void TGClass_UserPenStyleItems::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_UserPenStyleItem::StaticVarnikClass();
}

// An index outside the collection gives null, so callers test the answer before they use it.
TGClass_UserPenStyleItem* TGClass_UserPenStyleItems::ItemAt(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return MemberAs<TGClass_UserPenStyleItem>(*this, index);
}

// The cast relies on AddClassToCollection creating an object of the class it is handed. Both
// lengths are in the tenths of a world unit that LogPen divides by 10.
TGClass_UserPenStyleItem* TGClass_UserPenStyleItems::AddItem(std::uint32_t DashLen, std::uint32_t SpaceLen) {
  auto* item =
      static_cast<TGClass_UserPenStyleItem*>(AddClassToCollection(TGClass_UserPenStyleItem::StaticVarnikClass()));
  item->SetDashLen(DashLen);
  item->SetSpaceLen(SpaceLen);
  return item;
}

VARNIK_CLASS_DEFINE(TGClass_NamedPenStyle, TG_Varnik, "TGClass_NamedPenStyle")

void TGClass_NamedPenStyle::InitProperties() {
  InitProperty<TG_PropertyString>(EntryNameIdent);
  InitProperty<TG_PropertyWord32>(WinPenStyleIdent);
  InitVarnikClass<TGClass_UserPenStyleItems>(UserPenStyleItemsIdent);
}

// An entry whose name is still empty is shown under the general line type name; the stored name is
// left as it is.
std::string TGClass_NamedPenStyle::GetUserClassName() const {
  const std::string name = EntryName();
  return name.empty() ? GetResourceText(kMsgLineType) : name;
}

// Clearing the name stores the "untitled" text, so an entry renamed this way does not fall back to
// the general name above.
void TGClass_NamedPenStyle::SetUserClassName(const std::string& value) {
  SetEntryName(value.empty() ? GetResourceText(kMsgUntitled) : value);
}

TGClass_UserPenStyleItems* TGClass_NamedPenStyle::UserPenStyleItems() const {
  return ChildAs<TGClass_UserPenStyleItems>(*this, UserPenStyleItemsIdent);
}

VARNIK_CLASS_DEFINE(TGClass_PenStylePalette, TG_Varnik, "TGClass_PenStylePalette")

void TGClass_PenStylePalette::InitProperties() { LoadClassCollection(TGClass_NamedPenStyle::StaticVarnikClass()); }

void TGClass_PenStylePalette::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_NamedPenStyle::StaticVarnikClass();
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 1;
}

// The index is a line's style number. One beyond the palette gives null, which WinStyleOf then
// turns into a solid line.
TGClass_NamedPenStyle* TGClass_PenStylePalette::EntryAt(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return MemberAs<TGClass_NamedPenStyle>(*this, index);
}

// The new entry gets no dash pairs here; the caller adds them through UserPenStyleItems. Its place
// in the collection is the style number by which lines refer to it.
TGClass_NamedPenStyle* TGClass_PenStylePalette::AddPenStyle(std::string_view AName, std::uint32_t AWinStyle) {
  auto* entry =
      static_cast<TGClass_NamedPenStyle*>(AddClassToCollection(TGClass_NamedPenStyle::StaticVarnikClass()));
  entry->SetEntryName(AName);
  entry->SetWinPenStyle(AWinStyle);
  return entry;
}

// An index outside the palette gives an empty text, the same answer as for an entry without a
// name.
std::string TGClass_PenStylePalette::GetPenStyleName(std::int32_t Index) const {
  const TGClass_NamedPenStyle* entry = EntryAt(Index);
  return entry != nullptr ? entry->EntryName() : std::string();
}

// Of several entries with the same name the first is found. The answer can serve as a line's style
// number once -1, for no match, has been ruled out.
std::int32_t TGClass_PenStylePalette::GetPenStyleIndexByName(std::string_view AName) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_NamedPenStyle* entry = EntryAt(i);
    if (entry != nullptr && SameTextLocale(entry->EntryName(), AName)) return i;
  }
  return -1;
}

void TGClass_PenStylePalette::AddDefaultPenStyles() {
  // Emptied first, so that a repeated call rebuilds the six defaults at positions 0 to 5 instead
  // of adding them behind the old ones.
  FreeAll();
  std::uint16_t message = kMsgFirstLineStyleName;
  for (const TDefaultPenStyle& style : kDefaultPenStyles) {
    // The names are consecutive messages in the order of the table: PS_DASH, at position 2, takes
    // kMsgFirstLineStyleName + 2. A style inserted in the table needs its message inserted at the
    // same place.
    TGClass_NamedPenStyle* entry = AddPenStyle(GetResourceText(message++), style.WinStyle);
    for (const auto& [dash, space] : style.Pairs) entry->UserPenStyleItems()->AddItem(dash, space);
  }
}

// The caller does not own the palette. The pointer is null before creation and no longer valid
// after FreePenStylePalette.
const TGClass_PenStylePalette* PenStylePalette() { return PenStylePaletteInstance().get(); }

// A second call keeps the palette object and refills it, so entries that a user has changed are
// replaced by the defaults.
void CreatePenStylePalette() {
  auto& palette = PenStylePaletteInstance();
  if (!palette) palette = TG_Varnik::CreateRoot<TGClass_PenStylePalette>();
  palette->AddDefaultPenStyles();
}

void FreePenStylePalette() { PenStylePaletteInstance().reset(); }

// ---- Line style ----

VARNIK_CLASS_DEFINE(TGClass_Line, TG_Varnik, "TGClass_Line")

void TGClass_Line::InitProperties() {
  // The defaults are set where InitProperty answers true, which leaves the value alone in the
  // other case. A line starts solid, with an extended pen of WidthHMM 10, that is one world unit
  // wide; Color and Width are given no value here.
  if (InitProperty<TG_PropertyByte>(StyleIdent)) SetStyle(1);
  InitProperty<TG_PropertyInt32>(ColorIdent);
  if (InitProperty<TG_PropertyByte>(ExtendedPenIdent)) SetExtendedPen(true);
  InitProperty<TG_PropertyByte>(WidthIdent);
  if (InitProperty<TG_PropertyWord16>(WidthHMMIdent)) SetWidthHMM(10);
}

std::string TGClass_Line::GetUserClassName() const { return GetResourceText(LineNameMessage(*this)); }

// The direct parent and the item number choose the picture: 31 for outlines, 19 for one line each
// of two option classes, 87 for the rest.
std::int32_t TGClass_Line::GetImageIndex() const {
  if (ParentIs(*this, kOutLineID) || ParentIs(*this, kSignOutLineID)) return 31;
  const std::uint8_t item = Ident();
  if ((item == 3 && ParentIs(*this, kGWaterGraphicOptionsID)) ||
      (item == 2 && ParentIs(*this, kSampleGraphicOptionsID))) {
    return 19;
  }
  if (item == 5 && ParentIs(*this, kReportLayoutID)) return 31;
  return 87;
}

// The numbers are positions in kDefaultPenStyles, with clear at 0. A pen style not listed leaves
// the line's style unchanged.
void TGClass_Line::SetVclPenStyle(TVclPenStyle value) {
  switch (value) {
    case psSolid: SetStyle(1); break;
    case psDash: SetStyle(2); break;
    case psDot: SetStyle(3); break;
    case psDashDot: SetStyle(4); break;
    case psDashDotDot: SetStyle(5); break;
    case psClear: SetStyle(0); break;
    default: break;
  }
}

namespace {

// Null both when there is no palette and when the style number lies beyond it; the callers do not
// tell the two apart.
const TGClass_NamedPenStyle* PaletteEntry(std::uint8_t Style) {
  const TGClass_PenStylePalette* palette = PenStylePalette();
  return palette != nullptr ? palette->EntryAt(Style) : nullptr;
}

// 0 is PS_SOLID, so a line whose entry is missing is still drawn, as a solid one.
std::uint16_t WinStyleOf(const TGClass_NamedPenStyle* Entry) {
  return Entry != nullptr ? static_cast<std::uint16_t>(Entry->WinPenStyle()) : 0;
}

}  // namespace

std::uint16_t TGClass_Line::WinStyle() const { return WinStyleOf(PaletteEntry(Style())); }

// An extended pen scales with the drawing (its width and dashes are paper lengths); a plain pen
// keeps its pixel width.
TLogPen TGClass_Line::LogPen(const TWO_System& World) const {
  const std::uint8_t style = Style();
  // Style 0 is invisible by its number, without a look at the palette, so editing the first entry
  // does not make such lines appear.
  if (style == 0) return {PS_NULL, 0, 0, {}};
  const TGClass_NamedPenStyle* entry = PaletteEntry(style);
  const std::uint16_t winStyle = WinStyleOf(entry);
  // Here the palette's platform style goes straight into the pen. The entry's dash pairs play no
  // part, and World does not scale the width.
  if (!ExtendedPen()) return {winStyle, Width(), Color(), {}};
  // WidthHMM counts tenths of a world unit: 25 is 2.5 world units, which ConWS turns into the
  // device width.
  TLogPen pen{PS_GEOMETRIC | PS_SOLID, World.ConWS(WidthHMM() / 10.0), Color(), {}};
  // A style other than 0 can come from an existing entry alone, so entry is not null inside this
  // block.
  if (winStyle != 0) {
    // With an extended pen the platform style merely says "not solid"; the pattern comes from the
    // pairs. PS_DASH and PS_DOT entries holding equal pairs therefore look the same.
    pen.Style = PS_GEOMETRIC | PS_USERSTYLE;
    const TGClass_UserPenStyleItems* pairs = entry->UserPenStyleItems();
    for (std::int32_t i = 0; pairs != nullptr && i < pairs->Count(); ++i) {
      const TGClass_UserPenStyleItem* pair = pairs->ItemAt(i);
      if (pair == nullptr) continue;
      // The dash and then its gap, each scaled like the width, so the pattern grows with the
      // drawing. The pair 300, 100 becomes the device lengths of 30 and 10 world units.
      pen.Dashes.push_back(static_cast<std::uint32_t>(World.ConWS(pair->DashLen() / 10.0)));
      pen.Dashes.push_back(static_cast<std::uint32_t>(World.ConWS(pair->SpaceLen() / 10.0)));
    }
  }
  return pen;
}

// Makes a new pen at each call; Pen below keeps the last one for repeated use.
TPen TGClass_Line::CreatePen(const TWO_System& World) const { return varnik::CreatePen(LogPen(World)); }

// Comparing the description costs less than allocating a pen, and a list recording the same pen
// object again recognises its state at once.
TPen TGClass_Line::Pen(const TWO_System& World) const {
  TLogPen pen = LogPen(World);
  // The description holds the scaled width and dashes as well as the colour, so a changed line or
  // another scale shows up as a difference and replaces the kept pen. One pen is kept: a line
  // drawn by turns in two scales makes a new one each time.
  if (!FPen || *FPen != pen) FPen = varnik::CreatePen(std::move(pen));
  return FPen;
}

void TGClass_Line::DrawDCWorld(TDeviceContext& DC, const TWO_System& World, double X1, double Y1, double X2,
                               double Y2) const {
  // Tested before the pen is made, so an invisible line costs nothing and leaves DC untouched. The
  // other Draw methods on a device do the same.
  if (Style() == 0) return;
  // The selection is a local object and has to live until the drawing call below is done.
  TPenSelection pen(DC, CreatePen(World));
  World.Line(DC, X1, Y1, X2, Y2);
}

// The points are device units already and go to DC untransformed; World serves to scale the pen.
void TGClass_Line::DrawDCDevice(TDeviceContext& DC, const TWO_System& World, std::int32_t X1, std::int32_t Y1,
                                std::int32_t X2, std::int32_t Y2) const {
  if (Style() == 0) return;
  TPenSelection pen(DC, CreatePen(World));
  DC.MoveTo(X1, Y1);
  DC.LineTo(X2, Y2);
}

void TGClass_Line::DrawDCWorldAnstrich(TDeviceContext& DC, const TWO_System& World, std::int32_t C,
                                       std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
                                       std::int32_t X3, std::int32_t Y3, std::int32_t X4, std::int32_t Y4) const {
  if (Style() == 0) return;
  TPenSelection pen(DC, CreatePen(World));
  World.Anstrich(DC, C, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

// Chooses the pen and no brush, so whatever brush the caller has selected stays in place.
void TGClass_Line::DrawCircle(TDeviceContext& DC, const TWO_System& World, double X, double Y, double R) const {
  if (Style() == 0) return;
  TPenSelection pen(DC, CreatePen(World));
  World.Circle(DC, X, Y, R);
}

void TGClass_Line::DrawRectangle(TDeviceContext& DC, const TWO_System& World, double X1, double Y1, double X2,
                                 double Y2) const {
  if (Style() == 0) return;
  TPenSelection pen(DC, CreatePen(World));
  World.Rectangle(DC, X1, Y1, X2, Y2);
}

void TGClass_Line::DrawArcChordPie(TDeviceContext& DC, const TWO_System& World, std::uint8_t What, std::int32_t X1,
                                   std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3,
                                   std::int32_t Y3, std::int32_t X4, std::int32_t Y4) const {
  // What is not checked before the pen is selected; a value MakeArcChordPie does not know draws
  // nothing.
  if (Style() == 0) return;
  TPenSelection pen(DC, CreatePen(World));
  MakeArcChordPie(DC, World, What, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

// Draws with the pen that is selected at the moment. That lets DrawWorldSpecial select one pen for
// a decoration made of many pieces.
void TGClass_Line::MakeLine(TDeviceContext& DC, const TWO_System& World, std::int32_t X1, std::int32_t Y1,
                            std::int32_t X2, std::int32_t Y2) {
  World.Line(DC, X1, Y1, X2, Y2);
}

void TGClass_Line::MakeCircle(TDeviceContext& DC, const TWO_System& World, std::int32_t X, std::int32_t Y,
                              std::int32_t R) {
  World.Circle(DC, X, Y, R);
}

void TGClass_Line::MakeArcChordPie(TDeviceContext& DC, const TWO_System& World, std::uint8_t What, std::int32_t X1,
                                   std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3,
                                   std::int32_t Y3, std::int32_t X4, std::int32_t Y4) {
  switch (What) {
    case SymArc: World.Arc(DC, X1, Y1, X2, Y2, X3, Y3, X4, Y4); break;
    case SymChord: World.Chord(DC, X1, Y1, X2, Y2, X3, Y3, X4, Y4); break;
    case SymPie: World.Pie(DC, X1, Y1, X2, Y2, X3, Y3, X4, Y4); break;
    default: break;
  }
}

// ---- Device or export ----

void TGClass_Line::DrawExpWorld(const TG_Varnik* ParentClass, const TWO_System& /*World*/, std::uint8_t Layer,
                                std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const {
  // The export functions add records whatever the style, so the test has to stand here.
  if (Style() == 0) return;
  GRFIO_AddLine(*this, ParentClass, Layer, X1, Y1, X2, Y2);
}

void TGClass_Line::DrawWorld(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                             std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                             std::int32_t Y2) const {
  // An export parent takes precedence over a device, and with neither nothing happens. The other
  // overloads that take both follow the same rule.
  if (ParentClass != nullptr) {
    DrawExpWorld(ParentClass, World, Layer, X1, Y1, X2, Y2);
  } else if (DC != nullptr) {
    DrawDCWorld(*DC, World, X1, Y1, X2, Y2);
  }
}

void TGClass_Line::DrawWorldAnstrich(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                                     std::uint8_t Layer, std::int32_t C, std::int32_t X1, std::int32_t Y1,
                                     std::int32_t X2, std::int32_t Y2, std::int32_t X3, std::int32_t Y3,
                                     std::int32_t X4, std::int32_t Y4) const {
  if (ParentClass != nullptr) {
    DrawExpWorldAnstrich(*this, ParentClass, Layer, C, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  } else if (DC != nullptr) {
    DrawDCWorldAnstrich(*DC, World, C, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  }
}

// Keeps one pen per line for the drawing of many pieces. Lines are known by their address and
// their pen is not compared again, so a line must stay alive and unchanged while this object is in
// use.
TPen TLinePens::Of(const TGClass_Line& Line, const TWO_System& World) {
  // A kept pen is scaled for FWorld, so another transform gets a pen of its own that is not
  // stored. The test is by address: an equal transform in another object counts as different.
  if (&World != &FWorld) return Line.CreatePen(World);
  for (const auto& [line, pen] : FPens)
    if (line == &Line) return pen;
  FPens.emplace_back(&Line, Line.CreatePen(World));
  // Handed out as a TPen of its own, not as a reference, because a later emplace_back may move the
  // elements of the list.
  return FPens.back().second;
}

void TLinePens::DrawWorld(const TGClass_Line& Line, TDeviceContext* DC, const TG_Varnik* ParentClass,
                          std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) {
  // Neither an export nor a call without a device needs a pen, so both go to the line's own method
  // and the list stays as it is.
  if (ParentClass != nullptr || DC == nullptr) {
    Line.DrawWorld(DC, ParentClass, FWorld, Layer, X1, Y1, X2, Y2);
    return;
  }
  if (Line.Style() == 0) return;
  const TPenSelection pen(*DC, Of(Line, FWorld));
  FWorld.Line(*DC, X1, Y1, X2, Y2);
}

void TLinePens::DrawWorldAnstrich(const TGClass_Line& Line, TDeviceContext* DC, const TG_Varnik* ParentClass,
                                  std::uint8_t Layer, std::int32_t C, std::int32_t X1, std::int32_t Y1,
                                  std::int32_t X2, std::int32_t Y2, std::int32_t X3, std::int32_t Y3, std::int32_t X4,
                                  std::int32_t Y4) {
  // The same split as in DrawWorld: pens are looked up for a device alone.
  if (ParentClass != nullptr || DC == nullptr) {
    Line.DrawWorldAnstrich(DC, ParentClass, FWorld, Layer, C, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
    return;
  }
  if (Line.Style() == 0) return;
  const TPenSelection pen(*DC, Of(Line, FWorld));
  FWorld.Anstrich(*DC, C, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

// Tests no style and selects nothing. ForceFill reaches the export alone; on a device the selected
// brush decides whether the circle is filled, which is why TSpecialFigures selects one first.
void TGClass_Line::MakeCircle(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                              std::uint8_t Layer, std::int32_t X, std::int32_t Y, std::int32_t R,
                              bool ForceFill) const {
  if (ParentClass != nullptr) {
    MakeExpCircle(*this, ParentClass, World, Layer, X, Y, R, ForceFill);
  } else if (DC != nullptr) {
    MakeCircle(*DC, World, X, Y, R);
  }
}

void TGClass_Line::DrawCircle(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                              std::uint8_t Layer, std::int32_t X, std::int32_t Y, std::int32_t R,
                              bool /*ForceFill*/) const {
  if (Style() == 0) return;
  // The pen must stay selected during MakeCircle, so the device case has a block of its own. The
  // call after it serves the export and the case where both are null.
  if (ParentClass == nullptr && DC != nullptr) {
    TPenSelection pen(*DC, CreatePen(World));
    // ForceFill is passed as false in both cases: a circle drawn this way is one outline in the
    // export too.
    MakeCircle(DC, ParentClass, World, Layer, X, Y, R, false);
    return;
  }
  MakeCircle(DC, ParentClass, World, Layer, X, Y, R, false);
}

// Has no style test, so a direct caller with a style 0 line would still add an export record.
// DrawWorldSpecial tests the style before its pieces come here.
void TGClass_Line::MakeLine(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                            std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                            std::int32_t Y2) const {
  if (ParentClass != nullptr) {
    GRFIO_AddLine(*this, ParentClass, Layer, X1, Y1, X2, Y2);
  } else if (DC != nullptr) {
    MakeLine(*DC, World, X1, Y1, X2, Y2);
  }
}

void TGClass_Line::MakeArcChordPie(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                                   std::uint8_t Layer, std::uint8_t What, std::int32_t X1, std::int32_t Y1,
                                   std::int32_t X2, std::int32_t Y2, std::int32_t X3, std::int32_t Y3,
                                   std::int32_t X4, std::int32_t Y4) const {
  if (ParentClass != nullptr) {
    // Arcs alone are exported; a chord or a pie adds no record.
    if (What == SymArc) GRFIO_AddArc(*this, ParentClass, Layer, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  } else if (DC != nullptr) {
    MakeArcChordPie(*DC, World, What, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  }
}

void TGClass_Line::DrawArcChordPie(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                                   std::uint8_t Layer, std::uint8_t What, std::int32_t X1, std::int32_t Y1,
                                   std::int32_t X2, std::int32_t Y2, std::int32_t X3, std::int32_t Y3,
                                   std::int32_t X4, std::int32_t Y4) const {
  if (ParentClass != nullptr) {
    // The style is tested here for the export, while the device branch leaves that to the overload
    // it calls.
    if (Style() != 0) MakeArcChordPie(DC, ParentClass, World, Layer, What, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  } else if (DC != nullptr) {
    DrawArcChordPie(*DC, World, What, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  }
}

// ---- Decorated vertical lines ----

void TGClass_Line::DrawWorldSpecial(TDeviceContext& DC, const TWO_System& World, std::int32_t SpecialType,
                                    std::int32_t X1, std::int32_t Y1, std::int32_t Y2, std::int32_t Breite,
                                    std::int32_t Par1, std::int32_t Par2, bool Doppelt, bool Welle2Dash) const {
  // The layer is 0 because a device drawing has no use for it.
  DrawWorldSpecial(&DC, nullptr, World, 0, SpecialType, X1, Y1, Y2, Breite, Par1, Par2, Doppelt, Welle2Dash);
}

void TGClass_Line::DrawWorldSpecial(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                                    std::uint8_t Layer, std::int32_t SpecialType, std::int32_t X1, std::int32_t Y1,
                                    std::int32_t Y2, std::int32_t Breite, std::int32_t Par1, std::int32_t Par2,
                                    bool Doppelt, bool Welle2Dash) const {
  if (Style() == 0) return;
  // Has to come before the pen, which dereferences DC whenever there is no export parent.
  if (ParentClass == nullptr && DC == nullptr) return;
  // Optional because export records carry a copy of the line and need no pen. Declared outside the
  // try block, the selection lasts through the whole decoration and ends on leaving the method,
  // also after an exception.
  std::optional<TPenSelection> pen;
  if (ParentClass == nullptr) pen.emplace(*DC, CreatePen(World));
  try {
    DrawSpecial(DC, ParentClass, World, Layer, SpecialType, X1, Y1, Y2, Breite, Par1, Par2, Doppelt, Welle2Dash);
  } catch (const std::exception&) {
    // Deliberately quiet: a decoration that fails leaves what was drawn, as all drawing does.
  }
}

namespace {

// The figures shared by the special types, all in integer world units, on the device or as
// export records.
class TSpecialFigures {
 public:
  // Keeps references and pointers to the arguments, so it must not outlive the call that made it.
  // P is the length of one repeat. The constructor accepts 0, but the circle figures divide by it.
  TSpecialFigures(const TGClass_Line& Line, TDeviceContext* DC, const TG_Varnik* ParentClass,
                  const TWO_System& World, std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t Y2,
                  std::int32_t P)
      : FLine(Line), FDC(DC), FParent(ParentClass), FWorld(World), FLayer(Layer), FX1(X1), FY1(Y1), FY2(Y2), FP(P) {}

  void Line(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const {
    FLine.MakeLine(FDC, FParent, FWorld, FLayer, X1, Y1, X2, Y2);
  }
  // With can differ from the stored line: the export copies With into its record, and that is how
  // the second wave becomes dotted there. On a device the selected pen counts.
  void Arc(const TGClass_Line& With, std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2,
           std::int32_t X3, std::int32_t Y3, std::int32_t X4, std::int32_t Y4) const {
    With.MakeArcChordPie(FDC, FParent, FWorld, FLayer, SymArc, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
  }
  // X is a full world coordinate here, whereas Dots and OpenCircles take an offset from FX1.
  void Vertical(std::int32_t X) const { Line(X, FY1, X, FY2); }
  // Doubled: two lines at X - s and X + s instead.
  void VerticalMaybeDoubled(std::int32_t X, bool Doppelt) const {
    if (!Doppelt) {
      Vertical(X);
      return;
    }
    Vertical(X - S());
    Vertical(X + S());
  }
  // Filled: on the device by a solid brush of the line's colour, exported by inner circles.
  void Dots(std::int32_t Offset) const {
    // In an export FDC may be null, so no brush is selected and ForceFill draws the filling.
    if (FParent != nullptr) {
      Circles(Offset, S(), true);
      return;
    }
    const TStyleBrushSelection brush(*FDC, 1, FLine.Color(), FLine.Color());
    Circles(Offset, S(), true);
  }
  void OpenCircles(std::int32_t Offset, std::int32_t Radius) const {
    if (FParent != nullptr) {
      Circles(Offset, Radius, false);
      return;
    }
    // The hollow brush leaves the inside of the rings open, so what was drawn before shows
    // through.
    TBrushSelection brush(*FDC, CreateHollowBrush());
    Circles(Offset, Radius, false);
  }
  // Whole-number division: a period of 20 gives 3 here and 5 for Q4. Below 6 the answer is 0, and
  // two lines set apart by it fall together.
  std::int32_t S() const { return FP / 6; }
  std::int32_t Q4() const { return FP / 4; }

 private:
  void Circles(std::int32_t Offset, std::int32_t Radius, bool ForceFill) const {
    // Counts full periods, so a rest shorter than FP gets no circle. A height below one period, or
    // a negative one, draws none.
    const std::int32_t n = (FY2 - FY1) / FP;
    for (std::int32_t k = 0; k < n; ++k) {
      // The centre lies five sixths down each period. With FP 30 and a height of 100 there are
      // three circles, at FY1 + 25, 55 and 85; one of radius 5 ends just where its period ends.
      FLine.MakeCircle(FDC, FParent, FWorld, FLayer, FX1 + Offset, FY1 + k * FP + 5 * S(), Radius, ForceFill);
    }
  }

  const TGClass_Line& FLine;
  TDeviceContext* FDC;
  const TG_Varnik* FParent;
  const TWO_System& FWorld;
  std::uint8_t FLayer;
  std::int32_t FX1;
  std::int32_t FY1;
  std::int32_t FY2;
  std::int32_t FP;
};

}  // namespace

// P is the period. Q is the gap of the dashed line (2) and twice the distance of the side line in
// types 7 and 11. Breite matters to types 13 and 14 alone, Welle2Dash to the wave, and Doppelt to
// types 1, 2, 3, 4, 6, 9 and 10.
void TGClass_Line::DrawSpecial(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                               std::uint8_t Layer, std::int32_t SpecialType, std::int32_t X1, std::int32_t Y1,
                               std::int32_t Y2, std::int32_t Breite, std::int32_t P, std::int32_t Q, bool Doppelt,
                               bool Welle2Dash) const {
  const TSpecialFigures figures(*this, DC, ParentClass, World, Layer, X1, Y1, Y2, P);
  // Without a period only the plain line has a shape: the others would divide by it.
  if (P == 0) {
    // Doppelt is ignored here: the distance between the two lines comes from P and would be 0.
    if (SpecialType == 1) figures.Line(X1, Y1, X1, Y2);
    return;
  }
  const std::int32_t h = Y2 - Y1;
  // Full periods, rounded towards zero. With a positive P and Y2 less than Y1 neither n nor the
  // remainder is positive, so the repeated figures draw nothing.
  const std::int32_t n = h / P;
  const std::int32_t s = figures.S();
  const std::int32_t q = figures.Q4();
  switch (SpecialType) {
    case 1: figures.VerticalMaybeDoubled(X1, Doppelt); break;
    case 2: {
      const std::int32_t remainder = h % P;
      const auto dashes = [&](std::int32_t x) {
        // Each period is a dash of P - Q followed by a gap of Q. P 30 and Q 10 over a height of
        // 100 give dashes of 20 at 0, 30 and 60.
        for (std::int32_t k = 0; k < n; ++k) figures.Line(x, Y1 + k * P, x, Y1 + k * P + P - Q);
        if (remainder > 0) {
          // The last dash is cut at Y2: in the same example 10 are left after 90, so it is 10 long
          // instead of 20.
          const std::int32_t length = P - Q < remainder ? P - Q : remainder;
          figures.Line(x, Y1 + n * P, x, Y1 + n * P + length);
        }
      };
      if (Doppelt) {
        dashes(X1 - s);
        dashes(X1 + s);
      } else {
        dashes(X1);
      }
      break;
    }
    case 3: DrawWave(DC, ParentClass, World, Layer, X1, Y1, Y2, P, Doppelt, Welle2Dash); break;
    case 4: {
      const std::int32_t remainder = h % P;
      const auto saw = [&](std::int32_t o) {
        for (std::int32_t k = 0; k < n; ++k) {
          const std::int32_t y = Y1 + k * P;
          // A tooth slants P / 2 to the left over one period and returns along a level stroke.
          // With the offset q, a quarter of P, it lies centred on X1: for P 40 from X1 + 10 to X1
          // - 10.
          figures.Line(X1 + o, y, X1 + o - P / 2, y + P);
          figures.Line(X1 + o - P / 2, y + P, X1 + o, y + P);
        }
        if (remainder > 0) {
          // The unfinished tooth keeps the slope of the others and stops at Y2, without the level
          // stroke. With P 40 and 10 left it goes 10 down and 5 to the left.
          figures.Line(X1 + o, Y1 + n * P,
                       X1 + o - RoundHalfEvenInt32(static_cast<double>(remainder) * (P / 2) / P),
                       Y1 + n * P + remainder);
        }
      };
      if (Doppelt) {
        saw(q - s);
        saw(q + s);
      } else {
        saw(q);
      }
      break;
    }
    case 5: {
      // One arc per full period between the left and right middle of its box. A rest shorter than
      // P stays empty, and Doppelt has no effect.
      const std::int32_t r = P / 2;
      for (std::int32_t k = 0; k < n; ++k) {
        const std::int32_t top = Y1 + k * P;
        figures.Arc(*this, X1 - r, top, X1 + r, top + P, X1 - r, top + r, X1 + r, top + r);
      }
      break;
    }
    case 6:
      if (Doppelt) {
        figures.Dots(-q);
        figures.Dots(q);
      } else {
        figures.Dots(0);
      }
      break;
    case 7:
      // The line stands left of X1 by half of Q, and the dots right of it by a quarter of the
      // period.
      figures.Vertical(X1 - Q / 2);
      figures.Dots(q);
      break;
    case 8:
      figures.Dots(-q);
      figures.Dots(q);
      // Drawn after the dots on both sides, outside the brush that Dots had selected.
      figures.Vertical(X1);
      break;
    case 9:
    case 10: {
      // Type 9 has a fixed radius of one world unit, while the rings of type 10 grow with the
      // period.
      const std::int32_t radius = SpecialType == 9 ? 1 : s;
      if (Doppelt) {
        figures.OpenCircles(-q, radius);
        figures.OpenCircles(q, radius);
      } else {
        figures.OpenCircles(0, radius);
      }
      break;
    }
    case 11:
      figures.Vertical(X1 - Q / 2);
      figures.OpenCircles(q, s);
      break;
    case 12:
      figures.OpenCircles(-q, s);
      figures.OpenCircles(q, s);
      figures.Vertical(X1);
      break;
    case 13:
    case 14: {
      // Halved in whole numbers, so a width of 15 is drawn 14 wide and stays symmetrical about X1.
      const std::int32_t half = Breite / 2;
      figures.Vertical(X1 - half);
      figures.Vertical(X1 + half);
      // The rungs close the periods, so there is none at Y1 and one at Y2 only when the height is
      // a multiple of P. A height of 100 with P 30 gives rungs at 30, 60 and 90.
      for (std::int32_t k = 1; k <= n; ++k) figures.Line(X1 - half, Y1 + k * P, X1 + half, Y1 + k * P);
      if (SpecialType == 14) figures.Vertical(X1);
      break;
    }
    default: break;
  }
}

// Half-circle arcs alternating right and left of the line; each ends where the next begins.
void TGClass_Line::DrawWave(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                            std::uint8_t Layer, std::int32_t X1, std::int32_t Y1, std::int32_t Y2, std::int32_t P,
                            bool Doppelt, bool Welle2Dash) const {
  const TSpecialFigures figures(*this, DC, ParentClass, World, Layer, X1, Y1, Y2, P);
  const std::int32_t r = P / 2;
  // Not a height as in DrawSpecial, but the sideways distance of the circle centres from the line.
  const std::int32_t h = RoundHalfEvenInt32(P * 0.25);
  // How far each circle reaches beyond its joints at top and bottom. For P 100 this is 50 - 42.7,
  // rounded to 7.
  const std::int32_t i = RoundHalfEvenInt32(P / 2.0 - P * 0.8540806854635 / 2);
  // The distance from joint to joint, shorter than P because the circles overlap: for P 100 it is
  // 86.
  const std::int32_t step = P - 2 * i;
  // Guards the division below.
  if (step == 0) return;
  const std::int32_t n = (Y2 - Y1) / step;
  // With P 100 and a height of 300 there are three whole arcs and 42 left over.
  const std::int32_t remainder = (Y2 - Y1) - n * step;
  const auto pass = [&](const TGClass_Line& With, std::int32_t o) {
    for (std::int32_t k = 0; k < n; ++k) {
      // The circle's box starts i above the joint. That puts t + i on this joint and t + P - i on
      // the next one, so the arcs meet without a gap.
      const std::int32_t t = Y1 + k * step - i;
      if (k % 2 == 0) {
        figures.Arc(With, X1 + o + h - r, t, X1 + o + h + r, t + P, X1 + o, t + i, X1 + o, t + P - i);
      } else {
        // The mirror image of the even arc: the centre moves to the other side, and start and end
        // change places because mirroring reverses the direction of travel.
        figures.Arc(With, X1 + o - h - r, t, X1 + o - h + r, t + P, X1 + o, t + P - i, X1 + o, t + i);
      }
    }
    // A rest of up to 5 world units is left undrawn.
    if (remainder <= 5) return;
    const std::int32_t t = Y1 - i + n * step;
    // The vertical distance between the circle's centre and Y2. With P 100 and 42 left it is |42 -
    // 43| = 1.
    const double d = std::abs(remainder - (r - i));
    // Pythagoras gives how far sideways from the centre the circle passes Y2; in the example that
    // is the root of 2499, rounded to 50. The limit at 0 keeps a negative value, possible through
    // rounding, out of the root.
    const std::int32_t e = RoundHalfEvenInt32(std::sqrt(std::max(0.0, static_cast<double>(r) * r - d * d)));
    // The last arc continues the alternation, so n decides its side. Its free end lies on Y2, on
    // the side of the centre that faces the line; as above, the odd case swaps start and end.
    if (n % 2 == 0) {
      figures.Arc(With, X1 + o + h - r, t, X1 + o + h + r, t + P, X1 + o, t + i, X1 + o + h - e, t + i + remainder);
    } else {
      figures.Arc(With, X1 + o - h - r, t, X1 + o - h + r, t + P, X1 + o - h + e, t + i + remainder, X1 + o, t + i);
    }
  };
  if (!Doppelt) {
    pass(*this, 0);
    return;
  }
  const std::int32_t s = P / 6;
  // The first of two waves uses the pen that DrawWorldSpecial has selected.
  pass(*this, -s);
  if (!Welle2Dash) {
    pass(*this, s);
    return;
  }
  // The second wave dotted: on the device its pen, in the export its records carry style 3.
  auto dottedCopy = CreateRootClassCopy();
  auto& dotted = static_cast<TGClass_Line&>(*dottedCopy);
  // Style 3 is the dotted entry of the default palette. It is set on a copy, so this line keeps
  // its own style.
  dotted.SetStyle(3);
  std::optional<TPenSelection> pen;
  // Selected on top of the line's own pen and declared later, so it ends first and the selections
  // are undone in reverse order.
  if (ParentClass == nullptr) pen.emplace(*DC, dotted.CreatePen(World));
  pass(dotted, s);
}

// ---- Outline holder ----

VARNIK_CLASS_DEFINE(TGClass_OutLine, TG_Varnik, "TGClass_OutLine")

void TGClass_OutLine::InitProperties() { InitVarnikClass<TGClass_Line>(LineIdent, 1); }

std::string TGClass_OutLine::GetUserClassName() const { return GetResourceText(kMsgProperties); }

TGClass_Line* TGClass_OutLine::Line() const { return ChildAs<TGClass_Line>(*this, LineIdent); }

// Ties each class to its class ID and lists its items by number and type. The numbers and types
// must match what InitProperties sets up, so a new item needs a change in both places.
void ProvideLineStyleClasses() {
  ProvideVarnikClass(kLineClassID, TGClass_Line::StaticVarnikClass());
  ProvideVarnikClass(kOutLineClassID, TGClass_OutLine::StaticVarnikClass(), {.ImageIndex = 33});
  ProvideVarnikClass(kUserPenStyleItemClassID, TGClass_UserPenStyleItem::StaticVarnikClass());
  ProvideVarnikClass(kUserPenStyleItemsClassID, TGClass_UserPenStyleItems::StaticVarnikClass());
  ProvideVarnikClass(kNamedPenStyleClassID, TGClass_NamedPenStyle::StaticVarnikClass(), {.ImageIndex = 87});
  ProvideVarnikClass(kPenStylePaletteClassID, TGClass_PenStylePalette::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_Line::StaticVarnikClass(),
                           {{1, "Style", "TG_PropertyByte"},
                            {2, "Color", "TG_PropertyInt32"},
                            {3, "ExtendedPen", "TG_PropertyByte"},
                            {4, "Width", "TG_PropertyByte"},
                            {5, "WidthHMM", "TG_PropertyWord16"}});
  RegisterVarnikAttributes(TGClass_OutLine::StaticVarnikClass(), {{1, "Line", "TGClass_Line"}});
  RegisterVarnikAttributes(TGClass_UserPenStyleItem::StaticVarnikClass(),
                           {{1, "DashLen", "TG_PropertyWord32"}, {2, "SpaceLen", "TG_PropertyWord32"}});
  // In the two collection classes number 0 describes the members, which have no fixed item
  // numbers.
  RegisterVarnikAttributes(TGClass_UserPenStyleItems::StaticVarnikClass(),
                           {{0, "UserPenStyleItem", "TGClass_UserPenStyleItem"}});
  RegisterVarnikAttributes(TGClass_NamedPenStyle::StaticVarnikClass(),
                           {{1, "EntryName", "TG_PropertyString"},
                            {2, "WinPenStyle", "TG_PropertyWord32"},
                            {3, "UserPenStyleItems", "TGClass_UserPenStyleItems"}});
  RegisterVarnikAttributes(TGClass_PenStylePalette::StaticVarnikClass(),
                           {{0, "NamedPenStyle", "TGClass_NamedPenStyle"}});
}

}  // namespace varnik
