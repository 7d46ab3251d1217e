#!/usr/bin/env python3
"""Writes the scripted rides of the levels: driver scripts that ride a level with drags.

A ride script starts with comment lines; one of them names the route:

    # route: 10:-4 228:-4 430:-4:cap +20:-:events

Each step is DISTANCE:LANE[:PROBES]. The tool plays the level in the headless driver,
waits until the road follower has come DISTANCE units along the road (or, for +N, N
frames), then drags the tub to LANE units from the road's middle ("-" leaves it where it
is) and asks for the road distance, the tub's place and the counter, and for the extra
PROBES named (comma-separated): "cap" (capacity and size), "where" (the tub's world
position), "tub" (the tub object: who carries it, its people), "seats" (the seat flags) and
"events" (analytics events since the last ask). The script it writes waits whole frames,
so it plays the same on every run; its expected output is then written by the driver:

    ride_level.py tests/scenarios/run_level1.sim ...
    soakaway sim --content src/content tests/scenarios/run_level1.sim > tests/scenarios/run_level1.out

A level changed by hand needs its rides written again: the frames to each drag change.

    ride_level.py [--soakaway PATH] [--content DIR] SCRIPT...
"""

import argparse
import json
import subprocess
import sys
from pathlib import Path

PIXELS_PER_UNIT = 35  # a drag of 35 pixels moves the tub one unit on the 1080-wide screen
MAX_FRAMES = 12000  # a step that is never reached ends the ride (200 s)
PROBES = {
    "cap": ["get @Tub TubController currentUpperCapacity", "get @Tub TubController currentScale"],
    "where": ["get @Tub Transform position"],
    "tub": ["get @Tub"],
    "seats": ["get @Tub TubController currentPassengerSituations"],
    "events": ["events"],
}
EVERY_STEP = ["get Road/TubFollower SplineFollower distance", "get @Tub Transform localPosition",
              "label GameCanvas/GamePlayPanel/Counter/Text"]


class RideError(Exception):
    pass


def parse_route(text):
    steps = []
    for word in text.split():
        parts = word.split(":")
        if len(parts) not in (2, 3):
            raise RideError(f"a step is DISTANCE:LANE[:PROBES], got '{word}'")
        wait = parts[0].startswith("+")
        try:
            at = int(parts[0][1:]) if wait else float(parts[0])
            lane = None if parts[1] == "-" else float(parts[1])
        except ValueError:
            raise RideError(f"a step is DISTANCE:LANE[:PROBES], got '{word}'")
        probes = parts[2].split(",") if len(parts) == 3 else []
        for p in probes:
            if p not in PROBES:
                raise RideError(f"unknown probe '{p}' (one of {', '.join(PROBES)})")
        steps.append((wait, at, lane, probes))
    if not steps:
        raise RideError("the route is empty")
    return steps


class Driver:
    """The headless driver, asked one line at a time."""

    def __init__(self, soakaway, content):
        self.p = subprocess.Popen([soakaway, "sim", "--content", str(content)],
                                  stdin=subprocess.PIPE, stdout=subprocess.PIPE, text=True,
                                  bufsize=1)

    def send(self, line):
        self.p.stdin.write(line + "\n")
        self.p.stdin.flush()

    def ask(self, line):
        self.send(line)
        reply = self.p.stdout.readline()
        if not reply:
            raise RideError(f"the driver stopped at '{line}' (see its error output)")
        return json.loads(reply)

    def close(self):
        self.p.stdin.close()
        self.p.wait()


def ride(soakaway, content, level, header, steps):
    d = Driver(soakaway, content)
    start = ["store set Version float 1.09", f"store set Level int {level}", "boot", "seconds 5"]
    script = list(header) + start
    for line in start:
        d.send(line)
    for q in ["scene", "log", "get @Tub TubController isCurvyPathLevel",
              "static LevelSliderController maxValue"]:
        d.ask(q)
        script.append(q)
    for line in ["tap GameCanvas/StartPanel/TapToStart", "frames 1"]:
        d.send(line)
        script.append(line)
    try:
        for wait, at, lane, probes in steps:
            frames = 0
            while True:
                if wait:
                    if frames >= at:
                        break
                elif d.ask("get Road/TubFollower SplineFollower distance")["value"] >= at:
                    break
                if frames % 30 == 29 and d.ask("get @Tub TubController onBonus")["value"]:
                    break
                d.send("frames 1")
                frames += 1
                if frames > MAX_FRAMES:
                    raise RideError(f"the tub never reached {at:g} along the road")
            if frames:
                script.append(f"frames {frames}")
            if lane is not None and not d.ask("get @Tub TubController onBonus")["value"]:
                x = d.ask("get @Tub Transform localPosition")["value"][0]
                move = round((lane - x) * PIXELS_PER_UNIT)
                if move:
                    script.append(f"# to {lane:g} at {at:g} along the road")
                    for line in ["pointer down 540 960", "frames 1", f"pointer move {540 + move} 960",
                                 "frames 1", "pointer up"]:
                        d.send(line)
                        script.append(line)
            for q in EVERY_STEP + [q for p in probes for q in PROBES[p]]:
                d.ask(q)
                script.append(q)
    finally:
        d.close()
    script += ["# At the end: whether the run has reached the bonus start, and what it reported.",
               "get @Tub TubController onBonus", "events", "log"]
    return "\n".join(script) + "\n"


def main(argv):
    here = Path(__file__).resolve().parent
    ap = argparse.ArgumentParser(description="Writes the scripted rides of the levels.")
    ap.add_argument("scripts", nargs="+", type=Path, help="ride scripts with a '# route:' line")
    ap.add_argument("--soakaway", default="soakaway", help="the game's executable")
    ap.add_argument("--content", type=Path, default=here.parent / "content",
                    help="the content folder (default: the game's)")
    args = ap.parse_args(argv)
    bad = 0
    for path in args.scripts:
        try:
            lines = path.read_text(encoding="utf-8").splitlines()
            header = []
            for line in lines:
                if not line.startswith("#"):
                    break
                header.append(line)
            routes = [h[len("# route:"):] for h in header if h.startswith("# route:")]
            levels = [line.split()[-1] for line in lines if line.startswith("store set Level int ")]
            if not routes or not levels:
                raise RideError("needs a '# route:' comment at its top and a 'store set Level int'")
            text = ride(args.soakaway, args.content, int(levels[0]), header,
                        parse_route(routes[0]))
        except (OSError, RideError, ValueError) as e:
            print(f"{path}: {e}", file=sys.stderr)
            bad += 1
            continue
        path.write_text(text, encoding="utf-8")
        print(f"wrote {path}")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
