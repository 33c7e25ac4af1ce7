// Test support for signed HTTPS downloads: an HTTPS server on loopback with a fresh
// self-signed certificate for 127.0.0.1 (trusted through the client's certificate option) that
// answers through a handler, and an Ed25519 key pair whose public half lies in a PEM file.
#pragma once

#include <gtest/gtest.h>
#include <openssl/err.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/time.h>
#include <unistd.h>

#include <atomic>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "core/tests/HttpTestSupport.h"

namespace varnik::httptest {

// Makes short-lived key material with OpenSSL and runs a small HTTPS server for the tests. The
// server writes its certificate, binds a port and only then starts its thread, which takes one
// connection at a time, records the request and sends what the handler returns. The recorded
// requests are shared between that thread and the test under a mutex. The signing key stands
// apart: it signs data in memory and puts only its public half on disk, through the same PEM
// helper as the certificate.
inline void WritePem(const std::filesystem::path& file, const std::function<int(BIO*)>& write) {
  BIO* bio = BIO_new_file(file.string().c_str(), "w");
  // ASSERT returns from this function only, which must therefore be void. The caller runs on after
  // a failed open, with the test marked as failed.
  ASSERT_NE(bio, nullptr);
  EXPECT_EQ(write(bio), 1);
  BIO_free(bio);
}

// An Ed25519 key: Sign gives the 64-byte detached signature, PublicKeyFile the PEM file.
class TSigningKey {
 public:
  // The folder of the file must exist already, since opening the file does not create it.
  explicit TSigningKey(const std::filesystem::path& publicKeyFile) : FPublicKeyFile(publicKeyFile) {
    FKey = EVP_PKEY_Q_keygen(nullptr, nullptr, "ED25519");
    if (FKey == nullptr) {
      ADD_FAILURE() << "no Ed25519 key";
      return;
    }
    WritePem(publicKeyFile, [&](BIO* bio) { return PEM_write_bio_PUBKEY(bio, FKey); });
  }
  // Freeing a null key does nothing, so this also holds after a failed key generation.
  ~TSigningKey() { EVP_PKEY_free(FKey); }
  TSigningKey(const TSigningKey&) = delete;
  TSigningKey& operator=(const TSigningKey&) = delete;

  std::string Sign(std::string_view data) const {
    EVP_MD_CTX* context = EVP_MD_CTX_new();
    std::string signature(64, '\0');
    std::size_t length = signature.size();
    // The digest argument is null because Ed25519 does its own hashing, and the data goes in with
    // one call because there is no update form. length holds the buffer size on entry and the
    // signature size on return.
    const bool signed_ = EVP_DigestSignInit(context, nullptr, nullptr, nullptr, FKey) == 1 &&
                         EVP_DigestSign(context, reinterpret_cast<unsigned char*>(signature.data()), &length,
                                        reinterpret_cast<const unsigned char*>(data.data()), data.size()) == 1;
    EVP_MD_CTX_free(context);
    EXPECT_TRUE(signed_);
    signature.resize(length);
    return signature;
  }
  std::string PublicKeyFile() const { return FPublicKeyFile.string(); }

 private:
  std::filesystem::path FPublicKeyFile;
  EVP_PKEY* FKey = nullptr;
};

// The handler returns the raw bytes of the whole answer, status line and headers included, for
// example from HttpAnswer. It runs on the server thread, so what it captures must outlive the
// server and needs its own locking if the test uses it too.
class TLoopbackHttpsServer {
 public:
  using THandler = std::function<std::string(const TRecordedRequest&)>;

  TLoopbackHttpsServer(const std::filesystem::path& folder, THandler handler)
      : FCertificateFile(folder / "loopback-cert.pem"), FHandler(std::move(handler)) {
    // On failure no thread is started and FListen stays -1, a state the destructor can handle.
    if (!MakeContext()) return;
    FListen = BindLoopback(FPort);
    if (FListen < 0 || ::listen(FListen, 16) != 0) {
      ADD_FAILURE() << "cannot listen on 127.0.0.1";
      return;
    }
    // Last step, because Serve uses the socket and the context from its first round on.
    FThread = std::thread([this] { Serve(); });
  }
  ~TLoopbackHttpsServer() {
    // The order matters: the thread must have ended before the socket and the context it uses are
    // released.
    FStop = true;
    if (FThread.joinable()) FThread.join();
    if (FListen >= 0) ::close(FListen);
    SSL_CTX_free(FContext);
  }
  TLoopbackHttpsServer(const TLoopbackHttpsServer&) = delete;
  TLoopbackHttpsServer& operator=(const TLoopbackHttpsServer&) = delete;

  // Uses the numeric address because the certificate is issued for that IP address and not for a
  // host name.
  std::string BaseURL() const { return "https://127.0.0.1:" + std::to_string(FPort); }
  std::string CertificateFile() const { return FCertificateFile.string(); }
  // Gives a copy, so the caller can read it while the server goes on recording.
  std::vector<TRecordedRequest> Requests() const {
    const std::lock_guard lock(FMutex);
    return FRequests;
  }
  void ClearRequests() {
    const std::lock_guard lock(FMutex);
    FRequests.clear();
  }

 private:
  bool MakeContext() {
    EVP_PKEY* key = EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256");
    X509* certificate = X509_new();
    if (key == nullptr || certificate == nullptr) {
      ADD_FAILURE() << "no certificate";
      return false;
    }
    ASN1_INTEGER_set(X509_get_serialNumber(certificate), 1);
    // Valid from one minute ago, which allows for small clock differences, until two days (172800
    // seconds) from now.
    X509_gmtime_adj(X509_getm_notBefore(certificate), -60);
    X509_gmtime_adj(X509_getm_notAfter(certificate), 2 * 24 * 3600);
    X509_set_pubkey(certificate, key);
    X509_NAME* name = X509_get_subject_name(certificate);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("varnik-test"), -1,
                               -1, 0);
    // Issuer and subject are the same name, which makes the certificate self-signed.
    X509_set_issuer_name(certificate, name);
    X509V3_CTX v3;
    X509V3_set_ctx_nodb(&v3);
    X509V3_set_ctx(&v3, certificate, certificate, nullptr, nullptr, 0);
    // Clients that connect to an IP address compare it with this entry, so the common name alone
    // would not be enough.
    X509_EXTENSION* alternative = X509V3_EXT_conf_nid(nullptr, &v3, NID_subject_alt_name, "IP:127.0.0.1");
    X509_add_ext(certificate, alternative, -1);
    X509_EXTENSION_free(alternative);
    // Signing comes after all fields and the extension are set, since a later change would make
    // the signature invalid.
    X509_sign(certificate, key, EVP_sha256());
    WritePem(FCertificateFile, [&](BIO* bio) { return PEM_write_bio_X509(bio, certificate); });
    FContext = SSL_CTX_new(TLS_server_method());
    const bool ready = FContext != nullptr && SSL_CTX_use_certificate(FContext, certificate) == 1 &&
                       SSL_CTX_use_PrivateKey(FContext, key) == 1;
    // The context holds its own references by now, so the local ones can go.
    X509_free(certificate);
    EVP_PKEY_free(key);
    if (!ready) ADD_FAILURE() << "no TLS context";
    return ready;
  }

  void Serve() {
    while (!FStop) {
      pollfd waiting{FListen, POLLIN, 0};
      // Waits at most 20 ms, so that a stop request is noticed soon even when no client connects.
      if (::poll(&waiting, 1, 20) <= 0) continue;
      const int client = ::accept4(FListen, nullptr, nullptr, SOCK_CLOEXEC);
      if (client < 0) continue;
      // Limits each blocking read or write to 5 seconds, so a silent client can't hold up the
      // destructor's join for good.
      timeval timeout{5, 0};
      ::setsockopt(client, SOL_SOCKET, SO_RCVTIMEO, &timeout, sizeof timeout);
      ::setsockopt(client, SOL_SOCKET, SO_SNDTIMEO, &timeout, sizeof timeout);
      SSL* ssl = SSL_new(FContext);
      SSL_set_fd(ssl, client);
      // A client that rejects the certificate fails here and leaves no recorded request.
      if (SSL_accept(ssl) == 1) Answer(ssl);
      SSL_shutdown(ssl);
      SSL_free(ssl);
      ::close(client);
    }
  }

  void Answer(SSL* ssl) {
    std::string head;
    char buffer[4096];
    while (head.find("\r\n\r\n") == std::string::npos) {
      const int count = SSL_read(ssl, buffer, sizeof buffer);
      if (count <= 0) return;
      head.append(buffer, static_cast<std::size_t>(count));
    }
    TRecordedRequest request;
    // Only the request line is kept. Headers stays empty, so Header() gives an empty text for
    // requests recorded here.
    request.RequestLine = head.substr(0, head.find("\r\n"));
    {
      const std::lock_guard lock(FMutex);
      // Recorded before the handler runs, so a client that has its answer can count on finding the
      // request in the list.
      FRequests.push_back(request);
    }
    const std::string answer = FHandler(request);
    std::string_view rest = answer;
    while (!rest.empty()) {
      // SSL_write takes an int length, hence the pieces of at most 65536 bytes: 150000 bytes go
      // out as 65536, 65536 and 18928.
      const int count = SSL_write(ssl, rest.data(), static_cast<int>(std::min<std::size_t>(rest.size(), 1 << 16)));
      if (count <= 0) return;  // the client stopped reading (a capped body)
      rest.remove_prefix(static_cast<std::size_t>(count));
    }
  }

  std::filesystem::path FCertificateFile;
  THandler FHandler;
  SSL_CTX* FContext = nullptr;
  int FListen = -1;
  std::uint16_t FPort = 0;
  std::atomic<bool> FStop = false;
  std::thread FThread;
  mutable std::mutex FMutex;
  std::vector<TRecordedRequest> FRequests;
};

}  // namespace varnik::httptest
