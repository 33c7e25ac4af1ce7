// The layer column (class 178): one borehole's layers as a column with texts beside it, or the
// texts alone in a table, or an image log of the borehole's stored images. A depth-bound element:
// its frame's scale parameters give scale and range, and as master its layers break the pages.
#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "objects/location/LayerQueryTypes.h"
#include "objects/location/LogPictures.h"
#include "core/text/StringKeyHash.h"
#include "core/util/SignRecords.h"
#include "core/util/TranslateOptions.h"
#include "drawings/DrawingTypes.h"
#include "drawings/legends/LegendItems.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/elements/ElementBase.h"

namespace varnik {

class TADCGraphicADCs;
class TADCPictureLogPage;
class TGClass_GrfExpGroup;
class TGClass_LayerSignLevel;
class TGClass_Log;
class TGClass_DrawText;
class TGClass_LogDataSource;
class TGClass_LogText;
class TGClass_LogTextOptions;
class TGClass_Table;
class TGClass_TableStructure;
class TGClass_VarnikObject;
class TSVO_WellPics;

class TGClass_DrawLog : public TGClass_GraphicElementar, public IBoreholeVersionNameSource {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LogParamsIdent = 2 };
  // The column's width before settings are read.
  static constexpr std::int32_t kDefaultColumnWidth = 100;

  TGClass_DrawLog();
  ~TGClass_DrawLog() override;

  // ---- Persistent protocol and self-description ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  TG_Varnik* TreeViewUI_DefaultClass() override;

  // ---- The element base's operations ----
  std::uint8_t GetCalculationLevel() const override { return 1; }
  TRect32 CalculateScreenRefreshRectangle() override;
  void LoadSgnSymTabs(std::string_view ChangeVARNDEF) override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  void CalcWorldCoord() override;
  bool GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                    std::int32_t& ObjYEnd) override;
  using TGClass_GraphicElementar::GetMinElWide;
  void CalcDraw(TDeviceContext* CalcDC) override;
  bool KeepInSectionBreakOff() override { return CalcOK; }
  void ClearElementPictures() override;
  void CreateElementPictures() override;
  std::string INFO_GetDepthUnitSymbol() override;
  double GetMinTiefe() override;
  double GetMaxTiefe() override;
  double GetMaxTiefeParams() override;
  bool HasPict() override;
  std::int32_t PictCount() override;
  double PictLG(std::int32_t Nr) override;
  double PictHG(std::int32_t Nr) override;
  void GetSumAndMae(double& SumM, double& Maecht) override;
  bool UseAbsoluteTiefenText() override;
  bool UseAngleTiefenText() override;
  std::int32_t GetDefaultBasePX() override { return 150; }
  std::int32_t CalculateBasePX(const TWO_System& World) override;
  std::int32_t CalculateBasePY(const TWO_System& World) override;
  std::uint8_t PrepareCalculation(const TWO_System& World) override;
  bool CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, std::int32_t PictNr, double PictHigh,
                      std::string& TheText) override;
  std::int32_t CALC_GetYBaseOffset() override { return BasePY(); }
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik&) override { return nullptr; }
  // ---- Legend items (LayerColumnLegend.cpp) ----
  // The items of the layers, components, filters and of the group's symbol-log, samples and
  // ground-water columns, rebuilt after every picture creation.
  void LEGEND_FinalCalculation() override;
  TG_Varnik* LEGEND_GetItems() override;
  std::unique_ptr<TGClass_LegendItems> FLegendItems;
  std::int32_t DATA_ObjectIndex() override;
  using TGClass_GraphicElementar::DATA_GetObject;
  void MFrameGetUsedObjects(TStringList& IDList) override;

  // ---- Public operations ----
  TGClass_Log* LogParams() const;
  // Parts of the parameter tree; null where the tree lacks them.
  TGClass_LogDataSource* DataSourceParams() const;
  TGClass_LogText* TextParams() const;
  TGClass_LogTextOptions* TextOptionsParams() const;
  // The width the layer texts may take.
  std::int32_t WideForText();
  // Where the layer texts begin, relative to the page.
  std::int32_t TextOriginX();
  bool IsTableForm() const;
  bool IsImageLog() const;
  std::string GetLayerText(std::int32_t AIndex) const;
  std::string GetDefaultTextMacro();
  std::string GetBoreholeVersionName() override;
  std::string GetLogDataSourceDesc();
  std::string GetLogDataTableDesc();
  // Applies a changed LogWidth: the column widens about its centre; true when it changed.
  bool SetNewBSWide();
  // After the form changed: the text column stays where it was.
  void SwitchDrawType();
  void RecalcBoreholeAngle();
  void CalcElevations(double MaxElevation);
  // The layer texts anew, and the sub-layer texts when DepthRelatedComponents is set.
  void CreateLayerTexts();
  // The indexes of the layer pictures page OnPage shows, svoldt_nodraw ones left out: the
  // flexible page's pictures for a master breaking by its pictures, else every picture the page's
  // range meets.
  std::vector<std::int32_t> PagePictures(std::int32_t OnPage);

  // ---- Information and editing (LayerColumnInfo.cpp) ----
  void GetProblemInfo(TGL_ProblemInfo& ProblemInfo) override;
  std::string GetObjName() const override;
  void GetRightInfo(TGClass_GraphicPage* ThePage, const TPoint32& MousePnt, TGL_RightInfo& RightInfo) override;
  bool FindSectionToolLayer(TGO_SectionTool& SectionTool, TGClass_GraphicPage* ThePage, const TPoint32& MousePnt,
                            bool ShiftPress) override;
  bool SnapPoint(TGClass_GraphicPage* ThePage, const TPoint32& MousePnt, TPoint32& SPoint) override;
  void SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY) override;
  void DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                std::int32_t ByX, std::int32_t ByY) override;
  void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World) override;
  std::string TabList_GetInfoHint() const override;
  void TabList_AddListItems(TG_Varnik* PropVarnik, std::int32_t PropID, TStringList& List) override;
  bool BuildParameterTree(TG_Varnik* PropVarnik, std::int32_t PropID, TGClass_VarnikTree& Tree,
                          std::string& InfoHint) override;
  // Sets the column up to preview the layers of data source ASVDesc (a table of layer table type
  // ALTPDesc) in translation type ATranslationID; a template column lends its settings.
  void LayerPreview_Init(std::string_view ALTPDesc, std::string_view ASVDesc, std::uint8_t ATranslationID,
                         const TGClass_DrawLog* ATemplateDrawLog);
  // One layer picture's paper rows on a page.
  struct TLayerBand {
    std::int32_t Picture = 0;
    std::int32_t Top = 0;
    std::int32_t Bottom = 0;
  };
  // The rows of the pictures page OnPage shows: every picture the page's range meets, or for a
  // master breaking by its pictures the flexible page's, measured from its first picture's top.
  std::vector<TLayerBand> PageLayerBands(std::int32_t OnPage);
  // A master without user or automatic break: its pictures make the pages.
  bool BreaksByPictures();
  // The position point stands on the column's axis at its base line, in table form at the origin.
  TPoint32 PositionPointOffset() const;

  // ---- Run-time fields (never stored) ----
  std::unique_ptr<TSVO_LayerPics> FLayerPics;
  std::unique_ptr<TSVO_WellPics> FWellPics;
  std::unique_ptr<TSVO_ComponentPics> FComponentPics;
  std::unique_ptr<TSVO_SubLayerTexts> FSubLayerTexts;
  std::uint8_t FSignTRC = 0;
  TLayerSignType FSignMergeTRC = dlogst_auto;
  bool FNullBased = false;
  std::uint8_t FTextTRC = 0;
  std::uint8_t FTextAlignTC = 0;
  std::int32_t FDepthDecimals = 2;
  TSVQ_ClassError FClassError = vlqce_OK;
  std::unique_ptr<TADCGraphicADCs> FGraphicADCs;
  std::int32_t TRCBSWide = kDefaultColumnWidth;
  std::unique_ptr<TSVO_LayerTexts> FLayerTexts;

 private:
  // A measured text block: its height (-1 while not measured), its widest line and the text's
  // own height without the depth text's.
  struct TMeasuredBlock {
    std::int32_t Height = -1;
    std::int32_t Widest = 0;
    std::int32_t TextHigh = 0;
  };
  // The text blocks measured since the last calculation, by text, for the font, scale and width
  // they were measured at: a page's drawing places each block its paging measured before.
  struct TMeasuredBlocks {
    TLogFont Font;
    double Scale = 0;
    std::int32_t Wide = 0;
    bool Depth = false;
    TStringKeyMap<TMeasuredBlock> Blocks;
    // While a page's texts are drawn on a world the blocks were measured for: its blocks are
    // found by text alone.
    const TWO_System* DrawingWorld = nullptr;
    bool KeptFor(const TLogFont& AFont, double AScale, std::int32_t AWide, bool ADepth) const;
  };
  TMeasuredBlocks FMeasuredBlocks;
  // The text element every block is measured through, made on first use: making one per layer
  // cost as much as the measuring itself.
  std::unique_ptr<TGClass_DrawText> FMeasuringText;
  // The entry of TheText; emptied when the key changes.
  TMeasuredBlock& KeptTextBlock(const TLogFont& AFont, double AScale, bool ADepth, std::string_view TheText);
  // Whether the kept blocks were measured on World by the text font as it is now, upright.
  bool MeasuredBlocksFor(const TWO_System& World);
  // The kept block of TheText once measured; none otherwise.
  const TMeasuredBlock* MeasuredBlock(std::string_view TheText) const;
  const TGClass_Font* TextBlockFont() const;
  // The blocks are at least a depth text high.
  bool TextBlocksWithDepth() const;

  // What the column looked up of its object in the pass running over its graphic: a calculation
  // and a drawing ask for the data source's table and its depth unit many times per column, and
  // each answer walks the object type's structures. Kept only for that pass, object and source.
  struct TPassLookups {
    std::uint64_t Pass = 0;
    const TG_Varnik* Object = nullptr;
    std::string DataSource;
    std::optional<std::string> SourceDesc;
    std::optional<std::string> UnitSystem, DepthUnitSymbol;
    // The default text macro of the source's table for a translation and text type.
    std::optional<std::string> DefaultMacro;
    std::uint8_t DefaultMacroTRC = 0;
    TWB_WhatText DefaultMacroType = UserDef;
  };
  TPassLookups FPassLookups;
  // The look-ups kept for ADataSource in the pass running, begun anew when they were made for
  // another pass, object or source; null outside a pass.
  TPassLookups* PassLookups(const std::string& ADataSource);
  std::string DataSourceName() const;

  TGClass_VarnikObject* LoadedObject();
  // Reads the layer table's settings before every calculation and picture creation.
  void ReadObjectSettings();
  // The layer table's default text macro, kept for the pass.
  std::string DefaultTextMacroOf(TGClass_VarnikObject& AObject, const std::string& ATableDesc, TWB_WhatText AType);
  std::uint8_t GetStandardTRC(TGClass_VarnikObject& AObject, const TGClass_TableStructure& AStructure);
  void CreateDocumentPictures();
  void CreateLayerPictures();
  void CreatePicturesFromData(TGClass_VarnikObject& AObject);
  void CreatePicturesByLayerQuery(TGClass_VarnikObject& AObject, TGClass_Table* ATable);
  void CreateComponentPictures(TGClass_VarnikObject& AObject);
  void CreateFilterPictures(TGClass_VarnikObject& AObject);
  void ReduceEqualLayers();
  bool EqualLayers(std::int32_t i) const;
  // The column's sign settings handed to a picture list.
  void ConfigureSignSettings(TSVO_ColumnSignSettings& ASettings, const TGClass_LayerSignLevel* ALevel);
  // The layer texts, depth texts and table of one page, after the layers (LayerColumnTexts.cpp).
  void DrawLayerTexts(TDeviceContext& DrawDC, TGClass_GrfExpGroup* ParentGroup, const TWO_System& World,
                      const TGL_DrawOptions& DrawOpt, std::int32_t OnPage, double PageStart, double PageEnd);
  // The height of a layer's text block (its text word-broken at WideForText, at least a depth
  // text's height) and its widest line, measured the same way while calculating and drawing.
  std::int32_t MeasureTextBlock(TDeviceContext* CalcDC, const TWO_System& World, std::string_view TheText,
                                std::int32_t& Widest);
  // The radius of a table frame's circle around a frame AWidth by AHeight: half its diagonal.
  static std::int32_t FrameCircleRadius(std::int32_t AWidth, std::int32_t AHeight);
  // The page's text layout reads and moves the text cursor of the column.
  friend class TLayerTextPage;
  friend class LayerColumnTextsTest;

  // The corner marks of a box and the column's rectangle over its height, for the outlines.
  static void DrawColumnOutline(TDeviceContext& FaksDC, const TWO_System& World, double X, double Y, double Width,
                                double Height, double ColumnLeft, double ColumnRight);

  // ---- Drawing the layers of a page (LayerColumnDraw.cpp) ----
  struct TLayerDrawing;
  void DrawPlaceholder(TDeviceContext& DrawDC, const TWO_System& World);
  void DrawLayers(TDeviceContext* DrawDC, TGClass_GrfExpGroup* ParentGroup, const TWO_System& World,
                  const TGL_DrawOptions& DrawOpt, std::int32_t OnPage, double PageStart, double PageEnd);
  // The sign and symbol table names of FSignTRC; a layer query's sign table replaces the sign table.
  void GetSignSymbolTables(std::string& SignTable, std::string& SymbolTable);
  void DrawLayerFills(TLayerDrawing& D);
  void DrawSubLayerBands(TLayerDrawing& D);
  void DrawInterbedding(TLayerDrawing& D, const TSVO_LayerPic& APicture, const TRect32& ALayerRect,
                        const std::vector<const TSVO_ComponentPic*>& AComponents);
  void DrawSequence(TLayerDrawing& D, const TSVO_LayerPic& APicture, const TRect32& ALayerRect,
                    const std::vector<const TSVO_ComponentPic*>& AComponents);
  void DrawMixedRock(TLayerDrawing& D, const TRect32& ALayerRect,
                     const std::vector<const TSVO_ComponentPic*>& AComponents);
  // One interbedding or sequence band from depth a to b; false when the page does not show it.
  bool DrawBand(TLayerDrawing& D, const TRect32& ALayerRect, const TSVO_ComponentPic& AComponent, double a,
                double b, const TGClass_Line* ALine);
  void DrawComponentAreas(TLayerDrawing& D);
  void DrawComponentSymbols(TLayerDrawing& D);
  void DrawFilters(TLayerDrawing& D);
  void DrawLayerLines(TLayerDrawing& D);
  // The pictures end above the largest depth of the object's layer table.
  bool LogCutBeforeTableEnd();

  // ---- The image log (LayerColumnImageLog.cpp) ----
  // The cached page for (page, exact range), composed when missing; null without pictures.
  TADCPictureLogPage* GetPageImage(std::int32_t OnPage, double PageStart, double PageEnd);
  void DrawImageLog(TDeviceContext* DrawDC, TGClass_GrfExpGroup* ParentGroup, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt, std::int32_t OnPage, double PageStart, double PageEnd);
};

void ProvideLayerColumnClasses();

}  // namespace varnik
