// The XML export's classes: templates, nodes, transform items, code lists and errors.
#pragma once

namespace varnik {

// Offers the XML export's classes for their class IDs, with the names of their items.
void ProvideXmlExportClasses();

}  // namespace varnik
