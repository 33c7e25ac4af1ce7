// The SEP text of an object: a free comment line, head lines of 80 fixed columns whose fields the
// object type's SEP filter places, then the layer texts in lines of 63 characters. Every line
// after the comment starts with the 10-character record key and a three-digit record number.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/NumberText.h"
#include "core/text/StringBuild.h"
#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/Utf8.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"
#include "query/ObjectQuery.h"

namespace varnik {
namespace {

// The first four filter entries describe the key, which the writer builds itself.
constexpr std::size_t kKeyEntries = 4;
constexpr int kHeadLineBlanks = 67;
constexpr int kArchiveNumberWidth = 4;
// Line 2 marks its record as a "U" record at column 31.
constexpr std::int32_t kMarkedLine = 2;
constexpr std::size_t kMarkColumn = 31;
constexpr std::int32_t kFirstLayerRecord = 100;
constexpr std::int32_t kLastRecordNumber = 999;
constexpr int kLayerPieceLength = 63;
constexpr std::size_t kSlashesBeforeSamples = 6;
constexpr std::string_view kComponentLinePrefix = "  >";

// Sample record fields as the SEP sample text orders them.
constexpr std::int32_t kSampleFrom = 3, kSampleTo = 4, kSampleKind = 5, kSampleSecondIn = 6, kSampleSecond = 7,
                       kSampleThird = 8, kSampleThirdLeft = 9, kSampleThirdRight = 10, kSampleFourth = 11;

std::u32string Blanks(std::size_t count) { return std::u32string(count, U' '); }

// Padded with blanks on the right and cut, both to AWidth characters.
std::u32string FitToWidth(std::u32string AValue, std::size_t AWidth) {
  AValue.resize(AWidth, U' ');
  return AValue;
}

// "DD.MM.YYYY" as eight digits, or six with a six-column field; other texts lose the same
// characters.
std::u32string SEPDate(std::u32string AValue, std::uint8_t AWidth) {
  if (AValue.size() > 2) AValue.erase(2, 1);
  if (AValue.size() > 5) AValue.erase(4, 1);
  if (AWidth == 6 && AValue.size() > 7) AValue.erase(4, 2);
  return AValue;
}

// Right-aligned with the entry's decimals and "."; blanks for an empty or non-numeric value.
std::u32string SEPNumber(std::string_view AValue, const TSEPFilterEntry& AEntry) {
  double number = 0;
  if (AValue.empty() || !TryTextToFloat(AValue, number)) return Blanks(AEntry.FLen);
  const std::u32string digits = Utf8ToU32(FloatToStrFixedPoint(number, AEntry.FDec));
  if (digits.size() >= AEntry.FLen) return digits;
  return Blanks(AEntry.FLen - digits.size()) + digits;
}

void PlaceAt(std::u32string& ALine, std::size_t AColumn, const std::u32string& AValue) {
  const std::size_t start = AColumn > 0 ? AColumn - 1 : 0;
  if (ALine.size() < start + AValue.size()) ALine.resize(start + AValue.size(), U' ');
  ALine.replace(start, AValue.size(), AValue);
}

std::string TwoDecimals(const TGClass_Record& ARecord, std::int32_t AField) {
  double number = 0;
  return TryTextToFloat(ARecord.GetValueView(AField), number) ? FloatToStrFixedPoint(number, 2) : std::string();
}

std::string InParentheses(const std::string& AText) { return AText.empty() ? AText : "(" + AText + ")"; }

// One sample: "from-to", the kind in parentheses, then the further pieces after ",", each at its
// place so that a reader counting the commas finds it; trailing empty pieces are left out.
std::string SampleText(const TGClass_Record& ASample, bool ALGRBType) {
  std::string text = TwoDecimals(ASample, kSampleFrom) + "-" + TwoDecimals(ASample, kSampleTo) +
                     InParentheses(ASample.GetValue(kSampleKind));
  std::vector<std::string> pieces{ASample.GetValue(kSampleSecond) + InParentheses(ASample.GetValue(kSampleSecondIn))};
  if (!ALGRBType) {
    const std::string left = ASample.GetValue(kSampleThirdLeft);
    const std::string right = ASample.GetValue(kSampleThirdRight);
    pieces.push_back(ASample.GetValue(kSampleThird) +
                     (left.empty() && right.empty() ? std::string() : "(" + left + ":" + right + ")"));
    pieces.push_back(ASample.GetValue(kSampleFourth));
  }
  while (!pieces.empty() && pieces.back().empty()) pieces.pop_back();
  for (const std::string& piece : pieces) text += "," + piece;
  return text;
}

std::string SamplesText(const TGClass_Table& ASamples, bool ALGRBType) {
  std::string text;
  for (std::int32_t i = 0; i < ASamples.RecordCount(); ++i) {
    if (i > 0) text += ";";
    text += SampleText(*ASamples.FindRecord(i), ALGRBType);
  }
  return text;
}

// The layer text with its samples: "/" up to six separators before them, "$" at the end.
std::string WithSamples(std::string ALayerText, const TGClass_Table& ASamples, bool ALGRBType) {
  ALayerText = TrimRightChar(ALayerText, U'$');
  std::size_t slashes = 0;
  for (const char c : ALayerText) slashes += c == '/' ? 1 : 0;
  for (; slashes < kSlashesBeforeSamples; ++slashes) ALayerText += "/";
  return ALayerText + SamplesText(ASamples, ALGRBType) + "$";
}

class THeadLines {
 public:
  THeadLines(std::string AKey, std::string AComment, TStringList& ALines)
      : FKey(std::move(AKey)), FLine(Utf8ToU32(AComment)), FLines(ALines) {}

  // The line of the entry, finishing the current one when the entry lies beyond it.
  std::u32string& LineFor(const TSEPFilterEntry& AEntry) {
    if (AEntry.LineNr > FLineNumber) {
      Finish();
      ++FLineNumber;
      FLine = Utf8ToU32(FKey + IntToStrZeroPad(AEntry.LineNr - 1, 3)) + Blanks(kHeadLineBlanks);
    }
    return FLine;
  }

  void Finish() {
    if (FLineNumber == kMarkedLine) PlaceAt(FLine, kMarkColumn, U"U");
    FLines.Add(U32ToUtf8(FLine));
  }

 private:
  std::string FKey;
  std::u32string FLine;
  TStringList& FLines;
  std::int32_t FLineNumber = 1;
};

}  // namespace

TSEPWriteResult TGClass_VarnikObject::EXPORT_WriteSEPToStrings(TStringList& ResultStrings) {
  const TGClass_TableStructure* general = TABLES_FindGenDataStructure();
  if (general == nullptr || general->GetFieldDefs() == nullptr) return sepw_NoGeneralDataStructure;
  std::vector<TSEPFilterEntry> entries;
  if (!SEPFilterList().FilterEntries(ObjectDescriptor(), entries)) return sepw_NoFilter;

  const std::string mapSheet = GENDATA_GetFieldContent("TK25");
  const std::string archiveSection = GENDATA_GetFieldContent("ARFACH");
  const std::string archiveNumber = GENDATA_GetFieldContent("ARNUM");
  if (CharLength(archiveNumber) > kArchiveNumberWidth) return sepw_ColumnsOverflow;
  const std::string key = (CharLength(mapSheet) == 4 ? mapSheet : "0000") +
                          (CharLength(archiveSection) == 2 ? archiveSection : "HY") +
                          PadLeftChar(archiveNumber, U'0', kArchiveNumberWidth);

  // Built apart and appended at the end: an object left out leaves no lines behind.
  TStringList lines;
  THeadLines head(key, GENDATA_GetFieldContent("KOMMENTAR"), lines);
  const TGClass_FieldDefs& fields = *general->GetFieldDefs();
  for (std::size_t e = kKeyEntries; e < entries.size(); ++e) {
    const TSEPFilterEntry& entry = entries[e];
    std::u32string& line = head.LineFor(entry);
    if (entry.FPos < 1 || entry.FPos > fields.FieldCount()) continue;
    const TGClass_FieldDef& field = *fields.FieldDef(entry.FPos - 1);
    const std::string content = GENDATA_GetFieldContent(field.Field_Name());
    std::u32string value;
    if (field.Field_TypeC() == U'D')
      value = SEPDate(Utf8ToU32(content), entry.FLen);
    else if (field.Field_TypeC() == U'N')
      value = SEPNumber(content, entry);
    else
      value = Utf8ToU32(content);
    PlaceAt(line, entry.FBeg, FitToWidth(std::move(value), entry.FLen));
  }
  head.Finish();

  const bool lgrbType = SameTextAscii(ObjectDescriptor(), "LGRBSTV1") || SameTextAscii(ObjectDescriptor(), "LGRBSTV2");
  const std::string layerTable =
      SameTextAscii(ObjectDescriptor(), "LGRBSTV2") ? LAYERS_GetBestLGRB2() : LAYERS_GetSEPTabDesc();
  if (TABLES_FindDataStructure(layerTable) == nullptr) {
    ResultStrings.AddStrings(lines);
    return sepw_NoLayerStructure;
  }
  TStringList layerTexts;
  LAYERS_CreateFullTextSEPExport(layerTable, layerTexts);
  std::int32_t recordNumber = kFirstLayerRecord;
  std::int32_t mainIndex = -1;
  for (const std::string& layerText : layerTexts) {
    // Component lines carry no samples of their own: the samples belong to the main layer.
    const bool component = layerText.starts_with(kComponentLinePrefix);
    if (!component) ++mainIndex;
    if (layerText.empty()) continue;
    std::string text = layerText;
    if (!component)
      if (std::unique_ptr<TGClass_Table> samples = SAMPLES_CreateSampleList(layerTable, mainIndex, -1))
        text = WithSamples(std::move(text), *samples, lgrbType);
    const std::u32string characters = Utf8ToU32(text);
    for (std::size_t start = 0; start < characters.size(); start += kLayerPieceLength) {
      if (recordNumber > kLastRecordNumber) return sepw_ColumnsOverflow;
      lines.Add(key + IntToStrZeroPad(recordNumber++, 3) + U32ToUtf8(characters.substr(start, kLayerPieceLength)));
    }
  }
  ResultStrings.AddStrings(lines);
  return sepw_Done;
}

}  // namespace varnik
