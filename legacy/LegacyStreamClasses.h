// The registry of the legacy stream classes: every class that older releases stored, under its
// 16-bit type code. Filled once at start-up, before any older file is read.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "core/model/LegacyStream.h"

namespace varnik {

// Registers every legacy class this library reads; a later call does nothing.
void RegisterLegacyStreamClasses();

// One class under its code; the reader creates it empty (no fields read yet).
template <typename T>
void RegisterLegacyClass(std::int16_t code, std::string name) {
  RegisterStreamClass(TSObjectClass{std::move(name), []() -> std::unique_ptr<TSObject> { return std::make_unique<T>(); }},
                      code);
}

// The families, each beside its classes.
void RegisterLegacyCollectionClasses();
void RegisterLegacyDefinitionClasses();   // object types, masks, validators
void RegisterLegacyDictionaryClasses();
void RegisterLegacyMeasurementClasses();  // measurement description, comparison lists, selections
void RegisterLegacyQueryClasses();        // object and layer queries
void RegisterLegacyChartClasses();        // charts and project parameters
void RegisterLegacyObjectClasses();       // location objects, import filters, document trees
void RegisterLegacyDrawRecordClasses();   // objects inside drawing records: bitmaps, transfer options, table columns
void RegisterLegacyElementClasses();      // graphic elements, group wrappers, log-column elements
void RegisterLegacySignClasses();         // symbol and sign libraries, user palettes
void RegisterLegacyGraphicClasses();      // graphics, layers, sections, site plans, scenes, layout lists

}  // namespace varnik
