// Start-up of the generators: the generator base, the topology classes, the grid generators,
// the interpolation templates, the monitoring configuration and the terrain and section
// generators in place of their placeholders, with the JSON names of their items.
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "maps/generators/ClippingGenerator.h"
#include "maps/generators/ContourLineGenerator.h"
#include "maps/generators/GeneratorAbstract.h"
#include "maps/generators/InterpolationExport.h"
#include "maps/generators/InterpolationGenerator.h"
#include "maps/generators/InterpolationSurfaces.h"
#include "maps/generators/KeyDateMeasurement.h"
#include "maps/generators/Polygonizer.h"
#include "maps/generators/SectionPolygonExport.h"
#include "maps/generators/TerrainGenerators.h"
#include "maps/generators/TopoProcesses.h"

namespace varnik {

namespace {

// Announces class objects under their id constants and describes each one's items as rows of item
// number, JSON name and type name. RegisterGeneratorClasses is the entry: it handles the base and
// the topology classes, calls this helper for the interpolation, clipping, contour, polygon and
// key date classes, then RegisterInterpolationSurfaceClasses, and ends with the terrain and
// section classes. Every class gets a pair of calls, ProvideVarnikClass and
// RegisterVarnikAttributes, on the same class object. The functions return nothing and keep no
// state of their own.
void RegisterGridGeneratorClasses() {
  ProvideVarnikClass(kEGIS_InterpolIDWClassID, TGClass_EGIS_InterpolIDW::StaticVarnikClass());
  // The only row has number 3, not 1: the numbers are keys rather than positions, so the gap has
  // to stay. Renumbering it would attach the name Exponent to a different item.
  RegisterVarnikAttributes(TGClass_EGIS_InterpolIDW::StaticVarnikClass(), {{3, "Exponent", "TG_PropertyReal"}});
  ProvideVarnikClass(kEGIS_InterpolKrigingClassID, TGClass_EGIS_InterpolKriging::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_InterpolKriging::StaticVarnikClass(), {{1, "Semivariance", "TG_PropertyByte"}});
  ProvideVarnikClass(kEGIS_InterpolSplineClassID, TGClass_EGIS_InterpolSpline::StaticVarnikClass());
  // An empty list registers the class with no named items of its own; the heat map, the generator
  // base and the OSM image are handled the same way.
  RegisterVarnikAttributes(TGClass_EGIS_InterpolSpline::StaticVarnikClass(), {});
  ProvideVarnikClass(kEGIS_InterpolHeatMapClassID, TGClass_EGIS_InterpolHeatMap::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_InterpolHeatMap::StaticVarnikClass(), {});
  ProvideVarnikClass(kEGIS_GeneratorWorkExtentClassID, TGClass_EGIS_GeneratorWorkExtent::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_GeneratorWorkExtent::StaticVarnikClass(), {{1, "BorderType", "TG_PropertyByte"}});
  ProvideVarnikClass(kEGIS_InterpolationClassID, TGClass_EGIS_Interpolation::StaticVarnikClass());
  // Items 4 to 7 give each interpolation method its own settings object. All four are listed side
  // by side, independent of the value in InterpolationType, so a new method needs a new row and
  // not only a new type value.
  RegisterVarnikAttributes(TGClass_EGIS_Interpolation::StaticVarnikClass(),
                           {{1, "NumericFieldName", "TG_PropertyString"},
                            {2, "InterpolationType", "TG_PropertyByte"},
                            {3, "EGIS_GeneratorWorkExtent", "TGClass_EGIS_GeneratorWorkExtent"},
                            {4, "EGIS_InterpolIDW", "TGClass_EGIS_InterpolIDW"},
                            {5, "EGIS_InterpolKriging", "TGClass_EGIS_InterpolKriging"},
                            {6, "EGIS_InterpolSpline", "TGClass_EGIS_InterpolSpline"},
                            {7, "EGIS_InterpolHeatMap", "TGClass_EGIS_InterpolHeatMap"}});
  ProvideVarnikClass(kEGIS_ClippingClassID, TGClass_EGIS_Clipping::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_Clipping::StaticVarnikClass(),
                           {{1, "PolygonLayerName", "TG_PropertyString"}, {2, "SHPID", "TG_PropertyInt32"}});
  ProvideVarnikClass(kEGIS_ContourLineClassID, TGClass_EGIS_ContourLine::StaticVarnikClass());
  // Item numbers count per class: AttributeField is item 3 here but item 2 in the polygonizer, so
  // rows cannot be copied from one class to another without checking their numbers.
  RegisterVarnikAttributes(TGClass_EGIS_ContourLine::StaticVarnikClass(),
                           {{1, "Decimals", "TG_PropertyByte"},
                            {2, "UseAttributeField", "TG_PropertyByte"},
                            {3, "AttributeField", "TG_PropertyString"},
                            {4, "Interval", "TG_PropertyReal"},
                            {5, "Base", "TG_PropertyReal"}});
  // Only the named options are set; one left out, such as HelpClassID for the key date class
  // below, keeps its default. Designated initialisers must follow the order in which the members
  // are declared, so ImageIndex stays in front of HelpClassID.
  ProvideVarnikClass(kEGIS_PolygonizerClassID, TGClass_EGIS_Polygonizer::StaticVarnikClass(),
                     {.ImageIndex = 149, .HelpClassID = 11253});
  RegisterVarnikAttributes(TGClass_EGIS_Polygonizer::StaticVarnikClass(),
                           {{1, "Decimals", "TG_PropertyByte"},
                            {2, "AttributeField", "TG_PropertyString"},
                            {3, "Tolerance", "TG_PropertyReal"},
                            {4, "IgnoreNoData", "TG_PropertyByte"},
                            {5, "SplitShapes", "TG_PropertyByte"}});
  ProvideVarnikClass(kEGIS_KeyDateMeasurementClassID, TGClass_EGIS_KeyDateMeasurement::StaticVarnikClass(),
                     {.ImageIndex = 511});
  // The same JSON name can have another type in another class: Tolerance is an Int32 here and a
  // Real in the polygonizer. The class passed as the first argument keeps the two apart.
  RegisterVarnikAttributes(TGClass_EGIS_KeyDateMeasurement::StaticVarnikClass(),
                           {{1, "ReferenceDate", "TG_PropertyDateTime"},
                            {2, "Tolerance", "TG_PropertyInt32"},
                            {3, "ParameterName", "TG_PropertyString"}});
  ProvideVarnikClass(kInterpolationExportClassID, TGClass_InterpolationExport::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_InterpolationExport::StaticVarnikClass(),
                           {{1, "ScriptContainer", "TGClass_SurferScriptContainer"}});
}

}  // namespace

// Adding a class takes both calls with the same class in each. The compiler accepts a mismatch,
// and the items would then be attached to the wrong class. The sequence is not strictly children
// first, since some rows name a type that is registered further down.
void RegisterGeneratorClasses() {
  ProvideVarnikClass(kEGIS_GeneratorAbstractClassID, TGClass_EGIS_GeneratorAbstract::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_GeneratorAbstract::StaticVarnikClass(), {});
  ProvideVarnikClass(kEGIS_TSQLinkSourceClassID, TGClass_EGIS_TSQLinkSource::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_TSQLinkSource::StaticVarnikClass(), {{1, "LinkName", "TG_PropertyString"}});
  ProvideVarnikClass(kEGIS_TSQLayerSourceClassID, TGClass_EGIS_TSQLayerSource::StaticVarnikClass());
  // SourceType is item 2 here and item 1 in TGClass_EGIS_TSQSource; they are separate items that
  // share a name.
  RegisterVarnikAttributes(TGClass_EGIS_TSQLayerSource::StaticVarnikClass(),
                           {{1, "LayerName", "TG_PropertyString"},
                            {2, "SourceType", "TG_PropertyByte"},
                            {3, "Condition", "TG_PropertyString"},
                            {4, "MergeMode", "TG_PropertyByte"}});
  ProvideVarnikClass(kEGIS_TSQSourceClassID, TGClass_EGIS_TSQSource::StaticVarnikClass());
  // The layer source and the link source are both items beside the SourceType byte, so an object
  // has a place for either kind whatever the byte holds.
  RegisterVarnikAttributes(TGClass_EGIS_TSQSource::StaticVarnikClass(),
                           {{1, "SourceType", "TG_PropertyByte"},
                            {2, "EGIS_TSQLayerSource", "TGClass_EGIS_TSQLayerSource"},
                            {3, "EGIS_TSQLinkSource", "TGClass_EGIS_TSQLinkSource"}});
  ProvideVarnikClass(kEGIS_TSQSourcesClassID, TGClass_EGIS_TSQSources::StaticVarnikClass());
  // Number 0 appears in this file only where a plural class has a single row, and that row names
  // the class of its elements. Classes with individual items number them from 1 upwards.
  RegisterVarnikAttributes(TGClass_EGIS_TSQSources::StaticVarnikClass(), {{0, "EGIS_TSQSource", "TGClass_EGIS_TSQSource"}});
  ProvideVarnikClass(kEGIS_TopoOperationClassID, TGClass_EGIS_TopoOperation::StaticVarnikClass());
  // Item 4 names TGClass_EGIS_TopoOperationParams, which is registered only further down. The type
  // is given as text, so the compiler does not check its spelling.
  RegisterVarnikAttributes(TGClass_EGIS_TopoOperation::StaticVarnikClass(),
                           {{1, "DisplayName", "TG_PropertyString"},
                            {2, "OperationType", "TG_PropertyByte"},
                            {3, "EGIS_TSQSources", "TGClass_EGIS_TSQSources"},
                            {4, "EGIS_TopoOperationParams", "TGClass_EGIS_TopoOperationParams"}});
  ProvideVarnikClass(kEGIS_TopoOperationsClassID, TGClass_EGIS_TopoOperations::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_TopoOperations::StaticVarnikClass(),
                           {{0, "EGIS_TopoOperation", "TGClass_EGIS_TopoOperation"}});
  ProvideVarnikClass(kEGIS_TopoProcessClassID, TGClass_EGIS_TopoProcess::StaticVarnikClass());
  // The nesting in full: TopoProcesses holds TopoProcess elements, each with a TopoOperations
  // list, whose TopoOperation elements hold TSQSources and TopoOperationParams. Changing a name at
  // one level changes the JSON path to everything beneath it.
  RegisterVarnikAttributes(TGClass_EGIS_TopoProcess::StaticVarnikClass(),
                           {{1, "DisplayName", "TG_PropertyString"},
                            {2, "EGIS_TopoOperations", "TGClass_EGIS_TopoOperations"}});
  ProvideVarnikClass(kEGIS_TopoProcessesClassID, TGClass_EGIS_TopoProcesses::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_TopoProcesses::StaticVarnikClass(),
                           {{0, "EGIS_TopoProcess", "TGClass_EGIS_TopoProcess"}});
  ProvideVarnikClass(kEGIS_TopoOperationParamsClassID, TGClass_EGIS_TopoOperationParams::StaticVarnikClass());
  // These two JSON names lack the EGIS_ prefix that their type names have, unlike the nested items
  // of TopoOperation. Name and type are independent strings, so neither can be derived from the
  // other.
  RegisterVarnikAttributes(TGClass_EGIS_TopoOperationParams::StaticVarnikClass(),
                           {{1, "BufferOptions", "TGClass_EGIS_BufferOptions"},
                            {2, "CompareOptions", "TGClass_EGIS_CompareOptions"}});
  ProvideVarnikClass(kEGIS_BufferedSectionPointsClassID, TGClass_EGIS_BufferedSectionPoints::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_BufferedSectionPoints::StaticVarnikClass(),
                           {{0, "SectionPoints", "TGClass_SectionPoints"}});
  ProvideVarnikClass(kEGIS_BufferOptionsClassID, TGClass_EGIS_BufferOptions::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_BufferOptions::StaticVarnikClass(), {{1, "Distance", "TG_PropertyReal"}});
  ProvideVarnikClass(kEGIS_CompareOptionsClassID, TGClass_EGIS_CompareOptions::StaticVarnikClass());
  // The flag and the distance are separate items, so a distance can stay stored while its use is
  // switched off.
  RegisterVarnikAttributes(TGClass_EGIS_CompareOptions::StaticVarnikClass(),
                           {{1, "CompareType", "TG_PropertyByte"},
                            {2, "UseToleranceDistance", "TG_PropertyByte"},
                            {3, "ToleranceDistance", "TG_PropertyReal"}});
  // This is the helper's only call; without it none of its classes, from IDW to the interpolation
  // export, would be registered here.
  RegisterGridGeneratorClasses();
  RegisterInterpolationSurfaceClasses();
  // From here to the end each class passes an image index of its own.
  ProvideVarnikClass(kEGIS_ElevationClassID, TGClass_EGIS_Elevation::StaticVarnikClass(), {.ImageIndex = 448});
  RegisterVarnikAttributes(TGClass_EGIS_Elevation::StaticVarnikClass(), {{1, "SRTMCacheFolderHint", "TG_PropertyString"}});
  ProvideVarnikClass(kEGIS_OSMImageClassID, TGClass_EGIS_OSMImage::StaticVarnikClass(), {.ImageIndex = 500});
  RegisterVarnikAttributes(TGClass_EGIS_OSMImage::StaticVarnikClass(), {});
  ProvideVarnikClass(kEGIS_TriangulationClassID, TGClass_EGIS_Triangulation::StaticVarnikClass(), {.ImageIndex = 545});
  RegisterVarnikAttributes(TGClass_EGIS_Triangulation::StaticVarnikClass(), {{1, "TriangulationType", "TG_PropertyByte"}});
  ProvideVarnikClass(kEGIS_ExportOption2D3DClassID, TGClass_EGIS_ExportOption2D3D::StaticVarnikClass(), {.ImageIndex = 100});
  // The rows are grouped by kind and not by axis: X has items 2 and 4, Y has items 3 and 5.
  // Swapping numbers within a pair would exchange the axes in the JSON.
  RegisterVarnikAttributes(TGClass_EGIS_ExportOption2D3D::StaticVarnikClass(),
                           {{1, "Dimension", "TG_PropertyByte"},
                            {2, "SourceX", "TG_PropertyByte"},
                            {3, "SourceY", "TG_PropertyByte"},
                            {4, "FactorX", "TG_PropertyReal"},
                            {5, "FactorY", "TG_PropertyReal"}});
  ProvideVarnikClass(kEGIS_ExportCrossSection3dClassID, TGClass_EGIS_ExportCrossSection3d::StaticVarnikClass(),
                     {.ImageIndex = 167});
  // IgnoreRasterPolygons is the only item in this file typed TG_PropertyBoolean; similar switches
  // such as IgnoreNoData or UseToleranceDistance are TG_PropertyByte. The type therefore cannot be
  // guessed from the name.
  RegisterVarnikAttributes(TGClass_EGIS_ExportCrossSection3d::StaticVarnikClass(),
                           {{1, "ExportOption", "TG_PropertyByte"},
                            {2, "SplitMode", "TG_PropertyByte"},
                            {3, "IgnoreRasterPolygons", "TG_PropertyBoolean"},
                            {4, "ExportOption2D3D", "TGClass_EGIS_ExportOption2D3D"}});
}

}  // namespace varnik
