// The object registry of an open database: the in-memory index of its location-object
// registry rows ("LOC_LOCREG"), per project a map from object number to a small item.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/model/Object.h"
#include "core/model/Varnik.h"

namespace varnik {

// The image of one registry row.
struct TObjectLOCRegistry {
  std::string PRJ_ID;
  std::int32_t LOCID = 0;  // the object's number within the project
  std::string LOCTYPE;
  std::string INVID;
  std::int32_t OPT_PARAM = 0;
  double XCOORD = 0;
  double YCOORD = 0;
  double ZCOORDB = 0;
  double ZCOORDE = 0;
  std::string SHORTNAME;
  std::string LONGNAME;
  std::string CREADATE;  // filled from the table's column "PHYSFILE"
  std::int32_t EPSG = 0;

  // Every text empty, every number 0.
  void Clear() { *this = TObjectLOCRegistry(); }
  // XCOORD or YCOORD is not 0 (a NaN counts as not 0).
  bool HasCoordinates() const { return XCOORD != 0 || YCOORD != 0; }
};

class TObjectLOCRegistryItem : public TObject {
 public:
  // Takes LOCID, INVID, LOCTYPE, CREADATE and OPT_PARAM from the row.
  explicit TObjectLOCRegistryItem(const TObjectLOCRegistry& registry);

  std::int32_t ObjectID() const { return FObjectID; }
  const std::string& INVID() const { return FINVID; }
  const std::string& ObjectType() const { return FObjectType; }
  const std::string& CreaDate() const { return FCreaDate; }
  std::int32_t ObjectOpt() const { return FObjectOpt; }

  bool ObjectReadOnly() const { return (FObjectOpt & 1) != 0; }
  bool ObjectNoDelete() const { return (FObjectOpt & 2) != 0; }
  bool CanDeleteObject() const { return !ObjectReadOnly() && !ObjectNoDelete(); }

 private:
  std::int32_t FObjectID;
  std::string FINVID;
  std::string FObjectType;
  std::string FCreaDate;
  std::int32_t FObjectOpt;
};

// The registered objects of one project; the map owns its items.
class TObjectLOCRegistryProject : public TObject {
 public:
  using TObjectMap = std::unordered_map<std::int32_t, std::unique_ptr<TObjectLOCRegistryItem>>;

  explicit TObjectLOCRegistryProject(std::string projectID) : FProjectID(std::move(projectID)) {}

  const std::string& ProjectID() const { return FProjectID; }
  TObjectMap& ProjectObjects() { return FProjectObjects; }
  const TObjectMap& ProjectObjects() const { return FProjectObjects; }

 private:
  std::string FProjectID;
  TObjectMap FProjectObjects;
};

// Run-time member of a database object; declares no items and is never stored. Project IDs are
// compared exactly (case-sensitive). Look-ups and deletions of unknown keys are no errors.
class TGClass_ObjectRegistry : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitRuntime() override;
  void FreeRuntime() override;

  // Registers the row's object under its project (made when new). An object number the
  // project holds already raises the duplicate-key error (std::invalid_argument); the existing
  // item stays.
  TObjectLOCRegistryItem* AddObjectLOCRegistryItem(const TObjectLOCRegistry& locRegistry);
  TObjectLOCRegistryItem* FindObjectLOCRegistryItem(std::string_view projectID,
                                                    std::int32_t objectID) const;
  // By inventory ID: characters 1 to 6 are the project ID, 7 to 10 the object number (fewer
  // when the ID is shorter). Null when the number part is empty or no integer.
  TObjectLOCRegistryItem* FindObjectLOCRegistryItem(std::string_view invID) const;
  // Frees the item, and the project when it holds no items afterwards.
  void DeleteLOCRegistryItem(std::string_view projectID, std::int32_t objectID);
  bool HasProject(std::string_view projectID) const;
  // Frees the project with all its items.
  void DeleteProject(std::string_view projectID);

 private:
  // Heterogeneous look-up, so that a string_view key needs no copy.
  struct TProjectKeyHash {
    using is_transparent = void;
    std::size_t operator()(std::string_view key) const {
      return std::hash<std::string_view>()(key);
    }
  };
  using TProjectMap = std::unordered_map<std::string, std::unique_ptr<TObjectLOCRegistryProject>,
                                         TProjectKeyHash, std::equal_to<>>;

  TObjectLOCRegistryProject* FindProject(std::string_view projectID) const;

  TProjectMap Searcher;
};

}  // namespace varnik
