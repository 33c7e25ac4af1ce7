// The HTTP server's error records, their log file and its read-back.
#include "service/ErrorStack.h"

#include <time.h>

#include <cmath>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <system_error>
#include <vector>

#include "core/app/VarnikConfig.h"
#include "core/model/ClassSearch.h"
#include "core/text/StringSearch.h"
#include "core/util/ClassStream.h"
#include "core/model/CollectionOptions.h"
#include "core/util/StreamIdentifiers.h"
#include "core/text/DateText.h"
#include "core/text/Utf8.h"
#include "sql/CommandLog.h"
#include "core/util/FileFunctions.h"
#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"
#include "service/HttpServerObject.h"

namespace varnik {

namespace {

// Keeps server errors as records in a bounded in-memory collection, appends them as bar-separated
// lines to a log file, reads that file back and renders the records as JSON. AddError creates a
// record and trims the collection, SaveToLogFile writes those whose saved flag is still clear, and
// LoadFromLog turns log lines into records that already carry the flag. The writer in LogLine and
// the reader in LoadFromLog share one field order (time, category number, message, source), so a
// change to one needs the same change in the other. ToJSON without a folder takes the owning
// server's lock before it reads the configuration and the log.
constexpr std::string_view kErrorStackStreamID = "Varnik-HTTP_ServerErrorStack";

// The stored category is a plain byte cast to the enum, so a value without an enumerator can
// arrive here; it leaves the switch and is named as unknown.
std::string_view CategoryName(TVarnikErrorCategorie category) {
  switch (category) {
    case EC_Unknown: return "EC_Unknown";
    case EC_WebService_URL_Error: return "EC_WebService_URL_Error";
    case EC_WebService_Config_Error: return "EC_WebService_Config_Error";
    case EC_WebService_System_Error: return "EC_WebService_System_Error";
    case EC_LayoutEngine_Error: return "EC_LayoutEngine_Error";
    case EC_AccessViolation: return "EC_AccessViolation";
    case EC_VDO_Error: return "EC_VDO_Error";
    case EC_DBObjectTypeVersion: return "EC_DBObjectTypeVersion";
    case EC_WebDataPublisher: return "EC_WebDataPublisher";
    case EC_IOError: return "EC_IOError";
    case EC_DataStructureError: return "EC_DataStructureError";
    case EC_WebRequestError: return "EC_WebRequestError";
  }
  return "EC_Unknown";
}

// Covers the range below the blank, DEL and 0x80 to 0x9F. The highest match is 0x9F, which is why
// two hex digits are enough in CleanLogField.
bool IsControlChar(char32_t ch) { return ch < 0x20 || (ch >= 0x7F && ch <= 0x9F); }

// A log field stays on one line of UTF-8 text, whatever a request sent: line feeds vanish,
// carriage returns become blanks, other control characters are written as \xNN, and each byte
// that is no UTF-8 (those of a lone surrogate included) becomes U+FFFD.
std::string CleanLogField(std::string_view text) {
  static constexpr char kHexDigits[] = "0123456789ABCDEF";
  std::string result;
  result.reserve(text.size());
  for (const char32_t ch : Utf8ToU32(text)) {
    if (ch == U'\n') continue;
    // CR and LF are handled before the control-character test, which would otherwise write them as
    // \x0D and \x0A. A CR LF pair therefore ends up as one blank.
    if (ch == U'\r') {
      result += ' ';
    } else if (IsControlChar(ch)) {
      result += "\\x";
      // High digit first: for 0x1B the shift gives 1 and the mask gives 11, so the text is \x1B.
      result += kHexDigits[(ch >> 4) & 0xF];
      result += kHexDigits[ch & 0xF];
    } else {
      AppendUtf8(result, ch);
    }
  }
  return result;
}

// Pads on the left and never cuts: 7 at width 3 becomes 007, while 2024 at width 2 stays 2024.
std::string ZeroPadded(int value, std::size_t width) {
  std::string text = std::to_string(value);
  if (text.size() < width) text.insert(0, width - text.size(), '0');
  return text;
}

// The local date-time as ISO 8601 UTC text with milliseconds; null for 0 or a bad value.
nlohmann::json TimeStampJSON(double dateTime) {
  TDateTimeParts parts;
  if (dateTime == 0.0 || !TryDecodeDateTime(dateTime, parts)) return nullptr;
  const time_t seconds = InstantOfLocalTime(parts);
  struct tm utc {};
  // The value -1 is taken as a failed conversion, and the null this returns appears as a JSON null
  // instead of a made-up time.
  if (seconds == static_cast<time_t>(-1) || ::gmtime_r(&seconds, &utc) == nullptr) return nullptr;
  // struct tm counts years from 1900 and months from 0, hence the two additions. time_t holds
  // whole seconds, so the milliseconds come from the decoded local parts: 14:07:09.042 local time
  // in a zone one hour ahead of UTC gives T13:07:09.042Z.
  std::string text = ZeroPadded(utc.tm_year + 1900, 4) + '-' + ZeroPadded(utc.tm_mon + 1, 2) + '-' +
                     ZeroPadded(utc.tm_mday, 2) + 'T' + ZeroPadded(utc.tm_hour, 2) + ':' +
                     ZeroPadded(utc.tm_min, 2) + ':' + ZeroPadded(utc.tm_sec, 2) + '.' +
                     ZeroPadded(parts.Millisecond, 3) + 'Z';
  return text;
}

// The number at 1-based characters first..first+count-1; an empty or unreadable part is 0.
int FixedPart(std::string_view text, std::size_t first, std::size_t count) {
  // substr throws when its start lies beyond the end, so a text that is too short is answered
  // here. A part that is merely cut off by the end is shortened by substr and still parsed.
  if (first > text.size()) return 0;
  std::string_view part = text.substr(first - 1, count);
  while (!part.empty() && part.front() == ' ') part.remove_prefix(1);
  while (!part.empty() && part.back() == ' ') part.remove_suffix(1);
  std::int32_t value = 0;
  return TryParseInt32(part, value) ? value : 0;
}

// DD.MM.YYYY HH:NN:SS:ZZZ at fixed positions; the zero date-time for an empty or impossible text.
double ParseLogTimeStamp(std::string_view text) {
  if (text.empty()) return 0.0;
  TDateTimeParts parts;
  parts.Day = FixedPart(text, 1, 2);
  parts.Month = FixedPart(text, 4, 2);
  parts.Year = FixedPart(text, 7, 4);
  if (text.size() >= 11) {
    parts.Hour = FixedPart(text, 12, 2);
    parts.Minute = FixedPart(text, 15, 2);
    parts.Second = FixedPart(text, 18, 2);
    parts.Millisecond = FixedPart(text, 21, 3);
  }
  double value = 0.0;
  return TryEncodeDateTime(parts, value) ? value : 0.0;
}

// Only the first four categories are read back; the log's other numbers count as unknown.
TVarnikErrorCategorie ParseLogCategory(std::string_view text) {
  // The length test comes first because LogLine can write numbers of two digits: 10 must not be
  // read as category 1.
  if (text.size() == 1 && text[0] >= '0' && text[0] <= '3')
    return static_cast<TVarnikErrorCategorie>(text[0] - '0');
  return EC_Unknown;
}

// Lines end at CR LF, LF or CR; a final line break opens no further line.
std::vector<std::string_view> SplitLines(std::string_view text) {
  std::vector<std::string_view> lines;
  std::size_t start = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    if (text[i] != '\r' && text[i] != '\n') continue;
    lines.push_back(text.substr(start, i - start));
    // Steps over the LF of a CR LF pair so that it does not open an empty line. For a CR LF b LF,
    // the CR at index 1 moves i to 2 and start to 3, the LF at index 4 closes b, and start then
    // equals the size, so nothing is added after the loop.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    start = i + 1;
  }
  if (start < text.size()) lines.push_back(text.substr(start));
  return lines;
}

std::string LogFileName(std::string_view folder) {
  return IncludeTrailingPathDelimiter(folder) + std::string(kHTTPServerLogFileName);
}

}  // namespace

// ---- TGClass_HTTPServerError ----

VARNIK_CLASS_DEFINE(TGClass_HTTPServerError, TG_Varnik, "TGClass_HTTPServerError")

void TGClass_HTTPServerError::InitProperties() {
  // The current time is set only when InitProperty reports true. AddError relies on this for its
  // time stamp, while LoadFromLog overwrites it with the time from the log line.
  if (InitProperty(TPropertyKind::DateTime, TimeStampIdent)) SetTimeStamp(LocalNowDateTime());
  InitProperty(TPropertyKind::Byte, ErrorTypeIdent);
  InitProperty(TPropertyKind::String, EMessageIdent);
  InitProperty(TPropertyKind::String, ESourceIdent);
}

TVarnikErrorCategorie TGClass_HTTPServerError::ErrorType() const {
  return static_cast<TVarnikErrorCategorie>(GetPVByte(ErrorTypeIdent));
}

void TGClass_HTTPServerError::SetErrorType(TVarnikErrorCategorie value) {
  SetPVByte(ErrorTypeIdent, static_cast<std::uint8_t>(value));
}

// The category is written as its number and both texts go through CleanLogField, because a line
// break inside a field would split the record in two when the log is read back.
std::string TGClass_HTTPServerError::LogLine() const {
  std::string line = DateTimeToDottedTextMs(TimeStamp());
  line += '|';
  line += std::to_string(static_cast<int>(ErrorType()));
  line += '|';
  line += CleanLogField(EMessage());
  line += '|';
  line += CleanLogField(ESource());
  return line;
}

std::string TGClass_HTTPServerError::JSON_HTTPServerError() const {
  nlohmann::ordered_json object;
  object["timeStamp"] = TimeStampJSON(TimeStamp());
  object["errorType"] = std::string(CategoryName(ErrorType()));
  object["eMessage"] = EMessage();
  object["eSource"] = ESource();
  // With the replace handler, invalid UTF-8 in a message becomes U+FFFD; the default handler would
  // throw while an error is being reported. The texts are not passed through CleanLogField, as
  // JSON escapes line breaks itself.
  return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// ---- TGClass_HTTPServerErrors ----

VARNIK_CLASS_DEFINE(TGClass_HTTPServerErrors, TG_Varnik, "TGClass_HTTPServerErrors")

void TGClass_HTTPServerErrors::InitProperties() {
  LoadClassCollection(TGClass_HTTPServerError::StaticVarnikClass());
}

void TGClass_HTTPServerErrors::GetCollectionClassInfo(TCollectionOptions& options) const {
  TG_Varnik::GetCollectionClassInfo(options);
  options.CollectionClass = &TGClass_HTTPServerError::StaticVarnikClass();
}

// Gives null for a missing item or one of another class, so callers have to test each result.
TGClass_HTTPServerError* TGClass_HTTPServerErrors::Error(std::int32_t index) const {
  TG_Object* item = At(index);
  return item != nullptr ? dynamic_cast<TGClass_HTTPServerError*>(item->AsVarnik()) : nullptr;
}

std::string TGClass_HTTPServerErrors::JSON_HTTPServerErrors() const {
  nlohmann::ordered_json list = nlohmann::ordered_json::array();
  for (std::int32_t i = 0; i < Count(); ++i) {
    // Each record is rendered by its own method and parsed again, which keeps the field names and
    // the time format in one place. The ordered JSON type preserves the key order through the
    // parse.
    if (const TGClass_HTTPServerError* error = Error(i))
      list.push_back(nlohmann::ordered_json::parse(error->JSON_HTTPServerError()));
  }
  return list.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

// ---- Log folder ----

std::string DefaultHTTPLogFolder() {
  const TGClass_VarnikConfig* config = VarnikConfig();
  const std::string programData = config != nullptr ? config->ProgramDataFolder() : ProgramDataFolder();
  // An empty result means that no folder is known; SaveToLogFile and LoadFromLog then leave the
  // disk alone.
  if (programData.empty()) return {};
  const std::string base = IncludeTrailingPathDelimiter(programData);
  return base + "Log" + PathDelimiterOf(base);
}

std::string EffectiveHTTPLogFolder(std::string_view AFolder) {
  return AFolder.empty() ? DefaultHTTPLogFolder() : std::string(AFolder);
}

// ---- TGClass_HTTP_ServerErrorStack ----

VARNIK_CLASS_DEFINE_STREAM(TGClass_HTTP_ServerErrorStack, TG_Varnik, "TGClass_HTTP_ServerErrorStack",
                           TVarnikStreamMetadata{.StreamIdentifier = *FindStreamIdentifier(kErrorStackStreamID)})

void TGClass_HTTP_ServerErrorStack::InitProperties() {
  InitProperty(TPropertyKind::DateTime, LastChangeIdent);
  InitVarnikClass<TGClass_HTTPServerErrors>(HTTPServerErrorsIdent);
}

TGClass_HTTPServerErrors* TGClass_HTTP_ServerErrorStack::HTTPServerErrors() const {
  TG_Object* item = GetObject(HTTPServerErrorsIdent);
  return item != nullptr ? dynamic_cast<TGClass_HTTPServerErrors*>(item->AsVarnik()) : nullptr;
}

// The result belongs to the collection and is null when there is none. The pointer stays usable
// until a later trim drops the record, so it should not be kept across further calls.
TGClass_HTTPServerError* TGClass_HTTP_ServerErrorStack::AddError(TVarnikErrorCategorie AErrorCategorie,
                                                                 std::string_view AMessage,
                                                                 std::string_view ASource) {
  TGClass_HTTPServerErrors* errors = HTTPServerErrors();
  if (errors == nullptr) return nullptr;
  auto* error = static_cast<TGClass_HTTPServerError*>(
      errors->AddClassToCollection(TGClass_HTTPServerError::StaticVarnikClass()));
  error->SetEMessage(AMessage);
  error->SetErrorType(AErrorCategorie);
  error->SetESource(ASource);
  // Trimming drops from the front and the new record is the last one, so it is still there to be
  // returned.
  TrimToLimit();
  return error;
}

void TGClass_HTTP_ServerErrorStack::TrimToLimit() {
  TGClass_HTTPServerErrors* errors = HTTPServerErrors();
  if (errors == nullptr || errors->Count() <= kMaxHTTPServerErrorsInMemory) return;
  // Taken out and the newest put back: freeing from the front one by one is quadratic.
  std::vector<std::unique_ptr<TG_Object>> items = errors->DeleteAll();
  // The early return guarantees more items than the limit, so the subtraction cannot wrap. With
  // three items too many the loop starts at index 3, and the first three are freed together with
  // the vector.
  for (std::size_t i = items.size() - kMaxHTTPServerErrorsInMemory; i < items.size(); ++i)
    errors->Insert(std::move(items[i]));
}

void TGClass_HTTP_ServerErrorStack::SaveToLogFile(std::string_view AFolder) {
  TGClass_HTTPServerErrors* errors = HTTPServerErrors();
  if (errors == nullptr) return;
  const std::string folder = EffectiveHTTPLogFolder(AFolder);
  if (folder.empty()) return;
  const std::string fileName = LogFileName(folder);
  // The default folder is the server's own and made when missing; a configured one is not.
  if (AFolder.empty()) ForceFileFolder(fileName);
  for (std::int32_t i = 0; i < errors->Count(); ++i) {
    TGClass_HTTPServerError* error = errors->Error(i);
    if (error == nullptr || error->WasSaved()) continue;
    // The flag is set only after a successful append. When one fails, the exception leaves this
    // record and those after it unsaved, so the next call takes them up again without repeating
    // the lines already written.
    if (!AppendLineToFile(fileName, error->LogLine()))
      throw EVarnikError::CreateResFmt(1709, EC_IOError, {fileName});
    error->SetWasSaved(true);
  }
}

bool TGClass_HTTP_ServerErrorStack::LoadFromLog(std::string_view AFolder) {
  const std::string folder = EffectiveHTTPLogFolder(AFolder);
  if (folder.empty()) return false;
  const std::string fileName = LogFileName(folder);
  if (!FileExists(fileName)) return false;
  SetPVTDateTime(LastChangeIdent, GetFileDateTime(fileName));
  std::string text;
  try {
    text = ReadWholeFile(ResolveStoredPath(fileName));
  } catch (const std::system_error&) {
    return false;
  }
  const std::vector<std::string_view> lines = SplitLines(text);
  // Keeps the newest lines, which stand at the end of the file: with five lines more than the
  // limit, reading starts at index 5. Comparing before subtracting keeps a short log from wrapping
  // the unsigned value.
  const std::size_t first = lines.size() > static_cast<std::size_t>(kMaxLogLinesRead)
                                ? lines.size() - static_cast<std::size_t>(kMaxLogLinesRead)
                                : 0;
  TGClass_HTTPServerErrors* errors = HTTPServerErrors();
  if (errors == nullptr) return false;
  for (std::size_t i = first; i < lines.size(); ++i) {
    std::string_view rest = lines[i];
    // Cuts the text up to the next bar off the front of rest. Without a bar it takes all that
    // remains and leaves rest empty, so a short line yields empty later fields instead of an
    // error.
    const auto takeField = [&rest]() {
      const std::size_t bar = rest.find('|');
      std::string_view field = rest.substr(0, bar);
      rest = bar == std::string_view::npos ? std::string_view() : rest.substr(bar + 1);
      return field;
    };
    auto* error = static_cast<TGClass_HTTPServerError*>(
        errors->AddClassToCollection(TGClass_HTTPServerError::StaticVarnikClass()));
    // The calls must follow the order of LogLine, since each one consumes its field. A time that
    // cannot be read becomes 0, which the JSON shows as null.
    error->SetTimeStamp(ParseLogTimeStamp(takeField()));
    error->SetErrorType(ParseLogCategory(takeField()));
    error->SetEMessage(takeField());
    // The source takes everything after the third bar, so bars inside it survive: a line ending in
    // |2|Timeout|a|b gives category 2, message Timeout and source a|b.
    error->SetESource(rest);
    // The line is in the file already: written again it would double the log at every read.
    error->SetWasSaved(true);
  }
  TrimToLimit();
  return false;
}

// The log is read into the collection before it is listed, so this call changes the stack and the
// result is bound by the same limit as TrimToLimit.
std::string TGClass_HTTP_ServerErrorStack::ToJSON(std::string_view AFolder) {
  LoadFromLog(AFolder);
  const TGClass_HTTPServerErrors* errors = HTTPServerErrors();
  return errors != nullptr ? errors->JSON_HTTPServerErrors() : std::string("[]");
}

std::string TGClass_HTTP_ServerErrorStack::ToJSON() {
  auto* server = GetParentClass<TGClass_HTTP_Server>();
  // A stack without a server has neither lock nor configuration, and the empty folder selects the
  // default one.
  if (server == nullptr) return ToJSON(std::string_view());
  // Held until the JSON text is complete, so the configuration lookup, the file read and the
  // listing happen under one lock.
  const std::lock_guard lock(server->HTTPServerLock());
  const TGClass_HTTP_ServerConfig* config = server->ServerConfig();
  return ToJSON(config != nullptr ? config->LogFileFolder() : std::string());
}

}  // namespace varnik
