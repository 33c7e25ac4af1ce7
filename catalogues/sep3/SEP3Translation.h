// Reading a built SEP3 code tree: the plain-text translation of a coded layer text, the
// readable marker texts, and the grain-fraction parts and consistency signs of a layer picture.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "core/util/SignRecords.h"
#include "core/util/TranslateOptions.h"

namespace varnik {

class ILoadedDictionaries;
class TVarnikTreeSEP3;

// Builds Tree from Inhalt in the dictionary DictionaryDesc and translates it into language
// TranslateTRC; DictionaryKA4 is not used. With TranslateNodeChars the marker texts of the
// tree are made readable afterwards.
std::string Translate(TVarnikTreeSEP3& Tree, std::string_view DictionaryDesc, bool DictionaryKA4,
                      std::string_view Inhalt, std::int32_t TranslateTRC, TWB_WhatText TranslateTXWhat,
                      bool TranslateNodeChars, bool AppendBlanks);

// Every node whose whole text is a marker gets the message text for it; DictionaryKA4 is not used.
void ReplaceNodeChars(TVarnikTreeSEP3& Tree, bool DictionaryKA4);

// Builds Tree from Inhalt and adds its grain-fraction parts to GAnteile and its consistency
// signs to the free entries of Konsistenz.
void GAnteile(TVarnikTreeSEP3& Tree, std::string_view DictionaryDesc, std::string_view Inhalt,
              std::int32_t TranslateTRC, TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz);

// The same on a tree of their own for callers without one; the tree reads Dictionaries, the
// system registration when null.
std::string SEP3Translate(std::string_view DictionaryDesc, bool DictionaryKA4, std::string_view Inhalt,
                          std::int32_t TranslateTRC, TWB_WhatText TranslateTXWhat, bool TranslateNodeChars,
                          bool AppendBlanks, const ILoadedDictionaries* Dictionaries = nullptr);
void SEP3GAnteile(std::string_view DictionaryDesc, std::string_view Inhalt, std::int32_t TranslateTRC,
                  TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz);

}  // namespace varnik
