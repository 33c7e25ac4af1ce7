// Field definitions as rows of the field-definition tables "SYS_LOCSTRS" and "SYS_MESSTRS", and
// the comparisons of a database's field definition with the system's.
#include <functional>

#include "core/app/LocalizeStrings.h"
#include "core/app/VarnikConfig.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "model/tables/FieldDef.h"
#include "sql/CommandSets.h"

namespace varnik {

namespace {

// Columns 1 to 12 are the same in both rows.
void WriteCommonColumns(const TGClass_FieldDef& def, std::string_view descriptor, std::uint32_t count,
                        std::string_view longName, sql::TVDO_DF_DataRecord& row) {
  // Column 0 names the owner of the field: a parameter descriptor from GetDFRecord, a table
  // descriptor from GetDFRecordLocStrs. ReadColumns does not read it back.
  row.SetStringValue(0, descriptor);
  row.SetStringValue(1, def.Field_Name());
  row.SetStringValue(2, def.Field_Type());
  // Numbers go into the row as decimal text; ReadColumns fetches columns 3 to 6 through the
  // integer access instead. The column order here and there has to stay the same.
  row.SetStringValue(3, std::to_string(def.Field_Len()));
  row.SetStringValue(4, std::to_string(def.Field_Dec()));
  row.SetStringValue(5, std::to_string(count));
  row.SetStringValue(6, std::to_string(def.Field_Opt()));
  row.SetStringValue(7, longName);
  row.SetStringValue(8, def.Field_Dic());
  row.SetStringValue(9, def.Field_Grp());
  row.SetStringValue(10, def.Field_Unit());
  row.SetStringValue(11, def.Field_Fmt());
  row.SetStringValue(12, def.Field_Def());
}

// Column access of a row, whatever holds it.
struct TRowColumns {
  // Both functions take the zero-based column index, so ReadColumns can serve database records and
  // IVarnikRecord objects with one list of columns.
  std::function<std::string(std::int32_t)> Text;
  std::function<std::int64_t(std::int32_t)> Integer;
};

// Reads columns 1 to 17 in the layout that GetDFRecord writes. A row from GetDFRecordLocStrs has
// nothing written in 13 to 17, and its count in column 5 is taken over as it stands, that is,
// counted from 1.
void ReadColumns(TGClass_FieldDef& def, const TRowColumns& row) {
  // Text longer than its column is cut rather than refused; the 10 here is the same limit as
  // kMaxFieldNameLength.
  def.SetField_Name(CharSubstr(row.Text(1), 0, 10));
  def.SetField_Type(CharSubstr(row.Text(2), 0, 1));
  // The casts keep only the low bits: length and decimals hold 0 to 255, the count 0 to 65535.
  def.SetField_Len(static_cast<std::uint8_t>(row.Integer(3)));
  def.SetField_Dec(static_cast<std::uint8_t>(row.Integer(4)));
  def.SetField_Cnt(static_cast<std::uint16_t>(row.Integer(5)));
  def.SetField_Opt(static_cast<std::uint32_t>(row.Integer(6)));
  def.SetField_Long(row.Text(7));
  def.SetField_Dic(Trim(CharSubstr(row.Text(8), 0, 8)));
  def.SetField_Grp(Trim(CharSubstr(row.Text(9), 0, 3)));
  def.SetField_Unit(Trim(row.Text(10)));
  def.SetField_FmtText(Trim(row.Text(11)));
  def.SetField_Def(Trim(row.Text(12)));
  def.SetField_Dtl(Trim(row.Text(13)));
  def.SetField_Met(Trim(row.Text(14)));
  def.SetField_Lab(Trim(row.Text(15)));
  def.SetField_Com(Trim(row.Text(16)));
  def.SetField_Prp(Trim(row.Text(17)));
  // These two take no arguments and can only work from what the setters above have stored, so they
  // stay last.
  def.CheckBasicProperties();
  def.SetField_Fmt();
}

}  // namespace

void TGClass_FieldDef::GetDFRecord(std::string_view DataTypeDesc, sql::TVDO_DF_DataRecord& ADFRecord) const {
  // Starting from an empty record keeps columns of an earlier use out of the row.
  ADFRecord = sql::TVDO_DF_DataRecord();
  WriteCommonColumns(*this, GetParamDesc(DataTypeDesc), Field_Cnt(), Field_LocalizedLong(), ADFRecord);
  ADFRecord.SetStringValue(13, Field_Dtl());
  ADFRecord.SetStringValue(14, Field_Met());
  ADFRecord.SetStringValue(15, Field_Lab());
  ADFRecord.SetStringValue(16, Field_Com());
  ADFRecord.SetStringValue(17, Field_Prp());
}

// Unlike GetDFRecord, this writes the plain Field_Long instead of the localized one and leaves
// columns 13 to 17 unset. A Field_Cnt of 0 is stored as "1".
void TGClass_FieldDef::GetDFRecordLocStrs(std::string_view TableDesc, sql::TVDO_DF_DataRecord& ADFRecord) const {
  ADFRecord = sql::TVDO_DF_DataRecord();
  // The object-type rows count their fields from 1.
  WriteCommonColumns(*this, TableDesc, static_cast<std::uint32_t>(Field_Cnt()) + 1, Field_Long(), ADFRecord);
}

void TGClass_FieldDef::SetFromDFRecord(const sql::TVDO_DF_DataRecord& DFRecord) {
  // The lambdas hold the record by reference, which is enough because the TRowColumns object lives
  // only for this call.
  ReadColumns(*this, {[&DFRecord](std::int32_t i) { return DFRecord.GetStringValue(i); },
                      [&DFRecord](std::int32_t i) { return DFRecord.GetIntValue(i); }});
}

void TGClass_FieldDef::SetFromRecord(const IVarnikRecord& ARecord_Intf) {
  ReadColumns(*this, {[&ARecord_Intf](std::int32_t i) { return ARecord_Intf.GetValue(i); },
                      [&ARecord_Intf](std::int32_t i) { return std::int64_t{ARecord_Intf.GetValueInt(i)}; }});
}

// Tells whether values of the source field fit into this one. Types must agree by letter, so
// integers and doubles, both "N", may pass to each other within the limits below; the letters
// other than "C" and "N" need no further check.
bool TGClass_FieldDef::CanAssignData(const TGClass_FieldDef& SourceFieldDef) const {
  if (Field_Type() != SourceFieldDef.Field_Type()) return false;
  if (Field_Type() == "C") return SourceFieldDef.Field_Len() <= Field_Len();
  if (Field_Type() == "N") {
    // A field without decimals would lose the fraction of a source that has some.
    if (Field_Dec() == 0 && SourceFieldDef.Field_Dec() != 0) return false;
    // A target of length 4 refuses a source of length 6; a target of length 5 or more takes any
    // length.
    if (Field_Len() < 5 && SourceFieldDef.Field_Len() > 5) return false;
  }
  return true;
}

// This object is the database's definition and the argument the system's. Only text fields compare
// lengths, and a difference in either direction counts.
bool TGClass_FieldDef::DB_FieldNeedsUpdate(const TGClass_FieldDef& ASysFieldDef) const {
  const TVarnikFieldType own = FieldTypeType();
  if (own != ASysFieldDef.FieldTypeType()) return true;
  return own == varnft_Text && Field_Len() != ASysFieldDef.Field_Len();
}

// Says whether the change found by DB_FieldNeedsUpdate may be carried out. Text of length 50
// against a system length of 30 needs an update but cannot have it, since the column would shrink.
bool TGClass_FieldDef::DB_CanUpdateField(const TGClass_FieldDef& ASysFieldDef) const {
  const TVarnikFieldType db = FieldTypeType();
  const TVarnikFieldType sys = ASysFieldDef.FieldTypeType();
  // Equal lengths count as longer, so a change that leaves the length alone is not refused for it.
  const bool longer = ASysFieldDef.Field_Len() >= Field_Len();
  if (db == varnft_Text && sys == varnft_Text && longer) return true;
  if (db == varnft_Int && sys == varnft_Double) return true;
  if (db == varnft_Int && sys == varnft_Int && longer) return true;
  // Neither length nor decimals may shrink: 20 with 4 decimals cannot become 20 with 2.
  if (db == varnft_Double && sys == varnft_Double && longer && ASysFieldDef.Field_Dec() >= Field_Dec()) return true;
  if (db == varnft_Date && sys == varnft_TimeStamp) return true;
  // The letter "N" covers integers and doubles, and the text length is not looked at.
  if (sys == varnft_Text && Field_Type() == "N") return true;
  return sys == varnft_Memo && db == varnft_Text;
}

// Wider than DB_FieldNeedsUpdate: whatever that reports is reported here too, and so are
// differences in the descriptive properties such as long name, unit, format or default.
bool TGClass_FieldDef::DB_FieldNeedsStructureUpdate(const TGClass_FieldDef& ASysFieldDef) const {
  const TGClass_FieldDef& sys = ASysFieldDef;
  return FieldTypeType() != sys.FieldTypeType() || Field_Len() != sys.Field_Len() ||
         Field_Dec() != sys.Field_Dec() || Field_Opt() != sys.Field_Opt() || Field_Long() != sys.Field_Long() ||
         Field_Dic() != sys.Field_Dic() || Field_Grp() != sys.Field_Grp() || Field_Unit() != sys.Field_Unit() ||
         Field_Fmt() != sys.Field_Fmt() || Field_Def() != sys.Field_Def();
}

namespace {

// The laboratory defaults are compared only for the laboratory solution.
bool CompareLaboratoryDefaults() {
  // Without a configuration or its special functions the answer is no, and MES_DiffSysConfig then
  // leaves the laboratory texts out.
  const TGClass_VarnikConfig* config = VarnikConfig();
  const TGClass_VarnikConfigSpecialFunctions* special = config != nullptr ? config->ConfigSpecialFunctions() : nullptr;
  return special != nullptr && special->LaborSolution;
}

// Settings that mean something for one type only are compared for that type alone. Testing own's
// type is enough, because MES_DiffSysConfig has already returned when the two types differ.
bool DiffersInOptions(const TGClass_FieldDef& own, const TGClass_FieldDef& sys) {
  const TVarnikFieldType type = own.FieldTypeType();
  if (own.IsRequired() != sys.IsRequired() || own.IsReadOnly() != sys.IsReadOnly()) return true;
  if (type == varnft_Double && own.EditExponent() != sys.EditExponent()) return true;
  if (type == varnft_Text && own.EditOnceSetting() != sys.EditOnceSetting()) return true;
  if (own.MesParamLastValueDefault() != sys.MesParamLastValueDefault()) return true;
  if (own.IsLastFixedCol() != sys.IsLastFixedCol()) return true;
  if (own.Field_Dic_Used()) {
    if (own.Field_Dic() != sys.Field_Dic()) return true;
    // The input type lives in the option bits 6, 7, 17 and 18.
    constexpr std::uint32_t kInputTypeBits = (1u << 6) | (1u << 7) | (1u << 17) | (1u << 18);
    // Both sides are masked, so other option bits do not matter here: options 0x40 and 0x41 agree,
    // 0x40 and 0x80 differ.
    if ((own.Field_Opt() & kInputTypeBits) != (sys.Field_Opt() & kInputTypeBits)) return true;
  }
  if (type == varnft_Double &&
      (own.IsMesParamOffset() != sys.IsMesParamOffset() || own.MesParamInorganic() != sys.MesParamInorganic()))
    return true;
  if ((type == varnft_Text || type == varnft_Memo) &&
      (own.IsEventField_DatTypDesc() != sys.IsEventField_DatTypDesc() ||
       own.IsEventField_Param() != sys.IsEventField_Param()))
    return true;
  if (type == varnft_Int && own.IsEventField_RecordID() != sys.IsEventField_RecordID()) return true;
  return own.WithoutChangeProtocol() != sys.WithoutChangeProtocol();
}

}  // namespace

// True at the first difference between this parameter and the system's. Properties guarded by a
// "_Used" test are skipped when this definition does not use them.
bool TGClass_FieldDef::MES_DiffSysConfig(const TGClass_FieldDef& SysParam) const {
  if (Field_Type() != SysParam.Field_Type()) return true;
  if (Field_Len_Used() && Field_Len() != SysParam.Field_Len()) return true;
  // The letter compared above is "N" for integers and doubles alike; this test tells them apart.
  if (FieldTypeType() != SysParam.FieldTypeType()) return true;
  if (IsDouble() && MesParamNegativeAllowed() != SysParam.MesParamNegativeAllowed()) return true;
  if (Field_Unit_Used() && Field_Unit() != SysParam.Field_Unit()) return true;
  if (Field_Long() != SysParam.Field_Long()) return true;
  if (Field_Fmt_Used() && Field_Fmt() != SysParam.Field_Fmt()) return true;
  if (Field_Def() != SysParam.Field_Def()) return true;
  if (DiffersInOptions(*this, SysParam)) return true;
  if (!CompareLaboratoryDefaults()) return false;
  return Field_Lab() != SysParam.Field_Lab() || Field_Met() != SysParam.Field_Met() ||
         Field_Dtl() != SysParam.Field_Dtl() || Field_Prp() != SysParam.Field_Prp() ||
         Field_Com() != SysParam.Field_Com();
}

// The type changes even when there are no localized strings to refill.
void TGClass_FieldDef::MES_SMPDateToTimeStamp() {
  SetFieldTypeType(varnft_TimeStamp);
  if (TGClass_LocalizeStrings* strings = Field_LongLocalizeStrings()) strings->SetupFromResource(kMsgKindTimestamp);
}

}  // namespace varnik
