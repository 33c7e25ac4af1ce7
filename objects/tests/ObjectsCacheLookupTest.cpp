// The objects cache's look-up by project and location ID after every kind of change to its
// entries: added, removed, cleared, given another object, their object renamed or reloaded, and
// the entry list changed through the operations every collection has.
#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/text/StringList.h"
#include "core/util/ClassStream.h"
#include "objects/location/ObjectsCache.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

class ObjectsCacheLookupTest : public TGeneralDataObjectTest {
 protected:
  ObjectsCacheLookupTest() : TGeneralDataObjectTest("objects-cache-lookup") {}

  // An object with no more than its identity: cheap enough to cache thousands.
  static std::unique_ptr<TGClass_VarnikObject> KeyedObject(std::string_view AProjectID, std::uint32_t ALocationID) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->Params()->SetProjectID(AProjectID);
    object->Params()->SetLocationID(ALocationID);
    return object;
  }
};

TEST_F(ObjectsCacheLookupTest, ThousandsOfEntriesAreEachFoundUnderTheirOwnKey) {
  auto cache = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  TGClass_LoadedVarnikObjects& entries = *cache->VarnikObjects();
  constexpr std::uint32_t kPerProject = 1500;
  // Holds the entries of PRJ001 at 0 to 1499 and those of PRJ002 at 1500 to 2999, so location n is
  // found at n - 1 or at 1500 + n - 1.
  std::vector<TGClass_LoadedVarnikObject*> added;
  for (const char* project : {"PRJ001", "PRJ002"}) {
    for (std::uint32_t location = 1; location <= kPerProject; ++location) {
      added.push_back(cache->AddDatabaseVarnikObject(KeyedObject(project, location), {}));
      // Looked up between the adds, as a formula run does before each load.
      if (location % 100 == 0) {
        // A look-up at this point also means that whatever the cache keeps for its searches has to
        // take in the entries added afterwards.
        ASSERT_EQ(entries.FindLVarnikObject(project, location), added.back());
      }
    }
  }
  for (std::uint32_t location = 1; location <= kPerProject; ++location) {
    ASSERT_EQ(entries.FindLVarnikObject("PRJ001", location), added[location - 1]) << location;
    ASSERT_EQ(entries.FindLVarnikObject("PRJ002", location), added[kPerProject + location - 1]) << location;
  }
  // This form takes the key as one text, the project ID followed by the location in four digits.
  // PRJ0021234 is location 1234 of PRJ002, which sits at 1500 + 1233 = 2733.
  EXPECT_EQ(entries.FindLVarnikObject("PRJ0021234"), added[kPerProject + 1233]);
  // Near misses: the first location not used, an unknown project, another letter case, and IDs one
  // character too short or too long, which must not match by a shared beginning.
  for (const auto& [project, location] : std::vector<std::pair<const char*, std::uint32_t>>{
           {"PRJ001", kPerProject + 1}, {"PRJ003", 1}, {"prj001", 1}, {"PRJ00", 1}, {"PRJ0010", 1}})
    EXPECT_EQ(entries.FindLVarnikObject(project, location), nullptr) << project << " " << location;

  // Every third entry removed: the others stay where they were found.
  for (std::uint32_t location = 3; location <= kPerProject; location += 3) entries.RemoveVarnikObject("PRJ001", location);
  // For a removed location null is expected and its old pointer in added is not read.
  for (std::uint32_t location = 1; location <= kPerProject; ++location)
    ASSERT_EQ(entries.FindLVarnikObject("PRJ001", location), location % 3 == 0 ? nullptr : added[location - 1])
        << location;
  // 3000 entries less the 500 removed from PRJ001 leave 2500.
  EXPECT_EQ(entries.EntryCount(), static_cast<std::int32_t>(2 * kPerProject - kPerProject / 3));
}

// The cache of each case: entries A (PRJ001, 1), B (PRJ001, 2) and C (PRJ002, 1), each holding
// its object; a case's change may add entries and keep objects of its own.
struct TLookupState {
  // Members are destroyed in reverse order, so kept objects and items go before the cache. An
  // entry that refers to a kept object therefore outlives that object at the end of a case.
  std::unique_ptr<TGClass_VarnikObjectsCache> Cache = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  // These pointers do not own the entries. A label stays in the map after its entry was removed,
  // so a case must not use it again or expect it.
  std::map<std::string, TGClass_LoadedVarnikObject*> Entries;
  std::vector<std::unique_ptr<TGClass_VarnikObject>> KeptObjects;
  std::vector<std::unique_ptr<TG_Object>> KeptItems;
  // Has to be set before the first Add, because calling an empty std::function throws.
  std::function<std::unique_ptr<TGClass_VarnikObject>(std::string_view, std::uint32_t)> NewObject;

  TGClass_LoadedVarnikObjects& List() const { return *Cache->VarnikObjects(); }
  TGClass_LoadedVarnikObject* Add(const std::string& ALabel, std::string_view AProjectID, std::uint32_t ALocation) {
    // Adding under a label already in use makes it point to the new entry.
    return Entries[ALabel] = Cache->AddDatabaseVarnikObject(NewObject(AProjectID, ALocation), {});
  }
  // Works only for an entry that holds an object; an unknown label throws from at().
  TGClass_VarnikObject& Object(const std::string& ALabel) { return *Entries.at(ALabel)->LoadedObject(); }
  std::int32_t Position(const std::string& ALabel) const { return List().IndexOf(Entries.at(ALabel)); }
};

struct TLookupCase {
  const char* Name;
  std::function<void(TLookupState&)> Change;
  // Key and the label of the entry it finds (null: none), asked in this order: a new key first,
  // before a look-up of the old one could find the change.
  std::vector<std::pair<const char*, const char*>> Expected;
};

TEST_F(ObjectsCacheLookupTest, EveryChangeOfTheEntriesShowsInTheNextLookUp) {
  // The keys are written as one text, so PRJ0010002 is project PRJ001 with location 2, entry B.
  const TLookupCase cases[] = {
      {"an entry removed",
       [](TLookupState& s) { s.List().RemoveVarnikObject("PRJ001", 2); },
       {{"PRJ0010001", "A"}, {"PRJ0010002", nullptr}, {"PRJ0020001", "C"}}},
      {"an entry removed and its key added again",
       [](TLookupState& s) {
         // The key comes back with a different entry, so a remembered pointer to A would be wrong
         // here.
         s.List().RemoveVarnikObject("PRJ001", 1);
         s.Add("D", "PRJ001", 1);
       },
       {{"PRJ0010001", "D"}, {"PRJ0010002", "B"}}},
      {"the cache cleared, then one entry added",
       [](TLookupState& s) {
         s.Cache->ClearCache();
         s.Add("D", "PRJ002", 1);
       },
       {{"PRJ0010001", nullptr}, {"PRJ0010002", nullptr}, {"PRJ0020001", "D"}}},
      {"an entry given another object",
       [](TLookupState& s) { s.Entries["B"]->SetLoadedObject(s.NewObject("PRJ003", 9)); },
       {{"PRJ0030009", "B"}, {"PRJ0010002", nullptr}, {"PRJ0010001", "A"}}},
      {"an entry given an object its caller keeps",
       [](TLookupState& s) {
         // The object is stored with its keeper before the entry refers to it, so it stays alive
         // after this lambda ends.
         s.KeptObjects.push_back(s.NewObject("PRJ004", 4));
         s.Entries["A"]->SetLoadedObjectReference(s.KeptObjects.back().get());
       },
       {{"PRJ0040004", "A"}, {"PRJ0010001", nullptr}}},
      {"a held object given another location",
       [](TLookupState& s) { s.Object("A").Params()->SetLocationID(5); },
       {{"PRJ0010005", "A"}, {"PRJ0010001", nullptr}, {"PRJ0010002", "B"}}},
      {"a held object moved to another project",
       [](TLookupState& s) { s.Object("B").INVID_ChangeINVID("PRJ009", 3); },
       {{"PRJ0090003", "B"}, {"PRJ0010002", nullptr}}},
      {"a kept object renamed by its keeper",
       [](TLookupState& s) {
         // Ownership leaves the entry, but the entry still refers to the object, so the new name
         // has to show in the look-up of C.
         s.KeptObjects.push_back(s.Entries["C"]->ReleaseVarnikObjectInstance());
         s.KeptObjects.back()->Params()->SetProjectID("PRJ007");
       },
       {{"PRJ0070001", "C"}, {"PRJ0020001", nullptr}}},
      {"a held object renamed through its raw item",
       [](TLookupState& s) { s.Object("A").Params()->SetPVWord32(TGClass_VarnikObjectParams::LocationIDIdent, 8); },
       {{"PRJ0010001", nullptr}, {"PRJ0010002", "B"}}},
      {"the first of two entries of a key renamed through its raw item",
       [](TLookupState& s) {
         s.Add("D", "PRJ001", 2);
         // With both entries present, this look-up settles on B. The rename that follows goes past
         // SetProjectID, and the search must then move on to D.
         static_cast<void>(s.List().FindLVarnikObject("PRJ001", 2));
         s.Object("B").Params()->SetPVString(TGClass_VarnikObjectParams::ProjectIDIdent, "PRJ008");
       },
       {{"PRJ0010002", "D"}}},
      {"an entry taken out and kept while an empty one came in through the raw list",
       [](TLookupState& s) {
         // One entry goes and one comes, so the count stays at three and cannot reveal the change.
         // The new entry has no object and hence no key.
         s.KeptItems.push_back(s.List().Delete(s.Entries["B"]));
         s.List().Insert(TG_Varnik::CreateRoot<TGClass_LoadedVarnikObject>());
       },
       {{"PRJ0010002", nullptr}, {"PRJ0010001", "A"}}},
      {"a kept object freed by its keeper",
       [](TLookupState& s) {
         s.KeptObjects.push_back(s.Entries["C"]->ReleaseVarnikObjectInstance());
         // Entry C remains in the list without an object, and the look-up has to pass over it.
         s.KeptObjects.back().reset();
       },
       {{"PRJ0020001", nullptr}, {"PRJ0010001", "A"}}},
      {"a cached object read again from a stream",
       [](TLookupState& s) {
         TVarnikStream stream;
         s.NewObject("PRJ005", 5)->SaveVarnikClassToStream(stream);
         // Writing leaves the position at the end of the stream, so it is set back before reading.
         // The object in A is then overwritten in place: the same object, but a new key.
         stream.SetPosition(0);
         s.Object("A").LoadVarnikClassFromStream(stream);
       },
       {{"PRJ0050005", "A"}, {"PRJ0010001", nullptr}}},
      {"a second entry of a key: the first in collection order wins",
       [](TLookupState& s) { s.Add("D", "PRJ001", 2); },
       {{"PRJ0010002", "B"}}},
      {"two entries of a key exchanged",
       [](TLookupState& s) {
         s.Add("D", "PRJ001", 2);
         // Neither the count nor a key changes here, only the order, which decides between two
         // entries with the same key.
         s.List().Exchange(s.Position("B"), s.Position("D"));
       },
       {{"PRJ0010002", "D"}, {"PRJ0010001", "A"}}},
      {"the first of two entries of a key removed",
       [](TLookupState& s) {
         s.Add("D", "PRJ001", 2);
         // Removes the first entry of the key, B, and leaves the second, which then has to be
         // found.
         s.List().RemoveVarnikObject("PRJ001", 2);
       },
       {{"PRJ0010002", "D"}}},
      {"a later entry of a key moved to the front",
       [](TLookupState& s) {
         s.Add("D", "PRJ002", 1);
         // D was behind C and lost to it; at position 0 it comes first.
         s.List().MoveItem(s.Position("D"), 0);
       },
       {{"PRJ0020001", "D"}, {"PRJ0010001", "A"}}},
      {"an entry taken out of the list and another appended",
       [](TLookupState& s) {
         // As one entry leaves and another is appended, the count is the same as before.
         s.KeptItems.push_back(s.List().Delete(s.Entries["A"]));
         s.Add("D", "PRJ003", 3);
       },
       {{"PRJ0030003", "D"}, {"PRJ0010001", nullptr}, {"PRJ0010002", "B"}}},
      {"an entry taken out and put back at the end",
       [](TLookupState& s) {
         s.Add("D", "PRJ001", 1);
         // The order becomes B, C, D, A: the same entries as before, but D now stands ahead of A
         // under their common key.
         s.List().Insert(s.List().Delete(s.Entries["A"]));
       },
       {{"PRJ0010001", "D"}}},
      {"an entry moved in from another cache",
       [](TLookupState& s) {
         // The other cache is kept with the state, so it is not destroyed when the lambda ends.
         s.KeptItems.push_back(TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>());
         auto& other = static_cast<TGClass_VarnikObjectsCache&>(*s.KeptItems.back());
         TGClass_LoadedVarnikObject* moved = other.AddDatabaseVarnikObject(s.NewObject("PRJ006", 6), {});
         // Looked up in the old cache first, so that its search has already known the entry when
         // it is moved out. Afterwards the old cache must no longer find it.
         ASSERT_EQ(other.VarnikObjects()->FindLVarnikObject("PRJ006", 6), moved);
         s.List().MoveCollectionItemFrom(other.VarnikObjects(), moved);
         s.Entries["D"] = moved;
         EXPECT_EQ(other.VarnikObjects()->FindLVarnikObject("PRJ006", 6), nullptr);
       },
       {{"PRJ0060006", "D"}, {"PRJ0020001", "C"}}},
      {"the entries freed through the list itself",
       [](TLookupState& s) { s.List().FreeAll(); },
       {{"PRJ0010001", nullptr}, {"PRJ0020001", nullptr}}},
  };
  for (const TLookupCase& c : cases) {
    SCOPED_TRACE(c.Name);
    // Each case gets a cache of its own, so no change carries over to the next.
    TLookupState state;
    state.NewObject = [this](std::string_view AProjectID, std::uint32_t ALocation) {
      return NewObject(AProjectID, ALocation);
    };
    state.Add("A", "PRJ001", 1);
    state.Add("B", "PRJ001", 2);
    state.Add("C", "PRJ002", 1);
    // Every key asked for once before the change, so that whatever the look-up keeps is filled.
    for (const auto& [key, label] : c.Expected) static_cast<void>(state.List().FindLVarnikObject(key));
    // Asked in every case, including those whose expected keys leave B out.
    ASSERT_EQ(state.List().FindLVarnikObject("PRJ0010002"), state.Entries["B"]);
    c.Change(state);
    for (const auto& [key, label] : c.Expected) {
      // Labels are resolved after the change, because several cases only then add D or give it a
      // meaning.
      TGClass_LoadedVarnikObject* expected = label != nullptr ? state.Entries.at(label) : nullptr;
      EXPECT_EQ(state.List().FindLVarnikObject(key), expected) << key;
    }
  }
}

TEST_F(ObjectsCacheLookupTest, AnEntryWhoseKeptObjectWasFreedHasNoObject) {
  auto cache = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  auto kept = NewObject("PRJ001", 3);
  TGClass_LoadedVarnikObject* entry = cache->AddDatabaseVarnikObject(NewObject("PRJ001", 2), {});
  // The reference takes the place of the entry's own object at location 2, so the entry is now
  // found under location 3.
  entry->SetLoadedObjectReference(kept.get());
  EXPECT_EQ(cache->VarnikObjects()->FindLVarnikObject("PRJ001", 3), entry);
  kept.reset();
  // The entry notices that the object it referred to is gone and answers null instead of a
  // dangling pointer.
  EXPECT_EQ(entry->LoadedObject(), nullptr);
  EXPECT_EQ(cache->VarnikObjects()->FindLVarnikObject("PRJ001", 3), nullptr);
  TStringList guids;
  // An entry without an object is passed over and contributes no GUID.
  cache->VarnikObjects()->GetObjectTypeDefinitionsGUIDs(guids);
  EXPECT_EQ(guids.Count(), 0);
  // Clearing has to cope with an entry that has no object and remove it like the rest.
  cache->ClearCache();
  EXPECT_EQ(cache->VarnikObjects()->EntryCount(), 0);
}

}  // namespace
}  // namespace varnik
