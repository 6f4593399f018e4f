#!/usr/bin/env python3
"""Independent encoder/decoder of the frames of the client-server link.

Written from the wire tables (message header, frame, cipher block), not from
the C++ code, so that a mistake made on both sides of our own code still
shows. Python 3 standard library only; the AES-128-CTR of enciphered frames
goes through the `openssl enc` command.

Reads JSON commands, one per line, on standard input and answers one JSON
line each:
  {"op": "encode", "code": 3, "ident": 0, "kind": 2, "payload": "<hex>",
   "mode": 1 | 2, "key": "<key text>"}           -> {"frame": "<hex>"}
  {"op": "decode", "frame": "<hex>", "key": "<key text>"}
      -> {"code": .., "ident": .., "kind": .., "mode_byte": .., "payload": "<hex>"}
      or {"error": "<why>"}

Message: u8 mode (1) | u8 0 | u32 code | u32 ident | u8 kind | u32 P | P bytes.
Frame:   u8 1 | u8 mode | u32 L | L bytes; mode 1: zlib (RFC 1950, default
level) of the message; mode 2: cipher block of the whole mode-1 frame.
Cipher block: 16 IV | 16 MD5(plain) | u32 40+P | u32 S | AES-128-CTR(plain +
filler), P = S - S % 16 + 16, key = MD5(UTF-16LE(key text)), the counter is
the whole 16-byte block taken as a big-endian number.
"""

import hashlib
import json
import os
import struct
import subprocess
import sys
import zlib

FRAME_CAP = 0x0C800000


def aes_ctr(key_text, iv, data):
    key = hashlib.md5(key_text.encode("utf-16-le")).hexdigest()
    out = subprocess.run(
        ["openssl", "enc", "-aes-128-ctr", "-nosalt", "-K", key, "-iv", iv.hex()],
        input=data, stdout=subprocess.PIPE, stderr=subprocess.PIPE, check=True)
    return out.stdout


def encipher(key_text, plain):
    s = len(plain)
    p = s - s % 16 + 16
    filler = os.urandom(p - s)
    iv = os.urandom(16)
    body = aes_ctr(key_text, iv, plain + filler)
    return iv + hashlib.md5(plain).digest() + struct.pack("<II", 40 + p, s) + body


def decipher(key_text, block):
    if len(block) < 56:
        raise ValueError("short cipher block")
    total, s = struct.unpack_from("<II", block, 32)
    p = total - 40
    if total != len(block) or p % 16 or not (s < p <= s + 16):
        raise ValueError("bad cipher header")
    plain = aes_ctr(key_text, block[:16], block[40:])[:s]
    if hashlib.md5(plain).digest() != block[16:32]:
        raise ValueError("digest mismatch")
    return plain


def encode(cmd):
    payload = bytes.fromhex(cmd.get("payload", ""))
    message = struct.pack("<BBIIBI", 1, 0, cmd["code"], cmd.get("ident", 0), cmd.get("kind", 0),
                          len(payload)) + payload
    data = zlib.compress(message)
    frame = struct.pack("<BBI", 1, 1, len(data)) + data
    if cmd.get("mode", 1) == 2:
        block = encipher(cmd["key"], frame)
        frame = struct.pack("<BBI", 1, 2, len(block)) + block
    return {"frame": frame.hex()}


def decode(cmd):
    frame = bytes.fromhex(cmd["frame"])
    if len(frame) < 6:
        return {"error": "short frame"}
    version, mode, length = struct.unpack_from("<BBI", frame, 0)
    if version != 1 or mode > 2 or length > FRAME_CAP or len(frame) != 6 + length:
        return {"error": "bad frame header"}
    data = frame[6:]
    if mode == 2:
        try:
            inner = decipher(cmd["key"], data)
        except (ValueError, subprocess.CalledProcessError) as e:
            return {"error": str(e)}
        version, mode, length = struct.unpack_from("<BBI", inner, 0)
        if version != 1 or mode > 1 or len(inner) != 6 + length:
            return {"error": "bad inner frame"}
        data = inner[6:]
    try:
        message = zlib.decompress(data)
    except zlib.error as e:
        return {"error": "zlib: %s" % e}
    if len(message) < 15:
        return {"error": "short message"}
    mode_byte, zero, code, ident, kind, size = struct.unpack_from("<BBIIBI", message, 0)
    if len(message) != 15 + size:
        return {"error": "payload length"}
    return {"code": code, "ident": ident, "kind": kind, "mode_byte": mode_byte,
            "payload": message[15:].hex()}


def main():
    for line in sys.stdin:
        line = line.strip()
        if not line:
            continue
        cmd = json.loads(line)
        answer = encode(cmd) if cmd["op"] == "encode" else decode(cmd)
        sys.stdout.write(json.dumps(answer) + "\n")


if __name__ == "__main__":
    main()
