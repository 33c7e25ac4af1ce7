// The library steps of the dictionary load and of an object type's dictionaries with the real sign
// and symbol registries: the libraries of a dictionary's default language load, errors reported;
// those of its other languages, and all an object type's tables name, only reach the log.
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
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Runs dictionary loads against real sign and symbol registries inside a temporary folder. The
// fixture sets up state that belongs to the whole process (configuration, translation types, the
// two registries, the log sink) and its destructor takes it down again. The tests put small
// library files into SYSLIB or leave them out, start a load, and read the result from the
// registries, from the raised error and from FWarnings, which the log sink fills. Library names
// are asked from the translation types, so a test works with whatever tables a language has there.
void ProvideDictionaryAndSignClasses() {
  ProvideDictionaryRegistrationClasses();
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
}

class DictionaryLibrariesTest : public TTempFolderTest {
 protected:
  // The former data folder is read before StartVarnikConfig, so that the destructor can put back
  // what was set before the test. The configuration has to run before its system part is given the
  // SYSLIB folder, and the registries stand before the registration that loads through them is
  // created.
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
    // The sink captures this fixture, so it has to be taken out before FWarnings is destroyed; the
    // destructor does that.
    SetLogSink([this](const std::string& message) { FWarnings.push_back(message); });
    FRegistration = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
    FRegistration->SetSystemFolder(Syslib());
  }
  // Members are destroyed only after this body has run. The registration is therefore freed by
  // hand first, while the registries, the translation types and the configuration still exist;
  // left to the member order it would outlive all of them.
  ~DictionaryLibrariesTest() override {
    FRegistration.reset();
    SetLogSink(nullptr);
    RegisterSignRegistry(nullptr);
    RegisterSymbolRegistry(nullptr);
    FreeVarnikTranslationTypes();
    StopVarnikConfig();
    SetProgramDataFolder(FFormerDataFolder);
  }

  // The closing slash belongs to the folder text, which the settings, the registration and the
  // library makers all receive in this form.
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
    // The dictionary goes through the registration just to reach the disk: it is added, written to
    // SYSLIB and unloaded. Without the unloading, a later LoadStreamDictionary would start with
    // the dictionary already in memory.
    FRegistration->AddLoadedDictionary(std::move(dictionary));
    FRegistration->SaveDictionary(descriptor, Syslib());
    FRegistration->UnLoadDictionary(descriptor);
  }

  // As a member this is in place before the constructor's body runs. The tests compare log lines
  // with English wording, so another language here would break them.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::string FFormerDataFolder;
  // Messages in order of arrival. Tests look at them by position and so clear the list before the
  // load they check.
  std::vector<std::string> FWarnings;
  std::unique_ptr<TGClass_DictionaryRegistration> FRegistration;
};

TEST_F(DictionaryLibrariesTest, TheDefaultLanguagesLibrariesLoadAndTheirFailureIsReported) {
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  const std::string sign1 = types->GetSignTable(1);
  const std::string symbol1 = types->GetSymbTable(1);
  const std::string sign2 = types->GetSignTable(2);
  // With equal names the library made for language 1 would serve language 2 as well, and the
  // warning expected in the last case would not come.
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
  // The cases share one fixture and its registries, so their order counts: the one that loads the
  // dictionary stands last, after those that expect it to be absent from the registration.
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Case);
    // Both files go first, so a case starts from an empty place whatever the former one created.
    // remove_all accepts a path that does not exist, as in the first round.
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
      // Just one library is missing in a failing case: without the sign file it is sign1, and with
      // it there it is symbol1.
      const std::string missing = c.SignThere ? symbol1 : sign1;
      EXPECT_NE(caught.Lines.find(GetResourceTextFmt(1614, {missing})), std::string::npos) << caught.Lines;
      EXPECT_NE(caught.Lines.find(GetResourceTextFmt(1745, {"SIGNED"})), std::string::npos) << caught.Lines;
      // A failed load must not leave a half-loaded dictionary registered under its descriptor.
      EXPECT_EQ(FRegistration->GetDictionaryByDescriptor("SIGNED"), nullptr);
      continue;
    }
    ASSERT_NE(FRegistration->LoadStreamDictionary("SIGNED"), nullptr);
    EXPECT_GE(SignLibraries()->GetSignCount(sign1), 3);
    EXPECT_GE(SymbolLibraries()->GetSymbolCount(symbol1), 2);
    // The failed attempt for language 2 must not leave an empty library behind in the registry.
    EXPECT_EQ(SignLibraries()->FindSignLib(sign2), nullptr);
    // The other language's sign library is missing: one warning, and the load goes on.
    ASSERT_FALSE(FWarnings.empty());
    // rfind with start position 0 tests for a prefix; the reason after the colon is left open.
    EXPECT_EQ(FWarnings[0].rfind("The sign table " + sign2 + " was not loaded: ", 0), 0u) << FWarnings[0];
  }
}

// The object type's tables are of languages 1 and 4: the libraries of both are asked for, missing
// ones cost a warning each and never the load; the switch asks for none.
TEST_F(DictionaryLibrariesTest, AnObjectTypesLanguagesLoadTheirLibrariesAndMissingOnesAreLogged) {
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  const std::string sign1 = types->GetSignTable(1);
  const std::string symbol1 = types->GetSymbTable(1);
  const std::string sign4 = types->GetSignTable(4);
  const std::string symbol4 = types->GetSymbTable(4);
  ASSERT_TRUE(CreateSmallSignLibraryFile(Syslib(), sign1));
  ASSERT_TRUE(CreateSmallSymbolLibraryFile(Syslib(), symbol1));
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  auto* objectType = static_cast<TGClass_ObjectType*>(
      definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
  objectType->SetDescriptor("BOREHOLE");
  // Each table is entered twice: its structure, which carries the language, in the definitions,
  // and its name in the object type. The load gets from the name to the structure and so to
  // languages 1 and 4.
  for (const auto& [table, language] : {std::pair{"BH_ONE", 1}, std::pair{"BH_FOUR", 4}}) {
    TGClass_TableStructure* structure = definitions->AddCoreTableStructure(table);
    structure->GetDescription()->SetTab_Desc(table);
    structure->GetDescription()->SetTab_Type(1);
    structure->GetDescription()->SetTab_Language(static_cast<std::uint16_t>(language));
    objectType->AddCoreTableDescriptor(table);
  }
  // DICSIGNLoaded is set back by hand so that one object type can go through the load several
  // times. The load has to set it again even when libraries are skipped or missing.
  const auto loadAgain = [&](TDictionaryLoadOptions options) {
    FWarnings.clear();
    objectType->DICSIGNLoaded = false;
    definitions->LoadObjectTypeDictionaries("BOREHOLE", options, {}, {}, nullptr);
    EXPECT_TRUE(objectType->DICSIGNLoaded);
  };

  // This run has to come before the plain one, which leaves the libraries of language 1 in the
  // registries, where the two null checks would then find them.
  loadAgain({dilopt_IgnoreSGNSYM});
  EXPECT_EQ(SignLibraries()->FindSignLib(sign1), nullptr);
  EXPECT_EQ(SymbolLibraries()->FindSymbolLib(symbol1), nullptr);

  // Language 4's are missing: those of language 1 load all the same.
  loadAgain({});
  EXPECT_GE(SignLibraries()->GetSignCount(sign1), 3);
  EXPECT_GE(SymbolLibraries()->GetSymbolCount(symbol1), 2);
  EXPECT_EQ(SignLibraries()->FindSignLib(sign4), nullptr);
  // Exactly two: the sign table's warning, then the symbol table's, both of language 4. A third
  // would mean that language 1 had trouble too.
  ASSERT_EQ(FWarnings.size(), 2u);
  EXPECT_TRUE(FWarnings[0].starts_with("The sign table " + sign4 + " was not loaded: ")) << FWarnings[0];
  EXPECT_TRUE(FWarnings[1].starts_with("The symbol table " + symbol4 + " was not loaded: ")) << FWarnings[1];

  ASSERT_TRUE(CreateSmallSignLibraryFile(Syslib(), sign4));
  ASSERT_TRUE(CreateSmallSymbolLibraryFile(Syslib(), symbol4));
  // The files now exist, so the same call succeeds: an earlier failure is not remembered. The
  // empty warning list also shows that asking again for language 1's loaded libraries logs
  // nothing.
  loadAgain({});
  EXPECT_GE(SignLibraries()->GetSignCount(sign4), 3);
  EXPECT_GE(SymbolLibraries()->GetSymbolCount(symbol4), 2);
  EXPECT_TRUE(FWarnings.empty());
}

}  // namespace
}  // namespace varnik
