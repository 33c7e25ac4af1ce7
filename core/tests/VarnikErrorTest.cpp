// EVarnikError: what each constructor sets, wrapping with context lines, and the text forms
// of the error lines.
#include "core/util/VarnikError.h"

#include <functional>
#include <stdexcept>
#include <vector>

#include "core/util/Messages.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/ConvertError.h"

#include <gtest/gtest.h>

using namespace varnik;

namespace {

// The compiled message tables with English texts.
class VarnikErrorTest : public ::testing::Test {
 private:
  // gtest builds a new fixture object for each test, so this guard is set up again before every
  // test body.
  const TMessageTableGuard FMessages{TMessageSource::Embedded, gstr_english};
};

// Returned by value, so the list can be compared directly with a vector and also be taken from a
// temporary error.
std::vector<std::string> Lines(const EVarnikError& e) { return e.Errors().Lines(); }

}  // namespace

TEST_F(VarnikErrorTest, ConstructorsSetMessageIDCategoryAndHelp) {
  struct Case {
    std::string Label;
    EVarnikError Error;
    std::string Message;
    std::uint16_t GDError;
    TVarnikErrorCategorie Categorie;
    std::int32_t HelpID;
  };
  // The type of the second argument picks the overload: 77 is taken as the help ID, EC_IOError as
  // the category. Whatever is not given stays at EC_Unknown or -1. Message ID 1000 yields an empty
  // text, yet the error keeps 1000 as its number.
  const std::vector<Case> cases = {
      {"Create", EVarnikError::Create(5, "M", EC_IOError, 42), "M", 5, EC_IOError, 42},
      {"CreateStr", EVarnikError::CreateStr("Fehler ä"), "Fehler ä", 0, EC_Unknown, -1},
      {"CreateStr cat", EVarnikError::CreateStr("M", EC_VDO_Error), "M", 0, EC_VDO_Error, -1},
      {"CreateStrFmt", EVarnikError::CreateStrFmt(9, "Wert %d für %s", {3, "Höhe"}), "Wert 3 für Höhe", 9,
       EC_Unknown, -1},
      {"CreateRes", EVarnikError::CreateRes(3208), "Class %s not found.", 3208, EC_Unknown, -1},
      {"CreateRes help", EVarnikError::CreateRes(3208, 77), "Class %s not found.", 3208, EC_Unknown, 77},
      {"CreateRes cat", EVarnikError::CreateRes(3208, EC_IOError), "Class %s not found.", 3208, EC_IOError, -1},
      {"CreateRes unknown ID", EVarnikError::CreateRes(1000), "", 1000, EC_Unknown, -1},
      {"CreateResFmt", EVarnikError::CreateResFmt(3208, {"ABC"}), "Class ABC not found.", 3208, EC_Unknown, -1},
      {"CreateResFmt help", EVarnikError::CreateResFmt(3208, 12, {"ABC"}), "Class ABC not found.", 3208,
       EC_Unknown, 12},
      {"CreateResFmt cat", EVarnikError::CreateResFmt(3208, EC_WebRequestError, {"ABC"}),
       "Class ABC not found.", 3208, EC_WebRequestError, -1},
      {"CreateResFmt empty text", EVarnikError::CreateResFmt(1000, {"x"}), "", 1000, EC_Unknown, -1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(c.Error.Message(), c.Message) << c.Label;
    EXPECT_STREQ(c.Error.what(), c.Message.c_str()) << c.Label;
    EXPECT_EQ(c.Error.GDError(), c.GDError) << c.Label;
    EXPECT_EQ(c.Error.ErrorCategorie(), c.Categorie) << c.Label;
    EXPECT_EQ(c.Error.ErrorHelpClassID(), c.HelpID) << c.Label;
    // A new error holds its message as its single line, even when the text is empty:
    // CreateRes(1000) gives a list with one empty string, not an empty list.
    EXPECT_EQ(Lines(c.Error), std::vector<std::string>{c.Message}) << c.Label;
  }
}

TEST_F(VarnikErrorTest, ResourceTextsFollowTheUILanguage) {
  // The text is looked up when the error is created, so the language has to change before
  // CreateResFmt is called. An error created earlier is not what this test looks at.
  CurrentUILanguage = gstr_german;
  EXPECT_EQ(EVarnikError::CreateResFmt(1044, {"Bohrung.set"}).Message(),
            "Die Datei Bohrung.set konnte nicht geöffnet werden.");
}

TEST_F(VarnikErrorTest, FormatMismatchFailsTheConstructorItself) {
  // Message 3208 holds one %s. The integer 5 does not fit it and an empty argument list leaves it
  // unfilled, so in both cases EConvertError comes out of the call and no EVarnikError is created.
  EXPECT_THROW(EVarnikError::CreateResFmt(3208, {5}), EConvertError);
  EXPECT_THROW(EVarnikError::CreateResFmt(3208, {}), EConvertError);
  EXPECT_THROW(EVarnikError::CreateStrFmt(1, "%d", {"x"}), EConvertError);
  const EVarnikError previous = EVarnikError::CreateStr("A");
  // The wrapping form formats its extra line too, so a missing file name for message 1044 also
  // ends in EConvertError and not in an error that carries the lines of previous.
  EXPECT_THROW(EVarnikError::CreateEResFmt(previous, 1044, {}), EConvertError);
}

TEST_F(VarnikErrorTest, ListAndCopyConstructors) {
  const EVarnikError list = EVarnikError::CreateList({"eins", "zwei", "drei"});
  // A list has no message of its own. Code that shows only Message() gets an empty text here, the
  // three lines are reached through Errors() alone.
  EXPECT_EQ(list.Message(), "");
  EXPECT_EQ(list.GDError(), 0);
  EXPECT_EQ(Lines(list), (std::vector<std::string>{"eins", "zwei", "drei"}));

  // The category, the help ID and a second line are set to values that differ from the defaults,
  // so the checks on the copy can tell what is taken over and what is reset.
  EVarnikError previous = EVarnikError::CreateResFmt(3208, EC_VDO_Error, {"A"});
  previous.SetErrorHelpClassID(5);
  // Errors() gives access to the error's own list: the added line turns up in the copies made
  // below, while Message() remains the first text.
  previous.Errors().Add("1205: deadlock");

  const EVarnikError copy = EVarnikError::CreateE(previous);
  EXPECT_EQ(copy.Message(), "Class A not found.");
  EXPECT_EQ(copy.GDError(), 3208);
  EXPECT_EQ(Lines(copy), Lines(previous));
  EXPECT_EQ(copy.ErrorCategorie(), EC_Unknown);  // category and help are not inherited
  EXPECT_EQ(copy.ErrorHelpClassID(), -1);

  // The text of message 1038 goes to the end of the list taken from previous. Message and number
  // still describe the original cause, which is why withFmt below reports 3208 and not 1044.
  const EVarnikError withRes = EVarnikError::CreateERes(previous, 1038);
  EXPECT_EQ(withRes.Message(), "Class A not found.");
  EXPECT_EQ(Lines(withRes), (std::vector<std::string>{"Class A not found.", "1205: deadlock", "Automatic"}));

  const EVarnikError withFmt = EVarnikError::CreateEResFmt(previous, 1044, {"x.set"});
  EXPECT_EQ(withFmt.GDError(), 3208);
  EXPECT_EQ(Lines(withFmt).back(), "The file x.set could not be opened.");

  EVarnikError assigned = EVarnikError::CreateStr("M");
  // SetErrors replaces the list: the line "M" is gone afterwards, not followed by the three new
  // ones.
  assigned.SetErrors(list.Errors());
  EXPECT_EQ(Lines(assigned), Lines(list));
}

TEST_F(VarnikErrorTest, WrappingAForeignErrorGivesMessage2000) {
  const EVarnikError e = RaisedError([] {
    try {
      throw std::runtime_error("disk full");
    } catch (const std::exception& inner) {
      // The inner exception is no EVarnikError and has no number, so the raised error gets
      // kForeignErrorID. Its what() text becomes the first line and is closed with a full stop:
      // "disk full" turns into "disk full.".
      RaiseErrorWithContext(inner, 1, "Saving failed", {}, EC_IOError, -1);
    }
  });
  EXPECT_EQ(e.GDError(), kForeignErrorID);
  EXPECT_EQ(Lines(e), (std::vector<std::string>{"disk full.", "Saving failed"}));
  EXPECT_EQ(e.ErrorCategorie(), EC_IOError);
  EXPECT_EQ(e.ErrorHelpClassID(), -1);
  // The list runs from cause to context, the message the other way round, with CR LF after every
  // line including the last.
  EXPECT_EQ(e.Message(), "Saving failed\r\ndisk full.\r\n");
}

TEST_F(VarnikErrorTest, WrappingModesAddNoneOneOrAFormattedLine) {
  const EVarnikError inner = EVarnikError::CreateStr("innen");
  struct Case {
    // 0 adds no line, 1 adds the text unformatted, 2 formats it with the arguments. The value 3
    // behaves like 0.
    std::uint8_t Mode;
    std::vector<std::string> Lines;
    std::string Message;
  };
  const std::vector<Case> cases = {
      {0, {"innen"}, "innen\r\n"},
      {1, {"innen", "Wert %d"}, "Wert %d\r\ninnen\r\n"},  // mode 1 takes the text as it is
      {2, {"innen", "Wert 7"}, "Wert 7\r\ninnen\r\n"},
      {3, {"innen"}, "innen\r\n"},
  };
  for (const Case& c : cases) {
    const EVarnikError e = RaisedError([&] { RaiseErrorWithContext(inner, c.Mode, "Wert %d", {7}); });
    EXPECT_EQ(Lines(e), c.Lines) << int(c.Mode);
    // Wrapping builds the message anew from the lines, so even mode 0 changes it: "innen" becomes
    // "innen" plus CR LF.
    EXPECT_EQ(e.Message(), c.Message) << int(c.Mode);
  }
  // When the context line itself cannot be formatted, the caller receives EConvertError in place
  // of the wrapped error.
  EXPECT_THROW(RaiseErrorWithContext(inner, 2, "Wert %d", {"x"}), EConvertError);
}

TEST_F(VarnikErrorTest, CategoryIsNeverInheritedHelpOnlyWhenGiven) {
  EVarnikError inner = EVarnikError::CreateStr("sql", EC_VDO_Error);
  inner.SetErrorHelpClassID(9);
  // The help ID -1 means none, it does not fall back to the 9 of the inner error. A layer that
  // wants to keep category or help has to pass them on itself.
  const EVarnikError plain = RaisedError([&] { RaiseErrorWithContext(inner, 0, "", {}, EC_Unknown, -1); });
  EXPECT_EQ(plain.ErrorCategorie(), EC_Unknown);
  EXPECT_EQ(plain.ErrorHelpClassID(), -1);
  const EVarnikError helped = RaisedError([&] { RaiseErrorWithContext(inner, 0, "", {}, EC_DataStructureError, 33); });
  EXPECT_EQ(helped.ErrorCategorie(), EC_DataStructureError);
  EXPECT_EQ(helped.ErrorHelpClassID(), 33);
}

TEST_F(VarnikErrorTest, LayersStackTheirContextNewestFirstInTheMessage) {
  const EVarnikError e = RaisedError([] {
    try {
      try {
        throw EVarnikError::CreateResFmt(3208, {"ABC"});
      } catch (const std::exception& first) {
        RaiseErrorWithResourceContext(first, 2, 1044, {"Daten.set"}, EC_IOError);
      }
    } catch (const std::exception& second) {
      RaiseErrorWithContext(second, 1, "Start abgebrochen", {}, EC_WebService_Config_Error, 4);
    }
  });
  // The number comes from the innermost error and passes through both layers, whereas category and
  // help ID are those of the outermost call: EC_IOError from the middle layer is gone at the end.
  EXPECT_EQ(e.GDError(), 3208);
  EXPECT_EQ(Lines(e), (std::vector<std::string>{"Class ABC not found.", "The file Daten.set could not be opened.",
                                                "Start abgebrochen"}));
  EXPECT_EQ(e.Message(),
            "Start abgebrochen\r\nThe file Daten.set could not be opened.\r\nClass ABC not found.\r\n");
  EXPECT_EQ(e.ErrorCategorie(), EC_WebService_Config_Error);
  EXPECT_EQ(e.ErrorHelpClassID(), 4);
}

TEST_F(VarnikErrorTest, ErrorListsAsLinesAndText) {
  const EVarnikError e = EVarnikError::CreateList({"A", "B"});
  const std::runtime_error foreign("Fehler ä");

  TStringList lines({"x"});
  // The lines are appended, so "x" stays in front. The reversed form below turns round only the
  // error's own lines and leaves "x" first as well.
  ErrorListToStrings(e, lines);
  EXPECT_EQ(lines.Lines(), (std::vector<std::string>{"x", "A", "B"}));
  TStringList reversed({"x"});
  ErrorListToStringsReversed(e, reversed);
  EXPECT_EQ(reversed.Lines(), (std::vector<std::string>{"x", "B", "A"}));
  TStringList foreignLines;
  ErrorListToStringsReversed(foreign, foreignLines);
  // Any other exception counts as a list of one line, its what() text. No full stop is added here,
  // unlike when such an exception is wrapped.
  EXPECT_EQ(foreignLines.Lines(), std::vector<std::string>{"Fehler ä"});

  EXPECT_EQ(ErrorListText(e, false), "A\r\nB\r\n");
  EXPECT_EQ(ErrorListText(e, true), "B\r\nA\r\n");
  // The one-line form starts with the newest line and puts a blank after each, so the text ends
  // with a blank.
  EXPECT_EQ(ErrorListTextOneLine(e), "B A ");
  EXPECT_EQ(ErrorListText(foreign, false), "Fehler ä\r\n");
  EXPECT_EQ(ErrorListTextOneLine(foreign), "Fehler ä ");
  EXPECT_EQ(ErrorListText(EVarnikError::CreateList({}), true), "");
}

TEST_F(VarnikErrorTest, HasADOErrorWantsTheNumberFirstAndAColon) {
  const EVarnikError e = EVarnikError::CreateList({"1205: deadlock", "Error 547: constraint", "2627 duplicate"});
  struct Case {
    std::string Number;
    bool Expected;
  };
  // A line matches when it begins with the given text and has a colon. "12" therefore matches
  // "1205: deadlock", "547" fails because its line begins with "Error", and "2627" fails for want
  // of a colon. The comparison is case sensitive, as "Error" and "error" show.
  const std::vector<Case> cases = {
      {"1205", true}, {"12", true}, {"547", false}, {"2627", false}, {"9999", false}, {"Error", true},
      {"error", false},
  };
  for (const Case& c : cases) EXPECT_EQ(e.HasADOError(c.Number), c.Expected) << c.Number;
  EXPECT_FALSE(EVarnikError::CreateList({}).HasADOError("1205"));
}

TEST_F(VarnikErrorTest, CaughtAsStandardExceptionWhatIsTheMessage) {
  try {
    // Catching by the standard base class shows that handlers which know nothing of EVarnikError
    // still get the full text through what().
    throw EVarnikError::CreateResFmt(3208, {"ABC"});
  } catch (const std::exception& e) {
    EXPECT_STREQ(e.what(), "Class ABC not found.");
  }
}
