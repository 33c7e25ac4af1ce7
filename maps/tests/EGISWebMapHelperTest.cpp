// The portal's web map over a stored map document: its description, a layer's features with the
// caching flag and the copied cache configuration, the refusals, who may see it, its preview,
// the preparation of "VGM" documents and the demonstration's shape file.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include <filesystem>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "core/tests/support/TestSupport.h"
#include "core/model/ValueLists.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "core/util/RequestLock.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/DocumentStore.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/pictures/RasterDecoders.h"
#include "maps/gis/ShapeFileWriter.h"
#include "maps/model/EGISMap.h"
#include "maps/tests/support/MapTestClasses.h"
#include "maps/web/DemoMap.h"
#include "maps/web/EGISWebMapHelper.h"
#include "maps/web/MapDocumentPreparer.h"
#include "model/documents/DocumentItem.h"
#include "model/tables/TableClasses.h"
#include "sql/DocumentSettings.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;
using nlohmann::json;

// Stores maps the way the portal meets them, as a class stream in a document's bytes, and gives
// those documents to the web map helper or the document preparer. The fixture opens a database
// whose document roots name the temporary "gis" folder, so shape files must be written there
// before a map using them is evaluated. The helper's answer goes three ways, as returned text, as
// an optional file and through the caching flag and cache configuration passed in, and the tests
// start these from values that show whether the call changed them.
void ProvideWebMapTestClasses() {
  ProvideDatabaseClasses();
  ProvideTableClasses();
  ProvideMapTestClasses();
}

constexpr std::int32_t kGaussKrueger = 31467;
// The first and last colour bytes are equal, so the value reads the same in RGB and BGR order and
// can be compared directly with a decoded pixel.
constexpr TColorRef kFill = 0xC8F0C8;

class EGISWebMapHelperTest : public TTempFolderTest {
 protected:
  // The base class is constructed first, so the temporary folder already exists when the settings
  // path is built from it.
  EGISWebMapHelperTest() : TTempFolderTest("web-map"), FSettings(PathOf("settings.ini")) {
    RegisterCoreClassesOnce(&ProvideWebMapTestClasses);
    fs::create_directories(PathOf("gis"));
    // SQLite accepts an empty file as an empty database, so no schema has to be written before the
    // connection is opened.
    PutFileText(PathOf("maps.db"), "");
    FDatabase = TG_Varnik::CreateRoot<TGClass_Database>();
    // This creates the link object that the next line opens the connection on.
    FDatabase->INIT_CreatePhysicalLink(FDC_DataBase, "Karten");
    FDatabase->VDODatabase->VDO_OpenConnection("DriverID=SQLite;Database=" + PathOf("maps.db"), "", true);
    // The layers' files are found below the database's document roots.
    TDocumentStore(*FDatabase).DOCUMENTS_GetObjectTypeDefs()->DocumentRoots = {PathOf("gis")};
  }

  // A map in Gauss-Krüger: the vector layer "Fields" of the file (in "gis") and a web layer
  // that is listed, not drawn; published, its answers cached for 7 minutes.
  static std::unique_ptr<TGClass_EGIS_Map> FieldsMap(const std::string& AShapeFile) {
    auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
    map->NeedMapSettings().SetEPSGCode(kGaussKrueger);
    TGClass_EGIS_Layers& layers = map->NeedEGIS_Layers();
    TGClass_EGIS_LayerBasic& fields =
        layers.AddLayer(TGClass_EGIS_LayerElementarVector::StaticVarnikClass(), "Fields", lt_SHP).NeedBasicSettings();
    // Callers pass either a bare name, looked up below the document roots, or a full path into the
    // same folder.
    fields.SetSourceFile(AShapeFile);
    TMapLayerStyle style;
    style.FillColor = kFill;
    fields.SetStyle(style);
    layers.AddLayer(TGClass_EGIS_LayerElementar::StaticVarnikClass(), "Luftbild", lt_WMS)
        .NeedBasicSettings()
        .SetVisible(false);
    TGClass_EGIS_WebMapSettings& web = map->NeedWebMapSettings();
    // Publication and caching are separate switches. Access tests depend on this one, the caching
    // flag on the next.
    web.SetUseMapInPortalServer(true);
    web.SetUseWebCache(true);
    // 7 differs from the 60 of a fresh configuration, so a test can tell a copied setting from an
    // untouched one.
    web.NeedWebCacheConfig().SetExpirationTime(7);
    return map;
  }

  static std::unique_ptr<TGClass_DocumentItem> MapDocument(TGClass_EGIS_Map& AMap, std::string_view AName) {
    // The map is written out here and not referred to: changing it afterwards has no effect on the
    // document, and it may be destroyed as soon as this returns.
    TVarnikStream stream;
    AMap.SaveVarnikClassToStream(stream);
    auto item = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
    item->SetADC_NAME(AName);
    item->SetADC_TYPE("VGM");
    item->SetADC_DATABytes(stream.Bytes());
    return item;
  }

  std::unique_ptr<TGClass_DocumentItem> DemoFieldsDocument() const {
    // The write returns false when the file exists, so a test can call this only once, and not
    // after writing the demonstration's file itself. An ASSERT is not possible in a function that
    // returns a value.
    EXPECT_TRUE(WriteDemoMapFields(PathOf("gis")));
    return MapDocument(*FieldsMap(std::string(kDemoMapShapeFile)), "Felder Süd");
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TSettingsFileGuard FSettings;
  std::unique_ptr<TGClass_Database> FDatabase;
  TEGISWebMapHelper FHelper;
};

TEST_F(EGISWebMapHelperTest, TheDescriptionNamesTheMapItsSystemExtentAndLayers) {
  std::unique_ptr<TGClass_DocumentItem> item = DemoFieldsDocument();
  bool caching = false;
  auto config = TG_Varnik::CreateRoot<TGClass_WebCacheConfig>();
  // An empty layer name asks for the description of the map instead of a layer's features.
  const std::string answer = FHelper.GetMap(*FDatabase, *item, "", PathOf("kein.json"), "", caching, *config);
  const json expected = json::parse(R"({"Name":"Felder Süd","EPSG":31467,
      "Extent":[3512300,5804050,3512700,5804450],
      "Layers":[{"Name":"Fields","Type":"SHP","Visible":true},{"Name":"Luftbild","Type":"WMS","Visible":false}]})");
  // The parsed objects compare equal whatever the order of their members, so the order needs the
  // check on the raw text below.
  EXPECT_EQ(json::parse(answer), expected) << answer;
  EXPECT_TRUE(answer.starts_with("{\"Name\":")) << "members in the order of the form";
  EXPECT_FALSE(fs::exists(PathOf("kein.json"))) << "a description has no answer file";
  EXPECT_TRUE(caching);
}

TEST_F(EGISWebMapHelperTest, ALayerAnswersItsFeaturesAlsoInTheFileAndTheCacheSettings) {
  std::unique_ptr<TGClass_DocumentItem> item = DemoFieldsDocument();
  struct TCase {
    std::string Layer;
    std::size_t Features;
  };
  // Display names ignore ASCII case; a layer without features answers an empty collection.
  for (const TCase& c : {TCase{"FIELDS", 2}, TCase{"luftbild", 0}}) {
    SCOPED_TRACE(c.Layer);
    // The flag starts at false and the configuration at its defaults, so the values checked below
    // must come from the call.
    bool caching = false;
    auto config = TG_Varnik::CreateRoot<TGClass_WebCacheConfig>();
    const std::string file = PathOf(c.Layer + ".json");
    const std::string answer = FHelper.GetMap(*FDatabase, *item, c.Layer, file, "Query1=x", caching, *config);
    const json features = json::parse(answer);
    EXPECT_EQ(features["type"], "FeatureCollection");
    ASSERT_EQ(features["features"].size(), c.Features) << answer;
    // The file holds exactly the returned text, so either can serve as the answer.
    EXPECT_EQ(FileText(file), answer);
    EXPECT_TRUE(caching);
    EXPECT_EQ(config->ExpirationTime(), 7u);
  }
  // The flag is bound to a bool on a temporary allocation, and the configuration is a temporary as
  // well. Both live until the end of this full expression, which covers the call; neither result
  // is looked at here.
  const json fields = json::parse(FHelper.GetMap(*FDatabase, *item, "Fields", "", "", *std::make_unique<bool>(),
                                                 *TG_Varnik::CreateRoot<TGClass_WebCacheConfig>()));
  EXPECT_EQ(fields["features"][0]["properties"]["Name"], "Field West");
  EXPECT_EQ(fields["features"][0]["geometry"]["type"], "Polygon");

  // Without the web cache nothing is cached and the configuration stays as it was.
  std::unique_ptr<TGClass_EGIS_Map> uncached = FieldsMap(std::string(kDemoMapShapeFile));
  uncached->NeedWebMapSettings().SetUseWebCache(false);
  std::unique_ptr<TGClass_DocumentItem> uncachedItem = MapDocument(*uncached, "Ohne Cache");
  // Starts at true, unlike above, because here the call has to switch it off.
  bool caching = true;
  auto config = TG_Varnik::CreateRoot<TGClass_WebCacheConfig>();
  FHelper.GetMap(*FDatabase, *uncachedItem, "Fields", "", "", caching, *config);
  EXPECT_FALSE(caching);
  // 60 is the value of a fresh configuration, although the map's own still says 7: the settings
  // are copied only when the web cache is in use.
  EXPECT_EQ(config->ExpirationTime(), 60u);
}

TEST_F(EGISWebMapHelperTest, AnUnknownLayerIsNamedInTheRequestsError) {
  std::unique_ptr<TGClass_DocumentItem> item = DemoFieldsDocument();
  bool caching = false;
  auto config = TG_Varnik::CreateRoot<TGClass_WebCacheConfig>();
  // A plain try block, since the error's number, category and text are all checked, not just its
  // type.
  try {
    FHelper.GetMap(*FDatabase, *item, "None", PathOf("none.json"), "", caching, *config);
    // Reached only when nothing was thrown; without it a missing error would pass unnoticed.
    ADD_FAILURE() << "an unknown layer answered";
  } catch (const EVarnikError& error) {
    EXPECT_EQ(error.GDError(), 10358);
    EXPECT_EQ(error.ErrorCategorie(), EC_WebRequestError);
    EXPECT_EQ(error.Message(), "The following code was expected by the request, but couldn't be found: None");
  }
  // The refusal comes before any answer file is written, so no partial or empty file stays behind.
  EXPECT_FALSE(fs::exists(PathOf("none.json")));
}

TEST_F(EGISWebMapHelperTest, OnlyAPublishedMapIsAllowedAndItsRestrictionsDecide) {
  // The users are global to the process and released on the last line of the test. Keep to EXPECT
  // checks in between: an ASSERT would return early and leave them to later tests.
  CreateGlobalUsersAndGroups();
  TGClass_User* user = GlobalUsersAndGroups()->GetUsers()->AddUser();
  user->SetGUID("{A1B2C3D4-0000-0000-0000-000000000001}");
  user->SetWebLogin("jürgen");
  user->SetAllowWebLogin(true);
  // The order is used below: everything from Restricted onwards turns the restrictions on, so a
  // new value has to be placed accordingly.
  enum TSettings { NoWebSettings, Unpublished, Published, Restricted, RestrictedToJuergen };
  struct TCase {
    TSettings Settings;
    std::string User;
    bool Allowed;
  };
  const std::vector<TCase> cases = {
      {NoWebSettings, "jürgen", false}, {Unpublished, "jürgen", false}, {Published, "gast", true},
      {Restricted, "jürgen", false},    {RestrictedToJuergen, "jürgen", true}, {RestrictedToJuergen, "gast", false},
      {RestrictedToJuergen, "", false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.Settings) + " " + c.User);
    auto map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
    if (c.Settings != NoWebSettings) map->NeedWebMapSettings().SetUseMapInPortalServer(c.Settings != Unpublished);
    if (c.Settings >= Restricted) map->NeedWebMapSettings().NeedUserRestrictions().SetRestrictionsEnabled(true);
    // The restriction names the user by GUID while the question is put with the web login, so the
    // helper has to find the login among the global users. "gast" and the empty name match no user
    // there and are refused.
    if (c.Settings == RestrictedToJuergen)
      map->NeedWebMapSettings().NeedUserRestrictions().GetSingleUserRefs()->AddString(user->GetGUID());
    std::unique_ptr<TGClass_DocumentItem> item = MapDocument(*map, "Karte");
    // Restrictions that are enabled but list nobody shut everyone out, whereas a published map
    // without them lets even an unknown name in.
    EXPECT_EQ(FHelper.GetMapAllowed(*item, c.User), c.Allowed);
  }
  // Bytes that are no map: unpublished.
  auto broken = TG_Varnik::CreateRoot<TGClass_DocumentItem>();
  broken->SetADC_DATABytes({'K', 'a', 'r', 't', 'e'});
  // Unreadable content leads to a refusal, not to an exception.
  EXPECT_FALSE(FHelper.GetMapAllowed(*broken, "jürgen"));
  FreeGlobalUsersAndGroups();
}

// One field twice as high as wide: the preview is 256 x 512 pixels of the field and 5 % of white
// around it on each side.
TEST_F(EGISWebMapHelperTest, ThePreviewIsTheWidenedExtentAt512PixelsOnItsLongerSide) {
  WritePolygonShapeFile(PathOf("gis/hoch.shp"), kGaussKrueger, {{"Name", TGisFieldKind::String}},
                        {{{{3500000, 5800000}, {3500200, 5800000}, {3500200, 5800400}, {3500000, 5800400}},
                          {std::string("Hoch")}}});
  std::unique_ptr<TGClass_DocumentItem> item = MapDocument(*FieldsMap(PathOf("gis/hoch.shp")), "Hoch");
  const std::vector<std::uint8_t> png = FHelper.GetMapThumb(*FDatabase, *item);
  const TBitmap pixels =
      DecodeRasterPicture(std::span<const std::uint8_t>(png), gifmt_png, "thumb").Pixels->Converted(TPixelFormat::Argb32);
  // The field is 200 by 400 m. With 5 % added on each side it is 220 by 440 m, and 440 m become
  // 512 pixels, so the width is 220 / 440 × 512 = 256.
  ASSERT_EQ(pixels.Width(), 256);
  ASSERT_EQ(pixels.Height(), 512);
  // 440 m on 512 pixels: the field starts 10 m (about 12 pixels) in from the left and right and
  // 20 m (about 23 pixels) from the top and bottom.
  const auto rgb = [&](std::int32_t x, std::int32_t y) { return pixels.Pixel(x, y) & 0xFFFFFF; };
  const auto white = [&](std::int32_t x, std::int32_t y) {
    // A fully transparent pixel counts as white too, so the check does not depend on how the
    // background is stored.
    return (pixels.Pixel(x, y) >> 24) == 0 || rgb(x, y) == 0xFFFFFF;
  };
  EXPECT_EQ(rgb(128, 256), static_cast<std::uint32_t>(kFill));
  // A point just inside the field's corner: 18 pixels are about 15.5 m, past the 10 m margin, and
  // 30 pixels about 25.8 m, past the 20 m one.
  EXPECT_EQ(rgb(18, 30), static_cast<std::uint32_t>(kFill));
  // The points lie just inside the margins: 6 pixels are about 5 m of the 10 m at the left, 15
  // pixels about 13 m of the 20 m at the top. 249 and 496 do the same at the right and bottom, and
  // two corners complete the set.
  for (const auto& [x, y] : {std::pair{0, 0}, std::pair{6, 256}, std::pair{249, 256}, std::pair{128, 15}, std::pair{128, 496}, std::pair{255, 511}})
    EXPECT_TRUE(white(x, y)) << x << "," << y << " " << std::hex << pixels.Pixel(x, y);

  // A map without an extent is a white square.
  auto empty = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
  std::unique_ptr<TGClass_DocumentItem> emptyItem = MapDocument(*empty, "Leer");
  const std::vector<std::uint8_t> blank = FHelper.GetMapThumb(*FDatabase, *emptyItem);
  const TBitmap square =
      DecodeRasterPicture(std::span<const std::uint8_t>(blank), gifmt_png, "blank").Pixels->Converted(TPixelFormat::Argb32);
  // With no extent there are no proportions to keep, so both sides get the full 512 pixels.
  EXPECT_EQ(square.Width(), 512);
  EXPECT_EQ(square.Height(), 512);
}

// The request lock goes once the layers hold their features: the preview is drawn and encoded
// without it, from what the map opened before. Files removed as the lock goes do not matter.
TEST_F(EGISWebMapHelperTest, ThePreviewIsDrawnAfterTheRequestLockIsLetGo) {
  class TRemovingLock : public IRequestLock {
   public:
    explicit TRemovingLock(std::string AFolder) : FFolder(std::move(AFolder)) {}
    void Unlock() override {
      FHeld = false;
      // The trace records each release and each retaking in order, so the test can check the whole
      // sequence and not just the final state.
      FTrace += "U";
      fs::remove_all(FFolder);
    }
    void Relock() override {
      FHeld = true;
      FTrace += "L";
    }
    bool Held() const override { return FHeld; }
    std::string FTrace;

   private:
    std::string FFolder;
    // The lock starts out as held, as it would be during a request.
    bool FHeld = true;
  };
  WritePolygonShapeFile(PathOf("gis/feld.shp"), kGaussKrueger, {{"Name", TGisFieldKind::String}},
                        {{{{3500000, 5800000}, {3500400, 5800000}, {3500400, 5800400}, {3500000, 5800400}},
                          {std::string("Feld")}}});
  std::unique_ptr<TGClass_DocumentItem> item = MapDocument(*FieldsMap(PathOf("gis/feld.shp")), "Feld");
  TRemovingLock lock(PathOf("gis"));
  std::vector<std::uint8_t> png;
  {
    // The binding puts this lock in place of the request's for the enclosed block only.
    const TRequestLockBinding binding(&lock);
    png = FHelper.GetMapThumb(*FDatabase, *item);
    // One release and no retaking during the call. This is checked while the binding still exists,
    // so that nothing its end might do can enter the trace.
    EXPECT_EQ(lock.FTrace, "U");
  }
  // Confirms that the files really were gone; otherwise the picture below would prove nothing
  // about drawing from features already loaded.
  ASSERT_FALSE(fs::exists(PathOf("gis")));
  const TBitmap pixels =
      DecodeRasterPicture(std::span<const std::uint8_t>(png), gifmt_png, "thumb").Pixels->Converted(TPixelFormat::Argb32);
  // The field is square and centred, so the middle pixel must show its fill. A preview that read
  // the files only after the release would have nothing to draw there.
  EXPECT_EQ(pixels.Pixel(256, 256) & 0xFFFFFF, static_cast<std::uint32_t>(kFill));
}

TEST_F(EGISWebMapHelperTest, MapDocumentsArePreparedOnlyForDisplayAndConnectTheItemsMapInformation) {
  std::unique_ptr<TGClass_DocumentItem> item = DemoFieldsDocument();
  TMapDocumentPreparer preparer;
  // Without the graphic-display flag the preparer declines, and the caller has to cope with a null
  // result.
  EXPECT_EQ(preparer.PrepareContent(*FDatabase, *item, "VGM", 0, 0), nullptr);
  // The item needs its map information before the preparation, since the preparer enters the map
  // into it.
  item->EGIS_CreateMapInfo(nullptr);
  std::unique_ptr<IDocumentPreparedContent> prepared =
      preparer.PrepareContent(*FDatabase, *item, "VGM", 0, AdcPo_GraphicDisplay);
  ASSERT_NE(prepared, nullptr);
  EXPECT_EQ(prepared->Kind(), TPreparedDocumentKind::Map);
  auto* map = dynamic_cast<TGClass_EGIS_Map*>(prepared.get());
  ASSERT_NE(map, nullptr);
  // The item's information holds a plain pointer to the map that the prepared content owns. The
  // item is declared first and so outlives the content; don't follow that pointer once the content
  // is gone.
  EXPECT_EQ(item->ADC_EGISMapInfo()->FVarnikMap, map);
  EXPECT_EQ(map->Database(), FDatabase.get());
  // The layer that is only listed counts as well: both stored layers are restored, visible or not.
  EXPECT_EQ(map->Layers().size(), 2u);
}

TEST_F(EGISWebMapHelperTest, TheDemonstrationFieldsAreWrittenOnlyWhenAbsent) {
  ASSERT_TRUE(WriteDemoMapFields(PathOf("gis")));
  const std::vector<std::uint8_t> first = FileBytes(PathOf("gis/DemoNorth.shp"));
  EXPECT_FALSE(WriteDemoMapFields(PathOf("gis")));
  // A false result has to mean that the existing file was left alone, not that it was rewritten
  // and then reported as old.
  EXPECT_EQ(FileBytes(PathOf("gis/DemoNorth.shp")), first);
  TGisFileRoots roots({PathOf("gis")});
  std::unique_ptr<TGisVectorLayer> fields = TGisVectorLayer::Open(roots, "DemoNorth.shp");
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->FeatureCount(), 2);
  EXPECT_EQ(fields->EPSG(), kDemoMapEPSG);
  const TGisExtent extent = fields->Extent(0);
  // The probe point has to lie east of the fields' western edge and, on the next line, south of
  // their northern edge.
  EXPECT_GT(kDemoMapFieldProbeX, extent.XMin);
  EXPECT_LT(kDemoMapFieldProbeY, extent.YMax);
}

}  // namespace
}  // namespace varnik
