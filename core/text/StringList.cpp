// TStringList: a vector of UTF-8 lines with the sorted, duplicate and Name=Value rules.
#include "core/text/StringList.h"

#include <algorithm>
#include <stdexcept>

#include "core/text/TextCase.h"
#include "core/util/SortedSearch.h"

namespace varnik {

// Keeps lines in one vector and, once the list is sorted, holds them in the order CompareLines
// defines. SetText, AddStrings and a SetValue for a new name store their lines through Add, so the
// sorted and duplicate settings reach them too. Sorting, Find and the name search share
// CompareLines, which makes the case setting part of the order: SetCaseSensitive therefore sorts a
// sorted list again. Find is a binary search and needs that order to hold, while IndexOf scans an
// unsorted list from the front.
TStringList::TStringList(std::initializer_list<std::string> lines) : FLines(lines) {}

void TStringList::CheckIndex(int index) const {
  if (index < 0 || index >= Count())
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
}

const std::string& TStringList::operator[](int index) const {
  CheckIndex(index);
  return FLines[static_cast<size_t>(index)];
}

void TStringList::Put(int index, std::string line) {
  CheckIndex(index);
  FLines[static_cast<size_t>(index)] = std::move(line);
}

// The result also decides what counts as a duplicate: without case sensitivity, two lines that
// differ only in case are the same line to Add.
int TStringList::CompareLines(std::string_view a, std::string_view b) const {
  return FCaseSensitive ? CompareOrdinal(a, b) : CompareTextLocale(a, b);
}

int TStringList::Add(std::string line) {
  if (!FSorted) {
    FLines.push_back(std::move(line));
    return Count() - 1;
  }
  int index = 0;
  // Find fills index in both cases. Under dupAccept a match simply falls through, and the new line
  // goes in at the position of the equal one.
  if (Find(line, index)) {
    if (FDuplicates == dupIgnore) return -1;
    if (FDuplicates == dupError) throw std::invalid_argument("String list does not allow duplicates");
  }
  FLines.insert(FLines.begin() + index, std::move(line));
  return index;
}

void TStringList::Insert(int index, std::string line) {
  if (FSorted) throw std::logic_error("Operation not allowed on sorted list");
  // An index equal to Count() is valid here, unlike in CheckIndex, and appends the line.
  if (index < 0 || index > Count())
    throw std::out_of_range("List index out of bounds (" + std::to_string(index) + ")");
  FLines.insert(FLines.begin() + index, std::move(line));
}

void TStringList::Delete(int index) {
  CheckIndex(index);
  FLines.erase(FLines.begin() + index);
}

void TStringList::Exchange(int index1, int index2) {
  CheckIndex(index1);
  CheckIndex(index2);
  std::swap(FLines[static_cast<size_t>(index1)], FLines[static_cast<size_t>(index2)]);
}

void TStringList::Move(int curIndex, int newIndex) {
  if (curIndex == newIndex) return;
  CheckIndex(curIndex);
  CheckIndex(newIndex);
  // The line is taken out before the erase shifts its neighbours, so newIndex is its position in
  // the finished list: Move(0, 2) turns A B C D into B C A D.
  std::string line = std::move(FLines[static_cast<size_t>(curIndex)]);
  FLines.erase(FLines.begin() + curIndex);
  FLines.insert(FLines.begin() + newIndex, std::move(line));
}

void TStringList::AddStrings(const TStringList& other) {
  for (const auto& line : other.FLines) Add(line);
}

int TStringList::IndexOf(std::string_view line) const {
  if (FSorted) {
    int index = 0;
    return Find(line, index) ? index : -1;
  }
  for (int i = 0; i < Count(); ++i)
    if (CompareLines(FLines[static_cast<size_t>(i)], line) == 0) return i;
  return -1;
}

bool TStringList::Find(std::string_view line, int& index) const {
  // The stored line is compared with the sought one, in that order, which gives the search its
  // direction.
  return SortedSearch(
      Count(), [&](std::int32_t i) { return CompareLines(FLines[static_cast<size_t>(i)], line); },
      FDuplicates != dupAccept, index);
}

std::string TStringList::Names(int index) const {
  const std::string& line = (*this)[index];
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(0, eq);
}

std::string TStringList::ValueFromIndex(int index) const {
  const std::string& line = (*this)[index];
  // Only the first "=" separates, so "a=b=c" has the name "a" and the value "b=c".
  const size_t eq = line.find('=');
  return eq == std::string::npos ? std::string() : line.substr(eq + 1);
}

int TStringList::IndexOfName(std::string_view name) const {
  for (int i = 0; i < Count(); ++i) {
    const std::string& line = FLines[static_cast<size_t>(i)];
    const size_t eq = line.find('=');
    // Lines without "=" are passed over here, although Names reports an empty name for them.
    if (eq != std::string::npos && CompareLines(std::string_view(line).substr(0, eq), name) == 0)
      return i;
  }
  return -1;
}

std::string TStringList::Values(std::string_view name) const {
  const int index = IndexOfName(name);
  return index < 0 ? std::string() : ValueFromIndex(index);
}

void TStringList::SetValue(std::string_view name, std::string_view value) {
  const int index = IndexOfName(name);
  if (value.empty()) {
    if (index >= 0) Delete(index);
    return;
  }
  std::string line = std::string(name) + "=" + std::string(value);
  // An existing line is overwritten in place and takes the spelling of name as passed: "key=0" set
  // through "Key" to 1 becomes "Key=1".
  if (index < 0)
    Add(std::move(line));
  else
    FLines[static_cast<size_t>(index)] = std::move(line);
}

std::string TStringList::Text() const {
  std::string result;
  for (const auto& line : FLines) {
    result += line;
    result += "\r\n";
  }
  return result;
}

void TStringList::SetText(std::string_view text) {
  FLines.clear();
  size_t start = 0;
  while (start < text.size()) {
    size_t end = text.find_first_of("\r\n", start);
    if (end == std::string_view::npos) {
      Add(std::string(text.substr(start)));
      break;
    }
    Add(std::string(text.substr(start, end - start)));
    // CR LF is consumed as one break, but LF CR counts as two: "a\n\rb" gives "a", an empty line
    // and "b".
    if (text[end] == '\r' && end + 1 < text.size() && text[end + 1] == '\n') ++end;
    start = end + 1;
  }
}

void TStringList::Sort() {
  // Stable, so lines that compare equal, such as "b" and "B" without case sensitivity, keep their
  // relative order.
  std::stable_sort(FLines.begin(), FLines.end(),
                   [this](const std::string& a, const std::string& b) { return CompareLines(a, b) < 0; });
}

void TStringList::SetSorted(bool sorted) {
  // Sorts only on the change from unsorted. Duplicates already in the list stay, as the duplicate
  // rule acts only in Add.
  if (sorted && !FSorted) Sort();
  FSorted = sorted;
}

void TStringList::SetCaseSensitive(bool caseSensitive) {
  FCaseSensitive = caseSensitive;
  if (FSorted) Sort();
}

}  // namespace varnik
