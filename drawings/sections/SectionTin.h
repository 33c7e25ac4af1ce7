// 3D world points with their ungenerate point (TIN) files, and the 3D objects derived from the
// lines drawn on a section page. Class IDs and item numbers are stored formats.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"
#include "core/util/SharedRecords.h"

namespace varnik {

class TGClass_GraphicElementar;
class TGClass_Record;
class TStringList;

// Class ID 344: a point of the world (X easting, Y northing, Z elevation unless an operation
// says otherwise).
class TGClass_WorldPoint3D : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { XIdent = 1, YIdent, ZIdent };
  void InitProperties() override;

  double X() const { return GetPVReal(XIdent); }
  void SetX(double value) { SetPVReal(XIdent, value); }
  double Y() const { return GetPVReal(YIdent); }
  void SetY(double value) { SetPVReal(YIdent, value); }
  double Z() const { return GetPVReal(ZIdent); }
  void SetZ(double value) { SetPVReal(ZIdent, value); }
};

// Class ID 345: the ordered points, read from and written to ungenerate point files.
class TGClass_WorldPoints3D : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  // A point file holds at most this many points plus one; later lines are dropped.
  static constexpr std::int32_t kMaxPointCount = 8192;

  void InitProperties() override;

  TGClass_WorldPoint3D* Point(std::int32_t index) const;
  TGClass_WorldPoint3D* AddPoint(double AX, double AY, double AZ);
  // Replaces the points by those of the file (ident, X, Y, Z per line). Message 1686 when the
  // file does not open; a cancel of the running request leaves the list empty.
  void LoadFromUngenerateTin(const std::string& FileName, TGL_ELM_UngResult& UngResult);
  // Appends the points of lines holding X, Y and Z ("." as decimal point, no limit).
  void AddFromASCII(const TStringList& AList);
  // Appends one line per point ("i X Y Z" with WriteID, else "X Y Z") and "END".
  void SaveToUngenerateTin(TStringList& List, bool WriteID) const;
};

// Class ID 350: a line or polyline drawn on a section, in world coordinates.
class TGClass_World3DObject : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { ObjectTypeIdent = 1, WorldPoints3DIdent, AttributeRecordIdent };
  void InitProperties() override;
  void InitRuntime() override;

  std::uint8_t ObjectType() const { return GetPVByte(ObjectTypeIdent); }  // TGL_OType
  void SetObjectType(std::uint8_t value) { SetPVByte(ObjectTypeIdent, value); }
  TGClass_WorldPoints3D* WorldPoints3D() const;
  TGClass_Record* AttributeRecord() const;

  // The element the object was made from; not stored.
  TGClass_GraphicElementar* GraphicDrawElement = nullptr;
};

// Class ID 351: the 3D objects of a section with how many of each kind were made.
class TGClass_World3DObjects : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  void InitRuntime() override;

  TGClass_World3DObject* Object3D(std::int32_t index) const;
  TGClass_World3DObject* AddObject3D();

  // Not stored.
  std::int32_t PolyLineObjectCount = 0;
  std::int32_t LineObjectCount = 0;
  std::int32_t AttrPolyLineObjectCount = 0;
  std::int32_t AttrLineObjectCount = 0;
};

// Paper X (tenths of a millimetre) of a distance along the line in metres at 1:AHorizontalScale;
// a zero scale saturates.
std::int32_t SectionPaperX(double ADistance, double AHorizontalScale, std::int32_t APaperPosX);

// Offers classes 344, 345, 350 and 351 with the names of their items.
void ProvideSectionTinClasses();

}  // namespace varnik
