// The HTTP server's error stack: the error records of request processing, their log file
// "VarnikService.log" (one line per error, appended once) and the read-back of its newest lines.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/VarnikError.h"
#include "core/model/Varnik.h"

namespace varnik {

// Class ID 1223. Items: 1 TimeStamp (date-time, the moment of creation), 2 ErrorType (byte,
// TVarnikErrorCategorie), 3 EMessage, 4 ESource.
class TGClass_HTTPServerError : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TimeStampIdent = 1, ErrorTypeIdent = 2, EMessageIdent = 3, ESourceIdent = 4 };

  void InitProperties() override;

  double TimeStamp() const { return GetPVTDateTime(TimeStampIdent); }
  void SetTimeStamp(double value) { SetPVTDateTime(TimeStampIdent, value); }
  TVarnikErrorCategorie ErrorType() const;
  void SetErrorType(TVarnikErrorCategorie value);
  std::string EMessage() const { return GetPVString(EMessageIdent); }
  void SetEMessage(std::string_view value) { SetPVString(EMessageIdent, value); }
  std::string ESource() const { return GetPVString(ESourceIdent); }
  void SetESource(std::string_view value) { SetPVString(ESourceIdent, value); }

  // Written to the log file already (run-time only).
  bool WasSaved() const { return FWasSaved; }
  void SetWasSaved(bool value) { FWasSaved = value; }

  // The record's line of the log file, without its line end.
  std::string LogLine() const;
  // {"timeStamp": ISO 8601 UTC text, "errorType": category name, "eMessage", "eSource"}.
  std::string JSON_HTTPServerError() const;

 private:
  bool FWasSaved = false;
};

// Class ID 1224: the ordered collection of the records.
class TGClass_HTTPServerErrors : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(class TCollectionOptions& options) const override;

  TGClass_HTTPServerError* Error(std::int32_t index) const;
  // A JSON array of the records' JSON objects, in collection order.
  std::string JSON_HTTPServerErrors() const;
};

// The records kept in memory are bounded: beyond this count the oldest are freed.
inline constexpr std::int32_t kMaxHTTPServerErrorsInMemory = 1000;
// LoadFromLog takes at most this many of the newest lines.
inline constexpr std::int32_t kMaxLogLinesRead = 500;
inline constexpr std::string_view kHTTPServerLogFileName = "VarnikService.log";

// The log folder used for an empty LogFileFolder: "Log" in the configuration's program-data
// folder (with delimiter; SaveToLogFile creates it); empty when no program-data folder is
// known. Never the file-system root.
std::string DefaultHTTPLogFolder();
// AFolder itself, or DefaultHTTPLogFolder() for an empty one.
std::string EffectiveHTTPLogFolder(std::string_view AFolder);

// Class ID 1225, item 2 of the HTTP server object. Stream identifier
// "Varnik-HTTP_ServerErrorStack" 1/1/0/0. Items: 1 LastChange (date-time), 2 HTTPServerErrors.
// Not guarded itself: the HTTP server object's HTTPServerLock guards it.
class TGClass_HTTP_ServerErrorStack : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { LastChangeIdent = 1, HTTPServerErrorsIdent = 2 };

  void InitProperties() override;

  double LastChange() const { return GetPVTDateTime(LastChangeIdent); }
  TGClass_HTTPServerErrors* HTTPServerErrors() const;

  // Appends a record stamped now; frees the oldest beyond kMaxHTTPServerErrorsInMemory.
  TGClass_HTTPServerError* AddError(TVarnikErrorCategorie AErrorCategorie, std::string_view AMessage,
                                    std::string_view ASource);
  // Appends every record not written yet to AFolder's log file (an empty AFolder: the default
  // log folder). A missing folder or an unwritable file raises EVarnikError (EC_IOError); the
  // records not written stay for the next call. Without any known log folder nothing is written.
  void SaveToLogFile(std::string_view AFolder);
  // Adds the newest 500 lines of AFolder's log file as records; a missing file changes
  // nothing. The result is always false.
  bool LoadFromLog(std::string_view AFolder);
  // LoadFromLog of the configured log folder (that of the HTTP server object this stack
  // belongs to; the default folder without one), then the JSON array of all records. Takes
  // the server's HTTPServerLock when the stack belongs to a server.
  std::string ToJSON();
  std::string ToJSON(std::string_view AFolder);

 private:
  void TrimToLimit();
};

}  // namespace varnik
