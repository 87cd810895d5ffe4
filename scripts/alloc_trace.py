#!/usr/bin/env python3
"""Turns the call stacks a benchmark prints with SALON_ALLOC_TRACE=N (bench/CountingAllocator.h) into function
names and source lines, and counts how often each distinct stack came up, most frequent first.

Usage: SALON_ALLOC_TRACE=200 build/release/bench_X --benchmark_filter=Y 2> trace.txt
       scripts/alloc_trace.py trace.txt [--frames 12]
"""
import argparse
import collections
import re
import subprocess
import sys

FRAME = re.compile(r"^(?P<module>[^(\[]+)\((?P<symbol>[^)+]*)\+(?P<offset>0x[0-9a-f]+)\)")
# Frames of the counting allocator itself say nothing about the caller.
SKIP = ("bench::detail::", "operator new", "_Znwm", "_Znam", "_ZnwmSt11align_val_t")


def read_stacks(lines):
    stacks, current = [], None
    for line in lines:
        line = line.rstrip("\n")
        if line.startswith("--- allocation of "):
            current = [line[len("--- allocation of "):]]
            stacks.append(current)
        elif current is not None and FRAME.match(line):
            current.append(line)
    return stacks


class Resolver:
    def __init__(self):
        self.cache = {}

    def resolve(self, frame):
        m = FRAME.match(frame)
        module, symbol, offset = m.group("module"), m.group("symbol"), m.group("offset")
        if symbol:
            return f"{symbol}+{offset} ({module.rsplit('/', 1)[-1]})"
        key = (module, offset)
        if key not in self.cache:
            # The return address points after the call: look up the byte before it.
            address = hex(int(offset, 16) - 1)
            try:
                out = subprocess.run(["addr2line", "-f", "-C", "-i", "-e", module, address],
                                     capture_output=True, text=True, check=False).stdout.split("\n")
            except OSError:
                out = []
            pairs = [(out[i], out[i + 1].rsplit("/", 1)[-1]) for i in range(0, len(out) - 1, 2)]
            # addr2line -i lists the inlined calls innermost first: show the function the code sits in, with
            # the innermost source line (the standard library's own lines say little, so the first line outside it).
            if pairs:
                lines = [where for _, where in pairs if not re.match(r"(stl_|new_allocator|alloc_traits|allocator\.h|std_function|vector\.tcc|shared_ptr)", where)]
                self.cache[key] = f"{pairs[-1][0][:160]} at {(lines or [pairs[0][1]])[0]}"
            else:
                self.cache[key] = frame
        return self.cache[key]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("trace")
    parser.add_argument("--frames", type=int, default=12, help="frames shown per stack")
    args = parser.parse_args()
    with open(args.trace, errors="replace") as f:
        stacks = read_stacks(f)
    resolver = Resolver()
    counted = collections.Counter()
    sizes = collections.defaultdict(set)
    for stack in stacks:
        names = [resolver.resolve(frame) for frame in stack[1:]]
        names = [n for n in names if not any(s in n for s in SKIP) and "backtrace" not in n]
        key = tuple(names[: args.frames])
        counted[key] += 1
        sizes[key].add(stack[0])
    for key, count in counted.most_common():
        print(f"{count} x (bytes {', '.join(sorted(sizes[key], key=int))})")
        for name in key:
            print(f"    {name}")
    print(f"{len(stacks)} allocations, {len(counted)} distinct stacks", file=sys.stderr)


if __name__ == "__main__":
    main()
