#!/usr/bin/env python3
"""Writes small files that declare big pictures or damaged music headers: the cases that once
made the program hang, take gigabytes or run for many seconds. Used as seeds of the mutator and
measured as they are by fuzz.sh. Also writes small photos with EXIF data (from grey.jpg when the
folder holds it), so that mutations reach the orientation reader.

usage: hostile.py FOLDER [--mp3 TONE.mp3]
With an MP3 file that has a length header (Xing or Info), also writes xing.mp3: the same file
whose header claims 2^31 - 1 frames.
"""
import os
import struct
import sys
import zlib


def png_chunk(kind, payload):
    body = kind + payload
    return struct.pack(">I", len(payload)) + body + struct.pack(">I", zlib.crc32(body))


def deep_png(width, height):
    """A 16-bit RGBA PNG whose data holds a few rows of zeros only."""
    header = struct.pack(">IIBBBBB", width, height, 16, 6, 0, 0, 0)
    rows = (b"\0" + bytes(width * 8)) * 8
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"IDAT", zlib.compress(rows, 9)) + png_chunk(b"IEND", b""))


def big_screen_gif(side):
    """A 35-byte GIF: a side x side logical screen holding one 1 x 1 image."""
    screen = b"GIF89a" + struct.pack("<HHBBB", side, side, 0, 0, 0)
    image = b"\x2c" + struct.pack("<HHHHB", 0, 0, 1, 1, 0x80) + bytes(6)
    return screen + image + b"\x02\x02\x4c\x01\x00" + b"\x3b"


def rle_bmp(width, height):
    """An 8-bit run-length BMP with a two-colour palette whose data ends at once."""
    palette = bytes(8)
    data = b"\x00\x01"
    offset = 14 + 40 + len(palette)
    info = struct.pack("<IiiHHIIiiII", 40, width, height, 1, 8, 1, len(data), 2835, 2835, 2, 0)
    head = b"BM" + struct.pack("<IHHI", offset + len(data), 0, 0, offset)
    return head + info + palette + data


def tiff(width, height, samples, compression):
    """A little-endian TIFF with one strip of 16 bytes claiming width x height pixels."""
    entries = [(256, 4, 1, width), (257, 4, 1, height), (258, 3, 1, 8),
               (259, 3, 1, compression), (262, 3, 1, 2 if samples == 3 else 1),
               (273, 4, 1, 0), (277, 3, 1, samples), (278, 4, 1, height), (279, 4, 1, 16)]
    strip_at = 8 + 2 + len(entries) * 12 + 4
    entries[5] = (273, 4, 1, strip_at)
    ifd = struct.pack("<H", len(entries))
    for tag, kind, count, value in entries:
        ifd += struct.pack("<HHII", tag, kind, count, value)
    return b"II*\0" + struct.pack("<I", 8) + ifd + struct.pack("<I", 0) + bytes(16)


def segment(marker, payload):
    return bytes([0xFF, marker]) + struct.pack(">H", len(payload) + 2) + payload


def many_scans_jpeg(side, repeats):
    """A grey progressive JPEG whose AC scan, one end-of-band run over all blocks, is repeated
    many times: each repeat is a few bytes but makes the decoder walk every block again."""
    blocks = ((side + 7) // 8) ** 2
    out = b"\xff\xd8" + segment(0xDB, b"\0" + bytes([1] * 64))
    out += segment(0xC2, struct.pack(">BHHB", 8, side, side, 1) + b"\x01\x11\x00")
    # DC table: one code "0" for difference 0; AC table: one code "0" for EOB14.
    out += segment(0xC4, b"\x00" + bytes([1] + [0] * 15) + b"\x00")
    out += segment(0xC4, b"\x10" + bytes([1] + [0] * 15) + b"\xe0")
    out += segment(0xDA, b"\x01\x01\x00\x00\x00\x00") + bytes((blocks + 7) // 8)
    # EOB14 with 14 bits: a run of 16384 + bits blocks, 15 bits per code.
    runs, left, bits = [], blocks, ""
    while left > 0:
        run = min(left, 32767)
        run = max(run, 16384)
        bits += "0" + format(run - 16384, "014b")
        left -= run
    bits += "1" * (-len(bits) % 8)
    data = bytes(int(bits[i:i + 8], 2) for i in range(0, len(bits), 8))
    data = data.replace(b"\xff", b"\xff\x00")
    scan = segment(0xDA, b"\x01\x01\x00\x01\x3f\x00") + data
    return out + scan * repeats + b"\xff\xd9"


def exif_block(order, orientation, extra_entries=3):
    """A TIFF structure whose first directory holds a few entries and the orientation."""
    e = "<" if order == b"II" else ">"
    entries = [(0x010F, 2, 4, 0), (0x0110, 2, 4, 0)][:extra_entries]
    entries.append((0x0112, 3, 1, orientation << (16 if e == ">" else 0)))
    entries += [(0x011A, 5, 1, 8 + 2 + 12 * (len(entries) + 1) + 4)]
    ifd = struct.pack(e + "H", len(entries))
    for tag, kind, count, value in entries:
        ifd += struct.pack(e + "HHII", tag, kind, count, value)
    return order + struct.pack(e + "HI", 42, 8) + ifd + struct.pack(e + "I", 0) + bytes(8)


def exif_jpeg(jpeg, order, orientation):
    """The JPEG with an APP1 EXIF segment right after its start marker."""
    return jpeg[:2] + segment(0xE1, b"Exif\0\0" + exif_block(order, orientation)) + jpeg[2:]


def exif_png(orientation):
    """A 2 x 2 RGB PNG with an eXIf chunk before its picture data."""
    header = struct.pack(">IIBBBBB", 2, 2, 8, 2, 0, 0, 0)
    rows = (b"\0" + bytes(6)) * 2
    return (b"\x89PNG\r\n\x1a\n" + png_chunk(b"IHDR", header)
            + png_chunk(b"eXIf", exif_block(b"MM", orientation))
            + png_chunk(b"IDAT", zlib.compress(rows, 9)) + png_chunk(b"IEND", b""))


def damaged_length_header(mp3):
    at = mp3.find(b"Xing")
    if at < 0:
        at = mp3.find(b"Info")
    if at < 0:
        return None
    return mp3[:at + 8] + struct.pack(">I", 0x7FFFFFFF) + mp3[at + 12:]


def main():
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    files = {
        "screen.gif": big_screen_gif(14000),
        "deep.png": deep_png(14000, 14000),
        "rle.bmp": rle_bmp(200000, 1000),
        "grey.tif": tiff(14000, 14000, 1, 1),
        "rgb.tif": tiff(14000, 14000, 3, 8),
    }
    files["scans.jpg"] = many_scans_jpeg(4096, 20000)
    files["exif.png"] = exif_png(8)
    grey = os.path.join(folder, "grey.jpg")
    if os.path.exists(grey):
        with open(grey, "rb") as f:
            jpeg = f.read()
        files["exif-ii.jpg"] = exif_jpeg(jpeg, b"II", 6)
        files["exif-mm.jpg"] = exif_jpeg(jpeg, b"MM", 3)
    if "--mp3" in sys.argv:
        with open(sys.argv[sys.argv.index("--mp3") + 1], "rb") as f:
            damaged = damaged_length_header(f.read())
        if damaged:
            files["xing.mp3"] = damaged
    for name, content in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(content)


if __name__ == "__main__":
    main()
