// The layer-description configurations of a definitions set: which tables load one, a failed
// load passed over, a descriptor that is no plain file name refused, and the neutral collection.
#include "model/definitions/GroundDescriptionConfigs.h"

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "model/definitions/DefinitionsClasses.h"
#include "model/definitions/ObjectTypeDefinitions.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableClasses.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {
namespace {

// Handed by address to RegisterCoreClassesOnce. Both sets are needed: AddTable builds table
// structures, and the fixture creates its definitions object through CreateRoot.
void ProvideModelClasses() {
  ProvideTableClasses();
  ProvideDefinitionsClasses();
}

// Records what the definitions ask; loading "BROKEN" fails as a damaged file would.
class TRecordingConfigs final : public TNoGroundDescriptionConfigs {
 public:
  // Holds a reference to the caller's vector, not a copy, so the vector must outlive this object
  // for as long as it is registered.
  explicit TRecordingConfigs(std::vector<std::string>& calls) : FCalls(calls) {}
  void FreeAll() override { FCalls.push_back("free all"); }
  // The call is logged before the throw, so a failing load still shows up in the recorded list.
  // Folder and descriptor are joined without a separator: "/sys/" and "SEP3" give "load
  // /sys/SEP3".
  void CheckLoadUGL(const std::string& AFolder, std::string_view ADescriptor) override {
    FCalls.push_back("load " + AFolder + std::string(ADescriptor));
    if (ADescriptor == "BROKEN") throw std::runtime_error("damaged configuration");
  }

 private:
  std::vector<std::string>& FCalls;
};

class GroundDescriptionConfigsTest : public ::testing::Test {
 protected:
  // FCalls is a member, so it is already constructed when this body runs, and the recorder can
  // take a reference to it.
  GroundDescriptionConfigsTest() {
    RegisterCoreClassesOnce(&ProvideModelClasses);
    RegisterGroundDescriptionConfigs(std::make_unique<TRecordingConfigs>(FCalls));
  }
  // A destructor body runs before the members are destroyed, so the recorder is taken out of use
  // while FCalls still exists. Without this, a later test could reach a recorder that refers to a
  // dead vector.
  ~GroundDescriptionConfigsTest() override { RegisterGroundDescriptionConfigs(nullptr); }

  // Adds one core table. The kind and the class data flag are what decide whether its
  // configuration is loaded; the three fields are the same for each table and play no part in the
  // choice.
  void AddTable(std::string_view descriptor, std::uint16_t kind, bool classData) {
    TGClass_TableStructure* structure = FDefinitions->AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    // tob_IsClassData is a bit position, not a mask, hence the shift. The other option bits are
    // left at zero.
    structure->GetDescription()->SetTab_Opt(classData ? 1u << TGClass_TableDescription::tob_IsClassData : 0u);
    for (const char* field : {"PRJ_ID", "LOCID", "NAME"}) structure->GetFieldDefs()->AddField(field, "C", 10, 0);
  }

  std::vector<std::string> FCalls;
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
};

TEST_F(GroundDescriptionConfigsTest, EveryGroundDescriptionTableLoadsItsConfigurationAndFailuresArePassedOver) {
  AddTable("GSASCHS3", 2, true);
  AddTable("LAYERS", 2, false);  // layers without class data: no ground description
  AddTable("CLASSES", 5, true);  // class data of another kind: none either
  AddTable("BROKEN", 2, true);
  AddTable("SEP3", 2, true);
  // The exception thrown for BROKEN must be caught inside the call. SEP3 comes after it, so its
  // load shows that the loop goes on.
  ASSERT_NO_THROW(FDefinitions->GroundDescription_LoadConfigs("/sys/"));
  // Comparing the whole vector also fixes the order: one "free all" before the first load, then
  // the loads in the order the tables were added.
  EXPECT_EQ(FCalls, (std::vector<std::string>{"free all", "load /sys/GSASCHS3", "load /sys/BROKEN", "load /sys/SEP3"}));
}

TEST_F(GroundDescriptionConfigsTest, DescriptorThatIsNoPlainFileNameIsRefusedNotSkipped) {
  AddTable("GSASCHS3", 2, true);
  // The bad descriptor stands between two good ones. Since not even GSASCHS3 is loaded, the
  // descriptors must be checked in full before the first load.
  AddTable("../SECRET", 2, true);
  AddTable("SEP3", 2, true);
  // Supplies the English message texts for the error whose number and lines are checked below.
  TMessageTableGuard messages{TMessageSource::DataFile, gstr_english};
  const TRaisedVarnikError caught = ExpectVarnikError([&] { FDefinitions->GroundDescription_LoadConfigs("/sys/"); });
  EXPECT_EQ(caught.ID, 3692);
  EXPECT_NE(caught.Lines.find("../SECRET.UGL"), std::string::npos) << caught.Lines;
  // The refusal comes before anything loaded is freed or anything is loaded.
  EXPECT_TRUE(FCalls.empty());
}

TEST_F(GroundDescriptionConfigsTest, UnregisteredCollectionLoadsAndFindsNothing) {
  // Replaces the recorder the fixture registered. GroundDescriptionConfigs() must still return a
  // usable object afterwards, one whose lookups give null and whose lists stay empty.
  RegisterGroundDescriptionConfigs(nullptr);
  AddTable("GSASCHS3", 2, true);
  ASSERT_NO_THROW(FDefinitions->GroundDescription_LoadConfigs("/sys/"));
  EXPECT_EQ(GroundDescriptionConfigs().FindUGL("GSASCHS3"), nullptr);
  TStringList dictionaries;
  std::vector<std::int32_t> languages;
  GroundDescriptionConfigs().GetDictionaryList("GSASCHS3", dictionaries, &languages);
  EXPECT_EQ(dictionaries.Count(), 0);
  EXPECT_TRUE(languages.empty());
  EXPECT_TRUE(FCalls.empty());
}

}  // namespace
}  // namespace varnik
