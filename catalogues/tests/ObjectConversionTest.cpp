// The object conversion settings: items and defaults, the stream with its pinned header and its
// older 8-bit form, the standard file, the defaults of a new conversion and the look-up by type.
#include "catalogues/sep3/ObjectConversion.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/DictCodeTransformer.h"
#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "core/app/VarnikConfig.h"
#include "core/model/CollectionOptions.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/StreamIdentifiers.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

// A program-data folder of its own, with the configuration folder made.
class ObjectConversionTest : public TTempFolderTest {
 protected:
  // The order of the steps matters: the former data folder is read before StartVarnikConfig is
  // given the test's own folder, and ConfigFolder() can be asked only once the configuration runs,
  // because it goes through VarnikConfig().
  ObjectConversionTest() : TTempFolderTest("objconv") {
    RegisterCoreClassesOnce(&ProvideCatalogueClasses);
    FFormerDataFolder = ProgramDataFolder();
    PutFileText(Folder() / "Daten" / "VARNIK.INI", "");
    StartVarnikConfig((Folder() / "Daten").string());
    std::filesystem::create_directories(ConfigFolder());
  }
  // The configuration is stopped first, then the data folder found at the start is put back, so
  // that the next test in the process does not inherit this temporary folder.
  ~ObjectConversionTest() override {
    StopVarnikConfig();
    SetProgramDataFolder(FFormerDataFolder);
  }

  static std::string ConfigFolder() { return VarnikConfig()->ConfigSystem()->ConfigFolder(); }
  // The two parts are joined without a separator, so this relies on ConfigFolder() ending in one.
  static std::string StandardFile() { return ConfigFolder() + "ABDBSEP3.CNV"; }

  // A code transformer file as the older conversion left it: one dictionary of layer codes.
  static void WriteTransformationFile() {
    auto transformer = TG_Varnik::CreateRoot<TGClass_DictCodeTransformer>();
    TGClass_DictCodeTransformDictionary* dictionary = transformer->GetDictCodeTransformDictionaries()->AddDictionary();
    dictionary->SetInputFieldName("PETRO");
    dictionary->SetOutputFieldName("PETRO_NEU");
    dictionary->SetInputTableName("SEPLAY");
    dictionary->AddSimpleTransformItem("G", "Kies");
    dictionary->AddSimpleTransformItem("S", "Sand");
    // Initialize looks for the transformations under this name in the configuration folder. Under
    // another name the import test would get an empty conversion.
    transformer->SaveVarnikClassToFile(ConfigFolder() + "SVZ-SEP1-SEP3.trl");
  }

  // Two conversions with every child filled.
  static std::unique_ptr<TGClass_ObjectConvertConfig> SampleConfig() {
    auto config = TG_Varnik::CreateRoot<TGClass_ObjectConvertConfig>();
    TGClass_ObjectConversions* conversions = config->GetObjectConversions();
    TGClass_ObjectConversion* first = conversions->AddConversion();
    // The arrow does not exist in code page 1252 while the umlaut and the sharp s do, so this name
    // survives only if the current stream keeps more than 8-bit texts.
    first->SetName("SEP1 → SEP3 Größe");
    // The object types are one text with one type per line. The look-up compares the lines, not
    // the whole text.
    first->SetObjectTypes("ABDBSEP3\r\nKA5LOKAT");
    first->GetObjectConvertOptions()->SetMainRockCorrection(true);
    // A new options object has true here, so reading false back shows that the value really came
    // through the stream.
    first->GetObjectConvertOptions()->SetExtractErrata(false);
    first->GetObjectConvertOptions()->SetReportPath("C:\\Berichte\\Überlauf\\");
    TGClass_DictCodeTransformDictionary* general =
        first->GetGenCodeTransformer()->GetDictCodeTransformDictionaries()->AddDictionary();
    general->SetInputFieldName("KOORDSYS");
    general->SetOutputFieldName("KSYS");
    general->SetDefaultValue("UN");
    general->AddSimpleTransformItem("1", "GK3");
    TGClass_SvzCodeTransformDictionary* layer =
        first->GetSvzCodeTransformer()->GetSvzCodeTransformDictionaries()->AddDictionary();
    layer->SetInputFieldName("PETRO");
    layer->SetDictionaryName("SEPLAY");
    // The doubled backslash is C++ escaping; the stored code is RE:(\w+)ig. The round trip
    // compares it as plain text and runs no conversion with it.
    layer->GetSvzCodeTransformItems()->AddItem("RE:(\\w+)ig", "$1");
    TGClass_DictCodeTransformer* further = first->GetDictTransformers()->AddTransformer();
    // The destination table name is the key by which GetDictTransformer finds this transformer
    // again, there written in lower case.
    further->SetDstTabName("S3PROBE");
    further->GetDictCodeTransformDictionaries()->AddDictionary()->SetInputFieldName("ART");
    TGClass_ObjectConversion* second = conversions->AddConversion();
    second->SetName("Andere");
    second->SetObjectTypes("GSANHA");
    // Only this option is changed in the second conversion. Sampling stays untouched, so the round
    // trip can show that a neighbouring option is not changed along with it.
    second->GetObjectConvertOptions()->SetCasing(false);
    return config;
  }

  static Bytes Saved(TG_Varnik& object) {
    TVarnikStream stream;
    object.SaveVarnikClassToStream(stream);
    return stream.Bytes();
  }

  // Errors while loading pass through to the caller, which the tests for refused and cut streams
  // depend on. The half-loaded root is then freed by its unique_ptr.
  static std::unique_ptr<TGClass_ObjectConvertConfig> Loaded(const Bytes& bytes) {
    auto config = TG_Varnik::CreateRoot<TGClass_ObjectConvertConfig>();
    TVarnikStream stream(bytes);
    config->LoadVarnikClassFromStream(stream);
    return config;
  }

  // The header a current file begins with: no old class ID, the identifier, version 2.0.
  static Bytes CurrentHeader() {
    TRecordWriter header;
    header.Header("Varnik20-ObjectConversion", 2, 0, 0);
    return header.Result();
  }

  // As a member this guard stands before the constructor body runs and lasts until after the
  // destructor body. The tests compare English texts such as "Options" and "Object conversions",
  // which would differ in another message language.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};

 private:
  std::string FFormerDataFolder;
};

// An 8-bit text item of an older stream: 16-bit length, the bytes in code page 1252.
void AnsiText(TRecordWriter& writer, std::uint8_t ident, std::string_view raw) {
  writer.Head(2, ident);
  writer.W.WriteWord16(static_cast<std::uint16_t>(raw.size()));
  writer.W.WriteBuffer(raw.data(), raw.size());
}

TEST_F(ObjectConversionTest, ClassesNameTheirItems) {
  // Only these: other catalogue classes are checked by their own tests.
  ExpectRealClassesNameTheirItems({"TGClass_ObjectConvertOptions", "TGClass_ObjectConversion",
                                   "TGClass_ObjectConversions", "TGClass_ObjectConvertConfig"},
                                  {}, true);
}

TEST_F(ObjectConversionTest, NewClassesStartAtTheirDefaultsAndShowTheirNames) {
  auto options = TG_Varnik::CreateRoot<TGClass_ObjectConvertOptions>();
  struct Option {
    std::int32_t Ident;
    bool Default;
  };
  // Idents 1 to 8 without 5. These options are Booleans to the caller but items of kind Byte,
  // hence the check of the kind beside GetPVBoolean.
  for (const Option& option : std::vector<Option>{{1, false}, {2, false}, {3, true}, {4, true},
                                                  {6, true}, {7, true}, {8, true}}) {
    const TG_Property* item = options->FindProperty(option.Ident);
    // FindProperty's result is used in the next check, so a missing item has to end the test here.
    ASSERT_NE(item, nullptr) << option.Ident;
    EXPECT_EQ(item->Kind(), TPropertyKind::Byte) << option.Ident;
    EXPECT_EQ(options->GetPVBoolean(option.Ident), option.Default) << option.Ident;
  }
  EXPECT_EQ(options->ReportPath(), "");

  auto config = TG_Varnik::CreateRoot<TGClass_ObjectConvertConfig>();
  EXPECT_EQ(config->ConversionType, cotSep3);
  TGClass_ObjectConversion* conversion = config->GetObjectConversions()->AddConversion();
  // The children exist as soon as the conversion is added. SampleConfig and the import test chain
  // calls through them without checking for null.
  ASSERT_NE(conversion->GetObjectConvertOptions(), nullptr);
  ASSERT_NE(conversion->GetGenCodeTransformer(), nullptr);
  ASSERT_NE(conversion->GetSvzCodeTransformer(), nullptr);
  ASSERT_NE(conversion->GetDictTransformers(), nullptr);

  EXPECT_EQ(options->GetUserClassName(), "Options");
  EXPECT_EQ(config->GetObjectConversions()->GetUserClassName(), "Object conversions");
  EXPECT_EQ(config->GetUserClassName(), "Conversion settings");
  // The shown name of a conversion is its own Name, so it is empty until one is set, unlike the
  // fixed texts of the other classes.
  EXPECT_EQ(conversion->GetUserClassName(), "");
  conversion->SetName("SEP1");
  EXPECT_EQ(conversion->GetUserClassName(), "SEP1");
  EXPECT_EQ(options->GetImageIndex(), 33);
  EXPECT_EQ(config->GetObjectConversions()->GetImageIndex(), 128);
  EXPECT_EQ(config->GetImageIndex(), 70);
  EXPECT_EQ(conversion->GetImageIndex(), 97);
  EXPECT_EQ(config->HelpClassID(), 7178);

  TCollectionOptions collection;
  config->GetObjectConversions()->GetCollectionClassInfo(collection);
  EXPECT_EQ(collection.CollectionClass, &TGClass_ObjectConversion::StaticVarnikClass());
  EXPECT_EQ(collection.CollectionFrameOption, TCollectionFrameOptions::FromUInt(1));
  EXPECT_EQ(collection.PropsMsg, 0);
  EXPECT_EQ(collection.HintRes, 3256);
  EXPECT_EQ(collection.MinItemCount, 0);

  TSTMIdf idf;
  // Starting at -1 shows that the 0 expected below was written by GetStmIdf and was not simply
  // left over.
  std::int16_t oldStreamClassID = -1;
  config->GetStmIdf(idf, oldStreamClassID);
  EXPECT_EQ(idf, (TSTMIdf{"Varnik20-ObjectConversion", 2, 2, 0, 0}));
  EXPECT_EQ(oldStreamClassID, 0);
}

TEST_F(ObjectConversionTest, TwoFilledConversionsRoundTripBehindThePinnedHeader) {
  auto config = SampleConfig();
  // A value other than the default cotSep3, so that a mode lost in the stream and a mode kept by
  // the copy can be told apart.
  config->ConversionType = cotOther;
  Bytes stored;
  auto loaded = StreamRoundTrip(*config, &stored);
  const Bytes header = CurrentHeader();
  // This guards the next check, which takes the first header.size() bytes of the stored stream and
  // would otherwise run past its end.
  ASSERT_GT(stored.size(), header.size());
  EXPECT_EQ(Bytes(stored.begin(), stored.begin() + static_cast<std::ptrdiff_t>(header.size())), header);
  // Saving the loaded tree must give the same bytes, which covers each stored item at once. An
  // item that is never written would be missing both times, so the single values are still checked
  // below.
  EXPECT_EQ(Saved(*loaded), stored);
  // The tree mode is no item, but a copy keeps it.
  EXPECT_EQ(loaded->ConversionType, cotSep3);
  const std::unique_ptr<TG_Varnik> copy = config->CreateRootClassCopy();
  // The cast to a reference throws if the copy is of another class, so the test fails instead of
  // reading a wrong object.
  EXPECT_EQ(dynamic_cast<const TGClass_ObjectConvertConfig&>(*copy).ConversionType, cotOther);

  ASSERT_EQ(loaded->GetObjectConversions()->Count(), 2);
  const TGClass_ObjectConversion* first = loaded->GetObjectConversions()->Conversion(0);
  EXPECT_EQ(first->Name(), "SEP1 → SEP3 Größe");
  EXPECT_EQ(first->ObjectTypes(), "ABDBSEP3\r\nKA5LOKAT");
  const TGClass_ObjectConvertOptions* options = first->GetObjectConvertOptions();
  EXPECT_TRUE(options->MainRockCorrection());
  EXPECT_FALSE(options->ExtractErrata());
  EXPECT_TRUE(options->ExtractSublayers());
  EXPECT_EQ(options->ReportPath(), "C:\\Berichte\\Überlauf\\");
  const TGClass_DictCodeTransformDictionary* general =
      first->GetGenCodeTransformer()->GetDictCodeTransformDictionaries()->Dictionary(0);
  ASSERT_NE(general, nullptr);
  EXPECT_EQ(general->ConvertCode("1"), "GK3");
  EXPECT_EQ(general->DefaultValue(), "UN");
  // The table name is given in lower case although "SEPLAY" was stored, so this look-up ignores
  // case.
  const TGClass_SvzCodeTransformDictionary* layer =
      first->GetSvzCodeTransformer()->GetDictionary("PETRO", "", "seplay");
  ASSERT_NE(layer, nullptr);
  EXPECT_EQ(layer->GetSvzCodeTransformItems()->Item(0)->InputCode(), "RE:(\\w+)ig");
  const TGClass_DictCodeTransformer* further = first->GetDictTransformers()->GetDictTransformer("s3probe");
  ASSERT_NE(further, nullptr);
  EXPECT_EQ(further->GetDictCodeTransformDictionaries()->Dictionary(0)->InputFieldName(), "ART");
  const TGClass_ObjectConversion* second = loaded->GetObjectConversions()->Conversion(1);
  EXPECT_EQ(second->Name(), "Andere");
  EXPECT_FALSE(second->GetObjectConvertOptions()->Casing());
  EXPECT_TRUE(second->GetObjectConvertOptions()->Sampling());
}

TEST_F(ObjectConversionTest, OlderStreamWithAnsiTextsLoadsAndLeavesLaterReadsAlone) {
  // Version 1: the conversion's texts in code page 1252, its options with one Boolean only.
  TRecordWriter older;
  // The last number of each Object call is the count of items inside it: 832 holds one 831, which
  // holds one 830, which holds three items, namely the two texts and the options object 829 with
  // its single Byte.
  older.Header("Varnik20-ObjectConversion", 1, 0, 0).Object(0, 832, 1).Object(1, 831, 1).Object(0, 830, 3);
  // The literal is split after \xDF because a hex escape takes in every hex digit that follows:
  // the "e" would become part of the character. In code page 1252 the bytes F6, DF and C4 are ö, ß
  // and Ä.
  AnsiText(older, 1, "Gr\xF6\xDF" "e \xC4nderung");
  AnsiText(older, 2, "ABDBSEP3\r\nK\xDC" "STE");
  older.Object(3, 829, 1).Byte(2, 1);
  const Bytes olderBytes = older.Result();

  // A current file with the same texts, to read after it.
  auto current = TG_Varnik::CreateRoot<TGClass_ObjectConvertConfig>();
  TGClass_ObjectConversion* written = current->GetObjectConversions()->AddConversion();
  written->SetName("Größe Änderung");
  written->SetObjectTypes("KÜSTE");
  // Saved before the older stream is read, so these bytes cannot be touched by the 8-bit mode
  // whose after-effects are tested below.
  const Bytes currentBytes = Saved(*current);

  auto config = Loaded(olderBytes);
  ASSERT_EQ(config->GetObjectConversions()->Count(), 1);
  const TGClass_ObjectConversion* conversion = config->GetObjectConversions()->Conversion(0);
  EXPECT_EQ(conversion->Name(), "Größe Änderung");
  EXPECT_EQ(conversion->ObjectTypes(), "ABDBSEP3\r\nKÜSTE");
  // The stored type is "KÜSTE". Finding it as "küste" needs the text decoded correctly and a case
  // comparison that goes beyond ASCII.
  EXPECT_EQ(config->GetObjectConversion("küste"), conversion);
  // Items the older file lacks start at their defaults.
  EXPECT_TRUE(conversion->GetObjectConvertOptions()->MainRockCorrection());
  EXPECT_TRUE(conversion->GetObjectConvertOptions()->ExtractErrata());
  // The older stream holds no such child, yet loading leaves an empty one in place, so callers
  // need not treat older files differently.
  ASSERT_NE(conversion->GetSvzCodeTransformer(), nullptr);
  // Written again, it is a current file.
  const Bytes rewritten = Saved(*config);
  const Bytes header = CurrentHeader();
  EXPECT_EQ(Bytes(rewritten.begin(), rewritten.begin() + static_cast<std::ptrdiff_t>(header.size())), header);
  EXPECT_EQ(Loaded(rewritten)->GetObjectConversions()->Conversion(0)->Name(), "Größe Änderung");

  // The 8-bit mode belonged to that reader, also when an older load fails half-way.
  EXPECT_EQ(Loaded(currentBytes)->GetObjectConversions()->Conversion(0)->Name(), "Größe Änderung");
  // The last three bytes belong to the options object at the end, so both 8-bit texts have been
  // read when the load fails. The load after it shows that the mode is also taken back when an
  // exception leaves the reader.
  EXPECT_ANY_THROW(Loaded(Bytes(olderBytes.begin(), olderBytes.end() - 3)));
  EXPECT_EQ(Loaded(currentBytes)->GetObjectConversions()->Conversion(0)->ObjectTypes(), "KÜSTE");
}

TEST_F(ObjectConversionTest, StreamsOfOtherKindsOrNewerVersionsAreRefused) {
  struct Case {
    std::string Identifier;
    std::uint8_t Major;
    std::uint8_t Minor;
    std::uint16_t ErrorID;
  };
  // A higher major and a higher minor version are both refused with 1627. A foreign identifier
  // gives 1633 even though its version 2.0 would be accepted.
  for (const Case& c : std::vector<Case>{{"Varnik20-ObjectConversion", 3, 0, 1627},
                                         {"Varnik20-ObjectConversion", 2, 1, 1627},
                                         {"VARNIK-UPDATES", 2, 0, 1633}}) {
    TRecordWriter writer;
    writer.Header(c.Identifier, c.Major, c.Minor, 0).Object(0, 832, 0);
    // The major version is turned into an int because a std::uint8_t would be printed as a
    // character.
    EXPECT_EQ(ExpectVarnikError([&] { Loaded(writer.Result()); }).ID, c.ErrorID) << c.Identifier << int{c.Major};
  }
}

TEST_F(ObjectConversionTest, GetObjectConversionTakesTheFirstListingTheTypeIgnoringCase) {
  auto config = TG_Varnik::CreateRoot<TGClass_ObjectConvertConfig>();
  TGClass_ObjectConversions* conversions = config->GetObjectConversions();
  // This conversion lists no types and stands first, so each successful look-up below has to pass
  // over it.
  TGClass_ObjectConversion* none = conversions->AddConversion();
  TGClass_ObjectConversion* first = conversions->AddConversion();
  first->SetObjectTypes("ABDBSEP3\r\nKA5LOKAT");
  TGClass_ObjectConversion* second = conversions->AddConversion();
  // Here the lines end in a bare line feed, with one at the very end, so both kinds of line end
  // must split the text. The first type repeats one of the conversion before it, which wins by its
  // position.
  second->SetObjectTypes("abdbsep3\nGSANHA\n");
  struct Case {
    const char* Type;
    const TGClass_ObjectConversion* Expected;
  };
  // Whole lines are compared: "ABDB" is only the beginning of a type and finds nothing, and
  // neither does the complete two-line text of the first conversion.
  for (const Case& c : std::vector<Case>{{"ABDBSEP3", first},
                                         {"abdbSep3", first},
                                         {"ka5lokat", first},
                                         {"GSANHA", second},
                                         {"ABDB", nullptr},
                                         {"ABDBSEP3\r\nKA5LOKAT", nullptr},
                                         {"", nullptr},
                                         {"UNBEKANNT", nullptr}})
    EXPECT_EQ(config->GetObjectConversion(c.Type), c.Expected) << c.Type;
  EXPECT_FALSE(none->HasObjectType(""));
  // A blank line among the types matches no empty type either.
  second->SetObjectTypes("GSANHA\r\n\r\nALGBRLP");
  EXPECT_EQ(conversions->GetObjectConversion(""), nullptr);
  EXPECT_EQ(conversions->GetObjectConversion("algbrlp"), second);
}

TEST_F(ObjectConversionTest, InitializeWithoutStandardFileImportsTheTransformationsAndTheDefaults) {
  WriteTransformationFile();
  auto config = TG_Varnik::CreateRoot<TGClass_ObjectConvertConfig>();
  config->Initialize();
  ASSERT_EQ(config->GetObjectConversions()->Count(), 1);
  const TGClass_ObjectConversion* conversion = config->GetObjectConversions()->Conversion(0);

  // The file's PETRO dictionary lands among the layer dictionaries and is absent from the general
  // list below. Its input table name "SEPLAY" becomes the dictionary name here.
  const TGClass_SvzCodeTransformDictionaries* layer = conversion->GetSvzCodeTransformer()->GetSvzCodeTransformDictionaries();
  ASSERT_EQ(layer->Count(), 1);
  EXPECT_EQ(layer->Dictionary(0)->InputFieldName(), "PETRO");
  EXPECT_EQ(layer->Dictionary(0)->OutputFieldName(), "PETRO_NEU");
  EXPECT_EQ(layer->Dictionary(0)->DictionaryName(), "SEPLAY");
  std::string alternative;
  EXPECT_EQ(layer->Dictionary(0)->ConvertCode("S", alternative), "Sand");

  // Each general transformation as "input>output (table) default: items".
  std::vector<std::string> general;
  const TGClass_DictCodeTransformDictionaries* dictionaries =
      conversion->GetGenCodeTransformer()->GetDictCodeTransformDictionaries();
  for (std::int32_t i = 0; i < dictionaries->Count(); ++i) {
    const TGClass_DictCodeTransformDictionary* dictionary = dictionaries->Dictionary(i);
    std::string line = dictionary->InputFieldName() + ">" + dictionary->OutputFieldName() + " (" +
                       dictionary->InputTableName() + ") " + dictionary->DefaultValue() + ":";
    TStringList inputs;
    TStringList outputs;
    // GetLists fills two parallel lists, so index j pairs an input with its output. KOORDSYS, for
    // example, becomes "KOORDSYS>KSYS (S3STAMM) : 1=GK3 2=UTM 3=ZAV", with nothing before the
    // colon because it has no default.
    dictionary->GetLists(inputs, outputs);
    for (int j = 0; j < inputs.Count(); ++j) line += " " + inputs[j] + "=" + outputs[j];
    general.push_back(line);
  }
  const std::vector<std::string> expected = {
      "BRGTYP>ARFACH (S3STAMM) :",
      "ARNUMMER>ARNUM (S3STAMM) :",
      "SHORTNAME>AKBEZ (S3STAMM) :",
      "LONGNAME>ANAME (S3STAMM) :",
      "BRGORT>ORTSBEZ (S3STAMM) :",
      "KOORDFIN>KFIND (S3STAMM) UN: A=M L=D un=UN U=UN",
      "KOORDSYS>KSYS (S3STAMM) : 1=GK3 2=UTM 3=ZAV",
      "HOEHENFIN>HFIND (S3STAMM) UN: A=M K=K25 L=K50 S=V",
      "HOEHENSYS>HSYS (S3STAMM) : 1=NN 2=SKN 3=NAP",
      "BOHRVERF>BVER (S3STAMM) UN: BT=TB SS=SA TP=PS un=UN U=UN",
      "BOHRZ_VON>BZEITA (S3STAMM) :",
      "BOHRZ_BIS>BZEITE (S3STAMM) :",
      "AUTOR>AUTOR (S3STAMM) :",
      "PROJEKT>PROJEKT (S3STAMM) :",
      "BOHRFIRMA>BFIRMA (S3STAMM) :",
      "AUFTRAG>AUFGEB (S3STAMM) :",
      "BEARBEITER>ERFNAME (S3STAMM) :",
      "BEARB_DAT>ERFDATUM (S3STAMM) :",
      "BRGZWECK>BZW (S3STAMM) UN: A=AAO B=BRK E=ERZ F=SWF G=ERD K=KAV M=MOO O=OEL P=POS S=SAL T=SKT "
      "U=UTS un=UN",
      "BRGART>BART (S3STAMM) AA: NH=AAGH NV=AAGV",
      "DATENSICHERH>VERTR (S3STAMM) V: 0=F 1=F 2=N 3=N",
      "TK25>TK25 (S3STAMM) :",
  };
  // Comparing the vectors pins the order of the dictionaries and of their items as well as the
  // contents.
  EXPECT_EQ(general, expected);
  // Codes compare exactly: "un" and "U" are two items with the same output.
  const TGClass_DictCodeTransformDictionary* position = conversion->GetGenCodeTransformer()->GetDictionary("KOORDFIN", "KFIND", "S3STAMM");
  ASSERT_NE(position, nullptr);
  EXPECT_EQ(position->ConvertCode("un"), "UN");
  // The dictionary has the default "UN", but ConvertCode returns an empty text for an unlisted
  // code. Using the default is left to the caller.
  EXPECT_EQ(position->ConvertCode("Un"), "");
  EXPECT_TRUE(conversion->GetDictTransformers()->Count() == 0);
}

TEST_F(ObjectConversionTest, InitializeWithoutAnyFileLeavesTheNewConversionEmpty) {
  auto config = TG_Varnik::CreateRoot<TGClass_ObjectConvertConfig>();
  config->Initialize();
  // One conversion is made even without the transformation file, but the general defaults come
  // only together with that file.
  ASSERT_EQ(config->GetObjectConversions()->Count(), 1);
  const TGClass_ObjectConversion* conversion = config->GetObjectConversions()->Conversion(0);
  EXPECT_EQ(conversion->GetGenCodeTransformer()->GetDictCodeTransformDictionaries()->Count(), 0);
  EXPECT_EQ(conversion->GetSvzCodeTransformer()->GetSvzCodeTransformDictionaries()->Count(), 0);
  // Initialize only reads; the standard file comes into being through SaveStandard.
  EXPECT_FALSE(std::filesystem::exists(StandardFile()));
}

TEST_F(ObjectConversionTest, InitializeLoadsTheStandardFileAndNewConversionsThenStayEmpty) {
  SampleConfig()->SaveStandard();
  ASSERT_TRUE(std::filesystem::exists(StandardFile()));
  // The transformation file is there as well, so the test shows that the standard file takes
  // precedence and nothing is imported beside it.
  WriteTransformationFile();

  auto config = TG_Varnik::CreateRoot<TGClass_ObjectConvertConfig>();
  config->Initialize();
  ASSERT_EQ(config->GetObjectConversions()->Count(), 2);
  EXPECT_EQ(config->GetObjectConversion("GSANHA")->Name(), "Andere");
  EXPECT_EQ(config->GetObjectConversions()->Conversion(0)->Name(), "SEP1 → SEP3 Größe");

  // The file holds whole configurations: a conversion made beside it gets no defaults.
  TGClass_ObjectConversion* added = config->GetObjectConversions()->AddConversion();
  // The same call fills a conversion when the standard file is missing. Here that file exists, so
  // both transformers stay empty although the transformation file could be read.
  added->Initialize();
  EXPECT_EQ(added->GetGenCodeTransformer()->GetDictCodeTransformDictionaries()->Count(), 0);
  EXPECT_EQ(added->GetSvzCodeTransformer()->GetSvzCodeTransformDictionaries()->Count(), 0);

  // LoadStandard replaces what was there.
  config->LoadStandard();
  // Three conversions stood here, two from the file and the added one. Appending would give five;
  // replacing gives two.
  EXPECT_EQ(config->GetObjectConversions()->Count(), 2);
}

TEST_F(ObjectConversionTest, LoadStandardWithoutTheFileRaises1044NamingIt) {
  auto config = TG_Varnik::CreateRoot<TGClass_ObjectConvertConfig>();
  // Initialize accepts a missing standard file, but LoadStandard called directly reports it as an
  // error.
  const TRaisedVarnikError error = ExpectVarnikError([&] { config->LoadStandard(); });
  EXPECT_EQ(error.ID, 1044);
  // The message is searched for within the error's lines, so other text may stand around it.
  EXPECT_NE(error.Lines.find("The file " + StandardFile() + " could not be opened."), std::string::npos)
      << error.Lines;
}

}  // namespace
}  // namespace varnik
