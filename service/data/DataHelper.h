// The data helper: raw data of the SQL publications ("/RawData") and object data ("/GetData")
// as dataset JSON or CSV, built in memory from the SQL layer's forward row cursor.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "exchange/publications/RawDataStatement.h"
#include "service/host/AnswerStream.h"
#include "sql/KeptConnections.h"
#include "sql/VDODatabase.h"

namespace varnik {

class TG_Varnik;
class TGClass_Database;
class TGClass_VarnikConfigWebSite;

// What the data producers read of one request; the HTTP layer fills it.
struct TDataRequest {
  std::string RequestData;  // the publication's name, or the kind of object data
  std::string DataFormat;
  std::string UserName;  // the web user of the request's token
  const TGClass_VarnikConfigWebSite* Site = nullptr;
  std::vector<std::string> ObjectIDs;  // the requested object IDs, in request order
  std::string QueryParams;  // the "Query..." parameters, one "name=value" a line
  TParameterLookup Param;

  std::string Value(std::string_view AName) const { return Param ? Param(AName) : std::string(); }
};

// The configured database of that name opened for a web request with the user's credentials;
// an unknown or unopened one raises 2465 naming it.
TGClass_Database& WebServiceDatabase(const std::string& AName, const std::string& AUser,
                                     const std::string& APassword);

// A column holding a nested table; its values are the nested tables' JSON objects (TableJSON).
inline constexpr TPhysicalDataType ftDataSet = 29;

// Writers of one result set, fed by the row cursor. Given a stream, a writer writes the answer
// into it as the rows come (the head with the columns, then row by row) and Finish returns
// nothing; without one it collects the text, as nested tables and object data need it.
class TDatasetJSONWriter {
 public:
  explicit TDatasetJSONWriter(std::string ATableName, TAnswerStream* AOut = nullptr)
      : FTableName(std::move(ATableName)), FOut(AOut) {}
  void Fields(const std::vector<TVDOFieldDesc>& AFields);
  void Row(const std::vector<TVDOValue>& ARow);
  std::string Finish();
  // The table object alone ({"class":"Table", ...}), as a nested table stands in a row.
  std::string TableJSON() const;
  std::int64_t RowCount() const { return FRowCount; }

 private:
  std::string TableHead() const;
  std::string FTableName;
  TAnswerStream* FOut;
  bool FHeadWritten = false;
  std::vector<TVDOFieldDesc> FFields;
  std::vector<std::string> FKeys;  // each column's escaped name and ':', made once per answer
  std::string FRows;
  std::string FPiece;  // the row being written, its storage kept for the next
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
  TDatasetCSVWriter(std::string_view ADelimiter, std::string_view ASeparator, TAnswerStream* AOut = nullptr);
  void Fields(const std::vector<TVDOFieldDesc>& AFields);
  void Row(const std::vector<TVDOValue>& ARow);
  std::string Finish() { return std::move(FText); }

 private:
  void Enclosed(std::string& ALine, std::string_view AText) const;
  void Emit(std::string& ALine);
  char FDelimiter;
  char FSeparator;
  TAnswerStream* FOut;
  std::vector<TVDOFieldDesc> FFields;
  std::string FText;
  std::string FLine;  // the line being written, its storage kept for the next
};

// Column names in the given spelling where they match ignoring case: engines answer unquoted
// names in their own letter case (PostgreSQL lower, Firebird upper).
void RespellFields(std::vector<TVDOFieldDesc>& AFields, const std::vector<std::string>& ASpelling);

// The columns of a table (its prefixed name, no schema) from the catalogue; on Access, whose
// catalogue is not reachable, those of an empty result.
std::vector<TVDOFieldDesc> TableColumns(TVDODatabase& ADatabase, std::string_view ATableName);

// The query's rows as dataset JSON / CSV; ASpelling, when given, fixes the column names' case.
std::string DataSetToJSON(TVDODatabase& ADatabase, std::string_view ASQL, const TVDOParams& AParams,
                          std::string_view ATableName, const std::vector<std::string>& ASpelling = {});
std::string DataSetToCSV(TVDODatabase& ADatabase, std::string_view ASQL, const TVDOParams& AParams,
                         std::string_view ADelimiter, std::string_view ASeparator);
// The same written into AOut row by row; ABeforeRow runs before each row is written (bounds,
// cancel) and may raise to end the answer.
void WriteDataSetJSON(TAnswerStream& AOut, TVDODatabase& ADatabase, std::string_view ASQL, const TVDOParams& AParams,
                      std::string_view ATableName, const std::vector<std::string>& ASpelling = {},
                      const std::function<void()>& ABeforeRow = nullptr);
void WriteDataSetCSV(TAnswerStream& AOut, TVDODatabase& ADatabase, std::string_view ASQL, const TVDOParams& AParams,
                     std::string_view ADelimiter, std::string_view ASeparator,
                     const std::function<void()>& ABeforeRow = nullptr);

// What a raw-data answer needs once the global request lock is let go: the bound statement,
// copies of the site's CSV settings and of the bounds, and a connection of its own: one kept
// from an earlier run on the same settings, or a closed one made from the database's settings
// (the shared one is never used outside the lock).
struct TRawDataRun {
  std::string Publication;
  bool CSV = false;
  std::string Delimiter, Separator;
  TBoundRawStatement Statement;
  std::unique_ptr<TVDODatabase> Connection;
  // Where the connection goes after a run that ended well, under the key of its settings.
  std::shared_ptr<TVDOKeptConnections> KeptConnections;
  std::string ConnectionKey;
  std::int64_t MaxRows = 0;    // 0: no bound
  std::int32_t MaxSeconds = 0;  // 0: no bound
};

// Opens the run's connection, runs its statement and writes its rows into AOut; at the end the
// connection is kept for the next run where that is safe, else closed, as it is on any error. Past a bound it raises 20300 / 20301 naming it; a cancelled request
// raises EAnswerAborted between rows; the engine's error on the statement raises 20304, whose
// message names only the publication and whose lines hold the engine's text.
void WriteRawData(TRawDataRun& ARun, TAnswerStream& AOut);

// The HTTP server object owns the one helper of its requests (TGClass_HTTP_Server::DataHelper).
class THTTP_DataHelper {
 public:
  // The data publisher (class 1524) whose SQL publications "/RawData" names; asked on every
  // request, since a reload of the server configuration replaces it.
  using TPublisherSource = std::function<TG_Varnik*()>;

  explicit THTTP_DataHelper(TPublisherSource APublisher = nullptr)
      : FPublisher(std::move(APublisher)), FKeptConnections(std::make_shared<TVDOKeptConnections>()) {}

  std::string ProduceRawDataResult(const TDataRequest& ARequest);
  // The part of a raw-data request that needs the shared state (publication, rights, "Style",
  // the database, the statement's expansion): either the answer text (AText) or the run that
  // makes it after the lock (empty RequestData and "Style" answer text at once).
  std::unique_ptr<TRawDataRun> PrepareRawData(const TDataRequest& ARequest, std::string& AText);
  std::string ProduceGetDataResult(const TDataRequest& ARequest);
  // The same written into AOut: the object metadata row by row, the object data's container whole.
  void WriteGetDataResult(const TDataRequest& ARequest, TAnswerStream& AOut);
  // Writes the general data of one object from a dataset JSON text (no request reaches it).
  std::string SetData(const TDataRequest& ARequest, std::string_view ATable);
  // An empty template of the requested object type's main table (no request reaches it).
  std::string NewData(const TDataRequest& ARequest);

  // The same on an open database. Object data reads LOC_LOCREG rows of the requested IDs and
  // then each table's rows of those objects, all values bound; the rows come in request order.
  std::string ProduceObjectData(TGClass_Database& ADatabase, const TDataRequest& ARequest);
  void WriteSetData(TGClass_Database& ADatabase, const TDataRequest& ARequest, std::string_view ATable);
  std::string ProduceNewData(TGClass_Database& ADatabase, const TDataRequest& ARequest);

  // "/GetMap": the map documents the token's user may see as dataset JSON of ID (the GUID) and
  // Name; with "MapName" (10358 without it) the map's answer, which may set the caching flag and
  // the cache configuration; with "Thumb" its preview as PNG.
  std::string ProduceMapList(const TDataRequest& ARequest);
  std::string ProduceMapResult(const TDataRequest& ARequest, const std::string& ATempFileName, bool& ADoCaching,
                               TG_Varnik& AWebCacheConfig);
  std::vector<std::uint8_t> ProduceMapThumb(const TDataRequest& ARequest);
  std::string ProduceMapList(TGClass_Database& ADatabase, const std::string& AUserName);

  // The raw-data connections kept between runs; closed when the configuration is read again.
  TVDOKeptConnections& KeptConnections() { return *FKeptConnections; }

 private:
  TGClass_Database& DatabaseForRequest(const TDataRequest& ARequest);
  void WriteObjectMeta(TGClass_Database& ADatabase, TAnswerStream& AOut);

  TPublisherSource FPublisher;
  std::shared_ptr<TVDOKeptConnections> FKeptConnections;  // shared with the runs after the lock
};

}  // namespace varnik
