// The results a post-processing execution works on, and the check of the choice against the
// bounds the configured analysis sets per result type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "analyses/config/KorvelClass.h"

namespace varnik {

class TGClass_Korvel_Analyse;

// Class ID 1093.
class TGClass_KorvelO_Analyse_ExeResult : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  enum : std::int32_t { ResultAnalysisGUIDIdent = 1, ResultAnalysisTypeGUIDIdent, ResultAnalysisNameIdent };
  std::string ResultAnalysisGUID() const { return GetPVString(ResultAnalysisGUIDIdent); }
  void SetResultAnalysisGUID(std::string_view value) { SetPVString(ResultAnalysisGUIDIdent, value); }
  std::string ResultAnalysisTypeGUID() const { return GetPVString(ResultAnalysisTypeGUIDIdent); }
  void SetResultAnalysisTypeGUID(std::string_view value) { SetPVString(ResultAnalysisTypeGUIDIdent, value); }
  std::string ResultAnalysisName() const { return GetPVString(ResultAnalysisNameIdent); }
  void SetResultAnalysisName(std::string_view value) { SetPVString(ResultAnalysisNameIdent, value); }

  void InitProperties() override;
  std::string GetUserClassName() const override { return ResultAnalysisName(); }
};

// Class ID 1094.
class TGClass_KorvelO_Analyse_ExeResults : public TKorvelClass {
  VARNIK_CLASS_DECLARE()
 public:
  TGClass_KorvelO_Analyse_ExeResult* Result(std::int32_t index) const;
  // Records whose tree check state is 1.
  std::int32_t CountSelected() const;
  // Records of the type, compared ignoring case.
  std::int32_t CountResultType(std::string_view TypeGUID) const;
  // Every configured result type with its bounds goes into ErrorMessage, also when the answer
  // is true; without a configured analysis 4356.
  bool HasNeededResultObjects(const TGClass_Korvel_Analyse* AnalyseConfig, std::string& ErrorMessage) const;
  // The first record of the GUID; nothing when none.
  void DeleteResult(std::string_view AResultAnalysisGUID);

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Nothing is added here: the execution's own selection answers false.
  bool DoUserDlgNewCollectionItems() override;
};

// Classes 1093 and 1094.
void ProvideExeResultClasses();

}  // namespace varnik
