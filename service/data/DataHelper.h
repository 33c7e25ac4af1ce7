// The data helper: raw data of the SQL publications ("/RawData") and object data ("/GetData")
// as dataset JSON or CSV, built in memory from the SQL layer's forward row cursor.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "sql/VDODatabase.h"

namespace varnik {

class TG_Varnik;
class TGClass_Database;
class TRequestParams;

// A statement with its "Param" values bound as ":P1", ":P2", ...
struct TBoundRawStatement {
  std::string SQL;
  TVDOParams Params;
};

// Expands the tags of a publication's statement ("Param", "Condition", "Quote"; others vanish).
// A "Param" value is always bound: a literal holding one ('%<#Param Name=N>%') becomes one bound
// value; every other text, "::" and '12:30' included, stays text. AParam answers a request
// parameter by name.
TBoundRawStatement ExpandRawDataStatement(std::string_view AStatement,
                                          const std::function<std::string(std::string_view)>& AParam);

// The configured database of that name opened for a web request with the user's credentials;
// an unknown or unopened one raises 2465 naming it.
TGClass_Database& WebServiceDatabase(const std::string& AName, const std::string& AUser,
                                     const std::string& APassword);

// A column holding a nested table; its values are the nested tables' JSON objects (TableJSON).
inline constexpr TPhysicalDataType ftDataSet = 29;

// Writers of one result set, fed by the row cursor.
class TDatasetJSONWriter {
 public:
  explicit TDatasetJSONWriter(std::string ATableName) : FTableName(std::move(ATableName)) {}
  void Fields(const std::vector<TVDOFieldDesc>& AFields);
  void Row(const std::vector<TVDOValue>& ARow);
  std::string Finish();
  // The table object alone ({"class":"Table", ...}), as a nested table stands in a row.
  std::string TableJSON() const;

 private:
  std::string FTableName;
  std::vector<TVDOFieldDesc> FFields;
  std::string FRows;
  std::int64_t FRowCount = 0;
};

// The dataset of a data-sequence register's rows: ObjectID (the row's INVID, its last column),
// SNDID and Datasequence, a nested table of Depth and Value unpacked from the row's first blob
// column. Finish is empty when the rows have no blob column.
class TDataSequenceDatasetWriter {
 public:
  explicit TDataSequenceDatasetWriter(std::string ATableName) : FWriter(std::move(ATableName)) {}
  void Fields(const std::vector<TVDOFieldDesc>& AFields);
  void Row(const std::vector<TVDOValue>& ARow);
  std::string Finish();

 private:
  TDatasetJSONWriter FWriter;
  std::ptrdiff_t FBlobColumn = -1;
  std::ptrdiff_t FSNDIDColumn = -1;
};

class TDatasetCSVWriter {
 public:
  // An empty setting means its default ('"' and ',').
  TDatasetCSVWriter(std::string_view ADelimiter, std::string_view ASeparator);
  void Fields(const std::vector<TVDOFieldDesc>& AFields);
  void Row(const std::vector<TVDOValue>& ARow);
  std::string Finish() { return std::move(FText); }

 private:
  void Enclosed(std::string_view AText);
  char FDelimiter;
  char FSeparator;
  std::vector<TVDOFieldDesc> FFields;
  std::string FText;
};

// Column names in the given spelling where they match ignoring case: engines answer unquoted
// names in their own letter case (PostgreSQL lower, Firebird upper).
void RespellFields(std::vector<TVDOFieldDesc>& AFields, const std::vector<std::string>& ASpelling);

// The query's rows as dataset JSON / CSV; ASpelling, when given, fixes the column names' case.
std::string DataSetToJSON(TVDODatabase& ADatabase, std::string_view ASQL, const TVDOParams& AParams,
                          std::string_view ATableName, const std::vector<std::string>& ASpelling = {});
std::string DataSetToCSV(TVDODatabase& ADatabase, std::string_view ASQL, const TVDOParams& AParams,
                         std::string_view ADelimiter, std::string_view ASeparator);

// The HTTP server object owns the one helper of its requests (TGClass_HTTP_Server::DataHelper).
class THTTP_DataHelper {
 public:
  // The data publisher (class 1524) whose SQL publications "/RawData" names; asked on every
  // request, since a reload of the server configuration replaces it.
  using TPublisherSource = std::function<TG_Varnik*()>;

  explicit THTTP_DataHelper(TPublisherSource APublisher = nullptr) : FPublisher(std::move(APublisher)) {}

  std::string ProduceRawDataResult(TRequestParams& AParams);
  std::string ProduceGetDataResult(TRequestParams& AParams);
  // Writes the general data of one object from a dataset JSON text (no request reaches it).
  std::string SetData(TRequestParams& AParams, std::string_view ATable);
  // An empty template of the requested object type's main table (no request reaches it).
  std::string NewData(TRequestParams& AParams);

  // The same on an open database. Object data reads LOC_LOCREG rows of the requested IDs and
  // then each table's rows of those objects, all values bound; the rows come in request order.
  std::string ProduceObjectData(TGClass_Database& ADatabase, const TRequestParams& AParams);
  void WriteSetData(TGClass_Database& ADatabase, const TRequestParams& AParams, std::string_view ATable);
  std::string ProduceNewData(TGClass_Database& ADatabase, const TRequestParams& AParams);

 private:
  TGClass_Database& DatabaseForRequest(TRequestParams& AParams);
  std::string ProduceObjectMeta(TGClass_Database& ADatabase);

  TPublisherSource FPublisher;
};

}  // namespace varnik
