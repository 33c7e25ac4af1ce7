// Start-up of the cross-sections: the classes of the folder.
#pragma once

namespace varnik {

void ProvideSectionClasses();

}  // namespace varnik
