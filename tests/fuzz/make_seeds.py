#!/usr/bin/env python3
"""Writes the seed inputs of the fast fuzz targets: make_seeds.py FOLDER writes
FOLDER/<corpus name>/<seed> (run.sh gives build-fuzz/seeds).

Each seed reaches one state the fuzzer would take long to find on its own: whole
dumps of each kind, split or interrupted system exclusive messages, a receive in
progress, full host chunks, a data file with every marker. Run it again after a
format changes; the output is deterministic.
"""
import os
import random
import struct
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = sys.argv[1]
rng = random.Random(18)


def write(target, name, data):
    folder = os.path.join(OUT, target)
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, name), "wb") as f:
        f.write(bytes(data))


def pack(record):
    out = bytearray()
    for start in range(0, len(record), 7):
        group = record[start:start + 7]
        top = 0
        for j, b in enumerate(group):
            top |= (b >> 7) << j
        out.append(top)
        out.extend(b & 0x7F for b in group)
    return out


def record(size):
    r = bytearray(rng.randrange(256) for _ in range(size))
    r[184:200] = b"Fuzz Seed Sound "[:16]
    return r


def program_dump(bank, slot):
    return bytes([0xF0, 0x01, 0x26, 0x02, bank, slot]) + pack(record(400)[:384]) + b"\xF7"


def program_edit_dump():
    return bytes([0xF0, 0x01, 0x26, 0x03]) + pack(record(400)[:384]) + b"\xF7"


def combo_dump(slot):
    return bytes([0xF0, 0x01, 0x26, 0x22, slot]) + pack(record(1024)) + b"\xF7"


def combo_edit_dump():
    return bytes([0xF0, 0x01, 0x26, 0x37]) + pack(record(1024)) + b"\xF7"


assert len(program_dump(0, 0)) == 446 and len(program_edit_dump()) == 444
assert len(combo_dump(0)) == 1177 and len(combo_edit_dump()) == 1176

# MIDI input: flags byte (1 thru, 2 combo mode, 4 multi, 8/16 part, 32 bank receive,
# 64 with 32 a receive that asks for the next dump), cut seed, then the wire.
def midi(flags, seed, wire):
    return bytes([flags, seed]) + bytes(wire)

with_clock = bytearray(program_dump(1, 5))
for at in (3, 100, 300, 445):
    with_clock.insert(at, 0xF8)
write("midi_input_fast", "program-dump", midi(0, 1, program_dump(2, 17)))
write("midi_input_fast", "program-dump-clock-inside", midi(0, 7, with_clock))
write("midi_input_fast", "program-edit-dump", midi(0, 3, program_edit_dump()))
write("midi_input_fast", "combo-dump", midi(2, 5, combo_dump(42)))
write("midi_input_fast", "combo-edit-dump", midi(2, 9, combo_edit_dump()))
# First byte 32 starts a receive for the input; its top two bits pick all program
# banks, one program bank (the part's bits name it) or the combo bank.
write("midi_input_fast", "receive-all-banks", midi(32, 11, program_dump(0, 0) + program_dump(0, 1) + program_dump(0, 1) + program_dump(0, 2)))
write("midi_input_fast", "receive-one-bank", midi(32 | 64 | (2 << 3), 5, program_dump(2, 0) + program_dump(2, 1)))
write("midi_input_fast", "receive-combo-bank", midi(32 | 128, 3, combo_dump(0) + combo_dump(1)))
write("midi_input_fast", "receive-unasked-reply", midi(32, 2, program_dump(3, 127)))
write("midi_input_fast", "dump-interrupted-by-note", midi(0, 4, program_dump(1, 1)[:200] + b"\x90\x40\x40" + program_dump(1, 1)[200:]))
write("midi_input_fast", "dump-cut-then-stray-end", midi(0, 4, program_dump(1, 1)[:-1] + b"\xC3\x35\xF7"))
write("midi_input_fast", "dump-too-long", midi(0, 6, combo_dump(1)[:-1] + bytes(10) + b"\xF7"))
write("midi_input_fast", "globals-and-modes", midi(0, 8, b"\xF0\x01\x26\x0F" + bytes(20) + b"\xF7\xF0\x01\x26\x30\xF7\xF0\x01\x26\x31\xF7\xF0\x7E\x00\x06\x02\x01\x26\x01\x00\x00\x00\x21\x13\xF7"))
write("midi_input_fast", "nrpn-burst", midi(0, 0, b"\xB0\x63\x00\xB0\x62\x05\xB0\x06\x00\xB0\x26\x40" + b"\xB1\x63\x03\x62\x0D\x06\x00\x26\x01"))
write("midi_input_fast", "bank-and-program", midi(0, 0, b"\xB0\x00\x00\xB0\x20\x02\xC0\x11"))
write("midi_input_fast", "notes-running-status-thru", midi(1, 0, b"\x90\x3C\x64\x3E\x64\xF8\x40\x00\xE0\x00\x40\xB0\x01\x20\xF2\x10\x20"))
write("midi_input_fast", "notes-to-editor", midi(0, 0, b"\x91\x3C\x64\x81\x3C\x00\xE2\x7F\x7F\xB3\x01\x7F"))
write("midi_input_fast", "multi-parts", midi(4 | 8, 12, program_dump(0, 3) + b"\xC1\x05"))

# Host MIDI: FuzzedDataProvider layout, so random bytes reach every branch; the
# whole-instance target's seeds serve too.
for name in ("notes-and-controllers", "sysex-in-block"):
    with open(os.path.join(HERE, "corpus", "host_midi", name), "rb") as f:
        write("host_midi_fast", name, f.read())
write("host_midi_fast", "combo-program-changes", bytes(rng.randrange(256) for _ in range(300)) + b"\x02")

# Dump files: a few dumps of each kind among other bytes.
write("dump_files_fast", "programs", b"junk" + program_dump(0, 0) + program_dump(0, 1) + b"\x00\xF0" + program_dump(3, 9))
write("dump_files_fast", "combos", combo_dump(0) + b"\xF7\xF0" + combo_dump(5))
write("dump_files_fast", "mixed", program_edit_dump() + combo_edit_dump() + program_dump(1, 2))
write("dump_files_fast", "raw-record", record(1024))

# Data file: first byte even, the image itself follows; odd, three bytes of size
# and a pattern that fills the image.
def data_file():
    image = bytearray(336019)
    markers = [(0, b"*Tetra  Data >"), (14, b"T4 PrgBnk 0>"), (51226, b"<T4 PrgBnk 0"), (51238, b"T4 PrgBnk 1>"),
               (102450, b"<T4 PrgBnk 1"), (102462, b"T4 PrgBnk 2>"), (153674, b"<T4 PrgBnk 2"),
               (153686, b"T4 PrgBnk 3>"), (204898, b"<T4 PrgBnk 3"), (204910, b"T4 CmbBnk 0>"),
               (335994, b"<T4 CmbBnk 0"), (336006, b"< Tetra  Data")]
    for offset in (26, 51250, 102474, 153698):
        for slot in range(128):
            image[offset + slot * 400:offset + slot * 400 + 400] = record(400)
    for slot in range(128):
        image[204922 + slot * 1024:204922 + slot * 1024 + 1024] = record(1024)
    for offset, text in markers:
        image[offset:offset + len(text)] = text
    return image


def sized_image(size, pattern):
    return b"\x01" + size.to_bytes(3, "big") + bytes(pattern)

full = data_file()
write("data_file_fast", "cut-in-first-bank", b"\x00" + full[:3000])
write("data_file_fast", "whole", sized_image(336019, record(1024)))
write("data_file_fast", "longer", sized_image(336019 + 100, record(999)))
write("data_file_fast", "empty", b"\x01\x00\x00\x00")
for size in (25, 27, 51249, 51251, 102473, 153699, 204921, 204923, 335993, 336018):
    write("data_file_fast", "size-%d" % size, sized_image(size, record(400)[:rng.randrange(1, 400)]))

# Settings: a record with the latency marker and odd values, and a short one.
settings = bytearray(400)
settings[0:4] = b"\xFF\xFF\xFF\x64"
settings[6] = 5
settings[7] = 1
settings[10] = 1
struct.pack_into(">i", settings, 68, 333)
for i, offset in enumerate((172, 176, 180, 184, 188, 192, 200)):
    struct.pack_into(">i", settings, offset, [0, 5, 20, 999, 1000, 1001, -3][i])
struct.pack_into(">i", settings, 196, 402)
write("settings_file_fast", "latency-set", settings)
write("settings_file_fast", "no-marker", settings[:68] + bytes(4) + settings[72:] + b"tail")
write("settings_file_fast", "short", settings[:399])

# Ports file: names, utf-8 and broken utf-8.
write("ports_file_fast", "tetra", b"Tetra In\x0FTetra Out\x10NONE\x11")
write("ports_file_fast", "utf8", "Eingang \u00e4\u00f6\x0FAusgang \u2603\x10NONE\x11".encode())
write("ports_file_fast", "broken-utf8", b"In \xC3\x28\xE2\x82\x0FOut \xF0\x9F\x10NONE\x11")
write("ports_file_fast", "ends-swapped", b"Out\x10In\x0F\x11")

# State chunks: first byte bit 0 for a program chunk; bit 1 for a chunk made of a
# size (three bytes), a fill byte, a count of front bytes, the front bytes and the
# bytes at the current program's tail. Without bit 1 the chunk follows as it is.
header = b"Tetra4PluginBank" + b"Version100"
current = record(1000)
tail = b"ZentrelCurrentV1" + struct.pack(">I", 77) + current


def composed(flags, size, fill, front, back):
    return bytes([flags]) + size.to_bytes(3, "big") + bytes([fill, len(front)]) + bytes(front) + bytes(back)

front = header + bytes(rng.randrange(256) for _ in range(200))
write("state_chunks_fast", "bank-with-current", composed(2, 129046, 0x5A, front, tail))
write("state_chunks_fast", "bank-with-current-bad-index", composed(2, 129046, 0x11, front, tail[:16] + struct.pack(">I", 128) + current))
write("state_chunks_fast", "bank-cut-in-current", composed(2, 129045, 0x22, front, tail))
write("state_chunks_fast", "bank-without-current", composed(2, 128026, 0x33, front, b""))
write("state_chunks_fast", "bank-short", b"\x00" + header + bytes(rng.randrange(256) for _ in range(3000)))
write("state_chunks_fast", "program", b"\x01" + b"Tetra4PluginSettings" + b"Version100" + record(1000))
