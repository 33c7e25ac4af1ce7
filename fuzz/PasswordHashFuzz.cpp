// Fuzz target for the stored form of web password hashes: the first line is the stored value,
// the rest the password offered. What parses has a count within its bounds and a salt and hash
// that are not empty, and written again in the protected form it parses to the same parts and
// verifies the same; a value with the prefix that does not parse matches no password.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/UsersAndGroups.h"
#include "fuzz/FuzzSupport.h"

namespace varnik {
namespace {

// Counts above this are parsed but not derived: each derivation costs one hash per count.
constexpr std::uint32_t kMaxDerivedIterations = 1000;

// Standard base64 with padding, written out here so the check does not share the reader's code.
std::string EncodeBase64(const std::vector<std::uint8_t>& bytes) {
  static constexpr std::string_view alphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
  std::string text;
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t left = bytes.size() - i;
    const std::uint32_t group = (std::uint32_t{bytes[i]} << 16) | (left > 1 ? std::uint32_t{bytes[i + 1]} << 8 : 0) |
                                (left > 2 ? std::uint32_t{bytes[i + 2]} : 0);
    text += alphabet[(group >> 18) & 63];
    text += alphabet[(group >> 12) & 63];
    text += left > 1 ? alphabet[(group >> 6) & 63] : '=';
    text += left > 2 ? alphabet[group & 63] : '=';
  }
  return text;
}

std::string ProtectedText(const TPasswordHash& hash) {
  return std::string(kWebPasswordHashPrefix) + std::to_string(hash.Iterations) + "$" + EncodeBase64(hash.Salt) + "$" +
         EncodeBase64(hash.Hash);
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t lineEnd = input.find('\n');
  const std::string_view stored = input.substr(0, lineEnd);
  const std::string_view password = lineEnd == std::string_view::npos ? std::string_view() : input.substr(lineEnd + 1);
  const std::optional<TPasswordHash> hash = ParsePasswordHash(stored);
  if (!hash) {
    if (IsHashedWebPassword(stored) && VerifyWebPassword(password, stored))
      FuzzFail("a stored hash that does not parse matches a password");
    return;
  }
  if (!IsHashedWebPassword(stored)) FuzzFail("a value without the prefix parses as a hash");
  if (hash->Iterations == 0 || hash->Iterations > kWebPasswordHashMaxIterations)
    FuzzFail("a parsed hash has a count out of bounds");
  if (hash->Salt.empty() || hash->Hash.empty()) FuzzFail("a parsed hash has an empty salt or hash");
  const std::string again = ProtectedText(*hash);
  const std::optional<TPasswordHash> reparsed = ParsePasswordHash(again);
  if (!reparsed || reparsed->Iterations != hash->Iterations || reparsed->Salt != hash->Salt ||
      reparsed->Hash != hash->Hash)
    FuzzFail("a parsed hash written again parses to other parts");
  if (hash->Iterations <= kMaxDerivedIterations &&
      VerifyWebPassword(password, stored) != VerifyWebPassword(password, again))
    FuzzFail("a parsed hash written again verifies otherwise");
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::string made = HashWebPassword("Geheim \xC3\xA4", 1000);
  if (!VerifyWebPassword("Geheim \xC3\xA4", made) || VerifyWebPassword("Geheim", made)) {
    std::fprintf(stderr, "a made hash does not verify its own password alone\n");
    return 1;
  }
  const std::vector<std::string> seeds = {
      made + "\nGeheim \xC3\xA4",
      made + "\nGeheim",
      HashWebPassword("", 1) + "\n",
      UnknownUserWebPasswordHash() + "\nniemand",
      "pbkdf2-sha256$0600000$AAECAwQFBgcICQoLDA0ODw==$AB==\nx",
      "pbkdf2-sha256$10000001$AAAA$AAAA",
      "pbkdf2-sha256$5$QUJD$QUI=$extra\npw",
      "plain password of an older file\nplain password of an older file",
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
