// The save-data element: its items and file name, and the write of a run's selected data.
#include "exchange/exports/SaveDataElement.h"

#include <string>

#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/Property.h"
#include "core/model/ValidInfo.h"
#include "core/text/DateFormats.h"
#include "core/text/LocaleSettings.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/ProcessInfo.h"
#include "core/util/VarnikError.h"
#include "exchange/exports/ExportRules.h"
#include "exchange/publications/PublicationMethodUserConfig.h"
#include "model/spreadsheet/ExcelAdapter.h"
#include "model/tables/Table.h"
#include "model/tables/TableText.h"

namespace varnik {

namespace {

// Writes the rows a running publication has selected to a workbook or a delimited text file, then
// has the publication drop them. BeforeCreateUserUI sets the run's file name in FUserFileName,
// ClassIsValid checks it in execute mode, Execute writes to it, and AfterDestroyUserUI clears a
// generated one. Format and header kind come from the stored properties, or from FUserFormat and
// FUserHeaderType where the properties leave the choice to the user. A target goes through
// ConfineExportTarget before any folder or file is made for it.
std::string_view FileExtensionOf(TExportFileFormat AFormat) {
  switch (AFormat) {
    case meff_Excel:
      return ".xlsx";
    case meff_Access:
      return ".mdb";
    case meff_CSV:
      return ".csv";
    case meff_UserDefined:
      break;
  }
  return {};
}

// The header kinds share their order with the table texts' own.
TTableTextHeader TableTextHeaderOf(TExportHeaderType AHeader) { return static_cast<TTableTextHeader>(AHeader); }

}  // namespace

VARNIK_CLASS_DEFINE(TGClass_PublicationElementSaveData, TGClass_PublicationElement,
                    "TGClass_PublicationElementSaveData")

void TGClass_PublicationElementSaveData::InitProperties() {
  TGClass_PublicationElement::InitProperties();
  // A default is set only where InitProperty returns true; otherwise the property keeps its value.
  // Starting as user-defined makes FinalFormat and FinalHeaderType fall back to the run-time
  // members.
  if (InitProperty<TG_PropertyByte>(ExportFormatIdent)) SetExportFormat(meff_UserDefined);
  if (InitProperty<TG_PropertyByte>(ExportHeaderTypeIdent)) SetExportHeaderType(meh_UserDefined);
  InitVarnikClass<TGClass_LocalizeStrings>(ExportFileNameLocalizeStringsIdent);
  if (InitProperty<TG_PropertyByte>(ExportFileNameEnhancementIdent)) SetExportFileNameEnhancement(mefne_Without);
  InitVarnikClass<TGClass_LocalizeStrings>(ExportWorksheetNameLocalizeStringsIdent);
  if (InitProperty<TG_PropertyInt32>(ExportWorksheetIndexIdent)) SetExportWorksheetIndex(0);
  if (InitProperty<TG_PropertyByte>(ExcelAppendIdent)) SetExcelAppend(false);
}

std::string TGClass_PublicationElementSaveData::GetUserClassName() const {
  const std::string name = Name();
  return name.empty() ? GetResourceText(kMsgExport) : name;
}

TGClass_LocalizeStrings* TGClass_PublicationElementSaveData::ExportFileNameLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, ExportFileNameLocalizeStringsIdent);
}

TGClass_LocalizeStrings* TGClass_PublicationElementSaveData::ExportWorksheetNameLocalizeStrings() const {
  return ChildAs<TGClass_LocalizeStrings>(*this, ExportWorksheetNameLocalizeStringsIdent);
}

std::string TGClass_PublicationElementSaveData::ExportFileName() const {
  const TGClass_LocalizeStrings* names = ExportFileNameLocalizeStrings();
  return names != nullptr ? names->GetUIString(gstr_automatic) : std::string();
}

std::string TGClass_PublicationElementSaveData::ExportWorksheetName() const {
  const TGClass_LocalizeStrings* names = ExportWorksheetNameLocalizeStrings();
  return names != nullptr ? names->GetUIString(gstr_automatic) : std::string();
}

// The result can still be meff_UserDefined when FUserFormat holds that value too. FileExtensionOf
// then gives no extension and Execute writes nothing.
TExportFileFormat TGClass_PublicationElementSaveData::FinalFormat() const {
  return ExportFormat() == meff_UserDefined ? FUserFormat : ExportFormat();
}

TExportHeaderType TGClass_PublicationElementSaveData::FinalHeaderType() const {
  return ExportHeaderType() == meh_UserDefined ? FUserHeaderType : ExportHeaderType();
}

// Without a bar, find returns npos and substr yields the whole text. "a.mdb|Parts" gives "a.mdb"
// here and "Parts" as the table name.
std::string TGClass_PublicationElementSaveData::AccessDatabaseName() const {
  return FUserFileName.substr(0, FUserFileName.find('|'));
}

std::string TGClass_PublicationElementSaveData::AccessTableName() const {
  const std::size_t bar = FUserFileName.find('|');
  // The test is needed because npos + 1 wraps to 0, which would return the whole file name as the
  // table name.
  return bar == std::string::npos ? std::string() : FUserFileName.substr(bar + 1);
}

// Null when the element has no such parent, so callers must test the result before using it.
TGClass_PublicationMethodUserConfig* TGClass_PublicationElementSaveData::RunningPublication() const {
  return dynamic_cast<TGClass_PublicationMethodUserConfig*>(
      GetParentClass(TGClass_PublicationMethodUserConfig::StaticVarnikClass()));
}

bool TGClass_PublicationElementSaveData::ShowExportFileName() const {
  // An element that appends and has no name of its own takes the file of an earlier export in
  // SaveToWorkbook. The first export has no such file, so the user must still be asked.
  if (!ExcelAppend() || !ExportFileName().empty()) return true;
  const TGClass_PublicationMethodUserConfig* publication = RunningPublication();
  return publication == nullptr || publication->IsFirstExport(*this);
}

std::string TGClass_PublicationElementSaveData::MakeUserFileName(double ANow) const {
  // The configured extension is dropped because FinalFormat decides the one that is added.
  // "data.xlsx" with the date enhancement and CSV becomes "data_20240305.csv" on 5 March 2024.
  std::string name = RemoveFileExt(ExportFileName());
  switch (ExportFileNameEnhancement()) {
    case mefne_Date:
      name += "_" + DateToYYYYMMDDText(ANow, false);
      break;
    case mefne_DateTime:
      name += "_" + FormatDateTimePattern("yyyymmddhhnnss", ANow, CurrentLocaleSettings());
      break;
    case mefne_Without:
      break;
  }
  return name + std::string(FileExtensionOf(FinalFormat()));
}

void TGClass_PublicationElementSaveData::BeforeCreateUserUI() {
  // The time stamp and extension are those of this call. Execute reuses the stored text, so the
  // name does not change while the run goes on.
  FUserFileName = ExportFileName().empty() ? std::string() : MakeUserFileName(LocalNowDateTime());
}

void TGClass_PublicationElementSaveData::AfterDestroyUserUI() {
  // A name the user chose is left in place; the next BeforeCreateUserUI empties it.
  if (!ExportFileName().empty()) FUserFileName.clear();
}

void TGClass_PublicationElementSaveData::SaveToWorkbook(TGClass_PublicationMethodUserConfig& APublication) const {
  std::string target = FUserFileName;
  // A file name of the element's own takes precedence; the earlier export's file is only the
  // fallback.
  if (ExcelAppend() && target.empty()) target = APublication.GetPreviousExportFileName(*this);
  if (target.empty()) throw EVarnikError::CreateRes(kMsgChooseExportFile);
  // Loading, folder creation and saving all use the returned path, so this has to come before
  // them.
  target = ConfineExportTarget(target);
  TExcelAdapter adapter;
  // An append target not written yet starts empty: the earlier element had no rows to write.
  if (ExcelAppend() && FileExists(target)) adapter.LoadFromFile(target);
  MakeExportFolder(target);
  // The caption call names no sheet, so the sheet must be made active first.
  adapter.SetActiveWorksheet(ExportWorksheetIndex());
  adapter.SetActiveWorkSheetCaption(ExportWorksheetName());
  // Append mode starts at row index 0 as well, so elements sharing a workbook are kept apart by
  // worksheet index, not by row.
  adapter.SetRowIndex(0);
  adapter.ConnectTable(*APublication.SelectedData(), TableTextHeaderOf(FinalHeaderType()), "");
  adapter.ApplyBestFit();
  adapter.SaveToFile(target);
}

bool TGClass_PublicationElementSaveData::Execute(TGClass_Database*, TPublicationNode*) {
  TGClass_PublicationMethodUserConfig* publication = RunningPublication();
  // Having nothing to write counts as success. SaveToWorkbook relies on this test when it
  // dereferences SelectedData.
  if (publication == nullptr || publication->SelectedData() == nullptr) return true;
  switch (FinalFormat()) {
    case meff_Excel:
      SaveToWorkbook(*publication);
      break;
    case meff_Access:
      if (AccessDatabaseName().empty()) throw EVarnikError::CreateRes(kMsgChooseExportFile);
      // The target is confined while the argument is evaluated, so a folder error is raised ahead
      // of the message that Access export is unavailable.
      RaiseAccessExportUnavailable(ConfineExportTarget(AccessDatabaseName()));
      break;
    case meff_CSV: {
      // Unlike the workbook branch, CSV has no fallback to an earlier export's file.
      if (FUserFileName.empty()) throw EVarnikError::CreateRes(kMsgChooseExportFile);
      const std::string target = ConfineExportTarget(FUserFileName);
      MakeExportFolder(target);
      SaveToSimpleCSV(*publication->SelectedData(), target, TableTextHeaderOf(FinalHeaderType()), "");
      break;
    }
    case meff_UserDefined:
      break;
  }
  // Reached only when no branch has thrown, so a failed write leaves the selected rows with the
  // publication.
  publication->RemoveSelectData();
  return true;
}

bool TGClass_PublicationElementSaveData::ClassIsValid(TG_Varnik* AClass, TTG_ValidInfo& ValidInfo) {
  if (InExecuteMode()) {
    // Append passes without a name here; whether an earlier file exists is settled in
    // SaveToWorkbook.
    if (!Active() || !FUserFileName.empty() || ExcelAppend()) return true;
    ValidInfo.ErrorMessage = GetResourceText(kMsgChooseExportFile);
  } else {
    const std::string fileName = ExportFileName();
    // An empty name is valid while editing because the user picks the file at run time.
    // "data.xlsx" fails for lack of a folder, while "C:\out\data.xlsx" passes.
    if (fileName.empty() || !ExtractFilePath(fileName).empty()) return true;
    ValidInfo.ErrorMessage =
        GetResourceText(kMsgExportFile) + ": " + GetResourceText(kMsgFullFileNameWithFolders) + "!";
  }
  // ValidInfo is written only on failure. The class passed in is reported as the invalid one, with
  // this element as the substitute for null.
  ValidInfo.IsValid = false;
  ValidInfo.InvalidClass = AClass != nullptr ? AClass : this;
  return false;
}

}  // namespace varnik
