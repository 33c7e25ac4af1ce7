// Whole-table value operations: converting the numbers of every record into a unit system or
// another table's units, and appending the records of a data-sequence blob.
#include <memory>
#include <string>

#include "core/text/LocaleSettings.h"
#include "core/text/StringList.h"
#include "core/text/TextLists.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableData.h"

namespace varnik {

// Declared in core/util/SharedRecords.h, which cannot be included beside FieldDef.h.
bool IsMissingValueNumber(double x);

namespace {

// Writes value back into one cell: unformatted without decimals, else with them and, when
// asked, the user's decimal separator.
void WriteConverted(TGClass_Record& record, std::int32_t field, double value, bool format,
                    std::int32_t decimals, bool localize) {
  if (!format) record.SetValueReal(field, value);
  else if (localize) record.SetValueReal(field, value, decimals, CurrentLocaleSettings().DecimalSeparator);
  else record.SetValueReal(field, value, decimals);
}

}  // namespace

void TGClass_Table::UNITSYSTEM_ConvertValues(std::string_view AUnitSystem,
                                             TConvertValuesOptions AConvertValuesOptions) {
  const bool format = AConvertValuesOptions.Contains(usccvop_FormatValues);
  const bool localize = AConvertValuesOptions.Contains(usccvop_LocalizeDecimalSeparator);
  const bool formatOnly = AUnitSystem.empty() && format;
  TGClass_FieldDefs* defs = GetFieldDefs();
  for (std::int32_t f = 0; f < defs->Count(); ++f) {
    const TGClass_FieldDef* def = defs->FieldDef(f);
    TUnitConversion conversion;
    if (formatOnly ? !def->HasValidUnit()
                   : !def->NeedFromBasicUnitConvert(TGClass_FieldDef::FieldUnitSystemUnit, AUnitSystem, conversion))
      continue;
    const std::int32_t decimals = def->GetNumericDisplayDecimals(TGClass_FieldDef::FieldUnitSystemUnit, AUnitSystem);
    for (std::int32_t r = 0; r < GetRecordCount(); ++r) {
      TGClass_Record& record = *GetRecord(r);
      if (record.GetValueEmpty(f)) continue;
      double value = record.GetValueReal(f);
      if (IsMissingValueNumber(value) && !def->MesParamNegativeAllowed()) continue;
      if (!formatOnly) value = conversion.Transform(value);
      WriteConverted(record, f, value, format, decimals, localize);
    }
  }
}

void TGClass_Table::UNITSYSTEM_ConvertSourceValues(TGClass_Table& ASourceTable) const {
  const TGClass_FieldDefs* sourceDefs = ASourceTable.GetFieldDefs();
  for (std::int32_t f = 0; f < sourceDefs->Count(); ++f) {
    const TGClass_FieldDef* source = sourceDefs->FieldDef(f);
    if (!source->HasValidUnit()) continue;
    const TGClass_FieldDef* own = GetFieldDefs()->FindFieldDef(source->Field_Name());
    TUnitConversion conversion;
    if (own == nullptr || !own->HasValidUnit() ||
        !UnitCatalogue().NeedTransformation(source->Field_Unit(), own->Field_Unit(), conversion))
      continue;
    for (std::int32_t r = 0; r < ASourceTable.GetRecordCount(); ++r) {
      TGClass_Record& record = *ASourceTable.GetRecord(r);
      if (record.GetValueEmpty(f)) continue;
      const double value = record.GetValueReal(f);
      if (IsMissingValueNumber(value) && !source->MesParamNegativeAllowed()) continue;
      record.SetValueReal(f, conversion.Transform(value));
    }
  }
}

void TGClass_Table::AddDataSequenceBlobString(std::int32_t ASNDID, std::string_view ABlobString) {
  if (ABlobString.empty()) return;
  TStringList lines;
  lines.SetText(ABlobString);
  for (std::int32_t n = 0; n < lines.Count(); ++n) {
    TStringList parts;
    SplitAtChar(lines[n], U'\t', parts, false, false);
    if (lines[n].empty() || parts.Count() == 0) continue;  // the line number is still used up
    TGClass_Record* record = GetTableData()->AppendRecord(n + 1, false);
    record->SetValue(2, std::to_string(ASNDID));
    record->SetValue(3, parts[0]);
    if (parts.Count() > 1) record->SetValue(4, parts[1]);
  }
}

}  // namespace varnik
