// The data helper's producers: publication statements run with their bound values, answers
// written row by row from the cursor as dataset JSON or CSV, object metadata.
#include "service/data/DataHelper.h"

#include <Poco/Base64Encoder.h>

#include <charconv>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>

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

std::string PointNumber(double AValue) {
  char buffer[64];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, AValue);
  return ec == std::errc{} ? std::string(buffer, end) : std::string();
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

// The dotted form the cursor reads ("DD.MM.YYYY HH:NN:SS[:ZZZ]") in its parts; false for another.
bool DottedParts(const std::string& AText, std::string& ADate, std::string& ATime) {
  if (AText.size() < 19 || AText[2] != '.' || AText[5] != '.') return false;
  ADate = AText.substr(6, 4) + AText.substr(3, 2) + AText.substr(0, 2);
  ATime = AText.substr(11, 2) + AText.substr(14, 2) + AText.substr(17, 2);
  return true;
}

std::string JSONString(std::string_view AText) {
  // Broken UTF-8 (a stored text in another code page) becomes U+FFFD, as the class JSON of the
  // object-data container writes it, so an answer is always valid JSON.
  std::string cleaned;
  if (!IsValidUtf8(AText)) {
    cleaned = ToStrictUtf8(CleanUtf8(AText));
    AText = cleaned;
  }
  std::string out = "\"";
  for (const char c : AText) {
    switch (c) {
      case '\b': out += "\\b"; break;
      case '\t': out += "\\t"; break;
      case '\n': out += "\\n"; break;
      case '\f': out += "\\f"; break;
      case '\r': out += "\\r"; break;
      case '"': out += "\\\""; break;
      case '\\': out += "\\\\"; break;
      case '/': out += "\\/"; break;
      default:
        if (static_cast<unsigned char>(c) < 0x20) {
          static constexpr char kHex[] = "0123456789ABCDEF";
          out += "\\u00";
          out += kHex[(c >> 4) & 0xF];
          out += kHex[c & 0xF];
        } else {
          out += c;
        }
    }
  }
  return out + "\"";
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

// The JSON value of one column; empty for a value at its default (NULL, NaN), which is left out.
std::string JSONValue(const TVDOFieldDesc& AField, const TVDOValue& AValue) {
  if (const auto* i = std::get_if<std::int64_t>(&AValue)) return std::to_string(*i);
  if (const auto* d = std::get_if<double>(&AValue)) return std::isfinite(*d) ? PointNumber(*d) : std::string();
  if (const auto* s = std::get_if<std::string>(&AValue)) {
    std::string date, time;
    if (IsBlob(AField.DataType)) return JSONString(Base64(*s));
    if (AField.DataType == ftDataSet) return *s;
    if (IsDateTime(AField.DataType) && DottedParts(*s, date, time)) return JSONString(date + "T" + time);
    return JSONString(*s);
  }
  return {};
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
  if (FOut == nullptr) return;
  FOut->Write(kDatasetHead);
  FOut->Write(TableHead());
  FHeadWritten = true;
}

void TDatasetJSONWriter::Row(const std::vector<TVDOValue>& ARow) {
  std::string row;
  if (FRowCount > 0) row += ',';
  row += "{\"class\":\"Row\"";
  if (FRowCount > 0) row += ",\"RowID\":" + std::to_string(FRowCount);
  row += ",\"RowState\":\"Unchanged\",\"Original\":{";
  bool first = true;
  for (std::size_t i = 0; i < FFields.size() && i < ARow.size(); ++i) {
    const std::string value = JSONValue(FFields[i], ARow[i]);
    if (value.empty()) continue;
    if (!first) row += ',';
    first = false;
    row += JSONString(FFields[i].Name) + ":" + value;
  }
  row += "}}";
  ++FRowCount;
  if (FOut != nullptr)
    FOut->Write(row);
  else
    FRows += row;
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
  if (!FTableName.empty()) out += ",\"Name\":" + JSONString(FTableName);
  out += ",\"ColumnList\":[";
  for (std::size_t i = 0; i < FFields.size(); ++i) {
    if (i > 0) out += ',';
    out += "{\"class\":\"Column\",\"Name\":" + JSONString(FFields[i].Name) + ",\"DataType\":" +
           JSONString(JSONTypeName(FFields[i].DataType));
    if (FFields[i].Size > 0) out += ",\"Size\":" + std::to_string(FFields[i].Size);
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

void TDatasetCSVWriter::Enclosed(std::string& ALine, std::string_view AText) const {
  ALine += FDelimiter;
  for (const char c : AText) {
    if (c == FDelimiter) ALine += FDelimiter;
    ALine += c;
  }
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
  std::string line;
  for (std::size_t i = 0; i < FFields.size(); ++i) {
    if (i > 0) line += FSeparator;
    Enclosed(line, FFields[i].Name);
  }
  Emit(line);
}

void TDatasetCSVWriter::Row(const std::vector<TVDOValue>& ARow) {
  std::string line;
  for (std::size_t i = 0; i < ARow.size(); ++i) {
    if (i > 0) line += FSeparator;
    const TVDOValue& value = ARow[i];
    if (const auto* n = std::get_if<std::int64_t>(&value)) {
      line += std::to_string(*n);
    } else if (const auto* d = std::get_if<double>(&value)) {
      if (std::isfinite(*d)) line += PointNumber(*d);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
      const TPhysicalDataType type = i < FFields.size() ? FFields[i].DataType : ftUnknown;
      std::string date, time;
      if (IsBlob(type)) {
        line += Base64(*s);
      } else if (IsDateTime(type) && DottedParts(*s, date, time)) {
        line += date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
        if (type != ftDate) line += " " + s->substr(11, 8);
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
  run->Connection = database.VDODatabase->VDO_NewConnectionLike();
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
    if (ARequest.ObjectIDs.empty()) throw EVarnikError::CreateResFmt(10358, EC_WebRequestError, {"ObjectID"});
    AOut.Write(ProduceObjectData(database, ARequest));
  }
}

std::string THTTP_DataHelper::ProduceGetDataResult(const TDataRequest& ARequest) {
  TAnswerStream collected;
  WriteGetDataResult(ARequest, collected);
  return collected.TakeBuffered();
}

}  // namespace varnik
