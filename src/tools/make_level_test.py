#!/usr/bin/env python3
"""Tests of the level writer: run with `python3 src/tools/make_level_test.py`."""

import math
import sys
import unittest

sys.dont_write_bytecode = True  # keep the source folder clean
import make_level as ml  # noqa: E402


def build(text):
    doc, numbers = ml.build(ml.parse(text), "Test Level")
    return {o.get("name", o.get("prefab")): o for o in doc["objects"]}, numbers


class PathTest(unittest.TestCase):
    def test_straight_road_places_sideways_along_x(self):
        path = ml.Path3(ml.control_points([(400, 0)]))
        self.assertAlmostEqual(path.length, 400 + ml.RUN_OUT)
        pos, yaw = path.place(100, 3, 1)
        self.assertEqual((round(pos[0], 6), pos[1], round(pos[2], 6)), (3, 1, 100))
        self.assertAlmostEqual(yaw, 0)

    def test_quarter_bend_turns_the_road_and_its_right_side(self):
        # 100 straight, a right-hand quarter circle of radius 100, 100 straight east.
        arc = 100 * math.pi / 2
        path = ml.Path3(ml.control_points([(100, 0), (arc, 90), (100, 0)]))
        end, yaw = path.place(100 + arc + 100, 0)
        self.assertAlmostEqual(yaw, 90, delta=0.5)
        self.assertAlmostEqual(end[0], 200, delta=0.5)
        self.assertAlmostEqual(end[2], 200, delta=0.5)
        # Heading east, the road's right is south.
        right, _ = path.place(100 + arc + 50, 2)
        middle, _ = path.place(100 + arc + 50, 0)
        self.assertAlmostEqual(right[2] - middle[2], -2, delta=0.01)
        self.assertAlmostEqual(right[0] - middle[0], 0, delta=0.01)

    def test_past_either_end_the_road_carries_straight_on(self):
        path = ml.Path3(ml.control_points([(100, 0), (100, 30)]))
        before, _ = path.place(-20, 0)
        self.assertAlmostEqual(before[2], -20)
        far, yaw_far = path.place(path.length + 10, 0)
        last, yaw_last = path.place(path.length, 0)
        self.assertAlmostEqual(yaw_far, yaw_last, delta=1e-6)
        self.assertAlmostEqual(math.dist(far, last), 10, delta=1e-6)


class ParseTest(unittest.TestCase):
    def test_refused_descriptions_name_the_line(self):
        cases = [
            ("road 500\nbridge 3", "line 2: unknown statement 'bridge'"),
            ("road 500\npeople 100 0 dancing", "line 2: unknown pose 'dancing'"),
            ("road 500\npeople 100 0 giant:idle", "line 2: unknown kind of person 'giant'"),
            ("road 500\npeople 100 7.5 idle idle",
             "line 2: the group stands out of the tub's reach"),
            ("road 500\npeople 100 3 row idle idle idle idle idle idle idle idle",
             "line 2: the group stands out of the tub's reach"),
            ("road 500\npeople 499 0 line idle idle", "line 2: the group lies off the road"),
            ("road 500\npeople -1 0 idle", "line 2: the group lies off the road"),
            ("road 500\ngems 490 0 4", "line 2: the gems lie off the road"),
            ("road 500\ngems 100 0 2.5", "line 2: the count must be a whole number above 0"),
            ("road 500\ngems 100 7 3 zigzag", "line 2: the gems lie out of the tub's reach"),
            ("road 500\ngems 100 0 3 wavy", "line 2: gems takes a distance"),
            ("road 100\nturn 20 90", "line 2: the bend is too tight"),
            ("road -5", "line 1: the length must be above 0"),
            ("road ten", "line 1: the length must be a number, got 'ten'"),
            ("people 10 0 idle", "the level has no road"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                with self.assertRaises(ml.DescriptionError) as caught:
                    ml.parse(text)
                self.assertIn(message, str(caught.exception))

    def test_comments_and_blank_lines_are_skipped(self):
        level = ml.parse("# a road\n\nroad 300   # straight\nturn 100 10\n")
        self.assertEqual(level.stretches, [(300.0, 0.0), (100.0, 10.0)])
        self.assertTrue(level.curvy)


class FormationTest(unittest.TestCase):
    def test_people_stand_in_their_formation(self):
        cases = [
            ("line", 3, [(0, 0), (0, 2.2), (0, 4.4)]),
            ("row", 3, [(-1.5, 0), (0, 0), (1.5, 0)]),
            ("pairs", 3, [(-0.7, 0), (0.7, 0), (0, 1.8)]),
            ("pairs", 1, [(0, 0)]),
        ]
        for formation, count, want in cases:
            with self.subTest(formation=formation, count=count):
                got = ml.formation_offsets(formation, count)
                self.assertEqual([(round(a, 6), round(b, 6)) for a, b in got], want)


class BuildTest(unittest.TestCase):
    def test_straight_level(self):
        objects, numbers = build(
            "road 1500\npeople 200 -2 line idle big:talking\npeople 100 3 handraise\ngems 50 0 3")
        self.assertEqual(numbers, {"length": 1500, "people": 3, "groups": 2, "gems": 3,
                                   "curvy": False, "course": {}})
        road = objects["Road"]["set"]
        self.assertEqual(road["Spline.points"], [[0, 0, 0], [0, 0, 1500 + ml.RUN_OUT]])
        self.assertNotIn("TubFollower/Tub/TubController.isCurvyPathLevel", road)
        self.assertEqual(objects["BonusStart"]["position"], [0, 0, 1500])
        self.assertEqual(objects["Road Surface"]["tag"], "Road")
        self.assertEqual(len(objects["Road Surface"]["children"]), 1)
        # Groups are numbered along the road; people by kind, in that order.
        first, second = objects["People"]["children"]
        self.assertEqual((first["name"], first["position"]), ("Group 1", [3, 0, 100]))
        self.assertEqual([p["name"] for p in first["children"]], ["Man 1"])
        self.assertEqual(first["children"][0]["set"], {"PassengerController.animationState": 4})
        self.assertEqual([p["name"] for p in second["children"]], ["Man 2", "Big Man 1"])
        self.assertNotIn("set", second["children"][0])  # idle is the default pose
        self.assertEqual(second["children"][1]["set"], {"PassengerController.animationState": 1})
        self.assertEqual([g["position"] for g in objects["Gems"]["children"]],
                         [[0, 1, 50], [0, 1, 54], [0, 1, 58]])

    def test_curvy_level_is_marked_and_laid_in_pieces(self):
        objects, numbers = build("road 200\nturn 400 40\nroad 900\npeople 300 0 idle")
        self.assertTrue(numbers["curvy"])
        self.assertIs(objects["Road"]["set"]["TubFollower/Tub/TubController.isCurvyPathLevel"],
                      True)
        self.assertGreater(len(objects["Road Surface"]["children"]), 70)
        group = objects["People"]["children"][0]
        self.assertGreater(group["rotation"][1], 0)  # turned with the bend
        self.assertAlmostEqual(objects["BonusStart"]["rotation"][1], 40, delta=0.5)

    def test_scenery_stands_beside_the_road_inside_its_ends(self):
        for text in ("road 400", "road 200\nturn 300 60\nroad 100"):
            with self.subTest(text=text):
                objects, _ = build(text)
                path = ml.Path3([tuple(p) for p in objects["Road"]["set"]["Spline.points"]])
                # Where the road surface begins and ends along the path.
                first, last = -ml.BEHIND_START, path.length
                for group, side in (("LeftObjects", -1), ("RightObjects", 1)):
                    items = objects[group]["children"]
                    self.assertGreater(len(items), 5)
                    for item in items:
                        # The nearest point of the middle line, found along the path.
                        at = min((math.dist(path.place(d / 4, 0)[0], item["position"]), d / 4)
                                 for d in range(int(first * 4), int(last * 4) + 1))
                        self.assertAlmostEqual(at[0], ml.SCENERY_SIDE, delta=0.05)
                        spot, _ = path.place(at[1], side * ml.SCENERY_SIDE)
                        self.assertLess(math.dist(spot, item["position"]), 0.05)
                        self.assertGreaterEqual(at[1], first + ml.SCENERY_MARGIN - 0.25)
                        self.assertLessEqual(at[1], last - ml.SCENERY_MARGIN + 0.25)

    def test_the_file_is_stable(self):
        text = "road 400\nturn 300 -30\npeople 150 1 row idle catwalk\ngems 320 2 4 zigzag"
        self.assertEqual(ml.dumps(build(text)[0]), ml.dumps(build(text)[0]))


if __name__ == "__main__":
    unittest.main()
