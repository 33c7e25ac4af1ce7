// Items of a persistent object: the root TG_Object and the twelve property kinds, each one
// typed value under a one-byte ident with its class-stream bytes, XML name and variant form.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace varnik {

class TSWriter;
class TSReader;
class TVarnikStream;
class TVarValue;
class TStringList;
class TG_Varnik;
class TG_Property;

// The kinds; the values are the item type bytes of the class stream (13 is not used).
enum class TPropertyKind : std::uint8_t {
  String = 2,
  Byte = 3,
  Int16 = 4,
  Int32 = 5,
  Word16 = 6,
  Word32 = 7,
  Real = 8,
  DateTime = 9,
  Stream = 10,
  Memo = 11,
  Time = 12,
  UInt64 = 14,
};

// Item type byte of a (child) object record.
inline constexpr std::uint8_t kItemTypeObject = 1;
// What a node of loaded data answers to ItemType(); never stored.
inline constexpr std::uint8_t kItemTypeLoadedNode = 0xFF;

// Under AddressSanitizer every item goes to malloc, so that a freed item is still caught.
#if defined(__SANITIZE_ADDRESS__)
#define VARNIK_ITEM_POOL 0
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define VARNIK_ITEM_POOL 0
#endif
#endif
#ifndef VARNIK_ITEM_POOL
#define VARNIK_ITEM_POOL 1
#endif
inline constexpr bool kItemPool = VARNIK_ITEM_POOL != 0;

// Memory for items and item lists: a free list per size on each thread (Property.cpp).
void* AllocateItemMemory(std::size_t size);
void FreeItemMemory(void* memory, std::size_t size) noexcept;
// Hands the calling thread's free item memory to the lists every thread takes from (outside a
// free batch; a failure keeps it where it is). A request thread calls it once its graphic is
// freed: a thread otherwise keeps the memory of the largest graphic it drew, and the process
// the sum over its workers (2.3 MiB a worker for a log page, Property.cpp).
void ReleaseThreadItemMemory() noexcept;

// While one lives on a thread, the item memory freed there goes back to the free lists at its
// end, in the order a free from the last item to the first would leave them: each item before
// the items it owned, so that the next load of the same kind is handed the memory in the order
// in which it builds its items, the order the first load laid them out. Without it a tree freed
// front to back came back in a new order each time, and a large load went through memory in
// no order the processor could read ahead. Nested batches (the owned items of an item) join
// the outermost.
class TItemFreeBatch {
 public:
  TItemFreeBatch() noexcept;
  ~TItemFreeBatch();
  TItemFreeBatch(const TItemFreeBatch&) = delete;
  TItemFreeBatch& operator=(const TItemFreeBatch&) = delete;
};

// Root of every item. Items are not copyable: copies go through Clone / AssignClass.
class TG_Object {
 public:
  TG_Object() = default;
  TG_Object(const TG_Object&) = delete;
  TG_Object& operator=(const TG_Object&) = delete;
  virtual ~TG_Object() = default;

  // Items come from a free list per size on each thread: a class stream loads and frees them
  // by the hundred thousand, and malloc's bins made that the larger part of a load.
  static void* operator new(std::size_t size);
  static void operator delete(void* memory, std::size_t size) noexcept;

  // The item's number within its owner; 0 for new items, roots and collection members.
  std::uint8_t Ident() const { return FIdent; }
  // Tells the owning object, so that its look-up by ident stays right.
  void SetIdent(std::uint8_t ident);
  // The object whose item list holds this item; null for a root and once taken out.
  TG_Varnik* ItemOwner() const { return FOwner; }
  // A property's stream type byte, kItemTypeObject for an object, kItemTypeLoadedNode for a
  // node of loaded data, 0 for anything else: the load paths tell items apart by it without a
  // virtual call per item.
  std::uint8_t ItemType() const { return FItemType; }

  // TGStore writes the type byte, the ident and the value; TGLoad runs after the type byte
  // has been consumed and reads ident and value.
  virtual void TGStore(TSWriter& writer) = 0;
  virtual void TGLoad(TSReader& reader) = 0;
  virtual bool IsProperty() const { return false; }
  // Fast downcasts for the item walks.
  virtual TG_Property* AsProperty() { return nullptr; }
  virtual const TG_Property* AsProperty() const { return nullptr; }
  virtual TG_Varnik* AsVarnik() { return nullptr; }
  virtual const TG_Varnik* AsVarnik() const { return nullptr; }

 private:
  friend class TG_Varnik;
  // Ahead of the two bytes, so that a kind's value fills the tail padding behind them: a
  // 24-byte item instead of 32, and a load holds hundreds of thousands.
  TG_Varnik* FOwner = nullptr;  // the object whose item list holds this item, if any

 protected:
  std::uint8_t FIdent = 0;
  std::uint8_t FItemType = 0;
};

// A typed value. The kinds below are final, so "exactly this kind" is a Kind() comparison.
class TG_Property : public TG_Object {
 public:
  explicit TG_Property(TPropertyKind kind) { FItemType = static_cast<std::uint8_t>(kind); }
  bool IsProperty() const override { return true; }
  TG_Property* AsProperty() override { return this; }
  const TG_Property* AsProperty() const override { return this; }

  virtual TPropertyKind Kind() const = 0;
  std::uint8_t StreamType() const { return static_cast<std::uint8_t>(Kind()); }

  // Copies the value of an item of the same kind; the ident is not touched. An item of
  // another kind is ignored.
  virtual void AssignValue(const TG_Property& source) = 0;
  virtual TVarValue GetVariantValue() const = 0;
  // Raises the variant conversion errors; the value is then unchanged.
  virtual void SetVariantValue(const TVarValue& value) = 0;
  // The kind's two-letter name of the XML form ("ST", "IL", ...).
  virtual const char* ClassXMLIdent() const = 0;
  virtual bool IsEmptyValue() const = 0;

  // A new item of the same kind with the same ident and value (the copying constructor).
  std::unique_ptr<TG_Property> Clone() const;
};

// A new item of the kind with that stream type byte (ident 0, zero value); null for a byte
// that names no kind.
std::unique_ptr<TG_Property> CreatePropertyOfType(std::uint8_t streamType);
std::unique_ptr<TG_Property> CreateProperty(TPropertyKind kind);
bool IsPropertyStreamType(std::uint8_t streamType);
// CreatePropertyOfType, then TGLoad from the reader; null (nothing read) for a byte that names
// no kind.
std::unique_ptr<TG_Property> LoadPropertyOfType(std::uint8_t streamType, TSReader& reader);

class TG_PropertyString final : public TG_Property {
 public:
  static constexpr TPropertyKind StaticKind = TPropertyKind::String;
  TG_PropertyString() : TG_Property(StaticKind) {}
  std::string Value;
  // Raw 8-bit text as read from an older file, kept for a later re-decoding (never written).
  std::string FAnsiValue;

  TPropertyKind Kind() const override { return StaticKind; }
  void TGStore(TSWriter& writer) override;
  void TGLoad(TSReader& reader) override;
  void AssignValue(const TG_Property& source) override;
  TVarValue GetVariantValue() const override;
  void SetVariantValue(const TVarValue& value) override;
  const char* ClassXMLIdent() const override { return "ST"; }
  bool IsEmptyValue() const override { return Value.empty(); }

  // For name=value: the parts before and after the first "="; both empty without "=".
  std::string ParamName() const;
  std::string ParamValue() const;
  void GetJSONExportPropertyNames(TStringList& list) const;
};

// The kinds that hold one plain value: they differ only in the value's type, its stream bytes,
// variant form, XML name and emptiness (Property.cpp), so one template serves them all. Each
// kind is still a class of its own name, final, as the items' code and forward declarations
// know it.
template <TPropertyKind K, class TValue>
class TG_ValueProperty : public TG_Property {
 public:
  static constexpr TPropertyKind StaticKind = K;
  TG_ValueProperty() : TG_Property(StaticKind) {}
  TValue Value{};

  TPropertyKind Kind() const override { return StaticKind; }
  void TGStore(TSWriter& writer) override;
  void TGLoad(TSReader& reader) override;
  void AssignValue(const TG_Property& source) override;
  TVarValue GetVariantValue() const override;
  void SetVariantValue(const TVarValue& value) override;
  const char* ClassXMLIdent() const override;
  // Integers when 0, texts when empty; the three double kinds when the tolerant comparison
  // with 0 gives equal (0 or within 1e-12): a NaN is not empty.
  bool IsEmptyValue() const override;
};

class TG_PropertyMemo final : public TG_ValueProperty<TPropertyKind::Memo, std::string> {};

class TG_PropertyByte final : public TG_ValueProperty<TPropertyKind::Byte, std::uint8_t> {
 public:
  // Every Boolean of the object model is a byte item: non-zero reads true, true stores 1.
  bool AsBoolean() const { return Value != 0; }
  void SetAsBoolean(bool value) { Value = value ? 1 : 0; }
};

class TG_PropertyInt16 final : public TG_ValueProperty<TPropertyKind::Int16, std::int16_t> {};
class TG_PropertyInt32 final : public TG_ValueProperty<TPropertyKind::Int32, std::int32_t> {};
class TG_PropertyWord16 final : public TG_ValueProperty<TPropertyKind::Word16, std::uint16_t> {};
class TG_PropertyWord32 final : public TG_ValueProperty<TPropertyKind::Word32, std::uint32_t> {};
class TG_PropertyUInt64 final : public TG_ValueProperty<TPropertyKind::UInt64, std::uint64_t> {};
class TG_PropertyReal final : public TG_ValueProperty<TPropertyKind::Real, double> {};
// Days since 1899-12-30, the time of day as fraction; the variant is a date-time.
class TG_PropertyDateTime final : public TG_ValueProperty<TPropertyKind::DateTime, double> {};
// The time of day as fraction of a day; its variant is a plain double.
class TG_PropertyTime final : public TG_ValueProperty<TPropertyKind::Time, double> {};

// Owns its stream (FData, null when there is none). Its variant is the unsigned 8-bit 0;
// setting a variant is ignored.
class TG_PropertyStream final : public TG_Property {
 public:
  static constexpr TPropertyKind StaticKind = TPropertyKind::Stream;
  std::unique_ptr<TVarnikStream> FData;

  TG_PropertyStream();
  ~TG_PropertyStream() override;

  TVarnikStream* Data() const { return FData.get(); }
  // Frees the old stream; a copy of the whole content of a non-empty stream, else none.
  void SetStreamData(const TVarnikStream* stream);
  // Takes the stream over as it is (an empty stream stays an empty stream).
  void SetData(std::unique_ptr<TVarnikStream> stream);

  TPropertyKind Kind() const override { return StaticKind; }
  void TGStore(TSWriter& writer) override;
  void TGLoad(TSReader& reader) override;
  void AssignValue(const TG_Property& source) override;
  TVarValue GetVariantValue() const override;
  void SetVariantValue(const TVarValue& value) override;
  const char* ClassXMLIdent() const override { return "BS"; }
  bool IsEmptyValue() const override;
};

}  // namespace varnik
