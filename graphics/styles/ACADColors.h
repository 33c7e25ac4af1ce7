// The AutoCAD colour index table of the DXF export: 255 built-in entries, overridden by the
// system library's "ACAD_COLORS.TXT", and the nearest index of a Windows colour value.
// Built once in the core start (step 14), read-only afterwards.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

// Class ID 985: one colour index entry.
class TGClass_ACADColor : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { ColorIndexIdent = 1, RedIdent, GreenIdent, BlueIdent };

  void InitProperties() override;

  std::int32_t ColorIndex() const { return GetPVInt32(ColorIndexIdent); }
  void SetColorIndex(std::int32_t value) { SetPVInt32(ColorIndexIdent, value); }
  std::uint8_t Red() const { return GetPVByte(RedIdent); }
  std::uint8_t Green() const { return GetPVByte(GreenIdent); }
  std::uint8_t Blue() const { return GetPVByte(BlueIdent); }
  void SetRGB(std::uint8_t ARed, std::uint8_t AGreen, std::uint8_t ABlue);
};

// Class ID 986: the table, in index order.
class TGClass_ACADColors : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  TGClass_ACADColor* AddColor(std::int32_t AIndex, std::uint8_t ARed, std::uint8_t AGreen, std::uint8_t ABlue);
  TGClass_ACADColor* ColorAt(std::int32_t APosition) const;
  // Entries 1 to 255 with the built-in RGB values.
  void AddBuiltInColors();
  // One "r,g,b=idx" line: the first entry with that RGB takes the index, else a new entry is
  // appended. ";" lines and lines that do not convert change nothing.
  void ApplyUserLine(std::string_view ALine);
  void ApplyUserFile(const std::string& AFileName);
  // The colour values 1 to 9 give their position among the first nine entries; otherwise the
  // entry with the least sum of channel differences, the earlier on a tie. 0 for no entries.
  std::uint8_t GetDXFColor(std::int32_t AColorValue) const;

 private:
  struct TEntry {
    std::int32_t Index;
    std::int32_t Red, Green, Blue;
  };
  std::vector<TEntry> ReadEntries() const;
  // The entries as plain values, taken once the table is complete (every exported entity looks
  // its colour up among 255 entries); a change of the table drops them.
  std::vector<TEntry> FEntries;
  bool FEntriesValid = false;

 public:
  void PrepareLookup();
};

// The table of the core start; before it (or after the stop) a built-in table without the user
// file, made once.
const TGClass_ACADColors& ACADColorTable();
// Step 14 of the core start and its freer: the built-in entries, then "ACAD_COLORS.TXT" of the
// system library folder when it is there.
void CreateACADColors();
void FreeACADColors();

void ProvideACADColorClasses();

}  // namespace varnik
