/*
 * Presents a model with one quantity held as a single coordinate, which joins the unbounded ones.
 * Evaluations pass x through toModel before they ask the model; where a or d_a replaces mu_s,
 * expand then carries the derivatives back by the chain rule. locationAt supplies both the map and
 * its derivatives, so the two must change together.
 */
#include "analysis/likelihood/profiled_objective.h"

#include <cmath>

namespace quillon {

namespace {

// Indices of mu_s (or the quantity in its place) and of sigma_s.
constexpr int kLocation = 1;
constexpr int kSigma = 2;

}  // namespace

ProfiledObjective::ProfiledObjective(const BinormalObjective& model, ProfileTarget target)
    : model_(model), target_(target), unbounded_(model.unboundedParameters()) {
    // heldIndex needs target_ and model_, which are initialised by now. An index the model already
    // lists appears twice, which boundedParameters tolerates because it only tests membership.
    unbounded_.push_back(heldIndex());
}

bool ProfiledObjective::reparametrised() const {
    // With sigma_s fixed at 1, a and d_a both equal mu_s, so the model's own layout serves.
    return sigmaFree() && (target_.quantity == ProfiledQuantity::A || target_.quantity == ProfiledQuantity::DA);
}

// a: mu = a·sigma. d_a: mu = d_a·q with q = √((1 + sigma²)/2), q' = sigma/(2q)
// and q'' = 1/(4q³).
ProfiledObjective::Location ProfiledObjective::locationAt(Real g, Real sigma) const {
    // Any quantity but A takes the d_a formulas below, so callers check reparametrised() first.
    // For d_a at sigma = 7, q = √25 = 5 and q' = 0.7.
    if (target_.quantity == ProfiledQuantity::A) return {g * sigma, sigma, g, 1.0L, 0.0L};
    const Real q = std::sqrt((1.0L + sigma * sigma) / 2.0L);
    const Real qBySigma = sigma / (2.0L * q);
    return {g * q, q, g * qBySigma, qBySigma, g / (4.0L * q * q * q)};
}

RealVector ProfiledObjective::toModel(const RealVector& x) const {
    if (!reparametrised()) return x;
    RealVector modelX = x;
    modelX[kLocation] = locationAt(x[kLocation], sigmaS(x)).mu;
    return modelX;
}

RealVector ProfiledObjective::fromModel(const RealVector& modelX) const {
    if (!reparametrised()) return modelX;
    RealVector x = modelX;
    // mu is proportional to g, so its value at g = 1 is the factor to divide by: d_a = 2 for mu =
    // 10 and sigma = 7.
    x[kLocation] = modelX[kLocation] / locationAt(1.0L, sigmaS(modelX)).mu;
    return x;
}

int ProfiledObjective::heldIndex() const {
    switch (target_.quantity) {
        case ProfiledQuantity::SigmaS: return kSigma;
        case ProfiledQuantity::Criterion: return firstCriterion() + target_.criterion - 1;
        default: return kLocation;
    }
}

Real ProfiledObjective::held(const RealVector& x) const {
    // The vector stores t, not sigma_s, so the coordinate itself would be the wrong number here.
    return target_.quantity == ProfiledQuantity::SigmaS ? sigmaS(x) : x[heldIndex()];
}

RealVector ProfiledObjective::holding(const RealVector& x, Real g) const {
    if (target_.quantity == ProfiledQuantity::SigmaS) return withSigma(x, g);
    RealVector moved = x;
    moved[heldIndex()] = g;
    return moved;
}

// With mu = m(g, sigma) the chain rule gives
//   dF/dg = F_mu·m_g,  dF/dsigma = F_sigma + F_mu·m_sigma,
// and the second derivatives of m add F_mu times m_gσ and m_σσ.
std::optional<Expansion> ProfiledObjective::expand(const RealVector& x) const {
    std::optional<Expansion> e = model_.expand(toModel(x));
    if (!e || !reparametrised()) return e;
    const Location m = locationAt(x[kLocation], sigmaS(x));
    const Expansion& f = *e;
    // A copy, because the formulas below still need the model's derivatives after entries of t are
    // overwritten; the value and the entries between criteria carry over unchanged.
    Expansion t = f;
    t.gradient[kLocation] = f.gradient[kLocation] * m.byHeld;
    t.gradient[kSigma] = f.gradient[kSigma] + f.gradient[kLocation] * m.bySigma;
    t.gradientScale[kLocation] = f.gradientScale[kLocation] * std::fabs(m.byHeld);
    t.gradientScale[kSigma] = f.gradientScale[kSigma] + f.gradientScale[kLocation] * std::fabs(m.bySigma);
    for (int j = kSigma + 1; j <= parameterCount(); ++j) {
        t.hessian[kLocation][j] = t.hessian[j][kLocation] = f.hessian[kLocation][j] * m.byHeld;
        t.hessian[kSigma][j] = t.hessian[j][kSigma] = f.hessian[kSigma][j] + f.hessian[kLocation][j] * m.bySigma;
    }
    const Real muMu = f.hessian[kLocation][kLocation];
    const Real muSigma = f.hessian[kLocation][kSigma];
    t.hessian[kLocation][kLocation] = muMu * m.byHeld * m.byHeld;
    t.hessian[kLocation][kSigma] = t.hessian[kSigma][kLocation] =
        muMu * m.byHeld * m.bySigma + muSigma * m.byHeld + f.gradient[kLocation] * m.byHeldSigma;
    // The mixed term counts twice because the Hessian is symmetric; the last term is zero for a,
    // whose mu is linear in sigma.
    t.hessian[kSigma][kSigma] = f.hessian[kSigma][kSigma] + 2.0L * muSigma * m.bySigma + muMu * m.bySigma * m.bySigma +
                                f.gradient[kLocation] * m.bySigmaSigma;
    return t;
}

}  // namespace quillon
