#!/usr/bin/env python3
"""Tests of the ride writer's routes: run with `python3 src/tools/ride_level_test.py`."""

import sys
import unittest

sys.dont_write_bytecode = True  # keep the source folder clean
import ride_level as rl  # noqa: E402


class RouteTest(unittest.TestCase):
    def test_steps_read_as_distance_or_frames_lane_and_probes(self):
        self.assertEqual(rl.parse_route("10:-4 228:-:cap,events +25:3.5"),
                         [(False, 10.0, -4.0, []), (False, 228.0, None, ["cap", "events"]),
                          (True, 25, 3.5, [])])

    def test_bad_routes_are_refused(self):
        cases = [
            ("", "the route is empty"),
            ("10", "a step is DISTANCE:LANE[:PROBES], got '10'"),
            ("ten:4", "a step is DISTANCE:LANE[:PROBES], got 'ten:4'"),
            ("10:left", "a step is DISTANCE:LANE[:PROBES], got '10:left'"),
            ("+1.5:0", "a step is DISTANCE:LANE[:PROBES], got '+1.5:0'"),
            ("10:0:speed", "unknown probe 'speed'"),
            ("10:0:cap:x", "a step is DISTANCE:LANE[:PROBES], got '10:0:cap:x'"),
        ]
        for text, message in cases:
            with self.subTest(text=text):
                with self.assertRaises(rl.RideError) as caught:
                    rl.parse_route(text)
                self.assertIn(message, str(caught.exception))


if __name__ == "__main__":
    unittest.main()
