// Document import by regular-expression standards: named patterns that take delivered file
// names apart into an object name and depths or a suffix, their collection and its file.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/model/Varnik.h"
#include "core/util/EnumSet.h"

namespace varnik {

class TStringList;

// Offers the classes of this file for their class IDs (1257 to 1260).
void ProvideDocumentImportClasses();

// What a standard's groups yield; the ordinals are stored.
enum TDIRSType : std::uint8_t { dirs_Depth, dirs_standard };
using TDIRSTypes = TEnumSet<TDIRSType, 2>;

// One standard (class ID 1259).
class TGClass_DocumentImportRegExStandard : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NameIdent = 1, RegExIdent, ExampleIdent, IsDefaultIdent, DIRSTypeIdent };

  void InitProperties() override;
  // Name, or message 8960 "Import format" without one.
  std::string GetUserClassName() const override;
  TVarValue GetSortValue() const override;
  // True when the pattern names the groups its type needs (words only, ignoring case).
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string RegEx() const { return GetPVString(RegExIdent); }
  void SetRegEx(std::string_view value) { SetPVString(RegExIdent, value); }
  std::string Example() const { return GetPVString(ExampleIdent); }
  void SetExample(std::string_view value) { SetPVString(ExampleIdent, value); }
  bool IsDefault() const { return GetPVBoolean(IsDefaultIdent); }
  void SetIsDefault(bool value) { SetPVBoolean(IsDefaultIdent, value); }
  TDIRSType DIRSType() const { return static_cast<TDIRSType>(GetPVByte(DIRSTypeIdent)); }
  void SetDIRSType(TDIRSType value) { SetPVByte(DIRSTypeIdent, value); }
};

// The standards (class ID 1260), kept in a configuration file whose name the caller gives.
class TGClass_DocumentImportRegExStandards : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void InitRuntime() override;
  std::string GetUserClassName() const override;  // 5586
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Sorts the standards by name (case-sensitive); always valid.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  // A file read without its header is written back once without it: the first call after
  // such a load answers no identifier and clears the flag.
  void GetStmIdf(TSTMIdf& idf, std::int16_t& oldStreamClassID) const override;
  void LoadVarnikClassFromStream(TVarnikStream& stream) override;

  // Reads the file unless it is missing or already read (without forceLoad); a non-empty
  // types set keeps only the standards of those types.
  void LoadConfigFile(const std::string& fileName, TDIRSTypes types, bool forceLoad);
  // The first default standard stops being the default.
  void RemoveDefault();

  TGClass_DocumentImportRegExStandard* Standard(std::int32_t index) const;
  TGClass_DocumentImportRegExStandard* AddStandard();
  bool WithOutStreamVersion() const { return FWithOutStreamVersion; }
  bool LoadedFromFile() const { return FLoadedFromFile; }

 private:
  mutable bool FWithOutStreamVersion = false;
  bool FLoadedFromFile = false;
};

// The result for one matching file (class ID 1257).
class TGClass_DocImportDepth : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { FileNameIdent = 1, ObjectNameIdent };
  // Parameter name and text, in the order GetDocumentName writes them.
  using TParams = std::vector<std::pair<std::string, std::string>>;

  void InitProperties() override;
  void InitRuntime() override;
  void FreeRuntime() override;
  void AssignRuntime(const TG_Varnik& source) override;
  TVarValue GetSortValue() const override;

  std::string FileName() const { return GetPVString(FileNameIdent); }
  void SetFileName(std::string_view value) { SetPVString(FileNameIdent, value); }
  std::string ObjectName() const { return GetPVString(ObjectNameIdent); }
  void SetObjectName(std::string_view value) { SetPVString(ObjectNameIdent, value); }

  const TParams& Params() const { return FParams; }
  // "" for a key that is not there.
  std::string Param(std::string_view key) const;
  void SetParam(std::string_view key, std::string_view value);

  // Empty parameters of the standard's type: "DEPTHTO" and "DEPTHFROM", or "SUFFIX".
  void PrepareStructure(const TGClass_DocumentImportRegExStandard& standard);
  // docName, then "_" and each parameter's text: depth to before depth from ("Core_4.0_3.5").
  std::string GetDocumentName(std::string_view docName) const;

 private:
  TParams FParams;
};

// The results (class ID 1258).
class TGClass_DocImportDepths : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

  TGClass_DocImportDepth* Depth(std::int32_t index) const;
  // One result per file whose name (no folder, no extension) the standard matches. A pattern
  // that does not compile raises EVarnikError 11168 naming the standard; a file whose search a
  // limit stops counts as not matching, with warning 11164 in the log.
  void ProcessExpression(const TStringList& fileList, const TGClass_DocumentImportRegExStandard* standard);
  // Copies of the results of that object (ignoring case) into depths, which is emptied first.
  void GetCollectionByObjectName(std::string_view objectName, TGClass_DocImportDepths& depths) const;
};

}  // namespace varnik
