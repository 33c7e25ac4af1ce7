// What the graphics library lends to the layers below it, registered at start-up.
#pragma once

namespace varnik {

// The RTF holder's renderer on the drawing device and the document fillers' layout producer.
void RegisterGraphicsServices();
void RegisterGraphicLayoutProducer();

}  // namespace varnik
