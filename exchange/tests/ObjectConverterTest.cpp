// The object converter: its class and stream, the transformer copy, the generic conversion, the
// table code transformation with its pairing by record ID, and the layer-description version copy.
#include <gtest/gtest.h>

#include "core/model/ClassIds.h"
#include "core/model/ClassRegistry.h"
#include "core/text/TextCase.h"
#include "exchange/conversion/VarnikObjectConverter.h"
#include "exchange/tests/support/ConverterTestTypes.h"

namespace varnik {
namespace {

// Fixture for a converter whose tables are filled by copying and then recoded by the rules of a
// transformer. Recoded runs this path for general data and returns the result as text, so a rule
// test needs just rules, rows and expected lines; the other tests build their source and converter
// themselves, down to own table definitions where the table name matters.
class ObjectConverterTest : public TConverterTest {
 protected:
  ObjectConverterTest() : TConverterTest("objconv") {}

  // The general data of a SEP standard source with these rows, copied into "S3STAMM" and recoded.
  std::vector<std::string> Recoded(const TGClass_DictCodeTransformer& ATransformer,
                                   const std::vector<std::vector<std::pair<std::string, std::string>>>& ARows,
                                   bool AQualifiedOnly, const std::vector<std::string>& AFields) {
    // Each inner list becomes one record of field and value pairs; an empty list gives a record
    // without values.
    auto source = Source("SSGSTDV1");
    for (const auto& values : ARows) Row(*source, "SSGSTDT1", values);
    auto converter = NewConverter();
    // The copy has to come first: the transformation works on records that already exist in the
    // destination, and rules may keep, extend or overwrite what was copied.
    converter->TABLES_AssignDataByFieldName(*source, "SSGSTDT1", "S3STAMM", nullptr);
    // The rules must be in place before the transformation, which takes them from the converter
    // and not as an argument.
    converter->CONVERT_InitTransformer(&ATransformer);
    converter->TransformTableCodes(source->TABLES_FindTable("SSGSTDT1"), converter->TABLES_FindTable("S3STAMM"),
                                   AQualifiedOnly);
    // One line per record, its ID and then its filled fields. Empty fields are left out, so a
    // record with none of the fields gives "1:", and the order need not be that of AFields.
    return Dump(converter->TABLES_FindTable("S3STAMM"), AFields);
  }
};

// Two round trips are made: the first brings the object into its stored form, the second shows
// that this form no longer changes.
TEST_F(ObjectConverterTest, TheClassIsRegisteredAndRoundTripsByteForByte) {
  // Compares addresses, so it must be the very same class object and not merely one with equal
  // content.
  EXPECT_EQ(&RegisteredClassOf(kVarnikObjectConverterClassID), &TGClass_VarnikObjectConverter::StaticVarnikClass());
  auto created = CreateRootByClassID(kVarnikObjectConverterClassID);
  EXPECT_NE(dynamic_cast<TGClass_VarnikObjectConverter*>(created.get()), nullptr);

  auto converter = NewConverter();
  Row(*converter, "S3STAMM", {{"LONGNAME", "B 1"}, {"HSYS", "NN"}});
  Row(*converter, "S3SCHDAT", {{"DEPTHTO", "2.5"}, {"PETRO", "mS"}});
  auto transformer = NewTransformer("S3STAMM");
  // Set just so that the stored object can be shown to come back without it.
  converter->CONVERT_InitTransformer(transformer.get());
  // Loading completes the type structures made in memory (the location object's own check): the
  // stored form is that of an object read once.
  auto stored = StreamRoundTrip(*converter);
  EXPECT_EQ(stored->DictTransformer(), nullptr) << "the transformer copy is run time only";
  std::vector<std::uint8_t> bytes;
  // Keeps the bytes of this pass; the object loaded from them is written once more and must give
  // the same ones.
  auto loaded = StreamRoundTrip(*stored, &bytes);
  TVarnikStream again;
  loaded->SaveVarnikClassToStream(again);
  EXPECT_EQ(again.Bytes(), bytes);
  EXPECT_EQ(loaded->ObjectDescriptor(), "ABDBSEP3");
  // Record index and field position: position 2 is LONGNAME here and position 9 in the layer table
  // is PETRO, so a changed test table moves these numbers.
  EXPECT_EQ(loaded->TABLES_FindTable("S3STAMM")->GetRecordFieldData(0, 2), "B 1");
  EXPECT_EQ(loaded->TABLES_FindTable("S3SCHDAT")->GetRecordFieldData(0, 9), "mS");
}

// Checks by changing the original after the hand-over: the converter must go on with the name and
// the rules it was given.
TEST_F(ObjectConverterTest, TheTransformerIsACopyReplacedByEachInit) {
  auto converter = NewConverter();
  auto transformer = NewTransformer("S3STAMM");
  Rule(*transformer, "S3STAMM", "KOORDSYS", "KSYS", {{"GK3", "G3"}});
  converter->CONVERT_InitTransformer(transformer.get());
  ASSERT_NE(converter->DictTransformer(), nullptr);
  EXPECT_NE(converter->DictTransformer(), transformer.get());
  transformer->SetDstTabName("changed");
  EXPECT_EQ(converter->DictTransformer()->DstTabName(), "S3STAMM");
  // The rules are copied along with the transformer, not just its table name.
  EXPECT_EQ(converter->DictTransformer()->GetDictCodeTransformDictionaries()->Count(), 1);
  // Null is a valid argument and removes the transformer held so far.
  converter->CONVERT_InitTransformer(nullptr);
  EXPECT_EQ(converter->DictTransformer(), nullptr);
}

// The rules' edge cases, each on general data copied into "S3STAMM".
TEST_F(ObjectConverterTest, TableCodeTransformationRules) {
  using TRows = std::vector<std::vector<std::pair<std::string, std::string>>>;
  // The one record the cases share. HOEHENSYS is not filled, which the case of the empty value
  // relies on.
  const TRows one = {{{"LONGNAME", "B1"}, {"SHORTNAME", "K1"}, {"KOORDSYS", "GK3"}, {"ARCHIV", "sw"}}};
  // Build is a plain function pointer, so the lambdas of the cases cannot capture anything and
  // each case stands for itself.
  struct TCase {
    const char* Name;
    void (*Build)(TGClass_DictCodeTransformer&);
    bool Qualified;
    std::vector<std::string> Fields;
    std::vector<std::string> Expected;
  };
  const TCase cases[] = {
      {"a qualified name applies to its table in any case, a plain one not with the flag",
       [](TGClass_DictCodeTransformer& t) {
         Rule(t, "S3STAMM", "ssgstdt1.KOORDSYS", "KSYS", {{"GK3", "G3"}});
         // Knows the code GK3 but names another source table, so BART stays empty and is absent
         // from the expected line.
         Rule(t, "S3STAMM", "OTHER.KOORDSYS", "BART", {{"GK3", "no"}});
         // Would copy the value, but the flag admits qualified names alone; the next case has the
         // same rule without the flag.
         Rule(t, "S3STAMM", "KOORDSYS", "PROJEKT");
       },
       true,
       {"KSYS", "BART", "PROJEKT"},
       {"1: KSYS=G3"}},
      {"without the flag the plain name applies as well",
       [](TGClass_DictCodeTransformer& t) {
         Rule(t, "S3STAMM", "ssgstdt1.KOORDSYS", "KSYS", {{"GK3", "G3"}});
         // A rule without code pairs passes the value on as it is, hence PROJEKT=GK3.
         Rule(t, "S3STAMM", "KOORDSYS", "PROJEKT");
       },
       false,
       {"KSYS", "PROJEKT"},
       {"1: PROJEKT=GK3 KSYS=G3"}},
      {"a missing source field writes its default over a value",
       [](TGClass_DictCodeTransformer& t) {
         // Fills AUFGEB with B1 first, so that the default D of the next rule has a value to
         // overwrite; the order of the two rules matters.
         Rule(t, "S3STAMM", "LONGNAME", "AUFGEB");
         Rule(t, "S3STAMM", "NOFIELD", "AUFGEB")->SetDefaultValue("D");
         // Neither a source field nor a default, so nothing is written.
         Rule(t, "S3STAMM", "NOFIELD", "BART");
       },
       false,
       {"AUFGEB", "BART"},
       {"1: AUFGEB=D"}},
      {"a filled destination keeps its value when the rule needs it empty",
       [](TGClass_DictCodeTransformer& t) { Rule(t, "S3STAMM", "LONGNAME", "SHORTNAME")->SetNeedDestEmpty(true); },
       false,
       {"SHORTNAME"},
       {"1: SHORTNAME=K1"}},
      {"an alternative field takes the tagged output behind its text",
       [](TGClass_DictCodeTransformer& t) {
         // Must run first: its B1 is the text behind which the tagged output is then appended.
         Rule(t, "S3STAMM", "LONGNAME", "NOTIZSTM");
         TGClass_DictCodeTransformDictionary* rule = Rule(t, "S3STAMM", "ARCHIV", "PROJEKT", {{"sw", "S"}});
         TGClass_DictCodeTransformItem* pair = rule->GetDictCodeTransformItems()->Item(0);
         // Sends the translated S to NOTIZSTM instead of PROJEKT, together with the tag "ARCHIV:
         // ".
         pair->SetAlternativField("NOTIZSTM");
         pair->SetUseDescriptionTag(true);
         // PROJEKT itself still receives this default, although the translation went to the other
         // field.
         rule->SetDefaultValue("dflt");
       },
       false,
       {"NOTIZSTM", "PROJEKT"},
       {"1: NOTIZSTM=B1, ARCHIV: S PROJEKT=dflt"}},
      {"two rules of one input translate with the first that knows the code",
       [](TGClass_DictCodeTransformer& t) {
         // Does not know GK3, yet KSYS ends up with B3, because the input is translated once for
         // both rules.
         Rule(t, "S3STAMM", "KOORDSYS", "KSYS", {{"GK4", "A4"}});
         Rule(t, "S3STAMM", "KOORDSYS", "BART", {{"GK3", "B3"}});
       },
       false,
       {"KSYS", "BART"},
       {"1: BART=B3 KSYS=B3"}},
      {"an unknown code is written unchanged, appended when asked",
       [](TGClass_DictCodeTransformer& t) {
         // GK3 is not among the pairs and goes out as it is. Appending joins it to the copied B1
         // with a comma; otherwise it would replace B1.
         Rule(t, "S3STAMM", "KOORDSYS", "LONGNAME", {{"GK4", "A4"}})->SetAppendContent(true);
       },
       false,
       {"LONGNAME"},
       {"1: LONGNAME=B1, GK3"}},
      {"an empty value writes nothing but runs the linked action on a filled field",
       [](TGClass_DictCodeTransformer& t) {
         // The source value is empty, so LONGNAME keeps B1, and since it is filled, the action
         // sets BART to L.
         Rule(t, "S3STAMM", "HOEHENSYS", "LONGNAME", {{"x", "y"}})->SetLinkedAction("BART=L");
         // The same empty source, but PROJEKT has no value, so its action does not run and BZW
         // stays empty.
         Rule(t, "S3STAMM", "HOEHENSYS", "PROJEKT", {{"x", "y"}})->SetLinkedAction("BZW=M");
       },
       false,
       {"LONGNAME", "BART", "BZW", "PROJEKT"},
       {"1: LONGNAME=B1 BART=L"}},
      {"a rule of another table applies through the transformer's destination",
       [](TGClass_DictCodeTransformer& t) { Rule(t, "S3ARCHIV", "LONGNAME", "BART"); },
       false,
       {"BART"},
       {"1: BART=B1"}},
  };
  // Each case gets its own transformer, and Recoded makes a new source and converter, so nothing
  // carries over between cases.
  for (const TCase& c : cases) {
    SCOPED_TRACE(c.Name);
    auto transformer = NewTransformer("S3STAMM");
    c.Build(*transformer);
    EXPECT_EQ(Recoded(*transformer, one, c.Qualified, c.Fields), c.Expected);
  }
  // Neither the rule's table nor the transformer's destination: nothing.
  auto elsewhere = NewTransformer("s3stamm");
  // The same rule as in the last case, but the transformer's destination is now in lower case.
  // This comparison is case-sensitive, unlike the one for qualified source names.
  Rule(*elsewhere, "S3ARCHIV", "LONGNAME", "BART");
  EXPECT_EQ(Recoded(*elsewhere, one, false, {"BART"}), std::vector<std::string>{"1:"});
}

// The copy leaves out a record without values: records after it keep their own codes.
TEST_F(ObjectConverterTest, RecordsArePairedByRecordIDPastAnEmptySourceRecord) {
  auto transformer = NewTransformer("S3STAMM");
  // Different codes per record, so a shifted pairing would show up at once in PROJEKT.
  Rule(*transformer, "S3STAMM", "ARCHIV", "PROJEKT", {{"a", "A"}, {"b", "B"}});
  Rule(*transformer, "S3STAMM", "KOORDSYS", "NOTIZSTM");
  const std::vector<std::string> dumped =
      Recoded(*transformer, {{{"ARCHIV", "a"}, {"KOORDSYS", "first"}}, {}, {{"ARCHIV", "b"}, {"KOORDSYS", "third"}}},
              false, {"ARCHIV", "PROJEKT", "NOTIZSTM"});
  // The destination holds records 1 and 3. Paired by position, its second record would meet the
  // empty source record and lose B and "third".
  EXPECT_EQ(dumped,
            (std::vector<std::string>{"1: NOTIZSTM=first PROJEKT=A ARCHIV=a", "3: NOTIZSTM=third PROJEKT=B ARCHIV=b"}));
}

// Two passes that differ just in the case of the destination's name. In the exact spelling both
// records get SNDMESS 1 and SNDART Messung; in lower case the copied values stay untouched.
TEST_F(ObjectConverterTest, OnlyTheExactSoundingRegisterIsMarkedAsMeasured) {
  for (const char* descriptor : {"S3SNDREG", "s3sndreg"}) {
    SCOPED_TRACE(descriptor);
    // Own definitions for each pass, because the destination table itself bears the name under
    // test.
    auto definitions = NewDefinitions();
    AddTable(*definitions, "SONDREG", 10, {"PRJ_ID", "LOCID", "SNDMESS", "SNDART", "SNDNAME"});
    AddTable(*definitions, descriptor, 10, {"PRJ_ID", "LOCID", "SNDMESS", "SNDART", "SNDNAME"});
    AddType(*definitions, "QUELLE", {"SONDREG"});
    AddType(*definitions, "ZIEL", {descriptor});
    auto source = TGClass_VarnikObject::Empty_Create();
    source->RUNTIME_Initialisation("PRJ001", 1, *definitions, "QUELLE");
    Row(*source, "SONDREG", {{"SNDNAME", "CPT1"}});
    // Has a kind already, which shows that the marking replaces a value and does not merely fill
    // an empty field.
    Row(*source, "SONDREG", {{"SNDNAME", "CPT2"}, {"SNDART", "alt"}});
    auto converter = TG_Varnik::CreateRoot<TGClass_VarnikObjectConverter>();
    converter->RUNTIME_Initialisation("PRJ001", 2, *definitions, "ZIEL");
    converter->TABLES_AssignDataByFieldName(*source, "SONDREG", descriptor, nullptr);
    auto transformer = NewTransformer(descriptor);
    // Writes just into an empty SNDART, so it cannot put the source's "alt" back over the marking.
    Rule(*transformer, descriptor, "SNDART", "SNDART")->SetNeedDestEmpty(true);
    converter->CONVERT_InitTransformer(transformer.get());
    converter->TransformTableCodes(source->TABLES_FindTable("SONDREG"), converter->TABLES_FindTable(descriptor), false);
    // The view makes this a comparison of the characters and not of two pointers.
    const bool marked = std::string_view(descriptor) == "S3SNDREG";
    const std::vector<std::string> measured = {"1: SNDMESS=1 SNDART=Messung SNDNAME=CPT1",
                                               "2: SNDMESS=1 SNDART=Messung SNDNAME=CPT2"};
    const std::vector<std::string> asCopied = {"1: SNDNAME=CPT1", "2: SNDART=alt SNDNAME=CPT2"};
    EXPECT_EQ(Dump(converter->TABLES_FindTable(descriptor)), marked ? measured : asCopied);
  }
}

// Four tables take different ways: general data through the general transformer, a same-named
// table by plain copy, the filter table into a differently named one, and the layers through their
// own transformer although their name is the same on both sides.
TEST_F(ObjectConverterTest, GenericConversionCopiesSameNamedTablesAsTheyAreAndRecodesTablesByType) {
  auto source = Source("SSGSTDV1");
  Row(*source, "SSGSTDT1", {{"LONGNAME", "B1"}, {"KOORDSYS", "GK3"}});
  Row(*source, "ASBBOHRL", {{"BLEND", "5"}, {"WERKZ", "sp"}});
  Row(*source, "ASBFILTR", {{"INVZEND", "4"}, {"MKZ", "sp"}});
  Layer(*source, "SSGSVGEO", "2", "sp");
  auto conversion = TG_Varnik::CreateRoot<TGClass_ObjectConversion>();
  // The general data has a transformer of its own, apart from the list of those for single tables.
  auto& general = *conversion->GetGenCodeTransformer();
  general.SetDstTabName("SSGSTDT1");
  Rule(general, "SSGSTDT1", "KOORDSYS", "KOORDSYS", {{"GK3", "G3"}});
  TGClass_DictCodeTransformers& perTable = *conversion->GetDictTransformers();
  // Every transformer turns the code sp into its own table name, so the result tells which one was
  // applied. The one for ASBBOHRL must leave no trace.
  for (const char* table : {"ASBBOHRL", "senfiltr", "SSGSVGEO"}) {
    // The list creates and keeps the transformer; the loop just fills it.
    TGClass_DictCodeTransformer& transformer = *perTable.AddTransformer();
    transformer.SetDstTabName(table);
    // The look-up ignores case, the rules' table check does not.
    for (const char* field : {"WERKZ", "MKZ", "PETRO"})
      Rule(transformer, UpperCaseAscii(table), field, field, {{"sp", table}});
  }
  auto converter = NewConverter("SSGSENBL");
  converter->CONVERT_ObjectConvert(*source, *conversion);
  EXPECT_EQ(Dump(converter->TABLES_FindTable("SSGSTDT1")), std::vector<std::string>{"1: LONGNAME=B1 KOORDSYS=G3"});
  EXPECT_EQ(Dump(converter->TABLES_FindTable("ASBBOHRL")), std::vector<std::string>{"1: BLEND=5 WERKZ=sp"})
      << "a same-named table is not recoded";
  // The filter record has moved from ASBFILTR to SENFILTR, and the lower-case value shows that the
  // transformer named senfiltr was found for it.
  EXPECT_EQ(Dump(converter->TABLES_FindTable("SENFILTR")), std::vector<std::string>{"1: INVZEND=4 MKZ=senfiltr"});
  EXPECT_EQ(Dump(converter->TABLES_FindTable("SSGSVGEO"), {"DEPTH", "PETRO"}),
            std::vector<std::string>{"1: DEPTH=2 PETRO=SSGSVGEO"});
  // Fatal, because the next line dereferences the pointer.
  ASSERT_NE(converter->DictTransformer(), nullptr);
  EXPECT_EQ(converter->DictTransformer()->DstTabName(), "SSGSVGEO") << "the last per-table transformer stays";
}

// Copies one version of the layer description as a master record and a temporary table of layers,
// both tied to the counter's value at the call.
TEST_F(ObjectConverterTest, LayerDescriptionVersionCopy) {
  auto source = Source("SSGSTDV1");
  // The fields ending in 0 belong to version 0, the one requested below; they arrive in the master
  // as AUTOR and QAL.
  Row(*source, "SSGSTDT1", {{"AUTOR0", "Meier"}, {"QAL0", "gut"}});
  for (const char* depth : {"1", "2", "3"})
    Row(*source, "SSGSVGEO", {{"DEPTH", depth}, {"STRAT", "q"}, {"BEMERK", "b"}});
  for (const bool withConversion : {false, true}) {
    SCOPED_TRACE(withConversion);
    auto conversion = TG_Varnik::CreateRoot<TGClass_ObjectConversion>();
    auto converter = NewConverter();
    // The new version takes this value as its number, and the call then moves it on to the next: 1
    // becomes 2.
    std::int32_t counter = 1;
    TGClass_Record* master = converter->CopyLayerDescriptionVersion(*source, "SSGSVGEO", 0, counter,
                                                                    withConversion ? conversion.get() : nullptr);
    EXPECT_EQ(counter, 2);
    ASSERT_NE(master, nullptr);
    const TGClass_Table* masters = converter->TABLES_FindTable("S3SCHTIT");
    EXPECT_EQ(Dump(masters, {"INTV", "AUTOR", "QAL"}), std::vector<std::string>{"1: INTV=1 AUTOR=Meier QAL=gut"});
    // Looked up with 1, the number the version was given, and not with the counter's new value.
    const TGClass_Table* layers = converter->TTABS_FindTempTable(CatT_LayerDescription, 1);
    ASSERT_NE(layers, nullptr);
    // Positions 3 to 15 from the source's 2 to 14: the depth to 3, the stratigraphy to 4, the remark to 14.
    const std::vector<std::string> rows = Dump(layers, {"DEPTHFROM", "DEPTHTO", "BESCHBG"});
    ASSERT_EQ(rows.size(), 3u);
    // Without a conversion the first row reads "1: DEPTHFROM=1 DEPTHTO=q BESCHBG=b", as the
    // stratigraphy lands by position in DEPTHTO. With one, even without any rules, DEPTHTO stays
    // empty.
    for (std::size_t i = 0; i < rows.size(); ++i)
      EXPECT_EQ(rows[i], std::to_string(i + 1) + ": DEPTHFROM=" + std::to_string(i + 1) +
                             (withConversion ? "" : " DEPTHTO=q") + " BESCHBG=b");
  }
  auto converter = NewConverter();
  std::int32_t counter = 1;
  // The source has no such table, so there is no master record to return and no number is used up.
  EXPECT_EQ(converter->CopyLayerDescriptionVersion(*source, "SHSVZV01", 0, counter, nullptr), nullptr);
  EXPECT_EQ(counter, 1) << "a missing table leaves the counter";
}

}  // namespace
}  // namespace varnik
