// Gridding of scattered points. Inputs are bounded by the generator (at most 10,000 points, 400
// columns, 40,000 rows); kriging and the spline solve a small system per cell on the 16 nearest
// points, so their cost grows with the cell count, not with the points.
#include "maps/generators/Gridding.h"

#include <gdal_alg.h>
#include <cpl_conv.h>

#include <Eigen/Dense>
#include <algorithm>
#include <atomic>
#include <cmath>
#include <limits>
#include <numbers>
#include <thread>

namespace varnik {
namespace {

// Turns scattered points with values into a row-major grid of cell centres, row 0 in the north.
// Inverse distance weighting is one GDAL call followed by a flip of the rows. Kriging and the
// spline each hand two callbacks, one for the matrix and one for the right side, to a shared
// solver that works on the nearest points of a cell; the heat map sums over the points within a
// radius. These three search the same kind of bucket index and spread their rows over threads that
// share the inputs read-only and write separate rows. After a stop the values are incomplete, so
// the caller has to ask its own stop before using them.
constexpr std::size_t kNeighbourCount = 16;
// Lower bound for the estimated reciprocal condition of a local system. Two points at one place
// give two equal matrix rows and an estimate near 0, so that cell falls back to inverse distance
// weighting.
constexpr double kSingularCondition = 1e-12;
constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Splits the rows over threads of our own: the pool's worker already runs the calling task.
void ForEachRow(std::int32_t ARows, const TGridStop& AStop, const std::function<void(std::int32_t)>& ARow) {
  // Shared row counter: a thread takes the next row when it is free, which evens out rows of
  // different cost. No row is given out twice, so ARow may write its own row without a lock.
  std::atomic<std::int32_t> next{0};
  std::atomic<bool> stopped{false};
  auto work = [&] {
    for (std::int32_t row = next++; row < ARows && !stopped; row = next++) {
      // AStop is called from several threads at once and has to allow that. An empty function
      // means that nobody can stop the run.
      if (AStop && AStop()) {
        stopped = true;
        return;
      }
      ARow(row);
    }
  };
  // hardware_concurrency may answer 0 when the count is unknown; the clamp makes that 1, and the
  // calling thread then does all the rows. With 16 hardware threads the count is 8: seven helpers
  // and the caller.
  const unsigned threadCount = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  // Declared after the counter, the flag and the lambda, so it is destroyed first: the jthreads
  // join there, while the things they refer to still exist.
  std::vector<std::jthread> threads;
  for (unsigned i = 1; i < threadCount; ++i) threads.emplace_back(work);
  work();
}

// Points sorted into square buckets, for the nearest-point and radius searches.
class TPointBuckets {
 public:
  TPointBuckets(const TGridPoints& APoints, double ABucketSize) {
    TGisExtent extent;
    for (std::size_t i = 0; i < APoints.Count(); ++i) extent.Include(TGisPoint{APoints.X[i], APoints.Y[i]});
    FX0 = extent.XMin;
    FY0 = extent.YMin;
    // A zero, negative, infinite or NaN size becomes 1, because every bucket number is a division
    // by FSize.
    FSize = ABucketSize > 0 && std::isfinite(ABucketSize) ? ABucketSize : 1;
    // Bounded: at most 1,024 buckets a side whatever the size asked for.
    FColumns = static_cast<std::int32_t>(std::min(1024.0, std::floor(extent.Width() / FSize) + 1));
    FRows = static_cast<std::int32_t>(std::min(1024.0, std::floor(extent.Height() / FSize) + 1));
    // When the cap of 1,024 applies, the buckets grow until they span the extent again: a width of
    // 5,000 at size 1 gives 1,024 columns of about 4.88. Otherwise the far points would all crowd
    // into the last column.
    FSize = std::max({FSize, extent.Width() / FColumns, extent.Height() / FRows});
    // One entry more than there are buckets, so that bucket b is the run from FStart[b] up to
    // FStart[b + 1], the last bucket included.
    FStart.assign(static_cast<std::size_t>(FColumns) * FRows + 1, 0);
    std::vector<std::size_t> bucketOf(APoints.Count());
    for (std::size_t i = 0; i < APoints.Count(); ++i) {
      bucketOf[i] = Bucket(Column(APoints.X[i]), Row(APoints.Y[i]));
      // Counting sort: each count goes one place further on, so the running sum below turns counts
      // into starts. Points in buckets 0, 2, 0 of three give 0, 2, 0, 1, then 0, 2, 2, 3, and
      // FIndex becomes 0, 2, 1.
      ++FStart[bucketOf[i] + 1];
    }
    for (std::size_t b = 1; b < FStart.size(); ++b) FStart[b] += FStart[b - 1];
    FIndex.resize(APoints.Count());
    // Write positions that advance as the buckets fill; FStart itself has to stay as it is for the
    // searches.
    std::vector<std::size_t> fill(FStart.begin(), FStart.end() - 1);
    for (std::size_t i = 0; i < APoints.Count(); ++i) FIndex[fill[bucketOf[i]]++] = static_cast<std::uint32_t>(i);
    // Coordinates in bucket order: a search reads them in runs instead of all over the point set.
    FX.resize(FIndex.size());
    FY.resize(FIndex.size());
    for (std::size_t k = 0; k < FIndex.size(); ++k) {
      FX[k] = APoints.X[FIndex[k]];
      FY[k] = APoints.Y[FIndex[k]];
    }
  }

  using TCandidates = std::vector<std::pair<double, std::uint32_t>>;

  // The AK nearest points of (x, y), nearest first; ABest is the caller's scratch, kept across
  // cells so a cell allocates nothing.
  void Nearest(double x, double y, std::size_t AK, std::vector<std::uint32_t>& AResult, TCandidates& ABest) const {
    // AK must be at least 1, since the partition below steps to position AK - 1. With fewer than
    // AK points in the set, the result is all of them.
    AResult.clear();
    TCandidates& best = ABest;
    best.clear();
    // The centre bucket may lie outside the bucket grid when the cell lies outside the points'
    // extent; the rings are still counted from there.
    const std::int32_t c0 = Column(x);
    const std::int32_t r0 = Row(y);
    // Large enough for the rings to cover the whole bucket grid from any centre, so the loop ends
    // even when AK points are not found.
    const std::int32_t ringLimit = std::max(FColumns, FRows) + std::abs(c0) + std::abs(r0) + 1;
    for (std::int32_t ring = 0; ring <= ringLimit; ++ring) {
      for (std::int32_t r = r0 - ring; r <= r0 + ring; ++r) {
        for (std::int32_t c = c0 - ring; c <= c0 + ring; ++c) {
          // Visits the rim of the square only, 8 of the 9 buckets for ring 1. The inner ones
          // belong to earlier rings, and a second visit would enter their points twice.
          if (std::max(std::abs(r - r0), std::abs(c - c0)) != ring) continue;
          if (r < 0 || c < 0 || r >= FRows || c >= FColumns) continue;
          const std::size_t b = Bucket(c, r);
          for (std::size_t k = FStart[b]; k < FStart[b + 1]; ++k) {
            const double dx = FX[k] - x;
            const double dy = FY[k] - y;
            best.emplace_back(dx * dx + dy * dy, FIndex[k]);
          }
        }
      }
      if (best.size() >= AK) {
        // Moves the AK smallest distances to the front and drops the rest, which cannot come back
        // among the nearest. This keeps the list short as more rings are read.
        std::nth_element(best.begin(), best.begin() + static_cast<std::ptrdiff_t>(AK - 1), best.end());
        best.resize(AK);
        // Points of later rings lie at least ring × size away from any place in the centre bucket
        // (squared distances on both sides).
        const double kth = std::max_element(best.begin(), best.end())->first;
        // With size 10 and ring 2, unread points are at least 20 away, so the search ends once the
        // AK-th squared distance is 400 or less. Stopping as soon as AK points are found would
        // miss nearer ones just across a bucket edge.
        const double reach = ring * FSize;
        if (kth <= reach * reach) break;
      }
    }
    // Pairs compare by distance and then by index, so points equally far away come in a fixed
    // order.
    std::sort(best.begin(), best.end());
    for (const auto& [distance, index] : best) AResult.push_back(index);
  }

  // Calls AVisit(index, distance) for every point within ARadius of (x, y).
  template <class F>
  void WithinRadius(double x, double y, double ARadius, F&& AVisit) const {
    // Limits the search to the buckets that the circle's bounding square touches. For a circle
    // entirely to one side of the bucket grid the first bound exceeds the last, and the loops do
    // not run.
    const std::int32_t c1 = std::max(0, Column(x - ARadius));
    const std::int32_t c2 = std::min(FColumns - 1, Column(x + ARadius));
    const std::int32_t r1 = std::max(0, Row(y - ARadius));
    const std::int32_t r2 = std::min(FRows - 1, Row(y + ARadius));
    for (std::int32_t r = r1; r <= r2; ++r) {
      for (std::int32_t c = c1; c <= c2; ++c) {
        const std::size_t b = Bucket(c, r);
        for (std::size_t k = FStart[b]; k < FStart[b + 1]; ++k) {
          const double dx = FX[k] - x;
          const double dy = FY[k] - y;
          const double d2 = dx * dx + dy * dy;
          // The visitor receives the squared distance, which needs no root here and is what the
          // heat map's exponent uses.
          if (d2 <= ARadius * ARadius) AVisit(FIndex[k], d2);
        }
      }
    }
  }

 private:
  std::int32_t Column(double x) const {
    // Clamped before the cast, because converting a double beyond the integer's range is
    // undefined. The bound of a million is far outside the 1,024 buckets, yet leaves room for
    // adding ring numbers.
    return static_cast<std::int32_t>(std::clamp(std::floor((x - FX0) / FSize), -1e6, 1e6));
  }
  std::int32_t Row(double y) const {
    return static_cast<std::int32_t>(std::clamp(std::floor((y - FY0) / FSize), -1e6, 1e6));
  }
  std::size_t Bucket(std::int32_t c, std::int32_t r) const {
    // The clamp matters for points on the upper edge of a capped grid: there the division gives
    // column 1,024, and the point belongs in column 1,023.
    return static_cast<std::size_t>(std::clamp(r, 0, FRows - 1)) * FColumns + std::clamp(c, 0, FColumns - 1);
  }

  double FX0 = 0;
  double FY0 = 0;
  double FSize = 1;
  std::int32_t FColumns = 1;
  std::int32_t FRows = 1;
  std::vector<std::size_t> FStart;
  // Point numbers in bucket order. FX and FY run parallel to this array, so they are read by
  // position in it and not by point number.
  std::vector<std::uint32_t> FIndex;
  std::vector<double> FX;
  std::vector<double> FY;
};

TGisExtent PointExtent(const TGridPoints& APoints) {
  TGisExtent extent;
  for (std::size_t i = 0; i < APoints.Count(); ++i) extent.Include(TGisPoint{APoints.X[i], APoints.Y[i]});
  return extent;
}

// Bucket size for about four points a bucket.
double BucketSize(const TGridPoints& APoints) {
  const TGisExtent extent = PointExtent(APoints);
  const double area = extent.Width() * extent.Height();
  // 100 points over 100 by 100 units give the root of 400, a size of 20, which holds four evenly
  // spread points.
  if (area > 0) return std::sqrt(4 * area / static_cast<double>(APoints.Count()));
  // Zero area means a single place or a line along an axis; the longer side then serves as the
  // size, and 1 keeps it above zero.
  return std::max({extent.Width(), extent.Height(), 1.0});
}

// Inverse distance weighting with power 2 of the given neighbours: the fallback of a singular system.
double InverseDistanceOf(const TGridPoints& APoints, const std::vector<std::uint32_t>& ANeighbours, double x, double y) {
  double sum = 0;
  double weights = 0;
  for (const std::uint32_t i : ANeighbours) {
    const double dx = APoints.X[i] - x;
    const double dy = APoints.Y[i] - y;
    const double d2 = dx * dx + dy * dy;
    // A point exactly on the cell centre decides the value alone; its weight would be a division
    // by zero.
    if (d2 == 0) return APoints.Z[i];
    sum += APoints.Z[i] / d2;
    weights += 1 / d2;
  }
  // Value 10 at distance 1 and value 20 at distance 2 give (10 + 5) / 1.25 = 12.
  return weights > 0 ? sum / weights : kNaN;
}

// One local system per cell over its neighbours, kriging or spline, solved for the weights of the
// data values (the trend rows of the right side carry the cell's own terms, so no trend is added). The factorisation is kept
// while the neighbours repeat, which they do across most neighbouring cells.
class TLocalSystemGridder {
 public:
  using TBuild = std::function<void(const std::vector<std::uint32_t>&, Eigen::MatrixXd&)>;
  using TRightSide = std::function<void(const std::vector<std::uint32_t>&, double, double, Eigen::VectorXd&)>;

  TLocalSystemGridder(const TGridPoints& APoints, TBuild ABuild, TRightSide ARight)
      : FPoints(APoints), FBuckets(APoints, BucketSize(APoints)), FBuild(std::move(ABuild)), FRight(std::move(ARight)) {}

  std::vector<double> Run(const TGridSpec& ASpec, const TGridStop& AStop) const {
    // Cells that a stop leaves unvisited keep NaN.
    std::vector<double> values(static_cast<std::size_t>(ASpec.Columns) * ASpec.Rows, kNaN);
    if (FPoints.Count() == 0) return values;
    const std::size_t k = std::min(kNeighbourCount, FPoints.Count());
    ForEachRow(ASpec.Rows, AStop, [&](std::int32_t row) {
      // The working state belongs to one row and so to one thread. An empty previous list makes
      // the first cell of each row build its system.
      std::vector<std::uint32_t> neighbours;
      std::vector<std::uint32_t> previous;
      TPointBuckets::TCandidates candidates;
      Eigen::MatrixXd matrix;
      Eigen::VectorXd right;
      Eigen::VectorXd weights;
      Eigen::PartialPivLU<Eigen::MatrixXd> lu;
      bool singular = false;
      const double y = ASpec.CellY(row);
      for (std::int32_t column = 0; column < ASpec.Columns; ++column) {
        const double x = ASpec.CellX(column);
        FBuckets.Nearest(x, y, k, neighbours, candidates);
        // Ordered by point number so that the comparison sees the set and not the order of
        // distances: 7, 3 and 3, 7 are the same neighbours and keep the factorisation.
        std::sort(neighbours.begin(), neighbours.end());
        if (neighbours != previous) {
          previous = neighbours;
          FBuild(neighbours, matrix);
          lu.compute(matrix);
          // The negated comparison also counts a NaN estimate as singular.
          singular = !(lu.rcond() >= kSingularCondition);
        }
        double value = kNaN;
        if (!singular) {
          // The right side depends on the cell's position and is built for each cell, even where
          // the factorisation is reused.
          FRight(neighbours, x, y, right);
          weights = lu.solve(right);
          if (weights.allFinite()) {
            value = 0;
            // Only the leading weights belong to points; the remaining unknowns come from the
            // constraint rows and take no part in the value.
            for (std::size_t i = 0; i < neighbours.size(); ++i) value += weights[static_cast<Eigen::Index>(i)] * FPoints.Z[neighbours[i]];
          }
        }
        if (!std::isfinite(value)) value = InverseDistanceOf(FPoints, neighbours, x, y);
        values[static_cast<std::size_t>(row) * ASpec.Columns + column] = value;
      }
    });
    return values;
  }


 private:
  // Kept by reference, so the point set has to outlive the gridder.
  const TGridPoints& FPoints;
  TPointBuckets FBuckets;
  // Both callbacks are called from several threads at once; they may read shared data but write
  // only to the matrix or vector they are given.
  TBuild FBuild;
  TRightSide FRight;
};

double KrigingRange(const TGridPoints& APoints) {
  const TGisExtent extent = PointExtent(APoints);
  const double diagonal = std::hypot(extent.Width(), extent.Height());
  // Half the diagonal of the points' extent: 300 by 400 gives 250. If all points coincide, 1
  // avoids a later division by zero.
  return diagonal > 0 ? diagonal / 2 : 1;
}

int StopProgress(double /*complete*/, const char* /*message*/, void* AStop) {
  const auto* stop = static_cast<const TGridStop*>(AStop);
  // GDAL gives up the gridding when its progress function returns FALSE, and the call then reports
  // an error.
  return (*stop && (*stop)()) ? FALSE : TRUE;
}

// Sets a GDAL option for this thread only and restores it afterwards.
class TThreadConfigOption {
 public:
  TThreadConfigOption(const char* AKey, const char* AValue) : FKey(AKey) {
    // The old value is copied before the new one is set, since the pointer belongs to GDAL's
    // option list and may not survive the change.
    if (const char* old = CPLGetThreadLocalConfigOption(AKey, nullptr)) FOld = old;
    CPLSetThreadLocalConfigOption(AKey, AValue);
  }
  // An empty old text means the option was not set for this thread, and null removes it again.
  ~TThreadConfigOption() { CPLSetThreadLocalConfigOption(FKey, FOld.empty() ? nullptr : FOld.c_str()); }
  TThreadConfigOption(const TThreadConfigOption&) = delete;
  TThreadConfigOption& operator=(const TThreadConfigOption&) = delete;

 private:
  const char* FKey;
  std::string FOld;
};

}  // namespace

double Semivariance(TEGIS_InterpolationSemivariance AModel, double h, double a) {
  // Zero distance gives 0 for every model, also for the Gaussian one with its small offset; this
  // fills the diagonal of the kriging matrix.
  if (h <= 0) return 0;
  const double q = h / a;
  switch (AModel) {
    case sv_Exponential:
      // The factor 3 brings the curve to about 0.95 of the sill at h = a; it approaches 1 without
      // reaching it in exact arithmetic.
      return 1 - std::exp(-3 * q);
    case sv_Gaussian:
      // The offset of 1e-6 applies to any distance above 0. The Gaussian curve starts so flat that
      // close points would otherwise give nearly equal rows and a badly conditioned matrix.
      return 1e-6 + (1 - 1e-6) * (1 - std::exp(-3 * q * q));
    case sv_Spherical:
      // Half the range gives 0.75 - 0.0625 = 0.6875; from the range on the value is 1, where the
      // cubic would fall again.
      return q >= 1 ? 1 : 1.5 * q - 0.5 * q * q * q;
    case sv_Circular:
      // The test for q >= 1 comes first because acos and the root are defined only up to 1.
      return q >= 1 ? 1 : 1 - (2 / std::numbers::pi) * (std::acos(q) - q * std::sqrt(1 - q * q));
    case sv_Linear:
      // This model and the power law have no sill: at twice the range they give 2 and about 2.83.
      return q;
    case sv_PowerLaw:
    default:
      return std::pow(q, 1.5);
  }
}

std::vector<double> GridInverseDistance(const TGridPoints& APoints, const TGridSpec& ASpec, double APower,
                                        const TGridStop& AStop) {
  const std::size_t cells = static_cast<std::size_t>(ASpec.Columns) * ASpec.Rows;
  std::vector<double> values(cells, kNaN);
  if (APoints.Count() == 0 || cells == 0) return values;
  GDALGridInverseDistanceToAPowerOptions options{};
  // GDAL uses the size to recognise the layout of the options structure.
  options.nSizeOfStructure = sizeof(options);
  options.dfPower = APower;
  options.dfSmoothing = 0;
  // Zero limits, together with the search radii left at zero by the braces, make every point count
  // in every cell.
  options.nMaxPoints = 0;
  options.nMinPoints = 0;
  options.dfNoDataValue = kNaN;
  // GDAL's fast path for power 2 computes in single precision: off by up to half a metre at
  // projected coordinates of millions of metres.
  TThreadConfigOption sse("GDAL_USE_SSE", "NO");
  // Both options have to stay set until GDALGridCreate returns; the destructors then restore them
  // for this thread.
  TThreadConfigOption avx("GDAL_USE_AVX", "NO");
  const CPLErr error = GDALGridCreate(GGA_InverseDistanceToAPower, &options, static_cast<GUInt32>(APoints.Count()),
                                      APoints.X.data(), APoints.Y.data(), APoints.Z.data(), ASpec.Extent.XMin,
                                      ASpec.Extent.XMax, ASpec.Extent.YMin, ASpec.Extent.YMax, ASpec.Columns,
                                      ASpec.Rows, GDT_Float64, values.data(), StopProgress,
                                      const_cast<TGridStop*>(&AStop));
  // A stop arrives here as an error too. All cells become NaN, so no partly filled, unflipped grid
  // leaves this method.
  if (error != CE_None) {
    std::fill(values.begin(), values.end(), kNaN);
    return values;
  }
  // GDAL's first row lies at YMin: the rows are flipped in place.
  const auto columns = static_cast<std::ptrdiff_t>(ASpec.Columns);
  // Half the rows are enough for the swaps: of 5 rows, 0 and 4 and then 1 and 3 change places, and
  // the middle one stays.
  for (std::int32_t row = 0; row < ASpec.Rows / 2; ++row)
    std::swap_ranges(values.begin() + row * columns, values.begin() + (row + 1) * columns,
                     values.begin() + static_cast<std::ptrdiff_t>(ASpec.Rows - 1 - row) * columns);
  return values;
}

std::vector<double> GridKriging(const TGridPoints& APoints, const TGridSpec& ASpec,
                                TEGIS_InterpolationSemivariance AModel, const TGridStop& AStop) {
  // The range comes from the whole point set and not from a cell's neighbours, so the model is the
  // same in all cells.
  const double range = KrigingRange(APoints);
  auto gamma = [&](std::uint32_t i, double x, double y) {
    return Semivariance(AModel, std::hypot(APoints.X[i] - x, APoints.Y[i] - y), range);
  };
  TLocalSystemGridder gridder(
      APoints,
      [&](const std::vector<std::uint32_t>& n, Eigen::MatrixXd& m) {
        const auto size = static_cast<Eigen::Index>(n.size());
        // One more row and column than points, 17 by 17 for 16 neighbours. The border of ones with
        // the 1 on the right side forces the weights to sum to 1, so equal data values give that
        // same value.
        m.resize(size + 1, size + 1);
        for (Eigen::Index i = 0; i < size; ++i) {
          for (Eigen::Index j = 0; j < size; ++j) m(i, j) = gamma(n[i], APoints.X[n[j]], APoints.Y[n[j]]);
          m(i, size) = 1;
          m(size, i) = 1;
        }
        // Set explicitly because resize does not clear the matrix.
        m(size, size) = 0;
      },
      [&](const std::vector<std::uint32_t>& n, double x, double y, Eigen::VectorXd& r) {
        const auto size = static_cast<Eigen::Index>(n.size());
        r.resize(size + 1);
        // On a cell centre that coincides with a data point this vector equals that point's matrix
        // column, so the point gets weight 1 and its value is reproduced.
        for (Eigen::Index i = 0; i < size; ++i) r[i] = gamma(n[i], x, y);
        r[size] = 1;
      });
  return gridder.Run(ASpec, AStop);
}

std::vector<double> GridSpline(const TGridPoints& APoints, const TGridSpec& ASpec, const TGridStop& AStop) {
  // Scaled coordinates keep the system conditioned; with the linear trend the scale only shifts
  // the constant term.
  const TGisExtent extent = PointExtent(APoints);
  const double scale = KrigingRange(APoints);
  const double x0 = extent.XMin;
  const double y0 = extent.YMin;
  // The limit at r = 0 is 0, but computing it would multiply 0 by minus infinity and give NaN.
  auto phi = [](double r) { return r > 0 ? r * r * std::log(r) : 0.0; };
  auto px = [&](std::uint32_t i) { return (APoints.X[i] - x0) / scale; };
  auto py = [&](std::uint32_t i) { return (APoints.Y[i] - y0) / scale; };
  TLocalSystemGridder gridder(
      APoints,
      [&](const std::vector<std::uint32_t>& n, Eigen::MatrixXd& m) {
        const auto size = static_cast<Eigen::Index>(n.size());
        // Clears the matrix as well as sizing it; the 3 by 3 corner below the trend columns has to
        // stay zero.
        m.setZero(size + 3, size + 3);
        for (Eigen::Index i = 0; i < size; ++i) {
          for (Eigen::Index j = 0; j < size; ++j) m(i, j) = phi(std::hypot(px(n[i]) - px(n[j]), py(n[i]) - py(n[j])));
          // Trend terms 1, x and y. Fewer than three neighbours, or neighbours on one line, leave
          // the plane undetermined, and the solver falls back to inverse distance weighting.
          m(i, size) = m(size, i) = 1;
          m(i, size + 1) = m(size + 1, i) = px(n[i]);
          m(i, size + 2) = m(size + 2, i) = py(n[i]);
        }
      },
      [&](const std::vector<std::uint32_t>& n, double x, double y, Eigen::VectorXd& r) {
        const auto size = static_cast<Eigen::Index>(n.size());
        const double sx = (x - x0) / scale;
        const double sy = (y - y0) / scale;
        r.resize(size + 3);
        for (Eigen::Index i = 0; i < size; ++i) r[i] = phi(std::hypot(px(n[i]) - sx, py(n[i]) - sy));
        // Makes the weights sum to 1 and reproduce the cell's own x and y, so data lying on a
        // plane is interpolated as that plane.
        r[size] = 1;
        r[size + 1] = sx;
        r[size + 2] = sy;
      });
  return gridder.Run(ASpec, AStop);
}

double HeatMapRadius(const TGridPoints& APoints, const TGridSpec& ASpec) {
  const TGisExtent extent = PointExtent(APoints);
  double area = extent.Width() * extent.Height();
  // Points on an axis-parallel line or at one place have no area, and the grid's area takes over.
  if (!(area > 0)) area = ASpec.Extent.Width() * ASpec.Extent.Height();
  const double n = std::max<double>(1, static_cast<double>(APoints.Count()));
  // 100 points over 1,000 by 1,000 units give 200, and cells 10 wide give 30, so the radius is
  // 100. The cell term keeps the radius at one and a half cells or more.
  return std::max(2 * std::sqrt(area / n), 3 * ASpec.CellWidth()) / 2;
}

std::vector<double> GridHeatMap(const TGridPoints& APoints, const TGridSpec& ASpec, const TGridStop& AStop) {
  // Starts from 0 and not from NaN: an empty point set gives zeros, and so do rows left out after
  // a stop.
  std::vector<double> values(static_cast<std::size_t>(ASpec.Columns) * ASpec.Rows, 0.0);
  if (APoints.Count() == 0) return values;
  const double radius = HeatMapRadius(APoints, ASpec);
  // With buckets at least as wide as the radius, a search touches about three columns and three
  // rows at most.
  const TPointBuckets buckets(APoints, radius);
  // At the full radius the weight is exp(-4.5), about 0.011, so cutting the bell there leaves only
  // a slight step.
  const double factor = -4.5 / (radius * radius);
  ForEachRow(ASpec.Rows, AStop, [&](std::int32_t row) {
    const double y = ASpec.CellY(row);
    for (std::int32_t column = 0; column < ASpec.Columns; ++column) {
      // The sum is not divided by the weights: it grows with the density of points as well as with
      // their values.
      double sum = 0;
      buckets.WithinRadius(ASpec.CellX(column), y, radius,
                           [&](std::uint32_t i, double d2) { sum += APoints.Z[i] * std::exp(factor * d2); });
      values[static_cast<std::size_t>(row) * ASpec.Columns + column] = sum;
    }
  });
  return values;
}

}  // namespace varnik
