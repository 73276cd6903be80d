// Contrast read from the computed colours of the real program: each text's colour (a marked
// text's highlights too) against the ground drawn under it, gradients by every stop and
// see-through layers laid over what lies below, down to the first opaque one.
import type { Browser } from './harness';

/**
 * The texts to measure and the themes to measure them in; a check of grounds measures the
 * dark theme's own light text (#e2e8f0) on each panel's ground: a dark ground reads it at 4.5:1.
 */
export const CONTRAST_CHECKS = [
  // The legends of every lit key: the on-screen keyboard's and the games' panels'.
  {
    what: 'lit key legend',
    selector: '.osk-key-lit *, [data-state="lit"] *',
    themes: ['light', 'dark'],
    ground: false,
  },
  // Karen text and the panels that hold it, in the dark theme.
  {
    what: 'Karen text',
    selector: '.karen-text, .dict-char-box, .race-prompt-char, .fn-word, .dict-game-typed',
    themes: ['dark'],
    ground: false,
  },
  {
    what: 'Karen panel ground',
    selector:
      '.dict-target-word, .dict-target-alt, .dict-learn-word-pill, .dict-char-box, .dict-input-display, .dict-game-word-pill, .dict-game-target, .dict-game-typed, .normal-typing-panel [data-target], .wordlist-dialog-body, .menu-word-list',
    themes: ['dark'],
    ground: true,
  },
] as const;

export interface LowContrast {
  what: string;
  text: string;
  colours: string;
  ratio: number;
}

/** Every measured text of the page in view below `least`, in the theme now shown. */
export async function lowContrast(
  browser: Browser,
  selector: string,
  grounds = false,
  least = 4.5,
): Promise<Omit<LowContrast, 'what'>[]> {
  return browser.execute(
    (q: string, groundsOnly: boolean, floor: number) => {
      type Rgba = [number, number, number, number];
      const parse = (c: string): Rgba[] =>
        [...c.matchAll(/rgba?\(([^)]+)\)/g)].map((m) => {
          const [r, g, b, a = '1'] = m[1].split(/[\s,/]+/).filter(Boolean);
          return [Number(r), Number(g), Number(b), Number(a)];
        });
      const over = ([r, g, b, a]: Rgba, [R, G, B]: Rgba): Rgba => [
        r * a + R * (1 - a),
        g * a + G * (1 - a),
        b * a + B * (1 - a),
        1,
      ];
      const luminance = ([r, g, b]: Rgba) => {
        const lin = (v: number) => ((v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
        return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
      };
      const ratio = (x: Rgba, y: Rgba) => {
        const [a, b] = [luminance(x), luminance(y)].sort((m, n) => n - m);
        return (a + 0.05) / (b + 0.05);
      };
      const hex = ([r, g, b]: Rgba) => `#${[r, g, b].map((v) => Math.round(v).toString(16).padStart(2, '0')).join('')}`;
      // The layers under an element, its own first, down to the first opaque one.
      const grounds = (el: Element | null): Rgba[] => {
        const layers: Rgba[][] = [];
        for (let at = el; at; at = at.parentElement) {
          const style = getComputedStyle(at);
          const stops = style.backgroundImage.includes('gradient') ? parse(style.backgroundImage) : [];
          const colour = parse(style.backgroundColor)[0];
          const layer = stops.length > 0 ? stops : colour && colour[3] > 0 ? [colour] : [];
          if (layer.length === 0) continue;
          layers.push(layer);
          if (layer.every((c) => c[3] >= 1)) break;
        }
        let below: Rgba[] = [[255, 255, 255, 1]];
        for (const layer of layers.reverse()) below = layer.flatMap((c) => below.map((b) => over(c, b)));
        return below;
      };
      const found: { text: string; colours: string; ratio: number }[] = [];
      const check = (text: string, fg: Rgba, ground: Rgba[]) => {
        for (const bg of ground) {
          const shown = over(fg, bg);
          const r = ratio(shown, bg);
          if (r < floor) found.push({ text, colours: `${hex(shown)} on ${hex(bg)}`, ratio: Math.round(r * 100) / 100 });
        }
      };
      for (const el of document.querySelectorAll(q)) {
        if (groundsOnly) {
          if (el.getClientRects().length > 0) check(el.className, [226, 232, 240, 1], grounds(el));
          continue;
        }
        const text = [...el.childNodes].some((n) => n.nodeType === Node.TEXT_NODE && n.textContent!.trim() !== '');
        if (!text || el.getClientRects().length === 0) continue;
        const label = `${el.className} "${el.textContent.trim().slice(0, 12)}"`;
        const ground = grounds(el);
        const marked = [...CSS.highlights.keys()].filter((name) => name.startsWith('karen-'));
        const highlighted = marked.filter((name) => {
          const style = getComputedStyle(el, `::highlight(${name})`);
          return style.color !== getComputedStyle(el).color || parse(style.backgroundColor)[0]?.[3] > 0;
        });
        if (highlighted.length === 0) check(label, parse(getComputedStyle(el).color)[0], ground);
        for (const name of highlighted) {
          const style = getComputedStyle(el, `::highlight(${name})`);
          const bg = parse(style.backgroundColor)[0];
          const under = bg && bg[3] > 0 ? ground.map((g) => over(bg, g)) : ground;
          check(`${label} ${name}`, parse(style.color)[0], under);
        }
      }
      return found;
    },
    selector,
    grounds,
    least,
  );
}

/**
 * The weakest edge of a resting key of the on-screen keyboard, its border against the
 * keyboard's ground and against the key's own: a key without a shadow is drawn by its edge.
 * Null where no keyboard is shown.
 */
export async function restingKeyEdge(browser: Browser): Promise<number | null> {
  return browser.execute(() => {
    const key = document.querySelector('.osk .osk-key:not(.osk-key-lit)');
    if (!key) return null;
    const rgb = (c: string) => (c.match(/[\d.]+/g) ?? []).slice(0, 3).map(Number);
    const luminance = (c: string) => {
      const lin = (v: number) => ((v /= 255) <= 0.03928 ? v / 12.92 : ((v + 0.055) / 1.055) ** 2.4);
      const [r, g, b] = rgb(c);
      return 0.2126 * lin(r) + 0.7152 * lin(g) + 0.0722 * lin(b);
    };
    const ratio = (x: string, y: string) => {
      const [a, b] = [luminance(x), luminance(y)].sort((m, n) => n - m);
      return (a + 0.05) / (b + 0.05);
    };
    const edge = getComputedStyle(key).borderTopColor;
    const ground = getComputedStyle(key.closest('.osk')!).backgroundColor;
    return Math.round(Math.min(ratio(edge, ground), ratio(edge, getComputedStyle(key).backgroundColor)) * 100) / 100;
  });
}
