// Shared pieces of the log columns' parameter tests: a layout that holds a parameter tree below
// a placeholder, and the check that the tree comes back from it byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/tests/AxisClassesTestSupport.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {

// A class that stays a placeholder (an analysis setting far from the log columns): it holds any
// child verbatim.
inline constexpr std::uint16_t kLayoutColumnHolderID = 794;

// A layout whose one element, a placeholder, holds the object as its child.
inline std::unique_ptr<TGClass_Graphic> LayoutHolding(TG_Varnik& AObject) {
  std::vector<std::uint8_t> child = SavedBytes(AObject);
  // A class with a file kind is held as its object record, without its header.
  child.erase(child.begin(), child.begin() + static_cast<std::ptrdiff_t>(StreamHeaderSize(AObject)));
  child.at(1) = 1;
  TRecordWriter column;
  column.Object(0, kLayoutColumnHolderID, 1);
  std::vector<std::uint8_t> record = column.Result();
  record.insert(record.end(), child.begin(), child.end());
  auto element = CreateRootByClassID(kLayoutColumnHolderID);
  TVarnikStream in(record);
  element->LoadVarnikClassFromStream(in);
  auto layout = TG_Varnik::CreateRoot<TGClass_Graphic>();
  layout->SetIsLayout(true);
  TGClass_GraphicObjects* objects = layout->GraphicObjects();
  element->ParentVarnik = objects;
  objects->Insert(std::move(element));
  return layout;
}

// Saved inside a layout and loaded again, the layout writes the same bytes, and the object
// inside it is of its own class again. Answers that object of the loaded layout (which the
// caller keeps alive through loadedLayout).
inline TG_Varnik* ExpectRoundTripInsideLayout(TG_Varnik& AObject, std::unique_ptr<TGClass_Graphic>& loadedLayout) {
  const std::vector<std::uint8_t> stored = SavedBytes(*LayoutHolding(AObject));
  loadedLayout = TG_Varnik::CreateRoot<TGClass_Graphic>();
  TVarnikStream in(stored);
  loadedLayout->LoadVarnikClassFromStream(in);
  EXPECT_EQ(SavedBytes(*loadedLayout), stored) << AObject.ClassName();
  // Among the elements: the graphic's own section holds parameter objects of its scenes too.
  TG_Varnik* inside = loadedLayout->GraphicObjects()->FindClass(AObject.VarnikClass());
  EXPECT_NE(inside, nullptr) << AObject.ClassName();
  if (inside != nullptr) {
    EXPECT_EQ(&inside->VarnikClass(), &AObject.VarnikClass());
  }
  return inside;
}

// Each class of the IDs is built (no placeholder) and keeps its bytes: alone, below a
// placeholder, through its JSON and XML forms and inside a layout.
inline void ExpectEveryClassKeepsItsBytes(std::span<const std::uint16_t> AClassIDs) {
  for (const std::uint16_t classID : AClassIDs) {
    SCOPED_TRACE(classID);
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(classID);
    ASSERT_EQ(dynamic_cast<const TG_PassThrough*>(object.get()), nullptr);
    ExpectStoredBytesKept(*object);
    ExpectClassFormsRoundTrip(*object);
    std::unique_ptr<TGClass_Graphic> layout;
    ExpectRoundTripInsideLayout(*object, layout);
  }
}

// How the editor shows a new object of the class.
struct TClassNameCase {
  std::uint16_t ClassID;
  const char* Name;
  std::int32_t Image;
  std::uint16_t ChangeMsg;
};

inline void ExpectClassNames(std::span<const TClassNameCase> ACases) {
  for (const TClassNameCase& c : ACases) {
    const std::unique_ptr<TG_Varnik> object = CreateRootByClassID(c.ClassID);
    EXPECT_EQ(object->GetUserClassName(), c.Name) << c.ClassID;
    EXPECT_EQ(object->GetImageIndex(), c.Image) << c.ClassID;
    EXPECT_EQ(object->GetClassChangeMsg(), c.ChangeMsg) << c.ClassID;
  }
}

struct THelpTopicCase {
  const TG_Varnik* Object;
  std::int32_t Help;
};

inline void ExpectHelpTopics(std::span<const THelpTopicCase> ACases) {
  for (const THelpTopicCase& c : ACases) EXPECT_EQ(c.Object->HelpClassID(), c.Help) << c.Object->ClassName();
}

}  // namespace varnik
