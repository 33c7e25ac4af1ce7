// The query helper of a code picker: its lists filled from a dictionary, the norm-text
// uniqueness test, and the visible part of a list.
#include "catalogues/dictionaries/DictionaryQueryHelper.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/tests/support/TestSupport.h"

namespace varnik {
namespace {

struct TSampleCode {
  const char* Code;
  const char* Long;
  const char* Norm;
};

class DictionaryQueryHelperTest : public ::testing::Test {
 protected:
  DictionaryQueryHelperTest() { RegisterCoreClassesOnce(&ProvideDictionaryRegistrationClasses); }
  // DictionaryQueryListSettings returns a reference to settings that outlive the fixture. They are
  // reset here, since otherwise the values set by one test would carry over to the next.
  ~DictionaryQueryHelperTest() override { DictionaryQueryListSettings() = {}; }

  // PrepareRuntimes runs after the last code is added and before a helper is filled. The caller
  // owns the dictionary and must keep it alive while it reads codes through the list objects.
  std::unique_ptr<TGClass_Dictionary> Make(std::initializer_list<TSampleCode> codes) {
    auto dictionary = TG_Varnik::CreateRoot<TGClass_Dictionary>();
    dictionary->Description()->SetDefaultStandard(1);
    for (const TSampleCode& row : codes) dictionary->Codes()->CODE_Add(row.Code, row.Long, row.Norm);
    dictionary->Codes()->PrepareRuntimes();
    return dictionary;
  }

  static std::vector<std::string> Lines(const TDictionaryQueryList& list) { return list.Lines.Lines(); }
  static std::vector<std::string> Codes(const TDictionaryQueryList& list) {
    std::vector<std::string> codes;
    // The cast is unchecked, so this fits only lists in which each object is a code and none is
    // null.
    for (const TG_Varnik* object : list.Objects) codes.push_back(static_cast<const TGClass_DictionaryCode*>(object)->Code());
    return codes;
  }
};

TEST_F(DictionaryQueryHelperTest, ListsCarryEachCodeWithItsTexts) {
  // S and fS share a long text, S and U a norm text, and fS has no norm text. Uppercase sorts
  // before lowercase, which puts fS last among the codes.
  const auto dictionary = Make({{"S", "Sand", "Sa"}, {"G", "Gravel", "Gr"}, {"fS", "Sand", ""}, {"U", "Silt", "Sa"}});
  TDictionaryQueryHelper helper;
  EXPECT_EQ(helper.InpFldType, TVQC_Multi);
  EXPECT_TRUE(helper.DefineListLanguage);
  dictionary->SEARCH_FillQueryHelper(helper);

  // Codes in code order; long texts sorted, an equal text marked with its code.
  EXPECT_EQ(Lines(helper.ShortCodes), (std::vector<std::string>{"G", "S", "U", "fS"}));
  EXPECT_EQ(Lines(helper.LongCodes), (std::vector<std::string>{"Gravel", "Sand", "Sand [fS]", "Silt"}));
  EXPECT_EQ(Codes(helper.LongCodes), (std::vector<std::string>{"G", "S", "fS", "U"}));
  // The second "Sa" is not listed again but marks the norm texts as not unique.
  EXPECT_EQ(Lines(helper.DINCodes), (std::vector<std::string>{"Gr", "Sa"}));
  EXPECT_EQ(Codes(helper.DINCodes), (std::vector<std::string>{"G", "S"}));
  EXPECT_TRUE(helper.DuplDinCodes);

  // A refill starts from empty lists; the prefix is case-sensitive.
  helper.Restriction.CodeStartsWith = "S";
  // With the prefix "S" one code remains, so "Sand" needs no mark and DuplDinCodes falls back to
  // false. fS is left out because it begins with f.
  dictionary->SEARCH_FillQueryHelper(helper);
  EXPECT_EQ(Lines(helper.ShortCodes), (std::vector<std::string>{"S"}));
  EXPECT_EQ(Lines(helper.LongCodes), (std::vector<std::string>{"Sand"}));
  EXPECT_FALSE(helper.DuplDinCodes);
}

TEST_F(DictionaryQueryHelperTest, UniqueNormTexts) {
  const struct {
    const char* Case;
    std::unique_ptr<TGClass_Dictionary> Dictionary;
    bool Unique;
    bool Empty;
  } cases[] = {
      {"two codes share a norm text", Make({{"S", "Sand", "Sa"}, {"U", "Silt", "Sa"}}), false, false},
      {"norm texts differ in case only", Make({{"S", "Sand", "Sa"}, {"U", "Silt", "SA"}}), true, false},
      {"no norm texts", Make({{"S", "Sand", ""}, {"U", "Silt", ""}}), true, true},
  };
  for (const auto& current : cases) {
    // Preset to the opposite of the expected value, so the check passes only if the call writes
    // the flag.
    bool empty = !current.Empty;
    EXPECT_EQ(current.Dictionary->SEARCH_UniqueDinCodes(empty), current.Unique) << current.Case;
    EXPECT_EQ(empty, current.Empty) << current.Case;
  }
}

TEST_F(DictionaryQueryHelperTest, VisibleListFollowsTheShownListAndTheMatchRule) {
  const auto dictionary = Make({{"S", "Sand", "Sa"}, {"G", "Grober Sand", "gS"}, {"Ä", "Ärger", "Är"}});
  TDictionaryQueryHelper helper;
  dictionary->SEARCH_FillQueryHelper(helper);
  // Shown picks the list: 0 long texts, 1 codes, 2 norm texts; 3 leaves the result empty. With
  // Contains false, "S" finds "Sa" but not "gS", which has its S in second place. An empty search
  // text keeps each line.
  const struct {
    std::int32_t Shown;
    bool Contains;
    const char* Search;
    std::vector<std::string> Expected;
  } cases[] = {
      {0, true, "sand", {"Grober Sand", "Sand"}},  // the initial settings: long texts containing it
      {0, true, "ärg", {"Ärger"}},                 // case ignored beyond ASCII
      {0, false, "sand", {"Sand"}},                // starting with it
      {0, true, "", {"Grober Sand", "Sand", "Ärger"}},
      {1, true, "s", {"S"}},
      {2, false, "S", {"Sa"}},
      {3, true, "", {}},  // no such list
  };
  for (const auto& current : cases) {
    DictionaryQueryListSettings() = {current.Shown, current.Contains};
    TDictionaryQueryList visible;
    // This line must vanish: GetVisibleList replaces the contents of the list it is given.
    visible.Add("stale", nullptr);
    helper.GetVisibleList(current.Search, visible);
    EXPECT_EQ(Lines(visible), current.Expected) << current.Shown << " " << current.Search;
    // Stops before the loop when the sizes differ, because the loop indexes Expected by the
    // position in Objects.
    ASSERT_EQ(visible.Objects.size(), current.Expected.size());
    for (std::size_t i = 0; i < visible.Objects.size(); ++i)
      EXPECT_NE(visible.Objects[i], nullptr) << current.Expected[i];
  }
}

}  // namespace
}  // namespace varnik
