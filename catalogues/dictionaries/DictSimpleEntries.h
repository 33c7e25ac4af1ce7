// A plain list of code, long text and recode value, kept for the files that hold one.
#pragma once

#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;

// Class ID 247.
class TGClass_DictSimpleEntry : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { CodeIdent = 1, LongIdent, RecodeIdent };
  void InitProperties() override;

  std::string Code() const { return GetPVString(CodeIdent); }
  void SetCode(std::string_view value) { SetPVString(CodeIdent, value); }
  std::string Long() const { return GetPVString(LongIdent); }
  void SetLong(std::string_view value) { SetPVString(LongIdent, value); }
  std::string Recode() const { return GetPVString(RecodeIdent); }
  void SetRecode(std::string_view value) { SetPVString(RecodeIdent, value); }
};

// Class ID 248: a collection of TGClass_DictSimpleEntry.
class TGClass_DictSimpleEntrys : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // A fixed text, not a message.
  std::string GetUserClassName() const override { return "Entries"; }
};

}  // namespace varnik
