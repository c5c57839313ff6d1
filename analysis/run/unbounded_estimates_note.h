#pragma once
// Why a fit of a table ran off until the numbers overflowed: the estimates
// that the table's zero cells leave without a finite value, in words.

#include <optional>

#include "model/binormal_variant.h"
#include "model/fit_data.h"
#include "toolkit/sentence.h"

namespace quillon {

// The sentence (or sentences, as one) naming the parameters of `variant` that the counts of `data`
// leave without a finite estimate, and why, such as "Row 3 has no YES
// answers, so its criterion has no finite estimate (the likelihood keeps
// rising as it runs off)."; nothing when every parameter has one.
std::optional<Sentence> UnboundedEstimatesNote(const FitData& data, BinormalVariant variant);

}  // namespace quillon
