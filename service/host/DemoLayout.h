// The demonstration web site's layouts "Demo.vlo" (the start page), "DemoObjects.vlo" (the
// report's overview) and "DemoObject.vlo" (an object frame), made by the graphics' own classes,
// each only when the site's root has none, and configured among the site's layouts.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include "graphics/document/GraphicObjects.h"
#include "graphics/document/PortalData.h"

namespace varnik {

class TGClass_Database;
class TGClass_DrawPicture;
class TGClass_Font;
class TGClass_GLLink;
class TGClass_Graphic;
class TGClass_Line;
class TGClass_SignOutLine;
class TGClass_VarnikConfigWebSite;
class TGClass_VarnikService;

inline constexpr std::string_view kDemoLayoutName = "Demo";
inline constexpr std::string_view kDemoObjectsLayoutName = "DemoObjects";
inline constexpr std::string_view kDemoObjectLayoutName = "DemoObject";
inline constexpr std::string_view kDemoLongNameTemplate = "$LONGNAME$";

// The demonstration database once the core start has opened it; null before or without it.
TGClass_Database* OpenDemoDatabase();

// The file of a demonstration layout in the site's root: its name + ".vlo".
std::string DemoLayoutFileName(std::string_view AName);

// An empty layout with portal functions on.
std::unique_ptr<TGClass_Graphic> NewDemoLayout(std::string_view ADescription);

// The start page, A4 with portal functions and the web cache on: a title, one button per page
// of the demonstration (the log of B1, the section, the site plan, two charts of N1 and the
// report of B1 to B3) whose portal link asks for it, and below them a small site plan of the
// project at 1:4000. Without ADatabase the plan and the links' object IDs are left out.
std::unique_ptr<TGClass_Graphic> MakeDemoLayout(TGClass_Database* ADatabase);

// The report's overview, A4: a title, the project and a multi-object frame whose variable texts
// form a table of the request's objects, one row per position up to twelve (name, coordinates,
// ground level, end depth, with two decimals), under column headings with units.
std::unique_ptr<TGClass_Graphic> MakeDemoObjectsLayout();

// An A4 layout with a single-object frame whose variable text shows its object's long name.
std::unique_ptr<TGClass_Graphic> MakeDemoObjectLayout();

// After the core start (the web-sites folder is known then): each layout file written into the
// root of the demonstration web site when absent, and each of the site's layouts "Demo" (its
// start layout unless it has one), "DemoObjects" and "DemoObject" added when absent, saved in
// "VarnikService.cfg"; true when anything was made. Nothing without the demonstration site.
bool CreateDemoLayout(TGClass_VarnikService& AService);

// The demonstration layouts' elements: on layer 1 of AObjects; texts in black Arial without a
// background; areas filled solid in AColour with a black outline.
template <class T>
T* InsertDemoElement(TGClass_GraphicObjects& AObjects) {
  T* element = AObjects.InsertItem(TG_Varnik::CreateWithParent<T>(&AObjects));
  element->SetLayer(1);
  return element;
}
void SetDemoTextFont(TGClass_Font& AFont, std::int32_t ASize);
class TGClass_DrawText;
// A fixed text of ASize points at AX, AY (AWidth x AHeight, tenths of a millimetre).
TGClass_DrawText* AddDemoText(TGClass_GraphicObjects& AObjects, std::string_view AText, std::int32_t ASize,
                              std::int32_t AX, std::int32_t AY, std::int32_t AWidth, std::int32_t AHeight);
void SetDemoSolidFill(TGClass_SignOutLine& AOutline, std::int32_t AColour);
// A solid line of AWidth device pixels in AColour.
void SetDemoSolidLine(TGClass_Line& ALine, std::uint8_t AWidth, std::int32_t AColour);
// A picture element at AX, AY without a picture whose one portal link, without a condition, is
// of AType; the link's parameters are then filled through LinkParameters(AType).
TGClass_GLLink& AddDemoLinkArea(TGClass_GraphicObjects& AObjects, std::int32_t AX, std::int32_t AY, std::int32_t AWidth,
                                std::int32_t AHeight, TGLinkType AType);
// A picture element at the page's origin, AWidth x AHeight, holding AContent as a graphic.
TGClass_DrawPicture* AddDemoPicture(TGClass_GraphicObjects& AObjects, TGClass_Graphic& AContent, std::int32_t AWidth,
                                    std::int32_t AHeight);
// The quick-setting class AClassID offered by the layout AGraphic.
void OfferDemoQuickSetting(TGClass_Graphic& AGraphic, std::uint16_t AClassID);

// The demonstration web site of the service configuration; null without it.
TGClass_VarnikConfigWebSite* DemoWebSite(TGClass_VarnikService& AService);

// The step each demonstration layout shares: AFileName in the root of the demonstration web site
// written by AWrite (given the whole file name) when absent, and the site's layout AName on that
// file (its start layout unless it has one) added when absent and saved; true when anything was
// made. Nothing without the demonstration site.
bool AddDemoSiteFile(TGClass_VarnikService& AService, std::string_view AName, std::string_view AFileName,
                     const std::function<void(const std::string&)>& AWrite);
// The same for a layout made by AMake.
bool AddDemoSiteLayout(TGClass_VarnikService& AService, std::string_view AName, std::string_view AFileName,
                       const std::function<std::unique_ptr<TGClass_Graphic>()>& AMake);

}  // namespace varnik
