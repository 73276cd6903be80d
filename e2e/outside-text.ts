// What a page made of text from outside (a file's, a learner's name): the elements or scripts
// its markup may have made, and whether the program's words around it still read in order.
import type { Browser } from './harness';

/** What outside text may have made of the page: elements from markup, links to scripts, a flag set. */
export const madeOfText = (browser: Browser) =>
  browser.execute(() => ({
    ran: (window as { hostile?: unknown }).hostile ?? null,
    pictures: [...document.querySelectorAll('img')].filter((img) => /\/x$/.test(img.src)).length,
    scripts: [...document.querySelectorAll('script')].filter((s) => s.textContent?.includes('hostile')).length,
    links: document.querySelectorAll('a[href^="javascript:"]').length,
  }));
export const NOTHING = { ran: null, pictures: 0, scripts: 0, links: 0 };

/**
 * Whether the program's words `probe`, in the element `selector`, are laid out left to right
 * as they are written: each letter right of the one before (null when the words are not there).
 */
export const laidInOrder = (browser: Browser, selector: string, probe: string) =>
  browser.execute(
    (q, words) => {
      const root = document.querySelector(q);
      if (!root) return null;
      const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT);
      for (let node = walker.nextNode() as Text | null; node; node = walker.nextNode() as Text | null) {
        const at = node.data.indexOf(words);
        if (at === -1) continue;
        // Letters on one line go rightwards; a line the words wrap onto starts again at the left.
        const boxes: DOMRect[] = [];
        for (let i = 0; i < words.length; i++) {
          if (words[i] === ' ') continue;
          const range = document.createRange();
          range.setStart(node, at + i);
          range.setEnd(node, at + i + 1);
          boxes.push(range.getBoundingClientRect());
        }
        return boxes.every((box, i) => {
          const before = boxes[i - 1];
          if (i === 0 || box.top > before.top + before.height / 2) return true;
          return box.left > before.left && Math.abs(box.top - before.top) < before.height / 2;
        });
      }
      return null;
    },
    selector,
    probe,
  );
