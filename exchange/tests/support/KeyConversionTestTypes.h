// The object types of the key conversions' tests: a SEP borehole ("SSGKRZV1") and well
// ("WWKBRUNN") with the fields the conversions read, the LGRB1 key ("LGRBSTV1") and the
// destinations LGRB2 ("LGRBSTV2"), DABO ("DABOGEOA") and Zozirezer ("NUED4022").
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "exchange/tests/support/ConverterTestTypes.h"

namespace varnik {

// Extends the converter fixture with the types that the key conversions read and fill. The base
// constructor has to finish first, because the additions append fields to tables it defined, reuse
// others unchanged and add tables to its "LGRBSTV2" type. New tables start with the two key fields
// and get their further fields as wide text, numbered on from the last one. Where a conversion
// addresses a table by position, generated names carry that position.
class TKeyConversionTest : public TConverterTest {
 protected:
  explicit TKeyConversionTest(std::string_view prefix) : TConverterTest(prefix) { AddKeyTypes(*FDefinitions); }

  // Text fields wide enough for the remarks, numbered on from the table's last field.
  static void AddFields(TGClass_ObjectTypeDefinitions& d, std::string_view ATable,
                        const std::vector<std::string>& AFields) {
    // The table must already be defined, as the result of the lookup is used unchecked.
    TGClass_FieldDefs* defs = d.FindDefinitionsCoreStructure(ATable)->GetFieldDefs();
    // The count is read again for each field, so the numbers run on from 1: after PRJ_ID and LOCID
    // the first field added gets 3, though its position counted from 0 is 2.
    for (const std::string& field : AFields)
      defs->AddField(field, "C", 60, 0, static_cast<std::uint16_t>(defs->FieldCount() + 1), 0, "");
  }
  static void WideTable(TGClass_ObjectTypeDefinitions& d, std::string_view ATable, std::uint16_t AKind,
                        const std::vector<std::string>& AFields, std::uint32_t AOptions = 0) {
    // Only the two key fields go through AddTable; the rest follow through AddFields and so become
    // text of width 60.
    AddTable(d, ATable, AKind, {"PRJ_ID", "LOCID"}, AOptions);
    AddFields(d, ATable, AFields);
  }
  // Fields named F<position> from 2 to ALast: tables addressed by position.
  static std::vector<std::string> Positions(int ALast) {
    // Starts at 2 because WideTable puts the two key fields at 0 and 1. Positions(7) gives F2 to
    // F7, six names; an ALast below 2 gives none.
    std::vector<std::string> fields;
    for (int i = 2; i <= ALast; ++i) fields.push_back("F" + std::to_string(i));
    return fields;
  }

  static void AddKeyTypes(TGClass_ObjectTypeDefinitions& d) {
    // SEP sources.
    WideTable(d, "SSGKRZT1", 1,
              {"LONGNAME", "SHORTNAME", "BOHRZ_VON", "KOORDFIN", "XCOORD", "YCOORD", "ZCOORDB", "ZCOORDE", "TK25",
               "HOEHENFIN", "DATENSICHERH", "BRGART", "PROJEKT", "AUFTRAG", "BEARBEITER", "BEARB_DAT", "KOMMENTAR",
               "AUTOR", "BRGORT", "BOHRFIRMA", "KOORDSYS", "AUTOR0", "AUFDAT0"},
              kTestMainTab);
    // These three calls extend tables of the base fixture in place. New fields go behind the old
    // ones, so existing positions hold: in "ASBBOHRL" WERKZ stays at 4 and BLVERF follows at 5.
    AddFields(d, "ASBBOHRL", {"BLVERF", "BLWERK", "BLBEM"});
    AddFields(d, "ASBROHRE", {"ELCODE", "AB_BEM"});
    AddFields(d, "ASBFILTR", {"GWLNR", "BEMERK"});
    WideTable(d, "ASBVERFL", 5, {"VFBEG", "VFCODE", "VFKGVON", "VFKGBIS"});
    WideTable(d, "ASBSEINB", 7, {"SBBEG", "SBCODE"});
    WideTable(d, "ASBSTAMM", 13, {"ANR"});
    AddType(d, "SSGKRZV1",
            {"SSGKRZT1", "SSGSVGEO", "ASBBOHRL", "ASBVERFL", "ASBROHRE", "ASBSEINB", "ASBFILTR", "SSGPROBE",
             "SONDREG", "SONDDATA", "D4022_01", "ASBSTAMM"});
    WideTable(d, "WWBRUSTM", 1, {"LONGNAME", "BOHRZ_VON", "KOORDSYS"}, kTestMainTab);
    WideTable(d, "WWKFILTR", 8, {"INVZBEG", "MESART", "GWLNR", "SCHLITZW"});
    // A well has two filter tables of the same kind 8, its own and the SEP one, with different
    // field layouts.
    AddType(d, "WWKBRUNN", {"WWBRUSTM", "WWKFILTR", "ASBFILTR"});

    // LGRB2: general data and the tables the conversions fill.
    AddFields(d, "LGR2STAM",
              {"ORIGNAME", "BZEITA_T", "BZEITA_M", "BZEITA_J", "BRGZWECK", "KOORDFIN", "HFIND", "ERFNAME", "ERFDAT",
               "AUTOR", "AUFDAT", "VERTR", "UEBERVON", "TK25", "XCOORD", "YCOORD", "STRAT", "KSYS"});
    // The tables from here to "LGR2GRDW" are only defined at this point; they join "LGRBSTV2" in
    // the loop that follows, as the base fixture has already made that type.
    WideTable(d, "LGR2BOHR", 4, {"BLBEG", "BLEND", "BLVERF", "BLWERK", "BLBEM"});
    WideTable(d, "LGR2VERF", 5, {"VFBEG", "VFCODE"});
    WideTable(d, "LGR2ROHR", 6, {"ELBEG", "ELEND", "ELMAT", "AB_BEM"});
    WideTable(d, "LGR2SEIN", 7, {"SBBEG", "SBCODE"});
    WideTable(d, "LGR2FILT", 8, {"INVZBEG", "M_ART", "BEMERK", "GWL", "SCHLITZW"});
    WideTable(d, "LGR2PROB", 9, {"INVZBEG", "KIND", "PENTA", "UEBERVON", "PMAT"});
    WideTable(d, "LGR2SNDR", 10, {"SNDMESS", "SNDART"});
    WideTable(d, "LGR2SNDD", 11, {"DEPTH", "VAL"});
    WideTable(d, "LGR2SPUE", 12, {"SPBEG", "SPCODE"});
    WideTable(d, "LGR2GRDW", 16, Positions(11));
    // The layer versions in the SEP3 title and row tables.
    for (const char* table : {"S3SCHTIT", "S3SCHDAT", "LGR2BOHR", "LGR2VERF", "LGR2ROHR", "LGR2SEIN", "LGR2FILT", "LGR2PROB", "LGR2SNDR",
                              "LGR2SNDD", "LGR2SPUE", "LGR2GRDW"})
      d.FindObjectType("LGRBSTV2")->AddCoreTableDescriptor(table);

    // LGRB1.
    WideTable(d, "LGRBSTAM", 1,
              {"LONGNAME", "BOHRZ_VON", "GWM_AN", "GWM_RU", "GWM_RUDAT", "AUTOR1", "AUFDAT1", "UEBERVON1"},
              kTestMainTab);
    // Each layer version has a table of its own here, all with the same layout and no INTV column,
    // whereas "LGR2SVDA" marks the version in each row.
    for (const char* table : {"LGRBSVV1", "LGRBSVV2", "LGRBSVV3"}) AddTable(d, table, 2, SepLayerFields(false));
    WideTable(d, "LGRBBOHR", 4, {"BLBEG", "BLVERF"});
    WideTable(d, "LGRBPROB", 9, {"INVZBEG", "KIND", "PART"});
    WideTable(d, "LGRBFILT", 8, {"INVZBEG", "M_ART"});
    AddType(d, "LGRBSTV1",
            {"LGRBSTAM", "LGRBSVV1", "LGRBSVV2", "LGRBSVV3", "LGRBBOHR", "LGRBPROB", "LGRBFILT", "SONDREG"});

    // DABO: layer rows addressed by position, the bottom depth at 4.
    WideTable(d, "DABOGEN", 1,
              {"XCOORD", "YCOORD", "ZCOORDB", "ZCOORDE", "SHORTNAME", "LONGNAME", "TK25", "HFIND", "VERTR", "ART",
               "RHF", "BEMERKUNG", "AUFGEB", "AUFG", "AUFG_DAT", "USERID", "SUID", "ORT", "UNTERN"},
              kTestMainTab);
    // DEPTH takes the place of F4: with the two key fields in front, F2 and F3 are at 2 and 3,
    // DEPTH at 4, and F5 to F45 at the positions they name.
    std::vector<std::string> layer = {"F2", "F3", "DEPTH"};
    for (int i = 5; i <= 45; ++i) layer.push_back("F" + std::to_string(i));
    // Registered with kind 40, while the SEP-style layer tables have kind 2.
    WideTable(d, "DABOSCHV", 40, layer);
    WideTable(d, "DABOBOHR", 4, {"BLBEG", "BVERF", "WERK"});
    WideTable(d, "DABORIVF", 5, {"VFBEG", "VFCODE", "KVON", "KBIS"});
    WideTable(d, "DABOROHR", 6, {"ELBEG", "ELCODE", "SPEZ"});
    WideTable(d, "DABOFILT", 8, {"INVZBEG", "MESART"});
    WideTable(d, "DABOSEIN", 7, {"SBBEG", "SBCODE"});
    AddType(d, "DABOGEOA", {"DABOGEN", "DABOSCHV", "DABOBOHR", "DABORIVF", "DABOROHR", "DABOFILT", "DABOSEIN"});

    // Zozirezer.
    WideTable(d, "NUEKRZT1", 1, {"LONGNAME", "SHORTNAME", "KOORDSYS"}, kTestMainTab);
    // Uses the SEP layer layout without a version, so DEPTH is at 2 here, not at 4 as in
    // "DABOSCHV".
    AddTable(d, "NUESVGEO", 2, SepLayerFields(false));
    WideTable(d, "NUEGW", 16, Positions(7));
    WideTable(d, "NUEBOHRL", 4, {"BLBEG", "BLVERF"});
    WideTable(d, "NUEFILTR", 8, {"INVZBEG", "MESART"});
    WideTable(d, "NUEPROBE", 9, {"INVZBEG", "KIND"});
    // "D4022_01" and "SONDREG" come from the base fixture and are shared with the SEP types, so a
    // field added to either would show up there as well.
    AddType(d, "NUED4022",
            {"NUEKRZT1", "NUESVGEO", "NUEGW", "NUEBOHRL", "NUEFILTR", "NUEPROBE", "D4022_01", "SONDREG"});
  }
};

}  // namespace varnik
