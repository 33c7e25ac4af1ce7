// The global publications as the object manager's system branch lists them.
#pragma once

namespace varnik {

// Fills the system branch's publication slot with the global publication list.
void RegisterSystemPublicationListAdapter();

}  // namespace varnik
