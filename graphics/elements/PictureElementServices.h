// What a picture element asks of the data road (which graphics does not reach): the document
// roots of its database and the preparation of a stored document for display. A concern of the
// frame data source, neutral until drawings/data fills it. (An object draws its class data itself:
// IFrameObjectView.)
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TG_Varnik;
class TGClass_DocumentItem;

class IPictureElementServices {
 public:
  virtual ~IPictureElementServices() = default;

  // The database's "DocumentRoots"; none until the server answers.
  virtual std::vector<std::string> DocumentRoots(TG_Varnik& /*ADatabase*/) const { return {}; }
  // Prepares the item's content for drawing in a graphic, its loaded data kept.
  virtual void PrepareDocumentForDisplay(TG_Varnik& /*ADatabase*/, TGClass_DocumentItem& /*AItem*/) const {}
};

}  // namespace varnik
