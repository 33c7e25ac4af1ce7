// The request history: its bound, finishing items and the transmission to the administration
// channel, which frees only what it sent that had finished.
#include "service/RequestHistory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/tests/support/TestSupport.h"
#include "service/HttpServerObject.h"

namespace varnik {
namespace {

class RequestHistoryTest : public ::testing::Test {
 protected:
  RequestHistoryTest() {
    RegisterCoreClassesOnce(&ProvideHttpServerClasses);
    FHistory = TG_Varnik::CreateRoot<TGClass_HTTP_RequestHistory>();
  }

  TGClass_HTTP_RequestHistoryItems& Items() const { return *FHistory->HTTP_RequestHistoryItems(); }

  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < Items().Count(); ++i) names.push_back(Items().Item(i)->RequestName());
    return names;
  }

  // Adds the named requests; those marked '+' are finished at once.
  std::vector<std::uint64_t> AddRequests(const std::vector<std::string>& requests) {
    std::vector<std::uint64_t> serials;
    for (const std::string& request : requests) {
      const bool finished = request.ends_with('+');
      const std::string name = finished ? request.substr(0, request.size() - 1) : request;
      serials.push_back(FHistory->AddItem(name, "a=1\r\nb=ü", 42));
      if (finished) FHistory->FinishItem(serials.back());
    }
    return serials;
  }

  std::unique_ptr<TGClass_HTTP_RequestHistory> FHistory;
};

// Beyond the bound the oldest item is used again for the newest: nothing of it may remain, and
// it streams as a new item with the same fields.
TEST_F(RequestHistoryTest, ItemBeyondTheBoundStartsAfresh) {
  std::vector<std::string> requests(kMaxRequestHistoryItems + 1, "/alt+");
  AddRequests(requests);
  const std::uint64_t serial = FHistory->AddItem("/Neu", "Ort=Köln", 9);
  ASSERT_EQ(Items().Count(), kMaxRequestHistoryItems + 1);
  TGClass_HTTP_RequestHistoryItem& item = *Items().Item(Items().Count() - 1);
  EXPECT_EQ(item.RequestName(), "/Neu");
  EXPECT_EQ(item.ParamInfo(), "Ort=Köln");
  EXPECT_EQ(item.HashCode(), 9);
  EXPECT_EQ(item.Serial(), serial);
  EXPECT_TRUE(item.Running());
  EXPECT_EQ(item.SortID, Items().Count());

  auto fresh = TG_Varnik::CreateRoot<TGClass_HTTP_RequestHistoryItem>();
  fresh->SetRequestName("/Neu");
  fresh->SetParamInfo("Ort=Köln");
  fresh->SetHashCode(9);
  fresh->SetStartTime(item.StartTime());
  TVarnikStream freshStream;
  fresh->SaveVarnikClassToStream(freshStream);
  TVarnikStream usedStream;
  item.SaveVarnikClassToStream(usedStream);
  EXPECT_EQ(usedStream.Bytes(), freshStream.Bytes());
}

TEST_F(RequestHistoryTest, NewItemRunsUntilFinished) {
  const std::uint64_t serial = FHistory->AddItem("/GetImage", "Größe=1", 7);
  const TGClass_HTTP_RequestHistoryItem& item = *Items().Item(0);
  EXPECT_EQ(item.RequestName(), "/GetImage");
  EXPECT_EQ(item.ParamInfo(), "Größe=1");
  EXPECT_EQ(item.HashCode(), 7);
  EXPECT_GT(item.StartTime(), 0.0);
  EXPECT_TRUE(item.Running());
  EXPECT_EQ(item.Duration(), 0);
  FHistory->FinishItem(serial);
  EXPECT_FALSE(item.Running());
  EXPECT_GE(item.FinishTime(), item.StartTime());
  FHistory->FinishItem(9999);  // gone or unknown: nothing
}

// The stored item has no field for it: a cancelled request says so on a line of its own after
// its parameters, and the class stream carries the same five items.
TEST_F(RequestHistoryTest, ACancelledRequestSaysSoInItsParameters) {
  TMessageTableGuard english{TMessageSource::DataFile, gstr_english};
  const struct {
    const char* ParamInfo;
    const char* Expected;
  } cases[] = {
      {"LAYOUT=Log\r\nScale=5\r\n", "LAYOUT=Log\r\nScale=5\r\ncancelled: the client closed the connection\r\n"},
      {"a=1\r\nb=ü", "a=1\r\nb=ü\r\ncancelled: the client closed the connection\r\n"},
      {"", "cancelled: the client closed the connection\r\n"},
  };
  for (const auto& c : cases) {
    const std::uint64_t serial = FHistory->AddItem("/GetImage", c.ParamInfo, 7);
    FHistory->FinishItem(serial, true);
    const TGClass_HTTP_RequestHistoryItem& item = *Items().Item(Items().Count() - 1);
    EXPECT_FALSE(item.Running()) << c.ParamInfo;
    EXPECT_EQ(item.ParamInfo(), c.Expected) << c.ParamInfo;
  }
  const std::uint64_t finished = FHistory->AddItem("/GetImage", "a=1\r\n", 7);
  FHistory->FinishItem(finished, false);
  EXPECT_EQ(Items().Item(Items().Count() - 1)->ParamInfo(), "a=1\r\n");

  TVarnikStream stream(FHistory->PrepareTransmission().Stream);
  auto loaded = TG_Varnik::CreateRoot<TGClass_HTTP_RequestHistory>();
  loaded->LoadVarnikClassFromStream(stream);
  EXPECT_EQ(loaded->HTTP_RequestHistoryItems()->Item(0)->ParamInfo(), cases[0].Expected);
}

TEST_F(RequestHistoryTest, DurationInMilliseconds) {
  struct Case {
    double Start;
    double Finish;
    std::int64_t Expected;
  };
  const double day = 45000.0;
  const std::vector<Case> cases = {
      {day, day + 1.5 / 86400.0, 1500}, {day, day, 0}, {day, day - 1.0 / 86400.0, 0}, {day, 0.0, 0}};
  FHistory->AddItem("/x", "", 0);
  TGClass_HTTP_RequestHistoryItem& item = *Items().Item(0);
  for (const Case& c : cases) {
    item.SetStartTime(c.Start);
    item.SetFinishTime(c.Finish);
    EXPECT_EQ(item.Duration(), c.Expected) << c.Finish - c.Start;
  }
}

TEST_F(RequestHistoryTest, HoldsAtMost1001Items) {
  for (int i = 0; i < 1001; ++i) FHistory->AddItem("r" + std::to_string(i), "", i);
  EXPECT_EQ(FHistory->ItemCount(), 1001);
  FHistory->AddItem("neu", "", 0);
  ASSERT_EQ(FHistory->ItemCount(), 1001);
  EXPECT_EQ(Items().Item(0)->RequestName(), "r1");
  EXPECT_EQ(Items().Item(1000)->RequestName(), "neu");
}

// The oldest items are taken out in batches: whatever the number of requests, the history
// shows the newest 1001 in order, numbered by position, and an item dropped while it ran is
// not finished by its request's end.
TEST_F(RequestHistoryTest, LongRunsKeepTheNewest1001InOrder) {
  const int cases[] = {1002, 1001 + 255, 1001 + 256, 1001 + 257, 1001 + 700, 3 * 1001 + 5};
  for (const int added : cases) {
    FHistory = TG_Varnik::CreateRoot<TGClass_HTTP_RequestHistory>();
    std::vector<std::uint64_t> serials;
    for (int i = 0; i < added; ++i) serials.push_back(FHistory->AddItem("r" + std::to_string(i), "", i));
    const std::uint64_t dropped = serials[static_cast<std::size_t>(added - 1002)];
    FHistory->FinishItem(dropped);
    ASSERT_EQ(FHistory->ItemCount(), 1001) << added;
    const TRequestHistoryTransmission sent = FHistory->PrepareTransmission();
    EXPECT_TRUE(sent.FinishedSerials.empty()) << added;
    for (std::int32_t i = 0; i < Items().Count(); ++i) {
      const TGClass_HTTP_RequestHistoryItem& item = *Items().Item(i);
      ASSERT_EQ(item.RequestName(), "r" + std::to_string(added - 1001 + i)) << added;
      EXPECT_EQ(item.HashCode(), added - 1001 + i);
      EXPECT_TRUE(item.Running());
    }
    EXPECT_EQ(Items().Item(1000)->SortID, 1001) << added;
    // Streamed and loaded again: the same 1001 items, none of them taken for dropped.
    TVarnikStream stream(FHistory->PrepareTransmission().Stream);
    FHistory->AddItem("danach", "", 0);
    FHistory->LoadVarnikClassFromStream(stream);
    EXPECT_EQ(FHistory->ItemCount(), 1001) << added;
  }
}

TEST_F(RequestHistoryTest, SetTransmittedKeepsRunningItemsAndTheLast) {
  AddRequests({"a+", "b+", "c+", "d+", "e+", "lauf", "f+", "g+", "h+", "i+", "j+"});
  FHistory->SetTransmitted(true);
  EXPECT_EQ(Names(), (std::vector<std::string>{"lauf", "j"}));
  EXPECT_TRUE(FHistory->Transmitted());
  FHistory->SetTransmitted(false);
  EXPECT_FALSE(FHistory->Transmitted());
}

TEST_F(RequestHistoryTest, MarkTransmittedFreesOnlyWhatWasSentFinished) {
  const std::vector<std::uint64_t> serials = AddRequests({"a+", "lauf", "b+", "später"});
  const TRequestHistoryTransmission sent = FHistory->PrepareTransmission();
  // Meanwhile: the running item finishes and a new request arrives.
  FHistory->FinishItem(serials[1]);
  FHistory->FinishItem(serials[3]);
  AddRequests({"neu+"});
  FHistory->MarkTransmitted(sent);
  EXPECT_EQ(Names(), (std::vector<std::string>{"lauf", "später", "neu"}));
  EXPECT_TRUE(FHistory->Transmitted());

  // A second mark of the same transmission frees nothing more.
  FHistory->MarkTransmitted(sent);
  EXPECT_EQ(Names(), (std::vector<std::string>{"lauf", "später", "neu"}));
}

TEST_F(RequestHistoryTest, MarkTransmittedKeepsTheLastItemEvenWhenSent) {
  AddRequests({"a+", "b+"});
  FHistory->MarkTransmitted(FHistory->PrepareTransmission());
  EXPECT_EQ(Names(), (std::vector<std::string>{"b"}));
}

TEST_F(RequestHistoryTest, TransmissionIsTheClassStreamOfTheHistory) {
  AddRequests({"/Login+", "/GetPortalPage"});
  const TRequestHistoryTransmission sent = FHistory->PrepareTransmission();
  TVarnikStream stream(sent.Stream);
  auto loaded = TG_Varnik::CreateRoot<TGClass_HTTP_RequestHistory>();
  loaded->LoadVarnikClassFromStream(stream);
  const TGClass_HTTP_RequestHistoryItems& items = *loaded->HTTP_RequestHistoryItems();
  ASSERT_EQ(items.Count(), 2);
  EXPECT_EQ(items.Item(0)->RequestName(), "/Login");
  EXPECT_FALSE(items.Item(0)->Running());
  EXPECT_EQ(items.Item(1)->RequestName(), "/GetPortalPage");
  EXPECT_TRUE(items.Item(1)->Running());
  EXPECT_EQ(items.Item(1)->ParamInfo(), "a=1\r\nb=ü");
  EXPECT_EQ(items.Item(1)->HashCode(), 42);
}

}  // namespace
}  // namespace varnik
