// Dictionary input of a field without any dictionary registered: the input type read from and
// written to the option bits, its descriptions, the spell-checker rule, and the neutral answers.
#include <gtest/gtest.h>

#include "core/model/ValidInfo.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/tables/FieldDef.h"
#include "model/tables/TableCatalogues.h"

namespace varnik {
namespace {

constexpr std::uint32_t Bit(int number) { return 1u << number; }

class FieldDictionaryInputTest : public ::testing::Test {
 protected:
  FieldDictionaryInputTest() {
    RegisterCoreClassesOnce(&ProvideFieldClasses);
    field = TG_Varnik::CreateRoot<TGClass_FieldDef>();
    field->SetField_Name("STRAT");
    field->SetField_Type("C");
    field->SetField_Len(40);
    field->SetField_Dic("STRAT");
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_FieldDef> field;
};

TEST_F(FieldDictionaryInputTest, InputTypeFollowsTheOptionBits) {
  const struct {
    std::uint32_t Bits;
    TVAL_InpFldType Expected;
  } cases[] = {
      {Bit(7), TVQC_Single},
      {0, TVQC_Multi},
      {Bit(7) | Bit(17), TVQK_Single},
      {Bit(7) | Bit(17) | Bit(18), TVQK_SingleNorm},
      {Bit(17), TVQK_Multi},
      {Bit(17) | Bit(18), TVQK_Multi},
      {Bit(6) | Bit(17), TVKK_NoEditC},
      {Bit(6) | Bit(7) | Bit(17), TVKK_NoEditC},  // bit 17 decides before bit 7
      {Bit(6), TVKK_NoEditK},
      {Bit(6) | Bit(7), TVKK_EditK},
      {Bit(6) | Bit(7) | Bit(18), TVKK_EditK},
  };
  for (const auto& current : cases) {
    field->SetField_Opt(current.Bits | Bit(0));
    EXPECT_EQ(field->DictionaryInputType(), current.Expected) << "bits " << current.Bits;
  }
  // Without a dictionary the bits say nothing.
  field->SetField_Dic("");
  field->SetField_Opt(Bit(6) | Bit(17));
  EXPECT_EQ(field->DictionaryInputType(), TV_NoDict);
}

TEST_F(FieldDictionaryInputTest, WritingSetsTheBitsAndReadsBack) {
  const struct {
    TVAL_InpFldType Type;
    std::uint32_t Bits;  // of 6, 7, 17 and 18
  } cases[] = {
      {TVQC_Single, Bit(7)},
      {TVQC_Multi, 0},
      {TVQK_Single, Bit(7) | Bit(17)},
      {TVQK_SingleNorm, Bit(7) | Bit(17) | Bit(18)},
      {TVQK_Multi, Bit(17)},
      {TVKK_NoEditC, Bit(6) | Bit(17)},
      {TVKK_NoEditK, Bit(6)},
      {TVKK_EditK, Bit(6) | Bit(7)},
  };
  const std::uint32_t inputBits = Bit(6) | Bit(7) | Bit(17) | Bit(18);
  for (std::uint32_t start : {0u, inputBits}) {
    for (const auto& current : cases) {
      field->SetField_Opt(start | Bit(5));
      field->SetDictionaryInputType(current.Type);
      EXPECT_EQ(field->Field_Opt() & inputBits, current.Bits) << current.Type << " from " << start;
      EXPECT_TRUE(field->IsRequired()) << "other bits stay";
      EXPECT_EQ(field->DictionaryInputType(), current.Type);
    }
  }
  field->SetDictionaryInputType(TVQK_SingleNorm);
  field->SetDictionaryInputType(TVQK_Single);
  EXPECT_FALSE(field->DictionaryRecodeDefaultText());
  field->SetDictionaryInputType(TVKK_NoEditC);
  EXPECT_TRUE(field->DictionaryEditLongQuery());
  EXPECT_TRUE(field->DictionaryCodeToDB());

  // No dictionary input changes neither bits nor dictionary.
  field->SetField_Opt(Bit(6) | Bit(18));
  field->SetDictionaryInputType(TV_NoDict);
  EXPECT_EQ(field->Field_Opt(), Bit(6) | Bit(18));
  EXPECT_EQ(field->Field_Dic(), "STRAT");
}

TEST_F(FieldDictionaryInputTest, DescriptionsListAndLookUp) {
  TStringList list;
  TGClass_FieldDef::BuildDictionaryInputTypeList(list);
  EXPECT_EQ(LinesOf(list), (std::vector<std::string>{
                               "One code, Display code",
                               "Several codes, Display codes",
                               "One code, Display long text of code",
                               "One code/Standard, Display long text of code",
                               "Several codes, Display long text of codes",
                               "List of choices, Code to database",
                               "List of choices, Long text in the database",
                               "List of suggestions, Long text in the database",
                           }));
  field->SetDictionaryInputType(TVQK_Multi);
  EXPECT_EQ(field->DictionaryInputTypeDescription(), "Several codes, Display long text of codes");

  field->SetDictionaryInputTypeFromDescription("list of choices, code to database");
  EXPECT_EQ(field->DictionaryInputType(), TVKK_NoEditC);
  field->SetDictionaryInputTypeFromDescription("no such input");
  EXPECT_EQ(field->DictionaryInputType(), TVKK_NoEditC);

  field->SetField_Dic("");
  EXPECT_EQ(field->DictionaryInputTypeDescription(), "-");
}

TEST_F(FieldDictionaryInputTest, SpellCheckerForCodedInputOnly) {
  const struct {
    const char* Type;
    TVAL_InpFldType Input;
    bool Expected;
  } cases[] = {
      {"C", TVQC_Single, true},  {"C", TVQC_Multi, true},  {"C", TVKK_NoEditC, true},
      {"C", TVKK_NoEditK, true}, {"C", TVQK_Single, false}, {"C", TVKK_EditK, false},
      {"N", TVQC_Multi, true},   // an integer field is no double field
  };
  for (const auto& current : cases) {
    field->SetField_Type(current.Type);
    field->SetField_Len(10);
    field->SetField_Dec(0);
    field->SetDictionaryInputType(current.Input);
    EXPECT_EQ(field->SupportSpellChecker(), current.Expected) << current.Type << " " << current.Input;
  }
  field->SetField_Type("N");
  field->SetField_Dec(3);
  field->SetDictionaryInputType(TVQC_Single);
  EXPECT_FALSE(field->SupportSpellChecker()) << "never for a double field";
  field->SetField_Dic("");
  field->SetField_Type("C");
  EXPECT_FALSE(field->SupportSpellChecker()) << "no dictionary, no prepared options";
}

TEST_F(FieldDictionaryInputTest, WithoutDictionariesContentStaysAsItIs) {
  ASSERT_NE(dynamic_cast<TNoDictionaryCatalogue*>(&DictionaryCatalogue()), nullptr);
  std::string descriptor;
  EXPECT_TRUE(field->DICT_GetDictDesc(descriptor));
  EXPECT_EQ(descriptor, "STRAT");
  EXPECT_FALSE(field->DICT_HasLoadedDictionary(descriptor));
  EXPECT_EQ(field->DICT_GetDictionary(), nullptr);
  for (TVAL_InpFldType type : {TVQC_Single, TVQK_Single, TVQK_Multi, TVKK_NoEditC}) {
    field->SetDictionaryInputType(type);
    EXPECT_EQ(field->DictionaryContentToControl("gs,u"), "gs,u") << type;
    EXPECT_EQ(field->DictionaryContentFromControl("Gravel sand"), "Gravel sand") << type;
  }
  field->SetField_Dic("");
  EXPECT_FALSE(field->DICT_GetDictDesc(descriptor));
  EXPECT_EQ(descriptor, "");
}

}  // namespace
}  // namespace varnik
