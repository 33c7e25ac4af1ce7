// The short-lived picture records a borehole log column is drawn from: layers and their
// components, layer texts, data-sequence values, groundwater observations, symbol-log intervals
// and samples, with the lists that own them. Rebuilt at every picture calculation, never stored.
// Depths are along the borehole, positive downwards; HG is the top, LG the bottom.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/ObjectCollection.h"
#include "core/util/BoreholeTypes.h"
#include "core/util/LanguageTypes.h"
#include "core/util/SignRecords.h"
#include "core/util/SymbolPictures.h"

namespace varnik {

class IVarnikRecord;
class TG_Varnik;

// Every depth comparison of the records: CompareFloatNaN with tolerance 0 (NaN first).
int CompareDepth(double a, double b);

// A record shifted above the top of the column is cut at 0, or marks itself not drawn at 0..0
// when nothing of it is left below.
template <class MarkNotDrawn>
void ClipAtZero(double& top, double& bottom, MarkNotDrawn markNotDrawn) {
  if (CompareDepth(top, 0) >= 0) return;
  if (CompareDepth(bottom, 0) > 0) {
    top = 0;
    return;
  }
  markNotDrawn();
  top = 0;
  bottom = 0;
}

// A list of records that passes the depth conversions on to each record in list order.
template <class Base>
class TSVO_DepthPictureList : public Base {
 public:
  using Base::Base;

  void RecalcBoreholeAngle(double AngleFactor) {
    for (auto* picture : *this)
      if (picture != nullptr) picture->RecalcBoreholeAngle(AngleFactor);
  }
  void RecalcElevation(double Offset) {
    for (auto* picture : *this)
      if (picture != nullptr) picture->RecalcElevation(Offset);
  }
};

template <class T>
using TSVO_PictureList = TSVO_DepthPictureList<TVarnikObjectCollectionBase<T>>;
// Inserts behind every equal record: records of equal key keep their order of arrival.
template <class T>
using TSVO_SortedPictureList = TSVO_DepthPictureList<TVarnikObjectSortedCollection<T>>;

enum TSVO_LayerDrawType : std::uint8_t {
  svoldt_mainlayer,
  svoldt_interbedding,
  svoldt_sequence,
  svoldt_merge,
  svoldt_nodraw
};
enum TSVO_ComponentDrawType : std::uint8_t { svocdt_symbol, svocdt_layer };

// The sign settings a layer column hands to the sign composition; a component list carries
// them too, all zero.
struct TSVO_ColumnSignSettings {
  std::uint8_t ATRCDrv = 0;  // translation type of the signs
  std::uint8_t TextTrc = 0;  // translation type of the texts
  std::uint8_t MergeLevel = 0;
  std::uint8_t BackColorLevel = 0;
  std::uint8_t SignLevel = 0;
  TLayerSignType BSDrawTrc = dlogst_auto;
  bool DoMerge = false;
  double Von = 0;  // display range
  double Bis = 0;
  bool AutoRange = false;
};

// The thirteen settings of a layer list, which AssignProperties copies as a whole.
struct TSVO_LayerColumnSettings : TSVO_ColumnSignSettings {
  TSVO_LayerColumnSettings() {
    ATRCDrv = 1;
    AutoRange = true;
  }

  std::int32_t BreakProz = 0;
  std::uint8_t MaxInterCount = 3;
  std::uint8_t MinInterPercent = 10;
};

// One component (sub-layer part) of a layer picture.
struct TSVO_ComponentPic {
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
  // The legend text of the first main legend sign, when the sign has one.
  void BuildLegendTextFromFillSign();

  TSVO_ComponentDrawType DrawType = svocdt_layer;
  double HG = 0;
  double LG = 0;
  double Mitte = 0;
  std::int32_t SymbolNr = 0;
  TLayerSign FillSign{};
  std::int32_t Anteil = -1;  // share in percent; -1 unknown
  std::int32_t Folge = 1;
  bool Transparent = false;
  std::string LegendText;
};

// Orders of component lists: TComponentPicsWeight by share descending, TComponentPicsOrder by
// Folge ascending.
int TComponentPicsWeight(const TSVO_ComponentPic* a, const TSVO_ComponentPic* b);
int TComponentPicsOrder(const TSVO_ComponentPic* a, const TSVO_ComponentPic* b);

// Components in the order their creator's comparer gives.
class TSVO_ComponentPics : public TSVO_PictureList<TSVO_ComponentPic>, public TSVO_ColumnSignSettings {
 public:
  using TSVO_DepthPictureList::TSVO_DepthPictureList;
};

// The components of one layer picture, largest share first.
class TSVO_ComponentPicsWeight : public TSVO_SortedPictureList<TSVO_ComponentPic> {
 public:
  TSVO_ComponentPicsWeight() : TSVO_DepthPictureList(&TComponentPicsWeight) {}

  // Frees every component whose share is known and below MinProzent; the number left.
  std::int32_t EntferneAnteile(std::uint8_t MinProzent);
  // Scales the shares to a sum of about 100, an unknown share counting 100 / n; rounding
  // differences stay. A sum of 0 (every share known and 0) leaves the shares as they are.
  void NormiereZu100();
};

// The picture of one layer of the layer column.
class TSVO_LayerPic {
 public:
  TSVO_LayerPic(double AHG, double ALG, const TLayerSign& ALayerSign, const TConsistencyRefs& ADINKons);
  // A gap: no sign, not drawn.
  TSVO_LayerPic(double AHG, double ALG);
  ~TSVO_LayerPic();
  TSVO_LayerPic(const TSVO_LayerPic&) = delete;
  TSVO_LayerPic& operator=(const TSVO_LayerPic&) = delete;

  // Shift and scale the picture and its components; the list does the clipping at 0.
  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);
  // SubPics, created on the first call.
  TSVO_ComponentPicsWeight& SubPicsNeeded();

  double HG = 0;
  double LG = 0;
  TLayerSign FillSign{};
  TConsistencyRefs Konsistenz{};
  // The layer-query classification record that produced the picture (a table record).
  std::unique_ptr<TG_Varnik> VLQParams;
  TSVO_LayerDrawType DrawType = svoldt_mainlayer;
  std::unique_ptr<TSVO_ComponentPicsWeight> SubPics;

 private:
  friend struct TSVO_LayerSorting;
  std::int32_t FSortID = 0;  // position before a sort: the tie-break of SortUp
};

class TSVO_LayerPics : public TSVO_PictureList<TSVO_LayerPic>, public TSVO_LayerColumnSettings {
 public:
  void AssignProperties(const TSVO_LayerPics& Source);
  // By LG ascending, the position before the sort breaking ties.
  void SortUp();
  // Each HG becomes the LG before it, the first 0: gap-free from depth 0.
  void AdjustHG();
  void RecalcBoreholeAngle(double AngleFactor);
  // A positive offset puts a gap picture 0..Offset first; pictures shifted above 0 are cut at
  // 0, or not drawn (0..0) when they lie wholly above it. An offset of 0 changes nothing.
  void RecalcElevation(double Offset);
};

// The text of one layer.
class TSVO_LayerText {
 public:
  TSVO_LayerText(double ALG, IVarnikRecord* ALayerRecord) : LG(ALG), LayerRecord(ALayerRecord) {}

  void RecalcBoreholeAngle(double AngleFactor) { ScaleDepths(AngleFactor, LG); }
  void RecalcElevation(double Offset) { ShiftDepths(Offset, LG); }

  std::string TheText;
  double LG = 0;
  IVarnikRecord* LayerRecord = nullptr;  // the layer's data record, not owned

 private:
  friend struct TSVO_LayerSorting;
  std::int32_t FSortID = 0;
};

class TSVO_LayerTexts : public TSVO_PictureList<TSVO_LayerText> {
 public:
  // By LG ascending, the position before the sort breaking ties.
  void SortUp();
};

// The text of one sub layer; SortTiefe is a key, not a depth that moves.
struct TSVO_SubLayerText {
  TSVO_SubLayerText(double AHG, double ALG, double ABeiTiefe, double ASortTiefe)
      : HG(AHG), LG(ALG), BeiTiefe(ABeiTiefe), SortTiefe(ASortTiefe) {}

  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);

  double HG = 0;
  double LG = 0;
  double BeiTiefe = 0;  // the depth the text is placed at
  double SortTiefe = 0;
  std::string TheText;
};

int TSubLayerTextComparer(const TSVO_SubLayerText* a, const TSVO_SubLayerText* b);

class TSVO_SubLayerTexts : public TSVO_SortedPictureList<TSVO_SubLayerText> {
 public:
  TSVO_SubLayerTexts() : TSVO_DepthPictureList(&TSubLayerTextComparer) {}
};

// One piece of a layer text split at a user page break; coordinates in paper units.
struct TSVO_UserBreakText {
  TSVO_UserBreakText(std::string ATheText, std::int32_t AMainTop, std::int32_t AMainBottom, std::int32_t AMainRight,
                     std::int32_t ARealTop, std::int32_t ARealBottom, double ARHG, double ARLG, double APicHG,
                     double APicLG, bool AIsMain);

  void RecalcBoreholeAngle(double AngleFactor) { ScaleDepths(AngleFactor, RHG, RLG, PicHG, PicLG); }
  void RecalcElevation(double Offset) { ShiftDepths(Offset, RHG, RLG, PicHG, PicLG); }

  std::string TheText;
  bool IsMain = false;
  std::int32_t MainTop = 0;
  std::int32_t MainBottom = 0;
  std::int32_t MainRight = 0;
  std::int32_t RealTop = 0;
  std::int32_t RealBottom = 0;
  double RHG = 0;  // the text block
  double RLG = 0;
  double PicHG = 0;  // the layer picture
  double PicLG = 0;
};

// One value of a data sequence over a depth interval.
struct TSVO_DataSeqPic {
  TSVO_DataSeqPic(double AHG, double ALG, double AWert, bool AWertOK, std::string AnTxt, std::int32_t AAngle);

  void RecalcBoreholeAngle(double AngleFactor);
  // An interval that starts at the very top keeps starting there.
  void RecalcElevation(double Offset);
  // Wert when present, else 0.
  double GetCalulationValue(bool& WertWasOK) const;
  void SetNewValue(double V);

  double HG = 0;
  double LG = 0;
  double Wert = 0;
  bool WertOK = false;
  std::string TheText;
  double SecWert = 0;
  bool SecWertOK = false;
  double Angle = 0;
  bool HGCalculated = false;
  bool LGCalculated = false;
  std::uint32_t PicColor = SignColorWhite;
};

// What a data sequence holds just before and just after its drawn range.
struct TSVO_DataSeqRangeInfo {
  TSVO_DataSeqRangeInfo() { Reset(); }
  void Reset();

  bool AutoRange;
  double BeforeRangeDepth;
  double BeforeRangeValue;
  bool BeforeRangeFnd;
  double BeforeRangeSecValue;
  bool BeforeRangeSecFnd;
  std::int32_t BeforeBegPicture;
  double AfterRangeDepth;
  double AfterRangeValue;
  bool AfterRangeFnd;
  double AfterRangeSecValue;
  bool AfterRangeSecFnd;
};

int TDataSeqPicComparer(const TSVO_DataSeqPic* a, const TSVO_DataSeqPic* b);

class TSVO_DataSeqPics : public TSVO_SortedPictureList<TSVO_DataSeqPic> {
 public:
  TSVO_DataSeqPics() : TSVO_DepthPictureList(&TDataSeqPicComparer) {}

  void ResetRange() { RangeInfo.Reset(); }
  // The first picture whose LG is exactly ALG.
  TSVO_DataSeqPic* GetByLG(double ALG) const;
  // An offset of 0 changes nothing.
  void RecalcElevation(double Offset);

  TSVO_DataSeqRangeInfo RangeInfo;
};

// Whether a groundwater kind has a legend entry (8 and 9 have none), and its text: "-" for 5,
// empty for kinds outside the table.
bool GWTypeHasLegend(std::uint8_t AGWType);
std::string GWTypeLegendText(std::uint8_t AGWType);
// The same in Language (with the message lookup's fallbacks), whatever CurrentUILanguage is.
std::string GWTypeLegendText(std::uint8_t AGWType, TResourceLanguage Language);

int TGWaterPicComparer(const TSVO_GWaterPic* a, const TSVO_GWaterPic* b);

class TSVO_GWaterPics : public TSVO_SortedPictureList<TSVO_GWaterPic> {
 public:
  TSVO_GWaterPics() : TSVO_DepthPictureList(&TGWaterPicComparer) {}

  // The observation a fall or rise of ForGW is drawn to, or null.
  TSVO_GWaterPic* FindSecondGW(const TSVO_GWaterPic* ForGW) const;
};

// One interval of the symbol log.
struct TGOG_SymbolLogPicture {
  TGOG_SymbolLogPicture(double APictureTop, double APictureBottom);

  void RecalcBoreholeAngle(double AngleFactor);
  void RecalcElevation(double Offset);

  double PictureTop = 0;
  double PictureBottom = 0;
  TConsistencyRefs ConsistencyRefs{};
};

int TSymbolLogPictureComparer(const TGOG_SymbolLogPicture* a, const TGOG_SymbolLogPicture* b);

class TGOG_SymbolLogPictures : public TSVO_SortedPictureList<TGOG_SymbolLogPicture> {
 public:
  TGOG_SymbolLogPictures() : TSVO_DepthPictureList(&TSymbolLogPictureComparer) {}
};

int TSamplePicComparer(const TSVO_SamplePic* a, const TSVO_SamplePic* b);

class TSVO_SamplePics : public TSVO_SortedPictureList<TSVO_SamplePic> {
 public:
  TSVO_SamplePics() : TSVO_DepthPictureList(&TSamplePicComparer) {}
};

}  // namespace varnik
