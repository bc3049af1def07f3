// Pipe catalogue: the dimension tables of the seven families, fixed at compile time.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <span>
#include <tuple>

// The wall thicknesses offered for one steel diameter: indexes into WallThicknessesSt,
// the range FirstIndex..LastIndex with DefaultIndex preselected.
struct TThicknessRange {
    std::int32_t DefaultIndex;
    std::int32_t FirstIndex;
    std::int32_t LastIndex;
};

// Po wall thicknesses: row = series column 0..12, entry = diameter index into DiametersPo; 0 = not made.
using TPoWallThicknesses = std::array<std::span<const double>, 13>;
// Po pressure classes (bar) of one design coefficient: row = material class index, entry = series column; 0 = none.
using TPoC = std::array<std::span<const double>, 5>;

// Rows of the jagged tables, named by table and row; read them through the tables below.
namespace catalogue_rows {
inline constexpr double WallThicknessesPo0[] = {0,   0,   0,   1.8, 2,   2.2, 2.5, 2.8,  3.2,  3.5,  3.9, 4.4,
                                                4.9, 5.6, 6.3, 7,   7.8, 8.8, 9.9, 11.2, 12.6, 14.1, 15.7};
inline constexpr double WallThicknessesPo1[] = {0,   0,   1.6, 2,   2.2, 2.5, 2.8, 3.2,  3.5, 4,    4.4, 4.9,
                                                5.5, 6.2, 7,   7.9, 8.8, 9.8, 11,  12.4, 14,  15.7, 17.5};
inline constexpr double WallThicknessesPo2[] = {0,   1.5, 1.8, 2.2, 2.5, 2.8, 3.2,  3.6,  3.9,  4.4,  4.9, 5.5,
                                                6.2, 7,   7.9, 8.8, 9.8, 11,  12.3, 14.1, 15.9, 17.9, 19.9};
inline constexpr double WallThicknessesPo3[] = {0,   1.7, 2,   2.4, 2.8, 3.1,  3.5,  4,    4.4,  5,    5.5, 6.2,
                                                6.9, 7.8, 8.8, 9.9, 11,  12.3, 13.8, 15.4, 17.4, 19.6, 21.7};
inline constexpr double WallThicknessesPo4[] = {1.6, 1.9, 2.2, 2.7, 3.1,  3.5,  4,    4.4,  4.9,  5.5,  6.2, 6.9,
                                                7.7, 8.7, 9.8, 11,  12.3, 13.7, 15.4, 17.5, 19.8, 22.2, 24.7};
inline constexpr double WallThicknessesPo5[] = {1.8, 2.1, 2.5, 3.1,  3.5,  3.9,  4.4,  5,    5.5,  6.2,  6.9, 7.7,
                                                8.7, 9.8, 11,  12.4, 13.7, 15.4, 17.3, 19.2, 21.6, 24.3, 27};
inline constexpr double WallThicknessesPo6[] = {2,   2.3,  2.8,  3.4,  3.9,  4.3,  4.9,  5.5,  6.2,  6.9,  7.7, 8.6,
                                                9.7, 10.9, 12.3, 13.8, 15.3, 17.2, 19.3, 21.8, 24.5, 27.6, 30.6};
inline constexpr double WallThicknessesPo7[] = {2.2,  2.6,  3.1,  3.8,  4.3,  4.8,  5.5,  6.2,  6.9,  7.7,  8.6, 9.6,
                                                10.8, 12.2, 13.7, 15.4, 17.1, 19.2, 21.6, 24.4, 27.4, 30.9, 34.3};
inline constexpr double WallThicknessesPo8[] = {2.5,  2.9,  3.5,  4.2,  4.8,  5.4,  6.2,  6.9,  7.7,  8.6, 9.6, 10.7,
                                                12.1, 13.6, 15.3, 17.2, 19.1, 21.4, 24.1, 27.6, 31.1, 35,  38.9};
inline constexpr double WallThicknessesPo9[] = {2.7,  3.2,  3.9,  4.7,  5.4,  6,    6.9,  7.7,  8.6, 9.6,  10.7, 12,
                                                13.5, 15.2, 17.1, 19.2, 21.4, 23.9, 26.9, 30.2, 34,  38.2, 42.5};
inline constexpr double WallThicknessesPo10[] = {3,  3.6,  4.3,  5.3,  6,    6.7,  7.7, 8.6,  9.6,  10.8, 11.9, 13.4,
                                                 15, 16.9, 19.1, 21.5, 23.9, 26.7, 30,  34.2, 38.5, 43.3, 48.1};
inline constexpr double WallThicknessesPo11[] = {3.4,  4,    4.8,  5.9,  6.7,  7.5,  8.5,  9.6,  10.7, 12,   13.3, 14.9,
                                                 16.8, 18.9, 21.3, 23.9, 26.6, 29.8, 33.5, 37.3, 42,   47.3, 52.5};
inline constexpr double WallThicknessesPo12[] = {3.8,  4.5,  5.4,  6.6,  7.4,  8.3,  9.5,  10.7, 11.9, 13.4, 14.8, 16.6,
                                                 18.7, 21.1, 23.7, 26.7, 29.7, 33.2, 37.4, 42.2, 47.6, 53.5, 59.4};
inline constexpr double SeriesPressuresPo14_315[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr double SeriesPressuresPo14_355[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr double SeriesPressuresPo14_400[] = {0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0, 0};
inline constexpr double SeriesPressuresPo14_450[] = {10, 0, 12.5, 0, 16, 0, 20, 0, 25, 0, 0, 0, 0};
inline constexpr double SeriesPressuresPo14_500[] = {0, 12.5, 0, 16, 0, 20, 0, 25, 0, 0, 0, 0, 0};
inline constexpr double SeriesPressuresPo16_315[] = {0, 0, 0, 0, 10, 0, 12.5, 0, 16, 0, 20, 0, 25};
inline constexpr double SeriesPressuresPo16_355[] = {0, 0, 0, 10, 0, 12.5, 0, 16, 0, 20, 0, 25, 0};
inline constexpr double SeriesPressuresPo16_400[] = {0, 0, 10, 0, 12.5, 0, 16, 0, 20, 0, 25, 0, 0};
inline constexpr double SeriesPressuresPo16_450[] = {0, 10, 0, 12.5, 0, 16, 0, 20, 0, 25, 0, 0, 0};
inline constexpr double SeriesPressuresPo16_500[] = {10, 0, 12.5, 0, 16, 0, 20, 0, 25, 0, 0, 0, 0};
inline constexpr double SeriesPressuresPo20_315[] = {0, 0, 0, 0, 0, 0, 10, 0, 12.5, 0, 16, 0, 20};
inline constexpr double SeriesPressuresPo20_355[] = {0, 0, 0, 0, 0, 10, 0, 12.5, 0, 16, 0, 20, 0};
inline constexpr double SeriesPressuresPo20_400[] = {0, 0, 0, 0, 10, 0, 12.5, 0, 16, 0, 20, 0, 25};
inline constexpr double SeriesPressuresPo20_450[] = {0, 0, 0, 10, 0, 12.5, 0, 16, 0, 20, 0, 25, 0};
inline constexpr double SeriesPressuresPo20_500[] = {0, 0, 10, 0, 12.5, 0, 16, 0, 20, 0, 25, 0, 0};
inline constexpr double WallThicknessesDi0[] = {6,    6,    6,    6,    6.3,  6.8,  7.2,  7.7, 8.1,  8.6,  9,   9.9,
                                                10.8, 11.7, 12.6, 13.5, 14.4, 15.3, 17.1, 18,  18.9, 20.7, 22.5};
inline constexpr double WallThicknessesDi1[] = {5.3, 6, 6.7, 7.5, 8.2, 8.9, 10.4, 11.1, 11.9, 13.3, 14.8};
inline constexpr double WallThicknessesDi2[] = {3.4, 3.8,  4.3,  4.7, 5.7,  6.8,  7.5,  8.4,
                                                9.3, 10.2, 11.1, 13,  13.9, 14.8, 16.6, 18.5};
inline constexpr double WallThicknessesDi3[] = {3.5,  4.6,  4.8,  5.1,  5.7,  6.8,  7.9,  9,   10.1,
                                                11.1, 12.3, 13.3, 15.5, 16.6, 17.7, 19.9, 22.1};
inline constexpr double WallThicknessesDi4[] = {3,   3,   3,   3, 3,    3,    3.2,  3.9,  4.6,  5.4,
                                                6.1, 6.8, 7.5, 9, 10.4, 11.9, 13.3, 14.8, 16.3, 17.7};
inline constexpr double WallThicknessesDi5[] = {3,   3,   3,   3,    3,  3,    3.9,  4.8,  5.8, 6.7,
                                                7.6, 8.5, 9.4, 11.2, 13, 14.8, 16.6, 18.4, 20.3};
inline constexpr double WallThicknessesDi6[] = {3,   3,   3,    3,    3.3,  3.8,  5,    6.2, 7.3,
                                                8.5, 9.6, 10.8, 11.9, 14.2, 16.5, 18.9, 21.2};
inline constexpr double WallThicknessesDi7[] = {3,    3,    3.4,  4.1,  5,    5.9,  7.7, 9.5,
                                                11.3, 13.1, 14.8, 16.6, 18.4, 21.9, 25.5};
inline constexpr double WallThicknessesPe0[] = {3.8,  4.5,  5.4,  6.6,  7.4,  8.3,  9.5,   10.7, 11.9, 13.4,
                                                14.8, 16.6, 18.7, 21.1, 23.7, 26.7, 29.7,  33.2, 37.4, 42.1,
                                                47.4, 53.3, 59.3, 71.1, 83,   94.8, 106.6, 118.4};
inline constexpr double WallThicknessesPe1[] = {4.7,  5.6,  6.7,  8.1,  9.2,  10.3, 11.8,  13.3, 14.7,
                                                16.6, 18.4, 20.6, 23.2, 26.1, 29.4, 33.1,  36.8, 41.2,
                                                46.3, 52.2, 58.8, 66.1, 73.4, 88.2, 102.9, 117.5};
inline constexpr double WallThicknessesPe2[] = {5.8,  6.8,  8.2,  10,   11.4, 12.7,  14.6,  16.4, 18.2,
                                                20.5, 22.7, 25.4, 28.6, 32.2, 36.3,  40.9,  45.4, 50.8,
                                                57.2, 64.5, 72.6, 81.7, 90.8, 109.1, 127.3, 145.5};
inline constexpr double WallThicknessesPe3[] = {7.1,  8.4,  10.1, 12.3, 14,    15.7,  17.9,  20.1, 22.4,
                                                25.2, 27.9, 31.3, 35.2, 39.7,  44.7,  50.3,  55.8, 62.5,
                                                70.3, 79.3, 89.3, 100,  111.1, 133.3, 155.6, 177.8};
inline constexpr double WallThicknessesPe4[] = {8.6,  10.3, 12.3,  15.1,  17.1,  19.2,  21.9,  24.6, 27.4,
                                                30.8, 34.2, 38.3,  43.1,  48.5,  54.7,  61.5,  68.3, 75.7,
                                                85.1, 95.9, 108.1, 121.6, 135.1, 162.2, 189.2, 216.2};
inline constexpr double WallThicknessesPu0[] = {3,   3.6, 4.3,  4.2,  4.8,  5.4,  6.2,  6.9, 7.7,
                                                8.6, 9.6, 10.7, 12.1, 13.6, 15.3, 17.2, 19.1};
inline constexpr double WallThicknessesPu1[] = {3.8,  4.5,  5.4,  5.3, 6,    6.7,  7.7,  8.6, 9.6,
                                                10.8, 11.9, 13.4, 15,  16.9, 19.1, 21.5, 23.9};
inline constexpr double WallThicknessesPu2[] = {4.7,  5.6,  6.7,  6.6,  7.4,  8.3,  9.5,  10.7, 11.9,
                                                13.4, 14.8, 16.6, 18.7, 21.1, 23.7, 26.7, 29.7};
inline constexpr double WallThicknessesPu3[] = {5.8,  6.8,  8.2, 8.1,  9.2,  10.3, 11.8, 13.3, 14.7,
                                                16.6, 18.4, 20,  23.2, 26.1, 29.4, 33.1, 36.8};
inline constexpr double WallThicknessesPu4[] = {10, 11.4, 12.7, 14.6, 16.4, 18.2};
inline constexpr double WallThicknessesFr2500_10[] = {3.72,  4.21,  4.72,  5.18,  5.66,  6.62,  7.53,
                                                      8.5,   9.41,  10.38, 11.22, 12.17, 13.18, 14,
                                                      15.07, 16.02, 16.87, 17.82, 18.78, 19.65};
inline constexpr double WallThicknessesFr2500_16[] = {3.69,  4.12,  4.59,  5.02,  5.48,  6.4,  7.26,
                                                      8.18,  9.05,  9.95,  10.82, 11.73, 12.7, 13.42,
                                                      14.42, 15.34, 16.15, 17.06, 17.97, 18.88};
inline constexpr double WallThicknessesFr2500_20[] = {3.65,  4.09,  4.56,  4.99,  5.43,  6.33, 7.22,
                                                      8.11,  8.96,  9.85,  10.74, 11.57, 12.4, 13.4,
                                                      14.29, 15.18, 16.07, 16.87, 17.75, 18.54};
inline constexpr double WallThicknessesFr2500_25[] = {3.65,  4.1,   4.53,  4.97,  5.42,  6.35, 7.21,
                                                      8.06,  8.97,  9.84,  10.69, 11.56, 12.6, 13.37,
                                                      14.23, 15.08, 15.95, 16.8,  17.76, 18.62};
inline constexpr double WallThicknessesFr2500_32[] = {4.31,  4.83,  5.35,  5.87,  6.41,  7.45,  8.49,
                                                      9.58,  10.61, 10.75, 12.69, 13.73, 14.81, 15.85,
                                                      16.88, 17.93, 18.96, 20.1,  21.13, 22.18};
inline constexpr double WallThicknessesFr5000_10[] = {4.43,  5.2,   5.86,  6.46,  7.07,  8.33,  9.54,
                                                      10.69, 12.02, 13.21, 14.41, 15.6,  16.87, 18.14,
                                                      19.28, 20.53, 21.65, 22.92, 24.18, 25.33};
inline constexpr double WallThicknessesFr5000_16[] = {4.38,  5,     5.59,  6.13,  6.71,  7.88,  8.97,
                                                      10.13, 11.28, 12.24, 13.57, 14.65, 15.91, 17.06,
                                                      18.1,  19.14, 22.07, 20.99, 22.67, 23.81};
inline constexpr double WallThicknessesFr5000_20[] = {4.36,  4.96,  5.51,  6.07,  6.62,  7.77,  8.87,
                                                      10.02, 11.12, 12.21, 13.31, 14.45, 15.62, 16.61,
                                                      17.8,  19.05, 20.11, 21.2,  22.29, 23.38};
inline constexpr double WallThicknessesFr5000_25[] = {4.34,  4.91,  5.46,  6.04,  6.59,  7.7,   8.78,
                                                      9.9,   11.04, 12.14, 13.24, 14.33, 15.53, 16.57,
                                                      17.71, 18.76, 19,    20.94, 21.99, 23.13};
inline constexpr double WallThicknessesFr5000_32[] = {4.08,  4.9,   5.45,  5.99,  6.53,  7.67,  8.78,
                                                      9.89,  11,    12.07, 13.18, 14.24, 15.44, 16.51,
                                                      17.67, 18.73, 19.79, 20.85, 22.01, 23.08};
inline constexpr double WallThicknessesFr10000_10[] = {5.58,  6.47,  7.37,  8.21,  9.02,  10.63, 12.26,
                                                       13.82, 15.47, 17.1,  18.68, 20.21, 21.92, 23.61,
                                                       25.17, 26.73, 28.41, 29.98, 31.54, 33.22};
inline constexpr double WallThicknessesFr10000_16[] = {5.43,  6.14,  6.89,  7.62,  8.33,  9.84,  11.3,
                                                       12.78, 14.27, 15.74, 17.16, 18.61, 20.15, 21.63,
                                                       23.1,  24.56, 26.04, 27.5,  28.87, 30.33};
inline constexpr double WallThicknessesFr10000_20[] = {5.33,  6.03,  6.75,  7.47,  8.16,  9.61,  11.05,
                                                       12.45, 13.91, 15.34, 16.78, 18.15, 19.71, 21.1,
                                                       22.38, 23.98, 25.36, 26.63, 28.13, 29.63};
inline constexpr double WallThicknessesFr10000_25[] = {5.27,  5.98,  6.78,  7.36,  8.06,  9.47,  10.88,
                                                       12.29, 13.7,  15.1,  16.51, 17.8,  19.32, 20.73,
                                                       22.13, 23.54, 24.95, 26.33, 27.65, 29.05};
inline constexpr double WallThicknessesFr10000_32[] = {5.21,  5.91,  6.62,  7.31,  7.98,  9.41,  10.79,
                                                       12.13, 13.59, 14.93, 16.32, 17.7,  19.15, 20.55,
                                                       21.94, 23.33, 24.62, 26.01, 27.41, 28.8};
inline constexpr std::int32_t DiametersAc0[] = {200, 250, 300, 350, 400, 450, 500, 600};
inline constexpr std::int32_t DiametersAc1[] = {200, 250, 300, 350};
} // namespace catalogue_rows

// ---- Po ----

// Po nominal outer diameters, mm; index = diameter index.
inline constexpr std::int32_t DiametersPo[] = {63,  75,  90,  110, 125, 140, 160, 180, 200, 225, 250, 280,
                                               315, 355, 400, 450, 500, 560, 630, 710, 800, 900, 1000};
// Po pressure classes, bar; index = pressure class index.
inline constexpr double PressureClassesPo[] = {10, 12.5, 16, 20, 25};
// Po design coefficients; index = design coefficient index.
inline constexpr double DesignCoefficientsPo[] = {1.4, 1.6, 2.0};
// Po material classes; index = material class index.
inline constexpr std::int32_t MaterialClassesPo[] = {315, 355, 400, 450, 500};

// Po wall thicknesses, mm; index = series column, then diameter index.
inline constexpr TPoWallThicknesses WallThicknessesPo{
    catalogue_rows::WallThicknessesPo0,  catalogue_rows::WallThicknessesPo1,  catalogue_rows::WallThicknessesPo2,
    catalogue_rows::WallThicknessesPo3,  catalogue_rows::WallThicknessesPo4,  catalogue_rows::WallThicknessesPo5,
    catalogue_rows::WallThicknessesPo6,  catalogue_rows::WallThicknessesPo7,  catalogue_rows::WallThicknessesPo8,
    catalogue_rows::WallThicknessesPo9,  catalogue_rows::WallThicknessesPo10, catalogue_rows::WallThicknessesPo11,
    catalogue_rows::WallThicknessesPo12,
};

// Po pressure classes reached, bar; index = design coefficient index, material class index, series column.
inline constexpr std::array<TPoC, 3> SeriesPressuresPo{
    TPoC{
        catalogue_rows::SeriesPressuresPo14_315,
        catalogue_rows::SeriesPressuresPo14_355,
        catalogue_rows::SeriesPressuresPo14_400,
        catalogue_rows::SeriesPressuresPo14_450,
        catalogue_rows::SeriesPressuresPo14_500,
    },
    TPoC{
        catalogue_rows::SeriesPressuresPo16_315,
        catalogue_rows::SeriesPressuresPo16_355,
        catalogue_rows::SeriesPressuresPo16_400,
        catalogue_rows::SeriesPressuresPo16_450,
        catalogue_rows::SeriesPressuresPo16_500,
    },
    TPoC{
        catalogue_rows::SeriesPressuresPo20_315,
        catalogue_rows::SeriesPressuresPo20_355,
        catalogue_rows::SeriesPressuresPo20_400,
        catalogue_rows::SeriesPressuresPo20_450,
        catalogue_rows::SeriesPressuresPo20_500,
    },
};

// ---- Di ----

// Di nominal diameters, mm; index = diameter index.
inline constexpr std::int32_t DiametersDi[] = {60,  65,  80,  100, 125,  150,  200,  250,  300,  350,  400,  450, 500,
                                               600, 700, 800, 900, 1000, 1100, 1200, 1400, 1500, 1600, 1800, 2000};
// Di outer diameters, mm; index = diameter index.
inline constexpr double OuterDiametersDi[] = {77,  82,  98,  118, 144,  170,  222,  274,  326,  378,  429,  480, 532,
                                              635, 738, 842, 945, 1048, 1152, 1255, 1462, 1565, 1668, 1875, 2082};
// Di concrete lining thicknesses, mm; index = diameter index.
inline constexpr double LiningThicknessesDi[] = {4, 4, 4, 4, 4, 4, 4, 4, 4, 5, 5, 5, 5,
                                                 5, 6, 6, 6, 6, 6, 6, 9, 9, 9, 9, 9};
// Di classes (0 is the thickness class K9, 1..7 are C20..C100); index = class index.
inline constexpr std::int32_t PressureClassesDi[] = {9, 20, 25, 30, 40, 50, 64, 100};
// Di: diameter index of each class's first diameter; index = class index.
inline constexpr std::int32_t FirstDiameterDi[] = {2, 14, 9, 8, 0, 0, 0, 0};

// Di wall thicknesses, mm; index = class index, then position in the class's diameter list.
inline constexpr std::array<std::span<const double>, 8> WallThicknessesDi{
    catalogue_rows::WallThicknessesDi0, catalogue_rows::WallThicknessesDi1, catalogue_rows::WallThicknessesDi2,
    catalogue_rows::WallThicknessesDi3, catalogue_rows::WallThicknessesDi4, catalogue_rows::WallThicknessesDi5,
    catalogue_rows::WallThicknessesDi6, catalogue_rows::WallThicknessesDi7,
};
// Di operating pressures of class K9, bar; index = position in the K9 diameter list.
inline constexpr std::int32_t AllowablePressuresDi[] = {85, 85, 85, 79, 62, 54, 49, 45, 42, 40, 38, 36,
                                                        34, 32, 31, 30, 29, 28, 28, 27, 27, 26, 26};
// Di operating pressures of classes C20..C100, bar; index = class index - 1.
inline constexpr std::int32_t ClassPressuresDi[] = {20, 25, 30, 40, 50, 64, 100};

// ---- St ----

// St nominal diameters, mm; index = diameter index.
inline constexpr std::int32_t DiametersSt[] = {65,   80,   100,  125,  150,  200,  250,  300,  350,  400,  450,  500,
                                               550,  600,  650,  700,  750,  800,  850,  900,  1000, 1100, 1200, 1300,
                                               1400, 1500, 1600, 1700, 1800, 1900, 2000, 2100, 2200, 2300, 2400, 2500};
// St series (1, 2 or 3); index = diameter index.
inline constexpr std::int32_t SeriesSt[] = {1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 1, 3, 1, 3, 1, 2, 1,
                                            3, 1, 1, 1, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 1, 2, 2, 1};
// St outer diameters, mm; index = diameter index.
inline constexpr double OuterDiametersSt[] = {
    76.1, 88.9, 114.3, 139.7, 168.3, 219.1, 273,  323.9, 355.6, 406.4, 457,  508,  559,  610,  660,  711,  762,  813,
    864,  914,  1016,  1118,  1219,  1321,  1422, 1524,  1626,  1727,  1829, 1930, 2032, 2134, 2235, 2337, 2438, 2540};
// St wall thicknesses shared by all diameters, mm; index = thickness index.
inline constexpr double WallThicknessesSt[] = {1.4,  1.6, 1.8,  2,   2.3, 2.6, 2.9, 3.2, 3.6,  4,    4.5,
                                               5,    5.6, 6.3,  7.1, 8,   8.8, 10,  11,  12.5, 14.2, 16,
                                               17.5, 20,  22.2, 25,  28,  30,  32,  36,  40};
// St offered wall thicknesses {DefaultIndex, FirstIndex, LastIndex}; index = diameter index.
inline constexpr TThicknessRange WallThicknessRangesSt[] = {
    {6, 0, 17},   {7, 0, 17},   {7, 0, 18},   {8, 1, 18},   {8, 1, 18},   {8, 3, 19},   {9, 3, 19},   {10, 5, 19},
    {10, 5, 19},  {11, 5, 19},  {12, 7, 19},  {12, 7, 21},  {13, 7, 23},  {14, 7, 26},  {14, 9, 27},  {15, 9, 28},
    {15, 9, 29},  {15, 9, 30},  {16, 9, 30},  {16, 9, 30},  {17, 9, 30},  {18, 11, 30}, {19, 11, 30}, {19, 12, 30},
    {20, 12, 30}, {20, 13, 30}, {21, 13, 30}, {21, 14, 30}, {22, 14, 30}, {22, 15, 30}, {23, 15, 30}, {23, 16, 30},
    {23, 16, 30}, {24, 17, 30}, {24, 17, 30}, {24, 17, 30}};
// St standard concrete lining thicknesses, mm; index = diameter index.
inline constexpr double LiningThicknessesSt[] = {4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 4.5, 6,  6,  6,  6,  6,
                                                 6,   6,   8,   8,   8,   8,   8,   8,  10, 10, 10, 14,
                                                 14,  14,  14,  14,  14,  14,  14,  14, 14, 14, 14, 14};
// St thinnest accepted concrete linings, mm; index = diameter index.
inline constexpr double MinLiningThicknessesSt[] = {3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3, 3,
                                                    3, 3, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5, 5};
// St steel grades; index = grade index.
inline constexpr std::int32_t SteelGradesSt[] = {37, 44, 52};
// St yield strengths, kgf/cm2 (the sigma of the operating-pressure formula); index = grade index.
inline constexpr double YieldStrengthsSt[] = {2400, 2800, 3200};

// ---- Pe ----

// Pe nominal outer diameters, mm; index = diameter index.
inline constexpr std::int32_t DiametersPe[] = {63,  75,  90,   110,  125,  140,  160,  180, 200, 225,
                                               250, 280, 315,  355,  400,  450,  500,  560, 630, 710,
                                               800, 900, 1000, 1200, 1400, 1600, 1800, 2000};
// Pe pressure classes, bar; index = pressure class index.
inline constexpr double PressureClassesPe[] = {10, 12.5, 16, 20, 25};
// Pe wall thicknesses, mm; index = pressure class index, then diameter index; a row's length is the
// class's number of diameters.
inline constexpr std::array<std::span<const double>, 5> WallThicknessesPe{
    catalogue_rows::WallThicknessesPe0, catalogue_rows::WallThicknessesPe1, catalogue_rows::WallThicknessesPe2,
    catalogue_rows::WallThicknessesPe3, catalogue_rows::WallThicknessesPe4,
};

// ---- Pu ----

// Pu nominal outer diameters, mm; index = diameter index.
inline constexpr std::int32_t DiametersPu[] = {63,  75,  90,  110, 125, 140, 160, 180, 200,
                                               225, 250, 280, 315, 355, 400, 450, 500};
// Pu pressure classes, bar; index = pressure class index.
inline constexpr double PressureClassesPu[] = {10, 12.5, 16, 20, 25};
// Pu wall thicknesses, mm; index = pressure class index, then position in the class's diameter list
// (class 4 starts at diameter index 3).
inline constexpr std::array<std::span<const double>, 5> WallThicknessesPu{
    catalogue_rows::WallThicknessesPu0, catalogue_rows::WallThicknessesPu1, catalogue_rows::WallThicknessesPu2,
    catalogue_rows::WallThicknessesPu3, catalogue_rows::WallThicknessesPu4,
};

// ---- Fr ----

// Fr nominal diameters, mm; index = diameter index.
inline constexpr std::int32_t DiametersFr[] = {300,  350,  400,  450,  500,  600,  700,  800,  900,  1000,
                                               1100, 1200, 1300, 1400, 1500, 1600, 1700, 1800, 1900, 2000};
// Fr outer diameters, mm; index = diameter index.
inline constexpr double OuterDiametersFr[] = {310,  361,  412,    463,  514,  616,  718,  820,  924,  1026,
                                              1128, 1229, 1331.5, 1434, 1536, 1638, 1740, 1842, 1944, 2046};
// Fr stiffness classes, N/m2; index = stiffness class index.
inline constexpr std::int32_t StiffnessClassesFr[] = {2500, 5000, 10000};
// Fr pressure classes, bar; index = pressure class index.
inline constexpr std::int32_t PressureClassesFr[] = {10, 16, 20, 25, 32};
// Fr wall thicknesses, mm; index = stiffness class index, pressure class index, diameter index.
inline constexpr std::array<std::array<std::span<const double>, 5>, 3> WallThicknessesFr{{
    {
        catalogue_rows::WallThicknessesFr2500_10,
        catalogue_rows::WallThicknessesFr2500_16,
        catalogue_rows::WallThicknessesFr2500_20,
        catalogue_rows::WallThicknessesFr2500_25,
        catalogue_rows::WallThicknessesFr2500_32,
    },
    {
        catalogue_rows::WallThicknessesFr5000_10,
        catalogue_rows::WallThicknessesFr5000_16,
        catalogue_rows::WallThicknessesFr5000_20,
        catalogue_rows::WallThicknessesFr5000_25,
        catalogue_rows::WallThicknessesFr5000_32,
    },
    {
        catalogue_rows::WallThicknessesFr10000_10,
        catalogue_rows::WallThicknessesFr10000_16,
        catalogue_rows::WallThicknessesFr10000_20,
        catalogue_rows::WallThicknessesFr10000_25,
        catalogue_rows::WallThicknessesFr10000_32,
    },
}};

// ---- Ac ----

// Ac pressure classes, bar; index = pressure class index.
inline constexpr std::int32_t PressureClassesAc[] = {10, 15};
// Ac inner diameters, mm; index = pressure class index, then diameter index.
inline constexpr std::array<std::span<const std::int32_t>, 2> DiametersAc{
    catalogue_rows::DiametersAc0,
    catalogue_rows::DiametersAc1,
};

// What the lookups rely on: parallel tables agree and every row fits the table it indexes.
namespace catalogue_checks {
template <typename Rows> constexpr bool rowsOfLength(const Rows &rows, std::size_t length)
{
    for (const auto &row : rows)
        if (row.size() != length)
            return false;
    return true;
}

constexpr bool diRowsFit()
{
    for (std::size_t c = 0; c < WallThicknessesDi.size(); ++c)
        if (FirstDiameterDi[c] < 0 ||
            std::size_t(FirstDiameterDi[c]) + WallThicknessesDi[c].size() > std::size(DiametersDi))
            return false;
    return true;
}

constexpr bool stRangesFit()
{
    for (const TThicknessRange &r : WallThicknessRangesSt)
        if (r.FirstIndex < 0 || r.FirstIndex > r.DefaultIndex || r.DefaultIndex > r.LastIndex ||
            std::size_t(r.LastIndex) >= std::size(WallThicknessesSt))
            return false;
    return true;
}
} // namespace catalogue_checks

static_assert(catalogue_checks::rowsOfLength(WallThicknessesPo, std::size(DiametersPo)));
static_assert(std::size(MaterialClassesPo) == std::tuple_size_v<TPoC>);
static_assert(std::size(DesignCoefficientsPo) == SeriesPressuresPo.size());
static_assert(catalogue_checks::rowsOfLength(SeriesPressuresPo[0], WallThicknessesPo.size()) &&
              catalogue_checks::rowsOfLength(SeriesPressuresPo[1], WallThicknessesPo.size()) &&
              catalogue_checks::rowsOfLength(SeriesPressuresPo[2], WallThicknessesPo.size()));

static_assert(std::size(OuterDiametersDi) == std::size(DiametersDi));
static_assert(std::size(LiningThicknessesDi) == std::size(DiametersDi));
static_assert(std::size(PressureClassesDi) == WallThicknessesDi.size());
static_assert(std::size(FirstDiameterDi) == WallThicknessesDi.size());
static_assert(catalogue_checks::diRowsFit());
static_assert(std::size(AllowablePressuresDi) == WallThicknessesDi[0].size());
static_assert(std::size(ClassPressuresDi) == WallThicknessesDi.size() - 1);

static_assert(std::size(SeriesSt) == std::size(DiametersSt));
static_assert(std::size(OuterDiametersSt) == std::size(DiametersSt));
static_assert(std::size(WallThicknessRangesSt) == std::size(DiametersSt));
static_assert(std::size(LiningThicknessesSt) == std::size(DiametersSt));
static_assert(std::size(MinLiningThicknessesSt) == std::size(DiametersSt));
static_assert(catalogue_checks::stRangesFit());
static_assert(std::size(YieldStrengthsSt) == std::size(SteelGradesSt));

static_assert(std::size(PressureClassesPe) == WallThicknessesPe.size());
static_assert(WallThicknessesPe[0].size() <= std::size(DiametersPe));
static_assert(std::size(PressureClassesPu) == WallThicknessesPu.size());
static_assert(WallThicknessesPu[0].size() <= std::size(DiametersPu));
static_assert(WallThicknessesPu[4].size() + 3 <= std::size(DiametersPu)); // class 4 starts at diameter index 3

static_assert(std::size(OuterDiametersFr) == std::size(DiametersFr));
static_assert(std::size(StiffnessClassesFr) == WallThicknessesFr.size());
static_assert(std::size(PressureClassesFr) == WallThicknessesFr[0].size());
static_assert(catalogue_checks::rowsOfLength(WallThicknessesFr[0], std::size(DiametersFr)) &&
              catalogue_checks::rowsOfLength(WallThicknessesFr[1], std::size(DiametersFr)) &&
              catalogue_checks::rowsOfLength(WallThicknessesFr[2], std::size(DiametersFr)));

static_assert(std::size(PressureClassesAc) == DiametersAc.size());
