// The variables of an object type: the stored ones and the runtime ones the definitions add after
// every load, plus the calculated location-type values of a layer, sample or well part.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"
#include "model/ObjectTypeDefinitionTypes.h"

namespace varnik {

class TGClass_LocalizeStrings;
class TCollectionOptions;
class TPublishedProperties;
class TStringList;

class TGClass_ObjectTypeVar : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    DescriptorIdent = 1,
    DisplayNameIdent,
    VarTypeIdent,
    ObjectTypeVarValueIdent,
    DisplayName_LocalizeStringsIdent,
    VarLanguageIdent
  };

  std::string Descriptor() const { return GetPVString(DescriptorIdent); }
  void SetDescriptor(std::string_view value) { SetPVString(DescriptorIdent, value); }
  std::string DisplayName() const { return GetPVString(DisplayNameIdent); }
  void SetDisplayName(std::string_view value) { SetPVString(DisplayNameIdent, value); }
  std::int32_t VarType() const { return GetPVInt32(VarTypeIdent); }
  void SetVarType(std::int32_t value) { SetPVInt32(VarTypeIdent, value); }
  std::string ObjectTypeVarValue() const { return GetPVString(ObjectTypeVarValueIdent); }
  void SetObjectTypeVarValue(std::string_view value) { SetPVString(ObjectTypeVarValueIdent, value); }
  TGClass_LocalizeStrings* DisplayName_LocalizeStrings() const;
  std::int16_t VarLanguage() const { return GetPVInt16(VarLanguageIdent); }
  void SetVarLanguage(std::int16_t value) { SetPVInt16(VarLanguageIdent, value); }

  std::string DisplayNameCLDefault() const;
  std::string DisplayNameUILocalized() const;
  std::string DisplayNameIPLocalized() const;
  std::string ParameterListName() const;
  TLocVarCalcMacroType GetCalcMacroType() const;
  bool OverwriteValue() const;
  bool ObjectChangeCalculation() const;
  bool TranslateMacro() const;
  // One of the variables AddRuntimeObjectTypeVars makes (by kind and value, whatever its name).
  bool IsRuntimeVar() const;
  // A runtime variable or one that AddRuntimeObjectTypeVars takes out and makes anew.
  bool IsRenewedByRuntimeSetUp() const;

  // The language-bearing kinds keep their language in bits 8 to 15 of item 3 in the file.
  void PackVarType();
  void UnpackVarType();

  void InitProperties() override;
  void AfterInitProperties() override;
  void BeforeTGStore() override;
  void AfterTGStore() override;
  std::string GetUserClassName() const override { return DisplayNameCLDefault(); }
  std::string GetDescriptor() const override { return Descriptor(); }
  bool CollectionCompareItemID(std::string& id) const override;
  void GetJSONExportPropertyNames(TStringList& list) const override;
  void GetPublishedProperties(TPublishedProperties& properties) const override;
  // Only an object-type comparison shows a variable's names.
  void TreeViewUI_CreateChildNodes() override;
};

class TGClass_ObjectTypeVars : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_ObjectTypeVar* Var(std::int32_t index) const;
  void AddRuntimeObjectTypeVars();
  void DeleteRuntimeObjectTypeVars();
  // Values that are no number read as 0.
  void DeleteObjectTypeVar(std::int32_t AVarType, std::int32_t AVarValue);
  TGClass_ObjectTypeVar* FindFLDMACROVar(std::string_view ADestinationField) const;
  bool FindDefaultMacro(std::string_view ATableDescriptor, bool AIsMainTab, std::int32_t AVarType,
                        std::int32_t AVarLanguage, std::string& AValue) const;

  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  std::string GetUserClassName() const override;
  void Compare_BeforeCompare() override { DeleteRuntimeObjectTypeVars(); }
  void Compare_AfterCompare() override { AddRuntimeObjectTypeVars(); }
  // The variables are nodes only directly below an object-type comparison.
  void TreeViewUI_CreateChildNodes() override;
  // Directly below an object-type comparison the comparison frame, else its own.
  const TVarnikClass& GetFrameClass() const override;

 private:
  // Exact descriptor match: an existing variable keeps its place and content.
  bool HasDescriptor(std::string_view ADescriptor) const;
  TGClass_ObjectTypeVar* AddRuntimeVar(std::string_view ADescriptor, std::int32_t AVarType,
                                       std::int32_t AValue);
  void AddRuntimeVarText(std::string_view ADescriptor, std::int32_t AVarType, std::int32_t AValue,
                         std::string_view AText);
  void AddRuntimeVarRes(std::string_view ADescriptor, std::int32_t AVarType, std::int32_t AValue,
                        std::uint16_t AMessageID);
  bool OwnerIsLayerQueryObjectType() const;
};

// Names the editor frame of the variables in an object-type comparison.
class TGFrame_ObjectTypeVarsCompare : public TG_Varnik {
  VARNIK_CLASS_DECLARE()
};

struct TLTO_CalculatedLocTypeVar {
  std::uint32_t ID = 0;
  std::string Value;
};

// The 22 calculated values of a layer, a sample and a part of a well, by their numbers.
class TLTO_CalculatedLocTypeVars {
 public:
  TLTO_CalculatedLocTypeVars();

  void SetLAYERInfo(double HG, double LG, double NN, double Angle, std::uint8_t Decimals);
  void SetPRBInfo(double HG, double LG, double NN, double Angle, std::uint8_t Decimals);
  void SetFILInfo(double HG, double LG, double NN, double Angle, std::uint8_t Decimals);
  std::string GetValue(std::uint32_t AID) const;
  // Sets the entry of AID, appending it when the list has none (dates and times of macros).
  void SetValue(std::uint32_t AID, std::string_view AValue);
  bool HasValue(std::uint32_t AID) const { return !GetValue(AID).empty(); }
  const std::vector<TLTO_CalculatedLocTypeVar>& Items() const { return FItems; }

 private:
  void Set(std::uint32_t AID, double AValue, std::uint8_t Decimals);
  std::vector<TLTO_CalculatedLocTypeVar> FItems;
};

}  // namespace varnik
