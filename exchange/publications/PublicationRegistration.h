// The publication framework's registration: its classes, and the core start's step that
// reads the application's publications.
#pragma once

namespace varnik {

// Offers the framework's classes (elements, publications, methods) for their class IDs.
void ProvidePublicationFrameworkClasses();
// The publication step of the core start: makes and reads the global list; its freer frees it.
void RegisterPublicationServices();

}  // namespace varnik
