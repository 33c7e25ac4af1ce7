// The sub-layer settings of the layer column (class 193) with one variant per description
// standard, and the dispatch by which the column reads the variant the object type puts in
// force. Class IDs and item numbers are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "drawings/DrawingTypes.h"
#include "drawings/logs/LogParameterNode.h"

namespace varnik {

// Holds the settings by which a layer column draws its sub-layers, one set per description
// standard, and answers the column's questions in a form that does not depend on the standard. The
// settings form a tree: TGClass_SubLayers at the top, a container per variant below it, then the
// components whose values are read and written by item number. ConfigType selects the variant, so
// it must be set, directly or from a descriptor, before the queries can answer for that type.
// AreaComponent and SymbolComponent hand out the selected component as a common base class, which
// spares the queries the concrete classes.
class TGClass_LayerBorders;
class TGClass_LayerSignLevel;
class TGClass_Line;
class TGClass_SignOutLine;
class TStringList;

// ---- Components ----

// The area components of every variant: the same items, only the line styles of a new
// LayerBorders differ (234, 273, 592, 609, 628).
class TSubLayerAreaComponent : public TLogParameterNode {
 public:
  // The numbers run on from 1, so LayerSignLevelIdent is 2, LayerBordersIdent 3 and XOffsetIdent
  // 4. Stored data refers to them: a new item goes at the end, since one inserted earlier would
  // renumber those after it.
  enum : std::int32_t { DrawLayersIdent = 1, LayerSignLevelIdent, LayerBordersIdent, XOffsetIdent };

  // Shared by the five variants, none of which overrides it; the two style fields carry what
  // differs between them.
  void InitProperties() override;

  bool DrawLayers() const { return GetPVBoolean(DrawLayersIdent); }
  void SetDrawLayers(bool value) { SetPVBoolean(DrawLayersIdent, value); }
  std::int16_t XOffset() const { return GetPVInt16(XOffsetIdent); }
  void SetXOffset(std::int16_t value) { SetPVInt16(XOffsetIdent, value); }
  TGClass_LayerSignLevel* LayerSignLevel() const;
  TGClass_LayerBorders* LayerBorders() const;

 protected:
  // Protected, because only the variants below are meant to exist as objects: they carry the class
  // declaration and supply the two styles.
  TSubLayerAreaComponent(std::uint8_t sidesStyle, std::uint8_t boundariesStyle)
      : TLogParameterNode(3194, 63, 203), FSidesStyle(sidesStyle), FBoundariesStyle(boundariesStyle) {}

 private:
  // Plain members rather than items: the variant's constructor sets them and no item number
  // reaches them. They describe borders yet to be created; the current ones are read through
  // LayerBorders().
  std::uint8_t FSidesStyle;
  std::uint8_t FBoundariesStyle;
};

// Sides style 0 and boundaries style 1, the same pair as the Z1 variant; G1 passes the reverse.
class TGClass_SubLayersROVULayers : public TSubLayerAreaComponent {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SubLayersROVULayers() : TSubLayerAreaComponent(0, 1) {}
};

class TGClass_SubLayersG1Layers : public TSubLayerAreaComponent {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SubLayersG1Layers() : TSubLayerAreaComponent(1, 0) {}
};

// V3 and R1 pass the same styles but must stay two classes, as each has its own class ID in stored
// data.
class TGClass_SubLayersV3Layers : public TSubLayerAreaComponent {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SubLayersV3Layers() : TSubLayerAreaComponent(0, 0) {}
};

class TGClass_SubLayersR1Layers : public TSubLayerAreaComponent {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SubLayersR1Layers() : TSubLayerAreaComponent(0, 0) {}
};

class TGClass_SubLayersZ1Layers : public TSubLayerAreaComponent {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SubLayersZ1Layers() : TSubLayerAreaComponent(0, 1) {}
};

// The symbol components (235, 627): they differ only in the default XOffset.
class TSubLayerSymbolComponent : public TLogParameterNode {
 public:
  // XOffsetIdent is 5 here but 4 in the area component, so an item number means something only
  // together with its class.
  enum : std::int32_t { DrawSymbolsIdent = 1, SymbolSignOutLineIdent, XWideIdent, YWideIdent, XOffsetIdent };

  void InitProperties() override;
  void TreeViewUI_CreateChildNodes() override;

  bool DrawSymbols() const { return GetPVBoolean(DrawSymbolsIdent); }
  void SetDrawSymbols(bool value) { SetPVBoolean(DrawSymbolsIdent, value); }
  TGClass_SignOutLine* SymbolSignOutLine() const;
  std::int16_t XWide() const { return GetPVInt16(XWideIdent); }
  void SetXWide(std::int16_t value) { SetPVInt16(XWideIdent, value); }
  std::int16_t YWide() const { return GetPVInt16(YWideIdent); }
  void SetYWide(std::int16_t value) { SetPVInt16(YWideIdent, value); }
  std::int16_t XOffset() const { return GetPVInt16(XOffsetIdent); }
  void SetXOffset(std::int16_t value) { SetPVInt16(XOffsetIdent, value); }

 protected:
  // Takes the default offset from the variant and leaves the XOffset item alone; the value waits
  // in FXOffset until the items are created.
  explicit TSubLayerSymbolComponent(std::int16_t xOffset) : TLogParameterNode(3193, 19, 201), FXOffset(xOffset) {}

 private:
  // The default for a new XOffset item, not the current offset. Code that needs the current value
  // must call XOffset(), which reads the item and so sees later changes.
  std::int16_t FXOffset;
};

class TGClass_SubLayersROVUSymbols : public TSubLayerSymbolComponent {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SubLayersROVUSymbols() : TSubLayerSymbolComponent(80) {}
};

class TGClass_SubLayersZ1Symbols : public TSubLayerSymbolComponent {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_SubLayersZ1Symbols() : TSubLayerSymbolComponent(0) {}
};

// ---- Interbedding ----

// Class ID 237.
class TGClass_SubLayersVUDEROParams : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  // MinBlockHeightIdent is 3 here and 2 in the G1 parameters, which have no MinProzent. Code for
  // one class therefore cannot read the other with the same number.
  enum : std::int32_t { MaxAnzahlIdent = 1, MinProzentIdent, MinBlockHeightIdent };
  TGClass_SubLayersVUDEROParams() : TLogParameterNode(3219, -1, 203) {}
  void InitProperties() override;

  std::uint8_t MaxAnzahl() const { return GetPVByte(MaxAnzahlIdent); }
  void SetMaxAnzahl(std::uint8_t value) { SetPVByte(MaxAnzahlIdent, value); }
  std::uint8_t MinProzent() const { return GetPVByte(MinProzentIdent); }
  void SetMinProzent(std::uint8_t value) { SetPVByte(MinProzentIdent, value); }
  // Kept as an unsigned 16-bit word, so heights run from 0 to 65535, while the count and the
  // percentage are single bytes with a limit of 255.
  std::uint16_t MinBlockHeight() const { return GetPVWord16(MinBlockHeightIdent); }
  void SetMinBlockHeight(std::uint16_t value) { SetPVWord16(MinBlockHeightIdent, value); }
};

// Class ID 238.
class TGClass_SubLayersVUDEROLines : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  // Three separate lines, one per separator kind. The G1 class has only number 1, which names the
  // Wechselfolge line in both classes.
  enum : std::int32_t { WechselfolgeIdent = 1, AbfolgeIdent, MischgesteinIdent };
  TGClass_SubLayersVUDEROLines() : TLogParameterNode(1164, 87, 201) {}
  void InitProperties() override;

  TGClass_Line* Wechselfolge() const;
  TGClass_Line* Abfolge() const;
  TGClass_Line* Mischgestein() const;
};

// Class ID 239.
class TGClass_SubLayersVUDERO : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SubLayersVUDEROParamsIdent = 1, SubLayersVUDEROLinesIdent };
  TGClass_SubLayersVUDERO() : TLogParameterNode(3219, 70, 203) {}
  void InitProperties() override;

  TGClass_SubLayersVUDEROParams* SubLayersVUDEROParams() const;
  TGClass_SubLayersVUDEROLines* SubLayersVUDEROLines() const;
};

// Class ID 606.
class TGClass_SubLayersG1InterbeddingParams : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { MaxAnzahlIdent = 1, MinBlockHeightIdent };
  TGClass_SubLayersG1InterbeddingParams() : TLogParameterNode(5866, -1, 203) {}
  void InitProperties() override;

  std::uint8_t MaxAnzahl() const { return GetPVByte(MaxAnzahlIdent); }
  void SetMaxAnzahl(std::uint8_t value) { SetPVByte(MaxAnzahlIdent, value); }
  std::uint16_t MinBlockHeight() const { return GetPVWord16(MinBlockHeightIdent); }
  void SetMinBlockHeight(std::uint16_t value) { SetPVWord16(MinBlockHeightIdent, value); }
};

// Class ID 607: one line for all three separator kinds.
class TGClass_SubLayersG1InterbeddingLines : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { WechselfolgeIdent = 1 };
  TGClass_SubLayersG1InterbeddingLines() : TLogParameterNode(1164, 87, 201) {}
  void InitProperties() override;

  TGClass_Line* Wechselfolge() const;
};

// Class ID 605.
class TGClass_SubLayersG1Interbedding : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SubLayersG1InterbeddingParamsIdent = 1, SubLayersG1InterbeddingLinesIdent };
  TGClass_SubLayersG1Interbedding() : TLogParameterNode(5866, 180, 203) {}
  void InitProperties() override;

  TGClass_SubLayersG1InterbeddingParams* SubLayersG1InterbeddingParams() const;
  TGClass_SubLayersG1InterbeddingLines* SubLayersG1InterbeddingLines() const;
};

// ---- Variant containers (nameless: they override InitProperties only) ----

// Class ID 233.
class TGClass_SubLayersROVU : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  // The area component is item 2 here and in Z1, but item 1 in G1, V3 and R1, because those have
  // no symbols in front of it. A lookup has to use the container's own constant.
  enum : std::int32_t { SubLayersROVUSymbolsIdent = 1, SubLayersROVULayersIdent };
  void InitProperties() override;
  TGClass_SubLayersROVUSymbols* SubLayersROVUSymbols() const;
  TGClass_SubLayersROVULayers* SubLayersROVULayers() const;
};

// Class ID 274.
class TGClass_SubLayersG1 : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  // G1 keeps its interbedding inside its own container, whereas the VUDERO interbedding is a
  // direct item of TGClass_SubLayers, beside the ROVU container.
  enum : std::int32_t { SubLayersG1LayersIdent = 1, SubLayersG1InterbeddingIdent };
  void InitProperties() override;
  TGClass_SubLayersG1Layers* SubLayersG1Layers() const;
  TGClass_SubLayersG1Interbedding* SubLayersG1Interbedding() const;
};

// Class ID 591.
class TGClass_SubLayersV3 : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SubLayersV3LayersIdent = 1 };
  void InitProperties() override;
  TGClass_SubLayersV3Layers* SubLayersV3Layers() const;
};

// Class ID 608.
class TGClass_SubLayersR1 : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  // Like V3, this variant has layers only, so no symbol component can be found for it.
  enum : std::int32_t { SubLayersR1LayersIdent = 1 };
  void InitProperties() override;
  TGClass_SubLayersR1Layers* SubLayersR1Layers() const;
};

// Class ID 629.
class TGClass_SubLayersZ1 : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SubLayersZ1SymbolsIdent = 1, SubLayersZ1LayersIdent };
  void InitProperties() override;
  TGClass_SubLayersZ1Symbols* SubLayersZ1Symbols() const;
  TGClass_SubLayersZ1Layers* SubLayersZ1Layers() const;
};

// ---- The sub-layer settings (193) ----

class TGClass_SubLayers : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Every variant has its own item number, so the settings of several can exist side by side and
  // ConfigType only chooses among them. A further standard needs a new number after 8, a container
  // class and a branch in the dispatch.
  enum : std::int32_t {
    DrawSubLayersIdent = 1,
    ConfigTypeIdent,
    SubLayersROVUIdent,
    SubLayersVUDEROIdent,
    SubLayersG1Ident,
    SubLayersV3Ident,
    SubLayersR1Ident,
    SubLayersZ1Ident
  };

  void InitProperties() override;
  void InitHelp() override;
  // "Interbedding / Components".
  std::string GetUserClassName() const override;
  // Overridden here because this class derives from TG_Varnik directly; the component nodes pass
  // their message numbers to the TLogParameterNode constructor instead. The area components pass
  // 203 too.
  std::uint16_t GetClassChangeMsg() const override { return 203; }
  void TreeViewUI_CreateChildNodes() override;

  bool DrawSubLayers() const { return GetPVBoolean(DrawSubLayersIdent); }
  void SetDrawSubLayers(bool value) { SetPVBoolean(DrawSubLayersIdent, value); }
  // The type is stored as one byte, so its enumerators must fit into 0 to 255 and keep their
  // values once data has been saved.
  TSubLayerConfigType ConfigType() const { return static_cast<TSubLayerConfigType>(GetPVByte(ConfigTypeIdent)); }
  void SetConfigType(TSubLayerConfigType value) { SetPVByte(ConfigTypeIdent, value); }
  TGClass_SubLayersROVU* SubLayersROVU() const;
  TGClass_SubLayersVUDERO* SubLayersVUDERO() const;
  TGClass_SubLayersG1* SubLayersG1() const;
  TGClass_SubLayersV3* SubLayersV3() const;
  TGClass_SubLayersR1* SubLayersR1() const;
  TGClass_SubLayersZ1* SubLayersZ1() const;

  // ConfigType from an object type descriptor, ignoring case; slcft_empty for any other.
  void SetConfigTypeByDesc(std::string_view ADesc);
  TSubLayerConfigType GetConfigTypeByDesc(std::string_view ADesc);
  // An empty entry, then "name [descriptor]" of each offered descriptor whose object type is
  // defined; the index of the last entry of the current ConfigType, else 0.
  std::int32_t GetConfigTypeList(TStringList& AList) const;

  // ---- Dispatch by ConfigType ----
  bool DrawAreaComponents() const;
  // The offsets and widths are stored as signed 16-bit items and widened to 32 bits here, so
  // callers can add them to coordinates without narrowing.
  std::int32_t AreaXOffset() const;
  // Belongs to the variant in force at the time of the call. After a change of ConfigType the
  // column must ask again, as a kept pointer would still lead to the previous variant.
  TGClass_LayerBorders* AreaLayerBorders() const;
  bool DrawSymbolComponents() const;
  TGClass_SignOutLine* SymbolSignOutLine() const;
  std::int32_t SymbolXOffset() const;
  std::int32_t SymbolXWide() const;
  std::int32_t SymbolYWide() const;

 private:
  // The variant's components in force; null for a type without them.
  TSubLayerAreaComponent* AreaComponent() const;
  // Only the ROVU and Z1 containers have symbols, so the callers must expect null for the other
  // types.
  TSubLayerSymbolComponent* SymbolComponent() const;
};

// The configuration type of an object type descriptor, ignoring case.
TSubLayerConfigType SubLayerConfigTypeOf(std::string_view ADesc);

// Offers the sub-layer classes and names their items.
void ProvideSubLayerClasses();

}  // namespace varnik
