// The layer column's test frame: a single-object frame at 1:100 over the test objects of the
// layer pictures, its column the master, with the settings the column tests start from.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/NumberText.h"
#include "core/util/Messages.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/LayerColumnQueries.h"
#include "drawings/logs/SubLayerParams.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "drawings/tests/support/LayerPicturesTestObject.h"
#include "drawings/tests/support/LogParamsTestSupport.h"
#include "graphics/device/RasterContext.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicPage.h"
#include "graphics/elements/ElementDataServices.h"
#include "graphics/elements/QuickViewSelectorViews.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/tests/ElementTestFrame.h"
#include "graphics/tests/FrameDataFakes.h"
#include "graphics/tests/ObjectAnswersFakes.h"
#include "graphics/tests/RenderingTestSupport.h"

namespace varnik {

// Puts one layer column into a page-sized frame and lets a test feed it layers, calculate it and
// read the outcome as short strings. The fixture's constructor defines the tables, installs the
// fake data services, then builds graphic, frame and column in that order, because each is created
// inside the one before. A test calls Bind to hand the frame an object, adjusts settings through
// the accessors, runs Calculate, and compares Pictures and Texts. Those two read the lists the
// column holds, which SetPictures can fill without a calculation.
inline constexpr std::int32_t kPageWidth = 2100, kPageHeight = 2970;

// The frame's objects: their type and elevation, and data sources naming their tables.
class TColumnDataServices : public TTestObjectAnswers {
 public:
  double Elevation = 100;
  double ObjectElevation(TG_Varnik&) const override { return Elevation; }
  // The cast is unchecked, so the frame must hold TGClass_VarnikObject instances, as Bind gives
  // it.
  std::string ObjectDescriptor(TG_Varnik& AObject) const override {
    return static_cast<TGClass_VarnikObject&>(AObject).ObjectDescriptor();
  }
  std::string DataTableOfDisplayDataSource(TG_Varnik&, std::string_view ADataSource) const override {
    ++SourceLookups;
    // The source name doubles as the table name: the source "SCHICHT" set by the fixture reads
    // table SCHICHT.
    return std::string(ADataSource);
  }
  mutable std::int32_t SourceLookups = 0;
};

// A layer query that classifies every layer into one picture per record of the table.
class TCountingQueries : public ILayerColumnQueries {
 public:
  TSVQ_ClassError CalcLayerPictures(TGClass_DrawLog&, TGClass_VarnikObject&, TGClass_Table& ATable,
                                    TSVO_LayerPics& APictures) override {
    // Depths come from the record index and not from the DEPTH field: three records give 0 to 1, 1
    // to 2 and 2 to 3. An empty table adds nothing and still returns vlqce_OK.
    for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) APictures.Add(new TSVO_LayerPic(i, i + 1.0));
    return vlqce_OK;
  }
  bool UsesLayerQueryTexts(const TGClass_DrawLog&) const override { return false; }
  bool CalcLayerTexts(TGClass_DrawLog&, TGClass_VarnikObject&, std::string_view, const TSVO_LayerPics*,
                      TSVO_LayerTexts&) override {
    return false;
  }
};

// A single-object frame whose layer column is the one a test names; as an object frame with a
// master column it handles the vertical-scale quick setting.
class TColumnFrame : public TTestElementFrame {
 public:
  // Stays null until a test sets it: the fixture fills Master, not Column, so a look-up by
  // GLOT_DrawLog finds nothing by default.
  TGClass_GraphicElementar* Column = nullptr;
  TGClass_GraphicElementar* FIND_ElementByIdent(std::uint16_t AIdent, std::string_view) override {
    return AIdent == GLOT_DrawLog ? Column : nullptr;
  }
  TGClass_GraphicElementar* QView_IAmQVClassHandler(TG_Varnik& Config) override {
    return HandlesVerScale(Config) ? this : nullptr;
  }
  bool QView_PrepareConfigClass(TG_Varnik& Config) override {
    if (!HandlesVerScale(Config)) return false;
    PrepareVerScaleSelector(*ScaleParams, Config);
    return true;
  }
  void QView_DoPropChange(TG_Varnik& Config, std::int32_t) override {
    if (!HandlesVerScale(Config)) return;
    ApplyVerScaleSelector(*ScaleParams, Config);
    // The new scale changes where depths fall on paper, so the master's pictures are made again
    // after the selector is applied.
    Master->CreateElementPicturesCalcDrawDC();
  }

 private:
  // The prepare and change handlers dereference ScaleParams, and the latter Master too, with no
  // check but this one.
  bool HandlesVerScale(const TG_Varnik& Config) const {
    return IsVerScaleSelector(Config) && ScaleParams && Master != nullptr;
  }
};

// A column whose object names its borehole version.
class TVersionedColumn : public TGClass_DrawLog {
 public:
  std::string GetBoreholeVersionName() override { return "V2"; }
};

class TLayerColumnTest : public TLayerPicturesTest {
 protected:
  explicit TLayerColumnTest(std::string_view prefix = "layer-column") : TLayerPicturesTest(prefix) {
    for (const char* type : {"BOHRUNG", "ABDBSEP3", "ENISOBOR", "BOVUDERO", "G1BORLOG"})
      AddType(*FDefinitions, type, {"SCHICHT", "ROVU"});
    TGClass_TableStructure* layers = AddTable(*FDefinitions, "SCHICHT", 2, {"PRJ_ID", "LOCID", "DEPTH", "PETRO", "NAME"});
    SetCoded(*layers, "PETRO", "TPETRO", 1);
    TGClass_TableStructure* rovu =
        AddTable(*FDefinitions, "ROVU", 2,
                 {"PRJ_ID", "LOCID", "LAYERID", "LAYERCNTR", "DEPTHFROM", "DEPTHTO", "PETRO", "EGART", "SART",
                  "SUBLAYTP", "LAYERTYPE"},
                 kWithComponents);
    SetCoded(*rovu, "PETRO", "TPETRO", 1);
    // Level 0 links these fields to TKIND without marking them for the sign composition, unlike
    // PETRO above.
    for (const char* field : {"EGART", "SART", "SUBLAYTP", "LAYERTYPE"}) SetCoded(*rovu, field, "TKIND", 0);
    // Ownership of FServices passes on here; the raw pointer stays usable for setting Elevation or
    // reading SourceLookups until FSavedServices is reset.
    FSavedServices = std::make_unique<TFrameDataFake>(std::unique_ptr<IElementDataServices>(FServices));

    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    FFrame = objects->InsertItem(TG_Varnik::CreateWithParent<TColumnFrame>(objects));
    FFrame->ScaleParams.emplace();  // 1:100: 0.01 m per paper unit
    FFrame->ScaleParams->AutoScaleValue = false;
    FFrame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
    FFrame->ObjectGraphics = FObjectGraphics.get();
    FFrame->FlexPages = &FPages;
    FColumn = FFrame->AddChild<TGClass_DrawLog>();
    FColumn->SetElementPosition(100, 0, 1200, 2500);
    FColumn->IsMaster = true;
    FFrame->Master = FColumn;
    Log().LogDataSource()->SetDataSource("SCHICHT");
    // The same language in which AddDictionary stores the codes' signs and texts; another one
    // would miss the test's definitions.
    Log().LogLayers()->SetLogTRC(kLayerSignLanguage);
    Log().LogLayers()->SetLogWidthAuto(false);
    Options().SetTextTRC(kLayerSignLanguage);
    Macro().SetTextType(UserDef);
    Macro().SetTextMacro("$NAME$");
  }
  // Member order alone would destroy FSavedServices after the graphic and the object, as it is
  // declared before them; the reset drops the fake services while both still exist.
  ~TLayerColumnTest() override { FSavedServices.reset(); }

  TGClass_Log& Log() { return *FColumn->LogParams(); }
  TGClass_LogTextOptions& Options() { return *Log().LogText()->LogTextOptions(); }
  TGClass_LogTextMacro& Macro() { return *Log().LogText()->LogTextMacro(); }
  TGClass_SubLayers& SubLayers() { return *Log().LogLayers()->SubLayers(); }
  TTestScaleParams& Scale() { return *FFrame->ScaleParams; }

  // An object of AType in the frame, with the layers of "SCHICHT": "bottom:petro:name" each.
  TGClass_VarnikObject& Bind(std::string_view AType, const std::vector<std::vector<std::string>>& ALayers = {}) {
    // Frees the object bound before, so a reference from an earlier Bind must not be used any
    // more.
    FObject = NewObject(AType);
    // Each layer needs three entries, since at() throws on a shorter one: {"2.5", "S", "Sand"} is
    // a layer down to 2.5 with code S.
    for (const std::vector<std::string>& layer : ALayers)
      Row(*FObject, "SCHICHT", {{"DEPTH", layer.at(0)}, {"PETRO", layer.at(1)}, {"NAME", layer.at(2)}});
    FFrame->Objects = {FObject.get()};
    return *FObject;
  }

  void Calculate() {
    FColumn->CreateElementPictures();
    TMeasuringContext dc;
    FColumn->CalcDraw(&dc);
  }

  // "top-bottom" of each layer picture.
  std::string Pictures() const {
    std::string text;
    // "none" means no list was made, an empty string a list without pictures. Pictures from 0.5 to
    // 1.5 and 1.5 to 2.5 read "0.5-1.5 1.5-2.5".
    if (!FColumn->FLayerPics) return "none";
    for (const TSVO_LayerPic* picture : *FColumn->FLayerPics) {
      if (!text.empty()) text += ' ';
      text += FloatToStrPoint(picture->HG) + "-" + FloatToStrPoint(picture->LG);
    }
    return text;
  }
  std::string Texts() const {
    std::string text;
    if (!FColumn->FLayerTexts) return "none";
    // The bar is set by position, so empty texts stay visible: "a", "", "b" read "a||b". A single
    // empty text looks the same as an empty list.
    for (std::int32_t i = 0; i < FColumn->FLayerTexts->Count(); ++i)
      text += (i > 0 ? "|" : "") + FColumn->FLayerTexts->At(i)->TheText;
    return text;
  }

  // Pictures set by hand, 0..5, 5..10, ... with the draw types given.
  void SetPictures(const std::vector<TSVO_LayerDrawType>& ATypes) {
    // Replaces the column's list. Two types give 0 to 5 and 5 to 10; no types leave an empty list,
    // which Pictures shows as an empty string and not as "none".
    FColumn->FLayerPics = std::make_unique<TSVO_LayerPics>();
    double top = 0;
    for (const TSVO_LayerDrawType type : ATypes) {
      auto* picture = new TSVO_LayerPic(top, top + 5);
      picture->DrawType = type;
      FColumn->FLayerPics->Add(picture);
      top += 5;
    }
  }

  std::int32_t SampleWidth() {
    std::int32_t width = 0, height = 0;
    Log().LogText()->Schriftart()->GetTextExtend(TWO_System::CreatePage(kPageWidth, kPageHeight), "888.00", width,
                                                  height);
    return width;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TRenderingPalettes FPalettes;
  TColumnDataServices* FServices = new TColumnDataServices;  // owned by the slot
  std::unique_ptr<TFrameDataFake> FSavedServices;
  // The frame keeps a raw pointer to this; declared before FGraphic, it is destroyed after the
  // graphic that holds the frame.
  std::unique_ptr<TGClass_VarnikObjectGraphics> FObjectGraphics =
      TG_Varnik::CreateRoot<TGClass_VarnikObjectGraphics>();
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TFlexPages FPages;
  TColumnFrame* FFrame = nullptr;
  TGClass_DrawLog* FColumn = nullptr;
  std::unique_ptr<TGClass_VarnikObject> FObject;
};

}  // namespace varnik
