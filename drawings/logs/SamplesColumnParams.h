// The samples column's parameter tree under TGClass_Samples (261): which samples and fields
// (260), graphic or table form (259 with 258, 257 and 256) and the labels (255 with 253, 254).
// Item numbers and class IDs are the stored format.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "drawings/logs/LogParameterNode.h"

namespace varnik {

// Typed access to the stored settings of the samples column. The plain getters and setters pass an
// item number to the GetPV and SetPV calls, so the values live in numbered items and the classes
// here declare no data members of their own. Parts that are objects come back as pointers, and the
// root adds shortcuts that reach the deeper parts directly. Item creation belongs to
// InitProperties; the macro and text nodes also override AfterInitProperties for work that needs
// their items in place. A change to an enumerator's number or to an item's value type therefore
// changes how existing data is read.
class TGClass_Font;
class TGClass_Line;
class TGClass_LocalizeStrings;
class TGClass_TableSelection;

// Stored as a byte through item 1 of TGClass_SampleDrawType: graphic is 0, table is 1. Reordering
// the names would turn stored tables into graphics.
enum TSampleDrawType : std::uint8_t { dsmpdt_graphic, dsmpdt_table };
// The numbers are stored: centre 0, top 1, bottom 2. They differ from the numbering of
// TextAlignTRC below, so a value can't be passed from one to the other.
enum TSampleSymbolPosition : std::uint8_t { dsmpsp_center, dsmpsp_top, dsmpsp_bottom };
// Default is 0 and user is 1, so a zero byte selects the object's default macro.
enum TSampleTextMacroType : std::uint8_t { dstmt_default, dstmt_user };

// Class ID 260.
class TGClass_SampleSourceOptions : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  // Counted up from 1, which makes SelectionIdent 4 and SampleEndFieldIdent 7. A new item belongs
  // at the end: one inserted in the middle would shift all later numbers away from the stored
  // data.
  enum : std::int32_t {
    ProbenartenIdent = 1, ProbenartenExlIdent, ProbenartenFieldIdent, SelectionIdent, MFrameObjIndexIdent,
    SampleBeginFieldIdent, SampleEndFieldIdent
  };
  TGClass_SampleSourceOptions() : TLogParameterNode(3141, 25, 203) {}
  void InitProperties() override;

  // The text is returned by value, so the caller's copy doesn't follow later changes of the item.
  std::string Probenarten() const { return GetPVString(ProbenartenIdent); }
  void SetProbenarten(std::string_view value) { SetPVString(ProbenartenIdent, value); }
  bool ProbenartenExl() const { return GetPVBoolean(ProbenartenExlIdent); }
  void SetProbenartenExl(bool value) { SetPVBoolean(ProbenartenExlIdent, value); }
  std::string ProbenartenField() const { return GetPVString(ProbenartenFieldIdent); }
  void SetProbenartenField(std::string_view value) { SetPVString(ProbenartenFieldIdent, value); }
  // An object part and not a plain value, hence no setter: changes are made on the object itself.
  // Its class is just forward declared here, so code that uses the pointer has to include the full
  // definition.
  TGClass_TableSelection* Selection() const;
  // Unsigned 16 bits, 0 to 65535. An index of -1 passed to the setter would arrive as 65535.
  std::uint16_t MFrameObjIndex() const { return GetPVWord16(MFrameObjIndexIdent); }
  void SetMFrameObjIndex(std::uint16_t value) { SetPVWord16(MFrameObjIndexIdent, value); }
  std::string SampleBeginField() const { return GetPVString(SampleBeginFieldIdent); }
  void SetSampleBeginField(std::string_view value) { SetPVString(SampleBeginFieldIdent, value); }
  std::string SampleEndField() const { return GetPVString(SampleEndFieldIdent); }
  void SetSampleEndField(std::string_view value) { SetPVString(SampleEndFieldIdent, value); }
};

// Class ID 257.
class TGClass_SampleGraphic : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  // Runs from 1 to 10, with RectangleHeightIdent at 6 and ShowInLegendIdent at 10.
  enum : std::int32_t {
    SampleTRCIdent = 1, DrawColorsIdent, DrawTicksIdent, DrawIntervallIdent, RectangleWidthIdent,
    RectangleHeightIdent, UseIntervallHeightIdent, SymbolFieldIdent, SymbolPositionIdent, ShowInLegendIdent
  };
  TGClass_SampleGraphic() : TLogParameterNode(0, -1, 0) {}
  void InitProperties() override;

  // 0: the object's sample translation type.
  std::uint8_t SampleTRC() const { return GetPVByte(SampleTRCIdent); }
  // Writing 0 hands the choice back to the object; other values are passed on as they are, without
  // a range check.
  void SetSampleTRC(std::uint8_t value) { SetPVByte(SampleTRCIdent, value); }
  bool DrawColors() const { return GetPVBoolean(DrawColorsIdent); }
  void SetDrawColors(bool value) { SetPVBoolean(DrawColorsIdent, value); }
  bool DrawTicks() const { return GetPVBoolean(DrawTicksIdent); }
  void SetDrawTicks(bool value) { SetPVBoolean(DrawTicksIdent, value); }
  bool DrawIntervall() const { return GetPVBoolean(DrawIntervallIdent); }
  void SetDrawIntervall(bool value) { SetPVBoolean(DrawIntervallIdent, value); }
  // Width and height are unsigned 16-bit items, so a negative size can't be expressed and would
  // wrap round on its way into the setter.
  std::uint16_t RectangleWidth() const { return GetPVWord16(RectangleWidthIdent); }
  void SetRectangleWidth(std::uint16_t value) { SetPVWord16(RectangleWidthIdent, value); }
  std::uint16_t RectangleHeight() const { return GetPVWord16(RectangleHeightIdent); }
  void SetRectangleHeight(std::uint16_t value) { SetPVWord16(RectangleHeightIdent, value); }
  bool UseIntervallHeight() const { return GetPVBoolean(UseIntervallHeightIdent); }
  void SetUseIntervallHeight(bool value) { SetPVBoolean(UseIntervallHeightIdent, value); }
  std::string SymbolField() const { return GetPVString(SymbolFieldIdent); }
  void SetSymbolField(std::string_view value) { SetPVString(SymbolFieldIdent, value); }
  // The cast doesn't check the byte. A stored 7 comes back as a value equal to none of the three
  // names, so a switch over the result needs a default branch.
  TSampleSymbolPosition SymbolPosition() const {
    return static_cast<TSampleSymbolPosition>(GetPVByte(SymbolPositionIdent));
  }
  // The enum is unscoped with an 8-bit base, which lets it convert to the stored byte without a
  // cast.
  void SetSymbolPosition(TSampleSymbolPosition value) { SetPVByte(SymbolPositionIdent, value); }
  bool ShowInLegend() const { return GetPVBoolean(ShowInLegendIdent); }
  void SetShowInLegend(bool value) { SetPVBoolean(ShowInLegendIdent, value); }
};

// Class ID 258.
class TGClass_SampleGraphicOptions : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  // Item 1 is the part holding the plain settings; items 2 to 4 are three separate line objects,
  // so a change to one line's style leaves the others alone.
  enum : std::int32_t { SampleGraphicIdent = 1, SymbolLineIdent, BottomTickIdent, DepthTickIdent };
  TGClass_SampleGraphicOptions() : TLogParameterNode(3128, 76, 203) {}
  void InitProperties() override;

  TGClass_SampleGraphic* SampleGraphic() const;
  TGClass_Line* SymbolLine() const;
  // Also the fill of the interval bar.
  TGClass_Line* BottomTick() const;
  TGClass_Line* DepthTick() const;
};

// Class ID 256.
class TGClass_SampleTable : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { BoundariesIdent = 1, SidesIdent, TicksIdent };
  TGClass_SampleTable() : TLogParameterNode(3129, 71, 201) {}
  void InitProperties() override;

  // The three lines of the table form are objects of their own, numbered in the order of the enum:
  // boundaries 1, sides 2, ticks 3.
  TGClass_Line* Boundaries() const;
  TGClass_Line* Sides() const;
  TGClass_Line* Ticks() const;
};

// Class ID 259.
class TGClass_SampleDrawType : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  // The graphic options (3) and the table (4) are separate items, so both sets of settings can
  // exist side by side whichever form is selected.
  enum : std::int32_t { DrawTypeIdent = 1, AutoXWideIdent, SampleGraphicOptionsIdent, SampleTableIdent };
  TGClass_SampleDrawType() : TLogParameterNode(1152, 27, 202) {}
  void InitProperties() override;
  void TreeViewUI_CreateChildNodes() override;

  TSampleDrawType DrawType() const { return static_cast<TSampleDrawType>(GetPVByte(DrawTypeIdent)); }
  // Passes item 1 alone. The settings of the form being left aren't touched here.
  void SetDrawType(TSampleDrawType value) { SetPVByte(DrawTypeIdent, value); }
  // The element widens itself to its widest label, never narrows.
  bool AutoXWide() const { return GetPVBoolean(AutoXWideIdent); }
  void SetAutoXWide(bool value) { SetPVBoolean(AutoXWideIdent, value); }
  TGClass_SampleGraphicOptions* SampleGraphicOptions() const;
  TGClass_SampleTable* SampleTable() const;
};

// Class ID 253.
class TGClass_SampleTextOptions : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  // Overlapping is item 4; the alignment in item 3 is a plain byte with its own numbering, not a
  // TSampleSymbolPosition.
  enum : std::int32_t { TextTRCIdent = 1, DrawDataIdent, TextAlignTRCIdent, AllowOverlappingIdent };
  TGClass_SampleTextOptions() : TLogParameterNode(0, -1, 0) {}
  void InitProperties() override;

  std::uint8_t TextTRC() const { return GetPVByte(TextTRCIdent); }
  void SetTextTRC(std::uint8_t value) { SetPVByte(TextTRCIdent, value); }
  bool DrawData() const { return GetPVBoolean(DrawDataIdent); }
  void SetDrawData(bool value) { SetPVBoolean(DrawDataIdent, value); }
  // 1 top, 2 centre, 3 bottom.
  std::uint8_t TextAlignTRC() const { return GetPVByte(TextAlignTRCIdent); }
  // Not to be fed from TSampleSymbolPosition: top is 1 in both, but centre is 2 here and 0 there,
  // and bottom is 3 here and 2 there.
  void SetTextAlignTRC(std::uint8_t value) { SetPVByte(TextAlignTRCIdent, value); }
  bool AllowOverlapping() const { return GetPVBoolean(AllowOverlappingIdent); }
  void SetAllowOverlapping(bool value) { SetPVBoolean(AllowOverlappingIdent, value); }
};

// Class ID 254.
class TGClass_SampleTextMacro : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  // The macro is held twice, as plain text in item 2 and per language in item 3, which is why
  // reading and writing it go through TextMacro and SetTextMacro and not through the bare item.
  enum : std::int32_t { TextTypeIdent = 1, TextMacroIdent, TextMacro_LocalizeStringsIdent };
  TGClass_SampleTextMacro() : TLogParameterNode(1142, 50, 203) {}
  void InitProperties() override;
  // A macro stored before the localised macros becomes the current language's.
  void AfterInitProperties() override;
  TG_Varnik* GetFrameInfoHandler() override;

  // Any value but dstmt_user lets the element follow the object's default macro.
  TSampleTextMacroType TextType() const { return static_cast<TSampleTextMacroType>(GetPVByte(TextTypeIdent)); }
  // Changes the choice alone. The user's macro is a separate item and isn't passed here.
  void SetTextType(TSampleTextMacroType value) { SetPVByte(TextTypeIdent, value); }
  // The current language's text once the localised strings hold any, else item 2.
  std::string TextMacro() const;
  // Item 2 and the current language's entry.
  void SetTextMacro(std::string_view value);
  // Writing to these strings directly bypasses item 2, which SetTextMacro keeps in step for the
  // current language.
  TGClass_LocalizeStrings* TextMacro_LocalizeStrings() const;
};

// Class ID 255.
class TGClass_SampleText : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  // The options, the macro and the font are three objects. The macro has to be readable before the
  // font's character set can be chosen, which ties AfterInitProperties to items 2 and 3.
  enum : std::int32_t { SampleTextOptionsIdent = 1, SampleTextMacroIdent, SchriftartIdent };
  TGClass_SampleText() : TLogParameterNode(1118, 21, 203) {}
  void InitProperties() override;
  // The font takes the character set the macro needs.
  void AfterInitProperties() override;

  TGClass_SampleTextOptions* SampleTextOptions() const;
  TGClass_SampleTextMacro* SampleTextMacro() const;
  TGClass_Font* Schriftart() const;
};

// Class ID 261; item 1 is unused.
class TGClass_Samples : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  // The explicit 2 holds the parts at 2, 3 and 4. Without it the enum would start at 0 and the
  // three would be looked up under the wrong numbers.
  enum : std::int32_t { SampleSourceOptionsIdent = 2, SampleDrawTypeIdent, SampleTextIdent };
  TGClass_Samples() : TLogParameterNode(2494, 33, 203) {}
  void InitProperties() override;
  // The help topics of the whole tree.
  void InitHelp() override;
  void TreeViewUI_CreateChildNodes() override;

  TGClass_SampleSourceOptions* SampleSourceOptions() const;
  TGClass_SampleDrawType* SampleDrawType() const;
  TGClass_SampleText* SampleText() const;
  // The parts below; null where the tree lacks them.
  TGClass_SampleGraphicOptions* SampleGraphicOptions() const;
  // The deepest part: class 261 holds 259, which holds 258, which holds 257. A gap at any of these
  // levels leaves nothing to return, so callers test the pointer before use.
  TGClass_SampleGraphic* SampleGraphic() const;
  TGClass_SampleTable* SampleTable() const;
  TGClass_SampleTextOptions* SampleTextOptions() const;
  TGClass_SampleTextMacro* SampleTextMacro() const;
  bool IsTableForm() const;
  // The sign and symbol tables of SampleTRC into their registries; a failure is ignored.
  void LoadSgnSymTabs() const;
};

void ProvideSamplesColumnParamsClasses();

}  // namespace varnik
