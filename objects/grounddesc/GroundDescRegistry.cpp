// The registry of ground-description configurations, the reading of their ".UGL" files (with
// the stream header, or as older 8-bit files without it) and their dictionary registration.
#include "objects/grounddesc/GroundDescRegistry.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/VarnikConfig.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "objects/grounddesc/GroundDescConfig.h"

namespace varnik {

namespace {

// Keeps the loaded ground-description configurations in one list, FEntries, and finds them by
// descriptor without regard to ASCII case. CheckLoadUGL adds an entry only after its load has
// succeeded; the lookups and the dictionary registration read that list. The start-up steps at the
// end install an empty registry and, in a separate step, restore user settings and register the
// dictionaries of the entries present by then. Configurations handed out by the lookups belong to
// their entries and end with DeleteUGL or FreeAll.
constexpr std::int32_t kGroundDescriptionSubsystem = 22;
// Windows-1252, the 8-bit form of files written before the stream header.
constexpr std::uint8_t kAnsiStringMode = 0;
// Registration options of a property dictionary; bit 4 marks SEP3 coding.
constexpr std::uint32_t kPropertyDictionaryOptions = 560;
// Fills the brackets in the unit-symbol dictionary's display name, where the other dictionaries
// show the name of their standard.
constexpr std::string_view kUnitSymbolStandardName = "V1";

// The display names "(" + name + ") - " + text, for the languages 1 to 11.
template <class TextOf>
std::unique_ptr<TGClass_LocalizeStrings> DisplayNames(std::string_view name, TextOf textOf) {
  auto names = TG_Varnik::CreateRoot<TGClass_LocalizeStrings>();
  for (std::uint8_t language = gstr_german; language <= gstr_swedish; ++language) {
    const auto resourceLanguage = static_cast<TResourceLanguage>(language);
    // A language without a text still gets an entry: name "V1" with an empty text gives "(V1) - ".
    names->SetString(resourceLanguage, "(" + std::string(name) + ") - " + textOf(resourceLanguage));
  }
  return names;
}

// Removes before adding, so that registering a dictionary again replaces its item instead of
// putting a second one beside it. When standards or properties share a descriptor, the last one
// registered decides the delimiters, options and display names.
void ReplaceRegistrationItem(TGClass_DictionaryRegistration& registration, std::string_view descriptor,
                             std::string_view delimiters, std::uint32_t options, std::int32_t classLanguage,
                             const TGClass_LocalizeStrings& names, std::string_view confDescriptor) {
  registration.RemoveRegistrationItemByDescriptor(descriptor);
  registration.AddRegistrationItem(descriptor, delimiters, options, classLanguage, names, confDescriptor);
}

// Registers the interbedding dictionary, the unit symbols and then one dictionary per property
// that names one. An empty descriptor means there is no dictionary and is skipped. Each item
// carries the configuration's descriptor.
void RegisterStandardDictionaries(TGClass_DictionaryRegistration& registration, const TGClass_UGL_Conf& conf,
                                  const TGClass_UGL_Conf_Standard& standard) {
  const std::int32_t classLanguage = standard.ClassLanguage();
  // The inner lambda copies id, so it stays usable after messageText has returned.
  const auto messageText = [](std::uint16_t id) {
    return [id](TResourceLanguage language) { return GetResourceTextWithFallback(id, language); };
  };
  if (const std::string interbedded = standard.InterbeddedDictionary(); !interbedded.empty())
    ReplaceRegistrationItem(registration, interbedded, "-", 0, classLanguage,
                            *DisplayNames(standard.Name(), messageText(kMsgTypeOfInterbedding)), conf.ConfDescriptor);
  if (const std::string unitSymbols = standard.UnitSymbolDictionary(); !unitSymbols.empty())
    ReplaceRegistrationItem(registration, unitSymbols, "", 0, classLanguage,
                            *DisplayNames(kUnitSymbolStandardName, messageText(kMsgUnitSymbol)), conf.ConfDescriptor);
  const TGClass_UGL_Conf_Properties* properties = standard.UGL_Conf_Properties();
  if (properties == nullptr) return;
  for (std::int32_t index = 0; index < properties->Count(); ++index) {
    const TGClass_UGL_Conf_Property* property = properties->Property(index);
    if (property == nullptr || property->Dictionary().empty()) continue;
    const TGClass_LocalizeStrings* strings = property->Name_LocalizeStrings();
    const auto propertyName = [strings](TResourceLanguage language) {
      return strings != nullptr ? strings->GetUIString(language) : std::string();
    };
    // The display names are a temporary that lives until the end of this statement, long enough
    // for the call that takes them by reference.
    ReplaceRegistrationItem(registration, property->Dictionary(), property->Delimiters(),
                            kPropertyDictionaryOptions, classLanguage, *DisplayNames(standard.Name(), propertyName),
                            conf.ConfDescriptor);
  }
}

}  // namespace

// ---- The file of a configuration ----

// The header decides the text form: files written before it hold 8-bit texts. The flag is
// cleared by the reader's GetStmIdf, so that the next write carries the header.
void TGClass_UGL_Conf::LoadVarnikClassFromStream(TVarnikStream& stream) {
  TSTMIdf idf;
  std::int16_t oldStreamClassID = 0;
  // The flag must be false before the first GetStmIdf: idf has to hold the identifier expected in
  // a file with a header, because HasCorrectHeader tests the stream against it.
  WithOutStreamVersion = false;
  GetStmIdf(idf, oldStreamClassID);
  WithOutStreamVersion = !stream.HasCorrectHeader(idf);
  if (!WithOutStreamVersion) {
    stream.CheckStream(idf);  // 1627 for a newer file
    TG_Varnik::LoadVarnikClassFromStream(stream);
    return;
  }
  GetStmIdf(idf, oldStreamClassID);  // the empty identifier: no header to pass over
  // The text mode belongs to this reader alone: nothing to switch back, also on failure.
  TSReader reader(stream);
  reader.StreamStringMode = kAnsiStringMode;
  LoadFromReader(reader);
}

// ---- TUGLFile ----

TUGLFile::TUGLFile() = default;
// Defined where TGClass_UGL_Conf is a complete type, which destroying the owned configuration
// needs.
TUGLFile::~TUGLFile() = default;

// ---- TUGLConfigs ----

TUGLConfigs::TUGLConfigs() = default;
TUGLConfigs::~TUGLConfigs() = default;

// Destroys the entries with their configurations, so pointers from earlier lookups become invalid.
// FReportedMissing is kept: a descriptor already warned about stays silent afterwards.
void TUGLConfigs::FreeAll() { FEntries.clear(); }

// Joins the parts as they are, so FolderName must end with its path delimiter: "lib/" and "ABC"
// give "lib/ABC" plus the extension, while "lib" would give "libABC".
std::string TUGLConfigs::GetUGLFileName(std::string_view FolderName, std::string_view Descriptor) {
  return std::string(FolderName) + std::string(Descriptor) + std::string(kGroundDescriptionConfigExtension);
}

// Does nothing for a descriptor that is already loaded; to read a changed file again, call
// DeleteUGL first. A file that does not exist is passed over without a message, and
// FindUGLErrorMessage gives the warning when somebody asks for the configuration.
void TUGLConfigs::CheckLoadUGL(const std::string& FolderName, std::string_view Descriptor) {
  if (FindUGLConf(Descriptor) != nullptr) return;
  const std::string fileName = GetUGLFileName(FolderName, Descriptor);
  // The descriptor comes from the definitions, but it still makes a path: it must stay a name.
  CheckPlainFileNamePart(Descriptor, fileName);
  if (!FileExists(fileName)) return;
  auto entry = std::make_unique<TUGLFile>();
  entry->UGL_Conf = TG_Varnik::CreateRoot<TGClass_UGL_Conf>();
  // RegisterStandardDictionaries passes this descriptor on with each dictionary, so it has to
  // match the entry's own UGL_Descriptor.
  entry->UGL_Conf->ConfDescriptor = std::string(Descriptor);
  try {
    // The file load reads the whole file and its reader bounds every count by what remains.
    entry->UGL_Conf->LoadVarnikClassFromFile(fileName, false);
  } catch (const std::exception&) {
    // As the Part has it: the descriptor stays unloaded and its users report it.
    return;
  }
  entry->UGL_Descriptor = std::string(Descriptor);
  // The check only warns; the entry is added whatever it finds.
  LogDuplicateFields(*entry->UGL_Conf, fileName);
  FEntries.push_back(std::move(entry));
}

// Two standards with one StandardID give a field name twice; the file is kept as it is and the
// name reported once.
void TUGLConfigs::LogDuplicateFields(const TGClass_UGL_Conf& conf, const std::string& fileName) const {
  std::set<std::string> seen;
  std::set<std::string> reported;
  for (std::int32_t s = 0; s < conf.StandardCount(); ++s) {
    const TGClass_UGL_Conf_Standard* standard = conf.Standard(s);
    const TGClass_UGL_Conf_Properties* properties = standard != nullptr ? standard->UGL_Conf_Properties() : nullptr;
    if (properties == nullptr) continue;
    for (std::int32_t p = 0; p < properties->Count(); ++p) {
      const TGClass_UGL_Conf_Property* property = properties->Property(p);
      if (property == nullptr) continue;
      const std::string field =
          TGClass_UGL_Conf_Standard::PropertyFieldName(standard->StandardID(), property->PropertyID());
      // The order of the two inserts gives one warning per name. The first occurrence enters seen
      // and stops there, the second fails in seen but enters reported and is logged, and a third
      // fails in both and stays silent.
      if (!seen.insert(field).second && reported.insert(field).second)
        LogWarning(GetResourceTextFmt(kMsgGroundDescriptionDuplicateField, {fileName, field}));
    }
  }
}

// Null when the descriptor is not loaded. CheckLoadUGL asks here before adding, so "abc" and "ABC"
// share one entry.
TGClass_UGL_Conf* TUGLConfigs::FindUGLConf(std::string_view Descriptor) const {
  for (const std::unique_ptr<TUGLFile>& entry : FEntries)
    if (SameTextAscii(entry->UGL_Descriptor, Descriptor)) return entry->UGL_Conf.get();
  return nullptr;
}

const IGroundDescriptionConfig* TUGLConfigs::FindUGL(std::string_view Descriptor) const {
  return FindUGLConf(Descriptor);
}

// Finds like FindUGLConf, but logs a warning the first time a descriptor is missing. Later misses
// return null silently.
TGClass_UGL_Conf* TUGLConfigs::FindUGLErrorMessage(std::string_view Descriptor) const {
  if (TGClass_UGL_Conf* conf = FindUGLConf(Descriptor)) return conf;
  {
    // The lock covers just the set and is released before the warning is formatted and logged.
    const std::lock_guard lock(FReportedLock);
    // The upper-case key follows the case-insensitive lookup: misses for "abc" and then "ABC" give
    // one warning.
    if (!FReportedMissing.insert(UpperCaseAscii(Descriptor)).second) return nullptr;
  }
  LogWarning(GetResourceTextFmt(kMsgConfigFileMissingOrCorrupt, {GetUGLFileName(IncludeTrailingPathDelimiter(SystemLibraryFolder()), Descriptor)}));
  return nullptr;
}

// Erases the entry and its configuration; an unknown descriptor changes nothing. Dictionaries
// already registered for it stay in the registration until they are removed there.
void TUGLConfigs::DeleteUGL(std::string_view Descriptor) {
  const auto found = std::find_if(FEntries.begin(), FEntries.end(), [Descriptor](const auto& entry) {
    return SameTextAscii(entry->UGL_Descriptor, Descriptor);
  });
  if (found != FEntries.end()) FEntries.erase(found);
}

// An unknown descriptor leaves the lists as they are and logs nothing, unlike GetDictionary.
void TUGLConfigs::GetDictionaryList(std::string_view Descriptor, TStringList& AList,
                                    std::vector<std::int32_t>* AUGLLanguages) const {
  if (const TGClass_UGL_Conf* conf = FindUGLConf(Descriptor)) conf->GetDictionaryList(AList, AUGLLanguages);
}

// Goes from the configuration to the field's dictionary descriptor and lets the system
// registration load that dictionary. Null when the configuration is not loaded, the field has no
// dictionary or there is no registration.
TGClass_Dictionary* TUGLConfigs::GetDictionary(std::string_view UGLDescriptor, std::string_view FieldName) const {
  const TGClass_UGL_Conf* conf = FindUGLErrorMessage(UGLDescriptor);
  if (conf == nullptr) return nullptr;
  const std::string descriptor = conf->GetDictionaryDescriptor(FieldName);
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  // A field without a dictionary names no file.
  if (descriptor.empty() || registration == nullptr) return nullptr;
  return registration->LoadStreamDictionary(descriptor);
}

void TUGLConfigs::AddSpecialTranslationStyleFields(std::string_view Descriptor, TGClass_FieldDefs& FieldDefs) const {
  if (const TGClass_UGL_Conf* conf = FindUGLConf(Descriptor)) conf->AddSpecialTranslationStyleFields(FieldDefs);
}

void TUGLConfigs::AddSpecialTranslationStyleFieldNames(std::string_view Descriptor, TStringList& AList) const {
  if (const TGClass_UGL_Conf* conf = FindUGLConf(Descriptor)) conf->AddSpecialTranslationStyleFieldNames(AList);
}

void TUGLConfigs::AddDictionariesToRegistration(TGClass_DictionaryRegistration& ARegistration) const {
  for (const std::unique_ptr<TUGLFile>& entry : FEntries) {
    // The dereference relies on CheckLoadUGL, which creates the configuration before the entry
    // joins the list.
    const TGClass_UGL_Conf& conf = *entry->UGL_Conf;
    for (std::int32_t index = 0; index < conf.StandardCount(); ++index)
      if (const TGClass_UGL_Conf_Standard* standard = conf.Standard(index))
        RegisterStandardDictionaries(ARegistration, conf, *standard);
  }
}

void TUGLConfigs::AddDictionariesToRegistration() const {
  if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration())
    AddDictionariesToRegistration(*registration);
}

// Goes by the Dic_UGLDict mark of the items and not by FEntries, so it also removes dictionaries
// whose configuration has since been deleted.
void TUGLConfigs::RemoveDictionariesFromRegistration(TGClass_DictionaryRegistration& ARegistration) const {
  TGClass_DictionaryRegistrationItems* items = ARegistration.GetRegistrationItems();
  if (items == nullptr) return;
  // Collected first and freed afterwards, because freeing inside the index loop would move later
  // items down: with items 0 and 1 both marked, freeing 0 would put the other at index 0 while the
  // loop went on to 1.
  std::vector<const TGClass_DictionaryRegistrationItem*> configured;
  for (std::int32_t index = 0; index < items->Count(); ++index) {
    const TGClass_DictionaryRegistrationItem* item = items->ItemAt(index);
    if (item != nullptr && item->Dic_UGLDict()) configured.push_back(item);
  }
  for (const TGClass_DictionaryRegistrationItem* item : configured) items->FreeCollectionItem(item);
}

// Works on files alone. Configurations already loaded keep their contents until they are deleted
// and loaded again.
void TUGLConfigs::UpdateConfigs(std::string_view SourceFolder, std::string_view DestinationFolder) const {
  TStringList files;
  FindFilesInFolders(SourceFolder, "*" + std::string(kGroundDescriptionConfigExtension), files, false);
  const std::string destination = IncludeTrailingPathDelimiter(DestinationFolder);
  for (std::int32_t index = 0; index < files.Count(); ++index)
    UpdateFileCopy(files[index], destination + ExtractFileName(files[index]), 1);
}

void TUGLConfigs::RestoreUserSettings() const {
  for (const std::unique_ptr<TUGLFile>& entry : FEntries) RestoreUserSettings(entry->UGL_Descriptor);
}

// Null when the installed configurations are of another class, so callers must test the result.
TUGLConfigs* UGLConfigs() { return dynamic_cast<TUGLConfigs*>(&GroundDescriptionConfigs()); }

// An empty ID exports all standards. Otherwise the ID is compared as decimal text, so "7" finds
// standard 7 but "07" does not; the first match is exported, and no match gives an empty string.
std::string UGLConfStandardsExport(const TGClass_UGL_Conf& AConf, std::string_view AStandardID) {
  if (AStandardID.empty()) return AConf.ExportStandardsJSON();
  for (std::int32_t index = 0; index < AConf.StandardCount(); ++index) {
    TGClass_UGL_Conf_Standard* standard = AConf.Standard(index);
    if (standard != nullptr && std::to_string(standard->StandardID()) == AStandardID)
      return standard->SaveToJSONExportString();
  }
  return {};
}

// Each step pairs an action with its counterpart: the first installs the registry and takes it
// away again, the second uses the loaded entries and later empties the registry but leaves it
// installed. Configurations must be loaded before the second step runs, or it finds nothing to
// restore or register.
void RegisterGroundDescriptionServices() {
  RegisterCoreSystemFileStep(
      TCoreSystemFileStep::EmptyRegistries, kGroundDescriptionSubsystem,
      [] { RegisterGroundDescriptionConfigs(std::make_unique<TUGLConfigs>()); },
      [] { RegisterGroundDescriptionConfigs(nullptr); });
  RegisterCoreSystemFileStep(
      TCoreSystemFileStep::LayerDescriptionConfigurations, kGroundDescriptionSubsystem,
      [] {
        if (const TUGLConfigs* configs = UGLConfigs()) {
          configs->RestoreUserSettings();
          configs->AddDictionariesToRegistration();
        }
      },
      [] { GroundDescriptionConfigs().FreeAll(); });
}

}  // namespace varnik
