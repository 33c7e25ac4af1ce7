// The publication framework's classes and item names, and its core-start step.
#include "exchange/publications/PublicationRegistration.h"

#include <cstdint>

#include "core/app/CoreStart.h"
#include "core/model/ClassIdTable.h"
#include "core/model/ClassIds.h"
#include "core/model/ClassJson.h"
#include "exchange/exports/BuiltInElements.h"
#include "exchange/publications/BuiltInMethods.h"
#include "exchange/publications/PublicationElement.h"
#include "exchange/publications/PublicationMethodUserConfig.h"
#include "exchange/publications/PublicationMethods.h"
#include "exchange/publications/Publications.h"
#include "objects/grounddesc/ExportDescriptor.h"
#include "objects/grounddesc/GroundDescSamples.h"

namespace varnik {

namespace {

constexpr std::int32_t kDataExchangeSubsystem = 29;

void RegisterMethodAttributes(const TVarnikClass& cls) {
  RegisterVarnikAttributes(cls, {{1, "VOMName", "TG_PropertyString"}, {2, "MethodHint", "TG_PropertyString"}});
}

void RegisterFrameworkAttributes() {
  RegisterVarnikAttributes(TGClass_PublicationElement::StaticVarnikClass(),
                           {{1, "Name", "TG_PropertyString"}, {2, "Active", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_PublicationElements::StaticVarnikClass(), {{0, "PublicationElement", "TG_Varnik"}});
  RegisterVarnikAttributes(TGClass_PublicationConfig::StaticVarnikClass(),
                           {{1, "DatabaseConditions", "TG_PropertyString"}, {2, "VOMClassIDs", "TGClass_IDList"}});
  RegisterVarnikAttributes(TGClass_Publication::StaticVarnikClass(),
                           {{1, "VOMNameLocalizeStrings", "TGClass_LocalizeStrings"},
                            {2, "MethodIconData", "TG_PropertyStream"},
                            {3, "MethodHintLocalizeStrings", "TGClass_LocalizeStrings"},
                            {4, "Config", "TGClass_PublicationConfig"},
                            {5, "Elements", "TGClass_PublicationElements"},
                            {6, "SQLParamsDef", "TGClass_SQLParamsDef"}});
  RegisterVarnikAttributes(TGClass_Publications::StaticVarnikClass(), {{0, "Publication", "TGClass_Publication"}});
  RegisterVarnikAttributes(TGClass_PublicationMethods::StaticVarnikClass(), {{0, "PublicationMethod", "TG_Varnik"}});
  for (const TVarnikClass* cls : {&TGClass_PublicationMethod::StaticVarnikClass(),
                                  &TGClass_PublicationMethodSendData::StaticVarnikClass(),
                                  &TGClass_PublicationMethodExportSHP::StaticVarnikClass(),
                                  &TGClass_PublicationMethodCreateDatabaseReport::StaticVarnikClass(),
                                  &TGClass_PublicationMethodExportAGS::StaticVarnikClass(),
                                  &TGClass_PublicationMethodUnzipDataSequences::StaticVarnikClass(),
                                  &TGClass_PublicationMethodExportGroundDescriptions::StaticVarnikClass()})
    RegisterMethodAttributes(*cls);
  RegisterVarnikAttributes(TGClass_PublicationMethodExportSEP::StaticVarnikClass(),
                           {{1, "VOMName", "TG_PropertyString"},
                            {2, "MethodHint", "TG_PropertyString"},
                            {6, "ExportType", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_PublicationMethodExportXML::StaticVarnikClass(),
                           {{1, "VOMName", "TG_PropertyString"},
                            {2, "MethodHint", "TG_PropertyString"},
                            {6, "ExportOptions", "TGClass_XML_ExportOptions"}});
  RegisterVarnikAttributes(TGClass_PublicationMethodExportMES::StaticVarnikClass(),
                           {{1, "VOMName", "TG_PropertyString"},
                            {2, "MethodHint", "TG_PropertyString"},
                            {6, "DataTypeDescriptor", "TG_PropertyString"},
                            {7, "OutputFormat", "TG_PropertyByte"},
                            {8, "ExportIdFields", "TG_PropertyByte"},
                            {9, "ExportOptions_Excel", "TGClass_ExportOptions_Excel"},
                            {10, "ExportOptions_Access", "TGClass_ExportOptions_Access"},
                            {11, "ExportOptions_CSV", "TGClass_ExportOptions_CSV"},
                            {14, "UnitSystem", "TG_PropertyString"},
                            {15, "ExportObjectFields", "TG_PropertyByte"},
                            {16, "ExportVisName", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_ExportOptions_Excel::StaticVarnikClass(),
                           {{1, "OutFileName", "TG_PropertyString"},
                            {2, "HeaderType", "TG_PropertyByte"},
                            {3, "MesPointWorkSheets", "TG_PropertyByte"},
                            {4, "StartExcel", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_ExportOptions_Access::StaticVarnikClass(),
                           {{1, "OutFileName", "TG_PropertyString"}, {2, "Tablename", "TG_PropertyString"}});
  RegisterVarnikAttributes(TGClass_ExportOptions_CSV::StaticVarnikClass(),
                           {{1, "OutFileName", "TG_PropertyString"}, {2, "HeaderType", "TG_PropertyByte"}});
  RegisterVarnikAttributes(TGClass_PublicationMethodUserConfig::StaticVarnikClass(),
                           {{1, "VOMName", "TG_PropertyString"},
                            {2, "MethodHint", "TG_PropertyString"},
                            {6, "PublicationConfig", "TGClass_Publication"}});
}

}  // namespace

void ProvidePublicationFrameworkClasses() {
  ProvideVarnikClass(kPublicationElementClassID, TGClass_PublicationElement::StaticVarnikClass());
  ProvideVarnikClass(kPublicationElementsClassID, TGClass_PublicationElements::StaticVarnikClass());
  ProvideVarnikClass(kPublicationConfigClassID, TGClass_PublicationConfig::StaticVarnikClass());
  ProvideVarnikClass(kPublicationClassID, TGClass_Publication::StaticVarnikClass());
  ProvideVarnikClass(kPublicationsClassID, TGClass_Publications::StaticVarnikClass());
  ProvideVarnikClass(kPublicationMethodClassID, TGClass_PublicationMethod::StaticVarnikClass());
  ProvideVarnikClass(kPublicationMethodsClassID, TGClass_PublicationMethods::StaticVarnikClass());
  ProvideVarnikClass(kPublicationMethodUserConfigClassID, TGClass_PublicationMethodUserConfig::StaticVarnikClass());
  ProvideVarnikClass(kPublicationMethodSendDataClassID, TGClass_PublicationMethodSendData::StaticVarnikClass());
  ProvideVarnikClass(kPublicationMethodExportMESClassID, TGClass_PublicationMethodExportMES::StaticVarnikClass());
  ProvideVarnikClass(kExportOptions_ExcelClassID, TGClass_ExportOptions_Excel::StaticVarnikClass());
  ProvideVarnikClass(kExportOptions_AccessClassID, TGClass_ExportOptions_Access::StaticVarnikClass());
  ProvideVarnikClass(kExportOptions_CSVClassID, TGClass_ExportOptions_CSV::StaticVarnikClass());
  ProvideVarnikClass(kPublicationMethodExportSEPClassID, TGClass_PublicationMethodExportSEP::StaticVarnikClass());
  ProvideVarnikClass(kPublicationMethodExportSHPClassID, TGClass_PublicationMethodExportSHP::StaticVarnikClass());
  ProvideVarnikClass(kPublicationMethodCreateDatabaseReportClassID,
                     TGClass_PublicationMethodCreateDatabaseReport::StaticVarnikClass());
  ProvideVarnikClass(kPublicationMethodExportXMLClassID, TGClass_PublicationMethodExportXML::StaticVarnikClass());
  ProvideVarnikClass(kPublicationMethodExportAGSClassID, TGClass_PublicationMethodExportAGS::StaticVarnikClass());
  ProvideVarnikClass(kPublicationMethodUnzipDataSequencesClassID,
                     TGClass_PublicationMethodUnzipDataSequences::StaticVarnikClass());
  ProvideVarnikClass(kPublicationMethodExportGroundDescriptionsClassID,
                     TGClass_PublicationMethodExportGroundDescriptions::StaticVarnikClass());
  ProvideBuiltInElementClasses();
  RegisterFrameworkAttributes();
}

void RegisterPublicationServices() {
  // ReadFromConfig keeps each file's failure in its publication: the step itself raises only
  // what making the list raises.
  RegisterCoreSystemFileStep(TCoreSystemFileStep::Publications, kDataExchangeSubsystem,
                             CreateAndReadGlobalPublications, FreeGlobalPublications);
  // The sample texts of the ground descriptions follow the description type of the running
  // export (the AGS export's scope sets it per thread).
  RegisterExportDescriptionTypeMacro([] { return CurrentExportDescriptor(); });
}

}  // namespace varnik
