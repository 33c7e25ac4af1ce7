// A report column filled from a data table of an object: a cell per record (a layer text per
// layer for layer tables), each cell designed by the report's conditional cell designs.
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

namespace varnik {

class TGClass_GraphicCellDesign;
class TGClass_GReportCell;
class TGClass_GReportCellDesign;
class TGClass_GReportColumn;
class TGClass_Record;
class TGClass_ReportCol;
class TGClass_Table;
class TGClass_TableStructure;
class TGClass_VarnikObject;
class TStringList;

// The data table's type (item 4 of its structure's description); 0 without one.
std::int32_t ReportTableType(const TGClass_Table& ATable);

// Which records of a data table make rows; an empty one takes them all.
using TReportRowFilter = std::function<bool(const TGClass_Record&)>;

// Fills AResultColumn with a cell per record of ADataTable (none without a structure); an
// INVID list filters location, filter and sample tables, ARowFilter the records (not the layer
// texts of layer tables). The column's title is translated with the first record.
void CalcGReportColumn(TGClass_VarnikObject& VarnikObject, TGClass_Table& DataTable, const TStringList* INVIDList,
                       TGClass_ReportCol& ReportCol, std::uint8_t DefaultTrc, std::string_view AUnitSystem,
                       double AngleFactor, TGClass_GReportColumn& ResultColumn,
                       const TReportRowFilter& ARowFilter = {});

// The first of the report's cell designs whose condition holds for the record gives the cell
// its font and background. A condition that does not evaluate does not hold.
void CalculateCellDesignAndURL(TGClass_VarnikObject& VarnikObject, TGClass_Record* ARecord,
                               TGClass_TableStructure* AStructure, const TGClass_ReportCol& ReportCol,
                               TGClass_GReportCell& ACell);

// 402's take-over of a condition's design: the font and the background copied.
void AssignFromConditionCellDesign(TGClass_GraphicCellDesign& ADesign, const TGClass_GReportCellDesign& ASource);

}  // namespace varnik
