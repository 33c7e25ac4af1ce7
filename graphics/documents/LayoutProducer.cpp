// The layout producer of document fillers on a new graphic per run: the portal road's
// preparation, then its picture or an element's text.
#include "graphics/documents/GraphicsServices.h"

#include <memory>

#include "core/model/LayoutProducer.h"
#include "graphics/document/Graphic.h"
#include "graphics/document/PortalOutput.h"
#include "graphics/document/PortalRequest.h"

namespace varnik {

namespace {

class TGraphicLayoutProducer final : public ILayoutProducer {
 public:
  void PrepareLayout(std::string_view AParameterText, std::string_view APassword) override {
    FRequest = PortalRequestFromIniText(AParameterText);
    FRequest.Password = APassword;
    FGraphic = TG_Varnik::CreateRoot<TGClass_Graphic>();
    FGraphic->PORTAL_PrepareLayout(FRequest, true, false);
    // The password served the preparation; nothing keeps it afterwards.
    FRequest.Password.clear();
  }

  std::vector<std::uint8_t> ProduceImage() override {
    if (FGraphic == nullptr) return {};
    const std::string bytes = EncodePortalImage(FGraphic->PORTAL_RecordImage(FRequest));
    return {bytes.begin(), bytes.end()};
  }

  std::optional<std::string> ProduceText() override {
    std::string text;
    if (FGraphic == nullptr || !FGraphic->PORTAL_ProduceText(FRequest, text)) return std::nullopt;
    return text;
  }

 private:
  TPortalRequest FRequest;
  std::unique_ptr<TGClass_Graphic> FGraphic;
};

}  // namespace

void RegisterGraphicLayoutProducer() {
  LayoutProducerFactory().Replace([] { return std::unique_ptr<ILayoutProducer>(new TGraphicLayoutProducer()); });
}

}  // namespace varnik
