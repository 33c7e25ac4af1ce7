// The system table structures: the built-in tables of system tables and their fields, the
// builder that turns them into table structures, and the stored field-definition layout.
#include "model/tables/SystemStructures.h"

#include <memory>
#include <string_view>

#include "core/app/LocalizeStrings.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIds.h"
#include "core/util/VarnikError.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassJson.h"
#include "core/text/TextCase.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

namespace {

// One system table: TAB_NAME is the display name when RESID is 0.
struct TSysTableDef {
  // Key of the row. BuildSystemStructure stores it as the table's descriptor and collects the
  // field rows whose TAB_DESC matches it. Nothing checks for duplicates, so a second row with the
  // same key would build a second structure with the same fields. The view refers to a string
  // literal, which lives as long as the program, so copying a row copies no text.
  std::string_view TAB_DESC;
  // Has no effect beside a nonzero RESID, because SetupLocalizedNames then takes the message
  // branch. Rows with a message therefore leave it empty: LOCREG has "" and 2527. Rows with
  // neither, such as GRAINFILTER, pass an empty text on and get no display name.
  std::string_view TAB_NAME;
  // Not a key: LOCREG and LOCREGSYSEXTSTR share message 2527. The rows are brace-initialized, so a
  // constant above 65535 is refused by the compiler instead of being cut off.
  std::uint16_t RESID;
};

// One field of a system table; FIELD_ResID is the message of its long name (0 for none).
struct TSysFldDef {
  // Ties the field to its table by text alone, not by position. A row whose text matches no entry
  // of kSysTableDefs is added nowhere and raises no error, so a misspelled descriptor shows up as
  // a missing field.
  std::string_view TAB_DESC;
  // Unique only together with TAB_DESC: LOCID, for example, occurs in many tables with its own row
  // in each. Upper case is usual but not required, as GAr_Time and Username show, and the text is
  // stored as written.
  std::string_view FIELD_NAME;
  // A single character with no terminating zero behind it, which is why AddSystemField wraps it in
  // a view of length 1. The rows use N, C, D, B, M and S.
  char FIELD_TYPE;
  // One byte, so 255 is the longest length a row can state; CLF_LONG uses exactly that, and 256
  // would not compile. The B and M rows hold 0 here.
  std::uint8_t FIELD_LEN;
  // Stands right after the length, so 'N', 8, 2 in BLBEG means length 8 with 2 decimals. Swapping
  // the two numbers still compiles.
  std::uint8_t FIELD_DEC;
  // Stored as the field's own count and not used for sorting here. The fields are added in array
  // order, so GRAINCONFIDENTRANGE starts with GCIR_NameShort, which has 4, and GCIR_FromV with 1
  // follows it. Several rows hold 0, among them EPSG of LOCREGSYSEXTSTR.
  std::uint8_t FIELD_CNT;
  // A bit mask, normally written with Bits so that the bit numbers stay readable: Bits(0, 1) is 1
  // + 2 = 3 and Bits(5, 7) is 32 + 128 = 160. It is signed here and cast to unsigned when stored,
  // which keeps the bit pattern.
  std::int32_t FIELD_OPT;
  // With 0 the field gets no long name at all, since AddSystemField has no plain text to fall back
  // on; REGRID is such a row. The same message may serve many fields, as 3798 does for LOCID in
  // different tables.
  std::uint16_t FIELD_ResID;
  // From here on the members have defaults, so a row may stop after FIELD_ResID. The values are
  // positional: a row that needs a later member must fill the ones before it, which is why rows
  // with a format carry three empty strings first.
  std::string_view FIELD_DIC = {};
  std::string_view FIELD_GRP = {};
  std::string_view FIELD_UNIT = {};
  // Kept as text and handed over unparsed, because the forms differ: "15" for a C field, "10.4"
  // for GAr_RKorr and ".2" for DEPTH of LBGRGT. A row without it leaves the format empty; nothing
  // is worked out from length and decimals.
  std::string_view FIELD_FMT = {};
  std::string_view FIELD_DEF = {};
};

// One column of a stored field-definition table.
struct TStructureEntry {
  // This type has no table key, unlike TSysFldDef, because its rows describe one single layout and
  // are added to one field list without filtering.
  std::string_view FldName;
  // Passed on as a view of length 1, like FIELD_TYPE of the system fields, because no terminating
  // zero follows it.
  char FldType;
  std::uint8_t FldUnits1;  // length
  std::uint8_t FldUnits2;  // decimals
  std::uint8_t FldCnt;
  // Signed like FIELD_OPT and cast to unsigned at the call of AddFieldRes. The rows all hold 0, so
  // no option bit is requested for the stored layout.
  std::int32_t FldOpt;
  // Wider than the 16 bits that AddFieldRes is given: the call casts it down, so a number above
  // 65535 would silently lose its upper bits. The compiler does not object, as it would for
  // FIELD_ResID. The largest number in the rows is 7787.
  std::int32_t FldDisplayNameResID;
};

// Field_Opt from its set bit numbers (bit 0 is the lowest).
template <class... TBit>
constexpr std::int32_t Bits(TBit... bits) {
  // The fold shifts a 1 to each position and joins the results: Bits(11, 14, 19) is 2048 + 16384 +
  // 524288 = 542720. Naming a bit twice changes nothing, because the parts are joined by OR and
  // not added. An empty Bits() does not compile, since this fold has no value for an empty pack,
  // so rows without options write a plain 0. In the constexpr tables a bit number of 32 or more is
  // a compile error too.
  return ((std::int32_t{1} << bits) | ...);
}

// The system tables in their built-in order.
constexpr TSysTableDef kSysTableDefs[] = {
    {"ADCALIAS", "Additional Document Aliasnames", 0},
    {"ADCDATA", "Additional Document Data", 0},
    {"ADCDATASYSEXTSTR", "Additional Document Data", 0},
    {"ADCDESC", "Additional Document Description", 0},
    {"ADCLINK", "Additional Document Link", 0},
    {"ADCSTRUC", "Additional Document Structure", 0},
    {"ASBBOHRL", "Ausbau Bohrloch", 0},
    {"ASBFILTR", "Meßstellen Grundwasser", 0},
    {"ASBRTOUR", "Ausbau Rohre und Einbau", 0},
    {"ASBSEINB", "Ausbau Sondereinbauten", 0},
    {"ASBSPUEL", "Ausbau Spülungsart", 0},
    {"ASBSTAMM", "Stammdaten Grundwassermeßstelle", 0},
    {"ASBVBL", "Ausbau Bohrloch Versionen", 0},
    {"ASBVERFL", "Ausbau Verfüllung", 0},
    {"ASBVFI", "Ausbau Filterangaben Versionen", 0},
    {"ASBVRT", "Ausbau Rohre und Einbau Versionen", 0},
    {"ASBVSE", "Ausbau Sondereinbauten Versionen", 0},
    {"ASBVSP", "Ausbau Spülungsart Versionen", 0},
    {"ASBVTI", "Ausbau Titeldaten Versionen", 0},
    {"ASBVVF", "Ausbau Verfüllung Versionen", 0},
    {"COMPLISTFIELD", "", 0},
    {"DATRELAT", "Datentyp-Relationen", 0},
    {"DATTABS", "Untersuchungsdatentabelle", 0},
    {"DATTYPES", "Datentypen", 0},
    {"DICSIGN", "Signaturtabelle", 0},
    {"DICTABLE", "Wörterbuch", 0},
    {"EGISGEOM", "EGIS-Geometrie", 0},
    {"EXPG1GD", "Ground description export", 0},
    {"FILREG", "", 2528},
    {"VARNIKCL", "", 0},
    {"VLQDESC", "Schichtabfragen Erläuterung", 0},
    {"VLQEXEC", "Schichtabfragen ausgeführt", 0},
    {"VLQLAYER", "", 2789},
    {"GRAINAREOMETER", "", 0},
    {"GRAINCONFAREA", "", 0},
    {"GRAINCONFAREOMETERDEFAULTTIME", "", 0},
    {"GRAINCONFFILTER", "", 0},
    {"GRAINCONFIDENTRANGE", "", 0},
    {"GRAINFILTER", "", 0},
    {"GRAINFILTERKOEHN", "", 0},
    {"INVTABS", "Datentypen der Untersuchungstypen", 0},
    {"INVTYPES", "Untersuchungstypen", 0},
    {"LDMDAT", "Messergebnisse (LDM, Zeiten)", 0},
    {"LDMTXT", "Messergebnisse (LDM, Texte)", 0},
    {"LDMVAL", "", 3677},
    {"LNKREG", "Messstellenzuordnung", 0},
    {"LOCDEPNV", "Schichtentabelle Komponenten Versionen", 0},
    {"LOCDEPTH", "Aufschlußschichtentabelle", 0},
    {"LOCDEPTN", "Schichtentabelle Komponenten", 0},
    {"LOCDEPTV", "Schichtentabelle Versionen", 0},
    {"LOCHEAD", "Aufschlußstammdatentabelle", 0},
    {"LOCHEADN", "Ergänzende Stammdatentabelle", 0},
    {"LOCHNM", "Ergänzende Stammdatentabelle SUBID", 0},
    {"LOCPRBS", "Sedimentproben", 0},
    {"LOCREG", "", 2527},
    {"LOCREGSYSEXTSTR", "", 2527},
    {"LOCSTRS", "", 0},
    {"LOCSVZN", "Stammdaten Schichtenverzeichnis", 0},
    {"LOCTABS", "Tabellen der Aufschlußtypen", 0},
    {"LOCTABTY", "Aufschlußtabellentypen", 0},
    {"LOCTYPES", "Objektarten", 0},
    {"LOCTYPESSYSEXTSTR", "Objektarten", 0},
    {"LOCVARS", "Aufschlußtypenvariablen", 0},
    {"MESREG", "", 3672},
    {"MESSTRS", "", 0},
    {"PRBREG", "", 2531},
    {"PRJDEFS", "Projektdefinitionen", 0},
    {"PRJMGR", "Projektverwaltung", 0},
    {"PRJMGR_OstraE", "Projektverwaltung", 0},
    {"SNDDATA", "Sondierungsdaten", 0},
    {"SNDREG", "Sondierungsverwaltung", 0},
    {"STFGRP", "Stoffgruppenverwaltung", 0},
    {"LBGRGT", "DADO Wärmeleitfähigkeit", 0},
    {"SURFERIN", "Surfer Datainput", 0},
    {"REGRPAIR", "Regression Pair Results", 0},
    {"MESIMPORTPARAMETERLINK", "Parameter Links", 0},
    {"GROUPIMPORTOBJECTLINK", "Object Links", 0},
    {"SYSINFO", "Systeminformationen", 0},
    {"MESREGEXT", "MESREG Erweiterung", 0},
    {"PARAMVIEW", "", 8354},
    {"LOCREV", "Revisions", 0},
    {"USER", "Users", 0},
};

// TAB_DESC, FIELD_NAME, FIELD_TYPE, FIELD_LEN, FIELD_DEC, FIELD_CNT, FIELD_OPT, FIELD_ResID,
// FIELD_DIC, FIELD_GRP, FIELD_UNIT, FIELD_FMT, FIELD_DEF
constexpr TSysFldDef kSysFldDefs[] = {
    {"ADCALIAS", "ALIAS_ID", 'N', 10, 0, 1, 0, 3821},
    {"ADCALIAS", "ALIAS_NAME", 'C', 50, 0, 2, Bits(5), 2047, "", "", "", "15"},
    {"ADCALIAS", "ALIAS_TEXT", 'C', 254, 0, 3, Bits(5), 3814, "", "", "", "50"},
    {"ADCDATA", "ADC_ID", 'N', 10, 0, 1, Bits(0, 1), 3799},
    {"ADCDATA", "ADC_TYPE", 'C', 8, 0, 2, 0, 3859},
    {"ADCDATA", "ADC_DESC", 'C', 8, 0, 3, 0, 2877},
    {"ADCDATA", "ADC_OPT", 'N', 10, 0, 4, 0, 3855},
    {"ADCDATA", "ADC_NAME", 'C', 254, 0, 5, 0, 3823},
    {"ADCDATA", "ADC_FILE", 'C', 254, 0, 6, 0, 3847},
    {"ADCDATA", "ADC_DATE", 'D', 10, 0, 7, 0, 1944},
    {"ADCDATA", "ADC_TIME", 'C', 5, 0, 8, 0, 1945},
    {"ADCDATA", "ADC_SIZE", 'N', 10, 0, 9, 0, 3829},
    {"ADCDATA", "ADC_DATA", 'B', 0, 0, 10, 0, 3812},
    {"ADCDATASYSEXTSTR", "VARNIKGUID", 'C', 40, 0, 0, Bits(0), 9310},
    {"ADCDESC", "ADC_ID", 'N', 10, 0, 1, Bits(0, 1), 3799},
    {"ADCLINK", "ADC_ID", 'N', 10, 0, 1, Bits(0, 1), 3799},
    {"ADCLINK", "PRJ_ID", 'C', 6, 0, 2, Bits(0), 2126},
    {"ADCLINK", "INVID", 'C', 16, 0, 3, Bits(0), 2524},
    {"ADCSTRUC", "PRJ_ID", 'C', 6, 0, 1, 0, 2126},
    {"ADCSTRUC", "INVID", 'C', 16, 0, 2, 0, 2524},
    {"ADCSTRUC", "STRUCDEF", 'B', 0, 0, 3, 0, 3860},
    {"ASBBOHRL", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"ASBBOHRL", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBBOHRL", "BLBEG", 'N', 8, 2, 3, Bits(5), 2790},
    {"ASBBOHRL", "BLEND", 'N', 8, 2, 4, Bits(5), 2791},
    {"ASBBOHRL", "BLWIDE", 'N', 4, 0, 5, Bits(5), 3793},
    {"ASBFILTR", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"ASBFILTR", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBFILTR", "INVID", 'C', 16, 0, 3, Bits(0, 1), 2524},
    {"ASBFILTR", "INVZBEG", 'N', 8, 2, 4, 0, 2529},
    {"ASBFILTR", "INVZEND", 'N', 8, 2, 5, 0, 2530},
    {"ASBFILTR", "INVNAME", 'C', 20, 0, 6, 0, 2535},
    {"ASBRTOUR", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"ASBRTOUR", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBRTOUR", "INVID", 'C', 16, 0, 3, 0, 2524},
    {"ASBRTOUR", "TOURID", 'N', 2, 0, 4, Bits(5), 3861},
    {"ASBRTOUR", "ELCODE", 'C', 8, 0, 5, Bits(5, 7), 5706},
    {"ASBRTOUR", "ELBEG", 'N', 8, 2, 6, Bits(5), 2790},
    {"ASBRTOUR", "ELEND", 'N', 8, 2, 7, 0, 2791},
    {"ASBRTOUR", "ELWIDE", 'N', 4, 0, 8, 0, 3793},
    {"ASBSEINB", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"ASBSEINB", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBSEINB", "ELCODE", 'C', 8, 0, 3, Bits(5, 7), 1071},
    {"ASBSEINB", "ELBEG", 'N', 8, 2, 4, Bits(5), 3890},
    {"ASBSEINB", "ELEND", 'N', 8, 2, 5, Bits(5), 3897},
    {"ASBSEINB", "ELWIDE", 'N', 4, 0, 6, Bits(5), 3793},
    {"ASBSPUEL", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"ASBSPUEL", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBSPUEL", "SPBEG", 'N', 8, 2, 3, Bits(5), 2790},
    {"ASBSPUEL", "SPEND", 'N', 8, 2, 4, Bits(5), 2791},
    {"ASBSTAMM", "LOCID", 'N', 4, 0, 1, Bits(0, 1), 3798},
    {"ASBSTAMM", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBVBL", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"ASBVBL", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBVBL", "INTV", 'N', 3, 0, 3, 0, 2806},
    {"ASBVBL", "BLBEG", 'N', 8, 2, 4, Bits(5), 2790},
    {"ASBVBL", "BLEND", 'N', 8, 2, 5, Bits(5), 2791},
    {"ASBVBL", "BLWIDE", 'N', 4, 0, 6, Bits(5), 3793},
    {"ASBVERFL", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"ASBVERFL", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBVERFL", "VFCODE", 'C', 8, 0, 3, Bits(5, 7), 1071},
    {"ASBVERFL", "VFBEG", 'N', 8, 2, 4, Bits(5), 3890},
    {"ASBVERFL", "VFEND", 'N', 8, 2, 5, Bits(5), 3897},
    {"ASBVFI", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"ASBVFI", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBVFI", "INTV", 'N', 3, 0, 3, 0, 2806},
    {"ASBVFI", "INVID", 'C', 16, 0, 4, Bits(0, 1), 2524},
    {"ASBVFI", "INVZBEG", 'N', 8, 2, 5, 0, 2529},
    {"ASBVFI", "INVZEND", 'N', 8, 2, 6, 0, 2530},
    {"ASBVFI", "INVNAME", 'C', 20, 0, 7, 0, 2535},
    {"ASBVRT", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"ASBVRT", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBVRT", "INTV", 'N', 3, 0, 3, 0, 2806},
    {"ASBVRT", "INVID", 'C', 16, 0, 4, 0, 2524},
    {"ASBVRT", "TOURID", 'N', 2, 0, 5, Bits(5), 3861},
    {"ASBVRT", "ELCODE", 'C', 8, 0, 6, Bits(5, 7), 5706},
    {"ASBVRT", "ELBEG", 'N', 8, 2, 7, Bits(5), 2790},
    {"ASBVRT", "ELEND", 'N', 8, 2, 8, 0, 2791},
    {"ASBVRT", "ELWIDE", 'N', 4, 0, 9, 0, 3793},
    {"ASBVSE", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"ASBVSE", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBVSE", "INTV", 'N', 3, 0, 3, 0, 2806},
    {"ASBVSE", "ELCODE", 'C', 8, 0, 4, Bits(5, 7), 1071},
    {"ASBVSE", "ELBEG", 'N', 8, 2, 5, Bits(5), 3890},
    {"ASBVSE", "ELEND", 'N', 8, 2, 6, Bits(5), 3897},
    {"ASBVSE", "ELWIDE", 'N', 4, 0, 7, Bits(5), 3793},
    {"ASBVSP", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"ASBVSP", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBVSP", "INTV", 'N', 3, 0, 3, 0, 2806},
    {"ASBVSP", "SPBEG", 'N', 8, 2, 4, Bits(5), 2790},
    {"ASBVSP", "SPEND", 'N', 8, 2, 5, Bits(5), 2791},
    {"ASBVTI", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"ASBVTI", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBVTI", "INTV", 'N', 3, 0, 3, 0, 2806},
    {"ASBVTI", "INTVNAME", 'C', 40, 0, 4, 0, 3902},
    {"ASBVTI", "INTCNT", 'N', 8, 0, 5, 0, 3674},
    {"ASBVVF", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"ASBVVF", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"ASBVVF", "INTV", 'N', 3, 0, 3, 0, 2806},
    {"ASBVVF", "VFCODE", 'C', 8, 0, 4, Bits(5, 7), 1071},
    {"ASBVVF", "VFBEG", 'N', 8, 2, 5, Bits(5), 3890},
    {"ASBVVF", "VFEND", 'N', 8, 2, 6, Bits(5), 3897},
    {"COMPLISTFIELD", "CLF_LONG", 'C', 255, 0, 1, Bits(14), 1087},
    {"COMPLISTFIELD", "CLF_NAME", 'C', 50, 0, 2, Bits(14), 6947},
    {"COMPLISTFIELD", "CLF_VALUE", 'N', 10, 4, 3, Bits(5), 6969},
    {"COMPLISTFIELD", "CLF_UNIT", 'C', 50, 0, 4, Bits(14), 1262},
    {"DATRELAT", "RELATIONID", 'N', 10, 0, 1, Bits(0), 6171},
    {"DATRELAT", "PARENTID", 'N', 10, 0, 2, Bits(0), 6172},
    {"DATRELAT", "SORTID", 'N', 10, 0, 3, 0, 6173},
    {"DATRELAT", "RELAT_TYP", 'N', 10, 0, 4, 0, 6174},
    {"DATRELAT", "RELAT_NAME", 'C', 100, 0, 5, 0, 6175},
    {"DATRELAT", "DAT_TYPE", 'C', 3, 0, 0, 0, 6420},
    {"DATRELAT", "VARNIKGUID", 'C', 38, 0, 0, 0, 6420},
    {"DATTABS", "INVID", 'C', 16, 0, 1, Bits(0), 2524},
    {"DATTABS", "INVTYPE", 'C', 3, 0, 2, Bits(0), 3673},
    {"DATTABS", "SMPID", 'N', 10, 0, 3, Bits(0, 1), 3670},
    {"DATTABS", "SMPNAME", 'C', 40, 0, 4, Bits(5), 1943},
    {"DATTABS", "SMPDATE", 'D', 10, 0, 5, Bits(0, 5), 1944},
    {"DATTABS", "SMPTIME", 'C', 5, 0, 6, 0, 1945},
    {"DATTYPES", "DAT_TYPE", 'C', 3, 0, 1, 0, 6420},
    {"DATTYPES", "DAT_NAME", 'C', 120, 0, 2, 0, 3939},
    {"DATTYPES", "DAT_OPT", 'N', 10, 0, 3, 0, 2525},
    {"DICSIGN", "SIGNCODE", 'C', 24, 0, 1, 0, 3951},
    {"DICTABLE", "CODE_INP", 'C', 24, 0, 1, 0, 3955},
    {"DICTABLE", "CODE_DB", 'C', 24, 0, 2, 0, 3952},
    {"DICTABLE", "CODE_OPT", 'N', 10, 0, 3, 0, 2525},
    {"EGISGEOM", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"EGISGEOM", "RECID", 'N', 4, 0, 2, Bits(0), 3813},
    {"EGISGEOM", "GEOWKT", 'M', 0, 0, 3, 0, 10328},
    {"EXPG1GD", "PRJ_ID", 'C', 6, 0, 1, Bits(0), 2126},
    {"EXPG1GD", "LOCID", 'N', 4, 0, 2, Bits(0), 3798},
    {"EXPG1GD", "RECID", 'N', 4, 0, 3, 0, 3813},
    {"EXPG1GD", "DEPTHFROM", 'N', 20, 4, 5, 0, 2790},
    {"EXPG1GD", "DEPTHTO", 'N', 20, 4, 5, 0, 2791},
    {"EXPG1GD", "GROUNDUNIT", 'C', 30, 0, 6, 0, 9211},
    {"EXPG1GD", "UNITSYMBOL", 'C', 50, 0, 8, 0, 2073},
    {"EXPG1GD", "GEOLDESC", 'M', 0, 0, 7, 0, 9212},
    {"FILREG", "PRJ_ID", 'C', 6, 0, 1, Bits(0), 2126},
    {"FILREG", "LOCID", 'N', 4, 0, 2, Bits(0), 3798},
    {"FILREG", "RECID", 'N', 4, 0, 3, 0, 3813},
    {"FILREG", "INVID", 'C', 16, 0, 4, Bits(0, 1), 2524},
    {"FILREG", "INVZBEG", 'N', 8, 2, 5, 0, 2529},
    {"FILREG", "INVZEND", 'N', 8, 2, 6, 0, 2530},
    {"FILREG", "INVNAME", 'C', 20, 0, 7, 0, 2535},
    {"VARNIKCL", "PRJ_ID", 'C', 6, 0, 1, Bits(0), 2126},
    {"VARNIKCL", "LOCID", 'N', 4, 0, 2, Bits(0), 3798},
    {"VARNIKCL", "RECID", 'N', 4, 0, 3, 0, 3813},
    {"VARNIKCL", "GCLASSID", 'N', 10, 0, 4, 0, 4233},
    {"VARNIKCL", "GCLASSDATA", 'B', 0, 0, 5, 0, 5848},
    {"VLQDESC", "VLQ_ID", 'N', 10, 0, 1, 0, 3984},
    {"VLQDESC", "RES_ID", 'N', 10, 0, 2, 0, 2793},
    {"VLQDESC", "RES_NAME", 'C', 254, 0, 3, 0, 3959},
    {"VLQDESC", "RES_EXPR", 'C', 254, 0, 4, 0, 4539},
    {"VLQDESC", "RES_GUID", 'N', 20, 0, 5, 0, 3960},
    {"VLQEXEC", "VLQ_ID", 'N', 10, 0, 1, 0, 3984},
    {"VLQEXEC", "VLQ_NAME", 'C', 254, 0, 2, 0, 2099},
    {"VLQEXEC", "OP_TYPE", 'N', 4, 0, 3, 0, 8100},
    {"VLQEXEC", "OP_ID", 'N', 10, 0, 4, 0, 8101},
    {"VLQEXEC", "OP_NAME", 'C', 254, 0, 5, 0, 5700},
    {"VLQEXEC", "OP_COMMENT", 'C', 254, 0, 6, 0, 2778},
    {"VLQEXEC", "OP_OPT", 'N', 10, 0, 7, 0, 2525},
    {"VLQEXEC", "OP_DATE", 'D', 10, 0, 8, 0, 3986},
    {"VLQEXEC", "OP_TIME", 'C', 5, 0, 9, 0, 3985},
    {"VLQLAYER", "PRJ_ID", 'C', 6, 0, 1, Bits(0), 2126},
    {"VLQLAYER", "LOCID", 'N', 4, 0, 2, Bits(0), 3798},
    {"VLQLAYER", "RECID", 'N', 4, 0, 3, 0, 3813},
    {"VLQLAYER", "VLQ_ID", 'N', 10, 0, 4, 0, 3984},
    {"VLQLAYER", "DEPTHFROM", 'N', 20, 4, 5, 0, 2790},
    {"VLQLAYER", "DEPTHTO", 'N', 20, 4, 6, 0, 2791},
    {"VLQLAYER", "THICKNESS", 'N', 20, 4, 7, 0, 2792},
    {"VLQLAYER", "RES_ID", 'N', 10, 0, 8, 0, 2793},
    {"VLQLAYER", "RES_VALUE", 'N', 20, 4, 9, 0, 2794},
    {"VLQLAYER", "RES_ERR", 'N', 1, 0, 10, 0, 2795},
    {"GRAINAREOMETER", "GAr_Time", 'S', 20, 10, 1, 0, 1945},
    {"GRAINAREOMETER", "GAr_TimeD", 'C', 30, 0, 2, Bits(11, 14), 4822},
    {"GRAINAREOMETER", "GAr_FRho", 'N', 10, 3, 3, 0, 5694},
    {"GRAINAREOMETER", "GAr_R", 'N', 10, 1, 4, 0, 4823},
    {"GRAINAREOMETER", "GAr_RKorr", 'N', 10, 4, 5, Bits(11, 14, 19), 8687, "", "", "", "10.4"},
    {"GRAINAREOMETER", "GAr_Diameter", 'N', 20, 10, 6, Bits(11, 14, 19), 4833, "", "", "", "20.4"},
    {"GRAINAREOMETER", "GAr_Temp", 'N', 10, 1, 7, 0, 4825},
    {"GRAINAREOMETER", "GAr_TempKorr", 'N', 10, 1, 8, Bits(11, 14, 19), 4826, "", "", "", "10.1"},
    {"GRAINAREOMETER", "GAr_KorrLesung", 'N', 20, 10, 9, Bits(11, 14, 19), 4827, "", "", "",
     "20.2"},
    {"GRAINAREOMETER", "GAr_PassPerc", 'N', 10, 2, 10, Bits(11, 14, 19), 4828, "", "", "", "10.2"},
    {"GRAINAREOMETER", "GAr_PassPercAll", 'N', 10, 2, 11, Bits(11, 14, 19), 4829, "", "", "",
     "10.2"},
    {"GRAINCONFAREA", "GCA_Diam", 'N', 10, 4, 1, Bits(5), 4833},
    {"GRAINCONFAREA", "GCA_From", 'N', 10, 4, 2, Bits(5), 1149},
    {"GRAINCONFAREA", "GCA_To", 'N', 10, 4, 3, Bits(5), 1150},
    {"GRAINCONFAREOMETERDEFAULTTIME", "GCADT_Days", 'N', 10, 0, 1, 0, 6425},
    {"GRAINCONFAREOMETERDEFAULTTIME", "GCADT_Hours", 'N', 10, 0, 2, 0, 6498},
    {"GRAINCONFAREOMETERDEFAULTTIME", "GCADT_Minutes", 'N', 10, 0, 3, 0, 3401},
    {"GRAINCONFAREOMETERDEFAULTTIME", "GCADT_Seconds", 'N', 10, 0, 4, 0, 7813},
    {"GRAINCONFAREOMETERDEFAULTTIME", "GCADT_DateTimeValue", 'N', 20, 10, 5, 0, 0},
    {"GRAINCONFFILTER", "GCF_Number", 'N', 4, 0, 1, Bits(20), 5301},
    {"GRAINCONFFILTER", "GCF_Diam", 'N', 20, 4, 2, Bits(5), 5302},
    {"GRAINCONFIDENTRANGE", "GCIR_NameShort", 'C', 20, 0, 4, Bits(5), 5338},
    {"GRAINCONFIDENTRANGE", "GCIR_FromV", 'N', 20, 4, 1, Bits(5), 1149},
    {"GRAINCONFIDENTRANGE", "GCIR_ToV", 'N', 20, 4, 2, Bits(5), 1150},
    {"GRAINCONFIDENTRANGE", "GCIR_Name", 'C', 20, 0, 3, 0, 5337},
    {"GRAINFILTER", "GFI_Diam", 'N', 20, 3, 1, Bits(14, 19), 5302, "", "", "", "20.3"},
    {"GRAINFILTER", "GFI_Rem", 'N', 20, 2, 2, 0, 4831},
    {"GRAINFILTER", "GFI_RemSum", 'N', 20, 2, 3, 0, 5317},
    {"GRAINFILTER", "GFI_RemPer", 'N', 20, 15, 4, Bits(11, 14, 19), 5311, "", "", "", "20.2"},
    {"GRAINFILTER", "GFI_PassPer", 'N', 20, 15, 5, Bits(11, 14, 19), 5312, "", "", "", "20.2"},
    {"GRAINFILTER", "GFI_PassAll", 'N', 20, 15, 6, Bits(11, 14, 19), 4829, "", "", "", "20.2"},
    {"GRAINFILTERKOEHN", "GFI_DiamK", 'N', 20, 3, 1, Bits(14), 5302, "", "", "", "20.3"},
    {"GRAINFILTERKOEHN", "GFI_RemK", 'N', 20, 1, 2, 0, 4831},
    {"GRAINFILTERKOEHN", "GFI_RemSumK", 'N', 20, 1, 3, 0, 5317},
    {"GRAINFILTERKOEHN", "GFI_RemPerK", 'N', 20, 15, 4, Bits(11, 14), 5311, "", "", "", "20.2"},
    {"GRAINFILTERKOEHN", "GFI_PassPerK", 'N', 20, 15, 5, Bits(11, 14), 5312, "", "", "", "20.2"},
    {"INVTABS", "INV_TYPE", 'C', 3, 0, 1, 0, 3982},
    {"INVTABS", "DAT_TYPE", 'C', 3, 0, 2, 0, 6420},
    {"INVTYPES", "INV_TYPE", 'C', 3, 0, 1, 0, 3982},
    {"INVTYPES", "INV_NAME", 'C', 120, 0, 2, 0, 8102},
    {"INVTYPES", "INV_OPT", 'N', 10, 0, 3, 0, 2525},
    {"LDMDAT", "INVID", 'C', 16, 0, 1, Bits(0), 2524},
    {"LDMDAT", "SMPID", 'N', 10, 0, 2, Bits(0), 3670},
    {"LDMDAT", "PARAM_DESC", 'C', 8, 0, 3, Bits(0), 6157},
    {"LDMDAT", "MESDATE", 'D', 10, 0, 4, 0, 1944},
    {"LDMDAT", "MESOPT", 'N', 10, 0, 5, 0, 1367},
    {"LDMTXT", "INVID", 'C', 16, 0, 1, Bits(0), 2524},
    {"LDMTXT", "SMPID", 'N', 10, 0, 2, Bits(0), 3670},
    {"LDMTXT", "PARAM_DESC", 'C', 8, 0, 3, Bits(0), 6157},
    {"LDMTXT", "MESTEXT", 'C', 254, 0, 4, 0, 1008},
    {"LDMTXT", "MESOPT", 'N', 10, 0, 5, 0, 1367},
    {"LDMVAL", "INVID", 'C', 16, 0, 1, Bits(0), 2524},
    {"LDMVAL", "SMPID", 'N', 10, 0, 2, Bits(0), 3670},
    {"LDMVAL", "PARAM_DESC", 'C', 8, 0, 3, Bits(0), 6157},
    {"LDMVAL", "MESCHAR", 'C', 1, 0, 4, 0, 7403},
    {"LDMVAL", "MESVALUE", 'N', 20, 8, 5, 0, 6151},
    {"LDMVAL", "MESUNIT", 'C', 15, 0, 6, 0, 6317},
    {"LDMVAL", "MESSENSIB", 'N', 20, 8, 7, 0, 7881},
    {"LDMVAL", "METHODID", 'N', 4, 0, 8, 0, 3845},
    {"LDMVAL", "MESOPT", 'N', 10, 0, 9, 0, 1367},
    {"LDMVAL", "MESSIGNIF", 'C', 10, 0, 10, 0, 3671},
    {"LDMVAL", "MESCOMMENT", 'M', 0, 0, 11, 0, 6802},
    {"LNKREG", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"LNKREG", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"LNKREG", "INVID", 'C', 16, 0, 3, Bits(0), 2524},
    {"LNKREG", "LNKINVID", 'C', 16, 0, 4, Bits(0), 8106},
    {"LNKREG", "INVIDT", 'C', 60, 0, 5, 0, 8105},
    {"LNKREG", "LNKINVIDT", 'C', 60, 0, 6, 0, 8104},
    {"LOCDEPNV", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"LOCDEPNV", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"LOCDEPNV", "INTV", 'N', 3, 0, 3, 0, 2806},
    {"LOCDEPNV", "LAYERID", 'N', 4, 0, 4, 0, 8107},
    {"LOCDEPNV", "LAYERCNTR", 'N', 4, 0, 5, 0, 3674},
    {"LOCDEPNV", "DEPTHFROM", 'N', 20, 4, 6, 0, 2790},
    {"LOCDEPNV", "DEPTHTO", 'N', 20, 4, 7, 0, 2791},
    {"LOCDEPTH", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"LOCDEPTH", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"LOCDEPTH", "DEPTH", 'N', 20, 4, 3, 0, 2791},
    {"LOCDEPTN", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"LOCDEPTN", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"LOCDEPTN", "LAYERID", 'N', 4, 0, 3, 0, 8107},
    {"LOCDEPTN", "LAYERCNTR", 'N', 4, 0, 4, 0, 3674},
    {"LOCDEPTN", "DEPTHFROM", 'N', 20, 4, 5, 0, 2790},
    {"LOCDEPTN", "DEPTHTO", 'N', 20, 4, 6, 0, 2791},
    {"LOCDEPTV", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"LOCDEPTV", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"LOCDEPTV", "INTV", 'N', 3, 0, 3, 0, 2806},
    {"LOCDEPTV", "DEPTH", 'N', 20, 4, 4, 0, 2791},
    {"LOCHEAD", "LOCID", 'N', 4, 0, 1, Bits(0, 1), 3798},
    {"LOCHEAD", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"LOCHEADN", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"LOCHEADN", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"LOCHNM", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"LOCHNM", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"LOCHNM", "SUBID", 'N', 4, 0, 3, 0, 8123},
    {"LOCPRBS", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"LOCPRBS", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"LOCPRBS", "INVID", 'C', 16, 0, 3, Bits(0, 1), 2524},
    {"LOCPRBS", "INVZBEG", 'N', 8, 2, 4, Bits(5), 2529},
    {"LOCPRBS", "INVZEND", 'N', 8, 2, 5, Bits(5), 2530},
    {"LOCPRBS", "INVNAME", 'C', 20, 0, 6, 0, 2535},
    {"LOCREG", "PRJ_ID", 'C', 6, 0, 1, Bits(0), 2126},
    {"LOCREG", "LOCID", 'N', 4, 0, 2, Bits(0), 3798},
    {"LOCREG", "LOCTYPE", 'C', 8, 0, 3, 0, 2516},
    {"LOCREG", "INVID", 'C', 16, 0, 4, Bits(0, 1), 2524},
    {"LOCREG", "OPT_PARAM", 'N', 10, 0, 5, 0, 2525},
    {"LOCREG", "XCOORD", 'N', 20, 4, 6, 0, 2517},
    {"LOCREG", "YCOORD", 'N', 20, 4, 7, 0, 2518},
    {"LOCREG", "ZCOORDB", 'N', 8, 2, 8, 0, 2519},
    {"LOCREG", "ZCOORDE", 'N', 8, 2, 9, 0, 2520},
    {"LOCREG", "SHORTNAME", 'C', 254, 0, 10, 0, 2521},
    {"LOCREG", "LONGNAME", 'C', 254, 0, 11, 0, 4240},
    {"LOCREG", "PHYSFILE", 'C', 12, 0, 12, 0, 2523},
    {"LOCREG", "LOCKINFO", 'C', 1, 0, 13, 0, 2526},
    {"LOCREGSYSEXTSTR", "EPSG", 'N', 5, 0, 0, 0, 8563},
    {"LOCSTRS", "TAB_DESC", 'C', 8, 0, 1, Bits(0), 3669},
    {"LOCSTRS", "FIELD_NAME", 'C', 10, 0, 2, 0, 3470, "", "", "", "7"},
    {"LOCSTRS", "FIELD_TYPE", 'C', 1, 0, 3, 0, 7785, "", "", "", "7"},
    {"LOCSTRS", "FIELD_LEN", 'N', 4, 0, 4, 0, 7087},
    {"LOCSTRS", "FIELD_DEC", 'N', 1, 0, 5, 0, 7086},
    {"LOCSTRS", "FIELD_CNT", 'N', 4, 0, 6, 0, 3674},
    {"LOCSTRS", "FIELD_OPT", 'N', 10, 0, 7, 0, 3675},
    {"LOCSTRS", "FIELD_LONG", 'C', 140, 0, 8, 0, 2051, "", "", "", "20"},
    {"LOCSTRS", "FIELD_DIC", 'C', 8, 0, 9, 0, 7787, "", "", "", "10"},
    {"LOCSTRS", "FIELD_GRP", 'C', 3, 0, 10, 0, 1816, "", "", "", "10"},
    {"LOCSTRS", "FIELD_UNIT", 'C', 40, 0, 11, 0, 6317, "", "", "", "10"},
    {"LOCSTRS", "FIELD_FMT", 'C', 40, 0, 12, 0, 3676, "", "", "", "10"},
    {"LOCSTRS", "FIELD_DEF", 'C', 120, 0, 13, 0, 7786, "", "", "", "10"},
    {"LOCSVZN", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"LOCSVZN", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"LOCSVZN", "INTV", 'N', 3, 0, 3, 0, 2806},
    {"LOCTABS", "GEN_DESC", 'C', 8, 0, 1, 0, 8121},
    {"LOCTABS", "TAB_DESC", 'C', 8, 0, 2, 0, 8103},
    {"LOCTABTY", "TAB_DESC", 'C', 8, 0, 1, 0, 8103},
    {"LOCTABTY", "TAB_NAME", 'C', 120, 0, 2, 0, 2475},
    {"LOCTABTY", "TAB_TYPE", 'N', 10, 0, 3, 0, 8122},
    {"LOCTABTY", "TAB_OPT", 'N', 10, 0, 4, 0, 2525},
    {"LOCTABTY", "TAB_TRC", 'N', 3, 0, 5, 0, 1161},
    {"LOCTABTY", "INV_TYPE", 'C', 3, 0, 6, 0, 3673},
    {"LOCTYPES", "GEN_DESC", 'C', 8, 0, 1, 0, 8121},
    {"LOCTYPES", "GEN_NAME", 'C', 120, 0, 2, 0, 2516},
    {"LOCTYPES", "GEN_OPT", 'N', 10, 0, 3, 0, 2253},
    {"LOCTYPESSYSEXTSTR", "GEN_VERS", 'C', 20, 0, 0, 0, 2806},
    {"LOCVARS", "VAR_DESC", 'C', 80, 0, 1, 0, 8124, "", "", "", "20"},
    {"LOCVARS", "VAR_NAME", 'C', 80, 0, 2, 0, 1201, "", "", "", "40"},
    {"LOCVARS", "VAR_OPT", 'C', 15, 0, 3, 0, 2854, "%IMDVTY", "", "", "5"},
    {"LOCVARS", "VAR_VALUE", 'M', 0, 0, 4, 0, 5734, "", "", "", "80"},
    {"LOCVARS", "VAR_LANG", 'C', 15, 0, 5, 0, 4982, "%IMDVTL", "", "", "5"},
    {"MESREG", "SMPID", 'N', 10, 0, 1, Bits(0, 1), 3670},
    {"MESREG", "INVID", 'C', 16, 0, 2, Bits(0), 2524},
    {"MESREG", "SMPNAME", 'C', 40, 0, 3, 0, 1943},
    {"MESREG", "SMPDATE", 'D', 10, 0, 4, Bits(0), 1944},
    {"MESREG", "SMPTIME", 'C', 5, 0, 5, 0, 1945},
    {"MESREG", "INV_TYPE", 'C', 3, 0, 6, 0, 3673},
    {"MESREG", "DAT_TYPE", 'C', 3, 0, 7, 0, 6420},
    {"MESSTRS", "TAB_DESC", 'C', 8, 0, 1, Bits(0), 3669},
    {"MESSTRS", "FIELD_NAME", 'C', 10, 0, 2, 0, 3470},
    {"MESSTRS", "FIELD_TYPE", 'C', 1, 0, 3, 0, 7785},
    {"MESSTRS", "FIELD_LEN", 'N', 4, 0, 4, 0, 7087},
    {"MESSTRS", "FIELD_DEC", 'N', 1, 0, 5, 0, 7086},
    {"MESSTRS", "FIELD_CNT", 'N', 4, 0, 6, 0, 3674},
    {"MESSTRS", "FIELD_OPT", 'N', 10, 0, 7, 0, 3675},
    {"MESSTRS", "FIELD_LONG", 'C', 140, 0, 8, 0, 2051},
    {"MESSTRS", "FIELD_DIC", 'C', 8, 0, 9, 0, 7787},
    {"MESSTRS", "FIELD_GRP", 'C', 3, 0, 10, 0, 1816},
    {"MESSTRS", "FIELD_UNIT", 'C', 40, 0, 11, 0, 6317},
    {"MESSTRS", "FIELD_FMT", 'C', 40, 0, 12, 0, 3676},
    {"MESSTRS", "FIELD_DEF", 'C', 120, 0, 13, 0, 7786},
    {"PRBREG", "PRJ_ID", 'C', 6, 0, 1, Bits(0), 2126},
    {"PRBREG", "LOCID", 'N', 4, 0, 2, Bits(0), 3798},
    {"PRBREG", "RECID", 'N', 4, 0, 3, 0, 3813},
    {"PRBREG", "INVID", 'C', 16, 0, 4, Bits(0, 1), 2524},
    {"PRBREG", "INVZBEG", 'N', 8, 2, 5, 0, 2532},
    {"PRBREG", "INVZEND", 'N', 8, 2, 6, 0, 2533},
    {"PRBREG", "INVNAME", 'C', 20, 0, 7, 0, 2534},
    {"PRJDEFS", "PRJ_ID", 'C', 6, 0, 1, Bits(0), 2126},
    {"PRJDEFS", "OBJ_ID", 'N', 10, 0, 2, Bits(0), 3798},
    {"PRJDEFS", "OBJ_DESC", 'C', 8, 0, 3, 0, 3798},
    {"PRJDEFS", "OBJ_NAME", 'C', 100, 0, 4, 0, 1087},
    {"PRJDEFS", "OBJ_OPT", 'N', 10, 0, 5, 0, 1367},
    {"PRJDEFS", "OBJ_OWNER", 'C', 30, 0, 6, 0, 8108},
    {"PRJDEFS", "OBJ_DATA", 'B', 0, 0, 7, 0, 3437},
    {"PRJMGR", "PRJ_ID", 'C', 6, 0, 1, 0, 2126},
    {"PRJMGR", "PRJ_NAME", 'C', 254, 0, 2, 0, 8113},
    {"PRJMGR", "PRJ_ALIAS", 'C', 40, 0, 3, 0, 8112},
    {"PRJMGR", "PRJ_TYPE", 'C', 1, 0, 4, 0, 8109},
    {"PRJMGR", "PRJ_OPT", 'N', 10, 0, 5, 0, 2525},
    {"PRJMGR", "PRJ_USER", 'C', 30, 0, 6, 0, 2810},
    {"PRJMGR", "PRJ_DATE", 'D', 10, 0, 7, 0, 8111},
    {"PRJMGR", "PRJ_PATH", 'C', 80, 0, 8, 0, 8110},
    {"PRJMGR_OstraE", "PRJ_ID", 'C', 6, 0, 1, 0, 2126},
    {"PRJMGR_OstraE", "PRJ_NAME", 'C', 254, 0, 2, 0, 8113},
    {"PRJMGR_OstraE", "PRJ_ALIAS", 'C', 40, 0, 3, 0, 8112},
    {"PRJMGR_OstraE", "PRJ_TYPE", 'C', 1, 0, 4, 0, 8109},
    {"PRJMGR_OstraE", "PRJ_OPT", 'N', 10, 0, 5, 0, 2525},
    {"PRJMGR_OstraE", "PRJ_USER", 'C', 30, 0, 6, 0, 2810},
    {"PRJMGR_OstraE", "PRJ_DATE", 'D', 10, 0, 7, 0, 8111},
    {"PRJMGR_OstraE", "PRJ_PATH", 'C', 80, 0, 8, 0, 8110},
    {"PRJMGR_OstraE", "PRJ_REPORT", 'C', 80, 0, 9, 0, 3362},
    {"PRJMGR_OstraE", "PRJ_TITLE", 'C', 80, 0, 10, 0, 7742},
    {"PRJMGR_OstraE", "PRJ_CLIENT", 'C', 80, 0, 11, 0, 7743},
    {"PRJMGR_OstraE", "PRJ_GEOPOS", 'C', 80, 0, 12, 0, 7744, "G1GEOZON"},
    {"PRJMGR_OstraE", "PRJ_ODCLNT", 'C', 80, 0, 13, 0, 7743, "ODBBDICL"},
    {"PRJMGR_OstraE", "PRJ_ODCONT", 'C', 80, 0, 14, 0, 10576, "ODBBDICO"},
    {"PRJMGR_OstraE", "PRJ_ODLTP", 'C', 80, 0, 15, 0, 9368, "ODBBLTP"},
    {"SNDDATA", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"SNDDATA", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"SNDDATA", "SNDID", 'N', 3, 0, 3, 0, 8118},
    {"SNDDATA", "DEPTH", 'N', 20, 4, 4, Bits(5), 2791},
    {"SNDDATA", "SNDVALUE", 'C', 20, 0, 5, 0, 5734},
    {"SNDREG", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"SNDREG", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"SNDREG", "SNDID", 'N', 3, 0, 3, 0, 8118},
    {"SNDREG", "SNDNAME", 'C', 40, 0, 4, 0, 8119},
    {"STFGRP", "DAT_TYPE", 'C', 3, 0, 1, 0, 6420},
    {"STFGRP", "FIELD_GRP", 'C', 3, 0, 2, 0, 6690},
    {"STFGRP", "GRP_NAME", 'C', 120, 0, 3, 0, 6690},
    {"STFGRP", "GRP_CNT", 'N', 3, 0, 4, 0, 8120},
    {"STFGRP", "GRP_OPT", 'N', 10, 0, 5, 0, 2525},
    {"STFGRP", "TAB_DESC", 'C', 8, 0, 6, 0, 3956},
    {"LBGRGT", "LOCID", 'N', 4, 0, 1, Bits(0), 3798},
    {"LBGRGT", "RECID", 'N', 4, 0, 2, 0, 3813},
    {"LBGRGT", "DEPTH", 'N', 20, 4, 3, 0, 2791, "", "", "", ".2"},
    {"LBGRGT", "WLF", 'N', 10, 2, 4, 0, 4714},
    {"LBGRGT", "WLFLEGEND", 'C', 2, 0, 5, Bits(2), 1335, "%IMDBWLF"},
    {"LBGRGT", "DISTLEGEND", 'C', 2, 0, 6, Bits(3), 1480, "%IMDBDIS"},
    {"LBGRGT", "OBJCOUNT", 'N', 10, 0, 7, 0, 4133},
    {"LBGRGT", "MINDEPTH", 'N', 20, 4, 8, 0, 2790, "", "", "", ".2"},
    {"LBGRGT", "MAXDEPTH", 'N', 20, 4, 9, 0, 2791, "", "", "", ".2"},
    {"LBGRGT", "DISTANCE", 'N', 2, 0, 10, 0, 1480},
    {"SURFERIN", "XCOORD", 'N', 20, 4, 1, 0, 2517},
    {"SURFERIN", "YCOORD", 'N', 20, 4, 2, 0, 2518},
    {"SURFERIN", "PARAMVAL", 'N', 20, 4, 3, 0, 5734, "", "", "", ".2"},
    {"REGRPAIR", "REGRID", 'N', 4, 0, 1, Bits(14), 0},
    {"REGRPAIR", "MFRMOBJIDX", 'C', 4, 0, 2, Bits(5, 6, 17), 4240, "%IMDRGOB"},
    {"REGRPAIR", "MACROPAR", 'C', 50, 0, 3, 0, 3050, "@BTNMACRO"},
    {"REGRPAIR", "FITCURVE", 'C', 4, 0, 4, Bits(6, 17, 20), 8554, "%IMDRGFT"},
    {"REGRPAIR", "CORRCOEF", 'N', 2, 8, 5, Bits(14), 8543},
    {"REGRPAIR", "SSE", 'N', 20, 4, 6, Bits(14), 8544},
    {"REGRPAIR", "FSTAT", 'N', 20, 8, 7, Bits(14), 8545},
    {"REGRPAIR", "FITVALUE", 'N', 2, 8, 8, Bits(14), 8546},
    {"MESIMPORTPARAMETERLINK", "$%PARAMETERLINKLONG", 'C', 128, 0, 1, 0, 3050, "", "", "", "15"},
    {"MESIMPORTPARAMETERLINK", "$%PARAMETERLINKSHORT", 'C', 15, 0, 2, 0, 3470, "", "", "", "15"},
    {"MESIMPORTPARAMETERLINK", "$%PARAMETERLINKSOURCE", 'C', 255, 0, 3, 0, 3141, "", "", "", "15"},
    {"MESIMPORTPARAMETERLINK", "$%PARAMETERLINKUNIT", 'C', 50, 0, 4, 0, 8628, "", "", "", "15"},
    {"MESIMPORTPARAMETERLINK", "$%PARAMETERLINKFACTOR", 'C', 20, 0, 5, 0, 6461, "", "", "", "15"},
    {"MESIMPORTPARAMETERLINK", "$%PARAMETERLINKSOURCEUNIT", 'C', 50, 0, 6, 0, 7182, "", "", "",
     "15"},
    {"GROUPIMPORTOBJECTLINK", "$%OBJECTLINKLONG", 'C', 128, 0, 1, 0, 3050, "", "", "", "15"},
    {"GROUPIMPORTOBJECTLINK", "$%OBJECTLINKSHORT", 'C', 15, 0, 2, 0, 3470, "", "", "", "15"},
    {"GROUPIMPORTOBJECTLINK", "$%OBJECTLINKSOURCE", 'C', 255, 0, 3, 0, 3141, "", "", "", "15"},
    {"SYSINFO", "INFO_ID", 'N', 10, 0, 1, 0, 8985},
    {"SYSINFO", "INFO_TYPE", 'N', 10, 0, 2, 0, 1071},
    {"SYSINFO", "INFO_DEF", 'C', 254, 0, 3, 0, 2100},
    {"SYSINFO", "INFO_VAL", 'C', 254, 0, 4, 0, 5734},
    {"MESREGEXT", "PARSMPID", 'N', 10, 0, 1, 0, 9030},
    {"MESREGEXT", "VARNIKGUID", 'C', 40, 0, 2, 0, 9310},
    {"PARAMVIEW", "VUNIT", 'C', 15, 0, 1, Bits(5, 7), 8369, "%IMDUNS"},
    {"PARAMVIEW", "DEC", 'N', 4, 0, 2, 0, 7086},
    {"PARAMVIEW", "DEF", 'C', 20, 0, 3, 0, 7786},
    {"LOCREV", "INVID", 'C', 16, 0, 1, Bits(0, 1), 2524},
    {"LOCREV", "REV_GENERAL", 'N', 10, 0, 2, 0, 2806},
    {"LOCREV", "REV_LAYER", 'N', 10, 0, 3, 0, 2806},
    {"USER", "INVID", 'C', 16, 0, 1, Bits(0), 2524},
    {"USER", "Username", 'C', 254, 0, 2, 0, 2806},
    {"USER", "CATEGORIE", 'N', 10, 0, 3, 0, 2806},
};

// The same thirteen columns, in the same order, as the LOCSTRS and MESSTRS rows above, with equal
// types, lengths, decimals and message numbers. A change to a column here has to be repeated in
// both of them to keep the layouts alike. The differences are that the counts are 0 instead of 1
// to 13, TAB_DESC has no option bit, and the formats of LOCSTRS are absent. Two entries share a
// source line, so read them from left to right.
constexpr TStructureEntry kStructureEntries[] = {
    {"TAB_DESC", 'C', 8, 0, 0, 0, 3669},    {"FIELD_NAME", 'C', 10, 0, 0, 0, 3470},
    {"FIELD_TYPE", 'C', 1, 0, 0, 0, 7785},  {"FIELD_LEN", 'N', 4, 0, 0, 0, 7087},
    {"FIELD_DEC", 'N', 1, 0, 0, 0, 7086},   {"FIELD_CNT", 'N', 4, 0, 0, 0, 3674},
    {"FIELD_OPT", 'N', 10, 0, 0, 0, 3675},  {"FIELD_LONG", 'C', 140, 0, 0, 0, 2051},
    {"FIELD_DIC", 'C', 8, 0, 0, 0, 7787},   {"FIELD_GRP", 'C', 3, 0, 0, 0, 1816},
    {"FIELD_UNIT", 'C', 40, 0, 0, 0, 6317}, {"FIELD_FMT", 'C', 40, 0, 0, 0, 3676},
    {"FIELD_DEF", 'C', 120, 0, 0, 0, 7786},
};

// Fresh entries from the message in every language that has a text of it; with no message,
// the plain text as the one entry of language 0 (none when it is empty).
void SetupLocalizedNames(TGClass_LocalizeStrings* names, std::uint16_t resourceID,
                         std::string_view plainText) {
  // An owner without a name collection is passed over silently and simply keeps no localized name,
  // so callers can hand in the result of their getter unchecked.
  if (names == nullptr) return;
  // The message number decides alone. When it is not 0, plainText is ignored, even if the message
  // turns out to have no text.
  if (resourceID != 0) {
    // Clearing comes first so that names already in the collection, for example in a language the
    // message lacks, do not remain beside the new ones.
    names->Clear();
    names->SetupFromResource(resourceID);
  } else {
    // For ADCALIAS this gets "Additional Document Aliasnames". For a field without a message it
    // gets the empty view that AddSystemField passes.
    names->SetupNew(plainText);
  }
}

// The items exactly as listed: no format or other item is derived, unlike AddField.
void AddSystemField(TGClass_FieldDefs& fieldDefs, const TSysFldDef& def) {
  // The collection creates the member from the class it is given and returns it as the base type.
  // The cast is unchecked and holds because that class is the very type cast to; change both
  // together. The pointer is only borrowed here, so it must not be deleted.
  auto* field = static_cast<TGClass_FieldDef*>(
      fieldDefs.AddClassToCollection(TGClass_FieldDef::StaticVarnikClass()));
  field->SetField_Name(def.FIELD_NAME);
  // The explicit length 1 is needed. A view made from the bare address would search for a
  // terminating zero and run on into the length and decimals that follow the character in the row.
  field->SetField_Type(std::string_view(&def.FIELD_TYPE, 1));
  field->SetField_Len(def.FIELD_LEN);
  field->SetField_Dec(def.FIELD_DEC);
  // Takes the number from the row as it stands, including 0 and numbers out of sequence. The
  // position in the collection comes from the order of the AddSystemField calls instead.
  field->SetField_Cnt(def.FIELD_CNT);
  // The conversion to unsigned is made explicit and keeps every bit in place: Bits(5, 6, 17)
  // arrives as 32 + 64 + 131072 = 131168.
  field->SetField_Opt(static_cast<std::uint32_t>(def.FIELD_OPT));
  field->SetField_Dic(def.FIELD_DIC);
  field->SetField_Grp(def.FIELD_GRP);
  field->SetField_Unit(def.FIELD_UNIT);
  // Sets the format as text straight from the row. An empty FIELD_FMT is written too, so the item
  // reflects the row and not a format guessed from the field's type.
  field->SetField_FmtText(def.FIELD_FMT);
  field->SetField_Def(def.FIELD_DEF);
  // The empty braces are the plain text. A field row carries no literal long name, so a ResID of 0
  // leads to an empty name collection, while LOCID with 3798 gets one entry for each language that
  // has a text.
  SetupLocalizedNames(field->Field_LongLocalizeStrings(), def.FIELD_ResID, {});
  // The field joined the collection before its name was set, so an index of names built earlier
  // cannot know it. The call comes last, when the name is in place, and has to be kept if the
  // steps above are rearranged.
  fieldDefs.InvalidateNameIndex();
}

// Adds one table to the collection: first the member itself, then its descriptor and display name,
// then its fields. Description and field list are children the new structure already has when it
// is returned; both are used without a null check, so the structure class must create them on its
// own.
void BuildSystemStructure(TGClass_TableStructures& structures, const TSysTableDef& table) {
  // As in AddSystemField, the unchecked cast is right because the class passed in is the type cast
  // to, and the collection keeps the new member.
  auto* structure = static_cast<TGClass_TableStructure*>(
      structures.AddClassToCollection(TGClass_TableStructure::StaticVarnikClass()));
  TGClass_TableDescription* description = structure->GetDescription();
  description->SetTab_Desc(table.TAB_DESC);
  // Passes both sources of the name and leaves the choice to SetupLocalizedNames: FILREG is named
  // from message 2528, ADCDATA from its literal text.
  SetupLocalizedNames(description->DisplayName_LocalizeStrings(), table.RESID, table.TAB_NAME);
  TGClass_FieldDefs* fieldDefs = structure->GetFieldDefs();
  // Goes through the complete field list for each table, so the rows of a table need not stand
  // together, though their relative order becomes the field order. Whole descriptors are compared,
  // not beginnings: LOCREG receives its thirteen rows from PRJ_ID to LOCKINFO, while EPSG goes to
  // LOCREGSYSEXTSTR alone. The cost is tables times rows, paid once when the collection is filled.
  for (const TSysFldDef& def : kSysFldDefs)
    if (SameTextAscii(def.TAB_DESC, table.TAB_DESC)) AddSystemField(*fieldDefs, def);
}

// Empty until CreateSystemStructures has run and again after FreeSystemStructures, so readers must
// expect null. It owns the whole tree of tables and fields; pointers given out by the functions
// below are borrowed from it. No lock guards it, so creating and freeing must not overlap with use
// on another thread.
std::unique_ptr<TGClass_SystemStructures> GSystemStructures;
// Independent of the object above: neither refers to the other here, and each is created and
// released by its own test. Left unreleased, both are destroyed with the other static objects at
// program end, where the order relative to globals in other source files is not fixed.
std::unique_ptr<TGClass_StructureDefinition> GStructureDefinition;

}  // namespace

// ---- TGClass_SystemStructures ----

VARNIK_CLASS_DEFINE(TGClass_SystemStructures, TG_Varnik, "TGClass_SystemStructures")

void TGClass_SystemStructures::InitProperties() {
  // Declares the collection as a child item of this object. The filling waits for
  // AfterInitProperties, which needs the child to exist.
  InitVarnikClass<TGClass_TableStructures>(TableStructuresIdent);
}

// Fills the collection from the built-in tables once the items exist. Running it again adds
// nothing, because the first run leaves a count above 0.
void TGClass_SystemStructures::AfterInitProperties() {
  TGClass_TableStructures* structures = GetTableStructures();
  // A collection that holds anything counts as complete and is left alone; nothing is merged. A
  // table newly added to kSysTableDefs therefore appears only where the collection starts out
  // empty.
  if (structures == nullptr || structures->Count() > 0) return;
  // The order of the array becomes the order of the structures, so ADCALIAS is member 0. Moving a
  // row changes the index of the tables after it.
  for (const TSysTableDef& table : kSysTableDefs) BuildSystemStructure(*structures, table);
}

// The result may be null, and both users in this class test for that before they touch it. The
// method is const but hands out a changeable collection, so a caller can alter the shared
// structures through it.
TGClass_TableStructures* TGClass_SystemStructures::GetTableStructures() const {
  return ChildAs<TGClass_TableStructures>(*this, TableStructuresIdent);
}

// Looks a table up by its descriptor, for example "LOCREG", not by its display name. The structure
// returned belongs to the collection and is the shared one, not a copy: a change to it is seen by
// all later lookups.
TGClass_TableStructure* TGClass_SystemStructures::GetSystemStructure(
    std::string_view ATAB_Desc) const {
  const TGClass_TableStructures* structures = GetTableStructures();
  // Without a collection the answer is null, the same as a caller must expect for a table that is
  // not there. The two cases cannot be told apart from the result.
  return structures != nullptr ? structures->TableStructureByDescriptor(ATAB_Desc) : nullptr;
}

// ---- TGClass_StructureDefinition ----

VARNIK_CLASS_DEFINE(TGClass_StructureDefinition, TG_Varnik, "TGClass_StructureDefinition")

void TGClass_StructureDefinition::InitProperties() {
  // Only creates the empty field list; the thirteen columns are added in AfterInitProperties.
  InitVarnikClass<TGClass_FieldDefs>(FieldDefsIdent);
}

// Follows the same pattern as the system structures: the first run fills the empty list, later
// runs find it filled and return.
void TGClass_StructureDefinition::AfterInitProperties() {
  TGClass_FieldDefs* fieldDefs = GetFieldDefs();
  // Without this test a second run would append the columns again, and FIELD_NAME and the others
  // would stand in the list twice.
  if (fieldDefs == nullptr || fieldDefs->Count() > 0) return;
  // Uses AddFieldRes instead of AddSystemField, so these fields are set up by the field list's own
  // rule and not item by item from the row. The type goes in as a one-character view, the message
  // number cut to 16 bits; TAB_DESC becomes type "C", length 8, message 3669.
  for (const TStructureEntry& entry : kStructureEntries)
    fieldDefs->AddFieldRes(entry.FldName, std::string_view(&entry.FldType, 1), entry.FldUnits1,
                           entry.FldUnits2, entry.FldCnt, static_cast<std::uint32_t>(entry.FldOpt),
                           static_cast<std::uint16_t>(entry.FldDisplayNameResID));
}

// Null when there is no such child, which AfterInitProperties checks for. The list stays the
// property of this object.
TGClass_FieldDefs* TGClass_StructureDefinition::GetFieldDefs() const {
  return ChildAs<TGClass_FieldDefs>(*this, FieldDefsIdent);
}

// ---- The process-wide pair ----

void CreateSystemStructures() {
  // An existing object is kept, so a repeated call does not invalidate pointers already given out.
  // To build the structures anew, FreeSystemStructures has to run first. The variable is assigned
  // only after CreateRoot has returned, so a lookup made while the tree is being built still finds
  // null.
  if (!GSystemStructures) GSystemStructures = TG_Varnik::CreateRoot<TGClass_SystemStructures>();
  // Tested separately from the first object, so a call that follows a failure between the two
  // creates just the one still missing.
  if (!GStructureDefinition)
    GStructureDefinition = TG_Varnik::CreateRoot<TGClass_StructureDefinition>();
}

// Ends the life of everything borrowed from the pair: results of SystemStructures,
// StructureDefinition, GetSystemStructure and SystemStructureFieldDefs must not be used
// afterwards. Calling it twice, or before anything was created, does nothing.
void FreeSystemStructures() {
  // reset clears the stored pointer before it destroys the object, so code that runs during the
  // destruction and asks SystemStructures gets null, not a half-destroyed tree.
  GSystemStructures.reset();
  GStructureDefinition.reset();
}

// Borrowed and possibly null. It does not create the object on demand, so CreateSystemStructures
// has to run before the first use.
TGClass_SystemStructures* SystemStructures() { return GSystemStructures.get(); }

// Null under the same conditions as SystemStructures. The caller does not own the result and
// should not keep it beyond FreeSystemStructures.
TGClass_StructureDefinition* StructureDefinition() { return GStructureDefinition.get(); }

// The shortcut for callers that need one table. Null can mean an unknown descriptor or that the
// structures do not exist at the moment; a caller who must know which one asks SystemStructures as
// well, as SystemStructureFieldDefs does.
TGClass_TableStructure* GetSystemStructure(std::string_view ATAB_Desc) {
  return GSystemStructures ? GSystemStructures->GetSystemStructure(ATAB_Desc) : nullptr;
}

// ---- Registration ----

namespace {

void RegisterSystemStructureAttributes() {
  // The item number is written as a plain 1 and not taken from TableStructuresIdent, and the class
  // name is a string. Neither is checked by the compiler, so a change to the ident or the class
  // must be carried over here by hand.
  RegisterVarnikAttributes(TGClass_SystemStructures::StaticVarnikClass(),
                           {{1, "TableStructures", "TGClass_TableStructures"}});
  // The same applies to FieldDefsIdent and the name of the field list class.
  RegisterVarnikAttributes(TGClass_StructureDefinition::StaticVarnikClass(),
                           {{1, "FieldDefs", "TGClass_FieldDefs"}});
}

}  // namespace

// Makes the two classes known but creates no object; the shared pair comes from
// CreateSystemStructures. Both classes are offered under their IDs before their item names are
// registered.
void ProvideSystemStructureClasses() {
  ProvideVarnikClass(kStructureDefinitionClassID, TGClass_StructureDefinition::StaticVarnikClass());
  ProvideVarnikClass(kSystemStructuresClassID, TGClass_SystemStructures::StaticVarnikClass());
  RegisterSystemStructureAttributes();
}

// Gives code that knows only the IVarnikFieldDefs interface the fields of a system table.
// Structures that were never created are reported by an exception, a table that does not exist by
// null, so callers still have to test the result.
const IVarnikFieldDefs* SystemStructureFieldDefs(std::string_view ADescriptor) {
  // Asked before the lookup because GetSystemStructure returns null in this case as well, and the
  // missing setup would then look like an unknown table.
  if (SystemStructures() == nullptr)
    throw EVarnikError::CreateStr("No system table structures are registered.", EC_Unknown);
  const TGClass_TableStructure* structure = GetSystemStructure(ADescriptor);
  // The pointer is converted to the read-only interface, and null stays null in the conversion.
  // The list still belongs to the shared structures and is valid until FreeSystemStructures.
  return structure != nullptr ? structure->GetFieldDefs() : nullptr;
}

}  // namespace varnik
