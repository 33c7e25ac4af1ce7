// Ed25519 verification through OpenSSL's EVP interface.
#include "core/net/DetachedSignature.h"

#include <openssl/bio.h>
#include <openssl/evp.h>
#include <openssl/pem.h>

#include <memory>
#include <system_error>

#include "core/util/PathResolver.h"
#include "core/util/SafeFile.h"

namespace varnik {

namespace {

// Checks a signature in two stages: the PEM file is read afresh on each call and turned into a
// key, then the whole data is verified in one step. The deleters tie each OpenSSL object to a
// unique_ptr, so an early return leaks nothing.
struct TBioFree {
  void operator()(BIO* bio) const { BIO_free(bio); }
};
struct TKeyFree {
  void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct TContextFree {
  void operator()(EVP_MD_CTX* context) const { EVP_MD_CTX_free(context); }
};

std::unique_ptr<EVP_PKEY, TKeyFree> ReadPublicKey(const std::string& fileName) {
  std::string pem;
  try {
    pem = ReadWholeFile(ResolveStoredPath(fileName));
  } catch (const std::system_error&) {
    return nullptr;
  }
  // The BIO reads pem's bytes in place without copying them, so pem is declared first and outlives
  // it.
  std::unique_ptr<BIO, TBioFree> bio(BIO_new_mem_buf(pem.data(), static_cast<int>(pem.size())));
  if (!bio) return nullptr;
  std::unique_ptr<EVP_PKEY, TKeyFree> key(PEM_read_bio_PUBKEY(bio.get(), nullptr, nullptr, nullptr));
  if (!key || EVP_PKEY_id(key.get()) != EVP_PKEY_ED25519) return nullptr;
  return key;
}

}  // namespace

bool VerifyDetachedSignature(const std::string& APublicKeyFile, std::span<const std::uint8_t> AData,
                             std::span<const std::uint8_t> ASignature) {
  if (APublicKeyFile.empty()) return false;
  const auto key = ReadPublicKey(APublicKeyFile);
  if (!key) return false;
  std::unique_ptr<EVP_MD_CTX, TContextFree> context(EVP_MD_CTX_new());
  // Ed25519 does its own hashing, so the digest type has to be null.
  if (!context || EVP_DigestVerifyInit(context.get(), nullptr, nullptr, nullptr, key.get()) != 1) return false;
  // A mismatch gives 0 and other errors may be negative, so only 1 counts as valid.
  return EVP_DigestVerify(context.get(), ASignature.data(), ASignature.size(), AData.data(), AData.size()) == 1;
}

}  // namespace varnik
