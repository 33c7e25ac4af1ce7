// Sample pictures: the samples of table type 9 selected by kind and selection, clipped to the
// display range and signed by their type code.
#include "drawings/logs/SamplePictures.h"

#include <memory>
#include <string>
#include <vector>

#include "catalogues/dictionaries/DictionaryCodes.h"
#include "catalogues/dictionaries/DictionaryRegistration.h"
#include "core/text/StringList.h"
#include "core/util/MathFunctions.h"
#include "model/definitions/ObjectTypeVars.h"
#include "model/tables/FieldDef.h"
#include "model/tables/FieldDefs.h"
#include "model/tables/Record.h"
#include "model/tables/TableStructure.h"
#include "objects/location/VarnikObject.h"

namespace varnik {
namespace {

// Turns the records that INVID_PrepareINVIDs selects from the object's sample table into picture
// entries inserted into ResPRBPic. The table structure and both depth fields are resolved before
// the selection runs, because every later step needs their indexes. Each record then passes
// through the depth check, the clipping, the sign lookup and the text translation in that order,
// and a record without usable depths is skipped without ending the run.
constexpr std::int32_t kSampleTableType = 9;
// Position, not name, of the field whose display decimals are passed on with the sample's depths.
// A structure with three fields or fewer has no such index and gives 0 decimals.
constexpr std::int32_t kDecimalsFieldIndex = 3;

// A sample without code definition: one main sign of index 0, quantity 1, on background 0,
// drawn with line type 1.
void SetUndefinedSampleSign(TDrawSign& ASign) {
  // The lookup was handed this same sign before it came back without a definition, so anything it
  // may have written is cleared before the single main sign is set.
  ASign.Reset();
  ASign.MainSign[0] = TSignQ{0, 1};
  ASign.MainSignC = 1;
  ASign.BackColor = 0;
}

// Clamps instead of wrapping: 300 becomes 255 and -5 becomes 0, where a bare cast would turn 300
// into 44.
std::uint8_t ByteOf(std::int32_t AValue) {
  return static_cast<std::uint8_t>(AValue < 0 ? 0 : (AValue > 255 ? 255 : AValue));
}

}  // namespace

std::int32_t SAMPLES_CalculatePictures(TGClass_VarnikObject& AObject, std::int32_t ATRCDrv, std::int32_t TRCTx,
                                       std::string_view AUnitSystem, double Von, double Bis, double Angle, bool Auto,
                                       std::string_view SymbolField, std::string_view Macro, std::string_view PBArten,
                                       std::string_view PBArtenField, bool PBArtenAsExcl,
                                       std::string_view OptionalSelection, TSVO_SamplePics& ResPRBPic,
                                       std::string_view SampleBegField, std::string_view SampleEndField) {
  TGClass_TableStructure* structure = AObject.TABLES_FindDataStructure(kSampleTableType, false);
  if (structure == nullptr) return kSamplePicturesNotPossible;
  const TGClass_FieldDefs& fields = *structure->GetFieldDefs();
  const std::int32_t begField = fields.FindFieldIndex(SampleBegField);
  const std::int32_t endField = fields.FindFieldIndex(SampleEndField);
  if (begField < 0 || endField < 0) return kSamplePicturesNotPossible;

  TStringList invids;
  std::vector<TGClass_Record*> records;
  AObject.INVID_PrepareINVIDs(kSampleTableType, {}, PBArten, PBArtenField, PBArtenAsExcl, OptionalSelection, invids,
                              &records);
  if (records.empty()) return kSamplePicturesNotPossible;

  // Only an empty SymbolField falls back to the first primary sign field. A name that is given but
  // not found leaves a negative index, and every sample then gets the undefined sign.
  const std::int32_t signField =
      SymbolField.empty() ? fields.GetFirstPrimarySignField() : fields.FindFieldIndex(SymbolField);
  const TGClass_FieldDef* signFieldDef = signField >= 0 ? fields.FieldDef(signField) : nullptr;
  const std::string dictionaryDesc = signFieldDef != nullptr ? signFieldDef->Field_Dic() : std::string();
  TLTO_CalculatedLocTypeVars variables;
  const double elevation = AObject.GENDATA_GetElevation();
  const TGClass_FieldDef* decimalsField =
      kDecimalsFieldIndex < fields.FieldCount() ? fields.FieldDef(kDecimalsFieldIndex) : nullptr;
  const std::uint8_t decimals =
      ByteOf(decimalsField != nullptr ? decimalsField->GetLayoutUnitSystemDisplayDecimals() : 0);
  TGClass_DictionaryRegistration* registration = SystemDictionaryRegistration();

  for (TGClass_Record* record : records) {
    // Both depths must be filled. An empty one would otherwise be read as a number and place the
    // sample at a depth nobody entered.
    if (record == nullptr || record->GetValueEmpty(begField) || record->GetValueEmpty(endField)) continue;
    const double begin = record->GetValueReal(begField);
    const double end = record->GetValueReal(endField);
    double top = begin;
    double bottom = end;
    // With Auto the full depths stay in top and bottom. Otherwise a sample from 4 to 7 in a range
    // of 5 to 10 becomes 5 to 7, and one outside the range gives no picture.
    if (!Auto && !GetIntervalOverlap(begin, end, Von, Bis, top, bottom)) continue;

    TDrawSign sign;
    bool topDepthOnly = false;
    // The result is null without a registration, without a sign field or when the code is not
    // resolved. All three cases end in the undefined sign with draw type 0, line type 1 and no
    // legend text.
    const TGClass_DictionaryCodeDef* definition =
        registration != nullptr && signField >= 0
            ? registration->SIGN_CalculateSingleSign(record->GetValue(signField), dictionaryDesc, ATRCDrv, sign,
                                                     topDepthOnly)
            : nullptr;
    std::uint8_t drawType = 0;
    std::uint8_t lineType = 1;
    std::int32_t symbolNr = 0;
    std::string legendText;
    if (definition != nullptr) {
      const TGClass_DictionaryCodeGraphic& graphic = *definition->Graphic();
      drawType = ByteOf(graphic.GraphicType());
      lineType = graphic.GetPVByte(TGClass_DictionaryCodeGraphic::LineStyleIdent);
      symbolNr = graphic.SymbolNumber();
      legendText = definition->LongWithoutComment();
    } else {
      SetUndefinedSampleSign(sign);
    }

    // The variables object is shared by all records, so it has to be refilled before each
    // translation or the text would show the previous sample's depths.
    variables.SetPRBInfo(begin, end, elevation, Angle, decimals);
    std::string text = AObject.TRANSLATE_RecordData(Macro, TRCTx, AUnitSystem, record, structure, &variables,
                                                    TSVO_TransOpts{to_UseChar13});
    ResPRBPic.Insert(std::make_unique<TSVO_SamplePic>(top, bottom, sign, drawType, lineType, std::move(text),
                                                      std::move(legendText), symbolNr));
  }
  // Count covers the whole list, including entries it held before the call, so the caller has to
  // pass an empty list for the code to describe this run.
  return ResPRBPic.Count() > 0 ? kSamplePicturesMade : kSamplePicturesNoneMade;
}

}  // namespace varnik
