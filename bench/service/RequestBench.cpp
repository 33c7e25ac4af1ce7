// Answering a request in process, without sockets: the information page through the request
// manager (admission, the global lock, history, the page) and the page's fill alone.
#include <benchmark/benchmark.h>

#include <memory>

#include "bench/support/BenchMain.h"
#include "core/app/CoreStart.h"
#include "core/app/StringResources.h"
#include "core/model/ClassIdTable.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/VarnikServiceCore.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestManager.h"
#include "service/http/RequestWorker.h"

namespace varnik {
namespace {

TGClass_VarnikService& Service() {
  static const std::unique_ptr<TGClass_VarnikService> service = [] {
    ProvideCoreClasses();
    ProvideServiceHostClasses();
    RegisterVarnikClassesBeforeMessages();
    LoadMessageTableResources();
    RegisterVarnikServiceClasses();
    auto made = TG_Varnik::CreateRoot<TGClass_VarnikService>();
    made->HTTP_Server()->ServerConfig()->SetUseAuthentication(true);
    return made;
  }();
  return *service;
}

THTTPRequest InfoRequest() {
  THTTPRequest request;
  request.Method = "GET";
  request.PathInfo = "/Info";
  request.Host = "127.0.0.1:8080";
  return request;
}

void BM_InfoPageThroughTheManager(benchmark::State& state) {
  static auto* manager = dynamic_cast<TGClass_HTTP_RequestManager*>(Service().HTTP_Server()->RequestManager());
  const THTTPRequest request = InfoRequest();
  for (auto _ : state) {
    THTTPResponse response;
    manager->ManageRequest(request, response, hrt_GetInfoPage);
    benchmark::DoNotOptimize(response.Content.data());
  }
  state.SetItemsProcessed(state.iterations());
}
// Several threads at once show what the global request lock still serialises.
BENCHMARK(BM_InfoPageThroughTheManager)->Threads(1)->Threads(4)->UseRealTime();

void BM_InfoPageWorkerAlone(benchmark::State& state) {
  const THTTPRequest request = InfoRequest();
  for (auto _ : state) {
    THTTPResponse response;
    auto worker = TG_Varnik::CreateRoot<TGClass_HTTP_RequestWorker>();
    worker->Setup(request, response, hrt_GetInfoPage, Service().HTTP_Server());
    worker->Execute();
    benchmark::DoNotOptimize(response.Content.data());
  }
  state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_InfoPageWorkerAlone);

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) { return varnik::RunInterleavedBenchmarks(argc, argv); }
