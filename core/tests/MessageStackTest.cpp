// The message stack: adding lines, the transmitted flag, the class stream the administration
// channel sends, and taking lines while another thread adds them without losing any.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdint>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "core/app/MessageStack.h"
#include "core/app/VersionHistory.h"
#include "core/util/ClassStream.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"

namespace varnik {
namespace {

using Lines = std::vector<std::string>;

class MessageStackTest : public ::testing::Test {
 protected:
  void SetUp() override { RegisterCoreClassesOnce(ProvideHistoryClasses); }

  // Created with the fixture, before SetUp runs. GoogleTest builds a new fixture for each test, so
  // no lines or flags carry over.
  std::unique_ptr<TGClass_MessageStack> FStack = TG_Varnik::CreateRoot<TGClass_MessageStack>();
};

// The lines held by a stream the stack handed out.
Lines LinesOfTransmission(const TMessageStackTransmission& transmission) {
  // Decodes into a separate stack, so reading a transmission neither frees lines nor changes the
  // flag of the stack under test.
  auto received = TG_Varnik::CreateRoot<TGClass_MessageStack>();
  TVarnikStream stream(transmission.Stream);
  received->LoadVarnikClassFromStream(stream);
  return received->MessageLines();
}

TEST_F(MessageStackTest, ANewStackIsEmptyAndNotTransmitted) {
  // An ASSERT, because the next line dereferences the pointer.
  ASSERT_NE(FStack->Messages(), nullptr);
  EXPECT_EQ(FStack->Messages()->Count(), 0);
  EXPECT_FALSE(FStack->Transmitted());
}

TEST_F(MessageStackTest, LinesAreAppendedInOrderAndClearTheFlag) {
  FStack->AddString("Dienst gestartet");
  // Setting the flag also empties the stack, which is why "Dienst gestartet" is absent from the
  // expected lines below.
  FStack->SetTransmitted(true);
  const TStringList list{"__________00001__Begin: READCMDSET:____Wells", "", "Grünwald"};
  FStack->AddItems(list);
  EXPECT_FALSE(FStack->Transmitted());
  FStack->AddString("Ende");
  EXPECT_EQ(FStack->MessageLines(),
            (Lines{"__________00001__Begin: READCMDSET:____Wells", "", "Grünwald", "Ende"}));
}

TEST_F(MessageStackTest, WritingTransmitted) {
  FStack->AddString("eins");
  FStack->AddString("zwei");
  FStack->AddString("drei");
  // Writing false frees nothing: all three lines stay. Only writing true empties the stack.
  FStack->SetTransmitted(false);
  EXPECT_EQ(FStack->MessageLines().size(), 3u);
  EXPECT_FALSE(FStack->Transmitted());

  FStack->SetTransmitted(true);
  EXPECT_TRUE(FStack->MessageLines().empty());
  EXPECT_TRUE(FStack->Transmitted());

  FStack->AddString("vier");
  EXPECT_EQ(FStack->MessageLines(), (Lines{"vier"}));
  EXPECT_FALSE(FStack->Transmitted());
}

TEST_F(MessageStackTest, TheTransmissionIsTheStacksClassStream) {
  FStack->AddString("Straße");
  FStack->AddString("");
  const TMessageStackTransmission transmission = FStack->PrepareTransmission();
  EXPECT_EQ(LinesOfTransmission(transmission), (Lines{"Straße", ""}));

  TVarnikStream direct;
  FStack->SaveVarnikClassToStream(direct);
  EXPECT_EQ(transmission.Stream, direct.Bytes());
  EXPECT_EQ(FStack->MessageLines().size(), 2u);  // preparing frees nothing
}

TEST_F(MessageStackTest, MarkingFreesOnlyTheLinesThatWereSent) {
  FStack->AddString("a");
  FStack->AddString("b");
  const TMessageStackTransmission first = FStack->PrepareTransmission();
  FStack->AddString("c");  // arrives while the stream is on its way

  // The transmission covers "a" and "b" only. "c" was never sent, so it stays, and the flag stays
  // false while a line is waiting.
  FStack->MarkTransmitted(first);
  EXPECT_EQ(FStack->MessageLines(), (Lines{"c"}));
  EXPECT_FALSE(FStack->Transmitted());

  // The same transmission marked again (a second fetch) frees nothing more.
  FStack->MarkTransmitted(first);
  // A transmission must stand for particular lines, not just a number of them. Removing two from
  // the front again would lose the unsent "c".
  EXPECT_EQ(FStack->MessageLines(), (Lines{"c"}));

  const TMessageStackTransmission second = FStack->PrepareTransmission();
  EXPECT_EQ(LinesOfTransmission(second), (Lines{"c"}));
  FStack->MarkTransmitted(second);
  EXPECT_TRUE(FStack->MessageLines().empty());
  EXPECT_TRUE(FStack->Transmitted());

  // After writing the flag emptied the stack, the lines are still counted right.
  FStack->AddString("d");
  const TMessageStackTransmission third = FStack->PrepareTransmission();
  FStack->SetTransmitted(true);
  FStack->AddString("e");
  // The third transmission covered "d", which writing the flag has already removed. Marking it now
  // must not take "e" in its place.
  FStack->MarkTransmitted(third);
  EXPECT_EQ(FStack->MessageLines(), (Lines{"e"}));
}

TEST_F(MessageStackTest, NoLineIsLostWhileAnotherThreadAdds) {
  constexpr int kLines = 20000;
  std::atomic<bool> done{false};
  std::thread producer([&] {
    for (int i = 0; i < kLines; ++i) {
      if (i % 3 == 0) {
        FStack->AddString("Zeile " + std::to_string(i));
      } else {
        FStack->AddItems(TStringList{"Zeile " + std::to_string(i)});
      }
    }
    // Set only after the last add, so the fetching loop cannot stop while lines are still to come.
    done = true;
  });

  Lines received;
  // Lines added between preparing and marking are not in the stream, so they must survive the
  // marking and appear in the next round. Only the main thread touches received, so it needs no
  // lock.
  auto fetch = [&] {
    const TMessageStackTransmission transmission = FStack->PrepareTransmission();
    const Lines lines = LinesOfTransmission(transmission);
    received.insert(received.end(), lines.begin(), lines.end());
    FStack->MarkTransmitted(transmission);
  };
  while (!done) fetch();
  producer.join();
  // Lines may have arrived after the last round prepared its stream and before done was seen. Once
  // the producer has been joined, this fetch collects that rest.
  fetch();

  // A smaller count means lost lines, a larger one lines sent twice. The ASSERT also protects the
  // indexing below, which then checks the order.
  ASSERT_EQ(received.size(), static_cast<std::size_t>(kLines));
  for (int i = 0; i < kLines; ++i)
    ASSERT_EQ(received[static_cast<std::size_t>(i)], "Zeile " + std::to_string(i));
  EXPECT_TRUE(FStack->MessageLines().empty());
  EXPECT_TRUE(FStack->Transmitted());
}

}  // namespace
}  // namespace varnik
