#!/usr/bin/env python3
"""Compares benchmark figures before and after a change.

Two ways to use it:

  scripts/bench_compare.py BEFORE.json AFTER.json
      Reads two Google Benchmark result files (a bench_* executable run with
      --benchmark_out=FILE --benchmark_out_format=json) and prints the comparison.

  scripts/bench_compare.py --commits BEFORE AFTER [--bench NAME ...] [--filter REGEX] [--repetitions N]
      Builds the given bench_* targets (default: every one) of both commits in release, each in its own scratch
      checkout under build/bench-compare/, then runs them in one sitting, before and after taking turns
      repetition by repetition, so both sides see the same machine load. Prints the comparison and deletes the
      scratch folders (--keep leaves them). AFTER may be "worktree" for the uncommitted state of this checkout.

For every benchmark present on both sides it prints the median time of each side (median of the repetitions when
there are several) and the change, and the same for each counter the benchmark reports (allocations, frames,
bytes...). A time that grows by more than --threshold percent (default 10), an allocation or byte counter that
grows at all, or a per-second rate that falls by more than the threshold is marked "worse", and the script then
exits with 1. Other counters are shown, not judged. Benchmarks on one side only are listed apart.
"""

import argparse
import json
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile

ROOT = os.path.abspath(os.path.join(os.path.dirname(__file__), ".."))
COST_COUNTER = re.compile(r"alloc|bytes|heap|memory", re.I)
UNIT_NS = {"ns": 1.0, "us": 1e3, "ms": 1e6, "s": 1e9}
# Keys of a benchmark entry that are not counters.
NOT_COUNTERS = {
    "name", "family_index", "per_family_instance_index", "run_name", "run_type", "repetitions",
    "repetition_index", "threads", "iterations", "real_time", "cpu_time", "time_unit", "aggregate_name",
    "aggregate_unit", "error_occurred", "error_message", "label", "big_o", "rms",
}


def load_runs(paths):
    """Benchmark name -> {"time": [ns...], counter: [values...]} over the plain iterations of every file."""
    runs = {}
    for path in paths:
        with open(path, encoding="utf-8") as f:
            data = json.load(f)
        for entry in data.get("benchmarks", []):
            if entry.get("run_type") == "aggregate" or entry.get("error_occurred"):
                continue
            name = entry.get("run_name", entry["name"])
            record = runs.setdefault(name, {})
            scale = UNIT_NS.get(entry.get("time_unit", "ns"), 1.0)
            record.setdefault("time", []).append(entry["real_time"] * scale)
            for key, value in entry.items():
                if key not in NOT_COUNTERS and isinstance(value, (int, float)) and not isinstance(value, bool):
                    record.setdefault(key, []).append(float(value))
    return runs


def format_time(ns):
    for unit, scale in (("s", 1e9), ("ms", 1e6), ("us", 1e3)):
        if ns >= scale:
            return f"{ns / scale:.3g} {unit}"
    return f"{ns:.3g} ns"


def format_value(key, value):
    return format_time(value) if key == "time" else f"{value:.4g}"


def worse_figure(key, change, after, before, threshold):
    """Times are noisy: a few percent either way is the machine. Cost counters (allocations, bytes) are exact, so
    any growth counts; a rate (per second) is worse when it falls. Other counters are shown, not judged."""
    if key == "time":
        return change > threshold
    if "per_second" in key:
        return change < -threshold
    if COST_COUNTER.search(key):
        return after > before
    return False


def compare(before, after, threshold):
    """Prints the table; returns the number of figures that got worse."""
    common = [name for name in before if name in after]
    worse = 0
    rows = []
    for name in common:
        for key in ["time"] + sorted(k for k in before[name] if k != "time" and k in after[name]):
            b = statistics.median(before[name][key])
            a = statistics.median(after[name][key])
            if b == 0:
                change = 0.0 if a == 0 else float("inf")
            else:
                change = (a - b) / abs(b) * 100.0
            bad = worse_figure(key, change, a, b, threshold)
            worse += bad
            label = name if key == "time" else f"  {key}"
            rows.append((label, format_value(key, b), format_value(key, a),
                         "n/a" if change == float("inf") else f"{change:+.1f}%", "worse" if bad else ""))
    if rows:
        widths = [max(len(r[i]) for r in rows + [("benchmark", "before", "after", "change", "")]) for i in range(5)]
        header = ("benchmark", "before", "after", "change", "")
        for row in [header] + rows:
            print(f"{row[0]:<{widths[0]}}  {row[1]:>{widths[1]}}  {row[2]:>{widths[2]}}  {row[3]:>{widths[3]}}  "
                  f"{row[4]}".rstrip())
    for side, names in (("before", [n for n in before if n not in after]), ("after", [n for n in after if n not in before])):
        if names:
            print(f"only {side}: " + ", ".join(names))
    print(f"bench_compare: {len(common)} benchmark(s) on both sides, {worse} figure(s) worse "
          f"(time up by more than {threshold:g}%, allocations or bytes up, rates down)")
    return worse


def run(cmd, cwd=None):
    """Runs a step quietly; on failure shows its output and stops."""
    print("+ " + " ".join(cmd), file=sys.stderr)
    done = subprocess.run(cmd, cwd=cwd, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    if done.returncode != 0:
        sys.stderr.write(done.stdout[-20000:])
        raise SystemExit(f"bench_compare: failed ({done.returncode}): {' '.join(cmd)}")


def checkout(commit, folder):
    """A scratch copy of the sources of `commit` ("worktree": this checkout as it stands, uncommitted changes too)."""
    os.makedirs(folder)
    if commit == "worktree":
        files = subprocess.run(["git", "ls-files", "-z", "--cached", "--others", "--exclude-standard"], cwd=ROOT,
                               check=True, capture_output=True).stdout.decode().split("\0")
        for f in filter(None, files):
            source = os.path.join(ROOT, f)
            if os.path.isfile(source):
                os.makedirs(os.path.dirname(os.path.join(folder, f)), exist_ok=True)
                shutil.copy2(source, os.path.join(folder, f))
    else:
        archive = subprocess.run(["git", "archive", commit], cwd=ROOT, check=True, capture_output=True).stdout
        subprocess.run(["tar", "-x", "-C", folder], input=archive, check=True)


def bench_targets(source, wanted):
    found = sorted("bench_" + f[:-4] for f in os.listdir(os.path.join(source, "bench")) if f.endswith(".cpp"))
    if not wanted:
        return found
    names = ["bench_" + re.sub(r"^bench_", "", w) for w in wanted]
    unknown = [n for n in names if n not in found]
    if unknown:
        raise SystemExit(f"bench_compare: no such benchmark in {source}: {', '.join(unknown)}")
    return names


def build(source, targets):
    binary = os.path.join(source, "build", "release")
    run(["cmake", "-S", source, "-B", binary, "-G", "Ninja", "-DCMAKE_BUILD_TYPE=Release", "-DSALON_BENCH=ON"])
    # A benchmark left out when its optional dependency is missing (OpenCV) is skipped, not an error.
    existing = subprocess.run(["ninja", "-C", binary, "-t", "targets", "all"], check=True, capture_output=True,
                              text=True).stdout
    present = [t for t in targets if re.search(rf"^{re.escape(t)}:", existing, re.M)]
    if present:
        run(["cmake", "--build", binary, "-j", os.environ.get("BENCH_JOBS", "8"), "--target", *present])
    return binary, present


def run_commits(args):
    scratch = os.path.join(ROOT, "build", "bench-compare")
    if os.path.exists(scratch):
        shutil.rmtree(scratch)
    sides = {}
    try:
        for side, commit in (("before", args.commits[0]), ("after", args.commits[1])):
            source = os.path.join(scratch, side)
            checkout(commit, source)
            sides[side] = build(source, bench_targets(source, args.bench))
        targets = [t for t in sides["before"][1] if t in sides["after"][1]]
        results = {"before": [], "after": []}
        for rep in range(args.repetitions):
            for target in targets:
                # Alternate which side goes first so neither always meets a warmer or a busier machine.
                order = ("before", "after") if rep % 2 == 0 else ("after", "before")
                for side in order:
                    out = os.path.join(scratch, f"{side}-{target}-{rep}.json")
                    cmd = [os.path.join(sides[side][0], target), f"--benchmark_out={out}",
                           "--benchmark_out_format=json"]
                    if args.filter:
                        cmd.append(f"--benchmark_filter={args.filter}")
                    # Run from the checkout, where the benchmarks find their content folder.
                    run(cmd, cwd=os.path.join(scratch, side))
                    results[side].append(out)
        return compare(load_runs(results["before"]), load_runs(results["after"]), args.threshold)
    finally:
        if not args.keep and os.path.exists(scratch):
            shutil.rmtree(scratch)


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("files", nargs="*", help="BEFORE.json AFTER.json (Google Benchmark JSON output)")
    parser.add_argument("--commits", nargs=2, metavar=("BEFORE", "AFTER"), help="build and run both commits")
    parser.add_argument("--bench", action="append", help="a bench_* target to run (repeatable; default: all)")
    parser.add_argument("--filter", help="--benchmark_filter for the runs")
    parser.add_argument("--repetitions", type=int, default=3, help="runs of each side, taking turns (default 3)")
    parser.add_argument("--threshold", type=float, default=10.0, help="percent a time may grow (default 10)")
    parser.add_argument("--keep", action="store_true", help="keep build/bench-compare/")
    args = parser.parse_args()
    if args.commits:
        if args.files:
            parser.error("give two result files or --commits, not both")
        worse = run_commits(args)
    else:
        if len(args.files) != 2:
            parser.error("give BEFORE.json AFTER.json, or --commits BEFORE AFTER")
        worse = compare(load_runs([args.files[0]]), load_runs([args.files[1]]), args.threshold)
    return 1 if worse else 0


if __name__ == "__main__":
    sys.exit(main())
