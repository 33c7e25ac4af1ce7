// The graphic document (class 135): a free graphic (".VGF") or a layout (".VLO"), the template
// every rendered page of the server comes from. It owns its layers, page and elements and the
// configurations of later Parts (held by the persistent base until they are built), and reads
// and writes its files through the class stream. Elements reach it through IVarnikGraphic.
//
// A layout of 5,000 elements loads in a few milliseconds (bench/GraphicLoadBench); the load
// state (file version, string mode) lives in the load's reader, the session counter is atomic,
// so request workers and quick-view loaders may load graphics at the same time.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/DefinitionsCacheOwner.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "graphics/GraphicTypes.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/document/GraphicRendering.h"

namespace varnik {

class TGClass_DocumentLinksChangeInfo;
class TGLO_BackSteps;
class TRegion;
class TGO_SectionTool;
class TGClass_SignOutLine;
class TGClass_BasicSign;
class TGClass_GraphicSign;
class TGClass_GraphicElementar;
class TGClass_GraphicLayers;
class TGClass_Layer;
class TGClass_Layers;
class TGClass_LinkMapItem;
class TGClass_LinkMapItems;
class TGClass_MultiSelectedObjects;
class TGO_LinkJumpItem;
class TGO_PortalData;
class TExcelAdapter;
class TExtMemIniFile;
class TPTO_Protokoll;
class TSectionFinishDialog;
struct TSectionLayerInfo;
struct TGL_ObjPKoord;
struct TGraphicWebSettings;
class IFrameDatabase;
class IFrameQueryResult;
class IObjectTypeDefinitionsSets;
class IPortalPageBuilder;
struct TPortalImageRecording;
struct TPortalPageRecording;
struct TPortalRequest;

// The window that shows a graphic, to which it posts its notifications (a code and a parameter);
// the server has none.
class IGraphicMessageTarget {
 public:
  virtual void PostGraphicMessage(std::int32_t ACode, std::int32_t AParam) = 0;
  // A notification the view handles before the call returns; a target that does not tell the
  // two apart takes it as posted.
  virtual void SendGraphicMessage(std::int32_t ACode, std::int32_t AParam) { PostGraphicMessage(ACode, AParam); }

 protected:
  ~IGraphicMessageTarget() = default;
};

class TGClass_Graphic : public TG_Varnik, public IVarnikGraphic, public IVarnikObjectTypeDefinitionsCache {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    LListIDIdent = 1, GraphicOptionsIdent, DescriptionIdent, GraphicLayersIdent, GraphicPageIdent,
    GraphicObjectsIdent, ReferenzGraphicOptionsIdent, MasterCrossIdent, MasterSitePlanIdent, QVConfigIdent,
    GraphicExtConfigIdent, GraphicAttributesIdent, SubSectionsIdent, SubSiteplansIdent, GraphicUnitSystemsIdent,
    ObjectTypeDefinitionsCacheIdent
  };
  // Bits of GraphicOptions; all others are kept as read.
  enum : std::uint8_t { kIsLayoutBit = 0, kIsQuickLayoutBit = 2, kIsSampleDescriptionLayoutBit = 3 };

  TGClass_Graphic();
  ~TGClass_Graphic() override;

  // ---- Items ----
  std::uint16_t LListID() const { return GetPVWord16(LListIDIdent); }
  void SetLListID(std::uint16_t value) { SetPVWord16(LListIDIdent, value); }
  std::uint32_t GraphicOptions() const { return GetPVWord32(GraphicOptionsIdent); }
  std::string Description() const { return GetPVString(DescriptionIdent); }
  void SetDescription(std::string_view value) { SetPVString(DescriptionIdent, value); }
  TGClass_GraphicLayers* GraphicLayers() const;
  TGClass_GraphicPage* GraphicPage() const;
  TGClass_GraphicObjects* GraphicObjects() const override;
  TGClass_GraphicAttributes* GraphicAttributes() const override;
  // The classes of later Parts, held by the persistent base (placeholders until they are built).
  TG_Varnik* MasterCross() const;
  TG_Varnik* MasterSitePlan() const;
  TG_Varnik* QVConfig() const;
  TG_Varnik* GraphicExtConfig() const;
  TG_Varnik* SubSections() const;
  TG_Varnik* SubSiteplans() const;
  TG_Varnik* GraphicUnitSystems() const;
  // Null while item 16 is the placeholder of class 1174 (the definitions not registered).
  IObjectTypeDefinitionsSets* ObjectTypeDefinitionsCache() const;
  std::uint8_t ActLayer() const;

  // Sets or clears the bit and writes the options to items 2 and 7.
  void SetGraphicOption(std::uint8_t Bit, bool Value);
  // Also a layout, whatever the bit, inside a layout collection (an ancestor of class 201).
  bool IsLayout() const override;
  void SetIsLayout(bool Value) { SetGraphicOption(kIsLayoutBit, Value); }
  bool IsQuickLayout() const;
  void SetIsQuickLayout(bool Value) { SetGraphicOption(kIsQuickLayoutBit, Value); }
  bool IsSampleDescriptionLayout() const;
  void SetIsSampleDescriptionLayout(bool Value) { SetGraphicOption(kIsSampleDescriptionLayoutBit, Value); }
  bool IsTiledQuickLayout() const;
  // The graphic is the picture of another element (an ancestor of class 110).
  bool IsInsertedPicture() const;
  bool CanEdit() const { return !IsQuickLayout(); }
  bool CanPrint() const { return true; }
  bool CanPrintFromPortalDisplay() const { return true; }

  // ---- Identity and names ----
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override { return IsLayout() ? 145 : 59; }
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  std::string GetDocumentType() const override { return IsLayout() ? "VLO" : "VGF"; }
  std::string GetClassFileName() const override { return FClassFileName; }
  void SetClassFileName(const std::string& value) override { FClassFileName = value; }
  // "untitled" while never saved or loaded, else the file name without its folder.
  std::string GetShortFileName() const;
  // The description, else the short file name without extension, with the characters a file
  // name cannot hold made "_".
  std::string GetPrintFileName() const;
  // A new number of the process-wide 16-bit counter, which wraps from 65535 to 1, never to 0.
  void CreateSessionID();
  void SetMsgWinHandle(IGraphicMessageTarget* AMsgWinHandle) { MsgWinHandle = AMsgWinHandle; }

  // ---- Files ----
  // "Varnik20-CADSHB" for a layout, else "Varnik20-CADGRF"; old class ID 3000.
  void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const override;
  // With an active embedded layout its layers and their elements stay out of the stream; the
  // document is the same afterwards, also when the write fails.
  void SaveVarnikClassToStream(TVarnikStream& S) override;
  // Replaces the file in one step: a failed save leaves the old file.
  void SaveToFile(const std::string& FileName);
  // Either identifier; the minor version picks the reader. Errors after the header check carry
  // the line 1631; the document is then as the reader left it, and the caller discards it.
  void LoadVarnikClassFromStream(TVarnikStream& S) override;
  // Stored paths resolved; every error carries the line 1632 naming the file.
  void LoadFromFileExt(const std::string& AFileName, IGraphicMessageTarget* AMsgWinHandle);
  void LoadFromFileExt(const std::string& AFileName) override;
  // As LoadFromFileExt, the file's bytes from the layout cache: what a request loads.
  void LoadFromKeptFile(const std::string& AFileName);
  // The minor version of the file last loaded (0 when none was); the text elements correct
  // older vertical texts by it.
  std::uint8_t LoadedStreamVersion() const { return FLoadedStreamVersion; }

  // ---- Page ----
  std::int32_t GetPageSizeX() const override;
  std::int32_t GetPageSizeY() const override;
  TRect32 GetFullPageRect() const;
  // The largest rectangle of the page's aspect ratio centred in the device rectangle.
  TRect32 GetFittedGraphicRect(std::int32_t Left, std::int32_t Top, std::int32_t Right, std::int32_t Bottom) const;
  std::int32_t GetActiveGraphPage() const;
  // A page below 1 or beyond the page count selects page 1.
  void SetActiveGraphPage(std::int32_t Value);
  void SetNewPage();
  void SetNewPage(std::int32_t NewPageSizeX, std::int32_t NewPageSizeY);
  bool CanSetNewPage() const;
  // Every element of all levels drops its screen buffer.
  void ClearScreenBuffers();

  // ---- Calculation ----
  // While it lives the elements see a pass number: a new one, or the pass already running that
  // it joins (a recording's calculation and drawing are one pass).
  class TPass {
   public:
    explicit TPass(TGClass_Graphic& AGraphic);
    ~TPass();
    TPass(const TPass&) = delete;
    TPass& operator=(const TPass&) = delete;

   private:
    TGClass_Graphic& FGraphic;
    std::uint64_t FOuter;
  };
  // Every top-level element recalculates; the pages are recounted also when one fails.
  void CalcAllDraw(TDeviceContext* CalcDC, bool CalcAfterLoad);
  void CalcAllDraw();
  // The largest page count of the top-level elements, at least 1.
  void SetGRLPagesC();
  void LoadUsedSgnTabs(std::string_view ChangeVARNDEF);

  // ---- Fill-pattern design (GraphicSignDesign.cpp) ----
  // A design graphic has the layers "fill pattern rectangle" and "fill pattern symbols".
  bool IsSignGraphic() const;
  // The sign of the design, owned by the caller, its text form appended to AsciiDef; null (and
  // AsciiDef unchanged) without the layers or the cell rectangle.
  std::unique_ptr<TGClass_BasicSign> CreateSignFromGraphic(TStringList& AsciiDef) const;
  // Rebuilds the run-time library "$MS" + session ID and fills the preview elements with its sign.
  void SIG_Change();
  bool AssignGraphicSignToObjects(const std::vector<TGClass_GraphicElementar*>& Objects,
                                  const TGClass_GraphicSign& ASign);
  // The user's "ChangeVARNDEF" library becomes every element's standard sign library.
  void ChangeVARNDEFSign();
  // The run-time library name of this graphic's design.
  std::string SignDesignLibraryName() const;

  // ---- Selection ----
  // An element is selected for the graphic when its Selected item is set and it lies on the
  // active layer, or selection on all layers is enabled. Placeholder elements are never selected.
  void SetFullSelection(TDeviceContext* DrawDC, const TWO_System& World, bool SetIt);
  void SetAllSelectionFlag(bool SetIt);
  // False when AnElement is selected already.
  bool SetSelectionToThis(TG_Varnik* AnElement);
  void UI_UnselectAll();
  void G4_ResetAllSelection();
  // The summary after a change: count, single element and multi-selection list, then the status
  // text and the notifications.
  void G4_SelectionChangedToOne();
  void G4_SelectionChangedUnselectAll();
  void G4_SelectionChangedSelectUnknown();
  // Refills the multi-selection list; the number of selected elements.
  std::int32_t G4_CountSelectedObjects();
  // The only selected element of all levels (of the top-level groups); none for zero or several.
  TG_Varnik* G4_GetSingleSelectedObject() const;
  TG_Varnik* G4_GetSingleSelectedGroup() const;
  bool G4_SelectedElementHasType(TGL_OType WhatType) const;
  std::int32_t CountSelectedOnlyDelAV() const;
  // GLOT_Null when nothing is selected, the types differ or all are groups.
  TGL_OType G4_GetEqualSelectedObjects() const;
  bool CanSelectEqual() const;
  void G4_SelectEqualObjects(TDeviceContext* DC, const TWO_System& World, TGL_OType WhatID);
  // Frames are top-level only; any other type is counted inside the groups as well.
  std::int32_t G4_CountElementsByType(TGL_OType WhatType) const;
  bool HasMFrames() const;
  std::int32_t SingleFrameCount() const;
  bool HasSFrames() const;
  TG_Varnik* G4_GetFirstGroupByType(const TGL_OTypes& ElementTypes) const;
  TG_Varnik* FIND_SFrameElementByIdent(TGL_OType AIdent, std::string_view LayerName) const;
  void GetSimpleLayerElements(std::uint8_t Layer, const TGL_OTypes& ElTypes,
                              std::vector<TG_Varnik*>& Objects) const;
  void DrawTheSelection(TDeviceContext* DC, const TWO_System& World);
  // Status texts and notifications (codes 1, 3 and 5).
  void G4_NoObjectMessage();
  void G4_OneObjectMessage();
  void G4_OneObjectKoordMessage();
  void G4_MoreThenOneObjectMessage();
  void G4_RefreshSelectedObjName();
  void RefreshStatusBarText();
  void G4_CoordChangedUnknown();
  void G4_ShowActLayer();
  // The position and size panels: the X text, a tab and the Y text.
  std::string GetStatusPanelPosText() const;
  std::string GetStatusPanelSizeText() const;
  // The multi-selection object; its list holds the selected elements counted last.
  TGClass_MultiSelectedObjects* G4_MultiSelected() const { return FMultiSelected.get(); }
  // The drag offset of the elements being moved (mouse editing); 0 otherwise.
  std::int32_t G4_ActByX = 0;
  std::int32_t G4_ActByY = 0;

  // ---- Element order (GraphicArrange.cpp); no back steps are kept ----
  void OBJECTS_ArangeBackward(TRect32& AInvRect);
  void OBJECTS_ArangeForward(TRect32& AInvRect);
  // ALayerNumber -1: the layer selected in the layer list (SelectedLayer), not the active one.
  void OBJECTS_ArangeLayerBackward(TRect32& AInvRect, std::int32_t ALayerNumber);
  void OBJECTS_ArangeLayerForward(TRect32& AInvRect, std::int32_t ALayerNumber);
  // The layer's elements to the start (end) in their former order; a list of one element is left
  // alone. Whether anything moved; the moved elements' extents are added to AInvRect.
  bool OBJECTS_ArangeElementsBackward(TGClass_GraphicObjects& Objects, std::int32_t ALayerNumber, TRect32& AInvRect);
  bool OBJECTS_ArangeElementsForward(TGClass_GraphicObjects& Objects, std::int32_t ALayerNumber, TRect32& AInvRect);

  // ---- Sections, site plans and legends (GraphicSections.cpp) ----
  enum TArangeDirection : std::uint8_t { ardir_Backward, ardir_Forward };
  void SECTION_SetVisibility(TG_Varnik& ASection, bool Visible);
  void SECTION_Arange(TG_Varnik& ASection, TArangeDirection ADirection);
  void SECTION_BreakOff(TG_Varnik& ASection);
  bool SECTION_MustShowFinishDialog() const;
  bool SECTION_Finish(TSectionFinishDialog* ASectionFinishDialog);
  bool SECTION_Running() const;
  // Polylines of the "LAYER_" sections of the ini text projected onto the master section; the
  // number added. An entry of SectionLayerInfos missing at a section's position leaves its
  // polyline the defaults.
  std::int32_t SECTION_LoadLayers(std::string_view LayerData, const std::vector<TSectionLayerInfo>* SectionLayerInfos);
  void SITEPLAN_Arange(TG_Varnik& ASitePlan, TArangeDirection ADirection);
  void SITEPLAN_BreakOff(TG_Varnik& ASitePlan);
  bool LEGEND_BreakOff(TG_Varnik& Legend);
  // The first legend at any depth linked to an element of that compare name; none without one.
  TG_Varnik* LEGEND_LinkedToName(std::string_view ACompareName) const;
  // The zoom print frame of method "ZoomCrossSection"; none for any other method.
  TG_Varnik* COM_OpenGraphicFile(const TExtMemIniFile& Params);

  // ---- Portal links as requests and the link check (GraphicLinkCheck.cpp) ----
  IFrameDatabase* PORTAL_ClientGetDBFromLayout() const;
  void PORTAL_ClientPrepareRequest(const TGClass_LinkMapItem& LinkMapItem, TGO_LinkJumpItem& JumpItem) const;
  void PORTAL_ClientExecuteRequest(const TStringList& RequestParams);
  void PORTAL_CheckGraphic(TStringList& Protocol);

  // ---- Services for elements (GraphicVariables.cpp) ----
  // The calculated variables in the order texts number them.
  std::vector<std::pair<std::uint32_t, std::string>> CalculatedVariables();
  void CheckLegendCalcDraw();
  bool INFO_NeedLegendReCalc() const;
  bool INFO_NeedPrintReCalc() const;
  bool INFO_HasPageCountMakros() const;
  void ATTRIBUTES_ChangeLTPDescriptor(std::string_view NewDescriptor);
  void EXCEPTION_ClearStack() { ExceptionStack.Clear(); }
  bool EGIS_RefreshMap(TG_Varnik* Map, std::string_view MapADCID, bool UseMapInstance);
  bool EGIS_AssignMap(TG_Varnik* MapOwner, TG_Varnik* MapADC, std::uint8_t MapLinkType);
  // A layout for one map: prepared by the maps (MapFormatLayoutSlot.h), nothing before they
  // register. The report results are the reports' (ReportResults.h): a frame with a report
  // element appended, the element answered.
  void EGIS_PrepareFormatLayout(std::int32_t Width, std::int32_t Height, bool Landscape, std::string_view AName,
                                bool UseCurrentMapView);
  TG_Varnik* REPORT_CalculateResults(TG_Varnik* VOMClass, std::string_view ADataSourceDesc,
                                     const TStringList& AMacroCollection, TStringList& AResultList);
  TG_Varnik* REPORT_CalculateResults(TG_Varnik* VOMClass, std::string_view ADataSourceDesc,
                                     const TStringList& AMacroCollection, TG_Varnik& AResultTable);
  // UseAllLayers is put back on every way out.
  bool G4_RightInfoOK(const TWO_System& World, const TPoint32& AMousePos, TGL_RightInfo& ARightInfo);

  // ---- Layout snippets ----
  void LAYOUTSNIPPETS_InsertLayouts();
  void FullReCalculation(bool ClearFrameQueryParams);
  // Embedded layouts are enabled and at least one snippet is active.
  bool LAYOUTSNIPPETS_HasActiveLayouts() const;
  // Problems never raise: they are collected in the snippet's CurrentMessage.
  void LAYOUTSNIPPETS_InsertLayout(TG_Varnik& ALayout);
  void LAYOUTSNIPPETS_RemoveLayout(TG_Varnik& ALayout);
  void LAYOUTSNIPPETS_RefreshLayouts();
  void LAYOUTSNIPPETS_LayerOptionChanged(const TGClass_Layer& Layer);
  void LAYOUTSNIPPETS_CheckChanges(std::string_view AbsoluteName, bool ReCalculation);
  // The snippet files being merged below this (top) graphic, outermost first.
  std::vector<std::string> FSnippetChain;

  // ---- Quick view ----
  void QView_PrepareClasses();
  void QView_PrepareInternalClasses();
  void QView_RefreshClasses();
  void QView_PrepareGraphic();
  void QView_CreateClasses();
  void QView_PrepareClass(TG_Varnik& Config);
  void QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction);
  void QView_AllParamsToGraphic();
  void QView_GetQVClassHandlerReferences(TG_Varnik& Config, const TGL_OTypes& ElementTypes,
                                         TG_Varnik& QVC_ElementReferences);
  // The names sorted, each once; Config's selector instance is the one named by its item 1.
  void QView_GetQVSelectorNames(TG_Varnik& Config, TStringList& List);
  // With a selection configuration: the selector offered under AName; else none.
  TG_Varnik* QView_GetSelectorInstance(std::string_view AName);
  // Every top-level multi-object frame takes AObjectID as its current selected object.
  void QView_SetSelectedObjectIDsToMFrames(std::string_view AObjectID);
  // The pending repaint area emptied, then every top-level multi-object frame redraws its series.
  void QView_RedrawAllMFrameDataSequences();
  bool AdHocSpecialFunctionDADOGeothermic() const;

  // ---- Thumbnails (GraphicThumbnail.cpp) ----
  // The page fitted into the 240 x 200 box, sheet and elements drawn into a new ThumbBitmap.
  void QView_CreateThumb();
  // ThumbBitmap, made once: from the stored thumbnail when there is one, else computed.
  const TBitmap& QView_ThumbNeeded();
  void QView_CallThumbNeeded() { QView_ThumbNeeded(); }
  // The layout stores its thumbnail (a gpt_mcm picture).
  bool QView_HasStoredThumbNeeded() const;
  // Computes the thumbnail and stores it as a PNG in the quick-view configuration's picture.
  void QView_MakeStoredThumb();
  void QView_ClearThumb();
  // Also the stored thumbnail.
  void QView_ClearThumbFull();
  // Null until made.
  const TBitmap* ThumbBitmap() const { return FThumbBitmap.get(); }

  // ---- Outputs ----
  // The active page as a metafile; XResolution 0 keeps the screen's scale, otherwise the
  // picture is XResolution pixels wide.
  TGraphicMetaFile GetMetaFile(TCreateMetaFileOptions MetaFileOptions, std::int32_t XResolution);
  // The page's printer variant with its extent; FForPrinter is cleared on every way out.
  TGraphicMetaFile RebuildMetaFile(std::int32_t APageOfLayout, bool AForPrinter);
  // Every page appended; answers G4_ActPrnPage after the last. AutoClose ends the document also
  // when a page fails. The active page stays at the last.
  std::int32_t AttachToPDFDocument(TVarnikSynPDFDocument& APdf, std::int32_t AStartPageNumber, bool AutoClose);
  // The file writers restore the active page, also on failure, and replace files in one step.
  void WriteToPDF(const std::string& FileName);
  void WriteToPDFStream(TVarnikStream& APDFStream);
  void WriteToEMF(const std::string& AFileName);
  void WriteToBMP(const std::string& FileName);
  void WriteToJPG(const std::string& FileName);
  void WriteToPNG(const std::string& FileName);
  // Every page as an AutoCAD release 14 DXF file, named as the other file writers name them.
  void WriteToDXF(const std::string& FileName);
  std::int32_t GetMaxExtend() const;
  // The picture size whose larger side is MaxExtend, and its pixels per metre of paper; a
  // MaxExtend below 1 raises 21681.
  void GetMaxExtendSize(std::int32_t MaxExtend, std::int32_t& W, std::int32_t& H, std::int32_t& DPM) const;
  // VisRect of page PageNumber (a bad number: page 1) centred in a white W x H bitmap; the
  // requested page stays active.
  TBitmap CreateBitmap(const TRect32& VisRect, std::int32_t W, std::int32_t H, std::int32_t PixFormat,
                       std::int32_t PageNumber, bool DrawNoData, TGL_DestType Destination);
  TBitmap CreateBitmap(std::int32_t MaxResolution);
  // The recording half of CreateBitmap: the W x H list that PlayBitmap turns into the bitmap.
  TGraphicMetaFile RecordBitmapPage(const TRect32& VisRect, std::int32_t W, std::int32_t H, std::int32_t PageNumber,
                                    bool DrawNoData, TGL_DestType Destination);
  void GetJPGStream(std::int32_t PageNumber, std::int32_t MaxResolution, TVarnikStream& S, TGL_DestType Destination,
                    std::int32_t& W, std::int32_t& H);
  void GetPNGStream(std::int32_t PageNumber, std::int32_t MaxResolution, TVarnikStream& S, TGL_DestType Destination,
                    std::int32_t& W, std::int32_t& H);
  // One image request: the picture's bytes in the caller's answer, with a copy written to
  // OutFileName when one is named (only inside "ImageCopyFolders"; else code 8 and the error).
  void GetImageData(const std::string& OutFileName, std::int32_t ImageType, std::int32_t MaxResolution,
                    std::int32_t Compression, std::int32_t PageNumber, TImageDataAnswer& Answer);
  // GetImageData's first half: what EncodeImageRecording needs, taken from the graphic.
  TImageRecording RecordImageData(std::int32_t ImageType, std::int32_t MaxResolution, std::int32_t Compression,
                                  std::int32_t PageNumber);
  TWO_System InitStretchDraw(const TRect32& DestRect, bool Fit) const;
  void StretchDraw(TDeviceContext& DrawDC, const TGL_DrawOptions& DrawOpt, const TRect32& DestRect, bool Fit);
  // Without options the first calculation.
  void PrepareDrawVarnikClass(const TVarnikDrawOptions* ExtendedPrepareOptions) override;
  // Draws only with TGL_ExtendedDrawOptions onto a device context; anything else answers false.
  bool DrawVarnikClass(IVarnikDrawTarget& DrawDC, std::int32_t PixelsPerInch, const TRect32& DestinationRectangle,
                       const TRect32& ClipRectangle, const TVarnikDrawOptions* ExtendedDrawOptions) override;

  // ---- Frames ----
  // The first top-level single-object frame and the first top-level multi-object frame take
  // the query result.
  void SetQueryResultToLayout(TG_Varnik& GQResult);
  // Every frame at any depth is unbound, then the first top-level frames take VOMClass; the
  // pages are recounted and IsBadGraph put back also when a frame fails.
  void SetObjectToFirstFrame(TG_Varnik* VOMClass);
  // The AGS lines of the report elements among the children of the top-level groups, in order,
  // appended to List (after an empty line when List has lines) when there are more than four.
  void ExportAGS(std::vector<std::string>& List);

  // ---- Data exports (GraphicDataExports.cpp) ----
  // The page's lines and polylines as an ungenerate file (2D, world coordinates with UsePrj);
  // World3D: the master section's 3D objects as coordinate and attribute files beside
  // FileName, with the protocol saved as ".LOG", their errors noted in it; AttributeInfoOnly:
  // only the counts as text, nothing written. Answers that text, else empty.
  std::string Ungenerate(const TGL_DrawOptions& DrawOpt, TPTO_Protokoll& Protokoll, bool World3D,
                         bool AttributeInfoOnly, const std::string& FileName);
  // The report elements of the top-level object frames into a workbook (MasterExcel's, else a
  // new one saved to FileName); the next line.
  std::int32_t ExportExcel(TExcelTarget ExcelTarget, TExcelAdapter* MasterExcel, std::int32_t LineIndex,
                           const std::string& FileName, bool ShowExcel);
  // The result's objects from StartIndex over the top-level frames, each tested by the layout
  // overview's condition; the pages are recounted also on failure. Answers the description of a
  // layout with a multi-object frame, else "+" and the shown name of each object assigned.
  std::string AssignVOMObjects(TG_Varnik* VOMNode, const IFrameQueryResult& VOMObjects, std::int32_t StartIndex,
                               bool AllowAssignStartObjectOnly);

  // ---- Document services ----
  // An independent copy the caller owns: a session ID of its own, nothing selected.
  std::unique_ptr<TGClass_Graphic> GetCopyOfGraphic(bool AsLayout, bool LayoutListLost);
  // Embeds the list's pictures the graphic's pictures name (gpt_Layoutlist sources).
  void BeforeLayoutListLost(TG_Varnik* LayoutList);
  bool GetIsInLayoutList() const { return LayoutList() != nullptr; }
  std::string GetGraphSourceFileName() const;
  std::string GetGraphSourceFolder() const;
  bool HasLayoutInLayoutList(std::string_view AName) const;
  void CALC_SelectorContentTextElements();
  bool HasGraphicState(TGraphicState State) const { return GraphicStates.Contains(State); }
  bool NotHasGraphicState(TGraphicState State) const { return !HasGraphicState(State); }
  void ADCDataChanged(TG_Varnik* DataBase);
  bool HasJoinedLoc(std::string_view APrjID, std::int16_t ALocID) const;
  void UpdateJoinedObjectFromVOM(TG_Varnik& VOMObject);
  bool DisableMFrameObjektListWork() const;
  using TG_Varnik::ChangeInternalDocumentLinks;
  void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& ChangeInfo);
  // The text before the first tab names the borehole version, the text after it the well version.
  void SetCOM_VersionName(std::string_view Value);
  // The version name set, else that of the layer column in the first single-object frame.
  std::string GetBoreholeVersionName() const;
  std::string GetWellVersionName() const;
  void TreeViewUI_CreateChildNodes() override;
  TG_Varnik* TreeViewUI_DefaultClass() override;
  using TG_Varnik::GetHelpClassID;
  std::int32_t GetHelpClassID(const TG_Varnik* ReferenzType) const;
  // ObjCount of every layer: its elements at any depth, in 32 bits.
  void CountLayerElements();
  TG_Varnik* GetLastUnselectedObject() const;
  TG_Varnik* GetFirstUnselectedObject() const;
  // The union of the extents of the selected elements of these types (an empty set: any type).
  void GetExtRForSelectedTypes(const TGL_OTypes& ElTypes, TRect32& AInvRect) const;
  void GetExtRForLayerElements(std::int32_t ALayer, TRect32& AInvRect) const;
  std::int32_t G4_CountSelectedGroupsByType(TGL_OType WhatType) const;
  // Top-level elements on the layer, and group children there that may be deleted in a group;
  // whether anything was deleted. LayerID -1: the selection, with an undo step (cut or delete).
  bool DeleteGraphicElements(std::int32_t LayerID, bool FromCut = false);
  // Copies of the selection beside it, selected in place of their sources.
  void Clone(const TWO_System& World, TRect32& InvRect);
  void FixSelectedObjects(bool DoBackStreaming);
  void UnFixSelectedObjects(bool DoBackStreaming);
  // Locks (or unlocks) the children of groups against selection on their own.
  void EnableDisableGroupElements(bool EnableIt);
  bool AssignPropsFromPalette();
  // Moves the selected single-object frames vertically so that their ground elevations line up
  // with the left-most one's at its scale; true when any moved.
  bool DoArangeNN();
  void CreateOutPutCollection(const TGL_DrawOptions& DrawOpt, std::vector<TG_Varnik*>& OutPutCollection);
  void FindElementsByName(std::string_view AName, std::vector<TG_Varnik*>& Collection);
  void CalcAllWorldCoord();
  void UI_LanguageChanged();

  // ---- Portal (PortalLayout.cpp, PortalPages.cpp, PortalBinding.cpp; see PortalOutput.h) ----
  // The request's layout loaded (ALoadLayout), its link-map settings taken and its data bound.
  void PORTAL_PrepareLayout(const TPortalRequest& ARequest, bool ALoadLayout, bool AClientRequest);
  // PORTAL_ProduceImage's first half: what EncodePortalImage needs, taken from the graphic.
  TPortalImageRecording PORTAL_RecordImage(const TPortalRequest& ARequest);
  // The first element named ElementName gives its text; AResultText is untouched without one.
  bool PORTAL_ProduceText(const TPortalRequest& ARequest, std::string& AResultText);
  // The report of a new graphic prepared from the request as separated text (UTF-8 with its
  // mark, lines ended by CR LF); 1094 until the reports register, 4614 without data.
  TVarValue PORTAL_ProduceData(const TPortalRequest& ARequest, bool SaveAsFile);
  // PORTAL_GetPortalPage's first half: the HTML and the picture still to be written. The page's
  // HTML comes from the requesting server's builder.
  TPortalPageRecording PORTAL_RecordPortalPage(TGClass_LinkMapItems* StaticPages, const IPortalPageBuilder& ABuilder);
  std::string PORTAL_GetPortalPage(TGClass_LinkMapItems* StaticPages, const IPortalPageBuilder& ABuilder);
  std::string PORTAL_GetPortalPageClassic(TGClass_LinkMapItems* StaticPages);
  // From the refresh tag to "</BODY>", every line ended by CR LF.
  std::string PORTAL_GetPortalPageBody(std::int32_t W, std::int32_t H, TGClass_LinkMapItems* StaticPages);
  std::string PORTAL_RenderDivs(std::int32_t W, std::int32_t H);
  // The active page's link map for W x H device units; empty for a graphic without portal functions.
  void PORTAL_GetLinkMap(std::int32_t W, std::int32_t H);
  void PORTAL_GetLinkMapFullPage();
  // The first rectangle of the link map holding the device point (in paper units, rounded).
  TGClass_LinkMapItem* PORTAL_FindLinkItem(const TWO_System& World, const TPoint32& AMousePos);
  // Every rectangle of the link map with the context's pen and brush.
  void PORTAL_DrawLinkRectangles(TDeviceContext& DrawDC, const TWO_System& World) const;
  void PORTAL_SetLinkMapParams();
  void PORTAL_GetPageSizeForPortalResolution(std::int32_t& PortalW, std::int32_t& PortalH) const;
  // The web settings; a stored Resolution of 0 or less counts as 800.
  TGraphicWebSettings PORTAL_WebSettings() const;
  // Binds the request's data; true when a multi-object frame took part.
  bool PORTAL_DataToLayout(TGO_PortalData& PortalData);
  void PORTAL_GetMFrameObjectIDs(TStringList& ObjectIDs);
  void PORTAL_GetFrameQueryNames(TStringList& QueryNames);
  void DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName, TStringList& List);
  bool PORTAL_ObjectIsSelectedVOMObject(std::string_view RequestParams);

  // ---- IVarnikGraphic ----
  bool PortalEnabled() const override;
  bool InFirstCalculation() const override;
  std::uint64_t PassNumber() const override { return FPassNumber; }
  std::string BoreholeVersionName() const override { return FCOM_SVVersionName; }
  std::string WellVersionName() const override { return FCOM_ASBVersionName; }
  void MarkChanged() override { IsBadGraph = true; }
  void PostRefreshNotification() override;
  void AddCalculatedVariables(TLTO_CalculatedLocTypeVars& AList) override;
  std::string UnitSystemName() const override;
  void AddErrorLines(const TStringList& ALines) override;
  TG_Varnik* LayoutList() const override;
  TG_Varnik* GetFirstFrameObject() const override;
  void DATA_ClearObjects() override;
  std::string LAYER_GetName(std::int32_t LayerNumber) const override;
  std::int32_t LAYER_NumberByName(std::string_view AName) const override;
  std::int32_t LAYER_Active() const override;
  bool LAYER_Visible(std::int32_t LayerNumber) const override;
  bool LAYER_IsSectionLayer(std::int32_t LayerNumber) const override;
  bool LAYER_IsSitePlanLayer(std::int32_t LayerNumber) const override;
  bool LAYER_IsEmbeddedLayoutLayer(std::int32_t LayerNumber) const override;
  bool LAYER_IsPlain(std::int32_t LayerNumber) const override;
  bool LAYER_IsEditable(std::int32_t LayerNumber) const override;
  bool LAYER_AllEnabled() const override;
  void LAYER_Delete(std::int32_t ALayerNumber) override;
  std::int32_t LAYER_SetOrAdd(std::int32_t LayerNumber, std::string_view AName, std::int32_t AOption) override;
  TGClass_GraphicPage* GetPreparedGraphicPage() override;
  bool LAYER_IsVisibleForDestination(std::int32_t LayerNumber, TGL_DestType ADestination) const override;
  void FindSectionSceneName(std::int32_t ALayer, std::int32_t ASceneID, std::string& AName) const override;
  void ClearUpdateRectangle() override;
  void AddToUpdateRectangle(const TRect32& ARect) override;
  void AddToOldUpdateRectangle(const TRect32& ARect) override;
  void SetGraphicObjectsSortIDsByOrder() override;
  void OBJECTS_DeleteByLayer(std::int32_t ALayerNumber) override;
  bool OBJECTS_ArangeElementsForward(std::int32_t ALayerNumber) override;
  TG_Varnik* OBJECTS_AddRectangle(TGClass_GraphicObjects& ElementList, std::int32_t AXPos, std::int32_t AYPos,
                                  std::int32_t AXWide, std::int32_t AYWide, std::uint8_t ALayer,
                                  const TG_Varnik* ASignOutLine) override;
  TG_Varnik* OBJECTS_AddLine(TGClass_GraphicObjects& ElementList, std::int32_t AXPos, std::int32_t AYPos,
                             std::int32_t AXWide, std::int32_t AYWide, std::uint8_t ALayer,
                             const TG_Varnik* ALine) override;
  TG_Varnik* OBJECTS_AddText(TGClass_GraphicObjects& ElementList, std::int32_t AXPos, std::int32_t AYPos,
                             std::uint8_t ALayer, std::string_view AText, std::int32_t AAlign, const TG_Varnik* AFont,
                             TDeviceContext* CalcDC) override;
  TG_Varnik* OBJECTS_AddTextClipped(TGClass_GraphicObjects& ElementList, std::uint8_t ALayer, std::string_view AText,
                                    const TG_Varnik* AFont, std::int32_t AXPos, std::int32_t AYPos,
                                    std::int32_t AWidth) override;
  TG_Varnik* OBJECTS_AddSymbol(TGClass_GraphicObjects& ElementList, std::int32_t AXPos, std::int32_t AYPos,
                               std::int32_t AXWide, std::int32_t AYWide, std::uint8_t ALayer,
                               const TG_Varnik* AGraphicSymbol) override;
  TG_Varnik* OBJECTS_AddImage(TGClass_GraphicObjects& ElementList, std::uint8_t ALayer, std::int32_t AXPos,
                              std::int32_t AYPos, std::int32_t AXWidth, std::int32_t AYHeight,
                              TVarnikStream& AStream) override;
  void OBJECTS_LoadUngenerateLin(TGClass_GraphicObjects& ElementList, const std::string& FName,
                                 std::uint8_t PolyLayer, TGL_ELM_UngResult& UngResult) override;
  void CALC_PrepareFirstFrameSpecialFunction() override;
  void CALC_AreaClassification(std::string& AResult, const TG_Varnik& ARecord) override;
  // The charts of the first single-object frame calculate their data-sequence series for the
  // object; true when one did.
  bool DataSeq_CalculateSeries(std::string_view ADatabaseName, TG_Varnik& AVarnikObject);
  // The first calculation of a loaded graphic.
  void CALC_Initialization() override;
  bool SECTION_FitPage() override;
  bool SECTION_SubSectionsHaveBoreholes() const override;
  TG_Varnik* SECTION_ByLayer(std::int32_t LayerID) const override;
  bool SITEPLAN_FitPage() override;
  bool SITEPLAN_SubSitePlansHaveObjects() const override;
  void SITEPLAN_GetNames(TStringList& AList) const override;
  TG_Varnik* SITEPLAN_ByName(std::string_view AName) const override;
  void SITEPLAN_ScaleToQuickView(TG_Varnik& ASitePlan) override;
  void EMDLAYOUTS_RemoveEmbeddedLayout(TG_Varnik& AEmbeddedLayout) override;
  void LAYOUTSNIPPETS_RemoveLayouts() override;
  TGClass_DocumentsOfObjects* GetADCObjectsCache() const override { return FADCObjectsCache.get(); }
  TG_Varnik* LEGEND_LinkedTo(const TG_Varnik& AElement) const override;
  TG_Varnik* QView_GetSelectorObject(std::string_view ASelectorName) override;
  std::string QView_ExpandSelectorContent(std::string_view Source, bool IsRTF, bool& Changed) override;
  TG_Varnik* QView_GetQVClassHandler(TG_Varnik& Config) override;
  // The interface's ini form, read once into the typed request.
  void PORTAL_PrepareLayout(std::string_view ARequestParams, bool ALoadLayout, bool AClientRequest) override;
  TVarValue PORTAL_ProduceImage(std::string_view RequestParams) override;
  void PORTAL_LayoutQueryTree(std::string_view ALayoutName, TGClass_VarnikTree& ATree) override;
  void PORTAL_LayoutQVSettingsList(std::string_view ALayoutName, TStringList& AList) override;

  // ---- IVarnikObjectTypeDefinitionsCache, over item 16 ----
  void RemoveUselessObjectTypeDefinitions() override;
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TGClass_ObjectTypeDefinitions& ASource,
                                                                   std::uint8_t ACacheOptions,
                                                                   std::string& AGUID) override;
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(std::string_view AGUID) override;

  // ---- Undo steps (GraphicBackSteps.cpp) ----
  void InitialisizeBackSteps();
  // Without steps nothing; else one step of the current state with an empty name, ActStep 1.
  void ResetBackStream();
  void PrepareBackFunction();
  // Never raises: a graphic that cannot be written gets no step and the list stays as it was.
  void StoreToBackStream(std::string_view ATPref, std::uint16_t AText, bool DisableGauge = false);
  void FreezeBackStream();
  std::int32_t GetActBackStep() const;
  std::int32_t GetBackStepCount() const;
  std::int64_t GetBackStepMemory() const;
  bool AllowBack() const;
  bool AllowRecall() const;
  bool BackStepInProps() const;
  std::string GetBackStepMenuName() const;

  // ---- Section tool (GraphicSectionTool.cpp) ----
  void ResetSectionTool();
  bool GetSectionToolStarted() const;
  void SetSectionToolStarted(bool Value);
  // Each top-level group's log columns are asked in order until one of that group takes the click.
  void FindSectionToolLayer(const TPoint32& WorldMousePos, bool ShiftPress);
  void ShowSelectedSectionToolLayers(TDeviceContext& DC, const TWO_System& World);
  // The area of the picked layers as a fixed, selected polyline; nothing below two items.
  TG_Varnik* UI_AddSectionToolPoly(const TGClass_SignOutLine& ASignOutLine);

  // ---- Mouse editing (GraphicMouseEditing.cpp); the view hands over UIScreenWorld, UIScreenDC
  // and the message target first. Device points in, ghosts and marks only into UIScreenDC ----
  void UI_LButtonDown(TGL_OType GLObjType, const TPoint32& AMousePos, bool ShiftPress, bool CtrlPress,
                      bool AltPress);
  void UI_LButtonMouseMove(TGL_OType GLObjType, const TPoint32& AMousePos, bool ShiftPress, bool CtrlPress,
                           bool AltPress);
  void UI_LButtonUp(TGL_OType GLObjType, const TPoint32& AMousePos, bool ShiftPress, bool CtrlPress, bool AltPress,
                    TRegion& InvRgn);
  // True when it changed the graphic.
  bool UI_LButtonDblClk(const TPoint32& AMousePos, TGL_OType GLObjType, TRect32& InvRect);
  void UI_DrawScrollFakse(TGL_OType GLObjType, const TPoint32& MousePos, bool ShiftPress);
  void UI_EraseScrollFakse(TGL_OType GLObjType, const TPoint32& MousePos);
  // SnapPos moves to the nearest snap point of any element but NotThisElement; on equal
  // distance the later element wins.
  void G4_FindASnap(const TG_Varnik* NotThisElement, TPoint32& SnapPos);
  TG_Varnik* DragOver(const TWO_System& World, const TPoint32& MPos, const TGL_OTypes& WantedTypes, bool& Accept);
  void DeleteActKnoten(TRect32& InvRect);
  void ShowPolyPoints(TDeviceContext& DC, const TWO_System& World, bool DrawPoints);
  void G4_RemoveInsertedElement();
  // The displacement every selected element (any depth) accepts.
  void CheckByXByY(std::uint8_t ActCorner, bool DrawNewPoly, bool ShiftPressed, std::int32_t World2,
                   std::int32_t& ByX, std::int32_t& ByY);
  void IntMoveSelectedObjects(TDeviceContext* IC, std::int32_t ByX, std::int32_t ByY);
  // Both update rectangles in device pixels, widened by the invalidate margin.
  void CalcInvRgn(const TWO_System& ScreenWorld, TRegion& InvRgn) const;
  void PrepareMouseWorldParams(const TWO_System& World, const TPoint32& MousePos, std::int32_t& World2,
                               std::int32_t& HitSize, TPoint32& WorldPos);

  // ---- Keyboard moves, typed coordinates, guides, layers and groups (GraphicGrouping.cpp) ----
  // False, and no undo step, when the selection accepts no displacement.
  bool UI_KeyboardMoveSelectedObjects(std::int32_t X, std::int32_t Y, TRegion& InvRgn);
  // The requested coordinates of the page's ObjPosPoint as the element accepts them.
  void CorrectPosChanging(TG_Varnik* TheObj);
  bool ChangeObjKoord(const TWO_System& World, TG_Varnik* TheObj, const TGL_ObjPKoord& NewPosition, TRegion& InvRgn);
  bool UI_CheckShowPositionAligns();
  bool UI_HasDrawPositionAligns() const;
  // Drawn in NOT-XOR: a second drawing removes the guides.
  void UI_DrawPositionAligns();
  void UI_UnDrawPositionAligns();
  struct TGL_PositionAlignEdges {
    TRect32 Edges{};
    bool EdgeLeft = false, EdgeTop = false, EdgeRight = false, EdgeBottom = false;
  };
  TGL_PositionAlignEdges PositionAlignEdges;
  // Every top-level element to the layer chosen in the layer list.
  void SetNewLayerForSelectedObjects();
  bool CanCreateGroup() const;
  bool CanDestroyGroup() const;
  bool CanJoinGroups() const;
  void CreateGroup(TRect32& AInvRect);
  void DestroyGroup(TRect32& AInvRect);
  void JoinGroups(TRect32& AInvRect);
  // A multi-object frame to a single-object one and back; any other element is left alone.
  void ChangeFrame(TG_Varnik* SourceFrame, TRect32& AInvRect);
  // The elements (VarnikObj) and the page as a metafile (MetaObj) onto the clipboard, every
  // element with CopyAll, else the selected ones. A part that fails is left off.
  void IntCopyToClipboard(bool VarnikObj, bool MetaObj, bool CopyAll);
  // Copied elements, else a metafile as a new picture; what cannot be read inserts nothing.
  bool UI_PasteFromClipboard();

  // ---- Run-time members (not stored) ----
  std::string FCOM_SVVersionName;
  std::string FCOM_ASBVersionName;
  std::function<void(std::int32_t APage)> FInternalPrintEvent_OnPageRendered;
  std::unique_ptr<TGClass_DocumentsOfObjects> FADCObjectsCache;
  bool FForPrinter = false;
  TGraphicStates GraphicStates;
  TRect32 G4_UpdRectOld{};
  TRect32 G4_UpdRectNew{};
  TG_Varnik* G4_SelectedElement = nullptr;  // not owned
  TG_Varnik* G4_SingleSelectedGroup = nullptr;  // not owned
  std::int32_t G4_CountSelected = 0;
  bool G4_PolyStarted = false;
  bool G4_LastPolyPointOK = false;
  bool G4_MouseLButtonOK = false;
  bool G4_FirstMouseMove = true;
  TPoint32 G4_OriMousePosLeftClick{};
  TPoint32 G4_OldMousePos{};
  std::uint8_t G4_ActCorner = 0;
  std::int32_t G4_OldByX = 0;
  std::int32_t G4_OldByY = 0;
  std::int32_t G4_ActPrnPage = 1;
  std::unique_ptr<TGClass_LinkMapItems> LinkMapItems;
  std::string CurrentElementName;
  std::int64_t TheSize = 0;  // bytes of the stream last read or written
  bool IsBadGraph = false;     // changed since last saved or loaded
  bool IsNewGraph = true;      // never saved or loaded
  bool IsChangedGraph = false;
  bool IsBadQVCGraph = false;  // quick-view configuration changed
  std::uint16_t SessionID = 0;
  TG_Varnik* QVLayoutList = nullptr;  // not owned
  std::int32_t PrintFrameResolution = 1000;
  TStringList ExceptionStack;  // notes for the user produced while loading
  IGraphicMessageTarget* MsgWinHandle = nullptr;  // not owned
  TG_Varnik* ParentEmbeddedLayout = nullptr;      // not owned
  TWO_System UIScreenWorld = TWO_System::CreatePage(0, 0);
  TDeviceContext* UIScreenDC = nullptr;  // not owned
  std::unique_ptr<TGLO_BackSteps> BackSteps;  // none until InitialisizeBackSteps
  std::unique_ptr<TGO_SectionTool> SectionTool;  // made with the graphic

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  // The page shows page 1 of 1; the quick-layout bit is cleared.
  void AfterInitProperties() override;

 private:
  void ResetRuntime();
  void SaveWithoutEmbeddedLayouts(TVarnikStream& S);
  void ReadTree(TVarnikStream& S, std::int64_t AStart, std::uint8_t AMinorVersion);
  // AKept: the bytes from the layout cache, else read from the file.
  void LoadFromFileBytes(const std::string& AFileName, IGraphicMessageTarget* AMsgWinHandle, bool AKept);
  TGClass_Layers* LayerList() const;
  bool LayerAnswers(bool (TGClass_Layers::*AQuestion)(std::int32_t) const, std::int32_t LayerNumber) const;
  void OBJECTS_ArangeSelected(TRect32& AInvRect, bool AToFront);
  void OBJECTS_ArangeLayer(TRect32& AInvRect, std::int32_t ALayerNumber, bool AToFront);
  // The ghost for APoint, its offset corrected and kept as the one to erase.
  void DrawGhost(TGL_OType GLObjType, const TPoint32& APoint, bool ShiftPress);
  // The steps of a button down; AMouse in world units. The added polyline point, false when
  // refused; AMouse becomes the point taken.
  bool G4_AddPolyPoint(TPoint32& AMouse, bool ShiftPress, std::int32_t World2);
  void G4_InsertByTool(TGL_OType GLObjType, TPoint32 AMouse, std::int32_t World2);
  void G4_EditPolyNode(TPoint32 AMouse, bool ShiftPress, bool CtrlPress);
  // With one element selected, the corner whose handle is hit becomes the dragged one.
  bool G4_GrabHandle(const TPoint32& AMouse, std::int32_t HitSize);
  void G4_ClickSelect(const TPoint32& AMouse, std::int32_t HitSize, bool ShiftPress, bool CtrlPress);
  void G4_PenToolClick(const TPoint32& AMouse, std::int32_t HitSize);
  // The steps of a button up: the offset from the drag's start as the selection accepts it
  // (whether it is not zero), then the release by tool.
  bool G4_CorrectedOffset(const TPoint32& AMouse, bool ShiftPress, std::int32_t World2, std::int32_t& ByX,
                          std::int32_t& ByY);
  void G4_ReleaseInsert(TPoint32 AMouse, bool ShiftPress, bool CtrlPress, std::int32_t World2, TRegion& InvRgn);
  void G4_ReleaseSelection(TPoint32 AMouse, bool ShiftPress, bool CtrlPress, std::int32_t World2, TRegion& InvRgn);
  void G4_ReleaseNodeDrag(TPoint32 AMouse, TRegion& InvRgn);
  void SelectByRubberBand(TPoint32 AEnd);

  std::string FClassFileName;
  std::uint64_t FPassNumber = 0;
  std::uint8_t FLoadedStreamVersion = 0;
  std::unique_ptr<TGClass_MultiSelectedObjects> FMultiSelected;
  std::unique_ptr<TBitmap> FThumbBitmap;  // 24 bits
};

void ProvideGraphicClass();

}  // namespace varnik
