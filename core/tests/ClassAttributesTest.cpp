// The JSON names of the real classes: each class that the core provides names exactly the items
// its declaration makes, with their kinds and classes, and the localized string's export form.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "core/app/CoreStart.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/ClassIdTable.h"
#include "core/model/Varnik.h"
#include "core/tests/support/ClassAttributesCheck.h"

namespace varnik {
namespace {

void RegisterClassesOnce() {
  static const bool done = [] {
    ProvideCoreClasses();
    RegisterVarnikClasses();
    return true;
  }();
  (void)done;
}

class ClassAttributesTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() { RegisterClassesOnce(); }
};

TEST_F(ClassAttributesTest, EveryRealClassNamesExactlyTheItemsItDeclares) {
  ExpectRealClassesNameTheirItems({"TGClass_ShortCut", "TGClass_ProjectParams", "TGClass_SystemConfig",
                                   "TGClass_LocalizeStrings", "TGClass_GQQuery"});
}

TEST_F(ClassAttributesTest, LocalizedStringsExportTheirLanguageAndContent) {
  auto strings = TG_Varnik::CreateRoot<TGClass_LocalizeStrings>();
  strings->SetString(gstr_german, "Größe");
  strings->SetString(gstr_russian, "Размер");
  EXPECT_EQ(strings->SaveToJSONExportString(), R"({
    "TGClass_LocalizeStrings": [
        {
            "Language": 1,
            "Content": "Größe"
        },
        {
            "Language": 5,
            "Content": "Размер"
        }
    ]
})");
  // The class form names the same items, and reads them back.
  auto loaded = TG_Varnik::CreateRoot<TGClass_LocalizeStrings>();
  const std::string text = strings->SaveToClassJSONString();
  EXPECT_NE(text.find(R"("LocalizeString": [)"), std::string::npos) << text;
  loaded->LoadFromClassJSONString(text);
  EXPECT_EQ(loaded->GetString(gstr_russian), "Размер");
  EXPECT_EQ(loaded->GetString(gstr_german), "Größe");
}

}  // namespace
}  // namespace varnik
