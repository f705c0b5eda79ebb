#!/usr/bin/env python3
"""Starts two games on one profile folder within a moment of each other, again and again.

Each pair plays level 001 headless with the bot; the second game starts 0 to --gap seconds after
the first. Exactly one of the two may run: the other must say "already running with this
profile" and exit with status 5, and the win of the one that ran must be in the saved profile.

  tools/soak/profile_pairs.py --game build/test/src/wispendale --data build/test/assets --pairs 50
"""
import argparse
import os
import random
import shutil
import subprocess
import sys
import tempfile
import time

from sigterm_level_end import completed


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--pairs", type=int, default=50)
    parser.add_argument("--gap", type=float, default=0.7)
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()
    rng = random.Random(options.seed)
    root = tempfile.mkdtemp(prefix="wsp_pairs_")
    bad = 0
    try:
        for n in range(options.pairs):
            storage = os.path.join(root, f"pair{n}")
            args = [options.game, "--headless", "--data", options.data, "--storage", storage, "--level", "001",
                    "--moves", "auto", "--seed", "3"]
            first = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            time.sleep(rng.uniform(0, options.gap))
            second = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
            outs = [p.communicate(timeout=300)[0] for p in (first, second)]
            statuses = [first.returncode, second.returncode]
            refused = [s == 5 and "already running with this profile" in o for s, o in zip(statuses, outs)]
            ok = sorted(statuses) == [0, 5] and any(refused) and completed(storage)
            if not ok:
                bad += 1
                print(f"pair {n}: statuses {statuses}, win saved {completed(storage)}\n{outs[0][-1500:]}\n{outs[1][-1500:]}")
            shutil.rmtree(storage, ignore_errors=True)
        print(f"{options.pairs} pairs: {bad} with a second game let in, a bad exit or a lost win")
        return 0 if bad == 0 else 1
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
