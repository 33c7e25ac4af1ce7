// Run-time data of data-sequence series: the raw value tables of every object shown, their
// depth pictures and the operations that make, cut, colour, stack and align them. Never stored;
// one set per column and request.
//
// Log sheets and sections rebuild every series at each calculation, with up to some ten
// thousand raw values a series: records and stacking partners are found by depth through an
// index built once per table, never by a scan per picture, and pictures arriving in depth order
// are appended; the walks ask for the records and pictures a few steps ahead, since at 10,000
// values they no longer fit the caches. bench/DataSeqBench under load: per value, 10,000 values
// take about 0.8 to 1.2 (pictures) and 1.1 to 1.4 (stacking) times 1,000.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "objects/location/LogPictures.h"

namespace varnik {

class TGClass_DataSeqSerie;
class TGClass_Font;
class TGClass_DataSeqSeries;
class TGClass_Table;
class TGClass_VarnikObject;
class TWO_System;

// Field indexes of a raw table (LoadedData and LinkedData).
inline constexpr std::int32_t kRawDepthField = 0;
inline constexpr std::int32_t kRawValueField = 1;
inline constexpr std::int32_t kRawMacroField = 2;
inline constexpr std::int32_t kRawAngleField = 3;

// A raw table with its four text fields.
std::unique_ptr<TGClass_Table> CreateRawTable();

class TDataSequenceObjectData {
 public:
  TDataSequenceObjectData(std::string_view AINVID, double AElevation);
  ~TDataSequenceObjectData();

  TSVO_DataSeqPic* GetLastPic() const;
  // A single general-data value then reaches down to MaxDepth.
  void SetGeneralDataMaxDepth(double MaxDepth);
  bool GetSonYWert(std::int32_t Index, double& Y, double& Wert, double& SecWert, bool& WertOK, bool& SecWertOK,
                   bool& YCalculated, std::string& AnTxt, std::uint32_t& PicColor) const;
  bool GetSonAngle(std::int32_t Index, double& AAngle) const;
  void GetBeforePageRangeInfo(double PageStart, TSVO_DataSeqRangeInfo& PageRangeInfo) const;

  std::string INVID;
  std::unique_ptr<TGClass_Table> LoadedData;
  std::unique_ptr<TGClass_Table> LinkedData;
  TSVO_DataSeqPics SONPics;
  double MinValue = 0;
  double MaxValue = 0;
  double Elevation = 0;
};

class TDataSequenceSeriesData {
 public:
  TDataSequenceSeriesData();
  ~TDataSequenceSeriesData();

  TDataSequenceObjectData& AddObjectData(std::string_view AINVID, double ObjectElevation);
  TDataSequenceObjectData* GetMasterObjectData() const;
  TSVO_DataSeqPics* GetMasterSONPics() const;
  TGClass_Table* GetParamValueTab(std::int32_t Index) const;
  bool GetMinMaxData(double& MinData, double& MaxData);
  void StapelToSONPics();
  void ClearPictures();

  std::vector<std::unique_ptr<TDataSequenceObjectData>> ObjectData;
  std::unique_ptr<TSVO_DataSeqPics> StapelPics;
  double MinValue = 0;
  double MaxValue = 0;
};

// What a series' settings tell the picture operations.
struct TDataSequencePictureOptions {
  bool UseMacro = false;        // the table form has an optional macro: pictures take field 2 as text
  bool SymbolAngles = false;    // the draw type dsqdt_symbols: pictures take field 3 as angle
};

// The pictures of one object for the range Von..Bis (AAuto: the whole depth); true when at
// least one picture was made.
bool CalcSONPic(TDataSequenceObjectData& AObjectData, const TDataSequencePictureOptions& AOptions, double Von,
                double Bis, bool AAuto);

// Copies the "SNDVALUE" texts of a data-sequence table (depth in field index 3) into a raw
// table; APassesDepthSelection is the object's depth selection.
void AddValuesFromSndTable(TGClass_Table& DestTable, const TGClass_Table& SourceTable,
                           const std::function<bool(double)>& APassesDepthSelection);

// The distance a series cuts its curves at: none unless it draws a curve, a bar or a curve with
// symbols; the column's distance with CutAll, else the series' own when its CutCurve is on.
std::optional<double> CutDistance(bool ACurveDrawType, bool CutAll, double CutAllDistance, bool ACutCurve,
                                  double ACutCurveDistance);
// Cuts curves at gaps of at least ADistance. Each picture of the list is examined once: the
// 0.001 remnant a split leaves is not split again, so a distance of 0.001 or less ends.
void SchneideLeerStellen(TSVO_DataSeqPics* Pictures, double ADistance);

// Colours the master pictures for a series legend: field 4 of the record of the object's data
// sequence ADataSequenceParam at each picture's bottom, white where it is no number. Stops at
// the request's cancel flag, the remaining pictures left as they were.
void CalculateSeriesLegend(TDataSequenceSeriesData& ASeriesData, std::string_view ADataSequenceParam,
                           const TGClass_VarnikObject* AVarnikObject);
// The same with the series' own curve legend.
void CalculateSeriesLegend(const TGClass_DataSeqSerie& ASerie, const TGClass_VarnikObject* AVarnikObject);

// The world width and height of AText in AFont; 0 without a font.
std::int32_t FontTextWidth(const TGClass_Font* AFont, const TWO_System& World, std::string_view AText);
std::int32_t FontTextHeight(const TGClass_Font* AFont, const TWO_System& World, std::string_view AText);

// World widths a series needs for its value texts (table font) and peak-value texts (peak font,
// none for a table): the longest picture text as that many "8"; 0 and 0 without master pictures.
void GetMaxTxtLen(const TGClass_DataSeqSerie& ASerie, const TWO_System& World, std::int32_t& Einzelwerte,
                  std::int32_t& Ausreisser);
// The largest of each over every series of the list.
void GetMaxTxtLen(const TGClass_DataSeqSeries& ASeries, const TWO_System& World, std::int32_t& Einzelwerte,
                  std::int32_t& Ausreisser);

// Operations of the series list over the run-time data of its series, in list order.
struct TDataSequenceSeriesList {
  std::vector<TDataSequenceSeriesData*> Series;

  // The series whose objects reach deepest (strictly below 0 and every earlier candidate);
  // -1 without one, MasterPics then unchanged.
  std::int32_t GetMasterSerie(TSVO_DataSeqPics*& MasterPics) const;
  void CalcMinMaxValues(double& MinSonValue, double& MaxSonValue) const;
  double FirstSeriesElevation() const;
  void CalcElevations(double MaxElevation) const;
  void CalculateMinMaxDepth(double& MinDepth, double& MaxDepth) const;
  void CalcStapel(bool Stapel100) const;
};

}  // namespace varnik
