"""The real window under Xvfb: a click through X (SDL's mouse events) presses
a button, and the screenshot shows the camera background, the lit box, the
button's colour at its place and what the click switched on.

Run as `python3 test_window.py --game <bin/game> --assets <dir>`. The scene
comes from the engine UI fixture (build index 0, "WindowTest"), not from the
game's assets. Exits 77 (a ctest skip) when Xvfb cannot start or the build
has no window.
"""
import argparse
import ctypes
import ctypes.util
import json
import os
import select
import shutil
import subprocess
import sys
import tempfile
import time
import unittest
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
sys.path.insert(0, os.path.join(HERE, "..", "headless"))
import harness  # noqa: E402

FIXTURE = os.path.normpath(os.path.join(HERE, "..", "engine_ui", "fixtures", "assets"))
SKIP = 77

# The window's default size; the X screen is the same size, so the centred
# window covers it exactly and window pixels are screen pixels.
W, H = 540, 960
# Where the fixture scene puts things, in window pixels from the top left.
# The canvas's reference is 1080 x 1920, so the window shows it at half size.
BUTTON = (270, 680)        # "TapMe": 250 x 120 around this point
BUTTON_SAMPLE = (165, 700)  # inside the button, away from its label
DONE = (270, 280)          # "Done" (shown by the button), 250 x 120
CORNER = (8, 8)            # the camera's background
BOX = (200, 450)           # the red box's lit face


def hex_rgb(text):
    return tuple(int(text[i:i + 2], 16) for i in (1, 3, 5))


BLUE, GREEN, BACKGROUND = hex_rgb("#2040E0"), hex_rgb("#20D040"), hex_rgb("#E0A020")


class Xvfb:
    """A private X server on a free display number (chosen by the server)."""

    def __init__(self):
        self.proc = None
        self.log = None
        self.display = None
        self.why = ""

    def start(self):
        exe = shutil.which("Xvfb")
        if not exe:
            self.why = "Xvfb is not installed (scripts/setup.sh installs it)"
            return False
        rfd, wfd = os.pipe()
        # Its messages go to a file: a pipe nobody reads could fill and stop the server.
        self.log = tempfile.TemporaryFile()
        try:
            self.proc = subprocess.Popen(
                [exe, "-displayfd", str(wfd), "-screen", "0", "%dx%dx24" % (W, H), "-nolisten", "tcp", "-noreset"],
                pass_fds=(wfd,), stdout=subprocess.DEVNULL, stderr=self.log)
        except OSError as e:
            os.close(rfd)
            os.close(wfd)
            self.why = "Xvfb cannot start: %s" % e
            return False
        os.close(wfd)
        number = b""
        deadline = time.monotonic() + 30
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            ready, _, _ = select.select([rfd], [], [], 0.5)
            if ready:
                chunk = os.read(rfd, 64)
                if not chunk:
                    break
                number += chunk
            elif self.proc.poll() is not None:
                break
        os.close(rfd)
        if not number.strip().isdigit():
            self.stop()
            self.log.seek(0)
            err = self.log.read()
            last = err.decode(errors="replace").strip().splitlines()[-1:] or ["no display number"]
            self.why = "Xvfb cannot start: %s" % last[0]
            return False
        self.display = ":" + number.strip().decode()
        return True

    def stop(self):
        if self.proc and self.proc.poll() is None:
            self.proc.terminate()
            try:
                self.proc.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.proc.kill()
                self.proc.wait()
        self.proc = None


class Mouse:
    """The X test extension: real button presses that SDL reads as mouse events."""

    def __init__(self, display):
        self.x11 = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
        self.x11.XOpenDisplay.restype = ctypes.c_void_p
        self.x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        self.x11.XFlush.argtypes = [ctypes.c_void_p]
        self.x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.xtst.XTestFakeMotionEvent.argtypes = [ctypes.c_void_p, ctypes.c_int, ctypes.c_int, ctypes.c_int,
                                                   ctypes.c_ulong]
        self.xtst.XTestFakeButtonEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
        self.x11.XDefaultRootWindow.restype = ctypes.c_ulong
        self.x11.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        self.x11.XQueryTree.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 4
        self.x11.XGetGeometry.argtypes = [ctypes.c_void_p, ctypes.c_ulong] + [ctypes.c_void_p] * 7
        self.x11.XResizeWindow.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_uint, ctypes.c_uint]
        self.x11.XFree.argtypes = [ctypes.c_void_p]
        self.dpy = self.x11.XOpenDisplay(display.encode())
        if not self.dpy:
            raise RuntimeError("cannot connect to " + display)

    def top_windows(self):
        """(id, x, y, width, height) of the windows right under the root (no window manager runs)."""
        x11, c = self.x11, ctypes
        root = x11.XDefaultRootWindow(self.dpy)
        r, parent, children, n = c.c_ulong(), c.c_ulong(), c.POINTER(c.c_ulong)(), c.c_uint()
        if not x11.XQueryTree(self.dpy, root, c.byref(r), c.byref(parent), c.byref(children), c.byref(n)):
            return []
        out = []
        for i in range(n.value):
            x, y, w, h, border, depth = c.c_int(), c.c_int(), c.c_uint(), c.c_uint(), c.c_uint(), c.c_uint()
            if x11.XGetGeometry(self.dpy, children[i], c.byref(r), c.byref(x), c.byref(y), c.byref(w), c.byref(h),
                                c.byref(border), c.byref(depth)):
                out.append((children[i], x.value, y.value, w.value, h.value))
        if children:
            x11.XFree(children)
        return out

    def resize(self, window, width, height):
        self.x11.XResizeWindow(self.dpy, window, width, height)
        self.x11.XFlush(self.dpy)

    def click(self, x, y):
        self.xtst.XTestFakeMotionEvent(self.dpy, -1, x, y, 0)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 1, 0)
        self.xtst.XTestFakeButtonEvent(self.dpy, 1, 0, 0)
        self.x11.XFlush(self.dpy)

    def close(self):
        if self.dpy:
            self.x11.XCloseDisplay(self.dpy)
            self.dpy = None


def read_png(path):
    """(width, height, rows of RGB bytes) of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    if data[:8] != b"\x89PNG\r\n\x1a\n":
        raise ValueError("not a PNG")
    pos, idat, width, height, kind = 8, b"", 0, 0, 2
    while pos < len(data):
        n = int.from_bytes(data[pos:pos + 4], "big")
        tag, body = data[pos + 4:pos + 8], data[pos + 8:pos + 8 + n]
        pos += 12 + n
        if tag == b"IHDR":
            width, height = int.from_bytes(body[0:4], "big"), int.from_bytes(body[4:8], "big")
            depth, kind, interlace = body[8], body[9], body[12]
            if depth != 8 or kind not in (2, 6) or interlace:
                raise ValueError("unsupported PNG (depth %d, colour type %d)" % (depth, kind))
        elif tag == b"IDAT":
            idat += body
        elif tag == b"IEND":
            break
    bpp = 3 if kind == 2 else 4
    raw = zlib.decompress(idat)
    stride = width * bpp
    rows, prev = [], bytearray(stride)
    for y in range(height):
        line = raw[y * (stride + 1):(y + 1) * (stride + 1)]
        ftype, cur = line[0], bytearray(line[1:])
        for i in range(stride):
            a = cur[i - bpp] if i >= bpp else 0
            b, c = prev[i], prev[i - bpp] if i >= bpp else 0
            if ftype == 1:
                cur[i] = (cur[i] + a) & 0xFF
            elif ftype == 2:
                cur[i] = (cur[i] + b) & 0xFF
            elif ftype == 3:
                cur[i] = (cur[i] + (a + b) // 2) & 0xFF
            elif ftype == 4:
                p = a + b - c
                pa, pb, pc = abs(p - a), abs(p - b), abs(p - c)
                cur[i] = (cur[i] + (a if pa <= pb and pa <= pc else b if pb <= pc else c)) & 0xFF
        rows.append(bytes(cur) if bpp == 3 else bytes(v for j, v in enumerate(cur) if j % 4 != 3))
        prev = cur
    return width, height, rows


def pixel(png, x, y):
    _, _, rows = png
    return tuple(rows[y][x * 3:x * 3 + 3])


class WindowCase(harness.HeadlessCase):
    display = None

    def env(self):
        env = {k: v for k, v in os.environ.items() if k != "WAYLAND_DISPLAY"}
        env["DISPLAY"] = self.display
        env["SDL_AUDIODRIVER"] = "dummy"  # no sound device needed
        env["SDL_VIDEODRIVER"] = "x11"
        # Under the sanitizer build, the display libraries (D-Bus, Mesa's
        # drivers) keep allocations to the end that are not ours to free.
        asan = env.get("ASAN_OPTIONS", "")
        env["ASAN_OPTIONS"] = (asan + ":" if asan else "") + "detect_leaks=0"
        return env

    def game(self, *args):
        return [harness.GAME, "--assets", FIXTURE, "--data-dir", self.path("data"), "--seed", "7"] + list(args)

    def assertColor(self, png, at, want, what, tolerance=3):
        got = pixel(png, *at)
        self.assertTrue(all(abs(g - w) <= tolerance for g, w in zip(got, want)),
                        "%s at %s: got %s, want %s" % (what, at, got, want))

    def check_picture(self, shot, size=(W, H)):
        """The fixture's frame after the click, at a window size of the same shape as 540 x 960."""
        png = read_png(shot)
        self.assertEqual(png[:2], size)
        k = size[0] / W

        def at(p):
            return int(p[0] * k), int(p[1] * k)

        self.assertColor(png, at(CORNER), BACKGROUND, "camera background")
        self.assertColor(png, at(BUTTON_SAMPLE), BLUE, "the button, drawn over the 3D scene")
        self.assertColor(png, at(DONE), GREEN, "what the click switched on")
        r, g, b = pixel(png, *at(BOX))
        self.assertTrue(r > 120 and g < 40 and b < 40, "the red box lit by the sun at %s: %s" % (at(BOX), (r, g, b)))
        return png

    def click_until_done(self, shot, point, before_click=None):
        """Runs the game in a window and clicks `point` (screen pixels) until the
        click has shown "Done" and the game quit. A click that misses (the window
        not shown yet, or not at the size the point assumes) does nothing."""
        script = self.write("wait.txt", "wait-object Canvas/Done 60\nframes 2\nquit\n")
        errors = open(self.path("stderr.txt"), "w+", encoding="utf-8")  # a pipe unread while clicking could fill
        self.addCleanup(errors.close)
        proc = subprocess.Popen(self.game("--script", script, "--screenshot", shot), env=self.env(),
                                stdout=subprocess.DEVNULL, stderr=errors, cwd=self.tmp)
        try:
            mouse = Mouse(self.display)
        except OSError as e:
            proc.kill()
            proc.wait()
            raise unittest.SkipTest("no X test extension library (scripts/setup.sh installs libxtst6): %s" % e)
        try:
            deadline = time.monotonic() + 90
            while proc.poll() is None and time.monotonic() < deadline:
                if before_click:
                    before_click(mouse)
                mouse.click(*point)
                try:
                    proc.wait(timeout=0.2)
                except subprocess.TimeoutExpired:
                    pass
        finally:
            mouse.close()
            if proc.poll() is None:
                proc.kill()
            proc.wait()
        errors.seek(0)
        err = errors.read()
        if "this build has no window" in err:
            raise unittest.SkipTest("this build has no window (SDL2, SDL2_ttf, SDL2_mixer, OpenGL)")
        self.assertNotIn("running headless", err)
        self.assertEqual(proc.returncode, 0, "exit %s, stderr:\n%s" % (proc.returncode, err))

    def test_a_click_through_sdl_presses_the_button_and_the_screenshot_shows_it(self):
        shot = self.path("shot.png")
        self.click_until_done(shot, BUTTON)
        self.check_picture(shot)

    def test_a_resized_window_scales_the_canvas_and_maps_the_mouse_to_it(self):
        # A third smaller: the canvas scales to 1/3 of its reference and the
        # button moves up to where a click at the old place would miss it.
        size = (360, 640)
        k = size[0] / W

        def shrink(mouse):
            for win, _, _, w, h in mouse.top_windows():
                if (w, h) == (W, H):
                    mouse.resize(win, *size)

        shot = self.path("small.png")
        self.click_until_done(shot, (int(BUTTON[0] * k), int(BUTTON[1] * k)), before_click=shrink)
        self.check_picture(shot, size)

    def test_script_tap_in_the_window_goes_through_the_same_hit_test(self):
        # The label takes no raycasts: tapping it presses the button under it.
        script = self.write("tap.txt", "frames 3\ntap Canvas/TapMe/Label\nframes 3\ndump mid.json\nquit\n")
        shot = self.path("shot.png")
        run = subprocess.run(self.game("--script", script, "--screenshot", shot),
                             env=self.env(), capture_output=True, text=True, timeout=120, cwd=self.tmp)
        if "this build has no window" in run.stderr:
            raise unittest.SkipTest("this build has no window (SDL2, SDL2_ttf, SDL2_mixer, OpenGL)")
        self.assertNotIn("running headless", run.stderr)
        self.assertEqual(run.returncode, 0, "exit %s, stderr:\n%s" % (run.returncode, run.stderr))
        self.check_picture(shot)
        with open(os.path.join(self.tmp, "mid.json"), encoding="utf-8") as f:
            objects = harness.objects_by_path(json.load(f))
        self.assertTrue(objects["Canvas/Done"]["active"])
        self.assertEqual(objects["Canvas/TapMe/Label"]["text"], "点我")
        # The window's screen is the window: the button's centre is in window pixels.
        self.assertEqual(objects["Canvas/TapMe"]["position"][:2], [BUTTON[0], H - BUTTON[1]])


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--game", required=True)
    parser.add_argument("--assets", required=True)  # the game's assets; these tests bring their own scene
    args = parser.parse_args()
    harness.GAME = os.path.abspath(args.game)
    server = Xvfb()
    if not server.start():
        print("SKIPPED: " + server.why)
        sys.exit(SKIP)
    try:
        WindowCase.display = server.display
        suite = unittest.defaultTestLoader.loadTestsFromTestCase(WindowCase)
        result = unittest.TextTestRunner(verbosity=2).run(suite)
    finally:
        server.stop()
    failed = len(result.failures) + len(result.errors)
    if not failed and result.testsRun and len(result.skipped) == result.testsRun:
        print("SKIPPED: " + result.skipped[0][1])
        sys.exit(SKIP)
    sys.exit(1 if failed else 0)


if __name__ == "__main__":
    main()
