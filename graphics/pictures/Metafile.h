// TSMetafile: a metafile picture kept as its file bytes (an enhanced metafile, or a Windows
// metafile with the 22-byte placeable header) and played stretched into a rectangle.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "core/util/ClassStream.h"
#include "core/util/Geometry.h"
#include "core/util/MessageIds.h"

namespace varnik {

class TDeviceContext;

// Picture sources above this are refused before anything is copied: they come from files,
// databases and layouts.
inline constexpr std::int64_t kMaxMetafileBytes = std::int64_t{512} * 1024 * 1024;

enum class TMetafileKind : std::uint8_t { Enhanced, Placeable };

// What GetEMFHandle makes: the bytes a player needs and the picture's natural size. Owns a copy,
// so the holder may be changed while a handle lives.
struct TEnhMetafileHandle {
  TMetafileKind Kind = TMetafileKind::Enhanced;
  // Enhanced: the header's total size of bytes. Placeable: the records after the 22-byte header.
  std::shared_ptr<const std::vector<std::uint8_t>> Bytes;
  // Placeable: the header's box in logical units; the extent the records are played under.
  TRect32 Bounds;
};

class TSMetafile {
 public:
  // Copies the whole stream from its start and checks it; the stream is left at position 0.
  // Raises kMsgInvalidMetafile ("Invalid Metafile") for bytes that are no metafile or more than kMaxMetafileBytes.
  void LoadFromStream(TVarnikStream& Stream);
  void LoadFromFile(const std::string& Filename);
  void SaveToFile(const std::string& Filename) const;
  // Legacy streams: a signed 32-bit byte count, then that many bytes.
  void LoadFromReader(TSReader& S);
  // Whether the stream holds an enhanced metafile at its position, which is kept.
  static bool TestEMF(TVarnikStream& Stream);
  // The playable form and the natural size in hundredths of a millimetre.
  TEnhMetafileHandle GetEMFHandle(std::int32_t& Width, std::int32_t& Height) const;
  // Plays into DestRect, shrunk first to the natural aspect ratio when Fit; false on any failure.
  bool StrBlt(TDeviceContext* DrawDC, TRect32& DestRect, bool Fit) const;
  // Stores the bytes of an enhanced-metafile handle.
  void AssignFromEMFHandle(const TEnhMetafileHandle& EnhMetafile);

  const TVarnikStream& Image() const { return FImage; }
  std::int32_t Size() const { return FSize; }
  bool IsEmpty() const { return FSize == 0; }

 private:
  void Check() const;

  TVarnikStream FImage;
  std::int32_t FSize = 0;
};

}  // namespace varnik
