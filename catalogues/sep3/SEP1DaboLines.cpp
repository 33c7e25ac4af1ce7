// The DABO conversion lines: one pass over the SEP3 tree in depth-first order. A header
// code's range ends at its next sibling or, without one, at the end of the enclosing range,
// so the ranges nest and one stack of target lists carries the descent.
#include "catalogues/sep3/SEP1DaboLines.h"

#include <algorithm>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "catalogues/sep3/SEP3Tree.h"
#include "core/model/NamedTree.h"
#include "core/text/TextLists.h"

namespace varnik {

namespace {

// Columns of a conversion line.
constexpr int kColumnCode = 0;
constexpr int kColumnHeaderList = 1;
constexpr int kColumnKeepDefault = 2;
constexpr int kColumnQuantityKind = 3;
constexpr int kColumnQuantity = 4;
constexpr int kColumnAltQuantityKind = 7;
constexpr int kColumnAltQuantity = 8;
constexpr std::string_view kDefaultQuantity = "3";
constexpr std::uint8_t kModusCollectAll = 1;

bool IsMarkerNode(const std::string& text) {
  return text.empty() || text == kSEP3Root || text == kSEP3Enumeration || text == kSEP3Transition ||
         text == kSEP3AttributeGroup || text == kSEP3TransitionCheck || text == kSEP3AttributeCheck;
}

std::string Column(const std::string& line, int index) {
  return GetDelimitedItem(line, kDABOColumnDelimiter, index);
}

void SetColumn(std::string& line, int index, std::string_view value) {
  line = SetDelimitedItem(line, value, kDABOColumnDelimiter, index);
}

// The nodes in depth-first order from the root, with the index of each node's next sibling
// (-1 for none).
struct TNumberedNodes {
  std::vector<const TGClass_VarnikTreeNode*> Nodes;
  std::vector<int> NextSibling;
};

TNumberedNodes NumberNodes(const TVarnikTreeSEP3& tree) {
  TNumberedNodes numbered;
  std::unordered_map<const TGClass_VarnikTreeNode*, int> indexOf;
  for (const TGClass_VarnikTreeNode* node = tree.RootNode(); node != nullptr; node = node->GetNext()) {
    indexOf.emplace(node, static_cast<int>(numbered.Nodes.size()));
    numbered.Nodes.push_back(node);
  }
  numbered.NextSibling.assign(numbered.Nodes.size(), -1);
  for (std::size_t i = 0; i < numbered.Nodes.size(); ++i) {
    const TGClass_VarnikTreeNode* sibling = numbered.Nodes[i]->GetNextSibling();
    if (sibling == nullptr) continue;
    if (const auto found = indexOf.find(sibling); found != indexOf.end()) numbered.NextSibling[i] = found->second;
  }
  return numbered;
}

// The conversion lines by their code, built once per walk: a table of thousands of lines is
// not searched again for every code. The first line of a code wins.
class TConvertLines {
 public:
  explicit TConvertLines(const TStringList& AConvertList) : FList(AConvertList) {
    for (int i = 0; i < AConvertList.Count(); ++i) FIndex.emplace(Column(AConvertList[i], kColumnCode), i);
  }
  // Null when no line has the code; an empty text is no code.
  const std::string* FindConvertLine(const std::string& ACode) const {
    if (ACode.empty()) return nullptr;
    const auto found = FIndex.find(ACode);
    return found != FIndex.end() ? &FList[found->second] : nullptr;
  }

 private:
  const TStringList& FList;
  std::unordered_map<std::string, int> FIndex;
};

// A code written with a quantity digit 1 to 5 behind it.
bool SplitQuantityDigit(const std::string& text, std::string& code, char& digit) {
  if (text.empty() || text.back() < '1' || text.back() > '5') return false;
  code = text.substr(0, text.size() - 1);
  digit = text.back();
  return true;
}

void AddQuantityLine(std::string line, char digit, TStringList& target) {
  const std::string_view quantity(&digit, 1);
  if (!Column(line, kColumnQuantityKind).empty())
    SetColumn(line, kColumnQuantity, quantity);
  else if (!Column(line, kColumnAltQuantityKind).empty())
    SetColumn(line, kColumnAltQuantity, quantity);
  target.Add(std::move(line));
}

void AddDefaultQuantityLine(std::string line, TStringList& target) {
  if (Column(line, kColumnKeepDefault).empty()) {
    if (!Column(line, kColumnQuantityKind).empty()) SetColumn(line, kColumnQuantity, kDefaultQuantity);
    if (!Column(line, kColumnAltQuantityKind).empty()) SetColumn(line, kColumnAltQuantity, kDefaultQuantity);
  }
  target.Add(std::move(line));
}

struct TDABORange {
  int To;
  TStringList* Target;
};

void CollectDABOLines(const TNumberedNodes& numbered, TStringList& ASVList, TDABONamedLists& ASubSVList,
                      const TConvertLines& AConvertList, std::uint8_t AModus) {
  std::vector<TDABORange> ranges{{static_cast<int>(numbered.Nodes.size()), &ASVList}};
  for (int index = 0; index < static_cast<int>(numbered.Nodes.size()); ++index) {
    while (index >= ranges.back().To) ranges.pop_back();  // the outermost range ends last
    TStringList& target = *ranges.back().Target;
    const std::string text = numbered.Nodes[static_cast<std::size_t>(index)]->Text();
    if (IsMarkerNode(text)) continue;
    if (AModus == kModusCollectAll) {
      if (const std::string* line = AConvertList.FindConvertLine(text)) target.Add(*line);
      continue;
    }
    std::string code;
    char digit = 0;
    if (SplitQuantityDigit(text, code, digit)) {
      if (const std::string* line = AConvertList.FindConvertLine(code)) AddQuantityLine(*line, digit, target);
      continue;
    }
    const std::string* line = AConvertList.FindConvertLine(text);
    if (line == nullptr) continue;
    const std::string listName = Column(*line, kColumnHeaderList);
    if (listName.empty()) {
      AddDefaultQuantityLine(*line, target);
      continue;
    }
    ASubSVList.push_back({listName, std::make_unique<TStringList>()});
    const int sibling = numbered.NextSibling[static_cast<std::size_t>(index)];
    const int rangeEnd = sibling >= 0 ? std::min(sibling, ranges.back().To) : ranges.back().To;
    ranges.push_back({rangeEnd, ASubSVList.back().Lines.get()});
  }
}

}  // namespace

void GetDABOText(const TVarnikTreeSEP3& ATree, TStringList& ASVList, TDABONamedLists& ASubSVList,
                 const TStringList& AConvertList, std::uint8_t AModus) {
  ASVList.Clear();
  ASubSVList.clear();
  CollectDABOLines(NumberNodes(ATree), ASVList, ASubSVList, TConvertLines(AConvertList), AModus);
}

}  // namespace varnik
