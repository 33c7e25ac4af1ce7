// The log benchmarks' frame: a single-object frame at 1:100 over a bench borehole of 1 m layers
// (BenchBorehole.h), its layer column the master, as the layer column's test frame builds it.
#pragma once

#include <cstdint>
#include <memory>
#include <utility>

#include "bench/support/BenchBorehole.h"
#include "bench/support/BenchSupport.h"
#include "catalogues/CatalogueServices.h"
#include "database/DatabaseClasses.h"
#include "drawings/DrawingClasses.h"
#include "graphics/axes/AxisClasses.h"
#include "graphics/styles/BrushStyles.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/tests/FrameDataFakes.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/tables/TableClasses.h"
#include "objects/ObjectClasses.h"
#include "drawings/logs/LayerColumn.h"
#include "drawings/logs/LayerColumnParams.h"
#include "drawings/logs/VarnikObjectGraphics.h"
#include "drawings/tests/support/LayerColumnTestFrame.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/document/Graphic.h"
#include "graphics/elements/ElementDataServices.h"

namespace varnik {

// The classes the log columns stand on and the pen and brush palettes; the caller runs it once.
inline void RegisterLogBenchClasses() {
  // The template argument list fixes the order: the providers run from left to right, and only
  // then are the class lists and the evaluator registered.
  RegisterBenchClassesOnce<TBenchClasses::WithEvaluator, &ProvideTableClasses, &ProvideDefinitionsClasses,
                           &ProvideDatabaseClasses, &ProvideObjectClasses, &ProvideCatalogueClasses,
                           &ProvideElementTestClasses, &ProvideAxisClasses, &ProvideDrawingClasses>();
  // The run-once guard sits inside the call above and does not cover these three calls, which run
  // again each time this function is called.
  RegisterElementTestClasses();
  CreatePenStylePalette();
  CreateBrushStylePalette();
}

template <class TFrame>
class TBenchLogFrame {
 public:
  // The master placed at AX, AY, AXWide wide and AYWide high.
  TBenchLogFrame(std::int64_t ALayers, std::int32_t AX, std::int32_t AY, std::int32_t AXWide, std::int32_t AYWide)
      : FBorehole(ALayers, 1) {
    // The member initialisers have already made FGraphic and FObjectGraphics here; the fake is in
    // place before the frame and its column are created.
    FSavedServices = std::make_unique<TFrameDataFake>(std::make_unique<TColumnDataServices>());
    FGraphic->SetNewPage(kPageWidth, kPageHeight);
    TGClass_GraphicObjects* objects = FGraphic->GraphicObjects();
    Frame = objects->InsertItem(TG_Varnik::CreateWithParent<TFrame>(objects));
    // The scale comes from the default values emplace creates; with automatic scaling off it stays
    // fixed, so a 1 m layer is 1 cm high on paper.
    Frame->ScaleParams.emplace();  // 1:100
    Frame->ScaleParams->AutoScaleValue = false;
    Frame->SetElementPosition(0, 0, kPageWidth, kPageHeight);
    // The frame gets plain pointers to members of this object here and in the next two lines, so
    // they must stay at their addresses while it is in use.
    Frame->ObjectGraphics = FObjectGraphics.get();
    Frame->FlexPages = &FPages;
    Frame->Objects = {FBorehole.Object.get()};
    // The type of Frame depends on TFrame, so the call needs the word template to parse.
    Master = Frame->template AddChild<TGClass_DrawLog>();
    Master->SetElementPosition(AX, AY, AXWide, AYWide);
    Master->IsMaster = true;
    // One column fills both roles: the frame's master and its current column.
    Frame->Master = Master;
    Frame->Column = Master;
    TGClass_Log& log = *Master->LogParams();
    log.LogDataSource()->SetDataSource(kBenchLayerTable);
    log.LogLayers()->SetLogTRC(kBenchLanguage);
    log.LogLayers()->SetLogWidthAuto(false);
    log.LogText()->LogTextOptions()->SetTextTRC(kBenchLanguage);
    log.LogText()->LogTextMacro()->SetTextType(UserDef);
    log.LogText()->LogTextMacro()->SetTextMacro(kBenchLayerMacro);
  }
  // Drops the fake while the graphic and the borehole still exist; left to member order, it would
  // go after FGraphic.
  ~TBenchLogFrame() { FSavedServices.reset(); }
  // Declaring these also suppresses the implicit moves, which would leave the frame pointing at
  // the old object's FPages.
  TBenchLogFrame(const TBenchLogFrame&) = delete;
  TBenchLogFrame& operator=(const TBenchLogFrame&) = delete;

  // Uses the same page constants as SetNewPage in the constructor; change them together.
  const TWO_System World = TWO_System::CreatePage(kPageWidth, kPageHeight);
  TFrame* Frame = nullptr;
  TGClass_DrawLog* Master = nullptr;

 private:
  // Declared first and so destroyed last, because the frame's object list points into it.
  TBenchBorehole FBorehole;
  std::unique_ptr<TFrameDataFake> FSavedServices;
  std::unique_ptr<TGClass_VarnikObjectGraphics> FObjectGraphics =
      TG_Varnik::CreateRoot<TGClass_VarnikObjectGraphics>();
  std::unique_ptr<TGClass_Graphic> FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TFlexPages FPages;
};

}  // namespace varnik
