// A data-sequence column on the executable: a web site on a database the test makes as the
// demonstration makes its own, whose "Borehole North 1" holds eleven samples at 0, 1, ..., 10 m
// and whose "Sequence South" (a type of the test's with a sequence register) a stored data
// sequence of eleven values at the same depths; a layout's single-object frame shows them as a
// curve and as a table writing each value at its depth. The PDF page read with pdftotext -bbox
// gives the labels' and values' boxes.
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
#include "core/util/ClassStream.h"
#include "core/util/ZipArchive.h"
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
#include "model/definitions/ObjectType.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/SystemStructures.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "objects/records/DBDataObject.h"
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

constexpr std::string_view kSite = "Sequenzen", kDatabase = "SequenzTest", kLayout = "Sequenzen",
                           kStoredLayout = "Gespeichert";
// The stored sequence's object type: general data and a register holding each sequence zipped.
constexpr std::string_view kSequenceType = "VSEQ", kSequenceGeneral = "VSEQGEN", kSequenceRegister = "VSEQSND",
                           kSequenceValues = "VSEQSNV",
                           kSequenceName = "Tip", kSequenceObject = "Sequence South";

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

void AddSerie(TGClass_DrawDataSequence& AColumn, std::int32_t AIndex, TDataSeqDrawType AType,
              std::string_view AParameter) {
  TGClass_DataSeqSeries& series = *AColumn.Series();
  while (series.Count() <= AIndex) series.AddClassToCollection(TGClass_DataSeqSerie::StaticVarnikClass());
  TGClass_DataSeqSerie& serie = *series.Serie(AIndex);
  serie.ParamDef()->SetParamName(AParameter);
  serie.Graphic()->SetDrawType(AType);
  if (AType == dsqdt_table) {
    TGClass_DataSeqTable& table = *serie.Graphic()->Tabelle();
    table.SetDrawValues(true);
    table.SetPVBoolean(TGClass_DataSeqTable::UseNullValuesIdent, true);
    table.SetPVByte(TGClass_DataSeqTable::VerticalTextAlignIdent, 2);
  }
}

std::unique_ptr<TGClass_Graphic> SequenceLayout(std::string_view AParameter) {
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
  AddSerie(*column, 0, dsqdt_Curve, AParameter);
  AddSerie(*column, 1, dsqdt_table, AParameter);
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
    SequenceLayout(kParameter)->SaveToFile(LayoutFile(kLayout));
    SequenceLayout(kSequenceName)->SaveToFile(LayoutFile(kStoredLayout));

    auto service = FService->NewConfiguration();
    fs::create_directories(Service().Root / "tmp");
    TGClass_VarnikConfigWebSite* site =
        AddTestWebSite(*service, kSite, Root().string(), (Service().Root / "tmp").string());
    ASSERT_NE(site, nullptr);
    site->SetDBAlias(kDatabase);
    AddWebLayout(*site, kLayout, LayoutFile(kLayout));
    AddWebLayout(*site, kStoredLayout, LayoutFile(kStoredLayout));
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
  static std::string LayoutFile(std::string_view ALayout) { return (Root() / (std::string(ALayout) + ".vlo")).string(); }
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
      AddStoredSequenceObject(*database);
      database->VarnikClose();
    } catch (const EVarnikError& e) {
      FAIL() << e.what() << "\n" << ErrorListText(e, true);
    }
  }

  // "Sequence South" of a type of ours with a sequence register, in the demonstration's project,
  // its sequence "Tip" of eleven values at 0, 1, ..., 10 m, each the value of its depth, stored
  // as a register stores it: "depth<TAB>value" lines zipped as one entry.
  static void AddStoredSequenceObject(TGClass_Database& ADatabase) {
    auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
    auto* type = static_cast<TGClass_ObjectType*>(
        definitions->GetObjectTypes()->AddClassToCollection(TGClass_ObjectType::StaticVarnikClass()));
    type->SetDescriptor(kSequenceType);
    type->SetDisplayName("Sequences");
    type->AddCoreTableDescriptor(kSequenceGeneral);
    type->AddCoreTableDescriptor(kSequenceRegister);
    type->AddCoreTableDescriptor(kSequenceValues);
    AddDemoGeneralDataTable(*definitions, kSequenceGeneral);
    // A register marked as a main table stores its sequences as blobs.
    TGClass_FieldDefs& fields = AddDemoTable(*definitions, kSequenceRegister, 10, 8119,
                                             1u << TGClass_TableDescription::tob_IsMainTab, "");
    fields.AddField("SNDID", "N", 4, 0);
    fields.AddField("SNDNAME", "C", 40, 0);
    fields.AddField("SNDDATA", "B", 0, 0);
    // The values' table (type 11): the form a loaded sequence takes.
    TGClass_FieldDefs& values = AddDemoTable(*definitions, kSequenceValues, 11, 8119, 0, "");
    values.AddField("SNDID", "N", 4, 0);
    values.AddField("DEPTH", "N", 20, 4);
    values.AddField("SNDVALUE", "C", 20, 0);
    const std::string general = ADatabase.SQL_GetTableName("LOC_" + std::string(kDemoGeneralDataTable));
    TStringList projects;
    ADatabase.VDODatabase->ReadFieldValues("SELECT PRJ_ID FROM " + general, projects);
    ASSERT_GT(projects.Count(), 0);
    const std::string project = projects[0];
    TObjectTypeRegisterOptions options;
    options.Include(otrop_WithoutLoadingDictionaries);
    ADatabase.OBJECT_PrepareLinkedObjectTypes(kSequenceType, definitions.get(), project, options, {}, {});
    auto records = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
    SaveNewDemoObject(ADatabase, *records, kSequenceType, project, [](TGClass_VarnikObject& AObject) {
      FillDemoLocation(AObject, {kSequenceObject, "S1", 3512500, 5804000, 50, 10});
    });
    TStringList locations;
    ADatabase.VDODatabase->ReadFieldValues(
        "SELECT LOCID FROM " + ADatabase.SQL_GetTableName("LOC_" + std::string(kSequenceGeneral)), locations);
    ASSERT_EQ(locations.Count(), 1);
    const std::int64_t location = TextToIntOrZero(locations[0]);
    const std::string table = ADatabase.SQL_GetTableName("LOC_" + std::string(kSequenceRegister));
    ADatabase.VDODatabase->VDO_ExecuteSQL(
        "INSERT INTO " + table + " (PRJ_ID, LOCID, RECID, SNDID, SNDNAME) VALUES (:P1, :P2, :P3, :P4, :P5)",
        {{"P1", project}, {"P2", location}, {"P3", std::int64_t{1}}, {"P4", std::int64_t{1}},
         {"P5", std::string(kSequenceName)}});
    std::string text;
    for (std::int32_t depth = 0; depth <= 10; ++depth) text += std::to_string(depth) + "\t" + std::to_string(depth) + "\r\n";
    TVarnikStream stream(std::vector<std::uint8_t>(text.begin(), text.end()));
    ZipStreamInPlace(stream, "SNDDATA");
    ADatabase.VDODatabase->VDO_PutBlobData(
        table, "SNDDATA", "PRJ_ID = :W1 AND LOCID = :W2 AND SNDID = :W3",
        {{"W1", project}, {"W2", location}, {"W3", std::int64_t{1}}},
        std::string(reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size())));
  }

  static void CheckPage(std::string_view AObject, std::string_view ALayout, bool AZeroAtTop);

  static inline std::unique_ptr<TSpawnedService> FService;
  static inline std::unique_ptr<TSettingsFileGuard> FSettings;
  static inline std::unique_ptr<TMessageTableGuard> FMessages;
  static inline std::string FToken;
};

// The PDF page of the layout for the object; depth labels, value labels and written values
// checked where they stand. AZeroAtTop: the value at 0 m is written, one text height below the
// area's top (a stored sequence keeps it at 0.0001 m, a clamp puts it there).
void DataSequencePageTest::CheckPage(std::string_view AObject, std::string_view ALayout, bool AZeroAtTop) {
  const TAnswer meta = Request("/GetData?WEBSITE=" + std::string(kSite) + "&RequestData=ObjectMeta");
  ASSERT_EQ(meta.Status, 200) << meta.Body;
  ASSERT_NE(meta.Body.find("FDBS"), std::string::npos) << meta.Body;
  const std::map<std::string, std::string> ids = ObjectIDsByLongName(meta.Body);
  ASSERT_TRUE(ids.contains(std::string(AObject))) << meta.Body;
  const TAnswer pdf = Request("/GetImage?WEBSITE=" + std::string(kSite) + "&LAYOUT=" + std::string(ALayout) +
                              "&ObjectID1=" + ids.at(std::string(AObject)) + "&ImageType=PDF");
  ASSERT_EQ(HeadValue(pdf.Head, "Content-Type"), "application/pdf") << pdf.Body;
  const fs::path file = Service().Root / (std::string(ALayout) + ".pdf");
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
  std::string words;
  for (const TPdfBox& box : boxes) words += box.Text + " ";
  ASSERT_NE(zeroLabel, nullptr) << words;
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
  // Each written value from 1 m on has its lower edge at the height of its depth.
  for (double depth = 1; depth <= 10; ++depth) {
    ASSERT_TRUE(writtenValues.contains(depth)) << depth;
    EXPECT_NEAR(writtenValues[depth]->YMax, depthLabels[depth]->YMax, 2) << depth;
  }
  if (!AZeroAtTop) {
    EXPECT_FALSE(writtenValues.contains(0));
    return;
  }
  ASSERT_TRUE(writtenValues.contains(0));
  const TPdfBox& zero = *writtenValues[0];
  const double areaTop = depthLabels[1]->YMax - 72 / 2.54;
  EXPECT_NEAR(zero.YMax, areaTop + (zero.YMax - zero.YMin), 2);
}

// Samples: the value at the page's begin writes nothing.
TEST_F(DataSequencePageTest, DepthLabelsValueLabelsAndWrittenValuesStandWhereTheirNumbersBelong) {
  CheckPage("Borehole North 1", kLayout, false);
}

TEST_F(DataSequencePageTest, AStoredSequenceWritesItsValueAtZeroBelowTheAreaTop) {
  CheckPage(kSequenceObject, kStoredLayout, true);
}

}  // namespace
}  // namespace varnik
