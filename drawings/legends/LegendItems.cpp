// Legend items: the add operations of the producers and the compaction of a list. A layer
// column compacts at every picture calculation, up to thousands of items: identical items and
// identical symbol lists are found through a hash of their stored form, each hit confirmed by
// the structural comparison, so that the list is never walked pairwise.
#include "drawings/legends/LegendItems.h"

#include <algorithm>
#include <functional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "core/app/TranslationTypes.h"
#include "core/model/ChildLookup.h"
#include "core/model/LogPictures.h"
#include "core/model/Variant.h"
#include "core/model/WellPictures.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/Messages.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

constexpr std::uint16_t kCurveVisualResultClassID = 1134;
constexpr std::uint16_t kMsgSymbol = 1061, kMsgSymbols = 2557;
constexpr std::string_view kSampleTypesTable = "$Sampletypes";
constexpr std::int16_t kFilterSymbolWidth = 35, kSampleSymbolWidth = 30, kBoxSize = -1;

// The stream is the caller's scratch, emptied here: one buffer for a whole list spares an
// allocation per item.
std::size_t StoredFormHash(TG_Varnik& object, TVarnikStream& stream) {
  stream.SetSize(0);
  object.SaveVarnikClassToStream(stream);
  const auto& bytes = stream.Bytes();
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Identical items have identical texts, types and symbol lists: a hash over these finds the
// candidates, which the structural comparison confirms.
std::size_t ItemHash(const TGClass_LegendItem& item, std::size_t symbolHash) {
  return (std::hash<std::string>{}(item.Text()) * 31 + item.ItemType()) * 31 + symbolHash;
}

// Lines separated by CR LF (a lone LF counts too).
std::vector<std::string> TextLines(std::string_view text) {
  std::vector<std::string> lines;
  std::size_t start = 0;
  while (true) {
    const std::size_t end = text.find('\n', start);
    std::string_view line = text.substr(start, end == std::string_view::npos ? std::string_view::npos : end - start);
    if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
    lines.emplace_back(line);
    if (end == std::string_view::npos) return lines;
    start = end + 1;
  }
}

// A merge holder's text and its lines so far: a holder of many merged items is not split again
// for each one.
struct TMergedText {
  std::string Text;
  std::unordered_set<std::string> Lines;
};

// B's lines that A did not hold before this merge, appended to A's text.
void MergeText(TMergedText& AMerged, const std::string& textB) {
  std::vector<std::string> added;
  for (std::string& line : TextLines(textB)) {
    if (AMerged.Lines.contains(line)) continue;
    AMerged.Text += "\r\n" + line;
    added.push_back(std::move(line));
  }
  AMerged.Lines.insert(std::make_move_iterator(added.begin()), std::make_move_iterator(added.end()));
}

}  // namespace

// ---- Data-sequence symbol ----

VARNIK_CLASS_DEFINE(TGClass_DataSeqSymbol, TG_Varnik, "TGClass_DataSeqSymbol")

void TGClass_DataSeqSymbol::InitProperties() {
  InitVarnikClass<TGClass_GraphicSymbol>(SymbolIdent);
  if (InitProperty<TG_PropertyInt16>(XWideIdent)) SetXWide(20);
  if (InitProperty<TG_PropertyInt16>(YWideIdent)) SetYWide(20);
}

std::string TGClass_DataSeqSymbol::GetUserClassName() const {
  return GetResourceText(GetParentClass(kCurveVisualResultClassID) != nullptr ? kMsgSymbol : kMsgSymbols);
}

TGClass_GraphicSymbol* TGClass_DataSeqSymbol::Symbol() const { return ChildAs<TGClass_GraphicSymbol>(*this, SymbolIdent); }

// ---- Symbols of an item ----

VARNIK_CLASS_DEFINE(TGClass_LegendSymbols, TG_Varnik, "TGClass_LegendSymbols")

void TGClass_LegendSymbols::InitProperties() { LoadClassCollection(TG_Varnik::StaticVarnikClass()); }

bool TGClass_LegendSymbols::HasSymbol(const TGClass_SingleSymbol& SearchSymbol) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const auto* entry = MemberAs<TGClass_DataSeqSymbol>(*this, i);
    const TGClass_GraphicSymbol* symbol = entry != nullptr ? entry->Symbol() : nullptr;
    const TGClass_SingleSymbol* defs = symbol != nullptr ? symbol->SymbolDefs() : nullptr;
    if (defs != nullptr && defs->Index() == SearchSymbol.Index() && SameTextLocale(defs->SymbTab(), SearchSymbol.SymbTab()))
      return true;
  }
  return false;
}

// ---- One item ----

VARNIK_CLASS_DEFINE(TGClass_LegendItem, TG_Varnik, "TGClass_LegendItem")

void TGClass_LegendItem::InitProperties() {
  InitProperty<TG_PropertyString>(TextIdent);
  InitVarnikClass<TGClass_LegendSymbols>(LegendSymbolsIdent);
  InitProperty<TG_PropertyByte>(ItemTypeIdent);
}

TVarValue TGClass_LegendItem::GetSortValue() const { return TVarValue(DrawOrder); }

TGClass_LegendSymbols* TGClass_LegendItem::LegendSymbols() const {
  return ChildAs<TGClass_LegendSymbols>(*this, LegendSymbolsIdent);
}

void TGClass_LegendItem::AddSignOutLineFromSignOutLine(const TGClass_SignOutLine& SignOutLine) {
  LegendSymbols()->AddClassCopyToCollection(&SignOutLine);
}

void TGClass_LegendItem::AddLineFromSignOutLine(const TGClass_SignOutLine& SignOutLine) {
  if (const TGClass_Line* line = SignOutLine.OutLine()) AddLineLegendSymbol(*line);
}

void TGClass_LegendItem::AddCurveLegendSymbol(const TGClass_SignOutLine& SignOutLine) {
  const TGClass_GraphicSign* sign = SignOutLine.Sign();
  if (sign == nullptr || sign->IsEmptySign())
    AddLineFromSignOutLine(SignOutLine);
  else
    AddSignOutLineFromSignOutLine(SignOutLine);
}

void TGClass_LegendItem::AddLineLegendSymbol(const TGClass_Line& Line) { LegendSymbols()->AddClassCopyToCollection(&Line); }

void TGClass_LegendItem::AddSymbolLegendSymbol(const TGClass_DataSeqSymbol& Symbol) {
  LegendSymbols()->AddClassCopyToCollection(&Symbol);
}

TGClass_DataSeqSymbol& TGClass_LegendItem::AddDataSeqSymbol(std::int16_t XWide, std::int16_t YWide) {
  auto* symbol = static_cast<TGClass_DataSeqSymbol*>(
      LegendSymbols()->AddClassToCollection(TGClass_DataSeqSymbol::StaticVarnikClass()));
  symbol->SetXWide(XWide);
  symbol->SetYWide(YWide);
  return *symbol;
}

TGClass_DataSeqSymbol* TGClass_LegendItem::AddLegendSymbol(const TGClass_GraphicSymbol& Symbol, std::int16_t XWide,
                                                           std::int16_t YWide) {
  TGClass_DataSeqSymbol& entry = AddDataSeqSymbol(XWide, YWide);
  entry.Symbol()->AssignClass(&Symbol);
  return &entry;
}

bool TGClass_LegendItem::HasTextSymbol() const {
  const TGClass_LegendSymbols* symbols = LegendSymbols();
  return symbols != nullptr && symbols->Count() > 0 && MemberAs<TGClass_SymbolText>(*symbols, 0) != nullptr;
}

// ---- The list ----

VARNIK_CLASS_DEFINE(TGClass_LegendItems, TG_Varnik, "TGClass_LegendItems")

void TGClass_LegendItems::InitProperties() { LoadClassCollection(TGClass_LegendItem::StaticVarnikClass()); }

TGClass_LegendItem* TGClass_LegendItems::Item(std::int32_t Index) const {
  return Index < 0 || Index >= Count() ? nullptr : MemberAs<TGClass_LegendItem>(*this, Index);
}

bool TGClass_LegendItems::HasSymbol(const TGClass_SingleSymbol& SearchSymbol) const {
  for (std::int32_t i = 0; i < Count(); ++i) {
    const TGClass_LegendItem* item = Item(i);
    if (item != nullptr && item->LegendSymbols() != nullptr && item->LegendSymbols()->HasSymbol(SearchSymbol)) return true;
  }
  return false;
}

bool TGClass_LegendItems::HasTextSymbol() const {
  for (std::int32_t i = 0; i < Count(); ++i)
    if (const TGClass_LegendItem* item = Item(i); item != nullptr && item->HasTextSymbol()) return true;
  return false;
}

void TGClass_LegendItems::Compact() {
  // The symbol lists are hashed in the list's first order, where their items lie near each
  // other in memory: after the sort a second pass over them missed the caches at every item.
  TSymbolHashes symbolHashes;
  RemoveIdenticalItems(symbolHashes);
  SortByText();
  MergeBySymbols(symbolHashes);
}

void TGClass_LegendItems::AppendItems(TG_Varnik& ASource) {
  // Taken over whole: moving them one by one would shift the source list for each.
  for (std::unique_ptr<TG_Object>& item : ASource.DeleteAll()) {
    if (TG_Varnik* entry = item->AsVarnik()) entry->ParentVarnik = this;
    Insert(std::move(item));
  }
  SetSortIDsByOrder();
}

void TGClass_LegendItems::RemoveIdenticalItems(TSymbolHashes& ASymbolHashes) {
  // Walked from the end: an item stays when no later one is identical, so the last of each
  // group of identical items is kept.
  std::unordered_multimap<std::size_t, TGClass_LegendItem*> kept;
  std::unordered_set<const TG_Object*> removed;
  ASymbolHashes.reserve(static_cast<std::size_t>(Count()));
  TVarnikStream scratch;
  for (std::int32_t i = Count() - 1; i >= 0; --i) {
    TGClass_LegendItem* item = Item(i);
    if (item == nullptr) continue;
    TGClass_LegendSymbols* symbols = item->LegendSymbols();
    const std::size_t symbolHash = symbols != nullptr ? StoredFormHash(*symbols, scratch) : 0;
    if (symbols != nullptr) ASymbolHashes.emplace(item, symbolHash);
    const std::size_t hash = ItemHash(*item, symbolHash);
    const auto [first, last] = kept.equal_range(hash);
    const bool identical =
        std::any_of(first, last, [item](const auto& entry) { return item->Compare_ClassIdenticalWith(entry.second); });
    if (identical)
      removed.insert(item);
    else
      kept.emplace(hash, item);
  }
  FreeItems(removed);
}

void TGClass_LegendItems::FreeItems(const std::unordered_set<const TG_Object*>& AItems) {
  if (AItems.empty()) return;
  // One pass over the list: freeing item by item would search and shift it for each one.
  std::vector<std::unique_ptr<TG_Object>> items = DeleteAll();
  for (auto& item : items)
    if (!AItems.contains(item.get())) Insert(std::move(item));
  SetSortIDsByOrder();
}

void TGClass_LegendItems::SortByText() {
  std::vector<std::unique_ptr<TG_Object>> items = DeleteAll();
  // Each text read once, not at every comparison.
  std::vector<std::pair<std::string, std::size_t>> keys;
  keys.reserve(items.size());
  for (std::size_t i = 0; i < items.size(); ++i) {
    const TG_Varnik* varnik = items[i]->AsVarnik();
    keys.emplace_back(varnik != nullptr ? varnik->GetPVString(TGClass_LegendItem::TextIdent) : std::string(), i);
  }
  // Ordinal, case-sensitive: the byte order of UTF-8 is the order of the code points.
  std::stable_sort(keys.begin(), keys.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  for (const auto& key : keys) Insert(std::move(items[key.second]));
  SetSortIDsByOrder();
}

void TGClass_LegendItems::MergeBySymbols(const TSymbolHashes& ASymbolHashes) {
  // Each symbol list's first holder, by the hash of the list's stored form.
  std::unordered_multimap<std::size_t, TGClass_LegendItem*> holders;
  std::unordered_set<const TG_Object*> merged;
  std::unordered_map<TGClass_LegendItem*, TMergedText> texts;
  for (std::int32_t i = 0; i < Count(); ++i) {
    TGClass_LegendItem* item = Item(i);
    const auto known = ASymbolHashes.find(item);
    if (known == ASymbolHashes.end()) continue;
    TGClass_LegendSymbols* symbols = item->LegendSymbols();
    const std::size_t hash = known->second;
    const auto [first, last] = holders.equal_range(hash);
    const auto holder = std::find_if(first, last, [symbols](const auto& entry) {
      return symbols->Compare_ClassIdenticalWith(entry.second->LegendSymbols());
    });
    if (holder == last) {
      holders.emplace(hash, item);
      continue;
    }
    const auto [text, isNew] = texts.try_emplace(holder->second);
    if (isNew) {
      text->second.Text = holder->second->Text();
      for (std::string& line : TextLines(text->second.Text)) text->second.Lines.insert(std::move(line));
    }
    MergeText(text->second, item->Text());
    merged.insert(item);
  }
  for (auto& [holder, text] : texts) holder->SetText(text.Text);
  FreeItems(merged);
}

TGClass_LegendItem& TGClass_LegendItems::AddItem(std::string_view ItemText, TLegendItemType ItemType) {
  auto* item = static_cast<TGClass_LegendItem*>(AddClassToCollection(TGClass_LegendItem::StaticVarnikClass()));
  item->SetText(ItemText);
  item->SetItemType(ItemType);
  return *item;
}

TGClass_SignOutLine& TGClass_LegendItems::AddSignOutLineItem(std::string_view ItemText, TLegendItemType ItemType,
                                                             std::string_view SgnTabDesc,
                                                             const TLegendSign& LegendSign) {
  TGClass_LegendItem& item = AddItem(ItemText, ItemType);
  auto* outline = static_cast<TGClass_SignOutLine*>(
      item.LegendSymbols()->AddClassToCollection(TGClass_SignOutLine::StaticVarnikClass()));
  outline->Sign()->BuildFromLegendSign(SgnTabDesc, LegendSign);
  return *outline;
}

void TGClass_LegendItems::AddComponentLegendSymbol(std::string_view SymTabDesc, std::string_view ItemText,
                                                   std::int32_t Index, std::int16_t XWide, std::int16_t YWide,
                                                   const TGClass_SignOutLine& SignOutLine) {
  TGClass_LegendItem& item = AddItem(ItemText, legit_LayerComponent);
  TGClass_GraphicSymbol& symbol = *item.AddDataSeqSymbol(XWide, YWide).Symbol();
  symbol.SymbolDefs()->SetSymbTab(SymTabDesc);
  symbol.SymbolDefs()->SetIndex(static_cast<std::uint16_t>(Index));
  symbol.SignOutLine()->AssignClass(&SignOutLine);
}

void TGClass_LegendItems::AddConsistencyLegendSymbol(const TConsistencyRefs& ConsistencyRefs,
                                                     std::string_view SgnTabDesc, const TGClass_Line& LineType) {
  for (const TConsistencyRef& reference : ConsistencyRefs) {
    if (reference.DrawType == 0 || reference.DrawType == 42) continue;
    TGClass_LegendItem& item = AddItem(reference.LegendText, legit_Consistency);
    item.AddDataSeqSymbol(kBoxSize, kBoxSize).Symbol()->PrepareFromConsistency(reference, SgnTabDesc, LineType);
  }
}

void TGClass_LegendItems::AddFilterLegendSymbol(const TSVO_WellPic& WellPic, std::string_view SgnTabDesc) {
  TGClass_LegendItem& item = AddItem(WellPic.LegendText, legit_MeasurementPoint);
  TGClass_GraphicSymbol& symbol = *item.AddDataSeqSymbol(kFilterSymbolWidth, kBoxSize).Symbol();
  symbol.SymbolDefs()->SetSymbTab(kSampleTypesTable);
  symbol.SymbolDefs()->SetIndex(0);
  TGClass_GraphicSign& sign = *symbol.SignOutLine()->Sign();
  sign.BuildFromDrawSign(WellPic.FillSign);
  sign.SignDefs()->SetSignTab(SgnTabDesc);
}

void TGClass_LegendItems::AddSampleLegendSymbol(const TSVO_SamplePic& SamplePic, std::string_view SgnTabDesc,
                                                std::string_view SymTabDesc, const TGClass_Line& LineType) {
  TGClass_LegendItem& item = AddItem(SamplePic.LegendText, legit_Samples);
  item.AddDataSeqSymbol(kSampleSymbolWidth, kBoxSize).Symbol()->PrepareFromSample(SamplePic, SgnTabDesc, SymTabDesc,
                                                                                  LineType);
}

void TGClass_LegendItems::AddGroundwaterLegendSymbol(const TSVO_GWaterPic& GWaterPic, std::int32_t Language,
                                                     const TGClass_Line& LineType, bool SymbolColorFromDictionary) {
  if (!GWTypeHasLegend(GWaterPic.GWType)) return;
  // The kind's text of the item's language, read without switching the process-wide language:
  // other requests and the administration channel read messages meanwhile.
  const TGClass_TranslationTypes* types = VarnikTranslationTypes();
  const TResourceLanguage language = types != nullptr ? types->GetTranslationTypeResourceLanguage(Language) : gstr_german;
  TGClass_LegendItem& item = AddItem(GWTypeLegendText(GWaterPic.GWType, language), legit_Groundwater);
  item.AddDataSeqSymbol(kBoxSize, kBoxSize)
      .Symbol()
      ->PrepareFromGroundwater(GWaterPic, Language, LineType, SymbolColorFromDictionary);
}

}  // namespace varnik
