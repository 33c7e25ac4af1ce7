// The group element (117): an element owning an ordered list of child elements, forwarding the
// element operations to them, and the base of the object frames. It carries what a frame's
// children share (objects cache, measurement data, flexible pages, legend items, frame master);
// its own data slots are empty and the frames fill them in.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassIds.h"
#include "graphics/elements/ElementBase.h"
#include "graphics/elements/ElementInterfaces.h"
#include "graphics/elements/FrameObjectView.h"

namespace varnik {

class IGroupMeasurementList;
class TFlexPages;
class TGClass_VarnikCollection;

// The class ID of TGClass_VarnikObjectGraphics, made through the class registry: the class lives
// with the log columns above graphics.
// The group's minimum width and height: 10 mm.
constexpr std::int32_t kGroupMinimumSize = 100;

// Element type sets the group and the frames decide by.
bool IsMasterColumnType(std::uint16_t AIdent);
bool IsStretchedColumnType(std::uint16_t AIdent);
bool IsObjectFrameType(std::uint16_t AIdent);
bool IsDependentColumnType(std::uint16_t AIdent);
bool IsPictureColumnType(std::uint16_t AIdent);

class TGClass_GraphicGroup : public TGClass_GraphicElementar, public IVarnikGraphicGroup {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GroupObjectsIdent = 2 };

  TGClass_GraphicGroup();
  ~TGClass_GraphicGroup() override;

  // ---- Persistent base ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  TG_Varnik* TreeViewUI_DefaultClass() override;

  // ---- IVarnikGraphicGroup, in slot order ----
  TGClass_GraphicObjects* GroupObjects() const override;
  TRect32 INFO_ExtRectangle() const override;
  void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) override;
  IElementScaleParams* INFO_GetScaleParams() override;
  bool INFO_NeedLegendReCalc() override;
  TGClass_GraphicElementar* FIND_ElementByIdent(std::uint16_t AIdent, std::string_view ALayerName) override;
  void CALC_ChildUpdated(TGClass_GraphicElementar* AChild, TGL_PUType AUpdateType) override;
  TGClass_GraphicElementar* CALC_GetFrameMaster() override;
  TGClass_GraphicElementar* CALC_SetFrameMaster() override;
  std::int32_t CALC_GetFrameMaxYBaseOffset() override;
  TFlexPages* CALC_GetFlexPages() override;
  TG_Varnik* CALC_GetVarnikObjectGraphics() override;
  void CALC_CheckScaleField() override;
  void CALC_CreateAllPictures() override;
  void CALC_GetPageRange(std::int32_t APage, double& ARangeBegin, double& ARangeEnd, std::int32_t& AYOffset) override;
  bool EDIT_FrameExplose(std::int32_t AValue) override;

  // ---- Element operations the group overrides, in slot order ----
  IGroupMeasurementList* GetDATA_MeasurementList() override;
  std::string GetDATA_ProjectID() override;
  TG_Varnik* GetDATA_FirstObject() override;
  const TVarnikClass* GetPositionFrameClass() const override;
  // The group itself is edited as a group; a class derived from it (the object frames) shows the
  // hint to double-click its members.
  const TVarnikClass& GetFrameClass() const override;
  void LoadSgnSymTabs(std::string_view ChangeVARNDEF) override;
  std::int32_t CountSelected(std::int32_t ActLayer, bool UseAllLayer, TGClass_GraphicObjects::TCollector* AHolder) override;
  void SetSelection(TDeviceContext* DrawDC, const TWO_System& World, std::int32_t ActLayer, bool UseAllLayer,
                    bool SetIt) override;
  void SetSelectionFlag(bool SetIt) override;
  // The base's handles, the edges shortened by 10 pixels at both ends and the selectable
  // children's marks (the frame icon needs the desktop's image list: none here).
  void SelectionOutline(TDeviceContext* DrawDC, const TWO_System& World, std::int32_t SelRWide,
                        const TPoint32& PositionPoint, const std::array<TPoint32, 4>& AnchorPoints) override;
  // With Ctrl, or when the children reach beyond the new rectangle, they are scaled into it.
  void CornerMove(TDeviceContext* CalcDC, std::uint8_t ActCorner, bool CtrlPressed, std::int32_t ByX,
                  std::int32_t ByY, std::int32_t World2) override;
  void DrawToDevice(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                    const TGL_DrawOptions& DrawOpt) override;
  bool CheckDraw(TDeviceContext* DrawDC, TG_Varnik* ParentClass, const TWO_System& World,
                 const TGL_DrawOptions& DrawOpt) override;
  void CreateOutPutCollection(const TGL_DrawOptions& DrawOpt, TGClass_GraphicObjects::TCollector& OutPutCollection) override;
  void FindElementsByName(std::string_view AName, TGClass_GraphicObjects::TCollector& Collection) override;
  void CalcWorldCoord() override;
  void ResetMoveStatus() override;
  void MoveBy(std::int32_t ByX, std::int32_t ByY) override;
  void PageSizeChanged(std::int32_t OldPageX, std::int32_t OldPageY, std::int32_t NewPageX,
                       std::int32_t NewPageY) override;
  bool PageSizeCanChange(std::int32_t OldPageX, std::int32_t OldPageY, std::int32_t NewPageX,
                         std::int32_t NewPageY) override;
  void CalcDraw(TDeviceContext* CalcDC) override;
  void ChangeLayer(std::uint8_t NewLayer, bool OnlyIfSelected) override;
  void AddStyleIncludeChilds(std::uint16_t AStyle) override;
  void RemoveStyleIncludeChilds(std::uint16_t AStyle) override;
  std::string GetObjName() const override;
  bool DisableMFrameObjektListWork() override;
  double GetMaxTiefeParams() override;
  std::int32_t CALC_GetPageCount() override;
  bool INFO_NeedPrintReCalc() override;
  bool INFO_HasPageCountMakros() override;
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config) override;
  bool QView_PrepareConfigClass(TG_Varnik& Config) override;
  void QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) override;
  void PORTAL_GetLinkMap(const TWO_System& World, TGClass_LinkMapItems& LinkMapItems) override;
  std::string PORTAL_RenderDiv(const TWO_System& World) override;
  void PORTAL_CheckGraphic(TStringList& Protocol) override;
  void LEGEND_FinalCalculation() override;
  TG_Varnik* LEGEND_GetItems() override;
  void ATTRIBUTES_Clear() override;
  void DATA_HandleFrameQueryNames(std::string_view OldName, std::string_view NewName, TStringList& List) override;
  TG_Varnik* DATA_TryLoadLocation(std::string_view PRJID, std::int32_t LOCID) override;
  TG_Varnik* DATA_GetDBVarnikObject() override;
  void DATA_AddQueryDataSources(TStringList& List) override;
  TG_Varnik* DATA_GetSourceQuery(std::string_view SourceName) override;

  // ---- New virtual operations: the group's answers; the object frames fill the data slots ----
  virtual TG_Varnik* GetDATA_FrameQueries();
  virtual TG_Varnik* GetDATA_QueryHelper();
  virtual TG_Varnik* GetDATA_ProjectParams();
  virtual bool GetDATA_DatabaseConnected();
  virtual void SetDATA_DatabaseConnected(bool Value);
  virtual bool GetDATA_ProjectConnected();
  virtual void SetDATA_ProjectConnected(bool Value);
  virtual bool GetDATA_AllowDatabaseConnection();
  virtual bool GetDATA_AllowProjectConnection();
  virtual bool CheckFrameElevationChange();
  // The new child applies its parameters; a master column chooses the master again.
  virtual void SetUpNewElementar(TGClass_GraphicElementar* NewElementar);
  // -1: no icon.
  virtual std::int32_t GetIconImageIndex();
  // Option bit 1 (value 2) keeps the frame-query parameters when clearing; true when bound.
  virtual bool DATA_ConnectDataClass(TG_Varnik* ADataClass, TG_Varnik* AVOMSingleQuery, std::uint32_t AConnectOptions);
  virtual void DATA_Clear(bool ClearFrameQueryParams);
  virtual void DATA_ConnectToDrawElements();
  virtual void DATA_AllowAllLinkTypes();
  virtual void DATA_ObjectsChanged();
  virtual void DATA_Refresh();
  virtual bool DATA_HasData();
  // Appends the definitions GUIDs of the objects the frames in this group hold, so that the
  // graphic keeps the shared definitions they use; a plain group asks its child groups.
  virtual void DATA_AddObjectTypeDefinitionsGUIDs(TStringList& AList);

  // ---- The frame's calculation steps the group's calculation runs; a plain group has no master ----
  // Every stretched column child gets the group's YPos and YWide.
  virtual void StretchElements();
  // Every dependent column child but MasterEl calculated again.
  virtual void UpdateChildsByMaster(TDeviceContext* ACalcDC, TGClass_GraphicElementar* MasterEl);
  // FMaxYBaseOffset: the largest positive BasePY of the log and well children, else 0.
  virtual void CALC_MaxYBaseOffset();

  // ---- The group's own operations ----
  // Level-0 children first in reverse list order, then the others in list order.
  void PrepareLinkSorter();
  // Both minimums start at 100 and grow to the largest child's; whether XWide or YWide grew.
  bool CalcMinLimits();
  // The group's mark: eight light-grey strokes from the corners of ExtR along its edges.
  void DrawGroupMark(TDeviceContext& DrawDC, const TWO_System& World);
  // Nothing on the server: there is no image list, and no server output draws with DrawGroup.
  void DrawIcon(TDeviceContext* DrawDC, const TWO_System& World);
  TGClass_GraphicElementar* GetFirstUnSelected();
  TGClass_GraphicElementar* GetLastUnSelected();
  std::int32_t CountElementsByType(std::uint16_t WhatType);
  void RemoveElementsByType(const TGL_OTypes& WhatTypes);
  bool HasVerticalScaleElements();
  bool DATA_CanAppendData();
  bool RedrawAllMFrameDataSequences();
  bool ADCDataChanged(TG_Varnik* DataBase);
  void SetGroupElementParams();
  // The direct children that are built elements, in list order.
  std::vector<TGClass_GraphicElementar*> Children() const;

  // ---- Run-time members (never stored) ----
  bool FInParentUpdate = false;
  std::unique_ptr<TGClass_VarnikCollection> FObjectsBuffer;
  std::unique_ptr<TGClass_VarnikCollection> FQueriesBuffer;
  // Made and filled by the legend items' service; null until the legends register it.
  std::unique_ptr<TG_Varnik> FLegendItems;
  std::unique_ptr<TG_Varnik> FVOMQuery;
  // Made by the measurement lists' service; null until the drawings register it.
  std::unique_ptr<IGroupMeasurementList> FMesData;
  std::unique_ptr<TG_Varnik> FTranslateVarnikObject;
  std::unique_ptr<TG_Varnik> FVarnikObjectGraphics;
  // Made by the data source for this frame; its cache object is what the frames fill.
  std::unique_ptr<IFrameObjectsCache> FObjectsCache;
  TG_Varnik* VarnikObjectsCache() const { return FObjectsCache != nullptr ? FObjectsCache->CacheObject() : nullptr; }
  std::unique_ptr<TFlexPages> FFlexPages;
  std::int32_t FMaxYBaseOffset = 0;
  // Set when this group's calculation has just ended with its whole subtree's world
  // coordinates; the parent's calculation takes them instead of computing them again.
  bool FSubtreeWorldCoordFresh = false;
  // The children in calculation order; not owning.
  std::vector<TGClass_GraphicElementar*> LinkSorter;

  // FInParentUpdate set for a scope and cleared on every way out, an exception's too.
  class TInParentUpdate {
   public:
    explicit TInParentUpdate(TGClass_GraphicGroup& AGroup) : FGroup(AGroup) { FGroup.FInParentUpdate = true; }
    ~TInParentUpdate() { FGroup.FInParentUpdate = false; }
    TInParentUpdate(const TInParentUpdate&) = delete;
    TInParentUpdate& operator=(const TInParentUpdate&) = delete;

   private:
    TGClass_GraphicGroup& FGroup;
  };

 private:
  // Every child in list order; an error is recorded during the graphic's primary calculation.
  void CalcChildren(TDeviceContext* CalcDC);
  // Step 2 of an object frame: the master first, then its dependents.
  void CalcFrameChildren(TDeviceContext* CalcDC);
  // The last step of the calculation: CalcWorldCoord, but a child group calculated just now
  // keeps the world coordinates it computed for its subtree.
  void CalcWorldCoordAfterChildren();
  bool InActiveOrEnabledLayer() const;
};

void ProvideGroupElementClasses();

}  // namespace varnik
