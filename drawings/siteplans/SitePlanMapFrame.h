// The map frame of site plans, map layouts and variable pictures (classes 308, 305, 306, 307,
// 781): borders, grid lines at whole multiples of a world step and grid texts outside the
// borders, made as plain line and text elements through the owning graphic.
#pragma once

#include <cstdint>
#include <string>

#include "core/model/Varnik.h"
#include "drawings/siteplans/SitePlanMapFrameInterface.h"

namespace varnik {

class TCollectionOptions;
class TGClass_Font;
class TGClass_GraphicObjects;
class TGClass_Line;

// Class ID 305: which sides get a border, and its pen.
class TGClass_SitePlanBorders : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    DrawLeftBorderIdent = 1, DrawRightBorderIdent, DrawTopBorderIdent, DrawBottomBorderIdent, BorderLineIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1030
  std::int32_t GetHelpClassID() const override;

  bool DrawLeftBorder() const { return GetPVBoolean(DrawLeftBorderIdent); }
  void SetDrawLeftBorder(bool value) { SetPVBoolean(DrawLeftBorderIdent, value); }
  bool DrawRightBorder() const { return GetPVBoolean(DrawRightBorderIdent); }
  void SetDrawRightBorder(bool value) { SetPVBoolean(DrawRightBorderIdent, value); }
  bool DrawTopBorder() const { return GetPVBoolean(DrawTopBorderIdent); }
  void SetDrawTopBorder(bool value) { SetPVBoolean(DrawTopBorderIdent, value); }
  bool DrawBottomBorder() const { return GetPVBoolean(DrawBottomBorderIdent); }
  void SetDrawBottomBorder(bool value) { SetPVBoolean(DrawBottomBorderIdent, value); }
  TGClass_Line* BorderLine() const;
};

// Class ID 306: the grid step (or a number of steps across the shorter side) and its pen.
class TGClass_SitePlanGrid : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    DrawHorizontalGridIdent = 1, DrawVerticalGridIdent, GridStepIdent, GridLineIdent, UseStepCountIdent,
    StepCountIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1479
  std::int32_t GetHelpClassID() const override;

  bool DrawHorizontalGrid() const { return GetPVBoolean(DrawHorizontalGridIdent); }
  void SetDrawHorizontalGrid(bool value) { SetPVBoolean(DrawHorizontalGridIdent, value); }
  bool DrawVerticalGrid() const { return GetPVBoolean(DrawVerticalGridIdent); }
  void SetDrawVerticalGrid(bool value) { SetPVBoolean(DrawVerticalGridIdent, value); }
  double GridStep() const { return GetPVReal(GridStepIdent); }
  void SetGridStep(double value) { SetPVReal(GridStepIdent, value); }
  TGClass_Line* GridLine() const;
  bool UseStepCount() const { return GetPVBoolean(UseStepCountIdent); }
  void SetUseStepCount(bool value) { SetPVBoolean(UseStepCountIdent, value); }
  std::int16_t StepCount() const { return GetPVInt16(StepCountIdent); }
  void SetStepCount(std::int16_t value) { SetPVInt16(StepCountIdent, value); }

  // The step in world units for the extent: GridStep, or with UseStepCount the smaller rounded
  // quotient of the sides by StepCount (0 for a count of 0 or less).
  double EffectiveStep(double MinRE, double MaxRE, double MinHE, double MaxHE) const;
};

// Class ID 307: the texts per side. Items 7-14 replace the older per-direction switches 1, 2, 5
// and 6 and take their values when created, so older files keep their look.
class TGClass_SitePlanGridText : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t {
    DrawHorizontalGridText_DeprecatedIdent = 1, DrawVerticalGridText_DeprecatedIdent, TextDecimalsIdent, FontIdent,
    RotateHorizontalGridText_DeprecatedIdent, RotateVerticalGridText_DeprecatedIdent, TopGridTextIdent,
    TopGridTextRotateIdent, BottomGridTextIdent, BottomGridTextRotateIdent, LeftGridTextIdent,
    LeftGridTextRotateIdent, RightGridTextIdent, RightGridTextRotateIdent
  };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1118
  std::int32_t GetHelpClassID() const override;

  std::uint8_t TextDecimals() const { return GetPVByte(TextDecimalsIdent); }
  void SetTextDecimals(std::uint8_t value) { SetPVByte(TextDecimalsIdent, value); }
  TGClass_Font* Font() const;
  bool TopGridText() const { return GetPVBoolean(TopGridTextIdent); }
  void SetTopGridText(bool value) { SetPVBoolean(TopGridTextIdent, value); }
  bool TopGridTextRotate() const { return GetPVBoolean(TopGridTextRotateIdent); }
  void SetTopGridTextRotate(bool value) { SetPVBoolean(TopGridTextRotateIdent, value); }
  bool BottomGridText() const { return GetPVBoolean(BottomGridTextIdent); }
  void SetBottomGridText(bool value) { SetPVBoolean(BottomGridTextIdent, value); }
  bool BottomGridTextRotate() const { return GetPVBoolean(BottomGridTextRotateIdent); }
  void SetBottomGridTextRotate(bool value) { SetPVBoolean(BottomGridTextRotateIdent, value); }
  bool LeftGridText() const { return GetPVBoolean(LeftGridTextIdent); }
  void SetLeftGridText(bool value) { SetPVBoolean(LeftGridTextIdent, value); }
  bool LeftGridTextRotate() const { return GetPVBoolean(LeftGridTextRotateIdent); }
  void SetLeftGridTextRotate(bool value) { SetPVBoolean(LeftGridTextRotateIdent, value); }
  bool RightGridText() const { return GetPVBoolean(RightGridTextIdent); }
  void SetRightGridText(bool value) { SetPVBoolean(RightGridTextIdent, value); }
  bool RightGridTextRotate() const { return GetPVBoolean(RightGridTextRotateIdent); }
  void SetRightGridTextRotate(bool value) { SetPVBoolean(RightGridTextRotateIdent, value); }
};

// Class ID 308: the scene object of a frame scene and the member of a frame list.
class TGClass_SitePlanFrame : public TG_Varnik, public ISitePlanMapFrame {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { BordersIdent = 1, GridIdent, GridTextIdent, OffsetXIdent, OffsetYIdent };
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1476
  std::int32_t GetHelpClassID() const override;
  // A frame of a map layout edits its offsets in a frame of its own.
  bool InMapLayout() const;

  TGClass_SitePlanBorders* Borders() const;
  TGClass_SitePlanGrid* Grid() const;
  TGClass_SitePlanGridText* GridText() const;
  std::int16_t OffsetX() const { return GetPVInt16(OffsetXIdent); }
  void SetOffsetX(std::int16_t value) { SetPVInt16(OffsetXIdent, value); }
  std::int16_t OffsetY() const { return GetPVInt16(OffsetYIdent); }
  void SetOffsetY(std::int16_t value) { SetPVInt16(OffsetYIdent, value); }

  // Appends the borders, grid lines, ticks and texts to ElementList on Area.Layer; nothing for
  // a MapScale of 0 or outside a graphic.
  void GetElementList(TGClass_GraphicObjects& ElementList, const TSitePlanFrameArea& Area) override;
};

// Class ID 781: the frames of a map layout or a variable picture.
class TGClass_SitePlanFrames : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // 1476
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_SitePlanFrame* FrameAt(std::int32_t index) const;
};

// A grid direction with this many steps or more gets neither lines nor texts.
inline constexpr std::int32_t kSitePlanMaxGridLines = 500;

void ProvideSitePlanMapFrameClasses();

}  // namespace varnik
