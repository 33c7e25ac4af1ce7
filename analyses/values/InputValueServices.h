// The classes of the input property values and what they lend the layer-query operations below.
#pragma once

namespace varnik {

// Classes 866, 867 and 812.
void ProvideInputValueClasses();
// The geothermic operation's formula parameters and the alignment of its parameter values.
void RegisterInputValueServices();
// The input values of OpenDocument templates (exchange/odt) as analysis input values.
void RegisterOdtInputValues();

}  // namespace varnik
