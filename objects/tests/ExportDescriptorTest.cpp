// The export descriptor of the ground-description classes: set by a scope, put back on every
// path, and per thread.
#include "objects/grounddesc/ExportDescriptor.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <thread>

namespace varnik {
namespace {

TEST(ExportDescriptor, TheTextAfterTheFirstColon) {
  struct TCase {
    const char* DescriptionType;
    const char* Descriptor;
  };
  for (const TCase c : {TCase{"BOHRGUGL:SEP3", "SEP3"}, TCase{"BOHRGUGL", ""}, TCase{"A:B:C", "B:C"}, TCase{":", ""}})
    EXPECT_EQ(ExportDescriptorOf(c.DescriptionType), c.Descriptor) << c.DescriptionType;
}

TEST(ExportDescriptor, ScopesNestAndPutThePreviousBackAlsoWhenLeftByAnError) {
  EXPECT_EQ(CurrentExportDescriptor(), "");
  {
    const TExportDescriptorScope outer("SEP3");
    EXPECT_EQ(CurrentExportDescriptor(), "SEP3");
    try {
      const TExportDescriptorScope inner("DIN");
      EXPECT_EQ(CurrentExportDescriptor(), "DIN");
      // Another thread sees none.
      std::string seen = "unset";
      std::thread([&] { seen = CurrentExportDescriptor(); }).join();
      EXPECT_EQ(seen, "");
      throw std::runtime_error("stop");
    } catch (const std::runtime_error&) {
    }
    EXPECT_EQ(CurrentExportDescriptor(), "SEP3");
  }
  EXPECT_EQ(CurrentExportDescriptor(), "");
}

}  // namespace
}  // namespace varnik
