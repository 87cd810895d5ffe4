#!/usr/bin/env python3
"""Runs the shipped-scene session benchmark once and prints its frames beside the lobby's.

    scripts/session_bench_ci.py [BENCH_BINARY]

BENCH_BINARY defaults to build/release/bench_ShippedSessionBench (build it with `cmake --preset release` and
`cmake --build build/release --target bench_ShippedSessionBench`). Time ratios are printed, never asserted: CI
machines are too noisy for them. The run fails (exit status 1) when an allocation counter ("allocs/...") of any
benchmark is above 0, or when a benchmark reports an error; 2 when the binary is missing or its output unreadable.
"""
import json
import os
import subprocess
import sys


def main(argv):
    root = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
    binary = argv[1] if len(argv) > 1 else os.path.join(root, "build", "release", "bench_ShippedSessionBench")
    if not os.path.isfile(binary):
        print(f"session_bench_ci: no benchmark at {binary}; build the release preset's bench_ShippedSessionBench",
              file=sys.stderr)
        return 2
    run = subprocess.run([binary, "--benchmark_format=json", "--benchmark_repetitions=1"], capture_output=True,
                         text=True)
    try:
        report = json.loads(run.stdout)
    except json.JSONDecodeError:
        print(run.stdout + run.stderr, file=sys.stderr)
        print(f"session_bench_ci: the benchmark's output is not JSON (exit status {run.returncode})", file=sys.stderr)
        return 2
    rows = {b["name"].split("/")[0]: b for b in report.get("benchmarks", []) if b.get("run_type") != "aggregate"}
    lobby = rows.get("Lobby", {}).get("cpu_time")
    failures = []
    print(f"{'benchmark':<22}{'ms a frame':>12}{'x lobby':>10}{'allocs/frame':>14}")
    for name, b in rows.items():
        if b.get("error_occurred"):
            failures.append(f"{name}: {b.get('error_message', 'error')}")
            print(f"{name:<22}  error: {b.get('error_message', '')}")
            continue
        for key, value in b.items():
            if key.startswith("allocs/") and value > 0:
                failures.append(f"{name}: {key} = {value:g} (goal 0)")
        if name == "ScriptedSession":
            print(f"{name:<22}  arrival {b.get('arrival_ms', 0):.1f} ms (main thread {b.get('arrival_cpu_ms', 0):.1f}),"
                  f" worst frame {b.get('worst_ms', 0):.1f} ms (main thread {b.get('worst_cpu_ms', 0):.1f})"
                  f" of {b.get('frames', 0):.0f}; goal under 33 ms")
            continue
        ratio = f"{b['cpu_time'] / lobby:.1f}" if lobby else "-"
        print(f"{name:<22}{b['cpu_time']:>12.3f}{ratio:>10}{b.get('allocs/frame', 0):>14g}")
    if run.returncode != 0:
        failures.append(f"the benchmark exited with status {run.returncode}")
    for f in failures:
        print("session_bench_ci: FAIL " + f, file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
