// Plain value lists stored inside larger objects: texts, real numbers, a named ID list and a
// sorted search index from key texts to integer IDs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/ValueLists.h"
#include "core/model/Varnik.h"

namespace varnik {

class TStringList;

// Members of class TGClass_String in stored order. Member access by index outside the list
// raises std::out_of_range.
class TGClass_Strings : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  // Message 1137 under an object type (class ID 818), 10430 under an object-type comparison
  // (class ID 1532), each a descendant included; otherwise empty.
  std::string GetUserClassName() const override;
  // 126 under an object-type comparison, otherwise 0.
  std::int32_t GetImageIndex() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  std::string GetString(std::int32_t index) const;
  // ignoreCase: the ASCII rule.
  bool HasString(std::string_view searchString, bool ignoreCase) const;
  void AddString(std::string_view value);
  // doClear frees all members first; then one member per line.
  void AddStrings(const TStringList& list, bool doClear);
  // The text of the string list, taken as lines.
  void AddStrings(const TGClass_StringList& list, bool doClear);
  // Appends the members' texts; list is not cleared first.
  void AsItems(TStringList& list) const;
};

// Property items of kind Real. Values are added with AddPropertyCollectionItem; access by
// index outside the list raises std::out_of_range.
class TGClass_FloatList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  double GetFloatValue(std::int32_t index) const;
  void SetFloatValue(std::int32_t index, double value);

 private:
  TG_PropertyReal& Item(std::int32_t index) const;
};

// Item 1 the name, item 2 the IDs.
class TGClass_NamedIDList : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  std::string Name() const { return GetPVString(1); }
  void SetName(std::string_view value) { SetPVString(1, value); }
  TGClass_IDList* IDs() const;
};

// A member of the search index: item 1 the key, item 2 the ID. Its sort value is the key.
class TGClass_StringSearchID : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  TVarValue GetSortValue() const override;

  std::string SearchString() const { return GetPVString(1); }
  void SetSearchString(std::string_view value) { SetPVString(1, value); }
  std::int32_t StringID() const { return GetPVInt32(2); }
  void SetStringID(std::int32_t value) { SetPVInt32(2, value); }
};

// Members of TGClass_StringSearchID, searched by binary search over their keys (compared
// case-sensitively, code unit by code unit). A new or loaded index is sorted; AddStringID
// does not keep the order, so a caller that adds sorts (SortUp(false)) before searching.
class TGClass_StringSearchIDs : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void AfterInitProperties() override;

  void AddStringID(std::string_view searchString, std::int32_t stringID);
  // The ID of the member the search lands on, of the one before it or of the one after it;
  // -1 when the key is absent or there is no such neighbour. With duplicate keys the search
  // stops at whichever equal member it meets first.
  std::int32_t FindStringID(std::string_view searchString) const;
  std::int32_t FindPrevID(std::string_view searchString) const;
  std::int32_t FindNextID(std::string_view searchString) const;

 private:
  // The ID of the member at offset from the found one, or -1.
  std::int32_t FindNeighbourID(std::string_view searchString, std::int32_t offset) const;
};

}  // namespace varnik
