// The rose chart's stored classes: items and defaults only.
#include "charts/types/RoseChart.h"

#include "charts/ChartDefinition.h"
#include "core/model/ChildLookup.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "core/util/MessageIds.h"
#include "core/util/Messages.h"
#include "drawings/dataseq/DataSequenceOptions.h"
#include "graphics/elements/ElementRecords.h"
#include "graphics/styles/FontStyle.h"
#include "model/tables/Table.h"

namespace varnik {

// ---- Value parameter ----

VARNIK_CLASS_DEFINE(TGClass_ValueParam, TG_Varnik, "TGClass_ValueParam")

void TGClass_ValueParam::InitProperties() {
  // The three items use the idents of the header's enum. Formula and Title are plain strings with
  // no default, while SegmentDef is a nested object with its own items.
  InitProperty<TG_PropertyString>(FormulaIdent);
  InitProperty<TG_PropertyString>(TitleIdent);
  InitVarnikClass<TGClass_SegmentDef>(SegmentDefIdent);
}

// The name shown for this part is a fixed resource text; unlike a Schoeller parameter, it does not
// change with Title or Formula.
std::string TGClass_ValueParam::GetUserClassName() const { return GetResourceText(kMsgMeasurementParameter); }

// The tree skips the SegmentDef level and hangs its coloured segment definition directly under the
// value parameter. If either object is missing, no node is added.
void TGClass_ValueParam::TreeViewUI_CreateChildNodes() {
  const TGClass_SegmentDef* segments = SegmentDef();
  if (segments != nullptr && segments->ColoredSegmentDef() != nullptr)
    TreeViewUI_AddChildNode(segments->ColoredSegmentDef(), nullptr);
}

// The helper is given this object and picks the handler, in the same way as for the parameters of
// the Schoeller and single charts.
TG_Varnik* TGClass_ValueParam::GetFrameInfoHandler() { return ChartPartFrameInfoHandler(*this); }

// The child is looked up by ident on each call and nothing is cached here, so callers test the
// pointer, as the tree method does.
TGClass_SegmentDef* TGClass_ValueParam::SegmentDef() const {
  return ChildAs<TGClass_SegmentDef>(*this, SegmentDefIdent);
}

// ---- Value legend ----

VARNIK_CLASS_DEFINE(TGClass_Chart_ValueLegend, TG_Varnik, "TGClass_Chart_ValueLegend")

void TGClass_Chart_ValueLegend::InitProperties() {
  // A default is written only when InitProperty reports true. An item for which it reports false
  // keeps its value, so dropping the test would overwrite a stored legend setting with the
  // default.
  if (InitProperty<TG_PropertyByte>(DrawLegendIdent)) SetPVBoolean(DrawLegendIdent, true);
  if (InitProperty<TG_PropertyInt16>(XOffsetIdent)) SetPVInt16(XOffsetIdent, 12);
  // YOffset has no default of its own here, so a new one keeps whatever value InitProperty leaves
  // in it.
  InitProperty<TG_PropertyInt16>(YOffsetIdent);
  if (InitProperty<TG_PropertyInt16>(XWidthIdent)) SetPVInt16(XWidthIdent, 30);
  if (InitProperty<TG_PropertyInt16>(YHeightIdent)) SetPVInt16(YHeightIdent, 300);
  if (InitProperty<TG_PropertyByte>(DecimalsIdent)) SetPVByte(DecimalsIdent, 1);
  if (InitProperty<TG_PropertyByte>(AlignIdent)) SetPVByte(AlignIdent, 2);
  InitVarnikClass<TGClass_Font>(LegendTextIdent, 1);
}

std::string TGClass_Chart_ValueLegend::GetUserClassName() const { return GetResourceText(kMsgLegend); }

// The font is a child object of the legend, so the pointer is borrowed and must not be deleted by
// the caller.
TGClass_Font* TGClass_Chart_ValueLegend::LegendText() const { return ChildAs<TGClass_Font>(*this, LegendTextIdent); }

// ---- Rose chart ----

VARNIK_CLASS_DEFINE(TGClass_GDChartRose, TG_Varnik, "TGClass_GDChartRose")

TGClass_GDChartRose::TGClass_GDChartRose() = default;
// The destructor is defined here because ResultTable is a unique_ptr to a class the header only
// forward declares. Deleting the table needs the complete type, which Table.h supplies in this
// file.
TGClass_GDChartRose::~TGClass_GDChartRose() = default;

void TGClass_GDChartRose::InitProperties() {
  // The four parts are created under the idents that the typed accessors below use for their
  // lookups. An ident changed in one place only would make the accessor miss its part.
  InitVarnikClass<TGClass_GDChartDataSource>(DataSourceIdent, 1);
  InitVarnikClass<TGClass_AngleParam>(AngleParamIdent, 2);
  InitVarnikClass<TGClass_ValueParam>(ValueParamIdent, 3);
  InitVarnikClass<TGClass_Chart_ValueLegend>(LegendIdent, 4);
}

// The base class sets up its run-time state first, and only then is the table created with this
// chart as its argument. The table starts as a fresh object on each call and replaces any earlier
// one.
void TGClass_GDChartRose::InitRuntime() {
  TG_Varnik::InitRuntime();
  ResultTable = TG_Varnik::CreateRuntime<TGClass_Table>(this);
}

// The steps run in the reverse order of InitRuntime: the table goes while the chart's own run-time
// state still exists, and the base class follows.
void TGClass_GDChartRose::FreeRuntime() {
  ResultTable.reset();
  TG_Varnik::FreeRuntime();
}

std::string TGClass_GDChartRose::GetUserClassName() const { return GetResourceText(kMsgRosechart); }

// This accessor and the three after it look up a child by ident and give it its concrete type.
// They hand out borrowed pointers and store nothing.
TGClass_GDChartDataSource* TGClass_GDChartRose::DataSource() const {
  return ChildAs<TGClass_GDChartDataSource>(*this, DataSourceIdent);
}
TGClass_AngleParam* TGClass_GDChartRose::AngleParam() const {
  return ChildAs<TGClass_AngleParam>(*this, AngleParamIdent);
}
TGClass_ValueParam* TGClass_GDChartRose::ValueParam() const {
  return ChildAs<TGClass_ValueParam>(*this, ValueParamIdent);
}
TGClass_Chart_ValueLegend* TGClass_GDChartRose::Legend() const {
  return ChildAs<TGClass_Chart_ValueLegend>(*this, LegendIdent);
}

// Each class is offered under its class ID first, and the item tables follow. Both steps use the
// same StaticVarnikClass object, which ties the ID, the image and the items together.
void ProvideRoseChartClasses() {
  ProvideVarnikClass(kGDChartRoseClassID, TGClass_GDChartRose::StaticVarnikClass(), {.ImageIndex = 386});
  ProvideVarnikClass(kValueParamClassID, TGClass_ValueParam::StaticVarnikClass(), {.ImageIndex = 110});
  ProvideVarnikClass(kChart_ValueLegendClassID, TGClass_Chart_ValueLegend::StaticVarnikClass(), {.ImageIndex = 400});
  // The numbers repeat the values of the header's ident enum, for example 3 for ValueParamIdent. A
  // new item therefore needs an entry here, an ident there and a call in InitProperties.
  RegisterVarnikAttributes(TGClass_GDChartRose::StaticVarnikClass(),
                           {{1, "DataSource", "TGClass_GDChartDataSource"}, {2, "AngleParam", "TGClass_AngleParam"},
                            {3, "ValueParam", "TGClass_ValueParam"}, {4, "Legend", "TGClass_Chart_ValueLegend"}});
  RegisterVarnikAttributes(TGClass_ValueParam::StaticVarnikClass(),
                           {{1, "Formula", "TG_PropertyString"}, {2, "Title", "TG_PropertyString"},
                            {3, "SegmentDef", "TGClass_SegmentDef"}});
  // DrawLegend is listed as a boolean although InitProperties creates it as a TG_PropertyByte; the
  // boolean accessors read and write that byte.
  RegisterVarnikAttributes(TGClass_Chart_ValueLegend::StaticVarnikClass(),
                           {{1, "DrawLegend", "TG_PropertyBoolean"}, {2, "XOffset", "TG_PropertyInt16"},
                            {3, "YOffset", "TG_PropertyInt16"}, {4, "XWidth", "TG_PropertyInt16"},
                            {5, "YHeight", "TG_PropertyInt16"}, {6, "Decimals", "TG_PropertyByte"},
                            {7, "Align", "TG_PropertyByte"}, {8, "LegendText", "TGClass_Font"}});
}

}  // namespace varnik
