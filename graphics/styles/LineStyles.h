// Line styles: the process-wide pen-style palette that a line's Style indexes, the line style
// TGClass_Line that turns itself into pens and draws lines, figures and decorated vertical
// lines in world units, and the outline holder of the line element.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/Varnik.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/WorldTransform.h"

namespace varnik {

// Class ID 979: one dash and one gap, in 1/100 mm.
class TGClass_UserPenStyleItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DashLenIdent = 1, SpaceLenIdent };

  void InitProperties() override;

  std::uint32_t DashLen() const { return GetPVWord32(DashLenIdent); }
  void SetDashLen(std::uint32_t value) { SetPVWord32(DashLenIdent, value); }
  std::uint32_t SpaceLen() const { return GetPVWord32(SpaceLenIdent); }
  void SetSpaceLen(std::uint32_t value) { SetPVWord32(SpaceLenIdent, value); }
};

// Class ID 980.
class TGClass_UserPenStyleItems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_UserPenStyleItem* ItemAt(std::int32_t index) const;
  TGClass_UserPenStyleItem* AddItem(std::uint32_t DashLen, std::uint32_t SpaceLen);
};

// Class ID 981.
class TGClass_NamedPenStyle : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { EntryNameIdent = 1, WinPenStyleIdent, UserPenStyleItemsIdent };

  void InitProperties() override;
  // EntryName, or 1025 "Line type" when it is empty.
  std::string GetUserClassName() const override;
  // An empty name stores 1042 "untitled".
  void SetUserClassName(const std::string& value) override;

  std::string EntryName() const { return GetPVString(EntryNameIdent); }
  void SetEntryName(std::string_view value) { SetPVString(EntryNameIdent, value); }
  std::uint32_t WinPenStyle() const { return GetPVWord32(WinPenStyleIdent); }
  void SetWinPenStyle(std::uint32_t value) { SetPVWord32(WinPenStyleIdent, value); }
  TGClass_UserPenStyleItems* UserPenStyleItems() const;
};

// Class ID 982: the position of an entry is the Style that selects it.
class TGClass_PenStylePalette : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_NamedPenStyle* EntryAt(std::int32_t index) const;
  TGClass_NamedPenStyle* AddPenStyle(std::string_view AName, std::uint32_t AWinStyle);
  // Empty outside the palette.
  std::string GetPenStyleName(std::int32_t Index) const;
  // Ignoring case by the locale rule: the names are translated texts. -1 when none.
  std::int32_t GetPenStyleIndexByName(std::string_view AName) const;
  // Replaces every entry by the six defaults, named in the current language.
  void AddDefaultPenStyles();
};

// The process-wide palette: made by the core start, freed by its stop, only read in between.
// Null outside the core start.
const TGClass_PenStylePalette* PenStylePalette();
void CreatePenStylePalette();
void FreePenStylePalette();

// The VCL pen styles that VclPenStyle maps.
enum TVclPenStyle : std::uint8_t {
  psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame, psUserStyle, psAlternate
};

// Class ID 104. Lengths are world units (1/10 mm); widths and dashes 1/100 mm.
class TGClass_Line : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { StyleIdent = 1, ColorIdent, ExtendedPenIdent, WidthIdent, WidthHMMIdent };

  void InitProperties() override;
  // By the nearest enclosing class of a known kind and the line's item number.
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::uint16_t GetClassChangeMsg() const override { return 201; }

  std::uint8_t Style() const { return GetPVByte(StyleIdent); }
  void SetStyle(std::uint8_t value) { SetPVByte(StyleIdent, value); }
  std::int32_t Color() const { return GetPVInt32(ColorIdent); }
  void SetColor(std::int32_t value) { SetPVInt32(ColorIdent, value); }
  bool ExtendedPen() const { return GetPVBoolean(ExtendedPenIdent); }
  void SetExtendedPen(bool value) { SetPVBoolean(ExtendedPenIdent, value); }
  std::uint8_t Width() const { return GetPVByte(WidthIdent); }
  void SetWidth(std::uint8_t value) { SetPVByte(WidthIdent, value); }
  std::uint16_t WidthHMM() const { return GetPVWord16(WidthHMMIdent); }
  void SetWidthHMM(std::uint16_t value) { SetPVWord16(WidthHMMIdent, value); }
  // Styles other than the six mapped ones leave Style as it is.
  void SetVclPenStyle(TVclPenStyle value);
  // The palette entry's pen style; 0 (solid) beyond the palette.
  std::uint16_t WinStyle() const;

  // A new pen for the transform; Style 0 gives a null pen.
  TPen CreatePen(const TWO_System& World) const;
  // The same pen, the one made last while its description is unchanged: an outline is drawn on
  // every pass and its pen rarely changes between them.
  TPen Pen(const TWO_System& World) const;

  // With Style 0 the drawing operations draw nothing. Each selects its own pen and puts the
  // previous one back on every way out; the Make operations draw with the caller's pen.
  void DrawDCWorld(TDeviceContext& DC, const TWO_System& World, double X1, double Y1, double X2, double Y2) const;
  // Device coordinates; the pen still follows the transform.
  void DrawDCDevice(TDeviceContext& DC, const TWO_System& World, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                    std::int32_t Y2) const;
  // A tag line through the first C (2 to 4) points, one open polyline.
  void DrawDCWorldAnstrich(TDeviceContext& DC, const TWO_System& World, std::int32_t C, std::int32_t X1,
                           std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3, std::int32_t Y3,
                           std::int32_t X4, std::int32_t Y4) const;
  void DrawCircle(TDeviceContext& DC, const TWO_System& World, double X, double Y, double R) const;
  void DrawRectangle(TDeviceContext& DC, const TWO_System& World, double X1, double Y1, double X2, double Y2) const;
  // What is a TSymDrawType: SymArc, SymChord or SymPie; others draw nothing.
  void DrawArcChordPie(TDeviceContext& DC, const TWO_System& World, std::uint8_t What, std::int32_t X1,
                       std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3, std::int32_t Y3,
                       std::int32_t X4, std::int32_t Y4) const;
  static void MakeLine(TDeviceContext& DC, const TWO_System& World, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                       std::int32_t Y2);
  // Filled with whatever brush the caller selected.
  static void MakeCircle(TDeviceContext& DC, const TWO_System& World, std::int32_t X, std::int32_t Y,
                         std::int32_t R);
  static void MakeArcChordPie(TDeviceContext& DC, const TWO_System& World, std::uint8_t What, std::int32_t X1,
                              std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t X3, std::int32_t Y3,
                              std::int32_t X4, std::int32_t Y4);

  // The forms below draw on DC, or with an export group ParentClass add its records (a copy of
  // this line each, see LineExport.h) instead; the pen is selected for DC alone.
  void DrawExpWorld(const TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer, std::int32_t X1,
                    std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const;
  void DrawWorld(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                 std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const;
  // Exported as separate line records 1-2, 2-3, 3-4.
  void DrawWorldAnstrich(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                         std::uint8_t Layer, std::int32_t C, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                         std::int32_t Y2, std::int32_t X3, std::int32_t Y3, std::int32_t X4, std::int32_t Y4) const;
  // No pen selected. Exported with ForceFill, inner circles down to one device unit fill it.
  void MakeCircle(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                  std::int32_t X, std::int32_t Y, std::int32_t R, bool ForceFill) const;
  // The pen selected; always MakeCircle without ForceFill, as the stored drawings expect.
  void DrawCircle(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                  std::int32_t X, std::int32_t Y, std::int32_t R, bool ForceFill) const;
  void MakeLine(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2) const;
  // Only arcs are exported; chords and pies are not.
  void MakeArcChordPie(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                       std::uint8_t Layer, std::uint8_t What, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                       std::int32_t Y2, std::int32_t X3, std::int32_t Y3, std::int32_t X4, std::int32_t Y4) const;
  void DrawArcChordPie(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                       std::uint8_t Layer, std::uint8_t What, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                       std::int32_t Y2, std::int32_t X3, std::int32_t Y3, std::int32_t X4, std::int32_t Y4) const;

  // A decorated vertical line from (X1, Y1) down to (X1, Y2), SpecialType 1 to 14; Par1 is the
  // period, Par2 a gap or offset, Breite the ladder width. Errors are swallowed.
  void DrawWorldSpecial(TDeviceContext& DC, const TWO_System& World, std::int32_t SpecialType, std::int32_t X1,
                        std::int32_t Y1, std::int32_t Y2, std::int32_t Breite, std::int32_t Par1, std::int32_t Par2,
                        bool Doppelt, bool Welle2Dash) const;
  void DrawWorldSpecial(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World,
                        std::uint8_t Layer, std::int32_t SpecialType, std::int32_t X1, std::int32_t Y1,
                        std::int32_t Y2, std::int32_t Breite, std::int32_t Par1, std::int32_t Par2, bool Doppelt,
                        bool Welle2Dash) const;

 private:
  void DrawSpecial(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                   std::int32_t SpecialType, std::int32_t X1, std::int32_t Y1, std::int32_t Y2, std::int32_t Breite,
                   std::int32_t P, std::int32_t Q, bool Doppelt, bool Welle2Dash) const;
  void DrawWave(TDeviceContext* DC, const TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
                std::int32_t X1, std::int32_t Y1, std::int32_t Y2, std::int32_t P, bool Doppelt,
                bool Welle2Dash) const;
  // The description of the pen CreatePen makes.
  TLogPen LogPen(const TWO_System& World) const;

  // Not stored: the pen last handed out by Pen.
  mutable TPen FPen;
};

// The pens of lines drawn again and again on one world (a page's layer borders, leaders and scale
// ticks): each line's pen made once, as CreatePen makes it, instead of from the line's items for
// every line drawn. The lines must stay alive and unchanged while it is in use.
class TLinePens {
 public:
  explicit TLinePens(const TWO_System& World) : FWorld(World) {}

  // Line's pen; made anew for another world than its own.
  TPen Of(const TGClass_Line& Line, const TWO_System& World);
  // As the line's DrawWorld and DrawWorldAnstrich on the pens' world, with the kept pen.
  void DrawWorld(const TGClass_Line& Line, TDeviceContext* DC, const TG_Varnik* ParentClass, std::uint8_t Layer,
                 std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
  void DrawWorldAnstrich(const TGClass_Line& Line, TDeviceContext* DC, const TG_Varnik* ParentClass,
                         std::uint8_t Layer, std::int32_t C, std::int32_t X1, std::int32_t Y1, std::int32_t X2,
                         std::int32_t Y2, std::int32_t X3, std::int32_t Y3, std::int32_t X4, std::int32_t Y4);

 private:
  const TWO_System& FWorld;
  std::vector<std::pair<const TGClass_Line*, TPen>> FPens;
};

// Class ID 190: the outline item of the line element.
class TGClass_OutLine : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LineIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2494
  std::uint16_t GetClassChangeMsg() const override { return 201; }

  TGClass_Line* Line() const;
};

void ProvideLineStyleClasses();

}  // namespace varnik
