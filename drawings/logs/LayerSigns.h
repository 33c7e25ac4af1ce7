// The composed sign of one layer record: its coded sign parts turned into main, sub, additional
// and legend signs, as the layer column and its components draw them.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/util/BoreholeTypes.h"
#include "core/util/SignRecords.h"
#include "objects/location/LayerSignParts.h"

namespace varnik {

class TGClass_Record;
class TGClass_TableStructure;
class TGClass_VarnikObject;
class TSGN_SgnReg;
struct TSVO_ColumnSignSettings;

// Whether a sign number is an additional sign (SgnAddA, SgnAddB) of the sign library in use.
using TIsAdditionalSign = std::function<bool(std::int32_t ASignNumber)>;

// The composition proper, from parts already read; ASign starts empty.
void ComposeLayerSign(const TWBO_GAnteile& AParts, const TIsAdditionalSign& AIsAdditional,
                      TLayerSignType ASignType, TLayerSign& ASign);

// The signs of the rows of one structure at one description level, with what every row shares
// (the sign fields, the sign table of ATRCDrv) found once.
class TLayerSignComposer {
 public:
  TLayerSignComposer(const TGClass_VarnikObject& AObject, const TGClass_TableStructure& AStructure,
                     std::uint8_t ATRCDrv, std::uint8_t ATextTRC, std::uint8_t ALevel, TLayerSignType ASignType);
  // As LAYERS_ComposeRecordSign for a row of the structure, into a sign still as it was made (a
  // new picture's): a sign with its ten legend texts is not emptied a second time.
  void ComposeNew(const TGClass_Record& ARecord, TLayerSign& ANewSign, TConsistencyRefs& AKonsistenz) const;

 private:
  TLayerSignFields FFields;
  std::uint8_t FTRCDrv, FTextTRC;
  TLayerSignType FSignType;
  std::string FSignTable;
  const TSGN_SgnReg* FRegistry = nullptr;
};

// The sign of a record at a description level: its sign parts and consistency marks read by the
// object, composed with the sign library of the sign translation type ATRCDrv.
void LAYERS_ComposeRecordSign(const TGClass_VarnikObject& AObject, const TGClass_Record& ARecord,
                              const TGClass_TableStructure& AStructure, std::uint8_t ATRCDrv,
                              std::uint8_t ATextTRC, std::uint8_t ALevel, TLayerSignType ASignType,
                              TLayerSign& ASign, TConsistencyRefs& AKonsistenz);

// A component's sign: with DoMerge composed at SignLevel and given the main background of the
// BackColorLevel sign, else composed at MergeLevel.
void LAYERS_ComposeMergedRecordSign(const TGClass_VarnikObject& AObject, const TGClass_Record& ARecord,
                                    const TGClass_TableStructure& AStructure,
                                    const TSVO_ColumnSignSettings& ASettings, TLayerSign& ASign);

}  // namespace varnik
