// The texts that credit what the program bundles: the plain-text notices page served
// by the program (and installed beside it), and the Debian machine-readable copyright
// file. Pure: the build plugin gathers the inputs.

/** An npm package whose code ends up in the page scripts or style sheets. */
export interface BundledPackage {
  name: string;
  version: string;
  license: string;
  licenseText: string;
  noticeText?: string;
  homepage?: string;
  /** Used as the copyright holder when the licence text names none. */
  author?: string;
}

/** A work with its copyright statement and the licence it is under. */
export interface LicensedWork {
  copyright: string;
  license: string;
  licenseText: string;
}

export interface ProgramInfo {
  name: string;
  version: string;
  /** The project's LICENSE file. */
  license: LicensedWork;
  /** Says which bundled files are the project's own work, under its licence. */
  ownWorks: string;
}

export interface FontInfo extends LicensedWork {
  title: string;
  /** Paths under which the program serves it. */
  served: string[];
  origin: string;
}

export interface NoticeInputs {
  program: ProgramInfo;
  font: FontInfo;
  packages: BundledPackage[];
  /**
   * Full texts of the packages' licences that Debian ships, by licence name: a package's
   * own file may be only the short header that points at the licence (Apache-2.0's).
   */
  sharedLicenses?: Record<string, string>;
}

type Paragraph = Map<string, string>;

/** Reads a Debian copyright file (or any deb822 text) into paragraphs of fields. */
export function parseDeb822(text: string): Paragraph[] {
  const paragraphs: Paragraph[] = [];
  let current: Paragraph | undefined;
  let field = '';
  for (const line of text.replace(/\r\n?/g, '\n').split('\n')) {
    if (line.trim() === '') {
      current = undefined;
      continue;
    }
    if (line.startsWith('#')) continue;
    if (/^[ \t]/.test(line)) {
      if (!current || !field) throw new Error(`continuation line without a field: "${line}"`);
      const rest = line.slice(1);
      current.set(field, `${current.get(field)}\n${rest.trim() === '.' ? '' : rest}`);
      continue;
    }
    const colon = line.indexOf(':');
    if (colon <= 0) throw new Error(`not a field: "${line}"`);
    if (!current) paragraphs.push((current = new Map<string, string>()));
    field = line.slice(0, colon);
    current.set(field, line.slice(colon + 1).trim());
  }
  return paragraphs;
}

/**
 * The copyright statement and full licence text that a Debian copyright file gives
 * for the files matching `files` (the licence text from the Files paragraph itself or
 * from its stand-alone License paragraph).
 */
export function debianLicenseOf(copyrightFile: string, files = '*'): LicensedWork {
  const paragraphs = parseDeb822(copyrightFile);
  const entry = paragraphs.find((p) => p.get('Files')?.split(/\s+/).includes(files));
  if (!entry) throw new Error(`no Files paragraph for "${files}"`);
  const copyright = entry.get('Copyright')?.trim();
  const [license, ...inline] = (entry.get('License') ?? '').split('\n');
  if (!copyright || !license) throw new Error(`the Files paragraph for "${files}" lacks Copyright or License`);
  let body = inline.join('\n');
  if (!body.trim()) {
    const standalone = paragraphs.find((p) => !p.has('Files') && p.get('License')?.split('\n')[0] === license);
    body = standalone?.get('License')?.split('\n').slice(1).join('\n') ?? '';
  }
  if (!body.trim()) throw new Error(`no text for the licence ${license}`);
  return { copyright, license, licenseText: body.trim() };
}

/** The copyright lines of a licence text, as its authors wrote them (not a template's blanks). */
export function copyrightLines(licenseText: string): string[] {
  return licenseText
    .split('\n')
    .map((line) => line.trim())
    .filter((line) => /^(copyright\b|\(c\)|©)/i.test(line) && !/\bnotice\b|\[yyyy\]|\{yyyy\}/i.test(line));
}

const RULE = '-'.repeat(78);

function heading(text: string): string {
  return `${RULE}\n${text}\n${RULE}`;
}

function normalise(text: string): string {
  return text.replace(/\r\n?/g, '\n').trim();
}

/** The plain-text page of notices: the program's licence, then every bundled work with its licence text. */
export function noticesText({ program, font, packages, sharedLicenses = {} }: NoticeInputs): string {
  const parts = [
    `${program.name} ${program.version}: licence and third-party notices`,
    `${program.name} is free software under the ${program.license.license} licence below.\n` +
      'It bundles the works of others listed after it, each under its own licence.',
    heading(`${program.name}: ${program.license.license}`),
    program.ownWorks,
    normalise(program.license.licenseText),
    heading(`${font.title}: ${font.license}`),
    [`Served as ${font.served.join(' and ')}.`, font.origin].join('\n'),
    font.copyright,
    normalise(font.licenseText),
    heading('npm packages in the page scripts and style sheets'),
    packages.map((p) => `${p.name} ${p.version} (${p.license})`).join('\n'),
  ];
  for (const p of packages) {
    parts.push(heading(`${p.name} ${p.version}: ${p.license}`));
    if (p.homepage) parts.push(p.homepage);
    parts.push(normalise(p.licenseText));
    if (p.noticeText) parts.push(normalise(p.noticeText));
  }
  for (const [name, text] of Object.entries(sharedLicenses).sort(([a], [b]) => a.localeCompare(b))) {
    parts.push(heading(`The full text of ${name}, named above`), normalise(text));
  }
  return `${parts.join('\n\n')}\n`;
}

/** Formats a multi-line field value the deb822 way: continuation lines indented, empty ones as ".". */
function field(name: string, value: string): string {
  const [first, ...rest] = value.split('\n');
  return [`${name}: ${first}`.trimEnd(), ...rest.map((line) => (line.trim() === '' ? ' .' : ` ${line}`))].join('\n');
}

function licenseField(license: string, text: string, commonLicense: (name: string) => string | undefined): string {
  const shared = commonLicense(license);
  const body = shared ? `On Debian systems the full text of this licence is in ${shared}.` : normalise(text);
  return field('License', `${license}\n${body}`);
}

/** The program's licence text without its title and copyright lines, as a copyright file carries it. */
function licenseBody(text: string): string {
  return normalise(text)
    .split('\n')
    .filter((line, i) => !(i === 0 && /licen[cs]e$/i.test(line.trim())) && !copyrightLines(line).length)
    .join('\n')
    .trim();
}

export interface DebianCopyrightOptions {
  noticesPath: string;
  /** Where Debian keeps the text of a licence it ships, if it does (/usr/share/common-licenses). */
  commonLicense: (license: string) => string | undefined;
}

/** The package's machine-readable copyright file (Debian copyright format 1.0). */
export function debianCopyright({ program, font, packages }: NoticeInputs, options: DebianCopyrightOptions): string {
  const paragraphs = [
    [
      field('Format', 'https://www.debian.org/doc/packaging-manuals/copyright-format/1.0/'),
      field('Upstream-Name', program.name),
      field(
        'Comment',
        'The program embeds its pages, pictures, font and word list; its page scripts\n' +
          'and style sheets include the npm packages below. Each work with its own\n' +
          `licence text: ${options.noticesPath}`,
      ),
    ],
    [
      field('Files', '*'),
      field('Copyright', program.license.copyright),
      licenseField(program.license.license, licenseBody(program.license.licenseText), () => undefined),
    ],
    [
      field('Files', font.served.map((path) => path.replace(/^\//, '')).join(' ')),
      field('Copyright', font.copyright),
      licenseField(font.license, font.licenseText, options.commonLicense),
      field('Comment', `${font.title}: ${font.origin}`),
    ],
    ...packages.map((p) => {
      const holders = copyrightLines(p.licenseText);
      return [
        field('Files', `node_modules/${p.name}/*`),
        field('Copyright', (holders.length ? holders : [p.author ?? `the authors of ${p.name}`]).join('\n')),
        licenseField(p.license, p.licenseText, options.commonLicense),
        field('Comment', `npm package ${p.name} ${p.version}, bundled into the page scripts or style sheets.`),
      ];
    }),
  ];
  return `${paragraphs.map((lines) => lines.join('\n')).join('\n\n')}\n`;
}
