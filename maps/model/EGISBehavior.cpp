// The map's user settings (960) and the web-tile service configuration (1140).
#include "maps/model/EGISBehavior.h"

#include "core/app/VarnikConfig.h"
#include "core/model/ClassRegistry.h"

namespace varnik {

// Reads and writes single named items of two pass-through classes. Each getter and setter pair
// hands the same item number to the helpers of MapItems.h, so no value is held in a member and a
// getter sees what a setter last stored.
VARNIK_CLASS_DEFINE(TGClass_EGIS_Behavior, TG_PassThrough, "TGClass_EGIS_Behavior")

bool TGClass_EGIS_Behavior::InvertMouseWheel() const { return ReadBooleanItem(*this, InvertMouseWheelIdent); }
void TGClass_EGIS_Behavior::SetInvertMouseWheel(bool AValue) {
  WriteBooleanItem(*this, InvertMouseWheelIdent, AValue);
}

VARNIK_CLASS_DEFINE(TGClass_EGIS_TMSConfig, TG_PassThrough, "TGClass_EGIS_TMSConfig")

std::string TGClass_EGIS_TMSConfig::ServiceName() const { return ReadTextItem(*this, ServiceNameIdent); }
void TGClass_EGIS_TMSConfig::SetServiceName(std::string_view AValue) {
  WriteTextItem(*this, ServiceNameIdent, AValue);
}
std::string TGClass_EGIS_TMSConfig::ServiceConfigString() const {
  return ReadTextItem(*this, ServiceConfigStringIdent);
}
void TGClass_EGIS_TMSConfig::SetServiceConfigString(std::string_view AValue) {
  WriteTextItem(*this, ServiceConfigStringIdent, AValue);
}

// Replaces both items, whatever they held. Without a configuration or its system section the
// template is set to an empty text, not left as it was, so an earlier address does not survive
// under the new name.
void TGClass_EGIS_TMSConfig::InitOSMDefaults() {
  SetServiceName("OpenStreetMap");
  const TGClass_VarnikConfig* config = VarnikConfig();
  const TGClass_VarnikConfigSystem* system = config != nullptr ? config->ConfigSystem() : nullptr;
  SetServiceConfigString(system != nullptr ? system->TileServiceURL : std::string());
}

}  // namespace varnik
