// Ids for sessions and spilled entries, unique across pages and runs. The random part comes
// from the crypto source, not Math.random: a page's own draws (a game's words) stay its own.

let serial = 0;

export function uniqueId(): string {
  serial += 1;
  const [random] = crypto.getRandomValues(new Uint32Array(1));
  return `${Date.now().toString(36)}-${serial}-${random.toString(36)}`;
}
