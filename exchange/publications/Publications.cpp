// The publication, its requirements and the list read from the configuration folder: the
// ".VPC" stream, whether a publication is offered on a node, its icon and its editing check.
#include "exchange/publications/Publications.h"

#include <algorithm>
#include <array>
#include <memory>
#include <utility>

#include "core/app/LocalizeStrings.h"
#include "core/app/VarnikConfig.h"
#include "core/model/ClassIds.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/RegisteredSlot.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "exchange/publications/PublicationElement.h"
#include "exchange/publications/PublicationNode.h"
#include "exchange/publications/PublicationParameterNames.h"
#include "exchange/publications/SQLPublication.h"

namespace varnik {

namespace {

constexpr std::array<std::uint8_t, 8> kPngSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};

bool HasPngSignature(std::span<const std::uint8_t> ABytes) {
  return ABytes.size() >= kPngSignature.size() && std::equal(kPngSignature.begin(), kPngSignature.end(), ABytes.begin());
}

VARNIK_VALUE_SLOT(IconCheckSlot, TPublicationIconCheck, "RegisterPublicationIconCheck", "pictures (graphics/pictures)",
                  TPublicationIconCheck(HasPngSignature));

std::unique_ptr<TGClass_Publications>& GlobalPublicationsHolder() {
  static std::unique_ptr<TGClass_Publications> publications;
  return publications;
}

}  // namespace

void RegisterPublicationIconCheck(TPublicationIconCheck ACheck) { IconCheckSlot().Replace(std::move(ACheck)); }

// ---- Requirements ----

VARNIK_CLASS_DEFINE(TGClass_PublicationConfig, TG_Varnik, "TGClass_PublicationConfig")

void TGClass_PublicationConfig::InitProperties() {
  InitProperty<TG_PropertyString>(DatabaseConditionsIdent);
  InitVarnikClass<TGClass_IDList>(VOMClassIDsIdent);
}

std::string TGClass_PublicationConfig::GetUserClassName() const { return GetResourceText(kMsgRequirements); }

TGClass_IDList* TGClass_PublicationConfig::VOMClassIDs() const { return ChildAs<TGClass_IDList>(*this, VOMClassIDsIdent); }

// ---- Publication ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_Publication, TG_Varnik, "TGClass_Publication",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier("Varnik-Publication"),
                                                 .OldStreamClassID = 0})

void TGClass_Publication::InitProperties() {
  InitVarnikClass<TGClass_LocalizeStrings>(VOMNameLocalizeStringsIdent);
  InitProperty<TG_PropertyStream>(MethodIconDataIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(MethodHintLocalizeStringsIdent);
  InitVarnikClass<TGClass_PublicationConfig>(ConfigIdent);
  InitVarnikClass<TGClass_PublicationElements>(ElementsIdent);
  InitVarnikClass(RegisteredClassOf(kSQLParamsDefClassID), SQLParamsDefIdent);
}

void TGClass_Publication::AssignRuntime(const TG_Varnik& source) {
  if (const auto* publication = dynamic_cast<const TGClass_Publication*>(&source)) {
    FileName = publication->FileName;
    LoadException = publication->LoadException;
  }
}

std::string TGClass_Publication::GetUserClassName() const {
  const TGClass_LocalizeStrings* names = VOMNameLocalizeStrings();
  const std::string name = names != nullptr ? names->GetUIString(gstr_automatic) : std::string();
  return name.empty() ? GetResourceText(kMsgUntitled) : name;
}

TGClass_LocalizeStrings* TGClass_Publication::VOMNameLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, VOMNameLocalizeStringsIdent);
}

TGClass_LocalizeStrings* TGClass_Publication::MethodHintLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, MethodHintLocalizeStringsIdent);
}

TGClass_PublicationConfig* TGClass_Publication::Config() const {
  return ChildAs<TGClass_PublicationConfig>(*this, ConfigIdent);
}

TGClass_PublicationElements* TGClass_Publication::Elements() const {
  return ChildAs<TGClass_PublicationElements>(*this, ElementsIdent);
}

TG_Varnik* TGClass_Publication::SQLParamsDef() const { return ChildOf(*this, SQLParamsDefIdent); }

std::string TGClass_Publication::MethodHint() const {
  const TGClass_LocalizeStrings* hints = MethodHintLocalizeStrings();
  return hints != nullptr ? hints->GetUIString(gstr_automatic) : std::string();
}

std::vector<std::uint8_t> TGClass_Publication::MethodIconBytes() const {
  const auto* property = dynamic_cast<const TG_PropertyStream*>(GetObject(MethodIconDataIdent));
  const TVarnikStream* stream = property != nullptr ? property->Data() : nullptr;
  return stream != nullptr ? stream->Bytes() : std::vector<std::uint8_t>();
}

void TGClass_Publication::SetMethodIconBytes(std::span<const std::uint8_t> ABytes) {
  auto* property = dynamic_cast<TG_PropertyStream*>(GetObject(MethodIconDataIdent));
  if (property == nullptr) return;
  auto stream = std::make_unique<TVarnikStream>();
  if (!ABytes.empty()) stream->Write(ABytes.data(), static_cast<std::int64_t>(ABytes.size()));
  stream->SetPosition(0);
  property->SetData(std::move(stream));
}

TPublicationMethodImage TGClass_Publication::GetMethodIconImage() const {
  std::vector<std::uint8_t> bytes = MethodIconBytes();
  if (bytes.empty() || !IconCheckSlot().Get()(bytes)) return {kDefaultPublicationImageIndex, {}};
  return {-1, std::move(bytes)};
}

bool TGClass_Publication::CheckPublicationConditions(TGClass_Database* Database, TPublicationNode* VOMClass) const {
  if (!LoadException.empty() || VOMClass == nullptr) return false;
  const TGClass_PublicationConfig* config = Config();
  const TGClass_IDList* classIDs = config != nullptr ? config->VOMClassIDs() : nullptr;
  if (classIDs == nullptr || !classIDs->HasID(VOMClass->ClassID())) return false;
  if (VOMClass->ClassID() == kTVOMDB_DatabaseClassID && !VOMClass->DatabaseIsOpen()) return false;
  const std::string conditionText = config->DatabaseConditions();
  if (!conditionText.empty()) {
    // Conditions name the database's user, connection and types: without a database none holds.
    if (Database == nullptr) return false;
    auto conditions = TG_Varnik::CreateRoot<TGClass_StringList>();
    conditions->SetText(conditionText);
    if (!Database->INFO_CheckConfigConditions(*conditions)) return false;
  }
  const std::uint16_t classID = VOMClass->ClassID();
  if (classID == kTVOMDB_ObjectQueryClassID || classID == kTVOMDB_MesQueryClassID) VOMClass->Expand();
  return true;
}

bool TGClass_Publication::CloseDatabaseAfterExecute() const {
  const TGClass_PublicationElements* elements = Elements();
  if (elements == nullptr) return false;
  for (std::int32_t i = 0; i < elements->Count(); ++i) {
    const TG_Varnik* element = elements->CollectionItemClass(i);
    if (element != nullptr && element->GetVarnikClassRegGUID() == kPublicationElementCloseDatabaseClassID) return true;
  }
  return false;
}

bool TGClass_Publication::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  std::vector<std::vector<std::string>> namesPerDefinition;
  namesPerDefinition.push_back(SQLParamNamesOf(SQLParamsDef()));
  if (const TGClass_PublicationElements* elements = Elements()) {
    for (std::int32_t i = 0; i < elements->Count(); ++i) {
      const auto* element = MemberAs<TGClass_PublicationElementSQLExecute>(*elements, i);
      if (element == nullptr || !element->Active() || element->SQLExecute() == nullptr) continue;
      namesPerDefinition.push_back(SQLParamNamesOf(element->SQLExecute()->SQLParamsDef()));
    }
  }
  const std::string repeated = RepeatedParameterName(namesPerDefinition);
  if (repeated.empty()) return true;
  validInfo.ErrorMessage = GetResourceTextFmt(kMsgParameterRepeated, {repeated});
  validInfo.IsValid = false;
  return false;
}

// ---- List ----

VARNIK_CLASS_DEFINE(TGClass_Publications, TG_Varnik, "TGClass_Publications")

void TGClass_Publications::InitProperties() { LoadClassCollection(TGClass_Publication::StaticVarnikClass()); }

TGClass_Publication* TGClass_Publications::PublicationAt(std::int32_t index) const {
  return MemberAs<TGClass_Publication>(*this, index);
}

TGClass_Publication* TGClass_Publications::AddPublication() {
  return static_cast<TGClass_Publication*>(AddClassToCollection(TGClass_Publication::StaticVarnikClass()));
}

void TGClass_Publications::ReadFromConfig() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  if (config == nullptr || config->ConfigSystem() == nullptr) return;
  ReadFromFolder(ResolveStoredPath(config->ConfigSystem()->ConfigFolder()));
}

void TGClass_Publications::ReadFromFolder(std::string_view AFolder) {
  TStringList files;
  try {
    FindFilesInFolders(AFolder, "*.VPC", files, false);
  } catch (const std::exception&) {
    // A listing error is no publication error: the files found so far are read.
  }
  for (const std::string& file : files) {
    TGClass_Publication* publication = AddPublication();
    publication->FileName = file;
    try {
      publication->LoadVarnikClassFromFile(file, true);
    } catch (const std::exception& error) {
      // Kept, never offered; the administrator learns of it from the log (its last line, 1686,
      // names the file).
      publication->LoadException = ErrorListText(error, false);
      LogWarning(publication->LoadException);
    }
  }
}

TGClass_Publications* GlobalPublications() { return GlobalPublicationsHolder().get(); }

void CreateAndReadGlobalPublications() {
  GlobalPublicationsHolder() = TG_Varnik::CreateRoot<TGClass_Publications>();
  GlobalPublicationsHolder()->ReadFromConfig();
}

void FreeGlobalPublications() { GlobalPublicationsHolder().reset(); }

}  // namespace varnik
