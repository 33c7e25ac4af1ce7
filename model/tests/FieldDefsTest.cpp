// Field lists: indexed look-up with ASCII folding and first-match, adding and removing, special
// layouts, numbering, name lists, the layout comparison and the bulk operations.
#include "model/tables/FieldDefs.h"

#include <gtest/gtest.h>

#include "core/app/DataseqCalculation.h"
#include "core/app/LocalizeStrings.h"
#include "core/model/NamedTree.h"
#include "core/util/VarnikError.h"
#include "core/model/ValueLists.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"

namespace varnik {
namespace {

class FieldDefsTest : public ::testing::Test {
 protected:
  FieldDefsTest() { RegisterCoreClassesOnce(&ProvideFieldClasses); }

  static std::unique_ptr<TGClass_FieldDefs> List(std::initializer_list<std::string_view> names) {
    auto list = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    for (std::string_view name : names) list->AddField(name, "C", 20, 0);
    return list;
  }

  static std::vector<std::string> Names(const TGClass_FieldDefs& list) {
    std::vector<std::string> names;
    for (std::int32_t i = 0; i < list.Count(); ++i) names.push_back(list.GetFieldName(i));
    return names;
  }

  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
};

TEST_F(FieldDefsTest, LookupFoldsOnlyAsciiLettersAndTakesTheFirstMatch) {
  auto list = List({"DEPTH", "ÄRGER", "äRGER", "Depth", "TAB:WERT", "T2.WERT", ""});
  struct Case {
    std::string_view Name;
    std::int32_t Index;
  };
  const std::vector<Case> cases{{"depth", 0},  {"DePtH", 0},  {"ÄRGER", 1}, {"ärger", 2},
                                {"äRGER", 2},  {"Ärger", 1},  {"WERT", -1}, {"", 6},
                                {"tab:wert", 4}, {"MISSING", -1}};
  for (const Case& c : cases) {
    EXPECT_EQ(list->FindFieldIndex(c.Name), c.Index) << c.Name;
    std::int32_t out = 99;
    EXPECT_EQ(list->FindFieldIndex(c.Name, out), c.Index >= 0) << c.Name;
    EXPECT_EQ(out, c.Index) << c.Name;
  }
  EXPECT_EQ(list->FindTableFieldIndex("wert"), 4);
  EXPECT_EQ(list->FindAnyFieldIndex("wert"), 5);  // "." form only, unless the plain name exists
  EXPECT_EQ(list->FindAnyFieldIndex("depth"), 0);
  EXPECT_EQ(list->FindAnyFieldIndex("TAB"), -1);
  EXPECT_EQ(List({"WERT", "TAB:WERT"})->FindTableFieldIndex("WERT"), 0);
  EXPECT_EQ(List({"TAB:WERT", "WERT"})->FindTableFieldIndex("WERT"), 0);
}

TEST_F(FieldDefsTest, NameIndexFollowsEveryChange) {
  auto list = List({"A", "B", "C"});
  EXPECT_EQ(list->FindFieldIndex("C"), 2);
  list->AddFieldPrjID();  // inserts at 0
  EXPECT_EQ(list->FindFieldIndex("C"), 3);
  EXPECT_EQ(list->FindFieldIndex("prj_id"), 0);
  list->RemoveField("A");
  EXPECT_EQ(list->FindFieldIndex("A"), -1);
  EXPECT_EQ(list->FindFieldIndex("C"), 2);
  list->RenameField("b", "NEU");
  EXPECT_EQ(list->FindFieldIndex("B"), -1);
  EXPECT_EQ(list->FindFieldIndex("neu"), 1);
  list->FieldDef(2)->SetField_Name("NEU");  // a later duplicate does not win
  EXPECT_EQ(list->FindFieldIndex("NEU"), 1);
  list->FieldDef(1)->SetField_Name("ALT");
  EXPECT_EQ(list->FindFieldIndex("NEU"), 2);
  // A member renamed through its raw item is still found under its new name.
  list->FieldDef(0)->SetPVString(TGClass_FieldDef::Field_NameIdent, "RAW");
  EXPECT_EQ(list->FindFieldIndex("PRJ_ID"), -1);
  EXPECT_EQ(list->FindFieldIndex("RAW"), 0);
  list->InsertFieldDefCopy(0, *list->FieldDef(2));
  EXPECT_EQ(list->FindFieldIndex("NEU"), 0);
  list->ClearFields();
  EXPECT_EQ(list->FindFieldIndex("NEU"), -1);
}

// Fields appended with a look-up after each extend the index instead of rebuilding it; the
// answers must stay those of a walk for the first name that matches without ASCII case.
TEST_F(FieldDefsTest, LookupsBetweenAppendsAnswerAsAWalkOverTheNames) {
  const auto walk = [](const TGClass_FieldDefs& list, std::string_view name) {
    for (std::int32_t i = 0; i < list.Count(); ++i)
      if (SameTextAscii(list.GetFieldName(i), name)) return i;
    return -1;
  };
  const std::vector<std::string> probes{"A",  "a", "B", "%Project_PRJ_ID", "%PROJECT_prj_id",
                                        "Ä", "ä", "C", "",                "X"};
  auto list = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  std::uint32_t seed = 7;
  const std::vector<std::string> names{"A", "b", "a", "%Project_PRJ_ID", "Ä", "ä", "C", "%PROJECT_PRJ_ID", ""};
  for (std::int32_t step = 0; step < 120; ++step) {
    seed = seed * 1103515245 + 12345;
    const std::string& name = names[(seed >> 8) % names.size()];
    const std::int32_t someField = list->Count() > 0 ? static_cast<std::int32_t>((seed >> 4) % list->Count()) : -1;
    switch ((seed >> 16) % 6) {
      case 0:
        list->AddTextFieldDef(name, 20, "");
        break;
      case 1:
        list->AddDoubleFieldDef(name, "long");
        break;
      case 2:
        list->AddField(name, "C", 10, 0);
        break;
      case 3:
        if (someField >= 0) list->FieldDef(someField)->SetField_Name(name);
        break;
      case 4:
        list->AddFieldPrjID();  // inserts at the front
        break;
      default:
        list->AddIntFieldDef(name, "");
        break;
    }
    for (const std::string& probe : probes)
      ASSERT_EQ(list->FindFieldIndex(probe), walk(*list, probe)) << "step " << step << ", " << probe;
  }
}

TEST_F(FieldDefsTest, LoadedListIsFoundByName) {
  auto list = List({"LOCID", "Wert"});
  list->AddDoubleFieldDef("GEHALT", "Gehalt [mg/l]");
  auto loaded = StreamRoundTrip(*list);
  ASSERT_EQ(loaded->Count(), 3);
  EXPECT_EQ(loaded->FindFieldIndex("wert"), 1);
  const TGClass_FieldDef* def = loaded->FindFieldDef("gehalt");
  ASSERT_NE(def, nullptr);
  EXPECT_EQ(def->FieldTypeType(), varnft_Double);
  EXPECT_EQ(def->Field_Long(), "Gehalt [mg/l]");
  EXPECT_EQ(loaded->FindFieldLongDynUnits("Gehalt [µg/l]"), def);
  EXPECT_EQ(loaded->FindFieldLongDynUnits("Gehalt"), def);
  EXPECT_EQ(loaded->FindFieldLongDynUnits("Gehal"), nullptr);
}

TEST_F(FieldDefsTest, AddOperations) {
  auto list = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  const TGClass_FieldDef* full = list->AddField("WERT", "N", 12, 3, 7, 1, "Wert", "DIC", "GRP",
                                                "m  ", "", "0", ftUnknown);
  EXPECT_EQ(full->Field_Fmt(), "12.3");
  EXPECT_EQ(full->Field_Cnt(), 7);
  EXPECT_TRUE(full->HasIndex());
  EXPECT_EQ(full->Field_Long(), "Wert");
  EXPECT_EQ(full->Field_LongPlain(), "");
  EXPECT_EQ(full->Field_Dic(), "DIC");
  const TGClass_FieldDef* plain = list->AddField("NAME", "C", 30, 0);
  EXPECT_EQ(plain->Field_Long(), "NAME");
  EXPECT_EQ(plain->Field_Cnt(), 0);
  const TGClass_FieldDef* res = list->AddFieldRes("USR", "C", 30, 0, 0, 0, 3001);
  EXPECT_EQ(res->Field_Long(), "Username");

  struct Typed {
    const TGClass_FieldDef* Def;
    TVarnikFieldType Type;
    std::uint8_t Len;
    bool Negative;
    std::string_view Long;
  };
  const std::vector<Typed> typed{
      {list->AddTextFieldDef("T", 80, "Text"), varnft_Text, 80, false, "Text"},
      {list->AddMemoFieldDef("M", ""), varnft_Memo, 0, false, "M"},
      {list->AddIntFieldDef("I", "Zähler"), varnft_Int, 10, true, "Zähler"},
      {list->AddDoubleFieldDef("D", "D"), varnft_Double, 20, true, "D"},
      {list->AddDateFieldDef("DT", "Datum"), varnft_Date, 10, false, "Datum"},
      {list->AddTimeStampFieldDef("TS", "Zeit"), varnft_TimeStamp, 20, false, "Zeit"}};
  for (const Typed& t : typed) {
    EXPECT_EQ(t.Def->FieldTypeType(), t.Type) << t.Def->Field_Name();
    EXPECT_EQ(t.Def->Field_Len(), t.Len) << t.Def->Field_Name();
    EXPECT_EQ(t.Def->MesParamNegativeAllowed(), t.Negative) << t.Def->Field_Name();
    EXPECT_EQ(t.Def->Field_Long(), t.Long) << t.Def->Field_Name();
  }

  IVarnikFieldDef* intf = list->AddField_Intf("EXT", varnft_Int, 99, 5, 3);
  EXPECT_EQ(intf->GetFieldType(), varnft_Int);
  EXPECT_EQ(intf->GetFieldLen(), 10);
  EXPECT_EQ(intf->GetPhysicalIndex(), 3);
  EXPECT_EQ(intf->GetPhysicalDataType(), 5);
  EXPECT_EQ(list->FieldDef(list->Count() - 1)->Field_Cnt(), list->Count());
  EXPECT_TRUE(list->FieldDef(list->Count() - 1)->MesParamNegativeAllowed());
  EXPECT_EQ(list->FieldDef(list->Count() - 1)->Field_Long(), "EXT");
  EXPECT_EQ(list->GetFieldDef_Intf(list->Count()), nullptr);
}

TEST_F(FieldDefsTest, SqlFieldListAndNameLists) {
  auto list = List({"A", "B"});
  EXPECT_EQ(list->GetSQLFieldList("TAB"), "TAB.A,TAB.B");
  EXPECT_EQ(list->GetSQLFieldList(), "A,B");
  EXPECT_EQ(List({})->GetSQLFieldList("TAB"), "");

  auto tables = List({"T1:A", "B", "T2:C", "T1:D", ":E"});
  TStringList names;
  tables->GetTableNames(names);
  EXPECT_EQ(names.Text(), TStringList({"T1", "T2"}).Text());

  auto dictionaries = List({"A", "B", "C", "D"});
  dictionaries->FieldDef(0)->SetField_Dic("BODEN");
  dictionaries->FieldDef(1)->SetField_Dic("  ");
  dictionaries->FieldDef(2)->SetField_Dic("BODEN");
  dictionaries->FieldDef(3)->SetField_Dic("FARBE ");
  TStringList dictionaryList;
  EXPECT_EQ(dictionaries->GetDictionaryList(&dictionaryList), 3);
  EXPECT_EQ(dictionaryList.Text(), TStringList({"BODEN", "FARBE "}).Text());
  EXPECT_EQ(dictionaries->GetDictionaryList(nullptr), 3);

  TStringList described;
  auto longNames = List({"A"});
  longNames->FieldDef(0)->SetField_Long("Länge");
  longNames->GetNameDescriptorList(described);
  EXPECT_EQ(described[0], "Länge[A]");
}

// A field range with options and prefix, and the entries it gives.
struct TFieldNamesCase {
  TLTO_BuildFieldListOptions Options;
  std::string_view Prefix;
  std::int32_t Start, End;
  std::vector<std::string> Expected;
};

TEST_F(FieldDefsTest, FieldNamesExt) {
  auto list = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  list->AddTextFieldDef("TXT", 10, "Text");
  list->AddDoubleFieldDef("NUM", "Zahl");
  list->AddDateFieldDef("DAT", "Datum");
  list->FieldDef(1)->SetIsReadOnly(true);
  const std::vector<TFieldNamesCase> cases{
      {{}, "", -1, -1, {"Text[TXT]", "Zahl[NUM]", "Datum[DAT]"}},
      {{lbtvo_FieldNames}, "T", -1, -1, {"T.TXT", "T.NUM", "T.DAT"}},
      {{lbtvo_FieldNames, lbtvo_FieldNamesDollar, lbtvo_PrefixDelCharDD}, "T", 1, 1, {"$T:NUM$"}},
      {{lbtvo_FieldLongOnly, lbtvo_NumberFieldsOnly}, "", -1, -1, {"Zahl"}},
      {{lbtvo_TextFieldsOnly}, "T", 0, -1, {"Text[T.TXT]"}},
      {{lbtvo_WithoutReadOnlyField, lbtvo_FieldNames}, "", 1, 5, {"DAT"}},
  };
  for (const TFieldNamesCase& c : cases) {
    TStringList result;
    list->GetFieldNamesExt(result, c.Options, c.Prefix, c.Start, c.End);
    EXPECT_EQ(std::vector<std::string>(result.begin(), result.end()), c.Expected);
  }
}

// Each entry as name|descriptor|unit.
std::vector<std::string> EntryTexts(const TGClass_TreeNodeDatas& entries) {
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < entries.EntryCount(); ++i) {
    const TGClass_TreeNodeData* entry = entries.Entry(i);
    texts.push_back(entry->Name() + "|" + entry->Descriptor() + "|" + entry->MesUnit());
  }
  return texts;
}

TEST_F(FieldDefsTest, FieldNamesExtTreeForm) {
  auto list = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  list->AddTextFieldDef("TXT", 10, "Text");
  list->AddDoubleFieldDef("NUM", "Zahl");
  list->AddDateFieldDef("DAT", "Datum");
  list->AddTextFieldDef("DIC", 10, "Boden");
  list->FieldDef(1)->SetIsReadOnly(true);
  list->FieldDef(1)->SetField_Unit("mg/l");
  list->FieldDef(3)->SetField_Dic("BODEN");
  const std::vector<TFieldNamesCase> cases{
      {{}, "", -1, -1, {"Text|TXT|", "Zahl|NUM|mg/l", "Datum|DAT|", "Boden|DIC|"}},
      {{}, "T", 1, 2, {"Zahl|T.NUM|mg/l", "Datum|T.DAT|"}},
      {{lbtvo_PrefixDelCharDD}, "T", 1, 1, {"Zahl|T:NUM|mg/l"}},
      // No delimiter wins over ":".
      {{lbtvo_PrefixDelCharNone, lbtvo_PrefixDelCharDD}, "-> ", 1, 1, {"Zahl|-> NUM|mg/l"}},
      {{lbtvo_PrefixDelCharNone}, "", 1, 1, {"Zahl|NUM|mg/l"}},
      {{lbtvo_FieldNames}, "T", 0, 1, {"T.TXT||", "T.NUM||mg/l"}},
      {{lbtvo_FieldNamesDollar}, "T", 0, 0, {"Text|$T.TXT$|"}},
      {{lbtvo_FieldNames, lbtvo_FieldNamesDollar}, "", 3, -1, {"$DIC$||"}},
      {{lbtvo_NumberFieldsOnly}, "", -1, -1, {"Zahl|NUM|mg/l"}},
      {{lbtvo_TextFieldsOnly}, "", -1, -1, {"Text|TXT|", "Boden|DIC|"}},
      {{lbtvo_WithoutReadOnlyField}, "", 0, 2, {"Text|TXT|", "Datum|DAT|"}},
      {{lbtvo_DictionaryFieldsOnly}, "", -1, -1, {"Boden|DIC|"}},
      {{}, "", 2, 9, {"Datum|DAT|", "Boden|DIC|"}},
  };
  for (const TFieldNamesCase& c : cases) {
    auto entries = TG_Varnik::CreateRoot<TGClass_TreeNodeDatas>();
    list->GetFieldNamesExt(*entries, c.Options, c.Prefix, c.Start, c.End, 77);
    EXPECT_EQ(EntryTexts(*entries), c.Expected) << c.Prefix << " " << c.Start;
    for (std::int32_t i = 0; i < entries->EntryCount(); ++i) {
      EXPECT_EQ(entries->Entry(i)->ImageIndex(), 77);
      EXPECT_NE(entries->Entry(i)->FieldDef(), nullptr);
    }
  }

  // The tree: every field, image 110, sorted by name then descriptor, each with its field.
  auto tree = TG_Varnik::CreateRoot<TGClass_VarnikTree>();
  TGClass_VarnikTreeNode* parent = tree->AddNameNode(nullptr, "GEN", 132, nullptr);
  list->AddFieldNamesToTree(*tree, parent, {lbtvo_PrefixDelCharDD}, "GEN");
  std::vector<std::string> texts;
  for (std::int32_t i = 0; i < parent->Items()->Count(); ++i) {
    const TGClass_VarnikTreeNode* node = parent->Items()->NodeAt(i);
    texts.push_back(node->Text());
    EXPECT_EQ(node->GetImageIndex(), 110);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"Boden   [GEN:DIC]", "Datum   [GEN:DAT]", "Text   [GEN:TXT]",
                                             "Zahl   [GEN:NUM]"}));
  EXPECT_EQ(parent->Items()->NodeAt(3)->Data(), static_cast<void*>(static_cast<IVarnikFieldDef*>(list->FieldDef(1))));
}

TEST_F(FieldDefsTest, JoinedMemoLength) {
  auto list = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  list->AddTextFieldDef("BEM1", 80, "");
  list->AddTextFieldDef("BEM2", 80, "");
  list->AddTextFieldDef("BEM4", 40, "");
  const std::vector<std::pair<std::string_view, std::int32_t>> cases{
      {"BEM1", 200}, {"bem1", 200}, {"BEM2", 80}, {"BEM3", 0}, {"", 0}, {"X1", 0}};
  for (const auto& [name, expected] : cases)
    EXPECT_EQ(list->JoinedMemoLength(name), expected) << name;
}

TEST_F(FieldDefsTest, HistoryLayout) {
  auto source = List({"A", "B"});
  source->FieldDef(0)->SetHasUniqueIndex(true);
  auto history = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  history->PrepareForHistory(*source);
  EXPECT_EQ(Names(*history),
            (std::vector<std::string>{"HISID", "HISDATE", "HISTIME", "DB_USER", "A", "B"}));
  EXPECT_TRUE(history->FldCntOK());
  EXPECT_EQ(history->GetHighestFieldCnt(), 6);
  const TGClass_FieldDef* hisID = history->FieldDef(0);
  EXPECT_EQ(hisID->Field_Opt(), 3u);
  EXPECT_EQ(hisID->FieldTypeType(), varnft_Int);
  EXPECT_EQ(hisID->Field_Long(), "History: ID");
  EXPECT_EQ(history->FieldDef(1)->Field_Type(), "D");
  EXPECT_EQ(history->FieldDef(1)->Field_Len(), 8);
  EXPECT_EQ(history->FieldDef(3)->Field_Long(), "History: Username");
  EXPECT_EQ(history->FieldDef(3)->Field_Len(), 30);
  EXPECT_FALSE(history->FieldDef(4)->HasUniqueIndex());
  EXPECT_TRUE(source->FieldDef(0)->HasUniqueIndex());
  EXPECT_EQ(history->FindFieldIndex("a"), 4);
}

TEST_F(FieldDefsTest, ProjectIdColumn) {
  auto list = List({"A"});
  list->AddFieldPrjID();
  list->AddFieldPrjID();
  ASSERT_EQ(Names(*list), (std::vector<std::string>{"PRJ_ID", "A"}));
  const TGClass_FieldDef* prj = list->FieldDef(0);
  EXPECT_EQ(prj->Field_Len(), 6);
  EXPECT_TRUE(prj->HasIndex());
  EXPECT_EQ(prj->Field_Long(), "Varnik Project ID");
  EXPECT_EQ(list->FieldDef(1)->Field_Cnt(), 2);
  list->RemoveFieldPrjID();
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"A"}));
  EXPECT_EQ(list->FieldDef(0)->Field_Cnt(), 1);
  list->RemoveFieldPrjID();  // position 0 is no project ID: it stays
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"A"}));
  auto lower = List({"prj_id", "B"});
  lower->RemoveFieldPrjID();
  EXPECT_EQ(Names(*lower), (std::vector<std::string>{"B"}));
}

TEST_F(FieldDefsTest, CompareWithRequiredLayout) {
  auto required = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  required->AddTextFieldDef("NAME", 30, "");
  required->AddDoubleFieldDef("WERT", "");
  struct Case {
    std::string_view Name1, Type1;
    std::uint8_t Len1;
    std::string_view Name2;
    std::uint8_t Len2, Dec2;
    std::int32_t BisFeld;
    std::uint16_t Error;  // 0: passes
    std::string_view Message;
  };
  const std::vector<Case> cases{
      {"name", "C", 40, "WERT", 20, 4, 0, 0, ""},
      {"NAME", "C", 20, "WERT", 20, 4, 0, 1917, "The field dimension NAME must be 30,0."},
      {"NAME", "C", 20, "WERT", 20, 4, 5, 1887,
       "The table contains only 2 of the necessary 5 columns."},
      {"NAMEN", "C", 30, "WERT", 20, 4, 0, 1888,
       "Column 1 with the name NAME not found. (found: NAMEN)"},
      {"NAME", "M", 30, "WERT", 20, 4, 0, 1916, "The data type for field NAME is not C."},
      {"NAME", "C", 30, "WERT", 20, 3, 0, 1917, "The field dimension WERT must be 20,4."},
      {"NAME", "C", 30, "ANDERS", 20, 4, 1, 0, ""},
  };
  for (const Case& c : cases) {
    auto actual = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
    actual->AddField(c.Name1, c.Type1, c.Len1, 0);
    actual->AddField(c.Name2, "N", c.Len2, c.Dec2);
    if (c.Error == 0) {
      EXPECT_NO_THROW(actual->CompareFieldDefs(*required, c.BisFeld)) << c.Name1;
      continue;
    }
    try {
      actual->CompareFieldDefs(*required, c.BisFeld);
      ADD_FAILURE() << "no error: " << c.Message;
    } catch (const EVarnikError& e) {
      EXPECT_EQ(e.GDError(), c.Error);
      EXPECT_EQ(e.Message(), c.Message);
    }
  }
}

TEST_F(FieldDefsTest, Numbering) {
  auto list = List({"A", "B", "C", "D", "E"});
  EXPECT_FALSE(list->FldCntOK());
  EXPECT_EQ(List({})->GetHighestFieldCnt(), -1);
  const std::vector<std::string_view> groups{"G1", "G1", "g1", "g1", "G1"};
  for (std::int32_t i = 0; i < 5; ++i) list->FieldDef(i)->SetField_Grp(groups[i]);
  list->RenumberFldCntStructureGroups();
  std::vector<int> counts;
  for (std::int32_t i = 0; i < 5; ++i) counts.push_back(list->FieldDef(i)->Field_Cnt());
  EXPECT_EQ(counts, (std::vector<int>{1, 2, 1, 2, 1}));
  list->SetFieldCnt();
  EXPECT_TRUE(list->FldCntOK());
  EXPECT_EQ(list->GetHighestFieldCnt(), 5);
  EXPECT_EQ(list->CheckMaxField(2), 2);
  EXPECT_EQ(list->CheckMaxField(4), 4);
  EXPECT_EQ(list->CheckMaxField(9), 4);
  EXPECT_EQ(list->CheckMaxField(-1), 4);
}

TEST_F(FieldDefsTest, ParameterIds) {
  auto list = List({"A", "B", "C"});
  list->FieldDef(1)->SetParam_ID(5);
  std::uint32_t paramID = 10;
  list->PARAMID_Actualize(paramID);
  EXPECT_EQ(paramID, 12u);
  EXPECT_EQ(list->FieldDef(0)->Param_ID(), 11u);
  EXPECT_EQ(list->FieldDef(1)->Param_ID(), 5u);
  EXPECT_EQ(list->FieldDef(2)->Param_ID(), 12u);
  EXPECT_EQ(list->PARAMID_GetHighest(), 12u);
  EXPECT_EQ(list->FindFieldDefByParamId(5), list->FieldDef(1));
  list->PARAMID_ClearAll();
  EXPECT_EQ(list->PARAMID_GetHighest(), 0u);
}

TEST_F(FieldDefsTest, AppendFilterAndSplit) {
  auto source = List({"A", "B", "C"});
  source->FieldDef(1)->SetField_Cnt(9);
  auto list = List({"b"});
  list->AppendFields(*source, TAppendFieldsOptions{appfo_WithoutDuplicates}, "");
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"b", "A", "C"}));
  list->AppendFields(*source, 1, 1, {}, "X_");
  EXPECT_EQ(list->GetFieldName(3), "X_B");
  EXPECT_EQ(list->FieldDef(3)->Field_Cnt(), 9);  // copied, not renumbered
  EXPECT_EQ(list->FindFieldIndex("x_b"), 3);

  list->DeleteByNotInFieldList(TStringList{"A", "C", "X_B"});
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"A", "C", "X_B"}));
  list->DeleteByNotInFieldDefs(*source);
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"A", "C"}));

  auto ids = TG_Varnik::CreateRoot<TGClass_IDList>();
  ids->AddID(1);
  ids->AddID(7);
  auto byID = List({"A", "B", "C"});
  byID->DeleteByNotInIDList(*ids);
  EXPECT_EQ(Names(*byID), (std::vector<std::string>{"B"}));

  auto rest = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  source->Split(*List({"a"}), *rest);
  EXPECT_EQ(Names(*rest), (std::vector<std::string>{"B", "C"}));

  auto props = List({"A", "B"});
  props->FieldDef(1)->SetField_Prp("DEFAULTMETHOD=DIN");
  TStringList byProperty;
  props->GetFieldNamesByProperty(byProperty, "DefaultMethod");
  EXPECT_EQ(byProperty.Text(), TStringList({"B,DIN"}).Text());
  props->DeleteByMissingProperty("DEFAULTMETHOD");
  EXPECT_EQ(Names(*props), (std::vector<std::string>{"B"}));

  auto selection = List({"A", "B", "C"});
  selection->FieldDef(1)->StateIndex = 0;
  selection->MES_RemoveUnselected();
  EXPECT_EQ(Names(*selection), (std::vector<std::string>{"B"}));
}

TEST_F(FieldDefsTest, BulkChanges) {
  auto list = List({"T1.A", "B"});
  list->RenameDotFieldNames();
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"T1:A", "B"}));
  list->AddFieldNamePrefix("P_");
  EXPECT_EQ(list->FindFieldIndex("p_b"), 1);
  list->RenameField("NONE", "X");
  EXPECT_EQ(Names(*list), (std::vector<std::string>{"P_T1:A", "P_B"}));

  auto types = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  types->AddDateFieldDef("SMPDATE", "");
  types->AddTimeStampFieldDef("TS", "");
  types->AddDoubleFieldDef("D", "");
  types->MES_ChangeSMPDateField(true);
  EXPECT_EQ(types->FieldDef(0)->FieldTypeType(), varnft_TimeStamp);
  EXPECT_TRUE(types->HasField(varnft_TimeStamp));
  types->SetDateFieldDefToString();
  EXPECT_EQ(types->FieldDef(0)->Field_Type(), "C");
  EXPECT_EQ(types->FieldDef(1)->Field_Len(), 20);
  EXPECT_FALSE(types->HasField(varnft_Date));
  types->SetIsNegativeAllowedFlag(false);
  EXPECT_FALSE(types->FieldDef(2)->MesParamNegativeAllowed());

  auto defaults = List({"A", "B"});
  auto source = List({"b"});
  source->FieldDef(0)->SetField_Def("Vorgabe");
  defaults->AssignDefaultValues(*source);
  EXPECT_EQ(defaults->FieldDef(1)->Field_Def(), "Vorgabe");
  defaults->SetDisplayLen("a", 25);
  EXPECT_EQ(defaults->FieldDef(0)->Field_Fmt(), "25");
  defaults->FieldDef(0)->SetField_Dic("Böden");
  defaults->ChangeDictionaryItemDescriptor("böden", "X");
  EXPECT_EQ(defaults->FieldDef(0)->Field_Dic(), "Böden");
  defaults->ChangeDictionaryItemDescriptor("Böden", "X");
  EXPECT_TRUE(defaults->HasDictionaryDesc("X"));

  auto longNames = List({"A"});
  TGClass_LocalizeStrings* strings = longNames->FieldDef(0)->Field_LongLocalizeStrings();
  strings->SetString(gstr_english, "Englisch");
  strings->SetString(gstr_german, "Deutsch");
  longNames->FieldDef(0)->SetField_LongPlain("alt");
  longNames->PrepareForDBCompare();
  EXPECT_EQ(strings->Count(), 1);
  EXPECT_EQ(longNames->FieldDef(0)->Field_Long(), "Englisch");
  EXPECT_EQ(longNames->FieldDef(0)->Field_LongPlain(), "");
}

TEST_F(FieldDefsTest, SpecialFieldsAndLookups) {
  auto list = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  list->AddStringFields();
  ASSERT_EQ(list->Count(), 255);
  EXPECT_EQ(list->GetFieldName(254), "FLD255");
  EXPECT_EQ(list->FieldDef(0)->Field_Len(), 254);
  EXPECT_EQ(list->FindFieldIndex("fld128"), 127);

  auto project = List({});
  EXPECT_FALSE(project->HasExtendPrMgr_OstraE());
  project->ExtendPrMgr_OstraE();
  EXPECT_TRUE(project->HasExtendPrMgr_OstraE());
  EXPECT_EQ(project->Count(), 7);
  EXPECT_EQ(project->FindFieldDef("PRJ_TITLE")->Field_Len(), 254);

  auto samples = List({"INVZEND", "___:%BEG+OFF", "DEPTH", "X"});
  EXPECT_EQ(samples->SAMPLES_GetBestZEndField(true), 1);
  EXPECT_EQ(samples->SAMPLES_GetBestZEndField(false), 0);
  EXPECT_EQ(samples->FindDepthFieldIndex(), 2);
  samples->FieldDef(3)->SetIsLastFixedCol(true);
  samples->FieldDef(1)->SetIsLastFixedCol(true);
  EXPECT_EQ(samples->GetLastFixedCol(), 3);
  samples->RemoveFixedColFlags();
  EXPECT_EQ(samples->GetLastFixedCol(), -1);
  samples->FieldDef(2)->SetIsMesParamOffset(true);
  EXPECT_EQ(samples->GetFirstPrimarySignField(), 2);
  EXPECT_EQ(samples->GetOffsetFieldName(), "DEPTH");
  EXPECT_EQ(samples->GetFieldName(-1), "");
  EXPECT_EQ(samples->GetFieldLongName(4), "");

  auto reserved = List({"SELECT", "DEPTH", "smpdate", "order"});
  auto destination = TG_Varnik::CreateRoot<TGClass_FieldDefs>();
  reserved->GetFieldsWithReservedName(*destination);
  EXPECT_EQ(Names(*destination), (std::vector<std::string>{"SELECT", "order"}));
}

}  // namespace
}  // namespace varnik
