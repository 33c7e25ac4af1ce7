// The root, the system node and the system item nodes: their children and method lists.
#include "objects/tree/SystemNodes.h"

#include <algorithm>
#include <stdexcept>

#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/app/CoreStart.h"
#include "core/app/CustomerSwitches.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/FileFunctions.h"
#include "core/util/Messages.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "objects/tree/DatabaseListNode.h"
#include "query/ObjectQuery.h"
#include "query/SystemQueries.h"

namespace varnik {

namespace {

constexpr std::size_t kSignNameLimit = 8;

TGClass_VarnikConfigSystem* ConfigSystem() {
  TGClass_VarnikConfig* config = VarnikConfig();
  return config != nullptr ? config->ConfigSystem() : nullptr;
}

// The text inside the last pair of square brackets of a name-and-descriptor entry.
std::string BracketedDescriptor(std::string_view AEntry) {
  const std::size_t close = AEntry.rfind(']');
  if (close == std::string_view::npos) return {};
  const std::size_t open = AEntry.rfind('[', close);
  if (open == std::string_view::npos) return {};
  return std::string(AEntry.substr(open + 1, close - open - 1));
}

template <class T>
T* AddShown(TVOM_Elementar& AParent) {
  T* node = AParent.AddChildNode<T>();
  node->TreeViewUI_RefreshNodeName();
  return node;
}

void SortList(TStringList& AList) {
  std::vector<std::string> lines;
  for (int i = 0; i < AList.Count(); ++i) lines.push_back(AList[i]);
  std::sort(lines.begin(), lines.end(), [](const std::string& a, const std::string& b) { return CompareTextAscii(a, b) < 0; });
  AList.Clear();
  for (std::string& line : lines) AList.Add(std::move(line));
}

}  // namespace

VARNIK_CLASS_DEFINE(TVOMSY_Node, TVOM_Elementar, "TVOMSY_Node")

std::string TVOMSY_Node::GetUserClassName() const {
  return CaptionMessage() < 0 ? std::string() : GetResourceText(static_cast<std::uint16_t>(CaptionMessage()));
}

bool TVOMSY_Node::SystemEdit() {
  const TGClass_VarnikConfigSystem* system = ConfigSystem();
  return system != nullptr && system->SystemEdit;
}

// ---- Root ----

VARNIK_CLASS_DEFINE(TVOM_Varnik, TVOMSY_Node, "TVOM_Varnik")

void TVOM_Varnik::TreeViewUI_AddChildsOnExpand() {
  if (CoreSystemFilesLoaded()) AddShown<TVOMDB_Databases>(*this);
  AddShown<TVOMSY_System>(*this);
}

// ---- System ----

VARNIK_CLASS_DEFINE(TVOMSY_System, TVOMSY_Node, "TVOMSY_System")
void TVOMSY_System::InitRuntime() { TVOMSY_Node::InitRuntime(); }

void TVOMSY_System::TreeViewUI_AddChildsOnExpand() {
  AddShown<TVOMSY_DatabaseConfigs>(*this);
  AddShown<TVOMSY_ObjectTypes>(*this);
  AddShown<TVOMSY_DataTypes>(*this);
  AddShown<TVOMSY_Dictionaries>(*this);
  AddShown<TVOMSY_Signs>(*this);
  AddShown<TVOMSY_Symbols>(*this);
  AddShown<TVOMSY_SystemQueries>(*this);
  if (const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
      definitions != nullptr && definitions->HasLayerQueryObjectTypes())
    AddShown<TVOMSY_LayerQueries>(*this);
  AddShown<TVOMSY_Publications>(*this);
  AddShown<TVOMSY_XMLConfiguration>(*this);
  AddShown<TVOMSY_GrainConfiguration>(*this);
  AddShown<TVOMSY_PluginConfig>(*this);
  AddShown<TVOMSY_PaperSizes>(*this);
}

void TVOMSY_System::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  TGClass_VarnikConfig* config = VarnikConfig();
  const TGClass_VarnikConfigSystem* system = ConfigSystem();
  if (config == nullptr || system == nullptr) return;
  const bool edit = system->SystemEdit;
  if (system->SystemPasswordOK) AddIconMethod(CWT_SysPass, 41, 2507);
  AddIconMethod(CWT_SystemConfig, 117, 1545);
  if (!edit) AddIconMethod(CWT_SysPass, 41, 2501);
  if (edit) {
    AddIconMethod(CWT_OnlineUpdate, 126, 5643);
    const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
    if (definitions != nullptr && definitions->GroundDescription_HasObjectStructure())
      AddIconMethod(CWT_EditUGLConfig, 113, 5853);
  }
  const bool configureKorvel = edit && system->EditKorvelConfig;
  if (configureKorvel) AddIconMethod(CWT_KorvelConfig, 122, 4972);
  if (edit) {
    AddIconMethod(CWT_VarnikUsersConfig, 89, 4207);
    AddIconMethod(CWT_MethodRestrictionConfig, 169, 11080);
    AddIconMethod(CWT_SendSysData, 163, 10427);
    AddIconMethod(CWT_UnitSystemsConfig, 155, 8385);
  }
  if (!configureKorvel && FileExists(system->KorvelConfFile())) AddIconMethod(CWT_KorvelConfig, 122, 4981);
}

// ---- Database configurations ----

VARNIK_CLASS_DEFINE(TVOMSY_DatabaseConfigs, TVOMSY_Node, "TVOMSY_DatabaseConfigs")
void TVOMSY_DatabaseConfigs::InitRuntime() { TVOMSY_Node::InitRuntime(); }

void TVOMSY_DatabaseConfigs::TreeViewUI_AddChildsOnExpand() {
  TGClass_VarnikConfig* config = VarnikConfig();
  TGClass_Databases* databases = ConfiguredDatabases();
  if (config == nullptr || databases == nullptr) return;
  const auto names = config->SystemDataBases();
  for (int i = 0; names && i < names->Count(); ++i)
    if (TGClass_Database* database = databases->FindDataBase((*names)[i])) {
      auto* node = AddChildNode<TVOMSY_DatabaseConfig>();
      node->FDatabaseRef = database;
      node->TreeViewUI_RefreshNodeName();
    }
}

void TVOMSY_DatabaseConfigs::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddIconMethod(CWT_AddSystemDatabaseConfig, 166, 7672);
  AddIconMethod(CWT_ImortSystemDatabaseConfigs, 165, 2303);
}

VARNIK_CLASS_DEFINE(TVOMSY_DatabaseConfig, TVOMSY_Node, "TVOMSY_DatabaseConfig")
void TVOMSY_DatabaseConfig::InitRuntime() {
  TVOMSY_Node::InitRuntime();
  FDatabaseRef = nullptr;
  DefaultMethod = CWT_SystemDatabaseConfig;
}
std::string TVOMSY_DatabaseConfig::GetUserClassName() const {
  return FDatabaseRef != nullptr ? FDatabaseRef->DatabaseName() : std::string();
}
void TVOMSY_DatabaseConfig::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddIconMethod(CWT_SystemDatabaseConfig, 167, 7679);
  AddIconMethod(CWT_DeleteConfigFile, 168, 7677);
}

// ---- Object types ----

VARNIK_CLASS_DEFINE(TVOMSY_ObjectTypes, TVOMSY_Node, "TVOMSY_ObjectTypes")
void TVOMSY_ObjectTypes::InitRuntime() { TVOMSY_Node::InitRuntime(); }

void TVOMSY_ObjectTypes::TreeViewUI_AddChildsOnExpand() {
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  if (definitions == nullptr) return;
  TStringList names;
  definitions->GetObjectTypeNames(names, "");
  SortList(names);
  for (int i = 0; i < names.Count(); ++i) {
    auto* node = AddChildNode<TVOMSY_ObjectType>();
    node->ObjectTypeDesc = BracketedDescriptor(names[i]);
    node->TreeViewUI_RefreshNodeName();
  }
}

void TVOMSY_ObjectTypes::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  if (!SystemEdit()) return;
  AddIconMethod(CWT_ManagLT, 38, 2488);
  AddIconMethod(CWT_ExportLT, 116, 2438);
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  if (definitions != nullptr && (definitions->HasObjectType("ABDBSEP3") || definitions->HasObjectType("GSANHA")))
    AddIconMethod(CWT_Sep3ConvertConfig, 119, 6077);
  AddIconMethod(CWT_DeleteLTs, 40, 8752);
}

VARNIK_CLASS_DEFINE(TVOMSY_ObjectType, TVOMSY_Node, "TVOMSY_ObjectType")
void TVOMSY_ObjectType::InitRuntime() {
  TVOMSY_Node::InitRuntime();
  ObjectTypeDesc.clear();
  DefaultMethod = CWT_LTProp;
}
std::string TVOMSY_ObjectType::GetUserClassName() const {
  const TGClass_ObjectTypeDefinitions* definitions = SystemObjectTypeDefinitions();
  if (definitions == nullptr || !definitions->HasObjectType(ObjectTypeDesc)) return ObjectTypeDesc;
  const std::string name = definitions->ObjectTypeDisplayNameUILocalized(ObjectTypeDesc);
  return name.empty() ? ObjectTypeDesc : name;
}
void TVOMSY_ObjectType::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  const bool edit = SystemEdit();
  if (edit) AddIconMethod(CWT_ManagLT, 38, 2492);
  AddIconMethod(CWT_LTProp, 39, 2494);
  AddIconMethod(CWT_ExportLT, 116, 2438);
  if (edit) AddIconMethod(CWT_DeleteLT, 40, 1983);
  if (CustomerSwitch(kFurtherCustomerToolsSwitch)) AddIconMethod(CWT_ObjConvertConfig, 127, 6112);
}

// ---- Data types ----

VARNIK_CLASS_DEFINE(TVOMSY_DataTypes, TVOMSY_Node, "TVOMSY_DataTypes")
void TVOMSY_DataTypes::InitRuntime() { TVOMSY_Node::InitRuntime(); }
// The measurement description lists its data types once the object levels connect it.
void TVOMSY_DataTypes::TreeViewUI_AddChildsOnExpand() {}
void TVOMSY_DataTypes::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  if (!SystemEdit()) return;
  AddIconMethod(CWT_MesvalExtension, 78, 7887);
  AddIconMethod(CWT_MeasurementDataType, 35, 7814);
  AddIconMethod(CWT_ImportDT, 134, 8332);
  AddIconMethod(CWT_ExportDT, 133, 8330);
  AddIconMethod(CWT_DeleteDTs, 111, 8755);
}

VARNIK_CLASS_DEFINE(TVOMSY_DataType, TVOMSY_Node, "TVOMSY_DataType")
void TVOMSY_DataType::InitRuntime() {
  TVOMSY_Node::InitRuntime();
  DataTypeDesc.clear();
  DefaultMethod = CWT_MeasurementDataType;
}
std::string TVOMSY_DataType::GetUserClassName() const { return DataTypeDesc; }
void TVOMSY_DataType::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddIconMethod(CWT_MeasurementDataType, 35, 6438);
  AddIconMethod(CWT_ExportDT, 133, 8330);
  if (SystemEdit()) AddIconMethod(CWT_MesDatTypDelete, 111, 7815);
}

// ---- Dictionaries ----

VARNIK_CLASS_DEFINE(TVOMSY_Dictionaries, TVOMSY_Node, "TVOMSY_Dictionaries")
void TVOMSY_Dictionaries::InitRuntime() { TVOMSY_Node::InitRuntime(); }

void TVOMSY_Dictionaries::TreeViewUI_AddChildsOnExpand() {
  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (registration == nullptr) return;
  TStringList names;
  std::vector<TG_Varnik*> objects;
  registration->GetDictionaryNameDescList(names, objects);
  SortList(names);
  for (int i = 0; i < names.Count(); ++i) {
    const std::string descriptor = BracketedDescriptor(names[i]);
    const TGClass_DictionaryRegistrationItem* item = registration->GetRegistrationItemByDescriptor(descriptor);
    // The registration listed the descriptor itself: a missing item is an internal error.
    if (item == nullptr) throw std::logic_error("dictionary registration item missing: " + descriptor);
    auto* node = AddChildNode<TVOMSY_Dictionary>();
    node->DictionaryDesc = descriptor;
    node->DictionaryName = item->GetUserClassName();
    node->ExternalProperties = ((item->Options() >> 6) & 1U) != 0;
    const TGClass_VarnikConfig* config = VarnikConfig();
    node->Editable = config != nullptr && config->CanEditDictionary(item->Descriptor());
    node->TreeViewUI_RefreshNodeName();
  }
}

void TVOMSY_Dictionaries::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  const bool edit = SystemEdit();
  AddIconMethod(CWT_ExportAllDictionaries, 30, 1883);
  if (edit) AddIconMethod(CWT_DRIL_Edit, 28, 10547);
  if (edit && (CustomerSwitch(kExternalDataImportSwitch1) || CustomerSwitch(kExternalDataImportSwitch2)))
    AddIconMethod(CWT_ROVUDict, 71, 2627);
  if (CustomerSwitch(kExternalDataImportSwitch1)) {
    AddIconMethod(CWT_ROVUMitarb, 89, 7577);
    AddIconMethod(CWT_ROVUAdressen, 90, 7576);
  }
  if (CustomerSwitch(kMapSeriesFormulasSwitch) && edit) AddIconMethod(CWT_SEP3Dict, 71, 7727);
}

VARNIK_CLASS_DEFINE(TVOMSY_Dictionary, TVOMSY_Node, "TVOMSY_Dictionary")
void TVOMSY_Dictionary::InitRuntime() {
  TVOMSY_Node::InitRuntime();
  DefaultMethod = CWT_EditDic;
}
std::string TVOMSY_Dictionary::GetUserClassName() const { return DictionaryName; }
void TVOMSY_Dictionary::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  if (DictionaryDesc.empty()) return;
  const TMethodIdent editMethod = ExternalProperties ? CWT_ExtDicProp : CWT_EditDic;
  DefaultMethod = editMethod;
  AddIconMethod(editMethod, Editable ? 27 : 29, EditOrView(Editable));
  if (SystemEdit()) AddIconMethod(CWT_DRIL_EditSingle, 28, 10547);
  if (!ExternalProperties) AddIconMethod(CWT_ExportDic, 30, 2438);
  // Whether the measurement description uses the dictionary is asked by the object levels.
  if (SystemEdit()) AddIconMethod(CWT_DeleteDictionary, 124, 4175);
}

// ---- Fill patterns and symbols ----

namespace {

template <class T>
void AddLibraryFiles(TVOM_Elementar& AParent, std::string_view AMask, bool ALimitName) {
  const TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr) return;
  TStringList files;
  FindFilesInFolders(config->ConfigSystem()->SourceFolder(), AMask, files, false);
  for (int i = 0; i < files.Count(); ++i) {
    const std::string name = ExtractFileNameNoExt(files[i]);
    const std::size_t length = Utf8ToU32(name).size();
    if (length == 0 || (ALimitName && length > kSignNameLimit)) continue;
    T* node = AParent.AddChildNode<T>();
    node->PhysFileName = files[i];
    if constexpr (requires { node->SgnDesc; }) node->SgnDesc = name;
    else node->SymDesc = name;
    node->TreeViewUI_RefreshNodeName();
  }
}

}  // namespace

VARNIK_CLASS_DEFINE(TVOMSY_Signs, TVOMSY_Node, "TVOMSY_Signs")
void TVOMSY_Signs::InitRuntime() { TVOMSY_Node::InitRuntime(); }
void TVOMSY_Signs::TreeViewUI_AddChildsOnExpand() { AddLibraryFiles<TVOMSY_Sign>(*this, "*.SGA", true); }
void TVOMSY_Signs::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddPopupMethod(CWT_Refresh, 2378);
}

VARNIK_CLASS_DEFINE(TVOMSY_Sign, TVOMSY_Node, "TVOMSY_Sign")
void TVOMSY_Sign::InitRuntime() {
  TVOMSY_Node::InitRuntime();
  DefaultMethod = CWT_EditSgn;
}
std::string TVOMSY_Sign::GetUserClassName() const { return SgnDesc; }
void TVOMSY_Sign::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddIconMethod(CWT_EditSgn, 58, EditOrView(SystemEdit()));
  if (SystemEdit()) AddIconMethod(CWT_ImportSig, 87, 2303);
}

VARNIK_CLASS_DEFINE(TVOMSY_Symbols, TVOMSY_Node, "TVOMSY_Symbols")
void TVOMSY_Symbols::InitRuntime() { TVOMSY_Node::InitRuntime(); }
void TVOMSY_Symbols::TreeViewUI_AddChildsOnExpand() { AddLibraryFiles<TVOMSY_Symbol>(*this, "*.SYA", false); }
void TVOMSY_Symbols::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddPopupMethod(CWT_Refresh, 2378);
}

VARNIK_CLASS_DEFINE(TVOMSY_Symbol, TVOMSY_Node, "TVOMSY_Symbol")
void TVOMSY_Symbol::InitRuntime() {
  TVOMSY_Node::InitRuntime();
  DefaultMethod = CWT_EditSgn;
}
std::string TVOMSY_Symbol::GetUserClassName() const { return SymDesc; }
void TVOMSY_Symbol::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddIconMethod(CWT_EditSgn, 58, EditOrView(SystemEdit()));
  if (SystemEdit()) AddIconMethod(CWT_ExportCGMSymbols, 125, 4182);
}

// ---- System queries and folders ----

VARNIK_CLASS_DEFINE(TVOMSY_Folder, TVOMSY_Node, "TVOMSY_Folder")

std::string TVOMSY_Folder::GetFolderName() const { return IncludeTrailingPathDelimiter(FolderName); }

std::string TVOMSY_Folder::GetUserClassName() const {
  std::string path = FolderName;
  while (!path.empty() && (path.back() == '\\' || path.back() == '/')) path.pop_back();
  const std::size_t last = path.find_last_of("\\/");
  return last == std::string::npos ? path : path.substr(last + 1);
}

void TVOM_Elementar::AddFolders() {
  const std::string folder = GetFolderName();
  if (folder.empty()) return;
  TStringList subFolders;
  ListSubFolders(folder, subFolders, false, true);
  for (int i = 0; i < subFolders.Count(); ++i) {
    auto* node = AddChildNode<TVOMSY_Folder>();
    node->FolderName = IncludeTrailingPathDelimiter(subFolders[i]);
    node->TreeViewUI_RefreshNodeName();
    node->AddFolders();
  }
}

TVOM_Elementar* TVOM_Elementar::FindFolder(std::string_view FolderName) {
  if (!GetFolderName().empty() && SameTextLocale(GetFolderName(), FolderName)) return this;
  for (TVOM_Elementar* child : ChildNodes())
    if (auto* folder = dynamic_cast<TVOMSY_Folder*>(child))
      if (TVOM_Elementar* found = folder->FindFolder(FolderName)) return found;
  return nullptr;
}

VARNIK_CLASS_DEFINE(TVOMSY_SystemQueries, TVOMSY_Node, "TVOMSY_SystemQueries")
std::string TVOMSY_SystemQueries::GetFolderName() const {
  const TGClass_VarnikConfigSystem* system = ConfigSystem();
  return system != nullptr ? IncludeTrailingPathDelimiter(system->QueryDefFolder()) : std::string();
}

void TVOMSY_SystemQueries::TreeViewUI_AddChildsOnExpand() {
  AddFolders();
  auto queries = TG_Varnik::CreateRoot<TGClass_GQSystemQueries>();
  queries->LoadSysQueries(GetFolderName());
  for (std::int32_t i = 0; i < queries->Count(); ++i) {
    const TGClass_GQSystemQuery* query = queries->SystemQuery(i);
    if (query == nullptr || query->GetGQQuery() == nullptr) continue;
    const TGQ_QueryType type = query->GetGQQuery()->QueryType();
    if (type != gqgqt_SysExecute && type != gqgqt_SysTemplate) continue;
    TVOM_Elementar* folder = FindFolder(ExtractFilePath(query->FileName()));
    if (folder == nullptr) continue;
    auto* node = folder->AddChildNode<TVOMSY_SystemQuery>();
    node->FileName = query->FileName();
    node->TreeViewUI_RefreshNodeName();
  }
}

void TVOMSY_SystemQueries::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddPopupMethod(CWT_Refresh, 2378);
  if (!SystemEdit()) return;
  AddIconMethod(CWT_NewSystemQuery, 12, 2341);
  AddIconMethod(CWT_CompareSystemQueries, 144, 5512);
}

VARNIK_CLASS_DEFINE(TVOMSY_SystemQuery, TVOMSY_Node, "TVOMSY_SystemQuery")
void TVOMSY_SystemQuery::InitRuntime() {
  TVOMSY_Node::InitRuntime();
  DefaultMethod = CWT_EditSystemQuery;
}
std::string TVOMSY_SystemQuery::GetUserClassName() const { return ExtractFileNameNoExt(FileName); }
void TVOMSY_SystemQuery::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddIconMethod(CWT_EditSystemQuery, 8, SystemEdit() ? 2317 : 1788);
}

// ---- Layer queries and publications: their lists come with their subsystems ----

namespace {

// Neutral until the layer queries register: no files, no folder.
class TNoLayerQueryList : public ISystemLayerQueryList {
 public:
  TStringList FileNames() const override { return {}; }
  void NewSearch() const override {}
  std::string SystemFolder() const override { return {}; }
};

// Neutral until the publications register: no publications.
class TNoPublicationList : public ISystemPublicationList {
 public:
  std::vector<TSystemPublication> Publications() const override { return {}; }
  void ReadFromConfig() const override {}
};

VARNIK_INTERFACE_SLOT(LayerQueryListSlot, "RegisterSystemLayerQueryList", "layer queries (system branch)",
                      ISystemLayerQueryList, TNoLayerQueryList);
VARNIK_INTERFACE_SLOT(PublicationListSlot, "RegisterSystemPublicationList", "publications (system branch)",
                      ISystemPublicationList, TNoPublicationList);

}  // namespace

std::unique_ptr<ISystemLayerQueryList> RegisterSystemLayerQueryList(std::unique_ptr<ISystemLayerQueryList> impl) {
  return LayerQueryListSlot().Replace(std::move(impl));
}

std::unique_ptr<ISystemPublicationList> RegisterSystemPublicationList(std::unique_ptr<ISystemPublicationList> impl) {
  return PublicationListSlot().Replace(std::move(impl));
}

VARNIK_CLASS_DEFINE(TVOMSY_LayerQueries, TVOMSY_Node, "TVOMSY_LayerQueries")
void TVOMSY_LayerQueries::InitRuntime() { TVOMSY_Node::InitRuntime(); }
void TVOMSY_LayerQueries::TreeViewUI_AddChildsOnExpand() {
  const TStringList files = LayerQueryListSlot().Get().FileNames();
  for (std::int32_t i = 0; i < files.Count(); ++i) AddChildNode<TVOMSY_LayerQuery>()->PhysFileName = files[i];
}
void TVOMSY_LayerQueries::BeforeRefresh() { LayerQueryListSlot().Get().NewSearch(); }
void TVOMSY_LayerQueries::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddPopupMethod(CWT_Refresh, 2378);
  AddIconMethod(CWT_VLQPath, 84, 2494);
  AddIconMethod(CWT_VLQNew, 85, 4423);
}

VARNIK_CLASS_DEFINE(TVOMSY_LayerQuery, TVOMSY_Node, "TVOMSY_LayerQuery")
void TVOMSY_LayerQuery::InitRuntime() {
  TVOMSY_Node::InitRuntime();
  DefaultMethod = CWT_VLQEdit;
}
std::string TVOMSY_LayerQuery::GetUserClassName() const { return ExtractFileNameNoExt(PhysFileName); }
bool TVOMSY_LayerQuery::AllowEdit() const {
  return SystemEdit() || !SameTextLocale(ExtractFilePath(PhysFileName), LayerQueryListSlot().Get().SystemFolder());
}
void TVOMSY_LayerQuery::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  const bool allowEdit = AllowEdit();
  AddIconMethod(CWT_VLQEdit, 84, EditOrView(allowEdit));
  if (allowEdit) AddIconMethod(CWT_VLQDelete, 86, 4426);
}

VARNIK_CLASS_DEFINE(TVOMSY_Publications, TVOMSY_Node, "TVOMSY_Publications")
void TVOMSY_Publications::InitRuntime() { TVOMSY_Node::InitRuntime(); }
void TVOMSY_Publications::TreeViewUI_AddChildsOnExpand() {
  for (const TSystemPublication& publication : PublicationListSlot().Get().Publications()) {
    auto* node = AddChildNode<TVOMSY_Publication>();
    node->PPublication = publication.Publication;
    node->FileName = publication.FileName;
  }
}
void TVOMSY_Publications::BeforeRefresh() { PublicationListSlot().Get().ReadFromConfig(); }
void TVOMSY_Publications::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddPopupMethod(CWT_Refresh, 2378);
  if (SystemEdit()) AddIconMethod(CWT_NewPublication, 147, 2148);
}

VARNIK_CLASS_DEFINE(TVOMSY_Publication, TVOMSY_Node, "TVOMSY_Publication")
void TVOMSY_Publication::InitRuntime() {
  TVOMSY_Node::InitRuntime();
  DefaultMethod = CWT_EditPublication;
}
std::string TVOMSY_Publication::GetUserClassName() const { return ExtractFileNameNoExt(FileName); }
void TVOMSY_Publication::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddIconMethod(CWT_EditPublication, 148, SystemEdit() ? 2160 : 2191);
  if (SystemEdit()) AddIconMethod(CWT_DeletePublication, 149, 2213);
}

// ---- Single configuration items ----

VARNIK_CLASS_DEFINE(TVOMSY_XMLConfiguration, TVOMSY_Node, "TVOMSY_XMLConfiguration")
void TVOMSY_XMLConfiguration::InitRuntime() {
  TVOMSY_Node::InitRuntime();
  DefaultMethod = CWT_XMLConfig;
}
void TVOMSY_XMLConfiguration::TreeViewUI_AddChildsOnExpand() {}
void TVOMSY_XMLConfiguration::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddIconMethod(CWT_XMLConfig, 82, 3981);
}

VARNIK_CLASS_DEFINE(TVOMSY_GrainConfiguration, TVOMSY_Node, "TVOMSY_GrainConfiguration")
void TVOMSY_GrainConfiguration::InitRuntime() {
  TVOMSY_Node::InitRuntime();
  DefaultMethod = CWT_GrainConfiguration;
}
void TVOMSY_GrainConfiguration::TreeViewUI_AddChildsOnExpand() {}
void TVOMSY_GrainConfiguration::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddIconMethod(CWT_GrainConfiguration, 47, 5775);
  if (SystemEdit()) AddIconMethod(CWT_GrainConfigurationImport, 115, 2303);
}

VARNIK_CLASS_DEFINE(TVOMSY_PaperSizes, TVOMSY_Node, "TVOMSY_PaperSizes")
void TVOMSY_PaperSizes::InitRuntime() {
  TVOMSY_Node::InitRuntime();
  DefaultMethod = CWT_PaperSizes;
}
void TVOMSY_PaperSizes::TreeViewUI_AddChildsOnExpand() {}
void TVOMSY_PaperSizes::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddIconMethod(CWT_PaperSizes, 141, 2427);
}

VARNIK_CLASS_DEFINE(TVOMSY_PluginConfig, TVOMSY_Node, "TVOMSY_PluginConfig")
void TVOMSY_PluginConfig::InitRuntime() {
  TVOMSY_Node::InitRuntime();
  DefaultMethod = CWT_PluginConfig;
}
void TVOMSY_PluginConfig::TreeViewUI_AddChildsOnExpand() {}
void TVOMSY_PluginConfig::GetMethodList() {
  TVOMSY_Node::GetMethodList();
  AddIconMethod(CWT_PluginConfig, 75, 5859);
}

void ProvideSystemNodeClasses() {
  ProvideVarnikClass(kTVOM_VarnikClassID, TVOM_Varnik::StaticVarnikClass());
  ProvideVarnikClass(kTVOMSY_SystemClassID, TVOMSY_System::StaticVarnikClass());
  ProvideVarnikClass(kTVOMSY_ObjectTypesClassID, TVOMSY_ObjectTypes::StaticVarnikClass());
  ProvideVarnikClass(kTVOMSY_ObjectTypeClassID, TVOMSY_ObjectType::StaticVarnikClass());
  ProvideVarnikClass(kTVOMSY_DictionariesClassID, TVOMSY_Dictionaries::StaticVarnikClass());
  ProvideVarnikClass(kTVOMSY_DictionaryClassID, TVOMSY_Dictionary::StaticVarnikClass());
  ProvideVarnikClass(kTVOMSY_DataTypesClassID, TVOMSY_DataTypes::StaticVarnikClass());
  ProvideVarnikClass(kTVOMSY_DataTypeClassID, TVOMSY_DataType::StaticVarnikClass());
  ProvideVarnikClass(kTVOMSY_FolderClassID, TVOMSY_Folder::StaticVarnikClass());
}

}  // namespace varnik
