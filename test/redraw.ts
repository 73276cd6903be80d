// What a redraw that changes nothing writes into the page.
import { render, type VNode } from 'preact';

/** Text writes while what `draw` makes is drawn a second time, unchanged. */
export async function rewritesOnRedraw(draw: () => VNode) {
  const root = document.createElement('div');
  render(draw(), root);
  const writes: string[] = [];
  const observer = new MutationObserver((records) => records.forEach((r) => writes.push(r.target.textContent ?? '')));
  observer.observe(root, { subtree: true, characterData: true, childList: true });
  render(draw(), root);
  await Promise.resolve();
  observer.disconnect();
  render(null, root);
  return writes;
}
