// The XML export (class ID 1248) and its options (1205, 1207-1209): the objects of a query node
// or the one object of an object node, each through a copy of a document template, written as
// files or as entries of one zip archive, with a log of the documents that had errors.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "exchange/ExchangeTypes.h"
#include "exchange/publications/PublicationMethods.h"

namespace varnik {

// Holds the settings of an XML export as a small tree of option objects and offers the method that
// carries it out. TGClass_XML_ExportOptions is the root of that tree: it names the template,
// folder and target, and answers for its child objects with defaults when they are missing.
// TGClass_PublicationMethodExportXML reads these options while it runs and reports progress
// through callbacks. InitRuntime loads the templates and must come before Execute, which prepares
// the state the single export steps share. The forward declarations keep the document, archive and
// post-processor headers out of the code that includes this one.
class TGClass_GQResultObject;
class TGClass_XML_Document;
class TGClass_XML_TemplateConfig;
class TStringList;
class TVarnikStream;
class TXmlExportArchive;
class TXmlPostProcessor;

// Stored ordinal (one byte).
enum TExportTarget : std::uint8_t { xmlET_File, xmlET_ZipFile };

// Class ID 1205.
class TGClass_XML_ExportOptionsFile : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { OverrideExistingIdent = 1 };
  void InitProperties() override;
  bool OverrideExisting() const { return GetPVBoolean(OverrideExistingIdent); }
  void SetOverrideExisting(bool value) { SetPVBoolean(OverrideExistingIdent, value); }
};

// Class ID 1207.
class TGClass_XML_ExportTargetOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { XML_ExportOptionsFileIdent = 1 };
  void InitProperties() override;
  // Can be null, which TGClass_XML_ExportOptions::OverrideExisting allows for.
  TGClass_XML_ExportOptionsFile* XML_ExportOptionsFile() const;
};

// Class ID 1208.
class TGClass_XML_ExportLogOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { WriteLogIdent = 1 };
  void InitProperties() override;
  bool WriteLog() const { return GetPVBoolean(WriteLogIdent); }
  void SetWriteLog(bool value) { SetPVBoolean(WriteLogIdent, value); }
};

// Class ID 1209.
class TGClass_XML_ExportOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // These numbers address the properties in the Get and Set calls below. All but the first follow
  // from their position, so inserting an entry would shift the ones after it.
  enum : std::int32_t {
    TemplateNameIdent = 1,
    ExportFolderIdent,
    ExportTargetIdent,
    XML_ExportTargetOptionsIdent,
    XML_ExportLogOptionsIdent
  };
  void InitProperties() override;
  void InitRuntime() override;

  std::string TemplateName() const { return GetPVString(TemplateNameIdent); }
  void SetTemplateName(std::string_view value) { SetPVString(TemplateNameIdent, value); }
  std::string ExportFolder() const { return GetPVPathString(ExportFolderIdent); }
  void SetExportFolder(std::string_view value) { SetPVPathString(ExportFolderIdent, value); }
  TExportTarget ExportTarget() const { return static_cast<TExportTarget>(GetPVByte(ExportTargetIdent)); }
  void SetExportTarget(TExportTarget value) { SetPVByte(ExportTargetIdent, value); }
  TGClass_XML_ExportTargetOptions* XML_ExportTargetOptions() const;
  TGClass_XML_ExportLogOptions* XML_ExportLogOptions() const;
  // This and WriteLog are the answers to use during a run: they go through the child objects and
  // return true where one is missing.
  bool OverrideExisting() const;
  bool WriteLog() const;

  // ExportFolder + separator + "Export" (5830) + "_dd.mm.yyyy (hh.mm.ss)" in local time, made at
  // its first use and kept until InitRuntime.
  std::string TimeStampedBaseName() const;
  std::string ExportLogFileName() const { return TimeStampedBaseName() + ".log"; }
  std::string ExportZipFileName() const { return TimeStampedBaseName() + ".zip"; }
  bool ExportFolderOK() const;
  bool CanWriteFile(std::string_view AName) const;

 private:
  // Mutable because the const TimeStampedBaseName stores its first result here.
  mutable std::string FBaseName;
};

// Class ID 1248.
class TGClass_PublicationMethodExportXML : public TGClass_PublicationMethod {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ExportOptionsIdent = 6 };

  using TFileNameEvent = std::function<void(const std::string& AFileName)>;
  using TProgressTextEvent = std::function<void(std::int32_t APanelIndex, const std::string& AText)>;
  using TItemFinishEvent = std::function<void(std::int32_t ARowNumber, std::int64_t AResultSize, std::int32_t AImageIndex)>;
  // The handler owns the report.
  using TErrorDocEvent = std::function<void(std::int32_t ARowNumber, std::unique_ptr<TStringList> AErrorData)>;

  TGClass_PublicationMethodExportXML();
  ~TGClass_PublicationMethodExportXML() override;
  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  std::string GetUserClassName() const override;  // 5703
  std::int32_t MethodVUID() const override { return 43; }
  void InitMethod() override;
  void Execute() override;
  bool GetExecuteEnabled() const override;

  TGClass_XML_ExportOptions* ExportOptions() const;
  TGClass_XML_TemplateConfig* TemplateColl() const { return FTemplateColl.get(); }
  TGClass_XML_Document* CurrentTemplate() const;
  // Written as a class stream, replacing the file in one step.
  void SaveTemplateCollection();

  // The export steps from here on are public but rely on Execute having run first: it sets
  // FTargetFolder and FLogPath and prepares the template passed in.
  void ExportQueryObjects(TGClass_XML_Document& ATemplate);
  void ExportSelectedObject(TGClass_XML_Document& ATemplate);
  void ExportSingleObject(TGClass_XML_Document& ATemplate, const std::string& AFileName,
                          TGClass_GQResultObject& AResultObject, std::int32_t ARowNumber);
  // Has a side effect: each false lowers MaxTodo by one, so it should be asked once per object.
  bool CheckCanWriteFile(const std::string& AFileName);
  void WriteDocument(TGClass_XML_Document& ADocument);
  void PostProcessXML(TGClass_XML_Document& ADocument, TVarnikStream& AStream);
  void FireSingleItemFinished(TGClass_XML_Document& ADocument, std::int64_t ASizeKB);
  void WriteDocumentLog(TGClass_XML_Document& ADocument);

  TExportMode ExportMode() const { return FExportMode; }
  std::int32_t MaxTodo() const { return FMaxTodo; }
  std::int32_t CurrentExportCount() const { return FCurrentExportCount; }
  bool ExportErrorOccured() const { return FExportErrorOccured; }

  // Blocks GetExecuteEnabled while true. Execute neither sets nor clears it; that is left to the
  // host.
  bool ExportRunning = false;
  // Receives the object's VisName, not a path, and is fired by the query loop but not for a single
  // selected object.
  TFileNameEvent OnCanNotWriteFile;
  // Also receives the VisName, after the object's data is loaded and before the transformation
  // runs.
  TFileNameEvent OnSingleItemStart;
  // Panel 1 gets the name of the single selected object, panel 2 the estimated time left.
  TProgressTextEvent OnProgressTextMessage;
  // The size is that of the post-processed XML in whole kilobytes, before any zip compression.
  TItemFinishEvent OnSingleItemFinish;
  TErrorDocEvent OnProgressEventErrorDoc;

 private:
  std::string ObjectFileName(const TGClass_XML_Document& ATemplate, std::string_view ABaseName) const;
  std::string TargetPath(const std::string& AFileName) const;
  void AppendToLog(const TStringList& ALines, bool AEmptyLineAfter);
  void LogSkippedObject(const std::string& AFileName, const TStringList& AErrorLines);
  void ReportEstimate();

  std::unique_ptr<TGClass_XML_TemplateConfig> FTemplateColl;
  // Set from the first document of a zip run until Execute closes or discards it.
  std::unique_ptr<TXmlExportArchive> FArchive;
  std::unique_ptr<TXmlPostProcessor> FPostProcessor;
  TExportMode FExportMode = em_Query;
  double FStartTime = 0;
  // The elapsed second of the last estimate shown, which keeps the same second from being reported
  // twice.
  std::int64_t FElapsedMark = 0;
  // Objects still counted as part of this run: the query's object count, or 1, less the refused
  // files.
  std::int32_t FMaxTodo = 0;
  // Documents that reached WriteDocument, including those that had errors or could not be stored.
  std::int32_t FCurrentExportCount = 0;
  bool FExportErrorOccured = false;
  // The export folder resolved and confined once per run: names below it are plain file names.
  std::string FTargetFolder;
  // Empty when no log is wanted; AppendToLog then returns without writing.
  std::string FLogPath;
};

}  // namespace varnik
