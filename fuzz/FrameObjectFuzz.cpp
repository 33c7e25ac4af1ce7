// Fuzz target for the object a single-object frame carries inside a graphic file: the input is
// the frame's embedded object stream ("Varnik20-LOCOBJ"), read by a frame of embedded data as
// loading reads it. Reading never raises (a bad object is dropped, the frame then has none); a
// frame that read an object writes a graphic that loads with the same object and writes the same
// bytes again; the first calculation leaves the frame with its object or empties it.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "drawings/frames/SingleObjectFrame.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RegisteredClasses.h"
#include "graphics/device/RasterContext.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "objects/location/ObjectsCache.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

std::vector<std::uint8_t> Saved(TGClass_Graphic& graphic) {
  TVarnikStream stream;
  graphic.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

std::unique_ptr<TGClass_Graphic> Loaded(const std::vector<std::uint8_t>& bytes) {
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TVarnikStream stream(bytes);
  graphic->LoadVarnikClassFromStream(stream);
  return graphic;
}

TGClass_SObjectFrame* FrameOf(const TGClass_Graphic& graphic) {
  const TGClass_GraphicObjects* objects = graphic.GraphicObjects();
  return objects->Count() > 0 ? dynamic_cast<TGClass_SObjectFrame*>(objects->ElementAt(0)) : nullptr;
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  (void)RealClassIDs();
  const std::vector<std::uint8_t> bytes(data, data + size);
  // The frame's stream item set as a loaded file sets it, then read as loading reads it: a frame
  // without an object would store its stream empty, so the bytes cannot travel through a file.
  auto graphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TGClass_GraphicObjects* objects = graphic->GraphicObjects();
  auto* frame = objects->InsertItem(TG_Varnik::CreateWithParent<TGClass_SObjectFrame>(objects));
  frame->FrameParams()->SetConnectionType(ZORCon_Data);
  frame->FrameProperties()->SetStreamProperty(TGClass_SObjectFrameProperties::BorholeDataIdent,
                                              std::make_unique<TVarnikStream>(bytes));
  try {
    frame->AfterInitProperties();
  } catch (const std::exception&) {
    FuzzFail("reading an embedded object raised instead of leaving the frame without one");
  }
  TGClass_LoadedVarnikObject* entry = frame->FirstCachedObject();
  if (entry == nullptr || entry->LoadedObject() == nullptr) {
    // Without an object the frame is stored empty and loads as such.
    std::unique_ptr<TGClass_Graphic> again = Loaded(Saved(*graphic));
    TGClass_SObjectFrame* back = FrameOf(*again);
    if (back == nullptr || back->FrameParams()->ConnectionType() != ZORCon_Empty)
      FuzzFail("a frame without its object was not stored empty");
    return;
  }
  const std::vector<std::uint8_t> written = Saved(*graphic);
  std::unique_ptr<TGClass_Graphic> again;
  try {
    again = Loaded(written);
  } catch (const std::exception&) {
    FuzzFail("a graphic with an embedded object written by the frame does not load");
  }
  TGClass_SObjectFrame* back = FrameOf(*again);
  if (back == nullptr || back->FirstCachedObject() == nullptr) FuzzFail("the written object does not read back");
  if (Saved(*again) != written) FuzzFail("the embedded object writes other bytes when read again");
  TMeasuringContext dc;
  try {
    again->CalcAllDraw(&dc, true);
  } catch (const EVarnikError&) {
    // A calculation may refuse what the object holds; it must not crash.
  }
  const TGL_SFrameConType type = back->FrameParams()->ConnectionType();
  if (type != ZORCon_Data && type != ZORCon_Empty) FuzzFail("the calculation gave the frame another binding");
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  (void)RealClassIDs();
  std::vector<std::string> seeds;
  const auto add = [&seeds](TGClass_VarnikObject& object) {
    TVarnikStream stream;
    object.SaveVarnikClassToStream(stream);
    seeds.emplace_back(stream.Bytes().begin(), stream.Bytes().end());
  };
  std::unique_ptr<TGClass_VarnikObject> object = TGClass_VarnikObject::Empty_Create();
  add(*object);
  object->Params()->SetProjectID("PRJ001");
  object->Params()->SetLocationID(7);
  object->Params()->SetINVID("PRJ0010007BOH000");
  add(*object);
  // A stream of another identifier and a cut one.
  seeds.emplace_back("\xD0\x07\x0F\x00Varnik20-LTPDEF\x01\x01", 21);
  std::string cut = seeds[1];
  cut.resize(cut.size() / 2);
  seeds.push_back(cut);
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
