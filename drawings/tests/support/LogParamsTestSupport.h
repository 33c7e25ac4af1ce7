// Shared pieces of the log columns' parameter tests: a layout that holds a parameter tree below
// a column not built yet, and the check that the tree comes back from it byte for byte.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/TestSupport.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/GraphicObjects.h"
#include "graphics/tests/StoredBytesCheck.h"

namespace varnik {

// The layer column element, a placeholder while its class is not built.
inline constexpr std::uint16_t kLayoutColumnHolderID = 178;

// A layout whose one element, the column placeholder, holds the object as its child.
inline std::unique_ptr<TGClass_Graphic> LayoutHolding(TG_Varnik& AObject) {
  std::vector<std::uint8_t> child = SavedBytes(AObject);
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
  TG_Varnik* inside = loadedLayout->FindClass(AObject.VarnikClass());
  EXPECT_NE(inside, nullptr) << AObject.ClassName();
  if (inside != nullptr) {
    EXPECT_EQ(&inside->VarnikClass(), &AObject.VarnikClass());
  }
  return inside;
}

}  // namespace varnik
