// A zip archive from outside (a workbook or a document is one), read within caps: the central
// directory is read here, so that a file's entries are counted and weighed before anything is
// unpacked, and each entry is inflated by fflate in small steps that stop at the size the
// directory gave, so a zip bomb costs no more than its packed bytes. Pure: bytes in, bytes out.
import { Inflate } from 'fflate';
import { FileFault } from './fileFault';

/** What one archive may unpack to; a workbook or a document is far below each. */
export const ZIP_LIMITS = {
  /** Entries in the directory. */
  entries: 10_000,
  /** Bytes one entry unpacks to. */
  entryBytes: 32 * 1024 * 1024,
  /** Bytes all the entries read from one archive unpack to together. */
  totalBytes: 64 * 1024 * 1024,
  /** Unpacked bytes per packed byte of an entry, for entries larger than `ratioFrom`. */
  ratio: 100,
  ratioFrom: 1024 * 1024,
} as const;

interface Entry {
  readonly name: string;
  readonly method: number;
  readonly crc: number;
  readonly packed: number;
  readonly size: number;
  readonly offset: number;
}

export interface ZipArchive {
  /** Entry names as the archive spells them. */
  readonly names: readonly string[];
  /** Whether the archive holds `name` (letter case aside, as package part names are compared). */
  has(name: string): boolean;
  /** The unpacked bytes of `name`; throws a FileFault when it is missing, damaged or over a cap. */
  read(name: string): Uint8Array;
}

const u16 = (b: Uint8Array, at: number) => b[at] | (b[at + 1] << 8);
const u32 = (b: Uint8Array, at: number) => (b[at] | (b[at + 1] << 8) | (b[at + 2] << 16) | (b[at + 3] << 24)) >>> 0;
// Offsets past 2^53 are no file the page could hold.
const u64 = (b: Uint8Array, at: number) => u32(b, at) + u32(b, at + 4) * 0x1_0000_0000;

const END = 0x06054b50;
const END64 = 0x06064b50;
const END64_LOCATOR = 0x07064b50;
const CENTRAL = 0x02014b50;
const LOCAL = 0x04034b50;

/** Whether the bytes start as a zip archive does (an entry, or the end of an empty one). */
export function looksZip(bytes: Uint8Array): boolean {
  return bytes.length >= 4 && bytes[0] === 0x50 && bytes[1] === 0x4b && [3, 5, 7].includes(bytes[2]);
}

const damaged = (detail: string) => new FileFault('damaged', detail);
const figure = (n: number) => n.toLocaleString('en-US');
const megabytes = (bytes: number) => `${figure(Math.ceil(bytes / 1024 / 1024))} MB`;

function findEnd(bytes: Uint8Array): number {
  // The end record is 22 bytes and a comment of up to 65,535.
  const last = Math.max(0, bytes.length - 22 - 0xffff);
  for (let at = bytes.length - 22; at >= last; at--) {
    if (u32(bytes, at) === END) return at;
  }
  throw damaged('it was cut short (the end of its archive is missing)');
}

function directory(bytes: Uint8Array): { count: number; offset: number } {
  const end = findEnd(bytes);
  let count = u16(bytes, end + 10);
  let offset = u32(bytes, end + 16);
  if ((count === 0xffff || offset === 0xffffffff) && end >= 20 && u32(bytes, end - 20) === END64_LOCATOR) {
    const end64 = u64(bytes, end - 12);
    if (end64 + 56 > bytes.length || u32(bytes, end64) !== END64) throw damaged('its directory cannot be found');
    count = u64(bytes, end64 + 32);
    offset = u64(bytes, end64 + 48);
  }
  return { count, offset };
}

/** Sizes and offset given as 0xFFFFFFFF stand in the zip64 extra field, in this order. */
function zip64(
  bytes: Uint8Array,
  from: number,
  length: number,
  entry: { size: number; packed: number; offset: number },
) {
  for (let at = from; at + 4 <= from + length;) {
    const id = u16(bytes, at);
    const size = u16(bytes, at + 2);
    if (id === 0x0001) {
      let field = at + 4;
      for (const key of ['size', 'packed', 'offset'] as const) {
        if (entry[key] !== 0xffffffff) continue;
        if (field + 8 > at + 4 + size) throw damaged('its directory is broken');
        entry[key] = u64(bytes, field);
        field += 8;
      }
      return;
    }
    at += 4 + size;
  }
}

const nameDecoder = new TextDecoder('utf-8');

function readDirectory(bytes: Uint8Array): Entry[] {
  const { count, offset } = directory(bytes);
  if (count > ZIP_LIMITS.entries) {
    throw new FileFault(
      'bomb',
      `it holds ${figure(count)} files, and a workbook or a document no more than a few hundred`,
    );
  }
  const entries: Entry[] = [];
  let at = offset;
  for (let i = 0; i < count; i++) {
    if (at + 46 > bytes.length || u32(bytes, at) !== CENTRAL) throw damaged('its directory is broken');
    const flags = u16(bytes, at + 8);
    const method = u16(bytes, at + 10);
    const nameLength = u16(bytes, at + 28);
    const extraLength = u16(bytes, at + 30);
    const commentLength = u16(bytes, at + 32);
    if (at + 46 + nameLength + extraLength > bytes.length) throw damaged('its directory is broken');
    const entry = {
      name: nameDecoder.decode(bytes.subarray(at + 46, at + 46 + nameLength)),
      method,
      crc: u32(bytes, at + 16),
      packed: u32(bytes, at + 20),
      size: u32(bytes, at + 24),
      offset: u32(bytes, at + 42),
    };
    zip64(bytes, at + 46 + nameLength, extraLength, entry);
    // Bit 0 is the archive's own encryption, bit 6 the strong kind; method 99 is AES.
    if (flags & 0x41 || method === 99) throw new FileFault('locked', '');
    if (entry.size > ZIP_LIMITS.ratioFrom && entry.size > ZIP_LIMITS.ratio * Math.max(1, entry.packed)) {
      throw new FileFault(
        'bomb',
        `one of its parts would unpack to ${figure(Math.round(entry.size / Math.max(1, entry.packed)))} times its ` +
          `packed size, and the parts of a workbook or a document to less than ${ZIP_LIMITS.ratio} times`,
      );
    }
    entries.push(entry);
    at += 46 + nameLength + extraLength + commentLength;
  }
  return entries;
}

const CRC_TABLE = (() => {
  const table = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
    table[n] = c >>> 0;
  }
  return table;
})();

function crc32(bytes: Uint8Array): number {
  let c = 0xffffffff;
  for (let i = 0; i < bytes.length; i++) c = CRC_TABLE[(c ^ bytes[i]) & 0xff] ^ (c >>> 8);
  return (c ^ 0xffffffff) >>> 0;
}

/**
 * Packed bytes fed to the inflater at a time: a step unpacks to at most about 1,000 times this,
 * which is what a stream that runs past its entry's size costs before it is stopped.
 */
const STEP = 4 * 1024;

/** The entry's bytes inflated, never past `size`; null when the stream is longer, shorter or broken. */
function inflated(packed: Uint8Array, size: number): Uint8Array | null {
  const out = new Uint8Array(size);
  let length = 0;
  let over = false;
  const inflater = new Inflate((chunk) => {
    if (length + chunk.length > size) over = true;
    else out.set(chunk, length);
    length += chunk.length;
  });
  try {
    if (packed.length === 0) inflater.push(packed, true);
    for (let at = 0; at < packed.length && !over; at += STEP) {
      inflater.push(packed.subarray(at, at + STEP), at + STEP >= packed.length);
    }
  } catch {
    return null;
  }
  return over || length !== size ? null : out;
}

/** Opens an archive; throws a FileFault when it is not one, is damaged, locked or a bomb. */
export function openZip(bytes: Uint8Array): ZipArchive {
  const entries = readDirectory(bytes);
  const byName = new Map(entries.map((entry) => [entry.name.toLowerCase(), entry]));
  let unpacked = 0;
  return {
    names: entries.map((entry) => entry.name),
    has: (name) => byName.has(name.toLowerCase()),
    read(name) {
      const entry = byName.get(name.toLowerCase());
      if (!entry) throw damaged(`it has no part "${name}"`);
      if (entry.size > ZIP_LIMITS.entryBytes) {
        throw new FileFault(
          'bomb',
          `its part "${entry.name}" would unpack to ${megabytes(entry.size)}, more than the ` +
            `${megabytes(ZIP_LIMITS.entryBytes)} the program unpacks of one part`,
        );
      }
      if (unpacked + entry.size > ZIP_LIMITS.totalBytes) {
        throw new FileFault(
          'bomb',
          `its parts would unpack to more than the ${megabytes(ZIP_LIMITS.totalBytes)} the program unpacks of one file`,
        );
      }
      unpacked += entry.size;
      const at = entry.offset;
      if (at + 30 > bytes.length || u32(bytes, at) !== LOCAL) throw damaged(`its part "${entry.name}" cannot be found`);
      const start = at + 30 + u16(bytes, at + 26) + u16(bytes, at + 28);
      if (start + entry.packed > bytes.length) throw damaged(`its part "${entry.name}" was cut short`);
      const packed = bytes.subarray(start, start + entry.packed);
      let data: Uint8Array | null;
      if (entry.method === 0) data = entry.packed === entry.size ? packed : null;
      else if (entry.method === 8) data = inflated(packed, entry.size);
      else throw new FileFault('unsupported', `its part "${entry.name}" is packed in a way the program does not read`);
      if (data === null || crc32(data) !== entry.crc) throw damaged(`its part "${entry.name}" is broken`);
      return data;
    },
  };
}
