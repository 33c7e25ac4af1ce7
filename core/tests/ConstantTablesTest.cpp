// The shared constant tables: their sizes and rows, and the look-ups with their case rules.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "core/util/ConstantTables.h"

using namespace varnik;

namespace {

// The positions pin an order that is not byte order: END_PARTITION at 249 stands before END-EXEC
// at 250, although '-' (0x2D) is less than '_' (0x5F). A binary search by plain byte comparison
// would therefore miss entries.
TEST(ConstantTablesTest, ReservedWordsKeepTheirStoredOrderAndCase) {
  // This is an ASSERT because the rows below index up to position 899; with a shorter table those
  // accesses would run past its end.
  ASSERT_EQ(ReservedSQLWords.size(), 900u);
  struct Row {
    std::size_t position;
    std::string_view word;
  };
  const std::vector<Row> rows = {
      {0, "#MI"},
      {1, "#MISSING"},
      {2, "$$UNIVERSE$$"},
      {19, "Alphanumeric"},
      {26, "And"},
      {31, "ARRAY_MAX_CARDINALITY"},
      {249, "END_PARTITION"},
      {250, "END-EXEC"},
      {622, "RELATIVE"},
      {761, "TableID"},
      {897, "YES"},
      {898, "YESNO"},
      {899, "ZONE"},
  };
  for (const Row& row : rows) EXPECT_EQ(ReservedSQLWords[row.position], row.word) << row.position;

  // Two words that differ only in ASCII case would fall together in the set and leave fewer than
  // 900 entries. With 900 left, a look-up that ignores ASCII case can match one entry at most.
  std::set<std::string> upperCased;
  for (std::string_view word : ReservedSQLWords) upperCased.insert(UpperCaseAscii(word));
  EXPECT_EQ(upperCased.size(), 900u) << "no word repeats by the ASCII case rule";
}

// The whole name has to equal a whole entry. Only the letters A to Z are folded, so the UTF-8
// bytes of "é" or "Ä" are compared as they stand, and '_' does not stand in for '-': "end_exec"
// fails while "END-EXEC" is found.
TEST(ConstantTablesTest, ReservedWordIsEqualityByAsciiCase) {
  struct Case {
    std::string_view name;
    bool reserved;
  };
  const std::vector<Case> cases = {
      {"SELECT", true},
      {"select", true},
      {"SeLeCt", true},
      {"SELECTIVE", true},   // in the list itself
      {"SELECTION", false},  // contains a word but equals none
      {"SELEC", false},
      {"$$UNIVERSE$$", true},
      {"$$universe$$", true},
      {"END-EXEC", true},
      {"end_exec", false},
      {"ALPHANUMERIC", true},  // stored as "Alphanumeric"
      {"xor", true},           // stored as "Xor"
      {"#mi", true},
      {"zone", true},
      {"SELECT ", false},  // no trimming
      {"", false},
      {"TIEFE", false},
      {"BOHRUNG", false},
      {"sélect", false},
      {"ſelect", false},  // long s: only a locale rule could make it an S
      {"ÄND", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsReservedSQLWord(c.name), c.reserved) << c.name;

  // Runs both spellings of every entry because some are stored in mixed case. Folding the argument
  // alone would compare "TABLEID" with the stored "TableID" and fail, so both sides have to be
  // folded.
  for (std::string_view word : ReservedSQLWords) {
    EXPECT_TRUE(IsReservedSQLWord(LowerCaseAscii(word))) << word;
    EXPECT_TRUE(IsReservedSQLWord(UpperCaseAscii(word))) << word;
  }
}

// Underscores count in the comparison. "inv_type" is found because INV_TYPE has its own entry at
// index 7 beside INVTYPE at the end, whereas "LOC_ID" is not found although LOCID is in the table.
TEST(ConstantTablesTest, KeyFieldNames) {
  ASSERT_EQ(ReservedKeyFieldNames.size(), 12u);
  EXPECT_EQ(ReservedKeyFieldNames.front(), "LOCID");
  EXPECT_EQ(ReservedKeyFieldNames[7], "INV_TYPE");
  EXPECT_EQ(ReservedKeyFieldNames[10], "VARNIKGUID");
  EXPECT_EQ(ReservedKeyFieldNames.back(), "INVTYPE");

  struct Case {
    std::string_view name;
    bool reserved;
  };
  // The failing names cover one extra character at the end, an inserted underscore, the empty name
  // and a leading blank, which is not trimmed away.
  const std::vector<Case> cases = {
      {"LOCID", true},    {"locid", true},    {"VarnikGuid", true},
      {"inv_type", true}, {"ParSmpID", true}, {"LOCID2", false},
      {"LOC_ID", false},  {"", false},        {" RECID", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsReservedKeyFieldName(c.name), c.reserved) << c.name;
}

// The table types run from 1 to 36 with only 20 rows, so there are gaps and a type is not a row
// index. Rows have to be found by comparing TabType; type 20, for one, has none.
TEST(ConstantTablesTest, TableCompareDefaults) {
  const auto& rows = TableCompareDefaults();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.front().TabType, 1);
  EXPECT_EQ(rows.front().CompareFields, "SHORTNAME,LONGNAME");
  EXPECT_EQ(rows.front().DisplayFields, "SHORTNAME,LONGNAME,XCOORD,YCOORD");
  EXPECT_EQ(rows.back().TabType, 36);

  struct Case {
    std::int32_t tabType;
    bool found;
    std::string_view compareFields;
    std::string_view displayFields;
  };
  // Type 13 has a row whose two field lists are empty, which is different from having no row: only
  // a null pointer says that a type is missing. The order inside a list counts as well, as type 11
  // compares by SNDID first but displays DEPTH first.
  const std::vector<Case> cases = {
      {4, true, "BLBEG,BLEND", "BLBEG,BLEND,BLWIDE"},
      {11, true, "SNDID,DEPTH", "DEPTH,SNDVALUE"},
      {13, true, "", ""},
      {19, true, "INTV,DEPTHTO", "DEPTHTO"},
      {36, true, "SMPID", "SMPID"},
      {0, false, "", ""},
      {20, false, "", ""},
      {292, false, "", ""},  // 36 + 256: no wrap into the byte range
      {-1, false, "", ""},
  };
  for (const Case& c : cases) {
    const TTableCompareDefault* row = FindTableCompareDefault(c.tabType);
    // A mismatch ends the test here, so after the null check below the row is one that was
    // expected to exist. For the missing types the two field columns of the case are not looked
    // at.
    ASSERT_EQ(row != nullptr, c.found) << c.tabType;
    if (row == nullptr) continue;
    EXPECT_EQ(row->TabType, c.tabType);
    EXPECT_EQ(row->CompareFields, c.compareFields) << c.tabType;
    EXPECT_EQ(row->DisplayFields, c.displayFields) << c.tabType;
  }
}

TEST(ConstantTablesTest, DictionaryPrefixesAndSignTableFields) {
  // The parentheses around the array keep the preprocessor from taking the commas between the
  // braces as separators of macro arguments. The other array comparisons in this file need them
  // for the same reason.
  EXPECT_EQ(DictionaryCodePrefixes,
            (std::array<std::string_view, 5>{"S:", "P:", "G:", "F:", "Z:"}));

  ASSERT_EQ(SignTableFieldNames.size(), 9u);
  struct Case {
    std::int32_t cutCode;
    std::string_view field;
  };
  // The nine names fit the nine cut codes 4 to 12. The codes just outside, 3 and 13, and a
  // negative one give an empty name instead of reading beside the table.
  const std::vector<Case> cases = {
      {3, ""},         {4, "SGSTRAT"}, {5, "SGPETRO"}, {8, "SGZUSA"},
      {11, "SGBOGRP"}, {12, "SGKALK"}, {13, ""},       {-4, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(SignTableFieldNameOfCutCode(c.cutCode), c.field) << c.cutCode;
}

// The endings are changeable state shared by the whole process. The test has to put the initial
// values back, or whatever runs later in the same process would see the replaced ones.
TEST(ConstantTablesTest, RussianGrammarTextsStartWithTheirInitialValuesAndCanBeReplaced) {
  const std::array<std::string, 5> initial = {"ый", "ый", "ая", "ое", "ые"};
  EXPECT_EQ(RussianAdjectiveEndings(), initial);
  // The enumerator serves directly as an index: "ая" stands only at position 2, so the order of
  // the array is tied to the values of the gender enumeration.
  EXPECT_EQ(RussianAdjectiveEndings()[gcgrat_frau], "ая");
  EXPECT_EQ(RussianSoftEnding(), "ий");
  // The first two IDs are equal, just as the first two endings are, so one message text fills both
  // positions.
  EXPECT_EQ(RussianAdjectiveEndingMessageIDs,
            (std::array<std::uint16_t, 5>{9235, 9235, 9236, 9237, 9238}));
  EXPECT_EQ(RussianSoftEndingMessageID, 9234);

  // Only the first two endings differ from the initial ones, which is enough for the comparison
  // below to fail if the setter did nothing.
  const std::array<std::string, 5> replaced = {"ой", "ой", "ая", "ое", "ые"};
  SetRussianAdjectiveEndings(replaced);
  SetRussianSoftEnding("ей");
  EXPECT_EQ(RussianAdjectiveEndings(), replaced);
  EXPECT_EQ(RussianSoftEnding(), "ей");
  // The checks between the change and this point are EXPECTs, which let the test go on after a
  // failure, so the values are restored in that case too.
  SetRussianAdjectiveEndings(initial);
  SetRussianSoftEnding(RussianSoftEndingInitial);
  EXPECT_EQ(RussianSoftEnding(), "ий");
}

// The fourth vowel is the Cyrillic U+043E, which looks like the Latin "o" on screen but is two
// bytes in UTF-8 instead of one. Comparing code points, with that letter written as an escape,
// shows a swap that the eye would miss. Retyping the table by hand can easily lose the difference.
TEST(ConstantTablesTest, RussianLinkVowelsMixLatinAndOneCyrillicLetter) {
  const std::vector<std::u32string> expected = {U"o", U"o", U"a", U"\u043E", U"o"};
  ASSERT_EQ(RussianLinkVowels.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i)
    EXPECT_EQ(Utf8ToU32(RussianLinkVowels[i]), expected[i]) << i;
}

// The name is the text before the opening bracket, with blanks and tabs around it removed and
// ASCII case ignored. "  REGEX  (x)" gives "REGEX" and so 1. What follows the bracket does not
// matter here, neither its separators nor the number of arguments.
TEST(ConstantTablesTest, MacroFunctionByNameBeforeTheBracket) {
  const auto& functions = MacroFunctions();
  ASSERT_EQ(functions.size(), 4u);
  EXPECT_EQ(functions[0].FuncName, "Copy");
  EXPECT_EQ(functions[3].FuncID, 3);
  EXPECT_EQ(functions[3].FuncName, "PadLeft");

  struct Case {
    std::string_view call;
    std::int32_t funcID;
  };
  // A result of -1 covers several causes: no bracket at all, an unknown name, a blank inside the
  // name, and nothing before the bracket as in "(Copy)". The last must not match an entry through
  // an empty name.
  const std::vector<Case> cases = {
      {"Copy(%NAME%,1,3)", 0},  {"regex(%NAME%;[0-9]+)", 1}, {"  REGEX  (x)", 1}, {"\tRegEx(", 1},
      {"DEPTHDEC(%DEPTH%)", 2}, {"padleft(%ID%,5,0)", 3},    {"Copy", -1},  // no bracket
      {"Foo(x)", -1},           {"Reg Ex(x)", -1},           {"(Copy)", -1},      {"", -1},
      {"Cöpy(x)", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(FindMacroFunction(c.call), c.funcID) << c.call;
}

TEST(ConstantTablesTest, SIBaseUnitsByLocaleCaseAndScaleUnits) {
  EXPECT_EQ(SIBaseUnitSymbols,
            (std::array<std::string_view, 7>{"m", "kg", "s", "A", "K", "mol", "cd"}));
  struct Case {
    std::string_view symbol;
    bool base;
  };
  // Case is ignored, so "M" and "a" count as base units, but the symbol must match as a whole. "g"
  // fails because the entry is "kg", "mm" because prefixed units are not in the list, and "m "
  // because nothing is trimmed.
  const std::vector<Case> cases = {
      {"m", true},  {"M", true},  {"KG", true},  {"a", true}, {"k", true},   {"Mol", true},
      {"CD", true}, {"g", false}, {"mm", false}, {"", false}, {"m ", false}, {"µm", false},
  };
  for (const Case& c : cases) EXPECT_EQ(IsSIBaseUnitSymbol(c.symbol), c.base) << c.symbol;

  EXPECT_EQ(ScaleUnitSymbol(su_cm), "cm");
  EXPECT_EQ(ScaleUnitSymbol(su_m), "m");
  EXPECT_EQ(ScaleUnitSymbol(su_in), "in");
  EXPECT_EQ(ScaleUnitSymbol(su_ft), "ft");
  // The value 4 belongs to none of the four units checked above and has to give an empty symbol,
  // not an access past the names.
  EXPECT_EQ(ScaleUnitSymbol(static_cast<TScaleUnit>(4)), "");
}

// The default is process-wide, so the test sets it back at the end. Restoring it through
// BuiltInSignLibrary also proves that this constant holds the same name the program starts with.
TEST(ConstantTablesTest, DefaultSignLibraryStartsAsTheBuiltInOne) {
  EXPECT_EQ(DefaultSignLibrary(), "VARNDEF");
  SetDefaultSignLibrary("MYSIGNS");
  EXPECT_EQ(DefaultSignLibrary(), "MYSIGNS");
  SetDefaultSignLibrary(BuiltInSignLibrary);
  EXPECT_EQ(DefaultSignLibrary(), "VARNDEF");
}

TEST(ConstantTablesTest, FieldTypeDefinitionsAndSets) {
  struct Row {
    TVarnikFieldType type;
    char32_t typeChar;
    std::int32_t defaultLength, maxLength, defaultDecimals;
  };
  const std::vector<Row> rows = {
      {varnft_Text, U'C', 50, 254, 0},      {varnft_Int, U'N', 10, 10, 0},
      {varnft_Double, U'N', 20, 20, 4},     {varnft_Date, U'D', 10, 10, 0},
      {varnft_TimeStamp, U'S', 20, 20, 10}, {varnft_Blob, U'B', 0, 0, 0},
      {varnft_Memo, U'M', 0, 0, 0},         {varnft_Unknown, U'U', 0, 0, 0},
  };
  ASSERT_EQ(VarnikFieldTypeDefs.size(), rows.size());
  for (const Row& row : rows) {
    // The field type is the index into the table, so the order of the definitions has to follow
    // the values of the enumeration; inserting a type in the middle of one means doing the same in
    // the other.
    const TVarnikFieldTypeDef& def = VarnikFieldTypeDefs[row.type];
    EXPECT_EQ(def.TypeChar, row.typeChar) << int(row.type);
    EXPECT_EQ(def.DefaultLength, row.defaultLength) << int(row.type);
    EXPECT_EQ(def.MaxLength, row.maxLength) << int(row.type);
    EXPECT_EQ(def.DefaultDecimals, row.defaultDecimals) << int(row.type);
  }

  // Eight types share seven letters, since whole numbers and decimals both use N, so a letter
  // alone does not identify the type.
  for (char32_t letter : std::u32string_view(U"CNDSBM")) EXPECT_TRUE(IsValidFieldTypeChar(letter));
  // U is refused although it is the stored letter of the unknown type: a letter in the table is
  // not automatically a valid one. Lower case is refused too, so callers have to pass capitals.
  for (char32_t letter : std::u32string_view(U"UcnX Ä")) EXPECT_FALSE(IsValidFieldTypeChar(letter));

  // Bit n of the byte stands for the type with ordinal n. Counting the rows above from 0, 0x06 is
  // bits 1 and 2 (Int and Double), 0x41 is bits 0 and 6 (Text and Memo), and 0x18 is bits 3 and 4
  // (Date and TimeStamp).
  EXPECT_EQ(NumericFieldTypes.ToBytes(), (std::vector<std::uint8_t>{0x06}));
  EXPECT_EQ(IntegerFieldTypes.ToBytes(), (std::vector<std::uint8_t>{0x02}));
  EXPECT_EQ(TextFieldTypes.ToBytes(), (std::vector<std::uint8_t>{0x41}));
  EXPECT_EQ(DateFieldTypes.ToBytes(), (std::vector<std::uint8_t>{0x18}));
}

// The vector and document sets overlap, for instance in SHP and CSV, so one type can answer yes to
// both questions. The web set shares no member with the other two.
TEST(ConstantTablesTest, LayerKindsOfMaps) {
  EXPECT_EQ(VectorLayerTypes, (TEGISLayerClass{lt_SHP, lt_DXF, lt_VarnikQuery, lt_VarnikVGF, lt_CSV,
                                               lt_MDB, lt_GML, lt_GEOJSON}));
  EXPECT_EQ(DocumentLayerTypes,
            (TEGISLayerClass{lt_SHP, lt_DXF, lt_JPG, lt_DNG, lt_ECW, lt_TIFF, lt_GRD, lt_IMG,
                             lt_CSV, lt_MIF, lt_KML, lt_PNG, lt_GML, lt_GEOJSON}));
  EXPECT_EQ(WebLayerTypes, (TEGISLayerClass{lt_WMS, lt_TMS, lt_WMTS}));

  struct Case {
    TEGISLayerType type;
    bool vector, document, web;
  };
  // The last three values test the limits of a 32-bit mask. Shifting by 32 or more is undefined in
  // C++, and where the processor keeps only the low five bits of the count, 32 would act as bit 0
  // and 200 as bit 8. Such values have to be refused before the shift.
  const std::vector<Case> cases = {
      {lt_SHP, true, true, false},
      {lt_JPG, false, true, false},
      {lt_VarnikQuery, true, false, false},
      {lt_WMS, false, false, true},
      {lt_MDB, true, false, false},
      {lt_WMTS, false, false, true},
      {lt_GEOJSON, true, true, false},
      {lt_ALL, false, false, false},
      {static_cast<TEGISLayerType>(31), false, false, false},
      {static_cast<TEGISLayerType>(32), false, false, false},
      {static_cast<TEGISLayerType>(200), false, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsVectorLayerType(c.type), c.vector) << int(c.type);
    EXPECT_EQ(IsDocumentLayerType(c.type), c.document) << int(c.type);
    EXPECT_EQ(IsWebLayerType(c.type), c.web) << int(c.type);
  }
  // Bit 31 is the last one that fits and must still be found when it is set. This shows that 31
  // was refused above because the three sets lack it, not because it is out of range.
  EXPECT_TRUE(LayerTypeInMask(0x80000000u, static_cast<TEGISLayerType>(31)));
}

TEST(ConstantTablesTest, GroundwaterCalculationFields) {
  const auto& defs = GWaterCalculationFieldDefs();
  ASSERT_EQ(defs.size(), 5u);
  // Row i must hold calculation i, because the lines below use the enumerator as an index.
  for (std::size_t i = 0; i < defs.size(); ++i)
    EXPECT_EQ(defs[i].CalculationType, static_cast<TGWaterCalculation>(i));
  // Each row has four field slots, filled from the front; unused ones are empty strings, so a
  // reader has to skip them.
  EXPECT_EQ(defs[GWaterCalculation_None].CalculationFields, (std::array<std::string, 4>{}));
  EXPECT_EQ(defs[GWaterCalculation_GWTYPE].CalculationFields,
            (std::array<std::string, 4>{"GWTYPE", "WDSTGW", "", ""}));
  EXPECT_EQ(defs[GWaterCalculation_GWTYPE].DrawType, 2);
  EXPECT_EQ(defs[GWaterCalculation_GW].CalculationFields[0], "GW");
  EXPECT_EQ(defs[GWaterCalculation_OENORM].CalculationFields,
            (std::array<std::string, 4>{"GWART", "GWTIEFEA", "", ""}));
  // 5 is one past the last row and gives a null pointer, which callers have to check before they
  // use the result.
  EXPECT_EQ(FindGWaterCalculationFields(static_cast<TGWaterCalculation>(5)), nullptr);
}

TEST(ConstantTablesTest, GroundwaterAutoCalculationByObjectType) {
  const auto& rows = GWaterAutoCalculations();
  ASSERT_EQ(rows.size(), 20u);
  EXPECT_EQ(rows.front().ObjectTypeDescriptor, "IBBORSND");
  EXPECT_EQ(rows[10].ObjectTypeDescriptor, "WIELOC_");
  EXPECT_EQ(rows.back().TableDescriptor, "NUEGW");

  struct Case {
    std::string_view descriptor;
    std::string_view table;  // empty: no row
    TGWaterCalculation calculation;
  };
  // The descriptor is compared as a whole without regard to case: one letter more or less than
  // G1BORLOG finds nothing. Different descriptors may lead to the same table, as "gsanha" and
  // "WIELOC_" do, so the table name is no key to a row.
  const std::vector<Case> cases = {
      {"G1BORLOG", "G1WATLEV", GWaterCalculation_DrillWaterlevels},
      {"g1borlog", "G1WATLEV", GWaterCalculation_DrillWaterlevels},
      {"IbBorSnd", "IBWATER", GWaterCalculation_GWTYPE},
      {"gsanha", "GSAGRWS3", GWaterCalculation_GW},
      {"WIELOC_", "GSAGRWS3", GWaterCalculation_GW},
      {"bewloc_", "BWGRUNDW", GWaterCalculation_OENORM},
      {"NUED4022", "NUEGW", GWaterCalculation_OENORM},
      {"G1BORLOGX", "", GWaterCalculation_None},
      {"G1BORLO", "", GWaterCalculation_None},
      {"", "", GWaterCalculation_None},
  };
  for (const Case& c : cases) {
    const TGWaterAutoCalculation* row = FindGWaterAutoCalculation(c.descriptor);
    // An empty table name in the case marks a descriptor that must have no row; the calculation
    // given there is not checked.
    if (c.table.empty()) {
      EXPECT_EQ(row, nullptr) << c.descriptor;
      continue;
    }
    ASSERT_NE(row, nullptr) << c.descriptor;
    EXPECT_EQ(row->TableDescriptor, c.table) << c.descriptor;
    EXPECT_EQ(row->CalculationType, c.calculation) << c.descriptor;
  }

  // Follows the two look-ups in the order they build on each other: the object type gives the
  // calculation, and the calculation gives the fields. "g1BorLog" leads to DrillWaterlevels, which
  // uses all four slots and draw type 9.
  const TGWaterAutoCalculation* drill = FindGWaterAutoCalculation("g1BorLog");
  ASSERT_NE(drill, nullptr);
  const TGWaterCalculationFields* fields = FindGWaterCalculationFields(drill->CalculationType);
  ASSERT_NE(fields, nullptr);
  EXPECT_EQ(fields->CalculationFields,
            (std::array<std::string, 4>{"DRILLDATE", "WLSTART", "WLEND", "BHDEPTH"}));
  EXPECT_EQ(fields->DrawType, 9);
}

TEST(ConstantTablesTest, UserSqlPlaceholders) {
  const auto& prefixes = SQLParamPrefixMap();
  ASSERT_EQ(prefixes.size(), 4u);
  EXPECT_EQ(prefixes[0].Prefix, "%NUMERIC");
  EXPECT_EQ(prefixes[0].VarnikFieldType, varnft_Double);
  EXPECT_EQ(prefixes[1].Prefix, "%STRING");
  EXPECT_EQ(prefixes[1].VarnikFieldType, varnft_Text);
  EXPECT_EQ(prefixes[3].Prefix, "%DATETIME");
  EXPECT_EQ(prefixes[3].VarnikFieldType, varnft_TimeStamp);

  const auto& defs = SQLParamDefs();
  ASSERT_EQ(defs.size(), 5u);
  // As with the other tables indexed by an enumerator, entry i has to describe parameter type i,
  // or the accesses below would read a different entry.
  for (std::size_t i = 0; i < defs.size(); ++i)
    EXPECT_EQ(defs[i].ParamType, static_cast<TSQLParamType>(i));
  EXPECT_EQ(defs[SQLParamType_Numeric].ParamPrefix, "%NUMERICPARAM");
  EXPECT_EQ(defs[SQLParamType_Date].ParamPrefix, "%DATEPARAM");
  EXPECT_EQ(defs[SQLParamType_Date].VarnikFieldType, varnft_Date);
  EXPECT_EQ(defs[SQLParamType_Replace].ParamPrefix, "%REPLACEPARAM");
  // A replace parameter has no field type of its own, so code that picks a conversion by type has
  // to expect varnft_Unknown here.
  EXPECT_EQ(defs[SQLParamType_Replace].VarnikFieldType, varnft_Unknown);
}

TEST(ConstantTablesTest, CategoryTables) {
  const auto& rows = CategorieTableDefs();
  ASSERT_EQ(rows.size(), 5u);
  // Master and detail may have the same table type, here 6, so the type alone does not tell which
  // of the two a table is.
  const TCategorieTableDef& piezometer = rows[CatT_Piezometer];
  EXPECT_EQ(piezometer.MasterTableType, 6);
  EXPECT_EQ(piezometer.MasterTableIDField, "TOURID");
  EXPECT_EQ(piezometer.DetailTableType, 6);
  EXPECT_EQ(piezometer.DetailTablePrefix, "ABRT");
  EXPECT_EQ(piezometer.ConfirmDeleteText, 5172);
  EXPECT_EQ(piezometer.ConfirmDeleteTitle, 5623);
  const TCategorieTableDef& layers = rows[CatT_LayerDescription];
  EXPECT_EQ(layers.MasterTableType, 18);
  EXPECT_EQ(layers.DetailTableType, 19);
  EXPECT_EQ(layers.DetailTablePrefix, "SV_V");
  EXPECT_EQ(layers.ConfirmDeleteText, 2309);
  EXPECT_EQ(layers.ConfirmDeleteTitle, 2307);
  EXPECT_EQ(rows[CatT_Pumpingtest].DetailTableIDField, "SUBID");
  const TCategorieTableDef& wellDesign = rows[CatT_SaveWellDesign];
  EXPECT_EQ(wellDesign.MasterTableType, 26);
  // The detail type -1 comes together with an empty prefix, so it must not be used as an index or
  // looked up as a table type.
  EXPECT_EQ(wellDesign.DetailTableType, -1);
  EXPECT_EQ(wellDesign.DetailTablePrefix, "");

  struct Case {
    TCategorieTableType category;
    std::int32_t id;
    std::string_view descriptor;
  };
  // The descriptor is the prefix followed by the ID, padded with zeros to at least four digits. 7
  // becomes "SOND0007", while 12345 keeps all five digits. An empty prefix still gives the bare
  // number "0007"; only an unknown category gives an empty text.
  const std::vector<Case> cases = {
      {CatT_DataSequence, 7, "SOND0007"},
      {CatT_Piezometer, 0, "ABRT0000"},
      {CatT_LayerDescription, 12345, "SV_V12345"},
      {CatT_Pumpingtest, 321, "HNMT0321"},
      {CatT_SaveWellDesign, 7, "0007"},
      {static_cast<TCategorieTableType>(5), 7, ""},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CategorieDetailTableDescriptor(c.category, c.id), c.descriptor) << c.id;
}

}  // namespace
