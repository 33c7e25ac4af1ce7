// The dictionary registration: "DICREG.SYS" round trip, dictionaries saved and loaded on
// demand, refused descriptors, older files, in-memory and empty dictionaries.
#include "catalogues/dictionaries/DictionaryRegistration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <set>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "core/app/CustomerSwitches.h"
#include "core/app/TranslationTypes.h"
#include "core/text/StringList.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/ViewHandlers.h"
#include "core/util/Messages.h"
#include "core/util/SignRecords.h"
#include "core/util/SignRegistries.h"
#include "model/tests/support/TestDefinitions.h"
#include "core/util/VarnikError.h"
#include "sql/DictionaryDBOptions.h"

namespace varnik {
namespace {

// On the definitions fixture for its customer switches.
class DictionaryRegistrationTest : public TDefinitionsTest {
 protected:
  // The registration's system folder is the test's own folder with a trailing slash. What the
  // registration saves there can be read back with ReadBytes and PathOf, and files put there with
  // WriteBytes are found by its loads.
  DictionaryRegistrationTest() : TDefinitionsTest("dicreg", &ProvideDictionaryRegistrationClasses) {
    registration = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
    registration->SetSystemFolder(Folder().string() + "/");
  }

  // A dictionary with two codes, saved under descriptor and then unloaded.
  void SaveSample(std::string_view descriptor) {
    // SaveDictionary gets only a descriptor and a folder, so the dictionary must first be handed
    // to the registration; after the move the local pointer is empty. The unloading at the end is
    // what makes the tests read the file: a dictionary that is still loaded would be answered from
    // memory.
    auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    dictionary->Description()->SetDescriptor(descriptor);
    dictionary->Description()->SetDefaultStandard(1);
    dictionary->Codes()->CODE_Add("G", "Gravel", "Gr");
    dictionary->Codes()->CODE_Add("S", "Sand", "Sa");
    dictionary->Codes()->PrepareRuntimes();
    registration->AddLoadedDictionary(std::move(dictionary));
    registration->SaveDictionary(descriptor, registration->SystemFolder());
    registration->UnLoadDictionary(descriptor);
  }

  std::unique_ptr<TGClass_DictionaryRegistration> registration;
};

TEST_F(DictionaryRegistrationTest, SavedDictionaryLoadsOnDemandUnderTheRequestedDescriptor) {
  registration->AddRegistrationItem("SOIL", "Soil types", ",", 0, 1, {});
  SaveSample("SOIL");
  const std::string bytes = ReadBytes("SOIL.VSD");
  // Guards the indexing below. 21 covers the part that is checked: 2 bytes of number, 2 bytes of
  // length, the 15 characters of the identifier and the 2 bytes after it.
  ASSERT_GE(bytes.size(), 21u);
  // The low byte comes first: 0x01 | (0x08 << 8) = 2049. The casts keep a byte above 127 from
  // being taken as negative before it is shifted and combined.
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8), 2049);
  EXPECT_EQ(bytes.substr(4, 15), "Varnik20-DICSTM");
  EXPECT_EQ(bytes[19], 2);
  EXPECT_EQ(bytes[20], 2);

  // A pure lookup among the loaded dictionaries. SaveSample has unloaded this one, and the lookup
  // does not read the file although it exists, so the answer is null.
  EXPECT_EQ(registration->GetDictionaryByDescriptor("SOIL"), nullptr);
  // The file holds "SOIL"; the dictionary takes the descriptor it was asked for.
  std::filesystem::rename(PathOf("SOIL.VSD"), PathOf("soil.VSD"));
  TGClass_Dictionary* loaded = registration->LoadStreamDictionary("soil");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Description()->Descriptor(), "soil");
  // SaveSample sets no display name. This text stems from the registration item "SOIL", which is
  // matched to the requested "soil" without regard to case.
  EXPECT_EQ(loaded->Description()->DisplayName(), "Soil types");
  EXPECT_EQ(loaded->SEARCH_DefaultLong("S", false), "Sand");
  EXPECT_EQ(registration->GetDefaultNormText("G", "SOIL"), "Gr");
  // The dictionary is now loaded as "soil", and a request for "SOIL" returns the same object. A
  // second copy would make this pointer comparison fail.
  EXPECT_EQ(registration->LoadStreamDictionary("SOIL"), loaded);
  EXPECT_TRUE(registration->CanUseDictionary("SOIL"));
}

TEST_F(DictionaryRegistrationTest, DescriptorsThatLoadNothing) {
  // The item exists, but its flag says that the codes come from a database. The stream load below
  // therefore answers null for it instead of looking for a file and raising.
  registration->AddRegistrationItem("DBDIC", "Database", {}, 0, 1, {})->SetIsDatabaseDictionary(true);
  // These descriptors are turned away quietly: an exception from the call would fail the test.
  // That differs from an ordinary name without a file, such as "NOFILE" in the next test, which
  // raises.
  for (const char* descriptor : {"", "   ", "$GEGTYPE", "DBDIC"})
    EXPECT_EQ(registration->LoadStreamDictionary(descriptor), nullptr) << descriptor;
  EXPECT_FALSE(registration->CanUseDictionary("DBDIC"));
  // Created without lines, the dictionary has no content but counts as loaded. The same descriptor
  // that gave null above now returns it, so a dictionary in memory is answered even where a stream
  // load is ruled out.
  TGClass_Dictionary* inMemory = registration->CreateInMemDic("$GEGTYPE", "Types", 1, nullptr);
  EXPECT_EQ(registration->LoadStreamDictionary("$GEGTYPE"), inMemory);
  EXPECT_TRUE(registration->CanUseDictionary("$GEGTYPE"));
}

TEST_F(DictionaryRegistrationTest, RefusedDescriptorAnswersAsAMissingFile) {
  // The error of a file that is really absent is the yardstick: each refused descriptor below must
  // raise the same ID and category, so a caller cannot tell the two situations apart.
  const TRaisedVarnikError missing = ExpectVarnikError([&] { registration->LoadStreamDictionary("NOFILE"); });
  EXPECT_EQ(missing.Category, EC_IOError);
  // Only the first ten characters of the message are looked for, so the check does not depend on
  // how the rest of the text is filled in.
  EXPECT_NE(missing.Lines.find(GetResourceText(1686).substr(0, 10)), std::string::npos) << missing.Lines;
  for (const char* descriptor : {"../SOIL", "a/b", "a\\b", "C:SOIL", "SO\x01IL", ".."}) {
    const TRaisedVarnikError refused = ExpectVarnikError([&] { registration->LoadStreamDictionary(descriptor); });
    EXPECT_EQ(refused.ID, missing.ID) << descriptor;
    EXPECT_EQ(refused.Category, EC_IOError) << descriptor;
    EXPECT_EQ(refused.Lines.size() > 0, true) << descriptor;
  }
  // The refusal leaves nothing behind in the list of loaded dictionaries.
  EXPECT_EQ(registration->GetDictionaryByDescriptor("../SOIL"), nullptr);
}

TEST_F(DictionaryRegistrationTest, VersionOneDictionaryFailsWithClassNotFound) {
  // Built by hand in the layout of a saved file: 0x01, 0x08 is 2049 with the low byte first, and
  // 0x0F, 0x00 is 15, the length of the identifier appended next. The brace lists are needed for
  // the zero bytes, since a string built from a plain literal would end at the first of them.
  std::string bytes = {0x01, 0x08, 0x0F, 0x00};
  bytes += "Varnik20-DICSTM";
  // 0x34, 0x12 with the low byte first is 0x1234 = 4660, the number that the error text below must
  // name. The first two bytes are 1 and 0, where a newly saved file has 2 and 2.
  bytes += std::string{0x01, 0x00, 0x34, 0x12, 0x00, 0x00};
  WriteBytes("OLD.VSD", bytes);
  const TRaisedVarnikError caught = ExpectVarnikError([&] { registration->LoadStreamDictionary("OLD"); });
  EXPECT_EQ(caught.Category, EC_IOError);
  // The error carries several lines: one names the number that was not found, the next check
  // expects one that names the dictionary being loaded. Searching in Lines keeps the test free of
  // their order.
  EXPECT_NE(caught.Lines.find(GetResourceTextFmt(3208, {"4660"})), std::string::npos) << caught.Lines;
  EXPECT_NE(caught.Lines.find(GetResourceTextFmt(1745, {"OLD"})), std::string::npos) << caught.Lines;
  // A load that fails halfway must not leave a partly read dictionary registered, or the next
  // request would return it as if it were complete.
  EXPECT_EQ(registration->GetDictionaryByDescriptor("OLD"), nullptr);
}

TEST_F(DictionaryRegistrationTest, RegistrationRoundTripsWithADatabaseItemAndItsCondition) {
  TGClass_DictionaryRegistrationItem* item = registration->AddRegistrationItem("DBDIC", "Database", ";", 1u << 4, 2, {});
  item->SetIsDatabaseDictionary(true);
  item->SetDatabaseSource("CODES");
  // The condition sits in the item's nested option object and not in the item itself, so the check
  // after loading also shows that the nested object is written and read.
  item->DRI_DBOption()->SetVisibleCondition("ACTIVE = 1");
  registration->AddRegistrationItem("SOIL", "Soil types", ",", 0, 1, {});
  registration->SaveDictionaryRegistration(registration->SystemFolder());

  // A second registration reads the file, so the values checked below can only come from
  // "DICREG.SYS" and not from the objects that were just saved.
  auto loaded = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
  loaded->SetSystemFolder(registration->SystemFolder());
  loaded->LoadVarnikClassFromFile(PathOf("DICREG.SYS"), true);
  ASSERT_EQ(loaded->GetRegistrationItems()->Count(), 2);
  // Asked in lower case on purpose: the item was added as "DBDIC", and the lookup ignores case.
  const TGClass_DictionaryRegistrationItem* again = loaded->GetRegistrationItemByDescriptor("dbdic");
  ASSERT_NE(again, nullptr);
  EXPECT_TRUE(again->IsDatabaseDictionary());
  EXPECT_TRUE(loaded->IsSEP3Dictionary("DBDIC"));
  EXPECT_EQ(again->DatabaseSource(), "CODES");
  EXPECT_EQ(again->Delimiters(), ";");
  EXPECT_EQ(again->DRI_DBOption()->VisibleCondition(), "ACTIVE = 1");
  EXPECT_EQ(loaded->GetDictionaryName("SOIL"), "Soil types");
}

TEST_F(DictionaryRegistrationTest, RuntimeItemsNeverReachTheFile) {
  // Set by hand here, before the items are added. In the next test the flag follows a customer
  // switch when a registration is loaded.
  registration->RuntimeMapSeriesEnabled = true;
  registration->AddRuntimeDictionaries();
  ASSERT_TRUE(registration->HasRegistrationItem("SHDGK5"));
  registration->SaveDictionaryRegistration(registration->SystemFolder());
  // Saving leaves the runtime items out of the file but must not drop them from memory, where they
  // are still needed after a save.
  EXPECT_TRUE(registration->HasRegistrationItem("SHDGK5"));
  EXPECT_TRUE(registration->HasRegistrationItem("SHBPKART"));
  auto loaded = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
  loaded->LoadVarnikClassFromFile(PathOf("DICREG.SYS"), true);
  // Zero shows that the file itself holds none of them, although both items were in the
  // registration when it was saved.
  EXPECT_EQ(loaded->GetRegistrationItems()->Count(), 0);
}

TEST_F(DictionaryRegistrationTest, BorePointMapSwitchRegistersTheMapSeriesWhenTheRegistrationIsLoaded) {
  registration->AddRegistrationItem("SOIL", "Soil types", ",", 0, 1, {});
  registration->SaveDictionaryRegistration(registration->SystemFolder());
  // Each case turns on at most one of the two switches. The middle one makes sure that the related
  // formulas switch alone does not register the map series.
  const struct {
    int Switch;  // 0: none set
    bool Registered;
  } cases[] = {{0, false}, {kMapSeriesFormulasSwitch, false}, {kBorePointMapSwitch, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.Switch);
    // Both switches are written in each pass, so the one set by the case before is cleared again.
    // In the last pass the formulas switch becomes false and the bore point switch true.
    for (const int number : {kMapSeriesFormulasSwitch, kBorePointMapSwitch}) SetCustomerSwitch(number, number == c.Switch);
    // The start's own path: the system registration loaded from its folder.
    CreateSystemDictionaryRegistration();
    TGClass_DictionaryRegistration* system = SystemDictionaryRegistration();
    // The folder has to be set between creating and loading, because the load takes "DICREG.SYS"
    // from it.
    system->SetSystemFolder(registration->SystemFolder());
    LoadSystemDictionaryRegistration();
    EXPECT_EQ(system->RuntimeMapSeriesEnabled, c.Registered);
    EXPECT_EQ(system->HasRegistrationItem("SHDGK5"), c.Registered);
    EXPECT_EQ(system->HasRegistrationItem("SHBPKART"), c.Registered);
    EXPECT_TRUE(system->HasRegistrationItem("SOIL"));
    // Saves while the runtime items may be present, over the file that the load below and the next
    // pass read. If they got into the file, the count of 1 at the end of the pass would be wrong.
    system->SaveDictionaryRegistration(system->SystemFolder());
    EXPECT_EQ(system->HasRegistrationItem("SHBPKART"), c.Registered);
    FreeSystemDictionaryRegistration();

    // A registration of its own folder follows the same switch, and the file never holds the items.
    auto own = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
    own->LoadVarnikClassFromFile(PathOf("DICREG.SYS"), true);
    EXPECT_EQ(own->RuntimeMapSeriesEnabled, c.Registered);
    // Only "SOIL" is counted, even in the pass where the flag is true: loading a registration this
    // way sets the flag but does not add the runtime items.
    EXPECT_EQ(own->GetRegistrationItems()->Count(), 1);
  }
}

TEST_F(DictionaryRegistrationTest, DefaultLongsOfALoadedDictionaryOrOnlyTheEmptyEntry) {
  SaveSample("SOIL");
  ASSERT_NE(registration->LoadStreamDictionary("SOIL"), nullptr);
  // The calls do not load anything: "NOTLOADED" has no file, yet it gives an empty result and no
  // error. The empty entry comes first and does not depend on a dictionary being there.
  const struct {
    const char* Descriptor;
    bool AddEmptyEntry;
    std::vector<std::string> Expected;
  } cases[] = {
      {"SOIL", false, {"Gravel", "Sand"}},
      {"soil", true, {"", "Gravel", "Sand"}},
      {"NOTLOADED", true, {""}},
      {"NOTLOADED", false, {}},
  };
  for (const auto& c : cases) {
    TStringList list;
    // A leftover line shows that the list is cleared in each case, also when the dictionary is not
    // loaded and nothing is added.
    list.Add("stale");
    registration->GetDefaultLongs(c.Descriptor, list, c.AddEmptyEntry);
    std::vector<std::string> lines;
    for (std::int32_t i = 0; i < list.Count(); ++i) lines.push_back(list[i]);
    EXPECT_EQ(lines, c.Expected) << c.Descriptor << " " << c.AddEmptyEntry;
  }
}

TEST_F(DictionaryRegistrationTest, SingleSignOfACodeInTheAskedOrDefaultLanguage) {
  auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  dictionary->Description()->SetDescriptor("SOIL");
  dictionary->Description()->SetDefaultStandard(1);
  TGClass_DictionaryCodes* codes = dictionary->Codes();
  // G: one sign in language 1, two signs in language 2; S: top depth only, language 1 alone.
  TGClass_DictionaryCode* gravel = codes->CODE_Add("G", "Gravel", "Gr");
  // CODE_Add was given texts but no signs. LanguageCodeDefNeeded answers a definition that can be
  // written to, for language 2 as well, where nothing was set before.
  TGClass_DictionaryCodeSign* single = gravel->CodeDefs()->LanguageCodeDefNeeded(1)->Sign();
  single->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, 12);
  single->SetPVWord32(TGClass_DictionaryCodeSign::BackColorIdent, 0x00FFEE);
  single->SetPVWord32(TGClass_DictionaryCodeSign::SignColorIdent, 0x0000FF);
  TGClass_DictionaryCodeSign* pair = gravel->CodeDefs()->LanguageCodeDefNeeded(2)->Sign();
  // With a second sign both count as main signs, each with quantity 3: 5 and 7 become {5, 3} and
  // {7, 3}, while the single 12 above becomes {12, 1}. No sign color is set here, so 0 is expected
  // for language 2.
  pair->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, 5);
  pair->SetPVWord16(TGClass_DictionaryCodeSign::Sign2Ident, 7);
  pair->SetPVWord32(TGClass_DictionaryCodeSign::BackColorIdent, 0x112233);
  TGClass_DictionaryCode* sand = codes->CODE_Add("S", "Sand", "Sa");
  // The option belongs to the code and not to one of its languages. It is therefore answered as
  // true even for language 2, where the code has no definition and the result is null.
  sand->SetCodeBaseOption(TGClass_DictionaryCode::TranslateOptionTopDepthOnlyBit, true);
  sand->CodeDefs()->LanguageCodeDefNeeded(1)->Sign()->SetPVWord16(TGClass_DictionaryCodeSign::Sign1Ident, 3);
  codes->PrepareRuntimes();
  registration->AddLoadedDictionary(std::move(dictionary));

  // A reset sign: no main sign, quantities 1, white background.
  constexpr TSignQ kNone{0, 1};
  constexpr std::uint32_t kWhite = SignColorWhite;
  // Language 0 asks for the dictionary's default language, which is 1 here. An empty code, an
  // unknown code and a dictionary that is not loaded all end the same way: no definition, a reset
  // sign and a false flag.
  const struct {
    const char* Code;
    const char* Descriptor;
    std::int32_t Language;
    std::int32_t DefinitionLanguage;  // 0: none answered
    bool TopDepthOnly;
    std::uint8_t MainSignC;
    TSignQ First, Second;
    std::uint32_t BackColor, SignColor;
  } cases[] = {
      {"", "SOIL", 0, 0, false, 0, kNone, kNone, kWhite, 0},
      {"G", "NOTLOADED", 0, 0, false, 0, kNone, kNone, kWhite, 0},
      {"Q", "SOIL", 0, 0, false, 0, kNone, kNone, kWhite, 0},
      {"g", "SOIL", 0, 0, false, 0, kNone, kNone, kWhite, 0},  // the code search is case-sensitive
      {"G", "soil", 0, 1, false, 1, {12, 1}, kNone, 0x00FFEE, 0x0000FF},
      {"G", "SOIL", 1, 1, false, 1, {12, 1}, kNone, 0x00FFEE, 0x0000FF},
      {"G", "SOIL", 2, 2, false, 2, {5, 3}, {7, 3}, 0x112233, 0},
      {"S", "SOIL", 0, 1, true, 1, {3, 1}, kNone, kWhite, 0},
      {"S", "SOIL", 2, 0, true, 0, kNone, kNone, kWhite, 0},  // no definition in language 2: the sign stays reset
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Code) + " " + c.Descriptor + " " + std::to_string(c.Language));
    // The sign starts with values that no case expects, so a field that the call forgets to reset
    // shows up as 99, 0x777777 or an additional sign.
    TDrawSign sign;
    sign.MainSignC = 3;
    sign.MainSign[0] = {99, 2};
    sign.BackColor = 0x777777;
    sign.AddSignC = 1;
    // Starts as the opposite of the expected value; the check passes only if the call writes the
    // flag on each path, including those that find nothing.
    bool topDepthOnly = !c.TopDepthOnly;
    const TGClass_DictionaryCodeDef* definition =
        registration->SIGN_CalculateSingleSign(c.Code, c.Descriptor, c.Language, sign, topDepthOnly);
    EXPECT_EQ(definition != nullptr ? definition->CodeStandard() : 0, c.DefinitionLanguage);
    EXPECT_EQ(topDepthOnly, c.TopDepthOnly);
    EXPECT_EQ(sign.MainSignC, c.MainSignC);
    EXPECT_EQ(sign.MainSign[0].Index, c.First.Index);
    EXPECT_EQ(sign.MainSign[0].Quantity, c.First.Quantity);
    EXPECT_EQ(sign.MainSign[1].Index, c.Second.Index);
    EXPECT_EQ(sign.MainSign[1].Quantity, c.Second.Quantity);
    EXPECT_EQ(sign.BackColor, c.BackColor);
    EXPECT_EQ(sign.SignColor, c.SignColor);
    EXPECT_EQ(sign.AddSignC, 0);
  }
}

TEST_F(DictionaryRegistrationTest, InMemoryDictionaryFromTabSeparatedLines) {
  TStringList lines;
  // The second "A" is dropped and the first keeps "Sand"; "C" has no long text and is skipped,
  // which leaves three codes. "B" repeats a long text and gets its code appended. In the last line
  // the second part is empty, the long text comes from the third and the norm from the fourth.
  for (const char* line : {"A\tSand", "B\tSand", "A\tClay", "C", "D\t\tSilt\tN"}) lines.Add(line);
  TGClass_Dictionary* dictionary = registration->CreateInMemDic("%IMDTEST", "Test", 1, &lines);
  ASSERT_EQ(dictionary->Codes()->CodeCount(), 3);
  const struct {
    const char* code;
    const char* longText;
    const char* norm;
  } expected[] = {{"A", "Sand", ""}, {"B", "Sand [B]", ""}, {"D", "Silt", "N"}};
  for (const auto& row : expected) {
    EXPECT_EQ(dictionary->SEARCH_DefaultLong(row.code, false), row.longText) << row.code;
    EXPECT_EQ(dictionary->SEARCH_CODEGetDefaultNormText(row.code), row.norm) << row.code;
  }
  // The longest text is "Sand [B]" with 8 characters, so the length is taken after the code was
  // appended and not from the 4 characters of "Sand".
  EXPECT_EQ(dictionary->MaxLongLen, 8);
}

TEST_F(DictionaryRegistrationTest, EmptyFilesNeverOverwrite) {
  registration->AddRegistrationItem("NEWDIC", "New", {}, 0, 1, {});
  registration->AddRegistrationItem("OLDDIC", "Old", {}, 0, 1, {});
  // The content is no dictionary at all, so any rewriting of the file would change it visibly.
  WriteBytes("OLDDIC.VSD", "kept");
  registration->CreateEmptyFiles(registration->SystemFolder(), {});
  EXPECT_EQ(ReadBytes("OLDDIC.VSD"), "kept");
  TGClass_Dictionary* created = registration->LoadStreamDictionary("NEWDIC");
  ASSERT_NE(created, nullptr);
  // The created file is not empty in the strict sense: it can be loaded and holds the code "D"
  // with the text "Dummy".
  EXPECT_EQ(created->SEARCH_DefaultLong("D", false), "Dummy");
}

TEST_F(DictionaryRegistrationTest, SavingTheMapSheetsRewritesTheirCompanion) {
  // The companion must load from the system folder; its old codes are replaced.
  auto companion = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  companion->Description()->SetDescriptor("SHDGK5R");
  companion->Codes()->CODE_Add("stale", "Stale", {});
  registration->AddLoadedDictionary(std::move(companion));
  registration->SaveDictionary("SHDGK5R", registration->SystemFolder());
  // Unloaded so that saving "SHDGK5" below finds the companion only as a file and has to load it.
  registration->UnLoadDictionary("SHDGK5R");

  auto sheets = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  sheets->Description()->SetDescriptor("SHDGK5");
  const struct {
    const char* Code;
    // A sheet goes into the companion when its database code equals its code, ignoring case. The
    // second row differs and is left out; the third is taken and keeps its own spelling
    // "a100-2000".
    const char* CodeDB;
  } codes[] = {{"3540-5980", "3540-5980"}, {"3542-5980", "other"}, {"a100-2000", "A100-2000"}};
  for (const auto& row : codes) sheets->Codes()->CODE_Add(row.Code, "Sheet", {})->SetCodeDB(row.CodeDB);
  sheets->Codes()->PrepareRuntimes();
  registration->AddLoadedDictionary(std::move(sheets));
  registration->SaveDictionary("SHDGK5", registration->SystemFolder());

  auto reread = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  // Saving "SHDGK5" was the only call since the companion was unloaded, so what this file holds
  // was written as a side effect of that save. "stale" must be gone from it.
  reread->LoadVarnikClassFromFile(PathOf("SHDGK5R.VSD"), true);
  std::vector<std::string> written;
  for (std::int32_t i = 0; i < reread->Codes()->CodeCount(); ++i) written.push_back(reread->Codes()->CodeAt(i)->Code());
  EXPECT_EQ(written, (std::vector<std::string>{"3540-5980", "a100-2000"}));
}

TEST_F(DictionaryRegistrationTest, DeletingAnItemRemovesItsFileAndRewritesTheRegistration) {
  registration->AddRegistrationItem("KEEP", "Keep", {}, 0, 1, {});
  registration->AddRegistrationItem("GONE", "Gone", {}, 0, 1, {});
  WriteBytes("GONE.VSD", "codes");
  registration->SaveDictionaryRegistration(registration->SystemFolder());
  // Static, so the lambda can read it without a capture while the loop below changes the answer
  // between the passes.
  static bool used = false;
  registration->OnGLOBAL_MeasurementDescription_DictionaryUsed = [](const TGClass_DictionaryRegistrationItem& item) {
    return used && item.Descriptor() == "GONE";
  };
  TGClass_DictionaryRegistrationItems* items = registration->GetRegistrationItems();

  // The order is needed: the refused deletion comes first and leaves the item and its file in
  // place for the second pass, which really removes them.
  for (const bool inUse : {true, false}) {
    SCOPED_TRACE(inUse ? "used by the measurement description" : "unused");
    used = inUse;
    std::string message;
    EXPECT_EQ(items->CanDeleteCollectionItem(registration->GetRegistrationItemByDescriptor("GONE"), message), !inUse);
    EXPECT_EQ(message, inUse ? GetResourceText(2059) : "");

    THeadlessListView list;
    items->ListViewUI_Build(&list.ListViewHandler());
    // The deletion works on the selected rows. They are found by the caption, which shows the
    // item's name "Gone" and not its descriptor "GONE".
    for (std::int32_t row = 0; row < list.Count(); ++row) list.Item(row)->Selected = list.Item(row)->Caption == "Gone";
    EXPECT_EQ(items->ListViewUI_DeleteItems(), !inUse);
    // The list view lives only for this pass while the items live on, so the connection is cut
    // before the view is destroyed.
    items->ListViewUI_ClearConnection();

    EXPECT_EQ(std::filesystem::exists(PathOf("GONE.VSD")), inUse);
    auto reread = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
    // Nothing in the loop saves the registration explicitly. If "GONE" is missing from the file,
    // the deletion itself has rewritten it.
    reread->LoadVarnikClassFromFile(PathOf("DICREG.SYS"), true);
    EXPECT_EQ(reread->HasRegistrationItem("GONE"), inUse);
    EXPECT_TRUE(reread->HasRegistrationItem("KEEP"));
    EXPECT_EQ(registration->HasRegistrationItem("GONE"), inUse);
  }
}

TEST_F(DictionaryRegistrationTest, CopyingReportsOneStepPerDescriptorAndOneMore) {
  auto source = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
  source->AddRegistrationItem("SOIL", "Soil types", ",", 0, 1, {});
  std::filesystem::create_directories(PathOf("source"));
  // The text is no dictionary content. It arrives unchanged in the target, which shows that the
  // file is copied as it is and not loaded and saved again.
  PutFileText(PathOf("source/SOIL.VSD"), "soil codes");
  TStringList list;
  list.Add("SOIL");
  // In the list but without a file or an item in the source: it still counts as a step, raises
  // nothing and gets no item in the target.
  list.Add("NOFILE");
  std::vector<std::string> steps;
  registration->CopyDictionariesByList(list, source.get(), PathOf("source") + "/", registration->SystemFolder(),
                                       [&](std::int32_t done, std::int32_t count, const std::string& text) {
                                         steps.push_back(std::to_string(done) + "/" + std::to_string(count) + " " + text);
                                       });
  // Two descriptors plus one give a count of 3. Each descriptor is reported with the number
  // already done, so "SOIL" has 0 and "NOFILE" 1; the last call reports 3 of 3 with an empty text.
  EXPECT_EQ(steps, (std::vector<std::string>{"0/3 SOIL", "1/3 NOFILE", "3/3 "}));
  EXPECT_EQ(ReadBytes("SOIL.VSD"), "soil codes");
  EXPECT_EQ(registration->GetDictionaryName("SOIL"), "Soil types");
  EXPECT_FALSE(registration->HasRegistrationItem("NOFILE"));
}

// Registries that record what they were asked to load; names in fail raise.
class TRecordingLibraries final : public ISignRegistry, public ISymbolRegistry {
 public:
  // The list of calls is held by reference, so it must outlive the registry. The test takes both
  // registries out again before its local list ends.
  TRecordingLibraries(std::vector<std::string>& calls, std::set<std::string> fail)
      : FCalls(calls), FFail(std::move(fail)) {}
  void LoadSignLib(std::string_view name, bool IgnoreErrors) override { Load(std::string(name) + ".SGN", IgnoreErrors); }
  void LoadSymbolLib(std::string_view name, bool IgnoreErrors) override {
    Load(std::string(name) + ".SYM", IgnoreErrors);
  }

 private:
  // Raises even when told to ignore errors: the caller must discard them itself.
  void Load(const std::string& file, bool ignoreErrors) {
    // Recorded before the exception, so a failing library still appears in the list. The file
    // ending separates the two kinds: a name in fail stops the sign or the symbol library, not
    // both.
    FCalls.push_back(file + (ignoreErrors ? " ignored" : " reported"));
    if (FFail.contains(file)) throw EVarnikError::CreateResFmt(3692, {file});
  }
  std::vector<std::string>& FCalls;
  std::set<std::string> FFail;
};

TEST_F(DictionaryRegistrationTest, LibrariesOfTheDictionaryLanguagesLoadWhenTheRegistriesExist) {
  CreateVarnikTranslationTypes();
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  const std::string sign1 = types->GetSignTable(1) + ".SGN";
  const std::string sign2 = types->GetSignTable(2) + ".SGN";
  const std::string symbol1 = types->GetSymbTable(1) + ".SYM";
  const std::string symbol2 = types->GetSymbTable(2) + ".SYM";
  // Language 1 is the default and draws a symbol; language 2 is the other language in use.
  auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  dictionary->Description()->SetDescriptor("SIGNED");
  dictionary->Description()->SetDefaultStandard(1);
  TGClass_DictionaryCode* code = dictionary->Codes()->CODE_Add("S", "Sand", {});
  code->CodeDefs()->LanguageCodeDefNeeded(1)->Graphic()->SetSymbolNumber(4);
  // A long text is enough to make language 2 one of the languages in use, and its libraries are
  // then asked for although it has no sign or symbol of its own.
  code->CodeDefs()->LanguageCodeDefNeeded(2)->SetLong("Sand");
  dictionary->Codes()->PrepareRuntimes();
  registration->AddLoadedDictionary(std::move(dictionary));
  registration->SaveDictionary("SIGNED", registration->SystemFolder());
  registration->UnLoadDictionary("SIGNED");

  const std::string reported = " reported";
  const std::string ignored = " ignored";
  // After the default language's libraries, every language in use (the default one again) in
  // list order; a failed library of such a language skips the rest of that language.
  const struct {
    const char* Case;
    bool Registries;
    std::set<std::string> Fail;
    bool Loads;
    std::vector<std::string> Calls;
  } cases[] = {
      {"no registries", false, {}, true, {}},
      {"all libraries there", true, {}, true,
       {sign1 + reported, symbol1 + reported, sign1 + ignored, symbol1 + ignored, sign2 + ignored, symbol2 + ignored}},
      {"another language's sign library missing", true, {sign2}, true,
       {sign1 + reported, symbol1 + reported, sign1 + ignored, symbol1 + ignored, sign2 + ignored}},
      {"the default sign library missing", true, {sign1}, false, {sign1 + reported}},
      {"the default symbol library missing", true, {symbol1}, false, {sign1 + reported, symbol1 + reported}},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Case);
    std::vector<std::string> calls;
    if (current.Registries) {
      // Two objects that write into the same list, so the order of sign and symbol calls can be
      // compared as one sequence.
      RegisterSignRegistry(std::make_unique<TRecordingLibraries>(calls, current.Fail));
      RegisterSymbolRegistry(std::make_unique<TRecordingLibraries>(calls, current.Fail));
    }
    if (current.Loads) {
      EXPECT_NE(registration->LoadStreamDictionary("SIGNED"), nullptr);
    } else {
      const TRaisedVarnikError caught = ExpectVarnikError([&] { registration->LoadStreamDictionary("SIGNED"); });
      // A failure in the default language's libraries ends the load: the error names the
      // dictionary, and the dictionary does not stay registered. For another language the same
      // failure is swallowed and the load succeeds.
      EXPECT_NE(caught.Lines.find(GetResourceTextFmt(1745, {"SIGNED"})), std::string::npos) << caught.Lines;
      EXPECT_EQ(registration->GetDictionaryByDescriptor("SIGNED"), nullptr);
    }
    EXPECT_EQ(calls, current.Calls);
    RegisterSignRegistry(nullptr);
    RegisterSymbolRegistry(nullptr);
    // Makes the next case load from the file again; with the dictionary still in memory no library
    // would be asked for. After a failed load there is nothing to unload, and the call has to
    // accept that.
    registration->UnLoadDictionary("SIGNED");
  }
  FreeVarnikTranslationTypes();
}

TEST(RussianGrammatikTest, UnknownAndMasculineEndingsAreEqual) {
  PrepareRussianGrammatik();
  // Compares the entries with each other and not with fixed letters, so the check holds for
  // whatever texts the resources give.
  EXPECT_EQ(RussianGrammatik().Endings[0], RussianGrammatik().Endings[1]);
  EXPECT_EQ(RussianGrammatik().BaseEnding, GetResourceText(9234));
}

}  // namespace
}  // namespace varnik
