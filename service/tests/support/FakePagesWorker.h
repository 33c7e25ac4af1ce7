// A worker as the pages see it, for tests and fuzz targets: the request made of query entries,
// its parameters decoded as the worker decodes them, the files handed to SendFile kept.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "service/HttpServerObject.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestParams.h"
#include "service/http/WorkerPages.h"

namespace varnik {

// The pages' view of a worker: a request built from query entries, the parameters decoded as
// the worker does, and the files handed to SendFile.
class TFakePagesWorker : public IRequestWorkerPages {
 public:
  explicit TFakePagesWorker(const TGClass_HTTP_ServerConfig& config) : FConfig(config) { FRequest.Method = "GET"; }

  void SetQuery(const std::vector<std::string>& entries) {
    FParams.reset();
    FRequest.Query.clear();
    FRequest.QueryFields.clear();
    for (const std::string& entry : entries) {
      if (!FRequest.Query.empty()) FRequest.Query += '&';
      FRequest.Query += entry;
      const std::size_t equals = entry.find('=');
      if (equals == std::string::npos)
        FRequest.QueryFields.emplace_back(entry, "");
      else
        FRequest.QueryFields.emplace_back(entry.substr(0, equals), entry.substr(equals + 1));
    }
  }

  const THTTPRequest& PageRequest() const override { return FRequest; }
  THTTPResponse& PageResponse() override { return FResponse; }
  const TGClass_HTTP_ServerConfig& PageServerConfig() const override { return FConfig; }
  TRequestParams& PageRequestParams() override {
    if (!FParams) {
      FParams = std::make_unique<TRequestParams>(FRequest, &FConfig);
      FParams->DecodeRequest();
      FParams->PrepareWebSiteInfo(false);
    }
    return *FParams;
  }
  std::int32_t CurrentPageCount() const override { return PageCount; }
  void SendFile(const std::string& AFileName) override { SentFiles.push_back(AFileName); }

  THTTPRequest FRequest;
  THTTPResponse FResponse;
  std::int32_t PageCount = 0;
  std::vector<std::string> SentFiles;

 private:
  const TGClass_HTTP_ServerConfig& FConfig;
  std::unique_ptr<TRequestParams> FParams;
};

}  // namespace varnik
