// The graphics engine as document fillers see it: a layout prepared from a parameter text (the
// portal request's ini form), then one picture or one element's text produced from it. The
// graphics library registers the factory at start-up; until then there is none.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/util/RegisteredSlot.h"

namespace varnik {

class ILayoutProducer {
 public:
  virtual ~ILayoutProducer() = default;
  // The password travels beside the text, never inside it; an implementation writes it into no
  // error text, log line or answer.
  virtual void PrepareLayout(std::string_view AParameterText, std::string_view APassword) = 0;
  // The picture of the prepared layout in the "ImageType" the parameter text names.
  virtual std::vector<std::uint8_t> ProduceImage() = 0;
  // The text of the element the parameter text names by "ElementName"; none without one.
  virtual std::optional<std::string> ProduceText() = 0;
};

using TLayoutProducerFactory = std::function<std::unique_ptr<ILayoutProducer>()>;
TRegisteredValue<TLayoutProducerFactory>& LayoutProducerFactory();

}  // namespace varnik
