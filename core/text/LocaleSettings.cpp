// Holder of the process's locale settings.
#include "core/text/LocaleSettings.h"

namespace varnik {
namespace {
LocaleSettings& Installed() {
  static LocaleSettings settings;
  return settings;
}
}  // namespace

const LocaleSettings& CurrentLocaleSettings() { return Installed(); }
void InstallLocaleSettings(const LocaleSettings& settings) { Installed() = settings; }

}  // namespace varnik
