// The graphic-export model: the tree of simple export elements (outlines, hatches, texts and
// groups with integer paper coordinates) that drawing code fills instead of a device.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TDxfOutput;
class TGClass_GrfExpElements;
class TWO_System;

// Class ID 149: one coordinate value.
class TGClass_GrfExpPoint : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ValueIdent = 1 };

  void InitProperties() override;

  std::int32_t Value() const { return GetPVInt32(ValueIdent); }
  void SetValue(std::int32_t value) { SetPVInt32(ValueIdent, value); }
};

// Class ID 150: a flat coordinate list, X and Y alternating (x0, y0, x1, y1, ...).
class TGClass_GrfExpPoints : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  void AddPoint(std::int32_t AValue);
  // Value i; 0 when i is out of range.
  std::int32_t GetPointValue(std::int32_t AIndex) const;
  std::int32_t ValueCount() const { return Count(); }
  // The corners (x1, y1), (x2, y1), (x2, y2), (x1, y2).
  void AddRectangle(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
  // Apex (X1, Y1), half width X2, height Y2, in the device's four directions: 1 down (base
  // above), 2 right, 3 up, any other left.
  void AddDreieck(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::int32_t Orient);
  // (X1, Y1), (X1 + X2, Y1 - Y2), (X1, Y1 - Y2).
  void AddHalfDreieck(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2);
};

// Class ID 151: geometry, drawing-layer number and name of an export element or group.
class TGClass_GrfExpBaseInfo : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { PointsIdent = 1, LayerIdent, NameIdent };

  void InitProperties() override;

  TGClass_GrfExpPoints* Points() const;
  std::uint8_t Layer() const { return GetPVByte(LayerIdent); }
  void SetLayer(std::uint8_t value) { SetPVByte(LayerIdent, value); }
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  // The number of coordinate values divided by 2.
  std::int32_t XYPointsCount() const;
};

// Class ID 155: the base of the export elements; no items of its own, item 1 of every element
// is its base info.
class TGClass_GrfExpElement : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GrfExpBaseInfoIdent = 1 };

  virtual TGClass_GrfExpBaseInfo* GrfExpBaseInfo() const;
  // DXF entity type name and subclass marker; empty for the base.
  virtual std::string DXF_PropName() const { return {}; }
  virtual std::string DXF_EntityName() const { return {}; }
  // The Windows colour value of the entity; 0 for the base.
  virtual std::int32_t DXF_GetColor() const { return 0; }
  // The entity on ALayerName, its handle taken from AHandle (then increased). The base writes
  // the start every entity shares: type, handle, layer, colour index, subclass marker.
  virtual void DXF_Write(std::string_view ALayerName, const TWO_System& World, TDxfOutput& AOutput,
                         std::uint32_t& AHandle) const;

  // Value i of the base info's points; 0 when out of range.
  std::int32_t PointValue(std::int32_t AIndex) const;
  // v(i) + round((v(j) - v(i)) / 2), halves to the even neighbour.
  std::int32_t MiddlePointValue(std::int32_t I, std::int32_t J) const;
};

// Class ID 152: a line, polyline, polygon, circle, arc or ellipse. Item 3 is the line style
// (class ID 104), whatever class is registered under that ID.
class TGClass_GrfExpOutLine : public TGClass_GrfExpElement {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { OutLineTypeIdent = 2, LineIdent };

  void InitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string DXF_PropName() const override;
  std::string DXF_EntityName() const override;
  std::int32_t DXF_GetColor() const override;
  // Nothing for a line of Style 0.
  void DXF_Write(std::string_view ALayerName, const TWO_System& World, TDxfOutput& AOutput,
                 std::uint32_t& AHandle) const override;

  TGrfExpOutLineType OutLineType() const { return static_cast<TGrfExpOutLineType>(GetPVByte(OutLineTypeIdent)); }
  void SetOutLineType(TGrfExpOutLineType value) { SetPVByte(OutLineTypeIdent, value); }
  TG_Varnik* Line() const;

  bool Closed = false;  // run time: the last vertex joins the first
};

// Class ID 160: a filled polygon. Item 2 is the fill sign (class ID 103).
class TGClass_GrfExpHatch : public TGClass_GrfExpElement {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GraphicSignIdent = 2 };

  void InitProperties() override;
  std::string DXF_PropName() const override { return "HATCH"; }
  std::string DXF_EntityName() const override { return "AcDbHatch"; }
  std::int32_t DXF_GetColor() const override;
  // A SOLID hatch of the polygon; nothing when the sign's colours are transparent.
  void DXF_Write(std::string_view ALayerName, const TWO_System& World, TDxfOutput& AOutput,
                 std::uint32_t& AHandle) const override;

  TG_Varnik* GraphicSign() const;
};

// Class ID 167: a text at an anchor point. Item 2 is the font (class ID 107).
class TGClass_GrfExpText : public TGClass_GrfExpElement {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FontIdent = 2, TextIdent };

  void InitProperties() override;
  std::string DXF_PropName() const override { return "MTEXT"; }
  std::string DXF_EntityName() const override { return "AcDbMText"; }
  std::int32_t DXF_GetColor() const override;
  // Nothing for an empty text.
  void DXF_Write(std::string_view ALayerName, const TWO_System& World, TDxfOutput& AOutput,
                 std::uint32_t& AHandle) const override;

  TG_Varnik* Font() const;
  std::string Text() const { return GetPVString(TextIdent); }
  void SetText(std::string_view value) { SetPVString(TextIdent, value); }
};

// Class ID 154: a group of export elements and groups (a DXF block).
class TGClass_GrfExpGroup : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GrfExpBaseInfoIdent = 1, ElementsIdent };

  void InitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;

  TGClass_GrfExpBaseInfo* GrfExpBaseInfo() const;
  TGClass_GrfExpElements* Elements() const;
  // Appends the four values to the base info's points and sets its layer and name.
  void SetBaseInfo(std::int32_t X1, std::int32_t Y1, std::int32_t X2, std::int32_t Y2, std::uint8_t ALayer,
                   std::string_view AName);
  // The block reference (INSERT) of the group's block on ALayerName.
  void DXF_Write(std::string_view ALayerName, TDxfOutput& AOutput, std::uint32_t& AHandle) const;

  std::string DXFBlockName;  // run time: assigned by the writer
};

// Class ID 153: the members of a group, in order; items of any class.
class TGClass_GrfExpElements : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  // New members at the end, their base info's layer set.
  TGClass_GrfExpOutLine* AddOutLine(std::uint8_t ALayer, TGrfExpOutLineType AType);
  TGClass_GrfExpHatch* AddHatch(std::uint8_t ALayer);
  TGClass_GrfExpText* AddText(std::uint8_t ALayer);
  TGClass_GrfExpGroup* AddGroup();
};

// Where a producer appends: the export parent's first child of class ID 153; null when the
// parent is null or has none, and the producer then adds nothing.
TGClass_GrfExpElements* FindGrfExpElements(const TG_Varnik* AGRFIOClass);

// Offers the classes for their class IDs.
void ProvideExportModelClasses();

}  // namespace varnik
