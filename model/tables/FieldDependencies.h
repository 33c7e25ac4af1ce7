// Field dependency chains: fields of one table whose coded values depend on each other in
// order (the code list of a field is restricted by the field before it; a change invalidates
// the code lists of the fields after it).
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TStringList;

// One field of a chain (class ID 1324).
class TGClass_FieldDependency : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FieldNameIdent = 1 };

  void InitProperties() override;
  // FieldName, or message 5896 when it is empty.
  std::string GetUserClassName() const override;

  std::string FieldName() const { return GetPVString(FieldNameIdent); }
  void SetFieldName(std::string_view value) { SetPVString(FieldNameIdent, value); }
};

// The fields of a chain in chain order (class ID 1325).
class TGClass_FieldDependencies : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // 1119

  // Null outside 0 to Count - 1.
  TGClass_FieldDependency* FieldDependency(std::int32_t index) const;
  TGClass_FieldDependency* AddFieldName(std::string_view fieldName);
};

// One named chain (class ID 1326).
class TGClass_FieldDependencyDef : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NameIdent = 1, FieldDependenciesIdent };

  void InitProperties() override;
  // Name, or message 4639 when it is empty.
  std::string GetUserClassName() const override;

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  TGClass_FieldDependencies* GetFieldDependencies() const;
  // Appends the field names in chain order.
  void GetFieldNames(TStringList& AList) const;

  // The position of the field in the chain (names ignoring ASCII case), -1 when absent.
  std::int32_t FieldPosition(std::string_view fieldName) const;
  // The field whose value restricts the code list of fieldName: the one before it in the
  // chain; empty for the first field and for a field not in the chain.
  std::string RestrictingField(std::string_view fieldName) const;
  // Appends the fields after fieldName, whose code lists a change of it invalidates.
  void AddInvalidatedFields(std::string_view fieldName, TStringList& AList) const;
};

// The chains of one table structure (class ID 1327).
class TGClass_FieldDependencyDefs : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;  // 4129

  TGClass_FieldDependencyDef* FieldDependencyDef(std::int32_t index) const;
  TGClass_FieldDependencyDef* AddFieldDependencyDef(std::string_view name);
  // Each chain in turn: the fields that restrict fieldName, each once.
  void GetRestrictingFields(std::string_view fieldName, TStringList& AList) const;
  // Each chain in turn: the fields a change of fieldName invalidates, each once.
  void GetInvalidatedFields(std::string_view fieldName, TStringList& AList) const;
};

// The restriction a preceding field's value passes to the code list: "U" + TAB + value.
std::string FieldDependencyRestriction(std::string_view value);

}  // namespace varnik
