// Layer packets and packet sequences: a generalisation groups classified layers into packet
// occurrences, a profile type groups those into sequences. The runs are members of the layer
// query (LayerQueryObject.h); the operations they add for one run are held by the guard here.
#pragma once

#include <string_view>

namespace varnik {

class TG_Varnik;
class TGClass_SVQ_Operation;

// The texts of the program errors a run raises for a packet or sequence the query lacks.
inline constexpr std::string_view kUnknownPaketError = "IGECLPAKID";
inline constexpr std::string_view kUnknownFolgeError = "IGECLFLGID";

// An operation appended to a collection for one run: freed with the guard, also when the run
// raised, so that no temporary operation is ever stored with the query.
class TSVQ_TemporaryOperation {
 public:
  explicit TSVQ_TemporaryOperation(TGClass_SVQ_Operation* AOperation) : FOperation(AOperation) {}
  ~TSVQ_TemporaryOperation();
  TSVQ_TemporaryOperation(const TSVQ_TemporaryOperation&) = delete;
  TSVQ_TemporaryOperation& operator=(const TSVQ_TemporaryOperation&) = delete;

  TGClass_SVQ_Operation* Operation() const { return FOperation; }
  explicit operator bool() const { return FOperation != nullptr; }

 private:
  TGClass_SVQ_Operation* FOperation;
};

}  // namespace varnik
