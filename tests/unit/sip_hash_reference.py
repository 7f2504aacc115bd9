#!/usr/bin/env python3
"""Reference values of SipHash for word_table_test.cpp, computed independently of
the program's C++: a plain Python SipHash-c-d written from the SipHash paper
(Aumasson and Bernstein, 2012). It first checks itself against the paper's
published SipHash-2-4 values, then prints the SipHash-1-3 values of the test's
table: key 00 01 .. 0f, messages of 0 to 16 bytes 00 01 02 .. (the layout of the
published vectors).

    python3 tests/unit/sip_hash_reference.py"""

MASK = (1 << 64) - 1


def rotate(x, bits):
    return ((x << bits) | (x >> (64 - bits))) & MASK


def sip_hash(compression_rounds, finalization_rounds, key, message):
    k0 = int.from_bytes(key[:8], "little")
    k1 = int.from_bytes(key[8:], "little")
    v = [k0 ^ 0x736F6D6570736575, k1 ^ 0x646F72616E646F6D,
         k0 ^ 0x6C7967656E657261, k1 ^ 0x7465646279746573]

    def sip_round():
        v[0] = (v[0] + v[1]) & MASK
        v[1] = rotate(v[1], 13) ^ v[0]
        v[0] = rotate(v[0], 32)
        v[2] = (v[2] + v[3]) & MASK
        v[3] = rotate(v[3], 16) ^ v[2]
        v[0] = (v[0] + v[3]) & MASK
        v[3] = rotate(v[3], 21) ^ v[0]
        v[2] = (v[2] + v[1]) & MASK
        v[1] = rotate(v[1], 17) ^ v[2]
        v[2] = rotate(v[2], 32)

    # The message, zeros up to one byte before a multiple of 8, then its length.
    padded = message + bytes(7 - len(message) % 8) + bytes([len(message) & 0xFF])
    for at in range(0, len(padded), 8):
        m = int.from_bytes(padded[at:at + 8], "little")
        v[3] ^= m
        for _ in range(compression_rounds):
            sip_round()
        v[0] ^= m
    v[2] ^= 0xFF
    for _ in range(finalization_rounds):
        sip_round()
    return v[0] ^ v[1] ^ v[2] ^ v[3]


def main():
    key = bytes(range(16))
    # The published SipHash-2-4 values (paper, appendix A; the reference vectors).
    assert sip_hash(2, 4, key, b"") == 0x726FDB47DD0E0E31
    assert sip_hash(2, 4, key, bytes(range(15))) == 0xA129CA6149BE45E5
    for length in range(17):
        print("      0x%016xULL,  // %d bytes" % (sip_hash(1, 3, key, bytes(range(length))), length))


if __name__ == "__main__":
    main()
