// How analyses are chained and where their input comes from: workflows, input objects and driving
// systems. Nothing in the server makes them; class streams holding them read, write and display.
#pragma once

#include <cstdint>
#include <string>

#include "analyses/AnalysisTypes.h"
#include "analyses/config/KorvelClass.h"

namespace varnik {

class TGClass_Korvel_Analyse;
class TGClass_Korvel_AnalyseRefs;

// Class ID 1218.
class TGClass_Korvel_Workflow : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { DependentAnalysesIdent = 1, CompatibleAnalysesIdent };
  TGClass_Korvel_AnalyseRefs* DependentAnalyses() const;
  TGClass_Korvel_AnalyseRefs* CompatibleAnalyses() const;
  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// Class ID 1219.
class TGClass_Korvel_InputObject : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { AnalyseGUIDIdent = 1, SelectedFromIdent };
  std::string AnalyseGUID() const { return GetPVString(AnalyseGUIDIdent); }
  void SetAnalyseGUID(std::string_view value) { SetPVString(AnalyseGUIDIdent, value); }
  TSelectedFrom SelectedFrom() const;
  void SetSelectedFrom(TSelectedFrom value) { SetPVByte(SelectedFromIdent, value); }
  // In the nearest enclosing analyses collection; null outside one.
  TGClass_Korvel_Analyse* GetKorvelAnalyse() const;
  void InitProperties() override;
  // The analysis's name, or message 8953 "Invalid".
  std::string GetUserClassName() const override;
};

// Class ID 1220.
class TGClass_Korvel_InputObjects : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // No new items are offered: an empty caption.
  std::string ListViewUI_SelectNewClass() const override { return {}; }
};

// Class ID 1221: a complete analysis definition.
class TGClass_Korvel_DrivingSystem : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { Korvel_AnalyseIdent = 1 };
  TGClass_Korvel_Analyse* Korvel_Analyse() const;
  void InitProperties() override;
};

// Class ID 1222.
class TGClass_Korvel_DrivingSystems : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

void ProvideKorvelWorkflowClasses();

}  // namespace varnik
