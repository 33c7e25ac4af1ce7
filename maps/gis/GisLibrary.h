// What the GIS layer's sources share without the library's headers: its process-wide set-up,
// made once before the first use (the drivers, quiet errors, no side files written, no network
// for coordinate systems), and the field conversions of the two writers (memory layers, shape
// files). Handles are the library's own opaque pointers.
#pragma once

#include <string>

#include "maps/gis/GisLayers.h"

namespace varnik {

void EnsureGisLibrary();

// The library's field type (OGRFieldType) a field of the kind is made with.
int OgrFieldTypeOf(TGisFieldKind Kind);
// Sets field Index of the feature (an OGRFeatureH) from its text: numbers in the point form,
// left unset when they do not parse; texts as they are.
void SetFeatureValue(void* Feature, int Index, TGisFieldKind Kind, const std::string& Text);

}  // namespace varnik
