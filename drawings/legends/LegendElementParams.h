// The legend element's options (471) and the structure of its items (470), children of the
// legend parameters (472, graphics/elements/ElementRecords.h).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// Holds the settings that steer a legend's layout. The options name the source element and give
// spacing, borders, alignment and an optional fixed text width; the item structure gives the
// symbol box, the order of text and symbol, the font and the text frame. Their plain values are
// kept as properties under the idents of each class, and the accessors only read and write these,
// without range checks. The layout therefore has to cope with any stored number.
class TGClass_Font;
class TGClass_TextFrame;

// The source name that stands for the enclosing object frame.
inline constexpr std::string_view kObjectFrameLegendName = "%ObjectFrameLegend";

// The values are stored as a byte, so their order must stay. The first two put text and symbol
// side by side, the last two stack them.
enum TLegendTextAlign : std::uint8_t {
  lta_TextLeftOfSymbol, lta_SymbolLeftOfText, lta_TextAboveSymbol, lta_SymbolAboveText
};

// Class ID 471.
class TGClass_LegendOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The idents are the keys of the properties and equal the attribute numbers registered for the
  // class. Inserting one in the middle would shift those after it.
  enum : std::int32_t {
    SourceElementNameIdent = 1, ElementSpaceXIdent, ElementSpaceYIdent, AlignIdent, BorderSpaceXIdent,
    BorderSpaceYIdent, UseFixedWidthIdent, FixedWidthIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2253 "Options"
  std::uint16_t GetClassChangeMsg() const override { return 202; }
  void GetPublishedProperties(TPublishedProperties& properties) const override;

  std::string SourceElementName() const { return GetPVString(SourceElementNameIdent); }
  void SetSourceElementName(std::string_view value) { SetPVString(SourceElementNameIdent, value); }
  // The enclosing frame's name shows as "Object frame" (1032), and that text stores it.
  std::string DisplaySourceElementName() const;
  void SetDisplaySourceElementName(std::string_view value);
  // Separates neighbouring columns and, with text and symbol side by side, also these two.
  std::int32_t ElementSpaceX() const { return GetPVInt32(ElementSpaceXIdent); }
  void SetElementSpaceX(std::int32_t value) { SetPVInt32(ElementSpaceXIdent, value); }
  std::int32_t ElementSpaceY() const { return GetPVInt32(ElementSpaceYIdent); }
  void SetElementSpaceY(std::int32_t value) { SetPVInt32(ElementSpaceYIdent, value); }
  // 0 left, 1 centre, 2 right.
  std::uint8_t Align() const { return GetPVByte(AlignIdent); }
  // Not checked: AlignInElement treats any value other than 1 and 2 as left.
  void SetAlign(std::uint8_t value) { SetPVByte(AlignIdent, value); }
  // Counts on the left and on the right: 30 takes 60 from the width available for columns.
  std::int32_t BorderSpaceX() const { return GetPVInt32(BorderSpaceXIdent); }
  void SetBorderSpaceX(std::int32_t value) { SetPVInt32(BorderSpaceXIdent, value); }
  std::int32_t BorderSpaceY() const { return GetPVInt32(BorderSpaceYIdent); }
  void SetBorderSpaceY(std::int32_t value) { SetPVInt32(BorderSpaceYIdent, value); }
  bool UseFixedWidth() const { return GetPVBoolean(UseFixedWidthIdent); }
  void SetUseFixedWidth(bool value) { SetPVBoolean(UseFixedWidthIdent, value); }
  // Used only while UseFixedWidth is set; it then replaces the measured width of every item's
  // text.
  std::uint16_t FixedWidth() const { return GetPVWord16(FixedWidthIdent); }
  void SetFixedWidth(std::uint16_t value) { SetPVWord16(FixedWidthIdent, value); }
};

// Class ID 470.
class TGClass_LegendItemStructure : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TextAlignIdent = 1, SymbolWidthIdent, SymbolHeightIdent, FontIdent, TextFrameIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3866 "Legend elements"
  std::uint16_t GetClassChangeMsg() const override { return 202; }

  // A TLegendTextAlign; stored values beyond it place nothing.
  std::uint8_t TextAlign() const { return GetPVByte(TextAlignIdent); }
  void SetTextAlign(std::uint8_t value) { SetPVByte(TextAlignIdent, value); }
  // Width of the symbol's box in the grid. If the list has text symbols, their largest measured
  // width is used in its place.
  std::int32_t SymbolWidth() const { return GetPVInt32(SymbolWidthIdent); }
  void SetSymbolWidth(std::int32_t value) { SetPVInt32(SymbolWidthIdent, value); }
  std::int32_t SymbolHeight() const { return GetPVInt32(SymbolHeightIdent); }
  void SetSymbolHeight(std::int32_t value) { SetPVInt32(SymbolHeightIdent, value); }
  // Null when the child is absent, as with TextFrame().
  TGClass_Font* Font() const;
  TGClass_TextFrame* TextFrame() const;
};

void ProvideLegendElementParamsClasses();

}  // namespace varnik
