#!/usr/bin/env python3
"""Plays the level journeys again and again, several side by side, and reports every run that
did not pass (a crash shows as a signal in its log, and leaves a core file in its folder).

Runs go through the chosen journeys in turn, with the command and environment ctest would use,
at most --jobs at a time and a new one started as soon as one ends, until --runs have been
played. The journeys are started here rather than by ctest, which plays a sanitized tree's
journeys one at a time: side by side is the load the crash was seen under. Each run plays into a
folder of its own under --out (so the same journey can run twice at once, and the build tree is
only read), on an X display of its own; a passed run's folder is deleted, a failed one's kept
with the output beside it. A sanitized tree has no window journeys in ctest (its software GL is
slow): --mode window plays its headless ones' commands in a window anyway. The journeys' scripts
are copied to --out at the start: a checkout that moves on during a long soak would otherwise
hand the built game scripts written for another build of it.

  tools/soak/window_journeys.py --build build/test-release --runs 200 --jobs 4 --out /tmp/soak
  tools/soak/window_journeys.py --build build/test --runs 40 --jobs 3 --out /tmp/soak-asan
  tools/soak/window_journeys.py --build build/tsan --mode headless --runs 40 --out /tmp/soak-tsan
"""
import argparse
import concurrent.futures
import itertools
import json
import os
import resource
import shutil
import subprocess
import sys
import time

# The journeys that play levels.
LEVEL_JOURNEYS = ["level_one", "moves_bought", "more_levels", "poor_moves", "boosters", "prelevel", "well", "hud"]
# Sanitizers report a race or a bad access in the log and may still end with 0.
REPORTS = ("WARNING: ThreadSanitizer", "ERROR: AddressSanitizer", "runtime error:", "ERROR: LeakSanitizer")
SIZES = {"window": "480x720", "headless": "1024x650"}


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


def journey_command(tests, name, mode):
    """The journey's command as `run GAME ASSETS OUT MODE SIZE NAME PART...`, in MODE."""
    listed = tests.get(f"journey_{name}_{mode}") or tests.get(f"journey_{name}_headless")
    if not listed:
        return None
    command = list(listed[0])
    command[4:6] = [mode, SIZES[mode]]
    return command


def core_files_allowed():
    resource.setrlimit(resource.RLIMIT_CORE, (resource.RLIM_INFINITY, resource.RLIM_INFINITY))


def play(run, name, command, out, display, timeout):
    command = list(command)
    command[3] = out
    env = {**os.environ, "WISPENDALE_XVFB_DISPLAY": str(display)}
    started = time.time()
    try:
        result = subprocess.run(command, capture_output=True, text=True, env=env, timeout=timeout,
                                preexec_fn=core_files_allowed)
        code, output = result.returncode, result.stdout + result.stderr
    except subprocess.TimeoutExpired as e:
        code = "timeout"
        output = (e.stdout or b"").decode(errors="replace") if isinstance(e.stdout, bytes) else (e.stdout or "")
    reported = [line for line in output.splitlines() if any(mark in line for mark in REPORTS)]
    return run, name, code, reported, output, time.time() - started


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True, help="a configured and built tree (only read)")
    parser.add_argument("--out", required=True, help="where the runs play; failed runs stay there")
    parser.add_argument("--runs", type=int, default=200, help="journeys to play in all")
    parser.add_argument("--jobs", type=int, default=4, help="journeys side by side")
    parser.add_argument("--mode", choices=["window", "headless"], default="window")
    parser.add_argument("--journeys", default=",".join(LEVEL_JOURNEYS), help="comma-separated journey names")
    parser.add_argument("--minutes", type=float, default=None, help="stop starting runs after this long")
    parser.add_argument("--timeout", type=int, default=900, help="seconds one journey may take")
    parser.add_argument("--display", type=int, default=5200,
                        help="first X display number (clear of ctest's 200s); run N takes this plus N mod 500")
    options = parser.parse_args()

    tests = listed_tests(options.build)
    wanted = [j.strip() for j in options.journeys.split(",") if j.strip()]
    chosen = [(n, c) for n in wanted if (c := journey_command(tests, n, options.mode))]
    if not chosen:
        print(f"none of {wanted} is a journey of {options.build}", file=sys.stderr)
        return 2
    # The driver's own races are not ours (a sanitized tree reads this file from the environment).
    here = os.path.dirname(os.path.abspath(__file__))
    os.environ.setdefault("TSAN_OPTIONS", f"suppressions={os.path.normpath(os.path.join(here, '..', '..', 'tests', 'tsan.supp'))}")
    os.environ.setdefault("LSAN_OPTIONS", f"suppressions={os.path.normpath(os.path.join(here, '..', '..', 'tests', 'lsan.supp'))}:print_suppressions=0")
    os.makedirs(options.out, exist_ok=True)
    scripts = os.path.dirname(chosen[0][1][0])
    frozen = os.path.join(options.out, "journey-scripts")
    shutil.rmtree(frozen, ignore_errors=True)
    shutil.copytree(scripts, frozen)
    inside = scripts + os.sep
    chosen = [(n, [os.path.join(frozen, a[len(inside):]) if a.startswith(inside) else a for a in c]) for n, c in chosen]
    started = time.time()
    failed = []
    played = 0
    schedule = itertools.islice(enumerate(itertools.cycle(chosen), 1), options.runs)

    def one(item):
        run, (name, command) = item
        if options.minutes is not None and time.time() - started > options.minutes * 60:
            return None
        out = os.path.join(options.out, f"run{run:04d}")
        return play(run, name, command, out, options.display + run % 500, options.timeout) + (out,)

    with concurrent.futures.ThreadPoolExecutor(max_workers=options.jobs) as pool:
        for future in concurrent.futures.as_completed([pool.submit(one, item) for item in schedule]):
            result = future.result()
            if result is None:
                continue
            run, name, code, reported, output, seconds, out = result
            played += 1
            load = os.getloadavg()[0]
            if code == 0 and not reported:
                shutil.rmtree(out, ignore_errors=True)
                print(f"run {run} {name}: passed in {seconds:.0f} s, load {load:.1f} ({played}/{options.runs})", flush=True)
                continue
            failed.append(run)
            os.makedirs(out, exist_ok=True)
            with open(os.path.join(out, "output.txt"), "w") as f:
                f.write(f"exit {code} after {seconds:.0f} s\n" + output)
            print(f"run {run} {name}: exit {code} after {seconds:.0f} s, load {load:.1f}"
                  + (f", {reported[0]}" if reported else "") + f"; logs in {out} ({played}/{options.runs})", flush=True)
    minutes = (time.time() - started) / 60
    print(f"{played} journeys in {minutes:.1f} min: {len(failed)} failed" + (f" (runs {failed})" if failed else ""))
    return 0 if not failed else 1


if __name__ == "__main__":
    sys.exit(main())
