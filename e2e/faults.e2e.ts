// Test builds over damaged tables: a damaged page falls back, a missing word list
// leaves every page working, and a damaged home page answers 500 while the program goes on.

import { join } from 'node:path';
import { ROUTES } from '../app/routes';
import { afterAll, describe, expect, test } from 'vitest';
import { BUILD, ORIGIN, launch, open, shutdown } from './harness';

afterAll(shutdown);

const servedRoute = (b: WebdriverIO.Browser) =>
  b.execute(() => document.querySelector('[data-route]')?.getAttribute('data-route') ?? null);

test('a page whose stream is damaged falls back to the home page', async () => {
  const s = await launch({ binary: join(BUILD, 'velmora-typing-tutor-test-damaged-page') });
  try {
    for (const path of ['/game/car/', '/game/car', '/game/car/index.html']) {
      await open(s.browser, path);
      expect(await servedRoute(s.browser)).toBe('/');
    }
    await open(s.browser, '/game/');
    expect(await servedRoute(s.browser)).toBe('/game/');
  } finally {
    await s.close();
  }
});

describe('without the word list', () => {
  test('every page still loads, hydrates and reports no script error', async () => {
    const s = await launch({ binary: join(BUILD, 'velmora-typing-tutor-test-nowordlist') });
    try {
      const list = await s.browser.execute(async () => {
        const r = await fetch('/englishtopwo.json');
        return { status: r.status, type: r.headers.get('content-type') };
      });
      // The home page answers in its place, as for any missing path.
      expect(list).toEqual({ status: 200, type: 'text/html' });
      for (const route of ROUTES) {
        // Waits for the page script to have hydrated, and fails on any error since its first script.
        await open(s.browser, route);
        const state = await s.browser.execute(() => ({
          route: document.querySelector('[data-route]')?.getAttribute('data-route'),
          errors: (window as unknown as { velmoraPageErrors: string[] }).velmoraPageErrors,
          text: document.querySelector('.app-content')?.textContent?.length ?? 0,
        }));
        expect(state, route).toMatchObject({ route, errors: [] });
        expect(state.text, route).toBeGreaterThan(0);
      }
    } finally {
      await s.close();
    }
  });
});

test('a damaged home page answers 500 as plain text and the program goes on', async () => {
  const s = await launch({ binary: join(BUILD, 'velmora-typing-tutor-test-damaged-home') });
  try {
    const answer = await s.browser.execute(async () => {
      const r = await fetch('/no/such/page');
      return { status: r.status, type: r.headers.get('content-type'), body: await r.text() };
    });
    expect(answer.status).toBe(500);
    expect(answer.type).toBe('text/plain');
    expect(answer.body).toContain('/index.html');
    await open(s.browser, '/game/');
    expect(await servedRoute(s.browser)).toBe('/game/');
    expect(await s.browser.getUrl()).toBe(`${ORIGIN}/game/`);
  } finally {
    await s.close();
  }
});
