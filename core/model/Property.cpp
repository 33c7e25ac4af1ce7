// The twelve property kinds: their class-stream bytes, copies and variant conversions.
#include "core/model/Property.h"

#include <bit>
#include <mutex>
#include <new>
#include <type_traits>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/model/Variant.h"
#include "core/model/Varnik.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/util/FloatCompare.h"

namespace varnik {

namespace {

// Type byte and ident in one write; the kind is known from the item's own class.
template <class P>
void WriteHeader(TSWriter& writer, const P& item) {
  const std::uint8_t header[2] = {static_cast<std::uint8_t>(P::StaticKind), item.Ident()};
  writer.WriteBuffer(header, sizeof header);
}

bool IsEmptyDouble(double value) { return CompareFloatNaN(value, 0.0, 0.0) == 0; }

// The source of an AssignValue, or null when it is of another kind.
template <class P>
const P* SameKind(const TG_Property& source) {
  return source.Kind() == P::StaticKind ? static_cast<const P*>(&source) : nullptr;
}

// ---- Item memory ----

// An 8-byte grain: the small kinds are 24 bytes and a 16-byte grain would round them to 32.
constexpr std::size_t kPoolGrain = 8;
// Items up to 256 bytes; larger ones go to malloc.
constexpr std::size_t kPoolSizes = kItemPool ? 32 : 0;
constexpr std::size_t kPoolBlockBytes = 64 * 1024;
// Objects of more than 192 bytes (drawing elements, the largest item blocks) take whole 256-byte
// slots: each then starts on a cache line, as its class lays out its fields, where a 248-byte
// slot put an element's virtual table, item list and rectangles across one line more.
constexpr std::size_t kWholeLineSlotsAbove = 192;

// The free list of the size; kPoolSizes or more for memory that is not the pool's.
constexpr std::size_t SizeClassOf(std::size_t size) {
  if (size > kWholeLineSlotsAbove && size <= kPoolSizes * kPoolGrain) return kPoolSizes - 1;
  return (size + kPoolGrain - 1) / kPoolGrain - 1;
}
// When a thread has given back this many slots of a size more than it took, its list goes to
// the shared reserve, so that a thread that frees what others made does not hoard memory they
// then allocate anew.
constexpr std::int32_t kThreadSlotLimit = 8192;

struct TFreeSlot {
  TFreeSlot* Next;
};

// Count: the slots given back less those taken since the list came from the reserve or a new
// block, not its length. A list taken whole from a large free is longer than the limit; were
// its length counted, each free would hand it back and the next allocation take it again.
struct TSlotList {
  TFreeSlot* Head = nullptr;
  std::int32_t Count = 0;
};

// Slot lists handed over by threads, taken up again by any thread. Never destroyed: an item may
// be freed during static destruction.
struct TPoolReserve {
  std::mutex Lock;
  std::vector<TSlotList> Lists[kPoolSizes > 0 ? kPoolSizes : 1];
};

TPoolReserve& PoolReserve() {
  static TPoolReserve* reserve = new TPoolReserve;
  return *reserve;
}

// Trivially destructible, so that frees after the thread's own clean-up still find it.
thread_local TSlotList tFree[kPoolSizes > 0 ? kPoolSizes : 1];
thread_local bool tPoolClosed = false;

// The slots freed during a free batch, per size, and the sizes that have any. When a nested
// batch ends, its owner is the next slot freed (an item is freed just after what it owns) and
// goes where the batch began, in front of what it owned.
struct TBatchList {
  TFreeSlot* Head = nullptr;
  TFreeSlot* Tail = nullptr;
  std::int32_t Count = 0;
};
thread_local TBatchList tBatch[kPoolSizes > 0 ? kPoolSizes : 1];
thread_local std::uint32_t tBatchSizes = 0;
thread_local std::int32_t tBatchDepth = 0;
// Per nesting level, the sizes that had slots and each one's last slot when the nested batch
// began. Deeper levels keep no place: their owners go behind what they owned.
constexpr std::int32_t kPlacedBatchLevels = 64;
struct TBatchPlace {
  std::uint32_t Sizes;
  TFreeSlot* Ends[kPoolSizes > 0 ? kPoolSizes : 1];
};
thread_local TBatchPlace tBatchPlaces[kPlacedBatchLevels];
// The level whose owner is the next slot freed; 0 for none.
thread_local std::int32_t tOwnerLevel = 0;
static_assert(kPoolSizes <= 32, "one bit per size");

void HandOver(std::size_t sizeClass, TSlotList& list) {
  if (list.Head == nullptr) return;
  TPoolReserve& reserve = PoolReserve();
  const std::lock_guard<std::mutex> guard(reserve.Lock);
  reserve.Lists[sizeClass].push_back(list);
  list = TSlotList{};
}

// Hands the thread's free slots to the reserve when the thread ends.
struct TPoolCloser {
  ~TPoolCloser() {
    for (std::size_t i = 0; i < kPoolSizes; ++i) HandOver(i, tFree[i]);
    tPoolClosed = true;
  }
};

void RegisterPoolCloser() {
  thread_local TPoolCloser closer;
  (void)closer;
}

TSlotList RefillPool(std::size_t sizeClass) {
  RegisterPoolCloser();
  {
    TPoolReserve& reserve = PoolReserve();
    const std::lock_guard<std::mutex> guard(reserve.Lock);
    std::vector<TSlotList>& lists = reserve.Lists[sizeClass];
    if (!lists.empty()) {
      const TSlotList list{lists.back().Head, 0};
      lists.pop_back();
      return list;
    }
  }
  // Blocks are never given back: their slots circulate among the items. A block starts on a
  // cache line, so that an object of a whole number of lines (128 bytes: most records) has its
  // virtual table and item list in one line.
  const std::size_t slotBytes = (sizeClass + 1) * kPoolGrain;
  auto* block = static_cast<unsigned char*>(::operator new(kPoolBlockBytes, std::align_val_t{64}));
  TSlotList list;
  for (std::size_t offset = kPoolBlockBytes / slotBytes * slotBytes; offset >= slotBytes;) {
    offset -= slotBytes;
    auto* slot = reinterpret_cast<TFreeSlot*>(block + offset);
    slot->Next = list.Head;
    list.Head = slot;
  }
  return list;
}

}  // namespace

namespace {

// The fast paths, inlined into every allocation and free of an item or item list.
inline void* TakeSlot(std::size_t size) {
  const std::size_t sizeClass = SizeClassOf(size);
  if (size == 0 || sizeClass >= kPoolSizes) return ::operator new(size);
  // Freed into the shared reserve later, so the slot must have its class's full size.
  if (tPoolClosed) return ::operator new((sizeClass + 1) * kPoolGrain);
  TSlotList& list = tFree[sizeClass];
  if (list.Head == nullptr) [[unlikely]]
    list = RefillPool(sizeClass);
  TFreeSlot* slot = list.Head;
  list.Head = slot->Next;
  --list.Count;
  return slot;
}

inline void AddToBatch(std::size_t sizeClass, TFreeSlot* slot) {
  TBatchList& batch = tBatch[sizeClass];
  TFreeSlot* after = batch.Tail;
  if (tOwnerLevel != 0) {
    const TBatchPlace& place = tBatchPlaces[tOwnerLevel];
    tOwnerLevel = 0;
    after = (place.Sizes >> sizeClass & 1u) != 0 ? place.Ends[sizeClass] : nullptr;
  }
  if (after == nullptr) {
    slot->Next = batch.Head;
    batch.Head = slot;
  } else {
    slot->Next = after->Next;
    after->Next = slot;
  }
  if (after == batch.Tail) batch.Tail = slot;
  if (batch.Count++ == 0) tBatchSizes |= 1u << sizeClass;
}

inline void GiveSlot(void* memory, std::size_t size) noexcept {
  if (memory == nullptr) return;
  const std::size_t sizeClass = SizeClassOf(size);
  if (size == 0 || sizeClass >= kPoolSizes) {
    tOwnerLevel = 0;  // the owner was not pool memory
    ::operator delete(memory);
    return;
  }
  auto* slot = static_cast<TFreeSlot*>(memory);
  if (tBatchDepth > 0 && !tPoolClosed) {
    AddToBatch(sizeClass, slot);
    return;
  }
  TSlotList& list = tFree[sizeClass];
  if (tPoolClosed || list.Head == nullptr) [[unlikely]] {
    TSlotList single{slot, 1};
    slot->Next = nullptr;
    if (tPoolClosed) {
      HandOver(sizeClass, single);
      return;
    }
    RegisterPoolCloser();
    list = single;
    return;
  }
  slot->Next = list.Head;
  list.Head = slot;
  if (++list.Count >= kThreadSlotLimit) [[unlikely]]
    HandOver(sizeClass, list);
}

// The batch's slots go in front of the free lists, in the batch's order.
void EndFreeBatch() {
  while (tBatchSizes != 0) {
    const auto sizeClass = static_cast<std::size_t>(std::countr_zero(tBatchSizes));
    tBatchSizes &= tBatchSizes - 1;
    TBatchList& batch = tBatch[sizeClass];
    TSlotList& list = tFree[sizeClass];
    if (list.Head == nullptr) RegisterPoolCloser();
    batch.Tail->Next = list.Head;
    list.Head = batch.Head;
    list.Count += batch.Count;
    batch = TBatchList{};
    if (list.Count >= kThreadSlotLimit) HandOver(sizeClass, list);
  }
}

}  // namespace

TItemFreeBatch::TItemFreeBatch() noexcept {
  const std::int32_t level = tBatchDepth++;
  if (level == 0) return;
  // An owner still pending was no pool memory: a sibling's batch begins.
  tOwnerLevel = 0;
  if (level >= kPlacedBatchLevels) return;
  TBatchPlace& place = tBatchPlaces[level];
  place.Sizes = tBatchSizes;
  for (std::uint32_t sizes = tBatchSizes; sizes != 0; sizes &= sizes - 1) {
    const auto sizeClass = static_cast<std::size_t>(std::countr_zero(sizes));
    place.Ends[sizeClass] = tBatch[sizeClass].Tail;
  }
}

TItemFreeBatch::~TItemFreeBatch() {
  const std::int32_t level = --tBatchDepth;
  if (level == 0) {
    tOwnerLevel = 0;
    EndFreeBatch();
    return;
  }
  tOwnerLevel = level < kPlacedBatchLevels ? level : 0;
}

void* AllocateItemMemory(std::size_t size) { return TakeSlot(size); }
void FreeItemMemory(void* memory, std::size_t size) noexcept { GiveSlot(memory, size); }

void ReleaseThreadItemMemory() noexcept {
  if (tBatchDepth > 0) return;
  try {
    for (std::size_t i = 0; i < kPoolSizes; ++i) HandOver(i, tFree[i]);
  } catch (...) {
    // The reserve could not grow: the rest stays with the thread.
  }
}

void* TG_Object::operator new(std::size_t size) { return TakeSlot(size); }
void TG_Object::operator delete(void* memory, std::size_t size) noexcept {
  GiveSlot(memory, size);
}

void TG_Object::SetIdent(std::uint8_t ident) {
  if (ident == FIdent) return;
  FIdent = ident;
  if (FOwner != nullptr) FOwner->NoteIdentChanged(*this);
}

namespace {

// Per kind and without a virtual call: loads and clones run once per item of every load.
template <class P>
void CopyValue(P& to, const P& from) {
  to.Value = from.Value;
}
void CopyValue(TG_PropertyString& to, const TG_PropertyString& from) {
  to.Value = from.Value;
  to.FAnsiValue = from.FAnsiValue;
}
void CopyValue(TG_PropertyStream& to, const TG_PropertyStream& from) {
  to.SetStreamData(from.FData.get());
}

template <class P>
std::unique_ptr<TG_Property> CopyOf(const TG_Property& source) {
  auto copy = std::make_unique<P>();
  copy->SetIdent(source.Ident());
  CopyValue(*copy, static_cast<const P&>(source));
  return copy;
}

template <class P>
std::unique_ptr<TG_Property> Loaded(TSReader& reader) {
  auto item = std::make_unique<P>();
  item->TGLoad(reader);
  return item;
}

}  // namespace

std::unique_ptr<TG_Property> TG_Property::Clone() const {
  switch (Kind()) {
    case TPropertyKind::String:
      return CopyOf<TG_PropertyString>(*this);
    case TPropertyKind::Byte:
      return CopyOf<TG_PropertyByte>(*this);
    case TPropertyKind::Int16:
      return CopyOf<TG_PropertyInt16>(*this);
    case TPropertyKind::Int32:
      return CopyOf<TG_PropertyInt32>(*this);
    case TPropertyKind::Word16:
      return CopyOf<TG_PropertyWord16>(*this);
    case TPropertyKind::Word32:
      return CopyOf<TG_PropertyWord32>(*this);
    case TPropertyKind::Real:
      return CopyOf<TG_PropertyReal>(*this);
    case TPropertyKind::DateTime:
      return CopyOf<TG_PropertyDateTime>(*this);
    case TPropertyKind::Stream:
      return CopyOf<TG_PropertyStream>(*this);
    case TPropertyKind::Memo:
      return CopyOf<TG_PropertyMemo>(*this);
    case TPropertyKind::Time:
      return CopyOf<TG_PropertyTime>(*this);
    case TPropertyKind::UInt64:
      return CopyOf<TG_PropertyUInt64>(*this);
  }
  return nullptr;
}

std::unique_ptr<TG_Property> LoadPropertyOfType(std::uint8_t streamType, TSReader& reader) {
  switch (streamType) {
    case static_cast<std::uint8_t>(TPropertyKind::String):
      return Loaded<TG_PropertyString>(reader);
    case static_cast<std::uint8_t>(TPropertyKind::Byte):
      return Loaded<TG_PropertyByte>(reader);
    case static_cast<std::uint8_t>(TPropertyKind::Int16):
      return Loaded<TG_PropertyInt16>(reader);
    case static_cast<std::uint8_t>(TPropertyKind::Int32):
      return Loaded<TG_PropertyInt32>(reader);
    case static_cast<std::uint8_t>(TPropertyKind::Word16):
      return Loaded<TG_PropertyWord16>(reader);
    case static_cast<std::uint8_t>(TPropertyKind::Word32):
      return Loaded<TG_PropertyWord32>(reader);
    case static_cast<std::uint8_t>(TPropertyKind::Real):
      return Loaded<TG_PropertyReal>(reader);
    case static_cast<std::uint8_t>(TPropertyKind::DateTime):
      return Loaded<TG_PropertyDateTime>(reader);
    case static_cast<std::uint8_t>(TPropertyKind::Stream):
      return Loaded<TG_PropertyStream>(reader);
    case static_cast<std::uint8_t>(TPropertyKind::Memo):
      return Loaded<TG_PropertyMemo>(reader);
    case static_cast<std::uint8_t>(TPropertyKind::Time):
      return Loaded<TG_PropertyTime>(reader);
    case static_cast<std::uint8_t>(TPropertyKind::UInt64):
      return Loaded<TG_PropertyUInt64>(reader);
    default:
      return nullptr;
  }
}

bool IsPropertyStreamType(std::uint8_t streamType) {
  return (streamType >= 2 && streamType <= 12) || streamType == 14;
}

std::unique_ptr<TG_Property> CreateProperty(TPropertyKind kind) {
  switch (kind) {
    case TPropertyKind::String:
      return std::make_unique<TG_PropertyString>();
    case TPropertyKind::Byte:
      return std::make_unique<TG_PropertyByte>();
    case TPropertyKind::Int16:
      return std::make_unique<TG_PropertyInt16>();
    case TPropertyKind::Int32:
      return std::make_unique<TG_PropertyInt32>();
    case TPropertyKind::Word16:
      return std::make_unique<TG_PropertyWord16>();
    case TPropertyKind::Word32:
      return std::make_unique<TG_PropertyWord32>();
    case TPropertyKind::Real:
      return std::make_unique<TG_PropertyReal>();
    case TPropertyKind::DateTime:
      return std::make_unique<TG_PropertyDateTime>();
    case TPropertyKind::Stream:
      return std::make_unique<TG_PropertyStream>();
    case TPropertyKind::Memo:
      return std::make_unique<TG_PropertyMemo>();
    case TPropertyKind::Time:
      return std::make_unique<TG_PropertyTime>();
    case TPropertyKind::UInt64:
      return std::make_unique<TG_PropertyUInt64>();
  }
  return nullptr;
}

std::unique_ptr<TG_Property> CreatePropertyOfType(std::uint8_t streamType) {
  if (!IsPropertyStreamType(streamType)) return nullptr;
  return CreateProperty(static_cast<TPropertyKind>(streamType));
}

// ---- String ----

void TG_PropertyString::TGStore(TSWriter& writer) {
  WriteHeader(writer, *this);
  writer.WriteString(Value);
}

void TG_PropertyString::TGLoad(TSReader& reader) {
  SetIdent(reader.ReadByte());
  if (reader.StreamStringMode == 3) {
    reader.ReadUtf16StringTo(Value);
    FAnsiValue.clear();
  } else {
    FAnsiValue = reader.ReadAnsiString();
    Value = reader.ConvertAnsiString(FAnsiValue);
  }
}

void TG_PropertyString::AssignValue(const TG_Property& source) {
  if (const auto* s = SameKind<TG_PropertyString>(source)) {
    Value = s->Value;
    FAnsiValue = s->FAnsiValue;
  }
}

TVarValue TG_PropertyString::GetVariantValue() const { return TVarValue(Value); }
void TG_PropertyString::SetVariantValue(const TVarValue& value) { Value = value.AsString(); }

std::string TG_PropertyString::ParamName() const { return CopyBeforeChar(Value, U'=', false); }
std::string TG_PropertyString::ParamValue() const { return CopyAfterChar(Value, U'=', false); }

void TG_PropertyString::GetJSONExportPropertyNames(TStringList& list) const { list.Add("Value"); }

// ---- The kinds of one plain value ----

template <TPropertyKind K, class TValue>
void TG_ValueProperty<K, TValue>::TGStore(TSWriter& writer) {
  WriteHeader(writer, *this);
  if constexpr (K == TPropertyKind::Memo) writer.WriteMemo(Value);
  else if constexpr (K == TPropertyKind::Byte) writer.WriteByte(Value);
  else if constexpr (K == TPropertyKind::Int16) writer.WriteInt16(Value);
  else if constexpr (K == TPropertyKind::Int32) writer.WriteInt32(Value);
  else if constexpr (K == TPropertyKind::Word16) writer.WriteWord16(Value);
  else if constexpr (K == TPropertyKind::Word32) writer.WriteWord32(Value);
  else if constexpr (K == TPropertyKind::UInt64) writer.WriteUInt64(Value);
  else writer.WriteDouble(Value);
}

template <TPropertyKind K, class TValue>
void TG_ValueProperty<K, TValue>::TGLoad(TSReader& reader) {
  SetIdent(reader.ReadByte());
  if constexpr (K == TPropertyKind::Memo) Value = reader.ReadMemo();
  else if constexpr (K == TPropertyKind::Byte) Value = reader.ReadByte();
  else if constexpr (K == TPropertyKind::Int16) Value = reader.ReadInt16();
  else if constexpr (K == TPropertyKind::Int32) Value = reader.ReadInt32();
  else if constexpr (K == TPropertyKind::Word16) Value = reader.ReadWord16();
  else if constexpr (K == TPropertyKind::Word32) Value = reader.ReadWord32();
  else if constexpr (K == TPropertyKind::UInt64) Value = reader.ReadUInt64();
  else Value = reader.ReadDouble();
}

template <TPropertyKind K, class TValue>
void TG_ValueProperty<K, TValue>::AssignValue(const TG_Property& source) {
  if (const auto* s = SameKind<TG_ValueProperty>(source)) Value = s->Value;
}

template <TPropertyKind K, class TValue>
TVarValue TG_ValueProperty<K, TValue>::GetVariantValue() const {
  if constexpr (K == TPropertyKind::DateTime) return TVarValue::FromDate(Value);
  else return TVarValue(Value);
}

template <TPropertyKind K, class TValue>
void TG_ValueProperty<K, TValue>::SetVariantValue(const TVarValue& value) {
  if constexpr (std::is_same_v<TValue, std::string>) Value = value.AsString();
  else if constexpr (std::is_floating_point_v<TValue>) Value = value.AsDouble();
  else if constexpr (K == TPropertyKind::UInt64) Value = value.AsUInt64();
  // Through a 64-bit integer, so that the whole unsigned range is accepted.
  else if constexpr (K == TPropertyKind::Word32) Value = static_cast<std::uint32_t>(value.AsInt64());
  else Value = static_cast<TValue>(value.AsInt32());
}

template <TPropertyKind K, class TValue>
const char* TG_ValueProperty<K, TValue>::ClassXMLIdent() const {
  switch (K) {
    case TPropertyKind::Memo: return "ME";
    case TPropertyKind::Byte: return "BY";
    case TPropertyKind::Int16: return "IS";
    case TPropertyKind::Int32: return "IL";
    case TPropertyKind::Word16: return "WS";
    case TPropertyKind::Word32: return "WL";
    case TPropertyKind::UInt64: return "W6";
    case TPropertyKind::Real: return "FL";
    case TPropertyKind::DateTime: return "DT";
    case TPropertyKind::Time: return "TI";
    default: return "";
  }
}

template <TPropertyKind K, class TValue>
bool TG_ValueProperty<K, TValue>::IsEmptyValue() const {
  if constexpr (std::is_same_v<TValue, std::string>) return Value.empty();
  else if constexpr (std::is_floating_point_v<TValue>) return IsEmptyDouble(Value);
  else return Value == 0;
}

template class TG_ValueProperty<TPropertyKind::Memo, std::string>;
template class TG_ValueProperty<TPropertyKind::Byte, std::uint8_t>;
template class TG_ValueProperty<TPropertyKind::Int16, std::int16_t>;
template class TG_ValueProperty<TPropertyKind::Int32, std::int32_t>;
template class TG_ValueProperty<TPropertyKind::Word16, std::uint16_t>;
template class TG_ValueProperty<TPropertyKind::Word32, std::uint32_t>;
template class TG_ValueProperty<TPropertyKind::UInt64, std::uint64_t>;
template class TG_ValueProperty<TPropertyKind::Real, double>;
template class TG_ValueProperty<TPropertyKind::DateTime, double>;
template class TG_ValueProperty<TPropertyKind::Time, double>;

// ---- Stream ----

TG_PropertyStream::TG_PropertyStream() : TG_Property(StaticKind) {}
TG_PropertyStream::~TG_PropertyStream() = default;

void TG_PropertyStream::SetStreamData(const TVarnikStream* stream) {
  if (stream != nullptr && stream == FData.get()) {  // its own stream: keep it, as a copy would
    if (FData->Size() == 0)
      FData.reset();
    else
      FData->SetPosition(0);
    return;
  }
  FData.reset();
  if (stream != nullptr && stream->Size() > 0) {
    FData = std::make_unique<TVarnikStream>();
    FData->CopyFrom(*stream);
  }
}

void TG_PropertyStream::SetData(std::unique_ptr<TVarnikStream> stream) {
  FData = std::move(stream);
}

void TG_PropertyStream::TGStore(TSWriter& writer) {
  WriteHeader(writer, *this);
  writer.WriteStreamData(FData.get());
}

void TG_PropertyStream::TGLoad(TSReader& reader) {
  SetIdent(reader.ReadByte());
  FData.reset();
  FData = reader.ReadStreamData();
}

void TG_PropertyStream::AssignValue(const TG_Property& source) {
  const auto* s = SameKind<TG_PropertyStream>(source);
  if (s != nullptr && s != this) SetStreamData(s->FData.get());
}

TVarValue TG_PropertyStream::GetVariantValue() const { return TVarValue(std::uint8_t{0}); }
void TG_PropertyStream::SetVariantValue(const TVarValue& /*value*/) {}
bool TG_PropertyStream::IsEmptyValue() const { return FData == nullptr || FData->Size() == 0; }

}  // namespace varnik
