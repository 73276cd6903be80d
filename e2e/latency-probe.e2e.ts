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
  const [now, later, delayed, moving] = ['probe-now', 'probe-later', 'probe-delayed', 'probe-moving'].map(add);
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
    await browser.execute(installProbe, { trivial: false, playing: null });
    await browser.execute(installTestPage);
  });

  test.each([
    { key: 'a', changed: true, laterFrame: false, late: [] },
    { key: 'b', changed: true, laterFrame: true, late: ['p.probe-later'] },
    { key: 'c', changed: false, laterFrame: false, late: [] },
    { key: 'd', changed: false, laterFrame: false, late: [] },
  ])(
    'key $key: changed $changed, shown after the first frame $laterFrame',
    async ({ key, changed, laterFrame, late }) => {
      const sample = await sampleOf(key);
      expect(sample).toMatchObject({ key, changed, late, cut: false });
      expect(sample.frames > 1).toBe(laterFrame);
      // The marks come in order: dispatch, handled, first frame, the frame that shows the change.
      expect(sample.wait).toBeLessThanOrEqual(sample.handled);
      expect(sample.handled).toBeLessThanOrEqual(sample.firstFrame);
      expect(sample.firstFrame).toBeLessThanOrEqual(sample.painted);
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
