// The gridding methods of the interpolation generator: inverse distance weighting (GDAL), ordinary
// kriging, the thin-plate spline and the Gaussian heat map, each over a grid of cell centres whose
// first row is the northern one. Rows are split over threads of our own; a stop asked for is
// seen per row.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "maps/gis/GisLayers.h"

namespace varnik {

enum TEGIS_InterpolationSemivariance : std::uint8_t {
  sv_Exponential,
  sv_Gaussian,
  sv_Spherical,
  sv_Circular,
  sv_Linear,
  sv_PowerLaw
};

struct TGridPoints {
  std::vector<double> X;
  std::vector<double> Y;
  std::vector<double> Z;
  std::size_t Count() const { return X.size(); }
  void Add(double AX, double AY, double AZ) {
    X.push_back(AX);
    Y.push_back(AY);
    Z.push_back(AZ);
  }
};

// Columns × Rows cells over Extent; cell (c, r) has its centre at XMin + (c + 0.5) × dx and
// YMax − (r + 0.5) × dy.
struct TGridSpec {
  TGisExtent Extent;
  std::int32_t Columns = 0;
  std::int32_t Rows = 0;
  double CellWidth() const { return Extent.Width() / Columns; }
  double CellHeight() const { return Extent.Height() / Rows; }
  double CellX(std::int32_t AColumn) const { return Extent.XMin + (AColumn + 0.5) * CellWidth(); }
  double CellY(std::int32_t ARow) const { return Extent.YMax - (ARow + 0.5) * CellHeight(); }
};

// True when the caller asks the gridding to stop; then the result is incomplete.
using TGridStop = std::function<bool()>;

// Row-major values, row 0 north. An empty point set gives NaN everywhere.
std::vector<double> GridInverseDistance(const TGridPoints& APoints, const TGridSpec& ASpec, double APower,
                                        const TGridStop& AStop = {});
std::vector<double> GridKriging(const TGridPoints& APoints, const TGridSpec& ASpec,
                                TEGIS_InterpolationSemivariance AModel, const TGridStop& AStop = {});
std::vector<double> GridSpline(const TGridPoints& APoints, const TGridSpec& ASpec, const TGridStop& AStop = {});
std::vector<double> GridHeatMap(const TGridPoints& APoints, const TGridSpec& ASpec, const TGridStop& AStop = {});

// The heat map's radius: max(2√(A/n), 3 cells) ÷ 2 with A the points' extent, else the grid's.
double HeatMapRadius(const TGridPoints& APoints, const TGridSpec& ASpec);
// The semivariance of a model at distance h for range a and sill 1.
double Semivariance(TEGIS_InterpolationSemivariance AModel, double h, double a);

}  // namespace varnik
