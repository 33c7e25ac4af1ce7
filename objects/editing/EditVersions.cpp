// The edit object's versions of the category tables and the CSV export of one data sequence.
// Missing master tables, records or tables give -1 or none; only writing the file raises.
#include <cstdio>
#include <memory>
#include <string>

#include "core/text/CodePage.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/SafeFile.h"
#include "catalogues/masks/InputMaskRegistration.h"
#include "model/tables/TableData.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableStructure.h"
#include "objects/editing/VarnikEditObject.h"
#include "objects/location/CategoryTableDefs.h"

namespace varnik {

// Opens and steps through the versions of the category tables, prepares and updates the tables of
// data sequences, and writes one sequence as a CSV file. Version access goes through
// CATTABS_VersionNeeded, with -1 standing for a version not chosen or not found. The sequence
// methods share Edit_FindDataSequenceTable, which maps a list type and descriptor to the design
// profile table or to a stored sequence. Editing prepares that table in place, whereas the export
// works on a copy, so its unit conversion does not reach the edited values.
TGClass_Table* TGClass_VarnikEditObject::EDIT_PrepareVersion(TCategorieTableType ACategorieTableType,
                                                            std::int32_t& AVersion, std::int32_t& AVersionRecordIndex) {
  if (AVersion == -1) AVersion = CATTABS_GetFirstVersion(ACategorieTableType);
  // Reached only if no version was asked for and the category has no first version yet. AVersion
  // is a reference, so the caller learns which number was used.
  if (AVersion == -1) AVersion = SameTextAscii(ObjectDescriptor(), "LGRBSTV2") ? 1 : 0;
  return CATTABS_VersionNeeded(ACategorieTableType, AVersion, AVersionRecordIndex);
}

// For callers that do not need the record index: it starts at -1 and is dropped after the call.
TGClass_Table* TGClass_VarnikEditObject::EDIT_PrepareVersion(TCategorieTableType ACategorieTableType,
                                                            std::int32_t& AVersion) {
  std::int32_t index = -1;
  return EDIT_PrepareVersion(ACategorieTableType, AVersion, index);
}

// Turns a navigation step into a version number and opens that version. Creating takes a new
// number; the other steps move over the rows of the master table and read the number from the row
// reached. Returns -1 if there is nothing to move to.
std::int32_t TGClass_VarnikEditObject::EDIT_NavigateVersion(TCategorieTableType ACategorie,
                                                            TEditorNavigation Navigation,
                                                            std::int32_t& VersionRecordIndex) {
  std::int32_t version = -1;
  if (Navigation == engd_Create) {
    version = CATTABS_GetNewVersionNumber(ACategorie);
  } else {
    const TGClass_Table* master = CATTABS_FindMasterTable(ACategorie);
    if (master == nullptr) return -1;
    std::int32_t target = 0;
    switch (Navigation) {
      case engd_GotoFirst: target = 0; break;
      case engd_GotoLast: target = master->RecordCount() - 1; break;
      case engd_GotoPrev: target = VersionRecordIndex - 1; break;
      // Covers the step forward and any value not listed above. From the index -1 it leads to row
      // 0.
      default: target = VersionRecordIndex + 1; break;
    }
    // Moves past either end are refused and do not wrap round: with three rows, going on from
    // index 2 gives 3, which is no row, and the result is -1.
    const TGClass_Record* record = target >= 0 && target < master->RecordCount() ? master->FindRecord(target) : nullptr;
    if (record == nullptr) return -1;
    // The row index and the version number are different things: the index is the place in the
    // master table, the number is the value of that row's ID field.
    version = record->GetValueInt(master->FindFieldIndex(CategorieTableDefs()[ACategorie].MasterTableIDField));
  }
  if (version == -1) return -1;
  // The index changes only once the version is there: a failed move leaves it as it was.
  std::int32_t index = VersionRecordIndex;
  if (CATTABS_VersionNeeded(ACategorie, version, index) == nullptr) return -1;
  VersionRecordIndex = index;
  return version;
}

TGClass_Table* TGClass_VarnikEditObject::Edit_FindDataSequenceTable(TSVO_SndListType ASndListType,
                                                                   std::string_view ADataSeqDesc) const {
  if (ADataSeqDesc.empty()) return nullptr;
  switch (ASndListType) {
    // The design profile is a single table, so the descriptor does not select anything here; it
    // just must not be empty.
    case sndlt_dp: return EditDesignProfileTable();
    case sndlt_all:
    case sndlt_pcpt:
    case sndlt_gds: return DATASEQ_GetTable(ADataSeqDesc);
    default: return nullptr;
  }
}

// ---- Data-sequence tables ----

TGClass_Table* TGClass_VarnikEditObject::Edit_PrepareDataSequenceTable(TSVO_SndListType ASndListType,
                                                                      std::string_view ADataSeqDesc) {
  TGClass_TableStructure* source = nullptr;
  if (ASndListType == sndlt_dp)
    source = EditDesignProfileTable() != nullptr ? EditDesignProfileTable()->GetTableStructure() : nullptr;
  else
    source = TABLES_FindDataStructure(11, false);
  // Without a source structure there is neither a header to set nor a pattern for an empty table,
  // so the caller gets none.
  if (source == nullptr) return nullptr;
  // The header names the depth of this sequence on the type's own structure, which every
  // later copy then shows.
  if (TGClass_FieldDefs* defs = source->GetFieldDefs())
    if (TGClass_FieldDef* depth = defs->FindFieldDef("DEPTH")) {
      const std::string header = DATASEQ_GetUniplotParamDescriptionHeader(ADataSeqDesc);
      if (!header.empty()) {
        depth->SetField_LongPlain(header);
        depth->SetField_Long(header);
      }
    }
  TGClass_Table* table = Edit_FindDataSequenceTable(ASndListType, ADataSeqDesc);
  if (table == nullptr) {
    // The object owns this placeholder and replaces it whenever a sequence without a table is
    // prepared. A pointer returned for an earlier empty sequence is invalid from then on, so do
    // not keep it.
    FEditEmptyDataSequence.reset();
    FEditEmptyDataSequence = CreateRoot<TGClass_Table>();
    FEditEmptyDataSequence->GetTableStructure()->AssignClass(source);
    table = FEditEmptyDataSequence.get();
  }
  // Applied to a stored table and to the placeholder alike, so both reach the editor with a
  // structure prepared for this sequence.
  DATASEQ_PrepareEditStructure(*table, ADataSeqDesc);
  return table;
}

void TGClass_VarnikEditObject::Edit_CreateDataSequenceTable(TSVO_SndListType ASndListType, std::string_view ADesc,
                                                            std::string_view ADataSeqName) {
  if (ASndListType == sndlt_dp) {
    DATASEQ_PrepareDesignProfileTable(ADataSeqName);
    return;
  }
  if (ASndListType != sndlt_all && ASndListType != sndlt_pcpt && ASndListType != sndlt_gds) return;
  // Only sequences of the sndlt_gds list carry the prefix: "Gamma" is registered as "_GDS:Gamma"
  // there and as "Gamma" in the other two lists.
  const std::string name = (ASndListType == sndlt_gds ? std::string("_GDS:") : std::string()) +
                           std::string(ADataSeqName);
  // An existing table keeps its data and just has its register entry checked; a new table is
  // created only if the descriptor has none.
  if (DATASEQ_GetTable(ADesc) != nullptr)
    DATASEQ_CheckRegister(ADesc, name);
  else
    DATASEQ_CreateDataTable(ADesc, name);
}

void TGClass_VarnikEditObject::Edit_CheckDataSequenceUpdate(TGClass_Table& AEditTable, std::string_view ADataSeqDesc) {
  const TGClass_TableData* data = AEditTable.GetTableData();
  // Without recorded deletions, updates or insertions nothing is done, so the derived sequences
  // are not rebuilt for an unchanged table.
  if (data == nullptr || !data->RecordIDs_HasDelUpdIns()) return;
  const bool blobs = DATASEQ_HasBlobs();
  const auto markRegister = [this](std::string_view ADesc) {
    // Sets the register record to the update state; a sequence without a register record is passed
    // over.
    if (TGClass_Record* record = DATASEQ_ReturnSndRegRecord(ADesc)) record->SetRecordState(trst_update);
  };
  if (&AEditTable != EditDesignProfileTable()) {
    if (blobs) markRegister(ADataSeqDesc);
    return;
  }
  // Each prefix is paired with the design profile column that feeds the sequence. A row with 2.5
  // in column 3 and 0.2 in column 5 becomes a "_DPLE:" row with 2.5 in column 3 and 0.2 in column
  // 4.
  static constexpr std::pair<std::string_view, std::int32_t> kDerived[] = {
      {"_DPBE:", 4}, {"_DPLE:", 5}, {"_DPHE:", 6}};
  for (const auto& [prefix, position] : kDerived) {
    TGClass_Table* sequence = DATASEQ_TableNeeded(std::string(prefix) + AEditTable.DisplayName());
    if (sequence == nullptr) continue;
    // The sequence is emptied and refilled completely, so rows deleted or moved in the profile
    // leave nothing behind.
    sequence->ClearRecords();
    for (std::int32_t i = 0; i < AEditTable.RecordCount(); ++i) {
      const TGClass_Record* source = AEditTable.FindRecord(i);
      TGClass_Record* row = sequence->AppendRecord();
      if (source == nullptr || row == nullptr) continue;
      row->SetValue(3, source->GetValue(3));
      row->SetValue(4, source->GetValue(position));
    }
    if (blobs) markRegister(sequence->TableDescriptor());
  }
}

bool TGClass_VarnikEditObject::Edit_CanEditDataSequenceRegisterRecord(TGClass_TableStructure*& RegisterStructure) const {
  // The structure is handed out even if the answer is false because no input mask is registered,
  // so judge by the return value and not by the pointer.
  RegisterStructure = TABLES_FindDataStructure(10, false);
  const TGClass_InputMaskRegistration* masks = SystemInputMaskRegistration();
  return RegisterStructure != nullptr && masks != nullptr &&
         masks->GetRegistrationItemByDescriptor(RegisterStructure->StructureDescriptor()) != nullptr;
}

bool TGClass_VarnikEditObject::Edit_CanEditDataSequenceRegisterRecord() const {
  TGClass_TableStructure* structure = nullptr;
  return Edit_CanEditDataSequenceRegisterRecord(structure);
}

// ---- CSV export ----

std::string DataSequenceCsvFileName(std::string_view ALongName, std::string_view ADataSeqName) {
  // The characters are replaced in the joined name, and the extension is added afterwards so that
  // its dot survives: "B 1/2" and "Gamma" give "B 1_2_Gamma.CSV". As slashes are replaced too, a
  // name cannot turn into a folder.
  std::string name = std::string(ALongName) + "_" + std::string(ADataSeqName);
  for (char& c : name)
    if (std::string_view("?<>|'*.,/\\:;\"").find(c) != std::string_view::npos) c = '_';
  return name + ".CSV";
}

namespace {

// A field holding the separator, a quote, CR or LF is quoted with inner quotes doubled, so a
// reader splits the line where it was joined.
std::string CsvField(const std::string& AText, const std::string& ASeparator) {
  // Text without any of these characters is returned unquoted. With the separator ";" the text
  // a;"b" becomes "a;""b""".
  if (AText.find(ASeparator) == std::string::npos && AText.find_first_of("\"\r\n") == std::string::npos) return AText;
  std::string quoted = "\"";
  for (const char c : AText) {
    if (c == '"') quoted += '"';
    quoted += c;
  }
  return quoted + "\"";
}

std::string CsvReal(const TGClass_Record& ARecord, std::int32_t AField, const std::string& ADecimal) {
  bool ok = false;
  const double value = ARecord.GetValueReal(AField, ok);
  // Unreadable and empty values are written as NAN, so a gap is not mistaken for a measured 0. The
  // comparison of value with itself is true only for a floating-point NaN.
  if (!ok || ARecord.GetValueEmpty(AField) || value != value) return "NAN";
  char buffer[64];
  // Fifteen significant digits without trailing zeros need at most 22 characters, so the buffer is
  // ample. With a decimal comma, 12.50 ends up as 12,5.
  std::snprintf(buffer, sizeof buffer, "%.15g", value);
  std::string text = buffer;
  if (const std::size_t point = text.find('.'); point != std::string::npos) text.replace(point, 1, ADecimal);
  return text;
}

// A field with a unit names the current unit system's symbol for it.
std::string UnitPart(const TGClass_FieldDef& AField) {
  if (AField.Field_Unit().empty()) return {};
  return " [" + AField.GetUnitSymbol(TGClass_FieldDef::FieldUnitSystemUnit, CurrentUnitSystem()) + "]";
}

}  // namespace

void TGClass_VarnikEditObject::DATASEQ_ExportCsv(TSVO_SndListType ASndListType, std::string_view ADataSeqDesc,
                                                 std::string_view ADataSeqName, std::string_view AFolderName) {
  const TGClass_Table* source = Edit_FindDataSequenceTable(ASndListType, ADataSeqDesc);
  if (source == nullptr) return;
  // copyObject owns the copy and table merely points into it. The conversion below changes values
  // in place, which would alter the edited sequence if it ran on the source.
  std::unique_ptr<TG_Varnik> copyObject = source->CreateCopy();
  auto* table = dynamic_cast<TGClass_Table*>(copyObject.get());
  if (table == nullptr) return;
  DATASEQ_PrepareEditStructure(*table, ADataSeqDesc);
  table->UNITSYSTEM_ConvertValues(CurrentUnitSystem(), {});
  const LocaleSettings& locale = CurrentLocaleSettings();
  const std::string separator = CharToUtf8(locale.ListSeparator);
  const std::string decimal = CharToUtf8(locale.DecimalSeparator);
  const TGClass_FieldDefs* defs = table->GetFieldDefs();
  const std::int32_t fieldCount = defs != nullptr ? defs->FieldCount() : 0;

  std::string text;
  const auto line = [&text](const std::string& ALine) { text += ALine + "\r\n"; };
  line("LONGNAME" + separator + CsvField(GENDATA_GetLongName(), separator));
  line("SNDNAME" + separator + CsvField(std::string(ADataSeqName), separator));
  std::string header = "DEPTH";
  if (fieldCount > 3) header += UnitPart(*defs->FieldDef(3));
  // Columns 0 to 2 are not exported. Column 3 is the depth under its fixed name, and from column 4
  // on the long names and units are used, in the same order as in the rows below.
  for (std::int32_t i = 4; i < fieldCount; ++i)
    header += separator + CsvField(defs->FieldDef(i)->Field_Long() + UnitPart(*defs->FieldDef(i)), separator);
  line(header);
  for (std::int32_t r = 0; r < table->RecordCount(); ++r) {
    const TGClass_Record* record = table->FindRecord(r);
    std::string row = CsvReal(*record, 3, decimal);
    for (std::int32_t i = 4; i < fieldCount; ++i)
      row += separator + (defs->FieldDef(i)->IsDouble() ? CsvReal(*record, i, decimal)
                                                                               : CsvField(record->GetValue(i), separator));
    line(row);
  }
  // The folder is joined as it stands, so AFolderName has to end with a path separator.
  const std::string file = std::string(AFolderName) + DataSequenceCsvFileName(GENDATA_GetLongName(), ADataSeqName);
  // The text is built completely and converted from UTF-8 to code page 1252 before the file is
  // written in one step, so no half-filled export appears under the final name.
  WriteFileAtomically(file, WideToAnsi(text, 1252));
}

}  // namespace varnik
