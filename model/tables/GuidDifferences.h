// GUIDs found both in a source and a destination table before objects or projects are copied
// between databases, so that a copy never makes two records with one GUID.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;

// Class ID 1394.
class TGClass_CopyGUIDsDiff : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TypeObjectIdent = 1,
    GUIDIdent = 2,
    SourceNameIdent = 3,
    DestNameIdent = 4,
  };

  // 1: objects (named by "LONGNAME"), 0: projects (named by "PRJ_NAME").
  std::uint8_t TypeObject() const { return GetPVByte(TypeObjectIdent); }
  void SetTypeObject(std::uint8_t value) { SetPVByte(TypeObjectIdent, value); }
  std::string GUID() const { return GetPVString(GUIDIdent); }
  void SetGUID(std::string_view value) { SetPVString(GUIDIdent, value); }
  std::string SourceName() const { return GetPVString(SourceNameIdent); }
  void SetSourceName(std::string_view value) { SetPVString(SourceNameIdent, value); }
  std::string DestName() const { return GetPVString(DestNameIdent); }
  void SetDestName(std::string_view value) { SetPVString(DestNameIdent, value); }

  // Not stored: the source holds a record with this GUID.
  bool IsEqualGUID = false;

  void InitProperties() override;
  void InitRuntime() override { IsEqualGUID = false; }
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override { return GUID(); }
  std::int32_t GetImageIndex() const override { return TypeObject() == 1 ? 97 : 99; }
};

// Class ID 1395.
class TGClass_CopyGUIDsDiffs : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_CopyGUIDsDiff* Diff(std::int32_t index) const;
  TGClass_CopyGUIDsDiff* AddDiff();

  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

}  // namespace varnik
