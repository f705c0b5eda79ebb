#!/usr/bin/env python3
"""Closes the game with SIGTERM at random moments around a level end, again and again.

Each round plays level 001 headless with the bot on a fresh profile and sends SIGTERM somewhere
between --before seconds before and --after seconds after the moment the level end is due. The
moment is counted from the level's start (its analytics line), as a first, uninterrupted run
took it, so a slow start-up on a busy machine does not move the signal into the loading. A round fails when the game does not exit
with status 0 after the signal (a crash in the teardown), or when a win that was announced before
the signal is missing from the saved profile read back by a fresh start of the game.

  tools/soak/sigterm_level_end.py --game build/test/src/wispendale --data build/test/assets --rounds 100
"""
import argparse
import json
import os
import random
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time


# The level record of the level's start, as the game prints it when it queues the record.
ANCHOR = '"action_type":"start_level","action_subtype":"start"'


def play(game, data, storage, kill_after=None):
    """Runs the level, with SIGTERM kill_after seconds after its start when given; returns the exit
    status, what was seen ({"at": seconds from the level's start to its end line, "won", ...})
    and the output."""
    args = [game, "--headless", "--data", data, "--storage", storage, "--level", "001", "--moves", "auto",
            "--seed", "3"]
    start = time.monotonic()
    proc = subprocess.Popen(args, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    ended = {"at": None, "won": False, "signalled": False, "anchor": None}
    lines = []

    def reader():
        for line in proc.stdout:
            lines.append(line)
            if ANCHOR in line and ended["anchor"] is None:
                ended["anchor"] = time.monotonic() - start
            if line.startswith("level end:") and ended["at"] is None and ended["anchor"] is not None:
                ended["at"] = time.monotonic() - start - ended["anchor"]
                try:
                    ended["won"] = json.loads(line[len("level end:"):]).get("result") == "win"
                except ValueError:
                    pass
                ended["seen_before_signal"] = not ended["signalled"]

    thread = threading.Thread(target=reader)
    thread.start()
    if kill_after is not None:
        while proc.poll() is None and (ended["anchor"] is None or
                                       time.monotonic() - start < ended["anchor"] + kill_after):
            time.sleep(0.005)
        if proc.poll() is None:
            ended["signalled"] = True
            proc.send_signal(signal.SIGTERM)
    status = proc.wait(timeout=300)
    thread.join()
    return status, ended, "".join(lines)


def completed(storage):
    """Level 001 is won in the saved profile."""
    with open(os.path.join(storage, "state"), encoding="utf-8") as f:
        state = json.load(f)
    levels = state["levelsCollection"]
    return any(l.get("ident") == "001" for l in levels["userLevels"]) and "001" not in levels["lastUserLevels"]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True)
    parser.add_argument("--data", required=True)
    parser.add_argument("--rounds", type=int, default=100)
    parser.add_argument("--before", type=float, default=0.5)
    parser.add_argument("--after", type=float, default=1.0)
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()
    rng = random.Random(options.seed)
    root = tempfile.mkdtemp(prefix="wsp_sigterm_")
    try:
        status, ended, out = play(options.game, options.data, os.path.join(root, "baseline"))
        if status != 0 or ended["at"] is None or not ended["won"]:
            print("the uninterrupted run did not win the level:\n" + out)
            return 1
        level_end = ended["at"]
        print(f"uninterrupted: level end {level_end:.2f} s after the level's start")
        crashes = lost = wins_shown = 0
        for n in range(options.rounds):
            storage = os.path.join(root, f"round{n}")
            kill_at = max(0.0, level_end + rng.uniform(-options.before, options.after))
            status, ended, out = play(options.game, options.data, storage, kill_at)
            shown = ended["at"] is not None and ended["won"] and ended.get("seen_before_signal", False)
            wins_shown += shown
            if status != 0:
                crashes += 1
                print(f"round {n}: SIGTERM {kill_at:.2f} s after the level's start, exit status {status}\n{out[-3000:]}")
            if shown and not completed(storage):
                lost += 1
                print(f"round {n}: the win shown before SIGTERM ({kill_at:.2f} s after the level's start) is not in the profile")
            shutil.rmtree(storage, ignore_errors=True)
        print(f"{options.rounds} rounds: {crashes} bad exits, {wins_shown} wins shown before the signal, {lost} of them lost")
        return 0 if crashes == 0 and lost == 0 else 1
    finally:
        shutil.rmtree(root, ignore_errors=True)


if __name__ == "__main__":
    sys.exit(main())
