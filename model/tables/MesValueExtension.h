// The extensions of a measured value (detection-limit character, method, laboratory, dates,
// quality flags): the fixed table of their columns, the in-memory and the stored form, and the
// list of a table structure's extension columns.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ObjectCollection.h"
#include "core/model/Varnik.h"

namespace varnik {

// Extension indexes of a measured value; each is also the item number of the stored form.
// 1, 3 and 6 are not used.
enum TMesValueExtensionIndex : std::int32_t {
  mvext_MesChar = 2, mvext_MesSensib = 4, mvext_MesMethod = 5, mvext_MesComment = 7,
  mvext_MesLaboratory = 8, mvext_MesLabNr = 9, mvext_MesEvidence = 10, mvext_MesConfidence = 11,
  mvext_MesMatrix = 12, mvext_MesExtraction = 13, mvext_MesDate = 14, mvext_MesTime = 15,
  mvext_MesPlausibility = 16, mvext_MesPreparation = 17, mvext_MesResultRelation = 18,
  mvext_MesInterpretation = 19, mvext_MesCond = 20, mvext_FieldLab = 21, mvext_MesMature = 22,
  mvext_CreateDate = 23, mvext_CreateUser = 24, mvext_EditDate = 25, mvext_EditUser = 26,
  mvext_QualiFlag = 27, mvext_QualiText = 28, mvext_QualiDate = 29, mvext_QualiUser = 30
};

// How an extension column's value is read from and written to the database.
enum TMesValueExtensionReadType : std::uint8_t {
  mvert_float, mvert_integer, mvert_string, mvert_date, mvert_datetime
};

struct TMesValueExtensionType {
  std::string_view MVExt_Type;  // the database column name
  std::int32_t MVExt_Value;     // the extension index
  TMesValueExtensionReadType MVExt_Read;
};

inline constexpr std::size_t kMesValueExtensionCount = 27;
// The extension columns in their fixed order (the order of GetExtMesValText too).
extern const std::array<TMesValueExtensionType, kMesValueExtensionCount> kMesValueExtensionTypes;
// The entry whose column name equals the name ignoring ASCII case; null for none.
const TMesValueExtensionType* FindMesValueExtensionType(std::string_view columnName);

// The extension of one measured value: an ordered list of "n=value" texts, n the extension index.
// Dates are kept as "DD.MM.YYYY", date-times as "DD.MM.YYYY HH:NN:SS:ZZZ"; an empty text reads
// as 0. A copy is a plain value copy.
class TMEMClass_MesValueExtension {
 public:
  // Appends n=value when the index has no entry (an empty value too); else sets the value, and
  // an empty value removes the entry.
  void SetExtensionValue(std::int32_t index, std::string_view value);
  std::string GetExtensionValue(std::int32_t index) const;
  // The typed readers never raise: no number or no valid date reads as 0.
  std::int32_t GetExtensionValueInt(std::int32_t index) const;
  double GetExtensionValueDate(std::int32_t index) const;
  double GetExtensionValueDateTime(std::int32_t index) const;
  void SetExtensionValueDate(std::int32_t index, double value);
  void SetExtensionValueDateTime(std::int32_t index, double value);
  const std::vector<std::string>& Entries() const { return FEntries; }

  std::string MesChar() const { return GetExtensionValue(mvext_MesChar); }
  void SetMesChar(std::string_view value) { SetExtensionValue(mvext_MesChar, value); }
  std::string MesSensib() const { return GetExtensionValue(mvext_MesSensib); }
  void SetMesSensib(std::string_view value) { SetExtensionValue(mvext_MesSensib, value); }
  std::int32_t MesMethod() const { return GetExtensionValueInt(mvext_MesMethod); }
  void SetMesMethod(std::int32_t value) { SetExtensionValue(mvext_MesMethod, std::to_string(value)); }
  std::string MesComment() const { return GetExtensionValue(mvext_MesComment); }
  void SetMesComment(std::string_view value) { SetExtensionValue(mvext_MesComment, value); }
  std::string MesLaboratory() const { return GetExtensionValue(mvext_MesLaboratory); }
  void SetMesLaboratory(std::string_view value) { SetExtensionValue(mvext_MesLaboratory, value); }
  std::string MesLabNr() const { return GetExtensionValue(mvext_MesLabNr); }
  void SetMesLabNr(std::string_view value) { SetExtensionValue(mvext_MesLabNr, value); }
  std::string MesEvidence() const { return GetExtensionValue(mvext_MesEvidence); }
  void SetMesEvidence(std::string_view value) { SetExtensionValue(mvext_MesEvidence, value); }
  std::string MesConfidence() const { return GetExtensionValue(mvext_MesConfidence); }
  void SetMesConfidence(std::string_view value) { SetExtensionValue(mvext_MesConfidence, value); }
  std::string MesMatrix() const { return GetExtensionValue(mvext_MesMatrix); }
  void SetMesMatrix(std::string_view value) { SetExtensionValue(mvext_MesMatrix, value); }
  std::string MesExtraction() const { return GetExtensionValue(mvext_MesExtraction); }
  void SetMesExtraction(std::string_view value) { SetExtensionValue(mvext_MesExtraction, value); }
  double MesDate() const { return GetExtensionValueDate(mvext_MesDate); }
  void SetMesDate(double value) { SetExtensionValueDate(mvext_MesDate, value); }
  std::string MesTime() const { return GetExtensionValue(mvext_MesTime); }
  void SetMesTime(std::string_view value) { SetExtensionValue(mvext_MesTime, value); }
  std::string MesPlausibility() const { return GetExtensionValue(mvext_MesPlausibility); }
  void SetMesPlausibility(std::string_view value) { SetExtensionValue(mvext_MesPlausibility, value); }
  std::string MesPreparation() const { return GetExtensionValue(mvext_MesPreparation); }
  void SetMesPreparation(std::string_view value) { SetExtensionValue(mvext_MesPreparation, value); }
  std::string MesResultRelation() const { return GetExtensionValue(mvext_MesResultRelation); }
  void SetMesResultRelation(std::string_view value) { SetExtensionValue(mvext_MesResultRelation, value); }
  std::string MesInterpretation() const { return GetExtensionValue(mvext_MesInterpretation); }
  void SetMesInterpretation(std::string_view value) { SetExtensionValue(mvext_MesInterpretation, value); }
  std::string MesCond() const { return GetExtensionValue(mvext_MesCond); }
  void SetMesCond(std::string_view value) { SetExtensionValue(mvext_MesCond, value); }
  std::string FieldLab() const { return GetExtensionValue(mvext_FieldLab); }
  void SetFieldLab(std::string_view value) { SetExtensionValue(mvext_FieldLab, value); }
  double MesMature() const { return GetExtensionValueDate(mvext_MesMature); }
  void SetMesMature(double value) { SetExtensionValueDate(mvext_MesMature, value); }
  double CreateDate() const { return GetExtensionValueDateTime(mvext_CreateDate); }
  void SetCreateDate(double value) { SetExtensionValueDateTime(mvext_CreateDate, value); }
  std::string CreateUser() const { return GetExtensionValue(mvext_CreateUser); }
  void SetCreateUser(std::string_view value) { SetExtensionValue(mvext_CreateUser, value); }
  double EditDate() const { return GetExtensionValueDateTime(mvext_EditDate); }
  void SetEditDate(double value) { SetExtensionValueDateTime(mvext_EditDate, value); }
  std::string EditUser() const { return GetExtensionValue(mvext_EditUser); }
  void SetEditUser(std::string_view value) { SetExtensionValue(mvext_EditUser, value); }
  std::int32_t QualiFlag() const { return GetExtensionValueInt(mvext_QualiFlag); }
  void SetQualiFlag(std::int32_t value) { SetExtensionValue(mvext_QualiFlag, std::to_string(value)); }
  std::string QualiText() const { return GetExtensionValue(mvext_QualiText); }
  void SetQualiText(std::string_view value) { SetExtensionValue(mvext_QualiText, value); }
  double QualiDate() const { return GetExtensionValueDateTime(mvext_QualiDate); }
  void SetQualiDate(double value) { SetExtensionValueDateTime(mvext_QualiDate, value); }
  std::string QualiUser() const { return GetExtensionValue(mvext_QualiUser); }
  void SetQualiUser(std::string_view value) { SetExtensionValue(mvext_QualiUser, value); }

  // False only when no method (MesMethod <= 0), no text, no date and QualiFlag 0.
  bool HasData() const;
  // The value lies below the detection limit.
  bool HasBelowChar() const { return MesChar() == "<"; }
  // The processing status named by a numeric MesCond (1 to 5); empty otherwise.
  std::string MesCondText() const;
  // "COLUMN: value" for every non-empty extension in table order, lines joined by CR LF.
  std::string GetExtMesValText() const;
  std::int32_t HashCode() const;

  void Assign(const TMEMClass_MesValueExtension& source) { *this = source; }
  void AssignClass(const TMEMClass_MesValueExtension& source) { Assign(source); }

 private:
  std::vector<std::string>::iterator FindEntry(std::int32_t index);
  std::vector<std::string>::const_iterator FindEntry(std::int32_t index) const;
  std::vector<std::string> FEntries;
};

// One extension column of a table structure.
class TMesValueExtensionItem : public TObject {
 public:
  TMesValueExtensionItem() = default;
  TMesValueExtensionItem(std::int32_t value, TMesValueExtensionReadType read, std::int32_t index)
      : MVExt_Value(value), MVExt_Read(read), MVExt_Index(index) {}
  std::int32_t MVExt_Value = 0;                      // the extension index
  TMesValueExtensionReadType MVExt_Read = mvert_string;
  std::int32_t MVExt_Index = -1;                     // the field's index in the structure
};

// The extension columns of a structure, with the positions of the key columns of a long-format
// measurement table (-1 for none); the users fill those.
class TMesValueExtensionItems : public TVarnikObjectCollection {
 public:
  TMesValueExtensionItem* Item(int index) const { return static_cast<TMesValueExtensionItem*>(At(index)); }
  std::int32_t INVIDIndex = -1;
  std::int32_t SMPIDIndex = -1;
  std::int32_t PARAMDESCIndex = -1;
  std::int32_t VALUEIndex = -1;
};

// Class ID 846: the stored form of one value's extension, a child of a stored record value.
// The item numbers are the extension indexes.
class TGClass_MesValueExtension : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  // Dates as date-times, MesMethod and QualiFlag as integers, the rest as texts.
  void AssignMEM2ClassItems(const TMEMClass_MesValueExtension& items);
  // The reverse copy, through the setters.
  void AssignClass2MEMItems(TMEMClass_MesValueExtension& items) const;
};

// Offers class 846 and registers its attributes (once).
void ProvideMesValueExtensionClasses();

}  // namespace varnik
