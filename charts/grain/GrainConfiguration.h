// The grain configuration (class 691, the file "GrainConf.vxc" of the configuration folder,
// "VARNIK-GRAINCONFIG"): kept verbatim, as configurations of other writers hold items we do not
// know. The core start loads it once; requests only read it.
#pragma once

#include <memory>
#include <string>

#include "core/model/KeptItems.h"

namespace varnik {

class TGClass_GrainConfiguration : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_GrainConfiguration();

  // GrainConfFile() of the application configuration; only that folder is read, never a path
  // from a request.
  void LoadConfigFile();
  // A missing file leaves the empty configuration (a new installation has none); a file that
  // cannot be read raises the file loader's error.
  void LoadConfigFile(const std::string& AFileName);
};

// The process-wide configuration of the core start; null outside it.
TGClass_GrainConfiguration* GrainConfiguration();

// The core start's step: a new configuration, loaded; errors pass to the start.
void LoadGrainConfiguration();
void FreeGrainConfiguration();

}  // namespace varnik
