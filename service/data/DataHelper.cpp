// The data helper's producers: publication statements run with their bound values, answers
// written row by row from the cursor as dataset JSON or CSV, object metadata.
// The row writers are the hot path of "/RawData", whose answers run to millions of rows: a value
// goes into the row's text as runs of plain bytes between two escapes (JSON texts scanned 16
// bytes at a time, CSV texts by memchr for the delimiter), column names are escaped once per answer
// and one line buffer serves every row. Six columns of SQLite rows cost about 5,500 (CSV) and
// 6,600 (JSON) instructions a row (callgrind), half of them in the cursor (SQLite's step); the
// writers take 2,100 and 3,200 of them, where a character at a time took 8,700 and 23,100.
#include "service/data/DataHelper.h"

#include <Poco/Base64Encoder.h>

#include <algorithm>
#include <array>
#include <bit>
#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <sstream>
#include <stdexcept>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "core/model/Varnik.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Utf8.h"
#include "core/util/MessageIds.h"
#include "core/util/RequestCancel.h"
#include "core/util/VarnikError.h"
#include "database/model/DataSequenceBlob.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "exchange/publications/SQLPublication.h"
#include "service/data/CSVOutputSettings.h"
#include "service/data/DataPublisher.h"
#include "service/data/WebSites.h"
#include "sql/Catalogue.h"
#include "sql/DatabaseSettings.h"
#include "sql/SqlDialect.h"

namespace varnik {

namespace {

// ---- Value forms ----
// Values are appended to the caller's text; nothing of a row goes through a text of its own.

void AppendInteger(std::string& AOut, std::int64_t AValue) {
  char buffer[24];
  const auto end = std::to_chars(buffer, buffer + sizeof buffer, AValue).ptr;
  AOut.append(buffer, end);
}

void AppendPointNumber(std::string& AOut, double AValue) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, AValue);
  if (ec == std::errc{}) AOut.append(buffer, end);
}

std::string Base64(std::string_view ABytes) {
  std::ostringstream out;
  Poco::Base64Encoder encoder(out);
  encoder.rdbuf()->setLineLength(0);
  encoder.write(ABytes.data(), static_cast<std::streamsize>(ABytes.size()));
  encoder.close();
  return out.str();
}

bool IsBlob(TPhysicalDataType AType) { return AType == ftBlob || AType == ftBytes || AType == ftVarBytes; }
bool IsDateTime(TPhysicalDataType AType) {
  return AType == ftDate || AType == ftDateTime || AType == ftTimeStamp || AType == ftTime;
}

// The dotted form the cursor reads ("DD.MM.YYYY HH:NN:SS[:ZZZ]").
bool IsDotted(std::string_view AText) { return AText.size() >= 19 && AText[2] == '.' && AText[5] == '.'; }

// How a JSON text writes each byte: as it is (0), by a two-character escape (its letter), as
// "\u00XX" ('u'), or, for the bytes of a non-ASCII character, as they are once the character
// is well-formed (kNonAscii).
constexpr char kNonAscii = 1;
constexpr std::array<char, 256> kJSONEscapes = [] {
  std::array<char, 256> table{};
  for (int c = 0; c < 0x20; ++c) table[c] = 'u';
  for (int c = 0x80; c < 0x100; ++c) table[c] = kNonAscii;
  table['\b'] = 'b';
  table['\t'] = 't';
  table['\n'] = 'n';
  table['\f'] = 'f';
  table['\r'] = 'r';
  table['"'] = '"';
  table['\\'] = '\\';
  table['/'] = '/';
  return table;
}();

// One bit for each of the 16 bytes at AText that needs a look of its own: a control character,
// '"', '\\' or '/', or a byte above ASCII.
unsigned JSONAttentionMask(const char* AText) {
#if defined(__SSE2__)
  const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(AText));
  // Compared as signed bytes, those above ASCII are below 0x20 as well.
  __m128i attention = _mm_cmplt_epi8(bytes, _mm_set1_epi8(0x20));
  attention = _mm_or_si128(attention, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('"')));
  attention = _mm_or_si128(attention, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\\')));
  attention = _mm_or_si128(attention, _mm_cmpeq_epi8(bytes, _mm_set1_epi8('/')));
  return static_cast<unsigned>(_mm_movemask_epi8(attention));
#else
  unsigned mask = 0;
  for (unsigned i = 0; i < 16; ++i)
    if (kJSONEscapes[static_cast<unsigned char>(AText[i])] != 0) mask |= 1u << i;
  return mask;
#endif
}

// Appends the escaped bytes: the runs between two escapes in one piece each, found 16 bytes at a
// time (the last few through a padded copy, never read beyond the text). Checking, it stops at
// the first byte that begins no well-formed character and answers false.
bool AppendJSONEscaped(std::string& AOut, std::string_view AText, bool ACheckUtf8) {
  const char* const text = AText.data();
  const std::size_t size = AText.size();
  std::size_t run = 0;
  for (std::size_t i = 0; i < size;) {
    unsigned mask;
    if (i + 16 <= size) {
      mask = JSONAttentionMask(text + i);
    } else {
      char tail[16] = {};
      std::memcpy(tail, text + i, size - i);
      mask = JSONAttentionMask(tail) & ((1u << (size - i)) - 1);
    }
    if (mask == 0) {
      i = std::min(i + 16, size);
      continue;
    }
    i += static_cast<std::size_t>(std::countr_zero(mask));
    const char kind = kJSONEscapes[static_cast<unsigned char>(text[i])];
    if (kind == kNonAscii) {
      if (!ACheckUtf8) {
        ++i;
        continue;
      }
      const std::size_t length = ValidUtf8Length(AText, i);
      if (length == 0) return false;
      i += length;
      continue;
    }
    AOut.append(text + run, i - run);
    const char escape[] = {'\\', kind};
    AOut.append(escape, 2);
    if (kind == 'u') {
      static constexpr char kHex[] = "0123456789ABCDEF";
      const auto c = static_cast<unsigned char>(text[i]);
      const char code[] = {'0', '0', kHex[c >> 4], kHex[c & 0xF]};
      AOut.append(code, 4);
    }
    run = ++i;
  }
  AOut.append(text + run, size - run);
  return true;
}

void AppendJSONString(std::string& AOut, std::string_view AText) {
  const std::size_t start = AOut.size();
  AOut += '"';
  if (!AppendJSONEscaped(AOut, AText, true)) {
    // Broken UTF-8 (a stored text in another code page) becomes U+FFFD, as the class JSON of the
    // object-data container writes it, so an answer is always valid JSON.
    AOut.resize(start + 1);
    AppendJSONEscaped(AOut, ToStrictUtf8(CleanUtf8(AText)), false);
  }
  AOut += '"';
}

std::string JSONTypeName(TPhysicalDataType AType) {
  switch (AType) {
    case ftSmallint: return "Int16";
    case ftInteger: case ftAutoInc: return "Int32";
    case ftLargeint: return "Int64";
    case ftBoolean: return "Boolean";
    case ftFloat: case ftCurrency: case ftBCD: case ftFMTBcd: return "Double";
    case ftDate: return "Date";
    case ftTime: return "Time";
    case ftDateTime: case ftTimeStamp: return "DateTime";
    case ftBlob: case ftBytes: case ftVarBytes: return "Blob";
    case ftMemo: case ftWideMemo: case ftFmtMemo: return "WideMemo";
    case ftDataSet: return "DataSet";
    default: return "WideString";
  }
}

// Whether a column's value is written: a value at its default (NULL, NaN, an empty nested
// table) is left out.
bool HasJSONValue(const TVDOFieldDesc& AField, const TVDOValue& AValue) {
  if (std::holds_alternative<std::int64_t>(AValue)) return true;
  if (const auto* d = std::get_if<double>(&AValue)) return std::isfinite(*d);
  if (const auto* s = std::get_if<std::string>(&AValue)) return AField.DataType != ftDataSet || !s->empty();
  return false;
}

// The JSON value of a column that HasJSONValue writes.
void AppendJSONValue(std::string& AOut, const TVDOFieldDesc& AField, const TVDOValue& AValue) {
  if (const auto* i = std::get_if<std::int64_t>(&AValue)) return AppendInteger(AOut, *i);
  if (const auto* d = std::get_if<double>(&AValue)) return AppendPointNumber(AOut, *d);
  const std::string& s = std::get<std::string>(AValue);
  if (IsBlob(AField.DataType)) return AppendJSONString(AOut, Base64(s));
  if (AField.DataType == ftDataSet) {
    AOut += s;
  } else if (IsDateTime(AField.DataType) && IsDotted(s)) {
    // "YYYYMMDDTHHNNSS"
    const char stamp[] = {s[6], s[7], s[8], s[9], s[3], s[4], s[0], s[1], 'T', s[11], s[12], s[14], s[15], s[17], s[18]};
    AppendJSONString(AOut, std::string_view(stamp, sizeof stamp));
  } else {
    AppendJSONString(AOut, s);
  }
}

}  // namespace

// ---- Dataset JSON ----

namespace {

constexpr std::string_view kDatasetHead = "{\"FDBS\":{\"Version\":15,\"Manager\":{\"TableList\":[";
constexpr std::string_view kDatasetTail = "]}}}";
constexpr std::string_view kTableTail = "]}";

}  // namespace

void TDatasetJSONWriter::Fields(const std::vector<TVDOFieldDesc>& AFields) {
  FFields = AFields;
  FKeys.clear();
  for (const TVDOFieldDesc& field : FFields) {
    std::string key;
    AppendJSONString(key, field.Name);
    FKeys.push_back(key + ':');
  }
  if (FOut == nullptr) return;
  FOut->Write(kDatasetHead);
  FOut->Write(TableHead());
  FHeadWritten = true;
}

void TDatasetJSONWriter::Row(const std::vector<TVDOValue>& ARow) {
  std::string& row = FOut != nullptr ? FPiece : FRows;
  if (FOut != nullptr) row.clear();
  if (FRowCount > 0) {
    row += ",{\"class\":\"Row\",\"RowID\":";
    AppendInteger(row, FRowCount);
    row += ",\"RowState\":\"Unchanged\",\"Original\":{";
  } else {
    row += "{\"class\":\"Row\",\"RowState\":\"Unchanged\",\"Original\":{";
  }
  bool first = true;
  for (std::size_t i = 0; i < FFields.size() && i < ARow.size(); ++i) {
    if (!HasJSONValue(FFields[i], ARow[i])) continue;
    if (!first) row += ',';
    first = false;
    row += FKeys[i];
    AppendJSONValue(row, FFields[i], ARow[i]);
  }
  row += "}}";
  ++FRowCount;
  if (FOut != nullptr) FOut->Write(row);
}

std::string TDatasetJSONWriter::Finish() {
  if (FOut == nullptr) return std::string(kDatasetHead) + TableJSON() + std::string(kDatasetTail);
  // A cursor that gave no columns still answers the empty table.
  if (!FHeadWritten) Fields(FFields);
  FOut->Write(kTableTail);
  FOut->Write(kDatasetTail);
  return {};
}

std::string TDatasetJSONWriter::TableHead() const {
  std::string out = "{\"class\":\"Table\"";
  if (!FTableName.empty()) {
    out += ",\"Name\":";
    AppendJSONString(out, FTableName);
  }
  out += ",\"ColumnList\":[";
  for (std::size_t i = 0; i < FFields.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"class\":\"Column\",\"Name\":";
    out.append(FKeys[i], 0, FKeys[i].size() - 1);
    out += ",\"DataType\":";
    AppendJSONString(out, JSONTypeName(FFields[i].DataType));
    if (FFields[i].Size > 0) {
      out += ",\"Size\":";
      AppendInteger(out, FFields[i].Size);
    }
    out += '}';
  }
  return out + "],\"RowList\":[";
}

std::string TDatasetJSONWriter::TableJSON() const { return TableHead() + FRows + std::string(kTableTail); }

// ---- Data sequences ----

void TDataSequenceDatasetWriter::Fields(const std::vector<TVDOFieldDesc>& AFields) {
  for (std::size_t i = 0; i < AFields.size(); ++i) {
    if (FBlobColumn < 0 && IsBlob(AFields[i].DataType)) FBlobColumn = static_cast<std::ptrdiff_t>(i);
    if (FSNDIDColumn < 0 && SameTextAscii(AFields[i].Name, "SNDID")) FSNDIDColumn = static_cast<std::ptrdiff_t>(i);
  }
  FWriter.Fields({{"ObjectID", ftString, 16}, {"SNDID", ftInteger, 0}, {"Datasequence", ftDataSet, 0}});
}

void TDataSequenceDatasetWriter::Row(const std::vector<TVDOValue>& ARow) {
  if (FBlobColumn < 0 || ARow.empty()) return;
  TDatasetJSONWriter points{"Datasequence"};
  points.Fields({{"Depth", ftFloat, 0}, {"Value", ftFloat, 0}});
  if (const auto* blob = std::get_if<std::string>(&ARow[static_cast<std::size_t>(FBlobColumn)])) {
    for (const TDataSequencePoint& point : DataSequencePoints(DataSequenceBlobText(*blob)))
      points.Row({point.Depth, point.Value});
  }
  TVDOValue sndID;
  if (FSNDIDColumn >= 0) {
    const TVDOValue& value = ARow[static_cast<std::size_t>(FSNDIDColumn)];
    if (const auto* d = std::get_if<double>(&value)) sndID = static_cast<std::int64_t>(*d);
    else if (const auto* t = std::get_if<std::string>(&value)) sndID = static_cast<std::int64_t>(std::atoll(t->c_str()));
    else sndID = value;
  }
  FWriter.Row({ARow.back(), sndID, points.TableJSON()});
}

std::string TDataSequenceDatasetWriter::Finish() { return FBlobColumn < 0 ? std::string() : FWriter.Finish(); }

// ---- CSV ----

TDatasetCSVWriter::TDatasetCSVWriter(std::string_view ADelimiter, std::string_view ASeparator, TAnswerStream* AOut)
    : FDelimiter(ADelimiter.empty() ? '"' : ADelimiter.front()),
      FSeparator(ASeparator.empty() ? ',' : ASeparator.front()),
      FOut(AOut) {}

// The delimiter doubled inside the text: the runs between two delimiters go in one piece.
void TDatasetCSVWriter::Enclosed(std::string& ALine, std::string_view AText) const {
  ALine += FDelimiter;
  const char* run = AText.data();
  const char* const end = run + AText.size();
  while (const void* found = std::memchr(run, FDelimiter, static_cast<std::size_t>(end - run))) {
    const char* delimiter = static_cast<const char*>(found);
    ALine.append(run, static_cast<std::size_t>(delimiter + 1 - run));
    ALine += FDelimiter;
    run = delimiter + 1;
  }
  ALine.append(run, static_cast<std::size_t>(end - run));
  ALine += FDelimiter;
}

void TDatasetCSVWriter::Emit(std::string& ALine) {
  ALine += "\r\n";
  if (FOut != nullptr)
    FOut->Write(ALine);
  else
    FText += ALine;
}

void TDatasetCSVWriter::Fields(const std::vector<TVDOFieldDesc>& AFields) {
  FFields = AFields;
  FLine.clear();
  for (std::size_t i = 0; i < FFields.size(); ++i) {
    if (i > 0) FLine += FSeparator;
    Enclosed(FLine, FFields[i].Name);
  }
  Emit(FLine);
}

void TDatasetCSVWriter::Row(const std::vector<TVDOValue>& ARow) {
  std::string& line = FLine;
  line.clear();
  for (std::size_t i = 0; i < ARow.size(); ++i) {
    if (i > 0) line += FSeparator;
    const TVDOValue& value = ARow[i];
    if (const auto* n = std::get_if<std::int64_t>(&value)) {
      AppendInteger(line, *n);
    } else if (const auto* d = std::get_if<double>(&value)) {
      if (std::isfinite(*d)) AppendPointNumber(line, *d);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
      const TPhysicalDataType type = i < FFields.size() ? FFields[i].DataType : ftUnknown;
      if (IsBlob(type)) {
        line += Base64(*s);
      } else if (IsDateTime(type) && IsDotted(*s)) {
        // "YYYY-MM-DD", with " HH:NN:SS" but for a date
        const char day[] = {(*s)[6], (*s)[7], (*s)[8], (*s)[9], '-', (*s)[3], (*s)[4], '-', (*s)[0], (*s)[1]};
        line.append(day, sizeof day);
        if (type != ftDate) {
          line += ' ';
          line.append(*s, 11, 8);
        }
      } else {
        Enclosed(line, *s);
      }
    }
  }
  Emit(line);
}

void RespellFields(std::vector<TVDOFieldDesc>& AFields, const std::vector<std::string>& ASpelling) {
  for (TVDOFieldDesc& field : AFields)
    for (const std::string& name : ASpelling)
      if (SameTextAscii(field.Name, name)) {
        field.Name = name;
        break;
      }
}

void WriteDataSetJSON(TAnswerStream& AOut, TVDODatabase& ADatabase, std::string_view ASQL, const TVDOParams& AParams,
                      std::string_view ATableName, const std::vector<std::string>& ASpelling,
                      const std::function<void()>& ABeforeRow) {
  TDatasetJSONWriter writer{std::string(ATableName), &AOut};
  ADatabase.VDO_ForEachRow(
      ASQL, AParams,
      [&](const std::vector<TVDOFieldDesc>& f) {
        std::vector<TVDOFieldDesc> fields = f;
        RespellFields(fields, ASpelling);
        writer.Fields(fields);
      },
      [&](const std::vector<TVDOValue>& r) {
        if (ABeforeRow) ABeforeRow();
        writer.Row(r);
      });
  writer.Finish();
}

void WriteDataSetCSV(TAnswerStream& AOut, TVDODatabase& ADatabase, std::string_view ASQL, const TVDOParams& AParams,
                     std::string_view ADelimiter, std::string_view ASeparator,
                     const std::function<void()>& ABeforeRow) {
  TDatasetCSVWriter writer(ADelimiter, ASeparator, &AOut);
  ADatabase.VDO_ForEachRow(
      ASQL, AParams, [&](const std::vector<TVDOFieldDesc>& f) { writer.Fields(f); },
      [&](const std::vector<TVDOValue>& r) {
        if (ABeforeRow) ABeforeRow();
        writer.Row(r);
      });
}

std::string DataSetToJSON(TVDODatabase& ADatabase, std::string_view ASQL, const TVDOParams& AParams,
                          std::string_view ATableName, const std::vector<std::string>& ASpelling) {
  TAnswerStream collected;
  WriteDataSetJSON(collected, ADatabase, ASQL, AParams, ATableName, ASpelling);
  return collected.TakeBuffered();
}

std::string DataSetToCSV(TVDODatabase& ADatabase, std::string_view ASQL, const TVDOParams& AParams,
                         std::string_view ADelimiter, std::string_view ASeparator) {
  TAnswerStream collected;
  WriteDataSetCSV(collected, ADatabase, ASQL, AParams, ADelimiter, ASeparator);
  return collected.TakeBuffered();
}

// Bounds and cancel are checked before each row: a row past the bound is never written.
void WriteRawData(TRawDataRun& ARun, TAnswerStream& AOut) {
  if (!ARun.Connection) throw EVarnikError::CreateResFmt(2465, EC_WebService_Config_Error, {ARun.Publication});
  if (ARun.KeptConnections)
    ARun.Connection = ARun.KeptConnections->Alive(ARun.ConnectionKey, std::move(ARun.Connection));
  ARun.Connection->VDO_OpenConfigDataBase(true);
  const auto started = std::chrono::steady_clock::now();
  std::int64_t rows = 0;
  const auto beforeRow = [&] {
    if (AOut.Cancelled() || RequestCancelled()) throw EAnswerAborted("The client closed the connection.");
    if (ARun.MaxRows > 0 && rows >= ARun.MaxRows)
      throw EVarnikError::CreateResFmt(kMsgRawDataMaxRows, EC_WebDataPublisher, {std::to_string(ARun.MaxRows)});
    if (ARun.MaxSeconds > 0 && std::chrono::steady_clock::now() - started >= std::chrono::seconds(ARun.MaxSeconds))
      throw EVarnikError::CreateResFmt(kMsgRawDataMaxSeconds, EC_WebDataPublisher,
                                       {std::to_string(ARun.MaxSeconds)});
    ++rows;
  };
  const TBoundRawStatement& statement = ARun.Statement;
  try {
    if (ARun.CSV)
      WriteDataSetCSV(AOut, *ARun.Connection, statement.SQL, statement.Params, ARun.Delimiter, ARun.Separator,
                      beforeRow);
    else
      WriteDataSetJSON(AOut, *ARun.Connection, statement.SQL, statement.Params, ARun.Publication, {}, beforeRow);
  } catch (const EAnswerAborted&) {
    throw;
  } catch (const std::exception& e) {
    // The cursor hands an error of the row callback on as its own: a hang-up stays one.
    if (AOut.Cancelled() || AOut.Aborted() || RequestCancelled()) throw EAnswerAborted("The client closed the connection.");
    const auto* error = dynamic_cast<const EVarnikError*>(&e);
    if (error == nullptr || error->ErrorCategorie() != EC_VDO_Error) throw;
    // The engine's text may quote the statement: it stays in the lines, for the log only.
    EVarnikError failed = EVarnikError::CreateResFmt(kMsgRawDataStatementFailed, EC_VDO_Error, {ARun.Publication});
    failed.SetErrors(error->Errors());
    throw failed;
  }
  if (ARun.KeptConnections) ARun.KeptConnections->Give(ARun.ConnectionKey, std::move(ARun.Connection), statement.SQL);
  ARun.Connection.reset();
}

// ---- The producers ----

TGClass_Database& WebServiceDatabase(const std::string& AName, const std::string& AUser,
                                     const std::string& APassword) {
  TGClass_Database* database = nullptr;
  if (TGClass_Databases* databases = ConfiguredDatabases(); databases != nullptr) {
    try {
      database = databases->WebServiceDataBaseNeeded(AName, AUser, APassword, false);
    } catch (const EVarnikError&) {
      throw;
    } catch (const std::runtime_error&) {  // the list's unknown name: answered as 2465 below
    }
  }
  if (database == nullptr || !database->VDODatabase)
    throw EVarnikError::CreateResFmt(2465, EC_WebService_Config_Error, {AName});
  return *database;
}

TGClass_Database& THTTP_DataHelper::DatabaseForRequest(const TDataRequest& ARequest) {
  const TGClass_VarnikConfigWebSite* site = ARequest.Site;
  if (site == nullptr) throw EVarnikError::CreateResFmt(2465, EC_WebService_Config_Error, {std::string()});
  return WebServiceDatabase(site->DBAlias(), site->DBUser(), site->DBPassWD());
}

std::unique_ptr<TRawDataRun> THTTP_DataHelper::PrepareRawData(const TDataRequest& ARequest, std::string& AText) {
  AText.clear();
  const std::string& requestData = ARequest.RequestData;
  if (requestData.empty()) return nullptr;
  const auto* publisher = dynamic_cast<TGClass_HTTP_DataPublisher*>(FPublisher ? FPublisher() : nullptr);
  TGClass_HTTP_DataPublications* publications = publisher != nullptr ? publisher->GetHTTP_DataPublications() : nullptr;
  TGClass_PublicationElementSQLExecute* publication =
      publications != nullptr ? publications->FindPublication(requestData) : nullptr;
  // A publication the user may not run answers as an unknown one: its name tells nothing.
  if (publication == nullptr || !publication->WebUserAllowed(ARequest.UserName))
    throw EVarnikError::CreateResFmt(10334, EC_WebService_Config_Error, {requestData});
  if (!ARequest.Value("Style").empty()) {
    AText = publication->StyleDescription();
    return nullptr;
  }

  TGClass_Database& database = DatabaseForRequest(ARequest);
  auto run = std::make_unique<TRawDataRun>();
  run->Publication = requestData;
  run->Statement =
      BoundWebStatement(*publication, database, [&ARequest](std::string_view AName) { return ARequest.Value(AName); });
  run->CSV = SameTextAscii(ARequest.DataFormat, "CSV");
  if (run->CSV) {
    const TGClass_CSV_OutputSettings* csv = ARequest.Site != nullptr ? ARequest.Site->GetCSV_OutputSettings() : nullptr;
    run->Delimiter = csv != nullptr ? csv->Delimiter() : std::string();
    run->Separator = csv != nullptr ? csv->Separator() : std::string();
  }
  run->KeptConnections = FKeptConnections;
  run->Connection = FKeptConnections->TakeOrNew(*database.VDODatabase, run->ConnectionKey);
  return run;
}

std::string THTTP_DataHelper::ProduceRawDataResult(const TDataRequest& ARequest) {
  std::string text;
  std::unique_ptr<TRawDataRun> run = PrepareRawData(ARequest, text);
  if (!run) return text;
  TAnswerStream collected;
  WriteRawData(*run, collected);
  return collected.TakeBuffered();
}

std::vector<TVDOFieldDesc> TableColumns(TVDODatabase& ADatabase, std::string_view ATableName) {
  if (ADatabase.ProviderType() != ProviderType_MSAccess) return sql::CatalogueColumns(ADatabase, ATableName);
  const std::string table = VDO_GetSchemaTabName(ADatabase.DatabaseSettings().Schema(), ATableName);
  return ADatabase.VDO_ReadSQL("SELECT * FROM " + table + " WHERE 1=2", {}, 0).Fields;
}

namespace {

bool TableHasColumn(TVDODatabase& ADatabase, std::string_view ATableName, std::string_view AColumn) {
  for (const TVDOFieldDesc& field : TableColumns(ADatabase, ATableName))
    if (SameTextAscii(field.Name, AColumn)) return true;
  return false;
}

}  // namespace

void THTTP_DataHelper::WriteObjectMeta(TGClass_Database& ADatabase, TAnswerStream& AOut) {
  TVDODatabase& connection = *ADatabase.VDODatabase;
  const std::string registry = ADatabase.SQL_GetTableName("LOC_LOCREG");
  std::string sql = "Select R.INVID As OBJECTID, R.SHORTNAME, R.LONGNAME, R.LOCTYPE as OBJECTTYPE, ";
  // The object registry of this system keeps no ProjectGUID column: the project's GUID comes
  // from the project list where it has one, else the column stays empty.
  const bool registryHasGUID = TableHasColumn(connection, VDO_GetPrefixTabName("LOC_LOCREG"), "ProjectGUID");
  const std::string projects = registryHasGUID ? std::string() : ADatabase.PRJMAN_GetProjectTableName();
  if (registryHasGUID) {
    sql += "R.ProjectGUID from " + registry + " R";
  } else if (!projects.empty() && TableHasColumn(connection, projects, "VARNIKGUID")) {
    sql += "P.VARNIKGUID As ProjectGUID from " + registry + " R LEFT JOIN " + projects + " P ON P.PRJ_ID = R.PRJ_ID";
  } else {
    sql += "NULL As ProjectGUID from " + registry + " R";
  }
  WriteDataSetJSON(AOut, connection, sql, {}, "LOC_LOCREG",
                   {"OBJECTID", "SHORTNAME", "LONGNAME", "OBJECTTYPE", "ProjectGUID"});
}

void THTTP_DataHelper::WriteGetDataResult(const TDataRequest& ARequest, TAnswerStream& AOut) {
  const std::string& requestData = ARequest.RequestData;
  if (requestData.empty()) return;
  TGClass_Database& database = DatabaseForRequest(ARequest);
  if (SameTextAscii(requestData, "ObjectMeta")) {
    WriteObjectMeta(database, AOut);
  } else if (SameTextAscii(requestData, "ObjectData")) {
    if (ARequest.ObjectIDs.empty()) throw EVarnikError::CreateResFmt(kMsgExpectedRequestCodeMissing, EC_WebRequestError, {"ObjectID"});
    AOut.Write(ProduceObjectData(database, ARequest));
  }
}

std::string THTTP_DataHelper::ProduceGetDataResult(const TDataRequest& ARequest) {
  TAnswerStream collected;
  WriteGetDataResult(ARequest, collected);
  return collected.TakeBuffered();
}

}  // namespace varnik
