// The object types of the converter's tests: the SEP3 destination and the older keys it is filled
// from (SEP standard, "SSGD4022", "SSGSENBL", SH, MVP, GSA, LGRB2), each with the tables and
// field positions the conversions address, the SEP3 test dictionaries in the system registration,
// and helpers that fill a table and write one out for comparing with a golden form.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "catalogues/CatalogueServices.h"
#include "catalogues/dictionaries/DictCodeTransformer.h"
#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryServices.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "catalogues/dictionaries/TextKeyTransformer.h"
#include "catalogues/sep3/LayerStatistic.h"
#include "catalogues/sep3/ObjectConversion.h"
#include "catalogues/tests/support/SEP1ConverterTestSupport.h"
#include "database/DatabaseClasses.h"
#include "exchange/conversion/VarnikObjectConverter.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"
#include "objects/ObjectClasses.h"
#include "objects/tests/support/ClassesProvided.h"
#include "objects/tests/support/GeneralDataObject.h"
#include "model/tables/TableCatalogues.h"
#include "query/QueryModel.h"

namespace varnik {

// Provides the classes, object types and helpers that the converter's tests share. The fixture's
// constructor first creates the global dictionary registration and fills it, then builds one set
// of definitions, which the source objects and the converters all refer to. A test fills source
// tables through the row helpers, may set up code transformers, converts, and compares the text
// lines made from the resulting tables. The order of the names in each table's field list is part
// of the test data, since conversions address fields by position. The ground-water helper changes
// both the global registration and the definitions, so it can only be used while a fixture exists.
inline void ProvideConverterTestClasses() {
  ProvideDefinitionsTestClasses();
  ProvideDatabaseClasses();
  ProvideCatalogueClasses();
  ProvideDictCodeTransformerClasses();
  ProvideTextKeyTransformerClasses();
  ProvideQueryClasses();
  ProvideObjectClasses();
  ProvideConversionClasses();
}

// Ground-water statements in the additions of "SSGSVGEO": the system dictionary "TGWZ" whose
// codes draw the given picture kinds (0: none), and the field catalogue that finds it, restored
// when the object goes.
class TGroundWaterCodes {
 public:
  // Needs the system registration to exist already, and definitions that contain "SSGSVGEO" with a
  // "ZUSATZ" field; neither lookup is checked before its result is used.
  TGroundWaterCodes(TGClass_ObjectTypeDefinitions& ADefinitions,
                    std::initializer_list<std::pair<const char*, std::uint16_t>> ACodes) {
    TStringList items;
    // Each item is one tab-separated line with the code in all three columns, so code "A" becomes
    // "A", tab, "A", tab, "A".
    for (const auto& [code, kind] : ACodes) items.Add(std::string(code) + "\t" + code + "\t" + code);
    TGClass_Dictionary* water = SystemDictionaryRegistration()->CreateInMemDic("TGWZ", "Wasser", 1, &items);
    water->Description()->SetDelimiters(",()");
    // A second pass over the same list, because the entries can only be looked up once the
    // dictionary has been created from the items.
    for (const auto& [code, kind] : ACodes) {
      TGClass_DictionaryCode* entry = water->Codes()->SEARCH_SearchCode(code, false);
      // A code of kind 0 gets group 0, and any other kind gets group 2, so both sorts can stand in
      // one dictionary.
      entry->SetSymbolLogGroup(kind != 0 ? 2 : 0);
      entry->CodeDefs()->LanguageCodeDefNeeded(1)->Graphic()->SetGraphicType(kind);
    }
    SystemDictionaryRegistration()->AddRegistrationItem("TGWZ", "Wasser", ",()", 0, 0, "");
    // Registering hands back the catalogue that was active before; it is kept here so that the
    // destructor can put it back.
    FFormerCatalogue = RegisterDictionaryCatalogue(CreateFieldDictionaryCatalogue());
    TGClass_TableStructure* layers = ADefinitions.FindDefinitionsCoreStructure("SSGSVGEO");
    // The enum value is a bit number, not a mask, hence the shift.
    layers->GetDescription()->SetTab_Opt(1u << TGClass_TableDescription::tob_IsSEP1Compatible);
    layers->GetDescription()->SetTab_Language(1);
    // Ties the additions field to the dictionary by name, so this text must match the name used in
    // the registration above. The changes to the definitions are not undone by the destructor and
    // last as long as the definitions do.
    layers->GetFieldDefs()->FindFieldDef("ZUSATZ")->SetField_Dic("TGWZ");
  }
  // Restores only the catalogue; the "TGWZ" dictionary stays in the registration. If two of these
  // objects overlap, the later one must go first, or the wrong catalogue is left active; locals in
  // one scope do this by themselves.
  ~TGroundWaterCodes() { RegisterDictionaryCatalogue(std::move(FFormerCatalogue)); }
  // Two copies would both try to restore the one former catalogue. As no move is declared either,
  // the object stays in the scope that made it.
  TGroundWaterCodes(const TGroundWaterCodes&) = delete;
  TGroundWaterCodes& operator=(const TGroundWaterCodes&) = delete;

 private:
  std::unique_ptr<IDictionaryCatalogue> FFormerCatalogue;
};

inline constexpr std::uint32_t kComponentRows = 1u << TGClass_TableDescription::tob_LayerHasComponents;

// The layer row of the SEP keys, from position 3: stratigraphy to remark.
inline std::vector<std::string> SepLayerFields(bool AWithVersionColumn) {
  std::vector<std::string> fields = {"PRJ_ID", "LOCID"};
  // The version goes in before DEPTH and so moves all later fields on by one. Counted from 0,
  // DEPTH, PETRO and BEMERK are at 2, 4 and 13 without it and at 3, 5 and 14 with it.
  if (AWithVersionColumn) fields.push_back("INTV");
  for (const char* name : {"DEPTH", "STRAT", "PETRO", "GENESE", "FARBE", "ZUSATZ", "ERGBEM", "BESCHBG", "BESCHBV",
                           "GRUPPE", "KALK", "BEMERK"})
    fields.push_back(name);
  return fields;
}

// SEP3 layer rows: 2 the version, 3 to 6 depths and layer numbers, 7 to 20 as the conversion
// writes them, 21 to 29 the customers' outputs.
inline std::vector<std::string> Sep3LayerFields() {
  std::vector<std::string> fields = {"PRJ_ID",  "LOCID",   "INTV",   "DEPTHFROM", "DEPTHTO",   "LAYERID",  "LAYERCNTR",
                                     "SART",    "STRAT",   "PETRO",  "GENESE",    "FARBE",     "ZUSATZ",   "ERGBEM",
                                     "BESCHBG", "BESCHBV", "GRUPPE", "KALK",      "INTGRUPPE", "INTCODES", "BEMERK"};
  // The list above holds 21 names, positions 0 to 20, so X21 to X29 each stand at the position in
  // their name. A name added or removed above would break this.
  for (int i = 21; i <= 29; ++i) fields.push_back("X" + std::to_string(i));
  return fields;
}

// Fixture base of the conversion tests. It owns the definitions and, for its lifetime, the global
// dictionary registration, so two of these fixtures must not be alive at the same time.
class TConverterTest : public TClassesProvided<&ProvideConverterTestClasses>, public TSEP1ConverterTestBase {
 protected:
  explicit TConverterTest(std::string_view prefix, bool ADestinationHasTitles = true) : TSEP1ConverterTestBase(prefix) {
    // The registration must exist before MoveInto, which takes it by reference as the target.
    CreateSystemDictionaryRegistration();
    MoveInto(*SystemDictionaryRegistration());
    FDefinitions = Definitions(ADestinationHasTitles);
  }
  // This body runs before the members are destroyed, so the registration is already gone when
  // FDefinitions is released. Locals of a test body, such as TGroundWaterCodes, have ended by
  // then.
  ~TConverterTest() override { FreeSystemDictionaryRegistration(); }

  // Builds all types anew on each call. The flag changes only which tables "ABDBSEP3" lists; the
  // table structures themselves are always defined, because "GSANHA" uses some of them too.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> Definitions(bool ADestinationHasTitles) {
    auto d = NewDefinitions();
    const std::vector<std::string> stamm = {"PRJ_ID",     "LOCID",  "LONGNAME", "SHORTNAME", "ANAME",   "AKBEZ",
                                            "HSYS",       "BZEITA", "NOTIZSTM", "LOGMESS",   "PROJEKT", "AUFGEB",
                                            "BOHRPUNKTK", "VERTR",  "BART",     "BZW",       "ARNUM",   "KSYS",
                                            "AUFART_KRZ", "ARCHIV", "SNDNAME"};
    AddTable(*d, "S3STAMM", 1, stamm, kTestMainTab);
    AddTable(*d, "S3ARCHIV", 13, {"PRJ_ID", "LOCID", "ARCHIV", "LONGNAME"});
    // The fillers X8 and X10 to X17 stand at the positions they name, counted from 0, and so hold
    // GWCODE at 9, GWREST at 18 and GWR at 19.
    AddTable(*d, "S3GRUNDW", 16, {"PRJ_ID", "LOCID", "GW1", "GW2", "GW3", "GW13", "GW4", "GWDATUM", "X8",     "GWCODE",
                                  "X10",    "X11",   "X12", "X13", "X14", "X15",  "X16", "X17",     "GWREST", "GWR"});
    // X9 and X10 are fillers at positions 9 and 10 that keep INTGRUPPE at 11. INTV is at position
    // 2 here as in "S3SCHDAT".
    AddTable(*d, "S3SCHTIT", 18,
             {"PRJ_ID", "LOCID", "INTV", "AUTOR", "AUFDAT", "UEBERVON", "QAL", "ERFNAME", "ERFDAT", "X9", "X10",
              "INTGRUPPE", "INTBASIS", "INTNEU", "SVBEM", "SVART"});
    AddTable(*d, "S3SCHDAT", 19, Sep3LayerFields(), kComponentRows);
    AddTable(*d, "S3PROBEN", 9, {"PRJ_ID", "LOCID", "INVID", "INVZBEG", "INVZEND", "KIND"});
    AddTable(*d, "S3ASBFI", 8,
             {"PRJ_ID", "LOCID", "INVID", "INVZBEG", "INVZEND", "INVMBEG", "INVSCHLITZ", "INVKENN", "INVMSART"});
    AddTable(*d, "S3ASBBL", 4, {"PRJ_ID", "LOCID", "BLBEG", "BLEND", "WERKZ"});
    AddTable(*d, "S3ASBRO", 6, {"PRJ_ID", "LOCID", "ELBEG", "ELEND", "ELMAT"});
    AddTable(*d, "S3SNDREG", 10, {"PRJ_ID", "LOCID", "SNDMESS", "SNDART", "SNDNAME"});
    AddTable(*d, "S3SNDDAT", 11, {"PRJ_ID", "LOCID", "SNDID", "DEPTH", "VAL"});
    // Without titles the type keeps just master data, ground water and layers; the archive,
    // sample, well and sounding tables drop out along with the title table.
    if (ADestinationHasTitles)
      AddType(*d, "ABDBSEP3",
              {"S3STAMM", "S3ARCHIV", "S3GRUNDW", "S3SCHTIT", "S3SCHDAT", "S3PROBEN", "S3ASBFI", "S3ASBBL", "S3ASBRO",
               "S3SNDREG", "S3SNDDAT"});
    else
      AddType(*d, "ABDBSEP3", {"S3STAMM", "S3GRUNDW", "S3SCHDAT"});

    // SEP standard and its relatives.
    AddTable(*d, "SSGSTDT1", 1,
             {"PRJ_ID", "LOCID", "LONGNAME", "SHORTNAME", "HOEHENSYS", "KOORDSYS", "ARCHIV", "AUTOR0", "QAL0"},
             kTestMainTab);
    AddTable(*d, "SSGSVGEO", 2, SepLayerFields(false));
    AddTable(*d, "SSGPROBE", 9, {"PRJ_ID", "LOCID", "INVID", "INVZBEG", "INVZEND", "KIND"});
    // One list for both filter tables, so a filter row has the same positions whether the type
    // uses "ASBFILTR" or "SENFILTR".
    const std::vector<std::string> filters = {"PRJ_ID",  "LOCID",    "INVID", "INVZBEG",
                                              "INVZEND", "SCHLITZW", "MKZ",   "MESART"};
    AddTable(*d, "ASBFILTR", 8, filters);
    AddTable(*d, "SENFILTR", 8, filters);
    AddTable(*d, "ASBBOHRL", 4, {"PRJ_ID", "LOCID", "BLBEG", "BLEND", "WERKZ"});
    AddTable(*d, "SENBOHRL", 4, {"PRJ_ID", "LOCID", "BLBEG", "BLEND", "WERKZ"});
    AddTable(*d, "ASBROHRE", 6, {"PRJ_ID", "LOCID", "ELBEG", "ELEND", "ELMAT"});
    AddTable(*d, "SONDREG", 10, {"PRJ_ID", "LOCID", "SNDMESS", "SNDART", "SNDNAME"});
    AddTable(*d, "SONDDATA", 11, {"PRJ_ID", "LOCID", "SNDID", "DEPTH", "VAL"});
    AddTable(*d, "D4022_01", 13, {"PRJ_ID", "LOCID", "D_FACHAUFS", "D_TAGESBER", "D_PRJNUM"});
    // The number runs fastest: D_ABOKPR1 to 3 are at positions 2 to 4, D_ABFIVON1 to 3 at 5 to 7
    // and D_ABFIBIS1 to 3 at 8 to 10.
    std::vector<std::string> din = {"PRJ_ID", "LOCID"};
    for (const char* name : {"D_ABOKPR", "D_ABFIVON", "D_ABFIBIS"})
      for (int i = 1; i <= 3; ++i) din.push_back(name + std::to_string(i));
    AddTable(*d, "D4022_02", 13, din);
    const auto sepTables = {"SSGSTDT1", "SSGSVGEO", "SSGPROBE", "ASBFILTR",
                            "ASBBOHRL", "ASBROHRE", "SONDREG",  "SONDDATA"};
    AddType(*d, "SSGSTDV1", sepTables);
    // Takes the same eight tables as "SSGSTDV1"; the two "D4022" tables are added one by one
    // afterwards, as the shared list must stay as it is for the other type.
    AddType(*d, "SSGD4022", sepTables)->AddCoreTableDescriptor("D4022_01");
    d->FindObjectType("SSGD4022")->AddCoreTableDescriptor("D4022_02");
    // Has its filters in "SENFILTR" and lists no sample, pipe or sounding table.
    AddType(*d, "SSGSENBL", {"SSGSTDT1", "SSGSVGEO", "SENFILTR", "ASBBOHRL"});
    AddType(*d, "FREMDTYP", {"SSGSTDT1", "SSGSVGEO", "SSGPROBE"});

    // SH: master rows, three layer tables and their editors.
    AddTable(*d, "SHSTMLOC", 1,
             {"PRJ_ID", "LOCID", "LONGNAME", "SHORTNAME", "AUFART_KRZ", "GS_VON", "BEMERK", "ZWECK", "GUTACHTNR",
              "LANGNAME", "UP_KRZ", "AUFTRAG", "BPKTKARTE", "VERTRAU", "LFD_ARNUM", "XCOORD", "RUHEWASSER", "SPEZ_KRZ"},
             kTestMainTab);
    for (const char* table : {"SHSVZV01", "SHSVZV02", "SHSVZV03"}) AddTable(*d, table, 2, SepLayerFields(false));
    // Three numbered columns for each of seven names, at position 2 + 3 * name index + number - 1:
    // BEARB2 is at 2 + 3 + 1 = 6, and VERZ_ART3 is last at 22.
    std::vector<std::string> editors = {"PRJ_ID", "LOCID"};
    for (const char* name : {"BEARB_INS", "BEARB", "BEDAT", "BEARB_PLZ", "BEARB_ORT", "BEMERK", "VERZ_ART"})
      for (int i = 1; i <= 3; ++i) editors.push_back(name + std::to_string(i));
    AddTable(*d, "SHSTMSVZ", 13, editors);
    AddType(*d, "SHSTDAGD", {"SHSTMLOC", "SHSVZV01", "SHSVZV02", "SHSVZV03", "SHSTMSVZ"});

    // MVP.
    AddTable(*d, "SSGMVPST", 1, {"PRJ_ID", "LOCID", "LONGNAME", "SHORTNAME", "SNDNAME", "ARCHIV"}, kTestMainTab);
    AddTable(*d, "MVPSVGEO", 2, SepLayerFields(false));
    // "SSGMVPST" is the name of both the type and its master table.
    AddType(*d, "SSGMVPST", {"SSGMVPST", "MVPSVGEO"});

    // GSA: converts in the source without SEP3 titles.
    AddTable(*d, "GSAGEN", 1, {"PRJ_ID", "LOCID", "LONGNAME", "SHORTNAME"}, kTestMainTab);
    AddTable(*d, "GSASCHGE", 2, SepLayerFields(false));
    AddTable(*d, "GSAGRWS3", 16, {"PRJ_ID", "LOCID", "GW1", "GW2"});
    // One type lists its own layer and ground-water tables next to the SEP3 ones, so a conversion
    // can read and write within the same object. The S3 structures were defined above and are only
    // named here.
    AddType(*d, "GSANHA", {"GSAGEN", "GSASCHGE", "GSAGRWS3", "S3SCHTIT", "S3SCHDAT", "S3GRUNDW"});

    // LGRB2: layer rows one position further, the version just before the depth.
    AddTable(*d, "LGR2STAM", 1, {"PRJ_ID", "LOCID", "LONGNAME", "SHORTNAME", "BOHRZ_VON", "HOEHENSYS", "KOORDSYS"},
             kTestMainTab);
    // The only layer table here with the version column, so its fields lie one position behind
    // those of the other SEP layer tables.
    AddTable(*d, "LGR2SVDA", 2, SepLayerFields(true));
    AddTable(*d, "LGR2SVST", 13, {"PRJ_ID", "LOCID", "INTV"});
    AddType(*d, "LGRBSTV2", {"LGR2STAM", "LGR2SVDA", "LGR2SVST"});
    return d;
  }

  // An empty object with number 3, not stored anywhere. AType must be one of the types in
  // FDefinitions.
  std::unique_ptr<TGClass_VarnikObject> Source(std::string_view AType) {
    auto object = TGClass_VarnikObject::Empty_Create();
    object->RUNTIME_Initialisation("PRJ001", 3, *FDefinitions, AType);
    return object;
  }
  // The destination has number 4, so it stays distinct from the objects made by Source in the same
  // project.
  std::unique_ptr<TGClass_VarnikObjectConverter> NewConverter(std::string_view AType = "ABDBSEP3") {
    auto converter = TG_Varnik::CreateRoot<TGClass_VarnikObjectConverter>();
    converter->RUNTIME_Initialisation("PRJ001", 4, *FDefinitions, AType);
    return converter;
  }

  // A record with these values by field name; record IDs count from 1 in the table.
  static TGClass_Record* Row(TGClass_VarnikObject& AObject, std::string_view ATable,
                             const std::vector<std::pair<std::string, std::string>>& AValues) {
    return AddTestRecord(AObject, ATable, AValues);
  }
  // A SEP layer row: depth, stratigraphy, petrography, genesis, colour, additions, remark.
  static TGClass_Record* Layer(TGClass_VarnikObject& AObject, std::string_view ATable, std::string_view ADepth,
                               std::string_view APetro, std::string_view AStrat = "", std::string_view AZusatz = "",
                               std::string_view ABemerk = "") {
    // The parameters take petrography before stratigraphy, and there are none for genesis and
    // colour; use Row to set those. The table must have a DEPTH field, which "S3SCHDAT" does not:
    // it has DEPTHFROM and DEPTHTO.
    return Row(AObject, ATable,
               {{"DEPTH", std::string(ADepth)},
                {"PETRO", std::string(APetro)},
                {"STRAT", std::string(AStrat)},
                {"ZUSATZ", std::string(AZusatz)},
                {"BEMERK", std::string(ABemerk)}});
  }

  // The table as lines "record ID: name=value | ...", values in field order, empty ones left out.
  static std::vector<std::string> Dump(const TGClass_Table* ATable, std::vector<std::string> AFields = {}) {
    std::vector<std::string> lines;
    // A missing table gives the same empty list as a table without records.
    if (ATable == nullptr) return lines;
    const TGClass_FieldDefs* defs = ATable->GetFieldDefs();
    for (std::int32_t r = 0; r < ATable->RecordCount(); ++r) {
      const TGClass_Record& record = *ATable->FindRecord(r);
      std::string line = std::to_string(record.RecordID) + ":";
      // Starts at 2 to leave out PRJ_ID and LOCID, which head every table defined here.
      for (std::int32_t f = 2; f < defs->FieldCount(); ++f) {
        const std::string name = defs->GetFieldName(f);
        // An empty AFields lets all fields through. Otherwise it only selects: the output keeps
        // the table's field order, whatever the order in AFields.
        if (!AFields.empty() && std::find(AFields.begin(), AFields.end(), name) == AFields.end()) continue;
        const std::string value = record.GetValue(f);
        // Values are joined by single spaces, as in "1: DEPTH=2.5 PETRO=S". A record whose values
        // are all empty still gives its line "1:", so the number of records stays visible.
        if (!value.empty()) line += " " + name + "=" + value;
      }
      lines.push_back(line);
    }
    return lines;
  }

  // A transformer with rules for the destination table: input field, output field, code pairs.
  static TGClass_DictCodeTransformDictionary* Rule(
      TGClass_DictCodeTransformer& ATransformer, std::string_view ATable, std::string_view AInput,
      std::string_view AOutput, std::initializer_list<std::pair<const char*, const char*>> APairs = {}) {
    // The rule is added to the transformer's own list and returned so that a test can set more on
    // it; without APairs it has no items.
    TGClass_DictCodeTransformDictionary* rule = ATransformer.GetDictCodeTransformDictionaries()->AddDictionary();
    rule->SetInputTableName(ATable);
    rule->SetInputFieldName(AInput);
    rule->SetOutputFieldName(AOutput);
    for (const auto& [from, to] : APairs) rule->GetDictCodeTransformItems()->AddItem(from, to);
    return rule;
  }
  static std::unique_ptr<TGClass_DictCodeTransformer> NewTransformer(std::string_view ADstTabName = "") {
    auto transformer = TG_Varnik::CreateRoot<TGClass_DictCodeTransformer>();
    transformer->SetDstTabName(ADstTabName);
    return transformer;
  }

  // A text-key transformer whose "KLAR" to "CODE" dictionary of "S3STRAT" sends the code to an
  // interpretation ("I:").
  static std::unique_ptr<TGClass_SvzCodeTransformer> InterpretationTransformer(std::string_view ACode) {
    auto svz = TG_Varnik::CreateRoot<TGClass_SvzCodeTransformer>();
    TGClass_SvzCodeTransformDictionary* klar = svz->GetSvzCodeTransformDictionaries()->AddDictionary();
    klar->SetInputFieldName("klar");
    klar->SetOutputFieldName("code");
    klar->SetDictionaryName("s3strat");
    // Whatever the code, it is sent to the same target "I:holo", so a test can tell from that text
    // that this rule was applied.
    klar->GetSvzCodeTransformItems()->AddItem(ACode, "I:holo");
    return svz;
  }

  // Passed by reference to each object and converter made here, and open to derived fixtures,
  // which can add types in their constructors.
  std::unique_ptr<TGClass_ObjectTypeDefinitions> FDefinitions;
};

}  // namespace varnik
