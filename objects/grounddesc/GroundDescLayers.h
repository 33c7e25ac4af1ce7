// The layers of a ground description: layer data, main layers and sub-layers with their depths,
// texts and validity, the layer XML the description style sheets read, the layer table of the
// layer queries, and each layer's description with its ground types (GroundDescGroundTypes.cpp).
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "core/model/ClassIds.h"
#include "core/model/Varnik.h"
#include "core/util/BoreholeTypes.h"
#include "core/util/TranslateOptions.h"

namespace varnik {

class TCollectionOptions;
class TGClass_Dictionary;
class TGClass_Mask;
class TGClass_Record;
class TGClass_Table;
class TGClass_TableStructure;
class TGClass_UGL_Borehole;
class TGClass_UGL_Conf_GroundType;
class TGClass_UGL_Conf_GroundTypes;
class TGClass_UGL_Conf_Standard;
class TGClass_UGL_Description;
class TGClass_UGL_GroundType;
class TGClass_UGL_Layer;
class TGClass_UGL_Conf_Property;
class TGClass_UGL_LayerData;
class TGClass_UGL_Layers;
class TGClass_UGL_SubLayer;
class TGClass_UGL_SubLayers;
class TStringList;
class TTG_ValidInfo;
class TUGLXMLNode;
struct TTG_ClipboardInfo;

// The property values of a ground type (the description texts' classes).
// The items of a property value, read here through the base class.
inline constexpr std::int32_t kUGLPropertyGUIDIdent = 1;
inline constexpr std::int32_t kUGLPropValueIdent = 2;
inline constexpr std::int32_t kUGLPropertyIdentityIdent = 3;

// What a layer asks of the sample that holds it; the samples' class implements it.
class IUGLLayerSample {
 public:
  virtual double LayerSampleTop() const = 0;
  virtual double LayerSampleBottom() const = 0;

 protected:
  ~IUGLLayerSample() = default;
};

// The description texts install these at start-up. Until then a property writes no element
// (the grammatical type passes through) and generating a text leaves it as it is.
struct TUGLDescriptionTextHooks {
  // The ground type hands over the configured property it found the value by.
  TCWB_GrammatikType (*PropertyXML)(const TG_Varnik& AProperty, const TGClass_UGL_Conf_Property* ConfProperty,
                                    TUGLXMLNode& ParentNode, std::uint8_t TranslateTRC,
                                    TCWB_GrammatikType CurrentGrammatikType) = nullptr;
  // Generates and stores the text of a layer or sub-layer of the borehole.
  void (*GenerateDescription)(TGClass_UGL_Borehole& ABorehole, TG_Varnik& UGLLayer) = nullptr;
};
void SetUGLDescriptionTextHooks(const TUGLDescriptionTextHooks& hooks);
const TUGLDescriptionTextHooks& UGLDescriptionTextHooks();

// The member at index of a collection of M; null outside it.
template <class M>
M* UGLCollectionMember(const TG_Varnik& collection, std::int32_t index) {
  if (index < 0 || index >= collection.Count()) return nullptr;
  return dynamic_cast<M*>(collection.At(index));
}

// BuildGUIDS of every member in order.
template <class M>
void UGLBuildMemberGUIDS(const TG_Varnik& collection, bool AClear) {
  for (std::int32_t i = 0; i < collection.Count(); ++i)
    if (M* member = UGLCollectionMember<M>(collection, i)) member->BuildGUIDS(AClear);
}

// ---- Descriptions and ground types (GroundDescGroundTypes.cpp) ----

// Class ID 554: one ground type of a description with its property values.
class TGClass_UGL_GroundType : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { GroundTypeIDIdent = 1, UGL_PropertiesIdent, UGL_GroundTypeIDIdent };

  void InitProperties() override;
  void InitRuntime() override;
  // Every configured property gets its item.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 296; }
  bool GetDisplayCompareFrame() const override { return true; }
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;
  bool CollectionCompareItemID(std::string& id) const override;
  void TreeViewUI_RefreshNodeName() override;
  bool ClassIsValid(TG_Varnik* AClass, TTG_ValidInfo& ValidInfo) override;

  std::uint16_t GroundTypeID() const { return GetPVWord16(GroundTypeIDIdent); }
  void SetGroundTypeID(std::uint16_t value) { SetPVWord16(GroundTypeIDIdent, value); }
  std::string UGL_GroundTypeID() const { return GetPVString(UGL_GroundTypeIDIdent); }
  TG_Varnik* UGL_Properties() const;
  std::int32_t PropertyCount() const;
  TG_Varnik* Property(std::int32_t index) const;
  // The property item of a configured property ID; null when it has none.
  TG_Varnik* FindPropertyItem(std::uint16_t APropertyID) const;
  // Appends a value item for the property (the value empty).
  TG_Varnik* AddPropertyItem(std::uint16_t APropertyID, std::string_view AValue = {});

  TGClass_UGL_LayerData* UGL_LayerData() const;
  const TGClass_UGL_Conf_GroundTypes* UGL_Conf_GroundTypes() const;
  const TGClass_UGL_Conf_GroundType* UGL_Conf_GroundType() const;
  void GetActAndNewConfGroundType(std::uint16_t NewGroundTypeID, const TGClass_UGL_Conf_GroundType*& ActConfGroundType,
                                  const TGClass_UGL_Conf_GroundType*& NewConfGroundType, TStringList* ActGUIDList,
                                  TStringList* NewGUIDList) const;
  // Whether a change to NewGroundTypeID loses filled-in values; their names, each with CR LF.
  bool CheckLooseProperties(std::uint16_t NewGroundTypeID, std::string& LooseNames) const;
  void PrepareNeededProperties(std::uint16_t NewGroundTypeID, bool DeleteNotNeededProperties);

  // The structure a ground type's properties are shown, edited and translated in; the caller
  // owns it. Null without a configured ground type or "LOCDEPTN".
  std::unique_ptr<TGClass_TableStructure> GroundTypeTableStructureNeeded() const;
  std::unique_ptr<TGClass_Record> CreateRuntimeStructureRecord(TGClass_TableStructure& TableStructure) const;
  void FromRuntimeStructureRecord(TGClass_TableStructure& TableStructure, const TGClass_Record& ARecord);
  // Both or neither.
  bool CreateStructureAndRuntimeRecord(std::unique_ptr<TGClass_TableStructure>& TableStructure,
                                       std::unique_ptr<TGClass_Record>& RuntimeRecord) const;
  // Recomputes the cached display name, translating on ARecord when given.
  void CreateClassNameDescriptionRecord(const TGClass_Record* ARecord) const;
  // The input mask "$_UGLRT"; null without a configured ground type.
  std::unique_ptr<TGClass_Mask> InputMaskNeeded(bool AForSubLayer, std::int32_t LabelWidth) const;
  void CheckCalcDescription();
  // The GROUNDTYPE element; nothing without a configured ground type.
  void UGLXML(TUGLXMLNode& ParentNode, std::uint8_t TranslateTRC);
  // "U", TAB, the ground-type ID: the class node in a dictionary tree.
  std::string UGLClassData() const;
  bool CheckProperties(TTG_ValidInfo& ValidInfo) const;
  void BuildGUIDS(bool AClear);

  // Run time: the cached display name.
  mutable std::string FRuntimeClassNameDescription;
};

// Class ID 555: the ground types of a description, the main one first.
class TGClass_UGL_GroundTypes : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 3950
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_UGL_GroundType* GroundType(std::int32_t index) const;
  // The ground types' names joined by " / ".
  std::string GetClassNameDescriptions() const;
  void BuildGUIDS(bool AClear);
};

// Class ID 556: whether a layer is an interbedding, and its ground types.
class TGClass_UGL_Description : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { InterbeddedCodeIdent = 1, UGL_GroundTypesIdent };

  void InitProperties() override;
  void InitRuntime() override;

  std::string InterbeddedCode() const { return GetPVString(InterbeddedCodeIdent); }
  void SetInterbeddedCode(std::string_view value) { SetPVString(InterbeddedCodeIdent, value); }
  TGClass_UGL_GroundTypes* UGL_GroundTypes() const;
  TGClass_UGL_LayerData* UGL_LayerData() const;

  // "no" compared exactly; an empty code counts as interbedded.
  bool IsInterbedded() const;
  void CheckGroundTypeCount();
  TGClass_UGL_GroundType* MainGroundType() const;
  // The INTERBEDDING element and the ground types' elements in it.
  void UGLXML(TUGLXMLNode& ParentNode, std::uint8_t TranslateTRC);
  // The code's long text in the interbedded dictionary (translation type 2; language 0: the
  // dictionary's own).
  std::string InterbeddedText(std::int32_t ALanguage, TSVO_TransOpts AOptions) const;
  bool HasValidInterbeddedCode() const;
  // VLQ_RESULT before its first "."; empty without one.
  std::string AGSLegendNumber() const;

  // Run time: the last layer-query result of the row that carried this description.
  std::string VLQ_ID;
  std::string VLQ_NAME;
  std::string VLQ_RESULT;
};

// ---- Layers (GroundDescLayers.cpp) ----

// Class ID 557: a sub-layer inside a main layer, at one depth or over a range.
class TGClass_UGL_SubLayer : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    TopIdent = 1, TopDefinedIdent, BottomIdent, BottomDefinedIdent, UGL_DescriptionIdent, DescriptionIdent,
    PlotToGraphicIdent, TransparentGraphicIdent, UserDefinedDescriptionIdent, AtDefinedIdent, UGL_SubLayerGUIDIdent,
    UGL_SubLayerStreamGUIDIdent
  };

  void InitProperties() override;
  void InitRuntime() override;
  // The ground-type count of its description.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 296; }
  bool CollectionCompareItemID(std::string& id) const override;
  void TreeViewUI_CreateChildNodes() override;
  bool ClassIsValid(TG_Varnik* AClass, TTG_ValidInfo& ValidInfo) override;

  double Top() const { return GetPVReal(TopIdent); }
  void SetTop(double value) { SetPVReal(TopIdent, value); }
  bool TopDefined() const { return GetPVBoolean(TopDefinedIdent); }
  void SetTopDefined(bool value) { SetPVBoolean(TopDefinedIdent, value); }
  double Bottom() const { return GetPVReal(BottomIdent); }
  void SetBottom(double value) { SetPVReal(BottomIdent, value); }
  bool BottomDefined() const { return GetPVBoolean(BottomDefinedIdent); }
  void SetBottomDefined(bool value) { SetPVBoolean(BottomDefinedIdent, value); }
  TGClass_UGL_Description* UGL_Description() const;
  std::string Description() const { return GetPVString(DescriptionIdent); }
  void SetDescription(std::string_view value) { SetPVString(DescriptionIdent, value); }
  bool PlotToGraphic() const { return GetPVBoolean(PlotToGraphicIdent); }
  bool TransparentGraphic() const { return GetPVBoolean(TransparentGraphicIdent); }
  bool UserDefinedDescription() const { return GetPVBoolean(UserDefinedDescriptionIdent); }
  void SetUserDefinedDescription(bool value) { SetPVBoolean(UserDefinedDescriptionIdent, value); }
  bool AtDefined() const { return GetPVBoolean(AtDefinedIdent); }
  void SetAtDefined(bool value) { SetPVBoolean(AtDefinedIdent, value); }
  std::string UGL_SubLayerGUID() const { return GetPVString(UGL_SubLayerGUIDIdent); }
  std::string UGL_SubLayerStreamGUID() const { return GetPVString(UGL_SubLayerStreamGUIDIdent); }
  void SetUGL_SubLayerStreamGUID(std::string_view value) { SetPVString(UGL_SubLayerStreamGUIDIdent, value); }

  TGClass_UGL_Layer* UGL_Layer() const;
  TGClass_UGL_LayerData* UGL_LayerData() const;
  TGClass_UGL_Borehole* UGL_Borehole() const;

  double TopCalculated() const;
  double BottomCalculated() const;
  double RemarkDepth() const;
  std::string DescriptionWithoutLF() const;
  std::string LayerPreviewText() const;
  // The SUBLAYER element; empty without an enclosing borehole.
  void UGLXML(TUGLXMLNode& ParentNode, std::uint8_t TranslateTRC);
  void GenerateDescription();
  void CheckAutoCalcDescription();
  void BuildGUIDS(bool AClear);

  // Run time.
  bool MustCalcDescription = false;
};

// Class ID 558.
class TGClass_UGL_SubLayers : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 3958
  std::uint16_t GetClassChangeMsg() const override { return 296; }
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_UGL_SubLayer* SubLayer(std::int32_t index) const;
  void BuildGUIDS(bool AClear);
};

// Class ID 559: a main layer; it stores its bottom, its top is the previous layer's bottom.
class TGClass_UGL_Layer : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    BottomIdent = 1, UGL_DescriptionIdent, UGL_SubLayersIdent, DescriptionIdent, UserDefinedDescriptionIdent,
    GroundUnitIdent, UnitSymbolIdent, UGL_LayerGUIDIdent, UGL_LayerStreamGUIDIdent
  };

  void InitProperties() override;
  void InitRuntime() override;
  // The ground-type count of the description; a sample layer drops its sub-layers.
  void AfterInitProperties() override;
  std::string GetUserClassName() const override;
  std::int32_t GetImageIndex() const override;
  std::uint16_t GetClassChangeMsg() const override { return 296; }
  void ExecutePasteFromClipboard(TG_Varnik* clipClass, TClipInsertOption insertOption) override;
  bool CollectionCompareItemID(std::string& id) const override;
  void AfterUserAddCollectionItem() override;
  void TreeViewUI_CreateChildNodes() override;
  bool ClassIsValid(TG_Varnik* AClass, TTG_ValidInfo& ValidInfo) override;

  double Bottom() const { return GetPVReal(BottomIdent); }
  void SetBottom(double value) { SetPVReal(BottomIdent, value); }
  TGClass_UGL_Description* UGL_Description() const;
  TGClass_UGL_SubLayers* UGL_SubLayers() const;
  std::string Description() const { return GetPVString(DescriptionIdent); }
  void SetDescription(std::string_view value) { SetPVString(DescriptionIdent, value); }
  bool UserDefinedDescription() const { return GetPVBoolean(UserDefinedDescriptionIdent); }
  void SetUserDefinedDescription(bool value) { SetPVBoolean(UserDefinedDescriptionIdent, value); }
  std::string GroundUnit() const { return GetPVString(GroundUnitIdent); }
  void SetGroundUnit(std::string_view value) { SetPVString(GroundUnitIdent, value); }
  std::string UnitSymbol() const { return GetPVString(UnitSymbolIdent); }
  void SetUnitSymbol(std::string_view value) { SetPVString(UnitSymbolIdent, value); }
  std::string UGL_LayerGUID() const { return GetPVString(UGL_LayerGUIDIdent); }
  std::string UGL_LayerStreamGUID() const { return GetPVString(UGL_LayerStreamGUIDIdent); }
  void SetUGL_LayerStreamGUID(std::string_view value) { SetPVString(UGL_LayerStreamGUIDIdent, value); }

  TGClass_UGL_LayerData* UGL_LayerData() const;
  TGClass_UGL_Borehole* UGL_Borehole() const;
  // The enclosing sample; null for a borehole's own layer.
  const IUGLLayerSample* UGL_Sample() const;
  bool IsSampleLayer() const { return UGL_Sample() != nullptr; }
  TGClass_UGL_Layer* GetPreviousLayer() const;
  TGClass_UGL_Layer* GetNextLayer() const;

  double Top() const;
  double TopSampleLayer() const;
  double BottomSampleLayer() const;
  std::string TopDisplayText() const;
  std::string BottomDisplayText() const;
  std::string DescriptionWithoutLF() const;
  std::string FullLayerDescription() const;
  std::string LayerPreviewText() const;

  // The MAINLAYER element; empty without an enclosing borehole.
  void UGLXML(TUGLXMLNode& ParentNode, std::uint8_t TranslateTRC);
  void GenerateDescription();
  void CheckAutoCalcDescription();
  void CheckAutoCalcDescriptionNextLayer();
  bool CheckInsertToGraphic(bool AutoRange, double RangeTop, double RangeBottom, double& NewTop,
                            double& NewBottom) const;
  // Only with the database switch GroundDescriptionUnitSymbol; null otherwise.
  const TGClass_Dictionary* GetUnitSymbolDictionary() const;
  void BuildGUIDS(bool AClear);

  // Run time.
  bool MustCalcDescription = false;
  bool WasAddedToReport = false;
  bool RuntimeEmptySampleLayer = false;
  TCWB_GrammatikType LastFoundedGrammatik = gcgrat_unknown;

 private:
  void DropSubLayersOfSample();
};

// Class ID 560: the main layers, top to bottom.
class TGClass_UGL_Layers : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  std::string GetUserClassName() const override;  // message 3947
  std::uint16_t GetClassChangeMsg() const override { return 296; }
  void GetClipboardInfo(const TVarnikClass& clipboardClass, TTG_ClipboardInfo& clipboardInfo) const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_UGL_Layer* Layer(std::int32_t index) const;
  void BuildGUIDS(bool AClear);
};

// Class ID 561: the layers of a borehole or of a sample.
class TGClass_UGL_LayerData : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { UGL_LayersIdent = 1 };

  void InitProperties() override;
  std::string GetUserClassName() const override;
  std::uint16_t GetClassChangeMsg() const override { return 296; }

  TGClass_UGL_Layers* UGL_Layers() const;
  std::int32_t LayerCount() const;
  TGClass_UGL_Layer* Layer(std::int32_t index) const;
  // Appends a new main layer.
  TGClass_UGL_Layer* AddLayer(double ABottom);
  // The last layer's bottom; 0 without layers.
  double MaxDepth() const;

  TGClass_UGL_Borehole* UGL_Borehole() const;
  const TGClass_UGL_Conf_Standard* UGL_Conf_Standard() const;
  std::string InterbeddedDictionaryName() const;
  std::string UnitSymbolDictionaryName() const;
  std::string LayerUserClassName(const TGClass_UGL_Description& ADescription) const;
  // Top < ADepth <= Bottom, a depth of 0 in the first layer; null when none holds it.
  TGClass_UGL_Layer* FindMainLayerByDepth(double ADepth) const;
  // Appends top, bottom and the unit per matching layer; true when one matched.
  bool FindAllLayerByGroundUnitName(std::string_view AGroundUnit, TGClass_Table& ADepthTab) const;
  void CreateVarnikLayerTable(TGClass_Table& ALayerTable) const;
  void BuildGUIDS(bool AClear);
};

void ProvideGroundDescLayerClasses();

}  // namespace varnik
