// Class 876, the object-detail sets of an open database: INVIDs split by their fixed character
// positions into project, location and measuring-point key.
#include "database/model/ObjectDetails.h"

#include <cstdlib>

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/text/Utf8.h"

namespace varnik {

// Keeps the INVIDs of an open database as a tree of project ID, numeric object ID and
// six-character key, and answers membership by walking it from the top. Adding, deleting and
// looking up cut an INVID the same way, so they agree on where an entry lives. FSearcher owns the
// tree: erasing a node frees what hangs below it and ends the pointers handed out to it. The
// prefix builder goes the other way: "ABCDEF" with 42 gives "ABCDEF0042", and with -5
// "ABCDEF-0005", the sign not counting as a digit.
std::string ObjectINVIDPrefix(std::string_view AProjectID, std::int32_t AObjectID) {
  const std::string digits = std::to_string(std::abs(static_cast<std::int64_t>(AObjectID)));
  std::string prefix(AProjectID);
  if (AObjectID < 0) prefix += '-';
  if (digits.size() < 4) prefix.append(4 - digits.size(), '0');
  return prefix + digits;
}

namespace {

constexpr int kINVIDLength = 16;

// An INVID cut at its character positions: 1-6 project, 7-10 location, 11-16 key, of which
// 14-16 the running number ("000" for the object itself).
struct TINVIDParts {
  std::string ProjectID;
  std::string Location;
  std::string Key;
  bool IsObject = false;
};

// "ABCDEF0042XYZ000" becomes project "ABCDEF", location "0042" and key "XYZ000", with IsObject
// true because the last three characters are "000". The length is not tested here; AddINVID does
// that before it cuts.
TINVIDParts SplitINVID(std::string_view AINVID) {
  TINVIDParts parts;
  parts.ProjectID = CharSubstr(AINVID, 0, 6);
  parts.Location = CharSubstr(AINVID, 6, 4);
  parts.Key = CharSubstr(AINVID, 10, 6);
  parts.IsObject = CharSubstr(AINVID, 13, 3) == "000";
  return parts;
}

// AObjectID is written only on a true return. Without the integer test, a location that is no
// number could not be told from object 0. As the ID is kept as a number, "0042" and 42 lead to the
// same node.
bool ReadLocationID(std::string_view AText, std::int32_t& AObjectID) {
  if (!IsIntegerText(AText)) return false;
  AObjectID = TextToIntOrZero(AText);
  return true;
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_ObjectDetails, TG_Varnik, "TGClass_ObjectDetails")

TGClass_ObjectDetails::TGClass_ObjectDetails() = default;
TGClass_ObjectDetails::~TGClass_ObjectDetails() = default;

void TGClass_ObjectDetails::InitRuntime() {
  FInitialized = false;
  FSearcher.clear();
}

void TGClass_ObjectDetails::FreeRuntime() {
  FSearcher.clear();
  TG_Varnik::FreeRuntime();
}

// Entries already held stay, so a second list is merged into the first. The flag says that a list
// has been worked through, not that something was stored: it is set for an empty list as well.
void TGClass_ObjectDetails::Initialize(const TStringList& AINVIDList) {
  for (std::int32_t i = 0; i < AINVIDList.Count(); ++i) AddINVID(AINVIDList[i]);
  FInitialized = true;
}

void TGClass_ObjectDetails::AddINVID(std::string_view AINVID) {
  if (CharLength(AINVID) != kINVIDLength) return;
  const TINVIDParts parts = SplitINVID(AINVID);
  auto projectIt = FSearcher.find(parts.ProjectID);
  if (projectIt == FSearcher.end()) {
    auto project = std::make_unique<TObjectDetailsProject>();
    project->FProjectID = parts.ProjectID;
    projectIt = FSearcher.emplace(parts.ProjectID, std::move(project)).first;
  }
  // A location part that is no number leaves the (possibly new, empty) project behind.
  std::int32_t objectID = 0;
  if (!ReadLocationID(parts.Location, objectID)) return;
  auto& objects = projectIt->second->FProjectObjects;
  auto objectIt = objects.find(objectID);
  if (objectIt == objects.end()) {
    auto object = std::make_unique<TObjectDetailsObject>();
    object->FObjectID = objectID;
    objectIt = objects.emplace(objectID, std::move(object)).first;
  }
  TObjectDetailsObject& object = *objectIt->second;
  // The flag is set but not cleared here: a key such as "XYZ001" says nothing about whether the
  // object's own INVID is held.
  if (parts.IsObject) object.FIsObject = true;
  // An existing key is left as it is, so adding an INVID twice equals adding it once. It also
  // means that an object node gets its first key in the call that creates it.
  object.FObjectMesPoints.try_emplace(parts.Key, 0);
}

void TGClass_ObjectDetails::CheckAddINVID(std::string_view AINVID) {
  if (!HasINVID(AINVID)) AddINVID(AINVID);
}

// Walks down project, location and key, and returns without a change as soon as one level is
// missing.
void TGClass_ObjectDetails::DeleteINVID(std::string_view AINVID) {
  const TINVIDParts parts = SplitINVID(AINVID);
  const auto projectIt = FSearcher.find(parts.ProjectID);
  if (projectIt == FSearcher.end()) return;
  std::int32_t objectID = 0;
  if (!ReadLocationID(parts.Location, objectID)) return;
  auto& objects = projectIt->second->FProjectObjects;
  const auto objectIt = objects.find(objectID);
  if (objectIt == objects.end()) return;
  TObjectDetailsObject& object = *objectIt->second;
  const auto keyIt = object.FObjectMesPoints.find(parts.Key);
  if (keyIt == object.FObjectMesPoints.end()) return;
  object.FObjectMesPoints.erase(keyIt);
  if (parts.IsObject) object.FIsObject = false;
  if (!object.FObjectMesPoints.empty()) return;
  // Reached when the last key is gone, so no object node stays without keys. The reference taken
  // from objectIt ends here and must not be used below this line.
  objects.erase(objectIt);
  if (objects.empty()) FSearcher.erase(projectIt);
}

// The project is dropped whenever it has no objects after the erase, even if AObjectID was not
// held. This also removes an empty project that AddINVID left behind.
void TGClass_ObjectDetails::DeleteObject(std::string_view AProjectID, std::int32_t AObjectID) {
  const auto projectIt = FSearcher.find(AProjectID);
  if (projectIt == FSearcher.end()) return;
  auto& objects = projectIt->second->FProjectObjects;
  objects.erase(AObjectID);
  if (objects.empty()) FSearcher.erase(projectIt);
}

void TGClass_ObjectDetails::DeleteProject(std::string_view AProjectID) {
  const auto projectIt = FSearcher.find(AProjectID);
  if (projectIt != FSearcher.end()) FSearcher.erase(projectIt);
}

// The pointer stays the property of FSearcher and is valid until the project is deleted or the
// tree is cleared.
TObjectDetailsProject* TGClass_ObjectDetails::FindProject(std::string_view AProjectID) const {
  const auto projectIt = FSearcher.find(AProjectID);
  return projectIt == FSearcher.end() ? nullptr : projectIt->second.get();
}

TObjectDetailsObject* TGClass_ObjectDetails::FindObject(std::string_view AProjectID, std::int32_t AObjectID) const {
  const TObjectDetailsProject* project = FindProject(AProjectID);
  if (!project) return nullptr;
  const auto objectIt = project->FProjectObjects.find(AObjectID);
  return objectIt == project->FProjectObjects.end() ? nullptr : objectIt->second.get();
}

bool TGClass_ObjectDetails::HasINVID(std::string_view AINVID) const {
  const TINVIDParts parts = SplitINVID(AINVID);
  std::int32_t objectID = 0;
  if (!ReadLocationID(parts.Location, objectID)) return false;
  const TObjectDetailsObject* object = FindObject(parts.ProjectID, objectID);
  return object && object->FObjectMesPoints.contains(parts.Key);
}

// True as soon as one key of the object is held, even if its own INVID is not; HasObjectINVID asks
// for that one.
bool TGClass_ObjectDetails::HasObject(std::string_view AProjectID, std::int32_t AObjectID) const {
  return FindObject(AProjectID, AObjectID) != nullptr;
}

bool TGClass_ObjectDetails::HasObjectINVID(std::string_view AProjectID, std::int32_t AObjectID) const {
  const TObjectDetailsObject* object = FindObject(AProjectID, AObjectID);
  return object && object->FIsObject;
}

void ProvideObjectDetailsClasses() {
  ProvideVarnikClass(kObjectDetailsClassID, TGClass_ObjectDetails::StaticVarnikClass());
}

}  // namespace varnik
