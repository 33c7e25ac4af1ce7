// A class keeps its stored bytes: loaded into a new object of its registered class and saved
// again, alone and as the child of a placeholder parent that builds it through the registry.
#pragma once

#include <gtest/gtest.h>

#include <cstddef>
#include <cstdint>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {

inline std::vector<std::uint8_t> SavedBytes(TG_Varnik& object) {
  TVarnikStream stream;
  object.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

// The bytes of the stream header a class with a file kind writes before its object record.
inline std::size_t StreamHeaderSize(const TG_Varnik& object) {
  TSTMIdf idf;
  std::int16_t oldStreamClassID = 0;
  object.GetStmIdf(idf, oldStreamClassID);
  return idf.STM_ID.empty() ? 0 : 2 + 2 + idf.STM_ID.size() + 2;
}

// A class ID no subsystem builds yet (the yearly statistics' configuration): a pass-through placeholder.
inline constexpr std::uint16_t kStillPlaceholderClassID = kReportYearStatConfigClassID;

// PlaceholderParentID must name a class that is still a placeholder in the test. A class with a
// file kind keeps its header alone; as a child it is the object record without it.
inline void ExpectStoredBytesKept(TG_Varnik& object, std::uint16_t PlaceholderParentID = kStillPlaceholderClassID) {
  const std::uint16_t classID = object.GetVarnikClassRegGUID();
  std::vector<std::uint8_t> stored = SavedBytes(object);
  const std::size_t header = StreamHeaderSize(object);
  stored.at(header + 1) = 0;  // a child writes its ident under its parent, a root 0
  auto loaded = CreateRootByClassID(classID);
  ASSERT_EQ(&loaded->VarnikClass(), &object.VarnikClass()) << classID;
  TVarnikStream in(stored);
  loaded->LoadVarnikClassFromStream(in);
  EXPECT_EQ(SavedBytes(*loaded), stored) << classID;

  TRecordWriter parentRecord;
  parentRecord.Object(0, PlaceholderParentID, 1);
  std::vector<std::uint8_t> nested = parentRecord.Result();
  std::vector<std::uint8_t> child(stored.begin() + static_cast<std::ptrdiff_t>(header), stored.end());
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
