// The enumerations shared across the engine, with their fixed values.
#pragma once

namespace quor {

// Each member has an explicit value, so its number stays the same whatever order the members are
// written in; ppCalifornia sits below zero, before ppWeibull at 0.
enum enuPlotPosns : int {
  ppCalifornia = -1,
  ppWeibull = 0,
  ppMedAsym = 1,
  ppNormal = 2,
  ppGumbel = 3,
  ppBeard = 4,
  ppDiscrete = 5,
  ppCunnane = 6,
  ppMedian = 7,
};

enum enuPlotPosnSelection : int { ppsUseFrequency = 0, ppsUseDuration = 1 };

// frqMean takes -1, below the zero-based frqPercentile and frqLookup.
enum enuFreqCalcTypes : int { frqMean = -1, frqPercentile = 0, frqLookup = 1 };

// These values start at 256, so they overlap none of the small numbers of the other enumerations
// here.
enum enuDurCalcTypes : int {
  dtAverageLow = 256,
  dtAverageHigh = 257,
  dtSustainedLow = 258,
  dtSustainedHigh = 259,
};

enum enuDurCompTypes : int {
  dcNone = -1,
  dcMinimum = 0,
  dcmedian = 1,
  dcMaximum = 2,
  dcUserDefined = 3,
  dcMean = 4,
};

enum enuRecCalcTypes : int { rtRising = 1, rtFalling = -1, rtAbsoluteValue = 0 };

enum enuParmSelections : int { psUseNone = 0, psUseFlow = 1, psUseStage = 2 };

enum enuEcoHealthDelta : int {
  ecoHealthDegrade = -1,
  ecoHealthNoChange = 0,
  ecoHealthEnhance = 1,
  ecoHealthUseCurve = 2,
};

enum enuTsSpecType : int { tsEntireRecord = 0, tsRange = 1, tsIndividual = 2, tsCritDefined = 3 };

enum enuAsocWY : int { prevYr = -1, currYr = 0, nextYr = 1 };

enum enuArraysFormat : int { afRKV = 0, afXML = 1, afBoth = 2 };

// The value that marks a missing or unavailable number everywhere.
inline constexpr float kMissingValue = -901.0F;

}  // namespace quor
