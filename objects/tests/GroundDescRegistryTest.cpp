// The ground-description registry: the ".UGL" file with and without its header, files that stay
// unloaded, look-ups ignoring case, the logged warnings and the dictionary registration.
#include "core/model/ClassIds.h"
#include "objects/grounddesc/GroundDescRegistry.h"

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/LocalizeStrings.h"
#include "core/text/StringList.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/LogSink.h"
#include "core/util/VarnikError.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/tests/support/GroundDescTestClasses.h"

namespace varnik {
namespace {

// "VARNIK-UGLCONFIG" 1.0 under the old class ID 0.
const std::string kPinnedHeader = std::string("\0\0\x10\0", 4) + "VARNIK-UGLCONFIG" + std::string("\x01\0", 2);

// One field for AddStandard to create. An empty Dictionary means the field names none, so it adds
// nothing to the dictionary lists: the "Remark" field of TwoStandards appears in no expected list.
struct TPropertySpec {
  std::uint16_t ID;
  const char* Dictionary;
  const char* EnglishName;
};

// Builds a standard inside conf and returns a pointer to it for further settings; callers keep
// conf alive while they use it. The static_cast relies on AddClassToCollection returning an object
// of the class passed to it. IDs are not checked for duplicates here, which the test of doubled
// fields makes use of.
TGClass_UGL_Conf_Standard* AddStandard(TGClass_UGL_Conf& conf, std::uint16_t id, std::string_view name,
                                       std::int32_t classLanguage, std::initializer_list<TPropertySpec> properties) {
  TGClass_UGL_Conf_Standard* standard = AddTestStandard(conf, id, name, classLanguage);
  for (const TPropertySpec& spec : properties) {
    auto* property = static_cast<TGClass_UGL_Conf_Property*>(
        standard->UGL_Conf_Properties()->AddClassToCollection(TGClass_UGL_Conf_Property::StaticVarnikClass()));
    property->SetPropertyID(spec.ID);
    property->SetDictionary(spec.Dictionary);
    property->Name_LocalizeStrings()->SetString(gstr_english, spec.EnglishName);
  }
  return standard;
}

// Two standards that share the soil and interbedding dictionaries.
std::unique_ptr<TGClass_UGL_Conf> TwoStandards() {
  auto conf = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
  // The class languages 9 and 4 come back later as the default standards of the registered
  // dictionaries and as the language list, so they differ to show which standard supplied a value.
  TGClass_UGL_Conf_Standard* first = AddStandard(*conf, 1, "First", 9, {{1, "SOIL", "Soil"}, {2, "", "Remark"}});
  first->SetInterbeddedDictionary("INTERB");
  // Only the first standard names a unit symbol dictionary. It is the one entry that the second
  // standard cannot take over on registration.
  first->SetUnitSymbolDictionary("UNITSYM");
  TGClass_UGL_Conf_Standard* second = AddStandard(*conf, 2, "Second", 4, {{7, "SOIL", "Ground"}});
  second->SetInterbeddedDictionary("INTERB");
  return conf;
}

// Gives the bytes the object writes to a stream, header included, so they can be compared directly
// with the content of a stored file.
std::string Saved(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// The log lines written while it lives.
class TLogCapture {
 public:
  // The sink holds this object's address, so a capture must stay where it was constructed for as
  // long as it is installed.
  TLogCapture() {
    SetLogSink([this](const std::string& line) { Lines.push_back(line); });
  }
  // Clears the sink instead of restoring an earlier one, so captures must not be nested: the inner
  // one's end would also stop the outer.
  ~TLogCapture() { SetLogSink(nullptr); }
  std::vector<std::string> Lines;
};

// GoogleTest constructs a new fixture for each test, so FConfigs starts empty every time and no
// configuration loaded by one test is visible to the next.
class GroundDescRegistryTest : public TTempFolderTest {
 protected:
  GroundDescRegistryTest() : TTempFolderTest("ground-desc-registry") { RegisterCoreClassesOnce(&ProvideGroundDescTestClasses); }

  // The closing slash is required because file names are formed by joining folder, descriptor and
  // ".UGL" as text: "/sys/" and "GD1" give "/sys/GD1.UGL".
  std::string FolderName() const { return Folder().string() + "/"; }
  void SaveConf(TGClass_UGL_Conf& conf, std::string_view descriptor) const {
    conf.SaveVarnikClassToFile(FolderName() + std::string(descriptor) + ".UGL");
  }

  // Sets the message language to English for the whole test, since log lines and display names are
  // compared word for word.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TUGLConfigs FConfigs;
};

TEST_F(GroundDescRegistryTest, AConfigurationRoundTripsByteForByteUnderThePinnedHeader) {
  auto conf = TwoStandards();
  SaveConf(*conf, "GD1");
  const std::string stored = ReadBytes("GD1.UGL");
  // The header is 22 bytes long: 4 for the class ID, 16 for the name and 2 for the version. It is
  // checked on the raw file, because a round trip alone would still pass if writer and reader
  // changed together.
  ASSERT_EQ(stored.substr(0, kPinnedHeader.size()), kPinnedHeader);

  FConfigs.CheckLoadUGL(FolderName(), "GD1");
  TGClass_UGL_Conf* loaded = FConfigs.FindUGLConf("GD1");
  ASSERT_NE(loaded, nullptr);
  // TwoStandards leaves ConfDescriptor unset, so the value seen here is the descriptor the file
  // was loaded under.
  EXPECT_EQ(loaded->ConfDescriptor, "GD1");
  EXPECT_FALSE(loaded->WithOutStreamVersion);
  EXPECT_EQ(loaded->StandardCount(), 2);
  // Saving the loaded tree must give the stored bytes again, which shows that reading neither
  // loses nor reorders anything the writer puts out.
  EXPECT_EQ(Saved(*loaded), stored);
  EXPECT_EQ(TUGLConfigs::GetUGLFileName("/sys/", "GD1"), "/sys/GD1.UGL");
}

TEST_F(GroundDescRegistryTest, AHeaderlessFileReadsWindows1252AndIsWrittenBackWithTheHeader) {
  // An older file: the tree from the first byte, the standard's name as 8-bit text.
  TRecordWriter older;
  older.Object(0, kUGL_ConfClassID, 1).Object(TGClass_UGL_Conf::UGL_Conf_StandardsIdent, kUGL_Conf_StandardsClassID, 1);
  older.Object(1, kUGL_Conf_StandardClassID, 1).Head(2, TGClass_UGL_Conf_Standard::NameIdent);
  // The length word counts bytes: M, 0xFC, l, l, e, r make 6. The same name in UTF-8 would need 7,
  // so the length has to fit the 8-bit form.
  older.W.WriteWord16(6);
  // The cast keeps 0xFC as 252 on platforms where char is signed and would otherwise hold a
  // negative value.
  for (const char c : std::string("M\xFCller")) older.Raw(static_cast<std::uint8_t>(c));
  const std::vector<std::uint8_t> bytes = older.Result();
  WriteBytes("OLD.UGL", std::string(bytes.begin(), bytes.end()));

  FConfigs.CheckLoadUGL(FolderName(), "OLD");
  TGClass_UGL_Conf* loaded = FConfigs.FindUGLConf("OLD");
  ASSERT_NE(loaded, nullptr);
  ASSERT_EQ(loaded->StandardCount(), 1);
  // The single byte 0xFC has to arrive as the two-byte UTF-8 form of the letter, so the text was
  // converted and not merely copied.
  EXPECT_EQ(loaded->Standard(0)->Name(), "Müller");
  // The reader's GetStmIdf cleared the flag: the rewrite carries the header and reads again.
  EXPECT_FALSE(loaded->WithOutStreamVersion);
  SaveConf(*loaded, "NEW");
  const std::string rewritten = ReadBytes("NEW.UGL");
  EXPECT_EQ(rewritten.substr(0, kPinnedHeader.size()), kPinnedHeader);
  FConfigs.CheckLoadUGL(FolderName(), "NEW");
  ASSERT_NE(FConfigs.FindUGLConf("NEW"), nullptr);
  EXPECT_EQ(FConfigs.FindUGLConf("NEW")->Standard(0)->Name(), "Müller");
  // After one rewrite the form is stable: reading the new file and saving it again changes no
  // byte.
  EXPECT_EQ(Saved(*FConfigs.FindUGLConf("NEW")), rewritten);
}

TEST_F(GroundDescRegistryTest, UnreadableFilesLeaveTheDescriptorUnloaded) {
  auto conf = TwoStandards();
  const std::string good = Saved(*conf);
  std::string newer = good;
  // The version is the last two bytes of the 22-byte header, so index 20 is its first byte;
  // changing it from 1 to 2 leaves the rest of the file valid.
  newer[kPinnedHeader.size() - 2] = '\x02';  // saved version 2.0
  std::string foreign = good;
  // The replacement has the same 16 characters as the real name, so all later bytes keep their
  // offsets and the name is the one thing wrong with the file.
  foreign.replace(4, 16, "VARNIK-OTHERCONF");
  const struct {
    const char* Descriptor;
    std::string Bytes;
  } cases[] = {
      {"NEWER", newer},
      {"TRUNC", good.substr(0, good.size() / 2)},
      {"FOREIGN", foreign},
      {"TEXT", "not a configuration at all"},
      {"EMPTY", ""},
  };
  for (const auto& c : cases) {
    WriteBytes(std::string(c.Descriptor) + ".UGL", c.Bytes);
    // CheckLoadUGL must swallow whatever the reader raises. The descriptor then simply stays
    // unknown, which the next look-up confirms.
    EXPECT_NO_THROW(FConfigs.CheckLoadUGL(FolderName(), c.Descriptor)) << c.Descriptor;
    EXPECT_EQ(FConfigs.FindUGL(c.Descriptor), nullptr) << c.Descriptor;
  }
  FConfigs.CheckLoadUGL(FolderName(), "MISSING");
  // Zero after six failed loads, the absent file among them, shows that a failure leaves no empty
  // or half-read entry behind.
  EXPECT_EQ(FConfigs.Count(), 0);

  // The version is refused by the header check itself.
  TVarnikStream stream(std::vector<std::uint8_t>(newer.begin(), newer.end()));
  // The stream is read without the registry here, because CheckLoadUGL would hide the error whose
  // number is checked.
  auto target = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
  EXPECT_EQ(RaisedError([&] { target->LoadVarnikClassFromStream(stream); }).GDError(), 1627);
  // A descriptor that is no plain name never becomes a path.
  EXPECT_THROW(FConfigs.CheckLoadUGL(FolderName(), "../GD1"), EVarnikError);
}

TEST_F(GroundDescRegistryTest, DescriptorsMatchIgnoringCaseAndASecondLoadKeepsTheFirst) {
  auto conf = TwoStandards();
  SaveConf(*conf, "SVGEO");
  FConfigs.CheckLoadUGL(FolderName(), "SVGEO");
  TGClass_UGL_Conf* first = FConfigs.FindUGLConf("svgeo");
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(FConfigs.FindUGL("SvGeo"), first);

  // An empty configuration now overwrites the file on disk. Had the second load replaced the
  // first, the pointer would differ or the standard count would be 0 instead of 2.
  auto other = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
  SaveConf(*other, "SVGEO");
  FConfigs.CheckLoadUGL(FolderName(), "svgeo");
  EXPECT_EQ(FConfigs.Count(), 1);
  EXPECT_EQ(FConfigs.FindUGLConf("SVGEO"), first);
  EXPECT_EQ(first->StandardCount(), 2);

  // The pointer in first is not used after this call, since the registry has given up the
  // configuration it refers to.
  FConfigs.DeleteUGL("sVgEo");
  EXPECT_EQ(FConfigs.FindUGL("SVGEO"), nullptr);
  FConfigs.DeleteUGL("SVGEO");  // nothing left to delete
  EXPECT_EQ(FConfigs.Count(), 0);
}

TEST_F(GroundDescRegistryTest, DuplicateFieldsAndMissingConfigurationsAreLoggedOnce) {
  auto conf = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
  // Three standards share ID 7 and each has a property 12, so the field UGL_0007_0012 (standard
  // and property ID, four decimal digits each) occurs three times. Property 13 occurs once and
  // must not be reported.
  AddStandard(*conf, 7, "A", 9, {{12, "", "One"}});
  AddStandard(*conf, 7, "B", 9, {{12, "", "Two"}, {13, "", "Three"}});
  AddStandard(*conf, 7, "C", 9, {{12, "", "Four"}});
  SaveConf(*conf, "DUP");
  // The capture starts after saving, so it holds what the load logs and nothing earlier.
  TLogCapture log;
  FConfigs.CheckLoadUGL(FolderName(), "DUP");
  // Doubled fields are worth a warning but do not stop the configuration from being loaded.
  ASSERT_NE(FConfigs.FindUGL("DUP"), nullptr);
  const std::string file = FolderName() + "DUP.UGL";
  // Comparing the whole list also checks the count: three occurrences of the field give a single
  // line, not one for each repetition.
  EXPECT_EQ(log.Lines, std::vector<std::string>{"The ground-description configuration " + file +
                                                " holds the field UGL_0007_0012 twice."});

  // Emptied so that the next count covers just the look-ups below. The successful one for "dup"
  // must add no line.
  log.Lines.clear();
  EXPECT_EQ(FConfigs.FindUGLErrorMessage("dup"), FConfigs.FindUGLConf("DUP"));
  EXPECT_EQ(FConfigs.FindUGLErrorMessage("XX"), nullptr);
  EXPECT_EQ(FConfigs.FindUGLErrorMessage("xx"), nullptr);
  EXPECT_EQ(FConfigs.GetDictionary("XX", "UGL_0007_0012"), nullptr);
  EXPECT_EQ(FConfigs.FindUGL("XX"), nullptr);  // silent
  // "XX", "xx" and the dictionary request all miss the same configuration, yet one line is logged:
  // the report is remembered by descriptor, ignoring case.
  ASSERT_EQ(log.Lines.size(), 1U);
  // The message is checked in two parts because the folder, which depends on the test run, stands
  // between them.
  EXPECT_NE(log.Lines[0].find("The configuration file "), std::string::npos) << log.Lines[0];
  EXPECT_NE(log.Lines[0].find("XX.UGL does not exists or is corrupt."), std::string::npos) << log.Lines[0];
}

TEST_F(GroundDescRegistryTest, StandardsRegisterTheirDictionariesAndTheLastOneWins) {
  auto conf = TwoStandards();
  SaveConf(*conf, "GD1");
  FConfigs.CheckLoadUGL(FolderName(), "GD1");
  auto registration = TG_Varnik::CreateRoot<TGClass_DictionaryRegistration>();
  registration->SetSystemFolder(FolderName());
  // An entry that belongs to no configuration. It must survive both the adding and the removal of
  // the configuration's dictionaries.
  registration->AddRegistrationItem("OWN", "Own dictionary", "", 0, 9, "");
  FConfigs.AddDictionariesToRegistration(*registration);

  const struct {
    const char* Descriptor;
    const char* EnglishName;
    const char* Delimiters;
    std::uint32_t Options;
    std::uint16_t DefaultStandard;
  } cases[] = {
      {"INTERB", "(Second) - Type of interbedding", "-", 0, 4},
      {"UNITSYM", "(V1) - Unit symbol", "", 0, 9},
      {"SOIL", "(Second) - Ground", ",-()", 560, 4},
  };
  // Four entries: OWN, INTERB, UNITSYM and SOIL. The two standards name INTERB and SOIL twice, but
  // a second registration replaces the first, so these carry "(Second)" and 4, while UNITSYM keeps
  // the 9 of the first standard.
  EXPECT_EQ(registration->GetRegistrationItems()->Count(), 4);
  for (const auto& c : cases) {
    const TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(c.Descriptor);
    ASSERT_NE(item, nullptr) << c.Descriptor;
    EXPECT_EQ(item->DisplayName_LocalizeStrings()->GetString(gstr_english), c.EnglishName) << c.Descriptor;
    EXPECT_EQ(item->Delimiters(), c.Delimiters) << c.Descriptor;
    EXPECT_EQ(item->Options(), c.Options) << c.Descriptor;
    EXPECT_EQ(item->DefaultStandard(), c.DefaultStandard) << c.Descriptor;
    EXPECT_EQ(item->Dic_UGLConfigDescriptor, "GD1") << c.Descriptor;
  }
  // Every language 1 to 11 gets its name; the German table has the unit symbol's own text.
  const TGClass_DictionaryRegistrationItem* units = registration->GetRegistrationItemByDescriptor("UNITSYM");
  EXPECT_EQ(units->DisplayName_LocalizeStrings()->GetString(gstr_german), "(V1) - Einheitensymbol");
  EXPECT_EQ(units->DisplayName_LocalizeStrings()->GetString(gstr_swedish), "(V1) - Unit symbol");

  // Removal takes out the three entries that came from GD1 and leaves OWN in place.
  FConfigs.RemoveDictionariesFromRegistration(*registration);
  ASSERT_EQ(registration->GetRegistrationItems()->Count(), 1);
  EXPECT_NE(registration->GetRegistrationItemByDescriptor("OWN"), nullptr);
}

// The registry answers for a loaded configuration, found ignoring case, and adds nothing else.
TEST_F(GroundDescRegistryTest, DictionaryListsComeFromTheLoadedConfigurationOnly) {
  auto conf = TwoStandards();
  SaveConf(*conf, "GD1");
  FConfigs.CheckLoadUGL(FolderName(), "GD1");
  // Unlike the registration, the list keeps repetitions. Each standard gives its interbedding
  // dictionary, its unit symbol dictionary and then those of its fields, with empty names left
  // out: the first gives INTERB, UNITSYM, SOIL and the second INTERB, SOIL. An unknown descriptor
  // leaves both lists empty.
  const struct {
    const char* Descriptor;
    std::vector<std::string> Dictionaries;
    std::vector<std::int32_t> Languages;
  } cases[] = {
      {"gd1", {"INTERB", "UNITSYM", "SOIL", "INTERB", "SOIL"}, {9, 4}},
      {"GD2", {}, {}},
  };
  for (const auto& c : cases) {
    TStringList dictionaries;
    std::vector<std::int32_t> languages;
    FConfigs.GetDictionaryList(c.Descriptor, dictionaries, &languages);
    EXPECT_EQ(LinesOf(dictionaries), c.Dictionaries) << c.Descriptor;
    EXPECT_EQ(languages, c.Languages) << c.Descriptor;
  }
}

TEST_F(GroundDescRegistryTest, UpdateConfigsCopiesOnlyConfigurationFiles) {
  std::filesystem::create_directories(Folder() / "source");
  PutFileText((Folder() / "source" / "A.UGL").string(), "a");
  PutFileText((Folder() / "source" / "B.TXT").string(), "b");
  // The target folder does not exist beforehand, so the call has to create it. Both folders are
  // passed without a closing slash, unlike the folder given to CheckLoadUGL.
  FConfigs.UpdateConfigs((Folder() / "source").string(), (Folder() / "target").string());
  EXPECT_EQ(FolderContent(Folder() / "target"), std::set<std::string>{"A.UGL"});
}

}  // namespace
}  // namespace varnik
