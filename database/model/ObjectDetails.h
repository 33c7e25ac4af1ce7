// Class 876: the INVIDs an open database remembers for the object manager (measurement points,
// document links), kept as project -> location -> key entries so that every node is answered by
// look-ups instead of a query.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TStringList;

// The object part of an INVID: the project ID and the object ID as at least four digits.
std::string ObjectINVIDPrefix(std::string_view AProjectID, std::int32_t AObjectID);

// One location of a project: whether its own INVID is held, and the keys (INVID characters
// 11-16) of its measuring points. The values of the key dictionary are always 0.
struct TObjectDetailsObject {
  std::int32_t FObjectID = 0;
  bool FIsObject = false;
  std::map<std::string, std::int32_t, std::less<>> FObjectMesPoints;
};

struct TObjectDetailsProject {
  std::string FProjectID;
  std::map<std::int32_t, std::unique_ptr<TObjectDetailsObject>> FProjectObjects;
};

// Class ID 876, no persistent items.
class TGClass_ObjectDetails : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_ObjectDetails();
  ~TGClass_ObjectDetails() override;

  void InitRuntime() override;
  void FreeRuntime() override;

  bool Initialized() const { return FInitialized; }
  // AddINVID for every line in order, then initialised.
  void Initialize(const TStringList& AINVIDList);
  // Ignored unless AINVID has exactly 16 characters.
  void AddINVID(std::string_view AINVID);
  void CheckAddINVID(std::string_view AINVID);
  void DeleteINVID(std::string_view AINVID);
  void DeleteObject(std::string_view AProjectID, std::int32_t AObjectID);
  void DeleteProject(std::string_view AProjectID);

  bool HasINVID(std::string_view AINVID) const;
  bool HasObject(std::string_view AProjectID, std::int32_t AObjectID) const;
  bool HasObjectINVID(std::string_view AProjectID, std::int32_t AObjectID) const;

 private:
  TObjectDetailsProject* FindProject(std::string_view AProjectID) const;
  TObjectDetailsObject* FindObject(std::string_view AProjectID, std::int32_t AObjectID) const;

  bool FInitialized = false;
  // Project IDs compare exactly.
  std::map<std::string, std::unique_ptr<TObjectDetailsProject>, std::less<>> FSearcher;
};

void ProvideObjectDetailsClasses();

}  // namespace varnik
