// The picture records of the well-construction column: borehole and back-fill intervals,
// casings, screens and special elements, their texts and the depth marks. Short-lived like the
// other log pictures (LogPictures.h).
#pragma once

#include <cstdint>
#include <string>

#include "objects/location/LogPictures.h"
#include "core/model/ValueCollections.h"

namespace varnik {

enum TSVO_WellPicDrawType : std::uint8_t { svowpdt_draw, svowpdt_nodraw };

// One back-fill or borehole interval.
struct TSVO_BackFillPic {
  TSVO_BackFillPic(double ADepthFrom, double ADepthTo, double ADiameter, const TDrawSign& AFillSign,
                   std::int32_t ALineType);

  void RecalcBoreholeAngle(double AngleFactor) { ScaleDepths(AngleFactor, DepthFrom, DepthTo); }
  // Cut at 0, or not drawn at 0..0 when wholly above it.
  void RecalcElevation(double Offset);

  double DepthFrom = 0;
  double DepthTo = 0;
  double Diameter = 0;
  TDrawSign FillSign{};
  std::int32_t LineType = -1;  // -1 none
  TSVO_WellPicDrawType DrawElType = svowpdt_draw;
};

int TBackFillPicComparer(const TSVO_BackFillPic* a, const TSVO_BackFillPic* b);
// Widest first.
int TBackFillPicWideComparer(const TSVO_BackFillPic* a, const TSVO_BackFillPic* b);

class TSVO_BackFillPics : public TSVO_PictureList<TSVO_BackFillPic> {};

class TSVO_BackFillPicsDepth : public TSVO_SortedPictureList<TSVO_BackFillPic> {
 public:
  TSVO_BackFillPicsDepth() : TSVO_DepthPictureList(&TBackFillPicComparer) {}
};

// One casing, screen or special element.
struct TSVO_WellPic {
  // The larger of the two depths is kept as LG.
  TSVO_WellPic(std::uint8_t AFolge, double AHG, double ALG, double ADum, double AHGBLDum, double AWs,
               const TDrawSign& AFillSign, std::uint8_t ADrawType, std::uint8_t ADrawOrder, std::uint8_t ALineType,
               std::uint8_t ASymbolNr);
  // The groundwater mark of a casing string at ATiefe.
  static std::unique_ptr<TSVO_WellPic> CreateGW(std::uint8_t AFolge, double ATiefe, double AHGBLDum);

  void RecalcBoreholeAngle(double AngleFactor) { ScaleDepths(AngleFactor, HG, LG); }
  // Cut at 0, or not drawn at 0..0 when wholly above it.
  void RecalcElevation(double Offset);

  std::uint8_t Folge = 0;  // the casing string
  double HG = 0;
  double LG = 0;
  double Dum = 0;      // diameter
  double HGBLDum = 0;  // the borehole's diameter at HG
  double Ws = 0;       // wall thickness
  TDrawSign FillSign{};
  std::uint8_t DrawType = 0;
  std::uint8_t DrawOrder = 0;
  std::uint8_t LineType = 0;
  std::uint8_t SymbolNr = 0;
  TSVO_WellPicDrawType DrawElType = svowpdt_draw;
  std::string LegendText;
};

int TWellPicComparer(const TSVO_WellPic* a, const TSVO_WellPic* b);

class TSVO_WellPics : public TSVO_SortedPictureList<TSVO_WellPic> {
 public:
  TSVO_WellPics() : TSVO_DepthPictureList(&TWellPicComparer) {}

  // From the smallest HG to the largest LG of casing string FolgeNr; 0 when it has no element.
  double GetRohrFolgenLen(std::int32_t FolgeNr) const;
};

// One text of the well column.
struct TSVO_WellTextPic {
  TSVO_WellTextPic(double ATeufe, std::uint8_t AAlign, double AFolgDum, double AHalfDum, std::string ABeschrift,
                   bool ADrawMurmel);

  void RecalcBoreholeAngle(double AngleFactor) { ScaleDepths(AngleFactor, Teufe); }
  // A text shifted above 0 stays at 0, not drawn.
  void RecalcElevation(double Offset);

  double Teufe = 0;
  std::uint8_t Align = 0;
  double FolgDum = 0;   // the diameter of its casing string
  double HalfDum = 0;
  std::string Beschrift;
  bool DrawMurmel = false;  // a small circle on the leader
  TSVO_WellPicDrawType DrawElType = svowpdt_draw;
};

int TWellTextPicComparer(const TSVO_WellTextPic* a, const TSVO_WellTextPic* b);

class TSVO_WellTextPics : public TSVO_SortedPictureList<TSVO_WellTextPic> {
 public:
  TSVO_WellTextPics() : TSVO_DepthPictureList(&TWellTextPicComparer) {}
};

// The depth marks of the well column.
class TSVO_WellDepthPics : public TVarnikRealCollection {
 public:
  void Clear() { FValues.clear(); }
  void RecalcBoreholeAngle(double AngleFactor);
  // A mark shifted above 0 becomes -9999.0, which is not drawn.
  void RecalcElevation(double Offset);
};

inline constexpr double kWellDepthMarkNotDrawn = -9999.0;

}  // namespace varnik
