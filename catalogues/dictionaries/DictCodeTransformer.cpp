// Code transformers: exact code look-ups per field, the CSV form of their items and the
// look-ups by table and field that the object conversion uses.
#include "catalogues/dictionaries/DictCodeTransformer.h"

#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/CollectionOptions.h"
#include "core/model/Variant.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {

void SetTransformCollectionInfo(const TG_Varnik& collection, TCollectionOptions& options,
                                const TVarnikClass& memberClass) {
  collection.TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &memberClass;
  options.MinItemCount = 0;
  options.HintRes = kMsgDoubleClickToEdit;
  options.CollectionFrameOption = TCollectionFrameOptions{tcfb_allbuttons};
}

std::string CodeMappingCaption(const std::string& input, const std::string& output) {
  return input.empty() ? GetResourceText(kMsgCode) : input + " --> " + output;
}

std::string ReplaceFirstOccurringCode(std::string_view code, const TStringList& inputs, const TStringList& outputs) {
  for (int i = 0; i < inputs.Count() && i < outputs.Count(); ++i)
    if (!inputs[i].empty() && code.find(inputs[i]) != std::string_view::npos)
      return ReplaceAll(code, inputs[i], outputs[i]);
  return {};
}

// ---- TGClass_DictCodeTransformItem ----

VARNIK_CLASS_DEFINE(TGClass_DictCodeTransformItem, TG_Varnik, "TGClass_DictCodeTransformItem")

void TGClass_DictCodeTransformItem::InitProperties() {
  InitProperty<TG_PropertyString>(InputCodeIdent);
  InitProperty<TG_PropertyString>(OutputCodeIdent);
  InitProperty<TG_PropertyString>(AlternativFieldIdent);
  InitProperty<TG_PropertyByte>(UseDescriptionTagIdent);
}

std::string TGClass_DictCodeTransformItem::GetUserClassName() const {
  return CodeMappingCaption(InputCode(), OutputCode());
}

// ---- TGClass_DictCodeTransformItems ----

VARNIK_CLASS_DEFINE(TGClass_DictCodeTransformItems, TG_Varnik, "TGClass_DictCodeTransformItems")

TGClass_DictCodeTransformItem* TGClass_DictCodeTransformItems::Item(std::int32_t index) const {
  return dynamic_cast<TGClass_DictCodeTransformItem*>(CollectionItemClass(index));
}

TGClass_DictCodeTransformItem* TGClass_DictCodeTransformItems::AddItem(std::string_view inputCode,
                                                                      std::string_view outputCode) {
  auto* item = static_cast<TGClass_DictCodeTransformItem*>(
      AddClassToCollection(TGClass_DictCodeTransformItem::StaticVarnikClass()));
  item->SetInputCode(inputCode);
  item->SetOutputCode(outputCode);
  return item;
}

void TGClass_DictCodeTransformItems::AddFromCsv(const TStringList& ACsvList) {
  for (const std::string& line : ACsvList) {
    TGClass_DictCodeTransformItem* item = AddItem(Trim(GetDelimitedItem(line, ';', 0)), GetDelimitedItem(line, ';', 1));
    item->SetAlternativField(GetDelimitedItem(line, ';', 2));
    if (!item->AlternativField().empty()) item->SetUseDescriptionTag(GetDelimitedItem(line, ';', 3) == "1");
  }
}

void TGClass_DictCodeTransformItems::SetToCsv(TStringList& ACsvList) const {
  ACsvList.Clear();
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_DictCodeTransformItem* item = Item(i))
      ACsvList.Add(item->InputCode() + ";" + item->OutputCode() + ";" + item->AlternativField() + ";" +
                   (item->UseDescriptionTag() ? "1" : "0"));
}

void TGClass_DictCodeTransformItems::InitProperties() {
  LoadClassCollection(TGClass_DictCodeTransformItem::StaticVarnikClass());
}

std::string TGClass_DictCodeTransformItems::GetUserClassName() const { return GetResourceText(kMsgCodeList); }

void TGClass_DictCodeTransformItems::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetTransformCollectionInfo(*this, options, TGClass_DictCodeTransformItem::StaticVarnikClass());
}

// ---- TGClass_DictCodeTransformDictionary ----

VARNIK_CLASS_DEFINE(TGClass_DictCodeTransformDictionary, TG_Varnik, "TGClass_DictCodeTransformDictionary")

TGClass_DictCodeTransformItems* TGClass_DictCodeTransformDictionary::GetDictCodeTransformItems() const {
  return dynamic_cast<TGClass_DictCodeTransformItems*>(GetObject(DictCodeTransformItemsIdent));
}

std::string TGClass_DictCodeTransformDictionary::ConvertCode(std::string_view ACode) const {
  const TGClass_DictCodeTransformItems* items = GetDictCodeTransformItems();
  for (std::int32_t i = 0; items != nullptr && i < items->Count(); ++i)
    if (const TGClass_DictCodeTransformItem* item = items->Item(i); item != nullptr && item->InputCode() == ACode)
      return item->OutputCode();
  return {};
}

std::string TGClass_DictCodeTransformDictionary::ConvertCodeParts(std::string_view ACode) const {
  TStringList inputs;
  TStringList outputs;
  GetLists(inputs, outputs);
  return ReplaceFirstOccurringCode(ACode, inputs, outputs);
}

void TGClass_DictCodeTransformDictionary::GetLists(TStringList& ASrcList, TStringList& ADstList) const {
  GetCodeLists(GetDictCodeTransformItems(), ASrcList, ADstList);
}

void TGClass_DictCodeTransformDictionary::AddSimpleTransformItem(std::string_view AInputCode,
                                                                 std::string_view AOutputCode) {
  if (TGClass_DictCodeTransformItems* items = GetDictCodeTransformItems()) items->AddItem(AInputCode, AOutputCode);
}

void TGClass_DictCodeTransformDictionary::InitProperties() {
  InitProperty<TG_PropertyString>(InputFieldNameIdent);
  InitProperty<TG_PropertyString>(OutputFieldNameIdent);
  InitVarnikClass<TGClass_DictCodeTransformItems>(DictCodeTransformItemsIdent);
  InitProperty<TG_PropertyString>(InputTableNameIdent);
  InitProperty<TG_PropertyByte>(NeedDestEmptyIdent);
  InitProperty<TG_PropertyString>(DefaultValueIdent);
  InitProperty<TG_PropertyString>(RemarksIdent);
  InitProperty<TG_PropertyByte>(AppendContentIdent);
  InitProperty<TG_PropertyString>(LinkedActionIdent);
}

std::string TGClass_DictCodeTransformDictionary::GetUserClassName() const {
  return NameOrResourceText(InputFieldName(), kMsgDictionaryMaskItem);
}

// ---- TGClass_DictCodeTransformDictionaries ----

VARNIK_CLASS_DEFINE(TGClass_DictCodeTransformDictionaries, TG_Varnik, "TGClass_DictCodeTransformDictionaries")

TGClass_DictCodeTransformDictionary* TGClass_DictCodeTransformDictionaries::Dictionary(std::int32_t index) const {
  return dynamic_cast<TGClass_DictCodeTransformDictionary*>(CollectionItemClass(index));
}

TGClass_DictCodeTransformDictionary* TGClass_DictCodeTransformDictionaries::AddDictionary() {
  return static_cast<TGClass_DictCodeTransformDictionary*>(
      AddClassToCollection(TGClass_DictCodeTransformDictionary::StaticVarnikClass()));
}

bool TGClass_DictCodeTransformDictionaries::HasDestination(std::string_view ADestination) const {
  return CollectionClassItemByValue(TGClass_DictCodeTransformDictionary::InputTableNameIdent,
                                    TVarValue(std::string(ADestination))) != nullptr;
}

void TGClass_DictCodeTransformDictionaries::DestinationSrcFieldList(std::string_view ADestination,
                                                                    TStringList& AFieldList) const {
  AFieldList.Clear();
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_DictCodeTransformDictionary* dictionary = Dictionary(i);
        dictionary != nullptr && SameTextAscii(dictionary->InputTableName(), ADestination))
      AFieldList.Add(dictionary->InputFieldName());
}

void TGClass_DictCodeTransformDictionaries::GetSourceTabList(TStringList& ASrcTabList) const {
  ASrcTabList.Clear();
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_DictCodeTransformDictionary* dictionary = Dictionary(i);
    if (dictionary == nullptr) continue;
    const std::string field = dictionary->InputFieldName();
    const std::size_t dot = field.find('.');
    if (dot == std::string::npos) continue;
    std::string entry = field.substr(0, dot) + "|" + dictionary->InputTableName();
    if (IndexOfCaseSensitive(ASrcTabList, entry) < 0) ASrcTabList.Add(std::move(entry));
  }
}

void TGClass_DictCodeTransformDictionaries::InitProperties() {
  LoadClassCollection(TGClass_DictCodeTransformDictionary::StaticVarnikClass());
}

std::string TGClass_DictCodeTransformDictionaries::GetUserClassName() const {
  return GetResourceText(kMsgDataFields);
}

void TGClass_DictCodeTransformDictionaries::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetTransformCollectionInfo(*this, options, TGClass_DictCodeTransformDictionary::StaticVarnikClass());
}

// ---- TGClass_DictCodeTransformer ----

VARNIK_CLASS_DEFINE(TGClass_DictCodeTransformer, TG_Varnik, "TGClass_DictCodeTransformer")

TGClass_DictCodeTransformDictionaries* TGClass_DictCodeTransformer::GetDictCodeTransformDictionaries() const {
  return dynamic_cast<TGClass_DictCodeTransformDictionaries*>(GetObject(DictCodeTransformDictionariesIdent));
}

void TGClass_DictCodeTransformer::TranformCode(std::string_view AInputDictionary, std::string_view AInputCode,
                                               std::string& AOutputCode, std::string& AAlternativField,
                                               bool& AUseTags) const {
  AOutputCode.assign(AInputCode);
  if (AInputCode.empty()) return;
  AAlternativField.clear();
  AUseTags = false;
  const TGClass_DictCodeTransformDictionaries* dictionaries = GetDictCodeTransformDictionaries();
  for (std::int32_t i = 0; dictionaries != nullptr && i < dictionaries->Count(); ++i) {
    const TGClass_DictCodeTransformDictionary* dictionary = dictionaries->Dictionary(i);
    if (dictionary == nullptr || dictionary->InputFieldName() != AInputDictionary) continue;
    const TGClass_DictCodeTransformItems* items = dictionary->GetDictCodeTransformItems();
    for (std::int32_t j = 0; items != nullptr && j < items->Count(); ++j) {
      const TGClass_DictCodeTransformItem* item = items->Item(j);
      if (item == nullptr || item->InputCode() != AInputCode) continue;
      AOutputCode = item->OutputCode();
      if (std::string alternative = item->AlternativField(); !alternative.empty()) {
        AAlternativField = std::move(alternative);
        AUseTags = item->UseDescriptionTag();
      }
      return;
    }
  }
}

std::string TGClass_DictCodeTransformer::TranformCode(std::string_view AInputDictionary,
                                                      std::string_view AInputCode) const {
  std::string output;
  std::string alternative;
  bool useTags = false;
  TranformCode(AInputDictionary, AInputCode, output, alternative, useTags);
  return output;
}

TGClass_DictCodeTransformDictionary* TGClass_DictCodeTransformer::GetDictionary(std::string_view ATypeIn,
                                                                                std::string_view ATypeOut,
                                                                                std::string_view ATabName) const {
  const TGClass_DictCodeTransformDictionaries* dictionaries = GetDictCodeTransformDictionaries();
  for (std::int32_t i = 0; dictionaries != nullptr && i < dictionaries->Count(); ++i) {
    TGClass_DictCodeTransformDictionary* dictionary = dictionaries->Dictionary(i);
    if (dictionary != nullptr && SameTextAscii(dictionary->InputTableName(), ATabName) &&
        SameTextAscii(dictionary->InputFieldName(), ATypeIn) && SameTextAscii(dictionary->OutputFieldName(), ATypeOut))
      return dictionary;
  }
  return nullptr;
}

void TGClass_DictCodeTransformer::InitProperties() {
  InitVarnikClass<TGClass_DictCodeTransformDictionaries>(DictCodeTransformDictionariesIdent);
  InitProperty<TG_PropertyString>(DstTabNameIdent);
  InitProperty<TG_PropertyString>(SrcTabNameIdent);
  InitProperty<TG_PropertyString>(NameIdent);
}

std::string TGClass_DictCodeTransformer::GetUserClassName() const {
  return NameOrResourceText(Name(), kMsgGeneralDataTransformation);
}

const TVarnikClass& TGClass_DictCodeTransformer::GetFrameClass() const {
  return GetParentClass(kDictCodeTransformersClassID) != nullptr ? TGFrame_DictCodeTransformerTabs::StaticVarnikClass()
                                                                 : TG_Varnik::GetFrameClass();
}

// ---- TGClass_DictCodeTransformers ----

VARNIK_CLASS_DEFINE(TGClass_DictCodeTransformers, TG_Varnik, "TGClass_DictCodeTransformers")

TGClass_DictCodeTransformer* TGClass_DictCodeTransformers::Transformer(std::int32_t index) const {
  return dynamic_cast<TGClass_DictCodeTransformer*>(CollectionItemClass(index));
}

TGClass_DictCodeTransformer* TGClass_DictCodeTransformers::AddTransformer() {
  return static_cast<TGClass_DictCodeTransformer*>(
      AddClassToCollection(TGClass_DictCodeTransformer::StaticVarnikClass()));
}

TGClass_DictCodeTransformer* TGClass_DictCodeTransformers::GetDictTransformer(std::string_view ADstTabName) const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (TGClass_DictCodeTransformer* transformer = Transformer(i);
        transformer != nullptr && SameTextAscii(transformer->DstTabName(), ADstTabName))
      return transformer;
  return nullptr;
}

void TGClass_DictCodeTransformers::InitProperties() {
  LoadClassCollection(TGClass_DictCodeTransformer::StaticVarnikClass());
}

std::string TGClass_DictCodeTransformers::GetUserClassName() const {
  return GetResourceText(kMsgFurtherTableConversions);
}

void TGClass_DictCodeTransformers::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetTransformCollectionInfo(*this, options, TGClass_DictCodeTransformer::StaticVarnikClass());
}

VARNIK_CLASS_DEFINE(TGFrame_DictCodeTransformerTabs, TG_Varnik, "TGFrame_DictCodeTransformerTabs")

// ---- Registration ----

void ProvideDictCodeTransformerClasses() {
  ProvideVarnikClass(kDictCodeTransformItemClassID, TGClass_DictCodeTransformItem::StaticVarnikClass(),
                     {.ImageIndex = 110});
  ProvideVarnikClass(kDictCodeTransformItemsClassID, TGClass_DictCodeTransformItems::StaticVarnikClass(),
                     {.ImageIndex = 132});
  ProvideVarnikClass(kDictCodeTransformDictionaryClassID, TGClass_DictCodeTransformDictionary::StaticVarnikClass(),
                     {.ImageIndex = 64});
  ProvideVarnikClass(kDictCodeTransformDictionariesClassID,
                     TGClass_DictCodeTransformDictionaries::StaticVarnikClass(), {.ImageIndex = 71});
  ProvideVarnikClass(kDictCodeTransformerClassID, TGClass_DictCodeTransformer::StaticVarnikClass(),
                     {.ImageIndex = 168});
  ProvideVarnikClass(kDictCodeTransformersClassID, TGClass_DictCodeTransformers::StaticVarnikClass(),
                     {.ImageIndex = 131});
  RegisterVarnikAttributes(TGClass_DictCodeTransformItem::StaticVarnikClass(),
                           {{1, "InputCode", "TG_PropertyString"},
                            {2, "OutputCode", "TG_PropertyString"},
                            {3, "AlternativField", "TG_PropertyString"},
                            {4, "UseDescriptionTag", "TG_PropertyBoolean"}});
  RegisterVarnikAttributes(TGClass_DictCodeTransformItems::StaticVarnikClass(),
                           {{0, "DictCodeTransformItem", "TGClass_DictCodeTransformItem"}});
  RegisterVarnikAttributes(TGClass_DictCodeTransformDictionary::StaticVarnikClass(),
                           {{1, "InputFieldName", "TG_PropertyString"},
                            {2, "OutputFieldName", "TG_PropertyString"},
                            {3, "DictCodeTransformItems", "TGClass_DictCodeTransformItems"},
                            {4, "InputTableName", "TG_PropertyString"},
                            {5, "NeedDestEmpty", "TG_PropertyBoolean"},
                            {6, "DefaultValue", "TG_PropertyString"},
                            {7, "Remarks", "TG_PropertyString"},
                            {8, "AppendContent", "TG_PropertyBoolean"},
                            {9, "LinkedAction", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_DictCodeTransformDictionaries::StaticVarnikClass(),
                           {{0, "DictCodeTransformDictionary", "TGClass_DictCodeTransformDictionary"}});
  RegisterVarnikAttributes(TGClass_DictCodeTransformer::StaticVarnikClass(),
                           {{1, "DictCodeTransformDictionaries", "TGClass_DictCodeTransformDictionaries"},
                            {2, "DstTabName", "TG_PropertyString"},
                            {3, "SrcTabName", "TG_PropertyString"},
                            {4, "Name", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_DictCodeTransformers::StaticVarnikClass(),
                           {{0, "DictCodeTransformer", "TGClass_DictCodeTransformer"}});
}

}  // namespace varnik
