// The layer table's rows by layer, built with one pass over the table.
#include "drawings/logs/LayerTableIndex.h"

#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "model/tables/TableDescription.h"
#include "model/tables/TableStructure.h"

namespace varnik {

// Sorts a layer table's rows into main rows and rows per layer ID in a single pass, so that later
// range and component questions need no further scan. A row with layer counter 0 is a main row,
// and its layer starts where the main row before it ended. Without components each row is a main
// row, FLayers stays empty and ranges are asked from the table. The index keeps a reference to the
// table and pointers to its rows, so it must not outlive them and does not notice later changes.
TLayerTableIndex::TLayerTableIndex(const TGClass_Table& ATable) : FTable(ATable) {
  const TGClass_TableStructure& structure = *ATable.GetTableStructure();
  FWithComponents = structure.GetDescription()->LayerHasComponents();
  FLayerIDFld = structure.GetDepthLayerIDFld();
  FLayerCntFld = structure.GetDepthLayerCntFld();
  FDepthFromFld = structure.GetDepthFromFldNr();
  FDepthToFld = structure.GetDepthToFldNr();
  for (std::int32_t i = 0; i < ATable.GetRecordCount(); ++i) {
    TGClass_Record* row = ATable.FindRecord(i);
    if (row == nullptr) continue;
    if (!FWithComponents) {
      FMainRows.push_back(row);
      continue;
    }
    TLayer& layer = FLayers[row->GetValueInt(FLayerIDFld)];
    layer.Rows.push_back(row);
    if (row->GetValueInt(FLayerCntFld) != 0) continue;
    if (!layer.HasMain) {
      layer.HasMain = true;
      // Must run before this row joins FMainRows, or back() would be the row itself. With main
      // rows ending at 1.5 and 4.0, the second layer gets 1.5 to 4.0.
      layer.MainFrom = FMainRows.empty() ? 0 : FMainRows.back()->GetValueReal(FDepthToFld);
      layer.MainTo = row->GetValueReal(FDepthToFld);
    }
    FMainRows.push_back(row);
  }
}

const std::vector<TGClass_Record*>& TLayerTableIndex::RowsOf(std::int32_t ALayerID) const {
  // Static, so the reference returned for an unknown ID stays valid after the call.
  static const std::vector<TGClass_Record*> kNone;
  const auto found = FLayers.find(ALayerID);
  return found != FLayers.end() ? found->second.Rows : kNone;
}

void TLayerTableIndex::GetLayerTopBottom(const TGClass_Record& ARow, double& ATop, double& ABottom,
                                         bool& ATopCalculated, bool& ABottomCalculated) const {
  if (!FWithComponents) {
    FTable.GetLayerTopBottom(&ARow, ATop, ABottom, ATopCalculated, ABottomCalculated);
    return;
  }
  const auto found = FLayers.find(ARow.GetValueInt(FLayerIDFld));
  const bool hasMain = found != FLayers.end() && found->second.HasMain;
  const double mainFrom = hasMain ? found->second.MainFrom : 0;
  const double mainTo = hasMain ? found->second.MainTo : 0;
  if (ARow.GetValueInt(FLayerCntFld) == 0) {
    ATopCalculated = false;
    ABottomCalculated = false;
    ATop = mainFrom;
    // Taken from the row itself, because MainTo belongs to the first main row of an ID that may
    // occur twice.
    ABottom = ARow.GetValueReal(FDepthToFld);
    return;
  }
  // As the table's GetComponentTopBottom: a missing depth is the layer's own.
  ATopCalculated = ARow.GetValueEmpty(FDepthFromFld);
  // In a layer from 1.5 to 4.0, a component storing only a depth-to of 2.0 gets 1.5, marked as
  // calculated, and 2.0. A layer without a main row supplies 0.
  ATop = ATopCalculated ? mainFrom : ARow.GetValueReal(FDepthFromFld);
  ABottomCalculated = ARow.GetValueEmpty(FDepthToFld);
  ABottom = ABottomCalculated ? mainTo : ARow.GetValueReal(FDepthToFld);
}

void TLayerTableIndex::GetLayerTopBottom(const TGClass_Record& ARow, double& ATop, double& ABottom) const {
  bool topCalculated = false;
  bool bottomCalculated = false;
  GetLayerTopBottom(ARow, ATop, ABottom, topCalculated, bottomCalculated);
}

}  // namespace varnik
