// Quick-view selectors: the base class, element references, the live-selector collection and
// the request's selector lines.
#include "drawings/quickview/QuickViewSelectors.h"

#include <memory>

#include "core/model/ChildLookup.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Property.h"
#include "core/model/ViewInterfaces.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// The live selectors of configs, in collection order.
template <class Visit>
void ForEachSelector(const TGClass_QVConfigs& configs, Visit&& visit) {
  // The collection accepts members of other classes, so MemberAs yields null for those and the
  // walk passes over them. A visitor returns true to stop the walk at once and false to go on to
  // the next selector.
  for (std::int32_t i = 0; i < configs.Count(); ++i) {
    if (auto* selector = MemberAs<TGClass_QVC_Elementar>(configs, i)) {
      if (visit(*selector)) return;
    }
  }
}

// A line holding "~" anywhere splits there (a "~" inside a value included), else at "+".
TStringList SplitSelectorLine(std::string_view line) {
  TStringList parts;
  // The delimiter is chosen once for the whole line: "A+1~2" splits into "A+1" and "2", while
  // "A+1+2" has no "~" and splits into "A", "1" and "2".
  const char32_t delim = line.find('~') != std::string_view::npos ? U'~' : U'+';
  SplitAtChar(line, delim, parts, true, true);
  return parts;
}

}  // namespace

// ---- The base of all selectors ----

VARNIK_CLASS_DEFINE(TGClass_QVC_Elementar, TG_Varnik, "TGClass_QVC_Elementar")

void TGClass_QVC_Elementar::InitRuntime() {
  TG_Varnik::InitRuntime();
  StateIndex = 0;
}

// The editing hosts on the server are the graphic elements (and section scenes).
TG_Varnik* TGClass_QVC_Elementar::GetFrameInfoHandler() {
  TG_Varnik* host = GetParentGraphicElementar();
  return host != nullptr ? host->GetFrameInfoHandler() : nullptr;
}

// Numbering starts at 1, so the values "a" and "b" give "Param1=a" and "Param2=b"; an empty vector
// leaves AList empty.
void TGClass_QVC_Elementar::WritePortalParams(TStringList& AList, const std::vector<std::string>& AValues) {
  AList.Clear();
  for (std::size_t i = 0; i < AValues.size(); ++i) AList.Add("Param" + std::to_string(i + 1) + "=" + AValues[i]);
}

// ---- Element references ----

VARNIK_CLASS_DEFINE(TGClass_QVC_ElementReference, TG_Varnik, "TGClass_QVC_ElementReference")

void TGClass_QVC_ElementReference::InitProperties() { InitProperty<TG_PropertyString>(ReferenceNameIdent); }

// Both pointers are run-time links outside the property set, so they start as null here and are
// filled by AddReference or AssignRuntime.
void TGClass_QVC_ElementReference::InitRuntime() {
  TG_Varnik::InitRuntime();
  ElementarReference = nullptr;
  DetailReference = nullptr;
}

// Copies the pointers, not the objects behind them, so source and copy refer to the same element
// and detail. A source of another class leaves both pointers as they are.
void TGClass_QVC_ElementReference::AssignRuntime(const TG_Varnik& source) {
  TG_Varnik::AssignRuntime(source);
  if (const auto* reference = dynamic_cast<const TGClass_QVC_ElementReference*>(&source)) {
    ElementarReference = reference->ElementarReference;
    DetailReference = reference->DetailReference;
  }
}

VARNIK_CLASS_DEFINE(TGClass_QVC_ElementReferences, TG_Varnik, "TGClass_QVC_ElementReferences")

void TGClass_QVC_ElementReferences::InitProperties() {
  LoadClassCollection(TGClass_QVC_ElementReference::StaticVarnikClass());
}

void TGClass_QVC_ElementReferences::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_QVC_ElementReference::StaticVarnikClass();
}

TGClass_QVC_ElementReference* TGClass_QVC_ElementReferences::AddReference(
    std::string_view AReferenceName, TGClass_GraphicElementar* AElementarReference, TG_Varnik* ADetailReference) {
  // The cast is unchecked and relies on the collection creating an instance of exactly the class
  // passed in.
  auto* reference = static_cast<TGClass_QVC_ElementReference*>(
      AddClassToCollection(TGClass_QVC_ElementReference::StaticVarnikClass()));
  reference->SetReferenceName(AReferenceName);
  reference->ElementarReference = AElementarReference;
  reference->DetailReference = ADetailReference;
  return reference;
}

// The list receives the reference objects themselves, not copies, so its entries are usable only
// as long as this collection keeps those members.
void TGClass_QVC_ElementReferences::BuildList(IQVReferenceList& AList) const {
  WithinUpdate(AList, [&] {
    AList.Clear();
    for (std::int32_t i = 0; i < Count(); ++i) {
      if (auto* reference = MemberAs<TGClass_QVC_ElementReference>(*this, i)) {
        AList.AddObject(reference->ReferenceName(), reference);
      }
    }
  });
}

// ---- The live selectors ----

VARNIK_CLASS_DEFINE(TGClass_QVConfigs, TG_Varnik, "TGClass_QVConfigs")

void TGClass_QVConfigs::InitProperties() {}

// The item class is the general base rather than TGClass_QVC_Elementar, so a member need not be a
// selector; that is why ForEachSelector tests each one.
void TGClass_QVConfigs::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TG_Varnik::StaticVarnikClass();
}

// The result is the empty information for whatever class is on the clipboard, so no paste is
// offered.
void TGClass_QVConfigs::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

TGClass_QVC_Elementar* TGClass_QVConfigs::FindConfigByPortalName(std::string_view PortalName) const {
  TGClass_QVC_Elementar* found = nullptr;
  ForEachSelector(*this, [&](TGClass_QVC_Elementar& selector) {
    const std::string name = selector.GetPortalName();
    // Selectors without a portal name return an empty string; the test for it keeps an empty
    // PortalName from matching the first of them.
    if (name.empty() || !SameTextAscii(name, PortalName)) return false;
    found = &selector;
    return true;
  });
  return found;
}

// Resolves the ID to its registered class first, then tests the live selectors by inheritance.
// Collection order decides when several qualify, so a derived selector placed earlier wins over an
// exact match behind it.
TGClass_QVC_Elementar* TGClass_QVConfigs::FindConfigByClassID(std::uint16_t AClassID) const {
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(AClassID);
  if (cls == nullptr) return nullptr;
  TGClass_QVC_Elementar* found = nullptr;
  ForEachSelector(*this, [&](TGClass_QVC_Elementar& selector) {
    if (!selector.VarnikClass().InheritsFrom(*cls)) return false;
    found = &selector;
    return true;
  });
  return found;
}

// Lines that match no live selector are skipped without a message: a request may name
// settings that this graphic does not offer.
void TGClass_QVConfigs::SetPortalParams(const TStringList& AList) {
  for (const std::string& line : AList) {
    TStringList parts = SplitSelectorLine(line);
    // A line needs a selector part and at least one further part; a selector alone changes
    // nothing.
    if (parts.Count() < 2) continue;
    std::int32_t classID = 0;
    // A first part that parses as a number is looked up only as a class ID, with no second try as
    // a portal name. For "476~1~2" the ID is 476 and the parts "1" and "2" remain as values.
    TGClass_QVC_Elementar* target = TryParseInt32(parts[0], classID)
                                        ? FindConfigByClassID(static_cast<std::uint16_t>(classID))
                                        : FindConfigByPortalName(parts[0]);
    if (target == nullptr) continue;
    // The selector part has to go before the values are handed over, because AssignPortalParams
    // reads them by position from index 0.
    parts.Delete(0);
    ReduceListToValues(parts);
    target->AssignPortalParams(parts);
  }
}

void TGClass_QVConfigs::AddCalculatedLocTypeVars(TLTO_CalculatedLocTypeVars& CalculatedLocTypeVars) {
  ForEachSelector(*this, [&](TGClass_QVC_Elementar& selector) {
    selector.AddCalculatedLocTypeVars(CalculatedLocTypeVars);
    // Returning false keeps the walk going, so each live selector can contribute its variables.
    return false;
  });
}

// ---- Class information ----

std::int32_t GetQVClassInfo(std::uint16_t ClassID, std::string& Name, std::int32_t& ImageIndex,
                            TStringList* AList) {
  // The defaults are set before the checks, so both early returns leave a defined Name and
  // ImageIndex and do not touch AList.
  Name = GetResourceText(kMsgUnknown);
  ImageIndex = -1;
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(ClassID);
  // An abstract class cannot be instantiated, and the answers below come from virtual methods that
  // need an instance.
  if (cls == nullptr || cls->IsAbstract()) return -1;
  // The temporary instance is owned here, so it goes also when a class's answer raises.
  const std::unique_ptr<TG_Varnik> instance = cls->CreateRoot();
  auto* selector = dynamic_cast<TGClass_QVC_Elementar*>(instance.get());
  if (selector == nullptr) return -1;
  // AList may be null when only the count is wanted. A selector that takes no request values also
  // returns -1, but its Name and ImageIndex are still filled in, so -1 alone does not mean an
  // unknown class.
  const std::int32_t result = selector->GetPortalParameterInfo(AList);
  Name = selector->GetUserClassName();
  ImageIndex = selector->GetImageIndex();
  return result;
}

}  // namespace varnik
