// IVarnikGraphic: what an element needs of the graphic it lies in. Elements hold no reference to
// their graphic; they find it as the nearest ancestor implementing this interface. The operations
// stand in their stored order; the graphic answers those of Parts not built yet neutrally.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Variant.h"
#include "core/util/Geometry.h"
#include "core/util/SharedRecords.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TDeviceContext;
class TG_Varnik;
class TGClass_DocumentsOfObjects;
class TGClass_GraphicAttributes;
class TGClass_GraphicObjects;
class TGClass_GraphicPage;
class TGClass_VarnikTree;
class TLTO_CalculatedLocTypeVars;
class TStringList;
class TVarnikStream;

// A column that names the borehole version its layers come from (the layer column); the
// graphic asks it when no version name is set.
class IBoreholeVersionNameSource {
 public:
  virtual ~IBoreholeVersionNameSource() = default;
  virtual std::string GetBoreholeVersionName() = 0;
};

// The well column answers the graphic's well version name when none came from outside.
class IWellVersionNameSource {
 public:
  virtual ~IWellVersionNameSource() = default;
  virtual std::string GetWellVersionName() = 0;
};

class IVarnikGraphic {
 public:
  virtual bool IsLayout() const = 0;
  virtual bool PortalEnabled() const = 0;
  virtual bool InFirstCalculation() const = 0;
  // The pass running over the whole graphic (a calculation, `CalcAllDraw`, or a drawing of all
  // its elements): a number no other pass had, 0 outside one. Nothing an element reads from its
  // object, definitions or stored items changes within a pass, so what it works out from them
  // holds for the rest of it.
  virtual std::uint64_t PassNumber() const = 0;
  virtual std::string BoreholeVersionName() const = 0;
  virtual std::string WellVersionName() const = 0;
  virtual void MarkChanged() = 0;
  virtual void PostRefreshNotification() = 0;
  virtual void AddCalculatedVariables(TLTO_CalculatedLocTypeVars& AList) = 0;
  virtual std::string UnitSystemName() const = 0;
  virtual void AddErrorLines(const TStringList& ALines) = 0;
  virtual TG_Varnik* LayoutList() const = 0;
  virtual TG_Varnik* GetFirstFrameObject() const = 0;
  virtual void DATA_ClearObjects() = 0;

  virtual std::string LAYER_GetName(std::int32_t LayerNumber) const = 0;
  virtual std::int32_t LAYER_NumberByName(std::string_view AName) const = 0;
  virtual std::int32_t LAYER_Active() const = 0;
  virtual bool LAYER_Visible(std::int32_t LayerNumber) const = 0;
  virtual bool LAYER_IsSectionLayer(std::int32_t LayerNumber) const = 0;
  virtual bool LAYER_IsSitePlanLayer(std::int32_t LayerNumber) const = 0;
  virtual bool LAYER_IsEmbeddedLayoutLayer(std::int32_t LayerNumber) const = 0;
  virtual bool LAYER_IsPlain(std::int32_t LayerNumber) const = 0;
  virtual bool LAYER_IsEditable(std::int32_t LayerNumber) const = 0;
  virtual bool LAYER_AllEnabled() const = 0;
  virtual void LAYER_Delete(std::int32_t ALayerNumber) = 0;
  virtual std::int32_t LAYER_SetOrAdd(std::int32_t LayerNumber, std::string_view AName, std::int32_t AOption) = 0;

  // The page after its page information took the portal output's state.
  virtual TGClass_GraphicPage* GetPreparedGraphicPage() = 0;
  virtual std::int32_t GetPageSizeX() const = 0;
  virtual std::int32_t GetPageSizeY() const = 0;
  virtual bool LAYER_IsVisibleForDestination(std::int32_t LayerNumber, TGL_DestType ADestination) const = 0;
  // AName keeps its value when no section knows the scene.
  virtual void FindSectionSceneName(std::int32_t ALayer, std::int32_t ASceneID, std::string& AName) const = 0;
  virtual void ClearUpdateRectangle() = 0;
  virtual void AddToUpdateRectangle(const TRect32& ARect) = 0;
  virtual void AddToOldUpdateRectangle(const TRect32& ARect) = 0;
  virtual TGClass_GraphicObjects* GraphicObjects() const = 0;
  virtual void SetGraphicObjectsSortIDsByOrder() = 0;

  virtual void OBJECTS_DeleteByLayer(std::int32_t ALayerNumber) = 0;
  virtual bool OBJECTS_ArangeElementsForward(std::int32_t ALayerNumber) = 0;
  virtual TG_Varnik* OBJECTS_AddRectangle(TGClass_GraphicObjects& ElementList, std::int32_t AXPos, std::int32_t AYPos,
                                          std::int32_t AXWide, std::int32_t AYWide, std::uint8_t ALayer,
                                          const TG_Varnik* ASignOutLine) = 0;
  virtual TG_Varnik* OBJECTS_AddLine(TGClass_GraphicObjects& ElementList, std::int32_t AXPos, std::int32_t AYPos,
                                     std::int32_t AXWide, std::int32_t AYWide, std::uint8_t ALayer,
                                     const TG_Varnik* ALine) = 0;
  virtual TG_Varnik* OBJECTS_AddText(TGClass_GraphicObjects& ElementList, std::int32_t AXPos, std::int32_t AYPos,
                                     std::uint8_t ALayer, std::string_view AText, std::int32_t AAlign,
                                     const TG_Varnik* AFont, TDeviceContext* CalcDC) = 0;
  virtual TG_Varnik* OBJECTS_AddTextClipped(TGClass_GraphicObjects& ElementList, std::uint8_t ALayer,
                                            std::string_view AText, const TG_Varnik* AFont, std::int32_t AXPos,
                                            std::int32_t AYPos, std::int32_t AWidth) = 0;
  virtual TG_Varnik* OBJECTS_AddSymbol(TGClass_GraphicObjects& ElementList, std::int32_t AXPos, std::int32_t AYPos,
                                       std::int32_t AXWide, std::int32_t AYWide, std::uint8_t ALayer,
                                       const TG_Varnik* AGraphicSymbol) = 0;
  virtual TG_Varnik* OBJECTS_AddImage(TGClass_GraphicObjects& ElementList, std::uint8_t ALayer, std::int32_t AXPos,
                                      std::int32_t AYPos, std::int32_t AXWidth, std::int32_t AYHeight,
                                      TVarnikStream& AStream) = 0;
  virtual void OBJECTS_LoadUngenerateLin(TGClass_GraphicObjects& ElementList, const std::string& FName,
                                         std::uint8_t PolyLayer, TGL_ELM_UngResult& UngResult) = 0;

  // The customer-specific preparation of the first single-object frame.
  virtual void CALC_PrepareFirstFrameSpecialFunction() = 0;
  // AResult stays as it is without a frame or chart.
  virtual void CALC_AreaClassification(std::string& AResult, const TG_Varnik& ARecord) = 0;
  virtual void CALC_Initialization() = 0;

  virtual bool SECTION_FitPage() = 0;
  virtual bool SECTION_SubSectionsHaveBoreholes() const = 0;
  virtual TG_Varnik* SECTION_ByLayer(std::int32_t LayerID) const = 0;
  virtual bool SITEPLAN_FitPage() = 0;
  virtual bool SITEPLAN_SubSitePlansHaveObjects() const = 0;
  virtual void SITEPLAN_GetNames(TStringList& AList) const = 0;
  virtual TG_Varnik* SITEPLAN_ByName(std::string_view AName) const = 0;
  virtual void SITEPLAN_ScaleToQuickView(TG_Varnik& ASitePlan) = 0;

  // Removes an embedded layout's elements, frame queries and layer.
  virtual void EMDLAYOUTS_RemoveEmbeddedLayout(TG_Varnik& AEmbeddedLayout) = 0;
  virtual void LAYOUTSNIPPETS_RemoveLayouts() = 0;
  virtual TGClass_DocumentsOfObjects* GetADCObjectsCache() const = 0;
  virtual TG_Varnik* LEGEND_LinkedTo(const TG_Varnik& AElement) const = 0;
  virtual TGClass_GraphicAttributes* GraphicAttributes() const = 0;
  // The selector object of a selector name; none without the graphic's selection setting.
  virtual TG_Varnik* QView_GetSelectorObject(std::string_view ASelectorName) = 0;
  virtual std::string QView_ExpandSelectorContent(std::string_view Source, bool IsRTF, bool& Changed) = 0;
  virtual TG_Varnik* QView_GetQVClassHandler(TG_Varnik& Config) = 0;

  virtual void PORTAL_PrepareLayout(std::string_view ARequestParams, bool ALoadLayout, bool AClientRequest) = 0;
  // The image bytes, or the page count as an integer.
  virtual TVarValue PORTAL_ProduceImage(std::string_view RequestParams) = 0;
  virtual void PORTAL_LayoutQueryTree(std::string_view ALayoutName, TGClass_VarnikTree& ATree) = 0;
  virtual void PORTAL_LayoutQVSettingsList(std::string_view ALayoutName, TStringList& AList) = 0;
  virtual void LoadFromFileExt(const std::string& AFileName) = 0;

 protected:
  ~IVarnikGraphic() = default;
};

// The graphic an object lies in: its nearest ancestor (not the object itself) that is one; null
// outside a graphic, for example while an element is copied alone.
IVarnikGraphic* GraphicOf(const TG_Varnik& AObject);

}  // namespace varnik
