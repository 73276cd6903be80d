// Constant tables of the bird game.
import type { Difficulty, LaneLevel } from '../../shared/lanes/levels';

export const BIRD_LEVELS: Readonly<Record<Difficulty, LaneLevel>> = Object.freeze({
  easy: { label: 'Easy', spawnMs: 2200, speedMin: 50, speedMax: 70 },
  medium: { label: 'Medium', spawnMs: 1600, speedMin: 70, speedMax: 95 },
  hard: { label: 'Hard', spawnMs: 1200, speedMin: 95, speedMax: 125 },
});

export type BirdPools = Readonly<Record<Difficulty, readonly string[]>>;

const EASY_CHARS = ['က', 'ခ', 'ဂ', 'င', 'စ', 'ည', 'တ', 'န', 'ပ', 'ဖ', 'ဘ', 'မ', 'လ'];
const MEDIUM_CHARS = [...EASY_CHARS, 'ဗ', 'သ', 'ဎ', '၊', '။'];
const HARD_CHARS = [...MEDIUM_CHARS, '\u105E', '\u105F', 'ၚ', '\u1060', 'ၜ'];

/** Used until the word list has loaded, and for any level the list leaves empty. */
export const BUILTIN_BIRD_CHARS: BirdPools = Object.freeze({
  easy: EASY_CHARS,
  medium: MEDIUM_CHARS,
  hard: HARD_CHARS,
});

/** Gradient and border classes of a balloon, one drawn per bird. */
export const BALLOON_COLORS: readonly string[] = [
  'from-yellow-300 to-yellow-500 border-yellow-500',
  'from-pink-300 to-pink-500 border-pink-500',
  'from-violet-300 to-violet-500 border-violet-500',
  'from-sky-300 to-indigo-300 border-indigo-400',
  'from-cyan-300 to-cyan-500 border-cyan-500',
  'from-emerald-300 to-emerald-500 border-emerald-500',
];
