// The text protocol: underlines by the last line's characters, insertions, lists, the one-time
// line-break conversion, the 8-bit file and the user interface's hook.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/ui/UIBridge.h"
#include "core/util/SafeFile.h"
#include "core/util/TextProtocol.h"

namespace varnik {
namespace {

// Reads the lines through GetCount() and Lines(), so a test can compare content, order and number
// of lines in one expectation.
std::vector<std::string> LinesOf(const TPTO_Protokoll& AProtocol) {
  std::vector<std::string> lines;
  for (int i = 0; i < AProtocol.GetCount(); ++i) lines.push_back(AProtocol.Lines()[i]);
  return lines;
}

TEST(TextProtocolTest, UnderlinesFollowTheLastLineInCharactersUpToFifty) {
  struct TCase {
    std::string Last;
    std::string Expected;
  };
  // "Größe" takes seven bytes in UTF-8 but has five characters, so counting bytes would give seven
  // underscores. The 80-character line is cut to 50, and an empty last line still gets an empty
  // underline line at index 1.
  for (const TCase& c : {TCase{"Twelve chars", std::string(12, '_')}, TCase{std::string(80, 'x'), std::string(50, '_')},
                         TCase{"Größe", std::string(5, '_')}, TCase{"", ""}}) {
    TPTO_Protokoll protocol;
    protocol.Add(c.Last);
    protocol.AddUnderline(U'_');
    EXPECT_EQ(protocol.Lines()[1], c.Expected) << c.Last;
  }
  TPTO_Protokoll protocol;
  protocol.Add("Abc");
  protocol.AddUnderline(U'=');
  EXPECT_EQ(protocol.Lines()[1], "===");
  TPTO_Protokoll empty;
  EXPECT_THROW(empty.AddUnderline(U'_'), std::out_of_range);
  EXPECT_EQ(empty.GetCount(), 0);
}

TEST(TextProtocolTest, InsertionsListsAndEmptyLines) {
  TPTO_Protokoll protocol;
  protocol.Add("old 1");
  protocol.Add("old 2");
  protocol.InsertWithUnderline(0, U'-', "Title", true);
  EXPECT_EQ(LinesOf(protocol), (std::vector<std::string>{"Title", "-----", "", "old 1", "old 2"}));
  // Index 5 equals the current count, so this insertion appends. Without the empty line it adds
  // two lines, 5 + 2 = 7.
  protocol.InsertWithUnderline(5, U'-', "End", false);
  EXPECT_EQ(protocol.GetCount(), 7);
  protocol.Clear();
  const TStringList list{"A", "B", "C"};
  protocol.AddListDown(list, "> ");
  protocol.AddList(list, "");
  protocol.AddEmptyLines(0);
  protocol.AddEmptyLines(-3);
  protocol.AddEmptyLines(2);
  // Index 1 lies behind "> C", the first line since AddListDown added its list backwards.
  // AddEmptyLines ignores 0 and -3, so just two empty lines end the result.
  protocol.InserList(1, TStringList{"x", "y"});
  EXPECT_EQ(LinesOf(protocol), (std::vector<std::string>{"> C", "x", "y", "> B", "> A", "A", "B", "C", "", ""}));
  protocol.Add("Sum");
  protocol.AddUnderEmptyLine(U'_');
  EXPECT_EQ(protocol.Lines()[protocol.GetCount() - 2], "___");
  EXPECT_EQ(protocol.Lines()[protocol.GetCount() - 1], "");
}

class TextProtocolFileTest : public TTempFolderTest {
 protected:
  TextProtocolFileTest() : TTempFolderTest("textprotocol") {}
};

TEST_F(TextProtocolFileTest, SavedInWindows1252WithLineBreaksConvertedOnce) {
  TPTO_Protokoll protocol;
  protocol.Add("one\ntwo");
  protocol.Add("Maß €");
  protocol.SetSaveName(PathOf("p.log"));
  protocol.SaveToFile();
  // In Windows-1252 ß is the byte DF and € is 80. The space after \xDF also ends that hex escape
  // in the literal.
  const std::string expected = "one\r\ntwo\r\nMa\xDF \x80\r\n";
  EXPECT_EQ(ReadWholeFile(PathOf("p.log")), expected);
  // Saving again must not turn the "\r\n" from the first save into "\r\r\n".
  protocol.SaveToFile();
  EXPECT_EQ(ReadWholeFile(PathOf("p.log")), expected);
  // After Clear the next lines are converted again.
  protocol.Clear();
  protocol.Add("a\nb");
  protocol.SaveToFile();
  EXPECT_EQ(ReadWholeFile(PathOf("p.log")), "a\r\nb\r\n");
}

TEST_F(TextProtocolFileTest, WriteErrorsPassToTheCaller) {
  TPTO_Protokoll protocol;
  protocol.Add("x");
  protocol.SetSaveName(PathOf("missing/p.log"));
  EXPECT_ANY_THROW(protocol.SaveToFile());
}

TEST(TextProtocolTest, ShowGoesToTheBridgesHookOnlyWhenOneIsSet) {
  TPTO_Protokoll protocol;
  protocol.Add("a\nb");
  TVarnikUIBridge& bridge = VarnikUIBridge();
  // The handler set below captures the local vector by reference, and the bridge outlives this
  // test. The former hook must therefore be put back before the function ends.
  const TUIOnShowProtokoll former = bridge.UIOnShowProtokoll;
  bridge.UIOnShowProtokoll = nullptr;
  protocol.Show("Caption", "Comment");  // no handler: nothing happens
  std::vector<std::string> shown;
  bridge.UIOnShowProtokoll = [&](const TStringList& ALines, std::string_view ACaption, std::string_view AComment) {
    shown.push_back(ALines[0]);
    shown.emplace_back(ACaption);
    shown.emplace_back(AComment);
  };
  protocol.Show("Caption", "Comment");
  bridge.UIOnShowProtokoll = former;
  // The handler receives "a\r\nb" for "a\nb": Show converts line breaks just as saving does.
  EXPECT_EQ(shown, (std::vector<std::string>{"a\r\nb", "Caption", "Comment"}));
}

}  // namespace
}  // namespace varnik
