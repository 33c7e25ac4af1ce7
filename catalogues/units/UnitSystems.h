// Named unit systems: the three predefined ones and the user's own, the process-wide holder
// and its file "VARNIKUNITSSYSTEMS.SYS", and the export and import of the systems in use.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_LocalizeStrings;
class TGClass_MeasurementDescription;
class TGClass_ObjectTypeDefinitions;
class TStringList;
class TTG_ValidInfo;

inline constexpr std::string_view kUserUnitSystemsFile = "VARNIKUNITSSYSTEMS.SYS";
inline constexpr std::string_view kMetricUnitSystemGUID = "{75B31B90-E720-4986-83C8-099AAD85F1A7}";
inline constexpr std::string_view kUSCustomaryUnitSystemGUID = "{F412F2A9-8189-475C-A65E-4F7525829927}";
// The database units (empty GUID), metric and US customary stand first in memory.
inline constexpr std::int32_t kPredefinedUnitSystemCount = 3;

// Class ID 1265: one named unit system.
class TGClass_UnitSystem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GUIDIdent = 1, NameIdent, CreatedByIdent };

  std::string GUID() const { return GetPVString(GUIDIdent); }
  void SetGUID(std::string_view value) { SetPVString(GUIDIdent, value); }
  TGClass_LocalizeStrings* Name() const;
  std::string CreatedBy() const { return GetPVString(CreatedByIdent); }
  void SetCreatedBy(std::string_view value) { SetPVString(CreatedByIdent, value); }
  // The name in the current user-interface language.
  std::string CurrentName() const;

  // False outside a collection.
  bool IsPredefinedUnitSystem() const;
  // Some data type of the system's measurement description or some object type of the
  // system's definitions has a parameter view for this GUID.
  bool IsMapped() const;
  bool IsMapped(const TGClass_MeasurementDescription& AMeasurementDescription) const;
  bool IsMapped(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions, const TStringList& AObjectTypeList) const;
  // The database units always; another system only when something maps it.
  bool CanSelect() const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, struct TTG_ClipboardInfo& clipboardInfo) const override;
  // An empty CreatedBy is message 7993.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  // On the copy: a new GUID, "Copy of" names, and the source's assignments copied to it.
  void AfterUserDuplicateCollectionItem(TG_Varnik* source) override;
};

// Class ID 1278: the predefined unit systems first, then the user's.
class TGClass_UnitSystems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_UnitSystem* UnitSystem(std::int32_t index) const;
  TGClass_UnitSystem* AddUnitSystem();

  // Inserts database units, metric and US customary at the front, in that order.
  void AddPredefinedUnitSystems();
  // The GUID (exact) is that of one of the first three members; the empty GUID always is.
  bool IsPredefinedUnitSystem(std::string_view guid) const;
  TGClass_UnitSystem* FindUnitSystem(std::string_view guid) const;
  // -1 when none.
  std::int32_t GetIndex(std::string_view guid) const;
  // Empty outside the collection.
  std::string GetUnitGUID(std::int32_t AIndex) const;
  // The current names in collection order; systems[i] belongs to line i.
  void GetAsList(TStringList& AList, std::vector<TGClass_UnitSystem*>& systems, bool ACanSelectOnly) const;

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, struct TTG_ClipboardInfo& clipboardInfo) const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  bool EnableDeleteCollectionItem(TG_Varnik* member) override;
  bool CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) override;
  // Removes the member's GUID from every parameter view that lists it.
  void BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) override;
  // The database units cannot be duplicated.
  bool BeforeUserDuplicateCollectionItem(TG_Varnik* source) override;
};

// Class ID 1279, stored as "VARNIK-USERUNITSYSTEM" 1.0. Its file holds user unit systems only.
class TGClass_UnitSystemsHolder : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UnitSystemsIdent = 1 };

  TGClass_UnitSystems* UnitSystems() const;
  void InitPreDefinedUnitSystems();
  // Frees the predefined systems at the front; a user system there is never touched.
  void DonePreDefinedUnitSystems();
  // The user class name of the system with that GUID; empty when none.
  std::string GetUnitSystemName(std::string_view AUnitSystem) const;

  // Writes the user systems to the file; the predefined ones are back afterwards, also when
  // the write fails.
  void SaveUserUnitSystemsToFile(const std::string& AFileName);
  // Adds the user systems the description (or the listed object types) map and the file does
  // not hold yet to the file; true when the file then holds at least one system.
  bool ExportUsedUnitSystems(const TGClass_MeasurementDescription& AMeasurementDescription, const std::string& AFileName);
  bool ExportUsedUnitSystems(const TGClass_ObjectTypeDefinitions& AObjectTypeDefinitions,
                             const TStringList& AObjectTypeList, const std::string& AFileName);
  // Appends the source file's systems whose GUIDs are new here; when any were, the user
  // systems are written to the target file.
  void ImportUnitSystems(const std::string& ASourceFile, const std::string& ATargetFile);

  void InitProperties() override;

 private:
  template <typename TMapped>
  bool ExportUsedUnitSystemsWhere(const std::string& AFileName, const TMapped& isMapped);
};

// Offers the unit-system classes and the graphic's unit classes to the class-ID table.
void ProvideUnitSystemClasses();

// The process-wide holder of the core start; null before the step and after its freer.
TGClass_UnitSystemsHolder* GlobalUnitSystemsHolder();
// Creates the holder, loads the user systems from the folder's file when it exists (a load
// error reaches the caller), then inserts the predefined systems.
void LoadGlobalUnitSystems(const std::string& ASystemFolder);
void FreeGlobalUnitSystems();

}  // namespace varnik
