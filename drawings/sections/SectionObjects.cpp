// The section objects: their items, their scene positions and the collection's walks. The
// walks go in list order, which after a calculation is the order along the line.
#include "drawings/sections/SectionObjects.h"

#include <cmath>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Clipboard.h"
#include "core/model/ValueLists.h"
#include "core/model/Variant.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/sections/LocatedObjectSearch.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// A registry point and a line point are the same place within this distance.
constexpr double kSamePointTolerance = 0.009;

}  // namespace

// ---- Scene positions ----

VARNIK_CLASS_DEFINE(TGClass_SectionObjectScenePosition, TG_Varnik, "TGClass_SectionObjectScenePosition")

void TGClass_SectionObjectScenePosition::InitProperties() {
  InitProperty<TG_PropertyWord32>(SceneIDIdent);
  InitProperty<TG_PropertyInt32>(XIdent);
  InitProperty<TG_PropertyInt32>(YIdent);
}

// An entry is found by its scene ID, not by its index. The collection holds at most one entry per
// scene as long as new ones come through PositionNeed.
VARNIK_CLASS_DEFINE(TGClass_SectionObjectScenePositions, TG_Varnik, "TGClass_SectionObjectScenePositions")

void TGClass_SectionObjectScenePositions::InitProperties() {
  LoadClassCollection(TGClass_SectionObjectScenePosition::StaticVarnikClass());
}

// The search compares item 1 of the entries with the ID. The result is null when no entry matches,
// and the three methods below all test for that.
TGClass_SectionObjectScenePosition* TGClass_SectionObjectScenePositions::FindPosition(std::uint32_t SceneID) const {
  return CachedDynamicCast<TGClass_SectionObjectScenePosition>(
      CollectionClassItemByValue(TGClass_SectionObjectScenePosition::SceneIDIdent, TVarValue(SceneID)));
}

// Looks up before adding, so repeated calls for one scene return the same entry and never create a
// second one. Use this to store an offset; to read one, use GetPosition, which leaves the
// collection unchanged.
TGClass_SectionObjectScenePosition* TGClass_SectionObjectScenePositions::PositionNeed(std::uint32_t SceneID) {
  if (TGClass_SectionObjectScenePosition* position = FindPosition(SceneID)) return position;
  auto* position = static_cast<TGClass_SectionObjectScenePosition*>(
      AddClassToCollection(TGClass_SectionObjectScenePosition::StaticVarnikClass()));
  // The ID must be set here, because without it the next FindPosition would miss this entry and
  // PositionNeed would add another.
  position->SetSceneID(SceneID);
  return position;
}

// A stored offset of (0, 0) and a missing entry give the same result; call FindPosition where the
// difference matters.
TPoint32 TGClass_SectionObjectScenePositions::GetPosition(std::uint32_t SceneID) const {
  const TGClass_SectionObjectScenePosition* position = FindPosition(SceneID);
  return position != nullptr ? TPoint32{position->X(), position->Y()} : TPoint32{};
}

// Removes a single entry, which is enough because PositionNeed does not add a second for the same
// scene. An unknown ID changes nothing.
void TGClass_SectionObjectScenePositions::DeletePosition(std::uint32_t SceneID) {
  if (TGClass_SectionObjectScenePosition* position = FindPosition(SceneID)) FreeCollectionItem(position);
}

// ---- Section object ----

VARNIK_CLASS_DEFINE(TGClass_SectionObject, TG_Varnik, "TGClass_SectionObject")

void TGClass_SectionObject::InitProperties() {
  InitProperty<TG_PropertyString>(ProjectIDIdent);
  InitProperty<TG_PropertyInt16>(LocationIDIdent);
  InitProperty<TG_PropertyString>(ShortNameIdent);
  InitProperty<TG_PropertyString>(LongNameIdent);
  // Covers the eight coordinates, items 5 to 12, in one loop. This relies on the enumerators from
  // XCoordIdent to YIntersectCoordIdent being consecutive and all reals; an item of another type
  // placed between them would be created as a real.
  for (std::int32_t ident = XCoordIdent; ident <= YIntersectCoordIdent; ++ident) InitProperty<TG_PropertyReal>(ident);
  // The -1 is written only when InitProperty returns true, so a line section that is already there
  // is not overwritten.
  if (InitProperty<TG_PropertyInt16>(LineSectionIdent)) SetLineSection(-1);
  InitProperty<TG_PropertyByte>(PositionTypeIdent);
  InitVarnikClass<TGClass_IDList>(SceneIDsIdent);
  InitProperty<TG_PropertyInt16>(GraphicLayerIDIdent);
  InitVarnikClass<TGClass_SectionObjectScenePositions>(ScenePositionsIdent);
  InitProperty<TG_PropertyWord32>(EPSGIdent);
}

void TGClass_SectionObject::InitRuntime() { ObjectFrame = nullptr; }

// Only the pointer is dropped. Deleting the frame here would free an object that belongs to the
// graphic.
void TGClass_SectionObject::FreeRuntime() { ObjectFrame = nullptr; }

std::string TGClass_SectionObject::GetUserClassName() const { return LongName(); }

// StartDistance is a run-time field that begins at -1, so the sort order means something only
// after a calculation has filled it; until then the objects compare as equal.
TVarValue TGClass_SectionObject::GetSortValue() const { return TVarValue(StartDistance); }

TGClass_IDList* TGClass_SectionObject::GetSceneIDs() const { return ChildAs<TGClass_IDList>(*this, SceneIDsIdent); }

TGClass_SectionObjectScenePositions* TGClass_SectionObject::GetScenePositions() const {
  return ChildAs<TGClass_SectionObjectScenePositions>(*this, ScenePositionsIdent);
}

// The frame pointer is tested before it is used, and InitRuntime leaves it null. An object is
// therefore unusable for construction until a frame has been assigned, even when its stored
// position type puts it on the line.
bool TGClass_SectionObject::CanUsedForConstruction() const {
  return IsOnLine() && ObjectFrame != nullptr && ObjectFrame->GetDATA_FirstObject() != nullptr;
}

// Measured directly between the two points and not along the section line, so on a bent line it
// can be shorter than the difference of the start distances. Points (0, 0) and (3, 4) give 5.
double TGClass_SectionObject::CalcDistanceBetween(const TGClass_SectionObject& AOtherSectionObject) const {
  return std::hypot(XCalcCoord() - AOtherSectionObject.XCalcCoord(), YCalcCoord() - AOtherSectionObject.YCalcCoord());
}

// The foot is the intersection point stored in items 11 and 12, read only for projected objects.
// With calculated coordinates (10, 5) and the foot at (10, 2) the result is 3.
double TGClass_SectionObject::GetProjectionDistance() const {
  if (GetPositionType() != spt_projection) return 0;
  return std::hypot(XCalcCoord() - XIntersectCoord(), YCalcCoord() - YIntersectCoord());
}

// ---- Collection ----

VARNIK_CLASS_DEFINE(TGClass_SectionObjects, TG_Varnik, "TGClass_SectionObjects")

void TGClass_SectionObjects::InitProperties() { LoadClassCollection(TGClass_SectionObject::StaticVarnikClass()); }

// Counts from the stored position types, so it needs no calculation first. The field is a
// snapshot: later changes to the objects do not update it, while SchnittBrgC gives the current
// number.
void TGClass_SectionObjects::AfterInitProperties() { LoadedUsedObjectCount = SchnittBrgC(); }

std::string TGClass_SectionObjects::GetUserClassName() const { return GetResourceText(kMsgObjects); }

void TGClass_SectionObjects::GetClipboardInfo(const TVarnikClass& /*clipboardClass*/,
                                              TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

TGClass_SectionObject* TGClass_SectionObjects::ObjectAt(std::int32_t index) const {
  return MemberAs<TGClass_SectionObject>(*this, index);
}

TGClass_SectionObject* TGClass_SectionObjects::AddObject() {
  return static_cast<TGClass_SectionObject*>(AddClassToCollection(TGClass_SectionObject::StaticVarnikClass()));
}

// All four outputs are written even when the result is false, so test the return value before
// using them as an extent.
bool TGClass_SectionObjects::CalcMinMax(double& MinR, double& MinH, double& MaxR, double& MaxH) const {
  TCoordinateExtent extent;
  const bool any = CalcCoordinateExtent(*this, false, extent);
  MinR = extent.MinR;
  MinH = extent.MinH;
  MaxR = extent.MaxR;
  MaxH = extent.MaxH;
  return any;
}

// The helper also reports the index of the hit, which is not needed here.
TGClass_SectionObject* TGClass_SectionObjects::FirstInRect(TPoint32 MPoint, std::int32_t W) const {
  std::int32_t index = -1;
  return FirstObjectInSquare(*this, MPoint, W, index);
}

TGClass_SectionObject* TGClass_SectionObjects::ReturnBrg(std::string_view APrjID, std::int32_t ALocID) const {
  return FirstObjectOfLocation(*this, APrjID, ALocID);
}

// The first match in list order wins, whether or not the object is on the line. The test area is a
// square, not a circle: a point 0.008 away in both directions still matches, although its distance
// is about 0.011.
TGClass_SectionObject* TGClass_SectionObjects::FirstOnPnt(double RX, double RY) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_SectionObject* object = ObjectAt(i);
    if (object == nullptr) continue;
    const double x = object->XCalcCoord(), y = object->YCalcCoord();
    if (x - kSamePointTolerance < RX && RX < x + kSamePointTolerance && y - kSamePointTolerance < RY &&
        RY < y + kSamePointTolerance)
      return object;
  }
  return nullptr;
}

// Counts direct and projected objects alike and does not ask for a frame, so the number can be
// higher than that of the objects usable for construction.
std::int32_t TGClass_SectionObjects::SchnittBrgC() const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_SectionObject* object = ObjectAt(i);
    if (object != nullptr && object->IsOnLine()) ++count;
  }
  return count;
}

// Both lists are emptied together because the positions are keyed by scene ID. A position left
// behind would apply again to a later scene with the same ID.
void TGClass_SectionObjects::ResetSceneIDs() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_SectionObject* object = ObjectAt(i);
    if (object == nullptr) continue;
    if (TGClass_IDList* ids = object->GetSceneIDs()) ids->FreeAll();
    if (TGClass_SectionObjectScenePositions* positions = object->GetScenePositions()) positions->FreeAll();
  }
}

// The ID goes to objects off the line as well, and a repeated call adds no duplicate. No position
// is created, so GetPosition returns (0, 0) for the scene until one is stored.
void TGClass_SectionObjects::AddSceneID(std::uint32_t SceneID) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_SectionObject* object = ObjectAt(i);
    if (object == nullptr) continue;
    if (TGClass_IDList* ids = object->GetSceneIDs()) ids->AddNotExistingID(SceneID);
  }
}

void TGClass_SectionObjects::DeleteSceneID(std::uint32_t SceneID) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_SectionObject* object = ObjectAt(i);
    if (object == nullptr) continue;
    if (TGClass_IDList* ids = object->GetSceneIDs()) {
      // Repeats until DeleteID reports that nothing was removed, so an ID that is listed more than
      // once disappears completely.
      while (ids->DeleteID(SceneID)) {
      }
    }
    // Stands outside the test of the ID list, so the position goes even when the scene was not
    // listed.
    if (TGClass_SectionObjectScenePositions* positions = object->GetScenePositions()) positions->DeletePosition(SceneID);
  }
}

bool TGClass_SectionObjects::HasObjectsWithTableClassData() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_SectionObject* object = ObjectAt(i);
    if (object == nullptr || !object->CanUsedForConstruction()) continue;
    // CanUsedForConstruction has already ensured that ObjectFrame is not null. The cast gives null
    // for a first data object of another type, which is then passed over.
    const auto* location = dynamic_cast<const TGClass_VarnikObject*>(object->ObjectFrame->DATA_GetObject(0));
    if (location != nullptr && location->TABLES_HasStructuresWithTableClassData()) return true;
  }
  return false;
}

bool TGClass_SectionObjects::HasProjectedObjects() const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_SectionObject* object = ObjectAt(i);
    // The position type alone would not do: a projected object without a frame, or with an empty
    // one, does not count.
    if (object != nullptr && object->CanUsedForConstruction() && object->GetPositionType() == spt_projection)
      return true;
  }
  return false;
}

// Objects off the line are skipped, so a layer number still stored in one of them is not taken for
// a layer of the section.
TGClass_SectionObject* TGClass_SectionObjects::FindSectionObjectByLayer(std::int32_t LayerID) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_SectionObject* object = ObjectAt(i);
    if (object != nullptr && object->IsOnLine() && object->GraphicLayerID() == LayerID) return object;
  }
  return nullptr;
}

TGClass_SectionObject* TGClass_SectionObjects::FindPreviousObjectInSection(std::int32_t CurrentIndex) const {
  // The search begins before CurrentIndex, and the clamp allows any larger value: with 5 objects,
  // both 5 and 9 start at index 4. Passing Count() thus finds the last object on the line, while 0
  // or less finds none.
  for (std::int32_t i = std::min(CurrentIndex, Count()) - 1; i >= 0; --i) {
    TGClass_SectionObject* object = ObjectAt(i);
    if (object != nullptr && object->IsOnLine()) return object;
  }
  return nullptr;
}

TGClass_SectionObject* TGClass_SectionObjects::FindNextObjectInSection(std::int32_t CurrentIndex) const {
  // Mirrors the search above: -1 starts at index 0 and finds the first object on the line, and the
  // last index gives null.
  for (std::int32_t i = std::max(CurrentIndex + 1, 0); i < Count(); ++i) {
    TGClass_SectionObject* object = ObjectAt(i);
    if (object != nullptr && object->IsOnLine()) return object;
  }
  return nullptr;
}

// Takes the first and last object on the line in list order, not the smallest and largest PapX.
// PapX is a run-time field, so the values are meaningful only after a calculation has set it and
// sorted the list.
void TGClass_SectionObjects::GetObjectsStartEnd(std::int32_t& PapXStart, std::int32_t& PapXEnd) const {
  PapXStart = PapXEnd = 0;
  const TGClass_SectionObject* first = FindNextObjectInSection(-1);
  if (first == nullptr) return;
  PapXStart = first->PapX;
  // Needs no null test: the forward search found an object on the line, so the backward search
  // finds at least that one. With a single object, start and end are equal.
  PapXEnd = FindPreviousObjectInSection(Count())->PapX;
}

void ProvideSectionObjectClasses() {
  ProvideVarnikClass(kSectionObjectScenePositionClassID, TGClass_SectionObjectScenePosition::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SectionObjectScenePosition::StaticVarnikClass(),
                           {{1, "SceneID", "TG_PropertyWord32"}, {2, "X", "TG_PropertyInt32"}, {3, "Y", "TG_PropertyInt32"}});
  ProvideVarnikClass(kSectionObjectScenePositionsClassID, TGClass_SectionObjectScenePositions::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_SectionObjectScenePositions::StaticVarnikClass(),
                           {{0, "ScenePosition", "TGClass_SectionObjectScenePosition"}});
  ProvideVarnikClass(kSectionObjectClassID, TGClass_SectionObject::StaticVarnikClass());
  // Numbers and types repeat the Ident enumerators and the InitProperties calls of the class, so a
  // new item has to be entered in all three places. Since the numbers are a stored format, add new
  // ones at the end.
  RegisterVarnikAttributes(TGClass_SectionObject::StaticVarnikClass(),
                           {{1, "ProjectID", "TG_PropertyString"},
                            {2, "LocationID", "TG_PropertyInt16"},
                            {3, "ShortName", "TG_PropertyString"},
                            {4, "LongName", "TG_PropertyString"},
                            {5, "XCoord", "TG_PropertyReal"},
                            {6, "YCoord", "TG_PropertyReal"},
                            {7, "ZCoordB", "TG_PropertyReal"},
                            {8, "ZCoordE", "TG_PropertyReal"},
                            {9, "XCalcCoord", "TG_PropertyReal"},
                            {10, "YCalcCoord", "TG_PropertyReal"},
                            {11, "XIntersectCoord", "TG_PropertyReal"},
                            {12, "YIntersectCoord", "TG_PropertyReal"},
                            {13, "LineSection", "TG_PropertyInt16"},
                            {14, "PositionType", "TG_PropertyByte"},
                            {15, "SceneIDs", "TGClass_IDList"},
                            {16, "GraphicLayerID", "TG_PropertyInt16"},
                            {17, "ScenePositions", "TGClass_SectionObjectScenePositions"},
                            {18, "EPSG", "TG_PropertyWord32"}});
  ProvideVarnikClass(kSectionObjectsClassID, TGClass_SectionObjects::StaticVarnikClass(),
                     {.ImageIndex = 126, .HelpClassID = 7396});
  RegisterVarnikAttributes(TGClass_SectionObjects::StaticVarnikClass(), {{0, "SectionObject", "TGClass_SectionObject"}});
}

}  // namespace varnik
