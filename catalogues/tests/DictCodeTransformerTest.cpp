// Code transformers: exact code look-ups and the search across dictionaries of one field, the
// CSV form, the look-ups ignoring case, the source-table list, display and the file round trip.
#include "catalogues/dictionaries/DictCodeTransformer.h"

#include <gtest/gtest.h>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "core/model/CollectionOptions.h"
#include "core/tests/support/ClassAttributesCheck.h"
#include "core/tests/support/TestSupport.h"
#include "core/text/StringList.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"

namespace varnik {
namespace {

// Builds a fresh transformer for each test, fills it with small dictionaries and checks what its
// look-ups, lists, names and file form give back. AddDictionary appends to the transformer's own
// collection, and list order matters because the searches return the first hit. The tests keep raw
// pointers into that collection, so these are good only while the fixture's transformer lives. Out
// parameters and target lists mostly start with stale content, which shows whether a call
// overwrites them or leaves them alone.
class DictCodeTransformerTest : public TTempFolderTest {
 protected:
  DictCodeTransformerTest() : TTempFolderTest("dictcodetrans") {
    // Members are initialised before this body runs, so the message guard is already in place when
    // the classes are registered and the transformer is created.
    RegisterCoreClassesOnce(&ProvideDictionaryClasses);
    transformer = TG_Varnik::CreateRoot<TGClass_DictCodeTransformer>();
  }

  // Each call adds one more dictionary, even for a field that has one already; several tests build
  // on such repeats. The defaults fill the table and output field for tests that look at the input
  // field alone. The returned pointer stays with the transformer's collection and is not deleted
  // by the caller.
  TGClass_DictCodeTransformDictionary* AddDictionary(std::string_view field, std::string_view table = "S3STAMM",
                                                     std::string_view output = "OUT") {
    TGClass_DictCodeTransformDictionary* dictionary = transformer->GetDictCodeTransformDictionaries()->AddDictionary();
    dictionary->SetInputFieldName(field);
    dictionary->SetOutputFieldName(output);
    dictionary->SetInputTableName(table);
    return dictionary;
  }

  // Declared before the transformer, so it is constructed first and destroyed last: the English
  // message texts stay selected for the transformer's whole life.
  TMessageTableGuard FMessages{TMessageSource::DataFile, gstr_english};
  std::unique_ptr<TGClass_DictCodeTransformer> transformer;
};

TEST_F(DictCodeTransformerTest, ClassesNameTheirItems) {
  // Only these: the other dictionary classes of the same registration are not this test's subject.
  ExpectRealClassesNameTheirItems({"TGClass_DictCodeTransformItem", "TGClass_DictCodeTransformItems",
                                   "TGClass_DictCodeTransformDictionary", "TGClass_DictCodeTransformDictionaries",
                                   "TGClass_DictCodeTransformer", "TGClass_DictCodeTransformers",
                                   "TGClass_SvzCodeTransformItem", "TGClass_SvzCodeTransformItems",
                                   "TGClass_SvzCodeTransformDictionary", "TGClass_SvzCodeTransformDictionaries",
                                   "TGClass_SvzCodeTransformer"},
                                  {}, true);
}

// Three dictionaries share the field PETRO. The search must go on when the first one has the field
// but not the code, and must stop at the first that holds it. A code found nowhere is returned
// unchanged, with an empty alternative field and the flag off.
TEST_F(DictCodeTransformerTest, TranformCodeSearchesEveryDictionaryOfTheField) {
  AddDictionary("PETRO")->AddSimpleTransformItem("U", "UN");
  TGClass_DictCodeTransformItem* item =
      AddDictionary("PETRO")->GetDictCodeTransformItems()->AddItem("gs", "GS");  // only the second holds "gs"
  item->SetAlternativField("PETRO2");
  item->SetUseDescriptionTag(true);
  AddDictionary("PETRO")->AddSimpleTransformItem("gs", "later");
  TGClass_DictCodeTransformItem* noField = AddDictionary("FARBE")->GetDictCodeTransformItems()->AddItem("ro", "rot");
  noField->SetUseDescriptionTag(true);  // the flag counts only with an alternative field

  // Alternative and UseTags are the values the out parameters must hold after the call, on a miss
  // as well as on a hit.
  struct TCase {
    const char* Field;
    const char* Code;
    const char* Output;
    const char* Alternative;
    bool UseTags;
  };
  // For example, gs passes the first PETRO dictionary, which holds U alone, and ends in the second
  // with GS and PETRO2; the third would have given "later". The code x is in none of the three and
  // comes back as x. An empty field name matches no dictionary here, so U stays U.
  const TCase cases[] = {
      {"PETRO", "U", "UN", "", false},
      {"PETRO", "gs", "GS", "PETRO2", true},  // found in the second dictionary, the third not reached
      {"PETRO", "GS", "GS", "", false},       // letter case counts: the code stays
      {"petro", "U", "U", "", false},         // so it does for the field
      {"FARBE", "ro", "rot", "", false},
      {"PETRO", "x", "x", "", false},
      {"", "U", "U", "", false},
  };
  for (const TCase& c : cases) {
    // All three start with values that differ from what most rows expect, so an out parameter the
    // call fails to set shows up. The flag starts as true because every row but gs expects false.
    std::string output = "stale";
    std::string alternative = "stale";
    bool useTags = true;
    transformer->TranformCode(c.Field, c.Code, output, alternative, useTags);
    EXPECT_EQ(output, c.Output) << c.Field << " " << c.Code;
    EXPECT_EQ(alternative, c.Alternative) << c.Field << " " << c.Code;
    EXPECT_EQ(useTags, c.UseTags) << c.Field << " " << c.Code;
    // The short overload has to agree with the long one, including the unchanged code on a miss.
    EXPECT_EQ(transformer->TranformCode(c.Field, c.Code), c.Output);
  }
}

// An empty code is not looked up: the dictionary does hold an item for it, yet the output becomes
// empty and not X. The alternative field and the flag keep the caller's values, unlike an ordinary
// miss, which resets both. A caller that reuses its variables must reset them itself.
TEST_F(DictCodeTransformerTest, EmptyCodeLeavesTheOutParametersAsTheyWere) {
  AddDictionary("PETRO")->AddSimpleTransformItem("", "X");
  std::string output = "stale";
  std::string alternative = "kept";
  bool useTags = true;
  transformer->TranformCode("PETRO", "", output, alternative, useTags);
  EXPECT_EQ(output, "");
  EXPECT_EQ(alternative, "kept");
  EXPECT_TRUE(useTags);
}

// ConvertCode compares the whole code, while ConvertCodeParts looks for the items' inputs inside
// it. Both answer a miss with an empty string, unlike TranformCode, which hands the code back, so
// callers can tell here that nothing was converted.
TEST_F(DictCodeTransformerTest, ConvertCodeExactAndConvertCodePartsFirstOccurring) {
  TGClass_DictCodeTransformDictionary* dictionary = AddDictionary("PETRO");
  // It stands first in the list, so if an empty input counted as occurring in a code, this item
  // would win before "G" is tried and the row "ab" could not stay empty.
  dictionary->AddSimpleTransformItem("", "E");  // an empty input never occurs
  dictionary->AddSimpleTransformItem("G", "K");
  dictionary->AddSimpleTransformItem("fS", "Y");
  dictionary->AddSimpleTransformItem("GS", "G2");
  struct TCase {
    const char* Code;
    const char* Converted;
    const char* Parts;
  };
  // For GS, ConvertCode passes over "G" because it is not the whole code and reaches G2;
  // ConvertCodeParts stops at "G" and gives KS. GGx has no whole match, but both of its G become
  // K, giving KKx. The order of the items therefore decides the result for parts, though not for
  // these whole codes.
  const TCase cases[] = {
      {"G", "K", "K"},
      {"GS", "G2", "KS"},         // parts: "G" is listed before "GS"
      {"gs", "", ""},             // letter case counts
      {"Gs,fS", "", "Ks,fS"},     // only the first item that occurs, all its occurrences
      {"GGx", "", "KKx"},
      {"fS", "Y", "Y"},
      {"ab", "", ""},
  };
  for (const TCase& c : cases) {
    EXPECT_EQ(dictionary->ConvertCode(c.Code), c.Converted) << c.Code;
    EXPECT_EQ(dictionary->ConvertCodeParts(c.Code), c.Parts) << c.Code;
  }
  TGClass_DictCodeTransformDictionary* single = AddDictionary("OTHER");
  single->AddSimpleTransformItem("G", "K");
  EXPECT_EQ(single->ConvertCodeParts("fS"), "");

  TStringList sources;
  TStringList destinations;
  // GetLists must replace what a list held before. The two lists run in parallel: the input at an
  // index belongs to the output at the same index.
  sources.Add("stale");
  single->GetLists(sources, destinations);
  EXPECT_EQ(sources, (TStringList{"G"}));
  EXPECT_EQ(destinations, (TStringList{"K"}));
}

// A line holds input, output, alternative field and flag, separated by semicolons. Fields left off
// at the end read as empty or false, and an empty line still produces an item.
TEST_F(DictCodeTransformerTest, CsvFormTrimsOnlyTheInputAndReadsTheFlagOnlyWithAnAlternativeField) {
  struct TCase {
    const char* Line;
    const char* Input;
    const char* Output;
    const char* Alternative;
    bool UseTag;
  };
  // " A ;B;;1" gives input A without its blanks, and its flag 1 is dropped because the alternative
  // field is empty. " Y " keeps its blanks, since the output is not trimmed. With ALT present, 1
  // switches the flag on, while 0 and yes leave it off.
  const TCase cases[] = {
      {" A ;B;;1", "A", "B", "", false},
      {"X; Y ;ALT;1", "X", " Y ", "ALT", true},
      {"P;Q;ALT;0", "P", "Q", "ALT", false},
      {"P;Q;ALT;yes", "P", "Q", "ALT", false},
      {"Z", "Z", "", "", false},
      {"", "", "", "", false},
  };
  TStringList lines;
  for (const TCase& c : cases) lines.Add(c.Line);
  auto* items = AddDictionary("PETRO")->GetDictCodeTransformItems();
  items->AddFromCsv(lines);
  // An assertion that ends the test, because the loop below uses the item index for cases as well;
  // more items than cases would read beyond the array.
  ASSERT_EQ(items->Count(), static_cast<std::int32_t>(std::size(cases)));
  for (std::int32_t i = 0; i < items->Count(); ++i) {
    const TCase& c = cases[i];
    EXPECT_EQ(items->Item(i)->InputCode(), c.Input) << c.Line;
    EXPECT_EQ(items->Item(i)->OutputCode(), c.Output) << c.Line;
    EXPECT_EQ(items->Item(i)->AlternativField(), c.Alternative) << c.Line;
    EXPECT_EQ(items->Item(i)->UseDescriptionTag(), c.UseTag) << c.Line;
  }
  // Writing replaces the list and puts out all four fields, so Z becomes "Z;;;0". The written text
  // need not equal the text read: "yes" returns as 0, and " A ;B;;1" as "A;B;;0".
  TStringList written{"stale"};
  items->SetToCsv(written);
  EXPECT_EQ(written, (TStringList{"A;B;;0", "X; Y ;ALT;1", "P;Q;ALT;0", "P;Q;ALT;0", "Z;;;0", ";;;0"}));
}

// All three arguments of GetDictionary must match one and the same dictionary. PETRO with FARBE
// finds nothing, although each name occurs in a dictionary for that table.
TEST_F(DictCodeTransformerTest, LookUpsByTableAndFieldIgnoreCase) {
  TGClass_DictCodeTransformDictionary* first = AddDictionary("Petro", "S3Stamm", "PETRO");
  // Empty names are compared like any others and are no wildcard: three empty arguments find this
  // dictionary and not the one added before it.
  TGClass_DictCodeTransformDictionary* empty = AddDictionary("", "", "");
  AddDictionary("FARBE", "s3stamm", "FARBE");
  EXPECT_EQ(transformer->GetDictionary("PETRO", "petro", "S3STAMM"), first);
  EXPECT_EQ(transformer->GetDictionary("", "", ""), empty);
  EXPECT_EQ(transformer->GetDictionary("PETRO", "PETRO", "OTHER"), nullptr);
  EXPECT_EQ(transformer->GetDictionary("PETRO", "FARBE", "S3STAMM"), nullptr);

  const TGClass_DictCodeTransformDictionaries* dictionaries = transformer->GetDictCodeTransformDictionaries();
  TStringList fields{"stale"};
  // Collects the input fields of dictionaries whose table matches regardless of case, in list
  // order and in their stored spelling. Petro comes from S3Stamm and FARBE from s3stamm; the
  // dictionary with the empty table stays out.
  dictionaries->DestinationSrcFieldList("S3STAMM", fields);
  EXPECT_EQ(fields, (TStringList{"Petro", "FARBE"}));
  // This check differs from the field list above: S3STAMM yields two fields there but has no
  // destination here, because none of the dictionaries spells the table that way. Do not use one
  // as a guard for the other without the exact spelling.
  EXPECT_TRUE(dictionaries->HasDestination("S3Stamm"));
  EXPECT_FALSE(dictionaries->HasDestination("S3STAMM"));  // exact comparison

  auto transformers = TG_Varnik::CreateRoot<TGClass_DictCodeTransformers>();
  // Its destination table is never set, so a search for the empty name finds it.
  TGClass_DictCodeTransformer* unnamed = transformers->AddTransformer();
  TGClass_DictCodeTransformer* layers = transformers->AddTransformer();
  layers->SetDstTabName("Schichten");
  // This one has the exact spelling that is searched for below, yet the earlier "Schichten" is
  // returned: the first match ignoring case wins, and an exact match gets no preference.
  transformers->AddTransformer()->SetDstTabName("SCHICHTEN");
  EXPECT_EQ(transformers->GetDictTransformer("SCHICHTEN"), layers);
  EXPECT_EQ(transformers->GetDictTransformer(""), unnamed);
  EXPECT_EQ(transformers->GetDictTransformer("PROBEN"), nullptr);
}

// The source table is the part of the input field before the first dot, and an entry joins it to
// the destination table with "|". Entries are unique as pairs, so LOC appears twice, once for
// S3STAMM and once for LAYERS. They keep the order of first occurrence.
TEST_F(DictCodeTransformerTest, SourceTableListHoldsEachTableOnce) {
  AddDictionary("LOC.SHORTNAME", "S3STAMM");
  AddDictionary("LOC.LONGNAME", "S3STAMM");
  AddDictionary("PETRO", "S3STAMM");   // no source table
  AddDictionary("LOC.X.Y", "LAYERS");  // the first "." separates
  AddDictionary("SMP.DEPTH", "S3STAMM");
  TStringList tables{"stale"};
  transformer->GetDictCodeTransformDictionaries()->GetSourceTabList(tables);
  EXPECT_EQ(tables, (TStringList{"LOC|S3STAMM", "LOC|LAYERS", "SMP|S3STAMM"}));
}

TEST_F(DictCodeTransformerTest, NamesImagesAndTheTabFrameInsideACollection) {
  // Without codes the item shows a general message text; once both codes are set it shows them
  // joined by an arrow. Dictionary and transformer behave alike, falling back to a fixed text
  // until a field name or name is set.
  auto item = TG_Varnik::CreateRoot<TGClass_DictCodeTransformItem>();
  EXPECT_EQ(item->GetUserClassName(), GetResourceText(kMsgCode));
  item->SetInputCode("U");
  item->SetOutputCode("UN");
  EXPECT_EQ(item->GetUserClassName(), "U --> UN");
  TGClass_DictCodeTransformDictionary* dictionary = AddDictionary("");
  EXPECT_EQ(dictionary->GetUserClassName(), GetResourceText(kMsgDictionaryMaskItem));
  dictionary->SetInputFieldName("PETRO");
  EXPECT_EQ(dictionary->GetUserClassName(), "PETRO");
  EXPECT_EQ(transformer->GetUserClassName(), "General data transformation");
  transformer->SetName("Layers");
  EXPECT_EQ(transformer->GetUserClassName(), "Layers");
  EXPECT_EQ(dictionary->GetDictCodeTransformItems()->GetUserClassName(), "Code list");
  EXPECT_EQ(transformer->GetDictCodeTransformDictionaries()->GetUserClassName(), "Data fields");

  auto transformers = TG_Varnik::CreateRoot<TGClass_DictCodeTransformers>();
  EXPECT_EQ(transformers->GetUserClassName(), "further table conversions");
  // The frame depends on where the transformer lives: the fixture's root object answers with its
  // own class, one created inside a collection with the tabbed frame.
  EXPECT_EQ(&transformer->GetFrameClass(), &TGClass_DictCodeTransformer::StaticVarnikClass());
  EXPECT_EQ(&transformers->AddTransformer()->GetFrameClass(), &TGFrame_DictCodeTransformerTabs::StaticVarnikClass());

  // The table holds plain pointers; the objects belong to the local roots and the fixture, all of
  // which outlive the loop.
  const std::pair<const TG_Varnik*, std::int32_t> images[] = {
      {item.get(), 110}, {dictionary->GetDictCodeTransformItems(), 132}, {dictionary, 64},
      {transformer->GetDictCodeTransformDictionaries(), 71}, {transformer.get(), 168}, {transformers.get(), 131}};
  for (const auto& [object, image] : images) EXPECT_EQ(object->GetImageIndex(), image) << object->GetUserClassName();

  TCollectionOptions options;
  transformers->GetCollectionClassInfo(options);
  EXPECT_EQ(options.CollectionClass, &TGClass_DictCodeTransformer::StaticVarnikClass());
  EXPECT_EQ(options.HintRes, kMsgDoubleClickToEdit);
  EXPECT_EQ(options.MinItemCount, 0);
}

// Values are set on all three levels (transformer, dictionary and item), saved, and read into a
// second root, so nothing can be left over from the first object.
TEST_F(DictCodeTransformerTest, RoundTripsThroughItsFile) {
  transformer->SetName("General");
  transformer->SetDstTabName("S3STAMM");
  transformer->SetSrcTabName("SEP1");
  TGClass_DictCodeTransformDictionary* dictionary = AddDictionary("LOC.PETRO");
  dictionary->SetNeedDestEmpty(true);
  dictionary->SetAppendContent(true);
  dictionary->SetDefaultValue("UN");
  // The umlauts show that text beyond ASCII survives the file.
  dictionary->SetRemarks("Bemerkung äöü");
  dictionary->SetLinkedAction("act");
  TGClass_DictCodeTransformItem* item = dictionary->GetDictCodeTransformItems()->AddItem("gs", "GS");
  item->SetAlternativField("PETRO2");
  item->SetUseDescriptionTag(true);
  transformer->SaveVarnikClassToFile(PathOf("general.trl"));

  auto loaded = TG_Varnik::CreateRoot<TGClass_DictCodeTransformer>();
  loaded->LoadVarnikClassFromFile(PathOf("general.trl"), false);
  EXPECT_EQ(loaded->Name(), "General");
  EXPECT_EQ(loaded->DstTabName(), "S3STAMM");
  EXPECT_EQ(loaded->SrcTabName(), "SEP1");
  const TGClass_DictCodeTransformDictionary* read = loaded->GetDictCodeTransformDictionaries()->Dictionary(0);
  ASSERT_NE(read, nullptr);
  EXPECT_EQ(read->InputFieldName(), "LOC.PETRO");
  EXPECT_TRUE(read->NeedDestEmpty());
  EXPECT_TRUE(read->AppendContent());
  EXPECT_EQ(read->DefaultValue(), "UN");
  EXPECT_EQ(read->Remarks(), "Bemerkung äöü");
  EXPECT_EQ(read->LinkedAction(), "act");
  std::string output;
  std::string alternative;
  bool useTags = false;
  // The loaded item is checked through the look-up itself, which covers its input, output,
  // alternative field and flag in one call.
  loaded->TranformCode("LOC.PETRO", "gs", output, alternative, useTags);
  EXPECT_EQ(output, "GS");
  EXPECT_EQ(alternative, "PETRO2");
  EXPECT_TRUE(useTags);
}

}  // namespace
}  // namespace varnik
