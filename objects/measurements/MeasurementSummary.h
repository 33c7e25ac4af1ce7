// Summary tables of a measurement list: the loaded records of several data types of one INVID
// linked side by side (by sample name, sampling date or depth offset), complex data types
// expanded along their sample chains, then completed with the object's row, the layer
// description at a sample's depth, a depth filter, a selection and the interpretation.
//
// Log pages and charts wait on these tables and a series runs to 10,000 records per data type:
// partners are found through a per-part index from link value to records in table order, state
// parts through a date-ordered index, master rows through an index over the object's table.
#pragma once

#include <cstdint>
#include <string_view>

#include "model/tables/TableTypes.h"

namespace varnik {

class TG_Varnik;
class TGClass_DBData_Measurements;
class TGClass_FieldDefs;
class TGClass_MeasurementDataType;
class TGClass_MesdataInvidList;
class TGClass_PreSelection;
class TGClass_Record;
class TGClass_Table;
class TGClass_VarnikObject;
class TIDO_Linker;
class TStringList;

// ---- Linking the measurements of one INVID ----

// Appends the linked rows of AInvid to ResultTable; false when the linker has no parts or the
// INVID has no entry in AList.
bool LinkInvidMeasurements(const TGClass_MesdataInvidList& AList, TIDO_Linker& Linker, std::string_view AInvid,
                           const TGClass_PreSelection* APreSelection, TSVO_InterpretationTypes Options,
                           TGClass_Table& ResultTable);
// The same for the measurement set of one INVID (null: false).
bool LinkMeasurements(const TGClass_DBData_Measurements* AMeasurements, TIDO_Linker& Linker,
                      const TGClass_PreSelection* APreSelection, TSVO_InterpretationTypes Options,
                      TGClass_Table& ResultTable);
// Fills the entry's CalculatedComplexTable of ADataType with one row per chain of a record and
// its matching sub data type records.
void BuildComplexTable(const TGClass_MeasurementDataType& ADataType, const TGClass_DBData_Measurements& AMeasurements,
                       const TGClass_PreSelection* APreSelection, TSVO_InterpretationTypes Options);
// Every selector of APreSelection relating to ADataTypeDesc holds for ARecord; a selector that
// cannot be evaluated lets the record pass.
bool RecordPassesPreSelection(const TGClass_PreSelection* APreSelection, std::string_view ADataTypeDesc,
                              const TGClass_FieldDefs& AFieldDefs, const TGClass_Record& ARecord);

// ---- Summary table ----

// ResultTable emptied (records and fields) and filled with the summary table of INVIDList.
void MakeSummaryTable(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* VarnikObject,
                      std::uint8_t INVIDType, const TStringList& INVIDList, const TStringList& DATTYPESList,
                      const TGClass_PreSelection* PreSelection, std::string_view TableSelectionString,
                      TSVO_InterpretationTypes Options, TGClass_Table& ResultTable, std::string_view ADatasourceDesc,
                      std::string_view AAddSortField, bool ASortFieldSortUp);
void MakeSummaryTableForInvid(TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* VarnikObject,
                              std::uint8_t INVIDType, std::string_view AInvid, const TStringList& DATTYPESList,
                              const TGClass_PreSelection* PreSelection, std::string_view TableSelectionString,
                              TSVO_InterpretationTypes Options, TGClass_Table& ResultTable);
// Removes the rows whose depth at ADepthToField the pre-selection's layer selectors reject.
void CheckDepthSelection(std::int32_t ADepthToField, const TGClass_PreSelection* APreSelection,
                         const TGClass_VarnikObject* AVarnikObject, TGClass_Table& AResultTable);
// Step 6 of MakeSummaryTable: keeps the rows the selection selects. Every row is tested before
// any is removed: a selection that raises part way, or a cancelled request, leaves every row.
void ApplySummaryTableSelection(std::string_view ASelection, TGClass_Table& ATable);
// The rows of one INVID with the object's data; false without master row or linked data.
bool FillInvidRows(const TGClass_MesdataInvidList& AList, const TGClass_VarnikObject* VarnikObject,
                   TIDO_Linker& Linker, std::string_view AInvid, const TGClass_PreSelection* APreSelection,
                   TSVO_InterpretationTypes Options, TGClass_Table& ATable, std::string_view ADatasourceDesc);
// The layer descriptions of a sample table's rows read from a layer-description borehole
// (ABorehole answers the class-data virtuals of sample layers); AMasterRow is the sample's row.
void AddLayerDescriptions(TG_Varnik& ABorehole, const TIDO_Linker& Linker, std::string_view AInvid,
                          const TGClass_Record& AMasterRow, TSVO_InterpretationTypes Options, TGClass_Table& ATable);

}  // namespace varnik
