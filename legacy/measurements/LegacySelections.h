// Legacy measurement selections ("Varnik30-Selection"): nested inside older queries and graphics,
// converted with their container.
#pragma once

#include <memory>
#include <string>

#include "core/text/StringList.h"
#include "legacy/measurements/LegacyMeasurementObjects.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

// The values of one data type a selection picks.
class TIVO_Selector : public TIVO_GenericDes {
 public:
  TStringList Filter;
  TStringList Fields;
  std::string StartDate, EndDate, StartTime, EndTime, SmpName;

  void Load(TSReader& reader) override;
  // The lines of Filter joined without a separator: the older editor split one expression so.
  std::string GetFilterString() const;
};

class TIVO_DatSelection : public TIVO_GenericDes {
 public:
  std::unique_ptr<TColl> Selectors;  // TIVO_Selector

  void Load(TSReader& reader) override;
  bool IsForAllDatTypes() const { return (IV_Options & 1) != 0; }
};

// A collection of TIVO_DatSelection behind its own embedded header.
class TIVO_Selections : public TColl {
 public:
  void Load(TSReader& reader) override;
};

}  // namespace varnik
