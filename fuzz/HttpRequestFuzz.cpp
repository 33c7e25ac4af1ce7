// Fuzz target for what a client sends before anything else: the request head, its framing, a
// chunked body, the Host and the target with its query and encoded blocks. A head the checks
// accept has exactly one framing and a harmless Host; no value that decoding admits holds NUL.
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/text/StringList.h"
#include "core/text/TextCase.h"
#include "core/text/TextLists.h"
#include "core/text/Trim.h"
#include "service/host/HttpFraming.h"
#include "service/host/HttpServerAdapter.h"
#include "service/http/RequestParams.h"
#include "fuzz/FuzzSupport.h"

namespace varnik {
namespace {

bool HoldsNul(std::string_view text) { return text.find('\0') != std::string_view::npos; }

// What the server answers the bytes with, as far as the head, the body and the query go.
struct TOutcome {
  int Status = 0;  // 0 admitted, -1 incomplete or the connection lost, else the refusal
  std::vector<std::string> Decoded;
};

// The framing the accepted head must have, counted apart from the check.
void CheckFraming(const TRequestHead& head, const THeadFraming& framing) {
  int lengths = 0;
  int codings = 0;
  int hosts = 0;
  std::string length;
  for (const auto& [name, value] : head.Headers) {
    if (SameTextAscii(name, "Content-Length")) {
      if (lengths++ > 0 && value != length) FuzzFail("two different body lengths accepted");
      length = value;
    } else if (SameTextAscii(name, "Transfer-Encoding")) {
      ++codings;
    } else if (SameTextAscii(name, "Host")) {
      ++hosts;
      for (const char c : Trim(value)) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte <= 0x20 || byte >= 0x7f || std::string_view("/\\@?#%").find(c) != std::string_view::npos)
          FuzzFail("a Host with a character outside a name, an address and a port accepted");
      }
    }
  }
  if (hosts > 1 || (hosts == 0 && head.Version == "HTTP/1.1")) FuzzFail("a head without exactly one Host accepted");
  if (framing.Chunked) {
    if (codings == 0 || lengths != 0) FuzzFail("chunks accepted beside a body length");
    return;
  }
  if (codings != 0) FuzzFail("a transfer coding accepted without chunks");
  const std::uint64_t expected = lengths == 0 ? 0 : PlainContentLength(Trim(length)).value_or(~0ull);
  if (framing.ContentLength != expected) FuzzFail("the body length is not the one the head gives");
}

// The line's chunk size, read apart from ChunkSizeLine: its hexadecimal digits.
void CheckChunkSizeLine(std::string_view line) {
  const std::optional<std::uint64_t> size = ChunkSizeLine(line);
  if (!size) return;
  std::size_t digits = 0;
  while (digits < line.size() && std::string_view("0123456789abcdefABCDEF").find(line[digits]) != std::string_view::npos)
    ++digits;
  if (digits == 0 || digits > 15) FuzzFail("a chunk size without 1 to 15 digits accepted");
  if (std::strtoull(std::string(line.substr(0, digits)).c_str(), nullptr, 16) != *size)
    FuzzFail("a chunk size read as another number");
}

// The chunked body through the server's own reader: part of it already read, the rest still on
// a socket whose other end then closes.
int SkipChunked(std::string_view body) {
  int ends[2];
  if (::socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0) FuzzFail("no socket pair");
  const std::string_view buffered = body.substr(0, body.size() / 2);
  const std::string_view sent = body.substr(buffered.size());
  if (::write(ends[1], sent.data(), sent.size()) != static_cast<ssize_t>(sent.size())) FuzzFail("socket write failed");
  ::close(ends[1]);
  const int status = SkipChunkedBodyOn(ends[0], buffered, 4096, std::chrono::milliseconds(2000));
  ::close(ends[0]);
  if (status != 0 && status != 400 && status != 413 && status != -1) FuzzFail("a chunked body read to an unknown end");
  return status;
}

TOutcome Serve(std::string_view bytes) {
  TOutcome outcome;
  THeadLimits limits;
  limits.MaxTargetBytes = 2048;
  limits.MaxHeaderBytes = 4096;
  limits.MaxHeaderCount = 20;
  const THeadScan scan = ScanRequestHead(bytes, limits);
  if (scan.Status != 0 && scan.Status != 414 && scan.Status != 431) FuzzFail("the head scan gave an unknown status");
  if (scan.Status != 0 || scan.End == 0) {
    outcome.Status = scan.Status != 0 ? scan.Status : -1;
    return outcome;
  }
  if (scan.End > bytes.size() || bytes[scan.End - 1] != '\n') FuzzFail("a head that does not end at a line end");
  const TRequestHead head = ParseRequestHead(bytes.substr(0, scan.End), limits);
  if (head.Status != 0) {
    outcome.Status = head.Status;
    return outcome;
  }
  const THeadFraming framing = CheckRequestHead(head.Version, head.Headers);
  if (framing.Status != 0) {
    outcome.Status = framing.Status;
    return outcome;
  }
  CheckFraming(head, framing);
  THTTPRequest request;
  request.Method = head.Method;
  request.Headers = head.Headers;
  if (const int refused = DecodeRequestTarget(head.Target, request); refused != 0) {
    outcome.Status = refused;
    return outcome;
  }
  const std::string_view body = bytes.substr(scan.End);
  if (framing.Chunked) {
    std::size_t start = 0;
    for (std::size_t end = body.find('\n'); end != std::string_view::npos; end = body.find('\n', start)) {
      std::string_view line = body.substr(start, end - start);
      if (!line.empty() && line.back() == '\r') line.remove_suffix(1);
      CheckChunkSizeLine(line);
      start = end + 1;
    }
    if (const int status = SkipChunked(body); status != 0) {
      outcome.Status = status;
      return outcome;
    }
  }
  // Decoded as a GET, whatever the method: only those two decode at all.
  request.Method = "GET";
  TRequestParams params(request, nullptr);
  params.DecodeRequest();
  if (params.DecodedHoldsNul()) {
    outcome.Status = 400;
    return outcome;
  }
  if (HoldsNul(request.PathInfo)) FuzzFail("an admitted path holds NUL");
  for (const std::string& entry : params.DecodedQueryFields()) {
    if (HoldsNul(entry)) FuzzFail("an admitted decoded value holds NUL");
    outcome.Decoded.push_back(entry);
  }
  return outcome;
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::string host = "Host: geo.example:8080\r\n";
  const std::string block = ScrambleLinkParams("PORTAL=1&LAYOUT=Übersicht&" + ScrambleLinkParams("PRJID=A&LOCID=7"));
  struct TSeed {
    std::string Bytes;
    std::vector<std::string> Decoded;  // what the server must make of it
    int Status = 0;
  };
  const std::vector<TSeed> seeds = {
      {"GET /GetImage?PRJID=ABC&LOCID=12 HTTP/1.1\r\n" + host + "\r\n", {"PRJID=ABC", "LOCID=12"}},
      {"GET /GetPortalPage?" + block + "&Thumb=1 HTTP/1.1\r\n" + host + "Connection: keep-alive\r\n\r\n",
       {"Thumb=1", "PORTAL=1", "LAYOUT=Übersicht", "PRJID=A", "LOCID=7"}},
      {"POST /SetData?a=%C3%BC%20b&leer= HTTP/1.1\r\nHost: [::1]:80\r\nContent-Length: 5\r\n"
       "Content-Length: 5\r\n\r\nabcde",
       {"a=ü b", "leer="}},
      {"POST /RawData HTTP/1.1\r\nHost: 10.0.0.1\r\nTransfer-Encoding: chunked\r\n\r\n"
       "5;name=value\r\nhello\r\nA\r\n0123456789\r\n0\r\nX-Trailer: 1\r\n\r\n",
       {}},
      {"\r\nHEAD /info.html HTTP/1.0\r\nUser-Agent:\tx\r\n\n", {}},
      {"GET /a?" + ScrambleLinkParams("b=2&c=3") + " HTTP/1.1\r\nHost:\r\nExpect: 100-continue\r\n\r\n",
       {"b=2", "c=3"}},
      // A block whose parameters hold NUL is refused once decoded.
      {"GET /a?" + ScrambleLinkParams("b=2&c=x" + std::string(1, '\0') + "y") + " HTTP/1.1\r\n" + host + "\r\n", {}, 400},
  };
  int index = 0;
  for (const TSeed& seed : seeds) {
    const TOutcome outcome = Serve(seed.Bytes);
    if (outcome.Status != seed.Status || outcome.Decoded != seed.Decoded) {
      std::fprintf(stderr, "seed %d is not served as meant (status %d)\n", index, outcome.Status);
      return 1;
    }
    if (!WriteSeedFile(folder, index++, seed.Bytes)) return 1;
  }
  return 0;
}

}  // namespace varnik

#ifdef VARNIK_FUZZ_SEED_WRITER
#include "fuzz/SeedWriterMain.h"
#else
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  varnik::Serve(std::string_view(reinterpret_cast<const char*>(data), size));
  return 0;
}
#endif
