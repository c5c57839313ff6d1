#pragma once
// What a yes/no table says of its own likelihood, for the account of a fit:
// the parameters its zero cells send off, why a ridge of maxima is flat, and
// the names of the rows whose criteria run off.

#include "analysis/maximum/maximum_route.h"
#include "model/binormal_variant.h"
#include "model/fit_data.h"

namespace quillon {

TableFacts YesNoTableFacts(const FitData& data, BinormalVariant variant);

}  // namespace quillon
