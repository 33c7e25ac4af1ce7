// Text-key transformers: phrase replacement over layer texts (fixed phrases and regular
// expressions under core's limits), the alternatives of repeated codes and the import of a
// code transformer file.
#include "catalogues/dictionaries/TextKeyTransformer.h"

#include <unordered_map>
#include <vector>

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
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/RegexSearch.h"
#include "core/util/VarnikError.h"

namespace varnik {

namespace {

// An input code that starts with exactly these characters, upper case included, is a regular
// expression: "RE:a+" searches for a+, while "re:a+" is a fixed phrase.
constexpr std::string_view kPatternPrefix = "RE:";
// Means deletion only when it is the whole output of a fixed phrase. A pattern item gets it as an
// ordinary replacement template.
constexpr std::string_view kDeleteOutput = "->";
// The searched text quoted in the limit warning is cut: layer texts can be long.
constexpr int kLoggedTextLength = 200;
// Every match of the item's pattern replaced by its template, one log line per match. A search
// stopped by a limit replaces nothing and says so in the log.
std::string ReplaceByPattern(const std::string& text, const std::string& input, const std::string& output,
                             TStringList& AnActionList) {
  // The caller must have checked the prefix, as it is cut off by length alone. The pattern is
  // compiled anew on each call, once per item and text.
  const TRegexPattern pattern(std::string_view(input).substr(kPatternPrefix.size()));
  // The exception leaves ReplacePhrase as well: the text changed by earlier items is lost, while
  // their lines already stand in the action list.
  if (!pattern.Valid()) throw EVarnikError::CreateStr(pattern.CompileError());
  TRegexReplaceResult replaced = pattern.ReplaceAll(text, output);
  // Checked before any action line is written, so the list does not report replacements that were
  // not kept. The unchanged text goes on to the next item.
  if (replaced.Outcome == TRegexOutcome::LimitReached) {
    LogWarning(GetResourceTextFmt(kMsgPatternSearchLimit, {input, TruncateWithEllipsis(text, kLoggedTextLength)}));
    return text;
  }
  // With input "RE:a+", match "aa" and replacement "b" the line reads "aa|b (RE:a+)". The input is
  // added because the matched text alone does not show which item caused the change.
  for (const TRegexReplacement& replacement : replaced.Replacements)
    AnActionList.Add(replacement.Matched + "|" + replacement.Replacement + " (" + input + ")");
  // The explicit move avoids a copy: a member of a local object is not moved from automatically on
  // return.
  return std::move(replaced.Text);
}

// Deleting a phrase leaves its brackets and list separators behind; these clean-ups, each over
// the whole text once, are the only ones made.
std::string DeletePhrase(const std::string& text, const std::string& input) {
  // Removes every occurrence first; the clean-ups then work on what is left. They look at the
  // whole text, so an "()" or ",," that was there before the deletion goes as well.
  std::string result = ReplaceAll(text, input, "");
  // Runs before the comma step because it can create a double comma: deleting "clay" from
  // "sand,(clay),silt" leaves "sand,(),silt", then "sand,,silt", and the next step makes it
  // "sand,silt".
  result = ReplaceAll(result, "()", "");
  result = ReplaceAll(result, ",,", ",");
  // Covers a phrase that stood between a semicolon and a comma: deleting "clay" from
  // "sand;clay,silt" leaves "sand;,silt", which becomes "sand,silt". The comma wins over the
  // semicolon.
  result = ReplaceAll(result, ";,", ",");
  return ReplaceAll(result, "(,", ",");
}

// Takes the text by value, so the caller can move its string in and get the changed one back. Both
// the plain and the quoted form are tried, the second on the result of the first.
std::string ReplaceFixedPhrase(std::string text, const std::string& input, const std::string& output,
                               TStringList& AnActionList) {
  // The search beforehand keeps the action list to items that really occurred. One line is written
  // per item and form, however often the phrase occurs, unlike the line per match of
  // ReplaceByPattern.
  if (text.find(input) != std::string::npos) {
    text = output == kDeleteOutput ? DeletePhrase(text, input) : ReplaceAll(text, input, output);
    AnActionList.Add(input + "|" + output);
  }
  // The quoted form is replaced by the output as written, "->" included.
  const std::string quoted = "'(" + StripQuotes(input) + ")'";
  // This form matters mostly for inputs that carry apostrophes, such as those AddFromCsv quotes:
  // for 'S' the text searched here is '(S)', which the plain search does not find. An input
  // without apostrophes has usually been replaced inside the brackets already.
  if (text.find(quoted) != std::string::npos) {
    text = ReplaceAll(text, quoted, output);
    AnActionList.Add(quoted + "|" + output);
  }
  return text;
}

}  // namespace

// ---- TGClass_SvzCodeTransformItem ----

VARNIK_CLASS_DEFINE(TGClass_SvzCodeTransformItem, TG_Varnik, "TGClass_SvzCodeTransformItem")

void TGClass_SvzCodeTransformItem::InitProperties() {
  // The properties are created in the order in which ProvideTextKeyTransformerClasses numbers them
  // from 1 to 5. Both lists describe the same layout, so change them together.
  InitProperty<TG_PropertyString>(InputCodeIdent);
  InitProperty<TG_PropertyString>(OutputCodeIdent);
  InitProperty<TG_PropertyString>(AlternativFieldIdent);
  InitProperty<TG_PropertyString>(AlternativTranslationIdent);
  InitProperty<TG_PropertyString>(RemarksIdent);
}

std::string TGClass_SvzCodeTransformItem::GetUserClassName() const {
  return CodeMappingCaption(InputCode(), OutputCode());
}

// ---- TGClass_SvzCodeTransformItems ----

VARNIK_CLASS_DEFINE(TGClass_SvzCodeTransformItems, TG_Varnik, "TGClass_SvzCodeTransformItems")

TGClass_SvzCodeTransformItem* TGClass_SvzCodeTransformItems::Item(std::int32_t index) const {
  // Gives null for a member of another class, which is why the loops below test each item before
  // use.
  return dynamic_cast<TGClass_SvzCodeTransformItem*>(CollectionItemClass(index));
}

// Appends without looking for an equal input code. Repeated inputs are allowed on purpose of the
// data model: UpdateAlternativTranslations turns them into alternatives of each other. The item
// stays in the collection, and the returned pointer serves to set further properties.
TGClass_SvzCodeTransformItem* TGClass_SvzCodeTransformItems::AddItem(std::string_view inputCode,
                                                                    std::string_view outputCode) {
  auto* item = static_cast<TGClass_SvzCodeTransformItem*>(
      AddClassToCollection(TGClass_SvzCodeTransformItem::StaticVarnikClass()));
  item->SetInputCode(inputCode);
  item->SetOutputCode(outputCode);
  return item;
}

// Appends to the items already present; a caller that wants to replace them clears the collection
// first. A line holds input, output and remarks: " S §Sand§note" gives input S, or 'S' with
// AFirstItemQuota, output Sand and remarks note.
void TGClass_SvzCodeTransformItems::AddFromCsv(const TStringList& ACsvList, bool AFirstItemQuota) {
  for (const std::string& line : ACsvList) {
    // Lines without the separator, such as blank ones, are no mappings and are passed over
    // silently.
    if (line.find("§") == std::string::npos) continue;
    // Only the input is trimmed. Blanks around the output are kept, since they become part of the
    // replaced text.
    std::string input = Trim(GetDelimitedItem(line, U'§', 0));
    const std::string output = GetDelimitedItem(line, U'§', 1);
    // Drops mappings without effect. The comparison comes before the quoting, so "S§S" is dropped
    // with AFirstItemQuota too, although its input would have become 'S'.
    if (output.empty() || input == output) continue;
    // Inner apostrophes stay single: the quoted code is compared as written, not as SQL.
    if (AFirstItemQuota && !input.starts_with('\'')) input = EncloseWithPair(input, U'\'', U'\'', false);
    AddItem(input, output)->SetRemarks(GetDelimitedItem(line, U'§', 2));
  }
}

// Replaces the list's content, whereas AddFromCsv appends to the collection. The alternative field
// and translation are not written, and items with an empty or identical output are written
// although AddFromCsv would skip them on the way back.
void TGClass_SvzCodeTransformItems::SetToCsv(TStringList& ACsvList) const {
  ACsvList.Clear();
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_SvzCodeTransformItem* item = Item(i))
      ACsvList.Add(item->InputCode() + "§" + item->OutputCode() + "§" + item->Remarks());
}

// Collects the input codes whose output begins with the given text, case-sensitively: "Sa" finds
// the outputs "Sa" and "Sand" but not "sand". An empty text matches each item, and an input that
// occurs twice is listed twice.
void TGClass_SvzCodeTransformItems::GetListForDestinationClass(std::string_view ADestClass, TStringList& AList) const {
  AList.Clear();
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_SvzCodeTransformItem* item = Item(i); item != nullptr && item->OutputCode().starts_with(ADestClass))
      AList.Add(item->InputCode());
}

// Null when no item is found; the cast passes a null through.
TGClass_SvzCodeTransformItem* TGClass_SvzCodeTransformItems::FindTransformItem(std::string_view ACode) const {
  return dynamic_cast<TGClass_SvzCodeTransformItem*>(
      CollectionClassItemByValue(TGClass_SvzCodeTransformItem::InputCodeIdent, TVarValue(ACode)));
}

// Without a match the result is empty and AAlternative keeps its old value, so clear it before the
// call. An item with an empty output gives an empty result too; FindTransformItem tells the two
// cases apart.
std::string TGClass_SvzCodeTransformItems::ConvertCode(std::string_view ACode, std::string& AAlternative) const {
  const TGClass_SvzCodeTransformItem* item = FindTransformItem(ACode);
  if (item == nullptr) return {};
  AAlternative = item->AlternativTranslation();
  return item->OutputCode();
}

void TGClass_SvzCodeTransformItems::InitProperties() {
  LoadClassCollection(TGClass_SvzCodeTransformItem::StaticVarnikClass());
}

std::string TGClass_SvzCodeTransformItems::GetUserClassName() const { return GetResourceText(kMsgCodeList); }

void TGClass_SvzCodeTransformItems::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetTransformCollectionInfo(*this, options, TGClass_SvzCodeTransformItem::StaticVarnikClass());
}

// ---- TGClass_SvzCodeTransformDictionary ----

VARNIK_CLASS_DEFINE(TGClass_SvzCodeTransformDictionary, TG_Varnik, "TGClass_SvzCodeTransformDictionary")

TGClass_SvzCodeTransformItems* TGClass_SvzCodeTransformDictionary::GetSvzCodeTransformItems() const {
  // Can be null, and the methods below treat that as an empty list of items. GetLists hands the
  // pointer on to GetCodeLists unchecked.
  return dynamic_cast<TGClass_SvzCodeTransformItems*>(GetObject(SvzCodeTransformItemsIdent));
}

// Without items this behaves like a code that is not found: empty result, AAlternative untouched.
std::string TGClass_SvzCodeTransformDictionary::ConvertCode(std::string_view ACode, std::string& AAlternative) const {
  const TGClass_SvzCodeTransformItems* items = GetSvzCodeTransformItems();
  return items != nullptr ? items->ConvertCode(ACode, AAlternative) : std::string();
}

TGClass_SvzCodeTransformItem* TGClass_SvzCodeTransformDictionary::FindTransformItem(std::string_view ACode) const {
  const TGClass_SvzCodeTransformItems* items = GetSvzCodeTransformItems();
  return items != nullptr ? items->FindTransformItem(ACode) : nullptr;
}

void TGClass_SvzCodeTransformDictionary::GetListForDestinationClass(std::string_view ADestClass,
                                                                    TStringList& AList) const {
  // The list is emptied on both paths, so entries from an earlier call do not survive when there
  // are no items.
  if (const TGClass_SvzCodeTransformItems* items = GetSvzCodeTransformItems())
    items->GetListForDestinationClass(ADestClass, AList);
  else
    AList.Clear();
}

// Builds both lists anew on each call, so changed items take effect at once. Inputs and outputs
// belong together by index.
std::string TGClass_SvzCodeTransformDictionary::ConvertCodeParts(std::string_view ACode) const {
  TStringList inputs;
  TStringList outputs;
  GetLists(inputs, outputs);
  return ReplaceFirstOccurringCode(ACode, inputs, outputs);
}

void TGClass_SvzCodeTransformDictionary::GetLists(TStringList& ASrcList, TStringList& ADstList) const {
  GetCodeLists(GetSvzCodeTransformItems(), ASrcList, ADstList);
}

// Applies the items in collection order, each to the result of the one before, so the order
// matters: with "clay" to "loam" followed by "loam" to "silt", the text "clay" ends as "silt". In
// the reverse order it ends as "loam". AnActionList is added to, not cleared, so one list can
// gather the actions of several texts.
std::string TGClass_SvzCodeTransformDictionary::ReplacePhrase(std::string_view AInpString,
                                                              TStringList& AnActionList) const {
  std::string result(AInpString);
  const TGClass_SvzCodeTransformItems* items = GetSvzCodeTransformItems();
  // The null test is part of the loop condition, so without items the text comes back unchanged.
  for (std::int32_t i = 0; items != nullptr && i < items->Count(); ++i) {
    const TGClass_SvzCodeTransformItem* item = items->Item(i);
    if (item == nullptr) continue;
    const std::string input = item->InputCode();
    // An empty phrase occurs nowhere; its quoted form "'()'" is no phrase either.
    if (input.empty()) continue;
    const std::string output = item->OutputCode();
    // The prefix alone decides the kind of item. The moved-from string is assigned again by the
    // same statement, so result holds a proper value for the next item.
    result = input.starts_with(kPatternPrefix) ? ReplaceByPattern(result, input, output, AnActionList)
                                               : ReplaceFixedPhrase(std::move(result), input, output, AnActionList);
  }
  return result;
}

// Gives each item the outputs of the other items with the same input. For input S with outputs
// Sand, Silt, Sand the first and third item get "Silt" and the second gets "Sand,Sand": equal
// alternatives are not merged. AddItem and AddFromCsv do not run this, so call it after adding
// items whose alternatives are needed.
void TGClass_SvzCodeTransformDictionary::UpdateAlternativTranslations() {
  TGClass_SvzCodeTransformItems* items = GetSvzCodeTransformItems();
  if (items == nullptr) return;
  // Items grouped by input code, in collection order: only items of one group see each other.
  std::unordered_map<std::string, std::vector<TGClass_SvzCodeTransformItem*>> byInput;
  // The map holds plain pointers into the collection. This is sound because nothing is added or
  // removed before the method ends.
  for (std::int32_t i = 0; i < items->Count(); ++i)
    if (TGClass_SvzCodeTransformItem* item = items->Item(i)) byInput[item->InputCode()].push_back(item);
  // The map's order is unspecified but has no influence, as a group writes only to its own items.
  // Within a group the collection order is kept and decides the order of the alternatives.
  for (const auto& [input, group] : byInput)
    for (TGClass_SvzCodeTransformItem* item : group) {
      const std::string output = item->OutputCode();
      std::string alternatives;
      for (const TGClass_SvzCodeTransformItem* other : group) {
        std::string otherOutput = other->OutputCode();
        // Compares texts, not items, so this skips the item itself and also every other one with
        // the same output.
        if (otherOutput == output) continue;
        if (!alternatives.empty()) alternatives += ',';
        alternatives += otherOutput;
      }
      // Written even when empty, so that an item whose input is no longer repeated loses its old
      // alternatives.
      item->SetAlternativTranslation(alternatives);
    }
}

void TGClass_SvzCodeTransformDictionary::InitProperties() {
  InitProperty<TG_PropertyString>(InputFieldNameIdent);
  InitProperty<TG_PropertyString>(OutputFieldNameIdent);
  // The item collection is created with the dictionary, which lets ImportDictCodeTransformer fill
  // it right after AddDictionary.
  InitVarnikClass<TGClass_SvzCodeTransformItems>(SvzCodeTransformItemsIdent);
  InitProperty<TG_PropertyString>(DictionaryNameIdent);
  InitProperty<TG_PropertyString>(RemarksIdent);
}

// The base class finishes first; the alternatives are then worked out from the items present at
// that moment.
void TGClass_SvzCodeTransformDictionary::AfterInitProperties() {
  TG_Varnik::AfterInitProperties();
  UpdateAlternativTranslations();
}

// Without an input field name a general caption is shown. Otherwise dictionary name "Layer" and
// field "Code" give "Layer : Code".
std::string TGClass_SvzCodeTransformDictionary::GetUserClassName() const {
  const std::string field = InputFieldName();
  return field.empty() ? GetResourceText(kMsgDictionaryMaskItem) : DictionaryName() + " : " + field;
}

// ---- TGClass_SvzCodeTransformDictionaries ----

VARNIK_CLASS_DEFINE(TGClass_SvzCodeTransformDictionaries, TG_Varnik, "TGClass_SvzCodeTransformDictionaries")

TGClass_SvzCodeTransformDictionary* TGClass_SvzCodeTransformDictionaries::Dictionary(std::int32_t index) const {
  return dynamic_cast<TGClass_SvzCodeTransformDictionary*>(CollectionItemClass(index));
}

// Adds an empty dictionary without a check for duplicates. Its three names are set afterwards, and
// until then GetDictionary cannot find it by them.
TGClass_SvzCodeTransformDictionary* TGClass_SvzCodeTransformDictionaries::AddDictionary() {
  return static_cast<TGClass_SvzCodeTransformDictionary*>(
      AddClassToCollection(TGClass_SvzCodeTransformDictionary::StaticVarnikClass()));
}

void TGClass_SvzCodeTransformDictionaries::InitProperties() {
  LoadClassCollection(TGClass_SvzCodeTransformDictionary::StaticVarnikClass());
}

std::string TGClass_SvzCodeTransformDictionaries::GetUserClassName() const {
  return GetResourceText(kMsgDataFields);
}

void TGClass_SvzCodeTransformDictionaries::GetCollectionClassInfo(TCollectionOptions& options) const {
  SetTransformCollectionInfo(*this, options, TGClass_SvzCodeTransformDictionary::StaticVarnikClass());
}

// ---- TGClass_SvzCodeTransformer ----

VARNIK_CLASS_DEFINE(TGClass_SvzCodeTransformer, TG_Varnik, "TGClass_SvzCodeTransformer")

TGClass_SvzCodeTransformDictionaries* TGClass_SvzCodeTransformer::GetSvzCodeTransformDictionaries() const {
  return dynamic_cast<TGClass_SvzCodeTransformDictionaries*>(GetObject(SvzCodeTransformDictionariesIdent));
}

// All three names must agree, with the case of ASCII letters ignored. The first match in
// collection order wins, so a later dictionary with the same names is not reached. Null means no
// match or no collection.
TGClass_SvzCodeTransformDictionary* TGClass_SvzCodeTransformer::GetDictionary(std::string_view ATypeIn,
                                                                              std::string_view ATypeOut,
                                                                              std::string_view ATabName) const {
  const TGClass_SvzCodeTransformDictionaries* dictionaries = GetSvzCodeTransformDictionaries();
  for (std::int32_t i = 0; dictionaries != nullptr && i < dictionaries->Count(); ++i) {
    TGClass_SvzCodeTransformDictionary* dictionary = dictionaries->Dictionary(i);
    if (dictionary != nullptr && SameTextAscii(dictionary->DictionaryName(), ATabName) &&
        SameTextAscii(dictionary->InputFieldName(), ATypeIn) && SameTextAscii(dictionary->OutputFieldName(), ATypeOut))
      return dictionary;
  }
  return nullptr;
}

// Appends the dictionaries of the file to those present. Importing the same file twice gives each
// dictionary twice, and GetDictionary then finds the earlier one.
void TGClass_SvzCodeTransformer::ImportDictCodeTransformer(const std::string& AFileName) {
  // A temporary root that is freed on return. It must outlive the loop, which reads from the
  // dictionaries it holds.
  auto source = TG_Varnik::CreateRoot<TGClass_DictCodeTransformer>();
  // The code transformer has no stream identifier to check.
  source->LoadVarnikClassFromFile(AFileName, false);
  const TGClass_DictCodeTransformDictionaries* sourceDictionaries = source->GetDictCodeTransformDictionaries();
  TGClass_SvzCodeTransformDictionaries* dictionaries = GetSvzCodeTransformDictionaries();
  // Nothing has been added up to this point, so a load that throws or a missing collection leaves
  // the transformer as it was.
  if (sourceDictionaries == nullptr || dictionaries == nullptr) return;
  for (std::int32_t i = 0; i < sourceDictionaries->Count(); ++i) {
    const TGClass_DictCodeTransformDictionary* sourceDictionary = sourceDictionaries->Dictionary(i);
    if (sourceDictionary == nullptr) continue;
    TGClass_SvzCodeTransformDictionary* dictionary = dictionaries->AddDictionary();
    dictionary->SetInputFieldName(sourceDictionary->InputFieldName());
    dictionary->SetOutputFieldName(sourceDictionary->OutputFieldName());
    // The source's input table name becomes the dictionary name, which is what GetDictionary
    // compares with ATabName.
    dictionary->SetDictionaryName(sourceDictionary->InputTableName());
    dictionary->SetRemarks(sourceDictionary->Remarks());
    TStringList inputs;
    TStringList outputs;
    // Fills two parallel lists. The loop below runs over the inputs and takes the output of the
    // same index, so both must have the same length.
    sourceDictionary->GetLists(inputs, outputs);
    TGClass_SvzCodeTransformItems* items = dictionary->GetSvzCodeTransformItems();
    // The pairs are taken over as they are: the trimming, quoting and skipping of AddFromCsv do
    // not apply. Only codes are carried over, as GetLists supplies no remarks for single items.
    for (int j = 0; items != nullptr && j < inputs.Count(); ++j) items->AddItem(inputs[j], outputs[j]);
  }
}

void TGClass_SvzCodeTransformer::InitProperties() {
  InitVarnikClass<TGClass_SvzCodeTransformDictionaries>(SvzCodeTransformDictionariesIdent);
}

std::string TGClass_SvzCodeTransformer::GetUserClassName() const { return GetResourceText(kMsgTransformLayerData); }

// ---- Registration ----

void ProvideTextKeyTransformerClasses() {
  // Ties each class to its class ID and image, from the single item outwards to the transformer.
  ProvideVarnikClass(kSvzCodeTransformItemClassID, TGClass_SvzCodeTransformItem::StaticVarnikClass(),
                     {.ImageIndex = 110});
  ProvideVarnikClass(kSvzCodeTransformItemsClassID, TGClass_SvzCodeTransformItems::StaticVarnikClass(),
                     {.ImageIndex = 132});
  ProvideVarnikClass(kSvzCodeTransformDictionaryClassID, TGClass_SvzCodeTransformDictionary::StaticVarnikClass(),
                     {.ImageIndex = 64});
  ProvideVarnikClass(kSvzCodeTransformDictionariesClassID, TGClass_SvzCodeTransformDictionaries::StaticVarnikClass(),
                     {.ImageIndex = 71});
  ProvideVarnikClass(kSvzCodeTransformerClassID, TGClass_SvzCodeTransformer::StaticVarnikClass(),
                     {.ImageIndex = 168});
  // The numbers follow the order of creation in InitProperties. They are given explicitly, so a
  // new attribute can be added without shifting the others.
  RegisterVarnikAttributes(TGClass_SvzCodeTransformItem::StaticVarnikClass(),
                           {{1, "InputCode", "TG_PropertyString"},
                            {2, "OutputCode", "TG_PropertyString"},
                            {3, "AlternativField", "TG_PropertyString"},
                            {4, "AlternativTranslation", "TG_PropertyString"},
                            {5, "Remarks", "TG_PropertyString"}});
  // A collection has a single entry with the number 0, which names the class of its members. The
  // numbered properties of the other classes start at 1.
  RegisterVarnikAttributes(TGClass_SvzCodeTransformItems::StaticVarnikClass(),
                           {{0, "SvzCodeTransformItem", "TGClass_SvzCodeTransformItem"}});
  // The item collection is the third attribute, between the field names and the dictionary name,
  // as in InitProperties.
  RegisterVarnikAttributes(TGClass_SvzCodeTransformDictionary::StaticVarnikClass(),
                           {{1, "InputFieldName", "TG_PropertyString"},
                            {2, "OutputFieldName", "TG_PropertyString"},
                            {3, "SvzCodeTransformItems", "TGClass_SvzCodeTransformItems"},
                            {4, "DictionaryName", "TG_PropertyString"},
                            {5, "Remarks", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_SvzCodeTransformDictionaries::StaticVarnikClass(),
                           {{0, "SvzCodeTransformDictionary", "TGClass_SvzCodeTransformDictionary"}});
  RegisterVarnikAttributes(TGClass_SvzCodeTransformer::StaticVarnikClass(),
                           {{1, "SvzCodeTransformDictionaries", "TGClass_SvzCodeTransformDictionaries"}});
}

}  // namespace varnik
