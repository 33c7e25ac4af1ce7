// Object conversion settings: the classes, the standard file, the look-up by object type and
// the defaults a new conversion gets.
#include "catalogues/sep3/ObjectConversion.h"

#include <array>
#include <vector>

#include "catalogues/dictionaries/DictCodeTransformer.h"
#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/StringList.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

// Holds the settings that steer an object conversion as a tree: a configuration owns a collection
// of conversions, and each conversion has its options and code transformers. Initializing the
// configuration loads the standard file if there is one; otherwise it adds a single conversion and
// lets that fill itself from the transformation file and a built-in table of field mappings. A
// look-up by object type passes from the configuration to the collection, which asks its
// conversions in turn. The class and attribute registration at the end must stay in step with the
// properties the classes set up.
constexpr std::string_view kObjectConversionStreamID = "Varnik20-ObjectConversion";
// Streams before this major version hold 8-bit texts; the identifier's current major is 2, as
// the other loaders take 2 and above as current.
constexpr std::uint8_t kFirstUnicodeMajorVersion = 2;
// Every default dictionary gets this as its input table.
constexpr std::string_view kMasterDataTable = "S3STAMM";

// Null when no configuration is loaded; the two path functions below turn that into an empty path.
const TGClass_VarnikConfigSystem* ConfigSystem() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr ? config->ConfigSystem() : nullptr;
}

// Both members are views, so they must point to text that outlives the table, as the string
// literals below do.
struct TCodePair {
  std::string_view Input;
  std::string_view Output;
};

// One field mapping. An empty DefaultValue means that none is set, and empty Items that the
// dictionary gets no code items.
struct TDefaultTransformation {
  std::string_view InputField;
  std::string_view OutputField;
  std::string_view DefaultValue;
  std::vector<TCodePair> Items;
};

// The master-data fields of an older key and the codes they take over; order and codes are
// compared exactly ("un" and "U" both become "UN").
const std::array<TDefaultTransformation, 22>& DefaultTransformations() {
  // Built on the first call and then shared. The array size has to match the number of rows: one
  // row too many does not compile, while one too few leaves an empty row that would still become a
  // dictionary without field names.
  static const std::array<TDefaultTransformation, 22> table = {{
      {"BRGTYP", "ARFACH", "", {}},
      {"ARNUMMER", "ARNUM", "", {}},
      {"SHORTNAME", "AKBEZ", "", {}},
      {"LONGNAME", "ANAME", "", {}},
      {"BRGORT", "ORTSBEZ", "", {}},
      {"KOORDFIN", "KFIND", "UN", {{"A", "M"}, {"L", "D"}, {"un", "UN"}, {"U", "UN"}}},
      {"KOORDSYS", "KSYS", "", {{"1", "GK3"}, {"2", "UTM"}, {"3", "ZAV"}}},
      {"HOEHENFIN", "HFIND", "UN", {{"A", "M"}, {"K", "K25"}, {"L", "K50"}, {"S", "V"}}},
      {"HOEHENSYS", "HSYS", "", {{"1", "NN"}, {"2", "SKN"}, {"3", "NAP"}}},
      {"BOHRVERF", "BVER", "UN", {{"BT", "TB"}, {"SS", "SA"}, {"TP", "PS"}, {"un", "UN"}, {"U", "UN"}}},
      {"BOHRZ_VON", "BZEITA", "", {}},
      {"BOHRZ_BIS", "BZEITE", "", {}},
      {"AUTOR", "AUTOR", "", {}},
      {"PROJEKT", "PROJEKT", "", {}},
      {"BOHRFIRMA", "BFIRMA", "", {}},
      {"AUFTRAG", "AUFGEB", "", {}},
      {"BEARBEITER", "ERFNAME", "", {}},
      {"BEARB_DAT", "ERFDATUM", "", {}},
      {"BRGZWECK", "BZW", "UN", {{"A", "AAO"}, {"B", "BRK"}, {"E", "ERZ"}, {"F", "SWF"}, {"G", "ERD"},
                                 {"K", "KAV"}, {"M", "MOO"}, {"O", "OEL"}, {"P", "POS"}, {"S", "SAL"},
                                 {"T", "SKT"}, {"U", "UTS"}, {"un", "UN"}}},
      {"BRGART", "BART", "AA", {{"NH", "AAGH"}, {"NV", "AAGV"}}},
      {"DATENSICHERH", "VERTR", "V", {{"0", "F"}, {"1", "F"}, {"2", "N"}, {"3", "N"}}},
      {"TK25", "TK25", "", {}},
  }};
  return table;
}

}  // namespace

// An empty result means that there is no system configuration, not that the file is missing.
std::string ObjectConvertStandardFile() {
  const TGClass_VarnikConfigSystem* system = ConfigSystem();
  return system != nullptr ? ResolveStoredPath(system->SEP3ConvConf()) : std::string();
}

std::string Sep1Sep3TransformationFile() {
  const TGClass_VarnikConfigSystem* system = ConfigSystem();
  return system != nullptr ? ResolveStoredPath(system->ConfigFolder() + std::string(kSep1Sep3TransformationFile))
                           : std::string();
}

namespace {

// The empty path is ruled out first, so a missing configuration counts the same as a missing file.
bool StandardFileExists() {
  const std::string file = ObjectConvertStandardFile();
  return !file.empty() && FileExists(file);
}

}  // namespace

// ---- TGClass_ObjectConvertOptions ----

VARNIK_CLASS_DEFINE(TGClass_ObjectConvertOptions, TG_Varnik, "TGClass_ObjectConvertOptions")

void TGClass_ObjectConvertOptions::InitProperties() {
  // A default is set only where InitProperty returns true. Incomplete texts and main-rock
  // correction start switched off, the other switches on; the report path gets no default.
  if (InitProperty<TG_PropertyByte>(HandleIncompleteTextsIdent)) SetHandleIncompleteTexts(false);
  if (InitProperty<TG_PropertyByte>(MainRockCorrectionIdent)) SetMainRockCorrection(false);
  if (InitProperty<TG_PropertyByte>(ExtractErrataIdent)) SetExtractErrata(true);
  if (InitProperty<TG_PropertyByte>(ExtractSublayersIdent)) SetExtractSublayers(true);
  InitProperty<TG_PropertyString>(ReportPathIdent);
  if (InitProperty<TG_PropertyByte>(CasingIdent)) SetCasing(true);
  if (InitProperty<TG_PropertyByte>(SamplingIdent)) SetSampling(true);
  if (InitProperty<TG_PropertyByte>(DataSequencesIdent)) SetDataSequences(true);
}

std::string TGClass_ObjectConvertOptions::GetUserClassName() const {
  return GetResourceText(kMsgConversionOptions);
}

// ---- TGClass_ObjectConversion ----

VARNIK_CLASS_DEFINE(TGClass_ObjectConversion, TG_Varnik, "TGClass_ObjectConversion")

TGClass_ObjectConvertOptions* TGClass_ObjectConversion::GetObjectConvertOptions() const {
  // This getter and the three below look a child up by the ident InitProperties used for it, so
  // the two places must agree. The result can be null and is tested before use in this class.
  return ChildAs<TGClass_ObjectConvertOptions>(*this, ObjectConvertOptionsIdent);
}

TGClass_DictCodeTransformer* TGClass_ObjectConversion::GetGenCodeTransformer() const {
  return ChildAs<TGClass_DictCodeTransformer>(*this, GenCodeTransformerIdent);
}

TGClass_SvzCodeTransformer* TGClass_ObjectConversion::GetSvzCodeTransformer() const {
  return ChildAs<TGClass_SvzCodeTransformer>(*this, SvzCodeTransformerIdent);
}

TGClass_DictCodeTransformers* TGClass_ObjectConversion::GetDictTransformers() const {
  return ChildAs<TGClass_DictCodeTransformers>(*this, DictTransformersIdent);
}

// Compares whole entries of the conversion's object type list without regard to case, so "abc"
// finds "ABC" but not "ABCD". An empty type matches no conversion.
bool TGClass_ObjectConversion::HasObjectType(std::string_view AObjectType) const {
  if (AObjectType.empty()) return false;
  TStringList types;
  types.SetCaseSensitive(false);
  types.SetText(ObjectTypes());
  return types.IndexOf(AObjectType) >= 0;
}

// Fills a new conversion with defaults, and only while no standard file exists, since that file
// brings its own settings. Without the transformation file nothing is filled in, not even the
// built-in field mappings.
void TGClass_ObjectConversion::Initialize() {
  if (StandardFileExists()) return;
  const std::string transformations = Sep1Sep3TransformationFile();
  if (transformations.empty() || !FileExists(transformations)) return;
  // A missing transformer skips only the import; the general mappings are still added.
  if (TGClass_SvzCodeTransformer* transformer = GetSvzCodeTransformer())
    transformer->ImportDictCodeTransformer(transformations);
  AddDefaultGeneralTransformations();
}

// Turns each row of the table into one dictionary of the general code transformer. It always
// appends and does not look for existing dictionaries, so a second call on the same conversion
// would add all 22 again.
void TGClass_ObjectConversion::AddDefaultGeneralTransformations() {
  const TGClass_DictCodeTransformer* transformer = GetGenCodeTransformer();
  TGClass_DictCodeTransformDictionaries* dictionaries =
      transformer != nullptr ? transformer->GetDictCodeTransformDictionaries() : nullptr;
  if (dictionaries == nullptr) return;
  for (const TDefaultTransformation& row : DefaultTransformations()) {
    TGClass_DictCodeTransformDictionary* dictionary = dictionaries->AddDictionary();
    dictionary->SetInputFieldName(row.InputField);
    dictionary->SetOutputFieldName(row.OutputField);
    dictionary->SetInputTableName(kMasterDataTable);
    // For KOORDFIN this sets "UN"; for KOORDSYS, whose row has no default, the dictionary's own
    // state stays untouched.
    if (!row.DefaultValue.empty()) dictionary->SetDefaultValue(row.DefaultValue);
    // Items go in by table order. For DATENSICHERH that gives "0" and "1" to "F", then "2" and "3"
    // to "N", beside the default "V".
    for (const TCodePair& item : row.Items) dictionary->AddSimpleTransformItem(item.Input, item.Output);
  }
}

void TGClass_ObjectConversion::InitProperties() {
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyString>(ObjectTypesIdent);
  InitVarnikClass<TGClass_ObjectConvertOptions>(ObjectConvertOptionsIdent);
  InitVarnikClass<TGClass_DictCodeTransformer>(GenCodeTransformerIdent);
  InitVarnikClass<TGClass_SvzCodeTransformer>(SvzCodeTransformerIdent);
  InitVarnikClass<TGClass_DictCodeTransformers>(DictTransformersIdent);
}

// Shows the name given to this conversion, where the other classes here show a fixed resource
// text.
std::string TGClass_ObjectConversion::GetUserClassName() const { return Name(); }

// ---- TGClass_ObjectConversions ----

VARNIK_CLASS_DEFINE(TGClass_ObjectConversions, TG_Varnik, "TGClass_ObjectConversions")

TGClass_ObjectConversion* TGClass_ObjectConversions::Conversion(std::int32_t index) const {
  // Gives null if the item is not a conversion, which is why the look-up below tests each result.
  return dynamic_cast<TGClass_ObjectConversion*>(CollectionItemClass(index));
}

TGClass_ObjectConversion* TGClass_ObjectConversions::AddConversion() {
  // The cast relies on the class passed in the same call, which makes the new item a conversion.
  return static_cast<TGClass_ObjectConversion*>(AddClassToCollection(TGClass_ObjectConversion::StaticVarnikClass()));
}

// The first match in collection order wins. If two conversions list the same object type, the one
// with the lower index is used and the other is never reached for that type.
TGClass_ObjectConversion* TGClass_ObjectConversions::GetObjectConversion(std::string_view AObjectType) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_ObjectConversion* conversion = Conversion(i); conversion != nullptr && conversion->HasObjectType(AObjectType))
      return conversion;
  // No conversion lists the type; the caller has to handle null.
  return nullptr;
}

void TGClass_ObjectConversions::InitProperties() {
  LoadClassCollection(TGClass_ObjectConversion::StaticVarnikClass());
}

std::string TGClass_ObjectConversions::GetUserClassName() const { return GetResourceText(kMsgObjectConversions); }

void TGClass_ObjectConversions::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetTransformCollectionInfo(*this, options, TGClass_ObjectConversion::StaticVarnikClass());
}

// ---- TGClass_ObjectConvertConfig ----

// The header is checked (1633, 1627); a stream of major version 1 or below is read with 8-bit
// texts on its own reader, so nothing read after it is affected.
VARNIK_CLASS_DEFINE_STREAM(TGClass_ObjectConvertConfig, TG_Varnik, "TGClass_ObjectConvertConfig",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kObjectConversionStreamID),
                                                 .FirstUnicodeMajor = kFirstUnicodeMajorVersion})

TGClass_ObjectConversions* TGClass_ObjectConvertConfig::GetObjectConversions() const {
  return ChildAs<TGClass_ObjectConversions>(*this, ObjectConversionsIdent);
}

// Null covers two cases alike: there is no collection, or none of its conversions lists the object
// type.
TGClass_ObjectConversion* TGClass_ObjectConvertConfig::GetObjectConversion(std::string_view AObjectType) const {
  const TGClass_ObjectConversions* conversions = GetObjectConversions();
  return conversions != nullptr ? conversions->GetObjectConversion(AObjectType) : nullptr;
}

// The standard file takes precedence over the defaults. Only without it is a first conversion
// added, which then fills itself if the transformation file is there and otherwise stays without
// default mappings.
void TGClass_ObjectConvertConfig::Initialize() {
  if (StandardFileExists()) {
    LoadStandard();
    return;
  }
  if (TGClass_ObjectConversions* conversions = GetObjectConversions()) conversions->AddConversion()->Initialize();
}

// Replaces the settings with those of the standard file. Initialize has tested for the file
// already; the test here serves direct callers, who get an error naming the path.
void TGClass_ObjectConvertConfig::LoadStandard() {
  const std::string file = ObjectConvertStandardFile();
  if (file.empty() || !FileExists(file)) throw EVarnikError::CreateResFmt(kMsgFileNotOpened, {file});
  LoadVarnikClassFromFile(file, true);
}

// Writes to the path Initialize tests, so once the file is saved there, a later Initialize loads
// it and no longer builds defaults.
void TGClass_ObjectConvertConfig::SaveStandard() { SaveVarnikClassToFile(ObjectConvertStandardFile()); }

void TGClass_ObjectConvertConfig::InitProperties() {
  InitVarnikClass<TGClass_ObjectConversions>(ObjectConversionsIdent);
}

// ConversionType is not among the properties set up in InitProperties, so it is carried over here.
// A source of another class leaves it unchanged.
void TGClass_ObjectConvertConfig::AssignRuntime(const TG_Varnik& source) {
  if (const auto* config = dynamic_cast<const TGClass_ObjectConvertConfig*>(&source))
    ConversionType = config->ConversionType;
}

std::string TGClass_ObjectConvertConfig::GetUserClassName() const { return GetResourceText(kMsgConversionSettings); }

// ---- Registration ----

void ProvideObjectConversionClasses() {
  // Ties each class to its class ID and its image; only the configuration also names a help class.
  ProvideVarnikClass(kObjectConvertOptionsClassID, TGClass_ObjectConvertOptions::StaticVarnikClass(),
                     {.ImageIndex = 33});
  ProvideVarnikClass(kObjectConversionsClassID, TGClass_ObjectConversions::StaticVarnikClass(), {.ImageIndex = 128});
  ProvideVarnikClass(kObjectConvertConfigClassID, TGClass_ObjectConvertConfig::StaticVarnikClass(),
                     {.ImageIndex = 70, .HelpClassID = 7178});
  ProvideVarnikClass(kObjectConversionClassID, TGClass_ObjectConversion::StaticVarnikClass(), {.ImageIndex = 97});
  // The numbers follow the order in which InitProperties sets up the properties. A new property
  // needs an entry here as well as there.
  RegisterVarnikAttributes(TGClass_ObjectConvertOptions::StaticVarnikClass(),
                           {{1, "HandleIncompleteTexts", "TG_PropertyBoolean"},
                            {2, "MainRockCorrection", "TG_PropertyBoolean"},
                            {3, "ExtractErrata", "TG_PropertyBoolean"},
                            {4, "ExtractSublayers", "TG_PropertyBoolean"},
                            {5, "ReportPath", "TG_PropertyString"},
                            {6, "Casing", "TG_PropertyBoolean"},
                            {7, "Sampling", "TG_PropertyBoolean"},
                            {8, "DataSequences", "TG_PropertyBoolean"}});
  // Same order as in the conversion's InitProperties: the two texts first, then the four child
  // objects.
  RegisterVarnikAttributes(TGClass_ObjectConversion::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"},
                            {2, "ObjectTypes", "TG_PropertyString"},
                            {3, "ObjectConvertOptions", "TGClass_ObjectConvertOptions"},
                            {4, "GenCodeTransformer", "TGClass_DictCodeTransformer"},
                            {5, "SvzCodeTransformer", "TGClass_SvzCodeTransformer"},
                            {6, "DictTransformers", "TGClass_DictCodeTransformers"}});
  // A collection has no fixed children, so its single entry describes the item class and has the
  // number 0, while the other lists start at 1.
  RegisterVarnikAttributes(TGClass_ObjectConversions::StaticVarnikClass(),
                           {{0, "ObjectConversion", "TGClass_ObjectConversion"}});
  RegisterVarnikAttributes(TGClass_ObjectConvertConfig::StaticVarnikClass(),
                           {{1, "ObjectConversions", "TGClass_ObjectConversions"}});
}

}  // namespace varnik
