// The in-process data request: the one door from a request's parameter text to the producers of
// portal pages, images, data, reports and documents, plus the system-information calls.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/util/RegisteredSlot.h"
#include "graphics/document/PortalOutput.h"
#include "graphics/document/PortalRequest.h"
#include "service/http/Producers.h"

namespace varnik {

class TGClass_WebCacheConfig;

class TInterface_DataRequest {
 public:
  // The portal page and image of a new graphic (both halves at once), with the password an
  // in-process caller gives as "Password" of section "Database".
  TDataRequestValue ProducePortalPage(const TPortalRequest& ARequest);
  TDataRequestValue ProducePortalImage(const TPortalRequest& ARequest);
  TDataRequestValue ProducePortalData(const TPortalRequest& ARequest);
  TDataRequestValue ProducePortalReport(const TPortalRequest& ARequest);
  // An in-process caller may give the password as "Password" of section "Database"; the
  // worker never writes it there and calls varnik::ProducePortalDocument with it instead.
  TDataRequestValue ProducePortalDocument(const TPortalRequest& ARequest);

  // Reads the text once (PortalRequestFromIniText) and dispatches by its EXECUTE (ignoring
  // case): the five producers (core started, else 2652) and "ApplicationInfo"; any other value
  // raises 5163.
  TDataRequestValue Execute(const std::string& AParameterText);
  // "ProgramDataFolder", "VarnikINIFileName", else the system-data helper's in-process entry.
  std::string SysInfo(const std::string& AParameterText);
};

// ---- Portal pages and images: a new graphic per request ----
// The halves that read the graphic, under the request lock; APassword is the web site's
// database password, handed beside the request (the worker never puts it there). The graphic is
// freed before they answer: the recordings refer to nothing of it.
TPortalImageRecording RecordPortalImage(const TPortalRequest& ARequest, const std::string& APassword);
// ADoCaching is the graphic's `UseWebCache`; when it is set and AWebCacheConfig is given, the
// graphic's cache settings are copied into it.
TPortalPageRecording RecordPortalPage(const TPortalRequest& ARequest, const std::string& APassword,
                                      bool& ADoCaching, TGClass_WebCacheConfig* AWebCacheConfig);
// The image bytes (or the page count as text), both halves at once; for in-process callers.
TDataRequestValue ProducePortalImage(const TPortalRequest& ARequest, const std::string& APassword);
// The page text, its picture written into TempFileName; both halves at once.
TDataRequestValue ProducePortalPage(const TPortalRequest& ARequest, const std::string& APassword,
                                    bool& ADoCaching, TGClass_WebCacheConfig* AWebCacheConfig);

// "/GetPortalData": the separated text of the first report of the request's layout, after the
// UTF-8 mark (the graphic's PORTAL_ProduceData).
TDataRequestValue ProducePortalData(const TPortalRequest& ARequest, const std::string& APassword);

// ---- Reports ----
// "/GetPortalReport": the PDF of the request's report ReportName of its file LayoutList, which
// arrives resolved (TRequestParams::LayoutListName). A ".VLC" collection answers the PDF; a
// ".VLL" layout list raises its refusal text (EC_LayoutEngine_Error); any other file raises 8511
// and is not loaded. A load error sets the error code kReportLoadErrorCode and is raised.
// APassword is the web site's database password, handed beside the request.
TDataRequestValue ProducePortalReport(const TPortalRequest& ARequest, const std::string& APassword);
constexpr std::int32_t kReportLoadErrorCode = 4;
// The error code of the last data request on this thread (0 when none was set).
std::int32_t DataRequestErrorCode();

// A turn of the pictures' encoders, which run outside the request lock. A turn weighs the bytes
// its encode holds (PortalEncodeBytes); the turns held at once stay within the memory budget
// ("ImageMemoryBudget" of the thread's answer bounds, else the default) and one per core. Turns
// are given in the order they were asked for, so a large raster is never passed over by smaller
// ones. A raster alone above the budget is refused with 20310 before anything is drawn; a wait
// ends with EAnswerAborted once the request is cancelled and with 20310 past its seconds.
class TPortalEncodeTurn {
 public:
  explicit TPortalEncodeTurn(std::int64_t ABytes);
  ~TPortalEncodeTurn();
  TPortalEncodeTurn(const TPortalEncodeTurn&) = delete;
  TPortalEncodeTurn& operator=(const TPortalEncodeTurn&) = delete;

 private:
  void ReleaseTurn() const;
  std::int64_t FBytes;
};
unsigned PortalEncodesAtOnce();
// The budget that turns taken on this thread are weighed against.
std::int64_t PortalEncodeBudget();
// What encoding the picture holds at once: a PNG or JPEG its raster (width x height x 4, the
// player's 32-bit rows, which the encoders read in place: one 3535 x 5000 PNG raises the peak by
// 67 MiB, the raster alone); EMF and PDF are written from the display list without a page raster, so they weigh a
// small fixed amount, never above the budget (they are never refused); nothing weighs nothing.
std::int64_t PortalEncodeBytes(const TImageRecording& AImage);
inline constexpr std::int64_t kVectorEncodeBytes = std::int64_t{1} << 20;
// Tests: runs in each turn right after it is taken; it may block, which holds the turn.
TRegisteredValue<std::function<void()>>& PortalEncodeHook();

// "Method=GetDatabaseList": per configured database "[name] " CR LF and its connection parameter
// line with the password values masked; any other method answers empty text.
std::string DataRequestApplicationInfo(const std::string& AParameterText);

}  // namespace varnik
