// The user-configured method: the run of a publication's elements, its selected data and its
// editing check.
#include "exchange/publications/PublicationMethodUserConfig.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/PassThrough.h"
#include "core/model/Property.h"
#include "core/model/ValidInfo.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "exchange/exports/SaveDataElement.h"
#include "exchange/publications/PublicationElement.h"
#include "exchange/publications/SQLParams.h"
#include "exchange/publications/SQLPublication.h"
#include "model/tables/Table.h"
#include "query/QueryHelper.h"

namespace varnik {

namespace {

// An element whose class is still a placeholder keeps its stored items: its name and switch
// are read from them (item 1 the name, item 2 active, true when not stored).
std::string StoredElementName(const TG_Varnik& element) {
  const auto* name = dynamic_cast<const TG_Property*>(element.GetObject(TGClass_PublicationElement::NameIdent));
  return name != nullptr ? element.GetPVString(TGClass_PublicationElement::NameIdent) : std::string();
}

bool StoredElementActive(const TG_Varnik& element) {
  const auto* active = dynamic_cast<const TG_Property*>(element.GetObject(TGClass_PublicationElement::ActiveIdent));
  return active == nullptr || element.GetPVBoolean(TGClass_PublicationElement::ActiveIdent);
}

// Calls AVisit for every active element of the publication in order, until one answers false;
// false then, else true.
template <class Visit>
bool ForEachActiveElement(const TGClass_Publication* APublication, Visit AVisit) {
  const TGClass_PublicationElements* elements = APublication != nullptr ? APublication->Elements() : nullptr;
  if (elements == nullptr) return true;
  for (std::int32_t i = 0; i < elements->Count(); ++i) {
    auto* element = MemberAs<TGClass_PublicationElement>(*elements, i);
    if (element != nullptr && element->Active() && !AVisit(*element)) return false;
  }
  return true;
}

// Runs OnExportProgressEnd when the run ends, however it ends.
class TProgressEndGuard {
 public:
  explicit TProgressEndGuard(TGClass_PublicationMethod& AMethod) : FMethod(AMethod) {}
  ~TProgressEndGuard() {
    if (FMethod.OnExportProgressEnd) FMethod.OnExportProgressEnd(FMethod);
  }
  TProgressEndGuard(const TProgressEndGuard&) = delete;
  TProgressEndGuard& operator=(const TProgressEndGuard&) = delete;

 private:
  TGClass_PublicationMethod& FMethod;
};

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_PublicationMethodUserConfig, TGClass_PublicationMethod,
                    "TGClass_PublicationMethodUserConfig")

TGClass_PublicationMethodUserConfig::TGClass_PublicationMethodUserConfig() = default;
TGClass_PublicationMethodUserConfig::~TGClass_PublicationMethodUserConfig() = default;

void TGClass_PublicationMethodUserConfig::InitProperties() {
  TGClass_PublicationMethod::InitProperties();
  InitVarnikClass<TGClass_Publication>(PublicationConfigIdent);
}

TGClass_Publication* TGClass_PublicationMethodUserConfig::PublicationConfig() const {
  return ChildAs<TGClass_Publication>(*this, PublicationConfigIdent);
}

void TGClass_PublicationMethodUserConfig::Execute() {
  const TGClass_Publication* publication = PublicationConfig();
  const TGClass_PublicationElements* elements = publication != nullptr ? publication->Elements() : nullptr;
  const std::int32_t count = elements != nullptr ? elements->Count() : 0;
  TProgressEndGuard progressEnd(*this);
  if (OnExportProgressBegin) OnExportProgressBegin(count + 1);
  RemoveSelectData();
  // A refused SQL element stops the run before any element has run: no export is left half done.
  ForEachActiveElement(publication, [](TGClass_PublicationElement& element) {
    if (const auto* sqlElement = dynamic_cast<const TGClass_PublicationElementSQLExecute*>(&element))
      sqlElement->CheckRunUserAllowed();
    return true;
  });
  for (std::int32_t i = 0; i < count; ++i) {
    TG_Varnik* member = elements->CollectionItemClass(i);
    if (member == nullptr) continue;
    auto* element = dynamic_cast<TGClass_PublicationElement*>(member);
    if (OnExportProgress) {
      const std::string name = element != nullptr ? element->ParsedName(VOMClass)
                                                  : TGClass_PublicationElement::ParseIDs(VOMClass, StoredElementName(*member));
      OnExportProgress(i + 1, count, name);
    }
    // Cancelled from outside, or the request that runs the method has gone.
    if (FCancel || RequestCancelled()) {
      FCancel = true;
      break;
    }
    if (element == nullptr) {
      // The save-data, ground-description, unzip and close elements come with their exports.
      if (StoredElementActive(*member)) throw EVarnikError::CreateRes(kMsgFunctionNotAvailable);
      continue;
    }
    if (element->Active() && !element->Execute(Database, VOMClass)) {
      FCancel = true;
      break;
    }
  }
  RemoveSelectData();
}

bool TGClass_PublicationMethodUserConfig::CloseMethodAfterExecute() const {
  const TGClass_Publication* publication = PublicationConfig();
  return publication != nullptr && publication->CloseDatabaseAfterExecute();
}

void TGClass_PublicationMethodUserConfig::BeforeCreateUserUI() {
  const TGClass_Publication* publication = PublicationConfig();
  if (publication != nullptr) PrepareSQLParamInputs(CollectSQLParamsDefs(*publication), Database, *GQQueryHelper());
  ForEachActiveElement(publication, [](TGClass_PublicationElement& element) {
    element.BeforeCreateUserUI();
    return true;
  });
}

void TGClass_PublicationMethodUserConfig::AfterDestroyUserUI() {
  const TGClass_Publication* publication = PublicationConfig();
  if (publication != nullptr) ReleaseSQLParamInputs(CollectSQLParamsDefs(*publication));
  ForEachActiveElement(publication, [](TGClass_PublicationElement& element) {
    element.AfterDestroyUserUI();
    return true;
  });
}

bool TGClass_PublicationMethodUserConfig::ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) {
  // Asked with a parameter definition: it is checked when it lies in no element or in an active one.
  if (auto* definition = dynamic_cast<TGClass_SQLParamsDef*>(object)) {
    const auto* owner = dynamic_cast<const TGClass_PublicationElement*>(
        definition->GetParentClass(TGClass_PublicationElement::StaticVarnikClass()));
    if ((owner == nullptr || owner->Active()) && !definition->ValidateSQLParams(validInfo)) return false;
  }
  return ForEachActiveElement(PublicationConfig(), [&validInfo](TGClass_PublicationElement& element) {
    return element.ClassIsValid(&element, validInfo);
  });
}

TGClass_Table* TGClass_PublicationMethodUserConfig::PrepareSelectData() {
  if (FSelectedData == nullptr) FSelectedData = TG_Varnik::CreateRoot<TGClass_Table>();
  return FSelectedData.get();
}

void TGClass_PublicationMethodUserConfig::RemoveSelectData() { FSelectedData.reset(); }

namespace {

// AElement's position in the publication's element list, and the list; -1 when it is not there.
std::int32_t ElementPosition(const TGClass_Publication* APublication, const TGClass_PublicationElement& AElement,
                             const TGClass_PublicationElements*& AElements) {
  AElements = APublication != nullptr ? APublication->Elements() : nullptr;
  for (std::int32_t i = 0; AElements != nullptr && i < AElements->Count(); ++i)
    if (AElements->CollectionItemClass(i) == &AElement) return i;
  return -1;
}

// The active save elements before position p, nearest first.
template <class Visit>
void ForEachEarlierSaveElement(const TGClass_PublicationElements& AElements, std::int32_t p, Visit AVisit) {
  for (std::int32_t i = p - 1; i >= 0; --i) {
    const auto* save = dynamic_cast<const TGClass_PublicationElementSaveData*>(AElements.CollectionItemClass(i));
    if (save != nullptr && save->Active() && !AVisit(*save)) return;
  }
}

}  // namespace

bool TGClass_PublicationMethodUserConfig::IsFirstExport(const TGClass_PublicationElement& AElement) const {
  const TGClass_PublicationElements* elements = nullptr;
  const std::int32_t p = ElementPosition(PublicationConfig(), AElement, elements);
  if (p <= 1) return true;
  bool first = true;
  ForEachEarlierSaveElement(*elements, p, [&first](const TGClass_PublicationElementSaveData&) {
    first = false;
    return false;
  });
  return first;
}

std::string TGClass_PublicationMethodUserConfig::GetPreviousExportFileName(
    const TGClass_PublicationElement& AElement) const {
  const TGClass_PublicationElements* elements = nullptr;
  const std::int32_t p = ElementPosition(PublicationConfig(), AElement, elements);
  std::string fileName;
  if (p <= 1) return fileName;
  ForEachEarlierSaveElement(*elements, p, [&fileName](const TGClass_PublicationElementSaveData& save) {
    fileName = save.FUserFileName;
    return fileName.empty();
  });
  return fileName;
}

TGClass_GQQueryHelper* TGClass_PublicationMethodUserConfig::GQQueryHelper() {
  if (FGQQueryHelper == nullptr) FGQQueryHelper = TG_Varnik::CreateRoot<TGClass_GQQueryHelper>();
  return FGQQueryHelper.get();
}

}  // namespace varnik
