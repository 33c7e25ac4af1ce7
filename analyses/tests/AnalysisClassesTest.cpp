// The class IDs of the analyses and of the object converter's stored classes: every one is
// registered after the lists, the analysis configuration's by its classes, the others by their
// placeholders until their classes are built; a second offer or registration stops the start.
#include <gtest/gtest.h>

#include <set>
#include <stdexcept>

#include "analyses/tests/support/KorvelTestSupport.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassRegistry.h"
#include "core/model/PassThrough.h"

namespace varnik {
namespace {

// 58 of the analyses, then the object converter (1237) and the object transfer settings (1339).
constexpr std::uint16_t kStoredClassIDs[] = {
    623,  624,  625,  626,  665,  681,  786,  787,  791,  793,  794,  795,  796,  797,  798,
    799,  800,  801,  802,  803,  804,  805,  806,  807,  808,  809,  810,  811,  812,  813,
    864,  865,  866,  867,  868,  977,  978,  989,  991,  992,  993,  994,  995,  996,  1005,
    1006, 1069, 1091, 1092, 1093, 1094, 1216, 1217, 1218, 1219, 1220, 1221, 1222, 1237, 1339};
static_assert(std::size(kStoredClassIDs) == 60);

// Built here; the others wait for the objects, converter and transfer.
const std::set<std::uint16_t> kBuiltClassIDs = {
    623, 624, 625, 626, 665, 681, 786, 787, 791, 793, 794, 795, 796, 797, 798, 799, 800, 801, 802, 803, 804, 805, 806, 807, 808, 809, 810, 811, 812, 813, 864, 865,
    866, 867, 868, 977, 978, 989, 991, 992, 993, 994, 995, 996, 1005, 1006, 1069, 1091, 1092, 1093, 1094, 1216, 1217, 1218, 1219, 1220,
    1221, 1222};

class AnalysisClassesTest : public TKorvelTest {
 protected:
  AnalysisClassesTest() : TKorvelTest("AnalysisClassesTest") {}
};

TEST_F(AnalysisClassesTest, EveryStoredClassIDIsRegisteredByItsClassOrItsPlaceholder) {
  ASSERT_EQ(kBuiltClassIDs.size(), 58U);
  for (const std::uint16_t id : kStoredClassIDs) {
    SCOPED_TRACE(id);
    const TClassIdEntry* entry = FindClassIdEntry(id);
    ASSERT_NE(entry, nullptr);
    const TVarnikClass* cls = VarnikClassRegistry().GetVarnikClass(id);
    ASSERT_NE(cls, nullptr);
    EXPECT_EQ(cls->Name(), entry->ClassName);
    EXPECT_EQ(cls->ClassID(), id);
    const bool placeholder = dynamic_cast<const TPlaceholderClass*>(cls) != nullptr;
    EXPECT_EQ(placeholder, !kBuiltClassIDs.contains(id));
    // A class of its own is made as that class, not as the pass-through.
    const std::unique_ptr<TG_Varnik> object = cls->CreateRoot();
    EXPECT_EQ(dynamic_cast<TG_PassThrough*>(object.get()) != nullptr, placeholder);
  }
}

TEST_F(AnalysisClassesTest, ASecondOfferOrRegistrationRaises) {
  EXPECT_THROW(ProvideAnalysisClasses(), std::logic_error);
  EXPECT_THROW(ProvideVarnikClass(kKorvel_ConfigClassID, TGClass_Korvel_Config::StaticVarnikClass()), std::logic_error);
  try {
    RegisterVarnikClass<TGClass_Korvel_Config>(kKorvel_ConfigClassID);
    ADD_FAILURE() << "registered twice";
  } catch (const std::exception& error) {
    EXPECT_EQ(std::string(error.what()), "Duplicate Class Registration: TGClass_Korvel_Config");
  }
}

}  // namespace
}  // namespace varnik
