// The typed portal request: its ini form read (defaults, integers, trimmed values, the prefixed
// lists), written and read back, the named lists' replacing, and the location's object ID.
#include "graphics/document/PortalRequest.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace varnik {
namespace {

// Checks the conversion between a portal request's ini text and the typed TPortalRequest in both
// directions. PortalRequestFromIniText fills the fields, with defaults for absent entries, and
// PortalRequestToIniText writes them back. Some details do not survive that trip, such as the
// password, so the round-trip tests adjust the expected request before comparing. The last tests
// cover the helpers that replace list entries by name and the text built for a location.
TEST(TypedPortalRequestTest, AnEmptyTextGivesTheDefaultsOfAbsentEntries) {
  const TPortalRequest request = PortalRequestFromIniText("");
  EXPECT_EQ(request, TPortalRequest());
  EXPECT_EQ(request.PageNumber, 1);
  EXPECT_EQ(request.ImageType, 11);
  // This is the resolution of the image. The one for the page is a separate field with a flag
  // telling whether it was given.
  EXPECT_EQ(request.Resolution, 1000);
  EXPECT_EQ(request.Compression, 70);
  EXPECT_EQ(request.Scale, 0);
  EXPECT_TRUE(request.EncodeURL);
  EXPECT_FALSE(request.HasPageResolution);
}

TEST(TypedPortalRequestTest, ReadsEveryEntryIgnoringCaseAndBlanksAtTheEnds) {
  // Integers may be hexadecimal, as "$10" for 16 and "0x3" for 3. "Resolution" under [params]
  // fills PageResolution, not the image's Resolution.
  const TPortalRequest request = PortalRequestFromIniText(
      "[params]\r\nexecute = ProducePortalImage \r\nPORTAL=$10\r\nPageNumber=0x3\r\nLAYOUT= C:\\L\\a.vlo\r\n"
      "Scale=2500\r\nRESULTTYPE=pagecount\r\nIMAGEONLY=1\r\nEncodeURL=0\r\nResolution=300\r\n"
      "ElementName=Titel\r\nOutFileName=/tmp/x.png\r\n"
      "[IMAGE]\r\nImageType=41\r\nCompression=101\r\n"
      "[Database]\r\nName=Demo\r\nUsername=web\r\nPassword=s3cret\r\n"
      "[Objects]\r\nName=Demo\r\nObjectID1=P1\r\nobjectid2=P2\r\nOther=X\r\n"
      "[QueryParams]\r\nQuery1=Wells~2020\r\nParam=no\r\n[QLConfigs]\r\nQLConfigA=1\r\n");
  EXPECT_EQ(request.Execute, "ProducePortalImage");
  EXPECT_EQ(request.Portal, 16);
  EXPECT_EQ(request.PageNumber, 3);
  EXPECT_EQ(request.LayoutFile, "C:\\L\\a.vlo");
  EXPECT_EQ(request.Scale, 2500);
  EXPECT_TRUE(request.ScaleNamed);
  EXPECT_TRUE(request.IsPageCount());
  EXPECT_TRUE(request.ImageOnly);
  EXPECT_FALSE(request.EncodeURL);
  EXPECT_TRUE(request.HasPageResolution);
  EXPECT_EQ(request.PageResolution, 300);
  EXPECT_EQ(request.ElementName, "Titel");
  EXPECT_EQ(request.OutFileName, "/tmp/x.png");
  EXPECT_EQ(request.ImageType, 41);
  EXPECT_EQ(request.Compression, 101);  // the recording refuses it, not the reader
  EXPECT_EQ(request.DatabaseName, "Demo");
  EXPECT_EQ(request.UserName, "web");
  EXPECT_EQ(request.Password, "s3cret");
  // Entries are chosen by the prefix "ObjectID" in any case, so "Name" and "Other" in the same
  // section are passed over.
  EXPECT_EQ(request.ObjectIDTexts(), (std::vector<std::string>{"P1", "P2"}));
  // The value is kept whole, with its "~". Splitting it into name and parameters happens in
  // TGO_PortalData.
  EXPECT_EQ(request.QueryValues, (std::vector<TPortalNamedValue>{{"Query1", "Wells~2020"}}));
  EXPECT_EQ(request.QuickSettings, (std::vector<TPortalNamedValue>{{"QLConfigA", "1"}}));
}

// The page resolution is decimal alone: a hexadecimal one counts as none given.
TEST(TypedPortalRequestTest, APageResolutionIsReadOnlyAsADecimalInteger) {
  struct TCase {
    std::string Value;
    bool Given;
    std::int32_t Resolution;
  };
  // The flag is what separates "not given" from a value, as both refused texts leave 0. A negative
  // number is read as it stands, so a range check is left to later code.
  for (const TCase& c : std::vector<TCase>{{"300", true, 300}, {"-5", true, -5}, {"$100", false, 0}, {"abc", false, 0}, {"", false, 0}}) {
    const TPortalRequest request = PortalRequestFromIniText("[Params]\nResolution=" + c.Value + "\n");
    EXPECT_EQ(request.HasPageResolution, c.Given) << c.Value;
    EXPECT_EQ(request.PageResolution, c.Resolution) << c.Value;
  }
}

TEST(TypedPortalRequestTest, AWrittenRequestReadsBackTheSameWithoutItsPassword) {
  TPortalRequest request;
  request.Execute = std::string(kExecutePortalImage);
  request.Service = "http://srv/";
  request.ServiceQuery = "PRJID=A&LOCID=7";
  request.Portal = 2;
  request.PageNumber = 4;
  request.LayoutFile = "/l/a.vlo";
  request.Scale = 250;
  request.VersionName = "V2";
  request.ResultType = "PageCount";
  request.TempFileName = "/tmp/a.png";
  request.ElementName = "Titel";
  request.ImageOnly = true;
  request.EncodeURL = false;
  request.SQLLog = true;
  request.HasPageResolution = true;
  request.PageResolution = 300;
  request.ImageType = 41;
  request.Compression = 90;
  request.DatabaseName = "Demo";
  request.UserName = "web";
  request.Password = "s3cret";
  request.DocumentName = "Bild ä.png";
  request.ObjectKeys.push_back({"ObjectID1", true, "ABC", 7, ""});
  request.ObjectKeys.push_back({"ObjectID2", false, "", -1, "P2"});
  request.QueryValues = {{"QueryA", "1"}, {"QueryB", "x~y"}};
  request.QuickSettings = {{"QLConfig1", "447~Param1=50"}};
  const std::string text = PortalRequestToIniText(request);
  // Searches the whole text, so the password may not turn up under any key.
  EXPECT_EQ(text.find("s3cret"), std::string::npos);
  TPortalRequest back = PortalRequestFromIniText(text);
  EXPECT_TRUE(back.ScaleNamed);
  EXPECT_EQ(back.ObjectIDTexts(), (std::vector<std::string>{"ABC0007???000", "P2"}));
  // The text cannot tell the location from another object ID, nor a named scale from another.
  TPortalRequest expected = request;
  expected.Password.clear();
  // The request never set this flag, but the written text names the scale, so reading it back sets
  // it.
  expected.ScaleNamed = true;
  expected.ObjectKeys = back.ObjectKeys;
  EXPECT_EQ(back, expected);
}

// Texts the fuzzer found, each read, written and read back: what was read must come back the same
// (a line without "=" among the object IDs read as a nameless entry, which no text can write).
TEST(TypedPortalRequestTest, OddTextsReadBackTheSameOnceWritten) {
  const std::string texts[] = {
      "[Params]\r\nEXECUTEms]\r\nEXECUTE=ProducePortalImqge\r\nScale=$09\r\n000\n[Image]\r\n"
      "ImageType=RESOLUTpression=01\r1\n[Objects]\r\nObjectID1UA\r\n",
  };
  for (const std::string& text : texts) {
    SCOPED_TRACE(text);
    TPortalRequest first = PortalRequestFromIniText(text);
    TPortalRequest back = PortalRequestFromIniText(PortalRequestToIniText(first));
    // Writing can set this flag where the first text did not, so it is left out of the comparison.
    first.ScaleNamed = back.ScaleNamed = false;
    EXPECT_EQ(back.ObjectIDTexts(), first.ObjectIDTexts());
    EXPECT_EQ(back, first) << PortalRequestToIniText(first);
  }
}

TEST(TypedPortalRequestTest, ALaterEntryOfTheSameNameReplacesTheEarlierInPlace) {
  std::vector<TPortalNamedValue> list;
  SetPortalNamedValue(list, "QueryA", "1");
  SetPortalNamedValue(list, "QueryB", "2");
  // Name and value are trimmed, and the name matches "QueryA" in any case. The entry keeps its
  // first position but takes the new spelling and value.
  SetPortalNamedValue(list, "querya \r", " 3\n");
  EXPECT_EQ(list, (std::vector<TPortalNamedValue>{{"querya", "3"}, {"QueryB", "2"}}));
  std::vector<TPortalObjectKey> keys;
  SetPortalObjectKey(keys, {"ObjectID1", true, "ABC", 7, ""});
  // The whole key is replaced, its location part included. Otherwise Text would still build the
  // location's text instead of "P9".
  SetPortalObjectKey(keys, {"objectid1", false, "", -1, "P9"});
  ASSERT_EQ(keys.size(), 1u);
  EXPECT_EQ(keys[0].Text(), "P9");
}

TEST(TypedPortalRequestTest, ALocationIsItsProjectAndAtLeastFourDigits) {
  struct TCase {
    std::int32_t LOCID;
    std::string Text;
  };
  // The number is filled with zeros to four characters, the sign counting as one: 7 gives "0007"
  // and -1 gives "00-1". A longer number such as 12345 is not cut.
  for (const TCase& c : std::vector<TCase>{{7, "P0007???000"}, {-1, "P00-1???000"}, {12345, "P12345???000"}}) {
    EXPECT_EQ((TPortalObjectKey{"ObjectID1", true, "P", c.LOCID, ""}).Text(), c.Text) << c.LOCID;
  }
}

}  // namespace
}  // namespace varnik
