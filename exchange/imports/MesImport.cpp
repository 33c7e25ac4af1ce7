// The measurement import engine's configuration, its parameter text, the older configuration's
// takeover, the value conversion and the protocol.
#include "exchange/imports/MesImport.h"

#include <filesystem>
#include <fstream>

#include "catalogues/units/UnitAlgebra.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/model/Property.h"
#include "core/model/ValueLists.h"
#include "core/text/DateFormats.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/IniFile.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/ProcessInfo.h"
#include "core/util/StreamIdentifiers.h"
#include "exchange/imports/ImportLinks.h"
#include "exchange/imports/MesImportLegacy.h"
#include "model/tables/FieldDef.h"
#include "model/tables/Record.h"

namespace varnik {

namespace {

constexpr int kProtocolColumnsMax = 10;
// Counted in characters, not bytes, and without the record number in front or the "..." behind.
constexpr int kProtocolValuesWidth = 50;

// Absent or empty: the default; "true" or "1" in any case: true; any other text: false.
bool ReadBoolean(const TIniSections& ini, std::string_view section, std::string_view key, bool defaultValue) {
  // The default does not cover unknown words: "AddRecords=yes" reads as false although the default
  // of that option is true.
  std::string value;
  if (!ini.FindValue(section, key, value) || value.empty()) return defaultValue;
  return SameTextAscii(value, "true") || value == "1";
}

std::string ReadString(const TIniSections& ini, std::string_view section, std::string_view key) {
  // An absent key and an empty entry both give an empty text, so callers can't tell them apart.
  std::string value;
  ini.FindValue(section, key, value);
  return value;
}

// The first line of a delimited file holds ";": that is the delimiter, else ",".
std::string CsvDelimiterOf(const std::string& fileName) {
  // Called before the setup checks that the file exists. A stream that fails to open raises
  // nothing here, and the result is then the comma.
  std::ifstream in(fileName, std::ios::binary);
  std::string line;
  if (in && std::getline(in, line) && line.find(';') != std::string::npos) return ";";
  return ",";
}

}  // namespace

VARNIK_CLASS_DEFINE_STREAM(TGClass_GMesImport, TG_Varnik, "TGClass_GMesImport",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier("VARNIK-MESIMPORTCFG")})

void TGClass_GMesImport::InitProperties() {
  // Each child is created under the ident its accessor asks for, so the setup code can use the
  // accessors' results without a null check. The idents also have to match the numbers registered
  // at the end.
  InitVarnikClass<TGClass_GMesImportDataSource>(DataSourceIdent);
  InitVarnikClass<TGClass_GMesImportMesPointLink>(MesPointLinkIdent);
  InitVarnikClass<TGClass_GMesImportParameterLink>(ParameterLinkIdent);
  InitVarnikClass<TGClass_GMesImportOptions>(OptionsIdent);
  InitProperty<TG_PropertyString>(DestinationMesPointIdent);
}

// The clock is a replaceable function, so a caller can set a fixed time for the protocol.
void TGClass_GMesImport::InitRuntime() { Now = &LocalNowDateTime; }

std::string TGClass_GMesImport::GetUserClassName() const { return GetResourceText(kMsgConfiguration); }

TGClass_GMesImportDataSource* TGClass_GMesImport::DataSource() const {
  return ChildAs<TGClass_GMesImportDataSource>(*this, DataSourceIdent);
}
TGClass_GMesImportMesPointLink* TGClass_GMesImport::MesPointLink() const {
  return ChildAs<TGClass_GMesImportMesPointLink>(*this, MesPointLinkIdent);
}
TGClass_GMesImportParameterLink* TGClass_GMesImport::ParameterLink() const {
  return ChildAs<TGClass_GMesImportParameterLink>(*this, ParameterLinkIdent);
}
TGClass_GMesImportOptions* TGClass_GMesImport::Options() const {
  return ChildAs<TGClass_GMesImportOptions>(*this, OptionsIdent);
}

std::uint16_t TGClass_GMesImport::MethodCaptionID() const {
  switch (ImportMode) {
    case GMesImportMesData_Samples: return kMsgImportSamples;
    case GMesImportGenData_NewObjects: return kMsgImportGeneralData;
    case GMesImportGenData_UpdateObjects: return kMsgUpdateGeneralData;
    // Covers the undefined mode as well as the measurement mode.
    default: return kMsgImportMeasurementData;
  }
}

// ---- Parameter text ----

void TGClass_GMesImport::InitializeFromParams(const TMesImportParamsContext& AContext, std::string_view Params,
                                              TStringList& ErrorMessages) {
  // Runs the numbered steps in order and stops at the first problem. Whatever was set before that
  // stays set, so a caller must look at ErrorMessages before using the configuration.
  TIniSections ini(false);
  ini.Parse(Params);
  // Every file the text names lies in the caller's import folder; one outside is never read.
  const auto confined = [&](const std::string& stored, std::string& resolved) {
    // An empty import folder refuses every name. The message quotes the name as the text gives it,
    // not a resolved path.
    if (!AContext.ImportFolder.empty() && ConfinePath(AContext.ImportFolder, stored, resolved)) return true;
    ErrorMessages.Add(GetResourceTextFmt(kMsgFileOutsideImportFolder, {stored}));
    return false;
  };

  // 1.
  const std::string repFile = ReadString(ini, "Params", "ImpRepFile");
  // Cleared before the check, so a refused name does not leave the path of an earlier setup
  // behind.
  ParamsImpRepFile.clear();
  if (!repFile.empty() && !confined(repFile, ParamsImpRepFile)) return;
  ParamsDatabase = ReadString(ini, "Params", "Database");
  ParamsUsername = ReadString(ini, "Params", "Username");
  ParamsPassword = ReadString(ini, "Params", "Password");

  // 3. (2 and 4 are the caller's: it opens the database and checks the data type's tables.)
  const std::string datType = ReadString(ini, "Params", "DatType");
  // Stored before the probe is asked, so the descriptor remains even when the data type is refused
  // below. Without a probe this is all that happens.
  ParameterLink()->SetDataObjectTypeDesc(datType);
  if (AContext.DataTypeState) {
    switch (AContext.DataTypeState(datType)) {
      case TMesImportDataTypeState::Unknown:
        ErrorMessages.Add(GetResourceTextFmt(kMsgDataTypeUnknown, {datType}));
        return;
      case TMesImportDataTypeState::ReadOnly:
      case TMesImportDataTypeState::Hidden:
        ErrorMessages.Add(GetResourceText(kMsgDataTypeReadOnly));
        return;
      case TMesImportDataTypeState::Usable: break;
    }
  }

  // 5.
  const std::string impType = ReadString(ini, "Params", "ImpType");
  const std::string datFile = ReadString(ini, "Params", "ImpDatFile");
  std::string storedFile = datFile;
  std::string table;
  bool header = false;
  const bool isAccess = impType.find("ACC") != std::string::npos;
  const bool isDBase = !isAccess && impType.find("DBF") != std::string::npos;
  const bool isCsv = !isAccess && !isDBase && impType.find("CSV") != std::string::npos;
  if (isAccess) {
    // The file and the table share one entry, split at the first bar: "data.mdb|Values" gives the
    // file data.mdb and the table Values. Without a bar the whole text is the file and the table
    // stays empty.
    const std::size_t bar = datFile.find('|');
    storedFile = datFile.substr(0, bar);
    table = bar == std::string::npos ? std::string() : datFile.substr(bar + 1);
  } else if (isDBase) {
    // For dBase the table is the file's own name, extension included. The path used for reading is
    // still the one checked below.
    table = std::filesystem::path(ResolveStoredPath(datFile)).filename().string();
  } else if (isCsv) {
    // A CSV file named by the parameter text is always taken to have a header line; no key changes
    // that.
    header = true;
  } else {
    ErrorMessages.Add(GetResourceTextFmt(kMsgImportTypeNotSupported, {impType}));
    return;
  }
  std::string file;
  // Must come before the delimiter is determined, because that opens the file.
  if (!confined(storedFile, file)) return;
  if (isCsv) table = CsvDelimiterOf(file);
  // Set before the file is known to exist, so these three are filled even when the next step
  // reports it missing.
  ParamsImportFile = file;
  ParamsImportTable = table;
  ParamsFirstLineHeader = header;

  // 6.
  std::error_code error;
  // The overload with an error code does not raise. A path that can't be examined is reported like
  // a missing file, and so is a folder.
  if (!std::filesystem::is_regular_file(file, error)) {
    ErrorMessages.Add(GetResourceTextFmt(kMsgFileDoesNotExist, {storedFile}));
    return;
  }

  // 7.
  const std::string cmdFile = impType.find("COL") != std::string::npos ? std::string() : ReadString(ini, "Params", "ImpCmdFile");
  if (cmdFile.empty()) {
    TGClass_GMesImportDataSource& source = *DataSource();
    // Only switches the long format on; any other text leaves the format the data source already
    // has.
    if (SameTextAscii(ReadString(ini, "DataSource", "ImportFormat"), "Col")) source.SetImportFormat(gmipfo_ldm);
    TGClass_GMesImportDataSourceLDM& ldm = *source.OptionsLDM();
    // Gaps are allowed: with GroupField0 and GroupField2 given, two groups are added in that
    // order.
    for (int i = 0; i <= 9; ++i) {
      const std::string group = ReadString(ini, "DataSource", "GroupField" + std::to_string(i));
      if (!group.empty()) ldm.GroupFields()->AddString(group);
    }
    ldm.SetParameterField(ReadString(ini, "DataSource", "ParameterField"));
    ldm.SetValueField(ReadString(ini, "DataSource", "ValueField"));
    TStringList lines;
    ini.EntryLines("MesPointLink", lines);
    MesPointLink()->ImportLinks(lines, true);
    // Comes after the links are in, since it completes those just added with the name of the
    // source field that holds the link values.
    MesPointLink()->PrepareAddedLinks(ReadString(ini, "DataSource", "MesPointLink"));
    // The list is used again for the parameter links, and the measuring-point lines must not get
    // in among them.
    lines.Clear();
    ini.EntryLines("ParameterLink", lines);
    ParameterLink()->ImportLinks(lines);
  } else {
    std::string resolvedCmd;
    // The command file is subject to the same folder rule as the data file.
    if (!confined(cmdFile, resolvedCmd)) return;
    auto older = TG_Varnik::CreateRoot<TGClass_MesImport>();
    older->LoadFromClassXMLFile(resolvedCmd);
    AssignDefinitions(*older);
  }

  // 8. Always overwrites what 7 set; the search and the update type only for the values named.
  TGClass_GMesImportOptionsRecords& records = *Options()->Records();
  TGClass_GMesImportOptionsValidation& validation = *Options()->Validation();
  constexpr std::string_view options = "ImportOptions";
  records.SetAddRecords(ReadBoolean(ini, options, "AddRecords", true));
  records.SetUpdateRecords(ReadBoolean(ini, options, "UpdateRecords", false));
  // A missing or different text keeps the search that step 7 set, for example the search by date
  // taken over from an older configuration. The update type below works the same way.
  const std::string search = ReadString(ini, options, "SearchRecords");
  if (SameTextAscii(search, "SMPNAME")) records.SetSearchBy(gmirsb_SmpName);
  if (SameTextAscii(search, "SMPID")) records.SetSearchBy(gmirsb_SmpID);
  const std::string updateType = ReadString(ini, options, "UpdateType");
  if (SameTextAscii(updateType, "Extend")) records.SetUpdateType(gmirup_Extend);
  if (SameTextAscii(updateType, "Ignore")) records.SetUpdateType(gmirup_Ignore);
  validation.SetCutText(ReadBoolean(ini, options, "CutText", false));
  validation.SetIgnorePlausibilityErrors(ReadBoolean(ini, options, "IgnorePlausibilityErrors", false));
  validation.SetCalcRecordChanges(ReadBoolean(ini, options, "CalcRecordChanges", false));
  validation.SetDetailProtocol(ReadBoolean(ini, options, "DetailProtocol", true));
  validation.SetUseAutoDate(ReadBoolean(ini, options, "AddMissingSmpDate", false));
  // An empty entry resets the date to 0. A dotted date is accepted at exactly ten characters; any
  // other text changes nothing and is not reported.
  const std::string autoDate = ReadString(ini, options, "MissingSmpDate");
  if (autoDate.empty())
    validation.SetAutoDate(0.0);
  else if (IsDottedDateText(autoDate) && CharLength(autoDate) == 10)
    validation.SetAutoDate(DottedTextToDate(autoDate));
  validation.SetUseAutoName(ReadBoolean(ini, options, "AddMissingSmpName", false));
  validation.SetAutoName(ReadString(ini, options, "MissingSmpName"));
}

// ---- The older configuration ----

void TGClass_GMesImport::AssignDefinitions(const TGClass_MesImport& MesImport) {
  const TGClass_MesImportOptions& older = *MesImport.MesImportOptions();
  TGClass_GMesImportOptionsRecords& records = *Options()->Records();
  // Adding is switched off in a single case, when the older configuration both updates and
  // ignores. Without updating, records are added whatever the ignore flag says.
  records.SetAddRecords(!older.DoUpdate() || !older.RecordHandlingIgnore());
  records.SetUpdateRecords(older.DoUpdate());
  // The older configuration yields a search by date or by name; the search by ID can come only
  // from the options in the parameter text.
  records.SetSearchBy(older.SearchDateTime() ? gmirsb_SmpDate : gmirsb_SmpName);
  // Both the change and the parameter handling become a replacement. Handling types not listed
  // here fall back to ignoring, which is the choice that leaves existing values alone.
  switch (older.RecordHandlingType()) {
    case IV_upExistChange:
    case IV_upImportParams: records.SetUpdateType(gmirup_Replace); break;
    case IV_upExistComplete: records.SetUpdateType(gmirup_Extend); break;
    default: records.SetUpdateType(gmirup_Ignore); break;
  }
  const TGClass_MesImportParams& params = *MesImport.MesImportParams();
  // The factor is handed over as text with a decimal point, so the link does not depend on the
  // local number format. Empty slots in the list are skipped.
  for (std::int32_t i = 0; i < params.Count(); ++i)
    if (const TGClass_MesImportParam* param = params.Param(i))
      ParameterLink()->AddLink(std::string_view(param->DestField()), param->SourceField(),
                               FloatToStrPoint12(param->Factor()));
  const TGClass_MesImportInvids& invids = *MesImport.MesImportInvids();
  const TGClass_MesImportInvidlist& list = *invids.MesImportInvidList();
  for (std::int32_t i = 0; i < list.Count(); ++i)
    if (const TGClass_MesImportInvid* invid = list.Invid(i)) MesPointLink()->AddLink(invid->InvId(), invid->Value());
  // Done once after all links are added, as in the setup from parameter text.
  MesPointLink()->PrepareAddedLinks(invids.SourceField());
}

// ---- Protocol ----

std::string TGClass_GMesImport::RecordProtocolValues(std::int32_t ARecordNumber, const TGClass_Record& ASource,
                                                     std::int32_t AColumnCount) {
  // The separator goes in front of a value only once the text is not empty.
  std::string values;
  const std::int32_t last = std::min(AColumnCount, kProtocolColumnsMax);
  for (std::int32_t i = 0; i <= last; ++i) {
    // Empty values at the front leave no trace, later ones do: the values "", "A", "", "B" become
    // "A; ; B".
    if (!values.empty()) values += "; ";
    values += ASource.GetValue(i);
  }
  // A text of 60 characters is cut to its first 50 and gets the dots, so 53 remain; one of exactly
  // 50 stays whole.
  if (CharLength(values) > kProtocolValuesWidth) values = CharSubstr(values, 0, kProtocolValuesWidth) + "...";
  // Record 12 starts with "000012: ", which keeps the entries aligned up to 999999.
  return IntToStrZeroPad(ARecordNumber, 6) + ": " + values;
}

void TGClass_GMesImport::AppendClosingProtocolLine(bool ACancelled) {
  // An emptied clock function falls back to the local time, since calling an empty std::function
  // would raise an error.
  ImportProtocol.Add(GetResourceText(ACancelled ? kMsgImportCancelled : kMsgImportCompleted) + " " +
                     DateTimeToLocalOrderText(Now ? Now() : LocalNowDateTime()));
}

// ---- One value ----

std::string TransferImportValue(const TGClass_FieldDef& ADestination, std::string_view AValue, bool ASourceIsDate,
                                const TAffineConstant* AConverter, std::string_view ADateFormat, bool ACutText) {
  // The type of the destination field decides the conversion. The result is always text, and a
  // value that doesn't fit is passed on or shortened here, not reported.
  switch (ADestination.FieldTypeType()) {
    case varnft_Text:
      // The time field keeps hours and minutes, whether or not cutting is allowed: "14:30:15"
      // becomes "14:30".
      if (SameTextAscii(ADestination.Field_Name(), "SMPTIME")) return CharSubstr(AValue, 0, 5);
      // Both lengths are in characters, so a multi-byte character is never split. Without ACutText
      // the value passes at its full length.
      if (ACutText && CharLength(AValue) > ADestination.Field_Len()) return CharSubstr(AValue, 0, ADestination.Field_Len());
      return std::string(AValue);
    case varnft_Memo: return std::string(AValue);
    case varnft_Int:
    case varnft_Double: {
      // The missing-value words come before the "<" rule, so "<n.d." keeps its text.
      if (AValue == GetResourceText(kMsgNotTested)) return "-88";
      // Like the code above, returned before the converter is reached, so a change of unit can't
      // alter these markers.
      if (AValue == GetResourceText(kMsgNotDetected)) return "-99";
      // Works on a view so that the "<" signs and the blanks among them can be dropped without
      // copying the value.
      std::string_view rest = AValue;
      bool below = false;
      if (!rest.empty() && rest.front() == '<') {
        below = true;
        while (!rest.empty() && (rest.front() == '<' || rest.front() == ' ')) rest.remove_prefix(1);
      }
      bool ok = false;
      double number = TextToFloatNaNOk(rest, ok);
      // Text that is no number goes back as text, without sign change or conversion.
      if (!ok) return std::string(rest);
      // A value below a limit is stored as a negative number. "< 0.05" becomes -0.05, and a
      // converter that multiplies by 1000 then makes it -50; the sign is set before the converter
      // runs.
      if (below) number = -number;
      if (AConverter != nullptr) number = AConverter->Transform(number);
      // Written with a decimal point, whatever separator the source used.
      return FloatToStrPoint(number);
    }
    case varnft_Date:
    case varnft_TimeStamp:
      // A value from a date field is not parsed again, so ADateFormat applies to text sources
      // only.
      if (ASourceIsDate) return std::string(AValue);
      return ConvertDateTimeTextFormat(AValue, ADateFormat, ADestination.FieldTypeType() == varnft_TimeStamp);
    // Field types not handled above yield an empty text, so their source value is dropped.
    default: return {};
  }
}

// ---- Registration ----

void ProvideMesImportClasses() {
  // The classes this one is built from and the older configuration it can take over are provided
  // along with it, so a caller needs this one call.
  ProvideImportLinkClasses();
  ProvideMesImportLegacyClasses();
  // The image index repeats the one GetImageIndex returns; change both together.
  ProvideVarnikClass(kGMesImportClassID, TGClass_GMesImport::StaticVarnikClass(), {.ImageIndex = 70});
  // The numbers 1 to 5 are the idents of the class's enum, and the type names must match what
  // InitProperties creates under them. A new child needs an entry in all three places.
  RegisterVarnikAttributes(TGClass_GMesImport::StaticVarnikClass(),
                           {{1, "DataSource", "TGClass_GMesImportDataSource"},
                            {2, "MesPointLink", "TGClass_GMesImportMesPointLink"},
                            {3, "ParameterLink", "TGClass_GMesImportParameterLink"},
                            {4, "Options", "TGClass_GMesImportOptions"},
                            {5, "DestinationMesPoint", "TG_PropertyString"}});
}

}  // namespace varnik
