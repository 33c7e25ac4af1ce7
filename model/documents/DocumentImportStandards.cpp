// Import standards: validity, the headerless file quirk, and taking file names apart with
// named groups under the regex limits.
#include "model/documents/DocumentImportStandards.h"

#include <memory>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/model/Variant.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegexSearch.h"
#include "core/util/StreamIdentifiers.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

constexpr std::string_view kStreamID = "Varnik-DocumentImportRegExStandards";

// Each of these words is both the group name sought in a pattern and the parameter key of a
// result. Changing one therefore changes which patterns are valid and which text Param finds.
constexpr std::string_view kObjectNameKey = "OBJECTNAME";
constexpr std::string_view kDepthFromKey = "DEPTHFROM";
constexpr std::string_view kDepthToKey = "DEPTHTO";
constexpr std::string_view kSuffixKey = "SUFFIX";

// The entry found is dereferenced at once, so kStreamID has to be a registered stream identifier
// before a file is read or written.
const TSTMIdf& StandardsStreamIdentifier() { return *FindStreamIdentifier(kStreamID); }

}  // namespace

void ProvideDocumentImportClasses() {
  ProvideVarnikClass(kDocImportDepthClassID, TGClass_DocImportDepth::StaticVarnikClass(), {.ImageIndex = 48});
  ProvideVarnikClass(kDocImportDepthsClassID, TGClass_DocImportDepths::StaticVarnikClass());
  ProvideVarnikClass(kDocumentImportRegExStandardClassID, TGClass_DocumentImportRegExStandard::StaticVarnikClass(),
                     {.ImageIndex = 50, .HelpClassID = 10359});
  ProvideVarnikClass(kDocumentImportRegExStandardsClassID, TGClass_DocumentImportRegExStandards::StaticVarnikClass(),
                     {.ImageIndex = 45, .HelpClassID = 10359});
}

// ---- One standard ----

VARNIK_CLASS_DEFINE(TGClass_DocumentImportRegExStandard, TG_Varnik, "TGClass_DocumentImportRegExStandard")

void TGClass_DocumentImportRegExStandard::InitProperties() {
  InitProperty<TG_PropertyString>(NameIdent);
  InitProperty<TG_PropertyString>(RegExIdent);
  InitProperty<TG_PropertyString>(ExampleIdent);
  InitProperty<TG_PropertyByte>(IsDefaultIdent);
  // The default type is written just when InitProperty answers true; otherwise the type already
  // held stays as it is.
  if (InitProperty<TG_PropertyByte>(DIRSTypeIdent)) SetDIRSType(dirs_Depth);
}

std::string TGClass_DocumentImportRegExStandard::GetUserClassName() const {
  return NameOrResourceText(Name(), kMsgImportFormat);
}

// Sorting uses the displayed name, so a standard without a name is placed by its substitute text
// instead of coming first as an empty one.
TVarValue TGClass_DocumentImportRegExStandard::GetSortValue() const { return TVarValue(GetUserClassName()); }

bool TGClass_DocumentImportRegExStandard::ClassIsValid(TG_Varnik*, TTG_ValidInfo& validInfo) {
  // Only the words are looked for, not that they name groups: a word in a comment passes.
  const std::string pattern = RegEx();
  // Case is ignored because ProcessExpression lower-cases the pattern anyway: "(?<Suffix>.+)"
  // serves as well as "(?<SUFFIX>.+)".
  const auto has = [&](std::string_view word) { return ContainsTextIgnoreCase(word, pattern); };
  // A standard of this type needs two words, the other type three.
  // "(?<OBJECTNAME>.+)_(?<SUFFIX>.+)" passes here but fails below, where both depth words are
  // required.
  if (DIRSType() == dirs_standard) {
    if (has(kSuffixKey) && has(kObjectNameKey)) return true;
    validInfo.ErrorMessage = GetResourceText(kMsgSuffixGroupsMissing);
    return false;
  }
  if (has(kDepthFromKey) && has(kDepthToKey) && has(kObjectNameKey)) return true;
  validInfo.ErrorMessage = GetResourceText(kMsgDepthGroupsMissing);
  return false;
}

// ---- The standards ----

VARNIK_CLASS_DEFINE(TGClass_DocumentImportRegExStandards, TG_Varnik, "TGClass_DocumentImportRegExStandards")

void TGClass_DocumentImportRegExStandards::InitProperties() {
  LoadClassCollection(TGClass_DocumentImportRegExStandard::StaticVarnikClass());
}

void TGClass_DocumentImportRegExStandards::InitRuntime() {
  FWithOutStreamVersion = false;
  FLoadedFromFile = false;
}

std::string TGClass_DocumentImportRegExStandards::GetUserClassName() const {
  return GetResourceText(kMsgImportFormats);
}

void TGClass_DocumentImportRegExStandards::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base class fills the options first, so that the settings below are not overwritten by it.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DocumentImportRegExStandard::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(1);
  options.HintRes = kMsgImportFormats;
  options.MinItemCount = 0;
}

// The check is called for its side effect: it puts the members in order, so indexes taken before
// it may point to other standards afterwards.
bool TGClass_DocumentImportRegExStandards::ClassIsValid(TG_Varnik*, TTG_ValidInfo&) {
  SortUp(false);
  return true;
}

// Although const, this call uses up the mutable flag. An extra call between loading and saving
// would make the file come out with a header.
void TGClass_DocumentImportRegExStandards::GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const {
  oldStreamClassID = 0;
  idf = FWithOutStreamVersion ? TSTMIdf{} : StandardsStreamIdentifier();
  FWithOutStreamVersion = false;
}

void TGClass_DocumentImportRegExStandards::LoadVarnikClassFromStream(TVarnikStream& stream) {
  const TSTMIdf& idf = StandardsStreamIdentifier();
  // The answer is kept because it decides three things: whether the version is checked, whether
  // the header is skipped, and how the file is next written.
  const bool withHeader = stream.HasCorrectHeader(idf);
  if (withHeader) stream.CheckStream(idf);  // a newer version raises 1627
  {
    TSReader reader(stream);
    if (withHeader) reader.SkipStreamHeader();
    // A headerless file holds the current text format.
    reader.StreamStringMode = 3;
    LoadFromReader(reader);
  }
  // Set after the read, so a load that raises an error does not change how the collection will be
  // written.
  FWithOutStreamVersion = !withHeader;
}

void TGClass_DocumentImportRegExStandards::LoadConfigFile(const std::string& fileName, TDIRSTypes types,
                                                          bool forceLoad) {
  // A missing file leaves FLoadedFromFile alone, so a later call tries again. After a successful
  // load, a call with another types set does nothing unless forceLoad is given.
  if ((FLoadedFromFile && !forceLoad) || !FileExists(fileName)) return;
  // The header is checked by the stream loader, which also accepts the headerless form.
  LoadVarnikClassFromFile(fileName, false);
  if (!types.Empty()) {
    // Counting down matters: removing member i moves those behind it, which have been visited
    // already, and leaves the lower indexes valid.
    for (std::int32_t i = Count() - 1; i >= 0; --i) {
      const auto* standard = Standard(i);
      if (standard != nullptr && !types.Contains(standard->DIRSType())) AtFree(i);
    }
  }
  // Reached after loading and filtering have both succeeded; an error on the way leaves the
  // collection not marked as read.
  FLoadedFromFile = true;
}

void TGClass_DocumentImportRegExStandards::RemoveDefault() {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_DocumentImportRegExStandard* standard = Standard(i);
    if (standard != nullptr && standard->IsDefault()) {
      standard->SetIsDefault(false);
      // Stops at the first hit, so a second standard marked as default would keep its mark until
      // another call.
      return;
    }
  }
}

TGClass_DocumentImportRegExStandard* TGClass_DocumentImportRegExStandards::Standard(std::int32_t index) const {
  return MemberAs<TGClass_DocumentImportRegExStandard>(*this, index);
}

TGClass_DocumentImportRegExStandard* TGClass_DocumentImportRegExStandards::AddStandard() {
  // The cast is unchecked and holds because the class asked for on the next line is the one cast
  // to.
  return static_cast<TGClass_DocumentImportRegExStandard*>(
      AddClassToCollection(TGClass_DocumentImportRegExStandard::StaticVarnikClass()));
}

// ---- One result ----

VARNIK_CLASS_DEFINE(TGClass_DocImportDepth, TG_Varnik, "TGClass_DocImportDepth")

void TGClass_DocImportDepth::InitProperties() {
  InitProperty<TG_PropertyString>(FileNameIdent);
  InitProperty<TG_PropertyString>(ObjectNameIdent);
}

void TGClass_DocImportDepth::InitRuntime() { FParams.clear(); }

void TGClass_DocImportDepth::FreeRuntime() { FParams.clear(); }

// The parameters are a plain member and not a property, so they are copied here. Without this a
// copied result would lose its depths or suffix. A source of another class changes nothing.
void TGClass_DocImportDepth::AssignRuntime(const TG_Varnik& source) {
  if (const auto* depth = dynamic_cast<const TGClass_DocImportDepth*>(&source)) FParams = depth->FParams;
}

TVarValue TGClass_DocImportDepth::GetSortValue() const { return TVarValue(ObjectName()); }

// Keys are compared exactly, case included: "SUFFIX" is found, "suffix" is not. An empty text can
// thus mean either a missing key or a group without text.
std::string TGClass_DocImportDepth::Param(std::string_view key) const {
  for (const auto& [name, value] : FParams)
    if (name == key) return value;
  return {};
}

// An existing key keeps its place and gets the new text; a new key goes to the end. The order of
// first calls is therefore the order GetDocumentName writes.
void TGClass_DocImportDepth::SetParam(std::string_view key, std::string_view value) {
  for (auto& [name, text] : FParams) {
    if (name == key) {
      text = value;
      return;
    }
  }
  FParams.emplace_back(key, value);
}

// Lays down the keys before any text is known. ProcessExpression then fills exactly the keys it
// finds here, so a new parameter has to be added in this method.
void TGClass_DocImportDepth::PrepareStructure(const TGClass_DocumentImportRegExStandard& standard) {
  if (standard.DIRSType() == dirs_standard) {
    SetParam(kSuffixKey, "");
  } else {
    // The order the document name is written in.
    SetParam(kDepthToKey, "");
    SetParam(kDepthFromKey, "");
  }
}

std::string TGClass_DocImportDepth::GetDocumentName(std::string_view docName) const {
  std::string name(docName);
  // An empty parameter still adds its underscore: "Core" with an empty suffix becomes "Core_".
  for (const auto& [key, value] : FParams) name += "_" + value;
  return name;
}

// ---- The results ----

VARNIK_CLASS_DEFINE(TGClass_DocImportDepths, TG_Varnik, "TGClass_DocImportDepths")

void TGClass_DocImportDepths::InitProperties() { LoadClassCollection(TGClass_DocImportDepth::StaticVarnikClass()); }

void TGClass_DocImportDepths::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_DocImportDepth::StaticVarnikClass();
  options.MinItemCount = 0;
}

TGClass_DocImportDepth* TGClass_DocImportDepths::Depth(std::int32_t index) const {
  return MemberAs<TGClass_DocImportDepth>(*this, index);
}

void TGClass_DocImportDepths::ProcessExpression(const TStringList& fileList,
                                                const TGClass_DocumentImportRegExStandard* standard) {
  // Old results go first, so a missing standard or a pattern that does not compile leaves the
  // collection empty and not filled with earlier matches.
  FreeAll();
  if (standard == nullptr) return;
  // The whole pattern is lower-cased, group names included: "\D" then acts as "\d".
  TRegexOptions options;
  options.Caseless = true;
  const TRegexPattern pattern(LowerCaseLocale(Trim(standard->RegEx())), options);
  if (!pattern.Valid())
    throw EVarnikError::CreateResFmt(kMsgPatternInvalid, {standard->GetUserClassName(), pattern.CompileError()});
  for (int i = 0; i < fileList.Count(); ++i) {
    const std::string& file = fileList[i];
    // With a pattern that reads object, depth from and depth to between underscores,
    // "in/B1_3.5_4.0.pdf" is searched as "B1_3.5_4.0". It yields object "B1" with depths 3.5 and
    // 4.0, and GetDocumentName("Core") gives "Core_4.0_3.5".
    const TRegexGroupMatch match = pattern.FindNamedGroups(ExtractFileNameNoExt(file));
    if (match.Outcome == TRegexOutcome::LimitReached) {
      LogWarning(GetResourceTextFmt(kMsgSearchLimitReached, {standard->GetUserClassName(), file}));
      continue;
    }
    if (match.Outcome != TRegexOutcome::Matched) continue;
    auto* depth = static_cast<TGClass_DocImportDepth*>(AddClassToCollection(TGClass_DocImportDepth::StaticVarnikClass()));
    // Has to come before the loop below, which walks the keys this call creates.
    depth->PrepareStructure(*standard);
    depth->SetFileName(file);
    // The groups are asked for in lower case because the pattern, with its group names, was
    // lower-cased above; the upper-case key would not be its name any more.
    depth->SetObjectName(match.Group(LowerCaseAscii(kObjectNameKey)));
    // Walks a copy of the parameters, since SetParam writes to the original list during the loop.
    for (const auto& [key, value] : TGClass_DocImportDepth::TParams(depth->Params()))
      depth->SetParam(key, match.Group(LowerCaseAscii(key)));
  }
}

void TGClass_DocImportDepths::GetCollectionByObjectName(std::string_view objectName,
                                                        TGClass_DocImportDepths& depths) const {
  // Emptying comes first, so depths must be another collection than this one; otherwise there
  // would be nothing left to search.
  depths.FreeAll();
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_DocImportDepth* depth = Depth(i);
    if (depth != nullptr && SameTextLocale(depth->ObjectName(), objectName)) depths.AddClassCopyToCollection(depth);
  }
}

}  // namespace varnik
