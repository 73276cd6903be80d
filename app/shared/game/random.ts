// Random choices for the game rules, which take their random source as an
// argument so that tests can replay it.

/** A uniform draw in [0, 1), fresh on each call. */
export type Random = () => number;

/**
 * A random item, drawn again while `avoided` holds it, at most `maxRedraws`
 * times, so a list made only of avoided items cannot hang a page (the last draw
 * is kept then). A list of one is returned without a draw; an empty one gives
 * undefined.
 */
export function drawAvoiding<T>(
  items: readonly T[],
  avoided: (item: T) => boolean,
  random: Random,
  maxRedraws = 64,
): T | undefined {
  if (items.length <= 1) return items[0];
  const draw = () => items[Math.floor(random() * items.length)];
  let item = draw();
  for (let redraws = 0; avoided(item) && redraws < maxRedraws; redraws++) item = draw();
  return item;
}

/** A small seeded generator (mulberry32), so a run of draws repeats given its seed. */
export function seeded(seed: number): Random {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = a;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}
