#pragma once
// The 95 % profile-likelihood interval of every estimate of one fitted
// model: mu_s, sigma_s, a, b, d_a, Az and each criterion. a and d_a are
// profiled as quantities of their own; b = 1/sigma_s and Az = Φ(d_a/√2) are
// monotone in sigma_s and d_a, whose profiles they share (a profile interval
// follows its quantity through any monotone map), and for the equal-variance
// model a and d_a are mu_s itself.

#include "analysis/likelihood/binormal_objective.h"
#include "analysis/maximum/newton_polish.h"
#include "analysis/statistics/model_statistics.h"

namespace quillon {

// Fills profile95 of s's estimates for a polished fit whose mu_s is
// bounded (criteria that run off get none); adds a warning for each
// interval whose end could not be found.
void AddProfileIntervals(const BinormalObjective& objective, const PolishResult& fit, ModelStatistics& s);

}  // namespace quillon
