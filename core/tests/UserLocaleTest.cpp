// The user's language from POSIX locale names.
#include "core/app/UserLocale.h"

#include <gtest/gtest.h>

using namespace varnik;

// Only the language part counts, in either case: "PT_br.utf8" gives 22 like a plain "pt" would.
// Unknown, empty and neutral names give 0.
TEST(UserLocale, MapsLocaleNamesToPrimaryLanguageIDs) {
  const struct {
    const char* Name;
    int Expected;
  } cases[] = {
      {"de_DE.UTF-8", 7}, {"en_US", 9}, {"es", 10}, {"PT_br.utf8", 22}, {"sv_SE@euro", 29},
      {"C", 0},           {"POSIX", 0}, {"", 0},    {"xx_YY", 0},
  };
  for (const auto& c : cases) EXPECT_EQ(PrimaryLanguageIDOfLocaleName(c.Name), c.Expected) << c.Name;
}
