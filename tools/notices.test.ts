import { existsSync, readFileSync } from 'node:fs';
import { describe, expect, test } from 'vitest';
import {
  copyrightLines,
  debianCopyright,
  debianLicenseOf,
  noticesText,
  parseDeb822,
  type BundledPackage,
  type NoticeInputs,
} from './notices.ts';
import { FONT_COPYRIGHT, workerPackages } from './vite-notices.ts';

const FONT_FILE = `Format: https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/
Upstream-Name: Sample

Files: *
Copyright: Copyright (c) 2001, Sample Foundry,
 with Reserved Font Name "Sample".
License: Sample-1.0

Files: debian/*
Copyright: 2002 Packager
License: Inline-1.0
 Inline terms.

License: Sample-1.0
 First paragraph.
 .
   Indented line.
 .
 Last paragraph.
`;

describe('reading a Debian copyright file', () => {
  test('takes the copyright of the matching files and the stand-alone licence text, blank lines restored', () => {
    expect(debianLicenseOf(FONT_FILE)).toEqual({
      copyright: 'Copyright (c) 2001, Sample Foundry,\nwith Reserved Font Name "Sample".',
      license: 'Sample-1.0',
      licenseText: 'First paragraph.\n\n  Indented line.\n\nLast paragraph.',
    });
  });

  test('takes a licence text given inside the files paragraph', () => {
    expect(debianLicenseOf(FONT_FILE, 'debian/*').licenseText).toBe('Inline terms.');
  });

  test.each([
    ['no paragraph for the files', FONT_FILE, 'src/*', /no Files paragraph/],
    ['a licence without text', FONT_FILE.replace(/\nLicense: Sample-1\.0\n First[^]*$/, '\n'), '*', /no text/],
    ['a continuation before any field', ' stray\n', '*', /continuation/],
  ])('refuses %s', (_name, text, files, error) => {
    expect(() => debianLicenseOf(text, files)).toThrow(error);
  });

  test.runIf(existsSync(FONT_COPYRIGHT))("Debian's Padauk package names SIL and its OFL text", () => {
    const font = debianLicenseOf(readFileSync(FONT_COPYRIGHT, 'utf8'));
    expect(font.license).toBe('OFL-1.1');
    expect(font.copyright).toContain('SIL International');
    expect(font.licenseText).toMatch(/SIL OPEN FONT LICENSE Version 1\.1/);
  });
});

test.each([
  ['Copyright (c) 2015-present Jason Miller', true],
  ['  copyright 2020 Someone', true],
  ['(c) 2019 Someone', true],
  ['© Someone', true],
  ['The above copyright notice and this permission notice shall be included', false],
  ['Copyright notice and this permission notice appear in supporting documentation', false],
  ['Permission is hereby granted', false],
  ['   Copyright [yyyy] [name of copyright owner]', false],
])('copyright line %j: %s', (line, is) => {
  expect(copyrightLines(`Title\n\n${line}\n\nTerms.`)).toEqual(is ? [line.trim()] : []);
});

const pkg = (name: string, over: Partial<BundledPackage> = {}): BundledPackage => ({
  name,
  version: '1.2.3',
  license: 'MIT',
  licenseText: `${name} licence\n\nCopyright (c) 2020 ${name} authors\n\nTerms of ${name}.\r\n`,
  ...over,
});

const INPUTS: NoticeInputs = {
  program: {
    name: 'Velmora Typing Tutor',
    version: '1.0.0',
    license: {
      copyright: 'Copyright (c) 2026 Us',
      license: 'MIT',
      licenseText: 'MIT License\n\nCopyright (c) 2026 Us\n\nOur terms.',
    },
    ownWorks: 'Our own pictures.',
  },
  font: {
    ...debianLicenseOf(FONT_FILE),
    title: 'Sample font',
    served: ['/fonts/a.ttf', '/assets/a-*.ttf'],
    origin: 'From a Debian package.',
  },
  packages: [
    pkg('alpha'),
    pkg('@scope/beta', { license: 'Apache-2.0', noticeText: 'Beta NOTICE.', homepage: 'https://beta.example' }),
    pkg('gamma', { licenseText: 'Terms without a holder.', author: 'Gamma Author' }),
  ],
  sharedLicenses: { 'Apache-2.0': 'Full Apache terms.' },
};

describe('the notices page', () => {
  const text = noticesText(INPUTS);

  test('holds the program licence, the font licence and every package with its own texts', () => {
    for (const part of [
      'Our terms.',
      'Our own pictures.',
      'Copyright (c) 2001, Sample Foundry,',
      'Indented line.',
      'Served as /fonts/a.ttf and /assets/a-*.ttf.',
      'alpha 1.2.3 (MIT)',
      '@scope/beta 1.2.3: Apache-2.0',
      'Terms of @scope/beta.',
      'Beta NOTICE.',
      'https://beta.example',
      'Terms without a holder.',
      'Full Apache terms.',
    ])
      expect(text).toContain(part);
  });

  test('is plain text with Unix line ends', () => {
    expect(text).not.toMatch(/\r/);
    expect(text.endsWith('\n')).toBe(true);
  });
});

describe('the Debian copyright file', () => {
  const common = (name: string) => (name === 'Apache-2.0' ? `/usr/share/common-licenses/${name}` : undefined);
  const text = debianCopyright(INPUTS, { noticesPath: '/usr/share/doc/x/notices.txt', commonLicense: common });
  const paragraphs = parseDeb822(text);

  test('reads back: each package with its copyright lines and its own licence text', () => {
    expect(debianLicenseOf(text, 'node_modules/alpha/*')).toEqual({
      copyright: 'Copyright (c) 2020 alpha authors',
      license: 'MIT',
      licenseText: 'alpha licence\n\nCopyright (c) 2020 alpha authors\n\nTerms of alpha.',
    });
    expect(debianLicenseOf(text, 'node_modules/gamma/*').copyright).toBe('Gamma Author');
    expect(debianLicenseOf(text, 'fonts/a.ttf')).toMatchObject({
      license: 'Sample-1.0',
      licenseText: INPUTS.font.licenseText,
    });
  });

  test('covers the program under its licence without repeating its title or copyright line in the text', () => {
    expect(debianLicenseOf(text)).toEqual({
      copyright: 'Copyright (c) 2026 Us',
      license: 'MIT',
      licenseText: 'Our terms.',
    });
  });

  test('points at the licence texts Debian ships instead of copying them', () => {
    expect(debianLicenseOf(text, 'node_modules/@scope/beta/*').licenseText).toBe(
      'On Debian systems the full text of this licence is in /usr/share/common-licenses/Apache-2.0.',
    );
  });

  test('has the format header and no empty continuation lines', () => {
    expect(paragraphs[0].get('Format')).toBe('https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/');
    expect(text).not.toMatch(/\n \n|\n\n\n|[ \t]\n/);
  });
});

describe("the browser edition's service worker", () => {
  test('its packages, bundled apart from the pages, are read from its imports', () => {
    const root = new URL('..', import.meta.url).pathname;
    const names = workerPackages(root).map((dir) =>
      dir.slice(dir.lastIndexOf('node_modules/') + 'node_modules/'.length),
    );
    expect(names.sort()).toEqual(['workbox-core', 'workbox-precaching', 'workbox-routing']);
  });
});
