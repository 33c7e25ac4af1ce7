// Start-up of the layouts: their classes and the slots they fill.
#pragma once

namespace varnik {

void ProvideLayoutClasses();

}  // namespace varnik
