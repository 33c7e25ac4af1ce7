// A graphic as the design sheet of a vector fill pattern: the cell rectangle, the pattern's lines
// and symbols converted into one sign and its text form, the run-time library that holds it and
// the preview elements filled with it.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/RegistrySettings.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/PictureElement.h"
#include "graphics/pictures/PictureRecords.h"
#include "graphics/signs/BasicSigns.h"
#include "graphics/signs/DrawCommands.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// The layers are looked up by these exact texts, and they alone mark a graphic as a design sheet.
// A graphic whose layers carry other names is not recognised, so changing a text cuts off existing
// sheets.
constexpr std::string_view kCellLayerName = "fill pattern rectangle";
constexpr std::string_view kSymbolsLayerName = "fill pattern symbols";
constexpr std::string_view kPreviewLayerName = "fill pattern preview";
constexpr std::string_view kSignDesignKey = "ChildWindows\\GRFMAIN";

// The text keyword of a command type in the empty or fill set; a type without a filled keyword
// (a line, an arc) keeps its plain one in the fill set.
std::string_view DesignKeyword(TSymDrawType AType, bool AFill) {
  // Holds the unfilled keyword as a fallback while the search for the wanted set goes on. It stays
  // empty if the table has no keyword for the type.
  std::string_view plain;
  for (std::size_t i = 1; i < SymDrawCommandKeywords.size(); ++i) {
    const auto index = static_cast<std::int32_t>(i);
    if (CommandTypeOfKeyword(index) != AType) continue;
    if (KeywordIsFilled(index) == AFill) return SymDrawCommandKeywords[i];
    if (!KeywordIsFilled(index)) plain = SymDrawCommandKeywords[i];
  }
  return plain;
}

// Used for points of the sign as well as for the symbol's extent and offset, which are still in
// world units.
struct TDesignPoint {
  std::int32_t X = 0, Y = 0;
};

// The pattern cell in world units and the sign's size in millimetres.
struct TDesignCell {
  std::int32_t OriginX = 0, OriginY = 0;
  // A tenth of the rectangle's world size, while Rect and the origin stay in world units: a
  // rectangle 400 wide gives W = 40.
  std::int32_t W = 0, H = 0;
  TRect32 Rect{};  // right and bottom edges outside

  // Tests world coordinates, before conversion. Since right and bottom lie one unit outside, a
  // point exactly on the rectangle's edge still belongs to the cell.
  bool Holds(std::int32_t x, std::int32_t y) const {
    return x >= Rect.left && x < Rect.right && y >= Rect.top && y < Rect.bottom;
  }
  // Tests converted coordinates, relative to the cell's corner. Both borders are inside: with W =
  // 40, X may run from 0 to 40.
  bool InSign(const TDesignPoint& p) const { return p.X >= 0 && p.X <= W && p.Y >= 0 && p.Y <= H; }
};

// Keeps the order of the object list, which thereby becomes the order of the commands in the sign.
std::vector<TGClass_GraphicElementar*> TopLevelOnLayer(const TGClass_Graphic& AGraphic, std::int32_t ALayer) {
  std::vector<TGClass_GraphicElementar*> result;
  const TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
    TG_Varnik* item = objects->ElementAt(i);
    TGClass_GraphicElementar* element = item != nullptr ? AsGraphicElement(item) : nullptr;
    if (element != nullptr && element->Layer() == ALayer) result.push_back(element);
  }
  return result;
}

// Gives an empty list for an element without child objects, so it can be called for any element.
// Just the direct children are listed.
std::vector<TGClass_GraphicElementar*> ChildrenOf(const TG_Varnik& AGroup) {
  std::vector<TGClass_GraphicElementar*> result;
  const TGClass_GraphicObjects* children = GroupObjectsOf(AGroup);
  for (std::int32_t i = 0; children != nullptr && i < children->Count(); ++i) {
    if (TGClass_GraphicElementar* child = AsGraphicElement(children->ElementAt(i))) result.push_back(child);
  }
  return result;
}

// Needs both the cell layer and the symbols layer, and takes the first rectangle on the cell
// layer; further ones are ignored. On false ACell is unchanged.
bool FindDesignCell(const TGClass_Graphic& AGraphic, TDesignCell& ACell) {
  const std::int32_t layer = AGraphic.LAYER_NumberByName(kCellLayerName);
  if (layer < 0 || AGraphic.LAYER_NumberByName(kSymbolsLayerName) < 0) return false;
  for (TGClass_GraphicElementar* element : TopLevelOnLayer(AGraphic, layer)) {
    if (element->Ident() != GLOT_DrawRectangle) continue;
    ACell.OriginX = element->XPos();
    ACell.OriginY = element->YPos();
    ACell.W = element->XWide() / 10;
    ACell.H = element->YWide() / 10;
    // One is added because the right and bottom edges are exclusive: a rectangle at 100 that is
    // 400 wide gets the edges 100 and 501, so x = 500 is still held.
    ACell.Rect = {element->XPos(), element->YPos(), element->XPos() + element->XWide() + 1,
                  element->YPos() + element->YWide() + 1};
    return true;
  }
  return false;
}

// Converts the pattern's elements into commands of one sign and their text lines.
class TSignDesignConverter {
 public:
  // Keeps references to the cell, the sign and the text list, so these must outlive the converter.
  TSignDesignConverter(const TDesignCell& ACell, TGClass_BasicSign& ASign, TStringList& AsciiDef)
      : FCell(ACell), FSign(ASign), FAsciiDef(AsciiDef) {}

  // Types other than lines and symbols are passed over silently. A group yields nothing by itself;
  // the caller hands in its children one by one.
  void Convert(const TGClass_GraphicElementar& AElement) {
    switch (AElement.Ident()) {
      case GLOT_DrawLine:
        ConvertLine(AElement);
        break;
      case GLOT_DrawSymbol:
        ConvertSymbol(AElement);
        break;
      default:
        break;
    }
  }

 private:
  void ConvertLine(const TGClass_GraphicElementar& ALine) {
    const std::int32_t x1 = ALine.XPos(), y1 = ALine.YPos();
    const std::int32_t x2 = x1 + ALine.XWide(), y2 = y1 + ALine.YWide();
    // A line is taken whole or not at all: if one end lies outside the cell it is dropped, not
    // clipped.
    if (!FCell.Holds(x1, y1) || !FCell.Holds(x2, y2)) return;
    TGClass_BasicDrawCommand* command = FSign.GetCommands(0, false)->AddCommand(SymLine);
    // From world units to the sign's own: an end at x = 500 with the cell's origin at 100 becomes
    // (500 - 100) / 10 = 40.
    command->Points()->AddPoint((x1 - FCell.OriginX) / 10, (y1 - FCell.OriginY) / 10);
    command->Points()->AddPoint((x2 - FCell.OriginX) / 10, (y2 - FCell.OriginY) / 10);
    command->RotateLine();
    // The coordinates are read back from the command after RotateLine, so the text line describes
    // the command as it is stored and not as it was drawn.
    AddLine(SymLine, false, {command->X1(), command->Y1(), command->X2(), command->Y2()}, ",");
  }

  void ConvertSymbol(const TGClass_GraphicElementar& AElement) {
    const TGClass_GraphicSymbol* reference = AElement.GetSymbol();
    const TSGN_SymReg* registry = SymbolLibraries();
    if (reference == nullptr || registry == nullptr) return;
    const auto library = registry->FindSymbolLib(reference->SymbolDefs()->SymbTab());
    const TGClass_BasicSymbol* symbol =
        library != nullptr ? library->GetSymbolByNumber(reference->SymbolDefs()->Index()) : nullptr;
    if (symbol == nullptr) return;
    // FWide and FOffset are the state Map works with. They must be set for this symbol before its
    // commands are converted, or the points would land where the previous symbol stood.
    FWide = {AElement.XWide(), AElement.YWide()};
    // A symbol's position is its centre, so half its size is taken off to reach the corner. With
    // XPos 500, XWide 200 and the origin at 100 the offset is 500 - 100 - 100 = 300.
    FOffset = {AElement.XPos() - AElement.XWide() / 2 - FCell.OriginX,
               AElement.YPos() - AElement.YWide() / 2 - FCell.OriginY};
    ConvertCommands(symbol->EmptyDrawCommands(), false);
    ConvertCommands(symbol->FillDrawCommands(), true);
  }

  // Symbol coordinates are percentages of the element's size. Halves go to the even neighbour: 50
  // percent of 25 is 12.5 and gives 12.
  std::int32_t Percent(std::int32_t AWide, std::int32_t AValue) const {
    return RoundHalfEvenInt32(AWide / 100.0 * AValue);
  }
  // Scales first and divides by 10 last, so the offset and the scaled part are cut together:
  // offset 305 and 50 percent of 250 give (305 + 125) / 10 = 43. Dividing them separately would
  // give 30 + 12 = 42.
  TDesignPoint Map(std::int32_t x, std::int32_t y) const {
    return {(FOffset.X + Percent(FWide.X, x)) / 10, (FOffset.Y + Percent(FWide.Y, y)) / 10};
  }

  void ConvertCommands(const TGClass_BasicDrawCommands* ACommands, bool AFill) {
    for (std::int32_t i = 0; ACommands != nullptr && i < ACommands->Count(); ++i) {
      if (const TGClass_BasicDrawCommand* command = ACommands->Command(i)) ConvertCommand(*command, AFill);
    }
  }

  void ConvertCommand(const TGClass_BasicDrawCommand& ACommand, bool AFill) {
    const TSymDrawType type = ACommand.CommandType();
    std::vector<TDesignPoint> points;
    // Number of points to convert, fixed by the command type except for polygons, which bring
    // their own count.
    std::int32_t mapped = 0;
    switch (type) {
      case SymEllipse:
      case SymRectangle:
      case SymLine:
        mapped = 2;
        break;
      case SymPoly:
        mapped = ACommand.PointCount();
        break;
      case SymArc:
      case SymChord:
      case SymPie:
        mapped = 4;
        break;
      case SymCircle:
        // Circles take their own path because their second pair of values is a radius and not a
        // point; Map would wrongly add the offset to it.
        ConvertCircle(ACommand, AFill);
        return;
      default:
        return;
    }
    // The points are mapped and tested before anything is added to the sign. One point outside
    // drops the whole command, and no half-filled command or text line is left behind.
    for (std::int32_t p = 0; p < mapped; ++p) {
      points.push_back(Map(ACommand.PointX(p), ACommand.PointY(p)));
      if (!FCell.InSign(points.back())) return;
    }
    std::vector<std::int32_t> values;
    TGClass_BasicDrawCommand* result = FSign.GetCommands(0, AFill)->AddCommand(type);
    for (const TDesignPoint& point : points) {
      result->Points()->AddPoint(point.X, point.Y);
      values.push_back(point.X);
      values.push_back(point.Y);
    }
    // Polygons get a blank after the comma between points, as in "0,0, 40,0, 40,40"; the other
    // types join their values with plain commas.
    AddLine(type, AFill, values, type == SymPoly ? ", " : ",");
  }

  void ConvertCircle(const TGClass_BasicDrawCommand& ACommand, bool AFill) {
    const TDesignPoint centre = Map(ACommand.X1(), ACommand.Y1());
    // When width and height differ the smaller scaled radius wins, so the result stays a circle: a
    // symbol 200 by 100 with a radius of 50 percent gives min(100, 50) / 10 = 5.
    const std::int32_t radius = std::min(Percent(FWide.X, ACommand.X2()), Percent(FWide.Y, ACommand.Y2())) / 10;
    // The whole circle has to fit, not just its centre: with W = 40 and radius 5 the centre's X
    // may run from 5 to 35.
    if (centre.X - radius < 0 || centre.X + radius > FCell.W || centre.Y - radius < 0 ||
        centre.Y + radius > FCell.H) {
      return;
    }
    TGClass_BasicDrawCommand* result = FSign.GetCommands(0, AFill)->AddCommand(SymCircle);
    result->Points()->AddPoint(centre.X, centre.Y);
    // The command stores the radius as an equal pair, whereas the text line names it once.
    result->Points()->AddPoint(radius, radius);
    AddLine(SymCircle, AFill, {centre.X, centre.Y, radius}, ",");
  }

  void AddLine(TSymDrawType AType, bool AFill, const std::vector<std::int32_t>& AValues, std::string_view APointSep) {
    // Builds "keyword=values". AValues holds X and Y alternately, so an even index past 0 starts a
    // new point and takes APointSep.
    std::string line(DesignKeyword(AType, AFill));
    line += '=';
    for (std::size_t i = 0; i < AValues.size(); ++i) {
      // X and Y of one point are joined by ","; only points follow each other with APointSep.
      if (i > 0) line += (i % 2 == 0) ? std::string(APointSep) : std::string(",");
      line += std::to_string(AValues[i]);
    }
    FAsciiDef.Add(std::move(line));
  }

  const TDesignCell& FCell;
  TGClass_BasicSign& FSign;
  TStringList& FAsciiDef;
  TDesignPoint FWide, FOffset;
};

bool IsPreviewTargetType(std::uint16_t AIdent) {
  return AIdent == GLOT_DrawRectangle || AIdent == GLOT_DrawEllipse || AIdent == GLOT_DrawCircle ||
         AIdent == GLOT_DrawPolyLine || AIdent == GLOT_DrawSymbol;
}

// Opens a group one level deep: its direct children of a fitting type become targets, while a
// group inside the group is passed over.
void AddPreviewTarget(TGClass_GraphicElementar& AElement, std::vector<TGClass_GraphicElementar*>& ATargets) {
  if (IsPreviewTargetType(AElement.Ident())) {
    ATargets.push_back(&AElement);
  } else if (AElement.Ident() == GLOT_GraphicGroup) {
    for (TGClass_GraphicElementar* child : ChildrenOf(AElement)) {
      if (IsPreviewTargetType(child->Ident())) ATargets.push_back(child);
    }
  }
}

// Also reaches into pictures on the layer that carry an embedded graphic, where the elements are
// taken from every layer. The pointers are not owned and hold only as long as those graphics keep
// their elements.
std::vector<TGClass_GraphicElementar*> PreviewTargets(const TGClass_Graphic& AGraphic, std::int32_t ALayer) {
  std::vector<TGClass_GraphicElementar*> targets;
  for (TGClass_GraphicElementar* element : TopLevelOnLayer(AGraphic, ALayer)) {
    AddPreviewTarget(*element, targets);
    const auto* picture = dynamic_cast<const TGClass_DrawPicture*>(element);
    const TGClass_PictureDataSource* source = picture != nullptr ? picture->DataSource() : nullptr;
    const TGClass_Graphic* embedded = source != nullptr ? source->CurrentGraphic() : nullptr;
    const TGClass_GraphicObjects* objects = embedded != nullptr ? embedded->GraphicObjects() : nullptr;
    for (std::int32_t i = 0; objects != nullptr && i < objects->Count(); ++i) {
      if (TGClass_GraphicElementar* inner = AsGraphicElement(objects->ElementAt(i))) AddPreviewTarget(*inner, targets);
    }
  }
  return targets;
}

}  // namespace

// Tests the layers alone. A sheet may pass here and still give no sign, because
// CreateSignFromGraphic also needs the cell rectangle.
bool TGClass_Graphic::IsSignGraphic() const {
  return LAYER_NumberByName(kCellLayerName) >= 0 && LAYER_NumberByName(kSymbolsLayerName) >= 0;
}

std::string TGClass_Graphic::SignDesignLibraryName() const {
  char digits[8];
  // Pads the session number to five digits, so session 42 gives "$MS00042". The name depends on
  // nothing else: repeated changes in one session meet the same library.
  std::snprintf(digits, sizeof digits, "%05u", static_cast<unsigned>(SessionID));
  return "$MS" + std::string(digits);
}

std::unique_ptr<TGClass_BasicSign> TGClass_Graphic::CreateSignFromGraphic(TStringList& AsciiDef) const {
  TDesignCell cell;
  // Without a cell the answer is null and AsciiDef is still untouched.
  if (!FindDesignCell(*this, cell)) return nullptr;
  auto sign = CreateRoot<TGClass_BasicSign>();
  // Has to come before the conversion, which uses the results of GetCommands without testing them
  // for null.
  sign->PrepareCommandSets();
  sign->SetSignNumber(1);
  sign->SetSignName("Signatur");
  sign->SetSignType(SgnWA);
  sign->SetSignHWide(static_cast<std::uint16_t>(cell.W));
  sign->SetSignVWide(static_cast<std::uint16_t>(cell.H));
  // The text form opens with the description and the cell size, such as "[40,40]", then the symbol
  // heading. The converter appends one line per command below, so these two must be added first.
  AsciiDef.Add(Description() + "[" + std::to_string(cell.W) + "," + std::to_string(cell.H) + "]");
  AsciiDef.Add("Symbol1:");
  TSignDesignConverter converter(cell, *sign, AsciiDef);
  for (TGClass_GraphicElementar* element : TopLevelOnLayer(*this, LAYER_NumberByName(kSymbolsLayerName))) {
    const std::uint16_t ident = element->Ident();
    // Keeps out other types, whose children would otherwise be converted by the loop below.
    if (ident != GLOT_GraphicGroup && ident != GLOT_DrawLine && ident != GLOT_DrawSymbol) continue;
    converter.Convert(*element);
    // One of the two calls does the work: a group is ignored by Convert and contributes its
    // children, while a line or symbol is converted itself.
    for (TGClass_GraphicElementar* child : ChildrenOf(*element)) converter.Convert(*child);
  }
  return sign;
}

void TGClass_Graphic::SIG_Change() {
  const std::int32_t previewLayer = LAYER_NumberByName(kPreviewLayerName);
  TSGN_SgnReg* registry = SignLibraries();
  // Nothing happens, not even unloading, unless all three layers and a registry exist.
  if (!IsSignGraphic() || previewLayer < 0 || registry == nullptr) return;
  const std::string name = SignDesignLibraryName();
  // The library from the previous change carries the same name, so it is taken out before its
  // successor is built.
  registry->UnLoadSignLib(name);
  auto library = CreateRoot<TGClass_SignLib>();
  library->SetDescriptor(name);
  library->SetDisplayName(name);
  TStringList asciiDef;
  const std::unique_ptr<TGClass_BasicSign> sign = CreateSignFromGraphic(asciiDef);
  if (sign == nullptr) {
    // The empty library stays registered.
    registry->RefreshSignLib(name, std::move(library));
    return;
  }
  library->Signs()->AddClassCopyToCollection(sign.get());
  library->CreateColorTab();
  library->CreateNumberIdxTab(true);
  // Listed libraries are only read: it is listed complete.
  registry->RefreshSignLib(name, std::move(library));

  // The outlines get a reference by library name, not a pointer to the sign, so the library has to
  // be listed under that name for the reference to be resolved.
  auto graphicSign = CreateRoot<TGClass_GraphicSign>();
  graphicSign->SignDefs()->SetSignTab(name);
  graphicSign->SignDefs()->SetSignType(FTGL_Vector);
  graphicSign->SignDefs()->MainSign(1)->SetSign(1, 1);
  const std::vector<TGClass_GraphicElementar*> targets = PreviewTargets(*this, previewLayer);
  if (targets.empty()) return;
  AssignGraphicSignToObjects(targets, *graphicSign);
  PostRefreshNotification();
}

// Elements without an outline, or whose outline has no sign, are skipped, null entries too. True
// means at least one element received the sign.
bool TGClass_Graphic::AssignGraphicSignToObjects(const std::vector<TGClass_GraphicElementar*>& Objects,
                                                 const TGClass_GraphicSign& ASign) {
  bool changed = false;
  for (TGClass_GraphicElementar* element : Objects) {
    TGClass_SignOutLine* outline = element != nullptr ? element->GetSignOutLine() : nullptr;
    if (outline == nullptr || outline->Sign() == nullptr) continue;
    outline->Sign()->AssignClass(&ASign);
    // The buffered picture still shows the old fill, so it is dropped and the element's area is
    // marked for redrawing.
    element->ClearScreenBuffer();
    AddToUpdateRectangle(element->CalculateScreenRefreshRectangle());
    changed = true;
  }
  return changed;
}

// Acts only if the user's settings name a library. It is loaded before LoadUsedSgnTabs works with
// its name, and the step is stored last, after the change has been made.
void TGClass_Graphic::ChangeVARNDEFSign() {
  const std::string name = RegReadString(kSignDesignKey, "UserPalOpt", "ChangeVARNDEF", "");
  if (name.empty()) return;
  if (ISignRegistry* registry = SignRegistry()) registry->LoadSignLib(name, false);
  LoadUsedSgnTabs(name);
  IsBadGraph = true;
  StoreToBackStream("", kMsgChangeVarndefSignsStep);
}

}  // namespace varnik
