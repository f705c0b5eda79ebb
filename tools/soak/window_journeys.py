#!/usr/bin/env python3
"""Plays the level journeys again and again, several side by side, and reports every run that
did not pass (a crash shows as a signal in its log).

Each round plays every chosen journey once, with the command and environment ctest would use (so
each gets its own X display and profile, as in the test run), at most --jobs at a time. The
journeys are started here rather than by ctest, which plays a sanitized tree's journeys one at a
time: side by side is the load the crash was seen under. Runs go on until --runs journeys have
been played. The logs of a failed run are copied aside before the next round overwrites them.

  tools/soak/window_journeys.py --build build/test-release --runs 200 --jobs 4
  tools/soak/window_journeys.py --build build/tsan --mode headless --runs 40   # a sanitized tree
"""
import argparse
import concurrent.futures
import json
import os
import shutil
import subprocess
import sys
import time

# The journeys that play levels.
LEVEL_JOURNEYS = ["level_one", "moves_bought", "more_levels", "poor_moves", "boosters", "prelevel", "well", "hud"]
# Sanitizers report a race or a bad access in the log and may still end with 0.
REPORTS = ("WARNING: ThreadSanitizer", "ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer")


def listed_tests(build):
    shown = subprocess.run(["ctest", "--test-dir", build, "--show-only=json-v1"], capture_output=True, text=True, check=True)
    tests = {}
    for test in json.loads(shown.stdout).get("tests", []):
        env = {}
        for prop in test.get("properties", []):
            if prop.get("name") == "ENVIRONMENT":
                for pair in prop.get("value", []):
                    key, _, value = pair.partition("=")
                    env[key] = value
        tests[test["name"]] = (test.get("command", []), env)
    return tests


def play(name, command, env, timeout):
    started = time.time()
    try:
        result = subprocess.run(command, capture_output=True, text=True, env={**os.environ, **env}, timeout=timeout)
        code, output = result.returncode, result.stdout + result.stderr
    except subprocess.TimeoutExpired as e:
        code = "timeout"
        output = (e.stdout or b"").decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
    reported = [line for line in output.splitlines() if any(mark in line for mark in REPORTS)]
    return name, code, reported, output, time.time() - started


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="a configured and built tree")
    parser.add_argument("--runs", type=int, default=200, help="journeys to play in all")
    parser.add_argument("--jobs", type=int, default=4, help="journeys side by side")
    parser.add_argument("--mode", choices=["window", "headless"], default="window")
    parser.add_argument("--journeys", default=",".join(LEVEL_JOURNEYS), help="comma-separated journey names")
    parser.add_argument("--minutes", type=float, default=None, help="stop starting rounds after this long")
    parser.add_argument("--timeout", type=int, default=900, help="seconds one journey may take")
    parser.add_argument("--keep", default=None, help="where failed runs' logs go (default BUILD/soak)")
    options = parser.parse_args()

    tests = listed_tests(options.build)
    wanted = [j.strip() for j in options.journeys.split(",") if j.strip()]
    chosen = [(n, f"journey_{n}_{options.mode}") for n in wanted if f"journey_{n}_{options.mode}" in tests]
    if not chosen:
        print(f"none of {wanted} is a {options.mode} journey of {options.build}", file=sys.stderr)
        return 2
    # The driver's own races are not ours (a sanitized tree reads this file from the environment).
    suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "tests", "tsan.supp")
    os.environ.setdefault("TSAN_OPTIONS", f"suppressions={os.path.normpath(suppressions)}")
    keep = options.keep or os.path.join(options.build, "soak")
    os.makedirs(keep, exist_ok=True)
    played = failed = rounds = 0
    started = time.time()
    while played < options.runs:
        if options.minutes is not None and time.time() - started > options.minutes * 60:
            break
        rounds += 1
        batch = chosen[: max(1, min(len(chosen), options.runs - played))]
        with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
            results = list(pool.map(lambda c: play(c[0], *tests[c[1]], options.timeout), batch))
        bad = []
        for name, code, reported, output, seconds in results:
            played += 1
            if code == 0 and not reported:
                continue
            bad.append(name)
            out = os.path.join(keep, f"round{rounds}", name)
            os.makedirs(out, exist_ok=True)
            with open(os.path.join(out, "output.txt"), "w") as f:
                f.write(f"exit {code} after {seconds:.0f} s\n" + output)
            size = "480x720" if options.mode == "window" else "1024x650"
            source = os.path.join(options.build, "journeys", f"{options.mode}-{size}", name)
            if os.path.isdir(source):
                shutil.copytree(source, os.path.join(out, "journey"), dirs_exist_ok=True)
            print(f"round {rounds}: {name} exit {code}" + (f", {reported[0]}" if reported else "") + f"; logs in {out}",
                  flush=True)
        failed += len(bad)
        slowest = max(r[4] for r in results)
        print(f"round {rounds}: {len(results) - len(bad)} passed, slowest {slowest:.0f} s ({played}/{options.runs})", flush=True)
    minutes = (time.time() - started) / 60
    print(f"{played} journeys in {rounds} rounds, {minutes:.1f} min: {failed} failed")
    return 0 if failed == 0 else 1


if __name__ == "__main__":
    sys.exit(main())
