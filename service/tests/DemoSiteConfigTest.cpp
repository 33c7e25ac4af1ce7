// The demonstration's web site, publications and layouts: added once to the service's
// configuration files, never twice, and never over a site, publication or layout file of the
// user's of the same name.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "charts/ChartClasses.h"
#include "charts/ChartDefinition.h"
#include "charts/ChartElement.h"
#include "charts/axes/ChartSeries.h"
#include "charts/axes/XYChart.h"
#include "charts/regression/RegressionTextResults.h"
#include "charts/regression/SourceLinks.h"
#include "charts/regression/TimeLineRegression.h"
#include "charts/timeline/TimeAxisParts.h"
#include "charts/timeline/TimeAxisRange.h"
#include "charts/timeline/TimeLineChart.h"
#include "charts/timeline/TimeLineSerie.h"
#include "charts/timeline/TimeLineSeries.h"
#include "core/model/ClassIds.h"
#include "core/text/DateFormats.h"
#include "core/text/LocaleSettings.h"
#include "core/app/UsersAndGroups.h"
#include "core/tests/support/TestSupport.h"
#include "database/model/DemoDatabase.h"
#include "drawings/DrawingClasses.h"
#include "exchange/publications/SQLPublication.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/legends/LegendElement.h"
#include "drawings/legends/LegendElementParams.h"
#include "drawings/legends/LegendItems.h"
#include "drawings/quickview/QuickViewSelectorClasses.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/axes/ChartParams.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/QuickViewConfig.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "service/HttpServerObject.h"
#include "service/VarnikServiceCore.h"
#include "service/data/DataPublisher.h"
#include "service/data/WebSites.h"
#include "drawings/layouts/LayoutLists.h"
#include "service/host/DemoLayout.h"
#include "service/host/DemoLogLayout.h"
#include "service/host/DemoQuickViewLayout.h"
#include "service/host/DemoStart.h"
#include "service/host/DemoRegressionLayout.h"
#include "service/host/DemoTimeLineLayout.h"
#include "service/host/DemoXYLayout.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

// The fixture passes this function to RegisterCoreClassesOnce. The style, sign, axis, drawing and
// chart classes are included because MadeOnceChart() loads layout files back into a graphic and
// casts what it finds there to frames, legends and charts.
void ProvideDemoSiteTestClasses() {
  ProvideServiceCoreClasses();
  ProvideHttpServerClasses();
  ProvideWebSiteClasses();
  // The demonstration layouts are made of them.
  ProvideStyleClasses();
  ProvideSignClasses();
  ProvideGraphicClasses();
  ProvideAxisClasses();
  ProvideDrawingClasses();
  ProvideChartClasses();
  RegisterChartServices();
}

// Runs each test on a service object whose configuration files lie in a temporary folder. A test
// changes things through Service(), then loads the written files into separate objects with
// StoredService() and StoredPublisher(), so that it checks the saved state and not what is still
// in memory. Restart() stands for the next start of the service.
class DemoSiteConfigTest : public TTempFolderTest {
 protected:
  // The configuration folder is created and set before CreateVarnikService(), because a new
  // service takes its content from the files there. With the order reversed it would not see the
  // test's own "bin" folder.
  DemoSiteConfigTest() : TTempFolderTest("demosite") {
    RegisterCoreClassesOnce(ProvideDemoSiteTestClasses);
    fs::create_directories(PathOf("bin"));
    SetServiceConfigFolderForTests(PathOf("bin"));
    CreateVarnikService({});
  }
  // Undoes the constructor in reverse: the service is freed while its configuration folder is
  // still set, then the empty path takes the test's folder out of use again.
  ~DemoSiteConfigTest() override {
    FreeVarnikService();
    SetServiceConfigFolderForTests({});
  }

  // Looks the service up at each call instead of keeping it, since Restart() replaces the object.
  // A reference to the service, its sites or its publications taken before Restart() must not be
  // used after it.
  static TGClass_VarnikService& Service() { return *VarnikService(); }
  // A new service object, as at the next start: everything comes from the files again.
  static void Restart() {
    // Whatever was changed in memory and not saved is lost here, so a test that sets up a user's
    // own entries has to save them first.
    FreeVarnikService();
    CreateVarnikService({});
  }

  fs::path ConfigFile() const { return PathOf("bin/VarnikService.cfg"); }
  fs::path PublisherFile() const { return PathOf("bin/VarnikService.publisher"); }

  // Takes the service as an argument so that the same access works for the running service and for
  // one loaded by StoredService(). The reference points into that service and is valid no longer
  // than it.
  static TGClass_VarnikConfigWebSites& Sites(TGClass_VarnikService& service) {
    return *dynamic_cast<TGClass_VarnikConfigWebSites*>(service.HTTP_Server()->ServerConfig()->ConfigWebSites());
  }
  // The publications of the running service. What was saved of them is read through
  // StoredPublisher() instead, because they have a file of their own.
  static TGClass_HTTP_DataPublications& Publications(TGClass_VarnikService& service) {
    auto* publisher = dynamic_cast<TGClass_HTTP_DataPublisher*>(service.HTTP_Server()->ServerConfig()->DataPublisher());
    return *publisher->GetHTTP_DataPublications();
  }

  // A chart layout's file: a user's file of that name kept, made where absent and then kept as
  // made; loaded into ALayout, the chart of its one single-object frame (null, with a failure,
  // when the layout is not so built).
  TGClass_DrawGDChart* MadeOnceChart(std::string_view AFileName, bool (*ACreate)(TGClass_VarnikService&),
                                     TGClass_Graphic& ALayout) {
    // The site and its root come first, because ACreate puts the layout's file into that root and
    // enters the layout at the site.
    const fs::path file = DemoSiteWithRoot() / AFileName;
    PutFileText(file, "the user's");
    // True although the file exists: the layout is not yet configured at the site, so the call
    // still has something to add. The file itself must keep the user's text.
    EXPECT_TRUE(ACreate(Service()));
    EXPECT_EQ(FileText(file), "the user's");
    // Takes away the file alone; the site's entry from the first call stays. The next call
    // therefore returns true for making the file, and the one after that false, as both file and
    // entry are then there.
    fs::remove(file);
    EXPECT_TRUE(ACreate(Service()));
    // The made bytes are kept for comparison, so that the third call is checked by the file's
    // content as well as by its return value.
    const std::string made = FileText(file);
    EXPECT_FALSE(ACreate(Service()));
    EXPECT_EQ(FileText(file), made);
    ALayout.LoadFromFileExt(file.string());
    // The count is tested before the item is fetched. A layout with no element or with two gives
    // null here, as does a single element of another class.
    auto* frame = ALayout.GraphicObjects()->Count() == 1
                      ? dynamic_cast<TGClass_SObjectFrame*>(ALayout.GraphicObjects()->CollectionItemClass(0))
                      : nullptr;
    // EXPECT and an explicit return of null are used because googletest's ASSERT macros return
    // without a value and do not compile in a function returning a pointer. The callers assert on
    // the result.
    EXPECT_NE(frame, nullptr) << "one single-object frame";
    // The chart, then its legend, which finds the chart by its name.
    if (frame == nullptr || frame->GroupObjects()->Count() != 2) return nullptr;
    // Chart and legend are taken by position, 0 and 1. If the two were stored the other way round,
    // both casts would give null and the function would return null.
    const auto* legend = dynamic_cast<TGClass_DrawGraphicLegend*>(frame->GroupObjects()->CollectionItemClass(1));
    EXPECT_NE(legend, nullptr);
    auto* chart = dynamic_cast<TGClass_DrawGDChart*>(frame->GroupObjects()->CollectionItemClass(0));
    if (legend == nullptr || chart == nullptr) return nullptr;
    // The legend refers to its chart by name and not by pointer, so both sides must hold the same
    // name after loading; a difference on either side would break the link.
    EXPECT_EQ(legend->LegendOptions()->SourceElementName(), kDemoChartElementName);
    EXPECT_EQ(chart->ElementName(), kDemoChartElementName);
    // The pointer leads into ALayout, which the caller must keep alive while using the chart. The
    // tests therefore declare the layout before the chart.
    return chart;
  }

  // Compares the names exactly and returns the first match, or null when no site has the name. The
  // pointer leads into the collection passed in.
  static TGClass_VarnikConfigWebSite* FindSite(const TGClass_VarnikConfigWebSites& sites, std::string_view name) {
    for (std::int32_t i = 0; i < sites.Count(); ++i)
      if (sites.WebSite(i)->Name() == name) return sites.WebSite(i);
    return nullptr;
  }

  // The web sites as "VarnikService.cfg" holds them.
  // The demonstration configuration and site, its root the folder "site", saved; the root.
  fs::path DemoSiteWithRoot() {
    // Both calls are expected to add something, so this helper needs a service without the
    // demonstration site. A second call in the same test would fail these expectations.
    EXPECT_TRUE(CreateDemoServiceConfig(Service()));
    EXPECT_TRUE(CreateDemoWebSite(Service()));
    const fs::path root = PathOf("site");
    fs::create_directories(root);
    TGClass_VarnikConfigWebSite* site = FindSite(Sites(Service()), kDemoWebSiteName);
    EXPECT_NE(site, nullptr);
    // The stored root ends with a slash, the returned path does not; the tests append file names
    // to the returned one with the path operator.
    if (site != nullptr) site->SetWebSiteRoot(root.string() + "/");
    // The root has been set in memory only. Without this save, neither StoredService() nor the
    // service after Restart() would know the folder.
    Service().SaveServiceConfigFile();
    return root;
  }

  // Loads the configuration into a second object beside the running service. It is a snapshot:
  // after a later change the test has to call this again, and references into it end with the
  // returned pointer.
  std::unique_ptr<TGClass_VarnikService> StoredService() const {
    auto stored = TG_Varnik::CreateRoot<TGClass_VarnikService>();
    stored->LoadVarnikClassFromFile(ConfigFile().string(), true);
    return stored;
  }
  // The publications as "VarnikService.publisher" holds them.
  std::unique_ptr<TGClass_HTTP_DataPublisher> StoredPublisher() const {
    // Reads the publisher's file on its own, independent of the service's configuration file and
    // of the publications in memory.
    auto stored = TG_Varnik::CreateRoot<TGClass_HTTP_DataPublisher>();
    stored->LoadVarnikClassFromFile(PublisherFile().string(), false);
    return stored;
  }

  // A null command gives an empty string, so a publication without a statement fails the callers'
  // text comparison instead of being dereferenced.
  static std::string FirstSQL(const TGClass_PublicationElementSQLExecute& publication) {
    const TGClass_SQLCommand* command = publication.SQLExecute()->SQLCommands()->CommandAt(0);
    return command != nullptr ? command->SQL() : std::string();
  }

  // Enters a publication with one statement in the collection in memory. Nothing is written; the
  // caller saves the publisher before a restart.
  static TGClass_PublicationElementSQLExecute* AddPublication(TGClass_HTTP_DataPublications& publications,
                                                             std::string_view name, std::string_view sql,
                                                             bool restricted) {
    auto* publication = dynamic_cast<TGClass_PublicationElementSQLExecute*>(
        publications.AddClassToCollection(TGClass_PublicationElementSQLExecute::StaticVarnikClass()));
    publication->SetName(name);
    publication->SQLExecute()->SQLCommands()->AddCommand(ProviderType_Unknown, sql);
    publication->UserRestrictions()->SetRestrictionsEnabled(restricted);
    return publication;
  }

  // As members, the two guards are set up before the constructor's body creates the service and
  // are released after the destructor's body has freed it, so the service lives wholly within
  // them.
  TSettingsFileGuard FSettings{PathOf("settings.ini")};
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

// Starts from a configuration without sites or publications and checks the files rather than the
// objects. The publisher's file must have mode 0600, readable and writable by its owner alone. The
// second half repeats the calls, first on the same service and then after a restart.
TEST_F(DemoSiteConfigTest, TheFirstCallAddsTheSiteAndThePublicationsAndTheNextAddNothing) {
  ASSERT_TRUE(CreateDemoServiceConfig(Service()));
  ASSERT_TRUE(CreateDemoWebSite(Service()));
  ASSERT_TRUE(CreateDemoPublications(Service()));

  // The site on the demonstration database, the default, restrictions present and off.
  const std::unique_ptr<TGClass_VarnikService> stored = StoredService();
  ASSERT_EQ(Sites(*stored).Count(), 1);
  const TGClass_VarnikConfigWebSite* site = FindSite(Sites(*stored), kDemoWebSiteName);
  ASSERT_NE(site, nullptr);
  EXPECT_EQ(site->DBAlias(), kDemoDatabaseName);
  EXPECT_TRUE(site->IsDefaultWebsite());
  // The object is asserted first because the next line goes through it. Restrictions that are
  // present and switched off are a different state from having no restrictions object.
  ASSERT_NE(site->GetUserRestrictions(), nullptr);
  EXPECT_FALSE(site->GetUserRestrictions()->RestrictionsEnabled());

  // Both publications, restrictions present and off; the single project comes from "PRJID".
  EXPECT_EQ(FileMode(PublisherFile(), 0777), 0600u);
  const std::unique_ptr<TGClass_HTTP_DataPublisher> publisher = StoredPublisher();
  ASSERT_EQ(publisher->GetHTTP_DataPublications()->Count(), 2);
  for (std::string_view name : {kDemoProjectsPublication, kDemoProjectPublication}) {
    const TGClass_PublicationElementSQLExecute* publication =
        publisher->GetHTTP_DataPublications()->FindPublication(name);
    ASSERT_NE(publication, nullptr) << name;
    ASSERT_NE(publication->UserRestrictions(), nullptr) << name;
    EXPECT_FALSE(publication->UserRestrictions()->RestrictionsEnabled()) << name;
    EXPECT_NE(FirstSQL(*publication).find("LOCPRMGR"), std::string::npos) << name;
  }
  // The placeholder has to stand in the stored statement as text. A statement with a fixed project
  // would pass the check in the loop above but fail this one.
  EXPECT_NE(FirstSQL(*publisher->GetHTTP_DataPublications()->FindPublication(kDemoProjectPublication))
                .find("<#Param Name=PRJID>"),
            std::string::npos);

  // Called again, and at the next start: nothing added, neither file written.
  const std::string config = FileText(ConfigFile());
  // Both files are recorded after the first round of calls and before the repeated ones, so the
  // comparisons at the end cover the repeated calls and the restart together.
  const std::string publications = FileText(PublisherFile());
  EXPECT_FALSE(CreateDemoWebSite(Service()));
  EXPECT_FALSE(CreateDemoPublications(Service()));
  // The calls so far were answered from the objects in memory. After the restart the site and the
  // publications must be recognised from what was loaded from the files.
  Restart();
  EXPECT_FALSE(CreateDemoWebSite(Service()));
  EXPECT_FALSE(CreateDemoPublications(Service()));
  EXPECT_EQ(Sites(Service()).Count(), 1);
  EXPECT_EQ(Publications(Service()).Count(), 2);
  EXPECT_EQ(FileText(ConfigFile()), config);
  EXPECT_EQ(FileText(PublisherFile()), publications);
}

// The user's site has the demonstration's name but another database alias and restrictions
// switched on, and it is not the default. These are the opposite of what the first test expects of
// a made site, so overwriting any of them would show.
TEST_F(DemoSiteConfigTest, TheUsersOwnSiteAndPublicationOfTheNamesStayAsTheyWere) {
  ASSERT_TRUE(CreateDemoServiceConfig(Service()));
  auto* own = dynamic_cast<TGClass_VarnikConfigWebSite*>(
      Sites(Service()).AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
  own->SetName(kDemoWebSiteName);
  own->SetDBAlias("Produktion");
  own->GetUserRestrictions()->SetRestrictionsEnabled(true);
  Service().SaveServiceConfigFile();
  TGClass_HTTP_DataPublications& publications = Publications(Service());
  // "SELECT 1" tells this publication from a made one, whose statement contains "LOCPRMGR". Only
  // one of the two names is taken, which leaves the other for CreateDemoPublications() to add.
  AddPublication(publications, kDemoProjectsPublication, "SELECT 1", true);
  // The publication belongs in the publisher's own file and has to be saved there before Restart()
  // drops the objects in memory.
  Service().HTTP_Server()->ServerConfig()->DataPublisher()->SaveVarnikClassToFile(PublisherFile().string());
  // Recorded before the restart, so that the later comparison also shows that loading the
  // configuration leaves the file as it was.
  const std::string config = FileText(ConfigFile());
  Restart();

  // The site is there: nothing changes.
  EXPECT_FALSE(CreateDemoWebSite(Service()));
  EXPECT_EQ(FileText(ConfigFile()), config);
  const std::unique_ptr<TGClass_VarnikService> stored = StoredService();
  ASSERT_EQ(Sites(*stored).Count(), 1);
  const TGClass_VarnikConfigWebSite* site = FindSite(Sites(*stored), kDemoWebSiteName);
  EXPECT_EQ(site->DBAlias(), "Produktion");
  EXPECT_FALSE(site->IsDefaultWebsite());
  EXPECT_TRUE(site->GetUserRestrictions()->RestrictionsEnabled());

  // Only the missing publication is added; the user's keeps its statement and restrictions.
  EXPECT_TRUE(CreateDemoPublications(Service()));
  const std::unique_ptr<TGClass_HTTP_DataPublisher> publisher = StoredPublisher();
  // The user's one publication and the one added make 2. A count of 3 would mean that a second
  // publication of the taken name had been added.
  ASSERT_EQ(publisher->GetHTTP_DataPublications()->Count(), 2);
  const TGClass_PublicationElementSQLExecute* ownPublication =
      publisher->GetHTTP_DataPublications()->FindPublication(kDemoProjectsPublication);
  ASSERT_NE(ownPublication, nullptr);
  EXPECT_EQ(FirstSQL(*ownPublication), "SELECT 1");
  EXPECT_TRUE(ownPublication->UserRestrictions()->RestrictionsEnabled());
  EXPECT_NE(publisher->GetHTTP_DataPublications()->FindPublication(kDemoProjectPublication), nullptr);
}

// Here the user's site has a different name, so the demonstration's site is added beside it. In
// the first test the demonstration's site becomes the default because no other site is there; here
// the role is already taken.
TEST_F(DemoSiteConfigTest, TheUsersDefaultSiteKeepsThatRole) {
  ASSERT_TRUE(CreateDemoServiceConfig(Service()));
  auto* own = dynamic_cast<TGClass_VarnikConfigWebSite*>(
      Sites(Service()).AddClassToCollection(TGClass_VarnikConfigWebSite::StaticVarnikClass()));
  own->SetName("Bohrdaten");
  own->SetIsDefaultWebsite(true);
  Service().SaveServiceConfigFile();
  Restart();

  ASSERT_TRUE(CreateDemoWebSite(Service()));
  const std::unique_ptr<TGClass_VarnikService> stored = StoredService();
  ASSERT_EQ(Sites(*stored).Count(), 2);
  // GetDefaultWebsite() is asserted because its result is used at once for the name. The name must
  // be the user's, even though the demonstration's site was added later.
  ASSERT_NE(Sites(*stored).GetDefaultWebsite(), nullptr);
  EXPECT_EQ(Sites(*stored).GetDefaultWebsite()->Name(), "Bohrdaten");
  EXPECT_NE(FindSite(Sites(*stored), kDemoWebSiteName), nullptr);
}


// The three layouts configured once, "Demo" the start layout; a layout file of the user's in the
// root stays as it is and is configured as it lies.
TEST_F(DemoSiteConfigTest, TheLayoutsAreMadeAndConfiguredOnlyWhereAbsent) {
  // Puts a user's file in the place of one of the three layouts before the first call. That layout
  // must still get its entry in the configuration, while the other two files are made.
  const fs::path root = DemoSiteWithRoot();
  PutFileText(root / "DemoObject.vlo", "the user's");

  ASSERT_TRUE(CreateDemoLayout(Service()));
  EXPECT_EQ(FileText(root / "DemoObject.vlo"), "the user's");
  const std::unique_ptr<TGClass_VarnikService> stored = StoredService();
  const TGClass_VarnikConfigWebLayouts& layouts = *FindSite(Sites(*stored), kDemoWebSiteName)->GetLayouts();
  // Asserted because the loop below reads the entries 0 to 2 by index.
  ASSERT_EQ(layouts.Count(), 3);
  // In the order of the configuration, which is checked by index along with the names. One layout
  // alone is the start layout.
  const struct {
    std::string_view Name;
    bool Start;
  } expected[] = {{kDemoLayoutName, true}, {kDemoObjectsLayoutName, false}, {kDemoObjectLayoutName, false}};
  for (std::int32_t i = 0; i < 3; ++i) {
    const TGClass_VarnikConfigWebLayout& layout = *layouts.Layout(i);
    const auto& e = expected[i];
    EXPECT_EQ(layout.URLName(), e.Name);
    EXPECT_EQ(layout.IsStartLayout(), e.Start) << e.Name;
    // The file's name is the URL name with ".vlo" added. Comparing as paths goes element by
    // element, so a doubled separator after the stored root with its slash makes no difference.
    EXPECT_EQ(fs::path(layout.FileName()), root / (std::string(e.Name) + ".vlo"));
    EXPECT_TRUE(fs::is_regular_file(layout.FileName())) << e.Name;
  }

  // The log layout and its report collection after them, the collection's file the user's.
  PutFileText(root / kDemoReportCollectionFileName, "the user's");
  // Called after CreateDemoLayout(), so its two entries follow the first three at the indexes 3
  // and 4. The log layout's file is made, while the collection's file is already there and keeps
  // the user's text.
  ASSERT_TRUE(CreateDemoLogLayout(Service()));
  EXPECT_EQ(FileText(root / kDemoReportCollectionFileName), "the user's");
  // A new load is needed: the object loaded above still holds the configuration with three
  // layouts.
  const std::unique_ptr<TGClass_VarnikService> withLog = StoredService();
  const TGClass_VarnikConfigWebLayouts& all = *FindSite(Sites(*withLog), kDemoWebSiteName)->GetLayouts();
  // 3 layouts from before, the log layout and the report collection make 5.
  ASSERT_EQ(all.Count(), 5);
  EXPECT_EQ(all.Layout(3)->URLName(), kDemoLogLayoutName);
  EXPECT_EQ(fs::path(all.Layout(3)->FileName()), root / kDemoLogLayoutFileName);
  EXPECT_EQ(all.Layout(4)->URLName(), kDemoReportCollectionName);
  EXPECT_EQ(fs::path(all.Layout(4)->FileName()), root / kDemoReportCollectionFileName);
  EXPECT_FALSE(all.Layout(4)->IsStartLayout());

  // Recorded before the restart: the configuration and two of the made files. With the files and
  // the entries in place, both calls must then return false and leave these bytes alone.
  const std::string config = FileText(ConfigFile());
  const std::string objects = FileText(root / "DemoObjects.vlo");
  const std::string log = FileText(root / kDemoLogLayoutFileName);
  Restart();
  EXPECT_FALSE(CreateDemoLayout(Service()));
  EXPECT_FALSE(CreateDemoLogLayout(Service()));
  EXPECT_EQ(FileText(ConfigFile()), config);
  EXPECT_EQ(FileText(root / "DemoObjects.vlo"), objects);
  EXPECT_EQ(FileText(root / kDemoLogLayoutFileName), log);
}

// The demonstration's report collection: the overview "DemoObjects" as reference 3 and the log as
// reference 1, beside it in the site's root; its report "Logs" names 3, then 1.
TEST_F(DemoSiteConfigTest, TheReportCollectionNamesTheOverviewThenTheLog) {
  // Unlike the test before, no user's file lies in the collection's place, so the file loaded
  // below is the one made by CreateDemoLogLayout(). The layouts it refers to come from both calls.
  const fs::path root = DemoSiteWithRoot();
  ASSERT_TRUE(CreateDemoLayout(Service()));
  ASSERT_TRUE(CreateDemoLogLayout(Service()));

  const auto collection = LoadLayoutCollectionFile((root / kDemoReportCollectionFileName).string());
  const TGClass_LayoutReferences& references = *collection->GetLayoutReferences();
  ASSERT_EQ(references.Count(), 2);
  // The references are looked up by their ID and not by position, so their order in the collection
  // is left open; the order of the report is checked at the end.
  for (const auto& [id, file] : {std::pair{kLogReferenceID, std::string(kDemoLogLayoutFileName)},
                                 std::pair{kOverviewReferenceID, std::string("DemoObjects.vlo")}}) {
    const TGClass_LayoutReference* reference = references.ReferenceByID(id);
    ASSERT_NE(reference, nullptr) << id;
    // The stored name is the bare file name, without the site's root. That the collection finds
    // the layout by it is shown by the next check.
    EXPECT_EQ(reference->RelativeFileName(), file);
    EXPECT_NE(reference->ReferencedLayout(), nullptr) << file;
  }
  const TGClass_LayoutReport* report = collection->GetLayoutReports()->GetReportByName(kDemoLogReportName);
  ASSERT_NE(report, nullptr);
  // Compared as a vector, so the order counts too: the same two IDs as 1, then 3 would fail.
  EXPECT_EQ(report->IDs(), (std::vector<std::uint32_t>{kOverviewReferenceID, kLogReferenceID}));
}

// The XY chart's layout: made once, a file of the user's of that name kept; the stored chart
// holds the frame's one series of location measurements, both axes on 0 .. 100 and the grid.
TEST_F(DemoSiteConfigTest, TheXYChartLayoutIsMadeOnceAndLoadsWithItsChart) {
  // Declared ahead of the chart and kept to the end of the test, since the chart points into it.
  // The file is loaded into it by MadeOnceChart().
  auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
  const TGClass_DrawGDChart* chart = MadeOnceChart("DemoXY.vlo", &CreateDemoXYLayout, *layout);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->ChartType(), gdtXY);
  const TGClass_GDChartXY& xy = *chart->GDChart()->XYChart();
  EXPECT_TRUE(xy.FixedGrid());
  // Pairs each axis with its own formula, so that exchanged formulas would fail, while both axes
  // share the same limits.
  for (const auto& [axis, formula] : {std::pair{xy.GetXAxis(), kDemoXYXFormula}, std::pair{xy.GetYAxis(), kDemoXYYFormula}}) {
    EXPECT_EQ(axis->GetChartParameter()->Formula(), formula);
    const TGClass_ValueAxisParams& range = *axis->GetAxisParams();
    // The limits are checked together with the flag for the user's own range; the two values alone
    // would not show that the range is switched on.
    EXPECT_TRUE(range.UserRange()) << formula;
    EXPECT_EQ(range.UserVon(), kDemoXYAxisFrom) << formula;
    EXPECT_EQ(range.UserBis(), kDemoXYAxisTo) << formula;
  }
  const TGClass_GDChartSeries& series = *chart->GDChartParams()->DrawSeries()->Series();
  // Asserted before series 0 is read by index. The same holds for the counts in the time line and
  // regression tests.
  ASSERT_EQ(series.SerieCount(), 1);
  EXPECT_EQ(series.Serie(0)->DataSource()->DataSourceType(), 1);
  EXPECT_EQ(series.Serie(0)->Symbol()->Symbol()->SignOutLine()->OutLine()->Color(), kDemoXYSymbolColour);
}

// The time line's layout: made once like the others; the stored chart holds the absolute range,
// the main ticks, upright labels and the one data series with its curve colour.
TEST_F(DemoSiteConfigTest, TheTimeLineLayoutIsMadeOnceAndLoadsWithItsChart) {
  auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
  const TGClass_DrawGDChart* chart = MadeOnceChart("DemoTimeLine.vlo", &CreateDemoTimeLineLayout, *layout);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->ChartType(), gdtTimeLine);
  auto* timeLine = dynamic_cast<TGClass_GDTimeLineChart*>(chart->GDChart()->TimeLineChart());
  ASSERT_NE(timeLine, nullptr);
  const TGClass_GDTimeLineAxis& axis = *timeLine->GetTimeAxis();
  TGClass_GDTimeAxisRange& range = *axis.GetAxisRange();
  double start = 0, end = 0;
  // The call fills start and end, and they are used after it has reported success. The initial
  // zeros are never compared.
  ASSERT_TRUE(range.FinalStartEnd(0, 0, start, end));
  // The times are numbers; formatting them as day, month and year lets the test state the ten
  // years from 2000 to 2010 as readable dates.
  EXPECT_EQ(FormatDateTimePattern("DD.MM.YYYY", start, CurrentLocaleSettings()), "01.01.2000");
  EXPECT_EQ(FormatDateTimePattern("DD.MM.YYYY", end, CurrentLocaleSettings()), "01.01.2010");
  EXPECT_EQ(axis.GetAxisScale()->AnzahlHaupt(), kDemoTimeLineMainTicks);
  EXPECT_EQ(axis.GetAxisText()->GetFont()->FontAngle(), 0);
  EXPECT_EQ(axis.GetAxisText()->GetFont()->TextAlign(), kTextAlignCenterBits);
  EXPECT_EQ(chart->GDChartParams()->ChartTemplate()->Contour()->Color(), kDemoTimeLineContourColour);
  const auto& series = *dynamic_cast<TGClass_GDTimeLineDrawSeries*>(chart->GDChartParams()->TimeLineDrawSeries())
                            ->GetSeries();
  ASSERT_EQ(series.SerieCount(), 1);
  const TGClass_GDTimeLineSerie& serie = *series.Serie(0);
  EXPECT_EQ(serie.GetSerieType(), gdtlsData);
  EXPECT_EQ(serie.GetDataSource()->DataSourceType(), 1);
  EXPECT_EQ(serie.GetDataSource()->Formula(), kDemoTimeLineFormula);
  EXPECT_TRUE(serie.GetGraphic()->DrawCurve());
  EXPECT_EQ(serie.GetGraphic()->GetCurveSignOutLine()->OutLine()->Color(), kDemoTimeLineCurveColour);
}

// The regression's layout: made once like the others; the stored chart holds the master and
// source data series by their captions and the regression of the one on the other with R² and
// the equation as its texts.
TEST_F(DemoSiteConfigTest, TheRegressionLayoutIsMadeOnceAndLoadsWithItsRegression) {
  // The regression finds its two data series through their captions. The test therefore checks the
  // captions at the series first and then the same constants at the regression's master and
  // source.
  auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
  const TGClass_DrawGDChart* chart = MadeOnceChart("DemoRegression.vlo", &CreateDemoRegressionLayout, *layout);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->ChartType(), gdtTimeLine);
  const auto& series = *dynamic_cast<TGClass_GDTimeLineDrawSeries*>(chart->GDChartParams()->TimeLineDrawSeries())
                            ->GetSeries();
  // Two data series and the regression, which comes last at index 2. The loop below covers the
  // indexes 0 and 1 in the order of the table.
  ASSERT_EQ(series.SerieCount(), 3);
  const std::pair<std::string_view, std::string_view> data[] = {
      {kDemoRegressionMasterCaption, kDemoRegressionMasterFormula},
      {kDemoRegressionSourceCaption, kDemoRegressionSourceFormula}};
  for (std::int32_t i = 0; i < 2; ++i) {
    const TGClass_GDTimeLineSerie& serie = *series.Serie(i);
    EXPECT_EQ(serie.GetSerieType(), gdtlsData) << i;
    EXPECT_EQ(serie.UserCaption(), data[i].first);
    EXPECT_EQ(serie.GetDataSource()->Formula(), data[i].second);
  }
  // The type is asserted before the regression is fetched from the series and cast.
  ASSERT_EQ(series.Serie(2)->GetSerieType(), gdtlsRegression);
  const auto* regression = dynamic_cast<const TGClass_GDTimeLineRegression*>(series.Serie(2)->GetRegression());
  ASSERT_NE(regression, nullptr);
  EXPECT_EQ(regression->GetRegressionMasterSource()->SourceSeriesName(), kDemoRegressionMasterCaption);
  const TGClass_TimeLineSourceLinks& links = *regression->GetRegressionSources();
  // One source link beside the master: the source series is the single one set against it.
  ASSERT_EQ(links.LinkCount(), 1);
  EXPECT_EQ(links.Link(0)->SourceSeriesName(), kDemoRegressionSourceCaption);
  const TGClass_RegressionTextResults& texts = *regression->GetRegressionTextResults();
  // The texts are checked by position: R² at 0, the equation at 1.
  ASSERT_EQ(texts.ResultCount(), 2);
  EXPECT_EQ(texts.Result(0)->TextType(), rrtt_RSquare);
  EXPECT_EQ(texts.Result(1)->TextType(), rrtt_RegressionFormula);
}

// The quick view: made once like the others, the time line's chart offering the time interval
// and the left axis parameter.
TEST_F(DemoSiteConfigTest, TheQuickViewLayoutIsMadeOnceAndOffersItsTwoSettings) {
  auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
  const TGClass_DrawGDChart* chart = MadeOnceChart("DemoQuickView.vlo", &CreateDemoQuickViewLayout, *layout);
  ASSERT_NE(chart, nullptr);
  EXPECT_EQ(chart->ChartType(), gdtTimeLine);
  // The casts to references here and in the loop throw std::bad_cast when the class is another
  // one, which fails the test without a check for null.
  const TGClass_GraphicQVClasses& offered =
      *dynamic_cast<TGClass_GraphicQVConfig&>(*layout->QVConfig()).GetGraphicQVClasses();
  // The IDs are gathered first and compared as one list, so that a missing setting, an extra one
  // and a changed order each fail the same comparison.
  std::vector<std::uint16_t> classIDs;
  for (std::int32_t i = 0; i < offered.Count(); ++i)
    classIDs.push_back(dynamic_cast<const TGClass_GraphicQVClass&>(*offered.CollectionItemClass(i)).QVClassID());
  EXPECT_EQ(classIDs, (std::vector<std::uint16_t>{kQVC_TimeLineAxisRangeClassID, kQVC_TimeLineLeftAxisParamClassID}));
}

}  // namespace
}  // namespace varnik
