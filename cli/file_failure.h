#pragma once
// Why a count file produced no complete result: the entry's failures, by
// the names of the command line's files.

#include "api/failure.h"

namespace quillon::cli {

using FileStep = api::FailureStep;
using FailureKind = api::FailureKind;
using FileFailure = api::Failure;
using api::FailureKindName;
using api::IsNumericalFailure;

}  // namespace quillon::cli
