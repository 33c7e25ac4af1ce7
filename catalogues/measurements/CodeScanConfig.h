// The code-scan configuration of a measurement data type (item 19) or a table structure
// (item 6): how a scanned code creates a new record.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

// Class ID 1042. The table model reads items 1 and 2 by number (HasCodeScanSupport): keep them.
class TGClass_CodeScanConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    NewRecordIdent = 1, NewRecordCodeFieldIdent, NewRecordSelectFieldIdent, NewRecordCompleteIdent, FormulasIdent
  };

  bool NewRecord() const { return GetPVBoolean(NewRecordIdent); }
  void SetNewRecord(bool value) { SetPVBoolean(NewRecordIdent, value); }
  std::string NewRecordCodeField() const { return GetPVString(NewRecordCodeFieldIdent); }
  void SetNewRecordCodeField(std::string_view value) { SetPVString(NewRecordCodeFieldIdent, value); }
  std::string NewRecordSelectField() const { return GetPVString(NewRecordSelectFieldIdent); }
  void SetNewRecordSelectField(std::string_view value) { SetPVString(NewRecordSelectFieldIdent, value); }
  bool NewRecordComplete() const { return GetPVBoolean(NewRecordCompleteIdent); }
  void SetNewRecordComplete(bool value) { SetPVBoolean(NewRecordCompleteIdent, value); }
  // The formulas run on the new record (class 823, a placeholder until the formulas exist).
  TG_Varnik* Formulas() const;
  TG_Varnik* GetFormulas() const { return Formulas(); }

  void InitProperties() override;
  std::string GetUserClassName() const override;
  // The formulas are shown only when a scanned code creates a record.
  void TreeViewUI_CreateChildNodes() override;
};

}  // namespace varnik
