// The data-sequence calculations of the configuration (a layout file or a formula each) and the
// node data that a named-tree node may carry.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;

// Stored as a byte: the ordinals must not change.
enum TDataseqCalculationType : std::uint8_t { tdsct_layout = 0, tdsct_formula = 1 };

// Item 1 Name (the layout file name of a layout calculation, the formula text of a formula
// calculation), item 2 CalculationType (byte, default tdsct_layout).
class TGClass_DataseqCalculation : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  // A formula without its "$" and ">DS:" marks; a layout by its file name without extension.
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;

  std::string Name() const { return GetPVString(1); }
  void SetName(std::string_view value) { SetPVString(1, value); }
  TDataseqCalculationType CalculationType() const {
    return static_cast<TDataseqCalculationType>(GetPVByte(2));
  }
  void SetCalculationType(TDataseqCalculationType value) { SetPVByte(2, value); }
};

// Members of TGClass_DataseqCalculation.
class TGClass_DataseqCalculations : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_DataseqCalculation* AddCalculation(std::string_view name, TDataseqCalculationType type);
  // Null outside 0 to Count - 1.
  TGClass_DataseqCalculation* Calculation(std::int32_t index) const;
};

// Items 1 Name, 2 Descriptor, 3 MesUnit (measurement unit), 4 SymbolCAS (chemical symbol or
// CAS number), all texts, and 5 ImageIndex (32-bit integer).
class TGClass_TreeNodeData : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  std::string Name() const { return GetPVString(1); }
  void SetName(std::string_view value) { SetPVString(1, value); }
  std::string Descriptor() const { return GetPVString(2); }
  void SetDescriptor(std::string_view value) { SetPVString(2, value); }
  std::string MesUnit() const { return GetPVString(3); }
  void SetMesUnit(std::string_view value) { SetPVString(3, value); }
  std::string SymbolCAS() const { return GetPVString(4); }
  void SetSymbolCAS(std::string_view value) { SetPVString(4, value); }
  std::int32_t ImageIndex() const { return GetPVInt32(5); }
  void SetImageIndex(std::int32_t value) { SetPVInt32(5, value); }
};

}  // namespace varnik
