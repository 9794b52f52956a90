"""The template pool in the real game: 2 s after the game scene starts every
pre-warmed effect key has one parked copy under the pool's effect parent."""
import os
import sys

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "headless"))
import harness  # noqa: E402
from harness import HeadlessCase  # noqa: E402

PREWARMED = [
    "Boom_E", "PickUp", "BlickBoom", "PickUpMoney", "Disappear_B", "Boom_D", "weightlessness", "BlueBarrier",
    "PickUpBlue", "Telekinesis_02", "Telekinesis_01", "Telekinesis_03", "Gold_boom_3", "CubeHp",
    "LittleMoneyPile", "LittleMoneyPile1", "LittleMoneyPile2", "sbd", "Boom_YinMIE", "zhuixing1", "zhuixing2",
    "Psyesis", "Goldbrick", "ValueLvEff1", "ValueLvEff2", "BoomObj", "PutEff", "BossJumpBoll", "Gold_boom_2",
]


class Prewarm(HeadlessCase):
    def parked(self, dump):
        """The pool's copies (direct children of its effect parent), in order."""
        prefix = "BulletManager/effect/"
        return [o for o in dump["objects"] if o["path"].startswith(prefix) and "/" not in o["path"][len(prefix):]]

    def test_the_29_keys_are_parked_two_seconds_after_the_game_scene_starts(self):
        script = self.write("script.txt", "\n".join([
            "wait-scene 2 30",
            "frames 1",
            "dump before.json",
            "wait 1.8",
            "dump early.json",
            "wait 0.3",
            "dump after.json",
            "quit",
        ]) + "\n")
        self.run_ok("--script", script, "--seed", "3")
        before, early, after = (self.read_json(n) for n in ("before.json", "early.json", "after.json"))
        self.assertEqual(before["scene"]["index"], 2)
        self.assertEqual(self.parked(before), [])
        self.assertEqual(self.parked(early), [])
        copies = self.parked(after)
        self.assertEqual([o["name"] for o in copies], [k + "(Clone)" for k in PREWARMED])
        for o in copies:
            self.assertFalse(o["active"], o["path"])


if __name__ == "__main__":
    harness.main()
