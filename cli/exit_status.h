#pragma once
// The exit statuses of quillon-fit. With several files the highest one wins.

namespace quillon::cli {

inline constexpr int kExitFitted = 0;            // every file was fitted
inline constexpr int kExitBadInput = 1;          // unreadable file, invalid table, unwritable plot
inline constexpr int kExitUsage = 2;             // the command line does not follow the usage
inline constexpr int kExitNumericalFailure = 3;  // a numerical failure ended a fit
// Standard output could not be written: the results did not arrive. The
// status of an unwritable picture, since it is the same kind of fault.
inline constexpr int kExitOutputLost = kExitBadInput;
// Memory or a thread ran out: the run ended early, as for a fault of the input.
inline constexpr int kExitOutOfMemory = kExitBadInput;

}  // namespace quillon::cli
