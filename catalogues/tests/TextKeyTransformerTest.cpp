// Text-key transformers: phrase replacement with its clean-ups, quoted forms and patterns (both
// template forms, compile errors, the search limit), the CSV form, the alternatives after a
// load and the import of a code transformer file.
#include "catalogues/dictionaries/TextKeyTransformer.h"

#include <gtest/gtest.h>

#include "catalogues/dictionaries/DictCodeTransformer.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/LogSink.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"

namespace varnik {
namespace {

using TItemList = std::vector<std::pair<std::string, std::string>>;

// Builds transformers whose dictionaries hold ordered lists of input and output codes, and checks
// how these rewrite text, look up codes and survive files. The tests fill dictionaries through
// AddDictionary and call them directly, or go through Reloaded where a result appears only after a
// load. Item order matters throughout: replacements run in that order, and of several items with
// the same input the first one answers. Files go to the temporary folder of the base fixture, and
// English messages are set because several tests compare their text.
class TextKeyTransformerTest : public TTempFolderTest {
 protected:
  TextKeyTransformerTest() : TTempFolderTest("textkeytrans") {
    RegisterCoreClassesOnce(&ProvideDictionaryClasses);
    transformer = TG_Varnik::CreateRoot<TGClass_SvzCodeTransformer>();
  }
  // The sink set by the search limit test refers to a local vector of that test, so it must not
  // stay installed once the test has ended.
  void TearDown() override { SetLogSink(nullptr); }

  // Uses one field name for both input and output and adds the items in the given order,
  // duplicates included. The returned pointer is not owning: it is valid only as long as the
  // current transformer, which one test replaces for each case.
  TGClass_SvzCodeTransformDictionary* AddDictionary(const TItemList& items, std::string_view field = "PETRO",
                                                    std::string_view name = "SEP3") {
    TGClass_SvzCodeTransformDictionary* dictionary = transformer->GetSvzCodeTransformDictionaries()->AddDictionary();
    dictionary->SetInputFieldName(field);
    dictionary->SetOutputFieldName(field);
    dictionary->SetDictionaryName(name);
    for (const auto& [input, output] : items) dictionary->GetSvzCodeTransformItems()->AddItem(input, output);
    return dictionary;
  }

  // Saves the current transformer and reads the file into a new one. The fixture's own object
  // stays as it was, so a test can compare the state before and after a load.
  std::unique_ptr<TGClass_SvzCodeTransformer> Reloaded(std::string_view fileName) {
    transformer->SaveVarnikClassToFile(PathOf(fileName));
    auto loaded = TG_Varnik::CreateRoot<TGClass_SvzCodeTransformer>();
    loaded->LoadVarnikClassFromFile(PathOf(fileName), false);
    return loaded;
  }

  // Declared before the transformer, so it is destroyed after it and the messages stay available
  // for the transformer's whole life.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_SvzCodeTransformer> transformer;
};

TEST_F(TextKeyTransformerTest, ReplacePhraseCases) {
  struct TCase {
    TItemList Items;
    const char* Input;
    const char* Expected;
    std::vector<std::string> Log;
  };
  // The log gets "input|output" once for a plain item, however often it was replaced: in "ab" the
  // first item gives "bb", the second "cc", and "b|c" is logged once. A pattern logs each match
  // with the matched text and adds the pattern in brackets. In a template "$$" is a literal dollar
  // sign, so "$$$1" with the group "5" gives "$5".
  const std::vector<TCase> cases = {
      // Deleting: only the listed clean-ups apply, the blank stays.
      {{{"schluffig", "->"}}, "Sand, schluffig", "Sand, ", {"schluffig|->"}},
      {{{"schluffig", "->"}}, "(schluffig),Ton", ",Ton", {"schluffig|->"}},
      {{{"x", "->"}}, "a,x,b;x,c(x,d", "a,b,c,d", {"x|->"}},
      // Each clean-up runs once over the whole text, in its order.
      {{{"x", "->"}}, "a,,,b((x))", "a,,b()", {"x|->"}},
      // In order, each on the result of the earlier ones: no longest match.
      {{{"ab", "x"}, {"abc", "y"}}, "abc", "xc", {"ab|x"}},
      {{{"a", "b"}, {"b", "c"}}, "ab", "cc", {"a|b", "b|c"}},
      // Letter case counts.
      {{{"Ton", "T"}}, "ton, Ton", "ton, T", {"Ton|T"}},
      // The quoted form of the input is replaced too, "->" included.
      {{{"'st'", "Sand"}}, "x '(st)' y", "x Sand y", {"'(st)'|Sand"}},
      {{{"st", "->"}}, "'(st)'", "''", {"st|->"}},  // the empty brackets go too
      {{{"\"st\"", "->"}}, "a '(st)'", "a ->", {"'(st)'|->"}},
      {{{"", "x"}}, "a '()' b", "a '()' b", {}},
      {{{"q", "x"}}, "abc", "abc", {}},
      {{{"RE:[0-9]+m", "N"}}, "2m und 10m", "N und N", {"2m|N (RE:[0-9]+m)", "10m|N (RE:[0-9]+m)"}},
      // Both template forms for groups.
      {{{"RE:([0-9]+)-([0-9]+)m", "$2-$1 m"}}, "1-2m", "2-1 m", {"1-2m|2-1 m (RE:([0-9]+)-([0-9]+)m)"}},
      {{{"RE:([0-9]+)-([0-9]+)m", "\\2-${1} m"}}, "1-2m", "2-1 m", {"1-2m|2-1 m (RE:([0-9]+)-([0-9]+)m)"}},
      {{{"RE:(\\d+) ?EUR", "$$$1"}}, "5 EUR", "$5", {"5 EUR|$5 (RE:(\\d+) ?EUR)"}},
      // Patterns are case-sensitive; "re:" is no pattern.
      {{{"RE:ton", "T"}}, "Ton ton", "Ton T", {"ton|T (RE:ton)"}},
      {{{"re:t.n", "x"}}, "ton", "ton", {}},
  };
  for (const TCase& c : cases) {
    // A new transformer for each case, so no dictionary of an earlier case is left; the old one is
    // freed here with its dictionaries.
    transformer = TG_Varnik::CreateRoot<TGClass_SvzCodeTransformer>();
    TStringList log;
    EXPECT_EQ(AddDictionary(c.Items)->ReplacePhrase(c.Input, log), c.Expected) << c.Input;
    EXPECT_EQ(log.Lines(), c.Log) << c.Input;
  }
}

TEST_F(TextKeyTransformerTest, InvalidPatternRaisesThePatternError) {
  TGClass_SvzCodeTransformDictionary* dictionary = AddDictionary({{"a", "b"}, {"RE:([0-9]", "x"}});
  TStringList log;
  try {
    dictionary->ReplacePhrase("a1", log);
    FAIL() << "no error";
  } catch (const EVarnikError& error) {
    EXPECT_NE(std::string(error.what()).find("missing closing parenthesis"), std::string::npos) << error.what();
  }
  // The first item was already applied and logged when the broken pattern raised, so a caller that
  // catches the error finds a partly filled log.
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"a|b"});
}

TEST_F(TextKeyTransformerTest, PatternStoppedAtItsLimitReplacesNothingAndWarns) {
  std::vector<std::string> warnings;
  SetLogSink([&warnings](const std::string& message) { warnings.push_back(message); });
  // The "x" matches at once. From the first "a" on, the nested repeat can split forty letters in a
  // huge number of ways, and the "!" at the end makes each of them fail at "$", so the search runs
  // into its limit.
  const std::string text = "x" + std::string(40, 'a') + "!";
  TGClass_SvzCodeTransformDictionary* dictionary = AddDictionary({{"RE:x|(a+)+$", "y"}, {"!", "?"}});
  TStringList log;
  // The "x" found before the stop is not replaced either: a stopped pattern counts as a whole. The
  // next item still runs and turns "!" into "?".
  EXPECT_EQ(dictionary->ReplacePhrase(text, log), "x" + std::string(40, 'a') + "?");
  EXPECT_EQ(log.Lines(), std::vector<std::string>{"!|?"});
  ASSERT_EQ(warnings.size(), 1u);
  EXPECT_EQ(warnings[0], GetResourceTextFmt(kMsgPatternSearchLimit, {"RE:x|(a+)+$", text}));
  // Checks fixed words as well, because the comparison above would also hold if both sides came
  // from a wrong message text.
  EXPECT_NE(warnings[0].find("stopped at its search limit"), std::string::npos);
}

TEST_F(TextKeyTransformerTest, CsvFormWithQuotedInputs) {
  // Three of the seven lines survive. Dropped are the line without a delimiter, the one with an
  // empty output, and those whose input equals the output once trimmed. That comparison comes
  // before the quoting, or "st§st" would be kept as 'st' to st. An input already in quotes is not
  // quoted again, while an apostrophe inside, as in a'b, does not count as quoting.
  const TStringList lines{" st §Sand§x", "st§st", "no delimiter", "G§§r", "'gs'§Kies", "a'b§c", " t §t"};
  auto* items = AddDictionary({})->GetSvzCodeTransformItems();
  items->AddFromCsv(lines, true);
  struct TExpected {
    const char* Input;
    const char* Output;
    const char* Remark;
  };
  const TExpected expected[] = {{"'st'", "Sand", "x"}, {"'gs'", "Kies", ""}, {"'a'b'", "c", ""}};
  // Stops here on a wrong count, so the loop cannot read past the end of the expected array.
  ASSERT_EQ(items->Count(), static_cast<std::int32_t>(std::size(expected)));
  for (std::int32_t i = 0; i < items->Count(); ++i) {
    EXPECT_EQ(items->Item(i)->InputCode(), expected[i].Input);
    EXPECT_EQ(items->Item(i)->OutputCode(), expected[i].Output);
    EXPECT_EQ(items->Item(i)->Remarks(), expected[i].Remark);
  }
  // The old entry shows that the list is replaced, not extended. Three columns are written even
  // without a remark, which leaves a delimiter at the end of the line.
  TStringList written{"stale"};
  items->SetToCsv(written);
  EXPECT_EQ(written, (TStringList{"'st'§Sand§x", "'gs'§Kies§", "'a'b'§c§"}));

  auto* plain = AddDictionary({})->GetSvzCodeTransformItems();
  // Without quoting the input is still trimmed.
  plain->AddFromCsv(TStringList{" st §Sand§x"}, false);
  ASSERT_EQ(plain->Count(), 1);
  EXPECT_EQ(plain->Item(0)->InputCode(), "st");
}

TEST_F(TextKeyTransformerTest, LookUpsOfCodes) {
  TGClass_SvzCodeTransformDictionary* dictionary =
      AddDictionary({{"G", "Kies"}, {"S", "Sand"}, {"gs", "Kies, sandig"}, {"G", "Grand"}});
  std::string alternative = "kept";
  EXPECT_EQ(dictionary->ConvertCode("X", alternative), "");
  // A miss leaves the caller's variable untouched, so callers must not read it as a result of this
  // call.
  EXPECT_EQ(alternative, "kept");
  EXPECT_EQ(dictionary->FindTransformItem("G"), dictionary->GetSvzCodeTransformItems()->Item(0));
  EXPECT_FALSE(dictionary->GetSvzCodeTransformItems()->HasTransformation("g"));
  // Only the "G" is converted and the rest is kept as it stands, although "S" has an item of its
  // own. The item "gs" does not apply because letter case counts. Without any match the result is
  // empty, not the input.
  EXPECT_EQ(dictionary->ConvertCodeParts("GS"), "KiesS");
  EXPECT_EQ(dictionary->ConvertCodeParts("x"), "");
  TStringList inputs{"stale"};
  // Finds "Kies, sandig" as well as "Kies", so the output need not be equal to the text asked for.
  // The inputs come in item order and replace the old list content.
  dictionary->GetListForDestinationClass("Kies", inputs);
  EXPECT_EQ(inputs, (TStringList{"G", "gs"}));

  // Differs from the first dictionary only in letter case. The look-up ignores case and returns
  // the first match, so this one is never reached by name.
  AddDictionary({}, "Petro", "Sep3");
  TGClass_SvzCodeTransformDictionary* unnamed = AddDictionary({}, "", "");
  EXPECT_EQ(transformer->GetDictionary("petro", "PETRO", "sep3"), dictionary);
  // Empty names are compared like others and find the unnamed dictionary; they are no wildcards.
  EXPECT_EQ(transformer->GetDictionary("", "", ""), unnamed);
  EXPECT_EQ(transformer->GetDictionary("PETRO", "PETRO", "SEP1"), nullptr);
}

TEST_F(TextKeyTransformerTest, AlternativesAreComputedAfterALoad) {
  AddDictionary({{"G", "A"}, {"S", "Sand"}, {"G", "B"}, {"G", "C"}, {"G", "A"}});
  // Items added after the dictionary was created carry none until it is loaded again.
  EXPECT_EQ(transformer->GetSvzCodeTransformDictionaries()->Dictionary(0)->GetSvzCodeTransformItems()->Item(2)
                ->AlternativTranslation(),
            "");
  auto loaded = Reloaded("alternatives.trl");
  const TGClass_SvzCodeTransformItems* items =
      loaded->GetSvzCodeTransformDictionaries()->Dictionary(0)->GetSvzCodeTransformItems();
  // Each item lists the outputs of the other items with the same input, in item order, leaving out
  // those equal to its own. Repeats are kept: for "B" the others give "A,C,A", while both "A"
  // items get "B,C".
  const char* expected[] = {"B,C", "", "A,C,A", "A,B,A", "B,C"};
  ASSERT_EQ(items->Count(), 5);
  for (std::int32_t i = 0; i < items->Count(); ++i) EXPECT_EQ(items->Item(i)->AlternativTranslation(), expected[i]) << i;
  std::string alternative;
  EXPECT_EQ(loaded->GetSvzCodeTransformDictionaries()->Dictionary(0)->ConvertCode("G", alternative), "A");
  EXPECT_EQ(alternative, "B,C");
}

TEST_F(TextKeyTransformerTest, ImportCopiesTheDictionariesOfACodeTransformerFile) {
  auto source = TG_Varnik::CreateRoot<TGClass_DictCodeTransformer>();
  TGClass_DictCodeTransformDictionary* petro = source->GetDictCodeTransformDictionaries()->AddDictionary();
  petro->SetInputFieldName("PETRO");
  petro->SetOutputFieldName("PETRO3");
  petro->SetInputTableName("S3STAMM");
  petro->SetRemarks("Gesteine");
  petro->SetDefaultValue("UN");
  TGClass_DictCodeTransformItem* item = petro->GetDictCodeTransformItems()->AddItem("G", "Kies");
  // Set only to show that the import does not carry this field over; it is checked to be empty
  // below.
  item->SetAlternativField("ALT");
  petro->AddSimpleTransformItem("G", "Grand");
  source->GetDictCodeTransformDictionaries()->AddDictionary()->SetInputFieldName("FARBE");
  source->SaveVarnikClassToFile(PathOf("SVZ-SEP1-SEP3.trl"));

  // Already present before the import, so the imported dictionaries must be appended behind it, at
  // 1 and 2.
  AddDictionary({{"x", "y"}}, "EXISTING");
  transformer->ImportDictCodeTransformer(PathOf("SVZ-SEP1-SEP3.trl"));
  const TGClass_SvzCodeTransformDictionaries* dictionaries = transformer->GetSvzCodeTransformDictionaries();
  ASSERT_EQ(dictionaries->Count(), 3);
  const TGClass_SvzCodeTransformDictionary* imported = dictionaries->Dictionary(1);
  EXPECT_EQ(imported->InputFieldName(), "PETRO");
  EXPECT_EQ(imported->OutputFieldName(), "PETRO3");
  // The source's input table name becomes the dictionary name.
  EXPECT_EQ(imported->DictionaryName(), "S3STAMM");
  EXPECT_EQ(imported->Remarks(), "Gesteine");
  EXPECT_EQ(imported->GetUserClassName(), "S3STAMM : PETRO");
  const TGClass_SvzCodeTransformItems* items = imported->GetSvzCodeTransformItems();
  ASSERT_EQ(items->Count(), 2);
  EXPECT_EQ(items->Item(0)->InputCode(), "G");
  EXPECT_EQ(items->Item(0)->OutputCode(), "Kies");
  EXPECT_EQ(items->Item(0)->AlternativField(), "");
  EXPECT_EQ(items->Item(0)->AlternativTranslation(), "");  // computed only on the next load
  EXPECT_EQ(dictionaries->Dictionary(2)->InputFieldName(), "FARBE");
  // A dictionary without items is imported too.
  EXPECT_EQ(dictionaries->Dictionary(2)->GetSvzCodeTransformItems()->Count(), 0);
  // Saving and loading computes the alternatives that the import left empty. The loaded
  // transformer is a temporary that lives to the end of this statement, so no pointer into it may
  // be kept.
  EXPECT_EQ(Reloaded("again.trl")
                ->GetSvzCodeTransformDictionaries()->Dictionary(1)->GetSvzCodeTransformItems()->Item(0)
                ->AlternativTranslation(),
            "Grand");

  EXPECT_THROW(transformer->ImportDictCodeTransformer(PathOf("missing.trl")), EVarnikError);
  WriteBytes("broken.trl", "not a class stream");
  EXPECT_THROW(transformer->ImportDictCodeTransformer(PathOf("broken.trl")), EVarnikError);
  // Neither the absent file nor the unreadable one has added a dictionary or removed those already
  // there.
  EXPECT_EQ(dictionaries->Count(), 3);
}

TEST_F(TextKeyTransformerTest, NamesAndImages) {
  // The empty input code and the empty field name make both objects fall back to a general message
  // text. The dictionary does so although it still has the name "SEP3".
  TGClass_SvzCodeTransformDictionary* dictionary = AddDictionary({{"", "x"}, {"G", "Kies"}}, "");
  const TGClass_SvzCodeTransformItems* items = dictionary->GetSvzCodeTransformItems();
  EXPECT_EQ(items->Item(0)->GetUserClassName(), GetResourceText(kMsgCode));
  EXPECT_EQ(items->Item(1)->GetUserClassName(), "G --> Kies");
  EXPECT_EQ(dictionary->GetUserClassName(), GetResourceText(kMsgDictionaryMaskItem));
  EXPECT_EQ(items->GetUserClassName(), "Code list");
  EXPECT_EQ(transformer->GetSvzCodeTransformDictionaries()->GetUserClassName(), "Data fields");
  EXPECT_EQ(transformer->GetUserClassName(), "Transform layer data");
  const std::pair<const TG_Varnik*, std::int32_t> images[] = {
      {items->Item(0), 110}, {items, 132}, {dictionary, 64},
      {transformer->GetSvzCodeTransformDictionaries(), 71}, {transformer.get(), 168}};
  for (const auto& [object, image] : images) EXPECT_EQ(object->GetImageIndex(), image) << object->GetUserClassName();
}

}  // namespace
}  // namespace varnik
