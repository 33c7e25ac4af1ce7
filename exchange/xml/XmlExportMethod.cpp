// The XML export's run: the template prepared once, a copy per object loaded and transformed,
// its XML post-processed and written as a file or as an archive entry, the log kept per run.
#include "exchange/xml/XmlExportMethod.h"

#include <cmath>
#include <fstream>
#include <system_error>
#include <utility>

#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/model/ProgramDataPath.h"
#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "core/util/FileFunctions.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/ProcessInfo.h"
#include "core/util/SafeFile.h"
#include "core/util/VarnikError.h"
#include "exchange/exports/ExportRules.h"
#include "exchange/publications/PublicationNode.h"
#include "exchange/xml/XmlDocument.h"
#include "exchange/xml/XmlExportArchive.h"
#include "exchange/xml/XmlPostProcessor.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {

namespace {

// Runs an export from Execute, which fixes the target folder, starts the log, prepares the chosen
// template and then takes either the query loop or the single-object path. Both paths meet in
// ExportSingleObject, which fills a copy of the template, and in WriteDocument, which serializes,
// post-processes, stores and logs it. File names are built on the stored ExportFolder text and
// become real paths in TargetPath, which needs the FTargetFolder that Execute sets. The archive is
// opened by the first document and closed at the end of Execute. In the query loop a failing
// object is logged and passed over; elsewhere an exception ends the run.
constexpr std::int32_t kFinishedImageIndex = 364;
constexpr std::string_view kCRLF = "\r\n";

// Returned, not thrown, because the callers use it in two ways: folder and path checks throw it,
// while PostProcessXML takes just its message for the document's error list.
EVarnikError OutsideProgramData(std::string_view AFileName) {
  return EVarnikError::CreateResFmt(kMsgFileOutsideProgramData, EC_IOError, {std::string(AFileName)});
}

// The export folder resolved and confined to the program-data folder (it may be that folder).
std::string ConfinedExportFolder(const std::string& AFolder) {
  // An empty root is refused below together with an empty folder, so a missing program-data folder
  // stops the export instead of leaving it unconfined.
  const std::string root = ResolveStoredPath(ProgramDataFolder());
  std::string resolved;
  if (root.empty() || AFolder.empty() || !ConfinePath(root, ExpandProgramDataFolder(AFolder), resolved))
    throw OutsideProgramData(AFolder);
  return resolved;
}

std::string TwoDigits(int value) { return IntToStrZeroPad(value, 2); }

// Lines end in CR LF on every platform. The optional empty line separates one document's block
// from the next in the log.
std::string LogBytes(const TStringList& ALines, bool AEmptyLineAfter) {
  std::string bytes;
  for (const std::string& line : ALines) bytes.append(line).append(kCRLF);
  if (AEmptyLineAfter) bytes.append(kCRLF);
  return bytes;
}

}  // namespace

// ---- Options ----

VARNIK_CLASS_DEFINE(TGClass_XML_ExportOptionsFile, TG_Varnik, "TGClass_XML_ExportOptionsFile")

void TGClass_XML_ExportOptionsFile::InitProperties() {
  // Overwriting is the default here, and TGClass_XML_ExportOptions::OverrideExisting gives the
  // same answer when this object does not exist.
  if (InitProperty<TG_PropertyByte>(OverrideExistingIdent)) SetOverrideExisting(true);
}

VARNIK_CLASS_DEFINE(TGClass_XML_ExportTargetOptions, TG_Varnik, "TGClass_XML_ExportTargetOptions")

void TGClass_XML_ExportTargetOptions::InitProperties() {
  InitVarnikClass<TGClass_XML_ExportOptionsFile>(XML_ExportOptionsFileIdent);
}

TGClass_XML_ExportOptionsFile* TGClass_XML_ExportTargetOptions::XML_ExportOptionsFile() const {
  return ChildAs<TGClass_XML_ExportOptionsFile>(*this, XML_ExportOptionsFileIdent);
}

VARNIK_CLASS_DEFINE(TGClass_XML_ExportLogOptions, TG_Varnik, "TGClass_XML_ExportLogOptions")

void TGClass_XML_ExportLogOptions::InitProperties() {
  if (InitProperty<TG_PropertyByte>(WriteLogIdent)) SetWriteLog(true);
}

VARNIK_CLASS_DEFINE(TGClass_XML_ExportOptions, TG_Varnik, "TGClass_XML_ExportOptions")

void TGClass_XML_ExportOptions::InitProperties() {
  InitProperty<TG_PropertyString>(TemplateNameIdent);
  if (InitProperty<TG_PropertyString>(ExportFolderIdent) && !ProgramDataFolder().empty()) {
    // The default is the "Export" folder below the program data, taken only if it already exists.
    // The unresolved text is what gets stored; ResolveStoredPath serves the check alone. Without a
    // default the folder can stay empty, and ExportFolderOK then keeps the method disabled.
    const std::string folder = IncludeTrailingPathDelimiter(ProgramDataFolder()) + "Export";
    if (FolderExists(ResolveStoredPath(folder))) SetExportFolder(folder);
  }
  InitProperty<TG_PropertyByte>(ExportTargetIdent);
  InitVarnikClass<TGClass_XML_ExportTargetOptions>(XML_ExportTargetOptionsIdent);
  InitVarnikClass<TGClass_XML_ExportLogOptions>(XML_ExportLogOptionsIdent);
}

void TGClass_XML_ExportOptions::InitRuntime() { FBaseName.clear(); }

TGClass_XML_ExportTargetOptions* TGClass_XML_ExportOptions::XML_ExportTargetOptions() const {
  return ChildAs<TGClass_XML_ExportTargetOptions>(*this, XML_ExportTargetOptionsIdent);
}

TGClass_XML_ExportLogOptions* TGClass_XML_ExportOptions::XML_ExportLogOptions() const {
  return ChildAs<TGClass_XML_ExportLogOptions>(*this, XML_ExportLogOptionsIdent);
}

bool TGClass_XML_ExportOptions::OverrideExisting() const {
  const TGClass_XML_ExportTargetOptions* target = XML_ExportTargetOptions();
  const TGClass_XML_ExportOptionsFile* file = target != nullptr ? target->XML_ExportOptionsFile() : nullptr;
  // Either child object may be missing; that counts as "overwrite", the default set in
  // InitProperties.
  return file == nullptr || file->OverrideExisting();
}

bool TGClass_XML_ExportOptions::WriteLog() const {
  const TGClass_XML_ExportLogOptions* log = XML_ExportLogOptions();
  return log == nullptr || log->WriteLog();
}

std::string TGClass_XML_ExportOptions::TimeStampedBaseName() const {
  // The log name and the zip name are asked for at different moments of a run. Keeping the first
  // result gives both the same time stamp.
  if (!FBaseName.empty()) return FBaseName;
  TDateTimeParts now;
  TryDecodeDateTime(LocalNowDateTime(), now);
  // Parts are zero-padded, so day 3 and hour 9 become "03" and "09". Dots separate hours, minutes
  // and seconds because a colon would make TargetPath refuse the name.
  FBaseName = IncludeTrailingPathDelimiter(ExportFolder()) + GetResourceText(kMsgExportFilePrefix) + "_" +
              TwoDigits(now.Day) + "." + TwoDigits(now.Month) + "." + IntToStrZeroPad(now.Year, 4) + " (" +
              TwoDigits(now.Hour) + "." + TwoDigits(now.Minute) + "." + TwoDigits(now.Second) + ")";
  return FBaseName;
}

bool TGClass_XML_ExportOptions::ExportFolderOK() const {
  // Tests existence only. Whether the folder lies inside the program-data folder is decided by
  // ConfinedExportFolder when Execute starts.
  const std::string folder = ExportFolder();
  return !folder.empty() && FolderExists(ResolveStoredPath(folder));
}

bool TGClass_XML_ExportOptions::CanWriteFile(std::string_view AName) const {
  // Refuses in one case: single files are written, the file exists and overwriting is off. Zip
  // entries are not files on disk and so always pass. AName has to be a resolved path, as
  // CheckCanWriteFile passes it.
  return !(ExportTarget() == xmlET_File && FileExists(AName) && !OverrideExisting());
}

// ---- The method ----

VARNIK_CLASS_DEFINE(TGClass_PublicationMethodExportXML, TGClass_PublicationMethod, "TGClass_PublicationMethodExportXML")

TGClass_PublicationMethodExportXML::TGClass_PublicationMethodExportXML() = default;

// Defined here because the types held by the unique_ptr members are incomplete in the header. A
// virtual call from a destructor runs this class's FreeRuntime, not an override in a derived
// class.
TGClass_PublicationMethodExportXML::~TGClass_PublicationMethodExportXML() { FreeRuntime(); }

void TGClass_PublicationMethodExportXML::InitProperties() {
  TGClass_PublicationMethod::InitProperties();
  InitVarnikClass<TGClass_XML_ExportOptions>(ExportOptionsIdent);
}

void TGClass_PublicationMethodExportXML::InitRuntime() {
  ExportRunning = false;
  // An empty collection is in place before loading, so TemplateColl is not null even when there is
  // no template file.
  FTemplateColl = TG_Varnik::CreateRoot<TGClass_XML_TemplateConfig>();
  const std::string file = ResolveStoredPath(GetXMLTemplateFile());
  if (!file.empty() && FileExists(file)) {
    try {
      FTemplateColl->LoadVarnikClassFromFile(file, true);
    } catch (const EVarnikError& error) {
      // The method stays offered without templates; the log says why.
      LogWarning(error.Errors().Text());
      // A load that failed midway may have left some content behind, so the collection is replaced
      // by a new empty one.
      FTemplateColl = TG_Varnik::CreateRoot<TGClass_XML_TemplateConfig>();
    }
  }
  FMaxTodo = 0;
  FCurrentExportCount = 0;
  FElapsedMark = 0;
  FExportErrorOccured = false;
  FArchive.reset();
  FPostProcessor.reset();
}

void TGClass_PublicationMethodExportXML::FreeRuntime() {
  // An archive still open at this point is discarded without being written. After FreeRuntime the
  // template collection is null, which is why the methods that use it test for that.
  FArchive.reset();
  FPostProcessor.reset();
  FTemplateColl.reset();
}

std::string TGClass_PublicationMethodExportXML::GetUserClassName() const { return GetResourceText(kMsgXMLExport); }

TGClass_XML_ExportOptions* TGClass_PublicationMethodExportXML::ExportOptions() const {
  return ChildAs<TGClass_XML_ExportOptions>(*this, ExportOptionsIdent);
}

void TGClass_PublicationMethodExportXML::InitMethod() {
  const std::uint16_t node = VOMClass != nullptr ? VOMClass->ClassID() : 0;
  // Every node other than an object node, and also a missing node, selects the query mode.
  FExportMode = node == kTVOMDB_ObjectClassID ? em_singleObject : em_Query;
}

TGClass_XML_Document* TGClass_PublicationMethodExportXML::CurrentTemplate() const {
  // The returned document stays owned by the collection and is looked up by its display name on
  // each call. Null means that no export can start: GetExecuteEnabled answers false and Execute
  // returns without doing anything.
  if (FTemplateColl == nullptr || FTemplateColl->XML_Documents() == nullptr) return nullptr;
  return FTemplateColl->XML_Documents()->DocumentByName(ExportOptions()->TemplateName());
}

bool TGClass_PublicationMethodExportXML::GetExecuteEnabled() const {
  return !ExportRunning && FTemplateColl != nullptr && CurrentTemplate() != nullptr && ExportOptions()->ExportFolderOK();
}

void TGClass_PublicationMethodExportXML::SaveTemplateCollection() {
  if (FTemplateColl == nullptr) return;
  const std::string file = ResolveStoredPath(GetXMLTemplateFile());
  try {
    FTemplateColl->SaveVarnikClassToFile(file);
  } catch (const std::system_error& error) {
    // A file-system failure is reported with the file's name; other exceptions pass through
    // unchanged.
    RaiseExportFileNotWritten(file, error);
  }
}

void TGClass_PublicationMethodExportXML::Execute() {
  if (Cancel()) return;
  TGClass_XML_Document* templateDocument = CurrentTemplate();
  if (templateDocument == nullptr) return;
  TGClass_XML_ExportOptions& options = *ExportOptions();
  // Resolved before anything is written: a folder outside the program data throws here, and
  // TargetPath builds each later path from this result.
  FTargetFolder = ConfinedExportFolder(options.ExportFolder());
  FCurrentExportCount = 0;
  FExportErrorOccured = false;
  FLogPath.clear();
  if (options.WriteLog()) {
    FLogPath = TargetPath(options.ExportLogFileName());
    try {
      // Creating the empty log first shows an unwritable folder before any object is loaded. It
      // also gives AppendToLog, which only appends, a clean start.
      WriteFileAtomically(FLogPath, {});
    } catch (const std::system_error& error) {
      RaiseExportFileNotWritten(FLogPath, error);
    }
  }
  // The node's own database takes precedence; the method's Database is the fallback.
  TGClass_Database* database = VOMClass != nullptr && VOMClass->Database() != nullptr ? VOMClass->Database() : Database;
  // Must come before the first copy is made, because each object's document is copied from this
  // prepared template.
  templateDocument->PrepareDocument(true, database);
  templateDocument->RootNode()->OptimizeMemory();
  try {
    if (FExportMode == em_singleObject)
      ExportSelectedObject(*templateDocument);
    else
      ExportQueryObjects(*templateDocument);
  } catch (...) {
    // Reset without Close discards the archive, so a run that throws leaves no half-filled zip
    // file.
    FArchive.reset();
    throw;
  }
  // FArchive is still null when no document reached WriteDocument; in that case no zip file is
  // created.
  if (options.ExportTarget() == xmlET_ZipFile && FArchive != nullptr) {
    FArchive->Close();
    FArchive.reset();
  }
  if (options.WriteLog() && !FExportErrorOccured) AppendToLog(TStringList{GetResourceText(kMsgAllObjectsExported)}, false);
}

std::string TGClass_PublicationMethodExportXML::ObjectFileName(const TGClass_XML_Document& ATemplate,
                                                               std::string_view ABaseName) const {
  // Uses the stored folder text, not FTargetFolder, because TargetPath later strips exactly this
  // prefix. Invalid characters are replaced in the base name alone; the template's extension is
  // left as it is and checked in TargetPath. "Plan" with the extension "xml" ends in "Plan.xml".
  return IncludeTrailingPathDelimiter(ExportOptions()->ExportFolder()) + ReplaceInvalidFileNameChars(ABaseName) + "." +
         ATemplate.DefaultFileExtension();
}

void TGClass_PublicationMethodExportXML::ExportQueryObjects(TGClass_XML_Document& ATemplate) {
  FStartTime = LocalNowDateTime();
  TGClass_GQQuery* query = VOMClass != nullptr ? VOMClass->ExecutedObjectQueryNeeded() : nullptr;
  // An empty result is an error the user gets to see, whereas a query that was not executed or a
  // cancelled export returns quietly below.
  if (query == nullptr || query->ObjectCount() == 0)
    throw EVarnikError::CreateResFmt(kMsgQueryHasNoResultsToExport, {query != nullptr ? query->QueryName() : ""});
  if (!query->Executed || ExportCancelled(this)) return;
  FElapsedMark = 0;
  FMaxTodo = query->ObjectCount();
  if (OnExportProgressBegin) OnExportProgressBegin(FMaxTodo);
  // The loop needs its own count because CheckCanWriteFile lowers FMaxTodo. With 10 objects and
  // the first 3 refused, FMaxTodo would be 7 and the last 3 objects would never be reached.
  const std::int32_t count = query->ObjectCount();
  for (std::int32_t i = 0; i < count; ++i) {
    // Cancelling takes effect between objects. Documents already written stay, and Execute still
    // closes an archive holding the entries added so far.
    if (ExportCancelled(this)) break;
    TGClass_GQResultObject* result = query->ObjectAt(i);
    if (result == nullptr) continue;
    const std::string visName = result->VisName();
    // The position keeps objects of equal name apart: two called "Plan" at i = 0 and i = 4 become
    // "Plan (1)" and "Plan (5)". Without it the second would collide with the first, as a file or
    // as an entry.
    const std::string fileName = ObjectFileName(ATemplate, visName + " (" + std::to_string(i + 1) + ")");
    // Any failure of one object skips it; the log names it and the run goes on.
    try {
      // Inside the try because TargetPath may refuse the name; that object is then logged like any
      // other failure.
      if (CheckCanWriteFile(fileName)) {
        if (OnExportProgress) OnExportProgress(i, FMaxTodo, visName);
        ExportSingleObject(ATemplate, fileName, *result, i);
      } else if (OnCanNotWriteFile) {
        OnCanNotWriteFile(visName);
      }
    } catch (const EVarnikError& error) {
      // Keeps the whole list of error lines, where the handler below has the single what() text.
      // An exception thrown while logging is outside the try and ends the run.
      LogSkippedObject(fileName, error.Errors());
    } catch (const std::exception& error) {
      LogSkippedObject(fileName, TStringList{error.what()});
    }
  }
}

void TGClass_PublicationMethodExportXML::ExportSelectedObject(TGClass_XML_Document& ATemplate) {
  TGClass_GQResultObject* result = VOMClass != nullptr ? VOMClass->ResultObject() : nullptr;
  // Unlike the query loop, this path catches nothing, so a failure reaches the caller of Execute.
  // A missing result or a refused file returns quietly.
  if (result == nullptr) return;
  FStartTime = LocalNowDateTime();
  // Set before CheckCanWriteFile, which lowers it to 0 if the file is refused.
  FMaxTodo = 1;
  const std::string visName = result->VisName();
  const std::string fileName = ObjectFileName(ATemplate, visName);
  if (!CheckCanWriteFile(fileName)) return;
  if (OnProgressTextMessage) OnProgressTextMessage(1, visName);
  ExportSingleObject(ATemplate, fileName, *result, 0);
}

void TGClass_PublicationMethodExportXML::ExportSingleObject(TGClass_XML_Document& ATemplate,
                                                            const std::string& AFileName,
                                                            TGClass_GQResultObject& AResultObject,
                                                            std::int32_t ARowNumber) {
  // The run works on a copy, so one object's data and errors do not carry over into the next. The
  // copy is destroyed when this method returns.
  std::unique_ptr<TG_Varnik> copyObject = ATemplate.CreateRootClassCopy();
  auto& copy = static_cast<TGClass_XML_Document&>(*copyObject);
  copy.OutFileName = AFileName;
  copy.QueryResultSource = &AResultObject;
  // A result that does not belong to a query is left out without an error or a log entry.
  if (AResultObject.GetParentClass(TGClass_GQQuery::StaticVarnikClass()) == nullptr) return;
  TGClass_Database* database = copy.Database() != nullptr ? copy.Database() : Database;
  // Without a database no object is loaded, but the transformation still runs.
  if (database != nullptr) {
    copy.SetLocObj(TGClass_VarnikObject::Database_Create(database));
    // The template's registered table types limit what is loaded; the skip set stays empty.
    TLTO_TabSet loadTabs = copy.TabsetToLoad();
    TLTO_TabSet skipTabs;
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    records->OBJECT_LoadData(*database, *copy.LocObj(), AResultObject.PRJID(),
                             static_cast<std::uint32_t>(AResultObject.LocationID()), loadTabs, skipTabs);
  }
  if (OnSingleItemStart) OnSingleItemStart(AResultObject.VisName());
  // The row number identifies the object in the finish and error events fired by WriteDocument.
  copy.RowNumber = ARowNumber;
  copy.RunTransformation();
  WriteDocument(copy);
}

bool TGClass_PublicationMethodExportXML::CheckCanWriteFile(const std::string& AFileName) {
  if (ExportOptions()->CanWriteFile(TargetPath(AFileName))) return true;
  // Refused files drop out of the total, so the time estimate counts only those still to be
  // written.
  if (FMaxTodo > 0) --FMaxTodo;
  return false;
}

void TGClass_PublicationMethodExportXML::ReportEstimate() {
  // Date-times count in days, so 86400 converts the difference to seconds. The small addend lets a
  // result such as 2.9999999, caused by floating-point error, still floor to 3.
  const auto elapsed = static_cast<std::int64_t>(std::floor((LocalNowDateTime() - FStartTime) * 86400.0 + 1e-6));
  // At most one message per elapsed second. As the mark starts at 0, nothing is shown during the
  // first second.
  if (elapsed == FElapsedMark) return;
  // nearbyint rounds halves to even in the default rounding mode.
  const auto remaining = static_cast<std::int64_t>(
      std::nearbyint(static_cast<double>(elapsed) * FMaxTodo / (FCurrentExportCount + 1))) - elapsed;
  // With 12 seconds elapsed, FMaxTodo 20 and FCurrentExportCount 5, the projected total is 12 * 20
  // / 6 = 40, which leaves 28 after subtracting the time used.
  std::string text = GetResourceText(kMsgEstimatedTimeLeft);
  if (!text.ends_with(':')) text += ':';
  if (OnProgressTextMessage) OnProgressTextMessage(2, text + " " + SecondsToDurationText(remaining));
  FElapsedMark = elapsed;
}

void TGClass_PublicationMethodExportXML::WriteDocument(TGClass_XML_Document& ADocument) {
  // Counted before the document is stored, so one that fails further down is still included.
  ++FCurrentExportCount;
  ReportEstimate();
  TVarnikStream stream;
  ADocument.SaveToXMLStream(stream);
  PostProcessXML(ADocument, stream);
  // The view points into the stream's buffer and has to be taken after PostProcessXML, which may
  // clear and refill the stream.
  const std::string_view bytes(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size()));
  TGClass_XML_ExportOptions& options = *ExportOptions();
  if (options.ExportTarget() == xmlET_ZipFile) {
    // Opened by the first document and shared by the rest of the run; Execute closes it.
    if (FArchive == nullptr) FArchive = std::make_unique<TXmlExportArchive>(TargetPath(options.ExportZipFileName()));
    // The entry carries the bare file name, so the archive has no folders inside.
    FArchive->AddEntry(ExtractFileName(ADocument.OutFileName), bytes);
  } else {
    const std::string target = TargetPath(ADocument.OutFileName);
    try {
      WriteFileAtomically(target, bytes);
    } catch (const std::system_error& error) {
      RaiseExportFileNotWritten(target, error);
    }
  }
  // Whole kilobytes, rounded down: 1500 bytes are reported as 1.
  FireSingleItemFinished(ADocument, stream.Size() / 1024);
  // Comes last so that errors added during post-processing are in the log too. A document with
  // errors has already been stored by now.
  if (options.WriteLog()) WriteDocumentLog(ADocument);
}

void TGClass_PublicationMethodExportXML::PostProcessXML(TGClass_XML_Document& ADocument, TVarnikStream& AStream) {
  std::string sheetFile;
  if (const std::string stored = ADocument.PostProcXSLT(); !stored.empty()) {
    // A sheet is a program: it runs only from inside the program-data folder.
    const std::string root = ResolveStoredPath(ProgramDataFolder());
    std::string resolved;
    if (root.empty() || !ConfinePath(root, ExpandProgramDataFolder(stored), resolved)) {
      // Failures here are recorded on the document instead of thrown. The stream keeps its
      // unprocessed XML, which WriteDocument then stores.
      ADocument.AddExportError(eet_XMLTransform, "Root", OutsideProgramData(stored).Message());
      return;
    }
    // A sheet that does not exist leaves sheetFile empty without an error; Process is still
    // called, as it also receives the byte order mark setting.
    if (FileExists(resolved)) sheetFile = resolved;
  }
  // Created at the first document and reused for the following ones until InitRuntime or
  // FreeRuntime drops it.
  if (FPostProcessor == nullptr) FPostProcessor = std::make_unique<TXmlPostProcessor>();
  const std::string_view xml(reinterpret_cast<const char*>(AStream.Data()), static_cast<std::size_t>(AStream.Size()));
  std::string result;
  std::string error;
  if (!FPostProcessor->Process(xml, sheetFile, ADocument.WriteBOM(), result, error)) {
    ADocument.AddExportError(eet_XMLTransform, "Root", error);
    return;
  }
  // Cleared only after Process has filled the separate result, because xml is a view into this
  // stream.
  AStream.Clear();
  AStream.Write(result.data(), static_cast<std::int64_t>(result.size()));
}

void TGClass_PublicationMethodExportXML::FireSingleItemFinished(TGClass_XML_Document& ADocument, std::int64_t ASizeKB) {
  // A document fires one of the two events, never both; with errors and no error handler it fires
  // none.
  if (!ADocument.HasError()) {
    if (OnSingleItemFinish) OnSingleItemFinish(ADocument.RowNumber, ASizeKB, kFinishedImageIndex);
  } else if (OnProgressEventErrorDoc) {
    OnProgressEventErrorDoc(ADocument.RowNumber, ADocument.CreateSummaryErrorReport());
  }
}

void TGClass_PublicationMethodExportXML::WriteDocumentLog(TGClass_XML_Document& ADocument) {
  if (!ADocument.HasError()) return;
  FExportErrorOccured = true;
  // A second report is built because the one given to the error event belongs to its handler.
  std::unique_ptr<TStringList> report = ADocument.CreateSummaryErrorReport();
  // The heading is the file name without its extension, so "Plan (3).xml" gives "[Plan (3)]".
  report->Insert(0, "[" + ExtractFileNameNoExt(ADocument.OutFileName) + "]");
  AppendToLog(*report, true);
}

// Mend: an object whose export failed is a document with errors too, in the same block form.
void TGClass_PublicationMethodExportXML::LogSkippedObject(const std::string& AFileName, const TStringList& AErrorLines) {
  // Set before the log test, so ExportErrorOccured reports a skipped object even when no log is
  // written.
  FExportErrorOccured = true;
  if (!ExportOptions()->WriteLog() || FLogPath.empty()) return;
  TStringList block{"[" + ExtractFileNameNoExt(AFileName) + "]"};
  block.AddStrings(AErrorLines);
  AppendToLog(block, true);
}

// The log was made empty by this run; blocks are appended as they come, so that its size, not
// the run's, bounds what is written at a time.
void TGClass_PublicationMethodExportXML::AppendToLog(const TStringList& ALines, bool AEmptyLineAfter) {
  if (FLogPath.empty()) return;
  // Opened and closed for each block, so earlier blocks are already in the file if the run stops.
  // Binary mode keeps the line ends that LogBytes made.
  std::ofstream log(FLogPath, std::ios::binary | std::ios::app);
  const std::string bytes = LogBytes(ALines, AEmptyLineAfter);
  log.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  if (!log) throw EVarnikError::CreateResFmt(kMsgFileNotCreated, EC_IOError, {FLogPath});
}

// A name below the export folder as a file-system path. Only plain names stay in the folder:
// a name or extension with a separator, a drive colon or ".." leads out and is refused (22902).
std::string TGClass_PublicationMethodExportXML::TargetPath(const std::string& AFileName) const {
  // The prefix must be the same text that ObjectFileName and TimeStampedBaseName put in front.
  // With ExportFolder "Export", the name "Export/Plan.xml" is cut to "Plan.xml" and placed below
  // FTargetFolder.
  const std::string prefix = IncludeTrailingPathDelimiter(ExportOptions()->ExportFolder());
  if (!AFileName.starts_with(prefix)) throw OutsideProgramData(AFileName);
  const std::string name = AFileName.substr(prefix.size());
  if (!IsPlainFileName(name) || name == ".") throw OutsideProgramData(AFileName);
  return IncludeTrailingPathDelimiter(FTargetFolder) + name;
}

}  // namespace varnik
