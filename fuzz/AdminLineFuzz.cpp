// Fuzz target for the administration channel's line reader and request text: however the bytes
// of a connection arrive in pieces, the reader yields the same lines as from all of them at
// once, and every answer to a line is ASCII ending in CR LF (or a well-framed object stream).
// Built with VARNIK_FUZZ_SEED_WRITER it is instead the program that writes the seed corpus.
#include <cstdint>
#include <string>
#include <vector>

#include "core/text/TextCase.h"
#include "fuzz/FuzzSupport.h"
#include "service/host/AdminChannel.h"

namespace varnik {
namespace {

// The input is a series of pieces: a length byte, a repeat byte, then that many bytes, which
// arrive as repeat % 64 + 1 appends. Repeats let a line grow past the length limit, which is
// twice the longest input the fuzzer makes.
std::vector<std::string> Pieces(const std::uint8_t* data, std::size_t size) {
  std::vector<std::string> pieces;
  std::size_t at = 0;
  while (at + 2 <= size) {
    const std::size_t length = std::min<std::size_t>(data[at], size - at - 2);
    const int repeats = data[at + 1] % 64 + 1;
    const std::string bytes(reinterpret_cast<const char*>(data + at + 2), length);
    for (int i = 0; i < repeats; ++i) pieces.push_back(bytes);
    at += 2 + length;
  }
  return pieces;
}

struct TReadResult {
  std::vector<std::string> Lines;
  TAdminLineReader::TResult Last = TAdminLineReader::TResult::NeedMore;
};

// Takes every line after each append, as a connection does; TooLong ends the connection.
TReadResult ReadPieces(const std::vector<std::string>& pieces) {
  TReadResult result;
  TAdminLineReader reader;
  for (const std::string& piece : pieces) {
    reader.Append(piece);
    std::string line;
    while ((result.Last = reader.Next(line)) == TAdminLineReader::TResult::Line) result.Lines.push_back(line);
    if (result.Last == TAdminLineReader::TResult::TooLong) break;
  }
  return result;
}

const TAdminCommandSet& Commands() {
  static const TAdminCommandSet commands = [] {
    TAdminCommandSet set;
    set.RegisterStringFunction("Status", [] { return std::string("running \xC3\xA4\xE2\x82\xAC ok\xFF"); });
    set.RegisterObjectFunction("GetObject", [] { return TAdminObjectReply{{1, 2, 3, 0, 255}, {}}; });
    return set;
  }();
  return commands;
}

bool IsAscii(const std::string& text) {
  for (const char c : text)
    if (static_cast<unsigned char>(c) > 127) return false;
  return true;
}

void CheckAnswer(const std::string& line) {
  if (line.find('\n') != std::string::npos || line.size() > kAdminMaxLineLength) FuzzFail("a line holds LF or is too long");
  const std::string request = AdminRequestText(line);
  if (request.size() != line.size() || !IsAscii(request)) FuzzFail("the request text is not one ASCII byte per byte");
  const TAdminAnswer answer = AnswerAdminCommand(Commands(), line);
  const std::string command = UpperCaseAscii(request);
  if (answer.Known != (command == "STATUS" || command == "GETOBJECT")) FuzzFail("a command was found or missed wrongly");
  if (answer.ObjectReply) {
    if (answer.Bytes != std::string("\x05\0\0\0\x01\x02\x03\x00\xFF", 9)) FuzzFail("an object reply is framed wrongly");
    return;
  }
  if (!IsAscii(answer.Bytes) || !answer.Bytes.ends_with("\r\n") ||
      answer.Bytes.find_first_of("\r\n") != answer.Bytes.size() - 2) {
    FuzzFail("a reply is not one ASCII line");
  }
}

void CheckInput(const std::uint8_t* data, std::size_t size) {
  const std::vector<std::string> pieces = Pieces(data, size);
  const TReadResult pieceByPiece = ReadPieces(pieces);
  std::string all;
  for (const std::string& piece : pieces) all += piece;
  const TReadResult atOnce = ReadPieces({all});
  if (pieceByPiece.Lines != atOnce.Lines || pieceByPiece.Last != atOnce.Last) {
    FuzzFail("the lines depend on how the bytes arrived");
  }
  for (const std::string& line : pieceByPiece.Lines) CheckAnswer(line);
}

// One piece of the text, arriving in a single append.
std::string Piece(const std::string& bytes, int repeats = 1) {
  std::string piece;
  for (std::size_t at = 0; at < bytes.size(); at += 255) {
    const std::string part = bytes.substr(at, 255);
    piece += static_cast<char>(part.size());
    piece += static_cast<char>(repeats - 1);
    piece += part;
  }
  return piece;
}

}  // namespace

int WriteSeeds(const std::string& folder) {
  const std::vector<std::string> seeds = {
      Piece("STATUS\r\n"),
      Piece("status\nGetObject\r\nunknown\r\n"),
      Piece("STA") + Piece("TUS\r") + Piece("\nGETOBJ") + Piece("ECT\n"),
      Piece("caf\xC3\xA9 \xFF\r\r\n\n"),
      Piece(std::string(255, 'A'), 64) + Piece("\r\n"),
      Piece(std::string(255, 'A'), 64) + Piece(std::string(100, 'A') + "\r\nSTATUS\n"),
      Piece(std::string(255, 'B'), 63) + Piece(std::string(139, 'B') + "\r\n"),
  };
  return WriteSeedFiles(folder, seeds, CheckInput);
}

}  // namespace varnik

VARNIK_FUZZ_TARGET(varnik::CheckInput)
