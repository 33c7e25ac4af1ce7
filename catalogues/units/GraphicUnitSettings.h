// The unit settings a graphic document stores: its unit systems, and a page's projection
// between paper and world with the units its coordinate texts use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_StringList;

// Class ID 1280: child item 15 of a graphic.
class TGClass_GraphicUnitSystems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UnitSystemFixedIdent = 1, UnitSystemGUIDsIdent, DefaultUnitSystemIdent, AllowQuickConfigIdent };

  bool UnitSystemFixed() const { return GetPVBoolean(UnitSystemFixedIdent); }
  void SetUnitSystemFixed(bool value) { SetPVBoolean(UnitSystemFixedIdent, value); }
  TGClass_StringList* UnitSystemGUIDs() const;
  std::string DefaultUnitSystem() const { return GetPVString(DefaultUnitSystemIdent); }
  void SetDefaultUnitSystem(std::string_view value) { SetPVString(DefaultUnitSystemIdent, value); }
  bool AllowQuickConfig() const { return GetPVBoolean(AllowQuickConfigIdent); }
  void SetAllowQuickConfig(bool value) { SetPVBoolean(AllowQuickConfigIdent, value); }

  // Run-time only: the quick configuration changed the default unit system.
  bool QVCDefaultUnitSystemChanged = false;

  void InitProperties() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 169: child item 2 of a graphic page; the page computes with it.
class TGClass_ProjectionParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    PaperPosXIdent = 1, PaperPosYIdent, WorldPosXIdent, WorldPosYIdent, ScaleXIdent, ScaleYIdent,
    XDirectionRightIdent, YDirectionDownIdent, UseProjectionIdent
  };

  // Paper positions in tenths of a millimetre.
  std::int32_t PaperPosX() const { return GetPVInt32(PaperPosXIdent); }
  void SetPaperPosX(std::int32_t value) { SetPVInt32(PaperPosXIdent, value); }
  std::int32_t PaperPosY() const { return GetPVInt32(PaperPosYIdent); }
  void SetPaperPosY(std::int32_t value) { SetPVInt32(PaperPosYIdent, value); }
  double WorldPosX() const { return GetPVReal(WorldPosXIdent); }
  void SetWorldPosX(double value) { SetPVReal(WorldPosXIdent, value); }
  double WorldPosY() const { return GetPVReal(WorldPosYIdent); }
  void SetWorldPosY(double value) { SetPVReal(WorldPosYIdent, value); }
  double ScaleX() const { return GetPVReal(ScaleXIdent); }
  void SetScaleX(double value) { SetPVReal(ScaleXIdent, value); }
  double ScaleY() const { return GetPVReal(ScaleYIdent); }
  void SetScaleY(double value) { SetPVReal(ScaleYIdent, value); }
  bool XDirectionRight() const { return GetPVBoolean(XDirectionRightIdent); }
  void SetXDirectionRight(bool value) { SetPVBoolean(XDirectionRightIdent, value); }
  bool YDirectionDown() const { return GetPVBoolean(YDirectionDownIdent); }
  void SetYDirectionDown(bool value) { SetPVBoolean(YDirectionDownIdent, value); }
  bool UseProjection() const { return GetPVBoolean(UseProjectionIdent); }
  void SetUseProjection(bool value) { SetPVBoolean(UseProjectionIdent, value); }

  void InitProperties() override;
};

// Class ID 170: a unit of the page's coordinate texts; sorted by its factor.
class TGClass_ProjectionUnit : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ProjectionUnitFactorIdent = 1, ProjectionUnitNameIdent };

  double ProjectionUnitFactor() const { return GetPVReal(ProjectionUnitFactorIdent); }
  void SetProjectionUnitFactor(double value) { SetPVReal(ProjectionUnitFactorIdent, value); }
  std::string ProjectionUnitName() const { return GetPVString(ProjectionUnitNameIdent); }
  void SetProjectionUnitName(std::string_view value) { SetPVString(ProjectionUnitNameIdent, value); }

  void InitProperties() override;
  TVarValue GetSortValue() const override;
};

// Class ID 171: kept by descending factor, the largest unit first.
class TGClass_ProjectionUnits : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_ProjectionUnit* Unit(std::int32_t index) const;
  TGClass_ProjectionUnit* AddUnit(double AUnitFactor, std::string_view AUnitName);

  void InitProperties() override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Offers the four classes to the class-ID table (once for the attribute names).
void ProvideGraphicUnitClasses();

}  // namespace varnik
