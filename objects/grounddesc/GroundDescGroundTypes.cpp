// The description of a layer or sub-layer and its ground types: the property items follow the
// configured ground type; a ground type is shown, edited, validated and translated through a
// table structure built from its configuration.
#include "objects/grounddesc/GroundDescLayers.h"

#include "catalogues/masks/InputMask.h"
#include "core/model/Variant.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/model/ValidInfo.h"
#include "core/text/Identifiers.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescXmlNode.h"

namespace varnik {
namespace {

constexpr std::string_view kNotInterbedded = "no";

}  // namespace

// ---- TGClass_UGL_GroundType ----

VARNIK_CLASS_DEFINE(TGClass_UGL_GroundType, TG_Varnik, "TGClass_UGL_GroundType")

void TGClass_UGL_GroundType::InitProperties() {
  InitProperty<TG_PropertyWord16>(GroundTypeIDIdent);
  InitVarnikClass(RegisteredClassOf(kUGLPropertiesClassID), UGL_PropertiesIdent);
  if (InitProperty<TG_PropertyString>(UGL_GroundTypeIDIdent)) SetPVString(UGL_GroundTypeIDIdent, NewGUIDString());
}

void TGClass_UGL_GroundType::InitRuntime() { FRuntimeClassNameDescription.clear(); }

void TGClass_UGL_GroundType::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  if (GroundTypeID() != 0) PrepareNeededProperties(GroundTypeID(), false);
}

TG_Varnik* TGClass_UGL_GroundType::UGL_Properties() const {
  return dynamic_cast<TG_Varnik*>(GetObject(UGL_PropertiesIdent));
}

std::int32_t TGClass_UGL_GroundType::PropertyCount() const {
  const TG_Varnik* properties = UGL_Properties();
  return properties != nullptr ? properties->Count() : 0;
}

TG_Varnik* TGClass_UGL_GroundType::Property(std::int32_t index) const {
  const TG_Varnik* properties = UGL_Properties();
  if (properties == nullptr || index < 0 || index >= properties->Count()) return nullptr;
  return dynamic_cast<TG_Varnik*>(properties->At(index));
}

TG_Varnik* TGClass_UGL_GroundType::FindPropertyItem(std::uint16_t APropertyID) const {
  for (std::int32_t i = 0; i < PropertyCount(); ++i)
    if (TG_Varnik* property = Property(i))
      if (property->GetPVWord16(kUGLPropertyGUIDIdent) == APropertyID) return property;
  return nullptr;
}

TG_Varnik* TGClass_UGL_GroundType::AddPropertyItem(std::uint16_t APropertyID, std::string_view AValue) {
  TG_Varnik* properties = UGL_Properties();
  if (properties == nullptr) return nullptr;
  TG_Varnik* property = properties->AddClassToCollection(kUGLPropertyClassID);
  if (property == nullptr) return nullptr;
  property->SetPVWord16(kUGLPropertyGUIDIdent, APropertyID);
  property->SetPVString(kUGLPropValueIdent, AValue);
  return property;
}

TGClass_UGL_LayerData* TGClass_UGL_GroundType::UGL_LayerData() const {
  return GetParentClass<TGClass_UGL_LayerData>();
}

const TGClass_UGL_Conf_GroundTypes* TGClass_UGL_GroundType::UGL_Conf_GroundTypes() const {
  const TGClass_UGL_LayerData* layerData = UGL_LayerData();
  const TGClass_UGL_Conf_Standard* standard = layerData != nullptr ? layerData->UGL_Conf_Standard() : nullptr;
  return standard != nullptr ? standard->UGL_Conf_GroundTypes() : nullptr;
}

namespace {

const TGClass_UGL_Conf_GroundType* FindConfGroundType(const TGClass_UGL_Conf_GroundTypes* groundTypes,
                                                      std::uint16_t id) {
  if (groundTypes == nullptr) return nullptr;
  return dynamic_cast<const TGClass_UGL_Conf_GroundType*>(
      groundTypes->CollectionClassItemByValue(TGClass_UGL_Conf_GroundType::GroundTypeIDIdent, TVarValue(id)));
}

}  // namespace

const TGClass_UGL_Conf_GroundType* TGClass_UGL_GroundType::UGL_Conf_GroundType() const {
  return FindConfGroundType(UGL_Conf_GroundTypes(), GroundTypeID());
}

void TGClass_UGL_GroundType::GetActAndNewConfGroundType(std::uint16_t NewGroundTypeID,
                                                        const TGClass_UGL_Conf_GroundType*& ActConfGroundType,
                                                        const TGClass_UGL_Conf_GroundType*& NewConfGroundType,
                                                        TStringList* ActGUIDList, TStringList* NewGUIDList) const {
  const TGClass_UGL_Conf_GroundTypes* groundTypes = UGL_Conf_GroundTypes();
  ActConfGroundType = FindConfGroundType(groundTypes, GroundTypeID());
  NewConfGroundType = FindConfGroundType(groundTypes, NewGroundTypeID);
  if (ActGUIDList != nullptr && ActConfGroundType != nullptr)
    ActConfGroundType->UGL_Conf_PropertyLinks()->GetPropertyIDList(*ActGUIDList);
  if (NewGUIDList != nullptr && NewConfGroundType != nullptr)
    NewConfGroundType->UGL_Conf_PropertyLinks()->GetPropertyIDList(*NewGUIDList);
}

bool TGClass_UGL_GroundType::CheckLooseProperties(std::uint16_t /*NewGroundTypeID*/, std::string& LooseNames) const {
  LooseNames.clear();
  return false;
}

void TGClass_UGL_GroundType::PrepareNeededProperties(std::uint16_t /*NewGroundTypeID*/,
                                                     bool /*DeleteNotNeededProperties*/) {}

std::string TGClass_UGL_GroundType::GetUserClassName() const {
  if (FRuntimeClassNameDescription.empty()) CreateClassNameDescriptionRecord(nullptr);
  return FRuntimeClassNameDescription;
}

void TGClass_UGL_GroundType::CreateClassNameDescriptionRecord(const TGClass_Record* /*ARecord*/) const {
  const TGClass_UGL_Conf_GroundType* conf = UGL_Conf_GroundType();
  FRuntimeClassNameDescription = conf != nullptr ? conf->Name() : std::string();
}

void TGClass_UGL_GroundType::ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) {
  TG_Varnik::ExecutePasteFromClipboard(clipClass, insertOption);
  if (insertOption != tclpo_PasteClass) return;
  TreeViewUI_RefreshNodeName();
  CheckCalcDescription();
}

bool TGClass_UGL_GroundType::CollectionCompareItemID(std::string& id) const {
  id = std::to_string(GroundTypeID());
  return true;
}

void TGClass_UGL_GroundType::TreeViewUI_RefreshNodeName() {
  FRuntimeClassNameDescription.clear();
  if (TGClass_UGL_SubLayer* subLayer = GetParentClass<TGClass_UGL_SubLayer>()) {
    subLayer->TreeViewUI_RefreshNodeName();
  } else if (TGClass_UGL_Layer* layer = GetParentClass<TGClass_UGL_Layer>()) {
    layer->TreeViewUI_RefreshNodeName();
  }
}

void TGClass_UGL_GroundType::CheckCalcDescription() {
  if (TGClass_UGL_SubLayer* subLayer = GetParentClass<TGClass_UGL_SubLayer>()) {
    subLayer->CheckAutoCalcDescription();
  } else if (TGClass_UGL_Layer* layer = GetParentClass<TGClass_UGL_Layer>()) {
    layer->CheckAutoCalcDescription();
  }
}

std::unique_ptr<TGClass_TableStructure> TGClass_UGL_GroundType::GroundTypeTableStructureNeeded() const {
  return nullptr;
}

std::unique_ptr<TGClass_Record> TGClass_UGL_GroundType::CreateRuntimeStructureRecord(
    TGClass_TableStructure& /*TableStructure*/) const {
  return nullptr;
}

void TGClass_UGL_GroundType::FromRuntimeStructureRecord(TGClass_TableStructure& /*TableStructure*/,
                                                        const TGClass_Record& /*ARecord*/) {}

bool TGClass_UGL_GroundType::CreateStructureAndRuntimeRecord(std::unique_ptr<TGClass_TableStructure>& TableStructure,
                                                             std::unique_ptr<TGClass_Record>& RuntimeRecord) const {
  TableStructure.reset();
  RuntimeRecord.reset();
  return false;
}

std::unique_ptr<TGClass_Mask> TGClass_UGL_GroundType::InputMaskNeeded(bool /*AForSubLayer*/,
                                                                      std::int32_t /*LabelWidth*/) const {
  return nullptr;
}

void TGClass_UGL_GroundType::UGLXML(TUGLXMLNode& /*ParentNode*/, std::uint8_t /*TranslateTRC*/) {}

std::string TGClass_UGL_GroundType::UGLClassData() const { return "U\t" + std::to_string(GroundTypeID()); }

bool TGClass_UGL_GroundType::CheckProperties(TTG_ValidInfo& /*ValidInfo*/) const { return true; }

bool TGClass_UGL_GroundType::ClassIsValid(TG_Varnik* /*AClass*/, TTG_ValidInfo& ValidInfo) {
  if (UGL_Conf_GroundType() == nullptr) {
    ValidInfo.ErrorMessage = GetResourceText(kMsgChooseGroundType);
    return false;
  }
  return CheckProperties(ValidInfo);
}

void TGClass_UGL_GroundType::BuildGUIDS(bool AClear) {
  SetPVString(UGL_GroundTypeIDIdent, AClear ? std::string() : NewGUIDString());
  for (std::int32_t i = 0; i < PropertyCount(); ++i)
    if (TG_Varnik* property = Property(i))
      property->SetPVString(kUGLPropertyIdentityIdent, AClear ? std::string() : NewGUIDString());
}

// ---- TGClass_UGL_GroundTypes ----

VARNIK_CLASS_DEFINE(TGClass_UGL_GroundTypes, TG_Varnik, "TGClass_UGL_GroundTypes")

void TGClass_UGL_GroundTypes::InitProperties() { LoadClassCollection(TGClass_UGL_GroundType::StaticVarnikClass()); }

std::string TGClass_UGL_GroundTypes::GetUserClassName() const { return GetResourceText(kMsgGroundTypes); }

void TGClass_UGL_GroundTypes::GetClipboardInfo(const TVarnikClass& clipboardClass,
                                               TTG_ClipboardInfo& clipboardInfo) const {
  CheckCollectionClipboardInfo(clipboardClass, &TGClass_UGL_GroundType::StaticVarnikClass(),
                               GetResourceText(kMsgGroundType), 296, clipboardInfo);
}

void TGClass_UGL_GroundTypes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons, tcfb_hideworkbutton};
  options.CollectionClass = &TGClass_UGL_GroundType::StaticVarnikClass();
  options.PropsMsg = 296;
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = 2;
  options.OrderImportant = true;
}

TGClass_UGL_GroundType* TGClass_UGL_GroundTypes::GroundType(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_UGL_GroundType*>(At(index));
}

std::string TGClass_UGL_GroundTypes::GetClassNameDescriptions() const {
  std::string result;
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_UGL_GroundType* groundType = GroundType(i)) {
      if (!result.empty()) result += " / ";
      result += groundType->GetUserClassName();
    }
  return result;
}

void TGClass_UGL_GroundTypes::BuildGUIDS(bool AClear) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_UGL_GroundType* groundType = GroundType(i)) groundType->BuildGUIDS(AClear);
}

// ---- TGClass_UGL_Description ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Description, TG_Varnik, "TGClass_UGL_Description")

void TGClass_UGL_Description::InitProperties() {
  if (InitProperty<TG_PropertyString>(InterbeddedCodeIdent)) SetInterbeddedCode(kNotInterbedded);
  InitVarnikClass<TGClass_UGL_GroundTypes>(UGL_GroundTypesIdent);
}

void TGClass_UGL_Description::InitRuntime() {
  VLQ_ID.clear();
  VLQ_NAME.clear();
  VLQ_RESULT.clear();
}

TGClass_UGL_GroundTypes* TGClass_UGL_Description::UGL_GroundTypes() const {
  return dynamic_cast<TGClass_UGL_GroundTypes*>(GetObject(UGL_GroundTypesIdent));
}

TGClass_UGL_LayerData* TGClass_UGL_Description::UGL_LayerData() const {
  return GetParentClass<TGClass_UGL_LayerData>();
}

bool TGClass_UGL_Description::IsInterbedded() const { return InterbeddedCode() != kNotInterbedded; }

void TGClass_UGL_Description::CheckGroundTypeCount() {
  if (Compare_CompareInfo() != nullptr) return;
  TGClass_UGL_GroundTypes* groundTypes = UGL_GroundTypes();
  if (groundTypes == nullptr) return;
  if (IsInterbedded()) {
    while (groundTypes->Count() < 2) groundTypes->AddClassToCollection(TGClass_UGL_GroundType::StaticVarnikClass());
  } else if (groundTypes->Count() == 0) {
    groundTypes->AddClassToCollection(TGClass_UGL_GroundType::StaticVarnikClass());
  } else {
    while (groundTypes->Count() > 1) groundTypes->AtFree(groundTypes->Count() - 1);
  }
}

TGClass_UGL_GroundType* TGClass_UGL_Description::MainGroundType() const {
  const TGClass_UGL_GroundTypes* groundTypes = UGL_GroundTypes();
  return groundTypes != nullptr ? groundTypes->GroundType(0) : nullptr;
}

void TGClass_UGL_Description::UGLXML(TUGLXMLNode& ParentNode, std::uint8_t /*TranslateTRC*/) {
  TUGLXMLNode& node = ParentNode.AddChild("INTERBEDDING");
  node.SetAttribute("Code", InterbeddedCode());
}

bool TGClass_UGL_Description::HasValidInterbeddedCode() const { return !InterbeddedCode().empty(); }

std::string TGClass_UGL_Description::AGSLegendNumber() const {
  const std::size_t point = VLQ_RESULT.find('.');
  return point == std::string::npos ? std::string() : VLQ_RESULT.substr(0, point);
}

}  // namespace varnik
