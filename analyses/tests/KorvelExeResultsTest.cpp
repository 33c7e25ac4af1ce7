// The results chosen for a post-processing execution: counting, deleting, the stored form and
// the check of the choice against the bounds of each configured result type.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "analyses/config/KorvelCatalogue.h"
#include "analyses/config/KorvelConfig.h"
#include "analyses/objects/KorvelExeResults.h"
#include "analyses/tests/support/KorvelTestSupport.h"
#include "core/model/ClassRegistry.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {
namespace {

// The letters matter: one test case turns kTypeA into lower case, which would change nothing in a
// GUID made of digits alone.
constexpr std::string_view kTypeA = "{AAAAAAAA-0000-0000-0000-00000000000A}";
constexpr std::string_view kTypeB = "{BBBBBBBB-0000-0000-0000-00000000000B}";

// Sets up two named analyses that serve as result types and two more to ask about: Post demands
// one result of kTypeA and allows up to two of kTypeB, while Plain has no result types. The tests
// fill a fresh result collection and hold it against these.
class KorvelExeResultsTest : public TKorvelTest {
 protected:
  KorvelExeResultsTest() : TKorvelTest("KorvelExeResultsTest") {
    auto config = TG_Varnik::CreateRoot<TGClass_Korvel_Config>();
    for (const auto& [guid, name] : {std::pair{kTypeA, "Setzung"}, std::pair{kTypeB, "Grundbruch"}}) {
      auto* analysis = static_cast<TGClass_Korvel_Analyse*>(
          config->Korvel_Analyses()->AddClassToCollection(TGClass_Korvel_Analyse::StaticVarnikClass()));
      analysis->SetGUID(guid);
      analysis->SetName(name);
    }
    auto* post = static_cast<TGClass_Korvel_Analyse*>(
        config->Korvel_Analyses()->AddClassToCollection(TGClass_Korvel_Analyse::StaticVarnikClass()));
    Post = post;
    AddType(*post, kTypeA, 1, 1);
    AddType(*post, kTypeB, 0, 2);
    Plain = static_cast<TGClass_Korvel_Analyse*>(
        config->Korvel_Analyses()->AddClassToCollection(TGClass_Korvel_Analyse::StaticVarnikClass()));
    // Post and Plain point at objects inside the configuration, so they are fetched before it is
    // handed over; config must not be used after the move.
    InstallKorvelConfig(std::move(config));
  }

  static void AddType(TGClass_Korvel_Analyse& analysis, std::string_view guid, int minimum, int maximum) {
    auto* type = static_cast<TGClass_Korvel_Analyse_ExeResultType*>(
        analysis.ExeResultTypes()->AddClassToCollection(TGClass_Korvel_Analyse_ExeResultType::StaticVarnikClass()));
    type->SetPVString(TGClass_Korvel_Analyse_ExeResultType::ResultAnalysisTypeGUIDIdent, guid);
    type->SetPVInt32(TGClass_Korvel_Analyse_ExeResultType::MinSelectedResultsIdent, minimum);
    type->SetPVInt32(TGClass_Korvel_Analyse_ExeResultType::MaxSelectedResultsIdent, maximum);
  }

  static TGClass_KorvelO_Analyse_ExeResult* Add(TGClass_KorvelO_Analyse_ExeResults& results, std::string guid,
                                                std::string type) {
    auto* result = static_cast<TGClass_KorvelO_Analyse_ExeResult*>(
        results.AddClassToCollection(TGClass_KorvelO_Analyse_ExeResult::StaticVarnikClass()));
    result->SetResultAnalysisGUID(guid);
    result->SetResultAnalysisTypeGUID(type);
    result->SetResultAnalysisName("Ergebnis " + guid);
    return result;
  }

  // The tests compare message texts literally in English. As a member, the guard is in place
  // before the constructor body runs.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  TGClass_Korvel_Analyse* Post = nullptr;
  TGClass_Korvel_Analyse* Plain = nullptr;
};

TEST_F(KorvelExeResultsTest, TheChoiceIsCheckedAgainstEveryResultType) {
  struct TCase {
    std::vector<std::string> Types;
    bool Valid;
  };
  std::string typeALower(kTypeA);
  for (char& c : typeALower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  // Post wants 1 to 1 of A and 0 to 2 of B. No choice fails because A has 0, two of A exceed its
  // maximum of 1, and A with two of B fits while a third B does not. The lower-case GUID must
  // count as A.
  const std::vector<TCase> cases = {
      {{}, false},
      {{std::string(kTypeA)}, true},
      {{typeALower}, true},
      {{std::string(kTypeA), std::string(kTypeA)}, false},
      {{std::string(kTypeA), std::string(kTypeB), std::string(kTypeB)}, true},
      {{std::string(kTypeA), std::string(kTypeB), std::string(kTypeB), std::string(kTypeB)}, false},
  };
  // The text names the bounds in the order the types were added and is the same for valid and
  // invalid choices; the return value alone tells them apart.
  const std::string expected =
      "Please select the following analysis results:\r\n\r\n"
      "Setzung: \r\nMin: 1  -  Max: 1\r\n\r\n"
      "Grundbruch: \r\nMin: 0  -  Max: 2\r\n\r\n";
  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    auto results = TG_Varnik::CreateRoot<TGClass_KorvelO_Analyse_ExeResults>();
    int n = 0;
    for (const std::string& type : cases[i].Types) Add(*results, std::to_string(++n), type);
    std::string message;
    EXPECT_EQ(results->HasNeededResultObjects(Post, message), cases[i].Valid);
    EXPECT_EQ(message, expected);
  }
  auto results = TG_Varnik::CreateRoot<TGClass_KorvelO_Analyse_ExeResults>();
  std::string message;
  EXPECT_TRUE(results->HasNeededResultObjects(Plain, message));
  EXPECT_EQ(message, "Please select the following analysis results:\r\n\r\n");
  // The variable still holds the heading from the call before, so the equality below also shows
  // that the text is replaced and not appended to.
  EXPECT_FALSE(results->HasNeededResultObjects(nullptr, message));
  EXPECT_EQ(message, GetResourceText(kMsgKorvelConfigOutdated));
}

TEST_F(KorvelExeResultsTest, CountsDeletesAndRoundTrips) {
  auto results = TG_Varnik::CreateRoot<TGClass_KorvelO_Analyse_ExeResults>();
  // Two entries share the GUID {1} but differ in type, which the deletion below relies on. Just
  // the entry with StateIndex 1 counts as selected; the untouched state and the explicit 0 do not.
  Add(*results, "{1}", std::string(kTypeA))->StateIndex = 1;
  Add(*results, "{2}", std::string(kTypeB));
  Add(*results, "{1}", std::string(kTypeB))->StateIndex = 0;
  EXPECT_EQ(results->CountSelected(), 1);
  // Counting by type ignores StateIndex: {2} and the second {1} give 2 although neither is
  // selected.
  EXPECT_EQ(results->CountResultType(kTypeB), 2);
  EXPECT_EQ(results->Result(1)->GetUserClassName(), "Ergebnis {2}");
  EXPECT_EQ(results->GetUserClassName(), "Results");

  TVarnikStream stream;
  results->SaveVarnikClassToStream(stream);
  const std::vector<std::uint8_t> bytes = stream.Bytes();
  // Saving leaves the position behind the written data, so the stream is rewound before it is read
  // back.
  stream.SetPosition(0);
  std::unique_ptr<TG_Varnik> loaded = CreateRootByClassID(kKorvelO_Analyse_ExeResultsClassID);
  loaded->LoadVarnikClassFromStream(stream);
  TVarnikStream again;
  loaded->SaveVarnikClassToStream(again);
  EXPECT_EQ(again.Bytes(), bytes);
  const std::string xml = results->SaveToClassXMLString();
  std::unique_ptr<TG_Varnik> fromXML = CreateRootByClassID(kKorvelO_Analyse_ExeResultsClassID);
  fromXML->LoadFromClassXMLString(xml);
  EXPECT_EQ(fromXML->SaveToClassXMLString(), xml);

  results->DeleteResult("{9}");
  EXPECT_EQ(results->Count(), 3);
  // From {1}, {2}, {1} one call removes the first match and no more. What stays is {2} and the {1}
  // of type B, in their old order.
  results->DeleteResult("{1}");
  ASSERT_EQ(results->Count(), 2);
  EXPECT_EQ(results->Result(0)->ResultAnalysisGUID(), "{2}");
  EXPECT_EQ(results->Result(1)->ResultAnalysisGUID(), "{1}");
  // Outside an execution nothing is added.
  EXPECT_FALSE(results->DoUserDlgNewCollectionItems());
  EXPECT_EQ(results->Count(), 2);
}

}  // namespace
}  // namespace varnik
