// What a picture element asks of the data road (which graphics does not reach): the document
// roots of its database, the preparation of a stored document for display, and the class data
// an object draws itself. A concern of the frame data source, neutral until drawings/data fills it.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class IDocumentDrawTarget;
class TG_Varnik;
class TGClass_DocumentItem;
struct TDocumentRect;

class IPictureElementServices {
 public:
  virtual ~IPictureElementServices() = default;

  // The database's "DocumentRoots"; none until the server answers.
  virtual std::vector<std::string> DocumentRoots(TG_Varnik& /*ADatabase*/) const { return {}; }
  // Prepares the item's content for drawing in a graphic, its loaded data kept.
  virtual void PrepareDocumentForDisplay(TG_Varnik& /*ADatabase*/, TGClass_DocumentItem& /*AItem*/) const {}
  // The object draws the class data ASource names into the rectangle; false when nothing was drawn.
  virtual bool DrawObjectClassData(TG_Varnik& /*AObject*/, std::string_view /*ASource*/, IDocumentDrawTarget& /*DrawDC*/,
                                   const TDocumentRect& /*DestinationRectangle*/) const {
    return false;
  }
};

}  // namespace varnik
