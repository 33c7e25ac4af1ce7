// The layout for one map: page, single-object frame and map picture with a plain border round
// the map, then the whole graphic calculated.
#include "maps/services/MapFormatLayout.h"

#include "drawings/frames/SingleObjectFrame.h"
#include "drawings/frames/VariablePicture.h"
#include "drawings/siteplans/SitePlanMapFrame.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/pictures/PictureRecords.h"
#include "maps/model/EGISMapLayout.h"
#include "maps/model/MapItems.h"

namespace varnik {

namespace {

// The map picture lies this far inside the page on every side (tenths of a millimetre).
constexpr std::int32_t kMapPictureMargin = 200;
constexpr std::string_view kMapMacro = "Map";

template <class T>
T* AppendElement(TGClass_GraphicObjects& AObjects) {
  return AObjects.InsertItem(TG_Varnik::CreateWithParent<T>(&AObjects));
}

// A border round the map: no grid lines and no grid texts.
void AddSingleFrame(TGClass_EGIS_MapLayout& ALayout) {
  TG_Varnik* frames = ALayout.Frames();
  if (frames == nullptr) frames = AppendChildOf<TGClass_SitePlanFrames>(ALayout, 0);
  auto* frame = AppendChildOf<TGClass_SitePlanFrame>(*frames, 0);
  if (TGClass_SitePlanGrid* grid = frame->Grid()) {
    grid->SetDrawHorizontalGrid(false);
    grid->SetDrawVerticalGrid(false);
  }
  if (TGClass_SitePlanGridText* texts = frame->GridText()) {
    texts->SetTopGridText(false);
    texts->SetBottomGridText(false);
    texts->SetLeftGridText(false);
    texts->SetRightGridText(false);
  }
}

}  // namespace

void PrepareMapFormatLayout(TGClass_Graphic& AGraphic, std::int32_t Width, std::int32_t Height, bool,
                            std::string_view AName, bool UseCurrentMapView) {
  TGClass_GraphicObjects* objects = AGraphic.GraphicObjects();
  if (objects == nullptr) return;
  AGraphic.SetNewPage(Width, Height);
  AGraphic.SetDescription(AName);
  const std::uint8_t layer = AGraphic.ActLayer();
  auto* frame = AppendElement<TGClass_SObjectFrame>(*objects);
  frame->SetElementPosition(0, 0, Width, Height);
  frame->SetLayer(layer);
  auto* picture = AppendElement<TGClass_DrawVarPicture>(*frame->GroupObjects());
  picture->SetElementPosition(kMapPictureMargin, kMapPictureMargin, Width - 2 * kMapPictureMargin,
                              Height - 2 * kMapPictureMargin);
  picture->SetLayer(layer);
  if (TGClass_PictureDataSource* source = picture->DataSource()) {
    source->SetPictureType(gpt_adc);
    source->SetVarPictureSource(gvps_adc);
    source->SetPictureSourceMacro(kMapMacro);
  }
  if (auto* layout = dynamic_cast<TGClass_EGIS_MapLayout*>(picture->GetEGISMapLayout())) {
    TGClass_EGIS_MapLayoutExtent* extent = layout->Extent();
    if (extent == nullptr) extent = AppendChildOf<TGClass_EGIS_MapLayoutExtent>(*layout, 0);
    extent->SetUseUserCenter(UseCurrentMapView);
    AddSingleFrame(*layout);
  }
  frame->GroupObjects()->SetSortIDsByOrder();
  frame->SetExtention();
  AGraphic.CalcAllDraw();
}

}  // namespace varnik
