// Start-up of the objects library: its persistent classes for the class-ID table and the
// services it lends to the lower layers.
#pragma once

namespace varnik {

// Offers every class of the library (location objects, object records, measurement records) to
// the class registry; called at start-up before the lists run.
void ProvideObjectClasses();
// Lends the record-macro translation of query rows to the query model, and registers the
// ground-description registry's and the data-sequence import filters' parts of the core start.
void RegisterObjectServices();
// Lends CreateDemoObjects to the demonstration database of the database model.
void RegisterDemoObjects();

}  // namespace varnik
