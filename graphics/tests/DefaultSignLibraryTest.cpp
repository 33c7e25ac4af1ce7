// The sign library that new sign references name.
#include <gtest/gtest.h>


#include "graphics/signs/DefaultSignLibrary.h"

using namespace varnik;

namespace {

TEST(DefaultSignLibraryTest, DefaultSignLibraryStartsAsTheBuiltInOne) {
  EXPECT_EQ(DefaultSignLibrary(), "VARNDEF");
  SetDefaultSignLibrary("MYSIGNS");
  EXPECT_EQ(DefaultSignLibrary(), "MYSIGNS");
  SetDefaultSignLibrary(BuiltInSignLibrary);
  EXPECT_EQ(DefaultSignLibrary(), "VARNDEF");
}

}  // namespace
