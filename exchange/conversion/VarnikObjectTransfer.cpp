// The object transfer settings: the stored items and their defaults, the run-time context, and
// the decisions a transfer run asks of them.
#include "exchange/conversion/VarnikObjectTransfer.h"

#include <array>
#include <cstdio>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/sep3/LayerStatistic.h"
#include "catalogues/sep3/ObjectConversion.h"
#include "core/app/CustomerSwitches.h"
#include "core/app/SolutionDesign.h"
#include "core/app/VarnikConfig.h"
#include "core/text/TextCase.h"
#include "core/util/VarnikError.h"
#include "objects/records/DBDataObject.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// A source type can stand under several conversion types: SSGKRZV1 appears under five of them. A
// lookup must therefore compare both fields of a row, not the descriptor alone. The array takes
// its size from the rows, so a row added here also changes the count handed out below.
constexpr std::array kSourceObjectTypes = std::to_array<TConversionObjectType>({
    {tcvSep1_Sep3, "SSGKRZV1"},   {tcvSep1_Sep3, "SSGSTDV1"},   {tcvSep1_Sep3, "SSGBENV1"},
    {tcvSep1_Sep3, "SSGD4022"},   {tcvSep1_Sep3, "BWSTDLOC"},   {tcvSep1_Sep3, "GSANHA"},
    {tcvSep1_Sep3, "LGRBSTV2"},   {tcvSep1_Sep3, "SSGSENBL"},   {tcvMvp_Sep3, "SSGMVPST"},
    {tcvLanu_Sep3, "SHSTDAGD"},   {tcvSah_Sep3, "SSGKRZV1"},    {tcvSah_Sep3, "SSGSTDV1"},
    {tcvSah_Sep3, "SSGBENV1"},    {tcvSah_Sep3, "SSGD4022"},    {tcvSah_Sep3, "GSANHA"},
    {tcvSep1_Dabo, "SSGKRZV1"},   {tcvSep1_Dabo, "SSGSTDV1"},   {tcvSep1_Dabo, "SSGBENV1"},
    {tcvSep1_Dabo, "SSGD4022"},   {tcvSep1_Dabo, "SSGALTLA"},   {tcvSep1_Dabo, "SSGALTLB"},
    {tcvSep1_Lgrb2, "SSGKRZV1"},  {tcvSep1_Lgrb2, "SSGSTDV1"},  {tcvSep1_Lgrb2, "SSGBENV1"},
    {tcvSep1_Lgrb2, "SSGD4022"},  {tcvSep1_Lgrb2, "SSGALTLA"},  {tcvSep1_Lgrb2, "WWKBRUNN"},
    {tcvSep1_Nuernb, "SSGKRZV1"}, {tcvSep1_Nuernb, "SSGSTDV1"}, {tcvSep1_Nuernb, "SSGBENV1"},
    {tcvSep1_Nuernb, "SSGD4022"},
});

// The solution name of the installation whose transfers convert to the Zozirezer key.
constexpr std::string_view kZozirezerSolutionName = "Zozirezer";

}  // namespace

// The mapping cannot be turned round: four conversion types share the destination ABDBSEP3, so the
// type must be kept beside it. The views point at string literals and stay valid.
std::string_view ConversionDestinationObjectType(TConversionType AType) {
  switch (AType) {
    case tcvSep1_Sep3:
    case tcvMvp_Sep3:
    case tcvLanu_Sep3:
    case tcvSah_Sep3:
      return "ABDBSEP3";
    case tcvSep1_Dabo:
      return "DABOGEOA";
    case tcvSep1_Lgrb2:
      return "LGRBSTV2";
    case tcvSep1_Nuernb:
      return "NUED4022";
    // This leaves the switch for the empty result, as does a stored byte that matches no
    // enumerator. Callers must expect an empty view.
    case tcvNoConversion:
      break;
  }
  return {};
}

// ACount is only written, never read. The pointer leads into a constant array that lives as long
// as the program, so the caller neither frees nor copies it.
const TConversionObjectType* ConversionSourceObjectTypes(std::size_t& ACount) {
  ACount = kSourceObjectTypes.size();
  return kSourceObjectTypes.data();
}

VARNIK_CLASS_DEFINE(TGClass_VarnikObjectTransfer, TG_Varnik, "TGClass_VarnikObjectTransfer")

TGClass_VarnikObjectTransfer::TGClass_VarnikObjectTransfer() = default;
// The owned run-time members free themselves; the references and the dictionary are not ours.
TGClass_VarnikObjectTransfer::~TGClass_VarnikObjectTransfer() = default;

// Each default is written only when InitProperty returns true for its item; otherwise the item's
// present value stays.
void TGClass_VarnikObjectTransfer::InitProperties() {
  if (InitProperty<TG_PropertyByte>(ObjectTransferModeIdent)) SetObjectTransferMode(ObjectTransferMode_Copy);
  if (InitProperty<TG_PropertyByte>(CopyDocumentsIdent)) SetCopyDocuments(true);
  if (InitProperty<TG_PropertyByte>(CopyMeasurementsIdent)) SetCopyMeasurements(true);
  if (InitProperty<TG_PropertyByte>(SettingConversionTypeIdent)) SetSettingConversionType(tcvNoConversion);
  if (InitProperty<TG_PropertyByte>(ConversionTypeIdent)) SetConversionType(tcvNoConversion);
}

// Run at both ends of the run-time life. It drops the plain pointers without freeing what they
// point to, and leaves the stored items and the unique_ptr members alone; the callers deal with
// those.
void TGClass_VarnikObjectTransfer::ClearRuntimeMembers() {
  SourceDatabase = nullptr;
  FSourceVOMDBDatabase = nullptr;
  DestinationDatabase = nullptr;
  DestinationProject.clear();
  FSEP3INTGRPDictionary = nullptr;
  SourceObjectTypes.Clear();
  VersionCodes.Clear();
  SourceObjectsHasDocuments = false;
  DestinationGUIDList.clear();
  Protokoll.Clear();
  RemoveLayerVersions.Clear();
  FDabo_PetroConvList.Clear();
  FDabo_GeneseConvList.Clear();
  FDabo_StratConvList.Clear();
}

// The base class comes first, then the clearing, then the new objects. Clearing after the
// dictionary had been loaded would lose its pointer again.
void TGClass_VarnikObjectTransfer::InitRuntime() {
  TG_Varnik::InitRuntime();
  ClearRuntimeMembers();
  FObjectCollection = TG_Varnik::CreateRoot<TGClass_GQQuery>();
  FObjectCollection->SetQueryExecuteType(gqqet_group);
  // A text added a second time is ignored. That handling of duplicates depends on the list being
  // sorted, so the two settings belong together.
  for (TStringList* list : {&SourceObjectTypes, &VersionCodes}) {
    list->SetSorted(true);
    list->SetDuplicates(dupIgnore);
  }
  FObjectConvertConfig = TG_Varnik::CreateRoot<TGClass_ObjectConvertConfig>();
  FDBData_Object = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  FLayerStatistic = std::make_unique<TLayerStatistic>();
  // Without the dictionary the version codes stand for themselves: a failure is no error here.
  if (TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration()) {
    // Only EVarnikError is absorbed; any other exception still reaches the caller.
    try {
      FSEP3INTGRPDictionary = registration->LoadStreamDictionary("S3INTGRP");
    } catch (const EVarnikError&) {
      FSEP3INTGRPDictionary = nullptr;
    }
  }
}

// Reverses InitRuntime: the owned objects go first and the base class last. Afterwards the
// accessors for the owned objects return null until InitRuntime runs again.
void TGClass_VarnikObjectTransfer::FreeRuntime() {
  FObjectCollection.reset();
  FObjectConvertConfig.reset();
  FDBData_Object.reset();
  FLayerStatistic.reset();
  ClearRuntimeMembers();
  TG_Varnik::FreeRuntime();
}

bool TGClass_VarnikObjectTransfer::NeedCopyDocuments() const {
  // A move overrides a switched-off CopyDocuments, but neither counts unless
  // SourceObjectsHasDocuments was set. With the flag set and CopyDocuments off, a move gives true
  // and a copy gives false.
  return SourceObjectsHasDocuments && (CopyDocuments() || ObjectTransferMode() == ObjectTransferMode_Move);
}

bool TGClass_VarnikObjectTransfer::NeedCopyMeasurements() const {
  // Unlike the documents, there is no flag for whether the sources have measurements, so true does
  // not mean that some exist.
  return CopyMeasurements() || ObjectTransferMode() == ObjectTransferMode_Move;
}

void TGClass_VarnikObjectTransfer::InitializeSettingsConversionType() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  const TGClass_VarnikConfigSpecialFunctions* special =
      config != nullptr ? config->ConfigSpecialFunctions() : nullptr;
  // This result stays when no condition below holds. The first match wins, so the order is a
  // ranking: with the MVP and the LGRB switch both on, the result is tcvMvp_Sep3.
  TConversionType result = tcvSep1_Sep3;
  if (CustomerSwitch(kBorePointMapSwitch))
    result = tcvLanu_Sep3;
  else if (CustomerSwitch(kMvpSwitch))
    result = tcvMvp_Sep3;
  else if (CustomerSwitch(kSahSwitch))
    result = tcvSah_Sep3;
  else if (CustomerSwitch(kLGRBFormulasSwitch))
    result = tcvSep1_Lgrb2;
  else if (special != nullptr && special->ConvertSep2Dabo)
    result = tcvSep1_Dabo;
  else if (IsSolutionNamed(kZozirezerSolutionName))
    result = tcvSep1_Nuernb;
  // Only the setting is written; ConversionType keeps its value.
  SetSettingConversionType(result);
}

std::string TGClass_VarnikObjectTransfer::GetVersionLong(std::string_view AVersionCode) const {
  // No dictionary and no long text both leave this empty, and the code is then returned in its
  // place.
  std::string result;
  if (FSEP3INTGRPDictionary != nullptr) result = FSEP3INTGRPDictionary->SEARCH_DefaultLong(AVersionCode, false);
  return result.empty() ? std::string(AVersionCode) : result;
}

bool TGClass_VarnikObjectTransfer::CanAddToDestinationProject(std::string_view AProjectID,
                                                              std::int32_t AObjectID) const {
  // An object already in the destination project is refused. With no destination project this test
  // is skipped and the collection alone decides.
  if (!DestinationProject.empty() && DestinationProject == AProjectID) return false;
  const TGClass_GQResult* result = FObjectCollection != nullptr ? FObjectCollection->QueryResult() : nullptr;
  const TGClass_GQResultObjects* objects = result != nullptr ? result->Objects() : nullptr;
  // A missing query, result or object list counts as an empty collection, so the object may be
  // added. One found there under the same project and object ID is refused.
  return objects == nullptr || objects->FindLocationObject(AProjectID, AObjectID) == nullptr;
}

}  // namespace varnik
