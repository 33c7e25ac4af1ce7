// A class keeps its stored bytes: loaded into a new object of its registered class and saved
// again, alone and as the child of a placeholder parent that builds it through the registry.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {

inline std::vector<std::uint8_t> SavedBytes(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// PlaceholderParentID must name a class that is still a placeholder in the test.
inline void ExpectStoredBytesKept(TG_Varnik& object, std::uint16_t PlaceholderParentID = 159) {
  const std::uint16_t classID = object.GetVarnikClassRegGUID();
  std::vector<std::uint8_t> stored = SavedBytes(object);
  stored.at(1) = 0;  // a child writes its ident under its parent, a root 0
  auto loaded = CreateRootByClassID(classID);
  ASSERT_EQ(&loaded->VarnikClass(), &object.VarnikClass()) << classID;
  TVarnikStream in(stored);
  loaded->LoadVarnikClassFromStream(in);
  EXPECT_EQ(SavedBytes(*loaded), stored) << classID;

  TRecordWriter parentRecord;
  parentRecord.Object(0, PlaceholderParentID, 1);
  std::vector<std::uint8_t> nested = parentRecord.Result();
  std::vector<std::uint8_t> child = stored;
  child.at(1) = 7;
  nested.insert(nested.end(), child.begin(), child.end());
  auto parent = CreateRootByClassID(PlaceholderParentID);
  ASSERT_NE(dynamic_cast<TG_PassThrough*>(parent.get()), nullptr) << PlaceholderParentID;
  TVarnikStream nestedIn(nested);
  parent->LoadVarnikClassFromStream(nestedIn);
  const TG_Varnik* built = parent->FindChildClass(classID);
  ASSERT_NE(built, nullptr) << classID;
  EXPECT_EQ(&built->VarnikClass(), &object.VarnikClass()) << classID;
  EXPECT_EQ(SavedBytes(*parent), nested) << classID;
}

}  // namespace varnik
