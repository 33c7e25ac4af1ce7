// How the export elements write their DXF entities: outlines, solid hatches, multi-line texts
// and block references. Paper coordinates pass through the page transform's DXF conversion
// (y negated).
#include <array>
#include <cmath>
#include <numbers>

#include "core/util/MathFunctions.h"
#include "graphics/SignTypes.h"
#include "graphics/device/WorldTransform.h"
#include "graphics/styles/ACADColors.h"
#include "graphics/styles/DxfOutput.h"
#include "graphics/styles/ExportModel.h"
#include "graphics/styles/FontStyle.h"
#include "graphics/styles/LineStyles.h"
#include "graphics/styles/SignReferences.h"

namespace varnik {

namespace {

// The DXF lineweights in hundredths of a millimetre.
constexpr std::array<std::int32_t, 24> kLineWeights{0,  5,  9,  13, 15, 18, 20,  25,  30,  35,  40,  50,
                                                    53, 60, 70, 80, 90, 100, 106, 120, 140, 158, 200, 211};

// Relies on the table being in ascending order. A width of 22 lies between 20 and 25 and gives 20;
// a tie goes to the heavier weight, so 7, midway between 5 and 9, gives 9. Widths under 5, zero
// and negative ones included, give 5, and widths over 211 give 211.
std::int32_t SnappedLineWeight(std::int32_t AWidthHMM) {
  if (AWidthHMM < 5) return 5;
  for (std::size_t i = 0; i + 1 < kLineWeights.size(); ++i) {
    const std::int32_t a = kLineWeights[i], b = kLineWeights[i + 1];
    if (a <= AWidthHMM && AWidthHMM <= b) return AWidthHMM - a < b - AWidthHMM ? a : b;
  }
  return kLineWeights.back();
}

// Null for any other style: the caller then leaves out group 6, and the entity takes the line type
// of its layer.
const char* LineTypeName(std::uint16_t AWinStyle) {
  switch (AWinStyle) {
    case 0:
    case 5:
      return "CONTINUOUS";
    case 1:
      return "DASH";
    case 2:
      return "DOT";
    case 3:
      return "DASHDOT";
    case 4:
      return "DASHDOTDOT";
    default:
      return nullptr;
  }
}

// The angle from the centre to a page point (y grows downward), whole degrees 0 to 360.
double ArcAngle(double ACenterX, double ACenterY, double APointX, double APointY) {
  // Subtracting the point's y from the centre's turns the page's downward y into counterclockwise
  // angles: a point straight above the centre gives 90. One straight below gives -90 from atan2,
  // which the next step lifts to 270.
  double angle = std::atan2(ACenterY - APointY, APointX - ACenterX);
  if (angle < 0) angle += 2 * std::numbers::pi;
  return RoundHalfEven(angle * 180 / std::numbers::pi);
}

void WriteVertex(TDxfOutput& AOutput, std::int32_t ACode, const TWO_System& World, double AX, double AY) {
  AOutput.Point2D(ACode, World.ConWXDXF(AX), World.ConWYDXF(AY));
}

}  // namespace

// The type, colour and subclass marker come from the virtual getters, so an override calls this
// first and then adds only its own groups. It must settle beforehand whether it writes anything,
// because this call already emits the entity's start and uses up a handle.
void TGClass_GrfExpElement::DXF_Write(std::string_view ALayerName, const TWO_System& /*World*/, TDxfOutput& AOutput,
                                      std::uint32_t& AHandle) const {
  AOutput.Group(0, DXF_PropName());
  AOutput.Handle(5, AHandle++);
  AOutput.Group(100, "AcDbEntity");
  AOutput.Group(8, ALayerName);
  AOutput.Int(62, ACADColorTable().GetDXFColor(DXF_GetColor()));
  AOutput.Group(100, DXF_EntityName());
}

// ---- Outlines ----

std::int32_t TGClass_GrfExpOutLine::DXF_GetColor() const {
  const auto* line = dynamic_cast<const TGClass_Line*>(Line());
  return line != nullptr ? line->Color() : 0;
}

void TGClass_GrfExpOutLine::DXF_Write(std::string_view ALayerName, const TWO_System& World, TDxfOutput& AOutput,
                                      std::uint32_t& AHandle) const {
  const auto* line = dynamic_cast<const TGClass_Line*>(Line());
  // Leaves before the base call, so a skipped line writes nothing and AHandle stays unchanged.
  if (line == nullptr || line->Style() == 0) return;
  TGClass_GrfExpElement::DXF_Write(ALayerName, World, AOutput, AHandle);
  if (const char* lineType = LineTypeName(line->WinStyle())) AOutput.Group(6, lineType);
  if (line->ExtendedPen()) {
    const std::int32_t weight = SnappedLineWeight(line->WidthHMM());
    if (weight != 0) AOutput.Int(370, weight);
  }
  switch (OutLineType()) {
    case exolt_ellipse: {
      WriteVertex(AOutput, 10, World, MiddlePointValue(2, 0), MiddlePointValue(3, 1));
      // Half the box's width and height. The cast comes before the subtraction, so the difference
      // can't overflow 32 bits and odd sizes keep their half.
      const double a = (PointValue(2) - static_cast<double>(PointValue(0))) / 2;
      const double b = (PointValue(3) - static_cast<double>(PointValue(1))) / 2;
      double ratio = 0;
      // Group 11 is the end of the longer half axis relative to the centre, and group 40 the
      // shorter divided by the longer. A box from (0, 0) to (100, 40) has a = 50 and b = 20, so
      // the axis lies along x and the ratio is 0.4. A square takes the other branch with ratio 1.
      if (a > b) {
        AOutput.Point2D(11, World.ConWS(a), 0);
        ratio = b / a;
      } else {
        AOutput.Point2D(11, 0, World.ConWS(b));
        // An empty box has b = 0; the test avoids dividing by it.
        ratio = b != 0 ? a / b : 0;
      }
      AOutput.Real(40, ratio);
      // A full turn: readers expect the parameters, and three decimals would leave a gap.
      AOutput.Real(41, 0);
      AOutput.Group(42, "6.283185");
      break;
    }
    case exolt_circle:
      WriteVertex(AOutput, 10, World, PointValue(0), PointValue(1));
      // Value 2 is the radius itself, not a corner. A radius that scales to less than 1 is raised
      // to 1, so no circle degenerates to a point.
      AOutput.Real(40, std::max(World.ConWS(PointValue(2)), 1));
      break;
    case exolt_arc: {
      // Values 0 to 3 are the box around the full circle, 4 and 5 a point in the start direction,
      // 6 and 7 one in the end direction. The radius comes from the box's width alone.
      const std::int32_t cx = MiddlePointValue(2, 0), cy = MiddlePointValue(3, 1);
      WriteVertex(AOutput, 10, World, cx, cy);
      AOutput.Real(40, std::max(World.ConWS((PointValue(2) - static_cast<double>(PointValue(0))) / 2), 1));
      AOutput.Group(100, "AcDbArc");
      AOutput.Real(50, ArcAngle(cx, cy, PointValue(4), PointValue(5)));
      AOutput.Real(51, ArcAngle(cx, cy, PointValue(6), PointValue(7)));
      break;
    }
    case exolt_linepoly: {
      const std::int32_t count = GrfExpBaseInfo() != nullptr ? GrfExpBaseInfo()->XYPointsCount() : 0;
      // Fewer than three points make a plain line with a start and an end. Coordinates that are
      // absent read as 0.
      if (count < 3) {
        WriteVertex(AOutput, 10, World, PointValue(0), PointValue(1));
        WriteVertex(AOutput, 11, World, PointValue(2), PointValue(3));
        break;
      }
      AOutput.Int(90, count);
      AOutput.Int(70, Closed ? 1 : 0);
      for (std::int32_t i = 0; i < count; ++i) WriteVertex(AOutput, 10, World, PointValue(2 * i), PointValue(2 * i + 1));
      break;
    }
  }
}

// ---- Hatches ----

std::int32_t TGClass_GrfExpHatch::DXF_GetColor() const {
  const auto* sign = dynamic_cast<const TGClass_GraphicSign*>(GraphicSign());
  if (sign == nullptr || sign->Colors() == nullptr) return 0;
  // A sign without definitions counts as not vector and takes the sign colour.
  const bool vector = sign->SignDefs() != nullptr && sign->SignDefs()->SignType() == FTGL_Vector;
  return vector ? sign->Colors()->BackColor() : sign->Colors()->SignColor();
}

void TGClass_GrfExpHatch::DXF_Write(std::string_view ALayerName, const TWO_System& World, TDxfOutput& AOutput,
                                    std::uint32_t& AHandle) const {
  const auto* sign = dynamic_cast<const TGClass_GraphicSign*>(GraphicSign());
  // Checked before the base call, so a transparent hatch uses no handle.
  if (sign == nullptr || sign->Colors() == nullptr || sign->Colors()->Transparent()) return;
  TGClass_GrfExpElement::DXF_Write(ALayerName, World, AOutput, AHandle);
  AOutput.Point3D(10, 0, 0, 0);
  AOutput.Point3D(210, 0, 0, 1);
  AOutput.Group(2, "SOLID");
  AOutput.Int(70, 1);
  AOutput.Int(71, 0);
  // One boundary path, given as separate straight edges: group 93 announces how many follow, and
  // each starts with its own group 72.
  AOutput.Int(91, 1);
  AOutput.Int(92, 1);
  const std::int32_t count = GrfExpBaseInfo() != nullptr ? GrfExpBaseInfo()->XYPointsCount() : 0;
  AOutput.Int(93, count);
  for (std::int32_t i = 0; i < count; ++i) {
    // The last edge runs back to point 0, so the polygon is closed without repeating its first
    // point. Four points give the edges 0-1, 1-2, 2-3 and 3-0, which is why the edge count equals
    // the point count.
    const std::int32_t next = i + 1 < count ? i + 1 : 0;
    AOutput.Int(72, 1);
    WriteVertex(AOutput, 10, World, PointValue(2 * i), PointValue(2 * i + 1));
    WriteVertex(AOutput, 11, World, PointValue(2 * next), PointValue(2 * next + 1));
  }
  AOutput.Int(97, 0);
  AOutput.Int(75, 0);
  AOutput.Int(76, 1);
  AOutput.Int(98, 1);
  // The single seed point that group 98 has just announced.
  AOutput.Point2D(10, 0, 0);
}

// ---- Texts ----

std::int32_t TGClass_GrfExpText::DXF_GetColor() const {
  const auto* font = dynamic_cast<const TGClass_Font*>(Font());
  return font != nullptr ? font->FontColor() : 0;
}

void TGClass_GrfExpText::DXF_Write(std::string_view ALayerName, const TWO_System& World, TDxfOutput& AOutput,
                                   std::uint32_t& AHandle) const {
  const std::string text = Text();
  const auto* font = dynamic_cast<const TGClass_Font*>(Font());
  if (text.empty() || font == nullptr) return;
  TGClass_GrfExpElement::DXF_Write(ALayerName, World, AOutput, AHandle);
  const double h = World.ConToW(font->GetLineHighPixels(&World)) / 1.7;
  const double c = h / 1.5;
  // FontAngle counts tenths of a degree: 900 is a quarter turn.
  const double alpha = font->FontAngle() / 10.0 * std::numbers::pi / 180;
  // Moves the anchor by c / 2 at right angles to the baseline, down the page for top-aligned text
  // and up otherwise. With h = 30, c is 20: at angle 0 the shift is (0, 10), at 900 it is (10, 0).
  const double dx = std::trunc(c / 2 * std::sin(alpha)), dy = std::trunc(c / 2 * std::cos(alpha));
  const bool top = font->TextAlignTop();
  const double x = PointValue(0) + (top ? dx : -dx), y = PointValue(1) + (top ? dy : -dy);
  WriteVertex(AOutput, 10, World, x, y);
  AOutput.Real(40, h);
  AOutput.Int(71, font->DXFAttachmentpoint());
  AOutput.Int(50, font->FontAngle() / 10);
  // Builds the inline font code that precedes the text, such as \fName|b1|i0|c0|p0; for a bold
  // font. The semicolon ends the code, so the underline switch \L has to come after it. Only the
  // text itself goes through DxfMTextContent, which keeps these control codes out of that
  // conversion.
  std::string value = "\\f" + DxfSingleLine(font->FontName());
  value += font->FontBold() ? "|b1" : "|b0";
  value += font->FontItalic() ? "|i1" : "|i0";
  value += "|c0|p0";
  value += font->FontUnderline() ? ";\\L" : ";";
  value += DxfMTextContent(text);
  AOutput.Group(1, value);
}

// ---- Groups ----

void TGClass_GrfExpGroup::DXF_Write(std::string_view ALayerName, TDxfOutput& AOutput, std::uint32_t& AHandle) const {
  // A group is not an export element, so it writes its own entity start, without a colour index.
  AOutput.Group(0, "INSERT");
  AOutput.Handle(5, AHandle++);
  AOutput.Group(100, "AcDbEntity");
  AOutput.Group(8, ALayerName);
  AOutput.Group(100, "AcDbBlockReference");
  // DXFBlockName must be assigned before this call and match the name under which the block is
  // defined.
  AOutput.Group(2, DXFBlockName);
  // Inserting at the origin leaves the block's coordinates unshifted.
  AOutput.Int(10, 0);
  AOutput.Int(20, 0);
  AOutput.Int(30, 0);
}

}  // namespace varnik
