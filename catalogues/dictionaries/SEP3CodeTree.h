// The SEP3 code tree's syntax check and translation, which the layer-description keys register;
// until they do, a SEP3 content is valid and translates to itself.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "catalogues/DictionaryTypes.h"
#include "core/util/SignRecords.h"

namespace varnik {

class TTG_ValidInfo;

class ISEP3CodeTree {
 public:
  virtual ~ISEP3CodeTree() = default;
  // True when the content has a syntax error (ValidInfo then names it).
  virtual bool CheckSyntax(std::string_view DictionaryDesc, bool DictionaryKA4, std::string_view Inhalt,
                           TTG_ValidInfo& ValidInfo) = 0;
  virtual std::string Translate(std::string_view DictionaryDesc, bool DictionaryKA4, std::string_view Inhalt,
                                std::int32_t TranslateTRC, TWB_WhatText TranslateTXWhat, bool TranslateNodeChars,
                                bool AppendBlanks) = 0;
  // Adds the sign parts and consistency references of a SEP3-coded text; the code tree is built
  // for the call and freed after it.
  virtual void AddSignParts(std::string_view DictionaryDesc, std::string_view Inhalt, std::int32_t ALanguage,
                            TWBO_GAnteile& GAnteile, TConsistencyRefs& Konsistenz) = 0;
};

// The answer of a dictionary that is not loaded: valid, translation unchanged, no sign parts.
class TNoSEP3CodeTree : public ISEP3CodeTree {
 public:
  bool CheckSyntax(std::string_view, bool, std::string_view, TTG_ValidInfo&) override { return false; }
  std::string Translate(std::string_view, bool, std::string_view Inhalt, std::int32_t, TWB_WhatText, bool,
                        bool) override {
    return std::string(Inhalt);
  }
  void AddSignParts(std::string_view, std::string_view, std::int32_t, TWBO_GAnteile&, TConsistencyRefs&) override {}
};

ISEP3CodeTree& SEP3CodeTree();
// Takes the implementation (null: the neutral one again) and hands back the one it replaces.
std::unique_ptr<ISEP3CodeTree> RegisterSEP3CodeTree(std::unique_ptr<ISEP3CodeTree> AImpl);

}  // namespace varnik
