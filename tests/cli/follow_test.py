#!/usr/bin/env python3
"""sunrise-cli --follow writes a JSON line a minute from a source that keeps sending.

follow_test.py CLI [WINE WINESERVER]: an NMEA server of the test's own on the loopback sends
fixes whose receiver clock runs far faster than real time, so that no test
waits real minutes. Lines come one a minute of that clock and at once
for a new zone date; SIGTERM and SIGINT end the run with status 0 and every
line whole; a source that closes its connection is connected to again; a
silent one ends the run after --gps-wait with status 1. With WINE, CLI is
the Windows program, run under it in a Wine prefix of the test's own; there
Ctrl+C (SIGINT, which Wine hands the program as the console's Ctrl+C) ends
the run, as Windows has no SIGTERM.
"""
import json
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time

failures = []


def check(name, condition, detail=""):
    if not condition:
        failures.append("%s: %s" % (name, detail))
        print("FAIL", name, detail)
    else:
        print("ok  ", name)


def sentence(body):
    checksum = 0
    for c in body.encode("latin1"):
        checksum ^= c
    return "$%s*%02X\r\n" % (body, checksum)


def rmc(day, hour, minute, second, lon="03724.000"):
    """A fix at 68°58.62′ N and lon east, on day December 2026."""
    return sentence("GPRMC,%02d%02d%02d.00,A,6858.620,N,%s,E,12.0,90.0,%02d1226,,,A"
                    % (hour, minute, second, lon, day))


def moment(seconds):
    """Day, hour, minute and second of a count of seconds from 24 December 00:00 UTC."""
    return 24 + seconds // 86400, seconds // 3600 % 24, seconds // 60 % 60, seconds % 60


class TcpServer(threading.Thread):
    """Serves each connection with serve(index, connection, stopped) until stopped."""

    def __init__(self, serve):
        super().__init__(daemon=True)
        self.serve = serve
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(8)
        self.listener.settimeout(0.2)
        self.port = self.listener.getsockname()[1]
        self.stopped = threading.Event()
        self.connections = 0

    def run(self):
        while not self.stopped.is_set():
            try:
                connection, _ = self.listener.accept()
            except OSError:
                continue
            self.connections += 1
            threading.Thread(target=self.handle, args=(self.connections, connection), daemon=True).start()

    def handle(self, index, connection):
        with connection:
            try:
                self.serve(index, connection, self.stopped)
            except OSError:
                pass

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *args):
        self.stopped.set()
        self.join()
        self.listener.close()


class Cli:
    def __init__(self, program, wine=None, wineserver=None):
        self.command = ([wine] if wine else []) + [program]
        self.wine = wine
        self.wineserver = wineserver
        self.env = dict(os.environ)
        # The signals that end a run with its lines whole.
        self.endings = [signal.SIGINT] if wine else [signal.SIGTERM, signal.SIGINT]
        if wine:
            self.prefix = tempfile.mkdtemp(prefix="wine-prefix-")
            self.env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all")
            subprocess.run([wine, "wineboot", "-i"], env=self.env, capture_output=True, timeout=300)

    def end(self):
        if self.wine:
            subprocess.run([self.wineserver, "-k"], env=self.env)
            shutil.rmtree(self.prefix, ignore_errors=True)


CLI = None


def start(port, *args, kind="tcp"):
    return subprocess.Popen(CLI.command + ["--gps=%s:127.0.0.1:%d" % (kind, port)] + list(args),
                            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=CLI.env)


def wait_for_lines(process, count, timeout=30):
    """Reads whole lines of standard output until count have come."""
    lines = []
    deadline = time.monotonic() + timeout
    while len(lines) < count and time.monotonic() < deadline:
        line = process.stdout.readline()
        if not line:
            break
        lines.append(line)
    return lines


def finish(process, sig):
    process.send_signal(sig)
    try:
        rest, err = process.communicate(timeout=10)
    except subprocess.TimeoutExpired:
        process.kill()
        rest, err = process.communicate()
        return None, rest, err.decode("utf-8", "replace")
    return process.returncode, rest, err.decode("utf-8", "replace")


def parsed(lines):
    """Each line's object, or None for a line that is not whole JSON."""
    out = []
    for line in lines:
        try:
            out.append(json.loads(line) if line.endswith(b"\n") else None)
        except ValueError:
            out.append(None)
    return out


def day_zone(obj):
    f = obj["fields"]
    return f["Text1"], f["Text6"]


def test_a_line_a_minute_and_at_a_new_zone_date():
    # The ship crosses from zone 2 into zone 3 at 21:00:20 UTC: the date in
    # the zone turns to the 25th twenty seconds after a line.
    fixes = [(20, 59, 0, "03724.000"), (20, 59, 30, "03724.000"), (21, 0, 0, "03724.000"),
             (21, 0, 20, "03736.000"), (21, 0, 50, "03736.000"), (21, 1, 19, "03736.000"),
             (21, 1, 20, "03736.000"), (21, 1, 40, "03736.000")]

    def serve(index, connection, stopped):
        for hour, minute, second, lon in fixes:
            connection.sendall(rmc(24, hour, minute, second, lon).encode())
            if stopped.wait(0.05):
                return
        stopped.wait(60)

    with TcpServer(serve) as server:
        process = start(server.port, "--follow")
        lines = wait_for_lines(process, 4)
        time.sleep(0.5)  # nothing more is due
        code, rest, err = finish(process, CLI.endings[0])
    objects = parsed(lines + rest.splitlines(keepends=True))
    check("a line a minute: status 0 when interrupted", code == 0, "status %r, stderr %r" % (code, err))
    check("a line a minute: every line whole JSON", None not in objects, repr(lines + [rest]))
    got = [day_zone(o) for o in objects if o]
    check("a line a minute: the first fix, each a minute after the last, and the new zone date",
          got == [("24", "2"), ("24", "2"), ("25", "3"), ("25", "3")], repr(got))
    check("a line a minute: computed", all(o and o["message"] is None for o in objects), repr(objects[:1]))
    check("a line a minute: what was taken is told", err.count("Позиция от GPS: 68°59′ N") == 4, err)


def test_ends_whole_while_lines_pour_out():
    # A minute of the receiver's clock every two milliseconds: lines come as
    # fast as they are computed, and the signal finds one being written.
    def serve(index, connection, stopped):
        seconds = 0
        while not stopped.is_set():
            connection.sendall(rmc(*moment(seconds)).encode())
            seconds += 60
            time.sleep(0.002)

    for sig in CLI.endings:
        with TcpServer(serve) as server:
            process = start(server.port, "--follow", "--zone=2")
            first = wait_for_lines(process, 20)
            code, rest, err = finish(process, sig)
        lines = first + rest.splitlines(keepends=True)
        objects = parsed(lines)
        name = "pouring out, %s" % signal.Signals(sig).name
        check(name + ": status 0", code == 0, "status %r, stderr %r" % (code, err[-500:]))
        check(name + ": many lines", len(lines) >= 20, str(len(lines)))
        check(name + ": every line whole JSON", None not in objects and (not rest or rest.endswith(b"\n")),
              repr(lines[-2:]))


def test_reconnects_after_the_server_drops_the_connection():
    def serve(index, connection, stopped):
        if index == 1:
            connection.sendall(rmc(24, 12, 0, 0).encode())
            stopped.wait(0.3)
            return  # the connection is dropped
        while not stopped.is_set():
            connection.sendall(rmc(24, 12, 1, 0).encode())
            stopped.wait(0.2)

    with TcpServer(serve) as server:
        process = start(server.port, "--follow", "--gps-wait=4")
        lines = wait_for_lines(process, 2, timeout=20)
        code, rest, err = finish(process, CLI.endings[0])
        connections = server.connections
    check("reconnects: a line from each connection", len(lines) == 2, "%r, stderr %r" % (lines, err))
    check("reconnects: connected again", connections >= 2, str(connections))
    check("reconnects: the loss and the next attempt are told",
          "сервер закрыл соединение. Новая попытка через 2 с" in err, err)
    check("reconnects: status 0 when interrupted", code == 0, str(code))


def tpv(seconds):
    day, hour, minute, second = moment(seconds)
    return ('{"class":"TPV","mode":3,"time":"2026-12-%02dT%02d:%02d:%02d.000Z","lat":68.977,"lon":33.096}\n'
            % (day, hour, minute, second))


def test_gpsd_over_one_connection():
    # gpsd's reports come over the one connection asked once to watch, the
    # receiver's clock half a minute a report.
    watches = []

    def serve(index, connection, stopped):
        connection.settimeout(5)
        request = b""
        while not request.endswith(b"\n"):
            got = connection.recv(256)
            if not got:
                return
            request += got
        watches.append(request)
        connection.sendall(b'{"class":"VERSION","release":"3.22"}\n')
        seconds = 12 * 3600
        while not stopped.is_set():
            connection.sendall(tpv(seconds).encode())
            seconds += 30
            stopped.wait(0.05)

    with TcpServer(serve) as server:
        process = start(server.port, "--follow", "--zone=2", kind="gpsd")
        lines = wait_for_lines(process, 3, timeout=20)
        code, rest, err = finish(process, CLI.endings[0])
        connections = server.connections
    objects = parsed(lines + rest.splitlines(keepends=True))
    check("gpsd: a line a minute", len(lines) == 3 and None not in objects, "%r, stderr %r" % (lines, err))
    check("gpsd: one connection, asked once to watch", connections == 1 and len(watches) == 1,
          "%d connections, %d requests to watch" % (connections, len(watches)))
    check("gpsd: status 0 when interrupted", code == 0, str(code))


def test_silence_ends_after_the_wait():
    def serve(index, connection, stopped):
        stopped.wait(30)

    with TcpServer(serve) as server:
        started = time.monotonic()
        process = start(server.port, "--follow", "--gps-wait=2")
        try:
            out, err = process.communicate(timeout=20)
        except subprocess.TimeoutExpired:
            process.kill()
            out, err = process.communicate()
        took = time.monotonic() - started
    err = err.decode("utf-8", "replace")
    check("silence: status 1", process.returncode == 1, "status %r" % process.returncode)
    check("silence: nothing on standard output", out == b"", repr(out))
    check("silence: the reason", "Нет данных GPS за 2 с (tcp:127.0.0.1:%d): слежение закончено" % server.port in err, err)
    # A Wine prefix may take its time to start the program.
    check("silence: ends soon after the wait", took < (30 if CLI.wine else 8), "%.1f s" % took)


def main():
    global CLI
    CLI = Cli(*sys.argv[1:4])
    try:
        run_all()
    finally:
        CLI.end()
    if failures:
        print("\n".join(failures))
        sys.exit(1)


def run_all():
    test_a_line_a_minute_and_at_a_new_zone_date()
    test_ends_whole_while_lines_pour_out()
    test_reconnects_after_the_server_drops_the_connection()
    if not CLI.wine:  # gpsd serves POSIX systems only
        test_gpsd_over_one_connection()
    test_silence_ends_after_the_wait()


if __name__ == "__main__":
    main()
