// The layer preview graphic: its prepared elements, binding with and without a template layout
// (found by the column's element name in any case), one edited layer drawn over the preview's
// height, and a preview that was never prepared left alone.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "core/app/VarnikConfig.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/LayerPreview.h"
#include "drawings/logs/ScaleParams.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/elements/ElementRecords.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// The third value of a row is its NAME. The bottoms 2, 5 and 9 are chosen so that the second
// layer's own bottom (5) and thickness (3) both differ from the depth of 2 expected after a
// change.
const std::vector<std::vector<std::string>> kLayers = {{"2", "G", "A"}, {"5", "S", "B"}, {"9", "U", "C"}};

class LayerPreviewTest : public TLayerColumnTest {
 protected:
  // The configuration has to be started before its syslib folder can be set. That folder is the
  // one WriteTemplate saves to, so a template written by a test is found there, and without one
  // the preview is bound with its prepared settings.
  LayerPreviewTest() : TLayerColumnTest("layer-preview") {
    SetCustomerSwitch(1, false);  // starts a configuration
    VarnikConfig()->ConfigSystem()->SetSyslibFolder(Folder().string() + "/");
    Bind("BOHRUNG", kLayers);
  }

  // The frame is the second element, behind the background rectangle, so the graphic must have
  // been prepared. The cast gives null if another kind of element stands there.
  static TGClass_SObjectFrame* Frame(const TGClass_Graphic& AGraphic) {
    return dynamic_cast<TGClass_SObjectFrame*>(AGraphic.GraphicObjects()->ElementAt(1));
  }
  // The frame is used without a null check, so a test that doubts it has to assert Frame first.
  static TGClass_DrawLog* Column(const TGClass_Graphic& AGraphic) {
    return dynamic_cast<TGClass_DrawLog*>(GroupObjectsOf(*Frame(AGraphic))->ElementAt(0));
  }
  // A template layout whose column, named in lower case, writes its own macro.
  void WriteTemplate() {
    // The layout is made by the same prepare step as the preview, so both have a frame with one
    // column. Only the column's name and macro differ, and only the saved file reaches
    // LayerPreview_Init, since the layout itself ends with this method.
    auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
    LayerPreview_Prepare(*layout);
    TGClass_DrawLog* column = Column(*layout);
    column->SetElementName("schicht");
    column->LogParams()->LogText()->LogTextMacro()->SetTextType(UserDef);
    column->LogParams()->LogText()->LogTextMacro()->SetTextMacro("$NAME$ from the template");
    layout->SetIsLayout(true);
    layout->SaveToFile((Folder() / "LAYERPREVIEW.VLO").string());
  }

  // Starts as a bare graphic without elements; a test has to prepare it before Frame or Column can
  // be used.
  std::unique_ptr<TGClass_Graphic> FPreview = TG_Varnik::CreateRoot<TGClass_Graphic>();
};

// The order of the two elements is part of what is checked, because Frame looks for the frame at
// index 1. The background runs from -5 to 206 and so passes both ends of the page height of 202,
// while the column starts at 15 and leaves a strip free beside it.
TEST_F(LayerPreviewTest, PrepareBuildsTheBackgroundTheFrameAndItsColumn) {
  LayerPreview_Prepare(*FPreview);
  EXPECT_EQ(FPreview->GetPageSizeX(), 200);
  EXPECT_EQ(FPreview->GetPageSizeY(), 202);
  ASSERT_EQ(FPreview->GraphicObjects()->Count(), 2);
  const TGClass_GraphicElementar* background = AsGraphicElement(FPreview->GraphicObjects()->ElementAt(0));
  EXPECT_EQ(background->Ident(), GLOT_DrawRectangle);
  EXPECT_EQ(background->GetElementRectangle(), (TRect32{0, -5, 200, 206}));
  EXPECT_TRUE(background->IsFixed());
  EXPECT_EQ(background->BasicRecord()->AnchorType(), at_Center);
  const TGClass_SObjectFrame* frame = Frame(*FPreview);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->BasicRecord()->AnchorType(), at_Center);
  const TGClass_DrawLog* column = Column(*FPreview);
  ASSERT_NE(column, nullptr);
  EXPECT_EQ(column->GetElementRectangle(), (TRect32{15, 0, 200, 200}));
  EXPECT_EQ(column->BasicRecord()->AnchorType(), at_Center);
}

// The object does hold layers here, so it is the lack of prepared elements that makes the change
// do nothing and the macro come back empty.
TEST_F(LayerPreviewTest, APreviewNeverPreparedIsLeftAlone) {
  LayerPreview_Change(*FPreview, *FObject, "SCHICHT", "SCHICHT", nullptr, 0, kLayerSignLanguage);
  EXPECT_EQ(FPreview->GraphicObjects()->Count(), 0);
  EXPECT_EQ(LayerPreview_GetMacro(*FPreview, kLayerSignLanguage), "");
}

TEST_F(LayerPreviewTest, InitBindsARunTimeCopyAndTakesATemplateNamedInAnyCase) {
  // The round without a template has to come first: WriteTemplate leaves its file in the folder,
  // where a later round would find it.
  for (const bool withTemplate : {false, true}) {
    if (withTemplate) WriteTemplate();
    // A new graphic for each round keeps the object and macro bound in the round before from
    // deciding the result.
    FPreview = TG_Varnik::CreateRoot<TGClass_Graphic>();
    LayerPreview_Prepare(*FPreview);
    LayerPreview_Init(*FPreview, *FObject, "SCHICHT", kLayerSignLanguage);
    TGClass_SObjectFrame* frame = Frame(*FPreview);
    EXPECT_FALSE(frame->FrameParams()->ScaleParams()->AutoScale()) << withTemplate;
    EXPECT_EQ(frame->FrameParams()->ScaleParams()->Scale(), 100u) << withTemplate;
    EXPECT_EQ(frame->FrameParams()->ConnectionType(), ZORCon_Data) << withTemplate;
    auto* copy = dynamic_cast<TGClass_VarnikObject*>(frame->DATA_GetObject(0));
    ASSERT_NE(copy, nullptr) << withTemplate;
    // The frame works on an object of its own that has the same identity, so changes to the
    // preview's layers are made on the copy.
    EXPECT_NE(copy, FObject.get());
    EXPECT_EQ(copy->ObjectID(), FObject->ObjectID());
    EXPECT_EQ(copy->ProjectID(), FObject->ProjectID());
    EXPECT_EQ(Column(*FPreview)->LogParams()->LogDataSource()->DataSource(), "SCHICHT");
    const std::string macro = LayerPreview_GetMacro(*FPreview, kLayerSignLanguage);
    // Comparing two truth values checks both directions: the template's text must appear with a
    // template and must not appear without one. The template's column is named "schicht" while the
    // preview asks for "SCHICHT".
    EXPECT_EQ(macro == "$NAME$ from the template", withTemplate) << macro;
  }
}

// Index 1 picks the second layer, named B, which runs from 2 to 5. The copy then holds this record
// alone, with its bottom at 2 instead of 5, so the layer fills the preview whatever its real depth
// and thickness are.
TEST_F(LayerPreviewTest, ChangeDrawsTheEditedLayerOverThePreviewsHeight) {
  LayerPreview_Prepare(*FPreview);
  LayerPreview_Init(*FPreview, *FObject, "SCHICHT", kLayerSignLanguage);
  LayerPreview_Change(*FPreview, *FObject, "SCHICHT", "SCHICHT", nullptr, 1, kLayerSignLanguage);
  auto* copy = dynamic_cast<TGClass_VarnikObject*>(Frame(*FPreview)->DATA_GetObject(0));
  ASSERT_NE(copy, nullptr);
  const TGClass_Table* layers = copy->TABLES_FindTable("SCHICHT");
  ASSERT_NE(layers, nullptr);
  ASSERT_EQ(layers->GetRecordCount(), 1);
  const TGClass_Record* layer = layers->GetRecord(0);
  const std::int32_t depth = layers->GetTableStructure()->GetDepthToFldNr();
  EXPECT_DOUBLE_EQ(layer->GetValueReal(depth), 2.0);
  EXPECT_EQ(layer->GetValue("NAME"), "B");
  EXPECT_EQ(Column(*FPreview)->TextParams()->LogTextOptions()->TextTRC(), kLayerSignLanguage);
}

}  // namespace
}  // namespace varnik
