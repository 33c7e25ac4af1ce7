// Portal request data: the sections and keys read, queries split at "~" or "+", the selected
// object of the object manager, and what assigning another request's data replaces or appends.
#include "graphics/document/PortalData.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnik {
namespace {

// Feeds ini-style request texts to TGO_PortalData and compares what its fields hold afterwards.
// Lines and Queries copy the string lists and queries into plain vectors, so that a whole list,
// its order included, is compared in one expectation. The tests build their own data objects and
// share no state. Reading a text replaces what the object held, while assigning from another
// object appends to some lists, and the tests tell the two apart.
std::vector<std::string> Lines(const TStringList& list) { return {list.begin(), list.end()}; }

struct TQuery {
  std::string Name;
  std::vector<std::string> Params;
  // The memberwise comparison lets a vector of queries be compared as a whole: name, parameters
  // and their order.
  bool operator==(const TQuery&) const = default;
};

std::vector<TQuery> Queries(const TGO_PortalData& data) {
  std::vector<TQuery> queries;
  for (const TGO_PortalQuery& query : data.PortalQueries) queries.push_back({query.QueryName, Lines(query.QueryParams)});
  return queries;
}

TEST(PortalDataTest, ReadsEverySectionIgnoringTheCaseOfSectionsAndKeys) {
  TGO_PortalData data;
  data.InitFromRequestString(
      "[DATABASE]\r\nname=VarnikDemo\r\nUSERNAME=web\r\nPassword=s3cret\r\n"
      "[Objects]\r\nObjectID1=P1-0001\r\nobjectid2=P1-0002\r\nOther=X\r\nObject=Y\r\n"
      "[QLConfigs]\r\nQLConfig1=Wells.qvc\r\nqlconfig2=Rivers.qvc\r\nConfig=Z\r\n"
      "[params]\r\nVersionName=V2\r\nScale=2500\r\n"
      "[Document]\r\nName=Report.pdf\r\n");
  EXPECT_EQ(data.DataBase, "VarnikDemo");
  EXPECT_EQ(data.UserName, "web");
  EXPECT_EQ(data.Password, "s3cret");
  // Keys count by their prefix in any case, so "objectid2" is taken, while "Other" and the shorter
  // "Object" are left out.
  EXPECT_EQ(Lines(data.ObjectIDs), (std::vector<std::string>{"P1-0001", "P1-0002"}));
  EXPECT_EQ(Lines(data.QLConfigs), (std::vector<std::string>{"Wells.qvc", "Rivers.qvc"}));
  EXPECT_EQ(data.VersionName, "V2");
  EXPECT_EQ(data.Scale, 2500);
  EXPECT_EQ(data.DocumentName, "Report.pdf");
  EXPECT_TRUE(data.PortalQueries.empty());
  EXPECT_FALSE(data.ClientCall);
  EXPECT_EQ(data.ReportName, "");
}

TEST(PortalDataTest, MissingSectionsGiveEmptyFieldsAndABadScaleZero) {
  struct TCase {
    std::string Text;
    std::int32_t Scale;
  };
  // Text that is no number gives 0, as a missing entry does, but a negative number is kept: "-5"
  // stays -5.
  for (const TCase& c : std::vector<TCase>{{"", 0}, {"[Params]\r\nScale=abc\r\n", 0}, {"[Params]\r\nScale=\r\n", 0},
                                           {"[Params]\r\nScale=-5\r\n", -5}}) {
    TGO_PortalData data;
    data.ObjectIDs.Add("stale");
    data.InitFromRequestString(c.Text);
    EXPECT_EQ(data.Scale, c.Scale) << c.Text;
    EXPECT_EQ(data.DataBase, "") << c.Text;
    EXPECT_EQ(data.DocumentName, "") << c.Text;
    EXPECT_EQ(data.ObjectIDs.Count(), 0) << "the list is replaced: " << c.Text;
  }
}

TEST(PortalDataTest, QueryValuesSplitAtTildeWhenTheyHoldOneElseAtPlus) {
  struct TCase {
    std::string Value;
    std::vector<TQuery> Queries;
  };
  // One "~" anywhere makes "~" the separator and leaves "+" as plain text. Thus " Wells ~ 2020 + 1
  // ~ ~Berlin " gives the name "Wells" and the parameters "2020 + 1" and "Berlin": parts are
  // trimmed and the blank one is dropped. If no part remains, as in "~~", no query is added.
  const std::vector<TCase> cases = {
      {"Wells~2020~Berlin", {{"Wells", {"2020", "Berlin"}}}},
      {"Springs+A", {{"Springs", {"A"}}}},
      {" Wells ~ 2020 + 1 ~ ~Berlin ", {{"Wells", {"2020 + 1", "Berlin"}}}},
      {"Lakes", {{"Lakes", {}}}},
      {"~~", {}},
      {"+ +", {}},
      {"", {}},
  };
  for (const TCase& c : cases) {
    TGO_PortalData data;
    data.InitFromRequestString("[QueryParams]\r\nQuery1=" + c.Value + "\r\n");
    EXPECT_EQ(Queries(data), c.Queries) << c.Value;
  }
  TGO_PortalData both;
  both.InitFromRequestString("[QueryParams]\r\nQuery1=Wells~2020~Berlin\r\nquery2=Springs+A\r\nParam=Q+1\r\n");
  // Each value picks its separator for itself, and "Param" adds no query although its value could
  // be split.
  EXPECT_EQ(Queries(both), (std::vector<TQuery>{{"Wells", {"2020", "Berlin"}}, {"Springs", {"A"}}}));
}

TEST(PortalDataTest, OnlyAFirstObjectIdAsksForTheSelectedObject) {
  struct TCase {
    std::string Objects;
    bool Selected;
  };
  const std::vector<TCase> cases = {
      {"ObjectID1=selectedvomobject\r\n", true},
      {"ObjectID1=SelectedVOMObject\r\nObjectID2=P1\r\n", true},
      {"ObjectID1=P1\r\nObjectID2=SelectedVOMObject\r\n", false},
      {"", false},
  };
  for (const TCase& c : cases) {
    TGO_PortalData data;
    // The request text goes straight into the call, with no InitFromRequestString before it.
    EXPECT_EQ(data.ObjectIsSelectedVOMObject("[Objects]\r\n" + c.Objects), c.Selected) << c.Objects;
  }
}

TEST(PortalDataTest, AssigningTwiceAppendsTheObjectsTwiceButReplacesTheQueries) {
  TGO_PortalData source;
  source.InitFromRequestString(
      "[Database]\r\nName=D\r\nUsername=U\r\nPassword=P\r\n[Objects]\r\nObjectID1=O1\r\nObjectID2=O2\r\n"
      "[QueryParams]\r\nQuery1=Wells~1\r\n[QLConfigs]\r\nQLConfig1=C1\r\n[Params]\r\nVersionName=V\r\nScale=100\r\n"
      "[DOCUMENT]\r\nName=Doc\r\n");
  source.ReportName = "R";
  source.ClientCall = true;
  TGO_PortalData target;
  target.ObjectIDs.Add("O0");
  target.AssignPortalData(source);
  target.AssignPortalData(source);
  // The entry "O0" stays in front, and each assignment adds two more, which makes five.
  EXPECT_EQ(Lines(target.ObjectIDs), (std::vector<std::string>{"O0", "O1", "O2", "O1", "O2"}));
  EXPECT_EQ(Lines(target.QLConfigs), (std::vector<std::string>{"C1", "C1"}));
  EXPECT_EQ(Queries(target), (std::vector<TQuery>{{"Wells", {"1"}}}));
  EXPECT_EQ(target.DataBase, "D");
  EXPECT_EQ(target.UserName, "U");
  EXPECT_EQ(target.Password, "P");
  EXPECT_EQ(target.VersionName, "V");
  EXPECT_EQ(target.Scale, 100);
  // The source holds "R", "Doc" and true here, so these defaults show that assigning leaves the
  // three fields alone.
  EXPECT_EQ(target.ReportName, "");
  EXPECT_EQ(target.DocumentName, "");
  EXPECT_FALSE(target.ClientCall);

  // The list being read is also the one that grows, so copying must end at the count it began
  // with: 5 entries become 10.
  target.AssignPortalData(target);
  EXPECT_EQ(target.ObjectIDs.Count(), 10) << "assigned to itself, its lists append their own copies";
}

TEST(PortalDataTest, NewLinkJumpItemLeadsNowhere) {
  const TGO_LinkJumpItem item;
  EXPECT_EQ(item.LinkType, glinkt_None);
  EXPECT_EQ(item.RequestParams.Count(), 0);
  EXPECT_EQ(item.ClientJumpPageNumber, 0);
}

}  // namespace
}  // namespace varnik
