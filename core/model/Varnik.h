// TG_Varnik, the persistent base class: an ordered list of numbered items (property items and
// owned child objects) declared by the class, written to and rebuilt from the class stream.
// The types and templates of its other forms live with them: ClassXml.h, ClassJson.h,
// VarnikViews.h, Clipboard.h, ClassSearch.h; the loaded-data tree in VarnikLoaded.h.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ItemList.h"
#include "core/model/Property.h"
#include "core/model/VarnikClass.h"

namespace varnik {

class TG_Varnik;
class TSObject;
class TG_VarnikLoaded;
class TGClass_VarnikTree;
struct TSTMIdf;
struct TRect32;
class IVarnikDrawTarget;
class TVarnikDrawOptions;
struct TGroundLayerInfo;
struct TGroundSubLayerInfo;
struct TSampleLayerInfo;
class IVarnikRecord;

// An object that must commit pending changes before it is written.
class IVarnikChangeTracker {
 public:
  virtual bool Modified() = 0;
  virtual void DoCommit() = 0;

 protected:
  ~IVarnikChangeTracker() = default;
};

// Loaded trees deeper than this are refused as corrupt (EVarnikError 1631).
inline constexpr int kMaxLoadedDepth = 256;

// The process-wide program-data folder that path properties fold into "$%VARNIKROOT$". Set
// once by the application configuration at start-up; empty until then.
void SetProgramDataFolder(std::string folder);
const std::string& ProgramDataFolder();
inline constexpr std::string_view kProgramDataPlaceholder = "$%VARNIKROOT$";

// The resource language (as its byte) of a translation type ID. The translation types live a
// floor above and install it when the process-wide list is made; without it the answer is 1.
using TTranslationLanguageLookup = std::uint8_t (*)(std::int32_t languageID);
void SetTranslationLanguageLookup(TTranslationLanguageLookup lookup);

class TG_Varnik : public TG_Object {
  // First, so that they fill the item's tail padding: a loaded node and the object built from
  // it are 8 bytes smaller. The state of the ident index (below).
  mutable bool FIdentIndexValid = false;
  // While built from loaded data: its items and child nodes may be taken out of the node.
  bool FTakesLoadedItems = false;
  // An item held by two lists at once (a collector's shared references) tells only its last
  // list of a new ident: both lists then look items up by walking them until they are emptied.
  bool FSharesItems = false;
  // The item list next, in the cache line of the object's virtual table: a read by ident of an
  // object that is not in the cache then costs that line and the item (and the list's block
  // when it holds more than two items).
  TItemList FItems;

 public:
  // In that line as well: a walk up the parents (the graphic an element draws for, the frame it
  // asks) reads each parent's class and its parent from one line.
  TG_Varnik* ParentVarnik = nullptr;  // not owned

  // The C++ constructor gives the empty state (initial values, no items): what CreateEmpty
  // gives. Objects with declared items are made through the construction protocol below.
  TG_Varnik();
  // Frees the items. C++ runs no override from a base destructor: a class that overrides
  // FreeRuntime calls it from its own destructor (or keeps its run-time members in owning
  // pointers, which free themselves).
  ~TG_Varnik() override;

  static const TVarnikClass& StaticVarnikClass();
  virtual const TVarnikClass& VarnikClass() const;
  const std::string& ClassName() const { return VarnikClass().Name(); }
  bool IsExactly(const TVarnikClass& cls) const { return &VarnikClass() == &cls; }
  bool InheritsFrom(const TVarnikClass& cls) const { return VarnikClass().InheritsFrom(cls); }
  TG_VarnikLoaded* LoadedVarnik() const { return FLoadedVarnik; }
  // A class that reads its loaded node itself, beyond its declarations, answers true: its
  // declarations then copy the loaded items. Otherwise they take them out of the node, leaving
  // holes that every reader of a node passes over like an unknown item.
  virtual bool ReadsLoadedNode() const { return false; }

  // ---- Construction protocol ----
  // Create: InitProperties, InitRuntime, AfterInitProperties (parent null while they run).
  // CreateRoot (= CreateLocal, CreateGlobal): Create, then InitHelp.
  // CreateRuntime(parent): CreateRoot, then the parent is set.
  // CreateWithParent(parent): the parent is set first, then Create and InitHelp.
  // CreateEmpty(parent): initial values and parent only.
  // CreateLoaded(node, parent): built from loaded data.
  template <class T>
  static std::unique_ptr<T> Create() {
    auto object = std::make_unique<T>();
    object->DoCreate();
    return object;
  }
  template <class T>
  static std::unique_ptr<T> CreateRoot() {
    auto object = Create<T>();
    object->InitHelp();
    return object;
  }
  template <class T>
  static std::unique_ptr<T> CreateLocal() {
    return CreateRoot<T>();
  }
  template <class T>
  static std::unique_ptr<T> CreateGlobal() {
    return CreateRoot<T>();
  }
  template <class T>
  static std::unique_ptr<T> CreateRuntime(TG_Varnik* parent = nullptr) {
    auto object = CreateRoot<T>();
    object->ParentVarnik = parent;
    return object;
  }
  template <class T>
  static std::unique_ptr<T> CreateWithParent(TG_Varnik* parent) {
    auto object = std::make_unique<T>();
    object->ParentVarnik = parent;
    object->DoCreate();
    object->InitHelp();
    return object;
  }
  template <class T>
  static std::unique_ptr<T> CreateEmpty(TG_Varnik* parent) {
    auto object = std::make_unique<T>();
    object->ParentVarnik = parent;
    return object;
  }
  // An object of cls made with this object as parent; it is not added to the item list.
  std::unique_ptr<TG_Varnik> CreateRuntimeClass(const TVarnikClass& cls);
  // A parentless deep copy: an empty object of this class, InitRuntime, AssignClass.
  std::unique_ptr<TG_Varnik> CreateRootClassCopy() const;

  // The protocol's steps on an object made by its C++ constructor (used by the factories).
  void DoCreate();
  void DoCreateLoaded(TG_VarnikLoaded& node, TG_Varnik* parent);

  // Frees this object through its parent's list; without a parent nothing happens. The
  // object is gone afterwards.
  void FreeMySelf();

  // ---- Item list (the object owns its items) ----
  std::int32_t Count() const { return static_cast<std::int32_t>(FItems.size()); }
  // std::out_of_range outside 0 to Count - 1.
  TG_Object* At(std::int32_t index) const;
  std::int32_t IndexOf(const TG_Object* item) const;
  // Appends; returns the item.
  TG_Object* Insert(std::unique_ptr<TG_Object> item);
  template <class T>
  T* InsertItem(std::unique_ptr<T> item) {
    T* raw = item.get();
    Insert(std::unique_ptr<TG_Object>(std::move(item)));
    return raw;
  }
  // Inserts before index; Count appends; std::out_of_range otherwise.
  TG_Object* AtInsert(std::int32_t index, std::unique_ptr<TG_Object> item);
  // The removing operations hand the item to the caller.
  std::unique_ptr<TG_Object> AtDelete(std::int32_t index);
  std::unique_ptr<TG_Object> Delete(const TG_Object* item);  // null when absent
  std::vector<std::unique_ptr<TG_Object>> DeleteAll();
  void AtFree(std::int32_t index);
  void FreeI(const TG_Object* item);  // absent: nothing
  void FreeAll();
  void Clear() { FreeAll(); }
  void Exchange(std::int32_t index1, std::int32_t index2);
  void MoveItem(std::int32_t curIndex, std::int32_t newIndex);
  // Moves the items at moveList's indexes in front of the item at destIndex (behind the last
  // item when destIndex is beyond it); movedIdx is the new index of the first moved item.
  bool ExchangeList(std::int32_t destIndex, const std::vector<std::int32_t>& moveList,
                    std::int32_t& movedIdx);

  // The first item in list order with that ident, or null; outside 0 to 255 never matches.
  TG_Object* GetObject(std::int32_t objectIdent) const;
  void FreeObject(std::int32_t objectIdent);
  void FreeObject(const TG_Object* object) { FreeI(object); }
  std::unique_ptr<TG_Object> DeleteChildObject(std::int32_t objectIdent);
  std::unique_ptr<TG_Object> DeleteChildObject(const TG_Object* object) { return Delete(object); }
  // Each child object's SortID := its 1-based position in the whole item list.
  void SetSortIDsByOrder();

  // ---- Copying ----
  // Deep copy: exactly the items of source, in its order and of its kinds; no declaration
  // runs. Null or this object itself: nothing.
  void AssignClass(const TG_Varnik* source);
  // Values position by position, down through the children; the structure stays.
  void AssignProperties(const TG_Varnik* source);
  // Keeps a run-time member a copy of source: null source frees it, an existing one is
  // assigned, a missing one becomes a parentless copy whose parent is then this object.
  template <class T>
  void CheckAssignRuntimeClass(const T* source, std::unique_ptr<T>& destination) {
    if (source == nullptr) {
      destination.reset();
    } else if (destination) {
      destination->AssignClass(source);
    } else {
      // The copy is made by source's own class record, so it is a T.
      destination.reset(static_cast<T*>(source->CreateRootClassCopy().release()));
      destination->ParentVarnik = this;
    }
  }

  // ---- Class stream ----
  // The object record: type 1, ident, class ID, item count, items. EVarnikError 3208 when
  // the class is not registered.
  void TGStore(TSWriter& writer) override;
  void TGLoad(TSReader& reader) override;  // nothing: loading goes through LoadFromReader
  // Reads an object record and rebuilds this object from it (items freed and declared again;
  // run-time members kept). EVarnikError 1631 for a bad record, EReadError when truncated.
  void LoadFromReader(TSReader& reader);
  // The class ID written for this object (the stored one for placeholders).
  virtual std::uint16_t GetVarnikClassRegGUID() const;
  // A class with a file kind returns its stream identifier and old class ID; the base answers
  // from the class record (TVarnikStreamMetadata), else the empty identifier and 0 (no header).
  virtual void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const;
  // Header (when GetStmIdf names one) and object record at the stream's position.
  virtual void SaveVarnikClassToStream(TVarnikStream& stream);
  // The one reader of a class stream's versions: reads the header (when GetStmIdf names one)
  // once, then the object record, or, for a version that StreamVersions marks as older, the
  // legacy object from the header's first byte, handed to ConvertLegacyObject. The header is
  // checked (1633, 1627) when StreamVersions declares older forms or a file load asks for it;
  // otherwise it is passed over.
  virtual void LoadVarnikClassFromStream(TVarnikStream& stream);
  // The older forms of this class's stream, by the stored major version (the header's first
  // version byte). The base answers from the class record; a class whose answer depends on its
  // items overrides it.
  struct TStreamVersions {
    // Versions up to this one hold a legacy object in the older format; -1: none do.
    std::int16_t LastLegacyMajor = -1;
    // Class streams of a version below this one hold 8-bit texts (code page 1252).
    std::uint8_t FirstUnicodeMajor = 0;
    // The text mode the legacy object is read in (0: the system ANSI code page).
    std::uint8_t LegacyStringMode = 0;
    // Filled by the legacy reader of an older measurement description (TSReader's list).
    TStringList* CyrillicDataTypes = nullptr;
  };
  virtual TStreamVersions StreamVersions() const;
  // Turns the legacy object of an older file into this object. The base refuses it (1631): a
  // class that declares legacy versions converts them here.
  virtual void ConvertLegacyObject(TSObject& legacy);
  // Reads the stream header at the position once: checked (1633, 1627; the line 1629 naming the
  // file when a file load asked for the check) when check is set or a file load asked for it,
  // else passed over with the result 0. Result as TVarnikStream::CheckStream.
  static std::uint16_t ReadStreamHeaderOnce(TVarnikStream& stream, const TSTMIdf& idf, bool check);

  // ---- Declaration (called from InitProperties) ----
  // True when a new item with the kind's zero value was made (the caller then sets the
  // default), false when the item took its value from the loaded data.
  bool InitProperty(TPropertyKind kind, std::int32_t propertyIdent);
  template <class P>
  bool InitProperty(std::int32_t propertyIdent) {
    return InitProperty(P::StaticKind, propertyIdent);
  }
  // A child of the declared class; classIdent is used as a byte. True when made new.
  bool InitVarnikClass(const TVarnikClass& cls, std::int32_t classIdent, std::int32_t sortID = -1);
  template <class C>
  bool InitVarnikClass(std::int32_t classIdent, std::int32_t sortID = -1) {
    return InitVarnikClass(C::StaticVarnikClass(), classIdent, sortID);
  }
  // A child of the class stored with the data; a plain TG_Varnik when there is none.
  TG_Varnik* InitVariantVarnikClass(std::int32_t classIdent);
  // Members of exactly cls (or of the placeholder registered under its name), or of any
  // registered class when cls is TG_Varnik itself.
  void LoadClassCollection(const TVarnikClass& cls);
  void InitPropertyCollection(TPropertyKind kind);
  // A new item with ident 0; index -1 appends.
  TG_Property* AddPropertyCollectionItem(TPropertyKind kind, std::int32_t index = -1);
  bool LoaderHasClass(std::int32_t classIdent) const;

  // ---- Replacing and resetting ----
  // Frees the first item with the ident; newObject (may be null) is appended under it.
  void SetObject(std::int32_t objectIdent, std::unique_ptr<TG_Object> newObject);
  TG_Varnik* ResetVarnikClass(const TVarnikClass& cls, std::int32_t objectIdent);
  void ReInsertObject(std::unique_ptr<TG_Object> object);
  void ResetProperties();

  // ---- Access by ident ----
  // Property items only: an ident that names a child object counts as missing. A missing
  // ident reads as the integer 0 (null from GetPropertyValueVariant); writes to it are
  // ignored. Conversion errors reach the caller; the item is then unchanged.
  TG_Property* FindProperty(std::int32_t propertyIdent) const;
  TVarValue GetPropertyValueVariant(std::int32_t propertyIdent) const;
  void SetPropertyValue(std::int32_t propertyIdent, const TVarValue& value);
  TVarValue GetPropertyValueEnum(std::int32_t propertyIdent) const;
  void SetPropertyValueEnum(std::int32_t propertyIdent, const TVarValue& value);

  std::string GetPVString(std::int32_t propertyIdent) const;
  void SetPVString(std::int32_t propertyIdent, std::string_view value);
  std::string GetPVPathString(std::int32_t propertyIdent) const;
  void SetPVPathString(std::int32_t propertyIdent, std::string_view value);
  std::uint8_t GetPVByte(std::int32_t propertyIdent) const;
  void SetPVByte(std::int32_t propertyIdent, std::uint8_t value);
  bool GetPVBoolean(std::int32_t propertyIdent) const;
  void SetPVBoolean(std::int32_t propertyIdent, bool value);
  std::uint16_t GetPVWord16(std::int32_t propertyIdent) const;
  void SetPVWord16(std::int32_t propertyIdent, std::uint16_t value);
  std::uint32_t GetPVWord32(std::int32_t propertyIdent) const;
  void SetPVWord32(std::int32_t propertyIdent, std::uint32_t value);
  std::uint64_t GetPVUInt64(std::int32_t propertyIdent) const;
  void SetPVUInt64(std::int32_t propertyIdent, std::uint64_t value);
  std::int16_t GetPVInt16(std::int32_t propertyIdent) const;
  void SetPVInt16(std::int32_t propertyIdent, std::int16_t value);
  std::int32_t GetPVInt32(std::int32_t propertyIdent) const;
  void SetPVInt32(std::int32_t propertyIdent, std::int32_t value);
  std::int64_t GetPVInt64(std::int32_t propertyIdent) const;
  void SetPVInt64(std::int32_t propertyIdent, std::int64_t value);
  double GetPVReal(std::int32_t propertyIdent) const;
  void SetPVReal(std::int32_t propertyIdent, double value);
  double GetPVTDateTime(std::int32_t propertyIdent) const;
  void SetPVTDateTime(std::int32_t propertyIdent, double value);
  double GetPVTTime(std::int32_t propertyIdent) const;
  void SetPVTTime(std::int32_t propertyIdent, double value);

  // Radio-button behaviour among the child objects of the parent; no parent: nothing.
  void SetPVBoolean_ExclusiveInCollection(std::int32_t propertyIdent, bool value);
  // Bit option (taken modulo 32) of an item read and written as a 32-bit integer.
  bool GetItemOption(std::int32_t propId, std::int32_t option) const;
  void SetItemOption(std::int32_t propId, std::int32_t option, bool value);
  // Decodes a text item again from its raw 8-bit text with code page 1251.
  void PropertyValue2Cyrillic(std::int32_t propertyIdent);
  // The stream of a stream item (the item keeps it), or null.
  TVarnikStream* GetStreamProperty(std::int32_t propertyIdent) const;
  // The item holds the given stream from then on; its former stream is freed.
  void SetStreamProperty(std::int32_t propertyIdent, std::unique_ptr<TVarnikStream> value);
  // Empties the item's stream, or gives it a new empty one.
  void PrepareStreamProperty(std::int32_t propertyIdent);

  // ---- Sorting, searching and comparing (VarnikSort.cpp) ----
  // Order the items, which must all be child objects (std::logic_error otherwise), by their
  // GetSortValue (CompareVariants), ties by the old SortID. Each item gets SortID = its 1-based
  // position in ascending order; SortDown lists them from n down to 1. An error of the
  // comparison leaves the list as it was.
  void SortUp(bool ignoreCase);
  void SortDown(bool ignoreCase);
  // The same by the variant value of each item's property item propertyID.
  void SortUpByValue(std::uint8_t propertyID, bool ignoreCase);
  void SortDownByValue(std::uint8_t propertyID, bool ignoreCase);
  // Binary search over items in ascending GetSortValue order: true with index at a match (not
  // necessarily the first), else false with index at the insertion position.
  bool Search(const TVarValue& key, std::int32_t& index, bool ignoreCase) const;
  // CompareStructureIdentical in both directions (VarnikSort.h).
  bool Compare_ClassIdenticalWith(TG_Varnik* checkClass);
  // Appends to properties, in decimal, the ident of every property item of either object that
  // the other lacks or holds with another kind or value (twice when it differs both ways);
  // true when properties is not empty afterwards.
  bool Compare_ClassPropertiesDifferent(const TG_Varnik& checkClass,
                                        TStringList& properties) const;
  // Makes the compare record when there is none.
  void Compare_VarnikCompareNeeded();
  class TG_VarnikCompare* Compare_CompareInfo() const { return FVarnikCompare.get(); }

 private:
  // Frees the record where its class is complete, so that this header needs only the name
  // (the elaborated specifier declares varnik::TG_VarnikCompare).
  struct TVarnikCompareDeleter {
    void operator()(class TG_VarnikCompare* record) const;
  };
  std::unique_ptr<TG_VarnikCompare, TVarnikCompareDeleter> FVarnikCompare;

 public:
  // (end of sorting, searching and comparing)

  // ---- Child collections (VarnikCollection.cpp) ----
  // Members are the child objects of the item list (ident 0, this object as parent); walks go
  // through the whole list, property items passed over, and indexes are those of the whole
  // list. The look-ups give -1, null, empty or false for a missing member.

  // How text values are compared; defined in CollectionOptions.h.
  enum TStringSearchType : std::uint8_t;

  // Description. The base answers no collection (the elaborated specifier declares
  // varnik::TCollectionOptions, CollectionOptions.h).
  virtual void GetCollectionClassInfo(class TCollectionOptions& options) const;
  const TVarnikClass* CollectionClassType() const;
  bool CollectionOrderImportant() const;
  // True for a property collection, with the kind of its items.
  bool CollectionPropertyClass(TPropertyKind& kind) const;
  // The clipboard name of a free-standing new member; empty without a collection class.
  std::string CollectionClassUserClassName() const;
  // Items that are instances of cls or of a descendant.
  std::int32_t CountChildClasses(const TVarnikClass& cls) const;

  // A range-for walks the item list in order; the list may change meanwhile.
  class TItemIterator {
   public:
    TItemIterator(const TG_Varnik* list, std::int32_t index) : FList(list), FIndex(index) {}
    TG_Object* operator*() const { return FList->At(FIndex); }
    TItemIterator& operator++() {
      ++FIndex;
      return *this;
    }
    bool operator==(const TItemIterator& other) const {
      return AtEnd() == other.AtEnd() && (AtEnd() || FIndex == other.FIndex);
    }

   private:
    bool AtEnd() const { return FIndex >= FList->Count(); }
    const TG_Varnik* FList;
    std::int32_t FIndex;
  };
  TItemIterator begin() const { return {this, 0}; }
  TItemIterator end() const { return {this, Count()}; }

  // Adding and copying. A new member stands last with ident 0 and SortID = its position, and
  // its AfterAddCollectionItem has run. An unregistered class ID adds nothing (null).
  TG_Varnik* AddClassToCollection(const TVarnikClass& cls);
  TG_Varnik* AddClassToCollection(std::uint16_t varnikClassGUID);
  // insertIndex 0 to Count (std::out_of_range otherwise, nothing added); SortIDs renumbered.
  TG_Varnik* InsertClassToCollection(std::int32_t insertIndex, const TVarnikClass& cls);
  // A member of source's class made a deep copy of it; null source: nothing.
  TG_Varnik* AddClassCopyToCollection(const TG_Varnik* source);
  TG_Varnik* InsertClassCopyToCollection(std::int32_t insertIndex, const TG_Varnik* source);
  // Deep copies of fromCollection's child objects, in order.
  void AddCollectionClassItems(const TG_Varnik* fromCollection);
  // The same, skipping a source member whose item propertyIndex equals that of a member here.
  void AddCollectionClassItemsNoDuplicateByProperty(const TG_Varnik* fromCollection,
                                                    std::int32_t propertyIndex);
  bool AddImportClassToCollection() { return ImportVarnikClass(); }
  // A new member from a JSON text and a stream; the base adds nothing (null).
  virtual TG_Varnik* AddCollectionClassItemFromJSON(const std::string& jsonText,
                                                    TVarnikStream& stream);
  // A deep copy with this object's parent, not entered in the parent's item list.
  std::unique_ptr<TG_Varnik> CreateCopy() const;

  // Shared references: the very objects of fromCollection are appended, their parent kept,
  // and fromCollection holds them as well. Before either list is freed the caller takes them
  // out of one of them again (MoveCollectionClassItems, or DeleteAll and release).
  void InsertCollectionClassItems(const TG_Varnik* fromCollection);
  // Detaches (never frees) all items here, then takes over fromCollection's items unchanged:
  // puts parked members back after a pruning.
  void MoveCollectionClassItems(TG_Varnik* fromCollection);
  // Transfers: this object's items are freed, sourceClass's items move here (this object
  // becomes their parent). Null or this object itself: nothing.
  void MoveCollectionItems(TG_Varnik* sourceClass);
  // Moves one item here (appended, parent set); nothing when it is not in sourceClass. The
  // index form raises std::out_of_range outside sourceClass's list.
  void MoveCollectionItemFrom(TG_Varnik* sourceClass, const TG_Object* sourceItem);
  void MoveCollectionItemFrom(TG_Varnik* sourceClass, std::int32_t index);
  // Frees this object through its parent and renumbers the parent's SortIDs. This object is
  // gone afterwards; without a parent nothing happens.
  void RemoveFromCollection();
  void FreeCollectionItem(const TG_Object* item);
  // Appends an item as it is (parent and SortID untouched). The list owns it from then on
  // unless the caller takes it out again without freeing it.
  void AddToCollector(TG_Object* item);
  void RemoveCollectionClassItemByValue(std::int32_t propertyIdent, const TVarValue& value);
  // Frees every member that has an identical other member at that moment: of each group of
  // identical members the last one remains.
  void RemoveDuplicateCollectionItems();

  // Navigation.
  TG_Varnik* CollectionItemClass(std::int32_t index) const;
  TG_Varnik* GetLastCollectionItem() const;
  std::int32_t CollectionIndex() const;  // in the parent's item list; -1 without parent
  bool IsLastCollectionItem() const;
  TG_Varnik* NextElement() const;
  std::string CollectionItemName(std::int32_t index) const;

  // Lists for display. The object of each line goes to the parallel vector: objects[i]
  // belongs to list line i (a sorted list inserts both at the same position).
  void GetCollectionItemNames(TStringList& list) const;
  void GetCollectionItemNames(TStringList& list, std::vector<TG_Varnik*>& objects) const;
  // Members whose option bit checkBit of item checkIdent is set (all for a negative
  // checkIdent), by user class name or UserClassNameWithDesc(descIdent) (descIdent >= 0).
  void GetCollectionItemNamesAndObjects(TStringList& list, std::vector<TG_Varnik*>& objects,
                                        std::int32_t descIdent, std::int32_t checkIdent,
                                        std::int32_t checkBit) const;
  // User class name + " [" + item descIdent (text, else a 64-bit integer) + "]".
  std::string UserClassNameWithDesc(std::int32_t descIdent) const;
  // One line per member: user class name + " [" + item propertyIdent as 64-bit integer + "]".
  void GetCollectionItemIDList(std::int32_t propertyIdent, TStringList& list) const;
  void GetCollectionPropertyNames(std::int32_t propertyIdent, TStringList& list) const;
  void GetCollectionPropertyNames(std::int32_t propertyIdent, TStringList& list,
                                  std::vector<TG_Varnik*>& objects) const;

  // Finding by user class name (ignoreCase: the ASCII rule).
  std::int32_t CollectionItemCountByName(std::string_view name, bool ignoreCase) const;
  std::int32_t CollectionItemIndexByName(std::string_view name, bool ignoreCase) const;
  TG_Varnik* CollectionClassItemByName(std::string_view name, bool ignoreCase) const;
  // The member whose name contains the search text or, failing that, is nearest to it by
  // edit distance per character of the name; earlier members win ties.
  virtual TG_Varnik* CollectionClassItemBestMatch(std::string_view searchString,
                                                  bool ignoreCase) const;
  // Finding by item value: numbers by value whatever their widths, texts exactly; a member
  // without the item reads 0.
  std::int32_t CollectionClassItemIndexByValue(std::int32_t propertyIdent,
                                               const TVarValue& value) const;
  TG_Varnik* CollectionClassItemByValue(std::int32_t propertyIdent, const TVarValue& value) const;
  std::string CollectionClassItemUserClassnameByValue(std::int32_t propertyIdent,
                                                      const TVarValue& value) const;
  // members is emptied, then lists the matching members (still owned here).
  void CollectionGetCollectionByValue(std::int32_t propertyIdent, const TVarValue& value,
                                      std::vector<TG_Varnik*>& members) const;
  // collection's items are freed, then it receives deep copies of the matching members.
  void CollectionGetCollectionByValue(std::int32_t propertyIdent, const TVarValue& value,
                                      TG_Varnik* collection) const;
  std::int32_t CollectionClassItemIndexByStringValue(std::int32_t propertyIdent,
                                                     std::string_view value,
                                                     TStringSearchType searchType) const;
  TG_Varnik* CollectionClassItemByStringValue(std::int32_t propertyIdent, std::string_view value,
                                              TStringSearchType searchType) const;
  TG_Varnik* CollectionClassItemByClassType(const TVarnikClass& cls) const;
  TG_Varnik* CollectionClassItemByClassGUID(std::uint16_t varnikClassGUID) const;

  // Uniqueness and duplicates.
  // Compares this member's item propertyIdent as text with that of every other member of
  // the parent; duplicateName receives the first equal one.
  bool CollectionItemNameDuplicate(std::int32_t propertyIdent, std::string& duplicateName,
                                   bool ignoreCase) const;
  bool CollectionItemNameDuplicate(std::int32_t propertyIdent, bool ignoreCase) const;
  bool CollectionItemsHasDuplicateName(std::int32_t propertyIdent, std::string& duplicateName,
                                       bool ignoreCase) const;
  // Renames later members through UniqueCollectionItemName ("Layer (1)", "Layer (2)", ...)
  // until no two names are equal ignoring case. A member whose name does not change when
  // written keeps it: the renaming cannot run forever.
  void NeedUniqueCollectionItemNames();
  // Free IDs over the integer values of item propertyIdent: the first gap above 0, or the
  // largest + 1. Both only compute; a text that is no number raises the variant error.
  std::int32_t NeedUniqueCollectionItemID(std::int32_t propertyIdent) const;
  std::int32_t NeedNextFreeCollectionItemID(std::int32_t propertyIdent) const;
  bool IsUniqueCollectionItemID(std::int32_t propertyIdent, std::int32_t value) const;
  // Every entry of the comma-separated list (-1 for one that is no integer) is the value of
  // some member.
  bool CheckCollectionItemIDs(std::int32_t propertyIdent, std::string_view ids) const;
  // Lines "name: text" CR LF for the members whose text repeats an earlier one (ignoring
  // case), each with the first member of that text; empty when all differ.
  std::string CheckUniqueStringProperty(std::int32_t propertyIdent) const;
  // Fills the sorted list (duplicates kept) that CheckUniqueClassStringProperty checks; the
  // base adds nothing.
  virtual void BuildClassStringPropertyList(std::int32_t propertyIdent, TStringList& list) const;
  // False when checkString occurs more than once in that list (ignoring case).
  bool CheckUniqueClassStringProperty(std::int32_t propertyIdent,
                                      std::string_view checkString) const;
  // Another member of the parent is identical to this one (Compare_ClassIdenticalWith).
  bool IsDuplicateCollectionItem();
  // Another member of the parent holds an equal value in this object's property item
  // propertyIdent; a member lacking that item (or holding another kind) ends with false.
  bool IsDuplicateCollectionItemByProperty(std::int32_t propertyIdent) const;

  // Runs AfterUserAddCollectionItem on this new member and then, depth first, on every child
  // object below it, each parent before its children.
  void AfterNewUserCollectionItem();
  // (end of child collections)

  // ---- Class files and streams (VarnikFiles.cpp) ----
  // Creates or replaces the file with the class stream. Written to a temporary file beside it
  // and renamed into place: a failed save leaves the old file. File errors reach the caller
  // as std::system_error.
  void SaveVarnikClassToFile(const std::string& fileName);
  // The class stream as a binary per-user settings value.
  void SaveVarnikClassToStreamRegistry(std::string_view path, std::string_view section,
                                       std::string_view ident);
  // Sets the class file name, reads the whole file, checks the header (checkHeader and an
  // identifier) and loads. Every error leaves as EVarnikError (EC_IOError) ending with the line
  // 1686 naming the file: 3692 for a missing file, 1629 after a header error, 1631 after a
  // load error other than 1627 and 1633.
  virtual void LoadVarnikClassFromFile(const std::string& fileName, bool checkHeader);
  // False, object unchanged, when the value is missing or empty.
  bool LoadVarnikClassFromStreamRegistry(std::string_view path, std::string_view section,
                                         std::string_view ident);
  // False for the empty text; otherwise the text in code page 1252, one byte a character, is
  // loaded as a class stream.
  bool LoadVarnikClassFromString(std::string_view text);
  // This object becomes a copy of the stored tree as it is (items as stored, children as
  // loaded nodes), without the class's declarations. With streamClassID not 0 the header must
  // carry that old class ID and a version of at least minVHi.minVLo; refusals raise 1631.
  void LoadAbstractVarnikClassFromStream(TVarnikStream& stream, std::uint16_t streamClassID,
                                         std::uint8_t minVHi, std::uint8_t minVLo);
  // LoadVarnikClassFromFile's steps and error lines with the abstract load.
  void LoadAbstractVarnikClassFromFile(const std::string& fileName, std::uint16_t streamClassID,
                                       std::uint8_t minVHi, std::uint8_t minVLo);
  // The class XML text (SaveToClassXMLString, options 0) as a per-user settings text value
  // (empty key). Defined in ClassXml.cpp.
  void SaveToUserRegistry(std::string_view sectionName, std::string_view ident);
  // False when the value is missing or empty or its load fails (the error is not passed on;
  // the object is then as the failed load left it).
  bool LoadFromUserRegistry(std::string_view sectionName, std::string_view ident);
  // (end of class files and streams)

  // ---- Class XML form (ClassXml.cpp) ----
  // Root "VarnikClass" (Version "1.0", UTF-8) holding one element per object, named by its XML
  // class name without "TGClass_" (an object of exactly TG_Varnik is left out): "ID" when the
  // ident is not 0, "PropertyClass" for a property collection (its items as "Item" elements
  // with "Value"), property items as attributes "P" + ident (at least two digits) + the kind's
  // two letters, child objects as inner elements. classXMLOptions: kClassXMLStreamIdentifier
  // (ClassXml.h) or 0.
  void SaveToClassXMLStream(TVarnikStream& stream, std::int32_t classXMLOptions = 0);
  // Created or replaced through a temporary file.
  void SaveToClassXMLFile(const std::string& fileName, std::int32_t classXMLOptions = 0);
  // The document's UTF-8 bytes taken as code page 1252 text, one character a byte.
  std::string SaveToClassXMLString(std::int32_t classXMLOptions = 0);
  // Rebuild this object, as from the class stream, from the first element (depth first, name
  // compared ignoring case) named like this object's class; EVarnikError 1631 when there is
  // none. A document that does not parse raises EVarnikError with the parser's message and the
  // line 20352 (the tag and line it stopped at); a value its kind cannot take raises EVarnikError
  // 20353: the variant or conversion error's text, then element, line and attribute. The object stays
  // unchanged in those cases. Unknown kinds, elements and idents are passed over. Virtual: a
  // class that once stored another root reads that form too.
  virtual void LoadFromClassXMLStream(TVarnikStream& stream);  // from the position to the end
  void LoadFromClassXMLFile(const std::string& fileName);
  // Takes the text in the form SaveToClassXMLString gives; a text that is not in that form
  // (characters beyond code page 1252, or not UTF-8 bytes) is read as the UTF-8 text it is.
  void LoadFromClassXMLString(std::string_view text);
  void LoadFromClassXMLVariant(const std::vector<std::uint8_t>& bytes);
  // SaveToClassXMLFile to the stored path "C:\TEMP\" + class name + suffix + ".XML".
  void DebugXML(std::string_view suffix);

  // Plain XML in a class's own layout (ClassXml.h). The base writes nothing and gives a null
  // node; a class adds its element under parentNode and returns it in node.
  virtual void TGStoreXML(class TXMLNode& node, class TXMLNode parentNode);
  // TGStoreXML of each child object under parentNode, in list order.
  void TGStoreXMLCollection(TXMLNode parentNode);
  // A new document with TGStoreXML under it, encoding "UTF-8".
  void SaveToXMLFile(const std::string& fileName);
  void SaveToXMLStream(TVarnikStream& stream);
  std::string SaveToXMLString();
  // The same text with the declaration naming encodingName (the text itself stays UTF-8).
  std::string SaveToXMLString(std::string_view encodingName);
  // (end of class XML form)

  // ---- Class JSON forms (ClassJson.cpp) ----
  // The class JSON form: {"<XML class name after its first '_'>": object, "StmIdf": version}
  // with indentation 4, "StmIdf" only for a class with a stream identifier. Every item whose
  // ident has a naming attribute in the object's class (ClassJson.h) is a pair under the
  // attribute's name; 64-bit words are not written. JSON errors raise EVarnikError 2000.
  std::string SaveToClassJSONString();
  // The same text as UTF-8, replacing the file in one step; file errors as std::system_error.
  void SaveToClassJSONFile(const std::string& fileName);
  // Rebuilds the object from the first pair of the root as from a class stream (EVarnikError
  // 1627 when "StmIdf" is newer than the class's version). A root that is no object, has no
  // pairs or whose first value is no object changes nothing.
  void LoadFromClassJSONString(std::string_view classJSON);
  void LoadFromClassJSONFile(const std::string& fileName);
  // The export form for web clients, read-only: {"<class name>": export value}, indentation 4;
  // the object's published properties named by GetJSONExportPropertyNames (ignoring case).
  std::string SaveToJSONExportString();
  // The class's readable public properties in their order, inherited ones included (an
  // override adds its base's first). The base has none.
  virtual void GetPublishedProperties(class TPublishedProperties& properties) const;
  // Hook for classes that take their values from a JSON text; the base does nothing.
  virtual void AssignPropertiesFromJSON(const std::string& jsonText);
  // (end of class JSON forms)

  // ---- Tree-view and list-view operations (VarnikViews.cpp) ----
  // The object shows itself through the abstract handlers (ViewHandlers.h) only. Handlers and
  // handles are plain references, neither owned nor freed; every operation on an object that
  // is not connected does nothing and answers false, 0 or null.
  class TVE_CustomTreeViewHandler* FTreeViewHandler = nullptr;
  class TTreeNodeUI* FTreeNodeUI = nullptr;
  class TVE_CustomListViewHandler* FListViewHandler = nullptr;
  class TListItemUI* FListItemUI = nullptr;

  bool TreeViewUI_HasConnection() const;
  // Clears handler and node here and in every descendant object (the children only).
  void TreeViewUI_ClearConnection();
  void TreeViewUI_ClearChildsConnection();
  // This object or the nearest connected ancestor, else null.
  TG_Varnik* TreeViewUI_FindVisibleClass();
  // Adds this object's node before siblingNode, else as last child of parentNode, else as
  // last root; the handler is stored.
  void TreeViewUI_AddClass(TVE_CustomTreeViewHandler* treeViewHandler, TTreeNodeUI* parentNode,
                           TTreeNodeUI* siblingNode);
  // Root node and shown subtree in one update bracket; answers TreeViewUI_DefaultClass.
  TG_Varnik* TreeViewUI_AddRootClassTree(TVE_CustomTreeViewHandler* treeViewHandler);
  void TreeViewUI_AddRootClassNode(TVE_CustomTreeViewHandler* treeViewHandler);
  // The child objects with a SortID other than 0, ascending by SortID, each with its subtree.
  virtual void TreeViewUI_CreateChildNodes();
  void TreeViewUI_AddChildClass(TG_Varnik* childClass);
  // Only childClass's node, under viewParent's node (this node when null).
  void TreeViewUI_AddChildNode(TG_Varnik* childClass, TG_Varnik* viewParent);
  void TreeViewUI_InsertChildNode(TG_Varnik* siblingClass, TG_Varnik* childClass);
  // A node for every child object, in item order; the argument is not used.
  void TreeViewUI_AddChildNodes(TG_Varnik* viewParent);
  virtual void TreeViewUI_RefreshChildNodes(bool withExpand);
  // The nearest ancestor of the class registered under the ID refreshes its children.
  void TreeViewUI_RebuildParentClass(std::uint16_t varnikClassGUID);
  void TreeViewUI_RemoveClass();
  // Deletes the child's node when it is connected, then frees the child in any case.
  void TreeViewUI_RemoveChildNode(TG_Varnik* childClass);
  // Frees all items, connected or not.
  void TreeViewUI_RemoveChildNodes();
  void TreeViewUI_DeleteChildNodes();
  virtual void TreeViewUI_RefreshNodeName();
  void TreeViewUI_RefreshNodeNames();
  void TreeViewUI_RefreshDetailText();
  void TreeViewUI_RefreshDetailTexts();
  void TreeViewUI_BeginUpdate();
  void TreeViewUI_EndUpdate();
  void TreeViewUI_SelectNode();
  void TreeViewUI_ReSelectNode();
  bool TreeViewUI_NodeIsSelected() const;
  void TreeViewUI_ExpandNode(bool recurse);
  void TreeViewUI_CollapseNode(bool recurse);
  bool TreeViewUI_NodeIsExpanded() const;
  void TreeViewUI_AsTopItem();
  void TreeViewUI_SetStateIndex(std::int32_t idx);
  void TreeViewUI_SetHasChildren(bool value);
  // Each connected object here and below with a StateIndex other than -1 reads its node's.
  void TreeViewUI_GetStateIndexes();
  // Moves the node only; the model objects stay where they are. mode is a
  // TVarnikNodeAttachMode (core/util/TreeNodeTypes.h), passed as its byte so that this header
  // stays light.
  void TreeViewUI_MoveTo(TG_Varnik* destination, std::uint8_t mode);
  struct TPoint32 TreeViewUI_ScreenPosition() const;
  TG_Varnik* TreeViewUI_SelectedObjectClass(const TVarnikClass& objectClass) const;
  std::int32_t TreeViewUI_ChildCount() const;

  virtual bool TreeViewUI_NodeHasChildren() const { return GetTreeViewUI_NodeHasChildren(); }
  virtual bool TreeViewUI_CanAddChildClass() const { return true; }
  virtual void TreeViewUI_AddChildsOnExpand() {}
  virtual bool TreeViewUI_CanAddChildsOnExpand() const { return true; }
  virtual void TreeViewUI_ToggleNodeState() {}
  virtual TG_Varnik* TreeViewUI_DefaultClass() { return nullptr; }
  virtual void TreeViewUI_HandleOnDblClick() {}
  virtual void TreeViewUI_HandleExpandingEvent(bool& allowExpansion) { allowExpansion = true; }

  bool ListViewUI_HasConnection() const;
  void ListViewUI_ClearConnection();
  void ListViewUI_Build(TVE_CustomListViewHandler* listViewHandler);
  // Rows for the child objects whose item propID, as text, contains searchString (ignoring
  // case; every one when it is empty), the text as sub-item.
  void ListViewUI_BuildDesc(TVE_CustomListViewHandler* listViewHandler, std::int32_t propID,
                            std::string_view searchString);
  void ListViewUI_AddListItem(TVE_CustomListViewHandler* listViewHandler, std::int32_t insertIndex);
  // A new member (a deep copy of sourceInstance when given) with its row, selected; null
  // without a list handler.
  TG_Varnik* ListViewUI_AddItem(const TVarnikClass& varnikClass, std::int32_t insertIndex,
                                const TG_Varnik* sourceInstance);
  TG_Varnik* ListViewUI_DuplicateItem(TG_Varnik* sourceClass, bool selectDuplicatedItem);
  bool ListViewUI_EnableDeleteItems();
  // Deletes the selected members the class allows; a refusal's message is shown (caption
  // 1086 "Delete"). True when at least one was deleted.
  bool ListViewUI_DeleteItems();
  void ListViewUI_ExportItems();
  bool ListViewUI_MoveItems(std::int32_t destinationIdx);
  bool ListViewUI_UpItems(std::int32_t firstSelectedIndex);
  bool ListViewUI_DownItems(std::int32_t firstUnselectedIndex);
  bool ListViewUI_DragItems(std::int32_t dragDropDestinationIndex);
  void ListViewUI_SetImageIndex(std::int32_t idx);
  std::int32_t ListViewUI_GetImageIndex() const;
  bool ListViewUI_ItemIsSelected() const;
  void ListViewUI_SelectItem();
  bool ListViewUI_ItemIsVisible() const;
  void ListViewUI_AsTopItem();

  // Collects the rows into listViewClasses without handing over ownership.
  virtual void ListViewUI_AddClasses(TG_Varnik* listViewClasses);
  virtual void ListViewUI_AddClassesByIDs() {}
  virtual bool ListViewUI_AddFirst() const { return false; }
  // Message 1084 "New".
  virtual std::string ListViewUI_SelectNewClass() const;

  // Editor pick lists: lines "<image index as 16-bit unsigned>\t<caption>".
  // The options and their set are defined in VarnikViews.h.
  enum TSelectTableOption : std::uint8_t;
  class TSelectTableOptions;
  // Fills list (a temporary one when null) through TabList_AddListItems and answers the index
  // of dataSource's line: 0 when it is empty; by name part with tselt_ByName (-1 for none);
  // else by bracket content, appending "[dataSource]" when missing. fullDataSourceName
  // receives that line.
  std::int32_t TabList_BuildList(TG_Varnik* propVarnik, std::int32_t propID,
                                 std::int32_t defaultImageIndex,
                                 TSelectTableOptions selectTableOptions, TStringList* list,
                                 std::string_view dataSource, std::string& fullDataSourceName);
  void TabList_AddListItem(TStringList& list, std::string_view aCaption, std::int32_t aImageIndex);
  virtual void TabList_AddListItems(TG_Varnik* /*propVarnik*/, std::int32_t /*propID*/,
                                    TStringList& /*list*/) {}
  virtual std::string TabList_GetInfoHint() const { return {}; }

 private:
  void ListViewUI_SelectOnly(TG_Varnik* member);

 public:
  // (end of tree-view and list-view operations)

  // ---- Class search and base-class services (VarnikServices.cpp) ----
  // Walks take child objects only (property items are passed over); "instance" includes
  // descendant classes. Class-ID forms answer null or false for an unregistered ID.
  // The triggers are defined in ClassSearch.h, as are the templates below.
  enum TMatchTrigger : std::uint8_t;

  // This object when it is an instance, else the last instance met depth first below it (an
  // instance found is not searched further).
  TG_Varnik* FindClass(const TVarnikClass& cls) const;
  TG_Varnik* FindClass(std::uint16_t varnikClassGUID) const;
  TG_Varnik* FindChildClass(const TVarnikClass& cls) const;
  TG_Varnik* FindChildClass(std::uint16_t varnikClassGUID) const;
  // Compares the user class name or GetGUID with match ignoring ASCII case.
  TG_Varnik* FindChildClassByStringMatch(const TVarnikClass& cls, std::string_view match,
                                         TMatchTrigger matchTrigger, bool recurse) const;
  TG_Varnik* FindChildClassByUserClassName(const TVarnikClass& cls, std::string_view name,
                                           bool recurse) const;
  TG_Varnik* FindChildClassByGUIDProperty(const TVarnikClass& cls, std::string_view guid,
                                          bool recurse) const;
  // classProc for this object and every object below it that is an instance, depth first.
  template <class F>
  void ProcessClass(const TVarnikClass& cls, F&& classProc);

  TG_Varnik* GetParentClass(const TVarnikClass& cls) const;
  TG_Varnik* GetParentClass(std::uint16_t varnikClassGUID) const;
  bool GetParentClass(std::uint16_t varnikClassGUID, TG_Varnik*& parentClass) const;
  template <class C>
  C* GetParentClass() const;
  TG_Varnik* GetParentClassSelf(const TVarnikClass& cls);
  bool HasParent() const { return ParentVarnik != nullptr; }
  bool HasAsParent(const TVarnikClass& cls) const { return GetParentClass(cls) != nullptr; }
  bool HasAsParent(std::uint16_t varnikClassGUID) const;
  bool HasAsDirectParent(std::uint16_t varnikClassGUID) const;
  bool HasClassAsParent(const TG_Varnik* parent) const;
  TG_Varnik* FindParentClassChild(const TVarnikClass& cls) const;
  TG_Varnik* FindParentClassChild(std::uint16_t varnikClassGUID) const;
  bool IsClassType(std::uint16_t varnikClassGUID) const;
  // Interfaces are C++ base classes here: an ancestor (not this object) that is an I.
  template <class I>
  bool ParentSupports(I*& intf) const;
  // EVarnikError "iError: " + interfaceID when this object is no I.
  template <class I>
  void NeedSupports(I*& intf, std::string_view interfaceID);
  // The nearest ancestor of class ID 110, else the frame-information handler of the nearest
  // ancestor of class ID 221, else null.
  TG_Varnik* GetParentGraphicElementar() const;
  virtual TG_Varnik* GetFrameInfoHandler() { return this; }

  // Appends every item to destination's list (children get it as parent); this list ends empty.
  void MoveStructureTo(TG_Varnik* destination);

  // The TResourceLanguage (as its byte, keeping this header light) of GetLanguageID in the
  // loaded translation types; 1 when none are loaded.
  std::uint8_t ResourceLanguage() const;

  // Clears validInfo, then asks ClassIsValid of this object and, with recursive, of every
  // child object depth first; the first false ends the check.
  bool CheckClassValid(class TTG_ValidInfo& validInfo, bool recursive);
  virtual bool ClassIsValid(TG_Varnik* /*object*/, TTG_ValidInfo& /*validInfo*/) { return true; }
  // False with a caption and message for a warning the user should see before storing.
  virtual bool CheckClassWarning(std::string& /*warningCaption*/, std::string& /*warningMessage*/) {
    return true;
  }

  // The class registered under the ID with the user class name and image index of a
  // temporary object; unknown: null, name message 2893 "unknown", image index -1.
  static const TVarnikClass* GetRegisteredClassInfo(std::uint16_t classID, std::string& name,
                                                    std::int32_t& imageIndex);
  // Adds "<image index as 16-bit unsigned>\t<caption>" to the list.
  static void AddImageIndexCaption(TStringList& list, std::int32_t imageIndex,
                                   std::string_view caption);
  // The text, or the message text when it is empty.
  static std::string NameOrResourceText(std::string_view text, std::uint16_t messageID);

  virtual const TVarnikClass& GetFrameClass() const { return VarnikClass(); }
  // The tree of parameters offered for property propID of propVarnik.
  virtual bool BuildParameterTree(TG_Varnik* /*propVarnik*/, std::int32_t /*propID*/,
                                  TGClass_VarnikTree& /*tree*/, std::string& hint) {
    hint.clear();
    return false;
  }
  virtual bool ParameterTreeWithCAS() const { return false; }
  // Draws the object into DestinationRectangle of DrawDC (core/model/VarnikDrawTarget.h) after
  // its preparation; a class draws only with options of a kind it knows, else answers false.
  virtual void PrepareDrawVarnikClass(const TVarnikDrawOptions* /*ExtendedPrepareOptions*/) {}
  virtual bool DrawVarnikClass(IVarnikDrawTarget& /*DrawDC*/, std::int32_t /*PixelsPerInch*/,
                               const TRect32& /*DestinationRectangle*/, const TRect32& /*ClipRectangle*/,
                               const TVarnikDrawOptions* /*ExtendedDrawOptions*/) {
    return false;
  }
  // The languages in which frameClass (the object an editor shows) edits its texts, as the
  // integer form of TResourceLanguages (core/util/LanguageTypes.h), keeping this header light.
  // The base edits none: the empty set.
  virtual void GetEditResourceLanguages(const TG_Varnik* frameClass,
                                        std::uint16_t& editLanguages) const;
  // No reference counting: objects belong to their owners.
  std::int32_t _AddRef() { return 0; }
  std::int32_t _Release() { return 0; }

 private:
  static TG_Varnik* ChildVarnik(TG_Object* item);
  [[noreturn]] static void RaiseInterfaceError(std::string_view interfaceID);

 public:
  // (end of class search and base-class services)

  // ---- Clipboard transfer (VarnikClipboard.cpp) ----
  // The clipboard's object is one object record without header (Clipboard.h). The options
  // are defined there.
  enum TClipInsertOption : std::uint8_t;
  // Puts this object's record on the clipboard under the object format. Clipboard failures
  // leave the clipboard as it was and are not reported.
  virtual void CopyToClipboard();
  // What the clipboard's object (of clipboardClass) could do to this object. ItemClassName is
  // left as passed for a full collection (the elaborated specifier declares
  // varnik::TTG_ClipboardInfo, Clipboard.h).
  virtual void GetClipboardInfo(const TVarnikClass& clipboardClass,
                                struct TTG_ClipboardInfo& clipboardInfo) const;
  // The answers a class gives in its own GetClipboardInfo: as no collection, and as a
  // collection of collectionClass (member and maximum counts not consulted).
  void CheckBasicClipboardInfo(const TVarnikClass& clipboardClass,
                               std::uint16_t pastePropertiesMsg,
                               TTG_ClipboardInfo& clipboardInfo) const;
  void CheckCollectionClipboardInfo(const TVarnikClass& clipboardClass,
                                    const TVarnikClass* collectionClass,
                                    const std::string& itemClassName,
                                    std::uint16_t changeItemsMsg,
                                    TTG_ClipboardInfo& clipboardInfo) const;
  // Pastes clipClass (read from the clipboard; the caller frees it) as insertOption says:
  // onto this object, replacing it, or as copies added to this collection. Other options and
  // a null clipClass do nothing.
  virtual void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption);
  // Whether this object is shown in a tree view: connected to a tree handler and node.
  virtual bool ClipboardIsShownInTree() const;
  // (end of clipboard transfer)

  // ---- Fields ----
  std::int32_t FHelpClassID = -1;
  std::int32_t SortID = 0;
  std::int32_t StateIndex = -1;

  std::int32_t HelpClassID() const { return GetHelpClassID(); }
  std::string ClassFileName() const { return GetClassFileName(); }
  std::string UserClassName() const { return GetUserClassName(); }

  // ---- Virtual operations (base behaviour) ----
  virtual void InitProperties() {}
  virtual void InitRuntime() {}
  virtual void FreeRuntime() {}
  virtual void AfterInitProperties() {}
  virtual void AssignRuntime(const TG_Varnik& /*source*/) {}
  // Sets the help class ID of the class's record, where it names one.
  virtual void InitHelp();
  virtual void BeforeTGStore() {}
  virtual void AfterTGStore() {}
  virtual void AfterTGLoad() {}
  virtual std::string GetClassFileName() const { return {}; }
  virtual void SetClassFileName(const std::string& /*value*/) {}
  virtual std::string GetUserClassName() const { return {}; }
  virtual void SetUserClassName(const std::string& /*value*/) {}
  virtual std::string GetGUID() const { return {}; }
  virtual std::string GetDetails() const { return {}; }
  virtual std::string GetClipboardName() const { return GetUserClassName(); }
  virtual std::int32_t GetImageIndex() const { return VarnikClass().ImageIndex(); }
  // The first answer other than -1 up the chain of parents, else -1.
  virtual std::int32_t GetLanguageID() const;
  virtual std::string GetUniqueCollectionItemName() const { return {}; }
  virtual void SetUniqueCollectionItemName(const std::string& /*value*/) {}
  virtual std::string GetFrameMainCaption() const { return GetUserClassName(); }
  virtual std::string GetFrameMainHint() const { return {}; }
  virtual std::string GetCollectionItemListBoxText() const { return GetUserClassName(); }
  virtual bool GetTreeViewUI_NodeHasChildren() const { return false; }
  virtual std::string GetDescriptor() const { return {}; }
  virtual std::int32_t GetIdentNumber() const { return 0; }
  virtual std::uint16_t GetClassChangeMsg() const { return 0; }
  virtual std::string GetRTFText() const { return {}; }
  virtual void SetRTFText(const std::string& /*value*/) {}
  virtual bool GetDisplayCompareFrame() const { return false; }
  virtual void Compare_BeforeCompare() {}
  virtual void Compare_AfterCompare() {}
  virtual bool ImportVarnikClass() { return false; }
  virtual bool ExportVarnikClass() { return false; }
  virtual void BeforeExportVarnikClass() {}
  virtual void AfterExportVarnikClass() {}
  virtual std::string GetDocumentType() const { return {}; }
  // Empties the list.
  virtual void GetJSONExportPropertyNames(TStringList& list) const;
  virtual TVarValue GetSortValue() const;
  virtual bool ImportCollectionClass() { return false; }
  // The child with ident 2.
  virtual TG_Varnik* NamedCollectionItems() const;
  virtual bool CollectionCompareItemID(std::string& id) const;
  virtual bool BeforeUserAddCollectionItem() { return true; }
  virtual bool BeforeUserDuplicateCollectionItem(TG_Varnik* /*source*/) { return true; }
  virtual void AfterAddCollectionItem() {}
  virtual void AfterUserAddCollectionItem() {}
  virtual void AfterUserDuplicateCollectionItem(TG_Varnik* /*source*/) {}
  virtual bool EnableDeleteCollectionItem(TG_Varnik* /*member*/) { return true; }
  virtual bool CanDeleteCollectionItem(TG_Varnik* member, std::string& messageText);
  virtual void BeforeDeleteCollectionItem(TG_Varnik* /*member*/, bool& /*handled*/) {}
  virtual void AfterDeleteCollectionItem(std::uint16_t /*classID*/) {}
  virtual bool DoUserDlgNewCollectionItems() { return false; }
  // The language ID this container gives the child; the base answers its own.
  virtual std::int32_t GetChildClassLanguageID(const TG_Varnik* /*child*/) const { return GetLanguageID(); }
  virtual std::int32_t GetHelpClassID() const { return FHelpClassID; }
  virtual std::string ClassBaseEditTitle() const { return {}; }
  virtual bool HasClassEditPreview() const { return false; }
  virtual void ChangeInternalDocumentLinks() {}
  virtual void GUID_GenerateNew() {}
  // Class data of a new or copied object sets itself up here; the base has nothing to set up.
  virtual void GObjectClassData_AfterCreate(bool /*ACreateCopy*/) {}
  // Class data just read from the database matches itself to the object's other tables here
  // (a ground description to the sample records); the base has nothing to match.
  virtual void GObjectClassData_AfterLoad() {}
  // The owning object's long name, its class-table changes and its version query reach class
  // data here; data without a name or a version answers nothing.
  virtual void GObjectClassData_SetName(std::string_view /*ANewName*/) {}
  virtual void GObjectClassData_SetVersion() {}
  virtual std::string GObjectClassData_GetVersion() const { return {}; }
  // Ground-description data moves the sample INVIDs it holds to a new project and location;
  // other class data holds none.
  virtual void GObjectClassData_ChangeSampleINVIDs(std::string_view /*ANewPRJID*/, std::int32_t /*ANewLOCID*/) {}
  // The layer questions of an object reach its ground description (1270) and boreholes (539)
  // here; any other class data holds no layers and gives the neutral answer.
  // True when the first borehole has a layer.
  virtual bool GObjectClassData_HasLayerData() const { return false; }
  // The top of the first borehole's first layer and the bottom of its last one.
  virtual bool GObjectClassData_GetLayerDepthRange(double& /*ATop*/, double& /*ABottom*/) const { return false; }
  virtual void GObjectClassData_AddDescriptionTypes(std::string_view /*ATableDescriptor*/, TStringList& /*AList*/) const {}
  // The ground unit of the main layer holding ADepth.
  virtual bool GObjectClassData_FindGroundUnitByDepth(double /*ADepth*/, std::string& /*AGroundUnit*/) const {
    return false;
  }
  // Appends the depth ranges of every layer of that ground unit to ADepthTable.
  virtual void GObjectClassData_AddGroundUnitDepths(std::string_view /*AGroundUnit*/, TG_Varnik& /*ADepthTable*/) const {}
  // Takes layer ALayerIndex of ASourceLayers into the first borehole, ALayerHeight metres high.
  virtual bool GObjectClassData_TakePreviewLayer(const TG_Varnik& /*ASourceLayers*/, std::int32_t /*ALayerIndex*/,
                                                 double /*ALayerHeight*/) {
    return false;
  }
  // A ground-description borehole gives its own default text macro for a language; other class
  // data has none and answers false.
  virtual bool GObjectClassData_GetDefaultMacro(std::int32_t /*ATranslateLanguage*/, std::string& /*AMacro*/) const {
    return false;
  }
  // Ground descriptions add the description types of their boreholes for a measurement
  // identifier; a borehole (539) tests its layer at a depth against a selection expression and
  // answers true once it has given AHolds. Other class data answers nothing.
  virtual void GObjectClassData_AddSampleDescriptionTypes(TStringList& /*AList*/, std::string_view /*AMesKennung*/) const {}
  virtual bool GObjectClassData_CalculateLayerSelection(double /*ADepth*/, std::string_view /*AExpression*/,
                                                        bool& /*AHolds*/) const {
    return false;
  }
  // An object loaded for a graphic lets its class data prepare for drawing: the layer
  // description and the analysis results override it, every other class data has nothing to do.
  // ADatabase is the object's database (a class of the database model).
  virtual void GObjectClassData_PrepareForGraphic(TG_Varnik& /*ADatabase*/, std::string_view /*AUnitSystem*/) {}
  // The layer column, texts and symbol log read a layer-description borehole (539) through
  // these; other class data has no layers. Layers and sub layers are addressed by index; a
  // sub-layer index of -1 stands for the layer itself.
  virtual std::int32_t GObjectClassData_GetLayerCount() const { return 0; }
  virtual bool GObjectClassData_GetLayer(std::int32_t /*ALayerIndex*/, TGroundLayerInfo& /*ALayer*/) const {
    return false;
  }
  virtual std::int32_t GObjectClassData_GetSubLayerCount(std::int32_t /*ALayerIndex*/) const { return 0; }
  virtual bool GObjectClassData_GetSubLayer(std::int32_t /*ALayerIndex*/, std::int32_t /*ASubLayerIndex*/,
                                            TGroundSubLayerInfo& /*ASubLayer*/) const {
    return false;
  }
  // Whether the layer lies in the display range (always with AAutoRange), with its clipped depths.
  virtual bool GObjectClassData_CheckInsertToGraphic(std::int32_t /*ALayerIndex*/, bool /*AAutoRange*/,
                                                     double /*AVon*/, double /*ABis*/, double& /*ATop*/,
                                                     double& /*ABottom*/) const {
    return false;
  }
  // The table structure and runtime record of one ground type of a layer's (or sub layer's)
  // description, both owned by the caller; false, and both null, when there are none.
  virtual bool GObjectClassData_CreateStructureAndRuntimeRecord(std::int32_t /*ALayerIndex*/,
                                                                std::int32_t /*ASubLayerIndex*/,
                                                                std::int32_t /*AGroundTypeIndex*/,
                                                                std::unique_ptr<TG_Varnik>& /*AStructure*/,
                                                                std::unique_ptr<TG_Varnik>& /*ARecord*/) const {
    return false;
  }
  // The structure of the description's layer table (depths, "GEOLDESC", "GROUNDUNIT",
  // "UNITSYMBOL" and the standard's properties), owned by the caller; null without one.
  virtual std::unique_ptr<TG_Varnik> GObjectClassData_CreateLayerTableStructure() const { return nullptr; }
  // The special translation style sheets of the standard: their fields added to a layer table
  // structure, whether a field name has one, and the description it generates for a layer or
  // sub layer.
  virtual void GObjectClassData_AddSpecialTranslationStyleFields(TG_Varnik& /*AStructure*/) const {}
  virtual bool GObjectClassData_HasSpecialTranslationStyle(std::string_view /*AFieldName*/) const { return false; }
  virtual std::string GObjectClassData_GenerateSpecialStyleDescription(std::string_view /*AFieldName*/,
                                                                       std::int32_t /*ALayerIndex*/,
                                                                       std::int32_t /*ASubLayerIndex*/) const {
    return {};
  }
  // The summary tables ask a layer-description borehole (539) for its sample layers here; other
  // class data is no borehole and holds no sample layers.
  virtual bool GObjectClassData_IsBorehole() const { return false; }
  // Clears the run-time mark WasAddedToReport of every sample layer.
  virtual void GObjectClassData_ClearSampleLayersAddedToReport() {}
  // The sample layer of the sample with AInvid (ignoring case) at ADepth: with AAtTop only a layer
  // whose top is ADepth, else one whose range holds it.
  virtual bool GObjectClassData_FindSampleLayerByFromDepth(std::string_view /*AInvid*/, double /*ADepth*/,
                                                           bool /*AAtTop*/, TSampleLayerInfo& /*ALayer*/) const {
    return false;
  }
  virtual void GObjectClassData_MarkSampleLayerAddedToReport(const TSampleLayerInfo& /*ALayer*/) {}
  // The layers not marked WasAddedToReport of every sample with AInvid (ignoring case), in order.
  virtual void GObjectClassData_GetUnmarkedSampleLayers(std::string_view /*AInvid*/,
                                                        std::vector<TSampleLayerInfo>& /*ALayers*/) const {}
  // Fills the special translation style fields of ARecord (a record of ATable) for the layer.
  virtual void GObjectClassData_TranslateSpecialStyles(const TSampleLayerInfo& /*ALayer*/, TG_Varnik& /*ATable*/,
                                                       TG_Varnik& /*ARecord*/) const {}
  // The views refresh the node's image here; the headless base does nothing.
  virtual void TreeViewUI_RefreshImage() {}
  // A collection shown as a table lets each item write and read values of its own beyond the
  // chosen property columns; the base has none.
  virtual void CollectionItemToRecord(IVarnikRecord* /*record*/) const {}
  virtual void CollectionItemFromRecord(const IVarnikRecord* /*record*/) {}

  TG_Varnik* AsVarnik() override { return this; }
  const TG_Varnik* AsVarnik() const override { return this; }
  virtual TG_VarnikLoaded* AsLoadedNode() { return nullptr; }
  virtual const TG_VarnikLoaded* AsLoadedNode() const { return nullptr; }

 private:
  friend class TG_Object;
  friend class TG_VarnikLoaded;

  TG_Property* PropertyOf(std::int32_t propertyIdent) const;
  std::int32_t IndexOfIdent(std::int32_t ident) const;
  std::int32_t IndexOfIdentInLongList(std::int32_t ident) const;
  std::int32_t IndexOfIdentByItems(std::int32_t ident) const;
  void AssignClassItems(const TG_Varnik& source);
  void Adopt(TG_Object& item) { item.FOwner = this; }
  // For an item from outside, which may still stand in another list (or in this one).
  void AdoptShared(TG_Object& item) {
    if (item.FOwner != nullptr) [[unlikely]] NoteSharedItem(item);
    item.FOwner = this;
  }
  void NoteSharedItem(TG_Object& item);
  static void Disown(TG_Object& item) { item.FOwner = nullptr; }
  TG_Object* Append(std::unique_ptr<TG_Object> item);
  void NoteAppended(const TG_Object& item, std::int32_t position);
  void NoteIdentChanged(const TG_Object& item);
  std::unique_ptr<TG_Object> Release(std::size_t index);
  void InvalidateIdentIndex() { FIdentIndexValid = false; }
  void RebuildIdentIndex() const;
  TG_VarnikLoaded* FindLoadedChildNode(std::uint8_t ident) const;

  TG_VarnikLoaded* FLoadedVarnik = nullptr;  // set only while built from loaded data
  // First position per ident among the items scanned so far, made on the first look-up in a
  // list longer than one cache line of idents (a shorter one is scanned: 1 KB per small object
  // would cost more than it saves). Kept up to date on append, rebuilt on the next look-up after
  // any other change.
  struct TIdentIndex {
    std::array<std::int32_t, 256> First;
    std::int32_t Scanned;  // the items up to here are in First
  };
  mutable std::unique_ptr<TIdentIndex> FIdentIndex;
};

}  // namespace varnik
