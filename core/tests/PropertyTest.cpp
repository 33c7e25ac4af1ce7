// Property items: stream bytes per kind, loading, copies, variant conversions and emptiness; the
// item memory they come from.
#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <future>
#include <limits>
#include <set>
#include <string>
#include <thread>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/model/Property.h"
#include "core/model/Variant.h"
#include "core/text/StringList.h"

namespace varnik {
namespace {

using Bytes = std::vector<std::uint8_t>;

Bytes Store(TG_Object& item) {
  TVarnikStream stream;
  TSWriter writer(stream);
  item.TGStore(writer);
  return stream.Bytes();
}

// Loads an item from its stored bytes the way the loaded-data reader does: the type byte
// selects the kind, TGLoad reads the rest.
std::unique_ptr<TG_Property> Load(const Bytes& bytes, std::uint8_t stringMode = 3) {
  TVarnikStream stream(bytes);
  TSReader reader(stream);
  reader.StreamStringMode = stringMode;
  std::unique_ptr<TG_Property> item = CreatePropertyOfType(reader.ReadByte());
  item->TGLoad(reader);
  EXPECT_EQ(reader.Remaining(), 0);
  return item;
}

TEST(PropertyTest, NewItemsOfEveryKind) {
  struct Case {
    std::uint8_t type;
    const char* xmlIdent;
    Bytes stored;  // with ident 7
  };
  const std::vector<Case> cases = {
      {2, "ST", {2, 7, 0, 0, 0, 0}},
      {3, "BY", {3, 7, 0}},
      {4, "IS", {4, 7, 0, 0}},
      {5, "IL", {5, 7, 0, 0, 0, 0}},
      {6, "WS", {6, 7, 0, 0}},
      {7, "WL", {7, 7, 0, 0, 0, 0}},
      {8, "FL", {8, 7, 0, 0, 0, 0, 0, 0, 0, 0}},
      {9, "DT", {9, 7, 0, 0, 0, 0, 0, 0, 0, 0}},
      {10, "BS", {10, 7, 0, 0, 0, 0}},
      {11, "ME", {11, 7, 0, 0, 0, 0}},
      {12, "TI", {12, 7, 0, 0, 0, 0, 0, 0, 0, 0}},
      {14, "W6", {14, 7, 0, 0, 0, 0, 0, 0, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.type));
    std::unique_ptr<TG_Property> item = CreatePropertyOfType(c.type);
    ASSERT_NE(item, nullptr);
    EXPECT_EQ(item->StreamType(), c.type);
    EXPECT_EQ(item->Ident(), 0);
    EXPECT_STREQ(item->ClassXMLIdent(), c.xmlIdent);
    EXPECT_TRUE(item->IsEmptyValue());
    EXPECT_TRUE(item->IsProperty());
    item->SetIdent(7);
    EXPECT_EQ(Store(*item), c.stored);
    std::unique_ptr<TG_Property> loaded = Load(c.stored);
    EXPECT_EQ(loaded->Kind(), item->Kind());
    EXPECT_EQ(loaded->Ident(), 7);
    EXPECT_TRUE(loaded->IsEmptyValue());
  }
  for (const std::uint8_t type : {0, 1, 13, 15, 255})
    EXPECT_EQ(CreatePropertyOfType(type), nullptr) << int(type);
}

// Each kind with a non-trivial value: stored, loaded back and cloned, the value survives.
TEST(PropertyTest, ValuesSurviveStoreLoadAndClone) {
  struct Case {
    TPropertyKind kind;
    TVarValue value;
    TVarType expectedType;
  };
  const std::vector<Case> cases = {
      {TPropertyKind::String, TVarValue("Grüße aus Köln"), TVarType::String},
      {TPropertyKind::Memo, TVarValue("Zeile 1\r\nZeile 2 äöü"), TVarType::String},
      {TPropertyKind::Byte, TVarValue(std::uint8_t{200}), TVarType::Byte},
      {TPropertyKind::Int16, TVarValue(std::int16_t{-12345}), TVarType::SmallInt},
      {TPropertyKind::Int32, TVarValue(std::int32_t{-2000000000}), TVarType::Integer},
      {TPropertyKind::Word16, TVarValue(std::uint16_t{65535}), TVarType::Word},
      {TPropertyKind::Word32, TVarValue(std::uint32_t{4000000000u}), TVarType::LongWord},
      {TPropertyKind::UInt64, TVarValue(std::uint64_t{18446744073709551615ull}), TVarType::UInt64},
      {TPropertyKind::Real, TVarValue(-1234.5678), TVarType::Double},
      {TPropertyKind::DateTime, TVarValue::FromDate(45000.75), TVarType::Date},
      {TPropertyKind::Time, TVarValue(0.5), TVarType::Double},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.kind));
    std::unique_ptr<TG_Property> item = CreateProperty(c.kind);
    item->SetIdent(42);
    item->SetVariantValue(c.value);
    EXPECT_FALSE(item->IsEmptyValue());
    std::unique_ptr<TG_Property> loaded = Load(Store(*item));
    std::unique_ptr<TG_Property> clone = item->Clone();
    for (const TG_Property* copy : {loaded.get(), clone.get()}) {
      EXPECT_EQ(copy->Ident(), 42);
      EXPECT_EQ(copy->GetVariantValue().VarType(), c.expectedType);
      EXPECT_EQ(copy->GetVariantValue(), item->GetVariantValue());
    }
  }
}

TEST(PropertyTest, NumbersAreLittleEndian) {
  TG_PropertyInt32 number;
  number.SetIdent(2);
  number.Value = 255;
  EXPECT_EQ(Store(number), (Bytes{5, 2, 0xFF, 0, 0, 0}));
  TG_PropertyString text;
  text.SetIdent(1);
  text.Value = "Red";
  EXPECT_EQ(Store(text), (Bytes{2, 1, 6, 0, 0, 0, 'R', 0, 'e', 0, 'd', 0}));
  TG_PropertyReal real;
  real.Value = 1.0;  // 0x3FF0000000000000
  EXPECT_EQ(Store(real), (Bytes{8, 0, 0, 0, 0, 0, 0, 0, 0xF0, 0x3F}));
}

TEST(PropertyTest, StreamWithoutDataAndEmptyStreamStoreTheSame) {
  TG_PropertyStream none;
  none.SetIdent(3);
  TG_PropertyStream empty;
  empty.SetIdent(3);
  empty.SetData(std::make_unique<TVarnikStream>());
  EXPECT_TRUE(none.IsEmptyValue());
  EXPECT_TRUE(empty.IsEmptyValue());
  const Bytes expected{10, 3, 0, 0, 0, 0};
  EXPECT_EQ(Store(none), expected);
  EXPECT_EQ(Store(empty), expected);
  std::unique_ptr<TG_Property> loaded = Load(expected);
  EXPECT_EQ(static_cast<TG_PropertyStream&>(*loaded).Data(), nullptr);
  EXPECT_TRUE(loaded->IsEmptyValue());
}

TEST(PropertyTest, StreamDataIsCopiedWhole) {
  TVarnikStream source(Bytes{1, 2, 3, 4});
  source.SetPosition(3);  // the copy does not depend on the position
  TG_PropertyStream item;
  item.SetStreamData(&source);
  ASSERT_NE(item.Data(), nullptr);
  EXPECT_NE(item.Data(), &source);
  EXPECT_EQ(item.Data()->Bytes(), source.Bytes());
  EXPECT_EQ(Store(item), (Bytes{10, 0, 4, 0, 0, 0, 1, 2, 3, 4}));

  std::unique_ptr<TG_Property> loaded = Load(Store(item));
  EXPECT_EQ(static_cast<TG_PropertyStream&>(*loaded).Data()->Bytes(), source.Bytes());

  TG_PropertyStream copy;
  copy.AssignValue(item);
  ASSERT_NE(copy.Data(), nullptr);
  EXPECT_NE(copy.Data(), item.Data());
  EXPECT_EQ(copy.Data()->Bytes(), source.Bytes());

  // Its own stream, an empty one and none: the last two leave no stream.
  copy.SetStreamData(copy.Data());
  EXPECT_EQ(copy.Data()->Bytes(), source.Bytes());
  TVarnikStream emptySource;
  copy.SetStreamData(&emptySource);
  EXPECT_EQ(copy.Data(), nullptr);
  item.SetStreamData(nullptr);
  EXPECT_EQ(item.Data(), nullptr);

  // The variant of a stream item is the byte 0; setting one is ignored.
  EXPECT_EQ(copy.GetVariantValue(), TVarValue(std::uint8_t{0}));
  copy.SetVariantValue(TVarValue("x"));
  EXPECT_EQ(copy.Data(), nullptr);
}

TEST(PropertyTest, DoubleKindsAreEmptyNearZeroButNotForNaN) {
  struct Case {
    double value;
    bool empty;
  };
  const std::vector<Case> cases = {
      {0.0, true},
      {-0.0, true},
      {1e-13, true},
      {-1e-12, true},
      {1e-11, false},
      {1.0, false},
      {std::numeric_limits<double>::quiet_NaN(), false},
  };
  for (const Case& c : cases) {
    TG_PropertyReal real;
    TG_PropertyDateTime date;
    TG_PropertyTime time;
    real.Value = date.Value = time.Value = c.value;
    EXPECT_EQ(real.IsEmptyValue(), c.empty) << c.value;
    EXPECT_EQ(date.IsEmptyValue(), c.empty) << c.value;
    EXPECT_EQ(time.IsEmptyValue(), c.empty) << c.value;
  }
}

TEST(PropertyTest, ByteAsBoolean) {
  TG_PropertyByte item;
  item.Value = 2;
  EXPECT_TRUE(item.AsBoolean());
  item.SetAsBoolean(true);
  EXPECT_EQ(item.Value, 1);
  item.SetAsBoolean(false);
  EXPECT_EQ(item.Value, 0);
  EXPECT_FALSE(item.AsBoolean());
}

TEST(PropertyTest, ParamNameAndValue) {
  struct Case {
    const char* value;
    const char* name;
    const char* param;
  };
  const std::vector<Case> cases = {
      {"a=b=c", "a", "b=c"},
      {"abc", "", ""},
      {"=x", "", "x"},
      {"Größe=", "Größe", ""},
      {"Maß=Übermaß", "Maß", "Übermaß"},
  };
  for (const Case& c : cases) {
    TG_PropertyString item;
    item.Value = c.value;
    EXPECT_EQ(item.ParamName(), c.name) << c.value;
    EXPECT_EQ(item.ParamValue(), c.param) << c.value;
  }
  TStringList names;
  names.Add("Other");
  TG_PropertyString().GetJSONExportPropertyNames(names);
  EXPECT_EQ(names.Count(), 2);
  EXPECT_EQ(names[1], "Value");
}

TEST(PropertyTest, OldEightBitTextKeepsItsRawBytesThroughCopies) {
  // 16-bit length, then Windows-1252 bytes of "Grüß".
  const Bytes stored{2, 5, 4, 0, 'G', 'r', 0xFC, 0xDF};
  std::unique_ptr<TG_Property> loaded = Load(stored, 0);
  auto& text = static_cast<TG_PropertyString&>(*loaded);
  EXPECT_EQ(text.Ident(), 5);
  EXPECT_EQ(text.Value, "Grüß");
  EXPECT_EQ(text.FAnsiValue, "Gr\xFC\xDF");

  std::unique_ptr<TG_Property> clone = loaded->Clone();
  EXPECT_EQ(static_cast<TG_PropertyString&>(*clone).FAnsiValue, "Gr\xFC\xDF");
  TG_PropertyString assigned;
  assigned.AssignValue(text);
  EXPECT_EQ(assigned.FAnsiValue, "Gr\xFC\xDF");

  // The raw text is never written: the current format only.
  EXPECT_EQ(Store(text), (Bytes{2, 5, 8, 0, 0, 0, 'G', 0, 'r', 0, 0xFC, 0, 0xDF, 0}));

  // A memo of an old file has a 32-bit length and keeps no raw copy.
  std::unique_ptr<TG_Property> memo = Load(Bytes{11, 1, 2, 0, 0, 0, 0xE4, 'x'}, 0);
  EXPECT_EQ(static_cast<TG_PropertyMemo&>(*memo).Value, "äx");
}

TEST(PropertyTest, SetVariantValueConvertsAndTruncates) {
  struct Case {
    TPropertyKind kind;
    TVarValue given;
    TVarValue expected;
  };
  const std::vector<Case> cases = {
      {TPropertyKind::Byte, TVarValue(std::int32_t{300}), TVarValue(std::uint8_t{44})},
      {TPropertyKind::Byte, TVarValue(true), TVarValue(std::uint8_t{1})},
      {TPropertyKind::Int16, TVarValue(std::int32_t{70000}), TVarValue(std::int16_t{4464})},
      {TPropertyKind::Word16, TVarValue(std::int32_t{-1}), TVarValue(std::uint16_t{65535})},
      {TPropertyKind::Int32, TVarValue("42"), TVarValue(std::int32_t{42})},
      {TPropertyKind::Int32, TVarValue(2.5), TVarValue(std::int32_t{2})},  // half to even
      {TPropertyKind::Word32, TVarValue(std::int64_t{4294967295}),
       TVarValue(std::uint32_t{4294967295u})},
      {TPropertyKind::Word32, TVarValue(std::int32_t{-1}), TVarValue(std::uint32_t{4294967295u})},
      {TPropertyKind::UInt64, TVarValue(std::uint64_t{1} << 63), TVarValue(std::uint64_t{1} << 63)},
      {TPropertyKind::Real, TVarValue(std::int32_t{7}), TVarValue(7.0)},
      {TPropertyKind::DateTime, TVarValue::FromDate(2.25), TVarValue::FromDate(2.25)},
      {TPropertyKind::Time, TVarValue::FromDate(0.25), TVarValue(0.25)},
      {TPropertyKind::String, TVarValue(std::int32_t{-17}), TVarValue("-17")},
      {TPropertyKind::Memo, TVarValue(std::uint8_t{5}), TVarValue("5")},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TG_Property> item = CreateProperty(c.kind);
    item->SetVariantValue(c.given);
    EXPECT_EQ(item->GetVariantValue(), c.expected)
        << static_cast<int>(c.kind) << " " << c.given.AsString();
  }
}

TEST(PropertyTest, FailedConversionLeavesTheValue) {
  TG_PropertyInt32 number;
  number.Value = 5;
  EXPECT_THROW(number.SetVariantValue(TVarValue("abc")), EVariantTypeCastError);
  EXPECT_EQ(number.Value, 5);
  EXPECT_THROW(number.SetVariantValue(TVarValue(3e9)), EVariantOverflowError);
  EXPECT_EQ(number.Value, 5);
  EXPECT_THROW(number.SetVariantValue(TVarValue::Null()), EVariantTypeCastError);
  EXPECT_EQ(number.Value, 5);
  TG_PropertyReal real;
  real.Value = 1.5;
  EXPECT_THROW(real.SetVariantValue(TVarValue("1,5x")), EVariantError);
  EXPECT_EQ(real.Value, 1.5);
}

TEST(PropertyTest, AssignValueCopiesOnlyTheSameKindAndNotTheIdent) {
  TG_PropertyInt32 source;
  source.SetIdent(1);
  source.Value = 99;
  TG_PropertyInt32 target;
  target.SetIdent(2);
  target.AssignValue(source);
  EXPECT_EQ(target.Value, 99);
  EXPECT_EQ(target.Ident(), 2);
  TG_PropertyInt16 other;
  other.Value = 3;
  other.AssignValue(source);
  EXPECT_EQ(other.Value, 3);
}

TEST(PropertyTest, TruncatedItemRaisesTheReadError) {
  struct Case {
    const char* name;
    Bytes bytes;
  };
  const std::vector<Case> cases = {
      {"ident missing", {5}},
      {"int32 short", {5, 1, 0xFF, 0}},
      {"text shorter than its count", {2, 1, 10, 0, 0, 0, 'a', 0}},
      {"stream shorter than its size", {10, 1, 5, 0, 0, 0, 1, 2}},
      {"double short", {8, 1, 0, 0, 0}},
      {"huge text count", {2, 1, 0xFF, 0xFF, 0xFF, 0x7F}},
  };
  for (const Case& c : cases) {
    TVarnikStream stream(c.bytes);
    TSReader reader(stream);
    std::unique_ptr<TG_Property> item = CreatePropertyOfType(reader.ReadByte());
    EXPECT_THROW(item->TGLoad(reader), EReadError) << c.name;
    if (c.bytes.size() > 1) {
      EXPECT_EQ(item->Ident(), 1) << c.name;  // what was read is kept
    }
  }
}

}  // namespace
// Items come from per-thread free lists: items made on one thread and freed on another, by
// threads that then end, must come back intact to whoever allocates next.
TEST(PropertyTest, ItemsFreedOnOtherThreadsKeepTheirValues) {
  constexpr int kItems = 20000;  // more than one thread keeps for itself
  for (int round = 0; round < 3; ++round) {
    std::vector<std::unique_ptr<TG_Property>> made;
    std::thread maker([&] {
      for (int i = 0; i < kItems; ++i) {
        auto item = std::make_unique<TG_PropertyString>();
        item->Value = "Wert " + std::to_string(i) + " mit einem Text über 15 Zeichen";
        made.push_back(std::move(item));
      }
    });
    maker.join();
    std::thread freer([&] { made.clear(); });
    freer.join();
    std::vector<std::unique_ptr<TG_PropertyInt32>> again;
    for (int i = 0; i < kItems; ++i) {
      again.push_back(std::make_unique<TG_PropertyInt32>());
      again.back()->Value = i;
    }
    for (int i = 0; i < kItems; ++i) ASSERT_EQ(again[static_cast<std::size_t>(i)]->Value, i);
  }
}

namespace {

// Item memory written through to its last byte with a pattern of its own, and read back.
void* FillItemMemory(std::size_t size, int seed) {
  auto* bytes = static_cast<unsigned char*>(AllocateItemMemory(size));
  for (std::size_t i = 0; i < size; ++i) bytes[i] = static_cast<unsigned char>(seed * 31 + static_cast<int>(i));
  return bytes;
}
bool HoldsItsPattern(const void* memory, std::size_t size, int seed) {
  const auto* bytes = static_cast<const unsigned char*>(memory);
  for (std::size_t i = 0; i < size; ++i)
    if (bytes[i] != static_cast<unsigned char>(seed * 31 + static_cast<int>(i))) return false;
  return true;
}

// Objects of more than three cache lines up to 256 bytes take whole 256-byte slots, each on a line.
bool TakesALineSlot(std::size_t size) { return kItemPool && size > 192 && size <= 256; }
bool StartsOnALine(const void* memory) { return reinterpret_cast<std::uintptr_t>(memory) % 64 == 0; }

}  // namespace

// Blocks of every size, taken in turns, each written to its last byte: no slot overlaps another,
// and the sizes of whole-line slots start on a line.
TEST(PropertyTest, ItemMemoryOfEverySizeHoldsItsBytes) {
  const std::vector<std::size_t> sizes = {1, 24, 100, 185, 192, 193, 250, 256, 257, 640, 3000};
  constexpr int kRounds = 300;  // several blocks of each size
  std::vector<void*> made;
  for (int round = 0; round < kRounds; ++round)
    for (std::size_t at = 0; at < sizes.size(); ++at)
      made.push_back(FillItemMemory(sizes[at], round * 17 + static_cast<int>(at)));
  for (std::size_t i = 0; i < made.size(); ++i) {
    const std::size_t at = i % sizes.size();
    const int seed = static_cast<int>(i / sizes.size()) * 17 + static_cast<int>(at);
    ASSERT_TRUE(HoldsItsPattern(made[i], sizes[at], seed)) << "size " << sizes[at] << ", block " << i;
    EXPECT_EQ(reinterpret_cast<std::uintptr_t>(made[i]) % 8, 0u) << sizes[at];
    if (TakesALineSlot(sizes[at])) {
      EXPECT_TRUE(StartsOnALine(made[i])) << sizes[at];
    }
  }
  for (std::size_t i = 0; i < made.size(); ++i) FreeItemMemory(made[i], sizes[i % sizes.size()]);
}

// A free finds the list its size was taken from: the next block of a size of the same class is
// the one just freed, a size of another class never is.
TEST(PropertyTest, FreedItemMemoryGoesBackToTheListOfItsSize) {
  if (!kItemPool) GTEST_SKIP() << "items come from malloc under AddressSanitizer";
  struct Case {
    std::size_t freed, taken;
    bool same;
  };
  const std::vector<Case> cases = {
      {24, 17, true},    {24, 25, false},  {24, 16, false},   {192, 185, true},
      {192, 193, false}, {256, 193, true}, {256, 248, true},  {256, 257, false},
  };
  // On a thread of its own, so that no list of the test's thread reaches the hand-over limit.
  std::thread([&] {
    for (const Case& c : cases) {
      void* freed = AllocateItemMemory(c.freed);
      FreeItemMemory(freed, c.freed);
      void* taken = AllocateItemMemory(c.taken);
      EXPECT_EQ(taken == freed, c.same) << c.freed << " then " << c.taken;
      FreeItemMemory(taken, c.taken);
    }
  }).join();
}

// Whole-line blocks made on one thread and freed on another that then ends come back whole and
// on their lines to the threads that allocate next, also more than a thread keeps for itself.
TEST(PropertyTest, LineSlotsFreedOnOtherThreadsComeBackWhole) {
  constexpr int kBlocks = 10000;  // more than one thread keeps for itself
  for (const std::size_t size : {200, 256}) {
    SCOPED_TRACE(size);
    std::vector<void*> made;
    std::thread([&] {
      for (int i = 0; i < kBlocks; ++i) made.push_back(FillItemMemory(size, i));
    }).join();
    std::thread([&] {
      for (void* memory : made) FreeItemMemory(memory, size);
    }).join();
    const auto takeAndCheck = [size] {
      std::vector<void*> again;
      for (int i = 0; i < kBlocks; ++i) again.push_back(FillItemMemory(size, -i));
      for (int i = 0; i < kBlocks; ++i) {
        const void* memory = again[static_cast<std::size_t>(i)];
        EXPECT_TRUE(HoldsItsPattern(memory, size, -i));
        if (TakesALineSlot(size)) {
          EXPECT_TRUE(StartsOnALine(memory));
        }
      }
      for (void* memory : again) FreeItemMemory(memory, size);
    };
    std::thread(takeAndCheck).join();
    takeAndCheck();
  }
}

// Frees and allocations in a thread's last destructors, after its free lists went to the shared
// reserve, reach the threads that take those slots up later intact.
TEST(PropertyTest, ItemMemoryAtAThreadsEndComesBackWhole) {
  struct TLastUse {
    std::size_t Size = 0;
    void* Kept = nullptr;
    ~TLastUse() {
      if (Kept == nullptr) return;
      FreeItemMemory(Kept, Size);
      FreeItemMemory(FillItemMemory(Size, 7), Size);
    }
  };
  for (const std::size_t size : {24, 200, 256}) {
    SCOPED_TRACE(size);
    std::thread([size] {
      // Made before the thread's first item memory, so destroyed after its free lists are closed.
      thread_local TLastUse lastUse;
      lastUse.Size = size;
      lastUse.Kept = FillItemMemory(size, 5);
    }).join();
    std::thread([size] {
      std::vector<void*> taken;
      for (int i = 0; i < 4; ++i) taken.push_back(FillItemMemory(size, i));
      for (int i = 0; i < 4; ++i) EXPECT_TRUE(HoldsItsPattern(taken[static_cast<std::size_t>(i)], size, i));
      for (void* memory : taken) FreeItemMemory(memory, size);
    }).join();
  }
}

// A thread that hands its free item memory over while it goes on living: the next thread takes
// up exactly what it freed; without the hand-over that memory stays with the thread.
TEST(PropertyTest, ReleasedItemMemoryIsTakenUpByTheNextThread) {
  if (!kItemPool) GTEST_SKIP() << "items come from malloc under AddressSanitizer";
  constexpr std::size_t kSize = 40;
  constexpr int kItems = 1000;
  for (const bool released : {true, false}) {
    SCOPED_TRACE(released);
    std::set<void*> freed;
    std::promise<void> handedOver, done;
    std::thread owner([&] {
      std::vector<void*> made;
      for (int i = 0; i < kItems; ++i) made.push_back(AllocateItemMemory(kSize));
      for (void* memory : made) FreeItemMemory(memory, kSize);
      freed.insert(made.begin(), made.end());
      if (released) ReleaseThreadItemMemory();
      handedOver.set_value();
      done.get_future().wait();  // alive: its end would hand the memory over anyway
    });
    handedOver.get_future().wait();
    int reused = 0;
    std::thread([&] {
      std::vector<void*> taken;
      for (int i = 0; i < kItems; ++i) taken.push_back(AllocateItemMemory(kSize));
      for (void* memory : taken) reused += freed.count(memory) != 0 ? 1 : 0;
      for (void* memory : taken) FreeItemMemory(memory, kSize);
    }).join();
    done.set_value();
    owner.join();
    EXPECT_EQ(reused, released ? kItems : 0);
  }
}

}  // namespace varnik
