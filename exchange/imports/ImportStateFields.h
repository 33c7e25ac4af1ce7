// The three state fields a measurement import adds to its import data before a preview, their
// values per record with the protocol counts, and the record state filters a preview offers.
#pragma once

#include <array>
#include <cstdint>
#include <string_view>

namespace varnik {

class TGClass_FieldDefs;
class TGClass_Table;

inline constexpr std::string_view kImportValidStateField = "MIMPRECVALSTATE";
inline constexpr std::string_view kImportUpdateStateField = "MIMPRECUPDSTATE";
inline constexpr std::string_view kImportWriteStateField = "MIMPRECWRISTATE";

// The counts of the import protocol that the state fields add to.
struct TGMesImportRecordCounts {
  std::int32_t CountNewRecords = 0;
  std::int32_t CountUpdateRecords = 0;
  std::int32_t CountKeepRecords = 0;
  std::int32_t CountNoImportRecords = 0;
};

// One filter of a preview: the records whose FieldName holds Code; no field: every record.
struct TGMesImportRecStateFilter {
  std::string_view FieldName;
  std::int32_t Code;
  std::uint16_t LongText;  // message ID
};
extern const std::array<TGMesImportRecStateFilter, 9> MesImportRecStateFilters;

// "SMPTIME" becomes "_SMPTIME", date fields become text fields, the three state fields are appended.
void AddStateFields(TGClass_Table& AImportData);
// Undoes AddStateFields before the records are written: "_SMPTIME" is "SMPTIME" again, a field
// that is a date or time stamp among ADataFields gets that type back, the state fields go.
void RemoveStateFields(TGClass_Table& AImportData, const TGClass_FieldDefs& ADataFields);
// The state fields of every import record from its import information, counted into ACounts.
void SetRecordStateFields(TGClass_Table& AImportData, TGMesImportRecordCounts& ACounts);

}  // namespace varnik
