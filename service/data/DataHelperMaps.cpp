// The data helper's map producers of "/GetMap": the list of the map documents the web user may
// see, a map's answer and its preview, each through the database's map producers.
#include <string>
#include <vector>

#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/DocumentShow.h"
#include "database/model/SqlValueText.h"
#include "service/data/DataHelper.h"

namespace varnik {

namespace {

// Serves the three map requests of a web user. Each entry point first resolves the request to its
// database, then builds a TDocumentShow on it and hands over the user name, so the decision about
// who sees what lies there and not here. A map's answer and its preview also need the request's
// "MapName", which RequiredMapName insists on; the list needs none and instead puts each
// document's name to the permission test.
std::string RequiredMapName(const TDataRequest& ARequest) {
  std::string name = ARequest.Value("MapName");
  if (name.empty()) throw EVarnikError::CreateResFmt(kMsgExpectedRequestCodeMissing, EC_WebRequestError, {"MapName"});
  return name;
}

}  // namespace

std::string THTTP_DataHelper::ProduceMapList(TGClass_Database& ADatabase, const std::string& AUserName) {
  // The order of the selected columns counts: the rows below are read by position, GUID first and
  // name second.
  const TVDOReadResult documents = ADatabase.VDODatabase->VDO_ReadSQL(
      "SELECT VARNIKGUID, ADC_NAME FROM " + ADatabase.SQL_GetTableName("ADC_ADCDATA") + " WHERE ADC_TYPE = :P1",
      {{"P1", std::string("VGM")}});
  TDatasetJSONWriter writer{std::string()};
  writer.Fields({{"ID", ftString, 40}, {"Name", ftString, 255}});
  TDocumentShow show(ADatabase);
  for (const std::vector<TVDOValue>& row : documents.Rows) {
    const std::string guid = SqlValueText(row.at(0));
    const std::string name = SqlValueText(row.at(1));
    // The test goes by the document's name, not its GUID. A row without a GUID is dropped before
    // the test runs.
    if (!guid.empty() && show.DOCUMENTS_ProducePortalMapAllowed(name, AUserName)) writer.Row({guid, name});
  }
  return writer.Finish();
}

std::string THTTP_DataHelper::ProduceMapList(const TDataRequest& ARequest) {
  return ProduceMapList(DatabaseForRequest(ARequest), ARequest.UserName);
}

std::string THTTP_DataHelper::ProduceMapResult(const TDataRequest& ARequest, const std::string& ATempFileName,
                                               bool& ADoCaching, TG_Varnik& AWebCacheConfig) {
  TGClass_Database& database = DatabaseForRequest(ARequest);
  const std::string mapName = RequiredMapName(ARequest);
  // ADoCaching and AWebCacheConfig are passed on by reference as they came; this method sets
  // neither itself.
  return TDocumentShow(database).DOCUMENTS_ProducePortalMap(mapName, ARequest.UserName, ARequest.Value("LAYER"),
                                                            ATempFileName, ARequest.QueryParams, ADoCaching,
                                                            AWebCacheConfig);
}

std::vector<std::uint8_t> THTTP_DataHelper::ProduceMapThumb(const TDataRequest& ARequest) {
  TGClass_Database& database = DatabaseForRequest(ARequest);
  const std::string mapName = RequiredMapName(ARequest);
  return TDocumentShow(database).DOCUMENTS_ProducePortalMapThumb(mapName, ARequest.UserName);
}

}  // namespace varnik
