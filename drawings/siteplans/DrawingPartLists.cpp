// The section and site-plan lists of a graphic and the section layer infos.
#include "drawings/siteplans/DrawingPartLists.h"

#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/UserDesktop.h"
#include "drawings/sections/SectionModel.h"
#include "drawings/sections/SectionObjects.h"
#include "drawings/siteplans/SitePlanModel.h"
#include "graphics/document/GraphicInterface.h"
#include "graphics/styles/SignOutline.h"

namespace varnik {

namespace {

constexpr std::uint32_t kListFrameOptionBits = 192, kListFrameButtonBits = 13, kLayerInfoFrameOptionBits = 1;
// The platform's modal result of the Yes button.
constexpr TModalResult kModalResultYes = 6;

}  // namespace

// ---- Shared list behaviour ----

VARNIK_CLASS_DEFINE(TGClass_DrawingPartList, TG_Varnik, "TGClass_DrawingPartList")

const TVarnikClass& TGClass_DrawingPartList::MemberClass() const { return TG_Varnik::StaticVarnikClass(); }

void TGClass_DrawingPartList::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo = TTG_ClipboardInfo{};
}

void TGClass_DrawingPartList::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &MemberClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(kListFrameOptionBits);
  options.CollectionFrameButton = TCollectionFrameButtons::FromUInt(kListFrameButtonBits);
  options.PropsMsg = kMsgDrawingPartsChanged;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

bool TGClass_DrawingPartList::EnableDeleteCollectionItem(TG_Varnik* member) {
  return member != nullptr && member->ParentVarnik == this;
}

bool TGClass_DrawingPartList::CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText) {
  messageText.clear();
  if (member == nullptr || !HasPlacedObjects(*member)) return true;
  const std::vector<std::uint16_t> lines = DeleteQuestionIDs();
  std::string question;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    if (i > 0) question += i + 1 == lines.size() ? "\r\n\r\n" : "\r\n";
    question += GetResourceText(lines[i]);
  }
  return AskMessageDialogText(question, GetResourceText(kMsgConfirmation), TMsgDlgButtons{mbYes, mbNo}, mbNo,
                              mtConfirmation) == kModalResultYes;
}

void TGClass_DrawingPartList::BeforeDeleteCollectionItem(TG_Varnik* member, bool& /*handled*/) {
  if (member != nullptr && member->ParentVarnik == this) RemovePartElements(*member);
}

std::vector<TG_Varnik*> TGClass_DrawingPartList::ListedParts() const {
  std::vector<TG_Varnik*> parts;
  const TG_Varnik* graphic = GetParentClass(kGraphicClassID);
  if (graphic == nullptr) return parts;
  for (std::int32_t i = 0; i < graphic->Count(); ++i) {
    TG_Varnik* child = graphic->CollectionItemClass(i);
    if (child != nullptr && child->GetVarnikClassRegGUID() == MainPartClassID()) {
      child->SortID = 1;
      parts.push_back(child);
      break;
    }
  }
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (TG_Varnik* member = CollectionItemClass(i)) {
      member->SortID = i + 2;
      parts.push_back(member);
    }
  }
  return parts;
}

void TGClass_DrawingPartList::TreeViewUI_CreateChildNodes() {
  for (TG_Varnik* part : ListedParts()) TreeViewUI_AddChildClass(part);
}

void TGClass_DrawingPartList::ListViewUI_AddClasses(TG_Varnik* listViewClasses) {
  if (listViewClasses == nullptr) return;
  for (TG_Varnik* part : ListedParts()) listViewClasses->AddToCollector(part);
}

// ---- Sections ----

VARNIK_CLASS_DEFINE(TGClass_Sections, TGClass_DrawingPartList, "TGClass_Sections")

void TGClass_Sections::InitProperties() { LoadClassCollection(TGClass_Section::StaticVarnikClass()); }

std::string TGClass_Sections::GetUserClassName() const { return GetResourceText(kMsgSections); }

const TVarnikClass& TGClass_Sections::MemberClass() const { return TGClass_Section::StaticVarnikClass(); }

bool TGClass_Sections::HasPlacedObjects(TG_Varnik& member) const {
  const auto* section = CachedDynamicCast<TGClass_Section>(&member);
  const TGClass_SectionObjects* objects = section != nullptr ? section->SectionObjects() : nullptr;
  return objects != nullptr && objects->SchnittBrgC() >= 1;
}

void TGClass_Sections::RemovePartElements(TG_Varnik& member) {
  const IVarnikSection* section = SectionOf(&member);
  IVarnikGraphic* graphic = GraphicOf(*this);
  if (section == nullptr || graphic == nullptr) return;
  for (const std::int32_t layer : section->SectionLayerNumbers()) {
    graphic->OBJECTS_DeleteByLayer(layer);
    graphic->LAYER_Delete(layer);
  }
}

// ---- Site plans ----

VARNIK_CLASS_DEFINE(TGClass_Siteplans, TGClass_DrawingPartList, "TGClass_Siteplans")

void TGClass_Siteplans::InitProperties() { LoadClassCollection(TGClass_SitePlan::StaticVarnikClass()); }

std::string TGClass_Siteplans::GetUserClassName() const { return GetResourceText(kMsgSiteplans); }

const TVarnikClass& TGClass_Siteplans::MemberClass() const { return TGClass_SitePlan::StaticVarnikClass(); }

bool TGClass_Siteplans::HasPlacedObjects(TG_Varnik& member) const {
  const auto* plan = CachedDynamicCast<TGClass_SitePlan>(&member);
  return plan != nullptr && plan->ObjectCount() > 0;
}

void TGClass_Siteplans::RemovePartElements(TG_Varnik& member) {
  if (auto* plan = CachedDynamicCast<TGClass_SitePlan>(&member)) plan->BeforeDelete();
}

// ---- Section layer infos ----

VARNIK_CLASS_DEFINE(TGClass_SectionLayerInfo, TG_Varnik, "TGClass_SectionLayerInfo")

void TGClass_SectionLayerInfo::InitProperties() {
  InitProperty<TG_PropertyString>(SectionLayernameIdent);
  InitVarnikClass<TGClass_SignOutLine>(SignOutLineIdent, 1);
}

void TGClass_SectionLayerInfo::SetUserClassName(const std::string& value) {
  SetSectionLayername(value.empty() ? GetResourceText(kMsgUntitled) : value);
}

TGClass_SignOutLine* TGClass_SectionLayerInfo::SignOutLine() const {
  return ChildAs<TGClass_SignOutLine>(*this, SignOutLineIdent);
}

VARNIK_CLASS_DEFINE(TGClass_SectionLayerInfos, TG_Varnik, "TGClass_SectionLayerInfos")

void TGClass_SectionLayerInfos::InitProperties() { LoadClassCollection(TGClass_SectionLayerInfo::StaticVarnikClass()); }

std::string TGClass_SectionLayerInfos::GetUserClassName() const { return GetResourceText(kMsgGridLayer); }

void TGClass_SectionLayerInfos::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_SectionLayerInfo::StaticVarnikClass();
  options.CollectionFrameOption = TCollectionFrameOptions::FromUInt(kLayerInfoFrameOptionBits);
  options.PropsMsg = 0;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 0;
}

std::vector<TSectionLayerInfo> TGClass_SectionLayerInfos::LayerInfos() const {
  std::vector<TSectionLayerInfo> infos;
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (const auto* info = MemberAs<TGClass_SectionLayerInfo>(*this, i))
      infos.push_back({info->SectionLayername(), info->SignOutLine()});
  }
  return infos;
}

// ---- Registration ----

void ProvideDrawingPartListClasses() {
  ProvideVarnikClass(kSectionsClassID, TGClass_Sections::StaticVarnikClass(), {.ImageIndex = 167, .HelpClassID = 7393});
  RegisterVarnikAttributes(TGClass_Sections::StaticVarnikClass(), {{0, "Section", "TGClass_Section"}});
  ProvideVarnikClass(kSiteplansClassID, TGClass_Siteplans::StaticVarnikClass(),
                     {.ImageIndex = 94, .HelpClassID = 7432});
  RegisterVarnikAttributes(TGClass_Siteplans::StaticVarnikClass(), {{0, "SitePlan", "TGClass_SitePlan"}});
  ProvideVarnikClass(kSectionLayerInfoClassID, TGClass_SectionLayerInfo::StaticVarnikClass(), {.ImageIndex = 151});
  RegisterVarnikAttributes(TGClass_SectionLayerInfo::StaticVarnikClass(),
                           {{1, "SectionLayername", "TG_PropertyString"}, {2, "SignOutLine", "TGClass_SignOutLine"}});
  ProvideVarnikClass(kSectionLayerInfosClassID, TGClass_SectionLayerInfos::StaticVarnikClass(), {.ImageIndex = 180});
  RegisterVarnikAttributes(TGClass_SectionLayerInfos::StaticVarnikClass(),
                           {{0, "SectionLayerInfo", "TGClass_SectionLayerInfo"}});
}

}  // namespace varnik
