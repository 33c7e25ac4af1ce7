// Fuzz target for the credentials of a request, the whole input being its Authorization value:
// the scheme check, the Basic decoding and the bearer token against a fixed key. Nothing but a
// token signed with that key may be accepted: each accepted one is verified here on its own.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <Poco/SHA2Engine.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/app/CoreStart.h"
#include "core/model/ClassIdTable.h"
#include "core/model/Varnik.h"
#include "core/util/VarnikError.h"
#include "service/HttpServerObject.h"
#include "service/ServiceClasses.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/PageProducer.h"
#include "service/http/RequestWorker.h"
#include "fuzz/FuzzSupport.h"

namespace varnik {
namespace {

constexpr std::string_view kKey = "Schlüssel-der-Prüfung-0815";
constexpr std::string_view kBase64Url = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

TGClass_HTTP_ServerConfig& Config() {
  static const std::unique_ptr<TGClass_HTTP_ServerConfig> config = [] {
    ProvideCoreClasses();
    ProvideServiceHostClasses();
    RegisterVarnikClasses();
    auto made = TG_Varnik::CreateRoot<TGClass_HTTP_ServerConfig>();
    made->SetJWTKey(kKey);
    return made;
  }();
  return *config;
}

std::string Sha256(std::string_view bytes) {
  Poco::SHA2Engine engine;
  engine.update(bytes.data(), static_cast<unsigned>(bytes.size()));
  const Poco::DigestEngine::Digest& digest = engine.digest();
  return std::string(digest.begin(), digest.end());
}

// HMAC-SHA256 written out here, so the check does not share the signer's code.
std::string HmacSha256(std::string_view key, std::string_view message) {
  constexpr std::size_t kBlock = 64;
  std::string block = key.size() > kBlock ? Sha256(key) : std::string(key);
  block.resize(kBlock, '\0');
  std::string inner(kBlock, '\0');
  std::string outer(kBlock, '\0');
  for (std::size_t i = 0; i < kBlock; ++i) {
    inner[i] = static_cast<char>(block[i] ^ 0x36);
    outer[i] = static_cast<char>(block[i] ^ 0x5c);
  }
  return Sha256(outer + Sha256(inner + std::string(message)));
}

// Base64url without padding; bits left over at the end are dropped, as decoders do.
std::string DecodeBase64Url(std::string_view text) {
  std::string bytes;
  std::uint32_t bits = 0;
  int count = 0;
  for (const char c : text) {
    const std::size_t value = kBase64Url.find(c);
    if (value == std::string_view::npos) FuzzFail("a signature outside base64url accepted");
    bits = (bits << 6) | static_cast<std::uint32_t>(value);
    count += 6;
    if (count >= 8) {
      count -= 8;
      bytes.push_back(static_cast<char>((bits >> count) & 0xFF));
    }
  }
  return bytes;
}

// The compact shape, counted apart from IsCompactTokenShape.
bool CompactShape(std::string_view token) {
  std::vector<std::string_view> segments;
  std::size_t start = 0;
  for (std::size_t dot = token.find('.'); dot != std::string_view::npos; dot = token.find('.', start)) {
    segments.push_back(token.substr(start, dot - start));
    start = dot + 1;
  }
  segments.push_back(token.substr(start));
  if (segments.size() != 3) return false;
  for (const std::string_view segment : segments) {
    if (segment.empty() || segment.find_first_not_of(kBase64Url) != std::string_view::npos) return false;
  }
  return true;
}

void CheckSignedWithKey(std::string_view token) {
  const std::size_t signatureStart = token.rfind('.');
  if (signatureStart == std::string_view::npos) FuzzFail("an accepted token without a signature");
  const std::string expected = HmacSha256(kKey, token.substr(0, signatureStart));
  if (DecodeBase64Url(token.substr(signatureStart + 1)) != expected) FuzzFail("a token not signed with the key accepted");
}

// The subject of an accepted bearer token; nullopt when it is refused.
std::optional<std::string> CheckCredentials(std::string_view authorization) {
  THTTPRequest request;
  request.Headers.emplace_back("Authorization", std::string(authorization));
  if (ParseAuthorization(authorization, request) && request.AuthUserName.find(':') != std::string::npos)
    FuzzFail("a Basic user name holds the colon that ends it");
  std::string user;
  std::string password;
  try {
    if (DecodeBasicAuthorization(authorization, user, password) && user.find(':') != std::string::npos)
      FuzzFail("a Basic user name holds the colon that ends it");
  } catch (const EVarnikError&) {
    // undecodable Basic credentials are refused with an error of their own
  }
  if (IsCompactTokenShape(authorization) != CompactShape(authorization)) FuzzFail("the compact token shape misread");
  const std::optional<std::string> subject = TGClass_HTTP_RequestWorker::CheckBearerToken(request, Config());
  if (subject) {
    if (!authorization.starts_with("Bearer ")) FuzzFail("a token accepted without the Bearer scheme");
    const std::string_view token = authorization.substr(7);
    if (!CompactShape(token)) FuzzFail("a token accepted outside the compact shape");
    CheckSignedWithKey(token);
  }
  return subject;
}

// A date-time (days since 30.12.1899) of now.
double NowDateTime() {
  const double seconds = std::chrono::duration<double>(std::chrono::system_clock::now().time_since_epoch()).count();
  return 25569.0 + seconds / 86400.0;
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const double now = NowDateTime();
  TGClass_HTTP_ServerConfig& config = Config();  // registers the classes first
  auto otherKey = TG_Varnik::CreateRoot<TGClass_HTTP_ServerConfig>();
  otherKey->SetJWTKey("ein-anderer-Schlüssel");
  const std::string valid = BuildBearerToken(config, "Zugang-ä", now);
  struct TSeed {
    std::string Authorization;
    bool Accepted;
  };
  const std::vector<TSeed> seeds = {
      {"Bearer " + valid, true},
      {"Bearer " + BuildBearerToken(*otherKey, "Zugang-ä", now), false},
      {"Bearer " + BuildBearerToken(config, "Zugang-ä", now - 2.0), false},
      // The header and payload of a valid token with the algorithm "none" and no signature.
      {"Bearer eyJhbGciOiJub25lIiwidHlwIjoiSldUIn0." + valid.substr(valid.find('.') + 1, valid.rfind('.') - valid.find('.')),
       false},
      {"Bearer 'null'", false},
      {"Basic SsO8cmdlbjpnZWgjZWltOnZvbGw=", false},
      {"basic   amFuOg==  ", false},
      {"Digest username=\"x\"", false},
  };
  int index = 0;
  for (const TSeed& seed : seeds) {
    if (CheckCredentials(seed.Authorization).has_value() != seed.Accepted) {
      std::fprintf(stderr, "seed %d is not judged as meant\n", index);
      return 1;
    }
    if (!WriteSeedFile(folder, index++, seed.Authorization)) return 1;
  }
  return 0;
}

}  // namespace varnik

#ifdef VARNIK_FUZZ_SEED_WRITER
#include "fuzz/SeedWriterMain.h"
#else
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varnik::CheckCredentials(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
#endif
