// The regional layer kind of a layer row: the dictionary types of its main code and the
// presence of a sequence and a regional stratigraphy.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/tests/support/TestSupport.h"
#include "model/tables/FieldDef.h"
#include "model/tests/support/TestRecodeDictionaries.h"
#include "model/tests/support/TestRecordTable.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// "W1" has dictionary type 1, "K1" type 2, "WK" both.
class TTypedDictionary : public TRecodeDictionary {
 public:
  // The name matches the descriptor that the catalogue below answers to. The types come from
  // CodeHasType alone, so the dictionary needs no entries for these tests.
  TTypedDictionary() : TRecodeDictionary("DABOHBS", false) {}
  bool CodeHasType(std::string_view code, std::int32_t type) const override {
    return (type == 1 && (code == "W1" || code == "WK")) || (type == 2 && (code == "K1" || code == "WK"));
  }
};

class TTypedDictionaries : public TNoDictionaryCatalogue {
 public:
  // Returns a pointer to a member, so the catalogue keeps ownership and the dictionary lives as
  // long as it does. Null for any other descriptor stands for a dictionary that is not loaded.
  IFieldDictionary* LoadedDictionary(std::string_view descriptor) override {
    return descriptor == "DABOHBS" ? &FDictionary : nullptr;
  }

 private:
  TTypedDictionary FDictionary;
};

class LayerSchichtInfoTest : public ::testing::Test {
 protected:
  LayerSchichtInfoTest() { RegisterCoreClassesOnce(&ProvideRecordTestClasses); }
  // Puts back the catalogue that was registered before the test, so the typed one does not leak
  // into other tests.
  ~LayerSchichtInfoTest() override { RegisterDictionaryCatalogue(std::move(FSaved)); }

  // Registering returns the former catalogue, which is kept here for the destructor. As a member
  // initializer this runs before the constructor body.
  std::unique_ptr<IDictionaryCatalogue> FSaved = RegisterDictionaryCatalogue(std::make_unique<TTypedDictionaries>());
};

TEST_F(LayerSchichtInfoTest, FlagsOfALayerRow) {
  struct TCase {
    const char* Name;
    const char* Dictionary;  // of "HBS1"
    const char *Code, *Sequence, *Region;
    bool W, K, ABF, Reg;
  };
  // W and K depend on the code's dictionary types and can both be set, as for WK. ABF and Reg only
  // ask whether their field is filled: the unknown code X with sequence A still reports ABF.
  const std::vector<TCase> cases = {
      {"type 1 code", "DABOHBS", "W1", "", "", true, false, false, false},
      {"type 2 code with sequence and region", "DABOHBS", "K1", "A", "R", false, true, true, true},
      {"a code of both types", "DABOHBS", "WK", "", "R", true, true, false, true},
      {"an unknown code", "DABOHBS", "X", "A", "", false, false, true, false},
      {"no code", "DABOHBS", "", "", "", false, false, false, false},
      {"the dictionary is not loaded", "OTHER", "W1", "", "", false, false, false, false},
  };
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    TTestRecordTable table(2, {{"DEPTH", "N"}, {"HBS1", "C"}, {"ABFOLGE", "C"}, {"REG", "C"}});
    // The dictionary is linked to HBS1, field 1 of the test table. With OTHER the lookup finds
    // nothing, so even W1 has no type.
    table.Structure->GetFieldDefs()->FieldDef(1)->SetField_Dic(c.Dictionary);
    TGClass_Record* row = table.Row();
    row->SetValue(1, c.Code);
    row->SetValue(2, c.Sequence);
    row->SetValue(3, c.Region);
    // All flags start as true, so an expected false proves that the call wrote it.
    bool w = true, k = true, abf = true, reg = true;
    TGClass_VarnikObject::Empty_Create()->LAYERS_GetDABOSchichtInfo(row, table.Structure.get(), w, k, abf, reg);
    EXPECT_EQ(w, c.W);
    EXPECT_EQ(k, c.K);
    EXPECT_EQ(abf, c.ABF);
    EXPECT_EQ(reg, c.Reg);
  }
}

TEST_F(LayerSchichtInfoTest, WithoutRecordOrStructureAllFalse) {
  TTestRecordTable table(2, {{"HBS1", "C"}, {"ABFOLGE", "C"}});
  TGClass_Record* row = table.Row();
  // Field 1 is ABFOLGE in this shorter table. The filled sequence would set a flag if the row were
  // evaluated, so the test does not pass merely for lack of data.
  row->SetValue(1, "A");
  auto object = TGClass_VarnikObject::Empty_Create();
  // The first pass gives the structure without a record, the second the record without a
  // structure; either gap alone must clear all four flags.
  for (const bool withRecord : {false, true}) {
    bool w = true, k = true, abf = true, reg = true;
    object->LAYERS_GetDABOSchichtInfo(withRecord ? row : nullptr, withRecord ? nullptr : table.Structure.get(), w,
                                      k, abf, reg);
    EXPECT_FALSE(w || k || abf || reg) << withRecord;
  }
}

}  // namespace
}  // namespace varnik
