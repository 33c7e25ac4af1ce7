// The page producer that fills "<#...>" tags inside the decorations of the location object's
// text macros.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace varnik {

class TGClass_TableStructure;
class TGClass_VarnikObject;

enum TProducerType : std::uint8_t { transpt_ParamExt, transpt_MesUnit };

// How the values that macros put into a text are written: as they are, percent-encoded for a URL
// query, or escaped for a link target. A run-time choice of the caller, never stored.
enum class TMacroValueEncoding : std::uint8_t { AsIs, URLQuery, LinkTarget };

// The encoding of the translations this thread makes while the scope lives. A translation takes
// it when it starts; translations nested in it (a value's own macros) write as they are, so no
// value is encoded twice.
class TMacroValueEncodingScope {
 public:
  explicit TMacroValueEncodingScope(TMacroValueEncoding AEncoding);
  ~TMacroValueEncodingScope();
  TMacroValueEncodingScope(const TMacroValueEncodingScope&) = delete;
  TMacroValueEncodingScope& operator=(const TMacroValueEncodingScope&) = delete;

 private:
  TMacroValueEncoding FPrevious;
};

TMacroValueEncoding CurrentMacroValueEncoding();

// Made for one field macro and dropped at its end; its tags go to the creating object's
// TRANSLATE_OnMacroText.
class TVarnikTranslateCOREProducer {
 public:
  static TVarnikTranslateCOREProducer CreateCustomGTCProducer(TGClass_VarnikObject& Sender,
                                                              TGClass_TableStructure* ATableStructure,
                                                              std::int32_t ATranslateLanguage,
                                                              std::string_view AUnitSystem,
                                                              TProducerType AProducerType);
  static TVarnikTranslateCOREProducer CreateCustomGTCProducer(TGClass_VarnikObject& Sender, std::string_view AFieldName,
                                                              TProducerType AProducerType);

  // ATemplate with every tag replaced by the owner's answer.
  std::string ContentFromString(std::string_view ATemplate) const;

  TGClass_TableStructure* FTableStructure = nullptr;
  std::int32_t FTranslateLanguage = 0;
  std::string FUnitSystem;
  std::string FFieldName;
  TProducerType FProducerType = transpt_ParamExt;

 private:
  explicit TVarnikTranslateCOREProducer(TGClass_VarnikObject& AOwner) : FOwner(&AOwner) {}
  TGClass_VarnikObject* FOwner;
};

}  // namespace varnik
