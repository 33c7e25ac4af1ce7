// The version history of an object type: one set per version with its change message and, where
// given, the rule for databases that still hold an older form of the object type.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"
#include "model/ObjectTypeDefinitionTypes.h"

namespace varnik {

class TGClass_LocalizeStrings;
class TCollectionOptions;
class TStringList;

inline constexpr std::string_view kFirstObjectTypeVersion = "1.0.0";

class TGClass_ObjectTypeVersionOptionSet : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    ActionTypeIdent = 1,
    ErrorTypeIdent,
    ValidVersionMessageIdent,
    ValidVersionIdent,
    VersionStrIdent,
    VersionMessageIdent
  };

  TActionType ActionType() const { return static_cast<TActionType>(GetPVByte(ActionTypeIdent)); }
  void SetActionType(TActionType value) { SetPVByte(ActionTypeIdent, value); }
  TErrorType ErrorType() const { return static_cast<TErrorType>(GetPVByte(ErrorTypeIdent)); }
  void SetErrorType(TErrorType value) { SetPVByte(ErrorTypeIdent, value); }
  TGClass_LocalizeStrings* ValidVersionMessage() const;
  std::string ValidVersion() const { return GetPVString(ValidVersionIdent); }
  void SetValidVersion(std::string_view value) { SetPVString(ValidVersionIdent, value); }
  std::string VersionStr() const { return GetPVString(VersionStrIdent); }
  void SetVersionStr(std::string_view value) { SetPVString(VersionStrIdent, value); }
  TGClass_LocalizeStrings* VersionMessage() const;

  // Filled only on the copies made for one database check.
  std::string OTLongName;
  std::string DBVersionStr;
  std::string SysVersionStr;

  void InitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  std::string GetUserClassName() const override;
  bool CollectionCompareItemID(std::string& id) const override;
};

class TGClass_ObjectTypeVersionOptionSets : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_ObjectTypeVersionOptionSet* Set(std::int32_t index) const;
  // Newest first; unreadable versions compare as equal.
  void SortVersionsDown();
  std::string GetLastVersionStr() const;
  bool HasError() const;
  bool HasError(std::string_view AVersionStr) const;
  void PrepareVersionStrFromDB(std::string_view AVersionStr);
  void GetObjectTypeValidVersionMessage(std::string_view AObjectTypeVersionStrDB,
                                        std::string_view AObjectTypeVersionStrSys,
                                        std::string_view AOTLongName, TActionType AActionType,
                                        TGClass_ObjectTypeVersionOptionSets& AVersionSets) const;
  std::string GetErrorTexts(std::string_view ADatabaseName) const;
  // "version: message" and an empty line per listed set, newest first; see ChangeLogCount.
  void GetChangeLog(std::string_view AStartVersionStr, TStringList& AList) const;
  std::int32_t ChangeLogCount(std::string_view AStartVersionStr) const;
  void AddDBVersion9(std::int32_t AVersion);

  void InitProperties() override;
  void InitRuntime() override { SortVersionsDown(); }
  void BeforeTGStore() override { SortVersionsDown(); }
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

}  // namespace varnik
