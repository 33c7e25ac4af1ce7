// One pass over a layer table for the layer pictures and texts: its main rows in order, its rows
// by integer layer ID (a non-number counts as 0) in table order, and each layer's range. The
// table's own look-ups scan it per call; for 2,000 layers that made the column's preparation
// about 60 times slower than for 200.
#pragma once

#include <cstdint>
#include <unordered_map>
#include <vector>

namespace varnik {

class TGClass_Record;
class TGClass_Table;

class TLayerTableIndex {
 public:
  explicit TLayerTableIndex(const TGClass_Table& ATable);

  const TGClass_Table& Table() const { return FTable; }
  // The structure's answers, taken once for the table.
  bool WithComponents() const { return FWithComponents; }
  std::int32_t LayerIDField() const { return FLayerIDFld; }
  std::int32_t LayerCounterField() const { return FLayerCntFld; }
  std::int32_t DepthFromField() const { return FDepthFromFld; }
  std::int32_t DepthToField() const { return FDepthToFld; }

  // Without components every row.
  const std::vector<TGClass_Record*>& MainRows() const { return FMainRows; }
  // The rows of that layer ID in table order, its main row included; empty when none, and
  // always for a table without components.
  const std::vector<TGClass_Record*>& RowsOf(std::int32_t ALayerID) const;
  // As the table's GetLayerTopBottom.
  void GetLayerTopBottom(const TGClass_Record& ARow, double& ATop, double& ABottom, bool& ATopCalculated,
                         bool& ABottomCalculated) const;
  void GetLayerTopBottom(const TGClass_Record& ARow, double& ATop, double& ABottom) const;

 private:
  struct TLayer {
    std::vector<TGClass_Record*> Rows;
    bool HasMain = false;
    double MainFrom = 0;  // the depth-to of the main row before the layer's first main row
    double MainTo = 0;
  };

  const TGClass_Table& FTable;
  bool FWithComponents = false;
  std::int32_t FLayerIDFld = -1;
  std::int32_t FLayerCntFld = -1;
  // The structure finds these by name: per row that was a tenth of the pictures.
  std::int32_t FDepthFromFld = -1;
  std::int32_t FDepthToFld = -1;
  std::vector<TGClass_Record*> FMainRows;
  std::unordered_map<std::int32_t, TLayer> FLayers;
};

}  // namespace varnik
