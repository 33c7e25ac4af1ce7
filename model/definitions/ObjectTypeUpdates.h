// Pending object-type updates (old form, newer form, package file) and the list of object-type
// versions the update service offers. Data only: nothing here downloads or installs a package.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "core/text/StringList.h"

namespace varnik {

class TGClass_ObjectType;
class TGClass_ObjectTypeDefinitions;
class TCollectionOptions;

// One object type that must be at least at CurrentVersion, and the package that carries it.
struct TObjectTypeUpdate {
  std::string Descriptor;
  std::string CurrentVersion;
  std::string URLFile;
};

extern const std::array<TObjectTypeUpdate, 3> LTO_CriticalObjectTypes;

// A pending update of one object type; exists only at run time (no class ID).
class TGClass_ObjectTypeUpdate : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SourceObjectTypeIdent = 1, DestObjectTypeIdent = 2, URLFileIdent = 3 };

  TGClass_ObjectType* SourceObjectType() const;
  TGClass_ObjectType* DestObjectType() const;
  std::string URLFile() const { return GetPVString(URLFileIdent); }
  void SetURLFile(std::string_view value) { SetPVString(URLFileIdent, value); }

  // Set by whoever carries out the update.
  bool WasUpdated = false;
  bool NeedSndConvert = false;

  // A version of the newer form above the source's version is of error type.
  bool HasError() const;

  void InitProperties() override;
  void InitRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
};

// The updates of one database, or the process-wide ones of the core start.
class TGClass_ObjectTypeUpdates : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  using TUpdatesEvent = std::function<void(TGClass_ObjectTypeUpdates& ASender)>;

  TGClass_ObjectTypeUpdates();
  ~TGClass_ObjectTypeUpdates() override;

  TGClass_ObjectTypeUpdate* Update(std::int32_t index) const;

  // Descriptors of the critical object types found below their version.
  std::unique_ptr<TStringList> UpdateList;
  TUpdatesEvent AddDownloadUpdate;
  bool AbortDownload = false;
  bool ForceUpdate = false;

  // Fills UpdateList from LTO_CriticalObjectTypes against the system definitions and appends an
  // update per listed type (the collection is not emptied first); true when UpdateList is not empty.
  bool CheckCriticalObjectTypes();
  // Same against the given system definitions and rows.
  bool CheckCriticalObjectTypes(const TGClass_ObjectTypeDefinitions& ASystemDefinitions,
                                std::span<const TObjectTypeUpdate> ARows = LTO_CriticalObjectTypes);
  // Some update whose newer form has a version option set of error type.
  bool HasError() const;
  void FireAddDownloadUpdate();
  // The pending updates of a database: the collection is emptied, then every object type of the
  // database whose system form is newer gets an update (database copy as source, system copy as
  // destination). True when one newer form has an error-type version since the database's.
  bool CheckDatabaseUpdates(const TGClass_ObjectTypeDefinitions& ADatabaseDefinitions,
                            const TGClass_ObjectTypeDefinitions& ASystemDefinitions);

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

 private:
  TGClass_ObjectTypeUpdate* AppendUpdate();
};

// Class ID 1396: one object type the update service offers, with its package file.
class TGClass_OnlineObjectTypeVersion : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { URLFileIdent = 1, ObjectTypeIdent = 2 };

  std::string URLFile() const { return GetPVString(URLFileIdent); }
  void SetURLFile(std::string_view value) { SetPVString(URLFileIdent, value); }
  TGClass_ObjectType* ObjectType() const;

  void InitProperties() override;
};

// Class ID 1397.
class TGClass_OnlineObjectTypeVersions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_OnlineObjectTypeVersion* Version(std::int32_t index) const;
  // The first entry whose object type has the descriptor (ASCII case ignored); null when none.
  TGClass_OnlineObjectTypeVersion* GetByDescriptor(std::string_view ADescriptor) const;
  std::string GetVersionStr(std::string_view ADescriptor) const;
  std::string GetURLFile(std::string_view ADescriptor) const;
  // Each entry's descriptor goes to AList the first time, to ADuplicates after that.
  void GetDescriptors(TStringList& AList, TStringList& ADuplicates) const;

  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Class ID 1398: the root of a "VARNIK-ONLINEOTVERSIONS" file.
class TGClass_OnlineObjectTypeVersionsHolder : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { OnlineObjectTypeVersionsIdent = 1 };

  TGClass_OnlineObjectTypeVersions* OnlineObjectTypeVersions() const;

  void InitProperties() override;
};

void ProvideObjectTypeUpdateClasses();

// The process-wide updates of the core start's fourth step; null outside the core start.
TGClass_ObjectTypeUpdates* SystemObjectTypeUpdates();
void CreateObjectTypeUpdates();
// Freeing what was never made is no error.
void FreeObjectTypeUpdates();

}  // namespace varnik
