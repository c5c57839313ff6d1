/*
 * Turns the model and way words of a Python call into the core's enums and joins them with the
 * optional seed in one settings object.
 */
#include "settings.h"

#include <pybind11/pybind11.h>

namespace quillon::python {

namespace py = pybind11;

api::ModelChoice ModelChoiceOf(const std::string& name) {
    if (name == "conditions") return api::ModelChoice::Conditions;
    if (name == "rating") return api::ModelChoice::Rating;
    if (name == "both") return api::ModelChoice::Both;
    throw py::value_error("model must be \"conditions\", \"rating\" or \"both\", not \"" + name + "\"");
}

FitWay FitWayOf(const std::string& name) {
    if (name == "direct") return FitWay::Direct;
    if (name == "minimiser") return FitWay::Minimiser;
    throw py::value_error("way must be \"direct\" or \"minimiser\", not \"" + name + "\"");
}

api::TableSettings TableSettingsOf(const std::string& model, const std::string& way,
                                   const std::optional<std::uint64_t>& seed) {
    // Words are matched exactly, case included, so "Both" raises ValueError. Either lookup throws
    // before the seed is applied, so no half-filled settings are returned.
    api::TableSettings settings;
    settings.model = ModelChoiceOf(model);
    settings.way = FitWayOf(way);
    api::SeedFits(settings, seed);
    return settings;
}

}  // namespace quillon::python
