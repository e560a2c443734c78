#!/usr/bin/env python3
"""sunrise-cli takes the position and date from a GPS source.

gps_test.py CLI SOURCE_KIND [WINE WINESERVER]: SOURCE_KIND is gpsd (a real
gpsd fed by gpsfake), udp (datagrams on the loopback), tcp (an NMEA server
of the test's own on the loopback), signalk (servers of the test's own that
misbehave; signalk-server names the folder of a real signalk-server in
SUNRISE_SIGNALK_SERVER) or serial (a socat pseudo-terminal pair). With WINE, CLI is the Windows program and runs under
it in a Wine prefix of the test's own, where COM7 is mapped to the
pseudo-terminal.

Every log is made here. A fix fills the fields; bad input never fills a
field: the run ends with status 1, a Russian reason and nothing on standard
output.
"""
import json
import re
import os
import shutil
import signal
import socket
import subprocess
import sys
import tempfile
import threading
import time


def sentence(body):
    checksum = 0
    for c in body.encode("latin1"):
        checksum ^= c
    return "$%s*%02X\r\n" % (body, checksum)


# Murmansk on 24 December 2026, 22:10:41 UTC: 68°58.62′ N 33°05.78′ E.
# In zone 3 that is already 25 December.
def rmc(second=41, talker="GP", status="A", lat="6858.620", lon="03305.780", date="241226"):
    return sentence("%sRMC,2210%02d.00,%s,%s,N,%s,E,0.0,0.0,%s,,,%s"
                    % (talker, second, status, lat, lon, date, "A" if status == "A" else "N"))


def gga(second=41, talker="GP", quality=1, lat="6858.620", lon="03305.780"):
    return sentence("%sGGA,2210%02d.00,%s,N,%s,E,%d,08,0.9,12.0,M,18.0,M,,"
                    % (talker, second, lat, lon, quality))


# A receiver without a fix: empty position fields, as most send them.
def void_cycle(second):
    return sentence("GPGGA,2210%02d.00,,,,,0,00,,,M,,M,," % second) + \
        sentence("GPRMC,2210%02d.00,V,,,,,,,241226,,,N" % second)


# One that still sends a position, elsewhere (60° N 30° E), with its fix
# marked void: the position must not be taken.
def void_cycle_with_a_position(second):
    return gga(second, quality=0, lat="6000.000", lon="03000.000") + \
        rmc(second, status="V", lat="6000.000", lon="03000.000")


def cycles(make, count=20):
    return [make(i % 60) for i in range(count)]


# The Cyrillic letters, none of which an English text holds.
CYRILLIC = re.compile("[\u0400-\u04ff]")

FIX = cycles(lambda s: gga(s) + rmc(s))
VOID_THEN_FIX = cycles(void_cycle, 5) + FIX
VOID_WITH_A_POSITION_THEN_FIX = cycles(void_cycle_with_a_position, 5) + FIX
GGA_ONLY = cycles(lambda s: gga(s))
TALKER_GN = cycles(lambda s: gga(s, "GN") + rmc(s, "GN"))


def wrong_checksum(line):
    line = line.rstrip("\r\n")
    return line[:-1] + ("1" if line[-1] == "0" else "0") + "\r\n"


BAD = {
    "wrong checksums": [wrong_checksum(rmc(s)) + wrong_checksum(gga(s)) for s in range(20)],
    "truncated lines": [rmc(s)[:40] + "\r\n" for s in range(20)],
    "over-long lines": [sentence("GPRMC,221041.00,A,6858.620,N,03305.780,E,0.0,0.0,241226,,,A" + "," * 30)
                        for _ in range(20)],
    "binary garbage": [bytes(range(256)).decode("latin1") + "\r\n"] * 20,
    "a fix out of range": cycles(lambda s: rmc(s, lat="9100.000")),
}

EXPECTED_FIELDS = {"Text1": "25", "Text2": "12", "Text3": "2026", "Text4": "68", "Text7": "59", "Text9": "N",
                   "Text5": "33", "Text8": "06", "Text10": "E", "Text6": "3"}

failures = []


def check(name, condition, detail=""):
    if not condition:
        failures.append("%s: %s" % (name, detail))
        print("FAIL", name, detail)
    else:
        print("ok  ", name)


def free_port(kind=socket.SOCK_STREAM):
    with socket.socket(socket.AF_INET, kind) as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


def listens_in_group(port, group):
    """Whether a process of the process group GROUP listens on the TCP port
    PORT. A port found free a moment ago may have been taken since by
    another test's server, which would then serve that test's data."""
    sockets = set()
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open("/proc/%s/stat" % entry) as f:
                # The process group is the third field after the command's name.
                if int(f.read().rsplit(")", 1)[1].split()[2]) != group:
                    continue
            for fd in os.listdir("/proc/%s/fd" % entry):
                target = os.readlink("/proc/%s/fd/%s" % (entry, fd))
                if target.startswith("socket:["):
                    sockets.add(target[len("socket:["):-1])
        except (OSError, ValueError, IndexError):
            continue  # a process that ended meanwhile
    for table in ("/proc/net/tcp", "/proc/net/tcp6"):
        try:
            with open(table) as f:
                rows = f.read().splitlines()[1:]
        except OSError:
            continue
        for row in rows:
            fields = row.split()
            # 0A is LISTEN; the tenth field is the socket's inode.
            if fields[3] == "0A" and int(fields[1].rsplit(":", 1)[1], 16) == port and fields[9] in sockets:
                return True
    return False


def stop_group(process):
    if process.poll() is None:
        os.killpg(process.pid, signal.SIGTERM)
    try:
        process.wait(timeout=10)
    except subprocess.TimeoutExpired:
        os.killpg(process.pid, signal.SIGKILL)
        process.wait()


def start_gpsfake(log, cycle):
    """A real gpsd on a free port, fed by gpsfake with LOG again and again,
    a sentence every CYCLE seconds: (gpsfake's process, the port); end it
    with stop_gpsfake. The port counts as gpsd's only when gpsfake's own
    gpsd listens on it.

    gpsfake names gpsd's control socket by its own process number in
    TMPDIR. gpsd makes it as root and cannot remove it once it runs as its
    own user, so /tmp fills with old ones; a later gpsfake with the same
    number would take an old one for its new gpsd's and hand it the
    receiver in vain. Each gpsfake here has a folder of its own instead."""
    for _ in range(5):
        port = free_port()
        folder = tempfile.mkdtemp(prefix="gpsfake-")
        fake = subprocess.Popen(["gpsfake", "-q", "-P", str(port), "-c", str(cycle), log],
                                env=dict(os.environ, TMPDIR=folder), stdout=subprocess.DEVNULL,
                                stderr=subprocess.DEVNULL, start_new_session=True)
        fake.folder = folder
        deadline = time.monotonic() + 15
        while time.monotonic() < deadline and fake.poll() is None:
            if listens_in_group(port, fake.pid):
                return fake, port
            time.sleep(0.1)
        stop_gpsfake(fake)
    raise RuntimeError("gpsfake did not start")


def stop_gpsfake(fake):
    stop_group(fake)
    shutil.rmtree(fake.folder, ignore_errors=True)


class Cli:
    def __init__(self, program, wine=None, wineserver=None):
        self.program = program
        self.wine = wine
        self.wineserver = wineserver
        self.env = dict(os.environ)
        if wine:
            self.prefix = tempfile.mkdtemp(prefix="wine-prefix-")
            self.env.update(WINEPREFIX=self.prefix, WINEDEBUG="-all")
            subprocess.run([wine, "wineboot", "-i"], env=self.env, capture_output=True, timeout=300)

    def end(self):
        if self.wine:
            subprocess.run([self.wineserver, "-k"], env=self.env)
            shutil.rmtree(self.prefix, ignore_errors=True)

    def run(self, args, timeout=60):
        command = ([self.wine] if self.wine else []) + [self.program] + args
        started = time.monotonic()
        done = subprocess.run(command, capture_output=True, timeout=timeout, env=self.env)
        return done.returncode, done.stdout.decode("utf-8", "replace"), \
            done.stderr.decode("utf-8", "replace"), time.monotonic() - started


def expect_fix(name, result, fields=EXPECTED_FIELDS, status_part="Позиция от GPS: 68°59′ N 33°06′ E"):
    code, out, err, _ = result
    check(name + ": status 0", code == 0, "status %d, stderr %r" % (code, err))
    check(name + ": what was taken", status_part in err, repr(err))
    try:
        got = json.loads(out)["fields"]
    except (ValueError, KeyError):
        check(name + ": JSON", False, repr(out[:200]))
        return
    wrong = {k: (got.get(k), v) for k, v in fields.items() if got.get(k) != v}
    check(name + ": fields", not wrong, repr(wrong))
    check(name + ": the day computed", json.loads(out)["result"] is not None, out[:200])


def expect_nothing(name, result, reason, wait=None):
    code, out, err, took = result
    check(name + ": status 1", code == 1, "status %d, stderr %r" % (code, err))
    check(name + ": no field filled, nothing computed", out == "", repr(out[:200]))
    check(name + ": reason", reason in err, repr(err))
    if wait is not None:
        check(name + ": within the wait", took < wait + 5, "took %.1f s" % took)


class Sender(threading.Thread):
    """Writes lines again and again, one every interval, until stopped."""

    def __init__(self, write, lines, interval=0.1, byte_by_byte=False):
        super().__init__(daemon=True)
        self.write, self.lines, self.interval, self.byte_by_byte = write, lines, interval, byte_by_byte
        self.stopped = threading.Event()

    def run(self):
        while not self.stopped.is_set():
            for line in self.lines:
                data = line.encode("latin1")
                pieces = [data[i:i + 1] for i in range(len(data))] if self.byte_by_byte else [data]
                for piece in pieces:
                    if self.stopped.is_set():
                        return
                    try:
                        self.write(piece)
                    except OSError:
                        pass
                    self.stopped.wait(self.interval)

    def stop(self):
        self.stopped.set()
        self.join()


def test_gpsd(cli):
    work = tempfile.mkdtemp()
    try:
        def play(lines):
            log = os.path.join(work, "log.nmea")
            with open(log, "w", encoding="latin1", newline="") as f:
                f.writelines(lines)
            return start_gpsfake(log, 0.2)

        stop = stop_gpsfake

        for name, lines in [("gpsd: a fix", FIX), ("gpsd: a void fix before a good one", VOID_THEN_FIX),
                            ("gpsd: talker GN", TALKER_GN)]:
            fake, port = play(lines)
            try:
                # gpsd may take a while to take to a new device on a busy
                # machine; a fix ends the wait as soon as it comes.
                expect_fix(name, cli.run(["--gps=gpsd:127.0.0.1:%d" % port, "--zone=3", "--json", "--gps-wait=40"]))
            finally:
                stop(fake)

        fake, port = play(GGA_ONLY)
        try:
            fields = dict(EXPECTED_FIELDS, Text1="1", Text2="12", Text3="2026")
            # As long a wait as the fixes above get, for the same reason.
            result = cli.run(["--gps=gpsd:127.0.0.1:%d" % port, "--zone=3", "--day=1", "--month=12", "--year=2026",
                              "--json", "--gps-wait=40"])
            expect_fix("gpsd: only GGA, the date typed", result, fields, "68°59′ N 33°06′ E, без даты")
        finally:
            stop(fake)

        fake, port = play(BAD["wrong checksums"])
        try:
            expect_nothing("gpsd: only wrong checksums",
                           cli.run(["--gps=gpsd:127.0.0.1:%d" % port, "--zone=3", "--json", "--gps-wait=2"]),
                           "Нет ответа от GPS за 2 с", 2)
        finally:
            stop(fake)

        expect_nothing("gpsd: nobody listening", cli.run(["--gps=gpsd:127.0.0.1:%d" % free_port(), "--json"]),
                       "Не удалось открыть источник GPS gpsd:127.0.0.1:")
        test_gpsd_that_does_not_serve(cli)
        test_silent_resolver(cli)
        test_dates_the_fields_refuse(cli)
    finally:
        shutil.rmtree(work)


def test_gpsd_that_does_not_serve(cli):
    # listen(fd, 0) and nobody accepting: one connection is let in and left
    # waiting; past it the queue is full and a connection is not answered.
    for waiting in (0, 8):
        with socket.socket() as listener:
            listener.bind(("127.0.0.1", 0))
            listener.listen(0)
            port = listener.getsockname()[1]
            queued = []
            for _ in range(waiting):
                s = socket.socket()
                s.setblocking(False)
                try:
                    s.connect(("127.0.0.1", port))
                except BlockingIOError:
                    pass
                queued.append(s)
            time.sleep(0.1)
            try:
                expect_nothing("gpsd: an accept queue holding %d" % waiting,
                               cli.run(["--gps=gpsd:127.0.0.1:%d" % port, "--zone=3", "--gps-wait=2"]),
                               "Нет ответа от gpsd за 2 с (gpsd:127.0.0.1:%d)" % port, 2)
            finally:
                for s in queued:
                    s.close()

    # One that accepts a connection, closes it and stops listening.
    listener = socket.socket()
    listener.bind(("127.0.0.1", 0))
    listener.listen(1)

    def accept_and_close():
        connection, _ = listener.accept()
        connection.close()
        listener.close()
    server = threading.Thread(target=accept_and_close, daemon=True)
    server.start()
    expect_nothing("gpsd: accepts, then closes",
                   cli.run(["--gps=gpsd:127.0.0.1:%d" % listener.getsockname()[1], "--zone=3", "--gps-wait=2"]),
                   "gpsd закрыл соединение", 2)
    server.join(timeout=10)


class FakeGpsd(threading.Thread):
    """Serves one client gpsd's greeting and then the TPV line again and again."""

    def __init__(self, tpv):
        super().__init__(daemon=True)
        self.tpv = (json.dumps(tpv) + "\r\n").encode()
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(4)
        self.port = self.listener.getsockname()[1]

    def run(self):
        connection, _ = self.listener.accept()
        with connection:
            try:
                connection.sendall(b'{"class":"VERSION","release":"3.22","proto_major":3,"proto_minor":14}\r\n')
                for _ in range(100):
                    connection.sendall(self.tpv)
                    time.sleep(0.1)
            except OSError:
                pass

    def end(self):
        self.listener.close()
        self.join(timeout=20)


def test_dates_the_fields_refuse(cli):
    for name, time_text, reason in [
            ("31.12.9999 23:59 UTC, 1.1.10000 in zone 3", "9999-12-31T23:59:59.000Z",
             "дата 01.01.10000 не взята: «10000» не вводится в поле «год», оно принимает не более 4 цифр"),
            ("1970-01-01, before 1999", "1970-01-01T00:00:00.000Z",
             "дата 01.01.1970 не взята: она раньше 1999 года — часы приемника сбились")]:
        gpsd = FakeGpsd({"class": "TPV", "device": "/dev/ttyUSB0", "mode": 3, "time": time_text,
                         "lat": 68.977, "lon": 33.096333333})
        gpsd.start()
        try:
            result = cli.run(["--gps=gpsd:127.0.0.1:%d" % gpsd.port, "--zone=3", "--json", "--gps-wait=10"])
        finally:
            gpsd.end()
        expect_nothing("gpsd: " + name, result, reason)
        check("gpsd: " + name + ": what to do", "укажите дату параметрами --day, --month и --year" in result[2],
              repr(result[2]))


SILENT_RESOLVER = '''
import fcntl, json, socket, struct, subprocess, sys, tempfile, time


def over(path, text):
    conf = tempfile.NamedTemporaryFile("w", suffix=".conf", delete=False)
    conf.write(text)
    conf.close()
    subprocess.run(["mount", "--bind", conf.name, path], check=True, capture_output=True)


try:
    # The loopback of the new network namespace, brought up (SIOCSIFFLAGS,
    # IFF_UP | IFF_LOOPBACK); names looked up in the hosts file and then by
    # DNS alone, from a name server there that never answers.
    with socket.socket(socket.AF_INET, socket.SOCK_DGRAM) as s:
        fcntl.ioctl(s, 0x8914, struct.pack("16sH", b"lo", 1 | 8))
    over("/etc/resolv.conf", "nameserver 127.0.0.1\\noptions timeout:5 attempts:2\\n")
    over("/etc/nsswitch.conf", "hosts: files dns\\n")
    silent = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    silent.bind(("127.0.0.1", 53))
except (OSError, subprocess.CalledProcessError) as e:
    print(json.dumps(["skip", str(e)]))
    sys.exit(0)
started = time.monotonic()
done = subprocess.run(sys.argv[1:], capture_output=True, timeout=120)
print(json.dumps([done.returncode, done.stdout.decode("utf-8", "replace"), done.stderr.decode("utf-8", "replace"),
                  time.monotonic() - started]))
'''


def test_silent_resolver(cli):
    # A resolver that is configured and never answers, as at sea without a
    # network: a name server on the loopback of a network namespace of the
    # test's own, which a user namespace lets it make without privileges.
    try:
        probe = subprocess.run(["unshare", "-r", "-n", "-m", "true"], capture_output=True, timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        probe = None
    if probe is None or probe.returncode != 0:
        print("skip gpsd: a silent resolver (no user namespaces here)")
        return
    inner = subprocess.run(["unshare", "-r", "-n", "-m", sys.executable, "-c", SILENT_RESOLVER, cli.program,
                            "--gps=gpsd:gps.example:2947", "--zone=3", "--gps-wait=1"],
                           capture_output=True, timeout=180)
    try:
        result = json.loads(inner.stdout)
        if result[0] == "skip":
            print("skip gpsd: a silent resolver (%s)" % result[1])
            return
        code, out, err, took = result
    except (ValueError, IndexError):
        check("gpsd: a silent resolver: the namespace ran", False, inner.stderr.decode("utf-8", "replace"))
        return
    print("gpsd: a silent resolver took %.1f s" % took)
    expect_nothing("gpsd: a silent resolver", (code, out, err, took),
                   "Не удалось открыть источник GPS gpsd:gps.example:2947: узел gps.example не найден за 1 с", 1)


def test_udp(cli):
    def send_to(port):
        s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        return s, (lambda data: s.sendto(data, ("127.0.0.1", port)))

    def with_sender(lines, args, datagram_lines=1, **kw):
        port = free_port(socket.SOCK_DGRAM)
        s, write = send_to(port)
        grouped = ["".join(lines[i:i + datagram_lines]) for i in range(0, len(lines), datagram_lines)]
        sender = Sender(write, grouped, **kw)
        sender.start()
        try:
            return cli.run(["--gps=udp:%d" % port] + args)
        finally:
            sender.stop()
            s.close()

    expect_fix("udp: a fix, one sentence a datagram", with_sender(FIX, ["--zone=3", "--json"]))
    expect_fix("udp: a fix, a whole cycle a datagram", with_sender(FIX, ["--zone=3", "--json"], 2))
    expect_fix("udp: a void fix before a good one", with_sender(VOID_THEN_FIX, ["--zone=3", "--json"]))
    expect_fix("udp: a void fix with a position before a good one",
               with_sender(VOID_WITH_A_POSITION_THEN_FIX, ["--zone=3", "--json"]))
    for name, lines in BAD.items():
        expect_nothing("udp: " + name, with_sender(lines, ["--zone=3", "--json", "--gps-wait=2"]),
                       "за 2 с", 2)
    expect_nothing("udp: a receiver that lost its weeks, 6 January 1980",
                   with_sender(cycles(lambda s: rmc(s, date="060180")), ["--zone=3", "--json"]),
                   "дата 07.01.1980 не взята: она раньше 1999 года")
    expect_nothing("udp: nothing sent", cli.run(["--gps=udp:%d" % free_port(socket.SOCK_DGRAM), "--gps-wait=1"]),
                   "Нет ответа от GPS за 1 с", 1)
    expect_nothing("udp: one byte a second",
                   with_sender(FIX, ["--zone=3", "--gps-wait=3"], interval=1.0, byte_by_byte=True),
                   "не пришло ни одной исправной строки NMEA", 3)
    if not cli.wine:
        taken = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
        taken.bind(("0.0.0.0", 0))
        try:
            expect_nothing("udp: a port another program holds",
                           cli.run(["--gps=udp:%d" % taken.getsockname()[1], "--gps-wait=1"]),
                           "порт занят другой программой")
        finally:
            taken.close()


class TcpServer(threading.Thread):
    """Serves each client that connects with serve(connection) until stopped."""

    def __init__(self, serve):
        super().__init__(daemon=True)
        self.serve = serve
        self.listener = socket.socket()
        self.listener.bind(("127.0.0.1", 0))
        self.listener.listen(8)
        self.listener.settimeout(0.2)
        self.port = self.listener.getsockname()[1]
        self.stopped = threading.Event()

    def run(self):
        while not self.stopped.is_set():
            try:
                connection, _ = self.listener.accept()
            except OSError:
                continue
            threading.Thread(target=self.handle, args=(connection,), daemon=True).start()

    def handle(self, connection):
        with connection:
            try:
                self.serve(connection, self.stopped)
            except OSError:
                pass

    def __enter__(self):
        self.start()
        return self

    def __exit__(self, *args):
        self.stopped.set()
        self.join()
        self.listener.close()


def nmea_server(lines, interval=0.1, then_close=False):
    def serve(connection, stopped):
        while not stopped.is_set():
            for line in lines:
                connection.sendall(line.encode("latin1"))
                if stopped.wait(interval):
                    return
            if then_close:
                return
    return TcpServer(serve)


def test_tcp(cli):
    def run(server, args):
        with server:
            return cli.run(["--gps=tcp:127.0.0.1:%d" % server.port] + args)

    expect_fix("tcp: a fix", run(nmea_server(FIX), ["--zone=3", "--json"]))
    expect_fix("tcp: a void fix with a position before a good one",
               run(nmea_server(VOID_WITH_A_POSITION_THEN_FIX), ["--zone=3", "--json"]))
    expect_fix("tcp: a whole log in one write", run(nmea_server(["".join(FIX)]), ["--zone=3", "--json"]))
    for name, lines in BAD.items():
        expect_nothing("tcp: " + name, run(nmea_server(lines), ["--zone=3", "--json", "--gps-wait=2"]), "за 2 с", 2)
    expect_nothing("tcp: one byte a second", run(nmea_server([c for c in FIX[0]], interval=1.0), ["--gps-wait=3"]),
                   "не пришло ни одной исправной строки NMEA", 3)
    expect_nothing("tcp: connected, nothing sent", run(TcpServer(lambda c, stopped: stopped.wait(30)),
                                                       ["--gps-wait=1"]), "Нет ответа от GPS за 1 с", 1)
    expect_nothing("tcp: the server closes the connection",
                   run(nmea_server(BAD["wrong checksums"][:2], interval=0.01, then_close=True), ["--gps-wait=5"]),
                   "Ошибка чтения из источника GPS tcp:127.0.0.1:", 5)
    expect_nothing("tcp: the server closes the connection: the reason",
                   run(nmea_server(BAD["wrong checksums"][:2], interval=0.01, then_close=True), ["--gps-wait=5"]),
                   "сервер закрыл соединение", 5)
    result = run(nmea_server(BAD["wrong checksums"][:2], interval=0.01, then_close=True), ["--lang=en", "--gps-wait=5"])
    expect_nothing("tcp, --lang=en: the server closes the connection", result,
                   "Error reading from the GPS source tcp:127.0.0.1:%s" % "", 5)
    check("tcp, --lang=en: the reason", "the server closed the connection" in result[2] and
          not CYRILLIC.search(result[2]), repr(result[2]))
    expect_nothing("tcp: nobody listening", cli.run(["--gps=tcp:127.0.0.1:%d" % free_port(), "--gps-wait=2"]),
                   "Не удалось открыть источник GPS tcp:127.0.0.1:%s" % "", 2)
    expect_nothing("tcp: nobody listening: the reason",
                   cli.run(["--gps=tcp:127.0.0.1:%d" % free_port(), "--gps-wait=2"]), "соединение отвергнуто", 2)
    if not cli.wine:
        test_tcp_unreachable(cli)
    # A listener whose accept queue is full: the connection is not answered.
    with socket.socket() as listener:
        listener.bind(("127.0.0.1", 0))
        listener.listen(0)
        port = listener.getsockname()[1]
        queued = []
        for _ in range(8):
            s = socket.socket()
            s.setblocking(False)
            try:
                s.connect(("127.0.0.1", port))
            except BlockingIOError:
                pass
            queued.append(s)
        time.sleep(0.1)
        try:
            expect_nothing("tcp: an accept queue that is full",
                           cli.run(["--gps=tcp:127.0.0.1:%d" % port, "--gps-wait=2"]),
                           "(tcp:127.0.0.1:%d): узел не принял соединение" % port, 2)
        finally:
            for s in queued:
                s.close()


def test_tcp_unreachable(cli):
    # A network namespace of the test's own has no route anywhere (its
    # loopback is down even), so a connection fails at once and no packet
    # leaves the machine; a user namespace lets the test make it.
    try:
        probe = subprocess.run(["unshare", "-r", "-n", "true"], capture_output=True, timeout=30)
    except (OSError, subprocess.TimeoutExpired):
        probe = None
    if probe is None or probe.returncode != 0:
        print("skip tcp: a host that cannot be reached (no user namespaces here)")
        return
    for kind, port in (("tcp", 10110), ("signalk", 3000)):
        started = time.monotonic()
        done = subprocess.run(["unshare", "-r", "-n", cli.program, "--gps=%s:192.0.2.1:%d" % (kind, port),
                               "--gps-wait=2"], capture_output=True, timeout=60)
        expect_nothing("%s: a host that cannot be reached" % kind,
                       (done.returncode, done.stdout.decode("utf-8", "replace"),
                        done.stderr.decode("utf-8", "replace"), time.monotonic() - started),
                       "Не удалось открыть источник GPS %s:192.0.2.1:%d: сеть или узел недоступны" % (kind, port), 2)


def websocket_accept(key):
    import base64
    import hashlib
    return base64.b64encode(hashlib.sha1((key + "258EAFA5-E914-47DA-95CA-C5AB0DC85B11").encode()).digest()).decode()


def websocket_frame(payload, opcode=1):
    if isinstance(payload, str):
        payload = payload.encode()
    n = len(payload)
    if n < 126:
        head = bytes([0x80 | opcode, n])
    elif n < 65536:
        head = bytes([0x80 | opcode, 126]) + n.to_bytes(2, "big")
    else:
        head = bytes([0x80 | opcode, 127]) + n.to_bytes(8, "big")
    return head + payload


def read_request(connection):
    data = b""
    while b"\r\n\r\n" not in data:
        got = connection.recv(4096)
        if not got:
            return None, {}
        data += got
    head = data.split(b"\r\n\r\n")[0].decode("latin1").split("\r\n")
    fields = {}
    for line in head[1:]:
        name, _, value = line.partition(":")
        fields[name.strip().lower()] = value.strip()
    return head[0].split(" ")[1], fields


def http_answer(connection, status, body, close=True):
    body = body.encode() if isinstance(body, str) else body
    connection.sendall(("HTTP/1.1 %d X\r\nContent-Type: application/json\r\nContent-Length: %d\r\n%s\r\n"
                        % (status, len(body), "Connection: close\r\n" if close else "")).encode() + body)


DISCOVERY = json.dumps({"endpoints": {"v1": {"version": "2.23.0",
                                             "signalk-http": "http://boat.example:3000/signalk/v1/api/",
                                             "signalk-ws": "ws://boat.example:3000/signalk/v1/stream"}},
                        "server": {"id": "test", "version": "2.23.0"}})
SELF = "vessels.urn:mrn:signalk:uuid:c0d79334-4e25-4245-8892-54e8ccc8021d"


def delta(position=None, timestamp="2026-12-24T22:10:41.000Z", context=SELF, datetime=None):
    values = []
    if datetime is not None:
        values.append({"path": "navigation.datetime", "value": datetime})
    if position is not None:
        values.append({"path": "navigation.position", "value": position})
    return json.dumps({"context": context, "updates": [{"timestamp": timestamp, "values": values}]})


MURMANSK = {"latitude": 68.977, "longitude": 33.096333}


def signalk_server(messages=(), discovery=DISCOVERY, rest=None, stream=True, raw=None):
    """A Signal K server of the test's own: the discovery, then the stream
    (a hello, then the messages, once a second after the subscription),
    or REST answers {path: (status, body)} when stream is False."""

    def serve(connection, stopped):
        target, fields = read_request(connection)
        if target is None:
            return
        if target == "/signalk":
            if raw is not None:
                connection.sendall(raw)
                stopped.wait(30)
                return
            http_answer(connection, 200 if discovery is not None else 404, discovery or "Not found")
            return
        if target.startswith("/signalk/v1/stream"):
            if not stream:
                http_answer(connection, 404, "Not found")
                return
            connection.sendall(("HTTP/1.1 101 Switching Protocols\r\nUpgrade: websocket\r\nConnection: Upgrade\r\n"
                                "Sec-WebSocket-Accept: %s\r\n\r\n" % websocket_accept(fields["sec-websocket-key"]))
                               .encode())
            connection.sendall(websocket_frame(json.dumps({"name": "test", "version": "2.23.0", "self": SELF,
                                                           "roles": ["master", "main"]})))
            connection.settimeout(5)
            connection.recv(4096)  # the subscription
            for message in messages:
                if message is None:
                    return  # closes the connection
                connection.sendall(message if isinstance(message, bytes) else websocket_frame(message))
                if stopped.wait(0.2):
                    return
            stopped.wait(30)
            return
        status, body = (rest or {}).get(target, (404, "Not found"))
        http_answer(connection, status, body)

    return TcpServer(serve)


def test_signalk(cli):
    def run(server, args=("--gps-wait=3",)):
        with server:
            return cli.run(["--gps=signalk:127.0.0.1:%d" % server.port, "--zone=3", "--json"] + list(args))

    expect_fix("signalk: a fix from the stream", run(signalk_server([delta(MURMANSK)])))
    expect_fix("signalk: other vessels and other paths first",
               run(signalk_server([delta(MURMANSK, context="vessels.urn:mrn:imo:mmsi:230099999"),
                                   delta({"latitude": 60.0}),
                                   delta(MURMANSK)])))
    # The receiver's clock wins over the moment of the update.
    expect_fix("signalk: navigation.datetime",
               run(signalk_server([delta(MURMANSK, timestamp="2027-01-01T00:00:00.000Z",
                                         datetime="2026-12-24T22:10:41.000Z")])))
    position = {"value": MURMANSK, "timestamp": "2026-12-24T22:10:41.000Z", "$source": "test"}
    api = "/signalk/v1/api/vessels/self/navigation/"
    expect_fix("signalk: REST without a stream",
               run(signalk_server(stream=False, rest={api + "position": (200, json.dumps(position))})))
    expect_fix("signalk: REST, the server lists no stream",
               run(signalk_server(discovery=json.dumps({"endpoints": {"v1": {"version": "1.0.0"}}}),
                                  rest={api + "position": (200, json.dumps(position))})))
    for name, value in [("latitude 91", {"latitude": 91.0, "longitude": 33.0}),
                        ("longitude -180.5", {"latitude": 68.0, "longitude": -180.5}),
                        ("a latitude as text", {"latitude": "68.977", "longitude": 33.0}),
                        ("a position as text", "68.977,33.0"),
                        ("no longitude", {"latitude": 68.0})]:
        expect_nothing("signalk: " + name, run(signalk_server([delta(value)] * 3), ["--gps-wait=2"]),
                       "не прислал ни одной исправной позиции", 2)
    expect_nothing("signalk: nothing but other paths",
                   run(signalk_server([delta(datetime="2026-12-24T22:10:41.000Z")]), ["--gps-wait=2"]),
                   "Сервер Signal K не сообщил позицию судна за 2 с", 2)
    expect_nothing("signalk: REST, no position yet", run(signalk_server(stream=False), ["--gps-wait=2"]),
                   "Сервер Signal K не сообщил позицию судна за 2 с", 2)
    expect_nothing("signalk: a malformed message", run(signalk_server(['{"updates": [']), ["--gps-wait=3"]),
                   "сервер Signal K прислал испорченный JSON", 3)
    expect_nothing("signalk: a frame over 1 MiB",
                   run(signalk_server([websocket_frame(b"[" + b" " * (1024 * 1024) + b"]")]), ["--gps-wait=5"]),
                   "кадр WebSocket больше 1 МиБ", 5)
    expect_nothing("signalk: the server closes the stream", run(signalk_server([None]), ["--gps-wait=3"]),
                   "сервер закрыл соединение", 3)
    expect_nothing("signalk: no Signal K at /signalk", run(signalk_server(discovery=None), ["--gps-wait=2"]),
                   "по этому адресу работает не сервер Signal K: на запрос /signalk он ответил кодом HTTP 404", 2)
    expect_nothing("signalk: a discovery that is not JSON",
                   run(signalk_server(discovery="<html>"), ["--gps-wait=2"]),
                   "сервер Signal K прислал испорченный JSON", 2)
    expect_nothing("signalk: a discovery over 1 MiB",
                   run(signalk_server(discovery=" " * (1024 * 1024 + 10)), ["--gps-wait=5"]),
                   "ответ сервера Signal K больше 1 МиБ", 5)
    for name, head, piece in [("chunked", b"Transfer-Encoding: chunked\r\n", lambda c: b"%x\r\n%s\r\n" % (len(c), c)),
                              ("up to the end of the connection", b"Connection: close\r\n", lambda c: c)]:
        def serve(connection, stopped, head=head, piece=piece):
            read_request(connection)
            connection.sendall(b"HTTP/1.1 200 OK\r\n" + head + b"\r\n")
            for _ in range(40):
                connection.sendall(piece(b" " * 65536))
            stopped.wait(30)
        expect_nothing("signalk: a discovery over 1 MiB, " + name, run(TcpServer(serve), ["--gps-wait=5"]),
                       "ответ сервера Signal K больше 1 МиБ", 5)
    expect_nothing("signalk: not HTTP at all", run(signalk_server(raw=b"$GPRMC,garbage\r\n" * 10), ["--gps-wait=2"]),
                   "ответ — не HTTP", 2)
    expect_nothing("signalk: a server that answers nothing",
                   run(TcpServer(lambda c, stopped: stopped.wait(30)), ["--gps-wait=1"]),
                   "Нет ответа от сервера Signal K за 1 с", 1)
    expect_nothing("signalk: nobody listening", cli.run(["--gps=signalk:127.0.0.1:%d" % free_port(), "--gps-wait=2"]),
                   "соединение отвергнуто", 2)
    # With --lang=en the reasons are English, with no Russian word left in them.
    for name, server, wait, reason in [
            ("not HTTP", signalk_server(raw=b"$GPRMC,garbage\r\n" * 10), 2,
             "this address is not a Signal K server: the answer is not HTTP"),
            ("no Signal K at /signalk", signalk_server(discovery=None), 2,
             "this address is not a Signal K server: it answered the request /signalk with HTTP code 404"),
            ("a malformed message", signalk_server(['{"updates": [']), 3, "the Signal K server sent damaged JSON"),
            ("the server closes the stream", signalk_server([None]), 3, "the server closed the connection"),
            ("no position yet", signalk_server(stream=False), 2, "The Signal K server gave no vessel position in 2"),
            ("a position out of range", signalk_server([delta({"latitude": 91.0, "longitude": 33.0})] * 3), 2,
             "Not one valid position came from the Signal K server in 2"),
            ("a server that answers nothing", TcpServer(lambda c, stopped: stopped.wait(30)), 1,
             "No answer from the Signal K server in 1")]:
        result = run(server, ["--lang=en", "--gps-wait=%d" % wait])
        expect_nothing("signalk, --lang=en: " + name, result, reason, wait)
        check("signalk, --lang=en: %s: no Cyrillic" % name, not CYRILLIC.search(result[2]), repr(result[2]))
    test_real_signalk_server(cli)


def test_real_signalk_server(cli):
    folder = os.environ.get("SUNRISE_SIGNALK_SERVER", "")
    program = os.path.join(folder, "node_modules", "signalk-server", "bin", "signalk-server")
    if not folder or not os.path.exists(program):
        check("signalk: a real signalk-server is installed (scripts/common.sh install_signalk_server)", False,
              program)
        return
    config = tempfile.mkdtemp()
    with open(os.path.join(config, "settings.json"), "w") as f:
        json.dump({"mdns": False, "interfaces": {"nmea-tcp": False, "tcp": False, "appstore": False},
                   "pipedProviders": []}, f)
    port = free_port()
    env = dict(os.environ, PORT=str(port), SKIP_ADMINUI_VERSION_CHECK="1", HOME=config)
    server = subprocess.Popen(["node", program, "-c", config, "--sample-nmea0183-data"], env=env,
                              stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, start_new_session=True)
    try:
        deadline = time.monotonic() + 60
        while time.monotonic() < deadline and server.poll() is None:
            try:
                socket.create_connection(("127.0.0.1", port), timeout=1).close()
                break
            except OSError:
                time.sleep(0.2)
        code, out, err, _ = cli.run(["--gps=signalk:127.0.0.1:%d" % port, "--json", "--gps-wait=30"])
        check("signalk-server: status 0", code == 0, "status %d, stderr %r" % (code, err))
        check("signalk-server: what was taken", "Позиция от GPS: " in err, repr(err))
        try:
            fields = json.loads(out)["fields"]
        except (ValueError, KeyError):
            check("signalk-server: JSON", False, repr(out[:200]))
            return
        # The sample voyage is in the Gulf of Finland, 59 ... 61° N 22 ... 28° E.
        check("signalk-server: the position",
              fields.get("Text9") == "N" and fields.get("Text10") == "E" and
              59 <= int(fields.get("Text4", "0")) <= 61 and 22 <= int(fields.get("Text5", "0")) <= 28, repr(fields))
        check("signalk-server: the date", all(fields.get(k) for k in ("Text1", "Text2", "Text3")), repr(fields))
    finally:
        stop_group(server)
        shutil.rmtree(config, ignore_errors=True)


def test_serial(cli):
    work = tempfile.mkdtemp()
    socat = subprocess.Popen(["socat", "pty,raw,echo=0,link=%s/receiver" % work,
                              "pty,raw,echo=0,link=%s/program" % work],
                             stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        deadline = time.monotonic() + 10
        while not (os.path.exists(work + "/receiver") and os.path.exists(work + "/program")):
            if time.monotonic() > deadline:
                raise RuntimeError("socat made no pseudo-terminals")
            time.sleep(0.05)
        if cli.wine:
            subprocess.run([cli.wine, "reg", "add", r"HKLM\Software\Wine\Ports", "/v", "COM7", "/t", "REG_SZ",
                            "/d", os.path.realpath(work + "/program"), "/f"], env=cli.env, check=True,
                           capture_output=True)
            subprocess.run([cli.wineserver, "-k"], env=cli.env)
            device = "COM7"
        else:
            device = work + "/program"
        receiver = os.open(work + "/receiver", os.O_WRONLY | os.O_NOCTTY)

        def with_sender(lines, args, source="serial:" + device, **kw):
            sender = Sender(lambda data: os.write(receiver, data), lines, **kw)
            sender.start()
            try:
                return cli.run(["--gps=" + source] + args)
            finally:
                sender.stop()

        expect_fix("serial: a fix", with_sender(FIX, ["--zone=3", "--json"]))
        expect_fix("serial: a void fix with a position before a good one",
                   with_sender(VOID_WITH_A_POSITION_THEN_FIX, ["--zone=3", "--json"]))
        expect_fix("serial: talker GN at 38400 baud",
                   with_sender(TALKER_GN, ["--zone=3", "--json"], source="serial:%s:38400" % device))
        expect_nothing("serial: wrong checksums", with_sender(BAD["wrong checksums"], ["--gps-wait=2"]),
                       "не пришло ни одной исправной строки NMEA", 2)
        expect_nothing("serial: one byte a second",
                       with_sender(FIX, ["--gps-wait=3"], interval=1.0, byte_by_byte=True),
                       "не пришло ни одной исправной строки NMEA", 3)
        expect_nothing("serial: nothing sent", cli.run(["--gps=serial:%s" % device, "--gps-wait=1"]),
                       "Нет ответа от GPS за 1 с", 1)
        os.close(receiver)
        if cli.wine:
            expect_nothing("serial: a port that is not there", cli.run(["--gps=serial:COM9", "--gps-wait=1"]),
                           "Не удалось открыть источник GPS serial:COM9:4800: ")
        else:
            expect_nothing("serial: no such device", cli.run(["--gps=serial:%s/none" % work, "--gps-wait=1"]),
                           "нет такого файла или устройства")
            plain = work + "/plain-file"
            open(plain, "w").close()
            expect_nothing("serial: a plain file", cli.run(["--gps=serial:%s" % plain, "--gps-wait=1"]),
                           "это не последовательный порт")
    finally:
        socat.terminate()
        socat.wait()
        shutil.rmtree(work)


def main():
    program, kind = sys.argv[1], sys.argv[2]
    cli = Cli(program, *sys.argv[3:5])
    try:
        {"gpsd": test_gpsd, "udp": test_udp, "tcp": test_tcp, "signalk": test_signalk,
         "serial": test_serial}[kind](cli)
    finally:
        cli.end()
    if failures:
        print("%d failed" % len(failures))
        sys.exit(1)


if __name__ == "__main__":
    main()
