// The model of one cross-section (class 223): the objects it places along its line, the line
// itself, its parameters and scenes. It projects objects onto the line, measures distances
// along it, orders the objects and answers the paper X of a world point. Item numbers are a
// stored format.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "drawings/sections/SceneProducer.h"
#include "graphics/document/LayoutPartInterfaces.h"
#include "graphics/elements/ElementInterfaces.h"

namespace varnik {

class IVarnikGraphic;
class TGClass_GQQuery;
class TGClass_GraphicElementar;
class TGClass_IDList;
class TGClass_LoadedVarnikObject;
class TGClass_SectionScene;
class TGClass_GQResultObject;
class TGClass_GraphicObjects;
class TGClass_GraphicPage;
class TGClass_LegendItems;
class TGClass_ProjectList;
class TGClass_ProjectParams;
class TGClass_SectionObject;
class TGClass_SectionObjects;
class TGClass_SectionParams;
class TGClass_SectionPoint;
class TGClass_SectionPoints;
class TGClass_SectionScenes;
class TGClass_VarnikObject;
class TGClass_PolyPoints;
class TGClass_ProjectionParams;
class TGClass_World3DObjects;
class TGClass_WorldPoints3D;
class TStringList;
struct TObjectLOCRegistry;

// The kind of change one run of the change sequence answers; stored nowhere.
enum TSectionObjectsChangeFlag : std::uint8_t {
  socfl_SectionStart, socfl_RecalcAllObjects, socfl_NewObject, socfl_DeleteObject, socfl_ScenesChanged,
  socfl_ScenesLoaded, socfl_SceneObjectsChanged, socfl_DimensionChanged, socfl_BreakOff, socfl_RefreshObjectData
};

// The finish dialog (section, CanUnlink, var Link) -> go on; the server has none.
using TSectionFinishCallback = std::function<bool(class TGClass_Section&, bool, bool&)>;

// round(AMetres / (AScale / 10000)): a length on paper in tenths of a millimetre, saturating.
std::int32_t SectionPaperLength(double AMetres, double AScale);
// Every 9999 (within the default tolerance) becomes the mean of the others, 0 without any;
// answers the mean.
double FillMissingElevations(std::vector<double>& AElevations);
// MinElevation under an absolute cut: the cut, or just below the highest top when not below it.
double CutMinElevation(double ACutAbsoluteValue, double AMaxElevation);
// The range end of a frame under the cuts; ARangeTo stays when no data object is there.
struct TSectionCut {
  bool CutAbsolute = false;
  double CutAbsoluteValue = 0;
  bool CutGOK = false;
  double CutGOKValue = 0;
};
// False (nothing to change) when a cut applies but the frame has no data object.
bool ApplySectionCut(const TSectionCut& ACut, bool AHasDataObject, double AObjectElevation, double ARangeFrom,
                     double& ARangeTo, bool& AAutoRange);

class TGClass_Section : public TG_Varnik,
                        public IVarnikSection,
                        public IVarnikSceneProducer,
                        public IVarnikLegendItemProducer {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    SectionObjectsIdent = 1,
    ProjectListIdent,
    SectionParamsIdent,
    SectionPointsIdent,
    SectionScenesIdent,
    SectionNameIdent,
    LegendItemsIdent
  };

  void InitProperties() override;
  void InitRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // the name, else 2382
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void TreeViewUI_CreateChildNodes() override;

  TGClass_SectionObjects* SectionObjects() const;
  TGClass_ProjectList* ProjectList() const;
  TGClass_SectionParams* SectionParams() const;
  TGClass_SectionPoints* SectionPoints() const;
  TGClass_SectionScenes* SectionScenes() const;
  std::string SectionName() const { return GetPVString(SectionNameIdent); }
  void SetSectionName(std::string_view value) { SetPVString(SectionNameIdent, value); }
  TGClass_LegendItems* LegendItems() const;

  // ---- The graphic the section lives in ----
  IVarnikGraphic* Graphic() const;
  // The graphic's elements, only when they are a TGClass_GraphicObjects.
  TGClass_GraphicObjects* GetParentGraphicObjects() const;
  TGClass_GraphicPage* GetParentGraphicPage() const;

  // ---- Objects entering the section ----
  // Null for an object already there, a project missing from the query result, a row without
  // coordinates or a location ID the 16-bit item cannot hold.
  TGClass_SectionObject* AddQueryResult(TGClass_GQQuery& AnQuery, const TGClass_GQResultObject& AnLoc);
  TGClass_SectionObject* AddSectionObject(const TGClass_ProjectParams& ProjectParams, std::int32_t ALocID,
                                          const TObjectLOCRegistry& LOCRegistry, std::string_view ALongName);
  // True when X or Y differs from the stored coordinates; then all of them are taken.
  bool SetSectionObjectCoords(TGClass_SectionObject& AObject, double X, double Y, std::int32_t AEPSG, double ZB,
                              double ZE) const;
  // XCalcCoord, YCalcCoord by the coordinate handling mode.
  void CalcSectionObjectCoords(TGClass_SectionObject& AObject) const;

  // ---- The section line ----
  // From the first element of NewPolys, a polyline; a point on an object binds it.
  void LoadSectionLine(const TGClass_GraphicObjects& NewPolys);
  void LoadSectionLine(const std::string& AFileName);
  void ClearSchnittLine();
  // The point's coordinates, or those of the object it is bound to.
  void GetSectionPointPosition(const TGClass_SectionPoint& APoint, double& X, double& Y) const;
  // Each point's StartDistance := the length of the segment ending there.
  void CalcSectionPointsDistance() const;
  // The perpendicular foot on the nearest segment; false (nothing changed) without one.
  bool CheckVerticalIntersection(TGClass_SectionObject& AObject) const;
  // Projected objects that no longer meet the line go back to spt_none; true when one did.
  bool CheckProjectedObjects();
  // Metres from the line's start; the segment lengths must be current.
  double CalcDistanceOnLine(const TGClass_SectionObject& AObject) const;
  void CalcObjectOrder();
  std::int32_t CalculatePaperX(double WorldX, double WorldY, bool& CalculateOK) const override;
  void TransformCoordinates();
  void MoveSectionPointToObject(TGClass_SectionPoint& APoint, const TGClass_SectionObject& AObject) const;
  bool UpdateObjectCoordsFromLocation(TGClass_SectionObject& ASectionObject, TGClass_VarnikObject& AVarnikObject);
  void RefreshSectionObjects();
  bool NotInSectionList() const;
  bool AllowPreparePage() const;

  // ---- Object frames, scenes and the change sequence (SectionFrames.cpp) ----
  void SectionObjectsChanged(TSectionObjectsChangeFlag ChangeFlag);
  void SectionDimensionChanged(TSectionObjectsChangeFlag ChangeFlag);
  void CheckSectionObjects(TSectionObjectsChangeFlag ChangeFlag);
  void RefreshObjectFrame(TGClass_SectionObject& ASectionObject, TSectionObjectsChangeFlag ChangeFlag);
  void CheckSectionObjectLayer(TGClass_SectionObject& ASectionObject);
  void CheckRemoveGraphicObjects(TGClass_SectionObject& SectionObject);
  void ConnectSectionObjectFrame(TGClass_SectionObject& ASectionObject);
  void CheckSectionLayerNames();
  // "<user class name>: <long name>".
  std::string SectionObjectLayerName(const TGClass_SectionObject& ASectionObject) const;
  // By the scene's SceneObjectsType.
  bool ObjectShowsScene(const TGClass_SectionObject& ASectionObject, const TGClass_SectionScene& AScene) const;
  void SectionStart();
  void SectionStop(const TSectionFinishCallback& ASectionFinishDialog = {});
  bool MustShowFinishSectionDialog() const override;
  bool FinishSection(bool UserCallOptions, const TSectionFinishCallback& ASectionFinishDialog);
  // The graphic's finish: no dialog on the server.
  bool FinishSection(TSectionFinishDialog* ASectionFinishDialog) override;
  bool NeedsObjectLink() const;
  bool CanBreakoff() const;
  void BeforeDelete();
  void GetLayerNumbers(TGClass_IDList& ALayerNumbers) const;
  std::vector<std::int32_t> SectionLayerNumbers() const override;
  void SetFullSceneUsing();
  void RemoveUnknownSceneIDs();
  void DeleteSceneFromObjects(const TGClass_SectionScene& AScene);
  void BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) override;
  void RemoveSectionScene(TGClass_SectionScene& AScene);
  void BreakOffLegendScene(TGClass_SectionScene& AScene);
  void BreakOffSection() override;
  void BreakOffSceneOf(TG_Varnik& ALegend) override;

  // ---- Calculation and frame placement (SectionCalculation.cpp) ----
  void CalculateSection();
  double CalcObjectElevations();
  double GetObjectElevation(const TGClass_LoadedVarnikObject& ALoadedObject) const;
  void CalcElevationRange();
  void PlaceObjectFrame(TGClass_SectionObject& ASectionObject);
  std::int32_t SectionProjectionOK(TGClass_ProjectionParams& AdjustedProjectionParams);

  // ---- Section-wide scene elements and legend items (SectionSceneElements.cpp) ----
  // The scene's element in the frame of the last usable object that has one.
  TGClass_GraphicElementar* FindLastSceneElement(const TGClass_SectionScene& AScene) const;
  // Each visible scene of its kind stretched over all objects, after every placement.
  void CalcGroundLevelLines();
  void CalcObjectInfoScenes();
  void CalcHorScaleScenes();
  void CalcLegendScenes();
  // The unit symbol of the section's coordinate system; empty unless it is known by EPSG code.
  std::string GetSectionUnitName() const;
  // LegendItems: the frames' items in seven groups, each without duplicates.
  void BuildLegendItems();

  // ---- IVarnikSceneProducer, IVarnikLegendItemProducer ----
  void CheckSceneLayer(TG_Varnik& Scene) override;
  TG_Varnik* LEGEND_GetItems() override;

  // ---- IVarnikSection ----
  using TG_Varnik::ChangeInternalDocumentLinks;
  bool FindSectionSceneName(std::int32_t ALayer, std::int32_t ASceneID, std::string& AName) const override;
  void ChangeInternalDocumentLinks(const TGClass_DocumentLinksChangeInfo& AChangeInfo) override;
  std::int32_t BoreholeCount() const override;
  bool WorkStarted() const override { return FWorkStarted; }
  bool HasSectionPoints() const override;
  std::int32_t PaperLength() const override { return SchnittLCMM; }
  std::int32_t PaperHeight() const override { return SchnittHCMM; }
  double MaxElevation() const override { return FMaxElevation; }
  double HorizontalScale() const override;
  bool KonfigurePage() const override;
  bool KonfigureProjection() const override;
  std::int32_t VerticalScale() const override;
  void PrepareProjectionParams(TG_Varnik& AProjectionParams, double AMaxElevation) override;
  std::unique_ptr<TG_Varnik> Create3DObjects(const std::vector<TG_Varnik*>& AElements,
                                             TSection3DObjectCounts& ACounts) const override;
  void AddObjects3DToUngenerate(const TG_Varnik& AObjects3D, std::uint8_t AObjectType,
                                const TG_Varnik* AAttributeStructure, TStringList& ALines) const override;
  void SaveSectionLineAsUngenerateTin(const std::string& FileName) const override;

  // ---- TIN surfaces and 3D objects (SectionTin.cpp) ----
  // Appends the paper points of the surface points that project onto the line; true when
  // PolyPoints then holds a point.
  bool LoadTin(const TGClass_ProjectionParams& PrjSystem, const TGClass_WorldPoints3D& WorldPoints3D,
               TGClass_PolyPoints& PolyPoints);
  // The surface of value lines "X Y Z", for the graphic's section layers.
  bool LoadTin(const TG_Varnik& AProjectionParams, const TStringList& AWorldPointLines,
               TGClass_PolyPoints& APoints) override;
  // The world point of a section point (centimetres along the line and of elevation); false
  // before the line's start or without a segment of length; the out values stay then.
  bool CalcWorldVertex(double PX, double PY, double& NX, double& NY, double& NZ) const;
  // The drawn lines and polylines of GraphicObjects as 3D objects.
  void Create3DObjects(const TGClass_GraphicObjects& GraphicObjects, TGClass_World3DObjects& Objects3D) const;

 private:
  // Steps of RefreshObjectFrame; each answers whether it changed the frame.
  bool CheckObjectFrame(TGClass_SectionObject& ASectionObject);
  bool LoadObjectFrameData(TGClass_SectionObject& ASectionObject, TSectionObjectsChangeFlag ChangeFlag);
  bool BuildObjectFrameElements(TGClass_SectionObject& ASectionObject, TSectionObjectsChangeFlag ChangeFlag,
                                bool Changed);
  void InitSceneElement(TGClass_GraphicElementar& AElement, TGClass_SectionScene& AScene,
                        TSectionObjectsChangeFlag ChangeFlag) const;

  // The foot of the perpendicular from (PX, PY) on the nearest segment (stored point
  // coordinates; ties to the earlier segment); false when no foot lies on a segment.
  bool ProjectOntoLine(double PX, double PY, double& FootX, double& FootY, std::int32_t& Segment) const;
  // The segments before Segment plus the way from its first point to the foot.
  double DistanceToFoot(std::int32_t Segment, double FootX, double FootY) const;

 public:
  // ---- Run-time, in declaration order ----
  double FMaxExtend = 0;
  std::int32_t FMinElementX = 0;
  std::int32_t FMaxElementX = 0;
  std::int32_t FMinElementY = 0;
  std::int32_t FMaxElementY = 0;
  std::int32_t FSectionInnerHeight = 0;
  double MinSectionXCoord = 0;
  double MaxSectionXCoord = 0;
  double MinSectionYCoord = 0;
  double MaxSectionYCoord = 0;
  double FMaxElevation = 0;
  double MinElevation = 0;
  double LowElevation = 0;
  std::int32_t SchnittLCMM = 0;
  std::int32_t SchnittHCMM = 0;
  double MapScreenScale = 1.0;
  std::int32_t MapScaleFactor = 1;
  std::int32_t MapScrollX = 0;
  std::int32_t MapScrollY = 0;
  bool FWorkStarted = false;
  TRect32 ToolScreenRect{};
  bool CoordinatesChanged = false;
};

// Offers the section class and names its items.
void ProvideSectionModelClass();

}  // namespace varnik
