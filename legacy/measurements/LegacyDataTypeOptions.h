// The legacy data-type options "DTOPTION.VDO" ("Varnik20-DTOPTIONS"): per data type its field
// lists, filters, colour schemes, calculation formulas and plausibility checks.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "catalogues/measurements/LegacyDescriptionFiles.h"
#include "core/text/StringList.h"
#include "legacy/measurements/LegacyMeasurementObjects.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

inline constexpr std::string_view kLegacyDTOptionsStreamID = "Varnik20-DTOPTIONS";

class TDTO_FieldList : public TSObject {
 public:
  std::string FD_Name;
  TStringList FD_Fields;
  std::int32_t FD_Options = 0;
  bool FD_Standard = false;

  void Load(TSReader& reader) override;
};

class TDTO_Filter : public TSObject {
 public:
  std::string FL_Name;
  TStringList FL_Expressions;
  std::int32_t FL_Options = 0;

  void Load(TSReader& reader) override;
};

class TDTO_ColorSheme : public TSObject {
 public:
  std::string CS_Name;
  TStringList CS_Colors;
  std::int32_t CS_Options = 0;

  void Load(TSReader& reader) override;
};

class TDTO_CalcFormula : public TSObject {
 public:
  std::string CF_Name, CF_Formula;
  std::int32_t CF_Options = 0;

  void Load(TSReader& reader) override;
};

class TDTO_Plausibility : public TSObject {
 public:
  std::string PL_Name, PL_Expression, PL_Message;
  std::int32_t PL_Options = 0;

  void Load(TSReader& reader) override;
  bool GetEnabled() const { return (PL_Options & 1) != 0; }
  bool GetIsErrorType() const { return (PL_Options & 8) != 0; }
  bool GetIsMessageType() const { return !GetIsErrorType(); }
};

// The options of one data type; its texts after the descriptor are Cyrillic when the reader's
// Cyrillic data-type list holds the descriptor.
class TDTO_DatType : public TSObject {
 public:
  std::string IV_Desc;             // short descriptor (4)
  std::unique_ptr<TColl> Fields;   // TDTO_FieldList; never null after Load
  std::unique_ptr<TColl> Filters;  // TDTO_Filter
  std::unique_ptr<TColl> Colors;   // TDTO_ColorSheme
  std::unique_ptr<TColl> Formeln;  // TDTO_CalcFormula
  std::unique_ptr<TColl> Plausibs;  // TDTO_Plausibility

  void Load(TSReader& reader) override;
};

class TDTO_SetOfOptions : public TSObject {
 public:
  std::string SO_Name;
  std::unique_ptr<TColl> SO_DTOptions;  // TDTO_DatType
  std::int32_t SO_Options = 0;

  void Load(TSReader& reader) override;
};

// The top-level object of "DTOPTION.VDO"; the loader uses its first set only.
class TDTO_DTOptions : public TSObject, public ILegacyDataTypeOptions {
 public:
  std::unique_ptr<TColl> SetsOfOptions;  // TDTO_SetOfOptions

  void Load(TSReader& reader) override;
  // Every set in stored order; absent collections count as empty.
  std::vector<TLegacyOptionSet> LegacyOptionSets() const override;
};

}  // namespace varnik
