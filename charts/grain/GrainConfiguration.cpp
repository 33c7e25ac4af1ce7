// The grain configuration and its step of the core start.
#include "charts/grain/GrainConfiguration.h"

#include <utility>

#include "core/app/VarnikConfig.h"
#include "core/util/FileFunctions.h"

namespace varnik {

namespace {

constexpr std::string_view kGrainConfigurationClassName = "TGClass_GrainConfiguration";

// The file kind from the class-ID table; never registered and never the object's class.
const TPlaceholderClass& GrainConfigurationFileKind() {
  static const TPlaceholderClass record = PlaceholderFileKind(kGrainConfigurationClassName);
  return record;
}

std::unique_ptr<TGClass_GrainConfiguration>& ProcessConfiguration() {
  static std::unique_ptr<TGClass_GrainConfiguration> configuration;
  return configuration;
}

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_GrainConfiguration, TG_PassThrough, "TGClass_GrainConfiguration")

TGClass_GrainConfiguration::TGClass_GrainConfiguration() : TStoredPassThrough(GrainConfigurationFileKind()) {}

void TGClass_GrainConfiguration::LoadConfigFile() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr) return;
  LoadConfigFile(config->ConfigSystem()->GrainConfFile());
}

void TGClass_GrainConfiguration::LoadConfigFile(const std::string& AFileName) {
  if (AFileName.empty() || !FileExists(AFileName)) return;
  LoadVarnikClassFromFile(AFileName, true);
}

TGClass_GrainConfiguration* GrainConfiguration() { return ProcessConfiguration().get(); }

void LoadGrainConfiguration() {
  ProcessConfiguration() = TG_Varnik::CreateRoot<TGClass_GrainConfiguration>();
  // Nothing is caught: a failed load ends the core start, whose stop frees the configuration.
  ProcessConfiguration()->LoadConfigFile();
}

void FreeGrainConfiguration() { ProcessConfiguration().reset(); }

}  // namespace varnik
