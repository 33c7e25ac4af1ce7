// The map's user settings (960) and a web-tile service's configuration (1140): pass-through
// classes that keep every stored item and read the few the generators use.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "maps/model/MapItems.h"

namespace varnik {

class TGClass_EGIS_Behavior : public TEGISPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { InvertMouseWheelIdent = 9 };

  // False when absent.
  bool InvertMouseWheel() const;
  void SetInvertMouseWheel(bool AValue);
};

class TGClass_EGIS_TMSConfig : public TEGISPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ServiceNameIdent = 1, ServiceConfigStringIdent = 3 };

  std::string ServiceName() const;
  void SetServiceName(std::string_view AValue);
  // The tile layer's configuration text: the address template.
  std::string ServiceConfigString() const;
  void SetServiceConfigString(std::string_view AValue);

  // The default tile service: "OpenStreetMap" with the template of the "[System]" key
  // "TileServiceURL"; empty when the key is (so no tile server is reached unless an
  // administrator names one).
  void InitOSMDefaults();
};

}  // namespace varnik
