// Class 110, the abstract base of every drawing element: its run-time fields, its published
// properties and every virtual operation in the order of declaration, with the base's answer.
// An element holds no reference but its parent: the graphic, the group and the object frame are
// its nearest ancestors implementing their interfaces, and without one it answers neutrally
// (none, empty, 0, false, page 1, a page of 2100 by 2970), so it also works while loaded or copied.
//
// The bodies are split by topic: ElementBase.cpp (accessors, delegation, life cycle, property
// changes, libraries), ElementGeometry.cpp and ElementSelection.cpp (placement, selection,
// layers), ElementCalculation.cpp (calculation and paging), ElementDrawing.cpp (drawing and
// output).
#pragma once

#include <array>
#include <cstdint>
#include <exception>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/FieldListOptions.h"
#include "core/util/Geometry.h"
#include "graphics/GraphicTypes.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/Region.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicSelectorTexts.h"
#include "graphics/elements/ElementInterfaces.h"
#include "graphics/elements/ElementRecords.h"

namespace varnik {

class IElementScaleParams;
class IFrameDatabase;
class IGroupMeasurementList;
class IVarnikGraphic;
class TADC_EGISMapInfo;
class TADCGraphicADCs;
class TFlexPages;
class TGO_SectionTool;
class TGClass_DocumentItem;
class TGClass_DocumentsOfObjects;
class TGClass_Font;
class TGClass_GraphicAttributes;
class TGClass_GraphicBasic;
class TGClass_GraphicElementAttributes;
class TGClass_GraphicObjectLink;
class TGClass_GraphicPage;
class TGClass_GraphicSymbol;
class TGClass_GrfExpGroup;
class TGClass_Line;
class TGClass_LinkMapItems;
class TGClass_ProjectParams;
class TGClass_SignOutLine;
class TLTO_CalculatedLocTypeVars;
class TStringList;
class TSVO_DataSeqPics;
class TVarnikCBDropDown;
class TWO_System;
struct TLoadedSingleQueryResult;

// The selection colour after InitRuntime: silver.
constexpr TColorRef kDefaultSelectionColor = 0x00C0C0C0;
// The error marking of an element whose calculation failed: blue.
constexpr TColorRef kErrorMarkingColor = 0x00FF0000;

class TGClass_GraphicElementar;
class TGClass_GraphicSign;

// An element's area on a device as DrawSignOutlineToDevice draws it, with the fill sign, its
// colours and the outline's pen read once: a caller drawing the same element over and over with
// unchanged records (a chart's bars, the points moved between them) prepares it once. Without
// a fill sign or its colours nothing is drawn.
class TElementAreaDrawing {
 public:
  TElementAreaDrawing(TGClass_GraphicElementar& AElement, const TWO_System& World, TGL_DestType OutDest,
                      TGL_DrawFillOptions Options);
  // Every pen, brush, mode and clip changed is back afterwards, also when the drawing fails.
  void Draw(TDeviceContext& DrawDC) const;

  // What the branches read.
  TGClass_GraphicElementar& Element;
  const TWO_System& World;
  TGL_DestType OutDest;
  TGL_DrawFillOptions Options;
  const TGClass_GraphicSign* Sign = nullptr;
  bool Fill = false;
  bool Outline = false;
  bool Vector = false;
  bool Transparent = false;
  TColorRef BackColor = 0;
  TColorRef SignColor = 0;
  std::int32_t BrushStyle = 0;
  TPen OutlinePen;
};

class TGClass_GraphicElementar : public TG_Varnik, public IVarnikGraphicElementar, public IVarnikLegendItemProducer {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { BasicIdent = 1, GraphicPropertiesIdent = 2 };

  // ---- Surroundings: the nearest ancestor (never the element) implementing each ----
  bool GetGraphicInterface(IVarnikGraphic*& Intf) const;
  bool GetGraphicGroupInterface(IVarnikGraphicGroup*& Intf) const;
  bool GetObjectFrameInterface(IVarnikObjectFrame*& Intf) const;

  // ---- The position record's items; 0, false or empty and no write without a record ----
  std::uint16_t Ident() const;
  bool Selected() const;
  std::uint8_t Layer() const;
  void SetLayer(std::uint8_t Value);
  std::uint16_t Style() const;
  void SetStyle(std::uint16_t Value);
  // Style bits set and cleared (ElementSelection.cpp).
  void AddStyle(std::uint16_t AStyle);
  void RemoveStyle(std::uint16_t AStyle);
  std::int32_t XPos() const;
  void SetXPos(std::int32_t Value);
  std::int32_t YPos() const;
  void SetYPos(std::int32_t Value);
  std::int32_t XWide() const;
  void SetXWide(std::int32_t Value);
  std::int32_t YWide() const;
  void SetYWide(std::int32_t Value);
  std::int32_t MinXWide() const;
  void SetMinXWide(std::int32_t Value);
  std::int32_t MinYWide() const;
  void SetMinYWide(std::int32_t Value);
  double RXPos() const;
  void SetRXPos(double Value);
  double RYPos() const;
  void SetRYPos(double Value);
  double RXWide() const;
  void SetRXWide(double Value);
  double RYWide() const;
  void SetRYWide(double Value);
  std::int32_t BasePX() const;
  void SetBasePX(std::int32_t Value);
  std::int32_t BasePY() const;
  void SetBasePY(std::int32_t Value);
  std::string ElementName() const;
  void SetElementName(std::string_view Value);
  std::uint8_t Anchors() const;
  bool AnchorDynamic() const;
  std::uint8_t CoordinateOrigin() const;

  // ---- Published properties without a virtual accessor ----
  // XPos, YPos, XWide, YWide in left, top, right, bottom: right and bottom hold width and height.
  TRect32 GetElementRectangle() const;
  TDisplayListPtr ScreenBuffer() const { return FScreenBuffer; }
  void SetScreenBuffer(TDisplayListPtr Value) { FScreenBuffer = std::move(Value); }
  // Fixed elements show their selection in other colours (ElementSelection.cpp).
  TColorRef GetSelectionColor() const;
  void SetSelectionColor(TColorRef Value) { FSelectionColor = Value; }
  // Item 1 of the frame's database; empty without one.
  std::string GetDATA_DatabaseName();

  // ---- Accessors and delegation to the enclosing object frame ----
  virtual std::uint8_t GetCalculationLevel() const;
  virtual TGClass_GraphicBasic* GetBasic() const;
  virtual bool GetFixedVertical() const;
  virtual void SetFixedVertical(bool Value);
  virtual bool GetFixedHorizontal() const;
  virtual void SetFixedHorizontal(bool Value);
  virtual TGClass_GraphicElementAttributes* GetAttributes() const;
  virtual void SetElementRectangle(const TRect32& Value);
  virtual std::string GetLink_LinkToName() const;
  virtual TGClass_SignOutLine* GetSignOutLine() const;
  virtual TGClass_Line* GetOutLine() const;
  virtual TGClass_Font* GetFont() const;
  virtual TGClass_GraphicSymbol* GetSymbol() const;
  virtual TGClass_GraphicObjectLink* GetGraphicObjectLink() const;
  virtual TG_Varnik* GetConditionLinks() const;
  virtual TG_Varnik* GetEGISMapLayout() const;
  // The measurement list of the frame, and the same list as its object.
  virtual IGroupMeasurementList* GetDATA_MeasurementList();
  TG_Varnik* GetDATA_MesData();
  virtual std::string GetDATA_ProjectID();
  virtual TG_Varnik* GetDATA_Database();
  virtual IFrameDatabase* GetDATA_FrameDatabase();
  virtual TG_Varnik* GetDATA_FirstObject();
  virtual std::string GetDATA_ObjectINVID();
  virtual std::int32_t GetDATA_ObjectCount();
  virtual std::string GetDATA_SelectedObjectINVID();
  virtual void DATA_GetObjectIdentifiers(std::int32_t ObjectIndex, TGQResultObjectType& ObjectType,
                                         std::string& ObjectID, std::string& MesPointINVID);
  virtual void DATA_GetObjectIDList(TStringList& List);
  const TVarnikClass* GetPositionFrameClass() const override;
  virtual void GetProblemInfo(TGL_ProblemInfo& ProblemInfo);

  // ---- Refresh, selection and contour ----
  virtual TRect32 CalculateScreenRefreshRectangle();
  virtual TG_Varnik* GraphicProperties() const;
  virtual void ClearScreenBuffer();
  virtual bool BeforeUserDelete();
  virtual bool Link_IsLinkedTo(std::string_view ALinkToName);
  virtual void PropertyChangeRedraw(TG_Varnik* Sender);
  virtual void PropertyChangeCalcDraw(TDeviceContext* CalcDC, TG_Varnik* Sender);
  virtual void PropertyChangeRange(TDeviceContext* CalcDC);
  virtual void PropertyChangeScale(TDeviceContext* CalcDC);
  virtual void LoadSgnSymTabs(std::string_view ChangeVARNDEF);
  virtual bool LanguageChangedNeedsDATARefresh();
  virtual bool CheckSelectableOnPoint(const TPoint32& MousePos, std::int32_t SelWide);
  // AHolder (may be null) receives the selected elements counted.
  virtual std::int32_t CountSelected(std::int32_t ActLayer, bool UseAllLayer, TGClass_GraphicObjects::TCollector* AHolder);
  // The handles with the pen and brush selected; corners on the position point or an anchor
  // point (X -1: none) are left to those marks.
  virtual void SelectionOutline(TDeviceContext* DrawDC, const TWO_System& World, std::int32_t SelRWide,
                                const TPoint32& PositionPoint, const std::array<TPoint32, 4>& AnchorPoints);
  virtual void DrawSelection(TDeviceContext* DrawDC, const TWO_System& World, std::int32_t ActLayer, bool UseAllLayer);
  virtual void SetSelection(TDeviceContext* DrawDC, const TWO_System& World, std::int32_t ActLayer, bool UseAllLayer,
                            bool SetIt);
  virtual void SetSelectionFlag(bool SetIt);
  virtual TRegion GetObjectContureRegion(TGL_DestType OutDest, const TWO_System& World, std::int32_t& ShadeFactor);
  // Draws the contour's figures with the selected pen and brush and changes nothing else of the
  // context: the brush-style area puts back only what it selected itself.
  virtual void DrawObjectContureToDevice(TDeviceContext* DrawDC, const TWO_System& World, TGL_DrawFillOptions Options);
  virtual void DrawObjectContureToIO(TG_Varnik* ParentClass, TGL_DrawFillOptions Options);
  virtual void DrawObjectHatchToIO(TG_Varnik* ParentClass);
  virtual void DrawObjectVectorFillToIO(TG_Varnik* ParentClass, const TWO_System& World);

  // ---- Drawing and output ----
  virtual bool DRAW_UseDrawElements();
  virtual void DRAW_GetElementList(TGClass_GraphicObjects& ElementList, const TWO_System& World, std::int32_t Layer);
  virtual void IntDrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                               const TGL_DrawOptions& DrawOpt);
  virtual void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                            const TGL_DrawOptions& DrawOpt);
  // DrawDC is null when ParentClass, an export block, is given.
  virtual bool CheckDraw(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                         const TGL_DrawOptions& DrawOpt);
  virtual void DrawFaks(TDeviceContext* FaksDC, TGL_FaxMode FaxMode, const TWO_System& World, std::uint8_t ActCorner,
                        std::int32_t ByX, std::int32_t ByY);
  virtual void DrawPositionFaks(TDeviceContext* FaksDC, const TWO_System& World);
  // The points of the page's typed coordinates an outline is drawn at: the old-and-new pair
  // (status 1 or 2), then the new pair (status 0 or 1); none without a page.
  struct TPositionFaks {
    std::int32_t X1, Y1, X2, Y2;
  };
  std::vector<TPositionFaks> PositionFaksPoints() const;
  virtual void DoCopyToClipBoard(bool CopyAll, TGClass_GraphicObjects& GObjects);
  virtual void CreateOutPutCollection(const TGL_DrawOptions& DrawOpt, TGClass_GraphicObjects::TCollector& OutPutCollection);
  virtual void FindElementsByName(std::string_view AName, TGClass_GraphicObjects::TCollector& Collection);

  // ---- Drawing and output: the base's own steps (ElementDrawing.cpp) ----
  // The six tests of a pass in order: polygons only, visible layer, the only layer, selected
  // only, the clip rectangle met (not only touched), the layer enabled for the destination.
  bool IsToBeDrawn(const TGL_DrawOptions& DrawOpt);
  // The automatic scaling of signs, never into DXF.
  static bool CanUseAutoScaleSign(TGL_DestType OutDest);
  // A new export group for the element under ParentClass's elements (ExtR, the layer, AName or
  // the user class name); null without ParentClass.
  TGClass_GrfExpGroup* CheckExportBlock(TG_Varnik* ParentClass, std::string_view AName);
  // The contour with the fill sign and the outline; every pen, brush, mode and clip changed is
  // back afterwards, also when the drawing fails.
  void DrawSignOutlineToDevice(TDeviceContext& DrawDC, const TWO_System& World, TGL_DestType OutDest,
                               TGL_DrawFillOptions Options);
  // Hatch, vector fill and contour into the export model, in one block when two or three apply.
  void DrawSignOutlineToIO(TG_Varnik* ParentClass, const TWO_System& World, TGL_DrawFillOptions Options);
  void SimpleSignOutLineOut(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                            const TGL_DrawOptions& DrawOpt, TGL_DrawFillOptions Options);
  // The element rectangle dotted in ErrorCol, hollow: a calculation that failed.
  void DrawErrorFaks(TDeviceContext& DrawDC, const TWO_System& World, TColorRef ErrorCol);
  // Off the screen IntDrawToDevice straight; on it the screen buffer, recorded when missing.
  void EMFDrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                       const TGL_DrawOptions& DrawOpt);
  // The device rectangles of the refresh rectangle, and of it moved by the offsets (paper units).
  void GetElementOutRect(const TWO_System& World, std::int32_t OffsetX, std::int32_t OffsetY, TRect32& ElementRect,
                         TRect32& OutRect);
  // The screen buffer through a bitmap onto the moved rectangle with Rop (an element dragged).
  void OutBufferBMPToDevice(TDeviceContext& DrawDC, const TWO_System& World, std::int32_t OffsetX,
                            std::int32_t OffsetY, std::uint32_t Rop);
  // The sub-elements of DRAW_GetElementList in a temporary collection below the graphic.
  void DRAW_DrawElements(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                         const TGL_DrawOptions& DrawOpt);
  void DRAW_RenderElementList(TGClass_GraphicObjects& ElementList, TDeviceContext* DrawDC, TG_Varnik* ParentClass,
                              const TWO_System& World, const TGL_DrawOptions& DrawOpt);
  // With CopyAll the layer must be visible, else the element selected.
  bool CheckCopyToClipBoard(bool CopyAll);

  // ---- Geometry and editing ----
  virtual void SetExtention();
  virtual void CalcWorldCoord();
  virtual void ShiftKorr(std::uint8_t ActCorner, bool DrawNewPoly, std::int32_t& ByX, std::int32_t& ByY);
  virtual void ResetMoveStatus();
  virtual void MoveBy(std::int32_t ByX, std::int32_t ByY);
  virtual void PageSizeChanged(std::int32_t OldPageX, std::int32_t OldPageY, std::int32_t NewPageX,
                               std::int32_t NewPageY);
  virtual bool PageSizeCanChange(std::int32_t OldPageX, std::int32_t OldPageY, std::int32_t NewPageX,
                                 std::int32_t NewPageY);
  virtual void CheckByXByY(std::uint8_t ActCorner, bool DrawNewPoly, bool ShiftPressed, std::int32_t World2,
                           std::int32_t& ByX, std::int32_t& ByY);
  virtual void CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool CtrlPressed, std::int32_t ByX,
                          std::int32_t ByY, std::int32_t World2);
  virtual void ScaleToNewGroupSize(const TRect32& ANewRect);
  virtual void GetMinXY(std::int32_t& AMinX, std::int32_t& AMinY);
  virtual bool GetMinElWide(std::int32_t AUserWide, std::int32_t& ObjXWide, std::int32_t& ObjYBeg,
                            std::int32_t& ObjYEnd);
  // The first form with AUserWide -1 (not virtual: the element classes replace the first form).
  bool GetMinElWide(std::int32_t& ObjYBeg, std::int32_t& ObjYEnd);
  virtual void CalcDraw(TDeviceContext* CalcDC);
  virtual void BuildGraphicSubElements();
  virtual bool KeepInSectionBreakOff();
  virtual bool SnapPoint(TGClass_GraphicPage* ThePage, const TPoint32& MousePnt, TPoint32& SPoint);
  virtual void SetPosPoint(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY);
  virtual bool POSITION_CanChangeAxisLength();
  virtual void POSITION_GetAxisLenghts(std::int32_t& XAxisLength, std::int32_t& YAxisLength);
  virtual void POSITION_SetAxisLenghts(std::int32_t XAxisLength, std::int32_t YAxisLength);

  // ---- Information, layers, styles, calculation and paging ----
  virtual void GetRightInfo(TGClass_GraphicPage* ThePage, const TPoint32& MousePnt, TGL_RightInfo& RightInfo);
  // A log column records the layer under the point in the section tool; true when it took the click.
  virtual bool FindSectionToolLayer(TGO_SectionTool& SectionTool, TGClass_GraphicPage* ThePage,
                                    const TPoint32& MousePnt, bool ShiftPress);
  virtual void ChangeLayer(std::uint8_t NewLayer, bool OnlyIfSelected);
  virtual void AddStyleIncludeChilds(std::uint16_t AStyle);
  virtual void RemoveStyleIncludeChilds(std::uint16_t AStyle);
  virtual void CheckStyle();
  virtual std::string GetObjName() const;
  virtual std::string GetProtokoll();
  virtual std::int32_t GetDataSourceType();
  virtual std::string GetEmptyParameterTVName();
  virtual bool CanExportToExcel();
  virtual bool DisableMFrameObjektListWork();
  virtual void SetParams();
  virtual void ClearElementPictures();
  virtual void CreateElementPictures();
  virtual std::string INFO_GetDepthUnitSymbol();
  virtual double GetMinTiefe();
  virtual double GetMaxTiefe();
  virtual double GetMaxTiefeParams();
  virtual bool HasPict();
  virtual std::int32_t PictCount();
  // Bottom and top depth of picture Nr.
  virtual double PictLG(std::int32_t Nr);
  virtual double PictHG(std::int32_t Nr);
  virtual void GetSumAndMae(double& SumM, double& Maecht);
  virtual double GetPageBeg(std::int32_t OnPage);
  virtual double GetPageEnd(std::int32_t OnPage);
  virtual bool UseAbsoluteTiefenText();
  virtual bool UseAngleTiefenText();
  virtual std::int32_t GetDefaultBasePX();
  virtual std::int32_t CalculateBasePX(const TWO_System& World);
  virtual std::int32_t CalculateBasePY(const TWO_System& World);
  // 0: no error.
  virtual std::uint8_t PrepareCalculation(const TWO_System& World);
  virtual void ReleaseCalculation();
  // PictHigh: the depth interval placed (the picture's, or its part on the page).
  virtual bool CalculatePlace(TDeviceContext* CalcDC, const TWO_System& World, std::int32_t PictNr,
                              double PictHigh, std::string& TheText);
  virtual std::int32_t CALC_GetPageCount();
  virtual TFlexPages* CALC_GetFlexPages();
  virtual TG_Varnik* CALC_GetVarnikObjectGraphics();
  virtual void CALC_CreateAllPictures();
  virtual std::int32_t CALC_GetYBaseOffset();

  // ---- Mouse, documents, information, quick views, portal, legend, attributes, data, maps ----
  virtual bool MOUSE_DblClickHandled(const TPoint32& MousePos);
  virtual bool DOCUMENTS_ADCDataChanged(TG_Varnik* DataBase);
  virtual bool INFO_ElementDrawAllMFrameSeries();
  virtual IElementScaleParams* INFO_GetScaleParams();
  virtual void INFO_AddMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars);
  virtual bool INFO_NeedLegendReCalc();
  virtual bool INFO_NeedPrintReCalc();
  virtual bool INFO_HasPageCountMakros();
  virtual void QView_AddElementReferences(TG_Varnik& Config, const TGL_OTypes& ElementTypes,
                                          TG_Varnik& QVC_ElementReferences);
  virtual TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config);
  virtual bool QView_PrepareConfigClass(TG_Varnik& Config);
  virtual void QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction);
  // Whether the element offers selectors for quick settings; with a list, adds each with its name.
  virtual bool QView_HasQVSelectors(TQVSelectorList* List);
  virtual bool QView_SelectorParamChange(std::string_view SelectorName, std::string_view SelectorParam);
  virtual void PORTAL_GetLinkMap(const TWO_System& World, TGClass_LinkMapItems& LinkMapItems);
  virtual std::string PORTAL_RenderDiv(const TWO_System& World);
  virtual std::string PORTAL_RenderText();
  virtual void PORTAL_CheckGraphic(TStringList& Protocol);
  virtual void LEGEND_FinalCalculation();
  TG_Varnik* LEGEND_GetItems() override;
  virtual void LEGEND_AddItems(const TLegendItemTypes& ItemTypes, TG_Varnik& DestinationItems);
  // A chart colours a linked series' pictures from its legend of series SerieNr (from 0).
  virtual void CalculateLegend(std::int32_t SerieNr, TSVO_DataSeqPics* SONPics);
  virtual void ATTRIBUTES_Clear();
  virtual std::int32_t ATTRIBUTES_GetType();
  virtual void DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName, TStringList& List);
  virtual std::string DATA_GetObjectName(std::int32_t ObjectIndex);
  virtual std::string DATA_GetMessPointNameHint(std::int32_t DataSourceType, std::int32_t ObjectIndex,
                                                std::int32_t MesPointIndex);
  virtual TG_Varnik* DATA_GetObject(std::int32_t ObjectIndex);
  // DATA_GetObject(DATA_ObjectIndex()).
  virtual TG_Varnik* DATA_GetObject();
  // The frame object the element shows: 0 unless its data source names another.
  virtual std::int32_t DATA_ObjectIndex();
  virtual std::unique_ptr<IFrameObjectView> DATA_GetObjectViewAt(std::int32_t ObjectIndex);
  // The view of DATA_GetObject(), for the element's own questions of its object.
  std::unique_ptr<IFrameObjectView> DATA_GetObjectView();
  virtual TG_Varnik* DATA_TryLoadLocation(std::string_view PRJID, std::int32_t LOCID);
  // Only while the element has a database.
  virtual TG_Varnik* DATA_GetDBVarnikObject();
  virtual void DATA_AddQueryDataSources(TStringList& List);
  virtual TG_Varnik* DATA_GetSourceQuery(std::string_view SourceName);
  virtual bool EGIS_AssignMap(TG_Varnik* MapADC, std::int32_t MapLinkType);
  virtual bool EGIS_RefreshMap(TG_Varnik* Map, std::string_view MapADCID, bool UseMapInstance);
  virtual TADC_EGISMapInfo* EGIS_GetMapInfo();
  virtual void MFrameGetUsedObjects(TStringList& IDList);
  virtual void CheckLegendCalcDraw();

  // ---- IVarnikGraphicElementar (GetPositionFrameClass above) ----
  std::string GetComplexParamUIName(std::string_view ParamName) override;
  void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) override;
  void GetDataTypeFieldNames(std::string_view DataType, std::string_view Program, TStringList& List,
                             bool NumericOnly) override;
  TG_Varnik* GetLayoutListPictureByName(std::string_view PictureName) override;
  bool PORTAL_GetGraphicPageInfo(TPageInformation& PageInformation) override;

  // ---- Editor parameter trees and lists (ElementParameterTrees.cpp). ----
  // A root "CALCPARS" with the long and short parameter names and the unit.
  void AddMesParam(TGClass_VarnikTree& Tree);
  // The investigation type's descriptor; empty without object or measurement description.
  std::string BuildInvTypeParameters(TGClass_VarnikTree& Tree, std::int32_t ActINVType, TLTO_BuildFieldListOptions BuildOptions);
  void AddQueryTemplateStructures(std::string_view SourceName, TGClass_VarnikTree& Tree, TLTO_BuildFieldListOptions TVOptions);
  void AddDataSourceQueryParams(std::string_view DataSourceQueryName, TGClass_VarnikTree& Tree);
  // The object-type parameters of AObject (a frame's location object) for AVType1..AVType2;
  // nothing without one.
  void AddObjectTypeParameters(TG_Varnik* AObject, TGClass_VarnikTree& Tree, std::int32_t AVType1,
                               std::int32_t AVType2, TLTO_BuildFieldListOptions BuildOptions);
  // Sorted names to link to: the object frame (1032), group members of those types, site plans.
  void Link_GetLinkToList(TStringList& Items, const TGL_OTypes& ElementTypes);

  // ---- Portal links (ElementPortalLinks.cpp); nothing happens without portal output ----
  // The link of the condition that holds for frame object MFrameObjIndex (from 1); the previous
  // parameters are freed, and none stays when no condition holds or its link can not be filled.
  // The caller owns the parameters.
  void PORTAL_CalculateLink(std::string_view DataSourceQueryName, std::int32_t MFrameObjIndex,
                            TG_Varnik* ConditionLinks, std::string_view ConditionText,
                            std::unique_ptr<TG_Varnik>& GLLinkParams, std::int32_t& ConditionFontColor);
  // The go-to-page links, a later one deciding, and then the parameters as one link-map item.
  void PORTAL_BasicLinkMap(TG_Varnik* ConditionLinks, std::string_view HintText, const TWO_System& World,
                           TGClass_LinkMapItems& LinkMapItems, std::unique_ptr<TG_Varnik>& GLLinkParams,
                           std::int32_t& ConditionFontColor);
  // The link editor's trees (ElementPortalTrees.cpp): fields and macros for the link part
  // PropVarnik, the available layouts (What 1) or layout lists (What 2), and the query and
  // quick-view names of a destination layout.
  void PORTAL_BuildLinkParameters(TG_Varnik* CurrentObject, std::string_view DataSourceQueryName,
                                  TG_Varnik* PropVarnik, std::int32_t PropID, TGClass_VarnikTree& Tree);
  void PORTAL_AddPortalInformation(TGClass_VarnikTree& Tree, std::int32_t What);
  void PORTAL_AddLayoutQueryNames(std::string_view DestinationLayout, TGClass_VarnikTree& Tree);
  void PORTAL_AddLayoutQueryNames(TG_Varnik& GLQuery, TGClass_VarnikTree& Tree);
  void PORTAL_AddLayoutQVCNames(std::string_view DestinationLayout, TStringList& List);
  void PORTAL_AddLayoutQVCNames(TG_Varnik& GLQLSetting, TStringList& List);

  // ---- Operations of the persistent base ----
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // The class's published properties in their order (the data properties through the frame).
  void GetPublishedProperties(TPublishedProperties& properties) const override;
  // The user class name: the element's ID in a collection comparison.
  bool CollectionCompareItemID(std::string& id) const override;

  // ---- Life cycle and property changes ----
  // A new element placed by the user.
  void AfterInsert(std::int32_t AXWide, std::int32_t AYWide, std::int32_t AWorld2, std::uint8_t ALayer);
  void SetElementPosition(std::int32_t AXPos, std::int32_t AYPos, std::int32_t AXWide, std::int32_t AYWide);
  void SetElementPosition(const TRect32& Bounds);
  // An element made by program code: placed, on ALayer, and fixed (style bit 32).
  void SetBasicProperties(std::int32_t AXPos, std::int32_t AYPos, std::int32_t AXWide, std::int32_t AYWide,
                          std::uint8_t ALayer);
  void PropertyChangeCalcDrawPict(TDeviceContext* CalcDC);
  // The same with a context of the screen.
  void PropertyChangeCalcDrawPictDC();
  // Recalculates the frame through its master, or the element itself without one.
  void CALC_CalcDrawMaster(TDeviceContext* CalcDC);
  // The enclosing group's new master; null outside a group or without one.
  TGClass_GraphicElementar* CALC_SetMaster();
  void CALC_CheckScaleField();
  // Adds the refresh rectangle to the graphic's update region; nothing outside a graphic.
  void AddToGraphicUpdateRegion();
  void ClearGraphicUpdateRegion();
  // The depending elements of the enclosing group recalculate; an element already being refreshed
  // further up the same chain is skipped, so elements linked to each other stop.
  void Link_RefreshDependingElements();
  // Records the exception's lines with the owning graphic: an EVarnikError's lines in order, any
  // other exception's message as one line; dropped without a graphic.
  void INFO_AddGraphicException(const std::exception& AException);
  void INFO_AddGraphicException(std::exception_ptr AException);

  // ---- Calculation and paging (ElementCalculation.cpp) ----
  // SetExtention, then the refresh rectangle into the graphic's update region.
  void ElementarCalcDraw();
  // CalcDraw with a measuring context of the screen.
  void CalcDrawDC();
  void CreateElementPicturesCalcDrawDC();
  bool CalcOKAndHasPict();
  // The whole calculation of a depth-bound element; NullBased asks for a place behind the last
  // picture of a slave.
  void DoCalculation(TDeviceContext* CalcDC, bool NullBased);
  void CalculateMaster(TDeviceContext* CalcDC, const TWO_System& World);
  void CalculateNoMaster(TDeviceContext* CalcDC, const TWO_System& World, TGClass_GraphicElementar& MasterEl,
                         bool NullBased);
  // Writes the scale found into the scale parameters; whether the whole thickness fits.
  bool CheckAutoScaling();
  // The paper Y at which depth 0 of the range is drawn.
  std::int32_t GetNullBaseLine();
  // A layer's depth interval clipped to a page, and its paper top and bottom; false when the
  // layer lies outside the page (touching its start is outside) or there are no scale parameters.
  bool CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd, double OutScale,
                       double& NewLayerStart, double& NewLayerEnd, TRect32& LayerRect);
  bool CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd, double OutScale,
                       TRect32& LayerRect);
  bool CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd, double OutScale,
                       double& NewLayerStart, double& NewLayerEnd, std::int32_t& LayerTop, std::int32_t& LayerBottom);
  // With InitScreenTextPars the top and bottom also become ScreenRealPictureBegin and ScreenActTextEnd.
  bool CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd, double OutScale,
                       double& NewLayerStart, double& NewLayerEnd, std::int32_t& LayerTop, std::int32_t& LayerBottom,
                       bool InitScreenTextPars);
  bool CalculateLayerY(double PageStart, double PageEnd, double LayerStart, double LayerEnd, double OutScale,
                       std::int32_t& LayerTop, std::int32_t& LayerBottom);
  // A single depth: its top.
  bool CalculateLayerY(double PageStart, double PageEnd, double ADepth, double OutScale, std::int32_t& LayerTop);
  std::string GetAngleTiefenText(double ATiefe, double NNHoehe, double ElevationOffset, std::int32_t Decimals);
  void CorrectBasePX(const TWO_System& World);
  void CorrectBasePY(const TWO_System& World);
  // The frame's values; 1, false, 1, false and 1 without scale parameters.
  double GetOutScaleFromFrame();
  bool UseAngleInGraphic();
  double GetAngleFactorFromFrame();
  bool UseDepthFactorInGraphic();
  double GetDepthFactorFromFrame();
  // User-break depths; 0 without scale parameters.
  double GetDrawVonUserBreakD();
  double GetDrawVonUserBreak(std::int32_t OnPage);
  double GetDrawBisUserBreak(std::int32_t OnPage);
  double GetPageMeter();
  // Places a text block beside the picture being placed, below the previous text.
  void CheckTextAlign(std::int32_t TheAlign, bool AllowHoles, std::int32_t ScreenNettoHigh,
                      std::int32_t ScreenTextBlockHigh, std::int32_t& AlignedTextBlockTop);
  // The master's view: none, 0 or "m" without a master.
  TGClass_GraphicElementar* CALC_GetMaster();
  double CALC_GetMasterPageStartDepth(std::int32_t APageNumber);
  double CALC_GetMasterPageEndDepth(std::int32_t APageNumber);
  std::int32_t CALC_GetMasterPageCount();
  std::string CALC_GetMasterDepthUnitSymbol();
  double CALC_GetMasterDepthValue(std::string_view AElementUnitSymbol, double ADepthValue);
  std::int32_t CALC_GetMaxYBaseOffset();
  bool DRAW_IsOnPage(std::int32_t APageNumber);
  bool InPrimaryCalc();
  void HandleProblemInfo(TGL_ProblemInfo& ProblemInfo);
  // The problem of a failed calculation, for the column classes' GetProblemInfo.
  void GetProblemInfoFrameObjects(TGL_ProblemInfo& ProblemInfo);

  // ---- Placement (ElementGeometry.cpp) ----
  // The position record as its class; null without one (or with a record of another class).
  TGClass_GraphicBasic* BasicRecord() const;
  // Capability tests on the Style bits.
  bool IsFixed() const;
  bool CanSelect() const;
  bool CanMoveH() const;
  bool CanMoveV() const;
  bool CanScaleH() const;
  bool CanScaleV() const;
  bool CanDeleteInGroup() const;
  TRect32 GetScreenRect(const TWO_System& World) const;
  // The owning graphic's page; without one the page answers 2100 by 2970 and page 1 of 1.
  TGClass_GraphicPage* GetGraphicPage() const;
  std::int32_t GetGraphPageFX() const;
  std::int32_t GetGraphPageFY() const;
  std::int32_t GetGraphActPage() const;
  std::int32_t GetGraphMaxPage() const;
  // Delegations to the enclosing group; false, none or nothing outside one.
  bool GroupINFO_ExtRectangle(TRect32& ARectangle) const;
  TGClass_GraphicElementar* GroupFIND_ElementByIdent(std::uint16_t AIdent, std::string_view ALayerName) const;
  void FrameCALC_ChildUpdated(TGClass_GraphicElementar* AChild, TGL_PUType AUpdateType);
  bool EDIT_Explose(std::int32_t AValue);
  // The width GetMinElWide reports for that user width.
  std::int32_t GetSceneWide(std::int32_t AUserWide);
  // The rectangle and ellipse forms the element classes choose from (circles and ellipses keep
  // their centre in XPos, YPos and their full axes in XWide, YWide).
  void CheckByXByYEllipse(std::uint8_t ActCorner, bool ShiftPressed, std::int32_t World2, std::int32_t& ByX,
                          std::int32_t& ByY);
  void IntDoCornerMove(std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY, std::int32_t World2);
  void CornerMoveRectangle(TDeviceContext* CalcDC, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY,
                           std::int32_t World2);
  void CornerMoveEllipse(TDeviceContext* CalcDC, std::int32_t ByX, std::int32_t ByY);
  void SetPosPointRectangle(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY);
  void SetPosPointEllipse(std::uint8_t AMode, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY);
  void ScaleToNewGroupSizeRectangle(const TRect32& ANewRect);
  void ScaleToNewGroupSizeEllipse(const TRect32& ANewRect);

  // ---- Selection, refresh rectangles and layers (ElementSelection.cpp) ----
  bool IsSelected(std::int32_t ActLayer, bool UseAllLayer) const;
  // Asks the owning graphic for the active layer; false without one.
  bool IsSelected() const;
  bool IsSelectableOnPoint(const TPoint32& MousePos, std::int32_t SelWide);
  // The selection marks in R2_NOTXORPEN (drawn twice they are gone); only with a device, which
  // no server path passes.
  void InternalSelectionDraw(TDeviceContext* DrawDC, const TWO_System& World, std::int32_t SelRWide);
  // The corners of ExtR the anchor type marks, in order; the rest stay (-1, -1).
  std::int32_t GetAnchorPoints(std::array<TPoint32, 4>& Points) const;
  // Whether a handle at P would lie on the position point or an anchor point.
  static bool IsMarkedPoint(const TPoint32& P, const TPoint32& PositionPoint,
                            const std::array<TPoint32, 4>& AnchorPoints);
  std::int32_t ScreenRefreshRectangleWidth() const;
  std::int32_t ScreenRefreshRectangleHeight() const;
  // The refresh rectangles before and after a new calculation, united.
  TRect32 UnionScreenRefreshRectanglePropertyChange();
  void AddRectToUpdOld(const TRect32& ARect);
  void AddRectToUpdNew(const TRect32& ARect);
  void ClearRectUpdNew();
  std::string GetLayerName(std::int32_t& LayerNumber) const;
  std::int32_t GetGraphLayerNumber(std::string_view AName) const;
  bool ElementInVisibleLayer() const;
  bool ElementInSectionObjectLayer() const;
  bool ElementInSitePlanLayer() const;
  bool ElementInEmbeddedLayoutLayer() const;
  bool ElementInEditableLayer() const;
  bool ElementInWorkLayer() const;
  bool AllLayerEnabled() const;
  bool ElementLayerOutputEnabled(TGL_DestType OutDest) const;
  bool ElementHasVisibleChilds() const;
  bool IsInLayout() const;
  bool PortalEnabled() const;

  // ---- Data binding, documents, links and information (ElementData.cpp, ElementDocuments.cpp,
  // ElementLinks.cpp); each answers neutrally outside a frame or graphic ----
  void DATA_GetObjectIdentifier(std::int32_t ObjectIndex, TGQResultObjectType& ObjectType, std::string& ObjectID);
  std::string DATA_GetMesPointINVID(std::int32_t ObjectIndex);
  std::string DATA_GetMesPointINVID();
  void DATA_GetINVIDList(std::int32_t ObjectIndex, std::int32_t INVIDType, TStringList& INVIDList,
                         std::string_view INVArten, std::string_view INVArtenField, bool INVArtenExcl);
  void DATA_GetINVIDList(std::int32_t ObjectIndex, std::int32_t INVIDType, TStringList& INVIDList);
  // The object at the index, else the frame's database object.
  TG_Varnik* DATA_NeedObject(std::int32_t ObjectIndex);
  TG_Varnik* DATA_GetElementOrDBVarnikObject();
  std::string DATA_GetFrameObjectNameHint(std::int32_t ObjectIndex);
  TG_Varnik* DATA_GetObjectTypeDefinitions();
  // The measurement data holder's description; none while frames hold no measurement data.
  TG_Varnik* DATA_GetMeasurementDescription();
  double DATA_GetElevation();
  bool DATA_MFrameUseElevation(double& AMaxElevation);
  double DATA_GetOverAllElevation();
  // Query errors are recorded with the graphic and give none.
  TLoadedSingleQueryResult* DATA_FrameQueryResultNeeded(TG_Varnik& GQSingleQuery, TGQResultObjectType ActFrameObjectType,
                                                        std::string_view ActFrameObjectID,
                                                        const TStringList* AOptionalFieldList, bool UseDistinct);
  // Errors are recorded with the graphic; a database chosen in place of the named one marks it.
  void DATA_TryOpenDataConnection(TGClass_ProjectParams& ProjectParams);
  // Nothing without a measurement data holder.
  void DATA_LoadMessData(const TStringList& AInvidList, const TStringList& ADatTypList);
  void DATA_LoadMessData(std::string_view AInvid, const TStringList& ADatTypList);
  void SetGraphBad();
  std::string GetFinalLogDataSourceDesc(std::string_view DataSourceName);
  std::string GetFinalLogDataTableDesc(std::string_view DataSourceName);
  // The editor's drop-downs of log data sources: "(Automatic)" and the sorted tables (versions)
  // of the object, an entry carrying its internal name in its last square brackets.
  // A name no entry carries is added in brackets and selected.
  void SetLogDataTabName(TVarnikCBDropDown& CB, std::string_view DataSourceName, bool AAddUGLDescriptionTypes,
                         bool AAddGWaterCalculations);
  void SetWellDataTabName(TVarnikCBDropDown& CB, std::int32_t ADataSourceIntV);
  std::string GetLogDataTabName(TVarnikCBDropDown& CB, std::string_view DataSourceName);
  std::string GetSignLevelFieldNames(std::string_view DataSource, std::uint8_t Level);
  std::string GetGraphCOMSVVersionName();
  std::string GetGraphCOMASBVersionName();

  TGClass_DocumentsOfObjects* DOCUMENTS_GetADCObjectsCache();
  void DOCUMENTS_ClearDocumentsCache();
  void DOCUMENTS_CacheADCDATA(const TGClass_DocumentItem& ADCObject);
  void DOCUMENTS_FindCachedADCDATA(TGClass_DocumentItem& ADCObject);
  static void DOCUMENTS_GetADCLinkInfo(TGraphPictureADCLink ALinkType, std::string_view BasicINVID,
                                       std::string_view MesINVID, std::string& PRJID, std::string& INVID);
  bool DOCUMENTS_PrepareADCObjects(TGraphPictureADCLink ALinkType, TADCGraphicADCs& GraphicADCs);
  // A source is a folder of the document structure ("\\..."), "%ADC_ID=<n>" or a document name;
  // never a file.
  void DOCUMENTS_PrepareADCList(std::string_view ADCSourceName, TADCGraphicADCs& GraphicADCs);

  std::string GetLink_CompareName();
  TG_Varnik* Link_GetLinkTo();
  TGClass_GraphicElementar* Link_GetLinkToElementar();
  // Without a list the first depending element ends the search.
  bool Link_HasDependingElements(TGClass_GraphicObjects::TCollector* ElementList);
  void Link_CollectLegends(TGClass_GraphicObjects::TCollector& ElementList);
  void Link_RefreshLegends();

  // Copies of the element's own legend items of those types, else what LEGEND_AddItems adds.
  void LEGEND_CollectItems(const TLegendItemTypes& ItemTypes, TG_Varnik& DestinationItems);
  TGClass_GraphicAttributes* ATTRIBUTES_GraphicAttributes() const;
  bool ATTRIBUTES_Defined() const;
  // A record of another attribute type than ATTRIBUTES_GetType is cleared and takes the type.
  void ATTRIBUTES_CheckType();

  std::string QView_ParseQVSelectors(std::string_view TranslatedText, bool UseRTFText);
  TG_Varnik* QView_FindSelectorInstance(std::string_view SelectorName);
  bool INFO_IsPartOfSFrame() const;
  bool INFO_IsPartOfMFrame() const;
  std::string INFO_UnitSystem() const;
  std::string INFO_GetLTPDesc();
  std::string GetLocationShortName();
  TG_Varnik* INFO_GetPictureLayoutList() const;
  std::string GetGraphFullFileName() const;
  std::string GetGraphSourceFileName() const;
  std::string GetGraphSourceFolder() const;
  // No editor sets the user palette's page on the server: nothing is taken over.
  bool AssignPropsFromPalette();

  // ---- Run-time fields (never stored) ----
  TRect32 ExtR{};
  TRect32 ScreenRefreshRectangle{};
  bool WasVertMoved = false;
  bool IsMaster = false;
  bool CalcOK = false;
  std::int32_t InnerRight = 0;
  std::int32_t InnerBottom = 0;
  std::uint8_t CalcError = 0;
  std::int32_t ScreenRealPictureBegin = 0;
  std::int32_t ScreenActTextBegin = 0;
  std::int32_t ScreenActTextEnd = 0;
  std::int32_t ScreenTextBlockHigh = 0;
  std::int32_t AlignedTextBlockTop = 0;
  std::int32_t RealMLineTextXWide = 0;
  bool HasSelectorContent = false;

 private:
  TDisplayListPtr FScreenBuffer;
  TColorRef FSelectionColor = kDefaultSelectionColor;
};

}  // namespace varnik
