// Start-up of the site plans, their lists and the scale-bar parameters.
#pragma once

namespace varnik {

void ProvideSitePlanClasses();

}  // namespace varnik
