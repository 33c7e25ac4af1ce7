// What the value-axis classes ask of the data-sequence column they lie in: the column's
// series options and its parameter axis. The columns live above graphics and register the
// answer at start-up; until then every axis part takes the branch outside a column.
#pragma once

#include <memory>
#include <optional>

namespace varnik {

class TG_Varnik;

// The options of the enclosing column that name axes and choose their tree nodes.
struct TDataSeqAxisOptions {
  bool ArangeHorizontal = false;        // of the column's series options
  bool ParameterAxisEachSerie = false;  // of the column's series options
  bool UseMasterSkala = true;           // of the column's parameter axis
};

class IAxisColumnOptions {
 public:
  virtual ~IAxisColumnOptions() = default;
  // The options of the data-sequence column that holds AxisPart; none outside a column.
  virtual std::optional<TDataSeqAxisOptions> ColumnOptionsOf(const TG_Varnik& /*AxisPart*/) const { return {}; }
};

}  // namespace varnik
