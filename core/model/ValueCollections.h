// Lists of 32-bit integers and of doubles with duplicate control, free-ID searches and
// small statistics. The searches and statistics sort the list in place, and it stays so.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace varnik {

// The plain value list underneath: count, range-checked reading and ascending sort.
template <class V>
class TVarnikValueList {
 public:
  int Count() const { return static_cast<int>(FValues.size()); }
  V operator[](int index) const;
  void Sort();
  bool Duplicates() const { return FDuplicates; }

  auto begin() const { return FValues.begin(); }
  auto end() const { return FValues.end(); }

 protected:
  explicit TVarnikValueList(bool duplicates) : FDuplicates(duplicates) {}

  std::vector<V> FValues;
  bool FDuplicates;
};

class TVarnikIntegerCollection : public TVarnikValueList<int32_t> {
 public:
  explicit TVarnikIntegerCollection(bool duplicates = true) : TVarnikValueList(duplicates) {}

  // False, and the list unchanged, for a value already there when duplicates are off.
  bool Add(int32_t value);
  // After the ascending sort: the first gap above 0 between neighbours, else the last + 1;
  // for values >= 0 the smallest positive integer not in the list. Empty: 1.
  int32_t GetFirstFreeValue();
  // Sorts ascending; the largest value + 1, or 1 for an empty list.
  int32_t GetNextFreeValue();
  // The decimal values in list order joined by the delimiter; empty list: "".
  std::string GetAsString(char32_t delimiter) const;
};

class TVarnikRealCollection : public TVarnikValueList<double> {
 public:
  explicit TVarnikRealCollection(bool duplicates = true) : TVarnikValueList(duplicates) {}

  // Duplicates are judged by the 64-bit pattern, so 0.0 and -0.0 differ; NaN is refused
  // always. A refused value gives false.
  bool Add(double value);
  // 0.0 for an empty list.
  double Median();
  // percent in 0..100; 0.0 for an empty list or a percent out of range or NaN.
  double Percentile(double percent);
};

extern template class TVarnikValueList<int32_t>;
extern template class TVarnikValueList<double>;

}  // namespace varnik
