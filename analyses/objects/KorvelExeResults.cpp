// The result records of a post-processing execution.
#include "analyses/objects/KorvelExeResults.h"

#include "analyses/config/KorvelCatalogue.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/text/TextCase.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/UserDesktop.h"

namespace varnik {

namespace {
// Holds the analysis results picked for a post-processing execution and checks that choice against
// the configured analysis. A record keeps three strings (result GUID, result type GUID and name),
// and the collection counts, finds and deletes records through Result(). HasNeededResultObjects
// walks the configured result types, has CountResultType count the records per type and writes the
// user's message along the way. The collection options and the add dialog tie the list to the
// editor, and ProvideExeResultClasses binds both classes to their class IDs.
constexpr std::int32_t kSelectedState = 1;
// The execution's item of its analyses.
constexpr std::int32_t kExecutionAnalysesIdent = 16;
}  // namespace

VARNIK_CLASS_DEFINE(TGClass_KorvelO_Analyse_ExeResult, TG_Varnik, "TGClass_KorvelO_Analyse_ExeResult")

void TGClass_KorvelO_Analyse_ExeResult::InitProperties() {
  // The accessors in the header read and write by these identifiers, so a new string property
  // needs both an identifier and a line here.
  InitProperty<TG_PropertyString>(ResultAnalysisGUIDIdent);
  InitProperty<TG_PropertyString>(ResultAnalysisTypeGUIDIdent);
  InitProperty<TG_PropertyString>(ResultAnalysisNameIdent);
}

VARNIK_CLASS_DEFINE(TGClass_KorvelO_Analyse_ExeResults, TG_Varnik, "TGClass_KorvelO_Analyse_ExeResults")

void TGClass_KorvelO_Analyse_ExeResults::InitProperties() {
  LoadClassCollection(TGClass_KorvelO_Analyse_ExeResult::StaticVarnikClass());
}

TGClass_KorvelO_Analyse_ExeResult* TGClass_KorvelO_Analyse_ExeResults::Result(std::int32_t index) const {
  return MemberAs<TGClass_KorvelO_Analyse_ExeResult>(*this, index);
}

std::int32_t TGClass_KorvelO_Analyse_ExeResults::CountSelected() const {
  std::int32_t count = 0;
  // StateIndex belongs to the general base class, so the item is used without a cast to the record
  // type; null items are passed over.
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TG_Varnik* item = CollectionItemClass(i); item != nullptr && item->StateIndex == kSelectedState) ++count;
  return count;
}

std::int32_t TGClass_KorvelO_Analyse_ExeResults::CountResultType(std::string_view TypeGUID) const {
  std::int32_t count = 0;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_KorvelO_Analyse_ExeResult* result = Result(i);
        result != nullptr && SameTextAscii(result->ResultAnalysisTypeGUID(), TypeGUID))
      ++count;
  return count;
}

bool TGClass_KorvelO_Analyse_ExeResults::HasNeededResultObjects(const TGClass_Korvel_Analyse* AnalyseConfig,
                                                                std::string& ErrorMessage) const {
  // Without a configured analysis there are no bounds to test, so the message is replaced as a
  // whole and the check fails.
  if (AnalyseConfig == nullptr) {
    ErrorMessage = GetResourceText(kMsgKorvelConfigOutdated);
    return false;
  }
  bool result = true;
  // The text is written before the outcome is known. Callers must go by the return value, since a
  // filled ErrorMessage does not mean failure.
  ErrorMessage = GetResourceText(kMsgSelectAnalysisResults);
  if (!ErrorMessage.ends_with(':')) ErrorMessage += ':';
  ErrorMessage += "\r\n\r\n";
  const TGClass_Korvel_Analyse_ExeResultTypes* types = AnalyseConfig->ExeResultTypes();
  // When the configured analysis has no type list, the loop does not run: the answer is true and
  // the message holds just its heading.
  for (std::int32_t i = 0; types != nullptr && i < types->Count(); ++i) {
    const auto* type = MemberAs<TGClass_Korvel_Analyse_ExeResultType>(*types, i);
    if (type == nullptr) continue;
    ErrorMessage += type->GetUserClassName() + ": \r\n" + GetResourceTextWithColon(kMsgMinShort) + " " +
                    std::to_string(type->MinSelectedResults()) + "  -  " + GetResourceTextWithColon(kMsgMaxShort) +
                    " " + std::to_string(type->MaxSelectedResults()) + "\r\n\r\n";
    const std::int32_t count = CountResultType(type->ResultAnalysisTypeGUID());
    // Both bounds are inclusive: with a minimum of 1 and a maximum of 2, counts of 1 and 2 pass
    // while 0 and 3 fail. The loop goes on after a failure so that the message still lists the
    // remaining types.
    if (count < type->MinSelectedResults() || count > type->MaxSelectedResults()) result = false;
  }
  return result;
}

void TGClass_KorvelO_Analyse_ExeResults::DeleteResult(std::string_view AResultAnalysisGUID) {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_KorvelO_Analyse_ExeResult* result = Result(i);
    // The GUID is compared exactly, including its case.
    if (result == nullptr || result->ResultAnalysisGUID() != AResultAnalysisGUID) continue;
    // The method returns right after this call, so neither the index nor the pointer is used once
    // the collection has changed. A further record with the same GUID stays.
    FreeCollectionItem(result);
    return;
  }
}

std::string TGClass_KorvelO_Analyse_ExeResults::GetUserClassName() const { return GetResourceText(kMsgResults); }

void TGClass_KorvelO_Analyse_ExeResults::GetCollectionClassInfo(TCollectionOptions& options) const {
  // The base fills the options first, so the values set below take precedence.
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_KorvelO_Analyse_ExeResult::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_SpecialButtonSet, tcfb_AddNewClassesUserDialog};
  options.CollectionFrameButton = TCollectionFrameButtons{tcfbtn_Add, tcfbtn_Delete, tcfbtn_Up, tcfbtn_Down};
  options.PropsMsg = kMsgAnalysisChanged;
  options.MinItemCount = 0;
  options.NeedFullRefresh = true;
}

bool TGClass_KorvelO_Analyse_ExeResults::DoUserDlgNewCollectionItems() {
  const TG_Varnik* execution = GetParentClass(kKorvelO_AnalyseExecuteClassID);
  if (execution == nullptr) return false;
  // A missing analyses child takes the same path as one without result types: the message is
  // shown.
  const auto* analyses = ChildAs<TGClass_KorvelO_Analyses>(*execution, kExecutionAnalysesIdent);
  // The execution's own selection selects nothing; without result types the user is told.
  if (analyses != nullptr && analyses->HasPostProcessingResultAnalysisTypesGuids()) return false;
  ShowMessageDialogByID(kMsgPleaseAddAnalysis, kMsgPostProcessingAnalysisTypes, mtError);
  return false;
}

void ProvideExeResultClasses() {
  ProvideVarnikClass(kKorvelO_Analyse_ExeResultClassID, TGClass_KorvelO_Analyse_ExeResult::StaticVarnikClass(),
                     {.ImageIndex = 97});
  ProvideVarnikClass(kKorvelO_Analyse_ExeResultsClassID, TGClass_KorvelO_Analyse_ExeResults::StaticVarnikClass(),
                     {.ImageIndex = 264});
}

}  // namespace varnik
