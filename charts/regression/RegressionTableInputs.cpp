// The design matrix and the response of a regression, read from a table's records.
#include "charts/regression/RegressionTableInputs.h"

#include <vector>

#include "core/text/StringList.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"

namespace varnik {

// Turns table records into the numeric inputs of a regression: one object holds a matrix with a
// column per field, the other a vector with an element per record. Both are empty after
// InitRuntime, are filled by InitFromTable and are emptied again by FreeRuntime. Matrix and vector
// are filled from index 1 while fields and records count from 0, hence the + 1 on each index.
VARNIK_CLASS_DEFINE(TGClass_SDL_Matrix, TG_Varnik, "TGClass_SDL_Matrix")

void TGClass_SDL_Matrix::InitRuntime() {
  TG_Varnik::InitRuntime();
  FMatrix.reset();
}

void TGClass_SDL_Matrix::FreeRuntime() {
  FMatrix.reset();
  TG_Varnik::FreeRuntime();
}

void TGClass_SDL_Matrix::InitFromTable(const TGClass_Table& ATable, const TStringList& UsableFields,
                                       bool PrepareConstantColumn) {
  // Dropping the old matrix first means that a fill that throws leaves nullptr, not the data of an
  // earlier table.
  FMatrix.reset();
  const std::int32_t fieldCount = UsableFields.Count();
  const std::int32_t rows = ATable.RecordCount();
  // Two fields, three records and the constant column give 3 columns by 3 rows, with the ones in
  // column 3.
  auto matrix = std::make_unique<TMatrix>(fieldCount + (PrepareConstantColumn ? 1 : 0), rows);
  std::vector<std::int32_t> fieldIndexes;
  fieldIndexes.reserve(static_cast<std::size_t>(fieldCount));
  for (std::int32_t i = 0; i < fieldCount; ++i) fieldIndexes.push_back(ATable.FindFieldIndex(UsableFields[i]));
  for (std::int32_t j = 0; j < rows; ++j) {
    const TGClass_Record* record = ATable.GetRecord(j);
    for (std::int32_t i = 0; i < fieldCount; ++i)
      matrix->Set(i + 1, j + 1, record->GetValueReal(fieldIndexes[static_cast<std::size_t>(i)]));
    if (PrepareConstantColumn) matrix->Set(fieldCount + 1, j + 1, 1);
  }
  FMatrix = std::move(matrix);
}

VARNIK_CLASS_DEFINE(TGClass_SDL_Vector, TG_Varnik, "TGClass_SDL_Vector")

void TGClass_SDL_Vector::InitRuntime() {
  TG_Varnik::InitRuntime();
  FVector.reset();
}

void TGClass_SDL_Vector::FreeRuntime() {
  FVector.reset();
  TG_Varnik::FreeRuntime();
}

void TGClass_SDL_Vector::InitFromTable(const TGClass_Table& ATable, std::string_view AFieldName) {
  const std::int32_t fieldIndex = ATable.FindFieldIndex(AFieldName);
  if (fieldIndex < 0) return;
  const std::int32_t rows = ATable.RecordCount();
  // Filled apart and moved in at the end, so a read that throws keeps the earlier vector.
  auto vector = std::make_unique<TVector>(rows);
  for (std::int32_t j = 0; j < rows; ++j) vector->Set(j + 1, ATable.GetRecord(j)->GetValueReal(fieldIndex));
  FVector = std::move(vector);
}

}  // namespace varnik
