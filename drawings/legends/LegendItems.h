// Legend items: the texts with the symbols drawn beside them that an element lists to explain
// its signs (473-475), and the data-sequence symbol they and the series draw with (231).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/Geometry.h"
#include "core/util/SignRecords.h"
#include "graphics/GraphicTypes.h"

namespace varnik {

class TGClass_GraphicLegend;
class TGClass_GraphicSymbol;
class TGClass_Line;
class TGClass_SignOutLine;
class TGClass_SingleSymbol;
struct TSVO_GWaterPic;
struct TSVO_SamplePic;
struct TSVO_WellPic;

// Class ID 231: a symbol with the size it is drawn in; -1 takes the size of the symbol box.
class TGClass_DataSeqSymbol : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { SymbolIdent = 1, XWideIdent, YWideIdent };

  void InitProperties() override;
  // 1061 inside a curve result, else 2557.
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 201; }

  TGClass_GraphicSymbol* Symbol() const;
  std::int16_t XWide() const { return GetPVInt16(XWideIdent); }
  void SetXWide(std::int16_t value) { SetPVInt16(XWideIdent, value); }
  std::int16_t YWide() const { return GetPVInt16(YWideIdent); }
  void SetYWide(std::int16_t value) { SetPVInt16(YWideIdent, value); }
};

// Class ID 473: the symbols of one item, of any class; the legend draws sign outlines, lines,
// data-sequence symbols and text symbols.
class TGClass_LegendSymbols : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  // A data-sequence symbol of the same library (ignoring case) and number; other kinds of
  // symbols are not compared.
  bool HasSymbol(const TGClass_SingleSymbol& SearchSymbol) const;
};

// Class ID 474.
class TGClass_LegendItem : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { TextIdent = 1, LegendSymbolsIdent, ItemTypeIdent };

  void InitProperties() override;
  TVarValue GetSortValue() const override;

  std::string Text() const { return GetPVString(TextIdent); }
  void SetText(std::string_view value) { SetPVString(TextIdent, value); }
  TGClass_LegendSymbols* LegendSymbols() const;
  TLegendItemType ItemType() const { return static_cast<TLegendItemType>(GetPVByte(ItemTypeIdent)); }
  void SetItemType(TLegendItemType value) { SetPVByte(ItemTypeIdent, value); }

  void AddSignOutLineFromSignOutLine(const TGClass_SignOutLine& SignOutLine);
  void AddLineFromSignOutLine(const TGClass_SignOutLine& SignOutLine);
  // An empty sign gives its outline line only: curves of charts and data sequences.
  void AddCurveLegendSymbol(const TGClass_SignOutLine& SignOutLine);
  void AddLineLegendSymbol(const TGClass_Line& Line);
  void AddSymbolLegendSymbol(const TGClass_DataSeqSymbol& Symbol);
  TGClass_DataSeqSymbol* AddLegendSymbol(const TGClass_GraphicSymbol& Symbol, std::int16_t XWide,
                                         std::int16_t YWide);
  // A new data-sequence symbol of the given sizes at the end of the symbols.
  TGClass_DataSeqSymbol& AddDataSeqSymbol(std::int16_t XWide, std::int16_t YWide);
  bool HasTextSymbol() const;

  // Set by the legend element; not stored.
  std::int32_t TextSizeX = 0, TextSizeY = 0, SymbolTextSizeX = 0, SymbolTextSizeY = 0;
  std::int32_t DrawOrder = 0;
  // Relative to the legend's top left (CalculatePositions).
  TRect32 TextRect{}, SymbolRect{};

 private:
  friend class TGClass_LegendItems;
  // The hash of the symbols' stored form taken by FingerprintItemsFrom, until the next Compact.
  std::size_t FSymbolsHash = 0;
  bool FHasSymbolsHash = false;
};

// Class ID 475.
class TGClass_LegendItems : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  TGClass_LegendItem* Item(std::int32_t Index) const;
  bool HasSymbol(const TGClass_SingleSymbol& SearchSymbol) const;
  bool HasTextSymbol() const;

  // Identical items once (the last stays), sorted by text, items with identical symbols merged
  // into the first of them.
  void Compact();
  // The items from AFirst on are complete: their symbols' fingerprints are taken now, while their
  // objects are still in the caches, and the next Compact uses them instead of walking the items
  // again. Such an item must not change until that Compact.
  void FingerprintItemsFrom(std::int32_t AFirst);
  // ASource's items moved to the end of this list, ASource left empty.
  void AppendItems(TG_Varnik& ASource);

  TGClass_LegendItem& AddItem(std::string_view ItemText, TLegendItemType ItemType);
  // The new symbol's sign outline, so that the caller can give it an outline.
  TGClass_SignOutLine& AddSignOutLineItem(std::string_view ItemText, TLegendItemType ItemType,
                                          std::string_view SgnTabDesc, const TLegendSign& LegendSign);
  void AddComponentLegendSymbol(std::string_view SymTabDesc, std::string_view ItemText, std::int32_t Index,
                                std::int16_t XWide, std::int16_t YWide, const TGClass_SignOutLine& SignOutLine);
  // Draw types 0 and 42 have no item.
  void AddConsistencyLegendSymbol(const TConsistencyRefs& ConsistencyRefs, std::string_view SgnTabDesc,
                                  const TGClass_Line& LineType);
  void AddFilterLegendSymbol(const TSVO_WellPic& WellPic, std::string_view SgnTabDesc);
  void AddSampleLegendSymbol(const TSVO_SamplePic& SamplePic, std::string_view SgnTabDesc,
                             std::string_view SymTabDesc, const TGClass_Line& LineType);
  // Kinds 8 and 9 have no item. The kind's text is that of the language's resource language.
  void AddGroundwaterLegendSymbol(const TSVO_GWaterPic& GWaterPic, std::int32_t Language,
                                  const TGClass_Line& LineType, bool SymbolColorFromDictionary);

  // The items' rectangles in a grid of cells for the legend element's parameters. SizeX and
  // SizeY: in the element's size, out the legend's; MaxX, MaxY: the largest text width and
  // height (LegendItemPositions.cpp).
  void CalculatePositions(const TGClass_GraphicLegend& Params, std::int32_t& SizeX, std::int32_t& SizeY,
                          std::int32_t MaxX, std::int32_t MaxY);

  // Set by the legend element; not stored.
  std::int32_t TextSymbolX = 0, TextSymbolY = 0;

 private:
  // An item taken out of the list while it is compacted, with its text and the number of its
  // symbol list among the distinct symbol lists (-1: no symbols). An item merged into another
  // may be freed before the merge: its entry keeps its text.
  struct TCompactEntry {
    std::unique_ptr<TG_Object> Object;
    TGClass_LegendItem* Item = nullptr;
    std::string Text;
    std::int32_t SymbolClass = -1;
    bool Identical = false;
  };
  using TCompactEntries = std::vector<TCompactEntry>;
  void RemoveIdenticalItems(TCompactEntries& AEntries, bool AOnlyPlainItems);
  static void SortByText(TCompactEntries& AEntries);
  static void MergeBySymbols(TCompactEntries& AEntries);
  // The entries still holding their item, put back in their order.
  void PutBack(TCompactEntries& AEntries);
};

}  // namespace varnik
