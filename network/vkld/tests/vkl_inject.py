#!/usr/bin/env python3
"""Sends hostile datagrams to a plotter's daemon on UDP port 5001.

    vkl_inject.py TARGET IN_RANGE_SOURCE OUT_OF_RANGE_SOURCE FLOOD_SECONDS

Each case is sent from IN_RANGE_SOURCE (an address of the plotter range)
unless it says otherwise; then, for FLOOD_SECONDS, all of them again in a
loop as fast as the socket takes them. Prints the number of datagrams sent.
"""
import socket
import struct
import sys
import time

target, inside, outside, seconds = sys.argv[1], sys.argv[2], sys.argv[3], float(sys.argv[4])
server = socket.inet_aton("192.168.3.4")


def upload(name, length=None):
    if length is None:
        length = len(name) + 4
    return bytes([4, length & 0xFF]) + server + name


cases = [
    (inside, bytes([3, 0, 0])),                 # length byte says 0, three bytes
    (inside, bytes([9, 0])),                    # unknown type
    (inside, upload(b"")),                      # empty name
    (inside, upload(b"RUT_TX.TRF", 20)),        # length byte disagrees (refused whole)
    (inside, upload(b"RUT\0TRF")),              # name shorter than its length
    (inside, upload(b"A" * 83)),
    (inside, upload(b"a/b")),
    (inside, upload(b"..")),
    (inside, upload(b"../../../../etc/passwd")),
    (inside, upload(b"|sh<x")),
    (inside, upload(b"-rf")),
    (inside, upload(b"evil")),                  # a symbolic link in TEMP/
    (outside, bytes([3, 0])),                   # a hello from outside the range
    (outside, upload(b"RUT_TX.TRF")),
]

sockets = {}
for source in (inside, outside):
    s = socket.socket(socket.AF_INET, socket.SOCK_DGRAM)
    s.bind((source, 0))
    sockets[source] = s

sent = 0
for source, data in cases:
    sockets[source].sendto(data, (target, 5001))
    sent += 1
    time.sleep(0.02)

end = time.monotonic() + seconds
while time.monotonic() < end:
    for source, data in cases:
        try:
            sockets[source].sendto(data, (target, 5001))
            sent += 1
        except OSError:
            time.sleep(0.001)
print(sent)
