// The small records charts and legends keep: free texts and symbols a user adds to a chart
// design (with their two collections), whether and with which font a group of chart labels is
// drawn, and a symbol given as a text.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TDeviceContext;
class TGClass_Font;
class TGClass_GraphicSymbol;
class TGClass_String;
class TWO_System;

// A user text or symbol whose position is clipped stands only at fractions 0 to 1 of the chart
// area in both directions.
bool UserRecordStands(bool Clip, double RX, double RY);

// Class ID 407: a free text of a chart design.
class TGClass_UserText : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    NameIdent = 1, RXPosIdent, RYPosIdent, TextIdent, FontIdent, AbsoluteCoordsIdent, ClipTextIdent
  };

  void InitProperties() override;
  // The name and the text of a legacy Cyrillic font's stream are decoded again.
  void AfterInitProperties() override;
  void InitHelp() override;
  // Name, or "Text".
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 201; }

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  double RXPos() const { return GetPVReal(RXPosIdent); }
  void SetRXPos(double value) { SetPVReal(RXPosIdent, value); }
  double RYPos() const { return GetPVReal(RYPosIdent); }
  void SetRYPos(double value) { SetPVReal(RYPosIdent, value); }
  std::string Text() const { return GetPVString(TextIdent); }
  void SetText(std::string_view value) { SetPVString(TextIdent, value); }
  TGClass_Font* Font() const;
  bool AbsoluteCoords() const { return GetPVBoolean(AbsoluteCoordsIdent); }
  void SetAbsoluteCoords(bool value) { SetPVBoolean(AbsoluteCoordsIdent, value); }
  bool ClipText() const { return GetPVBoolean(ClipTextIdent); }
  void SetClipText(bool value) { SetPVBoolean(ClipTextIdent, value); }

  // The text at the chart's point (X, Y, world units) through a temporary text element below
  // ChartElement with its font, on the device or into the export parent. The chart decides
  // whether and where the text stands.
  void DrawAt(TG_Varnik* ChartElement, TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
              const TGL_DrawOptions& DrawOpt, std::uint8_t Layer, std::int32_t X, std::int32_t Y) const;
};

// Class ID 648: a free symbol of a chart design; a new one stands in the middle of the chart
// area and covers half of it in each direction.
class TGClass_UserSymbol : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    NameIdent = 1, RXPosIdent, RYPosIdent, RXWideIdent, RYWideIdent, SymbolIdent, AbsoluteCoordsIdent, ClipSymbolIdent
  };

  void InitProperties() override;
  void InitHelp() override;
  // Name, or "Symbol".
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 201; }

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  double RXPos() const { return GetPVReal(RXPosIdent); }
  void SetRXPos(double value) { SetPVReal(RXPosIdent, value); }
  double RYPos() const { return GetPVReal(RYPosIdent); }
  void SetRYPos(double value) { SetPVReal(RYPosIdent, value); }
  double RXWide() const { return GetPVReal(RXWideIdent); }
  void SetRXWide(double value) { SetPVReal(RXWideIdent, value); }
  double RYWide() const { return GetPVReal(RYWideIdent); }
  void SetRYWide(double value) { SetPVReal(RYWideIdent, value); }
  TGClass_GraphicSymbol* Symbol() const;
  bool AbsoluteCoords() const { return GetPVBoolean(AbsoluteCoordsIdent); }
  void SetAbsoluteCoords(bool value) { SetPVBoolean(AbsoluteCoordsIdent, value); }
  bool ClipSymbol() const { return GetPVBoolean(ClipSymbolIdent); }
  void SetClipSymbol(bool value) { SetPVBoolean(ClipSymbolIdent, value); }

  // A temporary symbol element with a copy of the symbol, centred on (X, Y) with the sizes made
  // positive (world units), drawn on the device or into the export parent on Layer.
  void DrawAt(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World, std::uint8_t Layer,
              std::int32_t X, std::int32_t Y, std::int32_t XWide, std::int32_t YWide) const;
};

// Class ID 408.
class TGClass_UserTexts : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // "Labeling".
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 201; }

  TGClass_UserText* UserText(std::int32_t Index) const;
  TGClass_UserText* AddUserText();
};

// Class ID 649.
class TGClass_UserSymbols : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // "Symbols".
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 201; }

  TGClass_UserSymbol* UserSymbol(std::int32_t Index) const;
  TGClass_UserSymbol* AddUserSymbol();
};

// The stored ordinal of the chart type of the chart parameters (TGClass_GDChartParams) that
// enclose a text draw option comes from the charts' services (IGraphicChartServices of
// graphics/document/GraphicDocumentServices.h); none outside chart parameters.

// Class ID 336: whether and with which font a group of chart labels is drawn. A chart template
// holds two: its axis labels (item 1, sort position 1) and its parameter labels (item 2).
class TGClass_TextDrawOption : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DoDrawIdent = 1, FontIdent };

  void InitProperties() override;
  // "Axis labels" as item 1 of its parent, else "Parameter labels".
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  bool DoDraw() const { return GetPVBoolean(DoDrawIdent); }
  void SetDoDraw(bool value) { SetPVBoolean(DoDrawIdent, value); }
  TGClass_Font* Font() const;

  // Editor questions: the labels' vertical alignment can be set (the axis labels of XY, time
  // line, grain size and Schoeller charts), and their horizontal alignment and opaque
  // background (the axis labels of circle charts).
  bool ShowVertAlignFrame() const;
  bool ShowHorAlignOpaqueFrame() const;
};

// Class ID 1266: a symbol given as a text, as legend items keep it.
class TGClass_SymbolText : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UseRTFTextIdent = 1, SymbolStringIdent };

  void InitProperties() override;

  bool UseRTFText() const { return GetPVBoolean(UseRTFTextIdent); }
  void SetUseRTFText(bool value) { SetPVBoolean(UseRTFTextIdent, value); }
  TGClass_String* SymbolString() const;
};

}  // namespace varnik
