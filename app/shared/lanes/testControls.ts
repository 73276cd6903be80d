// Controls for the end-to-end tests of the lane games, so that a round plays alike on a loaded
// machine. The page address may set the time between two targets ("?spawn=8000"), and while the
// root element carries `data-hold-frames` the targets stand still, for a pixel check of a field
// that does not move. No page of the program links to either.

/** The time between two targets the address asks for, or null for the level's own. */
export function spawnMsOverride(search: string): number | null {
  const value = Number(new URLSearchParams(search).get('spawn'));
  return Number.isFinite(value) && value >= 100 ? value : null;
}

export function framesHeld(): boolean {
  return document.documentElement.hasAttribute('data-hold-frames');
}
