#!/usr/bin/env python3
"""Writes level scene files from short level descriptions.

A description is a text file of one statement per line (see docs/levels.md):

    road 300                     a straight stretch of 300 units
    turn 200 35                  200 units bending 35 degrees to the right (negative: left)
    people 120 4 line idle woman:talking big:handraise
                                 a group 120 units along the road, 4 units right of its middle
    gems 200 -3 5 zigzag         five gems from 200 on, 4 units apart, 3 units left
    scenery 40                   roadside scenery every 40 units (the default)
    gate 300 -4.5 +3             a capacity gate 4.5 units left of the middle: three more seats
    double 500 +4 -2             a double gate across the middle: left +4, right -2
    wall 700 3 6                 a wall 6 units wide, 3 right of the middle
    slide 900 -4 4               a slide, with people hanging on rails 4 units either side

The course objects (gates, fountains, obstacles, jumps, raised roads and slides)
are listed in docs/levels.md.

The road's stretches and bends, in order, make the path from the tub's start to
the bonus start; a short straight run-out follows it. The written file is a level
scene made of prefab uses: the road with its path, the road surface and the
roadside scenery, the groups of people, the gems and the bonus start.

    make_level.py [--content DIR] [--out FILE] [--check] DESCRIPTION...

Without --out, a description NAME.level becomes CONTENT/scenes/NAME.json. With
--check nothing is written: the tool fails when a file differs from what it would write.
"""

import argparse
import json
import math
import sys
from pathlib import Path

ROAD_WIDTH = 20.0  # the road surface, edge to edge
REACH = 8.0  # how far from the middle the tub still touches people (steering limit 7)
RUN_OUT = 80.0  # straight road after the bonus start
BEHIND_START = 20.0  # road surface behind the tub's start
POINT_SPACING = 20.0  # control points of a bending road
PIECE_LENGTH = 20.0  # road surface pieces of a bending road
SCENERY_SIDE = 15.0  # roadside scenery, from the road's middle (on the beach beside the road)
SCENERY_MARGIN = 4.0  # and at least this far inside the ends of the road, where the beach ends
GEM_SPACING = 4.0
GEM_HEIGHT = 1.0
LINE_SPACING = 2.2  # people one behind another
PAIR_SIDE = 0.7  # people two abreast
PAIR_SPACING = 1.8
ROW_SPACING = 1.5  # people side by side across the road

POSES = {"idle": 0, "talking": 1, "walking": 2, "catwalk": 3, "handraise": 4}
KINDS = {"man": "Man", "big": "Big Man", "woman": "Woman"}
FORMATIONS = ("pairs", "line", "row")
SCENERY = ("Palm", "Umbrella", "Palm", "Sun Lounger", "Palm", "Beach Hut")
LONG_LIVED = ("RemoteVariables", "AdController", "CrashlyticsInit", "Canvases")
ROAD_EDGE = ROAD_WIDTH / 2  # nothing of the course stands past the road's edge
GAMES = {"tennis": "Tennis Game", "volleyball": "Volleyball Game", "golf": "Golf Tee"}
GAME_SIDE = 20.0  # ball games play on the beach, behind the roadside scenery
LIQUIDS = {"water": 0, "rose": 1, "lime": 2, "gold": 3}
GATE_HALF = 4.5  # a gate set is 9 units wide
DOUBLE_SIDE = 5.0  # the two gate sets of a double gate, from its middle
SLIDE_LENGTH = 300.0  # a slide's rail (slides.json)
SLIDE_END = 295.0  # where the slide end stands, a little before the rail's end
NEAR_SLIDE = 25.0  # the cheering lifeguard, before the slide
RIDER_START = 30.0  # a passenger slide starts this far into the slide
RIDER_LENGTH = 120.0  # a passenger slide's rail
RIDER_REACH = 5.5  # the hanging tub swings about this far to either side
RAISED_DECK = (30.0, 150.0)  # a jumper's raised road, from the ramp (sections.json)
UPROAD_DECK = (0.0, 160.0)  # a continuous raised road, from its start
UPROAD_HALF = 4.5  # half its width

# Course objects: statement -> (prefab, half width across the road, length along it, what
# follows the distance and the side). A section's length is the road it takes the tub off.
COURSE = {
    "gate": ("Gate", GATE_HALF, 1, "side number"),
    "double": ("Double Gate", DOUBLE_SIDE + GATE_HALF, 1, "number number"),
    "tan": ("Tanning Gate", GATE_HALF, 1, "side"),
    "dance": ("Dance Gate", GATE_HALF, 1, "side"),
    "money": ("Money Gate", GATE_HALF, 1, "side"),
    "fountain": ("Fountain", 1.8, 4, "side liquid"),
    "wall": ("Wall", None, 1, "side width"),
    "pole": ("Pole", 0.7, 1.4, "side"),
    "spinner": ("Spinner", 3.2, 6.4, "side"),
    "sweeper": ("Sweeper", 7.0, 1.2, "side"),
    "beam": ("Low Beam", None, 0.6, "side width"),
    "jump": ("Jumper", 4.0, 80, ""),
    "raised": ("Jumper To Raised Road", ROAD_EDGE, 190, ""),
    "uproad": ("Raised Road", ROAD_EDGE, 200, ""),
    "slide": ("Slide", ROAD_EDGE, SLIDE_LENGTH, "riders"),
}
SECTIONS = ("jump", "raised", "uproad", "slide")
PREFAB_FILES = {
    "gates": ("gate", "double", "tan", "dance", "money", "fountain"),
    "obstacles": ("wall", "pole", "spinner", "sweeper", "beam"),
    "sections": ("jump", "raised", "uproad"),
    "slides": ("slide",),
}
INCLUDES = [
    "../prefabs/long-lived.json",
    "../prefabs/stage.json",
    "../prefabs/road.json",
    "../prefabs/course.json",
    "../prefabs/game-canvas.json",
    "../prefabs/island.json",
]


class DescriptionError(Exception):
    pass


# ------------------------------------------------------------------ the road's path


class Path3:
    """The road's spline as the game evaluates it: a Catmull-Rom curve with
    centripetal knots through the control points, carried straight on past both
    ends, measured by distance along it."""

    SAMPLES = 64  # per segment, for the distance table

    def __init__(self, points):
        self.points = points
        n = len(points)
        self.segments = []
        straight = n == 2

        def at(i):
            if i < 0:
                return sub(scale(points[0], 2), points[1])
            if i >= n:
                return sub(scale(points[n - 1], 2), points[n - 2])
            return points[i]

        def knot(a, b):
            return math.sqrt(length(sub(b, a)))

        for i in range(n - 1):
            p1, p2 = at(i), at(i + 1)
            if straight:
                self.segments.append(((0, 0, 0), (0, 0, 0), sub(p2, p1), p1))
                continue
            p0, p3 = at(i - 1), at(i + 2)
            d01, d12, d23 = knot(p0, p1), knot(p1, p2), knot(p2, p3)
            m1 = scale(
                add(sub(scale(sub(p1, p0), 1 / d01), scale(sub(p2, p0), 1 / (d01 + d12))),
                    scale(sub(p2, p1), 1 / d12)), d12)
            m2 = scale(
                add(sub(scale(sub(p2, p1), 1 / d12), scale(sub(p3, p1), 1 / (d12 + d23))),
                    scale(sub(p3, p2), 1 / d23)), d12)
            a = add(add(sub(scale(p1, 2), scale(p2, 2)), m1), m2)
            b = sub(sub(add(scale(p1, -3), scale(p2, 3)), scale(m1, 2)), m2)
            self.segments.append((a, b, m1, p1))

        # Distance table: (distance, segment, u) at every sample.
        self.table = [(0.0, 0, 0.0)]
        total = 0.0
        for si, s in enumerate(self.segments):
            prev = self._position(s, 0.0)
            for k in range(1, self.SAMPLES + 1):
                u = k / self.SAMPLES
                p = self._position(s, u)
                total += length(sub(p, prev))
                self.table.append((total, si, u))
                prev = p
        self.length = total

    @staticmethod
    def _position(s, u):
        a, b, c, d = s
        return tuple(((a[i] * u + b[i]) * u + c[i]) * u + d[i] for i in range(3))

    @staticmethod
    def _tangent(s, u):
        a, b, c, _ = s
        return tuple((3 * a[i] * u + 2 * b[i]) * u + c[i] for i in range(3))

    def sample(self, distance):
        """Position and unit tangent at `distance`, carried straight on past either end."""
        if distance <= 0:
            t = normalize(self._tangent(self.segments[0], 0.0))
            return add(self.points[0], scale(t, distance)), t
        if distance >= self.length:
            t = normalize(self._tangent(self.segments[-1], 1.0))
            return add(self.points[-1], scale(t, distance - self.length)), t
        lo, hi = 0, len(self.table) - 1
        while hi - lo > 1:
            mid = (lo + hi) // 2
            if self.table[mid][0] <= distance:
                lo = mid
            else:
                hi = mid
        d0, s0, u0 = self.table[lo]
        d1, s1, u1 = self.table[hi]
        if s1 != s0:
            s0, u0 = s1, 0.0
        f = (distance - d0) / (d1 - d0) if d1 > d0 else 0.0
        u = u0 + (u1 - u0) * f
        seg = self.segments[s0]
        return self._position(seg, u), normalize(self._tangent(seg, u))

    def place(self, distance, side, up=0.0):
        """World position `side` units right of the road's middle, and the road's yaw there."""
        p, t = self.sample(distance)
        right = (t[2], 0.0, -t[0])
        pos = add(p, scale(right, side))
        return (pos[0], pos[1] + up, pos[2]), math.degrees(math.atan2(t[0], t[2]))


def add(a, b):
    return tuple(x + y for x, y in zip(a, b))


def sub(a, b):
    return tuple(x - y for x, y in zip(a, b))


def scale(a, k):
    return tuple(x * k for x in a)


def length(a):
    return math.sqrt(sum(x * x for x in a))


def normalize(a):
    n = length(a)
    return tuple(x / n for x in a) if n > 0 else (0.0, 0.0, 1.0)


def control_points(stretches):
    """Control points of the path made of straight stretches and bends, with the run-out."""
    pieces = list(stretches) + [(RUN_OUT, 0.0)]
    if all(turn == 0 for _, turn in pieces):
        total = sum(d for d, _ in pieces)
        return [(0.0, 0.0, 0.0), (0.0, 0.0, total)]
    points = [(0.0, 0.0, 0.0)]
    x = z = 0.0
    heading = 0.0
    since = 0.0
    step = 1.0
    for dist, turn in pieces:
        steps = max(1, round(dist / step))
        ds = dist / steps
        dh = math.radians(turn) / steps
        for _ in range(steps):
            # Midpoint rule: the arc's chord for this small step.
            h = heading + dh / 2
            x += ds * math.sin(h)
            z += ds * math.cos(h)
            heading += dh
            since += ds
            if since >= POINT_SPACING - 1e-9:
                points.append((x, 0.0, z))
                since = 0.0
    if since > 1e-6:
        points.append((x, 0.0, z))
    return points


# ------------------------------------------------------------------ descriptions


class Level:
    def __init__(self, source):
        self.source = source
        self.stretches = []  # (distance, degrees)
        self.groups = []  # (line, at, side, formation, [(kind, pose)])
        self.gem_rows = []  # (line, at, side, count, zigzag)
        self.course = []  # (line, kind, at, side, extra)
        self.games = []  # (line, at, side, kind): ball games on the beach
        self.scenery = 40.0

    @property
    def length(self):
        return sum(d for d, _ in self.stretches)

    @property
    def curvy(self):
        return any(turn != 0 for _, turn in self.stretches)


def number(text, line, what):
    try:
        v = float(text)
    except ValueError:
        raise DescriptionError(f"line {line}: {what} must be a number, got '{text}'")
    if not math.isfinite(v):
        raise DescriptionError(f"line {line}: {what} must be a finite number")
    return v


def parse(text, source="description"):
    level = Level(source)
    for n, raw in enumerate(text.splitlines(), start=1):
        words = raw.split("#", 1)[0].split()
        if not words:
            continue
        cmd, args = words[0], words[1:]

        def need(count, usage):
            if len(args) < count:
                raise DescriptionError(f"line {n}: {cmd} needs {usage}")

        if cmd == "road":
            need(1, "a length")
            if len(args) > 1:
                raise DescriptionError(f"line {n}: road takes one length")
            d = number(args[0], n, "the length")
            if d <= 0:
                raise DescriptionError(f"line {n}: the length must be above 0")
            level.stretches.append((d, 0.0))
        elif cmd == "turn":
            need(2, "a length and an angle in degrees")
            if len(args) > 2:
                raise DescriptionError(f"line {n}: turn takes a length and an angle")
            d = number(args[0], n, "the length")
            a = number(args[1], n, "the angle")
            if d <= 0:
                raise DescriptionError(f"line {n}: the length must be above 0")
            # A bend tighter than this puts the roadside scenery on the road.
            if abs(math.radians(a)) > 0 and d / abs(math.radians(a)) < 2 * SCENERY_SIDE:
                raise DescriptionError(
                    f"line {n}: the bend is too tight (radius under {2 * SCENERY_SIDE:g})")
            level.stretches.append((d, a))
        elif cmd == "people":
            need(3, "a distance, a side and at least one person")
            at = number(args[0], n, "the distance")
            side = number(args[1], n, "the side")
            rest = args[2:]
            formation = "pairs"
            if rest and rest[0] in FORMATIONS:
                formation, rest = rest[0], rest[1:]
            if not rest:
                raise DescriptionError(f"line {n}: a group needs at least one person")
            people = []
            for token in rest:
                kind, _, pose = token.rpartition(":")
                kind = kind or "man"
                if kind not in KINDS:
                    raise DescriptionError(
                        f"line {n}: unknown kind of person '{kind}' (one of {', '.join(KINDS)})")
                if pose not in POSES:
                    raise DescriptionError(
                        f"line {n}: unknown pose '{pose}' (one of {', '.join(POSES)})")
                people.append((kind, pose))
            level.groups.append((n, at, side, formation, people))
        elif cmd == "gems":
            need(3, "a distance, a side and a count")
            if len(args) > 4 or (len(args) == 4 and args[3] != "zigzag"):
                raise DescriptionError(f"line {n}: gems takes a distance, a side, a count and "
                                       "optionally 'zigzag'")
            at = number(args[0], n, "the distance")
            side = number(args[1], n, "the side")
            count = number(args[2], n, "the count")
            if count < 1 or count != int(count):
                raise DescriptionError(f"line {n}: the count must be a whole number above 0")
            level.gem_rows.append((n, at, side, int(count), len(args) == 4))
        elif cmd == "scenery":
            need(1, "a spacing")
            v = number(args[0], n, "the spacing")
            if v < 5:
                raise DescriptionError(f"line {n}: the spacing must be 5 or more")
            level.scenery = v
        elif cmd == "game":
            need(3, "a distance, a side and a game")
            if len(args) > 3:
                raise DescriptionError(f"line {n}: game takes a distance, a side and a game")
            at = number(args[0], n, "the distance")
            side = number(args[1], n, "the side")
            if abs(side) < GAME_SIDE:
                raise DescriptionError(
                    f"line {n}: a ball game stands on the beach, {GAME_SIDE:g} or more from the middle")
            if args[2] not in GAMES:
                raise DescriptionError(
                    f"line {n}: unknown game '{args[2]}' (one of {', '.join(GAMES)})")
            level.games.append((n, at, side, args[2]))
        elif cmd in COURSE:
            level.course.append(parse_course(n, cmd, args))
        else:
            raise DescriptionError(f"line {n}: unknown statement '{cmd}'")

    if not level.stretches:
        raise DescriptionError("the level has no road (no 'road' or 'turn' line)")
    end = level.length
    for n, at, side, formation, people in level.groups:
        depth = group_depth(formation, len(people))
        if at < 0 or at + depth > end:
            raise DescriptionError(f"line {n}: the group lies off the road (0 to {end:g})")
        half = group_half_width(formation, len(people))
        if abs(side) + half > REACH:
            raise DescriptionError(f"line {n}: the group stands out of the tub's reach "
                                   f"(side and half width at most {REACH:g})")
    for n, at, side, count, zigzag in level.gem_rows:
        if at < 0 or at + (count - 1) * GEM_SPACING > end:
            raise DescriptionError(f"line {n}: the gems lie off the road (0 to {end:g})")
        if abs(side) + (1.5 if zigzag else 0) > REACH:
            raise DescriptionError(f"line {n}: the gems lie out of the tub's reach")
    check_course(level)
    return level


def signed_number(text, line):
    """A gate's number: a sign and a whole number, "+3" or "-2"."""
    if len(text) < 2 or text[0] not in "+-" or not text[1:].isdigit():
        raise DescriptionError(f"line {line}: a gate's number is a sign and digits, such as +3 "
                               f"or -2, got '{text}'")
    return text


def parse_course(n, cmd, args):
    """One course object: (line, kind, at, side, extra)."""
    _, _, _, wants = COURSE[cmd]
    usage = {
        "side number": "a distance, a side and a number such as +3",
        "number number": "a distance and the left and right gates' numbers, such as +3 -2",
        "side": "a distance and a side",
        "side liquid": f"a distance, a side and a liquid ({', '.join(LIQUIDS)})",
        "side width": "a distance, a side and a width",
        "": "a distance",
        "riders": "a distance and the sides of any people riding beside it",
    }[wants]
    if not args:
        raise DescriptionError(f"line {n}: {cmd} needs {usage}")
    at = number(args[0], n, "the distance")
    rest = args[1:]
    fixed = {"side number": 2, "number number": 2, "side": 1, "side liquid": 2, "side width": 2,
             "": 0}.get(wants)
    if fixed is not None and len(rest) != fixed:
        raise DescriptionError(f"line {n}: {cmd} needs {usage}")
    side, extra = 0.0, None
    if wants.startswith("side"):
        side = number(rest[0], n, "the side")
    if wants == "side number":
        extra = signed_number(rest[1], n)
    elif wants == "number number":
        extra = (signed_number(rest[0], n), signed_number(rest[1], n))
    elif wants == "side liquid":
        if rest[1] not in LIQUIDS:
            raise DescriptionError(
                f"line {n}: unknown liquid '{rest[1]}' (one of {', '.join(LIQUIDS)})")
        extra = LIQUIDS[rest[1]]
    elif wants == "side width":
        extra = number(rest[1], n, "the width")
        if extra < 1:
            raise DescriptionError(f"line {n}: the width must be 1 or more")
    elif wants == "riders":
        extra = [number(v, n, "a rider's side") for v in rest]
        for v in extra:
            if abs(v) > RIDER_REACH:
                raise DescriptionError(f"line {n}: a rider hangs out of the tub's swing "
                                       f"(at most {RIDER_REACH:g} from the middle)")
    return (n, cmd, at, side, extra)


def course_half(kind, extra):
    half = COURSE[kind][1]
    return extra / 2 if half is None else half


def course_span(kind, at):
    """The stretch of road an object takes up, from its distance."""
    if kind == "slide":
        return at - NEAR_SLIDE, at + SLIDE_LENGTH
    if kind in ("jump", "raised", "uproad"):
        return at - 5, at + COURSE[kind][2]
    depth = COURSE[kind][2]
    return at - depth / 2, at + depth / 2


def straight_at(level, a, b):
    """Whether the road runs straight from distance a to b."""
    s = 0.0
    for dist, turn in list(level.stretches) + [(RUN_OUT, 0.0)]:
        lo, hi = s, s + dist
        if turn != 0 and hi > a and lo < b:
            return False
        s = hi
    return True


def heading_at(level, d):
    """The road's turn in degrees from its start direction at distance d (on a straight)."""
    s = total = 0.0
    for dist, turn in level.stretches:
        if s + dist <= d:
            total += turn
        s += dist
    return total


def check_course(level):
    end = level.length
    def word(kind):
        return COURSE_WORDS[kind][0]

    for n, kind, at, side, extra in level.course:
        lo, hi = course_span(kind, at)
        if lo < 0 or hi > end:
            raise DescriptionError(f"line {n}: the {word(kind)} lies off the road (0 to {end:g}: it "
                                   f"takes {lo:g} to {hi:g})")
        half = course_half(kind, extra)
        if abs(side) + half > ROAD_EDGE + 1e-9:
            raise DescriptionError(f"line {n}: the {word(kind)} stands off the road's edge (side and "
                                   f"half width at most {ROAD_EDGE:g})")
        if kind in SECTIONS and not straight_at(level, lo, hi):
            raise DescriptionError(f"line {n}: a {word(kind)} needs straight road from {lo:g} to {hi:g}")
        # The tub drops off a raised road straight ahead along the world's z, so the road
        # under it must run that way.
        if kind in ("raised", "uproad") and abs(heading_at(level, lo)) % 360 > 1e-6:
            raise DescriptionError(f"line {n}: a {word(kind)} needs the road to run as it starts "
                                   f"(its bends before {lo:g} add up to "
                                   f"{heading_at(level, lo):g} degrees, not 0)")
    # Sections do not overlap one another, and nothing stands under a raised road's deck.
    spans = []
    for n, kind, at, side, extra in level.course:
        if kind in SECTIONS:
            lo, hi = course_span(kind, at)
            spans.append((n, kind, lo, hi))
    spans.sort(key=lambda s: s[2])
    for (n1, k1, lo1, hi1), (n2, k2, lo2, hi2) in zip(spans, spans[1:]):
        if lo2 < hi1:
            raise DescriptionError(f"line {n2}: the {word(k2)} overlaps the {word(k1)} of line {n1}")
    decks = []
    for n, kind, at, side, extra in level.course:
        if kind == "raised":
            decks.append((n, kind, at + RAISED_DECK[0], at + RAISED_DECK[1], ROAD_EDGE))
        elif kind == "uproad":
            decks.append((n, kind, at + UPROAD_DECK[0], at + UPROAD_DECK[1], UPROAD_HALF))
    things = [(n, "group", at, at + group_depth(f, len(p)), side, group_half_width(f, len(p)))
              for n, at, side, f, p in level.groups]
    things += [(n, "gems", at, at + (c - 1) * GEM_SPACING, side, 1.5 if z else 0.5)
               for n, at, side, c, z in level.gem_rows]
    things += [(n, word(kind), *course_span(kind, at), side, course_half(kind, extra))
               for n, kind, at, side, extra in level.course if kind not in SECTIONS]
    for dn, dk, dlo, dhi, dhalf in decks:
        for n, what, lo, hi, side, half in things:
            if lo < dhi and hi > dlo and abs(side) - half < dhalf:
                verb = "lie" if what == "gems" else "stands"
                raise DescriptionError(f"line {n}: the {what} {verb} under the {word(dk)} of "
                                       f"line {dn}")


def group_depth(formation, count):
    if formation == "line":
        return (count - 1) * LINE_SPACING
    if formation == "pairs":
        return ((count - 1) // 2) * PAIR_SPACING
    return 0.0


def group_half_width(formation, count):
    if formation == "row":
        return (count - 1) * ROW_SPACING / 2
    if formation == "pairs" and count > 1:
        return PAIR_SIDE
    return 0.0


def formation_offsets(formation, count):
    """(across, along) of each person, relative to the group's place."""
    out = []
    for i in range(count):
        if formation == "line":
            out.append((0.0, i * LINE_SPACING))
        elif formation == "row":
            out.append(((i - (count - 1) / 2) * ROW_SPACING, 0.0))
        else:
            last_alone = count % 2 == 1 and i == count - 1
            across = 0.0 if last_alone else (PAIR_SIDE if i % 2 else -PAIR_SIDE)
            out.append((across, (i // 2) * PAIR_SPACING))
    return out


# ------------------------------------------------------------------ the level file


def r(v, digits=3):
    """A coordinate as it is written: rounded, without a trailing ".0"."""
    v = round(v, digits)
    if v == 0:
        return 0
    return int(v) if v == int(v) else v


def vec(p):
    return [r(p[0]), r(p[1]), r(p[2])]


def plural(count, one, many=None):
    return f"{count} {one if count == 1 else (many or one + 's')}"


def turned(yaw):
    """The rotation entry for a yaw in degrees, or nothing for none."""
    yaw = r(yaw % 360, 2)
    return {"rotation": [0, yaw, 0]} if yaw not in (0, 360) else {}


def build(level, name):
    points = control_points(level.stretches)
    path = Path3(points)
    end = level.length
    total = path.length
    objects = [{"prefab": p} for p in LONG_LIVED]
    objects.append({"prefab": "Main Camera"})

    # The road surface: one long piece on a straight road, short pieces along a bend.
    pieces = []
    if not level.curvy:
        length_ = total + BEHIND_START
        pieces.append({"prefab": "Road Piece", "position": [0, 0, r((total - BEHIND_START) / 2)],
                       "scale": [r(ROAD_WIDTH), 1, r(length_)]})
    else:
        s = -BEHIND_START
        while s < total - 1e-6:
            piece = min(PIECE_LENGTH, total - s)
            pos, yaw = path.place(s + piece / 2, 0.0)
            pieces.append({"prefab": "Road Piece", "position": vec(pos), **turned(yaw),
                           "scale": [r(ROAD_WIDTH), 1, r(piece + 0.4)]})
            s += piece
    objects.append({"name": "Road Surface", "tag": "Road", "children": pieces})

    # Roadside scenery, facing the road.
    left, right = [], []
    s = -BEHIND_START
    k = 0
    while s <= total + 1e-6:
        for side, out, turn, shift in ((-1, left, 90, 0), (1, right, -90, 3)):
            if not -BEHIND_START + SCENERY_MARGIN <= s <= total - SCENERY_MARGIN:
                continue
            prefab = SCENERY[(k + shift) % len(SCENERY)]
            pos, yaw = path.place(s, side * SCENERY_SIDE)
            out.append({"prefab": prefab, "position": vec(pos), **turned(yaw + turn)})
        k += 1
        s += level.scenery
    objects.append({"name": "LeftObjects", "tag": "LeftObjects", "children": left})
    objects.append({"name": "RightObjects", "tag": "RightObjects", "children": right})

    road = {"prefab": "Road", "set": {"Spline.points": [vec(p) for p in points]}}
    if level.curvy:
        road["set"]["TubFollower/Tub/TubController.isCurvyPathLevel"] = True
    objects.append(road)

    # People wait in groups, facing the oncoming tub.
    groups = []
    counts = {}
    for gi, (_, at, side, formation, people) in enumerate(
            sorted(level.groups, key=lambda g: (g[1], g[2])), start=1):
        pos, yaw = path.place(at, side)
        members = []
        for (kind, pose), (across, along) in zip(people, formation_offsets(formation, len(people))):
            prefab = KINDS[kind]
            counts[prefab] = counts.get(prefab, 0) + 1
            person = {"prefab": prefab, "name": f"{prefab} {counts[prefab]}",
                      "position": [r(across), 0, r(along)], "rotation": [0, 180, 0]}
            if POSES[pose]:
                person["set"] = {"PassengerController.animationState": POSES[pose]}
            members.append(person)
        groups.append({"name": f"Group {gi}", "position": vec(pos), **turned(yaw),
                       "children": members})
    objects.append({"name": "People", "children": groups})

    gems = []
    for _, at, side, count, zigzag in sorted(level.gem_rows, key=lambda g: (g[1], g[2])):
        for i in range(count):
            shift = (1.5 if i % 2 == 0 else -1.5) if zigzag else 0.0
            pos, yaw = path.place(at + i * GEM_SPACING, side + shift, GEM_HEIGHT)
            gems.append({"prefab": "Gem", "name": f"Gem {len(gems) + 1}", "position": vec(pos),
                         **turned(yaw)})
    objects.append({"name": "Gems", "children": gems})

    # Ball games on the beach, played along the road.
    if level.games:
        games = []
        for _, at, side, kind in sorted(level.games, key=lambda g: (g[1], g[2])):
            pos, yaw = path.place(at, side)
            games.append({"prefab": GAMES[kind], "position": vec(pos), **turned(yaw)})
        objects.append({"name": "Ball Games", "children": games})

    course = course_objects(level, path)
    if course:
        objects.append({"name": "Course", "children": course})

    pos, yaw = path.place(end, 0.0)
    objects.append({"prefab": "BonusStart", "position": vec(pos), **turned(yaw)})
    # The island estate lies just beyond, square to the world: the jump off the tub goes along z.
    objects.append({"prefab": "EndLevels", "position": vec(pos)})
    objects.append({"prefab": "GameCanvas"})

    riders = sum(len(extra) for _, kind, _, _, extra in level.course if kind == "slide")
    people_count = sum(len(g[4]) for g in level.groups) + riders
    summary = (f"Road {end:g} long{', curvy' if level.curvy else ''}; "
               f"{plural(people_count, 'person', 'people')} in "
               f"{plural(len(level.groups), 'group')}; {plural(len(gems), 'gem')}")
    kinds = {kind for _, kind, _, _, _ in level.course}
    if kinds:
        summary += "; " + ", ".join(course_summary(level))
    includes = list(INCLUDES)
    for file, uses in PREFAB_FILES.items():
        if kinds & set(uses):
            includes.append(f"../prefabs/{file}.json")
    doc = {
        "comment": f"{name}, written by src/tools/make_level.py from {level.source}: change the "
                   f"description and run the tool again (docs/levels.md). {summary}.",
        "include": includes,
        "objects": objects,
    }
    return doc, {"length": end, "people": people_count, "groups": len(level.groups),
                 "gems": len(gems), "curvy": level.curvy,
                 "course": {k: n for k in COURSE
                            if (n := sum(1 for c in level.course if c[1] == k))}}


COURSE_WORDS = {
    "gate": ("gate", "gates"), "double": ("double gate", "double gates"),
    "tan": ("tanning gate", "tanning gates"), "dance": ("dance gate", "dance gates"),
    "money": ("money gate", "money gates"), "fountain": ("fountain", "fountains"),
    "wall": ("wall", "walls"), "pole": ("pole", "poles"), "spinner": ("spinner", "spinners"),
    "sweeper": ("sweeper", "sweepers"), "beam": ("low beam", "low beams"),
    "jump": ("jump", "jumps"), "raised": ("raised road", "raised roads"),
    "uproad": ("long raised road", "long raised roads"), "slide": ("slide", "slides"),
}


def course_summary(level):
    """What the course holds, in the order of the statements' table."""
    out = []
    for kind in COURSE:
        count = sum(1 for c in level.course if c[1] == kind)
        if count:
            one, many = COURSE_WORDS[kind]
            out.append(plural(count, one, many))
    return out


def course_objects(level, path):
    """The course objects in road order, each turned with the road where it stands."""
    out = []
    counts = {}
    slides = []

    def name_of(kind):
        counts[kind] = counts.get(kind, 0) + 1
        return f"{COURSE_WORDS[kind][0].title()} {counts[kind]}"

    def placed(at, side, up=0.0):
        pos, yaw = path.place(at, side, up)
        return {"position": vec(pos), **turned(yaw)}

    for n, kind, at, side, extra in sorted(level.course, key=lambda c: (c[2], c[3], c[0])):
        if kind == "gate":
            prefab = "Increase Gate" if extra[0] == "+" else "Decrease Gate"
            out.append({"prefab": prefab, "name": name_of(kind), **placed(at, side),
                        "set": {"Number/TextLabel3D.text": extra}})
        elif kind == "double":
            sets = []
            # Child 0 stands a hair further along than child 1: a tub that drives between
            # them meets the left gate first and takes only that one.
            for label, across, ahead, number_ in (("Right Gate", DOUBLE_SIDE, 0.05, extra[1]),
                                                 ("Left Gate", -DOUBLE_SIDE, -0.05, extra[0])):
                prefab = "Increase Gate" if number_[0] == "+" else "Decrease Gate"
                sets.append({"prefab": prefab, "name": label, "position": [r(across), 0, ahead],
                             "set": {"Number/TextLabel3D.text": number_,
                                     "Body/CapacityGateController.isDoubleGate": True}})
            out.append({"name": name_of(kind), "tag": "DoubleGateParent", **placed(at, side),
                        "children": sets})
        elif kind == "fountain":
            out.append({"prefab": "Fountain", "name": name_of(kind), **placed(at, side),
                        "set": {"FountainController.liquidNumber": extra}})
        elif kind in ("wall", "beam"):
            prefab = COURSE[kind][0]
            out.append({"prefab": prefab, "name": name_of(kind), **placed(at, side),
                        "scale": [r(extra), 1, 1]})
        elif kind == "slide":
            slide_name = name_of(kind)
            out.append({"prefab": "Near Slide", "name": f"Near {slide_name}",
                        **placed(at - NEAR_SLIDE, 0)})
            out.append({"prefab": "Slide", "name": slide_name, **placed(at, 0)})
            for i, across in enumerate(extra or []):
                out.append({"prefab": "Passenger Slide", "name": f"{slide_name} Rider {i + 1}",
                            **placed(at + RIDER_START, across)})
            end_ = {"prefab": "Slide End", "name": f"{slide_name} End", **placed(at + SLIDE_END, 0),
                    "set": {"SliderEndController.SliderCamera": {"ref": "Road/CameraRig/SliderCam"}}}
            out.append(end_)
            slides.append((slide_name, end_))
        else:
            out.append({"prefab": COURSE[kind][0], "name": name_of(kind), **placed(at, side)})
    # Each slide end turns the slide camera to the next slide's trolley.
    for (_, end_), (next_name, _) in zip(slides, slides[1:]):
        end_["set"]["SliderEndController.nextSlider"] = {"ref": f"Course/{next_name}/Trolley"}
    return out


def dumps(v, indent=0, width=100, lead=0):
    """JSON with every list or object on one line when it fits, expanded otherwise."""
    flat = json.dumps(v, ensure_ascii=False, separators=(", ", ": "))
    if indent + lead + len(flat) <= width or not isinstance(v, (list, dict)) or not v:
        return flat
    pad = " " * (indent + 2)
    if isinstance(v, list):
        items = [pad + dumps(x, indent + 2, width) for x in v]
        return "[\n" + ",\n".join(items) + "\n" + " " * indent + "]"
    items = []
    for k, x in v.items():
        key = json.dumps(k, ensure_ascii=False) + ": "
        items.append(pad + key + dumps(x, indent + 2, width, len(key)))
    return "{\n" + ",\n".join(items) + "\n" + " " * indent + "}"


def main(argv):
    here = Path(__file__).resolve().parent
    ap = argparse.ArgumentParser(description="Writes level scene files from level descriptions.")
    ap.add_argument("descriptions", nargs="+", type=Path, help="NAME.level files")
    ap.add_argument("--content", type=Path, default=here.parent / "content",
                    help="the content folder (default: the game's)")
    ap.add_argument("--out", type=Path, help="the file to write (one description only)")
    ap.add_argument("--check", action="store_true",
                    help="write nothing; fail when a file differs from what would be written")
    args = ap.parse_args(argv)
    if args.out and len(args.descriptions) != 1:
        ap.error("--out takes one description")

    bad = 0
    for desc in args.descriptions:
        stem = desc.stem
        out = args.out or args.content / "scenes" / f"{stem}.json"
        try:
            source = desc.resolve()
            try:
                shown = source.relative_to(here.parent.parent).as_posix()
            except ValueError:
                shown = desc.name
            level = parse(desc.read_text(encoding="utf-8"), shown)
            name = " ".join(part for part in [stem.rstrip("0123456789"),
                                              stem[len(stem.rstrip("0123456789")):]] if part)
            doc, numbers = build(level, name)
        except (OSError, DescriptionError) as e:
            print(f"{desc}: {e}", file=sys.stderr)
            bad += 1
            continue
        text = dumps(doc) + "\n"
        figures = (f"length {numbers['length']:g}, "
                   f"{plural(numbers['people'], 'person', 'people')} in "
                   f"{plural(numbers['groups'], 'group')}, {plural(numbers['gems'], 'gem')}"
                   f"{', curvy' if numbers['curvy'] else ''}"
                   + "".join(f", {plural(c, COURSE_WORDS[k][0], COURSE_WORDS[k][1])}"
                             for k, c in numbers["course"].items()))
        if args.check:
            current = out.read_text(encoding="utf-8") if out.exists() else None
            if current != text:
                print(f"{out}: differs from {desc} (run make_level.py again)", file=sys.stderr)
                bad += 1
            else:
                print(f"ok {out} ({figures})")
            continue
        out.parent.mkdir(parents=True, exist_ok=True)
        out.write_text(text, encoding="utf-8")
        print(f"wrote {out} ({figures})")
    return 1 if bad else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
