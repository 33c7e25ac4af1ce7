// What the borehole log columns read of one layer or sub layer of a structured layer
// description, through the class-data virtuals of TG_Varnik: the description classes lie far
// above the columns' data preparation, which knows them only by these values.
#pragma once

#include <string>

namespace varnik {

struct TGroundLayerInfo {
  double Top = 0;
  double Bottom = 0;
  std::string Description;  // the layer's description text
  std::string GroundUnit;
  std::string UnitSymbol;
  int GroundTypeCount = 0;               // ground types of the layer's description
  bool RuntimeEmptySampleLayer = false;  // a main layer made for a sample: no generated text
  // The layer-query classification of the layer's description.
  std::string VLQ_ID;
  std::string VLQ_NAME;
  std::string VLQ_RESULT;
};

struct TGroundSubLayerInfo {
  double Top = 0;
  double Bottom = 0;
  bool TopDefined = false;
  bool BottomDefined = false;
  double TopCalculated = 0;
  double BottomCalculated = 0;
  double RemarkDepth = 0;  // where the sub layer's text is placed
  bool PlotToGraphic = false;       // item 7: drawn as a component of its layer
  bool TransparentGraphic = false;  // item 8
  std::string Description;
  int GroundTypeCount = 0;
  std::string VLQ_ID;
  std::string VLQ_NAME;
  std::string VLQ_RESULT;
};

// One sample layer of a borehole, as the summary tables read it: the sample and layer indexes
// address it again when it is marked or translated.
struct TSampleLayerInfo {
  int SampleIndex = -1;
  int LayerIndex = -1;
  double Top = 0;
  double Bottom = 0;
  std::string Description;
};

}  // namespace varnik
