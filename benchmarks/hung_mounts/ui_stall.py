#!/usr/bin/python3
"""The longest time a process's UI (main) thread was away from its event loop.

    ui_stall.py PID SECONDS

Samples the main thread's kernel wait channel every millisecond: the event
loop waits in poll; anything else (waiting for a worker, in a file system,
running) counts as busy. Prints the longest busy stretch and how many
samples were taken.
"""
import sys
import time

IDLE = ("do_sys_poll", "poll_schedule_timeout", "do_poll", "ep_poll")


def main():
    pid, seconds = int(sys.argv[1]), float(sys.argv[2])
    channel = "/proc/%d/task/%d/wchan" % (pid, pid)
    end = time.monotonic() + seconds
    samples = 0
    busy_since = None
    longest = 0.0
    while True:
        now = time.monotonic()
        if now >= end:
            break
        try:
            with open(channel) as f:
                wchan = f.read().strip()
        except OSError:
            break
        samples += 1
        if wchan.startswith(IDLE):
            if busy_since is not None:
                longest = max(longest, now - busy_since)
            busy_since = None
        elif busy_since is None:
            busy_since = now
        time.sleep(0.001)
    if busy_since is not None:
        longest = max(longest, time.monotonic() - busy_since)
    print("longest stall %.0f ms (%d samples)" % (longest * 1000, samples))


if __name__ == "__main__":
    main()
