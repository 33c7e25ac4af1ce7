// Fuzz target for the real classes' own load code: the input's first two bytes name a registered
// class (its class ID, little-endian), the rest is its stored form, header and object record,
// read as the class's files are. Any input loads or raises the load's own errors (EVarnikError,
// EReadError); what loads writes a stream that loads again and writes back to the same bytes, a
// deep copy writes them too, and checking the header refuses at least what the load refuses.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "analyses/tests/support/KorvelSample.h"
#include "catalogues/measurements/MeasurementDescription.h"
#include "core/app/UsersAndGroups.h"
#include "core/model/ClassRegistry.h"
#include "core/model/Property.h"
#include "core/model/Variant.h"
#include "core/model/Varnik.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"
#include "fuzz/FuzzSupport.h"
#include "fuzz/RegisteredClasses.h"

namespace varnik {
namespace {

// The stream as the class's own file save writes it: the measurement description adds its
// system data type (with a new GUID) on every load and leaves it out of its file.
std::vector<std::uint8_t> Save(TG_Varnik& object) {
  if (auto* description = dynamic_cast<TGClass_MeasurementDescription*>(&object))
    description->DESCRIPTION_DeleteSystemDataTypes();
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// A new object of the class loaded from bytes; null when the load refuses them. With
// checkHeader the header is checked as a file load checks it.
std::unique_ptr<TG_Varnik> TryLoad(std::uint16_t classID, const std::vector<std::uint8_t>& bytes,
                                   bool checkHeader) {
  std::unique_ptr<TG_Varnik> object = CreateRootByClassID(classID);
  TVarnikStream stream(bytes);
  if (checkHeader) stream.HeaderCheckFile = "fuzz.dat";
  try {
    object->LoadVarnikClassFromStream(stream);
  } catch (const EReadError&) {
    return nullptr;
  } catch (const EVarnikError&) {
    return nullptr;
  }
  return object;
}

// Names the class, so that a finding says whose load code broke.
[[noreturn]] void Fail(std::uint16_t classID, const char* what) {
  std::fprintf(stderr, "class %u (%s): ", classID, RealClassName(classID));
  FuzzFail(what);
}

}  // namespace

void CheckStoredClass(const std::uint8_t* data, std::size_t size) {
  const std::uint16_t classID = RealClassOfInput(data, size);
  if (classID == 0) return;
  const std::vector<std::uint8_t> bytes(data + 2, data + size);
  std::unique_ptr<TG_Varnik> object = TryLoad(classID, bytes, false);
  if (!object) {
    // The check of a file's header only refuses more. (What loads twice need not write the same:
    // a stored form without its GUID gets a new one on every load.)
    if (TryLoad(classID, bytes, true)) Fail(classID, "checking the header admits a refused stream");
    return;
  }
  // What a class makes in code while it loads (the system structures, whose field formats are
  // not derived) may be written otherwise once it is loaded or copied: a stream settles after
  // one load, and the settled object is the one a copy must equal.
  std::vector<std::uint8_t> written = Save(*object);
  std::unique_ptr<TG_Varnik> settled;
  for (int round = 0;; ++round) {
    settled = TryLoad(classID, written, true);
    // A kept class writes back the header it read: one the check refuses, it refuses again.
    if (!settled && !TryLoad(classID, bytes, true)) settled = TryLoad(classID, written, false);
    if (!settled) Fail(classID, "a written stream does not load");
    std::vector<std::uint8_t> rewritten = Save(*settled);
    if (rewritten == written) break;
    if (round == 1) Fail(classID, "writing a loaded stream changes it");
    written = std::move(rewritten);
  }
  // Compared with the object's next save: a file read without its header (the import standards)
  // is written back once without it, and a copy is no such file.
  const std::vector<std::uint8_t> rewritten = Save(*settled);
  if (Save(*settled->CreateRootClassCopy()) != rewritten) Fail(classID, "a copy writes other bytes");
}

namespace {

std::string Seed(TG_Varnik& object) {
  const std::uint16_t classID = object.GetVarnikClassRegGUID();
  const std::vector<std::uint8_t> bytes = Save(object);
  std::string seed{static_cast<char>(classID & 0xFF), static_cast<char>(classID >> 8)};
  seed.append(bytes.begin(), bytes.end());
  return seed;
}

// Texts in every text item and two members in every collection of a made class, down to a
// depth: the load code of members and of filled items gets seeds too.
void Fill(TG_Varnik& object, int depth) {
  int texts = 0;
  for (TG_Object* item : object) {
    if (TG_Property* property = item->AsProperty()) {
      if (property->Kind() == TPropertyKind::String || property->Kind() == TPropertyKind::Memo)
        property->SetVariantValue(TVarValue("Probe " + std::to_string(++texts) + " – Größe"));
    } else if (TG_Varnik* child = item->AsVarnik(); child != nullptr && depth > 0) {
      Fill(*child, depth - 1);
    }
  }
  const TVarnikClass* memberClass = object.CollectionClassType();
  if (depth == 0 || memberClass == nullptr || memberClass->IsAbstract()) return;
  for (int member = 0; member < 2; ++member) {
    TG_Varnik* added = nullptr;
    try {
      added = object.AddClassToCollection(*memberClass);
    } catch (const EVarnikError&) {
      return;  // a class may refuse members without its configuration (a ground unit's bottom)
    }
    Fill(*added, depth - 1);
  }
}

}  // namespace

// A user with a web login and a hashed password, and a group that refers to the user.
std::unique_ptr<TGClass_UsersAndGroups> UsersAndGroups() {
  auto usersAndGroups = TG_Varnik::CreateRoot<TGClass_UsersAndGroups>();
  TGClass_User* user = usersAndGroups->GetUsers()->AddUser();
  user->SetDisplayName("Anna Müller");
  user->SetDesktopLogin("amueller");
  user->SetAllowWebLogin(true);
  user->SetWebLogin("anna");
  user->SetWebPassword("Geheim-123");
  TGClass_UserGroup* group = usersAndGroups->GetUserGroups()->AddUserGroup();
  group->SetGroupName("Bohrmeister");
  group->AddUserRef(user->GetGUID());
  return usersAndGroups;
}

int WriteSeeds(const std::string& folder) {
  std::vector<std::string> seeds;
  for (const std::uint16_t classID : RealClassIDs()) {
    std::unique_ptr<TG_Varnik> object = CreateRootByClassID(classID);
    seeds.push_back(Seed(*object));
    Fill(*object, 3);
    seeds.push_back(Seed(*object));
  }
  seeds.push_back(Seed(*UsersAndGroups()));
  // The analysis configuration of the tests, with its placeholders' foreign items.
  seeds.push_back(Seed(*FilledKorvelConfig()));
  return WriteSeedFiles(folder, seeds, CheckStoredClass);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckStoredClass)
