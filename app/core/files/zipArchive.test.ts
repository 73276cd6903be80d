import { Inflate, strFromU8, strToU8 } from 'fflate';
import { afterEach, describe, expect, it, vi } from 'vitest';
import { zipOf } from '../../../test/officeFiles';
import { FileFault } from './fileFault';
import { ZIP_LIMITS, openZip } from './zipArchive';

/** What reading `name` of the archive throws: the fault's reason and detail. */
function fault(run: () => unknown): [string, string] | 'no fault' {
  try {
    run();
    return 'no fault';
  } catch (failure) {
    if (!(failure instanceof FileFault)) throw failure;
    return [failure.reason, failure.detail];
  }
}

const view = (bytes: Uint8Array) => new DataView(bytes.buffer, bytes.byteOffset, bytes.byteLength);
const centralAt = (bytes: Uint8Array) => {
  for (let at = bytes.length - 22; at >= 0; at--)
    if (view(bytes).getUint32(at, true) === 0x06054b50) return view(bytes).getUint32(at + 16, true);
  throw new Error('no end record');
};

/** One stored entry whose sizes stand in a zip64 extra field, as large archives write them. */
function zip64Archive(name: string, content: Uint8Array): Uint8Array {
  const nameBytes = strToU8(name);
  const local = new Uint8Array(30 + nameBytes.length);
  view(local).setUint32(0, 0x04034b50, true);
  view(local).setUint16(26, nameBytes.length, true);
  local.set(nameBytes, 30);
  const central = new Uint8Array(46 + nameBytes.length + 20);
  const c = view(central);
  c.setUint32(0, 0x02014b50, true);
  c.setUint32(16, crc(content), true);
  c.setUint32(20, 0xffffffff, true);
  c.setUint32(24, 0xffffffff, true);
  c.setUint16(28, nameBytes.length, true);
  c.setUint16(30, 20, true);
  central.set(nameBytes, 46);
  const extra = 46 + nameBytes.length;
  c.setUint16(extra, 0x0001, true);
  c.setUint16(extra + 2, 16, true);
  c.setUint32(extra + 4, content.length, true); // unpacked
  c.setUint32(extra + 12, content.length, true); // packed
  const end = new Uint8Array(22);
  view(end).setUint32(0, 0x06054b50, true);
  view(end).setUint16(8, 1, true);
  view(end).setUint16(10, 1, true);
  view(end).setUint32(12, central.length, true);
  view(end).setUint32(16, local.length + content.length, true);
  const out = new Uint8Array(local.length + content.length + central.length + end.length);
  out.set(local);
  out.set(content, local.length);
  out.set(central, local.length + content.length);
  out.set(end, local.length + content.length + central.length);
  return out;
}

function crc(bytes: Uint8Array): number {
  let c = 0xffffffff;
  for (const byte of bytes) {
    c ^= byte;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xedb88320 ^ (c >>> 1) : c >>> 1;
  }
  return (c ^ 0xffffffff) >>> 0;
}

afterEach(() => {
  vi.restoreAllMocks();
});

describe('a zip archive', () => {
  it('gives its entries by name, letter case aside, deflated or stored', () => {
    const archive = openZip(zipOf({ 'xl/workbook.xml': '<workbook/>', mimetype: 'text/plain' }, ['mimetype']));
    expect(archive.names).toEqual(['xl/workbook.xml', 'mimetype']);
    expect(archive.has('XL/Workbook.XML')).toBe(true);
    expect(strFromU8(archive.read('XL/Workbook.XML'))).toBe('<workbook/>');
    expect(strFromU8(archive.read('mimetype'))).toBe('text/plain');
    expect(fault(() => archive.read('xl/styles.xml'))).toEqual(['damaged', 'it has no part "xl/styles.xml"']);
  });

  it('reads sizes from the zip64 field, and an empty archive as no entries', () => {
    expect(strFromU8(openZip(zip64Archive('a.xml', strToU8('<a/>'))).read('a.xml'))).toBe('<a/>');
    expect(openZip(zipOf({})).names).toEqual([]);
  });

  it('stops unpacking an entry at the size its directory gives, however far the stream goes on', () => {
    const bomb = zipOf({ 'sheet.xml': new Uint8Array(24 * 1024 * 1024) });
    const at = centralAt(bomb);
    // The directory says 1,000 bytes; the packed stream, several steps long, holds 24 MiB of zeros.
    view(bomb).setUint32(at + 24, 1000, true);
    const pushes = vi.spyOn(Inflate.prototype, 'push');
    expect(fault(() => openZip(bomb).read('sheet.xml'))).toEqual(['damaged', 'its part "sheet.xml" is broken']);
    // The first step already unpacks past 1,000 bytes.
    expect(pushes).toHaveBeenCalledTimes(1);
  });

  it.each([
    [
      'an entry larger than one part may be',
      () => openZip(zipOf({ big: new Uint8Array(ZIP_LIMITS.entryBytes + 1) }, ['big'])).read('big'),
      ['bomb', 'its part "big" would unpack to 33 MB, more than the 32 MB the program unpacks of one part'],
    ],
    [
      'entries larger together than one file may be',
      () => {
        const part = new Uint8Array(ZIP_LIMITS.entryBytes);
        const archive = openZip(zipOf({ a: part, b: part, c: 'x' }, ['a', 'b', 'c']));
        for (const name of ['a', 'b', 'c']) archive.read(name);
      },
      ['bomb', 'its parts would unpack to more than the 64 MB the program unpacks of one file'],
    ],
    [
      'an entry packed another way than deflate',
      () => {
        const bytes = zipOf({ a: 'text' });
        view(bytes).setUint16(centralAt(bytes) + 10, 12, true); // bzip2
        return openZip(bytes).read('a');
      },
      ['unsupported', 'its part "a" is packed in a way the program does not read'],
    ],
    [
      'bytes that end as no zip archive does',
      () => openZip(strToU8('PK\u0003\u0004 and nothing more')),
      ['damaged', 'it was cut short (the end of its archive is missing)'],
    ],
    [
      'a directory that points past the file',
      () => {
        const bytes = zipOf({ a: 'text' });
        const end = bytes.length - 22;
        view(bytes).setUint32(end + 16, bytes.length + 100, true);
        return openZip(bytes);
      },
      ['damaged', 'its directory is broken'],
    ],
  ])('refuses %s', (_, run, expected) => {
    expect(fault(run)).toEqual(expected);
  });
});
