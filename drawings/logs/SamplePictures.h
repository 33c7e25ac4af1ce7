// The samples column's pictures: one box per sample of the object's sample table, with the
// sign of its type code and its text.
#pragma once

#include <cstdint>
#include <string_view>

#include "objects/location/LogPictures.h"

namespace varnik {

class TGClass_VarnikObject;

inline constexpr std::int32_t kSamplePicturesMade = 0;
inline constexpr std::int32_t kSamplePicturesNoneMade = -1;
inline constexpr std::int32_t kSamplePicturesNotPossible = -2;

// 0 when pictures were made, -1 when samples were selected but none gave a picture, -2 when the
// sample table, one of the two depth fields or any selected sample is missing. Without Auto
// every sample is clipped to Von..Bis; its text still sees the full depths.
std::int32_t SAMPLES_CalculatePictures(TGClass_VarnikObject& AObject, std::int32_t ATRCDrv, std::int32_t TRCTx,
                                       std::string_view AUnitSystem, double Von, double Bis, double Angle, bool Auto,
                                       std::string_view SymbolField, std::string_view Macro, std::string_view PBArten,
                                       std::string_view PBArtenField, bool PBArtenAsExcl,
                                       std::string_view OptionalSelection, TSVO_SamplePics& ResPRBPic,
                                       std::string_view SampleBegField, std::string_view SampleEndField);

}  // namespace varnik
