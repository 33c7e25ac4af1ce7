// The charts older graphics carried (TCTO_GDChart, the time line TCTO_GDZeitreihe) with their
// parts and series: read only; the graphic conversions turn them into current charts.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/LegacyStream.h"
#include "core/text/StringList.h"
#include "legacy/stream/LegacyCollections.h"

namespace varnik {

// Enumerations stay the stored ordinal bytes: a value no release knew must survive to the
// conversion, which decides what to make of it.
using TLegacyEnum = std::uint8_t;
using TLegacyColor = std::int32_t;

// Holds the stored charts as plain records that a Load override fills from the reader; until then
// fields are zero, false, empty or null. A chart owns its axes, walls, titles, legend and series
// list through unique_ptr, so destroying it frees the whole tree, and the types with such members
// cannot be copied. The pointers have the static type TSObject, so a user must cast to the
// concrete class and be ready for a mismatch. Series kinds extend one base record, and the time
// line extends the chart, each reading the base part first.
class TCTO_GDChartBrush : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TLegacyColor Color = 0;
  TLegacyEnum Style = 0;  // TBrushStyle
};

class TCTO_GDChartPen : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // Kept as the signed 32-bit value of the stream; whether it is a plain RGB value or something
  // else is left to the conversion.
  TLegacyColor Color = 0;
  TLegacyEnum Mode = 0;   // TPenMode
  TLegacyEnum Style = 0;  // TPenStyle
  std::int16_t Width = 0;
  bool Visible = false;
};

class TCTO_GDChartFont : public TSObject {
 public:
  // One bit per member, so that several styles fit in one byte. The values are those of the set in
  // memory; the stream holds a separate byte for each member, and Load does the mapping.
  enum TFontStyle : std::uint8_t { fsBold = 1, fsItalic = 2, fsUnderline = 4, fsStrikeOut = 8 };
  void Load(TSReader& reader) override;
  // Expects a single member: with two combined it would answer true as soon as one of them is set.
  // With Style 5, fsBold and fsUnderline give true and fsItalic gives false.
  bool HasStyle(TFontStyle member) const { return (Style & member) != 0; }
  std::string Name;
  std::int16_t Height = 0;
  TLegacyColor Color = 0;
  std::uint8_t Style = 0;  // set of TFontStyle
};

class TCTO_GDChartAxisTitle : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::int16_t Angle = 0;
  std::string Caption;
  std::unique_ptr<TSObject> Font;
};

// Scale, labels, ticks and title of one axis. The same class can serve any of the chart's four
// axis members, and nothing in the record says which side it belongs to; that follows from the
// member holding it.
class TCTO_GDChartAxis : public TSObject {
 public:
  void Load(TSReader& reader) override;
  // Three separate flags as stored. No rule between them is enforced, so a user has to decide how
  // the general flag and the two for the limits combine.
  bool Automatic = false;
  bool AutomaticMaximum = false;
  bool AutomaticMinimum = false;
  std::unique_ptr<TSObject> Axis;
  std::string AxisValuesFormat;
  std::string DateTimeFormat;
  bool ExactDateTime = false;
  std::unique_ptr<TSObject> Grid;
  double Increment = 0;
  bool Inverted = false;
  bool Labels = false;
  std::int16_t LabelsAngle = 0;
  std::unique_ptr<TSObject> LabelsFont;
  bool LabelsOnAxis = false;
  std::int16_t LabelsSeparation = 0;
  std::int16_t LabelsSize = 0;
  TLegacyEnum LabelStyle = 0;  // TAxisLabelStyle
  bool Logarithmic = false;
  // Kept as stored even where the automatic flags are set, with no guarantee that Maximum exceeds
  // Minimum.
  double Maximum = 0;
  double Minimum = 0;
  std::int16_t MinorTickCount = 0;
  std::int16_t MinorTickLength = 0;
  std::unique_ptr<TSObject> MinorTicks;
  bool RoundFirstLabel = false;
  std::int16_t TickInnerLength = 0;
  std::int16_t TickLength = 0;
  bool TickOnLabelsOnly = false;
  std::unique_ptr<TSObject> TicksInner;
  std::unique_ptr<TSObject> Ticks;
  std::unique_ptr<TSObject> Title;
  std::int16_t TitleSize = 0;
  bool Visible = false;
};

// Carries a Color of its own beside the Brush object, as the chart does; both are kept, and
// neither is derived from the other.
class TCTO_GDChartWall : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TSObject> Brush;
  TLegacyColor Color = 0;
  std::unique_ptr<TSObject> Pen;
};

// Used for text blocks with a frame; an axis has its own, smaller title record with an angle
// instead.
class TCTO_GDChartTitle : public TSObject {
 public:
  void Load(TSReader& reader) override;
  bool AdjustFrame = false;
  TLegacyEnum Alignment = 0;  // TAlignment
  std::unique_ptr<TSObject> Brush;
  std::unique_ptr<TSObject> Font;
  std::unique_ptr<TSObject> Frame;
  // Held by value, so an unread title has an empty list rather than a null pointer.
  TStringList Text;
  bool Visible = false;
};

class TCTO_GDChartGradient : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TLegacyEnum Direction = 0;  // TGradientDirection
  TLegacyColor StartColor = 0;
  TLegacyColor EndColor = 0;
  bool Visible = false;
};

class TCTO_GDChartLegend : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TLegacyEnum Alignment = 0;  // TLegendAlignment
  TLegacyColor Color = 0;
  std::int16_t ColorWidth = 0;
  std::unique_ptr<TSObject> DividingLines;
  std::unique_ptr<TSObject> Font;
  std::unique_ptr<TSObject> Frame;
  bool Inverted = false;
  TLegacyEnum LegendStyle = 0;  // TLegendStyle
  TLegacyColor ShadowColor = 0;
  std::int16_t ShadowSize = 0;
  TLegacyEnum TextStyle = 0;  // TLegendTextStyle
  bool Visible = false;
  bool ResizeChart = false;
  std::int16_t HorizMargin = 0;
  std::int16_t VertMargin = 0;
  std::int16_t TopPos = 0;
  // Signed and 32 bits wide; narrowing it to match its neighbours could lose part of the stored
  // value.
  std::int32_t FirstValue = 0;
};

// The mark drawn at a series' points. Point and line series each own one through their Pointer
// member.
class TCTO_GDSeriesPointer : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TSObject> Pen;
  std::unique_ptr<TSObject> Brush;
  TLegacyEnum Style = 0;  // TSeriesPointerStyle
  std::int16_t HorizSize = 0;
  std::int16_t VertSize = 0;
  bool Visible = false;
  bool Draw3d = false;
  bool InflateMargins = false;
};

// The data source of a series: a field of a measurement data type of one measuring point.
class TCTO_GDBaseSeries : public TSObject {
 public:
  void Load(TSReader& reader) override;
  std::string DatTypDesc;
  std::string FField;
  std::string Name;
  // The field is described by name in FField and by number here; both are kept, and no check is
  // made that they agree.
  std::int16_t FieldNr = 0;
  std::int16_t IdIndex = 0;
  bool ShowZero = false;
  std::int16_t Aggregation = 0;
  std::int16_t Typ = 0;
  double Faktor = 0;
  double UnderLimit = 0;
  bool ShowInLegend = false;
  bool XValueDateTime = false;
  bool YValueDateTime = false;
  // Stored as numbers, not as references to the chart's axis objects, so a series does not depend
  // on the lifetime of an axis.
  std::int16_t HorAxis = 0;
  std::int16_t VertAxis = 0;
  std::string Comment;
  bool Invert = false;
  std::string InvId;
};

class TCTO_GDPointSeries : public TCTO_GDBaseSeries {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TSObject> Pointer;
};

class TCTO_GDLineSeries : public TCTO_GDBaseSeries {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TSObject> LinePen;
  // A style ordinal, whereas BarBrush and AreaBrush are owned objects that bring a colour along.
  TLegacyEnum LineBrush = 0;  // TBrushStyle
  std::unique_ptr<TSObject> Pointer;
  bool Stairs = false;
  bool InvertedStairs = false;
};

class TCTO_GDBarSeries : public TCTO_GDBaseSeries {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TSObject> BarBrush;
  std::unique_ptr<TSObject> BarPen;
  TLegacyEnum BarStyle = 0;  // TBarStyle
  TLegacyEnum MultiBar = 0;  // TMultiBar
};

class TCTO_GDAreaSeries : public TCTO_GDBaseSeries {
 public:
  void Load(TSReader& reader) override;
  std::unique_ptr<TSObject> AreaBrush;
  std::unique_ptr<TSObject> AreaPen;
};

// The declared class of a chart's series list; never stored under a code of its own.
class TCTO_GDSeriesList : public TColl {};

// Handed to ReadEmbeddedHeader when a chart is loaded. The text belongs to the stored format and
// is not a display name, so it must not follow later renaming.
inline constexpr const char* kLegacyChartIdentifier = "Varnik30-Chart";
inline constexpr const char* kLegacyTimeLineIdentifier = "Varnik30-Z-Layout";

// The root of the tree of parts. Its axes, walls and titles are separate members, so any of them
// can be null in an object that has not been loaded, and users should test before following one.
class TCTO_GDChart : public TSObject {
 public:
  void Load(TSReader& reader) override;
  TLegacyColor Color = 0;
  std::unique_ptr<TSObject> Brush;
  TLegacyEnum BevelInner = 0;  // TBevelCut
  TLegacyEnum BevelOuter = 0;
  std::int16_t BevelWidth = 0;
  std::int16_t BorderWidth = 0;
  TLegacyEnum BorderStyle = 0;  // TBorderStyle
  bool AxisVisible = false;
  TLegacyColor BackColor = 0;
  std::unique_ptr<TSObject> BottomAxis;
  std::unique_ptr<TSObject> BottomWall;
  std::int16_t Chart3dPercent = 0;
  bool ClipPoints = false;
  std::unique_ptr<TSObject> Foot;
  std::unique_ptr<TSObject> Frame;
  std::unique_ptr<TSObject> Gradient;
  std::unique_ptr<TSObject> LeftAxis;
  std::unique_ptr<TSObject> LeftWall;
  std::unique_ptr<TSObject> Legend;
  std::int16_t MarginBottom = 0;
  std::int16_t MarginLeft = 0;
  std::int16_t MarginRight = 0;
  std::int16_t MarginTop = 0;
  std::unique_ptr<TSObject> RightAxis;
  std::unique_ptr<TSObject> Title;
  std::unique_ptr<TSObject> TopAxis;
  bool View3D = false;
  bool View3DWalls = false;
  // Typed as the general base class, so the list and then each element need a cast before the
  // series fields can be reached.
  std::unique_ptr<TSObject> SeriesList;  // a collection of series
  std::string Comment;
  std::int16_t MetaResolutionX = 0;
  std::int16_t MetaResolutionY = 0;
};

// Usable wherever a TCTO_GDChart is expected; code that must tell them apart has to test for this
// class first, since the test for the base also succeeds here.
class TCTO_GDZeitreihe : public TCTO_GDChart {
 public:
  // Days from 1 January 0001 to the date-time base of 30 December 1899.
  static constexpr double kDaysBeforeDateTimeBase = 693594;

  void Load(TSReader& reader) override;
  // Later releases stored days since 0001; those above the base move onto it.
  static double DateFromStored(double stored);

  std::uint8_t ChartType = 0;
  // Days from 30 December 1899 with the time of day as the fraction, already passed through
  // DateFromStored. Applying that function again leaves ordinary dates unchanged, as they lie far
  // below the base constant.
  double FirstDate = 0;
  double LastDate = 0;
  bool DateAutomatic = false;
};

}  // namespace varnik
