// The report plugins (443 with its 163 entries). They stay data: no library that an ini file
// names is ever loaded, so the core start keeps an empty list.
#pragma once

#include <string>
#include <vector>

#include "core/model/KeptItems.h"

namespace varnik {

// Class 163: one plugin, kept as stored.
class TGClass_ReportPlugin : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()
};

// Class 443.
class TGClass_ReportPlugins : public TStoredPassThrough {
  VARNIK_CLASS_DECLARE()

 public:
  std::vector<TGClass_ReportPlugin*> Plugins() const;
  // Reads nothing from the main ini file: loading foreign libraries named there is not sound.
  void ReadFromConfig(const std::string& AIniFileName);
};

// The process-wide list of the core start; null outside it.
TGClass_ReportPlugins* ReportPlugins();

void LoadReportPlugins();
void FreeReportPlugins();

}  // namespace varnik
