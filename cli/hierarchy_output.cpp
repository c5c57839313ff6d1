/*
 * Turns one finished hierarchical analysis into a string in one of three layouts, without
 * computing any statistics. HierarchyOutput picks the layout: Text appends to one string, Json
 * nests callbacks that append to one JsonText, and Csv prints the flat records that the api layer
 * makes from the same analysis. Names of participants and conditions come from the study's data,
 * so each layout treats them its own way: TerminalSafe for text, JSON escaping, or CSV quoting.
 * Text rounds its figures for reading, while JSON and CSV write reals through RoundTripText.
 */
#include "cli/hierarchy_output.h"

#include <cstdio>
#include <vector>

#include "api/hierarchy_fit.h"
#include "cli/json_text.h"
#include "cli/real_text.h"
#include "cli/standard_output.h"

namespace quillon::cli {
namespace {

// ---- text ----

std::string Fixed(Real value, int digits = 4) {
    char text[64];
    // The L in the format demands a long double, and snprintf does not convert its arguments, so
    // Real must stay that type or this line must change with it. With the default 4 digits,
    // 0.00004 prints as 0.0000.
    std::snprintf(text, sizeof text, "%.*Lf", digits, value);
    return text;
}

std::string WithError(const HierarchyEstimate& e) {
    // A missing standard error still leaves a mark: 1.25 with error 0.1 gives "1.2500 (SE
    // 0.1000)", without one "1.2500 (SE -)".
    return Fixed(e.value) + (e.standardError ? " (SE " + Fixed(*e.standardError) + ")" : " (SE -)");
}

std::string IntervalText(const HierarchyInterval& i) {
    // Each end is tested on its own, so an interval can be open on one side only, as in "95%
    // profile 0.1000 to open".
    return "95% profile " + (i.lower ? Fixed(*i.lower) : std::string("open")) + " to " +
           (i.upper ? Fixed(*i.upper) : std::string("open"));
}

std::string Text(const HierarchyAnalysis& a) {
    const HierarchicalFit& fit = a.fit;
    std::string out = "Hierarchical fit: " + std::to_string(a.participants.size()) + " participants, " +
                      std::to_string(a.conditions.size()) + " conditions; unequal variance, ";
    // One quadrature point is named as the Laplace approximation, which is what adaptive
    // Gauss-Hermite quadrature comes down to at a single point.
    out += fit.points == 1 ? "Laplace approximation\n"
                           : std::to_string(fit.points) + "-point adaptive Gauss-Hermite quadrature\n";
    if (a.leftOutRows > 0) {
        out += std::to_string(a.leftOutRows) +
               " rows with no YES or no NO responses left out (their criteria run off to infinity)\n";
    }
    out += "-log L " + Fixed(fit.negLogLik, 6) + "  parameters " + std::to_string(fit.parameters) + "  AIC " +
           Fixed(fit.aic, 3) + "  BIC " + Fixed(fit.bic, 3) + (fit.converged ? "" : "  (not converged)") + "\n\n";
    out += "Population per condition: mu_s, sigma_s, d_a, Az\n";
    for (std::size_t c = 0; c < a.conditions.size(); ++c) {
        // The index c is shared: a.conditions, fit.conditions and a.muIntervals must run in the
        // same order, and the last two must be at least as long as the first, since nothing here
        // checks them.
        const PopulationCondition& p = fit.conditions[c];
        out += "  " + TerminalSafe(a.conditions[c]) + ": mu_s " + WithError(p.beta) + ", sigma_s " +
               WithError(p.sigmaS) + ", d_a " + WithError(p.dA) + ", Az " + WithError(p.az) + "\n";
        out += "    mu_s " + IntervalText(a.muIntervals[c]);
        // sigmaIntervals may be shorter than the list of conditions, hence the test. The interval
        // is on the log scale, unlike the sigma_s printed above it: ln sigma_s from 0 to 0.6931
        // means sigma_s from 1 to about 2.
        if (c < a.sigmaIntervals.size()) out += "; ln sigma_s " + IntervalText(a.sigmaIntervals[c]);
        out += "\n";
    }
    out += "\nRandom effects\n";
    out += "  tau_mu " + WithError(fit.tauMu) + ", " + IntervalText(a.tauMuInterval) +
           (fit.tauMuAtFloor ? "; on its floor 0: the participants' mu_s do not differ" : "") + "\n";
    // tau_sigma and rho are optional in the fit. Here their lines are dropped when absent, whereas
    // Json keeps the keys and writes null.
    if (fit.tauSigma) {
        out += "  tau_sigma " + WithError(*fit.tauSigma) + ", " + IntervalText(a.tauSigmaInterval) +
               (fit.tauSigmaAtFloor ? "; on its floor 0: the participants' sigma_s do not differ" : "") + "\n";
    }
    if (fit.rho) {
        out += "  rho " + WithError(*fit.rho) + (a.rhoInterval ? ", " + IntervalText(*a.rhoInterval) : "") +
               (fit.rhoAtEdge ? "; on the edge of its range" : "") + "\n";
    }
    // The first condition is the reference for the differences. The heading reads conditions[0]
    // only when there are differences, so an empty list of conditions is not indexed.
    if (!a.muDifferences.empty()) out += "\nDifferences from " + TerminalSafe(a.conditions[0]) + "\n";
    for (const PopulationDifference& d : a.muDifferences) {
        // d.condition is an index into a.conditions, not the position of the difference in its
        // list.
        out += "  mu_s " + TerminalSafe(a.conditions[d.condition]) + ": " + WithError(d.estimate) + ", " +
               IntervalText(d.interval) + "\n";
    }
    for (const PopulationDifference& d : a.sigmaDifferences) {
        out += "  ln sigma_s " + TerminalSafe(a.conditions[d.condition]) + ": " + WithError(d.estimate) + ", " +
               IntervalText(d.interval) + "\n";
    }
    if (!a.tests.empty() || !a.untested.empty()) out += "\nLikelihood-ratio tests against the fit\n";
    for (const HierarchyTest& t : a.tests) {
        // HierarchyTestKey also supplies the JSON "restriction", so a test carries the same key in
        // both outputs.
        out += "  " + std::string(HierarchyTestKey(t.name)) + ": G2 " + Fixed(t.statistic) + ", df " +
               std::to_string(t.df) + ", p " + Fixed(t.p) +
               (t.onEdge ? " (on the edge of the range: the p is conservative)" : "") + "\n";
    }
    for (const HierarchyTestName name : a.untested) {
        out += "  " + std::string(HierarchyTestKey(name)) + ": not tested, the study has one condition\n";
    }
    out += "\nParticipants: conditional modes u, v and the shrunken mu_s, sigma_s per condition\n";
    for (const ParticipantEffects& p : fit.participants) {
        // The name is looked up by p.participant rather than by loop position, so the order of
        // fit.participants need not match that of a.participants.
        out += "  " + TerminalSafe(a.participants[p.participant]) + ": u " + Fixed(p.u) + ", v " + Fixed(p.v);
        for (const ShrunkenTable& t : p.tables) {
            // Each table carries its own condition index, because a participant may have only some
            // of the study's conditions.
            out += "; " + TerminalSafe(a.conditions[t.condition]) + " " + Fixed(t.muS) + ", " + Fixed(t.sigmaS);
        }
        out += "\n";
    }
    return out;
}

// ---- JSON ----

void IntervalMembers(JsonText& json, const HierarchyInterval& i) {
    // Adds two members to whatever object is open, so it must be called inside an Object callback.
    // An open end becomes null.
    json.Member("lower", i.lower);
    json.Member("upper", i.upper);
}

void EstimateMember(JsonText& json, const char* key, const HierarchyEstimate& e,
                    const HierarchyInterval* interval = nullptr) {
    // Without an interval the keys "lower" and "upper" are left out altogether, which differs from
    // an interval with open ends, where both keys are there and hold null.
    json.Key(key);
    json.Object([&] {
        json.Member("value", e.value);
        json.Member("standard_error", e.standardError);
        if (interval) IntervalMembers(json, *interval);
    });
}

std::string Json(const HierarchyAnalysis& a) {
    const HierarchicalFit& fit = a.fit;
    JsonText json;
    // Object runs its callback at once, between writing the two braces, so capturing locals by
    // reference is sound here and the order of the statements is the order of the keys.
    json.Object([&] {
        json.Key("model");
        json.String("hierarchical");
        json.Key("variance");
        json.String("unequal");
        json.Member("quadrature_points", fit.points);
        json.Member("converged", fit.converged);
        json.Member("left_out_rows", a.leftOutRows);
        json.Member("neg_log_lik", fit.negLogLik);
        json.Member("parameters", fit.parameters);
        json.Member("aic", fit.aic);
        json.Member("bic", fit.bic);
        json.Key("conditions");
        json.ArrayOf(a.conditions, [&](const std::string& name) {
            // Recovers the index from the element's address. This works because ArrayOf passes on
            // a reference to the vector's own element; if it passed a copy, the subtraction would
            // be meaningless. The index then selects the matching entries of fit.conditions,
            // a.muIntervals and a.zroc.
            const std::size_t c = &name - a.conditions.data();
            const PopulationCondition& p = fit.conditions[c];
            json.Object([&] {
                json.Key("condition");
                json.String(name);
                EstimateMember(json, "mu_s", p.beta, &a.muIntervals[c]);
                // The interval belongs to gamma, the log of sigma_s, so it is attached to this
                // member; "sigma_s" below has only its value and standard error.
                EstimateMember(json, "ln_sigma_s", p.gamma, c < a.sigmaIntervals.size() ? &a.sigmaIntervals[c] : nullptr);
                EstimateMember(json, "sigma_s", p.sigmaS);
                EstimateMember(json, "d_a", p.dA);
                EstimateMember(json, "az", p.az);
                json.Key("zroc");
                json.ArrayOf(a.zroc[c], [&](const ZrocPoint& z) {
                    json.Object([&] {
                        json.Member("zf", z.zf);
                        json.Member("zh", z.zh);
                        json.Member("lower", z.lower);
                        json.Member("upper", z.upper);
                    });
                });
            });
        });
        json.Key("tau_mu");
        // Written out instead of through EstimateMember because "at_floor" has to go inside the
        // same object, which EstimateMember closes before it returns.
        json.Object([&] {
            json.Member("value", fit.tauMu.value);
            json.Member("standard_error", fit.tauMu.standardError);
            IntervalMembers(json, a.tauMuInterval);
            json.Member("at_floor", fit.tauMuAtFloor);
        });
        json.Key("tau_sigma");
        json.OrNull(fit.tauSigma, [&](const HierarchyEstimate& e) {
            json.Object([&] {
                json.Member("value", e.value);
                json.Member("standard_error", e.standardError);
                IntervalMembers(json, a.tauSigmaInterval);
                json.Member("at_floor", fit.tauSigmaAtFloor);
            });
        });
        json.Key("rho");
        json.OrNull(fit.rho, [&](const HierarchyEstimate& e) {
            json.Object([&] {
                json.Member("value", e.value);
                json.Member("standard_error", e.standardError);
                // When rho was estimated but has no interval, a default one stands in, so the
                // object keeps its "lower" and "upper" keys.
                IntervalMembers(json, a.rhoInterval.value_or(HierarchyInterval{}));
                json.Member("at_edge", fit.rhoAtEdge);
            });
        });
        // Shared by both lists of differences, which have the same layout. It appends to the
        // object open at the time of the call.
        const auto differences = [&](const char* key, const std::vector<PopulationDifference>& list) {
            json.Key(key);
            json.ArrayOf(list, [&](const PopulationDifference& d) {
                json.Object([&] {
                    json.Key("condition");
                    json.String(a.conditions[d.condition]);
                    json.Member("value", d.estimate.value);
                    json.Member("standard_error", d.estimate.standardError);
                    IntervalMembers(json, d.interval);
                });
            });
        };
        differences("mu_s_differences", a.muDifferences);
        differences("ln_sigma_s_differences", a.sigmaDifferences);
        json.Key("tests");
        json.ArrayOf(a.tests, [&](const HierarchyTest& t) {
            json.Object([&] {
                json.Key("restriction");
                json.String(HierarchyTestKey(t.name));
                json.Member("df", t.df);
                json.Member("statistic", t.statistic);
                json.Member("p", t.p);
                json.Member("on_edge", t.onEdge);
                json.Member("restricted_neg_log_lik", t.restrictedNegLogLik);
            });
        });
        json.Key("untested");
        json.ArrayOf(a.untested, [&](HierarchyTestName name) { json.String(HierarchyTestKey(name)); });
        json.Key("participants");
        json.ArrayOf(fit.participants, [&](const ParticipantEffects& p) {
            json.Object([&] {
                json.Key("participant");
                json.String(a.participants[p.participant]);
                json.Member("u", p.u);
                json.Member("v", p.v);
                json.Key("tables");
                json.ArrayOf(p.tables, [&](const ShrunkenTable& t) {
                    json.Object([&] {
                        json.Key("condition");
                        json.String(a.conditions[t.condition]);
                        json.Member("mu_s", t.muS);
                        json.Member("sigma_s", t.sigmaS);
                    });
                });
            });
        });
    });
    // Take moves the text out, so json must not be used after this.
    return json.Take() + "\n";
}

// ---- CSV ----

std::string Field(const std::string& text) {
    // Quotes a field only if it holds a comma, a quote or a line break; quotes inside are doubled.
    // The text a,"b" becomes "a,""b""", and plain text passes unchanged.
    if (text.find_first_of(",\"\r\n") == std::string::npos) return text;
    std::string quoted = "\"";
    for (char c : text) quoted += c == '"' ? std::string("\"\"") : std::string(1, c);
    return quoted + "\"";
}

// An absent value and one that RoundTripText gives no text for both become an empty field, so the
// line keeps its number of columns.
std::string Number(const std::optional<Real>& value) { return value ? RoundTripText(*value).value_or("") : ""; }

std::string Csv(const HierarchyAnalysis& a) {
    std::string text = "record,name,condition,quantity,at,value,standard_error,lower,upper\n";
    for (const api::HierarchyRecord& r : api::HierarchyRecords(a)) {
        // The nine fields must follow the order of the header line above. Only the name and the
        // condition are quoted, so record and quantity must be plain words without commas, quotes
        // or line breaks.
        text += r.record + "," + Field(r.name) + "," + Field(r.condition) + "," + r.quantity + "," + Number(r.at) +
                "," + Number(r.value) + "," + Number(r.standardError) + "," + Number(r.lower) + "," +
                Number(r.upper) + "\n";
    }
    return text;
}

}  // namespace

std::string HierarchyOutput(const HierarchyAnalysis& analysis, OutputFormat format) {
    switch (format) {
        case OutputFormat::Json: return Json(analysis);
        case OutputFormat::Csv: return Csv(analysis);
        // Text leaves the switch and is handled by the return below it, so the function returns a
        // string for whatever value format has.
        case OutputFormat::Text: break;
    }
    return Text(analysis);
}

}  // namespace quillon::cli
