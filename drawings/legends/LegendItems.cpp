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
#include "core/model/ClassCast.h"
#include "core/model/ClassIds.h"
#include "objects/location/LogPictures.h"
#include "core/model/Variant.h"
#include "drawings/logs/WellPictures.h"
#include "core/text/TextCase.h"
#include "core/util/ClassStream.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "graphics/elements/ChartUserRecords.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignOutline.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

constexpr std::string_view kSampleTypesTable = "$Sampletypes";
constexpr std::int16_t kFilterSymbolWidth = 35, kSampleSymbolWidth = 30, kBoxSize = -1;

// One scratch stream for every item of every list: a buffer per item or per call would be
// allocated again thousands of times per picture calculation.
std::size_t StoredFormHash(TG_Varnik& object) {
  thread_local TVarnikStream tScratch;
  tScratch.SetSize(0);
  object.SaveVarnikClassToStream(tScratch);
  const auto& bytes = tScratch.Bytes();
  return std::hash<std::string_view>{}(
      std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
}

// Identical items have identical texts, types and symbol lists: a hash over these finds the
// candidates, which the structural comparison confirms.
std::size_t ItemHash(const std::string& text, TLegendItemType itemType, std::size_t symbolHash) {
  return (std::hash<std::string>{}(text) * 31 + itemType) * 31 + symbolHash;
}

// An item as its class declares it: text, symbols and type, nothing more. The structural
// comparison walks items by position, so two such items are identical exactly when their
// symbols are and their texts and types are equal: the compaction tells them apart without
// walking an item it has freed already.
bool IsPlainItem(const TGClass_LegendItem& item) {
  if (item.Count() != 3) return false;
  for (std::int32_t i = 0; i < 3; ++i)
    if (item.At(i)->Ident() != i + 1) return false;
  const TG_Property* text = item.At(0)->AsProperty();
  const TG_Varnik* symbols = item.At(1)->AsVarnik();
  const TG_Property* type = item.At(2)->AsProperty();
  return text != nullptr && text->Kind() == TG_PropertyString::StaticKind && type != nullptr &&
         type->Kind() == TG_PropertyByte::StaticKind && symbols != nullptr &&
         &symbols->VarnikClass() == &TGClass_LegendSymbols::StaticVarnikClass();
}

// A plain item's identity among the items of its symbol class.
std::string PlainItemKey(std::int32_t symbolClass, TLegendItemType itemType, const std::string& text) {
  std::string key(reinterpret_cast<const char*>(&symbolClass), sizeof symbolClass);
  key += static_cast<char>(itemType);
  key += text;
  return key;
}

// The distinct symbol lists met so far, each standing by the first list of its class.
class TSymbolClasses {
 public:
  std::int32_t ClassOf(TGClass_LegendSymbols& symbols, std::size_t hash) {
    const auto [from, to] = FByHash.equal_range(hash);
    const auto found = std::find_if(from, to, [&](const auto& other) {
      return symbols.Compare_ClassIdenticalWith(FFirst[static_cast<std::size_t>(other.second)]);
    });
    if (found != to) return found->second;
    const auto symbolClass = static_cast<std::int32_t>(FFirst.size());
    FFirst.push_back(&symbols);
    FByHash.emplace(hash, symbolClass);
    return symbolClass;
  }

 private:
  std::vector<TGClass_LegendSymbols*> FFirst;
  std::unordered_multimap<std::size_t, std::int32_t> FByHash;
};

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
  // The items are taken out of the list once and put back once. Each symbol list is hashed and
  // confirmed against its class's first holder in the list's first order, where the items lie
  // near each other in memory, and an item found identical or merged away is freed there while
  // its objects are still in the caches: after the sort, every item of a long list missed them.
  TCompactEntries entries;
  entries.reserve(static_cast<std::size_t>(Count()));
  bool onlyPlainItems = true;
  for (std::unique_ptr<TG_Object>& object : DeleteAll()) {
    TG_Varnik* varnik = object->AsVarnik();
    TGClass_LegendItem* item = CachedDynamicCast<TGClass_LegendItem>(varnik);
    if (item != nullptr && !IsPlainItem(*item)) onlyPlainItems = false;
    // Another object in the list keeps its place among the texts by its first item.
    std::string text;
    if (item == nullptr && varnik != nullptr) text = varnik->GetPVString(TGClass_LegendItem::TextIdent);
    entries.push_back({std::move(object), item, std::move(text), -1});
  }
  try {
    RemoveIdenticalItems(entries, onlyPlainItems);
    SortByText(entries);
    MergeBySymbols(entries);
  } catch (...) {
    PutBack(entries);
    throw;
  }
  PutBack(entries);
}

void TGClass_LegendItems::PutBack(TCompactEntries& AEntries) {
  for (TCompactEntry& entry : AEntries)
    if (entry.Object) Insert(std::move(entry.Object));
  SetSortIDsByOrder();
}

void TGClass_LegendItems::FingerprintItemsFrom(std::int32_t AFirst) {
  for (std::int32_t i = std::max(AFirst, 0); i < Count(); ++i) {
    TGClass_LegendItem* item = Item(i);
    if (item == nullptr) continue;
    TGClass_LegendSymbols* symbols = item->LegendSymbols();
    item->FSymbolsHash = symbols != nullptr ? StoredFormHash(*symbols) : 0;
    item->FHasSymbolsHash = true;
  }
}

void TGClass_LegendItems::AppendItems(TG_Varnik& ASource) {
  // Taken over whole: moving them one by one would shift the source list for each.
  for (std::unique_ptr<TG_Object>& item : ASource.DeleteAll()) {
    if (TG_Varnik* entry = item->AsVarnik()) entry->ParentVarnik = this;
    Insert(std::move(item));
  }
  SetSortIDsByOrder();
}

void TGClass_LegendItems::RemoveIdenticalItems(TCompactEntries& AEntries, bool AOnlyPlainItems) {
  // Walked from the end: an item stays when no later one is identical, so the last of each
  // group of identical items is kept. Every distinct symbol list's first kept holder stands for
  // its class; identity is an equivalence, so one confirmation against it places an item.
  // Plain items are told apart by class, type and text. Of a class only the first in the sorted
  // order keeps its item (the least text, the earliest of equal texts); the others are freed at
  // once and merged by their texts. The class's first holder stays until the merge.
  TSymbolClasses classes;
  std::unordered_multimap<std::size_t, TGClass_LegendItem*> kept;
  std::unordered_set<std::string> plainKept;
  std::vector<std::pair<TCompactEntry*, TCompactEntry*>> firstAndLeast;
  if (AOnlyPlainItems)
    plainKept.reserve(AEntries.size());
  else
    kept.reserve(AEntries.size());
  const auto drop = [](TCompactEntry& entry) {
    entry.Object.reset();
    entry.Item = nullptr;
  };
  for (auto entry = AEntries.rbegin(); entry != AEntries.rend(); ++entry) {
    TGClass_LegendItem* item = entry->Item;
    if (item == nullptr) continue;
    TGClass_LegendSymbols* symbols = item->LegendSymbols();
    std::size_t symbolHash = 0;
    if (item->FHasSymbolsHash)
      symbolHash = item->FSymbolsHash;
    else if (symbols != nullptr)
      symbolHash = StoredFormHash(*symbols);
    item->FHasSymbolsHash = false;
    entry->Text = item->Text();
    if (AOnlyPlainItems) {
      const std::int32_t symbolClass = classes.ClassOf(*symbols, symbolHash);
      if (!plainKept.insert(PlainItemKey(symbolClass, item->ItemType(), entry->Text)).second) {
        entry->Identical = true;
        drop(*entry);
        continue;
      }
      entry->SymbolClass = symbolClass;
      if (static_cast<std::size_t>(symbolClass) == firstAndLeast.size()) {
        firstAndLeast.emplace_back(&*entry, &*entry);
        continue;
      }
      auto& [first, least] = firstAndLeast[static_cast<std::size_t>(symbolClass)];
      TCompactEntry* merged = &*entry;
      if (entry->Text <= least->Text) std::swap(merged, least);
      if (merged != first) drop(*merged);
      continue;
    }
    const std::size_t hash = ItemHash(entry->Text, item->ItemType(), symbolHash);
    const auto [from, to] = kept.equal_range(hash);
    const auto identical = [item](const auto& other) { return item->Compare_ClassIdenticalWith(other.second); };
    if (std::any_of(from, to, identical)) {
      entry->Identical = true;
      drop(*entry);
      continue;
    }
    kept.emplace(hash, item);
    if (symbols != nullptr) entry->SymbolClass = classes.ClassOf(*symbols, symbolHash);
  }
  std::erase_if(AEntries, [](const TCompactEntry& entry) { return entry.Identical; });
}

void TGClass_LegendItems::SortByText(TCompactEntries& AEntries) {
  // Ordinal, case-sensitive: the byte order of UTF-8 is the order of the code points. The texts
  // were read once, in the first pass.
  std::stable_sort(AEntries.begin(), AEntries.end(),
                   [](const TCompactEntry& a, const TCompactEntry& b) { return a.Text < b.Text; });
}

void TGClass_LegendItems::MergeBySymbols(TCompactEntries& AEntries) {
  // Each symbol class's first holder in the sorted order takes the texts of the later ones, whose
  // items may be freed already.
  std::vector<TCompactEntry*> holders;
  std::unordered_map<TCompactEntry*, TMergedText> texts;
  for (TCompactEntry& entry : AEntries) {
    if (entry.SymbolClass < 0) continue;
    const auto symbolClass = static_cast<std::size_t>(entry.SymbolClass);
    if (symbolClass >= holders.size()) holders.resize(symbolClass + 1, nullptr);
    TCompactEntry*& holder = holders[symbolClass];
    if (holder == nullptr) {
      holder = &entry;
      continue;
    }
    const auto [text, isNew] = texts.try_emplace(holder);
    if (isNew) {
      text->second.Text = holder->Text;
      for (std::string& line : TextLines(text->second.Text)) text->second.Lines.insert(std::move(line));
    }
    MergeText(text->second, entry.Text);
    entry.Object.reset();
  }
  for (auto& [holder, text] : texts) holder->Item->SetText(text.Text);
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
