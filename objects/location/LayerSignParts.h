// The coded sign fields of a layer structure at one sign level, found once for a whole table:
// a layer column composes thousands of rows of one structure, and per row only the values differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/text/StringKeyHash.h"
#include "core/util/SignRecords.h"

namespace varnik {

class TGClass_Dictionary;
class TGClass_DictionaryCodeDef;
class TGClass_Record;
class TGClass_TableStructure;
class TGClass_VarnikObject;

// What the walk over one field value does to a row's parts and consistency marks, in order. The
// walk reads nothing else of the row but for a formula over its grain-size fields
// (RowDependent), so a table keeps it per value and replays it for every row that holds it.
struct TValueSignSteps {
  struct TStep {
    // A consistency mark: the code's definition, and its legend text if one is set.
    const TGClass_DictionaryCodeDef* Consistency = nullptr;
    bool HasLegend = false;
    std::string Legend;
    TWBO_GA Part;  // otherwise a sign part
  };
  std::vector<TStep> Steps;
  bool RowDependent = false;
  void ApplyTo(TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz) const;
};

class TLayerSignFields {
 public:
  // WhatSignUse as LAYERS_CalulateRecordSignParts takes it (0: levels 1, 2 and 3).
  TLayerSignFields(const TGClass_VarnikObject& AObject, const TGClass_TableStructure& LayerStructure,
                   std::uint8_t WhatSignUse);

  // The sign parts and consistency marks of one row of the structure, as
  // TGClass_VarnikObject::LAYERS_CalulateRecordSignParts gives them.
  void CalculateRecordSignParts(const TGClass_Record& LayerRecord, std::uint8_t ATrcDrv, std::uint8_t ATextTRC,
                                TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz) const;

 private:
  struct TSignField {
    std::int32_t FieldNr = -1;
    std::string DictionaryDesc;
    bool UseSEP = false;
    std::int32_t SEPDefWB = 0;
    // Loaded on the first row that holds a value, as the rows alone would load it.
    mutable const TGClass_Dictionary* Dictionary = nullptr;
    mutable bool DictionaryLooked = false;
    // The walks of the values met so far, for the languages of FKeptFor.
    mutable TStringKeyMap<TValueSignSteps> Walks{};
  };
  std::vector<TSignField> FieldsOf(std::uint8_t ALevel) const;
  void AddFields(const std::vector<TSignField>& AFields, const TGClass_Record& LayerRecord, std::uint8_t ATrcDrv,
                 std::uint8_t ATextTRC, TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz) const;

  const TGClass_VarnikObject& FObject;
  const TGClass_TableStructure& FStructure;
  const std::uint8_t FWhatSignUse;
  // "BMLLOCAT" layer tables at level 1 take a row's rock-name field by its percentages.
  bool FRockNames = false;
  // WhatSignUse's fields, or levels 1, 2 and 3 for 0.
  std::vector<std::vector<TSignField>> FLevels;
  // The sign and text languages the kept walks were made for.
  mutable std::uint8_t FKeptTrcDrv = 0, FKeptTextTRC = 0;
  mutable bool FKeptAny = false;
};

}  // namespace varnik
