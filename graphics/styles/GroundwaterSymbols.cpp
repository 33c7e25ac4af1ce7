// The groundwater symbol table and its look-up by (language, kind).
#include "graphics/styles/GroundwaterSymbols.h"

namespace varnik {

namespace {

// Keeps a constant table of symbol rows and finds a row by scanning its pairs for a language and
// kind. The number look-up builds on that search and tries language 0 when the given language has
// no row of its own. Callers get pointers into the table, which stay valid for the whole run.
constexpr TGroundwaterPair None{-1, -1};

// Symbol number, DX, DY, then up to three pairs; unused places are filled with None, which the
// search refuses to look for.
constexpr std::array<TGroundwaterSymbolRow, GroundwaterSymbolCount> kRows{{
    {0, 0, 0, {{{0, 0}, None, None}}},
    {1, 0, -10, {{{2, 0}, {2, 1}, None}}},
    {2, 0, 0, {{{0, 1}, {4, 6}, None}}},
    {3, 20, 0, {{{4, 1}, None, None}}},
    {4, 0, 0, {{{0, 2}, {0, 3}, {0, 6}}}},
    {5, 20, 0, {{{4, 2}, {4, 3}, {4, 4}}}},
    {6, 0, -10, {{{2, 2}, None, None}}},
    {7, 0, -10, {{{2, 3}, None, None}}},
    {8, 0, 0, {{{0, 4}, None, None}}},
    {9, 0, -10, {{{2, 4}, None, None}}},
    {10, 0, 0, {{{0, 5}, None, None}}},
    {11, -20, -30, {{{0, 7}, None, None}}},
    {12, 20, 0, {{{4, 7}, None, None}}},
    {13, -20, -15, {{{0, 10}, None, None}}},
    {14, 0, 0, {{{0, 11}, {0, 12}, None}}},
    {15, 20, 0, {{{0, 13}, None, None}}},
    {16, 35, 0, {{{0, 14}, None, None}}},
    {17, 0, -20, {{{0, 15}, None, None}}},
    {18, 0, -20, {{{0, 16}, None, None}}},
    {19, 0, -20, {{{0, 17}, None, None}}},
    {20, 0, -20, {{{0, 18}, None, None}}},
    {21, 0, 0, {{{0, 19}, None, None}}},
}};

}  // namespace

const std::array<TGroundwaterSymbolRow, GroundwaterSymbolCount>& GroundwaterSymbolTable() { return kRows; }

const TGroundwaterSymbolRow* FindGroundwaterSymbol(std::int32_t ALanguage, std::int32_t AKind) {
  // (-1, -1) marks an empty pair and is never looked for.
  if (ALanguage == None.Language && AKind == None.Kind) return nullptr;
  for (const TGroundwaterSymbolRow& row : kRows) {
    for (const TGroundwaterPair& pair : row.Pairs) {
      if (pair.Language == ALanguage && pair.Kind == AKind) return &row;
    }
  }
  return nullptr;
}

std::uint16_t GroundwaterSymbolNumber(std::int32_t ALanguage, std::int32_t AKind) {
  const TGroundwaterSymbolRow* row = FindGroundwaterSymbol(ALanguage, AKind);
  // Example: (4, 5) is in no row, so (0, 5) is tried and gives symbol 10.
  if (row == nullptr) row = FindGroundwaterSymbol(0, AKind);
  // 0 is also the number of the first row, so a caller who must tell a miss from that symbol needs
  // FindGroundwaterSymbol.
  return row != nullptr ? row->SymbolNumber : 0;
}

}  // namespace varnik
