#pragma once
// One table's fit as the list qfit() makes its object of: the counts read,
// the deviates of the rows, both fits of the conditions analysis with their
// statistics, the rating analysis, the sentences and every failure.

#include <cpp11.hpp>

#include "api/table_fit.h"

namespace quillon::r {

SEXP TableFitList(const api::TableFit& fit);

}  // namespace quillon::r
