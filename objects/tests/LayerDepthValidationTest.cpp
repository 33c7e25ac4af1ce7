// Validation of edited layer depths: the rules in their order, exact comparisons with the NaN
// order, the end depth of state-survey types, components inside their main layer.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/model/ValidInfo.h"
#include "core/model/ValueLists.h"
#include "core/text/LocaleSettings.h"
#include "core/tests/support/TestSupport.h"
#include "core/util/Messages.h"
#include "objects/tests/support/LayerTestObject.h"

using namespace varnik;

namespace {

// Builds small layer tables in memory, marks one field of one row as changed and checks how
// Edit_ValidateLayerDepths judges it. The tests all go through the Validate helper, which turns
// the filled TTG_ValidInfo into a pair of message text and field index.
// LayerComponentValidationTest derives from the first fixture to reuse that helper and the message
// table, and adds a table whose rows are main layers and sub-layers. Expected results are message
// texts and fixed field indexes, so they depend on the loaded language and on the column order of
// the test tables.
constexpr std::uint32_t kNullBased = 1u << TGClass_TableDescription::tob_NullBasedLayers;
// The option constants are bit positions, so each is shifted into a mask before NewLayerObject
// receives it as table options.
constexpr std::uint32_t kNegativeAllowed = 1u << TGClass_TableDescription::tob_AllowNegativeLayerDepth;
constexpr std::int32_t kDepthField = 2;  // "DEPTH" of "SCHICHT"

class LayerDepthValidationTest : public TLayerObjectTest {
 protected:
  LayerDepthValidationTest() : TLayerObjectTest("LayerDepthValidation") {}

  // Validates row AIndex of ATable after the change of AChangedField; the message ID of the
  // refusal (0 when valid) and the field it names.
  static std::pair<std::string, std::int32_t> Validate(TGClass_VarnikObject& AObject, std::string_view ATable,
                                                       const TGClass_Record& ARecord, std::int32_t AChangedField) {
    // The list names the one field taken as changed. Validation depends on it: the same row can
    // pass for one field and be refused for another.
    TGClass_IDList fields;
    fields.AddID(static_cast<std::uint32_t>(AChangedField));
    TTG_ValidInfo info;
    // The structure pointer is dereferenced at once, so ATable must name a table defined for the
    // object's type.
    AObject.Edit_ValidateLayerDepths(*AObject.TABLES_FindDataStructure(ATable), ARecord, fields, info);
    // The first element is the message text, empty when valid. The field index is passed on even
    // then, because the tests also expect it to be -1 for a valid row.
    if (info.IsValid) return {"", info.InFieldIndex};
    EXPECT_FALSE(info.ErrorMessage.empty());
    return {info.ErrorMessage, info.InFieldIndex};
  }

  // Keeps the English messages loaded for the lifetime of the fixture. Some cases compare with
  // literal English sentences, which another language would break.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(LayerDepthValidationTest, MainLayerRulesInTheirOrder) {
  struct Case {
    const char* Name;
    std::uint32_t Options;
    std::vector<std::string> Depths;
    std::int32_t Edited;
    std::uint16_t Message;  // 0: valid
  };
  // An empty depth compares as lower than the numbers here: after an edited 2 it is refused with
  // 1863, before an edited 2 it is accepted, and edited itself it falls under the negative-depth
  // rule. For equal depths {2, 2, 5} the message depends on the side edited: row 1 is not deeper
  // than its predecessor (1845), row 0 is not shallower than its successor (1863).
  const Case cases[] = {
      {"first layer ending at 0", 0, {"0", "3"}, 0, 1845},
      {"null-based table takes 0", kNullBased, {"0", "3"}, 0, 0},
      {"negative depth", kNullBased, {"-1", "3"}, 0, 1865},
      {"negative depth allowed", kNegativeAllowed, {"-1", "3"}, 0, 0},
      {"0 with negative depths allowed", kNegativeAllowed, {"0", "3"}, 0, 0},
      {"empty depth sorts below 0", kNullBased, {"", "3"}, 0, 1865},
      {"empty depth with negative depths allowed", kNegativeAllowed, {""}, 0, 0},
      {"second of two equal depths", 0, {"2", "2", "5"}, 1, 1845},
      {"first of two equal depths", 0, {"2", "2", "5"}, 0, 1863},
      {"ascending depths", 0, {"1", "2", "5"}, 1, 0},
      {"exact: a tiny step up is enough", 0, {"2", "2.0000000000001"}, 1, 0},
      {"shallower than the previous", 0, {"4", "3"}, 1, 1845},
      {"next layer without depth", 0, {"2", ""}, 0, 1863},
      {"previous layer without depth", 0, {"", "2"}, 1, 0},
  };
  for (const Case& c : cases) {
    auto object = NewLayerObject("BOHRUNG", c.Options);
    // One call per depth appends the rows in list order, so Edited is the row index within Depths.
    // The rows already hold the values to be judged; there is no separate state before the edit.
    for (const std::string& depth : c.Depths) AddLayers(*object, kLayerTable, {{depth, "S"}});
    const TGClass_Record& record = *object->TABLES_FindTable(kLayerTable)->FindRecord(c.Edited);
    const auto [message, field] = Validate(*object, kLayerTable, record, kDepthField);
    EXPECT_EQ(message, c.Message == 0 ? "" : GetResourceText(c.Message)) << c.Name;
    EXPECT_EQ(field, c.Message == 0 ? -1 : kDepthField) << c.Name;
  }
}

TEST_F(LayerDepthValidationTest, OtherFieldsAreNeverDepthErrors) {
  auto object = NewLayerObject();
  AddLayers(*object, kLayerTable, {{"3", "S"}, {"1", "T"}});
  // Row 1 ends at 1 below a layer ending at 3, so its depth is wrong from the start. With field 3
  // as the changed one it still passes; only naming the depth field brings out 1845.
  const TGClass_Record& record = *object->TABLES_FindTable(kLayerTable)->FindRecord(1);
  EXPECT_EQ(Validate(*object, kLayerTable, record, 3).first, "");
  EXPECT_EQ(Validate(*object, kLayerTable, record, kDepthField).first, GetResourceText(1845));
}

TEST_F(LayerDepthValidationTest, EndDepthOfStateSurveyTypes) {
  struct Case {
    const char* Type;
    const char* EndDepth;
    const char* Depth;
    bool Refused;
  };
  // The comparison uses the unrounded end depth: 5.5 against 5.499 is refused even though the
  // message prints the end depth as 5,50, while 5.5 against 5.5 passes. The lower-case type name
  // must be refused like the upper-case ones, and BOHRUNG is not bounded at all.
  const Case cases[] = {
      {"ABDBSEP3", "5.5", "6", true},   {"abdbhlug", "5.5", "6", true}, {"ALGBRLP", "5.5", "5.5", false},
      {"DABOGEOA", "5.499", "5.5", true}, {"BOHRUNG", "5.5", "6", false},
      // Without an end depth nothing bounds the layers.
      {"ABDBSEP3", "", "6", false},
  };
  // Two decimals with the locale's separator.
  const TLocaleGuard locale(CommaLocale());
  for (const Case& c : cases) {
    auto object = NewLayerObject(c.Type);
    AddTestRecord(*object, "GEN", {{"ZCOORDE", c.EndDepth}});
    // The first layer ends at 1, so the second is in ascending order in each case and only the end
    // depth can refuse it.
    AddLayers(*object, kLayerTable, {{"1", "S"}, {c.Depth, "T"}});
    const TGClass_Record& record = *object->TABLES_FindTable(kLayerTable)->FindRecord(1);
    EXPECT_EQ(Validate(*object, kLayerTable, record, kDepthField).first,
              c.Refused ? "The depth is greater than the end depth (5,50) drilled!" : "")
        << c.Type << " " << c.EndDepth;
  }
}

class LayerComponentValidationTest : public LayerDepthValidationTest {
 protected:
  // Main layers 1 (to 2) and 2 (to 5, components from 2 to 3 and 3 to 4.5), main layer 3 (to 8).
  void SetUp() override {
    FObject = NewLayerObject();
    // Columns are LAYERID, LAYERCNTR, DEPTHFROM and DEPTHTO. LAYERCNTR 0 marks a main layer, which
    // has no depth-from here. By row index, 0, 1 and 4 are main layers, while 2 and 3 are the
    // sub-layers of row 1.
    const std::vector<std::vector<std::string>> rows = {
        {"1", "0", "", "2"}, {"2", "0", "", "5"}, {"2", "1", "2", "3"}, {"2", "2", "3", "4.5"}, {"3", "0", "", "8"},
    };
    for (const auto& r : rows)
      AddTestRecord(*FObject, kComponentTable, {{"LAYERID", r[0]}, {"LAYERCNTR", r[1]}, {"DEPTHFROM", r[2]}, {"DEPTHTO", r[3]}});
    FTable = FObject->TABLES_FindTable(kComponentTable);
  }

  std::unique_ptr<TGClass_VarnikObject> FObject;
  // Not owned: it points into FObject and is fetched again whenever SetUp replaces the object.
  TGClass_Table* FTable = nullptr;
};

TEST_F(LayerComponentValidationTest, MainAndSubLayerRows) {
  constexpr std::int32_t kFrom = 4;
  constexpr std::int32_t kTo = 5;
  struct Case {
    const char* Name;
    std::int32_t Row;
    std::int32_t Field;
    const char* From;  // nullptr: unchanged
    const char* To;
    std::string Message;
    std::int32_t InField;
  };
  // A main layer is compared with the neighbouring main layers, not with the rows next to it: row
  // 1 may lie between 2 and 8, though rows 2 and 3 follow it directly. At 4 it passes its
  // neighbours but not its sub-layer ending at 4.5. A sub-layer is held to the range of its main
  // layer, 2 to 5, and not to its siblings: row 3 starting at 2 overlaps row 2 and still passes.
  const Case cases[] = {
      {"main layer between its neighbours", 1, kTo, nullptr, "6", "", -1},
      {"main layer at the next main layer", 1, kTo, nullptr, "8", GetResourceText(1863), kTo},
      {"main layer at the previous one", 1, kTo, nullptr, "2", GetResourceText(1845), kTo},
      {"main layer above its sub-layers", 1, kTo, nullptr, "4",
       "This layer contains sub-layers that are deeper (to 4.50) than the main layer depth. The main layer depth "
       "must be at least 4.50.",
       kTo},
      {"main layer at its deepest sub-layer", 1, kTo, nullptr, "4.5", "", -1},
      {"sub-layer ending at the main layer's depth", 2, kTo, nullptr, "5", "", -1},
      {"sub-layer below its main layer", 2, kTo, nullptr, "5.01", GetResourceText(1876), kTo},
      {"sub-layer starting above its main layer", 3, kFrom, "1.5", nullptr, GetResourceText(1876), kFrom},
      {"sub-layer start on the main layer's top", 3, kFrom, "2", nullptr, "", -1},
      {"sub-layer: the depth-to is checked first", 3, kFrom, "1", "9", GetResourceText(1876), kTo},
      {"sub-layer with empty depths", 3, kFrom, "", "", "", -1},
  };
  for (const Case& c : cases) {
    // Rebuilds object and table for each case, so the edits of one case do not reach the next.
    SetUp();
    TGClass_Record* record = FTable->FindRecord(c.Row);
    // A null pointer keeps the stored depth, whereas an empty string clears it; the case with
    // empty depths relies on the difference.
    if (c.From != nullptr) record->SetValue(kFrom, c.From);
    if (c.To != nullptr) record->SetValue(kTo, c.To);
    const auto [message, field] = Validate(*FObject, kComponentTable, *record, c.Field);
    EXPECT_EQ(message, c.Message) << c.Name;
    EXPECT_EQ(field, c.InField) << c.Name;
  }
}

TEST_F(LayerDepthValidationTest, AnEditCopyIsPlacedByItsTag) {
  auto object = NewLayerObject();
  AddLayers(*object, kLayerTable, {{"1", "S"}, {"3", "T"}, {"5", "U"}});
  TGClass_Record* row = object->TABLES_FindTable(kLayerTable)->FindRecord(1);
  auto copy = TG_Varnik::CreateRoot<TGClass_Record>();
  copy->AssignValues(*row);
  copy->SetValue(kDepthField, "6");
  // Without a tag the copy belongs to no table: nothing is validated.
  EXPECT_EQ(Validate(*object, kLayerTable, *copy, kDepthField).first, "");
  // The tag links the copy to the row it stands for, which gives it neighbours: its 6 is checked
  // in place of the stored 3 and runs past the next layer's 5.
  copy->VarnikTag = row;
  EXPECT_EQ(Validate(*object, kLayerTable, *copy, kDepthField).first, GetResourceText(1863));
  // A tag that is no row of the object is not followed.
  int stranger = 0;
  copy->VarnikTag = &stranger;
  EXPECT_EQ(Validate(*object, kLayerTable, *copy, kDepthField).first, "");
}

}  // namespace
