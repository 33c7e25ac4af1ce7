// Offers the persistent classes of the table model to the class-ID table.
#pragma once

namespace varnik {

void ProvideTableClasses();

}  // namespace varnik
