// TStringList: the ordered list of text lines that configuration sections, request
// parameters and many model properties travel in. Lines holding "=" are Name=Value pairs.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace varnik {

enum TDuplicates : unsigned char { dupIgnore, dupAccept, dupError };

class TStringList {
 public:
  TStringList() = default;
  TStringList(std::initializer_list<std::string> lines);

  int Count() const { return static_cast<int>(FLines.size()); }
  bool Empty() const { return FLines.empty(); }
  // Range-checked: an index outside 0..Count-1 raises std::out_of_range.
  const std::string& operator[](int index) const;
  const std::string& Strings(int index) const { return (*this)[index]; }
  void Put(int index, std::string line);

  // Appends (or, when sorted, inserts in order honouring Duplicates); returns the index,
  // -1 when a duplicate was ignored. dupError raises std::invalid_argument.
  int Add(std::string line);
  void Insert(int index, std::string line);  // not allowed on a sorted list
  void Delete(int index);
  void Clear() { FLines.clear(); }
  void Exchange(int index1, int index2);
  void Move(int curIndex, int newIndex);
  void Assign(const TStringList& other) { FLines = other.FLines; }
  void AddStrings(const TStringList& other);

  // Searches honour CaseSensitive (otherwise the locale case rule); -1 when absent.
  int IndexOf(std::string_view line) const;
  int IndexOfName(std::string_view name) const;
  // Binary search on a sorted list; true when found, index receives the position
  // (or the insertion point when not found).
  bool Find(std::string_view line, int& index) const;

  // Name and value of a line: the text before and after its first "="; a line without
  // "=" has an empty name and value.
  std::string Names(int index) const;
  std::string ValueFromIndex(int index) const;
  // The value of the first line named name; empty when there is none.
  std::string Values(std::string_view name) const;
  // Sets the value of the first line named name, appending name=value when absent;
  // an empty value deletes that line.
  void SetValue(std::string_view name, std::string_view value);

  // Every line followed by CR LF.
  std::string Text() const;
  // Breaks at CR LF, CR or LF; a final line break adds no empty line.
  void SetText(std::string_view text);

  bool Sorted() const { return FSorted; }
  void SetSorted(bool sorted);
  TDuplicates Duplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates duplicates) { FDuplicates = duplicates; }
  bool CaseSensitive() const { return FCaseSensitive; }
  void SetCaseSensitive(bool caseSensitive);
  void Sort();

  const std::vector<std::string>& Lines() const { return FLines; }
  auto begin() const { return FLines.begin(); }
  auto end() const { return FLines.end(); }
  bool operator==(const TStringList& other) const { return FLines == other.FLines; }

 private:
  int CompareLines(std::string_view a, std::string_view b) const;
  void CheckIndex(int index) const;

  std::vector<std::string> FLines;
  bool FSorted = false;
  bool FCaseSensitive = false;
  TDuplicates FDuplicates = dupIgnore;
};

}  // namespace varnik
