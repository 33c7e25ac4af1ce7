// Measurement programs: named selections of a data type's parameters, one of which may be the
// data type's standard program, and the collection of a data type's programs.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_StringList;
class TStringList;

// Class ID 843. Items 1 Name, 2 FieldList, 3 Options, 4 Standard.
class TGClass_MesProgram : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NameIdent = 1, FieldListIdent, OptionsIdent, StandardIdent };

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::uint32_t Options() const { return GetPVWord32(OptionsIdent); }
  void SetOptions(std::uint32_t value) { SetPVWord32(OptionsIdent, value); }
  bool Standard() const { return GetPVBoolean(StandardIdent); }
  void SetStandard(bool value) { SetPVBoolean(StandardIdent, value); }
  TGClass_StringList* GetFieldList() const;
  // list is cleared, then holds the field names in order.
  void GetFields(TStringList& list) const;
  // In a collection: true makes this the only standard program; false clears only this one.
  void SetStandardProgram(bool standard);
  // Keeps the names of list (in their positions), then appends list's new names.
  void AddList(const TStringList& list);
  bool FRAME_CanEdit() const;

  // ---- TG_Varnik ----
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 6124 when unnamed
  std::int32_t GetImageIndex() const override { return Standard() ? 17 : 390; }
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
  bool CollectionCompareItemID(std::string& id) const override;
  bool GetDisplayCompareFrame() const override;
};

// Class ID 844: the programs of one data type.
class TGClass_MesPrograms : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::int32_t ProgramCount() const { return Count(); }
  TGClass_MesProgram* Program(std::int32_t index) const;
  TGClass_MesProgram* AddProgram(std::string_view name);
  // Programs whose name begins with name (exact comparison).
  std::int32_t CountMesProgram(std::string_view name) const;
  // Appends the names in sorted order, duplicates kept; programs[i] belongs to the appended line i.
  void GetNames(TStringList& list, std::vector<TGClass_MesProgram*>& programs) const;

  // ---- TG_Varnik ----
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 6569
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
};

}  // namespace varnik
