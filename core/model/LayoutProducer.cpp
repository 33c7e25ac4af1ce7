// The slot of the graphics engine's layout producer.
#include "core/model/LayoutProducer.h"

namespace varnik {

VARNIK_VALUE_SLOT(LayoutProducerFactory, TLayoutProducerFactory, "RegisterLayoutProducer",
                  "graphic documents (graphics/document)");

}  // namespace varnik
