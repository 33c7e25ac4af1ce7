// The 3D world points and their ungenerate point files, and the 3D objects of a section.
// Point files are read line by line: a line gives at most 160 numbers and a file at most 8,193
// points, so an outside file never makes the list grow without bound.
#include "drawings/sections/SectionTin.h"

#include <algorithm>
#include <fstream>
#include <limits>
#include <string_view>
#include <vector>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/UngenerateLine.h"
#include "core/util/MessageIds.h"
#include "core/util/PathResolver.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "catalogues/units/GraphicUnitSettings.h"
#include "core/util/MathFunctions.h"
#include "core/util/SafeFile.h"
#include "drawings/sections/SectionLine.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "graphics/GraphicTypes.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/elements/ShapeLine.h"
#include "graphics/elements/ShapePolyLine.h"
#include "graphics/styles/PointLists.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// A paper position in 32 bits: a saturated rounding plus an offset must not wrap.
std::int32_t SaturatedInt32(std::int64_t value) {
  // Clamping comes before the cast, so a value outside 32 bits ends at the nearest limit:
  // 3,000,000,000 becomes 2,147,483,647 and does not turn negative.
  return static_cast<std::int32_t>(
      std::clamp<std::int64_t>(value, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::string PointText(double value) { return FloatToStrFixedPoint(value, 5); }

// X, Y and Z of a point line (ident, X, Y, Z), false for any other line.
bool ReadPointLine(std::string_view ALine, double& x, double& y, double& z) {
  // The numbers count from the ident, so at least four are needed and numbers[0] is dropped;
  // further numbers on the line are ignored. On false, x, y and z keep what the caller put there.
  const std::vector<double> numbers = UngenerateLineNumbers(ALine);
  if (numbers.size() < 4) return false;
  x = numbers[1];
  y = numbers[2];
  z = numbers[3];
  return true;
}

// The first three tokens of a text line as X, Y and Z; no "D" rule here.
bool ReadASCIILine(std::string_view ALine, double& x, double& y, double& z) {
  // There is no ident here: the tokens 1, 10, 20, 5 give X = 1, Y = 10 and Z = 20. The tests stop
  // at the first token that is not a number, so x may already be set when the answer is false; use
  // the outputs only on true.
  const std::vector<std::string> tokens = NumberLineTokens(ALine);
  return tokens.size() >= 3 && TryTextToFloat(tokens[0], x) && TryTextToFloat(tokens[1], y) &&
         TryTextToFloat(tokens[2], z);
}

// The section line as its walk needs it: stored coordinates and the segment lengths.
struct TLinePoint {
  // StartDistance is the length of the segment that ends at this point, not the distance from the
  // line's start. PointAtDistance does not use the first point's value.
  double X = 0, Y = 0, StartDistance = 0;
};

// StartDistance is copied as it stands, so the section's distances must have been calculated
// before this call. The copy does not follow later changes to the points.
std::vector<TLinePoint> LinePointsOf(const TGClass_SectionPoints& APoints) {
  std::vector<TLinePoint> points;
  for (std::int32_t i = 0; i < APoints.Count(); ++i) {
    if (const TGClass_SectionPoint* point = APoints.Point(i))
      points.push_back({point->XCoord(), point->YCoord(), point->StartDistance});
  }
  return points;
}

// The world X and Y at distance d (metres) from the line's start. Segments of length 0 are
// passed over, so a line of such segments has no direction (false). At or beyond the end the
// last segment of length is continued; before the start the first one is continued backwards
// only with ABeforeStart, otherwise that gives false.
bool PointAtDistance(const std::vector<TLinePoint>& ALine, double d, bool ABeforeStart, double& x, double& y) {
  const std::size_t count = ALine.size();
  std::size_t second = 0;  // the chosen segment's end point; 0: none yet
  double segmentStart = 0;
  // For a negative d, segmentStart stays 0, so the fraction below becomes negative. With a first
  // segment of 10 m and d = -3 it is -0.3, a point 3 m before the start on the extended segment.
  if (d < 0) {
    if (!ABeforeStart) return false;
    for (std::size_t i = 1; i < count && second == 0; ++i) {
      if (ALine[i].StartDistance > 0) second = i;
    }
  } else {
    double sum = 0;
    for (std::size_t i = 1; i < count && second == 0; ++i) {
      // The strict comparison keeps a segment of length 0 from being chosen, which would divide by
      // zero below. With lengths 10, 0 and 5, d = 12 fails at 10 twice and then takes the third
      // segment with segmentStart 10. A d of exactly 10 also takes the third segment, at its
      // start.
      if (d < sum + ALine[i].StartDistance) {
        second = i;
        segmentStart = sum;
      }
      sum += ALine[i].StartDistance;
    }
    // Reached with no choice when d is at or beyond the end; sum is then the full length. The
    // search runs from the last segment back to the first, and i-- > 1 also stops at once for a
    // list of no or one point. With lengths 10, 0 and 5 and d = 20, the last segment starts at 15
    // - 5 = 10, so a = 10 and the fraction is 2: 5 m past the end.
    for (std::size_t i = count; second == 0 && i-- > 1;) {
      if (ALine[i].StartDistance > 0) {
        second = i;
        // Segments passed over on the way back have length 0, so the total less this segment's
        // length is exactly where it starts.
        segmentStart = sum - ALine[i].StartDistance;
      }
    }
  }
  // Nothing has been written to x and y up to here, so a false answer leaves them unchanged.
  if (second == 0) return false;
  const TLinePoint& p = ALine[second - 1];
  const TLinePoint& q = ALine[second];
  const double a = d - segmentStart;
  x = p.X + a / q.StartDistance * (q.X - p.X);
  y = p.Y + a / q.StartDistance * (q.Y - p.Y);
  return true;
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

// Appends without testing for duplicates or for a maximum; the limit on points belongs to
// LoadFromUngenerateTin alone.
TGClass_WorldPoint3D* TGClass_WorldPoints3D::AddPoint(double AX, double AY, double AZ) {
  auto* point = InsertItem(CreateWithParent<TGClass_WorldPoint3D>(this));
  point->SetX(AX);
  point->SetY(AY);
  point->SetZ(AZ);
  return point;
}

void TGClass_WorldPoints3D::LoadFromUngenerateTin(const std::string& FileName, TGL_ELM_UngResult& UngResult) {
  // The old points go before the file is opened, so the list is already empty when the exception
  // for an unreadable file leaves this method.
  FreeAll();
  UngResult.Reset();
  std::ifstream file(ResolveStoredPath(FileName));
  if (!file) throw EVarnikError::CreateResFmt(kMsgCannotOpenFile, {FileName});
  std::string line;
  bool cancelled = false;
  while (!cancelled && std::getline(file, line)) {
    double x = 0, y = 0, z = 0;
    if (ReadPointLine(line, x, y, z)) {
      // The test comes before the count goes up, so a point is still taken at PntC equal to
      // kMaxPointCount: the list ends with kMaxPointCount + 1 points. Later point lines are still
      // read, but neither widen the extent nor raise the count.
      if (UngResult.PntC > kMaxPointCount) {
        // Only a point dropped sets the flag: the closing "END" of a full file drops none.
        UngResult.OverMaxPP = true;
      } else {
        UngResult.Extend(x, y);
        ++UngResult.PntC;
        AddPoint(x, y, z);
      }
    }
    // Asked once per line, after the line has been handled, so a long file can be stopped between
    // two lines.
    cancelled = RequestCancelled();
  }
  // A cancelled load leaves no partial surface. UngResult keeps the count and extent gathered up
  // to then, so they do not describe the emptied list.
  if (cancelled) FreeAll();
}

// Adds to the points already there, unlike LoadFromUngenerateTin, which empties the list first.
// Lines that do not start with three numbers are passed over silently.
void TGClass_WorldPoints3D::AddFromASCII(const TStringList& AList) {
  for (const std::string& line : AList) {
    double x = 0, y = 0, z = 0;
    if (ReadASCIILine(line, x, y, z)) AddPoint(x, y, z);
  }
}

// WriteID decides who can read the lines back: with the ID a line has the four numbers
// ReadPointLine wants, without it only three. AddObjects3DToUngenerate leaves it out because it
// writes one number above the whole object.
void TGClass_WorldPoints3D::SaveToUngenerateTin(TStringList& List, bool WriteID) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_WorldPoint3D* point = Point(i);
    if (point == nullptr) continue;
    // The ID is the list position plus one, so a member passed over leaves a gap in the numbers.
    std::string line = WriteID ? std::to_string(i + 1) + " " : std::string();
    line += PointText(point->X()) + " " + PointText(point->Y()) + " " + PointText(point->Z());
    List.Add(std::move(line));
  }
  // Written for an empty list too, so each block of points is closed.
  List.Add("END");
}

// ---- 3D objects ----

VARNIK_CLASS_DEFINE(TGClass_World3DObject, TG_Varnik, "TGClass_World3DObject")

void TGClass_World3DObject::InitProperties() {
  InitProperty<TG_PropertyByte>(ObjectTypeIdent);
  InitVarnikClass<TGClass_WorldPoints3D>(WorldPoints3DIdent);
  InitVarnikClass<TGClass_Record>(AttributeRecordIdent);
}

// The pointer refers to the drawing element the object was made from and does not own it. It is no
// item of the class, and it must not be used after the element is gone.
void TGClass_World3DObject::InitRuntime() { GraphicDrawElement = nullptr; }

TGClass_WorldPoints3D* TGClass_World3DObject::WorldPoints3D() const {
  return ChildAs<TGClass_WorldPoints3D>(*this, WorldPoints3DIdent);
}

TGClass_Record* TGClass_World3DObject::AttributeRecord() const {
  return ChildAs<TGClass_Record>(*this, AttributeRecordIdent);
}

VARNIK_CLASS_DEFINE(TGClass_World3DObjects, TG_Varnik, "TGClass_World3DObjects")

void TGClass_World3DObjects::InitProperties() { LoadClassCollection(TGClass_World3DObject::StaticVarnikClass()); }

// The counters are run-time values filled while objects are created. Create3DObjects calls this
// method directly to set them back to zero.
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

// ---- The section's conversions ----

bool TGClass_Section::LoadTin(const TGClass_ProjectionParams& PrjSystem, const TGClass_WorldPoints3D& WorldPoints3D,
                              TGClass_PolyPoints& PolyPoints) {
  // Brings the segment lengths up to date before any point is placed by its distance along the
  // line.
  CalcSectionPointsDistance();
  const double horizontalScale = SectionParams()->HorizontalScale();
  for (std::int32_t i = 0; i < WorldPoints3D.Count(); ++i) {
    const TGClass_WorldPoint3D* point = WorldPoints3D.Point(i);
    double footX = 0, footY = 0;
    // Points without a projection onto the line are left out, so PolyPoints can get fewer points
    // than the surface has. The others follow in the surface's order, not sorted by distance.
    std::int32_t segment = -1;
    // The projection of a section object at the point, without making one per point.
    if (point == nullptr || !ProjectOntoLine(point->X(), point->Y(), footX, footY, segment)) continue;
    const std::int32_t x = SectionPaperX(DistanceToFoot(segment, footX, footY), horizontalScale, PrjSystem.PaperPosX());
    // Paper Y grows downwards as Z falls. With WorldPosY 10000, ScaleY 50 and PaperPosY 200, a Z
    // of 95 gives (100 - 95) / 0.5 = 10, so y = 210. The sum is formed in 64 bits and only then
    // brought back to 32.
    const std::int32_t y = SaturatedInt32(
        std::int64_t{RoundHalfEvenInt32((PrjSystem.WorldPosY() / 100 - point->Z()) / (PrjSystem.ScaleY() / 100))} +
        PrjSystem.PaperPosY());
    PolyPoints.AddSimplePoint(x, y);
  }
  // The answer looks at the whole target list, so points it held before the call count as well.
  return PolyPoints.Count() > 0;
}

bool TGClass_Section::LoadTin(const TG_Varnik& AProjectionParams, const TStringList& AWorldPointLines,
                              TGClass_PolyPoints& APoints) {
  // A parameter object of another class gives false before any line is read, with APoints
  // unchanged.
  const auto* projection = dynamic_cast<const TGClass_ProjectionParams*>(&AProjectionParams);
  if (projection == nullptr) return false;
  // The surface is only a temporary carrier for the parsed lines and ends with this call; APoints
  // receives the projected paper positions.
  auto surface = CreateRoot<TGClass_WorldPoints3D>();
  surface->AddFromASCII(AWorldPointLines);
  return LoadTin(*projection, *surface, APoints);
}

bool TGClass_Section::CalcWorldVertex(double PX, double PY, double& NX, double& NY, double& NZ) const {
  double x = 0, y = 0;
  // PX and PY are hundredths of a metre: PX 1250 is 12.5 m along the line and PY 9500 is a Z of
  // 95. A negative PX is refused, while one beyond the end continues the last segment. The local x
  // and y keep NX and NY unchanged on false.
  if (!PointAtDistance(LinePointsOf(*SectionPoints()), PX / 100, false, x, y)) return false;
  NX = x;
  NY = y;
  NZ = PY / 100;
  return true;
}

namespace {

// One vertex per source point: a point before the line's start lies on the first segment
// continued backwards, as one beyond the end lies on the last continued forwards.
void AddVertex(const std::vector<TLinePoint>& ALine, double PX, double PY, TGClass_WorldPoints3D& AVertices) {
  double x = 0, y = 0;
  // The result can be ignored because both Create3DObjects methods first make sure that the line
  // has a segment of length; with ABeforeStart set, that is the only condition for success. A new
  // caller must make the same test, or the vertex lands at 0, 0.
  PointAtDistance(ALine, PX / 100, true, x, y);
  AVertices.AddPoint(x, y, PY / 100);
}

// The 3D object of an element, its attributes copied; true when they are not empty.
bool AddObjectOf(TGClass_GraphicElementar& AElement, TGL_OType AType, TGClass_World3DObjects& Objects3D,
                 TGClass_World3DObject*& AObject) {
  // The object is added whatever the answer is: false only means that there are no attributes to
  // count, not that the object is missing. AObject is therefore set on every return.
  AObject = Objects3D.AddObject3D();
  AObject->GraphicDrawElement = &AElement;
  AObject->SetObjectType(AType);
  const TGClass_GraphicElementAttributes* attributes = AElement.GetAttributes();
  if (attributes == nullptr) return false;
  const auto* record = dynamic_cast<const TGClass_Record*>(attributes->AttributeRecord());
  if (record != nullptr && AObject->AttributeRecord() != nullptr) AObject->AttributeRecord()->AssignClass(record);
  return !attributes->IsEmpty();
}

void AddPolyLineObject(const std::vector<TLinePoint>& ALine, TGClass_DrawPolyLine& APolyLine,
                       TGClass_World3DObjects& Objects3D) {
  APolyLine.ATTRIBUTES_CheckType();
  // Only a closed polyline counts as GLOT_DrawPolyLine. An open one is filed as GLOT_DrawLine and
  // shares the line counters with the plain line elements.
  const bool closed = APolyLine.IsClosed();
  TGClass_World3DObject* object = nullptr;
  const bool attributed = AddObjectOf(APolyLine, closed ? GLOT_DrawPolyLine : GLOT_DrawLine, Objects3D, object);
  (closed ? Objects3D.PolyLineObjectCount : Objects3D.LineObjectCount) += 1;
  if (attributed) (closed ? Objects3D.AttrPolyLineObjectCount : Objects3D.AttrLineObjectCount) += 1;
  const TGClass_PolyPoints& points = *APolyLine.PolyPoints();
  for (std::int32_t i = 0; i < points.Count(); ++i) {
    if (const TGClass_PolyPoint* point = points.PointAt(i)) AddVertex(ALine, point->RX(), point->RY(), *object->WorldPoints3D());
  }
}

void AddLineObject(const std::vector<TLinePoint>& ALine, TGClass_DrawLine& ALineElement,
                   TGClass_World3DObjects& Objects3D) {
  const double startX = ALineElement.RXPos(), startY = ALineElement.RYPos();
  double x = 0, y = 0;
  // A line whose start lies before the section's start is dropped whole: startX -50 is -0.5 m and
  // returns here, before an object or a count exists. Polylines differ, as their points are
  // continued backwards.
  if (!PointAtDistance(ALine, startX / 100, false, x, y)) return;
  TGClass_World3DObject* object = nullptr;
  if (AddObjectOf(ALineElement, GLOT_DrawLine, Objects3D, object)) ++Objects3D.AttrLineObjectCount;
  ++Objects3D.LineObjectCount;
  object->WorldPoints3D()->AddPoint(x, y, startY / 100);
  // The end is stored as an offset from the start. It may lie before the section's start: startX
  // 200 with RXWide -500 gives -3 m, placed on the first segment continued backwards.
  AddVertex(ALine, startX + ALineElement.RXWide(), startY + ALineElement.RYWide(), *object->WorldPoints3D());
}

// Elements of other classes, and null, match neither cast and are skipped. A polyline with fewer
// than two points makes no object either.
void Add3DObjectOf(const std::vector<TLinePoint>& ALine, TG_Varnik* AElement, TGClass_World3DObjects& Objects3D) {
  if (auto* polyLine = dynamic_cast<TGClass_DrawPolyLine*>(AElement)) {
    if (polyLine->PolyPoints() != nullptr && polyLine->PolyPoints()->Count() > 1)
      AddPolyLineObject(ALine, *polyLine, Objects3D);
  } else if (auto* drawLine = dynamic_cast<TGClass_DrawLine*>(AElement)) {
    AddLineObject(ALine, *drawLine, Objects3D);
  }
}

// A record without values counts as empty. All values are looked at, including the two key fields
// that the attribute export leaves out.
bool RecordIsEmpty(const TGClass_Record& ARecord) {
  for (std::int32_t i = 0; i < ARecord.ValueCount(); ++i)
    if (!ARecord.GetRecordValueAt(i)->Value.empty()) return false;
  return true;
}

}  // namespace

void TGClass_Section::Create3DObjects(const TGClass_GraphicObjects& GraphicObjects,
                                      TGClass_World3DObjects& Objects3D) const {
  // Only the counters restart; objects already in Objects3D stay. The counts then describe this
  // run and not necessarily the whole list.
  Objects3D.InitRuntime();
  if (SectionPoints()->Count() < 2) return;
  CalcSectionPointsDistance();
  const std::vector<TLinePoint> line = LinePointsOf(*SectionPoints());
  // A line without a segment of length places no vertex at all.
  double x = 0, y = 0;
  // Distance 0 serves as a probe: it succeeds exactly when some segment has a length above 0,
  // which AddVertex relies on.
  if (!PointAtDistance(line, 0, false, x, y)) return;
  for (std::int32_t i = 0; i < GraphicObjects.Count(); ++i) Add3DObjectOf(line, GraphicObjects.CollectionItemClass(i), Objects3D);
}

std::unique_ptr<TG_Varnik> TGClass_Section::Create3DObjects(const std::vector<TG_Varnik*>& AElements,
                                                            TSection3DObjectCounts& ACounts) const {
  ACounts = {};
  // The caller always gets a list. If the section line cannot place vertices, the list is empty
  // and the counts are zero.
  auto objects = CreateRoot<TGClass_World3DObjects>();
  if (SectionPoints()->Count() >= 2) {
    CalcSectionPointsDistance();
    const std::vector<TLinePoint> line = LinePointsOf(*SectionPoints());
    double x = 0, y = 0;
    if (PointAtDistance(line, 0, false, x, y))
      for (TG_Varnik* element : AElements) Add3DObjectOf(line, element, *objects);
  }
  // Filled by position, so the order must match the fields of TSection3DObjectCounts: lines, lines
  // with attributes, polylines, polylines with attributes.
  ACounts = {objects->LineObjectCount, objects->AttrLineObjectCount, objects->PolyLineObjectCount,
             objects->AttrPolyLineObjectCount};
  return objects;
}

void TGClass_Section::AddObjects3DToUngenerate(const TG_Varnik& AObjects3D, std::uint8_t AObjectType,
                                               const TG_Varnik* AAttributeStructure, TStringList& ALines) const {
  const auto* objects = dynamic_cast<const TGClass_World3DObjects*>(&AObjects3D);
  if (objects == nullptr) return;
  const auto* structure = dynamic_cast<const TGClass_TableStructure*>(AAttributeStructure);
  const TGClass_FieldDefs* fields = structure != nullptr ? structure->GetFieldDefs() : nullptr;
  for (std::int32_t i = 0; i < objects->Count(); ++i) {
    const TGClass_World3DObject* object = objects->Object3D(i);
    if (object == nullptr || object->ObjectType() != AObjectType) continue;
    // The number is the object's position in the full list, not among those of its type. With a
    // line, a polyline and a line, asking for lines writes 1 and 3. The geometry and attribute
    // exports number alike, so their blocks can be matched.
    ALines.Add(std::to_string(i + 1));
    // The argument itself chooses between geometry and attributes, not the cast result, so a
    // structure of another class does not switch to the geometry export.
    if (AAttributeStructure == nullptr) {
      if (object->WorldPoints3D() != nullptr) object->WorldPoints3D()->SaveToUngenerateTin(ALines, false);
      continue;
    }
    const TGClass_Record* record = object->AttributeRecord();
    if (record == nullptr || fields == nullptr || RecordIsEmpty(*record)) continue;
    // The first two fields of the attribute structures are the keys, not attributes.
    for (std::int32_t f = 2; f < fields->Count(); ++f) ALines.Add(record->GetValue(f));
    ALines.Add("END");
  }
}

void TGClass_Section::SaveSectionLineAsUngenerateTin(const std::string& FileName) const {
  const TGClass_SectionPoints& points = *SectionPoints();
  // A section without points writes nothing, and a file already at that path stays as it is.
  if (points.Count() == 0) return;
  CalcSectionPointsDistance();
  auto tin = CreateRoot<TGClass_WorldPoints3D>();
  double running = 0;
  for (std::int32_t i = 0; i < points.Count(); ++i) {
    const TGClass_SectionPoint* point = points.Point(i);
    if (point == nullptr) continue;
    // The first point has no segment before it, so its StartDistance is left out and the line
    // starts at 0.
    if (i > 0) running += point->StartDistance;
    // Z carries the distance along the line in hundredths of a metre, not a height. Segments of 10
    // m and 5.5 m give 0, 1000 and 1550, the same unit CalcWorldVertex takes as PX.
    tin->AddPoint(point->XCoord(), point->YCoord(), RoundHalfEvenInt32(running * 100));
  }
  TStringList lines;
  // Written with IDs, so LoadFromUngenerateTin can read the file back.
  tin->SaveToUngenerateTin(lines, true);
  WriteFileAtomically(ResolveStoredPath(FileName), lines.Text());
}

std::int32_t SectionPaperX(double ADistance, double AHorizontalScale, std::int32_t APaperPosX) {
  // With AHorizontalScale 100 the divisor is 0.01, so 12.5 m gives 1250, and APaperPosX 300 moves
  // it to 1550. Widening to 64 bits before the addition keeps a rounding at the 32-bit limit from
  // wrapping.
  return SaturatedInt32(std::int64_t{RoundHalfEvenInt32(ADistance / (AHorizontalScale / 10000))} + APaperPosX);
}

void ProvideSectionTinClasses() {
  // The item numbers and classes listed here describe what the InitProperties methods create, so a
  // change to one needs the same change in the other. Number 0 stands for the member class of a
  // collection.
  ProvideVarnikClass(kWorldPoint3DClassID, TGClass_WorldPoint3D::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_WorldPoint3D::StaticVarnikClass(),
                           {{1, "X", "TG_PropertyReal"}, {2, "Y", "TG_PropertyReal"}, {3, "Z", "TG_PropertyReal"}});
  ProvideVarnikClass(kWorldPoints3DClassID, TGClass_WorldPoints3D::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_WorldPoints3D::StaticVarnikClass(), {{0, "WorldPoint3D", "TGClass_WorldPoint3D"}});
  ProvideVarnikClass(kWorld3DObjectClassID, TGClass_World3DObject::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_World3DObject::StaticVarnikClass(),
                           {{1, "ObjectType", "TG_PropertyByte"},
                            {2, "WorldPoints3D", "TGClass_WorldPoints3D"},
                            {3, "AttributeRecord", "TGClass_Record"}});
  ProvideVarnikClass(kWorld3DObjectsClassID, TGClass_World3DObjects::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_World3DObjects::StaticVarnikClass(), {{0, "World3DObject", "TGClass_World3DObject"}});
}

}  // namespace varnik
