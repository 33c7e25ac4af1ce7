// The objects of a cross-section: one location object each, with its registry coordinates, its
// place on the section line and the scenes its frame shows, and the collection's searches along
// the line. Class IDs, item numbers and the enumerations' byte values are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"

namespace varnik {

class TGClass_IDList;
class TGClass_SObjectFrame;
struct TTG_ClipboardInfo;

enum TSectionPositionType : std::uint8_t { spt_none, spt_direct, spt_projection };
enum TSectionObjectHorPosition : std::uint8_t { sohp_left, sohp_middle, sohp_right, sohp_none };

// Class ID 1000: the offset, in tenths of a millimetre, of one scene's element in one frame.
class TGClass_SectionObjectScenePosition : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { SceneIDIdent = 1, XIdent, YIdent };
  void InitProperties() override;

  std::uint32_t SceneID() const { return GetPVWord32(SceneIDIdent); }
  void SetSceneID(std::uint32_t value) { SetPVWord32(SceneIDIdent, value); }
  std::int32_t X() const { return GetPVInt32(XIdent); }
  void SetX(std::int32_t value) { SetPVInt32(XIdent, value); }
  std::int32_t Y() const { return GetPVInt32(YIdent); }
  void SetY(std::int32_t value) { SetPVInt32(YIdent, value); }
};

// Class ID 1001.
class TGClass_SectionObjectScenePositions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;

  TGClass_SectionObjectScenePosition* FindPosition(std::uint32_t SceneID) const;
  TGClass_SectionObjectScenePosition* PositionNeed(std::uint32_t SceneID);
  // (0, 0) when the scene has no position.
  TPoint32 GetPosition(std::uint32_t SceneID) const;
  void DeletePosition(std::uint32_t SceneID);
};

// Class ID 216: one location object of a section.
class TGClass_SectionObject : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    ProjectIDIdent = 1, LocationIDIdent, ShortNameIdent, LongNameIdent, XCoordIdent, YCoordIdent, ZCoordBIdent,
    ZCoordEIdent, XCalcCoordIdent, YCalcCoordIdent, XIntersectCoordIdent, YIntersectCoordIdent, LineSectionIdent,
    PositionTypeIdent, SceneIDsIdent, GraphicLayerIDIdent, ScenePositionsIdent, EPSGIdent
  };
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;  // LongName
  // StartDistance: sorting the collection orders the objects along the line.
  TVarValue GetSortValue() const override;

  std::string ProjectID() const { return GetPVString(ProjectIDIdent); }
  void SetProjectID(std::string_view value) { SetPVString(ProjectIDIdent, value); }
  std::int16_t LocationID() const { return GetPVInt16(LocationIDIdent); }
  void SetLocationID(std::int16_t value) { SetPVInt16(LocationIDIdent, value); }
  std::string ShortName() const { return GetPVString(ShortNameIdent); }
  void SetShortName(std::string_view value) { SetPVString(ShortNameIdent, value); }
  std::string LongName() const { return GetPVString(LongNameIdent); }
  void SetLongName(std::string_view value) { SetPVString(LongNameIdent, value); }
  double XCoord() const { return GetPVReal(XCoordIdent); }
  void SetXCoord(double value) { SetPVReal(XCoordIdent, value); }
  double YCoord() const { return GetPVReal(YCoordIdent); }
  void SetYCoord(double value) { SetPVReal(YCoordIdent, value); }
  double ZCoordB() const { return GetPVReal(ZCoordBIdent); }
  void SetZCoordB(double value) { SetPVReal(ZCoordBIdent, value); }
  double ZCoordE() const { return GetPVReal(ZCoordEIdent); }
  void SetZCoordE(double value) { SetPVReal(ZCoordEIdent, value); }
  double XCalcCoord() const { return GetPVReal(XCalcCoordIdent); }
  void SetXCalcCoord(double value) { SetPVReal(XCalcCoordIdent, value); }
  double YCalcCoord() const { return GetPVReal(YCalcCoordIdent); }
  void SetYCalcCoord(double value) { SetPVReal(YCalcCoordIdent, value); }
  double XIntersectCoord() const { return GetPVReal(XIntersectCoordIdent); }
  void SetXIntersectCoord(double value) { SetPVReal(XIntersectCoordIdent, value); }
  double YIntersectCoord() const { return GetPVReal(YIntersectCoordIdent); }
  void SetYIntersectCoord(double value) { SetPVReal(YIntersectCoordIdent, value); }
  std::int16_t LineSection() const { return GetPVInt16(LineSectionIdent); }
  void SetLineSection(std::int16_t value) { SetPVInt16(LineSectionIdent, value); }
  TSectionPositionType GetPositionType() const {
    return static_cast<TSectionPositionType>(GetPVByte(PositionTypeIdent));
  }
  void SetPositionType(TSectionPositionType value) { SetPVByte(PositionTypeIdent, value); }
  std::int16_t GraphicLayerID() const { return GetPVInt16(GraphicLayerIDIdent); }
  void SetGraphicLayerID(std::int16_t value) { SetPVInt16(GraphicLayerIDIdent, value); }
  std::uint32_t EPSG() const { return GetPVWord32(EPSGIdent); }
  void SetEPSG(std::uint32_t value) { SetPVWord32(EPSGIdent, value); }
  TGClass_IDList* GetSceneIDs() const;
  TGClass_SectionObjectScenePositions* GetScenePositions() const;

  bool IsOnLine() const { return GetPositionType() != spt_none; }
  // On the line, with a frame whose first data object is there.
  bool CanUsedForConstruction() const;
  // Straight distance between the calculated coordinates.
  double CalcDistanceBetween(const TGClass_SectionObject& AOtherSectionObject) const;
  // From the calculated coordinates to the foot; 0 unless projected.
  double GetProjectionDistance() const;

  // ---- Run-time fields ----
  std::int32_t MapPapX = 0, MapPapY = 0;
  std::int32_t MapVIX = 0, MapVIY = 0;
  double StartDistance = -1;
  bool AnyUse = false;
  double Elevation = 0;
  double BegT = 0;
  std::int32_t PapX = 0, PapY = 0;
  double MaxYWide = 0;
  std::int32_t PapYWide = 0;
  bool DrawEgo = false;
  TSectionObjectHorPosition ObjectHorPosition = sohp_none;
  TGClass_SObjectFrame* ObjectFrame = nullptr;  // not owned: the frame lives in the graphic
};

// Class ID 217: the objects of a section, sorted along the line after every calculation.
class TGClass_SectionObjects : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  // LoadedUsedObjectCount.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;  // 1408
  // Not copyable.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // No tree children.
  void TreeViewUI_CreateChildNodes() override {}

  std::int32_t ObjectCount() const { return Count(); }
  TGClass_SectionObject* ObjectAt(std::int32_t index) const;
  TGClass_SectionObject* AddObject();

  // False, with 1e27 and -1e27, without objects; a flat dimension is widened by 50 each side.
  bool CalcMinMax(double& MinR, double& MinH, double& MaxR, double& MaxH) const;
  // Left and top edges inside, right and bottom outside.
  TGClass_SectionObject* FirstInRect(TPoint32 MPoint, std::int32_t W) const;
  // The project ID compares exactly.
  TGClass_SectionObject* ReturnBrg(std::string_view APrjID, std::int32_t ALocID) const;
  // Strictly within 0.009 in both directions.
  TGClass_SectionObject* FirstOnPnt(double RX, double RY) const;
  // Objects on the line.
  std::int32_t SchnittBrgC() const;

  void ResetSceneIDs();
  void AddSceneID(std::uint32_t SceneID);
  void DeleteSceneID(std::uint32_t SceneID);

  bool HasObjectsWithTableClassData() const;
  bool HasProjectedObjects() const;
  TGClass_SectionObject* FindSectionObjectByLayer(std::int32_t LayerID) const;
  bool IsLayerOfSection(std::int32_t LayerID) const { return FindSectionObjectByLayer(LayerID) != nullptr; }
  TGClass_SectionObject* FindPreviousObjectInSection(std::int32_t CurrentIndex) const;
  TGClass_SectionObject* FindNextObjectInSection(std::int32_t CurrentIndex) const;
  // Both 0 without an object on the line.
  void GetObjectsStartEnd(std::int32_t& PapXStart, std::int32_t& PapXEnd) const;

  // Run-time: the number of objects on the line.
  std::int32_t LoadedUsedObjectCount = 0;
};

void ProvideSectionObjectClasses();

}  // namespace varnik
