// The keyboard shortcut: its validity rule, the identity test and the class stream.
#include "core/model/ShortCut.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/model/ClassRegistry.h"
#include "core/util/ClassStream.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

class ShortCutTest : public TCoreClassesTest {};

struct TKeys {
  bool Shift = false;
  bool Ctrl = false;
  bool Alt = false;
  std::string Letter;
};

std::unique_ptr<TGClass_ShortCut> ShortCutOf(const TKeys& keys) {
  auto shortCut = TG_Varnik::CreateRoot<TGClass_ShortCut>();
  shortCut->SetShift(keys.Shift);
  shortCut->SetCtrl(keys.Ctrl);
  shortCut->SetAlt(keys.Alt);
  shortCut->SetLetter(keys.Letter);
  return shortCut;
}

TEST_F(ShortCutTest, ValidOnlyAsKeyWithModifierOrAsNothing) {
  struct Case {
    TKeys keys;
    bool valid;
  };
  const std::vector<Case> cases = {
      {{false, true, false, "K"}, true},
      {{true, true, true, "Ä"}, true},
      {{false, false, true, "F5"}, true},
      {{false, false, false, "K"}, false},
      {{false, true, false, ""}, false},
      {{true, false, true, ""}, false},
      {{false, false, false, ""}, true},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ShortCutOf(c.keys)->IsValidCombination(), c.valid)
        << c.keys.Shift << c.keys.Ctrl << c.keys.Alt << " " << c.keys.Letter;
  }
}

TEST_F(ShortCutTest, SameShortCutComparesEveryItem) {
  auto first = TG_Varnik::CreateRoot<TGClass_ShortCut>();
  auto second = TG_Varnik::CreateRoot<TGClass_ShortCut>();
  EXPECT_TRUE(first->IsSameShortCut(second.get()));
  EXPECT_FALSE(first->IsSameShortCut(nullptr));

  const std::vector<TKeys> variants = {
      {true, false, false, ""}, {false, true, false, ""}, {false, false, true, ""},
      {false, false, false, "k"}};
  const TKeys base{false, false, false, "K"};
  auto reference = ShortCutOf(base);
  EXPECT_TRUE(reference->IsSameShortCut(ShortCutOf(base).get()));
  for (const TKeys& keys : variants) {
    TKeys changed = base;
    changed.Shift = keys.Shift;
    changed.Ctrl = keys.Ctrl;
    changed.Alt = keys.Alt;
    if (!keys.Letter.empty()) changed.Letter = keys.Letter;
    EXPECT_FALSE(reference->IsSameShortCut(ShortCutOf(changed).get())) << keys.Letter;
  }
}

TEST_F(ShortCutTest, StoresFlagsAsBytesAndRoundTrips) {
  auto shortCut = ShortCutOf({true, false, true, "K"});
  EXPECT_EQ(shortCut->FindProperty(1)->Kind(), TPropertyKind::Byte);
  EXPECT_EQ(shortCut->GetPVByte(1), 1);

  TVarnikStream out;
  shortCut->SaveVarnikClassToStream(out);
  // Record: type 1, ident 0, class 845, four items: bytes 1, 0, 1 and the text "K".
  const std::vector<std::uint8_t> expected = {
      0x01, 0x00, 0x4D, 0x03, 0x04, 0x00, 0x00, 0x00, 0x03, 0x01, 0x01, 0x03, 0x02, 0x00,
      0x03, 0x03, 0x01, 0x02, 0x04, 0x02, 0x00, 0x00, 0x00, 0x4B, 0x00};
  EXPECT_EQ(out.Bytes(), expected);

  auto loaded = TG_Varnik::CreateRoot<TGClass_ShortCut>();
  TVarnikStream in(out.Bytes());
  loaded->LoadVarnikClassFromStream(in);
  EXPECT_TRUE(loaded->Shift());
  EXPECT_FALSE(loaded->Ctrl());
  EXPECT_TRUE(loaded->Alt());
  EXPECT_EQ(loaded->Letter(), "K");
  EXPECT_TRUE(loaded->IsSameShortCut(shortCut.get()));
}

}  // namespace
}  // namespace varnik
