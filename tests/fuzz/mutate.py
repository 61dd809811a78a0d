#!/usr/bin/env python3
"""Makes mutated copies of seed files for fuzz.sh: bit flips, byte changes, truncations,
repeated and inserted stretches, and header fields set to huge or odd values (picture
sizes, chunk lengths, sample rates, frame counts). Each copy keeps its seed's extension, so
that the reader it is meant for reads it.

usage: mutate.py SEED_FOLDER OUT_FOLDER COUNT [--seed N]
"""
import os
import random
import struct
import sys

HUGE = [0, 1, 0x7F, 0x80, 0xFF, 0x100, 0x7FFF, 0x8000, 0xFFFF, 0x10000, 14000, 30000,
        65535, 200000, 0x7FFFFFFF, 0xFFFFFFFF]


def flip_bits(data, rng):
    for _ in range(rng.randint(1, 8)):
        at = rng.randrange(len(data))
        data[at] ^= 1 << rng.randrange(8)


def set_bytes(data, rng):
    for _ in range(rng.randint(1, 6)):
        data[rng.randrange(len(data))] = rng.choice([0, 0xFF, 0x7F, 0x80, rng.randrange(256)])


def truncate(data, rng):
    del data[rng.randrange(len(data)):]


def repeat_stretch(data, rng):
    start = rng.randrange(len(data))
    piece = data[start:start + rng.randint(1, 256)]
    at = rng.randrange(len(data) + 1)
    data[at:at] = piece * rng.randint(2, 2000)


def insert_fill(data, rng):
    at = rng.randrange(len(data) + 1)
    data[at:at] = bytes([rng.choice([0, 0xFF])]) * rng.randint(1, 100000)


def put(data, at, fmt, value):
    size = struct.calcsize(fmt)
    if 0 <= at and at + size <= len(data):
        mask = (1 << (8 * size)) - 1
        data[at:at + size] = struct.pack(fmt.upper() if fmt[-1] == "i" else fmt, value & mask)


def header_fields(data, ext):
    """Offsets and formats of the size fields of the file's header."""
    fields = []
    if ext == "png":
        fields = [(16, ">I"), (20, ">I"), (24, ">B"), (25, ">B"), (8, ">I")]
    elif ext == "gif":
        fields = [(6, "<H"), (8, "<H"), (10, "<B")]
        at = data.find(b"\x2c", 13)
        if at > 0:
            fields += [(at + 1, "<H"), (at + 3, "<H"), (at + 5, "<H"), (at + 7, "<H")]
    elif ext == "bmp":
        fields = [(2, "<I"), (10, "<I"), (14, "<I"), (18, "<i"), (22, "<i"), (28, "<H"),
                  (30, "<I"), (46, "<I")]
    elif ext in ("jpg", "jpeg", "jpe"):
        for marker in (b"\xff\xc0", b"\xff\xc2", b"\xff\xc4", b"\xff\xda", b"\xff\xdb"):
            at = data.find(marker)
            if at >= 0:
                fields += [(at + 2, ">H"), (at + 5, ">H"), (at + 7, ">H"), (at + 9, ">B")]
    elif ext in ("tif", "tiff"):
        big = data[:2] == b"MM"
        fmt2, fmt4 = (">H", ">I") if big else ("<H", "<I")
        if len(data) >= 8:
            ifd = struct.unpack(fmt4, bytes(data[4:8]))[0]
            count = struct.unpack(fmt2, bytes(data[ifd:ifd + 2]))[0] if ifd + 2 <= len(data) else 0
            for i in range(min(count, 40)):
                entry = ifd + 2 + 12 * i
                fields += [(entry + 4, fmt4), (entry + 8, fmt4), (entry + 8, fmt2)]
    elif ext in ("heic", "heif"):
        # Box sizes, the picture size (ispe), turns and mirrors, item locations and properties.
        for box in (b"ftyp", b"meta", b"iloc", b"iinf", b"iprp", b"ipco", b"ipma", b"mdat",
                    b"pitm", b"hvcC", b"iref"):
            at = data.find(box)
            if at >= 4:
                fields += [(at - 4, ">I"), (at + 4, ">I"), (at + 8, ">I")]
        at = data.find(b"ispe")
        if at >= 0:
            fields += [(at + 8, ">I"), (at + 12, ">I")]
        for box in (b"irot", b"imir"):
            at = data.find(box)
            if at >= 0:
                fields += [(at + 4, ">B")]
    elif ext == "webp":
        fields = [(4, "<I"), (16, "<I"), (24, "<I"), (27, "<I")]
        for chunk in (b"VP8 ", b"VP8L", b"ALPH", b"EXIF", b"ANMF"):
            at = data.find(chunk)
            if at >= 0:
                fields += [(at + 4, "<I"), (at + 9, "<I"), (at + 14, "<H")]
    elif ext == "wav":
        fields = [(4, "<I"), (16, "<I"), (22, "<H"), (24, "<I"), (28, "<I"), (32, "<H"),
                  (34, "<H"), (40, "<I")]
    elif ext == "mp3":
        for tag in (b"Xing", b"Info"):
            at = data.find(tag)
            if at >= 0:
                fields += [(at + 4, ">I"), (at + 8, ">I"), (at + 12, ">I")]
        at = data.find(b"ID3")
        if at == 0:
            fields += [(6, ">I")]
    return fields


def change_header(data, rng, ext):
    fields = header_fields(data, ext)
    if not fields:
        return set_bytes(data, rng)
    for _ in range(rng.randint(1, 2)):
        at, fmt = rng.choice(fields)
        put(data, at, fmt, rng.choice(HUGE + [rng.randrange(1 << 16)]))


def change_project(data, rng):
    text = data.decode("utf-8", "replace")
    lines = text.splitlines() or [""]
    choice = rng.randrange(4)
    at = rng.randrange(len(lines))
    if choice == 0:
        lines[at:at] = [lines[at]] * rng.randint(2, 5000)
    elif choice == 1:
        lines[at] = lines[at] + "x" * rng.randint(1, 100000)
    elif choice == 2:
        lines.insert(at, rng.choice(["[ListView2%d]" % rng.randrange(100000),
                                     "Caption=/dev/zero", "Caption=pipe:0",
                                     "Caption=http://127.0.0.1:9/m.mp3", "SubItem2=99999999:99:99",
                                     "[" * 1000, "=" * 1000]))
    else:
        del lines[at]
    data[:] = "\n".join(lines).encode("utf-8", "replace")


MUTATIONS = [flip_bits, set_bytes, truncate, repeat_stretch, insert_fill]


def mutate(data, rng, ext):
    for _ in range(rng.randint(1, 3)):
        if not data:
            data.extend(b"\0")
        if ext == "vlt" and rng.random() < 0.5:
            change_project(data, rng)
        elif rng.random() < 0.4:
            change_header(data, rng, ext)
        else:
            rng.choice(MUTATIONS)(data, rng)
    return data


def main():
    seeds_folder, out, count = sys.argv[1], sys.argv[2], int(sys.argv[3])
    seed = int(sys.argv[sys.argv.index("--seed") + 1]) if "--seed" in sys.argv else 1
    rng = random.Random(seed)
    seeds = sorted(os.path.join(seeds_folder, name) for name in os.listdir(seeds_folder)
                   if os.path.isfile(os.path.join(seeds_folder, name))
                   and os.path.getsize(os.path.join(seeds_folder, name)) < (16 << 20))
    os.makedirs(out, exist_ok=True)
    for i in range(count):
        path = seeds[i % len(seeds)]
        name = os.path.basename(path)
        ext = name.rsplit(".", 1)[-1].lower()
        with open(path, "rb") as f:
            data = bytearray(f.read())
        with open(os.path.join(out, "%05d-%s" % (i, name)), "wb") as f:
            f.write(mutate(data, rng, ext))


if __name__ == "__main__":
    main()
