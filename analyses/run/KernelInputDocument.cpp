// The kernel input document. Numbers the kernel reads (depths) and the run time are written in
// the locale-free stored forms: "." as decimal separator, ":" between hours, minutes, seconds.
#include "analyses/run/KernelInputDocument.h"

#include <fstream>
#include <memory>
#include <sstream>

#include "analyses/config/KorvelCatalogue.h"
#include "analyses/objects/FoundationXml.h"
#include "analyses/objects/GroundMassXml.h"
#include "analyses/objects/KorvelAnalyse.h"
#include "analyses/objects/KorvelAnalyseExecute.h"
#include "analyses/objects/KorvelExeResults.h"
#include "analyses/objects/KorvelFoundation.h"
#include "analyses/objects/KorvelGroundMass.h"
#include "analyses/objects/ModelNormsXml.h"
#include "analyses/values/InputValuesXml.h"
#include "core/model/ClassSearch.h"
#include "core/model/ValueLists.h"
#include "core/text/DateFormats.h"
#include "core/text/LocaleSettings.h"
#include "core/text/NumberFormat.h"
#include "core/text/StringList.h"
#include "core/text/StringSearch.h"
#include "core/text/Trim.h"
#include "core/util/VarnikError.h"
#include "core/util/MessageIds.h"
#include "model/tables/Record.h"
#include "model/tables/Table.h"
#include "objects/location/VarnikObject.h"
#include "objects/records/DBDataObject.h"

namespace varnik {

namespace {

// Stands in for the GUID of an analysis without a configured one, so that its place in
// "valuesGUID" is not left blank.
constexpr std::string_view kUnknownGUID = "unknown GUID";
// The data-sequence registry of a location object.
constexpr std::int32_t kDataSequenceRegistryType = 10;

// The XML name of the configured analysis wins over its plain name. Without a configured analysis
// the object's own name is used.
void AnalysisTypeValue(const TGClass_KorvelO_Analyse& AAnalysis, std::string& AValue, std::string& AGUID) {
  if (const TGClass_Korvel_Analyse* configured = AAnalysis.AnalyseConfig()) {
    AValue = configured->XMLName().empty() ? configured->Name() : configured->XMLName();
    AGUID = configured->GUID();
  } else {
    AValue = AAnalysis.Name();
    AGUID = kUnknownGUID;
  }
}

// Depths in the stored number form, whatever the shown form is.
std::string DepthText(std::string_view AValue) {
  // AppendDataSetSeries compares depth lists as text, so equal depths need one uniform form to be
  // recognised as the same list.
  return FormatNumberText(AValue, 3, TFormatNumberOptions{}, 0, 1, U'.', 0);
}

// Default-constructed settings are passed in place of the user's, so the separators do not vary
// with the user's locale.
std::string KernelRunText(std::string_view APattern, double AKernelRun) {
  return FormatDateTimePattern(APattern, AKernelRun, LocaleSettings{});
}

}  // namespace

// The two lists are built in step, so the n-th GUID belongs to the n-th value. Two analyses "A"
// and "B" give values="A,B" with variation="values"; a single "A" gives value="A" and returns from
// the first pass of the loop. An empty series leaves the parameter without any value attribute.
void AppendAnalysisTypeValues(pugi::xml_node AParameter, const std::vector<TGClass_KorvelO_Analyse*>& ASerie) {
  std::string values;
  std::string guids;
  for (std::size_t i = 0; i < ASerie.size(); ++i) {
    std::string value;
    std::string guid;
    AnalysisTypeValue(*ASerie[i], value, guid);
    if (ASerie.size() == 1) {
      AParameter.append_attribute("value") = value.c_str();
      AParameter.append_attribute("valueGUID") = guid.c_str();
      return;
    }
    values += (i > 0 ? "," : "") + value;
    guids += (i > 0 ? "," : "") + guid;
  }
  if (ASerie.empty()) return;
  AParameter.append_attribute("variation") = "values";
  AParameter.append_attribute("values") = values.c_str();
  AParameter.append_attribute("valuesGUID") = guids.c_str();
}

// The views are copied into strings first because pugixml takes null-terminated text here; it
// keeps its own copy, so the temporaries may end with the statement. The new node is returned so
// that AppendDataSetSeries can add its reference to a depth list.
pugi::xml_node AddParameterSeriesNode(pugi::xml_node AParent, std::string_view AName, std::string_view AUnit,
                                      std::string_view AValues) {
  pugi::xml_node series = AParent.append_child("parameterSeries");
  series.append_attribute("name") = std::string(AName).c_str();
  series.append_attribute("type") = "float";
  series.append_attribute("separator") = ",";
  series.append_attribute("unit") = std::string(AUnit).c_str();
  series.text() = std::string(AValues).c_str();
  return series;
}

// "Settlement [mm]" gives the name "Settlement" and the unit "mm"; the trim removes the blank
// before the bracket.
void SplitRegisteredSeriesName(std::string_view ARegisteredName, std::string& AName, std::string& AUnit) {
  AName = TrimRight(GetTextBeforeCharOrTab(ARegisteredName, U'[', false));
  AUnit = GetLastBracketContent(ARegisteredName, U'[', U']');
}

// Series measured at the same depths share one depth list. For three series with the depth texts
// "1.000,2.000", "1.000" and "1.000,2.000", two lists are written, and the series refer to
// "depth1", "depth2" and "depth1".
void AppendDataSetSeries(pugi::xml_node ADataSet, const std::vector<TKernelDataSeries>& ASeries) {
  std::vector<std::string> depthLists;
  std::vector<std::string> independentNames;
  for (const TKernelDataSeries& series : ASeries) {
    // If the search finds no equal list, k equals the size, which is also the index the new list
    // gets. The name below is therefore right in both cases.
    std::size_t k = 0;
    while (k < depthLists.size() && depthLists[k] != series.Depths) ++k;
    if (k == depthLists.size()) depthLists.push_back(series.Depths);
    independentNames.push_back("depth" + std::to_string(k + 1));
  }
  // The names are built from the index again and must follow the same k + 1 rule as the references
  // collected above.
  for (std::size_t k = 0; k < depthLists.size(); ++k)
    AddParameterSeriesNode(ADataSet, "depth" + std::to_string(k + 1), "m", depthLists[k]);
  for (std::size_t i = 0; i < ASeries.size(); ++i)
    AddParameterSeriesNode(ADataSet, ASeries[i].Name, ASeries[i].Unit, ASeries[i].Values)
        .append_attribute("independent-parameter-series") = independentNames[i].c_str();
}

void WriteResultDataSet(pugi::xml_node AAnalysisResult, TGClass_VarnikObject& AResultObject) {
  // Added before the registry is looked up, so a result without data sequences still has an empty
  // "DataSet".
  pugi::xml_node dataSet = AAnalysisResult.append_child("DataSet");
  const TGClass_Table* registry = AResultObject.TABLES_FindTableByType(kDataSequenceRegistryType);
  if (registry == nullptr) return;
  std::vector<TKernelDataSeries> series;
  for (std::int32_t i = 0; i < registry->RecordCount(); ++i) {
    const TGClass_Record* record = registry->GetRecord(i);
    if (record == nullptr) continue;
    // Each registry record leads to one data table: column 2 holds the number to look it up by,
    // column 3 the name with its unit. A record whose table is not found is left out.
    const TGClass_Table* data = AResultObject.DATASEQ_GetTable(record->GetValueInt(2));
    if (data == nullptr) continue;
    TKernelDataSeries entry;
    SplitRegisteredSeriesName(record->GetValue(3), entry.Name, entry.Unit);
    // A line adds one entry to both lists or, when it is null, to neither, so depths and values
    // stay matched by position. Depths are reformatted, while values are taken over as stored.
    for (std::int32_t j = 0; j < data->RecordCount(); ++j) {
      const TGClass_Record* line = data->GetRecord(j);
      if (line == nullptr) continue;
      if (!entry.Depths.empty() || j > 0) entry.Depths += ",";
      entry.Depths += DepthText(line->GetValue(3));
      if (j > 0) entry.Values += ",";
      entry.Values += line->GetValue(4);
    }
    series.push_back(std::move(entry));
  }
  AppendDataSetSeries(dataSet, series);
}

// The result form describes one past run: at most one ground model and one foundation, placed
// directly under the parent. The other form lists all GUIDs of the object inside two container
// elements, which are written even when they stay empty. In both forms an item that cannot be
// loaded is left out without an error.
void WriteGroundModelsAndActions(TGClass_KorvelO_AnalyseExecute& AExecute, TGClass_Database* ADatabase,
                                 pugi::xml_node AParentElement, bool AResultForm) {
  auto groundMass = TG_Varnik::CreateRoot<TGClass_KorvelO_GroundMass>();
  auto foundation = TG_Varnik::CreateRoot<TGClass_KorvelO_Foundation>();
  if (AResultForm) {
    if (AExecute.LoadGroundMassByGUID(ADatabase, AExecute.FirstGroundMassGUID(), *groundMass))
      KorvelXML(*groundMass, AParentElement, AExecute.UseGroundMassInAnalysisName(), true);
    if (AExecute.LoadFoundationByGUID(ADatabase, AExecute.FirstActionGUID(), *foundation))
      KorvelXML(*foundation, AParentElement, AExecute.UseActionInAnalysisName(), true);
    return;
  }
  pugi::xml_node groundMasses = AParentElement.append_child("GroundmassModelGenerators");
  TStringList guids;
  AExecute.GetGroundMassGUIDList(guids);
  for (std::int32_t i = 0; i < guids.Count(); ++i)
    if (AExecute.LoadGroundMassByGUID(ADatabase, guids[i], *groundMass))
      KorvelXML(*groundMass, groundMasses, AExecute.UseGroundMassInAnalysisName(), false);
  pugi::xml_node actions = AParentElement.append_child("ActionGenerators");
  guids.Clear();
  AExecute.GetActionGUIDList(guids);
  for (std::int32_t i = 0; i < guids.Count(); ++i)
    if (AExecute.LoadFoundationByGUID(ADatabase, guids[i], *foundation))
      KorvelXML(*foundation, actions, AExecute.UseActionInAnalysisName(), false);
}

// Each chosen result is read from the database by its GUID and its class data taken as an execute
// object, which then goes through WriteAnalysisInputData like a run of its own. "AnalysisResults"
// is added first, so it is present even without a database or a choice.
void WriteAnalysisResults(TGClass_KorvelO_AnalyseExecute& AExecute, TGClass_Database* ADatabase,
                          pugi::xml_node ARootElement) {
  pugi::xml_node results = ARootElement.append_child("AnalysisResults");
  const TGClass_KorvelO_Analyse_ExeResults* chosen = AExecute.PostProcExeResults();
  if (ADatabase == nullptr || chosen == nullptr) return;
  auto reader = TG_Varnik::CreateRoot<TGClass_DBData_Object>();
  for (std::int32_t i = 0; i < chosen->Count(); ++i) {
    const TGClass_KorvelO_Analyse_ExeResult* entry = chosen->Result(i);
    if (entry == nullptr) continue;
    // A fresh collection per result keeps entry 0 the object just read; the pointers taken from it
    // below are used only within this pass.
    auto objects = TG_Varnik::CreateRoot<TGClass_VarnikCollection>();
    reader->KORVEL_ReadObjects(*ADatabase, AExecute.ParentProjectID(), "G1GRANLY", *objects, 0,
                               entry->ResultAnalysisGUID(), true);
    auto* object = objects->Count() > 0 ? dynamic_cast<TGClass_VarnikObject*>(objects->CollectionItemClass(0)) : nullptr;
    TG_Varnik* classData = nullptr;
    if (object != nullptr)
      if (const TGClass_Table* table = object->GENDATA_GetVarnikClassTable()) classData = table->TableClassData();
    auto* result = dynamic_cast<TGClass_KorvelO_AnalyseExecute*>(classData);
    // Tested before "AnalysisResult" is appended, so an entry that could not be read, or holds
    // another class, leaves no empty element behind.
    if (result == nullptr) continue;
    // Has to come before WriteResultDataSet, which reads the data sequences from this same object.
    reader->OBJECT_CheckLoadDataSeqData(*ADatabase, *object);
    pugi::xml_node element = results.append_child("AnalysisResult");
    element.append_attribute("run-date") = KernelRunText("yyyy-mm-dd", result->KernelRun()).c_str();
    // Minutes are "nn" in this pattern, since "mm" in the date pattern above stands for the month.
    element.append_attribute("run-time") = KernelRunText("hh:nn:ss", result->KernelRun()).c_str();
    element.append_attribute("kernel-version") = result->GetPVString(TGClass_KorvelO_AnalyseExecute::KernelVersionIdent).c_str();
    element.append_attribute("kernel-name") = result->GetPVString(TGClass_KorvelO_AnalyseExecute::KernelNameIdent).c_str();
    // This nesting goes one level deep only: with a result object given, post-processing is ruled
    // out, so the inner call writes ground models and never comes back here. No master is passed
    // because the analysis is found through the result object.
    WriteAnalysisInputData(*result, ADatabase, nullptr, element, {}, object);
    WriteResultDataSet(element, *object);
  }
}

// Writes three forms of the same structure. A result object gives the nested "Analysis" of a past
// run; without one, the process type decides between the kernel's input for an analysis and for
// post-processing. All three then share the type parameter, the norms and the input values, and
// differ again in the last block.
void WriteAnalysisInputData(TGClass_KorvelO_AnalyseExecute& AExecute, TGClass_Database* ADatabase,
                            TGClass_KorvelO_Analyse* AMasterAnalyse, pugi::xml_node AParentNode,
                            std::string_view AResultFileName, TGClass_VarnikObject* AResultObject) {
  std::vector<TGClass_KorvelO_Analyse*> serie;
  TGClass_KorvelO_Analyses* analyses = AExecute.KorvelO_Analyses();
  if (AResultObject != nullptr) {
    // The result object names its analysis by GUID, and that analysis alone forms the series. If
    // it is gone, the exception ends the whole document, not just this result.
    TGClass_KorvelO_Analyse* found =
        analyses != nullptr ? analyses->FindAnalyse(AResultObject->GENDATA_GetFieldContent("ANTYPEGUID")) : nullptr;
    if (found == nullptr)
      throw EVarnikError::CreateStr("Analysis type of considered result analysis object \"" + AExecute.TreeName() +
                                    "\" not found!");
    serie.push_back(found);
  } else if (analyses != nullptr && AMasterAnalyse != nullptr) {
    analyses->GetAnalysisSerie(AMasterAnalyse, serie);
  }
  // The first analysis of the series supplies the version attribute; the series is empty when
  // there are no analyses or no master.
  const TGClass_Korvel_Analyse* configured = serie.empty() ? nullptr : serie.front()->AnalyseConfig();
  // A result object takes precedence over the process type, which is what keeps
  // WriteAnalysisResults from calling itself through this function.
  const bool postProcessing = AResultObject == nullptr && AExecute.AnalysisProcessType() == ganltp_postprocessing;

  pugi::xml_node root;
  pugi::xml_node generator;
  if (AResultObject != nullptr) {
    root = AParentNode.append_child("AnalysisInputData");
    generator = root.append_child("Analysis");
    generator.append_attribute("name") = AExecute.Name().c_str();
    generator.append_attribute("variation") = AExecute.VariationName().c_str();
    generator.append_attribute("tree-name") = AExecute.TreeName().c_str();
    generator.append_attribute("full-name") = AExecute.FullName().c_str();
  } else {
    root = AParentNode.append_child(postProcessing ? "PostProcessingInputData" : "AnalysisInputData");
    if (!postProcessing && configured != nullptr)
      root.append_attribute("version") = configured->ExecuteApplicationVersion().c_str();
    // Tells the kernel where to write its results, the file RunMaster reads afterwards. Nested
    // results pass an empty name and have no such attribute.
    if (!AResultFileName.empty()) root.append_attribute("output-filename") = std::string(AResultFileName).c_str();
    generator = root.append_child(postProcessing ? "PostProcessingGenerator" : "AnalysisGenerator");
    generator.append_attribute("name") = AExecute.Name().c_str();
  }
  pugi::xml_node parameter = generator.append_child("parameter");
  parameter.append_attribute("name") = postProcessing ? "postProcessingType" : "analysisType";
  parameter.append_attribute("type") = "enum";
  AppendAnalysisTypeValues(parameter, serie);
  // The norms of all analyses in the series go under the one generator, in the order of the
  // series.
  for (const TGClass_KorvelO_Analyse* analysis : serie)
    if (const TGClass_KorvelO_ModelNorms* norms = analysis->ModelNorms()) KorvelXML(*norms, generator);
  if (const TGClass_InputPropertiesValues* values = AExecute.InputPropertiesValues()) KorvelXML(*values, generator);

  if (postProcessing)
    WriteAnalysisResults(AExecute, ADatabase, root);
  else
    WriteGroundModelsAndActions(AExecute, ADatabase, root, AResultObject != nullptr);
}

namespace {

void BuildDocument(pugi::xml_document& ADocument, TGClass_KorvelO_AnalyseExecute& AExecute,
                   TGClass_Database* ADatabase, TGClass_KorvelO_Analyse* AMasterAnalyse,
                   const std::string& AResultFileName) {
  // The declaration must be the first node of the document. Its encoding has to agree with the one
  // given to save in KernelInputText, and as it is already present, pugixml adds none of its own.
  pugi::xml_node declaration = ADocument.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "UTF-8";
  WriteAnalysisInputData(AExecute, ADatabase, AMasterAnalyse, ADocument, AResultFileName, nullptr);
}

}  // namespace

std::string KernelInputText(TGClass_KorvelO_AnalyseExecute& AExecute, TGClass_Database* ADatabase,
                            TGClass_KorvelO_Analyse* AMasterAnalyse, const std::string& AResultFileName) {
  pugi::xml_document document;
  BuildDocument(document, AExecute, ADatabase, AMasterAnalyse, AResultFileName);
  std::ostringstream text;
  document.save(text, "  ", pugi::format_default, pugi::encoding_utf8);
  return text.str();
}

void WriteKernelInputFile(TGClass_KorvelO_AnalyseExecute& AExecute, TGClass_Database* ADatabase,
                          TGClass_KorvelO_Analyse* AMasterAnalyse, const std::string& AInputFileName,
                          const std::string& AResultFileName) {
  // The text is complete before the file is opened, so an exception while building it leaves an
  // existing file untouched.
  const std::string text = KernelInputText(AExecute, ADatabase, AMasterAnalyse, AResultFileName);
  // Binary mode writes the UTF-8 text byte for byte. RunMaster has already created the file empty,
  // so it is truncated here and not expected to be new.
  std::ofstream file(AInputFileName, std::ios::binary | std::ios::trunc);
  file.write(text.data(), static_cast<std::streamsize>(text.size()));
  // Closing flushes the buffer, so the state is tested only afterwards; the one check then covers
  // a failed open, write or flush.
  file.close();
  if (!file) throw EVarnikError::CreateResFmt(kMsgUnableToOpenFile, {AInputFileName});
}

}  // namespace varnik
