// The ID list, the string list, the text object and the collection of any class.
#include "core/model/ValueLists.h"

#include <algorithm>
#include <charconv>
#include <stdexcept>

#include "core/model/ClassIds.h"
#include "core/util/Messages.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Clipboard.h"
#include "core/model/CollectionOptions.h"
#include "core/text/ConvertError.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Utf8.h"
#include "core/util/RegistrySettings.h"

namespace varnik {

namespace {

constexpr std::string_view kRegistryValuePrefix = "E";
constexpr std::uint8_t kRegistryMaxStrings = 100;

// A decimal ID: optional sign and digits, nothing else. Both the unsigned range (so that every
// written ID reads back) and the signed one (older lists held signed IDs; -1 is 4294967295)
// are accepted.
bool TryParseID(std::string_view text, std::uint32_t& id) {
  std::size_t pos = 0;
  bool negative = false;
  if (pos < text.size() && (text[pos] == '+' || text[pos] == '-')) {
    negative = text[pos] == '-';
    ++pos;
  }
  if (pos == text.size()) return false;
  std::uint64_t magnitude = 0;
  const char* first = text.data() + pos;
  const char* last = text.data() + text.size();
  const auto [end, error] = std::from_chars(first, last, magnitude);
  if (error != std::errc() || end != last) return false;
  if (negative) {
    if (magnitude > (std::uint64_t{1} << 31)) return false;
    id = static_cast<std::uint32_t>(-static_cast<std::int64_t>(magnitude));
  } else {
    if (magnitude > 0xFFFFFFFFu) return false;
    id = static_cast<std::uint32_t>(magnitude);
  }
  return true;
}

std::string DecimalText(std::uint32_t value) {
  char buffer[16];
  const auto converted = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, converted.ptr);
}

bool SameString(std::string_view a, std::string_view b, bool ignoreCase) {
  return ignoreCase ? SameTextAscii(a, b) : a == b;
}

// The text before the first "="; false when there is none.
bool SplitNameValue(std::string_view line, std::string_view& name, std::string_view& value) {
  const std::size_t equals = line.find('=');
  if (equals == std::string_view::npos) return false;
  name = line.substr(0, equals);
  value = line.substr(equals + 1);
  return true;
}

}  // namespace

bool ParentInheritsFromClassID(const TG_Varnik& object, std::uint16_t classID) {
  if (object.ParentVarnik == nullptr) return false;
  const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(classID);
  return cls != nullptr && object.ParentVarnik->InheritsFrom(*cls);
}

// ---- TGClass_IDList ----

VARNIK_CLASS_DEFINE(TGClass_IDList, TG_Varnik, "TGClass_IDList")

void TGClass_IDList::InitProperties() { InitPropertyCollection(TPropertyKind::Word32); }

void TGClass_IDList::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.PropertyClass = TPropertyKind::Word32;
}

TG_PropertyWord32& TGClass_IDList::Item(std::int32_t index) const {
  TG_Property* property = At(index)->AsProperty();
  if (property == nullptr || property->Kind() != TPropertyKind::Word32)
    throw std::logic_error("TGClass_IDList: item " + std::to_string(index) + " is no ID");
  return static_cast<TG_PropertyWord32&>(*property);
}

void TGClass_IDList::AddID(std::uint32_t id) { AtInsertID(-1, id); }

void TGClass_IDList::AtInsertID(std::int32_t index, std::uint32_t id) {
  static_cast<TG_PropertyWord32*>(AddPropertyCollectionItem(TPropertyKind::Word32, index))->Value =
      id;
}

void TGClass_IDList::AddIDs(std::span<const std::uint32_t> ids) {
  for (const std::uint32_t id : ids) AddID(id);
}

bool TGClass_IDList::AddNotExistingID(std::uint32_t id) {
  if (HasID(id)) return false;
  AddID(id);
  return true;
}

void TGClass_IDList::AddFromList(std::span<const std::uint32_t> list, bool duplicatesAllowed) {
  for (const std::uint32_t id : list) {
    if (duplicatesAllowed) {
      AddID(id);
    } else {
      AddNotExistingID(id);
    }
  }
}

bool TGClass_IDList::DeleteID(std::uint32_t id) {
  const std::int32_t index = IndexOfID(id);
  if (index < 0) return false;
  AtFree(index);
  return true;
}

std::int32_t TGClass_IDList::IndexOfID(std::uint32_t id) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (Item(i).Value == id) return i;
  }
  return -1;
}

std::uint32_t TGClass_IDList::GetID(std::int32_t index) const { return Item(index).Value; }

bool TGClass_IDList::SetIDValueAt(std::int32_t index, std::uint32_t value) {
  if (index >= Count()) return false;
  Item(index).Value = value;
  return true;
}

std::string TGClass_IDList::GetSeparatedIDs(char32_t separator) const {
  std::string result;
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (i > 0) AppendUtf8(result, separator);
    result += DecimalText(Item(i).Value);
  }
  return result;
}

void TGClass_IDList::SetSeparatedIDs(std::string_view ids, char32_t separator,
                                     bool ignoreExceptions, bool sortIDs) {
  FreeAll();
  TStringList parts;
  SplitAtChar(ids, separator, parts, true, true);
  for (const std::string& part : parts) {
    std::uint32_t id = 0;
    if (TryParseID(part, id)) {
      AddID(id);
    } else if (!ignoreExceptions) {
      throw EConvertError("'" + part + "' is not a valid integer value");
    }
  }
  if (!sortIDs) return;
  std::vector<std::uint32_t> sorted;
  CopyIds(sorted);
  std::sort(sorted.begin(), sorted.end());
  for (std::int32_t i = 0; i < Count(); ++i) Item(i).Value = sorted[static_cast<std::size_t>(i)];
}

void TGClass_IDList::SetIDsFromList(const TStringList& list) {
  FreeAll();
  for (const std::string& line : list) {
    std::uint32_t id = 0;
    if (TryParseID(line, id)) AddID(id);
  }
}

void TGClass_IDList::GetIDsToList(TStringList& list) const {
  list.Clear();
  for (std::int32_t i = 0; i < Count(); ++i) list.Add(DecimalText(Item(i).Value));
}

void TGClass_IDList::CopyIds(std::vector<std::uint32_t>& destination) const {
  for (std::int32_t i = 0; i < Count(); ++i) destination.push_back(Item(i).Value);
}

// ---- TGClass_StringList ----

VARNIK_CLASS_DEFINE(TGClass_StringList, TG_Varnik, "TGClass_StringList")

void TGClass_StringList::InitProperties() { InitPropertyCollection(TPropertyKind::String); }

void TGClass_IDList::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

void TGClass_IDList::ListViewUI_AddClasses(TG_Varnik* listViewClasses) {
  TG_Varnik* owner = GetParentClass(kLayoutGroupClassID);
  if (owner == nullptr) owner = GetParentClass(kLayoutReportClassID);
  if (owner != nullptr) owner->ListViewUI_AddClasses(listViewClasses);
}

void TGClass_StringList::ListViewUI_AddClasses(TG_Varnik* listViewClasses) {
  if (listViewClasses == nullptr) return;
  for (std::int32_t i = 0; i < Count(); ++i) listViewClasses->AddToCollector(At(i));
}

void TGClass_StringList::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.PropertyClass = TPropertyKind::String;
}

std::string TGClass_StringList::GetUserClassName() const {
  return ParentInheritsFromClassID(*this, kObjectTypeClassID) ? GetResourceText(1946)
                                                              : std::string();
}

std::int32_t TGClass_StringList::GetImageIndex() const {
  return ParentInheritsFromClassID(*this, kObjectTypeClassID) ? 476 : 0;
}

TG_PropertyString& TGClass_StringList::Item(std::int32_t index) const {
  TG_Property* property = At(index)->AsProperty();
  if (property == nullptr || property->Kind() != TPropertyKind::String)
    throw std::logic_error("TGClass_StringList: item " + std::to_string(index) + " is no text");
  return static_cast<TG_PropertyString&>(*property);
}

std::string TGClass_StringList::Text() const {
  std::string result;
  for (std::int32_t i = 0; i < Count(); ++i) {
    result += Item(i).Value;
    result += "\r\n";
  }
  return result;
}

void TGClass_StringList::SetText(std::string_view text) {
  TStringList lines;
  lines.SetText(text);
  SetItems(lines);
}

void TGClass_StringList::AddString(std::string_view value) { AtInsertString(-1, value); }

void TGClass_StringList::AtInsertString(std::int32_t index, std::string_view value) {
  static_cast<TG_PropertyString*>(AddPropertyCollectionItem(TPropertyKind::String, index))->Value =
      std::string(value);
}

std::string TGClass_StringList::GetString(std::int32_t index) const { return Item(index).Value; }

void TGClass_StringList::SetString(std::int32_t index, std::string_view value) {
  Item(index).Value = std::string(value);
}

void TGClass_StringList::DeleteString(std::string_view value, bool ignoreCase) {
  const std::int32_t index = IndexOfString(value, ignoreCase);
  if (index >= 0) AtFree(index);
}

std::int32_t TGClass_StringList::IndexOfString(std::string_view value, bool ignoreCase) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    if (SameString(Item(i).Value, value, ignoreCase)) return i;
  }
  return -1;
}

void TGClass_StringList::ReplaceString(std::string_view oldValue, std::string_view newValue,
                                       bool ignoreCase) {
  const std::int32_t index = IndexOfString(oldValue, ignoreCase);
  if (index >= 0) SetString(index, newValue);
}

std::int32_t TGClass_StringList::IndexOfName(std::string_view name) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    std::string_view lineName;
    std::string_view lineValue;
    if (SplitNameValue(Item(i).Value, lineName, lineValue) && SameTextAscii(lineName, name))
      return i;
  }
  return -1;
}

std::string TGClass_StringList::GetValue(std::string_view name) const {
  const std::int32_t index = IndexOfName(name);
  if (index < 0) return {};
  std::string_view lineName;
  std::string_view lineValue;
  SplitNameValue(Item(index).Value, lineName, lineValue);
  return std::string(lineValue);
}

void TGClass_StringList::SetValue(std::string_view name, std::string_view value) {
  const std::int32_t index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) AtFree(index);
    return;
  }
  std::string line = std::string(name) + "=" + std::string(value);
  if (index >= 0) {
    SetString(index, line);
  } else {
    AddString(line);
  }
}

void TGClass_StringList::GetParamList(TStringList& list) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    std::string_view name;
    std::string_view value;
    if (SplitNameValue(Item(i).Value, name, value) && !name.empty()) list.Add(std::string(name));
  }
}

void TGClass_StringList::GetItems(TStringList& items, bool ignoreDuplicates) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const std::string& value = Item(i).Value;
    if (!ignoreDuplicates || items.IndexOf(value) < 0) items.Add(value);
  }
}

void TGClass_StringList::SetItems(const TStringList& items) {
  FreeAll();
  AddItems(items);
}

void TGClass_StringList::AddItems(const TStringList& items) {
  for (const std::string& value : items) AddString(value);
}

void TGClass_StringList::AddItems(const TStringList& items, bool noDuplicate) {
  for (const std::string& value : items) {
    if (!noDuplicate || !HasString(value, false)) AddString(value);
  }
}

std::int32_t TGClass_StringList::GetConditionList(std::string_view conditionType,
                                                  TStringList& list) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const std::string& line = Item(i).Value;
    if (!StartsTextAscii(line, conditionType)) continue;
    std::string_view name;
    std::string_view value;
    list.Add(SplitNameValue(line, name, value) ? std::string(value) : std::string());
  }
  return list.Count();
}

bool TGClass_StringList::ConditionOR(std::string_view conditionType,
                                     std::string_view value) const {
  TStringList conditions;
  if (GetConditionList(conditionType, conditions) == 0) return true;
  return std::ranges::any_of(conditions,
                             [&](const std::string& c) { return SameTextLocale(value, c); });
}

bool TGClass_StringList::ConditionContains(std::string_view conditionType,
                                           std::string_view value) const {
  TStringList conditions;
  if (GetConditionList(conditionType, conditions) == 0) return true;
  const std::string upperValue = UpperCaseLocale(value);
  // An empty part is contained in no value.
  const auto satisfied = [&](const std::string& condition) {
    TStringList parts;
    SplitAtChar(condition, U',', parts, true, false);
    return std::ranges::any_of(parts, [&](const std::string& part) {
      return upperValue.find(UpperCaseLocale(part)) != std::string::npos;
    });
  };
  return std::ranges::all_of(conditions, satisfied);
}

void TGClass_StringList::REGWriteStrings(std::string_view path, std::string_view section) const {
  TStringList strings;
  GetItems(strings, false);
  RegWriteStringList(path, section, kRegistryValuePrefix, strings);
}

void TGClass_StringList::REGReadStrings(std::string_view path, std::string_view section) {
  TStringList strings;
  RegReadStringList(path, section, kRegistryValuePrefix, strings, kRegistryMaxStrings);
  SetItems(strings);
}

// ---- TGClass_String ----

VARNIK_CLASS_DEFINE(TGClass_String, TG_Varnik, "TGClass_String")

void TGClass_String::InitProperties() { InitProperty<TG_PropertyString>(1); }

// ---- TGClass_VarnikCollection ----

VARNIK_CLASS_DEFINE(TGClass_VarnikCollection, TG_Varnik, "TGClass_VarnikCollection")

void TGClass_VarnikCollection::InitProperties() {
  LoadClassCollection(TG_Varnik::StaticVarnikClass());
}

void TGClass_VarnikCollection::GetClipboardInfo(const TVarnikClass&, TTG_ClipboardInfo& clipboardInfo) const {
  clipboardInfo.ClipboardInfo = {};
}

void TGClass_VarnikCollection::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionFrameOption = {tcfb_allbuttons, tcfb_hideworkbutton};
  options.CollectionClass = &TG_Varnik::StaticVarnikClass();
  options.PropsMsg = 0;
  options.HintRes = 3256;
  options.MinItemCount = 0;
}

void TGClass_VarnikCollection::BuildStringCollection(const TStringList& items) {
  for (const std::string& value : items) {
    static_cast<TGClass_String*>(AddClassToCollection(TGClass_String::StaticVarnikClass()))
        ->SetStringValue(value);
  }
}

}  // namespace varnik
