// Value lists: duplicate control, free-ID searches and median / percentile.
#include "core/model/ValueCollections.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>

#include "core/model/ObjectCollection.h"
#include "core/text/Utf8.h"
#include "core/util/MathFunctions.h"

namespace varnik {

template <class V>
V TVarnikValueList<V>::operator[](int index) const {
  if (index < 0 || index >= Count()) ThrowCollectionIndexError(index);
  return FValues[static_cast<size_t>(index)];
}

template <class V>
void TVarnikValueList<V>::Sort() {
  std::sort(FValues.begin(), FValues.end());
}

template class TVarnikValueList<int32_t>;
template class TVarnikValueList<double>;

bool TVarnikIntegerCollection::Add(int32_t value) {
  if (!FDuplicates && std::find(FValues.begin(), FValues.end(), value) != FValues.end())
    return false;
  FValues.push_back(value);
  return true;
}

// The sums run in 64 bits and wrap on the way back, so INT32_MAX in the list is no overflow.
int32_t TVarnikIntegerCollection::GetFirstFreeValue() {
  Sort();
  int64_t prev = 0;
  for (const int32_t value : FValues) {
    if (value > prev + 1) break;
    prev = value;
  }
  return static_cast<int32_t>(prev + 1);
}

int32_t TVarnikIntegerCollection::GetNextFreeValue() {
  Sort();
  if (FValues.empty()) return 1;
  return static_cast<int32_t>(static_cast<int64_t>(FValues.back()) + 1);
}

std::string TVarnikIntegerCollection::GetAsString(char32_t delimiter) const {
  std::string result;
  char buffer[16];
  for (size_t i = 0; i < FValues.size(); ++i) {
    if (i > 0) AppendUtf8(result, delimiter);
    const auto converted = std::to_chars(buffer, buffer + sizeof buffer, FValues[i]);
    result.append(buffer, converted.ptr);
  }
  return result;
}

bool TVarnikRealCollection::Add(double value) {
  if (!FDuplicates) {
    const auto bits = std::bit_cast<uint64_t>(value);
    for (const double listed : FValues)
      if (std::bit_cast<uint64_t>(listed) == bits) return false;
  }
  if (std::isnan(value)) return false;
  FValues.push_back(value);
  return true;
}

double TVarnikRealCollection::Median() {
  const size_t count = FValues.size();
  if (count == 0) return 0.0;
  if (count == 1) return FValues[0];
  Sort();
  if (count % 2 == 1) return FValues[count / 2];
  return (FValues[count / 2 - 1] + FValues[count / 2]) / 2;
}

// A rank outside 1..Count is clamped, so 0 % gives the minimum and 100 % the maximum
// rather than 0.0.
double TVarnikRealCollection::Percentile(double percent) {
  if (!(percent >= 0.0 && percent <= 100.0) || FValues.empty()) return 0.0;
  Sort();
  const int count = Count();
  const double x = count * (percent / 100);
  if (x == std::floor(x)) {
    const int k = static_cast<int>(x);
    if (k <= 0) return FValues.front();
    if (k >= count) return FValues.back();
    return (FValues[static_cast<size_t>(k - 1)] + FValues[static_cast<size_t>(k)]) / 2;
  }
  const int rank = std::clamp(static_cast<int>(RoundHalfEven(x)), 1, count);
  return FValues[static_cast<size_t>(rank - 1)];
}

}  // namespace varnik
