// An object type for the SEP text tests: general data with the key fields, a date and a number,
// a SEP layer table whose fields sit at the places the SEP layer text reads them, a sample
// table, and a stand-in SEP filter list registered for the test's life.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/text/TextCase.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/TableDescription.h"
#include "objects/tests/support/GeneralDataObject.h"
#include "query/ObjectQuery.h"

namespace varnik {

inline constexpr std::string_view kSEPType = "BOHRSEP";
inline constexpr std::string_view kSEPGeneral = "SEPGEN";
inline constexpr std::string_view kSEPLayers = "SEPSCH";
inline constexpr std::string_view kSEPSamples = "SEPPRB";

// Filters by object type, compared without ASCII case as the legacy list compares them.
class TStandInSEPFilterList : public ISEPFilterList {
 public:
  std::vector<std::pair<std::string, std::vector<TSEPFilterEntry>>> FFilters;

  bool HasFilter(std::string_view AObjectDescriptor) const override { return Find(AObjectDescriptor) != nullptr; }
  bool FilterEntries(std::string_view AObjectDescriptor, std::vector<TSEPFilterEntry>& AEntries) const override {
    const std::vector<TSEPFilterEntry>* found = Find(AObjectDescriptor);
    AEntries = found != nullptr ? *found : std::vector<TSEPFilterEntry>{};
    return found != nullptr;
  }

 private:
  const std::vector<TSEPFilterEntry>* Find(std::string_view ADescriptor) const {
    for (const auto& [descriptor, entries] : FFilters)
      if (SameTextAscii(descriptor, ADescriptor)) return &entries;
    return nullptr;
  }
};

// Registers a stand-in list while it lives and puts the former one back.
class TSEPFilterListScope {
 public:
  TSEPFilterListScope() {
    auto list = std::make_unique<TStandInSEPFilterList>();
    FList = list.get();
    FFormer = RegisterSEPFilterList(std::move(list));
  }
  ~TSEPFilterListScope() { RegisterSEPFilterList(std::move(FFormer)); }
  TSEPFilterListScope(const TSEPFilterListScope&) = delete;
  TSEPFilterListScope& operator=(const TSEPFilterListScope&) = delete;

  TStandInSEPFilterList& List() const { return *FList; }

 private:
  TStandInSEPFilterList* FList = nullptr;
  std::unique_ptr<ISEPFilterList> FFormer;
};

// The four key entries (the writer builds the key itself), then: line 2 the long name at 14
// (8 columns), the date at 40 (8) and the number at 50 (7, two decimals); line 3 the date at 14
// (6) and the end depth at 21 (5, one decimal).
inline std::vector<TSEPFilterEntry> SEPTestFilterEntries() {
  return {{1, 1, 4, 0, 0}, {1, 5, 2, 0, 0}, {1, 7, 4, 0, 0}, {1, 11, 3, 0, 0}, {2, 14, 8, 0, 3},
          {2, 40, 8, 0, 8}, {2, 50, 7, 2, 9}, {3, 14, 6, 0, 8}, {3, 21, 5, 1, 9}};
}

// General data "SEPGEN": 1 LOCID, 2 RECID, 3 LONGNAME, 4 TK25, 5 ARFACH, 6 ARNUM, 7 KOMMENTAR,
// 8 BOHRDAT (date), 9 ZCOORDE (number). Layers "SEPSCH" (kind 2, SEP compatible): DEPTH at index
// 2 (numeric, two decimals), then F3 to F13. Samples "SEPPRB" (kind 9): INVZBEG and INVZEND at 3
// and 4 (numeric), then S5 to S11.
inline std::unique_ptr<TGClass_ObjectTypeDefinitions> SEPTestDefinitions(std::string_view AObjectType = kSEPType) {
  auto definitions = TG_Varnik::CreateRoot<TGClass_ObjectTypeDefinitions>();
  AddTestObjectType(*definitions, AObjectType, {"SEPGEN", "SEPSCH", "SEPPRB"});
  auto addTable = [&](std::string_view descriptor, std::uint16_t kind, const std::vector<std::string>& fields,
                      const std::map<std::string, std::pair<const char*, std::uint8_t>>& typed, std::uint32_t options) {
    TGClass_TableStructure* structure = definitions->AddCoreTableStructure(descriptor);
    structure->GetDescription()->SetTab_Type(kind);
    structure->GetDescription()->SetTab_Opt(options);
    std::uint16_t number = 1;
    for (const std::string& field : fields) {
      const auto found = typed.find(field);
      const char* type = found != typed.end() ? found->second.first : "C";
      const std::uint8_t decimals = found != typed.end() ? found->second.second : 0;
      structure->GetFieldDefs()->AddField(field, type, 80, decimals, number++, 0, "");
    }
    return structure;
  };
  addTable(kSEPGeneral, 1, {"LOCID", "RECID", "LONGNAME", "TK25", "ARFACH", "ARNUM", "KOMMENTAR", "BOHRDAT", "ZCOORDE"},
           {{"BOHRDAT", {"D", 0}}, {"ZCOORDE", {"N", 2}}}, kTestMainTab);
  std::vector<std::string> layerFields{"LOCID", "RECID", "DEPTH"};
  for (int f = 3; f <= 13; ++f) layerFields.push_back("F" + std::to_string(f));
  addTable(kSEPLayers, 2, layerFields, {{"DEPTH", {"N", 2}}}, 1u << TGClass_TableDescription::tob_IsSEP1Compatible);
  std::vector<std::string> sampleFields{"LOCID", "RECID", "INVID", "INVZBEG", "INVZEND"};
  for (int f = 5; f <= 11; ++f) sampleFields.push_back("S" + std::to_string(f));
  addTable(kSEPSamples, 9, sampleFields, {{"INVZBEG", {"N", 2}}, {"INVZEND", {"N", 2}}}, 0);
  return definitions;
}

// A layer row of "SEPSCH": the depth and the values of fields 3 to 13 by index.
inline TGClass_Record* AddSEPLayer(TGClass_VarnikObject& AObject, std::string_view ADepth,
                                   const std::map<int, std::string>& AValues = {}) {
  std::vector<std::pair<std::string, std::string>> values{{"DEPTH", std::string(ADepth)}};
  for (const auto& [field, value] : AValues) values.emplace_back("F" + std::to_string(field), value);
  return AddTestRecord(AObject, kSEPLayers, values);
}

}  // namespace varnik
