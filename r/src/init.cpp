// The package's entries, registered with R.

#include <R_ext/Rdynload.h>
#include <Rinternals.h>

extern "C" {
SEXP quillon_fit_table(SEXP columns, SEXP model, SEXP way, SEXP seed);
SEXP quillon_fit_file(SEXP path, SEXP model, SEXP way, SEXP seed);
SEXP quillon_compare(SEXP columns, SEXP conditionCounts, SEXP tableRows, SEXP conditionNames, SEXP participantNames,
                     SEXP model, SEXP way, SEXP seed, SEXP summarise, SEXP jobs);
SEXP quillon_fit_groups(SEXP columns, SEXP groupSizes, SEXP rowNumbers, SEXP countColumns, SEXP model, SEXP way,
                        SEXP seed, SEXP jobs);
SEXP quillon_hierarchical(SEXP columns, SEXP conditionCounts, SEXP tableRows, SEXP conditionNames,
                          SEXP participantNames, SEXP points, SEXP jobs);

// The number in each entry is the count of SEXP arguments in the declaration above, which R checks
// a .Call against, so a changed signature needs both changed. The row of nulls ends the table.
static const R_CallMethodDef kEntries[] = {
    {"quillon_fit_table", reinterpret_cast<DL_FUNC>(&quillon_fit_table), 4},
    {"quillon_fit_file", reinterpret_cast<DL_FUNC>(&quillon_fit_file), 4},
    {"quillon_fit_groups", reinterpret_cast<DL_FUNC>(&quillon_fit_groups), 8},
    {"quillon_compare", reinterpret_cast<DL_FUNC>(&quillon_compare), 10},
    {"quillon_hierarchical", reinterpret_cast<DL_FUNC>(&quillon_hierarchical), 7},
    {nullptr, nullptr, 0},
};

// R finds this function by its name, R_init_ and the package's, when it loads the library.
void R_init_quillon(DllInfo* dll) {
    R_registerRoutines(dll, nullptr, kEntries, nullptr, nullptr);
    // With dynamic lookup off, R reaches only the routines in kEntries, so a new entry must be
    // added there.
    R_useDynamicSymbols(dll, FALSE);
}
}
