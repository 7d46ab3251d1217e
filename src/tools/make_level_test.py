#!/usr/bin/env python3
"""Tests of the level writer: run with `python3 src/tools/make_level_test.py`."""

import json
import math
import sys
import unittest
from pathlib import Path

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
            ("road 500\ngame 100 12 tennis", "line 2: a ball game stands on the beach"),
            ("road 500\ngame 100 -24 cricket", "line 2: unknown game 'cricket'"),
            ("road 500\ngame 100 24", "line 2: game needs a distance, a side and a game"),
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


class CourseTest(unittest.TestCase):
    def test_refused_course_statements_name_the_line(self):
        cases = [
            ("road 900\ngate 100 0 3", "line 2: a gate's number is a sign and digits"),
            ("road 900\ngate 100 0 +x", "line 2: a gate's number is a sign and digits"),
            ("road 900\ngate 100 0", "line 2: gate needs a distance, a side and a number"),
            ("road 900\ngate 100 6 +2", "line 2: the gate stands off the road's edge"),
            ("road 900\ndouble 100 +2", "line 2: double needs a distance and the left"),
            ("road 900\nfountain 100 3 beer", "line 2: unknown liquid 'beer'"),
            ("road 900\nwall 100 0 0.5", "line 2: the width must be 1 or more"),
            ("road 900\nwall 100 6 9", "line 2: the wall stands off the road's edge"),
            ("road 900\nsweeper 100 4", "line 2: the sweeper stands off the road's edge"),
            ("road 900\njump 100 2", "line 2: jump needs a distance"),
            ("road 900\nslide 100 -6", "line 2: a rider hangs out of the tub's swing"),
            ("road 900\nslide 700", "line 2: the slide lies off the road"),
            ("road 900\nslide 10", "line 2: the slide lies off the road"),
            ("road 300\nturn 300 30\nroad 300\njump 250",
             "line 4: a jump needs straight road from 245 to 330"),
            ("road 300\nturn 200 30\nroad 600\nraised 550",
             "line 4: a raised road needs the road to run as it starts"),
            ("road 1000\nraised 100\nslide 250", "line 3: the slide overlaps the raised road of line 2"),
            ("road 1000\nraised 100\npeople 200 6 idle",
             "line 3: the group stands under the raised road of line 2"),
            ("road 1000\nuproad 100\ngems 150 3 4", "line 3: the gems lie under the long raised road of line 2"),
            ("road 1000\nbridge 100", "line 2: unknown statement 'bridge'"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                with self.assertRaises(ml.DescriptionError) as caught:
                    ml.parse(text)
                self.assertIn(message, str(caught.exception))

    def test_beside_a_narrow_raised_road_and_after_bends_that_cancel_is_allowed(self):
        ml.parse("road 1000\nuproad 100\ngems 150 7 4\nwall 200 8 4")
        ml.parse("road 300\nturn 200 30\nturn 200 -30\nroad 600\nraised 800")

    def test_gates_take_their_kind_from_the_sign_and_stand_where_asked(self):
        objects, numbers = build("road 900\ngate 300 4.5 -2\ngate 100 -4.5 +3\n"
                                 "fountain 500 3 lime\nwall 600 -2 5")
        self.assertEqual(numbers["course"], {"gate": 2, "fountain": 1, "wall": 1})
        first, second, fountain, wall = objects["Course"]["children"]
        self.assertEqual((first["prefab"], first["name"], first["position"]),
                         ("Increase Gate", "Gate 1", [-4.5, 0, 100]))
        self.assertEqual(first["set"], {"Number/TextLabel3D.text": "+3"})
        self.assertEqual((second["prefab"], second["set"]["Number/TextLabel3D.text"]),
                         ("Decrease Gate", "-2"))
        self.assertEqual(fountain["set"], {"FountainController.liquidNumber": 2})
        self.assertEqual((wall["prefab"], wall["position"], wall["scale"]),
                         ("Wall", [-2, 0, 600], [5, 1, 1]))

    def test_a_double_gate_meets_a_tub_between_its_gates_with_the_left_one_first(self):
        objects, _ = build("road 900\ndouble 200 +4 -3")
        double = objects["Course"]["children"][0]
        self.assertEqual(double["tag"], "DoubleGateParent")
        right, left = double["children"]
        # Child 0 stands a hair further along the road than child 1.
        self.assertEqual((right["name"], right["prefab"], right["position"]),
                         ("Right Gate", "Decrease Gate", [5, 0, 0.05]))
        self.assertEqual((left["name"], left["prefab"], left["position"]),
                         ("Left Gate", "Increase Gate", [-5, 0, -0.05]))
        for gate, label in ((right, "-3"), (left, "+4")):
            self.assertEqual(gate["set"], {"Number/TextLabel3D.text": label,
                                           "Body/CapacityGateController.isDoubleGate": True})

    def test_slides_come_with_their_lifeguard_riders_and_end_and_point_to_the_next(self):
        objects, numbers = build("road 2000\nslide 1200 4\nslide 300 -4 4")
        names = [o["name"] for o in objects["Course"]["children"]]
        self.assertEqual(names, ["Near Slide 1", "Slide 1", "Slide 1 Rider 1", "Slide 1 Rider 2",
                                 "Slide 1 End", "Near Slide 2", "Slide 2", "Slide 2 Rider 1",
                                 "Slide 2 End"])
        self.assertEqual(numbers["people"], 3)  # the riders count among the people
        by_name = {o["name"]: o for o in objects["Course"]["children"]}
        self.assertEqual(by_name["Near Slide 1"]["position"], [0, 0, 300 - ml.NEAR_SLIDE])
        self.assertEqual(by_name["Slide 1 Rider 2"]["position"], [4, 0, 300 + ml.RIDER_START])
        self.assertEqual(by_name["Slide 1 End"]["position"], [0, 0, 300 + ml.SLIDE_END])
        first_end, last_end = by_name["Slide 1 End"]["set"], by_name["Slide 2 End"]["set"]
        self.assertEqual(first_end["SliderEndController.nextSlider"],
                         {"ref": "Course/Slide 2/Trolley"})
        self.assertEqual(first_end["SliderEndController.SliderCamera"],
                         {"ref": "Road/CameraRig/SliderCam"})
        self.assertNotIn("SliderEndController.nextSlider", last_end)

    def test_a_level_includes_only_the_prefab_files_it_uses(self):
        cases = [
            ("road 900", []),
            ("road 900\nwall 100 0 4", ["obstacles"]),
            ("road 900\njump 100\ngate 300 0 +1", ["gates", "sections"]),
            ("road 900\nslide 100", ["slides"]),
        ]
        for text, files in cases:
            with self.subTest(text=text):
                doc, _ = ml.build(ml.parse(text), "Test Level")
                extra = [i for i in doc["include"] if i not in ml.INCLUDES]
                self.assertEqual(extra, [f"../prefabs/{f}.json" for f in files])
                self.assertEqual("Course" in [o.get("name") for o in doc["objects"]], bool(files))

    def test_course_objects_on_a_bend_turn_with_the_road(self):
        objects, _ = build("road 200\nturn 400 40\nroad 600\ngate 400 0 +2\nwall 1000 0 4")
        gate, wall = objects["Course"]["children"]
        self.assertGreater(gate["rotation"][1], 5)
        self.assertAlmostEqual(wall["rotation"][1], 40, delta=0.5)


class CoursePrefabTest(unittest.TestCase):
    """The course prefabs keep the children and tags that the tub and the course objects look
    for by position; a level only places them."""

    @classmethod
    def setUpClass(cls):
        folder = Path(ml.__file__).resolve().parent.parent / "content" / "prefabs"
        cls.prefabs = {}
        for name in ("gates", "obstacles", "sections", "slides", "road"):
            for prefab in json.loads((folder / f"{name}.json").read_text())["prefabs"]:
                cls.prefabs[prefab["name"]] = prefab

    @staticmethod
    def types(obj):
        return [c["type"] for c in obj.get("components", [])]

    def test_every_prefab_the_tool_writes_exists(self):
        written = [p for p, _, _, _ in ml.COURSE.values() if p not in ("Gate", "Double Gate")]
        for name in written + ["Increase Gate", "Decrease Gate", "Near Slide", "Slide End",
                               "Passenger Slide"]:
            self.assertIn(name, self.prefabs)

    def test_capacity_gate_sets_hold_caption_number_and_tagged_body(self):
        for name in ("Increase Gate", "Decrease Gate"):
            caption, number, body = self.prefabs[name]["children"]
            self.assertIn("TextLabel3D", self.types(caption))
            self.assertEqual(number["components"][0]["fields"]["text"][0], "+" if "In" in name
                             else "-")
            self.assertEqual(body["tag"], "CapacityGate")
            self.assertIn("CapacityGateController", self.types(body))

    def test_jumpers_land_and_drop_the_tub_where_the_sections_say(self):
        for name, raised in (("Jumper", False), ("Jumper To Raised Road", True)):
            with self.subTest(name=name):
                jumper = self.prefabs[name]
                self.assertEqual(jumper["tag"], "Jumper")
                kids = jumper["children"]
                self.assertEqual(len(kids), 5)
                self.assertEqual(kids[2].get("tag") == "UpRoad", raised)
                # Landing and drop points lie 0.7 under the surface the tub comes to rest on.
                self.assertEqual(kids[3]["position"][1], -0.7)
                self.assertEqual(kids[4]["position"][1], -0.7)
        road = self.prefabs["Jumper To Raised Road"]["children"][2]
        self.assertIn("UpRoadController", self.types(road))
        top = road["scale"][1]
        self.assertAlmostEqual(self.prefabs["Jumper To Raised Road"]["children"][1]["position"][1],
                               top - 0.7)
        right, left = road["children"][:2]
        self.assertGreater(right["position"][0], 0)
        self.assertLess(left["position"][0], 0)
        self.assertEqual(road["scale"][0], ml.ROAD_WIDTH)  # widened with the road
        self.assertEqual((road["position"][2], road["position"][2] + road["scale"][2]),
                         ml.RAISED_DECK)

    def test_the_long_raised_road_starts_on_its_ramp_and_ends_by_its_binding(self):
        road = self.prefabs["Raised Road"]
        start, drop = road["children"][:2]
        self.assertEqual(start["tag"], "UpRoadContinuousStart")
        self.assertIn("UpRoadContinuosController", self.types(start))
        follower = next(c for c in start["components"] if c["type"] == "SplineFollower")
        self.assertEqual(follower["fields"]["endBindings"][0]["operation"], "FallFromUploadContinuos")
        self.assertEqual(drop["position"][1], -0.7)
        sides = [c for c in road["children"] if c.get("tag") == "UpRoadContinuousSide"]
        self.assertEqual(len(sides), 2)
        points = road["components"][0]["fields"]["points"]
        self.assertEqual(points[-1][2], ml.UPROAD_DECK[1])

    def test_slides_hang_the_tub_from_the_trolleys_arm(self):
        slide = self.prefabs["Slide"]
        trolley = slide["children"][0]
        self.assertEqual(trolley["tag"], "SliderFollower")
        for t in ("SplineFollower", "BoxCollider", "SliderFollowerController"):
            self.assertIn(t, self.types(trolley))
        self.assertEqual(trolley["children"][0]["name"], "Arm")
        self.assertEqual(slide["components"][0]["fields"]["points"][-1][2], ml.SLIDE_LENGTH)
        self.assertEqual(self.prefabs["Slide End"]["tag"], "SliderEnd")
        near = self.prefabs["Near Slide"]
        self.assertEqual(near["tag"], "NearSlider")
        self.assertIn("BoxCollider", self.types(near))
        self.assertIn("Animator", self.types(near["children"][0]))
        self.assertIs(near["children"][1]["active"], False)
        hanger = self.prefabs["Passenger Slide"]["children"][0]
        self.assertEqual(hanger["tag"], "PassengerSlider")
        self.assertIn("SplineFollower", self.types(hanger))
        self.assertEqual(hanger["children"][0]["prefab"], "Man")

    def test_the_road_follower_is_the_normal_follower_and_takes_the_nearest_point(self):
        follower = next(c for c in self.prefabs["Road"]["children"] if c["name"] == "TubFollower")
        self.assertEqual(follower["tag"], "NormalFollower")
        self.assertIs(follower["components"][0]["fields"]["reprojectOnFollowChange"], True)


class BuildTest(unittest.TestCase):
    def test_straight_level(self):
        objects, numbers = build(
            "road 1500\npeople 200 -2 line idle big:talking woman:catwalk\npeople 100 3 handraise"
            "\ngems 50 0 3")
        self.assertEqual(numbers, {"length": 1500, "people": 4, "groups": 2, "gems": 3,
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
        self.assertEqual([p["name"] for p in second["children"]], ["Man 2", "Big Man 1", "Woman 1"])
        self.assertEqual([p["prefab"] for p in second["children"]], ["Man", "Big Man", "Woman"])
        self.assertNotIn("set", second["children"][0])  # idle is the default pose
        self.assertEqual(second["children"][1]["set"], {"PassengerController.animationState": 1})
        self.assertEqual(second["children"][2]["set"], {"PassengerController.animationState": 3})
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

    def test_ball_games_play_on_the_beach_turned_with_the_road(self):
        objects, _ = build("road 200\nturn 300 90\ngame 350 -24 volleyball\ngame 50 24 golf")
        games = objects["Ball Games"]["children"]
        self.assertEqual([g["prefab"] for g in games], ["Golf Tee", "Volleyball Game"])
        path = ml.Path3([tuple(p) for p in objects["Road"]["set"]["Spline.points"]])
        pos, yaw = path.place(350, -24)
        self.assertEqual(games[1]["position"], ml.vec(pos))
        self.assertEqual(games[1]["rotation"], ml.turned(yaw)["rotation"])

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
