#!/usr/bin/env python3
"""gps_window_test.py PROGRAM [SCREENSHOT]: runs the Qt window's GPS test
program on a virtual X server of its own (Xvfb chooses a free display)
with a real gpsd fed by gpsfake on a free port. The log gives many cycles
without a fix and then one with it, again and again, so that the window
waits for its fix for a while."""
import os
import shutil
import socket
import subprocess
import sys
import tempfile

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "cli"))
import gps_test  # noqa: E402  the NMEA logs, free ports and gpsfake of the command-line test


def start_xvfb():
    read_end, write_end = os.pipe()
    xvfb = subprocess.Popen(["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x800x24", "-nolisten", "tcp"],
                            pass_fds=[write_end], stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    os.close(write_end)
    with os.fdopen(read_end) as f:
        display = f.readline().strip()
    if not display:
        xvfb.kill()
        raise RuntimeError("Xvfb gave no display")
    return xvfb, ":" + display


def main():
    program = sys.argv[1]
    work = tempfile.mkdtemp()
    xvfb = fake = None
    try:
        log = os.path.join(work, "log.nmea")
        lines = gps_test.cycles(gps_test.void_cycle, 25) + \
            [gps_test.gga(s) + gps_test.rmc(s) for s in (41, 42, 43)]
        with open(log, "w", encoding="latin1", newline="") as f:
            f.writelines(lines)
        xvfb, display = start_xvfb()
        fake, port = gps_test.start_gpsfake(log, 0.1)
        env = dict(os.environ, DISPLAY=display, QT_QPA_PLATFORM="xcb", XDG_CONFIG_HOME=work,
                   SUNRISE_TEST_GPSD_PORT=str(port),
                   SUNRISE_TEST_SILENT_UDP_PORT=str(gps_test.free_port(socket.SOCK_DGRAM)))
        # Under LeakSanitizer, the D-Bus library of Qt's X11 platform is not ours.
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "dbus_leak.supp")
        env["LSAN_OPTIONS"] = ":".join(filter(None, [os.environ.get("LSAN_OPTIONS"),
                                                     "suppressions=" + suppressions]))
        if len(sys.argv) > 2:
            env["SUNRISE_TEST_SCREENSHOT"] = sys.argv[2]
        return subprocess.run([program], env=env).returncode
    finally:
        if fake:
            gps_test.stop_gpsfake(fake)
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(work)


if __name__ == "__main__":
    sys.exit(main())
