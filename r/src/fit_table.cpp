// qfit()'s way into the core: a table given as its four columns of cell
// texts, or a count file's path, fitted by api::FitTable.

#include <cpp11.hpp>
#include <cpp11/declarations.hpp>

#include "api/table_fit.h"
#include "kept_messages.h"
#include "settings.h"
#include "table_fit_list.h"

namespace quillon::r {
namespace {

api::TableSettings TableSettingsOf(SEXP model, SEXP way, SEXP seed) {
    api::TableSettings settings;
    settings.model = ModelChoiceOf(model);
    settings.way = FitWayOf(way);
    api::SeedFits(settings, SeedOf(seed));
    return settings;
}

// The table of four columns of cell texts (R gives every cell as text).
CountTable TableOf(SEXP columns) {
    const cpp11::list list(columns);
    CountTable table;
    if (list.size() != kCountColumns) cpp11::stop("A count table has four columns.");
    const cpp11::strings first(list[0]);
    table.resize(static_cast<std::size_t>(first.size()));
    for (int c = 0; c < kCountColumns; ++c) {
        const cpp11::strings column(list[c]);
        if (column.size() != first.size()) cpp11::stop("The count columns differ in length.");
        for (R_xlen_t i = 0; i < column.size(); ++i) table[static_cast<std::size_t>(i)][c] = std::string(column[i]);
    }
    return table;
}

}  // namespace
}  // namespace quillon::r

using namespace quillon;

extern "C" SEXP quillon_fit_table(SEXP columns, SEXP model, SEXP way, SEXP seed) {
    BEGIN_CPP11
    r::TakeMessages();
    const CountTable table = r::TableOf(columns);
    return r::TableFitList(api::FitTable(table, r::TableSettingsOf(model, way, seed)));
    END_CPP11
}

extern "C" SEXP quillon_fit_file(SEXP path, SEXP model, SEXP way, SEXP seed) {
    BEGIN_CPP11
    r::TakeMessages();
    return r::TableFitList(api::FitCountFile(cpp11::as_cpp<std::string>(path), r::TableSettingsOf(model, way, seed)));
    END_CPP11
}
