// How much of a target is typed, shared by the lesson and dictionary practice.

/** Characters from the start of typed that equal the target's, up to the first difference. */
export function correctPrefixLength(target: string, typed: string): number {
  const end = Math.min(target.length, typed.length);
  let n = 0;
  while (n < end && target[n] === typed[n]) n++;
  return n;
}

/** The correct prefix as a whole percentage of the target, halves rounded up; 0 for an empty target. */
export function progressPercent(target: string, typed: string): number {
  if (target.length === 0) return 0;
  // Integer arithmetic, so that 1 of 8 gives exactly 12.5 and rounds to 13.
  return Math.floor((200 * correctPrefixLength(target, typed) + target.length) / (2 * target.length));
}
