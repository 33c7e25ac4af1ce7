// The shape-file export over a stand-in layer export: what it hands the maps (the node's
// objects, the documents), the targets it writes to (automation, the user's choice, none) and
// what it refuses before anything is written (no maps, no cross-section graphic, a target
// outside the program-data folder).
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/tests/support/TestSupport.h"
#include "core/ui/UIBridge.h"
#include "core/util/MessageIds.h"
#include "core/util/VarnikError.h"
#include "exchange/exports/SHPExport.h"
#include "exchange/publications/PublicationMethods.h"
#include "exchange/tests/ExchangeTestClasses.h"
#include "exchange/tests/StandInPublicationNode.h"
#include "model/documents/DocumentItem.h"
#include "objects/exports/LayerExport.h"
#include "query/ObjectQuery.h"
#include "query/QueryResults.h"

namespace varnik {
namespace {

// What the stand-in maps were asked.
struct TLayerExportCalls {
  // Counts CreateMap calls, which tells a map that gave no layer from a map that was never made.
  std::int32_t Maps = 0;
  std::vector<std::string> Objects;  // "PRJ_ID/LOCID"
  std::vector<std::int32_t> Documents;
  std::vector<std::pair<std::int32_t, std::string>> Writes;  // export code, file name
};

class TStandInLayer final : public ILayerExportLayer {
 public:
  std::string DisplayName() const override { return "layer"; }
  std::int64_t ShapeCount() const override { return 1; }
};

// Notes its calls in the fixture's TLayerExportCalls rather than in itself, so a test can read
// them without holding the map. The layers it returns point to its own FLayer and are valid only
// as long as the map lives.
class TStandInMap final : public ILayerExportMap {
 public:
  explicit TStandInMap(TLayerExportCalls& ACalls) : FCalls(ACalls) {}

  ILayerExportLayer* PrepareVarnikQueryLayerFromVOMNode(const std::vector<const TGClass_GQResultObject*>& AObjects) override {
    for (const TGClass_GQResultObject* object : AObjects)
      FCalls.Objects.push_back(object->PRJID() + "/" + std::to_string(object->LocationID()));
    return &FLayer;
  }
  ILayerExportLayer* PrepareCrossSectionFromMultiDoc(const std::vector<TGClass_DocumentItem*>& ADocuments) override {
    for (const TGClass_DocumentItem* item : ADocuments) FCalls.Documents.push_back(item->ADC_ID());
    return &FLayer;
  }
  // Reports success whatever the file name and writes nothing to disk, so a false ExportOK in
  // these tests comes from the method and not from the maps.
  bool ExportLayer(const ILayerExportLayer&, std::int32_t AExportCode, std::string& AFileName) override {
    FCalls.Writes.emplace_back(AExportCode, AFileName);
    return true;
  }

 private:
  TLayerExportCalls& FCalls;
  TStandInLayer FLayer;
};

class TStandInView final : public ILayerExportView {};

// The entry for LayerExportSlot. It and the maps it makes refer to the fixture's FCalls, which
// must outlive them.
class TStandInLayerExport final : public ILayerExport {
 public:
  explicit TStandInLayerExport(TLayerExportCalls& ACalls) : FCalls(ACalls) {}
  std::unique_ptr<ILayerExportView> CreateView() override { return std::make_unique<TStandInView>(); }
  std::unique_ptr<ILayerExportMap> CreateMap(ILayerExportView&, TGClass_Database*) override {
    ++FCalls.Maps;
    return std::make_unique<TStandInMap>(FCalls);
  }

 private:
  TLayerExportCalls& FCalls;
};

class SHPExportTest : public TTempFolderTest {
 protected:
  SHPExportTest() : TTempFolderTest("shpexport"), FFormerProgramData(ProgramDataFolder()) {
    RegisterCoreClassesOnce(&ProvideExchangeTestClasses);
    SetProgramDataFolder(PathOf("data"));
    // Replace hands back the former entry, which is kept for the destructor.
    FFormerExport = LayerExportSlot().Replace(std::make_unique<TStandInLayerExport>(FCalls));
    FQuery = TG_Varnik::CreateRoot<TGClass_GQQuery>();
    // The numbers are neither ascending nor descending and object 2 belongs to another project, so
    // a sorted or regrouped result would differ from the result order.
    for (std::int32_t id : {3, 1, 2})
      FQuery->QueryResult()->Objects()->AddLocationObject(id == 2 ? "P00002" : "P00001", id, "B" + std::to_string(id));
    FQuery->Executed = true;
    FNode.FClassID = kTVOMDB_ObjectQueryClassID;
    FNode.FExecutedQuery = FQuery.get();
  }
  ~SHPExportTest() override {
    // A test's handler captures that test's local variables, so it must not stay in the global
    // bridge after the test.
    VarnikUIBridge().UIOnGetSaveFileName = nullptr;
    LayerExportSlot().Replace(std::move(FFormerExport));
    SetProgramDataFolder(FFormerProgramData);
  }

  // The method as the node's methods make it.
  TGClass_PublicationMethodExportSHP& Method(TProduceMode AMode) {
    // Replacing the collection destroys the method of an earlier call, so a reference from that
    // call is no longer valid.
    FMethods = TG_Varnik::CreateRoot<TGClass_PublicationMethods>();
    auto* method = static_cast<TGClass_PublicationMethodExportSHP*>(
        FMethods->AddClassToCollection(TGClass_PublicationMethodExportSHP::StaticVarnikClass()));
    // The node has to be set before the mode: in the lines mode SetProduceMode takes the document
    // IDs from it. For the same reason a test fills FNode.FDocumentIDs before it calls Method.
    method->VOMClass = &FNode;
    method->SetProduceMode(AMode);
    return *method;
  }

  void CreateLayer(TGClass_PublicationMethodExportSHP& AMethod) {
    // Held by the fixture so that the view outlives this call and is still there when the method
    // runs.
    FView = LayerExportSlot().Get().CreateView();
    AMethod.CreateLayer(*FView);
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  const std::string FFormerProgramData;
  TLayerExportCalls FCalls;
  std::unique_ptr<ILayerExport> FFormerExport;
  std::unique_ptr<TGClass_GQQuery> FQuery;
  TStandInPublicationNode FNode;
  std::unique_ptr<TGClass_PublicationMethods> FMethods;
  std::unique_ptr<ILayerExportView> FView;
};

TEST_F(SHPExportTest, TheMethodNamesItselfAndClosesAfterItsRun) {
  TGClass_PublicationMethodExportSHP& method = Method(prod_Undefined);
  EXPECT_EQ(method.GetUserClassName(), "Export shape files");
  EXPECT_EQ(method.HelpClassID(), 7849);
  EXPECT_EQ(method.MethodVUID(), 64);
  EXPECT_TRUE(method.CloseMethodAfterExecute());
  // No layer and no success before CreateLayer and Run have been called.
  EXPECT_EQ(method.ResultLayer(), nullptr);
  EXPECT_FALSE(method.ExportOK());
}

TEST_F(SHPExportTest, PointsAreTheQueryObjectsInResultOrderWrittenToTheAutomationTarget) {
  TGClass_PublicationMethodExportSHP& method = Method(prod_Points);
  CreateLayer(method);
  EXPECT_EQ(FCalls.Objects, (std::vector<std::string>{"P00001/3", "P00001/1", "P00002/2"}));
  ASSERT_NE(method.ResultLayer(), nullptr);
  // A relative name is taken from the program-data folder, so out/points.shp becomes
  // data/out/points.shp in the test folder.
  FMethods->FAutomationParams = "FileName=out/points.shp";
  method.Run();
  ASSERT_EQ(FCalls.Writes.size(), 1U);
  // The export code shows which way the target came: kLayerExportToFile for automation,
  // kLayerExportShapeFileAsk for a name chosen by the user.
  EXPECT_EQ(FCalls.Writes[0].first, kLayerExportToFile);
  EXPECT_EQ(FCalls.Writes[0].second, PathOf("data/out/points.shp"));
  EXPECT_TRUE(method.ExportOK());
}

TEST_F(SHPExportTest, AnObjectNodeGivesItsOneObject) {
  FNode.FExecutedQuery = nullptr;
  // Index 2 is the third object added, P00002/2. It still belongs to FQuery; the node only points
  // to it.
  FNode.FResultObject = FQuery->ObjectAt(2);
  CreateLayer(Method(prod_Points));
  EXPECT_EQ(FCalls.Objects, (std::vector<std::string>{"P00002/2"}));
}

TEST_F(SHPExportTest, WithoutAutomationTheUsersChoiceIsWrittenAndNoChoiceWritesNothing) {
  TGClass_PublicationMethodExportSHP& method = Method(prod_Points);
  CreateLayer(method);
  method.Run();  // the server's bridge answers no question
  EXPECT_TRUE(FCalls.Writes.empty());
  EXPECT_FALSE(method.ExportOK());

  std::string filter;
  // The filter arrives as a view, so it is copied into a string to be compared after the run.
  VarnikUIBridge().UIOnGetSaveFileName = [&](std::string_view AFilter, std::string& AName, std::string_view, bool) {
    filter = AFilter;
    AName = "chosen.shp";
    return true;
  };
  // The same method runs again with the layer it already has; a run without a choice does not use
  // it up.
  method.Run();
  EXPECT_EQ(filter, "Shape (*.shp;)|*.shp");
  ASSERT_EQ(FCalls.Writes.size(), 1U);
  EXPECT_EQ(FCalls.Writes[0], std::make_pair(kLayerExportShapeFileAsk, PathOf("data/chosen.shp")));
  EXPECT_TRUE(method.ExportOK());
}

TEST_F(SHPExportTest, RefusedTargetsAndCancelledRunsWriteNothing) {
  // The first two targets lie outside the folder, one absolute and one by way of "..". The third
  // has parameters but no FileName: it raises the same error instead of turning to the user. The
  // last target is acceptable, so only the cancel flag holds it back, and that raises nothing.
  const struct {
    const char* Params;
    bool Cancelled;
    std::int32_t ExpectedError;  // 0: none
  } cases[] = {
      {"FileName=/tmp/outside.shp", false, kMsgFileOutsideProgramData},
      {"FileName=../outside.shp", false, kMsgFileOutsideProgramData},
      {"Other=1", false, kMsgFileOutsideProgramData},
      {"FileName=inside.shp", true, 0},
  };
  for (const auto& c : cases) {
    TGClass_PublicationMethodExportSHP& method = Method(prod_Points);
    CreateLayer(method);
    FMethods->FAutomationParams = c.Params;
    method.SetCancel(c.Cancelled);
    if (c.ExpectedError != 0) {
      const TRaisedVarnikError raised = ExpectVarnikError([&] { method.Run(); });
      EXPECT_EQ(raised.ID, c.ExpectedError) << c.Params;
    } else {
      method.Run();
    }
    EXPECT_TRUE(FCalls.Writes.empty()) << c.Params;
    EXPECT_FALSE(method.ExportOK()) << c.Params;
  }
}

TEST_F(SHPExportTest, WithoutALayerExecuteDoesNothing) {
  TGClass_PublicationMethodExportSHP& method = Method(prod_Undefined);
  CreateLayer(method);
  EXPECT_EQ(FCalls.Maps, 1);  // the map is made whatever the mode
  EXPECT_EQ(method.ResultLayer(), nullptr);
  // This target raises an error in RefusedTargetsAndCancelledRunsWriteNothing. That the run passes
  // here shows that the target is not checked when there is no layer.
  FMethods->FAutomationParams = "FileName=/tmp/outside.shp";
  method.Run();
  EXPECT_TRUE(FCalls.Writes.empty());
}

TEST_F(SHPExportTest, TheLinesModeTakesTheNodesDocumentIDsAndThePointsModeLeavesThem) {
  FNode.FDocumentIDs = {"12", "x", "7"};
  TGClass_PublicationMethodExportSHP& method = Method(prod_Lines);
  // The IDs are taken over as they stand, "x" included; entries that are no integers drop out only
  // when the layer is made.
  EXPECT_EQ(method.ADCIDs().Count(), 3);
  EXPECT_EQ(method.ADCIDs()[2], "7");
  // A changed node list must not reach the method through the points mode, so the three former IDs
  // are still expected.
  FNode.FDocumentIDs = {"99"};
  method.SetProduceMode(prod_Points);
  EXPECT_EQ(method.ADCIDs().Count(), 3);
}

TEST_F(SHPExportTest, LinesWithoutAnyCrossSectionGraphicRaise8559BeforeAnyLayer) {
  // Entries that are no integers name no document; a node without a database reads none.
  FNode.FDocumentIDs = {"", "abc", "1.5"};
  TGClass_PublicationMethodExportSHP& method = Method(prod_Lines);
  const TRaisedVarnikError raised = ExpectVarnikError([&] { CreateLayer(method); });
  EXPECT_EQ(raised.ID, kMsgNoCrossSectionGraphicsInFolder);
  EXPECT_EQ(method.ResultLayer(), nullptr);
  // The error comes before the map is asked for a cross-section, not from an answer of the map.
  EXPECT_TRUE(FCalls.Documents.empty());
}

TEST_F(SHPExportTest, UnregisteredMapsRaise1094BeforeAnythingIsWritten) {
  std::unique_ptr<ILayerExport> standIn = LayerExportSlot().Replace(nullptr);
  EXPECT_EQ(ExpectVarnikError([] { LayerExportSlot().Get().CreateView(); }).ID, kMsgFunctionNotAvailable);
  // With an empty slot CreateView gives no view, so the method gets one made here.
  TStandInView view;
  TGClass_PublicationMethodExportSHP& method = Method(prod_Points);
  EXPECT_EQ(ExpectVarnikError([&] { method.CreateLayer(view); }).ID, kMsgFunctionNotAvailable);
  EXPECT_EQ(method.ResultLayer(), nullptr);
  LayerExportSlot().Replace(std::move(standIn));
  EXPECT_TRUE(FCalls.Writes.empty());
}

}  // namespace
}  // namespace varnik
