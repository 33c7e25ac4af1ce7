// Description, parameters, type parameters and class tree of a dictionary.
#include "catalogues/dictionaries/DictionaryDescription.h"

#include <algorithm>

#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/LanguageDefinitions.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/text/CharClasses.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

namespace {

// The options a registration item decides for its dictionary file.
constexpr std::uint32_t kSystemOptionBits = (1u << 3) | (1u << 4) | (1u << 10) | (1u << 11) | (1u << 12);

void CollectionOptionsOf(TCollectionOptions& options, const TVarnikClass& itemClass, std::uint16_t minCount) {
  options.CollectionClass = &itemClass;
  options.CollectionFrameOption = {tcfb_allbuttons, tcfb_hideworkbutton};
  options.HintRes = kMsgDoubleClickToEdit;
  options.MinItemCount = minCount;
}

using ParamDefList = TLanguageDefinitions<TGClass_DictionaryParamDef, &TGClass_DictionaryParamDef::ParamDefStandard,
                                          &TGClass_DictionaryParamDef::SetParamDefStandard>;

}  // namespace

bool IsInMemDescriptor(std::string_view descriptor) {
  return StartsTextAscii(descriptor, "%IMD") || SameTextAscii(descriptor, "$GEGTYPE") ||
         SameTextAscii(descriptor, "$GEGBEHA");
}

// ---- Description ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryDescription, TG_Varnik, "TGClass_DictionaryDescription")

void TGClass_DictionaryDescription::InitProperties() {
  InitProperty<TG_PropertyString>(DescriptorIdent);
  InitProperty<TG_PropertyString>(DisplayNameIdent);
  InitProperty<TG_PropertyWord32>(OptionsIdent);
  InitProperty<TG_PropertyWord16>(DefaultStandardIdent);
  InitProperty<TG_PropertyString>(DelimitersIdent);
}

void TGClass_DictionaryDescription::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"Descriptor", "DisplayName", "Options", "DefaultStandard", "Delimiters"};
}

void TGClass_DictionaryDescription::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishText(properties, "Descriptor", [this] { return Descriptor(); });
  PublishText(properties, "DisplayName", [this] { return DisplayName(); });
  PublishInteger(properties, "Options", [this] { return Options(); });
  PublishInteger(properties, "DefaultStandard", [this] { return DefaultStandard(); });
  PublishText(properties, "Delimiters", [this] { return Delimiters(); });
}

void TGClass_DictionaryDescription::SetDelimiters(std::string_view value) {
  SetPVString(DelimitersIdent, value);
  PrepareDelimiters();
}

void TGClass_DictionaryDescription::PrepareDelimiters() {
  FCutChar = Utf8ToU32(Delimiters());
  FCutMain = 0;
  FCutDef = 0;
  if (Option(TwoDelimitersBit)) {
    if (!FCutChar.empty()) FCutMain = FCutChar[0];
    if (FCutChar.size() > 1) FCutDef = FCutChar[1];
  } else if (!FCutChar.empty()) {
    FCutDef = FCutChar[0];
  }
}

bool TGClass_DictionaryDescription::LANU_IsDGK5() const { return SameTextAscii(Descriptor(), "SHDGK5"); }

bool TGClass_DictionaryDescription::IsInMem() const { return IsInMemDescriptor(Descriptor()); }

bool TGClass_DictionaryDescription::CheckSpaces(std::string_view S) const {
  if (LANU_IsDGK5()) return S.empty() || (!IsBlankOrControl(S.front()) && !IsBlankOrControl(S.back()));
  return S.find(' ') == std::string_view::npos;
}

void TGClass_DictionaryDescription::SetSystemOptions(std::uint32_t ASystemOptions) {
  SetOptions((Options() & ~kSystemOptionBits) | (ASystemOptions & kSystemOptionBits));
}

// ---- Parameter definitions ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryParamDef, TG_Varnik, "TGClass_DictionaryParamDef")

void TGClass_DictionaryParamDef::InitProperties() {
  InitProperty<TG_PropertyWord16>(ParamDefStandardIdent);
  InitProperty<TG_PropertyString>(ContentStreamIdent);
  InitProperty<TG_PropertyString>(NormIdent);
  InitVarnikClass<TGClass_LocalizeStrings>(ContentLocalizeIdent);
}

void TGClass_DictionaryParamDef::AfterInitProperties() {
  const std::string stored = ContentStream();
  if (!stored.empty() && ContentLocalizeStrings()->Count() == 0) SetContent(stored);
}

std::string TGClass_DictionaryParamDef::GetUserClassName() const { return GetResourceText(kMsgNotDefined); }

void TGClass_DictionaryParamDef::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"ParamDefStandard", "Content", "Norm"};
}

void TGClass_DictionaryParamDef::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishInteger(properties, "ParamDefStandard", [this] { return ParamDefStandard(); });
  PublishText(properties, "Content", [this] { return Content(); });
  PublishText(properties, "Norm", [this] { return Norm(); });
}

std::string TGClass_DictionaryParamDef::Content() const {
  const TGClass_LocalizeStrings* localized = ContentLocalizeStrings();
  if (localized != nullptr && localized->Count() > 0) {
    std::string text = localized->GetUIString(gstr_automatic);
    if (!text.empty()) return text;
  }
  return ContentStream();
}

void TGClass_DictionaryParamDef::SetContent(std::string_view value) {
  SetPVString(ContentStreamIdent, value);
  ContentLocalizeStrings()->SetString(DictionaryResourceLanguage(ParamDefStandard()), value);
}

TGClass_LocalizeStrings* TGClass_DictionaryParamDef::ContentLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, ContentLocalizeIdent);
}

VARNIK_CLASS_DEFINE(TGClass_DictionaryParamDefs, TG_Varnik, "TGClass_DictionaryParamDefs")

void TGClass_DictionaryParamDefs::InitProperties() { LoadClassCollection(TGClass_DictionaryParamDef::StaticVarnikClass()); }

std::string TGClass_DictionaryParamDefs::GetUserClassName() const { return GetResourceText(kMsgLanguages); }

void TGClass_DictionaryParamDefs::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  CollectionOptionsOf(options, TGClass_DictionaryParamDef::StaticVarnikClass(), 1);
}

TGClass_DictionaryParamDef* TGClass_DictionaryParamDefs::FindParamDef(std::int32_t ATranslateLanguage) const {
  return ParamDefList::Find(*this, ATranslateLanguage);
}

TGClass_DictionaryParamDef* TGClass_DictionaryParamDefs::DefaultParamDef() const { return ParamDefList::Default(*this); }

void TGClass_DictionaryParamDefs::CheckDefaultItem() { ParamDefList::CheckDefaultItem(*this); }

TGClass_DictionaryParamDef* TGClass_DictionaryParamDefs::LanguageParamDefNeeded(std::int32_t ATranslateLanguage) {
  return ParamDefList::Needed(*this, ATranslateLanguage);
}

void TGClass_DictionaryParamDefs::RemoveParamDef(std::int32_t ATranslateLanguage) {
  ParamDefList::Remove(*this, ATranslateLanguage);
}

void TGClass_DictionaryParamDefs::CopyParamDef(std::int32_t AFromLanguage, std::int32_t AToLanguage) {
  ParamDefList::Copy(*this, AFromLanguage, AToLanguage);
}

void TGClass_DictionaryParamDefs::ChangeParamDefLanguage(std::int32_t AFromLanguage, std::int32_t AToLanguage) {
  ParamDefList::ChangeLanguage(*this, AFromLanguage, AToLanguage);
}

TGClass_DictionaryParamDef* TGClass_DictionaryParamDefs::DefOf(std::int32_t ATranslateLanguage) const {
  return ATranslateLanguage == 0 ? DefaultParamDef() : FindParamDef(ATranslateLanguage);
}

std::string TGClass_DictionaryParamDefs::ParamContent(std::int32_t ATranslateLanguage) const {
  const TGClass_DictionaryParamDef* def = DefOf(ATranslateLanguage);
  return def != nullptr ? def->Content() : std::string();
}

std::string TGClass_DictionaryParamDefs::ParamNorm(std::int32_t ATranslateLanguage) const {
  const TGClass_DictionaryParamDef* def = DefOf(ATranslateLanguage);
  return def != nullptr ? def->Norm() : std::string();
}

// ---- Parameters ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryParam, TG_Varnik, "TGClass_DictionaryParam")

void TGClass_DictionaryParam::InitProperties() {
  InitProperty<TG_PropertyString>(ParamNameIdent);
  InitVarnikClass<TGClass_DictionaryParamDefs>(ParamDefsIdent);
}

void TGClass_DictionaryParam::AfterAddCollectionItem() { ParamDefs()->CheckDefaultItem(); }

void TGClass_DictionaryParam::GetJSONExportPropertyNames(TStringList& list) const { list = {"ParamName", "ParamDefs"}; }

void TGClass_DictionaryParam::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishText(properties, "ParamName", [this] { return ParamName(); });
  properties.AddObject("ParamDefs", [this] { return static_cast<TG_Varnik*>(ParamDefs()); });
}

TGClass_DictionaryParamDefs* TGClass_DictionaryParam::ParamDefs() const {
  return ChildAs<TGClass_DictionaryParamDefs>(*this, ParamDefsIdent);
}

std::string TGClass_DictionaryParam::DefaultContent() const {
  const TGClass_DictionaryParamDef* def = ParamDefs()->DefaultParamDef();
  return def != nullptr ? def->Content() : std::string();
}

void TGClass_DictionaryParam::SetDefaultContent(std::string_view value) {
  if (TGClass_DictionaryParamDef* def = ParamDefs()->DefaultParamDef()) def->SetContent(value);
}

bool TGClass_DictionaryParam::IsTRNUMBVar() const { return StartsTextAscii(ParamName(), "$TRNUMB"); }

VARNIK_CLASS_DEFINE(TGClass_DictionaryParams, TG_Varnik, "TGClass_DictionaryParams")

void TGClass_DictionaryParams::InitProperties() { LoadClassCollection(TGClass_DictionaryParam::StaticVarnikClass()); }

std::string TGClass_DictionaryParams::GetUserClassName() const { return GetResourceText(kMsgListOfCodes); }

void TGClass_DictionaryParams::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  CollectionOptionsOf(options, TGClass_DictionaryParam::StaticVarnikClass(), 1);
}

TGClass_DictionaryParam* TGClass_DictionaryParams::ParamAt(std::int32_t index) const {
  return MemberAs<TGClass_DictionaryParam>(*this, index);
}

TGClass_DictionaryParam* TGClass_DictionaryParams::FindParam(std::string_view ParamName) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_DictionaryParam* param = ParamAt(i);
    if (param != nullptr && SameTextAscii(param->ParamName(), ParamName)) return param;
  }
  return nullptr;
}

TGClass_DictionaryParam* TGClass_DictionaryParams::AddParam(std::string_view ParamName) {
  auto* param = static_cast<TGClass_DictionaryParam*>(AddClassToCollection(TGClass_DictionaryParam::StaticVarnikClass()));
  param->SetParamName(ParamName);
  return param;
}

std::string TGClass_DictionaryParams::GetParamContent(std::string_view ParamName, std::int32_t ATranslateLanguage) const {
  const TGClass_DictionaryParam* param = FindParam(ParamName);
  return param != nullptr ? param->ParamDefs()->ParamContent(ATranslateLanguage) : std::string();
}

std::string TGClass_DictionaryParams::GetParamNorm(std::string_view ParamName, std::int32_t ATranslateLanguage) const {
  const TGClass_DictionaryParam* param = FindParam(ParamName);
  return param != nullptr ? param->ParamDefs()->ParamNorm(ATranslateLanguage) : std::string();
}

// ---- Type parameters ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryTypeParam, TG_Varnik, "TGClass_DictionaryTypeParam")

void TGClass_DictionaryTypeParam::InitProperties() {
  InitProperty<TG_PropertyInt32>(TypeIDIdent);
  InitProperty<TG_PropertyString>(TypeNameIdent);
  InitProperty<TG_PropertyInt32>(TypeOptionIdent);
  InitVarnikClass<TGClass_DictionaryCodeTypes>(TypeTypesIdent);
}

std::string TGClass_DictionaryTypeParam::GetUserClassName() const { return NameOrResourceText(TypeName(), kMsgCode); }

void TGClass_DictionaryTypeParam::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"TypeID", "TypeName", "TypeOption", "TypeTypes"};
}

void TGClass_DictionaryTypeParam::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  PublishInteger(properties, "TypeID", [this] { return TypeID(); });
  PublishText(properties, "TypeName", [this] { return TypeName(); });
  PublishInteger(properties, "TypeOption", [this] { return TypeOption(); });
  properties.AddObject("TypeTypes", [this] { return static_cast<TG_Varnik*>(TypeTypes()); });
}

TGClass_DictionaryCodeTypes* TGClass_DictionaryTypeParam::TypeTypes() const {
  return ChildAs<TGClass_DictionaryCodeTypes>(*this, TypeTypesIdent);
}

VARNIK_CLASS_DEFINE(TGClass_DictionaryTypeParams, TG_Varnik, "TGClass_DictionaryTypeParams")

void TGClass_DictionaryTypeParams::InitProperties() { LoadClassCollection(TGClass_DictionaryTypeParam::StaticVarnikClass()); }

std::string TGClass_DictionaryTypeParams::GetUserClassName() const { return GetResourceText(kMsgListOfCodes); }

void TGClass_DictionaryTypeParams::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  CollectionOptionsOf(options, TGClass_DictionaryTypeParam::StaticVarnikClass(), 1);
}

TGClass_DictionaryTypeParam* TGClass_DictionaryTypeParams::AddTypeParam(std::int32_t ATypeID, std::string_view AName,
                                                                        std::int32_t AOption) {
  auto* param =
      static_cast<TGClass_DictionaryTypeParam*>(AddClassToCollection(TGClass_DictionaryTypeParam::StaticVarnikClass()));
  param->SetTypeID(ATypeID);
  param->SetTypeName(AName);
  param->SetTypeOption(AOption);
  return param;
}

template <class P>
TGClass_DictionaryTypeParam* TGClass_DictionaryTypeParams::FirstWhere(P&& predicate) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    auto* param = MemberAs<TGClass_DictionaryTypeParam>(*this, i);
    if (param != nullptr && predicate(*param)) return param;
  }
  return nullptr;
}

TGClass_DictionaryTypeParam* TGClass_DictionaryTypeParams::FindParamByID(std::int32_t ATypeID) const {
  return FirstWhere([&](const TGClass_DictionaryTypeParam& p) { return p.TypeID() == ATypeID; });
}

TGClass_DictionaryTypeParam* TGClass_DictionaryTypeParams::FindParamByTypeName(std::string_view AName) const {
  return FirstWhere([&](const TGClass_DictionaryTypeParam& p) { return SameTextAscii(p.TypeName(), AName); });
}

TGClass_DictionaryTypeParam* TGClass_DictionaryTypeParams::FindParamByTypeOption(std::int32_t Option) const {
  return FirstWhere([&](const TGClass_DictionaryTypeParam& p) { return p.TypeOption() == Option; });
}

// ---- Tree ----

VARNIK_CLASS_DEFINE(TGClass_DictionaryTreeNode, TG_Varnik, "TGClass_DictionaryTreeNode")

void TGClass_DictionaryTreeNode::InitProperties() {
  if (InitProperty<TG_PropertyByte>(NodeTypeIdent)) SetPVByte(NodeTypeIdent, dicttn_code);
  InitProperty<TG_PropertyString>(NodeNameIdent);
  InitProperty<TG_PropertyString>(NodeDataIdent);
  InitVarnikClass<TGClass_DictionaryTreeNodes>(ChildNodesIdent);
  InitProperty<TG_PropertyString>(NodeCategoriesIdent);
}

TDictTreeNodeType TGClass_DictionaryTreeNode::NodeType() const {
  return GetPVByte(NodeTypeIdent) == dicttn_class ? dicttn_class : dicttn_code;
}

std::string TGClass_DictionaryTreeNode::GetUserClassName() const {
  return NameOrResourceText(NodeName(), NodeType() == dicttn_code ? kMsgCode : kMsgClassNode);
}

std::int32_t TGClass_DictionaryTreeNode::GetImageIndex() const {
  if (dynamic_cast<const TGClass_DictionaryTreeNodes*>(ParentVarnik) == nullptr) return 169;
  return NodeType() == dicttn_code ? 110 : 171;
}

bool TGClass_DictionaryTreeNode::ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) {
  TG_Varnik* dictionary = GetParentClass(kDictionaryClassID);
  return dictionary == nullptr || dictionary->ClassIsValid(object, validInfo);
}

void TGClass_DictionaryTreeNode::GetJSONExportPropertyNames(TStringList& list) const {
  list = {"NodeType", "NodeName", "NodeData", "ChildNodes", "NodeCategories"};
}

void TGClass_DictionaryTreeNode::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.Add("NodeType", TPublishedType::Enumeration, [this] { return TVarValue(static_cast<std::int32_t>(NodeType())); });
  PublishText(properties, "NodeName", [this] { return NodeName(); });
  PublishText(properties, "NodeData", [this] { return NodeData(); });
  properties.AddObject("ChildNodes", [this] { return static_cast<TG_Varnik*>(ChildNodes()); });
  PublishText(properties, "NodeCategories", [this] { return NodeCategories(); });
}

TGClass_DictionaryTreeNodes* TGClass_DictionaryTreeNode::ChildNodes() const {
  return ChildAs<TGClass_DictionaryTreeNodes>(*this, ChildNodesIdent);
}

std::int32_t TGClass_DictionaryTreeNode::ChildCount() const {
  const TGClass_DictionaryTreeNodes* nodes = ChildNodes();
  return nodes != nullptr ? nodes->Count() : 0;
}

TGClass_DictionaryTreeNode* TGClass_DictionaryTreeNode::Child(std::int32_t index) const {
  return MemberAs<TGClass_DictionaryTreeNode>(*ChildNodes(), index);
}

TGClass_DictionaryTreeNode* TGClass_DictionaryTreeNode::AddChild(TDictTreeNodeType type, std::string_view name,
                                                                 std::string_view data) {
  auto* node = static_cast<TGClass_DictionaryTreeNode*>(
      ChildNodes()->AddClassToCollection(TGClass_DictionaryTreeNode::StaticVarnikClass()));
  node->SetNodeType(type);
  node->SetNodeName(name);
  node->SetNodeData(data);
  return node;
}

void TGClass_DictionaryTreeNode::GetParentNodeNameList(TStringList& AList) const {
  AList.Clear();
  for (const TG_Varnik* p = ParentVarnik; p != nullptr; p = p->ParentVarnik) {
    if (const auto* node = dynamic_cast<const TGClass_DictionaryTreeNode*>(p)) AList.Add(node->NodeName());
  }
}

bool TGClass_DictionaryTreeNode::NodeHasInputCategory(std::string_view AInputCategory) const {
  const std::string categories = NodeCategories();
  if (AInputCategory.empty() || categories.empty()) return true;
  TStringList parts;
  SplitAtChar(categories, U',', parts, true, true);
  return std::any_of(parts.begin(), parts.end(),
                     [&](const std::string& part) { return SameTextLocale(part, AInputCategory); });
}

VARNIK_CLASS_DEFINE(TGClass_DictionaryTreeNodes, TG_Varnik, "TGClass_DictionaryTreeNodes")

void TGClass_DictionaryTreeNodes::InitProperties() { LoadClassCollection(TGClass_DictionaryTreeNode::StaticVarnikClass()); }

void TGClass_DictionaryTreeNodes::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  CollectionOptionsOf(options, TGClass_DictionaryTreeNode::StaticVarnikClass(), 0);
}

VARNIK_CLASS_DEFINE(TGClass_DictionaryTree, TG_Varnik, "TGClass_DictionaryTree")

void TGClass_DictionaryTree::InitProperties() {
  if (InitVarnikClass<TGClass_DictionaryTreeNode>(RootNodeIdent)) RootNode()->SetNodeType(dicttn_class);
}

void TGClass_DictionaryTree::GetJSONExportPropertyNames(TStringList& list) const { list = {"RootNode"}; }

void TGClass_DictionaryTree::GetPublishedProperties(TPublishedProperties& properties) const {
  TG_Varnik::GetPublishedProperties(properties);
  properties.AddObject("RootNode", [this] { return static_cast<TG_Varnik*>(RootNode()); });
}

TGClass_DictionaryTreeNode* TGClass_DictionaryTree::RootNode() const {
  return ChildAs<TGClass_DictionaryTreeNode>(*this, RootNodeIdent);
}

namespace {

void FindLastClassEntry(TGClass_DictionaryTreeNode& node, std::string_view data, TGClass_DictionaryTreeNode*& found) {
  if (node.NodeType() == dicttn_class && node.NodeData() == data) {
    found = &node;
    return;
  }
  for (std::int32_t i = 0; i < node.ChildCount(); ++i) FindLastClassEntry(*node.Child(i), data, found);
}

}  // namespace

TGClass_DictionaryTreeNode* TGClass_DictionaryTree::GetTreeClassEntryByClassData(std::string_view AClassData) const {
  TGClass_DictionaryTreeNode* found = nullptr;
  if (TGClass_DictionaryTreeNode* root = RootNode()) FindLastClassEntry(*root, AClassData, found);
  return found;
}

void TGClass_DictionaryTree::CodeChanged(std::string_view AOldCode, std::string_view ANewCode) {
  RootNode()->Walk([&](TGClass_DictionaryTreeNode* node) {
    if (node->NodeType() == dicttn_code && node->NodeName() == AOldCode) node->SetNodeName(ANewCode);
    return true;
  });
}

}  // namespace varnik
