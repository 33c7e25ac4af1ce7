// User rights and method restrictions: the persistent classes, the restrictable-method tables,
// the restrictions file and the process-wide instance.
#include "core/app/MethodRestrictions.h"

#include <array>
#include <stdexcept>

#include "core/app/MethodList.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/text/StringSearch.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/app/UsersAndGroups.h"
#include "core/app/VarnikConfig.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/util/StreamIdentifiers.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/util/PathResolver.h"

namespace varnik {

namespace {

// FindStreamIdentifier must know this text, because the class definition of
// TGClass_MethodRestrictionConfig dereferences the result of the lookup.
constexpr std::string_view kRestrictionStreamID = "Varnik Method Restriction Config";
constexpr std::int32_t kHiddenProjectOption = 32;

std::int32_t CountOf(const TG_Varnik& collection, const TVarnikClass& cls) {
  return collection.CountChildClasses(cls);
}

// Empty without an application configuration.
std::string ConfiguredRestrictionsFile() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr || config->ConfigSystem() == nullptr) return {};
  return ResolveStoredPath(config->ConfigSystem()->MethodRestrictionConfig());
}

// The options number of a project-options right: a decimal integer, else the value of its
// leading digits, else 0.
std::int32_t ProjectOptionsValue(std::string_view text) {
  std::int32_t value = 0;
  if (TryParseInt32(text, value)) return value;
  std::string rest;
  // Reached when the text as a whole is no integer: "33x" fails the strict parse, yields 33 here,
  // and the "x" in rest is dropped.
  SplitLeadingNumber(text, value, rest);
  return value;
}

// Holds the only owning pointer to the process-wide configuration. It is returned by reference so
// that the create and free functions below can replace or empty it; until the first creation it is
// null.
std::unique_ptr<TGClass_MethodRestrictionConfig>& ProcessRestrictionConfig() {
  static std::unique_ptr<TGClass_MethodRestrictionConfig> config;
  return config;
}

}  // namespace

// ---- TGClass_UserRight ----

VARNIK_CLASS_DEFINE(TGClass_UserRight, TG_Varnik, "TGClass_UserRight")

void TGClass_UserRight::InitProperties() {
  // The numbers and property types must agree with the table for this class in
  // RegisterRightsAttributes, where 1 is Id, 2 is User, and so on up to 7 for Sel.
  InitProperty<TG_PropertyInt32>(1);
  InitProperty<TG_PropertyString>(2);
  InitProperty<TG_PropertyInt32>(3);
  InitProperty<TG_PropertyInt32>(4);
  InitProperty<TG_PropertyString>(5);
  InitProperty<TG_PropertyString>(6);
  InitProperty<TG_PropertyString>(7);
}

// ---- TGClass_UserRights ----

VARNIK_CLASS_DEFINE(TGClass_UserRights, TG_Varnik, "TGClass_UserRights")

void TGClass_UserRights::InitProperties() {
  LoadClassCollection(TGClass_UserRight::StaticVarnikClass());
}

// These settings make HiddenProjects a set that ignores case: adding "P1" and then "p1" leaves one
// entry. CheckProjectHidden relies on this when the same project is checked repeatedly.
void TGClass_UserRights::InitRuntime() {
  HiddenProjects = TStringList();
  HiddenProjects.SetCaseSensitive(false);
  HiddenProjects.SetDuplicates(dupIgnore);
  HiddenProjects.SetSorted(true);
  DatabaseHasUserConfigEntries = false;
}

void TGClass_UserRights::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_UserRight::StaticVarnikClass();
}

// Keeps the rows for all users and those of ADatabaseUser and drops the rest. The all-users rows
// are added in a first pass, whatever their place in ARows, so lookups that stop at the first
// match, such as GetValByTyp and CheckProjectOptions, prefer them to a user's own row of the same
// type.
void TGClass_UserRights::LoadRights(std::span<const TUserRightRow> ARows,
                                    std::string_view ADatabaseUser) {
  // Everything from an earlier load goes first, including the hidden projects, so a second call
  // replaces the rights instead of adding to them.
  FreeAll();
  HiddenProjects.Clear();
  DatabaseHasUserConfigEntries = false;
  auto add = [this](const TUserRightRow& row) {
    // The cast relies on AddClassToCollection creating an object of the class passed to it. The
    // object belongs to the collection; the pointer is used only to fill it.
    auto* right = static_cast<TGClass_UserRight*>(
        AddClassToCollection(TGClass_UserRight::StaticVarnikClass()));
    right->SetId(row.Id);
    right->SetUser(row.User);
    right->SetTyp(row.Typ);
    right->SetOpt(row.Opt);
    right->SetVal(row.Val);
    right->SetDes(row.Des);
    right->SetSel(row.Sel);
  };
  for (const TUserRightRow& row : ARows) {
    if (SameTextAscii(row.User, kRightAllUsers)) add(row);
  }
  // Without a user name only the all-users rows apply and DatabaseHasUserConfigEntries stays
  // false. Going on would let rows with an empty User count as the user's own.
  if (ADatabaseUser.empty()) return;
  for (const TUserRightRow& row : ARows) {
    // The second test matters when the database user has the same name as the all-users marker:
    // those rows were added in the first pass and would otherwise appear twice and set the flag.
    if (!SameTextAscii(row.User, ADatabaseUser) || SameTextAscii(row.User, kRightAllUsers)) continue;
    add(row);
    DatabaseHasUserConfigEntries = true;
  }
}

std::int32_t TGClass_UserRights::RightCount() const {
  return CountOf(*this, TGClass_UserRight::StaticVarnikClass());
}

TGClass_UserRight* TGClass_UserRights::Right(std::int32_t index) const {
  return MemberAs<TGClass_UserRight>(*this, index);
}

bool TGClass_UserRights::HasRightVal(std::int32_t ARightVal) const {
  // Compares texts, not numbers: for 7 only a value of exactly "7" matches, not "07".
  // HasMethodRight, in contrast, converts the value to a number.
  const std::string wanted = std::to_string(ARightVal);
  for (TG_Object* item : *this) {
    const auto* right = dynamic_cast<const TGClass_UserRight*>(item);
    if (right != nullptr && right->Val() == wanted) return true;
  }
  return false;
}

// An empty result is ambiguous: either no right has this type, or the first one that has it
// carries an empty value.
std::string TGClass_UserRights::GetValByTyp(std::int32_t ARightTyp) const {
  for (TG_Object* item : *this) {
    const auto* right = dynamic_cast<const TGClass_UserRight*>(item);
    if (right != nullptr && right->Typ() == ARightTyp) return right->Val();
  }
  return {};
}

// A project-options right has the form project=options and replaces the loaded options rather than
// being combined with them. With the value "P1=33", project "P1" gets 33 whatever ALoadedOptions
// holds; "P1=" gives 0. The project ID is compared with case, and the first matching right
// decides.
std::int32_t TGClass_UserRights::CheckProjectOptions(std::string_view AProjectID,
                                                     std::int32_t ALoadedOptions) const {
  for (TG_Object* item : *this) {
    const auto* right = dynamic_cast<const TGClass_UserRight*>(item);
    if (right == nullptr || right->Typ() != kRightProjectOptions) continue;
    // The two views below point into this string, so it has to stay a local variable that outlives
    // them.
    const std::string value = right->Val();
    const std::size_t equals = value.find('=');
    // Without "=" the project part is empty, and so is the options part.
    const std::string_view project =
        equals == std::string::npos ? std::string_view() : std::string_view(value).substr(0, equals);
    if (project != AProjectID) continue;
    const std::string_view options =
        equals == std::string::npos ? std::string_view() : std::string_view(value).substr(equals + 1);
    return ProjectOptionsValue(options);
  }
  // No right names this project, so the options it was loaded with stay in force.
  return ALoadedOptions;
}

// More than a test: a project found hidden is also recorded in HiddenProjects, which is what
// IsHiddenProject searches. Nothing is removed here, so a project once recorded stays hidden until
// the list is cleared, even if it is checked again with other options.
bool TGClass_UserRights::CheckProjectHidden(std::string_view AProjectID,
                                            std::int32_t AProjectOptions) {
  // Tests a single bit, so other options do not disturb it: 33 & 32 is 32 and the project is
  // hidden, while 31 & 32 is 0 and it is not.
  if ((AProjectOptions & kHiddenProjectOption) == 0) return false;
  HiddenProjects.Add(std::string(AProjectID));
  return true;
}

// Does not look at any options itself, so a project has to pass through CheckProjectHidden after
// LoadRights before it can be reported here. Upper and lower case are treated alike, as set in
// InitRuntime.
bool TGClass_UserRights::IsHiddenProject(std::string_view AProjectID) const {
  return HiddenProjects.IndexOf(AProjectID) >= 0;
}

bool TGClass_UserRights::HasMethodRight(std::int32_t ARightTyp, std::int32_t MethodVUID) const {
  // -1 is the default MethodVUID of a TV3_MethodDescription, so it stands for a method without a
  // number. Without this test, a right with the value "-1" would match all such methods at once.
  if (MethodVUID == -1) return false;
  for (TG_Object* item : *this) {
    const auto* right = dynamic_cast<const TGClass_UserRight*>(item);
    if (right != nullptr && right->Typ() == ARightTyp && TextToIntOrZero(right->Val()) == MethodVUID)
      return true;
  }
  return false;
}

bool TGClass_UserRights::IsHiddenMethod(std::int32_t MethodVUID) const {
  return HasMethodRight(kRightHiddenMethod, MethodVUID);
}

bool TGClass_UserRights::IsUserMethod(std::int32_t MethodVUID) const {
  return HasMethodRight(kRightUserMethod, MethodVUID);
}

// ---- Restrictable methods ----

namespace {

// Each row pairs a method with the message ID of its caption. AddMissingRestrictions appends in
// this order. Captions need not be unique: CWT_SendData and CWT_Publication both use 2277. When
// adding a row, raise the array size too, since surplus rows do not compile; a size that is too
// large leaves zeroed rows at the end.
constexpr std::array<TRestrictableMethod, 74> kRestrictableMethods{{
    {CWT_DBPropertys, 11081},
    {CWT_DatabaseConfig, 3219},
    {CWT_ProjectCopyAll, 2558},
    {CWT_EGIS, 4846},
    {CWT_DatabaseAddObjects, 2393},
    {CWT_ProjectCreate, 2006},
    {CWT_ProjectDelete, 2321},
    {CWT_ProjectCopy, 2358},
    {CWT_AddLocQuery, 2341},
    {CWT_FuncAddObjectGroup, 2350},
    {CWT_DelLocQuery, 2342},
    {CWT_DelLocGroup, 2351},
    {CWT_BuildLocQuery, 2317},
    {CWT_BuildLocGroup, 2337},
    {CWT_ImportObjectGroup, 4484},
    {CWT_AddToLocGroup, 2340},
    {CWT_NewQParams, 2514},
    {CWT_DuplQG, 2538},
    {CWT_DuplQGProjekt, 2537},
    {CWT_CalcSyn, 2542},
    {CWT_CreateLoc, 2318},
    {CWT_DeleteLoc, 2331},
    {CWT_BASEditor, 2314},
    {CWT_GrfMain, 3606},
    {CWT_StartSchnitt, 2382},
    {CWT_StartLageplan, 2397},
    {CWT_ExportSEP, 2374},
    {CWT_ImportSEP, 2450},
    {CWT_ImportDozuvo, 2586},
    {CWT_ImportGeneralData, 4143},
    {CWT_SendData, 2277},
    {CWT_DocumentImport, 8324},
    {CWT_CreateDatabaseReport, 8386},
    {CWT_ExportDT, 8330},
    {CWT_ImportDT, 8332},
    {CWT_EditDic, 1870},
    {CWT_ExportDic, 2438},
    {CWT_DeleteDictionary, 4175},
    {CWT_ManagLT, 11083},
    {CWT_ObjectTypeUnits, 4583},
    {CWT_DataSequenceTypes, 8696},
    {CWT_EditSgn, 11084},
    {CWT_ImportSig, 11085},
    {CWT_ExportCGMSymbols, 4182},
    {CWT_EditSystemQuery, 4601},
    {CWT_Publication, 2277},
    {CWT_VLQEdit, 11086},
    {CWT_VLQManager, 1145},
    {CWT_ADCManager, 2843},
    {CWT_ADCPreview, 2280},
    {CWT_OnlineUpdate, 5643},
    {CWT_MESEditor, 6210},
    {CWT_MesDB_DTM, 6208},
    {CWT_EditSelection, 7228},
    {CWT_DBConnectionEdit, 7679},
    {CWT_MeasurementDataType, 11087},
    {CWT_MesvalExtension, 7887},
    {CWT_XMLConfig, 3981},
    {CWT_GrainConfiguration, 5775},
    {CWT_SendSysData, 10427},
    {CWT_KorvelConfig, 4972},
    {CWT_Sep3ConvertConfig, 6077},
    {CWT_SurferExport, 3757},
    {CWT_CheckImportValues, 8566},
    {CWT_ImportMeasurementData, 7125},
    {CWT_PaperSizes, 2427},
    {CWT_UnitSystemsConfig, 8385},
    {CWT_WebMap, 10124},
    {CWT_MapsManager, 10233},
    {CWT_ObjectCalculateFormulas, 10409},
    {CWT_EGISMapOptimize, 10341},
    {CWT_PluginConfig, 5859},
    {CWT_DatabaseActions, 11029},
    {CWT_SystemDatabaseConfig, 11088},
}};

// The left method has no restriction entry of its own and follows that of the right one;
// CWT_DeleteLT, for example, is allowed or refused together with CWT_ManagLT.
constexpr std::array<TSharedMethodRestriction, 34> kSharedMethodRestrictions{{
    {CWT_ProjectCreateVAVO, CWT_ProjectCreate},
    {CWT_CreateLocFunc, CWT_CreateLoc},
    {CWT_DuplicateLocDlg, CWT_CreateLoc},
    {CWT_DeleteAllLocs, CWT_DeleteLoc},
    {CWT_GeneralDataGrid, CWT_BASEditor},
    {CWT_ProjectAddObjF, CWT_ProjectAddObj},
    {CWT_ExportAllDictionaries, CWT_ExportDic},
    {CWT_ExtDicProp, CWT_EditDic},
    {CWT_LTProp, CWT_ManagLT},
    {CWT_DeleteLT, CWT_ManagLT},
    {CWT_ExportLT, CWT_ManagLT},
    {CWT_NewSystemQuery, CWT_EditSystemQuery},
    {CWT_CompareSystemQueries, CWT_EditSystemQuery},
    {CWT_NewPublication, CWT_Publication},
    {CWT_EditPublication, CWT_Publication},
    {CWT_DeletePublication, CWT_Publication},
    {CWT_VLQPath, CWT_VLQEdit},
    {CWT_VLQNew, CWT_VLQEdit},
    {CWT_VLQDelete, CWT_VLQEdit},
    {CWT_AddSelection, CWT_EditSelection},
    {CWT_DelSelection, CWT_EditSelection},
    {CWT_DuplSelection, CWT_EditSelection},
    {CWT_DBConnectionCreate, CWT_DBConnectionEdit},
    {CWT_DBConnectionDelete, CWT_DBConnectionEdit},
    {CWT_MesDatTypDelete, CWT_MeasurementDataType},
    {CWT_GrainConfigurationImport, CWT_GrainConfiguration},
    {CWT_RebuildEGIS, CWT_EGIS},
    {CWT_GTEditor, CWT_MESEditor},
    {CWT_DeleteLTs, CWT_ManagLT},
    {CWT_DeleteDTs, CWT_MeasurementDataType},
    {CWT_AddSystemDatabaseConfig, CWT_SystemDatabaseConfig},
    {CWT_DeleteConfigFile, CWT_SystemDatabaseConfig},
    {CWT_ImortSystemDatabaseConfigs, CWT_SystemDatabaseConfig},
    {CWT_ProjectAddObj, CWT_DatabaseAddObjects},
}};

}  // namespace

// The span views a constant table with static storage, so callers may keep it for the life of the
// process.
std::span<const TRestrictableMethod> RestrictableMethods() { return kRestrictableMethods; }

std::span<const TSharedMethodRestriction> SharedMethodRestrictions() {
  return kSharedMethodRestrictions;
}

// Finds only methods with a row of their own. CWT_DeleteLT gives null although it can be
// restricted through CWT_ManagLT, so callers that need the shared case map the ID with
// RestrictionMethodID.
const TRestrictableMethod* FindRestrictableMethod(std::int32_t AMethodID) {
  for (const TRestrictableMethod& method : kRestrictableMethods) {
    if (method.MethodIdent == AMethodID) return &method;
  }
  return nullptr;
}

// CWT_DeleteLT becomes CWT_ManagLT; an ID without a sharing row, such as CWT_ManagLT itself, comes
// back unchanged. The result is therefore not proof that the method can be restricted.
std::int32_t RestrictionMethodID(std::int32_t AMethodID) {
  for (const TSharedMethodRestriction& shared : kSharedMethodRestrictions) {
    if (shared.MethodIdent == AMethodID) return shared.RestrictionIdent;
  }
  return AMethodID;
}

// ---- TGClass_MethodRestriction ----

VARNIK_CLASS_DEFINE(TGClass_MethodRestriction, TG_Varnik, "TGClass_MethodRestriction")

void TGClass_MethodRestriction::InitProperties() {
  // 0xFFFFFFFF marks an entry without a method; as a signed 32-bit number it is -1. Zero would not
  // do as clearly, being an ordinary number in the ident range that MethodImageIndex accepts.
  if (InitProperty<TG_PropertyWord32>(1)) SetMethodID(0xFFFFFFFFu);
  InitVarnikClass<TGClass_UserRestrictions>(2);
}

// The 2 is the number under which InitProperties creates this child and RegisterRightsAttributes
// names it; the three have to change together.
TGClass_UserRestrictions* TGClass_MethodRestriction::UserRestrictions() const {
  return ChildAs<TGClass_UserRestrictions>(*this, 2);
}

std::int32_t TGClass_MethodRestriction::MethodImageIndex() const {
  const std::int32_t ident = MethodIdent();
  // The ID is a 32-bit value that may come from a file. Numbers outside 0 to 0xFFFF are turned
  // away before the cast, which could otherwise change them into the ident of another method.
  if (ident < 0 || ident > 0xFFFF) return -1;
  const TV3_MethodDescription* description =
      FindMethodDescription(static_cast<TMethodIdent>(ident));
  // With an empty catalogue, as in the server, this is -1 for all methods.
  return description != nullptr ? description->MethodImage : -1;
}

// The entry is shown under its method's caption in the current language. An ID outside the
// restrictable table, such as the unset one, gives an empty name.
std::string TGClass_MethodRestriction::GetUserClassName() const {
  const TRestrictableMethod* method = FindRestrictableMethod(MethodIdent());
  return method != nullptr ? GetResourceText(method->CaptionID) : std::string();
}

// ---- TGClass_MethodRestrictions ----

VARNIK_CLASS_DEFINE(TGClass_MethodRestrictions, TG_Varnik, "TGClass_MethodRestrictions")

void TGClass_MethodRestrictions::InitProperties() {
  LoadClassCollection(TGClass_MethodRestriction::StaticVarnikClass());
}

void TGClass_MethodRestrictions::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first; the lines below then override single fields, so the
  // call has to stay at the top.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = {tcfb_allbuttons};
  options.CollectionClass = &TGClass_MethodRestriction::StaticVarnikClass();
  options.MinItemCount = 0;
}

std::int32_t TGClass_MethodRestrictions::RestrictionCount() const {
  return CountOf(*this, TGClass_MethodRestriction::StaticVarnikClass());
}

TGClass_MethodRestriction* TGClass_MethodRestrictions::Restriction(std::int32_t index) const {
  return MemberAs<TGClass_MethodRestriction>(*this, index);
}

// Compares the stored ID only and knows nothing of shared restrictions; MethodAvailable therefore
// maps the ID before calling. If an ID is listed twice, the first entry counts.
TGClass_MethodRestriction* TGClass_MethodRestrictions::FindRestriction(
    std::int32_t AMethodID) const {
  for (TG_Object* item : *this) {
    auto* restriction = dynamic_cast<TGClass_MethodRestriction*>(item);
    if (restriction != nullptr && restriction->MethodIdent() == AMethodID) return restriction;
  }
  return nullptr;
}

// ---- TGClass_MethodRestrictionConfig ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_MethodRestrictionConfig, TG_Varnik, "TGClass_MethodRestrictionConfig",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kRestrictionStreamID)})

void TGClass_MethodRestrictionConfig::InitProperties() {
  InitVarnikClass<TGClass_MethodRestrictions>(1);
}

// The handler is runtime state, not a registered attribute. It starts empty, and
// MethodAvailableFeedbackMessage tests it before calling.
void TGClass_MethodRestrictionConfig::InitRuntime() { OnRestrictionMessageEvent = nullptr; }

std::string TGClass_MethodRestrictionConfig::GetUserClassName() const {
  return GetResourceText(kMsgRestrictedMethods);
}

TGClass_MethodRestrictions* TGClass_MethodRestrictionConfig::GetMethodRestrictions() const {
  return ChildAs<TGClass_MethodRestrictions>(*this, 1);
}

// Works on the process-wide instance, not on the object it is called for, and does nothing while
// there is none. A missing file name or file is no error: the configuration then simply receives
// its missing entries.
void TGClass_MethodRestrictionConfig::LoadConfigFile() {
  TGClass_MethodRestrictionConfig* global = GlobalMethodRestrictionConfig();
  if (global == nullptr) return;
  const std::string fileName = ConfiguredRestrictionsFile();
  if (!fileName.empty() && FileExists(fileName)) global->LoadVarnikClassFromFile(fileName, true);
  // Runs after loading so that entries from the file count as present and only the gaps are
  // filled.
  global->AddMissingRestrictions();
}

void TGClass_MethodRestrictionConfig::SaveConfigFile() {
  TGClass_MethodRestrictionConfig* global = GlobalMethodRestrictionConfig();
  if (global == nullptr) return;
  const std::string fileName = ConfiguredRestrictionsFile();
  // Unlike loading, saving without a file name raises an error, because returning quietly would
  // lose the user's changes unnoticed.
  if (fileName.empty())
    throw std::logic_error("Method restrictions saved without an application configuration");
  global->SaveVarnikClassToFile(fileName);
}

// Can be repeated without creating duplicates. If 70 of the 74 table methods are already listed,
// the other 4 are appended in table order; existing entries, including those for methods outside
// the table, are left alone.
void TGClass_MethodRestrictionConfig::AddMissingRestrictions() {
  TGClass_MethodRestrictions* restrictions = GetMethodRestrictions();
  if (restrictions == nullptr) return;
  for (const TRestrictableMethod& method : kRestrictableMethods) {
    if (restrictions->FindRestriction(method.MethodIdent) != nullptr) continue;
    auto* added = static_cast<TGClass_MethodRestriction*>(
        restrictions->AddClassToCollection(TGClass_MethodRestriction::StaticVarnikClass()));
    added->SetMethodID(method.MethodIdent);
  }
}

// Restrictions are opt-in. The ID is mapped to the method that carries the restriction, then its
// entry and that entry's user list are looked up; a null at any of these steps is passed on to the
// single test below, which answers true, as it does when the list is not enabled. Only an enabled
// list makes the user name matter.
bool TGClass_MethodRestrictionConfig::MethodAvailable(std::int32_t AMethodID,
                                                      std::string_view AWebUserName) const {
  const TGClass_MethodRestrictions* restrictions = GetMethodRestrictions();
  const TGClass_MethodRestriction* restriction =
      restrictions != nullptr ? restrictions->FindRestriction(RestrictionMethodID(AMethodID))
                              : nullptr;
  const TGClass_UserRestrictions* users =
      restriction != nullptr ? restriction->UserRestrictions() : nullptr;
  if (users == nullptr || !users->RestrictionsEnabled()) return true;
  // A request without a login must not pass as a user whose web login is empty.
  if (AWebUserName.empty()) return false;
  return users->GetUserAllowed(AWebUserName, nt_WebLogin);
}

// The return value alone tells whether the method may run. The handler merely passes the text on,
// and a refusal stays a refusal when no handler is set.
bool TGClass_MethodRestrictionConfig::MethodAvailableFeedbackMessage(
    std::int32_t AMethodID, std::string_view AWebUserName) const {
  if (MethodAvailable(AMethodID, AWebUserName)) return true;
  if (OnRestrictionMessageEvent && FindRestrictableMethod(AMethodID) != nullptr)
    OnRestrictionMessageEvent(MethodRestrictionMessage(AMethodID));
  return false;
}

// The variant for callers that cannot go on after a refusal: it returns normally only if the
// method is available, so code after the call needs no further test.
void TGClass_MethodRestrictionConfig::CheckMethodAvailable(std::int32_t AMethodID,
                                                           std::string_view AWebUserName) const {
  if (MethodAvailable(AMethodID, AWebUserName)) return;
  throw EVarnikError(kMsgRestrictedMethods, MethodRestrictionMessage(AMethodID),
                     EC_WebRequestError);
}

std::string MethodRestrictionMessage(std::int32_t AMethodID) {
  const TRestrictableMethod* method = FindRestrictableMethod(AMethodID);
  // A shared method is named by the method whose restriction refused it.
  if (method == nullptr) method = FindRestrictableMethod(RestrictionMethodID(AMethodID));
  // The text is a prefix plus the method's caption. For CWT_DeleteLT the first lookup fails, the
  // mapped CWT_ManagLT is found and its caption 11083 is used. An ID found neither way is appended
  // as a decimal number, so the message still identifies it.
  std::string text = GetResourceTextWithColonSpace(kMsgRestrictedMethods);
  if (method != nullptr) return text + GetResourceText(method->CaptionID);
  return text + std::to_string(AMethodID);
}

// ---- Process-wide instance and registration ----

TGClass_MethodRestrictionConfig* GlobalMethodRestrictionConfig() {
  // Null before creation and after freeing, so callers have to test it. The pointer does not own
  // the object.
  return ProcessRestrictionConfig().get();
}

void CreateGlobalMethodRestrictionConfig() {
  // Assigning destroys a previous instance, which makes pointers obtained earlier invalid. The new
  // object has not read the restrictions file; LoadConfigFile does that and needs this call first.
  ProcessRestrictionConfig() = TG_Varnik::CreateRoot<TGClass_MethodRestrictionConfig>();
}

void FreeGlobalMethodRestrictionConfig() { ProcessRestrictionConfig().reset(); }

namespace {

// Gives the numbered children of each class their names and types. Entry 0 describes the members
// of a collection class, while 1 and up match the numbers used in InitProperties; a property added
// there needs its row here as well.
void RegisterRightsAttributes() {
  RegisterVarnikAttributes(TGClass_UserRight::StaticVarnikClass(),
                           {{1, "Id", "TG_PropertyInt32"},
                            {2, "User", "TG_PropertyString"},
                            {3, "Typ", "TG_PropertyInt32"},
                            {4, "Opt", "TG_PropertyInt32"},
                            {5, "Val", "TG_PropertyString"},
                            {6, "Des", "TG_PropertyString"},
                            {7, "Sel", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_UserRights::StaticVarnikClass(),
                           {{0, "UserRight", "TGClass_UserRight"}});
  RegisterVarnikAttributes(TGClass_MethodRestriction::StaticVarnikClass(),
                           {{1, "MethodID", "TG_PropertyWord32"},
                            {2, "UserRestrictions", "TGClass_UserRestrictions"}});
  RegisterVarnikAttributes(TGClass_MethodRestrictions::StaticVarnikClass(),
                           {{0, "MethodRestriction", "TGClass_MethodRestriction"}});
  RegisterVarnikAttributes(TGClass_MethodRestrictionConfig::StaticVarnikClass(),
                           {{1, "MethodRestrictions", "TGClass_MethodRestrictions"}});
}

}  // namespace

// A new persistent class in this group needs both steps: its class ID provided here and its
// attributes listed in RegisterRightsAttributes.
void ProvideRightsClasses() {
  ProvideVarnikClass(kUserRightClassID, TGClass_UserRight::StaticVarnikClass());
  ProvideVarnikClass(kUserRightsClassID, TGClass_UserRights::StaticVarnikClass());
  ProvideVarnikClass(kMethodRestrictionClassID, TGClass_MethodRestriction::StaticVarnikClass());
  ProvideVarnikClass(kMethodRestrictionsClassID, TGClass_MethodRestrictions::StaticVarnikClass());
  ProvideVarnikClass(kMethodRestrictionConfigClassID, TGClass_MethodRestrictionConfig::StaticVarnikClass(),
                     {.ImageIndex = 33});
  RegisterRightsAttributes();
}

}  // namespace varnik
