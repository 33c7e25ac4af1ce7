// The layer-description items: the SEP3 and Saxony lithology generators (one node per rock
// component, from a temporary component table) and the SEP3 colour and genesis items (the
// first code a code list translates).
#include <cmath>
#include <memory>

#include "catalogues/dictionaries/Dictionary.h"
#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryParseHelper.h"
#include "catalogues/sep3/SEP3Tree.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "core/text/Trim.h"
#include "core/text/Utf8.h"
#include "core/util/MathFunctions.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "core/util/VarnikError.h"
#include "exchange/xml/XmlDocument.h"
#include "exchange/xml/XmlTransformRules.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {

namespace {

// Fields of the SEP3 layer table read by position.
constexpr std::int32_t kPetrographyField = 9;
constexpr std::int32_t kGenesisField = 10;
constexpr std::int32_t kColourField = 11;
// Below a SEP3 lithology node this is the component row's "ROCKCOLOR".
constexpr std::int32_t kColourItemField = 2;
constexpr std::int32_t kMainTypeOption = 2;
constexpr std::int32_t kMinorTypeOption = 7;
// A minor code without a positive count of its own gets this weight. CalculateLithoPercentages
// divides weights by 5, so it stands for three fifths of a full minor slot.
constexpr std::int32_t kDefaultMinorWeight = 3;
// The mapping list below has eleven entries, so when every one yields a row the last two, PET20
// and PET21, no longer fit.
constexpr std::int32_t kMaxSaxonyRows = 9;

// The enumerators serve as column positions in the temporary table, whose columns NewLithoTable
// adds in the order of kLithoFields. Both lists have to change together. RockColor must also stay
// at position 2, because DoTransform_ColorSEP3 reads it there through kColourItemField.
enum TLithoField : std::int32_t { RockName, Percentage, RockColor, RockColorMixture, PercentageFrom, PercentageTo };
constexpr const char* kLithoFields[] = {"ROCKNAME",         "PERCENTAGE",     "ROCKCOLOR",
                                        "ROCKCOLORMIXTURE", "PERCENTAGEFROM", "PERCENTAGETO"};
// A code with one of these types is not counted as a minor component even if it has the minor
// type. It can still count as a main one.
constexpr const char* kMinorExcludedTypes[] = {"PetN_dif", "PetN_Z", "Ergaenz_", "Spetro_", "Fossil_", "Min_"};

// A zero means that the column stays unset. PET5 below, with 0, 30, 50, fills PERCENTAGEFROM and
// PERCENTAGETO and leaves PERCENTAGE alone.
struct TLithoMapping {
  const char* FldName;
  double Percentage;
  double PercentageFrom;
  double PercentageTo;
};
constexpr TLithoMapping kSaxonyMappings[] = {
    {"PET5", 0, 30, 50},  {"PET6", 0, 30, 50},  {"PET7", 20, 0, 0}, {"PET16", 20, 0, 0},
    {"PET17", 20, 0, 0},  {"PET8", 10, 0, 0},   {"PET18", 10, 0, 0}, {"PET19", 10, 0, 0},
    {"PET9", 0, 1, 4},    {"PET20", 0, 1, 4},   {"PET21", 0, 1, 4},
};

std::unique_ptr<TGClass_Table> NewLithoTable() {
  auto table = TG_Varnik::CreateRoot<TGClass_Table>();
  for (const char* field : kLithoFields) table->OwnTableStructure()->GetFieldDefs()->AddField(field, "C", 254, 0);
  return table;
}

// A share in the run's number format.
std::string ShareText(double AValue, const TCallParam& ACallParam) {
  std::string text = FloatToStrPoint(AValue);
  // Without a number format the point stays as it is. With a comma as separator, 27.27 becomes
  // "27,27".
  const char32_t separator = ACallParam.NumberFormat != nullptr ? ACallParam.NumberFormat->DecimalSeparator : U'.';
  if (const std::size_t point = text.find('.'); point != std::string::npos && separator != U'.')
    text.replace(point, 1, CharToUtf8(separator));
  return text;
}

// The id is tested before the cast, since a negative one would turn into a large unsigned number.
// Type names the dictionary could not resolve to a positive id thus match no code.
bool HasType(const TSEP3_NodeCodeInfo& AInfo, std::int32_t AType) {
  return AType > 0 && AInfo.DictCode->HasTypeID(static_cast<std::uint32_t>(AType));
}

// The copies are filled from the table's rows; it stays with the document until the run ends.
void MultiplyByTable(TGClass_XML_Node& ANode, const TCallParam& ACallParam, std::unique_ptr<TGClass_Table> ATable) {
  TGClass_XML_Document* document = ANode.Document();
  // With an empty table MultiplyMyself returns before it removes anything, so the generator node
  // then stays in place without copies.
  ANode.MultiplyMyself(ACallParam, *ATable, true);
  document->AddNodeToFreeList(std::move(ATable));
}

double RoundToHundredths(double AValue) { return RoundToPowerOfTen(AValue, -2); }

}  // namespace

// Splits 100 percent between main and minor components. A main component counts 1.2 slots and a
// minor one 1 slot, and a minor one takes weight/5 of its slot. One main and one minor of weight
// 3: 100 / 2.2 * 3 / 5 gives 27.27, and the main one gets the remaining 72.73. Without main
// components the main share stays 0 and nothing tops the minor shares up to 100.
void CalculateLithoPercentages(std::int32_t AMainCount, const std::vector<std::int32_t>& AMinorWeights,
                               double& AMainPercentage, std::vector<double>& AMinorPercentages) {
  const auto minorCount = static_cast<std::int32_t>(AMinorWeights.size());
  AMinorPercentages.clear();
  AMainPercentage = 0;
  double minorSum = 0;
  bool failed = false;
  for (const std::int32_t weight : AMinorWeights) {
    // The loop runs only with at least one minor component, so for a main count of zero or more
    // the divisor is at least 1.
    const double share = RoundToHundredths(100.0 / (AMainCount * 1.2 + minorCount) * weight / 5.0);
    failed = failed || !std::isfinite(share);
    AMinorPercentages.push_back(share);
    minorSum += share;
  }
  // The remainder is taken from the rounded minor shares, so with one main component the shares
  // add up to 100. Several main ones are rounded again: three without minors get 33.33 each, 99.99
  // together.
  if (AMainCount > 0)
    AMainPercentage = RoundToHundredths(minorCount == 0 ? 100.0 / AMainCount : (100.0 - minorSum) / AMainCount);
  // The exception is an EVarnikError, which TransformSelf of the node catches and turns into the
  // node's text if that is still empty.
  if (failed || !std::isfinite(AMainPercentage))
    throw EVarnikError::CreateStr("internal Error: 29112/210111    AN=" + std::to_string(minorCount) +
                                  "AH=" + std::to_string(AMainCount));
}

// ---- Shared steps ----

TGClass_Dictionary* TXmlTransformRules::SEP3ItemDictionary(const TGClass_XML_Node& ANode, const TCallParam& ACallParam,
                                                           std::string_view ADescriptor) const {
  // Common gate of the SEP3 items. Null means that there is nothing to do, be it for lack of an
  // object, record, document or dictionary or because the object is not SEP3. The callers then
  // return without reporting an error, and may use Rec and Document() unchecked otherwise.
  const TGClass_VarnikObject* object = ANode.LocObj();
  if (object == nullptr || ACallParam.Rec == nullptr || ANode.Document() == nullptr || !object->IsSEP3()) return nullptr;
  const ILoadedDictionaries* dictionaries = Dictionaries();
  return dictionaries != nullptr ? dictionaries->GetDictionaryByDescriptor(ADescriptor) : nullptr;
}

// Parses the text into a code tree and hands its known codes to AOnCode in tree order until that
// returns true. Unknown codes are reported as export errors and skipped, so one bad code does not
// stop the rest, and the callbacks can rely on a found code.
void TXmlTransformRules::WalkSEP3Codes(TGClass_XML_Node& ANode, TExportErrorType AErrorType,
                                       std::string_view ADescriptor, std::string_view AText,
                                       const std::function<bool(const TSEP3_NodeCodeInfo&)>& AOnCode) const {
  auto tree = TG_Varnik::CreateRoot<TVarnikTreeSEP3>();
  tree->SetDictionaries(Dictionaries());
  tree->CreateTree(ADescriptor, TrimRight(AText), 0, 0, false, 0);
  for (TGClass_VarnikTreeNode* node = tree->RootNode(); node != nullptr; node = node->GetNext()) {
    TSEP3_NodeCodeInfo info;
    if (!tree->GetNodeCodeInfo(node, 0, Klartext, info)) continue;
    if (!info.CodeFound) {
      ANode.Document()->AddExportError(AErrorType, ANode.TagName(),
                                       GetResourceTextFmt(kMsgWrongLayerDescriptionAtCode, {std::string(AText), info.TheCode}));
      continue;
    }
    if (AOnCode(info)) return;
  }
}

// ---- SEP3 lithology ----

void TXmlTransformRules::DoTransform_LithoSEP3(TGClass_XML_Node& ANode, const TCallParam& ACallParam) {
  const TGClass_Dictionary* dictionary = SEP3ItemDictionary(ANode, ACallParam, "S3PETRO");
  if (dictionary == nullptr) return;
  // Rec has to be a row of the SEP3 layer table here, because both fields are read by position.
  const std::string petrography = ACallParam.Rec->GetValue(kPetrographyField);
  if (petrography.empty()) return;
  const std::string colour = ACallParam.Rec->GetValue(kColourField);

  // Collecting.
  const std::int32_t mainType = dictionary->TYPES_GetTypeIDByTypeOption(kMainTypeOption);
  const std::int32_t minorType = dictionary->TYPES_GetTypeIDByTypeOption(kMinorTypeOption);
  std::vector<std::int32_t> excluded;
  for (const char* name : kMinorExcludedTypes) excluded.push_back(dictionary->TYPES_GetTypeID(name));
  std::vector<std::string> mainCodes;
  std::vector<std::string> minorCodes;
  std::vector<std::int32_t> minorWeights;
  WalkSEP3Codes(ANode, eet_Sep3Litho, "S3PETRO", petrography, [&](const TSEP3_NodeCodeInfo& info) {
    // The two tests are independent: a code with the main and the minor type goes into both lists
    // and later gives two rows.
    bool minor = HasType(info, minorType);
    for (const std::int32_t type : excluded) minor = minor && !HasType(info, type);
    if (minor) {
      minorCodes.push_back(info.TheCode);
      // Pushed together with the code, so that weights, codes and the computed shares keep the
      // same index.
      minorWeights.push_back(info.Zahl > 0 ? info.Zahl : kDefaultMinorWeight);
    }
    if (HasType(info, mainType)) mainCodes.push_back(info.TheCode);
    // False keeps the walk going, as every component is needed before the shares can be computed.
    return false;
  });

  double mainShare = 0;
  std::vector<double> minorShares;
  CalculateLithoPercentages(static_cast<std::int32_t>(mainCodes.size()), minorWeights, mainShare, minorShares);

  // Filling: the main components, then the minor ones.
  std::unique_ptr<TGClass_Table> table = NewLithoTable();
  // Every component row repeats the layer's colour text, so that a colour item inside a copy can
  // translate it from its own record.
  auto addRow = [&](const std::string& code, double share) {
    TGClass_Record* row = table->AppendRecord();
    row->SetValue(RockName, code);
    row->SetValue(Percentage, ShareText(share, ACallParam));
    row->SetValue(RockColor, colour);
  };
  for (const std::string& code : mainCodes) addRow(code, mainShare);
  for (std::size_t i = 0; i < minorCodes.size(); ++i) addRow(minorCodes[i], minorShares[i]);
  MultiplyByTable(ANode, ACallParam, std::move(table));
}

// ---- Saxony lithology ----

void TXmlTransformRules::DoTransform_LithoSachsen(TGClass_XML_Node& ANode, const TCallParam& ACallParam) {
  const TGClass_VarnikObject* object = ANode.LocObj();
  TGClass_Record* record = ACallParam.Rec;
  if (object == nullptr || record == nullptr || ANode.Document() == nullptr ||
      !SameTextAscii(object->ObjectDescriptor(), "SNUISAG"))
    return;
  const std::string key = record->GetValue(record->FindFieldIndex("PET1B4"));
  if (key.empty()) return;
  // Only the first two characters of the key decide which rows are made.
  const std::string first = CharSubstr(key, 0, 1);
  const std::string second = CharSubstr(key, 1, 1);

  std::unique_ptr<TGClass_Table> table = NewLithoTable();
  auto addMappingRow = [&](const TLithoMapping& mapping) {
    // The limit counts rows actually added, so a skipped ".." value leaves room for a later
    // mapping.
    if (table->RecordCount() >= kMaxSaxonyRows) return;
    const std::string value = record->GetValue(record->FindFieldIndex(mapping.FldName));
    if (value == "..") return;
    TGClass_Record* row = table->AppendRecord();
    row->SetValue(RockName, value);
    if (mapping.Percentage > 0) row->SetValue(Percentage, ShareText(mapping.Percentage, ACallParam));
    if (mapping.PercentageFrom > 0) row->SetValue(PercentageFrom, ShareText(mapping.PercentageFrom, ACallParam));
    if (mapping.PercentageTo > 0) row->SetValue(PercentageTo, ShareText(mapping.PercentageTo, ACallParam));
  };
  // A key such as "AB" gives a single PET5 row with 100 percent. An "S" in first place or a "V" in
  // second is enough to take the whole mapping list instead.
  if (first != "S" && second != "V") {
    addMappingRow({"PET5", 100, 0, 0});
  } else {
    for (const TLithoMapping& mapping : kSaxonyMappings) addMappingRow(mapping);
  }
  MultiplyByTable(ANode, ACallParam, std::move(table));
}

// ---- Colour and genesis ----

void TXmlTransformRules::TranslateFirstCode(TGClass_XML_Node& ANode, TGClass_XML_CodeListSubItem& AItem,
                                            TExportErrorType AErrorType, std::string_view ADescriptor,
                                            std::string_view AText, std::uint32_t AType) const {
  TGClass_XML_TransformNodes* codes = AItem.RuntimeNodes();
  bool translated = false;
  WalkSEP3Codes(ANode, AErrorType, ADescriptor, AText, [&](const TSEP3_NodeCodeInfo& info) {
    // Type 0 accepts codes of any type, which the genesis item uses.
    if (AType != 0 && !HasType(info, static_cast<std::int32_t>(AType))) return false;
    const std::string translation = codes != nullptr ? codes->TryTransform(info.TheCode) : std::string();
    // A code without a translation does not end the search; the next code gets its turn. If none
    // has one, the node's text is left unchanged.
    if (translation.empty()) return false;
    ANode.SetNodeText(translation);
    translated = true;
    return true;
  });
  if (!translated && codes != nullptr) codes->FreeAll();
}

void TXmlTransformRules::DoTransform_ColorSEP3(TGClass_XML_Node& ANode, const TCallParam& ACallParam) {
  const TGClass_Dictionary* dictionary = SEP3ItemDictionary(ANode, ACallParam, "S3FARBE");
  if (dictionary == nullptr) return;
  // The record is expected to be a component row made by DoTransform_LithoSEP3, not the layer row.
  const std::string colour = ACallParam.Rec->GetValue(kColourItemField);
  if (colour.empty()) return;
  TGClass_XML_TransformItem_ColorSEP3& item = *ANode.XML_TransformItem()->XML_TransformItem_ColorSEP3();
  const std::int32_t type = dictionary->TYPES_GetTypeID(item.Target() == s3ct_Color ? "Farbe_G" : "Farbe_rein");
  // A type the dictionary does not know matches no code.
  if (type <= 0) {
    // This case has to end here: TranslateFirstCode would read a type of 0 as "no filter" and
    // accept every code.
    if (item.RuntimeNodes() != nullptr) item.RuntimeNodes()->FreeAll();
    return;
  }
  TranslateFirstCode(ANode, item, eet_Sep3Farbe, "S3FARBE", colour, static_cast<std::uint32_t>(type));
}

void TXmlTransformRules::DoTransform_GeneseSEP3(TGClass_XML_Node& ANode, const TCallParam& ACallParam) {
  if (SEP3ItemDictionary(ANode, ACallParam, "S3GENES") == nullptr) return;
  // Unlike the colour, the genesis is read at its position in the layer table, so the record has
  // to be a layer row.
  TranslateFirstCode(ANode, *ANode.XML_TransformItem()->XML_TransformItem_GeneseSEP3(), eet_Sep3Genese, "S3GENES",
                     ACallParam.Rec->GetValue(kGenesisField), 0);
}

}  // namespace varnik
