// The value-extension catalogue "MESVALEXT.SYS": the methods, matrices and laboratories that the
// extensions of measured values refer to, its process-wide instance and its core-start step.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TCollectionOptions;
class TStringList;
class TTG_ValidInfo;

inline constexpr std::string_view kValueExtensionsFile = "MESVALEXT.SYS";
inline constexpr std::string_view kFormerMethodsFile = "METHODEN.SYS";

// One method entry of the former methods file.
struct TLegacyMethodEntry {
  std::int32_t Number = 0;
  std::string Name, Comment, DIN, EU, ISO;
};

// The legacy stream class of "Varnik20-Methoden" (a layer above) implements this on the object
// it reads, so the catalogue converts it without knowing that class.
class ILegacyMethods {
 public:
  // The entries of every group, groups in order.
  virtual std::vector<TLegacyMethodEntry> LegacyMethodEntries() const = 0;

 protected:
  ~ILegacyMethods() = default;
};

// Class ID 599: 1 Ident, 2 Name, 3 DIN, 4 EU, 5 ISO, 6 Comment.
class TGClass_MesValueMethod : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { IdentIdent = 1, NameIdent, DINIdent, EUIdent, ISOIdent, CommentIdent };

  std::int32_t Ident() const { return GetPVInt32(IdentIdent); }
  void SetIdent(std::int32_t value) { SetPVInt32(IdentIdent, value); }
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string DIN() const { return GetPVString(DINIdent); }
  void SetDIN(std::string_view value) { SetPVString(DINIdent, value); }
  std::string EU() const { return GetPVString(EUIdent); }
  void SetEU(std::string_view value) { SetPVString(EUIdent, value); }
  std::string ISO() const { return GetPVString(ISOIdent); }
  void SetISO(std::string_view value) { SetPVString(ISOIdent, value); }
  std::string Comment() const { return GetPVString(CommentIdent); }
  void SetComment(std::string_view value) { SetPVString(CommentIdent, value); }

  // The name, followed by "[DIN]" when a DIN is set and the name does not mention "DIN".
  std::string GetNameWithDIN() const;

  void InitProperties() override;
  std::string GetUserClassName() const override { return Name(); }
  TVarValue GetSortValue() const override;
  void AfterAddCollectionItem() override;
  // A name is required; an Ident shared with a differently named method fails with 8007.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;
};

// Class ID 600: the methods, sorted by name after loading.
class TGClass_MesValueMethods : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  TGClass_MesValueMethod* Method(std::int32_t index) const;
  TGClass_MesValueMethod* AddMethod(std::int32_t ident, std::string_view name);
  TGClass_MesValueMethod* FindMethod(std::int32_t MethodIdent) const;
  std::string GetMethodName(std::int32_t AMethodIdent) const;
  // An empty first entry, then every method's name (with its DIN when asked); methods holds the
  // method of each entry (null for the first).
  void GetNameList(TStringList& AList, std::vector<TGClass_MesValueMethod*>& methods, bool AWithDIN) const;
  // The position of the method with that Ident in such a list; 0 for none or MethodID <= 0.
  static std::int32_t GetListIndex(const std::vector<TGClass_MesValueMethod*>& methods, std::int32_t MethodID);

  void InitProperties() override;
  std::string GetUserClassName() const override;
  void AfterInitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;
  // Row 0 the headers, then one row per method: name, number, DIN, EU, ISO, comment.
  void ExportMethods(const std::string& AFileName) const;
  // False, changing nothing, for a missing file. Every row from 1 needs a name and an integer
  // number (8776, 8777); the methods change only when the whole sheet reads.
  bool ImportMethods(const std::string& AFileName);
  // The spreadsheet exchange is desktop only: without a connected file dialog nothing happens.
  void AfterExportVarnikClass() override;
  bool ImportCollectionClass() override;
};

// Class IDs 601 and 603: 1 Name, 2 Comment.
class TGClass_MesValueNamedEntry : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { NameIdent = 1, CommentIdent };
  std::string Name() const { return GetPVString(NameIdent); }
  void SetName(std::string_view value) { SetPVString(NameIdent, value); }
  std::string Comment() const { return GetPVString(CommentIdent); }
  void SetComment(std::string_view value) { SetPVString(CommentIdent, value); }

  void InitProperties() override;
  std::string GetUserClassName() const override { return Name(); }
};

class TGClass_MesValueMatrix : public TGClass_MesValueNamedEntry {
  VARNIK_CLASS_DECLARE()

 public:
};

class TGClass_MesValueLaboratory : public TGClass_MesValueNamedEntry {
  VARNIK_CLASS_DECLARE()

 public:
};

// Class IDs 602 and 604: the collections of matrices and laboratories.
class TGClass_MesValueNamedEntries : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  // An empty first entry, then every item's name; entries holds the item of each (null first).
  void GetNameList(TStringList& AList, std::vector<TGClass_MesValueNamedEntry*>& entries) const;
  TGClass_MesValueNamedEntry* AddEntry(std::string_view name);

  void InitProperties() override;
  void GetCollectionClassInfo(TCollectionOptions& options) const override;

 protected:
  virtual const TVarnikClass& EntryClass() const = 0;
};

class TGClass_MesValueMatrixes : public TGClass_MesValueNamedEntries {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;

 protected:
  const TVarnikClass& EntryClass() const override;
};

class TGClass_MesValueLaboratories : public TGClass_MesValueNamedEntries {
  VARNIK_CLASS_DECLARE()

 public:
  std::string GetUserClassName() const override;

 protected:
  const TVarnikClass& EntryClass() const override;
};

// Class ID 598: the catalogue, children 1 Methods, 2 Matrixes, 3 Laboratories.
class TGClass_MesValueExtensions : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { MethodsIdent = 1, MatrixesIdent, LaboratoriesIdent };

  TGClass_MesValueMethods* Methods() const;
  TGClass_MesValueMatrixes* Matrixes() const;
  TGClass_MesValueLaboratories* Laboratories() const;

  // Loads "MESVALEXT.SYS" of the folder (the system library folder when empty) when present,
  // then takes over the methods of a former "METHODEN.SYS". A failure to read either raises.
  void Initialize(const std::string& folder = {});
  // Takes the new methods of a former methods object, writes the catalogue and only then
  // deletes the former file; failures of writing and deleting are ignored.
  void ConvertLegacyMethods(const ILegacyMethods& legacy, const std::string& folder);
  void SaveStandard(const std::string& folder = {});
  // The name of the method in the process-wide catalogue; empty unless the text is an integer
  // above 0. Callers test that the catalogue exists first.
  static std::string GetMethodNameByID(std::string_view AMethodId);

  void InitProperties() override;
  std::string GetUserClassName() const override;
};

// The process-wide catalogue; null before the core start and when its loading failed.
TGClass_MesValueExtensions* GlobalMesValueExtensions();
void CreateGlobalMesValueExtensions();
void FreeGlobalMesValueExtensions();

// Offers the catalogue classes (598 to 604) and the code-scan configuration (1042) for their
// class IDs and registers their attributes (once).
void ProvideValueExtensionClasses();
// Registers core-start step 12: create the catalogue and Initialize; the start frees it again
// when that fails.
void RegisterValueExtensionServices();

}  // namespace varnik
