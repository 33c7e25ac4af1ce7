// The SEP to Zozirezer conversion: tables copied by field name into their "NUE" counterparts and
// the ground-water levels of the layer description as records of "NUEGW".
#include <string>

#include "core/text/DateText.h"
#include "core/text/NumberText.h"
#include "core/text/TextCase.h"
#include "exchange/conversion/SEP3ConversionRun.h"
#include "model/tables/TableData.h"
#include "objects/location/GroundwaterPictures.h"
#include "objects/location/LogPictures.h"

namespace varnik {

namespace {

// Point form with 2 decimals; empty for a missing depth.
std::string DepthText(double ADepth) { return ADepth == ADepth ? FloatToStrFixedPoint(ADepth, 2) : std::string(); }

// The level's text read in the locale's date order, as the stored date; empty when it is none.
std::string DateText(const TSVO_GWaterPic& APicture) {
  // Zero stands for text that is no date, which leaves the field empty instead of storing a false
  // date.
  const double date = LocalOrderTextToDate(APicture.Txt);
  return date != 0 ? DateToDottedText(date) : std::string();
}

// A level fills two neighbouring fields, depth and then date: position 3 writes fields 3 and 4,
// position 6 writes 6 and 7.
void SetLevel(const TGClass_Table& ATable, TGClass_Record& ARecord, std::int32_t ADepthPosition,
              const TSVO_GWaterPic& APicture) {
  SetFieldAt(ATable, ARecord, ADepthPosition, DepthText(APicture.LG));
  SetFieldAt(ATable, ARecord, ADepthPosition + 1, DateText(APicture));
}

// The kinds named here are the ones the conversion requests from GWATER_CalculatePictures; a kind
// added there needs a code here and a place in one of the two loops below.
std::string_view KindCode(std::uint8_t AKind) {
  switch (AKind) {
    case 1: return "gwa";
    case 2: return "gwf";
    case 3: return "gws";
    case 4: return "gwr";
    case 7: return "gwsw";
    default: return {};
  }
}

// Finds the entry by address and keeps AIndex on the same picture when an earlier entry goes. The
// pointer passed in must not be used afterwards.
void RemovePicture(TSVO_GWaterPics& AList, const TSVO_GWaterPic* APicture, std::int32_t& AIndex) {
  for (std::int32_t i = 0; i < AList.Count(); ++i) {
    if (AList.At(i) != APicture) continue;
    AList.AtFree(i);
    if (i < AIndex) --AIndex;
    return;
  }
}

// Falls and rises first, each with its partner level when it has one, then the single levels.
void GroundWaterRecords(TSVO_GWaterPics& APictures, TGClass_Table& AWater) {
  std::int32_t i = 0;
  while (i < APictures.Count()) {
    TSVO_GWaterPic* picture = APictures.At(i);
    // Other kinds stay in the list, either as a possible partner of a later fall or rise or for
    // the second loop.
    if (picture->GWType != 2 && picture->GWType != 3) {
      ++i;
      continue;
    }
    TGClass_Record& record = *AWater.AppendObjectRecord(false);
    SetFieldAt(AWater, record, 2, KindCode(picture->GWType));
    // The partner's level goes to fields 3 and 4 and the picture's own to 6 and 7. Both are
    // written before the partner is removed, and its removal keeps it from getting a second
    // record.
    if (const TSVO_GWaterPic* partner = APictures.FindSecondGW(picture)) {
      SetLevel(AWater, record, 3, *partner);
      SetLevel(AWater, record, 6, *picture);
      RemovePicture(APictures, partner, i);
    } else {
      SetLevel(AWater, record, 3, *picture);
    }
    // The index is not advanced, because the next picture moves into this place. With kinds 1, 2,
    // 7 and the 2 at index 1 paired with the 1, removing the partner makes the index 0, and
    // removing the 2 leaves it on the 7.
    RemovePicture(APictures, picture, i);
  }
  for (std::int32_t k = 0; k < APictures.Count(); ++k) {
    const TSVO_GWaterPic& picture = *APictures.At(k);
    if (picture.GWType != 1 && picture.GWType != 4 && picture.GWType != 7) continue;
    TGClass_Record& record = *AWater.AppendObjectRecord(false);
    SetFieldAt(AWater, record, 2, KindCode(picture.GWType));
    SetLevel(AWater, record, 3, picture);
  }
  // Set once for the whole table, after both loops.
  AWater.GetTableData()->WasUpdateC = true;
}

}  // namespace

void TGClass_VarnikObjectConverter::CONVERT_SEPToZozirezer(TGClass_VarnikObject& SourceObject) {
  const std::string type = SourceObject.ObjectDescriptor();
  // The source type only decides which master table is read: SSGKRZT1 for these three, SSGSTDT1
  // for any other type.
  bool shortKey = false;
  for (std::string_view candidate : {"SSGKRZV1", "SSGBENV1", "SSGD4022"}) shortKey = shortKey || SameTextAscii(type, candidate);
  static constexpr std::string_view kPairs[][2] = {
      {"D4022_01", "D4022_01"}, {"D4022_02", "D4022_02"}, {"SSGPROBE", "NUEPROBE"}, {"ASBBOHRL", "NUEBOHRL"},
      {"ASBVERFL", "NUEVERFL"}, {"ASBROHRE", "NUEROHRE"}, {"ASBSEINB", "NUESEINB"}, {"ASBFILTR", "NUEFILTR"},
      {"ASBSTAMM", "NUESTAMM"}, {"SONDDATA", "SONDDATA"}, {"SONDREG", "SONDREG"}};
  TABLES_AssignDataByFieldName(SourceObject, shortKey ? "SSGKRZT1" : "SSGSTDT1", "NUEKRZT1", nullptr);
  for (const auto& [from, to] : kPairs) TABLES_AssignDataByFieldName(SourceObject, from, to, nullptr);

  TSVO_GWaterPics pictures;
  std::int32_t drawType = 0;
  // This step takes the level texts out of the source rows, so it must run before SSGSVGEO is
  // copied below; otherwise the levels would stand in NUESVGEO as well as in NUEGW.
  GWATER_CalculatePictures(SourceObject, "SSGSVGEO", pictures, drawType, CWB_GWSet{1, 2, 3, 4, 7});
  // NUEGW is requested only when there are levels to store and its structure is known.
  if (pictures.Count() > 0 && TABLES_FindDataStructure("NUEGW") != nullptr)
    if (TGClass_Table* water = TABLES_TableNeeded("NUEGW")) GroundWaterRecords(pictures, *water);

  TABLES_AssignDataByFieldName(SourceObject, "SSGSVGEO", "NUESVGEO", nullptr);
}

}  // namespace varnik
