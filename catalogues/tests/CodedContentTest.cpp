// Coded contents: cutting into parts, validation with its error numbers and positions,
// translation, recoding and the ground-water reading, on small dictionaries made here.
#include "catalogues/dictionaries/CodedContent.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/tests/support/TestDictionaries.h"
#include "core/app/CustomerSwitches.h"
#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/TextCase.h"
#include "core/util/Messages.h"
#include "model/tests/support/TestDefinitions.h"

namespace varnik {
namespace {

// On the definitions fixture for its customer switches.
class CodedContentTest : public TDefinitionsTest {
 protected:
  // Runs before each test, so option changes a test makes on strat or petro do not reach the next
  // one. The two dictionaries share no code: fs belongs to SGSTRAT and fS to SGPETRO, which is how
  // the section tests can tell them apart.
  CodedContentTest() : TDefinitionsTest("coded", &ProvideDictionaryClasses) {
    strat = Make("SGSTRAT", ",;()-");
    for (const char* code : {"Ss", "fs", "qh"}) strat->Codes()->CODE_Add(code, std::string("Long ") + code, "");
    TGClass_DictionaryCode* depth = strat->Codes()->CODE_Add("gw", "Ground water", "GW");
    // This option lets gw carry a depth in parentheses: gw(2.5) validates and gw(x) gives error
    // 1856.
    depth->SetCodeBaseOption(TGClass_DictionaryCode::SyntaxOptionParenthesisBit, true);
    depth->SetSymbolLogGroup(2);
    // With the colon option k needs a number after a colon: k:2.5 is valid, while k alone and
    // k:abc both give 1849.
    strat->Codes()->CODE_Add("k", "Core", "")->SetCodeBaseOption(TGClass_DictionaryCode::SyntaxOptionColonBit, true);
    strat->Codes()->PrepareRuntimes();
    // Only fs gets a database form that differs from its code, so the recoding test can tell a
    // replaced code (FS) from one that is kept (Ss).
    strat->Codes()->SEARCH_SearchCode("fs", false)->SetCodeDB("FS");
    petro = Make("SGPETRO", ",;()-");
    for (const char* code : {"fS", "mS"}) petro->Codes()->CODE_Add(code, std::string("Petro ") + code, "");
    petro->Codes()->PrepareRuntimes();
  }

  TGClass_Dictionary* Make(std::string_view descriptor, std::string_view delimiters) {
    return loaded.Add(descriptor, delimiters);
  }

  // A copy of the cutter's public fields after one NextCut, needed because the next call
  // overwrites them.
  struct Cut {
    std::string text;
    int code;
    char32_t cutChar;
    int pos;
  };
  // Collects cuts until code 0 (end of content) or 1 (quote never closed). The closing cut is kept
  // too, so "Ss,fs" gives three entries, the last one empty. Other codes, such as 9 or 13, do not
  // stop the loop.
  std::vector<Cut> Cuts(std::string_view content, bool sep = false, int index = 0) {
    TDictionaryParseHelper cutter(loaded, content, "SGSTRAT", sep, index);
    std::vector<Cut> cuts;
    do {
      cutter.NextCut();
      cuts.push_back({cutter.CutTeil, cutter.CutCode, cutter.CutChar, cutter.ActCutPos});
    } while (cutter.CutCode != 0 && cutter.CutCode != 1);
    return cuts;
  }

  // Every call starts with a fresh info, so no error number or position is carried over from an
  // earlier content. The limit of 254 is what the 255-character case exceeds by one.
  TTG_ValidInfo Validate(std::string_view content) {
    TTG_ValidInfo info;
    info.InFieldDictionary = "SGSTRAT";
    info.InFieldMaxLen = 254;
    TCodedContent(loaded).ValidateDictionary(TVQC_Multi, content, info);
    return info;
  }

  // The message comparisons below rely on the English table, one of them on its literal wording.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  TTestDictionaries loaded;
  TGClass_Dictionary* strat = nullptr;
  TGClass_Dictionary* petro = nullptr;
};

TEST_F(CodedContentTest, CutsWithDelimitersQuotesAndColons) {
  struct Case {
    const char* content;
    std::vector<std::string> texts;
    std::vector<int> codes;
    std::vector<char32_t> chars;
  };
  // The vectors run in parallel, one entry per cut. Code 13 is an empty part before a delimiter, 3
  // a plain code, 2 a quoted text without its quotes. A character of 0 means that no delimiter
  // ended the part, as between 'sandy' and fs. The colon cuts although it is not among the
  // dictionary's delimiters.
  const Case cases[] = {
      {",Ss", {"", "Ss", ""}, {13, 3, 0}, {U',', 0, 0}},
      {"Ss , fs", {"Ss", "fs", ""}, {3, 3, 0}, {U',', 0, 0}},
      {"'sandy',fs", {"sandy", "fs", ""}, {2, 3, 0}, {U',', 0, 0}},
      {"'sandy", {"'sandy"}, {1}, {0}},
      {"'sandy'fs", {"sandy", "fs", ""}, {2, 3, 0}, {0, 0, 0}},
      {"Ss:2.5,fs", {"Ss", "2.5", "fs", ""}, {3, 3, 3, 0}, {U':', U',', 0, 0}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> texts;
    std::vector<int> codes;
    std::vector<char32_t> chars;
    for (const Cut& cut : Cuts(c.content)) {
      texts.push_back(cut.text);
      codes.push_back(cut.code);
      chars.push_back(cut.cutChar);
    }
    EXPECT_EQ(texts, c.texts) << c.content;
    EXPECT_EQ(codes, c.codes) << c.content;
    EXPECT_EQ(chars, c.chars) << c.content;
  }
  // Counted from 0, position 4 is the blank after the comma; the text is trimmed, but the position
  // does not move on to fs at 5.
  EXPECT_EQ(Cuts("Ss , fs")[1].pos, 4);
  // With this option quotes lose their meaning: they stay in the text and the part counts as a
  // plain code (3 instead of 2).
  strat->Description()->SetOption(TGClass_DictionaryDescription::NoKlartextBit, true);
  EXPECT_EQ(Cuts("'sandy',fs")[0].text, "'sandy'");
  EXPECT_EQ(Cuts("'sandy',fs")[0].code, 3);
}

TEST_F(CodedContentTest, MarkersAndSectionCommands) {
  TDictionaryParseHelper marked(loaded, "Ss?!", "SGSTRAT", false, 0);
  marked.NextCut();
  EXPECT_EQ(marked.CutTeil, "Ss");
  // Both markers are taken off the text, but FZ holds one character, here the last of the two.
  EXPECT_EQ(marked.FZ, U'!');

  // With section commands on, "S:" and "P:" choose the dictionary for what follows. The
  // parentheses of qh(a1) stay in the part, while "-" still separates fS from mS.
  TDictionaryParseHelper cutter(loaded, "S:qh(a1),P:fS-mS", "SGSTRAT", true, 0);
  cutter.NextCut();
  EXPECT_EQ(cutter.CutTeil, "qh(a1)");
  EXPECT_EQ(cutter.CutCode, 4);
  EXPECT_EQ(cutter.FinalDictionary, strat);
  cutter.NextCut();
  EXPECT_EQ(cutter.CutTeil, "fS");
  EXPECT_EQ(cutter.CutCode, 5);
  // Matches the two characters of "P:", which CutTeil no longer contains.
  EXPECT_EQ(cutter.LenKorr, 2);
  EXPECT_TRUE(cutter.FieldZAn);
  EXPECT_EQ(cutter.FinalDictionary, petro);
  cutter.NextCut();
  EXPECT_EQ(cutter.CutTeil, "mS");
  EXPECT_EQ(cutter.CutCode, 5);
  // mS has no command of its own: the "P:" before fS stays in force across the "-".
  EXPECT_EQ(cutter.FinalDictionaryDesc, "SGPETRO");

  EXPECT_EQ(Cuts("Ss", true, 6)[0].code, 9);
  // A dictionary that is not loaded gives code 0 on the first cut, the same code as the end of the
  // content.
  TDictionaryParseHelper unloaded(loaded, "Ss", "NOTLOADED", false, 0);
  unloaded.NextCut();
  EXPECT_EQ(unloaded.CutCode, 0);
}

TEST_F(CodedContentTest, ValidationErrorsAndPositions) {
  struct Case {
    const char* content;
    bool valid;
    int number;
    int start;
  };
  // Positions count from 0: in "'sandy'fs" the f is at 7. Both unclosed parentheses give 1851, but
  // gw, which may carry a depth, is reported at the parenthesis (2) and Ss at its own start (0).
  const Case cases[] = {
      {"Ss,fs", true, 0, 0},
      {"gw(2.5)", true, 0, 0},
      {"gw(x)", false, 1856, 0},
      {"gw(2.5", false, 1851, 2},
      {"Ss)", false, 1850, 0},
      {"'sandy", false, 1847, 0},
      {"'sandy'fs", false, 1848, 7},
      {",Ss", false, 1853, 0},
      {"Ss,", false, 1853, 2},
      {"Ss,xx", false, 1857, 3},
      {"k:2.5", true, 0, 0},
      {"k,fs", false, 1849, 0},
      {"k:abc", false, 1849, 2},
      {"Ss(fs", false, 1851, 0},
  };
  for (const Case& c : cases) {
    const TTG_ValidInfo info = Validate(c.content);
    EXPECT_EQ(info.IsValid, c.valid) << c.content;
    // Number and start are not compared for valid contents; the zeros in those rows are only
    // fillers.
    if (c.valid) continue;
    EXPECT_EQ(info.ErrorNumber, c.number) << c.content;
    EXPECT_EQ(info.ErrorStart, c.start) << c.content;
    EXPECT_FALSE(info.ErrorMessage.empty()) << c.content;
  }
  EXPECT_EQ(Validate("gw(x)").ErrorMessage, "The code must be followed by a depth: Code(1.12)  !");
  // The string is also no known code, yet the length error is the one reported, and it covers all
  // 255 characters.
  const TTG_ValidInfo tooLong = Validate(std::string(255, 'S'));
  EXPECT_EQ(tooLong.ErrorNumber, 8894);
  EXPECT_EQ(tooLong.ErrorLength, 255);
  EXPECT_EQ(tooLong.ErrorMessage, GetResourceTextFmt(8894, {254}));
}

TEST_F(CodedContentTest, MainDelimiterUniqueCodesAndOtherInputTypes) {
  strat->Description()->SetOption(TGClass_DictionaryDescription::TwoDelimitersBit, true);
  strat->Description()->SetDelimiters(";,()-");
  TTG_ValidInfo twice = Validate("Ss;fs;Ss");
  // The error points at the second ";" (position 5), not at the repeated Ss behind it.
  EXPECT_EQ(twice.ErrorNumber, 1855);
  EXPECT_EQ(twice.ErrorChar, U';');
  EXPECT_EQ(twice.ErrorStart, 5);

  // Now the repeated code itself is the error, at position 6, although commas separate the parts.
  strat->Description()->SetOption(TGClass_DictionaryDescription::UniqueCodeInputBit, true);
  TTG_ValidInfo unique = Validate("Ss,fs,Ss");
  EXPECT_FALSE(unique.IsValid);
  EXPECT_EQ(unique.ErrorStart, 6);
  EXPECT_EQ(unique.ErrorMessage, GetResourceTextFmt(3492, {"Ss"}));

  TCodedContent content(loaded);
  TTG_ValidInfo single;
  single.InFieldDictionary = "SGSTRAT";
  EXPECT_EQ(content.ValidateDictionary(TVQC_Single, "Ss", single), 1);
  EXPECT_EQ(content.ValidateDictionary(TVQC_Single, "zz", single), 0);
  EXPECT_EQ(single.ErrorMessage, GetResourceTextFmt(1641, {"SGSTRAT"}));
  single.InFieldDictionary = "NOTLOADED";
  // Without a loaded dictionary there is nothing to check against, so even an unclosed parenthesis
  // is accepted.
  EXPECT_EQ(content.ValidateDictionary(TVQC_Multi, "anything(", single), 1);
  // The dictionary is still NOTLOADED: unlike the code input above, this input type is not
  // accepted without one.
  EXPECT_EQ(content.ValidateDictionary(TVQK_Single, "Long Ss", single), 0);

  std::string message;
  EXPECT_EQ(content.ValidateMultiCode("Ss,xx", "SGSTRAT", message), 0);
  EXPECT_EQ(message, GetResourceText(1857));
}

TEST_F(CodedContentTest, BoreholeMapMessagesFollowTheBorePointMapSwitch) {
  TGClass_Dictionary* maps = Make("SHBPKART", ",");
  maps->Codes()->CODE_Add("3524", "Map 3524", "");
  maps->Codes()->PrepareRuntimes();
  // If this text were missing, the comparisons below could pass by matching two empty strings.
  ASSERT_FALSE(GetResourceText(9318).empty());
  // Both messages change only when the bore point map switch and the map dictionary come together.
  // The lower-case descriptor shows that its case does not matter.
  const struct {
    int Switch;  // 0: none set
    const char* Descriptor;
    std::uint16_t NotFound, EmptyClass;
  } cases[] = {
      {0, "SHBPKART", 1641, 2803},
      {kMapSeriesFormulasSwitch, "SHBPKART", 1641, 2803},
      {kBorePointMapSwitch, "shbpkart", 9318, 9317},
      {kBorePointMapSwitch, "SGSTRAT", 1641, 2803},
  };
  TCodedContent content(loaded);
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.Descriptor) + " switch " + std::to_string(c.Switch));
    // Sets both switches in every round, so none stays on from the row before; 0 matches neither
    // and turns both off.
    for (const int number : {kMapSeriesFormulasSwitch, kBorePointMapSwitch}) SetCustomerSwitch(number, number == c.Switch);
    TTG_ValidInfo info;
    info.InFieldDictionary = c.Descriptor;
    EXPECT_EQ(content.ValidateDictionary(TVQC_Single, "9999", info), 0);
    EXPECT_EQ(info.ErrorMessage, GetResourceTextFmt(c.NotFound, {c.Descriptor}));
    EXPECT_EQ(content.ValidateMessage_EmptyClass(info), GetResourceTextFmt(c.EmptyClass, {c.Descriptor}));
  }
}

TEST_F(CodedContentTest, SpellMarksWrongCodes) {
  TVarnikEditSpellChecker checker;
  checker.Content = "Ss,xx,gw(2),yy";
  TTG_ValidInfo info;
  info.InFieldDictionary = "SGSTRAT";
  TCodedContent(loaded).ValidateCodeSpell(checker, info);
  // Must stop the test on a wrong count, since the lines below index both elements. gw(2) is not
  // marked, because its depth is valid.
  ASSERT_EQ(checker.SpellElements.size(), 2u);
  EXPECT_EQ(checker.SpellElements[0].ErrorPosition, 3);
  EXPECT_EQ(checker.SpellElements[0].ErrorString, "xx");
  EXPECT_EQ(checker.SpellElements[1].ErrorString, "yy");
}

TEST_F(CodedContentTest, TranslationIntoPlainText) {
  TCodedContent content(loaded);
  struct Case {
    const char* content;
    TWB_WhatText type;
    TSVO_TransOpts options;
    const char* expected;
  };
  // An unknown code stands for itself in the result. With to_OnlyKlarTexte the codes and their
  // delimiters drop out, leaving the quoted text. DIN takes the third text given to CODE_Add, so
  // gw becomes GW.
  const Case cases[] = {
      {"Ss,qh", Klartext, {}, "Long Ss,Long qh"},
      {"Ss,qh", Klartext, {to_AppendBlanks}, "Long Ss, Long qh"},
      {"Ss,'free',qh", Klartext, {to_OnlyKlarTexte}, "free"},
      {"gw", DIN, {}, "GW"},
      {"xx,Ss", Klartext, {}, "xx,Long Ss"},
      {"Ss-qh", Klartext, {}, "Long Ss-Long qh"},
      {"   ", Klartext, {}, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(content.TRANSLATE_Content(c.content, "SGSTRAT", 0, c.type, c.options), c.expected) << c.content;
  }
  EXPECT_EQ(content.TRANSLATE_Content("Ss,qh", "NOTLOADED", 0, Klartext, {}), "Ss,qh");
  // A SEP3 content translates through its code tree.
  strat->Description()->SetOption(TGClass_DictionaryDescription::IsSEP3Bit, true);
  EXPECT_EQ(content.TRANSLATE_Content("Ss,qh", "SGSTRAT", 0, Klartext, {}), "Long Ss,Long qh");
  // No part is quoted, so nothing remains, just as without the code tree.
  EXPECT_EQ(content.TRANSLATE_Content("Ss,qh", "SGSTRAT", 0, Klartext, {to_OnlyKlarTexte}), "");
}

TEST_F(CodedContentTest, RecodingIntoDatabaseForm) {
  TCodedContent content(loaded);
  // Quoted text, the "?" marker and the delimiters pass through unchanged, and so does a content
  // whose quote is never closed.
  const std::pair<const char*, const char*> cases[] = {
      {"Ss,'free',fs", "Ss,'free',FS"},
      {"Ss,'free'", "Ss,'free'"},
      {"Ss,'free", "Ss,'free"},
      {"Ss?,fs", "Ss?,FS"},
      {"", ""},
  };
  for (const auto& [input, expected] : cases) {
    EXPECT_EQ(content.EDIT_RecodeCodes(input, "SGSTRAT", false, 0), expected) << input;
  }
  EXPECT_EQ(content.EDIT_RecodeCodes("Ss,fs", "NOTLOADED", false, 0), "Ss,fs");
  // None of these codes has a different database form, so the section commands and delimiters must
  // come back exactly as entered.
  EXPECT_EQ(content.EDIT_RecodeCodes("S:qh,P:fS-mS", "SGSTRAT", true, 0), "S:qh,P:fS-mS");
}

TEST_F(CodedContentTest, GroundWaterEntries) {
  // Set here so that the type read below can be recognised as coming from the code's graphic.
  strat->Codes()->SEARCH_SearchCode("gw", false)->CodeDefs()->DefaultCodeDef()->Graphic()->SetGraphicType(3);
  struct Case {
    const char* content;
    int result;
    double alg;
    const char* whole;
    const char* extra;
  };
  // An explicit plus turns the sign: +2.5 is read as -2.5, while a bare 3 stays 3. The text after
  // ";" is split at "/" into lines joined by a carriage return. Without a depth gw gives 0 but
  // still fills whole; Ss leaves it empty.
  const Case cases[] = {
      {"gw(+2.5;rising/fast)", 1, -2.5, "gw(+2.5;rising/fast)", "rising\rfast"},
      {"gw(3)", 1, 3, "gw(3)", ""},
      {"gw", 0, 0, "gw", ""},
      {"Ss(3)", 0, 0, "", ""},
  };
  for (const Case& c : cases) {
    TDictionaryParseHelper cutter(loaded, c.content, "SGSTRAT", false, 0);
    cutter.NextCut();
    double alg = 0;
    std::int32_t type = 0, colour = 0;
    std::string klar, extra, whole;
    EXPECT_EQ(TCodedContent(loaded).TRANSLATE_GroundWater(1, cutter, alg, type, colour, klar, extra, whole), c.result)
        << c.content;
    EXPECT_EQ(alg, c.alg) << c.content;
    EXPECT_EQ(whole, c.whole) << c.content;
    EXPECT_EQ(extra, c.extra) << c.content;
    if (c.result == 1) {
      EXPECT_EQ(type, 3);
      // The variable starts at 0, so -1 shows that the call has set it.
      EXPECT_EQ(colour, -1);
      EXPECT_EQ(klar, "Ground water");
    }
  }
}

TEST_F(CodedContentTest, PreparationForTheSEP3Conversion) {
  TGClass_Dictionary* extra = Make("SGZUSA", ",");
  extra->Codes()->CODE_Add("gwa", "rising", "");
  extra->Codes()->PrepareRuntimes();
  TGClass_Dictionary* kinds = Make("S3SART", ",");
  kinds->Codes()->CODE_Add("c", "c", "");
  kinds->Codes()->CODE_Add("d", "d", "");
  kinds->Codes()->PrepareRuntimes();
  TCodedContent(loaded).SEP3_PrepareDicsForConv();
  const TGClass_DictionaryCode* code = extra->Codes()->SEARCH_SearchCode("gwa", false);
  // Neither the group nor the graphic type was set above; both come from the preparation.
  EXPECT_EQ(code->SymbolLogGroup(), 2);
  EXPECT_EQ(code->CodeDefs()->DefaultCodeDef()->Graphic()->GraphicType(), 11);
  // Only c is taken out; d stays, so the dictionary is not simply emptied.
  EXPECT_EQ(kinds->Codes()->SEARCH_SearchCode("c", false), nullptr);
  EXPECT_NE(kinds->Codes()->SEARCH_SearchCode("d", false), nullptr);
}

}  // namespace
}  // namespace varnik
