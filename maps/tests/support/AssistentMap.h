// The capture assistant's tests act as its host: a map with two fields side by side in a shape
// file ("Fields": NAME, PRJ), on a headless viewer of 200 x 100 pixels over the 2000 m x 1000 m,
// and an assistant with its four steps on that map.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>

#include "maps/geometry_editor/Assistent.h"
#include "maps/geometry_editor/AssistentSteps.h"
#include "maps/gis/GisViewer.h"
#include "maps/gis/ShapeFileWriter.h"
#include "maps/model/EGISLayers.h"
#include "maps/model/EGISMap.h"

namespace varnik {

inline constexpr std::int32_t kAssistentTestEPSG = 31467;

class TAssistentMap {
 public:
  explicit TAssistentMap(const std::filesystem::path& AFolder, TGClass_Database* ADatabase = nullptr) {
    std::filesystem::create_directories(AFolder / "Karten");
    WritePolygonShapeFile((AFolder / "Karten" / "Felder.shp").string(), kAssistentTestEPSG,
                          {{"NAME", TGisFieldKind::String}, {"PRJ", TGisFieldKind::String}},
                          {{{{3500000, 5800000}, {3501000, 5800000}, {3501000, 5801000}, {3500000, 5801000}},
                            {"West", "P00001"}},
                           {{{3501000, 5800000}, {3502000, 5800000}, {3502000, 5801000}, {3501000, 5801000}},
                            {"Ost", "P00001"}}});
    Map = TG_Varnik::CreateRoot<TGClass_EGIS_Map>();
    TGClass_EGIS_LayerElementar& layer =
        Map->NeedEGIS_Layers().AddLayer(TGClass_EGIS_LayerElementarVector::StaticVarnikClass(), "Fields", lt_SHP);
    layer.NeedBasicSettings().SetSourceFile("Karten/Felder.shp");
    Map->SetGisFileRoots(TGisFileRoots({AFolder.string()}));
    Map->SetDatabase(ADatabase);
    Viewer = std::make_unique<TVarnik_GisViewerWnd>();
    Viewer->SetEPSGCode(kAssistentTestEPSG);
    Viewer->SetWindowSize(200, 100);
    Viewer->SetVisibleExtent({3500000, 5800000, 3502000, 5801000, true});
    Map->SetGISView(Viewer.get());

    Assistent = TG_Varnik::CreateRoot<TGClass_Assistent>();
    Step1 = &static_cast<TGClass_EGIS_AssistentStep_SelectObjectType&>(
        Assistent->AddStep(TGClass_EGIS_AssistentStep_SelectObjectType::StaticVarnikClass()));
    Step2 = &static_cast<TGClass_EGIS_AssistentStep_FieldMapping&>(
        Assistent->AddStep(TGClass_EGIS_AssistentStep_FieldMapping::StaticVarnikClass()));
    Step3 = &static_cast<TGClass_EGIS_AssistentStep_Geometrie&>(
        Assistent->AddStep(TGClass_EGIS_AssistentStep_Geometrie::StaticVarnikClass()));
    Step4 = &static_cast<TGClass_EGIS_AssistentStep_MainDataMask&>(
        Assistent->AddStep(TGClass_EGIS_AssistentStep_MainDataMask::StaticVarnikClass()));
    Assistent->SetVarnikMap(Map.get());
  }

  TGeometryEditorSessionVariables& Session() const { return *Assistent->EditorSession(); }

  // A left click of the host at the map point, routed to step 3.
  void Click(TGisPoint APoint) const {
    double x = 0;
    double y = 0;
    Viewer->MapToScreen(APoint, x, y);
    Step3->GISMouseDown(TGisMouseButton::Left, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
    Step3->GISMouseUp(TGisMouseButton::Left, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y));
  }

  // The viewer outlives the assistant's editor, the map outlives both.
  std::unique_ptr<TGClass_EGIS_Map> Map;
  std::unique_ptr<TVarnik_GisViewerWnd> Viewer;
  std::unique_ptr<TGClass_Assistent> Assistent;
  TGClass_EGIS_AssistentStep_SelectObjectType* Step1 = nullptr;
  TGClass_EGIS_AssistentStep_FieldMapping* Step2 = nullptr;
  TGClass_EGIS_AssistentStep_Geometrie* Step3 = nullptr;
  TGClass_EGIS_AssistentStep_MainDataMask* Step4 = nullptr;

  ~TAssistentMap() { Assistent.reset(); }
};

}  // namespace varnik
