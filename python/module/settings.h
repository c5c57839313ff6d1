#pragma once
// The settings a Python call names in words, read into the entry's.

#include <cstdint>
#include <optional>
#include <string>

#include "analysis/maximum/maximum_route.h"
#include "api/analyses.h"
#include "api/table_fit.h"

namespace quillon::python {

// "conditions", "rating" or "both"; raises ValueError otherwise.
api::ModelChoice ModelChoiceOf(const std::string& name);

// "direct" or "minimiser"; raises ValueError otherwise.
FitWay FitWayOf(const std::string& name);

api::TableSettings TableSettingsOf(const std::string& model, const std::string& way,
                                   const std::optional<std::uint64_t>& seed);

}  // namespace quillon::python
