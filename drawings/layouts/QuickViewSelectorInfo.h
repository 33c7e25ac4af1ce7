// What the portal-link settings ask of the quick-view selectors: whether a class is a selector and
// which request values it takes. A slot the selectors fill; until then no class is a selector,
// so a setting shows the class name alone and its parameters as "Not used".
#pragma once

#include <cstdint>
#include <memory>

namespace varnik {

class TG_Varnik;
class TStringList;

class IQuickViewSelectorInfo {
 public:
  virtual ~IQuickViewSelectorInfo() = default;
  // True when AInstance is a quick-view selector: ACount its number of request values (-1 for
  // none), their descriptions appended to AList in order when it is given. Neutral: false.
  virtual bool PortalParameterInfo(TG_Varnik& AInstance, TStringList* AList, std::int32_t& ACount) const;
};

IQuickViewSelectorInfo& QuickViewSelectorInfo();
// Null puts the neutral answer back; the replaced one is handed back.
std::unique_ptr<IQuickViewSelectorInfo> RegisterQuickViewSelectorInfo(std::unique_ptr<IQuickViewSelectorInfo> impl);

}  // namespace varnik
