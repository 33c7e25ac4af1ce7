// Validation info, dictionary query restriction and spell marks: clearing, copying, the
// message of an error number, the visible-object search and the underlines.
#include "core/model/ValidInfo.h"

#include <set>
#include <string>
#include <vector>

#include "core/util/Messages.h"
#include "core/app/StringResources.h"
#include "core/model/Varnik.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/Utf8.h"

#include <gtest/gtest.h>

using namespace varnik;

namespace {

// Leaves the process-wide message state and the tree-view hook as a fresh process has them.
class ValidInfoTest : public ::testing::Test {
 protected:
  // The hook is process-wide, so one registered by an earlier test would still answer here; each
  // test starts with none.
  void SetUp() override { SetTreeViewShownCheck(nullptr); }
  // FindVisibleInvalidClassWalksUpToTheNearestShownObject registers a lambda that refers to a
  // local of its test body. That local is gone once the body ends, so the hook has to be removed
  // before any later code can call it.
  void TearDown() override { SetTreeViewShownCheck(nullptr); }

 private:
  // Being a member, this is constructed before SetUp and destroyed after TearDown, so it spans the
  // whole of each test.
  TFreshMessageState FState;
};

// Every field gets a value different from the one ExpectClearedRestriction demands, so a field
// that Assign or Clear forgets shows up. A new field of the restriction needs a line in both
// helpers.
TDictionaryQueryRestriction FilledRestriction() {
  TDictionaryQueryRestriction r;
  r.ClassNodes = "Böden;Gesteine";
  r.CodeStartsWith = "Ü";
  r.InputCategory = "Körnung";
  r.InputCategoryName = "Korngrößen";
  r.InputCategoryWarning = true;
  r.EmptyClass = true;
  return r;
}

void ExpectClearedRestriction(const TDictionaryQueryRestriction& r) {
  EXPECT_EQ(r.ClassNodes, "");
  EXPECT_EQ(r.CodeStartsWith, "");
  EXPECT_EQ(r.InputCategory, "");
  EXPECT_EQ(r.InputCategoryName, "");
  EXPECT_FALSE(r.InputCategoryWarning);
  EXPECT_FALSE(r.EmptyClass);
}

}  // namespace

// Assign is not a full copy: four of the five other fields are texts, EmptyClass is the flag that
// does travel, and InputCategoryWarning stays as the target had it.
TEST_F(ValidInfoTest, RestrictionAssignKeepsTargetsInputCategoryWarning) {
  const TDictionaryQueryRestriction source = FilledRestriction();
  // Both start values are needed. The source holds true, so the false pass catches an Assign that
  // copies the flag, and the true pass catches one that resets it.
  for (bool targetWarning : {false, true}) {
    TDictionaryQueryRestriction target;
    target.InputCategoryWarning = targetWarning;
    target.Assign(source);
    EXPECT_EQ(target.ClassNodes, "Böden;Gesteine");
    EXPECT_EQ(target.CodeStartsWith, "Ü");
    EXPECT_EQ(target.InputCategory, "Körnung");
    EXPECT_EQ(target.InputCategoryName, "Korngrößen");
    EXPECT_TRUE(target.EmptyClass);
    EXPECT_EQ(target.InputCategoryWarning, targetWarning);
  }
  // Unlike Assign, Clear does touch InputCategoryWarning: it goes from true back to false along
  // with the rest.
  TDictionaryQueryRestriction cleared = FilledRestriction();
  cleared.Clear();
  ExpectClearedRestriction(cleared);
}

TEST_F(ValidInfoTest, ClearAfterFailedCheckRestoresClearedValuesButKeepsIsWarning) {
  TG_Varnik object;
  // Only the address matters; ErrorRelNode merely has to be non-null before Clear.
  const int relNode = 0;
  for (bool warning : {false, true}) {
    TTG_ValidInfo info;
    EXPECT_FALSE(info.IsWarning);
    // The address is taken before Clear and compared afterwards: the restriction has to be emptied
    // in place, so that a pointer held to it still refers to the one in use.
    const TDictionaryQueryRestriction* restriction = &info.InFieldDictionaryRestriction;
    // From here to ErrorExtInfo each field is moved off its cleared value, otherwise the checks
    // after Clear would pass even if Clear did nothing. WithShowMessage and IsValid are set to
    // false because their cleared value is true.
    info.InFieldIndex = 7;
    info.InFieldLongName = "Schichtbeschreibung";
    info.InFieldMaxLen = 40;
    info.InFieldDictionary = "Bodenarten";
    info.InFieldDictionaryRestriction = FilledRestriction();
    info.InFieldLayerSEP1 = true;
    info.InFieldLayerSEP1Dict = 5;
    info.InLayerValidType = rt_ka4;
    info.InLayerSubLayer = true;
    info.InLayerTop = 1.5;
    info.InLayerBottom = 2.25;
    info.InLayerFieldData = "mS, fs";
    info.MaskPageIdx = 3;
    info.MaskEntryIdx = 4;
    info.CheckReadOnlyFields = true;
    info.WithShowMessage = false;
    info.IsWarning = warning;
    info.ShowF1Text = true;
    info.IsValid = false;
    info.InvalidEmpty = true;
    info.InvalidClass = &object;
    info.ErrorMessage = "Ungültige Eingabe";
    info.ErrorStart = 3;
    info.ErrorLength = 2;
    info.ErrorNumber = 1855;
    info.ErrorNumber2 = 9;
    info.ErrorChar = U'ß';
    info.ErrorNode = 11;
    info.ErrorRelNode = &relNode;
    info.ErrorExtInfo = "Zusatz";

    info.Clear();

    // The cleared index is -1, not 0, so a plain zeroing of the object would not do.
    EXPECT_EQ(info.InFieldIndex, -1);
    EXPECT_EQ(info.InFieldLongName, "");
    EXPECT_EQ(info.InFieldMaxLen, 0);
    EXPECT_EQ(info.InFieldDictionary, "");
    EXPECT_EQ(&info.InFieldDictionaryRestriction, restriction);
    ExpectClearedRestriction(info.InFieldDictionaryRestriction);
    EXPECT_FALSE(info.InFieldLayerSEP1);
    // Another cleared value that is not zero: the 5 set above has to return to 2.
    EXPECT_EQ(info.InFieldLayerSEP1Dict, 2);
    EXPECT_EQ(info.InLayerValidType, rt_standard);
    EXPECT_FALSE(info.InLayerSubLayer);
    EXPECT_EQ(info.InLayerTop, 0.0);
    EXPECT_EQ(info.InLayerBottom, 0.0);
    EXPECT_EQ(info.InLayerFieldData, "");
    EXPECT_EQ(info.MaskPageIdx, 0);
    EXPECT_EQ(info.MaskEntryIdx, 0);
    EXPECT_FALSE(info.CheckReadOnlyFields);
    EXPECT_TRUE(info.WithShowMessage);
    // The one field that survives Clear. With true a reset to false would fail, with false a
    // forced true would, hence the loop over both.
    EXPECT_EQ(info.IsWarning, warning);
    EXPECT_FALSE(info.ShowF1Text);
    EXPECT_TRUE(info.IsValid);
    EXPECT_FALSE(info.InvalidEmpty);
    EXPECT_EQ(info.InvalidClass, nullptr);
    EXPECT_EQ(info.ErrorMessage, "");
    EXPECT_EQ(info.ErrorStart, 0);
    EXPECT_EQ(info.ErrorLength, 0);
    EXPECT_EQ(info.ErrorNumber, 0);
    EXPECT_EQ(info.ErrorNumber2, 0);
    EXPECT_EQ(info.ErrorChar, U'\0');
    EXPECT_EQ(info.ErrorNode, 0);
    EXPECT_EQ(info.ErrorRelNode, nullptr);
    EXPECT_EQ(info.ErrorExtInfo, "");
  }
}

TEST_F(ValidInfoTest, ValidMessageByErrorNumberFormatsOnlyItsTwoMessages) {
  // Each line holds number, language and text separated by tabs; language 1 is the German text and
  // 2 the English one, and the line end is not part of the message. Some wordings differ from the
  // embedded table, which shows that the results come from the loaded text.
  LoadMessageTable(
      "1855\t1\tDas Trennzeichen %s darf nur einmal vorkommen!\n"
      "1855\t2\tThe divider %s may only be used once in this field!\n"
      "8894\t1\tMehr als %d Zeichen.\n"
      "8894\t2\tThe length of the data field exceeds the maximum length of %d characters.\n"
      "1200\t1\tWert %s fehlt für Größe %d.\n"
      "1200\t2\tValue %s missing.\n");
  struct Case {
    TResourceLanguage Language;
    std::int32_t ErrorNumber;
    char32_t ErrorChar;
    std::int32_t InFieldMaxLen;
    std::string Expected;
  };
  // Message 8894 takes InFieldMaxLen and ignores ErrorChar, so a separator set there changes
  // nothing; 1855 takes ErrorChar and ignores the length, so 0 does no harm. '§' is inserted as
  // UTF-8, not as a single byte. A number without an entry, such as 4711, gives an empty text.
  const std::vector<Case> cases = {
      {gstr_english, 8894, U'\0', 40,
       "The length of the data field exceeds the maximum length of 40 characters."},
      {gstr_german, 8894, U';', 40, "Mehr als 40 Zeichen."},
      {gstr_english, 1855, U';', 40, "The divider ; may only be used once in this field!"},
      {gstr_german, 1855, U'§', 0, "Das Trennzeichen § darf nur einmal vorkommen!"},
      // Any other message comes unformatted, placeholders and all.
      {gstr_german, 1200, U';', 40, "Wert %s fehlt für Größe %d."},
      {gstr_english, 1200, U';', 40, "Value %s missing."},
      {gstr_english, 4711, U';', 40, ""},
      {gstr_english, 0, U';', 40, ""},
      // Not 16-bit message IDs: must not wrap around onto 1200.
      {gstr_english, 65536 + 1200, U';', 40, ""},
      {gstr_english, -1, U';', 40, ""},
  };
  for (const Case& c : cases) {
    // The language is a global and not part of the info, so it has to be set before the message is
    // asked for.
    CurrentUILanguage = c.Language;
    TTG_ValidInfo info;
    info.ErrorNumber = c.ErrorNumber;
    info.ErrorChar = c.ErrorChar;
    info.InFieldMaxLen = c.InFieldMaxLen;
    EXPECT_EQ(info.ValidMessageByErrorNumber(), c.Expected)
        << c.ErrorNumber << " in language " << int(c.Language);
  }
}

TEST_F(ValidInfoTest, EmbeddedTableHoldsBothMessagesInEnglishAndGerman) {
  // Runs the same formatting on the embedded texts. Since 40 and '|' must appear in the results,
  // an embedded text that loses its %d or %s fails here too.
  LoadEmbeddedMessageTable();
  struct Case {
    TResourceLanguage Language;
    std::int32_t ErrorNumber;
    std::string Expected;
  };
  const std::vector<Case> cases = {
      {gstr_english, 8894,
       "The length of the data field exceeds the maximum length of 40 characters."},
      {gstr_german, 8894,
       "Die Länge des Datenfeldes überschreitet die maximale Länge von 40 Zeichen."},
      {gstr_english, 1855, "The divider | may only be used once in this field!"},
      {gstr_german, 1855, "Das Trennzeichen | darf in diesem Feld nur einmal verwendet werden!"},
  };
  for (const Case& c : cases) {
    CurrentUILanguage = c.Language;
    TTG_ValidInfo info;
    // Both arguments are set for every case; the error number alone decides which one ends up in
    // the text.
    info.InFieldMaxLen = 40;
    info.ErrorChar = U'|';
    info.ErrorNumber = c.ErrorNumber;
    EXPECT_EQ(info.ValidMessageByErrorNumber(), c.Expected);
  }
}

TEST_F(ValidInfoTest, FindVisibleInvalidClassWalksUpToTheNearestShownObject) {
  // ParentVarnik is the only link set up, giving the chain leaf, middle, root; root ends it.
  TG_Varnik root, middle, leaf;
  middle.ParentVarnik = &root;
  leaf.ParentVarnik = &middle;

  TTG_ValidInfo info;
  info.InvalidClass = &leaf;
  // SetUp removed the hook, and without one no object counts as shown, so the result is null
  // although InvalidClass is set.
  EXPECT_EQ(info.FindVisibleInvalidClass(), nullptr) << "no views registered";

  std::set<const TG_Varnik*> shown;
  // The lambda captures the set by reference, so assigning to shown in the loop below changes its
  // answers without registering it again.
  SetTreeViewShownCheck([&shown](const TG_Varnik& object) { return shown.count(&object) > 0; });
  struct Case {
    std::set<const TG_Varnik*> Shown;
    TG_Varnik* Invalid;
    TG_Varnik* Expected;
  };
  // The search begins at the invalid object itself and moves only to parents. With just root
  // shown, leaf and middle are passed over and root is returned; with just leaf shown, a search
  // from middle finds nothing because children are not looked at. A null InvalidClass gives null
  // even if everything is shown.
  const std::vector<Case> cases = {
      {{&root, &middle, &leaf}, &leaf, &leaf},
      {{&root, &middle}, &leaf, &middle},
      {{&root}, &leaf, &root},
      {{&leaf}, &middle, nullptr},
      {{}, &leaf, nullptr},
      {{&root, &middle, &leaf}, nullptr, nullptr},
  };
  for (std::size_t i = 0; i < cases.size(); ++i) {
    shown = cases[i].Shown;
    info.InvalidClass = cases[i].Invalid;
    EXPECT_EQ(info.FindVisibleInvalidClass(), cases[i].Expected) << "case " << i;
  }
}

namespace {

// Ten device units per character; records every line.
class FakeSpellCanvas : public TSpellCanvas {
 public:
  struct Line {
    std::int32_t x1, y1, x2, y2;
    std::uint32_t colour;
    std::int32_t width;
    bool operator==(const Line&) const = default;
  };

  // A fixed width per character makes positions easy to compute and exposes byte counting: "Grüße
  // " measures 60 here, while its 8 bytes would give 80.
  std::int32_t TextWidth(std::string_view text) override { return 10 * CharLength(text); }
  void DrawLine(std::int32_t x1, std::int32_t y1, std::int32_t x2, std::int32_t y2,
                std::uint32_t colour, std::int32_t width) override {
    Lines.push_back({x1, y1, x2, y2, colour, width});
  }

  std::vector<Line> Lines;
};

// Lets GoogleTest print readable lines when a comparison fails. It has to sit in the namespace of
// Line to be found by argument-dependent lookup, and std::dec restores the base before the width
// is written.
std::ostream& operator<<(std::ostream& out, const FakeSpellCanvas::Line& line) {
  return out << "(" << line.x1 << "," << line.y1 << ")-(" << line.x2 << "," << line.y2
             << ") colour " << std::hex << line.colour << std::dec << " width " << line.width;
}

}  // namespace

TEST_F(ValidInfoTest, SpellElementsAreUnderlinedInListOrderAndCutAtTheRightEdge) {
  // Pins the two constants, because the expected lines below repeat them as literals.
  EXPECT_EQ(kSpellErrorColour, 0x0000FFu);
  EXPECT_EQ(kSpellInputCategoryColour, 0xC6AC4Bu);

  TVarnikEditSpellChecker checker;
  EXPECT_EQ(checker.Content, "");
  EXPECT_EQ(checker.CursorPos, 0);
  EXPECT_TRUE(checker.SpellElements.empty());

  // Characters, not bytes: "Grüße " is 6 characters wide, 8 bytes long.
  checker.Content = "Grüße aus Köln und Münster";
  // The first number is a zero-based character position in Content; the width comes from the
  // element's own text.
  checker.SpellElements = {
      {0, mispct_Error, "Grüße"},                       // from the left edge
      {10, mispct_InputCategoryWarning, "Köln"},        // reaches past the edge: cut
      {6, mispct_Error, "aus"},                         // drawn in list order, not by position
      {13, mispct_Error, "n"},                          // starts exactly at the edge: left out
      {19, mispct_InputCategoryWarning, "Münster"},     // starts beyond the edge
      {-2, mispct_Error, "Gr"},                         // before the text: from the left edge
      {40, mispct_Error, "x"},                          // beyond the text: after all of it
  };
  const TRect32 bounds{5, 20, 135, 34};
  FakeSpellCanvas canvas;
  checker.DrawSpellElements(canvas, bounds);

  // x is the left bound plus 10 per preceding character, y the top bound plus 1. "Köln" would run
  // from 5 + 100 = 105 to 145 and is cut to 135; "n" starts at 5 + 130 = 135 and is dropped. Seven
  // elements thus leave four lines.
  const std::vector<FakeSpellCanvas::Line> expected = {
      {5, 21, 55, 21, 0x0000FF, 1},
      {105, 21, 135, 21, 0xC6AC4B, 1},
      {65, 21, 95, 21, 0x0000FF, 1},
      {5, 21, 25, 21, 0x0000FF, 1},
  };
  EXPECT_EQ(canvas.Lines, expected);

  FakeSpellCanvas wide;
  checker.DrawSpellElements(wide, TRect32{0, 0, 1000, 10});
  // ASSERT rather than EXPECT, since the next lines index into the vector and must not run if it
  // is shorter. With room enough no element is dropped: position 40 is placed after all 26
  // characters, at 260.
  ASSERT_EQ(wide.Lines.size(), 7u);
  EXPECT_EQ(wide.Lines[4], (FakeSpellCanvas::Line{190, 1, 260, 1, 0xC6AC4B, 1}));
  EXPECT_EQ(wide.Lines[6], (FakeSpellCanvas::Line{260, 1, 270, 1, 0x0000FF, 1}));
}
