#!/usr/bin/env python3
"""Clients that misbehave on purpose, for bench/http/large_answers.sh: they leave early, read
nothing or read slowly, while the information page is timed beside them. Each subcommand
prints "key: value" lines; the service's memory, threads and sockets come from /proc/<pid>."""
import argparse
import os
import socket
import threading
import time


def request_bytes(path, token):
    head = f"GET {path} HTTP/1.1\r\nHost: 127.0.0.1\r\n"
    if token:
        head += f"Authorization: Bearer {token}\r\n"
    return (head + "\r\n").encode()


def connect(port, receive_buffer=0):
    sock = socket.socket(socket.AF_INET, socket.SOCK_STREAM)
    if receive_buffer:
        sock.setsockopt(socket.SOL_SOCKET, socket.SO_RCVBUF, receive_buffer)
    sock.connect(("127.0.0.1", port))
    return sock


def info_seconds(port, timeout=120.0):
    """Seconds until the whole information page arrived; None when it failed."""
    start = time.monotonic()
    try:
        with socket.create_connection(("127.0.0.1", port), timeout=timeout) as sock:
            sock.sendall(b"GET /Info HTTP/1.0\r\nHost: 127.0.0.1\r\n\r\n")
            answer = b""
            while chunk := sock.recv(65536):
                answer += chunk
        if not answer.startswith(b"HTTP/1.1 200") and not answer.startswith(b"HTTP/1.0 200"):
            return None
    except OSError:
        return None
    return time.monotonic() - start


def status(pid):
    values = {}
    with open(f"/proc/{pid}/status") as lines:
        for line in lines:
            key, _, value = line.partition(":")
            values[key] = value.split()[0] if value.split() else ""
    return values


def sockets(pid):
    count = 0
    for fd in os.listdir(f"/proc/{pid}/fd"):
        try:
            count += os.readlink(f"/proc/{pid}/fd/{fd}").startswith("socket:")
        except OSError:
            pass
    return count


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def show(key, value):
    print(f"{key}: {value}", flush=True)


def has_body(received):
    end = received.find(b"\r\n\r\n")
    return end >= 0 and len(received) > end + 4


def close_early(args):
    """Each client waits for the first body bytes (or --wait seconds), then closes; then the
    next small request is timed and the service's CPU use in the second after is read."""
    for i in range(args.count):
        sock = connect(args.port)
        sock.sendall(request_bytes(args.path, args.token))
        sock.settimeout(args.wait)
        start = time.monotonic()
        received = b""
        try:
            while not has_body(received):
                chunk = sock.recv(65536)
                if not chunk:
                    break
                received += chunk
            what = f"closed after {len(received)} bytes"
        except socket.timeout:
            what = f"closed after {args.wait:g} s with {len(received)} bytes"
        sock.close()
        show(f"client {i + 1}", f"{what} ({time.monotonic() - start:.2f} s)")
    waited = info_seconds(args.port)
    show("next /Info waited", "failed" if waited is None else f"{waited:.3f} s")
    before = cpu_seconds(args.pid)
    time.sleep(1.0)
    show("service CPU in the second after", f"{100 * (cpu_seconds(args.pid) - before):.0f} %")


def hold(args):
    """Clients that request the path and read nothing, with a small receive buffer, so the
    answer stays in the service's hands; /Info is timed while they are held."""
    idle = status(args.pid)
    idle_sockets = sockets(args.pid)
    clients = []
    sent = time.monotonic()
    for _ in range(args.count):
        sock = connect(args.port, receive_buffer=4096)
        sock.sendall(request_bytes(args.path, args.token))
        clients.append(sock)
    time.sleep(args.settle)
    held = status(args.pid)
    times = [info_seconds(args.port) for _ in range(3)]
    show("/Info while held", ", ".join("failed" if t is None else f"{t:.3f} s" for t in times))
    show("memory growth while held", f"{(int(held['VmRSS']) - int(idle['VmRSS'])) / 1024:.0f} MiB (VmRSS)")
    show("threads idle / held", f"{idle['Threads']} / {held['Threads']}")
    show("service sockets idle / held", f"{idle_sockets} / {sockets(args.pid)}")
    time.sleep(args.after)
    later = status(args.pid)
    since = f"{time.monotonic() - sent:.0f} s after the requests"
    show(f"{since}: service sockets", f"{sockets(args.pid)} (idle {idle_sockets})")
    show(f"{since}: threads", f"{later['Threads']} (idle {idle['Threads']})")
    for sock in clients:
        sock.close()
    left = time.monotonic()
    # Idle workers end after a while of their own: a few samples show when.
    for moment in (2, 10, 30):
        time.sleep(max(0.0, left + moment - time.monotonic()))
        later = status(args.pid)
        show(f"{moment} s after the clients left: threads, VmRSS",
             f"{later['Threads']}, {int(later['VmRSS']) / 1024:.0f} MiB (idle {int(idle['VmRSS']) / 1024:.0f} MiB)")


def slow_reader(port, path, token, rate, result):
    sock = connect(port, receive_buffer=16384)
    sock.sendall(request_bytes(path, token))
    total = 0
    start = time.monotonic()
    try:
        while chunk := sock.recv(4096):
            total += len(chunk)
            time.sleep(len(chunk) / rate)
    except OSError as error:
        result["error"] = str(error)
    result["bytes"] = total
    result["seconds"] = time.monotonic() - start
    sock.close()


def reload(args):
    """A slow reader of the path in flight, then "RELOADCONFIG" on the administration channel,
    timed, while /Info is tried every 50 ms; the longest run of failed tries is the outage. A
    request arriving during the reload waits for it (within its bound), so a try waits as long
    as the bound allows and its longest wait is shown too."""
    result = {}
    reader = threading.Thread(target=slow_reader, args=(args.port, args.path, args.token, args.rate, result),
                              daemon=True)
    reader.start()
    time.sleep(1.0)
    tries = []
    done = threading.Event()

    def probe():
        while not done.is_set():
            start = time.monotonic()
            tries.append((start, info_seconds(args.port, timeout=15.0)))
            time.sleep(max(0.0, 0.05 - (time.monotonic() - start)))

    prober = threading.Thread(target=probe)
    prober.start()
    time.sleep(0.5)
    start = time.monotonic()
    with socket.create_connection(("127.0.0.1", args.admin), timeout=300) as admin:
        admin.sendall(b"RELOADCONFIG\r\n")
        reply = b""
        while not reply.endswith(b"\n"):
            chunk = admin.recv(4096)
            if not chunk:
                break
            reply += chunk
    show("RELOADCONFIG took", f"{time.monotonic() - start:.2f} s ({reply.decode(errors='replace').strip()!r})")
    time.sleep(2.0)
    done.set()
    prober.join()
    longest, run_start = 0.0, None
    for moment, seconds in tries + [(time.monotonic(), 0.0)]:
        answered = seconds is not None
        if not answered and run_start is None:
            run_start = moment
        elif answered and run_start is not None:
            longest, run_start = max(longest, moment - run_start), None
    show("/Info refused or failing for at most", f"{longest:.2f} s ({sum(s is None for _, s in tries)} of {len(tries)} tries)")
    show("/Info's longest wait", f"{max((s for _, s in tries if s is not None), default=0.0):.3f} s")
    reader.join(args.reader_wait)
    if reader.is_alive():
        show("slow reader", f"still reading after {args.reader_wait:g} s more (left running until the service stops)")
    else:
        show("slow reader", f"{result['bytes']} bytes in {result['seconds']:.1f} s {result.get('error', '')}".strip())


def main():
    parser = argparse.ArgumentParser(description=__doc__)
    parser.add_argument("--port", type=int, required=True)
    parser.add_argument("--pid", type=int, required=True)
    parser.add_argument("--token", default="")
    parser.add_argument("--path", required=True)
    commands = parser.add_subparsers(dest="command", required=True)
    early = commands.add_parser("close-early")
    early.add_argument("--count", type=int, default=3)
    early.add_argument("--wait", type=float, default=1.0)
    held = commands.add_parser("hold")
    held.add_argument("--count", type=int, default=256)
    held.add_argument("--settle", type=float, default=2.0)
    held.add_argument("--after", type=float, default=10.0)
    slow = commands.add_parser("reload")
    slow.add_argument("--admin", type=int, required=True)
    slow.add_argument("--rate", type=float, default=100_000)
    slow.add_argument("--reader-wait", type=float, default=60.0)
    args = parser.parse_args()
    {"close-early": close_early, "hold": hold, "reload": reload}[args.command](args)


if __name__ == "__main__":
    main()
