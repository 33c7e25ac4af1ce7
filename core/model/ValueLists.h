// Small persistent lists that other classes hold as child items: 32-bit IDs, texts (often
// name=value parameter and condition lines), one text as an object, and objects of any class.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TStringList;

// The object has a parent that is an instance of the class registered under classID or of a
// class derived from it; false when no class is registered under the ID.
bool ParentInheritsFromClassID(const TG_Varnik& object, std::uint16_t classID);

// A property collection of 32-bit unsigned IDs in list order; duplicates allowed. Indexes are
// 0-based; reading or replacing outside the list raises std::out_of_range.
class TGClass_IDList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Nothing to paste or copy: the IDs mean something only to their owner.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  // The rows are the enclosing layout group's (213), else the enclosing layout report's (214).
  void ListViewUI_AddClasses(TG_Varnik* listViewClasses) override;

  void AddID(std::uint32_t id);
  // index -1 appends; std::out_of_range outside -1 to Count.
  void AtInsertID(std::int32_t index, std::uint32_t id);
  void AddIDs(std::span<const std::uint32_t> ids);
  // False, list unchanged, when the ID is there already.
  bool AddNotExistingID(std::uint32_t id);
  // Without duplicatesAllowed only values not yet present (also among those just added).
  void AddFromList(std::span<const std::uint32_t> list, bool duplicatesAllowed);
  // Removes the first item with the ID.
  bool DeleteID(std::uint32_t id);
  bool HasID(std::uint32_t id) const { return IndexOfID(id) >= 0; }
  std::int32_t IndexOfID(std::uint32_t id) const;
  std::uint32_t GetID(std::int32_t index) const;
  // False, nothing changed, for an index at or above the count.
  bool SetIDValueAt(std::int32_t index, std::uint32_t value);

  // The IDs in decimal joined by separator; empty list: empty text.
  std::string GetSeparatedIDs(char32_t separator) const;
  // Replaces the list by the parts of ids (trimmed, empty ones dropped). A part that is no
  // decimal integer is skipped with ignoreExceptions, else raises EConvertError (the parts
  // before it stay). sortIDs sorts the result ascending, duplicates kept.
  void SetSeparatedIDs(std::string_view ids, char32_t separator, bool ignoreExceptions,
                       bool sortIDs);
  // Replaces the list by the lines that are decimal integers; other lines are skipped.
  void SetIDsFromList(const TStringList& list);
  // list is cleared, then receives each ID in decimal.
  void GetIDsToList(TStringList& list) const;
  // Appends each ID; destination is not cleared first.
  void CopyIds(std::vector<std::uint32_t>& destination) const;

 private:
  TG_PropertyWord32& Item(std::int32_t index) const;
};

// A property collection of texts in list order; duplicates allowed. Comparisons that ignore
// case fold A to Z only; all others are exact. Indexes as for TGClass_IDList.
class TGClass_StringList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Under an object type (class ID 818): message 1946 and image 476; elsewhere empty and 0.
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  // Every string item is a row.
  void ListViewUI_AddClasses(TG_Varnik* listViewClasses) override;

  // Every string followed by CR LF.
  std::string Text() const;
  // Replaces the list by the lines of text (CR LF, CR or LF; a final break adds no line).
  void SetText(std::string_view text);

  void AddString(std::string_view value);
  // index -1 appends; std::out_of_range outside -1 to Count.
  void AtInsertString(std::int32_t index, std::string_view value);
  std::string GetString(std::int32_t index) const;
  void SetString(std::int32_t index, std::string_view value);
  void DeleteString(std::string_view value, bool ignoreCase);
  bool HasString(std::string_view value, bool ignoreCase) const {
    return IndexOfString(value, ignoreCase) >= 0;
  }
  std::int32_t IndexOfString(std::string_view value, bool ignoreCase) const;
  void ReplaceString(std::string_view oldValue, std::string_view newValue, bool ignoreCase);

  // Name=value lines: the first line holding "=" whose text before its first "=" is name.
  std::int32_t IndexOfName(std::string_view name) const;
  std::string GetValue(std::string_view name) const;
  // An empty value removes the line; otherwise it is replaced or appended as name=value.
  void SetValue(std::string_view name, std::string_view value);
  // Appends the non-empty names of the lines holding "=".
  void GetParamList(TStringList& list) const;

  // Appends the strings; with ignoreDuplicates only those not in items by its own rule.
  void GetItems(TStringList& items, bool ignoreDuplicates) const;
  void SetItems(const TStringList& items);
  void AddItems(const TStringList& items);
  // With noDuplicate only strings not yet present (exact comparison).
  void AddItems(const TStringList& items, bool noDuplicate);

  // Conditions are lines "type=value". Appends the values of the lines beginning with
  // conditionType (ASCII case ignored); the count of list afterwards.
  std::int32_t GetConditionList(std::string_view conditionType, TStringList& list) const;
  // True without conditions of the type; else value equals one of them (locale case rule).
  bool ConditionOR(std::string_view conditionType, std::string_view value) const;
  // True without conditions of the type; else every condition has a comma-separated part
  // that value contains (locale case rule).
  bool ConditionContains(std::string_view conditionType, std::string_view value) const;

  // Per-user settings under the product key + path, section: values "E0", "E1", ...
  void REGWriteStrings(std::string_view path, std::string_view section) const;
  // Replaces the list by "E0" to "E99", up to the first missing or empty value.
  void REGReadStrings(std::string_view path, std::string_view section);

 private:
  TG_PropertyString& Item(std::int32_t index) const;
};

// One text as an object (item 1); answers it as its user class name.
class TGClass_String : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override { return StringValue(); }

  std::string StringValue() const { return GetPVString(1); }
  void SetStringValue(std::string_view value) { SetPVString(1, value); }
};

// A collection of members of any registered persistent class.
class TGClass_VarnikCollection : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;

  // Appends one TGClass_String per string of items.
  void BuildStringCollection(const TStringList& items);
};

}  // namespace varnik
