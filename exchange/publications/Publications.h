// A user-configured publication (class ID 1184, the ".VPC" file), its requirements (1183) and
// the list of publications (1185) read from the configuration folder.
#pragma once

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "core/model/Varnik.h"

namespace varnik {

class TGClass_Database;
class TGClass_IDList;
class TGClass_LocalizeStrings;
class TGClass_PublicationElements;
class TPublicationNode;

// The picture a method shows: an index of the program's image list, or PNG bytes.
struct TPublicationMethodImage {
  std::int32_t ImageIndex = -1;
  std::vector<std::uint8_t> Png;
  bool operator==(const TPublicationMethodImage&) const = default;
};

// Image 150 of the program's image list: the icon of a publication without a picture of its own.
inline constexpr std::int32_t kDefaultPublicationImageIndex = 150;

// Whether bytes read as a PNG picture. The drawing branch registers its decoder; until then
// the PNG signature decides.
using TPublicationIconCheck = std::function<bool(std::span<const std::uint8_t> ABytes)>;
void RegisterPublicationIconCheck(TPublicationIconCheck ACheck);

// Class ID 1183.
class TGClass_PublicationConfig : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t { DatabaseConditionsIdent = 1, VOMClassIDsIdent };

  void InitProperties() override;
  std::string GetUserClassName() const override;  // 3477

  // Condition lines "key=value".
  std::string DatabaseConditions() const { return GetPVString(DatabaseConditionsIdent); }
  void SetDatabaseConditions(std::string_view value) { SetPVString(DatabaseConditionsIdent, value); }
  TGClass_IDList* VOMClassIDs() const;
};

// Class ID 1184, stored as a ".VPC" file with the stream identifier "Varnik-Publication".
class TGClass_Publication : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  enum : std::int32_t {
    VOMNameLocalizeStringsIdent = 1,
    MethodIconDataIdent,
    MethodHintLocalizeStringsIdent,
    ConfigIdent,
    ElementsIdent,
    SQLParamsDefIdent
  };

  void InitProperties() override;
  void AssignRuntime(const TG_Varnik& source) override;
  // The name in the current language; 1042 when it is empty.
  std::string GetUserClassName() const override;

  TGClass_LocalizeStrings* VOMNameLocalizeStrings() const;
  TGClass_LocalizeStrings* MethodHintLocalizeStrings() const;
  TGClass_PublicationConfig* Config() const;
  TGClass_PublicationElements* Elements() const;
  // The parameter definition (class 1445).
  TG_Varnik* SQLParamsDef() const;
  // The hint in the current language.
  std::string MethodHint() const;

  // The stored PNG bytes of the icon (empty when none); replaced, or emptied.
  std::vector<std::uint8_t> MethodIconBytes() const;
  void SetMethodIconBytes(std::span<const std::uint8_t> ABytes);
  void MethodIconImageClear() { SetMethodIconBytes({}); }
  // The icon's PNG bytes, or image 150 when the stream is empty or holds no PNG picture.
  TPublicationMethodImage GetMethodIconImage() const;

  // Whether the publication is offered on the node (with the node's database).
  bool CheckPublicationConditions(TGClass_Database* Database, TPublicationNode* VOMClass) const;
  // Whether the element list holds a close-database element, active or not (by its class ID,
  // so also while that class is a placeholder).
  bool CloseDatabaseAfterExecute() const;

  // Repeated parameter names (8331), compared ignoring case.
  bool ClassIsValid(TG_Varnik* object, TTG_ValidInfo& validInfo) override;

  // Run-time: the file it was read from, and the error lines of a failed load.
  std::string FileName;
  std::string LoadException;
};

// Class ID 1185.
class TGClass_Publications : public TG_Varnik {
  VARNIK_CLASS_DECLARE()

 public:
  void InitProperties() override;

  TGClass_Publication* PublicationAt(std::int32_t index) const;
  TGClass_Publication* AddPublication();
  // Appends one publication per "*.VPC" of the configuration folder (not its sub-folders), in
  // name order; a file that fails to load stays with its LoadException. The list is not
  // emptied first.
  void ReadFromConfig();
  // The same for a folder.
  void ReadFromFolder(std::string_view AFolder);
};

// The application's list of publications: made and read by the core start's publication step,
// freed by its freer; null outside.
TGClass_Publications* GlobalPublications();
void CreateAndReadGlobalPublications();
void FreeGlobalPublications();

}  // namespace varnik
