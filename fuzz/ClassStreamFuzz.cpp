// Fuzz target for loading class streams: any input either loads or raises the stream's own
// errors, and whatever loads writes a stream that loads and writes back to the same bytes.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "core/util/VarnikError.h"
#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/model/PassThrough.h"
#include "core/model/Variant.h"
#include "core/model/Varnik.h"

namespace varnik {
namespace {

class TFuzzColor : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    if (InitProperty<TG_PropertyInt32>(2)) SetPVInt32(2, 255);
  }
};
VARNIK_CLASS_DEFINE(TFuzzColor, TG_Varnik, "TFuzzColor")

// Items of all kinds, a named child, a variant child and an optional child.
class TFuzzOwner : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    InitProperty<TG_PropertyByte>(2);
    InitProperty<TG_PropertyInt16>(3);
    InitProperty<TG_PropertyInt32>(4);
    InitProperty<TG_PropertyWord16>(5);
    InitProperty<TG_PropertyWord32>(6);
    InitProperty<TG_PropertyReal>(7);
    InitProperty<TG_PropertyDateTime>(8);
    InitProperty<TG_PropertyStream>(9);
    InitProperty<TG_PropertyMemo>(10);
    InitProperty<TG_PropertyTime>(11);
    InitProperty<TG_PropertyUInt64>(12);
    InitVarnikClass<TFuzzColor>(13, 1);
    InitVariantVarnikClass(14);
    if (LoaderHasClass(15)) InitVarnikClass<TFuzzOwner>(15);
  }
};
VARNIK_CLASS_DEFINE(TFuzzOwner, TG_Varnik, "TFuzzOwner")

// A collection of any registered class and a property collection. Kept apart from the named
// children: a collection of any class also takes stored children that have an ident.
class TFuzzCollection : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {
    InitProperty<TG_PropertyString>(1);
    LoadClassCollection(TG_Varnik::StaticVarnikClass());
    InitPropertyCollection(TPropertyKind::Real);
  }
};
VARNIK_CLASS_DEFINE(TFuzzCollection, TG_Varnik, "TFuzzCollection")

constexpr std::uint16_t kColorID = 286;
constexpr std::uint16_t kOwnerID = 500;
constexpr std::uint16_t kCollectionID = 501;
constexpr std::uint16_t kPlaceholderID = 600;
constexpr std::uint16_t kOtherPlaceholderID = 601;

void RegisterFuzzClasses() {
  static const bool done = [] {
    RegisterVarnikClass<TFuzzColor>(kColorID);
    RegisterVarnikClass<TFuzzOwner>(kOwnerID);
    RegisterVarnikClass<TFuzzCollection>(kCollectionID);
    RegisterPlaceholderClass(kPlaceholderID, "TFuzzPlaceholder");
    RegisterPlaceholderClass(kOtherPlaceholderID, "TFuzzOtherPlaceholder");
    return true;
  }();
  (void)done;
}

std::vector<std::uint8_t> Save(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// Loads data into a new root of the class; null when the stream is refused.
std::unique_ptr<TG_Varnik> TryLoad(std::uint16_t classID, const std::vector<std::uint8_t>& data,
                                   std::uint8_t stringMode) {
  std::unique_ptr<TG_Varnik> object = CreateRootByClassID(classID);
  TVarnikStream stream(data);
  try {
    TSReader reader(stream);
    reader.StreamStringMode = stringMode;
    object->LoadFromReader(reader);
  } catch (const EReadError&) {
    return nullptr;
  } catch (const EVarnikError& e) {
    if (e.GDError() != 1631) throw;
    return nullptr;
  }
  return object;
}

}  // namespace

// Outside the anonymous namespace: each build uses only one of the two entry points.
void CheckRoundTrip(std::uint16_t classID, const std::vector<std::uint8_t>& data,
                    std::uint8_t stringMode) {
  std::unique_ptr<TG_Varnik> object = TryLoad(classID, data, stringMode);
  if (!object) return;
  const std::vector<std::uint8_t> first = Save(*object);
  std::unique_ptr<TG_Varnik> again = TryLoad(classID, first, 3);
  if (!again) {
    std::fprintf(stderr, "class %u: a written stream does not load\n", classID);
    std::abort();
  }
  if (Save(*again) != first) {
    std::fprintf(stderr, "class %u: writing a loaded stream changes it\n", classID);
    std::abort();
  }
  std::unique_ptr<TG_Varnik> copy = object->CreateRootClassCopy();
  if (Save(*copy) != first) {
    std::fprintf(stderr, "class %u: a copy writes other bytes\n", classID);
    std::abort();
  }
}

namespace {

// ---- Seeds ----

// A seed is canonical: written by the saver, it loads and saves back byte for byte. The
// fuzzer's own round trip only compares saves with saves; this pins the input itself.
void CheckCanonical(std::uint16_t classID, const std::string& name,
                    const std::vector<std::uint8_t>& bytes) {
  std::unique_ptr<TG_Varnik> object = TryLoad(classID, bytes, 3);
  if (!object || Save(*object) != bytes) {
    std::fprintf(stderr, "seed %s: a canonical stream does not save back unchanged\n",
                 name.c_str());
    std::abort();
  }
}

void WriteSeed(const std::string& folder, const std::string& name, std::uint16_t classID,
               const std::vector<std::uint8_t>& bytes) {
  CheckCanonical(classID, name, bytes);
  std::ofstream out(folder + "/" + name, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

std::unique_ptr<TG_Varnik> MakeOwner(int depth) {
  auto owner = TG_Varnik::CreateRoot<TFuzzOwner>();
  owner->SetPVString(1, "Grüße");
  owner->SetPVByte(2, 7);
  owner->SetPVInt16(3, -3);
  owner->SetPVInt32(4, 123456);
  owner->SetPVWord16(5, 65000);
  owner->SetPVWord32(6, 4000000000u);
  owner->SetPVReal(7, 2.5);
  owner->SetPVTDateTime(8, 45000.5);
  owner->SetStreamProperty(9, std::make_unique<TVarnikStream>(std::vector<std::uint8_t>{1, 2, 3}));
  owner->SetPVString(10, "Zeile\r\nzwei");
  owner->SetPVTTime(11, 0.25);
  owner->SetPVUInt64(12, 1ull << 40);
  owner->SetObject(14, TG_Varnik::CreateRoot<TFuzzColor>());
  if (depth > 0) owner->SetObject(15, MakeOwner(depth - 1));
  return owner;
}

std::unique_ptr<TG_Varnik> MakeCollection(int members) {
  auto collection = TG_Varnik::CreateRoot<TFuzzCollection>();
  for (int i = 0; i < members; ++i) collection->Insert(TG_Varnik::CreateRoot<TFuzzColor>());
  collection->Insert(MakeOwner(1));
  collection->Insert(CreateRootByClassID(kPlaceholderID));
  collection->AddPropertyCollectionItem(TPropertyKind::Real)->SetVariantValue(TVarValue(1.25));
  return collection;
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  RegisterFuzzClasses();
  auto color = TG_Varnik::CreateRoot<TFuzzColor>();
  color->SetPVString(1, "Red");
  WriteSeed(folder, "color", kColorID, Save(*color));
  WriteSeed(folder, "owner", kOwnerID, Save(*MakeOwner(0)));
  WriteSeed(folder, "owner-nested", kOwnerID, Save(*MakeOwner(3)));

  // The owner's stream read by a placeholder, with children of unknown classes.
  std::vector<std::uint8_t> unknown = Save(*MakeCollection(2));
  unknown[2] = kPlaceholderID & 0xFF;
  unknown[3] = kPlaceholderID >> 8;
  WriteSeed(folder, "placeholder", kPlaceholderID, unknown);
  std::unique_ptr<TG_Varnik> placeholder = TryLoad(kPlaceholderID, unknown, 3);
  placeholder->Insert(CreateRootByClassID(kOtherPlaceholderID));
  auto orphan = std::make_unique<TG_PassThrough>();
  orphan->SetStoredClassID(4321);
  orphan->Insert(TG_Varnik::CreateRoot<TFuzzColor>());
  placeholder->Insert(std::move(orphan));
  WriteSeed(folder, "placeholder-unregistered", kPlaceholderID, Save(*placeholder));

  WriteSeed(folder, "collection", kCollectionID, Save(*MakeCollection(50)));
  return 0;
}

}  // namespace varnik

#ifdef VARNIK_FUZZ_SEED_WRITER
#include "fuzz/SeedWriterMain.h"
#else
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using namespace varnik;
  RegisterFuzzClasses();
  const std::vector<std::uint8_t> bytes(data, data + size);
  CheckRoundTrip(kPlaceholderID, bytes, 3);
  CheckRoundTrip(kOwnerID, bytes, 3);
  CheckRoundTrip(kCollectionID, bytes, 3);
  // Texts of older 8-bit files: only that they load or fail cleanly.
  TryLoad(kPlaceholderID, bytes, 2);
  return 0;
}
#endif
