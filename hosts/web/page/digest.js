// SHA-256, for checking a file against its digest where the browser's own (crypto.subtle)
// is not there: a page served over plain http from an address of the local network.

// The round constants and the first hash: the fractions of the cube and square roots of
// the first 64 primes, in 32 bits.
const SHA_PRIMES = [];
for (let n = 2; SHA_PRIMES.length < 64; ++n)
  if (SHA_PRIMES.every((p) => n % p !== 0)) SHA_PRIMES.push(n);
const shaFraction = (x) => ((x - Math.floor(x)) * 0x100000000) >>> 0;
const SHA_ROUNDS = Uint32Array.from(SHA_PRIMES, (p) => shaFraction(Math.cbrt(p)));
const SHA_FIRST = Uint32Array.from(SHA_PRIMES.slice(0, 8), (p) => shaFraction(Math.sqrt(p)));

const rotateRight = (x, n) => (x >>> n) | (x << (32 - n));

// The digest of `bytes` (an ArrayBuffer or a typed array), 32 bytes.
export function sha256(bytes) {
  const data = ArrayBuffer.isView(bytes)
    ? new Uint8Array(bytes.buffer, bytes.byteOffset, bytes.byteLength) : new Uint8Array(bytes);
  const size = Math.ceil((data.length + 9) / 64) * 64;
  const padded = new Uint8Array(size);
  padded.set(data);
  padded[data.length] = 0x80;
  const words = new DataView(padded.buffer);
  words.setUint32(size - 8, Math.floor(data.length / 0x20000000));
  words.setUint32(size - 4, (data.length * 8) >>> 0);
  const hash = SHA_FIRST.slice();
  const w = new Uint32Array(64);
  for (let at = 0; at < size; at += 64) {
    for (let i = 0; i < 16; ++i) w[i] = words.getUint32(at + 4 * i);
    for (let i = 16; i < 64; ++i) {
      const x = w[i - 15], y = w[i - 2];
      w[i] = w[i - 16] + (rotateRight(x, 7) ^ rotateRight(x, 18) ^ (x >>> 3)) + w[i - 7] +
             (rotateRight(y, 17) ^ rotateRight(y, 19) ^ (y >>> 10));
    }
    let a = hash[0], b = hash[1], c = hash[2], d = hash[3];
    let e = hash[4], f = hash[5], g = hash[6], h = hash[7];
    for (let i = 0; i < 64; ++i) {
      const t1 = (h + (rotateRight(e, 6) ^ rotateRight(e, 11) ^ rotateRight(e, 25)) +
                  ((e & f) ^ (~e & g)) + SHA_ROUNDS[i] + w[i]) | 0;
      const t2 = ((rotateRight(a, 2) ^ rotateRight(a, 13) ^ rotateRight(a, 22)) +
                  ((a & b) ^ (a & c) ^ (b & c))) | 0;
      h = g;
      g = f;
      f = e;
      e = (d + t1) | 0;
      d = c;
      c = b;
      b = a;
      a = (t1 + t2) | 0;
    }
    hash[0] += a; hash[1] += b; hash[2] += c; hash[3] += d;
    hash[4] += e; hash[5] += f; hash[6] += g; hash[7] += h;
  }
  const digest = new Uint8Array(32);
  const out = new DataView(digest.buffer);
  hash.forEach((v, i) => out.setUint32(4 * i, v));
  return digest;
}
