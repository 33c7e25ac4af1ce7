// What the measurement description lends to the layers below it: its parts of the core start
// and the database model's measurement description.
#pragma once

namespace varnik {

// The subsystem number the measurement description registers its core-start parts under.
inline constexpr int kMeasurementSubsystem = 13;

// Registers the core-start parts (create the system description, load "INVDEF.SYS" with its
// repairs, link the dictionary registration's usage question) and the database model's
// measurement description. Start-up only, before the core starts.
void RegisterMeasurementServices();

}  // namespace varnik
