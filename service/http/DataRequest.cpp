// The in-process data request: dispatch of "EXECUTE", the portal pages and images of a new graphic
// per request (recorded, then encoded in a bounded turn), the system-information calls and the
// database list of "ApplicationInfo".
#include "service/http/DataRequest.h"

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>

#include "core/app/VarnikConfig.h"
#include "core/model/Property.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/util/AnswerBounds.h"
#include "core/util/FileFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/PathResolver.h"
#include "core/util/RequestCancel.h"
#include "core/util/RequestLock.h"
#include "core/util/VarnikError.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DocumentShow.h"
#include "database/model/PortalRequestPassword.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/layouts/LayoutReport.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicExtensions.h"
#include "graphics/document/PortalRequest.h"
#include "graphics/document/WebLayoutConfig.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/DataHelper.h"
#include "service/data/SystemHelper.h"
#include "service/http/PortalPageServices.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDODatabase.h"

namespace varnik {

namespace {

void CheckCoreStarted() {
  if (!TGClass_VarnikService::WasInitialize())
    throw EVarnikError::CreateStr(GetResourceText(kMsgNotInitialised) + "\r\n");
}

// The turns of the encoders: the bytes and turns held, and the tickets of the waiting turns in
// the order they came. Only the first in line may take a turn, so a large raster waits only for
// bytes to be freed, never for smaller ones that keep coming.
struct TEncodeTurns {
  std::mutex Lock;
  std::condition_variable Changed;
  unsigned Running = 0;
  std::int64_t Held = 0;
  std::uint64_t NextTicket = 0;
  std::deque<std::uint64_t> Waiting;

  bool Admits(std::uint64_t ATicket, std::int64_t ABytes, std::int64_t ABudget) const {
    return Waiting.front() == ATicket && Running < PortalEncodesAtOnce() && (Held == 0 || Held + ABytes <= ABudget);
  }
};

TEncodeTurns& EncodeTurns() {
  static TEncodeTurns turns;
  return turns;
}

// A cancelled request sets its flag without waking anyone: a waiting turn looks this often.
constexpr std::chrono::milliseconds kTurnCheckInterval{20};

// Declared before a request's graphic, so that it ends after the graphic is freed: the item
// memory the graphic took goes to the lists every thread takes from. The item pool gives no block
// back, so each worker kept its largest graphic (2.3 MiB for a 5000-pixel log): after 32 parallel
// 5000-pixel PNGs the idle process stayed 81 MiB above its level before them, with the hand-over
// 17 MiB (64 in parallel: 155 and 64 MiB). That memory is in use, so malloc_trim(0) after each
// encode above 16 MB (5 MiB less) and one arena instead of the start-up's seven (3 MiB less) do
// not reach it, and neither is kept; the rasters are mapped apart and unmapped when freed.
struct TGraphicItemMemoryRelease {
  TGraphicItemMemoryRelease() = default;
  ~TGraphicItemMemoryRelease() { ReleaseThreadItemMemory(); }
  TGraphicItemMemoryRelease(const TGraphicItemMemoryRelease&) = delete;
  TGraphicItemMemoryRelease& operator=(const TGraphicItemMemoryRelease&) = delete;
};

// The graphic of one request, prepared from the request (load true, client call false) under the
// request lock: loading the layout and its objects reads the databases and the shared caches.
// From then on the request reads only its graphic, so it lets the lock go for good.
std::unique_ptr<TGClass_Graphic> PreparedPortalGraphic(const TPortalRequest& ARequest) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->PORTAL_PrepareLayout(ARequest, true, false);
  LetRequestLockGo();
  return graphic;
}

// The data request's error code of this thread's request.
thread_local std::int32_t tDataRequestErrorCode = 0;

// A report file loaded with header check; a load error sets the error code 4 and is raised.
template <class TLoad>
auto LoadedReportFile(TLoad ALoad, const std::string& AFileName) {
  try {
    return ALoad(ResolveStoredPath(AFileName));
  } catch (const std::exception&) {
    tDataRequestErrorCode = kReportLoadErrorCode;
    throw;
  }
}

}  // namespace

std::int32_t DataRequestErrorCode() { return tDataRequestErrorCode; }

unsigned PortalEncodesAtOnce() { return std::max(1u, std::thread::hardware_concurrency()); }

VARNIK_VALUE_SLOT(PortalEncodeHook, std::function<void()>, "PortalEncodeHook", kTestSeam);

std::int64_t PortalEncodeBudget() {
  // Without a scope (in-process callers) the default: the service's own limits change on a
  // reload, and this runs outside the request lock.
  const TAnswerBoundsScope* bounds = CurrentAnswerBounds();
  return bounds != nullptr ? bounds->Limits().MemoryBudget : TAnswerLimits{}.MemoryBudget;
}

std::int64_t PortalEncodeBytes(const TImageRecording& AImage) {
  switch (AImage.Output) {
    case TImageOutput::Png:
    case TImageOutput::Jpeg: return std::int64_t{AImage.Width} * AImage.Height * 4;
    case TImageOutput::Emf:
    case TImageOutput::Pdf: return std::min(kVectorEncodeBytes, PortalEncodeBudget());
    case TImageOutput::Empty: break;
  }
  return 0;
}

TPortalEncodeTurn::TPortalEncodeTurn(std::int64_t ABytes) : FBytes(std::max<std::int64_t>(ABytes, 0)) {
  const std::int64_t budget = PortalEncodeBudget();
  if (FBytes > budget) RaiseAnswerLimit("ImageMemoryBudget", budget);
  CheckAnswerProgress();
  TEncodeTurns& turns = EncodeTurns();
  std::unique_lock lock(turns.Lock);
  const std::uint64_t ticket = turns.NextTicket++;
  turns.Waiting.push_back(ticket);
  try {
    while (!turns.Admits(ticket, FBytes, budget)) {
      turns.Changed.wait_for(lock, kTurnCheckInterval);
      CheckAnswerProgress();
    }
  } catch (...) {
    turns.Waiting.erase(std::find(turns.Waiting.begin(), turns.Waiting.end(), ticket));
    lock.unlock();
    turns.Changed.notify_all();  // the next in line may fit
    throw;
  }
  turns.Waiting.pop_front();
  ++turns.Running;
  turns.Held += FBytes;
  lock.unlock();
  turns.Changed.notify_all();  // the next in line may fit beside this one
  try {
    if (const std::function<void()> hook = PortalEncodeHook().Snapshot()) hook();
  } catch (...) {
    ReleaseTurn();
    throw;
  }
}

TPortalEncodeTurn::~TPortalEncodeTurn() { ReleaseTurn(); }

void TPortalEncodeTurn::ReleaseTurn() const {
  TEncodeTurns& turns = EncodeTurns();
  {
    const std::lock_guard lock(turns.Lock);
    --turns.Running;
    turns.Held -= FBytes;
  }
  turns.Changed.notify_all();
}

TPortalImageRecording RecordPortalImage(const TPortalRequest& ARequest, const std::string& APassword) {
  const TGraphicItemMemoryRelease itemMemory;
  const TPortalRequestPasswordScope password(APassword);
  return PreparedPortalGraphic(ARequest)->PORTAL_RecordImage(ARequest);
}

TPortalPageRecording RecordPortalPage(const TPortalRequest& ARequest, const std::string& APassword,
                                      bool& ADoCaching, TGClass_WebCacheConfig* AWebCacheConfig) {
  const TGraphicItemMemoryRelease itemMemory;
  const TPortalRequestPasswordScope password(APassword);
  std::unique_ptr<TGClass_Graphic> graphic = PreparedPortalGraphic(ARequest);
  TPortalPageRecording page = graphic->PORTAL_RecordPortalPage(nullptr, ServerPortalPageBuilder());
  const TGraphicWebSettings web = graphic->PORTAL_WebSettings();
  ADoCaching = web.UseWebCache;
  const auto* cache = dynamic_cast<const TGClass_WebCacheConfig*>(web.WebCacheConfig);
  if (ADoCaching && AWebCacheConfig != nullptr && cache != nullptr) {
    AWebCacheConfig->SetExpirationTime(cache->ExpirationTime());
    AWebCacheConfig->SetRenewExpirationTime(cache->RenewExpirationTime());
  }
  return page;
}

TDataRequestValue ProducePortalImage(const TPortalRequest& ARequest, const std::string& APassword) {
  const TPortalImageRecording recording = RecordPortalImage(ARequest, APassword);
  if (recording.IsPageCount) return std::to_string(recording.PageCount);
  const std::string bytes = EncodePortalImage(recording);
  return TByteArray(bytes.begin(), bytes.end());
}

TDataRequestValue ProducePortalPage(const TPortalRequest& ARequest, const std::string& APassword,
                                    bool& ADoCaching, TGClass_WebCacheConfig* AWebCacheConfig) {
  const TPortalPageRecording page = RecordPortalPage(ARequest, APassword, ADoCaching, AWebCacheConfig);
  WritePortalImage(page);
  return page.Html;
}

TDataRequestValue ProducePortalData(const TPortalRequest& ARequest, const std::string& APassword) {
  const TGraphicItemMemoryRelease itemMemory;
  const TPortalRequestPasswordScope password(APassword);
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  // The worker sends the answer's bytes as they are: the text starts with its UTF-8 mark.
  const std::string text = graphic->PORTAL_ProduceData(ARequest, false).AsString();
  return TByteArray(text.begin(), text.end());
}

TDataRequestValue ProducePortalReport(const TPortalRequest& ARequest, const std::string& APassword) {
  const TGraphicItemMemoryRelease itemMemory;
  const TPortalRequestPasswordScope password(APassword);
  tDataRequestErrorCode = 0;
  const std::string& fileName = ARequest.LayoutList;
  const std::string extension = ExtractFileExt(fileName);
  if (SameTextAscii(extension, ".VLL")) {
    // A layout list draws no reports; its refusal is the error, so the error form names it.
    const std::unique_ptr<TGClass_LayoutList> list = LoadedReportFile(&LoadLayoutListFile, fileName);
    throw EVarnikError::CreateStr(list->PORTAL_ProduceReport(), EC_LayoutEngine_Error);
  }
  if (SameTextAscii(extension, ".VLC")) {
    const std::unique_ptr<TGClass_LayoutReferenceList> collection =
        LoadedReportFile(&LoadLayoutCollectionFile, fileName);
    const std::string bytes = PORTAL_ProduceReport(*collection, ARequest);
    return TByteArray(bytes.begin(), bytes.end());
  }
  // The error text names the file without its folder: the server's folders stay with it.
  throw EVarnikError::CreateResFmt(kMsgLayoutNotConfigured, EC_WebService_URL_Error, {ExtractFileName(fileName)});
}

TDataRequestValue TInterface_DataRequest::ProducePortalPage(const TPortalRequest& ARequest) {
  bool doCaching = false;
  return varnik::ProducePortalPage(ARequest, ARequest.Password, doCaching, nullptr);
}
TDataRequestValue TInterface_DataRequest::ProducePortalImage(const TPortalRequest& ARequest) {
  return varnik::ProducePortalImage(ARequest, ARequest.Password);
}
TDataRequestValue TInterface_DataRequest::ProducePortalData(const TPortalRequest& ARequest) {
  return varnik::ProducePortalData(ARequest, ARequest.Password);
}
TDataRequestValue TInterface_DataRequest::ProducePortalReport(const TPortalRequest& ARequest) {
  return varnik::ProducePortalReport(ARequest, ARequest.Password);
}
TDataRequestValue TInterface_DataRequest::ProducePortalDocument(const TPortalRequest& ARequest) {
  return varnik::ProducePortalDocument(ARequest, ARequest.Password);
}

TDataRequestValue TInterface_DataRequest::Execute(const std::string& AParameterText) {
  // The text is read once; its password is the in-process caller's own.
  const TPortalRequest request = PortalRequestFromIniText(AParameterText);
  using TProducer = TDataRequestValue (TInterface_DataRequest::*)(const TPortalRequest&);
  static constexpr struct {
    std::string_view Name;
    TProducer Producer;
  } kProducers[] = {
      {kExecutePortalPage, &TInterface_DataRequest::ProducePortalPage},
      {kExecutePortalReport, &TInterface_DataRequest::ProducePortalReport},
      {kExecutePortalData, &TInterface_DataRequest::ProducePortalData},
      {kExecutePortalDocument, &TInterface_DataRequest::ProducePortalDocument},
      {kExecutePortalImage, &TInterface_DataRequest::ProducePortalImage},
  };
  for (const auto& row : kProducers) {
    if (!SameTextAscii(request.Execute, row.Name)) continue;
    CheckCoreStarted();
    return (this->*row.Producer)(request);
  }
  if (SameTextAscii(request.Execute, "ApplicationInfo")) return DataRequestApplicationInfo(AParameterText);
  throw EVarnikError::CreateStr(GetResourceTextFmt(kMsgInvalidComParameter, {AParameterText, "ProduceData"}));
}

std::string TInterface_DataRequest::SysInfo(const std::string& AParameterText) {
  if (SameTextAscii(AParameterText, "ProgramDataFolder"))
    return VarnikConfig() != nullptr ? VarnikConfig()->ProgramDataFolder() : std::string();
  if (SameTextAscii(AParameterText, "VarnikINIFileName"))
    return VarnikConfig() != nullptr ? VarnikConfig()->VarnikIniFileName() : std::string();
  TStringList params;
  params.SetText(AParameterText);
  return THTTP_SystemHelper().PLUGIN_ProduceSystemDataResult(params);
}

TDataRequestValue ProducePortalDocument(const TPortalRequest& ARequest, const std::string& APassword) {
  const std::string objectID = ARequest.ObjectKeys.empty() ? std::string() : ARequest.ObjectKeys.front().Text();
  TGClass_Database& database = WebServiceDatabase(ARequest.DatabaseName, ARequest.UserName, APassword);
  return TDocumentShow(database).DOCUMENTS_ShowDocument(objectID, ARequest.DocumentName, true);
}

std::string DataRequestApplicationInfo(const std::string& AParameterText) {
  TStringList params;
  params.SetText(AParameterText);
  if (!SameTextAscii(params.Values("Method"), "GetDatabaseList")) return {};
  std::string answer;
  TGClass_Databases* databases = ConfiguredDatabases();
  for (std::int32_t index = 0; databases != nullptr && index < databases->DatabaseCount(); ++index) {
    const TGClass_Database* database = databases->Database(index);
    if (database == nullptr) continue;
    std::string connection;
    // The password stays with the server: the line carries the masked connection string.
    if (database->VDODatabase != nullptr && !database->VDODatabase->DatabaseConnectionParam().empty())
      connection = "FireDACConnection=" +
                   MaskedConnectionString(database->VDODatabase->DatabaseConnectionString());
    answer += "[" + database->DatabaseName() + "] \r\n" + connection + "\r\n";
  }
  return answer;
}

}  // namespace varnik
