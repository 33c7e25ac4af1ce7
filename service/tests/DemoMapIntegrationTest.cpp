// The demonstration map on the executable started with "-demo": "/GetMap" lists "DemoMap", answers
// its description, its query layer's boreholes in geographic degrees (the second time from the
// cache) and its preview; unknown layers and maps of other users are refused.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <span>
#include <string>
#include <vector>

#include "core/net/CoordinateService.h"
#include "core/util/ClassStream.h"
#include "graphics/device/Bitmap.h"
#include "graphics/pictures/RasterDecoders.h"
#include "maps/MapClasses.h"
#include "maps/model/EGISMap.h"
#include "maps/web/DemoMap.h"
#include "model/documents/DocumentItem.h"
#include "service/tests/support/DemoServiceTest.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Drives a spawned service over HTTP and compares its map answers with values the test knows or
// works out itself. The suite starts the service once to create the demonstration database, stops
// it, adds a restricted copy of the map to the SQLite file and starts it again; the tests then
// share that second process and its token. List, description and layer are checked as JSON, the
// preview pixel by pixel, and refusals by the error page together with the server's log. The log
// and the answer files grow while the suite runs, so those checks compare counts from before and
// after a request.
constexpr std::string_view kMaps = "/GetMap?WEBSITE=VarnikDemo";

// A borehole as the map holds it: X and Y are in the map's own system, EPSG 31467, not in degrees.
struct TBorehole {
  std::string ShortName;
  double X, Y;
};
// The expected positions are written out here rather than read from the service, so that
// description, layer and preview are all measured against the same independent values.
const std::vector<TBorehole> kBoreholes = {
    {"N1", 3512480.5, 5804120.25}, {"N2", 3512610.0, 5804275.5}, {"N3", 3512395.75, 5804390.0}};

// The lines of AText that hold AFragment.
std::size_t TextLines(const std::string& AText, const std::string& AFragment) {
  // Each search resumes one character after the last hit; a text without the fragment gives 0.
  std::size_t count = 0;
  for (std::size_t at = AText.find(AFragment); at != std::string::npos; at = AText.find(AFragment, at + 1)) ++count;
  return count;
}

// Counts through all subfolders. Other JSON files below the root are counted too, so only the
// difference between two calls says anything.
std::size_t AnswerFileCount(const fs::path& ARoot) {
  std::size_t count = 0;
  for (const auto& entry : fs::recursive_directory_iterator(ARoot))
    if (entry.is_regular_file() && entry.path().extension() == ".json") ++count;
  return count;
}

// On the database file: "read" writes the stored content of the map ASource into the file
// AContent; "copy" adds a copy of its rows as AName, with a new ID and GUID and AContent's bytes.
constexpr std::string_view kCopyStoredMap = R"(
import sqlite3, sys, uuid
db, source, name, content, mode = sys.argv[1:6]
con = sqlite3.connect(db)
tables = [r[0] for r in con.execute("SELECT name FROM sqlite_master WHERE type='table'")]
data = next(t for t in tables if t.upper().endswith('ADC_ADCDATA'))
link = next(t for t in tables if t.upper().endswith('ADC_ADCLINK'))
row = con.execute('SELECT ADC_ID, ADC_DATA FROM %s WHERE ADC_NAME = ?' % data, (source,)).fetchone()
if mode == 'read':
    open(content, 'wb').write(row[1])
    print('read')
    sys.exit(0)
new_id = con.execute('SELECT MAX(ADC_ID) FROM %s' % data).fetchone()[0] + 1
for table in (data, link):
    columns = [c[1] for c in con.execute('PRAGMA table_info(%s)' % table)]
    for values in con.execute('SELECT * FROM %s WHERE ADC_ID = ?' % table, (row[0],)).fetchall():
        values = list(values)
        for i, column in enumerate(columns):
            upper = column.upper()
            if upper == 'ADC_ID': values[i] = new_id
            elif upper == 'ADC_NAME': values[i] = name
            elif upper == 'VARNIKGUID': values[i] = '{' + str(uuid.uuid4()).upper() + '}'
            elif upper == 'ADC_DATA': values[i] = open(content, 'rb').read()
        con.execute('INSERT INTO %s (%s) VALUES (%s)' % (table, ','.join(columns), ','.join('?' * len(columns))), values)
con.commit()
print('copied')
)";

// "DemoMap" copied as AName, its web settings restricted to users the demonstration has not.
bool AddRestrictedDemoMapCopy(const fs::path& ADatabase, const std::string& AName, const fs::path& AWorkFolder) {
  // One file serves both directions: "read" puts the stored bytes here, and the changed map
  // overwrites them before "copy" picks them up.
  const fs::path stored = AWorkFolder / "DemoMap.zip";
  // These are the script's arguments after the database, in the order it unpacks them: source, new
  // name, content file. Each call appends the mode as the last one.
  const std::string names = " DemoMap " + AName + " " + ShellQuote(stored.string());
  if (PythonOutput(std::string(kCopyStoredMap), ADatabase, names + " read") != "read") return false;
  TVarnikStream content(std::vector<std::uint8_t>(FileBytes(stored)));
  // The column holds the map packed, so it is unpacked before the class can be loaded from the
  // stream.
  UnzipStoredArchiveInPlace(content);
  auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
  map->LoadVarnikClassFromStream(content);
  // Only the switch is turned on; no user is entered here.
  map->NeedWebMapSettings().NeedUserRestrictions().SetRestrictionsEnabled(true);
  TVarnikStream saved;
  map->SaveVarnikClassToStream(saved);
  auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
  // The way back mirrors the reading: plain bytes go into the item, ZipData packs them, and the
  // packed bytes are what the script inserts unchanged.
  item->SetADC_DATABytes(saved.Bytes());
  item->SetDataCompressed(true);
  item->ZipData();
  PutFileBytes(stored, item->ADC_DATA()->Bytes());
  // The script gives the copy the largest ADC_ID plus one, for example 8 after 7, and uses it in
  // the data and the link table alike, so the copied rows still belong together.
  return PythonOutput(std::string(kCopyStoredMap), ADatabase, names + " copy") == "copied";
}

// The map classes are needed in the test process itself, because the restricted copy is made by
// loading and saving a map here and not in the service.
void ProvideDemoMapTestClasses() {
  ProvideLayoutTestClasses();
  RegisterMapClasses();
}

// The demonstration map as the restricted copy's pattern: a second start adds nothing, so the
// test's own map "RestrictedMap", open to another web user only, is put in while it is stopped.
class DemoMapTest : public TDemoServiceTest<DemoMapTest> {
 public:
  // Also passed to TSpawnedService in the set-up below.
  static constexpr const char* kFolderPrefix = "varnik-demo-map";

  // As the suites of TDemoServiceTest, with the map classes in the test's own registry.
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideDemoMapTestClasses);
    FService = std::make_unique<TSpawnedService>(kFolderPrefix);
    // The configuration has to be in place before the first start.
    FService->NewConfiguration()->SaveVarnikClassToFile((FService->Folder().Bin() / "VarnikService.cfg").string());
    FService->Start("-demo");
    // A fatal assertion inside Start only leaves Start, so the set-up has to ask for the failure
    // and return by itself.
    if (HasFatalFailure()) return;
    FService->Stop();
    const fs::path database = FService->Folder().ProgramData() / "VarnikDemo.sqlite";
    // The first start has created the database, and the service is stopped while the script writes
    // to it. The result is kept rather than asserted here; the list test checks it.
    FRestrictedAdded = AddRestrictedDemoMapCopy(database, "RestrictedMap", FService->Folder().Root);
    FService->Start("-demo");
    if (HasFatalFailure()) return;
    // Fetched after the second start, so the token comes from the process that the tests talk to.
    FToken = FService->DemoUserToken();
  }

  // Parsing without exceptions: a body that is not JSON gives a discarded value, which callers
  // detect with is_discarded or is_object and can report along with the body.
  static json JSONOf(const TAnswer& AAnswer) { return json::parse(AAnswer.Body, nullptr, false); }

  static inline bool FRestrictedAdded = false;
};

TEST_F(DemoMapTest, TheListHoldsTheDemonstrationMapOnlyAndOnce) {
  ASSERT_FALSE(FToken.empty());
  // Without the copy in the database, a list of one map would not show that the restricted one is
  // held back.
  ASSERT_TRUE(FRestrictedAdded);
  const TAnswer list = Request(std::string(kMaps));
  ASSERT_EQ(list.Status, 200) << list.Body;
  const json answer = JSONOf(list);
  ASSERT_FALSE(answer.is_discarded()) << list.Body;
  const json& table = answer["FDBS"]["Manager"]["TableList"][0];
  ASSERT_EQ(table["ColumnList"].size(), 2U) << list.Body;
  EXPECT_EQ(table["ColumnList"][0]["Name"], "ID");
  EXPECT_EQ(table["ColumnList"][1]["Name"], "Name");
  const json& rows = table["RowList"];
  // One row proves two things: the restricted copy is left out, and the second start did not add
  // "DemoMap" again.
  ASSERT_EQ(rows.size(), 1U) << list.Body;
  EXPECT_EQ(rows[0]["Original"]["Name"], "DemoMap");
  const std::string guid = rows[0]["Original"]["ID"];
  // A GUID of 36 characters with its two braces.
  EXPECT_EQ(guid.size(), 38U) << guid;
  EXPECT_EQ(guid.front(), '{');
}

TEST_F(DemoMapTest, TheDescriptionNamesTheSystemTheExtentAndTheLayersInOrder) {
  const TAnswer description = Request(std::string(kMaps) + "&MapName=DemoMap");
  ASSERT_EQ(description.Status, 200) << description.Body;
  const json map = JSONOf(description);
  ASSERT_TRUE(map.is_object()) << description.Body;
  EXPECT_EQ(map["Name"], "DemoMap");
  EXPECT_EQ(map["EPSG"], 31467);
  ASSERT_EQ(map["Extent"].size(), 4U) << description.Body;
  // The extent is an array in the order left, bottom, right, top.
  const double xMin = map["Extent"][0], yMin = map["Extent"][1], xMax = map["Extent"][2], yMax = map["Extent"][3];
  for (const TBorehole& borehole : kBoreholes) {
    // The comparisons are strict: a borehole exactly on the edge of the extent fails too.
    EXPECT_GT(borehole.X, xMin) << borehole.ShortName;
    EXPECT_LT(borehole.X, xMax) << borehole.ShortName;
    EXPECT_GT(borehole.Y, yMin) << borehole.ShortName;
    EXPECT_LT(borehole.Y, yMax) << borehole.ShortName;
  }
  ASSERT_EQ(map["Layers"].size(), 2U) << description.Body;
  EXPECT_EQ(map["Layers"][0]["Name"], "Boreholes");
  EXPECT_EQ(map["Layers"][0]["Visible"], true);
  EXPECT_EQ(map["Layers"][1]["Name"], "Fields");
}

TEST_F(DemoMapTest, TheBoreholesLayerAnswersDegreesAndComesFromTheCacheTheSecondTime) {
  // The layer is called "Boreholes" in the description; the lower-case name here also shows that
  // case does not matter.
  const std::string target = std::string(kMaps) + "&MapName=DemoMap&LAYER=boreholes";
  // Taken before the first request, since the service folder may already hold other JSON files.
  const std::size_t before = AnswerFileCount(FService->Folder().Root);
  const TAnswer first = Request(target);
  ASSERT_EQ(first.Status, 200) << first.Body;
  // The answer's file stays for the cache (an uncached one is deleted at once).
  const std::size_t files = AnswerFileCount(FService->Folder().Root);
  EXPECT_EQ(files, before + 1);
  const json layer = JSONOf(first);
  ASSERT_TRUE(layer.is_object()) << first.Body;
  EXPECT_EQ(layer["type"], "FeatureCollection");
  // Every object of the project with coordinates: the three northern boreholes among them.
  ASSERT_GE(layer["features"].size(), kBoreholes.size()) << first.Body;
  for (const TBorehole& borehole : kBoreholes) {
    double longitude = 0, latitude = 0;
    // The expected degrees come from the same conversion call in the test process, from the map's
    // system to EPSG 4326.
    ASSERT_TRUE(CoordConvert2DByEPSG(31467, 4326, borehole.X, borehole.Y, longitude, latitude));
    bool found = false;
    for (const json& feature : layer["features"]) {
      // The layer may hold further objects in any order, so the borehole is searched by its short
      // name and the rest are passed over.
      if (feature["properties"]["SHORTNAME"] != borehole.ShortName) continue;
      found = true;
      EXPECT_EQ(feature["geometry"]["type"], "Point");
      // Longitude comes first in a GeoJSON position. The tolerance of 1e-7 degrees is about one
      // centimetre on the ground.
      EXPECT_NEAR(feature["geometry"]["coordinates"][0].get<double>(), longitude, 1e-7) << borehole.ShortName;
      EXPECT_NEAR(feature["geometry"]["coordinates"][1].get<double>(), latitude, 1e-7) << borehole.ShortName;
      // The number is the short name without its letter: "N1" gives "Borehole North 1".
      EXPECT_EQ(feature["properties"]["LONGNAME"], "Borehole North " + borehole.ShortName.substr(1));
      EXPECT_EQ(feature["properties"]["ObjectID"].get<std::string>().size(), 16U);
    }
    EXPECT_TRUE(found) << borehole.ShortName << "\n" << first.Body;
  }

  const TAnswer again = Request(target);
  ASSERT_EQ(again.Status, 200);
  // An equal body alone could also come from a second calculation; the unchanged file count below
  // completes the proof.
  EXPECT_EQ(again.Body, first.Body);
  EXPECT_EQ(AnswerFileCount(FService->Folder().Root), files) << "the cached answer makes no new file";
}

TEST_F(DemoMapTest, TheThumbnailShowsRedBoreholesOnPaleFieldsWithAWhiteMargin) {
  const TAnswer description = Request(std::string(kMaps) + "&MapName=DemoMap");
  // The extent is needed to work out where a map position falls in the picture.
  const json map = JSONOf(description);
  ASSERT_TRUE(map.is_object()) << description.Body;
  const TAnswer thumb = Request(std::string(kMaps) + "&MapName=DemoMap&Thumb=1");
  ASSERT_EQ(thumb.Status, 200) << thumb.Body;
  const auto [width, height] = PngSize(thumb.Body);
  // The longer side is fixed at 512 pixels; the shorter one follows from the shape of the map.
  EXPECT_EQ(std::max(width, height), 512U);
  const std::span<const std::uint8_t> bytes(reinterpret_cast<const std::uint8_t*>(thumb.Body.data()),
                                            thumb.Body.size());
  // In this format a pixel reads as 0xAARRGGBB, which the colour checks below take apart by
  // shifts.
  const TBitmap pixels = DecodeRasterPicture(bytes, gifmt_png, "thumb").Pixels->Converted(TPixelFormat::Argb32);

  // The extent widened by 5 % per side, drawn at one scale both ways and centred.
  double xMin = map["Extent"][0], yMin = map["Extent"][1], xMax = map["Extent"][2], yMax = map["Extent"][3];
  // An extent 1000 wide gains 50 on each side and becomes 1100. Both margins are computed before
  // the limits change, as they depend on the original size.
  const double dx = (xMax - xMin) * 0.05, dy = (yMax - yMin) * 0.05;
  xMin -= dx, xMax += dx, yMin -= dy, yMax += dy;
  // The smaller of the two ratios makes the whole extent fit. The direction with the larger ratio
  // keeps spare pixels, which are split evenly into left or top.
  const double scale = std::min(pixels.Width() / (xMax - xMin), pixels.Height() / (yMax - yMin));
  const double left = (pixels.Width() - scale * (xMax - xMin)) / 2;
  const double top = (pixels.Height() - scale * (yMax - yMin)) / 2;
  const auto pixelAt = [&](double AX, double AY) {
    const auto x = static_cast<std::int32_t>(std::lround(left + (AX - xMin) * scale));
    // Map Y grows upwards and picture rows grow downwards, so yMax falls on the top row.
    const auto y = static_cast<std::int32_t>(std::lround(top + (yMax - AY) * scale));
    // A position on the right or lower limit can round to the width or height itself, one past the
    // last pixel.
    return pixels.Pixel(std::clamp(x, 0, pixels.Width() - 1), std::clamp(y, 0, pixels.Height() - 1));
  };
  // Limits instead of one exact colour leave room for blended edges: 0xC81414 (200, 20, 20)
  // passes, while white fails on green and blue.
  const auto isRed = [](std::uint32_t AColour) {
    const std::uint32_t r = (AColour >> 16) & 0xFF, g = (AColour >> 8) & 0xFF, b = AColour & 0xFF;
    return r > 180 && g < 90 && b < 90;
  };
  for (const TBorehole& borehole : kBoreholes)
    EXPECT_TRUE(isRed(pixelAt(borehole.X, borehole.Y)))
        << borehole.ShortName << " " << std::hex << pixelAt(borehole.X, borehole.Y);
  // PNG keeps white as its transparent colour.
  const auto isWhite = [](std::uint32_t AColour) { return (AColour >> 24) == 0 || (AColour & 0xFFFFFF) == 0xFFFFFF; };
  // Two opposite corners lie in the widened margin, where no layer is drawn.
  EXPECT_TRUE(isWhite(pixels.Pixel(0, 0))) << std::hex << pixels.Pixel(0, 0);
  EXPECT_TRUE(isWhite(pixels.Pixel(pixels.Width() - 1, pixels.Height() - 1)));
  // Inside the western field, away from its boreholes: its pale fill, neither white nor red.
  const std::uint32_t fill = pixelAt(kDemoMapFieldProbeX, kDemoMapFieldProbeY) & 0xFFFFFF;
  EXPECT_EQ(fill, static_cast<std::uint32_t>(kDemoMapFieldFillColor)) << std::hex << fill;
}

// Their error form is the error page; the message goes to the server's log.
TEST_F(DemoMapTest, AnUnknownLayerAndAnotherUsersMapAreRefused) {
  // What is appended to the map address, and the message expected in the log for it.
  struct TCase {
    std::string Target;
    std::string Message;
  };
  const std::vector<TCase> cases = {
      {"&MapName=DemoMap&LAYER=None",
       "The following code was expected by the request, but couldn't be found: None"},
      {"&MapName=RestrictedMap", "The map RestrictedMap could not be found."},
      {"&MapName=RestrictedMap&Thumb=1", "The map RestrictedMap could not be found."},
      {"&MapName=RestrictedMap&LAYER=Boreholes", "The map RestrictedMap could not be found."},
  };
  const fs::path logFile = FService->Folder().Log() / "VarnikService.log";
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Target);
    // Several cases share one message and the log keeps its earlier lines, so only the increase
    // counts. The added " |/GetMap?" ties the message to a request for this address.
    const std::size_t logged = TextLines(FileText(logFile), c.Message + " |/GetMap?");
    const TAnswer answer = Request(std::string(kMaps) + c.Target);
    // A refusal still answers with status 200, so only the body and the log tell it from a
    // success.
    EXPECT_EQ(answer.Status, 200);
    EXPECT_NE(answer.Body.find("Error page"), std::string::npos) << answer.Body;
    // Exactly one more entry: the request must log its message, and must not log it twice.
    EXPECT_EQ(TextLines(FileText(logFile), c.Message + " |/GetMap?"), logged + 1) << FileText(logFile);
  }
}

}  // namespace
}  // namespace varnik
