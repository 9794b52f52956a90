"""Helpers of the start-up tests: a local time server, settings, a start-up run
of the real executable, and readers of what it leaves in the data folder
(prefs.db, game.log, sdk.jsonl).

Game time in a headless run is exact: frame n starts at the sum of n frame
times of 1/60 s (single precision), so the gate's frame can be computed from
the frames at which the log shows the SDK's answer and the time reply.
"""
import json
import os
import re
import shutil
import sqlite3
import struct
import subprocess
import sys
import tempfile
import threading

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "headless"))

import harness  # noqa: E402
from harness import HeadlessCase  # noqa: E402

TIME_SERVER = os.path.join(HERE, "..", "support", "time_server.py")

DATA_ERROR_TEXT = "数据加载失败，请重新安装游戏"

# Log lines of the start-up (game/core/startup/SdkCtrl.cpp).
AB_ANSWER = "ABConfigFetched "
REPLY = "服务器时间为："
REPLY_FAILED = "server time request failed"
GATE = "start-up gate open"


def f32(x):
    return struct.unpack("f", struct.pack("f", x))[0]


_FRAME = f32(1.0 / 60.0)
_TIMES = [0.0]


def game_time(frame):
    """Time::time() during `frame` (float, as the engine accumulates it)."""
    while len(_TIMES) <= frame:
        _TIMES.append(_TIMES[-1] + _FRAME)  # the engine adds float frame times in double
    return f32(_TIMES[frame])


def first_frame_after(start_frame, seconds):
    """The first frame n with now - start > seconds, computed in single precision."""
    n = start_frame + 1
    while f32(game_time(n) - game_time(start_frame)) <= seconds:
        n += 1
    return n


class TimeServer:
    """tests/support/time_server.py on a free port of 127.0.0.1."""

    def __init__(self, *args):
        self.proc = subprocess.Popen([sys.executable, TIME_SERVER, "--seconds", "300", *map(str, args)],
                                     stdout=subprocess.PIPE, text=True)
        self.port = int(self.proc.stdout.readline())
        self.url = "http://127.0.0.1:%d" % self.port

    def close(self):
        self.proc.kill()
        self.proc.wait()

    def __enter__(self):
        return self

    def __exit__(self, *exc):
        self.close()


def read_prefs(data_dir):
    """prefs.db as {key: value}, after checking that the file is intact.

    A kill may leave a rollback journal beside the file; SQLite rolls it back
    when the file is next opened for writing, as the game's next start does.
    The check runs on a copy, so the data folder is left as the kill left it.
    """
    path = os.path.join(data_dir, "prefs.db")
    with tempfile.TemporaryDirectory(prefix="prefs-") as scratch:
        copy = os.path.join(scratch, "prefs.db")
        for suffix in ("", "-journal", "-wal"):
            if os.path.exists(path + suffix):
                shutil.copyfile(path + suffix, copy + suffix)
        db = sqlite3.connect(copy)
        try:
            (check,) = db.execute("PRAGMA integrity_check").fetchone()
            if check != "ok":
                raise AssertionError("prefs.db is damaged: " + check)
            # A kill between creating the file and creating its table leaves an
            # intact database that holds nothing yet.
            if db.execute("SELECT 1 FROM sqlite_master WHERE type='table' AND name='prefs'").fetchone() is None:
                return {}
            return {k: v for k, v in db.execute("SELECT key, value FROM prefs")}
        finally:
            db.close()


class Log:
    """The game.log lines one run added: (frame, level, text)."""

    LINE = re.compile(r"^\[frame (\d+|-)\] \[(\w+)\] (.*)$")

    def __init__(self, text):
        self.lines = []
        for raw in text.splitlines():
            m = self.LINE.match(raw)
            if m and m.group(1) != "-":
                self.lines.append((int(m.group(1)), m.group(2), m.group(3)))

    def frames(self, needle):
        return [f for f, _, t in self.lines if needle in t]

    def first(self, needle):
        got = self.frames(needle)
        return got[0] if got else None

    def has(self, needle):
        return any(needle in t for _, _, t in self.lines)

    def texts(self, needle):
        return [t for _, _, t in self.lines if needle in t]


class Start:
    """What one start-up left: exit status, log, store and dump."""

    def __init__(self, run, log, data_dir, dump):
        self.run = run
        self.status = run.status
        self.log = log
        self.data_dir = data_dir
        self.dump = dump

    def prefs(self):
        return read_prefs(self.data_dir)

    def scene(self):
        return self.dump["scene"]["index"] if self.dump else None

    def text_of(self, path):
        for o in self.dump["objects"]:
            if o["path"] == path:
                return o.get("text")
        raise KeyError(path)

    def sdk_calls(self):
        path = os.path.join(self.data_dir, "sdk.jsonl")
        if not os.path.exists(path):
            return []
        with open(path, encoding="utf-8") as f:
            return [json.loads(l) for l in f if l.strip()]


class StartupCase(HeadlessCase):
    """Start-ups of the real game on a data folder below the test's temp folder."""

    def settings(self, name="settings.json", ab="non", ab_delay=0.5, server=None, available=True, extra=None):
        sdk = {"available": available, "ab_config": ab, "ab_delay": ab_delay}
        doc = dict(extra or {}, sdk=sdk)
        if server is not None:
            doc["time_server"] = server
        return self.write(name, json.dumps(doc, ensure_ascii=False))

    def start(self, data="data", ab="non", ab_delay=0.5, server=None, available=True, realtime=True,
              until_scene=2, wait=30, after_frames=2, then_wait=0, extra=(), assets=None, expect_status=0,
              settings_extra=None):
        """One start-up: runs until scene `until_scene` (or for `wait` s when None), then a few
        frames and `then_wait` seconds more, and dumps."""
        settings = self.settings(name=data + "-settings.json", ab=ab, ab_delay=ab_delay, server=server,
                                 available=available, extra=settings_extra)
        lines = []
        if until_scene is not None:
            lines.append("wait-scene %d %g" % (until_scene, wait))
        else:
            lines.append("wait %g" % wait)
        lines.append("frames %d" % after_frames)
        if then_wait:
            lines.append("wait %g" % then_wait)
        dump_path = self.path(data + "-dump.json")
        lines.append("dump " + dump_path)
        script = self.write(data + "-script.txt", "\n".join(lines) + "\n")
        log_path = os.path.join(self.path(data), "game.log")
        offset = os.path.getsize(log_path) if os.path.exists(log_path) else 0
        args = ["--settings", settings, "--script", script, *extra]
        if realtime:
            args.append("--realtime")
        if os.path.exists(dump_path):
            os.remove(dump_path)
        run = self.run_game(*args, data_dir=data, assets=assets, timeout=120)
        if expect_status is not None:
            self.assertEqual(run.status, expect_status, "exit %d, stderr:\n%s" % (run.status, run.stderr))
        with open(log_path, encoding="utf-8", errors="replace") as f:
            f.seek(offset)
            log = Log(f.read())
        dump = None
        if os.path.exists(dump_path):
            with open(dump_path, encoding="utf-8") as f:
                dump = json.load(f)
        return Start(run, log, self.path(data), dump)

    def assets_variant(self, name, edit):
        """A copy of the project's assets folder, changed by `edit(folder)`."""
        folder = self.path(name)
        shutil.copytree(harness.ASSETS, folder)
        edit(folder)
        return folder

    def assertGateAt(self, start, frame):
        self.assertEqual(start.log.first(GATE), frame, "gate frame; log:\n" + "\n".join(
            "%d %s %s" % l for l in start.log.lines if l[1] != "debug"))


def run_parallel(fns):
    """Runs independent callables on threads; re-raises the first failure."""
    results = [None] * len(fns)
    errors = []

    def one(i, fn):
        try:
            results[i] = fn()
        except BaseException as e:  # noqa: BLE001 - handed back to the caller
            errors.append(e)

    threads = [threading.Thread(target=one, args=(i, fn)) for i, fn in enumerate(fns)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    if errors:
        raise errors[0]
    return results


main = harness.main
