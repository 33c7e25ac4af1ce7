// Class streams in the maps' tests: an object's bytes, an object of a class ID loaded from bytes,
// an item added by hand, a header class's stream with its header changed and the check of that
// header on load.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/model/Varnik.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"

namespace varnik {

inline std::vector<std::uint8_t> Saved(TG_Varnik& AObject) {
  TVarnikStream stream;
  AObject.SaveVarnikClassToStream(stream);
  return stream.Bytes();
}

inline std::unique_ptr<TG_Varnik> Loaded(std::uint16_t AClassID, const std::vector<std::uint8_t>& ABytes) {
  std::unique_ptr<TG_Varnik> object = CreateRootByClassID(AClassID);
  TVarnikStream stream(ABytes);
  object->LoadVarnikClassFromStream(stream);
  return object;
}

template <class P>
P& AddItem(TG_Varnik& AObject, std::int32_t AIdent) {
  P* item = AObject.InsertItem(std::make_unique<P>());
  item->SetIdent(static_cast<std::uint8_t>(AIdent));
  return *item;
}

// The place of the version bytes after the identifier is handed to the change.
inline std::vector<std::uint8_t> StreamWithChangedHeader(
    TG_Varnik& AObject, const std::string& AIdentifier,
    const std::function<void(std::vector<std::uint8_t>&, std::size_t)>& AChange) {
  TVarnikStream stream;
  AObject.SaveVarnikClassToStream(stream);
  std::vector<std::uint8_t> bytes = stream.Bytes();
  const auto at = std::search(bytes.begin(), bytes.end(), AIdentifier.begin(), AIdentifier.end());
  if (at == bytes.end()) {
    ADD_FAILURE() << "no identifier";
    return bytes;
  }
  AChange(bytes, static_cast<std::size_t>(at - bytes.begin()) + AIdentifier.size());
  return bytes;
}

// A header class's file: its own version (AMajor.0) loads and saves unchanged, a later minor or
// major version raises 1627 and another identifier 1633. AMake gives the object written and the
// one loaded into.
inline void ExpectFileHeaderChecked(const std::function<std::unique_ptr<TG_Varnik>()>& AMake, std::uint16_t AClassID,
                                    const std::string& AIdentifier, std::uint8_t AMajor = 1) {
  const auto changed = [&](const std::function<void(std::vector<std::uint8_t>&, std::size_t)>& AChange) {
    return StreamWithChangedHeader(*AMake(), AIdentifier, AChange);
  };
  const std::vector<std::uint8_t> current = changed([&](std::vector<std::uint8_t>& ABytes, std::size_t AVersion) {
    EXPECT_EQ(ABytes[AVersion], AMajor);
    EXPECT_EQ(ABytes[AVersion + 1], 0);
  });
  EXPECT_EQ(Saved(*Loaded(AClassID, current)), current);
  struct TCase {
    const char* Name;
    std::vector<std::uint8_t> Stream;
    std::uint16_t Error;
  };
  const TCase cases[] = {
      {"minor version above",
       changed([](std::vector<std::uint8_t>& ABytes, std::size_t AVersion) { ABytes[AVersion + 1] = 1; }),
       kMsgFileVersionTooHigh},
      {"major version above",
       changed([&](std::vector<std::uint8_t>& ABytes, std::size_t AVersion) { ABytes[AVersion] = AMajor + 1; }),
       kMsgFileVersionTooHigh},
      {"another identifier",
       changed([](std::vector<std::uint8_t>& ABytes, std::size_t AVersion) { ABytes[AVersion - 1] = 'X'; }),
       kMsgObjectTypeIsNot},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    std::unique_ptr<TG_Varnik> object = AMake();
    TVarnikStream stream(c.Stream);
    EXPECT_EQ(RaisedError([&] { object->LoadVarnikClassFromStream(stream); }).GDError(), c.Error);
  }
}

}  // namespace varnik
