// What a picture element asks of the data road (which graphics does not reach): the class data
// an object draws itself (the documents come from its frame's database view, FrameDatabase.h).
// A concern of the frame data source, neutral until drawings/data fills it.
#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class IDocumentDrawTarget;
class TG_Varnik;
struct TDocumentRect;

class IPictureElementServices {
 public:
  virtual ~IPictureElementServices() = default;

  // The object draws the class data ASource names into the rectangle; false when nothing was drawn.
  virtual bool DrawObjectClassData(TG_Varnik& /*AObject*/, std::string_view /*ASource*/, IDocumentDrawTarget& /*DrawDC*/,
                                   const TDocumentRect& /*DestinationRectangle*/) const {
    return false;
  }
};

}  // namespace varnik
