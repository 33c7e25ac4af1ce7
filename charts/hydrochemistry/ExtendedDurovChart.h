// The extended Durov chart's part of the chart definition: the chart (class 1422) with its left and
// top triangles of free parameters (1421) and the extension (1420) by an XY part to the right
// (1424) and one below (1423) the square. Class IDs and item idents are stored formats.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_FieldDefs;
class TGClass_GDChartAxis;
class TGClass_GDChartParameter;
class TGClass_Record;
class TStringList;

// What both XY parts are: one axis, whose chart parameter is the plotted parameter and whose
// scale is the part's value axis. Their stored parent is TG_Varnik.
class TGClass_GDChartDurovXYPart : public TG_Varnik {
 public:
  enum : std::int32_t { GDChartAxisIdent = 1 };

  void InitProperties() override;

  TGClass_GDChartAxis* GDChartAxis() const;
};

// Class ID 1424: the XY part to the right of the square.
class TGClass_GDChartDurovXYRight : public TGClass_GDChartDurovXYPart {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;  // "Right XY-diagram"
};

// Class ID 1423: the XY part below the square.
class TGClass_GDChartDurovXYBottom : public TGClass_GDChartDurovXYPart {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;  // "Bottom XY-diagram"
};

// Class ID 1420.
class TGClass_GDChartDurovExt : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GDChartDurovXYRightIdent = 1, GDChartDurovXYBottomIdent, UseExtIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  // The XY parts are shown only while the extension is on.
  void TreeViewUI_CreateChildNodes() override;

  TGClass_GDChartDurovXYRight* GDChartDurovXYRight() const;
  TGClass_GDChartDurovXYBottom* GDChartDurovXYBottom() const;
  bool UseExt() const { return GetPVBoolean(UseExtIdent); }
  void SetUseExt(bool value) { SetPVBoolean(UseExtIdent, value); }
};

// Class ID 1421: one triangle, its corners free parameters.
class TGClass_GDChartTriangleDurov : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    GDChartParameterTopIdent = 1, GDChartParameterBottomIdent, GDChartParameterRightIdent, RevertAxisIdent
  };

  void InitProperties() override;
  // "Left triangle" under ident 1 of its parent, else "Top triangle".
  std::string GetUserClassName() const override;

  TGClass_GDChartParameter* GDChartParameterTop() const;
  TGClass_GDChartParameter* GDChartParameterBottom() const;
  TGClass_GDChartParameter* GDChartParameterRight() const;
  bool RevertAxis() const { return GetPVBoolean(RevertAxisIdent); }
  void SetRevertAxis(bool value) { SetPVBoolean(RevertAxisIdent, value); }

  // The sample's point in this triangle written into AResultRecord; the error text, empty on
  // success.
  std::string AddToResultRecord(TGClass_Record& AInputRecord, TGClass_Record& AResultRecord,
                                const TGClass_FieldDefs& AFieldDefs, bool AIsTop) const;
};

// Class ID 1422.
class TGClass_GDChartDurovN : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GDChartTriangleDurovLeftIdent = 1, GDChartTriangleDurovTopIdent, GDChartDurovExtIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;

  TGClass_GDChartTriangleDurov* GDChartTriangleDurovLeft() const;
  TGClass_GDChartTriangleDurov* GDChartTriangleDurovTop() const;
  TGClass_GDChartDurovExt* GDChartDurovExt() const;
  bool UseExt() const;

  // Every formula the chart needs is set (blanks count as set).
  bool CheckParameters() const;
  // List is cleared first.
  void GetUsedDatTypes(TStringList& List) const;

  // The message of the last data collection that failed; run time only.
  std::string Protokoll;

 private:
  // Six triangle corners (left, then top; each top, bottom, right), with the extension its
  // bottom and then its right axis parameter; a missing one is null.
  std::vector<TGClass_GDChartParameter*> UsedParameters() const;
};

void ProvideExtendedDurovChartClasses();

}  // namespace varnik
