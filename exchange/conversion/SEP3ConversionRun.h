// What one SEP to SEP3 run carries between its steps, and the small record helpers the steps of
// the object converter share. Private to exchange/conversion/.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/text/StringList.h"
#include "exchange/conversion/VarnikObjectConverter.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

class TLayerStatistic;
class TGClass_ObjectConvertOptions;
class TGClass_SvzCodeTransformer;

struct TSEP3ConversionRun {
  TGClass_VarnikObject& Source;
  TSEP3SourceKey Key;
  TStringList& AnErrList;
  TLayerStatistic& Statistic;
  const TGClass_ObjectConvertOptions* Options;
  const TGClass_SvzCodeTransformer* Svz;
  // The converter's type has "S3SCHTIT".
  bool LayerTitle = false;
  // The lines of the layer conversion, reported at the end of a layer block.
  TStringList ErrorList;
  // Stratigraphy codes that ask for an interpretation pass.
  TStringList Interpretation;
};

// The field at a position counted from 0; empty for a position the table lacks.
inline std::string FieldAt(const TGClass_Table& ATable, const TGClass_Record& ARecord, std::int32_t APosition) {
  if (APosition < 0 || APosition >= ATable.GetFieldDefs()->FieldCount()) return {};
  return ARecord.GetValue(APosition);
}
// Writes nothing at a position the table lacks; an empty text removes the value.
inline void SetFieldAt(const TGClass_Table& ATable, TGClass_Record& ARecord, std::int32_t APosition,
                       std::string_view AValue) {
  if (APosition < 0 || APosition >= ATable.GetFieldDefs()->FieldCount()) return;
  ARecord.SetValue(APosition, AValue);
}
inline void SetFieldNamed(const TGClass_Table& ATable, TGClass_Record& ARecord, std::string_view AField,
                          std::string_view AValue) {
  SetFieldAt(ATable, ARecord, ATable.FindFieldIndex(AField), AValue);
}
inline std::string FieldNamed(const TGClass_Table& ATable, const TGClass_Record& ARecord, std::string_view AField) {
  return FieldAt(ATable, ARecord, ATable.FindFieldIndex(AField));
}
// Each destination record of D with the source record of S it was copied from (same record ID):
// the copy by field name keeps the IDs but leaves out records without values, so positions
// would pair later records with the wrong codes. Nothing without both tables.
template <class AFixUp>
void ForCopiedRecords(const TGClass_Table* S, TGClass_Table* D, AFixUp AFix) {
  if (S == nullptr || D == nullptr) return;
  for (std::int32_t d = 0; d < D->RecordCount(); ++d) {
    TGClass_Record& to = *D->FindRecord(d);
    if (const TGClass_Record* from = S->FindRecordByRecordID(to.RecordID)) AFix(*from, to);
  }
}
// The field is a memo field (type "M").
bool IsMemoFieldAt(const TGClass_Table& ATable, std::int32_t APosition);
// AText + ASeparator + AAdd, or AAdd when AText is empty.
std::string AppendBehind(std::string_view AText, std::string_view ASeparator, std::string_view AAdd);

}  // namespace varnik
