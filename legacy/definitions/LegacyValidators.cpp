// The field validators of older mask entries and the dictionary input type of their bits.
#include "legacy/definitions/LegacyValidators.h"

namespace varnik {

void TVAL_PictureValid::Load(TSReader& reader) { Picture = reader.ReadString(); }

void TVAL_RealValid::Load(TSReader& reader) {
  VorMin = reader.ReadByte();
  VorMax = reader.ReadByte();
  NachMin = reader.ReadByte();
  NachMax = reader.ReadByte();
  Signed = reader.ReadBoolean();
}

void TVAL_RangeValid::Load(TSReader& reader) {
  Min = reader.ReadInt32();
  Max = reader.ReadInt32();
}

void TVAL_LookUpValid::Load(TSReader& reader) { LookUpStr = reader.ReadStrColl(); }

void TVAL_DictValid::Load(TSReader& reader) { Options = reader.ReadInt32(); }

// Bit 1 decides first, then bit 3; bits 0, 2 and 4 choose within each branch.
TVAL_InpFldType TVAL_DictValid::GetDictionaryInputType() const {
  if (Options == -1) return TV_NoDict;
  const auto bit = [this](int n) { return (Options & (1 << n)) != 0; };
  if (bit(1)) {
    if (bit(2)) return TVKK_NoEditC;
    return bit(0) ? TVKK_EditK : TVKK_NoEditK;
  }
  if (bit(3)) {
    if (bit(0)) return TVQK_Multi;
    return bit(4) ? TVQK_SingleNorm : TVQK_Single;
  }
  return bit(0) ? TVQC_Multi : TVQC_Single;
}

}  // namespace varnik
