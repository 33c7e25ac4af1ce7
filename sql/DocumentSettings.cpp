// Document settings of a database, read from its configuration ini file, and the alias names
// of document paths.
#include "sql/DocumentSettings.h"

#include <optional>

#include "core/model/ClassIds.h"
#include "core/text/StringSearch.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/text/StringBuild.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/IniFile.h"
#include "sql/VirtualProjectSettings.h"

namespace varnik {

namespace {

// The limit a document type has until MaxDBDocSize in its ini section supplies a valid number.
constexpr std::uint32_t kDefaultMaxDBSize = 2048;

// Creates a flag item with its default. The default is written only when InitProperty returns
// true; otherwise the present value stays.
void InitBoolean(TG_Varnik& object, std::int32_t ident, bool value) {
  if (object.InitProperty<TG_PropertyByte>(ident)) object.SetPVBoolean(ident, value);
}

// Compares whole entries, ignoring ASCII case and blanks around the list entry: " project "
// matches "Project", "Projects" does not. The searched value itself is not trimmed, and an empty
// list gives false.
bool ListHasValue(const TStringList& values, std::string_view value) {
  for (std::int32_t i = 0; i < values.Count(); ++i)
    if (SameTextAscii(Trim(values[i]), value)) return true;
  return false;
}

// A 32-bit unsigned number; anything else (also a negative or too large one) is no value.
std::optional<std::uint32_t> ParseSize(std::string_view text) {
  // The optional keeps "no number" apart from a real zero: "0" is returned as the value 0 and will
  // be stored as a limit, while "-1" returns nothing and leaves the old limit.
  std::uint32_t value = 0;
  if (!TryParseUInt32(Trim(text), value)) return std::nullopt;
  return value;
}

void RegisterDocumentSettingsAttributes() {
  // Items read through GetPVBoolean are listed as TG_PropertyBoolean although they are created as
  // TG_PropertyByte. ZipType is listed as a byte because it holds an enumeration value.
  RegisterVarnikAttributes(TGClass_DatabaseSettingsDocType::StaticVarnikClass(),
                           {{1, "DocExtension", "TG_PropertyString"},
                            {2, "ZipType", "TG_PropertyByte"},
                            {3, "PossibleDescriptors", "TG_PropertyString"},
                            {4, "AllowStoreDB", "TG_PropertyBoolean"},
                            {5, "AllowStoreLink", "TG_PropertyBoolean"},
                            {6, "AllowEdit", "TG_PropertyBoolean"},
                            {7, "MaxDBSize", "TG_PropertyWord32"}});
  // A collection class has no numbered items of its own here; the entry with number 0 names the
  // class of its elements.
  RegisterVarnikAttributes(TGClass_DatabaseSettingsDocTypes::StaticVarnikClass(),
                           {{0, "DatabaseSettingsDocType", "TGClass_DatabaseSettingsDocType"}});
  RegisterVarnikAttributes(
      TGClass_DatabaseSettingsDocuments::StaticVarnikClass(),
      {{1, "Enabled", "TG_PropertyBoolean"},
       {2, "VOMHideEmptyAutoFolders", "TG_PropertyBoolean"},
       {3, "FolderStructureReadOnly", "TG_PropertyBoolean"},
       {4, "AllowOnDatabase", "TG_PropertyBoolean"},
       {5, "AllowOnProject", "TG_PropertyBoolean"},
       {6, "AllowOnLocation", "TG_PropertyBoolean"},
       {7, "AllowOnMeasurementpoint", "TG_PropertyBoolean"},
       {8, "CompatibilityConfigs", "TG_PropertyString"},
       {9, "DatabaseSettingsDocTypes", "TGClass_DatabaseSettingsDocTypes"},
       {10, "RegisteredDocTypesOnly", "TG_PropertyBoolean"},
       {11, "AllowURL", "TG_PropertyBoolean"},
       {12, "AllowLinks", "TG_PropertyBoolean"},
       {13, "AllowNULL", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_VirtualProjectSetting::StaticVarnikClass(),
                           {{1, "OTDescriptor", "TG_PropertyString"},
                            {2, "ProjectField", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_VirtualProjectSettings::StaticVarnikClass(),
                           {{0, "VirtualProjectSetting", "TGClass_VirtualProjectSetting"}});
  RegisterVarnikAttributes(TGClass_VirtualProjectManagement::StaticVarnikClass(),
                           {{1, "UseVirtualProjects", "TG_PropertyBoolean"},
                            {2, "VirtualProjectSettings", "TGClass_VirtualProjectSettings"}});
  RegisterVarnikAttributes(TGClass_DatabaseSettingsList::StaticVarnikClass(),
                           {{0, "DatabaseSettings", "TGClass_DatabaseSettings"}});
}

}  // namespace

// Also offers the virtual project classes and the settings list, so one call covers every class
// whose attributes are registered below.
void ProvideDocumentSettingsClasses() {
  ProvideVarnikClass(kDatabaseSettingsDocumentsClassID, TGClass_DatabaseSettingsDocuments::StaticVarnikClass(),
                     {.ImageIndex = 157, .HelpClassID = 11370});
  ProvideVarnikClass(kDatabaseSettingsDocTypeClassID, TGClass_DatabaseSettingsDocType::StaticVarnikClass(),
                     {.ImageIndex = 203, .HelpClassID = 11375});
  ProvideVarnikClass(kDatabaseSettingsDocTypesClassID, TGClass_DatabaseSettingsDocTypes::StaticVarnikClass(),
                     {.ImageIndex = 37});
  ProvideVarnikClass(kDatabaseSettingsListClassID, TGClass_DatabaseSettingsList::StaticVarnikClass());
  ProvideVarnikClass(kVirtualProjectSettingClassID, TGClass_VirtualProjectSetting::StaticVarnikClass(),
                     {.ImageIndex = 170});
  ProvideVarnikClass(kVirtualProjectSettingsClassID, TGClass_VirtualProjectSettings::StaticVarnikClass(),
                     {.ImageIndex = 33});
  ProvideVarnikClass(kVirtualProjectManagementClassID, TGClass_VirtualProjectManagement::StaticVarnikClass(),
                     {.ImageIndex = 99});
  RegisterDocumentSettingsAttributes();
}

// ---- Document type ----

VARNIK_CLASS_DEFINE(TGClass_DatabaseSettingsDocType, TG_Varnik, "TGClass_DatabaseSettingsDocType")

void TGClass_DatabaseSettingsDocType::InitProperties() {
  InitProperty<TG_PropertyString>(DocExtensionIdent);
  // These defaults matter for ReadDocumentTypes: it sets only what the ini section states, so a
  // type with no section keeps the user's choice of compression, all three permissions and the
  // default size.
  if (InitProperty<TG_PropertyByte>(ZipTypeIdent)) SetZipType(zo_Userdefined);
  InitProperty<TG_PropertyString>(PossibleDescriptorsIdent);
  InitBoolean(*this, AllowStoreDBIdent, true);
  InitBoolean(*this, AllowStoreLinkIdent, true);
  InitBoolean(*this, AllowEditIdent, true);
  if (InitProperty<TG_PropertyWord32>(MaxDBSizeIdent)) SetMaxDBSize(kDefaultMaxDBSize);
}

TADCZipOption TGClass_DatabaseSettingsDocType::ZipType() const {
  // A stored byte outside the enumeration counts as the user's choice.
  const std::uint8_t value = GetPVByte(ZipTypeIdent);
  // The test relies on zo_uncompressedOnly being the last enumerator. One added after it would be
  // read back as zo_Userdefined until this bound is moved.
  return value <= zo_uncompressedOnly ? static_cast<TADCZipOption>(value) : zo_Userdefined;
}

void TGClass_DatabaseSettingsDocType::SetZipType(TADCZipOption value) {
  SetPVByte(ZipTypeIdent, static_cast<std::uint8_t>(value));
}

// ---- Document types ----

VARNIK_CLASS_DEFINE(TGClass_DatabaseSettingsDocTypes, TG_Varnik, "TGClass_DatabaseSettingsDocTypes")

void TGClass_DatabaseSettingsDocTypes::InitProperties() {
  // The element class is named here, in GetCollectionClassInfo and in AddDocType; the three must
  // agree, since DocType and AddDocType cast to it.
  LoadClassCollection(TGClass_DatabaseSettingsDocType::StaticVarnikClass());
}

void TGClass_DatabaseSettingsDocTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first, so that the two assignments below have the last word.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DatabaseSettingsDocType::StaticVarnikClass();
  options.MinItemCount = 0;
}

std::string TGClass_DatabaseSettingsDocTypes::GetUserClassName() const {
  return GetResourceText(kMsgDocumentTypes);
}

TGClass_DatabaseSettingsDocType* TGClass_DatabaseSettingsDocTypes::DocType(std::int32_t index) const {
  // Yields null for an element of another class, which is why GetDocTypeIntf tests each result.
  return dynamic_cast<TGClass_DatabaseSettingsDocType*>(At(index));
}

TGClass_DatabaseSettingsDocType* TGClass_DatabaseSettingsDocTypes::AddDocType() {
  // The unchecked cast holds because the new element is made from exactly this class. The
  // collection keeps the element; the caller only fills it in.
  return static_cast<TGClass_DatabaseSettingsDocType*>(
      AddClassToCollection(TGClass_DatabaseSettingsDocType::StaticVarnikClass()));
}

// ---- Document settings ----

VARNIK_CLASS_DEFINE(TGClass_DatabaseSettingsDocuments, TG_Varnik,
                    "TGClass_DatabaseSettingsDocuments")

void TGClass_DatabaseSettingsDocuments::InitProperties() {
  InitBoolean(*this, EnabledIdent, true);
  InitBoolean(*this, VOMHideEmptyAutoFoldersIdent, false);
  InitBoolean(*this, FolderStructureReadOnlyIdent, false);
  InitBoolean(*this, AllowOnDatabaseIdent, true);
  InitBoolean(*this, AllowOnProjectIdent, true);
  InitBoolean(*this, AllowOnLocationIdent, true);
  InitBoolean(*this, AllowOnMeasurementpointIdent, true);
  InitProperty<TG_PropertyString>(CompatibilityConfigsIdent);
  // ReadDocumentTypes adds to this collection without creating it, so InitProperties must have run
  // before a configuration file is read.
  InitVarnikClass<TGClass_DatabaseSettingsDocTypes>(DatabaseSettingsDocTypesIdent);
  InitBoolean(*this, RegisteredDocTypesOnlyIdent, false);
  InitBoolean(*this, AllowURLIdent, true);
  InitBoolean(*this, AllowLinksIdent, true);
  InitBoolean(*this, AllowNULLIdent, true);
}

std::string TGClass_DatabaseSettingsDocuments::GetUserClassName() const {
  return GetResourceText(kMsgDocumentFiles);
}

TGClass_DatabaseSettingsDocTypes* TGClass_DatabaseSettingsDocuments::DatabaseSettingsDocTypes() const {
  return dynamic_cast<TGClass_DatabaseSettingsDocTypes*>(GetObject(DatabaseSettingsDocTypesIdent));
}

// Builds a new set from the four flags on each call, so it reflects the latest ReadDocumentLinks.
// With only project and location allowed, it contains adcn_Project and adcn_Location; with all
// flags off it is empty.
TADCObjectNodes TGClass_DatabaseSettingsDocuments::ObjectNodes() const {
  TADCObjectNodes nodes;
  if (AllowOnDatabase()) nodes.Include(adcn_DataBase);
  if (AllowOnProject()) nodes.Include(adcn_Project);
  if (AllowOnLocation()) nodes.Include(adcn_Location);
  if (AllowOnMeasurementpoint()) nodes.Include(adcn_Measurementpoint);
  return nodes;
}

void TGClass_DatabaseSettingsDocuments::ReadFromConfigFile(const TCustomIniFile& iniFile) {
  TStringList lines;
  iniFile.ReadSectionValues("Documents", lines);
  // The current value is passed as the default, so a key missing from the section leaves the
  // setting unchanged.
  SetPVBoolean(VOMHideEmptyAutoFoldersIdent,
               GetListBoolNotFalse(lines, "VOMHideEmptyAutoFolders", VOMHideEmptyAutoFolders()));
  SetPVBoolean(FolderStructureReadOnlyIdent,
               GetListBool(lines, "FolderStructureReadOnly", FolderStructureReadOnly()));
  // A plain member, not one of the registered items, so it comes from the ini file and is not part
  // of the stored attributes. The same holds for DocumentRoots and the four trees.
  AllowEditAutoDocuments = GetListBool(lines, "AllowEditAutoDocuments", AllowEditAutoDocuments);
  // Unlike the flags above, the roots have no fallback to the current value: whatever the key
  // yields replaces the whole list.
  SetDocumentRootsText(lines.Values("DocumentRoots"));
  ReadDocumentLinks(iniFile);
  ReadDocumentTypes(iniFile);
  ReadDocumentTrees(iniFile);
}

void TGClass_DatabaseSettingsDocuments::SetDocumentRootsText(std::string_view ARoots) {
  TStringList roots;
  // Semicolons separate the roots, so "a;b" becomes the two entries "a" and "b". The old entries
  // are dropped by the assign below, not extended.
  SplitAtChar(ARoots, U';', roots, true, true);
  DocumentRoots.assign(roots.begin(), roots.end());
}

void TGClass_DatabaseSettingsDocuments::ReadDocumentLinks(const TCustomIniFile& iniFile) {
  TStringList values;
  iniFile.ReadSectionValues("DocumentLinks", values);
  // An absent or empty section means no restriction is stated, so the flags keep their values,
  // which are true from InitProperties.
  if (values.Count() == 0) return;
  ReduceListToValues(values);
  // Once the section has a line, it is the complete list: each flag is set from it, and a level
  // not named is switched off. A section yielding only Project and Location turns database and
  // measuring point off, and one with only unknown words turns off all four.
  SetAllowOnDatabase(ListHasValue(values, "Database"));
  SetAllowOnProject(ListHasValue(values, "Project"));
  SetAllowOnLocation(ListHasValue(values, "Location"));
  SetAllowOnMeasurementpoint(ListHasValue(values, "Measurementpoint"));
}

void TGClass_DatabaseSettingsDocuments::ReadDocumentTypes(const TCustomIniFile& iniFile) {
  TStringList values;
  iniFile.ReadSectionValues("DocumentTypes", values);
  // Without a section no type is added, and types already in the collection remain.
  if (values.Count() == 0) return;
  ReduceListToValues(values);
  TGClass_DatabaseSettingsDocTypes* docTypes = DatabaseSettingsDocTypes();
  for (std::int32_t i = 0; i < values.Count(); ++i) {
    const std::string extension = Trim(values[i]);
    if (extension.empty()) continue;
    // Types are appended in file order and duplicates are not merged. GetDocTypeIntf returns the
    // first match, so of two entries with the same extension the earlier one counts.
    TGClass_DatabaseSettingsDocType* docType = docTypes->AddDocType();
    docType->SetDocExtension(extension);

    // The details of a type stand in a section named after its extension: the entry "pdf" is
    // described in section "pdf". Only TRUE and FALSE, in either case, change the compression; any
    // other text or a missing key leaves zo_Userdefined.
    const std::string compression = iniFile.ReadString(extension, "Compression", "");
    if (SameTextAscii(compression, "TRUE"))
      docType->SetZipType(zo_compressedOnly);
    else if (SameTextAscii(compression, "FALSE"))
      docType->SetZipType(zo_uncompressedOnly);
    // Takes the setter as a member pointer so the three permissions share one rule. A missing or
    // empty key keeps the default true; any text other than TRUE sets false, so "1" or "yes"
    // forbids. That differs from Compression, where such a text changes nothing.
    const auto readFlag = [&](std::string_view key, void (TGClass_DatabaseSettingsDocType::*set)(bool)) {
      const std::string value = iniFile.ReadString(extension, key, "");
      if (!value.empty()) (docType->*set)(SameTextAscii(value, "TRUE"));
    };
    readFlag("StoreInDB", &TGClass_DatabaseSettingsDocType::SetAllowStoreDB);
    readFlag("LinkToFile", &TGClass_DatabaseSettingsDocType::SetAllowStoreLink);
    readFlag("EditDocument", &TGClass_DatabaseSettingsDocType::SetAllowEdit);
    // "4096" replaces the limit; an empty, negative or too large number leaves the default of
    // 2048.
    if (const auto size = ParseSize(iniFile.ReadString(extension, "MaxDBDocSize", "")))
      docType->SetMaxDBSize(*size);
  }
}

void TGClass_DatabaseSettingsDocuments::ReadDocumentTrees(const TCustomIniFile& iniFile) {
  // Each row holds a reference to the member pointer, not a copy, so the make_unique in the loop
  // fills the member itself, even though the rows are const.
  const struct {
    std::string_view Section;
    std::unique_ptr<TStringList>& Tree;
  } trees[] = {{"DataBase_DocumentTree", FDefTreeDataBase},
               {"Project_DocumentTree", FDefTreeProject},
               {"Location_DocumentTree", FDefTreeLocation},
               {"Measurementpoint_DocumentTree", FDefTreeMPoint}};
  for (const auto& tree : trees) {
    TStringList lines;
    iniFile.ReadSectionValues(tree.Section, lines);
    // An empty section leaves its tree as it was. If none was ever read the pointer stays null,
    // and GetDefTree passes that on as "no default tree".
    if (lines.Count() == 0) continue;
    // An existing list is refilled, not replaced, so a pointer handed out earlier by GetDefTree
    // stays valid and shows the new lines after another read.
    if (!tree.Tree) tree.Tree = std::make_unique<TStringList>();
    tree.Tree->Assign(lines);
  }
}

// The lists stay owned by this object; callers must not delete them. Null comes back for a link
// type without a tree and for one whose section was empty or missing. AdcTet_InvId selects the
// measuring point tree.
TStringList* TGClass_DatabaseSettingsDocuments::GetDefTree(TADC_TreeEntryType linkType) const {
  switch (linkType) {
    case AdcTet_Database: return FDefTreeDataBase.get();
    case AdcTet_Project: return FDefTreeProject.get();
    case AdcTet_Location: return FDefTreeLocation.get();
    case AdcTet_InvId: return FDefTreeMPoint.get();
    default: return nullptr;
  }
}

IVarnikDatabaseSettingsDocType* TGClass_DatabaseSettingsDocuments::GetDocTypeIntf(
    std::string_view docTypeDesc) const {
  const TGClass_DatabaseSettingsDocTypes* docTypes = DatabaseSettingsDocTypes();
  if (docTypes == nullptr) return nullptr;
  for (std::int32_t i = 0; i < docTypes->Count(); ++i) {
    TGClass_DatabaseSettingsDocType* docType = docTypes->DocType(i);
    // The extension must match exactly, including case: "PDF" does not find a type entered as
    // "pdf". The result points at the element in the collection, so changes made through it alter
    // the settings.
    if (docType != nullptr && docType->DocExtension() == docTypeDesc) return docType;
  }
  return nullptr;
}

// ---- Alias names ----

TADCAliasName* TADCAliasNames::GetAlias(std::string_view anAlias) const {
  // Returns the first entry whose alias matches, ignoring case by locale rules, or null. Empty
  // slots in the list are skipped.
  for (int i = 0; i < Count(); ++i)
    if (At(i) != nullptr && SameTextLocale(At(i)->Alias, anAlias)) return At(i);
  return nullptr;
}

std::string TADCAliasNames::GetPhysicalFileName(std::string_view aliasedName) const {
  std::string result(aliasedName);
  // Each replacement works on the result of the one before, so list order counts. With "%docs%"
  // standing for "%root%/docs" and then "%root%" for "/srv", "%docs%/a.txt" becomes
  // "%root%/docs/a.txt" and then "/srv/docs/a.txt". In the reverse order "%root%" would remain. An
  // alias is replaced wherever it occurs, not just at the start, and a name without aliases comes
  // back unchanged.
  for (int i = 0; i < Count(); ++i)
    if (At(i) != nullptr) result = ReplaceAllIgnoreCase(result, At(i)->Alias, At(i)->Param);
  return result;
}

}  // namespace varnik
