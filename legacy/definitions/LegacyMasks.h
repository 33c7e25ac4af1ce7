// The older input masks ("Varnik20-MASK", TMasken): pages of entries, each a control with an
// optional field validator. The stored version decides which entry fields are present.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/masks/LegacyMask.h"
#include "core/model/LegacyStream.h"
#include "model/tables/TableTypes.h"

namespace varnik {

inline constexpr const char* kLegacyMaskIdentifier = "Varnik20-MASK";

// Control kinds of a mask entry, by their stored ordinals.
enum TMaskEType : std::uint8_t { METext, MEStatic, MEFrame, MEEdit, MEVarText, MERadio, MEButton };

// One control of a mask page (code 2020).
class TMEntry : public TSObject {
 public:
  std::int16_t Left = 0, Top = 0, Height = 0, Width = 0;
  TMaskEType EType = METext;
  std::string EText;
  std::string DataFld;
  TVAL_VType VType = VNoV;
  std::unique_ptr<TSObject> VObj;  // the validator of VType 1 to 6, else null
  std::string ShortHlp, LongHlp;
  bool Pflicht = false;  // required
  bool Disabled = false;
  std::uint8_t CharCase = 0;
  bool AsMemo = false, JoinFields = false;
  std::uint8_t Align = 0, Border = 0;
  std::uint32_t Color = 0;
  std::int16_t MEdReiF = 0;  // never stored

  void Load(TSReader& reader) override;
  TLegacyMaskEntry PlainEntry() const;
};

// One page of a mask (code 2021).
class TMaske : public TSObject {
 public:
  std::string Name;
  std::int16_t DummyIntB16 = 0;  // carried without meaning
  std::unique_ptr<TSObject> MaskItems;  // collection of TMEntry

  void Load(TSReader& reader) override;
  std::int32_t CountEntryType(TMaskEType AType) const;
  std::vector<TMEntry*> Entries() const;
};

// A mask with its pages (code 2022, top-level).
class TMasken : public TSObject, public ILegacyMask {
 public:
  std::string Descriptor;
  std::string DisplayName;
  std::int32_t MaskOptions = 0;
  std::int32_t Width = 0, Height = 0;
  bool IsScaled = false;
  std::string Caption;
  std::unique_ptr<TSObject> MaskPages;  // collection of TMaske
  std::int32_t MaskLanguage = 0;        // not stored

  void Load(TSReader& reader) override;
  // Scales the entries of every page by kind (the older masks were drawn larger).
  void ScaleMaskItems(double Factor);
  std::vector<TMaske*> Pages() const;

  const TLegacyMask& LegacyMask() const override { return FPlain; }

 private:
  TLegacyMask FPlain;  // made once the fields are read
};

}  // namespace varnik
