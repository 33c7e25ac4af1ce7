// Object conversion settings: per conversion the object types it applies to, the options of the
// run and its code transformers; the whole configuration is the file "ABDBSEP3.CNV" of the
// configuration folder.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TGClass_DictCodeTransformer;
class TGClass_DictCodeTransformers;
class TGClass_SvzCodeTransformer;

// The layer-description transformations a new conversion imports, in the configuration folder.
inline constexpr std::string_view kSep1Sep3TransformationFile = "SVZ-SEP1-SEP3.trl";

// The options of a conversion run (class ID 829); the Booleans are byte items.
class TGClass_ObjectConvertOptions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    HandleIncompleteTextsIdent = 1,
    MainRockCorrectionIdent,
    ExtractErrataIdent,
    ExtractSublayersIdent,
    ReportPathIdent,
    CasingIdent,
    SamplingIdent,
    DataSequencesIdent
  };

  bool HandleIncompleteTexts() const { return GetPVBoolean(HandleIncompleteTextsIdent); }
  void SetHandleIncompleteTexts(bool value) { SetPVBoolean(HandleIncompleteTextsIdent, value); }
  bool MainRockCorrection() const { return GetPVBoolean(MainRockCorrectionIdent); }
  void SetMainRockCorrection(bool value) { SetPVBoolean(MainRockCorrectionIdent, value); }
  bool ExtractErrata() const { return GetPVBoolean(ExtractErrataIdent); }
  void SetExtractErrata(bool value) { SetPVBoolean(ExtractErrataIdent, value); }
  bool ExtractSublayers() const { return GetPVBoolean(ExtractSublayersIdent); }
  void SetExtractSublayers(bool value) { SetPVBoolean(ExtractSublayersIdent, value); }
  // The folder of the conversion report.
  std::string ReportPath() const { return GetPVString(ReportPathIdent); }
  void SetReportPath(std::string_view value) { SetPVString(ReportPathIdent, value); }
  bool Casing() const { return GetPVBoolean(CasingIdent); }
  void SetCasing(bool value) { SetPVBoolean(CasingIdent, value); }
  bool Sampling() const { return GetPVBoolean(SamplingIdent); }
  void SetSampling(bool value) { SetPVBoolean(SamplingIdent, value); }
  bool DataSequences() const { return GetPVBoolean(DataSequencesIdent); }
  void SetDataSequences(bool value) { SetPVBoolean(DataSequencesIdent, value); }

  void InitProperties() override;
  // Message 6611.
  std::string GetUserClassName() const override;
};

// One conversion (class ID 830).
class TGClass_ObjectConversion : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    NameIdent = 1,
    ObjectTypesIdent,
    ObjectConvertOptionsIdent,
    GenCodeTransformerIdent,
    SvzCodeTransformerIdent,
    DictTransformersIdent
  };

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  // One object type a line.
  std::string ObjectTypes() const { return GetPVString(ObjectTypesIdent); }
  void SetObjectTypes(std::string_view value) { SetPVString(ObjectTypesIdent, value); }

  TGClass_ObjectConvertOptions* GetObjectConvertOptions() const;
  TGClass_DictCodeTransformer* GetGenCodeTransformer() const;
  TGClass_SvzCodeTransformer* GetSvzCodeTransformer() const;
  TGClass_DictCodeTransformers* GetDictTransformers() const;

  // A line of ObjectTypes equals AObjectType ignoring case; an empty type never matches.
  bool HasObjectType(std::string_view AObjectType) const;
  // Without the standard file and with "SVZ-SEP1-SEP3.trl" in the configuration folder: that
  // file imported into the layer-description transformer, then the default general
  // transformations. Otherwise the conversion stays as it is: the standard file holds whole
  // configurations, and defaults belong only where no saved settings exist.
  void Initialize();
  // The default general transformations of an "S3STAMM" conversion, appended in their order.
  void AddDefaultGeneralTransformations();

  void InitProperties() override;
  // Name; empty when it is empty.
  std::string GetUserClassName() const override;
};

// The conversions (class ID 831).
class TGClass_ObjectConversions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_ObjectConversion* Conversion(std::int32_t index) const;
  TGClass_ObjectConversion* AddConversion();
  // The first conversion whose HasObjectType is true; null without one.
  TGClass_ObjectConversion* GetObjectConversion(std::string_view AObjectType) const;

  void InitProperties() override;
  // Message 6087.
  std::string GetUserClassName() const override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
};

// What the settings tree shows of a conversion: the SEP3 options or other transformers.
enum TObjConvType : std::uint8_t { cotSep3, cotOther };

// The configuration, root of "ABDBSEP3.CNV" (class ID 832). Streams of a major version below 2
// hold 8-bit texts; their reader alone is set to them.
class TGClass_ObjectConvertConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ObjectConversionsIdent = 1 };

  // Run time only, never stored.
  TObjConvType ConversionType = cotSep3;

  TGClass_ObjectConversions* GetObjectConversions() const;
  TGClass_ObjectConversion* GetObjectConversion(std::string_view AObjectType) const;

  // The standard file loaded when it exists; otherwise one new conversion, initialised.
  void Initialize();
  // EVarnikError 1044 with the file name when the standard file does not exist; reading
  // errors reach the caller.
  void LoadStandard();
  void SaveStandard();

  void InitProperties() override;
  // A copy keeps ConversionType: the settings tree of the copy shows the same children.
  void AssignRuntime(const TG_Varnik& source) override;
  // Message 6093.
  std::string GetUserClassName() const override;
};

// The configuration's standard file (the system configuration's SEP3ConvConf) and the
// transformation file beside it, resolved; empty without an application configuration.
std::string ObjectConvertStandardFile();
std::string Sep1Sep3TransformationFile();

// Offers the four classes to the class-ID table and registers their item names.
void ProvideObjectConversionClasses();

}  // namespace varnik
