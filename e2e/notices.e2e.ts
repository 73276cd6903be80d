// The licence and third-party notices the program carries inside itself: the font's
// licence as Debian ships it, and every npm package that the build put into the pages.

import { readFileSync } from 'node:fs';
import { afterAll, beforeAll, describe, expect, test } from 'vitest';
import { debianLicenseOf } from '../tools/notices';
import { FONT_COPYRIGHT, NOTICES_PAGE, bundledPackages } from '../tools/vite-notices';
import { ORIGIN, ROOT, launch, open, screenshot, shutdown, type Session } from './harness';

afterAll(shutdown);

// Recorded by the same front-end build that filled the program's asset table.
const bundled = bundledPackages(ROOT);
const font = debianLicenseOf(readFileSync(FONT_COPYRIGHT, 'utf8'));

describe('the notices page', () => {
  let s: Session;
  beforeAll(async () => {
    s = await launch();
  });
  afterAll(() => s?.close());

  test('a page fetches it as UTF-8 text holding the font licence and every bundled npm package', async () => {
    expect(bundled.length, 'the build recorded no bundled packages').toBeGreaterThan(0);
    await open(s.browser, '/');
    const got = await s.browser.execute(async (path) => {
      const response = await fetch(path);
      return { status: response.status, type: response.headers.get('content-type'), text: await response.text() };
    }, `/${NOTICES_PAGE}`);
    expect(got.status).toBe(200);
    expect(got.type).toBe('text/plain; charset=utf-8');
    expect(got.text).toContain(font.copyright);
    expect(got.text).toContain(font.licenseText);
    const missing = bundled.filter((p) => !got.text.includes(`${p.name} ${p.version}`));
    expect(missing, 'bundled packages without a notice').toEqual([]);
  });

  test('opened in the window it shows as plain text decoded as UTF-8', async () => {
    // A text file, not a page: loaded, but there is no script to hydrate anything.
    await s.browser.url(`${ORIGIN}/${NOTICES_PAGE}`);
    await s.browser.waitUntil(() => s.browser.execute(() => document.readyState === 'complete'));
    const shown = await s.browser.execute(() => ({
      type: document.contentType,
      charset: document.characterSet,
      text: document.body.innerText,
    }));
    expect(shown.type).toBe('text/plain');
    expect(shown.charset).toBe('UTF-8');
    expect(shown.text).toContain(font.licenseText.split('\n')[0]);
    await screenshot(s.browser, 'notices');
  });

  test('the notices page shows the same text in a page with a way back', async () => {
    await open(s.browser, '/help/notices/');
    const text = s.browser.$('.notices-text');
    await text.waitForExist();
    const shown = await s.browser.execute(() => document.querySelector('.notices-text')?.textContent ?? '');
    expect(shown).toContain(font.copyright);
    expect(shown).toContain(`Velmora Typing Tutor: MIT`);
    expect(await s.browser.execute(() => document.querySelector('a.back-button')?.getAttribute('href'))).toBe('/');
    await screenshot(s.browser, 'notices-page.png');
  });
});
