// Ini files: "[Section]" lines open a section, "Name=Value" lines below it are its entries.
// Sections and names match ignoring case (locale rule); names and values are read without
// their leading and trailing blanks. Files are UTF-8 (with or without byte-order mark) or,
// when not valid UTF-8, Windows-1252, and are written back in the encoding they had (broken
// sequences behind a byte-order mark as U+FFFD).
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace varnik {

class TStringList;

enum class TIniEncoding : std::uint8_t { Utf8, Utf8WithBom, Windows1252 };

// The sections of one ini text. In file form every line is kept as written (comments,
// blank lines, repeated sections) so that a change rewrites only its own lines; in memory
// form lines are kept trimmed, comments and blank lines dropped and repeated sections merged.
class TIniSections {
 public:
  struct TSection {
    std::string Name;
    std::string HeaderLine;          // as written (file form)
    std::vector<std::string> Lines;  // entries, and in file form comments and blank lines
  };

  explicit TIniSections(bool fileForm) : FFileForm(fileForm) {}

  void Parse(std::string_view text);
  // Every line followed by lineBreak; the memory form puts an empty line after each section.
  std::string Text(std::string_view lineBreak) const;
  void Clear();

  // Reads use the first section and the first entry of a name.
  bool SectionExists(std::string_view section) const;
  bool FindValue(std::string_view section, std::string_view name, std::string& value) const;
  void SectionNames(TStringList& names) const;
  void EntryNames(std::string_view section, TStringList& names) const;
  // The section's entries as "Name=Value" lines (a line without "=" as it stands).
  void EntryLines(std::string_view section, TStringList& lines) const;

  // Replaces the first entry of name or appends one to the section, creating the section at
  // the end when missing.
  void SetValue(std::string_view section, std::string_view name, std::string_view value);
  // Removes every section of that name with its lines.
  void EraseSection(std::string_view section);
  void DeleteEntry(std::string_view section, std::string_view name);

 private:
  TSection* Find(std::string_view section);
  const TSection* Find(std::string_view section) const;

  bool FFileForm;
  std::vector<std::string> FPreamble;  // lines before the first section (file form)
  std::vector<TSection> FSections;
};

// The text of ini file bytes, and the bytes of a text in an encoding.
std::string DecodeIniBytes(std::string_view bytes, TIniEncoding& encoding);
std::string EncodeIniText(std::string_view text, TIniEncoding encoding);

// The operations both ini classes offer. File names may be stored paths (see PathResolver.h).
class TCustomIniFile {
 public:
  explicit TCustomIniFile(std::string fileName) : FFileName(std::move(fileName)) {}
  virtual ~TCustomIniFile() = default;
  TCustomIniFile(const TCustomIniFile&) = delete;
  TCustomIniFile& operator=(const TCustomIniFile&) = delete;

  const std::string& FileName() const { return FFileName; }

  virtual std::string ReadString(std::string_view Section, std::string_view Ident,
                                 std::string_view Default) const = 0;
  virtual void WriteString(std::string_view Section, std::string_view Ident, std::string_view Value) = 0;
  // Each clears Strings first: the names of the section's entries, the names of all
  // sections, the section's "Name=Value" lines.
  virtual void ReadSection(std::string_view Section, TStringList& Strings) const = 0;
  virtual void ReadSections(TStringList& Strings) const = 0;
  virtual void ReadSectionValues(std::string_view Section, TStringList& Strings) const = 0;
  virtual void EraseSection(std::string_view Section) = 0;
  virtual void DeleteKey(std::string_view Section, std::string_view Ident) = 0;
  virtual bool SectionExists(std::string_view Section) const = 0;
  // Writes pending changes (only the in-memory file has any).
  virtual void UpdateFile() = 0;

  // A decimal value, or hexadecimal with "$" or "0x"; Default otherwise.
  std::int32_t ReadInteger(std::string_view Section, std::string_view Ident, std::int32_t Default) const;
  void WriteInteger(std::string_view Section, std::string_view Ident, std::int32_t Value);
  // ReadInteger with Default as 1 or 0, true when not 0.
  virtual bool ReadBool(std::string_view Section, std::string_view Ident, bool Default) const;
  void WriteBool(std::string_view Section, std::string_view Ident, bool Value);  // "1" or "0"
  bool ValueExists(std::string_view Section, std::string_view Ident) const;

 private:
  std::string FFileName;
};

// An ini file on disk: every read loads the file, every write loads it, changes it and
// writes it back whole through a temporary file renamed into place. A missing file reads
// as empty; a write that cannot be saved raises std::system_error naming the file.
class TIniFile : public TCustomIniFile {
 public:
  using TCustomIniFile::TCustomIniFile;

  std::string ReadString(std::string_view Section, std::string_view Ident,
                         std::string_view Default) const override;
  void WriteString(std::string_view Section, std::string_view Ident, std::string_view Value) override;
  void ReadSection(std::string_view Section, TStringList& Strings) const override;
  void ReadSections(TStringList& Strings) const override;
  void ReadSectionValues(std::string_view Section, TStringList& Strings) const override;
  void EraseSection(std::string_view Section) override;
  void DeleteKey(std::string_view Section, std::string_view Ident) override;
  bool SectionExists(std::string_view Section) const override;
  void UpdateFile() override {}

 protected:
  TIniSections Load() const;
  // One load, change and save; writers of this process take turns.
  void Modify(const std::function<void(TIniSections&)>& change);
};

// An ini text held in memory, loaded from FileName when it exists (an empty name: nothing
// to load) and saved only by UpdateFile.
class TMemIniFile : public TCustomIniFile {
 public:
  explicit TMemIniFile(std::string fileName = {});

  std::string ReadString(std::string_view Section, std::string_view Ident,
                         std::string_view Default) const override;
  void WriteString(std::string_view Section, std::string_view Ident, std::string_view Value) override;
  void ReadSection(std::string_view Section, TStringList& Strings) const override;
  void ReadSections(TStringList& Strings) const override;
  void ReadSectionValues(std::string_view Section, TStringList& Strings) const override;
  void EraseSection(std::string_view Section) override;
  void DeleteKey(std::string_view Section, std::string_view Ident) override;
  bool SectionExists(std::string_view Section) const override;
  // Writes the content to FileName (nothing without a name); raises std::system_error
  // naming the file when it cannot be saved.
  void UpdateFile() override;

  void Clear() { FSections.Clear(); }
  // The content as lines: each section's header, its lines and an empty line.
  void GetStrings(TStringList& List) const;
  // Replaces the content by the ini text of the lines.
  void SetStrings(const TStringList& List);

 protected:
  TIniSections FSections{false};
  TIniEncoding FEncoding = TIniEncoding::Utf8;
};

}  // namespace varnik
