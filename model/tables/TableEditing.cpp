// What an editor of a table asks of it: the stored value made from an edit text, the fields
// derived when another one changes, defaults for the next record, fixed grid columns and rights.
#include <array>
#include <cmath>
#include <string>

#include "core/model/ValueLists.h"
#include "core/text/ConvertError.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/SharedRecords.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/FieldValidate.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// A stored time stamp as a date-time; 0 for an empty or unreadable text, as the record's getter gives.
double TimeStampValue(std::string_view ADotted) {
  // The conversion throws on unreadable text; catching it here lets a comparison go on with 0.
  try {
    return DottedTextToDateTime(ADotted);
  } catch (const EConvertError&) {
    return 0;
  }
}

// Step 3: the new stored text differs from the old one in what it means for the field's type.
bool StoredValueDiffers(char32_t ATypeLetter, std::string_view AOld, std::string_view ANew) {
  switch (ATypeLetter) {
    case U'N': return !SameNumberText(AOld, ANew);
    // An empty stamp and an unreadable one both read as 0 and so count as equal.
    case U'S': return TimeStampValue(AOld) != TimeStampValue(ANew);
    default: return AOld != ANew;
  }
}

// Reads the same part of the value that StorePickedValue writes for the type. Both switches must
// stay in step, or a picked value is compared against one part and stored in another. Types other
// than VPxDate and VPxDateTime are handled as a time.
bool PickedValueDiffers(const TGClass_Record& ARecord, std::int32_t AFieldIndex, TVAL_VType AType, double APicked) {
  switch (AType) {
    case VPxDate: return ARecord.GetValueDate(AFieldIndex) != APicked;
    case VPxDateTime: return ARecord.GetValueTimeStamp(AFieldIndex) != APicked;
    default: return ARecord.GetValueTime(AFieldIndex) != APicked;
  }
}

void StorePickedValue(TGClass_Record& ARecord, std::int32_t AFieldIndex, TVAL_VType AType, double APicked) {
  switch (AType) {
    case VPxDate: ARecord.SetValueDate(AFieldIndex, APicked); break;
    case VPxDateTime: ARecord.SetValueTimeStamp(AFieldIndex, APicked); break;
    default: ARecord.SetValueTime(AFieldIndex, APicked); break;
  }
}

// The derivation rules of Edit_FieldContentChanged on one record; each write is noted once.
class TDerivedFields {
 public:
  // Holds references only, so the table, the record and the list must outlive this object.
  TDerivedFields(const TGClass_Table& ATable, TGClass_Record& ARecord, TGClass_IDList& ACalculatedFields)
      : FTable(ATable), FRecord(ARecord), FCalculated(ACalculatedFields) {}

  std::int32_t Index(std::string_view AName) const { return FTable.FindFieldIndex(AName); }
  bool Has(std::string_view AName) const { return Index(AName) >= 0; }
  // A missing field and an empty one both give an empty text; rules that must tell them apart ask
  // Has first.
  std::string Value(std::string_view AName) const {
    const std::int32_t index = Index(AName);
    return index >= 0 ? FRecord.GetValue(index) : std::string();
  }
  // An index written twice is still listed once, so the caller can refresh each listed field a
  // single time.
  void Write(std::int32_t AIndex, std::string_view AValue) {
    FRecord.SetValue(AIndex, AValue);
    FCalculated.AddNotExistingID(static_cast<std::uint32_t>(AIndex));
  }
  // A table without the field is no error: nothing is written or listed, and the result is false.
  bool Write(std::string_view AName, std::string_view AValue) {
    const std::int32_t index = Index(AName);
    if (index < 0) return false;
    Write(index, AValue);
    return true;
  }
  // B := A when B exists and is empty and A is not.
  void CopyWhenEmpty(std::string_view ASource, std::string_view ATarget) {
    // The index is tested before the record is asked, since a negative index names no field.
    const std::int32_t target = Index(ATarget);
    if (target < 0 || !FRecord.GetValueEmpty(target)) return;
    const std::string value = Value(ASource);
    if (!value.empty()) Write(target, value);
  }

 private:
  const TGClass_Table& FTable;
  TGClass_Record& FRecord;
  TGClass_IDList& FCalculated;
};

bool SameName(std::string_view a, std::string_view b) { return SameTextAscii(a, b); }

// The code field of a well-construction table and the text field it fills.
struct TCodeTextPair {
  std::string_view Code;
  std::string_view Text;
};

constexpr std::array<TCodeTextPair, 4> kSEP3CodeFields{
    {{"GEMEINDESL", "GEMEINDE"}, {"PROJEKTSL", "PROJEKT"}, {"AUFGEBSL", "AUFGEB"}, {"BFIRMASL", "BFIRMA"}}};
constexpr std::array<TCodeTextPair, 2> kInstallationCodeFields{{{"VFCODE", "VFTYP"}, {"ELCODE", "ELTYP"}}};

constexpr std::int32_t kSamplesKind = 9;

}  // namespace

// Stores what the user entered and returns true only if the stored value changed. A field without
// definition, a read-only field and one with multiple dictionary input are refused with false. On
// a change the record is marked as updated and the field is noted in AUpdateFields, which may be
// null. Derived fields are not touched here; that is the work of Edit_FieldContentChanged.
bool TGClass_Table::Edit_ContentFromControl(TGClass_Record& AEditRecord, std::int32_t AFieldIndex,
                                            std::string_view AEditContent, double AEditDateTime,
                                            TGClass_IDList* AUpdateFields) {
  const TGClass_FieldDef* def = AEditRecord.HasFieldDef(AFieldIndex);
  if (def == nullptr) return false;
  const TGClass_FieldValidate* validate = def->ValidateOptions();
  if ((validate != nullptr && validate->ValidateFieldIsReadOnly()) || def->DictionaryInputType() == TVQK_Multi)
    return false;

  bool changed = false;
  // A picked date-time above 0 on a date-validated field wins over the text, which is then
  // ignored. With 0 the text path runs, so the content of the control decides.
  if (AEditDateTime > 0 && validate != nullptr && validate->IsCxDateValidation()) {
    const TVAL_VType type = validate->ValidateType();
    if (PickedValueDiffers(AEditRecord, AFieldIndex, type, AEditDateTime)) {
      StorePickedValue(AEditRecord, AFieldIndex, type, AEditDateTime);
      changed = true;
    }
  } else {
    // Only the right end is trimmed; leading blanks reach the conversions.
    const std::string text = TrimRight(AEditContent);
    if (validate != nullptr && validate->ValidateJoinedMemoInput()) {
      // The record call needs a list by reference, so a local one takes the field numbers when the
      // caller wants none.
      TGClass_IDList scratch;
      changed = AEditRecord.SetValueJoinedByFieldNameFromControl(def->Field_Name(), text,
                                                                 AUpdateFields != nullptr ? *AUpdateFields : scratch);
    } else {
      // The dictionary turns the input into its stored form first; the date, number and time stamp
      // conversions then work on that result.
      std::string stored = def->DictionaryInputType() != TV_NoDict ? def->DictionaryContentFromControl(text) : text;
      const char32_t typeLetter = def->Field_TypeC();
      if (typeLetter == U'D') {
        stored = LocalDateTextToDotted(stored);
      } else if (typeLetter == U'N') {
        // Units are converted while the text is still in local form, and the separator is replaced
        // afterwards. Under a decimal comma a converted "1,5" is stored as "1.5".
        stored = DecimalSeparatorToDot(
            def->UnitConvertToBasic(stored, TGClass_FieldDef::FieldAllowUserEditUnit, CurrentUnitSystem()));
      } else if (typeLetter == U'S') {
        stored = LocalDateTimeTextToDotted(stored);
      }
      // The comparison goes by field type, so a number that is merely spelled differently leaves
      // the record and its state untouched.
      if (StoredValueDiffers(typeLetter, AEditRecord.GetValueView(AFieldIndex), stored)) {
        AEditRecord.SetValue(AFieldIndex, stored);
        changed = true;
      }
    }
  }
  if (!changed) return false;
  AEditRecord.SetRecordState(trst_update);
  if (AUpdateFields != nullptr) AUpdateFields->AddNotExistingID(static_cast<std::uint32_t>(AFieldIndex));
  return true;
}

// Fills the fields that depend on the one just changed. The rules are picked by table descriptor,
// table type and field name; they run one after another, and several can apply to one change. They
// read the new value from the record, so it must be stored before this call. A derived write does
// not start the rules again. ACalculationMessage is set only when the map sheet look-up finds
// nothing, and otherwise keeps what the caller put in.
void TGClass_Table::Edit_FieldContentChanged(TGClass_Record& AEditRecord, std::int32_t AFieldIndex,
                                             TGClass_IDList& ACalculatedFields, std::string& ACalculationMessage) {
  const TGClass_FieldDefs* defs = GetFieldDefs();
  if (defs == nullptr || defs->FieldDef(AFieldIndex) == nullptr) return;
  const std::string changed = defs->GetFieldName(AFieldIndex);
  const std::string descriptor = TableDescriptor();
  const TGClass_TableStructure* structure = GetTableStructure();
  TDerivedFields fields(*this, AEditRecord, ACalculatedFields);

  if (SameName(descriptor, "SHSTDAGD")) {
    if ((SameName(changed, "XCOORD") || SameName(changed, "YCOORD")) && fields.Has("DGK5")) {
      bool eastingOK = false;
      bool northingOK = false;
      const double easting = AEditRecord.GetValueReal(FindFieldIndex("XCOORD"), eastingOK);
      const double northing = AEditRecord.GetValueReal(FindFieldIndex("YCOORD"), northingOK);
      // A coordinate of 0 counts as not entered, so no sheet is looked up until both values are
      // there. If the look-up gives nothing, the old DGK5 stays and only the message is set.
      if (eastingOK && northingOK && easting != 0 && northing != 0 && DictionaryCatalogue().IsRegistered("SHDGK5R")) {
        const std::string sheet = DictionaryCatalogue().LANU_GetDGK5(easting, northing);
        if (!sheet.empty())
          fields.Write("DGK5", sheet);
        else
          ACalculationMessage = GetResourceText(kMsgDGK5NotCalculated);
      }
    }
    if (SameName(changed, "HFINHOEH")) fields.CopyWhenEmpty("HFINHOEH", "HFINGHOE");
  }

  if (SameName(descriptor, "ABDBSEP3")) {
    for (const TCodeTextPair& pair : kSEP3CodeFields) {
      if (!SameName(changed, pair.Code)) continue;
      // The text follows the code here and replaces an existing one, unlike the CopyWhenEmpty
      // rules, which respect what is already entered.
      if (const IFieldDictionary* dictionary = structure->GetFieldDictionary(AFieldIndex))
        fields.Write(pair.Text, dictionary->DefaultLong(AEditRecord.GetValue(AFieldIndex), true));
    }
  }

  if ((SameName(descriptor, "SHSTDAGD") || SameName(descriptor, "ABDBHLUG") || SameName(descriptor, "ALGBRLP")) &&
      SameName(changed, "ZCOORDB"))
    fields.CopyWhenEmpty("ZCOORDB", "GHOEHE");

  if (SameName(descriptor, "DABOGEOA") && SameName(changed, "UID")) fields.CopyWhenEmpty("UID", "SUID");

  if (SameName(descriptor, "G1BORLOG") && fields.Has("WATERDEPTH")) {
    // WDMETHOD holds the name of the field that supplies the water depth. If it holds "WLM1", an
    // edit of WLM1 is carried over to WATERDEPTH, while an edit of another level field changes
    // nothing.
    const std::string method = fields.Value("WDMETHOD");
    if (SameName(changed, "WDMETHOD")) {
      // An empty method clears the depth. So does a method naming a field the table lacks, because
      // Value then gives an empty text.
      fields.Write("WATERDEPTH", method.empty() ? std::string() : fields.Value(method));
    } else if ((changed.find("WLM") != std::string::npos || changed.find("WLR") != std::string::npos) &&
               SameName(changed, method)) {
      fields.Write("WATERDEPTH", AEditRecord.GetValue(AFieldIndex));
    }
  }

  const std::int32_t kind = TabType();
  if (kind == kSamplesKind &&
      (SameName(changed, "INVZBEG") || SameName(changed, "INVNAME") ||
       (SameName(changed, "TESTTYPE") && IsSampleOrPartObjectType(descriptor)))) {
    // The proposal reads test type and start depth from this record and may be empty; then the
    // name stays empty and a later change tries again. A name already entered is kept.
    if (fields.Has("INVNAME") && fields.Value("INVNAME").empty()) {
      const std::string name = Edit_GetNewG1TestID(AEditRecord);
      if (!name.empty()) fields.Write("INVNAME", name);
    }
    if (SameName(changed, "INVZBEG") && fields.Has("INVZEND") && fields.Value("INVZEND").empty())
      fields.Write("INVZEND", AEditRecord.GetValue(AFieldIndex));
  }

  if (kind >= 5 && kind <= 7) {
    for (const TCodeTextPair& pair : kInstallationCodeFields) {
      if (!SameName(changed, pair.Code)) continue;
      const std::int32_t target = FindFieldIndex(pair.Text);
      const std::string code = AEditRecord.GetValue(AFieldIndex);
      // An emptied code leaves the descriptive text as it was.
      if (target < 0 || code.empty()) continue;
      const TGClass_FieldDef& codeField = *defs->FieldDef(AFieldIndex);
      std::string text;
      const TVAL_InpFldType inputType = codeField.DictionaryInputType();
      // For these two input types the text is cut from the field's own value, with "[" as the end
      // mark; the dictionary is not asked.
      if (inputType == TVKK_NoEditK || inputType == TVKK_EditK) {
        text = GetTextBeforeCharOrTab(code, U'[', false);
      } else if (const IFieldDictionary* dictionary = structure->GetFieldDictionary(AFieldIndex)) {
        // An unknown code finds no entry, so the text stays empty and the target keeps its value.
        if (const TG_Varnik* entry = dictionary->SearchCode(code, false)) text = dictionary->TranslationInputLong(*entry);
      }
      if (text.empty()) continue;
      const TGClass_FieldValidate* targetOptions = defs->FieldDef(target)->ValidateOptions();
      // 0 stands for no known length, whether the options are missing or give 0 themselves.
      const std::int32_t maxLength = targetOptions != nullptr ? targetOptions->ValidateMaxLength() : 0;
      // Without a known length nothing is cut: an empty text would be no value at all.
      if (maxLength > 0) text = CharSubstr(text, 0, maxLength);
      fields.Write(target, text);
      AEditRecord.SetRecordState(trst_update);
    }
  }
}

// Prepares defaults for the record about to be inserted by changing the table's field definitions,
// not a record. A current depth of 12 makes "13" the next DEPTH default. Without a current record,
// or in another kind of table, nothing happens.
void TGClass_Table::Edit_BeforeInsertRecord(const TGClass_Record* ACurrentRecord) {
  if (ACurrentRecord == nullptr || !SameName(TableDescriptor(), "ASFKERN")) return;
  TGClass_FieldDefs* defs = GetFieldDefs();
  const std::int32_t depthToField = GetTableStructure()->GetDepthToFldNr();
  TGClass_FieldDef* depth = defs->FieldDef(defs->FindFieldIndex("DEPTH"));
  if (depth != nullptr && depthToField >= 0) {
    bool valueOK = false;
    const double depthTo = ACurrentRecord->GetValueReal(depthToField, valueOK);
    // If the current depth is unreadable or NaN, the default set earlier remains.
    if (valueOK && !std::isnan(depthTo)) depth->SetField_Def(FloatToStrFixedPoint(depthTo + 1, 0));
  }
  if (TGClass_FieldDef* description = defs->FieldDef(defs->FindFieldIndex("DESCR"))) description->SetField_Def("KLF");
}

// Fills an empty field list with all fields in definition order; a list given by the caller is
// kept as it is. AFixedCols becomes the number of leading grid columns that stay in place.
void TGClass_Table::EDIT_PrepareGridFields(TGClass_IDList& AGridFields, std::int32_t& AFixedCols) const {
  const TGClass_FieldDefs* defs = GetFieldDefs();
  if (AGridFields.Count() == 0)
    for (std::int32_t i = 0; i < defs->FieldCount(); ++i) AGridFields.AddID(static_cast<std::uint32_t>(i));
  AFixedCols = 0;
  std::int32_t lastFixed = defs->GetLastFixedCol();
  if (lastFixed < 0 && TabType() == kSamplesKind) lastFixed = defs->FindFieldIndex("INVZEND");
  if (lastFixed < 0) return;
  // lastFixed is a field number, but the grid counts its own columns. With the grid fields 4, 2, 7
  // and lastFixed 2, the position is 1 and two columns are fixed. A field not shown in the grid
  // fixes none.
  const std::int32_t position = AGridFields.IndexOfID(static_cast<std::uint32_t>(lastFixed));
  if (position >= 0) AFixedCols = position + 1;
}

// The option on the table overrides the fields: with tob_NoEdit set, no field is editable. An
// unknown field is refused as well.
bool TGClass_Table::EDIT_CanEditField(std::int32_t AFieldIndex) const {
  if (GetTableStructure()->HasTableOption(TGClass_TableDescription::tob_NoEdit)) return false;
  const TGClass_FieldDef* def = GetFieldDefs()->FieldDef(AFieldIndex);
  return def != nullptr && !def->IsReadOnly();
}

}  // namespace varnik
