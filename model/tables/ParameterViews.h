// The parameter views of a field: for each unit system the unit symbol, number format and
// default value a numeric field shows instead of its database unit.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_StringList;
class TStringList;
class TTG_ValidInfo;

// One display unit of a field (class ID 1276).
class TGClass_ParameterView : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UnitSymbolIdent = 1, FormatIdent, DefaultValueIdent, UnitSystemsIdent };

  std::string UnitSymbol() const { return GetPVString(UnitSymbolIdent); }
  void SetUnitSymbol(std::string_view value) { SetPVString(UnitSymbolIdent, value); }
  std::string Format() const { return GetPVString(FormatIdent); }
  void SetFormat(std::string_view value) { SetPVString(FormatIdent, value); }
  std::string DefaultValue() const { return GetPVString(DefaultValueIdent); }
  void SetDefaultValue(std::string_view value) { SetPVString(DefaultValueIdent, value); }
  // GUIDs of the unit systems that use this view.
  TGClass_StringList* UnitSystems() const;
  bool ListsUnitSystem(std::string_view guid) const;

  // The leading digits after the first "." of Format; 0 without "." or digits there.
  std::int32_t ViewDecimals() const;
  // Format becomes "20." and the number.
  void SetViewDecimals(std::int32_t value);

  void InitProperties() override;
  std::string GetUserClassName() const override;
  // An empty symbol is message 8400; otherwise the enclosing field definition decides.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
};

// The parameter views of one field (class ID 1277). A unit-system GUID is listed by at most
// one view; a unit system without a view shows the database unit.
class TGClass_ParameterViews : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Null outside 0 to Count - 1 or for a member of another class.
  TGClass_ParameterView* View(std::int32_t index) const;
  TGClass_ParameterView* AddView(std::string_view unitSymbol, std::string_view format,
                                 std::string_view unitSystemGUID);

  // The catalogue converts sourceUnit into every view's unit; true without views.
  bool IsConvertable(std::string_view sourceUnit) const;
  // No view lists the GUID (exact comparison).
  bool IsUnitSystemAvailable(std::string_view guid) const;
  TGClass_ParameterView* GetByUnitSystemGUID(std::string_view guid) const;
  // The view's symbol; message 8628 "Database unit" without a view.
  std::string GetUnitSymbolByUnitSystemGUID(std::string_view guid) const;
  // Message 8628, then every view's symbol.
  void GetSymbolList(TStringList& list) const;
  // Removes the first occurrence of the GUID from every view.
  void DeleteUnitSystem(std::string_view unitSystemGUID);
  // Moves the GUID to the first view with exactly that symbol; without one the unit system
  // shows the database unit.
  void SetUnitSystem(std::string_view unitSymbol, std::string_view unitSystemGUID);

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// Offers both classes to the class-ID table and registers their item names (once).
void ProvideParameterViewClasses();

}  // namespace varnik
