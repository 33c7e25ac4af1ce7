// The analysis module's configuration "KorvelConfig.set": one object per process, made, loaded
// and prepared by the core start, and only read afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "analyses/config/KorvelClass.h"

namespace varnik {

class TGClass_Dictionary;
class TGClass_InputProperties;
class TGClass_Korvel_Analyses;
class TGClass_Korvel_FoundationClasses;
class TGClass_Korvel_UnitConfig;

inline constexpr std::string_view kKorvelConfigStreamID = "VARNIK-KORVELCONFIG";
inline constexpr std::string_view kBuiltInDefaultUnitSystemGUID = "{023F5472-502D-4222-B303-084E59527B23}";
inline constexpr std::string_view kGroundTypeDescriptor = "$GEGTYPE";
inline constexpr std::string_view kGroundBehaviourDescriptor = "$GEGBEHA";

// Class ID 793, stored as "VARNIK-KORVELCONFIG" 3.0; files of major version 2 or less hold
// 8-bit texts.
class TGClass_Korvel_Config : public TKorvelClass {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    InputPropertiesIdent = 1, Korvel_AnalysesIdent = 3, DictionaryGroundTypeIdent, Korvel_FoundationClassesIdent,
    Korvel_UnitConfigIdent, ConfigFileVersionIdent, DictionaryGroundBehaviourIdent
  };

  TGClass_Korvel_Config();
  ~TGClass_Korvel_Config() override;

  // The input property definitions (class ID 865, made through the registry).
  TG_Varnik* InputProperties() const;
  // The same as their class; null while the ID is a placeholder.
  TGClass_InputProperties* Properties() const;
  TGClass_Korvel_Analyses* Korvel_Analyses() const;
  TGClass_Dictionary* DictionaryGroundType() const;
  TGClass_Korvel_FoundationClasses* Korvel_FoundationClasses() const;
  TGClass_Korvel_UnitConfig* Korvel_UnitConfig() const;
  std::string ConfigFileVersion() const { return GetPVString(ConfigFileVersionIdent); }
  TGClass_Dictionary* DictionaryGroundBehaviour() const;
  // The foundation (class ID 810) whose items a new foundation copies; null when that ID has
  // no class.
  TG_Varnik* FoundationTemplate() const { return FFoundationTemplate.get(); }
  const std::string& DefaultUnitSystemGUID() const { return FDefaultUnitSystemGUID; }

  // No file: nothing happens. Else the file is loaded (errors reach the caller with the loader's
  // lines) and the unit system named ADefaultUnitSystemName (ignoring case) gives the default GUID.
  void LoadConfigFile(const std::string& AFileName, std::string_view ADefaultUnitSystemName);
  // The system configuration's file and [Korvel] "DefaultUnitSystem".
  void LoadConfigFile();
  void PrepareUnitFieldDef();
  // Replaces the registration's "$GEGTYPE" and "$GEGBEHA" by copies of the two dictionaries.
  void PrepareDictionaries();
  // The GUID indexes of analyses, input properties, units and unit systems, built now rather than
  // on first use.
  void BuildIndexes() const;
  // The display name of the unit system with exactly that GUID; empty when none.
  std::string UnitSystemName(std::string_view AUnitSystemGUID) const;
  void RemoveUnitSystem(std::string_view AGUID);
  void CopyUnitSystem(std::string_view ASourceGUID, std::string_view ADestGUID);

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  // A stream without the "VARNIK-KORVELCONFIG" header is refused (4356) and changes nothing.
  void LoadVarnikClassFromStream(TVarnikStream& stream) override;

 private:
  std::unique_ptr<TG_Varnik> FFoundationTemplate;
  std::string FDefaultUnitSystemGUID{kBuiltInDefaultUnitSystemGUID};
};

// The process-wide configuration: null outside the core start unless a test installs one.
TGClass_Korvel_Config* KorvelConfig();
// The replaced configuration is handed back.
std::unique_ptr<TGClass_Korvel_Config> InstallKorvelConfig(std::unique_ptr<TGClass_Korvel_Config> AConfig);
// The core start's step: create, install, load the file, prepare units and dictionaries, index.
void LoadKorvelConfiguration();
void FreeKorvelConfiguration();

void ProvideKorvelConfigClasses();
// The step of the core start and the unit-system slot.
void RegisterKorvelConfigServices();

}  // namespace varnik
