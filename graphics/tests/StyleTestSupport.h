// Shared checks of the drawing-style tests: byte-exact class-stream round trips, alone and as
// the child of a placeholder parent, and a context that records the pen each figure used.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <memory>
#include <variant>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/device/DeviceContext.h"
#include "graphics/device/DisplayList.h"

namespace varnik {

// A class not built: its placeholder keeps the child verbatim.
inline constexpr std::uint16_t kPlaceholderParentID = 246;

inline std::vector<std::uint8_t> ClassStreamBytes(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// The object written, read into a new object of its class and written again gives the same
// bytes; so does a placeholder parent holding it as item 3, whose child reads as the real class.
inline void ExpectByteExactRoundTrips(const TG_Varnik& object) {
  // A root copy: a child writes its own item number into its record.
  const std::unique_ptr<TG_Varnik> root = object.CreateRootClassCopy();
  const std::vector<std::uint8_t> stored = ClassStreamBytes(*root);
  auto loaded = CreateRootByClassID(object.GetVarnikClassRegGUID());
  TVarnikStream in(stored);
  loaded->LoadVarnikClassFromStream(in);
  EXPECT_EQ(ClassStreamBytes(*loaded), stored) << object.ClassName();

  TRecordWriter parent;
  parent.Object(0, kPlaceholderParentID, 2).Byte(1, 7);
  ASSERT_GE(stored.size(), 2u);
  std::vector<std::uint8_t> child = stored;
  child[1] = 3;  // the object record's ident
  for (const std::uint8_t byte : child) parent.Raw(byte);
  const std::vector<std::uint8_t> nested = parent.Result();
  auto holder = CreateRootByClassID(kPlaceholderParentID);
  ASSERT_NE(dynamic_cast<TG_PassThrough*>(holder.get()), nullptr);
  TVarnikStream nestedIn(nested);
  holder->LoadVarnikClassFromStream(nestedIn);
  EXPECT_EQ(ClassStreamBytes(*holder), nested) << object.ClassName();
  const TG_Object* item = holder->GetObject(3);
  ASSERT_NE(item, nullptr);
  ASSERT_NE(item->AsVarnik(), nullptr);
  EXPECT_TRUE(item->AsVarnik()->IsExactly(object.VarnikClass())) << object.ClassName();
}

// Made by its class ID, each record is the real class of that ID and round-trips as above.
inline void ExpectRecordsRoundTripByClassID(std::initializer_list<std::uint16_t> ClassIDs) {
  for (const std::uint16_t classID : ClassIDs) {
    SCOPED_TRACE(classID);
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(classID);
    ASSERT_NE(object, nullptr);
    EXPECT_EQ(dynamic_cast<const TG_PassThrough*>(object.get()), nullptr) << object->ClassName();
    EXPECT_EQ(object->GetVarnikClassRegGUID(), classID);
    ExpectByteExactRoundTrips(*object);
  }
}

// Keeps each figure with the pen, brush and colours it was drawn with; records it first, so the
// device's failure hook raises before the figure is kept.
class TStateRecordingContext final : public TRecordingContext {
 public:
  struct TDrawn {
    TFigure Figure;
    TDeviceState State;
  };
  std::vector<TDrawn> Drawn;

 protected:
  using TRecordingContext::Draw;
  void Draw(TFigure Figure) override {
    TRecordingContext::Draw(Figure);
    Drawn.push_back({std::move(Figure), State()});
  }
};

}  // namespace varnik
