// The version history: stamping of new entries, stored entries kept, the entry's display name,
// the collection and the history with their class IDs, stream and JSON forms.
#include <gtest/gtest.h>

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/app/MessageStack.h"
#include "core/util/Messages.h"
#include "core/app/VersionHistory.h"
#include "core/model/ClassJson.h"
#include "core/model/ClassRegistry.h"
#include "core/model/CollectionOptions.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/DateText.h"
#include "core/util/ProcessInfo.h"
#include "core/util/UserDesktop.h"

namespace varnik {
namespace {

// The whole part counts days and the fraction is the time: 0.588298611 * 86400 is just under 50829
// seconds, or 14 h 7 min 9 s. The value lies slightly below the full second, so the expected names
// need rounding, as cutting off would show 08.
constexpr double kFifthMarch = 45356.588298611;  // 05.03.2024 14:07:09

class VersionHistoryTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterCoreClassesOnce(ProvideHistoryClasses); }
};

TEST_F(VersionHistoryTest, ANewEntryIsStampedWithNowAndTheProcessUser) {
  // With an empty process user, the comparison at the end could pass for an entry that was never
  // stamped.
  ASSERT_FALSE(GetWindowsUserName().empty());
  // The clock is read on both sides of the creation, so the stamp can be bounded without knowing
  // its exact value.
  const double before = LocalNowDateTime();
  auto item = TG_Varnik::CreateRoot<TGClass_HistoryItem>();
  const double after = LocalNowDateTime();
  EXPECT_GE(item->ChangeDateTime(), before);
  EXPECT_LE(item->ChangeDateTime(), after);
  // A bare time would be a fraction below 1 and would still satisfy the two bounds above if the
  // clock itself returned no date.
  EXPECT_GT(before, 45000);  // a date of this century, not a bare time
  EXPECT_EQ(item->User(), GetWindowsUserName());
}

TEST_F(VersionHistoryTest, ALoadedEntryKeepsItsStoredTimeAndUser) {
  auto item = TG_Varnik::CreateRoot<TGClass_HistoryItem>();
  // Time and user are both replaced by values that differ from the stamp made at creation. If
  // loading stamped the entry again, the comparisons below would fail.
  item->SetChangeDateTime(kFifthMarch);
  item->SetUser("Jürgen");
  auto loaded = StreamRoundTrip(*item);
  EXPECT_DOUBLE_EQ(loaded->ChangeDateTime(), kFifthMarch);
  EXPECT_EQ(loaded->User(), "Jürgen");
}

TEST_F(VersionHistoryTest, AStreamWithoutTheUserGetsTheProcessUser) {
  auto item = TG_Varnik::CreateRoot<TGClass_HistoryItem>();
  item->SetChangeDateTime(kFifthMarch);
  // Removes the property itself, which is different from storing an empty name. The assertion that
  // follows makes sure the stream really lacks it.
  item->FreeObject(TGClass_HistoryItem::UserIdent);
  ASSERT_EQ(item->FindProperty(TGClass_HistoryItem::UserIdent), nullptr);
  auto loaded = StreamRoundTrip(*item);
  // The default fills only the gap: the stored time survives although the user has to be supplied
  // on loading.
  EXPECT_DOUBLE_EQ(loaded->ChangeDateTime(), kFifthMarch);
  EXPECT_EQ(loaded->User(), GetWindowsUserName());
}

TEST_F(VersionHistoryTest, EntryNameShowsTimeAndUserInParentheses) {
  struct Case {
    char32_t TimeSeparator;
    std::string User;
    std::string Expected;
  };
  // The user is inserted unchanged: an empty one leaves "()", and one with its own parentheses
  // gets a second pair. The time separator comes from the locale, while the dots in the date stay
  // the same.
  const std::vector<Case> cases{
      {U':', "user7", "05.03.2024 14:07:09 (user7)"},
      {U':', "", "05.03.2024 14:07:09 ()"},
      {U':', "(Jörg)", "05.03.2024 14:07:09 ((Jörg))"},
      {U'.', "user7", "05.03.2024 14.07.09 (user7)"},
  };
  auto item = TG_Varnik::CreateRoot<TGClass_HistoryItem>();
  item->SetChangeDateTime(kFifthMarch);
  for (const Case& c : cases) {
    LocaleSettings settings;
    settings.TimeSeparator = c.TimeSeparator;
    // The guard has to live until the name has been built, as the separator is read during
    // GetUserClassName and not when the time is set.
    TLocaleGuard locale(settings);
    item->SetUser(c.User);
    EXPECT_EQ(item->GetUserClassName(), c.Expected);
  }
}

TEST_F(VersionHistoryTest, ImagesCollectionAndDisplayName) {
  auto history = TG_Varnik::CreateRoot<TGClass_VersionHistory>();
  EXPECT_EQ(TG_Varnik::CreateRoot<TGClass_HistoryItem>()->GetImageIndex(), 110);
  EXPECT_EQ(history->HistoryItems()->GetImageIndex(), 132);
  EXPECT_EQ(history->GetImageIndex(), 553);

  TCollectionOptions options;
  history->HistoryItems()->GetCollectionClassInfo(options);
  // Classes are compared by address, since each has a single class object.
  EXPECT_EQ(options.CollectionClass, &TGClass_HistoryItem::StaticVarnikClass());
  EXPECT_EQ(options.CollectionFrameOption, TCollectionFrameOptions{tcfb_allbuttons});
  EXPECT_EQ(options.HintRes, 0);
  EXPECT_EQ(options.MinItemCount, 0);
  // Matches the stream test below, which expects the entries back in the order they were added.
  EXPECT_TRUE(options.OrderImportant);

  struct Case {
    TResourceLanguage Language;
    std::string Expected;
  };
  // The same history object is asked under both languages, so its name must be looked up at each
  // call and not kept from the first one.
  for (const Case& c :
       std::vector<Case>{{gstr_english, "Versionlist"}, {gstr_german, "Versionen"}}) {
    TMessageTableGuard messages(TMessageSource::DataFile, c.Language);
    EXPECT_EQ(history->GetUserClassName(), c.Expected);
  }
}

TEST_F(VersionHistoryTest, TheOwnerAppendsEntriesThatKeepTheirOrderThroughTheStream) {
  auto history = TG_Varnik::CreateRoot<TGClass_VersionHistory>();
  EXPECT_EQ(history->StreamGUID(), "");
  EXPECT_EQ(history->HistoryItems()->Count(), 0);
  history->SetStreamGUID("{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
  // The names are deliberately not in byte order, where "Bodo" would come first, so sorting on the
  // way through the stream would show.
  const std::vector<std::string> users{"Änne", "Bodo", "Çelik"};
  for (std::size_t i = 0; i < users.size(); ++i) {
    // The entry is requested by class ID 1661. The cast gives nullptr if another class is created,
    // which the assertion catches before the entry is used.
    auto* entry =
        dynamic_cast<TGClass_HistoryItem*>(history->HistoryItems()->AddClassToCollection(1661));
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->User(), GetWindowsUserName());  // stamped by its defaults
    entry->SetUser(users[i]);
    // Each entry lies one day after the previous one, so times swapped between entries are noticed
    // too.
    entry->SetChangeDateTime(kFifthMarch + static_cast<double>(i));
  }

  std::vector<std::uint8_t> stored;
  auto loaded = StreamRoundTrip(*history, &stored);
  EXPECT_EQ(loaded->StreamGUID(), "{6F9619FF-8B86-D011-B42D-00C04FC964FF}");
  ASSERT_EQ(loaded->HistoryItems()->Count(), 3);
  for (std::int32_t i = 0; i < 3; ++i) {
    const TGClass_HistoryItem* entry = loaded->HistoryItems()->HistoryItem(i);
    ASSERT_NE(entry, nullptr);
    EXPECT_EQ(entry->User(), users[static_cast<std::size_t>(i)]);
    EXPECT_DOUBLE_EQ(entry->ChangeDateTime(), kFifthMarch + i);
  }
  // The index one past the end gives nullptr, not an error.
  EXPECT_EQ(loaded->HistoryItems()->HistoryItem(3), nullptr);
}

TEST_F(VersionHistoryTest, ClassIDsMakeTheRealClasses) {
  struct Case {
    std::uint16_t ClassID;
    const TVarnikClass* Class;
  };
  const std::vector<Case> cases{
      {1232, &TGClass_MessageStack::StaticVarnikClass()},
      {1661, &TGClass_HistoryItem::StaticVarnikClass()},
      {1662, &TGClass_HistoryItems::StaticVarnikClass()},
      {1663, &TGClass_VersionHistory::StaticVarnikClass()},
  };
  for (const Case& c : cases) {
    std::unique_ptr<TG_Varnik> object = CreateRootByClassID(c.ClassID);
    ASSERT_NE(object, nullptr) << c.ClassID;
    // IsExactly is stricter than a cast, which would also accept a derived class. The ID read back
    // from the object must be the one it was created with.
    EXPECT_TRUE(object->IsExactly(*c.Class)) << c.ClassID;
    EXPECT_EQ(object->GetVarnikClassRegGUID(), c.ClassID);
  }
}

TEST_F(VersionHistoryTest, JsonNamesOfTheItems) {
  struct Case {
    const TVarnikClass* Class;
    std::vector<std::string> Names;
  };
  // Each text is the stream ident, the property name and the class name, separated by spaces. The
  // member class of a collection is listed under ident 0. The order of the attributes counts as
  // well, as whole vectors are compared.
  const std::vector<Case> cases{
      {&TGClass_HistoryItem::StaticVarnikClass(),
       {"1 ChangeDateTime TG_PropertyDateTime", "2 User TG_PropertyString"}},
      {&TGClass_HistoryItems::StaticVarnikClass(), {"0 HistoryItem TGClass_HistoryItem"}},
      {&TGClass_VersionHistory::StaticVarnikClass(),
       {"1 StreamGUID TG_PropertyString", "2 HistoryItems TGClass_HistoryItems"}},
      {&TGClass_MessageStack::StaticVarnikClass(), {"1 Messages TGClass_StringList"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> names;
    for (const TVarnikAttribute& attribute : VarnikAttributes(*c.Class))
      names.push_back(std::to_string(attribute.StreamIdent()) + " " + attribute.PropertyName() +
                      " " + attribute.GClassName());
    EXPECT_EQ(names, c.Names) << c.Class->Name();
  }

  auto history = TG_Varnik::CreateRoot<TGClass_VersionHistory>();
  history->SetStreamGUID("G-1");
  auto* entry =
      dynamic_cast<TGClass_HistoryItem*>(history->HistoryItems()->AddClassToCollection(1661));
  ASSERT_NE(entry, nullptr);
  entry->SetUser("Jürgen");
  entry->SetChangeDateTime(kFifthMarch);
  const std::string json = history->SaveToClassJSONString();
  auto loaded = TG_Varnik::CreateRoot<TGClass_VersionHistory>();
  // Loads into an existing history, unlike StreamRoundTrip, which returns a new object. The target
  // starts without entries, so the one found afterwards comes from the JSON text.
  loaded->LoadFromClassJSONString(json);
  EXPECT_EQ(loaded->StreamGUID(), "G-1");
  ASSERT_EQ(loaded->HistoryItems()->Count(), 1) << json;
  EXPECT_EQ(loaded->HistoryItems()->HistoryItem(0)->User(), "Jürgen");
  // The tolerance is one millisecond, as a day has 86,400,000 of them. The stream tests compare
  // the same time with EXPECT_DOUBLE_EQ instead.
  EXPECT_NEAR(loaded->HistoryItems()->HistoryItem(0)->ChangeDateTime(), kFifthMarch,
              1.0 / 86'400'000);
}

}  // namespace
}  // namespace varnik
