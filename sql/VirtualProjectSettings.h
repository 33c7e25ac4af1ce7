// Virtual projects of databases with unique location IDs (the distinct values of one text
// field of an object type's main table shown as projects), and the plain list of database
// settings.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TStringList;

// What virtual projects need of the object-type definitions and table structures, which live
// in a higher layer: that layer installs its implementation at start-up.
class IVirtualProjectObjectTypes {
 public:
  struct TObjectType {
    std::string Descriptor;
    bool HasMainTable = false;  // a main table structure was found
    // The main table's extended options: item 1 and item 2.
    bool ShowProjectsInUniqueLocationIDDatabases = false;
    std::string ProjectNameField;
  };

  virtual ~IVirtualProjectObjectTypes() = default;
  // All object types of the definitions, in their order.
  virtual std::vector<TObjectType> ObjectTypes() const = 0;
  // The display name in the current language; none when the descriptor is not defined.
  virtual std::optional<std::string> DisplayName(std::string_view descriptor) const = 0;
  // The names of the character fields of the object type's main table, in field order;
  // none when the descriptor is not defined.
  virtual std::optional<std::vector<std::string>> MainTableCharFieldNames(
      std::string_view descriptor) const = 0;
};

// Installs the process-wide source (null: none, every object type unknown). Start-up only.
void SetVirtualProjectObjectTypes(const IVirtualProjectObjectTypes* source);
const IVirtualProjectObjectTypes* VirtualProjectObjectTypes();

// One object type taking part (class ID 1681).
class TGClass_VirtualProjectSetting : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { OTDescriptorIdent = 1, ProjectFieldIdent = 2 };

  void InitProperties() override;
  // The object type's display name; the descriptor when the type is not defined.
  std::string GetUserClassName() const override;

  std::string OTDescriptor() const { return GetPVString(OTDescriptorIdent); }
  void SetOTDescriptor(std::string_view value) { SetPVString(OTDescriptorIdent, value); }
  std::string ProjectField() const { return GetPVString(ProjectFieldIdent); }
  void SetProjectField(std::string_view value) { SetPVString(ProjectFieldIdent, value); }

  // list gets the character fields of the object type's main table (empty when unknown).
  void FillPossibleFieldNames(TStringList& list) const;
};

// The settings of the object types (class ID 1682).
class TGClass_VirtualProjectSettings : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // 1545

  TGClass_VirtualProjectSetting* Setting(std::int32_t index) const;
  TGClass_VirtualProjectSetting* AddSetting();
};

// The virtual project management of a database, child 18 of its settings (class ID 1683).
class TGClass_VirtualProjectManagement : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UseVirtualProjectsIdent = 1, VirtualProjectSettingsIdent = 2 };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 11101

  bool UseVirtualProjects() const { return GetPVBoolean(UseVirtualProjectsIdent); }
  void SetUseVirtualProjects(bool value) { SetPVBoolean(UseVirtualProjectsIdent, value); }
  TGClass_VirtualProjectSettings* GetVirtualProjectSettings() const;

  // Replaces the settings by one per object type whose main table is marked for projects in
  // unique-location-ID databases and names a project field.
  void GenerateDefaultSettings();
};

// A list of database settings (class ID 1673); its items are of the class registered for
// ID 1672.
class TGClass_DatabaseSettingsList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

}  // namespace varnik
