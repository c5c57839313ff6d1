"""The exceptions of quillon: a failure of the core, with the place the
command line names."""


class InputError(ValueError):
    """Counts the core refuses (negative, not a whole number, too many rows,
    an unreadable file): the command line's message, with its place.

    Attributes: ``kind`` (as quillon-fit --json names it: "read",
    "invalid_table", "too_many_rows", "group"), ``message`` (the core's own
    words), ``line`` and ``column`` (from 1; 0 where unknown)."""

    def __init__(self, text, failure):
        super().__init__(text)
        self.kind = failure["kind"]
        self.message = failure["message"]
        self.line = failure["line"]
        self.column = failure["column"]


class FitError(ArithmeticError):
    """A numerical failure that ended a fit (quillon-fit's exit status 3).
    ``result`` holds what was fitted before it; the other attributes are
    those of InputError."""

    def __init__(self, text, failure, result=None):
        super().__init__(text)
        self.kind = failure["kind"]
        self.message = failure["message"]
        self.line = failure["line"]
        self.column = failure["column"]
        self.result = result


def failure_text(failure, place):
    """Each line of the failure's message led by its place, as quillon-fit
    writes it to standard error ("counts.csv:3: ...")."""
    lead = f"{place}: " if place else ""
    return "\n".join(lead + line for line in failure["message"].split("\n"))


def raise_first(failures, place_of, result=None):
    """Raises the first failure: FitError for a numerical one, else
    InputError. ``place_of(failure)`` names where it lies."""
    if not failures:
        return
    failure = failures[0]
    text = failure_text(failure, place_of(failure))
    if failure["numerical"]:
        raise FitError(text, failure, result)
    raise InputError(text, failure)
