// Detached Ed25519 signatures of downloaded files, checked against a public key in a PEM file:
// TLS proves the server, the signature proves the file.
#pragma once

#include <cstdint>
#include <span>
#include <string>

namespace varnik {

// True when ASignature (the 64 raw bytes) signs AData under the Ed25519 public key of the PEM
// file APublicKeyFile. False for a missing or unreadable file, a key of another kind and a
// signature that does not match.
bool VerifyDetachedSignature(const std::string& APublicKeyFile, std::span<const std::uint8_t> AData,
                             std::span<const std::uint8_t> ASignature);

}  // namespace varnik
