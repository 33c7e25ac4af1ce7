// The XML input document of a kernel run: the generators of a basic analysis, or the chosen
// results of a post-processing one. Narrow on purpose: only the run includes it, and with it
// pugixml.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <pugixml.hpp>

namespace varnik {

class TGClass_Database;
class TGClass_KorvelO_Analyse;
class TGClass_KorvelO_AnalyseExecute;
class TGClass_VarnikObject;

// The analysis-type attributes of a "parameter" element for a series of analyses: "value" and
// "valueGUID" for one, "variation" "values", "values" and "valuesGUID" for several.
void AppendAnalysisTypeValues(pugi::xml_node AParameter, const std::vector<TGClass_KorvelO_Analyse*>& ASerie);

// "parameterSeries" with "name", "type" "float", "separator" ",", "unit" and the values as text.
pugi::xml_node AddParameterSeriesNode(pugi::xml_node AParent, std::string_view AName, std::string_view AUnit,
                                      std::string_view AValues);

// Builds the document (UTF-8, with its declaration) and writes it to AInputFileName; errors of
// the writing raise EVarnikError 1632 naming the file.
void WriteKernelInputFile(TGClass_KorvelO_AnalyseExecute& AExecute, TGClass_Database* ADatabase,
                          TGClass_KorvelO_Analyse* AMasterAnalyse, const std::string& AInputFileName,
                          const std::string& AResultFileName);
// The document as text, as WriteKernelInputFile writes it.
std::string KernelInputText(TGClass_KorvelO_AnalyseExecute& AExecute, TGClass_Database* ADatabase,
                            TGClass_KorvelO_Analyse* AMasterAnalyse, const std::string& AResultFileName);

// The root element (or, for a result, the nested "AnalysisInputData") with its generator or
// "Analysis" element, then the ground models and foundations or the post-processing results.
void WriteAnalysisInputData(TGClass_KorvelO_AnalyseExecute& AExecute, TGClass_Database* ADatabase,
                            TGClass_KorvelO_Analyse* AMasterAnalyse, pugi::xml_node AParentNode,
                            std::string_view AResultFileName, TGClass_VarnikObject* AResultObject);
void WriteGroundModelsAndActions(TGClass_KorvelO_AnalyseExecute& AExecute, TGClass_Database* ADatabase,
                                 pugi::xml_node AParentElement, bool AResultForm);
void WriteAnalysisResults(TGClass_KorvelO_AnalyseExecute& AExecute, TGClass_Database* ADatabase,
                          pugi::xml_node ARootElement);
// The result's data sequences: the distinct depth lists as "depth1", "depth2", … first, then
// every series naming its depth list.
void WriteResultDataSet(pugi::xml_node AAnalysisResult, TGClass_VarnikObject& AResultObject);

// One data sequence of a result as the document writes it.
struct TKernelDataSeries {
  std::string Name;
  std::string Unit;
  std::string Depths;  // "." and three decimals, joined by ","
  std::string Values;  // joined by ","
};
// Appends the "parameterSeries" of the series to ADataSet: the distinct depth lists in order of
// first appearance, then the series with their "independent-parameter-series".
void AppendDataSetSeries(pugi::xml_node ADataSet, const std::vector<TKernelDataSeries>& ASeries);
// A registered data-sequence name split into series name (before the last "[", right-trimmed)
// and unit (inside the last brackets; empty without a "]").
void SplitRegisteredSeriesName(std::string_view ARegisteredName, std::string& AName, std::string& AUnit);

}  // namespace varnik
