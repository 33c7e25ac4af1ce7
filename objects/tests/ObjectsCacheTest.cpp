// The objects cache: finding entries by key, link idents, moving definitions into the owner's
// cache, clearing a frame's cache beside another's, and entries that do not hold their object.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/text/StringList.h"
#include "database/model/Database.h"
#include "model/definitions/ObjectType.h"
#include "objects/location/ObjectsCache.h"
#include "objects/tests/support/GeneralDataObject.h"

namespace varnik {
namespace {

// A graphic with frames, each with its objects cache: it keeps one copy per object type (its
// rule for identical sets) and, asked to, drops those that no frame's object refers to any more.
class TTestGraphic : public TG_Varnik, public IVarnikObjectTypeDefinitionsCache {
 public:
  // The graphic passes itself to the new frame and owns it through FFrames. The returned pointer
  // is borrowed; it stays valid when FFrames grows, because the vector moves unique_ptrs and not
  // the caches behind them.
  TGClass_VarnikObjectsCache* AddFrame() {
    FFrames.push_back(CreateRuntime<TGClass_VarnikObjectsCache>(this));
    return FFrames.back().get();
  }
  // Gathers the GUIDs still referred to over all frames before anything is erased, so a set used
  // in one frame survives a call made for another. A frame that still has its entries counts as a
  // user: they must be gone before this is called, or their sets stay.
  void RemoveUselessObjectTypeDefinitions() override {
    TStringList used;
    for (const auto& frame : FFrames) frame->VarnikObjects()->GetObjectTypeDefinitionsGUIDs(used);
    // The predicate answers true for an item to erase. With no GUID in use the inner loop does not
    // run and the whole cache goes.
    std::erase_if(FCache, [&used](const TItem& item) {
      for (int i = 0; i < used.Count(); ++i)
        if (used[i] == item.GUID) return false;
      return true;
    });
  }
  // Two sets count as identical here when their first object type has the same descriptor; tables
  // and fields are not compared. A match hands out the stored GUID and set without copying
  // ASource. The unnamed number plays no part.
  TGClass_ObjectTypeDefinitions* AddDifferentObjectTypeDefinitions(const TGClass_ObjectTypeDefinitions& ASource,
                                                                   std::uint8_t, std::string& AGUID) override {
    for (TItem& item : FCache) {
      if (TypeOf(*item.Definitions) == TypeOf(ASource)) {
        AGUID = item.GUID;
        return item.Definitions.get();
      }
    }
    // The counter only goes up, so the GUID of an erased set does not come back for another one:
    // after GUID-1 and GUID-2, with the second erased, the next new set is GUID-3.
    AGUID = "GUID-" + std::to_string(++FIssued);
    auto copy = CreateRoot<TGClass_ObjectTypeDefinitions>();
    copy->AssignClass(&ASource);
    FCache.push_back({AGUID, std::move(copy)});
    return FCache.back().Definitions.get();
  }
  // Answers nullptr for an unknown GUID, which is how the clearing test sees that a set has been
  // dropped.
  TGClass_ObjectTypeDefinitions* FindObjectTypeDefinitions(std::string_view AGUID) override {
    for (TItem& item : FCache)
      if (item.GUID == AGUID) return item.Definitions.get();
    return nullptr;
  }
  std::size_t CachedCount() const { return FCache.size(); }

 private:
  struct TItem {
    std::string GUID;
    // Held by pointer, so that addresses handed out by the cache outlive a growing or compacted
    // FCache. Erasing the item ends its set.
    std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions;
  };
  // Reads type 0 without a check: a set given to this graphic must hold at least one object type.
  static std::string TypeOf(const TGClass_ObjectTypeDefinitions& ADefinitions) {
    return ADefinitions.GetObjectTypes()->ObjectType(0)->Descriptor();
  }

  std::vector<TItem> FCache;
  // Declared after FCache and therefore destroyed before it: the frames and their objects go while
  // the shared definitions sets still exist.
  std::vector<std::unique_ptr<TGClass_VarnikObjectsCache>> FFrames;
  int FIssued = 0;
};

class ObjectsCacheTest : public TGeneralDataObjectTest {
 protected:
  ObjectsCacheTest() : TGeneralDataObjectTest("objects-cache") {}

  // A second object type, so that two distinct definitions sets exist.
  static std::unique_ptr<TGClass_ObjectTypeDefinitions> WellDefinitions() {
    auto definitions = NewDefinitions();
    // The test graphic tells sets apart by the descriptor of their first type, so BRUNNEN here is
    // what makes this set count beside the BOHRUNG one.
    AddType(*definitions, "BRUNNEN", {"WGEN"});
    AddTable(*definitions, "WGEN", 1, {"PRJ_ID", "LOCID", "LONGNAME", "SHORTNAME"}, kTestMainTab);
    return definitions;
  }

  // Hands the object to the caller, who moves it into a frame's cache. It is created with the
  // graphic before its project, location and definitions are set.
  std::unique_ptr<TGClass_VarnikObject> GraphicObject(TG_Varnik& AGraphic, std::string_view AProjectID,
                                                      std::uint32_t ALocationID,
                                                      const TGClass_ObjectTypeDefinitions& ADefinitions,
                                                      std::string_view AType = kTestObjectType) {
    auto object = TGClass_VarnikObject::Graphic_Create(&AGraphic);
    object->RUNTIME_Initialisation(AProjectID, ALocationID, ADefinitions, AType);
    return object;
  }

  // The objects of a graphic come from an opened project: the database's projects cache holds it.
  static std::unique_ptr<TGClass_Database> DatabaseWithProject() {
    auto database = TG_Varnik::CreateRoot<TGClass_Database>();
    database->PROJECT_Add("PRJ001");
    return database;
  }

  // gtest builds a new fixture for each test, so this initialiser gives each one a database of its
  // own with PRJ001 already added.
  std::unique_ptr<TGClass_Database> FDatabase = DatabaseWithProject();
};

TEST_F(ObjectsCacheTest, FindsEntriesByKeyOrByProjectAndLocation) {
  auto cache = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  // The order of adding is the order of the entries: location 12 is entry 0 and location 7 is
  // entry 1, which the lookup by project and location relies on below.
  cache->AddRuntimeFrameVarnikObject(NewObject("ABCDEF", 12));
  cache->AddRuntimeFrameVarnikObject(NewObject("ABCDEF", 7));
  TGClass_LoadedVarnikObjects* entries = cache->VarnikObjects();
  struct TCase {
    const char* Key;
    int ExpectedLocation;  // 0: no entry
  };
  // Six characters of project are followed by the location number, so "0012" and "12" both reach
  // location 12. The project is compared with its case. A location that is not cached, a 0, a
  // letter in the number, and a key that is too short or empty all give nullptr.
  const TCase cases[] = {{"ABCDEF0012", 12}, {"ABCDEF0007", 7},  {"ABCDEF12", 12},  {"ABCDEF0013", 0},
                         {"abcdef0012", 0},  {"ABCDEF", 0},      {"ABCDE", 0},      {"ABCDEF0000", 0},
                         {"ABCDEFX012", 0},  {"", 0}};
  for (const TCase& c : cases) {
    const TGClass_LoadedVarnikObject* entry = entries->FindLVarnikObject(c.Key);
    if (c.ExpectedLocation == 0) {
      EXPECT_EQ(entry, nullptr) << c.Key;
    } else {
      // ASSERT leaves the test on a null entry, since the next checks dereference it.
      ASSERT_NE(entry, nullptr) << c.Key;
      EXPECT_EQ(entry->LoadedObject()->ObjectID(), static_cast<std::uint32_t>(c.ExpectedLocation)) << c.Key;
      EXPECT_EQ(entry->ObjectPrjID(), "ABCDEF");
    }
  }
  EXPECT_EQ(entries->FindLVarnikObject("ABCDEF", 7), entries->Entry(1));

  entries->RemoveVarnikObject("ABCDEF", 12);
  // Location 99 has no entry: removing it must change nothing, so one entry is left after both
  // calls.
  entries->RemoveVarnikObject("ABCDEF", 99);
  ASSERT_EQ(entries->EntryCount(), 1);
  EXPECT_EQ(entries->FindLVarnikObject("ABCDEF0012"), nullptr);
  EXPECT_NE(entries->FindLVarnikObject("ABCDEF0007"), nullptr);
}

TEST_F(ObjectsCacheTest, LinkIdentsAndTheIdentDictionary) {
  auto cache = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  TGClass_LoadedVarnikObjects* entries = cache->VarnikObjects();
  const char* shortNames[] = {"B1", "B1", "B1", "", "B2"};
  // Entry i holds location i + 1. Three objects share the short name B1 and the fourth has an
  // empty one.
  for (std::uint32_t i = 0; i < std::size(shortNames); ++i) {
    auto object = NewObject("PRJ001", i + 1);
    AddTestRecord(*object, "GEN1", {{"SHORTNAME", shortNames[i]}});
    cache->AddDatabaseVarnikObject(std::move(object), {});
  }
  std::string ident = "old";
  // Entry 3 is the one with the empty short name; without a field content there is no ident and
  // the answer is false.
  EXPECT_FALSE(entries->Entry(3)->BuildLinkIdent("SHORTNAME", ident));
  EXPECT_TRUE(entries->Entry(0)->BuildLinkIdent("SHORTNAME", ident));
  // The ident is the object type's descriptor, a colon and the field's content, so equal names of
  // different types do not meet.
  EXPECT_EQ(ident, "BOHRUNG:B1");

  // The first entry is paired already; of the two left with B1 the first wins.
  entries->Entry(0)->LinkFounded = true;
  entries->BuildIdentDictionary("SHORTNAME");
  const auto& dictionary = entries->IdentDictionary();
  // Five entries leave two keys: entry 0 is paired, entry 2 comes after entry 1 with the same
  // ident, and entry 3 has no ident.
  ASSERT_EQ(dictionary.size(), 2u);
  EXPECT_EQ(dictionary.at("BOHRUNG:B1"), entries->Entry(1));
  EXPECT_EQ(dictionary.at("BOHRUNG:B2"), entries->Entry(4));

  // A removed entry leaves no dangling reference behind.
  entries->RemoveVarnikObject("PRJ001", 2);
  EXPECT_EQ(dictionary.count("BOHRUNG:B1"), 0u);
}

TEST_F(ObjectsCacheTest, ObjectsOfOneTypeShareOneCachedDefinitionsSet) {
  TTestGraphic graphic;
  TGClass_VarnikObjectsCache* frame = graphic.AddFrame();
  // Both objects start from the same definitions. The first add puts a BOHRUNG set into the
  // graphic's cache, and the second finds it there and takes over its GUID.
  TGClass_LoadedVarnikObject* first =
      frame->AddLoadedGraphicVarnikObject(*FDatabase, GraphicObject(graphic, "PRJ001", 1, *FDefinitions), "");
  TGClass_LoadedVarnikObject* second =
      frame->AddLoadedGraphicVarnikObject(*FDatabase, GraphicObject(graphic, "PRJ001", 2, *FDefinitions), "");
  EXPECT_EQ(graphic.CachedCount(), 1u);
  const std::string guid = first->LoadedObject()->Params()->ObjectTypeDefinitionsCacheGUID();
  EXPECT_FALSE(guid.empty());
  EXPECT_EQ(second->LoadedObject()->Params()->ObjectTypeDefinitionsCacheGUID(), guid);
  for (const TGClass_LoadedVarnikObject* entry : {first, second}) {
    EXPECT_EQ(entry->LoadedObject()->OwnObjectTypeDefinitions(), nullptr);
    // Pointers are compared, not contents: both entries must reach the very set the graphic holds
    // under the GUID, having given up their own.
    EXPECT_EQ(entry->VarnikObjectDefinitions(), graphic.FindObjectTypeDefinitions(guid));
    EXPECT_EQ(entry->ObjectDescriptor(), "BOHRUNG");
  }
}

TEST_F(ObjectsCacheTest, DefinitionsMoveOnlyWhereAnAncestorKeepsACache) {
  // A cache without parent (the measurement loaders' kind) leaves the object as it was.
  auto lonely = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  // The option is set, but there is no cache above to take the set. The object must keep its own
  // and get no GUID, or it would be left without definitions.
  TGClass_LoadedVarnikObject* kept = lonely->AddDatabaseVarnikObject(NewObject(), {Option_UseDefinitionsCache});
  EXPECT_NE(kept->LoadedObject()->OwnObjectTypeDefinitions(), nullptr);
  EXPECT_TRUE(kept->LoadedObject()->Params()->ObjectTypeDefinitionsCacheGUID().empty());

  // Beside the object-record class's cache, with the objects cache as holder of a parentless
  // object; without the option nothing moves.
  TTestGraphic owner;
  TGClass_VarnikObjectsCache* cache = owner.AddFrame();
  // The two adds differ in location and option alone, so the option decides whether the set moves.
  TGClass_LoadedVarnikObject* plain = cache->AddDatabaseVarnikObject(NewObject("PRJ001", 1), {});
  TGClass_LoadedVarnikObject* moved = cache->AddDatabaseVarnikObject(NewObject("PRJ001", 2), {Option_UseDefinitionsCache});
  EXPECT_NE(plain->LoadedObject()->OwnObjectTypeDefinitions(), nullptr);
  EXPECT_EQ(moved->LoadedObject()->OwnObjectTypeDefinitions(), nullptr);
  EXPECT_EQ(moved->ObjectDescriptor(), "BOHRUNG");

  // Frame-embedded objects keep theirs until the first calculation caches them.
  TGClass_LoadedVarnikObject* embedded =
      cache->AddObjectFrameEmbeddedVarnikObject(GraphicObject(owner, "PRJ001", 3, *FDefinitions));
  EXPECT_NE(embedded->LoadedObject()->OwnObjectTypeDefinitions(), nullptr);
  cache->CacheFrameEmbeddedObjectTypeDefinitions(*embedded->LoadedObject());
  EXPECT_EQ(embedded->LoadedObject()->OwnObjectTypeDefinitions(), nullptr);
  // The moved and the embedded object are both of type BOHRUNG and share one set. The plain
  // object's set never came here.
  EXPECT_EQ(owner.CachedCount(), 1u);
}

TEST_F(ObjectsCacheTest, ClearingOneFrameKeepsTheDefinitionsTheOtherFrameUses) {
  TTestGraphic graphic;
  TGClass_VarnikObjectsCache* boreholes = graphic.AddFrame();
  TGClass_VarnikObjectsCache* mixed = graphic.AddFrame();
  const auto wells = WellDefinitions();
  boreholes->AddLoadedGraphicVarnikObject(*FDatabase, GraphicObject(graphic, "PRJ001", 1, *FDefinitions), "");
  mixed->AddLoadedGraphicVarnikObject(*FDatabase, GraphicObject(graphic, "PRJ001", 2, *FDefinitions), "");
  mixed->AddLoadedGraphicVarnikObject(*FDatabase, GraphicObject(graphic, "PRJ001", 3, *wells, "BRUNNEN"), "");
  // Three objects but two types: the BOHRUNG set is shared across the two frames, and BRUNNEN adds
  // the second.
  ASSERT_EQ(graphic.CachedCount(), 2u);
  // The GUID is copied into a string before the clearing, because the entry it is read from is
  // gone afterwards. Entry 1 is the well, added second to this frame.
  const std::string wellGUID =
      mixed->VarnikObjects()->Entry(1)->LoadedObject()->Params()->ObjectTypeDefinitionsCacheGUID();

  // The entries go before the graphic is asked, so the well definitions are no longer in use.
  mixed->ClearCache();
  EXPECT_EQ(mixed->VarnikObjects()->EntryCount(), 0);
  EXPECT_EQ(graphic.CachedCount(), 1u);
  EXPECT_EQ(graphic.FindObjectTypeDefinitions(wellGUID), nullptr);
  // The other frame still reports the BOHRUNG GUID, so that set stayed. Its object has no set of
  // its own to fall back on.
  EXPECT_EQ(boreholes->VarnikObjects()->Entry(0)->ObjectDescriptor(), "BOHRUNG");

  boreholes->ClearCache();
  EXPECT_EQ(graphic.CachedCount(), 0u);
}

TEST_F(ObjectsCacheTest, AnEntryThatDoesNotHoldItsObjectLeavesItAlive) {
  auto cache = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  TGClass_LoadedVarnikObject* entry = cache->AddDatabaseVarnikObject(NewObject("PRJ001", 5), {});
  EXPECT_TRUE(entry->HoldVarnikObjectInstance());
  // Ownership passes to the test while the entry keeps a plain pointer, so the object can still be
  // found by key and must outlive that use.
  std::unique_ptr<TGClass_VarnikObject> kept = entry->ReleaseVarnikObjectInstance();
  EXPECT_FALSE(entry->HoldVarnikObjectInstance());
  EXPECT_EQ(entry->LoadedObject(), kept.get());
  EXPECT_EQ(cache->VarnikObjects()->FindLVarnikObject("PRJ0010005"), entry);

  // Destroys the entry but not the released object; from here on the entry pointer must not be
  // used. As kept is declared after cache, it is destroyed first, and by then no entry points at
  // it.
  cache->ClearCache();
  EXPECT_EQ(cache->VarnikObjects()->EntryCount(), 0);
  EXPECT_EQ(kept->ObjectID(), 5u);
  EXPECT_EQ(kept->ObjectDescriptor(), "BOHRUNG");
}

TEST_F(ObjectsCacheTest, EntryAccessorsFollowTheObject) {
  auto cache = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  auto object = NewObject("PRJ001", 12);
  AddTestRecord(*object, "GEN1", {{"LONGNAME", "Well North"}, {"ZCOORDB", "112.5"}});
  TGClass_LoadedVarnikObject* entry = cache->AddDatabaseVarnikObject(std::move(object), {});
  // Without a VOMClassName the entry answers with the object's LONGNAME; once one is set, it goes
  // first.
  EXPECT_EQ(entry->GetUserClassName(), "Well North");
  entry->LoadedObject()->VOMClassName = "Borehole";
  EXPECT_EQ(entry->GetUserClassName(), "Borehole");
  EXPECT_EQ(entry->GetImageIndex(), 97);
  EXPECT_DOUBLE_EQ(entry->Elevation(), 112.5);
  EXPECT_EQ(entry->ObjectINVID(), entry->LoadedObject()->INVID_GetLocationINVID());
  // The ident begins with the project and the location padded to four digits: PRJ001 and 12 give
  // PRJ0010012. What follows is not compared.
  EXPECT_EQ(entry->ObjectINVID().substr(0, 10), "PRJ0010012");
}

TEST_F(ObjectsCacheTest, FormulaObjectsComeFromTheCacheOrNotAtAll) {
  auto cache = TG_Varnik::CreateRoot<TGClass_VarnikObjectsCache>();
  // The pointer is borrowed from the cache's entry, so the comparisons below show that the very
  // same object comes back and not a second one.
  TGClass_VarnikObject* cached = cache->AddDatabaseVarnikObject(NewObject("PRJ001", 12), {})->LoadedObject();
  const TLTO_TabSet samples{9};
  // A cached key is answered without reading; a key that does not split reads nothing either.
  EXPECT_EQ(cache->FormelVarnikObjectNeeded(*FDatabase, "PRJ0010012", samples), cached);
  EXPECT_EQ(cache->FormelVarnikObjectNeeded(*FDatabase, "PRJ0010012", samples), cached);
  // In turn: no location, location 0, a location that is not a number, and an empty key. None may
  // leave an entry behind, which the count after the loop confirms.
  for (const char* key : {"PRJ001", "PRJ0010000", "PRJ001ABCD", ""})
    EXPECT_EQ(cache->FormelVarnikObjectNeeded(*FDatabase, key, samples), nullptr) << key;
  EXPECT_EQ(cache->VarnikObjects()->EntryCount(), 1);
}

}  // namespace
}  // namespace varnik
