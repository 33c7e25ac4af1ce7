// What the demonstration draws with is in the libraries its first start writes: a number missing
// from a library silently draws that library's first symbol in its place.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <string_view>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "core/tests/support/TestSupport.h"
#include "drawings/siteplans/SitePlanScenes.h"
#include "graphics/signs/DefaultLibraries.h"
#include "graphics/signs/LibraryFiles.h"
#include "graphics/signs/SignLibrary.h"
#include "graphics/signs/SymbolLibrary.h"
#include "graphics/styles/SignReferences.h"
#include "maps/model/MapLayoutFeatures.h"
#include "objects/records/DemoBoreholes.h"
#include "service/host/DemoStart.h"
#include "service/tests/support/TestWebSite.h"

namespace varnik {
namespace {

// Checks that the symbol and sign numbers the demonstration uses can be found in the library files
// of a system folder. The fixture registers the classes and fills a temporary SYSLIB folder, and
// the tests then load libraries and dictionaries back from it, so they see what is on disk. One
// test takes its numbers from constants and newly created objects, the other from the default code
// definitions of three dictionaries.
class DemoLibrariesTest : public TTempFolderTest {
 protected:
  DemoLibrariesTest() : TTempFolderTest("demolibs") {
    RegisterCoreClassesOnce(&ProvideLayoutTestClasses);
    std::filesystem::create_directories(Syslib());
    // GoogleTest builds a new fixture for each test, so each one reads files written just for it.
    CreateEmptySystemFiles(Syslib());
  }

  // The closing slash lets callers append a file name directly.
  std::string Syslib() const { return PathOf("SYSLIB") + "/"; }
  std::unique_ptr<TGClass_SymbolLib> Symbols(std::string_view ADescriptor) const {
    return LoadLibraryFromFile<TGClass_SymbolLib>(Syslib() + std::string(ADescriptor) + ".SYM", ADescriptor);
  }
  std::unique_ptr<TGClass_SignLib> Signs(std::string_view ADescriptor) const {
    return LoadLibraryFromFile<TGClass_SignLib>(Syslib() + std::string(ADescriptor) + std::string(kSignLibExtension),
                                                ADescriptor);
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(DemoLibrariesTest, EverySymbolTheDemonstrationDrawsIsInItsLibrary) {
  // The north arrow sets only its number: it draws from the library a symbol element starts with.
  const auto element = TG_Varnik::CreateRoot<TGClass_SingleSymbol>();
  // Library and number are read from an untouched object, so a changed default is checked here
  // without editing the test.
  const auto sitePlan = TG_Varnik::CreateRoot<TGClass_SitePlanSymbolType>();
  const struct {
    const char* User;
    std::string Library;
    std::int32_t Number;
  } uses[] = {
      {"the map layout's north arrow", element->SymbTab(), kNorthArrowSymbol},
      {"the site plan's boreholes", sitePlan->SymbTab(), sitePlan->Index()},
  };
  for (const auto& use : uses) {
    SCOPED_TRACE(use.User);
    const auto library = Symbols(use.Library);
    EXPECT_NE(library->GetSymbolByNumber(use.Number), nullptr) << use.Library << " " << use.Number;
  }
}

TEST_F(DemoLibrariesTest, EverySignOfTheBoreholesDictionariesIsInTheirSignLibrary) {
  const auto signs = Signs(kDemoSignLibrary);
  std::int32_t signed_ = 0;
  for (const std::string_view descriptor : {kDemoSoilDictionary, kDemoWellDictionary, kDemoSampleKindDictionary}) {
    auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    dictionary->LoadVarnikClassFromFile(Syslib() + std::string(descriptor) + ".VSD", true);
    const TGClass_DictionaryCodes* codes = dictionary->Codes();
    // With no codes the loop below would check nothing and still pass.
    ASSERT_GT(codes->CodeCount(), 0) << descriptor;
    for (std::int32_t i = 0; i < codes->CodeCount(); ++i) {
      const TGClass_DictionaryCode* code = codes->CodeAt(i);
      // Only the default definition of a code is looked at, and of its sign only the first number.
      const TGClass_DictionaryCodeDef* definition = code->CodeDefs()->DefaultCodeDef();
      ASSERT_NE(definition, nullptr) << descriptor;
      const std::uint16_t sign = definition->Sign()->Sign1();
      // Zero counts as "no sign" and is not looked up.
      if (sign == 0) continue;
      ++signed_;
      EXPECT_NE(signs->GetSignByNumber(sign), nullptr) << descriptor << " " << code->Code() << " " << sign;
    }
  }
  // If each code had sign 0, the loop would skip them all; this makes sure that at least one
  // lookup took place.
  EXPECT_GT(signed_, 0);
}

}  // namespace
}  // namespace varnik
