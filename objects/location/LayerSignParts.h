// The coded sign fields of a layer structure at one sign level, found once for a whole table:
// a layer column composes thousands of rows of one structure, and per row only the values differ.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "core/util/SignRecords.h"

namespace varnik {

class TGClass_Dictionary;
class TGClass_Record;
class TGClass_TableStructure;
class TGClass_VarnikObject;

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
};

}  // namespace varnik
