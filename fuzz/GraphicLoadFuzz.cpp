// Fuzz target for the graphic and layout files: the input is a file's bytes, loaded into the
// graphic document as a file is. Any input loads or raises EVarnikError (a reader's error comes
// under the bad-block line); what loads writes a stream that loads again and writes back the same
// bytes, under the identifier its layout bit gives, and the document's look-ups (layers, element
// types and names, the walks over its elements, the page) answer without harm.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RegisteredClasses.h"
#include "graphics/document/DrawingLayers.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicElementar.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/document/GraphicPage.h"

namespace varnik {
namespace {

std::unique_ptr<TGClass_Graphic> TryLoad(const std::vector<std::uint8_t>& bytes) {
  (void)RealClassIDs();
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TVarnikStream stream(bytes);
  try {
    graphic->LoadVarnikClassFromStream(stream);
  } catch (const EVarnikError&) {
    return nullptr;
  }
  return graphic;
}

std::vector<std::uint8_t> Saved(TGClass_Graphic& graphic) {
  TVarnikStream stream;
  graphic.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

void CheckLookUps(TGClass_Graphic& graphic) {
  TGClass_GraphicObjects& objects = *graphic.GraphicObjects();
  std::int32_t walked = 0;
  objects.ForEachElementAtEveryDepth([&walked, &graphic](const TG_Varnik& element) {
    ++walked;
    (void)graphic.LAYER_IsVisibleForDestination(ElementLayer(element), GLDT_Printer);
    (void)ElementName(element);
    (void)ElementXPos(element);
  });
  std::int32_t enumerated = 0;
  for (auto all = objects.AllElements().GetEnumerator(); all.MoveNext();) ++enumerated;
  if (enumerated > walked) FuzzFail("the one-level enumeration met more elements than the walk at every depth");
  (void)objects.ELEMENTS_FindMostLeft(TGL_OTypes{GLOT_DrawRectangle, GLOT_DrawText, GLOT_GraphicGroup}, false);
  (void)objects.CountByType(GLOT_DrawText);
  (void)objects.FindByName(GLOT_DrawText, "Titel");
  TGClass_GraphicObjects::TCollector collector;
  objects.CollectObjects(collector, "Titel", "1,2,3");
  if (collector.size() > static_cast<std::size_t>(objects.Count())) FuzzFail("collected more than the list holds");
  (void)objects.GetSelectableElementByMouse({100, 100}, 10, false);
  (void)objects.GetSelectableGroupByMouse(false, {100, 100}, 10);
  const TGClass_Layers& layers = *graphic.GraphicLayers()->Layers();
  for (std::int32_t number = 0; number <= 256; number += 15) (void)layers.LayerVisible(number);
  (void)graphic.GetPageSizeX();
  (void)graphic.GetFittedGraphicRect(0, 0, 1000, 1000);
  (void)graphic.GraphicPage()->GetPagePosXTxt(1050);
  (void)graphic.GetPrintFileName();
  graphic.SetActiveGraphPage(2);
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::uint8_t> bytes(data, data + size);
  std::unique_ptr<TGClass_Graphic> graphic = TryLoad(bytes);
  if (!graphic) return;
  CheckLookUps(*graphic);
  const std::vector<std::uint8_t> written = Saved(*graphic);
  std::unique_ptr<TGClass_Graphic> again = TryLoad(written);
  if (!again) FuzzFail("a written graphic does not load");
  if (again->IsLayout() != graphic->IsLayout()) FuzzFail("the identifier written does not give the layout bit back");
  if (Saved(*again) != written) FuzzFail("a written graphic writes other bytes when loaded again");
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  (void)RealClassIDs();
  std::vector<std::string> seeds;
  const auto add = [&seeds](TGClass_Graphic& graphic) {
    const std::vector<std::uint8_t> bytes = Saved(graphic);
    seeds.emplace_back(bytes.begin(), bytes.end());
  };
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  add(*graphic);
  graphic->SetDescription("Bohrprofil");
  TGClass_Layers& layers = *graphic->GraphicLayers()->Layers();
  layers.AddNewLayer("Texte")->SetEmbeddedLayoutLayer(true);
  layers.AddNewLayer("Rahmen")->SetPageVisibility(gglpvi_FirstPageOnly);
  layers.CreateVisTab();
  // Elements of classes not built yet, each with its position record (ident, layer, x, name).
  for (std::uint16_t i = 0; i < 4; ++i) {
    TVarnikStream record;
    TSWriter w(record);
    w.WriteByte(kItemTypeObject);
    w.WriteByte(0);
    w.WriteWord16(i % 2 == 0 ? 111 : 166);
    w.WriteInt32(1);
    w.WriteByte(kItemTypeObject);
    w.WriteByte(1);
    w.WriteWord16(109);
    w.WriteInt32(4);
    w.WriteByte(static_cast<std::uint8_t>(TPropertyKind::Word16));
    w.WriteByte(1);
    w.WriteWord16(i % 2 == 0 ? GLOT_DrawRectangle : GLOT_DrawText);
    w.WriteByte(static_cast<std::uint8_t>(TPropertyKind::Byte));
    w.WriteByte(3);
    w.WriteByte(static_cast<std::uint8_t>(1 + i % 3));
    w.WriteByte(static_cast<std::uint8_t>(TPropertyKind::Int32));
    w.WriteByte(5);
    w.WriteInt32(100 * i);
    w.WriteByte(static_cast<std::uint8_t>(TPropertyKind::String));
    w.WriteByte(17);
    w.WriteString(i == 1 ? "Titel" : "Rahmen");
    record.SetPosition(0);
    auto element = CreateRootByClassID(i % 2 == 0 ? 111 : 166);
    element->LoadVarnikClassFromStream(record);
    element->ParentVarnik = graphic->GraphicObjects();
    graphic->GraphicObjects()->InsertItem(std::move(element));
  }
  add(*graphic);
  graphic->SetIsLayout(true);
  graphic->GraphicPage()->PageParams()->SetDefaultPageSizes(3, true);
  add(*graphic);
  // The older versions: 8-bit texts (0.16) and a version-2 stream object (0.15).
  std::string older = seeds.back();
  older[20] = 16;
  seeds.push_back(older);
  older[20] = 15;
  seeds.push_back(older);
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
