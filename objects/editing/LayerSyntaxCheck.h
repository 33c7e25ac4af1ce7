// The layer-description syntax check the edit object asks before it accepts a layer record and
// the objects' syntax check of whole layer tables run. The layer queries, which lie above the
// objects, register the check at start-up; until then no object type has a syntax class and the
// rule is skipped.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_Record;
class TGClass_VarnikObject;

class ILayerSyntaxCheck {
 public:
  virtual ~ILayerSyntaxCheck() = default;
  // -1 when the object type has no syntax class for the layer table.
  virtual std::int32_t GetSyntaxOperationID(std::string_view AObjectType, std::string_view ALayerTableDesc) const = 0;
  // The error text of the record's layer description with the object's layer-query information,
  // empty when it is valid; a field may be named in a last "[...]" part.
  virtual std::string CheckSchichtSyntax(TGClass_VarnikObject& AObject, std::string_view ALayerTableDesc,
                                         const TGClass_Record& ARecord) const = 0;
};

// No layer queries: no syntax class, nothing to report.
class TNoLayerSyntaxCheck : public ILayerSyntaxCheck {
 public:
  std::int32_t GetSyntaxOperationID(std::string_view, std::string_view) const override { return -1; }
  std::string CheckSchichtSyntax(TGClass_VarnikObject&, std::string_view, const TGClass_Record&) const override {
    return {};
  }
};

// Answers the one registered before; null puts the neutral check back.
std::unique_ptr<ILayerSyntaxCheck> RegisterLayerSyntaxCheck(std::unique_ptr<ILayerSyntaxCheck> ACheck);
// Never null.
const ILayerSyntaxCheck* LayerSyntaxCheck();

}  // namespace varnik
