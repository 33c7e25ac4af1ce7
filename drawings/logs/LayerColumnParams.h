// The parameter tree of the layer column (root class 177): where the layers come from, how the
// column is drawn (graphic column or table), and how its texts are built. Property bags with
// defaults and the editor's tree rules; the column element reads them. Class IDs and item
// numbers are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/BoreholeTypes.h"
#include "core/util/TranslateOptions.h"
#include "drawings/DrawingTypes.h"
#include "drawings/logs/LogParameterNode.h"

namespace varnik {

class TGClass_Font;
class TGClass_Line;
class TGClass_LocalizeStrings;
class TGClass_LogBoreholeDocuments;
class TGClass_LogLayerQuery;
class TGClass_SignOutLine;
class TGClass_SubLayers;

// Class ID 183: how a layer's fill sign is mixed from its components.
class TGClass_LayerSign : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SignTypeIdent = 1 };
  TGClass_LayerSign() : TLogParameterNode(3133, 45, 203) {}
  void InitProperties() override;

  // dlogst_auto takes the mixing rule of the translation code.
  TLayerSignType SignType() const { return static_cast<TLayerSignType>(GetPVByte(SignTypeIdent)); }
  void SetSignType(TLayerSignType value) { SetPVByte(SignTypeIdent, value); }
};

// Class ID 186: handed to the layer pictures before they are calculated.
class TGClass_LayerSignLevel : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { LevelTypeIdent = 1, MergedLevelIdent, BackColorLevelIdent, SignLevelIdent };
  TGClass_LayerSignLevel() : TLogParameterNode(3140, 46, 203) {}
  void InitProperties() override;

  TSignLevelType LevelType() const { return static_cast<TSignLevelType>(GetPVByte(LevelTypeIdent)); }
  void SetLevelType(TSignLevelType value) { SetPVByte(LevelTypeIdent, value); }
  bool DoMerge() const { return LevelType() == dlogsl_merge; }
  std::uint8_t MergedLevel() const { return GetPVByte(MergedLevelIdent); }
  void SetMergedLevel(std::uint8_t value) { SetPVByte(MergedLevelIdent, value); }
  std::uint8_t BackColorLevel() const { return GetPVByte(BackColorLevelIdent); }
  void SetBackColorLevel(std::uint8_t value) { SetPVByte(BackColorLevelIdent, value); }
  std::uint8_t SignLevel() const { return GetPVByte(SignLevelIdent); }
  void SetSignLevel(std::uint8_t value) { SetPVByte(SignLevelIdent, value); }
};

// Class ID 184: a layer's top and bottom lines and its left and right edges.
class TGClass_LayerBorders : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { BoundariesIdent = 1, SidesIdent };
  TGClass_LayerBorders() : TLogParameterNode(1030, 31, 201) {}
  void InitProperties() override;

  TGClass_Line* Boundaries() const;
  TGClass_Line* Sides() const;
};

// Class ID 182.
class TGClass_MainLayers : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    DrawMainLayersIdent = 1, DrawColorsIdent, TransparentIdent, SignPenWidthIdent, LayerSignIdent,
    LayerSignLevelIdent, LayerBordersIdent
  };
  TGClass_MainLayers() : TLogParameterNode(3131, 43, 201) {}
  void InitProperties() override;
  void InitHelp() override;
  void TreeViewUI_CreateChildNodes() override;

  bool DrawMainLayers() const { return GetPVBoolean(DrawMainLayersIdent); }
  void SetDrawMainLayers(bool value) { SetPVBoolean(DrawMainLayersIdent, value); }
  bool DrawColors() const { return GetPVBoolean(DrawColorsIdent); }
  void SetDrawColors(bool value) { SetPVBoolean(DrawColorsIdent, value); }
  bool Transparent() const { return GetPVBoolean(TransparentIdent); }
  void SetTransparent(bool value) { SetPVBoolean(TransparentIdent, value); }
  std::uint8_t SignPenWidth() const { return GetPVByte(SignPenWidthIdent); }
  void SetSignPenWidth(std::uint8_t value) { SetPVByte(SignPenWidthIdent, value); }
  TGClass_LayerSign* LayerSign() const;
  TGClass_LayerSignLevel* LayerSignLevel() const;
  TGClass_LayerBorders* LayerBorders() const;
};

// Class ID 181.
class TGClass_LogLayers : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    DrawLayersIdent = 1, LogTRCIdent, LogWidthAutoIdent, LogWidthIdent, MainLayersIdent, SubLayersIdent
  };
  TGClass_LogLayers() : TLogParameterNode(3130, 28, 203) {}
  void InitProperties() override;
  void TreeViewUI_CreateChildNodes() override;

  bool DrawLayers() const { return GetPVBoolean(DrawLayersIdent); }
  void SetDrawLayers(bool value) { SetPVBoolean(DrawLayersIdent, value); }
  // 0 takes the code of the layer table.
  std::uint8_t LogTRC() const { return GetPVByte(LogTRCIdent); }
  void SetLogTRC(std::uint8_t value) { SetPVByte(LogTRCIdent, value); }
  bool LogWidthAuto() const { return GetPVBoolean(LogWidthAutoIdent); }
  void SetLogWidthAuto(bool value) { SetPVBoolean(LogWidthAutoIdent, value); }
  std::int16_t LogWidth() const { return GetPVInt16(LogWidthIdent); }
  void SetLogWidth(std::int16_t value) { SetPVInt16(LogWidthIdent, value); }
  TGClass_MainLayers* MainLayers() const;
  TGClass_SubLayers* SubLayers() const;
};

// Class ID 174.
class TGClass_LogBorhole : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { LogLayersIdent = 1 };
  TGClass_LogBorhole() : TLogParameterNode(3128, -1, 203) {}
  void InitProperties() override;

  TGClass_LogLayers* LogLayers() const;
};

// Class ID 195.
class TGClass_LogPlasticity : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { DrawPlasticityIdent = 1, LineTypeIdent, ShowInLegendIdent };
  TGClass_LogPlasticity() : TLogParameterNode(3155, 40, 201) {}
  void InitProperties() override;

  bool DrawPlasticity() const { return GetPVBoolean(DrawPlasticityIdent); }
  void SetDrawPlasticity(bool value) { SetPVBoolean(DrawPlasticityIdent, value); }
  TGClass_Line* LineType() const;
  bool ShowInLegend() const { return GetPVBoolean(ShowInLegendIdent); }
  void SetShowInLegend(bool value) { SetPVBoolean(ShowInLegendIdent, value); }
};

// Class ID 194.
class TGClass_LogLines : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { DrawLinesIdent = 1, CenterLineIdent, BottomLineIdent };
  TGClass_LogLines() : TLogParameterNode(3153, 39, 201) {}
  void InitProperties() override;

  bool DrawLines() const { return GetPVBoolean(DrawLinesIdent); }
  void SetDrawLines(bool value) { SetPVBoolean(DrawLinesIdent, value); }
  TGClass_Line* CenterLine() const;
  TGClass_Line* BottomLine() const;
};

// Class ID 197.
class TGClass_LogFilters : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { DrawFiltersIdent = 1 };
  TGClass_LogFilters() : TLogParameterNode(1288, 41, 201) {}
  void InitProperties() override;

  bool DrawFilters() const { return GetPVBoolean(DrawFiltersIdent); }
  void SetDrawFilters(bool value) { SetPVBoolean(DrawFiltersIdent, value); }
};

// Class ID 196.
class TGClass_LogSpecialElements : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { LogPlasticityIdent = 1, LogLinesIdent, LogFiltersIdent };
  TGClass_LogSpecialElements() : TLogParameterNode(3156, 42, 201) {}
  void InitProperties() override;

  TGClass_LogPlasticity* LogPlasticity() const;
  TGClass_LogLines* LogLines() const;
  TGClass_LogFilters* LogFilters() const;
};

// Class ID 175: the table form.
class TGClass_LogTable : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { TableTypeIdent = 1, BoundariesIdent, SidesIdent, TicksIdent, SignOutLineIdent };
  TGClass_LogTable() : TLogParameterNode(3129, 71, 202) {}
  void InitProperties() override;
  void InitHelp() override;
  void TreeViewUI_CreateChildNodes() override;

  TLogTableType TableType() const { return static_cast<TLogTableType>(GetPVByte(TableTypeIdent)); }
  void SetTableType(TLogTableType value) { SetPVByte(TableTypeIdent, value); }
  TGClass_Line* Boundaries() const;
  TGClass_Line* Sides() const;
  TGClass_Line* Ticks() const;
  // Used by the shaped table types.
  TGClass_SignOutLine* SignOutLine() const;
};

// Class ID 176.
class TGClass_LogGraphic : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { DrawTypeIdent = 1, LogBorholeIdent, LogSpecialElementsIdent, LogTableIdent };
  TGClass_LogGraphic() : TLogParameterNode(1152, 27, 211) {}
  void InitProperties() override;
  void InitHelp() override;
  void TreeViewUI_CreateChildNodes() override;

  TLogDrawType DrawType() const { return static_cast<TLogDrawType>(GetPVByte(DrawTypeIdent)); }
  void SetDrawType(TLogDrawType value) { SetPVByte(DrawTypeIdent, value); }
  TGClass_LogBorhole* LogBorhole() const;
  TGClass_LogSpecialElements* LogSpecialElements() const;
  TGClass_LogTable* LogTable() const;
  // LogLayers of LogBorhole; null without them.
  TGClass_LogLayers* LogLayers() const;
};

// Class ID 173: layers from a layer table, a layer query or the object's documents.
class TGClass_LogDataSource : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    DataSourceIdent = 1, SignSourceTypeIdent, LayerQueryIdent, MFrameObjIndexIdent, DocumentSourceIdent
  };
  TGClass_LogDataSource() : TLogParameterNode(3141, 25, 203) {}
  void InitProperties() override;
  void InitHelp() override;
  void TreeViewUI_CreateChildNodes() override;
  // The column element among the ancestors answers the editor's questions; null without one.
  TG_Varnik* GetFrameInfoHandler() override;

  std::string DataSource() const { return GetPVString(DataSourceIdent); }
  void SetDataSource(std::string_view value) { SetPVString(DataSourceIdent, value); }
  TSignSourceType SignSourceType() const { return static_cast<TSignSourceType>(GetPVByte(SignSourceTypeIdent)); }
  void SetSignSourceType(TSignSourceType value) { SetPVByte(SignSourceTypeIdent, value); }
  TGClass_LogLayerQuery* LayerQuery() const;
  // 1-based object of a multi-object frame.
  std::uint16_t MFrameObjIndex() const { return GetPVWord16(MFrameObjIndexIdent); }
  void SetMFrameObjIndex(std::uint16_t value) { SetPVWord16(MFrameObjIndexIdent, value); }
  std::string DocumentSource() const { return GetPVString(DocumentSourceIdent); }
  void SetDocumentSource(std::string_view value) { SetPVString(DocumentSourceIdent, value); }

  // DataSource begins with ">DOC", case counting: an image log of the stored documents.
  bool BuildFromDocuments() const;
};

// Class ID 179.
class TGClass_LogTextOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    TextTRCIdent = 1, DrawDepthIdent, AbsoluteDepthIdent, DrawDataIdent, DepthRelatedComponentsIdent,
    TextAlignTRCIdent, TextTicksIdent, TextOnLayerBottomOnlyIdent, UseObjectAngleIdent, SetDecimalsIdent,
    DecimalsIdent
  };
  void InitProperties() override;

  std::uint8_t TextTRC() const { return GetPVByte(TextTRCIdent); }
  void SetTextTRC(std::uint8_t value) { SetPVByte(TextTRCIdent, value); }
  bool DrawDepth() const { return GetPVBoolean(DrawDepthIdent); }
  void SetDrawDepth(bool value) { SetPVBoolean(DrawDepthIdent, value); }
  bool AbsoluteDepth() const { return GetPVBoolean(AbsoluteDepthIdent); }
  void SetAbsoluteDepth(bool value) { SetPVBoolean(AbsoluteDepthIdent, value); }
  bool DrawData() const { return GetPVBoolean(DrawDataIdent); }
  void SetDrawData(bool value) { SetPVBoolean(DrawDataIdent, value); }
  bool DepthRelatedComponents() const { return GetPVBoolean(DepthRelatedComponentsIdent); }
  void SetDepthRelatedComponents(bool value) { SetPVBoolean(DepthRelatedComponentsIdent, value); }
  std::uint8_t TextAlignTRC() const { return GetPVByte(TextAlignTRCIdent); }
  void SetTextAlignTRC(std::uint8_t value) { SetPVByte(TextAlignTRCIdent, value); }
  TGClass_Line* TextTicks() const;
  bool TextOnLayerBottomOnly() const { return GetPVBoolean(TextOnLayerBottomOnlyIdent); }
  void SetTextOnLayerBottomOnly(bool value) { SetPVBoolean(TextOnLayerBottomOnlyIdent, value); }
  bool UseObjectAngle() const { return GetPVBoolean(UseObjectAngleIdent); }
  void SetUseObjectAngle(bool value) { SetPVBoolean(UseObjectAngleIdent, value); }
  bool SetDecimals() const { return GetPVBoolean(SetDecimalsIdent); }
  void SetSetDecimals(bool value) { SetPVBoolean(SetDecimalsIdent, value); }
  std::uint8_t Decimals() const { return GetPVByte(DecimalsIdent); }
  void SetDecimals(std::uint8_t value) { SetPVByte(DecimalsIdent, value); }
};

// Class ID 185: the text macro, plain and per language.
class TGClass_LogTextMacro : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    TextTypeIdent = 1, TextMacroIdent, IgnoreBackSlashInDBFieldsIdent, ReduceIdent, IgnoreUnknownFieldsIdent,
    TextMacro_LocalizeStringsIdent
  };
  TGClass_LogTextMacro() : TLogParameterNode(1142, 50, 203) {}
  void InitProperties() override;
  // A macro of a file from before the localised macros becomes the current language's.
  void AfterInitProperties() override;
  TG_Varnik* GetFrameInfoHandler() override;

  // With every value but UserDef the column replaces the macro by the object's default.
  TWB_WhatText TextType() const { return static_cast<TWB_WhatText>(GetPVByte(TextTypeIdent)); }
  void SetTextType(TWB_WhatText value) { SetPVByte(TextTypeIdent, value); }
  // The current language's text once the localised strings hold any language, else item 2.
  std::string TextMacro() const;
  // Item 2 and the current language's entry.
  void SetTextMacro(std::string_view value);
  bool IgnoreBackSlashInDBFields() const { return GetPVBoolean(IgnoreBackSlashInDBFieldsIdent); }
  void SetIgnoreBackSlashInDBFields(bool value) { SetPVBoolean(IgnoreBackSlashInDBFieldsIdent, value); }
  bool Reduce() const { return GetPVBoolean(ReduceIdent); }
  void SetReduce(bool value) { SetPVBoolean(ReduceIdent, value); }
  bool IgnoreUnknownFields() const { return GetPVBoolean(IgnoreUnknownFieldsIdent); }
  void SetIgnoreUnknownFields(bool value) { SetPVBoolean(IgnoreUnknownFieldsIdent, value); }
  TGClass_LocalizeStrings* TextMacro_LocalizeStrings() const;
};

// Class ID 180.
class TGClass_LogText : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { LogTextOptionsIdent = 1, LogTextMacroIdent, SchriftartIdent };
  TGClass_LogText() : TLogParameterNode(1118, 21, 203) {}
  void InitProperties() override;
  // The font adapts item 2 of the macro to a Cyrillic character set.
  void AfterInitProperties() override;
  void InitHelp() override;
  void TreeViewUI_CreateChildNodes() override;

  TGClass_LogTextOptions* LogTextOptions() const;
  TGClass_LogTextMacro* LogTextMacro() const;
  TGClass_Font* Schriftart() const;
};

// Class ID 177, the root. No item 1.
class TGClass_Log : public TLogParameterNode {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { LogDataSourceIdent = 2, LogGraphicIdent, LogTextIdent, LogBoreholeDocumentsIdent };
  TGClass_Log() : TLogParameterNode(2494, 33, 203) {}
  void InitProperties() override;
  void InitHelp() override;
  void TreeViewUI_CreateChildNodes() override;

  TGClass_LogDataSource* LogDataSource() const;
  TGClass_LogGraphic* LogGraphic() const;
  TGClass_LogText* LogText() const;
  // The image log's settings (class 729).
  TGClass_LogBoreholeDocuments* LogBoreholeDocuments() const;
  TGClass_LogLayers* LogLayers() const;

  // The sign and symbol libraries of LogTRC's translation type; a library that does not load
  // leaves the column with those that are loaded.
  void LoadSgnSymTabs() const;
};

// Offers the classes of the layer column's parameter tree and names their items.
void ProvideLayerColumnParamsClasses();

}  // namespace varnik
