// The recode list "SEPTOLGRB2.INI" of the conversion to the LGRB2 key: raw lines "code=LGRB2
// code" of an 8-bit file in the system library folder, read without any ini rules.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>

namespace varnik {

inline constexpr std::string_view kLGRB2RecodeFileName = "SEPTOLGRB2.INI";

class TLGRB2RecodeList {
 public:
  // Windows-1252 bytes. Sections, comments and lines without "=" never match; all four
  // recodings share one name space.
  void LoadFromBytes(std::string_view ABytes);
  // The system library folder followed directly by the file name; a missing or unreadable file
  // raises the platform's file error (std::system_error) and leaves the list as it was.
  void LoadFromSystemLibrary();

  // The first line whose text before the first "=" equals ACode ignoring case, untrimmed; false
  // when there is none or its target is empty.
  bool Translate(std::string_view ACode, std::string& ATranslation) const;
  std::size_t Count() const { return FTargets.size(); }

 private:
  // Locale upper case of the name to the target of its first line.
  std::unordered_map<std::string, std::string> FTargets;
};

}  // namespace varnik
