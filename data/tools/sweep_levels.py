#!/usr/bin/env python3
"""Plays sample levels through the desktop host as a player who follows the hints, over a
sweep of seeds, and prints how many seeds win each level within its moves.

This is how the sample data is checked (it is not part of the test run). It repacks the
data into the build's packages first, then runs one host per level, each seed of that
level in turn (`seed S`, `level N`, `hint-move 200`, `state`):

    sweep_levels.py [--build DIR] [--modes 2,3,4,5] [--levels 4,10] [--seeds 1-10] [--no-pack]

Prints a table: level, mode, seeds won out of seeds tried, and the seeds lost with what was
left of their goal ("goals" of the level's goal widgets, or the boss's hit points).
"""

import argparse
import csv
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
DATA = os.path.dirname(HERE)
ROOT = os.path.dirname(DATA)
MODE_NAMES = {1: "order", 2: "mud", 3: "ice candy", 4: "chestnut", 5: "boss", 6: "snake"}
ENDS = ("won", "out of moves", "refused", "no move")


def parse_range(text):
    """ "1-10" or "2,5,7-9" as a list of numbers."""
    out = []
    for part in text.split(","):
        if "-" in part:
            a, b = part.split("-")
            out += list(range(int(a), int(b) + 1))
        elif part:
            out.append(int(part))
    return out


def catalogue():
    """(level number, mode) of every main level of the general table."""
    with open(os.path.join(DATA, "config", "AllLevelConfig.csv"), encoding="utf-8") as f:
        rows = list(csv.reader(f))[2:]
    return [(int(r[1]), int(r[2])) for r in rows if r and r[0].startswith("1")]


def script_for(level, seeds, moves):
    lines = ["ftue off"]
    for s in seeds:
        lines += ["seed %d" % s, "level %d" % level, "hint-move %d" % moves, "state"]
    return "\n".join(lines) + "\n"


def parse(output):
    """The result of each run in order: (end, state lines as a dict)."""
    runs, last_end = [], ""
    current = None
    for line in output.splitlines():
        line = line.strip()
        if line in ENDS:
            last_end = line
            continue
        key, _, value = line.partition(" ")
        if key == "level" and value.isdigit():
            current = {}
            runs.append((last_end or "all moves made", current))
            last_end = ""
        elif current is not None and key:
            current[key] = value
    return runs


def left_of(state):
    goals = [v.split(":")[-1] for k, v in sorted(state.items()) if k.startswith("goal")]
    if not goals and "left" in state:
        goals.append(state["left"])
    if "boss_hp" in state:
        goals.append("hp " + state["boss_hp"])
    if "snake_hp" in state:
        goals.append("snake " + state["snake_hp"])
    return "/".join(goals) or "?"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(ROOT, "build-release"))
    parser.add_argument("--modes", default="2,3,4,5")
    parser.add_argument("--levels", default="", help="level numbers (default: every level of the modes)")
    parser.add_argument("--seeds", default="1-10")
    parser.add_argument("--moves", type=int, default=200, help="the most hint moves a run makes")
    parser.add_argument("--no-pack", action="store_true", help="keep the build's packages as they are")
    parser.add_argument("--verbose", action="store_true", help="print each run's end and goals")
    args = parser.parse_args()

    if not args.no_pack:
        subprocess.run(["cmake", "--build", args.build, "--target", "game_assets"], check=True,
                       stdout=subprocess.DEVNULL)
    host = os.path.join(args.build, "host", "game-host")
    seeds = parse_range(args.seeds)
    modes = set(parse_range(args.modes))
    wanted = set(parse_range(args.levels)) if args.levels else None
    levels = [(n, m) for n, m in catalogue() if (wanted is None and m in modes) or (wanted and n in wanted)]

    print("| level | mode | won |  lost (seed: goals left) |")
    print("|---|---|---|---|")
    total_won = total = 0
    for n, mode in levels:
        proc = subprocess.run([host, "-"], input=script_for(n, seeds, args.moves), capture_output=True, text=True)
        runs = parse(proc.stdout)
        if len(runs) != len(seeds):
            print("| %d | %s | error | host stopped: %s |" % (n, MODE_NAMES[mode], proc.stderr.strip()[-200:]))
            continue
        won = [s for s, (end, _) in zip(seeds, runs) if end == "won"]
        lost = ["%d: %s%s" % (s, left_of(st), "" if end == "out of moves" else " (" + end + ")")
                for s, (end, st) in zip(seeds, runs) if end != "won"]
        if args.verbose:
            for s, (end, st) in zip(seeds, runs):
                print("  seed %d: %s, moves %s, %s" % (s, end, st.get("moves"), left_of(st)), file=sys.stderr)
        total_won += len(won)
        total += len(seeds)
        print("| %d | %s | %d/%d | %s |" % (n, MODE_NAMES[mode], len(won), len(seeds), ", ".join(lost)))
        sys.stdout.flush()
    print("\n%d of %d runs won" % (total_won, total))


if __name__ == "__main__":
    main()
