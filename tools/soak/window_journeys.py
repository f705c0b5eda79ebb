#!/usr/bin/env python3
"""Plays the level journeys in a window again and again, several side by side, and reports every
run that did not pass (a crash shows as a signal in its log).

Each round runs the chosen journeys through ctest of a built tree (so each gets its own X
display and profile, as in the test run); runs go on until --runs journeys have been played.
The logs of a failed run are copied aside before the next round overwrites them.

  tools/soak/window_journeys.py --build build/test-release --runs 200 --jobs 4
  tools/soak/window_journeys.py --build build/tsan --mode headless --runs 40   # a sanitized tree
"""
import argparse
import os
import re
import shutil
import subprocess
import sys
import time

# The journeys that play levels.
LEVEL_JOURNEYS = ["level_one", "moves_bought", "more_levels", "poor_moves", "boosters", "prelevel", "well", "hud"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="a configured and built tree")
    parser.add_argument("--runs", type=int, default=200, help="journeys to play in all")
    parser.add_argument("--jobs", type=int, default=4, help="journeys side by side")
    parser.add_argument("--mode", choices=["window", "headless"], default="window")
    parser.add_argument("--journeys", default=",".join(LEVEL_JOURNEYS), help="comma-separated journey names")
    parser.add_argument("--keep", default=None, help="where failed runs' logs go (default BUILD/soak)")
    options = parser.parse_args()

    listed = subprocess.run(["ctest", "--test-dir", options.build, "-N"], capture_output=True, text=True).stdout
    wanted = [j.strip() for j in options.journeys.split(",") if j.strip()]
    names = [n for n in wanted if f"journey_{n}_{options.mode}" in listed]
    if not names:
        print(f"none of {wanted} is a {options.mode} journey of {options.build}", file=sys.stderr)
        return 2
    regex = "^journey_(" + "|".join(map(re.escape, names)) + f")_{options.mode}$"
    keep = options.keep or os.path.join(options.build, "soak")
    os.makedirs(keep, exist_ok=True)
    played = failed = rounds = 0
    started = time.time()
    while played < options.runs:
        rounds += 1
        result = subprocess.run(["ctest", "--test-dir", options.build, "-R", regex, "-j", str(options.jobs),
                                 "--output-on-failure", "--timeout", "900"], capture_output=True, text=True)
        passed = len(re.findall(r"Test +#\d+: \S+ \.+ +Passed", result.stdout))
        bad = re.findall(r"Test +#\d+: (\S+) \.+\**(?:Failed|Exception|Timeout|.*SEGFAULT|.*Child aborted)[^\n]*", result.stdout)
        played += passed + len(bad)
        if bad or result.returncode != 0:
            failed += len(bad) or 1
            out = os.path.join(keep, f"round{rounds}")
            os.makedirs(out, exist_ok=True)
            with open(os.path.join(out, "ctest.txt"), "w") as f:
                f.write(result.stdout + result.stderr)
            for test in bad:
                name = test.removeprefix("journey_").removesuffix("_" + options.mode)
                size = "480x720" if options.mode == "window" else "1024x650"
                source = os.path.join(options.build, "journeys", f"{options.mode}-{size}", name)
                if os.path.isdir(source):
                    shutil.copytree(source, os.path.join(out, name), dirs_exist_ok=True)
            print(f"round {rounds}: failed {bad or ['(ctest)']}; logs in {out}", flush=True)
        else:
            print(f"round {rounds}: {passed} passed ({played}/{options.runs})", flush=True)
    minutes = (time.time() - started) / 60
    print(f"{played} journeys in {rounds} rounds, {minutes:.1f} min: {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
