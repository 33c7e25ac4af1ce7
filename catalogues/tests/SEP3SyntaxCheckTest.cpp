// The SEP3 syntax check on the code tree's test dictionaries with the types, transition and
// attribute lists it reads: one row per failure (message IDs, failing and related node, the
// transition IDs), the messages and code lists shown for it, and the registration's validation.
#include "catalogues/sep3/SEP3SyntaxCheck.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "catalogues/dictionaries/CodedContent.h"
#include "catalogues/tests/support/SEP3TestDictionaries.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

std::string TextOf(const void* node) {
  return node == nullptr ? "null" : static_cast<const TGClass_VarnikTreeNode*>(node)->Text();
}

class SEP3SyntaxCheckTest : public TDefinitionsTest, public TSEP3TestDictionaries {
 protected:
  SEP3SyntaxCheckTest() : TDefinitionsTest("sep3check", &ProvideDictionaryClasses) {
    AddSyntaxCheckTypes();
    tree = NewTree();
  }

  std::unique_ptr<TVarnikTreeSEP3> NewTree() {
    auto made = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
    made->SetDictionaries(&loaded);
    return made;
  }

  TTG_ValidInfo Info(double top = 1, double bottom = 9, bool subLayer = false) {
    TTG_ValidInfo info;
    info.InLayerTop = top;
    info.InLayerBottom = bottom;
    info.InLayerSubLayer = subLayer;
    return info;
  }

  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TVarnikTreeSEP3> tree;
};

TEST_F(SEP3SyntaxCheckTest, EachFailureNamesItsNodesAndMessages) {
  const struct {
    const char* Text;
    const char* Dictionary = "S3PETRO";
    std::int32_t Number = 0;
    std::int32_t Number2 = 0;
    const char* Failing = "null";
    const char* Related = "null";
    const char* ExtInfo = "";
    bool SubLayer = false;
    double Bottom = 9;
    TSEP3_CheckOptions Options = 0;
  } cases[] = {
      {"fS(u)"},
      {"fS-mS"},
      {"fS(2.6)"},
      {"fS(u-u)"},  // identical codes pass whatever their transitions
      {"fS((u))"},  // the inner pair vanishes while the tree is built
      {"fS(nf)"},
      {.Text = "fS(20)", .Bottom = 0},  // without layer bounds any depth passes
      {.Text = "fS(u(Ko))", .SubLayer = true},
      {"fS,gS", "S3SART"},
      // Separators: the root fails.
      {.Text = "fS-", .Number = kMsgDividerPosition, .Number2 = kMsgSEP3BadLastChar, .Failing = "\u00A5"},
      {.Text = ",fS", .Number = kMsgDividerPosition, .Number2 = kMsgSEP3BadFirstChar, .Failing = "\u00A5"},
      {.Text = "fS,,mS", .Number = kMsgDividerPosition, .Number2 = kMsgSEP3BlankOrDoubled, .Failing = "\u00A5"},
      {.Text = "fS mS", .Number = kMsgDividerPosition, .Number2 = kMsgSEP3BlankOrDoubled, .Failing = "\u00A5"},
      {.Text = "fS(u)mS", .Number = kMsgSEP3CodeAfterBracket, .Failing = "\u00A5"},
      {.Text = "fS(u,)", .Number = kMsgDividerPosition, .Number2 = kMsgSEP3BadAfterComma, .Failing = "\u00A5"},
      {.Text = "fS-,mS", .Number = kMsgDividerPosition, .Number2 = kMsgSEP3BadAfterMinus, .Failing = "\u00A5"},
      {.Text = "fS(u", .Number = kMsgBracketCountDiffers, .Failing = "\u00A5"},
      // Brackets, and what the separator test would have caught.
      {.Text = "fS(,u)", .Number = kMsgSEP3EmptyElement, .Failing = ""},
      {.Text = "fS(u", .Number = kMsgBracketCountDiffers, .Failing = "(u", .Options = 1u << cop_NoTrennzeichen},
      {.Text = "fS mS", .Number = kMsgCodeNotFound, .Failing = "fS\u009FmS", .Options = 1u << cop_NoTrennzeichen},
      // Each code.
      {.Text = "zz", .Number = kMsgCodeNotFound, .Failing = "zz"},
      {.Text = "P:", .Number = kMsgSEP3CodeAfterPrefix, .Failing = "P:"},
      // Transitions.
      {.Text = "u-fS", .Number = kMsgSEP3NoTransitions, .Failing = "u"},
      {.Text = "mS-gS", .Number = kMsgSEP3NoTransitionTo, .Number2 = kMsgSEP3TransitionList, .Failing = "gS",
       .Related = "mS", .ExtInfo = "30,32"},
      {.Text = "fS-lg-gS", .Number = kMsgSEP3NoTransitionTo, .Number2 = kMsgSEP3TransitionList, .Failing = "gS",
       .Related = "lg", .ExtInfo = "30"},
      // Attributes.
      {.Text = "mS(ab)", .Number = kMsgSEP3NoAttributeOf, .Number2 = kMsgSEP3AttributeList, .Failing = "ab", .Related = "mS"},
      {.Text = "(fS,mS)(nf)", .Number = kMsgSEP3PostFallSingle, .Failing = "nf"},
      {.Text = "fS(2.126)", .Number = kMsgSEP3DepthDecimals, .Failing = "2.126"},
      {.Text = "fS(20)", .Number = kMsgSEP3DepthOutOfRange, .Failing = "20"},
      {.Text = "dic(6-7-8)", .Number = kMsgSEP3IntervalElements, .Failing = "6"},
      {.Text = "dic(8-6)", .Number = kMsgSEP3IntervalOrder, .Failing = "8"},
      {.Text = "dic(6-6)", .Number = kMsgSEP3IntervalOrder, .Failing = "6"},
      {.Text = "dic(6,7,8)", .Number = kMsgSEP3OneNumberEntry, .Failing = "dic"},
      {.Text = "dic(6,7)", .Number = kMsgSEP3OneNumberEntry, .Failing = "dic"},
      {.Text = "fS(Ko)", .Number = kMsgSEP3LayerTypeAttribute, .Number2 = kMsgSEP3LayerTypeHint, .Failing = "Ko",
       .Related = "fS"},
      {.Text = "fS(u(Ko))", .Number = kMsgSEP3LayerTypeAttribute, .Number2 = kMsgSEP3LayerTypeHint, .Failing = "Ko",
       .Related = "u"},
      {.Text = "fS(Ko)", .Number = kMsgSEP3SubLayerTypeAttribute, .Failing = "Ko", .Related = "fS", .SubLayer = true},
      // Main components and layer types.
      {.Text = "fS,u", .Number = kMsgSEP3NoMainComponent, .Number2 = kMsgSEP3MainComponentList, .Failing = "u", .Related = "u"},
      {.Text = "u,fS", .Number = kMsgSEP3FirstNoMainComponent, .Number2 = kMsgSEP3MainComponentList, .Failing = "u",
       .Related = "u"},
      {"mS", "S3SART", kMsgSEP3FirstNoLayerType, kMsgSEP3LayerTypeList, "mS", "mS"},
      {"fS,mS", "S3SART", kMsgSEP3NoLayerType, kMsgSEP3LayerTypeList, "mS", "mS"},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(std::string(current.Text) + " in " + current.Dictionary);
    TTG_ValidInfo info = Info(current.Bottom == 0 ? 0 : 1, current.Bottom, current.SubLayer);
    info.ErrorExtInfo = "stale";
    tree->CreateTree(current.Dictionary, current.Text, info.InLayerTop, info.InLayerBottom, info.InLayerSubLayer, 0);
    const std::string before = DumpSEP3Tree(tree->RootNode());
    TGClass_VarnikTreeNode* failed = current.Options == 0
                                         ? CheckSyntax(*tree, current.Dictionary, false, current.Text, info)
                                         : CheckSyntaxSEP3(*tree, info, current.Options);
    EXPECT_EQ(info.ErrorNumber, current.Number);
    EXPECT_EQ(info.ErrorNumber2, current.Number2);
    EXPECT_EQ(TextOf(failed), current.Failing);
    EXPECT_EQ(TextOf(info.ErrorRelNode), current.Related);
    EXPECT_EQ(info.ErrorExtInfo, current.ExtInfo);
    EXPECT_EQ(DumpSEP3Tree(tree->RootNode()), before);
  }
}

// A text that builds no tree is not checked against the nodes another text left.
TEST_F(SEP3SyntaxCheckTest, ATextThatBuildsNoTreeIsValid) {
  TTG_ValidInfo info = Info();
  ASSERT_NE(CheckSyntax(*tree, "S3PETRO", false, "zz", info), nullptr);
  for (const auto& [text, dictionary] : {std::pair{"", "S3PETRO"}, {" ", "S3PETRO"}, {"zz", "S3NONE"}}) {
    EXPECT_EQ(CheckSyntax(*tree, dictionary, false, text, info), nullptr) << text << dictionary;
    EXPECT_EQ(info.ErrorNumber, 0);
  }
  EXPECT_EQ(tree->OriExpression, "zz");
  auto fresh = NewTree();
  EXPECT_EQ(CheckSyntaxSEP3(*fresh, info, 0), nullptr);
}

TEST_F(SEP3SyntaxCheckTest, MessagesOfAFailure) {
  const std::string divider = GetResourceText(kMsgDividerPosition);
  const struct {
    const char* Text;
    std::string Message;
    std::string MessageKAB;
  } cases[] = {
      {",fS", divider + "\r\rThe characters -), are not allowed at the beginning of the input.",
       divider + "\r\rThe characters -), are not allowed at the beginning of the input."},
      {"fS-,mS", divider + "\r\rAfter a minus symbol no right parenthesis or comma is allowed.",
       divider + "\r\rAfter a minus symbol no right parenthesis or comma is allowed."},
      {"mS-gS",
       "This code cannot be a transition to the previous code 'mS' of the described transition.\r\r" +
           GetResourceText(kMsgSEP3TransitionList),
       "This code cannot be a transition to the previous code 'mS' of the described transition."},
      {"fS(u(Ko))",
       GetResourceTextFmt(kMsgSEP3LayerTypeAttribute, {"u"}) + "\r\r" + GetResourceText(kMsgSEP3LayerTypeHint),
       GetResourceTextFmt(kMsgSEP3LayerTypeAttribute, {"u"})},
      {"zz", GetResourceText(kMsgCodeNotFound) + "\r\r", GetResourceText(kMsgCodeNotFound) + "\r\r"},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Text);
    TTG_ValidInfo info = Info();
    ASSERT_NE(CheckSyntax(*tree, "S3PETRO", false, current.Text, info), nullptr);
    EXPECT_EQ(GetErrorMsg(info), current.Message);
    EXPECT_EQ(GetErrorMsgKAB(info), current.MessageKAB);
  }
  TTG_ValidInfo valid = Info();
  valid.ErrorMessage = "kept";
  EXPECT_EQ(CheckSyntax(*tree, "S3PETRO", false, "fS(u)", valid), nullptr);
  EXPECT_EQ(GetErrorMsg(valid), "kept");
}

TEST_F(SEP3SyntaxCheckTest, CodeListsOfAFailure) {
  const struct {
    const char* Text;
    const char* Dictionary;
    bool Shown;
    const char* Codes;  // the codes of the list, after the type texts
  } cases[] = {
      {"mS-gS", "S3PETRO", true, "fS lg mS"},
      {"mS(ab)", "S3PETRO", true, "Ko dic fS gS lg mS nf u"},
      {"fS,u", "S3PETRO", true, "fS gS lg mS"},
      {"u,fS", "S3PETRO", true, "fS gS lg mS"},
      {"mS", "S3SART", true, "Ko fS gS"},
      {"fS,mS", "S3SART", true, "Ko fS gS"},
      {"u-fS", "S3PETRO", false, ""},
      {"fS(Ko)", "S3PETRO", false, ""},
  };
  for (const auto& current : cases) {
    SCOPED_TRACE(current.Text);
    TTG_ValidInfo info = Info();
    ASSERT_NE(CheckSyntax(*tree, current.Dictionary, false, current.Text, info), nullptr);
    TStringList list;
    EXPECT_EQ(FillErrorShowList(*tree, info, list), current.Shown);
    std::string codes;
    for (const std::string& line : list) {
      const std::size_t open = line.rfind(" (");
      if (open == std::string::npos || !line.ends_with(')')) continue;
      if (!codes.empty()) codes += ' ';
      codes += line.substr(open + 2, line.size() - open - 3);
    }
    EXPECT_EQ(codes, current.Codes);
  }
}

TEST_F(SEP3SyntaxCheckTest, TheRegistrationChecksSEP3Fields) {
  petro->Description()->SetOption(TGClass_DictionaryDescription::IsSEP3Bit, true);
  const TCodedContent content(loaded);
  const auto validate = [&content](const char* text) {
    TTG_ValidInfo info;
    info.InFieldDictionary = "S3PETRO";
    info.InFieldMaxLen = 254;
    content.ValidateDictionary(TVQC_Multi, text, info);
    return info;
  };
  const TTG_ValidInfo mainComponent = validate("fS,u");
  EXPECT_FALSE(mainComponent.IsValid);
  EXPECT_EQ(mainComponent.ErrorMessage, GetResourceText(kMsgSEP3NoMainComponent));
  const TTG_ValidInfo transition = validate("mS-gS");
  EXPECT_FALSE(transition.IsValid);
  EXPECT_EQ(transition.ErrorMessage,
            "This code cannot be a transition to the previous code 'mS' of the described transition.");
  EXPECT_EQ(transition.ErrorRelNode, nullptr);
  for (const char* text : {"fS(u)", ""}) {
    const TTG_ValidInfo info = validate(text);
    EXPECT_TRUE(info.IsValid) << text;
    EXPECT_TRUE(info.ErrorMessage.empty()) << text;
  }
  std::string message;
  EXPECT_EQ(content.ValidateMultiCode("fS,u", "S3PETRO", message), 0);
  EXPECT_EQ(message, GetResourceText(kMsgSEP3NoMainComponent));
  EXPECT_EQ(content.ValidateMultiCode("fS(u)", "S3PETRO", message), 1);
  EXPECT_TRUE(message.empty());
}

// The registration's callers that show the error number's text still name the related code.
TEST_F(SEP3SyntaxCheckTest, ValidateMultiCodeAnswersAsTheRegistration) {
  petro->Description()->SetOption(TGClass_DictionaryDescription::IsSEP3Bit, true);
  const TCodedContent content(loaded);
  for (const TSEP3ValidationCase& current : SEP3ValidationCases()) {
    SCOPED_TRACE(current.Text);
    std::string message = "stale";
    EXPECT_EQ(content.ValidateMultiCode(current.Text, "S3PETRO", message), current.Valid ? 1 : 0);
    EXPECT_EQ(message, current.Message);
    TTG_ValidInfo info;
    info.InFieldDictionary = "S3PETRO";
    info.InFieldMaxLen = 254;
    content.ValidateDictionary(TVQC_Multi, current.Text, info);
    EXPECT_EQ(info.IsValid, current.Valid);
    EXPECT_EQ(info.ErrorMessage, current.Message);
  }
}

}  // namespace
}  // namespace varnik
