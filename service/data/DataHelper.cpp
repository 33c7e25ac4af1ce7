// The data helper's producers: publication statements run with their bound values, answers
// written row by row from the cursor as dataset JSON or CSV, object metadata.
#include "service/data/DataHelper.h"

#include <Poco/Base64Encoder.h>

#include <charconv>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <sstream>
#include <stdexcept>

#include "core/model/Varnik.h"
#include "core/text/TextCase.h"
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

void TDatasetJSONWriter::Fields(const std::vector<TVDOFieldDesc>& AFields) { FFields = AFields; }

void TDatasetJSONWriter::Row(const std::vector<TVDOValue>& ARow) {
  if (FRowCount > 0) FRows += ',';
  FRows += "{\"class\":\"Row\"";
  if (FRowCount > 0) FRows += ",\"RowID\":" + std::to_string(FRowCount);
  FRows += ",\"RowState\":\"Unchanged\",\"Original\":{";
  bool first = true;
  for (std::size_t i = 0; i < FFields.size() && i < ARow.size(); ++i) {
    const std::string value = JSONValue(FFields[i], ARow[i]);
    if (value.empty()) continue;
    if (!first) FRows += ',';
    first = false;
    FRows += JSONString(FFields[i].Name) + ":" + value;
  }
  FRows += "}}";
  ++FRowCount;
}

std::string TDatasetJSONWriter::Finish() {
  return "{\"FDBS\":{\"Version\":15,\"Manager\":{\"TableList\":[" + TableJSON() + "]}}}";
}

std::string TDatasetJSONWriter::TableJSON() const {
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
  out += "],\"RowList\":[" + FRows + "]}";
  return out;
}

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

TDatasetCSVWriter::TDatasetCSVWriter(std::string_view ADelimiter, std::string_view ASeparator)
    : FDelimiter(ADelimiter.empty() ? '"' : ADelimiter.front()),
      FSeparator(ASeparator.empty() ? ',' : ASeparator.front()) {}

void TDatasetCSVWriter::Enclosed(std::string_view AText) {
  FText += FDelimiter;
  for (const char c : AText) {
    if (c == FDelimiter) FText += FDelimiter;
    FText += c;
  }
  FText += FDelimiter;
}

void TDatasetCSVWriter::Fields(const std::vector<TVDOFieldDesc>& AFields) {
  FFields = AFields;
  for (std::size_t i = 0; i < FFields.size(); ++i) {
    if (i > 0) FText += FSeparator;
    Enclosed(FFields[i].Name);
  }
  FText += "\r\n";
}

void TDatasetCSVWriter::Row(const std::vector<TVDOValue>& ARow) {
  for (std::size_t i = 0; i < ARow.size(); ++i) {
    if (i > 0) FText += FSeparator;
    const TVDOValue& value = ARow[i];
    if (const auto* n = std::get_if<std::int64_t>(&value)) {
      FText += std::to_string(*n);
    } else if (const auto* d = std::get_if<double>(&value)) {
      if (std::isfinite(*d)) FText += PointNumber(*d);
    } else if (const auto* s = std::get_if<std::string>(&value)) {
      const TPhysicalDataType type = i < FFields.size() ? FFields[i].DataType : ftUnknown;
      std::string date, time;
      if (IsBlob(type)) {
        FText += Base64(*s);
      } else if (IsDateTime(type) && DottedParts(*s, date, time)) {
        FText += date.substr(0, 4) + "-" + date.substr(4, 2) + "-" + date.substr(6, 2);
        if (type != ftDate) FText += " " + s->substr(11, 8);
      } else {
        Enclosed(*s);
      }
    }
  }
  FText += "\r\n";
}

void RespellFields(std::vector<TVDOFieldDesc>& AFields, const std::vector<std::string>& ASpelling) {
  for (TVDOFieldDesc& field : AFields)
    for (const std::string& name : ASpelling)
      if (SameTextAscii(field.Name, name)) {
        field.Name = name;
        break;
      }
}

std::string DataSetToJSON(TVDODatabase& ADatabase, std::string_view ASQL, const TVDOParams& AParams,
                          std::string_view ATableName, const std::vector<std::string>& ASpelling) {
  TDatasetJSONWriter writer{std::string(ATableName)};
  ADatabase.VDO_ForEachRow(
      ASQL, AParams,
      [&](const std::vector<TVDOFieldDesc>& f) {
        std::vector<TVDOFieldDesc> fields = f;
        RespellFields(fields, ASpelling);
        writer.Fields(fields);
      },
      [&](const std::vector<TVDOValue>& r) { writer.Row(r); });
  return writer.Finish();
}

std::string DataSetToCSV(TVDODatabase& ADatabase, std::string_view ASQL, const TVDOParams& AParams,
                         std::string_view ADelimiter, std::string_view ASeparator) {
  TDatasetCSVWriter writer(ADelimiter, ASeparator);
  ADatabase.VDO_ForEachRow(
      ASQL, AParams, [&](const std::vector<TVDOFieldDesc>& f) { writer.Fields(f); },
      [&](const std::vector<TVDOValue>& r) { writer.Row(r); });
  return writer.Finish();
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

std::string THTTP_DataHelper::ProduceRawDataResult(const TDataRequest& ARequest) {
  const std::string& requestData = ARequest.RequestData;
  if (requestData.empty()) return {};
  const auto* publisher = dynamic_cast<TGClass_HTTP_DataPublisher*>(FPublisher ? FPublisher() : nullptr);
  TGClass_HTTP_DataPublications* publications = publisher != nullptr ? publisher->GetHTTP_DataPublications() : nullptr;
  TGClass_PublicationElementSQLExecute* publication =
      publications != nullptr ? publications->FindPublication(requestData) : nullptr;
  // A publication the user may not run answers as an unknown one: its name tells nothing.
  if (publication == nullptr || !publication->WebUserAllowed(ARequest.UserName))
    throw EVarnikError::CreateResFmt(10334, EC_WebService_Config_Error, {requestData});
  if (!ARequest.Value("Style").empty()) return publication->StyleDescription();

  TGClass_Database& database = DatabaseForRequest(ARequest);
  const TBoundRawStatement statement =
      BoundWebStatement(*publication, database, [&ARequest](std::string_view AName) { return ARequest.Value(AName); });
  if (SameTextAscii(ARequest.DataFormat, "CSV")) {
    const TGClass_CSV_OutputSettings* csv = ARequest.Site != nullptr ? ARequest.Site->GetCSV_OutputSettings() : nullptr;
    return DataSetToCSV(*database.VDODatabase, statement.SQL, statement.Params,
                        csv != nullptr ? csv->Delimiter() : std::string(),
                        csv != nullptr ? csv->Separator() : std::string());
  }
  return DataSetToJSON(*database.VDODatabase, statement.SQL, statement.Params, requestData);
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

std::string THTTP_DataHelper::ProduceObjectMeta(TGClass_Database& ADatabase) {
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
  return DataSetToJSON(connection, sql, {}, "LOC_LOCREG", {"OBJECTID", "SHORTNAME", "LONGNAME", "OBJECTTYPE", "ProjectGUID"});
}

std::string THTTP_DataHelper::ProduceGetDataResult(const TDataRequest& ARequest) {
  const std::string& requestData = ARequest.RequestData;
  if (requestData.empty()) return {};
  TGClass_Database& database = DatabaseForRequest(ARequest);
  if (SameTextAscii(requestData, "ObjectMeta")) return ProduceObjectMeta(database);
  if (SameTextAscii(requestData, "ObjectData")) {
    if (ARequest.ObjectIDs.empty()) throw EVarnikError::CreateResFmt(10358, EC_WebRequestError, {"ObjectID"});
    return ProduceObjectData(database, ARequest);
  }
  return {};
}

}  // namespace varnik
