#pragma once
// What the Newton polish and the fit statistics need to know about a fitted
// binormal model, whatever data it is fitted to. A model is a set of groups of
// response cells (each group one multinomial: counts with fitted
// probabilities), a negative log-likelihood over the vector that the
// minimiser varies, and its analytic first and second derivatives in the
// model's natural parameters.
//
// The minimiser's vector x (indices from 1), shared by every binormal model:
//   x[1] = mu_s;
//   with a free sigma_s: x[2] = t and sigma_s = t·t + 0.001;
//   then the criteria: x[firstCriterion() + i - 1] = lambda_i, i = 1..criterionCount().
// The natural parameters theta have the same layout with sigma_s itself in
// place of t. Derivatives are taken in theta: there sigma_s's floor is a
// plain bound, where in t it is a stationary point of every objective
// (dF/dt = 2t·dF/dsigma vanishes at t = 0), which slows Newton's method to a
// crawl near the floor.

#include <optional>
#include <vector>

#include "toolkit/real.h"
#include "toolkit/real_types.h"

namespace quillon {

// The objective's value with its gradient and Hessian at one point, the
// derivatives in the natural parameters (components 1..n).
struct Expansion {
    Real value = 0.0L;
    RealVector gradient;
    RealMatrix hessian;
    // Per component, the sum of the absolute values of the terms that make up
    // the gradient: the size against which rounding in the gradient is judged.
    RealVector gradientScale;
};

// One multinomial of the data: the observed counts of its cells and the
// probabilities the model gives them, in the same order.
struct CellGroup {
    std::vector<Real> counts;
    std::vector<Real> probabilities;
};

// Adds to the Hessian (in the natural parameters) the share of dF/dz times
// the second derivatives of a Signal deviate z = (c - mu_s)/sigma_s, with
// s = 1/sigma_s: d²z/dc dsigma = -s², d²z/dmu dsigma = s², d²z/dsigma² =
// 2z·s². `criterion` is the index of c; mu_s is index 1, sigma_s index 2.
void AddSignalDeviateCurvature(Expansion& e, int criterion, Real slope, Real z, Real s);

class BinormalObjective {
public:
    virtual ~BinormalObjective() = default;

    // n, the length of the parameter vector.
    virtual int parameterCount() const = 0;
    // Whether sigma_s is a parameter (x[2] = t) or fixed at 1.
    virtual bool sigmaFree() const = 0;
    virtual int criterionCount() const = 0;
    // The number of rates the data can pin down: cells less one per group.
    virtual int independentRates() const = 0;

    // The negative log-likelihood at x, every tail probability to full
    // relative precision: what the polish maximises and the statistics use.
    virtual Real value(const RealVector& x) const = 0;
    // Value at x, gradient and Hessian in the natural parameters; empty where
    // the derivatives do not exist (a positive count whose fitted probability
    // has underflowed to 0, where the objective takes its guard value
    // instead of a logarithm).
    virtual std::optional<Expansion> expand(const RealVector& x) const = 0;
    // The cells with their fitted probabilities at x.
    virtual std::vector<CellGroup> cellGroups(const RealVector& x) const = 0;
    // Indices of the parameters whose maximum lies at infinity because of
    // zero cells in the data (the likelihood keeps rising as they run off).
    virtual std::vector<int> unboundedParameters() const = 0;
    // Those of them that stay unbounded with mu_s (and sigma_s) held: the
    // criteria whose cells all lie on one side, at their limits whatever
    // mu_s is. The others run off only with mu_s (every trial of a kind got
    // one answer), and a mu_s held, as in a joint model that shares it,
    // bounds them. By default all of them.
    virtual std::vector<int> unboundedWithLocationHeld() const { return unboundedParameters(); }

    // x with every criterion that the data send to ±∞ set to that limit,
    // where the objective can be evaluated there (its value and derivatives
    // then leave out the cells those criteria fit exactly); x itself where
    // it cannot, or where no criterion runs off.
    virtual RealVector atLimits(const RealVector& x) const { return x; }

    // Indices 1..n less the unbounded ones, ascending.
    std::vector<int> boundedParameters() const;

    // The model's parameters read from x.
    int firstCriterion() const { return sigmaFree() ? 3 : 2; }
    Real muS(const RealVector& x) const { return x[1]; }
    Real sigmaS(const RealVector& x) const;
    Real lambda(const RealVector& x, int i) const { return x[firstCriterion() + i - 1]; }
    // The lower bound of a free sigma_s, 0.001.
    static Real sigmaFloor();
    // Whether a free sigma_s equals its floor to the last bit: the estimate
    // sits on the edge of its range.
    bool sigmaAtFloor(const RealVector& x) const;

    // x with its sigma_s (if free) moved to sigma, not below the floor:
    // t = ±√(sigma - 0.001), keeping the sign of x's t.
    RealVector withSigma(const RealVector& x, Real sigma) const;
};

}  // namespace quillon
