// The part of the group the object frames stand on: the frame master and the line-up of its
// column children, the page range, the scale and angle from the object data, the macro
// variables (ObjectFrameCalculation.cpp), and the data binding that drives the frames' own
// slots: the master frame query, locations loaded on demand, data sources and their check
// (ObjectFrameBinding.cpp). The single- and multi-object frames derive from it and fill the
// group's data slots; the data road is reached through ObjectFrameData.h.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "graphics/document/ObjectFrameInterface.h"
#include "graphics/elements/GroupElement.h"

namespace varnik {

class IFrameDatabase;
class IFrameQueries;
class IFrameScratchQuery;
class TGO_PortalData;

// The text of the last bracket pair of a data-source name, nested brackets counted; empty
// without a "]" (or without the "[" that opens it).
std::string FrameQueryNameOfDataSource(std::string_view ADataSourceName);

// The macro variables a frame offers, by ID: 69 its object count, then with scale parameters
// 3 the scale, 9 the range begin and 10 the range end (or the frame depth under AutoRange).
std::vector<std::pair<std::uint32_t, std::string>> FrameMacroVariables(std::int32_t AObjectCount,
                                                                      const IElementScaleParams* AScaleParams);

class TGClass_ObjectFrameBase : public TGClass_GraphicGroup, public IVarnikFrameConnection {
  VARNIK_CLASS_DECLARE()

 public:
  // ---- Calculation (ObjectFrameCalculation.cpp) ----
  void SetScale(std::uint32_t NewScale);
  void ResetStartOnDataSequence();
  TGClass_GraphicElementar* CALC_GetFrameMaster() override;
  TGClass_GraphicElementar* CALC_SetFrameMaster() override;
  void CALC_ChildUpdated(TGClass_GraphicElementar* AChild, TGL_PUType AUpdateType) override;
  void CALC_GetPageRange(std::int32_t APage, double& ARangeBegin, double& ARangeEnd, std::int32_t& AYOffset) override;
  void CALC_CreateAllPictures() override;
  void CALC_CheckScaleField() override;
  void INFO_AppendMacroParameters(TLTO_CalculatedLocTypeVars& CalcVars) override;
  // After children were deleted: the logs' legends, the frame's, then its legend elements.
  void LEGEND_CalcAfterElementDelete();
  // Of the quick settings a frame handles only the vertical scale (447), and only with a
  // master-column child; every other one goes to the children.
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config) override;
  bool QView_PrepareConfigClass(TG_Varnik& Config) override;
  void QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) override;

  // ---- Data binding (ObjectFrameBinding.cpp) ----
  void DATA_ResetGroupElements();
  std::string GetDATA_ProjectID() override;
  TG_Varnik* GetDATA_FirstObject() override;
  // The first object of the objects cache, as the frame's own questions read it; null without one.
  virtual std::unique_ptr<IFrameObjectView> GetDATA_FirstObjectView();
  // The frame queries with the query helper, by their own types; null without frame queries (the
  // object frames hand them out).
  virtual std::unique_ptr<IFrameQueries> GetDATA_FrameQueriesView();
  TG_Varnik* DATA_GetSourceQuery(std::string_view SourceName) override;
  void DATA_AddQueryDataSources(TStringList& List) override;
  void DATA_GetFrameQueryDataSources(TStringList& List);
  TG_Varnik* DATA_TryLoadLocation(std::string_view PRJID, std::int32_t LOCID) override;
  void DATA_ExecuteMasterFrameQuery(const IFrameDatabase* DataBase, const TGO_PortalData* PortalData);
  void DATA_PortalParamsToFrameQueries(const TGO_PortalData& PortalData);
  void DATA_CheckPrepareGroupMessData();
  void PORTAL_CheckGraphic(TStringList& Protocol) override;
  void EMDLAYOUTS_SaveToBuffer();
  void EMDLAYOUTS_RestoreFromBuffer();

  // ---- IVarnikFrameConnection ----
  void DATA_ConnectDataClassCalc(TG_Varnik* ADataClass, TG_Varnik* AVOMSingleQuery,
                                 TClassConnectOptions AConnectOptions) override;
  // False until the object-manager nodes exist.
  bool DATA_CheckConnectVOMDB(TG_Varnik* AVOMClass) override;
  void DATA_CheckExecuteMasterFrameQuery() override;
  void DATA_ConnectAndCalcDrawElements() override;
  void DATA_Clear(bool ClearFrameQueryParams) override;

 private:
  // Connects the frame to the scratch query's result, keeping the frame-query parameters.
  void ConnectToQueryResult(const IFrameScratchQuery& AScratchQuery);
  void SetFrameQueriesParamsFrom(const IFrameDatabase* DataBase, const TGO_PortalData* PortalData);
  std::vector<TGClass_GraphicElementar*> ChildrenOfMasterColumnType() const;
  bool HandlesVerScaleSelector(const TG_Varnik& Config);
  void ParentUpdate(TGClass_GraphicElementar* AChild, TGL_PUType AUpdateType);
  void AlignMasterColumns(TGClass_GraphicElementar& AChild);
};

}  // namespace varnik
