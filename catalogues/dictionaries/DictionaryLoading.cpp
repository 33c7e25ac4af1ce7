// The registration's cache of loaded dictionaries and its files: loading on demand from
// descriptor + ".VSD", saving, in-memory and empty dictionaries, copying, runtime items, and the
// process-wide registration of the system folder.
#include <algorithm>
#include <exception>
#include <memory>
#include <utility>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/LocalizeStrings.h"
#include "core/app/MethodList.h"
#include "core/app/TranslationTypes.h"
#include "core/app/VarnikConfig.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SignRecords.h"
#include "core/util/SignRegistries.h"
#include "core/util/VarnikError.h"
#include "model/definitions/ObjectTypeDefinitions.h"

namespace varnik {

namespace {

// Serves dictionaries by descriptor from FLoadedDictionaries, a list that owns them and is guarded
// by FLock. LoadStreamDictionary looks in that list first, then has ReadDictionaryFile read the
// file, overlay the registration item's settings, drop unknown EPSG codes and load the sign
// libraries, and stores the result. Lookups such as GetDefaultNormText use loaded dictionaries
// only and do not fetch a missing one. Callers get bare pointers that stay valid until the
// dictionary is unloaded or replaced. The process-wide registration must be created before
// LoadSystemDictionaryRegistration fills it; runtime map items are added after that load and taken
// out around a save.
constexpr std::string_view kDGK5RDescriptor = "SHDGK5R";
// The two map-series dictionaries that exist only at run time.
constexpr std::string_view kMapSheetsDescriptor = "SHDGK5";
constexpr std::string_view kBoreholeMapsDescriptor = "SHBPKART";
// Options of layer-description dictionaries other than type 1: SEP3, codes ending in a digit
// maintained, no free text.
constexpr std::uint32_t kUGLDictionaryOptions = 560;

// A function-local static is built on first use, so callers do not depend on the order of static
// initialisation. The returned reference lets the create and free functions below replace or reset
// the owner in place.
std::unique_ptr<TGClass_DictionaryRegistration>& SystemRegistration() {
  static std::unique_ptr<TGClass_DictionaryRegistration> registration;
  return registration;
}

// Plain concatenation: the folder must bring its own trailing delimiter. "lib/" and "SHDGK5R" give
// "lib/SHDGK5R.VSD", while "lib" would give "libSHDGK5R.VSD".
std::string DictionaryFileName(std::string_view folder, std::string_view descriptor) {
  return std::string(folder) + std::string(descriptor) + std::string(kDictionaryFileExtension);
}

// A descriptor that would reach outside the folder answers as a missing file.
std::string CheckedDictionaryFileName(std::string_view folder, std::string_view descriptor) {
  std::string fileName = DictionaryFileName(folder, descriptor);
  CheckPlainFileNamePart(descriptor, fileName);
  return fileName;
}

// The libraries of the default language must load; those of the other languages are a bonus.
void LoadSignAndSymbolLibraries(const TGClass_Dictionary& dictionary) {
  ISignRegistry* signs = SignRegistry();
  ISymbolRegistry* symbols = SymbolRegistry();
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  // Without translation types there is no table to ask for, and without either registry nothing to
  // fill; the dictionary then loads without its signs.
  if ((signs == nullptr && symbols == nullptr) || types == nullptr) return;
  const std::int32_t language = dictionary.Description()->DefaultStandard();
  // An exception here is not caught: it passes through ReadDictionaryFile, and
  // LoadStreamDictionary reports the dictionary as not loaded.
  if (signs != nullptr) signs->LoadSignLib(types->GetSignTable(language), false);
  if (symbols != nullptr && dictionary.HasSymbol(language)) symbols->LoadSymbolLib(types->GetSymbTable(language), false);
  for (const std::int32_t other : dictionary.Codes()->Languages()) {
    // The try block sits inside the loop, so a failure costs only the rest of this language. Signs
    // come first: if they fail, the symbols of the same language are skipped too.
    try {
      if (signs != nullptr) signs->LoadSignLib(types->GetSignTable(other), true);
      if (symbols != nullptr) symbols->LoadSymbolLib(types->GetSymbTable(other), true);
    } catch (const std::exception&) {
      // Discarded: the next language follows.
    }
  }
}

}  // namespace

// A folder that was set explicitly wins over the library folder. It is returned unchanged, so it
// has to end with a delimiter wherever a file name is appended directly.
std::string TGClass_DictionaryRegistration::SystemFolder() const {
  return FSystemFolder.empty() ? SystemLibraryFolder() : FSystemFolder;
}

// ---- Loaded dictionaries ----

TGClass_Dictionary* TGClass_DictionaryRegistration::FindLoaded(std::string_view Descriptor) const {
  // Takes no lock itself, so callers must hold FLock. Entries are dereferenced unchecked, so a
  // null pointer must never be stored in the list.
  for (const std::unique_ptr<TGClass_Dictionary>& dictionary : FLoadedDictionaries)
    if (SameTextAscii(dictionary->Description()->Descriptor(), Descriptor)) return dictionary.get();
  return nullptr;
}

// Null means "not loaded", not "unknown": no file is read here. LoadStreamDictionary is the call
// that loads on demand.
TGClass_Dictionary* TGClass_DictionaryRegistration::GetDictionaryByDescriptor(std::string_view Descriptor) const {
  const std::lock_guard lock(FLock);
  return FindLoaded(Descriptor);
}

// Takes ownership and appends without looking for the same descriptor. A second entry of that name
// would stay hidden behind the first in FindLoaded, so the old one has to be unloaded beforehand,
// as CreateInMemDic does. The returned pointer survives growth of the vector, because only the
// unique_ptr moves, not the dictionary.
TGClass_Dictionary* TGClass_DictionaryRegistration::AddLoadedDictionary(std::unique_ptr<TGClass_Dictionary> dictionary) {
  const std::lock_guard lock(FLock);
  FLoadedDictionaries.push_back(std::move(dictionary));
  return FLoadedDictionaries.back().get();
}

// Null answers a blank descriptor, and a "$" or database descriptor that is not in the list; an
// unreadable file raises an error instead. The list is searched before the "$" and database
// checks, so that such dictionaries are still found once something else has put them there.
TGClass_Dictionary* TGClass_DictionaryRegistration::LoadStreamDictionary(std::string_view Descriptor) {
  if (Trim(Descriptor).empty()) return nullptr;
  if (TGClass_Dictionary* loaded = GetDictionaryByDescriptor(Descriptor)) return loaded;
  // "$" names dictionaries that exist in memory only.
  if (Descriptor.starts_with('$')) return nullptr;
  const TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(Descriptor);
  // Database dictionaries are filled by the database model only.
  if (item != nullptr && item->IsDatabaseDictionary()) return nullptr;

  // The file is read outside the lock; a request that loaded the same dictionary meanwhile wins.
  std::unique_ptr<TGClass_Dictionary> dictionary;
  try {
    dictionary = ReadDictionaryFile(Descriptor, item);
  } catch (const std::exception& error) {
    // The push below needs a dictionary, so this call has to leave by an exception; returning
    // would store a null entry that FindLoaded then dereferences.
    RaiseErrorWithResourceContext(error, 2, kMsgNecessaryDictionaryNotLoaded, {std::string(Descriptor)}, EC_IOError);
  }
  const std::lock_guard lock(FLock);
  // Second look, now under the lock: two threads may both have read the file. The later one drops
  // its own copy and returns the stored one, so both share one object.
  if (TGClass_Dictionary* loaded = FindLoaded(Descriptor)) return loaded;
  FLoadedDictionaries.push_back(std::move(dictionary));
  return FLoadedDictionaries.back().get();
}

std::unique_ptr<TGClass_Dictionary> TGClass_DictionaryRegistration::ReadDictionaryFile(
    std::string_view Descriptor, const TGClass_DictionaryRegistrationItem* item) const {
  const std::string fileName = CheckedDictionaryFileName(SystemFolder(), Descriptor);
  auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  if (item != nullptr && item->ClassXMLFormat()) {
    try {
      // A failure here can leave the dictionary partly filled, which is why the handler starts
      // again with a new root before trying the binary format.
      dictionary->LoadFromClassXMLFile(fileName);
    } catch (const std::exception&) {
      // A class-XML item whose file holds a binary stream still loads.
      dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
      dictionary->LoadVarnikClassFromFile(fileName, true);
    }
  } else {
    dictionary->LoadVarnikClassFromFile(fileName, true);
  }
  TGClass_DictionaryDescription* description = dictionary->Description();
  // Set after loading, so that the requested descriptor and the item's name and options win over
  // what the file stored. FindLoaded compares this descriptor, so the cached entry must carry the
  // one it was requested by.
  description->SetDescriptor(Descriptor);
  if (item != nullptr) {
    description->SetDisplayName(item->DisplayNameCLDefault());
    description->SetSystemOptions(item->Options());
    if (item->Dic_UGLDict()) description->SetDelimiters(item->Delimiters());
  }
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  if (definitions != nullptr && definitions->DICT_DictionaryIsEPSG(Descriptor)) PruneEPSGCodes(*dictionary);
  // Needs the loaded description and codes: the default standard and the languages of the codes
  // decide which libraries are requested.
  LoadSignAndSymbolLibraries(*dictionary);
  return dictionary;
}

void TGClass_DictionaryRegistration::PruneEPSGCodes(TGClass_Dictionary& dictionary) const {
  std::vector<std::int32_t> known;
  TGClass_ObjectTypeDefinitions::EGISGetAllEPGSCodes(known);
  // An empty list would remove every code. The pruning stays in memory: the list depends on the
  // GIS kit in use, and a system folder shared with other installations would lose codes for good.
  if (known.empty()) return;
  // binary_search below requires ascending order.
  std::sort(known.begin(), known.end());
  TGClass_DictionaryCodes* codes = dictionary.Codes();
  bool removed = false;
  // The index advances only past a kept code, because removal moves the next code into the same
  // place. With codes 4326 and 99999 and only 4326 known, index 0 is kept, 99999 is freed at index
  // 1, and the loop ends as the count is now 1. Codes that are not numbers are removed as well.
  for (std::int32_t index = 0; index < codes->CodeCount();) {
    std::int32_t number = 0;
    if (TryParseInt32(Trim(codes->CodeAt(index)->Code()), number) &&
        std::binary_search(known.begin(), known.end(), number)) {
      ++index;
    } else {
      codes->AtFree(index);
      removed = true;
    }
  }
  // Rebuilt once after the loop rather than per removal, and skipped when the codes are unchanged.
  if (removed) codes->PrepareRuntimes();
}

// Destroys the dictionary, so pointers handed out for it earlier become invalid. A descriptor that
// is not loaded is ignored.
void TGClass_DictionaryRegistration::UnLoadDictionary(std::string_view Descriptor) {
  const std::lock_guard lock(FLock);
  const auto found = std::find_if(FLoadedDictionaries.begin(), FLoadedDictionaries.end(), [&](const auto& dictionary) {
    return SameTextAscii(dictionary->Description()->Descriptor(), Descriptor);
  });
  if (found != FLoadedDictionaries.end()) FLoadedDictionaries.erase(found);
}

void TGClass_DictionaryRegistration::UnLoadDatabaseDictionaries() {
  // Held over the whole loop and taken again inside UnLoadDictionary, so FLock must be a recursive
  // mutex.
  const std::lock_guard lock(FLock);
  const TGClass_DictionaryRegistrationItems* items = GetRegistrationItems();
  for (std::int32_t index = 0; index < items->Count(); ++index) {
    TGClass_DictionaryRegistrationItem* item = items->ItemAt(index);
    if (!item->IsDatabaseDictionary()) continue;
    UnLoadDictionary(item->Descriptor());
    // Cleared even if the dictionary was not loaded; the registration item itself stays.
    item->Dic_DatabaseName.clear();
  }
}

// Builds a dictionary from lines of the form code, tab, long text and an optional third column. A
// loaded dictionary with the same descriptor is destroyed first, so pointers to it must no longer
// be in use. With DicItems null the result has no codes.
TGClass_Dictionary* TGClass_DictionaryRegistration::CreateInMemDic(std::string_view DicDesc, std::string_view DicName,
                                                                   std::int32_t Trc, const TStringList* DicItems) {
  const std::lock_guard lock(FLock);
  UnLoadDictionary(DicDesc);
  auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  TGClass_DictionaryDescription* description = dictionary->Description();
  description->SetDescriptor(DicDesc);
  description->SetDisplayName(DicName);
  description->SetDefaultStandard(static_cast<std::uint16_t>(Trc));
  dictionary->MaxLongLen = 0;
  if (DicItems != nullptr) {
    TStringList usedCodes;
    TStringList usedLongs;
    for (std::int32_t index = 0; index < DicItems->Count(); ++index) {
      TStringList parts;
      SplitAtChar((*DicItems)[index], U'\t', parts, true, true);
      // Lines without both a code and a text are skipped, and of lines repeating a code the first
      // wins.
      if (parts.Count() < 2 || parts[0].empty() || parts[1].empty() || usedCodes.IndexOf(parts[0]) >= 0) continue;
      usedCodes.Add(parts[0]);
      std::string longText = parts[1];
      // Keeps long texts distinguishable: after "A", "Sand" a line "B", "Sand" is stored as "Sand
      // [B]". MaxLongLen is taken after this step and counts characters, so it becomes 8 here, not
      // 4.
      if (usedLongs.IndexOf(longText) >= 0) longText += " [" + parts[0] + "]";
      usedLongs.Add(longText);
      dictionary->MaxLongLen = std::max(dictionary->MaxLongLen, static_cast<std::int32_t>(CharLength(longText)));
      dictionary->Codes()->CODE_Add(parts[0], longText, parts.Count() > 2 ? parts[2] : std::string());
    }
    // Runs after the last CODE_Add, so the runtime data covers the complete set of codes.
    dictionary->Codes()->PrepareRuntimes();
  }
  FLoadedDictionaries.push_back(std::move(dictionary));
  return FLoadedDictionaries.back().get();
}

// Appends to the caller's list without clearing it; a language already present is not added again.
// Dictionaries that are registered but not loaded contribute nothing.
void TGClass_DictionaryRegistration::GOTEONLY_GetLanguageList(std::vector<std::int32_t>& ALanguageList) const {
  const std::lock_guard lock(FLock);
  for (const std::unique_ptr<TGClass_Dictionary>& dictionary : FLoadedDictionaries)
    for (const std::int32_t language : dictionary->Codes()->Languages())
      if (std::find(ALanguageList.begin(), ALanguageList.end(), language) == ALanguageList.end())
        ALanguageList.push_back(language);
}

// ---- Files ----

void TGClass_DictionaryRegistration::SaveDictionaryRegistration(std::string_view DestinationFolder) {
  // Stays locked until the runtime items are back, so no other thread that takes FLock sees the
  // registration without them. The add and remove calls lock again, which needs a recursive mutex.
  const std::lock_guard lock(FLock);
  // Runtime items never reach the file.
  RemoveRuntimeDictionaries();
  try {
    SaveVarnikClassToFile(std::string(DestinationFolder) + std::string(kDictionaryRegistrationFile));
  } catch (...) {
    // A failed save must not cost the running program its runtime items, so they are restored
    // before the error goes on.
    AddRuntimeDictionaries();
    throw;
  }
  AddRuntimeDictionaries();
}

// Writes the copy in memory; a dictionary that is not loaded is silently left alone, without
// loading it first.
void TGClass_DictionaryRegistration::SaveDictionary(std::string_view Descriptor, std::string_view Folder) {
  TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(Descriptor);
  if (dictionary == nullptr) return;
  try {
    const std::string fileName = CheckedDictionaryFileName(Folder, Descriptor);
    // The format comes from the dictionary's own description, whereas ReadDictionaryFile chooses
    // it from the registration item.
    if (dictionary->Description()->ClassXMLFormat())
      dictionary->SaveToClassXMLFile(fileName);
    else
      dictionary->SaveVarnikClassToFile(fileName);
    // The map sheets keep their companion of sheet codes in step.
    if (dictionary->Description()->LANU_IsDGK5()) {
      // The companion comes from the cache or the system folder but is written to the target
      // folder, next to the map sheets. An error while loading or saving it is reported under the
      // name of the map-sheet dictionary.
      if (TGClass_Dictionary* companion = LoadStreamDictionary(kDGK5RDescriptor)) {
        companion->LANU_ReplaceDGK5R(*dictionary);
        companion->SaveVarnikClassToFile(DictionaryFileName(Folder, kDGK5RDescriptor));
      }
    }
  } catch (const std::exception& error) {
    RaiseErrorWithResourceContext(error, 2, kMsgDictionaryNotSaved, {dictionary->Description()->DisplayName()},
                                  EC_IOError);
  }
}

void TGClass_DictionaryRegistration::CreateEmptyFiles(std::string_view AFolderName,
                                                      std::string_view ASingleDicDescriptor) {
  // Holds borrowed pointers that are used after the lock is released, so the items must stay
  // registered until the files are written.
  std::vector<const TGClass_DictionaryRegistrationItem*> selected;
  {
    const std::lock_guard lock(FLock);
    const TGClass_DictionaryRegistrationItems* items = GetRegistrationItems();
    for (std::int32_t index = 0; index < items->Count(); ++index)
      if (const TGClass_DictionaryRegistrationItem* item = items->ItemAt(index);
          ASingleDicDescriptor.empty() || item->Descriptor() == ASingleDicDescriptor)
        selected.push_back(item);
    // A single descriptor, compared exactly, yields at most one file even if several items carry
    // it.
    if (!ASingleDicDescriptor.empty() && selected.size() > 1) selected.resize(1);
  }
  for (const TGClass_DictionaryRegistrationItem* item : selected) {
    const std::string fileName = CheckedDictionaryFileName(AFolderName, item->Descriptor());
    // An existing file is never overwritten.
    if (FileExists(fileName)) continue;
    auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    TGClass_DictionaryDescription* description = dictionary->Description();
    description->SetDescriptor(item->Descriptor());
    description->SetDisplayName(item->DisplayNameCLDefault());
    description->SetOptions(item->Options());
    description->SetDefaultStandard(item->DefaultStandard());
    description->SetDelimiters(item->Delimiters());
    // Each new file starts with this one placeholder code.
    dictionary->Codes()->CODE_Add("D", "Dummy", {});
    dictionary->SaveVarnikClassToFile(fileName);
  }
}

void TGClass_DictionaryRegistration::UGL_CreateDictionary(std::int32_t AType, const std::string& AFileName,
                                                          std::string_view Descriptor, std::string_view DisplayName,
                                                          std::string_view DDelis, std::int32_t AClassLanguage) {
  auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
  // Type 1 ignores DDelis and gets neither delimiters nor options. The loaded dictionary is
  // dropped only after the save below, so a failed save leaves it in the cache.
  if (AType == 1)
    dictionary->PrepareEmptyDictionary(Descriptor, DisplayName, {}, 0, AClassLanguage);
  else
    dictionary->PrepareEmptyDictionary(Descriptor, DisplayName, DDelis, kUGLDictionaryOptions, AClassLanguage);
  CheckPlainFileNamePart(Descriptor, AFileName);
  dictionary->SaveVarnikClassToFile(AFileName);
  // The next request reads the new file.
  UnLoadDictionary(Descriptor);
}

// Copies the files and carries their registration items over into this registration. Only the
// object in memory changes; writing the registration file is left to the caller.
void TGClass_DictionaryRegistration::CopyDictionariesByList(const TStringList& DList,
                                                            const TGClass_DictionaryRegistration* SourceDICREG,
                                                            std::string_view SourceFolder,
                                                            std::string_view DestinationFolder,
                                                            const TProgress& Progress) {
  if (SourceDICREG == nullptr) return;
  // One step more than there are descriptors, reserved for the final report: three descriptors
  // give four steps, with calls for 0, 1 and 2 and then 4 of 4.
  const std::int32_t steps = DList.Count() + 1;
  TGAction& action = GlobalAction();
  action.Start(kMsgCopyDictionary, steps, {});
  for (std::int32_t index = 0; index < DList.Count(); ++index) {
    const std::string& descriptor = DList[index];
    action.ActionTxt = descriptor;
    action.IncProgressPosition();
    if (Progress) Progress(index, steps, descriptor);
    const std::string source = CheckedDictionaryFileName(SourceFolder, descriptor);
    const std::string destination = CheckedDictionaryFileName(DestinationFolder, descriptor);
    if (FileExists(source)) UpdateFileCopy(source, destination, 0);
    const TGClass_DictionaryRegistrationItem* sourceItem = SourceDICREG->GetRegistrationItemByDescriptor(descriptor);
    // The file has been copied by now, but without a source item there is nothing to register.
    if (sourceItem == nullptr) continue;
    const std::lock_guard lock(FLock);
    TGClass_DictionaryRegistrationItem* item = GetRegistrationItemByDescriptor(descriptor);
    if (item == nullptr) {
      item = static_cast<TGClass_DictionaryRegistrationItem*>(GetRegistrationItems()->AddClassCopyToCollection(sourceItem));
    }
    // An existing destination item keeps its own database table and fields.
    std::string kept[4];
    // Read before AssignClass overwrites them. For an item just added as a copy these are the
    // source's own strings, so putting them back changes nothing.
    for (std::int32_t ident = 0; ident < 4; ++ident)
      kept[ident] = item->GetPVString(TGClass_DictionaryRegistrationItem::DatabaseSourceIdent + ident);
    item->AssignClass(sourceItem);
    // Tested after the assignment, so the item's kind is the one taken from the source. If the
    // source names no database source, the assigned values stay.
    if (item->IsDatabaseDictionary() && !sourceItem->DatabaseSource().empty())
      for (std::int32_t ident = 0; ident < 4; ++ident)
        item->SetPVString(TGClass_DictionaryRegistrationItem::DatabaseSourceIdent + ident, kept[ident]);
  }
  if (Progress) Progress(steps, steps, {});
  action.Stop();
}

void TGClass_DictionaryRegistration::AddRuntimeDictionaries() {
  if (!RuntimeMapSeriesEnabled) return;
  const std::lock_guard lock(FLock);
  // The checks make repeated calls harmless: an item that is already there is neither doubled nor
  // replaced.
  if (!HasRegistrationItem(kMapSheetsDescriptor)) AddRegistrationItem(kMapSheetsDescriptor, "DGK 5 map sheets", {}, 0, 1, {});
  if (!HasRegistrationItem(kBoreholeMapsDescriptor))
    AddRegistrationItem(kBoreholeMapsDescriptor, "Borehole-point maps", {}, 0, 1, {});
}

// Counterpart of AddRuntimeDictionaries under the same switch. Changing RuntimeMapSeriesEnabled
// between the two calls would leave the items in place or fail to bring them back.
void TGClass_DictionaryRegistration::RemoveRuntimeDictionaries() {
  if (!RuntimeMapSeriesEnabled) return;
  const std::lock_guard lock(FLock);
  RemoveRegistrationItemByDescriptor(kMapSheetsDescriptor);
  RemoveRegistrationItemByDescriptor(kBoreholeMapsDescriptor);
}

// Deletes the dictionary file together with its item and rewrites the registration file. Members
// of another type are left to the caller, with the handled flag untouched.
void TGClass_DictionaryRegistration::BeforeDeleteCollectionItem(TG_Varnik* member, bool& handled) {
  auto* item = dynamic_cast<TGClass_DictionaryRegistrationItem*>(member);
  if (item == nullptr) return;
  const std::string folder = IncludeTrailingPathDelimiter(SystemFolder());
  // A descriptor that is not a plain file name could point outside the folder, so no file is
  // deleted for it; the item is still removed.
  if (IsPlainFileName(item->Descriptor())) {
    const std::string fileName = DictionaryFileName(folder, item->Descriptor());
    // A failed delete is ignored.
    if (FileExists(fileName)) TryDeleteFile(fileName);
  }
  // The item goes here rather than in the caller, so that the file written next no longer lists it.
  GetRegistrationItems()->FreeCollectionItem(item);
  // Tells the caller that the member is already gone; neither side may use the pointer after this.
  handled = true;
  SaveDictionaryRegistration(folder);
}

// ---- Lookups ----

std::string TGClass_DictionaryRegistration::GetDefaultNormText(std::string_view ACode,
                                                               std::string_view DictionaryDesc) const {
  if (ACode.empty()) return {};
  // An empty result can mean an empty code or a dictionary that is not loaded; no load is
  // attempted.
  const TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(DictionaryDesc);
  return dictionary != nullptr ? dictionary->SEARCH_CODEGetDefaultNormText(ACode) : std::string();
}

void TGClass_DictionaryRegistration::GetDefaultLongs(std::string_view Dictionary, TStringList& List,
                                                     bool AddEmptyEntry) const {
  if (const TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(Dictionary)) {
    TDictionaryBuildListOptions options;
    if (AddEmptyEntry) options.Include(dicblo_AddEmptyEntry);
    std::vector<TG_Varnik*> objects;
    dictionary->GetDefaultLongs(List, objects, options, nullptr, gstr_automatic);
    return;
  }
  // Without a loaded dictionary the list is still emptied, so entries from an earlier call do not
  // remain.
  List.Clear();
  if (AddEmptyEntry) List.Add("");
}

TGClass_DictionaryCodeDef* TGClass_DictionaryRegistration::SIGN_CalculateSingleSign(
    std::string_view ACode, std::string_view DictionaryDesc, std::int32_t TranslateLanguage, TDrawSign& CreatedSign,
    bool& TopDepthOnly) const {
  // Both outputs are reset before the first early return, so values from an earlier call never
  // survive a failed lookup.
  CreatedSign.Reset();
  TopDepthOnly = false;
  if (ACode.empty()) return nullptr;
  const TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(DictionaryDesc);
  if (dictionary == nullptr) return nullptr;
  const TGClass_DictionaryCode* code = dictionary->Codes()->SEARCH_SearchCode(ACode, false);
  if (code == nullptr) return nullptr;
  // Belongs to the code, not to a language, so it is set even when no definition is found below
  // and null is returned.
  TopDepthOnly = code->CodeBaseOption(TGClass_DictionaryCode::TranslateOptionTopDepthOnlyBit);
  // Language 0 stands for the dictionary's default standard.
  const std::int32_t language =
      TranslateLanguage != 0 ? TranslateLanguage : dictionary->Description()->DefaultStandard();
  TGClass_DictionaryCodeDef* definition = code->CodeDefs()->FindCodeDef(language);
  // A definition without a sign is still returned; CreatedSign then stays in its reset state.
  if (definition != nullptr && definition->Sign() != nullptr) definition->Sign()->DrawSign(CreatedSign);
  return definition;
}

bool TGClass_DictionaryRegistration::CODEIsMeasurementPointCode(std::string_view ACode,
                                                                std::string_view DictionaryDesc) const {
  // False also covers a dictionary that is not loaded.
  const TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(DictionaryDesc);
  return dictionary != nullptr && dictionary->SEARCH_CODEIsMeasurementPointCode(ACode);
}

bool TGClass_DictionaryRegistration::CODEIsWellDesignPoint(std::string_view ACode,
                                                           std::string_view DictionaryDesc) const {
  const TGClass_Dictionary* dictionary = GetDictionaryByDescriptor(DictionaryDesc);
  return dictionary != nullptr && dictionary->SEARCH_CODEIsWellDesignPoint(ACode);
}

// ---- The process-wide registration ----

TGClass_DictionaryRegistration* SystemDictionaryRegistration() { return SystemRegistration().get(); }

// The classes are provided at start-up (ProvideCatalogueClasses), before the class lists run.
void CreateSystemDictionaryRegistration() {
  // Calling this again replaces the registration and destroys the former one with its loaded
  // dictionaries, which invalidates pointers to both.
  SystemRegistration() = TG_Varnik::CreateGlobal<TGClass_DictionaryRegistration>();
}

// After this SystemDictionaryRegistration returns null, so callers have to expect that during
// shutdown.
void FreeSystemDictionaryRegistration() { SystemRegistration().reset(); }

void LoadSystemDictionaryRegistration() {
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (registration == nullptr) return;
  registration->LoadVarnikClassFromFile(registration->SystemFolder() + std::string(kDictionaryRegistrationFile), true);
  // Follows the load because the file never lists these items.
  registration->AddRuntimeDictionaries();
}

// Returns false and leaves the file untouched if one exists, true once a new one is written.
bool CreateEmptyDictionaryRegistrationFile(std::string_view ASystemFolder) {
  const std::string folder = IncludeTrailingPathDelimiter(ASystemFolder);
  if (FileExists(folder + std::string(kDictionaryRegistrationFile))) return false;
  const std::unique_ptr<TGClass_DictionaryRegistration> registration =
      TG_Varnik::CreateGlobal<TGClass_DictionaryRegistration>();
  registration->SetSystemFolder(folder);
  // The save adds the runtime items back to this temporary object, which is destroyed on return;
  // the file does not contain them.
  registration->SaveDictionaryRegistration(folder);
  return true;
}

// ---- Russian endings ----

namespace {

TRussianGrammatik& RussianGrammatikTable() {
  static TRussianGrammatik table;
  return table;
}

}  // namespace

void PrepareRussianGrammatik() {
  // 9235 serves both the unknown and the masculine type.
  TRussianGrammatik& table = RussianGrammatikTable();
  // The list of message ids sets the loop length, so Endings needs at least as many places, in the
  // same order.
  for (std::size_t index = 0; index < RussianAdjectiveEndingMessageIDs.size(); ++index)
    table.Endings[index] = GetResourceText(RussianAdjectiveEndingMessageIDs[index]);
  table.BaseEnding = GetResourceText(RussianSoftEndingMessageID);
}

// The texts are filled in by PrepareRussianGrammatik, so call that first. Calling it again changes
// the table behind references already handed out.
const TRussianGrammatik& RussianGrammatik() { return RussianGrammatikTable(); }

}  // namespace varnik
