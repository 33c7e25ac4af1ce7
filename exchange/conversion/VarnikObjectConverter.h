// The object converter (class 1237): a location object of the destination object type that the
// conversions fill table by table from a source object, with the code transformation of copied
// tables and the layer-description version copy they share, and the SEP to SEP3 run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "objects/location/VarnikObject.h"

namespace varnik {

class TGClass_DictCodeTransformer;
class TGClass_ObjectConversion;
class TGClass_ObjectConvertOptions;
class TGClass_SvzCodeTransformer;
class TLayerStatistic;
class TStringList;

// The layer-description keys the SEP to SEP3 run tells apart by the source's object type.
enum class TSEP3SourceKey : std::uint8_t { Other, SepStandard, Senbl, SH, MVP, GSA, LGRB2, SEP3 };
// By descriptor, ignoring case.
TSEP3SourceKey SEP3SourceKeyOf(std::string_view AObjectDescriptor);

struct TSEP3ConversionRun;

class TGClass_VarnikObjectConverter : public TGClass_VarnikObject {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_VarnikObjectConverter();
  ~TGClass_VarnikObjectConverter() override;

  void InitRuntime() override;
  void FreeRuntime() override;

  // Frees the transformer held; with one given, holds a full copy of it.
  void CONVERT_InitTransformer(const TGClass_DictCodeTransformer* ATransformer);
  const TGClass_DictCodeTransformer* DictTransformer() const { return FDictTransformer.get(); }

  // The generic conversion driven by a configured object conversion.
  void CONVERT_ObjectConvert(TGClass_VarnikObject& SourceObject, const TGClass_ObjectConversion& AObjConversion);
  // Recodes D, copied by field name from S, through the transformer held. A destination record
  // is paired with the source record of its record ID: the copy keeps the IDs but leaves out
  // records without values, so positions would pair later records with the wrong codes.
  void TransformTableCodes(const TGClass_Table* S, TGClass_Table* D, bool AQualifiedOnly);
  // The rows of ATableDesc as a new layer-description version AVersion (counted up when the
  // version table was made); the version's master record, or null.
  TGClass_Record* CopyLayerDescriptionVersion(TGClass_VarnikObject& SourceObject, std::string_view ATableDesc,
                                              std::int32_t ASuffix, std::int32_t& AVersion,
                                              const TGClass_ObjectConversion* AObjConversion);

  // Fills the converter, of the SEP3 type, from a source of the older keys. The layer
  // conversion and the ground water change the source's rows: a caller must not save it.
  void CONVERT_SEPToSEP3(TGClass_VarnikObject& SourceVarnikObject, TStringList& AnErrList,
                         TLayerStatistic& AStatisticObj, const TGClass_ObjectConvertOptions* AObjectConvertOptions,
                         const TGClass_SvzCodeTransformer* ASvzTransformer);

  // Fill the converter, of the LGRB2 type "LGRBSTV2", from a SEP object (recoded through
  // "SEPTOLGRB2.INI", whose absence raises before anything changes) or an LGRB1 object.
  // AObjConversion must be given whenever the converter holds a code transformer.
  void CONVERT_SEPToLGRB2(TGClass_VarnikObject& SourceObject, const TGClass_ObjectConversion* AObjConversion);
  void CONVERT_LGRB1ToLGRB2(TGClass_VarnikObject& SourceObject);
  // Fills the converter, of the DABO type, from a SEP object; the layer converter's messages are
  // appended to AnErrList under the object's long name.
  void CONVERT_SEPToDABO(TGClass_VarnikObject& SourceObject, const TStringList& APetroConvList,
                         const TStringList& AGeneseConvList, const TStringList& AStratConvList, TStringList& AnErrList,
                         TLayerStatistic& AStatisticObj);
  // Fills the converter, of the Zozirezer type "NUED4022", from a SEP object. The ground-water
  // step takes the levels' texts out of the source's rows: a caller must not save the source.
  void CONVERT_SEPToZozirezer(TGClass_VarnikObject& SourceObject);

  std::string FSep3ShortName;
  std::string FSep3LocName;

 private:
  // The master data (SEP3MasterData.cpp).
  void SEP3_SepMasterData(TGClass_VarnikObject& ASource, TSEP3SourceKey AKey);
  void SEP3_LgrbDrillingDate(TGClass_VarnikObject& ASource);
  void SEP3_DinNotes(TGClass_VarnikObject& ASource);
  void SEP3_ShMasterData(TGClass_VarnikObject& ASource);
  void SEP3_ShRestWater(TGClass_VarnikObject& ASource);
  void SEP3_MvpMasterData(TGClass_VarnikObject& ASource);
  // Copies the source table into ADestination and recodes it when a rule names ADestination.
  bool SEP3_CopyWhenRuleNames(TGClass_VarnikObject& ASource, std::string_view ASourceTable,
                              std::string_view ADestination);
  void SEP3_Report(TSEP3ConversionRun& ARun);

  // The layer descriptions (SEP3LayerConversion.cpp).
  void SEP3_LayerDescriptions(TSEP3ConversionRun& ARun);
  TGClass_Record* SEP3_PrepareLayerVersionMaster(TSEP3ConversionRun& ARun, std::int32_t AVersion, bool AInSource,
                                                 std::int32_t AShSuffix);
  void SEP3_ConvertLayerRows(TSEP3ConversionRun& ARun, TGClass_Table& S, TGClass_Table& D, std::int32_t& AVersion,
                             bool AInterpretation, std::int32_t AOffset);
  bool SEP3_HasInterpretationCodes(const TSEP3ConversionRun& ARun, const TGClass_Table& S) const;

  // Ground water, samples, well construction, soundings, qualified recodes (SEP3Tables.cpp).
  void SEP3_GroundWaterFromLayerCodes(TSEP3ConversionRun& ARun);
  void SEP3_Samples(TSEP3ConversionRun& ARun);
  void SEP3_WellConstruction(TSEP3ConversionRun& ARun);
  void SEP3_Soundings(TSEP3ConversionRun& ARun);
  void SEP3_QualifiedRecodes(TSEP3ConversionRun& ARun);
  // Copy by field name, then the code transformation from the same source table.
  void SEP3_CopyAndTransform(TGClass_VarnikObject& ASource, std::string_view ASourceTable,
                             std::string_view ADestination, const TStringList* AChangeList = nullptr);

  // The LGRB2 conversions (LGRB2Conversion.cpp).
  void LGRB2_TransformTable(TGClass_VarnikObject& ASource, std::string_view ASourceTable,
                            std::string_view ADestination, const TGClass_ObjectConversion* AObjConversion);
  void LGRB2_DrillingDate(TGClass_VarnikObject& ASource);

  std::unique_ptr<TGClass_DictCodeTransformer> FDictTransformer;
};

// Offers classes 1237 and 1339 to the class-ID table.
void ProvideConversionClasses();

}  // namespace varnik
