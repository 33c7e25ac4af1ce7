// The translation types, their built-in list, the lookups by translation-type ID and the
// process-wide list; also the registration of this file's and LocalizeStrings.h's classes.
#include "core/app/TranslationTypes.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "core/app/LocalizeStrings.h"
#include "core/model/ClassIds.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Variant.h"
#include "core/text/StringList.h"
#include "core/util/PathResolver.h"

namespace varnik {

namespace {

// Supplies the built-in translation types and answers questions about a type by its ID, for the
// process-wide list as well as for loaded or copied ones. A new list marks itself in
// InitProperties and fills itself from the constant table in AfterInitProperties. The lookups by
// ID go through FindEntry and read numbered items, so the numbers 1 to 6 tie together
// InitProperties, the getters and the registered attributes. The name lists keep a string list and
// a vector of entries in step through AddLine. The functions at the end create and free the shared
// list and register the classes.
struct TBuiltInTranslationType {
  std::uint16_t ID;
  std::string_view Name;
  std::string_view SignTable;
  std::string_view SymbTable;
  TDrawBoreholeOption Option;
  TResourceLanguage Language;
};

// The built-in types in their order; IDs and table names are stored data of other files.
constexpr std::array<TBuiltInTranslationType, 41> kBuiltInTranslationTypes{{
    {1, "DIN (deutsch)", "DIN4023", "SLAYSYMB", tdbopt_Din, gstr_german},
    {2, "NEN (nederlands)", "NENNORM", "", tdbopt_Nen, gstr_dutch},
    {3, "UIS (deutsch)", "UISNORM", "", tdbopt_Din, gstr_german},
    {4, "ÖNORM (österreichisch)", "OENORM", "OENORM", tdbopt_Din, gstr_german},
    {5, "INT (english)", "INTENG", "", tdbopt_Din, gstr_english},
    {6, "FRE (french)", "INTFRE", "", tdbopt_Din, gstr_france},
    {7, "PL (polish)", "POLISH", "", tdbopt_Din, gstr_polish},
    {8, "P (português)", "PORTSGN", "", tdbopt_Din, gstr_portugese},
    {9, "Geotechnical (english)", "GEOT1ENG", "", tdbopt_Nen, gstr_english},
    {10, "OSTRA LIMITED (english)", "OSTRALIM", "", tdbopt_Din, gstr_english},
    {11, "Botswana (Dep. Geological Survey)", "BOTSWANA", "", tdbopt_Din, gstr_english},
    {12, "ROVU (deutsch)", "ROVU_SGN", "ROVU_SYM", tdbopt_Din, gstr_german},
    {13, "KA Boden (deutsch)", "KAB", "", tdbopt_Din, gstr_german},
    {14, "BIS Bayern (deutsch)", "VUDERO", "", tdbopt_Din, gstr_german},
    {15, "Zambia", "ZAMBIA", "", tdbopt_Din, gstr_english},
    {16, "Ostra Laboratory Solution (english)", "OSTRALAB", "", tdbopt_Din, gstr_english},
    {17, "USER 1", "USERSGN1", "", tdbopt_Din, gstr_german},
    {18, "USER 2", "USERSGN2", "", tdbopt_Din, gstr_german},
    {19, "USER 3", "USERSGN3", "", tdbopt_Din, gstr_german},
    {20, "USER 4", "USERSGN4", "", tdbopt_Din, gstr_german},
    {21, "BBT (deutsch / italiano)", "BBTSGN", "", tdbopt_Din, gstr_german},
    {22, "RU (russisch)", "RUSIGN", "RUSYMB", tdbopt_Din, gstr_russian},
    {23, "Jordan", "JORDSIGN", "", tdbopt_Din, gstr_english},
    {24, "Schweiz", "SCHWEIZ", "SCHWEIZ", tdbopt_Din, gstr_german},
    {25, "DIN EN ISO (deutsch)", "DINENISO", "DINENISO", tdbopt_Din, gstr_german},
    {26, "LGB Rheinland-Pfalz (deutsch)", "RLP_SGN", "RLP_SYM", tdbopt_Din, gstr_german},
    {27, "Indian standards", "ISSIGN", "", tdbopt_Din, gstr_english},
    {28, "Jemen", "JEMEN", "JEMEN", tdbopt_Din, gstr_english},
    {29, "Stadt Nürnberg (deutsch)", "NUESIGN", "", tdbopt_Din, gstr_german},
    {30, "AGS (english)", "AGS", "AGS", tdbopt_Din, gstr_english},
    {31, "Español", "ESPSIGN", "", tdbopt_Din, gstr_spanish},
    {32, "British Standard OSTRA", "BSOSTRA", "", tdbopt_Din, gstr_english},
    {33, "US Standard OSTRA", "USOSTRA", "USOSTRASYM", tdbopt_Din, gstr_english},
    {34, "Geode-Import", "GEODEIMP", "", tdbopt_Din, gstr_english},
    {35, "Water resources", "IWRM", "", tdbopt_Din, gstr_english},
    {36, "Swedish Standards (swedish)", "SESIGNTB", "SESYMBTB", tdbopt_Din, gstr_swedish},
    {37, "Swedish Geotechnical Society (swedish)", "SESIGNTB", "SESYMBTB", tdbopt_Din, gstr_swedish},
    {38, "Geological Survey of Sweden (swedish)", "SESIGNTB", "SESYMBTB", tdbopt_Din, gstr_swedish},
    {39, "Nigerian Geological Survey Agency", "NGASIGN", "NGASYMB", tdbopt_Din, gstr_english},
    {40, "Universal Geotechnical Borehole", "GTSUSIGN", "GTSUSYMB", tdbopt_Din, gstr_english},
    {41, "Borehole ML", "BMLSIGN", "BMLSYMB", tdbopt_Din, gstr_german},
}};

// Appends a line; a sorted list inserts it in order, and the object goes to the same position.
void AddLine(TStringList& list, std::vector<TG_Varnik*>& objects, std::string line,
             TG_Varnik* object) {
  const int index = list.Add(std::move(line));
  // A negative index means there is no line to pair with; inserting the object anyway would shift
  // the later objects against their lines.
  if (index < 0) return;
  // The clamp covers a list that already held lines without objects. With 3 lines in the list and
  // an empty vector, Add gives 3 and the object goes to position 0; an iterator past the end would
  // be undefined behaviour. Index and line agree only if both were in step before the call.
  const auto position = std::min(static_cast<std::size_t>(index), objects.size());
  objects.insert(objects.begin() + static_cast<std::ptrdiff_t>(position), object);
}

void AddAutoLine(TStringList& list, std::vector<TG_Varnik*>& objects) {
  // The null object is what tells the automatic line from the line of a real type.
  AddLine(list, objects, GetAutomaticTextInParentheses(), nullptr);
}

std::unique_ptr<TGClass_TranslationTypes>& ProcessTranslationTypes() {
  // The static is made on first use, so it does not depend on the initialization order of other
  // globals. The owning pointer is returned by reference so that create can replace it and free
  // can empty it.
  static std::unique_ptr<TGClass_TranslationTypes> instance;
  return instance;
}

}  // namespace

// ---- TGClass_TranslationType ----

VARNIK_CLASS_DEFINE(TGClass_TranslationType, TG_Varnik, "TGClass_TranslationType")

void TGClass_TranslationType::InitProperties() {
  // The numbers identify the items: the getters and setters, the search on item 1 in FindEntry and
  // RegisterTranslationAttributes use the same ones. A changed number or type here has to be
  // changed in all of them.
  InitProperty<TG_PropertyWord16>(1);
  InitProperty<TG_PropertyString>(2);
  InitProperty<TG_PropertyString>(3);
  InitProperty<TG_PropertyString>(4);
  InitProperty<TG_PropertyByte>(5);
  InitProperty<TG_PropertyByte>(6);
}

TDrawBoreholeOption TGClass_TranslationType::DrawBoreholeOption() const {
  // The cast makes no range check. The merge, width and alignment lookups test for tdbopt_Nen
  // alone, so a stored 7 would give the Din values there.
  return static_cast<TDrawBoreholeOption>(GetPVByte(5));
}

TResourceLanguage TGClass_TranslationType::Language() const {
  return static_cast<TResourceLanguage>(GetPVByte(6));
}

// ---- TGClass_TranslationTypes ----

VARNIK_CLASS_DEFINE(TGClass_TranslationTypes, TG_Varnik, "TGClass_TranslationTypes")

void TGClass_TranslationTypes::InitProperties() {
  LoadClassCollection(TGClass_TranslationType::StaticVarnikClass());
  // The answer is kept for AfterInitProperties, which runs later and could not by itself tell a
  // new list from a loaded or copied one.
  FDeclaredNew = LoadedVarnik() == nullptr;
}

void TGClass_TranslationTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first and the member class is set over them; in the other
  // order the base call could overwrite it.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_TranslationType::StaticVarnikClass();
}

// AfterInitProperties also runs after a load and after a copy's items are assigned (without
// InitProperties): appending there as well would add the built-in types once more to every
// loaded or copied list.
void TGClass_TranslationTypes::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  if (FDeclaredNew) PrepareVarnikTranslationTypes();
  // Clearing the flag makes the fill happen once: a later run on the same instance leaves the list
  // as it is.
  FDeclaredNew = false;
}

TG_Varnik* TGClass_TranslationTypes::FindEntry(std::int32_t ID) const {
  // Item 1 is 16-bit unsigned: no other value can match, and a member without the item would
  // read 0.
  if (ID < 1 || ID > 0xFFFF) return nullptr;
  // The entry is returned as its base class, so the lookups below can read items by number without
  // a cast. Null is the one sign of an unknown ID, and each lookup turns it into its own fallback.
  return CollectionClassItemByValue(1, TVarValue(ID));
}

TGClass_TranslationType* TGClass_TranslationTypes::GetTranslationType(std::int32_t ID) const {
  // The result is null for an unknown ID and also for an entry of another class, while the other
  // lookups would still read such an entry by item number.
  return dynamic_cast<TGClass_TranslationType*>(FindEntry(ID));
}

std::string TGClass_TranslationTypes::GetTypeName(std::int32_t ID) const {
  const TG_Varnik* entry = FindEntry(ID);
  return entry != nullptr ? entry->GetPVString(2) : std::string();
}

std::string TGClass_TranslationTypes::GetSignTable(std::int32_t ID) const {
  const TG_Varnik* entry = FindEntry(ID);
  return entry != nullptr ? entry->GetPVString(3) : std::string();
}

std::string TGClass_TranslationTypes::GetSymbTable(std::int32_t ID) const {
  const TG_Varnik* entry = FindEntry(ID);
  // The default covers an unknown ID only. With the built-in types ID 99 gives "VARNDEF", but ID
  // 2, whose entry has no symbol table, gives an empty string; GetSignSymbTables evens out both
  // cases.
  return entry != nullptr ? entry->GetPVString(4) : std::string(kDefaultSignTableName);
}

void TGClass_TranslationTypes::GetSignSymbTables(std::int32_t ID, std::string& SignDesc,
                                                 std::string& SymbDesc) const {
  // Both outputs are overwritten whatever the ID. With the built-in types ID 2 gives "NENNORM" and
  // "VARNDEF", ID 4 gives "OENORM" twice and ID 99 gives "VARNDEF" twice.
  SignDesc = GetSignTable(ID);
  if (SignDesc.empty()) SignDesc = kDefaultSignTableName;
  SymbDesc = GetSymbTable(ID);
  if (SymbDesc.empty()) SymbDesc = kDefaultSignTableName;
}

TResourceLanguage TGClass_TranslationTypes::GetTranslationTypeResourceLanguage(
    std::int32_t ID) const {
  const TG_Varnik* entry = FindEntry(ID);
  return entry != nullptr ? static_cast<TResourceLanguage>(entry->GetPVByte(6)) : gstr_german;
}

std::int32_t TGClass_TranslationTypes::GetResourceLanguageTranslationType(
    TResourceLanguage ResourceLanguage) {
  // Automatic is replaced before the switch, which has no case for it; if CurrentUILanguage is
  // itself automatic, the result is 0.
  if (ResourceLanguage == gstr_automatic) ResourceLanguage = CurrentUILanguage;
  // Several built-in types can share a language, and one of them is picked here: English gives 5,
  // although 9 and 10 are English too. The numbers must agree with the IDs in
  // kBuiltInTranslationTypes. The method is static and looks at no list, so it can return an ID
  // that a loaded list does not hold.
  switch (ResourceLanguage) {
    case gstr_german: return 1;
    case gstr_english: return 5;
    case gstr_dutch: return 2;
    case gstr_france: return 6;
    case gstr_russian: return 22;
    case gstr_portugese: return 8;
    case gstr_spanish: return 31;
    case gstr_polish: return 7;
    case gstr_swedish: return 36;
    default: return 0;
  }
}

std::string TGClass_TranslationTypes::GetCurrentUILanguageSignTable() const {
  const std::int32_t ID = GetResourceLanguageTranslationType(CurrentUILanguage);
  // Zero is caught before the lookup because GetSignTable would answer it with an empty string.
  // Swedish gives ID 36 and, with the built-in types, "SESIGNTB".
  return ID == 0 ? std::string(kDefaultSignTableName) : GetSignTable(ID);
}

TDrawBoreholeOption TGClass_TranslationTypes::GetBoreholeOption(std::int32_t ID) const {
  // The merge type, width and alignment below are derived from this option, so an unknown ID gets
  // the Din values there as well.
  const TG_Varnik* entry = FindEntry(ID);
  return entry != nullptr ? static_cast<TDrawBoreholeOption>(entry->GetPVByte(5)) : tdbopt_Din;
}

TLayerSignType TGClass_TranslationTypes::GetSignMergeType(std::int32_t ID) const {
  return GetBoreholeOption(ID) == tdbopt_Nen ? dlogst_nen : dlogst_merge;
}

std::int32_t TGClass_TranslationTypes::GetBoreholeLogWide(std::int32_t ID) const {
  // Among the built-in types IDs 2 and 9 are the Nen ones, so these two get 200 and the others
  // 100.
  return GetBoreholeOption(ID) == tdbopt_Nen ? 200 : 100;
}

std::int32_t TGClass_TranslationTypes::GetBoreholeTextAlign(std::int32_t ID) const {
  return GetBoreholeOption(ID) == tdbopt_Nen ? 1 : 3;
}

void TGClass_TranslationTypes::PrepareSearchIDs(TResourceLanguage Language,
                                                std::vector<std::int32_t>& SearchIDs) const {
  // SearchIDs is not cleared, so a caller can gather several languages in one vector. Swedish adds
  // 36, 37 and 38 from the built-in types. A member that is no TG_Varnik is skipped, and an ID
  // stored twice is added twice.
  for (const TG_Object* item : *this) {
    const TG_Varnik* entry = item->AsVarnik();
    if (entry != nullptr && entry->GetPVByte(6) == Language)
      SearchIDs.push_back(entry->GetPVWord16(1));
  }
}

void TGClass_TranslationTypes::GetInstalledTypeNames(TStringList& AList,
                                                     std::vector<TG_Varnik*>& objects) const {
  // Without a configuration there is no system-library folder: a relative ".SGN" name would
  // be looked up in whatever the working folder is.
  const std::string folder = SystemLibraryFolder();
  if (folder.empty()) return;
  GetInstalledTypeNames(AList, objects, folder);
}

void TGClass_TranslationTypes::GetInstalledTypeNames(TStringList& AList,
                                                     std::vector<TG_Varnik*>& objects,
                                                     const std::string& syslibFolder) const {
  for (TG_Object* item : *this) {
    TG_Varnik* entry = item->AsVarnik();
    // The parts are joined as they are, so syslibFolder has to end with its path separator. Types
    // that share a sign table come and go together: with "SESIGNTB.SGN" present, the built-in IDs
    // 36 to 38 all get a line.
    if (entry == nullptr || !FileExists(syslibFolder + entry->GetPVString(3) + ".SGN")) continue;
    // ID 2 becomes "NEN (nederlands) [2]"; the ID in brackets keeps types of the same name apart.
    // The object is a borrowed pointer to the entry in this list and is valid no longer than that
    // entry.
    AddLine(AList, objects,
            entry->GetPVString(2) + " [" + std::to_string(entry->GetPVWord16(1)) + "]", entry);
  }
}

void TGClass_TranslationTypes::GetTypeNames(TStringList& List, std::vector<TG_Varnik*>& objects,
                                            const std::string& syslibFolder) const {
  GetInstalledTypeNames(List, objects, syslibFolder);
}

void TGClass_TranslationTypes::GetTypeNames(TStringList& List,
                                            std::vector<TG_Varnik*>& objects) const {
  GetInstalledTypeNames(List, objects);
}

void TGClass_TranslationTypes::GetTypeNamesAuto(TStringList& List,
                                                std::vector<TG_Varnik*>& objects,
                                                const std::string& syslibFolder) const {
  // Added first, the automatic line is on top of an empty unsorted list. A sorted list places it
  // by its text, and then its null object is the way to find it.
  AddAutoLine(List, objects);
  GetTypeNames(List, objects, syslibFolder);
}

void TGClass_TranslationTypes::GetTypeNamesAuto(TStringList& List,
                                                std::vector<TG_Varnik*>& objects) const {
  // This line is added even without a configured system-library folder, when GetTypeNames adds
  // nothing, so the automatic choice is still offered.
  AddAutoLine(List, objects);
  GetTypeNames(List, objects);
}

void TGClass_TranslationTypes::PrepareVarnikTranslationTypes() {
  // Table order becomes list order. Existing entries are not looked for, so a second call adds all
  // the types again: lookups by ID would still find the first ones, but PrepareSearchIDs would
  // return each ID twice.
  for (const TBuiltInTranslationType& type : kBuiltInTranslationTypes)
    AddTranslationType(type.ID, type.Name, type.SignTable, type.SymbTable, type.Option,
                       type.Language);
}

TGClass_TranslationType* TGClass_TranslationTypes::AddTranslationType(
    std::uint16_t ID, std::string_view name, std::string_view signTable,
    std::string_view symbTable, TDrawBoreholeOption option, TResourceLanguage language) {
  // The entry joins the collection before its items are filled, and the returned pointer is to
  // that member, not to a copy for the caller to delete. A duplicate ID is not refused; the
  // lookups then keep finding the earlier entry.
  auto* entry = static_cast<TGClass_TranslationType*>(
      AddClassToCollection(TGClass_TranslationType::StaticVarnikClass()));
  entry->SetTranslationID(ID);
  entry->SetTranslationName(name);
  entry->SetTranslationSignTable(signTable);
  entry->SetTranslationSymbTable(symbTable);
  entry->SetDrawBoreholeOption(option);
  entry->SetLanguage(language);
  return entry;
}

// ---- The process-wide list ----

TGClass_TranslationTypes* VarnikTranslationTypes() { return ProcessTranslationTypes().get(); }

namespace {

// The answer of TG_Varnik::ResourceLanguage; 1 while no list is made.
std::uint8_t TranslationTypeLanguage(std::int32_t languageID) {
  // The list is fetched anew on each call, so the installed function can still be called after
  // FreeVarnikTranslationTypes.
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  return types != nullptr ? types->GetTranslationTypeResourceLanguage(languageID) : 1;
}

}  // namespace

void CreateVarnikTranslationTypes() {
  // The new list is complete before it replaces the old one. A repeated call destroys the previous
  // list, so pointers into that one must not be kept across it.
  ProcessTranslationTypes() = TG_Varnik::CreateRoot<TGClass_TranslationTypes>();
  SetTranslationLanguageLookup(&TranslationTypeLanguage);
}

// Pointers to entries, such as those the name lists put into their objects vector, become invalid
// here. The language lookup stays installed.
void FreeVarnikTranslationTypes() { ProcessTranslationTypes().reset(); }

namespace {

void RegisterTranslationAttributes() {
  // For the translation type, the numbers and property types repeat those in InitProperties and
  // have to change together with them.
  RegisterVarnikAttributes(TGClass_TranslationType::StaticVarnikClass(),
                           {{1, "TranslationID", "TG_PropertyWord16"},
                            {2, "TranslationName", "TG_PropertyString"},
                            {3, "TranslationSignTable", "TG_PropertyString"},
                            {4, "TranslationSymbTable", "TG_PropertyString"},
                            {5, "DrawBoreholeOption", "TG_PropertyByte"},
                            {6, "Language", "TG_PropertyByte"}});
  // Number 0 stands for the members of the collection, not for a numbered item, and names the same
  // class that InitProperties gives to LoadClassCollection.
  RegisterVarnikAttributes(TGClass_TranslationTypes::StaticVarnikClass(),
                           {{0, "TranslationType", "TGClass_TranslationType"}});
  RegisterVarnikAttributes(
      TGClass_LocalizeString::StaticVarnikClass(),
      {{1, "Language", "TG_PropertyByte"}, {2, "Content", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_LocalizeStrings::StaticVarnikClass(),
                           {{0, "LocalizeString", "TGClass_LocalizeString"}});
}

}  // namespace

void ProvideTranslationClasses() {
  // Each class is offered under its own ID, and the item names of all four follow in one call; a
  // class added to this group needs both steps.
  ProvideVarnikClass(kTranslationTypeClassID, TGClass_TranslationType::StaticVarnikClass());
  ProvideVarnikClass(kTranslationTypesClassID, TGClass_TranslationTypes::StaticVarnikClass());
  ProvideVarnikClass(kLocalizeStringClassID, TGClass_LocalizeString::StaticVarnikClass());
  ProvideVarnikClass(kLocalizeStringsClassID, TGClass_LocalizeStrings::StaticVarnikClass(), {.ImageIndex = 369});
  RegisterTranslationAttributes();
}

}  // namespace varnik
