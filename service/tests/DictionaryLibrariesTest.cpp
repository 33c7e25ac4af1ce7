// The dictionary load's library step with the real sign and symbol registries: the libraries of a
// dictionary's default language load from the system library folder, errors reported; those of
// its other languages are a bonus whose failures reach the log only.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/TranslationTypes.h"
#include "core/app/VarnikConfig.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/LogSink.h"
#include "core/util/Messages.h"
#include "core/util/SignRegistries.h"
#include "graphics/signs/DefaultLibraries.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/signs/SignRegistry.h"
#include "graphics/signs/SymbolRegistry.h"
#include "graphics/styles/StyleClasses.h"

namespace varnik {
namespace {

void ProvideDictionaryAndSignClasses() {
  ProvideDictionaryRegistrationClasses();
  ProvideStyleClasses();
  ProvideSignClasses();
}

class DictionaryLibrariesTest : public TTempFolderTest {
 protected:
  DictionaryLibrariesTest() : TTempFolderTest("diclibs") {
    RegisterCoreClassesOnce(&ProvideDictionaryAndSignClasses);
    FFormerDataFolder = ProgramDataFolder();
    PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
    StartVarnikConfig((Folder() / "Daten").string());
    std::filesystem::create_directories(Folder() / "SYSLIB");
    VarnikConfig()->ConfigSystem()->SetSyslibFolder(Syslib());
    CreateVarnikTranslationTypes();
    RegisterSignRegistry(std::make_unique<TSGN_SgnReg>());
    RegisterSymbolRegistry(std::make_unique<TSGN_SymReg>());
    SetLogSink([this](const std::string& message) { FWarnings.push_back(message); });
    FRegistration = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
    FRegistration->SetSystemFolder(Syslib());
  }
  ~DictionaryLibrariesTest() override {
    FRegistration.reset();
    SetLogSink(nullptr);
    RegisterSignRegistry(nullptr);
    RegisterSymbolRegistry(nullptr);
    FreeVarnikTranslationTypes();
    StopVarnikConfig();
    SetProgramDataFolder(FFormerDataFolder);
  }

  std::string Syslib() const { return PathOf("SYSLIB") + "/"; }

  // Language 1 is the default and draws a symbol; language 2 is used as well.
  void SaveDictionary(std::string_view descriptor) {
    auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    dictionary->Description()->SetDescriptor(descriptor);
    dictionary->Description()->SetDefaultStandard(1);
    TGClass_DictionaryCode* code = dictionary->Codes()->CODE_Add("S", "Sand", {});
    code->CodeDefs()->LanguageCodeDefNeeded(1)->Graphic()->SetSymbolNumber(2);
    code->CodeDefs()->LanguageCodeDefNeeded(2)->SetLong("Sand");
    dictionary->Codes()->PrepareRuntimes();
    FRegistration->AddLoadedDictionary(std::move(dictionary));
    FRegistration->SaveDictionary(descriptor, Syslib());
    FRegistration->UnLoadDictionary(descriptor);
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::string FFormerDataFolder;
  std::vector<std::string> FWarnings;
  std::unique_ptr<TGClass_DictionaryRegistration> FRegistration;
};

TEST_F(DictionaryLibrariesTest, TheDefaultLanguagesLibrariesLoadAndTheirFailureIsReported) {
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  const std::string sign1 = types->GetSignTable(1);
  const std::string symbol1 = types->GetSymbTable(1);
  const std::string sign2 = types->GetSignTable(2);
  ASSERT_NE(sign1, sign2);
  SaveDictionary("SIGNED");

  const struct {
    const char* Case;
    bool SignThere;
    bool SymbolThere;
    const char* MissingLine;  // the newest line of the chain under the dictionary's; null: loads
  } cases[] = {
      {"the default sign library missing", false, true, "The signature/symbol table %s could not be loaded."},
      {"the default symbol library missing", true, false, "The signature/symbol table %s could not be loaded."},
      {"both there; the other language's are missing", true, true, nullptr},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    std::filesystem::remove_all(Folder() / "SYSLIB" / (sign1 + ".SGN"));
    std::filesystem::remove_all(Folder() / "SYSLIB" / (symbol1 + ".SYM"));
    if (c.SignThere) {
      ASSERT_TRUE(CreateSmallSignLibraryFile(Syslib(), sign1));
    }
    if (c.SymbolThere) {
      ASSERT_TRUE(CreateSmallSymbolLibraryFile(Syslib(), symbol1));
    }
    FWarnings.clear();
    if (c.MissingLine != nullptr) {
      const TRaisedVarnikError caught = ExpectVarnikError([&] { FRegistration->LoadStreamDictionary("SIGNED"); });
      const std::string missing = c.SignThere ? symbol1 : sign1;
      EXPECT_NE(caught.Lines.find(GetResourceTextFmt(1614, {missing})), std::string::npos) << caught.Lines;
      EXPECT_NE(caught.Lines.find(GetResourceTextFmt(1745, {"SIGNED"})), std::string::npos) << caught.Lines;
      EXPECT_EQ(FRegistration->GetDictionaryByDescriptor("SIGNED"), nullptr);
      continue;
    }
    ASSERT_NE(FRegistration->LoadStreamDictionary("SIGNED"), nullptr);
    EXPECT_GE(SignLibraries()->GetSignCount(sign1), 3);
    EXPECT_GE(SymbolLibraries()->GetSymbolCount(symbol1), 2);
    EXPECT_EQ(SignLibraries()->FindSignLib(sign2), nullptr);
    // The other language's sign library is missing: one warning, and the load goes on.
    ASSERT_FALSE(FWarnings.empty());
    EXPECT_EQ(FWarnings[0].rfind("The sign table " + sign2 + " was not loaded: ", 0), 0u) << FWarnings[0];
  }
}

}  // namespace
}  // namespace varnik
