// The regression's design matrix (1132) and response vector (1133) filled from a table. Both
// are run-time objects: they declare no items and are never stored with content.
#pragma once

#include <cstdint>
#include <memory>
#include <string_view>

#include "charts/regression/RegressionMatrix.h"
#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Table;
class TStringList;

// Class ID 1132.
class TGClass_SDL_Matrix : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {}
  void InitRuntime() override;
  void FreeRuntime() override;

  // nullptr until filled.
  TMatrix* Matrix() const { return FMatrix.get(); }
  // One column per name of UsableFields (its values read as reals), and with
  // PrepareConstantColumn a last column of ones; one row per record.
  void InitFromTable(const TGClass_Table& ATable, const TStringList& UsableFields, bool PrepareConstantColumn);

 private:
  std::unique_ptr<TMatrix> FMatrix;
};

// Class ID 1133.
class TGClass_SDL_Vector : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override {}
  void InitRuntime() override;
  void FreeRuntime() override;

  // nullptr until filled.
  TVector* Vector() const { return FVector.get(); }
  // One element per record; a field the table lacks leaves the vector as it was.
  void InitFromTable(const TGClass_Table& ATable, std::string_view AFieldName);

 private:
  std::unique_ptr<TVector> FVector;
};

}  // namespace varnik
