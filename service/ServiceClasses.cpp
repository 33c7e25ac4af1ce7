#include "service/ServiceClasses.h"

namespace varnik {

void ProvideServiceHostClasses() {}

}  // namespace varnik
