// The dictionary registration: "DICREG.SYS" round trip, dictionaries saved and loaded on
// demand, refused descriptors, older files, in-memory and empty dictionaries.
#include "catalogues/dictionaries/DictionaryRegistration.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>

#include "catalogues/dictionaries/Dictionary.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "sql/DictionaryDBOptions.h"

namespace varnik {
namespace {

struct TCaught {
  std::uint16_t ID = 0;
  std::string Lines;
  TVarnikErrorCategorie Category = EC_Unknown;
};

TCaught CatchVarnikError(const std::function<void()>& action) {
  TCaught caught;
  try {
    action();
    ADD_FAILURE() << "no error raised";
  } catch (const EVarnikError& error) {
    caught.ID = error.GDError();
    for (int i = 0; i < error.Errors().Count(); ++i) caught.Lines += error.Errors()[i] + "\n";
    caught.Category = error.ErrorCategorie();
  }
  return caught;
}

class DictionaryRegistrationTest : public TTempFolderTest {
 protected:
  DictionaryRegistrationTest() : TTempFolderTest("dicreg") {
    RegisterCoreClassesOnce(&ProvideDictionaryRegistrationClasses);
    registration = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
    registration->SetSystemFolder(Folder().string() + "/");
  }

  // A dictionary with two codes, saved under descriptor and then unloaded.
  void SaveSample(std::string_view descriptor) {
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
  ASSERT_GE(bytes.size(), 21u);
  EXPECT_EQ(static_cast<unsigned char>(bytes[0]) | (static_cast<unsigned char>(bytes[1]) << 8), 2049);
  EXPECT_EQ(bytes.substr(4, 15), "Varnik20-DICSTM");
  EXPECT_EQ(bytes[19], 2);
  EXPECT_EQ(bytes[20], 2);

  EXPECT_EQ(registration->GetDictionaryByDescriptor("SOIL"), nullptr);
  // The file holds "SOIL"; the dictionary takes the descriptor it was asked for.
  std::filesystem::rename(PathOf("SOIL.VSD"), PathOf("soil.VSD"));
  TGClass_Dictionary* loaded = registration->LoadStreamDictionary("soil");
  ASSERT_NE(loaded, nullptr);
  EXPECT_EQ(loaded->Description()->Descriptor(), "soil");
  EXPECT_EQ(loaded->Description()->DisplayName(), "Soil types");
  EXPECT_EQ(loaded->SEARCH_DefaultLong("S", false), "Sand");
  EXPECT_EQ(registration->GetDefaultNormText("G", "SOIL"), "Gr");
  EXPECT_EQ(registration->LoadStreamDictionary("SOIL"), loaded);
  EXPECT_TRUE(registration->CanUseDictionary("SOIL"));
}

TEST_F(DictionaryRegistrationTest, DescriptorsThatLoadNothing) {
  registration->AddRegistrationItem("DBDIC", "Database", {}, 0, 1, {})->SetIsDatabaseDictionary(true);
  for (const char* descriptor : {"", "   ", "$GEGTYPE", "DBDIC"})
    EXPECT_EQ(registration->LoadStreamDictionary(descriptor), nullptr) << descriptor;
  EXPECT_FALSE(registration->CanUseDictionary("DBDIC"));
  TGClass_Dictionary* inMemory = registration->CreateInMemDic("$GEGTYPE", "Types", 1, nullptr);
  EXPECT_EQ(registration->LoadStreamDictionary("$GEGTYPE"), inMemory);
  EXPECT_TRUE(registration->CanUseDictionary("$GEGTYPE"));
}

TEST_F(DictionaryRegistrationTest, RefusedDescriptorAnswersAsAMissingFile) {
  const TCaught missing = CatchVarnikError([&] { registration->LoadStreamDictionary("NOFILE"); });
  EXPECT_EQ(missing.Category, EC_IOError);
  EXPECT_NE(missing.Lines.find(GetResourceText(1686).substr(0, 10)), std::string::npos) << missing.Lines;
  for (const char* descriptor : {"../SOIL", "a/b", "a\\b", "C:SOIL", "SO\x01IL", ".."}) {
    const TCaught refused = CatchVarnikError([&] { registration->LoadStreamDictionary(descriptor); });
    EXPECT_EQ(refused.ID, missing.ID) << descriptor;
    EXPECT_EQ(refused.Category, EC_IOError) << descriptor;
    EXPECT_EQ(refused.Lines.size() > 0, true) << descriptor;
  }
  EXPECT_EQ(registration->GetDictionaryByDescriptor("../SOIL"), nullptr);
}

TEST_F(DictionaryRegistrationTest, VersionOneDictionaryFailsWithClassNotFound) {
  std::string bytes = {0x01, 0x08, 0x0F, 0x00};
  bytes += "Varnik20-DICSTM";
  bytes += std::string{0x01, 0x00, 0x34, 0x12, 0x00, 0x00};
  WriteBytes("OLD.VSD", bytes);
  const TCaught caught = CatchVarnikError([&] { registration->LoadStreamDictionary("OLD"); });
  EXPECT_EQ(caught.Category, EC_IOError);
  EXPECT_NE(caught.Lines.find(GetResourceTextFmt(3208, {"4660"})), std::string::npos) << caught.Lines;
  EXPECT_NE(caught.Lines.find(GetResourceTextFmt(1745, {"OLD"})), std::string::npos) << caught.Lines;
  EXPECT_EQ(registration->GetDictionaryByDescriptor("OLD"), nullptr);
}

TEST_F(DictionaryRegistrationTest, RegistrationRoundTripsWithADatabaseItemAndItsCondition) {
  TGClass_DictionaryRegistrationItem* item = registration->AddRegistrationItem("DBDIC", "Database", ";", 1u << 4, 2, {});
  item->SetIsDatabaseDictionary(true);
  item->SetDatabaseSource("CODES");
  item->DRI_DBOption()->SetVisibleCondition("ACTIVE = 1");
  registration->AddRegistrationItem("SOIL", "Soil types", ",", 0, 1, {});
  registration->SaveDictionaryRegistration(registration->SystemFolder());

  auto loaded = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
  loaded->SetSystemFolder(registration->SystemFolder());
  loaded->LoadVarnikClassFromFile(PathOf("DICREG.SYS"), true);
  ASSERT_EQ(loaded->GetRegistrationItems()->Count(), 2);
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
  registration->RuntimeMapSeriesEnabled = true;
  registration->AddRuntimeDictionaries();
  ASSERT_TRUE(registration->HasRegistrationItem("SHDGK5"));
  registration->SaveDictionaryRegistration(registration->SystemFolder());
  EXPECT_TRUE(registration->HasRegistrationItem("SHDGK5"));
  EXPECT_TRUE(registration->HasRegistrationItem("SHBPKART"));
  auto loaded = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
  loaded->LoadVarnikClassFromFile(PathOf("DICREG.SYS"), true);
  EXPECT_EQ(loaded->GetRegistrationItems()->Count(), 0);
}

TEST_F(DictionaryRegistrationTest, InMemoryDictionaryFromTabSeparatedLines) {
  TStringList lines;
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
  EXPECT_EQ(dictionary->MaxLongLen, 8);
}

TEST_F(DictionaryRegistrationTest, EmptyFilesNeverOverwrite) {
  registration->AddRegistrationItem("NEWDIC", "New", {}, 0, 1, {});
  registration->AddRegistrationItem("OLDDIC", "Old", {}, 0, 1, {});
  WriteBytes("OLDDIC.VSD", "kept");
  registration->CreateEmptyFiles(registration->SystemFolder(), {});
  EXPECT_EQ(ReadBytes("OLDDIC.VSD"), "kept");
  TGClass_Dictionary* created = registration->LoadStreamDictionary("NEWDIC");
  ASSERT_NE(created, nullptr);
  EXPECT_EQ(created->SEARCH_DefaultLong("D", false), "Dummy");
}

TEST(RussianGrammatikTest, UnknownAndMasculineEndingsAreEqual) {
  PrepareRussianGrammatik();
  EXPECT_EQ(RussianGrammatik().Endings[0], RussianGrammatik().Endings[1]);
  EXPECT_EQ(RussianGrammatik().BaseEnding, GetResourceText(9234));
}

}  // namespace
}  // namespace varnik
