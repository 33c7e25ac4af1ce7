// The older measurement import configuration (classes 511-517), kept so that its class XML
// files load; the engine takes it over with AssignDefinitions.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"

namespace varnik {

// Stored as one byte with these numbers.
enum IV_upMode : std::uint8_t {
  // The numbers are written out because RecordHandlingType casts the stored byte straight to this
  // enum. Renumbering would change the meaning of bytes already saved, so a further mode takes a
  // new number at the end.
  IV_upExistChange = 0, IV_upExistComplete = 1, IV_upExistIgnore = 2, IV_upNewIgnore = 3, IV_upImportParams = 4
};

// Class ID 511.
class TGClass_MesImportParam : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // Counting from 1 gives SourceFieldIdent 1, DestFieldIdent 2, FactorIdent 3 and CommandIdent 4.
  // Inserting a name in the middle would shift the later ones away from the numbers in the
  // attribute list.
  enum : std::int32_t { SourceFieldIdent = 1, DestFieldIdent, FactorIdent, CommandIdent };
  std::string SourceField() const { return GetPVString(SourceFieldIdent); }
  std::string DestField() const { return GetPVString(DestFieldIdent); }
  double Factor() const { return GetPVReal(FactorIdent); }
  void InitProperties() override;
};

// Class ID 512: a collection of 511.
class TGClass_MesImportParams : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_MesImportParam* Param(std::int32_t index) const;
  void InitProperties() override;
};

// Class ID 513.
class TGClass_MesImportInvid : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { InvIdIdent = 1, ValueIdent };
  std::string InvId() const { return GetPVString(InvIdIdent); }
  std::string Value() const { return GetPVString(ValueIdent); }
  void InitProperties() override;
};

// Class ID 517: a collection of 513.
class TGClass_MesImportInvidlist : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_MesImportInvid* Invid(std::int32_t index) const;
  void InitProperties() override;
};

// Class ID 514.
class TGClass_MesImportInvids : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // The string property and the child list are numbered together: 1 is read with GetPVString, 2
  // with ChildAs.
  enum : std::int32_t { SourceFieldIdent = 1, MesImportInvidListIdent };
  std::string SourceField() const { return GetPVString(SourceFieldIdent); }
  TGClass_MesImportInvidlist* MesImportInvidList() const;
  void InitProperties() override;
};

// Class ID 515.
class TGClass_MesImportOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DoUpdateIdent = 1, RecordHandlingTypeIdent, RecordHandlingIgnoreIdent, HeadLineIdent, SearchDateTimeIdent,
    SearchSmpNameIdent
  };
  bool DoUpdate() const { return GetPVBoolean(DoUpdateIdent); }
  // The byte is cast without a range check: 2 reads as IV_upExistIgnore, while a number above 4
  // arrives as a value without an enumerator, so a switch on the result needs a default branch.
  IV_upMode RecordHandlingType() const { return static_cast<IV_upMode>(GetPVByte(RecordHandlingTypeIdent)); }
  bool RecordHandlingIgnore() const { return GetPVBoolean(RecordHandlingIgnoreIdent); }
  bool SearchDateTime() const { return GetPVBoolean(SearchDateTimeIdent); }
  void InitProperties() override;
};

// Class ID 516.
class TGClass_MesImport : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // All four identifiers name child objects, created in InitProperties. The first three have typed
  // accessors below.
  enum : std::int32_t { MesImportOptionsIdent = 1, MesImportParamsIdent, MesImportInvidsIdent, MesImportParamExtIdent };
  TGClass_MesImportOptions* MesImportOptions() const;
  TGClass_MesImportParams* MesImportParams() const;
  TGClass_MesImportInvids* MesImportInvids() const;
  void InitProperties() override;
};

// Registers the class IDs and attributes of the seven classes declared above.
void ProvideMesImportLegacyClasses();

}  // namespace varnik
