// The placement rules of the element base on its position record: what a drag may do, how a
// corner resizes, snapping, scaling with the group and following the page size. The element's
// own operations (ElementGeometry.cpp) apply them and keep ExtR and the world values in step.
#pragma once

#include <cstdint>
#include <optional>

#include "core/util/Geometry.h"

namespace varnik {

class TGClass_GraphicBasic;

// The snap tolerance in paper units: a corner snaps within a square of 41 by 41 around it.
inline constexpr std::int32_t kSnapTolerance = 20;

// A non-empty intersection: rectangles that only touch at an edge do not meet.
bool RectanglesMeet(const TRect32& A, const TRect32& B);

// Capability tests on the Style bits.
bool StyleIsFixed(std::uint16_t Style);
bool StyleCanSelect(std::uint16_t Style);
bool StyleCanMoveH(std::uint16_t Style);
bool StyleCanMoveV(std::uint16_t Style);
bool StyleCanScaleH(std::uint16_t Style);
bool StyleCanScaleV(std::uint16_t Style);
bool StyleCanDeleteInGroup(std::uint16_t Style);

// Step 1 of a drag check: what the style bits allow of the displacement. False when nothing is
// left to move.
bool BasicByXByY(const TGClass_GraphicBasic& Basic, std::uint8_t ActCorner, std::int32_t& ByX, std::int32_t& ByY);
// Shift held: the corner's displacement that makes the element square at the smaller side.
void ShiftKorrRectangle(const TGClass_GraphicBasic& Basic, std::uint8_t ActCorner, std::int32_t& ByX,
                        std::int32_t& ByY);
// Steps 3 and 4 of the rectangle check: the moving edges stay inside the group rectangle, and
// the minimum sizes hold (only when MinXWide is set).
void KeepByXByYInGroup(const TGClass_GraphicBasic& Basic, std::uint8_t ActCorner, const TRect32& GroupRect,
                       std::int32_t& ByX, std::int32_t& ByY);
void KeepByXByYAboveMinimum(const TGClass_GraphicBasic& Basic, std::uint8_t ActCorner, std::int32_t& ByX,
                            std::int32_t& ByY);
// The ellipse check (centre and full axes): for a corner ByX and ByY end as the new axes.
void EllipseByXByY(const TGClass_GraphicBasic& Basic, const TRect32& ExtR, std::uint8_t ActCorner,
                        bool ShiftPressed, std::int32_t World2, const std::optional<TRect32>& GroupRect,
                        std::int32_t& ByX, std::int32_t& ByY);

// Position and size (left, top, width, height) after a corner's displacement, uncorrected; any
// corner but 1 to 4 leaves them.
TRect32 CornerDisplaced(const TRect32& PositionAndSize, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY);
// Applies a corner's displacement; a negative size flips to positive, and sizes reach World2.
void ApplyCornerDisplacement(TGClass_GraphicBasic& Basic, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY,
                     std::int32_t World2);
// Position and size shifted as a drag of the corner would (corner 0 the whole element); none for
// any other corner.
std::optional<TRect32> DragRectangle(const TRect32& ExtR, std::uint8_t ActCorner, std::int32_t ByX, std::int32_t ByY);
// The first corner of ExtR (left-top, right-top, left-bottom, right-bottom) within the snap
// tolerance of the mouse point.
std::optional<TPoint32> SnapToCorner(const TRect32& ExtR, const TPoint32& MousePnt);

// Scales position and size from the group rectangle G onto N; false (nothing changed) for a
// group of no width or height. The rectangle form applies the minimum sizes, the scaling bits
// and keeps the element inside N; the ellipse form scales alone.
bool ScaleRectangleToGroup(TGClass_GraphicBasic& Basic, const TRect32& G, const TRect32& N);
bool ScaleEllipseToGroup(TGClass_GraphicBasic& Basic, const TRect32& G, const TRect32& N);

// A page size change: scaled by the anchors with AnchorDynamic, else by the coordinate origin.
void FollowPageSize(TGClass_GraphicBasic& Basic, std::int32_t OldPageX, std::int32_t OldPageY,
                    std::int32_t NewPageX, std::int32_t NewPageY);
// Whether the anchors let the element follow that change (the layer test is the element's).
bool AnchorsAllowPageSize(const TGClass_GraphicBasic& Basic, std::int32_t OldPageX, std::int32_t OldPageY,
                          std::int32_t NewPageX, std::int32_t NewPageY);

}  // namespace varnik
