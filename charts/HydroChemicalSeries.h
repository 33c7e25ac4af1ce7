// The triangle chart's series and the hydrochemical series (Piper, Durov, extended Durov,
// genesis) from the samples of a measurement list, and the plotting position of one record that
// Piper and Durov charts classify into their design areas.
#pragma once

#include <cstdint>
#include <string_view>

#include "core/util/ResultObjectTypes.h"

namespace varnik {

class TGClass_DiagParams;
class TGClass_GDChartDurovN;
class TGClass_GDChartPiper;
class TGClass_GQSingleQuery;
class TGClass_LegendMacros;
class TGClass_MesdataInvidList;
class TGClass_PreSelection;
class TGClass_Record;
class TGClass_Table;
class TGClass_TableStructure;
class TGClass_VarnikObject;
class TStringList;

// The arguments every maker shares: where the rows come from and the object they belong to.
struct TMeasurementSeriesSource {
  TGClass_MesdataInvidList& List;
  TGClass_VarnikObject* VarnikObject;
  std::string_view UnitSystem;
  const TGClass_GQSingleQuery* SourceSingleQuery;
  TGQResultObjectType ActFrameObjectType;
  std::string_view ActFrameObjectID;
  std::uint8_t INVIDType;
  const TStringList& INVIDList;
  const TStringList& DATTYPESList;
  const TGClass_PreSelection* PreSelection;
  std::string_view TableSelectionString;
};

// Result columns: the point (0, 1) and its label; the Piper anion and diamond points, the Durov
// anion point and centre square; the extended Durov chart's bottom and right axis values.
enum : std::int32_t {
  kHydroSerieXColumn = 0, kHydroSerieYColumn, kHydroSerieLabelColumn, kHydroSerieX2Column, kHydroSerieY2Column,
  kHydroSerieX3Column, kHydroSerieY3Column, kDurovNBottomValueColumn = 8, kDurovNRightValueColumn = 9,
  kHydroSerieColumnCount = 11
};

// Lays out the columns of the triangle and hydrochemical makers in a picture table; columns a
// table already has stay.
void PrepareHydroChemicalSeriePictures(TGClass_Table& APictures);

// One point per record: the shares of the right and upper corner of the three corner formulas.
// A record whose formulas cannot be computed, or whose shares add up to 0, gives none.
void MakeTriangleSerie(const TMeasurementSeriesSource& ASource, std::string_view LeftEdge, std::string_view UpperEdge,
                       std::string_view RightEdge, std::string_view TextMacro, TGClass_LegendMacros* LegendMacros,
                       TGClass_Table& ResultTable);

// One record per feasible sample; a sample the parameter set cannot plot adds nothing.
void MakePiperSerie(const TMeasurementSeriesSource& ASource, std::string_view ATextMacro, TGClass_GDChartPiper& APiper,
                    TGClass_LegendMacros* LegendMacros, TGClass_Table& ResultTable);
void MakeDurovSerie(const TMeasurementSeriesSource& ASource, std::string_view ATextMacro, TGClass_DiagParams& ADurov,
                    TGClass_LegendMacros* LegendMacros, TGClass_Table& ResultTable);
void MakeGeneseSerie(const TMeasurementSeriesSource& ASource, std::string_view ATextMacro,
                     TGClass_DiagParams& AGenese, TGClass_LegendMacros* LegendMacros, TGClass_Table& ResultTable);
// The two triangles' points and, with the extension, the two axis values; a record with a
// failing formula is removed again and its message becomes the chart's Protokoll.
void MakeDurovNSerie(const TMeasurementSeriesSource& ASource, std::string_view ATextMacro,
                     TGClass_GDChartDurovN& ADurovN, TGClass_LegendMacros* LegendMacros,
                     TGClass_Table& AResultTable);

void MakePiperRecord(TGClass_GDChartPiper& APiper, TGClass_Record& AInputRecord,
                     TGClass_TableStructure* ATableStructure, std::string_view ATextMacro,
                     std::string_view AUnitSystem, TGClass_Table& AResultTable, TGClass_VarnikObject* AVarnikObject);
void MakeDurovRecord(TGClass_DiagParams& ADurov, TGClass_Record& AInputRecord, TGClass_TableStructure* ATableStructure,
                     std::string_view ATextMacro, std::string_view AUnitSystem, TGClass_Table& AResultTable,
                     TGClass_VarnikObject* AVarnikObject);
void MakeGeneseRecord(TGClass_DiagParams& AGenese, TGClass_Record& AInputRecord,
                      TGClass_TableStructure* ATableStructure, std::string_view ATextMacro,
                      std::string_view AUnitSystem, TGClass_Table& AResultTable, TGClass_VarnikObject* AVarnikObject);

// Column 2 of AAttachRecord: ATextMacro translated against the input record, which gets the
// hydrochemical interpretation first. Nothing without an object.
void AttachTextToGroundWaterChartRecord(TGClass_Record& AInputRecord, TGClass_Record& AAttachRecord,
                                        TGClass_TableStructure* ATableStructure, std::string_view ATextMacro,
                                        std::string_view AUnitSystem, TGClass_VarnikObject* AVarnikObject);

// The record's diamond point (Piper, always with the ion balance) or centre-square point (Durov),
// the fields found without their data-type prefix. PlotX and PlotY stay as they are when the
// record is in no table or the sample is not feasible.
void AreaClassification_Piper(TGClass_DiagParams& APiper, const TGClass_Record& AInputRecord, double& PlotX,
                              double& PlotY);
void AreaClassification_Durov(TGClass_DiagParams& ADurov, const TGClass_Record& AInputRecord, double& PlotX,
                              double& PlotY);

}  // namespace varnik
