// Start-up of the generators: the generator base and the topology classes in place of their
// placeholders, with the JSON names of their items.
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "maps/generators/GeneratorAbstract.h"
#include "maps/generators/TopoProcesses.h"

namespace varnik {

void RegisterGeneratorClasses() {
  ProvideVarnikClass(kEGIS_GeneratorAbstractClassID, TGClass_EGIS_GeneratorAbstract::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_GeneratorAbstract::StaticVarnikClass(), {});
  ProvideVarnikClass(kEGIS_TSQLinkSourceClassID, TGClass_EGIS_TSQLinkSource::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_TSQLinkSource::StaticVarnikClass(), {{1, "LinkName", "TG_PropertyString"}});
  ProvideVarnikClass(kEGIS_TSQLayerSourceClassID, TGClass_EGIS_TSQLayerSource::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_TSQLayerSource::StaticVarnikClass(),
                           {{1, "LayerName", "TG_PropertyString"},
                            {2, "SourceType", "TG_PropertyByte"},
                            {3, "Condition", "TG_PropertyString"},
                            {4, "MergeMode", "TG_PropertyByte"}});
  ProvideVarnikClass(kEGIS_TSQSourceClassID, TGClass_EGIS_TSQSource::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_TSQSource::StaticVarnikClass(),
                           {{1, "SourceType", "TG_PropertyByte"},
                            {2, "EGIS_TSQLayerSource", "TGClass_EGIS_TSQLayerSource"},
                            {3, "EGIS_TSQLinkSource", "TGClass_EGIS_TSQLinkSource"}});
  ProvideVarnikClass(kEGIS_TSQSourcesClassID, TGClass_EGIS_TSQSources::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_TSQSources::StaticVarnikClass(), {{0, "EGIS_TSQSource", "TGClass_EGIS_TSQSource"}});
  ProvideVarnikClass(kEGIS_TopoOperationClassID, TGClass_EGIS_TopoOperation::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_TopoOperation::StaticVarnikClass(),
                           {{1, "DisplayName", "TG_PropertyString"},
                            {2, "OperationType", "TG_PropertyByte"},
                            {3, "EGIS_TSQSources", "TGClass_EGIS_TSQSources"},
                            {4, "EGIS_TopoOperationParams", "TGClass_EGIS_TopoOperationParams"}});
  ProvideVarnikClass(kEGIS_TopoOperationsClassID, TGClass_EGIS_TopoOperations::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_TopoOperations::StaticVarnikClass(),
                           {{0, "EGIS_TopoOperation", "TGClass_EGIS_TopoOperation"}});
  ProvideVarnikClass(kEGIS_TopoProcessClassID, TGClass_EGIS_TopoProcess::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_TopoProcess::StaticVarnikClass(),
                           {{1, "DisplayName", "TG_PropertyString"},
                            {2, "EGIS_TopoOperations", "TGClass_EGIS_TopoOperations"}});
  ProvideVarnikClass(kEGIS_TopoProcessesClassID, TGClass_EGIS_TopoProcesses::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_TopoProcesses::StaticVarnikClass(),
                           {{0, "EGIS_TopoProcess", "TGClass_EGIS_TopoProcess"}});
  ProvideVarnikClass(kEGIS_TopoOperationParamsClassID, TGClass_EGIS_TopoOperationParams::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_TopoOperationParams::StaticVarnikClass(),
                           {{1, "BufferOptions", "TGClass_EGIS_BufferOptions"},
                            {2, "CompareOptions", "TGClass_EGIS_CompareOptions"}});
  ProvideVarnikClass(kEGIS_BufferedSectionPointsClassID, TGClass_EGIS_BufferedSectionPoints::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_BufferedSectionPoints::StaticVarnikClass(),
                           {{0, "SectionPoints", "TGClass_SectionPoints"}});
  ProvideVarnikClass(kEGIS_BufferOptionsClassID, TGClass_EGIS_BufferOptions::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_BufferOptions::StaticVarnikClass(), {{1, "Distance", "TG_PropertyReal"}});
  ProvideVarnikClass(kEGIS_CompareOptionsClassID, TGClass_EGIS_CompareOptions::StaticVarnikClass());
  RegisterVarnikAttributes(TGClass_EGIS_CompareOptions::StaticVarnikClass(),
                           {{1, "CompareType", "TG_PropertyByte"},
                            {2, "UseToleranceDistance", "TG_PropertyByte"},
                            {3, "ToleranceDistance", "TG_PropertyReal"}});
}

}  // namespace varnik
