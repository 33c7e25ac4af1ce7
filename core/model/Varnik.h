// TG_Varnik, the persistent base class: an ordered list of numbered items (property items and
// owned child objects) declared by the class, written to and rebuilt from the class stream.
// Also the class-info record TVarnikClass and TG_VarnikLoaded, the tree of loaded data.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Property.h"

namespace varnik {

class TG_Varnik;
class TG_VarnikLoaded;
struct TSTMIdf;

// What a C++ class tells about itself: the class name of the stored forms (an explicit text,
// never a compiler type name), the base class, a factory that makes an empty instance and,
// once registered, the class ID. "Exactly this class" compares record addresses.
class TVarnikClass {
 public:
  using TFactory = std::unique_ptr<TG_Varnik> (*)(const TVarnikClass& varnikClass);

  TVarnikClass(std::string name, const TVarnikClass* base, TFactory factory);
  virtual ~TVarnikClass() = default;
  TVarnikClass(const TVarnikClass&) = delete;
  TVarnikClass& operator=(const TVarnikClass&) = delete;

  const std::string& Name() const { return FName; }
  const TVarnikClass* Base() const { return FBase; }
  bool IsAbstract() const { return FFactory == nullptr; }
  // Set by the process-wide registry (ClassRegistry.h); 0 while not registered.
  bool IsRegistered() const { return FRegistered; }
  std::uint16_t ClassID() const { return FClassID; }
  // This class or one of its bases is cls.
  bool InheritsFrom(const TVarnikClass& cls) const;

  // The construction protocol (see TG_Varnik). An abstract class raises std::logic_error.
  std::unique_ptr<TG_Varnik> CreateEmpty(TG_Varnik* parent = nullptr) const;
  std::unique_ptr<TG_Varnik> Create() const;
  std::unique_ptr<TG_Varnik> CreateRoot() const;
  std::unique_ptr<TG_Varnik> CreateRuntime(TG_Varnik* parent) const;
  std::unique_ptr<TG_Varnik> CreateWithParent(TG_Varnik* parent) const;
  std::unique_ptr<TG_Varnik> CreateLoaded(TG_VarnikLoaded& node, TG_Varnik* parent) const;

 private:
  friend class TG_ClassRegistry;
  std::string FName;
  const TVarnikClass* FBase;
  TFactory FFactory;
  mutable std::uint16_t FClassID = 0;
  mutable bool FRegistered = false;
};

// Declares a persistent class's class-info record in its class body...
#define VARNIK_CLASS_DECLARE()                                \
 public:                                                      \
  static const ::varnik::TVarnikClass& StaticVarnikClass();   \
  const ::varnik::TVarnikClass& VarnikClass() const override; \
                                                              \
 private:

// ...and defines it in its .cpp file, with the class name of the stored forms.
#define VARNIK_CLASS_DEFINE(ClassType, BaseType, ClassNameText)                     \
  const ::varnik::TVarnikClass& ClassType::StaticVarnikClass() {                    \
    static const ::varnik::TVarnikClass info(                                       \
        ClassNameText, &BaseType::StaticVarnikClass(),                              \
        [](const ::varnik::TVarnikClass&) -> std::unique_ptr<::varnik::TG_Varnik> { \
          return std::make_unique<ClassType>();                                     \
        });                                                                         \
    return info;                                                                    \
  }                                                                                 \
  const ::varnik::TVarnikClass& ClassType::VarnikClass() const { return StaticVarnikClass(); }

// For a class that is never instantiated itself.
#define VARNIK_ABSTRACT_CLASS_DEFINE(ClassType, BaseType, ClassNameText)                    \
  const ::varnik::TVarnikClass& ClassType::StaticVarnikClass() {                            \
    static const ::varnik::TVarnikClass info(ClassNameText, &BaseType::StaticVarnikClass(), \
                                             nullptr);                                      \
    return info;                                                                            \
  }                                                                                         \
  const ::varnik::TVarnikClass& ClassType::VarnikClass() const { return StaticVarnikClass(); }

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

class TG_Varnik : public TG_Object {
 public:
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
  // A class with a file kind returns its stream identifier and old class ID; the base
  // returns the empty identifier and 0 (no header).
  virtual void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const;
  // Header (when GetStmIdf names one) and object record at the stream's position.
  virtual void SaveVarnikClassToStream(TVarnikStream& stream);
  // Skips the header (when GetStmIdf names one) without checking it, then LoadFromReader.
  virtual void LoadVarnikClassFromStream(TVarnikStream& stream);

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
  // Members of exactly cls, or of any registered class when cls is TG_Varnik itself.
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
  // (end of sorting, searching and comparing)

  // ---- Child collections (VarnikCollection.cpp) ----
  // (end of child collections)

  // ---- Class files and streams (VarnikFiles.cpp) ----
  // (end of class files and streams)

  // ---- Fields ----
  std::int32_t FHelpClassID = -1;
  std::int32_t SortID = 0;
  std::int32_t StateIndex = -1;
  TG_Varnik* ParentVarnik = nullptr;  // not owned

  std::int32_t HelpClassID() const { return GetHelpClassID(); }
  std::string ClassFileName() const { return GetClassFileName(); }
  std::string UserClassName() const { return GetUserClassName(); }

  // ---- Virtual operations (base behaviour) ----
  virtual void InitProperties() {}
  virtual void InitRuntime() {}
  virtual void FreeRuntime() {}
  virtual void AfterInitProperties() {}
  virtual void AssignRuntime(const TG_Varnik& /*source*/) {}
  virtual void InitHelp() {}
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
  virtual std::int32_t GetImageIndex() const { return -1; }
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
  virtual std::int32_t GetChildClassLanguageID() const { return GetLanguageID(); }
  virtual std::int32_t GetHelpClassID() const { return FHelpClassID; }
  virtual std::string ClassBaseEditTitle() const { return {}; }
  virtual bool HasClassEditPreview() const { return false; }
  virtual void ChangeInternalDocumentLinks() {}
  virtual void GUID_GenerateNew() {}
  // The views refresh the node's image here; the headless base does nothing.
  virtual void TreeViewUI_RefreshImage() {}

  TG_Varnik* AsVarnik() override { return this; }
  const TG_Varnik* AsVarnik() const override { return this; }
  virtual TG_VarnikLoaded* AsLoadedNode() { return nullptr; }
  virtual const TG_VarnikLoaded* AsLoadedNode() const { return nullptr; }

 private:
  friend class TG_Object;
  friend class TG_VarnikLoaded;

  TVarValue ReadValue(std::int32_t propertyIdent) const;
  std::int32_t IndexOfIdent(std::int32_t ident) const;
  void AssignClassItems(const TG_Varnik& source);
  void Adopt(TG_Object& item) { item.FOwner = this; }
  std::unique_ptr<TG_Object> Release(std::size_t index);
  void InvalidateIdentIndex() { FIdentIndexValid = false; }
  void RebuildIdentIndex() const;
  TG_VarnikLoaded* FindLoadedChildNode(std::uint8_t ident) const;

  std::vector<std::unique_ptr<TG_Object>> FItems;
  TG_VarnikLoaded* FLoadedVarnik = nullptr;  // set only while built from loaded data
  // First position per ident, made on the first look-up in a list longer than a few items
  // (a short list is scanned: 1 KB per small object would cost more than it saves). Kept up
  // to date on append, rebuilt on the next look-up after any other change.
  mutable std::unique_ptr<std::array<std::int32_t, 256>> FIdentIndex;
  mutable bool FIdentIndexValid = false;
};

// A node of loaded data: the items read for one stored object, in stream order, with further
// nodes for its stored children.
class TG_VarnikLoaded : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  std::uint16_t LoadedVarnikClassID = 0;

  // Ident, class ID, item count and items (the type byte 1 has been read).
  void TGLoad(TSReader& reader) override;
  void AssignRuntime(const TG_Varnik& source) override;
  TG_VarnikLoaded* AsLoadedNode() override { return this; }
  const TG_VarnikLoaded* AsLoadedNode() const override { return this; }

 private:
  void LoadNode(TSReader& reader, int depth);
};

}  // namespace varnik
