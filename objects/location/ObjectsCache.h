// The objects cache: location objects loaded once each for a graphic or a batch operation, found
// by project and location ID, whose definitions move into the de-duplicating cache of an ancestor.
// A cache and its objects belong to their owner and are not locked; loads run under the global
// request lock (the HTTP pipeline holds it; a caller outside a request takes it first).
// Batch runs cache every object they meet (10,000 in the object bench), each looked up before it
// is loaded: the look-up by project and location ID is a hash index, kept in step by the entries
// and their objects, where a scan made a run of n objects cost n squared / 2 comparisons.
#pragma once

#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>

#include "core/model/Varnik.h"
#include "model/ObjectTypeDefinitionTypes.h"
#include "model/tables/TableKinds.h"
#include "objects/location/ObjectIdentityObserver.h"

namespace varnik {

class TGClass_Database;
class TGClass_LoadedVarnikObjects;
class TGClass_ObjectTypeDefinitions;
class TGClass_ObjectTypeDefinitionsCache;
class TGClass_ProjectParams;
class TGClass_VarnikObject;
class TStringList;

// Class ID 1002: one cached object. No persistent items. It observes its object, so that the
// list's look-up follows the object's project and location ID and forgets an object that goes.
class TGClass_LoadedVarnikObject : public TG_Varnik, public IVarnikObjectIdentityObserver {
  VARNIK_CLASS_DECLARE()

 public:
  ~TGClass_LoadedVarnikObject() override;

  void InitRuntime() override;
  // Frees the object when the entry holds it, else only forgets it.
  void FreeRuntime() override;
  // The object's VOMClassName, else its general-data long name.
  std::string GetUserClassName() const override;
  std::int32_t GetLanguageID() const override;
  void AfterAddCollectionItem() override;
  void ObjectIdentityChanged() override;
  void ObjectFreed() override;

  TGClass_VarnikObject* LoadedObject() const { return FLoadedObject; }
  // The entry owns AObject from now on.
  void SetLoadedObject(std::unique_ptr<TGClass_VarnikObject> AObject);
  // The entry refers to AObject, which its caller keeps and frees; freed, it leaves the entry
  // without an object.
  void SetLoadedObjectReference(TGClass_VarnikObject* AObject);
  bool HoldVarnikObjectInstance() const { return FHeldObject != nullptr; }
  // Hands the object to a caller that keeps it; the entry still refers to it.
  std::unique_ptr<TGClass_VarnikObject> ReleaseVarnikObjectInstance();

  std::string ObjectDescriptor() const;
  double Elevation() const;
  std::string ObjectINVID() const;
  std::string ObjectPrjID() const;
  TGClass_ObjectTypeDefinitions* VarnikObjectDefinitions() const;
  // AIdent := descriptor + ":" + the general-data field AFieldName; false when that is empty.
  bool BuildLinkIdent(std::string_view AFieldName, std::string& AIdent) const;

  // Set by the caller of BuildIdentDictionary once it has paired the entry.
  bool LinkFounded = false;

 private:
  friend class TGClass_LoadedVarnikObjects;

  // Observes AObject instead of the object so far and tells the list.
  void ReferTo(TGClass_VarnikObject* AObject);
  void KeyChanged();

  TGClass_VarnikObject* FLoadedObject = nullptr;
  std::unique_ptr<TGClass_VarnikObject> FHeldObject;
  // The list whose look-up holds the entry (null: none) and the key it is held under.
  const TGClass_LoadedVarnikObjects* FIndexedIn = nullptr;
  std::string FIndexedProjectID;
  std::uint32_t FIndexedObjectID = 0;
};

// Class ID 1003: the entries in the order they were added.
class TGClass_LoadedVarnikObjects : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  using TIdentDictionary = std::map<std::string, TGClass_LoadedVarnikObject*, std::less<>>;

  ~TGClass_LoadedVarnikObjects() override;
  void GetCollectionClassInfo(TCollectionOptions& AOptions) const override;
  void InitRuntime() override;
  void FreeRuntime() override;

  std::int32_t EntryCount() const { return Count(); }
  TGClass_LoadedVarnikObject* Entry(std::int32_t AIndex) const;
  TGClass_LoadedVarnikObject* AddEntry();
  // Frees every entry (each frees its object when it holds it) and empties the dictionary.
  void FreeEntries();

  // The first entry in collection order whose object has the project ID (exact comparison) and
  // the location ID. The SV object ID is the project ID (6 characters) and the location ID in
  // characters 7 to 10; a key that does not split finds nothing.
  TGClass_LoadedVarnikObject* FindLVarnikObject(std::string_view ASVObjectID) const;
  TGClass_LoadedVarnikObject* FindLVarnikObject(std::string_view AProjectID, std::uint32_t AObjectID) const;
  void RemoveVarnikObject(std::string_view AProjectID, std::uint32_t AObjectID);

  // Link ident to entry (not owning); the first entry with an ident wins.
  void BuildIdentDictionary(std::string_view AFieldName);
  const TIdentDictionary& IdentDictionary() const { return FIdentDictionary; }
  // Appends Params item 5 of every entry's object, empty ones included.
  void GetObjectTypeDefinitionsGUIDs(TStringList& AList) const;

 private:
  friend class TGClass_LoadedVarnikObject;

  struct TEntryKey {
    std::string ProjectID;
    std::uint32_t ObjectID;
  };
  struct TEntryKeyView {
    std::string_view ProjectID;
    std::uint32_t ObjectID;
  };
  struct TEntryKeyHash {
    using is_transparent = void;
    std::size_t operator()(const TEntryKey& AKey) const { return (*this)(TEntryKeyView{AKey.ProjectID, AKey.ObjectID}); }
    std::size_t operator()(const TEntryKeyView& AKey) const;
  };
  struct TEntryKeyEqual {
    using is_transparent = void;
    template <class TLeft, class TRight>
    bool operator()(const TLeft& ALeft, const TRight& ARight) const {
      return ALeft.ObjectID == ARight.ObjectID && ALeft.ProjectID == ARight.ProjectID;
    }
  };
  using TEntryIndex = std::unordered_multimap<TEntryKey, TGClass_LoadedVarnikObject*, TEntryKeyHash, TEntryKeyEqual>;

  // Current: built, and no item added or removed since but through the entries' own notices. A
  // change no entry sees (an object renamed through its raw items, an entry taken out of the
  // list while kept) shows as a hit that no longer holds its key or is no member any more, and
  // the index is built again. The order of duplicate keys is asked of the list itself.
  bool IndexCurrent() const { return FIndexValid && FIndexedCount == Count(); }
  void RebuildIndex() const;
  void DropIndex() const;
  void IndexEntry(TGClass_LoadedVarnikObject& AEntry) const;
  void UnindexEntry(TGClass_LoadedVarnikObject& AEntry) const;
  // From the entries.
  void EntryAppended(TGClass_LoadedVarnikObject& AEntry) const;
  void EntryKeyChanged(TGClass_LoadedVarnikObject& AEntry) const;
  // Of the entries indexed under the key, the first in collection order; AStale when one of them
  // is no member any more or no longer holds the key.
  TGClass_LoadedVarnikObject* FirstIndexed(std::string_view AProjectID, std::uint32_t AObjectID, bool AFreshIndex,
                                           bool& AStale) const;

  TIdentDictionary FIdentDictionary;
  mutable TEntryIndex FEntryIndex;
  mutable std::int32_t FIndexedCount = 0;
  mutable bool FIndexValid = false;
};

// Class ID 1450: item 1 the entries, item 2 a definitions cache of its own.
class TGClass_VarnikObjectsCache : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { VarnikObjectsIdent = 1, ObjectTypeDefinitionsCacheIdent = 2 };

  void InitProperties() override;

  TGClass_LoadedVarnikObjects* VarnikObjects() const;
  TGClass_ObjectTypeDefinitionsCache* ObjectTypeDefinitionsCache() const;

  // Frees the entries first, then the own definitions cache's items, and only then asks the
  // ancestor that owns the shared definitions to drop those no longer used.
  void ClearCache();
  // Without an ancestor (this cache not included) offering a definitions cache, nothing changes.
  void MoveDefinitionsToCache(TGClass_VarnikObject& AObject, TG_Varnik* AHolder,
                              TObjectTypeDefinitionsCacheOptions ACacheOptions);

  // Loads the object for a graphic, skipping data-sequence values; an error frees the object and
  // leaves the cache unchanged.
  TGClass_LoadedVarnikObject* LoadVarnikObjectToGraphic(TG_Varnik* AParentGraphic, TGClass_Database& ADatabase,
                                                        const TGClass_ProjectParams& AProjectParams,
                                                        std::uint32_t AObjectID, std::string_view AUnitSystem);
  TGClass_LoadedVarnikObject* AddLoadedGraphicVarnikObject(TGClass_Database& ADatabase,
                                                           std::unique_ptr<TGClass_VarnikObject> AObject,
                                                           std::string_view AUnitSystem);
  // The definitions stay with the object.
  TGClass_LoadedVarnikObject* AddObjectFrameEmbeddedVarnikObject(std::unique_ptr<TGClass_VarnikObject> AObject);
  TGClass_LoadedVarnikObject* AddRuntimeFrameVarnikObject(std::unique_ptr<TGClass_VarnikObject> AObject);
  TGClass_LoadedVarnikObject* AddDatabaseVarnikObject(std::unique_ptr<TGClass_VarnikObject> AObject,
                                                      TObjectTypeDefinitionsCacheOptions ACacheOptions);
  void CacheFrameEmbeddedObjectTypeDefinitions(TGClass_VarnikObject& AObject);
  // The cached object of the key, else loaded with ALoadTabs and cached; null for a key that
  // does not split.
  TGClass_VarnikObject* FormelVarnikObjectNeeded(TGClass_Database& ADatabase, std::string_view ASVObjectID,
                                                 const TLTO_TabSet& ALoadTabs);

 private:
  TGClass_LoadedVarnikObject* AddHeldEntry(std::unique_ptr<TGClass_VarnikObject> AObject);
  // In ObjectsCacheDefinitions.cpp (see there).
  void ClearOwnDefinitionsCache();
};

// Offers classes 1450, 1003 and 1002 to the class registry.
void ProvideObjectsCacheClasses();

}  // namespace varnik
