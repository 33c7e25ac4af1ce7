// The 3D world points and their ungenerate point files, and the 3D objects of a section.
// Point files are read line by line: a line gives at most 160 numbers and a file at most 8,193
// points, so an outside file never makes the list grow without bound.
#include "drawings/sections/SectionTin.h"

#include <fstream>
#include <string_view>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/UngenerateLine.h"
#include "core/util/MessageIds.h"
#include "core/util/PathResolver.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "model/tables/Record.h"

namespace varnik {

namespace {

std::string PointText(double value) { return FloatToStrFixedPoint(value, 5); }

// X, Y and Z of a point line (ident, X, Y, Z), false for any other line.
bool ReadPointLine(std::string_view ALine, double& x, double& y, double& z) {
  const std::vector<double> numbers = UngenerateLineNumbers(ALine);
  if (numbers.size() < 4) return false;
  x = numbers[1];
  y = numbers[2];
  z = numbers[3];
  return true;
}

// The first three tokens of a text line as X, Y and Z; no "D" rule here.
bool ReadASCIILine(std::string_view ALine, double& x, double& y, double& z) {
  const std::vector<std::string> tokens = NumberLineTokens(ALine);
  return tokens.size() >= 3 && TryTextToFloat(tokens[0], x) && TryTextToFloat(tokens[1], y) &&
         TryTextToFloat(tokens[2], z);
}

}  // namespace

// ---- Points ----

VARNIK_CLASS_DEFINE(TGClass_WorldPoint3D, TG_Varnik, "TGClass_WorldPoint3D")

void TGClass_WorldPoint3D::InitProperties() {
  InitProperty<TG_PropertyReal>(XIdent);
  InitProperty<TG_PropertyReal>(YIdent);
  InitProperty<TG_PropertyReal>(ZIdent);
}

VARNIK_CLASS_DEFINE(TGClass_WorldPoints3D, TG_Varnik, "TGClass_WorldPoints3D")

void TGClass_WorldPoints3D::InitProperties() { LoadClassCollection(TGClass_WorldPoint3D::StaticVarnikClass()); }

TGClass_WorldPoint3D* TGClass_WorldPoints3D::Point(std::int32_t index) const {
  return MemberAs<TGClass_WorldPoint3D>(*this, index);
}

TGClass_WorldPoint3D* TGClass_WorldPoints3D::AddPoint(double AX, double AY, double AZ) {
  auto* point = InsertItem(CreateWithParent<TGClass_WorldPoint3D>(this));
  point->SetX(AX);
  point->SetY(AY);
  point->SetZ(AZ);
  return point;
}

void TGClass_WorldPoints3D::LoadFromUngenerateTin(const std::string& FileName, TGL_ELM_UngResult& UngResult) {
  FreeAll();
  UngResult.Reset();
  std::ifstream file(ResolveStoredPath(FileName));
  if (!file) throw EVarnikError::CreateResFmt(kMsgCannotOpenFile, {FileName});
  std::string line;
  bool cancelled = false;
  while (!cancelled && std::getline(file, line)) {
    // Past the limit a line is not even parsed.
    if (UngResult.PntC > kMaxPointCount) {
      UngResult.OverMaxPP = true;
    } else if (double x = 0, y = 0, z = 0; ReadPointLine(line, x, y, z)) {
      UngResult.Extend(x, y);
      ++UngResult.PntC;
      AddPoint(x, y, z);
    }
    cancelled = RequestCancelled();
  }
  if (cancelled) FreeAll();
}

void TGClass_WorldPoints3D::AddFromASCII(const TStringList& AList) {
  for (const std::string& line : AList) {
    double x = 0, y = 0, z = 0;
    if (ReadASCIILine(line, x, y, z)) AddPoint(x, y, z);
  }
}

void TGClass_WorldPoints3D::SaveToUngenerateTin(TStringList& List, bool WriteID) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_WorldPoint3D* point = Point(i);
    if (point == nullptr) continue;
    std::string line = WriteID ? std::to_string(i + 1) + " " : std::string();
    line += PointText(point->X()) + " " + PointText(point->Y()) + " " + PointText(point->Z());
    List.Add(std::move(line));
  }
  List.Add("END");
}

// ---- 3D objects ----

VARNIK_CLASS_DEFINE(TGClass_World3DObject, TG_Varnik, "TGClass_World3DObject")

void TGClass_World3DObject::InitProperties() {
  InitProperty<TG_PropertyByte>(ObjectTypeIdent);
  InitVarnikClass<TGClass_WorldPoints3D>(WorldPoints3DIdent);
  InitVarnikClass<TGClass_Record>(AttributeRecordIdent);
}

void TGClass_World3DObject::InitRuntime() { GraphicDrawElement = nullptr; }

TGClass_WorldPoints3D* TGClass_World3DObject::WorldPoints3D() const {
  return ChildAs<TGClass_WorldPoints3D>(*this, WorldPoints3DIdent);
}

TGClass_Record* TGClass_World3DObject::AttributeRecord() const {
  return ChildAs<TGClass_Record>(*this, AttributeRecordIdent);
}

VARNIK_CLASS_DEFINE(TGClass_World3DObjects, TG_Varnik, "TGClass_World3DObjects")

void TGClass_World3DObjects::InitProperties() { LoadClassCollection(TGClass_World3DObject::StaticVarnikClass()); }

void TGClass_World3DObjects::InitRuntime() {
  PolyLineObjectCount = 0;
  LineObjectCount = 0;
  AttrPolyLineObjectCount = 0;
  AttrLineObjectCount = 0;
}

TGClass_World3DObject* TGClass_World3DObjects::Object3D(std::int32_t index) const {
  return MemberAs<TGClass_World3DObject>(*this, index);
}

TGClass_World3DObject* TGClass_World3DObjects::AddObject3D() {
  return InsertItem(CreateWithParent<TGClass_World3DObject>(this));
}

void ProvideSectionTinClasses() {
  ProvideVarnikClass(344, TGClass_WorldPoint3D::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_WorldPoint3D::StaticVarnikClass(),
                           {{1, "X", "TG_PropertyReal"}, {2, "Y", "TG_PropertyReal"}, {3, "Z", "TG_PropertyReal"}});
  ProvideVarnikClass(345, TGClass_WorldPoints3D::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_WorldPoints3D::StaticVarnikClass(), {{0, "WorldPoint3D", "TGClass_WorldPoint3D"}});
  ProvideVarnikClass(350, TGClass_World3DObject::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_World3DObject::StaticVarnikClass(),
                           {{1, "ObjectType", "TG_PropertyByte"},
                            {2, "WorldPoints3D", "TGClass_WorldPoints3D"},
                            {3, "AttributeRecord", "TGClass_Record"}});
  ProvideVarnikClass(351, TGClass_World3DObjects::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_World3DObjects::StaticVarnikClass(), {{0, "World3DObject", "TGClass_World3DObject"}});
}

}  // namespace varnik
