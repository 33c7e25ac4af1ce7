// The single-object frame (137) and its parameter classes (192, 136, 1149): a group whose
// children show the data of one location object or measuring point, reached through embedded
// object data, a link into a database, a whole project or a whole database. The frame loads the
// object into the group's objects cache and answers its children through IVarnikObjectFrame.
// Item numbers and the connection-type ordinals are stored formats.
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
class TGClass_LoadedVarnikObject;
class TGClass_ProjectParams;
class TGClass_ScaleParams;
class TGClass_VarnikObject;
class TGClass_VarnikObjectsCache;

// Stored as one byte: members are never reordered.
enum TGL_SFrameConType : std::uint8_t { ZORCon_Empty, ZORCon_Data, ZORCon_Link, ZORCon_Project, ZORCon_Database };

// Class ID 1149: which object-manager nodes may bind a frame as a whole.
class TGClass_ObjectFrameLinkOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LinkDatabaseIdent = 1, LinkProjectIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 8877
  std::uint16_t GetClassChangeMsg() const override { return 203; }

  bool LinkDatabase() const { return GetPVBoolean(LinkDatabaseIdent); }
  void SetLinkDatabase(bool value) { SetPVBoolean(LinkDatabaseIdent, value); }
  bool LinkProject() const { return GetPVBoolean(LinkProjectIdent); }
  void SetLinkProject(bool value) { SetPVBoolean(LinkProjectIdent, value); }
  void AllowAllLinkTypes();
};

// Class ID 136: connection type, project and object, scale, link options.
class TGClass_SObjectFrameParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ConnectionTypeIdent = 1, ProjectParamsIdent, LocationIDIdent, INVIDIdent, ScaleParamsIdent,
    ObjectFrameLinkOptionsIdent
  };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3141
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  TGL_SFrameConType ConnectionType() const { return static_cast<TGL_SFrameConType>(GetPVByte(ConnectionTypeIdent)); }
  void SetConnectionType(TGL_SFrameConType value) { SetPVByte(ConnectionTypeIdent, value); }
  TGClass_ProjectParams* ProjectParams() const;
  std::int16_t LocationID() const { return GetPVInt16(LocationIDIdent); }
  void SetLocationID(std::int16_t value) { SetPVInt16(LocationIDIdent, value); }
  std::string INVID() const { return GetPVString(INVIDIdent); }
  void SetINVID(std::string_view value) { SetPVString(INVIDIdent, value); }
  TGClass_ScaleParams* ScaleParams() const;
  TGClass_ObjectFrameLinkOptions* ObjectFrameLinkOptions() const;
};

// Class ID 192: the frame parameters, the embedded object and the frame queries.
class TGClass_SObjectFrameProperties : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SObjectFrameParamsIdent = 1, BorholeDataIdent, FrameQueriesIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 2494
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // A layout, or embedded data without an object, is written as ZORCon_Empty with an empty
  // stream; only outside layouts does a ZORCon_Data frame write its object.
  void BeforeTGStore() override;
  void AfterTGStore() override;

  TGClass_SObjectFrameParams* SObjectFrameParams() const;
  // The frame-query collection (class 520).
  TG_Varnik* FrameQueries() const;

  // Run-time: the type BeforeTGStore found, put back by AfterTGStore.
  TGL_SFrameConType OriginalConnectionType = ZORCon_Empty;
};

// Class ID 137.
class TGClass_SObjectFrame : public TGClass_ObjectFrameBase, public IVarnikObjectFrame {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FramePropertiesIdent = 3 };

  // Out of line: the query helper's class is complete only there.
  TGClass_SObjectFrame();
  ~TGClass_SObjectFrame() override;

  // ---- Persistent base ----
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  void InitHelp() override;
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
  std::string GetDATA_SelectedObjectINVID() override { return {}; }
  std::int32_t GetDATA_ObjectCount() override;
  void DATA_GetObjectIdentifiers(std::int32_t ObjectIndex, TGQResultObjectType& ObjectType, std::string& ObjectID,
                                 std::string& MesPointINVID) override;
  std::string DATA_GetObjectName(std::int32_t ObjectIndex) override;
  std::string DATA_GetMessPointNameHint(std::int32_t DataSourceType, std::int32_t ObjectIndex,
                                        std::int32_t MesPointIndex) override;
  TG_Varnik* GetDATA_FirstObject() override;
  IGroupMeasurementList* GetDATA_MeasurementList() override;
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
  std::int32_t GetIconImageIndex() override;
  // Bit value 2 of AConnectOptions keeps the frame-query parameters; bit value 1 means nothing.
  bool DATA_ConnectDataClass(TG_Varnik* ADataClass, TG_Varnik* AVOMSingleQuery, std::uint32_t AConnectOptions) override;
  // LocationID keeps its value.
  void DATA_Clear(bool ClearFrameQueryParams) override;
  void DATA_ConnectToDrawElements() override;
  void DATA_AllowAllLinkTypes() override;
  // The error of the reload reaches the caller after the frame was calculated again.
  void DATA_ObjectsChanged() override;
  void DATA_Refresh() override;
  void DATA_Refresh(bool ClearFrameQueryParams);
  bool DATA_HasData() override;
  void DATA_AddObjectTypeDefinitionsGUIDs(TStringList& AList) override;

  // ---- Frame operations ----
  // The caller keeps ownership of AVarnikObject: it clears the frame before it frees the object.
  void DATA_ConnectDSCalcObject(std::string_view ADatabaseName, TGClass_VarnikObject& AVarnikObject);
  bool DATA_HasConnectedObject(std::string_view AProjectID, std::int32_t AObjectID);
  bool DATA_GetElevationInfo(double& Elevation, std::int32_t& PaperYStart) override;
  std::string DATA_GetLocationShortName() override;

  TGClass_SObjectFrameProperties* FrameProperties() const;
  TGClass_SObjectFrameParams* FrameParams() const;
  TGClass_VarnikObjectsCache* ObjectsCache() const;
  TGClass_LoadedVarnikObject* FirstCachedObject() const;

  // Run-time: answers GetDATA_QueryHelper.
  std::unique_ptr<TGClass_GQFrameQuery> FFrameQueryHelper;

 private:
  // The open configured database the frame is bound to; null without one.
  TGClass_Database* OpenFrameDatabase();
  // False (and the frame stays cleared) without a configured database of that name.
  bool LinkOneObject(const TGClass_ProjectParams& AProjectParams, std::int32_t AObjectID);
  bool ConnectQueryResult(TG_Varnik* ADataClass, TG_Varnik* AVOMSingleQuery);
  bool ConnectObjectManagerNode(TG_Varnik& ANode);
  // Loads LocationID of ProjectParams from ADatabase into the cache.
  void LoadLinkedObject(TG_Varnik& ADatabase);
  void CalcEmbeddedObject();
  void CalcLinkedObject();
  void ReadEmbeddedObject();
  void ClearCache();
  void UnloadMesData();
  void ClearFrameQueryResults(bool ClearFrameQueryParams);
  TG_Varnik* OwningGraphic() const;
  TGL_SFrameConType ConnectionType() const;
  void SetConnectionType(TGL_SFrameConType AType);
};

// What the object manager's nodes tell a frame that binds to them; nothing binds until the
// object manager registers.
class IObjectFrameNodes {
 public:
  virtual ~IObjectFrameNodes() = default;
  enum class TNodeKind : std::uint8_t { Other, Database, Project, Object, MesPoint };
  virtual TNodeKind NodeKind(TG_Varnik& /*ANode*/) const { return TNodeKind::Other; }
  // The project parameters of an object or measuring-point node; null for none.
  virtual TGClass_ProjectParams* GetProjectParams(TG_Varnik& /*ANode*/) const { return nullptr; }
  virtual std::int32_t LocationID(TG_Varnik& /*ANode*/) const { return 0; }
  virtual std::string MesPointINVID(TG_Varnik& /*ANode*/) const { return {}; }
  // The single query the node was found by; null for none.
  virtual TG_Varnik* GetParentSingleQuery(TG_Varnik& /*ANode*/) const { return nullptr; }
};

const IObjectFrameNodes& ObjectFrameNodes();
// Null puts the neutral answer back; the replaced one is handed back.
std::unique_ptr<IObjectFrameNodes> RegisterObjectFrameNodes(std::unique_ptr<IObjectFrameNodes> impl);

// What the single- and multi-object frames share: the open configured database of that name
// (null otherwise; opens nothing), and their frame queries' loaded results dropped, with the
// queries' parameters when asked.
TGClass_Database* OpenConfiguredDatabase(std::string_view AName);
void ClearLoadedFrameQueries(TG_Varnik* AFrameQueries, bool AClearParams);

void ProvideSingleObjectFrameClasses();

}  // namespace varnik
