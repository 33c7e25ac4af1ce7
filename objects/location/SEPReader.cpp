// A SEP text read into an object: the head fields where the object type's filter places them,
// the fixed well and backfill lines, and the coded layer texts with their samples.
#include <cmath>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryDescription.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableData.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "query/ObjectQuery.h"

namespace varnik {
namespace {

// Upper limit for a filter entry with no length of its own (FLen 0), which takes the text from its
// first column onwards.
constexpr int kMaxRestOfLine = 255;
// Layer lines carry record numbers from 100 up; a line with a readable lower number is passed over
// in the layer loop.
constexpr std::int32_t kFirstLayerRecord = 100;
// Counted from 1: the ten-character key and the three-digit record number fill columns 1 to 13.
constexpr int kLayerTextColumn = 14;
constexpr std::string_view kLGRB1 = "LGRBSTV1";
constexpr std::string_view kLGRB2 = "LGRBSTV2";
// The field that takes the quoted pieces of a layer text's sixth part.
constexpr std::int32_t kQuotedTextField = 13;
// Value indexes in a sample record. SEPWriter.cpp holds the same numbers, and both must change
// together or a written text no longer reads back into the same fields.
constexpr std::int32_t kSampleFrom = 3, kSampleTo = 4, kSampleKind = 5, kSampleSecondIn = 6, kSampleSecond = 7,
                       kSampleThird = 8, kSampleThirdLeft = 9, kSampleThirdRight = 10, kSampleFourth = 11;

// Columns from 1, trimmed; empty beyond the line.
std::string Columns(std::string_view ALine, int AFirst, int ALast) {
  // CharSubstr takes a start from 0 and a count, so columns 62 to 66 become start 61 and 5
  // characters.
  return Trim(CharSubstr(ALine, AFirst - 1, ALast - AFirst + 1));
}

bool IsNumber(std::string_view AText, double& AValue) { return !AText.empty() && TryTextToFloat(AText, AValue); }

std::string TwoDecimals(double AValue) { return FloatToStrFixedPoint(AValue, 2); }

// The row gets a free record ID and is marked trst_update before the caller fills in its values.
TGClass_Record* AppendRow(TGClass_Table& ATable) {
  TGClass_TableData* data = ATable.GetTableData();
  TGClass_Record* record = data->AppendRecord(data->RecordIDs_GetFreeRecordID(), true);
  record->SetRecordState(trst_update);
  return record;
}

// A table without the named field is left as it is, so one set of names serves structures that
// lack some of the columns.
void SetByName(TGClass_Table& ATable, TGClass_Record& ARecord, std::string_view AField, std::string_view AValue) {
  const std::int32_t field = ATable.FindFieldIndex(AField);
  if (field >= 0) ARecord.SetValue(field, AValue);
}

// Six or eight digits (day, month, year) in the dotted form; a two-digit year above 19 lies in
// the 1900s. Any other text is kept.
std::string SEPDateText(const std::string& AText) {
  // The size counts bytes, which equals the digits once the text is known to hold nothing else.
  // Day and month are not checked for range.
  if ((AText.size() != 6 && AText.size() != 8) || !ConsistsOfChars(AText, U"0123456789")) return AText;
  std::string year = AText.substr(4);
  // "311219" becomes "31.12.2019", while "311220" becomes "31.12.1920".
  if (year.size() == 2) year = (TextToIntOrZero(year) > 19 ? "19" : "20") + year;
  return AText.substr(0, 2) + "." + AText.substr(2, 2) + "." + year;
}

// The quoted pieces of a text, and the text without them.
void SplitQuoted(const std::string& AText, std::string& AQuoted, std::string& ARest) {
  // "Ton,'alt',Sand" gives the quoted text "alt" and the rest "Ton,Sand"; several quoted pieces
  // are joined with a blank.
  AQuoted.clear();
  ARest.clear();
  std::size_t at = 0;
  while (at < AText.size()) {
    const std::size_t open = AText.find('\'', at);
    const std::size_t close = open == std::string::npos ? open : AText.find('\'', open + 1);
    // Reached both when no quote is left and when the last quote is never closed; in the second
    // case the quote and its text stay in the rest.
    if (close == std::string::npos) {
      ARest += AText.substr(at);
      break;
    }
    ARest += AText.substr(at, open - at);
    if (!AQuoted.empty()) AQuoted += " ";
    AQuoted += AText.substr(open + 1, close - open - 1);
    at = close + 1;
  }
  // The comma that stood before or after a removed piece.
  while (ARest.find(",,") != std::string::npos) ARest.replace(ARest.find(",,"), 2, ",");
  ARest = Trim(TrimRightChar(ARest, U','));
  // Neighbouring commas were merged above, so a removed first piece leaves a single comma here.
  if (!ARest.empty() && ARest.front() == ',') ARest.erase(0, 1);
}

// "1.5-2.0(P=x)" returns "P=x" and sets ABefore to "1.5-2.0". Without an opening parenthesis the
// whole text goes to ABefore and the result is empty; without a closing one the result runs to the
// end. Text after the closing one is dropped.
std::string TextInParentheses(std::string_view APiece, std::string& ABefore) {
  const std::size_t open = APiece.find('(');
  ABefore = Trim(APiece.substr(0, open));
  if (open == std::string_view::npos) return {};
  const std::size_t close = APiece.find(')', open);
  return Trim(APiece.substr(open + 1, close == std::string_view::npos ? close : close - open - 1));
}

}  // namespace

// Returns 0 when done, 1 without a general data structure, 2 when the text ends before a head line
// the filter asks for, and 3 when a needed table is not to be had. Values set before an early
// return stay in the object.
std::uint8_t TGClass_VarnikObject::IMPORT_ReadSEP1(const TStringList& SEP1, const std::vector<TSEPFilterEntry>& ImpFltr) {
  const TGClass_TableStructure* general = TABLES_FindGenDataStructure();
  if (general == nullptr || general->GetFieldDefs() == nullptr) return 1;
  const TGClass_FieldDefs& fields = *general->GetFieldDefs();
  const std::string type = ObjectDescriptor();
  const bool lgrb1 = SameTextAscii(type, kLGRB1);
  const bool lgrb2 = SameTextAscii(type, kLGRB2);

  // Both the number, from 1, of the line held in "line" and the index, from 0, of the next one to
  // fetch.
  int lineCounter = 0;
  std::string line;
  for (const TSEPFilterEntry& entry : ImpFltr) {
    // An entry moves the reader on by one line at most, so the filter must list its entries in
    // ascending line order and name every head line at least once.
    if (entry.LineNr > lineCounter) {
      // The line being left is read for its fixed columns before it is replaced. On the first
      // entry the number is still 0, for which the call does nothing.
      IMPORT_ReadSEPFixedLine(lineCounter, line);
      if (lineCounter >= SEP1.Count()) return 2;
      line = SEP1[lineCounter++];
    }
    const int length = CharLength(line);
    std::string text;
    bool complete = false;
    if (entry.FLen == 0) {
      text = Trim(CharSubstr(line, entry.FBeg - 1, kMaxRestOfLine));
      complete = length >= entry.FBeg;
    } else {
      text = Trim(CharSubstr(line, entry.FBeg - 1, entry.FLen));
      // A field counts only if the line reaches its last column: FBeg 11 with FLen 3 needs 13
      // characters. A shorter line leaves the object's value untouched.
      complete = length >= entry.FBeg + entry.FLen - 1;
    }
    // These defaults stand in for blank columns, but a line too short for the field still gets
    // none, because the test on "complete" follows.
    if (text.empty()) {
      if (entry.FPos == 6) text = "0";
      if (entry.FPos == 13 && entry.LineNr == 2 && entry.FBeg == 14) text = "1";
      if (entry.FPos == 14 && entry.LineNr == 2 && entry.FBeg == 15) text = "U";
    }
    if (!complete || text.empty()) continue;
    // Position 200 is a combined date and no field number, so it must be handled before the range
    // check below. "05112001" is split into "05", "11" and "2001".
    if (lgrb2 && entry.FPos == 200) {
      GENDATA_SetFieldContent("BZEITA_T", CharSubstr(text, 0, 2), true, false);
      GENDATA_SetFieldContent("BZEITA_M", CharSubstr(text, 2, 2), true, false);
      GENDATA_SetFieldContent("BZEITA_J", CharSubstr(text, 4, 4), true, false);
      continue;
    }
    // Filter positions count from 1, the field definitions from 0.
    if (entry.FPos < 1 || entry.FPos > fields.FieldCount()) continue;
    const TGClass_FieldDef& field = *fields.FieldDef(entry.FPos - 1);
    // For LGRBSTV1 the field at position 28 is treated as a date whatever its declared type.
    if (field.Field_TypeC() == U'D' || (lgrb1 && entry.FPos == 28)) text = SEPDateText(text);
    GENDATA_SetFieldContent(field.Field_Name(), text, true, false);
  }
  // The last head line has its fixed meaning as well.
  IMPORT_ReadSEPFixedLine(lineCounter, line);

  // Must follow the head loop, since the editor record copies author, recorder and dates from the
  // general data just read.
  if (lgrb2) {
    GENDATA_SetFieldContent("ORIGNAME", GENDATA_GetLongName(), true, false);
    GENDATA_SetFieldContent("VERTR", "2", true, false);
    GENDATA_SetFieldContent("UEBERVON", "FR", true, false);
    TGClass_Table* editors = TABLES_TableNeeded("LGR2SVST");
    if (editors == nullptr) return 3;
    TGClass_Record* record = AppendRow(*editors);
    record->SetValue(2, "0");
    record->SetValue(3, GENDATA_GetFieldContent("AUTOR"));
    record->SetValue(4, GENDATA_GetFieldContent("AUFDAT"));
    record->SetValue(5, "FR");
    record->SetValue(7, GENDATA_GetFieldContent("ERFNAME"));
    record->SetValue(8, GENDATA_GetFieldContent("ERFDAT"));
  }

  const std::string layerDesc = LAYERS_GetSEPTabDesc();
  TGClass_Table* layers = layerDesc.empty() ? nullptr : TABLES_TableNeeded(layerDesc);
  if (layers == nullptr) return 3;
  // May be null: the layers are then still read and only their sample part is skipped.
  TGClass_Table* samples = TABLES_TableNeeded(9);
  std::string collected;
  // Starts at the first line after those the filter used up.
  for (int i = lineCounter; i < SEP1.Count(); ++i) {
    const std::string& layerLine = SEP1[i];
    if (CharLength(layerLine) < kLayerTextColumn) continue;
    std::int32_t record = kFirstLayerRecord;
    // Columns 11 to 13 hold the record number. An unreadable one counts as 100, so the line is
    // kept as layer text, whereas "099" is skipped.
    if (!TryParseInt32(CharSubstr(layerLine, 10, 3), record)) record = kFirstLayerRecord;
    if (record < kFirstLayerRecord) continue;
    collected += CharSubstr(layerLine, kLayerTextColumn - 1);
    // A layer text may run over several lines; it is collected until a "$" turns up and then
    // stored as one layer. Text with no "$" after it makes no layer.
    if (collected.find('$') == std::string::npos) continue;
    IMPORT_AddSEPLayer(*layers, samples, TrimRightChar(collected, U'$'));
    collected.clear();
  }
  TABLES_CalculateUpdated();
  return 0;
}

void TGClass_VarnikObject::IMPORT_ReadSEPFixedLine(int ALineNumber, const std::string& ALine) {
  if (ALineNumber == 14) {
    const std::string diameter = Columns(ALine, 62, 66);
    if (diameter.empty()) return;
    TGClass_Table* bore = TABLES_TableNeeded(4);
    if (bore == nullptr) return;
    TGClass_Record* record = AppendRow(*bore);
    const double elevation = GENDATA_GetElevation();
    SetByName(*bore, *record, "BLBEG", TwoDecimals(0));
    // Without a finite elevation the end depth stays unset, while the record itself is kept.
    if (std::isfinite(elevation)) SetByName(*bore, *record, "BLEND", TwoDecimals(elevation));
    SetByName(*bore, *record, "BLWIDE", std::to_string(TextToIntOrZero(diameter)));
  } else if (ALineNumber >= 15 && ALineNumber <= 17) {
    const bool first = ALineNumber == 15;
    const std::string from = first ? Columns(ALine, 52, 56) : Columns(ALine, 15, 19);
    const std::string to = first ? Columns(ALine, 57, 61) : Columns(ALine, 21, 25);
    const std::string width = first ? Columns(ALine, 62, 65) : Columns(ALine, 27, 30);
    const std::string material = first ? Columns(ALine, 66, 79) : Columns(ALine, 32, 45);
    double fromDepth = 0, toDepth = 0, widthValue = 0;
    // The depths must be numbers, but the width only has to be present: a width that is no number
    // is stored as "0" below.
    if (width.empty() || !IsNumber(from, fromDepth) || !IsNumber(to, toDepth)) return;
    TGClass_Table* elements = TABLES_TableNeeded(6);
    if (elements == nullptr) return;
    TGClass_Record* element = AppendRow(*elements);
    SetByName(*elements, *element, "TOURID", std::to_string(ALineNumber - 14));
    SetByName(*elements, *element, "ELCODE", "fir");
    SetByName(*elements, *element, "ELTYP", "Filterrohr");
    if (!material.empty()) SetByName(*elements, *element, "ELMAT", material);
    SetByName(*elements, *element, "ELBEG", TwoDecimals(fromDepth));
    SetByName(*elements, *element, "ELEND", TwoDecimals(toDepth));
    SetByName(*elements, *element, "ELWIDE",
              IsNumber(width, widthValue) ? FloatToStrFixedPoint(widthValue, 0) : std::string("0"));
    const std::int32_t invidField = elements->FindFieldIndex("INVID");
    if (invidField < 0) return;
    // The new INVID counts the element itself, which carries none yet.
    const std::string invid = TABLES_GetNewInvID(*elements, invidField);
    // The element and the row added to table 8 carry the same INVID, which is what links them.
    element->SetValue(invidField, invid);
    if (TGClass_Table* points = TABLES_TableNeeded(8)) {
      TGClass_Record* point = AppendRow(*points);
      SetByName(*points, *point, "INVZBEG", TwoDecimals(fromDepth));
      SetByName(*points, *point, "INVZEND", TwoDecimals(toDepth));
      SetByName(*points, *point, "INVID", invid);
    }
  } else if (ALineNumber == 18) {
    struct TSection {
      int From, To;
      bool Barrier;
    };
    // First columns of the from and to depths, each five columns wide: the first section reads 15
    // to 19 and 20 to 24. Barrier and gravel sections alternate.
    static constexpr TSection kSections[] = {{15, 20, true}, {25, 30, false}, {36, 41, true},
                                             {46, 51, false}, {57, 62, true}, {67, 72, false}};
    for (const TSection& section : kSections) {
      double fromDepth = 0, toDepth = 0;
      // A section lacking either depth is skipped on its own; those after it are still read.
      if (!IsNumber(Columns(ALine, section.From, section.From + 4), fromDepth) ||
          !IsNumber(Columns(ALine, section.To, section.To + 4), toDepth))
        continue;
      TGClass_Table* backfill = TABLES_TableNeeded(5);
      if (backfill == nullptr) return;
      TGClass_Record* record = AppendRow(*backfill);
      SetByName(*backfill, *record, "VFBEG", TwoDecimals(fromDepth));
      SetByName(*backfill, *record, "VFEND", TwoDecimals(toDepth));
      SetByName(*backfill, *record, "VFCODE", section.Barrier ? "ts" : "fik");
      SetByName(*backfill, *record, "VFTYP", section.Barrier ? "Wassersperre" : "Kiesschüttung");
    }
  }
}

// The text is split at "/": part k goes to the field k places after the to-depth, so part 0 is the
// to-depth itself. Part 5 is divided into quoted and other text, part 6 holds the samples, and
// further parts are ignored.
void TGClass_VarnikObject::IMPORT_AddSEPLayer(TGClass_Table& ALayers, TGClass_Table* ASamples,
                                              const std::string& AText) {
  const TGClass_TableStructure& structure = *ALayers.GetTableStructure();
  const std::int32_t depthTo = structure.GetDepthToFldNr();
  if (depthTo < 0) return;
  TStringList parts;
  SplitAtChar(AText, U'/', parts, false, true);
  TGClass_Record* layer = AppendRow(ALayers);
  for (int k = 0; k < parts.Count() && k < 7; ++k) {
    const std::string& part = parts[k];
    if (part.empty()) continue;
    if (k == 6) {
      if (ASamples != nullptr) IMPORT_AddSEPSamples(*ASamples, part);
      continue;
    }
    if (k == 5) {
      std::string quoted, rest;
      SplitQuoted(part, quoted, rest);
      if (!quoted.empty()) layer->SetValue(kQuotedTextField, quoted);
      if (!rest.empty()) layer->SetValue(depthTo + k, rest);
      continue;
    }
    layer->SetValue(depthTo + k, part);
  }
  if (SameTextAscii(ALayers.GetTableDescriptor(), "LGR2SVDA")) layer->SetValue(2, "0");
  // Must come last, as it reads back the fields filled above and rewrites them.
  IMPORT_RecodeSEPRecord(*layer, structure);
}

// Samples are separated by ";" and their pieces by ",", as in "1.50-2.00(P),A(B),C(l:r),D". For
// the two LGRB types only depths and kind are stored.
void TGClass_VarnikObject::IMPORT_AddSEPSamples(TGClass_Table& ASamples, const std::string& AText) {
  const bool lgrb =
      SameTextAscii(ObjectDescriptor(), kLGRB1) || SameTextAscii(ObjectDescriptor(), kLGRB2);
  TStringList pieces;
  SplitAtChar(AText, U';', pieces, true, true);
  for (const std::string& sample : pieces) {
    TStringList parts;
    SplitAtChar(sample, U',', parts, false, true);
    TGClass_Record* record = AppendRow(ASamples);
    // The key joins project, object and record: object 12 with record 7 ends in "0012PRB007".
    record->SetValue(2, ProjectID() + PadLeftChar(std::to_string(ObjectID()), U'0', 4) + "PRB" +
                            PadLeftChar(std::to_string(record->RecordID), U'0', 3));
    std::string depths;
    const std::string kind = TextInParentheses(parts[0], depths);
    double from = 0, to = 0;
    const bool hasFrom = IsNumber(Trim(CopyBeforeChar(depths, U'-', true)), from);
    const bool hasTo = depths.find('-') != std::string::npos && IsNumber(Trim(CopyAfterChar(depths, U'-', false)), to);
    if (hasFrom) record->SetValue(kSampleFrom, TwoDecimals(from));
    // A to-depth written as 0, or none at all, is the from-depth.
    if (hasFrom && (!hasTo || to == 0)) to = from;
    // "1.5-0" stores 1.50 for both depths, while "-2.0" has no from-depth and stores only the
    // to-depth 2.00.
    if (hasFrom || hasTo) record->SetValue(kSampleTo, TwoDecimals(to));
    const std::string kindCode = CopyBeforeChar(kind, U'=', true);
    if (!kindCode.empty()) record->SetValue(kSampleKind, kindCode);
    if (lgrb) continue;
    std::string before;
    if (parts.Count() > 1) {
      // In "A(B)" the outer text goes to field 7 and the inner one to field 6, the reverse of
      // their order in the text.
      const std::string inside = TextInParentheses(parts[1], before);
      if (!before.empty()) record->SetValue(kSampleSecond, before);
      if (!inside.empty()) record->SetValue(kSampleSecondIn, inside);
    }
    if (parts.Count() > 2) {
      const std::string inside = TextInParentheses(parts[2], before);
      if (!before.empty()) record->SetValue(kSampleThird, before);
      if (!inside.empty()) {
        // "l:r" is divided between fields 9 and 10; without a colon field 10 stays unset.
        record->SetValue(kSampleThirdLeft, CopyBeforeChar(inside, U':', true));
        if (inside.find(':') != std::string::npos) record->SetValue(kSampleThirdRight, CopyAfterChar(inside, U':', false));
      }
    }
    if (parts.Count() > 3 && !parts[3].empty()) record->SetValue(kSampleFourth, parts[3]);
  }
}

// With d as the to-depth field, the texts of d + 1 to d + 5 are cut into codes. Codes with a group
// option move to d + 7 to d + 10, the others are put together again in their own field. All
// results are gathered in "texts" first and written in a second pass.
void TGClass_VarnikObject::IMPORT_RecodeSEPRecord(TGClass_Record& ARecord, const TGClass_TableStructure& TabDef) const {
  if (!TabDef.IsSEPCompatible(-1)) return;
  const std::int32_t depthTo = TabDef.GetDepthToFldNr();
  const TGClass_FieldDefs* fields = TabDef.GetFieldDefs();
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();
  if (depthTo < 0 || fields == nullptr || registration == nullptr) return;
  // Markers for the cut codes 4 to 8 in this order, so cut code 5 gives "P:".
  static constexpr std::string_view kMarkers[] = {"S:", "P:", "G:", "F:", "Z:"};
  // New texts of the fields d + 1 to d + 10; the code groups d + 7 to d + 10 start empty.
  std::string texts[11];
  std::u32string groupCutChars[11];
  for (std::int32_t f = 1; f <= 5; ++f) {
    const std::int32_t field = depthTo + f;
    if (field >= fields->FieldCount()) break;
    const std::string dictionary = fields->GetFieldDictionaryDesc(field);
    // A field without a dictionary has no codes to move: it keeps its text.
    if (dictionary.empty() || registration->GetDictionaryByDescriptor(dictionary) == nullptr) {
      texts[f] = ARecord.GetValue(field);
      continue;
    }
    TDictionaryParseHelper parser(*registration, ARecord.GetValue(field), dictionary, TabDef.IsSEPCompatible(field),
                                  TabDef.GetSEPDefWB(field));
    std::string& text = texts[f];
    // Cut code 0 ends the field, 1 and 2 are free text, 13 adds just the separator, and the rest
    // are looked up as dictionary codes.
    for (;;) {
      parser.NextCut();
      if (parser.CutCode == 0) break;
      const std::string cutChar = parser.CutChar != 0 ? CharToUtf8(parser.CutChar) : std::string();
      // The piece goes back with its opening quote and no closing one, and nothing after it is
      // read.
      if (parser.CutCode == 1) {
        text += "'" + parser.CutTeil;
        break;
      }
      if (parser.CutCode == 2) {
        text += "'" + parser.CutTeil + "'" + cutChar;
        continue;
      }
      if (parser.CutCode == 13) {
        text += cutChar;
        continue;
      }
      const TGClass_Dictionary* final = parser.FinalDictionary;
      if (final == nullptr) continue;  // a dictionary that is not registered
      const TGClass_DictionaryCode* code = final->SEARCH_CODEExt(parser.CutTeil, parser.FZ, nullptr);
      static constexpr std::int32_t kGroupTargets[] = {7, 8, 9, 10};
      bool grouped = false;
      // The first option the code has decides the target: option 0 sends it to d + 7, option 3 to
      // d + 10. A code not found in the dictionary is not grouped and keeps its place.
      if (code != nullptr)
        for (std::int32_t option = 0; option < 4 && !grouped; ++option) {
          if (!code->HasCodeGroupOption(option)) continue;
          const std::int32_t target = kGroupTargets[option];
          const std::string alternate = option == 2 ? code->DefaultNormText() : std::string();
          // The target text so far is passed in and replaced by the result, so codes from several
          // source fields gather in one target.
          texts[target] = parser.AppendCode(texts[target], final->Description()->Dic_CutChar(), alternate);
          grouped = true;
        }
      // A moved code must not be added to its own field as well.
      if (grouped) continue;
      const std::string marker = parser.CutCode >= 4 && parser.CutCode <= 8
                                     ? std::string(kMarkers[parser.CutCode - 4])
                                     : std::string();
      text += marker + parser.AppendCodeExtensions(parser.CutTeil);
    }
    if (const TGClass_Dictionary* own = parser.FieldDictionary) groupCutChars[f] = own->Description()->Dic_CutChar();
  }
  // Runs only after all five source fields are parsed, because even the last of them can still add
  // to d + 7 to d + 10.
  for (std::int32_t f = 1; f <= 10; ++f) {
    const std::int32_t field = depthTo + f;
    if (field >= fields->FieldCount()) break;
    std::string& text = texts[f];
    // Drops one separator left at the end, so "fS;" becomes "fS". In the fields after d + 5 a
    // comma counts as a separator too.
    if (!text.empty() && text.back() != ')') {
      const char32_t last = LastChar(text);
      if (last == U';' || groupCutChars[f].find(last) != std::u32string::npos || (f > 5 && last == U','))
        text = CharSubstr(text, 0, CharLength(text) - 1);
    }
    // Field d + 6 is always emptied, and the targets lose any earlier content.
    ARecord.SetValue(field, f == 6 ? std::string() : text);
  }
}

}  // namespace varnik
