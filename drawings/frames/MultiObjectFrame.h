// The multi-object frame (321) and its parameter classes (326, 325, 931): a group whose children
// address a list of objects by position. The list is kept as a query result; each object is
// loaded into the group's objects cache only when a child first asks for its position. Item
// numbers and the connection-type ordinals are stored formats.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/ClassIds.h"
#include "graphics/elements/ElementInterfaces.h"
#include "graphics/elements/ObjectFrameBase.h"

namespace varnik {

class TGClass_Database;
class TGClass_GQFrameQuery;
class TGClass_DocumentLinksChangeInfo;
class TGClass_GQResult;
class TGClass_LoadedVarnikObject;
class TGClass_ObjectFrameLinkOptions;
class TGClass_ProjectParams;
class TGClass_ScaleParams;
class TGClass_VarnikObjectsCache;

// Stored as one byte: members are never reordered.
enum TGL_MFrameConType : std::uint8_t { GLMCon_ResultObjects, GLMCon_Project, GLMCon_Database };

// Class ID 931: alignment of the objects' columns to a common elevation.
class TGClass_MObjectFrameElevation : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { AlignElevationIdent = 1, UserStartElevationIdent, StartElevationIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 4241

  bool AlignElevation() const { return GetPVBoolean(AlignElevationIdent); }
  void SetAlignElevation(bool value) { SetPVBoolean(AlignElevationIdent, value); }
  bool UserStartElevation() const { return GetPVBoolean(UserStartElevationIdent); }
  void SetUserStartElevation(bool value) { SetPVBoolean(UserStartElevationIdent, value); }
  double StartElevation() const { return GetPVReal(StartElevationIdent); }
  void SetStartElevation(double value) { SetPVReal(StartElevationIdent, value); }
  bool CanSetStartElevation() const { return AlignElevation() && UserStartElevation(); }
};

// Class ID 325: the object list, the connection type, the project, the link options.
class TGClass_MObjectFrameParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FrameElementsIdent = 1, ConnectionTypeIdent, ProjectParamsIdent, ObjectFrameLinkOptionsIdent };

  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;  // 3141
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  TGClass_GQResult* FrameElements() const;
  TGL_MFrameConType ConnectionType() const { return static_cast<TGL_MFrameConType>(GetPVByte(ConnectionTypeIdent)); }
  void SetConnectionType(TGL_MFrameConType value) { SetPVByte(ConnectionTypeIdent, value); }
  TGClass_ProjectParams* ProjectParams() const;
  TGClass_ObjectFrameLinkOptions* ObjectFrameLinkOptions() const;

  // Run-time: written by the graphic when the quick-view selection changes.
  std::string CurrentSelectedObjectINVID;
};

// Class ID 326: parameters, scale, frame queries, elevation alignment.
class TGClass_MObjectFrameProperties : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FrameParamsIdent = 1, ScaleParamsIdent, FrameQueriesIdent, FrameElevationIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2494
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  TGClass_MObjectFrameParams* FrameParams() const;
  TGClass_ScaleParams* ScaleParams() const;
  TG_Varnik* FrameQueries() const;
  TGClass_MObjectFrameElevation* FrameElevation() const;
};

// Class ID 321.
class TGClass_MObjectFrame : public TGClass_ObjectFrameBase, public IVarnikObjectFrame {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FramePropertiesIdent = 3 };

  // Out of line: the query helper's class is complete only there.
  TGClass_MObjectFrame();
  ~TGClass_MObjectFrame() override;

  // ---- Persistent base ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void InitHelp() override;
  // In a layout the frame is written without objects and project; memory keeps both.
  void BeforeTGStore() override;
  void AfterTGStore() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  TG_Varnik* TreeViewUI_DefaultClass() override;
  using TG_Varnik::ChangeInternalDocumentLinks;
  void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& ChangeInfo);

  // ---- IVarnikObjectFrame and the element operations of the same names ----
  TG_Varnik* GetDATA_Database() override;
  IFrameDatabase* GetDATA_FrameDatabase() override;
  TG_Varnik* GetDATA_QueryHelper() override;
  std::string GetDATA_ProjectID() override;
  std::string GetDATA_ObjectINVID() override;
  void DATA_GetObjectIDList(TStringList& List) override;
  std::string GetDATA_SelectedObjectINVID() override;
  std::int32_t GetDATA_ObjectCount() override;
  void DATA_GetObjectIdentifiers(std::int32_t ObjectIndex, TGQResultObjectType& ObjectType, std::string& ObjectID,
                                 std::string& MesPointINVID) override;
  // Positions from 1; 0 stands for all objects.
  std::string DATA_GetObjectName(std::int32_t ObjectIndex) override;
  std::string DATA_GetMessPointNameHint(std::int32_t DataSourceType, std::int32_t ObjectIndex,
                                        std::int32_t MesPointIndex) override;
  TG_Varnik* GetDATA_FirstObject() override;
  IGroupMeasurementList* GetDATA_MeasurementList() override;
  // Positions from 0.
  TG_Varnik* DATA_GetObject(std::int32_t ObjectIndex) override;
  std::unique_ptr<IFrameObjectView> DATA_GetObjectViewAt(std::int32_t ObjectIndex) override;
  using TGClass_GraphicElementar::DATA_GetObject;
  TG_Varnik* DATA_TryLoadLocation(std::string_view PRJID, std::int32_t LOCID) override;
  TG_Varnik* DATA_GetDBVarnikObject() override;
  void DATA_AddQueryDataSources(TStringList& List) override;
  TG_Varnik* DATA_GetSourceQuery(std::string_view SourceName) override;
  bool DATA_GetMFrameElevation(double& AMaxElevation) override;

  // ---- Element and group operations ----
  const TVarnikClass* GetPositionFrameClass() const override;
  TG_Varnik* GraphicProperties() const override;
  void CalcDraw(TDeviceContext* CalcDC) override;
  std::string GetObjName() const override;
  IElementScaleParams* INFO_GetScaleParams() override;
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config) override;
  bool QView_PrepareConfigClass(TG_Varnik& Config) override;
  void QView_DoPropChange(TG_Varnik& Config, std::int32_t TheAction) override;
  void CheckLegendCalcDraw() override;
  TG_Varnik* GetDATA_FrameQueries() override;
  std::unique_ptr<IFrameQueries> GetDATA_FrameQueriesView() override;
  TG_Varnik* GetDATA_ProjectParams() override;
  bool GetDATA_DatabaseConnected() override;
  void SetDATA_DatabaseConnected(bool Value) override;
  bool GetDATA_ProjectConnected() override;
  void SetDATA_ProjectConnected(bool Value) override;
  bool GetDATA_AllowDatabaseConnection() override;
  bool GetDATA_AllowProjectConnection() override;
  bool CheckFrameElevationChange() override;
  std::int32_t GetIconImageIndex() override;
  // Bit value 1 appends to the present objects, bit value 2 keeps the frame-query parameters.
  bool DATA_ConnectDataClass(TG_Varnik* ADataClass, TG_Varnik* AVOMSingleQuery, std::uint32_t AConnectOptions) override;
  // ProjectParams keeps its values.
  void DATA_Clear(bool ClearFrameQueryParams) override;
  void DATA_ConnectToDrawElements() override;
  void DATA_AllowAllLinkTypes() override;
  void DATA_ObjectsChanged() override;
  void DATA_Refresh() override;
  void DATA_Refresh(bool ClearFrameQueryParams);
  bool DATA_HasData() override;
  void DATA_AddObjectTypeDefinitionsGUIDs(TStringList& AList) override;

  // ---- Frame operations ----
  // The reference elevation of the objects the children use; false without objects or alignment.
  bool CalcFrameElevation(double& Elevation);
  // The cached object at a position counted from 0, loaded when missing; null outside the list.
  // A load error is recorded during the primary calculation (null), else raised.
  TGClass_LoadedVarnikObject* DATA_NeedObjectAt(std::int32_t Index);

  TGClass_MObjectFrameProperties* FrameProperties() const;
  TGClass_MObjectFrameParams* FrameParams() const;
  TGClass_MObjectFrameElevation* FrameElevation() const;
  TGClass_GQResult* FrameElements() const;
  TGClass_VarnikObjectsCache* ObjectsCache() const;

  // ---- Run-time members ----
  std::unique_ptr<TGClass_GQFrameQuery> FFrameQueryHelper;
  double MaxElevation = 0;
  bool ElevationFound = false;
  std::unique_ptr<TG_Varnik> OriginalFrameParams;

 private:
  // The open configured database the frame is bound to; null without one.
  TGClass_Database* OpenFrameDatabase();
  bool ConnectObjectManagerNode(TG_Varnik& ANode, TG_Varnik* AVOMSingleQuery, bool AAppend);
  TGClass_LoadedVarnikObject* LoadObjectAt(std::int32_t Index);
  TGL_MFrameConType ConnectionType() const;
  void SetConnectionType(TGL_MFrameConType AType);
  void ClearCache();
  void ClearFrameQueryResults(bool ClearFrameQueryParams);
};

// How an object-manager node puts its objects into a frame's result; until the object manager
// registers, no node adds any.
class IMultiFrameNodes {
 public:
  virtual ~IMultiFrameNodes() = default;
  // The node's objects and their projects added to AResult (appended after the present ones
  // when AAppend); true when the node added objects.
  virtual bool AddObjectsToQueryResult(TG_Varnik& /*ANode*/, TGClass_GQResult& /*AResult*/, bool /*AAppend*/) const {
    return false;
  }
};

const IMultiFrameNodes& MultiFrameNodes();
// Null puts the neutral answer back; the replaced one is handed back.
std::unique_ptr<IMultiFrameNodes> RegisterMultiFrameNodes(std::unique_ptr<IMultiFrameNodes> impl);

void ProvideMultiObjectFrameClasses();

}  // namespace varnik
