// Scene lists of sections and site plans as stream bytes: written, read back, their header's
// version changed, and two scene names turned into the 8-bit texts of version 0.16.
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/ClassStream.h"
#include "core/util/VarnikError.h"

namespace varnik {

// The minor version byte of a header with a 15-character identifier ("Varnik20-SSCENE").
inline constexpr std::size_t kSceneStreamMinorAt = 4 + 15 + 1;

// The names the version-0.16 tests give their two scenes.
inline constexpr std::string_view kAnsiSceneName1 = "K\u00f6ln \u20ac", kAnsiSceneName2 = "S\u00fcd";

inline std::string StreamBytes(TG_Varnik& AObject) {
  TVarnikStream stream;
  AObject.SaveVarnikClassToStream(stream);
  return {reinterpret_cast<const char*>(stream.Data()), static_cast<std::size_t>(stream.Size())};
}

template <class T>
std::unique_ptr<T> LoadFromBytes(const std::string& ABytes) {
  auto loaded = TG_Varnik::CreateRoot<T>();
  TVarnikStream in(std::vector<std::uint8_t>(ABytes.begin(), ABytes.end()));
  loaded->LoadVarnikClassFromStream(in);
  return loaded;
}

// Each of the two names as UTF-16LE with its 32-bit byte count becomes code page 1252 with a
// 16-bit character count, and the header says 0.16.
inline void ToVersion16Names(std::string& ABytes) {
  const std::vector<std::pair<std::string, std::string>> names = {
      {std::string("\x0c\0\0\0K\0\xf6\0l\0n\0 \0\xac\x20", 16), std::string("\x06\0K\xf6ln \x80", 8)},
      {std::string("\x06\0\0\0S\0\xfc\0d\0", 10), std::string("\x03\0S\xfc" "d", 5)},
  };
  for (const auto& [wide, ansi] : names) {
    const std::size_t at = ABytes.find(wide);
    ASSERT_NE(at, std::string::npos);
    ABytes.replace(at, wide.size(), ansi);
  }
  ABytes[kSceneStreamMinorAt] = 16;
}

// 17 and 18 load (with ACount scenes), 19 is newer than the identifier (1627), and up to 15 the
// old object's class is not registered until the legacy library is there (3208).
template <class TScenes>
void ExpectTheVersionChoosesTheReader(const std::string& ACurrent, std::int32_t ACount) {
  struct TCase {
    std::uint8_t Minor;
    std::uint16_t Error;  // 0: loads
  };
  for (const TCase& c : {TCase{18, 0}, TCase{17, 0}, TCase{19, 1627}, TCase{15, 3208}, TCase{3, 3208}}) {
    SCOPED_TRACE(static_cast<int>(c.Minor));
    std::string bytes = ACurrent;
    bytes[kSceneStreamMinorAt] = static_cast<char>(c.Minor);
    std::uint16_t error = 0;
    try {
      EXPECT_EQ(LoadFromBytes<TScenes>(bytes)->Count(), ACount);
    } catch (const EVarnikError& e) {
      error = e.GDError();
    }
    EXPECT_EQ(error, c.Error);
  }
}

}  // namespace varnik
