// Palette cells: brush styles, colours, lines and symbols of the style lists and of the active
// user palette, each in a world mapped onto the cell.
#include "graphics/signs/PaletteCells.h"

#include <exception>
#include <memory>

#include "graphics/device/DeviceContext.h"
#include "graphics/device/Region.h"
#include "graphics/device/TextRun.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/signs/SignFill.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SymbolDrawing.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/signs/UserPalettes.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/ColorPalettes.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// Draws a single picker cell from a style, a table name and an index. DrawCell paints the white
// ground, turns away negative indexes and passes a slightly smaller cell to DrawCellUnguarded,
// which picks the branch for the style. That branch looks up the entry and hands it to a helper,
// which draws in cell pixels or in a small world made by CellWorld. A missing library, palette or
// entry ends the branch early and leaves the cell white. No state is kept here between calls, and
// exceptions from the branches end in DrawCell.
constexpr std::int32_t kBlack = 0x000000;

// A world of Width x Height on the whole cell, or fitted centred with its aspect kept.
TWO_System CellWorld(std::int32_t Width, std::int32_t Height, const TRect32& Cell, bool KeepAspect) {
  // With the aspect kept, the tighter axis sets the scale: a 200 x 100 world in a 58 x 58 cell
  // takes 58 x 29 pixels. Without it the axes stretch separately, which suits areas and lines but
  // would distort signs and symbols.
  return TWO_System(0, 0, Width, Height, Cell.left, Cell.top, Cell.right, Cell.bottom, KeepAspect,
                    KeepAspect ? Center : UnFit);
}

// Margins add up when calls are nested: DrawCell takes 1 pixel a side and the symbol cells 3 more,
// so a 32-pixel ARect leaves 24 pixels for the symbol.
TRect32 Shrunk(const TRect32& R, std::int32_t By) { return {R.left + By, R.top + By, R.right - By, R.bottom - By}; }

void DrawColorCell(TDeviceContext& DC, const TRect32& Cell, std::int32_t Color) {
  const TPenSelection pen(DC, CreatePen({PS_SOLID, 0, kBlack, {}}));
  const TBrushSelection brush(DC, CreateBrush({BS_SOLID, Color, 0, {}}));
  DC.Rectangle(Cell.left, Cell.top, Cell.right, Cell.bottom);
}

void DrawLineCell(TDeviceContext& DC, const TRect32& Cell, const TGClass_Line& Line) {
  // The line runs at half the world's height with a tenth of the width free at both ends: in a
  // cell 50 pixels wide it goes from pixel 5 to pixel 45.
  Line.DrawDCWorld(DC, CellWorld(100, 50, Cell, false), 10, 25, 90, 25);
}

void DrawSymbolCell(const TSignDrawingLibraries& Libraries, TDeviceContext& DC, const TRect32& Cell,
                    std::string_view Table, std::int32_t Number) {
  auto symbol = TG_Varnik::CreateRoot<TGClass_GraphicSymbol>();
  symbol->SymbolDefs()->SetSymbTab(Table);
  // Number is the symbol's number in the table, not its place in the list. The caller must have
  // ruled out negative values, since the cast would turn -1 into 65535.
  symbol->SymbolDefs()->SetIndex(static_cast<std::uint16_t>(Number));
  symbol->SignOutLine()->SetSolidSingleColor(kBlack);
  DrawSymbolToWorld(Libraries, &DC, nullptr, *symbol, CellWorld(100, 100, Shrunk(Cell, 3), true), 0, 0, 0, 100, 100);
}

// The world a library sign is shown in, by its type: the room its positions take.
TSignCellSize VectorCellWorld(const TGClass_BasicSign& Sign) {
  // Wall-to-wall types bring their own size, the same one SignFillCellSize gives the fill, so
  // exactly one cell is drawn: for a width of 60, 59 / 60 + 1 = 1 column. Types not named here get
  // 0 x 0, which DrawVectorCell takes as nothing to draw.
  switch (Sign.SignType()) {
    case SgnNull:
    case Sgn12a:
    case Sgn12b:
    case Sgn12c:
      return {92, 52};
    case Sgn4:
    case Sgn1A:
    case Sgn1B:
    case SgnAddA:
    case SgnAddB:
      return {200, 100};
    case SgnWA:
    case SgnWB:
      return {Sign.SignHWide(), Sign.SignVWide()};
    default:
      return {0, 0};
  }
}

// The fill as pickers show it: automatic scaling, one-pixel pen, region units of one world unit.
void FillCellRect(TDeviceContext& DC, const TWO_System& World, std::int32_t Width, std::int32_t Height,
                  const TGClass_SignLib& Lib, const TDrawSign& Sign) {
  // Automatic scaling leaves the fixed worlds at full size, as ShrinkFactor reduces nothing above
  // 49 units and the smallest side here is 52. With no export parent the figures go straight to
  // DC. FillWithHatch swallows its own exceptions, so a failed fill just leaves the cell partly
  // drawn.
  FillWithHatch(&DC, World, TRegion::FromRect({0, 0, Width, Height}), Lib, Sign, false, true, 0, 1, 100, nullptr);
}

void DrawVectorCell(const TSignDrawingLibraries& Libraries, TDeviceContext& DC, const TRect32& Cell,
                    std::string_view Table, std::int32_t Index, bool UseDefaultVectorColor) {
  // The shared pointer must stay in scope to the end: sign points into the library, which another
  // thread may take off the list meanwhile.
  const std::shared_ptr<const TGClass_SignLib> library =
      Libraries.Signs != nullptr ? Libraries.Signs->FindSignLib(Table) : nullptr;
  const TGClass_BasicSign* sign = library != nullptr ? library->Sign(Index) : nullptr;
  if (sign == nullptr) return;
  const TSignCellSize world = VectorCellWorld(*sign);
  if (world.Width <= 0 || world.Height <= 0) return;
  TDrawSign record;
  // Index is a place in the library, while the fill looks signs up by number, so the record
  // carries SignNumber(). Additional signs need the AddSign slots, because the fill works out
  // their placements separately from those of main signs.
  if (sign->SignType() == SgnAddA || sign->SignType() == SgnAddB) {
    record.AddSign[0] = sign->SignNumber();
    record.AddSignC = 1;
  } else {
    record.MainSign[0] = {sign->SignNumber(), 1};
    record.MainSignC = 1;
  }
  record.BackColor = 0xFFFFFF;
  record.SignColor = kBlack;
  if (UseDefaultVectorColor) {
    record.BackColor = static_cast<std::uint32_t>(sign->BKColor());
    record.SignColor = static_cast<std::uint32_t>(sign->SYColor());
    // The fill draws figures but never the ground between them, so the sign's own background is
    // painted first, over the whole cell and not just the fitted world. Black on white can skip
    // this, as DrawCell has already painted white.
    DC.FillRegion(std::make_shared<const TRegion>(TRegion::FromRect(Cell)),
                  CreateSolidBrush(static_cast<TColorRef>(sign->BKColor())));
  }
  FillCellRect(DC, CellWorld(world.Width, world.Height, Shrunk(Cell, 2), true), world.Width, world.Height, *library,
               record);
}

// The entry's own sign as an area: its brush, or for a vector fill the background and the signs.
void DrawUserFillCell(const TSignDrawingLibraries& Libraries, TDeviceContext& DC, const TRect32& Cell,
                      const TGClass_GraphicSign& Sign) {
  auto outline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
  // The sign is copied into a temporary outline, so the palette entry itself is left as it was.
  outline->Sign()->AssignClass(&Sign);
  // The world is one unit larger than the figure, which keeps the far edges inside: in a cell 62
  // pixels wide, world 100 falls at about 61.4.
  const TWO_System world = CellWorld(101, 101, Cell, false);
  outline->DrawRectangle(&DC, nullptr, world, 0, 0, 0, 100, 100, false);
  // The signs go over the rectangle just drawn, so this order matters. Without a registry or the
  // named library the background alone remains.
  if (!Sign.IsVectorFill() || Libraries.Signs == nullptr) return;
  const std::shared_ptr<const TGClass_SignLib> library = Libraries.Signs->FindSignLib(Sign.SignDefs()->SignTab());
  if (library != nullptr) FillCellRect(DC, world, 100, 100, *library, Sign.GetDrawSign());
}

// The entry's name in its own font, 3 pixels in, centred upright and kept inside the cell.
void DrawFontCell(TDeviceContext& DC, const TRect32& Cell, const TGClass_Font& Font, std::string_view Name) {
  // The font must be selected before the text is measured, and selection must live until the text
  // is out.
  const TSelectedFont selection = Font.SelectFont(nullptr, DC, false, false);
  const std::int32_t height = GetTextExtentPoint(DC, Name).Height;
  // A 16-pixel text in a 30-pixel cell starts 7 pixels down. A 40-pixel text starts 5 pixels above
  // the cell and is clipped at top and bottom alike.
  const std::int32_t top = Cell.top + (Cell.bottom - Cell.top - height) / 2;
  ExtTextOut(DC, Cell.left + 3, top, ETO_CLIPPED, Cell, Name);
}

// Entry Index of a palette collection as its class; null when there is none.
template <class TEntry>
const TEntry* PaletteEntry(const TG_Varnik* Palette, std::int32_t Index) {
  // Callers may pass a null collection or an index past the end. An item of another class also
  // gives null, through the cast.
  if (Palette == nullptr || Index < 0 || Index >= Palette->Count()) return nullptr;
  return dynamic_cast<const TEntry*>(Palette->CollectionItemClass(Index));
}

void DrawCellUnguarded(const TSignDrawingLibraries& Libraries, const TGClass_UserPalette* Palette,
                       TDeviceContext& DC, TSignStyle SgnStyle, std::string_view TheSgnTable,
                       std::string_view TheSymTable, std::string_view TheColTable, std::int32_t SgnIdx,
                       bool UseDefaultVectorColor, const TRect32& Cell) {
  switch (SgnStyle) {
    case sbsBitMap: {
      const TGClass_BrushStylePalette* brushes = BrushStylePalette();
      // Checking the upper bound is enough here and for the pens below, because DrawCell has
      // already turned negative indexes away.
      if (brushes == nullptr || SgnIdx >= brushes->Count()) return;
      auto outline = TG_Varnik::CreateRoot<TGClass_SignOutLine>();
      outline->SetBrushSign(SgnIdx, 0);
      outline->OutLine()->SetStyle(0);
      outline->DrawRectangle(&DC, nullptr, CellWorld(100, 100, Cell, false), 0, 0, 0, 100, 100, false);
      break;
    }
    case sbsVector:
      DrawVectorCell(Libraries, DC, Cell, TheSgnTable, SgnIdx, UseDefaultVectorColor);
      break;
    case sbsSymbol: {
      const std::shared_ptr<const TGClass_SymbolLib> library =
          Libraries.Symbols != nullptr ? Libraries.Symbols->FindSymbolLib(TheSymTable) : nullptr;
      // SgnIdx is a place in the list and is translated to the symbol's number; a negative result
      // means there is no such symbol.
      if (library == nullptr || library->GetSymbolNumberByIndex(SgnIdx) < 0) return;
      DrawSymbolCell(Libraries, DC, Cell, TheSymTable, library->GetSymbolNumberByIndex(SgnIdx));
      break;
    }
    case sbsColor:
    case sbsUniqueColor: {
      if (Libraries.Signs == nullptr) return;
      const std::int32_t color = SgnStyle == sbsColor ? Libraries.Signs->GetColorByIndex(TheColTable, SgnIdx)
                                                      : Libraries.Signs->GetUniqueColorByIndex(TheColTable, SgnIdx);
      DrawColorCell(DC, Cell, color);
      break;
    }
    case sbsLine: {
      const TGClass_PenStylePalette* pens = PenStylePalette();
      if (pens == nullptr || SgnIdx >= pens->Count()) return;
      auto line = TG_Varnik::CreateRoot<TGClass_Line>();
      line->SetStyle(static_cast<std::uint8_t>(SgnIdx));
      DrawLineCell(DC, Cell, *line);
      break;
    }
    case sbsUsrLine:
      // This and the other user styles share one pattern: a null Palette becomes a null
      // collection, PaletteEntry then returns null, and the cell stays white.
      if (const auto* entry = PaletteEntry<TGClass_NamedLine>(Palette ? Palette->LinePalette() : nullptr, SgnIdx)) {
        DrawLineCell(DC, Cell, *entry->Line());
      }
      break;
    case sbsUsrFill:
      if (const auto* entry =
              PaletteEntry<TGClass_NamedGraphicSign>(Palette ? Palette->SignPalette() : nullptr, SgnIdx)) {
        if (const auto* sign = dynamic_cast<const TGClass_GraphicSign*>(entry->GraphicSign())) {
          DrawUserFillCell(Libraries, DC, Cell, *sign);
        }
      }
      break;
    case sbsUsrFont:
      if (const auto* entry = PaletteEntry<TGClass_NamedFont>(Palette ? Palette->FontPalette() : nullptr, SgnIdx)) {
        if (const auto* font = dynamic_cast<const TGClass_Font*>(entry->Font())) {
          DrawFontCell(DC, Cell, *font, entry->GetUserClassName());
        }
      }
      break;
    case sbsUsrSymb:
      if (const auto* entry =
              PaletteEntry<TGClass_NamedSymbol>(Palette ? Palette->SymbolPalette() : nullptr, SgnIdx)) {
        if (const auto* symbol = dynamic_cast<const TGClass_GraphicSymbol*>(entry->Symbol())) {
          // The entry's symbol is drawn as it stands, with its own settings, unlike
          // DrawSymbolCell, which builds a black one.
          DrawSymbolToWorld(Libraries, &DC, nullptr, *symbol, CellWorld(100, 100, Shrunk(Cell, 3), true), 0, 0, 0,
                            100, 100);
        }
      }
      break;
    case sbsUsrColor:
      if (const auto* entry = PaletteEntry<TGClass_NamedColor>(Palette ? Palette->ColorPalette() : nullptr, SgnIdx)) {
        DrawColorCell(DC, Cell, entry->Color());
      }
      break;
    default:
      break;
  }
}

}  // namespace

void DrawCell(const TSignDrawingLibraries& Libraries, const TGClass_UserPalette* Palette, TDeviceContext& Cnvs,
              TSignStyle SgnStyle, std::string_view TheSgnTable, std::string_view TheSymTable,
              std::string_view TheColTable, std::int32_t SgnIdx, bool UseDefaultVectorColor,
              const TRect32& ARect) {
  try {
    // White comes before the index test, so a negative index still clears what the cell showed
    // before.
    Cnvs.FillRegion(std::make_shared<const TRegion>(TRegion::FromRect(ARect)), StockBrush(WHITE_BRUSH));
    if (SgnIdx < 0) return;
    DrawCellUnguarded(Libraries, Palette, Cnvs, SgnStyle, TheSgnTable, TheSymTable, TheColTable, SgnIdx,
                      UseDefaultVectorColor, Shrunk(ARect, 1));
  } catch (const std::exception&) {
    // A picker cell ends quietly: what was drawn stays, the selections put the canvas back.
  }
}

}  // namespace varnik
