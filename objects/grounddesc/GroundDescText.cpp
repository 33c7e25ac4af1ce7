// Property values of a ground type and their PROPERTY elements: free text, or the codes of the
// property's dictionary walked as a SEP3 code tree, plain texts in the translation type, with
// adjective endings made to agree for translation types 8 and 22.
#include "objects/grounddesc/GroundDescText.h"

#include <algorithm>
#include <memory>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/model/ClassSearch.h"
#include "core/model/NamedTree.h"
#include "core/model/ValueLists.h"
#include "core/model/Variant.h"
#include "core/text/Identifiers.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/Utf8.h"
#include "objects/grounddesc/GroundDescBorehole.h"
#include "objects/grounddesc/GroundDescConfig.h"
#include "objects/grounddesc/GroundDescXslt.h"

namespace varnik {
namespace {

// Items of a code definition's grammar (class 918).
constexpr std::int32_t kUseGrammarIdent = 1;
constexpr std::int32_t kGrammarTypeIdent = 2;
// The delimiter state GenerateDelimiterInfo gives a node joined by "+".
constexpr std::int32_t kJoinedByPlus = 3;
// The ground type's item that names its configured ground type (class 554).
constexpr std::int32_t kGroundTypeIDIdent = 1;

bool HasAgreement(std::int32_t translateTRC) {
  return translateTRC == kUGLGrammarTranslation1 || translateTRC == kUGLGrammarTranslation2;
}

std::string_view Ending(std::int32_t translateTRC, TCWB_GrammatikType type) {
  const auto& endings = translateTRC == kUGLGrammarTranslation1 ? kUGLEndings8 : kUGLEndings22;
  return endings[type <= gcgrat_mehrzahl ? type : gcgrat_unknown];
}

// What the walk of one value's code tree shares.
struct TPropertyWalk {
  TVarnikTreeSEP3& Tree;
  const TGClass_Dictionary& Dictionary;
  std::int32_t TranslateTRC;
  TCWB_GrammatikType Found = gcgrat_unknown;
  TCWB_GrammatikType Current;

  void WriteNode(TGClass_VarnikTreeNode* node, const IXMLNode& element);
  void WriteChildren(TGClass_VarnikTreeNode* node, const IXMLNode& element) {
    for (auto* child = node->GetFirstChild(); child != nullptr; child = node->GetNextChild(child))
      WriteNode(child, element);
  }
  void WriteCode(TGClass_VarnikTreeNode* node, const IXMLNode& element, const TSEP3_NodeCodeInfo& info);
  void WriteTransition(TGClass_VarnikTreeNode* node, const IXMLNode& element);
  std::string CodeValue(const TSEP3_NodeCodeInfo& info);
  const TGClass_Dictionary& CodeDictionary(const TSEP3_NodeCodeInfo& info) const {
    if (info.Dictionaries != nullptr && !info.DicDesc.empty())
      if (const TGClass_Dictionary* own = info.Dictionaries->GetDictionaryByDescriptor(info.DicDesc)) return *own;
    return Dictionary;
  }
};

void TPropertyWalk::WriteNode(TGClass_VarnikTreeNode* node, const IXMLNode& element) {
  const std::string text = node->Text();
  if (text == kSEP3Root || text == kSEP3Enumeration) {
    WriteChildren(node, element);
    return;
  }
  TSEP3_NodeCodeInfo info;
  if (Tree.GetNodeCodeInfo(node, TranslateTRC, Klartext, info)) {
    WriteCode(node, element, info);
    return;
  }
  if (text == kSEP3Transition) {
    WriteTransition(node, element);
    return;
  }
  const IXMLNode child = element.AddChild(text == kSEP3AttributeGroup ? "ATTRIBUTES" : "UNKNOWN");
  WriteChildren(node, child);
}

void TPropertyWalk::WriteCode(TGClass_VarnikTreeNode* node, const IXMLNode& element, const TSEP3_NodeCodeInfo& info) {
  const IXMLNode content = element.AddChild("CONTENT");
  if (info.TypOK && info.DictCode != nullptr) {
    TStringList types;
    CodeDictionary(info).TYPES_GetTypeList(*info.DictCode->CodeTypes()->Types(), types, false);
    content.SetAttribute("Type", types.Count() > 0 ? types[0] : std::string("UNKNOWN"));
  }
  content.SetAttribute("Code", info.TheCode);
  content.SetAttribute("Value", CodeValue(info));
  WriteChildren(node, content);
}

std::string TPropertyWalk::CodeValue(const TSEP3_NodeCodeInfo& info) {
  if (!HasAgreement(TranslateTRC)) return info.Klar;
  if (!info.CodeFound || info.DictCode == nullptr) return info.Klar;
  const TGClass_DictionaryCodeDef* definition = info.DictCode->CodeDefs()->FindCodeDef(TranslateTRC);
  if (definition == nullptr || definition->Grammar() == nullptr) return info.Klar;
  const auto own = static_cast<TCWB_GrammatikType>(definition->Grammar()->GetPVByte(kGrammarTypeIdent));
  const bool useGrammar = definition->Grammar()->GetPVBoolean(kUseGrammarIdent);
  if (Found == gcgrat_unknown) Found = own;
  if (Current == gcgrat_unknown) Current = Found;
  if (useGrammar && Current != gcgrat_unknown && Current != own) return UGLAgreeEnding(info.Klar, TranslateTRC, Current);
  return info.Klar;
}

void TPropertyWalk::WriteTransition(TGClass_VarnikTreeNode* node, const IXMLNode& element) {
  const IXMLNode transition = element.AddChild("TRANSITION");
  bool joinedByPlus = false;
  for (auto* child = node->GetFirstChild(); child != nullptr; child = node->GetNextChild(child))
    if (child->StateIndex == kJoinedByPlus) joinedByPlus = true;
  if (joinedByPlus) {
    std::string plus = Dictionary.PARAMS_GetPlusTranslation(TranslateTRC, true);
    if (TranslateTRC == kUGLGrammarTranslation2 && Current >= gcgrat_frau && Current <= gcgrat_mehrzahl)
      plus = ReplaceAll(plus, kUGLPlusEnding22, Ending(TranslateTRC, Current));
    transition.SetAttribute("Code", "+");
    transition.SetAttribute("Value", plus);
  } else {
    transition.SetAttribute("Code", "-");
    transition.SetAttribute("Value", Dictionary.PARAMS_GetMinusTranslation(TranslateTRC, true));
  }
  WriteChildren(node, transition);
}

}  // namespace

std::string UGLAgreeEnding(std::string_view AText, std::int32_t ATranslateTRC, TCWB_GrammatikType AType) {
  if (!HasAgreement(ATranslateTRC) || AType == gcgrat_unknown || AType > gcgrat_mehrzahl) return std::string(AText);
  const int replaced = ATranslateTRC == kUGLGrammarTranslation1 ? 1 : 2;
  const int kept = std::max(0, CharLength(AText) - replaced);
  return CharSubstr(AText, 0, kept) + std::string(Ending(ATranslateTRC, AType));
}

// ---- TGClass_UGL_Property ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Property, TG_Varnik, "TGClass_UGL_Property")

void TGClass_UGL_Property::InitProperties() {
  InitProperty<TG_PropertyWord16>(PropertyGUIDIdent);
  InitProperty<TG_PropertyString>(PropValueIdent);
  InitProperty<TG_PropertyString>(UGL_PropertyGUIDIdent);
}

void TGClass_UGL_Property::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  SetUGL_PropertyGUID(NewGUIDString());
}

const TGClass_UGL_Conf_GroundType* TGClass_UGL_Property::UGL_Conf_GroundType() const {
  const TG_Varnik* properties = ParentVarnik;
  const TG_Varnik* groundType = properties != nullptr ? properties->ParentVarnik : nullptr;
  if (groundType == nullptr) return nullptr;
  const auto* borehole = GetParentClass<TGClass_UGL_Borehole>();
  const TGClass_UGL_Conf_Standard* standard = borehole != nullptr ? borehole->UGL_Config_Standard() : nullptr;
  const TGClass_UGL_Conf_GroundTypes* types = standard != nullptr ? standard->UGL_Conf_GroundTypes() : nullptr;
  if (types == nullptr) return nullptr;
  return dynamic_cast<const TGClass_UGL_Conf_GroundType*>(types->CollectionClassItemByValue(
      TGClass_UGL_Conf_GroundType::GroundTypeIDIdent, TVarValue(groundType->GetPVWord16(kGroundTypeIDIdent))));
}

const TGClass_UGL_Conf_PropertyLink* TGClass_UGL_Property::UGL_Conf_PropertyLink() const {
  const TGClass_UGL_Conf_GroundType* groundType = UGL_Conf_GroundType();
  const TGClass_UGL_Conf_PropertyLinks* links = groundType != nullptr ? groundType->UGL_Conf_PropertyLinks() : nullptr;
  if (links == nullptr) return nullptr;
  return dynamic_cast<const TGClass_UGL_Conf_PropertyLink*>(
      links->CollectionClassItemByValue(TGClass_UGL_Conf_PropertyLink::PropertyIDIdent, TVarValue(PropertyGUID())));
}

const TGClass_UGL_Conf_Property* TGClass_UGL_Property::UGL_Conf_Property() const {
  const TGClass_UGL_Conf_PropertyLink* link = UGL_Conf_PropertyLink();
  return link != nullptr ? link->UGL_Conf_Property() : nullptr;
}

bool TGClass_UGL_Property::MainRequired() const {
  const TGClass_UGL_Conf_PropertyLink* link = UGL_Conf_PropertyLink();
  return link != nullptr && link->MainRequired();
}

bool TGClass_UGL_Property::SubRequired() const {
  const TGClass_UGL_Conf_PropertyLink* link = UGL_Conf_PropertyLink();
  return link != nullptr && link->SubRequired();
}

std::string TGClass_UGL_Property::PropertyName() const {
  const TGClass_UGL_Conf_Property* property = UGL_Conf_Property();
  return property != nullptr ? property->Name() : StructureFieldName();
}

TCWB_GrammatikType TGClass_UGL_Property::UGLXML(const IXMLNode& ParentNode, std::int32_t TranslateTRC,
                                                TCWB_GrammatikType CurrentGrammatikType) const {
  const TGClass_UGL_Conf_Property* property = UGL_Conf_Property();
  if (property == nullptr) return gcgrat_unknown;
  const IXMLNode element = ParentNode.AddChild("PROPERTY");
  element.SetAttribute("ID", std::to_string(property->PropertyID()));
  // The English entry; a configuration that holds only a neutral name gives that one.
  const TGClass_LocalizeStrings* names = property->Name_LocalizeStrings();
  element.SetAttribute("Name", names != nullptr ? names->GetUIString(gstr_english) : property->PlainName());
  const std::string value = PropValue();
  if (value.empty()) return gcgrat_unknown;

  const TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  const TGClass_Dictionary* dictionary =
      registration != nullptr ? registration->GetDictionaryByDescriptor(property->Dictionary()) : nullptr;
  if (dictionary == nullptr) {
    const IXMLNode content = element.AddChild("CONTENT");
    content.SetAttribute("Type", "Property");
    content.SetAttribute("Code", "");
    content.SetAttribute("Value", value);
    return gcgrat_unknown;
  }
  const std::int32_t translateTRC = TranslateTRC != 0 ? TranslateTRC : dictionary->Description()->DefaultStandard();
  auto tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  tree->CreateTree(dictionary->Description()->Descriptor(), value, 0.0, 0.0, false, 0);
  tree->GenerateDelimiterInfo();
  TPropertyWalk walk{*tree, *dictionary, translateTRC, gcgrat_unknown, CurrentGrammatikType};
  if (TGClass_VarnikTreeNode* root = tree->RootNode()) walk.WriteNode(root, element);
  return walk.Found;
}

// ---- TGClass_UGL_Properties ----

VARNIK_CLASS_DEFINE(TGClass_UGL_Properties, TG_Varnik, "TGClass_UGL_Properties")

void TGClass_UGL_Properties::InitProperties() { LoadClassCollection(TGClass_UGL_Property::StaticVarnikClass()); }

TGClass_UGL_Property* TGClass_UGL_Properties::Property(std::int32_t index) const {
  if (index < 0 || index >= Count()) return nullptr;
  return dynamic_cast<TGClass_UGL_Property*>(At(index));
}

TGClass_UGL_Property* TGClass_UGL_Properties::AddProperty(std::uint16_t APropertyGUID, std::string_view APropValue) {
  auto* property = static_cast<TGClass_UGL_Property*>(AddClassToCollection(TGClass_UGL_Property::StaticVarnikClass()));
  property->SetPropertyGUID(APropertyGUID);
  property->SetPropValue(APropValue);
  return property;
}

TGClass_UGL_Property* TGClass_UGL_Properties::FindProperty(std::uint16_t APropertyGUID) const {
  return dynamic_cast<TGClass_UGL_Property*>(
      CollectionClassItemByValue(TGClass_UGL_Property::PropertyGUIDIdent, TVarValue(APropertyGUID)));
}

void TGClass_UGL_Properties::BuildGUIDS(bool AClear) {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_UGL_Property* property = Property(i)) property->SetUGL_PropertyGUID(AClear ? "" : NewGUIDString());
}

void ProvideGroundDescTextClasses() {
  ProvideVarnikClass(kUGLPropertyClassID, TGClass_UGL_Property::StaticVarnikClass());
  ProvideVarnikClass(kUGLPropertiesClassID, TGClass_UGL_Properties::StaticVarnikClass());
}

}  // namespace varnik
