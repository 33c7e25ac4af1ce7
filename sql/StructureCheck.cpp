// The table-structure check and the conversions between field lists and table definitions.
#include "sql/StructureCheck.h"

#include <algorithm>
#include <initializer_list>

#include "core/util/VarnikError.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"

namespace varnik::sql {

namespace {

// Checks a table definition against the columns a result set really has, and copies field data
// between field lists and definitions. The type groups decide both whether a column fits an entry
// and which field type an appended column gets. CheckEntries first verifies the entries and writes
// position, data type and text length into them, then appends further columns as the options ask.
// VDO_CheckTableStructure wraps it to add the table name to errors.
bool IsOneOf(TPhysicalDataType type, std::initializer_list<TPhysicalDataType> types) {
  return std::find(types.begin(), types.end(), type) != types.end();
}

// FldLen holds one byte: longer columns keep the largest length it can hold.
std::uint8_t LengthOfSize(std::int32_t size) {
  // For example 300 becomes 255 and -1 becomes 0; a plain cast would turn 300 into 44.
  return static_cast<std::uint8_t>(std::clamp<std::int32_t>(size, 0, 255));
}

// Zero-based position of the first column with that name, ignoring ASCII case, or -1. With
// duplicate names the later columns are never found.
std::int32_t FindByName(const std::vector<TVDOFieldDesc>& D, std::string_view name) {
  for (std::size_t j = 0; j < D.size(); ++j)
    if (SameTextAscii(D[j].Name, name)) return static_cast<std::int32_t>(j);
  return -1;
}

bool InDefinition(const TVDO_DF_TabDef& T, std::string_view name) { return T.FindField(name) != nullptr; }

// Builds an entry from a column alone. A type in none of the groups below becomes text: size 0
// gives length 254, size 40 gives 40, size 300 gives 255 through LengthOfSize.
TVDO_DF_FldEntry AppendedEntry(const TVDOFieldDesc& d, std::int32_t position, bool detectDateTime) {
  TVarnikFieldType type = varnft_Text;
  std::int32_t length = d.Size < 1 ? 254 : d.Size;
  if (IsIntegerDataType(d.DataType)) {
    type = varnft_Int;
    length = 10;
  } else if (IsRealDataType(d.DataType)) {
    type = varnft_Double;
    length = 20;
  } else if (IsDateAppendDataType(d.DataType)) {
    // Only ftDateTime and ftTimeStamp can become a time stamp, and only when detection is on;
    // otherwise they are entered as dates of length 10, as ftDate and ftTime are.
    const bool stamp = detectDateTime && IsDateTimeDataType(d.DataType);
    type = stamp ? varnft_TimeStamp : varnft_Date;
    length = stamp ? 20 : 10;
  } else if (IsMemoDataType(d.DataType)) {
    type = varnft_Memo;
    length = 0;
  }
  return TVDO_DF_FldEntry(TrimRight(d.Name), type, LengthOfSize(length), 0, d.DataType, position);
}

// T is changed entry by entry, so when a later entry raises, the earlier ones already carry their
// new position, type and length.
void CheckEntries(TVDO_DF_TabDef& T, const std::vector<TVDOFieldDesc>& D, TCheckTableOptions O,
                  const TVDO_DF_TabDef* AExtended) {
  const std::int32_t countD = static_cast<std::int32_t>(D.size());
  // Also keeps D[position] in range below when columns are matched by position.
  if (countD < T.Count()) throw EVarnikError::CreateResFmt(1887, {countD, T.Count()});
  const bool alternate = O.Contains(ctopt_AllowAlternateOrder);
  for (std::int32_t i = 0; i < T.Count(); ++i) {
    TVDO_DF_FldEntry& e = T[i];
    std::int32_t position = i;
    if (alternate) {
      position = FindByName(D, e.FldName);
      if (position < 0) throw EVarnikError::CreateResFmt(1888, {i, e.FldName, "-"});
    }
    const TVDOFieldDesc& d = D[position];
    // This decides only when matching by position; a column found by name has already passed the
    // same comparison.
    if (!SameTextAscii(d.Name, e.FldName)) throw EVarnikError::CreateResFmt(1888, {i + 1, e.FldName, d.Name});
    switch (e.FldType) {
      case varnft_Text:
        if (!IsTextDataType(d.DataType)) throw EVarnikError::CreateResFmt(1889, {e.FldName});
        // A column that reports no size leaves the definition's own length as it is.
        if (d.Size > 0) e.FldLen = LengthOfSize(d.Size);
        break;
      // Either kind accepts the whole numeric group, so an ftFloat column passes for an integer
      // entry.
      case varnft_Int:
      case varnft_Double:
        if (!IsNumericDataType(d.DataType)) throw EVarnikError::CreateResFmt(1890, {e.FldName});
        break;
      // A date entry also accepts ftDateTime and ftTimeStamp, while a time stamp entry refuses a
      // plain ftDate.
      case varnft_Date:
        if (!IsDateCheckDataType(d.DataType)) throw EVarnikError::CreateResFmt(1891, {e.FldName});
        break;
      case varnft_TimeStamp:
        if (!IsDateTimeDataType(d.DataType)) throw EVarnikError::CreateResFmt(5868, {e.FldName});
        break;
      // Any text column will do, not just the memo types, and its size is not learnt.
      case varnft_Memo:
        if (!IsTextDataType(d.DataType)) throw EVarnikError::CreateResFmt(1889, {e.FldName});
        break;
      case varnft_Blob:
      case varnft_Unknown: break;
    }
    e.PhysIndex = position;
    e.FldBDETyp = d.DataType;
  }

  const bool detect = O.Contains(ctopt_DetectDateTimeFields);
  // Taken before anything is appended: entries below this index were verified, those from it on
  // come from the extended columns.
  const std::int32_t checked = T.Count();
  if (O.Contains(ctopt_AppendExtendedFields) && AExtended != nullptr) {
    // AExtended only decides which names are wanted; type and length come from the column. As T
    // grows, a repeated name is added once.
    for (std::int32_t j = 0; j < countD; ++j)
      if (!InDefinition(T, D[j].Name) && InDefinition(*AExtended, D[j].Name)) T.Add(AppendedEntry(D[j], j, detect));
  }
  if (O.Contains(ctopt_ExpandStructure) && T.Count() < countD) {
    if (!alternate) {
      // From the first unchecked position; extended columns appended above are not added twice.
      const std::int32_t extended = T.Count();
      // With 3 checked entries, 6 columns and column 4 appended as extended, T[3].PhysIndex is 4,
      // so the loop adds columns 3 and 5 and skips 4.
      for (std::int32_t j = checked; j < countD; ++j) {
        bool appended = false;
        for (std::int32_t k = checked; k < extended; ++k) appended = appended || T[k].PhysIndex == j;
        if (!appended) T.Add(AppendedEntry(D[j], j, detect));
      }
    } else {
      // Matched by name, an unchecked column can stand anywhere, so the scan starts at 0 and goes
      // by name instead of position.
      for (std::int32_t j = 0; j < countD; ++j)
        if (!InDefinition(T, D[j].Name)) T.Add(AppendedEntry(D[j], j, detect));
    }
  }
}

}  // namespace

bool IsTextDataType(TPhysicalDataType type) {
  return IsOneOf(type, {ftString, ftMemo, ftFmtMemo, ftFixedChar, ftWideString, ftOraClob, ftFixedWideChar,
                        ftWideMemo});
}
// Exactly the integer and real groups together; a type added to one of those belongs here too.
bool IsNumericDataType(TPhysicalDataType type) {
  return IsOneOf(type, {ftSmallint, ftInteger, ftWord, ftFloat, ftCurrency, ftBCD, ftAutoInc, ftLargeint,
                        ftFMTBcd, ftLongWord, ftShortint});
}
bool IsIntegerDataType(TPhysicalDataType type) {
  return IsOneOf(type, {ftSmallint, ftInteger, ftWord, ftAutoInc, ftLargeint, ftLongWord, ftShortint});
}
bool IsRealDataType(TPhysicalDataType type) { return IsOneOf(type, {ftFloat, ftCurrency, ftBCD, ftFMTBcd}); }
// Without ftTime, so a pure time column raises 1891 for a date entry.
bool IsDateCheckDataType(TPhysicalDataType type) { return IsOneOf(type, {ftDate, ftDateTime, ftTimeStamp}); }
bool IsDateAppendDataType(TPhysicalDataType type) {
  return IsOneOf(type, {ftDate, ftTime, ftDateTime, ftTimeStamp});
}
bool IsDateTimeDataType(TPhysicalDataType type) { return IsOneOf(type, {ftDateTime, ftTimeStamp}); }
bool IsMemoDataType(TPhysicalDataType type) { return IsOneOf(type, {ftMemo, ftFmtMemo, ftWideMemo}); }

void VDO_CheckTableStructure(TVDO_DF_TabDef& T, const std::vector<TVDOFieldDesc>& D, TCheckTableOptions O,
                             const TVDO_DF_TabDef* AExtended, std::string_view ATableName) {
  try {
    CheckEntries(T, D, O, AExtended);
  } catch (const std::exception& e) {
    // Raises again with the table name around the original error.
    RaiseErrorWithResourceContext(e, 2, 1892, {std::string(ATableName)}, EC_VDO_Error);
  }
}

void AssignToDFTabDef(const IVarnikFieldDefs& AFieldDefs, TVDO_DF_TabDef& ADest) {
  ADest.Clear();
  for (std::int32_t i = 0; i < AFieldDefs.GetFieldCount(); ++i) {
    const IVarnikFieldDef& f = *AFieldDefs.GetFieldDef_Intf(i);
    ADest.Add(TVDO_DF_FldEntry(f.GetFieldName(), f.GetFieldType(), f.GetFieldLen(),
                               static_cast<std::int32_t>(f.GetFieldOpt()), f.GetPhysicalDataType(),
                               f.GetPhysicalIndex()));
  }
}

// The field list sets the loop, so entries beyond its length are left for
// AppendFieldsFromDFTabDef.
void GetPhysDataTypesFromDFTabDef(IVarnikFieldDefs& AFieldDefs, const TVDO_DF_TabDef& ATabDef) {
  for (std::int32_t i = 0; i < AFieldDefs.GetFieldCount(); ++i) {
    IVarnikFieldDef* f = AFieldDefs.GetFieldDef_Intf(i);
    if (f == nullptr) continue;
    const TVDO_DF_FldEntry& e = ATabDef[i];  // a shorter definition raises std::out_of_range
    f->SetPhysicalDataType(e.FldBDETyp);
    f->SetPhysicalIndex(e.PhysIndex);
    // A text column of 255 characters is stored as the longest text field, 254.
    if (f->GetFieldType() == varnft_Text) f->SetFieldLen(std::min<std::uint8_t>(e.FldLen, 254));
  }
}

void AppendFieldsFromDFTabDef(IVarnikFieldDefs& AFieldDefs, const TVDO_DF_TabDef& ATabDef) {
  // With 3 fields and 5 entries, positions 3 and 4 are added; a definition that is not longer adds
  // nothing.
  for (std::int32_t i = AFieldDefs.GetFieldCount(); i < ATabDef.Count(); ++i) {
    const TVDO_DF_FldEntry& e = ATabDef[i];
    AFieldDefs.AddField_Intf(e.FldName, e.FldType, e.FldLen, e.FldBDETyp, e.PhysIndex);
  }
}

}  // namespace varnik::sql
