// The named polygons and polylines a chart design carries in its own coordinates (classification
// fields, design lines, curve areas), and their list, which also tells in which named area a
// diagram position lies.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_PolyCurve;
class TGClass_PolyPoints;
class TGClass_SignOutLine;

// Class ID 403.
class TGClass_UserPolyLine : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    NameIdent = 1, PolyPointsIdent, SignOutLineIdent, FormulaIdent, DecimalsIdent, PolyCurveIdent,
    AbsoluteCoordsIdent, ClipPolyIdent
  };

  void InitProperties() override;
  void InitHelp() override;
  // Name, or "Surfaces" when it is empty.
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 208; }

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  TGClass_PolyPoints* PolyPoints() const;
  TGClass_SignOutLine* SignOutLine() const;
  std::string Formula() const { return GetPVString(FormulaIdent); }
  void SetFormula(std::string_view value) { SetPVString(FormulaIdent, value); }
  std::uint8_t Decimals() const { return GetPVByte(DecimalsIdent); }
  void SetDecimals(std::uint8_t value) { SetPVByte(DecimalsIdent, value); }
  TGClass_PolyCurve* PolyCurve() const;
  bool AbsoluteCoords() const { return GetPVBoolean(AbsoluteCoordsIdent); }
  void SetAbsoluteCoords(bool value) { SetPVBoolean(AbsoluteCoordsIdent, value); }
  bool ClipPoly() const { return GetPVBoolean(ClipPolyIdent); }
  void SetClipPoly(bool value) { SetPVBoolean(ClipPolyIdent, value); }
};

// Class ID 404: the ordered user polylines of a chart design.
class TGClass_UserPolyLines : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void InitRuntime() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // "Areas".
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 201; }

  std::int32_t UserPolyLineCount() const { return Count(); }
  TGClass_UserPolyLine* UserPolyLine(std::int32_t Index) const;
  TGClass_UserPolyLine* AddUserPolyLine();

  // Every member's region of its points scaled by 1000; NullPoly becomes the first member
  // without points.
  void PrepareRegions1000();
  void DeleteRegions1000();
  // The Name of the first area in list order whose region holds the position (chart
  // coordinates, scaled by 1000 and rounded); empty when none does. The regions are made for
  // the test and freed afterwards, also when it fails.
  std::string ClassifyPoint(double X, double Y);

  TGClass_UserPolyLine* NullPoly = nullptr;  // run time, not owned
};

}  // namespace varnik
