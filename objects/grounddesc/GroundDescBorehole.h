// The ground description of a location object (the class data of a layer-description table):
// its boreholes, how a borehole finds its configuration and standard, its depth values in the
// user's unit system and the bookkeeping of description types.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_FieldDef;
class TGClass_FieldDefs;
class TGClass_Record;
class TGClass_TableStructure;
class TGClass_UGL_Layer;
class TGClass_UGL_LayerData;
class TGClass_UGL_Conf;
class TGClass_UGL_Conf_DescriptionType;
class TGClass_UGL_Conf_Standard;
class TGClass_UGL_Conf_TransStyleSheet;
class TGClass_UGL_Conf_TransStyleSheets;
class TGClass_UGL_SampleData;
class TGClass_VarnikObject;
class TStringList;
class TTG_ValidInfo;
class TVarnikStream;

// The layer and sample collections of a borehole.

// Class ID 539: one ground description of a borehole, by standard or by description type.
class TGClass_UGL_Borehole : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { StandardIDIdent = 1, LayerDataIdent, SampleDataIdent, DescriptionTypeMacroIdent };

  void InitProperties() override;
  void InitRuntime() override;
  // A borehole without standard and description types takes the configuration's first standard.
  void AfterInitProperties() override;
  // Message 1132, the standard's name or the description type's full name.
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 296; }
  // Nothing to paste onto a borehole.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, struct TTG_ClipboardInfo& clipboardInfo) const override;
  // The layer data and the samples collection.
  void TreeViewUI_CreateChildNodes() override;
  // Boreholes pair by their description-type macro.
  bool CollectionCompareItemID(std::string& id) const override;
  void AfterAddCollectionItem() override;
  void AfterUserDuplicateCollectionItem(TG_Varnik* ASourceClass) override;
  // Message 5863 without a standard.
  bool ClassIsValid(TG_Varnik* AClass, TTG_ValidInfo& ValidInfo) override;

  std::uint16_t StandardID() const { return GetPVWord16(StandardIDIdent); }
  void SetStandardID(std::uint16_t value) { SetPVWord16(StandardIDIdent, value); }
  std::string DescriptionTypeMacro() const { return GetPVString(DescriptionTypeMacroIdent); }
  void SetDescriptionTypeMacro(std::string_view value) { SetPVString(DescriptionTypeMacroIdent, value); }

  // Run time, not stored.
  std::string SampleGD_Config_Descriptor;
  std::string CurrentUnitSystem;
  std::string DuplicateDescriptionType;

  // The sample log's descriptor, else the enclosing table's; empty without either.
  std::string UGL_Config_Descriptor() const;
  const TGClass_UGL_Conf* UGL_Config() const;
  const TGClass_UGL_Conf_DescriptionType* UGL_Config_DescriptionType() const;
  // By StandardID when it is set and no macro is, else the description type's standard.
  const TGClass_UGL_Conf_Standard* UGL_Config_Standard() const;
  std::uint16_t UGL_StandardID() const;

  // ---- Depth values in CurrentUnitSystem ----
  std::string UnitSystemSymbol(bool IsSampleDescription, std::int32_t TranslateTRC) const;
  double DepthValueToView(double Value, bool IsSampleDescription) const;
  double DepthValueFromView(double Value, bool IsSampleDescription) const;
  std::int32_t DepthValueDisplayDecimals(bool IsSampleDescription) const;
  // The locale's decimal separator.
  std::string DepthValueToViewString(double Value, bool IsSampleDescription) const;
  // "." as the decimal separator.
  std::string DepthValueToXML(double Value, bool IsSampleDescription) const;
  // True without "DEPTHTO" or when its unit in the application's unit system is "m".
  bool UIUnitSystemSI() const;

  // The configuration's layer table with the depth unit of "DEPTHTO"; null without a configuration.
  std::unique_ptr<TGClass_TableStructure> CreateLayerTableStructure() const;
  void AddSpecialTranslationStyleFields(TGClass_FieldDefs& FieldDefs) const;
  // Null without a standard, else the extended pair whose MacroName is the name in upper case.
  const TGClass_UGL_Conf_TransStyleSheets* FindSpecialTranslationStyle(std::string_view MacroName) const;
  // The field of the core structure the definitions hold for the enclosing table; null without.
  const TGClass_FieldDef* FindCoreFieldDef(std::string_view name) const;
  void RemoveExistingDescriptionTypesFromList(TStringList& AList) const;

  // ---- Layers (GroundDescBoreholeLayers.cpp) ----
  TGClass_UGL_LayerData* LayerData() const;
  // Positions 4 and 5 the layer's depths (2 decimals), 6 to 8 its texts.
  void FillOutLayerRecord(const TGClass_UGL_Layer& ALayer, TGClass_Record& ARecord) const;
  // Whether the main layer holding BottomDepth satisfies Expression over the layer table's fields.
  bool CalulateLayerSelection(double BottomDepth, std::string_view Expression) const;
  // "GEOLDESC" or "GROUNDUNIT" (ignoring case): the first occurrence replaced in each value that
  // holds it; the number of values changed.
  std::int32_t SearchAndReplace(std::string_view FieldName, std::string_view SearchFor, std::string_view ReplaceWith);
  void ClearAllDescriptionsAfterStandardChange();
  void BuildGUIDS(bool AClear);

  // ---- Description texts (GroundDescText.cpp) ----
  // Generates and stores the text of a layer or sub-layer of this borehole or its samples;
  // an error of the style sheet reaches the caller and nothing is stored.
  void GenerateDescription(TG_Varnik& UGLLayer);
  // The text StyleSheet makes of the layer's XML; empty for anything but a layer or sub-layer.
  std::string XSLGenerateDescription(TG_Varnik& UGLLayer, const TGClass_UGL_Conf_TransStyleSheet* StyleSheet,
                                     std::int32_t TranslateTRC) const;
  // Every extended pair whose MacroName is a field of Structure fills that field of DestRecord.
  void TranslateSpecialStyles(TG_Varnik& UGLLayer, const TGClass_TableStructure& Structure,
                              TGClass_Record& DestRecord) const;
  // Layers, their sub-layers, then every sample's; user texts only with AOverwriteUser.
  void GenerateDescriptionComplete(bool AOverwriteUser);
  // The borehole-log text macro for the translation type.
  std::string GetDefaultMacro(std::int32_t ATranslateTRC) const;

  // CurrentUnitSystem := AUnitSystem; the depths held here, the samples' included, converted
  // from the stored unit of "DEPTHTO" into it (GroundDescSamples.cpp).
  void UNITS_UnitSystemConvert(std::string_view AUnitSystem);

  // ---- Samples (GroundDescSamples.cpp) ----
  TGClass_UGL_SampleData* UGL_SampleData() const;
  // The samples follow the object's sample records of the standard's sample types.
  void UGL_PrepareSamples();
  // The log table ADescriptor's sample layers make for drawing ("%V1SMPGD", and per macro).
  void CreateSampleBorelog_PrepareForGraphic(std::string_view ADescriptor, bool AIsFirstBorelog);
  // The samples' texts in "%SMPDESC" of the sample table and the sample logs.
  void CreateSampleDescriptions_PrepareForGraphic(bool AIsFirstBorelog);

  // The layer questions of the location object.
  bool GObjectClassData_FindGroundUnitByDepth(double ADepth, std::string& AGroundUnit) const override;
  void GObjectClassData_AddGroundUnitDepths(std::string_view AGroundUnit, TG_Varnik& ADepthTable) const override;
  bool GObjectClassData_CalculateLayerSelection(double ADepth, std::string_view AExpression,
                                                bool& AHolds) const override;
  bool GObjectClassData_GetDefaultMacro(std::int32_t ATranslateLanguage, std::string& AMacro) const override;
  // The depth model's layers for drawing.
  std::int32_t GObjectClassData_GetLayerCount() const override;
  bool GObjectClassData_GetLayer(std::int32_t ALayerIndex, TGroundLayerInfo& ALayer) const override;
  std::int32_t GObjectClassData_GetSubLayerCount(std::int32_t ALayerIndex) const override;
  bool GObjectClassData_GetSubLayer(std::int32_t ALayerIndex, std::int32_t ASubLayerIndex,
                                    TGroundSubLayerInfo& ASubLayer) const override;
  bool GObjectClassData_CheckInsertToGraphic(std::int32_t ALayerIndex, bool AAutoRange, double AVon, double ABis,
                                             double& ATop, double& ABottom) const override;
  bool GObjectClassData_CreateStructureAndRuntimeRecord(std::int32_t ALayerIndex, std::int32_t ASubLayerIndex,
                                                        std::int32_t AGroundTypeIndex,
                                                        std::unique_ptr<TG_Varnik>& AStructure,
                                                        std::unique_ptr<TG_Varnik>& ARecord) const override;
  std::unique_ptr<TG_Varnik> GObjectClassData_CreateLayerTableStructure() const override;
  void GObjectClassData_AddSpecialTranslationStyleFields(TG_Varnik& AStructure) const override;
  bool GObjectClassData_HasSpecialTranslationStyle(std::string_view AFieldName) const override;
  // A layer's text (ASubLayerIndex -1) or a sub-layer's by the extended pair named AFieldName.
  std::string GObjectClassData_GenerateSpecialStyleDescription(std::string_view AFieldName, std::int32_t ALayerIndex,
                                                               std::int32_t ASubLayerIndex) const override;
  // The summary tables' sample layers (GroundDescSamples.cpp), addressed by sample and layer index.
  bool GObjectClassData_IsBorehole() const override { return true; }
  void GObjectClassData_ClearSampleLayersAddedToReport() override;
  bool GObjectClassData_FindSampleLayerByFromDepth(std::string_view AInvid, double ADepth, bool AAtTop,
                                                   TSampleLayerInfo& ALayer) const override;
  void GObjectClassData_MarkSampleLayerAddedToReport(const TSampleLayerInfo& ALayer) override;
  void GObjectClassData_GetUnmarkedSampleLayers(std::string_view AInvid,
                                                std::vector<TSampleLayerInfo>& ALayers) const override;
  void GObjectClassData_TranslateSpecialStyles(const TSampleLayerInfo& ALayer, TG_Varnik& ATable,
                                               TG_Varnik& ARecord) const override;

 private:
  void TakeFirstStandard();
  void FillSampleBorelog(TGClass_UGL_Borehole& ALogBorehole) const;
  void FillSampleDescriptions(TGClass_VarnikObject& AObject, std::string_view ADescriptor) const;
  TGClass_UGL_Layer* SampleLayer(const TSampleLayerInfo& ALayer) const;
};

// Class ID 1269: the boreholes of a ground description.
class TGClass_UGL_Boreholes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 5633
  // The base answer, reduced to adding a new element.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, struct TTG_ClipboardInfo& clipboardInfo) const override;
  // At most one borehole, or one per description type of the table's configuration.
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // The server has no duplication dialog: always refused.
  bool BeforeUserDuplicateCollectionItem(TG_Varnik* Item) override;

  TGClass_UGL_Borehole* Borehole(std::int32_t index) const;
  TGClass_UGL_Borehole* FindByDescriptionTypeMacro(std::string_view DescriptionTypeMacro) const;
  // Per borehole with a found type: full name " [" Descriptor ":" macro "]"; not cleared.
  void GetDescriptionTypesAsList(std::string_view Descriptor, TStringList& AList) const;
  // Per borehole with a found type: "98" TAB AMesKennung " " full name " [->SMPREP:" macro "]".
  void GetDescriptionTypesAsListSamples(TStringList& AList, std::string_view AMesKennung) const;
  void RemoveExistingDescriptionTypesFromList(TStringList& AList, const TGClass_UGL_Borehole* AUGL_Borehole) const;
  void GetUsedDescriptionTypeMacros(TStringList& AList) const;
  // The configuration's first macro no borehole uses (ignoring case); empty when none is left.
  std::string GetFirstAvailableDescriptionType(std::string_view Config_Descriptor) const;
  // Some borehole has no standard; false without boreholes.
  bool InvalidConfigFile() const;
  void GenerateDescriptionComplete(bool AOverwriteUser);
};

// Class ID 1270: the class data of a layer-description table.
class TGClass_UGL_ObjectGroundDescription : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UGL_BoreholesIdent = 1 };

  void InitProperties() override;

  TGClass_UGL_Boreholes* UGL_Boreholes() const;
  // What the boreholes answer; nothing without them.
  void GetClipboardInfo(const TVarnikClass& clipboardClass, struct TTG_ClipboardInfo& clipboardInfo) const override;
  bool InvalidConfigFile() const;
  // The tree from XML; a text that holds one borehole only is taken as the first borehole.
  void LoadFromClassXMLStream(TVarnikStream& S) override;

  // The location object's layer questions, answered by the first borehole.
  bool GObjectClassData_HasLayerData() const override;
  bool GObjectClassData_GetLayerDepthRange(double& ATop, double& ABottom) const override;
  bool GObjectClassData_TakePreviewLayer(const TG_Varnik& ASourceLayers, std::int32_t ALayerIndex,
                                         double ALayerHeight) override;
  void BuildGUIDS(bool AClear);

  // The location object's lists of description types.
  void GObjectClassData_AddDescriptionTypes(std::string_view ATableDescriptor, TStringList& AList) const override;
  void GObjectClassData_AddSampleDescriptionTypes(TStringList& AList, std::string_view AMesKennung) const override;
  // Every borehole's conversion (GroundDescSamples.cpp).
  void UNITS_UnitSystemConvert(std::string_view AUnitSystem);
  // Samples (GroundDescSamples.cpp): prepared after a read; the sample logs and texts for drawing.
  void GObjectClassData_AfterLoad() override;
  void GObjectClassData_PrepareForGraphic(TG_Varnik& ADatabase, std::string_view AUnitSystem) override;
  void GObjectClassData_ChangeSampleINVIDs(std::string_view ANewPRJID, std::int32_t ANewLOCID) override;
};

void ProvideGroundDescBoreholeClasses();

}  // namespace varnik
