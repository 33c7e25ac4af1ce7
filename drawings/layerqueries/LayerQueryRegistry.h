// The one registry of layer queries: the query files on the search path, every file loaded at
// most once and kept, and the syntax classes of the object types. The core start (step 22)
// creates it and loads the syntax classes; queries are loaded on first use afterwards.
#pragma once

#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"

namespace varnik {

class TGClass_ObjectTypeDefinitions;
class TGClass_Record;
class TGClass_SVQ_Geothermic;
class TGClass_SVQ_LayerQuery;
class TGClass_Table;
class TSVO_QSSchicht;
struct TLayerSign;
struct TVarnikObjectLayerQueryInfo;

inline constexpr std::string_view kLayerQuerySettingsKey = "ChildWindows\\VLQEDIT";
inline constexpr std::string_view kLayerQuerySearchPathSection = "SearchPath";
inline constexpr std::uint8_t kMaxSavedSearchFolders = 100;

class TSVQ_LayerQueries {
 public:
  // Reads the saved search folders; the system folder always comes first.
  TSVQ_LayerQueries();
  ~TSVQ_LayerQueries();
  TSVQ_LayerQueries(const TSVQ_LayerQueries&) = delete;
  TSVQ_LayerQueries& operator=(const TSVQ_LayerQueries&) = delete;

  // The program-data folder + "QUERYDEF\".
  static std::string GetSystemFolder();

  bool DoNewSearch = true;
  const std::string& SearchFolders() const { return FSearchFolders; }
  const TStringList& FileNames() const { return FFileNames; }

  // Searches "*.VLQ" in every search folder again while DoNewSearch is set (not recursive,
  // sorted, each file once). A failing search raises with the context line 4401 naming the
  // folders; the list stays empty then.
  const TStringList& GetFileNames();
  const TStringList& GetLayerQueries() { return GetFileNames(); }
  // Appends "name [index]" per file, keeping the lines List already has.
  void GetLayerQueriesList(TStringList& List);
  // The file of the last bracket's index in Auswahl; empty when it is missing or out of range.
  std::string GetIndexFileName(std::string_view Auswahl);

  // The loaded query of the file (names compared ignoring case), or null.
  TGClass_SVQ_LayerQuery* GetLayerQuery(std::string_view FileName) const;
  // The loaded query, else the file loaded once and kept; null when the file is missing or
  // lies outside the search folders. A damaged file raises and nothing is added.
  TGClass_SVQ_LayerQuery* LoadLayerQuery(std::string_view FileName);
  void UnLoadLayerQuery(TGClass_SVQ_LayerQuery* LayerQuery);

  // SYS + descriptor + ".VLS" for every object type that allows creating objects; missing
  // files are skipped, a damaged one raises.
  void LoadSyntaxClasses(const TGClass_ObjectTypeDefinitions& OTD);
  TGClass_SVQ_LayerQuery* GetSyntaxClass(std::string_view ObjectTypeDesc) const;
  // The ID of the syntax class's classification named LayerTabDesc; -1 when there is none.
  std::int32_t GetSyntaxOperationID(std::string_view ObjectTypeDesc, std::string_view LayerTabDesc) const;

  // The name of the syntax class's first layer classification that holds on the record alone:
  // the record's syntax error. Empty without one or when no syntax check applies.
  std::string SVQMain_CheckSchichtSyntaxVLS(const TVarnikObjectLayerQueryInfo& VarnikObjectLayerQueryInfo,
                                            const TGClass_Table& TheTab, TGClass_Record& TheRecord);
  // Classifies the record (with its sub-layers) by the query's classification and appends the
  // report of each result layer; false, nothing changed, without the query or classification.
  bool SVQMain_LayerQueryPreview(std::string_view AVLQFileName, std::uint16_t AClassificationID,
                                 const TVarnikObjectLayerQueryInfo& VarnikObjectLayerQueryInfo,
                                 const TGClass_Table& ALayerTable, TGClass_Record& ALayerRecord,
                                 std::string& AResultSignDesc, TLayerSign& AResultLayerSign,
                                 TStringList& AResultText);

  // ---- Geothermic services (LayerQueryGeothermic.cpp) ----
  // The mean geothermic value of the record's layers by the operation OperationID of the file;
  // empty for any VLQOp but 5, without the query, on an error and unless the sum is positive.
  std::string SVQMain_LOCVAR_Macro(std::string_view VLQName, std::int32_t VLQOp, std::int32_t OperationID,
                                   const TVarnikObjectLayerQueryInfo& VarnikObjectLayerQueryInfo,
                                   const TGClass_Table& LayerTable, TGClass_Record& LayerRecord);
  // A new in-memory dictionary InMemDicDescriptor with one code per legend item of the
  // geothermic operation (its sort position as code, its sign); the operation, or null without
  // the query or operation (the dictionary then stays empty).
  TGClass_SVQ_Geothermic* GeothermicLegendToDictionary(std::string_view FileName, std::string_view InMemDicDescriptor,
                                                       std::int32_t OperationID);

  // The non-empty lines become the search path; all but the system folder are saved.
  void SetSearchPath(const TStringList& NewPaths);
  // Nothing when the folder is on the path already (ignoring case).
  void AddSearchPath(std::string_view NewPath);

 private:
  TGClass_SVQ_LayerQuery* FindLoaded(std::string_view FileName) const;
  // Find-or-load of a file confined to one of the root folders.
  TGClass_SVQ_LayerQuery* LoadConfined(std::string_view FileName, const std::vector<std::string>& Roots);
  std::vector<std::string> SearchRoots() const;

  std::string FSearchFolders;
  TStringList FFileNames;
  // Loading on first use changes the list after start-up, so find-or-load holds this lock.
  mutable std::mutex FQueriesLock;
  std::vector<std::unique_ptr<TGClass_SVQ_LayerQuery>> FQueries;
};

// The process-wide registry; null outside the core start.
TSVQ_LayerQueries* LayerQueries();
// Tests only: replaces the process-wide registry (null frees it).
void ReplaceLayerQueriesForTests(std::unique_ptr<TSVQ_LayerQueries> ARegistry);
// Registers step 22 of the core start: the registry and its syntax classes.
void RegisterLayerQueryRegistry();

}  // namespace varnik
