// The vectors and matrices of the regressions, with the 1-based element indices their callers
// count in. Plain storage only: the arithmetic runs on Eigen inside the .cpp files, which map
// these buffers without copying (a matrix is stored column by column for that reason).
#pragma once

#include <cstdint>
#include <vector>

namespace varnik {

template <typename T>
class TNumberVector {
 public:
  TNumberVector() = default;
  explicit TNumberVector(std::int32_t count) : FElements(static_cast<std::size_t>(count < 0 ? 0 : count)) {}

  std::int32_t Count() const { return static_cast<std::int32_t>(FElements.size()); }
  // New elements are 0.
  void Resize(std::int32_t count) { FElements.resize(static_cast<std::size_t>(count < 0 ? 0 : count)); }
  T Get(std::int32_t index) const { return FElements.at(static_cast<std::size_t>(index - 1)); }
  void Set(std::int32_t index, T value) { FElements.at(static_cast<std::size_t>(index - 1)) = value; }
  void Add(std::int32_t index, T value) { FElements.at(static_cast<std::size_t>(index - 1)) += value; }
  T* Data() { return FElements.data(); }
  const T* Data() const { return FElements.data(); }
  const std::vector<T>& Elements() const { return FElements; }

 private:
  std::vector<T> FElements;
};

using TVector = TNumberVector<double>;
using TIntVector = TNumberVector<std::int32_t>;

class TMatrix {
 public:
  TMatrix() = default;
  TMatrix(std::int32_t columns, std::int32_t rows) { Resize(columns, rows); }

  // New elements are 0; existing ones are not kept.
  void Resize(std::int32_t columns, std::int32_t rows) {
    FColumns = columns < 0 ? 0 : columns;
    FRows = rows < 0 ? 0 : rows;
    FElements.assign(static_cast<std::size_t>(FColumns) * static_cast<std::size_t>(FRows), 0.0);
  }
  std::int32_t Columns() const { return FColumns; }
  std::int32_t Rows() const { return FRows; }
  double Get(std::int32_t column, std::int32_t row) const { return FElements.at(Offset(column, row)); }
  void Set(std::int32_t column, std::int32_t row, double value) { FElements.at(Offset(column, row)) = value; }
  double* Data() { return FElements.data(); }
  const double* Data() const { return FElements.data(); }

 private:
  std::size_t Offset(std::int32_t column, std::int32_t row) const {
    if (column < 1 || column > FColumns || row < 1 || row > FRows) return FElements.size();  // at() raises
    return static_cast<std::size_t>(column - 1) * static_cast<std::size_t>(FRows) + static_cast<std::size_t>(row - 1);
  }

  std::int32_t FColumns = 0;
  std::int32_t FRows = 0;
  std::vector<double> FElements;
};

}  // namespace varnik
