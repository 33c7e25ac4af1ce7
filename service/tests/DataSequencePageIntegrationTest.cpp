// A data-sequence column on the executable: a web site on a database the test makes as the
// demonstration makes its own, whose "Borehole North 1" holds eleven samples at 0, 1, ..., 10 m;
// a layout's single-object frame shows them as a curve and as a table writing each value at its
// depth. The PDF page read with pdftotext -bbox gives the labels' and values' boxes.
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "core/app/StringResources.h"
#include "core/app/UsersAndGroups.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/NumberText.h"
#include "database/DatabaseClasses.h"
#include "database/model/Database.h"
#include "database/model/DemoDatabase.h"
#include "drawings/DrawingClasses.h"
#include "drawings/dataseq/DataSequenceColumn.h"
#include "drawings/dataseq/DataSequenceElement.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "drawings/dataseq/DataSequenceSeries.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/logs/ScaleParams.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/axes/AxisParts.h"
#include "graphics/axes/ValueAxisParams.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicClasses.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/WebLayoutConfig.h"
#include "graphics/signs/SignClasses.h"
#include "graphics/styles/StyleClasses.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/records/DemoObjects.h"
#include "service/ServiceClasses.h"
#include "service/data/WebSites.h"
#include "service/tests/support/DemoObjectsSupport.h"
#include "service/tests/support/PortalAnswers.h"
#include "service/tests/support/SpawnedService.h"
#include "service/tests/support/TestWebSite.h"
#include "sql/BoundSql.h"
#include "sql/DatabaseSettings.h"
#include "sql/VDODatabase.h"

namespace varnik {
namespace {

namespace fs = std::filesystem;

constexpr std::string_view kSite = "Sequenzen", kDatabase = "SequenzTest", kLayout = "Sequenzen";

void ProvideDataSequencePageTestClasses() {
  ProvideLayoutTestClasses();
  ProvideTableClasses();
  ProvideDefinitionsClasses();
  ProvideDatabaseClasses();
  ProvideObjectClasses();
  ProvideCatalogueClasses();
}

// A word of the page with its box, in points from the top left.
struct TPdfBox {
  std::string Text;
  double XMin = 0, YMin = 0, XMax = 0, YMax = 0;
};

std::vector<TPdfBox> PdfBoxes(const fs::path& AFile) {
  const auto [ok, html] = RunCommand("pdftotext -bbox -f 1 -l 1 " + ShellQuote(AFile.string()) + " - 2>&1");
  std::vector<TPdfBox> boxes;
  if (!ok) return boxes;
  const std::regex word(
      "<word xMin=\"([0-9.]+)\" yMin=\"([0-9.]+)\" xMax=\"([0-9.]+)\" yMax=\"([0-9.]+)\">([^<]*)</word>");
  for (auto it = std::sregex_iterator(html.begin(), html.end(), word); it != std::sregex_iterator(); ++it)
    boxes.push_back({(*it)[5].str(), std::stod((*it)[1].str()), std::stod((*it)[2].str()), std::stod((*it)[3].str()),
                     std::stod((*it)[4].str())});
  return boxes;
}

// The column: a curve and a table of the samples' end depths, which are their depths too.
constexpr std::int32_t kColumnX = 300, kColumnY = 300, kColumnW = 1200, kColumnH = 1500;
constexpr std::string_view kParameter = "-> INVZEND";

void AddSerie(TGClass_DrawDataSequence& AColumn, std::int32_t AIndex, TDataSeqDrawType AType) {
  TGClass_DataSeqSeries& series = *AColumn.Series();
  while (series.Count() <= AIndex) series.AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass());
  TGClass_DataSeqSerie& serie = *series.Serie(AIndex);
  serie.ParamDef()->SetParamName(kParameter);
  serie.Graphic()->SetDrawType(AType);
  if (AType == dsqdt_table) {
    TGClass_DataSeqTable& table = *serie.Graphic()->Tabelle();
    table.SetDrawValues(true);
    table.SetPVBoolean(TGClass_DataSeqTable::UseNullValuesIdent, true);
    table.SetPVByte(TGClass_DataSeqTable::VerticalTextAlignIdent, 2);
  }
}

std::unique_ptr<TGClass_Graphic> SequenceLayout() {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  graphic->SetIsLayout(true);
  dynamic_cast<TGClass_GraphicExtConfig*>(graphic->GraphicExtConfig())->SetEnablePortalFunctions(true);
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_SObjectFrame>(objects));
  frame->SetLayer(1);
  frame->SetElementPosition(0, 0, 2100, 2970);
  TGClass_ScaleParams& scale = *frame->FrameParams()->ScaleParams();
  scale.SetScale(100);
  scale.SetAutoScale(false);
  TGClass_GraphicObjects* children = frame->GroupObjects();
  auto* column = children->InsertItem(TG_Varnik::CreateWithParent<TGClass_DrawDataSequence>(children));
  column->SetLayer(1);
  column->SetElementPosition(kColumnX, kColumnY, kColumnW, kColumnH);
  AddSerie(*column, 0, dsqdt_Curve);
  AddSerie(*column, 1, dsqdt_table);
  TGClass_DataSeq& params = *column->SOParams();
  params.TiefenAchse()->Skala()->SetStep(1);
  params.TiefenAchse()->Beschriftung()->SetDrawText(true);
  params.TiefenAchse()->Beschriftung()->SetAnzKomma(1);
  TGClass_ValueAxisParams& axis = *params.ParameterAchse()->Skala();
  axis.SetUserRange(true);
  axis.SetUserVon(0);
  axis.SetUserBis(20);
  axis.SetStep(5);
  return graphic;
}

class DataSequencePageTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    RegisterCoreClassesOnce(&ProvideDataSequencePageTestClasses);
    if (SystemStructures() == nullptr) CreateSystemStructures();
    FService = std::make_unique<TSpawnedService>("varnik-data-sequence-page");
    FSettings = std::make_unique<TSettingsFileGuard>(Service().Root / "settings.ini");
    FMessages = std::make_unique<TMessageTableGuard>(TMessageSource::DataFile, gstr_english);
    fs::create_directories(Root());
    SequenceLayout()->SaveToFile(LayoutFile());

    auto service = FService->NewConfiguration();
    fs::create_directories(Service().Root / "tmp");
    TGClass_VarnikConfigWebSite* site =
        AddTestWebSite(*service, kSite, Root().string(), (Service().Root / "tmp").string());
    ASSERT_NE(site, nullptr);
    site->SetDBAlias(kDatabase);
    AddWebLayout(*site, kLayout, LayoutFile());
    service->SaveVarnikClassToFile((Service().Bin() / "VarnikService.cfg").string());

    CreateSequenceDatabase();
    if (HasFatalFailure()) return;
    FService->Start("-demo");
    if (HasFatalFailure()) return;
    FToken = FService->DemoUserToken();
  }

  static void TearDownTestSuite() {
    if (FService) FService->Stop();
    FMessages.reset();
    FSettings.reset();
    FService.reset();
  }

  static TServiceFolder Service() { return FService->Folder(); }
  static fs::path Root() { return Service().Root / "site"; }
  static std::string LayoutFile() { return (Root() / (std::string(kLayout) + ".vlo")).string(); }
  static TAnswer Request(std::string_view ATarget) { return Get(FService->HTTPPort(), ATarget, "Bearer " + FToken); }

  // The demonstration's objects; the samples of "Borehole North 1" (location 1) replaced by
  // eleven of no thickness at 0, 1, ..., 10 m, each copied from its first sample.
  static void CreateSequenceDatabase() {
    try {
      const std::unique_ptr<TGClass_Database> database = CreateFilledDemoDatabase(Service().ProgramData(), kDatabase);
      ASSERT_NE(database, nullptr);
      const std::string samples = database->SQL_GetTableName("LOC_" + std::string(kDemoSampleTable));
      TStringList invids;
      database->VDODatabase->ReadFieldValues("SELECT INVID FROM " + samples + " ORDER BY INVID", invids);
      ASSERT_GT(invids.Count(), 0);
      const std::string first = invids[0];
      const std::string prefix = first.substr(0, first.size() - 3);
      for (std::int32_t depth = 0; depth <= 10; ++depth) {
        TBoundSql copy;
        const std::string from = copy.AddText(first, varnft_Text, "INVID");
        database->VDODatabase->VDO_ExecuteSQL("INSERT INTO " + samples + " SELECT * FROM " + samples +
                                                  " WHERE INVID = " + from,
                                              copy.Params());
        TBoundSql update;
        std::string set = "INVID = " + update.AddText(prefix + std::to_string(500 + depth), varnft_Text, "INVID");
        set += ", INVZBEG = " + update.AddText(std::to_string(depth), varnft_Double, "INVZBEG");
        set += ", INVZEND = " + update.AddText(std::to_string(depth), varnft_Double, "INVZEND");
        database->VDODatabase->VDO_ExecuteSQL("UPDATE " + samples + " SET " + set + " WHERE rowid = (SELECT max(rowid) FROM " +
                                                  samples + ")",
                                              update.Params());
      }
      TBoundSql keep;
      const std::string pattern = keep.AddText(prefix + "5%", varnft_Text, "INVID");
      database->VDODatabase->VDO_ExecuteSQL("DELETE FROM " + samples + " WHERE NOT INVID LIKE " + pattern,
                                            keep.Params());
      database->VarnikClose();
    } catch (const EVarnikError& e) {
      FAIL() << e.what() << "\n" << ErrorListText(e, true);
    }
  }

  static inline std::unique_ptr<TSpawnedService> FService;
  static inline std::unique_ptr<TSettingsFileGuard> FSettings;
  static inline std::unique_ptr<TMessageTableGuard> FMessages;
  static inline std::string FToken;
};

TEST_F(DataSequencePageTest, DepthLabelsValueLabelsAndWrittenValuesStandWhereTheirNumbersBelong) {
  const TAnswer meta = Request("/GetData?WEBSITE=" + std::string(kSite) + "&RequestData=ObjectMeta");
  ASSERT_EQ(meta.Status, 200) << meta.Body;
  ASSERT_NE(meta.Body.find("FDBS"), std::string::npos) << meta.Body;
  const std::map<std::string, std::string> ids = ObjectIDsByLongName(meta.Body);
  ASSERT_TRUE(ids.contains("Borehole North 1"));
  const TAnswer pdf = Request("/GetImage?WEBSITE=" + std::string(kSite) + "&LAYOUT=" + std::string(kLayout) +
                              "&ObjectID1=" + ids.at("Borehole North 1") + "&ImageType=PDF");
  ASSERT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf") << pdf.Body;
  const fs::path file = Service().Root / "sequence.pdf";
  PutFileText(file, pdf.Body);
  const std::vector<TPdfBox> boxes = PdfBoxes(file);
  // Depth labels ("1.0" ... "10.0") stand left of the column, value labels ("0.0" ... "20.0") in
  // one row above it, the written values ("1" ... "10") inside it.
  std::map<double, const TPdfBox*> depthLabels, writtenValues;
  std::vector<const TPdfBox*> valueLabels;
  const TPdfBox* zeroLabel = nullptr;
  for (const TPdfBox& box : boxes) {
    const double number = TextToFloatNaN(box.Text);
    if (std::isnan(number)) continue;
    const bool withDecimal = box.Text.find('.') != std::string::npos;
    if (withDecimal && box.Text == "0.0") zeroLabel = &box;
    if (withDecimal && box.XMax < 100 && box.Text != "0.0") depthLabels[number] = &box;
    if (!withDecimal) writtenValues[number] = &box;
  }
  ASSERT_NE(zeroLabel, nullptr);
  for (const TPdfBox& box : boxes)
    if (box.Text.find('.') != std::string::npos && std::abs(box.YMax - zeroLabel->YMax) < 0.5) valueLabels.push_back(&box);

  // A metre at 1:100 is a centimetre: 28.35 points between the depth labels, downwards.
  ASSERT_EQ(depthLabels.size(), 10u);
  double previous = -1;
  for (const auto& [depth, box] : depthLabels) {
    if (previous >= 0) {
      EXPECT_NEAR(box->YMax - previous, 72 / 2.54, 1) << box->Text;
    }
    previous = box->YMax;
  }
  // The value axis from 0 to 20 by 5, equally spaced left to right.
  ASSERT_EQ(valueLabels.size(), 5u);
  const auto centre = [](const TPdfBox* ABox) { return (ABox->XMin + ABox->XMax) / 2; };
  const double spacing = centre(valueLabels[1]) - centre(valueLabels[0]);
  EXPECT_GT(spacing, 0);
  for (std::size_t i = 1; i < valueLabels.size(); ++i) {
    EXPECT_EQ(TextToFloatNaN(valueLabels[i]->Text), 5.0 * static_cast<double>(i));
    EXPECT_NEAR(centre(valueLabels[i]) - centre(valueLabels[i - 1]), spacing, 1) << valueLabels[i]->Text;
  }
  // Each written value from 1 m on has its lower edge at the height of its depth; the value at
  // the page's begin writes nothing.
  EXPECT_FALSE(writtenValues.contains(0));
  for (double depth = 1; depth <= 10; ++depth) {
    ASSERT_TRUE(writtenValues.contains(depth)) << depth;
    EXPECT_NEAR(writtenValues[depth]->YMax, depthLabels[depth]->YMax, 2) << depth;
  }
}

}  // namespace
}  // namespace varnik
