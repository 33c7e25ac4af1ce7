// Reading the charts of older graphics, part by part in the stored field order.
#include "legacy/charts/LegacyCharts.h"

namespace varnik {

namespace {

// Fills the chart objects by reading one value per field in stored order. The calls name no field,
// so the order of the statements is the format: moving, adding or dropping one shifts what every
// later field receives. Nested parts come in through Get at their place in the sequence, and
// derived classes read their base's fields first. Colours are taken as raw 32-bit values through
// ReadColor, with no conversion here.
TLegacyColor ReadColor(TSReader& reader) { return reader.ReadInt32(); }

}  // namespace

void TCTO_GDChartBrush::Load(TSReader& reader) {
  Color = ReadColor(reader);
  Style = reader.ReadByte();
}

void TCTO_GDChartPen::Load(TSReader& reader) {
  Color = ReadColor(reader);
  Mode = reader.ReadByte();
  Style = reader.ReadByte();
  Width = reader.ReadInt16();
  Visible = reader.ReadBoolean();
}

// Collapses four stored bytes into one bit set. The bytes 1, 0, 1, 0 give fsBold | fsUnderline,
// which is 1 | 4 = 5. A byte other than 1 is still consumed, so the stream stays in step. Bits are
// only added, so the result relies on Style being 0 when the load starts.
void TCTO_GDChartFont::Load(TSReader& reader) {
  Name = reader.ReadString();
  Height = reader.ReadInt16();
  Color = ReadColor(reader);
  // One byte per member; only a stored 1 sets it (other values were never written as "set").
  for (std::uint8_t member : {fsBold, fsItalic, fsUnderline, fsStrikeOut})
    if (reader.ReadByte() == 1) Style |= member;
}

void TCTO_GDChartAxisTitle::Load(TSReader& reader) {
  Angle = reader.ReadInt16();
  Caption = reader.ReadString();
  Font = reader.Get();
}

// The longest of the part records. Mind the less obvious order: Maximum comes before Minimum, the
// minor ticks before the inner ones, and TicksInner before Ticks. The limits and Increment are
// taken over unchecked, whatever the Automatic flags say.
void TCTO_GDChartAxis::Load(TSReader& reader) {
  Automatic = reader.ReadBoolean();
  AutomaticMaximum = reader.ReadBoolean();
  AutomaticMinimum = reader.ReadBoolean();
  Axis = reader.Get();
  AxisValuesFormat = reader.ReadString();
  DateTimeFormat = reader.ReadString();
  ExactDateTime = reader.ReadBoolean();
  Grid = reader.Get();
  Increment = reader.ReadDouble();
  Inverted = reader.ReadBoolean();
  Labels = reader.ReadBoolean();
  LabelsAngle = reader.ReadInt16();
  LabelsFont = reader.Get();
  LabelsOnAxis = reader.ReadBoolean();
  LabelsSeparation = reader.ReadInt16();
  LabelsSize = reader.ReadInt16();
  LabelStyle = reader.ReadByte();
  Logarithmic = reader.ReadBoolean();
  Maximum = reader.ReadDouble();
  Minimum = reader.ReadDouble();
  MinorTickCount = reader.ReadInt16();
  MinorTickLength = reader.ReadInt16();
  MinorTicks = reader.Get();
  RoundFirstLabel = reader.ReadBoolean();
  TickInnerLength = reader.ReadInt16();
  TickLength = reader.ReadInt16();
  TickOnLabelsOnly = reader.ReadBoolean();
  TicksInner = reader.Get();
  Ticks = reader.Get();
  Title = reader.Get();
  TitleSize = reader.ReadInt16();
  Visible = reader.ReadBoolean();
}

void TCTO_GDChartWall::Load(TSReader& reader) {
  Brush = reader.Get();
  Color = ReadColor(reader);
  Pen = reader.Get();
}

void TCTO_GDChartTitle::Load(TSReader& reader) {
  AdjustFrame = reader.ReadBoolean();
  Alignment = reader.ReadByte();
  Brush = reader.Get();
  Font = reader.Get();
  Frame = reader.Get();
  // The text is a list of lines with its own reader call, unlike the single string of an axis
  // title's Caption.
  Text = reader.ReadUSStrColl();
  Visible = reader.ReadBoolean();
}

// Direction is stored ahead of the two colours, and Visible closes the record.
void TCTO_GDChartGradient::Load(TSReader& reader) {
  Direction = reader.ReadByte();
  StartColor = ReadColor(reader);
  EndColor = ReadColor(reader);
  Visible = reader.ReadBoolean();
}

void TCTO_GDChartLegend::Load(TSReader& reader) {
  Alignment = reader.ReadByte();
  Color = ReadColor(reader);
  ColorWidth = reader.ReadInt16();
  DividingLines = reader.Get();
  Font = reader.Get();
  Frame = reader.Get();
  Inverted = reader.ReadBoolean();
  LegendStyle = reader.ReadByte();
  ShadowColor = ReadColor(reader);
  ShadowSize = reader.ReadInt16();
  TextStyle = reader.ReadByte();
  Visible = reader.ReadBoolean();
  ResizeChart = reader.ReadBoolean();
  HorizMargin = reader.ReadInt16();
  VertMargin = reader.ReadInt16();
  TopPos = reader.ReadInt16();
  // The one plain number of this record read as 32 bits; the sizes, margins and position before it
  // are 16-bit.
  FirstValue = reader.ReadInt32();
}

void TCTO_GDSeriesPointer::Load(TSReader& reader) {
  Pen = reader.Get();
  Brush = reader.Get();
  Style = reader.ReadByte();
  HorizSize = reader.ReadInt16();
  VertSize = reader.ReadInt16();
  Visible = reader.ReadBoolean();
  Draw3d = reader.ReadBoolean();
  InflateMargins = reader.ReadBoolean();
}

// The common front part of every series record. The derived loads call it before reading their own
// fields, so a change here moves the start of those fields in all of them.
void TCTO_GDBaseSeries::Load(TSReader& reader) {
  DatTypDesc = reader.ReadShortDescriptor();
  FField = reader.ReadString();
  Name = reader.ReadString();
  FieldNr = reader.ReadInt16();
  IdIndex = reader.ReadInt16();
  ShowZero = reader.ReadBoolean();
  Aggregation = reader.ReadInt16();
  Typ = reader.ReadInt16();
  // Faktor and UnderLimit go through ReadReal, while the axis limits and dates use ReadDouble.
  // Both kinds end up in a double, but the calls are not interchangeable here.
  Faktor = reader.ReadReal();
  UnderLimit = reader.ReadReal();
  ShowInLegend = reader.ReadBoolean();
  XValueDateTime = reader.ReadBoolean();
  YValueDateTime = reader.ReadBoolean();
  HorAxis = reader.ReadInt16();
  VertAxis = reader.ReadInt16();
  Comment = reader.ReadString();
  Invert = reader.ReadBoolean();
  InvId = reader.ReadString16();
}

void TCTO_GDPointSeries::Load(TSReader& reader) {
  TCTO_GDBaseSeries::Load(reader);
  Pointer = reader.Get();
}

void TCTO_GDLineSeries::Load(TSReader& reader) {
  TCTO_GDBaseSeries::Load(reader);
  LinePen = reader.Get();
  // Only a style byte is stored here, not a brush object as with the bar and area series.
  LineBrush = reader.ReadByte();
  Pointer = reader.Get();
  Stairs = reader.ReadBoolean();
  InvertedStairs = reader.ReadBoolean();
}

void TCTO_GDBarSeries::Load(TSReader& reader) {
  TCTO_GDBaseSeries::Load(reader);
  BarBrush = reader.Get();
  BarPen = reader.Get();
  BarStyle = reader.ReadByte();
  MultiBar = reader.ReadByte();
}

void TCTO_GDAreaSeries::Load(TSReader& reader) {
  TCTO_GDBaseSeries::Load(reader);
  AreaBrush = reader.Get();
  AreaPen = reader.Get();
}

// The chart checks in with its own identifier header before the first field. After that, part
// objects and plain values alternate, so the walls, axes and titles cannot be grouped together for
// tidiness.
void TCTO_GDChart::Load(TSReader& reader) {
  reader.ReadEmbeddedHeader(kLegacyChartIdentifier);
  Color = ReadColor(reader);
  Brush = reader.Get();
  BevelInner = reader.ReadByte();
  BevelOuter = reader.ReadByte();
  BevelWidth = reader.ReadInt16();
  BorderWidth = reader.ReadInt16();
  BorderStyle = reader.ReadByte();
  AxisVisible = reader.ReadBoolean();
  BackColor = ReadColor(reader);
  BottomAxis = reader.Get();
  BottomWall = reader.Get();
  Chart3dPercent = reader.ReadInt16();
  ClipPoints = reader.ReadBoolean();
  Foot = reader.Get();
  Frame = reader.Get();
  Gradient = reader.Get();
  LeftAxis = reader.Get();
  LeftWall = reader.Get();
  Legend = reader.Get();
  MarginBottom = reader.ReadInt16();
  MarginLeft = reader.ReadInt16();
  MarginRight = reader.ReadInt16();
  MarginTop = reader.ReadInt16();
  RightAxis = reader.Get();
  Title = reader.Get();
  TopAxis = reader.Get();
  View3D = reader.ReadBoolean();
  View3DWalls = reader.ReadBoolean();
  // The series arrive as one nested object, between the 3D flags and the comment, and are not
  // unpacked or checked here.
  SeriesList = reader.Get();
  Comment = reader.ReadString();
  MetaResolutionX = reader.ReadInt16();
  MetaResolutionY = reader.ReadInt16();
}

// A time line is a complete chart record, including the chart's own header, followed by a second
// header and four more fields. The base load must therefore run first and to its end.
void TCTO_GDZeitreihe::Load(TSReader& reader) {
  TCTO_GDChart::Load(reader);
  reader.ReadEmbeddedHeader(kLegacyTimeLineIdentifier);
  ChartType = reader.ReadByte();
  // Both dates are normalised on the way in, so users of FirstDate and LastDate need not know
  // which base the file used.
  FirstDate = DateFromStored(reader.ReadDouble());
  LastDate = DateFromStored(reader.ReadDouble());
  DateAutomatic = reader.ReadBoolean();
}

// Tells the two date bases apart by size alone. A stored 730120.5 is above 693594 and becomes
// 36526.5, noon on 1 January 2000; a stored 36526.5 is below it and is returned as it is. The
// fraction, which is the time of day, survives either way. The comparison is strict, so 693594
// itself is not moved.
double TCTO_GDZeitreihe::DateFromStored(double stored) {
  return stored > kDaysBeforeDateTimeBase ? stored - kDaysBeforeDateTimeBase : stored;
}

}  // namespace varnik
