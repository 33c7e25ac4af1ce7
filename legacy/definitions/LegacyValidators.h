// The field validators of older mask entries (codes 1554-1558): input picture, digits of a
// real, integer range, allowed entries and dictionary input.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/LegacyStream.h"
#include "core/text/StringList.h"
#include "model/tables/TableTypes.h"

namespace varnik {

class TVAL_PictureValid : public TSObject {
 public:
  std::string Picture;
  void Load(TSReader& reader) override;
};

class TVAL_RealValid : public TSObject {
 public:
  std::uint8_t VorMin = 0, VorMax = 0, NachMin = 0, NachMax = 0;  // digits before, after the point
  bool Signed = false;
  void Load(TSReader& reader) override;
};

class TVAL_RangeValid : public TSObject {
 public:
  std::int32_t Min = 0, Max = 0;
  void Load(TSReader& reader) override;
};

class TVAL_LookUpValid : public TSObject {
 public:
  TStringList LookUpStr;  // sorted as stored lists are
  void Load(TSReader& reader) override;
};

class TVAL_DictValid : public TSObject {
 public:
  std::int32_t Options = 0;
  void Load(TSReader& reader) override;
  // The dictionary input type the bits of Options stand for (-1: no dictionary).
  TVAL_InpFldType GetDictionaryInputType() const;
};

}  // namespace varnik
