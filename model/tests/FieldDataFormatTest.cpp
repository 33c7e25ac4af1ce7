// A field's value formatted for output: codes translated through the dictionaries, dates as date
// numbers, numbers and values below the detection limit by the format string.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableCatalogues.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

void ProvideFormatTestClasses() {
  ProvideFieldClasses();
  ProvideTableDescriptionClasses();
  ProvideTableStructureClasses();
}

// Shows what it was asked: the translation type, whether plain texts only were asked, and the
// layer-key dictionary, with a separator the format may strip.
class TTranslatingCatalogue : public TNoDictionaryCatalogue {
 public:
  std::string TranslateContent(std::string_view content, std::string_view descriptor, std::int32_t language,
                               TWB_WhatText type, TSVO_TransOpts options, bool useSEP,
                               std::int32_t sepDictionary) override {
    return std::string(descriptor) + ":" + std::string(content) + "(" + std::to_string(language) + "," +
           std::to_string(type) + "," + (options.Contains(to_OnlyKlarTexte) ? "only" : "all") + "," +
           (useSEP ? "sep" : "plain") + std::to_string(sepDictionary) + ")";
  }
};

class FieldDataFormatTest : public ::testing::Test {
 protected:
  FieldDataFormatTest() {
    RegisterCoreClassesOnce(&ProvideFormatTestClasses);
    FStructure = TG_Varnik::CreateRoot<TGClass_TableStructure>();
    TGClass_FieldDefs* fields = FStructure->GetFieldDefs();
    fields->AddField("SOIL", "C", 20, 0)->SetField_Dic("SOILDIC");
    fields->AddField("NAME", "C", 20, 0);
    fields->AddField("DAY", "D", 10, 0);
    fields->AddField("STAMP", "S", 20, 10);
    fields->AddField("VALUE", "N", 20, 2)->SetField_Fmt();
  }
  ~FieldDataFormatTest() override { RegisterDictionaryCatalogue(std::move(FSaved)); }

  std::string Format(std::string_view field, std::string_view data, std::string_view format,
                     TSVO_TransOpts options = {}) const {
    return FStructure->FormatFieldData(field, data, format, 2, 100.0, options);
  }

  std::unique_ptr<TGClass_TableStructure> FStructure;
  std::unique_ptr<IDictionaryCatalogue> FSaved = RegisterDictionaryCatalogue(std::make_unique<TTranslatingCatalogue>());
};

TEST_F(FieldDataFormatTest, ValuesByFieldTypeAndFormat) {
  struct Case {
    const char* Field;
    const char* Data;
    const char* Format;
    TSVO_TransOpts Options;
    const char* Expected;
  };
  const std::vector<Case> cases{
      // A coded field: "K" asks for plain texts; the separators the format names go from the
      // result, and only those.
      {"SOIL", "G,S", "K", {}, "SOILDIC:G,S(2,2,only,plain2)"},
      {"SOIL", "G,S", "", {}, "SOILDIC:G,S(2,2,all,plain2)"},
      {"SOIL", "G,S", "R", {}, "SOILDIC:G,S(2,0,all,plain2)"},
      {"SOIL", "G,S", "T", {}, "SOILDIC:G,S(2,2,all,plain2)"},
      {"SOIL", "G,S", "T(),", {}, "SOILDIC:GS22allplain2"},
      {"SOIL", "G,S", "K:", {}, "SOILDICG,S(2,2,only,plain2)"},
      {"SOIL", "G,S;1,5", "c", {}, "G, S; 1,5"},  // no blank between digits
      {"SOIL", "G,S;1,5", "c;", {}, "G, S 1,5"},
      {"SOIL", "G", "", TSVO_TransOpts{to_StringInApostroph}, "'SOILDIC:G(2,2,all,plain2)'"},
      {"NAME", "Well", "", TSVO_TransOpts{to_StringInApostroph}, "'Well'"},
      // Dates and time stamps as date numbers.
      {"DAY", "01.01.2000", "", TSVO_TransOpts{to_DateToFloat}, "36526"},
      {"DAY", "01.01.2000", "", TSVO_TransOpts{to_DateToFloat, to_WithOutReformat}, "01.01.2000"},
      {"STAMP", "01.01.2000 12:00:00:000", "", TSVO_TransOpts{to_DateToFloat}, "36526.5"},
      // Numbers: the field's decimals, and a value below the detection limit times the factor.
      {"VALUE", "2.5", "", {}, "2.50"},
      {"VALUE", "-0.5", "0.3(2)", {}, "1.00"},
      {"VALUE", "<0.5", "0.1(10)", {}, "5.00"},
      {"VALUE", "<x", "0.1(10)", {}, "<x"},
      // Unknown fields and empty values stay as they are.
      {"MISSING", "-0.5", "K", {}, "-0.5"},
      {"SOIL", "", "K", {}, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(Format(c.Field, c.Data, c.Format, c.Options), c.Expected) << c.Field << " " << c.Data << " " << c.Format;
}

}  // namespace
}  // namespace varnik
