// Page 1 of the borehole log layout (the demonstration's builder: a single-object frame at 1:100
// with a depth scale, the layer column as master, samples, ground-water and well columns, a
// variable text and a legend) over a borehole of 100 layers of a fresh demonstration database on
// SQLite, bound as an image request binds it. `BM_LogPagePng` records the calculated page as
// "/GetImage" does, plays it and encodes a PNG at 1000 pixels; `BM_FlatCairoPng` replays the same
// display list straight in cairo and pango by a flat loop and encodes it alike. Target: at most
// 1.3 times. Beside: both without encoding (`BM_LogPagePlay`, `BM_FlatCairo`) and the first
// calculation of a loaded layout, binding, pictures and pages (`BM_FirstCalculation`). B2's log as
// a PDF "/GetImage" with the layout file read anew (`BM_LogPdfReadAnew`) against its kept bytes
// (`BM_LogPdfKeptBytes`, the service's form) and a kept parsed graphic copied (`BM_LogPdfKeptCopy`),
// and the request's steps timed one by one (`BM_LogPdfStep_<step>`). The ratios and milliseconds
// are printed after the runs.
#include <benchmark/benchmark.h>

#include <cairo.h>
#include <pango/pangocairo.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "bench/support/BenchCairo.h"
#include "bench/support/BenchSupport.h"
#include "core/app/CoreStart.h"
#include "core/model/ProjectDefinitions.h"
#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "database/model/Database.h"
#include "database/model/Databases.h"
#include "database/model/DemoDatabase.h"
#include "drawings/layouts/LayoutLists.h"
#include "drawings/layouts/LayoutReport.h"
#include "drawings/tests/support/LayoutCollectionFiles.h"
#include "graphics/device/Bitmap.h"
#include "graphics/device/CairoPaint.h"
#include "graphics/device/DeviceFont.h"
#include "graphics/device/DisplayList.h"
#include "graphics/device/ImageEncoders.h"
#include "graphics/device/RasterPlayer.h"
#include "graphics/device/TextRun.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicRendering.h"
#include "graphics/document/PortalOutput.h"
#include "graphics/document/PortalRequest.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "objects/ObjectClasses.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"
#include "objects/records/DemoBoreholes.h"
#include "objects/records/DemoObjects.h"
#include "service/ServerRegistration.h"
#include "service/VarnikServiceCore.h"
#include "service/host/DemoLayout.h"
#include "service/host/DemoLogLayout.h"
#include "service/host/DemoStart.h"
#include "sql/VDODatabase.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::int32_t kLayers = 100;
constexpr std::int32_t kSampleEvery = 5;  // metres
constexpr const char* kSoils[] = {"MU", "S", "G", "U", "T"};

// The classes and the services of the server, as the service registers them.
void RegisterLogPageClasses() {
  static const bool done = [] {
    RegisterVarnikServer("LogPageBench");
    if (SystemStructures() == nullptr) CreateSystemStructures();
    return true;
  }();
  (void)done;
}

// The demonstration database and its system files in a folder of their own, grown by one
// borehole of kLayers layers of 1 m (the soils in turn, each with its sign and colour), a sample
// every kSampleEvery metres, a ground-water level and B3's well; the log layout saved beside.
class TLogPageSite {
 public:
  TLogPageSite() : FFolder(fs::temp_directory_path() / ("varnik-logpagebench-" + std::to_string(::getpid()))) {
    fs::remove_all(FFolder);
    for (const char* folder : {"bin", "data/SYSLIB", "data/CONFIG"}) fs::create_directories(FFolder / folder);
    // The core start reads its sign libraries and dictionaries from the system folder, as the
    // demonstration start writes them.
    CreateEmptySystemFiles((FFolder / "data/SYSLIB").string());
    ::setenv("VARNIK_SETTINGS_FILE", (FFolder / "settings.ini").c_str(), 1);
    SetServiceConfigFolderForTests((FFolder / "bin").string());
    SetCoreDataFolderForTests((FFolder / "data").string() + "/");
    CreateVarnikService({});
    VarnikService()->Start_VarnikCore();
    CreateDemoDatabase();
    FDatabase = ConfiguredDatabases()->WebServiceDataBaseNeeded(kDemoDatabaseName, "", "", false);
    AddBorehole();
    LayoutFile = (FFolder / "LogBench.VLO").string();
    MakeLogLayout(kDemoReportCollectionName)->SaveToFile(LayoutFile);
    // The report of the log page: the objects' overview (reference 3), then the log (1).
    MakeDemoObjectsLayout()->SaveToFile((FFolder / "Overview.VLO").string());
    CollectionFile = (FFolder / "Reports.VLC").string();
    SaveLayoutCollectionFile(CollectionFile, {{"LogBench.VLO", 1}, {"Overview.VLO", 3}},
                             {{std::string(kDemoLogReportName), {3, 1}}});
  }
  ~TLogPageSite() {
    FreeVarnikService();
    SetServiceConfigFolderForTests({});
    SetCoreDataFolderForTests({});
    std::error_code ignored;
    fs::remove_all(FFolder, ignored);
  }
  TLogPageSite(const TLogPageSite&) = delete;
  TLogPageSite& operator=(const TLogPageSite&) = delete;

  // The image request of the service for the borehole: page 1, PNG at 1000 pixels.
  std::string Request() const {
    std::string locID = std::to_string(FLOCID);
    locID.insert(0, locID.size() < 4 ? 4 - locID.size() : 0, '0');
    return "[Params]\r\nEXECUTE=ProducePortalImage\r\nPORTAL=0\r\nPageNumber=1\r\nLAYOUT=" + LayoutFile +
           "\r\n[Objects]\r\nName=" + std::string(kDemoDatabaseName) + "\r\nObjectID1=" + FPRJID + locID +
           "???000\r\n[Image]\r\nImageType=12\r\nResolution=1000\r\n[Database]\r\nName=" +
           std::string(kDemoDatabaseName) + "\r\n";
  }

  // The report's request for the demonstration boreholes B1 and B2: four pages.
  std::string ReportRequest() const {
    return "[Params]\r\nREPORTNAME=" + std::string(kDemoLogReportName) + "\r\n[Objects]\r\nName=" +
           std::string(kDemoDatabaseName) + "\r\nObjectID1=" + ObjectID("B1") + "\r\nObjectID2=" + ObjectID("B2") +
           "\r\n[Database]\r\nName=" + std::string(kDemoDatabaseName) + "\r\n";
  }

  // B2's log as "/GetImage" asks for it as PDF: all its pages.
  TPortalRequest LogPdfRequest() const {
    return PortalRequestFromIniText("[Params]\r\nEXECUTE=ProducePortalImage\r\nPORTAL=0\r\nPageNumber=1\r\nLAYOUT=" + LayoutFile +
           "\r\n[Objects]\r\nName=" + std::string(kDemoDatabaseName) + "\r\nObjectID1=" + ObjectID("B2") +
           "\r\n[Image]\r\nImageType=41\r\nResolution=1000\r\n[Database]\r\nName=" +
           std::string(kDemoDatabaseName) + "\r\n");
  }

  std::string B2ObjectID() const { return ObjectID("B2"); }

  std::string LayoutFile;
  std::string CollectionFile;

 private:
  // A request's object ID of the borehole of that short name.
  std::string ObjectID(const std::string& AShortName) const {
    std::string projectID;
    std::int32_t locationID = 0;
    if (!FindDemoObject(*FDatabase, AShortName, projectID, locationID)) return {};
    std::string locID = std::to_string(locationID);
    locID.insert(0, locID.size() < 4 ? 4 - locID.size() : 0, '0');
    return projectID + locID + "???000";
  }

  void AddBorehole() {
    TStringList keys;
    FDatabase->VDODatabase->ReadFieldValues("SELECT PRJ_ID FROM VARNIK_LOC_LOCREG ORDER BY LOCID", keys);
    FPRJID = keys[0];
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    std::string project = FPRJID;
    FLOCID = records->OBJECT_New(*FDatabase, kDemoBoreholeType, project);
    auto object = TGClass_VarnikObject::Database_Create(FDatabase);
    records->OBJECT_LoadData(*FDatabase, *object, project, FLOCID);
    FillDemoBorehole(*object, DemoBoreholeCount() - 1);  // B3: the one with a well
    object->GENDATA_SetFieldContent("LONGNAME", "Bench borehole", true, false);
    object->GENDATA_SetFieldContent("SHORTNAME", "BB", true, false);
    object->GENDATA_SetFieldContent("ZCOORDE", DemoNumber(kLayers), true, false);
    object->TABLES_TableNeeded(kDemoBoreholeLayerTable)->GetTableData()->ClearRecords();
    for (std::int32_t layer = 1; layer <= kLayers; ++layer)
      SetDemoValues(*object, kDemoBoreholeLayerTable, AppendDemoRecord(*object, kDemoBoreholeLayerTable),
                    {{"DEPTH", DemoNumber(layer)}, {"PETRO", kSoils[layer % 5]}});
    for (std::int32_t sample = 1; sample * kSampleEvery <= kLayers; ++sample)
      SetDemoValues(*object, kDemoBoreholeSampleTable, AppendDemoRecord(*object, kDemoBoreholeSampleTable),
                    {{"INVID", DemoINVID(*object, 9, static_cast<std::size_t>(sample))},
                     {"INVZBEG", DemoNumber(sample * kSampleEvery - 1)},
                     {"INVZEND", DemoNumber(sample * kSampleEvery - 0.5)},
                     {"INVNAME", "BB-" + std::to_string(sample)},
                     {"INVART", "GP"}});
    SetDemoValues(*object, kDemoBoreholeWaterTable, AppendDemoRecord(*object, kDemoBoreholeWaterTable),
                  {{"GW", "3.2"}, {"GWDATUM", "14.03.2024"}});
    object->TABLES_CalculateObjectFormulas();
    TPJO_SaveLOCOptions options;
    options.Include(slo_CalcUpdateFlags);
    records->OBJECT_SaveData(*FDatabase, *object, options);
  }

  fs::path FFolder;
  TGClass_Database* FDatabase = nullptr;
  std::string FPRJID;
  std::uint32_t FLOCID = 0;
};

TLogPageSite& Site() {
  RegisterLogPageClasses();
  static TLogPageSite site;
  return site;
}

// The layout loaded and bound as the service prepares a request's graphic.
std::unique_ptr<TGClass_Graphic> PreparedLayout() {
  const std::string request = Site().Request();
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->PORTAL_PrepareLayout(request, true, false);
  return graphic;
}

// ---- The flat loop: the list's primitives straight in cairo and pango ----

// A hatch or pattern brush as its 8 x 8 cells, clear cells in the background while it is opaque.
cairo_pattern_t* CellPattern(const TDrawState& AState) {
  const TLogBrush& brush = *AState.Brush;
  const bool hatched = brush.Style == BS_HATCHED;
  return BenchCellPattern(hatched ? HatchCells(brush.Hatch) : brush.Pattern, hatched ? brush.Color : AState.TextColor,
                          AState.BackgroundMode == OPAQUE ? std::optional<TColorRef>(AState.BackgroundColor)
                                                          : std::nullopt);
}

class TFlatCairo {
 public:
  TFlatCairo(cairo_t* ACairo) : FCairo(ACairo), FLayout(pango_cairo_create_layout(ACairo)) {
    cairo_set_antialias(FCairo, CAIRO_ANTIALIAS_NONE);
    cairo_set_line_width(FCairo, 1);
  }
  ~TFlatCairo() {
    for (auto& [state, pattern] : FPatterns) cairo_pattern_destroy(pattern);
    for (auto& [key, font] : FFonts) pango_font_description_free(font);
    g_object_unref(FLayout);
  }
  TFlatCairo(const TFlatCairo&) = delete;
  TFlatCairo& operator=(const TFlatCairo&) = delete;

  void Draw(const TDisplayList& AList) {
    for (const TPrimitive& primitive : AList.Primitives()) {
      const TDrawState& state = AList.StateOf(primitive);
      Clip(state);
      std::visit([&](const auto& body) { Draw(state, body); }, primitive.Body);
    }
  }

 private:
  void Clip(const TDrawState& AState) {
    if (FClipped && AState.ClipRect == FClip) return;
    cairo_reset_clip(FCairo);
    if (AState.ClipRect) {
      const TRect32& r = *AState.ClipRect;
      cairo_rectangle(FCairo, r.left, r.top, r.right - r.left, r.bottom - r.top);
      cairo_clip(FCairo);
    }
    FClipped = true;
    FClip = AState.ClipRect;
  }

  // The path of a figure through the pixel centres.
  void Path(const TFigure& AFigure) {
    const std::vector<TPoint32>& p = AFigure.Points;
    if (p.size() < 2) return;
    switch (AFigure.Kind) {
      case TFigureKind::Rectangle:
      case TFigureKind::RoundRect:
        cairo_rectangle(FCairo, p[0].x + 0.5, p[0].y + 0.5, p[1].x - p[0].x - 1, p[1].y - p[0].y - 1);
        break;
      case TFigureKind::Ellipse:
      case TFigureKind::Arc:
      case TFigureKind::Pie:
      case TFigureKind::Chord: {
        cairo_save(FCairo);
        cairo_translate(FCairo, (p[0].x + p[1].x) / 2.0, (p[0].y + p[1].y) / 2.0);
        cairo_scale(FCairo, std::max(1, p[1].x - p[0].x) / 2.0, std::max(1, p[1].y - p[0].y) / 2.0);
        cairo_arc(FCairo, 0, 0, 1, 0, 6.283185307179586);
        cairo_restore(FCairo);
        break;
      }
      default:
        cairo_move_to(FCairo, p[0].x + 0.5, p[0].y + 0.5);
        for (std::size_t i = 1; i < p.size(); ++i) cairo_line_to(FCairo, p[i].x + 0.5, p[i].y + 0.5);
        if (AFigure.Kind == TFigureKind::Polygon) cairo_close_path(FCairo);
        break;
    }
  }

  bool SetBrush(const TDrawState& AState) {
    if (!AState.Brush || AState.Brush->Style == BS_NULL) return false;
    if (AState.Brush->Style == BS_SOLID) {
      SetBenchCairoColour(FCairo, AState.Brush->Color);
      return true;
    }
    cairo_pattern_t*& pattern = FPatterns[&AState];
    if (pattern == nullptr) pattern = CellPattern(AState);
    cairo_set_source(FCairo, pattern);
    return true;
  }

  void Draw(const TDrawState& AState, const TFigure& AFigure) {
    const bool closed = AFigure.Kind != TFigureKind::Line && AFigure.Kind != TFigureKind::Polyline &&
                        AFigure.Kind != TFigureKind::Arc;
    const bool stroked = AState.Pen && AState.Pen->Style != PS_NULL;
    Path(AFigure);
    if (closed && SetBrush(AState)) {
      cairo_set_fill_rule(FCairo, AState.FillMode == ALTERNATE ? CAIRO_FILL_RULE_EVEN_ODD : CAIRO_FILL_RULE_WINDING);
      stroked ? cairo_fill_preserve(FCairo) : cairo_fill(FCairo);
    }
    if (!stroked) {
      cairo_new_path(FCairo);
      return;
    }
    cairo_set_line_width(FCairo, std::max(1, AState.Pen->Width));
    SetBenchCairoColour(FCairo, AState.Pen->Color);
    cairo_stroke(FCairo);
  }

  void Draw(const TDrawState&, const TPixelRun& ARun) {
    for (const TPoint32 p : ARun.Pixels) cairo_rectangle(FCairo, p.x, p.y, 1, 1);
    SetBenchCairoColour(FCairo, ARun.Color);
    cairo_fill(FCairo);
  }

  // The text laid out by pango in the run's face and size from its reference point.
  void Draw(const TDrawState& AState, const TTextDraw& AText) {
    if (!AText.Run || !AText.Run->Font) return;
    const TDeviceFont& font = *AText.Run->Font;
    PangoFontDescription*& description = FFonts[font.Key()];
    if (description == nullptr) {
      description = pango_font_description_new();
      pango_font_description_set_family(description, font.Family().c_str());
      pango_font_description_set_absolute_size(description, font.EmSize() * PANGO_SCALE);
      pango_font_description_set_weight(description, static_cast<PangoWeight>(font.Metrics().Weight));
      if (font.Metrics().Italic) pango_font_description_set_style(description, PANGO_STYLE_ITALIC);
    }
    pango_layout_set_font_description(FLayout, description);
    pango_layout_set_text(FLayout, AText.Run->Text.data(), static_cast<int>(AText.Run->Text.size()));
    double x = AText.Origin.x, y = AText.Origin.y;
    const std::uint32_t horizontal = AState.TextAlign & TA_CENTER;
    if (horizontal == TA_RIGHT) x -= AText.Run->Width;
    if (horizontal == TA_CENTER) x -= AText.Run->Width / 2.0;
    if ((AState.TextAlign & TA_BASELINE) == TA_BASELINE) y -= font.Metrics().Ascent;
    else if (AState.TextAlign & TA_BOTTOM) y -= font.Metrics().Height;
    cairo_save(FCairo);
    cairo_set_antialias(FCairo, CAIRO_ANTIALIAS_DEFAULT);
    SetBenchCairoColour(FCairo, AState.TextColor);
    cairo_move_to(FCairo, x, y);
    pango_cairo_show_layout(FCairo, FLayout);
    cairo_restore(FCairo);
  }

  void Draw(const TDrawState&, const TBitmapDraw& ADraw) {
    if (!ADraw.Bitmap) return;
    const TBitmap& bitmap = *ADraw.Bitmap;
    cairo_surface_t* source = cairo_image_surface_create_for_data(
        const_cast<std::uint8_t*>(bitmap.Data()),
        bitmap.Format() == TPixelFormat::Argb32 ? CAIRO_FORMAT_ARGB32 : CAIRO_FORMAT_RGB24, bitmap.Width(),
        bitmap.Height(), bitmap.Stride());
    const TRect32& d = ADraw.Dest;
    const TRect32& s = ADraw.SourceBox;
    cairo_save(FCairo);
    cairo_rectangle(FCairo, d.left, d.top, d.right - d.left, d.bottom - d.top);
    cairo_clip(FCairo);
    cairo_translate(FCairo, d.left, d.top);
    if (s.right > s.left && s.bottom > s.top)
      cairo_scale(FCairo, double(d.right - d.left) / (s.right - s.left), double(d.bottom - d.top) / (s.bottom - s.top));
    cairo_set_source_surface(FCairo, source, -s.left, -s.top);
    cairo_paint(FCairo);
    cairo_restore(FCairo);
    cairo_surface_destroy(source);
  }

  void Draw(const TDrawState& AState, const TRegionFill&) { (void)AState; }

  cairo_t* FCairo;
  PangoLayout* FLayout;
  bool FClipped = false;
  std::optional<TRect32> FClip;
  std::map<const TDrawState*, cairo_pattern_t*> FPatterns;
  std::map<std::string, PangoFontDescription*> FFonts;
};

// The list drawn by the flat loop onto a white page of its size.
TBitmap FlatCairo(const TDisplayList& AList) {
  TBitmap page(AList.Width(), AList.Height(), TPixelFormat::Rgb24);
  cairo_surface_t* surface = cairo_image_surface_create_for_data(page.MutableData(), CAIRO_FORMAT_RGB24, page.Width(),
                                                                 page.Height(), page.Stride());
  cairo_t* cairo = cairo_create(surface);
  cairo_set_source_rgb(cairo, 1, 1, 1);
  cairo_paint(cairo);
  {
    TFlatCairo flat(cairo);
    flat.Draw(AList);
  }
  cairo_destroy(cairo);
  cairo_surface_flush(surface);
  cairo_surface_destroy(surface);
  return page;
}

// ---- The rows ----

struct TRecorded {
  std::unique_ptr<TGClass_Graphic> Graphic;
  TPortalImageRecording Recording;
};

// The prepared layout and its page recorded once, or the row skipped with why not.
bool Recorded(benchmark::State& AState, TRecorded& AOut) {
  AOut.Graphic = PreparedLayout();
  AOut.Recording = AOut.Graphic->PORTAL_RecordImage(PortalRequestFromIniText(Site().Request()));
  if (!AOut.Recording.Image.Page.List || AOut.Recording.Image.Width != 707) {
    AState.SkipWithError("the log page did not record at 707 pixels");
    return false;
  }
  // 100 m at 1:100 take five pages: fewer, and the frame was not bound to the borehole.
  if (AOut.Recording.PageCount != 5) {
    AState.SkipWithError(("the log has " + std::to_string(AOut.Recording.PageCount) + " pages, not 5").c_str());
    return false;
  }
  AState.counters["primitives"] = static_cast<double>(AOut.Recording.Image.Page.List->Primitives().size());
  AState.counters["pages"] = AOut.Recording.PageCount;
  return true;
}

void BM_LogPagePng(benchmark::State& AState) {
  TRecorded page;
  std::size_t bytes = 0;
  MeasureSkippingOnError(AState, 1, [&] {
    if (!Recorded(AState, page)) return;
    const TPortalRequest request = PortalRequestFromIniText(Site().Request());
    for (auto _ : AState) bytes = EncodePortalImage(page.Graphic->PORTAL_RecordImage(request)).size();
  });
  AState.counters["bytes"] = static_cast<double>(bytes);
}

void BM_LogPagePlay(benchmark::State& AState) {
  TRecorded page;
  MeasureSkippingOnError(AState, 1, [&] {
    if (!Recorded(AState, page)) return;
    const TPortalRequest request = PortalRequestFromIniText(Site().Request());
    for (auto _ : AState) {
      const TPortalImageRecording recording = page.Graphic->PORTAL_RecordImage(request);
      TRasterPlayer player(recording.Image.Width, recording.Image.Height);
      recording.Image.Page.List->Play(player);
      benchmark::DoNotOptimize(player.Image().Data());
    }
  });
}

void BM_FlatCairoPng(benchmark::State& AState) {
  TRecorded page;
  std::size_t bytes = 0;
  MeasureSkippingOnError(AState, 1, [&] {
    if (!Recorded(AState, page)) return;
    const TDisplayList& list = *page.Recording.Image.Page.List;
    for (auto _ : AState) bytes = EncodePng(FlatCairo(list), page.Recording.Image.PixelsPerMetre).size();
  });
  AState.counters["bytes"] = static_cast<double>(bytes);
}

void BM_FlatCairo(benchmark::State& AState) {
  TRecorded page;
  MeasureSkippingOnError(AState, 1, [&] {
    if (!Recorded(AState, page)) return;
    const TDisplayList& list = *page.Recording.Image.Page.List;
    for (auto _ : AState) benchmark::DoNotOptimize(FlatCairo(list).Data());
  });
}

// A loaded layout bound to the borehole: its frame loads the object and calculates the columns'
// pictures, pages and legend.
void BM_FirstCalculation(benchmark::State& AState) {
  std::int32_t pages = 0;
  MeasureSkippingOnError(AState, 1, [&] {
    const TPortalRequest request = PortalRequestFromIniText(Site().Request());
    TPortalRequest countRequest = request;
    countRequest.ResultType = portal_ini::kPageCountResult;
    for (auto _ : AState) {
      AState.PauseTiming();
      auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
      graphic->LoadFromFileExt(Site().LayoutFile);
      AState.ResumeTiming();
      graphic->PORTAL_PrepareLayout(request, false, false);
      pages = graphic->PORTAL_RecordImage(countRequest).PageCount;
      AState.PauseTiming();
      graphic.reset();
      AState.ResumeTiming();
    }
  });
  AState.counters["pages"] = pages;
}

// ---- B2's log page as PDF: the typed request against the ini text it replaced ----

// The request as the server builds it for B2's log page as "/GetImage" PDF.
TPortalRequest B2PdfRequest() {
  TPortalRequest request = PortalRequestFromIniText(Site().Request());
  request.ObjectKeys.front().ObjectID = Site().B2ObjectID();
  request.ImageType = 41;
  return request;
}

// The layout loaded, the request bound and page 1 recorded and written as PDF; with AThroughIni
// the request travels as before: written as ini text and read by the binding and by the
// recording, each for itself. The gap is a few microseconds of a page of milliseconds: below
// the noise of two rows timed apart on a loaded machine.
std::size_t LogPagePdf(const TPortalRequest& ARequest, bool AThroughIni) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->LoadFromFileExt(Site().LayoutFile);
  if (!AThroughIni) {
    graphic->PORTAL_PrepareLayout(ARequest, false, false);
    return EncodePortalImage(graphic->PORTAL_RecordImage(ARequest)).size();
  }
  const std::string text = PortalRequestToIniText(ARequest);
  graphic->PORTAL_PrepareLayout(PortalRequestFromIniText(text), false, false);
  return EncodePortalImage(graphic->PORTAL_RecordImage(PortalRequestFromIniText(text))).size();
}

// The typed road's time over the ini road's, per iteration: both run in every iteration, in turns
// of order, so each pair sees the same load; the row's figure is the median of these.
std::vector<double>& PairedPdfRatios() {
  static std::vector<double> ratios;
  return ratios;
}

// Manual time: the typed road's alone; "ini_ms" the other road's mean.
void BM_LogPagePdfRequests(benchmark::State& AState) {
  std::size_t bytes = 0;
  double iniSeconds = 0;
  MeasureSkippingOnError(AState, 1, [&] {
    const TPortalRequest typed = B2PdfRequest();
    if (typed.ObjectKeys.front().ObjectID.empty()) return AState.SkipWithError("no borehole B2");
    bool typedFirst = false;
    const auto timed = [&](bool AThroughIni) {
      const auto start = std::chrono::steady_clock::now();
      bytes = LogPagePdf(typed, AThroughIni);
      return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    };
    for (auto _ : AState) {
      typedFirst = !typedFirst;
      const double first = timed(!typedFirst);
      const double second = timed(typedFirst);
      const double typedTime = typedFirst ? first : second, iniTime = typedFirst ? second : first;
      AState.SetIterationTime(typedTime);
      iniSeconds += iniTime;
      PairedPdfRatios().push_back(typedTime / iniTime);
    }
  });
  AState.counters["KB"] = static_cast<double>(bytes) / 1024;
  AState.counters["ini_ms"] = AState.iterations() > 0 ? iniSeconds * 1000 / static_cast<double>(AState.iterations()) : 0;
}

// What the typed road leaves out: the request written as ini text and read twice.
void BM_PortalRequestIniRoundTrip(benchmark::State& AState) {
  const TPortalRequest typed = B2PdfRequest();
  for (auto _ : AState) {
    const std::string text = PortalRequestToIniText(typed);
    benchmark::DoNotOptimize(PortalRequestFromIniText(text));
    benchmark::DoNotOptimize(PortalRequestFromIniText(text));
  }
}

// The pages of a PDF by its page objects.
std::int32_t PdfPages(const std::string& APdf) {
  std::int32_t pages = 0;
  for (std::size_t at = APdf.find("/Type /Page"); at != std::string::npos; at = APdf.find("/Type /Page", at + 1))
    pages += APdf.compare(at, 12, "/Type /Pages") != 0 ? 1 : 0;
  return pages;
}

// "/GetPortalReport" of the collection for B1 and B2: the overview, B1's page, B2's two pages.
void BM_ReportPdf(benchmark::State& AState) {
  std::string pdf;
  MeasureSkippingOnError(AState, 1, [&] {
    const std::string request = Site().ReportRequest();
    for (auto _ : AState) {
      const std::unique_ptr<TGClass_LayoutReferenceList> collection = LoadLayoutCollectionFile(Site().CollectionFile);
      pdf = PORTAL_ProduceReport(*collection, PortalRequestFromIniText(request));
    }
  });
  AState.counters["pages"] = PdfPages(pdf);
  AState.counters["KB"] = static_cast<double>(pdf.size()) / 1024;
  if (PdfPages(pdf) != 4) AState.SkipWithError("the report has not four pages");
}

// ---- B2's log as PDF: the layout file read anew per request against the layout kept ----

// The rest of "/GetImage" of B2's log as PDF on a loaded graphic, as the service answers it: the
// binding, the recording of its pages and the PDF.
std::size_t LogPdfAnswer(TGClass_Graphic& AGraphic, const TPortalRequest& ARequest, bool ALoadLayout) {
  AGraphic.PORTAL_PrepareLayout(ARequest, ALoadLayout, false);
  return EncodePortalImage(AGraphic.PORTAL_RecordImage(ARequest)).size();
}

// The file read and parsed for every request, as before the layout cache.
void BM_LogPdfReadAnew(benchmark::State& AState) {
  std::size_t bytes = 0;
  MeasureSkippingOnError(AState, 1, [&] {
    const TPortalRequest request = Site().LogPdfRequest();
    for (auto _ : AState) {
      auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
      graphic->LoadFromFileExt(Site().LayoutFile);
      bytes = LogPdfAnswer(*graphic, request, false);
    }
  });
  AState.counters["KB"] = static_cast<double>(bytes) / 1024;
}

// The request as the service runs it: the file's kept bytes parsed (a time stamp and size check).
void BM_LogPdfKeptBytes(benchmark::State& AState) {
  std::size_t bytes = 0;
  MeasureSkippingOnError(AState, 1, [&] {
    const TPortalRequest request = Site().LogPdfRequest();
    for (auto _ : AState) bytes = LogPdfAnswer(*TG_Varnik::CreateRoot<TGClass_Graphic>(), request, true);
  });
  AState.counters["KB"] = static_cast<double>(bytes) / 1024;
}

// The form not taken: a parsed graphic kept and deep-copied per request, the copy given the
// load's run-time state (file name, session) and its first calculation.
void BM_LogPdfKeptCopy(benchmark::State& AState) {
  std::size_t bytes = 0;
  MeasureSkippingOnError(AState, 1, [&] {
    const TPortalRequest request = Site().LogPdfRequest();
    auto kept = TG_Varnik::CreateRoot<TGClass_Graphic>();
    TVarnikStream stream;
    stream.LoadFromFile(Site().LayoutFile);
    kept->LoadVarnikClassFromStream(stream);
    for (auto _ : AState) {
      std::unique_ptr<TG_Varnik> copy = kept->CreateRootClassCopy();
      auto& graphic = dynamic_cast<TGClass_Graphic&>(*copy);
      graphic.SetClassFileName(Site().LayoutFile);
      graphic.CreateSessionID();
      graphic.CALC_Initialization();
      bytes = LogPdfAnswer(graphic, request, false);
    }
  });
  AState.counters["KB"] = static_cast<double>(bytes) / 1024;
}

// Where the request's time goes, one step timed each: the file read, its parse, a deep copy of
// the parsed graphic, the first calculation, the binding, the recording of the pages, the PDF.
enum TLogPdfStep : std::int64_t { lps_Read, lps_Parse, lps_Copy, lps_FirstCalculation, lps_Binding, lps_Record, lps_Pdf };
// The rows' names: the times after the runs are kept by name, without the arguments.
constexpr const char* kLogPdfStepNames[] = {"Read", "Parse", "Copy", "FirstCalculation", "Binding", "Record", "Pdf"};

std::string LogPdfStepRow(std::int64_t AStep) { return std::string("BM_LogPdfStep_") + kLogPdfStepNames[AStep]; }

void BM_LogPdfStep(benchmark::State& AState, TLogPdfStep step) {
  MeasureSkippingOnError(AState, 1, [&] {
    const TPortalRequest request = Site().LogPdfRequest();
    // Only the step's own call runs timed.
    const auto timed = [&](TLogPdfStep AStep, const auto& ACall) {
      if (AStep == step) AState.ResumeTiming();
      ACall();
      if (AStep == step) AState.PauseTiming();
    };
    for (auto _ : AState) {
      AState.PauseTiming();
      auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
      TVarnikStream stream;
      std::unique_ptr<TG_Varnik> copy;
      TPortalImageRecording recording;
      timed(lps_Read, [&] { stream.LoadFromFile(Site().LayoutFile); });
      timed(lps_Parse, [&] { graphic->LoadVarnikClassFromStream(stream); });
      timed(lps_Copy, [&] { copy = graphic->CreateRootClassCopy(); });
      graphic->SetClassFileName(Site().LayoutFile);
      timed(lps_FirstCalculation, [&] { graphic->CALC_Initialization(); });
      timed(lps_Binding, [&] { graphic->PORTAL_PrepareLayout(request, false, false); });
      timed(lps_Record, [&] { recording = graphic->PORTAL_RecordImage(request); });
      timed(lps_Pdf, [&] { benchmark::DoNotOptimize(EncodePortalImage(recording).size()); });
      copy.reset();
      graphic.reset();
      AState.ResumeTiming();
    }
  });
}

BENCHMARK(BM_LogPdfReadAnew)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogPdfKeptBytes)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogPdfKeptCopy)->Unit(benchmark::kMillisecond);
const bool GLogPdfStepsRegistered = [] {
  for (std::int64_t step = lps_Read; step <= lps_Pdf; ++step)
    benchmark::RegisterBenchmark(LogPdfStepRow(step).c_str(), BM_LogPdfStep, static_cast<TLogPdfStep>(step))
        ->Unit(benchmark::kMillisecond);
  return true;
}();

BENCHMARK(BM_LogPagePng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatCairoPng)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogPagePlay)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FlatCairo)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_FirstCalculation)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ReportPdf)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LogPagePdfRequests)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK(BM_PortalRequestIniRoundTrip)->Unit(benchmark::kMicrosecond);

// The kept layout's rows after the runs: the two kept forms against the file read anew, and the
// milliseconds of the request's steps.
void PrintLogPdfRows(const TBenchTimesReporter& ATimes) {
  const double anew = ATimes.MedianRealTime("BM_LogPdfReadAnew");
  PrintBenchRatio("B2's log PDF, layout bytes kept / file read anew", ATimes.MedianRealTime("BM_LogPdfKeptBytes"), anew,
                  0.7);
  PrintBenchCost("B2's log PDF, parsed layout copied / file read anew", ATimes.MedianRealTime("BM_LogPdfKeptCopy"),
                 anew);
  std::printf("ms: log PDF read anew %.2f; steps:", anew);
  for (std::int64_t step = lps_Read; step <= lps_Pdf; ++step)
    std::printf(" %s %.2f", kLogPdfStepNames[step], ATimes.MedianRealTime(LogPdfStepRow(step)));
  std::printf("\n");
}

}  // namespace
}  // namespace varnik

int main(int argc, char** argv) {
  using namespace varnik;
  return RunBenchmarks(argc, argv, [](const TBenchTimesReporter& times) {
    std::printf("\n");
    PrintBenchRatio("log page PNG / flat cairo and pango PNG", times.MedianRealTime("BM_LogPagePng"),
                    times.MedianRealTime("BM_FlatCairoPng"), 1.3);
    PrintBenchRatio("without encoding", times.MedianRealTime("BM_LogPagePlay"), times.MedianRealTime("BM_FlatCairo"),
                    1.3);
    std::vector<double> ratios = PairedPdfRatios();
    std::sort(ratios.begin(), ratios.end());
    PrintBenchRatio("B2 log page PDF: typed request / ini text", ratios.empty() ? std::nan("") : ratios[ratios.size() / 2],
                    1.0, 1.0);
    std::printf("us: the request's ini text written and read twice %.1f\n",
                times.MedianRealTime("BM_PortalRequestIniRoundTrip"));
    std::printf("ms: page PNG %.2f, flat PNG %.2f, page played %.2f, flat %.2f, first calculation %.2f, report PDF %.1f\n",
                times.MedianRealTime("BM_LogPagePng"), times.MedianRealTime("BM_FlatCairoPng"),
                times.MedianRealTime("BM_LogPagePlay"), times.MedianRealTime("BM_FlatCairo"),
                times.MedianRealTime("BM_FirstCalculation"), times.MedianRealTime("BM_ReportPdf"));
    PrintLogPdfRows(times);
  });
}
