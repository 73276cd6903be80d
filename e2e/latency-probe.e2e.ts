// The latency benchmark's probe in the real engine: which changes it counts as a key's answer,
// and so which frame it takes as the one that shows it. Times are the benchmark's to print;
// only the attribution and the order of the marks are checked here.
import { beforeAll, describe, expect, test } from 'vitest';
import { installProbe, type KeySample, type ProbeApi } from '../bench/latency/probe';
import { open, type Browser } from './harness';
import { press, pressKeys } from './keys';
import { sessionPerFile } from './session';

let browser: Browser;
sessionPerFile((started) => (browser = started));

type ProbeWindow = Window & { __latency: ProbeApi };

/** A page that answers each key its own way, beside a frame loop that moves a box all along. */
function installTestPage() {
  const add = (cls: string) =>
    document.body.appendChild(Object.assign(document.createElement('p'), { className: cls }));
  const [now, later, delayed, moving, typed] = [
    'probe-now',
    'probe-later',
    'probe-delayed',
    'probe-moving',
    'probe-typed',
  ].map(add);
  let x = 0;
  requestAnimationFrame(function move() {
    moving.style.transform = `translateX(${(x = (x + 1) % 50)}px)`;
    requestAnimationFrame(move);
  });
  window.addEventListener('keydown', (event) => {
    // In the handler, drawn by the next frame.
    if (event.key === 'a') now.textContent = `now ${event.timeStamp}`;
    // After the next frame, as an effect runs after paint: drawn by a later frame.
    if (event.key === 'b') requestAnimationFrame(() => setTimeout(() => (later.textContent = `later ${Date.now()}`)));
    // A short visual state that ends later is not part of the answer.
    if (event.key === 'c') setTimeout(() => (delayed.textContent = `delayed ${Date.now()}`), 150);
    // 'd': nothing but the frame loop changes.
    // The typed character in the key's frame, the rest in the frame after it.
    if (event.key === 'e') {
      typed.textContent = `typed ${event.timeStamp}`;
      requestAnimationFrame(() => requestAnimationFrame(() => (later.textContent = `rest ${Date.now()}`)));
    }
  });
}

async function sampleOf(key: string): Promise<KeySample> {
  await press(browser, key);
  await browser.pause(400);
  const samples = await browser.execute(async () => {
    const probe = (window as unknown as ProbeWindow).__latency;
    await probe.idle();
    return probe.takeSamples();
  });
  expect(samples).toHaveLength(1);
  return samples[0];
}

describe('latency probe', () => {
  beforeAll(async () => {
    await open(browser, '/');
    await browser.execute(installProbe, { trivial: false, playing: null, typed: '.probe-typed' });
    await browser.execute(installTestPage);
  });

  test.each([
    { key: 'a', changed: true, laterFrame: false, late: [], typedFirst: false },
    { key: 'b', changed: true, laterFrame: true, late: ['p.probe-later'], typedFirst: false },
    { key: 'c', changed: false, laterFrame: false, late: [], typedFirst: false },
    { key: 'd', changed: false, laterFrame: false, late: [], typedFirst: false },
    { key: 'e', changed: true, laterFrame: true, late: [], typedFirst: true },
  ])(
    'key $key: changed $changed, shown after the first frame $laterFrame, typed character shown first $typedFirst',
    async ({ key, changed, laterFrame, late, typedFirst }) => {
      const sample = await sampleOf(key);
      expect(sample).toMatchObject({ key, changed, late, cut: false });
      expect(sample.frames > 1).toBe(laterFrame);
      // The marks come in order: dispatch, handled, first frame, the typed character, everything.
      expect(sample.wait).toBeLessThanOrEqual(sample.handled);
      expect(sample.handled).toBeLessThanOrEqual(sample.firstFrame);
      expect(sample.firstFrame).toBeLessThanOrEqual(sample.typed);
      // A key that changes nothing where the character shows is typed when everything is shown.
      if (typedFirst) expect(sample.typed).toBeLessThan(sample.painted);
      else expect(sample.typed).toBe(sample.painted);
    },
  );

  test('Shift alone is not measured; the key it shifts is', async () => {
    await pressKeys(browser, [{ key: 'A', shift: true }]);
    await browser.pause(400);
    const keys = await browser.execute(async () => {
      const probe = (window as unknown as ProbeWindow).__latency;
      await probe.idle();
      return probe.takeSamples().map((s) => s.key);
    });
    expect(keys).toEqual(['A']);
  });
});
