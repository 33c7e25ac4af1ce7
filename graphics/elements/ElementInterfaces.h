// The interfaces through which an element meets its surroundings: the group and the object frame
// it lies in (found as its nearest ancestors implementing them), and the two every element
// implements itself. Operations stand in their slot order. Classes of the data road (databases,
// loaded objects, queries) and classes not built yet are handed over by their persistent base.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/util/Geometry.h"
#include "core/util/ResultObjectTypes.h"
#include "core/util/SharedRecords.h"
#include "graphics/GraphicTypes.h"
#include "graphics/elements/FrameObjectView.h"
#include "graphics/elements/ObjectFrameData.h"

namespace varnik {

class IElementScaleParams;
class IFrameDatabase;
class IGroupMeasurementList;
class TFlexPages;
class TG_Varnik;
class TGClass_GraphicElementar;
class TGClass_GraphicObjects;
class TLTO_CalculatedLocTypeVars;
class TStringList;
class TVarnikClass;

// Implemented by the group elements and the object frames derived from them. Operations that
// carry an element operation's name are answered by the group's own element operation.
class IVarnikGraphicGroup {
 public:
  virtual TGClass_GraphicObjects* GroupObjects() const = 0;
  // The group's extent rectangle in paper units.
  virtual TRect32 INFO_ExtRectangle() const = 0;
  virtual void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) = 0;
  // Null while the frame has none (and always in a plain group).
  virtual IElementScaleParams* INFO_GetScaleParams() = 0;
  virtual bool INFO_NeedLegendReCalc() = 0;
  // The first child of that type and, with a layer name, on that layer.
  virtual TGClass_GraphicElementar* FIND_ElementByIdent(std::uint16_t AIdent, std::string_view ALayerName) = 0;
  virtual void CALC_ChildUpdated(TGClass_GraphicElementar* AChild, TGL_PUType AUpdateType) = 0;
  virtual TGClass_GraphicElementar* CALC_GetFrameMaster() = 0;
  // Chooses the master again; the new master or null.
  virtual TGClass_GraphicElementar* CALC_SetFrameMaster() = 0;
  virtual std::int32_t CALC_GetFrameMaxYBaseOffset() = 0;
  virtual TFlexPages* CALC_GetFlexPages() = 0;
  virtual TG_Varnik* CALC_GetVarnikObjectGraphics() = 0;
  virtual void CALC_CheckScaleField() = 0;
  virtual void CALC_CreateAllPictures() = 0;
  // Without scale parameters the outputs keep their values.
  virtual void CALC_GetPageRange(std::int32_t APage, double& ARangeBegin, double& ARangeEnd,
                                 std::int32_t& AYOffset) = 0;
  // Grows the group around its children by the margin; whether it changed.
  virtual bool EDIT_FrameExplose(std::int32_t AValue) = 0;

 protected:
  ~IVarnikGraphicGroup() = default;
};

// Implemented by the single- and multi-object frames. The operations carry the names of the
// element operations they answer, so that a frame's own element operation serves both.
class IVarnikObjectFrame {
 public:
  virtual TG_Varnik* GetDATA_Database() = 0;
  // The same database as the view the elements ask; null without one.
  virtual IFrameDatabase* GetDATA_FrameDatabase() { return nullptr; }
  virtual TG_Varnik* GetDATA_QueryHelper() = 0;
  // The frame queries with the query helper, held by their own types; null without frame queries.
  virtual std::unique_ptr<IFrameQueries> GetDATA_FrameQueriesView() { return nullptr; }
  virtual std::string GetDATA_ProjectID() = 0;
  virtual std::string GetDATA_ObjectINVID() = 0;
  virtual void DATA_GetObjectIDList(TStringList& List) = 0;
  virtual std::string GetDATA_SelectedObjectINVID() = 0;
  virtual std::int32_t GetDATA_ObjectCount() = 0;
  virtual void DATA_GetObjectIdentifiers(std::int32_t ObjectIndex, TGQResultObjectType& ObjectType,
                                         std::string& ObjectID, std::string& MesPointINVID) = 0;
  virtual std::string DATA_GetObjectName(std::int32_t ObjectIndex) = 0;
  virtual std::string DATA_GetMessPointNameHint(std::int32_t DataSourceType, std::int32_t ObjectIndex,
                                                std::int32_t MesPointIndex) = 0;
  virtual TG_Varnik* GetDATA_FirstObject() = 0;
  // The frame's measurement list; null without measurement data.
  virtual IGroupMeasurementList* GetDATA_MeasurementList() = 0;
  virtual TG_Varnik* DATA_GetObject(std::int32_t ObjectIndex) = 0;
  // The same object as a typed view; null where DATA_GetObject answers null.
  virtual std::unique_ptr<IFrameObjectView> DATA_GetObjectViewAt(std::int32_t ObjectIndex) = 0;
  virtual TG_Varnik* DATA_TryLoadLocation(std::string_view PRJID, std::int32_t LOCID) = 0;
  virtual TG_Varnik* DATA_GetDBVarnikObject() = 0;
  virtual void DATA_AddQueryDataSources(TStringList& List) = 0;
  virtual TG_Varnik* DATA_GetSourceQuery(std::string_view SourceName) = 0;
  // Whether a multi-object frame uses elevations, with its highest; false for a single-object frame.
  virtual bool DATA_GetMFrameElevation(double& AMaxElevation) = 0;
  // A single-object frame's ground elevation (its master column's) and that column's paper
  // start; false without loaded data.
  virtual bool DATA_GetElevationInfo(double& /*Elevation*/, std::int32_t& /*PaperYStart*/) { return false; }
  // The short name of the loaded location; empty without one.
  virtual std::string DATA_GetLocationShortName() { return {}; }

 protected:
  ~IVarnikObjectFrame() = default;
};

// Every element.
class IVarnikGraphicElementar {
 public:
  virtual std::string GetComplexParamUIName(std::string_view ParamName) = 0;
  // The class naming the editor's frame of the element's position.
  virtual const TVarnikClass* GetPositionFrameClass() const = 0;
  virtual void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) = 0;
  virtual void GetDataTypeFieldNames(std::string_view DataType, std::string_view Program, TStringList& List,
                                     bool NumericOnly) = 0;
  virtual TG_Varnik* GetLayoutListPictureByName(std::string_view PictureName) = 0;
  // False when the element lies on no page.
  virtual bool PORTAL_GetGraphicPageInfo(TPageInformation& PageInformation) = 0;

 protected:
  ~IVarnikGraphicElementar() = default;
};

// Every element; the legend items (a class of the legends, held by its persistent base).
class IVarnikLegendItemProducer {
 public:
  virtual TG_Varnik* LEGEND_GetItems() = 0;

 protected:
  ~IVarnikLegendItemProducer() = default;
};

}  // namespace varnik
