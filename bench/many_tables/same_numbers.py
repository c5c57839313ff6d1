#!/usr/bin/env python3
"""Whether two runs of quillon-fit --json (JSON Lines, one object per file)
say the same: every text, flag and count alike, every number within a
relative tolerance, the ends of profile intervals within their own (they
are found to 1e-7 by a root search, so a change in how the search goes
moves them by less than that, never by more).

  same_numbers.py BEFORE.jsonl AFTER.jsonl [TOLERANCE=1e-12] [END_TOLERANCE=1e-9]

Prints the largest difference of each kind and every number beyond its
tolerance; the exit status is 1 where any is, or where anything else differs.
"""
import json
import sys


def walk(before, after, path, found):
    if isinstance(before, dict) and isinstance(after, dict):
        if before.keys() != after.keys():
            found["other"].append(f"{path}: keys {sorted(before.keys() ^ after.keys())}")
        for key in before.keys() & after.keys():
            walk(before[key], after[key], f"{path}.{key}", found)
    elif isinstance(before, list) and isinstance(after, list):
        if len(before) != len(after):
            found["other"].append(f"{path}: {len(before)} items, then {len(after)}")
        for k, (x, y) in enumerate(zip(before, after)):
            walk(x, y, f"{path}[{k}]", found)
    elif isinstance(before, bool) or isinstance(after, bool) or not isinstance(before, (int, float)) \
            or not isinstance(after, (int, float)):
        if before != after:
            found["other"].append(f"{path}: {before!r}, then {after!r}")
    else:
        # An end is found to an absolute accuracy, so below 1 its
        # difference counts as absolute; every other number's is relative.
        end = ".profile95" in path
        scale = max(abs(before), abs(after), 1.0) if end else max(abs(before), abs(after), sys.float_info.min)
        found["numbers"].append((abs(before - after) / scale, end, path, before, after))


def main():
    before_path, after_path = sys.argv[1], sys.argv[2]
    tolerance = float(sys.argv[3]) if len(sys.argv) > 3 else 1e-12
    end_tolerance = float(sys.argv[4]) if len(sys.argv) > 4 else 1e-9
    with open(before_path) as f:
        before = [json.loads(line) for line in f if line.strip()]
    with open(after_path) as f:
        after = [json.loads(line) for line in f if line.strip()]
    found = {"numbers": [], "other": []}
    if len(before) != len(after):
        found["other"].append(f"{len(before)} objects, then {len(after)}")
    for x, y in zip(before, after):
        walk(x, y, x.get("file", "?") if isinstance(x, dict) else "?", found)
    beyond = []
    for end in (False, True):
        numbers = [n for n in found["numbers"] if n[1] == end]
        limit = end_tolerance if end else tolerance
        worst = max(numbers, default=None)
        kind = "interval ends" if end else "other numbers"
        if worst:
            print(f"{len(numbers)} {kind}: largest difference {worst[0]:.3g} at {worst[2]}")
        beyond += [n for n in numbers if n[0] > limit]
    for n in sorted(beyond, reverse=True):
        print(f"beyond tolerance: {n[2]}: {n[3]!r}, then {n[4]!r} ({n[0]:.3g})")
    for line in found["other"]:
        print(f"differs: {line}")
    sys.exit(1 if beyond or found["other"] else 0)


if __name__ == "__main__":
    main()
